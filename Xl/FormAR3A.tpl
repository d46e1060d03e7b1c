# Form A.R. 3-A: the removal of goods to an export-oriented unit against a sales
# invoice. The print fills the ARE number and date (T1, T3), the range and division
# (C4, C5), the invoice number and date (H4, M4), the firm's address and registration
# (O5, F6), the customer and its address (B8, B9), the goods (rows 13 to 111: A number,
# C description, H remark, M quantity, N amount), the customer's bond (A112), the CT-3
# of the customer's order (Q113) and the firm's name for the signature (O114).
# Ten goods rows show; the print shows rows 23 on for more goods (99 at most).

[workbook]
font = Arial 9
row height = 12.75

[sheet AR3A]
orientation = landscape
paper = A4
margins = 0.4 0.4 0.5 0.5
center horizontally = yes
zoom = 80

width A = 5
width B = 8
width C:G = 9
width H:L = 8
width M = 10
width N = 12
width O:R = 9
width S = 6
width T = 12

merge C1:Q1
text C1 = FORM A.R.3-A
font C1 = Arial 14 bold
align C1:Q1 = center middle
height 1 = 22
text S1 = No.
text S3 = Date
font S1:S3 = bold
text A4 = Range
text A5 = Division
text F4 = Invoice No.
text K4 = Date
text D6 = ECC No.
merge O5:T7
wrap O5:T7
align O5:T7 = left top
text A8 = To
merge B8:J8
font B8 = bold
merge B9:N10
wrap B9:N10
align B9:N10 = left top

text A12 = Sl.
text C12 = Description of goods
text H12 = Remarks
text M12 = Quantity
text N12 = Value (Rs.)
font A12:N12 = bold
fill A12:N12 = #E7E6E6
border A12:N12 = grid thin
format N13:N111 = #,##0.00
border A13:N111 = outline thin
hide rows 23:111

merge A112:N112
text O113 = CT-3 No.
merge Q113:T113
merge O114:T114
font O114 = bold
text O118 = Signature of the authorised person
