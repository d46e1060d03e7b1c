# Inspection report, shared by every inspection screen. The print fills: E3:E5 the
# first three lines of the company's short address, E6 its fourth line, L6 the
# report number, O6 the date, E9 the item code, E10 the item name; E11, E12, E13,
# L9, L10, L11 (and J11, J13, L13, G15:P15 on the individual-sample sheet) as each
# screen gives them; one measurement row a sheet row from row 16 (C the
# description, D the dimension, E and F the tolerances, G to P the ten samples, a
# value out of tolerance followed by "*"). Rows 16 to 35 are prepared; a longer
# report inserts rows from 36 on (with the serial in B) and moves the remarks, C37,
# down with them. Twenty rows and the signatures fit one landscape page; a longer
# report goes on to a second page under the samples' headings again.

[workbook]
font = Arial 9
row height = 12.75

[sheet template]
orientation = landscape
paper = A4
margins = 0.4 0.4 0.4 0.45
header margin = 0.2
footer margin = 0.2
center horizontally = yes
footer right = Printed on &D &T
title rows = 14:15

width A = 2
width B = 6
width C = 22
width D:F = 9
width G:P = 7

font E3 = Arial 14 bold
font E4:E6 = Arial 9

text B8 = INSPECTION REPORT
merge B8:P8
align B8:P8 = center
font B8 = Arial 12 bold underline

text J6 = Report No. :
merge J6:K6
align J6:K6 = right
text N6 = Date :
align N6 = right
font L6 = bold
format O6 = dd/mm/yyyy
align O6 = left

text B9 = Item Code :
text B10 = Item Name :
text B11 = P.O. No. :
text B12 = DC No. / Date :
text B13 = Qty :
text J9 = Customer :
text J10 = Vendor Code :
text J11 = DC Type :
font B9:B13 = bold
font J9:J11 = bold
align E13 = left
# The customer's name wraps over L to P, the row growing.
merge L9:P9
wrap L9
align J9:P9 = top

text G14 = Measured values of the samples
merge G14:P14
align G14:P14 = center
border G14:P14 = outline thin
text B15 = Sl.No
text C15 = Description
text D15 = Dimension
text E15 = Lo Tol
text F15 = Hi Tol
text G15 = 1
text H15 = 2
text I15 = 3
text J15 = 4
text K15 = 5
text L15 = 6
text M15 = 7
text N15 = 8
text O15 = 9
text P15 = 10
font B14:P15 = bold
align B15:P15 = center middle
border B15:P15 = grid thin

# The 20 prepared measurement rows.
text B16 = 1
text B17 = 2
text B18 = 3
text B19 = 4
text B20 = 5
text B21 = 6
text B22 = 7
text B23 = 8
text B24 = 9
text B25 = 10
text B26 = 11
text B27 = 12
text B28 = 13
text B29 = 14
text B30 = 15
text B31 = 16
text B32 = 17
text B33 = 18
text B34 = 19
text B35 = 20
align B16:B35 = center
align D16:P35 = center
border B16:P35 = outline thin
border B16:P35 = vertical thin

text B37 = Rem. :
font B37 = bold
merge C37:P37
wrap C37

# The signatures, on a line each, right under the remarks.
text B39 = Inspected By
text L39 = Approved By
font B39:L39 = bold
border B39:D39 = top thin
border L39:N39 = top thin
