/*
 * Keeps captions lined up over runs of a grid's columns, and separately puts a bold title next to
 * a grid in its layout. Each span pairs a label with its first and last column; place() works out
 * every label's position afresh whenever columns are resized, the table scrolls sideways or a
 * watched widget moves, resizes or shows.
 */
#include "core/ui/gridcaptions.h"

#include "core/ui/flexgrid.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

namespace velto {

GridCaptions::GridCaptions(FlexGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("gridCaptions"));
    QTableWidget* t = grid->table();
    connect(t->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { place(); });
    connect(t->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    // The grid and the strip both move with the layout: either move places the captions again.
    for (QObject* o : {static_cast<QObject*>(t->viewport()), static_cast<QObject*>(grid), static_cast<QObject*>(this)})
        o->installEventFilter(this);
}

QLabel* GridCaptions::addSpan(const QString& text, int first, int last, const char* name)
{
    auto* l = new QLabel(text, this);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: #1a4fa0; border-bottom: 2px solid #1a4fa0;"));
    m_spans.append({l, first, last});
    // Measured after the style sheet is set, so the hint counts the bold font and the underline.
    setFixedHeight(l->sizeHint().height() + 4);
    place();
    return l;
}

bool GridCaptions::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::Show)
        place();
    return QWidget::eventFilter(watched, e);
}

void GridCaptions::place()
{
    QTableWidget* t = m_grid->table();
    // Column positions are the viewport's; the strip sits over the grid in the same parent.
    const int origin = t->viewport()->mapTo(m_grid, QPoint(0, 0)).x() + m_grid->x() - x();
    for (const Span& s : m_spans) {
        const int left = t->columnViewportPosition(s.first);
        const int right = t->columnViewportPosition(s.last) + t->columnWidth(s.last);
        // A caption disappears once its first column starts left of the view, rather than being
        // cut. With columns at 100 (60 wide) and 160 (80 wide), left is 100 and right 240, giving
        // a label 136 wide.
        const bool shown = left >= 0 && right > left && !t->isColumnHidden(s.first);
        s.label->setVisible(shown);
        if (shown)
            s.label->setGeometry(origin + left + 2, 0, right - left - 4, height());
    }
}

QLabel* addGridTitle(FlexGrid* grid, const QString& text)
{
    auto* title = new QLabel(text, grid->parentWidget());
    title->setObjectName(QStringLiteral("lblGridCaption"));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The title takes the grid's index and pushes the grid one place on. In another kind of layout
    // it stays an unplaced child of the grid's parent, which must exist.
    if (auto* body = qobject_cast<QBoxLayout*>(grid->parentWidget()->layout()))
        body->insertWidget(body->indexOf(grid), title);
    return title;
}

} // namespace velto
