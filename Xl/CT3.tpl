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
width E = 14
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
merge C18:J21
wrap C18:J21
align C18:J21 = left top

text B22 = Licence No. of the Export Oriented Unit
merge B22:G22
merge H22:J22
wrap H22
align B22:J22 = left top
text B23 = Dt.
text E23 = Valid up to
text B25 = Bond executed in Form
merge B25:E25
merge G25:J25
wrap F25:J25
align B25:J25 = left top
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
# Each heading's frame goes round its merged cells, not through its text.
border B31 = outline thin
border C31:H31 = outline thin
border I31 = outline thin
border J31 = outline thin
fill B31:J31 = #E7E6E6
# A goods row grows for a long code and name, wrapped over C to H.
merge C33:H33
merge C34:H34
merge C35:H35
merge C36:H36
merge C37:H37
merge C38:H38
merge C39:H39
merge C40:H40
merge C41:H41
merge C42:H42
merge C43:H43
merge C44:H44
merge C45:H45
merge C46:H46
merge C47:H47
merge C48:H48
merge C49:H49
merge C50:H50
merge C51:H51
merge C52:H52
merge C53:H53
merge C54:H54
merge C55:H55
merge C56:H56
merge C57:H57
merge C58:H58
merge C59:H59
merge C60:H60
merge C61:H61
merge C62:H62
merge C63:H63
merge C64:H64
merge C65:H65
merge C66:H66
merge C67:H67
merge C68:H68
merge C69:H69
merge C70:H70
merge C71:H71
merge C72:H72
merge C73:H73
merge C74:H74
merge C75:H75
merge C76:H76
merge C77:H77
merge C78:H78
merge C79:H79
merge C80:H80
merge C81:H81
merge C82:H82
merge C83:H83
merge C84:H84
merge C85:H85
merge C86:H86
merge C87:H87
merge C88:H88
merge C89:H89
merge C90:H90
merge C91:H91
merge C92:H92
merge C93:H93
merge C94:H94
merge C95:H95
merge C96:H96
merge C97:H97
merge C98:H98
merge C99:H99
merge C100:H100
merge C101:H101
merge C102:H102
merge C103:H103
merge C104:H104
merge C105:H105
merge C106:H106
merge C107:H107
merge C108:H108
merge C109:H109
merge C110:H110
merge C111:H111
merge C112:H112
merge C113:H113
merge C114:H114
merge C115:H115
merge C116:H116
merge C117:H117
merge C118:H118
merge C119:H119
merge C120:H120
merge C121:H121
merge C122:H122
merge C123:H123
merge C124:H124
merge C125:H125
merge C126:H126
merge C127:H127
merge C128:H128
merge C129:H129
merge C130:H130
merge C131:H131
merge C132:H132
merge C133:H133
merge C134:H134
merge C135:H135
merge C136:H136
merge C137:H137
merge C138:H138
merge C139:H139
merge C140:H140
merge C141:H141
merge C142:H142
wrap C33:H142
align B33:J142 = left top
align J33:J142 = right top
border B33:J142 = outline thin
hide rows 43:142

text B145 = Certified that the above goods are required for use in the export-oriented unit.
merge B145:J145
text B147 = Issued by
font D147 = bold
merge D147:J147
merge D148:J148
wrap D148
text B151 = To the Superintendent
merge B151:D151
merge E151:J151
merge E152:J154
wrap E152:J154
align E152:J154 = left top
# Four address lines.
height 152:154 = 15
text B155 = Notification
merge E155:J155
text B157 = Specimen signature of
merge E157:J157
merge C160:F160
text B160 = Name
border C160:F160 = bottom thin
text H160 = Signature of the authorised officer
merge H160:J160
