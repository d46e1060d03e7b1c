// A challan whose lines cannot be read: the failure is shown and logged, not taken
// for a challan without lines, and the challan can be neither modified nor deleted
// from what the screen did not read.
#include "dcsupport.h"

#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "sales/dcinv.h"
#include "sales/screens/frmdc.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

class TstFrmDcLinesUnread : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        session().bookType = 1;
        f = std::make_unique<Fixture>();
        test::seedChallanWorld(*f);
        test::addCompanyRow(*f, "VELTO FORGINGS");
        test::addCustomerOrder(*f, 1, 1, "PO-1", {{1, 10}});
        sales::DcData d;
        d.custId = 1;
        d.custName = "Acme Forge";
        d.dcNo = "7";
        d.date = QDateTime(QDate(2026, 6, 12), QTime(9, 0));
        d.poNo = "PO-1";
        d.poDate = QDate(2026, 6, 10);
        d.storeId = 1;
        d.lines = {{1, "P-100", "Pin as drawn", parseNumber("4"), ""}};
        sales::DcWrite w(d);
        QVERIFY(saveDocument(f->open(), w, true, 0).ok());
    }
    void cleanup() { f.reset(); }

    void linesUnreadLockTheChallan()
    {
        // Read as it should be first: the line is shown and the challan can change.
        {
            frmDC w;
            w.show();
            QVERIFY(w.load());
            QCOMPARE(w.msflex->dataRowCount(), 1);
            QVERIFY(w.cmdModify->isEnabled() && w.cmdDelete->isEnabled());
        }
        f->messages.clear();
        f->exec("ALTER TABLE ProductS RENAME TO ProductsGone");
        const int log = f->count("errlog");
        frmDC w;
        w.show();
        QVERIFY(w.load());
        QCOMPARE(w.txtDCNo->text(), QStringLiteral("7"));
        QVERIFY(!f->messages.contains(QStringLiteral("Details Not found.")));
        QVERIFY(f->messages.contains(QStringLiteral("no such table")));
        QVERIFY(f->count("errlog") > log);
        QVERIFY(!w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled() && !w.cmdSave->isEnabled());
        QVERIFY(!w.cmdModify_Click() && !w.cmdDelete_Click());
        QCOMPARE(f->count("DcInvSub"), 1);
        // New starts a challan of its own, with the commands of a new one.
        QVERIFY(w.cmdNew_Click());
        QVERIFY(w.cmdSave->isEnabled());
    }
};

QTEST_MAIN(TstFrmDcLinesUnread)
#include "tst_frmdclinesunread.moc"
