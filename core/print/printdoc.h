#pragma once
// The print-document model. Every printed document is a workbook of sheets laid
// out like a spreadsheet page: cells addressed as "B5" or (row, column) counted
// from 1, typed values (text, number, date) with number and date formats, column
// widths, row heights, fonts, fills, borders, merged cells, named text boxes,
// manual page breaks and a page setup (orientation, margins, header and footer,
// title rows and columns repeated on every page).
//
// Templates (Xl/*.tpl, see printtemplate.h) load into this model; prints fill it;
// the renderer (printrender.h) paints it page by page for the preview, the printer
// and PDF files; xlsxexport.h writes it as an .xlsx workbook.
//
// There is no formula engine: totals are computed by the callers and written as
// numbers.
//
// Errors a print cannot go on from (a bad address, a missing sheet or text box)
// throw PrintError, so that a print fills its document in one try block and shows
// its own failure message in one place.
#include "core/platform/decimal.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPageSize>
#include <QSet>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace velto::print {

class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// ---- addresses ------------------------------------------------------------------
// Column letters <-> numbers: "A" = 1, "Z" = 26, "AA" = 27. Invalid letters give 0.
int columnNumber(const QString& letters);
QString columnName(int col);
QString cellName(int row, int col);  // (5, 2) -> "B5"
// "B5" or "$B$5" -> row 5, col 2. False on anything else.
bool parseCell(const QString& a1, int* row, int* col);

// A rectangle of cells, inclusive, counted from 1.
struct Range {
    int top = 0, left = 0, bottom = 0, right = 0;
    Range() = default;
    Range(int t, int l, int b, int r) : top(t), left(l), bottom(b), right(r) {}
    bool isValid() const { return top >= 1 && left >= 1 && bottom >= top && right >= left; }
    bool contains(int r, int c) const { return r >= top && r <= bottom && c >= left && c <= right; }
    int rowCount() const { return bottom - top + 1; }
    int colCount() const { return right - left + 1; }
    bool operator==(const Range& o) const = default;
    QString toString() const;
};
// "A1:C5", "B5", "43:53" (whole rows, columns 1..16384), "B:D" (whole columns,
// rows 1..1048576). False on anything else.
bool parseRange(const QString& text, Range* range);
// Like parseRange, throwing PrintError on a bad address.
Range range(const QString& text);

// ---- formats --------------------------------------------------------------------
enum class HAlign : quint8 { General, Left, Center, Right };
enum class VAlign : quint8 { Bottom, Middle, Top };
enum class BorderStyle : quint8 { None, Thin, Medium, Thick, Double };

// Which sides setBorders draws. Inside lines are the lines between the cells of the range.
enum BorderEdge : quint8 {
    EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8, EdgeInsideV = 16, EdgeInsideH = 32,
    EdgeOutline = EdgeLeft | EdgeTop | EdgeRight | EdgeBottom,
    EdgeAll = EdgeOutline | EdgeInsideV | EdgeInsideH,
};

// An empty name or a size of 0 means the workbook's default font.
struct Font {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;  // invalid = black
    bool operator==(const Font& o) const = default;
};

struct CellFormat {
    Font font;
    QColor fill;  // invalid = no fill
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    QString numberFormat;  // Excel-style: "0.00", "#,##0.00", "dd/mm/yyyy", "@"; empty = General
    BorderStyle left = BorderStyle::None, top = BorderStyle::None, right = BorderStyle::None,
                bottom = BorderStyle::None;
    bool operator==(const CellFormat& o) const = default;
    bool isDefault() const { return *this == CellFormat(); }
};

// Formats a number by an Excel-style number format ("General" when empty).
QString formatNumber(double value, const QString& format);
// True when the format shows a date or time.
bool isDateFormat(const QString& format);
// Digits with commas: in thousands, or (indian) in lakhs and crores, the last three
// digits and then pairs ("1,52,34,560").
QString groupDigits(const QString& digits, bool indian);
// Spreadsheet date serials (days since 1899-12-30, time as the fraction).
double dateSerial(const QDateTime& dt);
double dateSerial(const QDate& d);
QDateTime dateFromSerial(double serial);

// ---- cells ----------------------------------------------------------------------
enum class ValueKind : quint8 { Empty, Text, Number, Date };

struct Cell {
    ValueKind kind = ValueKind::Empty;
    QString text;       // Text
    double number = 0;  // Number, or the date serial of Date
    CellFormat format;
};

struct TextBox {
    QString name;
    Range anchor;  // the cells the box covers
    QString text;
    Font font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool border = true;
    QColor fill;
    bool visible = true;
};

struct PageSetup {
    bool landscape = false;
    QPageSize::PageSizeId paper = QPageSize::A4;
    // Inches, as a spreadsheet program gives them.
    double marginLeft = 0.7, marginRight = 0.7, marginTop = 0.75, marginBottom = 0.75;
    double marginHeader = 0.3, marginFooter = 0.3;
    bool centerHorizontally = false;
    // Header and footer sections may hold line breaks and the codes &P (page),
    // &N (pages), &D (date), &T (time), &A (sheet), &F (file), &B (bold on/off),
    // &I, &U, &nn (font size) and &"Name,Style" (font); "&&" is one ampersand.
    QString headerLeft, headerCenter, headerRight;
    QString footerLeft, footerCenter, footerRight;
    int titleRowFirst = 0, titleRowLast = 0;  // 0 = none
    int titleColFirst = 0, titleColLast = 0;
    int zoom = 100;  // percent
};

class Sheet {
public:
    explicit Sheet(QString name = QString()) : m_name(std::move(name)) {}

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // ---- values ----------------------------------------------------------------
    void setText(int row, int col, const QString& text);
    void setNumber(int row, int col, double value);
    // Money and quantities: written as the nearest double of the decimal. An
    // invalid decimal (an overflow or a division by zero upstream) throws
    // PrintError, so a print never shows a wrong amount.
    void setNumber(int row, int col, const Decimal& value);
    void setDate(int row, int col, const QDate& date);
    void setDateTime(int row, int col, const QDateTime& dt);
    // QString -> text, numbers -> number, QDate/QDateTime -> date, invalid -> cleared.
    void setValue(int row, int col, const QVariant& value);
    // Adds text after what the cell already shows (a template's caption, a value).
    void appendText(int row, int col, const QString& text);
    void clearValue(int row, int col);
    void clearValues(const Range& r);

    // Address forms of the same; a bad address throws PrintError.
    void setText(const QString& a1, const QString& text);
    void setNumber(const QString& a1, double value);
    void setNumber(const QString& a1, const Decimal& value);
    void setDate(const QString& a1, const QDate& date);
    void setValue(const QString& a1, const QVariant& value);
    void appendText(const QString& a1, const QString& text);
    QVariant value(const QString& a1) const;
    QString text(const QString& a1) const;

    // QString for text, double for numbers, QDateTime for dates; invalid when empty.
    QVariant value(int row, int col) const;
    // The text as shown: numbers and dates through the cell's format.
    QString text(int row, int col) const;
    const Cell* cell(int row, int col) const;
    // The cell, made when missing.
    Cell& cellAt(int row, int col);

    template <typename F> void forEachCell(F f) const {
        for (const auto& [key, c] : m_cells) f(int(key >> 32), int(key & 0xffffffffu), c);
    }
    int cellCount() const { return int(m_cells.size()); }

    // ---- formats of ranges -------------------------------------------------------
    void setFont(const Range& r, const Font& font);
    void setBold(const Range& r, bool bold = true);
    void setItalic(const Range& r, bool italic = true);
    void setUnderline(const Range& r, bool underline = true);
    void setFontSize(const Range& r, double size);
    void setFontName(const Range& r, const QString& name);
    void setFontColor(const Range& r, const QColor& color);
    void setFill(const Range& r, const QColor& color);
    void setAlignment(const Range& r, HAlign h, VAlign v = VAlign::Bottom);
    void setWrap(const Range& r, bool wrap = true);
    void setNumberFormat(const Range& r, const QString& format);
    void setBorders(const Range& r, quint8 edges, BorderStyle style = BorderStyle::Thin);
    // Applies f to every cell of the range (made when missing).
    template <typename F> void formatRange(const Range& r, F f) {
        checkBounded(r);
        for (int row = r.top; row <= r.bottom; ++row)
            for (int col = r.left; col <= r.right; ++col) f(cellAt(row, col).format);
    }

    // ---- columns and rows ----------------------------------------------------------
    // Widths in characters of the default font (as a spreadsheet program counts
    // them; 0 hides the column); heights in points (0 hides the row).
    void setColumnWidth(int col, double width);
    void setColumnWidths(int first, int last, double width);
    double columnWidth(int col) const;  // the default when not set
    bool hasColumnWidth(int col) const { return m_colWidths.contains(col); }
    void setRowHeight(int row, double height);
    double rowHeight(int row) const;  // -1 when not set (the row fits its text)
    void hideRows(int first, int last, bool hidden = true);
    void hideColumns(int first, int last, bool hidden = true);
    bool isRowHidden(int row) const;
    bool isColumnHidden(int col) const;
    double defaultColumnWidth() const { return m_defaultColWidth; }
    // What was set, for writers: widths by column, heights by row, hidden rows and columns.
    const QMap<int, double>& columnWidths() const { return m_colWidths; }
    const QMap<int, double>& rowHeights() const { return m_rowHeights; }
    const QSet<int>& hiddenRows() const { return m_hiddenRows; }
    const QSet<int>& hiddenColumns() const { return m_hiddenCols; }
    void setDefaultColumnWidth(double w) { m_defaultColWidth = w; }

    // Copies rows first..last and inserts the copy before row dest, moving every
    // row from dest down (values, formats, heights, hidden rows, merges, breaks and
    // text boxes below move with them).
    void copyRows(int first, int last, int dest);
    void insertRows(int at, int count);
    void deleteRows(int first, int last);

    // ---- merged cells, page breaks -----------------------------------------------
    void merge(const Range& r);
    void unmerge(const Range& r);
    const QList<Range>& merges() const { return m_merges; }
    // The merged range holding the cell, or an invalid range.
    Range mergeAt(int row, int col) const;
    // A manual page break: a new page starts at this row (column).
    void addRowBreak(int row);
    void addColumnBreak(int col);
    void clearBreaks() { m_rowBreaks.clear(); m_colBreaks.clear(); }
    const QList<int>& rowBreaks() const { return m_rowBreaks; }
    const QList<int>& columnBreaks() const { return m_colBreaks; }

    // ---- text boxes (names ignore case) ----------------------------------------------
    TextBox& addTextBox(const QString& name, const Range& anchor, const QString& text = QString());
    TextBox* findTextBox(const QString& name);
    const TextBox* findTextBox(const QString& name) const;
    // Throws PrintError when the sheet has no text box of that name.
    TextBox& textBox(const QString& name);
    void setTextBoxText(const QString& name, const QString& text);
    QString textBoxText(const QString& name) const;
    void deleteTextBox(const QString& name);
    const QList<TextBox>& textBoxes() const { return m_textBoxes; }

    // ---- grid views ---------------------------------------------------------------------
    // Rows above and columns left of the frozen cell stay when scrolling (0 = none).
    void freezePanes(int rows, int cols) { m_freezeRows = rows; m_freezeCols = cols; }
    int frozenRows() const { return m_freezeRows; }
    int frozenColumns() const { return m_freezeCols; }
    void setAutoFilter(const Range& r) { m_autoFilter = r; }
    Range autoFilter() const { return m_autoFilter; }

    PageSetup& page() { return m_page; }
    const PageSetup& page() const { return m_page; }

    // The last row and column holding a value, a format, a merge or a text box.
    int lastRow() const;
    int lastColumn() const;

private:
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    static void checkCell(int row, int col);
    static void checkBounded(const Range& r);
    void shiftRows(int from, int by);  // rows >= from move by (may be negative)

    QString m_name;
    std::map<quint64, Cell> m_cells;
    QMap<int, double> m_colWidths;
    QMap<int, double> m_rowHeights;
    QSet<int> m_hiddenRows;
    QSet<int> m_hiddenCols;
    QList<Range> m_merges;
    QList<int> m_rowBreaks;
    QList<int> m_colBreaks;
    QList<TextBox> m_textBoxes;
    int m_freezeRows = 0, m_freezeCols = 0;
    Range m_autoFilter;
    PageSetup m_page;
    double m_defaultColWidth = 8.43;
};

class Workbook {
public:
    Workbook() = default;
    Workbook(const Workbook& other);
    Workbook& operator=(const Workbook& other);
    Workbook(Workbook&&) = default;
    Workbook& operator=(Workbook&&) = default;

    // The template file the workbook was made from (empty for a new workbook).
    QString source;
    QString name;
    Font defaultFont{QStringLiteral("Arial"), 10};
    double defaultRowHeight = 12.75;  // points

    int sheetCount() const { return int(m_sheets.size()); }
    Sheet* sheet(int index);
    const Sheet* sheet(int index) const;
    // By name, ignoring case ("template" and "TEMPLATE" are the same sheet).
    Sheet* sheet(const QString& name);
    const Sheet* sheet(const QString& name) const;
    int indexOf(const QString& name) const;
    // Throws PrintError when missing.
    Sheet& sheetNamed(const QString& name);
    // The template sheet, by name ignoring case; throws PrintError when missing.
    Sheet& templateSheet() { return sheetNamed(QStringLiteral("template")); }

    // A new empty sheet at the end (a unique name is made from the given one).
    Sheet& addSheet(const QString& name = QString());
    // A copy of sheet index placed after the last sheet (or at insertAt), named as a
    // spreadsheet program names copies: "template (2)", "template (3)".
    Sheet& copySheet(int index, int insertAt = -1);
    Sheet& copySheet(const QString& name) { return copySheet(indexOfOrThrow(name)); }
    void deleteSheet(int index);
    void deleteSheet(const QString& name) { deleteSheet(indexOfOrThrow(name)); }
    // Appends copies of every sheet of another workbook (names kept unique).
    void appendSheets(const Workbook& other);
    void appendSheet(const Sheet& sheet);

    int activeIndex() const { return m_active; }
    void setActive(int index);
    Sheet& activeSheet();
    const Sheet& activeSheet() const;

    QString uniqueSheetName(const QString& wanted) const;

private:
    int indexOfOrThrow(const QString& name) const;
    std::vector<std::unique_ptr<Sheet>> m_sheets;
    int m_active = 0;
};

// Column width in characters -> points (and back), as the default font measures.
double columnWidthPoints(double width);
double columnWidthFromPoints(double points);

} // namespace velto::print
