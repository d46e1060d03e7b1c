#include "core/ui/gridfigures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace velto {

bool isFigureText(const QString& text)
{
    // A balance carries its side: "12000.00 Cr", "1300.00 Dr.".
    static const QRegularExpression side(QStringLiteral("\\s*(Dr|Cr)\\.?$"), QRegularExpression::CaseInsensitiveOption);
    const QString t = text.trimmed().remove(side);
    bool digit = false, point = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit())
            digit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c != QLatin1Char(',') && !(c == QLatin1Char('-') && i == 0))
            return false;
    }
    return digit;
}

WholeFigureDelegate::WholeFigureDelegate(std::function<QRect(int col)> visible, QObject* parent)
    : QStyledItemDelegate(parent), m_visible(std::move(visible))
{
}

int cellTextWidth(const QFont& font, const QString& text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QString figureMark(const QFont& font, int width)
{
    QString mark(std::max(1, int(width / std::max(1.0, QFontMetricsF(font).horizontalAdvance(QLatin1Char('#'))))),
                 QLatin1Char('#'));
    while (mark.size() > 1 && cellTextWidth(font, mark) > width)
        mark.chop(1);
    return mark;
}

WholeFigureDelegate::Shown WholeFigureDelegate::shown(const QStyleOptionViewItem& opt, int col, QRect* room) const
{
    // Where the style lays the text: the text area less its margin a side, the text
    // aligned in it as the cell is.
    const QWidget* w = opt.widget;
    const QStyle* style = w ? w->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    *room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(margin, 0, -margin, 0);
    const QRect seen = m_visible ? m_visible(col) : QRect();
    auto inSight = [&](const QRect& r) { return !seen.isValid() || (r.left() >= seen.left() && r.right() <= seen.right()); };
    const int width = cellTextWidth(opt.font, opt.text);
    if (width > room->width())
        return inSight(*room) ? Shown::Mark : Shown::Nothing;
    const QRect text = QStyle::alignedRect(opt.direction, opt.displayAlignment, QSize(width, room->height()), *room);
    return inSight(text) ? Shown::Whole : Shown::Nothing;
}

void WholeFigureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (isFigureText(opt.text)) {
        QRect room;
        switch (shown(opt, index.column(), &room)) {
        case Shown::Whole:
            break;
        case Shown::Mark:
            opt.text = figureMark(opt.font, room.width());
            break;
        case Shown::Nothing:
            opt.text.clear();
            break;
        }
    }
    const QWidget* w = opt.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}

} // namespace velto
