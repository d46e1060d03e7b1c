#pragma once
// A figure in a grid (an amount, a rate, a quantity, a total) reads whole or not at
// all. A cell whose text is a figure and that the grid's edge or a frozen column laid
// over it would cut shows no text: a right-aligned 3000 cut by the edge would read 30,
// an 11.00 cut at its end 11.0. The cell's background and highlight are drawn as
// ever, and its text shows again, whole, once the grid is scrolled so that it fits.
// A figure wider than its own column, the cell wholly in sight, shows a row of '#'
// in its place (as spreadsheets do), so that the clerk never takes the cell for empty,
// but only in a column the grid declares a figure column: a text column (a list of
// challan numbers, an all-digit part number) shows the start of its text, cut at its
// column's edge, and the whole text as the cell's tool tip. In a figure column, a
// figure given with its unit or suffix ("1.5  KG", "12.50 %", "3 Hrs. 20 Mins") is a
// figure as well: cut to "1.…" it would read as 1. A text of a text column that is no
// figure (an item code) and that a frozen column covers in part reads from the frozen
// edge on, cut at its right: "P-101" would read as another code, "101".
#include <QRect>
#include <QStyledItemDelegate>
#include <functional>

class QFont;

namespace velto {

// A text that is a figure: digits with at most one point, grouping commas and a
// leading minus, holding at least one digit, a balance's side after it
// ("1,10,00,022.00", "-4.5", "12", "3200.50 Dr").
bool isFigureText(const QString& text);

// A figure followed by its unit or suffix: a figure as isFigureText reads one, then
// "%" (with or without a space before it), or a space and a text that does not start
// with a digit or a sign ("1.5  KG", "-4 Nos", "12.50 %", "3 Hrs. 20 Mins"). A range
// ("12 - 15") or two numbers ("12 15") is not one.
bool isFigureWithUnit(const QString& text);

// The mark of a figure too wide for its cell: '#' repeated to fill the width (at
// least one).
QString figureMark(const QFont& font, int width);

// The width a text takes as a cell lays it out, to the whole pixel above: a text the
// style finds a fraction wider than its room it cuts short with "...".
int cellTextWidth(const QFont& font, const QString& text);

class WholeFigureDelegate : public QStyledItemDelegate {
public:
    // `visible`: the part of the view's viewport where a cell of the column shows (a
    // frozen column laid over the left of it hides the cells beneath). `figureColumn`:
    // whether the column is declared to hold figures.
    WholeFigureDelegate(std::function<QRect(int col)> visible, std::function<bool(int col)> figureColumn, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell whose text its column cuts, or shows as the mark, has the whole text as its
    // tool tip (where it has none of its own).
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    enum class Shown { Whole, Mark, Nothing };
    Shown shown(const QStyleOptionViewItem& option, int col, QRect* room) const;

    // The room the style gives the cell's text: the text area less its margin a side.
    static QRect textRoom(const QStyleOptionViewItem& option);

    std::function<QRect(int col)> m_visible;
    std::function<bool(int col)> m_figureColumn;
};

} // namespace velto
