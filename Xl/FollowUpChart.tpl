# Follow-up chart of a customer's purchase order (Sales > Purchase Order - Inwards,
# Print). One page holds 20 order lines, rows 16 to 35: keep the rows per page of
# the print topic MFGPOFollowUp at 20 (Master > My Company Details > Print Layout)
# when this layout is kept. The print fills:
#   A2:A5 the company's print heading, A6 the title, C7 follow-up number,
#   C8 follow-up date, C9 customer, C10 order number, C11 order date,
#   F9 cost centre, F10 remarks, A58 "Page n of N";
#   from row 16: A line number, B code and name, D unit, E quantity, F due date.
# Columns G and H are left for the factory to note the deliveries by hand.

[workbook]
font = Arial 10
row height = 12.75

[sheet template]
orientation = portrait
paper = A4
margins = 0.4 0.4 0.4 0.4
header margin = 0.2
footer margin = 0.2
center horizontally = yes
zoom = 85
footer right = Printed on &D

width A = 5
width B = 34
width C = 23
width D = 7
width E = 12
width F = 11
width G = 11
width H = 11

# Heading: the company's print heading, filled by the print.
height 1 = 4
merge A2:H2
merge A3:H3
merge A4:H4
merge A5:H5
font A2:H2 = Arial 14 bold
height 2 = 20
align A2:H5 = center middle
merge A6:H6
font A6:H6 = 12 bold underline
align A6:H6 = center middle
height 6 = 20

# The order.
text A7 = FollowUp No.
text A8 = FollowUp Date
text A9 = Customer
text A10 = Party PO No.
text A11 = PO Date
font A7:A11 = bold
merge C7:D7
merge C8:D8
merge C9:D9
merge C10:D10
merge C11:D11
format C11 = dd/mm/yyyy
align C7:C11 = left
text E9 = Cost Center
text E10 = Remarks
font E9:E10 = bold
merge F9:H9
merge F10:H11
# The customer, order number, cost centre and remarks wrap, the row growing.
merge C9:D9
merge C10:D10
merge F9:H9
merge F10:H10
wrap C9:H10
align A9:H10 = left top
border A7:H11 = outline medium

# Line captions: one row, with "Deliveries" over the two columns kept for the
# factory's notes.
height 12:13 = 6
merge G14:H14
text G14 = Deliveries
font G14 = bold
align G14 = center middle
fill G14:H14 = #D9D9D9
border G14:H14 = outline thin
height 14 = 15
text A15 = Sl.
merge B15:C15
text B15 = Item Code / Part No. : Item/Comp. Name
text D15 = UOM
text E15 = Qty
text F15 = Due Date
text G15 = Date
text H15 = Qty Sent
font A15:H15 = bold
fill A15:H15 = #D9D9D9
align A15:H15 = center middle
height 15 = 18

# The 20 line rows; code and name span B and C, in three lines at most.
merge B16:C16
merge B17:C17
merge B18:C18
merge B19:C19
merge B20:C20
merge B21:C21
merge B22:C22
merge B23:C23
merge B24:C24
merge B25:C25
merge B26:C26
merge B27:C27
merge B28:C28
merge B29:C29
merge B30:C30
merge B31:C31
merge B32:C32
merge B33:C33
merge B34:C34
merge B35:C35
height 16:35 = 31
font B16:B35 = 8
align A16:A35 = center middle
align B16:B35 = left middle
wrap B16:B35
align D16:D35 = center middle
align E16:E35 = right middle
align F16:F35 = center middle
border A15:H35 = horizontal thin
border A15:A35 = right thin
border C15:C35 = right thin
border D15:D35 = right thin
border E15:E35 = right thin
border F15:F35 = right thin
border G15:G35 = right thin
border A15:H35 = outline medium

# Signatures below the lines, and the page footer in A58.
height 36:57 = 1.5
height 56 = 14
text A56 = Prepared by
text F56 = Approved by
font A56:F56 = italic
merge A58:H58
align A58:H58 = center
font A58 = 9
