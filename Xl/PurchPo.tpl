# Purchase order to a vendor (Purchase > Purchase Order - Outgoing, Printer).
# One page holds 13 order lines, rows 17 to 29; the last page holds 8 (rows 17 to
# 24), because rows 25 to 29 stay hidden there and rows 40 to 49 carry the terms.
# The print fills:
#   A2:A5 the company's print heading, B10 vendor, B11:B14 vendor's address,
#   A15 kind attention, F10 order number, F11 order date, F12 cost centre,
#   F13 quotation number, F14 its date, F15 requisition number and date,
#   G16 the currency after this caption, A51:A54 the firm's tax numbers,
#   C51 "For" and the company, A57 "Page n of N";
#   from row 17: A line number, B code and name, D quantity and unit, E rate,
#   F discount, G amount, H due date;
#   E37 "SUB TOTAL" / "TOTAL", G37 the sub-total or total, A38 the amount in
#   words, A37 the test-certificate note, A40:A49 the terms.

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

width A = 5
width B = 27
width C = 6
width D = 12
width E = 14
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
text A7 = PURCHASE ORDER
font A7:H7 = 12 bold underline
align A7:H7 = center middle
height 7 = 20

# Vendor and order.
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
text E10 = P.O. No.
text E11 = P.O. Date
text E12 = Cost Center
text E13 = Your Quote No.
text E14 = Quote Date
text E15 = Our Indent No.
font E10:E15 = bold
merge F10:H10
merge F11:H11
merge F12:H12
merge F13:H13
merge F14:H14
merge F15:H15
align F10:F15 = left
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

# Lines; rows 25 to 29 are shown by the print on every page but the last.
border A16:H37 = grid thin
format F17:F29 = 0.00%
format G17:G37 = #,##,##0.00
align D17:E29 = right
hide rows 25:29
# Code and name run over column C, which has no caption, in a size that takes a
# long name; no rule between B and C.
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
border B16:C36 = vertical none
font B17:C36 = 8
# A long code and name wrap, the row growing.
wrap B17:C36
align B17:C36 = left

# Total. The test-certificate note wraps in A37:D37.
merge A37:D37
border A37:D37 = vertical none
wrap A37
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

# The firm.
font C51 = bold
merge C51:H51
align C51 = right
text F55 = Authorised Signatory
font F55 = bold
merge A57:H57
align A57 = center
