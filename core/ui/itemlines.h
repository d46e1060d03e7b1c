#pragma once
// The item lines of a document screen: a FlexGrid configured for lines of an item
// code, its name, a quantity, optionally a line remark and a limit column (the
// stock the line may draw), with the two item pick lists and the unit guide.
//
//   Sl.No | Item Code | Item Name | Qty | [Remarks] | [limit]
//
// A grid without a name column sets name to -1; a line that pairs two items (what
// comes in and what goes back) names the second item's code and quantity columns
// (code2, qty2), picked from the same code list.
//
// What the configuration gives every document screen alike:
// - the code list (codes of items not hidden, ItemId as data) floats under the code
//   column and the name list under the name column; typing selects the first entry
//   that begins with the text; Enter in the code column takes the code list's entry
//   and fills the name (Tab and Shift+Tab out of the code take it too); a
//   double-click (or Enter in a list) takes the entry and moves to the quantity; a
//   name taken from its list leaves the code as it was;
// - Enter moves code -> name -> quantity (only from a quantity other than 0) ->
//   remarks -> the next line; Down and Enter on the last line append a numbered line
//   only when the line has a code, a name and a quantity; Up on a blank last line
//   removes it, and a save drops blank last lines (dropEmptyLines); Left and Right
//   move at the ends of the text; a click, Enter or Down on the empty grid starts
//   line 1; the code column stays in view while a far column is edited;
// - the quantity takes the digits and one decimal point only (no pastes); a
//   quantity of more than three places shows rounded, as it is stored, once its
//   cell is left;
// - the unit guide shows "ITEM : code    UOM :  unit" while the line's code names an item
//   (core/ui/itemguide.h), with guideDetails followed by the item's name, which gives way
//   where the guide's room is short;
// - the limit column shows, to two decimals, the exact stock the line may draw:
//   the stock the screen's stockSource gives for the line's item plus the
//   document's own saved quantity of that item (ownQuantity, for a saved document
//   in the same store), in red bold while it includes that own quantity (a screen
//   may show a saved document's lines with the stock alone: showSourceLimits). A typed
//   quantity above the exact limit gives "Qty should not be greater than " and the
//   limit, and the quantity becomes the limit.
//
// The checks of the lines before a save (checkLines, firstOverLimit) compare exact
// values read afresh, never the two-decimal figures shown.
#include "core/platform/clsprod.h"
#include "core/platform/decimal.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QListWidget;

namespace velto {

class FlexGrid;
class ItemGuide;

struct ItemLineColumns {
    int slNo = 0;
    int code = 1;
    int name = 2;      // -1: no name column
    int qty = 3;
    int remarks = -1;  // -1: no remarks column
    int limit = -1;    // -1: no limit column
    int code2 = -1;    // -1: one item per line
    int qty2 = -1;
    bool guideDetails = false;  // the unit guide adds "    DETAILS: " and the item's name
    int limit2 = -1;   // a second limit column (an order's open quantity); -1: none
    int codeMaxLength = 100;
    int nameMaxLength = 100;
    int qtyMaxLength = 10;
    int remarksMaxLength = 248;
};

// The messages of the line checks; the wording differs a little between screens.
struct ItemLineMessages {
    QString noLines = QStringLiteral("Please Enter the ItemName/Item details by clicking the grid heading...");
    QString codeEmpty = QStringLiteral("Enter Part No. for the SlNo. ");  // + the line's Sl.No
    QString codeUnknown = QStringLiteral("Part No. does not exist ... ");
    QString nameEmpty = QStringLiteral("Enter a Item/Component Name for the SlNo.");  // + Sl.No
    QString nameUnknown = QStringLiteral("Item/Component Name does not exist ... ");
    QString mismatch = QStringLiteral("Part No. differs for this Item ... ");
    QString qtyZero = QStringLiteral("Enter the Valid Qty  ");
    QString duplicateLabel = QStringLiteral("Part No./ Items");
};

// One line as typed.
struct TypedLine {
    int row = 0;       // grid row
    double slNo = 0;
    QString code;
    QString name;
    Decimal qty;       // exact, three decimals
    QString remark;
};

class ItemLineEditor : public QObject {
    Q_OBJECT
public:
    ItemLineEditor(FlexGrid* grid, QListWidget* codeList, QListWidget* nameList, ItemGuide* unitGuide, clsProd& prod,
                   const ItemLineColumns& columns, QObject* parent = nullptr);

    const ItemLineColumns& columns() const { return m_cols; }
    FlexGrid* grid() const { return m_grid; }

    // The exact stock of an item the line's limit starts from; nullopt when there is
    // none to read (no store chosen, a failed query: the limit is then 0).
    void setStockSource(std::function<std::optional<Decimal>(qint64 itemId)> source) { m_stock = std::move(source); }
    // The document's own saved quantity of an item that the limit adds back.
    void setOwnQuantity(std::function<Decimal(qint64 itemId)> own) { m_own = std::move(own); }
    // The second limit column: its source (nullopt: 0) and the own quantity it adds back.
    void setSecondLimit(std::function<std::optional<Decimal>(qint64 itemId)> source, std::function<Decimal(qint64 itemId)> own)
    {
        m_stock2 = std::move(source);
        m_own2 = std::move(own);
    }
    // A limit column switched off shows nothing and limits nothing (which: 0 or 1).
    void setLimitEnabled(int which, bool on);
    bool limitEnabled(int which) const { return m_limitOn[which ? 1 : 0]; }
    // Marks a limit cell red and bold for items the document holds, also where its own
    // quantity is not added back (another store); without it, the mark follows the own quantity.
    void setHeldMark(int which, std::function<bool(qint64 itemId)> held) { m_held[which ? 1 : 0] = std::move(held); }
    // The grid's open gate: asked at every opening of a line's cell from outside the
    // editor (a click, a key on the grid, the Enter that enters the lines); false keeps
    // the editor closed (the screen tells why).
    void setEditGate(std::function<bool()> gate);

    // The two pick lists follow the item master (items not hidden): they are read
    // when a code or name cell is next opened, not when the screen opens, since a busy
    // year's ten thousand items would slow every document screen's opening.
    void loadPickLists();
    // Reads the pick lists now if loadPickLists asked for them since their last read
    // and the screen has not filled or cleared a list itself since (its own choice,
    // such as one customer's items, stands).
    void ensurePickLists();
    // The grid down to its heading row, the editor and the guide hidden.
    void clearLines();
    void hideEditors();
    // Appends a stored line (its limit cell worked out).
    int addLine(double slNo, const QString& code, const QString& name, const QString& qty, const QString& remark = QString());

    // The item the line's code names (0 when none).
    qint64 itemIdOf(int row);
    // The exact limit of a line and whether it includes the document's own quantity.
    struct Limit {
        Decimal value;
        bool includesOwn = false;
    };
    Limit limitOf(int row, int which = 0);
    // Writes a line's limit cell (two decimals) and its colour.
    void refreshLimit(int row);
    void refreshLimits();
    // Writes every line's limit cell as the source alone, unmarked: a shown document's
    // stock as it stands after its own issue. A line's item or quantity edited shows
    // its exact limit again.
    void showSourceLimits();

    // The checks of the lines in order (none at all, then line by line: code,
    // unknown code, name, unknown name, code and name of different items, quantity);
    // the first failure is told, the editor put on its cell, and false returned.
    // The duplicate-item check comes first when checkDuplicates is set.
    bool checkLines(const ItemLineMessages& m, bool checkDuplicates = true);
    // Removes the last lines while they hold nothing (no item, no quantity, nothing
    // typed in another column): a line started by Enter and left empty. A save calls
    // it before its checks. Returns how many were removed.
    int dropEmptyLines();
    // The first line whose quantity exceeds its exact limit: its grid row (-1: none).
    int firstOverLimit(Decimal* limit = nullptr, int which = 0);
    // The lines as typed (after checkLines: every quantity read).
    QList<TypedLine> lines() const;

    // Starts editing as a click on the grid would (the first line of an empty grid).
    void enterGrid();
    // Puts the editor on a line's cell (through the gate when no cell is open).
    void placeEditor(int row, int col);

signals:
    // Enter was pressed in a line's quantity cell (before the editor moves on).
    void qtyEntered(int row);

private:
    void onCellChanged(int row, int col);
    void onCellLeft(int row, int col);
    void onPicked(int row, int col, const QString& text);
    void onCellOpened(int row, int col);
    void onClicked(int row, int col);
    void showGuide(int row, int col);
    int codeColumnOf(int col) const;
    void refreshLimitCell(int row, int which, bool withOwn = true);
    int limitColumn(int which) const { return which ? m_cols.limit2 : m_cols.limit; }
    bool isComplete(int row) const;
    bool isBlank(int row) const;

    FlexGrid* m_grid;
    QListWidget* m_codeList;
    QListWidget* m_nameList;
    ItemGuide* m_guide;
    clsProd& m_prod;
    ItemLineColumns m_cols;
    std::function<std::optional<Decimal>(qint64)> m_stock;
    std::function<Decimal(qint64)> m_own;
    std::function<std::optional<Decimal>(qint64)> m_stock2;
    std::function<Decimal(qint64)> m_own2;
    std::function<bool(qint64)> m_held[2];
    bool m_limitOn[2] = {true, true};
    bool m_adjusting = false;
    bool m_codeStale = false;
    bool m_nameStale = false;
    bool m_filling = false;
};

// "0.00" for a limit cell.
QString limitText(const Decimal& value);

} // namespace velto
