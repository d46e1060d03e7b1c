# Cost estimate. The print fills: A2:A5 the company heading; C10:C13 the serial
# number, drawing number, part name and quantity; E10:E13 the person to attend, the
# date, the type of work and the customer; C15:C23 the rectangular bar (material,
# finished size, thickness, width, length, density, weight, rate, cost); E15:E21
# and E23 the round bar (material, finished size, diameter, length, density,
# weight, rate, cost); from row 25 one process a row (B operation, C hourly rate,
# D hours, E amount) for the 21 rows up to 45 (more lines push the totals down);
# C46 the raw material cost, E46 the conversion cost, C48 the total, C49 the
# overheads, C50 the margin, C51 the risk, C52 the grand total and D48 "For" and
# the company's name.

[workbook]
font = Arial 10
row height = 14

[sheet Sheet1]
orientation = portrait
paper = A4
margins = 0.5 0.4 0.5 0.5
center horizontally = yes
zoom = 85

width A = 4
width B = 30
width C = 28
width D = 20
width E = 30

merge A2:E2
merge A3:E3
merge A4:E4
merge A5:E5
align A2:E5 = center
font A2 = Arial 14 bold
height 2 = 20

merge A7:E7
text A7 = COST ESTIMATE
font A7 = 12 bold underline
align A7:E7 = center

text B10 = Sl.No.
text B11 = Dwg. No.
text B12 = Part Name
text B13 = Quantity
text D10 = Kind Attn.
text D11 = Date
text D12 = Type of Work
text D13 = Customer
font B10:B13 = bold
font D10:D13 = bold
# The estimate's own texts (drawing number, part name, person to attend, customer,
# materials and sizes) wrap in their cells, the row growing.
align B10:E13 = left top
wrap C10:C13
wrap E10:E13

text B14 = Raw Material
text C14 = Rectangular Bar
text E14 = Round Bar
font B14:E14 = bold
fill B14:E14 = #D9D9D9
text B15 = Material
text B16 = Finished Size
text B17 = Thickness (mm)
text B18 = Width (mm)
text B19 = Length (mm)
text B20 = Density
text B21 = Weight (kg)
text B22 = Rate per kg
text B23 = Cost (Rs.)
text D15 = Material
text D16 = Finished Size
text D17 = Dia (mm)
text D18 = Length (mm)
text D19 = Density
text D20 = Weight (kg)
text D21 = Rate per kg
text D23 = Cost (Rs.)
align B15:E16 = left top
wrap C15:C16
wrap E15:E16
border B14:E23 = grid thin
align C17:C23 = right
align E17:E23 = right

text B24 = Operation
text C24 = Hr. Rate
text D24 = Hrs.
text E24 = Amount Rs.
font B24:E24 = bold
fill B24:E24 = #D9D9D9
border B24:E45 = grid thin
format E25:E45 = #,##,##0.00
align C25:E45 = right
# A long process name wraps, the row growing.
wrap B25:B45

text B46 = Raw Material Cost (R)
text D46 = Conversion Cost (C)
text B48 = Total Cost
text B49 = Overheads
text B50 = Margin
text B51 = Risk Factor
text B52 = Grand Total (Rs.)
font B46:D52 = bold
font C52 = bold
format C46:C52 = #,##,##0.00
format E46 = #,##,##0.00
border B52:C52 = top thin
border B52:C52 = bottom double
# The firm's name after "For" wraps over D and E.
merge D48:E48
wrap D48
