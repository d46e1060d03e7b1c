# The packing slip. The print fills the invoice number and date (F3), the buyer's
# order references (F5), the consignee (F8:F11), the buyer and address (A13:A17),
# the A.R.E. number (G14), the shipping particulars (F17, I17, A19, C19, A21, C21,
# A23, C23), the items from row 26 down (C number, D description, H quantity and
# unit), the weights (I26, J26) and the packing details (C129).
# The print hides the item rows left empty above the packing details.

[workbook]
font = Arial 9
row height = 12.75

[sheet Packing Slip]
orientation = portrait
paper = A4
margins = 0.4 0.4 0.45 0.45
center horizontally = yes
zoom = 85

width A = 10
width B = 8
width C = 6
width D = 28
width E = 2
width F = 8.5
width G = 8
width H = 11
width I = 10
width J = 10

merge A1:J1
text A1 = PACKING LIST
font A1 = Arial 14 bold
align A1:J1 = center middle
height 1 = 22

text D3 = Invoice No. & Date
align D3 = right
merge F3:J3
font F3 = bold
text D5 = Buyer's Order No. & Date
align D5 = right
merge F5:J5
wrap F5:J5
height 5 = 24
align F5:J5 = left top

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
font A13 = bold
text F14 = A.R.E. No.
merge G14:J14
border A2:J23 = outline thin
border D2:D11 = right thin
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
text C25 = Sl.
text D25 = Description of Goods
text H25 = Quantity
text I25 = Gross Wt (Kgs)
text J25 = Nett Wt (Kgs)
font A25:J25 = bold
align A25:J25 = center middle
fill A25:J25 = #E7E6E6
wrap I25:J25
height 25 = 24
border A25:J25 = outline thin
border C25:J128 = vertical thin
border A25:J128 = outline thin
align C26:C128 = center
align H26:H128 = right
format I26:J26 = 0.000

text A129 = Packing Details
font A129 = bold
merge C129:J132
wrap C129:J132
align C129:J132 = left top
border A129:J132 = outline thin

text H135 = Signature & Date
merge H135:J135
align H135:J135 = center
border H135:J135 = top thin
