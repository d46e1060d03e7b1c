# Production schedule. The print fills: B2 the year (text), B3 the month's name,
# and from A4 the whole schedule grid: its heading row, then three rows per item
# (the plan, what the sales challans delivered, what the labour DCs delivered),
# every cell of the block bordered. Column A and the plan total column are fitted
# to their texts by the print.

[workbook]
font = Arial 9
row height = 13

[sheet Sheet1]
orientation = landscape
paper = A4
margins = 0.4 0.4 0.5 0.5
zoom = 62
footer right = Page &P of &N

width B = 9
width C:AH = 4.5
title columns = A:B

text A1 = PRODUCTION SCHEDULE
font A1 = Arial 13 bold
text A2 = Year :
text A3 = Month :
font A2:A3 = bold
align A2:A3 = right
font B2:B3 = bold
align B2 = left
