# Material issue note. The print fills: A2:A5 the company heading, C10 the number,
# C12 the date, C13 the store, C14 the recipient, C17 the cost centre, from row 20
# one line a row (A Sl.No, B code and name, H unit, I quantity) up to the rows per
# page of PrintInfo 'MatlIssueNote' (at most 40: rows 20 to 59), I60 the sheet's
# total, A61 the remarks and A66 "Page k of m" when there are several sheets.
# The rows the page does not use (below its last line) are hidden by the print.

[workbook]
font = Arial 10
row height = 14

[sheet template]
orientation = portrait
paper = A4
margins = 0.5 0.4 0.5 0.5
center horizontally = yes
zoom = 90
footer right = Printed on &D &T

width A = 6
width B = 14
width C = 20
width D:G = 7
width H = 8
width I = 11

# Company heading
merge A2:I2
align A2:I2 = center
merge A3:I3
align A3:I3 = center
merge A4:I4
align A4:I4 = center
merge A5:I5
align A5:I5 = center
font A2:I2 = Arial 14 bold
height 2 = 20

merge A7:I7
text A7 = MATERIAL ISSUE NOTE
font A7 = 12 bold underline
align A7:I7 = center

# The note
text A10 = Issue No.  :
text A12 = Date  :
text A13 = From Store  :
text A14 = Issued To  :
text A17 = Cost Centre  :
font A10:A17 = bold
merge A10:B10
merge A12:B12
merge A13:B13
merge A14:B14
merge A17:B17
align A10:B17 = right
font C10 = bold
merge C10:G10
merge C12:G12
merge C13:G13
merge C14:G14
merge C17:G17

# Lines
text A19 = Sl.No
text B19 = Item Code / Part No.  and  Item / Component Name
merge B19:G19
text H19 = Unit
text I19 = Qty
font A19:I19 = bold
fill A19:I19 = #D9D9D9
align A19:I19 = center middle
merge B20:G20
merge B21:G21
merge B22:G22
merge B23:G23
merge B24:G24
merge B25:G25
merge B26:G26
merge B27:G27
merge B28:G28
merge B29:G29
merge B30:G30
merge B31:G31
merge B32:G32
merge B33:G33
merge B34:G34
merge B35:G35
merge B36:G36
merge B37:G37
merge B38:G38
merge B39:G39
merge B40:G40
merge B41:G41
merge B42:G42
merge B43:G43
merge B44:G44
merge B45:G45
merge B46:G46
merge B47:G47
merge B48:G48
merge B49:G49
merge B50:G50
merge B51:G51
merge B52:G52
merge B53:G53
merge B54:G54
merge B55:G55
merge B56:G56
merge B57:G57
merge B58:G58
merge B59:G59
# An item's code and name wrap over B to G, the row growing.
wrap B20:G59
align A20:I59 = left top
align A20:A59 = center top
align H20:H59 = center top
align I20:I59 = right top
format I20:I60 = 0.00#
border A19:I60 = horizontal thin
border A19:A60 = right thin
border H19:H60 = left thin
border I19:I60 = left thin
border A19:I60 = outline medium
text H60 = Total
font H60:I60 = bold

# Remarks and page
merge A61:I64
wrap A61:I64
align A61:I64 = left top
border A61:I64 = outline thin
merge A66:I66
align A66:I66 = center
font A66 = italic

text A69 = Issued By
text D69 = Received By
text H69 = Authorised Signatory
font A69:I69 = bold
