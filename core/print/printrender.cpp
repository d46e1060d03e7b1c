/*
 * Lays workbook sheets out on paper in points and paints the resulting pages on a QPainter.
 * Building a PageRenderer first works out the row heights that larger or multi-line text needs,
 * then cuts the sheet's rows and columns into bands and stores their combinations as pages. paint
 * draws one stored page, and image and savePdf both go through it, so they differ only in device
 * and resolution. The functions that recognise figures, shrink them and let text run on are those
 * paint itself uses, so a caller can work out beforehand how a text will print. keepTableHeight
 * builds a temporary renderer to read printed heights, then hides rows in the workbook.
 */
#include "core/print/printrender.h"

#include "core/platform/platform.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cmath>

namespace velto::print {

namespace {

constexpr double PadX = 2.0;  // points of space between a cell's edge and its text

// A device of 72 dots per inch, so that a font's point size measures in points.
QPaintDevice* measureDevice() {
    // 72 dots per inch is 72 / 0.0254 = 2834.6 dots per metre, hence 2835. Only font metrics read
    // this image, so its size of 4 by 4 does not matter. It is built at the first call and kept,
    // so the returned pointer stays valid.
    static QImage img = [] {
        QImage i(4, 4, QImage::Format_ARGB32);
        i.setDotsPerMeterX(2835);
        i.setDotsPerMeterY(2835);
        return i;
    }();
    return &img;
}

// Only the name and the size fall back to base. A size of zero or less counts as unset and becomes
// base's size, or 10 when that is unset too. Bold, italic, underline and colour stay f's own, so a
// bold base does not make the text bold.
Font effective(const Font& f, const Font& base) {
    Font r = f;
    if (r.name.isEmpty()) r.name = base.name;
    if (r.size <= 0) r.size = base.size > 0 ? base.size : 10;
    return r;
}

// dpi: the logical dots per inch of the device painted on (72 for measuring).
QFont qfont(const Font& f, double dpi) {
    QFont q(f.name);
    // Qt turns points into pixels by dpi / 72, and this factor cancels that, leaving f.size pixels
    // at whatever resolution. paint scales its coordinates so that one unit is one point, so 12
    // points at 300 dpi is asked for as 2.88 and comes out 12 units high.
    q.setPointSizeF(f.size * 72.0 / dpi);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

double borderWidth(BorderStyle s) {
    switch (s) {
    case BorderStyle::None: return 0;
    case BorderStyle::Thin: return 0.5;
    case BorderStyle::Medium: return 1.0;
    case BorderStyle::Thick: return 1.75;
    // This is the width of each of the two lines; drawBorder sets them apart.
    case BorderStyle::Double: return 0.5;
    }
    return 0;
}

void drawBorder(QPainter& p, BorderStyle s, QPointF a, QPointF b, bool horizontal) {
    if (s == BorderStyle::None) return;
    QPen pen(Qt::black, borderWidth(s));
    // Square caps lengthen a line by half its width at both ends, which closes the corner where
    // two borders meet.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    if (s == BorderStyle::Double) {
        // The lines lie 0.8 to either side of the cell's edge, so with their own 0.5 a double
        // border covers 2.1 points across.
        const QPointF off = horizontal ? QPointF(0, 0.8) : QPointF(0.8, 0);
        p.drawLine(a - off, b - off);
        p.drawLine(a + off, b + off);
    } else {
        p.drawLine(a, b);
    }
}

// Header and footer text: lines of runs, each run in its own font.
struct Run {
    QString text;
    Font font;
};
using Line = QList<Run>;

// Reads the code from left to right, gathering text in buf and starting a new run at each font
// change. The font carries on over line breaks, since only a code changes cur. With a plain base
// font, "&BTotal&B &P" on page 3 gives a bold run "Total" and a plain run " 3".
QList<Line> headerLines(const QString& code, const Font& base, int page, int pages, const QString& sheet, const QString& file) {
    QList<Line> lines{Line{}};
    Font cur = base;
    QString buf;
    // A run takes the font current when it is flushed, so each code that alters cur must flush
    // first; otherwise the text before the code would print in the new font.
    auto flush = [&] {
        if (!buf.isEmpty()) lines.last().append(Run{buf, cur});
        buf.clear();
    };
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (ch == QLatin1Char('\r')) continue;
        if (ch == QLatin1Char('\n')) {
            flush();
            lines.append(Line{});
            continue;
        }
        // An "&" at the very end has no code letter after it and prints as itself.
        if (ch != QLatin1Char('&') || i + 1 >= code.size()) {
            buf += ch;
            continue;
        }
        const QChar n = code[++i];
        const QChar u = n.toUpper();
        if (n == QLatin1Char('&')) buf += QLatin1Char('&');
        else if (u == QLatin1Char('P')) buf += QString::number(page);
        else if (u == QLatin1Char('N')) buf += QString::number(pages);
        else if (u == QLatin1Char('D')) buf += Clock::today().toString(QStringLiteral("dd/MM/yyyy"));
        else if (u == QLatin1Char('T')) buf += Clock::now().time().toString(QStringLiteral("HH:mm"));
        else if (u == QLatin1Char('A')) buf += sheet;
        else if (u == QLatin1Char('F')) buf += file;
        else if (u == QLatin1Char('B')) { flush(); cur.bold = !cur.bold; }
        else if (u == QLatin1Char('I')) { flush(); cur.italic = !cur.italic; }
        else if (u == QLatin1Char('U')) { flush(); cur.underline = !cur.underline; }
        else if (n == QLatin1Char('"')) {
            flush();
            const int end = code.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the rest of the text is taken as the font code, and moving i
            // to the end then stops the loop.
            const QString fontCode = code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1);
            i = end < 0 ? code.size() : end;
            const QString name = fontCode.section(QLatin1Char(','), 0, 0).trimmed();
            const QString style = fontCode.section(QLatin1Char(','), 1).toLower();
            // The name "-" keeps the current font. The style sets bold and italic both ways:
            // "-,Bold" turns bold on and italic off, and a code with no style turns both off.
            if (!name.isEmpty() && name != QLatin1String("-")) cur.name = name;
            cur.bold = style.contains(QLatin1String("bold"));
            cur.italic = style.contains(QLatin1String("italic"));
        } else if (n.isDigit()) {
            flush();
            // All digits that follow belong to the size, so text that starts with a digit needs
            // another character between: "&12 2024" prints " 2024" at 12 points.
            QString digits(n);
            while (i + 1 < code.size() && code[i + 1].isDigit()) digits += code[++i];
            cur.size = digits.toInt();
        }
        // &L, &C, &R and unknown codes show nothing.
    }
    flush();
    return lines;
}

double lineWidth(const Line& l) {
    double w = 0;
    for (const Run& r : l) w += QFontMetricsF(qfont(r.font, 72), measureDevice()).horizontalAdvance(r.text);
    return w;
}

// The base font sets the least height, so a line without runs still takes up space.
double lineHeight(const Line& l, const Font& base) {
    double h = QFontMetricsF(qfont(base, 72), measureDevice()).height();
    for (const Run& r : l) h = std::max(h, QFontMetricsF(qfont(r.font, 72), measureDevice()).height());
    return h;
}

} // namespace

double textWidthPoints(const QString& text, const Font& font, const Font& base) {
    return QFontMetricsF(qfont(effective(font, base), 72), measureDevice()).horizontalAdvance(text);
}

QSizeF textBlockPoints(const QString& text, const Font& font, const Font& base, double width, bool wrap) {
    // Only the width limits the layout; the height of 1e6 points leaves the lines room to run
    // down. A width below 1 is raised to 1, so the rectangle is never empty or negative.
    const QFontMetricsF fm(qfont(effective(font, base), 72), measureDevice());
    return fm.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), (wrap ? Qt::TextWordWrap : 0) | Qt::AlignLeft, text).size();
}

// The whole text must match, with at most one word after the number and a space before that word:
// "12 Nos" is a figure, "12Nos" and "12 Nos net" are not. The pattern ends in \z rather than $,
// because $ would also accept a line break at the end.
bool isFigure(const QString& text) {
    // One line only: a text of several lines is laid out as text.
    static const QRegularExpression figure(QStringLiteral(
        "^ *(?:(?:Rs\\.?|INR|USD|US\\$|EUR|GBP|[$\u20AC\u00A3\u20B9]) *)?"  // a currency
        "[-+]?\\d+(?:,\\d+)*(?:\\.\\d+)?"                                  // the number
        "(?: *%| +[A-Za-z][A-Za-z./-]{0,11})? *\\z"),                                // per cent, a unit
        QRegularExpression::CaseInsensitiveOption);
    return figure.match(text).hasMatch();
}

// The kind has to be tested because the text alone cannot tell: a date shown as its year, "2024",
// reads as a plain number to isFigure.
bool printsFigure(const Cell& cell, const QString& text) {
    return cell.kind != ValueKind::Date && cell.kind != ValueKind::Empty && isFigure(text);
}

Font fittedFont(const QString& text, bool figure, const Font& font, const Font& base, double width) {
    Font f = effective(font, base);
    if (!figure || textBlockPoints(text, f, base, width, false).width() <= width) return f;
    // Starts at the largest half point strictly below the font's own size: 10 gives ceil(19) / 2 =
    // 9.5, and 10.25 gives ceil(19.5) / 2 = 10. Each size is measured afresh, as glyph widths need
    // not shrink exactly in step with the size.
    for (double size = std::ceil(f.size * 2 - 1) / 2; size >= 1; size -= 0.5) {
        f.size = size;
        if (textBlockPoints(text, f, base, width, false).width() <= width) return f;
    }
    // A place of a few points: the type that fills it, its width growing with its size.
    f.size = 1;
    // Reached when even 1 point is too wide. With a text 4 points wide at size 1 and a place of 3,
    // the size is 0.75. Rounding down to hundredths keeps it inside the place, and 0.1 is the
    // floor, so a place without width still gets a valid font size.
    const double atOne = textWidthPoints(text, f, base);
    f.size = std::max(0.1, std::floor(std::max(0.0, width) / atOne * 100) / 100);
    return f;
}

bool printsSmaller(const QString& text, const Font& font, const Font& base, double width) {
    // The padding taken off must equal what paint takes off the cell's rectangle, or the answer
    // would differ from the print: a cell of 60 points leaves 56 for the figure.
    return fittedFont(text, true, font, base, width - 2 * PadX).size < effective(font, base).size;
}

double runOnNeed(const QString& text, const Font& font, const Font& base) {
    return QFontMetricsF(qfont(effective(font, base), 72), measureDevice()).horizontalAdvance(text) + 2 * PadX;
}

// cj is the next column to try, and cj - 1 the last one taken. With columns of 50 points and a
// need of 120, the widths tried are 50, 100 and 150, so two further columns are taken. If the
// second of them is filled, the result stops at 100 points. Neighbours are those in cols, so text
// does not run past the page's last column.
int runOnColumns(const Sheet& sh, int r, const QList<int>& cols, int i, bool figure, double need,
                 const std::function<double(int)>& widthTo) {
    int cj = i + 1;
    while (need > widthTo(cj - 1) && cj < cols.size()) {
        const Cell* nc = sh.cell(r, cols[cj]);
        if ((nc && nc->kind != ValueKind::Empty) || sh.mergeAt(r, cols[cj]).isValid()) break;
        const Cell* pc = sh.cell(r, cols[cj - 1]);
        // A ruling between two cells may be kept on either of them, as the right border of one or
        // the left border of the other, so both are looked at.
        if (figure && ((pc && pc->format.right != BorderStyle::None) || (nc && nc->format.left != BorderStyle::None)))
            break;
        ++cj;
    }
    return cj - 1;
}

// The workbook is held by reference and must outlive the renderer. Pages and grown heights are
// worked out once, here, so a workbook changed afterwards needs a new renderer. m_info gets its
// full size first because paginate writes to its sheet's entry.
PageRenderer::PageRenderer(const Workbook& wb) : m_wb(wb) {
    m_info.resize(size_t(wb.sheetCount()));
    for (int s = 0; s < wb.sheetCount(); ++s) paginate(s);
}

double PageRenderer::colPoints(int s, int col) const {
    const Sheet* sh = m_wb.sheet(s);
    if (sh->isColumnHidden(col)) return 0;
    return columnWidthPoints(sh->columnWidth(col));
}

// Hidden comes before everything, then the row's own height, then the height paginate found for
// its text, then the default. A negative stored height means the row has none of its own.
double PageRenderer::rowPoints(int s, int row) const {
    const Sheet* sh = m_wb.sheet(s);
    if (sh->isRowHidden(row)) return 0;
    const double h = sh->rowHeight(row);
    if (h >= 0) return h;
    return m_info[size_t(s)].autoHeights.value(row, m_wb.defaultRowHeight);
}

QSizeF PageRenderer::paperSize(int i) const {
    const PageSetup& ps = m_wb.sheet(page(i).sheet)->page();
    QSizeF sz = QPageSize(ps.paper).size(QPageSize::Point);
    if (ps.landscape) sz.transpose();
    return sz;
}

QPageLayout PageRenderer::pageLayout(int i) const {
    const PageSetup& ps = m_wb.sheet(page(i).sheet)->page();
    return QPageLayout(QPageSize(ps.paper), ps.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void PageRenderer::paginate(int s) {
    const Sheet& sh = *m_wb.sheet(s);
    const PageSetup& ps = sh.page();
    SheetInfo& info = m_info[size_t(s)];

    // Rows without a height of their own grow to fit larger fonts and line breaks.
    sh.forEachCell([&](int r, int c, const Cell& cell) {
        // Rows with a height of their own are left alone, even where their text needs more.
        if (cell.kind == ValueKind::Empty || sh.rowHeight(r) >= 0) return;
        const Font f = effective(cell.format.font, m_wb.defaultFont);
        const bool bigger = f.size > m_wb.defaultFont.size;
        // A figure prints on one line, in a smaller type where it is too wide.
        const bool multi = cell.kind == ValueKind::Text && !isFigure(cell.text) &&
                           (cell.format.wrap || cell.text.contains(QLatin1Char('\n')));
        if (!bigger && !multi) return;
        const QFontMetricsF fm(qfont(f, 72), measureDevice());
        double need = fm.height() + 3;
        if (multi) {
            // Text in a merged range wraps across the width of all its columns, so the height is
            // measured over that width less the cell padding, with 4 points as the least.
            const Range m = sh.mergeAt(r, c);
            double w = 0;
            for (int cc = m.isValid() ? m.left : c; cc <= (m.isValid() ? m.right : c); ++cc)
                w += columnWidthPoints(sh.columnWidth(cc));
            w = std::max(4.0, w - 2 * PadX);
            const QRectF br = fm.boundingRect(QRectF(0, 0, w, 1e6),
                                              (cell.format.wrap ? Qt::TextWordWrap : 0) | Qt::AlignLeft, cell.text);
            if (m.isValid() && m.bottom > m.top) return;  // a merged block keeps its rows
            need = std::max(need, br.height() + 3);
        }
        // The row keeps the greatest need among its cells, up to 409 points. These heights must be
        // complete before the bands are cut, because rowPoints reads them.
        if (need > info.autoHeights.value(r, m_wb.defaultRowHeight)) info.autoHeights[r] = std::min(409.0, need);
    });

    // Title rows or columns beyond the used cells still count, so they print as well.
    const int lastRow = std::max(sh.lastRow(), ps.titleRowLast);
    const int lastCol = std::max(sh.lastColumn(), ps.titleColLast);
    if (sh.lastRow() == 0) return;  // nothing to print on an empty sheet

    QSizeF paper = QPageSize(ps.paper).size(QPageSize::Point);
    if (ps.landscape) paper.transpose();
    const double scale = std::max(10, ps.zoom) / 100.0;
    // Margins are in inches. Dividing by the scale states the room in unscaled sheet points: 523
    // points between the margins at a zoom of 50 hold 1046 points of columns. Margins that use up
    // the paper still leave 36 points before scaling.
    const double availW = std::max(36.0, paper.width() - (ps.marginLeft + ps.marginRight) * 72) / scale;
    const double availH = std::max(36.0, paper.height() - (ps.marginTop + ps.marginBottom) * 72) / scale;

    // Cuts the items 1 to last into runs that fit avail, and is used for both rows and columns.
    // With avail 100, items of 20 and item 1 as title, the first band is 1 to 5; the next starts
    // past the title, has only 80 left beside it, and takes 6 to 9.
    auto bands = [&](int last, int titleFirst, int titleLast, const QList<int>& breaks, double avail,
                     auto size) -> std::pair<QList<QList<int>>, QList<int>> {
        QList<int> titles;
        double titleSize = 0;
        if (titleFirst > 0)
            for (int i = titleFirst; i <= titleLast; ++i)
                if (size(i) > 0) { titles << i; titleSize += size(i); }
        QList<QList<int>> out;
        QList<int> cur;
        double used = 0;
        bool withTitles = false;
        for (int i = 1; i <= last; ++i) {
            const double sz = size(i);
            if (sz <= 0) continue;
            const bool manual = breaks.contains(i);
            const double room = avail - (withTitles ? titleSize : 0);
            // A manual break at i falls before i. The test for an empty band lets an item larger
            // than the page take a band of its own instead of leaving an empty page before it.
            if (!cur.isEmpty() && (manual || used + sz > room)) {
                out << cur;
                cur.clear();
                used = 0;
            }
            // Settled when a band opens, after the room test above, which still concerns the band
            // before. Only a band that starts beyond the titles repeats them; an earlier one holds
            // titles among its own items.
            if (cur.isEmpty()) withTitles = titleFirst > 0 && i > titleLast;
            cur << i;
            used += sz;
        }
        if (!cur.isEmpty()) out << cur;
        return {out, titles};
    };
    const auto [rowBands, titleRows] = bands(lastRow, ps.titleRowFirst, ps.titleRowLast, sh.rowBreaks(), availH,
                                             [&](int r) { return rowPoints(s, r); });
    const auto [colBands, titleCols] = bands(lastCol, ps.titleColFirst, ps.titleColLast, sh.columnBreaks(), availW,
                                             [&](int c) { return colPoints(s, c); });
    const int first = int(m_pages.size());
    for (const QList<int>& cb : colBands) {
        for (const QList<int>& rb : rowBands) {
            Page p;
            p.sheet = s;
            // The same condition under which bands set room aside for the titles. The two must
            // change together, or pages would overrun their margin or waste space.
            if (!titleRows.isEmpty() && rb.first() > ps.titleRowLast) p.rows = titleRows;
            p.rows += rb;
            if (!titleCols.isEmpty() && cb.first() > ps.titleColLast) p.cols = titleCols;
            p.cols += cb;
            m_pages.push_back(p);
        }
    }
    // The count is known only once all the sheet's pages are in the list, so the numbers are
    // filled in by a second pass.
    const int n = int(m_pages.size()) - first;
    for (int i = first; i < int(m_pages.size()); ++i) {
        m_pages[size_t(i)].number = i - first + 1;
        m_pages[size_t(i)].sheetPages = n;
    }
}

void PageRenderer::paint(QPainter& p, int i, const QRectF& target) const {
    const Page& pg = page(i);
    const Sheet& sh = *m_wb.sheet(pg.sheet);
    const PageSetup& ps = sh.page();
    const QSizeF paper = paperSize(i);
    // Fonts need the device's own resolution because qfont cancels it; 96 stands in when the
    // painter has no device.
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96;
    // One factor for both directions keeps the proportions. When target has another shape, the
    // paper sits at its top left and the rest stays unpainted.
    const double k = std::min(target.width() / paper.width(), target.height() / paper.height());

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.translate(target.topLeft());
    p.scale(k, k);
    p.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);

    // Header and footer.
    const QString file = QFileInfo(m_wb.source).fileName();
    auto drawSection = [&](const QString& code, Qt::Alignment h, bool header) {
        if (code.isEmpty()) return;
        const QList<Line> lines = headerLines(code, m_wb.defaultFont, pg.number, pg.sheetPages, sh.name(), file);
        double total = 0;
        for (const Line& l : lines) total += lineHeight(l, m_wb.defaultFont);
        // A header grows down from its margin. A footer needs the total height first, so that its
        // last line ends at the footer margin, however many lines it has.
        double y = header ? ps.marginHeader * 72 : paper.height() - ps.marginFooter * 72 - total;
        for (const Line& l : lines) {
            const double lh = lineHeight(l, m_wb.defaultFont);
            const double w = lineWidth(l);
            double x = ps.marginLeft * 72;
            if (h == Qt::AlignHCenter) x = (paper.width() - w) / 2;
            else if (h == Qt::AlignRight) x = paper.width() - ps.marginRight * 72 - w;
            for (const Run& r : l) {
                const QFont f = qfont(r.font, dpi);
                p.setFont(f);
                p.setPen(r.font.color.isValid() ? r.font.color : QColor(Qt::black));
                const QFontMetricsF fm(qfont(r.font, 72), measureDevice());
                // y is the top of the line, while drawText at a point expects the baseline, hence
                // the ascent.
                p.drawText(QPointF(x, y + fm.ascent()), r.text);
                x += fm.horizontalAdvance(r.text);
            }
            y += lh;
        }
    };
    drawSection(ps.headerLeft, Qt::AlignLeft, true);
    drawSection(ps.headerCenter, Qt::AlignHCenter, true);
    drawSection(ps.headerRight, Qt::AlignRight, true);
    drawSection(ps.footerLeft, Qt::AlignLeft, false);
    drawSection(ps.footerCenter, Qt::AlignHCenter, false);
    drawSection(ps.footerRight, Qt::AlignRight, false);

    // The grid of the page.
    const double scale = std::max(10, ps.zoom) / 100.0;
    QHash<int, int> rowIdx, colIdx;
    QList<double> ys{0}, xs{0};
    // ys holds one edge more than there are rows, so row index ri lies between ys[ri] and ys[ri +
    // 1]: heights 15, 15 and 20 give 0, 15, 30, 50. rowIdx leads from a sheet row to that index;
    // columns work alike.
    for (int r : pg.rows) { rowIdx.insert(r, int(ys.size()) - 1); ys << ys.last() + rowPoints(pg.sheet, r); }
    for (int c : pg.cols) { colIdx.insert(c, int(xs.size()) - 1); xs << xs.last() + colPoints(pg.sheet, c); }
    double left = ps.marginLeft * 72;
    // The grid is moved right to centre it, never left of its margin. Its width is in sheet points
    // and so is scaled before being compared with the paper.
    if (ps.centerHorizontally)
        left = std::max(left, (paper.width() - xs.last() * scale) / 2);
    // From here on units are sheet points under the sheet's zoom. Headers and footers are drawn
    // above this, so the zoom does not change their size.
    p.translate(left, ps.marginTop * 72);
    p.scale(scale, scale);
    p.setClipRect(QRectF(-2, -2, xs.last() + 4, ys.last() + 4));  // room for the outer borders

    auto cellRect = [&](int ri, int ci) { return QRectF(xs[ci], ys[ri], xs[ci + 1] - xs[ci], ys[ri + 1] - ys[ri]); };
    // A merged block painted on this page: its rectangle over the page's rows and columns.
    auto mergedRect = [&](const Range& m) {
        QRectF rect;
        // Cells on other pages are left out, so a block cut by a page break gets the part that
        // lies on this page, and one wholly elsewhere gives an empty rectangle.
        for (int r = m.top; r <= m.bottom; ++r)
            for (int c = m.left; c <= m.right; ++c)
                if (rowIdx.contains(r) && colIdx.contains(c)) rect = rect.united(cellRect(rowIdx[r], colIdx[c]));
        return rect;
    };

    // Fills.
    for (int ri = 0; ri < pg.rows.size(); ++ri)
        for (int ci = 0; ci < pg.cols.size(); ++ci) {
            // Fills have a pass of their own before the texts. Painted cell by cell with them, a
            // neighbour's fill would cover text that runs on over it.
            const Cell* c = sh.cell(pg.rows[ri], pg.cols[ci]);
            if (c && c->format.fill.isValid()) p.fillRect(cellRect(ri, ci), c->format.fill);
        }

    // Texts.
    QSet<quint64> mergedDone;
    for (int ri = 0; ri < pg.rows.size(); ++ri) {
        const int r = pg.rows[ri];
        for (int ci = 0; ci < pg.cols.size(); ++ci) {
            const int col = pg.cols[ci];
            const Range m = sh.merges().isEmpty() ? Range() : sh.mergeAt(r, col);
            int vr = r, vc = col;
            QRectF rect = cellRect(ri, ci);
            if (m.isValid()) {
                // The top row in the upper 32 bits and the left column in the lower give each
                // block its own key. The block is drawn at the first of its cells met on this
                // page, using the text of its top-left cell, so it also shows on a page where that
                // cell is absent.
                const quint64 key = (quint64(m.top) << 32) | quint32(m.left);
                if (mergedDone.contains(key)) continue;
                mergedDone.insert(key);
                vr = m.top;
                vc = m.left;
                rect = mergedRect(m);
            }
            const Cell* c = sh.cell(vr, vc);
            if (!c || c->kind == ValueKind::Empty) continue;
            const QString text = sh.text(vr, vc);
            if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0) continue;
            Font f = effective(c->format.font, m_wb.defaultFont);
            const QFontMetricsF fm(qfont(f, 72), measureDevice());
            HAlign h = c->format.hAlign;
            if (h == HAlign::General) h = c->kind == ValueKind::Text ? HAlign::Left : HAlign::Right;
            const bool figure = printsFigure(*c, text);
            const bool multi = !figure && (c->format.wrap || text.contains(QLatin1Char('\n')));
            // Left-aligned text runs on over empty cells to its right; a figure not
            // over a ruling, which would read as the edge of its column.
            if (!multi && !m.isValid() && h == HAlign::Left) {
                // The need is measured in the cell's own type. A figure therefore first takes the
                // free columns it can, and is shrunk below only if they are not enough; the
                // rectangle must be widened before inner is taken from it.
                const int last = runOnColumns(sh, r, pg.cols, ci, figure, fm.horizontalAdvance(text) + 2 * PadX,
                                              [&](int j) { return xs[j + 1] - xs[ci]; });
                rect.setRight(xs[last + 1]);
            }
            const QRectF inner = rect.adjusted(PadX, 0.5, -PadX, -1);
            int flags = 0;
            flags |= h == HAlign::Left ? Qt::AlignLeft : h == HAlign::Center ? Qt::AlignHCenter : Qt::AlignRight;
            flags |= c->format.vAlign == VAlign::Top ? Qt::AlignTop : c->format.vAlign == VAlign::Middle ? Qt::AlignVCenter : Qt::AlignBottom;
            if (c->format.wrap && !figure) flags |= Qt::TextWordWrap;
            // A figure prints whole inside its place, in the type that fits it there.
            if (figure) f = fittedFont(text, true, f, m_wb.defaultFont, inner.width());
            p.setFont(qfont(f, dpi));
            p.setPen(f.color.isValid() ? f.color : QColor(Qt::black));
            p.save();
            // Text longer than its rectangle is cut here. Intersecting keeps the page's clip in
            // force, and the save and restore around it drop the cell's clip again.
            p.setClipRect(rect, Qt::IntersectClip);
            p.drawText(inner, flags, text);
            p.restore();
        }
    }

    // Borders.
    for (int ri = 0; ri < pg.rows.size(); ++ri)
        for (int ci = 0; ci < pg.cols.size(); ++ci) {
            // Borders straddle the cell edges, so they wait until the fills are down; a
            // neighbour's fill would otherwise cover half the line.
            const Cell* c = sh.cell(pg.rows[ri], pg.cols[ci]);
            if (!c) continue;
            const QRectF rc = cellRect(ri, ci);
            if (rc.width() <= 0 || rc.height() <= 0) continue;
            const CellFormat& f = c->format;
            drawBorder(p, f.top, rc.topLeft(), rc.topRight(), true);
            drawBorder(p, f.bottom, rc.bottomLeft(), rc.bottomRight(), true);
            drawBorder(p, f.left, rc.topLeft(), rc.bottomLeft(), false);
            drawBorder(p, f.right, rc.topRight(), rc.bottomRight(), false);
        }

    // Text boxes over the cells.
    for (const TextBox& t : sh.textBoxes()) {
        if (!t.visible) continue;
        // The anchor is a range of cells, placed like a merged block: a box shows on each page
        // that holds some of its cells, sized to the part there.
        const QRectF rect = mergedRect(t.anchor);
        if (rect.isEmpty()) continue;
        if (t.fill.isValid()) p.fillRect(rect, t.fill);
        if (t.border) {
            p.setPen(QPen(Qt::black, 0.75));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect);
        }
        const QRectF inner = rect.adjusted(3, 2, -3, -2);
        const bool figure = isFigure(t.text);
        const Font f = fittedFont(t.text, figure, t.font, m_wb.defaultFont, inner.width());
        p.setFont(qfont(f, dpi));
        p.setPen(f.color.isValid() ? f.color : QColor(Qt::black));
        // As in a spreadsheet program, a box's text is not cut at the box: a single line
        // in a box as high as its row prints whole. A figure never wraps, and its type
        // fits it across the box.
        int flags = Qt::TextDontClip | (figure ? 0 : Qt::TextWordWrap);
        flags |= t.hAlign == HAlign::Center ? Qt::AlignHCenter : t.hAlign == HAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
        flags |= t.vAlign == VAlign::Middle ? Qt::AlignVCenter : t.vAlign == VAlign::Bottom ? Qt::AlignBottom : Qt::AlignTop;
        p.drawText(inner, flags, t.text);
    }
    p.restore();
}

QImage PageRenderer::image(int i, double dpi) const {
    const QSizeF paper = paperSize(i);
    // Rounded up so that no part of the paper is lost: A4 is 595 by 842 points, which at 96 dpi
    // gives 794 by 1123 pixels.
    QImage img(QSize(int(std::ceil(paper.width() * dpi / 72)), int(std::ceil(paper.height() * dpi / 72))), QImage::Format_ARGB32);
    // The resolution must be set before the painter starts, since paint reads it from the image to
    // size its fonts. It is given in dots per metre: 96 / 0.0254 rounds to 3780.
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter p(&img);
    paint(p, i, QRectF(QPointF(0, 0), QSizeF(img.size())));
    p.end();
    return img;
}

bool PageRenderer::savePdf(const QString& path, QString* error) const {
    if (pageCount() == 0) {
        if (error) *error = QStringLiteral("The document has no pages to print.");
        return false;
    }
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("VELTO"));
    writer.setTitle(m_wb.name);
    // The first page exists as soon as the painter begins, so its layout is set before that. Each
    // later page sets its layout and then calls newPage, as a layout applies to pages begun after
    // it; sheets may thus differ in paper and orientation.
    writer.setPageLayout(pageLayout(0));
    QPainter p;
    if (!p.begin(&writer)) {
        if (error) *error = QStringLiteral("The file %1 cannot be written.").arg(path);
        return false;
    }
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) {
            writer.setPageLayout(pageLayout(i));
            writer.newPage();
        }
        const QRectF target = pageLayout(i).fullRectPixels(writer.resolution());
        paint(p, i, QRectF(QPointF(0, 0), target.size()));
    }
    // Writing can still fail after a good start, so the result of end is checked before success is
    // reported.
    if (!p.end()) {
        if (error) *error = QStringLiteral("The file %1 cannot be written.").arg(path);
        return false;
    }
    return true;
}

void keepTableHeight(Workbook& wb, int sheetIndex, int first, int last, int alsoFirst, int alsoLast) {
    Sheet& sh = *wb.sheet(sheetIndex);
    // Only text counts, so a row with nothing but borders or fills is empty and may be given up.
    const auto emptyRow = [&](int r) {
        for (int c = 1; c <= sh.lastColumn(); ++c)
            if (!sh.text(r, c).isEmpty()) return false;
        return true;
    };
    const auto setHeight = [&](int r) { return sh.rowHeight(r) >= 0 ? sh.rowHeight(r) : wb.defaultRowHeight; };
    // What a row grew by for a text of more lines than one: a row of one line a
    // little higher than the default for its font's spacing has not grown.
    const auto growth = [&](int r, double printed) {
        // With a default of 15, a row printing at 17 counts as not grown, and one printing at 30
        // counts with its full 15. A row with a height of its own prints at that height and adds
        // nothing.
        const double g = printed - setHeight(r);
        return g > wb.defaultRowHeight / 2 ? g : 0.0;
    };
    double grown = 0;
    QList<double> printed(last - first + 1, 0);
    {
        // All heights are read before a row is hidden, since rowPoints gives 0 for hidden rows.
        const PageRenderer pages(wb);
        for (int r = first; r <= last; ++r) {
            printed[r - first] = pages.rowPoints(sheetIndex, r);
            if (!sh.isRowHidden(r) && !emptyRow(r)) grown += growth(r, printed[r - first]);
        }
        // Limiting the range to the last used row keeps a given INT_MAX from running on. Rows
        // inside the table are skipped, as their growth is already counted.
        for (int r = alsoFirst; r <= std::min(alsoLast, sh.lastRow()); ++r)
            if ((r < first || r > last) && !sh.isRowHidden(r) && !emptyRow(r)) grown += growth(r, pages.rowPoints(sheetIndex, r));
    }
    // Goes up from the foot until the growth is used up. Whole rows are taken, so slightly more
    // may go: a growth of 20 with empty rows of 15 hides two and leaves the table 10 points
    // shorter.
    for (int r = last; r >= first && grown > 0; --r) {
        if (sh.isRowHidden(r) || !emptyRow(r)) continue;
        sh.hideRows(r, r);
        grown -= printed[r - first];
    }
}

} // namespace velto::print
