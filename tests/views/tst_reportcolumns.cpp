// A report's text columns read whole: each is as wide as its longest text (a code, a
// name, a date) within the grid's width, on every opening of its screen, in the main
// window at 1024 x 700 and maximised. Where the grid is too narrow for all its columns
// side by side, a name may give way, never a code (a text without a space).
//
// The report grids are found by enumeration: every grid that a screen of the menus
// shows closed to typing once it has filled it. The year holds an item coded with 15
// digits and named with 40 characters, in stock in a store named with 40 characters.
// The search report and the stock position are filled as a clerk fills them (a topic
// viewed, a store's whole stock, every store's stock of the item); the other report
// screens are looked at as they open, filled with what they show unasked.
#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/ui/flexgrid.h"
#include "core/ui/screenbase.h"
#include "gridfigures.h"
#include "screendriving.h"
#include "stocksupport.h"
#include "testsupport.h"
#include "stock/screens/frmstock.h"
#include "stock/screens/frmstockdetails.h"
#include "views/screens/frmviewsearch.h"
#include "views/searchcatalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace velto;

namespace {

const QString LongCode = QStringLiteral("123456789012345");
const QString LongName = QStringLiteral("Hydraulic Cylinder Mounting Bracket Assy");
const QString LongStore = QStringLiteral("Finished Goods Store beside Dispatch Bay");
const QString LongVendor = QStringLiteral("Sri Venkateshwara Precision Forgings Ltd");

// How the screen is shown: in the main window at 1024 x 700 as it opens or maximised
// in its working area, or maximised in a main window of 1600 x 1000.
struct Layout {
    QSize window;
    bool maximised = false;
};

void addLayoutRows(const QString& what)
{
    for (const Layout& l : {Layout{QSize(1024, 700), false}, Layout{QSize(1024, 700), true}, Layout{QSize(1600, 1000), true}})
        QTest::addRow("%s %dx%d%s", qPrintable(what), l.window.width(), l.window.height(), l.maximised ? " maximised" : "")
            << l.window << l.maximised;
}

void layOut(QWidget* screen, bool maximised)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()); sub && maximised)
        sub->showMaximized();
    QApplication::processEvents();
}

void closeScreens(mdiKVT& w)
{
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        sub->close();
    QApplication::processEvents();
    // Gone before the next opening, which is a new screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.mdiArea()->subWindowList().isEmpty());
}

// The texts of a report's grid that a clerk cannot read whole, "grid[row, heading] "text"":
// every text wider than its column, but where the columns fill the view in sight, only
// the codes.
QStringList cutTexts(const FlexGrid* g)
{
    QTableWidget* t = g->table();
    auto shown = [g](int row) { return g->RowHeight(row) > 0; };
    auto isText = [g](int col) { return g->ColWidth(col) > 0 && g->colFigure(col) == FlexGrid::Figure::None; };
    // Too narrow for all its columns: they fill the part of its view in sight, or more.
    int columns = 0;
    for (int c = 0; c < g->Cols(); ++c)
        columns += g->ColWidth(c);
    const bool tooNarrow = columns >= test::insideItsWindow(t->viewport()).width();
    static const QRegularExpression space(QStringLiteral("\\s"));
    QStringList cut;
    for (int r = g->firstDataRow(); r <= g->lastRow(); ++r)
        for (int c = 0; c < g->Cols(); ++c) {
            const QString text = g->TextMatrix(r, c);
            // A swatch's number painted in its own colour (a chart's legend) is not read.
            if (!shown(r) || !isText(c) || text.isEmpty() || g->cellForeColor(r, c) == g->cellBackColor(r, c))
                continue;
            if (test::textPlace(g, r, c, test::placeOf(g, r, c, false).cell).isValid())
                continue;
            if (!tooNarrow || !text.trimmed().contains(space))
                cut << QStringLiteral("%1[%2, %3] \"%4\" in %5 px").arg(test::gridName(g)).arg(r).arg(test::headingOf(g, c), text)
                           .arg(g->ColWidth(c));
        }
    return cut;
}

// The grids of a screen that show lines closed to typing.
QList<FlexGrid*> reportGrids(QWidget* screen)
{
    QList<FlexGrid*> out;
    for (FlexGrid* g : screen->findChildren<FlexGrid*>())
        if (g->isVisible() && !g->isEditable() && g->hasDataRows())
            out << g;
    return out;
}

} // namespace

class TstReportColumns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void everyScreen_data();
    void everyScreen();
    void stockPosition_data();
    void stockPosition();
    void searchReport_data();
    void searchReport();

private:
    std::unique_ptr<test::Fixture> m_f;
    QStringList m_reached;  // the report grids the enumeration looked at, with the screens
};

void TstReportColumns::initTestCase() { registerAllScreens(); }

void TstReportColumns::init()
{
    m_f = std::make_unique<test::Fixture>();
    test::prepareEveryScreen(*m_f);
    session().Is_Srch_Scr_Allowed = true;
    m_f->exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, Rate, ROL, "
              "RackNo, TariffSubHead, CycleTime, Hide) VALUES (20, ?, ?, 2, 'Nos', 'Nos', 1, 125, 0, ' ', ' ', 0, 0)",
              {LongCode, LongName});
    m_f->exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue, StoreDesc) VALUES (4, ?, 1, 1, ' ')", {LongStore});
    QSqlDatabase db = m_f->open();
    test::receiveStock(db, 4, {test::lineOf(1, LongCode, "12"), test::lineOf(2, "C-SHAFT-01", "3")});
    test::receiveStock(db, 1, {test::lineOf(1, LongCode, "2")}, QStringLiteral("91"));
}

void TstReportColumns::cleanup()
{
    m_f.reset();
    session().Is_Srch_Scr_Allowed = false;
}

void TstReportColumns::cleanupTestCase()
{
    m_reached.removeDuplicates();
    qInfo("report grids reached as their screens open: %s", qPrintable(m_reached.join(QStringLiteral("; "))));
}

void TstReportColumns::everyScreen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("maximised");
    QStringList commands = ScreenRegistry::instance().commands();
    commands.sort();
    QVERIFY(!commands.isEmpty());
    for (const QString& c : std::as_const(commands))
        for (const Layout& l : {Layout{QSize(1024, 700), false}, Layout{QSize(1600, 1000), true}})
            QTest::addRow("%s %dx%d%s", qPrintable(c), l.window.width(), l.window.height(), l.maximised ? " maximised" : "")
                << c << l.window << l.maximised;
}

// Every screen of the menus opened twice: each grid it shows closed to typing, with the
// lines it fills as it opens, reads whole.
void TstReportColumns::everyScreen()
{
    QFETCH(QString, command);
    QFETCH(QSize, window);
    QFETCH(bool, maximised);
    auto w = test::activeMainWindow(window);
    QVERIFY(w);
    QStringList cut;
    for (int opening = 1; opening <= 2; ++opening) {
        const bool opened = test::lookAtScreenOf(*w, command, [&](QWidget* screen) {
            layOut(screen, maximised);
            for (FlexGrid* g : reportGrids(screen)) {
                m_reached << screen->objectName() + QLatin1Char('.') + test::gridName(g);
                for (const QString& t : cutTexts(g))
                    cut << QStringLiteral("opening %1: %2").arg(opening).arg(t);
            }
        });
        QVERIFY2(opened, "the command opened no screen");
        closeScreens(*w);
    }
    m_f->messages.clear();  // what the screens said as they opened
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TstReportColumns::stockPosition_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("maximised");
    addLayoutRows(QStringLiteral("stock position"));
}

// The stock position opened twice: a store's whole stock ("Show all Items In Stock"),
// a category's items in every store, and F5's stock of the item in every store.
void TstReportColumns::stockPosition()
{
    QFETCH(QSize, window);
    QFETCH(bool, maximised);
    auto w = test::activeMainWindow(window);
    QVERIFY(w);
    for (int opening = 1; opening <= 2; ++opening) {
        const QString when = QStringLiteral("opening %1").arg(opening);
        auto* s = qobject_cast<frmStock*>(test::openedByCommand(*w, QStringLiteral("mnuStock")));
        QVERIFY2(s, qPrintable(when));
        layOut(s, maximised);
        FlexGrid* g = s->msflex;
        test::drive::choose(s->cmbStore, LongStore);
        test::drive::clickOn(s->chkShowAll);
        QApplication::processEvents();
        QVERIFY(s->chkShowAll->isChecked());
        QCOMPARE(g->dataRowCount(), 2);
        QCOMPARE(g->TextMatrix(1, 1), LongCode);
        QCOMPARE(g->TextMatrix(1, 2), LongName);
        QStringList cut = cutTexts(g);
        QVERIFY2(cut.isEmpty(), qPrintable(when + ", every item in the store: " + cut.join("; ")));
        if (opening == 1 && !maximised)
            QVERIFY(test::savedPicture(w.get(), QStringLiteral("reportcolumns_stock_%1.png").arg(window.width())));

        test::drive::choose(s->cmbStore, QStringLiteral("ALL"));
        test::drive::choose(s->cmbcatgry, s->cmbcatgry->itemText(0));
        test::drive::choose(s->cmbItem, QStringLiteral("ALL"));
        QApplication::processEvents();
        const int row = g->firstDataRow() + [&] {
            for (int r = 0; r < g->dataRowCount(); ++r)
                if (g->TextMatrix(g->firstDataRow() + r, 1) == LongCode)
                    return r;
            return -1;
        }();
        QVERIFY2(row >= g->firstDataRow(), "the item is not listed");
        cut = cutTexts(g);
        QVERIFY2(cut.isEmpty(), qPrintable(when + ", the category in every store: " + cut.join("; ")));

        // F5 on the item's line: its stock in every store, the stores' names whole.
        g->table()->scrollToItem(g->table()->item(row - g->firstDataRow(), 0));
        const QRect cell = g->cellRect(row, 0);
        QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(g->Row(), row);
        QStringList detailsCut;
        bool shown = false;
        QTimer::singleShot(0, s, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<frmStockDetails*>(top); d && d->isVisible()) {
                    shown = true;
                    QApplication::processEvents();
                    QCOMPARE(d->msflex->dataRowCount(), s->cmbStore->count() - 1);
                    detailsCut = cutTexts(d->msflex);
                    if (opening == 1 && !maximised)
                        test::screenshotWithDialog(d, QStringLiteral("reportcolumns_stockdetails_%1.png").arg(window.width()));
                    d->accept();
                }
        });
        QTest::keyClick(g->table(), Qt::Key_F5);
        QVERIFY2(shown, qPrintable(when + ": F5 showed no stock by store"));
        QVERIFY2(detailsCut.isEmpty(), qPrintable(when + ", stock by store: " + detailsCut.join("; ")));
        closeScreens(*w);
    }
}

void TstReportColumns::searchReport_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("maximised");
    addLayoutRows(QStringLiteral("search report"));
}

// The search report opened twice from the goods received note: ticked at the first
// opening, its choice restored at the second (as it opens, before it is laid out).
void TstReportColumns::searchReport()
{
    QFETCH(QSize, window);
    QFETCH(bool, maximised);
    const QString today = Clock::today().toString("yyyy-MM-dd 00:00:00");
    m_f->exec("INSERT INTO Vendor (VendorCode, VendorName) VALUES (1, ?)", {LongVendor});
    m_f->exec("INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId) VALUES (17, ?, 10, 0, 4)", {today});
    m_f->exec("INSERT INTO Purchase (PurchId, DcNo, GRNDate, VendorCode, StoreAddId, SCNPurchId) "
              "VALUES (1, '204512345678901', ?, 1, 17, 1), (2, 'D-7', ?, 1, 0, 0)",
              {today, today});
    m_f->exec("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId, Qty) VALUES (1, 1, 20, 12), (2, 1, 2, 3)");
    const QStringList shown = {"DC No.", "GRN No.", "Vendor", "Added To Store", "Item Code/Part No.", "Qty"};
    auto w = test::activeMainWindow(window);
    QVERIFY(w);
    QWidget* grn = test::openedByCommand(*w, QStringLiteral("mnuPurchBills"));
    QVERIFY(grn);
    for (int opening = 1; opening <= 2; ++opening) {
        const QString when = QStringLiteral("opening %1").arg(opening);
        test::drive::clickOn(grn->findChild<ClickableLabel*>(QStringLiteral("lblAdvSrch")));
        frmViewSearch* r = frmViewSearch::current();
        QVERIFY2(r, qPrintable(when));
        QCOMPARE(r->topic(), QString("GRN / SCN (Purchase)"));
        layOut(r, maximised);
        if (opening == 1) {
            for (const QString& h : shown)
                r->lstFields->findItems(h, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
            r->lstFieldsSrch->findItems("GRN No.", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        }
        QCOMPARE(r->displayChoice(), shown);
        r->optSrchTypeTHREE[0]->click();
        r->cmbSrchKeyONE[0]->setEditText("0");
        test::drive::clickOn(r->cmdView);
        QApplication::processEvents();
        FlexGrid* g = r->msflex;
        QCOMPARE(g->dataRowCount(), 3);  // two GRNs and their total
        QCOMPARE(g->TextMatrix(1, 0), QString("204512345678901"));
        QCOMPARE(g->TextMatrix(1, 2), LongVendor);
        QCOMPARE(g->TextMatrix(1, 3), LongStore);
        QCOMPARE(g->TextMatrix(1, 4), LongCode);
        const QStringList cut = cutTexts(g);
        QVERIFY2(cut.isEmpty(), qPrintable(when + ": " + cut.join("; ")));
        if (opening == 2 && !maximised)
            QVERIFY(test::savedPicture(w.get(), QStringLiteral("reportcolumns_search_%1.png").arg(window.width())));
        test::drive::clickOn(r->cmdExit);
        QTRY_VERIFY(!frmViewSearch::current());
    }
    closeScreens(*w);
}

QTEST_MAIN(TstReportColumns)
#include "tst_reportcolumns.moc"
