#pragma once
// The grid of a document with paired rows (documents/pairedrows.h): each line pairs
// the material that moves now (sent, issued or received) with the goods owed back
// for it. What such grids do alike: when a line counts as filled, the one item list
// both item columns share, the lines a print takes, and the keys that open a new
// line, how a stored line and a refusal are shown. A screen names its columns,
// captions and messages; its own gates and lists stay its own.
#include "core/platform/decimal.h"
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "documents/pairedprint.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>

class QKeyEvent;
class QListWidget;

namespace velto {

class clsProd;
class DocumentScreen;
class ItemLineEditor;

namespace pairedgrid {

struct Columns {
    int slNo = 0;
    int codeNow = 1, qtyNow = 2;    // the material that moves now
    int codeBack = 3, qtyBack = 4;  // the goods owed back
    int remarks = 5;
};

// The grid as a screen lays it out: its format string and column widths, the limit
// column of what moves now (-1: none), whether the guide under the grid also shows
// the item's name.
struct Layout {
    QString format;
    QList<int> widths;
    int limit = -1;
    bool guideDetails = false;
};

// The screen's line grid on these columns, one item list serving both item columns.
void setUpLines(DocumentScreen& screen, const Columns& c, const Layout& l);

// A side's caption over its item and quantity, and the caption label's object name.
struct SideCaption {
    QString text;
    const char* name;
};

// Both sides captioned over their columns (right above the grid), bold headings,
// the balance column shown only and right-aligned, and Enter moving on from the item
// that moves now whether or not it is filled.
void captionSides(FlexGrid& g, const Columns& c, const SideCaption& now, const SideCaption& back, int balanceCol);

// The grid's keys: Left and Right wrap between lines and move on from an empty cell,
// Up on an emptied line that is not the last only moves up. A line complete enough
// opens a new one and Up takes a blank last line away, except while frozen() holds
// (goods came back against the document: no line is added or removed). blank: the
// screen's blank line (unset: both sides blank); hook: the screen's own keys.
void setKeys(FlexGrid& g, const Columns& c, const std::function<bool()>& frozen, const std::function<bool(int row)>& blank,
             const std::function<bool(QKeyEvent*, int row, int col)>& hook);

// Once goods came back against the document only the quantity back and what follows
// it are edited: a click on a line left of that quantity lands on it.
void clickToQtyBack(FlexGrid& g, ItemLineEditor& lines, int row, int col, const Columns& c);

// Hides a column, or shows it again at the width it had before the first was hidden
// (widths keeps them; 100 for one it does not know).
void showColumn(FlexGrid& g, QList<int>& widths, int col, bool shown);

// A stored quantity as the grid shows it: two decimals, or all of them when it has more.
QString shownQuantity(const Decimal& q);

// Which side of a stored line moves now: its OUT (codeOut, qtyOut) or its IN
// (codeIn, qtyIn). The other is owed back, with the balance still open on it.
enum class NowSide { Out, In };

// Appends the stored lines: the number, each side a line has, the remarks.
template <class Line>
void appendStoredLines(FlexGrid& g, const Columns& c, int balanceCol, const QList<Line>& lines, NowSide now)
{
    const bool outNow = now == NowSide::Out;
    for (const Line& l : lines) {
        const int r = g.addRow();
        g.setTextMatrix(r, c.slNo, QString::number(l.slNo));
        if (outNow ? l.hasOut() : l.hasIn()) {
            g.setTextMatrix(r, c.codeNow, outNow ? l.codeOut : l.codeIn);
            g.setTextMatrix(r, c.qtyNow, shownQuantity(outNow ? l.qtyOut : l.qtyIn));
        }
        if (outNow ? l.hasIn() : l.hasOut()) {
            g.setTextMatrix(r, c.codeBack, outNow ? l.codeIn : l.codeOut);
            g.setTextMatrix(r, c.qtyBack, shownQuantity(outNow ? l.qtyIn : l.qtyOut));
            g.setTextMatrix(r, balanceCol, shownQuantity(l.balance));
        }
        g.setTextMatrix(r, c.remarks, l.remark);
    }
}

// A side with an item and a quantity above 0.
bool sideFilled(const FlexGrid& g, int row, int codeCol, int qtyCol);
// Line 1 needs both sides before a new line; a later line one complete side.
bool completeEnough(const FlexGrid& g, int row, const Columns& c);
// Neither side has an item or a quantity.
bool sidesBlank(const FlexGrid& g, int row, const Columns& c);

// One code list serves both item columns; the system knows it as lstItemCode (and
// the names list as lstItemNames).
void shareItemList(QListWidget* codes, QListWidget* names);

// Right or Enter from the remarks of the last line opens a new line (numbered after
// it, its editor on the first item cell) when that line is complete enough. Enter or
// Right at the end of an empty item-back cell stays there unless line 1 already
// carries what moves now. True: the key was taken.
bool nextLineKey(FlexGrid& g, ItemLineEditor& lines, QKeyEvent* e, int row, int col, const Columns& c);

// A refusal about one cell (line from 0; -1: none): the cell set back to resetCell
// where the refusal gives one, and its editor opened on it.
void openRefusedCell(FlexGrid& g, ItemLineEditor& lines, int line, int col, const QString& resetCell);

// Tells a refusal of the document's checks (its text and icon, under title) and puts
// the focus where it points: a header field (fields, by the refusal's focus) or a
// cell of the grid.
template <class Refusal>
void showRefusal(FlexGrid& g, ItemLineEditor& lines, const Refusal& r, const QString& title,
                 std::initializer_list<std::pair<typename Refusal::Focus, QWidget*>> fields)
{
    msgBox(r.text, MsgButtons::Ok, r.icon, title);
    if (r.focus == Refusal::Focus::Grid)
        openRefusedCell(g, lines, r.line, int(r.field), r.resetCell);
    for (const auto& [focus, field] : fields)
        if (focus == r.focus)
            field->setFocus();
}

// The lines as a print takes them (the side that moves now printed as OUT): each
// side's item with its name and unit.
QList<pairedrows::PrintLine> printLines(clsProd& prod, const FlexGrid& g, const Columns& c);

} // namespace pairedgrid
} // namespace velto
