/*
 * Fills lists and combo boxes from queries, either at once or when first needed, and gives the
 * screens shared helpers for figures, grid checks, dates, printing and help. A deferred list holds
 * a fill function until it is shown; a deferred combo box holds its query until the user reaches
 * it, and can take single entries by id in the meantime. Both kinds of helper live as a named
 * child of their widget, and a running flag separates their own inserts from outside ones, which
 * cancel the waiting fill. The grid checks stop at the first refused row with one message. For the
 * date helpers, a box at its minimum date is blank.
 */
#include "core/ui/prodwidgets.h"

#include "core/platform/appstate.h"
#include "core/ui/figurebox.h"
#include "core/ui/flexgrid.h"
#include "core/ui/helpwindow.h"
#include "core/ui/keyfilter.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/textnumber.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QDir>
#include <QLineEdit>
#include <QStyle>
#include <QListWidget>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <algorithm>

namespace velto {

namespace {

// Two decimals with a half going to the even digit ("Sum : 0.12" for 0.125).
QString twoPlacesHalfEven(Decimal v)
{
    const qint64 unit = Decimal::Scale / 100;
    const qint64 raw = v.raw();
    qint64 q = raw / unit;
    // Division truncates toward zero, so the remainder of a negative value is negative; it is made
    // positive so that one comparison serves both signs.
    qint64 rem = raw % unit;
    if (rem < 0) {
        rem = -rem;
    }
    const qint64 twice = rem * 2;
    // 0.125 gives q = 12 with exactly half left over; 12 is even, so it stays 0.12. 0.135 gives q
    // = 13, which is odd, so it moves to 0.14. For -0.135 the step is -1 and the result is -0.14.
    const bool up = twice > unit || (twice == unit && (q % 2 != 0));
    if (up)
        q += raw < 0 ? -1 : 1;
    return Decimal::fromRaw(q * unit).toString(2);
}

} // namespace

namespace {

// A pick list may hold every item of a busy year (ten thousand rows). Entries get
// their text and data before they join the box or list and join it in one insert:
// entries added one by one, their data set after, cost a change signal each and
// made a document screen open several times slower on a full year than on an empty one.
void fillCombo(QComboBox* box, const QList<clsProd::ListRow>& rows, bool withData)
{
    // Only a QStandardItemModel can take ready-made items in one insert; a box with another kind
    // of model gets its entries one by one.
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    if (!model) {
        for (const auto& r : rows)
            withData ? box->addItem(r.text, r.data) : box->addItem(r.text);
        return;
    }
    QList<QStandardItem*> items;
    items.reserve(rows.size());
    for (const auto& r : rows) {
        auto* item = new QStandardItem(r.text);
        if (withData)
            item->setData(r.data, Qt::UserRole);
        items.append(item);
    }
    // The model takes ownership of the items here. With no rows nothing is inserted, so no
    // rowsInserted signal is sent.
    if (!items.isEmpty())
        model->invisibleRootItem()->appendRows(items);
}

} // namespace

void add_list_rows(QListWidget* list, const QList<clsProd::ListRow>& rows, bool withData)
{
    QStringList texts;
    texts.reserve(rows.size());
    for (const auto& r : rows)
        texts.append(r.text);
    // Rows are added after those already there, so row i of the query sits at first + i. This
    // holds only while the list does not sort itself; a sorting list would put the data on the
    // wrong entries.
    const int first = list->count();
    list->addItems(texts);
    if (withData)
        for (int i = 0; i < rows.size(); ++i)
            list->item(first + i)->setData(Qt::UserRole, rows[i].data);
}

namespace {

// Holds back the filling of a list until the list is shown or its entries are asked for. It is a
// child of the list, so it goes when the list goes.
class DeferredFill : public QObject {
public:
    static constexpr const char* Name = "veltoDeferredFill";

    explicit DeferredFill(QListWidget* list) : QObject(list), m_list(list)
    {
        setObjectName(QLatin1String(Name));
        list->installEventFilter(this);
        // Rows that someone else puts in, or a clear() from outside, mean the list now has other
        // contents, so the waiting fill is dropped instead of adding to them later. The helper's
        // own changes run with m_running set and are ignored.
        auto drop = [this] {
            if (!m_running)
                m_fill = nullptr;
        };
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, drop);
        connect(list->model(), &QAbstractItemModel::modelReset, this, drop);
    }
    static DeferredFill* of(QListWidget* list)
    {
        // The class has no meta-object of its own to cast by, so the object name alone identifies
        // it; no other direct child of the list may use that name.
        return static_cast<DeferredFill*>(list->findChild<QObject*>(QLatin1String(Name), Qt::FindDirectChildrenOnly));
    }
    void set(std::function<void()> fill)
    {
        m_running = true;
        m_list->clear();
        m_running = false;
        m_fill = std::move(fill);
        // A list already on screen gets no Show event to wait for, so it is filled straight away.
        if (m_list->isVisible())
            run();
    }
    void run()
    {
        if (!m_fill)
            return;
        // The function is moved out and m_fill emptied before the call, so a fill that itself
        // reads the list through ensure_list finds nothing waiting and does not start again. A
        // moved-from std::function is not guaranteed to be empty, hence the explicit nullptr.
        const auto fill = std::move(m_fill);
        m_fill = nullptr;
        m_running = true;
        fill();
        m_running = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list && event->type() == QEvent::Show)
            run();
        // The event is only watched; returning false lets the list handle its Show as usual.
        return false;
    }

private:
    QListWidget* m_list;
    std::function<void()> m_fill;
    bool m_running = false;
};

} // namespace

// A list has one helper at most: a second call empties the list and replaces the fill that was
// waiting.
void defer_list(QListWidget* list, std::function<void()> fill)
{
    DeferredFill* d = DeferredFill::of(list);
    if (!d)
        d = new DeferredFill(list);
    d->set(std::move(fill));
}

// Runs the waiting fill now. A null list, a list that was never deferred and one already filled
// are all left as they are.
void ensure_list(QListWidget* list)
{
    if (DeferredFill* d = list ? DeferredFill::of(list) : nullptr)
        d->run();
}

namespace {

// Holds back a combo box's query until the user touches the box or a text is looked up in it.
// Until then the box holds just the entries that place() read for it, and m_pending stays true.
class DeferredCombo : public QObject {
public:
    static constexpr const char* Name = "veltoDeferredCombo";

    explicit DeferredCombo(QComboBox* box) : QObject(box), m_box(box)
    {
        setObjectName(QLatin1String(Name));
        connect(box->model(), &QAbstractItemModel::rowsInserted, this, [this] {
            if (!m_running)
                m_pending = false;
        });
        connect(box->model(), &QAbstractItemModel::modelReset, this, [this] {
            if (!m_running)
                m_pending = false;
        });
    }
    static DeferredCombo* of(const QComboBox* box)
    {
        return static_cast<DeferredCombo*>(
            box->findChild<QObject*>(QLatin1String(Name), Qt::FindDirectChildrenOnly));
    }
    bool pending() const { return m_pending; }

    void set(clsProd& prod, const QString& sql, const QVariantList& params)
    {
        // The keys and the focus reach the box itself; a click into an editable box's
        // text lands on its line edit, which may be set after the box was made.
        m_box->installEventFilter(this);
        if (QLineEdit* edit = m_box->lineEdit())
            edit->installEventFilter(this);
        // Kept as a pointer, so the clsProd object must live at least until the box has been
        // filled.
        m_prod = &prod;
        m_sql = sql;
        m_params = params;
        m_running = true;
        m_box->clear();
        m_running = false;
        m_pending = true;
    }

    void run()
    {
        if (!m_pending)
            return;
        // Cleared before the query and the refill, so that an event arriving during them cannot
        // start a second fill.
        m_pending = false;
        QList<clsProd::ListRow> rows;
        m_prod->listRows(m_sql, m_params, true, &rows);
        // The user sees the same entry before and after: the entry code set stays
        // current (found again by its data), a typed text stays typed, and no change
        // signal tells the screen of a choice nobody made.
        const QVariant current = m_box->currentIndex() >= 0 ? m_box->currentData() : QVariant();
        const QString typed = m_box->currentText();
        // This silences the box, not its model, whose rowsInserted signal still arrives; m_running
        // covers that one.
        const QSignalBlocker quiet(m_box);
        m_running = true;
        m_box->clear();
        fillCombo(m_box, rows, true);
        m_running = false;
        // If place() had put entry 7 alone at index 0 and the full list has it at index 40, the
        // current index becomes 40 and the text shown stays the same. Without a match -1 must be
        // set explicitly, because Qt makes the first entry current when rows go into an empty box.
        const int at = current.isValid() ? m_box->findData(current) : -1;
        m_box->setCurrentIndex(at);
        if (at < 0 && m_box->isEditable())
            m_box->setEditText(typed);
    }

    // The entry with data `id` alone, read by the box's own query so that it is the
    // entry the filled box would hold; -1 when that query does not list it.
    int place(int id)
    {
        // Entries placed earlier are looked at first, so asking twice for the same id does not
        // list it twice.
        for (int i = 0; i < m_box->count(); ++i)
            if (m_box->itemData(i).toInt() == id)
                return i;
        QList<clsProd::ListRow> rows;
        // The box's query is wrapped with its two columns renamed by position to id and name,
        // whatever it calls them. The id is bound last because its placeholder comes after those
        // of the inner query.
        const QString one = QStringLiteral("WITH entries(id, name) AS (%1) SELECT id, name FROM entries WHERE id = ?").arg(m_sql);
        if (!m_prod->listRows(one, m_params + QVariantList{id}, true, &rows) || rows.isEmpty())
            return -1;
        // With the flag set this insert does not cancel the waiting query, so the full list is
        // still read later. The index returned is good only until then, since run() rebuilds the
        // entries.
        m_running = true;
        fillCombo(m_box, rows.mid(0, 1), true);
        m_running = false;
        return m_box->count() - 1;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::InputMethod:
            // The filter runs before the box handles the event, so a click opens a full list and a
            // key or wheel step moves through all the entries.
            run();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QComboBox* m_box;
    clsProd* m_prod = nullptr;
    QString m_sql;
    QVariantList m_params;
    bool m_pending = false;
    bool m_running = false;
};

} // namespace

// Empties the box and remembers the query without running it. Calling it again replaces the query
// through the same helper.
void defer_combo(clsProd& prod, QComboBox* box, const QString& sql, const QVariantList& params)
{
    DeferredCombo* d = DeferredCombo::of(box);
    if (!d)
        d = new DeferredCombo(box);
    d->set(prod, sql, params);
}

void ensure_combo(QComboBox* box)
{
    if (DeferredCombo* d = box ? DeferredCombo::of(box) : nullptr)
        d->run();
}

// Reads the query at once. Rows loaded this way into a deferred box also cancel its waiting query,
// as they are inserted while the helper is not running.
void load_combo(clsProd& prod, QComboBox* box, const QString& sql, const QVariantList& params)
{
    box->clear();
    QList<clsProd::ListRow> rows;
    prod.listRows(sql, params, true, &rows);
    fillCombo(box, rows, true);
}

// The clear() resets the list's model, which drops a fill still waiting from defer_list.
void load_list(clsProd& prod, QListWidget* list, const QString& sql, const QVariantList& params)
{
    list->clear();
    QList<clsProd::ListRow> rows;
    prod.listRows(sql, params, true, &rows);
    add_list_rows(list, rows, true);
}

// Entries get text but no data, so itemData gives 0 for them and a search by id does not find
// them.
void load_combo1(clsProd& prod, QComboBox* box, const QString& sql, const QVariantList& params)
{
    box->clear();
    QList<clsProd::ListRow> rows;
    prod.listRows(sql, params, false, &rows);
    fillCombo(box, rows, false);
}

void load_list1(clsProd& prod, QListWidget* list, const QString& sql, const QVariantList& params)
{
    list->clear();
    QList<clsProd::ListRow> rows;
    prod.listRows(sql, params, false, &rows);
    add_list_rows(list, rows, false);
}

// The size hint then comes from the minimum contents length and not from the entries, so a long
// entry does not widen the box and Qt need not measure thousands of them.
void widthFromLayout(QComboBox* box) { box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon); }

// Reads the box as it stands and does not start a deferred fill, which would move the entries and
// make an index from Get_ListIndex_From_ItemData point elsewhere. A 0 may mean a bad index, an
// entry without data or a real 0.
int itemData(const QComboBox* box, int index)
{
    if (index < 0 || index >= box->count())
        return 0;
    return box->itemData(index).toInt();
}

int itemData(const QListWidget* list, int index)
{
    // The fill must come before the range check: a list still waiting counts no entries, and every
    // index would give 0.
    ensure_list(const_cast<QListWidget*>(list));
    if (index < 0 || index >= list->count())
        return 0;
    return list->item(index)->data(Qt::UserRole).toInt();
}

// On a box still waiting for its query this reads just the one entry and adds it, so showing a
// saved document does not load the whole list. The box can therefore grow during a lookup,
// although it is passed as const.
int Get_ListIndex_From_ItemData(const QComboBox* box, int id)
{
    if (DeferredCombo* d = DeferredCombo::of(box); d && d->pending())
        return d->place(id);
    // The isValid test matters for id 0: an entry without data also converts to 0 and would be
    // taken for a match.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).isValid() && box->itemData(i).toInt() == id)
            return i;
    return -1;
}

int Get_ListIndex_From_ItemData(const QListWidget* list, int id)
{
    ensure_list(const_cast<QListWidget*>(list));
    for (int i = 0; i < list->count(); ++i) {
        const QVariant d = list->item(i)->data(Qt::UserRole);
        if (d.isValid() && d.toInt() == id)
            return i;
    }
    return -1;
}

int Get_cmbRlist_ListIndex(const QComboBox* box, int id) { return Get_ListIndex_From_ItemData(box, id); }
int Get_cmbRlist_ListIndex(const QListWidget* list, int id) { return Get_ListIndex_From_ItemData(list, id); }

int Get_ItemData_From_String(const QComboBox* box, const QString& text)
{
    // A text can be matched only against the full list, so here the waiting query is run, unlike
    // in the search by id.
    if (DeferredCombo* d = DeferredCombo::of(box))
        d->run();
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return box->itemData(i).toInt();
    return 0;
}

int Get_ItemData_From_String(const QListWidget* list, const QString& text)
{
    ensure_list(const_cast<QListWidget*>(list));
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return list->item(i)->data(Qt::UserRole).toInt();
    return 0;
}

// Accepts a blank box or a text equal to an entry, case included, ignoring spaces typed around it.
// A match is also made current, so that the entry's data can be read afterwards; a refused text
// leaves no entry current.
bool isvalid_CostCenter(QComboBox* box)
{
    const QString typed = box->currentText().trimmed();
    if (typed.isEmpty())
        return true;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == typed) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    box->setCurrentIndex(-1);
    return false;
}

void keepFiguresInView(QLineEdit* box, int figures)
{
    // The frame, the text margins and the edit's own 2 pixels a side around the digits.
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const QMargins m = box->textMargins();
    const int need = box->fontMetrics().horizontalAdvance(QString(figures, QLatin1Char('0'))) + 2 * frame + m.left()
                   + m.right() + 4;
    box->setMinimumWidth(std::max(box->minimumWidth(), need));
}

void keepFigureWhole(QLineEdit* box, Figure figure)
{
    QString longest = figure == Figure::Amount ? QStringLiteral("123456789.00") : QStringLiteral("123456.789");
    // A box that takes fewer characters than the sample needs room only for those: with a limit of
    // 6 the width is worked out for six digits.
    if (box->maxLength() < longest.size())
        longest = QString(box->maxLength(), QLatin1Char('0'));
    box->setProperty("veltoFigure", figure == Figure::Amount ? QStringLiteral("amount") : QStringLiteral("quantity"));
    // The frame, the text margins and the edit's own 2 pixels a side around the figure;
    // a box's widest digit stands for each of them.
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const QMargins m = box->textMargins();
    const QFontMetrics fm = box->fontMetrics();
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, fm.horizontalAdvance(QLatin1Char(c)));
    // With digits 8 pixels wide, a point of 4, a frame of 2 and no margins, an amount needs 4 + 4
    // for the edges and 11 x 8 + 4 for the text, 100 in all.
    int need = 2 * frame + m.left() + m.right() + 4;
    for (const QChar c : longest)
        need += c.isDigit() ? digit : fm.horizontalAdvance(c);
    box->setMinimumWidth(std::max(box->minimumWidth(), need));
    // A box of fixed width has its maximum at the old width; raising it too keeps the maximum from
    // falling below the new minimum.
    box->setMaximumWidth(std::max(box->maximumWidth(), need));
    showFigureWholeOrNone(box);
    WholeFigureClick::install(box);
}

// Measures the entries present at the call, so the list must be filled first. Room for the scroll
// bar is counted even when none is showing, and the minimum width is only ever raised.
void keepEntriesInView(QListWidget* list)
{
    list->ensurePolished();
    const int entries = std::max(list->sizeHintForColumn(0), 0);
    const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    const QMargins m = list->contentsMargins();
    const int need = entries + bar + m.left() + m.right() + 2 * list->spacing() + 2;
    list->setMinimumWidth(std::max(list->minimumWidth(), need));
}

void setBoxText(QLineEdit* box, const QString& text)
{
    static const char* const Limit = "veltoTypingLimit";
    // The limit is remembered at the first call, because the next lines change maxLength itself.
    // With a limit of 10, a text of 14 raises it to 14 and a later text of 3 brings it back to 10.
    // A maxLength set elsewhere after the first call is overridden.
    QVariant limit = box->property(Limit);
    if (!limit.isValid()) {
        limit = box->maxLength();
        box->setProperty(Limit, limit);
    }
    // Must come before setText, which would otherwise cut the text to the old length.
    box->setMaxLength(std::max(limit.toInt(), int(text.size())));
    box->setText(text);
}

bool typedNumberOk(QWidget* box, const QString& text, const QString& label, const QString& title, bool whole,
                   int places)
{
    const QString why = numberRefusal(label, text, Blank::Zero, whole, places);
    if (why.isEmpty())
        return true;
    msgStop(why, title);
    box->setFocus();
    return false;
}

QString get_total_for_user_req(const FlexGrid* grid, int row1, int row2, int col1, int col2)
{
    if (!grid)
        return QStringLiteral("Sum : ZERO");
    // A block may be marked from any corner, so the bounds are put in order before the loops and
    // before testing for two neighbouring columns.
    if (col1 > col2)
        std::swap(col1, col2);
    if (row1 > row2)
        std::swap(row1, row2);
    // Cells whose text is not a number add nothing (a block may take in names).
    auto number = [grid](int r, int c) {
        const Decimal d = parseNumber(grid->TextMatrix(r, c));
        return d.isValid() ? d : Decimal();
    };
    Decimal sum, productSum;
    // Two neighbouring columns also get the sum of their row products: rows 2 | 10.50 and 3 | 4
    // give a sum of 19.50 and products of 21 + 12 = 33.
    const bool pair = col2 == col1 + 1;
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c)
            sum += number(r, c);
        if (pair)
            productSum += number(r, col1) * number(r, col2);
    }
    // An invalid total has no figure to print, so the reason takes its place. This comes before
    // isZero and the rounding, which need a valid value.
    if (!sum.isValid() || !productSum.isValid())
        return QStringLiteral("Sum : ") + Decimal::firstRefusal({sum, productSum});
    if (sum.isZero())
        return QStringLiteral("Sum : ZERO");
    QString text = QStringLiteral("Sum : ") + twoPlacesHalfEven(sum);
    if (!productSum.isZero())
        text += QStringLiteral("\r\n(C1 ") + QChar(0x00D7) + QStringLiteral(" C2): ") + productSum.toPlainString();
    return text;
}

// Compares each row with the rows below it and stops at the first equal pair. Spaces around the
// text do not count but case does, and two blank cells are equal. The rows named in the message
// are the grid's own row numbers.
bool msf_check_valid_itm(const FlexGrid* grid, int column, const QString& label)
{
    const int last = grid->lastRow();
    for (int i = grid->firstDataRow(); i <= last; ++i) {
        const QString a = grid->TextMatrix(i, column).trimmed();
        for (int j = i + 1; j <= last; ++j) {
            if (a == grid->TextMatrix(j, column).trimmed()) {
                msgStop(QStringLiteral("Duplication of  ") + label + QStringLiteral(" is not allowed. SEE ROWS: ")
                            + QString::number(i) + QStringLiteral(" and  ") + QString::number(j),
                        appTitle());
                return false;
            }
        }
    }
    return true;
}

namespace {
bool rowQtyOk(const FlexGrid* grid, int row, int qtyColumn, int limitColumn)
{
    // A quantity or limit that is not a number is refused, never compared as 0.
    for (const int col : {qtyColumn, limitColumn}) {
        const QString heading = grid->FixedRows() > 0 ? grid->TextMatrix(0, col).trimmed() : QString();
        const QString why = numberRefusal(
            QStringLiteral("In Row: %1 , %2").arg(row).arg(heading.isEmpty() ? QStringLiteral("Qty") : heading),
            grid->TextMatrix(row, col));
        if (!why.isEmpty()) {
            msgStop(why, session().msgtxt);
            return false;
        }
    }
    // Both cells have passed the number check above. A quantity equal to its limit is accepted: 10
    // against 10 passes, 12 against 10 is refused.
    const Decimal qty = parseNumber(grid->TextMatrix(row, qtyColumn));
    const Decimal limit = parseNumber(grid->TextMatrix(row, limitColumn));
    if (qty > limit) {
        msgStop(QStringLiteral("In Row: ") + QString::number(row) + QStringLiteral(" , Qty should not be greater than ")
                    + limit.toPlainString(),
                session().msgtxt);
        return false;
    }
    return true;
}
} // namespace

bool msf_RowQty_OK_if_red(FlexGrid* grid, int qtyColumn, int limitColumn)
{
    // The limit applies only where the screen marked the limit cell; reading the
    // mark walks the current cell down the limit column, as screens expect.
    for (int r = grid->firstDataRow(); r <= grid->lastRow(); ++r) {
        // When a row is refused the loop ends at once, so the current cell stays on that row's
        // limit cell.
        grid->setRow(r);
        grid->setCol(limitColumn);
        if (grid->cellLimitMark(r, limitColumn) && !rowQtyOk(grid, r, qtyColumn, limitColumn))
            return false;
    }
    return true;
}

// Checks every data row, marked or not, and leaves the current cell where it was.
bool msf_RowQty_OK_with_StockPO(const FlexGrid* grid, int qtyColumn, int limitColumn)
{
    for (int r = grid->firstDataRow(); r <= grid->lastRow(); ++r)
        if (!rowQtyOk(grid, r, qtyColumn, limitColumn))
            return false;
    return true;
}

void PSprinting(QWidget* parent, QTextEdit* box)
{
    if (!box)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    const bool selection = box->textCursor().hasSelection();
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
    dialog.setPrintRange(selection ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return; // Cancel prints nothing
    // The range is read from the printer, where the dialog leaves the user's choice. Marked text
    // is offered as the default, but the user may still choose to print everything.
    printTextBox(printer, box, printer.printRange() == QPrinter::Selection && selection);
}

void printTextBox(QPrinter& printer, const QTextEdit* box, bool selectionOnly)
{
    if (!box)
        return;
    // The text is copied into a document of its own, so the print font does not touch the one on
    // screen. That font applies where the copied text carries none itself.
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Courier New"), 11));
    if (selectionOnly && box->textCursor().hasSelection()) {
        QTextCursor(&doc).insertFragment(box->textCursor().selection());
    } else {
        QTextCursor(&doc).insertFragment(QTextDocumentFragment(box->document()));
    }
    doc.print(&printer);
}

void show_help(const QString& page)
{
    // Page names are fixed by the screens; anything that could name a file outside
    // the help folder counts as missing.
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_ .-]*$"));
    const QString folder = ProgramFolder::help();
    const QString path = QDir(folder).filePath(page);
    // The pattern admits no slash and no leading dot, so "a/b.htm" is refused; dots further in are
    // allowed, hence the separate test for "..". The name is tested first, so the disk is not
    // asked about a refused one.
    const bool ok = !page.isEmpty() && safeName.match(page).hasMatch() && !page.contains(QStringLiteral(".."))
                    && QFileInfo(folder).isDir() && QFileInfo(path).isFile();
    if (!ok) {
        msgInfo(QStringLiteral("Help files are not installed!!!"), session().msgtxt);
        return;
    }
    HelpWindow::showPage(path);
}

namespace {
// Starts a blank date box at today when the user clicks it or types into it.
class BlankDateStarter : public QObject {
public:
    explicit BlankDateStarter(QDateTimeEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        const bool typed = e->type() == QEvent::KeyPress && edits(static_cast<QKeyEvent*>(e)->key());
        // The box and its line edit share this filter and may both see one event; the second time
        // the date is no longer blank and nothing happens.
        if ((typed || e->type() == QEvent::MouseButtonPress) && m_box->isEnabled() && dateOrNull(m_box).isNull()) {
            // The minimum date itself means blank, so the earliest start is the day after it. The
            // box's maximum must not lie before that day, as std::clamp needs its bounds in order.
            m_box->setDate(std::clamp(Clock::today(), m_box->minimumDate().addDays(1), m_box->maximumDate()));
            if (typed)  // the digits typed fill the day and move on (a click selects the part it is on)
                m_box->setSelectedSection(m_box->sectionAt(0));
        }
        return false;
    }

private:
    // A key that works on the date: not one that moves on or closes (Tab, Enter, Esc),
    // a modifier pressed on its own (the Shift of Shift+Tab) or a screen's function key.
    static bool edits(int key)
    {
        switch (key) {
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta: case Qt::Key_AltGr:
            return false;
        default:
            return key < Qt::Key_F1 || key > Qt::Key_F35;
        }
    }

    QDateTimeEdit* m_box;
};
} // namespace

void makeDateBlankable(QDateTimeEdit* box)
{
    // Qt shows this text while the box is at its minimum date. It is a space because an empty text
    // would switch the feature off and show the date.
    box->setSpecialValueText(QStringLiteral(" "));
    auto* starter = new BlankDateStarter(box);
    box->installEventFilter(starter);
    if (QLineEdit* edit = box->findChild<QLineEdit*>())
        edit->installEventFilter(starter);
}

// A null date, the minimum date and anything earlier all blank the box. With a minimum of
// 01/01/2000, the first date it can hold is 02/01/2000.
void setDateOrBlank(QDateTimeEdit* box, const QDate& date)
{
    box->setDate(date.isValid() && date > box->minimumDate() ? date : box->minimumDate());
}

QDate dateOrNull(const QDateTimeEdit* box)
{
    return box->date() <= box->minimumDate() ? QDate() : box->date();
}

void refill_keeping_text(QComboBox* box, const QStringList& entries)
{
    // Read before clear(), and written back last: refilling an empty box makes its first entry
    // current and puts that entry's text in the edit. The box must be editable for setEditText to
    // work, and its change signals are not held back here.
    const QString typed = box->currentText();
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setEditText(typed);
}

} // namespace velto
