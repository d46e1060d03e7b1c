// A new year starts with the sub-contract stock not linked to the stores (no company
// settings saved yet): the chain from the DC outwards to the sub-contractor's bill
// typed by keys as a clerk types it, each document stored as its screen showed it.
#include "dcoutdata.h"
#include "keytables.h"
#include "mastersfixture.h"
#include "typeddocs.h"

#include "core/platform/appstate.h"
#include "subcontract/screens/frmdcsubconin.h"
#include "subcontract/screens/frmdcsubconout.h"
#include "subcontract/screens/frmdcsubconstorecrnote.h"
#include "subcontract/screens/frminvoicesc.h"

#include <QTest>

using namespace velto;
using velto::test::MastersFixture;

class TstUnlinkedStock : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        session().bookType = 1;
    }
    // 20 shafts sent to Precision Platers for 20 gears back; 12 gears received into
    // Receive Only; all 12 accepted into Main (Qty Accp. more than received cut back
    // to what was received); the bill booked on that GRN.
    void dcOutToTheBill();
};

void TstUnlinkedStock::dcOutToTheBill()
{
    MastersFixture f;
    test::addDcOutMasters(f);
    QCOMPARE(f.count("Misc"), 0);  // My Company Details never saved: every stock switch off

    {
        frmDCSubConOut w;
        test::showAsNew(w);
        test::typeSaveAndCompare(f, w,
                                 test::dcOutDocument(test::subConDcOutKeys("Precision Platers", "SH-1", "GR-2", "20", "Main")));
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.count("StoreIss"), 0);  // nothing issued from Main, which holds no shafts
    {
        frmDCSubConIn w;
        test::showAsNew(w);
        test::typeSaveAndCompare(f, w,
                                 test::grnDocument(test::subConGrnKeys("Precision Platers", "R", "GR-2", "12")));
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.rows("SELECT COALESCE(tmpStoreAddId, 0) FROM DcSubConIncoming"), QStringList{"0"});  // no provisional lot
    {
        frmDcSubConStoreCrNote w;
        test::showAsNew(w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // 13 is more than the 12 received: cut back to 12 with the received limit, not
        // to the 0.00 the receiving store holds.
        QVERIFY(test::playKeys(test::sourceCreditNoteKeys("1", "Main") + "13"));
        QCOMPARE(f.messages.lastText(), QString("(Accepted Qty + Rejected Qty) should not be greater than 12.00"));
        QCOMPARE(w.msflex->TextMatrix(1, frmDcSubConStoreCrNote::ColStk), QString("0.00"));
        QCOMPARE(w.msflex->TextMatrix(1, frmDcSubConStoreCrNote::ColAccp), QString("12"));
        test::typeSaveAndCompare(f, w, test::creditNoteDocument("{Enter}", "d.SCNSubConId > 0", "1"));
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.count("StoreIss"), 0);
    QCOMPARE(f.rows("SELECT st.StoreName, s.Qty FROM StoreAddSub s JOIN StoreAdd a ON a.Id = s.Id JOIN Stores st "
                    "ON st.StoreId = a.StoreId"),
             QStringList{"Main|12"});
    {
        frmInvoiceSC w;
        test::showAsNew(w);
        test::typeSaveAndCompare(f, w,
                                 test::invoiceDocument(test::SubConInvoiceKeys,
                                                       "TRIM(COALESCE(d.InvNo, '')) <> ''"));
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.rows("SELECT TRIM(InvNo), TotVal, Balance FROM DcSubConIncoming"), QStringList{"B-77|1140|1140"});
}

QTEST_MAIN(TstUnlinkedStock)
#include "tst_unlinkedstock.moc"
