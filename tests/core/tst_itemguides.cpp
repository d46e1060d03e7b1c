// The item guide beside a line grid names the open line's item: its code and unit read
// whole, and where the room is short the item's name gives way, never the code (a guide
// right-aligned in too little room once read "31333931  UOM : Nos" for item
// 4006381333931, another code to a clerk). Every screen the menus open is looked at in
// the main window at a small office screen's size (1024 x 700) and a large one, each
// item of the year given a 13-digit code and a 40-character name: its guides (every
// item guide the screen holds, and every label named as one) are each brought up as a
// clerk brings them, by a click on a cell of a line of the document the screen shows
// (on a screen of a tree, once its first entry is chosen), and then show text that fits
// their width and lies in sight, holding the whole code and the unit; the guide's
// coming moves no grid and widens no screen. A guide no click brings up fails the
// test unless its screen is listed with the reason.
#include "altkeysworld.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/ui/flexgrid.h"
#include "core/ui/itemguide.h"
#include "mastersfixture.h"
#include "screendriving.h"
#include "testsupport.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <memory>

using namespace velto;
using velto::test::MastersFixture;

namespace {

// The year's items as the guides are looked at with: a 13-digit code and a name of 40
// characters each.
QString longCode(int itemId) { return QStringLiteral("40063813339%1").arg(itemId, 2, 10, QLatin1Char('0')); }
QString longName(int itemId)
{
    return QStringLiteral("Hex bolt M20 x 150 zinc plated grade %1").arg(itemId, 3, 10, QLatin1Char('0'));
}

// Screens whose guide no cell brings up, with the reason.
const QHash<QString, QString>& neverShown()
{
    static const QHash<QString, QString> screens{
        // An inspection sheet's lines are the checks of one item named in its head.
        {QStringLiteral("frmInspectionIn"), QStringLiteral("an inspection sheet's lines name no item")},
        {QStringLiteral("frmInspectionInde"), QStringLiteral("an inspection sheet's lines name no item")},
    };
    return screens;
}

// The item guides of a screen: every ItemGuide, and every label named as one.
QList<QLabel*> guidesOf(QWidget* screen)
{
    QList<QLabel*> guides;
    for (QLabel* l : screen->findChildren<QLabel*>())
        if (qobject_cast<ItemGuide*>(l) || l->objectName().startsWith(QLatin1String("lblUnitGuide")))
            guides << l;
    return guides;
}

struct Item {
    int id = 0;
    QString code, name, unit;
};

// The year's item the guide's whole text names (by its code, else by its name); id 0
// when it names none.
Item namedItem(const QString& text, const QList<Item>& items)
{
    for (const Item& i : items)
        if (text.contains(i.code) || text.contains(i.name))
            return i;
    return {};
}

// What the guide shows, measured: it fits its width, holds the whole code (no digit
// beside it) and the unit after it, or a name guide's label and the name's start; and
// stands inside what the working area shows of the screen.
QStringList guideFaults(ItemGuide* g, const Item& item)
{
    QStringList faults;
    const QString shown = g->shownText();
    const QString where = g->objectName() + QStringLiteral(" shows \"") + shown + QLatin1Char('"');
    const int width = g->fontMetrics().horizontalAdvance(shown);
    if (width > g->contentsRect().width())
        faults << where + QStringLiteral(", %1 px in %2 px").arg(width).arg(g->contentsRect().width());
    if (g->text().contains(item.code)) {
        static const QRegularExpression code(QStringLiteral("(?<![0-9])([0-9]+)(?![0-9])"));
        bool whole = false;
        for (const QRegularExpressionMatch& m : code.globalMatch(shown))
            whole = whole || m.captured(1) == item.code;
        if (!whole)
            faults << where + QStringLiteral(" for item ") + item.code;
        const int at = shown.indexOf(item.code);
        if (at < 0 || !QRegularExpression(QStringLiteral("UOM\\s*:.*\\b%1\\b").arg(item.unit)).match(shown, at).hasMatch())
            faults << where + QStringLiteral(", without the unit ") + item.unit;
    } else if (!shown.contains(QStringLiteral(": ") + item.name.left(3))) {
        faults << where + QStringLiteral(" for ") + item.name;
    }
    // The part of the guide the working area shows holds the text where it is painted.
    const QRect seen = g->visibleRegion().boundingRect() & g->contentsRect();
    const int left = (g->alignment() & Qt::AlignRight) ? g->contentsRect().right() + 1 - width : g->contentsRect().left();
    if (left < seen.left() || left + width - 1 > seen.right())
        faults << where + QStringLiteral(", of it %1 to %2 px in sight, %3 to %4 px painted").arg(seen.left()).arg(seen.right())
                              .arg(left).arg(left + width - 1);
    return faults;
}

// Where the grids and the screen stand, to see that a guide's coming moves nothing.
QStringList standing(QWidget* screen)
{
    QStringList s{QStringLiteral("the screen %1 px wide").arg(screen->width())};
    for (FlexGrid* g : screen->findChildren<FlexGrid*>())
        if (g->isVisible())
            s << QStringLiteral("%1 at %2,%3 %4x%5").arg(g->objectName()).arg(g->mapTo(screen, QPoint()).x())
                     .arg(g->mapTo(screen, QPoint()).y()).arg(g->width()).arg(g->height());
    return s;
}

// A click of the left button on the cell where the clerk sees it, through the main
// window; false when no part of the cell is in sight.
bool clickCell(QWidget* main, FlexGrid* g, int row, int col)
{
    QWidget* area = mdiKVT::instance()->mdiArea()->viewport();
    QWidget* view = g->table()->viewport();
    const QRect cell = g->cellRect(row, col) & view->rect();
    const QRect seen = QRect(view->mapTo(area, cell.topLeft()), cell.size()) & area->rect();
    if (seen.width() < 6 || seen.height() < 6)
        return false;
    QTest::lastMouseTimestamp += 1000;  // never taken with the click before for a double-click
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, area->mapTo(main, seen.center()));
    QApplication::processEvents();
    return true;
}

// Whether the guide now names one of the year's items.
bool namesAnItem(const QLabel* g, const QList<Item>& items)
{
    return g->isVisible() && namedItem(g->text(), items).id > 0;
}

} // namespace

class tst_itemguides : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_fixture.reset(); }

    void nameGivesWayCodeNever_data();
    void nameGivesWayCodeNever();
    void everyScreen_data();
    void everyScreen();

private:
    std::unique_ptr<MastersFixture> m_fixture;
    QList<Item> m_items;
};

void tst_itemguides::initTestCase()
{
    m_fixture = std::make_unique<MastersFixture>();
    test::prepareLineScreensYear(*m_fixture);
    mainWindowHooks() = MainWindowHooks{};
    registerAllScreens();
    MastersFixture& f = *m_fixture;
    // Documents still open to a change, shown last by their screens: a GRN without its
    // store credit note, a store credit note without its invoice, each of the purchase
    // and the sub-contract, and a production return without its note. An assembly with
    // its bill for the requirement analysis.
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, CostCntrId, TotVal, Balance, GRNDate, DcNo, dcDateT, PONo, PODate, "
           "PODateT, Remark, recdate, NoOfItems, tmpStoreId, tmpStoreAddId, SCNPurchId, SCNPurchDate, PrepBy, RemAny, StoreId, "
           "StoreAddId, StoreIssId) VALUES (3, 1, 0, 0, 0, '2026-06-08 00:00:00', 'VDC-3', '2026-06-08 00:00:00', 'PPO-1', "
           "'01/06/2026', '2026-06-01 00:00:00', ' ', '2026-06-08 00:00:00', 1, 1, 0, 2, '2026-06-08 00:00:00', 'Ravi', ' ', 1, "
           "0, 0), (4, 1, 0, 0, 0, '2026-06-09 00:00:00', 'VDC-4', '2026-06-09 00:00:00', 'PPO-1', '01/06/2026', "
           "'2026-06-01 00:00:00', ' ', '2026-06-09 00:00:00', 1, 1, 0, 0, NULL, NULL, NULL, 0, 0, 0)");
    f.exec("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId, CategoryCode, DNQty, Qty, RejQty, RewQty, AccpQty, StkQty, QtyConv, "
           "Rate, Discount) VALUES (3, 1, 1, 1, 100, 100, 0, 0, 100, 100, 1, 62.5, 0), "
           "(4, 1, 1, 1, 100, 100, 0, 0, 0, 0, 1, 62.5, 0)");
    f.exec("INSERT INTO DcSubConIncoming (DcId, GRNDate, SuppId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, RefDcNo, "
           "RefDcDate, RefDcDateT, DcRem, CostCntrId, tmpStoreId, NoOfItems, tmpStoreAddId, SCNSubConId, SCNSubConDate, PrepBy, "
           "RemAny, StoreId, StoreIssId, StoreAddId) VALUES (3, '2026-06-08 00:00:00', 1, 'SDC-3', '08/06/2026', "
           "'2026-06-08 00:00:00', 'WO-1', '01/06/2026', '2026-06-01 00:00:00', '1', '02/06/2026', '2026-06-02 10:00:00', ' ', "
           "0, 1, 1, 0, 2, '2026-06-08 00:00:00', 'Ravi', ' ', 1, 0, 0), (4, '2026-06-09 00:00:00', 1, 'SDC-4', '09/06/2026', "
           "'2026-06-09 00:00:00', 'WO-1', '01/06/2026', '2026-06-01 00:00:00', '1', '02/06/2026', '2026-06-02 10:00:00', ' ', "
           "0, 1, 1, 0, 0, NULL, NULL, NULL, 0, 0, 0)");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, DNQty, Qty, RejQty, RewQty, DcRowRem, AccpQty, Rate, Discount) "
           "VALUES (3, 1, 2, 1, 1, 0, 0, ' ', 1, 30, 0), (4, 1, 2, 1, 1, 0, 0, ' ', 0, 30, 0)");
    f.exec("INSERT INTO ProdnIWORet (DcId, DcNo, DcDate, DcDateT, FromWhom, RefDcNo, RefDcDate, RefDcDateT, DcRem, CostCntrId, "
           "tmpStoreId, NoOfItems, tmpStoreAddId, SCNProdId, StoreId, StoreIssId, StoreAddId) VALUES (2, 'R-2', '05/06/2026', "
           "'2026-06-05 09:00:00', 'Shop', 'IW-1', '02/06/2026', '2026-06-02 09:00:00', ' ', 0, 1, 1, 0, 0, 0, 0, 0)");
    f.exec("INSERT INTO ProdnIWOretSub (DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, RejQty, RewQty, AccpQty) "
           "VALUES (2, 1, 0, 2, 5, ' ', 0, 0, 0)");
    f.exec("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) VALUES (3, 2, 2, 1, 0)");
    for (const QString& row : f.rows(QStringLiteral("SELECT ItemId, MeasureUnit FROM Item ORDER BY ItemId"))) {
        const int id = row.section(QLatin1Char('|'), 0, 0).toInt();
        f.exec(QStringLiteral("UPDATE Item SET ItemCode = ?, ItemName = ? WHERE ItemId = ?"),
                        {longCode(id), longName(id), id});
        m_items << Item{id, longCode(id), longName(id), row.section(QLatin1Char('|'), 1).trimmed()};
    }
    QCOMPARE(longCode(1).size(), 13);
    QCOMPARE(longName(1).size(), 40);
}

void tst_itemguides::nameGivesWayCodeNever_data()
{
    // The guide's room, in widths of the letter "0" of its font; what it shows.
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("withName");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("shown");
    const QString code = QStringLiteral("ITEM : 4006381333931    UOM :  Nos");
    const QString all = code + QStringLiteral("    DETAILS: Hex bolt M20 x 150 zinc plated grade 8.8");
    QTest::newRow("room for all") << 200 << true << true << all;
    QTest::newRow("the name cut") << 60 << true << true << QStringLiteral("cut");
    QTest::newRow("no room for the name") << 40 << true << true << code;
    QTest::newRow("the code and unit in just their room") << 0 << true << true << code;
    QTest::newRow("less than the code and unit, left") << 20 << false << false << code;
    QTest::newRow("less than the code and unit, right") << 20 << false << true << code;
}

// The guide itself, in rooms from wide to narrower than its code: the name gives way,
// the code and unit never; where even they do not fit, the code stands from the left.
void tst_itemguides::nameGivesWayCodeNever()
{
    QFETCH(int, room);
    QFETCH(bool, withName);
    QFETCH(bool, right);
    QFETCH(QString, shown);
    QWidget window;
    auto* g = new ItemGuide(&window);
    g->setStyleSheet(QStringLiteral("font-weight: bold;"));
    g->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (withName)
        g->setItemWithName(QStringLiteral(" 4006381333931 "), QStringLiteral("Nos "), QStringLiteral("Hex bolt M20 x 150 zinc plated grade 8.8"));
    else
        g->setItem(QStringLiteral("4006381333931"), QStringLiteral("Nos"));
    g->ensurePolished();
    const QString codeAndUnit = QStringLiteral("ITEM : 4006381333931    UOM :  Nos");
    const int width = room ? room * g->fontMetrics().horizontalAdvance(QLatin1Char('0')) : g->fontMetrics().horizontalAdvance(codeAndUnit);
    g->setGeometry(0, 0, width, 24);
    window.resize(width + 20, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(g->text().startsWith(codeAndUnit));  // the whole text kept
    const QString now = g->shownText();
    if (shown == QLatin1String("cut")) {
        QVERIFY2(now.startsWith(codeAndUnit + QStringLiteral("    DETAILS: Hex")) && now.endsWith(QChar(0x2026)), qPrintable(now));
        QVERIFY(g->fontMetrics().horizontalAdvance(now) <= g->contentsRect().width());
    } else {
        QCOMPARE(now, shown);
    }
    // What is painted: the text shown, as a label shows it aligned as the guide is, or
    // from the left where even it does not fit (the code's start reads, its end is cut).
    const bool fits = g->fontMetrics().horizontalAdvance(now) <= g->contentsRect().width();
    QLabel same(now, &window);
    same.setStyleSheet(g->styleSheet());
    same.setAlignment((right && fits ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    same.setGeometry(g->geometry());
    QVERIFY(g->grab().toImage() == same.grab().toImage());
    // A name-only guide keeps its label and lets the name give way.
    g->setName(QStringLiteral("ITEM NAME: "), QStringLiteral("Hex bolt M20 x 150 zinc plated grade 8.8"));
    QVERIFY(g->shownText().startsWith(QStringLiteral("ITEM NAME: ")));
    QVERIFY(g->fontMetrics().horizontalAdvance(g->shownText()) <= g->contentsRect().width());
}

void tst_itemguides::everyScreen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("size");
    test::addRowPerScreen({QSize(1024, 700), QSize(1600, 1000)});
}

void tst_itemguides::everyScreen()
{
    QFETCH(QString, command);
    QFETCH(QSize, size);
    QVERIFY2(!command.isEmpty(), "no screen is registered");
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    QVERIFY(entry);
    auto main = test::activeMainWindow(size);
    QVERIFY(main);
    QStringList faults;
    bool anyGuide = false;
    // A window a click opens over the screen (a calendar, a popup) is closed at once.
    QPointer<QWidget> screenWindow;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != screenWindow && modal != main.get())
            modal->close();
    });
    closer.start(100);
    const bool opened = test::lookAtScreenOf(*main, command, [&](QWidget* screen) {
        screenWindow = screen->window();
        QApplication::processEvents();
        const QList<QLabel*> guides = guidesOf(screen);
        anyGuide = !guides.isEmpty();
        if (guides.isEmpty())
            return;
        for (QLabel* g : guides) {
            if (!qobject_cast<ItemGuide*>(g))
                faults << g->objectName() + QStringLiteral(" is no item guide: it cuts what it cannot show");
        }
        // The document the screen shows, else the last one stored.
        QList<FlexGrid*> grids;
        for (FlexGrid* g : screen->findChildren<FlexGrid*>())
            if (g->isVisible())
                grids << g;
        const bool lines = std::any_of(grids.cbegin(), grids.cend(), [](FlexGrid* g) { return g->hasDataRows(); });
        auto* last = screen->findChild<QPushButton*>(QStringLiteral("cmdMoveLast"));
        if (!lines && last && last->isVisible() && last->isEnabled())
            test::drive::clickOn(last);
        // A screen whose lines follow what is chosen in its tree: its first entry under
        // the top clicked.
        for (QTreeWidget* tree : screen->findChildren<QTreeWidget*>()) {
            QTreeWidgetItem* top = tree->topLevelItemCount() ? tree->topLevelItem(0) : nullptr;
            QTreeWidgetItem* first = top && top->childCount() ? top->child(0) : top;
            if (lines || !tree->isVisible() || !first)
                continue;
            const QPoint at = tree->visualItemRect(first).center();
            test::drive::clickOn(tree->viewport(), at);
            QApplication::processEvents();
        }
        QSet<QLabel*> seen;
        for (FlexGrid* g : grids) {
            for (int row = g->firstDataRow(); row <= std::min(g->lastRow(), g->firstDataRow() + 1) && g->hasDataRows(); ++row) {
                for (int col = 0; col < g->Cols() && seen.size() < guides.size(); ++col) {
                    if (g->isColHidden(col) || g->ColWidth(col) == 0)
                        continue;
                    const QStringList before = standing(screen);
                    QHash<QLabel*, bool> shownBefore;
                    for (QLabel* guide : guides)
                        shownBefore[guide] = namesAnItem(guide, m_items);
                    if (!clickCell(main.get(), g, row, col))
                        continue;
                    for (QLabel* guide : guides) {
                        if (seen.contains(guide) || !namesAnItem(guide, m_items))
                            continue;
                        seen << guide;
                        auto* ig = qobject_cast<ItemGuide*>(guide);
                        if (!ig)
                            continue;
                        const Item item = namedItem(guide->text(), m_items);
                        for (const QString& f : guideFaults(ig, item))
                            faults << QStringLiteral("a click on %1[%2, %3]: %4").arg(g->objectName()).arg(row)
                                          .arg(g->TextMatrix(0, col).simplified(), f);
                        const QStringList after = standing(screen);
                        if (!shownBefore.value(guide) && after != before)
                            faults << QStringLiteral("%1 coming moved %2 to %3").arg(guide->objectName(), before.join(", "), after.join(", "));
                        test::savedPicture(main.get(), QStringLiteral("itemguide_%1_%2_%3.png").arg(command, guide->objectName())
                                                                .arg(size.width()));
                    }
                }
            }
        }
        for (QLabel* guide : guides)
            if (!seen.contains(guide) && !neverShown().contains(screen->objectName()))
                faults << guide->objectName() + QStringLiteral(" was not brought up by a click on a line");
        if (entry->manner == OpenManner::OwnWindow)
            screen->close();
    });
    closer.stop();
    QVERIFY2(opened, "the command opened no screen");
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        sub->close();
    m_fixture->messages.clear();  // what a screen said as it opened or a cell was clicked
    if (!anyGuide)
        return;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 (%2): ").arg(entry->formName, command)
                                          + faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_itemguides)
#include "tst_itemguides.moc"
