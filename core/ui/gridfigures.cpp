#include "core/ui/gridfigures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QToolTip>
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

bool isFigureWithUnit(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    while (end < t.size()
           && (t.at(end).isDigit() || t.at(end) == QLatin1Char('.') || t.at(end) == QLatin1Char(',')
               || (end == 0 && t.at(0) == QLatin1Char('-'))))
        ++end;
    if (end == 0 || end == t.size() || !isFigureText(t.left(end)))
        return false;
    const QString unit = t.mid(end).trimmed();
    if (unit == QLatin1String("%"))
        return true;
    const QChar first = unit.at(0);
    return t.at(end).isSpace() && !first.isDigit() && first != QLatin1Char('-') && first != QLatin1Char('+')
           && first != QLatin1Char('.') && first != QLatin1Char(',');
}

WholeFigureDelegate::WholeFigureDelegate(std::function<QRect(int col)> visible, std::function<bool(int col)> figureColumn,
                                         QObject* parent)
    : QStyledItemDelegate(parent), m_visible(std::move(visible)), m_figureColumn(std::move(figureColumn))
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

QRect WholeFigureDelegate::textRoom(const QStyleOptionViewItem& opt)
{
    const QWidget* w = opt.widget;
    const QStyle* style = w ? w->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(margin, 0, -margin, 0);
}

WholeFigureDelegate::Shown WholeFigureDelegate::shown(const QStyleOptionViewItem& opt, int col, QRect* room) const
{
    // Where the style lays the text: its room, the text aligned in it as the cell is.
    *room = textRoom(opt);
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
    const bool figureColumn = m_figureColumn && m_figureColumn(index.column());
    if (isFigureText(opt.text) || (figureColumn && isFigureWithUnit(opt.text))) {
        QRect room;
        switch (shown(opt, index.column(), &room)) {
        case Shown::Whole:
            break;
        case Shown::Mark:
            // Only a figure column's figure is never read in part; in a text column a
            // figure-like text (challan numbers "12,13,14,15", an all-digit part
            // number) shows its start, cut at the column's edge as any text is.
            if (figureColumn)
                opt.text = figureMark(opt.font, room.width());
            break;
        case Shown::Nothing:
            opt.text.clear();
            break;
        }
    } else if (m_visible && !figureColumn && !opt.text.isEmpty()) {
        // A text of a text column that a frozen column laid over it covers in part (an
        // item code with the grid scrolled to its far end) reads from the frozen edge on,
        // cut at its right as any text is: "P-101" never reads as another code, "101".
        const QRect seen = m_visible(index.column());
        if (seen.isValid() && opt.rect.left() < seen.left() && opt.rect.right() >= seen.left())
            opt.rect.setLeft(seen.left());
    }
    const QWidget* w = opt.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}

bool WholeFigureDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (!opt.text.isEmpty() && cellTextWidth(opt.font, opt.text) > textRoom(opt).width()) {
            QToolTip::showText(event->globalPos(), opt.text, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace velto
