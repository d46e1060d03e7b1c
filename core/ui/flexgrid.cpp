#include "core/ui/flexgrid.h"
#include "core/ui/gridfigures.h"
#include "core/ui/gridheadings.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/windowplace.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messagecount.h"
#include "core/platform/messages.h"
#include "core/platform/textnumber.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace velto {

namespace {
constexpr int LimitRole = Qt::UserRole + 11;
constexpr int BoldRole = Qt::UserRole + 12;
constexpr int UnderlineRole = Qt::UserRole + 13;
constexpr int FontSizeRole = Qt::UserRole + 14;

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

bool readsAsNumber(const QString& s) { return parseNumber(s, Blank::Refused).isValid(); }

QListWidgetItem* chosenEntry(const QListWidget* list)
{
    if (!list)
        return nullptr;
    if (list->selectionMode() == QAbstractItemView::SingleSelection
        || list->selectionMode() == QAbstractItemView::NoSelection) {
        const auto sel = list->selectedItems();
        return sel.isEmpty() ? nullptr : sel.first();
    }
    // Multi-select lists: the typed text moves the current entry only.
    return list->currentItem();
}

// The grids alive, for what a message coming asks of them all.
QList<FlexGrid*>& liveGrids()
{
    static QList<FlexGrid*> grids;
    return grids;
}

// The user's last key or click, as the count of plain messages (a refusal, an
// information) answered by then. A cell opened after one was answered since (a refusal
// putting the editor back on the cell it names) is not a cell the user reached for: its
// pick list, laid over the lines below, would take the click he aims at the next line.
// So the list waits for his next key. A question he answered is no such message: the
// cell the program opens on his Yes or No shows its list.
class InputWatch : public QObject {
public:
    // Watching from the first grid made, so that a refusal is known as one also when it
    // opens the program's first cell.
    static InputWatch* instance()
    {
        static QPointer<InputWatch> watch;
        if (!watch && qApp) {
            watch = new InputWatch(qApp);
            qApp->installEventFilter(watch);
            static bool hooked = false;
            if (!hooked) {
                hooked = true;
                // A plain message is read over the screen as it stands: no open cell's list
                // stays over the lines, whatever the screen does first (a refusal that puts
                // the editor back on its cell before it tells).
                beforePlainMessage([] {
                    for (FlexGrid* g : std::as_const(liveGrids()))
                        if (g->isPickListShown())
                            g->showPickList(false);
                });
            }
        }
        return watch;
    }
    static bool messageSinceInput()
    {
        const InputWatch* watch = instance();
        return watch && plainMessagesAnswered() != watch->m_answeredAtInput;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_answeredAtInput = plainMessagesAnswered();
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit InputWatch(QObject* parent) : QObject(parent), m_answeredAtInput(plainMessagesAnswered()) {}
    quint64 m_answeredAtInput;
};

// The open gate passed for the rest of one attempt (while set): the openings the
// attempt makes in turn (a click's first line, a cell handed on to) do not ask again.
class GatePassed {
public:
    GatePassed(bool& flag, bool set) : m_flag(flag), m_was(flag) { m_flag = m_flag || set; }
    ~GatePassed() { m_flag = m_was; }
    GatePassed(const GatePassed&) = delete;
    GatePassed& operator=(const GatePassed&) = delete;

private:
    bool& m_flag;
    bool m_was;
};
} // namespace

// One grid at a time is held, the one clicked last: any key typed anywhere lets it go
// (bringing its open cell into view first), and so does a press outside it.
class FlexGrid::ClickHold : public QObject {
public:
    static void hold(FlexGrid* grid)
    {
        ClickHold* watch = instance();
        if (watch->m_grid && watch->m_grid != grid)
            watch->m_grid->letGo(false);
        watch->m_grid = grid;
    }
    // A grid going away is let go while it is still whole: the watch never sees it
    // half destroyed (its children are deleted, and their events pass here, after).
    static void release(const FlexGrid* grid)
    {
        if (ClickHold* watch = s_watch; watch && watch->m_grid == grid)
            watch->m_grid = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!m_grid)
            return false;
        if (e->type() == QEvent::KeyPress) {
            const QPointer<FlexGrid> grid = std::exchange(m_grid, nullptr);
            grid->letGo(true);
        } else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && !m_grid->isAncestorOf(w)) {
                const QPointer<FlexGrid> grid = std::exchange(m_grid, nullptr);
                grid->letGo(false);
            }
        }
        return false;
    }

private:
    static ClickHold* instance()
    {
        if (!s_watch)
            s_watch = new ClickHold(qApp);
        return s_watch;
    }
    static inline QPointer<ClickHold> s_watch;
    explicit ClickHold(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }
    QPointer<FlexGrid> m_grid;
};

void FlexGrid::holdStill()
{
    m_clickHeld = true;
    ClickHold::hold(this);
    // A table view brings the cell pressed into view itself once the double-click time
    // has passed: not the press that holds the grid. Dragging a selection past the edge
    // still scrolls it.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_table), static_cast<QAbstractItemView*>(m_frozen)}) {
        if (!view->hasAutoScroll())
            continue;
        view->setAutoScroll(false);
        QMetaObject::invokeMethod(view, [view] { view->setAutoScroll(true); }, Qt::QueuedConnection);
    }
}

void FlexGrid::letGo(bool show)
{
    if (!m_clickHeld)
        return;
    m_clickHeld = false;
    if (show)
        keepOpenCellInView();
}

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent)
{
    InputWatch::instance();
    liveGrids().append(this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("table"));
    m_table->setHorizontalHeader(new GridHeadings(m_table));
    lay->addWidget(m_table);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->verticalHeader()->hide();
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->horizontalHeader()->setHighlightSections(false);
    // Tab leaves the grid (in an open cell it moves the box: editorKey).
    m_table->setTabKeyNavigation(false);
    // The focus given to the grid goes to its table, which takes the grid's keys.
    setFocusProxy(m_table);
    setHeaderBold(true);

    m_frozen = new QTableView(m_table);
    m_frozen->setObjectName(QStringLiteral("frozen"));
    m_frozen->setHorizontalHeader(new GridHeadings(m_frozen));
    m_frozen->setModel(m_table->model());
    m_frozen->setSelectionModel(m_table->selectionModel());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setDefaultSectionSize(m_table->verticalHeader()->defaultSectionSize());
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->horizontalHeader()->setHighlightSections(false);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    m_table->viewport()->stackUnder(m_frozen);
    m_frozen->hide();
    // Figures read whole or not at all: in the table, a cell the frozen columns cover
    // in part is cut as one the edge cuts. Only a column declared a figure column shows
    // the mark of a figure too wide for it.
    const auto figureColumn = [this](int col) { return colFigure(col) != Figure::None; };
    m_table->setItemDelegate(new WholeFigureDelegate([this](int col) { return visibleArea(col); }, figureColumn, m_table));
    m_frozen->setItemDelegate(new WholeFigureDelegate(
        [this](int) { return m_frozen->viewport()->rect() & unclipped(m_frozen->viewport()); }, figureColumn, m_frozen));
    setHeaderBold(m_headerBold);

    m_edit = new QLineEdit(m_table);
    m_edit->setObjectName(QStringLiteral("txtEdit"));
    m_edit->setFrame(false);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(highlight); padding: 0 2px; }"));
    m_edit->hide();
    m_edit->installEventFilter(this);
    m_numberValidator = new NumberTextValidator(KeyFilterOptions(), m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &FlexGrid::onEditorText);
    // The box widens, or narrows back, with the figure typed into it.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { placeEditor(); });

    connect(m_table, &QTableWidget::cellClicked, this, &FlexGrid::onTableClicked);
    // The second click of a double-click on a cell that the first sent elsewhere (a
    // line's name opening its rate) lands on the table, not on the open box: it does
    // what the first did, so the box and the focus stay together in the cell it opened.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int tr, int col) {
        if (isEditorVisible() && (tr + m_fixedRows != m_row || col != m_col))
            onTableClicked(tr, col);
    });
    connect(m_frozen, &QTableView::clicked, this,
            [this](const QModelIndex& i) { onTableClicked(i.row(), i.column()); });
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { onTableClicked(-1, col); });
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { onTableClicked(-1, col); });
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        levelFrozen();
        onScroll();
    });
    // The frozen columns stand level with the lines at every scroll: the table leads, and
    // the frozen view follows it also when its own range grows after the table's (a line
    // added at the foot scrolls the table before the frozen view has laid out the new line,
    // which showed each line's number one short), or when it scrolls itself (the current
    // cell it shares with the table brought into its view).
    connect(m_frozen->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { levelFrozen(); });
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { levelFrozen(); });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // A scroll may paint only the strip it uncovers: a figure it makes whole, or
        // cuts, is painted again whole or not at all.
        m_table->viewport()->update();
        onScroll();
    });
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int) {
        updateFrozen();
        placeEditor();
        placeList();
    });
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    m_frozen->viewport()->installEventFilter(this);
    // A report's columns follow the texts of its lines (setTextsFit).
    const QAbstractItemModel* model = m_table->model();
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole)
                    || roles.contains(Qt::FontRole))
                    textsChanged();
            });
    for (auto rows : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, rows, this, [this] { textsChanged(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { textsChanged(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { textsChanged(); });

    installEventFilter(this);
    watchAncestors();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && qobject_cast<QAbstractButton*>(now) && now->window() == window())
            hideEditor();
    });
}

FlexGrid::~FlexGrid()
{
    liveGrids().removeOne(this);
    ClickHold::release(this);
    // The table, emptied as it goes after this grid's members, tells no one.
    m_table->model()->disconnect(this);
}

// ---- shape --------------------------------------------------------------------------

int FlexGrid::Rows() const { return m_table->rowCount() + m_fixedRows; }

void FlexGrid::setRows(int rows)
{
    const int want = std::max(0, rows - m_fixedRows);
    const int had = m_table->rowCount();
    if (m_row >= rows)
        hideEditor();
    m_table->setRowCount(want);
    m_rowAttr.resize(want);
    for (int tr = had; tr < want; ++tr)
        styleFixedCells(tr + m_fixedRows);
    queueMerges();
}

int FlexGrid::Cols() const { return m_table->columnCount(); }

void FlexGrid::setCols(int cols)
{
    cols = std::max(0, cols);
    if (m_col >= cols)
        hideEditor();
    m_table->setColumnCount(cols);
    m_cols.resize(cols);
    for (int c = 0; c < cols; ++c)
        if (!m_table->horizontalHeaderItem(c))
            m_table->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    for (int r = m_fixedRows; r < Rows(); ++r)
        styleFixedCells(r);
    updateFrozen();
}

void FlexGrid::setFixedRows(int rows)
{
    // Every text of the heading rows lives in the header's items: with two rows the
    // item keeps each row's text in a role of its own and shows them as two lines.
    QStringList row0;
    for (int c = 0; c < Cols(); ++c)
        row0 << TextMatrix(0, c);
    const int before = m_fixedRows;
    m_fixedRows = std::clamp(rows, 0, 2);
    if (before != m_fixedRows && before > 0 && m_fixedRows > 0)
        for (int c = 0; c < Cols(); ++c) {
            setTextMatrix(0, c, row0[c]);
            if (m_fixedRows == 2)  // a new second heading row starts empty
                setTextMatrix(1, c, QString());
        }
    m_table->horizontalHeader()->setVisible(m_fixedRows > 0);
    m_frozen->horizontalHeader()->setVisible(m_fixedRows > 0);
    updateFrozen();
}

void FlexGrid::setFixedCols(int cols)
{
    m_fixedCols = std::max(0, cols);
    for (int r = m_fixedRows; r < Rows(); ++r)
        styleFixedCells(r);
    updateFrozen();
}

QTableWidgetItem* FlexGrid::item(int row, int col) const
{
    if (row < m_fixedRows || row >= Rows() || col < 0 || col >= Cols())
        return nullptr;
    return m_table->item(tableRow(row), col);
}

QTableWidgetItem* FlexGrid::ensureItem(int row, int col)
{
    if (row < m_fixedRows || row >= Rows() || col < 0 || col >= Cols())
        return nullptr;
    QTableWidgetItem* it = m_table->item(tableRow(row), col);
    if (!it) {
        it = new QTableWidgetItem();
        it->setTextAlignment(opt(col).align);
        if (col < m_fixedCols) {
            it->setFlags(Qt::ItemIsEnabled);
            it->setBackground(palette().color(QPalette::Button));
        } else {
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        m_table->setItem(tableRow(row), col, it);
    }
    return it;
}

void FlexGrid::styleFixedCells(int row)
{
    for (int c = 0; c < std::min(m_fixedCols, Cols()); ++c)
        ensureItem(row, c);
}

FlexGrid::ColOptions& FlexGrid::opt(int col)
{
    static ColOptions none;
    if (col < 0 || col >= m_cols.size()) {
        none = ColOptions();
        return none;
    }
    return m_cols[col];
}

const FlexGrid::ColOptions* FlexGrid::optc(int col) const
{
    return (col >= 0 && col < m_cols.size()) ? &m_cols[col] : nullptr;
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    if (col < 0 || col >= Cols())
        return QString();
    if (row < m_fixedRows) {
        if (row < 0)
            return QString();
        const auto* h = m_table->horizontalHeaderItem(col);
        if (!h)
            return QString();
        return m_fixedRows == 2 ? h->data(HeadingRole + row).toString() : h->text();
    }
    const auto* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (col < 0 || col >= Cols() || row < 0)
        return;
    if (row < m_fixedRows) {
        auto* h = m_table->horizontalHeaderItem(col);
        if (!h)
            m_table->setHorizontalHeaderItem(col, h = new QTableWidgetItem());
        if (m_fixedRows == 2) {
            h->setData(HeadingRole + row, text);
            h->setText(h->data(HeadingRole).toString() + QLatin1Char('\n') + h->data(HeadingRole + 1).toString());
        } else {
            h->setText(text);
        }
        return;
    }
    if (auto* it = ensureItem(row, col)) {
        it->setText(text);
        if (row == m_row && col == m_col && m_edit->isVisible() && m_edit->text() != text) {
            m_loading = true;
            m_edit->setText(text);
            m_loading = false;
        }
        if (m_ownTypes && hasOwnType(it))
            ownTypeChanged(col, true);
    }
    if (!m_mergeCols.isEmpty() || (tableRow(row) < m_rowAttr.size() && m_rowAttr[tableRow(row)].mergeable))
        queueMerges();
}

Decimal FlexGrid::decimalAt(int row, int col, bool* ok) const
{
    const Decimal d = parseNumber(TextMatrix(row, col));
    if (ok)
        *ok = d.isValid();
    return d;
}

bool FlexGrid::isNumberColumn(int col) const
{
    const ColOptions* o = optc(col);
    return o && o->filterOn && o->filter.extraChars.isEmpty();
}

QString FlexGrid::numberRefusal(int* row, int* col) const
{
    for (int r = firstDataRow(); r <= lastRow(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            if (!isNumberColumn(c))
                continue;
            QString heading = m_fixedRows > 0 ? TextMatrix(0, c).trimmed() : QString();
            if (heading.isEmpty())
                heading = QStringLiteral("Column %1").arg(c);
            const QString why = velto::numberRefusal(QStringLiteral("In Row: %1 , %2").arg(r).arg(heading),
                                                     TextMatrix(r, c), Blank::Zero, !optc(c)->filter.allowPoint);
            if (!why.isEmpty()) {
                if (row)
                    *row = r;
                if (col)
                    *col = c;
                return why;
            }
        }
    }
    return QString();
}

bool FlexGrid::checkNumbers(const QString& title)
{
    int r = -1, c = -1;
    const QString why = numberRefusal(&r, &c);
    if (why.isEmpty())
        return true;
    msgStop(why, title);
    if (isCellEditable(r, c))
        openCell(r, c);
    return false;
}

int FlexGrid::ColWidth(int col) const
{
    if (m_textsFitQueued)  // a report's lines changed: its columns as they will show
        const_cast<FlexGrid*>(this)->fitColumns();
    if (col < 0 || col >= Cols() || m_table->isColumnHidden(col))
        return 0;
    return m_table->columnWidth(col);
}

void FlexGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= Cols())
        return;
    if (width <= 0) {
        m_table->setColumnHidden(col, true);
        if (col == m_col)
            hideEditor();
    } else {
        m_table->setColumnHidden(col, false);
        m_table->setColumnWidth(col, width);
        opt(col).designedWidth = width;
    }
    fitColumns();
    updateFrozen();
}

void FlexGrid::keepColumnsInView()
{
    int columns = 0;
    for (int c = 0; c < Cols(); ++c)
        columns += m_table->isColumnHidden(c) ? 0 : std::max({designedWidth(c), figureWidth(c), textsWidth(c)});
    const int bar = m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table);
    setMinimumWidth(columns + 2 * m_table->frameWidth() + bar);
}

void FlexGrid::setColHidden(int col, bool hidden)
{
    if (col < 0 || col >= Cols())
        return;
    m_table->setColumnHidden(col, hidden);
    if (hidden && col == m_col)
        hideEditor();
    fitColumns();
    updateFrozen();
}

bool FlexGrid::isColHidden(int col) const { return ColWidth(col) == 0; }

int FlexGrid::RowHeight(int row) const
{
    if (row < m_fixedRows)
        return m_table->horizontalHeader()->isVisible() ? m_table->horizontalHeader()->height() / m_fixedRows : 0;
    if (row >= Rows() || m_table->isRowHidden(tableRow(row)))
        return 0;
    return m_table->rowHeight(tableRow(row));
}

void FlexGrid::setRowHeight(int row, int height)
{
    if (row < m_fixedRows || row >= Rows())
        return;
    const int tr = tableRow(row);
    if (height <= 0) {
        m_table->setRowHidden(tr, true);
        m_frozen->setRowHidden(tr, true);
        if (row == m_row)
            hideEditor();
    } else {
        m_table->setRowHidden(tr, false);
        m_frozen->setRowHidden(tr, false);
        m_table->setRowHeight(tr, height);
        m_frozen->setRowHeight(tr, height);
    }
    queueMerges();
}

void FlexGrid::setFormatString(const QString& format)
{
    const QStringList parts = format.split(QLatin1Char('|'));
    if (Cols() < parts.size())
        setCols(parts.size());
    const QFontMetrics fm(m_table->horizontalHeader()->font());
    for (int c = 0; c < parts.size(); ++c) {
        QString p = parts[c];
        const QString t = p.trimmed();
        if (t.startsWith(QLatin1Char('<')) || t.startsWith(QLatin1Char('^')) || t.startsWith(QLatin1Char('>'))) {
            const QChar a = t[0];
            setColAlignment(c, a == QLatin1Char('<')   ? Qt::AlignLeft | Qt::AlignVCenter
                               : a == QLatin1Char('^') ? Qt::AlignHCenter | Qt::AlignVCenter
                                                       : Qt::AlignRight | Qt::AlignVCenter);
            p.remove(p.indexOf(a), 1);
        }
        if (m_fixedRows > 0)
            setTextMatrix(0, c, p.trimmed());
        setColWidth(c, fm.horizontalAdvance(p) + 12);
    }
}

void FlexGrid::setHeaders(const QStringList& headings)
{
    if (Cols() < headings.size())
        setCols(headings.size());
    for (int c = 0; c < headings.size(); ++c)
        setTextMatrix(0, c, headings[c]);
    fitColumns();
}

void FlexGrid::setHeaderBold(bool bold)
{
    m_headerBold = bold;
    QFont f = m_table->horizontalHeader()->font();
    f.setBold(bold);
    m_table->horizontalHeader()->setFont(f);
    if (m_frozen)
        m_frozen->horizontalHeader()->setFont(f);
    fitColumns();
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= Cols())
        return;
    opt(col).align = alignment;
    for (int r = m_fixedRows; r < Rows(); ++r)
        if (auto* it = item(r, col))
            it->setTextAlignment(alignment);
}

Qt::Alignment FlexGrid::colAlignment(int col) const
{
    const ColOptions* o = optc(col);
    return o ? o->align : Qt::AlignLeft | Qt::AlignVCenter;
}

void FlexGrid::clearData()
{
    hideEditor();
    m_table->clearSpans();
    m_frozen->clearSpans();
    m_table->setRowCount(0);
    m_rowAttr.clear();
    m_row = -1;
    if (m_ownTypes) {
        // The columns a totals row in a type of its own widened are as their figures make them again.
        m_ownTypes = false;
        fitColumns();
    }
    // The lines that follow (another document, or the one just saved shown again) start
    // at the grid's left, as on a freshly opened screen: not scrolled where the last
    // cell typed left it, with the item code cut at the left.
    m_table->horizontalScrollBar()->setValue(0);
}

int FlexGrid::addRow(const QStringList& cells)
{
    const int row = Rows();
    insertRow(row, cells);
    return row;
}

void FlexGrid::insertRow(int row, const QStringList& cells)
{
    row = std::clamp(row, m_fixedRows, Rows());
    const int tr = tableRow(row);
    m_table->insertRow(tr);
    m_rowAttr.insert(tr, RowAttr());
    if (m_row >= row) {
        ++m_row;
        placeEditor();
    }
    styleFixedCells(row);
    for (int c = 0; c < std::min<int>(cells.size(), Cols()); ++c)
        ensureItem(row, c)->setText(cells[c]);
    queueMerges();
}

void FlexGrid::removeRow(int row)
{
    if (row < m_fixedRows || row >= Rows())
        return;
    if (row == m_row) {
        hideEditor();
        m_row = -1;
    } else if (row < m_row) {
        --m_row;
    }
    const int tr = tableRow(row);
    m_table->removeRow(tr);
    if (tr < m_rowAttr.size())
        m_rowAttr.removeAt(tr);
    placeEditor();
    queueMerges();
}

// ---- cells ------------------------------------------------------------------------------

void FlexGrid::applyCellFont(QTableWidgetItem* it)
{
    QFont f = m_table->font();
    f.setBold(it->data(BoldRole).toBool() || it->data(LimitRole).toBool());
    f.setUnderline(it->data(UnderlineRole).toBool());
    if (const int size = it->data(FontSizeRole).toInt(); size > 0)
        f.setPointSize(size);
    it->setFont(f);
}

void FlexGrid::setCellLimitMark(int row, int col, bool marked)
{
    auto* it = ensureItem(row, col);
    if (!it)
        return;
    if (marked) {
        it->setData(LimitRole, true);
        it->setForeground(QColor(255, 0, 0));
    } else {
        it->setData(LimitRole, QVariant());
        it->setData(Qt::ForegroundRole, QVariant());
    }
    applyCellFont(it);
}

bool FlexGrid::cellLimitMark(int row, int col) const
{
    const auto* it = item(row, col);
    return it && it->data(LimitRole).toBool();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color)
{
    if (auto* it = ensureItem(row, col))
        it->setData(Qt::ForegroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor FlexGrid::cellForeColor(int row, int col) const
{
    const auto* it = item(row, col);
    if (it && it->data(Qt::ForegroundRole).isValid())
        return it->foreground().color();
    return m_table->palette().color(QPalette::Text);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color)
{
    if (auto* it = ensureItem(row, col))
        it->setData(Qt::BackgroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor FlexGrid::cellBackColor(int row, int col) const
{
    const auto* it = item(row, col);
    if (it && it->data(Qt::BackgroundRole).isValid())
        return it->background().color();
    return m_table->palette().color(QPalette::Base);
}

void FlexGrid::setCellBold(int row, int col, bool bold)
{
    if (auto* it = ensureItem(row, col)) {
        it->setData(BoldRole, bold ? QVariant(true) : QVariant());
        applyCellFont(it);
        ownTypeChanged(col, bold);
    }
}

bool FlexGrid::cellBold(int row, int col) const
{
    const auto* it = item(row, col);
    return it && (it->data(BoldRole).toBool() || it->data(LimitRole).toBool());
}

void FlexGrid::setCellUnderline(int row, int col, bool underline)
{
    if (auto* it = ensureItem(row, col)) {
        it->setData(UnderlineRole, underline ? QVariant(true) : QVariant());
        applyCellFont(it);
    }
}

void FlexGrid::setCellFontSize(int row, int col, int points)
{
    if (auto* it = ensureItem(row, col)) {
        it->setData(FontSizeRole, points > 0 ? QVariant(points) : QVariant());
        applyCellFont(it);
        ownTypeChanged(col, points > 0);
    }
}

void FlexGrid::ownTypeChanged(int col, bool given)
{
    m_ownTypes = m_ownTypes || given;
    if (m_ownTypes && colFigure(col) != Figure::None)
        fitColumns();
}

bool FlexGrid::hasOwnType(const QTableWidgetItem* it) const
{
    return it && (it->data(BoldRole).toBool() || it->data(FontSizeRole).toInt() > 0);
}

int FlexGrid::ownTypeTextWidth(int col) const
{
    if (!m_ownTypes)
        return 0;
    int widest = 0;
    for (int tr = 0; tr < m_table->rowCount(); ++tr) {
        const QTableWidgetItem* it = m_table->item(tr, col);
        if (hasOwnType(it) && isFigureText(it->text()))
            widest = std::max(widest, cellTextWidth(it->font(), it->text()));
    }
    return widest;
}

int FlexGrid::cellFontSize(int row, int col) const
{
    const auto* it = item(row, col);
    return it && it->data(FontSizeRole).toInt() > 0 ? it->data(FontSizeRole).toInt() : m_table->font().pointSize();
}

bool FlexGrid::cellUnderline(int row, int col) const
{
    const auto* it = item(row, col);
    return it && it->data(UnderlineRole).toBool();
}

void FlexGrid::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    if (auto* it = ensureItem(row, col))
        it->setTextAlignment(alignment);
}

QString FlexGrid::clip(int row1, int col1, int row2, int col2) const
{
    QStringList lines;
    for (int r = row1; r <= row2; ++r) {
        QStringList cells;
        for (int c = col1; c <= col2; ++c)
            cells << TextMatrix(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\r'));
}

void FlexGrid::setClip(int row1, int col1, const QString& clipText)
{
    const QStringList lines = clipText.split(QLatin1Char('\r'));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size(); ++j)
            if (row1 + i < Rows() && col1 + j < Cols())
                setTextMatrix(row1 + i, col1 + j, cells[j]);
    }
}

void FlexGrid::sortRows(int col, bool ascending, SortKind kind)
{
    if (col < 0 || col >= Cols() || dataRowCount() < 2)
        return;
    hideEditor();
    m_table->clearSpans();
    m_frozen->clearSpans();
    struct Line {
        QList<QTableWidgetItem*> cells;
        RowAttr attr;
        QString key;
    };
    QList<Line> lines;
    for (int tr = 0; tr < m_table->rowCount(); ++tr) {
        Line l;
        for (int c = 0; c < Cols(); ++c)
            l.cells << m_table->takeItem(tr, c);
        l.attr = tr < m_rowAttr.size() ? m_rowAttr[tr] : RowAttr();
        l.key = l.cells[col] ? l.cells[col]->text() : QString();
        lines << l;
    }
    auto less = [kind](const QString& a, const QString& b) {
        if (kind == SortKind::Numeric || (kind == SortKind::Generic && readsAsNumber(a) && readsAsNumber(b))) {
            // Texts that are not numbers come first, in their own order.
            const Decimal x = parseNumber(a), y = parseNumber(b);
            if (!x.isValid() || !y.isValid())
                return !x.isValid() && y.isValid();
            return x < y;
        }
        return a.compare(b, Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(lines.begin(), lines.end(), [&](const Line& x, const Line& y) {
        return ascending ? less(x.key, y.key) : less(y.key, x.key);
    });
    for (int tr = 0; tr < lines.size(); ++tr) {
        for (int c = 0; c < Cols(); ++c)
            if (lines[tr].cells[c])
                m_table->setItem(tr, c, lines[tr].cells[c]);
        if (tr < m_rowAttr.size())
            m_rowAttr[tr] = lines[tr].attr;
    }
    queueMerges();
}

// ---- merging and freezing ------------------------------------------------------------

void FlexGrid::setMergeCols(const QList<int>& cols, bool restricted)
{
    m_mergeCols = cols;
    std::sort(m_mergeCols.begin(), m_mergeCols.end());
    m_mergeRestricted = restricted;
    queueMerges();
}

void FlexGrid::setRowMergeable(int row, bool mergeable)
{
    if (row < m_fixedRows || row >= Rows())
        return;
    m_rowAttr[tableRow(row)].mergeable = mergeable;
    queueMerges();
}

void FlexGrid::queueMerges()
{
    // Spans are laid once after the current event, so loading many rows does not
    // lay them again for every cell.
    if (m_mergeQueued)
        return;
    bool any = !m_mergeCols.isEmpty();
    for (const auto& a : m_rowAttr)
        any = any || a.mergeable;
    if (!any) {
        m_table->clearSpans();
        m_frozen->clearSpans();
        return;
    }
    m_mergeQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        if (m_mergeQueued)
            refreshMerges();
    }, Qt::QueuedConnection);
}

void FlexGrid::refreshMerges()
{
    m_mergeQueued = false;
    m_table->clearSpans();
    m_frozen->clearSpans();
    const int rows = m_table->rowCount();
    const int frozenN = std::max(m_fixedCols, m_frozenCols);
    QSet<qint64> covered;
    auto span = [&](int tr, int c, int nr, int nc) {
        m_table->setSpan(tr, c, nr, nc);
        if (c < frozenN)
            m_frozen->setSpan(tr, c, nr, std::min(nc, frozenN - c));
        for (int i = 0; i < nr; ++i)
            for (int j = 0; j < nc; ++j)
                covered.insert(qint64(tr + i) * 100000 + c + j);
    };
    // Group number of every cell of the merged columns, down the rows.
    QList<int> prevGroup(rows, 0);
    for (int c : m_mergeCols) {
        if (c < 0 || c >= Cols())
            continue;
        QList<int> group(rows, 0);
        int g = 0;
        for (int tr = 0; tr < rows; ++tr) {
            const QString t = m_table->item(tr, c) ? m_table->item(tr, c)->text() : QString();
            const QString above = tr > 0 && m_table->item(tr - 1, c) ? m_table->item(tr - 1, c)->text() : QString();
            // A hidden row joins nothing: a span starting on a hidden row would hide
            // the visible cells it covers.
            const bool join = tr > 0 && !t.isEmpty() && t == above && !m_table->isRowHidden(tr)
                              && !m_table->isRowHidden(tr - 1)
                              && (!m_mergeRestricted || prevGroup[tr] == prevGroup[tr - 1]);
            group[tr] = join ? g : ++g;
        }
        for (int tr = 0; tr < rows;) {
            int end = tr + 1;
            while (end < rows && group[end] == group[tr])
                ++end;
            if (end - tr > 1)
                span(tr, c, end - tr, 1);
            tr = end;
        }
        if (m_mergeRestricted)
            prevGroup = group;
    }
    for (int tr = 0; tr < rows && tr < m_rowAttr.size(); ++tr) {
        if (!m_rowAttr[tr].mergeable)
            continue;
        for (int c = 0; c < Cols();) {
            const QString t = m_table->item(tr, c) ? m_table->item(tr, c)->text() : QString();
            int end = c + 1;
            while (end < Cols() && !t.isEmpty() && !covered.contains(qint64(tr) * 100000 + end)
                   && m_table->item(tr, end) && m_table->item(tr, end)->text() == t)
                ++end;
            if (end - c > 1 && !covered.contains(qint64(tr) * 100000 + c))
                span(tr, c, 1, end - c);
            c = end;
        }
    }
    placeEditor();
}

void FlexGrid::setFrozenCols(int cols)
{
    m_frozenCols = std::max(0, cols);
    updateFrozen();
}

void FlexGrid::updateFrozen()
{
    if (!m_frozen)
        return;
    const int n = std::min(std::max(m_fixedCols, m_frozenCols), Cols());
    int width = 0;
    for (int c = 0; c < Cols(); ++c) {
        const bool show = c < n && !m_table->isColumnHidden(c);
        m_frozen->setColumnHidden(c, !show);
        if (show) {
            m_frozen->setColumnWidth(c, m_table->columnWidth(c));
            width += m_table->columnWidth(c);
        }
    }
    if (width == 0) {
        m_frozen->hide();
        return;
    }
    const int fw = m_table->frameWidth();
    const int headerH = m_table->horizontalHeader()->isVisible() ? m_table->horizontalHeader()->height() : 0;
    m_frozen->horizontalHeader()->setFixedHeight(std::max(headerH, 0));
    m_frozen->setGeometry(fw, fw, width, m_table->viewport()->height() + headerH);
    levelFrozen();
    m_frozen->show();
    m_frozen->raise();
    m_edit->raise();
}

void FlexGrid::levelFrozen()
{
    QScrollBar* frozen = m_frozen->verticalScrollBar();
    const int lines = m_table->verticalScrollBar()->value();
    if (frozen->value() == lines)
        return;
    // Laid out first where its range falls short of the table's scroll (its lines not yet
    // laid out as the table's are).
    if (frozen->maximum() < lines) {
        m_frozen->doItemsLayout();
        QEvent layout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(m_frozen, &layout);
    }
    frozen->setValue(lines);
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateFrozen();
    placeEditor();
}

// ---- editing options ---------------------------------------------------------------------

void FlexGrid::setEditable(bool editable)
{
    m_editable = editable;
    if (!editable)
        hideEditor();
}

// Both decide what a quantity column's editor takes, and so its longest figure.
void FlexGrid::setColDisplayOnly(int col, bool displayOnly)
{
    if (col < 0 || col >= Cols())
        return;
    opt(col).displayOnly = displayOnly;
    if (colFigure(col) == Figure::Quantity)
        fitColumns();
}
bool FlexGrid::isColDisplayOnly(int col) const { const auto* o = optc(col); return o && o->displayOnly; }
void FlexGrid::setColMaxLength(int col, int maxLength)
{
    if (col < 0 || col >= Cols())
        return;
    opt(col).maxLength = std::max(0, maxLength);
    if (colFigure(col) == Figure::Quantity)
        fitColumns();
}
int FlexGrid::colMaxLength(int col) const { const auto* o = optc(col); return o ? o->maxLength : 0; }

void FlexGrid::setColKeyFilter(int col, KeyFilter filter)
{
    if (col < 0 || col >= Cols())
        return;
    KeyFilterOptions o;
    o.enterMovesFocus = false;
    o.allowPoint = filter != KeyFilter::Digits;
    o.allowMinus = filter == KeyFilter::SignedDecimal;
    opt(col).filterOn = filter != KeyFilter::None;
    opt(col).filter = o;
}

void FlexGrid::setColKeyFilter(int col, const KeyFilterOptions& options)
{
    if (col < 0 || col >= Cols())
        return;
    opt(col).filterOn = true;
    opt(col).filter = options;
}

void FlexGrid::setColPickList(int col, QListWidget* list, int target, bool floating)
{
    if (col < 0 || col >= Cols())
        return;
    auto& o = opt(col);
    o.pickList = list;
    o.pickTarget = target;
    o.pickFloating = floating;
    if (!o.enterSet)
        o.enter = list ? EnterMove::NextColumnIfFilled : EnterMove::NextColumn;
    if (list && !m_watchedLists.contains(list)) {
        m_watchedLists.insert(list);
        list->installEventFilter(this);
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem*) {
            if (list == m_activePick && isEditorVisible())
                takeFromList(list);
        });
        connect(list, &QObject::destroyed, this, [this, list] {
            m_watchedLists.remove(list);
            if (m_activePick == list)
                m_activePick = nullptr;
            for (auto& c : m_cols)
                if (c.pickList == list)
                    c.pickList = nullptr;
        });
        if (list->parentWidget() == nullptr && floating)
            list->setParent(window());
        list->hide();
    }
}

QListWidget* FlexGrid::colPickList(int col) const { const auto* o = optc(col); return o ? o->pickList : nullptr; }

void FlexGrid::setColEnterMove(int col, EnterMove move)
{
    if (col < 0 || col >= Cols())
        return;
    opt(col).enter = move;
    opt(col).enterSet = true;
}

void FlexGrid::setColBlankTakesPick(int col, bool takes)
{
    if (col >= 0 && col < Cols())
        opt(col).blankTakesPick = takes;
}

FlexGrid::EnterMove FlexGrid::colEnterMove(int col) const
{
    const auto* o = optc(col);
    return o ? o->enter : EnterMove::NextColumn;
}

void FlexGrid::setColTabTakesPick(int col, bool takes)
{
    if (col >= 0 && col < Cols())
        opt(col).tabTakesPick = takes;
}

void FlexGrid::setRowLockedBefore(int row, int col)
{
    if (row < m_fixedRows || row >= Rows())
        return;
    m_rowAttr[tableRow(row)].lockedBefore = col;
    if (row == m_row && m_col < col)
        hideEditor();
}

int FlexGrid::rowLockedBefore(int row) const
{
    const int tr = tableRow(row);
    return (tr >= 0 && tr < m_rowAttr.size()) ? m_rowAttr[tr].lockedBefore : -1;
}

bool FlexGrid::isCellEditable(int row, int col) const
{
    if (!m_editable || row < m_fixedRows || row >= Rows() || col < m_fixedCols || col >= Cols())
        return false;
    if (ColWidth(col) == 0 || isColDisplayOnly(col))
        return false;
    return col >= rowLockedBefore(row);
}

int FlexGrid::itemEditMethod() const { return m_itemEditMethod >= 0 ? m_itemEditMethod : session().ItemEditMethod; }

// ---- the editor ----------------------------------------------------------------------------

QRect FlexGrid::cellRect(int row, int col) const
{
    if (row < m_fixedRows || row >= Rows() || col < 0 || col >= Cols())
        return QRect();
    return m_table->visualRect(m_table->model()->index(tableRow(row), col));
}

bool FlexGrid::isEditorVisible() const { return !m_edit->isHidden(); }
bool FlexGrid::isPickListShown() const { return m_activePick && !m_activePick->isHidden(); }

void FlexGrid::placeEditor()
{
    if (m_edit->isHidden() || m_row < m_fixedRows || m_row >= Rows() || m_col < 0 || m_col >= Cols())
        return;
    const QModelIndex idx = m_table->model()->index(tableRow(m_row), m_col);
    const int frozenN = std::max(m_fixedCols, m_frozenCols);
    QRect r;
    if (m_col < frozenN && m_frozen->isVisible()) {
        r = QRect(m_frozen->viewport()->mapTo(m_table, m_frozen->visualRect(idx).topLeft()),
                  m_frozen->visualRect(idx).size());
    } else {
        // Only the part of the cell in view: a column wider than the grid shows its
        // figure, typed at the box's aligned side, where the clerk sees it.
        QRect cell = m_table->visualRect(idx);
        const QRect seen = gridArea(m_col);
        if (cell.left() < seen.right() && cell.right() > seen.left()) {
            cell.setLeft(std::max(cell.left(), seen.left()));
            cell.setRight(std::min(cell.right(), seen.right()));
        }
        r = QRect(m_table->viewport()->mapTo(m_table, cell.topLeft()), cell.size());
        r = editorRectForText(r, gridArea(m_col).translated(m_table->viewport()->mapTo(m_table, QPoint(0, 0))));
        // A cell a click opened out of sight (the screen's answer to a click elsewhere)
        // waits for the next key to be brought into view: its box never lies over the
        // scroll bars meanwhile.
        if (m_clickHeld)
            r &= m_table->viewport()->geometry();
    }
    m_edit->setGeometry(r);
    m_edit->raise();
}

bool FlexGrid::editableAtOrAfter(int* row, int* col) const
{
    for (int r = *row; r <= lastRow(); ++r)
        for (int c = r == *row ? *col : 0; c < Cols(); ++c)
            if (isCellEditable(r, c)) {
                *row = r;
                *col = c;
                return true;
            }
    return false;
}

void FlexGrid::openCell(int row, int col)
{
    if (row < m_fixedRows || row >= Rows() || col < 0 || col >= Cols() || !m_editable)
        return;
    // Keys open only what a click would: a cell the grid does not edit hands on to the
    // first one that it does, at or after it.
    if (!editableAtOrAfter(&row, &col))
        return;
    // Opened from outside the editor (a key on the table, a screen's Enter into the
    // grid), the cell passes the gate a click passes; the editor's own moves do not.
    if (m_edit->isHidden() && !mayOpen())
        return;
    if (row >= Rows() || col >= Cols())  // the gate may have changed the grid
        return;
    const GatePassed passed(m_gatePassed, true);
    if (!m_edit->isHidden() && (row != m_row || col != m_col) && m_row >= m_fixedRows && m_row < Rows()
        && m_col >= 0 && m_col < Cols())
        emit cellLeft(m_row, m_col);
    if (row >= Rows() || col >= Cols())  // a slot may have changed the grid
        return;
    m_row = row;
    m_col = col;
    emit cellOpening(row, col);
    if (row >= Rows()) // a slot may have changed the grid
        return;
    const QModelIndex idx = m_table->model()->index(tableRow(row), col);
    m_selfScroll = true;
    scrollToCell(row, col);
    // The table follows its current cell itself: not while a click holds the grid.
    const bool follows = m_table->hasAutoScroll();
    m_table->setAutoScroll(follows && !m_clickHeld);
    m_table->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    m_table->setAutoScroll(follows);
    m_selfScroll = false;

    const ColOptions& o = opt(col);
    const QString text = TextMatrix(row, col);
    m_loading = true;
    // Pasted text keeps the column's key rules (set before the text, which is not filtered).
    m_numberValidator->setOptions(o.filter);
    m_edit->setValidator(o.filterOn ? m_numberValidator : nullptr);
    // A stored text longer than the column's limit is shown whole, never cut.
    m_edit->setMaxLength(o.maxLength > 0 ? std::max<int>(o.maxLength, text.size()) : 32767);
    m_edit->setText(text);
    m_edit->setAlignment(o.align & Qt::AlignHorizontal_Mask);
    m_loading = false;
    m_edit->show();
    ++m_opened;
    placeEditor();
    m_edit->selectAll();
    m_edit->setFocus();

    if (o.pickList) {
        if (m_activePick && m_activePick != o.pickList)
            m_activePick->hide();
        ensure_list(o.pickList);
        m_activePick = o.pickList;
        // Put back on the cell by a refusal, the box opens without its list (see
        // InputWatch); the first key typed into it opens the list.
        showPickList(!InputWatch::messageSinceInput());
        matchList(text);
    } else if (m_activePick) {
        m_activePick->hide();
        m_activePick = nullptr;
    }
    emit cellOpened(row, col);
}

void FlexGrid::scrollToCell(int row, int col)
{
    // The table laid out now, with the scroll bars a line just added brings: the cell is
    // whole in view before the first key lands in it, not after the next layout.
    m_table->doItemsLayout();
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_table, &layout);
    // A click holds the grid still: the cell clicked lies under the pointer, and the
    // next key brings what it opened into view before it lands.
    if (m_clickHeld)
        return;
    QScrollBar* bar = m_table->horizontalScrollBar();
    const int before = bar->value();
    // The table brings the row into view; the grid places the column itself.
    m_table->scrollTo(m_table->model()->index(tableRow(row), col));
    bar->setValue(col >= std::max(m_fixedCols, m_frozenCols) ? offsetShowing(col, before) : before);
}

QRect FlexGrid::gridArea(int col) const
{
    QRect area = m_table->viewport()->rect();
    const int frozenN = std::max(m_fixedCols, m_frozenCols);
    if (col >= frozenN && m_frozen->isVisible())
        area.setLeft(m_frozen->width());
    return area;
}

QRect FlexGrid::visibleArea(int col) const { return gridArea(col) & unclipped(m_table->viewport()); }

QRect FlexGrid::unclipped(const QWidget* w)
{
    // The screen may be larger than the working area that shows it (a small office
    // screen): the part of the widget inside every widget around it, up to its window.
    return unclippedPart(w);
}

void FlexGrid::watchAncestors()
{
    for (const QPointer<QWidget>& p : std::as_const(m_ancestors))
        if (p)
            p->removeEventFilter(this);
    m_ancestors.clear();
    for (QWidget* p = parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        p->installEventFilter(this);
        m_ancestors << p;
    }
}

void FlexGrid::repaintWhenUncovered()
{
    // A move of the screen in its working area paints only the strip it uncovers: a
    // figure it makes whole is painted again whole, not in that strip alone.
    const QRect now = unclipped(m_table->viewport());
    if (now == m_unclipped)
        return;
    m_unclipped = now;
    m_table->viewport()->update();
    m_frozen->viewport()->update();
}

int FlexGrid::offsetShowing(int col, int offset) const
{
    const QHeaderView* header = m_table->horizontalHeader();
    const int frozenN = std::max(m_fixedCols, m_frozenCols);
    const QRect seen = gridArea(col);
    const int start = header->sectionPosition(col);
    const int width = m_table->columnWidth(col);
    // The least offset that shows the column's right edge, and the most that shows its
    // left edge clear of the frozen columns.
    const int least = start + width - seen.right() - 1;
    const int most = start - seen.left();
    if (least > most)  // wider than the grid (widened by hand): its aligned side in view
        return (optc(col) && (optc(col)->align & Qt::AlignRight)) ? least : most;
    int target = offset >= least && offset <= most ? offset : most;
    if (offset < least) {
        // Scrolled on by whole columns: the first column in view starts at the frozen
        // columns' edge, where the range allows, so that no code reads cut at the left.
        for (int c = frozenN; c < col; ++c)
            if (!m_table->isColumnHidden(c) && header->sectionPosition(c) - seen.left() >= least) {
                target = header->sectionPosition(c) - seen.left();
                break;
            }
        target = std::max(least, std::min(target, m_table->horizontalScrollBar()->maximum()));
    }
    // The keep-in-view column stays in view while the cell does.
    const int keep = m_keepInView;
    if (keep >= frozenN && keep < col && keep < Cols() && !m_table->isColumnHidden(keep)) {
        const int keepOffset = header->sectionPosition(keep) - seen.left();
        if (target > keepOffset)
            target = std::max(keepOffset, least);
    }
    return target;
}

void FlexGrid::keepOpenCellInView()
{
    if (m_edit->isHidden() || m_row < m_fixedRows || m_row >= Rows() || m_col < 0 || m_col >= Cols())
        return;
    const bool was = m_selfScroll;
    m_selfScroll = true;
    scrollToCell(m_row, m_col);
    m_selfScroll = was;
    placeEditor();
    placeList();
}

QRect FlexGrid::openCellReach(int width) const
{
    if (m_edit->isHidden() || m_row < m_fixedRows || m_row >= Rows() || m_col < 0 || m_col >= Cols())
        return QRect();
    const QRect seen = gridArea(m_col);
    const QRect cell = cellRect(m_row, m_col) & seen;
    if (cell.isEmpty())
        return QRect();
    QRect reach = cell;
    const int next = nextEditableCol(m_row, m_col);
    for (int c = m_col + 1; c < (next > m_col ? next : Cols()); ++c) {
        if (m_table->isColumnHidden(c) || m_table->columnWidth(c) <= 0)
            continue;
        const QRect r = cellRect(m_row, c);
        if (r.right() > seen.right() || r.right() - cell.left() + 1 > width)
            break;
        reach |= r;
    }
    return QRect(m_table->viewport()->mapTo(this, reach.topLeft()), reach.size());
}

void FlexGrid::hideEditor()
{
    const bool editing = !m_edit->isHidden();
    const bool was = editing || isPickListShown();
    // The focus the box or its list had stays in the grid, on its table: hidden with the
    // focus, the box would pass it to the next control in the chain (a browse button that
    // the next Space presses, a remarks box that takes the next figure), and the working
    // area would move to show that control. A focus elsewhere stays where it is.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == m_edit || (m_activePick && focus == m_activePick && !m_activePick->isHidden()))
        && m_table->isVisible())
        m_table->setFocus(Qt::OtherFocusReason);
    m_edit->hide();
    if (m_activePick)
        m_activePick->hide();
    if (editing && m_row >= m_fixedRows && m_row < Rows() && m_col >= 0 && m_col < Cols())
        emit cellLeft(m_row, m_col);
    if (was)
        emit editorHidden();
}

void FlexGrid::showPickList(bool show)
{
    if (!m_activePick)
        return;
    if (show) {
        placeList();
        m_activePick->show();
        m_activePick->raise();
    } else {
        m_activePick->hide();
    }
}

void FlexGrid::placeList()
{
    QListWidget* list = m_activePick;
    if (!list || m_edit->isHidden())
        return;
    const ColOptions* o = optc(m_col);
    if (!o || !o->pickFloating)
        return;
    QWidget* p = list->parentWidget();
    if (!p)
        return;
    if (list->width() < 60 || list->height() < 40)
        list->resize(std::max(m_edit->width(), 220), 160);
    QPoint pos = p->mapFromGlobal(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
    if (pos.y() + list->height() > p->height()) {
        const int above = p->mapFromGlobal(m_edit->mapToGlobal(QPoint(0, 0))).y() - list->height();
        if (above >= 0)
            pos.setY(above);
    }
    if (pos.x() + list->width() > p->width())
        pos.setX(std::max(0, p->width() - list->width()));
    list->move(pos);
    list->raise();
}

void FlexGrid::matchList(const QString& text)
{
    QListWidget* list = m_activePick;
    if (!list)
        return;
    const bool single = list->selectionMode() == QAbstractItemView::SingleSelection
                        || list->selectionMode() == QAbstractItemView::NoSelection;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            if (single)
                list->setCurrentRow(i);
            else
                list->setCurrentRow(i, QItemSelectionModel::NoUpdate);
            list->scrollToItem(list->item(i));
            return;
        }
    }
    if (single) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    }
}

void FlexGrid::onEditorText(const QString& text)
{
    if (m_loading || m_row < m_fixedRows || m_row >= Rows() || m_col < 0 || m_col >= Cols())
        return;
    const int row = m_row, col = m_col;
    if (auto* it = ensureItem(row, col))
        it->setText(text);
    if (!m_mergeCols.isEmpty())
        queueMerges();
    if (m_activePick && opt(col).pickList == m_activePick) {
        // A list closed (by Esc, or held back by a message) opens again as the user types;
        // a text the screen writes after a message leaves it closed.
        if (m_activePick->isHidden() && !InputWatch::messageSinceInput())
            showPickList(true);
        matchList(text);
    }
    emit cellChanged(row, col);
}

void FlexGrid::takeFromList(QListWidget* list)
{
    QListWidgetItem* entry = chosenEntry(list);
    if (!entry || m_row < m_fixedRows || m_row >= Rows())
        return;
    const int row = m_row, col = m_col;
    const QString text = entry->text();
    m_edit->setText(text);
    emit picked(row, col, text);
    int target = opt(col).pickTarget;
    // A target hidden or read-only on this row hands on to the next column the user types in.
    if (target >= 0 && !isCellEditable(row, target))
        target = nextEditableCol(row, target);
    openCell(row, target >= 0 ? target : col);
}

void FlexGrid::onScroll()
{
    if (m_selfScroll) {
        placeEditor();
        placeList();
        return;
    }
    // Scrolled by hand (the wheel, a scroll bar): the box and its list close, the focus
    // staying in the grid (hideEditor).
    hideEditor();
}

void FlexGrid::clickCell(int row, int col)
{
    onTableClicked(row < m_fixedRows ? -1 : tableRow(row), col);
}

bool FlexGrid::mayOpen()
{
    if (!m_openGate || m_gatePassed)
        return true;
    // An opening that comes while the gate's own message waits for its answer (a queued
    // one, run by the message's event loop) is not asked again: it opens nothing.
    if (m_gateAsking)
        return false;
    m_gateAsking = true;
    const bool open = m_openGate();
    m_gateAsking = false;
    return open;
}

void FlexGrid::onTableClicked(int tr, int col)
{
    int row = tr < 0 ? 0 : tr + m_fixedRows;
    // The gate first: a refused click opens nothing, and the screen's own reactions to a
    // click (a far column sending the editor to the line's quantity) do not follow it.
    if (m_editable && !mayOpen()) {
        hideEditor();
        return;
    }
    const GatePassed passed(m_gatePassed, m_editable);
    const int opened = m_opened;
    emit clicked(row, col);
    // A screen that answers the click by opening a cell of its choosing (a click on a
    // line's name opening its rate) keeps that cell open with the focus in it.
    if (m_opened != opened && isEditorVisible())
        return;
    if (!m_editable) {
        hideEditor();
        return;
    }
    if (!hasDataRows()) {
        startFirstRow();
        return;
    }
    if (row < m_fixedRows)
        row = m_fixedRows;
    if (col < m_fixedCols)
        col = firstEditableCol(row);
    if (!isCellEditable(row, col)) {
        hideEditor();
        return;
    }
    openCell(row, col);
}

void FlexGrid::startFirstRow()
{
    if (!m_editable || !m_clickAppends || hasDataRows())
        return;
    const int r = appendNumberedRow();
    openCell(r, firstEditableCol(r));
}

int FlexGrid::removeTrailingBlankRows()
{
    int removed = 0;
    while (hasDataRows() && isBlankRow(lastRow())) {
        const int row = lastRow();
        if (m_row == row)
            hideEditor();
        removeRow(row);
        emit rowRemoved(row);
        ++removed;
    }
    return removed;
}

void FlexGrid::onSelectionReleased()
{
    const auto ranges = m_table->selectedRanges();
    if (ranges.isEmpty())
        return;
    const auto& r = ranges.first();
    const int r1 = r.topRow() + m_fixedRows, r2 = r.bottomRow() + m_fixedRows;
    emit selectionReleased(r1, r2, r.leftColumn(), r.rightColumn());
    if (!m_blockSum)
        return;
    emit blockSumChanged(r1, r2, r.leftColumn(), r.rightColumn(),
                         get_total_for_user_req(this, r1, r2, r.leftColumn(), r.rightColumn()));
}

// ---- key rules --------------------------------------------------------------------------------

bool FlexGrid::canAppend(int row) const
{
    if (m_rules.canAppend)
        return m_rules.canAppend(row);
    const int c = firstEditableCol(row);
    return c >= 0 && !blank(TextMatrix(row, c));
}

bool FlexGrid::isBlankRow(int row) const
{
    if (m_rules.isBlankRow)
        return m_rules.isBlankRow(row);
    for (int c = m_fixedCols; c < Cols(); ++c)
        if (ColWidth(c) > 0 && !blank(TextMatrix(row, c)))
            return false;
    return true;
}

int FlexGrid::appendNumberedRow()
{
    const int r = addRow();
    if (m_numberCol >= 0 && m_numberCol < Cols()) {
        const Decimal read = r - 1 >= m_fixedRows ? parseNumber(TextMatrix(r - 1, m_numberCol)) : Decimal();
        const qint64 above = read.isValid() ? read.truncated().wholePart() : 0;
        setTextMatrix(r, m_numberCol, QString::number(above + 1));
    }
    emit rowAdded(r);
    return r;
}

int FlexGrid::firstEditableCol(int row) const
{
    for (int c = 0; c < Cols(); ++c)
        if (isCellEditable(row, c))
            return c;
    return -1;
}

int FlexGrid::lastEditableCol(int row) const
{
    for (int c = Cols() - 1; c >= 0; --c)
        if (isCellEditable(row, c))
            return c;
    return -1;
}

int FlexGrid::nextEditableCol(int row, int col) const
{
    for (int c = col + 1; c < Cols(); ++c)
        if (isCellEditable(row, c))
            return c;
    return -1;
}

int FlexGrid::prevEditableCol(int row, int col) const
{
    for (int c = col - 1; c >= 0; --c)
        if (isCellEditable(row, c))
            return c;
    return -1;
}

void FlexGrid::enterNextRow(bool always)
{
    if (m_row < lastRow()) {
        const int c = firstEditableCol(m_row + 1);
        if (c >= 0)
            openCell(m_row + 1, c);
        return;
    }
    if (always || canAppend(m_row)) {
        const int r = appendNumberedRow();
        openCell(r, firstEditableCol(r));
    }
}

void FlexGrid::keyDown()
{
    if (m_row < lastRow()) {
        const int r = m_row + 1;
        openCell(r, isCellEditable(r, m_col) ? m_col : firstEditableCol(r));
        return;
    }
    if (canAppend(m_row)) {
        const int r = appendNumberedRow();
        openCell(r, firstEditableCol(r));
    }
}

void FlexGrid::keyUp()
{
    const int row = m_row;
    if (row > m_fixedRows) {
        const bool remove = row == lastRow() && isBlankRow(row);
        const int r = row - 1;
        openCell(r, isCellEditable(r, m_col) ? m_col : lastEditableCol(r));
        if (remove) {
            removeRow(row);
            emit rowRemoved(row);
        }
        return;
    }
    if (row == m_fixedRows && dataRowCount() == 1 && m_rules.upRemovesOnlyRow && isBlankRow(row)) {
        hideEditor();
        removeRow(row);
        emit rowRemoved(row);
    }
}

bool FlexGrid::keyLeft()
{
    const bool atStart = m_edit->text().isEmpty() || (!m_edit->hasSelectedText() && m_edit->cursorPosition() == 0);
    if (!atStart)
        return false;
    const int c = prevEditableCol(m_row, m_col);
    if (c >= 0)
        openCell(m_row, c);
    else if (m_rules.wrapLeft && m_row > m_fixedRows && lastEditableCol(m_row - 1) >= 0)
        openCell(m_row - 1, lastEditableCol(m_row - 1));
    return true;
}

bool FlexGrid::keyRight()
{
    const QString t = m_edit->text();
    const bool atEnd = t.isEmpty() || (!m_edit->hasSelectedText() && m_edit->cursorPosition() == t.size());
    if (!atEnd)
        return false;
    if (m_rules.rightNeedsText && blank(t))
        return true;
    const int c = nextEditableCol(m_row, m_col);
    if (c >= 0)
        openCell(m_row, c);
    else if (m_rules.wrapRight && m_row < lastRow() && firstEditableCol(m_row + 1) >= 0)
        openCell(m_row + 1, firstEditableCol(m_row + 1));
    return true;
}

void FlexGrid::keyTab(bool back)
{
    if (const ColOptions* o = optc(m_col); o && o->tabTakesPick)
        takeHighlighted(false);
    if (m_row < m_fixedRows || m_row >= Rows())  // a slot of the take may have changed the grid
        return;
    int r = m_row;
    int c = back ? prevEditableCol(r, m_col) : nextEditableCol(r, m_col);
    while (c < 0) {
        r += back ? -1 : 1;
        if (r < m_fixedRows || r > lastRow()) {
            leaveGrid(!back);
            return;
        }
        c = back ? lastEditableCol(r) : firstEditableCol(r);
    }
    openCell(r, c);
}

void FlexGrid::leaveGrid(bool forward)
{
    // The control before or after the grid in the window's tab order; the grid's own
    // parts and its pick lists are passed over.
    QWidget* to = nullptr;
    for (QWidget* w = forward ? m_table->nextInFocusChain() : m_table->previousInFocusChain(); w && w != m_table;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w == this || isAncestorOf(w) || w->window() != window() || w->focusProxy())
            continue;
        if (auto* list = qobject_cast<QListWidget*>(w); list && m_watchedLists.contains(list))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            to = w;
            break;
        }
    }
    // The focus goes first, so that no control between gets it while the box hides.
    if (to)
        to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    hideEditor();
}

void FlexGrid::highlightOnArrival()
{
    // The grid reached by Tab shows where its keys act: its current cell (the first
    // row's first cell the keys reach when it has none) highlighted and in view.
    if (!hasDataRows() || isEditorVisible())
        return;
    // Where the table's highlight is, else the grid's current cell as the screen set it;
    // a fixed or hidden cell shows no highlight: the row's first cell the keys reach.
    const QModelIndex current = m_table->currentIndex();
    const int row = current.isValid() ? current.row() + m_fixedRows
                    : m_row >= m_fixedRows && m_row < Rows() ? m_row
                                                              : firstDataRow();
    int col = current.isValid() ? current.column() : m_col;
    if (col < m_fixedCols || col >= Cols() || ColWidth(col) == 0) {
        col = firstEditableCol(row);
        for (int c = m_fixedCols; col < 0 && c < Cols(); ++c)
            if (ColWidth(c) > 0)
                col = c;
    }
    if (col < 0)
        return;
    const QModelIndex at = m_table->model()->index(tableRow(row), col);
    m_table->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    m_table->scrollTo(at);
    m_row = at.row() + m_fixedRows;
    m_col = at.column();
}

void FlexGrid::openHighlighted()
{
    const QModelIndex at = m_table->currentIndex();
    if (at.isValid())
        openCell(at.row() + m_fixedRows, at.column());
    else
        openCell(firstDataRow(), 0);
}

bool FlexGrid::tableKey(QKeyEvent* e)
{
    if (!hasDataRows())
        return false;
    const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_editable)
            return false;
        openHighlighted();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The table moves its highlight, and the grid's current cell goes with it.
        hideEditor();
        static_cast<QObject*>(m_table)->event(e);
        const QModelIndex at = m_table->currentIndex();
        if (at.isValid()) {
            m_row = at.row() + m_fixedRows;
            m_col = at.column();
        }
        return true;
    }
    default:
        break;
    }
    const QString text = e->text();
    if (!m_typingOpens || !m_editable || command || text.isEmpty() || !text.at(0).isPrint())
        return false;
    // A key typed on the highlighted cell is typed into it, as in the open cell (into
    // the cell already open, when the keys still reach the table).
    if (!isEditorVisible())
        openHighlighted();
    if (!isEditorVisible())
        return true;
    QKeyEvent typed(e->type(), e->key(), e->modifiers(), text, e->isAutoRepeat(), ushort(e->count()));
    QCoreApplication::sendEvent(m_edit, &typed);
    return true;
}

bool FlexGrid::takeHighlighted(bool blankToo)
{
    const ColOptions o = opt(m_col);
    if (!o.pickList || o.pickList != m_activePick || !isPickListShown() || (m_edit->text().isEmpty() && !blankToo))
        return false;
    QListWidgetItem* e = chosenEntry(o.pickList);
    if (!e)
        return false;
    const int row = m_row, col = m_col;
    m_edit->setText(e->text());
    emit picked(row, col, e->text());
    return true;
}

void FlexGrid::keyEnter()
{
    const ColOptions o = opt(m_col);
    // The list's highlighted entry is what Enter takes; on a blank cell only where the
    // column says so (a list floating under the cell, its first entry highlighted as
    // the cell's proposal).
    takeHighlighted(o.blankTakesPick && o.pickFloating);
    switch (o.enter) {
    case EnterMove::Stay:
        return;
    case EnterMove::NextColumnIfFilled:
        if (m_edit->text().isEmpty())
            return;
        [[fallthrough]];
    case EnterMove::NextColumn: {
        const int c = nextEditableCol(m_row, m_col);
        if (c >= 0)
            openCell(m_row, c);
        else
            enterNextRow(false);
        return;
    }
    case EnterMove::NextRow:
        enterNextRow(false);
        return;
    case EnterMove::NextRowAlways:
        enterNextRow(true);
        return;
    }
}

bool FlexGrid::editorKey(QKeyEvent* e)
{
    if (m_row < m_fixedRows || m_row >= Rows())
        return false;
    if (m_keyHook && m_keyHook(e, m_row, m_col))
        return true;
    const ColOptions& o = opt(m_col);
    const bool method1 = o.pickList && o.pickList == m_activePick && itemEditMethod() == 1;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keyEnter();
        return true;
    case Qt::Key_Down:
        if (method1 && isPickListShown()) {
            QListWidget* list = m_activePick;
            if (list->count() > 0)
                list->setCurrentRow(std::min(list->currentRow() + 1, list->count() - 1));
            list->setFocus();
            return true;
        }
        keyDown();
        return true;
    case Qt::Key_Up:
        keyUp();
        return true;
    case Qt::Key_Left:
        if (e->modifiers() & Qt::ShiftModifier)
            return false;
        return keyLeft();
    case Qt::Key_Right:
        if (e->modifiers() & Qt::ShiftModifier)
            return false;
        return keyRight();
    case Qt::Key_Escape:
        // Esc closes the list over the lines and leaves the cell as it is; with the item
        // editing method 1, Shift+Esc opens it again.
        if (o.pickList && o.pickList == m_activePick)
            showPickList(method1 && (e->modifiers() & Qt::ShiftModifier));
        return true; // never lets a dialog close under the editor
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        keyTab(e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier));
        return true;
    default:
        break;
    }
    if (o.filterOn && !DecimalKeyFilter::accepts(m_edit, e, o.filter))
        return true;
    return false;
}

bool FlexGrid::listKey(QListWidget* list, QKeyEvent* e)
{
    if (list != m_activePick || !isEditorVisible())
        return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        takeFromList(list);
        return true;
    case Qt::Key_Escape:
        // The list closed, its entry not taken: the box has the focus again, the cell as it was.
        list->hide();
        m_edit->setFocus();
        return true;
    default:
        return false;
    }
}

bool FlexGrid::editorMouse(QMouseEvent* e)
{
    // The box stands for its cell, and a click on a cell selects its whole text. The
    // second click of a double-click lands in the box the first one opened, and the
    // box's own handling selected the word under it ("40" of "40.00", or the point):
    // 3.5 typed then read 35.00. Any click in the box, single, double or more, so
    // selects the whole text, and a drag selects no part of it. A middle click on a
    // figure pastes over the whole of it or not at all, as on a number box.
    if (const ColOptions* o = optc(m_col); o && o->filterOn && takeMiddleClick(m_edit, e))
        return true;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (e->button() != Qt::LeftButton)
            return false;
        m_edit->setFocus(Qt::MouseFocusReason);
        m_edit->selectAll();
        return true;
    case QEvent::MouseMove:
        return e->buttons() & Qt::LeftButton;
    default:
        return false;
    }
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && (watched == m_edit || watched == m_table->viewport() || watched == m_frozen->viewport()))
        holdStill();
    // The wheel over the frozen columns, or over the open cell's box, scrolls the lines
    // beneath them, as over the others (the box would pass it on to the working area).
    if (event->type() == QEvent::Wheel && (watched == m_frozen->viewport() || watched == m_edit)) {
        QCoreApplication::sendEvent(m_table->viewport(), event);
        return true;
    }
    if (watched == m_edit && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
                              || event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove))
        return editorMouse(static_cast<QMouseEvent*>(event));
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (watched == m_edit)
            return editorKey(e);
        if (auto* list = qobject_cast<QListWidget*>(watched); list && m_watchedLists.contains(list))
            return listKey(list, e);
        // Enter or Down on a grid without lines starts line 1.
        if (watched == m_table && !hasDataRows() && m_clickAppends
            && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Down)) {
            onTableClicked(-1, -1);
            return true;
        }
        // Enter on a grid without lines that starts none opens nothing, but asks the gate
        // all the same: a refusal tells the clerk what to choose first, as a click does.
        if (watched == m_table && !hasDataRows() && !m_clickAppends && m_editable && m_openGate
            && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !mayOpen())
            return true;
        if (watched == m_table && tableKey(e))
            return true;
    } else if (event->type() == QEvent::MouseButtonPress && !hasDataRows() && m_clickAppends
               && (watched == m_table->viewport() || watched == m_frozen->viewport())) {
        // A click in the empty area of a grid without lines starts line 1 (the cells
        // are not there to take the click), under the frozen number column as well.
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            const QTableView* view = watched == m_table->viewport() ? static_cast<const QTableView*>(m_table) : m_frozen;
            onTableClicked(-1, view->columnAt(e->position().toPoint().x()));
            return true;
        }
    } else if (event->type() == QEvent::ParentChange
               && (watched == this || m_ancestors.contains(qobject_cast<QWidget*>(watched)))) {
        watchAncestors();
        repaintWhenUncovered();
        fitColumnsToSight();
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
               && m_ancestors.contains(qobject_cast<QWidget*>(watched))) {
        repaintWhenUncovered();
        // Laid out at once as the window around the grid changes, never later at a click.
        fitColumnsToSight();
    } else if (event->type() == QEvent::FocusIn && watched == m_table) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason)
            highlightOnArrival();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == m_table->viewport()) {
        onSelectionReleased();
    } else if (event->type() == QEvent::Resize && (watched == m_table || watched == m_table->viewport())) {
        // The visible part of the cells changed size: the grid was resized, or a scroll
        // bar came or went (a line added past the grid's height brings the vertical bar,
        // which may bring the horizontal one). The open cell is brought into view again,
        // not left under a bar or past the edge.
        QMetaObject::invokeMethod(this, [this] {
            updateFrozen();
            keepOpenCellInView();
        }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velto
