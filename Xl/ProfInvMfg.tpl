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
format E18:E82 = #,##,##0.00
format F18:F82 = #,##0.00
format G18:G82 = #,##,##0.00
border A18:G83 = outline thin
hide rows 33:82
# A line's code and description run over column C and wrap, the row growing.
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
merge B38:C38
merge B39:C39
merge B40:C40
merge B41:C41
merge B42:C42
merge B43:C43
merge B44:C44
merge B45:C45
merge B46:C46
merge B47:C47
merge B48:C48
merge B49:C49
merge B50:C50
merge B51:C51
merge B52:C52
merge B53:C53
merge B54:C54
merge B55:C55
merge B56:C56
merge B57:C57
merge B58:C58
merge B59:C59
merge B60:C60
merge B61:C61
merge B62:C62
merge B63:C63
merge B64:C64
merge B65:C65
merge B66:C66
merge B67:C67
merge B68:C68
merge B69:C69
merge B70:C70
merge B71:C71
merge B72:C72
merge B73:C73
merge B74:C74
merge B75:C75
merge B76:C76
merge B77:C77
merge B78:C78
merge B79:C79
merge B80:C80
merge B81:C81
merge B82:C82
wrap B18:C82
font B18:C82 = 9
align B18:C82 = left
text B83 = Total Quantity
font B83:D83 = bold
format D83 = #,##0.00

text E94 = Total
format G94 = #,##,##0.00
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
