# The enquiry to a vendor. The print fills the heading (A3:A6), the vendor
# (B11:B15), the number and date (E11, E12), the person addressed (E13), the firm's
# code with the vendor (E14), the reference (C19, F19), the lines (rows 23 to 36:
# A Sl.No, B code and name, D unit, E MOQ, F rate, G amount), the test-certificate
# note (A42), the total and its words (G43, A43), up to eleven lines of the covering
# text (A44:A54), the firm's registrations (C55:C61), the signature line (D55) and
# the page mark (A62).
# Rows 32 to 36 are hidden: the last sheet shows 9 lines with the total and text
# below; every other sheet shows 14 lines and hides rows 43 to 53.

[workbook]
font = Arial 10
row height = 12.75

[sheet template]
orientation = portrait
paper = A4
# Top and bottom leave room for a long name and the words of a total in crores.
margins = 0.5 0.5 0.35 0.35
center horizontally = yes
# A little smaller than full size, so a page holds its lines with long names.
zoom = 95

width A = 6
width B = 30
width C = 14
width D = 9
width E = 9
width F = 11
width G = 13

# The firm's heading.
merge A3:G3
font A3 = Arial 15 bold
align A3:G3 = center
height 3 = 20
merge A4:G4
merge A5:G5
merge A6:G6
align A4:G6 = center
font A4:A6 = Arial 9
border A6:G6 = bottom medium

merge A8:G8
text A8 = ENQUIRY
font A8 = Arial 12 bold underline
align A8:G8 = center
height 8 = 16

# The vendor, the number and date, the person addressed.
text A11 = To,
font B11 = bold
# The name and the address lines print across B and C; a longer one wraps, its
# row growing.
merge B11:C11
merge B12:C12
merge B13:C13
merge B14:C14
merge B15:C15
wrap B11:C15
text D11 = No.
text D12 = Date
text D13 = Kind Attn
text D14 = Our Code
font D11:D14 = bold
font E11 = bold
format E12 = dd/mm/yyyy
align E11:E14 = left

text A18 = Dear Sir,
text A19 = Ref.
text B19 = Reference No.
align B19 = right
text E19 = Dated
align E19 = right
format F19 = dd/mm/yyyy
align F19 = left
merge A20:G20
text A20 = Please quote your lowest rates and delivery for the following items:

# The lines.
text A22 = Sl.No
text B22 = Item Code / Part No.  &  Description
text D22 = UOM
text E22 = MOQ
text F22 = Rate (Rs)
text G22 = Amount (Rs)
merge B22:C22
font A22:G22 = bold
fill A22:G22 = #D9D9D9
align A22:G22 = center middle
height 22 = 16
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
# A long code and name wrap in a smaller size, the row growing.
wrap B23:C36
font B23:C36 = 9
align B23:C36 = left
# Lines between the rows and the columns (none inside the merged B:C).
border A22:G36 = horizontal thin
border B22:B36 = left thin
border D22:D36 = left thin
border D22:G36 = vertical thin
border A22:G36 = outline medium
align A23:A36 = center
align D23:D36 = center
format F23:G36 = #,##,##0.00
hide rows 32:36

merge A42:G42
font A42 = bold italic

# The total, its words and the covering text.
merge A43:E43
font A43 = italic
# The words of a total in crores take two lines.
wrap A43
align A43 = left middle
text F43 = TOTAL
font F43:G43 = bold
align F43 = right
format G43 = #,##,##0.00
border A43:G43 = outline medium
merge A44:G44
merge A45:G45
merge A46:G46
merge A47:G47
merge A48:G48
merge A49:G49
merge A50:G50
merge A51:G51
merge A52:G52
merge A53:G53
merge A54:G54
font A44:A54 = Arial 9

# The firm's registrations and the signature line.
text A55 = KST No.
text A56 = CST No.
text A57 = TIN
text A58 = CE Reg. No.
text A59 = Range
text A60 = Division
text A61 = Commissionerate
font A55:C61 = Arial 8
merge D55:G55
font D55 = bold
wrap D55
align D55:G55 = right
text E60 = Authorised Signatory
merge E60:G60
align E60:G60 = right

merge A62:G62
align A62:G62 = center
font A62 = Arial 8 italic

# Our KST number beside the signature's "For" line wraps in its column, its row
# growing.
wrap C55
