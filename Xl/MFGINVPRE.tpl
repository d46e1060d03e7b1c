# Tax invoice on pre-printed stationery: the stationery carries the captions and
# the ruling; the print fills the named text boxes txtCustName, txtCustAddr,
# txtInvNo, txtInvDt, txtvendorcode, txtCustPO, txtCustPODt, txtOurDCNo, txtOurDCDt,
# txtPaymentTerms, txtnote, txtCustCST, txtCustTIN, txtCustLST, txtPackforward,
# txtpackforwardamt, txtVAT, txtvatamt, txtCST, txtCSTamt, txtSurchrg,
# txtothercharge, txttotalamt, txtroundoff, txtamountwards and txtAgainstFormC, and
# the cells as on plain paper: A3:A6 the heading, from row 19 one line a row up to
# the rows per page of PrintInfo 'MFGINV' (at most 20), E39 the sheet's total,
# G40/H40, G41, G44/H44, B41, A52:A54, E52 and A58.
#
# The values print onto the firm's printed paper: the margins, row heights, column
# widths and alignments keep each value where the paper has its place. A long value
# fits inside its place by a smaller type or wrapping, keeping the aligned edge.

[workbook]
font = Arial 10
row height = 14

[sheet template]
orientation = portrait
paper = A4
margins = 0.5 0.4 0.4 0.4
center horizontally = yes
zoom = 80

width A = 5
width B = 12
width C = 30
width D = 0
width E = 12
width F = 11
width G = 9
width H = 14

merge A3:H3
merge A4:H4
merge A5:H5
merge A6:H6
align A3:H6 = center
font A3:H6 = 9
font A3:H3 = 12 bold

textbox txtCustName B10:D10
# A long name takes its one line in a smaller size.
textbox font txtCustName = Arial 8 bold
textbox border txtCustName = no
textbox txtCustAddr B11:D14
textbox border txtCustAddr = no
textbox font txtCustAddr = Arial 8
textbox txtvendorcode B15:D15
textbox border txtvendorcode = no
textbox txtInvNo F10:H10
textbox font txtInvNo = Arial 10 bold
textbox border txtInvNo = no
textbox txtInvDt F11:H11
textbox border txtInvDt = no
textbox txtCustPO F12:G12
textbox border txtCustPO = no
textbox txtCustPODt H12:H12
textbox border txtCustPODt = no
textbox txtOurDCNo F13:G13
textbox border txtOurDCNo = no
textbox txtOurDCDt H13:H13
textbox border txtOurDCDt = no
textbox txtPaymentTerms F15:H15
textbox border txtPaymentTerms = no
# Long remarks take the row below as well.
textbox txtnote B50:H51
textbox border txtnote = no
textbox txtCustCST B55:C55
textbox border txtCustCST = no
textbox txtCustTIN B56:C56
textbox border txtCustTIN = no
textbox txtCustLST B57:C57
textbox border txtCustLST = no
textbox txtPackforward F40:F40
textbox border txtPackforward = no
textbox txtpackforwardamt H40:H40
textbox border txtpackforwardamt = no
textbox txtVAT F41:F41
textbox border txtVAT = no
textbox txtvatamt H41:H41
textbox border txtvatamt = no
textbox txtCST F44:F44
textbox border txtCST = no
textbox txtCSTamt H44:H44
textbox border txtCSTamt = no
# The print writes packing and forwarding and the CST amount into H40 and H44 as
# well; their boxes cover the cells.
textbox fill txtpackforwardamt = #FFFFFF
textbox fill txtCSTamt = #FFFFFF
textbox txtSurchrg H45:H45
textbox border txtSurchrg = no
textbox txtothercharge H46:H46
textbox border txtothercharge = no
textbox txtroundoff H47:H47
textbox border txtroundoff = no
textbox txttotalamt H48:H48
textbox font txttotalamt = Arial 10 bold
textbox border txttotalamt = no
textbox txtamountwards A49:H49
textbox border txtamountwards = no
textbox txtAgainstFormC C44:D44
textbox border txtAgainstFormC = no

height 19:38 = 22
# A line's particulars take two lines (a long name with its GIR number).
font C19:C38 = 7
font B19:B38 = 8
align A19:A38 = center middle
wrap B19:C38
align E19:H38 = right middle
format G19:G38 = 0.00%
align E39 = right
font E39 = bold
format G41 = 0.00%
format H19:H38 = #,##,##0.00
format H40:H48 = #,##,##0.00
format G44 = 0.00%
merge E52:H52
align E52:H52 = right
font E52 = bold
merge A58:H58
align A58:H58 = center
