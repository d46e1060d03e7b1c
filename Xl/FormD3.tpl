# Form D-3: the intimation of the goods received by an export-oriented unit against a
# supplier's invoice. On "template" the print fills the D-3 number and date (N2, N3),
# the vendor with its address (A13), the invoice and the ARE with their dates (D13)
# and, for seven goods or fewer, the goods (rows 13 to 19: G description, L quantity
# and unit). For more goods G15 reads "As per Annexure enclosed" and the goods go to
# "Annexure" (rows 8 to 107: B description, wrapped over B to F, G quantity and
# unit); otherwise the annexure is deleted.

[workbook]
font = Arial 9
row height = 12.75

[sheet template]
orientation = landscape
paper = A4
margins = 0.4 0.4 0.5 0.5
center horizontally = yes
zoom = 85

width A:C = 14
width D:F = 10
width G:K = 9
width L = 12
width M = 8
width N = 28

merge A1:L1
text A1 = FORM D-3
font A1 = Arial 14 bold
align A1:L1 = center middle
height 1 = 22
merge A2:L2
text A2 = Intimation of receipt of goods by an Export Oriented Unit
align A2:L2 = center
text M2 = No.
text M3 = Date
font M2:M3 = bold

text A11 = Name and address of the supplier
merge A11:C11
text D11 = Invoice and removal document
merge D11:F11
text G11 = Description of goods
merge G11:K11
text L11 = Quantity
font A11:L11 = bold
wrap A11:L11
# Each heading's frame goes round its merged cells, not through its text.
border A11:C11 = outline thin
border D11:F11 = outline thin
border G11:K11 = outline thin
border L11 = outline thin
merge A13:C19
merge D13:F19
wrap A13:F19
align A13:F19 = left top
font A13:C19 = 8
merge G13:K13
merge G14:K14
merge G15:K15
merge G16:K16
merge G17:K17
merge G18:K18
merge G19:K19
# A long description wraps, its row growing.
wrap G13:K19
align G13:L19 = left top
border A13:L19 = outline thin

text A24 = Signature of the authorised officer of the export-oriented unit
merge A24:F24

[sheet Annexure]
orientation = portrait
paper = A4
margins = 0.5 0.4 0.5 0.5
width A = 4
width B:F = 12
width G = 16
merge A2:G2
text A2 = ANNEXURE TO FORM D-3
font A2 = Arial 12 bold
align A2:G2 = center
text B6 = Description of goods
text G6 = Quantity
font B6:G6 = bold
merge B6:F6
border B6:F6 = outline thin
border G6 = outline thin
