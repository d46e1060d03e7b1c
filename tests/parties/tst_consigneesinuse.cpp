// Documents keep a consignee by its number within its party, so a party's Modify may
// not take away a consignee number that a stored document names: the next consignee
// added would take the number and the document would name that other firm. Driven
// through the party screens as the clerk removes a consignee (Up on its blanked
// last row, then Modify); the year check names a document whose consignee is gone.
#include "core/platform/masterrefs.h"
#include "masters/parties/screens/consigneegrid.h"
#include "masters/parties/screens/frmparty.h"
#include "mastersfixture.h"
#include "fixtureend.h"
#include "tablesnapshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;

Q_DECLARE_METATYPE(velto::PartyKind)

namespace {

// The party screen as its menu opens it, with every right.
std::unique_ptr<frmParty> openParty(MastersFixture& f, PartyKind kind)
{
    f.exec(QStringLiteral("UPDATE UserRights SET %1 = 12 WHERE UserId = 1").arg(partyDef(kind).rightsColumn));
    std::unique_ptr<frmParty> w;
    if (kind == PartyKind::Customer)
        w = std::make_unique<frmCustomer>();
    else
        w = std::make_unique<frmVendor>();
    w->resize(1000, 680);
    return shownAndLoaded(std::move(w), "the party screen did not open");
}

// The last consignee row emptied as the clerk empties it (address 2, address 1 and
// the name, moving left), then Up on it: the row goes.
void removeLastConsignee(ConsigneeGrid* g)
{
    const int last = g->Rows() - 1;
    QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, g->cellRect(last, 3).center());
    QCOMPARE(g->Row(), last);
    for (int col = 3; col >= 1; --col) {
        QCOMPARE(g->Col(), col);
        QTest::keyClick(g->editor(), Qt::Key_Delete);  // the cell's text is selected on opening
        QTest::keyClick(g->editor(), col > 1 ? Qt::Key_Left : Qt::Key_Up);
    }
    QCOMPARE(g->Rows(), last);
}

QString consigneeTable(PartyKind kind) { return partyDef(kind).consignees.table; }

} // namespace

class TstConsigneesInUse : public QObject {
    Q_OBJECT
    std::unique_ptr<MastersFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<MastersFixture>();
        // Steel Traders gets a second consignee, as Acme Engineering has.
        f->insert(QStringLiteral("VendorIndirect"), {{"VendorCode", Vendors::Steel}, {"AltVendorCode", 2},
                                                    {"AltVendorName", "Steel Depot "}, {"AltVendorAddr1", "Plot 9 "},
                                                    {"AltVendorAddr2", "Whitefield "}});
    }
    void cleanup() { endFixture(f); }  // every scripted answer was asked for

    // Consignee 2 named by a challan's invoice (Acme) or a GRN's invoice (Steel
    // Traders), stored before the screen showed the party or by another workstation
    // while Modify asks: the Modify is refused naming the screen, nothing is written,
    // and the row comes back on screen. Once the document is gone, the same Modify
    // removes the consignee.
    void removalRefusedWhileADocumentNamesIt_data()
    {
        QTest::addColumn<PartyKind>("kind");
        QTest::addColumn<int>("party");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("consignee");
        QTest::addColumn<bool>("meanwhile");
        const QString challan = "INSERT INTO DcInv (DcInvId, CustId, DcNo, AltCustId, InvNo) VALUES (7, 1, '7', 2, 'INV-7')";
        const QString grn = "INSERT INTO Purchase (PurchId, VendorCode, AltVendorCode, InvNo) VALUES (5, 1, 2, 'B-5')";
        for (bool meanwhile : {false, true}) {
            const char* when = meanwhile ? " saved while Modify asks" : "";
            QTest::addRow("a challan%s", when) << PartyKind::Customer << int(Customers::Acme) << challan << "Invoice - Sales"
                                                << "Acme Stores" << meanwhile;
            QTest::addRow("a GRN%s", when) << PartyKind::Vendor << int(Vendors::Steel) << grn << "Invoice Inwards"
                                            << "Steel Depot" << meanwhile;
        }
    }
    void removalRefusedWhileADocumentNamesIt()
    {
        QFETCH(PartyKind, kind);
        QFETCH(int, party);
        QFETCH(QString, document);
        QFETCH(QString, screen);
        QFETCH(QString, consignee);
        QFETCH(bool, meanwhile);
        if (!meanwhile)
            f->exec(document);
        const QStringList tables{partyDef(kind).table, consigneeTable(kind), QStringLiteral("FundTrans")};
        const QString before = tablesSnapshot(f->open(), tables);
        auto w = openParty(*f, kind);
        showListed(*w, party, "the party is not listed");
        ConsigneeGrid* g = w->msflex;
        QCOMPARE(g->Rows(), 3);
        removeLastConsignee(g);

        WhileAsking elsewhere(f->messages, [&] {
            if (meanwhile)
                f->exec(document);
        });
        f->messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->cmdModify, Qt::LeftButton);
        QVERIFY(elsewhere.acted());
        QCOMPARE(elsewhere.shownInTransaction, 0);
        const QList<Message>& shown = f->messages.shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).text, QStringLiteral("Are You Sure To Modify ?"));
        QCOMPARE(shown.at(1).text,
                 QStringLiteral("This record cannot be modified, Since the Consignee No. 2 is being used in '%1' Screen !!!").arg(screen));
        QCOMPARE(shown.at(1).icon, MsgIcon::Critical);
        QCOMPARE(tablesSnapshot(f->open(), tables), before);
        QCOMPARE(f->count(QStringLiteral("errlog")), 0);
        // the consignee is back on screen, with its number
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(g->TextMatrix(2, 1), consignee);

        // The document gone, the consignee goes.
        f->exec(QStringLiteral("DELETE FROM %1").arg(kind == PartyKind::Customer ? "DcInv" : "Purchase"));
        removeLastConsignee(g);
        f->messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->cmdModify, Qt::LeftButton);
        QVERIFY(f->messages.lastText().startsWith(QStringLiteral("Records Modified")));
        QCOMPARE(f->count(consigneeTable(kind), partyDef(kind).consignees.partyColumn + QStringLiteral(" = ?"), {party}), 1);
    }

    // A challan's invoice naming a consignee its customer no longer has, and a GRN's
    // naming one of its vendor's, are what the year check reports; a challan without
    // a consignee (0) and one naming an existing consignee are sound.
    void yearCheckNamesAGoneConsignee()
    {
        f->exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, AltCustId) VALUES (1, 1, '1', 0), (2, 1, '2', 2), (3, 2, '3', 2)");
        f->exec("INSERT INTO Purchase (PurchId, VendorCode, AltVendorCode) VALUES (4, 1, 2), (5, 1, 3)");
        const DanglingReport r = danglingReferences(f->open());
        QVERIFY(r.error.isEmpty());
        QCOMPARE(r.rows, (QStringList{"DcInv DcInvId 3: AltCustId 2 of CustId 2 names no consignee.",
                                      "Purchase PurchId 5: AltVendorCode 3 of VendorCode 1 names no consignee."}));
    }
};

QTEST_MAIN(TstConsigneesInUse)
#include "tst_consigneesinuse.moc"
