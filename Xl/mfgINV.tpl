# Tax invoice on plain paper. The print fills: A3:A6 the company heading, F10 the
# invoice number, F11 its date, B12 the customer, B13:B16 the address, E12 the
# vendor code ("V.C. ..."), F13 the challan (one challan per invoice), E15 the order
# reference ("Ref PO: ..."); from row 19 one line a row (A line number, B challan
# number and date, C particulars, E quantity and unit, F rate, G discount, H amount)
# up to the rows per page of PrintInfo 'MFGINV' (at most 20: rows 19 to 38); E39
# the sheet's quantity total; on the last sheet F40:H40 packing and forwarding,
# G41:H41 VAT, B41 the Form H text, G44:H44 CST, C44 the Form C text, H45 the
# surcharge, H46 other charges (row shown when there are any), H47 the round-off
# (row shown when invoices are rounded), H48 the total, A48 the payment terms, A49
# the amount in words, B50 the remarks; A52:A57 the tax numbers, E52 "For" and the
# company; A58 "Page k of m" when there are several sheets.

[workbook]
font = Arial 10
row height = 14

[sheet template]
orientation = portrait
paper = A4
# Top and bottom leave room for lines of two rows and a long name.
margins = 0.5 0.4 0.3 0.3
center horizontally = yes
zoom = 80

width A = 5.5
width B = 13
width C = 30
width D = 0
width E = 12
width F = 11
width G = 9
width H = 14

# Company heading
merge A3:H3
merge A4:H4
merge A5:H5
merge A6:H6
align A3:H6 = center
font A3:H3 = Arial 14 bold
height 3 = 20

merge A8:H8
text A8 = TAX INVOICE
font A8 = 12 bold underline
align A8:H8 = center

# The invoice
text A10 = To,
font A10 = bold
text E10 = Invoice No. :
text E11 = Date :
align E10:E11 = right
font E10:F11 = bold
format F11 = dd/mm/yyyy
align F11 = left
merge F10:H10
merge F11:H11
font B12 = bold
merge B12:D12
merge B13:D13
merge B14:D14
merge B15:D15
merge B16:D16
# A long name or address line wraps, its row growing.
wrap B12:D16
merge F13:H13
merge E15:H16
wrap E15
align E15 = left top
border A10:H16 = outline thin

# Lines
text A18 = No.
text B18 = DC No. / Date
text C18 = Particulars
merge C18:D18
text E18 = Quantity
text F18 = Rate
text G18 = Disc.
text H18 = Amount
font A18:H18 = bold
fill A18:H18 = #D9D9D9
align A18:H18 = center middle
# A line's particulars wrap (a long name with its GIR number), the row growing to
# the lines they take.
font C19:C38 = 9
font B19:B38 = 8
align A19:A38 = center middle
wrap B19:C38
align B19:C38 = left middle
align E19:H38 = right middle
format G19:G38 = 0.00%
format H19:H38 = #,##,##0.00
border A18:H39 = vertical thin
border A18:H18 = bottom thin
border A39:H39 = top thin
border A18:H48 = outline medium
text C39 = Total
align C39 = right
font C39:E39 = bold
align E39 = right

# Totals
text E40 = P & F
text E41 = VAT
text E44 = CST
text E45 = Surcharge
text E46 = Other Chrg.
text E47 = Round Off
text E48 = TOTAL
align E40:E48 = left
font E48:H48 = bold
align F40:G44 = right
format G41 = 0.00%
format G44 = 0.00%
format H40:H48 = #,##,##0.00
align H40:H48 = right
border A48:H48 = top thin
hide rows 42:43
hide rows 46:47

merge A49:H49
wrap A49
height 49 = 28
font A49 = bold
text A50 = Note :
merge B50:H50
# Long remarks wrap, their row growing.
wrap B50
align A50:H50 = top

# Tax numbers, signature
font A52:A57 = 9
merge E52:H52
align E52:H52 = right
font E52 = bold
text E56 = Authorised Signatory
merge E56:H56
align E56:H56 = right
merge A58:H58
align A58:H58 = center
font A58 = italic
