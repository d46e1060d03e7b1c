# The shipping bill. The print fills the invoice number and date (D3), the buyer
# and address (B11:B15), the shipping particulars (F17, B20, C20, B22, C24, B26,
# C26), the currency (F26, G39), the packing details (C28), the items (rows 28 to 32:
# A number, B marks, D description, G quantity and unit, H value), the weights
# (B34, C34), the amount in words (C35) and the total (H39).
# Five items fit; for each further item the print copies row 29 and inserts the
# copy at row 29, so everything below moves down a row.

[workbook]
font = Arial 9
row height = 12.75

[sheet Shipping Bill]
orientation = portrait
paper = A4
margins = 0.4 0.4 0.45 0.45
center horizontally = yes
zoom = 85

width A = 5
width B = 23
width C = 20
width D = 22
width E = 2
width F = 8
width G = 11
width H = 12

merge A1:H1
text A1 = SHIPPING BILL
font A1 = Arial 14 bold
align A1:H1 = center middle
height 1 = 22

text B3 = Invoice No. & Date
merge D3:H3
font D3 = bold

text B10 = Buyer
font B10 = bold
merge B11:D11
merge B12:D12
merge B13:D13
merge B14:D14
merge B15:D15
font B11 = bold
border A9:H15 = outline thin

text F16 = Country of Origin
font F16 = Arial 8 italic
merge F17:H17
text B19 = Pre-Carriage By
text C19 = Place of Receipt by Pre-Carrier
text B21 = Vessel/Flight No
text C23 = Port of Loading
text B25 = Port of Discharge
text C25 = Final Destination
text F25 = Currency
font B19:C19 = Arial 8 italic
font B21 = Arial 8 italic
font C23 = Arial 8 italic
font B25:F25 = Arial 8 italic
border A16:H26 = outline thin
border F16:H17 = outline thin
border B18:C26 = horizontal thin
border C18:C26 = left thin
border F25:H26 = outline thin

# The items.
text A27 = Sl.
text B27 = Marks & Nos.
text C27 = Packing
text D27 = Description of Goods
text G27 = Quantity
text H27 = Value
font A27:H27 = bold
align A27:H27 = center middle
fill A27:H27 = #E7E6E6
border A27:H33 = grid thin
wrap C28
align C28 = left top
align A28:A33 = center
format H28:H33 = #,##,##0.00
align G28:H33 = right
# An item's description takes D to F and wraps, its row growing.
merge D28:F28
merge D29:F29
merge D30:F30
merge D31:F31
merge D32:F32
wrap D28:F32
border D28:F32 = vertical none
align D28:F32 = left top

# The weights, the amount in words and the total; they move down as items are added.
border A34:H35 = outline thin
merge C35:H35
wrap C35:H35
height 35 = 26
align C35:H35 = left top
font C35 = bold
text B35 = Amount in words
font B35 = Arial 8 italic
align B35 = left top
text F39 = Total
font F39:H39 = bold
align F39:G39 = right
format H39 = #,##,##0.00
border F39:H39 = outline thin

text F43 = Signature & Date
merge F43:H43
align F43:H43 = center
border F43:H43 = top thin
