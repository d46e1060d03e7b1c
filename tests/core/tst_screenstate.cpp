// One screen kept open all day: every document screen opened inside the main window on
// a year holding its documents, a sequence of steps run on it (show then New; a locked
// document, a refused click, New; Modify then New; a document typed and saved, then
// New; browsing both ways; Delete), and the whole screen compared with the same screen
// freshly opened on the same document, or on a new one. What a screen keeps across New
// on purpose is named by control in its row.
#include "altkeysworld.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "itemsfixture.h"
#include "mastersfixture.h"
#include "screenstate.h"
#include "testsupport.h"

#include <QTest>
#include <memory>

using namespace velto;
using namespace velto::test;

namespace {

// A document screen's row: its menu command, the boxes it keeps across New on
// purpose, the steps that show a document whose lines a click may not open and that
// click, and the keys that type a new document from where New puts the focus.
struct ScreenRow {
    const char* name;
    QString command;
    QStringList keptAcrossNew;
    QStringList locked;  // steps showing a locked document, then the refused click
    QString typed;       // keys of a new document; empty: none is typed here
};

// Documents of the year besides those every screen opens on, so that each screen has
// two to browse between, of different shapes.
void addSecondDocuments(Fixture& f)
{
    // A challan of no order, after the one of order PO-1 (a later date).
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, DcRem, CostCntrId, StoreId, "
           "NoOfItems, StoreIssId) VALUES (3, 1, '3', '20/06/2026', '2026-06-20 10:00:00', ' ', ' ', NULL, ' ', 0, 1, 1, 0)");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, DcRowRem, Rate, Discount) VALUES (3, 1, 2, 1, ' ', 240, 0)");
}

const QList<ScreenRow>& screenRows()
{
    static const QList<ScreenRow> rows = {
        // ---- sales ----
        {"quotation", "mnuQuote", {"txtPrefix"}, {}, {}},
        {"customer order", "mnuMfgPOIn", {}, {}, {}},
        {"sales DC", "mnuMfgDc", {}, {}, {}},
        {"tax invoice", "mnuMfgInvoice", {}, {}, {}},
        // ---- purchase ----
        {"enquiry", "mnuEnquiry", {}, {}, {}},
        {"purchase order", "mnuPurchPOout", {"txtPrefix"}, {}, {}},
        {"GRN", "mnuPurchBills", {}, {}, {}},
        {"purchase store credit note", "mnuPurchStoreCrNote", {}, {}, {}},
        {"supplier's invoice", "mnuInvPurchIn", {}, {}, {}},
        // ---- stock ----
        {"general store credit note", "mnuSCNGen", {}, {}, {}},
        {"material issue note", "mnuStkIssueBill", {}, {}, {}},
        {"inter-store transfer", "mnuStoreInterTrans", {}, {}, {}},
        // ---- accounts ----
        {"payments", "mnuPayments", {}, {}, {}},
        {"receipts", "mnuReceipts", {}, {}, {}},
        {"bank transactions", "mnuBankTrans", {}, {}, {}},
        // ---- labour ----
        {"labour work order", "mnuLabPOIn", {}, {}, {}},
        {"labour DC inwards", "mnuLabDCin", {"dtpPODate"}, {}, {}},
        {"labour DC outwards", "mnuLabDcOut", {}, {}, {}},
        {"labour invoice", "mnuLabInv", {}, {}, {}},
        // ---- sub-contract ----
        {"sub-contract work order", "mnuSubConPOOut", {}, {}, {}},
        {"sub-contract DC outwards", "mnuDcSubConOut", {}, {}, {}},
        {"sub-contract GRN", "mnuDcSubConIn", {}, {}, {}},
        {"sub-contract store credit note", "mnuDcSubConStoreCrNote", {}, {}, {}},
        {"sub-contractor's invoice", "mnuInvSubConIn", {}, {}, {}},
        // ---- production ----
        {"internal work order", "mnuIWOIss", {}, {}, {}},
        {"return note", "mnuIWOret", {}, {}, {}},
        {"production store credit note", "mnuProdnStoreCrNote", {}, {}, {}},
        {"production log", "mnuProductionLog", {}, {}, {}},
        // ---- planning ----
        {"cost estimate", "mnuEsti", {}, {}, {}},
        {"production schedule", "mnuProdSchd", {}, {}, {}},
        // ---- accounts ----
        {"advance adjustment", "mnuAdvAdjust", {}, {}, {}},
        // ---- quality ----
        {"inspection report", "mnuInsMfgLabRand", {}, {}, {}},
        {"common inspection report", "mnuInsCommon", {}, {}, {}},
        {"individual inspection sheet", "mnuInsMfgLabIndivi", {}, {}, {}},
    };
    return rows;
}

} // namespace

class tst_screenstate : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> m_f;
    std::unique_ptr<mdiKVT> m_w;

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }
    // A year of its own for every sequence: a save, a modify or a delete changes it.
    void init()
    {
        m_f = std::make_unique<MastersFixture>();
        failTestOnViolation(m_f->messages);
        addItemMasters(*m_f);
        addShownRecords(*m_f);
        addSecondDocuments(*m_f);
        grantAllRights(*m_f);
        m_w = activeMainWindow(QSize(1280, 800));
        QVERIFY(m_w);
    }
    void cleanup()
    {
        m_w.reset();
        m_f.reset();
    }

    void sequences_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("kept");
        for (const ScreenRow& r : screenRows()) {
            auto row = [&](const char* sequence, const QStringList& steps) {
                QTest::addRow("%s: %s", r.name, sequence) << r.command << steps << r.keptAcrossNew;
            };
            row("show then New", {"First", "New"});
            row("Modify then New", {"First", "Modify", "New"});
            if (!r.locked.isEmpty())
                row("locked, a refused click, New", r.locked + QStringList{"New"});
            if (!r.typed.isEmpty()) {
                row("typed, saved", {"New", "Keys:" + r.typed, "Save"});
                row("typed, saved, New", {"New", "Keys:" + r.typed, "Save", "New"});
            }
            row("First, Next", {"First", "Next"});
            row("Last, Previous", {"Last", "Previous"});
            row("Next, Last, First", {"Next", "Last", "First"});
            row("Delete", {"Last", "Delete"});
        }
    }
    void sequences()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, kept);
        ScreenSequence s(*m_f, *m_w, command);
        const QStringList faults = s.run(steps, kept);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(tst_screenstate)
#include "tst_screenstate.moc"
