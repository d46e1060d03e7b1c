# Form 22, part 2: the wages of every employee paid in the month. The print fills
# D2 (year), D4 (month), the text box PrintHead (the company's short address) and
# from row 8 one row per salary in the columns A to AH headed below, then the
# signature line under the rows.

[workbook]
font = Arial 7
row height = 12

[sheet Sheet1]
orientation = landscape
paper = A3
margins = 0.3 0.3 0.4 0.4
title rows = 6:7
# Two pages across: the employees and their earnings, then from the gross on the
# deductions, the pay and the signature line (in T); each page repeats the names,
# the year and the month.
title columns = A:D
column break T

width A:B = 4
# The name and father's name columns hold the longest names (39 characters) on a
# line; the PF and ESI columns their numbers.
width C:D = 27
width E = 9
width F = 15
width G:AH = 7.5
width L = 8
width AI = 8
text A1 = FORM No. 22
font A1 = Arial 12 bold
text A2 = REGISTER OF WAGES  (Part II)
text B3 = Year
text B4 = Month
font D2:D4 = bold
textbox PrintHead H1:S4
textbox border PrintHead = no
textbox align PrintHead = center middle
textbox font PrintHead = Arial 10 bold
text A6 = Sl.
text B6 = Id
text C6 = Name
text D6 = Father / Husband
text E6 = PF No.
text F6 = ESI No.
text G6 = Working Days
text H6 = Days Present
text I6 = Basic
text J6 = D.A
text K6 = H.R.A
text L6 = Conveyance
text M6 = Medical
text N6 = Att. Bonus
text O6 = Spl. Allow.
text P6 = OT Hrs
text Q6 = OT Amount
text R6 = Misc.
text S6 = Others
text T6 = Gross
text U6 = E.S.I
text V6 = P.F
text W6 = P.T
text X6 = T.D.S
text Y6 = Society
text Z6 = Insurance
text AA6 = Advance + Loan
text AB6 = Loan Balance
text AC6 = Fines
text AD6 = Damage / Loss
text AE6 = Others
text AF6 = Total Ded.
text AG6 = Nett
text AH6 = Paid
text AI6 = Signature
font A6:AI7 = bold
wrap A6:AI6
align A6:AI6 = center middle
height 6 = 26
