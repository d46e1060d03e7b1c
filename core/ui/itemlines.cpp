/*
 * Turns a FlexGrid into an editable table of item lines and answers its signals. The constructor
 * sets the rules of each column and connects changes, picks and openings of cells to handlers that
 * fill the name, show the guide and work out the limits. The grid's text is the only record of the
 * lines: item ids are looked up from the code each time and never stored. Before a save,
 * dropEmptyLines comes first, then checkLines, and lines() last, because lines() turns an
 * unreadable quantity into 0 without a word.
 */
#include "core/ui/itemlines.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/itemguide.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/proposedfigure.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <utility>

namespace velto {

namespace {

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// A quantity cell read whole; nullopt when it is not a plain number.
std::optional<Decimal> cellQuantity(const QString& text)
{
    const QString t = text.trimmed();
    // An empty cell is a quantity of 0, not an error; nullopt is kept for text that cannot be
    // read. Callers that add value_or(Decimal()) give up that difference on purpose.
    if (t.isEmpty())
        return Decimal();
    const Decimal d = parseNumber(t);
    // A comma is refused whatever parseNumber makes of it, so "1,5" gives nullopt and is not taken
    // for 1.5 or 15.
    if (!d.isValid() || d.isNegative() || t.contains(QLatin1Char(',')))
        return std::nullopt;
    // Brings the value to the three places a quantity is stored with, so comparisons use the
    // figure that will be saved. The result is tested again because only a valid stored form may
    // be returned.
    const Decimal q = d.qty();
    if (!q.isValid())
        return std::nullopt;
    return q;
}

} // namespace

QString limitText(const Decimal& value) { return value.toString(2); }

// The grid, both lists and the item database object are used without a null check and are not
// owned here, so they must exist for as long as this editor does. Only the guide may be null.
ItemLineEditor::ItemLineEditor(FlexGrid* grid, QListWidget* codeList, QListWidget* nameList, ItemGuide* unitGuide,
                               clsProd& prod, const ItemLineColumns& columns, QObject* parent)
    : QObject(parent), m_grid(grid), m_codeList(codeList), m_nameList(nameList), m_guide(unitGuide), m_prod(prod),
      m_cols(columns)
{
    FlexGrid& g = *m_grid;
    const ItemLineColumns& c = m_cols;
    g.setFixedRows(1);
    // The columns up to and including the line number are fixed. With slNo at 0 that is one
    // column, and editing starts at column 1.
    g.setFixedCols(c.slNo + 1);
    g.setNumberColumn(c.slNo);
    g.setClickAppendsFirstRow(true);
    g.setKeepInViewColumn(c.code);
    // An entry taken from a list moves the editor to the column right after the
    // item (its name when it has one): the quantity on most grids, but never past a
    // column the line needs (a GRN's quantity as per the delivery note).
    const int afterItem = (c.name >= 0 ? std::max(c.code, c.name) : c.code) + 1;
    // Both item and quantity pairs get the same rules; a grid with one item per line has code2 at
    // -1 and skips the second round.
    for (const auto& [code, qty] : {std::pair{c.code, c.qty}, std::pair{c.code2, c.qty2}}) {
        if (code < 0)
            continue;
        g.setColMaxLength(code, c.codeMaxLength);
        g.setColMaxLength(qty, c.qtyMaxLength);
        g.setColKeyFilter(qty, FlexGrid::KeyFilter::Decimal);
        g.setColAlignment(qty, Qt::AlignRight | Qt::AlignVCenter);
        // The smaller column wins. With code 1, name 2 and quantity 4, afterItem is 3 and the
        // editor stops at column 3; with code 1, quantity 2 and name 3, afterItem is 4 and the
        // editor goes to 2. A second item's code goes straight to its own quantity.
        g.setColPickList(code, m_codeList, code == c.code ? std::min(afterItem, qty) : qty);
        g.setColEnterMove(code, FlexGrid::EnterMove::NextColumnIfFilled);
        // A code tabbed over completes the line as Enter does: the name comes with it.
        g.setColTabTakesPick(code);
        g.setColEnterMove(qty, FlexGrid::EnterMove::NextColumn);
    }
    if (c.name >= 0) {
        g.setColMaxLength(c.name, c.nameMaxLength);
        g.setColPickList(c.name, m_nameList, std::min(afterItem, c.qty));
        g.setColEnterMove(c.name, FlexGrid::EnterMove::NextColumnIfFilled);
    }
    if (c.remarks >= 0) {
        g.setColMaxLength(c.remarks, c.remarksMaxLength);
        g.setColEnterMove(c.remarks, FlexGrid::EnterMove::NextRow);
    }
    for (int col : {c.limit, c.limit2})
        if (col >= 0) {
            g.setColDisplayOnly(col, true);
            g.setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        }
    FlexGrid::KeyRules rules;
    rules.wrapLeft = true;
    rules.wrapRight = true;
    rules.rightNeedsText = true;
    rules.upRemovesOnlyRow = false;
    // The grid keeps these callbacks and they capture this, so the grid must not handle keys after
    // the editor is gone.
    rules.canAppend = [this](int row) { return isComplete(row); };
    rules.isBlankRow = [this](int row) { return isBlank(row); };
    g.setKeyRules(rules);
    g.setKeyHook([this](QKeyEvent* e, int row, int col) {
        if (col != m_cols.qty || (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter))
            return false;
        // Read before the signal goes out, so a slot that changes the quantity does not alter
        // whether this Enter moves on. An empty or unreadable quantity counts as 0 and holds the
        // editor too.
        const bool zero = cellQuantity(m_grid->TextMatrix(row, col)).value_or(Decimal()).isZero();
        emit qtyEntered(row);
        return zero;  // the editor stays on a quantity of 0
    });
    if (m_guide)
        m_guide->hide();
    m_codeList->hide();
    m_nameList->hide();
    m_codeList->setToolTip(QStringLiteral("Double Click to Select a Item/Component Code"));
    m_nameList->setToolTip(QStringLiteral("Double Click to Select an Item/Component"));

    // A list the screen fills or clears itself is no longer due for the item master's read.
    for (auto [list, stale] : {std::pair{m_codeList, &m_codeStale}, std::pair{m_nameList, &m_nameStale}}) {
        auto settle = [this, stale] {
            if (!m_filling)
                *stale = false;
        };
        // Both signals are needed: entries added by the screen insert rows, while
        // QListWidget::clear resets the model. Either one means the screen has taken charge of the
        // list.
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, settle);
        connect(list->model(), &QAbstractItemModel::modelReset, this, settle);
    }
    connect(&g, &FlexGrid::cellOpening, this, [this](int, int col) {
        if (col == m_cols.code || col == m_cols.name || (m_cols.code2 >= 0 && col == m_cols.code2))
            ensurePickLists();
    });
    connect(&g, &FlexGrid::cellLeft, this, &ItemLineEditor::onCellLeft);
    connect(&g, &FlexGrid::cellChanged, this, &ItemLineEditor::onCellChanged);
    connect(&g, &FlexGrid::picked, this, &ItemLineEditor::onPicked);
    connect(&g, &FlexGrid::cellOpened, this, &ItemLineEditor::onCellOpened);
    connect(&g, &FlexGrid::clicked, this, &ItemLineEditor::onClicked);
    connect(&g, &FlexGrid::editorHidden, this, [this] {
        if (m_guide)
            m_guide->hide();
    });
}

void ItemLineEditor::loadPickLists()
{
    m_filling = true;
    m_codeList->clear();
    m_nameList->clear();
    m_filling = false;
    // Set after the clearing, so both lists are due for a read however the clearing was reported.
    m_codeStale = m_nameStale = true;
}

void ItemLineEditor::ensurePickLists()
{
    m_filling = true;
    // Each list has its own flag, so a code list filled by the screen stays as it is while the
    // name list is still read.
    if (m_codeStale)
        load_list(m_prod, m_codeList, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode"));
    // A name shared by several items is listed once, which is why a name alone cannot settle the
    // code.
    if (m_nameStale)
        load_list1(m_prod, m_nameList, QStringLiteral("SELECT DISTINCT ItemName FROM Item WHERE Hide = 0 ORDER BY ItemName"));
    m_filling = false;
    m_codeStale = m_nameStale = false;
}

void ItemLineEditor::clearLines()
{
    m_grid->clearData();
    hideEditors();
}

void ItemLineEditor::hideEditors()
{
    m_grid->hideEditor();
    m_codeList->hide();
    m_nameList->hide();
    if (m_guide)
        m_guide->hide();
}

int ItemLineEditor::addLine(double slNo, const QString& code, const QString& name, const QString& qty, const QString& remark)
{
    const int row = m_grid->addRow();
    // Twelve significant digits without trailing zeros: 1 shows as "1" and 1.5 as "1.5".
    m_grid->setTextMatrix(row, m_cols.slNo, QString::number(slNo, 'g', 12));
    m_grid->setTextMatrix(row, m_cols.code, code);
    if (m_cols.name >= 0)
        m_grid->setTextMatrix(row, m_cols.name, name);
    m_grid->setTextMatrix(row, m_cols.qty, qty);
    if (m_cols.remarks >= 0)
        m_grid->setTextMatrix(row, m_cols.remarks, remark);
    // Must follow the writing of the code, because the limit finds its item by reading the code
    // back from the grid.
    refreshLimit(row);
    return row;
}

// Runs a query at each call with a code, so a loop over the lines costs at least one lookup per
// line. It reads the first code column only; showGuide does its own lookup because it may need the
// second.
qint64 ItemLineEditor::itemIdOf(int row)
{
    const QString code = m_grid->TextMatrix(row, m_cols.code).trimmed();
    if (code.isEmpty())
        return 0;
    return m_prod.Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code}).toLongLong();
}

// Adds up the exact limit. With a stock of 5 and 3 already saved on this document the limit is 8,
// since the stock no longer holds those 3, and includesOwn is set. A missing source, or one with
// nothing to give, counts as 0.
ItemLineEditor::Limit ItemLineEditor::limitOf(int row, int which)
{
    Limit l;
    const qint64 item = itemIdOf(row);
    if (item <= 0)
        return l;
    const auto& source = which ? m_stock2 : m_stock;
    const auto& ownOf = which ? m_own2 : m_own;
    if (source)
        l.value = source(item).value_or(Decimal());
    const Decimal own = ownOf ? ownOf(item) : Decimal();
    if (!own.isZero()) {
        l.value += own;
        l.includesOwn = true;
    }
    return l;
}

void ItemLineEditor::setLimitEnabled(int which, bool on)
{
    m_limitOn[which ? 1 : 0] = on;
    refreshLimits();
}

// Tries the cases in order: no such column or row writes nothing, a limit switched off empties the
// cell, a line without an item shows 0, and only then is a stock figure worked out.
void ItemLineEditor::refreshLimitCell(int row, int which, bool withOwn)
{
    const int col = limitColumn(which);
    // Lets refreshLimit ask for both limits without checking which columns the grid has.
    if (col < 0 || row < m_grid->firstDataRow() || row > m_grid->lastRow())
        return;
    const qint64 item = itemIdOf(row);
    if (!m_limitOn[which]) {
        m_grid->setTextMatrix(row, col, QString());
        // The mark is cleared along with the text here and in the next two cases; otherwise a cell
        // would stay red from the item it held before.
        m_grid->setCellLimitMark(row, col, false);
        return;
    }
    if (item <= 0) {
        m_grid->setTextMatrix(row, col, QStringLiteral("0"));
        m_grid->setCellLimitMark(row, col, false);
        return;
    }
    if (!withOwn) {
        const auto& source = which ? m_stock2 : m_stock;
        m_grid->setTextMatrix(row, col, limitText(source ? source(item).value_or(Decimal()) : Decimal()));
        m_grid->setCellLimitMark(row, col, false);
        return;
    }
    const Limit l = limitOf(row, which);
    m_grid->setTextMatrix(row, col, limitText(l.value));
    // A held callback replaces the own quantity as the reason for the mark; it does not change the
    // figure.
    m_grid->setCellLimitMark(row, col, m_held[which] ? m_held[which](item) : l.includesOwn);
}

void ItemLineEditor::refreshLimit(int row)
{
    refreshLimitCell(row, 0);
    refreshLimitCell(row, 1);
}

void ItemLineEditor::refreshLimits()
{
    for (int r = m_grid->firstDataRow(); r <= m_grid->lastRow(); ++r)
        refreshLimit(r);
}

// Changes only what is shown. limitOf still adds the own quantity, so the checks are unaffected,
// and firstOverLimit writes the full limits back into the rows it visits.
void ItemLineEditor::showSourceLimits()
{
    for (int r = m_grid->firstDataRow(); r <= m_grid->lastRow(); ++r)
        for (int which = 0; which < 2; ++which)
            refreshLimitCell(r, which, false);
}

// The code column a cell belongs to: the second item's for its code and quantity.
int ItemLineEditor::codeColumnOf(int col) const
{
    // With code2 at 4 and qty2 at 5, columns 4 and 5 lead to 4 and every other column, remarks
    // included, to the first code.
    return m_cols.code2 >= 0 && (col == m_cols.code2 || col == m_cols.qty2) ? m_cols.code2 : m_cols.code;
}

void ItemLineEditor::showGuide(int row, int col)
{
    if (!m_guide)
        return;
    const QString code = m_grid->TextMatrix(row, codeColumnOf(col)).trimmed();
    const qint64 item = code.isEmpty() ? 0
                                       : m_prod.Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code})
                                             .toLongLong();
    // A code still being typed that matches no item hides the guide, so it never names the item of
    // an earlier text.
    if (item <= 0) {
        m_guide->hide();
        return;
    }
    const QString unit = m_prod.Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemId = ?"), {item});
    if (m_cols.guideDetails)
        m_guide->setItemWithName(code, unit,
                                 m_prod.Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"), {item}));
    else
        m_guide->setItem(code, unit);
    m_guide->show();
}

// Follows typing as well as finished entries. A changed code renews the guide and the limits; a
// changed quantity is held against each limit that is switched on; other columns need nothing.
void ItemLineEditor::onCellChanged(int row, int col)
{
    // Ignores changes made while a limit is being told and put in the cell; otherwise the
    // correction could be checked and told again from inside itself.
    if (m_adjusting)
        return;
    if (col == m_cols.code || (col == m_cols.code2 && col >= 0)) {
        showGuide(row, col);
        refreshLimit(row);
        return;
    }
    if (col != m_cols.qty)
        return;
    // Each limit in turn (the stock first): a quantity above it becomes the limit.
    for (int which = 0; which < 2; ++which) {
        if (limitColumn(which) < 0 || !m_limitOn[which])
            continue;
        // The quantity is read afresh in each round, after any correction. With limits of 10 and
        // 6, a typed 12 first becomes 10, and the second round then finds 10 above 6 and brings it
        // to 6.
        const Limit l = limitOf(row, which);
        refreshLimitCell(row, which);
        const Decimal qty = cellQuantity(m_grid->TextMatrix(row, col)).value_or(Decimal());
        if (qty <= l.value)
            continue;
        // Raised before the message as well as the write, since grid signals may arrive while the
        // message is open.
        m_adjusting = true;
        // Gives the exact value, not the two decimals of the limit cell, so the figure told is the
        // one compared and proposed.
        msgStop(QStringLiteral("Qty should not be greater than ") + l.value.toPlainString(), messageBoxTitle());
        proposeInCell(*m_grid, row, col, l.value.toPlainString());
        m_adjusting = false;
    }
}

void ItemLineEditor::onCellLeft(int row, int col)
{
    if (col != m_cols.qty && (col != m_cols.qty2 || col < 0))
        return;
    // Quantities are kept to three places: a longer one shows as it will be stored
    // once the cell is left, not as it was typed.
    const QString text = m_grid->TextMatrix(row, col).trimmed();
    const int dot = text.indexOf(QLatin1Char('.'));
    // Counts the characters after the point: "1.2345" has four and is rewritten, while "1.250" has
    // three and stays as typed.
    if (dot < 0 || text.size() - dot - 1 <= 3)
        return;
    // A text that cannot be read is left alone, so the user still sees what was typed.
    if (const std::optional<Decimal> qty = cellQuantity(text))
        m_grid->setTextMatrix(row, col, qty->toPlainString());
}

void ItemLineEditor::onPicked(int row, int col, const QString& text)
{
    if (col != m_cols.code && (col != m_cols.code2 || col < 0))
        return;
    // Only the first code has a name column to fill; a pick for the second item renews just the
    // guide and the limits.
    if (col == m_cols.code && m_cols.name >= 0) {
        const QString name =
            m_prod.Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemCode = ?"), {text.trimmed()});
        m_grid->setTextMatrix(row, m_cols.name, name.trimmed());
    }
    showGuide(row, col);
    refreshLimit(row);
}

void ItemLineEditor::onCellOpened(int row, int col) { showGuide(row, col); }

void ItemLineEditor::setEditGate(std::function<bool()> gate) { m_grid->setOpenGate(std::move(gate)); }

// A click the gate let through (a refused one is not reported).
void ItemLineEditor::onClicked(int row, int col)
{
    // A click on the limit column edits the line's remarks (or its quantity).
    if ((col == m_cols.limit || (col == m_cols.limit2 && col >= 0)) && row >= m_grid->firstDataRow() && m_grid->hasDataRows()) {
        const int target = m_cols.remarks >= 0 ? m_cols.remarks : m_cols.qty;
        // Queued so that the grid finishes handling the click before the editor moves. The line
        // may be gone by then, which placeEditor's range check covers, and Qt drops the call if
        // this object is destroyed first.
        QMetaObject::invokeMethod(this, [this, row, target] { placeEditor(row, target); }, Qt::QueuedConnection);
    }
}

void ItemLineEditor::enterGrid()
{
    // An empty grid has no row to open, so a click is imitated; the constructor set the grid to
    // append its first row on a click.
    if (!m_grid->hasDataRows())
        m_grid->clickCell(m_grid->firstDataRow(), m_cols.code);
    else
        placeEditor(m_grid->firstDataRow(), m_cols.code);
}

void ItemLineEditor::placeEditor(int row, int col)
{
    if (row < m_grid->firstDataRow() || row > m_grid->lastRow())
        return;
    m_grid->openCell(row, col);
}

// Decides whether a new line may follow. It asks only that the cells are filled and the quantity
// is not 0; whether the code exists is left to checkLines.
bool ItemLineEditor::isComplete(int row) const
{
    return !blank(m_grid->TextMatrix(row, m_cols.code)) && (m_cols.name < 0 || !blank(m_grid->TextMatrix(row, m_cols.name)))
           && !cellQuantity(m_grid->TextMatrix(row, m_cols.qty)).value_or(Decimal()).isZero();
}

bool ItemLineEditor::isBlank(int row) const
{
    // A pair the grid does not have counts as empty, so a grid with one item per line passes the
    // test for the second.
    auto noItem = [&](int code, int qty) {
        return code < 0
               || (blank(m_grid->TextMatrix(row, code))
                   && cellQuantity(m_grid->TextMatrix(row, qty)).value_or(Decimal()).isZero());
    };
    if (!noItem(m_cols.code, m_cols.qty) || !noItem(m_cols.code2, m_cols.qty2)
        || (m_cols.name >= 0 && !blank(m_grid->TextMatrix(row, m_cols.name))))
        return false;
    // Nothing typed in the line's other columns either (a remark, a screen's own
    // quantity): a line holding what the user typed is never dropped.
    for (int col = m_grid->FixedCols(); col < m_grid->Cols(); ++col) {
        // Skips cells that do not hold the user's typing. Without the display-only test, the "0"
        // that refreshLimitCell writes for a line without an item would keep that line from ever
        // being blank.
        if (m_grid->ColWidth(col) == 0 || m_grid->isColDisplayOnly(col) || col < m_grid->rowLockedBefore(row))
            continue;
        const QString text = m_grid->TextMatrix(row, col);
        // Unreadable text counts as 1 here, not 0, so a line holding "1,5" is kept, while a plain
        // 0 in a number column does not hold it.
        if (!blank(text) && !(m_grid->isNumberColumn(col) && cellQuantity(text).value_or(Decimal(1)).isZero()))
            return false;
    }
    return true;
}

int ItemLineEditor::dropEmptyLines() { return m_grid->removeTrailingBlankRows(); }

// Stops at the first failure, so the user mends one cell at a time. It looks at a line's first
// item and at no limit; firstOverLimit compares those.
bool ItemLineEditor::checkLines(const ItemLineMessages& m, bool checkDuplicates)
{
    FlexGrid& g = *m_grid;
    if (!g.hasDataRows()) {
        msgInfo(m.noLines, messageBoxTitle());
        return false;
    }
    if (checkDuplicates && !msf_check_valid_itm(&g, m_cols.code, m.duplicateLabel)) {
        placeEditor(g.firstDataRow(), m_cols.code);
        return false;
    }
    for (int r = g.firstDataRow(); r <= g.lastRow(); ++r) {
        const QString sl = g.TextMatrix(r, m_cols.slNo).trimmed();
        const QString code = g.TextMatrix(r, m_cols.code).trimmed();
        const QString name = m_cols.name >= 0 ? g.TextMatrix(r, m_cols.name).trimmed() : QString();
        auto fail = [&](const QString& text, MsgIcon icon, int col) {
            msgBox(text, MsgButtons::Ok, icon, messageBoxTitle());
            placeEditor(r, col);
            return false;
        };
        if (code.isEmpty())
            return fail(m.codeEmpty + sl, MsgIcon::Critical, m_cols.code);
        if (!m_prod.chk_rec_exst(QStringLiteral("SELECT ItemCode FROM Item WHERE ItemCode = ?"), {code}))
            return fail(m.codeUnknown, MsgIcon::Information, m_cols.code);
        if (m_cols.name >= 0) {
            if (name.isEmpty())
                return fail(m.nameEmpty + sl, MsgIcon::Critical, m_cols.name);
            if (!m_prod.chk_rec_exst(QStringLiteral("SELECT ItemName FROM Item WHERE ItemName = ?"), {name}))
                return fail(m.nameUnknown, MsgIcon::Information, m_cols.name);
            // Reached only when the code and the name each exist, so a failure here means that
            // they belong to different items.
            if (!m_prod.chk_rec_exst(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ? AND ItemName = ?"), {code, name}))
                return fail(m.mismatch, MsgIcon::Information, m_cols.name);
        }
        const std::optional<Decimal> qty = cellQuantity(g.TextMatrix(r, m_cols.qty));
        // Refuses unreadable text as well as 0, so once this check has passed, lines() replaces no
        // first quantity by 0.
        if (!qty || qty->isZero())
            return fail(m.qtyZero, MsgIcon::Information, m_cols.qty);
    }
    return true;
}

// Compares each line by itself: two lines of 6 for one item both pass a limit of 10, which is why
// the duplicate check matters. A quantity equal to the limit passes. The limit argument is written
// only when a line is found, so test for -1 before using it.
int ItemLineEditor::firstOverLimit(Decimal* limit, int which)
{
    for (int r = m_grid->firstDataRow(); r <= m_grid->lastRow(); ++r) {
        const Limit l = limitOf(r, which);
        refreshLimit(r);
        if (cellQuantity(m_grid->TextMatrix(r, m_cols.qty)).value_or(Decimal()) > l.value) {
            if (limit)
                *limit = l.value;
            return r;
        }
    }
    return -1;
}

QList<TypedLine> ItemLineEditor::lines() const
{
    QList<TypedLine> out;
    for (int r = m_grid->firstDataRow(); r <= m_grid->lastRow(); ++r) {
        TypedLine l;
        // The grid row goes along so that a screen can return to the line for cells TypedLine does
        // not carry, such as the second item's.
        l.row = r;
        l.slNo = parseNumber(m_grid->TextMatrix(r, m_cols.slNo)).toDouble();
        l.code = m_grid->TextMatrix(r, m_cols.code).trimmed();
        if (m_cols.name >= 0)
            l.name = m_grid->TextMatrix(r, m_cols.name).trimmed();
        l.qty = cellQuantity(m_grid->TextMatrix(r, m_cols.qty)).value_or(Decimal());
        if (m_cols.remarks >= 0)
            l.remark = m_grid->TextMatrix(r, m_cols.remarks).trimmed();
        out.append(l);
    }
    return out;
}

} // namespace velto
