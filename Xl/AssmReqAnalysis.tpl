# Assembly requirement analysis. The print fills: A1 the company's name, D3 the
# date, C5 the assembly, C6 the required quantity ("n Nos."), and from row 14 one
# grid row a sheet row (A Sl.No, B item code, C item name, D required quantity,
# E on hand, F deficit, G unit); a blank row separates the levels of an explosion.
# A bottom border closes the last row.

[workbook]
font = Arial 10
row height = 14

[sheet Sheet1]
orientation = portrait
paper = A4
margins = 0.5 0.4 0.5 0.5
center horizontally = yes
footer right = Page &P of &N

width A = 7
width B = 18
width C = 30
width D:F = 11
width G = 7

merge A1:G1
align A1:G1 = center
font A1 = Arial 14 bold
height 1 = 20

text C3 = Date :
align C3 = right
font C3 = bold
align D3 = left

text A5 = Assembly :
text A6 = Required Qty :
merge A5:B5
merge A6:B6
align A5:B6 = right
font A5:A6 = bold
font C5 = bold

merge A9:G9
text A9 = ASSEMBLY REQUIREMENT ANALYSIS
font A9 = 12 bold underline
align A9:G9 = center

text A12 = SlNo
text B12 = Item Code
text C12 = Item Name
text D12 = Req. Qty
text E12 = On Hand
text F12 = Deficit
text G12 = UOM
font A12:G12 = bold
fill A12:G12 = #D9D9D9
border A12:G12 = grid thin
align A12:G12 = center middle
