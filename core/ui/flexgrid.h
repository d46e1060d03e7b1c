#pragma once
// FlexGrid: the editable grid of the document and master screens.
//
// Rows and columns are counted as the screens count them: with a header row, row 0
// is the header (its texts are the column headings) and the data rows are 1 to
// Rows() - 1; without one, the data rows start at 0. The first FixedCols() columns
// are fixed: shaded, never edited, never scrolled away.
//
// Editing goes through one floating text box laid over the current cell. It opens
// with the cell's text fully selected, and every change of it is written into the
// cell at once. A middle click on a figure cell pastes over the whole figure or not
// at all, never inside it. A column may carry a pick list (a QListWidget owned by the screen,
// possibly shared with other boxes): it floats under the cell while the cell is
// edited, and every change selects its first entry that begins with the typed
// text, ignoring case; Esc closes it, the cell as it is, and the next key typed opens it
// again. A plain message (a refusal, an information: an OK-only box) hides the list of
// every open cell before it shows, and a cell opened after one (a refusal putting the
// editor back on the cell it names) opens without it; either list waits for the clerk's
// next key. A cell opened after a question he answered shows its list. The keys of the box:
//   Enter   per column (see EnterMove); on a pick-list column a non-empty cell first
//           takes the list's highlighted entry, and so does a blank cell of a column
//           set to (setColBlankTakesPick: the list opens on a click with its first
//           entry highlighted, and Enter takes what it shows).
//   Down    next row, same column; on the last row a new numbered row is appended
//           only when canAppend(row) holds (by default: the row's first editable
//           cell is not blank).
//   Up      previous row, same column; leaving a blank last row removes it. On the
//           first data row, a blank only row is removed when upRemovesOnlyRow.
//   Left    with the caret at the start of the text: the previous editable column
//           (wrapping to the row above when wrapLeft).
//   Right   with the caret at the end of the text: the next editable column
//           (wrapping to the next row when wrapRight; only from a non-blank cell
//           when rightNeedsText).
//   Tab     the next editable cell whatever the caret, wrapping to the next row's
//           first; from the last editable cell of the last row the focus leaves the
//           grid for the next control (Tab adds no row). Shift+Tab the previous cell,
//           wrapping to the row above, and from the first cell the previous control.
//           On a column set to (setColTabTakesPick) both first take the list's entry
//           as Enter does.
// With the item editing method 1 (session().ItemEditMethod, or setItemEditMethod),
// on a pick-list column Down moves the list's selection to its next entry and gives
// the list the focus, and Shift+Esc shows the list again. With method 0 Down keeps its
// grid meaning. Esc in the list hides it and returns the focus to the box. Enter or a
// double-click in the list takes its entry into the cell.
//
// On a grid without data rows, a click anywhere on it, or Enter or Down while the
// grid has the focus, starts row 1 (setClickAppendsFirstRow).
//
// The grid's table may have the focus with no cell open (reached by Tab, or given
// the focus by a screen). Reached by Tab, it highlights its current cell (the first
// row's first cell the keys reach when it has none) and scrolls it into view. Then
// the arrows, Home, End and the page keys move its highlight and the current cell
// (Row(), Col()) together; on an editable grid Enter
// opens the highlighted cell (the first row's when none is), and where the screen so
// sets (setTypingOpensCell) a typed key opens it and is typed into it. Tab leaves
// the grid.
//
// The editor opens only on a cell that a click would open: asked for one that is not
// editable, openCell opens the first editable cell at or after it (along its row,
// then the rows below), or nothing.
//
// A screen whose lines may be closed to editing (a document already drawn on, no party
// chosen yet) sets the grid's open gate: every opening of a cell from outside an open
// editor asks it first, however it comes (a click anywhere on the grid, Enter, Down or
// a typed key on the table, openCell while no cell is open, as a screen's Enter into
// the grid; Enter on a grid without lines that starts none). A gate that refuses tells
// the user why itself, once per attempt; the grid then opens nothing, adds no row, and
// does not report the click. Moves of an open editor (Tab, Enter, the arrows, a pick)
// are not asked again.
//
// Keys skip hidden and zero-width columns, display-only columns and the cells of a
// row that are locked (left of the row's lock column). Scrolling the grid by hand (the
// wheel, over the lines, the frozen columns or the open box, or a scroll bar), or moving
// the focus to a button, hides the box and the list. A box hidden with the focus leaves
// it in the grid, on its table, never passing it to the next control.
//
// The frozen columns (the fixed ones, and setFrozenCols) stand level with the lines at
// every scroll, and a cell right of them is never read in part under them: a text they
// cover in part shows from their edge on, and a cell opened lies wholly beside them.
//
// A click on a cell (on its line, or in the open box) holds the grid still until the
// clerk's next key: whatever the click sets going (a cell opened, one the screen opens
// in answer, a guide shown, the grid resized) scrolls it neither way, so the second
// click of a double-click, and the next click he aims at what he sees, land where he
// saw them. The next key, before it lands, brings the open cell wholly into view; a
// press anywhere else ends the hold as it is.
//
// The signals cellChanged, rowAdded and rowRemoved report what the user did
// through the box, the keys, clicks and pick lists; changes made through the API
// (setTextMatrix, addRow, removeRow, ...) are not reported.
#include "core/platform/decimal.h"
#include "core/ui/keyfilter.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QLineEdit;
class QListWidget;
class QTableView;
class QTableWidget;
class QTableWidgetItem;

namespace velto {

class FlexGrid : public QWidget {
    Q_OBJECT
public:
    // Where Enter in the box moves the editor.
    enum class EnterMove {
        NextColumn,         // next editable column; from the last one as NextRow
        NextColumnIfFilled, // as NextColumn, but only from a cell that is not empty
        NextRow,            // first editable column of the next row; on the last row a row
                            // is appended when canAppend(row) holds
        NextRowAlways,      // as NextRow, appending on the last row without condition
        Stay                // nothing
    };
    enum class KeyFilter { None, Decimal, Digits, SignedDecimal };
    enum class SortKind { Text, Numeric, Generic };

    struct KeyRules {
        bool wrapLeft = true;
        bool wrapRight = true;
        bool rightNeedsText = false;
        bool upRemovesOnlyRow = true;
        // Down/Enter on the last row append only when this holds for the last row.
        // Default: the row's first editable cell is not blank.
        std::function<bool(int row)> canAppend;
        // Up removes a last row only when this holds. Default: every visible,
        // non-fixed cell of the row is blank.
        std::function<bool(int row)> isBlankRow;
    };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // ---- shape, in the old grid's vocabulary --------------------------------------
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    // 0, 1 or 2 heading rows (two show as the two lines of one heading).
    void setFixedRows(int rows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);
    int firstDataRow() const { return m_fixedRows; }
    int lastRow() const { return Rows() - 1; }
    int dataRowCount() const { return Rows() - m_fixedRows; }
    bool hasDataRows() const { return dataRowCount() > 0; }

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The number in a cell: its whole text read by parseNumber (a blank cell is 0).
    // A text that is not a number, or one too large, gives an invalid Decimal and
    // *ok false.
    Decimal decimalAt(int row, int col, bool* ok = nullptr) const;
    // Number columns are those with a key filter of digits and points only (no
    // extra characters); a whole-number filter (no point) asks for whole numbers.
    bool isNumberColumn(int col) const;
    // The refusal of the first cell of a number column whose text does not read,
    // in row order and then column order ("In Row: 2 , Qty: \"1e400\" is not a
    // number."), with its row and column; empty when every number cell reads.
    QString numberRefusal(int* row = nullptr, int* col = nullptr) const;
    // The check of a save: the first number cell that does not read is told (stop
    // icon, the given title) and opened for editing; false then.
    bool checkNumbers(const QString& title);

    // The current cell (moving it does not open the editor).
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    void setRow(int row) { m_row = row; }
    void setCol(int col) { m_col = col; }

    // Column widths in pixels; 0 hides the column (its values are kept).
    int ColWidth(int col) const;
    void setColWidth(int col, int width);
    void setColHidden(int col, bool hidden);
    bool isColHidden(int col) const;
    // The grid kept at least as wide as its columns side by side, with room for the
    // vertical scroll bar, so that its edge cuts no column (a right-aligned 29500
    // would read 295). Run again after the widths change.
    void keepColumnsInView();
    // ---- widths that hold the figures (flexgridwidths.cpp) ------------------------------
    // What a column's figures are at their longest, written as the column writes them:
    // a quantity of six whole digits in two decimals (123456.78) or, shown as stored,
    // in three (123456.789), a rate of 9999999.99, an amount of 123456789.00, and an
    // amount with its side (123456789.00 Dr., a cash balance). A quantity column whose
    // editor takes ten characters holds what is typed (123456.789) as well, which its
    // cell keeps until the document is stored in two decimals. A percentage (a line's
    // discount, a tax) at its longest is 100.00. Given: a figure of the column's own (a
    // day's quantity of eight typed characters, a month's sum, a ratio with its sign
    // and decimals), its longest given by the screen.
    enum class Figure { None, Quantity, StoredQuantity, Rate, Amount, Balance, Percent, Given };
    static QString longestFigure(Figure figure);
    // The longest figure of the column: its kind's, the one the screen gave, or the
    // longest its editor takes.
    QString longestFigureOf(int col) const;
    // A column so marked is kept at least as wide as its longest figure needs. Where
    // that, or the widths the screen set, make the columns wider than the grid's view,
    // the giving columns (the line's text: item code, name, description, remarks, DC
    // numbers) give up the difference, each in proportion to what it can give and
    // never narrower than ten characters of the grid's font (a column the screen made
    // narrower gives nothing); where that is not enough, the figure columns give what
    // the screen set beyond their longest figure. A heading wider than its column shows
    // shortened with an ellipsis, its text kept. A figure the screen shows in a type of
    // its own (a totals row in bold, in a larger size: setCellBold, setCellFontSize) is
    // measured in that type too, the column kept as wide as it needs.
    // Every column then lies in the view.
    // When they cannot give so much, the giving columns give up only what the figures
    // took, and the grid scrolls sideways. Where the view is wider than the columns,
    // the room column (the first giving column unless named: the item's name, else its
    // description) takes the room left; the others keep their widths. Kept as the view
    // changes size and as the screen sets widths (setColWidth, setFormatString,
    // setColHidden): those are the widths the columns return to.
    void setColFigure(int col, Figure figure);
    void setColFigures(const QList<int>& cols, Figure figure);
    // A figure column whose longest figure is none of the kinds': `longest` as the
    // column writes it ("99999999", "-123456.789").
    void setColFigure(int col, const QString& longest);
    void setColFigures(const QList<int>& cols, const QString& longest);
    Figure colFigure(int col) const;
    void setGivingCols(const QList<int>& cols);
    void setGivingCols(const QList<int>& cols, int roomCol);  // roomCol -1: none takes the room
    // The narrowest a giving column becomes: ten characters of the grid's font.
    int givingFloor() const;
    // A report's grid, whose lines the clerk reads and never types: every text column
    // (not a figure column) is kept at least as wide as its longest text, each cell
    // measured in its own type, but never wider than the room in sight, whatever widths
    // the screen set and however the lines change (filled, emptied, narrowed by a search;
    // measured again once the event that changed them is over, or when a width is read).
    // Where the columns then do not fit, each first gives what neither its texts (or
    // figures) nor its heading need, then the giving columns (an item's name) give way as
    // above; the others (codes, numbers, dates, a store) never do, and the grid scrolls
    // sideways instead, so a code is never cut.
    void setTextsFit(bool on);
    bool textsFit() const { return m_textsFit; }
    // The width the screen set for a column (0: hidden), before any fitting.
    int designedWidth(int col) const;
    // Row heights; 0 hides the row.
    int RowHeight(int row) const;
    void setRowHeight(int row, int height);

    // "SlNo | Party Name   | Rate": one heading per "|"-separated part, the column
    // widths following the padded parts; a leading "<", "^" or ">" aligns the column.
    void setFormatString(const QString& format);
    void setHeaders(const QStringList& headings);
    void setHeaderBold(bool bold);
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment colAlignment(int col) const;

    // Back to the header row alone (the editor and the list are hidden).
    void clearData();
    // Appends a data row (cells given from column 0) and returns its row number.
    int addRow(const QStringList& cells = {});
    void insertRow(int row, const QStringList& cells = {});
    void removeRow(int row);

    // ---- cells ----------------------------------------------------------------------
    // The "limit applies" mark of a cell: shown bold red, read by the grid checks.
    void setCellLimitMark(int row, int col, bool marked);
    bool cellLimitMark(int row, int col) const;
    // An invalid colour (QColor()) gives the cell the grid's own colour back.
    void setCellForeColor(int row, int col, const QColor& color);
    QColor cellForeColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    QColor cellBackColor(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    bool cellBold(int row, int col) const;
    void setCellUnderline(int row, int col, bool underline);
    bool cellUnderline(int row, int col) const;
    // A cell's own point size (0: the grid's).
    void setCellFontSize(int row, int col, int points);
    int cellFontSize(int row, int col) const;
    void setCellAlignment(int row, int col, Qt::Alignment alignment);

    // Clip text of a block: cells joined by a tab, rows by a carriage return.
    QString clip(int row1, int col1, int row2, int col2) const;
    void setClip(int row1, int col1, const QString& clipText);

    // Sorts the data rows by a column (hidden columns too); stable.
    void sortRows(int col, bool ascending, SortKind kind = SortKind::Generic);

    // ---- merging and freezing ----------------------------------------------------
    // Equal neighbouring cells of these columns show as one cell (down the column).
    // Restricted: a cell joins the one above only when its merged neighbours to the
    // left join too.
    void setMergeCols(const QList<int>& cols, bool restricted = true);
    // Equal neighbouring cells of this row show as one cell (across the row).
    void setRowMergeable(int row, bool mergeable);
    // Lays the merged cells now (changes lay them after the current event).
    void refreshMerges();
    // Columns 0 .. n-1 stay in place when the grid scrolls sideways (at least FixedCols).
    void setFrozenCols(int cols);
    int frozenCols() const { return m_frozenCols; }

    // ---- editing options --------------------------------------------------------------
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    void setColDisplayOnly(int col, bool displayOnly);
    bool isColDisplayOnly(int col) const;
    void setColMaxLength(int col, int maxLength); // 0: no limit
    int colMaxLength(int col) const;
    void setColKeyFilter(int col, KeyFilter filter);
    void setColKeyFilter(int col, const KeyFilterOptions& options);
    // A pick list for the column. target: the column the editor goes to after an
    // entry is taken from the list itself (-1: it re-opens on the same cell).
    // floating: the grid lays the list under the cell; false leaves it where the
    // screen put it.
    void setColPickList(int col, QListWidget* list, int target = -1, bool floating = true);
    QListWidget* colPickList(int col) const;
    void setColEnterMove(int col, EnterMove move);
    // Enter on a blank cell of the column takes the entry its floating list highlights.
    void setColBlankTakesPick(int col, bool takes = true);
    // Tab or Shift+Tab out of a cell of the column that is not blank takes the entry its
    // list highlights, as Enter does, before moving on: a code tabbed over completes its
    // line (the name filled from the code) as Enter would.
    void setColTabTakesPick(int col, bool takes = true);
    EnterMove colEnterMove(int col) const;
    // Cells of the row left of `col` are locked (not edited, skipped by the keys);
    // -1 removes the lock.
    void setRowLockedBefore(int row, int col);
    int rowLockedBefore(int row) const;
    bool isCellEditable(int row, int col) const;
    // The column numbering the rows (its text in a new row is the number above + 1); -1: none.
    void setNumberColumn(int col) { m_numberCol = col; }
    int numberColumn() const { return m_numberCol; }
    // A click on a grid without data rows (on a heading or anywhere in its empty
    // area), or Enter or Down while it has the focus, appends row 1 and opens its
    // first cell.
    void setClickAppendsFirstRow(bool on) { m_clickAppends = on; }
    bool clickAppendsFirstRow() const { return m_clickAppends; }
    // On a grid the screen types into cell by cell, a key typed while the table has
    // the focus and no cell is open opens the highlighted cell as Enter does and is
    // typed into it. Off by default: elsewhere typing on the table opens nothing.
    void setTypingOpensCell(bool on) { m_typingOpens = on; }
    bool typingOpensCell() const { return m_typingOpens; }
    // A column kept in view while a cell right of it is edited (the item code, so
    // that the user sees which line a far column belongs to): opening a cell scrolls
    // the grid no further right than showing that cell whole needs. -1: none.
    void setKeepInViewColumn(int col) { m_keepInView = col; }
    int keepInViewColumn() const { return m_keepInView; }
    // Removes the last rows while they are blank (KeyRules::isBlankRow): a line
    // started by Enter or Down and left empty. Returns how many were removed.
    int removeTrailingBlankRows();
    KeyRules& keyRules() { return m_rules; }
    void setKeyRules(const KeyRules& rules) { m_rules = rules; }
    // -1 (default) reads session().ItemEditMethod at each key.
    void setItemEditMethod(int method) { m_itemEditMethod = method; }
    int itemEditMethod() const;
    // The open gate (see above); an empty function lets every opening through.
    void setOpenGate(std::function<bool()> gate) { m_openGate = std::move(gate); }
    // Asks the gate as an opening from outside the editor does, for a screen that
    // starts its lines its own way (a first group of rows of its own making).
    bool mayOpen();
    // Called first for every key press in the box; true means the screen handled it.
    void setKeyHook(std::function<bool(QKeyEvent*, int row, int col)> hook) { m_keyHook = std::move(hook); }
    // The block sum of a mouse selection is reported by blockSumChanged.
    void setBlockSumEnabled(bool on) { m_blockSum = on; }

    // ---- the editor ---------------------------------------------------------------
    // Makes (row, col) the current cell and opens the box over it; a cell not
    // editable hands on to the first editable one at or after it (none: nothing opens).
    void openCell(int row, int col);
    void hideEditor();
    bool isEditorVisible() const;
    QLineEdit* editor() const { return m_edit; }
    QListWidget* activePickList() const { return m_activePick; }
    bool isPickListShown() const;
    // Shows or hides the current column's pick list.
    void showPickList(bool show);

    // What a working area following the open cell brings into sight, in the grid's own
    // coordinates: the open cell (its part in the grid's view), then the cells right of
    // it up to the next cell the keys open along its line (to the line's end when the
    // keys leave the line next), as many as lie whole in the grid's view and within
    // `width` pixels of the open cell's left edge: beside a rate, the line's amount
    // the clerk reads as he types. Empty with no cell open.
    QRect openCellReach(int width) const;

    QTableWidget* table() const { return m_table; }
    // Table index of a grid cell (for clicks in tests and for screens).
    QRect cellRect(int row, int col) const; // in table()->viewport() coordinates

    // Acts as a click on the cell (header row and fixed columns included).
    void clickCell(int row, int col);

signals:
    void cellOpening(int row, int col); // before the box is loaded: a slot may write a proposal
    void cellOpened(int row, int col);
    void cellChanged(int row, int col);
    // The box has left a cell it was editing (another cell was opened or the box
    // was hidden): the cell's text is final, a slot may write it in its stored form.
    void cellLeft(int row, int col);
    void rowAdded(int row);
    void rowRemoved(int row);
    void picked(int row, int col, const QString& text);
    void clicked(int row, int col);
    void editorHidden();
    // The selected block and the text of get_total_for_user_req for it.
    void blockSumChanged(int row1, int row2, int col1, int col2, const QString& text);
    // The block a mouse selection covered when the button was released.
    void selectionReleased(int row1, int row2, int col1, int col2);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class ClickHold;  // the grid a click holds still, and the key that lets it go
    // A press on the cells or the box: the grid holds still from now on.
    void holdStill();
    // The hold ended: by a key (`show`: the open cell brought into view before the key
    // lands in it) or by a press elsewhere.
    void letGo(bool show);
    struct ColOptions {
        bool displayOnly = false;
        int maxLength = 0;
        bool filterOn = false;
        KeyFilterOptions filter;
        QListWidget* pickList = nullptr;
        int pickTarget = -1;
        bool pickFloating = true;
        EnterMove enter = EnterMove::NextColumn;
        bool enterSet = false;
        bool blankTakesPick = false;
        bool tabTakesPick = false;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        Figure figure = Figure::None;
        QString longest;  // a Given figure's
        int designedWidth = -1;  // the width the screen set; -1: none yet
    };
    struct RowAttr {
        int lockedBefore = -1;
        bool mergeable = false;
    };

    static constexpr int HeadingRole = Qt::UserRole + 40;
    int tableRow(int row) const { return row - m_fixedRows; }
    QTableWidgetItem* item(int row, int col) const;
    QTableWidgetItem* ensureItem(int row, int col);
    ColOptions& opt(int col);
    const ColOptions* optc(int col) const;
    void styleFixedCells(int row);
    void updateFrozen();
    // The frozen view scrolled level with the table.
    void levelFrozen();
    void queueMerges();
    void applyCellFont(QTableWidgetItem* it);

    bool editorKey(QKeyEvent* e);
    // A click of the left button in the open box (the second of a double-click that
    // opened it among them) selects the cell's whole text, never a word or a place for
    // the caret, as the click that opened it did: what is typed replaces the whole
    // figure. A middle click on a figure cell replaces the whole figure or nothing
    // (takeMiddleClick). True when it was taken.
    bool editorMouse(QMouseEvent* e);
    bool listKey(QListWidget* list, QKeyEvent* e);
    void takeFromList(QListWidget* list);
    // Enter's and Tab's take of the list's highlighted entry into the open cell (on a
    // blank cell only when blankToo); false when there is none to take.
    bool takeHighlighted(bool blankToo);
    void matchList(const QString& text);
    void placeList();
    void placeEditor();
    void onEditorText(const QString& text);
    void onTableClicked(int tableRow, int col);
    void onScroll();
    void onSelectionReleased();
    void startFirstRow();
    // Scrolls the table so that the cell shows whole (a fixed column's row only),
    // keeping the keep-in-view column where it can.
    void scrollToCell(int row, int col);
    // The sideways offset at which the column shows whole, from `offset`: unchanged
    // when it shows there already.
    int offsetShowing(int col, int offset) const;
    // The part of the table's viewport where the cells of the column show (the frozen
    // columns cover the left of it for the others)...
    QRect gridArea(int col) const;
    // ... and of that the part the window shows (the working area may cut the screen).
    QRect visibleArea(int col) const;
    // The part of a widget that no widget around it cuts off, in its own coordinates.
    static QRect unclipped(const QWidget* w);
    // The widgets around the grid are watched: a move that uncovers more of it paints
    // its figures again.
    void watchAncestors();
    void repaintWhenUncovered();
    // The open cell scrolled into view again and the editor and its list laid over it.
    void keepOpenCellInView();
    // The widths of the figure and giving columns for the view as it is now.
    void fitColumns();
    void fitColumnsTo(int view);
    // Fits the columns again when the widgets around the grid, moved or resized, leave
    // another part of it in sight than the one they were fitted to (a scroll of the
    // working area leaves the same).
    void fitColumnsToSight();
    int figureWidth(int col) const;
    // A report's text column: the width its longest text needs (0 for any other column).
    int textsWidth(int col);
    // The lines changed: the widths their texts need are measured again after the event.
    void textsChanged();
    // The width of the widest text among the column's figures that the screen gave a
    // type of its own, in that type (0 when none).
    int ownTypeTextWidth(int col) const;
    bool hasOwnType(const QTableWidgetItem* it) const;
    // A cell's type given or taken back: a figure column is fitted again.
    void ownTypeChanged(int col, bool given);
    // The editor's rect `cell` widened over the cells to its right (then to its left)
    // inside `room` so that the figure being typed shows whole.
    QRect editorRectForText(const QRect& cell, const QRect& room) const;

    bool canAppend(int row) const;
    bool isBlankRow(int row) const;
    int appendNumberedRow();
    int firstEditableCol(int row) const;
    int lastEditableCol(int row) const;
    int nextEditableCol(int row, int col) const;
    int prevEditableCol(int row, int col) const;
    void enterNextRow(bool always);
    void keyDown();
    void keyUp();
    bool keyLeft();
    bool keyRight();
    void keyEnter();
    void keyTab(bool back);
    void leaveGrid(bool forward);
    bool editableAtOrAfter(int* row, int* col) const;
    void openHighlighted();
    void highlightOnArrival();
    bool tableKey(QKeyEvent* e);

    QTableWidget* m_table = nullptr;
    QTableView* m_frozen = nullptr;
    QLineEdit* m_edit = nullptr;
    NumberTextValidator* m_numberValidator = nullptr;
    QListWidget* m_activePick = nullptr;
    QList<ColOptions> m_cols;
    QList<RowAttr> m_rowAttr;
    QList<int> m_mergeCols;
    QList<int> m_givingCols;
    int m_roomCol = -1;
    QObject* m_fitWatch = nullptr;
    QRect m_fittedSight;  // columnsInSightAtRest of the view the columns were fitted to
    bool m_fitting = false;
    bool m_textsFit = false;        // setTextsFit
    bool m_textsFitQueued = false;  // the lines changed since the columns were fitted to them
    QList<int> m_textsWidth;        // per column, what its longest text needs; empty: to be measured
    bool m_ownTypes = false;  // a cell was given a type of its own since the grid was last emptied
    bool m_mergeRestricted = true;
    bool m_mergeQueued = false;
    int m_fixedRows = 1;
    int m_fixedCols = 0;
    int m_frozenCols = 0;
    int m_row = -1;
    int m_col = -1;
    int m_numberCol = 0;
    int m_keepInView = -1;
    int m_itemEditMethod = -1;
    bool m_editable = true;
    bool m_clickAppends = true;
    bool m_typingOpens = false;
    bool m_blockSum = false;
    bool m_headerBold = true;
    bool m_loading = false;
    bool m_selfScroll = false;
    bool m_clickHeld = false;  // a click holds the grid still until the next key
    int m_opened = 0;  // how many times a cell was opened: a click's handler that opened one
    QSet<QListWidget*> m_watchedLists;
    QList<QPointer<QWidget>> m_ancestors;
    QRect m_unclipped;
    KeyRules m_rules;
    std::function<bool(QKeyEvent*, int, int)> m_keyHook;
    std::function<bool()> m_openGate;
    bool m_gatePassed = false;  // the attempt under way has passed the gate
    bool m_gateAsking = false;  // the gate is being asked
};

} // namespace velto
