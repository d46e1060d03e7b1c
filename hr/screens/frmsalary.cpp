/*
 * Runs the screen on which one employee's salary for one month is entered, worked out, saved,
 * deleted and printed. Choosing a month refills the employee list, and choosing an employee makes
 * ShowEmployeeMonth read attendance, advance, loans, slabs and any stored row into the boxes. From
 * then on the boxes are the working state: record() gathers them into one SalaryRecord, which
 * ComputeSalary shows in the grid and cmdSave_Click hands to the store. The caption of cmdSave
 * carries the mode, "&Save" for a month not yet stored and "&Modify" for a stored one, and rights,
 * printing and deleting all test it. m_readFailed and m_locked bar saving, and the loans and
 * advances kept in m_sources let a save be compared with what was shown.
 */
#include "hr/screens/frmsalary.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "core/platform/sql.h"
#include "hr/payslip.h"
#include "core/ui/clsexcelprint.h"
#include "hr/ptslabs.h"
#include "hr/screens/salaryprints.h"
#include "hr/salaryinputs.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace velto {

namespace {
// Read from the session at each call, so the message boxes carry whatever msgtxt holds at that
// moment.
QString salaryTitle() { return session().msgtxt; }

// Indexed with the month minus one; the 1 to 12 range of updownMonth keeps the index inside the
// array.
const char* const MonthNames[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                  "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// The order is shared by three lists: entry i here, entry i of EarningColumns and entry i of
// SalaryResult::earnings all belong to grid row i + 1. "Over Time" is entry 7, so it pairs with
// EarnedOT and stands in row 8. Moving a head here alone would put amounts beside the wrong
// caption.
const char* const EarningHeads[] = {"Basic", "D.A", "H.R.A", "Conveyance", "Medical Allowance", "Attendance Bonus",
                                    "Special Allowance", "Over Time", "Miscellenary Earnings", "Others"};
// Bound in the same way to DeductionColumns and SalaryResult::deductions. "Loan" is entry 10, in
// grid row 11, one row below the last earning, which is why the loops over deductions run to 11
// and those over earnings to 10.
const char* const DeductionHeads[] = {"E.S.I", "P.F", "P.T", "T.D.S", "Society", "Insurance", "Salary Advance",
                                      "Fines", "Damage/Loss", "Others", "Loan"};
// The grid's amounts as stored: column 1 rows 1 to 10, column 3 rows 1 to 11.
const char* const EarningColumns[] = {"EarnedBasic", "EarnedDA", "EarnedHRA", "EarnedConveyance", "MedicalAllow",
                                      "EarnedAttBonus", "SplAllow", "EarnedOT", "MiscEarning", "otherAllow"};
const char* const DeductionColumns[] = {"EarnedESI", "EarnedPF", "PT", "TDS", "Society", "Insurance", "SalAdvance",
                                        "Fines", "DamageLoss", "OtherDed", "LoanAmtDed"};
const QColor DeductionHeadColor(224, 224, 224);

// Makes a right-aligned box whose typing passes through DecimalKeyFilter. The filter acts on keys,
// so record() still parses the text and checks that it is a number. The parent owns the box.
QLineEdit* numberBox(QWidget* parent, const char* name, bool point = true)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(62);
    e->setMaximumWidth(75);
    KeyFilterOptions o;
    o.allowPoint = point;
    DecimalKeyFilter::install(e, o);
    return e;
}

// Text for a box from a stored column. A column name missing from the row is not reported:
// QVariantMap::value hands on an invalid QVariant, so a misspelt name would go unnoticed here.
QString stored(const QVariantMap& row, const char* column) { return storedNumberText(row.value(QString::fromLatin1(column))); }
// A flag column counts as set for every non-zero integer, so -1 and 1 both give true, while 0,
// null and a missing column give false.
bool yes(const QVariantMap& row, const char* column) { return row.value(QString::fromLatin1(column)).toInt() != 0; }
} // namespace

// Builds the widgets, connects them and sets the order of Enter and Tab. The month's figures are
// left to onLoad, and the handlers for month, year and employee test isLoaded(), so values set
// while the screen is being built start no reading.
frmSalary::frmSalary(QWidget* parent) : ScreenBase(QStringLiteral("frmSalary"), QStringLiteral("mnuSalary"), parent)
{
    setWindowTitle(QStringLiteral("Salary"));
    setHelpPage(QStringLiteral("TransHRSal.htm"));
    auto* top = new QHBoxLayout(this);

    // ---- month, employees, days ----
    auto* colA = new QVBoxLayout;
    auto* monthBox = new QGroupBox(QStringLiteral("Select Salary Month"), this);
    auto* mg = new QGridLayout(monthBox);
    txtSalMonth = new QLineEdit(monthBox);
    txtSalMonth->setObjectName(QStringLiteral("txtSalMonth"));
    txtSalMonth->setReadOnly(true);
    txtSalMonth->setMaximumWidth(36);
    updownMonth = new QSpinBox(monthBox);
    updownMonth->setObjectName(QStringLiteral("updownMonth"));
    updownMonth->setRange(1, 12);
    lblMonth = new QLabel(monthBox);
    lblMonth->setObjectName(QStringLiteral("lblMonth"));
    QFont bold = lblMonth->font();
    bold.setBold(true);
    lblMonth->setFont(bold);
    txtSalYear = new QLineEdit(monthBox);
    txtSalYear->setObjectName(QStringLiteral("txtSalYear"));
    txtSalYear->setReadOnly(true);
    txtSalYear->setMaximumWidth(50);
    updownYear = new QSpinBox(monthBox);
    updownYear->setObjectName(QStringLiteral("updownYear"));
    updownYear->setRange(2000, 2099);
    // The boxes are set by the arrows only: the up-down buttons show no text of
    // their own (the month and year stand in the boxes beside them).
    for (QSpinBox* s : {updownMonth, updownYear}) {
        if (auto* text = s->findChild<QLineEdit*>()) {
            text->setReadOnly(true);
            text->hide();
        }
        s->setFixedWidth(22);
        s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    }
    mg->addWidget(txtSalMonth, 0, 0);
    mg->addWidget(updownMonth, 0, 1);
    mg->addWidget(lblMonth, 0, 2);
    mg->addWidget(new QLabel(QStringLiteral("Year"), monthBox), 1, 0);
    auto* yr = new QHBoxLayout;
    yr->addWidget(txtSalYear);
    yr->addWidget(updownYear);
    yr->addStretch();
    mg->addLayout(yr, 1, 1, 1, 2);
    colA->addWidget(monthBox);

    auto* staffBox = new QGroupBox(QStringLiteral("Select Employee Name"), this);
    auto* sv = new QVBoxLayout(staffBox);
    lstStaff = new QListWidget(staffBox);
    lstStaff->setObjectName(QStringLiteral("lstStaff"));
    lstStaff->setMinimumWidth(150);
    lstStaff->setMaximumWidth(190);
    sv->addWidget(lstStaff);
    colA->addWidget(staffBox, 1);

    auto* daysBox = new QGroupBox(QStringLiteral("Days && O.T. Details"), this);
    auto* dg = new QGridLayout(daysBox);
    // Working days are whole days, so this box refuses the decimal point; present days, leave days
    // and overtime hours accept one.
    txtWorkingDays = numberBox(daysBox, "txtWorkingDays", false);
    txtDaysPresent = numberBox(daysBox, "txtDaysPresent");
    txtLeaveDays = numberBox(daysBox, "txtLeaveDays");
    txtOT = numberBox(daysBox, "txtOT");
    dtpSalDate = new QDateEdit(daysBox);
    dtpSalDate->setObjectName(QStringLiteral("dtpSalDate"));
    dtpSalDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpSalDate->setCalendarPopup(true);
    const std::pair<const char*, QWidget*> days[] = {{"Working Days", txtWorkingDays}, {"Days Present", txtDaysPresent},
                                                     {"Leave Days", txtLeaveDays}, {"OT   (in Hrs)", txtOT},
                                                     {"Salary Issued  On", dtpSalDate}};
    int r = 0;
    // r counts grid rows, and the date uses two of them: with r at 4 its caption goes in row 4,
    // ++r puts the date in row 5 across both columns, and the last ++r leaves 6.
    for (const auto& [text, w] : days) {
        dg->addWidget(new QLabel(QString::fromLatin1(text), daysBox), r, 0);
        // The date goes under its caption: the column stays narrow.
        if (w == dtpSalDate)
            dg->addWidget(w, ++r, 0, 1, 2, Qt::AlignRight);
        else
            dg->addWidget(w, r, 1);
        ++r;
    }
    colA->addWidget(daysBox);
    top->addLayout(colA);

    // ---- earnings and deductions ----
    auto* colB = new QVBoxLayout;
    auto* earnBox = new QGroupBox(QStringLiteral("Earnings Details"), this);
    auto* eg = new QGridLayout(earnBox);
    txtBasic = numberBox(earnBox, "txtBasic");
    txtDA = numberBox(earnBox, "txtDA");
    txtHRA = numberBox(earnBox, "txtHRA");
    txtConveyance = numberBox(earnBox, "txtConveyance");
    txtOTtimes = numberBox(earnBox, "txtOTtimes");
    txtMedicalAllow = numberBox(earnBox, "txtMedicalAllow");
    txtSplAllow = numberBox(earnBox, "txtSplAllow");
    txtMiscEarning = numberBox(earnBox, "txtMiscEarning");
    txtOtherAllow = numberBox(earnBox, "txtOtherAllow");
    txtAttBonus = numberBox(earnBox, "txtAttBonus");
    // Makes one either-or pair and fills the two member pointers passed by reference. Each pair
    // has a parent and a QButtonGroup of its own, so a choice for HRA does not release the one for
    // conveyance or overtime.
    auto option = [&](QRadioButton*& a, const char* an, const char* at, QRadioButton*& b, const char* bn, const char* bt) {
        auto* box = new QWidget(earnBox);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        a = new QRadioButton(QString::fromLatin1(at), box);
        a->setObjectName(QString::fromLatin1(an));
        b = new QRadioButton(QString::fromLatin1(bt), box);
        b->setObjectName(QString::fromLatin1(bn));
        auto* group = new QButtonGroup(box);
        group->addButton(a);
        group->addButton(b);
        h->addWidget(a);
        h->addWidget(b);
        return box;
    };
    QWidget* hraOpt = option(optHRABasic, "optHRABasic", "Fixed/Day", optHRAFixed, "optHRAFixed", "Fixed/Month");
    QWidget* convOpt = option(OptConveyDay, "OptConveyDay", "Fixed/Day", optConveyMonth, "optConveyMonth", "Fixed/Month");
    QWidget* otOpt = option(optOTBasic, "optOTBasic", "OT Times ", optOTFixed, "optOTFixed", "Fixed/Hour");
    chkAttBonus = new QCheckBox(QStringLiteral("Att. Bonus"), earnBox);
    chkAttBonus->setObjectName(QStringLiteral("chkAttBonus"));
    chkDA2PF = new QCheckBox(QStringLiteral("Calculate for PF?"), earnBox);
    chkDA2PF->setObjectName(QStringLiteral("chkDA2PF"));
    eg->addWidget(new QLabel(QStringLiteral("Basic"), earnBox), 0, 0);
    eg->addWidget(txtBasic, 0, 1);
    eg->addWidget(new QLabel(QStringLiteral("D.A."), earnBox), 1, 0);
    eg->addWidget(txtDA, 1, 1);
    eg->addWidget(chkDA2PF, 1, 2);
    eg->addWidget(new QLabel(QStringLiteral("HRA"), earnBox), 2, 0);
    eg->addWidget(txtHRA, 2, 1);
    eg->addWidget(hraOpt, 2, 2);
    eg->addWidget(new QLabel(QStringLiteral("Conveyance"), earnBox), 3, 0);
    eg->addWidget(txtConveyance, 3, 1);
    eg->addWidget(convOpt, 3, 2);
    eg->addWidget(new QLabel(QStringLiteral("O.T.Times /"), earnBox), 4, 0);
    eg->addWidget(txtOTtimes, 4, 1);
    eg->addWidget(otOpt, 4, 2);
    auto* small = new QGridLayout;
    const std::pair<const char*, QLineEdit*> more[] = {{"Med. Allow.", txtMedicalAllow}, {"Spl. Allow.", txtSplAllow},
                                                       {"Misc.     Earnings", txtMiscEarning}, {"Others", txtOtherAllow}};
    // Two caption-and-box pairs to a row: i / 2 is the row and (i % 2) * 2 the caption's column.
    // "Others" is i = 3, so its caption is in row 1, column 2 and its box in column 3.
    for (int i = 0; i < 4; ++i) {
        small->addWidget(new QLabel(QString::fromLatin1(more[i].first), earnBox), i / 2, (i % 2) * 2);
        small->addWidget(more[i].second, i / 2, (i % 2) * 2 + 1);
    }
    small->addWidget(chkAttBonus, 2, 0);
    small->addWidget(new QLabel(QStringLiteral("Att. Bonus Amount"), earnBox), 2, 2);
    small->addWidget(txtAttBonus, 2, 3);
    eg->addLayout(small, 5, 0, 1, 3);
    colB->addWidget(earnBox);

    auto* dedBox = new QGroupBox(QStringLiteral("Deductions Details"), this);
    auto* xg = new QGridLayout(dedBox);
    txtSalAdvance = numberBox(dedBox, "txtSalAdvance");
    txtTDS = numberBox(dedBox, "txtTDS");
    txtInsurance = numberBox(dedBox, "txtInsurance");
    txtSociety = numberBox(dedBox, "txtSociety");
    txtFines = numberBox(dedBox, "txtFines");
    txtDamageLoss = numberBox(dedBox, "txtDamageLoss");
    txtOtherDed = numberBox(dedBox, "txtOtherDed");
    txtLoan = numberBox(dedBox, "txtLoan");
    chkESI = new QCheckBox(QStringLiteral("ESI"), dedBox);
    chkESI->setObjectName(QStringLiteral("chkESI"));
    chkPF = new QCheckBox(QStringLiteral("PF"), dedBox);
    chkPF->setObjectName(QStringLiteral("chkPF"));
    chkPT = new QCheckBox(QStringLiteral("PT"), dedBox);
    chkPT->setObjectName(QStringLiteral("chkPT"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkESI);
    checks->addWidget(chkPF);
    checks->addWidget(chkPT);
    checks->addStretch();
    xg->addLayout(checks, 0, 0, 1, 4);
    const std::pair<const char*, QLineEdit*> deds[] = {{"Sal. Adv.", txtSalAdvance}, {"TDS", txtTDS},
                                                       {"Insurance", txtInsurance}, {"Society", txtSociety},
                                                       {"Fines", txtFines},         {"Damage /Loss", txtDamageLoss},
                                                       {"Others", txtOtherDed},     {"Loan Deductions", txtLoan}};
    // The same two-pair layout, moved down one row because the tick boxes fill row 0. "Damage
    // /Loss" is i = 5: row 1 + 2 = 3, caption in column 2, box in column 3. The last pair ends in
    // row 4, so the loan balance takes row 5.
    for (int i = 0; i < 8; ++i) {
        xg->addWidget(new QLabel(QString::fromLatin1(deds[i].first), dedBox), 1 + i / 2, (i % 2) * 2);
        xg->addWidget(deds[i].second, 1 + i / 2, (i % 2) * 2 + 1);
    }
    lblLoanBal = new QLabel(dedBox);
    lblLoanBal->setObjectName(QStringLiteral("lblLoanBal"));
    lblLoanBal->setFont(bold);
    xg->addWidget(new QLabel(QStringLiteral("Loan Balance Amount Rs."), dedBox), 5, 0, 1, 3);
    xg->addWidget(lblLoanBal, 5, 3);
    colB->addWidget(dedBox);
    colB->addStretch();
    top->addLayout(colB);
    top->setSpacing(6);

    // ---- result and buttons ----
    auto* colC = new QVBoxLayout;
    auto* resBox = new QGroupBox(QStringLiteral("Result"), this);
    auto* rv = new QVBoxLayout(resBox);
    cmdCalc = new QPushButton(QStringLiteral("&Calculate"), resBox);
    cmdCalc->setObjectName(QStringLiteral("cmdCalc"));
    auto* calcRow = new QHBoxLayout;
    calcRow->addWidget(cmdCalc);
    lblRefusal = new QLabel(resBox);
    lblRefusal->setObjectName(QStringLiteral("lblRefusal"));
    lblRefusal->setStyleSheet(QStringLiteral("color: red"));
    calcRow->addWidget(lblRefusal, 1);
    rv->addLayout(calcRow);
    msflex = new FlexGrid(resBox);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setCols(4);
    msflex->setHeaders({QStringLiteral("Actual Earnings"), QStringLiteral("In Rs."), QStringLiteral("Actual Deductions"),
                        QStringLiteral("In Rs.")});
    msflex->setHeaderBold(true);
    // The grid shows results and nothing is typed into it. record() reads the boxes and never the
    // grid, so changing a cell would not change what is saved.
    msflex->setEditable(false);
    msflex->setClickAppendsFirstRow(false);
    // Each head column as wide as its longest head, each amount column as its longest
    // amount, so no head and no figure is cut, side by side in the grid.
    {
        QFont headFont = msflex->table()->font();
        headFont.setBold(true);
        const QFontMetrics plain(msflex->table()->font()), bold(headFont);
        const int pad = 14;
        // Measures a head column: the caption in bold, as the header is drawn, the heads and the
        // total line in the plain font. The largest width wins, and pad is added so the text does
        // not touch the cell edges.
        auto widest = [&](const char* const* heads, int n, const char* caption, const char* total) {
            int w = std::max(bold.horizontalAdvance(QString::fromLatin1(caption)), plain.horizontalAdvance(QString::fromLatin1(total)));
            for (int i = 0; i < n; ++i)
                w = std::max(w, plain.horizontalAdvance(QString::fromLatin1(heads[i])));
            return w + pad;
        };
        const int amount = bold.horizontalAdvance(QStringLiteral("In Rs.")) + pad;
        const int widths[] = {widest(EarningHeads, 10, "Actual Earnings", "TOTAL EARNINGS"), amount,
                              widest(DeductionHeads, 11, "Actual Deductions", "TOTAL DEDUCTIONS"), amount};
        for (int c = 0; c < 4; ++c)
            msflex->setColWidth(c, widths[c]);
        msflex->setColFigures({1, 3}, FlexGrid::Figure::Amount);
        // The thirteen lines always show whole: no room for a vertical scroll bar is kept.
        int all = 6;
        for (int c = 0; c < 4; ++c)
            all += msflex->ColWidth(c);
        msflex->setMinimumWidth(all);
    }
    msflex->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // Twelve rows under the header, entry i in row i + 1. At i = 10 there is a deduction head but
    // no earning head, and at i = 11 there is neither: that is row 12, which gets the two total
    // captions below.
    for (int i = 0; i < 12; ++i) {
        const int row = msflex->addRow({i < 10 ? QString::fromLatin1(EarningHeads[i]) : QString(), QString(),
                                        i < 11 ? QString::fromLatin1(DeductionHeads[i]) : QString()});
        msflex->setCellBackColor(row, 2, DeductionHeadColor);
    }
    msflex->setTextMatrix(12, 0, QStringLiteral("TOTAL EARNINGS"));
    msflex->setTextMatrix(12, 2, QStringLiteral("TOTAL DEDUCTIONS"));
    // Thirteen lines counting the header: at least 13 * 22 + 8 = 294 pixels and at most 13 * 26 +
    // 12 = 350. A further head in either list needs these numbers, the row loop and row 12 for the
    // totals changed together.
    msflex->setMinimumHeight(13 * 22 + 8);
    msflex->setMaximumHeight(13 * 26 + 12);
    rv->addWidget(msflex, 1);
    auto* totals = new QGridLayout;
    txtGross = numberBox(resBox, "txtGross");
    txtNetPay = numberBox(resBox, "txtNetPay");
    txtOldBal = numberBox(resBox, "txtOldBal");
    txtPaid = numberBox(resBox, "txtPaid");
    txtGross->setReadOnly(true);
    // Read-only, yet still an input: record() takes the old balance from this box, so it must hold
    // what ShowEmployeeMonth or LoadSavedSalary put there.
    txtOldBal->setReadOnly(true);
    for (QLineEdit* b : {txtBasic, txtDA, txtHRA, txtConveyance, txtMedicalAllow, txtSplAllow, txtMiscEarning, txtOtherAllow,
                         txtAttBonus, txtSalAdvance, txtTDS, txtInsurance, txtSociety, txtFines, txtDamageLoss, txtOtherDed,
                         txtLoan, txtGross, txtNetPay, txtOldBal, txtPaid})
        keepFigureWhole(b, Figure::Amount);
    // Gross and net pay share the first row, old balance and paid amount the second. Of these
    // four, record() reads the old balance and the paid amount; gross and net come from the
    // calculation.
    const std::pair<const char*, QLineEdit*> tot[] = {{"Gross", txtGross}, {"Nett", txtNetPay},
                                                      {"old Balance", txtOldBal}, {"Paid Amt.", txtPaid}};
    for (int i = 0; i < 4; ++i) {
        totals->addWidget(new QLabel(QString::fromLatin1(tot[i].first), resBox), i / 2, (i % 2) * 2);
        totals->addWidget(tot[i].second, i / 2, (i % 2) * 2 + 1);
    }
    rv->addLayout(totals);
    rtbPreview = new QTextEdit(resBox);
    rtbPreview->setObjectName(QStringLiteral("rtbPreview"));
    rtbPreview->setReadOnly(true);
    rtbPreview->hide();
    rv->addWidget(rtbPreview);
    rv->addStretch();
    colC->addWidget(resBox, 1);

    auto* buttons = new QGridLayout;
    auto button = [&](const char* name, const char* text, int row, int col) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b, row, col);
        return b;
    };
    cmdPrint = button("cmdPrint", "&Printer", 0, 0);
    cmdPrintAll = button("cmdPrintAll", "Print &All", 0, 1);
    cmdForm22P1 = button("cmdForm22P1", "&Form 22 p1", 0, 2);
    cmdForm22P2 = button("cmdForm22P2", "&Form 22 p2", 0, 3);
    cmdSave = button("cmdSave", "&Save", 1, 1);
    cmdDelete = button("cmdDelete", "&Delete", 1, 2);
    cmdExit = button("cmdExit", "&Close", 1, 3);
    colC->addLayout(buttons);
    top->addLayout(colC, 1);

    // The box and the month name follow each change, whoever makes it. The reload is held back
    // until the screen is loaded and while m_showing is set, since the code itself is then moving
    // the value. The refill leaves no employee chosen, so the fields are cleared to keep the
    // former employee's figures from standing under the new month.
    connect(updownMonth, &QSpinBox::valueChanged, this, [this](int m) {
        txtSalMonth->setText(QString::number(m));
        lblMonth->setText(QString::fromLatin1(MonthNames[m - 1]));
        if (isLoaded() && !m_showing) {
            LoadEmployeesOfMonth();
            ClearSalaryFields();
        }
    });
    connect(updownYear, &QSpinBox::valueChanged, this, [this](int y) {
        txtSalYear->setText(QString::number(y));
        if (isLoaded() && !m_showing) {
            LoadEmployeesOfMonth();
            ClearSalaryFields();
        }
    });
    // Runs for clicks, arrow keys and setCurrentRow alike. Code that moves the row without wanting
    // a read blocks the list's signals, as LoadEmployeesOfMonth and cmdDelete_Click do.
    connect(lstStaff, &QListWidget::currentRowChanged, this, [this] {
        if (isLoaded() && !m_showing)
            ShowEmployeeMonth();
    });
    // textEdited is emitted for the user's typing and not for setText. With textChanged in its
    // place, showResult writing to txtNetPay would start ComputeSalary again from inside itself.
    for (QLineEdit* box : computeBoxes())
        connect(box, &QLineEdit::textEdited, this, [this] { ComputeSalary(); });
    // These three limit one another, so they go through daysTyped, which checks them before it
    // computes. Overtime hours have no such limit here and are among the computeBoxes.
    for (QLineEdit* box : {txtWorkingDays, txtDaysPresent, txtLeaveDays})
        connect(box, &QLineEdit::textEdited, this, [this, box] { daysTyped(box); });
    // clicked comes from the user and not from setChecked, so loading a stored month can set ticks
    // and options one after another without computing from a half-filled screen.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{chkAttBonus, chkPF, chkESI, chkPT, chkDA2PF, optHRABasic,
                                                                      optHRAFixed, OptConveyDay, optConveyMonth, optOTBasic,
                                                                      optOTFixed})
        connect(b, &QAbstractButton::clicked, this, [this] { ComputeSalary(); });
    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrintAll, &QPushButton::clicked, this, [this] { cmdPrintAll_Click(); });
    connect(cmdForm22P1, &QPushButton::clicked, this, [this] { cmdForm22P1_Click(); });
    connect(cmdForm22P2, &QPushButton::clicked, this, [this] { cmdForm22P2_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });

    // Enter walks the boxes in the clerk's order.
    auto always = [](QWidget* w) { return [w] { return w; }; };
    // Evaluated when Enter is pressed, not when the chain is built, because the state of cmdSave
    // changes with employee, rights and saving. The null it returns for a disabled button leaves
    // the focus where it is.
    auto ifSave = [this](QWidget* w) { return [this, w]() -> QWidget* { return cmdSave->isEnabled() ? w : nullptr; }; };
    const QList<QWidget*> chain{lstStaff,      txtBasic,        txtDA,         optHRABasic,    optHRAFixed,   txtHRA,
                                OptConveyDay,  optConveyMonth,  txtConveyance, optOTBasic,     optOTFixed,    txtOTtimes,
                                txtSplAllow,   txtMedicalAllow, txtMiscEarning, txtOtherAllow, chkAttBonus,   txtAttBonus,
                                txtTDS,        txtSalAdvance,   txtInsurance,  txtSociety,     txtFines,      txtDamageLoss,
                                txtOtherDed,   chkPT,           chkPF,         chkESI};
    // Links each widget to the one after it. The last, chkESI, has no successor in the list and
    // gets its own rule next.
    for (int i = 0; i + 1 < chain.size(); ++i)
        m_enterNext.insert(chain.at(i), always(chain.at(i + 1)));
    // Whether the loan box takes typing is decided for each employee and month in
    // ShowEmployeeMonth, so the test is made at the key press. A read-only loan box is passed over
    // and Enter goes straight to the paid amount.
    m_enterNext.insert(chkESI, [this]() -> QWidget* { return txtLoan->isReadOnly() ? txtPaid : txtLoan; });
    m_enterNext.insert(txtLoan, always(txtPaid));
    m_enterNext.insert(txtPaid, ifSave(cmdSave));
    m_enterNext.insert(dtpSalDate, [this]() -> QWidget* { return txtWorkingDays->isEnabled() ? txtWorkingDays : txtDaysPresent; });
    m_enterNext.insert(txtWorkingDays, always(txtDaysPresent));
    m_enterNext.insert(txtDaysPresent, always(txtLeaveDays));
    m_enterNext.insert(txtLeaveDays, always(txtOT));
    m_enterNext.insert(txtOT, ifSave(txtBasic));
    m_enterNext.insert(txtGross, always(txtSalAdvance));
    m_enterNext.insert(txtNetPay, ifSave(cmdSave));
    // Must come after the last insert: a widget added to m_enterNext later would have no filter
    // and would keep its own handling of Enter.
    for (auto it = m_enterNext.cbegin(); it != m_enterNext.cend(); ++it)
        it.key()->installEventFilter(this);
    // Tab runs through the boxes in the order Enter walks them: the issue date and the
    // days first, then the earnings and deductions down to the paid amount and Save.
    const QList<QWidget*> tabs{lstStaff,      dtpSalDate,     txtWorkingDays,  txtDaysPresent, txtLeaveDays,
                               txtOT,         txtBasic,       txtDA,           chkDA2PF,       optHRABasic,
                               optHRAFixed,   txtHRA,         OptConveyDay,    optConveyMonth, txtConveyance,
                               optOTBasic,    optOTFixed,     txtOTtimes,      txtSplAllow,    txtMedicalAllow,
                               txtMiscEarning, txtOtherAllow, chkAttBonus,     txtAttBonus,    txtTDS,
                               txtSalAdvance, txtInsurance,   txtSociety,      txtFines,       txtDamageLoss,
                               txtOtherDed,   chkPT,          chkPF,           chkESI,         txtLoan,
                               txtPaid,       cmdSave};
    // setTabOrder links two widgets at a time, so the whole order comes from calling it on
    // neighbours from first to last.
    for (int i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs.at(i), tabs.at(i + 1));
    resize(1000, 640);
}

// Turns Enter into a move to the next box for the widgets in m_enterNext. Both Enter keys count,
// since Qt reports the main one as Key_Return and the keypad one as Key_Enter. Other keys and
// events go on to ScreenBase.
bool frmSalary::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const auto it = m_enterNext.constFind(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && it != m_enterNext.constEnd()) {
            // The map holds functions, so the first call fetches the function and the second asks
            // it for the target. The key is consumed even when the target is null, so a box in the
            // chain never passes Enter on.
            if (QWidget* next = it.value()())
                next->setFocus();
            return true;
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

// The boxes whose typing recomputes at once. txtPaid is left out because showResult writes the
// computed paid amount into it, which would overwrite each digit as it is typed. txtNetPay is in,
// though record() does not read it: after typing there, the computed net pay is written back.
QList<QLineEdit*> frmSalary::computeBoxes() const
{
    return {txtBasic, txtDA, txtHRA, txtConveyance, txtOT, txtOTtimes, txtMedicalAllow, txtSplAllow, txtMiscEarning,
            txtOtherAllow, txtTDS, txtSociety, txtInsurance, txtSalAdvance, txtFines, txtDamageLoss, txtOtherDed,
            txtLoan, txtNetPay};
}

// Prepares the first view: PF and ESI percentages, default options, the current month, then the
// employee list. The percentages are read once here and used by record() for every calculation.
void frmSalary::onLoad()
{
    rtbPreview->hide();
    dtpSalDate->setDate(Clock::today());
    QString error;
    // Unlike a failed month, this failure lasts: m_settingsFailed stays set and ShowEmployeeMonth
    // copies it into m_readFailed each time, so no month can be computed or saved without the
    // percentages.
    if (!hr::readPfEsiPercent(prod().dbconnection, &m_pf, &m_esi, &error)) {
        m_settingsFailed = true;
        failRead(error);
    }
    // Starting choices for an employee with neither a stored month nor a previous one;
    // LoadPreviousSalaryStructure replaces them when there is a row to copy.
    optOTBasic->setChecked(true);
    optHRAFixed->setChecked(true);
    optConveyMonth->setChecked(true);
    // Held while month and year are set, so that the two changes do not each refill the list; one
    // LoadEmployeesOfMonth follows when both are right.
    m_showing = true;
    updownMonth->setValue(Clock::today().month());
    updownYear->setValue(Clock::today().year());
    // Set by hand because a spin box emits valueChanged only when its value changes. updownMonth
    // starts at 1, its minimum, so in January setValue(1) emits nothing and the boxes would stay
    // empty.
    txtSalMonth->setText(QString::number(updownMonth->value()));
    txtSalYear->setText(QString::number(updownYear->value()));
    lblMonth->setText(QString::fromLatin1(MonthNames[updownMonth->value() - 1]));
    m_showing = false;
    LoadEmployeesOfMonth();
    if (lstStaff->count() == 0) {
        // The screen stays open without employees, so that another month can be chosen, but with
        // nobody to save for the button is switched off.
        msgStop(QStringLiteral("Without Employee List, You cannot work in this screen"), salaryTitle());
        cmdSave->setEnabled(false);
        return;
    }
    lstStaff->setCurrentRow(0);  // shows the first employee's month
}

hr::SalaryMonth frmSalary::salaryMonth() const { return {updownYear->value(), updownMonth->value()}; }

// Gives 0 when no row is chosen; callers take an id of 0 or less as no employee.
int frmSalary::selectedStaffId() const
{
    const int row = lstStaff->currentRow();
    return row < 0 ? 0 : itemData(lstStaff, row);
}

// Goes through the spin boxes, so their handlers refill the list and clear the fields just as they
// do for the arrows. If both values differ, the list is filled twice, the first time for the new
// year with the old month. Values outside the ranges are clamped by QSpinBox: month 13 becomes 12.
void frmSalary::setMonth(int year, int month)
{
    updownYear->setValue(year);
    updownMonth->setValue(month);
}

void frmSalary::LoadEmployeesOfMonth()
{
    // Filling a list can move its current row, and each move would read a whole employee month.
    // With the signals blocked until the function returns, neither the filling nor the final
    // setCurrentRow(-1) reaches ShowEmployeeMonth.
    QSignalBlocker block(lstStaff);
    load_list(prod(), lstStaff, hr::employeesOfMonthSql(), hr::employeesOfMonthParams(salaryMonth()));
    lstStaff->setCurrentRow(-1);
}

// Empties what belongs to one employee's month: texts, ticks, grid amounts, stored loan, sources
// and lock. The option pairs keep their choice. The caption goes back to "&Save", which the rest
// of the screen reads as a month not stored, so a caller showing a stored month must set "&Modify"
// afterwards.
void frmSalary::ClearSalaryFields()
{
    // findChildren searches at every depth and so also finds the line edits inside the spin boxes.
    // Those two are recognised by their parent and left alone, as are the month and year boxes,
    // because the chosen month must outlast the clearing.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box != txtSalMonth && box != txtSalYear && box->parent() != updownMonth && box->parent() != updownYear
            && box->objectName() != QLatin1String("txtEdit"))
            box->clear();
    for (QCheckBox* c : {chkAttBonus, chkDA2PF, chkPF, chkESI, chkPT})
        c->setChecked(false);
    lblLoanBal->clear();
    lblRefusal->clear();
    for (int r = 1; r <= 12; ++r) {
        msflex->setTextMatrix(r, 1, QString());
        msflex->setTextMatrix(r, 3, QString());
    }
    // Without this reset, the loan amount and sources of the employee shown before would enter the
    // save check of the next one.
    m_storedLoan = Decimal();
    m_sources.reset();
    m_locked = false;
    cmdSave->setText(QStringLiteral("&Save"));
}

// The common end of a failed read. Callers return straight after it, so SetSalaryButtons does not
// run and the buttons stay off. m_readFailed also makes saveAllowed and ComputeSalary refuse, and
// it lasts until ShowEmployeeMonth starts a new read.
void frmSalary::failRead(const QString& error)
{
    // Without what could not be read there are no figures to save: a missed old
    // balance or advance would be lost from the chain or paid twice.
    m_readFailed = true;
    prod().reportFailure(error);
    for (QLineEdit* box : {txtGross, txtNetPay, txtPaid})
        box->clear();
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdCalc->setEnabled(false);
}

// Reads everything about the chosen employee and month and fills the screen. The order matters:
// attendance, advance, m_sources and the slabs must be in place before the salary row is handled,
// because both branches below may call ComputeSalary. SetSalaryButtons comes last, as it depends
// on the caption and on m_locked.
void frmSalary::ShowEmployeeMonth()
{
    m_showing = true;
    // Lowers m_showing on every way out, including the many early returns after a failed read. A
    // flag left up would make the handlers for month and employee ignore the user.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_showing};
    ClearSalaryFields();
    // A failure for the employee shown before is forgotten here, while a failed read of the
    // percentages is carried over.
    m_readFailed = m_settingsFailed;
    cmdDelete->setEnabled(!m_readFailed);
    cmdCalc->setEnabled(!m_readFailed);
    rtbPreview->hide();
    // A slip waiting for its second click belongs to the employee shown before, so the print
    // button goes back to its first step.
    cmdPrint->setText(QStringLiteral("&Printer"));
    const int id = selectedStaffId();
    if (id <= 0)
        return;
    const hr::SalaryMonth when = salaryMonth();
    const QSqlDatabase db = prod().dbconnection;
    QString error;
    hr::MonthSources read;
    if (!hr::LoadMonthSources(db, id, lstStaff->currentItem()->text(), when.year, when.month, &read, &error))
        return failRead(error);
    // Works out from the loans just read the balance, the proposed instalment and whether the
    // clerk may change it. When it is not editable no proposal is written, and the box stays empty
    // unless a stored month fills it.
    const hr::LoanDue due = hr::loanDueOf(read.loans, when.year, when.month, &error);
    if (!due.ok)
        return failRead(error);
    lblLoanBal->setText(due.balance.toString(2));
    txtLoan->setReadOnly(!due.editable);
    if (due.editable)
        txtLoan->setText(due.proposal.toPlainString());
    const hr::AttendanceDays& att = read.attendance;
    // Without attendance the day boxes stay empty from the clearing above. For a stored month
    // these figures are provisional: LoadSavedSalary compares them with the stored days.
    if (att.found) {
        txtWorkingDays->setText(att.workingDays.toPlainString());
        txtDaysPresent->setText(att.daysPresent.toPlainString());
        txtLeaveDays->setText(att.leaveDays.toPlainString());
        txtOT->setText(att.otHours.toPlainString());
    }
    txtSalAdvance->setText(read.advance.toPlainString());
    // Kept as the picture of what this screen was filled from. record() sends it along with a
    // save, and showMonthAgain compares it with a newer read.
    m_sources = read;
    if (!hr::readPtSlabs(db, &m_slabs, &error))
        return failRead(error);

    QVariantMap row;
    bool found = false;
    if (!hr::readSalaryRow(db, id, when, &row, &found, &error))
        return failRead(error);
    // A month not yet stored starts from last month's pay structure, if there is one, with the old
    // balance read from the employee. The result is then computed at once, so figures stand in the
    // grid before anything is typed.
    if (!found) {
        QVariantMap prev;
        bool prevFound = false;
        if (!hr::readSalaryRow(db, id, when.previous(), &prev, &prevFound, &error))
            return failRead(error);
        if (prevFound)
            LoadPreviousSalaryStructure(prev);
        // An invalid Decimal is the sign of a failed read here, so it must be tested before the
        // value is shown; a balance of zero is valid.
        const Decimal old = hr::readPayOldBal(db, id, &error);
        if (!old.isValid())
            return failRead(error);
        txtOldBal->setText(old.toPlainString());
        ComputeSalary();
        cmdSave->setText(QStringLiteral("&Save"));
    } else {
        // A stored month shows its stored amounts and is not computed again, so later changes to
        // slabs or percentages do not alter what is seen on opening it.
        LoadSavedSalary(row);
        cmdSave->setText(QStringLiteral("&Modify"));
    }
    bool failed = false;
    // Once a later month is stored for this employee, this one is locked: saveAllowed then refuses
    // both saving and deleting. A failed check counts as a failed read and not as unlocked.
    m_locked = hr::laterMonthSaved(db, id, when, &failed);
    if (failed)
        return failRead(QStringLiteral("The later months could not be read."));
    SetSalaryButtons();
}

// Reads the month again after a save was turned down because its sources had changed, and puts the
// clerk's typing back over it. Texts, ticks, options and the issue date are copied first because
// ShowEmployeeMonth overwrites them. What depends on a source that did change is left at its new
// value.
void frmSalary::showMonthAgain()
{
    const std::optional<hr::MonthSources> before = m_sources;
    const QString caption = cmdSave->text();
    const QDate issued = dtpSalDate->date();
    QLineEdit* const typed[] = {txtBasic,     txtDA,         txtHRA,        txtConveyance, txtOTtimes,  txtMedicalAllow,
                                txtSplAllow,  txtMiscEarning, txtOtherAllow, txtAttBonus,   txtTDS,      txtSociety,
                                txtInsurance, txtFines,       txtDamageLoss, txtOtherDed,   txtSalAdvance, txtLoan,
                                txtWorkingDays, txtDaysPresent, txtLeaveDays, txtOT};
    QHash<QLineEdit*, QString> texts;
    for (QLineEdit* box : typed)
        texts.insert(box, box->text());
    QAbstractButton* const choices[] = {chkAttBonus, chkDA2PF, chkPF, chkESI, chkPT, optHRABasic, optHRAFixed,
                                        OptConveyDay, optConveyMonth, optOTBasic, optOTFixed};
    QHash<QAbstractButton*, bool> chosen;
    for (QAbstractButton* b : choices)
        chosen.insert(b, b->isChecked());

    // From here m_sources holds the new read and before the old one. The caption serves as a test
    // as well: if it went from "&Save" to "&Modify" or back, the month was stored or deleted in
    // between.
    ShowEmployeeMonth();
    // A month saved or deleted meanwhile is shown as it now stands, without what was typed.
    if (!before || !m_sources || m_readFailed || cmdSave->text() != caption)
        return;
    const hr::MonthSources& now = *m_sources;
    // The four day boxes stand or fall together. If attendance changed in any respect, all four
    // keep the newly read figures, so old and new days are not mixed.
    const bool sameDays = before->attendance == now.attendance;
    for (QLineEdit* box : typed) {
        if ((box == txtWorkingDays || box == txtDaysPresent || box == txtLeaveDays || box == txtOT) && !sameDays)
            continue;
        // A saved month shows its stored advance: the advances paid now are shown instead.
        if (box == txtSalAdvance && !(before->advance == now.advance)) {
            // Set by hand because for a stored month ShowEmployeeMonth has just put the stored
            // advance in the box, which would hide the change that turned the save down.
            txtSalAdvance->setText(now.advance.toPlainString());
            continue;
        }
        // A typed instalment was chosen against the old loans. If they differ now, or the box no
        // longer takes typing, the new proposal or stored amount stands.
        if (box == txtLoan && (!(before->loans == now.loans) || txtLoan->isReadOnly()))
            continue;
        box->setText(texts.value(box));
    }
    // A tick as it was; of each pair of options, the one chosen.
    for (QAbstractButton* b : choices)
        if (qobject_cast<QCheckBox*>(b) || chosen.value(b))
            b->setChecked(chosen.value(b));
    dtpSalDate->setDate(issued);
    // setText and setChecked started no calculation, so the figures are worked out here once from
    // the restored boxes. The paid amount was not kept and comes from this result.
    ComputeSalary();
}

// Copies the lasting part of a salary row: rates, options, ticks and regular deductions. Days,
// advance, loan, balances and issue date are left out because they belong to one month. It serves
// last month's row for a new month and, through LoadSavedSalary, the month's own row, so a column
// added here is carried forward from month to month.
void frmSalary::LoadPreviousSalaryStructure(const QVariantMap& row)
{
    txtBasic->setText(stored(row, "Basic"));
    chkDA2PF->setChecked(yes(row, "IsDAtoPF"));
    txtDA->setText(stored(row, "DA"));
    (yes(row, "IsOTunderBasic") ? optOTBasic : optOTFixed)->setChecked(true);
    txtOTtimes->setText(stored(row, "OT_times_now"));
    chkAttBonus->setChecked(yes(row, "IsAttBonus"));
    txtAttBonus->setText(stored(row, "AttBonus"));
    (yes(row, "IsHRAperc") ? optHRABasic : optHRAFixed)->setChecked(true);
    txtHRA->setText(stored(row, "HRA"));
    (yes(row, "IsConveyDayFix") ? OptConveyDay : optConveyMonth)->setChecked(true);
    txtConveyance->setText(stored(row, "Conveyance"));
    txtMedicalAllow->setText(stored(row, "MedicalAllow"));
    txtSplAllow->setText(stored(row, "SplAllow"));
    txtMiscEarning->setText(stored(row, "MiscEarning"));
    txtOtherAllow->setText(stored(row, "otherAllow"));
    chkPF->setChecked(yes(row, "IsPF"));
    chkESI->setChecked(yes(row, "IsESI"));
    chkPT->setChecked(yes(row, "IsPT"));
    txtTDS->setText(stored(row, "TDS"));
    txtSociety->setText(stored(row, "Society"));
    txtInsurance->setText(stored(row, "Insurance"));
    txtFines->setText(stored(row, "Fines"));
    txtDamageLoss->setText(stored(row, "DamageLoss"));
    txtOtherDed->setText(stored(row, "OtherDed"));
}

// Fills the screen from the month's own row: first the shared structure, then what belongs to this
// month alone. The day boxes must already hold the current attendance when this is called, since
// the end of the function compares them with the stored days.
void frmSalary::LoadSavedSalary(const QVariantMap& row)
{
    LoadPreviousSalaryStructure(row);
    // The date is stored as text and must match day/month/year with two-digit day and month, such
    // as 05/03/2024. Text that does not parse leaves the date box as it was.
    const QDate issued = QDate::fromString(row.value(QStringLiteral("SalDate")).toString(), QStringLiteral("dd/MM/yyyy"));
    if (issued.isValid())
        dtpSalDate->setDate(issued);
    txtSalAdvance->setText(stored(row, "SalAdvance"));
    txtLoan->setText(stored(row, "LoanAmtDed"));
    // Kept apart from the box, which the clerk may change: the save check needs the instalment
    // that the stored month has already taken.
    m_storedLoan = Decimal::fromVariant(row.value(QStringLiteral("LoanAmtDed")));
    txtOldBal->setText(stored(row, "oldBal"));
    txtPaid->setText(stored(row, "PaidAmt"));
    txtGross->setText(stored(row, "TotalEarnings"));
    txtNetPay->setText(Decimal::fromVariant(row.value(QStringLiteral("NetPay"))).toString(2));
    for (int i = 0; i < 10; ++i)
        msflex->setTextMatrix(i + 1, 1, Decimal::fromVariant(row.value(QString::fromLatin1(EarningColumns[i]))).toString(2));
    msflex->setTextMatrix(12, 1, stored(row, "TotalEarnings"));
    for (int i = 0; i < 11; ++i)
        msflex->setTextMatrix(i + 1, 3, Decimal::fromVariant(row.value(QString::fromLatin1(DeductionColumns[i]))).toString(2));
    msflex->setTextMatrix(12, 3, stored(row, "TotalDed"));

    // The days as stored, unless the attendance changed since and the user wants
    // the month worked out again from it.
    QLineEdit* const dayBoxes[] = {txtWorkingDays, txtDaysPresent, txtLeaveDays, txtOT};
    const char* const dayColumns[] = {"WorkingDays", "DaysPresent", "LeaveDays", "OT"};
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        // Compared as numbers and not as text, so the way a figure is written does not by itself
        // count as a change.
        const Decimal now = parseNumber(dayBoxes[i]->text());
        changed = changed || now != Decimal::fromVariant(row.value(QString::fromLatin1(dayColumns[i])));
    }
    if (changed
        && msgYesNo(QStringLiteral("System has found the Changes in Attendance... \n\nDo you want display the altered data ?"),
                    salaryTitle())) {
        // The boxes still hold the current attendance, so this replaces the stored amounts on the
        // screen with new ones. The stored row is unchanged until the clerk presses Modify.
        ComputeSalary();
        return;
    }
    for (int i = 0; i < 4; ++i)
        dayBoxes[i]->setText(stored(row, dayColumns[i]));
}

// The one test for writing, shared by the save button, cmdSave_Click and cmdDelete_Click. Rights
// above ViewNew may write either kind of month; ViewNew itself may store a new month but not
// change a stored one, which the caption tells apart.
bool frmSalary::saveAllowed() const
{
    if (m_readFailed || m_locked)
        return false;
    const int rights = rightsValue();
    if (rights > rights::ViewNew)
        return true;
    return rights == rights::ViewNew && cmdSave->text() == QLatin1String("&Save");
}

// Sets the buttons from rights, caption and read state, so it must run after each of these has
// settled. Calculate does not look at m_locked: a locked month can be worked out on the screen but
// not saved.
void frmSalary::SetSalaryButtons()
{
    const int rights = rightsValue();
    const bool change = rights > rights::ViewNew || (rights == rights::ViewNew && cmdSave->text() == QLatin1String("&Save"));
    cmdCalc->setEnabled(change && !m_readFailed);
    cmdSave->setEnabled(saveAllowed());
    cmdPrint->setEnabled(rights > rights::View);
    cmdPrintAll->setEnabled(rights > rights::View);
}

// The shared path of the three monthly prints. fill writes the month into the template's sheet and
// returns how much it found; 0 means no data and no preview. It is given the database and the
// month, not the screen, so the print shows stored salaries.
bool frmSalary::printMonth(const QString& templatePath, int (*fill)(const QSqlDatabase&, hr::SalaryMonth, print::Sheet&),
                           const QString& noData)
{
    const QString title = salaryTitle();
    // A month shown but not kept is offered to be saved first.
    if (selectedStaffId() > 0 && cmdSave->text() == QLatin1String("&Save")
        && msgYesNo(QStringLiteral("Do you want to save changes?"), title)) {
        // Answering Yes ends here whether or not the save succeeds, and the clerk presses the
        // print button again. Answering No goes on and prints the month without this employee's
        // unsaved figures.
        cmdSave_Click();
        return false;
    }
    const QSqlDatabase db = prod().dbconnection;
    if (!requireCompanyRow(db))
        return false;
    try {
        clsExcelPrint xl;
        if (!xl.open_workbook(templatePath))
            return false;
        if (fill(db, salaryMonth(), xl.ActiveSheet()) == 0) {
            msgBox(noData, MsgButtons::Ok, MsgIcon::Exclamation, title);
            return false;
        }
        xl.PrintPreview(this);
    } catch (const print::PrintError& e) {
        // The print error's details go to er_hnd, while the clerk sees a short message.
        prod().er_hnd(e.message(), Clock::now());
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, title);
        return false;
    }
    return true;
}

bool frmSalary::cmdPrintAll_Click()
{
    if (rightsValue() <= rights::View)
        return false;
    return printMonth(QStringLiteral("\\Xl\\SalarySlipHori.xlt"), &hr::fillPaySlips, QStringLiteral("No Data Print"));
}

bool frmSalary::cmdForm22P1_Click()
{
    return printMonth(QStringLiteral("\\Xl\\SalarySummary1.xlt"), &hr::fillForm22Part1, QStringLiteral("No Data to Print"));
}

bool frmSalary::cmdForm22P2_Click()
{
    return printMonth(QStringLiteral("\\Xl\\SalarySummary.xlt"), &hr::fillForm22Part2, QStringLiteral("No Data Print"));
}

// Returns a reference to one static function object, so assigning to it changes the slip printing
// for every frmSalary in the process. Left alone, it calls PSprinting with the preview.
frmSalary::SlipPrinter& frmSalary::slipPrinter()
{
    static SlipPrinter printer = [](QWidget* parent, QTextEdit* preview) { PSprinting(parent, preview); };
    return printer;
}

// Works in two clicks. The first builds the slip, shows it in rtbPreview and changes the caption
// to "Print ?"; the second finds that caption, prints the preview and puts the button back. The
// company details are read on both clicks, so they must exist for either.
bool frmSalary::cmdPrint_Click()
{
    if (rightsValue() <= rights::View)
        return false;
    const QString title = salaryTitle();
    Sql sql(prod().dbconnection);
    bool company = false;
    QString printHead, shortAddr;
    // The query can succeed with no row, and then company stays false. A failed query and missing
    // company details therefore give different messages.
    if (!sql.forEach(QStringLiteral("SELECT PrintHead, PrintShortAddr FROM Misc"), {}, [&](const QSqlQuery& q) {
            company = true;
            printHead = q.value(0).toString();
            shortAddr = q.value(1).toString();
        })) {
        prod().reportFailure(sql.error());
        return false;
    }
    if (!company) {
        msgStop(QStringLiteral("You have to enter your Company Details First in order to take Print Outs!!!\n\n"
                               " GoTo :  Master -->My Company Details "),
                title);
        return false;
    }
    if (cmdPrint->text() == QLatin1String("Print ?")) {
        slipPrinter()(this, rtbPreview);
        cmdPrint->setText(QStringLiteral("&Printer"));
        rtbPreview->hide();
        return true;
    }
    const int id = selectedStaffId();
    QVariantMap row;
    bool found = false;
    QString error;
    // The row is read again only for a month marked as stored. In every other case found stays
    // false and the message below asks for the record to be saved first.
    if (id > 0 && cmdSave->text() == QLatin1String("&Modify")
        && !hr::readSalaryRow(prod().dbconnection, id, salaryMonth(), &row, &found, &error)) {
        prod().reportFailure(error);
        return false;
    }
    // The slip shows what was kept, never edits not saved.
    if (!found) {
        msgStop(QStringLiteral("Save the Record First to get the Salary Slip!!!"), title);
        return false;
    }
    rtbPreview->setPlainText(hr::BuildPaySlipText(row, lstStaff->currentItem()->text(), printHead, shortAddr));
    rtbPreview->setFont(QFont(QStringLiteral("Courier New"), 11));
    rtbPreview->show();
    rtbPreview->raise();
    cmdPrint->setText(QStringLiteral("Print ?"));
    return true;
}

// Gathers the boxes, options, percentages, slabs and sources into one record and computes its
// result. ComputeSalary, cmdCalc_Click and cmdSave_Click all start from it, so what is shown and
// what is saved come from the same calculation. It changes nothing on the screen.
hr::SalaryRecord frmSalary::record(QString* badBox) const
{
    hr::SalaryRecord r;
    r.when = salaryMonth();
    r.staffId = selectedStaffId();
    r.salDate = dtpSalDate->date();
    QString bad;
    // Remembers the first box that does not parse and keeps its message; later bad boxes do not
    // replace it. The invalid Decimal still goes into the record, which is why the calculation is
    // skipped when bad is set.
    auto num = [&](const QLineEdit* box, const char* label) {
        const Decimal d = parseNumber(box->text());
        if (!d.isValid() && bad.isEmpty())
            bad = numberRefusal(QString::fromLatin1(label), box->text());
        return d;
    };
    hr::SalaryInput& in = r.in;
    in.workingDays = num(txtWorkingDays, "Working Days");
    in.daysPresent = num(txtDaysPresent, "Days Present");
    in.leaveDays = num(txtLeaveDays, "Leave Days");
    in.otHours = num(txtOT, "OT");
    in.basic = num(txtBasic, "Basic");
    in.da = num(txtDA, "D.A.");
    in.hra = num(txtHRA, "HRA");
    in.hraPerDay = optHRABasic->isChecked();
    in.conveyance = num(txtConveyance, "Conveyance");
    in.conveyancePerDay = OptConveyDay->isChecked();
    in.otTimes = num(txtOTtimes, "O.T.Times");
    in.otTimesBasic = optOTBasic->isChecked();
    in.medical = num(txtMedicalAllow, "Med. Allow.");
    in.special = num(txtSplAllow, "Spl. Allow.");
    in.miscEarning = num(txtMiscEarning, "Misc. Earnings");
    in.otherAllowance = num(txtOtherAllow, "Others");
    in.attendanceBonus = chkAttBonus->isChecked();
    in.attendanceBonusAmount = num(txtAttBonus, "Att. Bonus Amount");
    in.pf = chkPF->isChecked();
    in.daInPf = chkDA2PF->isChecked();
    in.esi = chkESI->isChecked();
    in.pt = chkPT->isChecked();
    in.tds = num(txtTDS, "TDS");
    in.society = num(txtSociety, "Society");
    in.insurance = num(txtInsurance, "Insurance");
    in.advance = num(txtSalAdvance, "Sal. Adv.");
    in.fines = num(txtFines, "Fines");
    in.damage = num(txtDamageLoss, "Damage /Loss");
    in.otherDeduction = num(txtOtherDed, "Others");
    // Goes through money(), unlike the other inputs. cmdSave_Click keeps this same value as
    // m_storedLoan, so the next save check sees the amount that was saved and not the text as
    // typed.
    in.loan = num(txtLoan, "Loan Deductions").money();
    in.oldBalance = num(txtOldBal, "old Balance");
    in.pfPercent = m_pf;
    in.esiPercent = m_esi;
    in.slabs = m_slabs;
    // The paid amount stands outside SalaryInput: it does not affect the calculation. The clerk's
    // figure is r.paid, while r.out.paid is the one the calculation proposes.
    r.paid = num(txtPaid, "Paid Amt.");
    r.loanBalBefore = parseNumber(lblLoanBal->text());
    r.read = m_sources;
    // With a box that does not read there is no calculation, and its message becomes the refusal.
    // A caller that passes no badBox still finds the reason in r.out.refusal.
    if (bad.isEmpty())
        r.out = hr::ComputeSalary(in);
    else
        r.out.refusal = bad;
    if (badBox)
        *badBox = bad;
    return r;
}

// Writes a result into the grid and the total boxes. It also replaces txtPaid, so a paid amount
// typed earlier is lost at the next calculation; the paid amount is entered last.
void frmSalary::showResult(const hr::SalaryResult& r)
{
    for (int i = 0; i < 10; ++i)
        msflex->setTextMatrix(i + 1, 1, r.earnings[i].toString(2));
    msflex->setTextMatrix(12, 1, r.gross.toPlainString());
    for (int i = 0; i < 11; ++i)
        msflex->setTextMatrix(i + 1, 3, r.deductions[i].toString(2));
    msflex->setTextMatrix(12, 3, r.totalDeductions.toPlainString());
    txtGross->setText(r.gross.toPlainString());
    txtNetPay->setText(r.net.toString(2));
    txtPaid->setText(r.paid.toPlainString());
}

// Recomputes from the boxes and shows either the result or the reason there is none. The reason
// goes into a label and not a message box, because this runs at every key typed and a half-typed
// number must not interrupt the clerk.
void frmSalary::ComputeSalary()
{
    if (m_readFailed)
        return;
    QString bad;
    hr::SalaryRecord r = record(&bad);
    lblRefusal->setText(bad);
    if (!bad.isEmpty() || !r.out.refusal.isEmpty()) {
        // No stale figures: the result waits for boxes that read.
        lblRefusal->setText(bad.isEmpty() ? r.out.refusal : bad);
        txtNetPay->clear();
        txtPaid->clear();
        return;
    }
    if (r.out.computed)
        showResult(r.out);
}

// Runs at each key in the three day boxes. Figures that contradict one another are reported and
// put back within limits before the salary is computed. The corrections use setText, which emits
// no textEdited, so this function does not call itself.
void frmSalary::daysTyped(QLineEdit* box)
{
    const hr::SalaryMonth when = salaryMonth();
    const int calendar = QDate(when.year, when.month, 1).daysInMonth();
    const Decimal wd = parseNumber(txtWorkingDays->text());
    const Decimal dp = parseNumber(txtDaysPresent->text());
    const Decimal ld = parseNumber(txtLeaveDays->text());
    // A box that does not read as a number cannot be compared; ComputeSalary then shows the
    // refusal beside the button instead.
    if (!wd.isValid() || !dp.isValid() || !ld.isValid())
        return ComputeSalary();
    if (box == txtWorkingDays) {
        const QString why = hr::workingDaysRefusal(wd, dp, ld, calendar);
        if (!why.isEmpty()) {
            msgStop(why, salaryTitle());
            // A refused working-days figure falls back to the length of the month. For February
            // 2024, daysInMonth gives 29, so the box becomes 29.
            txtWorkingDays->setText(QString::number(calendar));
        }
    } else {
        // The last argument tells which of the two boxes was typed in, and the answer says which
        // to put back: present days to the working days, leave days to 0.
        const hr::DaysRefusal why = hr::daysRefusal(wd, dp, ld, box == txtDaysPresent);
        if (!why.text.isEmpty()) {
            msgStop(why.text, salaryTitle());
            if (why.resetPresent)
                txtDaysPresent->setText(wd.toPlainString());
            if (why.resetLeave)
                txtLeaveDays->setText(QStringLiteral("0"));
        }
    }
    ComputeSalary();
}

// Tests the working-days box alone. cmdSave_Click passes this on separately because the record
// holds numbers and no longer the text of the box.
bool frmSalary::daysEmpty() const { return txtWorkingDays->text().trimmed().isEmpty(); }

bool frmSalary::cmdCalc_Click()
{
    if (m_readFailed || !cmdCalc->isEnabled())
        return false;
    const hr::SalaryRecord r = record();
    const QString why = hr::calculateRefusal(r.in);
    if (!why.isEmpty()) {
        msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation, salaryTitle());
        // The focus is chosen by the opening words of the refusal, so these two prefixes must stay
        // in step with the texts of calculateRefusal. Any other refusal leaves the focus alone.
        if (why.startsWith(QLatin1String("Enter the Basic")))
            txtBasic->setFocus();
        else if (why.startsWith(QLatin1String("Enter the OT")))
            txtOTtimes->setFocus();
        return false;
    }
    ComputeSalary();
    return true;
}

// Checks, asks, writes, and then brings the screen in line with what was stored. Returns true once
// the salary is stored, and false when it was refused, declined or failed.
bool frmSalary::cmdSave_Click()
{
    // Rights and the lock hold here, not only on the button.
    if (!saveAllowed() || !cmdSave->isEnabled())
        return false;
    if (lockRefuses())
        return false;
    const QString title = salaryTitle();
    const bool modify = cmdSave->text() == QLatin1String("&Modify");
    // Built afresh from the boxes at this moment, so the amounts saved follow the inputs and not
    // the grid. The paid amount is the exception in that it is taken as the clerk left it.
    const hr::SalaryRecord r = record();
    QString error;
    // The loans as shown with the month: a loan changed since is the save's to find,
    // which shows the month again.
    const Decimal drawable = m_sources ? hr::recoverableLoanBalance(m_sources->loans, r.when) : Decimal();
    // The loan limit needs both numbers: what can still be recovered on the loans as shown, and
    // the instalment the stored month already holds, because a Modify replaces that instalment.
    const hr::SalaryCheck check = hr::checkSalary(r, modify, daysEmpty(), drawable, m_storedLoan);
    if (!check.passes()) {
        const MsgIcon icon = check.stop ? MsgIcon::Critical : MsgIcon::Information;
        // A question lets the clerk go on by answering Yes, after which the usual confirmation
        // still follows. The focus moves to the paid amount on any other answer. Every other
        // failed check ends the save and puts the focus on the box it names.
        if (check.question) {
            if (msgBox(check.text, MsgButtons::YesNo, icon, title) != MsgAnswer::Yes) {
                txtPaid->setFocus();
                return false;
            }
        } else {
            msgBox(check.text, MsgButtons::Ok, icon, title);
            switch (check.field) {
            case hr::SalaryField::Loan: txtLoan->setFocus(); break;
            case hr::SalaryField::Staff: lstStaff->setFocus(); break;
            case hr::SalaryField::Basic: txtBasic->setFocus(); break;
            case hr::SalaryField::SalDate: dtpSalDate->setFocus(); break;
            case hr::SalaryField::OtTimes: txtOTtimes->setFocus(); break;
            case hr::SalaryField::WorkingDays: txtWorkingDays->setFocus(); break;
            case hr::SalaryField::Gross: txtGross->setFocus(); break;
            default: break;
            }
            return false;
        }
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To ") + (modify ? QStringLiteral("Modify") : QStringLiteral("Save"))
                      + QLatin1Char('?'),
                  title))
        return false;
    // The outcomes below are tested in turn and each ends the function, so success is what remains
    // when none of them is set.
    const hr::SalaryWrite w = hr::saveSalary(prod().dbconnection, r, modify);
    if (w.employeeGone) {
        // Deleted on another workstation: the list shows the month's employees as
        // they are now, none chosen (the focus is given first, so that it chooses none).
        msgStop(w.refusal, title);
        lstStaff->setFocus();
        LoadEmployeesOfMonth();
        ClearSalaryFields();
        cmdSave->setEnabled(false);
        return false;
    }
    if (w.stale) {
        msgStop(hr::SalaryStaleText, title);
        // The stored month is no longer what the screen showed, so it is read anew and the typing
        // is dropped. When the sources have changed instead, showMonthAgain keeps the typing.
        ShowEmployeeMonth();
        return false;
    }
    if (!w.changed.isEmpty()) {
        msgStop(w.changed, title);
        showMonthAgain();
        return false;
    }
    if (!w.refusal.isEmpty()) {
        msgInfo(w.refusal, title);
        return false;
    }
    if (!w.error.isEmpty()) {
        prod().er_hnd(w.error, Clock::now());
        msgStop(QStringLiteral("The salary was not stored.\n") + w.error, title);
        return false;
    }
    msgInfo(QStringLiteral("Record Stored successfully."), title);
    // The month is now stored, so the next press must modify it. The caption has to change before
    // SetSalaryButtons at the end, which reads it to decide who may still save.
    cmdSave->setText(QStringLiteral("&Modify"));
    // The baseline for a further Modify without reading the month again: the instalment now stored
    // is the one just saved.
    m_storedLoan = r.in.loan;
    // The loans as this save left them: a Modify is compared with these.
    QList<hr::LoanAsRead> loans;
    // The salary is already stored at this point, so a failure here still returns true. failRead
    // blocks further saving, because a Modify would otherwise be compared with loans from before
    // this save.
    if (!hr::LoadLoans(prod().dbconnection, r.staffId, &loans, &error)) {
        failRead(error);
        return true;
    }
    if (m_sources)
        m_sources->loans = loans;
    const hr::LoanDue due = hr::loanDueOf(loans, r.when.year, r.when.month, &error);
    if (due.ok)
        lblLoanBal->setText(due.balance.toString(2));
    // A rights-3 user may not change the month now saved.
    SetSalaryButtons();
    return true;
}

// Deletes the stored month after the same test as saving, so a locked month, a failed read or
// ViewNew rights are refused. A month captioned "&Save" has nothing stored to delete.
bool frmSalary::cmdDelete_Click()
{
    const QString title = salaryTitle();
    const int id = selectedStaffId();
    if (id <= 0 || cmdSave->text() == QLatin1String("&Save")) {
        msgInfo(QStringLiteral("No Data to Delete!!!"), title);
        return false;
    }
    if (!saveAllowed() || !cmdSave->isEnabled()) {
        msgInfo(QStringLiteral("You Cannot Delete this Salary!!!"), title);
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete?"), title))
        return false;
    const hr::SalaryWrite w = hr::deleteSalary(prod().dbconnection, id, salaryMonth());
    if (w.stale) {
        msgStop(QStringLiteral("This salary was deleted on another workstation; it is shown again."), title);
        // Someone else deleted the row first, so the month is read again and now appears as one
        // not yet stored.
        ShowEmployeeMonth();
        return false;
    }
    if (!w.refusal.isEmpty()) {
        msgInfo(w.refusal, title);
        return false;
    }
    if (!w.error.isEmpty()) {
        prod().er_hnd(w.error, Clock::now());
        msgStop(QStringLiteral("The salary was not deleted.\n") + w.error, title);
        return false;
    }
    {
        // Leaves no employee chosen without starting a read of the month just deleted. Because the
        // row is then -1, a click on the same employee counts as a change and shows the month
        // again.
        QSignalBlocker block(lstStaff);
        lstStaff->setCurrentRow(-1);
    }
    ClearSalaryFields();
    msgInfo(QStringLiteral("Record Deleted successfully."), title);
    return true;
}

} // namespace velto
