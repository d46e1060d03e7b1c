# Sub-contract delivery challan outwards. The print fills: A2:A5 the company heading,
# F9 the DC number, H9 the DC date (as text), B10 the sub-contractor, E10 "S.C. " and
# his code, B11:B13 his address, E11 our work order and its date, G13 the mode of
# transport, G14 the vehicle, from row 18 one line a row (A Sl.No, B the item sent,
# D its quantity and unit, E the item expected back, H its quantity and unit) up to
# the rows per page of PrintInfo 'subcondc_out' (at most 20: rows 18 to 37), D38 and
# H38 the sheet's sums, B40:B42 the remarks, A43:A48 the tax numbers, D44 "For " and
# the company, A51 "Page k of m" when there are several sheets.

[workbook]
font = Arial 10
row height = 14

[sheet template]
orientation = portrait
paper = A4
# Top and bottom leave room for a long name and remarks wrapped.
margins = 0.5 0.4 0.4 0.4
center horizontally = yes
footer right = Printed on &D &T

width A = 6
width B:C = 15
width D = 12
width E = 10
width F = 11
width G = 10
width H = 12

# Company heading
merge A2:H2
align A2:H2 = center
merge A3:H3
align A3:H3 = center
merge A4:H4
align A4:H4 = center
merge A5:H5
align A5:H5 = center
font A2:H2 = Arial 14 bold
height 2 = 20

merge A7:H7
text A7 = DELIVERY CHALLAN - SUB CONTRACT
font A7 = 12 bold underline
align A7:H7 = center

# The challan and the sub-contractor
text A9 = To  :
text E9 = DC No.  :
text G9 = Date  :
font A9:H9 = bold
align E9 = right
align G9 = right
merge B10:D10
font B10 = bold
merge B11:D11
merge B12:D12
merge B13:D13
# A long name or address line wraps, its row growing.
wrap B10:D13
merge E11:H11
text E13 = Transport  :
text E14 = Vehicle No.  :
merge E13:F13
merge E14:F14
align E13:F14 = right
font E13:F14 = bold
merge G13:H13
merge G14:H14

# Lines
text A16 = Sl.No
text B16 = Items Sent
merge B16:D16
text E16 = Items to be Received
merge E16:H16
text B17 = Item Code / Part No.  and  Name
merge B17:C17
text D17 = Qty - OUT
text E17 = Item Code / Part No.  and  Name
merge E17:G17
text H17 = Qty - IN
merge A16:A17
font A16:H17 = bold
fill A16:H17 = #D9D9D9
align A16:H17 = center middle
merge B18:C18
merge B19:C19
merge B20:C20
merge B21:C21
merge B22:C22
merge B23:C23
merge B24:C24
merge B25:C25
merge B26:C26
merge B27:C27
merge B28:C28
merge B29:C29
merge B30:C30
merge B31:C31
merge B32:C32
merge B33:C33
merge B34:C34
merge B35:C35
merge B36:C36
merge B37:C37
merge E18:G18
merge E19:G19
merge E20:G20
merge E21:G21
merge E22:G22
merge E23:G23
merge E24:G24
merge E25:G25
merge E26:G26
merge E27:G27
merge E28:G28
merge E29:G29
merge E30:G30
merge E31:G31
merge E32:G32
merge E33:G33
merge E34:G34
merge E35:G35
merge E36:G36
merge E37:G37
align A18:A37 = center
# A line's code and name in a size that takes a long name on its row.
font B18:G37 = 8
# A long code and name wrap, the row growing.
wrap B18:G37
align B18:G37 = left
align D18:D38 = right
align H18:H38 = right
border A17:H38 = horizontal thin
border B16:H16 = bottom thin
border A16:A38 = right thin
border D16:D38 = left thin
border E16:E38 = left thin
border H16:H38 = left thin
border A16:H38 = outline medium
text B38 = Total
font A38:H38 = bold

# Remarks, tax numbers, signature and page
text A39 = Remarks :
font A39 = bold
merge B40:H40
merge B41:H41
merge B42:H42
# Long remark lines wrap, their rows growing.
wrap B40:H42
align A40:H42 = top
merge D44:H44
align D44:H44 = right
font D44 = bold
text D48 = Authorised Signatory
merge D48:H48
align D48:H48 = right
merge A51:H51
align A51:H51 = center
font A51 = italic

# A long tax number beside the signature's lines wraps in A to C, its row growing.
merge A44:C44
merge A48:C48
wrap A44:C44
wrap A48:C48
