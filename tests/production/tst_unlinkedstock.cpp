// A new year starts with the production stock not linked to the stores (no company
// settings saved yet): an internal work order, the return of its goods and their
// store credit note typed by keys as a clerk types them, each document stored as its
// screen showed it.
#include "keytables.h"
#include "stocksupport.h"
#include "testsupport.h"
#include "typeddocs.h"

#include "core/platform/appstate.h"
#include "production/screens/frmprodnstorecrnote.h"
#include "production/screens/frmprodnwoissue.h"
#include "production/screens/frmprodnworeturn.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;

class TstUnlinkedStock : public QObject {
    Q_OBJECT
private slots:
    void init() { session().ItemEditMethod = 0; }
    // 10 bolts handed to the shop for 20 nuts back (MAIN holds no bolts); the 20 nuts
    // returned into SECOND; 18 accepted into MAIN and 2 rejected (Qty Rej. more than
    // received cut back to what was received).
    void workOrderToTheCreditNote();
};

void TstUnlinkedStock::workOrderToTheCreditNote()
{
    Fixture f;
    test::seedInventory(f.open());
    QCOMPARE(f.count("Misc"), 0);  // My Company Details never saved: every stock switch off

    {
        frmProdnWOIssue w;
        test::showAsNew(w);
        test::typeSaveAndCompare(f, w,
                                 test::iwoDocument(test::iwoKeys("BOLT", "NUT", "MAIN")));
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.count("StoreIss"), 0);
    {
        frmProdnWOReturn w;
        test::showAsNew(w);
        test::typeSaveAndCompare(f, w,
                                 test::returnDocument(test::returnNoteKeys("SECOND", "NUT", "20")));
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.rows("SELECT COALESCE(tmpStoreAddId, 0) FROM ProdnIWORet"), QStringList{"0"});  // no provisional lot
    {
        frmProdnStoreCrNote w;
        test::showAsNew(w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(test::playKeys(test::sourceCreditNoteKeys("1", "MAIN") + "18{Enter}5"));
        QCOMPARE(f.messages.lastText(), QString("(Accepted Qty + Rejected Qty) should not be greater than 20.00"));
        QCOMPARE(w.msflex->TextMatrix(1, frmProdnStoreCrNote::ColStk), QString("0.00"));
        QCOMPARE(w.msflex->TextMatrix(1, frmProdnStoreCrNote::ColRej), QString("2"));
        test::typeSaveAndCompare(f, w, test::productionScnDocument("{Enter}"));
    }
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.count("StoreIss"), 0);
    QCOMPARE(f.rows("SELECT st.StoreName, s.Qty FROM StoreAddSub s JOIN StoreAdd a ON a.Id = s.Id JOIN Stores st "
                    "ON st.StoreId = a.StoreId WHERE a.TS = 12"),
             QStringList{"MAIN|18"});
}

QTEST_MAIN(TstUnlinkedStock)
#include "tst_unlinkedstock.moc"
