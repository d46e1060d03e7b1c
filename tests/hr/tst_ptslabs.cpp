// The professional-tax slabs: the lookup (bounds included, first slab in order, gaps
// pay nothing), and the slab popup's save replacing the table in grid order in one
// transaction, its refusals and a failed read.
#include "core/ui/flexgrid.h"
#include "hr/ptslabs.h"
#include "hr/screens/frmptdetails.h"
#include "hrdata.h"

#include <QLineEdit>
#include <QPushButton>

using namespace velto;
using velto::test::Fixture;
using C = frmPTDetails::Column;

class TstPtSlabs : public QObject {
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void saveReplacesInGridOrder();
    void refusalsAndFailures();
    void screenshot();
};

void TstPtSlabs::lookup_data()
{
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("tax");
    QTest::newRow("lower bound") << "0" << "0";
    QTest::newRow("upper bound") << "299" << "0";
    QTest::newRow("in the gap") << "299.5" << "0";
    QTest::newRow("second slab") << "300" << "60";
    QTest::newRow("shared bound: first wins") << "499" << "60";
    QTest::newRow("third slab") << "500" << "80";
    QTest::newRow("above every slab") << "100000" << "0";
}

void TstPtSlabs::lookup()
{
    const QList<hr::PtSlab> slabs{{Decimal(0), Decimal(0), Decimal(299)},
                                  {Decimal(60), Decimal(300), Decimal(499)},
                                  {Decimal(70), Decimal(499), Decimal(499)},
                                  {Decimal(80), Decimal(500), Decimal(9999)}};
    QCOMPARE(hr::LookupProfessionalTax(slabs, Decimal::fromVariant(HR_FETCH(QString, gross))).toPlainString(),
             HR_FETCH(QString, tax));
}

void TstPtSlabs::saveReplacesInGridOrder()
{
    Fixture f;
    f.exec("INSERT INTO ProfessionalTax (ProfessionalTaxAmount, GrossAmountLowerRange, GrossAmountUpperRange) "
           "VALUES (10, 0, 100), (20, 101, 200)");
    frmPTDetails w;
    w.show();
    QCOMPARE(w.msflex->Rows(), 4);  // two slabs and the empty row
    QCOMPARE(w.msflex->TextMatrix(2, C::ColAmount), QString("20"));
    // Typing into the empty last row keeps another empty row below it.
    w.msflex->openCell(3, C::ColAmount);
    QCOMPARE(w.msflex->Rows(), 5);
    QTest::keyClicks(w.msflex->editor(), "2a00");
    QCOMPARE(w.msflex->TextMatrix(3, C::ColAmount), QString("200"));
    QTest::keyClick(w.msflex->editor(), Qt::Key_Return);
    QTest::keyClicks(w.msflex->editor(), "201");
    QTest::keyClick(w.msflex->editor(), Qt::Key_Return);
    QTest::keyClicks(w.msflex->editor(), "99999.5");
    // The first slab moved last: grid order is lookup order.
    w.msflex->setTextMatrix(1, C::ColAmount, "");
    w.msflex->setTextMatrix(1, C::ColLower, "");
    w.msflex->setTextMatrix(1, C::ColUpper, "");
    w.msflex->setTextMatrix(4, C::ColAmount, "10");
    w.msflex->setTextMatrix(4, C::ColLower, "0");
    w.msflex->setTextMatrix(4, C::ColUpper, "100");
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Record Saved ."));
    QCOMPARE(f.rows("SELECT ProfessionalTaxAmount, GrossAmountLowerRange, GrossAmountUpperRange FROM ProfessionalTax ORDER BY ID"),
             (QStringList{"20|101|200", "200|201|99999.5", "10|0|100"}));
    // An empty grid, after Yes, empties the table; No leaves it.
    frmPTDetails again;
    for (int r = again.msflex->firstDataRow(); r <= again.msflex->lastRow(); ++r)
        for (int c = C::ColAmount; c <= C::ColUpper; ++c)
            again.msflex->setTextMatrix(r, c, "");
    f.messages.answer(MsgAnswer::No);
    QVERIFY(!again.cmdSave_Click());
    QCOMPARE(f.count("ProfessionalTax"), 3);
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(again.cmdSave_Click());
    QCOMPARE(f.count("ProfessionalTax"), 0);
}

void TstPtSlabs::refusalsAndFailures()
{
    Fixture f;
    f.exec("INSERT INTO ProfessionalTax (ProfessionalTaxAmount, GrossAmountLowerRange, GrossAmountUpperRange) VALUES (10, 0, 100)");
    frmPTDetails w;
    w.msflex->setTextMatrix(2, C::ColAmount, "20");
    w.msflex->setTextMatrix(2, C::ColLower, "300");
    QVERIFY(!w.cmdSave_Click());  // refused before any question
    QCOMPARE(f.messages.lastText(), QString("Enter the PT amount, Min. Sal and Max. Sal of row 2"));
    QCOMPARE(w.msflex->Row(), 2);
    w.msflex->setTextMatrix(2, C::ColUpper, "200");
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Min. Sal is above Max. Sal in row 2"));
    // A failure while the rows are added leaves the old slabs.
    w.msflex->setTextMatrix(2, C::ColUpper, "400");
    f.exec("CREATE TRIGGER fail_slab BEFORE INSERT ON ProfessionalTax WHEN NEW.ProfessionalTaxAmount = 20 "
           "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(!w.cmdSave_Click());
    QVERIFY(f.messages.lastText().startsWith("The slabs were not stored."));
    QCOMPARE(f.rows("SELECT ProfessionalTaxAmount FROM ProfessionalTax"), QStringList{"10"});
    // Slabs that could not be read are never replaced.
    f.exec("ALTER TABLE ProfessionalTax RENAME TO PtGone");
    frmPTDetails broken;
    QVERIFY(!broken.cmdSave->isEnabled());
    QVERIFY(!broken.cmdSave_Click());
}

void TstPtSlabs::screenshot()
{
    Fixture f;
    test::addCompanyRow(f);
    f.exec("INSERT INTO ProfessionalTax (ProfessionalTaxAmount, GrossAmountLowerRange, GrossAmountUpperRange) "
           "VALUES (0, 0, 2999), (150, 3000, 4999), (200, 5000, 999999)");
    // Over the company settings that open it.
    QVERIFY(test::screenshotInMainWindow(f, "mnuMisc", "frmPTDetails.png", [](QWidget* caller) {
        auto* dlg = new frmPTDetails(caller);
        dlg->setWindowFlags(Qt::Widget);
        dlg->setAutoFillBackground(true);
        dlg->move(260, 80);
        dlg->show();
    }));
}

QTEST_MAIN(TstPtSlabs)
#include "tst_ptslabs.moc"
