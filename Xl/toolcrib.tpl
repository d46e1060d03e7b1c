# Tool crib entry. The print fills: A2:A5 the company heading, C10 the entry id,
# F10 the date issued, C12 the item code, C13 the quantity still out and its unit,
# C14 the person it is issued to and C15 the entry's description.

[workbook]
font = Arial 10
row height = 15

[sheet template]
orientation = portrait
paper = A5
margins = 0.5 0.4 0.5 0.5
center horizontally = yes
# The slip's columns fit the width of the A5 sheet.
zoom = 85

width A = 4
width B = 14
width C = 22
width D = 6
width E = 12
width F = 14
merge A2:F2
align A2:F2 = center
merge A3:F3
align A3:F3 = center
merge A4:F4
align A4:F4 = center
merge A5:F5
align A5:F5 = center
font A2:F2 = Arial 13 bold
merge A7:F7
text A7 = TOOL CRIB - ISSUE SLIP
font A7 = 12 bold underline
align A7:F7 = center
text B10 = Entry No.
text E10 = Date Issued
text B12 = Item
text B13 = Quantity
text B14 = Issued To
text B15 = Description
font B10:B15 = bold
font E10 = bold
font C10 = bold
merge C12:F12
wrap C12
align C12:F12 = left top
merge C13:F13
merge C14:F14
merge C15:F17
wrap C15:F17
align C15:F17 = left top
border B10:F17 = outline thin
text B20 = Issued By
text E20 = Received By
font B20:F20 = bold
