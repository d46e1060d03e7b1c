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

text A13 = SlNo
text B13 = Item Code
text C13 = Item Name
text D13 = Req. Qty
text E13 = On Hand
text F13 = Deficit
text G13 = UOM
font A13:G13 = bold
fill A13:G13 = #D9D9D9
border A13:G13 = grid thin
align A13:G13 = center middle
