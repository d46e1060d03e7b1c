/*
 * Shows one user's rights as ticks in a grid and writes them back in one update. fillRights gives
 * each grid row the UserRights column it stands for, lstUsers_Click turns the stored numbers into
 * ticks, msflex_Click changes them, and cmdModify_Click turns them back into numbers. The ticks
 * are the only copy of an edit, so choosing another user drops what was not stored. setTicks and
 * rowValue must stay exact opposites for 0, 1, 3, 7 and 12, and the rows must be filled before a
 * user is loaded.
 */
#include "core/admin/screens/frmuserrights.h"
#include "core/ui/prodwidgets.h"

#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"
#include "core/admin/viewrights_catalog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

namespace {

const QString RightsColumn = QStringLiteral("mnuUserRight");
const QString HelpPage = QStringLiteral("MasAdmUserRight.htm");
// Seven captions for eight columns: the last one, ColKey, has none because it is hidden.
const QString GridFormat = QStringLiteral(
    " Topic                                      | Sub Topic                             |All|Read|Write|Modify|Delete");
constexpr int TickColWidth = 56; // the tick columns are narrow and centred

} // namespace

QString frmUserRights::tick()
{
    return QString(QChar(0x2714)); // heavy check mark
}

frmUserRights::frmUserRights(QWidget* parent) : ScreenBase(formName(), RightsColumn, parent)
{
    setHelpPage(HelpPage);
    setWindowTitle(QStringLiteral("User Rights"));

    fraMain = new QGroupBox(QStringLiteral("User Rights"), this);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    lblUsers = new QLabel(QStringLiteral("First Select a User Name"), fraMain);
    lblUsers->setObjectName(QStringLiteral("lblUsers"));
    lstUsers = new QListWidget(fraMain);
    lstUsers->setObjectName(QStringLiteral("lstUsers"));
    lstUsers->setMaximumWidth(180);
    msflex = new FlexGrid(fraMain);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setToolTip(QStringLiteral(
        "Click with the mouse to enable/disable  the sub-Topic (Enabled - a Tick mark appears )"));
    cmdModify = new QPushButton(QStringLiteral("&Modify"), fraMain);
    cmdModify->setObjectName(QStringLiteral("cmdModify"));
    cmdModify->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("&Close"), fraMain);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(lblUsers);
    left->addWidget(lstUsers, 1);
    left->addWidget(cmdModify);
    left->addWidget(cmdExit);
    auto* frame = new QHBoxLayout(fraMain);
    frame->addLayout(left);
    frame->addWidget(msflex, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraMain);
    resize(1000, 640);

    layGrid();

    connect(lstUsers, &QListWidget::itemClicked, this, [this] { lstUsers_Click(); });
    connect(msflex, &FlexGrid::clicked, this, &frmUserRights::msflex_Click);
    connect(cmdModify, &QPushButton::clicked, this, &frmUserRights::cmdModify_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ScreenBase::closeScreen);
}

frmUserRights::~frmUserRights() = default;

// ---- grid ------------------------------------------------------------------------

void frmUserRights::layGrid()
{
    // Cells are not typed into; ticks change through msflex_Click.
    msflex->setEditable(false);
    msflex->setFixedRows(1);
    msflex->setFixedCols(0);
    msflex->setCols(8);
    // One row more than the topics, for the heading: row 0 is the heading and rows 1 to 105 hold
    // topics.
    msflex->setRows(RightsRows + 1);
    msflex->setFormatString(GridFormat);
    for (int c = ColAll; c <= ColDelete; ++c) {
        msflex->setColWidth(c, TickColWidth);
        msflex->setColAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    msflex->setColWidth(ColTopic, 180);
    msflex->setColWidth(ColSubTopic, 290);  // the longest sub-topic whole
    // Width 0 hides the column while its text can still be read, and the other methods take the
    // column name from it.
    msflex->setColWidth(ColKey, 0);
    msflex->setMergeCols({ColTopic, ColSubTopic});
    msflex->table()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

// Any text counts as a tick, so the character returned by tick() matters only for display.
bool frmUserRights::isTicked(int row, int col) const
{
    return !msflex->TextMatrix(row, col).isEmpty();
}

void frmUserRights::setTick(int row, int col, bool on)
{
    msflex->setTextMatrix(row, col, on ? tick() : QString());
}

// Turns a stored number into ticks: 7 ticks Read, Write and Modify, 12 ticks all five. A number
// outside the known levels, such as 5, ticks Read alone and would be stored back as 1.
void frmUserRights::setTicks(int row, int value)
{
    // Read < Write < Modify < Delete, and All goes with Delete.
    setTick(row, ColRead, value > 0);
    setTick(row, ColWrite, value == 3 || value == 7 || value == 12);
    setTick(row, ColModify, value == 7 || value == 12);
    setTick(row, ColDelete, value == 12);
    setTick(row, ColAll, value == 12);
}

// Tests from the highest level down because the lower ticks are set as well: Read, Write and
// Modify together must give 7, not 1. Delete needs no test, since setTicks sets it together with
// All.
int frmUserRights::rowValue(int row) const
{
    if (isTicked(row, ColAll))
        return rights::All;
    if (isTicked(row, ColModify))
        return rights::ViewNewModify;
    if (isTicked(row, ColWrite))
        return rights::ViewNew;
    if (isTicked(row, ColRead))
        return rights::View;
    return rights::None;
}

void frmUserRights::clearTicks()
{
    for (int r = 1; r < msflex->Rows(); ++r)
        for (int c = ColAll; c <= ColDelete; ++c)
            setTick(r, c, false);
}

// Keeps rows of the same column equal. cmdModify_Click lets the later row win, so if row 4 were
// raised to 7 while row 9 of the same column stayed at 0, the 0 would be stored.
void frmUserRights::propagate(int row)
{
    const QString key = msflex->TextMatrix(row, ColKey);
    if (key.isEmpty())
        return;
    const int value = rowValue(row);
    for (int r = 1; r < msflex->Rows(); ++r)
        if (r != row && msflex->TextMatrix(r, ColKey) == key)
            setTicks(r, value);
}

void frmUserRights::fillRights()
{
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT Topic, SubTopic, ctrlKey FROM ViewRights ORDER BY SlNo"));
    int row = 1;
    if (q.exec()) {
        // Stops at the size of the grid; catalogue rows beyond 105 are not shown.
        while (row <= RightsRows && q.next()) {
            msflex->setTextMatrix(row, ColTopic, q.value(0).toString());
            msflex->setTextMatrix(row, ColSubTopic, q.value(1).toString());
            // Only a known column may later name a column in SQL; a row naming
            // anything else is shown greyed and never read or written.
            const QString key = rights::knownColumn(q.value(2).toString().trimmed());
            msflex->setTextMatrix(row, ColKey, key);
            if (key.isEmpty())
                for (int c = ColTopic; c <= ColDelete; ++c)
                    msflex->setCellForeColor(row, c, Qt::gray);
            // Rows with an unknown column use up a grid row too, so the order of the catalogue is
            // kept.
            ++row;
        }
    } else {
        // The key column then stays empty, so clicks change nothing and Modify finds no column to
        // write.
        prod().errorTail(QStringLiteral("ViewRights could not be read"), 0, formName(), QStringLiteral("msflex"));
    }
    msflex->refreshMerges();
}

// ---- loading and users --------------------------------------------------------------

void frmUserRights::onLoad()
{
    // Must come before the first lstUsers_Click, which finds each row's value through the key
    // column filled here.
    fillRights();
    load_list(prod(), lstUsers, QStringLiteral("SELECT UserId, UserName FROM user1 WHERE UserId <> 1 ORDER BY UserName"));
    // Both stay off until a user is loaded, and for good when the list is empty.
    msflex->setEnabled(false);
    cmdModify->setEnabled(false);
    if (lstUsers->count() > 0) {
        lstUsers->setCurrentRow(0);
        // setCurrentRow does not raise itemClicked, so the first user is loaded by a direct call.
        lstUsers_Click();
    }
}

// Returns 0 when no user is chosen. An item can be current without being selected, so both are
// asked for. The id is read from the item's UserRole data.
int frmUserRights::selectedUserId() const
{
    QListWidgetItem* item = lstUsers->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

void frmUserRights::lstUsers_Click()
{
    // Cleared before anything can return, so a failed read or a missing row shows an empty grid
    // and not the ticks of the user before.
    clearTicks();
    const int userId = selectedUserId();
    if (userId == 0)
        return;
    // The administrator's rights are never changed here.
    const bool editable = userId != 1;
    msflex->setEnabled(editable);
    cmdModify->setEnabled(editable && rightsValue() > rights::ViewNew);

    QSqlQuery q(prod().dbconnection);
    // All columns are read because the ones needed are known only from the grid's keys.
    q.prepare(QStringLiteral("SELECT * FROM UserRights WHERE UserId = ?"));
    q.addBindValue(userId);
    if (!q.exec()) {
        prod().errorTail(QStringLiteral("UserRights could not be read"), 0, formName(), QStringLiteral("lstUsers"));
        return;
    }
    if (!q.next())
        return;
    const QSqlRecord rec = q.record();
    for (int r = 1; r < msflex->Rows(); ++r) {
        const QString key = msflex->TextMatrix(r, ColKey);
        if (key.isEmpty())
            continue;
        const QVariant v = rec.value(key); // field names match without regard to case
        // Covers a stored NULL and also a key that the row has no field for, since Qt then returns
        // an invalid value, which counts as null. The grid row stays without ticks.
        if (v.isNull())
            continue;
        setTicks(r, v.toInt());
    }
}

void frmUserRights::msflex_Click(int row, int col)
{
    // Covers both 0, no user chosen, and 1, the administrator.
    if (!msflex->isEnabled() || selectedUserId() <= 1)
        return;
    if (row < 1 || row >= msflex->Rows() || col < ColAll || col > ColDelete)
        return;
    if (msflex->TextMatrix(row, ColKey).isEmpty())
        return;
    // The ticks are cumulative (Read, Write, Modify, Delete; All goes with
    // Delete), so a click sets the row to one level.
    const bool ticked = isTicked(row, col);
    int value = rights::None;
    // Clicking an empty cell raises the row to that level; clicking a ticked one drops it to the
    // level below. From 7, a click on Write gives 1, on Modify 3 and on Delete 12. All and Read
    // drop to nothing.
    switch (col) {
    case ColAll: value = ticked ? rights::None : rights::All; break;
    case ColRead: value = ticked ? rights::None : rights::View; break;
    case ColWrite: value = ticked ? rights::View : rights::ViewNew; break;
    case ColModify: value = ticked ? rights::ViewNew : rights::ViewNewModify; break;
    case ColDelete: value = ticked ? rights::ViewNewModify : rights::All; break;
    }
    setTicks(row, value);
    // Runs after setTicks, because it copies the level it reads back from this row's ticks.
    propagate(row);
}

void frmUserRights::cmdModify_Click()
{
    if (!cmdModify->isEnabled() || rightsValue() <= rights::ViewNew)
        return;
    if (lockRefuses())
        return;
    const int userId = selectedUserId();
    if (userId <= 1)
        return;
    // The statement below only updates, so the user must already have a row.
    if (!rights::hasRow(prod().dbconnection, userId))
        return;

    // Later rows naming the same column win; the columns come from the known list only.
    QStringList columns;
    // Runs parallel to columns: the same index means the same column, and a repeated column
    // overwrites its value in place. Each column thus appears once in the statement.
    QVariantList values;
    for (int r = 1; r < msflex->Rows(); ++r) {
        const QString key = rights::knownColumn(msflex->TextMatrix(r, ColKey));
        if (key.isEmpty())
            continue;
        const int at = columns.indexOf(key);
        if (at >= 0) {
            values[at] = rowValue(r);
        } else {
            columns << key;
            values << rowValue(r);
        }
    }
    if (columns.isEmpty())
        return;
    // Column names cannot be bound as values, so they become part of the statement text, which is
    // why they must come from knownColumn. Two columns A and B give "A" = ?, "B" = ?.
    QStringList sets;
    for (const QString& c : columns)
        sets << QLatin1Char('"') + c + QStringLiteral("\" = ?");
    // The id goes in last because its mark, in the WHERE part, is the last one in the statement.
    values << userId;

    bool ok = false;
    {
        // The chain stops at the first failure: no update without a transaction and no commit
        // without an updated row. The inner block ends tx before a message box waits for the user.
        Tx tx(prod());
        ok = tx.ok()
            && prod().updateOne(QStringLiteral("UPDATE UserRights SET %1 WHERE UserId = ?").arg(sets.join(QStringLiteral(", "))), values)
            && tx.commit();
    }
    if (!ok) {
        prod().errorTail(QStringLiteral("The rights of user %1 were not stored").arg(userId), 0, formName(),
                         QStringLiteral("cmdModify"));
        msgStop(QStringLiteral("The rights were not stored."), session().msgtxt);
        return;
    }
    msgInfo(QStringLiteral("Data Stored Successfully..."), session().msgtxt);
}

} // namespace velto
