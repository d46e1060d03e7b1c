# Annexure II of a sub-contract DC outwards. The print fills: C2 the firm's excise
# registration, F8:F11 its short address, C10:C12 its range, division and
# commissionerate, G15 to G33 (every second row) the nine items and the DC date
# (G27), E35 the DC date and B37 the annexure's number.

[workbook]
font = Arial 10
row height = 15

[sheet Annexure]
orientation = portrait
paper = A4
margins = 0.5 0.5 0.6 0.5
center horizontally = yes

# The columns fit the paper's width: the captions in A:B and B:F, the items in G:H.
width A = 5.5
width B = 12.5
width C:D = 11
width E:F = 8.5
width G:H = 18

text A1 = ANNEXURE - II
merge A1:H1
align A1:H1 = center
font A1 = 13 bold
text A2 = C.Ex. Regn. No.  :
merge A2:B2
font A2 = bold
merge C2:E2
text A4 = Challan for removal of inputs / partially processed inputs for job work
merge A4:H4
align A4:H4 = center
font A4 = bold
text C8 = Name and address  :
merge C8:E8
align C8:E8 = right
font C8 = bold
merge F8:H8
merge F9:H9
merge F10:H10
merge F11:H11
wrap F8:H11
text A10 = Range  :
text A11 = Division  :
text A12 = Commissionerate  :
merge A10:B10
merge A11:B11
merge A12:B12
font A10:A12 = bold
merge C10:D10
merge C11:D11
merge C12:D12
# A long range, division or commissionerate wraps, its row growing.
wrap C10:D12

text A15 = 1.
text B15 = Description of Goods
text A17 = 2.
text B17 = Identification marks and numbers, if any
text A19 = 3.
text B19 = Quantity (Nos./Weight/Litre/Meter)
text A21 = 4.
text B21 = Tariff Classification
text A23 = 5.
text B23 = Estimated value of inputs / partially processed inputs
text A25 = 6.
text B25 = Serial no. of debit entry in PLA/RG23 and Date
text A27 = 7.
text B27 = Date and time of issue
text A29 = 8.
text B29 = Nature of processing / manufacturing
text A31 = 9.
text B31 = Factory / Place of processing / manufacturing
text A33 = 10.
text B33 = Expected duration of processing / manufacturing
merge B15:F15
merge B17:F17
merge B19:F19
merge B21:F21
merge B23:F23
merge B25:F25
merge B27:F27
merge B29:F29
merge B31:F31
merge B33:F33
merge G15:H15
merge G17:H17
merge G19:H19
merge G21:H21
merge G23:H23
merge G25:H25
merge G27:H27
merge G29:H29
merge G31:H31
merge G33:H33
border A15:H33 = outline thin
# The items wrap, their rows growing.
wrap G15:H33
align A15:H33 = top
border G15:G33 = left thin

text A35 = Date of issue  :
merge A35:D35
align A35:D35 = right
font A35 = bold
merge E35:F35
text A37 = Sl.No.
merge A37:A37
font A37 = bold
text F40 = Signature of the manufacturer
merge F40:H40
align F40:H40 = right
