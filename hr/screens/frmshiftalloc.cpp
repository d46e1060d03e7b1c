/*
 * Shows the employees' four-week shift letters and weekly off in a grid, checks them and stores
 * them as one plan with a preparation date. Loading fills the grid through readShiftPlan; while
 * the user types, weekKey filters the week cells and matchDay keeps the day list in step with the
 * weekly-off cell. Saving closes the editor, turns the grid into rows, has them checked, asks the
 * user and only then stores them. A failed read leaves m_readFailed set, which blocks saving.
 * Printing works from the grid itself.
 */
#include "hr/screens/frmshiftalloc.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/flexgridsource.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velto {

namespace {
// Read from the session at each call, so a message box carries the title that holds at that
// moment.
QString shiftTitle() { return session().msgtxt; }
} // namespace

frmShiftAlloc::frmShiftAlloc(QWidget* parent)
    : ScreenBase(QStringLiteral("frmShiftAlloc"), QStringLiteral("mnuShiftAlloc"), parent)
{
    setWindowTitle(QStringLiteral("Shift Allocation"));
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setCols(7);
    msflex->setFixedCols(2);
    msflex->setClickAppendsFirstRow(false);
    msflex->setHeaders({QStringLiteral("Id"), QStringLiteral("Staff Name"), QStringLiteral("Week1"), QStringLiteral("Week2"),
                        QStringLiteral("Week3"), QStringLiteral("Week4"), QStringLiteral("WEEKLY OFF")});
    msflex->setHeaderBold(true);
    // Zero width hides the id, but the column must stay filled: gridRows takes each employee's
    // staff id from it.
    msflex->setColWidth(ColId, 0);
    msflex->setColWidth(ColName, 200);
    for (int c = ColWeek1; c <= ColWeek4; ++c) {
        msflex->setColWidth(c, 60);
        msflex->setColAlignment(c, Qt::AlignCenter);
        msflex->setColMaxLength(c, 1);
    }
    msflex->setColWidth(ColWeeklyOff, 110);
    msflex->setColMaxLength(ColWeeklyOff, 10);
    // The rows stand for the employees loaded into the plan, so the keys may not append one, and a
    // row with empty cells still does not count as blank.
    msflex->keyRules().canAppend = [](int) { return false; };
    msflex->keyRules().isBlankRow = [](int) { return false; };
    msflex->keyRules().upRemovesOnlyRow = false;
    lstDays = new QListWidget(this);
    lstDays->setObjectName(QStringLiteral("lstDays"));
    lstDays->hide();
    msflex->setColPickList(ColWeeklyOff, lstDays);
    // Enter goes on to the next employee also from a weekly off left blank (Save
    // names it), as it does from the weeks.
    msflex->setColEnterMove(ColWeeklyOff, FlexGrid::EnterMove::NextColumn);
    // The hook sees a key first; true from weekKey means the key is used up, false leaves it to
    // the grid.
    msflex->setKeyHook([this](QKeyEvent* e, int row, int col) { return weekKey(e, row, col); });
    left->addWidget(msflex, 1);
    top->addLayout(left, 1);

    auto* side = new QVBoxLayout;
    auto* dateBox = new QGroupBox(QStringLiteral("Preparation Date"), this);
    auto* dg = new QVBoxLayout(dateBox);
    dtpPrepDate = new QDateEdit(dateBox);
    dtpPrepDate->setObjectName(QStringLiteral("dtpPrepDate"));
    dtpPrepDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpPrepDate->setCalendarPopup(true);
    lblDay = new QLabel(dateBox);
    lblDay->setObjectName(QStringLiteral("lblDay"));
    lblShfitSTDt = new QLabel(dateBox);
    lblShfitSTDt->setObjectName(QStringLiteral("lblShfitSTDt"));
    lblShfitSTWK = new QLabel(dateBox);
    lblShfitSTWK->setObjectName(QStringLiteral("lblShfitSTWK"));
    dg->addWidget(dtpPrepDate);
    dg->addWidget(lblDay);
    dg->addWidget(lblShfitSTDt);
    dg->addWidget(lblShfitSTWK);
    side->addWidget(dateBox);
    side->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    side->addWidget(cmdSave);
    side->addWidget(cmdPrint);
    side->addWidget(cmdExit);
    top->addLayout(side);

    connect(dtpPrepDate, &QDateEdit::dateChanged, this, [this] { showDateLabels(); });
    // A click on the id or name column of a data row opens that employee's Week1 cell, as those
    // two columns are fixed. Header clicks are ignored.
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int col) {
        if (row >= msflex->firstDataRow() && col < ColWeek1)
            msflex->openCell(row, ColWeek1);
    });
    connect(msflex, &FlexGrid::cellChanged, this, [this](int row, int col) { matchDay(row, col); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    resize(760, 480);
}

void frmShiftAlloc::onLoad()
{
    const QDate today = Clock::today();
    dtpPrepDate->setMaximumDate(today);
    // Day n goes into list row n - 1, the order matchDay relies on when it selects a row. The
    // numbers are those of QDate::dayOfWeek, 1 for Monday to 7 for Sunday.
    for (int n = 1; n <= 7; ++n) {
        auto* it = new QListWidgetItem(hr::weekdayName(n), lstDays);
        it->setData(Qt::UserRole, n);
    }
    hr::ShiftPlan plan;
    QString error;
    // The result is kept for the life of the screen: after a failed read the grid may not show the
    // stored plan, so saving over it stays blocked.
    m_readFailed = !hr::readShiftPlan(prod().dbconnection, &plan, &error);
    if (m_readFailed)
        prod().reportFailure(error);
    for (const hr::ShiftRow& r : plan.rows)
        msflex->addRow({QString::number(r.staffId), r.name, r.weeks[0], r.weeks[1], r.weeks[2], r.weeks[3],
                        hr::weekdayName(r.weeklyOff)});
    // A valid stored date marks an existing plan. Only the caption and the starting date differ;
    // cmdSave_Click takes the same path for both.
    if (plan.prepDate.isValid()) {
        dtpPrepDate->setDate(plan.prepDate);
        cmdSave->setText(QStringLiteral("&Modify"));
    } else {
        dtpPrepDate->setDate(today);
        cmdSave->setText(QStringLiteral("&Save"));
    }
    // Needed although dateChanged is connected: the signal comes only when the date really
    // changes, so setting the date already shown would leave the labels empty.
    showDateLabels();
    cmdSave->setEnabled(rightsValue() > rights::ViewNew && !m_readFailed);
    // The plan is typed at once: the first employee's first week takes the keys.
    if (cmdSave->isEnabled() && msflex->hasDataRows())
        msflex->openCell(msflex->firstDataRow(), ColWeek1);
}

void frmShiftAlloc::showDateLabels()
{
    const QDate d = dtpPrepDate->date();
    lblDay->setText(hr::weekdayName(d.dayOfWeek()));
    lblShfitSTDt->setText(QStringLiteral("Shift Start Date\n") + hr::shiftStartDate(d).toString(QStringLiteral("dd/MM/yyyy")));
    lblShfitSTWK->setText(QStringLiteral("Shift Start Week\n") + QString::number(hr::sundayWeekNumber(d)));
}

// Lets a week cell hold one shift letter or nothing. Returns true when the key has been dealt with
// here.
bool frmShiftAlloc::weekKey(QKeyEvent* e, int row, int col)
{
    if (col < ColWeek1 || col > ColWeek4)
        return false;  // the weekly-off cell takes any text, its list follows
    const QString t = e->text().toUpper();
    // Backspace empties the whole cell, which holds one character at most.
    if (e->key() == Qt::Key_Backspace) {
        msflex->editor()->setText(QString());
        return true;
    }
    // The letter replaces the cell's text instead of being inserted, so a filled cell can be
    // overtyped despite its maximum length of 1. The size test keeps keys without text, such as
    // the arrows, out of the lookup.
    if (t.size() == 1 && hr::ShiftLetters.contains(t)) {
        msflex->editor()->setText(t);
        return true;
    }
    // Moves and Enter keep their grid meaning; any other printable key is ignored.
    return !t.isEmpty() && t.at(0).isPrint();
}

// Selects the day that the typed beginning matches, reading the open editor rather than the grid
// cell. Day 3 selects list row 2; no match gives 0 and clears the selection.
void frmShiftAlloc::matchDay(int, int col)
{
    if (col != ColWeeklyOff)
        return;
    const int n = hr::weekdayStartingWith(msflex->editor()->text());
    if (n == 0)
        lstDays->setCurrentRow(-1);
    else
        lstDays->setCurrentRow(n - 1);
}

// Builds one row per data row in grid order, so index i in the list is grid row firstDataRow() +
// i. The refusals of the check and of the save are traced back to a cell by this.
QList<hr::ShiftRow> frmShiftAlloc::gridRows() const
{
    QList<hr::ShiftRow> rows;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        hr::ShiftRow s;
        s.staffId = msflex->TextMatrix(r, ColId).toInt();
        s.name = msflex->TextMatrix(r, ColName);
        for (int w = 0; w < 4; ++w)
            s.weeks[w] = msflex->TextMatrix(r, ColWeek1 + w).trimmed().toUpper();
        // The cell holds the day's name, while the plan keeps its number.
        s.weeklyOff = hr::weekdayNumber(msflex->TextMatrix(r, ColWeeklyOff).trimmed());
        rows << s;
    }
    return rows;
}

bool frmShiftAlloc::ValidateShiftAllocation()
{
    const hr::ShiftRefusal refusal = hr::checkShiftPlan(gridRows());
    if (refusal.ok())
        return true;
    // Told first, then the editor goes back on the cell it names: opened before the
    // message, the cell showed its list of days over the next rows, where the clerk's
    // double-click aimed at the next employee took a day into this one.
    msgStop(refusal.text, shiftTitle());
    // The refusal counts rows from 0 and weeks from 1, with week 0 meaning the weekly off: week 3
    // opens ColWeek1 + 2, the Week3 column. A negative row names no cell.
    if (refusal.row >= 0)
        msflex->openCell(msflex->firstDataRow() + refusal.row, refusal.week ? ColWeek1 + refusal.week - 1 : ColWeeklyOff);
    return false;
}

bool frmShiftAlloc::cmdSave_Click()
{
    // The rights and the read are tested here again, so the rule does not rest on the button's
    // state alone.
    if (!cmdSave->isEnabled() || m_readFailed || rightsValue() <= rights::ViewNew)
        return false;
    if (lockRefuses())
        return false;
    // The editor is closed before the rows are read for the check and the save.
    msflex->hideEditor();
    if (!ValidateShiftAllocation())
        return false;
    if (!msgYesNo(QStringLiteral("Are You Sure To Save?"), shiftTitle()))
        return false;
    bool dated = false;
    // Kept in a variable because the outcome's line is an index into exactly this list.
    const QList<hr::ShiftRow> rows = gridRows();
    const DocOutcome o = hr::saveShiftPlan(prod().dbconnection, rows, dtpPrepDate->date(), &dated);
    // A refusal brings its own wording and may name a row; other failures are handled further down
    // with a general message.
    if (o.refusedToUser()) {
        msgStop(o.text, shiftTitle());
        if (o.line >= 0 && o.line < rows.size()) {
            const int row = msflex->firstDataRow() + o.line;
            // Deleted on another workstation: the plan lists the employees as they
            // are now; what was typed for the others stays, to be saved again.
            if (o.field == QLatin1String("employee"))
                msflex->removeRow(row);
            // After a removal the next employee has moved up into this row. If the last one was
            // removed, the minimum steps back: with data rows 1 to 3 and row 3 gone, row 2 is
            // opened.
            if (msflex->hasDataRows())
                msflex->openCell(std::min(row, msflex->lastRow()), ColWeek1);
        }
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The shift plan was not stored.\n") + o.text, shiftTitle());
        return false;
    }
    // The shifts are stored in either case; dated only tells whether the preparation date was
    // stored with them.
    msgInfo(dated ? QStringLiteral("Records Saved Successfully")
                  : QStringLiteral("Records Saved Successfully\nThe preparation date was not stored: enter the company "
                                   "details first (Master --> My Company Details)."),
            shiftTitle());
    return true;
}

void frmShiftAlloc::cmdPrint_Click()
{
    if (!msflex->hasDataRows()) {
        msgWarn(QStringLiteral("No data to Print..."), shiftTitle());
        return;
    }
    msflex->hideEditor();
    // Printing can fail in two ways, a false result or a PrintError. The user gets the same
    // message for both, and the exception's text goes to errorTail.
    try {
        clsExcelPrint xl;
        xl.print_preview_XL(FlexGridSource(*msflex), true, QStringLiteral("Shift Allocation"), prod().dbconnection);
        if (!xl.PrintPreview(this))
            msgWarn(QStringLiteral("Printer Error !!!"), shiftTitle());
    } catch (const print::PrintError& e) {
        errorTail(e.message(), -1);
        msgWarn(QStringLiteral("Printer Error !!!"), shiftTitle());
    }
}

} // namespace velto
