# Form A.R. 3-A: the removal of goods to an export-oriented unit against a sales
# invoice. The print fills the ARE number and date (T1, T3), the range and division
# (C4, C5), the invoice number and date (H4, M4), the firm's address and registration
# (O5, F6), the customer and its address (B8, B9), the goods (rows 13 to 111: A number,
# C description, H remark, M quantity, N amount), the customer's bond (A112), the CT-3
# of the customer's order (Q113) and the firm's name for the signature (O114).
# Ten goods rows show; the print shows rows 23 on for more goods (99 at most).

[workbook]
font = Arial 9
row height = 12.75

[sheet AR3A]
orientation = landscape
paper = A4
margins = 0.4 0.4 0.5 0.5
center horizontally = yes
zoom = 75

width A = 5
width B = 8
width C:G = 9
width H:L = 8
width M = 10
width N = 13
width O:R = 8
width S = 6
width T = 24

merge C1:Q1
text C1 = FORM A.R.3-A
font C1 = Arial 14 bold
align C1:Q1 = center middle
height 1 = 22
text S1 = No.
text S3 = Date
font S1:S3 = bold
font T1:T3 = 8
text A4 = Range
text A5 = Division
text F4 = Invoice No.
text K4 = Date
text D6 = ECC No.
merge O5:T8
wrap O5:T8
align O5:T8 = left top
text A8 = To
merge B8:J8
font B8 = bold
merge B9:N10
wrap B9:N10
align B9:N10 = left top

text A12 = Sl.
text C12 = Description of goods
text H12 = Remarks
text M12 = Quantity
text N12 = Value (Rs.)
font A12:N12 = bold
fill A12:N12 = #E7E6E6
# The headings stand over the merged columns of their rows, framed round them.
merge A12:B12
merge C12:G12
merge H12:L12
border A12:B12 = outline thin
border C12:G12 = outline thin
border H12:L12 = outline thin
border M12 = outline thin
border N12 = outline thin
format N13:N111 = #,##,##0.00
border A13:N111 = outline thin
hide rows 23:111
# A goods row grows for a long description (over C to G) or remark (H to L).
merge C13:G13
merge H13:L13
merge C14:G14
merge H14:L14
merge C15:G15
merge H15:L15
merge C16:G16
merge H16:L16
merge C17:G17
merge H17:L17
merge C18:G18
merge H18:L18
merge C19:G19
merge H19:L19
merge C20:G20
merge H20:L20
merge C21:G21
merge H21:L21
merge C22:G22
merge H22:L22
merge C23:G23
merge H23:L23
merge C24:G24
merge H24:L24
merge C25:G25
merge H25:L25
merge C26:G26
merge H26:L26
merge C27:G27
merge H27:L27
merge C28:G28
merge H28:L28
merge C29:G29
merge H29:L29
merge C30:G30
merge H30:L30
merge C31:G31
merge H31:L31
merge C32:G32
merge H32:L32
merge C33:G33
merge H33:L33
merge C34:G34
merge H34:L34
merge C35:G35
merge H35:L35
merge C36:G36
merge H36:L36
merge C37:G37
merge H37:L37
merge C38:G38
merge H38:L38
merge C39:G39
merge H39:L39
merge C40:G40
merge H40:L40
merge C41:G41
merge H41:L41
merge C42:G42
merge H42:L42
merge C43:G43
merge H43:L43
merge C44:G44
merge H44:L44
merge C45:G45
merge H45:L45
merge C46:G46
merge H46:L46
merge C47:G47
merge H47:L47
merge C48:G48
merge H48:L48
merge C49:G49
merge H49:L49
merge C50:G50
merge H50:L50
merge C51:G51
merge H51:L51
merge C52:G52
merge H52:L52
merge C53:G53
merge H53:L53
merge C54:G54
merge H54:L54
merge C55:G55
merge H55:L55
merge C56:G56
merge H56:L56
merge C57:G57
merge H57:L57
merge C58:G58
merge H58:L58
merge C59:G59
merge H59:L59
merge C60:G60
merge H60:L60
merge C61:G61
merge H61:L61
merge C62:G62
merge H62:L62
merge C63:G63
merge H63:L63
merge C64:G64
merge H64:L64
merge C65:G65
merge H65:L65
merge C66:G66
merge H66:L66
merge C67:G67
merge H67:L67
merge C68:G68
merge H68:L68
merge C69:G69
merge H69:L69
merge C70:G70
merge H70:L70
merge C71:G71
merge H71:L71
merge C72:G72
merge H72:L72
merge C73:G73
merge H73:L73
merge C74:G74
merge H74:L74
merge C75:G75
merge H75:L75
merge C76:G76
merge H76:L76
merge C77:G77
merge H77:L77
merge C78:G78
merge H78:L78
merge C79:G79
merge H79:L79
merge C80:G80
merge H80:L80
merge C81:G81
merge H81:L81
merge C82:G82
merge H82:L82
merge C83:G83
merge H83:L83
merge C84:G84
merge H84:L84
merge C85:G85
merge H85:L85
merge C86:G86
merge H86:L86
merge C87:G87
merge H87:L87
merge C88:G88
merge H88:L88
merge C89:G89
merge H89:L89
merge C90:G90
merge H90:L90
merge C91:G91
merge H91:L91
merge C92:G92
merge H92:L92
merge C93:G93
merge H93:L93
merge C94:G94
merge H94:L94
merge C95:G95
merge H95:L95
merge C96:G96
merge H96:L96
merge C97:G97
merge H97:L97
merge C98:G98
merge H98:L98
merge C99:G99
merge H99:L99
merge C100:G100
merge H100:L100
merge C101:G101
merge H101:L101
merge C102:G102
merge H102:L102
merge C103:G103
merge H103:L103
merge C104:G104
merge H104:L104
merge C105:G105
merge H105:L105
merge C106:G106
merge H106:L106
merge C107:G107
merge H107:L107
merge C108:G108
merge H108:L108
merge C109:G109
merge H109:L109
merge C110:G110
merge H110:L110
merge C111:G111
merge H111:L111
wrap C13:L111
align A13:L111 = left top
align M13:N111 = right top

merge A112:N112
text O113 = CT-3 No.
merge Q113:T113
merge O114:T114
font O114 = bold
text O118 = Signature of the authorised person
