// The order-number change popup over the customer order screen: the number and
// date written on the order, its challans and back on the calling screen; refused
// without the caller's Modify rights, and refused as gone or changed when another
// workstation deleted or renumbered the order it shows.
#include "../sales/salesdata.h"
#include "core/platform/rights.h"
#include "purchase/ponochange.h"
#include "purchase/screens/frmponochng.h"
#include "sales/screens/frmmfgpo.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

// Each test slot builds its own Fixture and ScriptedMessages instead of sharing them through
// init(), so a slot can be run alone and must store the order it needs itself.
class TstFrmPONoChng : public QObject {
    Q_OBJECT
private slots:
    void changesOrderChallansAndCaller();
    void refusedWithoutModifyRights();
    void orderDeletedOrChangedMeanwhile_data();
    void orderDeletedOrChangedMeanwhile();
};

namespace {
// Returns the id of the stored order. Both challans carry its number, but only challan 1 has its
// date, 10 June 2026. Challan 2 is dated a year earlier, so a change to PO/26/001A must reach
// challan 1 and leave challan 2 at PO/26/001.
int storedOrder(Fixture& f)
{
    const int id = CustomerOrders(f.open()).save(test::validEntry(), PoWrite::New, false).poId;
    f.exec("INSERT INTO DcInv (DcInvId, CustId, PONo, PODate, PODateT) VALUES "
           "(1, 1, 'PO/26/001', '10/06/2026', '2026-06-10 00:00:00'), (2, 1, 'PO/26/001', '10/06/2025', '2025-06-10 00:00:00')");
    return id;
}
} // namespace

void TstFrmPONoChng::changesOrderChallansAndCaller()
{
    Fixture f;
    ScriptedMessages msgs;
    test::addSalesMasters(f);
    storedOrder(f);
    frmMfgPO w;
    QVERIFY(w.load());
    frmPONoChng popup(w, &w);
    QCOMPARE(popup.txtPOExist->text(), QString("PO/26/001"));
    QCOMPARE(popup.lblFromToWhom->text(), QString(" CUSTOMER : Acme Forge"));
    QCOMPARE(popup.dtpPoDateChange->date(), QDate(2026, 6, 10));
    // The same number is refused, whatever the date.
    popup.txtPOChange->setText(" po/26/001 ");
    // The date stays in the box after the refusal, so the second Modify sends it with the new
    // number and the order ends as 11/06/2026.
    popup.dtpPoDateChange->setDate(QDate(2026, 6, 11));
    QTest::mouseClick(popup.cmdModify, Qt::LeftButton);
    // Spaces around the number and the case of its letters do not make it a new one.
    QVERIFY(msgs.lastText().startsWith("P.O. Number You changed is same as the existing P.O. Number...!!!"));
    msgs.answer(MsgAnswer::Yes);
    popup.txtPOChange->setText("  PO/26/001A ");
    QTest::mouseClick(popup.cmdModify, Qt::LeftButton);
    QCOMPARE(msgs.lastText(), QString("Records Modified..."));
    QCOMPARE(f.scalar("SELECT PONo || '|' || PODate FROM MfgPO").toString(), QString("PO/26/001A|11/06/2026"));
    QCOMPARE(f.scalar("SELECT PONo FROM DcInv WHERE DcInvId = 1").toString(), QString("PO/26/001A"));
    QCOMPARE(f.scalar("SELECT PONo FROM DcInv WHERE DcInvId = 2").toString(), QString("PO/26/001"));
    // The caller is not loaded again here: its boxes must already hold the new number and date
    // when Modify returns.
    QCOMPARE(w.txtPOno->text(), QString("PO/26/001A"));
    QCOMPARE(w.dtpPODate->date(), QDate(2026, 6, 11));
    QCOMPARE(popup.txtPOExist->text(), QString("PO/26/001A"));
}

void TstFrmPONoChng::refusedWithoutModifyRights()
{
    Fixture f;
    ScriptedMessages msgs;
    test::addSalesMasters(f);
    storedOrder(f);
    // Set before the screen is built and loaded. The number typed below differs from the stored
    // one, so the refusal cannot be the one for an unchanged number.
    f.exec("UPDATE UserRights SET mnuMfgPOIn = ?", {rights::ViewNew});
    frmMfgPO w;
    QVERIFY(w.load());
    frmPONoChng popup(w, &w);
    popup.txtPOChange->setText("NEW");
    QTest::mouseClick(popup.cmdModify, Qt::LeftButton);
    QCOMPARE(msgs.lastText(), QString("You have no rights to modify this order."));
    QCOMPARE(f.scalar("SELECT PONo FROM MfgPO").toString(), QString("PO/26/001"));
}

// The order shown in the popup is deleted, or renumbered, on another workstation
// before Modify: refused as gone or changed (no fault logged), nothing changed, and
// the popup shows the order as it now stands.
void TstFrmPONoChng::orderDeletedOrChangedMeanwhile_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("deleted") << true;
    QTest::newRow("renumbered") << false;
}

void TstFrmPONoChng::orderDeletedOrChangedMeanwhile()
{
    QFETCH(bool, deleted);
    Fixture f;
    ScriptedMessages msgs;
    test::addSalesMasters(f);
    const int id = storedOrder(f);
    frmMfgPO w;
    QVERIFY(w.load());
    frmPONoChng popup(w, &w);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    if (deleted) {
        QString why;
        QCOMPARE(CustomerOrders(f.open()).remove(id, &why), OrderFamily::DeleteOutcome::Deleted);
    } else {
        // Only the number changes and the date stays 10 June, so the number alone puts the popup's
        // order out of date.
        OrderNumberChange other(f.open(), *orderTopic("MFG"));
        OrderNumberChange::Order order;
        QVERIFY(other.load(id, order));
        QVERIFY(other.change(order, "PO/26/009", QDate(2026, 6, 10)).ok());
    }
    // Taken after the other workstation's change, so a difference found later can only come from
    // the popup's own Modify.
    const QStringList before = f.rows("SELECT * FROM MfgPO") + f.rows("SELECT * FROM DcInv");
    const int errors = f.count("errlog");
    QTest::mouseClick(popup.txtPOChange, Qt::LeftButton);
    QTest::keyClicks(popup.txtPOChange, "PO/26/001A");
    // With Yes scripted, a declined question cannot be what leaves the tables unchanged.
    msgs.answer(MsgAnswer::Yes);
    QTest::mouseClick(popup.cmdModify, Qt::LeftButton);
    // The text names the number the popup was showing, not the one typed nor PO/26/009, and is the
    // same for both rows.
    QCOMPARE(msgs.lastText(), QString("Customer order PO/26/001 no longer exists: another workstation may have deleted or changed it. "
                                      "Choose the order again."));
    QCOMPARE(msgs.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f.rows("SELECT * FROM MfgPO") + f.rows("SELECT * FROM DcInv"), before);
    QCOMPARE(f.count("errlog"), errors);
    // A deleted order leaves the box empty and Modify disabled; a renumbered one shows PO/26/009
    // with Modify still enabled.
    QCOMPARE(popup.txtPOExist->text(), deleted ? QString() : QString("PO/26/009"));
    QCOMPARE(popup.cmdModify->isEnabled(), !deleted);
}

// The macro supplies the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstFrmPONoChng)
#include "tst_frmponochng.moc"
