# Delivery challan on pre-printed stationery: the stationery carries the firm's
# heading, the captions and the ruling; the print fills the named text boxes
# txtCustName, txtCustAddr, txtvendcode, txtDCNo, txtDCDt, txtCustPO, txtCustPODt,
# txtTransport, txtVehicleNo, txtCustTIN, txtCustCST, txtPartyTIN and txtPartyCST,
# and the cells as on plain paper: A2:A5 the heading, from row 18 one line a row
# (A Sl.No, B particulars, G quantity and unit, H remark) up to the rows per page
# of PrintInfo 'MfgDC' (at most 14), G38 the sheet's total, B40, B32 and B33 the
# remarks, D44 "For" and the company, A51 "Page k of m".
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

width A = 6
width B:F = 12
width G = 13
width H = 14

merge A2:H2
merge A3:H3
merge A4:H4
merge A5:H5
align A2:H5 = center
font A2:H5 = 9
font A2:H2 = 12 bold

# A long name takes the row above as well.
textbox txtCustName B8:D9
textbox font txtCustName = Arial 10 bold
textbox align txtCustName = left bottom
textbox border txtCustName = no
textbox txtCustAddr B10:D13
textbox border txtCustAddr = no
textbox font txtCustAddr = Arial 7
textbox txtvendcode B14:D14
textbox border txtvendcode = no
textbox txtDCNo F9:F9
textbox font txtDCNo = Arial 10 bold
textbox border txtDCNo = no
textbox txtDCDt H9:H9
textbox border txtDCDt = no
textbox txtCustPO F11:F11
textbox border txtCustPO = no
textbox font txtCustPO = Arial 8
textbox txtCustPODt H11:H11
textbox border txtCustPODt = no
textbox txtTransport G13:H13
textbox border txtTransport = no
textbox txtVehicleNo G14:H14
textbox border txtVehicleNo = no
textbox txtCustTIN B43:C43
textbox border txtCustTIN = no
textbox txtCustCST B45:C45
textbox border txtCustCST = no
textbox txtPartyTIN B46:C46
textbox border txtPartyTIN = no
textbox font txtPartyTIN = Arial 7
textbox txtPartyCST B48:C48
textbox border txtPartyCST = no
textbox font txtPartyCST = Arial 7

merge B18:F18
merge B19:F19
merge B20:F20
merge B21:F21
merge B22:F22
merge B23:F23
merge B24:F24
merge B25:F25
merge B26:F26
merge B27:F27
merge B28:F28
merge B29:F29
merge B30:F30
merge B31:F31
merge B32:F32
merge B33:F33
# The form's rows keep the paper's height; the remark lines print in a smaller font.
# A line that still passes its row is cut at the row's end, its beginning whole: a
# second line would stand above the row's foot, where the line prints, and be cut.
height 18:33 = 14
font B32:F33 = 7
align A18:A31 = center
align G18:G38 = right
# The longest item name takes one line in 7 points.
wrap B18:B31
font B18:F31 = 7
# The stationery's column is narrow for a total with three decimals and its unit.
font G38 = 9 bold
# The first remark line as the others.
merge B40:H40
height 40 = 14
font B40 = 7
merge D44:H44
align D44:H44 = right
font D44 = bold
merge A51:H51
align A51:H51 = center
font A51 = italic
