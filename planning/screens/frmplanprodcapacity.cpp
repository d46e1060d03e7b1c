/*
 * Works a production capacity sheet in a grid, where dates, item, quantity and process lead to the
 * machines needed and what is left over. Typing reaches the formulas by two paths: afterTyped on a
 * changed cell, and afterRelease on a key release, which also serves pieces and machines. Both go
 * through Cells, which counts data rows from 0 where the grid counts from 2. Keys and clicks move
 * the edit box through PlaceCapacityEditor, and m_placing keeps it and the row check from calling
 * each other without end. A sheet is stored and read back as one text of tabs and carriage
 * returns.
 */
#include "planning/screens/frmplanprodcapacity.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/flexgridsource.h"
#include "core/ui/keyfilter.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

using namespace planning;

namespace {

// Read from the session at each call, so a message box takes the title in force when it is shown.
QString capTitle() { return session().msgtxt; }

// Twips as the grid's pixels (15 twips a pixel at 96 dpi).
int twips(int t) { return t / 15; }

} // namespace

// The grid's data rows (from row 2) seen by the sheet's formulas.
class frmPlanProdCapacity::Cells : public CapacityCells {
public:
    explicit Cells(FlexGrid* g) : m_g(g) {}
    // The two heading rows are taken off: a grid of 5 rows has 3 data rows, numbered 0 to 2 here
    // and 2 to 4 in the grid.
    int rowCount() const override { return m_g->Rows() - 2; }
    QString text(int row, int col) const override { return m_g->TextMatrix(row + 2, col); }
    void setText(int row, int col, const QString& text) override
    {
        // Only a text that differs is written, so working out the same figure again does not touch
        // the grid.
        if (m_g->TextMatrix(row + 2, col) != text)
            m_g->setTextMatrix(row + 2, col, text);
    }

private:
    FlexGrid* m_g;
};

// Both the grid and the list must exist before BuildCapacityGrid, which hides the list and hands
// it to two columns. The key hook, signals and event filters are set once here; BuildCapacityGrid
// may run again for each sheet without connecting them twice.
frmPlanProdCapacity::frmPlanProdCapacity(QWidget* parent)
    : PlanBrowseScreen(QStringLiteral("frmPlanProdCapacity"), QStringLiteral("mnuPlanProdCapa"), parent)
{
    setWindowTitle(QStringLiteral("Production Capacity"));
    txtPlanId = new QLineEdit(this);
    txtPlanId->setObjectName(QStringLiteral("txtPlanId"));
    txtPlanId->setReadOnly(true);
    txtPlanId->setMaximumWidth(80);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("PlanId"), this));
    head->addWidget(txtPlanId);
    head->addStretch();

    auto* frame = new QGroupBox(QStringLiteral("Production Capacity Planning"), this);
    auto* fl = new QVBoxLayout(frame);
    msflex = new FlexGrid(frame);
    msflex->setObjectName(QStringLiteral("msflex"));
    fl->addWidget(msflex);
    lstItem = new QListWidget(this);
    lstItem->setObjectName(QStringLiteral("lstItem"));
    lstItem->resize(220, 160);
    lstItem->hide();

    QHBoxLayout* buttons = addCommandButtons();

    auto* root = new QVBoxLayout(this);
    root->addLayout(head);
    root->addWidget(frame, 1);
    root->addLayout(buttons);

    BuildCapacityGrid();
    msflex->setKeyHook([this](QKeyEvent* k, int row, int col) { return capacityKey(k, row, col); });
    // Queued, so the click is handled from the event loop after the grid has finished with it;
    // msflex_Click may add a row and move the edit box.
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int col) { msflex_Click(row, col); }, Qt::QueuedConnection);
    connect(msflex, &FlexGrid::cellChanged, this, [this](int row, int col) { afterTyped(row, col); });
    connect(msflex, &FlexGrid::picked, this, [this](int row, int col, const QString&) {
        msflex->setTextMatrix(row, col, clipSafe(msflex->TextMatrix(row, col)));
    });
    // The edit box's key releases work the row's figures out as they are typed: the
    // screen hears them on the box, once each (a second run after I reads 0 would
    // blank I as well).
    msflex->editor()->installEventFilter(this);
    // A sheet without rows reached by Tab starts its first row on Enter or Down, as a click does.
    msflex->table()->installEventFilter(this);
}

// The grid is a child widget, destroyed by the QWidget destructor after this class's own part is
// gone. Cutting its signals first keeps a late one from running a lambda that uses members no
// longer there.
frmPlanProdCapacity::~frmPlanProdCapacity()
{
    msflex->disconnect(this);
}

// Empties the grid and sets up its headings, widths, key filters and figure formats. It runs for
// the first display, for a new sheet and before a stored one is filled in; data rows are added
// afterwards by the caller.
void frmPlanProdCapacity::BuildCapacityGrid()
{
    msflex->hideEditor();
    lstItem->hide();
    msflex->clearData();
    msflex->setFixedRows(2);
    msflex->setCols(CapacityCols);
    // msflex_Click adds the first row itself, because that row starts with today's dates.
    msflex->setClickAppendsFirstRow(false);
    msflex->setNumberColumn(-1);
    const QStringList top{QStringLiteral("Start Date"), QStringLiteral("End    Date"), QStringLiteral("Planned No of Days"),
                          QStringLiteral("     Item Code     "), QStringLiteral("Qty Scheduled"), QStringLiteral("Qty /Day"),
                          QStringLiteral("Process Name"), QStringLiteral("Pcs /Day"), QStringLiteral("No of M/c"),
                          QStringLiteral("Difference"), QStringLiteral("Extra M/c No of days")};
    const QStringList letters{QStringLiteral("(A)"), QStringLiteral("(B)"), QStringLiteral("(C)=(B)-(A)"),
                              QStringLiteral("(D)"), QStringLiteral("(E)"), QStringLiteral("(F)=(E)/(C)"),
                              QStringLiteral("(G)"), QStringLiteral("(H)"), QStringLiteral("(I)=(F)/(H)"),
                              QStringLiteral("(J)=(E)-(I*H*C)"), QStringLiteral("(K)=(J)/(H)")};
    for (int c = 0; c < CapacityCols; ++c) {
        msflex->setTextMatrix(0, c, top[c]);
        msflex->setTextMatrix(1, c, letters[c]);
        msflex->setColAlignment(c, c == CapD || c == CapG ? Qt::AlignLeft | Qt::AlignVCenter
                                                          : Qt::AlignRight | Qt::AlignVCenter);
    }
    msflex->setHeaderBold(true);
    msflex->table()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Measured after the headings are set bold. Each column takes the wider of its title and its
    // letter line plus 14 pixels, and the lines below only widen it further.
    const QFontMetrics fm(msflex->table()->horizontalHeader()->font());
    for (int c = 0; c < CapacityCols; ++c)
        msflex->setColWidth(c, std::max(fm.horizontalAdvance(top[c]), fm.horizontalAdvance(letters[c])) + 14);
    // Room for a date with one digit to spare; B takes the same width as A.
    msflex->setColWidth(CapA, std::max(msflex->ColWidth(CapA), fm.horizontalAdvance(QStringLiteral("00/00/00000")) + 14));
    msflex->setColWidth(CapB, msflex->ColWidth(CapA));
    msflex->setColWidth(CapC, std::max(msflex->ColWidth(CapC), twips(1000)));
    msflex->setColWidth(CapE, std::max(msflex->ColWidth(CapE), twips(1000)));
    msflex->setColWidth(CapD, std::max(msflex->ColWidth(CapD), twips(1500)));
    msflex->setColWidth(CapK, std::max(msflex->ColWidth(CapK), twips(1100)));
    // Dates: digits and "/"; quantities digits; C any key (only reached in a row
    // without dates); item and process any key.
    const KeyFilterOptions date{false, false, QStringLiteral("/"), false};
    msflex->setColKeyFilter(CapA, date);
    msflex->setColKeyFilter(CapB, date);
    for (int c : {int(CapE), int(CapH), int(CapI)})
        msflex->setColKeyFilter(c, FlexGrid::KeyFilter::Digits);
    // F, J and K are worked out and never typed; PlaceCapacityEditor steps over them and colourRow
    // shades them.
    for (int c : {int(CapF), int(CapJ), int(CapK)})
        msflex->setColDisplayOnly(c, true);
    // D and G share one list widget, so fillList must load the right names before the cell is
    // opened.
    msflex->setColPickList(CapD, lstItem, -1);
    msflex->setColPickList(CapG, lstItem, -1);
    // Each figure reads whole, or as the mark when longer still (never "12..." for
    // 1234): the days of a period, the quantity scheduled, a day's quantity in four
    // decimals, the pieces and machines (one decimal) it takes, and what is left over
    // (below zero when the machines cover more).
    msflex->setColFigure(CapC, QStringLiteral("99999"));
    msflex->setColFigure(CapE, FlexGrid::Figure::Quantity);
    msflex->setColFigure(CapF, QStringLiteral("123456.0000"));
    msflex->setColFigure(CapH, QStringLiteral("123456"));
    msflex->setColFigure(CapI, QStringLiteral("123456.0"));
    msflex->setColFigures({int(CapJ), int(CapK)}, QStringLiteral("-123456"));
}

// Adds the row through here rather than on the grid directly, so the worked-out cells get their
// shade. Returns the grid's row number, which callers pass straight to PlaceCapacityEditor.
int frmPlanProdCapacity::addDataRow(const QStringList& cells)
{
    const int r = msflex->addRow(cells);
    colourRow(r);
    return r;
}

void frmPlanProdCapacity::colourRow(int row)
{
    const QColor fixed = palette().color(QPalette::Button);
    for (int c : {int(CapF), int(CapJ), int(CapK)})
        msflex->setCellBackColor(row, c, fixed);
}

// Save stays off until a new sheet is begun. When the list of sheets cannot be read, nothing is
// shown and readBrowse has already switched the writing buttons off; an empty list opens a new
// sheet instead.
void frmPlanProdCapacity::onLoad()
{
    cmdSave->setEnabled(false);
    if (!readBrowse())
        return;
    if (m_ids.isEmpty())
        showNothingStored();
    else
        cmdMoveLast_Click();
}

// No plan stored: a new one (which a user without the right to add cannot save).
void frmPlanProdCapacity::showNothingStored()
{
    msgStop(QStringLiteral("No Records to Display"), capTitle());
    cmdNew_Click();
}

// Looks at every item, the hidden ones too, so a code that fillList leaves out of the list is
// still accepted when typed.
bool frmPlanProdCapacity::isItem(const QString& code)
{
    return prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM Item WHERE ItemCode = ?"), {code.trimmed()});
}

bool frmPlanProdCapacity::isProcess(const QString& name)
{
    return prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM ProcessId WHERE ProcName = ?"), {name.trimmed()});
}

void frmPlanProdCapacity::fillList(int col)
{
    // The list is read again only when the box changes between the item and process columns;
    // moving down within one column costs no query.
    if (m_listCol == col)
        return;
    QList<clsProd::ListRow> rows;
    if (col == CapD)
        prod().listRows(QStringLiteral("SELECT ItemCode FROM Item WHERE COALESCE(Hide, 0) = 0 ORDER BY ItemCode"), {}, false, &rows);
    else
        prod().listRows(QStringLiteral("SELECT ProcName FROM ProcessId ORDER BY ProcName"), {}, false, &rows);
    lstItem->clear();
    for (const auto& r : rows)
        lstItem->addItem(r.text.trimmed());
    m_listCol = col;
}

// ---- editing -------------------------------------------------------------------------

void frmPlanProdCapacity::msflex_Click(int row, int col)
{
    // On an empty sheet a click anywhere starts the first row, whatever row and column were
    // passed, with today as both start and end date. Rows added later begin blank.
    if (!msflex->hasDataRows()) {
        const QString today = Clock::today().toString(QStringLiteral("dd/MM/yyyy"));
        const int r = addDataRow({today, today});
        PlaceCapacityEditor(r, CapA);
        return;
    }
    if (row < 2)
        return;
    PlaceCapacityEditor(row, col);
}

// Opens the edit box on a cell, or on the nearest one that may be typed in. After opening, the
// cells to its left are checked, so the box can end up further left than asked; callers must not
// assume it stands at the given column.
void frmPlanProdCapacity::PlaceCapacityEditor(int row, int col)
{
    if (row < 2 || row >= msflex->Rows())
        return;
    // One date is enough to make the row dated, and C is then stepped over. Moving right from E
    // asks for F and lands on G; moving right from B asks for C and lands on D in a dated row, but
    // stays on C in a row without dates.
    const bool dated = !msflex->TextMatrix(row, CapA).trimmed().isEmpty() || !msflex->TextMatrix(row, CapB).trimmed().isEmpty();
    if (col == CapC && dated)
        col = CapD;
    else if (col == CapF)
        col = CapG;
    else if (col == CapJ || col == CapK)
        col = CapI;
    col = std::clamp(col, 0, int(CapI));
    lstItem->hide();
    if (col == CapD || col == CapG)
        fillList(col);
    // C is typed only in a row without dates; the grid keeps it display-only otherwise.
    msflex->setColDisplayOnly(CapC, dated);
    msflex->openCell(row, col);
    // Set when the box is being sent back to a faulty cell. Checking again here would repeat the
    // message and place the box once more.
    if (m_placing)
        return;
    // The row's cells left of the box are checked whenever the box arrives.
    m_placing = true;
    CheckCapacityRow();
    m_placing = false;
}

// Checks the row up to the cell being edited. On a fault it shows the message, moves the box to
// the faulty column itself and returns false, so a caller must then leave the box where it is.
// Without an open box there is nothing to check and the answer is true.
bool frmPlanProdCapacity::CheckCapacityRow()
{
    if (!msflex->isEditorVisible())
        return true;
    const Cells cells(msflex);
    const RowCheck r = checkCapacityRow(
        cells, msflex->Row() - 2, msflex->Col(), [this](const QString& c) { return isItem(c); },
        [this](const QString& n) { return isProcess(n); });
    if (r.message.isEmpty())
        return true;
    msgStop(r.message, capTitle());
    // The earlier value is put back rather than false, because this may run inside
    // PlaceCapacityEditor, whose own guard must hold until it returns.
    const bool was = m_placing;
    m_placing = true;
    PlaceCapacityEditor(msflex->Row(), r.col);
    m_placing = was;
    return false;
}

// Brings the figures up to date after a cell has changed. Pieces and machines are not handled here
// but in afterRelease.
void frmPlanProdCapacity::afterTyped(int row, int col)
{
    if (row < 2)
        return;
    // Tabs and line breaks separate the stored cells: never kept in one.
    const QString typed = msflex->TextMatrix(row, col);
    if (const QString safe = clipSafe(typed); safe != typed) {
        msflex->setTextMatrix(row, col, safe);
        return;
    }
    Cells cells(msflex);
    const int r = row - 2;
    // The order matters: the days feed the quantity per day, and that feeds the machines and the
    // rest. By the heading formulas, E 1000 over C 10 gives F 100; with H 50 that is I 2, and J is
    // 1000 - 2*50*10 = 0. A typed C is kept, so the days are not worked out from the dates then.
    if (col == CapA || col == CapB || col == CapC) {
        if (col != CapC)
            calcDays(cells, r);
        calcPerDay(cells, r, true);
        calcCapacityRow(cells, r);
    } else if (col == CapE) {
        calcPerDay(cells, r, true);
        calcCapacityRow(cells, r);
    }
}

// Runs after each key release in the edit box and tests what the current cell depends on: the
// dates for D, the item for E, the quantity for G, the process for H and I. Row and column are
// read at the release, so a key that moved the box is judged at the cell it moved to.
void frmPlanProdCapacity::afterRelease()
{
    if (!msflex->isEditorVisible())
        return;
    const int row = msflex->Row(), col = msflex->Col(), r = row - 2;
    Cells cells(msflex);
    auto stop = [&](const QString& text, int to) {
        msgStop(text, capTitle());
        // The guard is raised so that sending the box back does not run the row check and show a
        // second message.
        m_placing = true;
        PlaceCapacityEditor(row, to);
        m_placing = false;
    };
    auto isItemFn = [this](const QString& c) { return isItem(c); };
    switch (col) {
    case CapD:
        if (!datesPass(cells, r))
            stop(QStringLiteral("FromDate or ToDate is not a valid Date"), CapA);
        else if (!cells.text(r, CapA).trimmed().isEmpty() && !cells.text(r, CapB).trimmed().isEmpty())
            calcDays(cells, r);
        break;
    case CapE:
        if (!itemPasses(cells, r, isItemFn))
            stop(QStringLiteral("Item Does not exist"), CapD);
        else if (!cells.text(r, CapE).trimmed().isEmpty() && cStar(cells, r))
            calcPerDay(cells, r, false);
        break;
    case CapG: {
        const bool dFilledEBlank = !cells.text(r, CapD).trimmed().isEmpty() && cells.text(r, CapE).trimmed().isEmpty();
        if (!eStar(cells, r) || dFilledEBlank)
            stop(QStringLiteral("Scheduled Qty not specified"), CapE);
        break;
    }
    case CapH:
    // Without a known process neither figure is worked out. After that the two differ: one starts
    // from the pieces typed, the other from the machines typed.
    case CapI: {
        const QString g = cells.text(r, CapG).trimmed();
        if (g.isEmpty() || !isProcess(g))
            stop(QStringLiteral("Process Does not exist"), CapG);
        else if (col == CapH)
            afterPcsTyped(cells, r);
        else
            afterMachinesTyped(cells, r);
        break;
    }
    default:
        break;
    }
}

bool frmPlanProdCapacity::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == msflex->editor() && e->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // A held key sends a release with every repeat; only the real one counts, so the checks
        // and any message come once.
        if (!k->isAutoRepeat())
            afterRelease();
    }
    if (watched == msflex->table() && e->type() == QEvent::KeyPress && !msflex->hasDataRows()) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            // With no data rows msflex_Click ignores these arguments and starts the first row.
            // Returning true keeps the key from the table as well.
            msflex_Click(2, CapA);
            return true;
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

// Looks only at the six cells the user must fill. C, F, I, J and K are left out, so a row with a
// typed C but no dates does not count as filled, and Down adds no row after it.
bool frmPlanProdCapacity::rowAllFilled(int row) const
{
    for (int c : {int(CapA), int(CapB), int(CapD), int(CapE), int(CapG), int(CapH)})
        if (msflex->TextMatrix(row, c).trimmed().isEmpty())
            return false;
    return true;
}

// Tests the same six cells as rowAllFilled; a row with some of them filled is neither filled nor
// blank.
bool frmPlanProdCapacity::rowAllBlank(int row) const
{
    for (int c : {int(CapA), int(CapB), int(CapD), int(CapE), int(CapG), int(CapH)})
        if (!msflex->TextMatrix(row, c).trimmed().isEmpty())
            return false;
    return true;
}

// Moves the edit box by key. True means the key is dealt with, even if the box stayed put; false
// leaves it to the box and the grid for normal editing.
bool frmPlanProdCapacity::capacityKey(QKeyEvent* k, int row, int col)
{
    QLineEdit* box = msflex->editor();
    const bool last = row == msflex->lastRow();
    switch (k->key()) {
    case Qt::Key_Left: {
        // The box is left only when the cursor stands at its very start with nothing selected, or
        // when it is empty; otherwise Left moves within the text. Right does the same at the end.
        if (!(box->text().isEmpty() || (!box->hasSelectedText() && box->cursorPosition() == 0)))
            return false;
        if (col == CapA)
            return true;
        if (!CheckCapacityRow())
            return true;
        // D and G need their own targets: asking for the column before them would give C or F, and
        // PlaceCapacityEditor turns those forward again, back to where the box was.
        PlaceCapacityEditor(row, col == CapD ? CapB : col == CapG ? CapE : col - 1);
        return true;
    }
    case Qt::Key_Right:
        if (!(box->text().isEmpty() || (!box->hasSelectedText() && box->cursorPosition() == box->text().size())))
            return false;
        if (col < CapI && CheckCapacityRow())
            PlaceCapacityEditor(row, col + 1);
        return true;
    case Qt::Key_Up:
        // The first data row, row 2, has nothing above it and is not removed. A blank last row is
        // dropped on the way up, with the box closed first because it stands on that row.
        if (row >= 3) {
            if (last && rowAllBlank(row)) {
                msflex->hideEditor();
                msflex->removeRow(row);
            }
            PlaceCapacityEditor(row - 1, col);
        }
        return true;
    case Qt::Key_Down:
        if ((col == CapD || col == CapG) && msflex->isPickListShown() && msflex->itemEditMethod() == 1)
            return false;
        // A new row comes only after a filled last one; on an unfinished last row Down does
        // nothing.
        if (last && rowAllFilled(row))
            addDataRow();
        if (row < msflex->lastRow())
            PlaceCapacityEditor(row + 1, col);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (col == CapI) {
            if (Cells(msflex).text(row - 2, CapH).isEmpty() || !(capValue(Cells(msflex), row - 2, CapH) > Decimal())) {
                msgStop(QStringLiteral("Enter the Valid Qty for the process"), capTitle());
                PlaceCapacityEditor(row, CapH);
            } else if (last) {
                PlaceCapacityEditor(addDataRow(), CapA);
            } else {
                PlaceCapacityEditor(row + 1, CapI);
            }
            return true;
        }
        // The selected list entry replaces what was typed, and it must be stored before the check
        // below reads the cell.
        if ((col == CapD || col == CapG) && !box->text().isEmpty()) {
            const auto sel = lstItem->selectedItems();
            if (!sel.isEmpty() && lstItem->isVisible())
                msflex->setTextMatrix(row, col, clipSafe(sel.first()->text()));
        }
        if (col < CapI && CheckCapacityRow())
            PlaceCapacityEditor(row, col + 1);
        return true;
    default:
        return false;
    }
}

// ---- showing ------------------------------------------------------------------------

void frmPlanProdCapacity::ShowCapacityPlan(int id)
{
    msflex->hideEditor();
    lstItem->hide();
    const auto plan = readCapacityPlan(prod(), id);
    // Three outcomes: no plan means the read failed, id 0 means the sheet is gone, anything else
    // is a sheet to show. For a sheet that is gone the grid and m_shownId stay as they were.
    if (plan && plan->id == 0) {
        msgInfo(QStringLiteral("This sheet no longer exists (it was deleted on another workstation)."), capTitle());
        return;
    }
    BuildCapacityGrid();
    m_shownId = id;
    txtPlanId->setText(QString::number(id));
    m_readFailed = !plan;
    if (plan) {
        // The stored text must fill the grid's data rows exactly; anything else is a
        // sheet that cannot be read, which a save must never store over.
        const QStringList lines = plan->details.split(QLatin1Char('\r'));
        // The stored row count includes the two heading rows: 5 goes with 3 lines, and each line
        // of 11 columns holds 10 tabs. This is why clipSafe is applied to typed and picked text; a
        // stray tab would break the count.
        bool whole = plan->flexRows >= 3 && lines.size() == plan->flexRows - 2;
        for (const QString& l : lines)
            whole = whole && l.count(QLatin1Char('\t')) == CapacityCols - 1;
        if (!whole) {
            m_readFailed = true;
            const QString why = QStringLiteral("The capacity sheet %1 cannot be read: its stored rows do not match its grid.").arg(id);
            errorTail(why);
            msgStop(why, capTitle());
        } else {
            // The rows must be there before the text is laid over them, and adding them one by one
            // also shades their worked-out cells.
            for (int i = 0; i < plan->flexRows - 2; ++i)
                addDataRow();
            msflex->setClip(2, 0, plan->details);
        }
    }
    setButtonsByRights();
}

// Reads the list of stored sheets again. On failure the buttons that write are switched off and
// false is returned; callers then stop without moving to a sheet.
bool frmPlanProdCapacity::readBrowse()
{
    if (!m_ids.read()) {
        m_readFailed = true;
        for (QPushButton* b : {cmdSave, cmdModify, cmdDelete})
            b->setEnabled(false);
        return false;
    }
    return true;
}

std::optional<QList<int>> frmPlanProdCapacity::storedIds() { return capacityPlanIds(prod()); }

// ---- commands -----------------------------------------------------------------------

void frmPlanProdCapacity::cmdNew_Click()
{
    BuildCapacityGrid();
    m_shownId = 0;
    m_readFailed = false;
    // For display only, and 1 when no sheet is stored: saveSheet passes id 0 for a new sheet, not
    // this number.
    txtPlanId->setText(QString::number(
        prod().Retrieve_Name(QStringLiteral("SELECT COALESCE(MAX(PlanId), 0) + 1 FROM PlanProdCapa")).toInt()));
    for (QPushButton* b : {cmdNew, cmdModify, cmdDelete})
        b->setEnabled(false);
    cmdSave->setEnabled(true);
    // A user who may only view gets the buttons set by rights, in place of the Save enabled above.
    if (rightsValue() <= rights::View)
        setButtonsByRights();
}

void frmPlanProdCapacity::cmdSave_Click()
{
    // Tested here as well as on the button, because Print calls this method directly.
    if (rightsValue() < rights::ViewNew || !cmdSave->isEnabled())
        return;
    saveSheet(false);
}

void frmPlanProdCapacity::cmdModify_Click()
{
    if (!modifyAllowed())
        return;
    saveSheet(true);
}

// Stores the grid as a whole, as a new sheet or over the one shown. Nothing is written until the
// lock, the row checks and the user's answer have all let it through; a refusal leaves the sheet
// in the grid.
void frmPlanProdCapacity::saveSheet(bool modify)
{
    if (lockRefuses())
        return;
    msflex->hideEditor();
    lstItem->hide();
    if (!msflex->hasDataRows()) {
        msgStop(QStringLiteral("Production Capacity not Planned"), capTitle());
        return;
    }
    const Cells cells(msflex);
    for (int r = 0; r < cells.rowCount(); ++r)
        if (isEmptyCapacityRow(cells, r)) {
            // The number is the grid's own row, so the first data row is reported as 2.
            msgStop(QStringLiteral("Invalid Row Found @ Row %1").arg(r + 2), capTitle());
            return;
        }
    if (!msgYesNo(QStringLiteral("Are You Sure To Save?"), capTitle()))
        return;
    CapacityPlan plan;
    plan.id = modify ? m_shownId : 0;
    // Text and row count are taken from the same grid state, since ShowCapacityPlan compares the
    // two when the sheet is read back.
    plan.details = msflex->clip(2, 0, msflex->lastRow(), CapacityCols - 1);
    plan.flexRows = msflex->Rows();
    const CapacityWrite w = saveCapacityPlan(prod(), plan, modify);
    if (!w.ok) {
        if (!w.reported)
            msgStop(w.error, capTitle());
        return;
    }
    msgInfo(QStringLiteral("Records Stored Successfully"), capTitle());
    if (readBrowse())
        cmdMoveLast_Click();
}

void frmPlanProdCapacity::cmdDelete_Click()
{
    if (!deleteAllowed())
        return;
    msflex->hideEditor();
    lstItem->hide();
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete ?"), capTitle()))
        return;
    const CapacityWrite w = deleteCapacityPlan(prod(), m_shownId);
    if (!w.ok) {
        if (!w.reported)
            msgStop(w.error, capTitle());
        return;
    }
    // Cleared before the list is read again, so that if the read fails the screen no longer holds
    // the id of the deleted sheet.
    m_shownId = 0;
    if (!readBrowse())
        return;
    msgInfo(QStringLiteral("Records Deleted Successfully"), capTitle());
    if (m_ids.isEmpty()) {
        // Nothing left: a new sheet, so a Modify cannot store the deleted one again.
        showNothingStored();
    } else {
        cmdMoveLast_Click();
    }
}

void frmPlanProdCapacity::cmdPrint_Click()
{
    if (rightsValue() <= rights::View)
        return;
    // Save is enabled while a new sheet is open. Yes saves and ends here without printing; No
    // prints the sheet as it stands in the grid.
    if (cmdSave->isEnabled() && msgYesNo(QStringLiteral("Do you want to save changes?"), capTitle())) {
        cmdSave_Click();
        return;
    }
    msflex->hideEditor();
    lstItem->hide();
    if (!msflex->hasDataRows()) {
        msgWarn(QStringLiteral("No data to Print..."), capTitle());
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on every way out of the method, including an exception
    // that the catch below does not take.
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    try {
        // The print keeps texts that read as dates as text, so the dates stay as typed.
        clsExcelPrint xl;
        xl.print_preview_XL(FlexGridSource(*msflex), true, QString(), prod().dbconnection);
        xl.PrintPreview(this);
    } catch (const print::PrintError& e) {
        msgWarn(QStringLiteral("Printer Error !!!"), capTitle());
        errorTail(e.message());
    }
}

} // namespace velto
