#pragma once
// Paints a print document page by page: the preview window, the printer, PDF files
// and pictures all go through here, so what is previewed is what is printed.
//
// Each sheet is cut into pages as a spreadsheet program prints it: the used rows
// and columns, hidden rows and zero-width columns left out, manual page breaks
// honoured, title rows and columns repeated on every page, pages taken down then
// across, each page with its sheet's header and footer ("&P" and "&N" count the
// pages of that sheet).
#include "core/print/printdoc.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <functional>

class QPainter;

namespace velto::print {

// The width of a text in points in a font (the workbook default filling in).
double textWidthPoints(const QString& text, const Font& font, const Font& base);
// The size in points a cell's text takes when laid out as a cell draws it: its
// lines (and, with wrap, the text broken at word boundaries to fit width points);
// wider than width when a line or a word does not fit.
QSizeF textBlockPoints(const QString& text, const Font& font, const Font& base, double width, bool wrap);

// A figure (an amount, a rate, a quantity, a total or a tax) is printed whole on one
// line and inside its place: where its own type is too wide for its cell or text box
// it prints in the largest smaller size that fits, at the same aligned edge, as small
// as the place needs, for a figure cut short or printed over the next cell reads as
// another amount. The layouts give every figure room for the longest values the
// screens and masters let it hold in this size or larger (the fit test holds every
// print to it); a smaller type is met only beyond those. Every other text prints in
// its own type.
inline constexpr double LegibleFigurePoints = 6.0;

// Whether a printed text is a figure, as the prints write one: a number, signed or
// not, its whole part plain or grouped by commas ("1,10,00,022.00", "1523456.50"),
// with decimals or without, perhaps after a currency ("Rs. 1,200.00", "Rs.1000") and
// before a per cent sign ("12.5%") or a unit ("1250.000 Nos").
bool isFigure(const QString& text);
// Whether a cell's printed text is a figure (a date never is).
bool printsFigure(const Cell& cell, const QString& text);
// The type a text prints in across width points: its own (the workbook default
// filling in), or, for a figure wider than that, the largest size in half points that
// fits it (below a point, the size that fills the width), never above its own.
Font fittedFont(const QString& text, bool figure, const Font& font, const Font& base, double width);

// Whether a figure prints in a smaller type than its own in a place of width points
// (a cell, its merged range or the cells it runs on over): fittedFont's measure, with
// the space the renderer keeps at each side of a cell's text taken off the place.
bool printsSmaller(const QString& text, const Font& font, const Font& base, double width);
// A one-line text standing left in column cols[i] of a row runs on over the empty,
// unmerged cells to its right until it has the width it needs (points, its padding
// counted); a figure never over a ruling, which would read as the edge of its column.
// widthTo(j): the width from the left of cols[i] to the right of cols[j]. Returns the
// index in cols of the last column it takes (i when it takes no other).
int runOnColumns(const Sheet& sheet, int row, const QList<int>& cols, int i, bool figure, double need,
                 const std::function<double(int)>& widthTo);
// The width a cell's text needs to run on in: the text's width and its padding.
double runOnNeed(const QString& text, const Font& font, const Font& base);

class PageRenderer {
public:
    struct Page {
        int sheet = 0;        // index in the workbook
        int number = 1;       // page number within its sheet
        int sheetPages = 1;   // pages of its sheet
        QList<int> rows;      // sheet rows on the page, title rows first
        QList<int> cols;      // sheet columns on the page, title columns first
    };

    explicit PageRenderer(const Workbook& wb);

    int pageCount() const { return int(m_pages.size()); }
    const Page& page(int i) const { return m_pages[size_t(i)]; }
    QPageLayout pageLayout(int i) const;
    // The paper of the page in points, turned for landscape.
    QSizeF paperSize(int i) const;

    // Paints page i so that its paper fills target (device coordinates), keeping
    // its proportions.
    void paint(QPainter& painter, int i, const QRectF& target) const;
    QImage image(int i, double dpi = 96) const;
    // One PDF page per page; false with *error when the file cannot be written.
    bool savePdf(const QString& path, QString* error = nullptr) const;

    // Row height and column width in points as printed (0 for hidden ones).
    double rowPoints(int sheet, int row) const;
    double colPoints(int sheet, int col) const;

private:
    struct SheetInfo {
        QMap<int, double> autoHeights;  // rows whose text needs more than the default
    };
    void paginate(int sheetIndex);

    const Workbook& m_wb;
    std::vector<SheetInfo> m_info;
    std::vector<Page> m_pages;
};

// A table of one line a row (rows first to last of a sheet) keeps the height it
// prints at: the space its rows grow by for wrapped texts is taken from its empty
// rows, from the foot up, which are hidden, as many as the growth takes. A table without
// empty rows enough grows as it must. Rows alsoFirst to alsoLast outside the table
// (the whole page, when given 1 and INT_MAX) have their growth taken from the
// table's foot as well.
void keepTableHeight(Workbook& wb, int sheet, int first, int last, int alsoFirst = 0, int alsoLast = -1);

} // namespace velto::print
