/*
 * Reads and drives a line grid whose rows hold two item and quantity pairs, keeping no state of
 * its own: the grid's cell text is the data, and Columns says where each part sits. One test of a
 * filled side feeds the test of a complete line, which decides, together with the test for a blank
 * line, when keys may add or remove lines. Setup hands those tests to the grid as rules that run
 * on later key presses. Whatever moves the cursor goes through ItemLineEditor, and the print takes
 * its lines straight from the cells.
 */
#include "documents/screens/pairedgrid.h"

#include "core/platform/clsprod.h"
#include "core/platform/textnumber.h"
#include "core/ui/documentscreen.h"
#include "core/ui/flexgrid.h"
#include "core/ui/gridcaptions.h"
#include "core/ui/itemlines.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace velto::pairedgrid {

namespace {

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// Text that gives no valid number counts as no quantity, the same as "0.00".
bool nonZero(const QString& s)
{
    const Decimal d = parseNumber(s.trimmed());
    return d.isValid() && !d.isZero();
}

} // namespace

void setUpLines(DocumentScreen& screen, const Columns& c, const Layout& l)
{
    ItemLineColumns cols;
    cols.code = c.codeNow;
    // Columns has no place for an item name, so the name column is switched off with -1.
    cols.name = -1;
    cols.qty = c.qtyNow;
    cols.code2 = c.codeBack;
    cols.qty2 = c.qtyBack;
    cols.remarks = c.remarks;
    cols.limit = l.limit;
    cols.guideDetails = l.guideDetails;
    screen.setLines(l.format, cols);
    screen.setLineWidths(l.widths);
    // A shown document's quantities as stored (shownQuantity).
    screen.msflex->setColFigures({c.qtyNow, c.qtyBack}, FlexGrid::Figure::StoredQuantity);
    shareItemList(screen.lstItemName, screen.lstItemCode);
}

void captionSides(FlexGrid& g, const Columns& c, const SideCaption& now, const SideCaption& back, int balanceCol)
{
    // Without a box layout around the grid no captions are made, but the settings below still
    // apply.
    if (auto* body = qobject_cast<QBoxLayout*>(g.parentWidget()->layout())) {
        auto* captions = new GridCaptions(&g, g.parentWidget());
        captions->addSpan(now.text, c.codeNow, c.qtyNow, now.name);
        captions->addSpan(back.text, c.codeBack, c.qtyBack, back.name);
        // Inserting at the grid's own index puts the captions in its place and pushes the grid one
        // down.
        body->insertWidget(body->indexOf(&g), captions);
    }
    g.setHeaderBold(true);
    g.setColDisplayOnly(balanceCol, true);
    g.setColAlignment(balanceCol, Qt::AlignRight | Qt::AlignVCenter);
    g.setColFigure(balanceCol, FlexGrid::Figure::StoredQuantity);
    g.setColEnterMove(c.codeNow, FlexGrid::EnterMove::NextColumn);
}

void setKeys(FlexGrid& g, const Columns& c, const std::function<bool()>& frozen, const std::function<bool(int row)>& blank,
             const std::function<bool(QKeyEvent*, int row, int col)>& hook)
{
    FlexGrid::KeyRules rules;
    rules.wrapLeft = true;
    rules.wrapRight = true;
    rules.rightNeedsText = false;
    rules.upRemovesOnlyRow = false;
    const FlexGrid* grid = &g;
    // The rules outlive this call, so they hold copies of c and the callbacks. frozen is asked
    // again at each key, and an unset one means never frozen.
    rules.canAppend = [grid, c, frozen](int row) { return !(frozen && frozen()) && completeEnough(*grid, row, c); };
    // While frozen, even an empty line is reported as not blank, which keeps it from being
    // removed. The parameter blank hides the text helper of that name here.
    rules.isBlankRow = [grid, c, frozen, blank](int row) {
        return !(frozen && frozen()) && (blank ? blank(row) : sidesBlank(*grid, row, c));
    };
    g.setKeyRules(rules);
    g.setKeyHook(hook);
}

void clickToQtyBack(FlexGrid& g, ItemLineEditor& lines, int row, int col, const Columns& c)
{
    // Header rows, an empty grid and clicks on the quantity back or right of it keep their normal
    // handling.
    if (row < g.firstDataRow() || !g.hasDataRows() || col >= c.qtyBack)
        return;
    const int qtyBack = c.qtyBack;
    // Queued so that the editor is placed after the click has been dealt with. The call is dropped
    // if the grid is destroyed first, but lines is held by reference and must still exist when it
    // runs.
    QMetaObject::invokeMethod(&g, [&lines, row, qtyBack] { lines.placeEditor(row, qtyBack); }, Qt::QueuedConnection);
}

void showColumn(FlexGrid& g, QList<int>& widths, int col, bool shown)
{
    // Widths are recorded once, while the list is empty, so the caller must pass the same list
    // each time.
    if (widths.isEmpty())
        for (int i = 0; i < g.Cols(); ++i)
            widths << g.designedWidth(i);
    g.setColWidth(col, shown ? widths.value(col, 100) : 0);
}

// 12.5 equals itself rounded to two places and shows as "12.50"; 1.125 does not and shows as
// "1.125".
QString shownQuantity(const Decimal& q) { return q == q.rounded(2) ? q.toString(2) : q.toPlainString(); }

bool sideFilled(const FlexGrid& g, int row, int codeCol, int qtyCol)
{
    return !blank(g.TextMatrix(row, codeCol)) && nonZero(g.TextMatrix(row, qtyCol));
}

bool completeEnough(const FlexGrid& g, int row, const Columns& c)
{
    const bool now = sideFilled(g, row, c.codeNow, c.qtyNow);
    const bool back = sideFilled(g, row, c.codeBack, c.qtyBack);
    // An item with quantity 5 and nothing owed back is not enough on the first line, but is on the
    // second.
    return row == g.firstDataRow() ? now && back : now || back;
}

// Not the opposite of completeEnough: a line with only an item code is neither blank nor complete.
// Remarks are not looked at, so a line holding nothing else counts as blank.
bool sidesBlank(const FlexGrid& g, int row, const Columns& c)
{
    return blank(g.TextMatrix(row, c.codeNow)) && !nonZero(g.TextMatrix(row, c.qtyNow)) && blank(g.TextMatrix(row, c.codeBack))
           && !nonZero(g.TextMatrix(row, c.qtyBack));
}

void shareItemList(QListWidget* codes, QListWidget* names)
{
    codes->setObjectName(QStringLiteral("lstItemCode"));
    names->setObjectName(QStringLiteral("lstItemNames"));
    codes->setToolTip(QStringLiteral("Double Click to Select a Item"));
}

bool nextLineKey(FlexGrid& g, ItemLineEditor& lines, QKeyEvent* e, int row, int col, const Columns& c)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const QLineEdit* box = g.editor();
    // Right counts only with the caret at the end and nothing selected; otherwise it still moves
    // within the text.
    const bool rightAtEnd = e->key() == Qt::Key_Right && !box->hasSelectedText() && box->cursorPosition() == box->text().size();
    if ((rightAtEnd || enter) && col == c.remarks && row == g.lastRow()) {
        if (completeEnough(g, row, c)) {
            const int r = g.addRow();
            g.setTextMatrix(r, c.slNo, QString::number(g.TextMatrix(row, c.slNo).trimmed().toInt() + 1));
            lines.placeEditor(r, c.codeNow);
        }
        // Taken even when the line is incomplete, so the cursor stays in the remarks.
        return true;
    }
    if ((!enter && !rightAtEnd) || col != c.codeBack)
        return false;
    return blank(box->text()) && !sideFilled(g, g.firstDataRow(), c.codeNow, c.qtyNow);
}

void openRefusedCell(FlexGrid& g, ItemLineEditor& lines, int line, int col, const QString& resetCell)
{
    if (line < 0)
        return;
    const int row = g.firstDataRow() + line;
    // Reset before the editor opens on the cell; an empty resetCell leaves the cell's text as it
    // was.
    if (!resetCell.isEmpty())
        g.setTextMatrix(row, col, resetCell);
    lines.placeEditor(row, col);
}

QList<pairedrows::PrintLine> printLines(clsProd& prod, const FlexGrid& g, const Columns& c)
{
    auto item = [&prod](const QString& code, QString* name, QString* unit) {
        // A side without an item runs no query and keeps its name and unit empty.
        if (code.trimmed().isEmpty())
            return;
        *name = prod.Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemCode = ?"), {code.trimmed()});
        *unit = prod.Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemCode = ?"), {code.trimmed()});
    };
    QList<pairedrows::PrintLine> lines;
    // Blank lines are not filtered out. Each filled side costs two lookups, so a full line takes
    // four.
    for (int r = g.firstDataRow(); r <= g.lastRow(); ++r) {
        pairedrows::PrintLine l;
        l.slNo = g.TextMatrix(r, c.slNo);
        l.codeOut = g.TextMatrix(r, c.codeNow);
        l.qtyOut = g.TextMatrix(r, c.qtyNow);
        l.codeIn = g.TextMatrix(r, c.codeBack);
        l.qtyIn = g.TextMatrix(r, c.qtyBack);
        item(l.codeOut, &l.nameOut, &l.unitOut);
        item(l.codeIn, &l.nameIn, &l.unitIn);
        lines.append(l);
    }
    return lines;
}

} // namespace velto::pairedgrid
