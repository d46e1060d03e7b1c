// The order-number change popup over the customer order screen: the number and
// date written on the order, its challans and back on the calling screen; refused
// without the caller's Modify rights.
#include "../sales/salesdata.h"
#include "core/platform/rights.h"
#include "purchase/screens/frmponochng.h"
#include "sales/screens/frmmfgpo.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

class TstFrmPONoChng : public QObject {
    Q_OBJECT
private slots:
    void changesOrderChallansAndCaller();
    void refusedWithoutModifyRights();
};

namespace {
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
    popup.dtpPoDateChange->setDate(QDate(2026, 6, 11));
    QTest::mouseClick(popup.cmdModify, Qt::LeftButton);
    QVERIFY(msgs.lastText().startsWith("P.O. Number You changed is same as the existing P.O. Number...!!!"));
    msgs.answer(MsgAnswer::Yes);
    popup.txtPOChange->setText("  PO/26/001A ");
    QTest::mouseClick(popup.cmdModify, Qt::LeftButton);
    QCOMPARE(msgs.lastText(), QString("Records Modified..."));
    QCOMPARE(f.scalar("SELECT PONo || '|' || PODate FROM MfgPO").toString(), QString("PO/26/001A|11/06/2026"));
    QCOMPARE(f.scalar("SELECT PONo FROM DcInv WHERE DcInvId = 1").toString(), QString("PO/26/001A"));
    QCOMPARE(f.scalar("SELECT PONo FROM DcInv WHERE DcInvId = 2").toString(), QString("PO/26/001"));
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
    f.exec("UPDATE UserRights SET mnuMfgPOIn = ?", {rights::ViewNew});
    frmMfgPO w;
    QVERIFY(w.load());
    frmPONoChng popup(w, &w);
    popup.txtPOChange->setText("NEW");
    QTest::mouseClick(popup.cmdModify, Qt::LeftButton);
    QCOMPARE(msgs.lastText(), QString("You have no rights to modify this order."));
    QCOMPARE(f.scalar("SELECT PONo FROM MfgPO").toString(), QString("PO/26/001"));
}

QTEST_MAIN(TstFrmPONoChng)
#include "tst_frmponochng.moc"
