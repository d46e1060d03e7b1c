#pragma once
// What a page of a print puts on paper, read from the renderer's own drawing: each
// run of text where it stands (in points on the paper, as far as its clip lets it
// show) and each ruling. From it, the figures that print over another value, across a
// ruling (out of the box the reader sees them in) or cut.
//
// A run of text takes the width the font advances it by; across, from its baseline up
// to the height of its digits and down to its commas for a figure, which is where its
// ink is, and its whole line for any other text. A filled box drawn over a text hides it.
#include "core/print/printrender.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextItem>
#include <climits>
#include <cmath>

namespace velto::test {

struct DrawnText {
    QString text;
    bool figure = false;
    QRectF box;    // the whole run
    QRectF shown;  // what of it the clip lets show; empty when a fill drawn later hides it
    bool partlyHidden = false;  // a fill drawn later covers a part of it
};

struct DrawnPage {
    QList<DrawnText> texts;
    QList<QLineF> rulings;  // lines drawn and the edges of framed rectangles
};

namespace printdrawn_detail {

class Recorder : public QPaintEngine {
public:
    DrawnPage page;

    Recorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.trimmed().isEmpty())
            return;
        DrawnText t;
        t.text = text;
        t.figure = print::isFigure(text);
        const QFontMetricsF fm(item.font(), painter()->device());
        const double up = t.figure ? fm.capHeight() : item.ascent();
        const double down = t.figure ? item.descent() / 2 : item.descent();
        const QTransform m = painter()->transform();
        t.box = m.mapRect(QRectF(at.x(), at.y() - up, item.width(), up + down));
        t.shown = t.box;
        if (painter()->hasClipping())
            t.shown = t.box & m.mapRect(painter()->clipBoundingRect());
        page.texts << t;
    }

    void drawLines(const QLineF* lines, int count) override
    {
        if (painter()->pen().style() == Qt::NoPen)
            return;
        for (int i = 0; i < count; ++i)
            page.rulings << painter()->transform().map(lines[i]);
    }

    void drawRects(const QRectF* rects, int count) override
    {
        // A filled rectangle (a text box's background) hides what was drawn under it.
        if (painter()->brush().style() != Qt::NoBrush)
            for (int i = 0; i < count; ++i) {
                const QRectF fill = painter()->transform().mapRect(rects[i]);
                for (DrawnText& t : page.texts) {
                    if (fill.contains(t.shown))
                        t.shown = QRectF();
                    else if (fill.intersects(t.shown))
                        t.partlyHidden = true;
                }
            }
        if (painter()->pen().style() == Qt::NoPen)
            return;
        for (int i = 0; i < count; ++i) {
            const QRectF r = rects[i];
            const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                    {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
            drawLines(edges, 4);
        }
    }

    // Polygons and paths are no rulings of a print.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
};

// A page of paper at 72 dots an inch: a point is a dot.
class Paper : public QPaintDevice {
public:
    explicit Paper(QSizeF size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    Recorder& recorder() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return int(m_size.width());
        case PdmHeight: return int(m_size.height());
        case PdmWidthMM: return int(m_size.width() * 25.4 / 72);
        case PdmHeightMM: return int(m_size.height() * 25.4 / 72);
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSizeF m_size;
    mutable Recorder m_engine;
};

// Whether a vertical ruling stands inside the run across and meets it down.
inline bool crosses(const QLineF& l, const QRectF& r)
{
    constexpr double eps = 0.1;
    if (std::abs(l.x1() - l.x2()) > eps)
        return false;
    return l.x1() > r.left() + eps && l.x1() < r.right() - eps && std::max(l.y1(), l.y2()) > r.top() + eps &&
           std::min(l.y1(), l.y2()) < r.bottom() - eps;
}

inline bool overlap(const QRectF& a, const QRectF& b)
{
    constexpr double eps = 0.1;
    const QRectF both = a & b;
    return both.width() > eps && both.height() > eps;
}

} // namespace printdrawn_detail

// Page `index` as the renderer draws it on paper.
inline DrawnPage drawnPage(const print::PageRenderer& pages, int index)
{
    printdrawn_detail::Paper paper(pages.paperSize(index));
    QPainter p(&paper);
    pages.paint(p, index, QRectF(QPointF(0, 0), pages.paperSize(index)));
    p.end();
    return paper.recorder().page;
}

// The figures of the page printed cut, over another value or across a ruling, as
// "12,34,567.00: why"; empty when every figure prints whole in a box of its own.
inline QStringList figuresOutOfPlace(const DrawnPage& page)
{
    using namespace printdrawn_detail;
    QStringList out;
    for (int i = 0; i < page.texts.size(); ++i) {
        const DrawnText& t = page.texts[i];
        if (!t.figure || t.shown.isEmpty())
            continue;
        if (t.shown.width() < t.box.width() - 0.1)
            out << QStringLiteral("%1: cut, %2 of %3 pt shown").arg(t.text).arg(t.shown.width()).arg(t.box.width());
        if (t.partlyHidden)
            out << QStringLiteral("%1: partly under a filled box").arg(t.text);
        for (int j = 0; j < page.texts.size(); ++j)
            if (j != i && overlap(t.shown, page.texts[j].shown))
                out << QStringLiteral("%1: over \"%2\"").arg(t.text, page.texts[j].text);
        for (const QLineF& l : page.rulings)
            if (crosses(l, t.shown)) {
                out << QStringLiteral("%1: across the ruling at %2 pt").arg(t.text).arg(l.x1(), 0, 'f', 1);
                break;
            }
    }
    return out;
}

// The same for every page of a print, each as "page N: ...".
inline QStringList figuresOutOfPlace(const print::PageRenderer& pages)
{
    QStringList out;
    for (int i = 0; i < pages.pageCount(); ++i)
        for (const QString& why : figuresOutOfPlace(drawnPage(pages, i)))
            out << QStringLiteral("page %1: %2").arg(i + 1).arg(why);
    return out;
}

} // namespace velto::test
