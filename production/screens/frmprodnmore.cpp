/*
 * Shows a modal dialog that calculates the efficiency of the heads for one date, lists it and
 * stores it. Opening it reads the date's stored figures, and calculates them when there are none.
 * The left grid holds one row per head and is also the source for saving: the figures are read
 * back from its cells, not from a separate list. The right grid shows the rows behind a
 * calculation. Database work goes through the connection held by m_prod, taken in the constructor
 * and given back in the destructor.
 */
#include "production/screens/frmprodnmore.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/flexgrid.h"
#include "production/headseff.h"
#include "core/ui/windowplace.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

namespace {
// A function rather than a constant, so each message box takes the session's text as it is at that
// moment.
QString moreTitle() { return session().msgtxt; }
const QString NamePrefix = QStringLiteral("Details of Calculation for the Employee: ");
// Column of the hidden staff id in msflex, the fourth in its format string. Rows are filled and
// read back by this position, so moving a column means changing this too.
constexpr int ResStaffId = 3;
} // namespace

frmProdnMore::frmProdnMore(const QDate& day, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProdnMore"));
    setWindowTitle(QStringLiteral("Calculate Daily Efficiency of Leaders && Heads"));
    setModal(true);
    auto* top = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("PRODUCTION  - Extended"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    heading->setFont(big);
    top->addWidget(heading, 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Date"), this));
    dtpFrom = new QDateEdit(this);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpFrom->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFrom->setCalendarPopup(true);
    // The maximum is set before the date, so a day later than today is shown as today.
    dtpFrom->setMaximumDate(Clock::today());
    dtpFrom->setDate(day);
    row->addWidget(dtpFrom);
    cmdCalc = new QPushButton(QStringLiteral("Calculate"), this);
    cmdCalc->setObjectName(QStringLiteral("cmdCalc"));
    row->addWidget(cmdCalc);
    row->addStretch();
    top->addLayout(row);

    auto* grids = new QGridLayout;
    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setFixedRows(1);
    msflex->setFixedCols(0);
    msflex->setFormatString(QStringLiteral("Sl.No.         |Staff                                           |  Efficiency %          |staffId "));
    msflex->setHeaderBold(true);
    msflex->setColWidth(0, 50);
    msflex->setColWidth(1, 190);
    msflex->setColWidth(2, 110);
    msflex->setColHidden(ResStaffId, true);
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setBlockSumEnabled(true);
    msflex->setMinimumSize(380, 220);
    msfBG = new FlexGrid(this);
    msfBG->setObjectName(QStringLiteral("msfBG"));
    msfBG->setFixedRows(1);
    msfBG->setFixedCols(0);
    msfBG->setEditable(false);
    msfBG->setTextsFit(true);  // a report: its texts read whole
    msfBG->setMinimumSize(320, 220);
    // Needs msfBG to exist already. The form opens with the uncalculated heading, which changes
    // once a calculation has been run.
    setWorkHeading(false);
    lblName = new QLabel(NamePrefix, this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblTot = new QLabel(this);
    lblTot->setObjectName(QStringLiteral("lblTot"));
    lblTot->setMinimumWidth(120);
    grids->addWidget(msflex, 0, 0);
    grids->addWidget(lblTot, 1, 0);
    grids->addWidget(lblName, 2, 1);
    grids->addWidget(msfBG, 0, 1);
    top->addLayout(grids, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Calculate is not in this list and keeps the auto-default that QDialog gives its buttons, so
    // Enter does not fall to Save, Print or Close.
    for (QPushButton* b : {cmdSave, cmdPrint, cmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);

    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(msflex, &FlexGrid::blockSumChanged, this,
            [this](int, int, int, int, const QString& text) { lblTot->setText(text); });
    // Mouse presses on a table arrive at its viewport, not at the table itself. The filters go on
    // last because eventFilter uses both grids and lblTot.
    msflex->table()->viewport()->installEventFilter(this);
    dtpFrom->installEventFilter(this);
    resize(820, 420);

    // A constructor cannot report failure, so it stops here with empty grids and showModal asks
    // connected() before showing the form.
    if (!m_prod.Get_Connection())
        return;  // the program is ending, or showModal shows nothing
    LoadOrCalculateHeads();
}

frmProdnMore::~frmProdnMore() { m_prod.Leave_Connection(); }

void frmProdnMore::showModal(QWidget* caller, const QDate& day)
{
    // The constructor already reads and perhaps calculates, hence the wait cursor around it. It is
    // restored before exec, or it would stay for as long as the dialog is open.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmProdnMore form(day, caller);
    QApplication::restoreOverrideCursor();
    if (!form.connected())
        return;
    if (caller)
        placeAt(&form, caller->window(), QPoint(233, 33));
    form.exec();
}

// Sets the right grid's columns; the third holds the 1 or 0 that CalculateAllHeads writes for head
// or operator. The id column is hidden again after each change of format.
void frmProdnMore::setWorkHeading(bool calculated)
{
    msfBG->setFormatString(calculated ? QStringLiteral("StaffId  | StaffName   |1-Head  0-Operator | Efficiency % ")
                                      : QStringLiteral("StaffId  | StaffName   |Further Tree | Efficiency % "));
    msfBG->setHeaderBold(true);
    msfBG->setColHidden(0, true);
}

void frmProdnMore::emptyGrids()
{
    msflex->clearData();
    msfBG->clearData();
    lblTot->clear();
}

void frmProdnMore::failed(const QString& what)
{
    m_prod.errorTail(what, -1, objectName(), QString());
    msgStop(what, moreTitle());
}

// Three outcomes: a failed read disables Save, stored figures are listed as they are with the
// caption Modify, and an empty result leads to a calculation with the caption Save.
void frmProdnMore::LoadOrCalculateHeads()
{
    msflex->clearData();
    const auto stored = HeadsEfficiency(m_prod.dbconnection).stored(dtpFrom->date());
    if (!stored) {
        failed(QStringLiteral("The stored figures of the date could not be read."));
        cmdSave->setEnabled(false);
        return;
    }
    cmdSave->setEnabled(true);
    if (!stored->isEmpty()) {
        for (int i = 0; i < stored->size(); ++i) {
            const HeadFigure& h = stored->at(i);
            msflex->addRow({QString::number(i + 1), h.name, h.efficiency.toPlainString(), QString::number(h.staffId)});
        }
        cmdSave->setText(QStringLiteral("&Modify"));
        return;
    }
    CalculateAllHeads();
    setWorkHeading(true);
    cmdSave->setText(QStringLiteral("&Save"));
}

// Fills both grids from a fresh calculation without storing anything. It empties them first, so
// calling it after LoadOrCalculateHeads replaces the rows instead of doubling them. On failure the
// grids stay empty.
bool frmProdnMore::CalculateAllHeads()
{
    emptyGrids();
    QList<StaffTreeRow> tree;
    QString name;
    const auto heads = HeadsEfficiency(m_prod.dbconnection).CalculateAllHeads(dtpFrom->date(), &tree, &name);
    if (!heads) {
        failed(QStringLiteral("The heads' figures could not be calculated: the grouping or the log could not be read."));
        return false;
    }
    for (int i = 0; i < heads->size(); ++i) {
        const HeadFigure& h = heads->at(i);
        msflex->addRow({QString::number(i + 1), h.name, h.efficiency.toPlainString(), QString::number(h.staffId)});
    }
    for (const StaffTreeRow& r : tree)
        msfBG->addRow({QString::number(r.staffId), r.name, r.head ? QStringLiteral("1") : QStringLiteral("0"),
                       r.efficiency.toPlainString()});
    if (!heads->isEmpty())
        lblName->setText(NamePrefix + name);
    return true;
}

bool frmProdnMore::cmdCalc_Click()
{
    const auto runs = HeadsEfficiency(m_prod.dbconnection).hasRuns(dtpFrom->date());
    // An empty result means the log could not be read; a result holding false means it was read
    // and the date has no runs.
    if (!runs) {
        failed(QStringLiteral("The production log could not be read."));
        return false;
    }
    if (!*runs) {
        msgStop(HeadsEfficiency::noRunsToCalculateText(), moreTitle());
        return false;
    }
    // Always computed afresh; the Save caption tells whether the date has figures stored.
    LoadOrCalculateHeads();
    // Replaces stored figures that were just listed. For a date without any, the calculation runs
    // a second time with the same date.
    const bool ok = CalculateAllHeads();
    setWorkHeading(true);
    return ok;
}

bool frmProdnMore::cmdSave_Click()
{
    QList<HeadFigure> figures;
    // Takes the id from the hidden column and the efficiency from the displayed text, so what is
    // stored is what the grid shows.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        figures.append({msflex->TextMatrix(r, ResStaffId).toInt(), msflex->TextMatrix(r, 1), msflex->decimalAt(r, 2)});
    // Also reached when the date field lost focus and nothing was calculated since, because that
    // empties the grid.
    if (figures.isEmpty()) {
        msgStop(HeadsEfficiency::noRunsToSaveText(), moreTitle());
        return false;
    }
    const DocOutcome o = HeadsEfficiency(m_prod.dbconnection).SaveHeadsEfficiency(dtpFrom->date(), figures);
    if (!o.ok()) {
        // A refusal meant for the user is shown in its own words and not logged; other failures
        // are logged and shown with a prefix.
        if (!o.refusedToUser())
            m_prod.errorTail(o.text, -1, objectName(), QStringLiteral("cmdSave"));
        msgStop(o.refusedToUser() ? o.text : QStringLiteral("The figures were not stored: ") + o.text, moreTitle());
        return false;
    }
    // The date now has stored figures, so the caption matches what a reload would show. Both
    // captions run this same method.
    cmdSave->setText(QStringLiteral("&Modify"));
    msgStop(QStringLiteral("Data successfully Stored!!!"), moreTitle());
    return true;
}

bool frmProdnMore::eventFilter(QObject* watched, QEvent* e)
{
    // Leaving the date field drops the rows even if the date is unchanged, so figures of one date
    // do not remain to be saved under another.
    if (watched == dtpFrom && e->type() == QEvent::FocusOut)
        emptyGrids();
    // Clears the old block sum as a new selection starts; blockSumChanged writes the next one. The
    // event still goes on to the table.
    if (watched == msflex->table()->viewport() && e->type() == QEvent::MouseButtonPress)
        lblTot->clear();
    return QDialog::eventFilter(watched, e);
}

} // namespace velto
