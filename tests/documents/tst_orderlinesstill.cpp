// The orders', challans' and GRNs' lines hold still under the clerk's double-click, in the
// main window at 1024 x 700 with more lines than the grid shows (manylines.h): the item's
// guide and a remark's hint that a cell's opening shows keep their room, and the grid
// scrolls neither way until the next key.
#include "manylines.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"

#include <QTest>

using namespace velto;
using namespace velto::test::manylines;
using velto::test::MastersFixture;

namespace {

const QList<ManyLines>& screens()
{
    static const QList<ManyLines> all{
        {"sales DC", "mnuMfgDc", {}, party("cmbCust")},
        // The customer's goods in, not yet sent back, list him.
        {"labour DC outwards", "mnuLabDcOut", {}, party("cmbCust"), [](MastersFixture& f) {
             f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, DcDateT) VALUES (1, 1, 'I-1', '2026-06-01 10:00:00')");
             f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (1, 1, 1, 100, 100)");
         }},
        {"labour DC inwards", "mnuLabDCin", {}, party("cmbCust")},
        {"labour order", "mnuLabPOIn", {}, {}},
        {"enquiry", "mnuEnquiry", {}, {}},
        {"quotation", "mnuQuote", {}, {}},
        {"GRN", "mnuPurchBills", {}, party("cmbVendor")},
        {"purchase order", "mnuPurchPOout", {}, {}},
        {"sub-contract DC outwards", "mnuDcSubConOut", {}, party("cmbSupp")},
        // The sub-contractor's goods out, not yet back, list him.
        {"sub-contract DC inwards", "mnuDcSubConIn", {}, party("cmbSupp"), [](MastersFixture& f) {
             f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDateT) VALUES (1, 1, 'O-1', '2026-06-01 10:00:00')");
             f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (1, 1, 1, 100, 100)");
         }},
        {"sub-contract order", "mnuSubConPOOut", {}, {}},
    };
    return all;
}

} // namespace

class tst_orderlinesstill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void linesHoldStill_data()
    {
        QTest::addColumn<int>("screen");
        for (int s = 0; s < screens().size(); ++s)
            QTest::newRow(screens().at(s).name) << s;
    }

    void linesHoldStill()
    {
        QFETCH(int, screen);
        holdStillOn(screens().at(screen));
    }
};

QTEST_MAIN(tst_orderlinesstill)
#include "tst_orderlinesstill.moc"
