// FlexGrid: the widths that hold the figures, and the open editor widened for the
// figure typed into it.
#include "core/ui/flexgrid.h"
#include "core/ui/gridfigures.h"
#include "core/ui/windowplace.h"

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

// The width of a cell whose text takes `text` pixels: the grid's line and the style's
// margin a side (as the grid's cells are drawn), and a little air besides, so that the
// text does not touch the grid's lines.
int cellWidthHolding(const QTableWidget* table, int text)
{
    constexpr int air = 4;
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return text + 2 * margin + (table->showGrid() ? 1 : 0) + air;
}

// A column shown narrower than this would read as a line between its neighbours.
constexpr int MinimumShown = 20;

// The width a column's heading needs to read whole: its widest line and the header's
// margin a side.
int headingWidth(const QTableWidget* table, int col)
{
    const QTableWidgetItem* h = table->horizontalHeaderItem(col);
    if (!h)
        return 0;
    const QHeaderView* header = table->horizontalHeader();
    const QFontMetrics fm(header->font());
    int widest = 0;
    for (const QString& line : h->text().split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line.simplified()));
    return widest > 0 ? widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2 : 0;
}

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
    case Figure::Percent:
        return QStringLiteral("100.00");
    case Figure::None:
    case Figure::Given:
        break;
    }
    return QString();
}

QString FlexGrid::longestFigureOf(int col) const
{
    const Figure figure = colFigure(col);
    if (figure == Figure::Given)
        return optc(col)->longest;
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

void FlexGrid::setColFigure(int col, const QString& longest) { setColFigures({col}, longest); }

void FlexGrid::setColFigures(const QList<int>& cols, const QString& longest)
{
    for (int c : cols)
        if (c >= 0 && c < Cols()) {
            opt(c).figure = longest.isEmpty() ? Figure::None : Figure::Given;
            opt(c).longest = longest;
        }
    fitColumns();
}

FlexGrid::Figure FlexGrid::colFigure(int col) const
{
    const ColOptions* o = optc(col);
    return o ? o->figure : Figure::None;
}

void FlexGrid::setGivingCols(const QList<int>& cols) { setGivingCols(cols, cols.value(0, -1)); }

void FlexGrid::setGivingCols(const QList<int>& cols, int roomCol)
{
    m_givingCols = cols;
    m_roomCol = roomCol;
    fitColumns();
}

int FlexGrid::designedWidth(int col) const
{
    const ColOptions* o = optc(col);
    if (!o || m_table->isColumnHidden(col))
        return 0;
    return o->designedWidth >= 0 ? o->designedWidth : m_table->columnWidth(col);
}

int FlexGrid::figureWidth(int col) const
{
    const QString longest = longestFigureOf(col);
    if (longest.isEmpty())
        return 0;
    return cellWidthHolding(m_table, std::max(cellTextWidth(m_table->font(), longest), ownTypeTextWidth(col)));
}

void FlexGrid::setTextsFit(bool on)
{
    m_textsFit = on;
    m_textsWidth.clear();
    fitColumns();
}

void FlexGrid::textsChanged()
{
    if (!m_textsFit)
        return;
    m_textsWidth.clear();
    // Measured once after the lines are filled, not again for every cell written.
    if (m_textsFitQueued)
        return;
    m_textsFitQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        if (m_textsFitQueued)
            fitColumns();
    }, Qt::QueuedConnection);
}

int FlexGrid::textsWidth(int col)
{
    if (!m_textsFit || col < 0 || col >= Cols() || colFigure(col) != Figure::None || m_table->isColumnHidden(col))
        return 0;
    if (m_textsWidth.size() != Cols()) {
        QList<int> widest(Cols(), 0);
        for (int tr = 0; tr < m_table->rowCount(); ++tr) {
            // A line shown as one cell across its columns is no column's text.
            if (tr < m_rowAttr.size() && m_rowAttr[tr].mergeable)
                continue;
            for (int c = 0; c < Cols(); ++c)
                if (const QTableWidgetItem* it = m_table->item(tr, c); it && !it->text().isEmpty())
                    widest[c] = std::max(widest[c], cellTextWidth(it->data(Qt::FontRole).isValid() ? it->font() : m_table->font(),
                                                                  it->text()));
        }
        for (int& w : widest)
            w = w > 0 ? cellWidthHolding(m_table, w) : 0;
        m_textsWidth = widest;
    }
    return m_textsWidth[col];
}

// Ten characters of the font as it sets text on average: enough of a code, a name or a
// remark to tell the lines apart; the whole text shows in the open cell.
int FlexGrid::givingFloor() const { return 10 * QFontMetrics(m_table->font()).averageCharWidth(); }

void FlexGrid::fitColumns()
{
    bool figures = false;
    for (const ColOptions& o : std::as_const(m_cols))
        figures = figures || o.figure != Figure::None;
    if (m_fitting || (!figures && m_givingCols.isEmpty() && !m_textsFit))
        return;
    m_textsFitQueued = false;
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

namespace {

// Takes `give` pixels off the columns, each giving its share of what it can give (its
// slack); what rounding leaves, the first that still can.
void giveWidth(QList<int>& width, const QList<int>& cols, QList<int> slack, int give)
{
    qint64 canGive = 0;
    for (int s : std::as_const(slack))
        canGive += s;
    if (give <= 0 || canGive <= 0)
        return;
    int left = give;
    for (int i = 0; i < cols.size(); ++i) {
        const int share = std::min(slack[i], int(give * qint64(slack[i]) / canGive));
        width[cols[i]] -= share;
        slack[i] -= share;
        left -= share;
    }
    for (int i = 0; i < cols.size() && left > 0; ++i) {
        const int share = std::min(left, slack[i]);
        width[cols[i]] -= share;
        left -= share;
    }
}

} // namespace

void FlexGrid::fitColumnsToSight()
{
    if (m_fitWatch && !m_fitting && columnsInSightAtRest(m_table->viewport()) != m_fittedSight)
        fitColumns();
}

void FlexGrid::fitColumnsTo(int view)
{
    m_fittedSight = columnsInSightAtRest(m_table->viewport());
    // A screen wider than the main window's working area is cut by the area's edge: the
    // columns are fitted to the room in sight, so that a long name pushes no figure of
    // the line out of sight. The room is measured with the area at its start, as the
    // screen opens: a scroll of the area never lays the columns out again, so no cell
    // moves from under a click.
    const QRect& seen = m_fittedSight;
    const int inSight = seen.isValid() && seen.left() <= 0 ? std::min(view, seen.right() + 1) : view;
    QList<int> width(Cols(), 0);
    int designed = 0, wanted = 0;
    for (int c = 0; c < Cols(); ++c) {
        if (m_table->isColumnHidden(c))
            continue;
        designed += designedWidth(c);
        width[c] = std::max({designedWidth(c), figureWidth(c), std::min(textsWidth(c), inSight)});
        wanted += width[c];
    }
    auto isText = [this](int c) {
        return c >= 0 && c < Cols() && !m_table->isColumnHidden(c) && colFigure(c) == Figure::None;
    };
    // What the giving columns can give, down to ten characters each; then, where that
    // is not enough, the figure columns the room the screen gave them beyond their
    // longest figure.
    const int floor = givingFloor();
    QList<int> texts, textSlack, figures, figureSlack;
    int textCanGive = 0, figuresCanGive = 0;
    for (int c : std::as_const(m_givingCols))
        if (isText(c) && !texts.contains(c)) {
            texts << c;
            textSlack << std::max(0, width[c] - floor);
            textCanGive += textSlack.last();
        }
    for (int c = 0; c < Cols(); ++c)
        if (!m_table->isColumnHidden(c) && colFigure(c) != Figure::None) {
            figures << c;
            figureSlack << width[c] - figureWidth(c);
            figuresCanGive += figureSlack.last();
        }
    const int over = wanted - inSight;
    if (m_textsFit && over > 0) {
        // A report: first the room that neither a column's texts (its figures) nor its
        // heading need, then the giving columns down to ten characters; what still does
        // not fit scrolls sideways, every other text whole.
        QList<int> cols, spare;
        for (int c = 0; c < Cols(); ++c) {
            if (m_table->isColumnHidden(c))
                continue;
            const int keeps = std::max({colFigure(c) != Figure::None ? figureWidth(c) : std::min(textsWidth(c), inSight),
                                        headingWidth(m_table, c), std::min(width[c], MinimumShown)});
            cols << c;
            spare << std::max(0, width[c] - keeps);
        }
        giveWidth(width, cols, spare, over);
        int left = -inSight;
        for (int c = 0; c < Cols(); ++c)
            left += width[c];
        for (int i = 0; i < texts.size(); ++i)
            textSlack[i] = std::max(0, width[texts[i]] - floor);
        giveWidth(width, texts, textSlack, left);
    } else if (over > 0 && over <= textCanGive + figuresCanGive) {
        giveWidth(width, texts, textSlack, std::min(over, textCanGive));
        giveWidth(width, figures, figureSlack, over - std::min(over, textCanGive));
    } else if (over > 0) {
        // The grid scrolls: the text gives only what the figures took, no wider than the
        // screen made it.
        giveWidth(width, texts, textSlack, std::min(textCanGive, wanted - std::max(view, designed)));
    } else if (over < 0 && isText(m_roomCol)) {
        width[m_roomCol] -= over;  // a wider view: the name reads whole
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
