# The packing slip. The print fills the invoice number and date (F3), the buyer's
# order references (F5), the consignee (F8:F11), the buyer and address (A13:A17),
# the A.R.E. number (G14), the shipping particulars (F17, I17, A19, C19, A21, C21,
# A23, C23), the items from row 26 down (C number, D description, H quantity and
# unit), the weights (I26, J26) and the packing details (C129).
# The print hides the item rows left empty above the packing details.

[workbook]
font = Arial 9
row height = 12.75

[sheet Packing Slip]
orientation = portrait
paper = A4
margins = 0.4 0.4 0.45 0.45
center horizontally = yes
zoom = 85

width A = 10
width B = 8
width C = 6
width D = 28
width E = 2
width F = 8.5
width G = 8
width H = 11
width I = 10
width J = 10

merge A1:J1
text A1 = PACKING LIST
font A1 = Arial 14 bold
align A1:J1 = center middle
height 1 = 22

text D3 = Invoice No. & Date
align D3 = right
merge F3:J3
font F3 = bold
text D5 = Buyer's Order No. & Date
align D5 = right
merge F5:J5
wrap F5:J5
height 5 = 24
align F5:J5 = left top

text F7 = Consignee
font F7 = bold
merge F8:J8
merge F9:J9
merge F10:J10
merge F11:J11
font F8 = bold

text A12 = Buyer (if other than consignee)
font A12 = bold
merge A13:D13
merge A14:D14
merge A15:D15
merge A16:D16
merge A17:D17
font A13 = bold
text F14 = A.R.E. No.
merge G14:J14
border A2:J23 = outline thin
border D2:D11 = right thin
border A12:J12 = top thin
border F13:J23 = left thin

text F16 = Country of Origin of Goods
text I16 = Country of Final Destination
merge F17:H17
merge I17:J17
font F16:J16 = Arial 8 italic
border F16:J17 = outline thin
border I16:I17 = left thin

text A18 = Pre-Carriage By
text C18 = Place of Receipt by Pre-Carrier
text A20 = Vessel/Flight No
text C20 = Port of Loading
text A22 = Port of Discharge
text C22 = Final Destination
font A18:E18 = Arial 8 italic
font A20:E20 = Arial 8 italic
font A22:E22 = Arial 8 italic
merge A19:B19
merge C19:E19
merge A21:B21
merge C21:E21
merge A23:B23
merge C23:E23
border A18:E23 = horizontal thin
border C18:C23 = left thin
border A17:J17 = bottom thin

# The items.
text C25 = Sl.
text D25 = Description of Goods
text H25 = Quantity
text I25 = Gross Wt (Kgs)
text J25 = Nett Wt (Kgs)
font A25:J25 = bold
align A25:J25 = center middle
fill A25:J25 = #E7E6E6
wrap I25:J25
height 25 = 24
border A25:J25 = outline thin
border C25:J128 = vertical thin
border A25:J128 = outline thin
align C26:C128 = center
align H26:H128 = right
format I26:J26 = 0.000
# An item's description takes D to G and wraps, its row growing.
merge D26:G26
merge D27:G27
merge D28:G28
merge D29:G29
merge D30:G30
merge D31:G31
merge D32:G32
merge D33:G33
merge D34:G34
merge D35:G35
merge D36:G36
merge D37:G37
merge D38:G38
merge D39:G39
merge D40:G40
merge D41:G41
merge D42:G42
merge D43:G43
merge D44:G44
merge D45:G45
merge D46:G46
merge D47:G47
merge D48:G48
merge D49:G49
merge D50:G50
merge D51:G51
merge D52:G52
merge D53:G53
merge D54:G54
merge D55:G55
merge D56:G56
merge D57:G57
merge D58:G58
merge D59:G59
merge D60:G60
merge D61:G61
merge D62:G62
merge D63:G63
merge D64:G64
merge D65:G65
merge D66:G66
merge D67:G67
merge D68:G68
merge D69:G69
merge D70:G70
merge D71:G71
merge D72:G72
merge D73:G73
merge D74:G74
merge D75:G75
merge D76:G76
merge D77:G77
merge D78:G78
merge D79:G79
merge D80:G80
merge D81:G81
merge D82:G82
merge D83:G83
merge D84:G84
merge D85:G85
merge D86:G86
merge D87:G87
merge D88:G88
merge D89:G89
merge D90:G90
merge D91:G91
merge D92:G92
merge D93:G93
merge D94:G94
merge D95:G95
merge D96:G96
merge D97:G97
merge D98:G98
merge D99:G99
merge D100:G100
merge D101:G101
merge D102:G102
merge D103:G103
merge D104:G104
merge D105:G105
merge D106:G106
merge D107:G107
merge D108:G108
merge D109:G109
merge D110:G110
merge D111:G111
merge D112:G112
merge D113:G113
merge D114:G114
merge D115:G115
merge D116:G116
merge D117:G117
merge D118:G118
merge D119:G119
merge D120:G120
merge D121:G121
merge D122:G122
merge D123:G123
merge D124:G124
merge D125:G125
merge D126:G126
merge D127:G127
merge D128:G128
wrap D26:G128
border D26:G128 = vertical none
align D26:G128 = left top

text A129 = Packing Details
font A129 = bold
merge C129:J132
wrap C129:J132
align C129:J132 = left top
border A129:J132 = outline thin

text H135 = Signature & Date
merge H135:J135
align H135:J135 = center
border H135:J135 = top thin
