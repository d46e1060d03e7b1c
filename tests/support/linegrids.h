#pragma once
// The line grids of every screen the menus open, brought to hold lines as a clerk
// brings them: the editable grids a screen shows, a document begun (New where the
// screen shows another), the first line started by a click on the grid, and what the
// grid's refusal sends the clerk to choose first (a customer, an order) chosen as he
// chooses it; then lines like the first added by Down on the last line, until the grid
// holds more than it shows. The questions the screens ask meanwhile are answered Yes,
// and a window that comes up on its own (a print preview) is closed and named.
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "testsupport.h"
#include "mastersfixture.h"
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <functional>

namespace velto::test::linegrids {

// What the screens read to list what a clerk chooses before the lines: the goods a
// customer sent in (the labour DC outwards lists him) and those out with a
// sub-contractor (his DC inwards lists him); and what shows more lines than a grid
// holds where the lines come from other documents or the masters: a bill of 14 lines of
// each kind (the tax invoice, the labour invoice, the supplier's invoice and the
// sub-contractor's bill), a GRN and a sub-contractor's DC inwards of 24 lines for their
// store credit notes, and 24 employees more (the shift plan and the attendance).
inline void storeLineSources(MastersFixture& f)
{
    f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, DcDateT) VALUES (1, 1, 'I-1', '2026-06-01 10:00:00')");
    f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (1, 1, 8, 100, 100)");
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDateT) VALUES (1, 1, 'O-1', '2026-06-01 10:00:00')");
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (1, 1, 8, 100, 100)");
    auto lines = [](const QString& row, int count = 14) {
        QStringList rows;
        for (int line = 1; line <= count; ++line)
            rows << row.arg(line);
        return rows.join(QStringLiteral(", "));
    };
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo, InvNo, InvDate, InvDateT, TotVal, Balance) "
           "VALUES (1, 1, 'DC-1', '10/06/2026', '2026-06-10 09:00:00', ' ', '1', '12/06/2026', '2026-06-12 10:00:00', "
           "8400, 8400)");
    f.exec("INSERT INTO ProductS (ProdId, ProdName, ItemId) VALUES (1, 'Pump shaft', 2)");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ProductId, ItemId, Qty, RejQty, RewQty, Rate, Discount, DcRowRem) VALUES "
           + lines(QStringLiteral("(1, %1, 1, 2, 4, 0, 0, 150, 0, ' ')")));
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT, InvNo, InvDate, InvDateT, TotVal, Balance) "
           "VALUES (1, 1, 'O-1', '10/06/2026', '2026-06-10 09:00:00', '1', '12/06/2026', '2026-06-12 10:00:00', 8400, 8400)");
    f.exec("INSERT INTO ProductL (ProdId, ProdName, ItemId) VALUES (1, 'Plating of the blank', 8)");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ProductId, ItemId, Qty, RejQty, RewQty, Rate, Discount, DcRowRem) "
           "VALUES " + lines(QStringLiteral("(1, %1, 1, 8, 4, 0, 0, 150, 0, ' ')")));
    f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, PONo, SCNSubConId, StoreAddId, AnyOtherChrg, InvNo, "
           "InvDate, InvDateT, TotVal, Balance, Credit, TDS) VALUES (1, 1, 'G-1', ' ', 1, 0, 0, '1', '12/06/2026', "
           "'2026-06-12 10:00:00', 8400, 8400, 0, 0)");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty, AccpQty, DcRowRem, Rate, Discount) VALUES "
           + lines(QStringLiteral("(1, %1, 8, 4, 4, ' ', 150, 0)")));
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, DcNo, PONo, SCNPurchId, InvNo, InvDate, InvDateT, TotVal, Balance) "
           "VALUES (1, 1, 'DC-1', ' ', 1, '1', '12/06/2026', '2026-06-12 10:00:00', 8400, 8400)");
    f.exec("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId, Qty, AccpQty, Rate, Discount, Excise, cessOnED, HighCessOnED, "
           "Taxes) VALUES " + lines(QStringLiteral("(1, %1, 1, 4, 4, 150, 0, 0, 0, 0, 0)")));
    // A GRN of 24 lines not yet taken into the stores, for its store credit note.
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, DcNo, PONo, GRNDate, dcDateT) "
           "VALUES (2, 1, 'DC-2', ' ', '2026-06-11 10:00:00', '2026-06-11 10:00:00')");
    f.exec("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId, Qty, AccpQty, Rate, Discount, Excise, cessOnED, HighCessOnED, "
           "Taxes) VALUES " + lines(QStringLiteral("(2, %1, 4, 4, 0, 150, 0, 0, 0, 0, 0)"), 24));
    // And a sub-contractor's DC inwards of 24 lines, for its store credit note.
    f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, PONo, DcDateT, AnyOtherChrg) "
           "VALUES (2, 1, 'G-2', ' ', '2026-06-11 10:00:00', 0)");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty, AccpQty, DcRowRem, Rate, Discount) VALUES "
           + lines(QStringLiteral("(2, %1, 8, 4, 0, ' ', 150, 0)"), 24));
    for (int id = 11; id <= 34; ++id)
        f.exec("INSERT INTO staff (StaffId, StaffName, Desig, Dept, StatusC, DOJ, DOL) VALUES "
               "(?, ?, 'Fitter', 'Production', 1, '2020-01-01 00:00:00', NULL)",
               {id, QStringLiteral("Fitter %1").arg(id)});
}

// Every message recorded, every question answered Yes (the clerk goes on with what
// he started), while it stands; the service before it is put back after.
class AnswerYes : public MessageService {
public:
    explicit AnswerYes(MessageService* back) : m_back(back) { install(this); }
    ~AnswerYes() override { install(m_back); }
    MsgAnswer show(const Message& m) override
    {
        shown << m;
        return m.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
    }
    MsgAnswer showInTransaction(const Message& m) override
    {
        inTransaction << m.text;
        return show(m);
    }
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    // The plain messages (an OK-only box: a refusal, an information) from the n-th shown on.
    QList<Message> plainFrom(int n) const
    {
        QList<Message> plain;
        for (int i = n; i < shown.size(); ++i)
            if (shown[i].buttons == MsgButtons::Ok)
                plain << shown[i];
        return plain;
    }

    QList<Message> shown;
    QStringList inTransaction;

private:
    MessageService* m_back;
};

// A window that comes up modal over the screen while it stands (a print preview, a
// popup of the screen's) is closed at once and named: the enumeration never waits on one.
class ModalGuard : public QObject {
public:
    explicit ModalGuard(QWidget* own) : m_own(own)
    {
        m_timer.setInterval(30);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { closeOne(); });
        m_timer.start();
    }
    QStringList closed;

private:
    void closeOne()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || (m_own && modal == m_own->window()))
            return;
        closed << modal->objectName() + QLatin1Char('/') + QString::fromLatin1(modal->metaObject()->className());
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->close();
    }
    QPointer<QWidget> m_own;
    QTimer m_timer;
};

// The grids of a screen a clerk types lines into: shown, and open to editing.
inline QList<FlexGrid*> editableGrids(QWidget* screen)
{
    QList<FlexGrid*> grids;
    for (FlexGrid* g : screen->findChildren<FlexGrid*>())
        if (g->isVisible() && g->isEditable() && g->table()->viewport()->width() > 0)
            grids << g;
    return grids;
}

// The columns the lines show, frozen or not.
inline bool shownColumn(const FlexGrid* g, int col) { return !g->isColHidden(col) && g->ColWidth(col) > 0; }

inline bool figureColumn(const FlexGrid* g, int col)
{
    return g->isNumberColumn(col) || g->colFigure(col) != FlexGrid::Figure::None;
}

// A cell the clerk has still to fill: blank, or a figure the screen proposed as 0.
inline bool toFill(const FlexGrid* g, int row, int col)
{
    const QString text = g->TextMatrix(row, col).trimmed();
    if (text.isEmpty())
        return true;
    bool ok = false;
    const Decimal figure = g->decimalAt(row, col, &ok);
    return figureColumn(g, col) && ok && figure.isZero();
}

// Whether a column of the grid the clerk types in has a pick list.
inline bool hasPickColumn(const FlexGrid* g)
{
    for (int c = 0; c < g->Cols(); ++c)
        if (g->colPickList(c) && !g->isColHidden(c) && !g->isColDisplayOnly(c) && c >= g->FixedCols())
            return true;
    return false;
}

// The first column of a line a pick list serves and the clerk types in; -1: none.
inline int pickColumn(const FlexGrid* g, int row)
{
    for (int c = 0; c < g->Cols(); ++c)
        if (g->colPickList(c) && g->isCellEditable(row, c))
            return c;
    return -1;
}

// A line filled as a clerk leaves it filled: every blank cell it shows right of the
// fixed columns (the ones the screen fills from the item as well) takes a figure of 5,
// the first entry of its pick list, or a word; a column named in `own` takes its text.
inline void fillLine(FlexGrid* g, int row, const QHash<int, QString>& own = {})
{
    for (int c = g->FixedCols(); c < g->Cols(); ++c) {
        if (!shownColumn(g, c) || c < g->rowLockedBefore(row))
            continue;
        if (own.contains(c)) {
            g->setTextMatrix(row, c, own.value(c));
            continue;
        }
        if (!toFill(g, row, c))
            continue;
        QString text = QStringLiteral("A");
        if (figureColumn(g, c) || (g->colAlignment(c) & Qt::AlignRight))
            text = QStringLiteral("5");
        else if (const QListWidget* list = g->colPickList(c); list && list->count() > 0)
            text = list->item(0)->text();
        g->setTextMatrix(row, c, text);
    }
}

// The data rows the grid's view shows whole.
inline int rowsInView(const FlexGrid* g)
{
    const QTableWidget* t = g->table();
    int rows = 0;
    for (int r = 0; r < t->rowCount(); ++r)
        rows += t->rowViewportPosition(r) >= 0
                && t->rowViewportPosition(r) + t->rowHeight(r) <= t->viewport()->height();
    return rows;
}

// The first cell of a line a click or a key opens: its first editable column that is
// no pick-list column (Down there keeps its grid meaning), else its first.
inline int plainColumn(const FlexGrid* g, int row)
{
    int first = -1;
    for (int c = 0; c < g->Cols(); ++c) {
        if (!g->isCellEditable(row, c))
            continue;
        if (first < 0)
            first = c;
        if (!g->colPickList(c))
            return c;
    }
    return first;
}

// An entry of a list box chosen as a click chooses it: the first one that is not blank
// and not the one it shows (a second store where two must differ); false when it has
// no other.
inline bool chooseFirst(QComboBox* box)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).trimmed().isEmpty() || i == box->currentIndex())
            continue;
        box->setCurrentIndex(i);
        emit box->activated(i);
        QApplication::processEvents();
        return true;
    }
    return false;
}

// What a clerk gives the box a refusal sent him to: a list box its first other entry, an
// empty text box a number (a DC's, an order's). False when it is neither.
inline bool answerBox(QWidget* box)
{
    if (auto* list = qobject_cast<QComboBox*>(box))
        return chooseFirst(list);
    if (auto* text = qobject_cast<QLineEdit*>(box); text && text->isEnabled() && !text->isReadOnly()
                                                      && text->text().trimmed().isEmpty()) {
        QTest::keyClicks(text, QStringLiteral("7"));
        return !text->text().trimmed().isEmpty();
    }
    return false;
}

// A line typed as a clerk types it, cell by cell through the editor: each cell a click
// opens on it that is blank takes the first entry of its pick list (typed, and taken by
// Enter as the list shows it), a figure of 5, or a word.
inline void typeLine(FlexGrid* g, int row)
{
    for (int c = g->FixedCols(); c < g->Cols(); ++c) {
        if (!g->isCellEditable(row, c) || !toFill(g, row, c))
            continue;
        g->openCell(row, c);
        if (!g->isEditorVisible() || g->Row() != row || g->Col() != c)
            continue;
        QLineEdit* box = g->editor();
        box->selectAll();
        if (const QListWidget* list = g->colPickList(c); list && list->count() > 0) {
            QTest::keyClicks(box, list->item(0)->text());
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            QTest::keyClicks(box, figureColumn(g, c) || (g->colAlignment(c) & Qt::AlignRight) ? QStringLiteral("5")
                                                                                               : QStringLiteral("A"));
        }
        QApplication::processEvents();
        if (row > g->lastRow())
            return;
    }
}

// A click on the grid where the clerk starts or reaches a line: on the cell, or on the
// empty area of a grid without lines.
inline void clickGrid(FlexGrid* g, int row, int col)
{
    QWidget* view = g->table()->viewport();
    const QRect cell = row >= g->firstDataRow() ? g->cellRect(row, col) & view->rect() : QRect();
    const QPoint at = cell.isValid() ? cell.center() : QPoint(view->width() / 2, 8);
    QWidget* window = view->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, view->mapTo(window, at));
}

// The grid opened on the cell (its first line started when it has none) as the clerk
// opens it with a click; where the grid refuses and sends the focus to a list box (a
// customer, an order to choose first), the box's first entry is chosen and the cell
// clicked again, three times at most. True when a cell of the row is open.
inline bool openByClick(FlexGrid* g, int row, int col)
{
    for (int tries = 0; tries < 4; ++tries) {
        clickGrid(g, g->hasDataRows() ? row : -1, col);
        QApplication::processEvents();
        if (g->isEditorVisible())
            return true;
        if (!answerBox(QApplication::focusWidget()))
            return false;
    }
    return false;
}

// Lines like the first added until the grid holds `more` lines more than its view
// shows (at least `least`), as a clerk adds them: the first started by a click on the
// grid (a grid that a click starts no line on shows its own), each filled (fillLine)
// and the next added by Down from the last line's first plain cell. `after` runs as
// each line comes. False, and why in `why`, when the grid takes no line so: its lines
// come from other documents (the screen fills it, no key adds one), or it would not
// open. A grid that already shows lines enough is only filled. `typed`: each line typed
// through the editor first (typeLine), as a screen that keeps what was picked needs it.
inline bool addLines(FlexGrid* g, int more, QString* why = nullptr, const std::function<void(int row)>& after = {},
                     bool typed = false, int least = 4, int* byDown = nullptr)
{
    if (byDown)
        *byDown = 0;
    auto fill = [&](int row) {
        if (typed)
            typeLine(g, row);
        fillLine(g, row);
    };
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    // A click on the empty grid: it starts line 1, or its refusal sends the clerk to what
    // fills the lines (the GRN a store credit note is made for).
    if (!g->hasDataRows())
        openByClick(g, -1, 0);
    // Lines that come from another document: the list boxes of the screen still empty
    // chosen in their order, each its first entry, until the grid shows lines (a GRN for
    // its store credit note, a customer and his challan for an invoice).
    if (!g->hasDataRows()) {
        QWidget* screen = g->window();
        for (QWidget* p = g->parentWidget(); p; p = p->parentWidget())
            if (p->inherits("velto::ScreenBase"))
                screen = p;
        for (QComboBox* box : screen->findChildren<QComboBox*>()) {
            if (g->hasDataRows())
                break;
            if (box->isVisible() && box->isEnabled() && box->currentText().trimmed().isEmpty())
                chooseFirst(box);
        }
    }
    if (!g->hasDataRows())
        return fail(QStringLiteral("no line is started by a click, nor shown by what its screen lists"));
    for (int r = g->firstDataRow(); r <= g->lastRow(); ++r)
        fill(r);
    auto enough = [&] { return g->dataRowCount() >= least && g->dataRowCount() >= rowsInView(g) + more; };
    if (!g->isEditorVisible() && !enough()) {
        const int col = plainColumn(g, g->lastRow());
        if (col < 0 || !openByClick(g, g->lastRow(), col))
            return fail(QStringLiteral("its last line does not open"));
    }
    while (!enough() && g->dataRowCount() < 40) {
        const int last = g->lastRow();
        fill(last);
        const int col = plainColumn(g, last);
        if (g->Row() != last || g->Col() != col || !g->isEditorVisible())
            g->openCell(last, col);
        if (g->isEditorVisible() && g->Row() == last)
            QTest::keyClick(g->editor(), Qt::Key_Down);
        QApplication::processEvents();
        if (g->lastRow() == last) {
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c)
                if (shownColumn(g, c))
                    cells << g->TextMatrix(last, c);
            return fail(QStringLiteral("Down on its last line (%1) adds none").arg(cells.join(QLatin1Char('|'))));
        }
        if (byDown)
            ++*byDown;
        if (after)
            after(g->lastRow());
    }
    fill(g->lastRow());
    return true;
}

// The screen's last document shown by its browse button, as the clerk shows one.
inline bool showLastDocument(QWidget* screen)
{
    for (const char* name : {"cmdMoveLast", "cmdLast"}) {
        auto* last = screen->findChild<QPushButton*>(QLatin1String(name));
        if (last && last->isVisible() && last->isEnabled()) {
            QTest::mouseClick(last, Qt::LeftButton);
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

// The grid holding `more` lines more than its view shows: lines added as a clerk adds
// them (addLines), or, on a grid whose lines come from other documents, the screen's last
// document shown. `byKeys` tells whether Down added lines. False, with why, when neither
// brings so many.
inline bool bringLines(QWidget* screen, FlexGrid* g, int more, QString* why, bool* byKeys = nullptr,
                       const std::function<void(int row)>& after = {})
{
    int byDown = 0;
    if (byKeys)
        *byKeys = false;
    if (addLines(g, more, why, after, false, 4, &byDown)) {
        if (byKeys)
            *byKeys = byDown > 0;
        return true;
    }
    return showLastDocument(screen) && g->dataRowCount() >= rowsInView(g) + more;
}

// One notch of the wheel over the point of the widget, sent through its window as the
// mouse sends it: it lands on the widget under the pointer there.
inline void wheelNotch(QWidget* w, QPoint at, int notches = -1)
{
    QWidget* window = w->window();
    const QPoint local = w->mapTo(window, at);
    QWheelEvent wheel(QPointF(local), QPointF(window->mapToGlobal(local)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->windowHandle(), &wheel);
}

// Where the boxes and buttons of a screen stand in its window, and how far the main
// window's working area is scrolled: what a wheel turn over a grid must not move.
inline QStringList screenPlaces(const QWidget* screen)
{
    QStringList places;
    if (mdiKVT* main = mdiKVT::instance())
        places << QStringLiteral("the working area scrolled to %1, %2")
                      .arg(main->mdiArea()->horizontalScrollBar()->value())
                      .arg(main->mdiArea()->verticalScrollBar()->value());
    for (const QWidget* w : screen->findChildren<QWidget*>()) {
        const bool box = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)
                         || qobject_cast<const QComboBox*>(w) || qobject_cast<const FlexGrid*>(w);
        bool inGrid = false;
        for (const QWidget* p = w->parentWidget(); p && !inGrid; p = p->parentWidget())
            inGrid = qobject_cast<const FlexGrid*>(p);
        if (!box || inGrid || !w->isVisible())
            continue;
        const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
        places << QStringLiteral("%1 at %2,%3").arg(w->objectName()).arg(at.x()).arg(at.y());
    }
    return places;
}

// One editable grid of a screen as lookAtEveryGrid gives it: what the look finds wrong
// goes to faults, what it reached (or could not) to reached, which the test logs.
struct GridLook {
    mdiKVT& main;
    QWidget* screen;
    FlexGrid* grid;
    AnswerYes& said;
    QStringList& faults;
    QStringList& reached;
};

// The screen a menu command opens, in the main window at `size`, as a clerk meets it:
// the questions it asks answered Yes, a window that comes up on its own closed, and a
// new document begun where it shows another; then each of its editable grids given to
// `look`. The test fails with the faults found, named by the screen; what was reached
// is logged after `logged`.
inline void lookAtEveryGrid(MastersFixture& f, const QString& command, const QSize& size, const char* logged,
                            const std::function<void(GridLook&)>& look)
{
    QVERIFY2(!command.isEmpty(), "no screen is registered");
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    QVERIFY(entry);
    auto w = activeMainWindow(size);
    QVERIFY(w);
    QStringList faults, reached;
    AnswerYes said(&f.messages);
    const bool opened = lookAtScreenOf(*w, command, [&](QWidget* screen) {
        ModalGuard guard(screen);
        QApplication::processEvents();
        if (auto* cmdNew = screen->findChild<QPushButton*>(QStringLiteral("cmdNew"));
            cmdNew && cmdNew->isVisible() && cmdNew->isEnabled()) {
            QTest::mouseClick(cmdNew, Qt::LeftButton);
            QApplication::processEvents();
        }
        for (FlexGrid* g : editableGrids(screen)) {
            GridLook at{*w, screen, g, said, faults, reached};
            look(at);
        }
        if (!guard.closed.isEmpty())
            reached << QStringLiteral("closed ") + guard.closed.join(QStringLiteral(", "));
        if (entry->manner == OpenManner::OwnWindow)
            screen->close();
    });
    QVERIFY2(opened, "the command opened no screen");
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    w.reset();
    if (!reached.isEmpty())
        qInfo("%s: %s %s", qPrintable(command), logged, qPrintable(reached.join(QStringLiteral("; "))));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 (%2): ").arg(entry->formName, command)
                                          + faults.join(QStringLiteral("; "))));
}

} // namespace velto::test::linegrids
