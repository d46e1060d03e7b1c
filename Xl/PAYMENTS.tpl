# Payment voucher. The print fills: A2:A5 the company heading, C10 the payment
# number, F10 the date, C13 the expense head, C14 the payee, C15 the amount,
# E15 and E16 the bank account and the cheque (bank payments), B17 and C17 the
# voucher's line, B18 the amount in words and C19 the description. A payment
# against bills inserts one row per bill from row 17 on, which pushes the words
# and the description down below the bill lines.

[workbook]
font = Arial 10
row height = 16

[sheet template]
orientation = portrait
paper = A4
margins = 0.5 0.4 0.5 0.5
center horizontally = yes

width A = 2
width B = 20
width C = 18
width D = 2
width E = 24
width F = 12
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
text A7 = PAYMENT VOUCHER
font A7 = 12 bold underline
align A7:F7 = center
text B10 = Voucher No.
text E10 = Date
align E10 = right
format F10 = dd/mm/yyyy
align F10 = left
text B13 = Head of Account
text B14 = Paid To
text B15 = Amount
font B10:B15 = bold
font E10 = bold
font C10 = bold
font C15 = bold
merge C13:F13
merge C14:F14
merge B18:F18
wrap B18:F18
height 18 = 28
align B18:F18 = left top
font B18 = italic
merge C19:F19
format C19 = @
# The bank account, the cheque and the description wrap, the row growing.
merge E15:F15
merge E16:F16
wrap E15:F16
wrap C19
align B15:F16 = left top
align C19:F19 = left top
border B12:F12 = top thin
border B21:F21 = top thin
text B24 = Prepared By
text C24 = Passed By
text E24 = Receiver's Signature
font B24:F24 = bold
