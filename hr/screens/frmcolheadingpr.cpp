/*
 * Three grids hold the earning, deduction and general heads, and only the printed name and the
 * print tick can change in them. onLoad reads each group into its grid and keeps the same list in
 * m_loaded under the head type. heads() later lays the grid's texts over a copy of that list by
 * position, so the rows must stay in the order and number they were read in. cmdModify_Click
 * checks the three lists together, asks, and stores them in one call. A failed read keeps Modify
 * disabled.
 */
#include "hr/screens/frmcolheadingpr.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/ui/flexgrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velto {

namespace {
// The switch as the grid shows it: a tick.
const QString Tick = QStringLiteral("\u2714");
// Read from the session at each use, so a message box carries the title as it stands at that
// moment.
QString headsTitle() { return session().msgtxt; }
} // namespace

frmColHeadingPR::frmColHeadingPR(QWidget* parent)
    : ScreenBase(QStringLiteral("frmColHeadingPR"), QStringLiteral("mnuSalHead"), parent)
{
    setWindowTitle(QStringLiteral("Master - Salary Heads"));
    setHelpPage(QStringLiteral("MasAdmUserRight.htm"));
    auto* v = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout;
    // Moves a finished grid into a captioned box; the equal stretch of 1 shares the width evenly
    // among the three.
    auto frame = [&](const char* caption, FlexGrid* grid) {
        auto* box = new QGroupBox(QString::fromLatin1(caption), this);
        auto* l = new QVBoxLayout(box);
        grid->setParent(box);
        l->addWidget(grid);
        grids->addWidget(box, 1);
    };
    msflexEAR = makeGrid("msflexEAR", "txtEditEAR");
    msflexDED = makeGrid("msflexDED", "txtEditDED");
    msflexGEN = makeGrid("msflexGEN", "txtEditGEN");
    frame("Earning Heads", msflexEAR);
    frame("Deduction Heads", msflexDED);
    frame("General Heads", msflexGEN);
    v->addLayout(grids, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    cmdModify = new QPushButton(QStringLiteral("&Modify"), this);
    cmdModify->setObjectName(QStringLiteral("cmdModify"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    foot->addWidget(cmdModify);
    foot->addWidget(cmdExit);
    v->addLayout(foot);
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    resize(960, 520);
}

FlexGrid* frmColHeadingPR::makeGrid(const char* name, const char* editName)
{
    auto* g = new FlexGrid(this);
    g->setObjectName(QString::fromLatin1(name));
    g->editor()->setObjectName(QString::fromLatin1(editName));
    g->setFormatString(QStringLiteral("Id|Name in Screen       |Printed As               |Print             "));
    g->setHeaderBold(true);
    // The id stays in the row but takes no width, so the user does not see it.
    g->setColWidth(ColId, 0);
    g->setColWidth(ColScreen, 142);
    g->setColWidth(ColPrinted, 110);
    g->setColWidth(ColPrint, 42);
    g->setColDisplayOnly(ColScreen, true);
    g->setColDisplayOnly(ColPrint, true);
    g->setColAlignment(ColPrint, Qt::AlignCenter);
    g->setColMaxLength(ColPrinted, 50);
    // A row added by a click would have no head behind it in m_loaded.
    g->setClickAppendsFirstRow(false);
    g->setNumberColumn(-1);
    // The hook passes its own grid along, since the three grids share one key handler and one
    // click handler.
    g->setKeyHook([this, g](QKeyEvent* e, int row, int) { return editorKey(g, e->key(), row); });
    connect(g, &FlexGrid::clicked, this, [this, g](int row, int col) { gridClick(g, row, col); });
    return g;
}

void frmColHeadingPR::onLoad()
{
    // The chain stops at the first group that fails, leaving the later grids unread. One failure
    // bars Modify for all three, because the save takes the groups together.
    m_readFailed = !LoadSalaryHeads(msflexGEN, hr::GeneralHead) || !LoadSalaryHeads(msflexEAR, hr::EarningHead)
        || !LoadSalaryHeads(msflexDED, hr::DeductionHead);
    cmdModify->setEnabled(!m_readFailed && rightsValue() > rights::View);
}

// The type is also the index into m_loaded, which has four places, so a new head type must stay
// below 4. The grid is cleared first and stays empty when the read fails.
bool frmColHeadingPR::LoadSalaryHeads(FlexGrid* grid, int type)
{
    grid->clearData();
    QString error;
    if (!hr::readSalaryHeads(prod().dbconnection, type, &m_loaded[type], &error)) {
        prod().reportFailure(error);
        return false;
    }
    // Rows follow the list order, which heads() relies on to find the head of a row.
    for (const hr::SalaryHead& h : std::as_const(m_loaded[type]))
        grid->addRow({QString::number(h.id), h.scrColName, h.printName, h.isPrint ? Tick : QString()});
    return true;
}

// Any text in the column counts as printed; the tick is only what the screen writes there.
bool frmColHeadingPR::isPrinted(FlexGrid* grid, int row) const { return !grid->TextMatrix(row, ColPrint).isEmpty(); }

void frmColHeadingPR::gridClick(FlexGrid* grid, int row, int col)
{
    // Clicks outside the data rows, such as on the header, change nothing.
    if (row < grid->firstDataRow() || row > grid->lastRow())
        return;
    if (col == ColPrint) {
        grid->setTextMatrix(row, ColPrint, isPrinted(grid, row) ? QString() : Tick);
        return;
    }
    // The grid opens the clicked cell after this signal; the name is edited.
    QTimer::singleShot(0, this, [grid, row] { grid->openCell(row, ColPrinted); });
}

// True means the key is used up here and false leaves it to the grid. Down and Enter stay put on
// an empty name, so the user does not walk past a blank heading; at the first or last row the key
// is swallowed without a move.
bool frmColHeadingPR::editorKey(FlexGrid* grid, int key, int row)
{
    switch (key) {
    case Qt::Key_Down:
        if (!grid->TextMatrix(row, ColPrinted).trimmed().isEmpty() && row < grid->lastRow())
            grid->openCell(row + 1, ColPrinted);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!grid->TextMatrix(row, ColPrinted).isEmpty() && row < grid->lastRow())
            grid->openCell(row + 1, ColPrinted);
        return true;
    case Qt::Key_Up:
        if (row > grid->firstDataRow())
            grid->openCell(row - 1, ColPrinted);
        return true;
    default:
        return false;
    }
}

QList<hr::SalaryHead> frmColHeadingPR::heads(FlexGrid* grid) const
{
    // A grid that is neither of the first two is taken as the general one.
    const int type = grid == msflexEAR ? hr::EarningHead : grid == msflexDED ? hr::DeductionHead : hr::GeneralHead;
    // Working on a copy keeps m_loaded as it was read and carries over the id and the other fields
    // the grid does not edit.
    QList<hr::SalaryHead> out = m_loaded[type];
    // The second bound stops at the end of the list even if the grid has more rows. With three
    // heads, the first three data rows go to out[0], out[1] and out[2].
    for (int r = grid->firstDataRow(); r <= grid->lastRow() && r - grid->firstDataRow() < out.size(); ++r) {
        hr::SalaryHead& h = out[r - grid->firstDataRow()];
        h.printName = grid->TextMatrix(r, ColPrinted);
        h.isPrint = isPrinted(grid, r);
    }
    return out;
}

bool frmColHeadingPR::cmdModify_Click()
{
    if (m_readFailed || !cmdModify->isEnabled() || rightsValue() <= rights::View)
        return false;
    // Closes an open editor in each grid before heads() reads the cells.
    for (FlexGrid* g : {msflexEAR, msflexDED, msflexGEN})
        g->hideEditor();
    if (lockRefuses())
        return false;
    const QString title = headsTitle();
    const QList<hr::SalaryHead> ear = heads(msflexEAR), ded = heads(msflexDED), gen = heads(msflexGEN);
    const hr::HeadRefusal refusal = hr::salaryHeadsRefusal(ear, ded, gen);
    if (!refusal.text.isEmpty()) {
        msgStop(refusal.text, title);
        // The refusal names the group and a place counted from 0 within it, so index 2 opens the
        // third data row of that group's grid.
        FlexGrid* g = refusal.type == hr::EarningHead ? msflexEAR : refusal.type == hr::DeductionHead ? msflexDED : msflexGEN;
        g->openCell(g->firstDataRow() + refusal.index, ColPrinted);
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are you sure to Modify?"), title))
        return false;
    // The order here is general, earning, deduction, unlike the check above. All three are the
    // same list type, so the compiler would not notice a swap.
    const QString why = hr::saveSalaryHeads(prod().dbconnection, gen, ear, ded);
    if (!why.isEmpty()) {
        prod().er_hnd(why, Clock::now());
        msgStop(QStringLiteral("The salary heads were not stored.\n") + why, title);
        return false;
    }
    msgInfo(QStringLiteral("Records Stored Successfully"), title);
    return true;
}

} // namespace velto
