#pragma once
// Where each value of a print stands on its first page, read from the rendered page:
// every filled cell (a merged range once, by its top-left cell) and every text box
// with a text is painted alone over the page's rulings and fills, and the ink it adds
// is its place. A value the page paints over (a filled box laid on a cell) adds no ink
// and has no place.
//
// A place is given in millimetres from the paper's top-left corner, at the edges the
// value is aligned by: its left, centre or right across, its top, middle or bottom
// down. A value in a smaller type keeps the edges its cell or box aligns it by.
#include "core/print/printdoc.h"
#include "core/print/printrender.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <algorithm>

namespace velto::test {

struct PrintPlace {
    QString key;    // the cell ("B19") or the text box's name
    QChar across;   // 'L', 'C' or 'R': the edge measured across
    QChar down;     // 'T', 'M' or 'B': the edge measured down
    double x = 0;   // mm from the paper's left edge
    double y = 0;   // mm from the paper's top edge
    QString text;   // what it printed, to read the table by
    // The values it prints over (or under), by key: their inks meet, or one is a cell
    // and the other a text box laid over it, both printing.
    QString over;
};

namespace printplaces_detail {

constexpr double Dpi = 200;
constexpr int InkLevel = 96;  // a pixel darker than white by this much is ink

inline double mm(double px) { return px * 25.4 / Dpi; }

// A value of the sheet: a filled cell or a text box with a text, and how it is aligned.
struct Value {
    QString key;
    QString text;
    print::HAlign h;
    print::VAlign v;
    bool box;
    print::Range area;  // the cell (its merged range) or the box's anchor
};

inline QList<Value> valuesOf(const print::Sheet& s)
{
    QList<Value> out;
    s.forEachCell([&](int r, int c, const print::Cell& cell) {
        const print::Range m = s.mergeAt(r, c);
        if (m.isValid() && (m.top != r || m.left != c))
            return;
        const QString text = s.text(r, c);
        if (text.isEmpty())
            return;
        print::HAlign h = cell.format.hAlign;
        if (h == print::HAlign::General)
            h = cell.kind == print::ValueKind::Text ? print::HAlign::Left : print::HAlign::Right;
        out.append({print::cellName(r, c), text, h, cell.format.vAlign, false, m.isValid() ? m : print::Range(r, c, r, c)});
    });
    for (const print::TextBox& t : s.textBoxes())
        if (t.visible && !t.text.isEmpty())
            out.append({t.name, t.text, t.hAlign, t.vAlign, true, t.anchor});
    return out;
}

inline void setColour(print::Sheet& s, const Value& v, const QColor& colour)
{
    if (v.box)
        s.textBox(v.key).font.color = colour;
    else
        s.cellAt(v.area.top, v.area.left).format.font.color = colour;
}

// The pixels where `img` is darker than `base`, as a mask over their bounding box.
struct Ink {
    QRect box;
    QImage mask;  // Format_Grayscale8 over box: 255 where ink
};

inline Ink inkOf(const QImage& img, const QImage& base)
{
    Ink ink;
    QList<QPoint> points;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(base.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (a[x] == b[x])
                continue;
            const int d = std::max({qRed(b[x]) - qRed(a[x]), qGreen(b[x]) - qGreen(a[x]), qBlue(b[x]) - qBlue(a[x])});
            if (d >= InkLevel) {
                points << QPoint(x, y);
                ink.box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (ink.box.isEmpty())
        return ink;
    ink.mask = QImage(ink.box.size(), QImage::Format_Grayscale8);
    ink.mask.fill(0);
    for (const QPoint& p : points)
        ink.mask.setPixel(p - ink.box.topLeft(), 255);
    return ink;
}

inline bool inkAt(const Ink& ink, const QPoint& p)
{
    return ink.box.contains(p) && qGray(ink.mask.pixel(p - ink.box.topLeft())) != 0;
}

// The pixels two inks share.
inline int shared(const Ink& a, const Ink& b)
{
    const QRect both = a.box & b.box;
    int n = 0;
    for (int y = both.top(); y <= both.bottom(); ++y)
        for (int x = both.left(); x <= both.right(); ++x)
            if (inkAt(a, {x, y}) && inkAt(b, {x, y}))
                ++n;
    return n;
}

inline QChar acrossOf(print::HAlign h)
{
    return h == print::HAlign::Center ? QLatin1Char('C') : h == print::HAlign::Right ? QLatin1Char('R') : QLatin1Char('L');
}

inline QChar downOf(print::VAlign v)
{
    return v == print::VAlign::Top ? QLatin1Char('T') : v == print::VAlign::Middle ? QLatin1Char('M') : QLatin1Char('B');
}

inline QImage firstPage(const print::Workbook& wb)
{
    const print::PageRenderer pages(wb);
    return pages.image(0, Dpi).convertToFormat(QImage::Format_ARGB32);
}

} // namespace printplaces_detail

// The edges of an ink box (pixels at the measuring resolution) in millimetres.
inline double placeAcross(const QRect& box, QChar edge)
{
    using namespace printplaces_detail;
    return mm(edge == QLatin1Char('L') ? box.left() : edge == QLatin1Char('R') ? box.right() + 1 : box.left() + box.width() / 2.0);
}

inline double placeDown(const QRect& box, QChar edge)
{
    using namespace printplaces_detail;
    return mm(edge == QLatin1Char('T') ? box.top() : edge == QLatin1Char('B') ? box.bottom() + 1 : box.top() + box.height() / 2.0);
}

// The places of the values on the workbook's first page, each measured at the edges
// its own alignment gives; with the ink of each, to measure it at the edges a table of
// earlier places names (placeAcross, placeDown).
struct MeasuredPlaces {
    QList<PrintPlace> places;
    QList<QRect> boxes;  // the ink of each, in pixels at the measuring resolution
};

inline MeasuredPlaces measurePlaces(const print::Workbook& wb)
{
    using namespace printplaces_detail;
    const int sheet = print::PageRenderer(wb).page(0).sheet;
    const QList<Value> values = valuesOf(*wb.sheet(sheet));
    // The page with every value in no colour: rulings and fills only.
    print::Workbook bare = wb;
    for (const Value& v : values)
        setColour(*bare.sheet(sheet), v, QColor(0, 0, 0, 0));
    const QImage base = firstPage(bare);

    QList<Ink> inks;
    QList<print::Range> areas;
    QList<bool> boxes;
    MeasuredPlaces out;
    for (const Value& v : values) {
        print::Workbook one = bare;
        const print::Sheet& from = *wb.sheet(sheet);
        const QColor own = v.box ? from.findTextBox(v.key)->font.color : from.cell(v.area.top, v.area.left)->format.font.color;
        setColour(*one.sheet(sheet), v, own);
        const Ink ink = inkOf(firstPage(one), base);
        if (ink.box.isEmpty())
            continue;  // painted over
        PrintPlace p;
        p.key = v.key;
        p.across = acrossOf(v.h);
        p.down = downOf(v.v);
        p.x = placeAcross(ink.box, p.across);
        p.y = placeDown(ink.box, p.down);
        p.text = QString(v.text).replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QStringLiteral(" | "));
        inks << ink;
        areas << v.area;
        boxes << v.box;
        out.places << p;
        out.boxes << ink.box;
    }
    // Two values whose ink meets print one over the other; so do a text box and a cell
    // beneath it, both printed, wherever in the cell their texts stand.
    const auto meet = [](const print::Range& a, const print::Range& b) {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    };
    for (int i = 0; i < inks.size(); ++i)
        for (int j = 0; j < inks.size(); ++j)
            if (i != j && ((boxes[i] != boxes[j] && meet(areas[i], areas[j])) ||
                           (inks[i].box.intersects(inks[j].box) && shared(inks[i], inks[j]) > 0)))
                out.places[i].over += (out.places[i].over.isEmpty() ? QString() : QStringLiteral(",")) + out.places[j].key;
    return out;
}

// A table of places: "form<TAB>key<TAB>edges<TAB>x<TAB>y<TAB>over<TAB>text" a line,
// '#' starting a comment. Keyed "form key".
inline QString placesTableLine(const QString& form, const PrintPlace& p)
{
    return QStringLiteral("%1\t%2\t%3%4\t%5\t%6\t%7\t%8")
        .arg(form, p.key)
        .arg(p.across)
        .arg(p.down)
        .arg(p.x, 0, 'f', 2)
        .arg(p.y, 0, 'f', 2)
        .arg(p.over.isEmpty() ? QStringLiteral("-") : p.over, p.text);
}

// The places of `form` in the table at path; empty when the file cannot be read.
inline QList<PrintPlace> readPlacesTable(const QString& path, const QString& form)
{
    QList<PrintPlace> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 7 || f[0] != form || f[2].size() != 2)
            continue;
        PrintPlace p;
        p.key = f[1];
        p.across = f[2][0];
        p.down = f[2][1];
        p.x = f[3].toDouble();
        p.y = f[4].toDouble();
        p.over = f[5] == QLatin1String("-") ? QString() : f[5];
        p.text = f.mid(6).join(QLatin1Char('\t'));
        out << p;
    }
    return out;
}

} // namespace velto::test
