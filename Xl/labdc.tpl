# Labour DC outwards on plain stationery. The print fills: A2:A5 the company
# heading, F9 the DC number, H9 its date, E10 our vendor code with the customer,
# B11 the customer and B12:B15 the address, E12 the customer's work order, E13 the
# customer's DC, G15 the transport and G16 the vehicle, from row 19 one line a row
# (A Sl.No, B particulars, F the customer's DCs with their dates, G quantity and unit,
# H remark), G39 the sheet's total, B40:B42 the remarks, A43:A48 the tax numbers,
# D44 "For" the company and A51 "Page k of m" when there are several sheets.

[workbook]
font = Arial 10
row height = 14

[sheet template]
orientation = portrait
paper = A4
# Top and bottom leave room for a long name and remarks wrapped.
margins = 0.5 0.4 0.35 0.35
center horizontally = yes
# A little smaller than full size, so a page of lines holds long names and addresses.
zoom = 95

width A = 7
width B:D = 11
width E = 12
width F = 18
width G = 14
width H = 11

# Company heading (the print fills A2:A5)
merge A2:H2
merge A3:H3
merge A4:H4
merge A5:H5
align A2:H5 = center
font A2:H2 = Arial 14 bold
height 2 = 20

merge A7:H7
text A7 = DELIVERY CHALLAN (JOB WORK RETURN)
font A7 = 12 bold underline
align A7:H7 = center

text E9 = DC No. :
align E9 = right
font E9:H9 = bold
text G9 = Date :
align G9 = right
format H9 = dd/mm/yyyy
text A11 = To :
font A11 = bold
font B11 = bold
merge B11:D11
merge B12:D12
merge B13:D13
merge B14:D14
merge B15:D15
# A long name or address line wraps, its row growing.
wrap B11:D15
merge E10:H10
merge E12:H12
merge E13:H13
text F15 = Transport :
text F16 = Vehicle No. :
align F15:F16 = right
border A9:H16 = outline thin

# Lines: rows 19 up to 38 (the rows per page of PrintInfo 'LabDC'), G39 the sheet's total
text A18 = Sl.No
text B18 = Particulars
merge B18:E18
text F18 = Your DC No. : Date
text G18 = Qty
text H18 = Remarks
font A18:H18 = bold
fill A18:H18 = #D9D9D9
align A18:H18 = center middle
merge B19:E19
merge B20:E20
merge B21:E21
merge B22:E22
merge B23:E23
merge B24:E24
merge B25:E25
merge B26:E26
merge B27:E27
merge B28:E28
merge B29:E29
merge B30:E30
merge B31:E31
merge B32:E32
merge B33:E33
merge B34:E34
merge B35:E35
merge B36:E36
merge B37:E37
merge B38:E38
wrap B19:F38
align A19:A38 = center top
align B19:H38 = left top
align G19:G39 = right top
border A18:H39 = horizontal thin
border A18:A39 = right thin
border E18:E39 = right thin
border F18:F39 = right thin
border G18:G39 = right thin
border A18:H39 = outline medium
text F39 = Total
font F39:G39 = bold
align F39 = right

# Remarks B40:B42, tax ids A43:A48, signature D44, page A51
text A40 = Notes :
font A40 = bold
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
text A49 = Received the above goods in good condition.
font A49 = italic
merge A51:H51
align A51:H51 = center
font A51 = italic

# A long tax number beside the signature's lines wraps in A to C, its row growing.
merge A44:C44
merge A48:C48
wrap A44:C44
wrap A48:C48
