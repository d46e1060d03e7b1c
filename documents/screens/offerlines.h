#pragma once
// The line editing of the offer screens (quotation and enquiry): the grid of item,
// name, unit, MOQ, rate and amount typed through the grid's floating box and the
// item pick list. It fills a line's name and unit from the item master, proposes
// MOQ and rate each time the MOQ cell is entered for a known item (the default-rate
// chain of OfferBook), keeps each line's amount, and adds and removes lines from
// the keyboard:
//   Enter  code: only from a non-empty cell; the list's selected entry completes
//                 a typed beginning; a known item goes on to MOQ during a new entry
//                 (to the name otherwise), an unknown code to the name.
//          name, unit: on to the next column when the cell is not empty.
//          MOQ: on to the rate when it is not 0.
//          rate: the next line's code; on the last line a new line when this one
//                 is complete (the enquiry's rate may be 0 here).
//   Down   next line; on the last line a new line when this one is complete.
//   Up     previous line; an empty last line is removed; nothing on line 1.
//   Right / Left at the end / start of the text: next / previous column, across
//          lines between the rate and the code.
// A click on the amount edits the rate.
#include "documents/offerdoc.h"

#include <QObject>
#include <functional>

class QKeyEvent;
class QListWidget;

namespace velto {

class FlexGrid;

class OfferLines : public QObject {
    Q_OBJECT
public:
    // book gives an OfferBook over the screen's connection; party the chosen
    // party's id (0 for none); newEntry whether a New is in progress.
    OfferLines(FlexGrid* grid, QListWidget* items, const offer::OfferKind& kind,
               std::function<offer::OfferBook()> book, std::function<int()> party, std::function<bool()> newEntry,
               QObject* parent = nullptr);

    // The grid's columns, headings, lengths and key rules.
    void setup();

    QList<offer::OfferLine> lines() const;
    void setLines(const QList<offer::OfferLine>& lines);
    offer::OfferLine lineAt(int row) const;
    // The sum of the amounts as the lines show them.
    Decimal total() const;

    // Puts the editor on a cell (line index from 0, a LineCol), as a failed check does.
    void placeEditor(int line, int col);
    // Hides the editor and the item list.
    void hideEditors();

signals:
    // The user left the grid: the total follows it.
    void leftGrid();

private:
    bool key(QKeyEvent* e, int row, int col);
    void onCellOpening(int row, int col);
    void onCellChanged(int row, int col);
    void onClicked(int row, int col);
    void fillFromItem(int row, bool nameAndUnit);
    void showAmount(int row);
    bool complete(int row, bool withRate) const;

    FlexGrid* m_grid;
    QListWidget* m_items;
    const offer::OfferKind& m_kind;
    std::function<offer::OfferBook()> m_book;
    std::function<int()> m_party;
    std::function<bool()> m_newEntry;
};

} // namespace velto
