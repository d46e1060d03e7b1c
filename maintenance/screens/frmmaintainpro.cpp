/*
 * Shows which kinds of maintenance are due on each machine on the day picked in a calendar, and
 * records whether each was done. onLoad adds one row per machine and marks today; each new date
 * goes through MarkDueMaintenance, which clears the marks, colours the due cells and then has
 * MarkDoneMaintenance fill in the stored Y marks. The due cells are kept in m_due as pairs of grid
 * row and kind, so that set has to follow when a row is removed. Clicks and the Space key change a
 * mark, and cmdModify_Click sends the marks of the due cells to saveDone.
 */
#include "maintenance/screens/frmmaintainpro.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/sql.h"
#include "core/ui/flexgrid.h"
#include "maintenance/maintenancestore.h"
#include "maintenance/schedules.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velto {

using namespace maintenance;

namespace {

QString dayText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A due cell is blue with cyan text, any other kind cell white with dark red text. The legend's
// sample square writes the same blue in its own style sheet, so the two have to be changed
// together.
const QColor DueBack(0x00, 0x00, 0xFF);
const QColor DueFore(0x00, 0xFF, 0xFF);
const QColor FreeBack(0xFF, 0xFF, 0xFF);
const QColor FreeFore(0x80, 0x00, 0x00);

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    return b;
}

QLabel* legend(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

frmMaintainPro::frmMaintainPro(QWidget* parent) : ScreenBase(formName(), QStringLiteral("mnuMaintainPro"), parent)
{
    setWindowTitle(QStringLiteral("Maintenance Process"));
    setHelpPage(QStringLiteral("TransMaintProc.htm"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setFirstDayOfWeek(Qt::Sunday);
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthView1->setMinimumSize(260, 180);
    MonthView1->setMaximumHeight(220);
    top->addWidget(MonthView1);

    auto* fraLegend = new QGroupBox(this);
    fraLegend->setObjectName(QStringLiteral("fraLegend"));
    auto* leg = new QGridLayout(fraLegend);
    lblCurrDate = new QLabel(fraLegend);
    lblCurrDate->setObjectName(QStringLiteral("lblCurrDate"));
    lblCurrDate->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
    leg->addWidget(lblCurrDate, 0, 0, 1, 2);
    lbl1 = legend(fraLegend, "lbl1", QStringLiteral(" M1 - Weekly"));
    lbl2 = legend(fraLegend, "lbl2", QStringLiteral(" M2 - FortNightly"));
    lbl3 = legend(fraLegend, "lbl3", QStringLiteral(" M3 - Monthly"));
    lbl4 = legend(fraLegend, "lbl4", QStringLiteral(" M4 - Quarterly"));
    lbl5 = legend(fraLegend, "lbl5", QStringLiteral(" M5 - Bi-Annual"));
    lbl6 = legend(fraLegend, "lbl6", QStringLiteral(" M6 - Annual"));
    const QList<QLabel*> labels{lbl1, lbl2, lbl3, lbl4, lbl5, lbl6};
    // Fills two columns of three below the date line in row 0: lbl1 to lbl3 go down the first
    // column and lbl4 to lbl6 down the second. For lbl5, i is 4, which gives row 2 and column 1.
    // The colour sample follows in row 4.
    for (int i = 0; i < labels.size(); ++i)
        leg->addWidget(labels.at(i), 1 + i % 3, i / 3);
    auto* sample = new QLabel(QStringLiteral("    "), fraLegend);
    sample->setObjectName(QStringLiteral("lblSample"));
    sample->setAutoFillBackground(true);
    sample->setStyleSheet(QStringLiteral("background-color: #0000FF; border: 1px solid black;"));
    sample->setFixedWidth(30);
    Label1 = legend(fraLegend, "Label1", QStringLiteral("Schedule Available"));
    auto* sampleRow = new QHBoxLayout;
    sampleRow->addWidget(sample);
    sampleRow->addWidget(Label1);
    sampleRow->addStretch();
    leg->addLayout(sampleRow, 4, 0, 1, 2);
    leg->setRowStretch(5, 1);
    leg->setColumnStretch(2, 1);
    leg->setHorizontalSpacing(24);
    top->addWidget(fraLegend, 1);

    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setFixedRows(1);
    // After the name come two columns for each kind, its M heading and its Y/N mark, and the
    // hidden machine id is last. msflex_Click works out the kind from this layout, so a column
    // inserted between them would break it.
    msflex->setFormatString(
        QStringLiteral("Machine Name   | M1 |Y/N| M2 |Y/N| M3 |Y/N| M4 |Y/N| M5 |Y/N| M6 |Y/N|MachId"));
    // The headings keep their blanks.
    msflex->setTextMatrix(0, 0, QStringLiteral("Machine Name   "));
    for (int k = 1; k <= KindCount; ++k)
        msflex->setTextMatrix(0, typeCol(k), QStringLiteral(" M%1 ").arg(k));
    msflex->setFixedCols(1);
    msflex->setColWidth(0, 160);
    for (int c = 1; c < ColMachId; ++c)
        msflex->setColWidth(c, 46);
    msflex->setColHidden(ColMachId, true);
    msflex->setHeaderBold(true);
    // The cells take no typing; the Y/N marks change only through toggle, which also notes that
    // there is something to save.
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setMinimumHeight(160);
    for (int k = 1; k <= KindCount; ++k)
        msflex->setColAlignment(doneCol(k), Qt::AlignCenter);
    root->addWidget(msflex, 1);

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    cmdModify = button(this, "cmdModify", QStringLiteral("&Save"));
    cmdExit = button(this, "cmdExit", QStringLiteral("&Close"));
    commands->addWidget(cmdModify);
    commands->addWidget(cmdExit);
    root->addLayout(commands);

    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    connect(MonthView1, &QCalendarWidget::selectionChanged, this, [this] {
        // Picking the day already shown must not reload it, as that would wipe the marks not yet
        // saved.
        if (isLoaded() && MonthView1->selectedDate() != m_date)
            MarkDueMaintenance(MonthView1->selectedDate());
    });
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int col) { msflex_Click(row, col); });
    msflex->table()->installEventFilter(this);
}

bool frmMaintainPro::eventFilter(QObject* watched, QEvent* e)
{
    // Space on the highlighted cell does what a click on it does, so that the arrows
    // and Space mark a day's work without the mouse.
    if (watched == msflex->table() && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        // The table counts its data rows from 0, while the grid's own numbering includes the
        // heading row. With firstDataRow at 1, table row 0 is grid row 1.
        const QModelIndex at = msflex->table()->currentIndex();
        if (at.isValid())
            msflex_Click(at.row() + msflex->firstDataRow(), at.column());
        // Space is consumed even when no cell is current, so the table does not act on it as well.
        return true;
    }
    return ScreenBase::eventFilter(watched, e);
}

void frmMaintainPro::onLoad()
{
    QList<Machine> machines;
    QString why;
    m_readOk = readMachines(prod().dbconnection, &machines, &why);
    if (!m_readOk) {
        errorTail(why, -1);
        msgStop(QStringLiteral("The machines could not be read.\n") + why, messageBoxTitle());
    }
    for (const Machine& m : machines) {
        QStringList cells{m.name};
        // One blank for each column between the name and the id; with a blank too few the id would
        // land in a visible column, and the machine could not be found by it.
        for (int c = 1; c < ColMachId; ++c)
            cells << QString();
        cells << QString::number(m.id);
        msflex->addRow(cells);
    }
    m_machines = !machines.isEmpty();
    if (m_readOk && !m_machines)
        msgStop(QStringLiteral("No Machine Exists !"), messageBoxTitle());
    const QDate today = Clock::today();
    {
        // Set without the signal, since the marking for today is called directly below, and only
        // when the machines were read.
        const QSignalBlocker block(MonthView1);
        MonthView1->setSelectedDate(today);
    }
    // After a failed read just the date is taken over, so that the label below and the comparison
    // in the calendar's handler have a valid day.
    if (m_readOk)
        MarkDueMaintenance(today);
    else
        m_date = today;
    lblCurrDate->setText(QStringLiteral("Maintenance On ") + dayText(m_date));
    enableSave();
}

void frmMaintainPro::enableSave()
{
    // Evaluated again after each change of day, so a day that cannot be read blocks Save and the
    // next one that can be read frees it.
    cmdModify->setEnabled(rightsValue() >= 2 && m_machines && m_readOk);
}

// Built from the hidden id column each time it is needed and never kept, because dropMachine
// shifts the rows.
QHash<int, int> frmMaintainPro::rowsByMachine() const
{
    QHash<int, int> rows;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        rows.insert(msflex->TextMatrix(r, ColMachId).toInt(), r);
    return rows;
}

void frmMaintainPro::dropMachine(int machId)
{
    const int row = rowsByMachine().value(machId, -1);
    if (row < 0)
        return;
    // Only this row goes and nothing is read again, so the unsaved marks of the other machines
    // stay in the grid. m_changed is not touched either, and the next Save still writes them.
    msflex->removeRow(row);
    // The due cells below it move up a row.
    QSet<QPair<int, int>> due;
    // With due cells at (3, 1) and (5, 2), removing row 3 drops the first pair and turns the
    // second into (4, 2). Without this shift, clicks and saves would apply to the wrong machines.
    for (const auto& cell : std::as_const(m_due))
        if (cell.first != row)
            due.insert({cell.first > row ? cell.first - 1 : cell.first, cell.second});
    m_due = due;
    m_machines = msflex->hasDataRows();
    enableSave();
    // The selection goes to the row that moved up into the gap, or to the new last row when the
    // last one was removed.
    if (m_machines)
        msflex->setRow(std::min(row, msflex->lastRow()));
    msflex->setFocus();
}

void frmMaintainPro::ClearMaintenanceMarks()
{
    // Covers all kinds of all rows and not only the former due cells, so it does not depend on
    // m_due still matching the grid.
    m_due.clear();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        for (int k = 1; k <= KindCount; ++k) {
            msflex->setCellBackColor(r, typeCol(k), FreeBack);
            msflex->setCellForeColor(r, typeCol(k), FreeFore);
            msflex->setTextMatrix(r, doneCol(k), QString());
        }
    // An emptied grid holds nothing of the user's, so a Save straight after a change of day has
    // nothing to write.
    m_changed = false;
}

void frmMaintainPro::MarkDueMaintenance(const QDate& day)
{
    // Set before anything is read, because MarkDoneMaintenance takes the day from here and the
    // calendar's handler compares with it.
    m_date = day;
    lblCurrDate->setText(QStringLiteral("Maintenance On ") + dayText(day));
    ClearMaintenanceMarks();
    if (!m_machines) {
        msgStop(QStringLiteral("No Machine exists!!!"), messageBoxTitle());
        cmdModify->setEnabled(false);
        return;
    }
    QList<DueSchedule> due;
    QString why;
    // The flag that onLoad set for the machines is reused for the schedules of the day, so one
    // failed day does not block Save for good.
    m_readOk = dueOn(prod().dbconnection, day, &due, &why);
    if (!m_readOk) {
        // A save would drop the day's rows it never saw marked.
        errorTail(why, -1);
        msgStop(QStringLiteral("The schedules could not be read.\n") + why, messageBoxTitle());
        enableSave();
        return;
    }
    const QHash<int, int> rows = rowsByMachine();
    for (const DueSchedule& d : due) {
        // Each grid row carries its machine's id; a schedule of a machine that is
        // gone has no row and marks nothing.
        const int row = rows.value(d.machId, -1);
        if (row < 0)
            continue;
        m_due.insert({row, d.kind});
        msflex->setCellBackColor(row, typeCol(d.kind), DueBack);
        msflex->setCellForeColor(row, typeCol(d.kind), DueFore);
    }
    // Runs after the loop because it walks through m_due, and before enableSave because it can
    // still turn m_readOk off.
    MarkDoneMaintenance();
    enableSave();
}

void frmMaintainPro::MarkDoneMaintenance()
{
    QSet<MachineKind> done;
    QString why;
    if (!doneOn(prod().dbconnection, m_date, &done, &why)) {
        errorTail(why, -1);
        msgStop(QStringLiteral("The maintenance done could not be read.\n") + why, messageBoxTitle());
        // Without the stored marks the due cells are blank, and a blank is saved as not done; Save
        // is therefore blocked, or it would overwrite work already recorded.
        m_readOk = false;
        return;
    }
    // The due cells are known by grid row and the finished work by machine id, so each row is
    // translated through its hidden id. Work recorded for a kind that is not due on this day is
    // not shown.
    for (const auto& cell : std::as_const(m_due)) {
        const int machId = msflex->TextMatrix(cell.first, ColMachId).toInt();
        // Written straight into the cell and not through toggle, so that marks coming from the
        // database do not count as changes.
        if (done.contains({machId, cell.second}))
            msflex->setTextMatrix(cell.first, doneCol(cell.second), QStringLiteral("Y"));
    }
}

void frmMaintainPro::toggle(int row, int kind)
{
    const int col = doneCol(kind);
    // A blank cell counts as N: the first click gives Y, the second N, the third Y again.
    msflex->setTextMatrix(row, col, msflex->TextMatrix(row, col) == QLatin1String("Y") ? QStringLiteral("N")
                                                                                       : QStringLiteral("Y"));
    // Stays set even when a second click brings the old mark back; Save then writes the same marks
    // once more.
    m_changed = true;
}

void frmMaintainPro::msflex_Click(int row, int col)
{
    // Lets through only the kind and Y/N columns of machine rows; the headings, the machine name
    // and the hidden id do nothing.
    if (row < msflex->firstDataRow() || row > msflex->lastRow() || col < 1 || col >= ColMachId)
        return;
    // Both columns of a kind give the same number: columns 5 and 6 make 6 / 2 and 7 / 2, which is
    // 3 for each in whole numbers.
    const int kind = (col + 1) / 2;
    if (!isDueCell(row, kind))
        return;
    // A click on the kind's own column first shows the schedule text, while a click on the Y/N
    // column goes straight to the mark. The text is not kept in the grid, so it is read at the
    // moment of the click.
    if (col == typeCol(kind)) {
        const int machId = msflex->TextMatrix(row, ColMachId).toInt();
        Sql sql(prod().dbconnection);
        const QVariant descr = sql.scalar(QStringLiteral("SELECT Descr FROM MaintainSch WHERE MachId = ? AND MainId = ?"),
                                          {machId, kind});
        // An invalid result is reported as a failed read, and a null text shows no message. The
        // text is information only: the mark changes below whichever branch is taken.
        if (!descr.isValid()) {
            errorTail(QStringLiteral("The schedule could not be read: ") + sql.error(), -1);
            msgStop(QStringLiteral("The schedule could not be read.\n") + sql.error(), messageBoxTitle());
        } else if (!descr.isNull()) {
            msgInfo(QStringLiteral("Maintenance on ") + dayText(m_date) + QStringLiteral("\n\nTYPE: ") + kindName(kind)
                        + QStringLiteral("\nMACHINE : ") + msflex->TextMatrix(row, 0) + QStringLiteral("\n\n")
                        + descrText(descr.toString()),
                    messageBoxTitle());
        }
    }
    toggle(row, kind);
}

bool frmMaintainPro::cmdModify_Click()
{
    // The rights are checked here too, not only by the enabled button.
    if (!cmdModify->isEnabled() || rightsValue() < 2 || !m_machines || !m_readOk)
        return false;
    if (lockRefuses())
        return false;
    // With no mark touched the user gets the usual confirmation and the database is left alone.
    if (!m_changed) {
        msgInfo(QStringLiteral("Data stored successfully ."), messageBoxTitle());
        return true;
    }
    // All due cells are sent, not only the changed ones, and anything but Y goes as not done. The
    // order matters, because a refusal names its entry by its position in this list.
    QList<DoneMark> marks;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        for (int k = 1; k <= KindCount; ++k)
            if (isDueCell(r, k))
                marks.append({msflex->TextMatrix(r, ColMachId).toInt(), k,
                              msflex->TextMatrix(r, doneCol(k)) == QLatin1String("Y"), msflex->TextMatrix(r, 0).trimmed()});
    const DocOutcome o = saveDone(prod().dbconnection, m_date, marks);
    // A refusal comes with a text meant for the user and is shown as it is; other failures are
    // passed to errorTail first and shown below with a heading of their own.
    if (o.refusedToUser()) {
        msgStop(o.text, messageBoxTitle());
        // Deleted on another workstation: the grid shows the machines as they are
        // now; the marks of the others stay, to be saved again.
        if (o.field == QLatin1String("machine") && o.line >= 0 && o.line < marks.size())
            dropMachine(marks.at(o.line).machId);
        return false;
    }
    // The grid and m_changed are left as they were, so the same marks can be saved again.
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The maintenance done was not stored.\n") + o.text, messageBoxTitle());
        return false;
    }
    msgInfo(QStringLiteral("Data stored successfully ."), messageBoxTitle());
    return true;
}

} // namespace velto
