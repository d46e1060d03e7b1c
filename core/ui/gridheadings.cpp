/*
 * Cuts over-wide heading lines as the header is painted and gives the full heading in a tooltip.
 * Painting and tooltip both rely on shortened(), so the tooltip appears just where the column
 * alters the text.
 */
#include "core/ui/gridheadings.h"

#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QToolTip>

namespace velto {

GridHeadings::GridHeadings(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) { setSectionsClickable(true); }

void GridHeadings::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (!(option->textAlignment & Qt::TextWordWrap))
        option->text = shortened(*option, logicalIndex);
}

bool GridHeadings::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        if (const int section = logicalIndexAt(help->pos()); section >= 0) {
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            // The base version is named on purpose: the override would return text already cut,
            // and the comparison below would find no difference.
            QHeaderView::initStyleOptionForIndex(&opt, section);
            if (!(opt.textAlignment & Qt::TextWordWrap) && shortened(opt, section) != opt.text) {
                QToolTip::showText(help->globalPos(), opt.text, this);
                return true;
            }
        }
    }
    return QHeaderView::viewportEvent(e);
}

QString GridHeadings::shortened(const QStyleOptionHeader& option, int logicalIndex) const
{
    QStyleOptionHeader opt = option;
    // Built from the section's size, because the tooltip's option does not carry the section's own
    // rectangle.
    opt.rect = QRect(0, 0, sectionSize(logicalIndex), height());
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this).width();
    QStringList lines = opt.text.split(QLatin1Char('\n'));
    // Each line is judged alone: with room for 60 pixels, an 80-pixel line is elided while a
    // 50-pixel one keeps its spacing.
    for (QString& line : lines)
        if (opt.fontMetrics.horizontalAdvance(line) > room)  // spaces set out a heading only while it fits
            line = opt.fontMetrics.elidedText(line.simplified(), Qt::ElideRight, room);
    return lines.join(QLatin1Char('\n'));
}

} // namespace velto
