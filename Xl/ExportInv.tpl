# The export invoice. The print fills the invoice number and date (F3), the buyer's
# order references (F5), the consignee (F8:F11), the buyer and address (A13:A17),
# the A.R.E. number (G14), the shipping particulars (F17, I17, A19, C19, A21, C21,
# A23, C23), the currency of the amounts (J25), the marks and packing details (A26),
# the items (rows 30, 32, ... 42: C order, E description, H quantity, I rate,
# J amount), the total (J44), its words (A46) and the weights (C48, C49).
# Seven items fit; for each further item the print copies rows 34:35 and inserts
# the copy at row 34, so everything below moves down two rows.

[workbook]
font = Arial 9
row height = 12.75

[sheet Export Invoice]
orientation = portrait
paper = A4
margins = 0.4 0.4 0.45 0.45
center horizontally = yes
zoom = 85

width A = 11
width B = 8
# C holds each line's order number.
width C = 15
width D = 1
width E = 24
width F = 8.5
width G = 8
width H = 9
width I = 9
width J = 12

merge A1:J1
text A1 = EXPORT INVOICE
font A1 = Arial 14 bold
align A1:J1 = center middle
height 1 = 22

text A3 = Exporter
font A3 = bold
text E3 = Invoice No. & Date
merge F3:J3
font F3 = bold
text E5 = Buyer's Order No. & Date
merge F5:J5
wrap F5:J5
height 5 = 24
align E5:J5 = left top

text F7 = Consignee
font F7 = bold
merge F8:J8
merge F9:J9
merge F10:J10
merge F11:J11
font F8 = bold

text A12 = Buyer (if other than consignee)
font A12 = bold
merge A13:D13
merge A14:D14
merge A15:D15
merge A16:D16
merge A17:D17
# A long name or address line wraps, its row growing.
wrap A13:D17
font A13 = bold
text F14 = A.R.E. No.
merge G14:J14
border A2:J23 = outline thin
border E2:E11 = left thin
border A12:J12 = top thin
border F13:J23 = left thin

text F16 = Country of Origin of Goods
text I16 = Country of Final Destination
merge F17:H17
merge I17:J17
font F16:J16 = Arial 8 italic
border F16:J17 = outline thin
border I16:I17 = left thin

text A18 = Pre-Carriage By
text C18 = Place of Receipt by Pre-Carrier
text A20 = Vessel/Flight No
text C20 = Port of Loading
text A22 = Port of Discharge
text C22 = Final Destination
font A18:E18 = Arial 8 italic
font A20:E20 = Arial 8 italic
font A22:E22 = Arial 8 italic
merge A19:B19
merge C19:E19
merge A21:B21
merge C21:E21
merge A23:B23
merge C23:E23
border A18:E23 = horizontal thin
border C18:C23 = left thin
border A17:J17 = bottom thin

# The items.
text A24 = Marks & Nos.
text C24 = Order
text E24 = Description of Goods
text H24 = Quantity
text I24 = Rate
text J24 = Amount
font A24:J25 = bold
align A24:J25 = center middle
fill A24:J25 = #E7E6E6
border A24:J25 = outline thin
border C24:C43 = left thin
border E24:E43 = left thin
border H24:J43 = vertical thin
border H24:H43 = left thin
border A24:J43 = outline thin
merge A26:B29
wrap A26:B29
align A26:B29 = left top
format H30:H43 = 0.000
format I30:J43 = #,##,##0.00
align C30:C43 = left
align H30:J43 = right
# An item's description takes E to G and wraps, its row growing.
merge E30:G30
merge E31:G31
merge E32:G32
merge E33:G33
merge E34:G34
merge E35:G35
merge E36:G36
merge E37:G37
merge E38:G38
merge E39:G39
merge E40:G40
merge E41:G41
merge E42:G42
merge E43:G43
wrap E30:G43
align E30:G43 = left top

# The total, its words and the weights; they move down as items are added.
text I44 = Total
font I44:J44 = bold
align I44 = right
format J44 = #,##,##0.00
border A44:J44 = outline thin
text A45 = Amount Chargeable (in words)
font A45 = Arial 8 italic
merge A46:J46
font A46 = bold
wrap A46:J46
height 46 = 26
align A46:J46 = left top
border A45:J46 = outline thin
text A48 = Gross Weight (Kgs)
text A49 = Nett Weight (Kgs)
format C48:C49 = 0.000
align C48:C49 = left

merge A51:J52
wrap A51:J52
align A51:J52 = left top
text A51 = Declaration: We declare that this invoice shows the actual price of the goods described and that all particulars are true and correct.
font A51 = Arial 8
text H55 = Signature & Date
merge H55:J55
align H55:J55 = center
border H55:J55 = top thin
