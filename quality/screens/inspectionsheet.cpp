/*
 * Turns a FlexGrid into a measurement sheet, with its keys, limits, tolerance marks, stored text
 * and template filling. A key arrives at key through the grid's hook: movement ends in placeAt,
 * which opens the target cell, and with direct typing the remaining keys go to typeDirect. Leaving
 * a cell tests it through markCell, while restore and fillTemplate write the cells themselves and
 * finish with markAll. Row 0 is the heading, so measurements start at row 1 and row counts are one
 * higher than the number of measurements.
 */
#include "quality/screens/inspectionsheet.h"

#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "quality/sheetrules.h"

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace velto::quality {

namespace {
bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// The sheet reached by Tab from the header is typed into at once: its current cell
// (row 1's first cell when none) takes the keys, as a click on it would.
class OpenOnTabIn : public QObject {
public:
    // The table's pointer is taken once here, so eventFilter can compare against it without
    // calling the grid.
    explicit OpenOnTabIn(InspectionSheet* sheet) : QObject(sheet), m_sheet(sheet), m_table(sheet->grid()->table()) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only a Tab into the table is looked at: the grid is not asked while it goes.
        if (watched != m_table || e->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::TabFocusReason && why != Qt::BacktabFocusReason)
            return false;
        FlexGrid* grid = m_sheet->grid();
        if (grid->isEditorVisible() || !grid->hasDataRows())
            return false;
        // A current cell counts only if it lies on an existing measurement row and to the right of
        // the serial; otherwise the search starts at row 1, description.
        const bool current = grid->Row() >= 1 && grid->Row() <= grid->lastRow() && grid->Col() >= ColDesc;
        const int row = current ? grid->Row() : 1;
        int col = current ? grid->Col() : int(ColDesc);
        // With columns 1 to 4 locked, a start at column 1 ends at column 5. The search stops at
        // the last column even if that one is not editable.
        while (col < SheetCols - 1 && !grid->isCellEditable(row, col))  // past locked columns
            ++col;
        // Queued, so the cell opens after the table has finished taking the focus and not in the
        // middle of the event. With the sheet as context, the call is dropped if the sheet is
        // destroyed first.
        QMetaObject::invokeMethod(m_sheet, [sheet = m_sheet, row, col] { sheet->placeAt(row, col); }, Qt::QueuedConnection);
        return false;
    }

private:
    InspectionSheet* m_sheet;
    QObject* m_table;
};

} // namespace

InspectionSheet::InspectionSheet(FlexGrid* grid, const SheetConfig& config, std::function<QString()> title, QObject* parent)
    : QObject(parent), m_grid(grid), m_config(config), m_title(std::move(title))
{
    m_grid->setFixedRows(1);
    m_grid->setCols(SheetCols);
    m_grid->setFixedCols(1);
    m_grid->setNumberColumn(ColSerial);
    m_grid->setClickAppendsFirstRow(false);
    // A drag never extends the selection: the cell pressed stays the one selected.
    m_grid->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    applyLimits();
    // The dimension, its tolerances and the samples read whole, or as the mark when
    // longer than the characters a cell takes: never a measurement cut to another one.
    QList<int> figures;
    for (int c = ColDim; c < SheetCols; ++c)
        figures << c;
    // The pattern is one 9 per character allowed: a limit of 6 gives 999999. A limit of 0 or less
    // falls back to six.
    m_grid->setColFigures(figures, QString(m_config.cellLimit > 0 ? m_config.cellLimit : 6, QLatin1Char('9')));
    m_grid->setKeyHook([this](QKeyEvent* e, int row, int col) { return key(e, row, col); });
    // The sheet keeps the focus: Tab leaves neither an open cell (key) nor the table.
    m_grid->table()->installEventFilter(this);
    connect(m_grid, &FlexGrid::cellLeft, this, &InspectionSheet::markCell);
    // A TAB or a line break pasted into the editor would change the stored grid's shape.
    connect(m_grid->editor(), &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString clean = cellText(t);
        // This setText raises textChanged again; the repetition ends once cellText returns the
        // text unchanged.
        if (clean != t)
            m_grid->editor()->setText(clean);
    });
    reset();
    // The sheet owns this filter as its parent. Qt calls the filter installed last first, and this
    // one returns false, so the sheet's own filter still sees the events.
    m_grid->table()->installEventFilter(new OpenOnTabIn(this));
}

// With direct typing the editor's length is set to 0 and accepts enforces the limits key by key.
void InspectionSheet::applyLimits()
{
    if (m_config.typing == SheetConfig::Typing::Editor) {
        m_grid->setColMaxLength(ColDesc, m_config.descLimit);
        for (int c = ColDim; c < SheetCols; ++c)
            m_grid->setColMaxLength(c, m_config.cellLimit);
    } else {
        // Straight typing: the hook takes every key, the editor only shows the cell.
        for (int c = ColDesc; c < SheetCols; ++c)
            m_grid->setColMaxLength(c, 0);
    }
}

void InspectionSheet::setHeadings(const QStringList& headings) { m_grid->setHeaders(headings); }

void InspectionSheet::reset()
{
    // The editor closes before the rows go, so it is not left open over a cell that no longer
    // exists.
    m_grid->hideEditor();
    m_grid->clearData();
    m_grid->addRow({QStringLiteral("1")});
    m_grid->setRow(1);
    m_grid->setCol(ColDesc);
}

QList<QStringList> InspectionSheet::rows() const
{
    QList<QStringList> out;
    for (int r = 1; r < m_grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < SheetCols; ++c)
            cells << m_grid->TextMatrix(r, c);
        out << cells;
    }
    return out;
}

QList<QList<bool>> InspectionSheet::marks() const
{
    QList<QList<bool>> out;
    for (int r = 1; r < m_grid->Rows(); ++r) {
        QList<bool> row;
        for (int c = 0; c < SheetCols; ++c)
            row << isMarked(r, c);
        out << row;
    }
    return out;
}

QString InspectionSheet::insData() const { return joinClip(rows()); }

int InspectionSheet::totRows() const { return m_grid->Rows(); }

void InspectionSheet::restore(int totRows, const QString& insData)
{
    m_grid->hideEditor();
    m_grid->clearData();
    // The count includes the heading: 4 gives measurement rows 1 to 3, and 0 or 1 still gives one
    // row. Stored lines beyond the count are ignored, and cells that the text lacks stay blank.
    const int n = std::max(totRows, 2);
    for (int r = 1; r < n; ++r)
        m_grid->addRow();
    const QList<QStringList> stored = splitClip(insData);
    for (int i = 0; i < stored.size() && i + 1 < n; ++i)
        for (int c = 0; c < SheetCols && c < stored[i].size(); ++c)
            m_grid->setTextMatrix(i + 1, c, stored[i][c]);
    // Waits until the whole grid is filled, because a sample is tested against the dimension and
    // tolerances of its row.
    markAll();
    m_grid->setRow(1);
    m_grid->setCol(ColDesc);
}

// The underline is the record of a mark and the colour is not read back, so setMarked has to keep
// the two in step.
bool InspectionSheet::isMarked(int row, int col) const { return m_grid->cellUnderline(row, col); }

void InspectionSheet::setMarked(int row, int col, bool marked)
{
    m_grid->setCellForeColor(row, col, marked ? QColor(255, 0, 0) : QColor());
    m_grid->setCellUnderline(row, col, marked);
}

void InspectionSheet::markCell(int row, int col)
{
    // A cell outside the present sheet is ignored, such as one whose row has been removed.
    if (row < 1 || row >= m_grid->Rows() || col < 0 || col >= SheetCols)
        return;
    setMarked(row, col,
              markTolerance(col, m_grid->TextMatrix(row, ColDim), m_grid->TextMatrix(row, ColLoTol),
                            m_grid->TextMatrix(row, ColHiTol), m_grid->TextMatrix(row, col)));
}

void InspectionSheet::markAll()
{
    for (int r = 1; r < m_grid->Rows(); ++r)
        for (int c = ColFirstSample; c <= ColLastSample; ++c) {
            const std::optional<bool> m =
                markToleranceAll(m_grid->TextMatrix(r, ColDim), m_grid->TextMatrix(r, ColLoTol),
                                 m_grid->TextMatrix(r, ColHiTol), m_grid->TextMatrix(r, c));
            // No value means the test does not apply to this cell, and it keeps the mark it had.
            if (m)
                setMarked(r, c, *m);
        }
}

void InspectionSheet::fillTemplate(const InspectTemplate& t, bool selectBlock)
{
    m_grid->hideEditor();
    const int n = t.found ? std::max(t.totRows, 2) : 2;
    // Rows are taken from the end, so the first ones keep their samples. With four measurements
    // and a template count of 3, rows 4 and 3 go and rows 1 and 2 stay.
    while (m_grid->Rows() > n)
        m_grid->removeRow(m_grid->lastRow());
    while (m_grid->Rows() < n)
        m_grid->addRow();
    if (!t.found) {
        // Without a template only the serial is written; the other cells of the remaining row keep
        // their text.
        m_grid->setTextMatrix(1, ColSerial, QStringLiteral("1"));
    } else {
        const QList<QStringList> stored = splitClip(t.data);
        for (int i = 0; i + 1 < n; ++i)
            for (int c = 0; c < ColFirstSample; ++c)
                m_grid->setTextMatrix(i + 1, c, stored.value(i).value(c));
    }
    // The kept samples now stand under other dimensions: their marks are worked out again.
    markAll();
    if (selectBlock) {
        QTableWidget* tw = m_grid->table();
        // The table's model does not count the heading: grid row 1 is model row 0, and the last
        // grid row n - 1 is n - 2. Selecting through the selection model allows a block although
        // the view itself is set to single selection.
        const QModelIndex tl = tw->model()->index(0, 0), br = tw->model()->index(n - 2, ColFirstSample - 1);
        tw->selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
        if (m_grid->Row() >= n)
            m_grid->setRow(n - 1);
    } else {
        m_grid->setRow(1);
        m_grid->setCol(ColFirstSample);
    }
}

int InspectionSheet::firstBlankDimensionRow() const
{
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (blank(m_grid->TextMatrix(r, ColDim)))
            return r;
    return -1;
}

bool InspectionSheet::deleteLastRow()
{
    // Fewer than three rows means the heading and one measurement, which has to stay.
    if (m_grid->Rows() < 3)
        return false;
    if (!msgYesNo(DeleteLastRowText, m_title()))
        return false;
    m_grid->hideEditor();
    m_grid->removeRow(m_grid->lastRow());
    // The current row may be the one just removed, so it moves back to the new last row.
    if (m_grid->Row() > m_grid->lastRow())
        m_grid->setRow(m_grid->lastRow());
    return true;
}

void InspectionSheet::placeAt(int row, int col)
{
    // The cell opens with its whole text selected, however the keys or a click reached
    // it: the first character typed takes its place (typeDirect).
    m_grid->openCell(row, col);
    dropBlankLastRowBelow(row);
}

void InspectionSheet::lockFirstColumns(int n)
{
    // The serial stays locked even for n below 1. With n = 5 the description, dimension and
    // tolerances are locked as well, and a current cell among them moves to column 5, the first
    // sample. A later call with a smaller n frees columns again, as the loop sets both states.
    m_lockedCols = std::max(1, n);
    m_grid->setFrozenCols(m_lockedCols);
    for (int c = ColDesc; c < ColFirstSample; ++c)
        m_grid->setColDisplayOnly(c, c < m_lockedCols);
    if (m_grid->Col() < m_lockedCols) {
        m_grid->hideEditor();
        m_grid->setCol(std::min(m_lockedCols, int(ColFirstSample)));
    }
}

// Key moves are covered by the flag, which placeAt consults, and the mouse by the connection.
// Meant to be called once, since a second call would connect the click again.
void InspectionSheet::dropBlankLastRowOnMove()
{
    m_dropBlankLastRow = true;
    connect(m_grid, &FlexGrid::clicked, this, [this](int row, int) { dropBlankLastRowBelow(row); });
}

void InspectionSheet::dropBlankLastRowBelow(int row)
{
    const int last = m_grid->lastRow();
    // Applies only when the cursor stands directly above the last row: with three measurements,
    // landing on row 2 drops a blank row 3, landing on row 1 does not. The serial is left out of
    // the test because a numbered row can still be blank.
    if (!m_dropBlankLastRow || last < 2 || row != last - 1)
        return;
    for (int c = ColDesc; c < SheetCols; ++c)
        if (!blank(m_grid->TextMatrix(last, c)))
            return;
    m_grid->removeRow(last);
}

// ---- keys -----------------------------------------------------------------------------------

bool InspectionSheet::lastRowHasDimension() const { return !blank(m_grid->TextMatrix(m_grid->lastRow(), ColDim)); }

void InspectionSheet::appendRow()
{
    const int r = m_grid->addRow();
    // The heading takes row 0, so the row's index is also its serial number.
    m_grid->setTextMatrix(r, ColSerial, QString::number(r));
    placeAt(r, ColDesc);
}

// After the last sample the cursor wraps to the next row's description: column 14 of row 2 leads
// to column 1 of row 3. Past the end of the sheet a new row is added only if the last one has a
// dimension; otherwise the refusal is shown and the same cell opens again.
void InspectionSheet::moveRight(int row, int col, const QString& refusal)
{
    if (col < ColLastSample) {
        placeAt(row, col + 1);
    } else if (row < m_grid->lastRow()) {
        placeAt(row + 1, ColDesc);
    } else if (lastRowHasDimension()) {
        appendRow();
    } else {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, m_title());
        placeAt(row, col);
    }
}

void InspectionSheet::moveDown(int row, int col)
{
    if (row < m_grid->lastRow()) {
        placeAt(row + 1, col);
    } else if (lastRowHasDimension()) {
        appendRow();
    } else {
        msgBox(DimensionFirstText, MsgButtons::Ok, MsgIcon::Exclamation, m_title());
        placeAt(row, col);
    }
}

void InspectionSheet::moveUp(int row, int col)
{
    if (row <= 1)
        return;
    // Decided before the move, because placeAt may already drop the row. Only the last row
    // qualifies, so a blank row in the middle stays.
    bool blankRow = row == m_grid->lastRow();
    for (int c = ColDesc; blankRow && c < SheetCols; ++c)
        blankRow = blank(m_grid->TextMatrix(row, c));
    placeAt(row - 1, col);
    if (blankRow && row <= m_grid->lastRow())  // not already dropped by the move
        m_grid->removeRow(row);
}

// From a row's description the cursor wraps back to the last sample of the row above; in the first
// row it stays where it is.
void InspectionSheet::moveLeft(int row, int col)
{
    if (col > ColDesc)
        placeAt(row, col - 1);
    else if (row > 1)
        placeAt(row - 1, ColLastSample);
}

// Returning true consumes the key, and false leaves it to the editor. Movement is handled for both
// typing modes before they part ways at the end.
bool InspectionSheet::key(QKeyEvent* e, int row, int col)
{
    QLineEdit* ed = m_grid->editor();
    const bool editor = m_config.typing == SheetConfig::Typing::Editor;
    const QString t = ed->text();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveRight(row, col, DimensionFirstEnterText);
        return true;
    case Qt::Key_Down:
        moveDown(row, col);
        return true;
    case Qt::Key_Up:
        moveUp(row, col);
        return true;
    case Qt::Key_Left:
        // Through the editor, Left moves only from the start of the text.
        if (editor && !(t.isEmpty() || (!ed->hasSelectedText() && ed->cursorPosition() == 0)))
            return false;
        moveLeft(row, col);
        return true;
    case Qt::Key_Right:
        if (editor && !(t.isEmpty() || (!ed->hasSelectedText() && ed->cursorPosition() == t.size())))
            return false;
        moveRight(row, col, DimensionFirstEnterText);
        return true;
    case Qt::Key_Tab:
    // Consumed without moving, so the open cell keeps the focus.
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    if (editor)
        return false;
    return typeDirect(e, row, col);
}

bool InspectionSheet::eventFilter(QObject* watched, QEvent* e)
{
    // Only key presses reach the grid: the grid's own teardown sends its table other
    // events when the grid is half gone.
    if (e->type() == QEvent::KeyPress && watched == m_grid->table()) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab)
            return true;
    }
    return QObject::eventFilter(watched, e);
}

bool InspectionSheet::accepts(int col, const QString& current, QChar c) const
{
    if (c.isNull() || !c.isPrint() || c == QLatin1Char('\t'))
        return false;
    const int limit = col == ColDesc ? m_config.descLimit : m_config.cellLimit;
    // The length is checked before the kind of character, so it binds the description as well as
    // the figures.
    if (current.size() >= limit)
        return false;
    if (col == ColDesc || m_config.chars == SheetConfig::Chars::Any)
        return true;
    if (c.isDigit())
        return true;
    if (c == QLatin1Char('.'))
        return !current.contains(QLatin1Char('.'));
    // A sign is taken only into an empty text: -1.5 can be typed, but a minus after 1 is refused.
    if (c == QLatin1Char('-') || c == QLatin1Char('+'))
        return current.isEmpty();
    return false;
}

// Returns true on every path, including refused characters and locked columns, so the editor never
// applies the key itself.
bool InspectionSheet::typeDirect(QKeyEvent* e, int row, int col)
{
    QLineEdit* ed = m_grid->editor();
    if (col == ColSerial)
        return true;
    if (col < m_lockedCols)
        return true;
    QString t = ed->text();
    if (e->key() == Qt::Key_Backspace) {
        // Removes the last character even when the whole text is selected: Backspace on 125 leaves
        // 12.
        t.chop(1);
    } else if (e->key() == Qt::Key_Delete) {
        t.clear();
    } else {
        // The cell just reached shows its text wholly selected: the first character
        // typed replaces it (10 typed over a measurement of 5 is 10, never 510), and
        // the next ones are appended.
        const bool over = ed->hasSelectedText() && ed->selectedText() == t;
        const QString typed = e->text();
        // Keys without a single character of text, such as Shift, end here. When the text is to be
        // replaced, accepts is given an empty one, so a full cell still takes a new first
        // character and a sign may lead it.
        if (typed.size() != 1 || !accepts(col, over ? QString() : t, typed[0]))
            return true;
        t = over ? typed : t + typed;
    }
    ed->setText(t);
    // Without a selection the next character is appended instead of replacing the text again.
    ed->deselect();
    ed->setCursorPosition(int(t.size()));
    Q_UNUSED(row);
    return true;
}

} // namespace velto::quality
