# Form VAT 515, the delivery note of goods sent on a challan. The print fills: D6
# the form's serial number, B9:B11 our TIN, KST and CST numbers, D8:D11 and D16:D19
# our short address, D12 our assessment circle, D14 the challan's date, D20 the
# party with D21:D24 its address and D25 its TIN and CST, D27:D29 the goods, their
# quantity and value, D31 and D33 the transport and vehicle, D35 the lorry receipt,
# D38 the purpose, D39 the documents and D46 "For" the company.

[workbook]
font = Arial 10
row height = 14

[sheet template]
orientation = portrait
paper = A4
margins = 0.7 0.6 0.6 0.6
center horizontally = yes
zoom = 85

width A = 4
width B = 34
width C = 3
width D = 60

merge A1:D1
text A1 = FORM VAT 515
font A1 = 14 bold
align A1:D1 = center
merge A2:D2
text A2 = [See rule 150 (1)]
align A2:D2 = center
merge A3:D3
text A3 = DELIVERY NOTE FOR TRANSPORT OF GOODS
font A3 = 11 bold
align A3:D3 = center

text B6 = Serial Number
font D6 = bold
text A8 = I.
text B8 = Name and address of the consignor
text B12 = Assessment circle
text B14 = Date of despatch
format D14 = dd/mm/yyyy
align D14 = left
text A16 = II.
text B16 = Place of despatch
text A20 = III.
text B20 = Name and address of the consignee
font D20 = bold
text B25 = TIN / CST of the consignee
text A27 = IV.
text B27 = (i) Name or class of goods consigned
text B28 = (ii) Quantity or weight
text B29 = (iii) Value of the goods
text A31 = V.
text B31 = (i) Name of the owner or person incharge of the vehicle
text B33 = (ii) Registration number of the goods vehicle or vessel
text B35 = (iii) LR/GC Note No. and Date
text A38 = VI.
text B38 = (a) Purpose of transport of goods
text B39 = (b) Serial number, date and nature of the accompanying documents
wrap B6:B40
# The consignee's TIN and CST, the goods and the documents wrap, the row growing.
wrap D25:D39
align A6:D40 = left top
text C6 = :
text C8 = :
text C12 = :
text C14 = :
text C16 = :
text C20 = :
text C25 = :
text C27 = :
text C28 = :
text C29 = :
text C31 = :
text C33 = :
text C35 = :
text C38 = :
text C39 = :
height 31 = 26
height 33 = 26
height 38 = 26
height 39 = 40
border A5:D41 = outline thin

merge A43:D43
text A43 = I certify that the particulars given above are true and correct.
font D46 = bold
align D46 = right
text D50 = Signature of the consignor or his agent
align D50 = right
