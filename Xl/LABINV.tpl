# Labour invoice on plain stationery. The print fills: A3:A6 the company heading,
# E10 the invoice number and E11 its date, B12 the customer with B13:B16 the address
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

text D10 = Invoice No. :
text D11 = Date :
align D10:D11 = right
font D10:E11 = bold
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
merge D12:G12
text D13 = Your DC :
align D13 = right
merge F13:G13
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
format F19:F38 = 0%
format G19:G38 = #,##,##0.00
border A18:G39 = horizontal thin
border A18:G39 = vertical thin
border A18:G39 = outline medium
text C39 = Total Quantity
font C39:D39 = bold
align C39 = right

# Charges: captions in D:E, rates in F, amounts in G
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
border D41:G47 = grid thin
border F40:G40 = grid thin
merge A47:C47
merge A48:G48
wrap A48:G48
height 48 = 28
font A48 = bold
merge C49:G49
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
