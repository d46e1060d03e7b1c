# A sample document layout: a delivery note with a heading, a party box, item
# rows 12 to 16 (five rows a page), a total row and a signature line.
# Copy this file to start a new layout; Xl/README.md lists every setting.

[workbook]
font = Arial 10
row height = 12.75

[sheet template]
orientation = portrait
paper = A4
margins = 0.6 0.5 0.6 0.6
center horizontally = yes
footer right = Printed on &D

width A = 5
width B = 12
width C = 34
width D = 9
width E = 11
width F = 13

# Heading: company name and address lines, filled by the print.
merge A1:F1
font A1:F1 = Arial 15 bold
align A1:F1 = center
height 1 = 22
merge A2:F2
align A2:F2 = center
merge A3:F3
align A3:F3 = center
merge A5:F5
text A5 = DELIVERY NOTE
font A5 = 12 bold underline
align A5:F5 = center

# The party and the document's number and date.
text A7 = To:
font A7 = bold
textbox txtParty B7:C10
textbox font txtParty = Arial 10
text E7 = No.:
text E8 = Date:
font E7:E8 = bold
format F8 = dd/mm/yyyy
align F7:F8 = left

# Item rows.
text A11 = Sl
text B11 = Code
text C11 = Description
text D11 = Unit
text E11 = Qty
text F11 = Amount
font A11:F11 = bold
fill A11:F11 = #D9D9D9
align A11:F11 = center middle
border A11:F16 = grid thin
border A11:F17 = outline medium
format E12:E17 = #,##0.000
format F12:F17 = #,##0.00
height 12:16 = 16
align A12:A16 = center middle

text C17 = Total
font C17:F17 = bold
border A17:F17 = top medium

# Remarks box and signature.
textbox txtRemarks A19:D21
textbox align txtRemarks = left top
text E22 = Authorised Signatory
font E22 = italic
