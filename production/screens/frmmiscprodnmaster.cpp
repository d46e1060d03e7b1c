/*
 * Shows a modal dialog with two separate lists: stoppage types with their percentages, and the
 * employees grouped under a chosen head. The constructor lays out the widgets and sets the grids'
 * rules before it asks for the connection and fills the lists, and it reads nothing when the
 * connection is refused. Both sides follow the same path: a load sets a flag telling whether its
 * read worked, and the save looks at that flag, gathers the whole grid, validates, asks and
 * stores. Both go through ProductionSettings on the one connection, which the form holds until it
 * is destroyed.
 */
#include "production/screens/frmmiscprodnmaster.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/screenbase.h"
#include "core/ui/windowdrag.h"
#include "production/prodsettings.h"
#include "core/ui/windowplace.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {
// A function and not a constant like the texts below, so each message takes the session's title as
// it stands at that moment.
QString settingsTitle() { return session().msgtxt; }
const QString AskStore = QStringLiteral("Are You Sure To Store the Data ?");
const QString Stored = QStringLiteral("Record Stored .");

QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);  // Enter belongs to the grids' edit boxes
    return b;
}
} // namespace

frmMiscProdnMaster::frmMiscProdnMaster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMiscProdnMaster"));
    setWindowTitle(QStringLiteral("Master - My Company Details - Production"));
    setModal(true);
    auto* top = new QHBoxLayout(this);

    auto* types = new QGroupBox(QStringLiteral("Production - Stoppage Heads and Percentage Contribution to Employees"), this);
    auto* tv = new QVBoxLayout(types);
    msflex = new FlexGrid(types);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->editor()->setObjectName(QStringLiteral("txtEdit"));
    msflex->setMinimumSize(600, 260);
    tv->addWidget(msflex, 1);
    cmdModify = commandButton(types, "cmdModify", QStringLiteral("&Modify"));
    tv->addWidget(cmdModify, 0, Qt::AlignRight);
    top->addWidget(types, 3);

    auto* select = new QGroupBox(QStringLiteral("Select "), this);
    auto* sv = new QVBoxLayout(select);
    sv->addWidget(new QLabel(QStringLiteral("Supervisor/Head"), select));
    lstEmp = new QListWidget(select);
    lstEmp->setObjectName(QStringLiteral("lstEmp"));
    lstEmp->setMinimumHeight(90);
    sv->addWidget(lstEmp);
    auto* pick = new QLabel(QStringLiteral("Pick Employees Under the Selected Supervisor/Head"), select);
    pick->setWordWrap(true);
    sv->addWidget(pick);
    auto* empRow = new QHBoxLayout;
    msfEmp = new FlexGrid(select);
    msfEmp->setObjectName(QStringLiteral("msfEmp"));
    msfEmp->editor()->setObjectName(QStringLiteral("txtEditEmp"));
    msfEmp->setMinimumSize(260, 160);
    empRow->addWidget(msfEmp, 2);
    lstHelpEmp = new QListWidget(select);
    lstHelpEmp->setObjectName(QStringLiteral("lstHelpEmp"));
    lstHelpEmp->setMinimumWidth(130);
    // The list of names comes and goes with the name cell: it keeps its room, so that
    // the employees' grid beside it never narrows under the clerk's click.
    keepPlaceWhenHidden({lstHelpEmp});
    empRow->addWidget(lstHelpEmp, 1);
    sv->addLayout(empRow, 1);
    cmdSave2 = commandButton(select, "cmdSave2", QStringLiteral("&Save"));
    sv->addWidget(cmdSave2, 0, Qt::AlignRight);
    cmdExit = commandButton(this, "cmdExit", QStringLiteral("&Close"));
    sv->addWidget(cmdExit, 0, Qt::AlignRight);
    top->addWidget(select, 2);

    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdSave2, &QPushButton::clicked, this, [this] { cmdSave2_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(lstEmp, &QListWidget::itemClicked, this, [this] { LoadStaffGroup(); });
    dragByBackground(this);
    resize(1080, 440);

    // The columns and key rules must stand before the loads below add rows to the grids.
    setupGrids();
    if (!m_prod.Get_Connection())
        return;  // the program is ending, or showModal shows nothing
    // The IS NOT NULL is needed: one NULL among the subquery's results would make NOT IN true for
    // no row, and the list of heads would come out empty. What remains are the staff with StatusC
    // 1 who appear nowhere as Staff in DailyProd.
    load_list(m_prod, lstEmp, QStringLiteral("SELECT StaffId, StaffName FROM staff WHERE StatusC = 1 AND StaffId NOT IN "
                                             "(SELECT Staff FROM DailyProd WHERE Staff IS NOT NULL) ORDER BY StaffName"));
    // Unlike the heads, the names offered for picking are not limited by StatusC.
    load_list(m_prod, lstHelpEmp, QStringLiteral("SELECT StaffId, StaffName FROM staff ORDER BY StaffName"));
    LoadStoppageTypeGrid();
}

frmMiscProdnMaster::~frmMiscProdnMaster() { m_prod.Leave_Connection(); }

// The reads happen in the constructor, so the wait cursor covers just that step and is taken off
// before either way out. The form lives on the stack: its destructor gives the connection back as
// soon as the dialog closes.
void frmMiscProdnMaster::showModal(QWidget* caller)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmMiscProdnMaster form(caller);
    QApplication::restoreOverrideCursor();
    if (!form.connected())
        return;
    if (caller)
        placeAt(&form, caller->window(), QPoint(233, 67));
    form.exec();
}

void frmMiscProdnMaster::setupGrids()
{
    // Both grids share one shape: a single heading row, a display-only number column 0, and data
    // from column 1 on. The format string goes in before the settings that address a column.
    const auto common = [](FlexGrid* g, const QString& format) {
        g->setFixedRows(1);
        g->setFixedCols(0);
        g->setFormatString(format);
        g->setHeaderBold(true);
        g->setRowHeight(0, 40);
        g->setNumberColumn(0);
        g->setColDisplayOnly(0, true);
        g->setClickAppendsFirstRow(true);
        g->keyRules().wrapLeft = false;
        g->keyRules().wrapRight = false;
    };
    common(msflex, QStringLiteral("SlNo   |   Production Stoppage Type   | % Efficiency of Employee During Stoppage"));
    msflex->setColWidth(1, 233);
    msflex->setColWidth(2, 300);
    msflex->setColMaxLength(1, 99);
    msflex->setColMaxLength(2, 5);
    msflex->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigure(2, FlexGrid::Figure::Percent);
    msflex->setColEnterMove(1, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(2, FlexGrid::EnterMove::NextRow);
    // A row is complete with its name and a percentage that is not 0.
    const auto complete = [this](int row) {
        return !msflex->TextMatrix(row, 1).trimmed().isEmpty() && !msflex->decimalAt(row, 2).isZero();
    };
    msflex->keyRules().canAppend = complete;
    // Not the opposite of the rule above. A row with a name and 0 percent is neither complete nor
    // blank: it allows no further row, yet it does not count as empty either.
    msflex->keyRules().isBlankRow = [this](int row) {
        return msflex->TextMatrix(row, 1).trimmed().isEmpty() && msflex->decimalAt(row, 2).isZero();
    };

    common(msfEmp, QStringLiteral("SlNo   |   Employee Name                       "));
    msfEmp->setColMaxLength(1, 40);
    msfEmp->setColPickList(1, lstHelpEmp, -1, false);
    msfEmp->setColEnterMove(1, FlexGrid::EnterMove::NextRow);
    // A name is the one thing a row here needs before another may follow it.
    msfEmp->keyRules().canAppend = [this](int row) { return !msfEmp->TextMatrix(row, 1).trimmed().isEmpty(); };
}

// Logs the failure first and then tells the user, both with the same reason. The result is true in
// each case and the two loads ignore it; they leave by their own return.
bool frmMiscProdnMaster::readFailed(const QString& what, const QString& error)
{
    m_prod.errorTail(what + QStringLiteral(": ") + error, -1, objectName(), QString());
    msgStop(what + QStringLiteral(", so it cannot be stored now.\n") + error, settingsTitle());
    return true;
}

void frmMiscProdnMaster::LoadStoppageTypeGrid()
{
    msflex->clearData();
    QString error;
    const auto types = ProductionSettings(m_prod.dbconnection).stoppageTypes(&error);
    // An empty list that was read counts as read, so the first types can still be entered; a
    // failed read alone locks the button.
    m_typesRead = bool(types);
    cmdModify->setEnabled(m_typesRead);
    if (!types) {
        // Never offered as an empty list a save would then replace.
        readFailed(QStringLiteral("The stoppage types could not be read"), error);
        return;
    }
    for (const StoppageType& t : *types)
        msflex->addRow({QString::number(t.slNo), t.name, t.percent.toPlainString()});
    if (types->isEmpty())
        cmdModify->setText(QStringLiteral("&Save"));
}

// Replaces the grid with the group of the head just clicked. The edit box is closed before the
// rows under it are cleared.
void frmMiscProdnMaster::LoadStaffGroup()
{
    msfEmp->hideEditor();
    msfEmp->clearData();
    const int head = itemData(lstEmp, lstEmp->currentRow());
    QString error;
    const auto names = ProductionSettings(m_prod.dbconnection).staffGroup(head, &error);
    m_groupRead = bool(names);
    cmdSave2->setEnabled(m_groupRead);
    if (!names) {
        readFailed(QStringLiteral("The employees under the head could not be read"), error);
        return;
    }
    for (int i = 0; i < names->size(); ++i)
        msfEmp->addRow({QString::number(i + 1), names->at(i)});
    // The caption tells whether the head already has a stored group: Save for a first one, Modify
    // for a change.
    cmdSave2->setText(names->isEmpty() ? QStringLiteral("&Save") : QStringLiteral("M&odify"));
}

// Gives true only when the list was stored; a refusal, a No to the question and a failure all give
// false and leave the grid as typed.
bool frmMiscProdnMaster::cmdModify_Click()
{
    if (!m_typesRead)
        return false;
    // Closed before the cells are read, so no edit box stands open over the grid while the
    // messages below are up.
    msflex->hideEditor();
    QList<StoppageTypeRow> rows;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        rows.append({msflex->TextMatrix(r, 0), msflex->TextMatrix(r, 1), msflex->TextMatrix(r, 2)});
    ProductionSettings settings(m_prod.dbconnection);
    const SettingsRefusal refusal = settings.ValidateStoppageTypes(rows);
    if (!refusal.ok()) {
        msgBox(refusal.text, MsgButtons::Ok, refusal.icon, settingsTitle());
        // The refusal counts rows from 0 within the gathered list, so the first data row is added
        // back: with data starting at grid row 1, refusal row 2 opens grid row 3.
        if (refusal.row >= 0)
            msflex->openCell(msflex->firstDataRow() + refusal.row, 1);
        return false;
    }
    if (!msgYesNo(AskStore, settingsTitle()))
        return false;
    const DocOutcome o = settings.SaveStoppageTypes(rows);
    if (!o.ok()) {
        // A refusal meant for the user is shown in its own words and not logged; other failures
        // are logged and shown with a lead-in.
        if (!o.refusedToUser())
            m_prod.errorTail(o.text, -1, objectName(), QStringLiteral("cmdModify"));
        msgStop(o.refusedToUser() ? o.text : QStringLiteral("The stoppage types were not stored: ") + o.text, settingsTitle());
        return false;
    }
    msgInfo(Stored, settingsTitle());
    return true;
}

bool frmMiscProdnMaster::cmdSave2_Click()
{
    msfEmp->hideEditor();
    // With no head selected the number is 0. The check below lets 0 through on purpose of the
    // validation, which then answers with a message instead of the button doing nothing.
    const int head = lstEmp->currentRow() >= 0 ? itemData(lstEmp, lstEmp->currentRow()) : 0;
    if (head > 0 && !m_groupRead)
        return false;
    QStringList names;
    for (int r = msfEmp->firstDataRow(); r <= msfEmp->lastRow(); ++r)
        names.append(msfEmp->TextMatrix(r, 1));
    ProductionSettings settings(m_prod.dbconnection);
    const SettingsRefusal refusal = settings.ValidateStaffGroup(head, names);
    if (!refusal.ok()) {
        msgBox(refusal.text, MsgButtons::Ok, refusal.icon, settingsTitle());
        // The focus goes where the refusal points: to the list of heads, or to the name cell of
        // the row at fault.
        if (refusal.focusHeads)
            lstEmp->setFocus();
        else if (refusal.row >= 0)
            msfEmp->openCell(msfEmp->firstDataRow() + refusal.row, 1);
        return false;
    }
    if (!msgYesNo(AskStore, settingsTitle()))
        return false;
    const DocOutcome o = settings.SaveStaffGroup(head, names, lstEmp->currentItem() ? lstEmp->currentItem()->text() : QString());
    if (!o.ok()) {
        if (!o.refusedToUser())
            m_prod.errorTail(o.text, -1, objectName(), QStringLiteral("cmdSave2"));
        msgStop(o.refusedToUser() ? o.text : QStringLiteral("The grouping was not stored: ") + o.text, settingsTitle());
        // The store can refuse because of the head even after the validation passed, so the focus
        // is set here as well.
        if (o.field == QLatin1String("head"))
            lstEmp->setFocus();
        return false;
    }
    // The head has a stored group from now on, so the button takes the caption LoadStaffGroup
    // would give it.
    cmdSave2->setText(QStringLiteral("M&odify"));
    msgInfo(Stored, settingsTitle());
    return true;
}

} // namespace velto
