# Pay slips of a month ("Print All"): one block of rows 1 to 18 per salary, copied
# down the sheet, three to a page. The print fills A1 and A2 (the company heading),
# E3 (the month) and G3 (the year) and, by the salary heads (Master > Salary
# Headings), the heads' names and amounts: earnings in rows 6 to 9, deductions in
# rows 10 to 13, the general heads at their own cells (name in B4, joining date in
# F4, days in row 5, loan balance in A14:A15, nett and paid in row 16).

[workbook]
font = Arial 9
row height = 13

[sheet Sheet1]
orientation = portrait
paper = A4
margins = 0.5 0.5 0.5 0.5
center horizontally = yes

width A:G = 13
merge A1:G1
merge A2:G2
font A1 = Arial 12 bold
align A1:G2 = center middle
text A3 = PAY SLIP FOR THE MONTH OF
font A3:G3 = bold
text A4 = Name :
text E4 = D.O.J :
text A5 = W. Days :
text C5 = Present :
text E5 = Leave :
text C16 = Nett :
text E16 = Paid :
font A16:G16 = bold
format A7:G7 = #,##,##0.00
format A9:G9 = #,##,##0.00
format A11:G11 = #,##,##0.00
format A13:G13 = #,##,##0.00
format A15 = #,##,##0.00
format D16 = #,##,##0.00
format F16 = #,##,##0.00
font A6:G6 = bold
font A8:G8 = bold
font A10:G10 = bold
font A12:G12 = bold
fill A6:G6 = #E8F0E8
fill A10:G10 = #F0E8E8
text A17 = Signature of the Employee
border A1:G17 = outline thin
height 18 = 10
