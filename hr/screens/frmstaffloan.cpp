/*
 * Builds the loan issue screen: choosing an employee in the list fills an editable grid with his
 * loans and a read-only grid below with what the salaries recovered. lstStaff_Click is the hub,
 * emptying both grids, reading again, and setting the caption and state of Save; a finished save
 * or delete returns through it so that the grid and m_stored come from the same read. Keys in the
 * loan grid go through editorKey and clicks through employeeChosen and then msfMain_Click. A
 * failed read sets m_readFailed, which blocks Save and Delete until the next selection is read.
 */
#include "hr/screens/frmstaffloan.h"

#include "core/platform/appstate.h"
#include "core/platform/keymarks.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "masters/parties/employees.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velto {

namespace {
QString loanTitle() { return session().msgtxt; }

// A text that parseNumber cannot read counts as zero, so the balance sum and the isZero tests on
// the cells need no separate check for bad input.
Decimal cellNumber(const FlexGrid* g, int row, int col)
{
    const Decimal d = parseNumber(g->TextMatrix(row, col));
    return d.isValid() ? d : Decimal();
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

frmStaffLoan::frmStaffLoan(QWidget* parent) : ScreenBase(QStringLiteral("frmStaffLoan"), QString(), parent)
{
    setWindowTitle(QStringLiteral("Employee Loan Issue"));
    setHelpPage(QStringLiteral("TransHRStaffLoan.htm"));
    auto* top = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    chkEmpCurr = new QCheckBox(QStringLiteral("Show Only Current Employees"), this);
    chkEmpCurr->setObjectName(QStringLiteral("chkEmpCurr"));
    lstStaff = new QListWidget(this);
    lstStaff->setObjectName(QStringLiteral("lstStaff"));
    lstStaff->setMinimumWidth(190);
    lstStaff->setMaximumWidth(210);
    left->addWidget(chkEmpCurr);
    left->addWidget(lstStaff, 1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setMinimumWidth(200);
    lblName->setFrameShape(QFrame::StyledPanel);
    lblLoanBal = new QLabel(this);
    lblLoanBal->setObjectName(QStringLiteral("lblLoanBal"));
    lblLoanBal->setMinimumWidth(110);
    lblLoanBal->setFrameShape(QFrame::StyledPanel);
    lblLoanBal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    head->addWidget(caption(QStringLiteral("NAME"), this));
    head->addWidget(lblName, 1);
    head->addSpacing(16);
    head->addWidget(caption(QStringLiteral("LOAN BALANCE"), this));
    head->addWidget(lblLoanBal);
    right->addLayout(head);

    auto* loanBox = new QGroupBox(QStringLiteral("Loan Details"), this);
    auto* lv = new QVBoxLayout(loanBox);
    msfMain = new FlexGrid(loanBox);
    msfMain->setObjectName(QStringLiteral("msfMain"));
    msfMain->setCols(7);
    // The headings wrap where the words would in a header row of three lines.
    msfMain->setHeaders({QStringLiteral("Loan\nNo."), QStringLiteral("Sl.No"), QStringLiteral("Description\n(Loan Iss. Reason)"),
                         QStringLiteral("Loan Amt."), QStringLiteral("No. of Months\n(to recover)"),
                         QStringLiteral("Date Of Issue\n(dd/mm/yyyy)"), QStringLiteral("Balance")});
    msfMain->setHeaderBold(true);
    msfMain->table()->horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 10);
    msfMain->table()->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    const int widths[] = {50, 42, 190, 80, 108, 108, 80};
    // The bound is fixed at seven, one width per entry of LoanColumn; a column added to the enum
    // needs a width here and a higher bound.
    for (int c = 0; c < 7; ++c)
        msfMain->setColWidth(c, widths[c]);
    // These three are filled by the screen: number and serial by lstStaff_Click or addLoanRow, the
    // balance from the read or from the amount typed.
    for (int c : {ColLoanNo, ColSlNo, ColBalance})
        msfMain->setColDisplayOnly(c, true);
    for (int c : {ColAmt, ColMonths, ColBalance})
        msfMain->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    msfMain->setColFigures({ColAmt, ColBalance}, FlexGrid::Figure::Amount);
    msfMain->setColFigure(ColMonths, QStringLiteral("99999"));  // the five characters the cell takes
    msfMain->setGivingCols({ColDescr});
    msfMain->setColMaxLength(ColDescr, 100);
    msfMain->setColMaxLength(ColAmt, 10);
    msfMain->setColMaxLength(ColMonths, 5);
    msfMain->setColMaxLength(ColDOI, 10);
    msfMain->setColKeyFilter(ColAmt, FlexGrid::KeyFilter::Decimal);
    msfMain->setColKeyFilter(ColMonths, FlexGrid::KeyFilter::Decimal);
    // Enter must not carry the focus away from the date, because editorKey uses it there to go
    // down a row or to append a new one.
    KeyFilterOptions date;
    date.extraChars = QStringLiteral("/");
    date.enterMovesFocus = false;
    msfMain->setColKeyFilter(ColDOI, date);
    msfMain->setNumberColumn(-1);
    // New rows come from addLoanRow alone, since each needs a loan number and a serial before it
    // is typed in.
    msfMain->setClickAppendsFirstRow(false);
    msfMain->setKeyHook([this](QKeyEvent* e, int row, int col) { return editorKey(e->key(), e->text(), row, col); });
    lv->addWidget(msfMain);
    right->addWidget(loanBox, 3);

    auto* recBox = new QGroupBox(QStringLiteral("Loan Recovery Details"), this);
    auto* rv = new QVBoxLayout(recBox);
    chkDetails = new QCheckBox(QStringLiteral("Show Details"), recBox);
    chkDetails->setObjectName(QStringLiteral("chkDetails"));
    rv->addWidget(chkDetails);
    msflex = new FlexGrid(recBox);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setCols(4);
    msflex->setHeaders({QStringLiteral("Loan No."), QStringLiteral("Deducted Date"), QStringLiteral("Amt. Deducted"),
                        QStringLiteral("Deducted From")});
    msflex->setHeaderBold(true);
    msflex->table()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int recWidths[] = {70, 110, 110, 120};
    for (int c = 0; c < 4; ++c)
        msflex->setColWidth(c, recWidths[c]);
    msflex->setColAlignment(RecAmount, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigure(RecAmount, FlexGrid::Figure::Amount);
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setClickAppendsFirstRow(false);
    rv->addWidget(msflex);
    right->addWidget(recBox, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdExit);
    right->addLayout(buttons);
    top->addLayout(right, 1);

    connect(chkEmpCurr, &QCheckBox::clicked, this, [this] { chkEmpCurr_Click(); });
    // This signal also follows row changes made by code, which is why chkEmpCurr_Click blocks the
    // list's signals while it refills it.
    connect(lstStaff, &QListWidget::currentRowChanged, this, [this] { lstStaff_Click(); });
    connect(chkDetails, &QCheckBox::clicked, this, [this] { chkDetails_Click(); });
    // Every way into the loans' grid, a click or a key, passes the same check.
    msfMain->setOpenGate([this] { return employeeChosen(); });
    connect(msfMain, &FlexGrid::clicked, this, [this](int row, int col) { msfMain_Click(row, col); });
    // A new loan's balance follows its amount as it is typed.
    connect(msfMain, &FlexGrid::cellChanged, this, [this](int row, int col) {
        // The amount is copied as typed, also for a stored loan that is not yet under recovery:
        // correcting 5000 to 6000 makes the balance 6000. A loan under recovery is left out
        // because its balance no longer equals its amount. The column test ends the matter if
        // writing the balance raises the signal again.
        if (col == ColAmt && !isRowReadOnly(row))
            msfMain->setTextMatrix(row, ColBalance, msfMain->TextMatrix(row, ColAmt));
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    resize(960, 600);
}

void frmStaffLoan::onLoad()
{
    // Read here rather than through the screen base, which would also register the
    // screen in the screen lock.
    m_rights = rights::value(prod().dbconnection, session().CurrentUserId, QStringLiteral("mnuStaffLoan"));
    // setChecked does not raise clicked, so the handler is called directly to fill the list. The
    // rights are read before this because lstStaff_Click sets the buttons from them.
    chkEmpCurr->setChecked(true);
    chkEmpCurr_Click();
}

// The button's caption is part of the state here, so lstStaff_Click must set it before asking. A
// user at ViewNew may store an employee's first loans, but once they are stored the caption turns
// to "&Modify" and this returns false for him.
bool frmStaffLoan::saveAllowed() const
{
    if (m_rights >= rights::ViewNewModify)
        return true;
    return m_rights == rights::ViewNew && cmdSave->text() == QLatin1String("&Save");
}

bool frmStaffLoan::deleteAllowed() const { return m_rights >= rights::All; }

// Returns 0 when nobody is chosen. The current row alone does not prove a choice, as a list can
// have a current row that is not selected, so both are tested.
int frmStaffLoan::selectedStaffId() const
{
    const int row = lstStaff->currentRow();
    return row < 0 || !lstStaff->item(row)->isSelected() ? 0 : itemData(lstStaff, row);
}

QString frmStaffLoan::correspondenceKey() const
{
    const int id = selectedStaffId();
    return id > 0 ? QString::number(id) : QString();
}

QString frmStaffLoan::correspondenceAddressee() const
{
    return selectedStaffId() > 0 ? lstStaff->currentItem()->text() : QString();
}

// With the signals blocked, the refill does not run lstStaff_Click, and it ends with no one
// selected. Loans shown before therefore stay in the grid until an employee is picked or
// employeeChosen clears them.
void frmStaffLoan::chkEmpCurr_Click()
{
    {
        QSignalBlocker block(lstStaff);
        load_list(prod(), lstStaff, employees::nameListSql(chkEmpCurr->isChecked()));
        lstStaff->setCurrentRow(-1);
        lstStaff->clearSelection();
    }
}

// Used by the loan read, the recovery read and the numbering of a new row. The flag outlasts the
// disabled buttons, so cmdSave_Click and cmdDelete_Click test it as well; lstStaff_Click alone
// clears it.
void frmStaffLoan::setReadFailed(const QString& error)
{
    // Nothing the screen did not read is ever saved or deleted over.
    m_readFailed = true;
    prod().reportFailure(error);
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

// Everything of the previous employee is emptied before the first early return, so a failed read
// or an empty selection leaves none of his loans behind. With no one selected the buttons keep
// their state, which is why the refused branch of cmdSave_Click disables them itself.
void frmStaffLoan::lstStaff_Click()
{
    msfMain->clearData();
    msflex->clearData();
    m_stored.clear();
    m_readFailed = false;
    lblName->clear();
    lblLoanBal->clear();
    const int id = selectedStaffId();
    if (id <= 0)
        return;
    QList<hr::StaffLoan> loans;
    QString error;
    if (!hr::readStaffLoans(prod().dbconnection, id, &loans, &error)) {
        setReadFailed(error);
        return;
    }
    int serial = 0;
    for (const hr::StaffLoan& l : loans) {
        // Keyed by the number shown in the first column, which is how isRowReadOnly and gridRows
        // find the stored loan of a row.
        m_stored.insert(l.loanId, l);
        msfMain->addRow({QString::number(l.loanId), QString::number(++serial), l.descr, l.amt.toString(2),
                         l.months.toPlainString(), l.doi.toString(QStringLiteral("dd/MM/yyyy")), l.balance.toString(2)});
    }
    // Must come before saveAllowed below, which reads this caption.
    cmdSave->setText(loans.isEmpty() ? QStringLiteral("&Save") : QStringLiteral("&Modify"));
    if (loans.isEmpty())
        addLoanRow();
    else
        moveTo(msfMain->firstDataRow(), ColDescr);
    ShowLoanRecoveries(!loans.isEmpty());
    // Covers a failed numbering in addLoanRow as well as a failed recovery read; going on would
    // enable the buttons that setReadFailed has just disabled.
    if (m_readFailed)
        return;
    cmdSave->setEnabled(saveAllowed());
    cmdDelete->setEnabled(deleteAllowed());
}

// Each salary gives one bold summary row without a loan number, followed by a plain row per loan
// it reduced. A salary that recovered 1500, of which 1000 on loan 7 and 500 on loan 9, gives three
// rows. The name and the total balance are filled for an employee without loans too, but not after
// a failed read.
void frmStaffLoan::ShowLoanRecoveries(bool hasLoans)
{
    msflex->clearData();
    if (hasLoans) {
        // The rows added below have not been hidden by chkDetails_Click, so the box is ticked to
        // agree with them.
        chkDetails->setChecked(true);
        QList<hr::LoanRecoveryEntry> entries;
        QString error;
        if (!hr::readLoanRecoveries(prod().dbconnection, selectedStaffId(), &entries, &error)) {
            setReadFailed(error);
            return;
        }
        for (const hr::LoanRecoveryEntry& e : entries) {
            const int r = msflex->addRow({QString(), e.salDate, e.amount.toString(2), QStringLiteral("(Salary)")});
            // The bold type is also the mark by which chkDetails_Click tells a summary row from a
            // share; changing it here breaks the hiding there.
            for (int c = RecDate; c <= RecFrom; ++c)
                msflex->setCellBold(r, c, true);
            for (const auto& [loanId, amount] : e.shares)
                msflex->addRow({QString::number(loanId), e.salDate, amount.toString(2)});
        }
    }
    lblName->setText(lstStaff->currentItem() ? lstStaff->currentItem()->text() : QString());
    // Summed from the grid as it was just filled; a blank new row adds zero. Amounts typed later
    // do not change this label until the loans are read again.
    Decimal total;
    for (int r = msfMain->firstDataRow(); r <= msfMain->lastRow(); ++r)
        total += cellNumber(msfMain, r, ColBalance);
    lblLoanBal->setText(total.toString(2));
}

// Share rows are given height 0 rather than removed, so showing them again needs no new read.
// Summary rows keep their height either way.
void frmStaffLoan::chkDetails_Click()
{
    if (!msflex->hasDataRows())
        return;
    const int height = msflex->table()->verticalHeader()->defaultSectionSize();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const bool summary = msflex->cellBold(r, RecDate);
        msflex->setRowHeight(r, chkDetails->isChecked() || summary ? height : 0);
    }
}

// A row whose number is not in m_stored is a new loan and stays editable.
bool frmStaffLoan::isRowReadOnly(int row) const
{
    const auto it = m_stored.constFind(msfMain->TextMatrix(row, ColLoanNo).toInt());
    return it != m_stored.constEnd() && it->underRecovery();
}

// The step is the direction of travel, 1 or -1, so the cursor passes over a locked amount instead
// of stopping on it. On such a row, Right from ColDescr (2) asks for 3 and gets 4, and Left from
// ColMonths (4) asks for 3 and gets 2.
int frmStaffLoan::skipAmount(int row, int col, int step) const
{
    return col == ColAmt && isRowReadOnly(row) ? col + step : col;
}

// A row outside the data is ignored, so callers may pass row + 1 or row - 1 without looking for
// the grid's ends.
void frmStaffLoan::moveTo(int row, int col)
{
    if (row >= msfMain->firstDataRow() && row <= msfMain->lastRow())
        msfMain->openCell(row, col);
}

// The condition for appending another row: all four typed fields must hold something usable, and a
// zero amount or zero months counts as missing.
bool frmStaffLoan::rowComplete(int row) const
{
    return !msfMain->TextMatrix(row, ColDescr).trimmed().isEmpty() && !cellNumber(msfMain, row, ColAmt).isZero()
        && !cellNumber(msfMain, row, ColMonths).isZero() && hr::loanIssueDate(msfMain->TextMatrix(row, ColDOI)).isValid();
}

// Not the opposite of rowComplete: a row with only a description is neither, so Down adds nothing
// below it and Up does not remove it.
bool frmStaffLoan::rowEmpty(int row) const
{
    return msfMain->TextMatrix(row, ColDescr).trimmed().isEmpty() && msfMain->TextMatrix(row, ColDOI).trimmed().isEmpty()
        && cellNumber(msfMain, row, ColAmt).isZero() && cellNumber(msfMain, row, ColMonths).isZero();
}

// Returns 0 on failure, already reported through setReadFailed, and addLoanRow then adds nothing.
// The number is provisional, since the save takes its own.
int frmStaffLoan::nextLoanId()
{
    const NewKey k = MaxPlusOneKey(prod().dbconnection, QStringLiteral("StaffLoan"), QStringLiteral("LoanId"));
    if (!k.ok()) {
        setReadFailed(k.error);
        return 0;
    }
    return k.key;
}

// The database does not know rows that are still unsaved, so the number is the larger of its next
// key and the last row's number plus one. With 41 as the highest stored key, the first new row
// gets 42; for the second the database still answers 42, and the last row makes it 43.
void frmStaffLoan::addLoanRow()
{
    const int next = nextLoanId();
    if (next <= 0)
        return;
    int serial = 1;
    int loanId = next;
    if (msfMain->hasDataRows()) {
        const int last = msfMain->lastRow();
        serial = msfMain->TextMatrix(last, ColSlNo).toInt() + 1;
        const int after = msfMain->TextMatrix(last, ColLoanNo).toInt() + 1;
        loanId = after >= next ? after : next;
    }
    const int row = msfMain->addRow({QString::number(loanId), QString::number(serial)});
    moveTo(row, ColDescr);
}

// Returning true means the key is dealt with here, false leaves it to the grid and its editor.
bool frmStaffLoan::editorKey(int key, const QString& text, int row, int col)
{
    const bool readOnly = isRowReadOnly(row);
    const QLineEdit* ed = msfMain->editor();
    const int first = msfMain->firstDataRow();
    const int last = msfMain->lastRow();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes on only from a filled field: a blank description or a zero amount or months
        // keeps the cursor where it is. On a loan under recovery it goes from the description
        // straight to the months.
        if (col == ColDescr) {
            if (!msfMain->TextMatrix(row, ColDescr).trimmed().isEmpty())
                moveTo(row, readOnly ? ColMonths : ColAmt);
        } else if (col == ColAmt || col == ColMonths) {
            if (!cellNumber(msfMain, row, col).isZero())
                moveTo(row, col + 1);
        } else if (col == ColDOI) {
            // On the last row Enter adds a loan only when the row is complete; otherwise the
            // cursor stays on the date.
            if (row < last)
                moveTo(row + 1, ColDescr);
            else if (rowComplete(row))
                addLoanRow();
        }
        return true;
    case Qt::Key_Down:
        if (row < last)
            moveTo(row + 1, skipAmount(row + 1, col, 1));
        else if (rowComplete(row))
            addLoanRow();
        return true;
    case Qt::Key_Up:
        if (row > first) {
            // Leaving an untouched last row upwards drops it, so an abandoned new loan does not
            // reach the check at the save. The first row is never removed, because of the test
            // above.
            if (row == last && rowEmpty(row))
                msfMain->removeRow(row);
            moveTo(row - 1, skipAmount(row - 1, col, 1));
        }
        return true;
    case Qt::Key_Right:
        // Right leaves the cell only with the caret at the end of a text that is not blank; until
        // then the editor moves its own caret. From the date it goes to the next row, and on the
        // last row moveTo ignores it.
        if (ed->cursorPosition() < ed->text().size() || ed->text().trimmed().isEmpty())
            return false;
        if (col == ColDOI)
            moveTo(row + 1, ColDescr);
        else
            moveTo(row, skipAmount(row, col + 1, 1));
        return true;
    case Qt::Key_Left:
        // The mirror of Right: the cell is left only with the caret at the start and nothing
        // selected, and from the description the cursor goes to the date of the row above.
        if (ed->cursorPosition() > 0 || ed->hasSelectedText())
            return false;
        if (col == ColDescr)
            moveTo(row - 1, ColDOI);
        else
            moveTo(row, skipAmount(row, col - 1, -1));
        return true;
    // Named so that they still work on a loan under recovery, where the default branch swallows
    // whatever else is pressed.
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    default:
        // A loan under recovery keeps what the salary reduced: nothing is typed.
        if (readOnly)
            return true;
        if (col == ColDOI && text == QLatin1String(".") && ed->text().contains(QLatin1Char('.')))
            return true;
        return false;
    }
}

bool frmStaffLoan::employeeChosen()
{
    if (selectedStaffId() > 0)
        return true;
    // The loans still shown belong to no employee chosen (the list was read again).
    msgInfo(QStringLiteral("please select a Employee first..."), loanTitle());
    msfMain->hideEditor();
    msfMain->clearData();
    lstStaff->setFocus();
    return false;
}

// A click the grid's gate let through.
void frmStaffLoan::msfMain_Click(int row, int col)
{
    // Minus one leaves the grid's own choice of cell alone. The balance and a locked amount send
    // the cursor to the column beside them.
    int target = -1;
    if (col == ColBalance)
        target = ColDOI;
    else if (col == ColAmt && isRowReadOnly(row))
        target = ColMonths;
    // The grid opens the clicked cell after this signal; the move follows it.
    if (target >= 0)
        QTimer::singleShot(0, this, [this, row, target] { moveTo(row, target); });
}

// The cells go out as raw texts, in grid order and without skipping a row; cmdSave_Click relies on
// that order to find the row of a refusal.
QList<hr::StaffLoanText> frmStaffLoan::gridRows() const
{
    QList<hr::StaffLoanText> rows;
    for (int r = msfMain->firstDataRow(); r <= msfMain->lastRow(); ++r) {
        hr::StaffLoanText t;
        t.loanId = msfMain->TextMatrix(r, ColLoanNo).toInt();
        t.stored = m_stored.contains(t.loanId);
        t.readOnly = isRowReadOnly(r);
        t.descr = msfMain->TextMatrix(r, ColDescr);
        t.amount = msfMain->TextMatrix(r, ColAmt);
        t.months = msfMain->TextMatrix(r, ColMonths);
        t.doi = msfMain->TextMatrix(r, ColDOI);
        rows << t;
    }
    return rows;
}

// The button's conditions are tested again because the method can also be called without a click.
// It returns true only when the loans were stored.
bool frmStaffLoan::cmdSave_Click()
{
    if (m_readFailed || !cmdSave->isEnabled() || !saveAllowed())
        return false;
    const QString title = loanTitle();
    const int id = selectedStaffId();
    if (id <= 0) {
        msgStop(QStringLiteral("No Employee Name selected..... "), title);
        lstStaff->setFocus();
        return false;
    }
    // The open editor is closed before gridRows reads the cells.
    msfMain->hideEditor();
    const QList<hr::StaffLoanText> rows = gridRows();
    const hr::LoanRefusal refusal = hr::validateLoans(rows);
    if (!refusal.text.isEmpty()) {
        if (refusal.stop)
            msgStop(refusal.text, title);
        else
            msgInfo(refusal.text, title);
        if (refusal.row >= 0) {
            static const int cols[] = {ColDescr, ColAmt, ColMonths, ColDOI};
            // The refusal counts rows from 0 after the first data row, and its field is an index
            // into the columns above: row 1 with field 2 opens the months of the second loan. A
            // negative row means that no cell is to be opened.
            moveTo(msfMain->firstDataRow() + refusal.row, cols[refusal.field]);
        }
        return false;
    }
    // The question takes its verb from the caption, so "&Modify" asks "Are You Sure To Modify?".
    // The text is a copy, and the button keeps its ampersand.
    const QString verb = cmdSave->text().remove(QLatin1Char('&'));
    if (!msgYesNo(QStringLiteral("Are You Sure To ") + verb + QLatin1Char('?'), title))
        return false;
    const hr::LoanSave saved = hr::saveStaffLoans(prod().dbconnection, id, rows, lstStaff->currentItem()->text().trimmed());
    // Stale and refused are answered first because both replace what is shown. The general failure
    // further down leaves the typed rows in the grid, so that the user can try again.
    if (saved.stale) {
        msgStop(QStringLiteral("These loans were changed on another workstation; they are shown again."), title);
        lstStaff_Click();
        return false;
    }
    if (saved.refused) {
        // Deleted on another workstation: the list shows the employees as they are now,
        // none chosen (the focus is given first, so that it chooses none).
        msgStop(saved.error, title);
        lstStaff->setFocus();
        chkEmpCurr_Click();
        // The refill above raised no signal, so this is called directly; with no one selected it
        // only empties the grids and labels.
        lstStaff_Click();
        cmdSave->setEnabled(false);
        cmdDelete->setEnabled(false);
        return false;
    }
    if (!saved.ok()) {
        prod().er_hnd(saved.error, Clock::now());
        msgStop(QStringLiteral("The loans were not stored.\n") + saved.error, title);
        return false;
    }
    msgInfo(QStringLiteral("Record succussfully Stored ."), title);
    // The numbers of new loans are taken at the save: show what was stored.
    lstStaff_Click();
    // The reload sets this caption when it reads the loans; if that read fails it stops earlier,
    // and the caption would still say "&Save".
    cmdSave->setText(QStringLiteral("&Modify"));
    return true;
}

bool frmStaffLoan::cmdDelete_Click()
{
    if (m_readFailed || !cmdDelete->isEnabled() || !deleteAllowed())
        return false;
    const int id = selectedStaffId();
    if (id <= 0)
        return false;
    const QString title = loanTitle();
    if (!msgYesNo(QStringLiteral("This will Delete all the Loans containing 'Balance=Loan Amount(Issued)' \n\n"
                                 "Are You Sure To Delete?"),
                  title))
        return false;
    // Only the employee's id is passed, so rows typed but not saved play no part, and the reload
    // after a success drops them. An empty text means success.
    const QString why = hr::deleteUntouchedLoans(prod().dbconnection, id);
    if (!why.isEmpty()) {
        prod().er_hnd(why, Clock::now());
        msgStop(QStringLiteral("The loans were not deleted.\n") + why, title);
        return false;
    }
    msgInfo(QStringLiteral("Record succussfully Deleted ."), title);
    lstStaff_Click();
    return true;
}

} // namespace velto
