// FlexGrid: the widths that hold the figures, and the open editor widened for the
// figure typed into it.
#include "core/ui/flexgrid.h"
#include "core/ui/gridfigures.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <algorithm>

namespace velto {

namespace {

// Fits the columns again whenever the table's view changes size (the screen laid out,
// the window maximised, the vertical scroll bar shown or hidden).
class ViewWatch : public QObject {
public:
    ViewWatch(QObject* view, std::function<void()> changed) : QObject(view), m_changed(std::move(changed))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            m_changed();
        return false;
    }

private:
    std::function<void()> m_changed;
};

} // namespace

QString FlexGrid::longestFigure(Figure figure)
{
    switch (figure) {
    case Figure::Quantity:
        return QStringLiteral("123456.78");
    case Figure::StoredQuantity:
        return QStringLiteral("123456.789");
    case Figure::Rate:
        return QStringLiteral("9999999.99");
    case Figure::Amount:
        return QStringLiteral("123456789.00");
    case Figure::Balance:
        return QStringLiteral("123456789.00 Dr.");
    case Figure::None:
        break;
    }
    return QString();
}

QString FlexGrid::longestFigureOf(int col) const
{
    const Figure figure = colFigure(col);
    const QString kinds = longestFigure(figure);
    if (figure != Figure::Quantity || isColDisplayOnly(col))
        return kinds;
    // A quantity is typed in three decimals and stored so; the cell keeps them until
    // the document is written in two.
    const QString typed = longestFigure(Figure::StoredQuantity);
    const int takes = colMaxLength(col);
    return takes == 0 || takes >= typed.size() ? typed : kinds;
}

void FlexGrid::setColFigure(int col, Figure figure)
{
    if (col < 0 || col >= Cols())
        return;
    opt(col).figure = figure;
    fitColumns();
}

void FlexGrid::setColFigures(const QList<int>& cols, Figure figure)
{
    for (int c : cols)
        if (c >= 0 && c < Cols())
            opt(c).figure = figure;
    fitColumns();
}

FlexGrid::Figure FlexGrid::colFigure(int col) const
{
    const ColOptions* o = optc(col);
    return o ? o->figure : Figure::None;
}

void FlexGrid::setGivingCols(const QList<int>& cols)
{
    m_givingCols = cols;
    fitColumns();
}

int FlexGrid::designedWidth(int col) const
{
    const ColOptions* o = optc(col);
    if (!o || m_table->isColumnHidden(col))
        return 0;
    return o->designedWidth >= 0 ? o->designedWidth : m_table->columnWidth(col);
}

// The cell's text lies inside the cell less the grid's line and the style's margin a
// side (as the grid's figures are drawn); a little air besides, so that the longest
// figure does not touch the grid's lines.
int FlexGrid::figureWidth(int col) const
{
    const QString longest = longestFigureOf(col);
    if (longest.isEmpty())
        return 0;
    constexpr int air = 4;
    const int margin = m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1;
    return cellTextWidth(m_table->font(), longest) + 2 * margin + (m_table->showGrid() ? 1 : 0) + air;
}

// The heading's trimmed text (its longest line) inside the heading's margins.
int FlexGrid::headingWidth(int col) const
{
    const QTableWidgetItem* h = m_table->horizontalHeaderItem(col);
    int text = 0;
    for (const QString& line : (h ? h->text() : QString()).split(QLatin1Char('\n')))
        text = std::max(text, cellTextWidth(m_table->horizontalHeader()->font(), line.trimmed()));
    const int margin = m_table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_table);
    return text + 2 * margin + 2;
}

void FlexGrid::fitColumns()
{
    bool figures = false;
    for (const ColOptions& o : std::as_const(m_cols))
        figures = figures || o.figure != Figure::None;
    if (m_fitting || (!figures && m_givingCols.isEmpty()))
        return;
    if (!m_fitWatch)
        m_fitWatch = new ViewWatch(m_table->viewport(), [this] { fitColumns(); });
    m_fitting = true;
    // A column the screen never sized keeps the width it has before the first fit.
    for (int c = 0; c < Cols(); ++c)
        if (opt(c).designedWidth < 0 && !m_table->isColumnHidden(c))
            opt(c).designedWidth = m_table->columnWidth(c);
    // New widths may show or hide a scroll bar, which changes the view they were
    // fitted to: fitted again to the view they leave.
    for (int round = 0; round < 3; ++round) {
        const int view = m_table->viewport()->width();
        fitColumnsTo(view);
        if (m_table->viewport()->width() == view)
            break;
    }
    m_fitting = false;
}

void FlexGrid::fitColumnsTo(int view)
{
    QList<int> width(Cols(), 0);
    int designed = 0, wanted = 0;
    for (int c = 0; c < Cols(); ++c) {
        if (m_table->isColumnHidden(c))
            continue;
        designed += designedWidth(c);
        width[c] = std::max(designedWidth(c), figureWidth(c));
        wanted += width[c];
    }
    // What the giving columns can give, down to their headings.
    QList<int> giving;
    int canGive = 0;
    for (int c : std::as_const(m_givingCols))
        if (c >= 0 && c < Cols() && !m_table->isColumnHidden(c) && colFigure(c) == Figure::None) {
            giving << c;
            canGive += std::max(0, width[c] - headingWidth(c));
        }
    int give = wanted - view;
    if (give > canGive)  // the grid scrolls: no wider than the screen made it
        give = std::min(canGive, wanted - std::max(view, designed));
    if (give > 0 && canGive > 0) {
        // Each gives its share of what it can give; what rounding leaves, the first that
        // still can.
        QList<int> slack;
        int left = give;
        for (int c : std::as_const(giving)) {
            slack << std::max(0, width[c] - headingWidth(c));
            const int share = std::min(slack.last(), int(qint64(give) * slack.last() / canGive));
            width[c] -= share;
            slack.last() -= share;
            left -= share;
        }
        for (int i = 0; i < giving.size() && left > 0; ++i) {
            const int share = std::min(left, slack[i]);
            width[giving[i]] -= share;
            left -= share;
        }
    }
    for (int c = 0; c < Cols(); ++c)
        if (!m_table->isColumnHidden(c) && m_table->columnWidth(c) != width[c])
            m_table->setColumnWidth(c, width[c]);
}

QRect FlexGrid::editorRectForText(const QRect& cell, const QRect& room) const
{
    // A text column's box scrolls its text as any line edit does; a figure column's
    // shows the whole figure typed.
    const QString text = m_edit->text();
    if (colFigure(m_col) == Figure::None || !isFigureText(text) || !room.isValid())
        return cell;
    // The box's border, padding and the line edit's own margins around the text, and
    // the caret after it.
    QStyleOptionFrame frame;
    frame.initFrom(m_edit);
    frame.rect = QRect(0, 0, 200, cell.height());
    frame.lineWidth = 0;
    const QRect contents = m_edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, m_edit);
    const int chrome = frame.rect.width() - contents.width() + 2 * 2 + 2;
    const int need = cellTextWidth(m_edit->font(), text) + chrome;
    if (need <= cell.width())
        return cell;
    QRect r = cell;
    r.setRight(std::min(room.right(), cell.left() + need - 1));
    if (r.width() < need)
        r.setLeft(std::max(room.left(), r.right() + 1 - need));
    return r;
}

} // namespace velto
