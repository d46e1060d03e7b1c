/*
 * Edits the schedule text and the scheduled day or month of each machine for one chosen kind of
 * maintenance, and stores them together. onLoad fills the list of kinds and adds one grid row per
 * machine; choosing a kind afterwards only rewrites the text and number cells of those rows.
 * Saving first runs CheckScheduleGrid and then hands all the rows to saveSchedules. The hidden
 * machine id in each row ties the grid to the database in both directions. Three flags, set as the
 * machines and schedules are read, decide with the user's rights whether Save is enabled.
 */
#include "maintenance/screens/frmmaintain.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "maintenance/maintenancestore.h"
#include "maintenance/schedules.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

using namespace maintenance;

namespace {

const QString NameHeader = QStringLiteral(" Machine Name               ");
const QString TextHeader = QStringLiteral(
    "                                Schedule                                                                                  ");
const QString DayHeader = QStringLiteral(" Scheduled Day        ");
const QString MonthHeader = QStringLiteral(" Scheduled Month      ");

// The same text serves as the column heading and as the start of the out-of-range message, so the
// user reads the same word in both places.
QString numberHeader(int kind) { return byMonth(kind) ? MonthHeader : DayHeader; }

const int MinTextWidth = 150;

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    return b;
}

} // namespace

frmMaintain::frmMaintain(QWidget* parent) : ScreenBase(formName(), QStringLiteral("mnuMaintainSch"), parent)
{
    setWindowTitle(QStringLiteral("Maintenance Schedule"));
    setHelpPage(QStringLiteral("TransMaintSch.htm"));
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    auto* fraTypes = new QGroupBox(QStringLiteral("Maintenance Types"), this);
    fraTypes->setObjectName(QStringLiteral("fraTypes"));
    auto* typesBox = new QVBoxLayout(fraTypes);
    lstTypes = new QListWidget(fraTypes);
    lstTypes->setObjectName(QStringLiteral("lstTypes"));
    lstTypes->setMinimumWidth(130);
    lstTypes->setMaximumWidth(150);
    typesBox->addWidget(lstTypes);
    body->addWidget(fraTypes);

    auto* fraGrid = new QGroupBox(QStringLiteral("Maintenance Schedule"), this);
    fraGrid->setObjectName(QStringLiteral("fraSchedule"));
    auto* gridBox = new QVBoxLayout(fraGrid);
    lblhelp = new QLabel(fraGrid);
    lblhelp->setObjectName(QStringLiteral("lblhelp"));
    lblhelp->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    gridBox->addWidget(lblhelp);
    msflex = new FlexGrid(fraGrid);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setFixedRows(1);
    // The order of these four headings has to match the Col enum, through which the rest of the
    // class addresses the columns.
    msflex->setFormatString(NameHeader + QLatin1Char('|') + TextHeader + QLatin1Char('|') + DayHeader
                            + QStringLiteral("|MachId"));
    // The headings keep their blanks: the widths follow them.
    msflex->setTextMatrix(0, ColName, NameHeader);
    msflex->setTextMatrix(0, ColText, TextHeader);
    msflex->setFixedCols(1);
    msflex->setColWidth(ColName, 150);
    msflex->setColWidth(ColText, 360);
    msflex->setColWidth(ColNumber, 140);
    // The headings are mostly blanks: from the left their words stay in view in the
    // narrower columns of a small window (centred, the blanks push them out).
    for (int c : {ColName, ColText, ColNumber})
        msflex->table()->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    msflex->setColHidden(ColMachId, true);
    msflex->setHeaderBold(true);
    msflex->setEditable(true);
    msflex->setColMaxLength(ColText, 255);
    msflex->setColMaxLength(ColNumber, 255);
    msflex->setColKeyFilter(ColNumber, FlexGrid::KeyFilter::Digits);
    msflex->setColFigure(ColNumber, QStringLiteral("99"));  // a day of the month at most
    msflex->setColEnterMove(ColText, FlexGrid::EnterMove::NextColumn);
    msflex->setColEnterMove(ColNumber, FlexGrid::EnterMove::NextRow);
    msflex->setMinimumHeight(200);
    // The grid holds one row per machine: the keys never add or remove rows.
    FlexGrid::KeyRules rules;
    // The save takes its entries from the grid rows, so a row removed by a key would leave its
    // machine out, and an appended one would have no machine id. No row counts as blank either,
    // since a machine without a schedule has empty cells and still belongs here.
    rules.upRemovesOnlyRow = false;
    rules.canAppend = [](int) { return false; };
    rules.isBlankRow = [](int) { return false; };
    msflex->setKeyRules(rules);
    gridBox->addWidget(msflex, 1);
    // The viewport: it narrows also when the rows come to need a scroll bar.
    msflex->table()->viewport()->installEventFilter(this);
    body->addWidget(fraGrid, 1);

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    cmdModify = button(this, "cmdModify", QStringLiteral("&Save"));
    cmdExit = button(this, "cmdExit", QStringLiteral("&Close"));
    commands->addWidget(cmdModify);
    commands->addWidget(cmdExit);
    root->addLayout(commands);

    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    // The selection changes made while the screen loads are ignored here; onLoad calls
    // lstTypes_Click itself once the machine rows exist.
    connect(lstTypes, &QListWidget::currentRowChanged, this, [this] {
        if (isLoaded())
            lstTypes_Click();
    });
    // A schedule text never holds control characters: the separator of its fields
    // is one of them.
    connect(msflex, &FlexGrid::cellChanged, this, [this](int row, int col) {
        if (col != ColText)
            return;
        const QString typed = msflex->TextMatrix(row, col);
        const QString clean = cleanScheduleText(typed);
        if (clean != typed) {
            msflex->setTextMatrix(row, col, clean);
            // An editor still open on this cell is opened again to take up the cleaned text. When
            // the user has already moved to another cell, nothing is opened, so the cursor is not
            // pulled back.
            if (msflex->isEditorVisible() && msflex->Row() == row && msflex->Col() == col)
                msflex->openCell(row, col);
        }
    });
}

bool frmMaintain::eventFilter(QObject* watched, QEvent* e)
{
    // The resize is only observed: the event still goes on to the base class and is not swallowed
    // here.
    if (watched == msflex->table()->viewport() && e->type() == QEvent::Resize)
        fitScheduleColumn();
    return ScreenBase::eventFilter(watched, e);
}

void frmMaintain::fitScheduleColumn()
{
    // A grid wider than its room scrolls the schedule column under the fixed name
    // column; what is left of it, headed by the blanks its heading starts with,
    // looks like a blank column of its own and takes what is typed as the day.
    const int room = msflex->table()->viewport()->width() - msflex->ColWidth(ColName) - msflex->ColWidth(ColNumber);
    // With a viewport of 900, a name column of 150 and a number column of 140, the text column
    // gets 610. With a viewport of 400 only 110 would be left, so the minimum of 150 holds and the
    // grid has to scroll.
    msflex->setColWidth(ColText, std::max(room, MinTextWidth));
}

int frmMaintain::selectedType() const
{
    const int row = lstTypes->currentRow();
    // The current row is -1 when nothing is selected, which gives the 0 that the callers treat as
    // no kind chosen.
    return row >= 0 ? itemData(lstTypes, row) : 0;
}

void frmMaintain::onLoad()
{
    QList<Machine> machines;
    QString why;
    {
        // Signals are held back while the list fills, so that no selection change is handled
        // before the machine rows are in the grid.
        const QSignalBlocker block(lstTypes);
        load_list(prod(), lstTypes, QStringLiteral("SELECT MainId, MainName FROM Maintenance ORDER BY MainId"));
    }
    m_readOk = readMachines(prod().dbconnection, &machines, &why);
    if (!m_readOk) {
        errorTail(why, -1);
        msgStop(QStringLiteral("The machines could not be read.\n") + why, messageBoxTitle());
    }
    for (const Machine& m : machines)
        msflex->addRow({m.name, QString(), QString(), QString::number(m.id)});
    m_machines = !machines.isEmpty();
    // Asked only after a successful read; otherwise a failed read would be reported a second time
    // as a lack of machines.
    if (m_readOk && !m_machines)
        msgStop(QStringLiteral("No Machine Exists !"), messageBoxTitle());
    if (lstTypes->count() > 0) {
        // The first kind is selected silently, because the direct call below loads its schedules.
        // That call also runs with an empty list, when it sets the headings and the Save button
        // for no kind.
        const QSignalBlocker block(lstTypes);
        lstTypes->setCurrentRow(0);
    }
    lstTypes_Click();
}

void frmMaintain::enableSave()
{
    // Save needs rights of at least 2, at least one machine, and both reads successful. The
    // schedule flag changes with each choice of a kind, so a failed read blocks Save only until a
    // kind is read properly.
    cmdModify->setEnabled(rightsValue() >= 2 && m_machines && m_readOk && m_schedulesRead);
}

void frmMaintain::setHeaders(int kind)
{
    msflex->setTextMatrix(0, ColNumber, numberHeader(kind));
}

void frmMaintain::lstTypes_Click()
{
    const int kind = selectedType();
    lblhelp->setText(limitHelp(kind));
    setHeaders(kind);
    LoadScheduleOfType();
}

void frmMaintain::LoadScheduleOfType()
{
    // The editor is closed before the cells change kind. Whatever it leaves in its cell is
    // overwritten below, as are edits of the former kind that were not saved.
    msflex->hideEditor();
    const int kind = selectedType();
    QHash<int, QString> descrs;
    QString why;
    bool ok = true;
    // With no kind chosen nothing is read and ok stays true, so Save can remain enabled;
    // cmdModify_Click then asks for a kind.
    if (kind > 0)
        ok = readSchedules(prod().dbconnection, kind, &descrs, &why);
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        // Each grid row carries its machine's id: rows never map by position.
        const QString descr = descrs.value(msflex->TextMatrix(r, ColMachId).toInt());
        // The text and the number are both cut from the one stored string. A machine without a
        // schedule is not in the hash and yields an empty string, so nothing of the former kind
        // stays in its row.
        msflex->setTextMatrix(r, ColText, descrText(descr));
        msflex->setTextMatrix(r, ColNumber, clsProd::Str_Split_Using_Separator(descr, QString(ScheduleFieldSeparator), 2));
    }
    if (!ok) {
        // A save would write every machine's row over schedules it never read.
        errorTail(why, -1);
        msgStop(QStringLiteral("The schedules could not be read.\n") + why, messageBoxTitle());
    }
    m_schedulesRead = ok;
    enableSave();
}

// Goes through the rows from the top and stops at the first one refused, so the user meets one
// message at a time.
bool frmMaintain::CheckScheduleGrid()
{
    const int kind = selectedType();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const QString text = msflex->TextMatrix(r, ColText);
        switch (checkRow(kind, text, msflex->TextMatrix(r, ColNumber))) {
        case RowCheck::Accept: break;
        // The row is acceptable without its number, which is emptied in the grid itself, because
        // cmdModify_Click collects the entries from the cells afterwards. It stays emptied even
        // when a later row is refused.
        case RowCheck::AcceptClearing: msflex->setTextMatrix(r, ColNumber, QString()); break;
        case RowCheck::EmptyText:
            msgStop(QStringLiteral("Enter the Schedule....."), messageBoxTitle());
            msflex->openCell(r, ColText);
            return false;
        case RowCheck::OutOfRange:
            msgStop(numberHeader(kind) + QStringLiteral(" should be between 1 and ") + QString::number(scheduleLimit(kind)),
                    messageBoxTitle());
            msflex->openCell(r, ColNumber);
            return false;
        }
    }
    return true;
}

bool frmMaintain::cmdModify_Click()
{
    // The rights are checked here too, not only by the enabled button.
    if (!cmdModify->isEnabled() || rightsValue() < 2)
        return false;
    if (lockRefuses())
        return false;
    // Closed before the cells are read, so that the check and the save work on the grid's cells
    // with no edit still open.
    msflex->hideEditor();
    const int kind = selectedType();
    if (kind > 0 && !CheckScheduleGrid())
        return false;
    if (kind <= 0) {
        msgStop(QStringLiteral("Select a Maintenance Type ..."), messageBoxTitle());
        lstTypes->setFocus();
        return false;
    }
    // Each machine gets an entry, also when its cells are empty, so that saveSchedules learns of
    // schedules that were cleared as well as those filled in.
    QList<ScheduleEntry> entries;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        entries.append({msflex->TextMatrix(r, ColMachId).toInt(), msflex->TextMatrix(r, ColText),
                        msflex->TextMatrix(r, ColNumber)});
    QString why;
    // On a failure the grid is left as typed, so the user can press Save again without entering
    // anything anew.
    if (!saveSchedules(prod().dbconnection, kind, entries, &why)) {
        errorTail(why, -1);
        msgStop(QStringLiteral("The schedules were not stored.\n") + why, messageBoxTitle());
        return false;
    }
    msgInfo(QStringLiteral("Data stored successfully ."), messageBoxTitle());
    return true;
}

} // namespace velto
