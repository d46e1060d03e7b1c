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

width A = 13
width B:C = 14
width D = 12
width E = 9
width F = 22
width G:J = 8
width K = 13
width L = 13
width M:N = 9
width O = 28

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
textbox custAddr B11:F14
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
# The description's heading stands over its merged columns, framed round them.
merge F18:J18
border A18:O18 = grid thin
border F18:J18 = vertical none
border F18:J18 = outline thin
wrap A22:C22
wrap O22
format K20:K63 = #,##,##0.00
border A20:O63 = outline thin
hide rows 29:63
# A goods row grows for a long description (over F to J) or remark.
merge F20:J20
merge F21:J21
merge F22:J22
merge F23:J23
merge F24:J24
merge F25:J25
merge F26:J26
merge F27:J27
merge F28:J28
merge F29:J29
merge F30:J30
merge F31:J31
merge F32:J32
merge F33:J33
merge F34:J34
merge F35:J35
merge F36:J36
merge F37:J37
merge F38:J38
merge F39:J39
merge F40:J40
merge F41:J41
merge F42:J42
merge F43:J43
merge F44:J44
merge F45:J45
merge F46:J46
merge F47:J47
merge F48:J48
merge F49:J49
merge F50:J50
merge F51:J51
merge F52:J52
merge F53:J53
merge F54:J54
merge F55:J55
merge F56:J56
merge F57:J57
merge F58:J58
merge F59:J59
merge F60:J60
merge F61:J61
merge F62:J62
merge F63:J63
wrap D20:J63
align A20:O63 = left top
align E20:E63 = right top
align K20:K63 = right top

text B64 = Total value
format A64 = #,##,##0.00
font A64:B64 = bold
text A66 = Value in words
textbox ValWords B66:O67
text A72 = Amount of duty involved
format L72 = #,##,##0.00
textbox AmtWords A73:O74
text K78 = Signature of the exporter
