# Labour invoice on pre-printed stationery: the lines, the page's quantity (D39),
# the tax ids (A51:A53), the signature (D51) and the page (A57) go into cells as on
# plain stationery; the invoice's fields go into the named text boxes below (the
# printed form carries their captions and the company heading).
#
# The values print onto the firm's printed paper: the margins, row heights, column
# widths and alignments keep each value where the paper has its place. A long value
# fits inside its place by a smaller type or wrapping, keeping the aligned edge.

[workbook]
font = Arial 10
row height = 12

[sheet template]
orientation = portrait
paper = A4
margins = 0.5 0.4 0.5 0.5
center horizontally = yes
zoom = 80
height 19:38 = 22

width A = 5
width B = 12
width C = 30
width D = 11
width E = 10
width F = 8
width G = 12

textbox txtInvType A8:G8
textbox font txtInvType = Arial 12 bold
textbox align txtInvType = center middle
textbox txtInvDesc A9:G9 = (Job work on the customer's own material)
textbox align txtInvDesc = center middle
textbox txtInvNo E10:G10
textbox txtInvDt E11:G11
textbox txtCustName B12:C12
textbox txtvendorcode D12:G12
textbox txtCustAddr B13:C16
# Our DC and the customer's (a number with its date) take two rows in a smaller size.
textbox txtCustDCNo D13:E14
textbox font txtCustDCNo = Arial 8
textbox txtOurDCNo F13:F14
textbox font txtOurDCNo = Arial 8
textbox txtOurDCDt G13:G13
textbox txtCustPO D15:E15
textbox txtCustPODt F15:G15

# Lines: rows 19 up to 38, D39 the sheet's quantity
align A19:A38 = center top
wrap B19:C38
# Two lines of a challan and its date, or of a long name with its GIR number, and
# a quantity with three decimals and its unit, stand in the stationery's rows.
font B19:C38 = 7
font D19:D39 = 9
align B19:C38 = left top
align D19:G39 = right top
format E19:E38 = 0.00
format F19:F38 = 0.00%
format G19:G38 = #,##,##0.00

textbox txtPackForward C40:D40
textbox txtPF E40:F40
textbox txtVAT F41:F41
textbox txtserivicetax F42:F42
textbox txtcessserivicetax F43:F43
textbox txtHED F44:F44
textbox txtpackforwardamt G40:G40
textbox txtvatamt G41:G41
textbox txtserivicetaxamt G42:G42
textbox txtcessserivicetaxamt G43:G43
textbox txtHEDamt G44:G44
# The print writes the tax amounts into G41:G43 as well; the boxes cover them.
textbox fill txtvatamt = #FFFFFF
textbox fill txtserivicetaxamt = #FFFFFF
textbox fill txtcessserivicetaxamt = #FFFFFF
textbox txtothercharge G45:G45
textbox txtroundoff G46:G46
textbox txttotalamt G47:G47
textbox txtamountwards A48:G48
textbox txtPaymentTerms B46:D46
# Long remarks take the row below as well, in a smaller size.
textbox txtnote B49:G50
textbox font txtnote = Arial 8
textbox txtCustTIN E52:G52
textbox txtCustLST E53:G53
textbox txtCustCST E54:G54
textbox align txtpackforwardamt = right middle
textbox align txtvatamt = right middle
textbox align txtserivicetaxamt = right middle
textbox align txtcessserivicetaxamt = right middle
textbox align txtHEDamt = right middle
textbox align txtothercharge = right middle
textbox align txtroundoff = right middle
textbox align txttotalamt = right middle
textbox font txttotalamt = Arial 9 bold
format G41:G43 = #,##,##0.00
merge D51:G51
align D51:G51 = right
merge A57:G57
align A57:G57 = center
textbox border txtInvType = no
textbox border txtInvDesc = no
textbox border txtInvNo = no
textbox border txtInvDt = no
textbox border txtCustName = no
# A long name takes its one line in a smaller size.
textbox font txtCustName = Arial 9
textbox border txtvendorcode = no
textbox border txtCustAddr = no
textbox font txtCustAddr = Arial 8
textbox border txtCustDCNo = no
textbox border txtOurDCNo = no
textbox border txtOurDCDt = no
textbox border txtCustPO = no
textbox border txtCustPODt = no
textbox border txtPackForward = no
textbox border txtPF = no
textbox border txtVAT = no
textbox border txtserivicetax = no
textbox border txtcessserivicetax = no
textbox border txtHED = no
textbox border txtpackforwardamt = no
textbox border txtvatamt = no
textbox border txtserivicetaxamt = no
textbox border txtcessserivicetaxamt = no
textbox border txtHEDamt = no
textbox border txtothercharge = no
textbox border txtroundoff = no
textbox border txttotalamt = no
textbox border txtamountwards = no
textbox border txtPaymentTerms = no
textbox border txtnote = no
textbox border txtCustTIN = no
textbox border txtCustLST = no
textbox border txtCustCST = no
textbox font txtCustTIN = Arial 9
textbox font txtCustLST = Arial 9
textbox font txtCustCST = Arial 9
