# Form CT-3: the certificate a purchase order carries to the vendor, for removal of
# goods without duty to an export-oriented unit. The print fills the CT-3 number and
# date (C11, I11) and its expiry date (I12), the vendor's name and address (C17, C18
# and again E151, E152), the vendor's licence number, date and validity (H22, C23,
# F23), its bond form type, number and date (F25, G25) and the bond amount (F26), the
# proforma invoice number and date (E29, H29), the goods (rows 33 to 142: B number,
# C code and name, I quantity and unit, J rate), the firm's name and address (D147,
# D148), the notification (E155) and the signatory (E157, C160).
# Ten goods rows show; the print shows rows 43 on for more goods (110 at most).

[workbook]
font = Arial 9
row height = 12.75

[sheet CT3]
orientation = portrait
paper = A4
margins = 0.5 0.4 0.5 0.5
center horizontally = yes
zoom = 85

width A = 2
width B = 6
width C = 14
width D = 12
width E = 12
width F = 12
width G = 14
width H = 10
width I = 14
width J = 11

merge A2:J2
text A2 = FORM C.T.3
font A2 = Arial 14 bold
align A2:J2 = center middle
height 2 = 22
merge A3:J3
text A3 = Certificate for removal of excisable goods without payment of duty to an Export Oriented Unit
align A3:J3 = center
font A3 = Arial 8 italic

text B11 = No.
font B11 = bold
merge C11:E11
text H11 = Date
font H11 = bold
text H12 = Valid up to
font H12 = bold

text B16 = To
merge C17:J17
font C17 = bold
merge C18:J20
wrap C18:J20
align C18:J20 = left top

text B22 = Licence No. of the Export Oriented Unit
merge B22:G22
merge H22:J22
text B23 = Dt.
text E23 = Valid up to
text B25 = Bond executed in Form
merge B25:E25
merge G25:J25
merge F26:J27
wrap F26:J27
align F26:J27 = left top

text B29 = Against Proforma Invoice No.
merge B29:D29
text G29 = Dated

text B31 = Sl.
text C31 = Description of Goods
merge C31:H31
text I31 = Quantity
text J31 = Rate
font B31:J31 = bold
border B31:J31 = grid thin
fill B31:J31 = #E7E6E6
merge C33:H33
border B33:J142 = outline thin
hide rows 43:142

text B145 = Certified that the above goods are required for use in the export-oriented unit.
merge B145:J145
text B147 = Issued by
font D147 = bold
merge D147:J147
merge D148:J148
text B151 = To the Superintendent
merge B151:D151
merge E151:J151
merge E152:J153
wrap E152:J153
align E152:J153 = left top
text B155 = Notification
merge E155:J155
text B157 = Specimen signature of
merge E157:J157
merge C160:F160
text B160 = Name
border C160:F160 = bottom thin
text H160 = Signature of the authorised officer
merge H160:J160
