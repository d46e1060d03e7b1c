/*
 * Works the line grid of an offer: setup() configures the columns and connects the grid's signals
 * and key hook, and from then on the grid calls back here. A changed code fills name and unit from
 * the item master, a changed MOQ or rate recomputes the amount, and Enter moves on or adds a line.
 * The grid's cells are the only store of the lines: lines(), total() and the completeness test
 * read them back through lineAt(). setup() is meant to run once, since a second run would connect
 * the signals twice.
 */
#include "documents/screens/offerlines.h"

#include "core/ui/flexgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace velto {

using namespace offer;

namespace {

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

// kind is kept as a reference, so it must outlive this object. The three functions are called at
// each use and not cached, and so answer for the screen as it stands then.
OfferLines::OfferLines(FlexGrid* grid, QListWidget* items, const OfferKind& kind, std::function<OfferBook()> book,
                       std::function<int()> party, std::function<bool()> newEntry, QObject* parent)
    : QObject(parent), m_grid(grid), m_items(items), m_kind(kind), m_book(std::move(book)), m_party(std::move(party)),
      m_newEntry(std::move(newEntry))
{
}

void OfferLines::setup()
{
    FlexGrid* g = m_grid;
    g->setFixedRows(1);
    g->setCols(ColCount);
    g->setFormatString(QStringLiteral(" Sl.No |            Item Code / Part No.          |"
                                      "              Item/Component Name              |  UOM   |"
                                      ">  MOQ      |>    Rate      |>     Amount "));
    g->setHeaderBold(true);
    g->setFixedCols(1);  // Sl.No is set when a line is added, never typed
    g->setNumberColumn(ColSlNo);
    g->setColAlignment(ColSlNo, Qt::AlignHCenter | Qt::AlignVCenter);
    g->setColMaxLength(ColCode, 100);
    g->setColMaxLength(ColName, 100);
    g->setColMaxLength(ColUnit, 5);
    g->setColMaxLength(ColMoq, 5);
    g->setColMaxLength(ColRate, 10);
    g->setColKeyFilter(ColMoq, FlexGrid::KeyFilter::Decimal);
    g->setColKeyFilter(ColRate, FlexGrid::KeyFilter::Decimal);
    g->setColDisplayOnly(ColAmount, true);
    // A shown offer's MOQ as stored; the item's name and code give up width.
    g->setColFigure(ColMoq, FlexGrid::Figure::StoredQuantity);
    g->setColFigure(ColRate, FlexGrid::Figure::Rate);
    g->setColFigure(ColAmount, FlexGrid::Figure::Amount);
    g->setGivingCols({ColName, ColCode});
    // A pick from the list itself goes on to the MOQ, where the defaults are filled.
    g->setColPickList(ColCode, m_items, ColMoq);
    // A code tabbed over is completed as Enter completes it, and brings its name.
    g->setColTabTakesPick(ColCode);
    g->setKeepInViewColumn(ColCode);
    g->setColEnterMove(ColName, FlexGrid::EnterMove::NextColumnIfFilled);
    g->setColEnterMove(ColUnit, FlexGrid::EnterMove::NextColumnIfFilled);

    FlexGrid::KeyRules& r = g->keyRules();
    r.wrapLeft = true;
    r.wrapRight = true;
    r.rightNeedsText = true;
    r.upRemovesOnlyRow = false;
    // Appending by this rule asks for a rate in every kind of offer; only Enter on the rate, in
    // key(), honours rateMayBeZero.
    r.canAppend = [this](int row) { return complete(row, true); };
    r.isBlankRow = [this](int row) { return lineEmpty(lineAt(row)); };
    g->setKeyHook([this](QKeyEvent* e, int row, int col) { return key(e, row, col); });

    connect(g, &FlexGrid::cellOpening, this, &OfferLines::onCellOpening);
    connect(g, &FlexGrid::cellChanged, this, &OfferLines::onCellChanged);
    connect(g, &FlexGrid::clicked, this, &OfferLines::onClicked);
    // The signal covers the whole application, so both ends are tested: leaving counts when the
    // old widget was in the grid or its item list and the new one is elsewhere in the same window.
    // Moving from the editor to the list, or to another window, emits nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        auto inGrid = [this](QWidget* w) {
            return w && (w == m_grid || m_grid->isAncestorOf(w) || w == m_items || m_items->isAncestorOf(w));
        };
        QWidget* screen = m_grid->window();
        if (inGrid(old) && now && !inGrid(now) && (now == screen || screen->isAncestorOf(now)))
            emit leftGrid();
    });
}

OfferLine OfferLines::lineAt(int row) const
{
    const FlexGrid* g = m_grid;
    return {g->TextMatrix(row, ColSlNo), g->TextMatrix(row, ColCode), g->TextMatrix(row, ColName),
            g->TextMatrix(row, ColUnit), g->TextMatrix(row, ColMoq), g->TextMatrix(row, ColRate)};
}

// Blank lines are included; callers that write the lines remove trailing ones first.
QList<OfferLine> OfferLines::lines() const
{
    QList<OfferLine> out;
    for (int r = m_grid->firstDataRow(); r < m_grid->Rows(); ++r)
        out << lineAt(r);
    return out;
}

void OfferLines::setLines(const QList<OfferLine>& lines)
{
    m_grid->clearData();
    for (const OfferLine& l : lines) {
        const int r = m_grid->addRow({l.slNo, l.code, l.name, l.unit, l.moq, l.rate});
        showAmount(r);
    }
}

Decimal OfferLines::total() const { return totalOf(lines()); }

void OfferLines::placeEditor(int line, int col)
{
    const int row = m_grid->firstDataRow() + line;
    if (row < m_grid->Rows())
        m_grid->openCell(row, col);
}

void OfferLines::hideEditors() { m_grid->hideEditor(); }

bool OfferLines::complete(int row, bool withRate) const
{
    return lineComplete(lineAt(row), withRate);
}

void OfferLines::showAmount(int row)
{
    bool ok = true;
    const Decimal a = lineAmount(m_grid->TextMatrix(row, ColMoq), m_grid->TextMatrix(row, ColRate), &ok);
    // When the amount cannot be worked out the cell is emptied, so no earlier figure stays beside
    // the new texts.
    m_grid->setTextMatrix(row, ColAmount, ok ? moneyText(a) : QString());
}

// A blank or unknown code changes nothing, so a name typed for an item outside the master
// survives.
void OfferLines::fillFromItem(int row, bool nameAndUnit)
{
    const QString code = m_grid->TextMatrix(row, ColCode);
    if (code.trimmed().isEmpty())
        return;
    const ItemInfo it = m_book().item(code);
    if (it.id == 0 || !nameAndUnit)
        return;
    // An empty name or unit in the master does not wipe out the cell.
    if (!it.name.isEmpty())
        m_grid->setTextMatrix(row, ColName, it.name);
    if (!it.unit.isEmpty())
        m_grid->setTextMatrix(row, ColUnit, it.unit);
}

void OfferLines::onCellOpening(int row, int col)
{
    if (col == ColName) {
        // The shown name is always the item master's.
        fillFromItem(row, true);
    } else if (col == ColMoq) {
        // Entering the MOQ of a known item proposes MOQ and rate again, over
        // whatever was typed before.
        const ItemInfo it = m_book().item(m_grid->TextMatrix(row, ColCode));
        Defaults d;
        if (it.id != 0)
            d = m_book().defaultRate(it.id, m_party());
        m_grid->setTextMatrix(row, ColMoq, d.moq);
        m_grid->setTextMatrix(row, ColRate, d.rate);
        showAmount(row);
    }
}

void OfferLines::onCellChanged(int row, int col)
{
    if (col == ColMoq || col == ColRate)
        showAmount(row);
    else if (col == ColCode)
        fillFromItem(row, true);
}

void OfferLines::onClicked(int row, int col)
{
    // The amount is never typed: a click on it edits the rate (after the grid has
    // finished with the click, which closes the editor on a display-only cell).
    if (col != ColAmount || row < m_grid->firstDataRow() || !m_grid->isEditable())
        return;
    // The row is tested again when the queued call runs, as lines may have been removed meanwhile.
    QMetaObject::invokeMethod(this, [this, row] {
        if (row < m_grid->Rows())
            m_grid->openCell(row, ColRate);
    }, Qt::QueuedConnection);
}

// Answers true for Enter in the code, MOQ and rate cells even when the cursor stays, which holds
// it on an empty code or a zero MOQ. Name and unit answer false and follow the Enter moves set in
// setup().
bool OfferLines::key(QKeyEvent* e, int row, int col)
{
    if (!isEnter(e))
        return false;
    QLineEdit* box = m_grid->editor();
    switch (col) {
    case ColCode: {
        if (box->text().isEmpty())
            return true;
        // A typed beginning is completed to the first matching code of the list.
        if (m_items->isVisible() && m_items->currentItem() && m_items->currentItem()->isSelected())
            box->setText(m_items->currentItem()->text());
        const ItemInfo it = m_book().item(box->text());
        // Opening MOQ brings the default MOQ and rate through onCellOpening, while opening the
        // name refreshes it from the master.
        m_grid->openCell(row, it.id != 0 && m_newEntry() ? int(ColMoq) : int(ColName));
        return true;
    }
    case ColMoq:
        if (!typedNumber(box->text()).isZero())
            m_grid->openCell(row, ColRate);
        return true;
    case ColRate:
        if (row < m_grid->lastRow()) {
            m_grid->openCell(row + 1, ColCode);
        } else if (complete(row, !m_kind.rateMayBeZero)) {
            // The next number follows the serial shown, not the row index: raw() divided by Scale
            // drops the decimals, so a last line numbered 7 is followed by 8.
            const qint64 above = typedNumber(m_grid->TextMatrix(row, ColSlNo)).raw() / Decimal::Scale;
            const int r = m_grid->addRow({QString::number(above + 1)});
            m_grid->openCell(r, ColCode);
        }
        return true;
    default:
        return false;
    }
}

} // namespace velto
