// The stock position screen driven as a user drives it: the store, category and item
// lists, the figures of one item and of a whole category, every item in stock, the
// To Order column, the line filters, search, sort, F5's stock in every store, the
// grid print, and the screen inside the main window.
#include "cellread.h"
#include "stockscreens.h"
#include "testsupport.h"

#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "stock/issuenote.h"
#include "stock/screens/frmstock.h"
#include "stock/screens/frmstockdetails.h"
#include "inventoryyear.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace velto;
using namespace velto::stock;
using velto::test::Fixture;
using velto::test::choose;

namespace {

enum { CSl = 0, CCode = 1, CName = 2, CQty = 3, CValue = 4, CRol = 5, CUnit = 6, COrder = 7, CRack = 8 };

QStringList column(const FlexGrid* g, int col)
{
    QStringList out;
    for (int r = g->firstDataRow(); r <= g->lastRow(); ++r)
        out << g->TextMatrix(r, col);
    return out;
}

} // namespace

class TestFrmStock : public QObject, test::InventoryYear {
    Q_OBJECT

    std::unique_ptr<frmStock> open() { return test::openScreen<frmStock>(1000, 640, "the stock position did not open"); }

private slots:
    void init()
    {
        startYear();
        // MAIN: BOLT 20 at 2.5, NUT 4 (all issued later); SECOND: BOLT 40.5 at 2.5, DRILL 3 at 40.
        test::receiveStock(db, 1, {test::lineOf(1, "BOLT", "20"), test::lineOf(2, "NUT", "4")}, "90");
        test::receiveStock(db, 2, {test::lineOf(1, "BOLT", "40.5"), test::lineOf(2, "DRILL", "3")}, "91");
        QVERIFY(test::issueStock(db, 1, {test::lineOf(1, "NUT", "4")}, QStringLiteral("1"),
                                  QDateTime(QDate(2026, 6, 1), QTime(8, 0))));
    }
    void cleanup() { endYear(); }

    void listsAndFigures()
    {
        auto w = open();
        // "ALL" first, then the stores by name; the first store is chosen.
        QCOMPARE(w->cmbStore->itemText(0), QStringLiteral("ALL"));
        QCOMPARE(w->cmbStore->currentText(), QStringLiteral("DISPATCH"));
        QCOMPARE(w->cmbcatgry->count(), 0);
        choose(w->cmbStore, QStringLiteral("MAIN"));
        QCOMPARE(w->cmbcatgry->count(), 1);  // NUT's lot counts although drawn to nothing
        choose(w->cmbcatgry, QStringLiteral("Component"));
        QCOMPARE(w->cmbItem->itemText(0), QStringLiteral("ALL"));
        QCOMPARE(w->cmbItem->count(), 3);
        choose(w->cmbItem, QStringLiteral("ALL"));
        QVERIFY(w->fraShow->isVisible());
        QVERIFY(w->optAllStocks->isChecked());
        QCOMPARE(column(w->msflex, CCode), (QStringList{"BOLT", "NUT"}));
        QCOMPARE(column(w->msflex, CQty), (QStringList{"20", "0"}));
        QCOMPARE(column(w->msflex, CValue), (QStringList{"50", "0"}));
        QCOMPARE(w->msflex->TextMatrix(1, CRack), QStringLiteral("R1"));
        // One store of several: the To Order column is hidden.
        QVERIFY(w->msflex->isColHidden(COrder));
        w->optAvailStocks->setChecked(true);
        QCOMPARE(w->msflex->RowHeight(2), 0);  // NUT hidden, still in the grid
        QVERIFY(w->msflex->RowHeight(1) > 0);
        w->optAllStocks->setChecked(true);
        QVERIFY(w->msflex->RowHeight(2) > 0);

        // All stores: To Order shown, ROL 50 less 60.5 on hand is nothing to order.
        choose(w->cmbStore, QStringLiteral("ALL"));
        choose(w->cmbcatgry, QStringLiteral("Component"));
        choose(w->cmbItem, QStringLiteral("BOLT"));
        QVERIFY(!w->fraShow->isVisible());
        QCOMPARE(w->msflex->dataRowCount(), 1);
        QCOMPARE(w->msflex->TextMatrix(1, CQty), QStringLiteral("60.5"));
        QCOMPARE(w->msflex->TextMatrix(1, CValue), QStringLiteral("151.25"));
        QVERIFY(!w->msflex->isColHidden(COrder));
        QCOMPARE(w->msflex->TextMatrix(1, COrder), QString());
        choose(w->cmbcatgry, QStringLiteral("Tools"));
        choose(w->cmbItem, QStringLiteral("DRILL"));
        QCOMPARE(w->msflex->TextMatrix(1, COrder), QStringLiteral("7"));  // ROL 10 less 3
    }

    // The line's on hand shows to three decimals and its value to two, a half going
    // to the even figure: 3 at 4.115 is 12.345 and shows 12.34. WASHER's lots: one in
    // MAIN and one in SECOND, given their balances and rates as stored.
    void figuresRoundHalfToEven_data()
    {
        QTest::addColumn<QString>("mainQty");
        QTest::addColumn<QString>("mainRate");
        QTest::addColumn<QString>("secondQty");
        QTest::addColumn<QString>("secondRate");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("shownQty");
        QTest::addColumn<QString>("shownValue");
        QTest::newRow("one store, 12.345") << "3" << "4.115" << "5.5" << "5" << "MAIN" << "3" << "12.34";
        QTest::newRow("all stores, 39.845") << "3" << "4.115" << "5.5" << "5" << "ALL" << "8.5" << "39.84";
        QTest::newRow("value half up to the even paisa") << "1" << "0.135" << "1" << "0" << "MAIN" << "1" << "0.14";
        QTest::newRow("value above the half") << "1" << "0.1251" << "1" << "0" << "MAIN" << "1" << "0.13";
        QTest::newRow("on hand half down to even") << "2.0005" << "0" << "1" << "0" << "MAIN" << "2" << "0";
        QTest::newRow("on hand half up to even") << "1.0005" << "0" << "1.001" << "0" << "ALL" << "2.002" << "0";
    }

    void figuresRoundHalfToEven()
    {
        QFETCH(QString, mainQty);
        QFETCH(QString, mainRate);
        QFETCH(QString, secondQty);
        QFETCH(QString, secondRate);
        QFETCH(QString, store);
        test::receiveStock(db, 1, {test::lineOf(1, "WASHER", "1")}, "92");
        test::receiveStock(db, 2, {test::lineOf(1, "WASHER", "1")}, "93");
        for (const auto& [id, qty, rate] : {std::tuple{1, mainQty, mainRate}, std::tuple{2, secondQty, secondRate}})
            f->exec("UPDATE StoreAddSub SET BalQty = ?, Rate = ? WHERE ItemId = 3 AND Id IN (SELECT Id FROM StoreAdd WHERE StoreId = ?)",
                    {qty.toDouble(), rate.toDouble(), id});
        auto w = open();
        choose(w->cmbStore, store);
        choose(w->cmbcatgry, QStringLiteral("Tools"));
        choose(w->cmbItem, QStringLiteral("WASHER"));
        QCOMPARE(w->msflex->TextMatrix(1, CCode), QStringLiteral("WASHER"));
        QTEST(w->msflex->TextMatrix(1, CQty), "shownQty");
        QTEST(w->msflex->TextMatrix(1, CValue), "shownValue");
    }

    void everyItemInStockSearchAndSort()
    {
        auto w = open();
        choose(w->cmbStore, QStringLiteral("ALL"));
        w->chkShowAll->setChecked(true);
        QCOMPARE(column(w->msflex, CCode), (QStringList{"BOLT", "DRILL"}));  // the drawn NUT is not in stock
        QVERIFY(w->fraShow->isVisible());
        QVERIFY(!w->optAvailStocks->isEnabled());

        // Sort: the code column starts as the sorted one, so it turns over first.
        w->msflex_DblClick(CCode);
        QCOMPARE(column(w->msflex, CCode), (QStringList{"DRILL", "BOLT"}));
        w->msflex_DblClick(CQty);
        QCOMPARE(column(w->msflex, CQty), (QStringList{"3", "60.5"}));
        w->msflex_DblClick(CQty);
        QCOMPARE(column(w->msflex, CQty), (QStringList{"60.5", "3"}));

        w->txtsrch->setText(QString());
        w->cmdSrch_Click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Search Text !!!"));
        w->txtsrch->setText(QStringLiteral("bolt"));
        QTest::keyClick(w->txtsrch, Qt::Key_Return);
        QCOMPARE(column(w->msflex, CCode), QStringList{"BOLT"});
        QCOMPARE(w->msflex->cellBackColor(1, CCode), QColor(240, 252, 255));
        // Exact match: "hex" is only part of "Hex bolt M8".
        w->chkShowAll->setChecked(false);
        w->chkShowAll->setChecked(true);
        w->chkExact->setChecked(true);
        w->txtsrch->setText(QStringLiteral("hex"));
        w->cmdSrch_Click();
        QVERIFY(!w->msflex->hasDataRows());
    }

    void f5ShowsEveryStore()
    {
        auto w = open();
        choose(w->cmbStore, QStringLiteral("MAIN"));
        QTest::keyClick(w->cmbStore, Qt::Key_F5);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Store option should be ALL in order to view Details!!!"));
        choose(w->cmbStore, QStringLiteral("ALL"));
        QTest::keyClick(w->cmbStore, Qt::Key_F5);
        QCOMPARE(f->messages.lastText(), QStringLiteral("You have to select an Item from the displayed list to get Details!!!"));
        w->chkShowAll->setChecked(true);
        w->msflex->clickCell(1, CCode);
        QStringList seen;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmStockDetails*>(QApplication::activeModalWidget());
            QVERIFY(d);
            seen << d->lblName->text();
            for (int r = 1; r <= d->msflex->lastRow(); ++r)
                seen << d->msflex->TextMatrix(r, 0) + " " + d->msflex->TextMatrix(r, 1) + " " + d->msflex->TextMatrix(r, 2) + " "
                            + d->msflex->TextMatrix(r, 3);
            d->cmdExit->click();
        });
        QTest::keyClick(w->cmbStore, Qt::Key_F5);
        QCOMPARE(seen, (QStringList{"ITEM NAME:  BOLT", "1 DISPATCH 0 0", "2 MAIN 20 50", "3 QC HOLD 0 0", "4 SECOND 40.5 101.25"}));
    }

    void printLeavesHiddenLinesOut()
    {
        f->exec("INSERT INTO Misc (PrintShortAddr) VALUES (?)", {QStringLiteral("VELTO FORGINGS\r\nPune")});
        auto w = open();
        PreviewRecorder previews;
        w->cmdPrint_Click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("No data to Print..."));
        QCOMPARE(previews.shown.size(), 0);
        choose(w->cmbStore, QStringLiteral("MAIN"));
        choose(w->cmbcatgry, QStringLiteral("Component"));
        choose(w->cmbItem, QStringLiteral("ALL"));
        w->optAvailStocks->setChecked(true);
        w->cmdPrint_Click();
        QCOMPARE(previews.shown.size(), 1);
        const print::Sheet& s = previews.shown.first().activeSheet();
        QCOMPARE(s.text(QStringLiteral("B1")), QStringLiteral("Item Code / Part No."));
        QCOMPARE(s.text(QStringLiteral("B2")), QStringLiteral("BOLT"));
        QCOMPARE(s.text(QStringLiteral("B3")), QString());  // the hidden NUT line stays empty
        QVERIFY(s.page().headerLeft.contains(QStringLiteral("Stock statement as on 15/06/2026")));
        QVERIFY(s.page().headerLeft.contains(QStringLiteral("\nMAIN\nFor the Category: Component")));
    }

    // All-digit part numbers (an EAN-13 among them) and an amount of a lakh crore
    // print cell by cell as the grid shows them, every digit, never an exponent.
    void printShowsPartNumbersWhole()
    {
        test::addItem(db, {5, QStringLiteral("204512345678"), QStringLiteral("Gear blank"), 50000000, QStringLiteral("NOS"), 0, 2});
        test::addItem(db, {6, QStringLiteral("4006381333931"), QStringLiteral("Seal kit"), 123456.78, QStringLiteral("NOS"), 0, 2});
        test::addItem(db, {7, QStringLiteral("123456789012345"), QStringLiteral("Bearing"), 1, QStringLiteral("NOS"), 0, 2});
        // Two lots worth a lakh crore between them, more than one note may hold.
        test::receiveStock(db, 1, {test::lineOf(1, "204512345678", "1000"), test::lineOf(2, "4006381333931", "1"),
                                   test::lineOf(3, "123456789012345", "2")}, "92");
        test::receiveStock(db, 1, {test::lineOf(1, "204512345678", "1000")}, "93");
        auto w = open();
        choose(w->cmbStore, QStringLiteral("MAIN"));
        choose(w->cmbcatgry, QStringLiteral("Component"));
        choose(w->cmbItem, QStringLiteral("ALL"));
        const FlexGrid* g = w->msflex;
        QCOMPARE(column(g, CCode), (QStringList{"123456789012345", "204512345678", "4006381333931", "BOLT", "NUT"}));
        QCOMPARE(column(g, CValue), (QStringList{"2", "100000000000", "123456.78", "50", "0"}));
        PreviewRecorder previews;
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        QCOMPARE(previews.shown.size(), 1);
        const print::Sheet& s = previews.shown.first().activeSheet();
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                QCOMPARE(s.text(r + 1, c + 1), g->TextMatrix(r, c));
    }

    // Maximised on a wide screen the item's name takes the room the grid has beyond its
    // columns and reads whole; no other column is narrower than in the screen's own
    // window (where a column gives only what its longest text or figure does not need).
    // Back in its own window the columns are as they were.
    void wideScreenGivesTheNameTheRoom()
    {
        f->exec("UPDATE Item SET ItemName = 'Hydraulic Cylinder Mounting Bracket for the Press Brake' WHERE ItemCode = 'BOLT'");
        test::grantAllRights(*f);
        registerAllScreens();
        auto main = test::activeMainWindow(QSize(1920, 1080));
        QVERIFY(main);
        auto* w = qobject_cast<frmStock*>(test::openedByCommand(*main, QStringLiteral("mnuStock")));
        QVERIFY(w);
        choose(w->cmbStore, QStringLiteral("MAIN"));
        choose(w->cmbcatgry, QStringLiteral("Component"));
        choose(w->cmbItem, QStringLiteral("ALL"));
        FlexGrid* g = w->msflex;
        QCOMPARE(g->TextMatrix(1, CCode), QStringLiteral("BOLT"));
        QList<int> own;
        for (int c = 0; c < g->Cols(); ++c)
            own << g->ColWidth(c);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        sub->showMaximized();
        QApplication::processEvents();
        int total = 0;
        for (int c = 0; c < g->Cols(); ++c) {
            total += g->ColWidth(c);
            QVERIFY2(g->ColWidth(c) >= own[c], qPrintable(test::headingOf(g, c)));
        }
        QCOMPARE(total, g->table()->viewport()->width());
        QCOMPARE(g->table()->horizontalScrollBar()->maximum(), 0);
        QVERIFY(g->ColWidth(CName) > own[CName]);
        const QString fault = test::cellReadFault(g, 1, CName);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        test::savedPicture(main.get(), QStringLiteral("frmStock_wide.png"));
        sub->showNormal();
        QApplication::processEvents();
        for (int c = 0; c < g->Cols(); ++c)
            QVERIFY2(g->ColWidth(c) == own[c], qPrintable(test::headingOf(g, c)));
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
            s->widget()->setAttribute(Qt::WA_DeleteOnClose);
    }

    void screenshot()
    {
        QVERIFY(test::screenshotInMainWindow(*f, QStringLiteral("mnuStock"), QStringLiteral("frmStock.png"), [](QWidget* s) {
            auto* w = static_cast<frmStock*>(s);
            w->cmbStore->setCurrentIndex(0);
            w->cmbcatgry->setCurrentIndex(w->cmbcatgry->findText(QStringLiteral("Component")));
            w->cmbItem->setCurrentIndex(0);
        }));
    }
};

QTEST_MAIN(TestFrmStock)
#include "tst_frmstock.moc"
