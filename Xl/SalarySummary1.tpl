# Form 22, part 1: attendance and paid days of every employee paid in the month.
# The print fills C5 (year), C7 (month), the text box PrintHead (the company's
# short address) and from row 11 one row per employee: A serial, B name (a long
# one wraps, its row growing), E id, F date of joining, H to AL the day codes of
# days 1 to 31, AM the paid days.

[workbook]
font = Arial 8
row height = 12

[sheet Sheet1]
orientation = landscape
paper = A4
margins = 0.3 0.3 0.4 0.4
title rows = 9:10

width A = 4
width B = 22
width C:D = 1
width E = 5
width F = 9
width G = 1
width H:AL = 2.2
width AM = 6
width AN = 8
text A1 = FORM No. 22
font A1 = Arial 12 bold
text A2 = REGISTER OF ATTENDANCE  (Part I)
font A2 = bold
textbox PrintHead F1:Z4
textbox border PrintHead = no
textbox align PrintHead = center middle
textbox font PrintHead = Arial 10 bold
text A5 = Year
text A7 = Month
font C5:C7 = bold
# The year and the month stand over the narrow columns C to F.
merge C5:F5
merge C7:F7
align C5:F7 = left
text A10 = Sl.
text B10 = Name
text E10 = Id
text F10 = D.O.J
text H9 = Days of the month
text AM10 = Paid Days
text AN10 = Remarks
font A9:AN10 = bold
wrap AM10
align A10:AN10 = center middle
border A10:AN10 = grid thin
