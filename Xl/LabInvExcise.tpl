# Excise invoice of a labour invoice. The print fills: A1:A3 the company heading, G6 the invoice
# number and G8 its date, C10/C11 the removal dates, G10/G11 our DC, C12/E12 the
# transport and vehicle, G12 our vendor code, A14:A17 the company's excise details,
# E17/G17 its TIN and CST, D19:G21 the customer's excise and tax numbers, A20:A24
# the customer, D23/G23 the order, D24 the description of the goods,
# rows 26 to 45 the items (A to G), rows 46 to 57 the totals (rates in F, amounts
# in G, words in A), A59 the payment terms, E60 the signature and E68 the page.

[workbook]
font = Arial 9
row height = 12

[sheet template]
orientation = portrait
paper = A4
margins = 0.4 0.4 0.7 0.4
header margin = 0.2
center horizontally = yes
zoom = 75

width A = 6
width B = 33
width C = 16
width D = 17
width E = 23
width F = 12
width G = 22

# Company heading
merge A1:G1
merge A2:G2
merge A3:G3
align A1:G3 = center
font A1:G1 = Arial 14 bold
height 1 = 20

merge A4:G4
text A4 = INVOICE  (Service Tax)
font A4 = 11 bold underline
align A4:G4 = center

text F6 = Invoice No. :
text F8 = Date :
align F6:F8 = right
font F6:G8 = bold

text A10 = Invoice Removal :
text A11 = Goods Removal :
merge A10:B10
merge A11:B11
merge C10:D10
merge C11:D11
text F10 = Our DC No. :
text F11 = DC Date :
align F10:F12 = right
text A12 = Transport :
text D12 = Vehicle :
text F12 = Vendor Code :
merge A12:B12
align D12 = right
# The transport and the vehicle wrap, the row growing.
wrap C12
wrap E12
align A12:G12 = top
align D12 = right top
align F12 = right top
border A10:G12 = outline thin

merge A14:C14
merge A15:C15
merge A16:C16
merge A17:C17
border A14:G17 = outline thin
# The firm's numbers wrap in their cells, the row growing.
wrap E17:G17
align E17:G17 = left top

text C19 = ECC No. :
text F19 = Range :
text C20 = Commissionerate :
text F20 = Division :
text C21 = TIN :
text F21 = CST :
text C23 = Your Order :
text F23 = Order Date :
text C24 = Goods :
merge D24:G24
wrap D24
font A20 = bold
merge A20:B20
merge A21:B21
merge A22:B22
merge A23:B23
merge A24:B24
border A19:G24 = outline thin
# The customer's name, address lines and numbers wrap, each row growing to hold them.
wrap A20:B24
font A21:B24 = 8
wrap D19:D24
wrap G19:G23
align A19:B24 = left top
align C19:C24 = right top
align D19:E24 = left top
align F19:F23 = right top
align G19:G23 = left top

# Items: rows 26 to 45 (the rows per page of PrintInfo 'LABINV')
text A25 = Sl.
text B25 = Particulars
text C25 = Tariff Sub-Head
text D25 = Quantity
text E25 = Rate
text F25 = Disc %
text G25 = Amount
font A25:G25 = bold
fill A25:G25 = #D9D9D9
align A25:G25 = center middle
wrap B26:B45
align A26:A45 = center top
align B26:C45 = left top
align D26:G45 = right top
format E26:E45 = #,##,##0.00
format F26:F45 = 0.00
format G26:G45 = #,##,##0.00
border A25:G45 = vertical thin
border A25:G45 = outline medium
border A25:G25 = bottom thin

# Totals: captions in B:E, rates in F, amounts in G, words in A
text C46 = Total Value of Goods
merge C46:D46
align C46:D46 = right
text E47 = Packing & Forwarding
text E48 = Service Tax
text E49 = Edu. Cess on Service Tax
text E50 = S&H Edu. Cess on Serv. Tax
text E51 = Sub Total
text E52 = VAT
text E54 = Other Charges
text E55 = Grand Total
text E57 = Total Rs. (rounded)
align E46:E57 = right
format F47:F53 = 0.00%
format G46:G57 = #,##,##0.00
font E55:G57 = bold
border F46:G57 = grid thin
merge A48:D48
merge A51:D51
merge A53:D53
merge A55:D55
merge A57:D57
wrap A48:D57
font A48:D57 = 8
text A47 = Duty in words :
font A47 = bold


text A58 = Payment Terms :
font A58 = bold
merge A59:D59

merge E60:G60
align E60:G60 = right
font E60 = bold
text E64 = Authorised Signatory
merge E64:G64
align E64:G64 = right
# Little room between the signature and the page number leaves the page room for
# the rows that grow with long texts.
height 65:67 = 6

merge E68:G68
align E68:G68 = right
font E68 = italic
