// The internal work order names the customer's order its work is for by customer and
// number: the number is one of the customer's orders, typed or chosen, and the save
// checks inside its transaction that the order still stands.
#include "core/platform/masterrefs.h"
#include "production/screens/frmprodnwoissue.h"
#include "productiondata.h"
#include "screendriving.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

using namespace velto;
using namespace velto::test::drive;
using velto::test::Fixture;

namespace {

using C = frmProdnWOIssue::Column;

// Acme Forge (1) with its live order PO-1, its delivered order PO-2 and its live
// order PO-4; Bharat Gears (2) with none.
void addCustomerOrders(Fixture& f)
{
    f.exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0), (2, 'Bharat Gears', 0)");
    f.exec("INSERT INTO MfgPO (POId, PONo, CustId, POTally, cancl) VALUES (1, 'PO-1', 1, 0, 0), (2, 'PO-2', 1, 1, 0), "
           "(4, 'PO-4', 1, 0, 0)");
}

int written(Fixture& f) { return f.count("ProdnIWOiss") + f.count("ProdnIWOissSub") + f.count("StoreIss"); }

} // namespace

class TstIwoCustomerOrder : public QObject {
    Q_OBJECT
private slots:
    void init() { session().ItemEditMethod = 0; }

    // The order number given with a customer: saved when the customer has such an
    // order (also a delivered one, which the list no longer offers), refused when he
    // has none, nothing written. Without a customer the number names no order.
    void orderOfTheCustomer_data()
    {
        QTest::addColumn<int>("custId");
        QTest::addColumn<QString>("poNo");
        QTest::addColumn<QString>("refusal");
        const QString none = "This Customer has no Purchase Order '%1'. Select a P.O. No. from the list.....";
        QTest::newRow("an order of the customer") << 1 << " PO-1 " << "";
        QTest::newRow("a delivered order, typed") << 1 << "po-2" << "";
        QTest::newRow("a number of no order") << 1 << "PO-9" << none.arg("PO-9");
        QTest::newRow("another customer's order") << 2 << "PO-1" << none.arg("PO-1");
        QTest::newRow("no customer") << 0 << "VERBAL" << "";
    }
    void orderOfTheCustomer()
    {
        QFETCH(int, custId);
        QFETCH(QString, poNo);
        QFETCH(QString, refusal);
        Fixture f;
        test::addProductionMasters(f, false);
        addCustomerOrders(f);
        IwoEntry e = test::workOrder();
        e.custId = custId;
        e.poNo = poNo;
        e.poDate = QDate(2026, 6, 1);
        const IwoRefusal checked = InternalWorkOrders(f.open()).validate(e, false, nullptr);
        QCOMPARE(checked.text, refusal);
        const auto saved = InternalWorkOrders(f.open()).save(e, true, false);
        QCOMPARE(saved.ok(), refusal.isEmpty());
        if (!refusal.isEmpty()) {
            // Inside the save the order is looked up as one chosen that may have gone since.
            QCOMPARE(int(checked.focus), int(IwoFocus::Order));
            QCOMPARE(saved.refusal.text, QString("The customer order %1 no longer exists: another workstation may have "
                                                 "deleted it. Nothing was saved.")
                                             .arg(poNo));
            QCOMPARE(int(saved.refusal.focus), int(IwoFocus::Order));
            QCOMPARE(written(f), 0);
            return;
        }
        QCOMPARE(f.scalar("SELECT PONo FROM ProdnIWOiss").toString(), poNo.trimmed());
        const DanglingReport check = danglingReferences(f.open());
        QVERIFY(check.error.isEmpty());
        QVERIFY2(!check.rows.join(u'\n').contains("ProdnIWOiss"), qPrintable(check.rows.join(u'\n')));
    }

    // The order chosen from the list is deleted on another workstation while Save
    // asks: refused as gone, nothing written, the list read again without it and the
    // focus in the order box.
    void orderDeletedWhileSaveAsks()
    {
        Fixture f;
        test::addStockedMasters(f, {"50"}, {"5"}, true);
        f.exec("UPDATE StoreMAP SET StoreId = 1 WHERE frmname = 'frmProdnWOIssue'");
        addCustomerOrders(f);
        frmProdnWOIssue w;
        QVERIFY(showLoaded(w));
        settle();
        f.messages.clear();
        test::pickEntry(w.cmbCust, "Acme Forge");
        test::pickEntry(w.cmbPONo, "PO-1");
        w.msflex->clickCell(0, C::ColCodeOut);  // line 1 on the empty grid
        settle();
        typeCell(w, 1, C::ColCodeOut, "BOLT");
        typeCell(w, 1, C::ColQtyOut, "40");
        typeCell(w, 1, C::ColCodeIn, "WASHER");
        typeCell(w, 1, C::ColQtyIn, "160");
        w.cmbToWhom->setEditText("Shop floor");
        test::WhileAsking elsewhere(f.messages, [&] { f.exec("DELETE FROM MfgPO WHERE POId = 1"); });
        clickAnsweringYes(f, w.cmdSave);
        QVERIFY2(elsewhere.acted(), qPrintable(f.messages.lastText()));
        QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Save?"));
        QCOMPARE(f.messages.lastText(),
                 QString("The customer order PO-1 no longer exists: another workstation may have deleted it. Nothing was saved."));
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(written(f), 0);
        QCOMPARE(test::stockOf(f, 1), 50.0);
        QStringList listed;
        for (int i = 0; i < w.cmbPONo->count(); ++i)
            listed << w.cmbPONo->itemText(i);
        QCOMPARE(listed, QStringList{"PO-4"});
        QCOMPARE(w.cmbPONo->currentText(), QString("PO-1"));  // what the clerk chose stays to be seen
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus == w.cmbPONo || w.cmbPONo->isAncestorOf(focus));
        QVERIFY(w.isNewState());
    }
};

QTEST_MAIN(TstIwoCustomerOrder)
#include "tst_iwocustomerorder.moc"
