# Production plan chart. Each print appends a copy of the sheet TEMPLATE and fills:
# C7 the machine, C8 the year; from A9 the chart (row 9 the headings Week, Date,
# the seven weekdays and Month; rows 10 to 61 the weeks), each painted day holding
# the colour's value (red + 256 green + 65536 blue) and filled in that colour; from
# L10 the legend (L the item code, M the colour's value filled in its colour), and
# N10 the sheet row of the last legend entry.

[workbook]
font = Arial 9
row height = 12

[sheet TEMPLATE]
orientation = portrait
paper = A4
margins = 0.4 0.4 0.5 0.5
zoom = 80
footer right = Page &P of &N

width A = 6
width B = 11
width C:I = 6
width J = 7
width K = 2
width L = 30
width M = 7
width N = 0

merge A2:M2
text A2 = PRODUCTION PLAN CHART
font A2 = Arial 14 bold
align A2:M2 = center
height 2 = 20

text A7 = Machine :
text A8 = Year :
merge A7:B7
merge A8:B8
align A7:B8 = right
font A7:A8 = bold
merge C7:G7
font C7:C8 = bold
align C8 = left

font A9:J9 = bold
fill A9:J9 = #D9D9D9
align A9:J9 = center
border A9:J61 = grid thin
align A10:A61 = center
align J10:J61 = center
font J10:J61 = bold

text L9 = Item
text M9 = Colour
font L9:M9 = bold
fill L9:M9 = #D9D9D9
border L9:M9 = grid thin
