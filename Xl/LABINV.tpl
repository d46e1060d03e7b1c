# Labour invoice on plain stationery. The print fills: A3:A6 the company heading,
# E10 the invoice number and E11 its date (captions in C10:D11), B12 the customer with B13:B16 the address
# and D12 our vendor code, E13 the customer's DCs, F13 our DC, D15 the work order,
# from row 19 one line a row (A line number, B our DC and its date, C particulars,
# D quantity and unit, E rate, F discount, G amount), D39 the sheet's quantity, F40
# and G40 the packing and forwarding, F41:G44 VAT, service tax and its two cesses,
# G45 other charges, G46 the round-off, G47 the total, A48 the amount in words,
# C46/A47 the payment terms, C49 the remarks, A51:A56 the tax numbers, D51 "For"
# the company and A57 "Page k of m" when there are several sheets.

[workbook]
font = Arial 10
row height = 12

[sheet template]
orientation = portrait
paper = A4
# Top and bottom leave room for a long name, payment terms and remarks wrapped.
margins = 0.5 0.4 0.35 0.35
center horizontally = yes
zoom = 80
# A line's row holds our DC above its date (two lines) and its particulars wrapped,
# the row growing to the lines they take; the empty rows between the blocks are kept
# low so that a sheet of lines stays one page.
height 1:2 = 6
height 7 = 6
height 9 = 6
height 17 = 6
height 50 = 6

# Each column takes its longest text: "Our DC / Date" in B, a DC's date in E
# (the customer's DC above it), a total in crores in G.
width A = 5
width B = 14
width C = 30
width D = 12
width E = 14
width F = 9
width G = 14

# Company heading (the print fills A3:A6)
merge A3:G3
merge A4:G4
merge A5:G5
merge A6:G6
align A3:G6 = center
font A3:G3 = Arial 14 bold
height 3 = 20

merge A8:G8
text A8 = INVOICE (JOB WORK)
font A8 = 12 bold underline
align A8:G8 = center

# The captions of the number and date stand over C:D, so they are never cut.
text C10 = Invoice No. :
text C11 = Date :
merge C10:D10
merge C11:D11
align C10:D11 = right
font C10:E11 = bold
format E11 = dd/mm/yyyy
align E11 = left
merge E10:G10
merge E11:G11
text A12 = To :
font A12 = bold
font B12 = bold
merge B12:C12
merge B13:C13
merge B14:C14
merge B15:C15
merge B16:C16
# A long name wraps, its row growing; the address lines print a size smaller, so a
# long one fits its row.
wrap B12
font B13:C16 = 9
merge D12:G12
# The customer's DCs (E13) and ours (F13) wrap over two rows.
text D13 = Your DC :
align D13 = right top
height 13:14 = 13
merge E13:E14
merge F13:G14
wrap E13:G14
align E13:G14 = left top
merge D15:G15
border A10:G16 = outline thin

# Lines: rows 19 up to 38 (the rows per page of PrintInfo 'LABINV'), D39 the sheet's quantity
text A18 = Sl.
text B18 = Our DC / Date
text C18 = Particulars
text D18 = Qty
text E18 = Rate
text F18 = Disc
text G18 = Amount
font A18:G18 = bold
fill A18:G18 = #D9D9D9
align A18:G18 = center middle
wrap B19:C38
align A19:A38 = center top
align B19:C38 = left top
align D19:G39 = right top
format E19:E38 = 0.00
format F19:F38 = 0.00%
format G19:G38 = #,##,##0.00
border A18:G39 = horizontal thin
border A18:G39 = vertical thin
border A18:G39 = outline medium
text C39 = Total Quantity
font C39:D39 = bold
align C39 = right

# Charges: captions in D:E (one box each, no line between D and E), rates in F,
# amounts in G
height 40 = 15
textbox txtPackForward C40:E40
textbox border txtPackForward = no
textbox align txtPackForward = right middle
text D41 = VAT
text D42 = Service Tax
text D43 = Cess on Service Tax
text D44 = Higher Education Cess
text D45 = Other Charges
text D46 = Round Off
text D47 = TOTAL Rs.
merge D41:E41
merge D42:E42
merge D43:E43
merge D44:E44
merge D45:E45
merge D46:E46
merge D47:E47
align D41:E47 = right
align F40:F44 = right
format F41:F44 = 0.00%
format G40:G47 = #,##,##0.00
font D47:G47 = bold
border D41:E47 = outline thin
border D41:E47 = horizontal thin
border F40:G47 = grid thin
merge A47:C47
merge A48:G48
wrap A48:G48
height 48 = 28
font A48 = bold
merge C49:G49
align A49:G49 = top
# Long payment terms and remarks wrap, their rows growing.
wrap C46
wrap C49
text A49 = Note :
font A49 = bold

# Tax ids A51:A56, signature D51, page A57
merge D51:G51
align D51:G51 = right
font D51 = bold
text D55 = Authorised Signatory
merge D55:G55
align D55:G55 = right
merge A57:G57
align A57:G57 = center
font A57 = italic
