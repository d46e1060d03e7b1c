// Another party typed over the party box of a shown document (no pick from the list)
// on the GRN, the labour DC inwards and the sub-contract DC outwards and GRN: Tab out
// of the box keeps the typed name and the document's lines; Modify is refused before
// its question, naming the party typed and the one whose lines the document holds,
// and stores nothing; a pick of the typed party from the list then takes it afresh.
#include "../labour/labourdata.h"
#include "../purchase/purchdata.h"
#include "../subcontract/grndata.h"
#include "screendriving.h"
#include "tablesnapshot.h"

#include "core/platform/docsave.h"
#include "core/platform/textnumber.h"
#include "core/ui/documentscreen.h"
#include "labour/screens/frmdcincoming.h"
#include "purchase/grn.h"
#include "purchase/screens/frmpurchasegrn.h"
#include "subcontract/screens/frmdcsubconin.h"
#include "subcontract/screens/frmdcsubconout.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace velto;
using namespace velto::test::drive;
using velto::test::Fixture;

namespace {

struct Case {
    const char* name;
    // The year holding the document the screen shows when it opens.
    std::function<std::shared_ptr<Fixture>()> year;
    std::function<std::unique_ptr<DocumentScreen>()> screen;
    const char* partyBox;
    QString shownParty;
    QString typed;
    // The header is locked on the shown document until the grid is clicked.
    bool gridFirst = false;
    QString refusal;
};

// Steel Mart's GRN on its order "1 /26-27", 5 round bars; Tool House has no order.
std::shared_ptr<Fixture> grnYear()
{
    auto f = std::make_shared<Fixture>();
    test::addPurchaseMasters(*f);
    f->exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'RECEIVING', 1, 1)");
    f->exec("UPDATE StoreMAP SET StoreId = 1 WHERE frmname = 'frmPurchaseGRN'");
    f->exec("INSERT INTO PurchPO (POId, PONo, PODate, PODateT, VendorCode, CostCntrId, POTally, cancl, IsOpenPO, ReTrkRej) "
            "VALUES (1, '1 /26-27', '10/06/2026', '2026-06-10 00:00:00', 1, 1, 0, 0, 0, 0)");
    f->exec("INSERT INTO PurchPOsub (POId, SlNo, ItemId, CategoryCode, Qty, QtyToReci, Rate, Discount) VALUES (1, 1, 1, 1, 8, 8, 80, 0)");
    GrnData d;
    d.grnDate = QDateTime(QDate(2026, 6, 12), QTime(10, 30));
    d.vendorCode = 1;
    d.vendorName = QStringLiteral("Steel Mart");
    d.storeId = 1;
    d.dcNo = QStringLiteral("DC-77");
    d.dcDate = QDate(2026, 6, 11);
    d.poNo = QStringLiteral("1 /26-27");
    d.poDate = QDate(2026, 6, 10);
    d.costCentreId = 1;
    d.lines = {{1, QStringLiteral("RM-1"), parseNumber("5"), parseNumber("5"), parseNumber("0")}};
    GrnWrite w(d);
    const DocOutcome o = saveDocument(f->open(), w, true, 0);
    if (!o.ok())
        qWarning("%s", qPrintable(o.text));
    return f;
}

// Acme Forge's DC inwards D-1 on its work order WO/1; Bharat Gears is a customer too.
std::shared_ptr<Fixture> inwardDcYear()
{
    auto f = std::make_shared<Fixture>();
    test::addLabourMasters(*f, false);
    f->exec("UPDATE StoreMAP SET StoreId = 2 WHERE frmname = 'frmDCIncoming'");
    if (!WorkOrders(f->open()).save(test::workOrder(), PoWrite::New, false).ok())
        qWarning("the work order was not saved");
    const auto r = InwardDcs(f->open()).save(test::inwardDc(), DcInWrite::New, false, false);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error + r.refusal.text));
    return f;
}

// Precision Platers' DC outwards without a work order (the stock switch off).
std::shared_ptr<Fixture> subConDcYear()
{
    auto f = std::make_shared<test::MastersFixture>();
    test::addDcOutMasters(*f);
    f->exec("INSERT INTO Misc (RedStkSC) VALUES (0)");
    f->exec("UPDATE StoreMAP SET StoreId = 1 WHERE frmname = 'frmDCSubConOut'");
    const auto r = SubConDcs(f->open()).save(test::validDcOut(), SubDcWrite::New, false, false, 1);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error + r.refusal.text));
    return f;
}

// Precision Platers' GRN of 4 gears, drawn on his DC outwards 1; Heat Treaters has a
// DC outwards of his own.
std::shared_ptr<Fixture> subConGrnYear()
{
    auto f = std::make_shared<test::MastersFixture>();
    test::addGrnDcs(*f, false);
    f->exec("UPDATE StoreMAP SET StoreId = 2 WHERE frmname = 'frmDCSubConIn'");
    const DocOutcome o = SubConGrns(f->open()).save(test::grnEntry("4"), true);
    if (!o.ok())
        qWarning("%s", qPrintable(o.text));
    return f;
}

template <class Screen>
std::unique_ptr<DocumentScreen> make()
{
    return std::make_unique<Screen>();
}

QString refusal(const QString& typed, const QString& box, const QString& shown, const QString& whose, const QString& doc)
{
    return QString("%1, typed in %2, is not %3, whose %4. Pick %1 from the list to enter the %5 for it afresh, or type %3 again.")
        .arg(typed, box, shown, whose, doc);
}

const QList<Case>& cases()
{
    static const QList<Case> all{
        {"GRN", grnYear, make<frmPurchaseGRN>, "cmbVendor", "Steel Mart", "Tool House", false,
         refusal("Tool House", "From Vendor", "Steel Mart", "order 1 /26-27 this GRN draws on", "GRN")},
        {"labour DC inwards", inwardDcYear, make<frmDCIncoming>, "cmbCust", "Acme Forge", "Bharat Gears", false,
         refusal("Bharat Gears", "From Customer", "Acme Forge", "work order WO/1 this DC names", "DC")},
        {"sub-contract DC outwards", subConDcYear, make<frmDCSubConOut>, "cmbSupp", test::masters::PrecisionName,
         test::masters::HeatTreatName, false,
         refusal("Heat Treaters", "To Supplier / Sub-Contractor", "Precision Platers", "goods this DC sends", "DC")},
        {"sub-contract GRN", subConGrnYear, make<frmDCSubConIn>, "cmbSupp", test::masters::PrecisionName,
         test::masters::HeatTreatName, true,
         refusal("Heat Treaters", "From Sub Contractor/ Supplier", "Precision Platers", "DC 1 this GRN draws on", "GRN")},
    };
    return all;
}

// Every table the four documents, their orders and their stock write.
const QStringList Written{"Purchase",          "PurchaseSub",        "PurchPOsub",         "PurchPOTrack",
                          "DcIncoming",        "DcIncomingsub",      "DcSubConOutgoing",   "DcSubConOutgoingSub",
                          "DcSubConIncoming",  "DcSubConIncomingSub", "SubConPOsub",       "StoreAdd",
                          "StoreAddSub",       "StoreIss",           "StoreIssSub"};

QStringList shownTexts(const Fixture& f)
{
    QStringList texts;
    for (const Message& m : f.messages.shown())
        texts << m.text;
    return texts;
}

} // namespace

class TstPartyTypedOver : public QObject {
    Q_OBJECT
private slots:
    void init() { session().ItemEditMethod = 0; }

    void typedOverThenModify_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].name) << i;
    }
    void typedOverThenModify()
    {
        QFETCH(int, index);
        const Case& c = cases()[index];
        const std::shared_ptr<Fixture> f = c.year();
        std::unique_ptr<DocumentScreen> w = c.screen();
        QVERIFY(showLoaded(*w, 1150, 720));
        auto* party = w->findChild<QComboBox*>(c.partyBox);
        QVERIFY(party);
        QCOMPARE(party->currentText(), c.shownParty);
        QVERIFY(w->msflex->hasDataRows());
        if (c.gridFirst) {
            clickGridCell(*w, w->msflex->firstDataRow(), 1);
            settle();
            QVERIFY(party->isEnabled());
        }
        const QString lines = test::gridRows(*w->msflex);

        QVERIFY(focusOn(party));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeHere(c.typed);
        pressHere(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != party);
        QCOMPARE(party->currentText(), c.typed);
        QCOMPARE(test::gridRows(*w->msflex), lines);

        const QString before = test::tablesSnapshot(f->open(), Written);
        f->messages.clear();
        clickOn(w->cmdModify);
        QTRY_VERIFY(!f->messages.shown().isEmpty());
        QTest::qWait(50);
        QCOMPARE(shownTexts(*f), QStringList{c.refusal});
        QCOMPARE(test::tablesSnapshot(f->open(), Written), before);
        QCOMPARE(party->currentText(), c.typed);
        QCOMPARE(test::gridRows(*w->msflex), lines);
        QCOMPARE(QApplication::focusWidget(), party);

        // The party typed, picked from the list, is taken afresh: the lines go.
        f->messages.clear();
        test::clickEntry(party, c.typed);
        settle();
        QVERIFY(!w->msflex->hasDataRows());
    }
};

QTEST_MAIN(TstPartyTypedOver)
#include "tst_partytypedover.moc"
