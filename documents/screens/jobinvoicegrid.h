#pragma once
// What the two job-work invoice screens (the labour invoice and the sub-contractor's
// invoice) share: the lines grid (the note, its line, the particulars and quantity
// shown; rate and discount typed; the amount worked out), the remark that stays on
// one line, and the answers to the cash-flow lock and to a refused write, among them
// the lines shown again after a save refused because a note changed meanwhile.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/jobinvoice.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace velto {

class FlexGrid;
class ScreenBase;
struct BillRows;

namespace jobinvoice {

enum GridCol { ColDcId = 0, ColDcNo, ColSl, ColPart, ColQty, ColRate, ColDisc, ColAmount };

// The grid with its columns (captions and widths from the format string), the typed
// columns' rules, Enter on a discount moving to the next line's rate, and a click
// elsewhere on a line opening its rate.
FlexGrid* buildGrid(QWidget* parent, const QString& formatString);

// A rate or a discount typed into a line: `typed` runs for its row (the screen shows
// the line's amount and unit again).
void onLineTyped(FlexGrid* grid, QObject* context, const std::function<void(int row)>& typed);

// The lines grid of a screen that watches its keys: a rate or a discount typed shows
// the line's amount (lineAmount) and then its unit (unitGuide), as opening one of
// its cells shows its unit.
FlexGrid* buildScreenGrid(QWidget* screen, const QString& formatString, const std::function<void(int row)>& lineAmount,
                          const std::function<void(int row)>& unitGuide);

// The rows appended to the grid (cells: a row's cells) and to `shown`, the screen's
// rows in grid order, each line's amount worked out.
template <class Row, class Cells>
void appendLines(FlexGrid& grid, QList<Row>& shown, const QList<Row>& rows, Cells cells);
// The grid emptied, its editor closed, with the screen's rows.
template <class Row>
void emptyLines(FlexGrid& grid, QList<Row>& shown);

// Qty x rate less the discount into the line's amount; empty while no rate is typed.
void showLineAmount(FlexGrid& grid, int row, const Quantity& qty);
// The same for the grid's row of a shown line (rows: the grid's lines in order).
template <class Row>
void showLineAmount(FlexGrid& grid, const QList<Row>& rows, int row);

// The grid's typed rates and discounts on the shown rows (one per data row, in order).
template <class Row>
QList<JobInvoiceEntryLine> entryLines(const FlexGrid& grid, const QList<Row>& rows);

// Enter at the end of the remark moves to the grid's rate and keeps the remark on
// one line; true when the key was taken.
bool remarkEnter(QPlainTextEdit& remark, FlexGrid& grid);
void remarkOneLine(QPlainTextEdit& remark);

// The checks before a save, in order: the party chosen, the number typed, a note
// chosen for a new invoice (a shown one keeps its notes; the list then holds other
// open ones and is not asked), no charge below 0 (the entry's chargeBelowZero, with
// its box), each line's discount from 0 to 100 %, a value above 0, lines shown, each
// line's rate above 0. A refusal is shown with the focus on its control; false then.
struct EntryControls {
    QString title;
    bool partyChosen = false;
    QString noPartyText;
    QWidget* party = nullptr;
    QLineEdit* number = nullptr;
    bool modify = false;
    QListWidget* notes = nullptr;
    QLineEdit* total = nullptr;
    FlexGrid* grid = nullptr;
    std::optional<DocOutcome> charge;  // the first charge below 0
    QWidget* chargeBox = nullptr;      // its box
};
bool checkEntry(const EntryControls& c);

// The figures a bill is refused for whatever is done with it, Save or Print, in the
// order checkEntry refuses them: a charge below 0 (the entry's chargeBelowZero), with
// the focus in its box, then a line's discount outside 0 to 100 %, its cell opened.
// Nothing else on the screen changes. False with the refusal shown.
bool checkFigures(const QString& title, const std::optional<DocOutcome>& charge, QWidget* chargeBox, FlexGrid& grid);

// Money received on the notes refuses the write: the message shown, true returned.
bool cashFlowRefuses(ScreenBase& screen, const BillRows& rows, const QList<int>& ids, const QString& message,
                     const QString& title);

// A refused write tells the user and puts the focus where it points (the number box,
// a charge's box that chargeBox names by its field, else the line's discount or
// rate); a failed one is logged and told as notDone.
void tellRefusal(ScreenBase& screen, const DocOutcome& o, const QString& notDone, const QString& title,
                 QWidget& numberBox, FlexGrid& grid,
                 const std::function<QWidget*(const QString& field)>& chargeBox = {});

// A save refused because a note changed meanwhile (sourceLinesChanged): for a new
// invoice the party's notes listed again by listOpen (one given to another party or
// invoiced meanwhile is gone, the others stay chosen) and the lines of those still
// chosen (inv.newLines), for a shown invoice its lines as they stand now (shownLines,
// called with the error to set). The rates and discounts typed on each line that
// still holds its item are kept, the total is worked out again and the editor opens
// on the first line that changed; a failed read is logged and leaves the grid as it
// was. The screen names its grid's rows and steps alike (m_rows, emptyGrid,
// addLines, lineAmount) and lets LinesAgain reach them (a friend).
class LinesAgain {
public:
    template <class Screen, class Invoices, class ShownLines>
    static void show(Screen& s, Invoices& inv, const std::function<void()>& listOpen, const ShownLines& shownLines);
};

} // namespace jobinvoice
} // namespace velto

#include "core/ui/flexgrid.h"
#include "documents/screens/sourcelinesgrid.h"

#include <QLineEdit>
#include <type_traits>

template <class Row>
void velto::jobinvoice::showLineAmount(FlexGrid& grid, const QList<Row>& rows, int row)
{
    const int i = row - grid.firstDataRow();
    if (i >= 0 && i < rows.size())
        showLineAmount(grid, row, rows[i].qty);
}

template <class Row, class Cells>
void velto::jobinvoice::appendLines(FlexGrid& grid, QList<Row>& shown, const QList<Row>& rows, Cells cells)
{
    for (const Row& l : rows) {
        const int r = grid.addRow(cells(l));
        shown << l;
        showLineAmount(grid, shown, r);
    }
    grid.refreshMerges();
}

template <class Row>
void velto::jobinvoice::emptyLines(FlexGrid& grid, QList<Row>& shown)
{
    grid.hideEditor();
    grid.clearData();
    shown.clear();
}

template <class Row>
QList<velto::JobInvoiceEntryLine> velto::jobinvoice::entryLines(const FlexGrid& grid, const QList<Row>& rows)
{
    QList<JobInvoiceEntryLine> out;
    for (int r = grid.firstDataRow(); r < grid.Rows(); ++r) {
        const Row& l = rows[r - grid.firstDataRow()];
        out.append({l.dcId, l.slNo, l.itemId, l.qty, grid.TextMatrix(r, ColRate), grid.TextMatrix(r, ColDisc), l.dcNo});
    }
    return out;
}

template <class Screen, class Invoices, class ShownLines>
void velto::jobinvoice::LinesAgain::show(Screen& s, Invoices& inv, const std::function<void()>& listOpen,
                                         const ShownLines& shownLines)
{
    FlexGrid& grid = *s.msflex;
    const sourcegrid::Columns cols{ColDcId, ColSl, ColQty, {ColRate, ColDisc}};
    const sourcegrid::ItemOf itemOf = [&](int row) { return s.m_rows.value(row - grid.firstDataRow()).itemId; };
    const sourcegrid::TypedLines before = sourcegrid::typedLines(grid, cols, itemOf);
    QString error;
    std::remove_cvref_t<decltype(s.m_rows)> rows;
    if (s.isModifyMode()) {
        rows = shownLines(&error);
    } else {
        const QList<int> chosen = sourcegrid::listAgain(*s.lstDcNo, listOpen);
        for (int dcId : chosen)
            rows += inv.newLines(dcId, &error);
        s.txtDcInvId->setText(chosen.isEmpty() ? QString() : QString::number(chosen.last()));
    }
    if (!error.isEmpty()) {
        s.errorTail(error);
        return;
    }
    s.emptyGrid();
    s.addLines(rows);
    const int changed = sourcegrid::keepTyped(grid, cols, itemOf, before, [&s](int row) { s.lineAmount(row); });
    s.computeTotal();
    if (changed >= 0)
        grid.openCell(changed, ColRate);
}
