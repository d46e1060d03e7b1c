# Form A.R.E. 1: the removal of goods for export. The print fills the named text
# boxes (the ARE number and date, the customer and its address, the firm's name and
# address, range, division and commissionerate, the firm's bond amount, the values in
# words and the removal time and date), the range (G3), the firm's ECC code (A22), the
# packing, weights and export invoice of the invoice's first challan (B22, C22, O22),
# the goods (rows 20 to 63: F description, D remark, E quantity, K amount) and the
# totals of the amounts (A64, L72).
# Nine goods rows show; the print shows rows 29 on for more goods (44 at most).

[workbook]
font = Arial 9
row height = 12.75

[sheet ARE1]
orientation = landscape
paper = A4
margins = 0.4 0.4 0.5 0.5
center horizontally = yes
zoom = 75

width A = 10
width B:C = 14
width D = 12
width E = 9
width F = 22
width G:J = 8
width K = 12
width L:N = 9
width O = 30

merge A1:O1
text A1 = FORM A.R.E. 1
font A1 = Arial 14 bold
align A1:O1 = center middle
height 1 = 22
text F3 = Range
text K2 = No.
textbox ARE1No L2:N2
text K3 = Date
textbox ARE1Date L3:N3
text A5 = To the Superintendent of Central Excise
textbox Range A6:C6
textbox Division A7:C7
textbox Comm A8:C8
text F5 = Name of the exporter
textbox CompName G5:O5
textbox CompAddr G6:O8
text A10 = Consignee
textbox custName B10:F10
textbox custAddr B11:F12
text H10 = Bond amount (Rs.)
textbox AmtBond K10:M10
text H12 = Time and date of removal
textbox RemovalTime K12:L12
textbox RemovalDate M12:N12

text A18 = Packages
text C18 = Weights
text D18 = Remarks
text E18 = Quantity
text F18 = Description of goods
text K18 = Value (Rs.)
text O18 = Invoice and bond
font A18:O18 = bold
fill A18:O18 = #E7E6E6
border A18:O18 = grid thin
wrap B22:C22
wrap O22
format K20:K63 = #,##0.00
border A20:O63 = outline thin
hide rows 29:63

text B64 = Total value
format A64 = #,##0.00
font A64:B64 = bold
text A66 = Value in words
textbox ValWords B66:O67
text A72 = Amount of duty involved
format L72 = #,##0.00
textbox AmtWords A73:O74
text K78 = Signature of the exporter
