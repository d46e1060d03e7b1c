# Cheque leaf: the four text boxes stand where a common Indian bank cheque form
# (CTS-2010, 8 x 3.67 inches) takes the date, the payee, the amount in words and
# the amount in figures. Move them here when the bank's form differs.

[workbook]
font = Arial 10
row height = 15

[sheet template]
orientation = landscape
paper = A5
margins = 0.3 0.3 0.3 0.3

width A = 6
width B:H = 10
height 1:16 = 15
textbox txtDate G2:H2
textbox border txtDate = no
textbox align txtDate = right middle
textbox font txtDate = Arial 11 bold
textbox txtPayableTo B5:G5
textbox border txtPayableTo = no
textbox font txtPayableTo = Arial 11
textbox txtAmountinWords A7:F8
textbox border txtAmountinWords = no
textbox font txtAmountinWords = Arial 11
textbox txtAmount G8:H8
textbox border txtAmount = no
textbox align txtAmount = right middle
textbox font txtAmount = Arial 12 bold
