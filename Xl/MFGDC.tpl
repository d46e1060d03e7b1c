# Delivery challan on plain paper. The print fills: A2:A5 the company heading,
# F9 the DC number, H9 its date, B10 the customer, B11:B14 the address, E10 the
# vendor code ("V.C. ..."), E12 the customer's order number and date, G14 the mode
# of transport, G15 the vehicle number; from row 18 one line a row (A Sl.No,
# B particulars, G quantity and unit, H remark) up to the rows per page of
# PrintInfo 'MfgDC' (at most 14: rows 18 to 31); G38 the sheet's quantity total;
# B40, B32 and B33 the remarks' lines 1 to 3; A43:A48 the tax numbers; D44
# "For" and the company; A51 "Page k of m" when there are several sheets.

[workbook]
font = Arial 10
row height = 14

[sheet template]
orientation = portrait
paper = A4
# Top and bottom leave room for a long name and remarks of two rows.
margins = 0.5 0.4 0.35 0.35
center horizontally = yes
# A little smaller than full size, so a page of lines holds long names and addresses.
zoom = 97

width A = 6
width B:D = 12
width E = 12
width F = 12
width G = 14.5
width H = 14

# Company heading
merge A2:H2
merge A3:H3
merge A4:H4
merge A5:H5
align A2:H5 = center
font A2:H2 = Arial 14 bold
height 2 = 20

merge A7:H7
text A7 = DELIVERY CHALLAN
font A7 = 12 bold underline
align A7:H7 = center

# The challan
text A9 = To,
font A9 = bold
text E9 = DC No. :
align E9 = right
font E9 = bold
font F9 = bold
text G9 = Date :
align G9 = right
font G9 = bold
format H9 = dd/mm/yyyy
align H9 = left
font B10 = bold
merge B10:D10
merge B11:D11
merge B12:D12
merge B13:D13
merge B14:D14
# A long name or address line wraps, its row growing.
wrap B10:D14
merge E12:H12
text F14 = Transport :
text F15 = Vehicle No :
align F14:F15 = right
border A9:H15 = outline thin

# Lines
text A17 = Sl.No
text B17 = Particulars
merge B17:F17
text G17 = Quantity
text H17 = Remarks
font A17:H17 = bold
fill A17:H17 = #D9D9D9
align A17:H17 = center middle
merge B18:F18
merge B19:F19
merge B20:F20
merge B21:F21
merge B22:F22
merge B23:F23
merge B24:F24
merge B25:F25
merge B26:F26
merge B27:F27
merge B28:F28
merge B29:F29
merge B30:F30
merge B31:F31
align A18:A31 = center
align G18:G31 = right
wrap B18:B31
border A17:H38 = horizontal thin
border A17:A38 = right thin
border G17:G38 = left thin
border H17:H38 = left thin
border A17:H38 = outline medium
merge B32:F32
merge B33:F33
# Long remark lines wrap, their rows growing.
wrap B32:F33
text F38 = Total
align F38 = right
font F38:G38 = bold
align G38 = right

# Remarks, tax numbers, signature
text A40 = Note :
font A40 = bold
merge B40:H40
# A long first remark line wraps, its row growing.
wrap B40
align A40:H40 = top
font A43:A48 = 9
merge D44:H44
align D44:H44 = right
font D44 = bold
text D48 = Authorised Signatory
merge D48:H48
align D48:H48 = right
text A49 = Received the above goods in good condition.
font A49 = italic 9
merge A51:H51
align A51:H51 = center
font A51 = italic

# A long tax number beside the signature's lines wraps in A to C, its row growing.
merge A44:C44
merge A48:C48
wrap A44:C44
wrap A48:C48
