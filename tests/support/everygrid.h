#pragma once
// Every editable grid of every screen the menus open, clicked as a clerk clicks it in the
// main window at a small office screen's size (1024 x 700): each grid brought into view
// and opened to typing as a clerk brings it, with more lines than it shows where lines
// are added; then each box of the screen given the focus in turn and a cell of the grid
// double-clicked (two clicks 90 ms apart at one point), and at last every cell a click
// opens on the last line in sight and on line 1 double-clicked. Half a second after each
// click nothing of the grid or the screen has moved, and the cell under the pointer is
// open and takes 10 typed in place of its figure (gridstill.h).
//
// Most grids stand in view and open to typing as their screen opens, and take lines as a
// clerk starts them. The others are brought as the table `ways` says, by screen and grid;
// an editable grid found hidden that the table does not name fails the test, so a new
// screen's grid cannot be passed over unseen.
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/ui/flexgrid.h"
#include "core/ui/screenbase.h"
#include "gridstill.h"
#include "itemsfixture.h"
#include "mastersfixture.h"
#include "screendriving.h"
#include "storedlines.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QPointer>
#include <QListWidget>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace velto::test::everygrid {

// How a clerk brings a grid into view and opens it to typing where the opened screen does
// not show it so: the rows the screen reads for it (a party's open bills, goods out), and
// his steps on the screen. `shown`: the steps show a stored document or type lines, which
// the grid holds (none are added). `once`: the screen's double-click on the grid does a
// deed of its own, and its cells are clicked once (gridstill.h).
struct Way {
    const char* form;
    const char* grid;
    std::function<void(MastersFixture&)> rows;
    std::function<void(QWidget* screen)> bring;
    bool shown = false;
    bool once = false;
    // The screen starts the grid with a line of its own, and the clerk adds more: lines
    // like it are added after it.
    bool more = false;
};

// The first party its box lists chosen as a click chooses it: the lines open to it.
inline std::function<void(QWidget*)> party(const char* combo)
{
    return [combo](QWidget* screen) {
        auto* box = screen->findChild<QComboBox*>(QLatin1String(combo));
        QVERIFY2(box, combo);
        for (int i = 0; i < box->count(); ++i)
            if (!box->itemText(i).trimmed().isEmpty()) {
                pickEntry(box, box->itemText(i));
                break;
            }
        QApplication::processEvents();
    };
}

// The last stored document shown, as its browse button shows it.
inline void lastShown(QWidget* screen)
{
    drive::clickOn(screen->findChild<QPushButton*>(QStringLiteral("cmdMoveLast")));
}

// Text typed into a box the clerk clicked, and Enter.
inline void typed(QWidget* screen, const char* box, const QString& text)
{
    auto* b = screen->findChild<QLineEdit*>(QLatin1String(box));
    QVERIFY2(b && b->isVisible() && b->isEnabled(), box);
    drive::clickOn(b);
    QTest::keyClicks(b, text);
    QTest::keyClick(b, Qt::Key_Return);
}

// A click on a control; on an option, on its round mark (its text may stand short of
// the middle of its place).
inline void clicked(QWidget* screen, const char* name)
{
    auto* w = screen->findChild<QWidget*>(QLatin1String(name));
    QVERIFY2(w && w->isVisible() && w->isEnabled(), name);
    drive::clickOn(w, qobject_cast<QRadioButton*>(w) ? QPoint(w->height() / 2, w->height() / 2) : QPoint());
    QVERIFY2(!qobject_cast<QRadioButton*>(w) || static_cast<QRadioButton*>(w)->isChecked(), name);
}

// A voucher of a bill-wise head: the head, the party, the type and an amount typed as the
// clerk types them, each with Enter; the amount settles the party's bills, which the bills
// grid shows. `head` empty: the adjustment, which has no type box and takes its kind
// from an option.
inline std::function<void(QWidget*)> billWise(const char* headBox, const char* head, const char* partyBox,
                                                const char* partyName, const char* typeBox, const char* amount)
{
    return [=](QWidget* screen) {
        clicked(screen, "optCash");
        typed(screen, headBox, QLatin1String(head));
        typed(screen, partyBox, QLatin1String(partyName));
        if (typeBox)
            typed(screen, typeBox, QStringLiteral("Automatic"));
        else
            clicked(screen, "optAutoBill");
        typed(screen, "txtAmount", QLatin1String(amount));
    };
}

// Twelve bills of 4,000 of the party, dated in May: `insert` writes bill n.
inline std::function<void(MastersFixture&)> twelveBills(std::function<void(MastersFixture&, int)> insert)
{
    return [insert](MastersFixture& f) {
        for (int n = 1; n <= 12; ++n)
            insert(f, n);
    };
}

// The production schedule of June 2026: the year and the month picked, then ten items
// planned by keys, each its code, Enter, a target and Down, which starts the next.
inline void tenItemsPlanned(QWidget* screen)
{
    auto* years = screen->findChild<QComboBox*>(QStringLiteral("cmbYears"));
    auto* months = screen->findChild<QComboBox*>(QStringLiteral("cmbMonths"));
    QVERIFY(years && months && months->count() >= 12);
    pickEntry(years, QStringLiteral("2026"));
    pickEntry(months, months->itemText(months->findData(6)));
    auto* grid = screen->findChild<FlexGrid*>(QStringLiteral("msflex"));
    QVERIFY(grid);
    // Enter on the grid reached by Tab starts the first item (a click on the empty grid
    // starts none).
    grid->table()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid->table(), Qt::Key_Return);
    for (int item = 0; item < 10; ++item) {
        QVERIFY2(grid->isEditorVisible() && grid->Col() == 0, "the next item's code is not open");
        QTest::keyClicks(grid->editor(), QStringLiteral("C-SHAFT-01"));
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        QTest::keyClicks(grid->editor(), QStringLiteral("100"));
        QTest::keyClick(grid->editor(), Qt::Key_Down);
    }
    grid->hideEditor();
    grid->table()->verticalScrollBar()->setValue(0);
}

// A document of 14 lines stored (storedlines.h), over the long-named bolt and the pin.
inline std::function<void(MastersFixture&)> stored(void (*document)(MastersFixture&, int lines))
{
    return [document](MastersFixture& f) {
        storedlines::itemsRenamed(f);
        document(f, 14);
    };
}

inline const QList<Way>& ways()
{
    using namespace masters;
    using namespace storedlines;
    static const QList<Way> all{
        // The vouchers show their bills for a bill-wise head, a party and an amount.
        {"frmReceipts", "msflexBills", twelveBills([](MastersFixture& f, int n) {
             f.insert("DcInv", {{"DcInvId", n}, {"CustId", Customers::Acme}, {"InvNo", QStringLiteral("S-%1").arg(n)},
                                {"InvDateT", QStringLiteral("2026-05-%1 00:00:00").arg(n, 2, 10, QLatin1Char('0'))},
                                {"TotVal", 4000}, {"Balance", 4000}});
         }),
         billWise("txtIncType", "Sales Bills", "txtFromWhom", "Acme", "txtRecpType", "48000")},
        {"frmPayments", "msflexBills", twelveBills([](MastersFixture& f, int n) {
             f.insert("Purchase", {{"PurchId", n}, {"VendorCode", Vendors::Steel}, {"InvNo", QStringLiteral("P-%1").arg(n)},
                                   {"InvDateT", QStringLiteral("2026-05-%1 00:00:00").arg(n, 2, 10, QLatin1Char('0'))},
                                   {"TotVal", 4000}, {"Balance", 4000}});
         }),
         billWise("txtExpType", "Vendors", "txtToWhom", "Steel", "txtPayType", "48000")},
        // An advance of 48,000 paid to the vendor, set against his bills.
        {"frmAdvAdjust", "msflexBills", [](MastersFixture& f) {
             for (int n = 1; n <= 12; ++n)
                 f.insert("Purchase", {{"PurchId", n}, {"VendorCode", Vendors::Steel}, {"InvNo", QStringLiteral("P-%1").arg(n)},
                                       {"InvDateT", QStringLiteral("2026-05-%1 00:00:00").arg(n, 2, 10, QLatin1Char('0'))},
                                       {"TotVal", 4000}, {"Balance", 4000}});
             f.insert("FundTrans", {{"Id", 1}, {"SlNo", 1}, {"FundTransId", 1}, {"P_R_A", 1}, {"IsExpense", 1},
                                    {"ExpIncId", 3}, {"PartyName", SteelName + u' '}, {"P_R_A_SRC_DST", 2},
                                    {"P_R_A_Type", 4}, {"Amt", 48000}, {"AmtBal", 48000}, {"DateT", "2026-05-01 00:00:00"}});
         },
         billWise("txtExpIncType", "Vendors", "txtWhom", "Steel", nullptr, "48000")},
        // The challans and the GRN open their lines to the party chosen.
        {"frmDC", "msflex", {}, party("cmbCust")},
        {"frmDCIncoming", "msflex", {}, party("cmbCust")},
        {"frmPurchaseGRN", "msflex", {}, party("cmbVendor")},
        {"frmDCSubConOut", "msflex", {}, party("cmbSupp")},
        // The customer's goods in, not yet sent back, list him.
        {"frmDCOutgoing", "msflex", [](MastersFixture& f) {
             f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, DcDateT) VALUES (1, 1, 'I-1', '2026-06-01 10:00:00')");
             f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (1, 1, 1, 100, 100)");
         },
         party("cmbCust")},
        // The sub-contractor's goods out, not yet back, list him.
        {"frmDCSubConIn", "msflex", [](MastersFixture& f) {
             f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDateT) VALUES (1, 1, 'O-1', '2026-06-01 10:00:00')");
             f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (1, 1, 1, 100, 100)");
         },
         party("cmbSupp")},
        // The bills take their lines from the challans, DCs and GRNs they cover: one of
        // 14 lines is shown. The customer order too, as one is typed once.
        {.form = "frmInvoice", .grid = "msflex", .rows = stored(taxInvoice), .bring = lastShown, .shown = true},
        {.form = "frmInvoiceL", .grid = "msflex", .rows = stored(labourInvoice), .bring = lastShown, .shown = true},
        {.form = "frmInvoicePurch", .grid = "msflex", .rows = stored(suppliersInvoice), .bring = lastShown, .shown = true},
        {.form = "frmInvoiceSC", .grid = "msflex", .rows = stored(subContractorsBill), .bring = lastShown, .shown = true},
        {.form = "frmMfgPO", .grid = "msflex", .rows = stored(customerOrder), .bring = lastShown, .shown = true},
        // The schedule opens to a month picked; its items are planned in groups of three
        // lines (the plan and what went out of it), which the keys start.
        {.form = "frmProdSchedule", .grid = "msflex", .bring = tenItemsPlanned, .shown = true},
        // The inspection sheets start with line 1; Down adds more.
        {.form = "frmInspection", .grid = "msflex", .more = true},
        {.form = "frmInspectionInde", .grid = "msflex", .more = true},
        {.form = "frmInspectionIn", .grid = "msflex", .more = true},
        {.form = "frmInspectionSC", .grid = "msflex", .more = true},
        // The loans of the employee chosen in the list.
        {"frmStaffLoan", "msfMain", {}, [](QWidget* screen) {
             auto* staff = screen->findChild<QListWidget*>(QStringLiteral("lstStaff"));
             QVERIFY(staff && staff->count() > 0);
             QTest::mouseClick(staff->viewport(), Qt::LeftButton, {}, staff->visualItemRect(staff->item(0)).center());
         }},
        // A double-click on a day marks every employee present that day.
        {.form = "frmAttendance", .grid = "msflex", .once = true},
    };
    return all;
}

inline const Way* wayOf(const QString& form, const QString& grid)
{
    for (const Way& w : ways())
        if (form == QLatin1String(w.form) && grid == QLatin1String(w.grid))
            return &w;
    return nullptr;
}

// A data row (column "command", a QString) for each screen the menus open whose place in
// their sorted list is `part` modulo `parts`: the screens split over several test files.
inline void addRowPerScreen(int part, int parts)
{
    QTest::addColumn<QString>("command");
    QStringList commands = ScreenRegistry::instance().commands();
    commands.sort();
    if (commands.isEmpty())
        QTest::newRow("no screens") << QString();
    for (int i = part; i < commands.size(); i += parts)
        QTest::newRow(qPrintable(commands.at(i))) << commands.at(i);
}

// The boxes of the screen a clerk gives the focus to, in their tab order: shown, enabled,
// taking Tab, none of a grid's own (its cell box, its pick lists) nor a list or table.
inline QList<QWidget*> boxesOf(QWidget* screen)
{
    QList<QWidget*> boxes;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        bool ofGrid = false;
        for (QWidget* p = w; p && p != screen && !ofGrid; p = p->parentWidget())
            ofGrid = qobject_cast<FlexGrid*>(p);
        for (FlexGrid* g : screen->findChildren<FlexGrid*>())
            for (int c = 0; c < g->Cols() && !ofGrid; ++c)
                ofGrid = g->colPickList(c) && (g->colPickList(c) == w || g->colPickList(c)->isAncestorOf(w));
        if (screen->isAncestorOf(w) && !w->focusProxy() && isInputBox(w) && !qobject_cast<QAbstractItemView*>(w)
            && !ofGrid && takesFocusNow(screen, w) && w->isVisible() && !boxes.contains(w))
            boxes << w;
    }
    return boxes;
}

// The working area scrolled, as the clerk scrolls it with its bars, until the grid's (or
// another control's) top and left edge show (a box far from it scrolled them away when it
// took the focus).
inline void bringIntoSight(const QWidget* g, QWidget* area)
{
    auto* scroll = qobject_cast<QAbstractScrollArea*>(area->parentWidget());
    if (!scroll)
        return;
    const QRect r(g->mapTo(area, QPoint(0, 0)), g->size());
    if (r.top() < 0 || r.bottom() >= area->height())
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + r.top() - 4);
    if (r.left() < 0 || r.right() >= area->width())
        scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->value() + std::min(r.left() - 4, r.right() - area->width() + 4));
    QApplication::processEvents();
}

// The cell a click aims at after a box: on the first line in sight with a cell a click
// opens in sight, its first figure cell, else its first such cell; {-1, -1} when none.
inline QPair<int, int> aimAt(const FlexGrid* g, const QWidget* area)
{
    for (int line = g->firstDataRow(); line < g->Rows(); ++line) {
        if (!still::lineInSight(g, line, area))
            continue;
        const QList<int> cols = still::cellsToClick(g, line, area);
        for (int col : cols)
            if (still::figureColumn(g, col))
                return {line, col};
        if (!cols.isEmpty())
            return {line, cols.first()};
    }
    return {-1, -1};
}

// A screen with one of its grids brought into view and open to typing, or none.
struct Ready {
    QWidget* screen = nullptr;
    FlexGrid* grid = nullptr;
};

// What the clicks on one grid of a screen found. `ready(again)` gives the screen with
// the grid brought, the screen closed and opened again first when `again`: a click may
// close a box for what follows (the bills clicked make the voucher a manual selection,
// which closes its amount box), and the box is then tried on a screen brought afresh
// (a popup is not opened again: Ready{} passes the box by).
inline QStringList gridFaults(const std::function<Ready(bool again)>& ready, QWidget* area, const ScriptedMessages& said,
                              bool once, bool many, int* clicked)
{
    QStringList faults;
    Ready r = ready(false);
    const QString name = r.grid->objectName();
    bringIntoSight(r.grid, area);
    if (many && still::lastLineInSight(r.grid, area) >= r.grid->lastRow())
        faults << QStringLiteral("%1 shows all its %2 lines").arg(name).arg(r.grid->dataRowCount());
    auto clicking = [&] { return still::Clicking{r.grid, r.screen, r.screen->window(), area, said, once}; };
    // Each box given the focus as Tab gives it, then a cell double-clicked.
    QList<QPointer<QWidget>> boxes;
    for (QWidget* b : boxesOf(r.screen))
        boxes << b;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QWidget* box = boxes.at(i);
        if (!box || !takesFocusNow(r.screen, box) || !box->isVisible()) {
            Ready again = ready(true);
            if (!again.screen)
                continue;  // a popup, not brought again: the box stays closed
            if (!again.grid)
                return faults << name + QStringLiteral(" was not brought again");
            r = again;
            boxes.clear();
            for (QWidget* b : boxesOf(r.screen))
                boxes << b;
            box = boxes.value(i);
            if (!box)
                continue;
        }
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (!box->hasFocus() && !box->isAncestorOf(QApplication::focusWidget()))
            continue;  // the box hands the focus on (a box the screen passes by)
        bringIntoSight(r.grid, area);
        const auto [line, col] = aimAt(r.grid, area);
        if (line < 0) {
            faults << QStringLiteral("after %1 no cell of %2 lies in sight to click").arg(box->objectName(), name);
            break;
        }
        ++*clicked;
        faults << still::doubleClickFaults(clicking(), line, col,
                                           still::cellName(r.grid, line, col) + QStringLiteral(" after ") + box->objectName());
    }
    // Then every cell a click opens on the last line in sight and on line 1.
    bringIntoSight(r.grid, area);
    const int last = still::lastLineInSight(r.grid, area);
    int onLines = 0;
    QList<int> lines{last};
    if (last != r.grid->firstDataRow())
        lines << r.grid->firstDataRow();
    for (int line : lines)
        if (line >= 0)
            faults << still::clickedLineFaults(clicking(), line, &onLines);
    if (onLines == 0)
        faults << QStringLiteral("no cell of %1's lines lies in sight to click").arg(name);
    *clicked += onLines;
    savedPicture(r.screen->window(), QStringLiteral("everygrid_%1_%2.png").arg(r.screen->objectName(), name));
    r.grid->hideEditor();
    return faults;
}

// The screens the main window shows closed, their questions answered No (nothing kept).
inline void closeScreens(mdiKVT& main, ScriptedMessages& said)
{
    said.clear();
    said.answers({MsgAnswer::No, MsgAnswer::No, MsgAnswer::No});
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
        sub->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    said.clear();
}

// The screen of the command, each editable grid of it brought into view and clicked
// (gridFaults); fails the test with what moved or did not open.
inline void holdStillOnEveryGrid(const QString& command)
{
    QVERIFY2(!command.isEmpty(), "no screen is registered");
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    QVERIFY(entry);
    MastersFixture f;
    prepareEveryScreen(f);
    for (const Way& w : ways())
        if (entry->formName == QLatin1String(w.form) && w.rows)
            w.rows(f);
    auto main = activeMainWindow(QSize(1024, 700));
    QVERIFY(main);
    QStringList faults;
    if (entry->manner == OpenManner::ModalWhereLast || entry->manner == OpenManner::OwnWindow) {
        // Shown outside the working area: none of these screens has a grid to type in.
        QVERIFY(lookAtScreenOf(*main, command, [&](QWidget* screen) {
            for (FlexGrid* g : screen->findChildren<FlexGrid*>())
                if (g->isEditable())
                    faults << g->objectName() + QStringLiteral(" is editable on a screen of its own window: click it here");
            if (entry->manner == OpenManner::OwnWindow)
                screen->close();
        }));
        f.messages.clear();
        QVERIFY2(faults.isEmpty(), qPrintable(command + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
        QSKIP("no grid in the working area");
    }
    QWidget* area = main->mdiArea()->viewport();
    auto open = [&]() -> QWidget* {
        QWidget* screen = openedByCommand(*main, command);
        f.messages.clear();  // what the screen said as it opened ("No Records to Display...")
        return screen;
    };
    QWidget* screen = open();
    QVERIFY2(screen, "the command opened no screen");
    QStringList names;
    for (FlexGrid* g : screen->findChildren<FlexGrid*>())
        names << g->objectName();
    int grids = 0;
    int clicked = 0;
    for (const QString& name : std::as_const(names)) {
        const Way* way = wayOf(entry->formName, name);
        bool added = false;
        // The grid brought into view and given its lines; faults say why it was not.
        auto bring = [&](QWidget* on, QStringList* why) -> FlexGrid* {
            auto* g = on->findChild<FlexGrid*>(name);
            if (!g)
                return nullptr;
            if (way && way->bring)
                way->bring(on);
            QApplication::processEvents();
            if (!g->isVisible()) {
                if (way)
                    *why << name + QStringLiteral(" is not in view after the steps that bring it");
                else if (g->isEditable())
                    *why << name + QStringLiteral(" is editable and hidden: say how a clerk brings it into view");
                return nullptr;
            }
            if (!g->isEditable())
                return nullptr;  // a grid the clerk reads
            if ((!way || !way->shown) && (!g->hasDataRows() || (way && way->more))) {
                still::addLines(g);
                added = true;
            }
            return g->hasDataRows() ? g : nullptr;
        };
        if (!screen)
            screen = open();
        FlexGrid* g = bring(screen, &faults);
        if (!g)
            continue;
        ++grids;
        Ready first{screen, g};
        faults << gridFaults([&](bool again) {
            if (!again)
                return first;
            closeScreens(*main, f.messages);
            QWidget* on = open();
            QStringList ignored;
            return Ready{on, on ? bring(on, &ignored) : nullptr};
        }, area, f.messages, way && way->once, added || (way && way->shown), &clicked);
        // The next grid on a screen opened afresh.
        closeScreens(*main, f.messages);
        screen = nullptr;
    }
    closeScreens(*main, f.messages);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 (%2): ").arg(entry->formName, command)
                                          + faults.join(QStringLiteral("; "))));
    if (grids == 0)
        QSKIP("no editable grid");
}

} // namespace velto::test::everygrid
