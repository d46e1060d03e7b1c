/*
 * Shows and edits one month of attendance in a grid where an employee takes two rows, the day
 * codes above and the overtime hours below. A change of year or month runs lstMonth_Click, which
 * works out m_facts, lists the employees, rebuilds the holiday list and then lays the stored days
 * over both. Typing, double clicks and holiday ticks change the grid and set m_changed; Save reads
 * the grid back in row pairs and hands it to hr::saveMonth, and Print copies it to a sheet.
 * m_facts says which month the grid holds and how many of its days are open, and m_readFailed
 * blocks Save and Print after a failed read. The row pairing must hold throughout, since the loops
 * step by two from the first data row.
 */
#include "hr/screens/frmattendance.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/flexgridsource.h"
#include "core/ui/prodwidgets.h"
#include "hr/screens/frmleavestatus.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velto {

namespace {
QString attendanceTitle() { return session().msgtxt; }
// The code rows keep the grid's own tint; the overtime rows below them are white.
const QColor CodeRowColor(0xFF, 0xFB, 0xE6);
const QColor OvertimeRowColor(Qt::white);
// Shared by the weekday labels and the list's grid, so that each label stays level with its row of
// days.
constexpr int HolidayCell = 20;  // height of a day in the holiday list
} // namespace

// Returns a reference to the one stored function, so assigning to it replaces what F5 opens for
// all instances of the screen. The default shows a modal dialog, and skips it when the dialog
// reports no connection.
frmAttendance::LeaveStatusOpener& frmAttendance::leaveStatusOpener()
{
    static LeaveStatusOpener opener = [](int staffId, const QString& name, int year, QWidget* caller) {
        frmLeaveStatus dlg(staffId, name, year, caller);
        if (dlg.connected())
            dlg.exec();
    };
    return opener;
}

frmAttendance::frmAttendance(QWidget* parent)
    : ScreenBase(QStringLiteral("frmAttendance"), QStringLiteral("mnuAttendance"), parent)
{
    setWindowTitle(QStringLiteral("Attendance"));
    setHelpPage(QStringLiteral("TransHRattend.htm"));
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    top->addLayout(head);

    auto* monthBox = new QGroupBox(QStringLiteral("Month"), this);
    auto* mg = new QGridLayout(monthBox);
    txtYear = new QLineEdit(monthBox);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setMaxLength(4);
    txtYear->setMaximumWidth(60);
    mg->addWidget(new QLabel(QStringLiteral("Year"), monthBox), 0, 0);
    mg->addWidget(txtYear, 0, 1);
    lstMonth = new QListWidget(monthBox);
    lstMonth->setObjectName(QStringLiteral("lstMonth"));
    lstMonth->setFixedSize(120, 7 * HolidayCell + 4);
    mg->addWidget(lstMonth, 1, 0, 1, 2);
    head->addWidget(monthBox);

    auto* dayBox = new QGroupBox(QStringLiteral("Holidays"), this);
    auto* dg = new QGridLayout(dayBox);
    dg->setVerticalSpacing(0);
    lblMonth = new QLabel(dayBox);
    lblMonth->setObjectName(QStringLiteral("lblMonth"));
    QFont big = lblMonth->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblMonth->setFont(big);
    dg->addWidget(lblMonth, 0, 0, 1, 2);
    for (int i = 0; i < 7; ++i) {
        lblday[i] = new QLabel(dayBox);
        lblday[i]->setObjectName(QStringLiteral("lblday_%1").arg(i));
        lblday[i]->setFixedHeight(HolidayCell);
        dg->addWidget(lblday[i], i + 1, 0);
    }
    lstHoliday = new QListWidget(dayBox);
    lstHoliday->setObjectName(QStringLiteral("lstHoliday"));
    // Seven days a column, beside the weekday names of days 1 to 7.
    lstHoliday->setFlow(QListView::TopToBottom);
    lstHoliday->setWrapping(true);
    lstHoliday->setGridSize(QSize(46, HolidayCell));
    lstHoliday->setUniformItemSizes(true);
    lstHoliday->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstHoliday->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Thirty-one days at seven a column need five columns, the fifth holding 29 to 31: 5 * 46 + 6
    // = 236 wide and 7 * 20 + 6 = 146 high. With both scroll bars off, a smaller box would leave
    // days out of reach of the mouse.
    lstHoliday->setFixedSize(5 * 46 + 6, 7 * HolidayCell + 6);
    dg->addWidget(lstHoliday, 1, 1, 7, 1);
    head->addWidget(dayBox);

    lblLegend = new QLabel(this);
    lblLegend->setObjectName(QStringLiteral("lblLegend"));
    QFont small = lblLegend->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lblLegend->setFont(small);
    lblLegend->setFrameShape(QFrame::StyledPanel);
    lblLegend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    head->addWidget(lblLegend);
    head->addStretch();

    auto* buttons = new QVBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdPrint = new QPushButton(QStringLiteral("&Printer"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    head->addLayout(buttons);

    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    // Just the serial, StaffId and name columns exist at first; listMonthEmployees adds a column
    // per open day.
    msflex->setCols(ColDay1);
    msflex->setFixedCols(ColDay1);
    msflex->setFrozenCols(ColDay1);
    msflex->setClickAppendsFirstRow(false);
    // Rows come from the employee list alone. A row appended by the keyboard would break the
    // pairing of code row and overtime row.
    msflex->keyRules().canAppend = [](int) { return false; };
    msflex->keyRules().isBlankRow = [](int) { return false; };
    msflex->keyRules().upRemovesOnlyRow = false;
    // A drag does not extend the selection: only the cell where the button went down.
    msflex->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keys that move or leave a cell are handed back with false. The rest go to gridKey and are
    // reported as handled even when it ignores them, so gridKey alone decides what text a cell
    // takes.
    msflex->setKeyHook([this](QKeyEvent* e, int row, int col) {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return false;
        default:
            gridKey(row, col, e->key(), e->text());
            return true;
        }
    });
    // The codes are typed cell by cell: on the grid reached by keys, a code typed on
    // the highlighted day opens it and goes in, as Enter opens it.
    msflex->setTypingOpensCell(true);
    top->addWidget(msflex, 1);
    // Tab runs from the month and its holidays into the days, then to the buttons.
    setTabOrder(lstHoliday, msflex->table());
    auto* note = new QLabel(QStringLiteral("* Use Alternate White Colored Rows to Enter OT hrs"), this);
    top->addWidget(note);

    // A click on the month already chosen reads it again, which currentRowChanged would not
    // report; the second connection covers moves by the arrow keys.
    connect(lstMonth, &QListWidget::itemClicked, this, [this] { lstMonth_Click(); });
    connect(lstMonth, &QListWidget::currentRowChanged, this, [this] {
        if (isLoaded())
            lstMonth_Click();
    });
    // textEdited is sent for typing and not for setText, so filling the box in onLoad starts no
    // read. While a year is half typed, such as "20", year() refuses it and the grid stays empty.
    connect(txtYear, &QLineEdit::textEdited, this, [this] { yearChanged(); });
    connect(lstHoliday, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { holidayChanged(it); });
    connect(msflex->table(), &QTableWidget::cellDoubleClicked, this, [this](int, int col) { fillPresent(col); });
    // An open cell is covered by the editor, which then gets the double click in place of the
    // table; eventFilter gives it the same effect.
    msflex->editor()->installEventFilter(this);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    resize(1000, 640);
}

void frmAttendance::onLoad()
{
    lblLegend->setText(QStringLiteral("P - Present\n\n L - Leave\n\n M - Half a day Leave\n\n A - Absent\n\n"
                                      " N - Half a Day Absent\n\n H - Holiday"));
    const QDate today = Clock::today();
    txtYear->setText(QString::number(today.year()));
    {
        // Filling the list and choosing the row would both signal a change of month. Blocked, they
        // leave the single read to the call at the end.
        QSignalBlocker block(lstMonth);
        load_list(prod(), lstMonth, QStringLiteral("SELECT MonthId, MonthName FROM Month1 ORDER BY MonthId"));
        // Rows count from 0, so March (3) is row 2. This relies on Month1 holding the twelve
        // months in MonthId order.
        lstMonth->setCurrentRow(today.month() - 1);
    }
    lstMonth_Click();
}

// Accepts whole numbers from 1900 to 9999; otherwise the result is 0 and *ok is false. ok may be
// null.
int frmAttendance::year(bool* ok) const
{
    const Decimal y = parseNumber(txtYear->text(), Blank::Refused);
    const bool good = y.isWhole() && y >= Decimal(1900) && y <= Decimal(9999);
    if (ok)
        *ok = good;
    return good ? int(y.wholePart()) : 0;
}

// Takes the MonthId kept with the list item, not its row number. The result is 0 when no month is
// chosen or the id lies outside 1 to 12.
int frmAttendance::month() const
{
    const int row = lstMonth->currentRow();
    const int id = row < 0 ? 0 : itemData(lstMonth, row);
    return id >= 1 && id <= 12 ? id : 0;
}

void frmAttendance::yearChanged()
{
    // A month is shown for the year it was read for: a new year reads the chosen
    // month again, so Save never writes blanks over that year's stored days.
    lstMonth_Click();
}

// The order matters: m_facts comes first because the later steps size themselves by it, the
// employee rows must exist before stored days can be put into them, and the holiday list must
// exist before its stored ticks. Unsaved edits of the month shown before are dropped.
void frmAttendance::lstMonth_Click()
{
    msflex->hideEditor();
    const int m = month();
    bool yearOk = false;
    const int y = year(&yearOk);
    lblMonth->setText(m ? lstMonth->item(lstMonth->currentRow())->text().toUpper() : QString());
    m_facts = hr::monthFacts(yearOk ? y : 0, m, Clock::today());
    // Cleared before the two reads, since either may set it; a success of the second does not undo
    // a failure of the first.
    m_readFailed = false;
    listMonthEmployees();
    rebuildHolidayList();
    if (yearOk && m)
        loadAttendanceMonth();
    paintOvertimeRows();
    applyButtons();
    // Must come last: ticking the stored holidays goes through holidayChanged, which sets the flag
    // as if the user had made an edit.
    m_changed = false;
}

// Rebuilds the grid's columns and rows for m_facts, with one column per open day; if ten days are
// open, the last is ColDay1 + 9. When there is no valid month, the three leading columns remain
// and no rows are added.
void frmAttendance::listMonthEmployees()
{
    msflex->clearData();
    m_staff.clear();
    const int open = m_facts.days > 0 ? m_facts.lastOpenDay : 0;
    msflex->setCols(ColDay1 + open);
    QStringList heads{QStringLiteral("Sl"), QStringLiteral("StaffId"), QStringLiteral("Name")};
    for (int d = 1; d <= open; ++d)
        heads << QString::number(d);
    msflex->setHeaders(heads);
    msflex->setColWidth(ColSl, 34);
    // Width 0 hides the id, but it stays in the row: loading, saving and dropEmployee find the
    // employee by it.
    msflex->setColWidth(ColStaffId, 0);
    msflex->setColWidth(ColName, 160);
    for (int d = 1; d <= open; ++d) {
        msflex->setColWidth(ColDay1 + d - 1, 30);
        msflex->setColAlignment(ColDay1 + d - 1, Qt::AlignCenter);
        paintDayHeader(d, false);
    }
    if (m_facts.days <= 0)
        return;
    QString error;
    if (!hr::listEmployees(prod().dbconnection, m_facts.lastDay(), &m_staff, &error)) {
        m_readFailed = true;
        prod().reportFailure(error);
        return;
    }
    if (m_staff.isEmpty()) {
        msgWarn(QStringLiteral("No Staff List available!!!"), attendanceTitle());
        return;
    }
    int sl = 0;
    for (const hr::ListedEmployee& e : m_staff) {
        msflex->addRow({QString::number(++sl), QString::number(e.staffId), e.name});
        // The empty row takes the overtime hours of the employee just added. Its StaffId and name
        // stay blank, so code that needs them must read the row above.
        msflex->addRow({});
    }
}

// Takes one employee out of the grid and of m_staff without reading the month again, so that the
// others keep what was typed. An id not in the grid changes nothing.
void frmAttendance::dropEmployee(int staffId)
{
    msflex->hideEditor();
    int at = -1;
    for (int r = msflex->firstDataRow(); r + 1 <= msflex->lastRow(); r += 2)
        if (msflex->TextMatrix(r, ColStaffId).toInt() == staffId)
            at = r;
    if (at < 0)
        return;
    // The lower row goes first, as removing a row moves those below it up. With the pair at 5 and
    // 6, removing 5 first would bring the overtime row to 5, and removing 6 would then take the
    // next employee's codes.
    msflex->removeRow(at + 1);
    msflex->removeRow(at);
    m_staff.erase(std::remove_if(m_staff.begin(), m_staff.end(),
                                 [staffId](const hr::ListedEmployee& e) { return e.staffId == staffId; }),
                  m_staff.end());
    int sl = 0;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); r += 2)
        msflex->setTextMatrix(r, ColSl, QString::number(++sl));
    // The focus goes to the row that took its place (the last when it was last).
    if (msflex->hasDataRows())
        msflex->openCell(std::min(at, msflex->lastRow() - 1), ColDay1);
    else
        msflex->setFocus();
}

void frmAttendance::rebuildHolidayList()
{
    // New items and their check states send itemChanged, which would run holidayChanged and blank
    // the code cells. The block ends with this method, so the ticks made by loadAttendanceMonth do
    // get through.
    QSignalBlocker block(lstHoliday);
    lstHoliday->clear();
    for (int d = 1; d <= m_facts.days; ++d) {
        auto* it = new QListWidgetItem(QString::number(d), lstHoliday);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // The list wraps after seven days, so one name fits a whole row: if day 1 is a Wednesday, the
    // first label stands beside 1, 8, 15, 22 and 29. Without a valid month the labels are emptied.
    for (int i = 0; i < 7; ++i) {
        const QDate day(m_facts.year, m_facts.month, i + 1);
        lblday[i]->setText(m_facts.days > 0 && day.isValid() ? QLocale().dayName(day.dayOfWeek(), QLocale::ShortFormat)
                                                             : QString());
    }
}

// Lays the stored month over the fresh grid. Ticking a stored holiday writes H into that day's
// code cells through holidayChanged, and the employees' own codes then replace it where they have
// one.
void frmAttendance::loadAttendanceMonth()
{
    hr::StoredMonth stored;
    QString error;
    if (!hr::readMonth(prod().dbconnection, m_facts.year, m_facts.month, &stored, &error)) {
        m_readFailed = true;
        prod().reportFailure(error);
        return;
    }
    // The stored holidays first, each ticked as a user ticks it.
    for (int d = 0; d < stored.holidays.size() && d < lstHoliday->count(); ++d)
        if (stored.holidays.at(d) == QLatin1Char('1'))
            lstHoliday->item(d)->setCheckState(Qt::Checked);
    // An employee with no stored record is passed over and so keeps just the H marks of the
    // holidays.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); r += 2) {
        const int id = msflex->TextMatrix(r, ColStaffId).toInt();
        const auto it = stored.byStaff.constFind(id);
        if (it == stored.byStaff.constEnd())
            continue;
        const QStringList hours = it->overtime.split(QLatin1Char(','));
        for (int d = 0; d < m_facts.lastOpenDay; ++d) {
            // Position d is day d + 1, and a space means no code. A blank leaves the cell as it
            // is, so an H set by a holiday survives; a string shorter than the open days leaves
            // the rest alone.
            if (d < it->codes.size() && it->codes.at(d) != QLatin1Char(' '))
                msflex->setTextMatrix(r, ColDay1 + d, QString(it->codes.at(d)));
            // Hours are a comma list in day order: "2,0,1.5" fills day 1 with 2 and day 3 with
            // 1.5, while the zero of day 2 stays an empty cell.
            if (d < hours.size()) {
                const Decimal h = hr::parseHours(hours.at(d));
                if (h.isValid() && !h.isZero())
                    msflex->setTextMatrix(r + 1, ColDay1 + d, h.toPlainString());
            }
        }
    }
}

void frmAttendance::paintDayHeader(int day, bool holiday)
{
    QTableWidgetItem* h = msflex->table()->horizontalHeaderItem(ColDay1 + day - 1);
    if (!h)
        return;
    h->setBackground(holiday ? HolidayHeaderColor : DayHeaderColor);
    h->setForeground(holiday ? QColor(Qt::white) : QColor(Qt::black));
}

QColor frmAttendance::dayHeaderBack(int day) const
{
    const QTableWidgetItem* h = msflex->table()->horizontalHeaderItem(ColDay1 + day - 1);
    return h ? h->background().color() : QColor();
}

QColor frmAttendance::dayHeaderFore(int day) const
{
    const QTableWidgetItem* h = msflex->table()->horizontalHeaderItem(ColDay1 + day - 1);
    return h ? h->foreground().color() : QColor();
}

// Ticking a day replaces whatever code the employees had on it with H, and unticking blanks the
// cells; earlier codes are not brought back. Overtime rows are untouched.
void frmAttendance::holidayChanged(QListWidgetItem* item)
{
    const int day = lstHoliday->row(item) + 1;
    const bool on = item->checkState() == Qt::Checked;
    if (day > m_facts.lastOpenDay)
        return;  // a day not open yet is ticked in the list only
    msflex->hideEditor();
    m_changed = true;
    paintDayHeader(day, on);
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); r += 2)
        msflex->setTextMatrix(r, ColDay1 + day - 1, on ? QStringLiteral("H") : QString());
}

void frmAttendance::paintOvertimeRows()
{
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        for (int c = ColName; c < msflex->Cols(); ++c)
            msflex->setCellBackColor(r, c, isCodeRow(r) ? CodeRowColor : OvertimeRowColor);
}

// Both buttons need a right above View and a month that was read without failure; Save needs a
// valid year as well. A failed read must keep Save off, or the incomplete grid could overwrite the
// stored days.
void frmAttendance::applyButtons()
{
    bool yearOk = false;
    year(&yearOk);
    const bool may = rightsValue() > rights::View && !m_readFailed;
    cmdSave->setEnabled(may && yearOk);
    cmdPrint->setEnabled(may);
}

// Puts P in one day's column for all listed employees, over any code already there, H included.
// Double clicks on the leading columns are ignored.
void frmAttendance::fillPresent(int col)
{
    if (!isDayCol(col))
        return;
    msflex->hideEditor();
    m_changed = true;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); r += 2)
        msflex->setTextMatrix(r, col, QStringLiteral("P"));
}

bool frmAttendance::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == msflex->editor() && e->type() == QEvent::MouseButtonDblClick) {
        fillPresent(msflex->Col());
        return true;
    }
    return ScreenBase::eventFilter(watched, e);
}

// Applies one key to one cell. Code rows hold a single letter that each new one replaces; overtime
// rows grow character by character at the end, and the whole text is checked before it is kept.
void frmAttendance::gridKey(int row, int col, int key, const QString& text)
{
    if (row < msflex->firstDataRow() || row > msflex->lastRow() || !isDayCol(col))
        return;
    // Writes to the grid and, when the editor is open on that same cell, to the editor too, so
    // that the two do not differ. A key that leaves the text as it was does not count as an edit.
    auto put = [&](int r, const QString& t) {
        if (t != msflex->TextMatrix(r, col))
            m_changed = true;
        msflex->setTextMatrix(r, col, t);
        if (msflex->isEditorVisible() && msflex->Row() == r && msflex->Col() == col)
            msflex->editor()->setText(t);
    };
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        moveNext(row, col);
        return;
    }
    if (key == Qt::Key_Backspace) {
        // chopped must not be asked for more characters than there are, so an empty cell drops
        // none.
        put(row, msflex->TextMatrix(row, col).chopped(qMin(1, int(msflex->TextMatrix(row, col).size()))));
        return;
    }
    if (text.size() != 1)
        return;
    if (isCodeRow(row)) {
        const QString code = text.toUpper();
        // The space belongs to the accepted set: it blanks a code, is saved as a space and is
        // skipped when the month is loaded.
        if (!QStringLiteral("PANMLH ").contains(code))
            return;
        put(row, code);
        const Decimal hours = parseNumber(msflex->TextMatrix(row + 1, col));
        // The code's own hours and the overtime below it must fit in one day. If workingHours gave
        // 8 for P, the limit would be 16: overtime of 16 passes, while 16.5 is refused and the
        // code cell is left blank, not set back to its former letter.
        const int limit = 24 - hr::workingHours(code.at(0));
        if ((code == QLatin1String("P") || code == QLatin1String("N")) && hours.isValid() && hours > Decimal(limit)) {
            msgStop(QStringLiteral(" '%1' and OT hours exceed 24!!!").arg(code), attendanceTitle());
            put(row, QString());
        }
        return;
    }
    const QChar c = text.at(0);
    const QString before = msflex->TextMatrix(row, col);
    if (!c.isDigit() && !(c == QLatin1Char('.') && !before.contains(QLatin1Char('.'))))
        return;
    // The code in the row above counts towards the total, and a blank one is passed as a null
    // character. Exactly 24 hours is accepted; beyond that the cell keeps its text from before the
    // key.
    const QString after = before + c;
    const QString code = msflex->TextMatrix(row - 1, col);
    // Hours may be begun with their point (".5").
    const Decimal hours = hr::parseHours(after);
    if (!hours.isValid() || hours + Decimal(hr::workingHours(code.isEmpty() ? QChar() : code.at(0))) > Decimal(24)) {
        msgInfo(QStringLiteral("Total hours exceeding 24 !!!"), attendanceTitle());
        put(row, before);
        return;
    }
    const int point = after.indexOf(QLatin1Char('.'));
    // With a point, two digits may follow it: "7.25" is kept and "7.255" refused. Without one, two
    // digits are the limit, which stops an entry such as "007" that the 24-hour check lets
    // through.
    if ((point >= 0 && after.size() - point - 1 > 2) || (point < 0 && after.size() >= 3)) {
        msgStop(QStringLiteral("You are allowed only for 2 decimal places!!!"), attendanceTitle());
        put(row, before);
        return;
    }
    put(row, after);
}

// After the last open day Enter goes on to day 1 of the row below: from an employee's codes to the
// same employee's overtime, then to the next employee's codes. In the last cell of the grid it
// stays put.
void frmAttendance::moveNext(int row, int col)
{
    if (col < ColDay1 + m_facts.lastOpenDay - 1)
        msflex->openCell(row, col + 1);
    else if (row < msflex->lastRow())
        msflex->openCell(row + 1, ColDay1);
}

bool frmAttendance::functionKey(int key)
{
    if (key == Qt::Key_F5) {
        showLeaveStatus();
        return true;
    }
    return ScreenBase::functionKey(key);
}

void frmAttendance::showLeaveStatus()
{
    const int row = msflex->Row();
    if (row < msflex->firstDataRow() || row > msflex->lastRow())
        return;
    if (!isCodeRow(row)) {
        msgWarn(QStringLiteral("please select a row with Employee Name, and again press F5 to view Leave status"), attendanceTitle());
        return;
    }
    bool ok = false;
    const int y = year(&ok);
    // An empty opener makes F5 do nothing. A year that is not valid is passed as 0.
    if (auto& open = leaveStatusOpener())
        open(msflex->TextMatrix(row, ColStaffId).toInt(), msflex->TextMatrix(row, ColName), ok ? y : 0, this);
}

// Returns true once the month is stored, and false for any refusal or failure, with the grid kept
// for another try. The rights and read checks are repeated here because cmdPrint_Click calls this
// method directly.
bool frmAttendance::cmdSave_Click()
{
    if (!cmdSave->isEnabled() || m_readFailed || rightsValue() <= rights::View)
        return false;
    if (lockRefuses())
        return false;
    bool yearOk = false;
    const int y = year(&yearOk);
    if (!yearOk) {
        msgStop(QStringLiteral("The Year box does not hold a year."), attendanceTitle());
        txtYear->setFocus();
        return false;
    }
    const int open = m_facts.lastOpenDay;
    // The grid belongs to m_facts.year. If the box holds another year, storing would put these
    // days under the wrong one, so nothing is written; the same goes for a month with no open day.
    if (open <= 0 || m_facts.year != y)
        return false;
    msflex->hideEditor();
    // One mark per open day in day order: ticks on days 1 and 7 of seven open days give "1000001".
    // Ticks on later days are not stored.
    QString marks;
    for (int d = 0; d < open; ++d)
        marks += lstHoliday->item(d)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
    QList<hr::EmployeeDays> rows;
    for (int r = msflex->firstDataRow(); r + 1 <= msflex->lastRow(); r += 2) {
        hr::EmployeeDays e;
        e.staffId = msflex->TextMatrix(r, ColStaffId).toInt();
        e.name = msflex->TextMatrix(r, ColName).trimmed();
        for (int d = 0; d < open; ++d) {
            const QString code = msflex->TextMatrix(r, ColDay1 + d);
            // An empty cell becomes a space so that each day keeps its position: P, nothing, L is
            // stored as "P L". The hours list likewise gets one entry per open day, blank or not.
            e.codes += code.isEmpty() ? QStringLiteral(" ") : code.left(1);
            e.hours << hr::parseHours(msflex->TextMatrix(r + 1, ColDay1 + d));
        }
        rows << e;
    }
    const DocOutcome o = hr::saveMonth(prod().dbconnection, y, m_facts.month, open, marks, rows);
    if (o.refusedToUser()) {
        msgStop(o.text, attendanceTitle());
        // Deleted on another workstation: the month shows the employees as they are
        // now; what was typed for the others stays, to be saved again.
        if (o.field == QLatin1String("employee") && o.line >= 0 && o.line < rows.size())
            dropEmployee(rows.at(o.line).staffId);
        return false;
    }
    // Refusals were told to the user above; what reaches this point is a failure of the save
    // itself, so it is logged as well as shown.
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The attendance was not stored.\n") + o.text, attendanceTitle());
        return false;
    }
    m_changed = false;
    msgInfo(QStringLiteral("Data Stored Successfully ."), attendanceTitle());
    return true;
}

} // namespace velto

namespace velto {

void frmAttendance::cmdPrint_Click()
{
    if (!cmdPrint->isEnabled() || m_readFailed || rightsValue() <= rights::View)
        return;
    // Offered only while the month holds edits not saved: right after a Save, or
    // on a month as read, there are none and the print comes at once.
    if (cmdSave->isEnabled() && m_changed && msgYesNo(QStringLiteral("Do you want to save changes?"), attendanceTitle())) {
        // Yes saves and ends here whatever the outcome, so the print takes another press of the
        // button. No goes on and prints the grid with its unsaved edits.
        cmdSave_Click();
        return;
    }
    if (!requireCompanyRow(prod().dbconnection))
        return;
    if (!msflex->hasDataRows()) {
        msgWarn(QStringLiteral("No data to Print..."), attendanceTitle());
        return;
    }
    msflex->hideEditor();
    const QString printHead =
        prod().Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc")).remove(QLatin1Char('\r'));
    try {
        clsExcelPrint xl;
        xl.print_preview_XL(FlexGridSource(*msflex), true, QString(), prod().dbconnection);
        print::Workbook* wb = xl.ActiveWorkbook();
        print::Sheet& sh = xl.ActiveSheet();
        // The columns are fitted to the grid before the title goes above it (the
        // title would widen the serial column to its own length), as they print:
        // without room for the filter buttons, which paper does not show.
        fitColumns(*wb, sh, 1, sh.lastColumn(), 1, false);
        // Four rows above the grid: its headings stand in row 5 under the title.
        sh.insertRows(1, 4);
        // Read after the four rows went in, so that the ranges below reach the last employee row.
        const int last = sh.lastRow();
        const int lastCol = sh.lastColumn();
        sh.setText(1, 1, QString());
        sh.setText(2, 1, QStringLiteral("Attendance for the month of ") + lblMonth->text().toUpper() + QStringLiteral(",  ")
                             + QString::number(m_facts.year));
        sh.setAutoFilter(print::Range(5, 1, 5, lastCol));
        sh.freezePanes(5, 0);
        sh.formatRange(print::Range(5, 2, last, 2), [](print::CellFormat& f) { f.hAlign = print::HAlign::Left; });
        if (lastCol >= 3)
            sh.formatRange(print::Range(5, 3, last, lastCol), [](print::CellFormat& f) { f.hAlign = print::HAlign::Right; });
        sh.formatRange(print::Range(1, 2, last, lastCol), [](print::CellFormat& f) { f.vAlign = print::VAlign::Middle; });
        // Must follow the left and right alignments, whose ranges also cover row 5; set earlier,
        // the centring of the headings would be overwritten from column 2 on.
        sh.formatRange(print::Range(5, 1, 5, lastCol), [](print::CellFormat& f) { f.hAlign = print::HAlign::Center; });
        sh.setBorders(print::Range(5, 1, last, lastCol), print::EdgeAll, print::BorderStyle::Thin);
        print::PageSetup& ps = sh.page();
        ps.headerCenter = printHead;
        // Rows 1 to 5, the title and the day headings, and columns 1 and 2 are repeated on the
        // printed pages, so a sheet split over several pages can still be read.
        ps.titleRowFirst = 1;
        ps.titleRowLast = 5;
        ps.titleColFirst = 1;
        ps.titleColLast = 2;
        ps.landscape = true;
        // A preview that returns false gives the same message as a PrintError, but the exception's
        // own text is also logged.
        if (!xl.PrintPreview(this))
            msgWarn(QStringLiteral("Printer Error !!!"), attendanceTitle());
    } catch (const print::PrintError& e) {
        errorTail(e.message(), -1);
        msgWarn(QStringLiteral("Printer Error !!!"), attendanceTitle());
    }
}

} // namespace velto
