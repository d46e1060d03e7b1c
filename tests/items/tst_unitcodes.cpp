// A unit's code is what items and order lines store: the units screen keeps it while
// any stored row names the unit (checked again inside the Modify), the order and
// offer saves store it trimmed, and the upgrade trims the codes stored before.
#include "catalog/catalog.h"
#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"
#include "core/platform/schema.h"
#include "itemsfixture.h"
#include "masters/items/inventorymasters.h"
#include "masters/items/screens/frmmeasure.h"
#include "purchase/purchorder.h"
#include "sales/quote.h"
#include "screendriving.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// The units screen as its menu opens it, under the item master's full rights.
std::unique_ptr<frmMeasure> openUnits(Fixture& f)
{
    f.exec("UPDATE UserRights SET mnuItem = 12 WHERE UserId = 1");
    auto w = std::make_unique<frmMeasure>();
    w->resize(420, 200);
    return test::shownAndLoaded(std::move(w), "the units screen did not open");
}

void typeOver(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// A unit "Set" that only the item S-5 orders in (its stock unit is Nos).
void addSetUnit(Fixture& f)
{
    f.exec("INSERT INTO Measurement (MeasureCode, MeasureName) VALUES ('Set', 'Sets')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, Rate, Hide) "
           "VALUES (20, 'S-5', 'Seal kit', 2, 'Nos', 'Set', 4, 50, 0)");
    f.exec("INSERT INTO Vendor (VendorCode, VendorName, VendorAddr) VALUES (1, 'Steel Mart', 'Peenya')");
    f.exec("INSERT INTO Customer (CustId, CustName, CustAddr, Inactive) VALUES (1, 'Acme Forge', 'Hosur', 0)");
}

PurchPoEntry purchaseOrderInSets(const QString& unit)
{
    PurchPoEntry e;
    e.vendorCode = 1;
    e.poNo = "1 /26-27";
    e.poDate = QDate(2026, 6, 10);
    e.validFrom = QDate(2026, 6, 10);
    e.validTo = QDate(2026, 12, 31);
    e.currId = 1;
    e.value = "500.00";
    e.lines = {{"1", "S-5", "Seal kit", unit, "10", "50", "", ""}};
    return e;
}

offer::OfferDoc quotationInSets(const QString& unit)
{
    offer::OfferDoc d;
    d.partyId = 1;
    d.number = "Q-1";
    d.date = d.refDate = QDate(2026, 6, 10);
    d.body = "Prices ex-works.";
    d.lines = {{"1", "S-5", "Seal kit", unit, "10", "50"}};
    d.total = "500.00";
    return d;
}

} // namespace

class TstUnitCodes : public QObject {
    Q_OBJECT
private slots:
    // Box is an item's ordering unit, or a customer order line's unit: its code box is
    // disabled and its name can still be changed. A row that names it written on
    // another workstation while Modify asks refuses the new code, nothing changed.
    void codeKeptWhileARowNamesTheUnit_data()
    {
        QTest::addColumn<QString>("naming");
        QTest::addColumn<QString>("screen");
        QTest::newRow("an item's ordering unit") << "UPDATE Item SET PurchaseUnit = 'Box' WHERE ItemId = 2" << "Item";
        QTest::newRow("a customer order line")
            << "INSERT INTO MfgPOsub (POId, SlNo, ItemId, UOM, Qty) VALUES (1, 1, 2, 'Box', 5)" << "Purchase Order - Sales";
    }
    void codeKeptWhileARowNamesTheUnit()
    {
        QFETCH(QString, naming);
        QFETCH(QString, screen);
        Fixture f;
        test::addItemMasters(f);
        f.exec("INSERT INTO Measurement (MeasureCode, MeasureName) VALUES ('Box', 'Boxes')");
        auto w = openUnits(f);
        QCOMPARE(w->shownCode(), QStringLiteral("Box"));  // the last unit
        QVERIFY(w->txtMeasureCode->isEnabled());
        typeOver(w->txtMeasureCode, "Bx");
        test::WhileAsking elsewhere(f.messages, [&] { f.exec(naming); });
        f.messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->cmdModify, Qt::LeftButton);
        QVERIFY(elsewhere.acted());
        QCOMPARE(f.messages.lastText(),
                 QStringLiteral("This code cannot be changed, Since this Measurement Unit is being used in '%1' Screen!!!").arg(screen));
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(f.rows("SELECT MeasureCode, MeasureName FROM Measurement WHERE MeasureCode IN ('Box', 'Bx')"),
                 QStringList{"Box|Boxes"});
        QCOMPARE(f.count("errlog"), 0);
        QCOMPARE(w->txtMeasureCode->text(), QStringLiteral("Box"));
        QVERIFY(!w->txtMeasureCode->isEnabled());

        // Shown again, the code stays disabled; the name still changes.
        w->move(0);
        w->move(3);
        QVERIFY(!w->txtMeasureCode->isEnabled());
        typeOver(w->txtMeasureName, "Cartons");
        f.messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->cmdModify, Qt::LeftButton);
        QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified..."));
        QCOMPARE(f.rows("SELECT MeasureCode, MeasureName FROM Measurement WHERE MeasureCode = 'Box'"), QStringList{"Box|Cartons"});
    }

    // A purchase order line and a quotation line typed 'Set ' store 'Set': the unit's
    // Delete is refused by the line, and the year check finds every unit named.
    void linesStoreTheUnitTrimmed_data()
    {
        QTest::addColumn<bool>("purchaseOrder");
        QTest::addColumn<QString>("screen");
        QTest::newRow("purchase order") << true << "Purchase Order";
        QTest::newRow("quotation") << false << "Quotation";
    }
    void linesStoreTheUnitTrimmed()
    {
        QFETCH(bool, purchaseOrder);
        QFETCH(QString, screen);
        Fixture f;
        test::addItemMasters(f);
        addSetUnit(f);
        QString line;
        if (purchaseOrder) {
            const auto saved = PurchaseOrders(f.open()).save(purchaseOrderInSets("Set "), PoWrite::New, false);
            QVERIFY2(saved.ok(), qPrintable(saved.error + saved.refusal.text));
            line = f.scalar("SELECT '[' || UOM || ']' FROM PurchPOsub").toString();
        } else {
            const offer::Outcome saved = offer::OfferBook(offer::quoteKind(), f.open()).save(quotationInSets("Set "), true);
            QVERIFY2(saved.done(), qPrintable(saved.error + saved.refusal.text));
            line = f.scalar("SELECT '[' || UOM || ']' FROM QuoteSub").toString();
        }
        QCOMPARE(line, QStringLiteral("[Set]"));
        // The item orders in another unit now: only the line names Set.
        f.exec("UPDATE Item SET PurchaseUnit = 'Nos' WHERE ItemId = 20");
        clsProd p;
        p.dbconnection = f.open();
        const MasterOutcome removed = items::removeUnit(p, QStringLiteral("Set"));
        QCOMPARE(int(removed.status), int(MasterOutcome::Status::Refused));
        QCOMPARE(removed.text,
                 QStringLiteral("This record cannot be deleted, Since this Measurement Unit is being used in '%1' Screen!!!").arg(screen));
        QCOMPARE(f.count("Measurement", "MeasureCode = 'Set'"), 1);
        const DanglingReport check = danglingReferences(f.open());
        QVERIFY2(check.ok(), qPrintable(check.rows.join(u'\n') + check.error));
    }

    // Codes stored before with their blanks ('Nos ', ' Set') name their units for the
    // year check, and the upgrade trims them in every order and offer line table; a
    // second upgrade changes nothing.
    void upgradeTrimsStoredCodes()
    {
        Fixture f;
        test::addItemMasters(f);
        addSetUnit(f);
        const QStringList tables{"PurchPOsub", "MfgPOsub", "LabPOsub", "SubConPOsub", "QuoteSub", "EnquirySub"};
        QStringList units;
        for (const QString& t : tables) {
            const QString key = t == "QuoteSub" ? "QuoteId" : t == "EnquirySub" ? "EnqId" : "POId";
            f.exec(QStringLiteral("INSERT INTO %1 (%2, SlNo, ItemId, UOM) VALUES (1, 1, 20, 'Nos '), (1, 2, 20, ' Set')").arg(t, key));
            units << QStringLiteral("SELECT '[' || UOM || ']' FROM ") + t;
        }
        const QString all = QStringLiteral("SELECT * FROM (%1) ORDER BY 1").arg(units.join(" UNION ALL "));
        const DanglingReport before = danglingReferences(f.open());
        QVERIFY2(before.ok(), qPrintable(before.rows.join(u'\n') + before.error));
        QSqlDatabase db = f.open();
        for (int run = 0; run < 2; ++run) {
            QString error;
            QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
            QCOMPARE(f.rows(all), QStringList(6, "[Nos]") + QStringList(6, "[Set]"));
        }
    }
};

QTEST_MAIN(TstUnitCodes)
#include "tst_unitcodes.moc"
