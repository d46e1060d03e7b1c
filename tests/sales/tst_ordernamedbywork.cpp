// An internal work order names the customer's order its work is for by customer and
// number. While one does, the order is not deleted (through its screen, also when
// the work order is saved on another workstation while the Delete asks) and keeps its
// customer and number on Modify; the order-number change carries the new number to
// the work order.
#include "documents/mfgpo.h"
#include "orderscreentests.h"
#include "purchase/ponochange.h"
#include "sales/screens/frmmfgpo.h"
#include "salesdata.h"

#include <QTest>
#include <optional>

using namespace velto;
using velto::test::Fixture;

namespace {

const char* const WorkOrderNamingIt = "INSERT INTO ProdnIWOiss (DcId, DcNo, CustId, PONo) VALUES (1, 'IW-1', 1, 'PO/26/001')";
const QString Refused = QStringLiteral("You cannot delete this Purchase Order , since some transactions has been made already...");

} // namespace

class TstOrderNamedByWork : public QObject {
    Q_OBJECT
private slots:
    void init() { session().ItemEditMethod = 0; }

    void deleteRefusedWhileAWorkOrderNamesIt_data()
    {
        QTest::addColumn<bool>("meanwhile");
        QTest::newRow("named before the order is shown") << false;
        QTest::newRow("named while Delete asks") << true;
    }
    void deleteRefusedWhileAWorkOrderNamesIt()
    {
        QFETCH(bool, meanwhile);
        Fixture f;
        test::StrictMessages msgs;
        test::addSalesMasters(f);
        QVERIFY(test::savedOrder<CustomerOrders>(f, test::validEntry()) > 0);
        if (!meanwhile)
            f.exec(WorkOrderNamingIt);
        frmMfgPO w;
        QVERIFY(w.load());
        msgs.clear();
        {
            std::optional<test::WhileAsking> elsewhere;
            if (meanwhile) {
                elsewhere.emplace(msgs, [&] { f.exec(WorkOrderNamingIt); });
                msgs.answer(MsgAnswer::Yes);
            }
            test::click(w.cmdDelete);
        }
        QCOMPARE(msgs.shown().size(), meanwhile ? 2 : 1);  // refused before the question when it can be
        QCOMPARE(msgs.lastText(), Refused);
        QCOMPARE(f.count("MfgPO"), 1);
        QCOMPARE(f.count("MfgPOsub"), 1);
        // The work order gone, the order goes.
        f.exec("DELETE FROM ProdnIWOiss");
        msgs.clear();
        msgs.answer(MsgAnswer::Yes);
        test::click(w.cmdDelete);
        QCOMPARE(msgs.lastText(), QString("Record Deleted Successfully."));
        QCOMPARE(f.count("MfgPO"), 0);
    }

    // Modify keeps the customer and the number the work order finds the order by;
    // the rest of the order still changes.
    void modifyKeepsTheNumberAndCustomer()
    {
        Fixture f;
        test::addSalesMasters(f);
        MfgPoEntry e = test::validEntry();
        e.poId = test::savedOrder<CustomerOrders>(f, e);
        QVERIFY(e.poId > 0);
        f.exec(WorkOrderNamingIt);
        CustomerOrders orders(f.open());
        MfgPoEntry renumbered = e;
        renumbered.poNo = "PO/26/009";
        auto r = orders.save(renumbered, PoWrite::Modify, false);
        QCOMPARE(int(r.outcome), int(OrderSaveResult::Outcome::Refused));
        QVERIFY2(r.refusal.text.contains("Now you cannot change the PO No. here !!!"), qPrintable(r.refusal.text));
        MfgPoEntry moved = e;
        moved.custId = 2;
        r = orders.save(moved, PoWrite::Modify, false);
        QCOMPARE(int(r.outcome), int(OrderSaveResult::Outcome::Refused));
        QVERIFY2(r.refusal.text.contains("Now you cannot change the Customer of this purchase order !!!"), qPrintable(r.refusal.text));
        QCOMPARE(f.rows("SELECT CustId, PONo FROM MfgPO"), QStringList{"1|PO/26/001"});
        MfgPoEntry remarked = e;
        remarked.remark = "Deliver in two lots";
        r = orders.save(remarked, PoWrite::Modify, false);
        QVERIFY2(r.ok(), qPrintable(r.error + r.refusal.text));
        QCOMPARE(f.scalar("SELECT TRIM(Remark) FROM MfgPO").toString(), QString("Deliver in two lots"));
    }

    // The order-number change rewrites the work order's number with the order's; while
    // another order of the customer keeps the old number (one of another year), the
    // work order still names that one and is left alone.
    void numberChangeCarriedToTheWorkOrder()
    {
        Fixture f;
        test::addSalesMasters(f);
        const int id = test::savedOrder<CustomerOrders>(f, test::validEntry());
        f.exec(WorkOrderNamingIt);
        f.exec("INSERT INTO MfgPO (POId, PONo, PODateT, CustId) VALUES (9, 'PO/26/001', '2025-06-01 00:00:00', 1)");
        OrderNumberChange change(f.open(), *orderTopic("MFG"));
        OrderNumberChange::Order order;
        QVERIFY(change.load(id, order));
        QVERIFY(change.change(order, "PO/26/005", order.poDate).ok());
        QCOMPARE(f.scalar("SELECT PONo FROM ProdnIWOiss").toString(), QString("PO/26/001"));
        // Order 9 is now the only PO/26/001: the work order follows its new number.
        QVERIFY(change.load(9, order));
        const auto r = change.change(order, "PO/25/008", order.poDate);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(r.documents, 1);
        QCOMPARE(f.rows("SELECT CustId, PONo FROM ProdnIWOiss"), QStringList{"1|PO/25/008"});
    }
};

QTEST_MAIN(TstOrderNamedByWork)
#include "tst_ordernamedbywork.moc"
