/*
 * A popup lists the employees on the left and the chosen one's leave years in a grid. Choosing an
 * employee runs LoadLeaveAccount, which rebuilds the grid and sets both the state and the caption
 * of the Modify button. Typing is limited to the allotment in the last row, and cmdModify_Click
 * checks, confirms and stores that one figure. F5 shows the total of present days for the year
 * before. m_readFailed and the disabled button both keep a save from running on an account that
 * was not read.
 */
#include "hr/screens/frmleave.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/windowdrag.h"
#include "masters/parties/employees.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {
QString leaveTitle() { return session().msgtxt; }
} // namespace

frmLeave::frmLeave(int staffId, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLeave"));
    setWindowTitle(QStringLiteral("Employee Leave Allocation"));
    auto* v = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    lstStaff = new QListWidget(this);
    lstStaff->setObjectName(QStringLiteral("lstStaff"));
    lstStaff->setMinimumWidth(180);
    body->addWidget(lstStaff);
    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setClickAppendsFirstRow(false);
    msflex->setCols(3);
    msflex->setHeaders({QStringLiteral("Year"), QStringLiteral("Leave Alloted"), QStringLiteral("Leave Balance")});
    msflex->setHeaderBold(true);
    msflex->setColWidth(ColYear, 60);
    msflex->setColWidth(ColAlloted, 100);
    msflex->setColWidth(ColBalance, 100);
    msflex->setColDisplayOnly(ColYear, true);
    msflex->setColDisplayOnly(ColBalance, true);
    // Six characters leave room for a figure such as 123.75.
    msflex->setColMaxLength(ColAlloted, 6);
    // The six characters the allotment takes; the balance below zero as well.
    msflex->setColFigures({ColAlloted, ColBalance}, QStringLiteral("-999999"));
    // The grid asks editorKey first; a true answer means the key goes no further.
    msflex->setKeyHook([this](QKeyEvent* e, int row, int col) { return editorKey(e, row, col); });
    msflex->setMinimumWidth(300);
    body->addWidget(msflex, 1);
    v->addLayout(body, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("Press F5 -->Total Present Days ( Last Year)"), this));
    foot->addStretch();
    cmdModify = new QPushButton(QStringLiteral("&Modify"), this);
    cmdModify->setObjectName(QStringLiteral("cmdModify"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    foot->addWidget(cmdModify);
    foot->addWidget(cmdExit);
    v->addLayout(foot);
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // Each change of the chosen row reloads the account, so code that refills the list must block
    // the list's signals.
    connect(lstStaff, &QListWidget::currentRowChanged, this, [this] { LoadLeaveAccount(); });
    dragByBackground(this);
    resize(560, 320);

    // Without a connection the widgets exist but the list stays empty; the caller finds out
    // through connected().
    if (!m_prod.Get_Connection())
        return;
    {
        // Filling the list and choosing the row would each be able to start a reload. Signals are
        // held back for the block, and the account is loaded once after it.
        QSignalBlocker block(lstStaff);
        load_list(m_prod, lstStaff, employees::nameListSql(true));
        lstStaff->setCurrentRow(Get_ListIndex_From_ItemData(lstStaff, staffId));
    }
    LoadLeaveAccount();
}

// Gives 0 when no row is chosen; callers treat 0 or less as no employee.
int frmLeave::selectedStaffId() const
{
    const int row = lstStaff->currentRow();
    return row < 0 ? 0 : itemData(lstStaff, row);
}

// Starts from an empty grid and a cleared failure flag, so a good read after a failed one makes
// the screen usable again. With no employee chosen nothing is read and the grid gets one blank row
// for the current year.
void frmLeave::LoadLeaveAccount()
{
    msflex->clearData();
    m_readFailed = false;
    const int currentYear = Clock::today().year();
    QList<hr::LeaveYear> years;
    QString error;
    const int id = selectedStaffId();
    if (id > 0 && !hr::readLeaveAccount(m_prod.dbconnection, id, currentYear, &years, &error)) {
        m_readFailed = true;
        m_prod.reportFailure(error);
        cmdModify->setEnabled(false);
        return;
    }
    // The grid needs a last row to type in, so an employee with no years gets the current year,
    // marked as not stored.
    if (years.isEmpty()) {
        hr::LeaveYear now;
        now.year = currentYear;
        years << now;
    }
    cmdModify->setEnabled(true);
    // The caption is also the state: cmdModify_Click reads it back to choose between the modify
    // and save wordings.
    cmdModify->setText(years.first().stored ? QStringLiteral("&Modify") : QStringLiteral("&Save"));
    // A year that is not stored shows blank figures rather than zeros.
    for (const hr::LeaveYear& y : years) {
        const int row = msflex->addRow({QString::number(y.year), y.stored ? y.allotted.toPlainString() : QString(),
                                        y.stored ? y.balance.toPlainString() : QString()});
        // A balance of -2, more leave taken than allotted, stands out in bold red.
        if (y.stored && y.balance.isNegative()) {
            msflex->setCellForeColor(row, ColBalance, Qt::red);
            msflex->setCellBold(row, ColBalance, true);
        }
    }
    // Allotments are typed for the last row's year only.
    for (int r = msflex->firstDataRow(); r < msflex->lastRow(); ++r)
        msflex->setRowLockedBefore(r, ColBalance + 1);
    // The loop above locked all three columns of the earlier rows, so this is the one cell left
    // open for typing.
    msflex->openCell(msflex->lastRow(), ColAlloted);
}

// Works as a list of permitted keys: false lets a key through to the editor, true drops it.
bool frmLeave::editorKey(QKeyEvent* e, int row, int col)
{
    if (row != msflex->lastRow() || col != ColAlloted)
        return true;
    const QString t = e->text();
    // F5 has to get past the editor to reach keyPressEvent.
    if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12)
        return false;  // the popup's own keys
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter only moves to the button; storing takes a second, deliberate key press.
        cmdModify->setFocus();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Tab:      // on to the popup's buttons, as from every grid
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // Digits pass, and a point passes only while the text has none: after 1.5 another point is
    // dropped. A minus sign is dropped too, so a negative allotment cannot be typed.
    if (t.size() == 1 && (t.at(0).isDigit() || (t == QLatin1String(".") && !msflex->editor()->text().contains(QLatin1Char('.')))))
        return false;
    return true;  // every other key is ignored
}

bool frmLeave::cmdModify_Click()
{
    if (m_readFailed || !cmdModify->isEnabled())
        return false;
    // The editor is closed before the cell's text is read below.
    msflex->hideEditor();
    const int id = selectedStaffId();
    if (id <= 0) {
        msgStop(QStringLiteral("Select a Employee Name..... "), leaveTitle());
        return false;
    }
    // Decides the wording of the question and of the closing message only; saveAllotment is called
    // the same way for both.
    const bool modify = cmdModify->text() == QLatin1String("&Modify");
    const int last = msflex->lastRow();
    const QString typed = msflex->TextMatrix(last, ColAlloted);
    // The text is checked before parseNumber turns it into a figure for the save; a refusal
    // reopens the cell for correction.
    const QString refusal = numberRefusal(QStringLiteral("Leave Alloted"), typed, Blank::Zero, false, 2);
    if (!refusal.isEmpty()) {
        msgStop(refusal, leaveTitle());
        msflex->openCell(last, ColAlloted);
        return false;
    }
    if (!msgYesNo(modify ? QStringLiteral("Are You Sure To Modify?") : QStringLiteral("Are You Sure To Save?"), leaveTitle()))
        return false;
    // The year comes from the last row, so no other year can be written from here.
    const DocOutcome o = hr::saveAllotment(m_prod.dbconnection, id, msflex->TextMatrix(last, ColYear).toInt(),
                                           parseNumber(typed), Clock::today(), lstStaff->currentItem()->text().trimmed());
    // Two kinds of failure are kept apart: a refusal is shown to the user as it is, while any
    // other failure also goes to er_hnd.
    if (o.refusedToUser()) {
        msgStop(o.text, leaveTitle());
        if (o.field == QLatin1String("employee")) {
            // Deleted on another workstation: the list shows the employees as they are
            // now, none chosen (the focus is given first, so that it chooses none) and
            // nothing to save until one is.
            lstStaff->setFocus();
            {
                // With signals on, clearing the choice would run LoadLeaveAccount, which adds a
                // blank year and enables the button again. Choosing an employee afterwards does
                // run it, and that brings the button back.
                QSignalBlocker block(lstStaff);
                load_list(m_prod, lstStaff, employees::nameListSql(true));
                lstStaff->setCurrentRow(-1);
            }
            msflex->clearData();
            cmdModify->setEnabled(false);
        } else {
            // Any other refusal sends the user back to the allotment.
            msflex->openCell(last, ColAlloted);
        }
        return false;
    }
    if (!o.ok()) {
        m_prod.er_hnd(o.text, Clock::now());
        msgStop(QStringLiteral("The leave allotment was not stored.\n") + o.text, leaveTitle());
        return false;
    }
    msgInfo(modify ? QStringLiteral("Records Modified...") : QStringLiteral("Records Saved..."), leaveTitle());
    // The year is stored now, so a further save in this window counts as a change.
    cmdModify->setText(QStringLiteral("&Modify"));
    return true;
}

void frmLeave::showPresentDays()
{
    const int id = selectedStaffId();
    if (id <= 0 || !msflex->hasDataRows())
        return;
    const int last = msflex->lastRow();
    // Takes the year of the row above the last one, or one less than the only row's year. Rows for
    // 2023 and 2024 give 2023, and so does a single row for 2024.
    const int year = last > msflex->firstDataRow() ? msflex->TextMatrix(last - 1, ColYear).toInt()
                                                   : msflex->TextMatrix(last, ColYear).toInt() - 1;
    QString error;
    const Decimal total = hr::presentDaysInYear(m_prod.dbconnection, id, year, &error);
    // An invalid figure marks a failed read, which keeps it distinct from a true total of 0 days.
    if (!total.isValid()) {
        m_prod.reportFailure(error);
        return;
    }
    msgBox(QStringLiteral("Employee Name: ") + lstStaff->currentItem()->text() + QLatin1Char('\n')
               + QStringLiteral("Total Present days during the Year: ") + QString::number(year) + QStringLiteral(" is ")
               + total.toPlainString() + QStringLiteral(" days"),
           MsgButtons::Ok, MsgIcon::None, QString());
}

void frmLeave::showEvent(QShowEvent* e)
{
    // The constructor opened the cell before the window was visible, so it is opened again once
    // the base class has handled the show.
    QDialog::showEvent(e);
    // The editor waits on the last row's allotment.
    if (msflex->hasDataRows() && !m_readFailed)
        msflex->openCell(msflex->lastRow(), ColAlloted);
}

void frmLeave::keyPressEvent(QKeyEvent* e)
{
    // F5 is used up here; other keys, such as Escape to close, keep the dialog's usual handling.
    if (e->key() == Qt::Key_F5) {
        showPresentDays();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace velto
