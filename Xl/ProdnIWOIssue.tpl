# Internal work order cum material issue. The print fills: A2:A5 the company heading,
# C9 the number, G9 the date (as text), C10 to whom, C12 the cost centre, G12 the
# store, C13 the customer, C14 the customer's order and its date, from row 18 one
# line a row (A Sl.No, B the item issued, D its quantity and unit, E the item
# expected back, H its quantity and unit) up to the rows per page of PrintInfo
# 'ProdnIWOIssue' (at most 20: rows 18 to 37), D38 and H38 the sheet's sums, A41 the
# remarks and A51 "Page k of m" when there are several sheets.

[workbook]
font = Arial 10
row height = 14

[sheet template]
orientation = portrait
paper = A4
margins = 0.5 0.4 0.5 0.5
center horizontally = yes
zoom = 85
footer right = Printed on &D &T

width A = 6
width B:C = 18
width D = 13
width E:G = 12
width H = 13

# Company heading
merge A2:H2
align A2:H2 = center
merge A3:H3
align A3:H3 = center
merge A4:H4
align A4:H4 = center
merge A5:H5
align A5:H5 = center
font A2:H2 = Arial 14 bold
height 2 = 20

merge A7:H7
text A7 = INTERNAL WORK ORDER CUM MATERIAL ISSUE
font A7 = 12 bold underline
align A7:H7 = center

# The order
text A9 = IWO No.  :
text F9 = Date  :
text A10 = Issued To  :
text A12 = Cost Centre  :
text F12 = Store  :
text A13 = Customer  :
text A14 = Cust. PO  :
font A9:A14 = bold
font F9:F12 = bold
merge A9:B9
merge A10:B10
merge A12:B12
merge A13:B13
merge A14:B14
merge C9:E9
merge C10:H10
merge C12:E12
merge C13:H13
merge C14:H14
merge G9:H9
merge G12:H12
align A9:B14 = right
align F9:F12 = right
font C9 = bold
# The order's texts wrap, the row growing.
wrap C10:H14
align A10:H14 = top
align A10:B14 = right top
align F12 = right top

# Lines
text A16 = Sl.No
text B16 = Items Issued
merge B16:D16
text E16 = Items to be Received
merge E16:H16
text B17 = Item Code / Part No.  and  Name
merge B17:C17
text D17 = Qty - OUT
text E17 = Item Code / Part No.  and  Name
merge E17:G17
text H17 = Qty - IN
merge A16:A17
font A16:H17 = bold
fill A16:H17 = #D9D9D9
align A16:H17 = center middle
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
merge B36:C36
merge B37:C37
merge E18:G18
merge E19:G19
merge E20:G20
merge E21:G21
merge E22:G22
merge E23:G23
merge E24:G24
merge E25:G25
merge E26:G26
merge E27:G27
merge E28:G28
merge E29:G29
merge E30:G30
merge E31:G31
merge E32:G32
merge E33:G33
merge E34:G34
merge E35:G35
merge E36:G36
merge E37:G37
# An item's code and name wrap over their columns, the row growing.
wrap B18:G37
align A18:H37 = left top
align A18:A37 = center top
align D18:D38 = right top
align H18:H38 = right top
border A17:H38 = horizontal thin
border B16:H16 = bottom thin
border A16:A38 = right thin
border D16:D38 = left thin
border E16:E38 = left thin
border H16:H38 = left thin
border A16:H38 = outline medium
text B38 = Total
font A38:H38 = bold

# Remarks and page
text A40 = Remarks :
font A40 = bold
merge A41:H44
wrap A41:H44
align A41:H44 = left top
border A41:H44 = outline thin
text A47 = Issued By
text D47 = Received By
text G47 = Authorised Signatory
font A47:H47 = bold
merge A51:H51
align A51:H51 = center
font A51 = italic
