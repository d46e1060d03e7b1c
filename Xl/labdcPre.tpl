# Labour DC outwards on pre-printed stationery: the heading, lines, total, remarks,
# signature and page go into the same cells as on plain stationery; the DC's fields
# go into the named text boxes below (the printed form carries their captions).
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
margins = 0.5 0.4 0.5 0.5
center horizontally = yes

width A = 5
width B:D = 9
width E = 12
width F = 18
width G = 11
width H = 11

# Company heading (the print fills A2:A5)
merge A2:H2
merge A3:H3
merge A4:H4
merge A5:H5
align A2:H5 = center
font A2:H2 = Arial 14 bold
height 2 = 20

textbox txtDCNo F9:F9
textbox txtDCDt H9:H9
textbox txtvendcode E10:H10
# A long name takes the row above as well.
textbox txtCustName B10:D11
# A long address takes the empty row below the box as well.
textbox txtCustAddr B12:D16
textbox txtCustPO E12:F12
textbox txtCustPODt G12:H12
textbox txtCustDC E13:F13
textbox txtCustDCDt G13:H13
textbox txtTransport G15:H15
textbox txtVehicleNo G16:H16
textbox txtCustTIN A43:C43
textbox txtCustCST A44:C44
textbox txtPartyTIN A46:C46
textbox txtPartyCST A47:C47
textbox border txtDCNo = no
textbox border txtDCDt = no
textbox border txtvendcode = no
textbox border txtCustName = no
textbox border txtCustAddr = no
textbox border txtCustPO = no
textbox border txtCustPODt = no
textbox border txtCustDC = no
textbox border txtCustDCDt = no
textbox border txtTransport = no
textbox border txtVehicleNo = no
textbox border txtCustTIN = no
textbox border txtCustCST = no
textbox border txtPartyTIN = no
textbox border txtPartyCST = no
textbox font txtPartyTIN = Arial 7
textbox font txtPartyCST = Arial 7
textbox font txtCustName = Arial 10 bold
textbox align txtCustName = left bottom
textbox font txtCustAddr = Arial 7
merge E12:H12
merge E13:H13

# Lines: rows 19 up to 38 (the rows per page of PrintInfo 'LabDC'), G39 the sheet's total
text A18 = Sl.No
text B18 = Particulars
merge B18:E18
text F18 = Your DC No. : Date
text G18 = Qty
text H18 = Remarks
font A18:H18 = bold
fill A18:H18 = #D9D9D9
align A18:H18 = center middle
merge B19:E19
merge B20:E20
merge B21:E21
merge B22:E22
merge B23:E23
merge B24:E24
merge B25:E25
merge B26:E26
merge B27:E27
merge B28:E28
merge B29:E29
merge B30:E30
merge B31:E31
merge B32:E32
merge B33:E33
merge B34:E34
merge B35:E35
merge B36:E36
merge B37:E37
merge B38:E38
# The form's rows keep the paper's height: a long particulars line wraps inside
# its row in a smaller font.
height 19:38 = 14
wrap B19:F38
font B19:F38 = 7
align A19:A38 = center top
align B19:H38 = left top
align G19:G39 = right top
border A18:H39 = horizontal thin
border A18:A39 = right thin
border E18:E39 = right thin
border F18:F39 = right thin
border G18:G39 = right thin
border A18:H39 = outline medium
text F39 = Total
font F39:G39 = bold
# The stationery's quantity column is narrow for three decimals and the unit.
font G19:G39 = 8
align F39 = right

# Remarks B40:B42, tax ids A43:A48, signature D44, page A51
# In the smaller size the caption stands clear of the remark beside it.
text A40 = Notes :
font A40 = 7 bold
merge B40:H40
merge B41:H41
merge B42:H42
# The remark lines keep the form's rows and print in a smaller font. A line that
# still passes its row is cut at the row's end, its beginning whole: a second line
# would stand above the row's foot, where the line prints, and be cut.
height 40:42 = 14
font B40:H42 = 7
merge D44:H44
align D44:H44 = right
font D44 = bold
text D48 = Authorised Signatory
merge D48:H48
align D48:H48 = right
text A49 = Received the above goods in good condition.
font A49 = italic
merge A51:H51
align A51:H51 = center
font A51 = italic
