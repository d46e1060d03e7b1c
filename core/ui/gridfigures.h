#pragma once
// A figure in a grid (an amount, a rate, a quantity, a total) reads whole or not at
// all. A cell whose text is a figure and that the grid's edge, a frozen column laid
// over it or its own width would cut shows no text: a right-aligned 3000 cut by the
// edge would read 30, an 11.00 cut at its end 11.0. The cell's background and
// highlight are drawn as ever, and its text shows again, whole, once the grid is
// scrolled so that it fits.
#include <QRect>
#include <QStyledItemDelegate>
#include <functional>

namespace velto {

// A text that is a figure: digits with at most one point, grouping commas and a
// leading minus, holding at least one digit, a balance's side after it
// ("1,10,00,022.00", "-4.5", "12", "3200.50 Dr").
bool isFigureText(const QString& text);

class WholeFigureDelegate : public QStyledItemDelegate {
public:
    // `visible`: the part of the view's viewport where a cell of the column shows (a
    // frozen column laid over the left of it hides the cells beneath).
    WholeFigureDelegate(std::function<QRect(int col)> visible, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool showsWhole(const QStyleOptionViewItem& option, int col) const;

    std::function<QRect(int col)> m_visible;
};

} // namespace velto
