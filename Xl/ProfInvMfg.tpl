# The proforma invoice of a customer's order for an export-oriented unit, and its
# annexure. On "template" the print fills the firm's heading (A2:A4), the customer's
# name and address (B10, B11, A12:A14), the proforma number and date (F10, F11), the
# order number and date (F13, F14), the goods (rows 18 to 82: A number, B code and
# name, D quantity and unit, E rate, F discount per cent, G amount), the total
# quantity (D83), the total amount (G94) and the amount in words (A95), the firm's
# registration numbers (A107:A110) and its name for the signature (D107). On
# "Annexure" the range, division and commissionerate (G7, G11, G15), the tariff
# heading of the goods (G34), the firm's address (G39:G41) and its tax numbers
# (G48:G50). Fifteen goods rows show; the print shows rows 33 on for more goods
# (65 at most).

[workbook]
font = Arial 9
row height = 12.75

[sheet template]
orientation = portrait
paper = A4
margins = 0.5 0.4 0.5 0.5
center horizontally = yes
zoom = 85

width A = 6
width B = 34
width C = 4
width D = 14
width E = 13
width F = 11
width G = 14

merge A2:G2
merge A3:G3
merge A4:G4
font A2 = Arial 14 bold
align A2:G4 = center
merge A6:G6
text A6 = PROFORMA INVOICE
font A6 = Arial 12 bold underline
align A6:G6 = center

text A10 = To
text E10 = Proforma No.
text E11 = Date
text E13 = Your Order No.
text E14 = Order Date
format F14 = dd/mm/yyyy
font B10 = bold
merge B11:C11
merge A12:C12
merge A13:C13
merge A14:C14
# A long address line wraps, its row growing.
wrap A11:C14
border A9:G15 = outline thin

text A17 = Sl.No
text B17 = Item Code / Description
merge B17:C17
text D17 = Qty
text E17 = Rate
text F17 = Disc %
text G17 = Amount
font A17:G17 = bold
fill A17:G17 = #E7E6E6
border A17:G17 = grid thin
format E18:G82 = #,##0.00
border A18:G83 = outline thin
hide rows 33:82
text B83 = Total Quantity
font B83:D83 = bold
format D83 = #,##0.00

text E94 = Total
format G94 = #,##0.00
font E94:G94 = bold
merge A95:G96
wrap A95:G96
align A95:G96 = left top
font A95 = bold

text A105 = Declaration: We declare that this invoice shows the actual price of the goods described.
merge A105:G105
merge D107:G107
align D107:G107 = right
font D107 = bold
text E112 = Authorised Signatory
merge E112:G112
align E112:G112 = right

[sheet Annexure]
orientation = portrait
paper = A4
margins = 0.5 0.4 0.5 0.5
# The columns fit the paper's width.
width A:F = 9
width G = 40
merge A2:G2
text A2 = ANNEXURE TO PROFORMA INVOICE
font A2 = Arial 12 bold
align A2:G2 = center
text A7 = Jurisdiction
text A34 = Tariff sub-heading of the goods
text A39 = Address of the factory
text A48 = KST No.
text A49 = CST No.
text A50 = TIN
