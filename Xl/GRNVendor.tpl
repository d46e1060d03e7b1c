# Goods received note of a vendor (Purchase > Goods Received Note, Printer).
# The print fills: A3:A6 the company heading, A8 the title followed by the GRN type,
# B11 the vendor, B12:B15 the vendor's address, I10 the GRN number, I11 its date,
# J12 the cost centre, I13 / L13 the order number and date, I14 / L14 the DC number
# and date, I16 / M16 transport and vehicle, A44 the remarks, A52 "Page p of N";
# from row 19 one line a row (A Sl.No, B code and name, F unit, G quantity on the
# delivery note, H quantity received, K the order's net rate, L the amount) up to
# the rows per page of PrintInfo 'GRNvendor' (at most 20: rows 19 to 38), and K39
# the running total of the amounts up to the sheet's last line. Rows the page does
# not use are hidden by the print.

[workbook]
font = Arial 9
row height = 13

[sheet template]
orientation = portrait
paper = A4
margins = 0.4 0.4 0.5 0.5
# The sheet prints at 90 % to take the wider B on the paper.
zoom = 90
center horizontally = yes

width A = 5
# B:E take a line's code and name on one row.
width B = 17
width C:E = 5
width F = 5
width G = 7
width H = 7
width I = 7
width J = 3
width K = 7
width L = 8
# M takes a vehicle number on one row.
width M = 13

# Company heading
merge A3:M3
merge A4:M4
merge A5:M5
merge A6:M6
align A3:M6 = center middle
font A3:M3 = Arial 14 bold
height 3 = 20

merge A8:M8
text A8 = GOODS RECEIVED NOTE
font A8 = 12 bold underline
align A8:M8 = center middle
height 8 = 18

# Vendor and GRN
text A10 = From :
font A10 = bold
merge B11:F11
font B11 = bold
merge B12:F12
merge B13:F13
merge B14:F14
merge B15:F15
# A long name or address line wraps, its row growing.
wrap B11:F15
text G10 = GRN No. :
text G11 = GRN Date :
text G12 = Cost Centre :
text G13 = P.O. No. :
text K13 = Dt. :
text G14 = DC No. :
text K14 = Dt. :
text G16 = Transport :
text L16 = Vehicle :
merge G10:H10
merge G11:H11
merge G12:I12
merge G13:H13
merge G14:H14
merge G16:H16
font G10:G16 = bold
font K13:K14 = bold
font L16 = bold
align G10:G16 = right
align K13:K14 = right
align L16 = right
font I10 = bold
merge I10:J10
merge I11:J11
merge J12:M12
merge I13:J13
merge I14:J14
# A long order or challan number in a size that takes it.
font I13:J14 = 8
merge I16:K16

format I11 = dd/mm/yyyy
format L13:L14 = dd/mm/yyyy
merge L13:M13
merge L14:M14
border A10:M16 = outline thin

# Lines
text A18 = Sl.No
text B18 = Item Code / Part No., Name
merge B18:E18
text F18 = Unit
text G18 = Qty D.N
text H18 = Qty Recd.
merge H18:J18
text K18 = Rate
text L18 = Amount
merge L18:M18
font A18:M18 = bold
fill A18:M18 = #D9D9D9
align A18:M18 = center middle
height 18 = 16
merge B19:E19
merge H19:J19
merge L19:M19
merge B20:E20
merge H20:J20
merge L20:M20
merge B21:E21
merge H21:J21
merge L21:M21
merge B22:E22
merge H22:J22
merge L22:M22
merge B23:E23
merge H23:J23
merge L23:M23
merge B24:E24
merge H24:J24
merge L24:M24
merge B25:E25
merge H25:J25
merge L25:M25
merge B26:E26
merge H26:J26
merge L26:M26
merge B27:E27
merge H27:J27
merge L27:M27
merge B28:E28
merge H28:J28
merge L28:M28
merge B29:E29
merge H29:J29
merge L29:M29
merge B30:E30
merge H30:J30
merge L30:M30
merge B31:E31
merge H31:J31
merge L31:M31
merge B32:E32
merge H32:J32
merge L32:M32
merge B33:E33
merge H33:J33
merge L33:M33
merge B34:E34
merge H34:J34
merge L34:M34
merge B35:E35
merge H35:J35
merge L35:M35
merge B36:E36
merge H36:J36
merge L36:M36
merge B37:E37
merge H37:J37
merge L37:M37
merge B38:E38
merge H38:J38
merge L38:M38
align A19:A38 = center
# A longer code and name wrap, their row growing.
wrap B19:E38
align F19:F38 = center
align H19:H38 = right
format G19:G38 = 0.00
format K19:K39 = #,##,##0.00
format L19:L38 = #,##,##0.00
border A18:M39 = horizontal thin
border B18:B39 = left thin
border F18:F39 = left thin
border G18:G39 = left thin
border H18:H39 = left thin
border K18:K39 = left thin
border L18:L39 = left thin
border A18:M39 = outline medium
text I39 = Total
font I39:K39 = bold
merge K39:M39
align K39:M39 = right

# Remarks and signatures
text A43 = Remarks :
font A43 = bold
merge A44:M44
# Long remarks wrap, their row growing.
wrap A44
merge A45:M45
text A48 = Received by
text F48 = Checked by
text J48 = Stores In-charge
font A48:M48 = bold
merge A52:M52
align A52:M52 = center
