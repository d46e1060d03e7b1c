# Sub-contract work order (SubContract > Work Order - Outwards, Printer).
# One page holds 13 order lines, rows 17 to 29; the last page holds 8 (rows 17 to
# 24), because rows 25 to 29 stay hidden there and rows 40 to 49 carry the terms.
# The print fills:
#   A2:A5 the company's print heading, B10 sub-contractor, B11:B14 its address,
#   A15 kind attention, F10 prefix and work order number, F11 its date,
#   F12 cost centre, F14 quotation number, F15 its date,
#   C50:C53 the firm's ECC, TIN, KST and CST numbers, D51 "For" and the company,
#   C54:C55 the sub-contractor's TIN and CST numbers, A57 "Page n of N";
#   from row 17: A line number, B code and name, D quantity and unit, E rate,
#   F discount, G amount, H due date;
#   E37 "SUB TOTAL" / "TOTAL", G37 the sub-total or total, A38 the amount in
#   words, A40:A49 the terms.

[workbook]
font = Arial 10
row height = 12.75

[sheet template]
orientation = portrait
paper = A4
# Narrower sides leave room for the firm's TIN in C51.
margins = 0.3 0.25 0.4 0.4
header margin = 0.2
footer margin = 0.2
center horizontally = yes

width A = 5
width B = 27
width C = 12
width D = 12
width E = 12
width F = 8
width G = 13
width H = 11

# Heading.
height 1 = 4
merge A2:H2
merge A3:H3
merge A4:H4
merge A5:H5
font A2:H2 = Arial 14 bold
height 2 = 20
align A2:H5 = center middle
merge A7:H7
text A7 = SUB CONTRACT WORK ORDER
font A7:H7 = 12 bold underline
align A7:H7 = center middle
height 7 = 20

# Sub-contractor and order.
text A9 = To
font A9 = bold
merge B10:D10
font B10 = bold
merge B11:D11
merge B12:D12
merge B13:D13
merge B14:D14
# A long name or address line wraps, its row growing.
wrap B10:D14
merge A15:D15
text E10 = W.O. No.
text E11 = W.O. Date
text E12 = Cost Center
text E14 = Quote No.
text E15 = Quote Date
font E10:E15 = bold
merge F10:H10
merge F11:H11
merge F12:H12
merge F13:H13
merge F14:H14
merge F15:H15
align F10:F15 = left
format F11 = dd/mm/yyyy
format F15 = dd/mm/yyyy
border A9:H15 = outline medium

# Line captions.
text A16 = Sl.No
text B16 = Part No. / Description
text D16 = Qty
text E16 = Rate
text F16 = Disc %
text G16 = Amount
text H16 = Due Date
font A16:H16 = bold
wrap A16:H16
align A16:H16 = center middle
fill A16:H16 = #D9D9D9
height 16 = 30
merge B16:C16

# Code and name run over column C on every row of the table, so the table has
# no column without a caption.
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
merge B36:C36
merge B37:C37
# A long code and name wrap in a smaller size, the row growing.
wrap B17:C36
font B17:C36 = 9
align B17:C36 = left

# Lines; rows 25 to 29 are shown by the print on every page but the last. No
# rule between B and C, which hold the code and name together.
border A16:H37 = outline thin
border A16:H37 = horizontal thin
border B16:B37 = left thin
border D16:D37 = left thin
border E16:E37 = left thin
border F16:F37 = left thin
border G16:G37 = left thin
border H16:H37 = left thin
format F17:F29 = 0.00%
format G17:G37 = #,##,##0.00
align D17:E29 = right
hide rows 25:29

# Total.
text E37 = TOTAL
font E37:G37 = bold
merge A38:H38
font A38 = bold
wrap A38
height 38 = 26
align A38 = left middle

# Terms.
merge A40:H40
merge A41:H41
merge A42:H42
merge A43:H43
merge A44:H44
merge A45:H45
merge A46:H46
merge A47:H47
merge A48:H48
merge A49:H49

# Tax numbers.
merge A50:B50
merge A51:B51
merge A52:B52
merge A53:B53
merge A54:B54
merge A55:B55
text A50 = Our ECC No.
text A51 = Our TIN
text A52 = Our KST No.
text A53 = Our CST No.
text A54 = Your TIN
text A55 = Your CST No.
font D51 = bold
merge D51:H51
align D51 = right
text F55 = Authorised Signatory
font F55 = bold
merge A57:H57
align A57 = center

# Our TIN beside the signature's "For" line wraps in its column, its row growing.
wrap C51
