#pragma once
// The header of a grid's table: a heading wider than its column (the grid narrowed the
// column to lie in its view) shows as much of each of its lines as the column holds,
// with an ellipsis, and the whole heading as a tooltip. The heading's text itself is
// kept: previews and prints use it. A heading the screen lets wrap keeps wrapping.
#include <QHeaderView>

namespace velto {

class GridHeadings : public QHeaderView {
public:
    explicit GridHeadings(QWidget* parent);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    bool viewportEvent(QEvent* e) override;

private:
    // The heading as its column shows it.
    QString shortened(const QStyleOptionHeader& option, int logicalIndex) const;
};

} // namespace velto
