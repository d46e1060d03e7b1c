// The sub-contract screens typed as a clerk types them: where Enter and Tab send the
// focus from each box, as a table over the screens.
#include "grndata.h"
#include "invoicedata.h"
#include "keytables.h"
#include "mastersfixture.h"
#include "notesource.h"
#include "screendriving.h"
#include "stockscreens.h"
#include "tablesnapshot.h"
#include "typeddocs.h"

#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "subcontract/screens/frmannexure.h"
#include "subcontract/screens/frmdcsubconin.h"
#include "subcontract/screens/frmdcsubconout.h"
#include "subcontract/screens/frmdcsubconstorecrnote.h"
#include "subcontract/screens/frminvoicesc.h"
#include "subcontract/screens/frmsubconpo.h"
#include "subcontract/dcsubconout.h"
#include "subcontract/subcongrn.h"

#include <QPushButton>
#include <QTest>
#include <memory>

using namespace velto;
using velto::test::dmyToIso;
using velto::test::MastersFixture;

namespace {

// The world each screen opens on: the sub-contractors, items and stores, DCs outwards
// expecting gears back, one GRN waiting for its store credit note, and GRNs accepted
// and waiting for the sub-contractor's invoice.
void setUpWorld(MastersFixture& f, const QString& screen)
{
    if (screen == "invoice") {
        test::addInvoiceGrns(f);
        return;
    }
    test::addGrnDcs(f, true);
    test::mapToStoreOne(f, {"frmDCSubConOut", "frmDCSubConIn", "frmDcSubConStoreCrNote"});
    if (screen == "scn") {
        SubConGrns grns(f.open());
        QVERIFY(grns.save(test::grnEntry("15"), true).ok());
    }
    test::addLots(f, "SH-1", {"20"});
}

std::unique_ptr<ScreenBase> opened(const QString& name)
{
    std::unique_ptr<ScreenBase> w;
    if (name == "order")
        w = std::make_unique<frmSubConPO>();
    else if (name == "dcOut")
        w = std::make_unique<frmDCSubConOut>();
    else if (name == "grn")
        w = std::make_unique<frmDCSubConIn>();
    else if (name == "scn")
        w = std::make_unique<frmDcSubConStoreCrNote>();
    else if (name == "invoice")
        w = std::make_unique<frmInvoiceSC>();
    test::showAsNew(*w);
    return w;
}

// The documents typed by keys alone, for the table of new documents and the table of
// new ones after a locked one.

// The DC outwards: the header by Enter down to the remarks, whose second Enter opens
// the first line; shafts sent and gears expected back.
test::TypedDocument dcOutTyped()
{
    return test::dcOutDocument(test::subConDcOutKeys("Precision Platers", "SH-1", "GR-2", "12"));
}

// The goods received note against our DC 1: the header by Enter, the remarks' second
// Enter into the first line, `qty` gears noted on the challan and received.
test::TypedDocument grnTyped(const QString& qty)
{
    return test::grnDocument(test::subConGrnOnDcKeys("Precision Platers", "1", "GR-2", qty));
}

// The store credit note of GRN 1: the GRN typed into its box and Enter, Tab to the
// date, the Enter moves to the remarks and from there into the lines.
const QString CreditNoteOfGrn1 = test::acceptedOnNoteKeys("1", "12", "3");

// A store credit note typed by `keys`; its stored head is the GRN row `note` picks (a
// condition on d), its stored lines those of the GRN whose DcId is `grn`.
test::TypedDocument creditNoteTyped(const QString& keys, const QString& note, const QString& grn)
{
    return test::creditNoteDocument(keys, note, grn);
}

// The sub-contractor's invoice `number`: the GRNs chosen in the list by `choose`, every
// charge typed, the remarks' second Enter into the rates and `rates` typed there. Its
// stored head and lines are those of the GRN rows `invoice` picks (a condition on d).
test::TypedDocument invoiceTyped(const QString& number, const QString& choose, const QString& rates, const QString& invoice)
{
    return test::invoiceDocument(test::subConInvoiceKeys(number, choose, rates), invoice);
}

} // namespace

class TstKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;
    QString m_world;

    // The world of a screen: made afresh for a document to save, kept from row to row
    // of the same world for the moves, which store nothing.
    void useWorld(const QString& screen, bool keep)
    {
        const QString world = screen == "invoice" || screen == "scn" ? screen : QStringLiteral("challans");
        if (f && keep && world == m_world)
            return;
        f.reset();
        f = std::make_unique<MastersFixture>();
        Clock::set(QDateTime(QDate(2026, 6, 25), QTime(11, 0)));
        setUpWorld(*f, screen);
        m_world = keep ? world : QString();
    }

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        session().bookType = 1;
    }
    void cleanupTestCase()
    {
        f.reset();
        Clock::reset();
    }

    // Enter (and Tab, through the same boxes) on a new document of each screen.
    void enterMoves_data();
    void enterMoves();

    // One document of each kind typed from the screen's first focus with keys alone,
    // saved by its shortcut, and its stored rows compared with what the screen showed
    // when Save was pressed.
    void keyOnly_data();
    void keyOnly();

    // A GRN or store credit note whose lines the screen keeps closed: the click on a line
    // refused, then the grid reached by keys refused with the same message, nothing stored.
    void gridClosedToKeys_data();
    void gridClosedToKeys();
    // New by its key over a document whose boxes the screen locked (a note that goods
    // came back against, a note with its credit note, an invoice money moved on): the
    // boxes open again and a new document typed by keys alone is stored as shown.
    void newAfterLocked_data();
    void newAfterLocked();
    // New after a Modify of a part-paid invoice was refused shows an empty invoice: no
    // total of the typed rate, no item of its line in the unit guide.
    void newAfterRefusedModifyShowsNothingOfIt();
};

void TstKeyboard::enterMoves_data()
{
    test::moveColumns();
    const int Enter = Qt::Key_Return;
    const int Tab = Qt::Key_Tab;
    auto row = test::moveRow;
    // The work order.
    row("order", "cmbSupp", Enter, "txtPOno");
    row("order", "txtPOno", Enter, "dtpPODate");
    row("order", "dtpPODate", Enter, "txtRefQuoteNo");
    row("order", "txtRefQuoteNo", Enter, "dtpRefQuoteDate");
    row("order", "dtpRefQuoteDate", Enter, "dtpValidFrom");
    row("order", "dtpValidFrom", Enter, "dtpValidTo");
    row("order", "dtpValidTo", Enter, "txtRem");
    row("order", "txtVal", Enter, "msflex[1,1]");
    row("order", "cmbSupp", Tab, "txtPOno");
    row("order", "txtPOno", Tab, "dtpPODate");
    row("order", "txtRefQuoteNo", Tab, "dtpRefQuoteDate");
    row("order", "txtRem", Tab, "chkIsOpenPO");
    row("order", "cmbKindAttn", Tab, "txtVal");
    row("order", "txtVal", Tab, "msflex");
    row("order", "rtbTerms", Tab, "cmdSave");
    // The DC outwards.
    row("dcOut", "cmbSupp", Enter, "cmbStore");
    row("dcOut", "cmbStore", Enter, "txtDCNo");
    row("dcOut", "txtDCNo", Enter, "dtpDCDate");
    row("dcOut", "dtpDCDate", Enter, "cmbPONo");
    row("dcOut", "dtpPODate", Enter, "txtTransport");
    row("dcOut", "txtTransport", Enter, "txtVehicleNo");
    row("dcOut", "txtVehicleNo", Enter, "txtTransFrom");
    row("dcOut", "txtTransFrom", Enter, "txtTransTo");
    row("dcOut", "txtTransTo", Enter, "txtRem");
    row("dcOut", "cmbSupp", Tab, "cmbStore");
    row("dcOut", "cmbStore", Tab, "txtDCNo");
    row("dcOut", "txtDCNo", Tab, "dtpDCDate");
    row("dcOut", "txtTransTo", Tab, "txtRem");
    row("dcOut", "txtRem", Tab, "msflex");
    // The goods received note.
    row("grn", "cmbSupp", Enter, "cmbStore");
    row("grn", "cmbStore", Enter, "txtDCNo");
    row("grn", "txtDCNo", Enter, "dtpDCDate");
    row("grn", "dtpDCDate", Enter, "cmbPONo");
    row("grn", "cmbPONo", Enter, "cmbRefDCno");
    row("grn", "cmbRefDCno", Enter, "txtTransport");
    row("grn", "txtTransport", Enter, "txtVehicleNo");
    row("grn", "txtVehicleNo", Enter, "txtTransFrom");
    row("grn", "txtTransFrom", Enter, "txtTransTo");
    row("grn", "txtTransTo", Enter, "txtRem");
    row("grn", "cmbSupp", Tab, "cmbStore");
    row("grn", "cmbStore", Tab, "txtDCNo");
    row("grn", "txtDCNo", Tab, "dtpDCDate");
    row("grn", "cmbPONo", Tab, "dtpPODate");
    row("grn", "cmbRefDCno", Tab, "dtpRefDcDate");
    row("grn", "txtTransTo", Tab, "txtRem");
    row("grn", "txtRem", Tab, "chkDCSigned");
    // The store credit note.
    row("scn", "dtpSCNSubConDate", Enter, "cmbDestStore");
    row("scn", "cmbDestStore", Enter, "txtPrepared");
    row("scn", "txtPrepared", Enter, "txtRemAny");
    row("scn", "cmbDestStore", Tab, "txtPrepared");
    row("scn", "txtPrepared", Tab, "txtRemAny");
    // The sub-contractor's invoice: the number and date lead to the notes, the notes
    // to the charges, the charges down to the total, the remarks to the lines.
    row("invoice", "txtInvNo", Enter, "dtpInvDate");
    row("invoice", "dtpInvDate", Enter, "lstDcNo");
    row("invoice", "txtPackForwd", Enter, "txtVAT");
    row("invoice", "txtVAT", Enter, "txtServTax");
    row("invoice", "txtServTax", Enter, "txtCessOnServTax");
    row("invoice", "txtCessOnServTax", Enter, "txtHighCessOnServTax");
    row("invoice", "txtHighCessOnServTax", Enter, "txtOtherChrg");
    row("invoice", "txtOtherChrg", Enter, "txtPayTerm");
    row("invoice", "txtPayTerm", Enter, "txtTotVal");
    row("invoice", "cmbSupp", Tab, "txtInvNo");
    row("invoice", "txtInvNo", Tab, "dtpInvDate");
    row("invoice", "lstDcNo", Tab, "txtPackForwd");
    row("invoice", "txtPackForwd", Tab, "txtVAT");
    row("invoice", "txtVAT", Tab, "txtServTax");
    row("invoice", "txtServTax", Tab, "txtCessOnServTax");
    row("invoice", "txtCessOnServTax", Tab, "txtHighCessOnServTax");
    row("invoice", "txtHighCessOnServTax", Tab, "txtOtherChrg");
    row("invoice", "txtOtherChrg", Tab, "txtPayTerm");
    row("invoice", "txtPayTerm", Tab, "txtTotVal");
    row("invoice", "txtTotVal", Tab, "dtpRecDate");
    row("invoice", "txtInvRem", Tab, "msflex");
    row("invoice", "txtInvRem", Qt::Key_Backtab, "dtpRecDate");
    // The invoice's lines (GRNs G-1 and G-2 chosen): Down and Up a line at a time,
    // Enter from the discount to the next line's rate, and on the last line's
    // discount it stays.
    row("invoice lines", "msflex[1,5]", Qt::Key_Down, "msflex[2,5]");
    row("invoice lines", "msflex[2,6]", Qt::Key_Up, "msflex[1,6]");
    row("invoice lines", "msflex[3,5]", Qt::Key_Down, "msflex[3,5]");
    row("invoice lines", "msflex[1,6]", Enter, "msflex[2,5]");
    row("invoice lines", "msflex[3,6]", Enter, "msflex[3,6]");
    // The work order's lines (line 1 typed whole, line 2 begun by the due date's Enter):
    // Enter across the line, Down a line, Up from an empty last line removing it.
    row("order lines", "msflex[1,4]", Enter, "msflex[1,5]");
    row("order lines", "msflex[1,5]", Enter, "msflex[1,6]");
    row("order lines", "msflex[1,6]", Enter, "msflex[1,7]");
    row("order lines", "msflex[1,7]", Enter, "msflex[2,1]");
    row("order lines", "msflex[1,3]", Qt::Key_Down, "msflex[2,3]");
    row("order lines", "msflex[2,1]", Qt::Key_Up, "msflex[1,1]");
    // The DC outwards' lines (line 1 typed whole, line 2 begun): Enter across a line and
    // from its remark to the next line, Up from an empty last line removing it.
    row("dcOut lines", "msflex[1,1]", Enter, "msflex[1,2]");
    row("dcOut lines", "msflex[1,3]", Enter, "msflex[1,4]");
    row("dcOut lines", "msflex[1,5]", Enter, "msflex[2,1]");
    row("dcOut lines", "msflex[2,1]", Qt::Key_Up, "msflex[1,1]");
    // The GRN's lines likewise.
    row("grn lines", "msflex[1,1]", Enter, "msflex[1,2]");
    row("grn lines", "msflex[1,2]", Enter, "msflex[1,3]");
    row("grn lines", "msflex[1,4]", Enter, "msflex[2,1]");
    row("grn lines", "msflex[2,1]", Qt::Key_Up, "msflex[1,1]");
}

void TstKeyboard::enterMoves()
{
    QFETCH(QString, screen);
    const bool lines = test::linesRow(screen);
    useWorld(screen, true);
    std::unique_ptr<ScreenBase> w = opened(screen);
    if (!lines) {
        test::playMoveRow(*w);
        return;
    }
    // The invoice with GRNs G-1 and G-2 chosen; an order, a DC or a GRN with line 1
    // typed and line 2 begun; all by keys.
    static const QHash<QString, QString> prepare{
        {"invoice", "P{Tab}{Tab}{TabOut}{Space}{Ctrl+Down}{Ctrl+Space}"},
        {"order", "Precision Platers{Enter}{Enter}{Enter}Q-5{Enter}{Enter}{Enter}{Enter}Rush{Tab}{Tab}{Tab}{Tab}Mr Rao{Tab}"
                  "400{Enter}SH-1{Enter}{Enter}{Enter}10{Enter}40{Enter}{Enter}{Enter}"},
        {"dcOut", "Precision Platers{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}"
                  "Plant{Enter}Ok{Enter}{Enter}SH-1{Enter}12{Enter}GR-2{Enter}12{Enter}first{Enter}"},
        {"grn", "Precision Platers{Enter}{Enter}P-9{Enter}{Enter}{Enter}1{Enter}Truck{Enter}KA-01{Enter}Pune{Enter}"
                "Plant{Enter}Ok{Enter}{Enter}GR-2{Enter}{Enter}10{Enter}10{Enter}"}};
    test::playMoveRowAfter(*w, prepare.value(screen));
}

void TstKeyboard::keyOnly_data()
{
    test::typedDocumentColumns();
    // The work order: the header by Enter, the value's Enter starting the first line,
    // typed through to its discount.
    QTest::newRow("sub-contract work order")
        << "order"
        << test::subConOrderKeys("Precision Platers", "SH-1")
        << QStringList{"cmbSupp", "txtPOno", "dtpPODate", "txtRefQuoteNo", "dtpRefQuoteDate", "dtpValidFrom", "dtpValidTo",
                       "txtRem", "cmbKindAttn", "txtVal"}
        << "SELECT s.SuppName, p.PONo, p.PODateT, p.RefQuoteNo, p.RefQuoteDate, " + dmyToIso("p.ValidFrom") + ", "
               + dmyToIso("p.ValidTo") + ", p.Remark, p.KindAttn, p.PurchVal FROM SubConPO p JOIN Supplier s "
               "ON s.SuppId = p.SuppId WHERE p.POId = (SELECT MAX(POId) FROM SubConPO)"
        << QList<int>{0, 1, 2, 3, 4, 5, 6}
        << "SELECT s.SlNo, i.ItemCode, i.ItemName, s.UOM, s.Qty, s.Rate, s.Discount FROM SubConPOsub s JOIN Item i "
           "ON i.ItemId = s.ItemId WHERE s.POId = (SELECT MAX(POId) FROM SubConPO) ORDER BY s.SlNo";
    QTest::newRow("sub-contract DC outwards") << "dcOut" << dcOutTyped();
    QTest::newRow("sub-contract GRN") << "grn" << grnTyped("10");
    QTest::newRow("sub-contract store credit note")
        << "scn" << creditNoteTyped(CreditNoteOfGrn1, "d.SCNSubConId > 0", "(SELECT DcId FROM DcSubConIncoming WHERE SCNSubConId > 0)");
    // GRNs G-1 and G-2 chosen with Space, Ctrl+Down and Ctrl+Space.
    QTest::newRow("sub-contractor's invoice")
        << "invoice"
        << invoiceTyped("B-77", "{Space}{Ctrl+Down}{Ctrl+Space}", "100{Enter}5{Enter}40{Enter}{Enter}90{Enter}",
                        "TRIM(COALESCE(d.InvNo, '')) <> ''");
    // The Annexure II of a saved DC outwards (the popup its label opens), typed from its
    // first focus through its boxes by Enter; the boxes the challan fills are kept.
    QTest::newRow("annexure")
        << "annexure"
        << "{Enter}Shafts{Enter}{Enter}{Enter}{Enter}12000{Enter}{Enter}Plating{Enter}{Enter}15 days"
        << QStringList{"txtAnnexNo", "cmbGoodsDesc", "txtIdMark", "txtQty", "txtTariff", "txtInput", "txtSno", "cmbNature",
                       "txtFactory", "cmbExpected"}
        << "SELECT AnnexNo, AnnexGoodsDesc, AnnexIdMark, AnnexQty, AnnexTariff, AnnexEstiVal, AnnexSlno, AnnexNature, "
           "AnnexProcPlace, AnnexDuration FROM DcSubConOutgoing WHERE DcId = (SELECT MAX(DcId) FROM DcSubConOutgoing)"
        << QList<int>{} << QString();
}

void TstKeyboard::keyOnly()
{
    QFETCH(QString, screen);
    useWorld(screen, false);
    if (screen == "annexure") {
        SubDcEntry e = test::validDcOut();
        e.dcNo = "7 /26-27";
        test::addLots(*f, "PL-3", {"20"});
        f->exec("UPDATE Item SET TariffSubHead = '8483'");
        const auto saved = SubConDcs(f->open()).save(e, SubDcWrite::New, false, false, 1);
        QVERIFY2(saved.ok(), qPrintable(saved.error));
        frmDCSubConOut dc;
        QVERIFY(dc.load());
        frmAnnexure popup(dc.prod(), dc, &dc);
        popup.show();
        test::typeSaveAndCompare(*f, popup);
        return;
    }
    std::unique_ptr<ScreenBase> w = opened(screen);
    test::typeSaveAndCompare(*f, *w);
}

void TstKeyboard::gridClosedToKeys_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("message");
    QTest::newRow("DC inwards, no sub-contractor")
        << "grn" << "new" << int(frmDCSubConIn::ColCode) << "Please select a Supplier Name ....!!!";
    QTest::newRow("DC inwards, invoiced") << "grn" << "invoiced" << int(frmDCSubConIn::ColRecd)
                                          << "Modification not allowed with this DC, since Invoice is made against this DC!!!";
    QTest::newRow("store credit note, no GRN")
        << "scn" << "new" << int(frmDcSubConStoreCrNote::ColAccp) << "Select the SubContract - GRN No. from the list !!!";
    QTest::newRow("store credit note, its stock issued since")
        << "scn" << "issued" << int(frmDcSubConStoreCrNote::ColAccp)
        << "Modification / Deletion  is not Allowed, Since Some material has been issued  from this Store Credit Note";
}

void TstKeyboard::gridClosedToKeys()
{
    QFETCH(QString, screen);
    QFETCH(QString, state);
    QFETCH(int, col);
    QFETCH(QString, message);
    useWorld(QStringLiteral("scn"), false);  // GRN 1 of 15 gears
    if (state == QLatin1String("invoiced"))
        f->exec("UPDATE DcSubConIncoming SET InvNo = 'S/1'");
    if (state == QLatin1String("issued")) {
        // 13 accepted into store 1 by the note, and 5 of them issued from there since.
        SourceCreditNoteData d;
        d.sourceId = 1;
        d.date = QDateTime(QDate(2026, 6, 22), QTime(10, 0));
        d.destStoreId = 1;
        d.lines = {{1, Quantity(13), Quantity(2), "", Quantity(13)}};
        QVERIFY(SourceCreditNotes(f->open(), subContractCreditNote())
                    .save(test::asShown(f->open(), subContractCreditNote(), d), true, 0)
                    .ok());
        QVERIFY(test::issueStock(f->open(), 1, {test::lineOf(1, "GR-2", "5")}, "1", QDateTime(QDate(2026, 6, 23), QTime(9, 0))));
    }
    std::unique_ptr<DocumentScreen> w;
    if (screen == QLatin1String("grn"))
        w = std::make_unique<frmDCSubConIn>();
    else
        w = std::make_unique<frmDcSubConStoreCrNote>();
    test::showLoaded(*w);
    if (state == QLatin1String("new")) {
        QTest::mouseClick(w->cmdNew, Qt::LeftButton);
        QVERIFY(w->isNewState());
    }
    QCOMPARE(w->msflex->dataRowCount(), state == QLatin1String("new") ? 0 : 1);
    const QStringList tables{"DcSubConIncoming", "DcSubConIncomingSub", "DcSubConOutgoingSub", "StoreAddSub", "StoreIss"};
    const QString stored = test::tablesSnapshot(f->open(), tables);
    test::checkGridRefusedByKeys(f->messages, w->msflex, 1, col, message);
    QCOMPARE(test::tablesSnapshot(f->open(), tables), stored);
}

void TstKeyboard::newAfterLocked_data()
{
    test::lockedDocumentColumns();
    // A goods received note is shown with its sub-contractor, challan and DCs locked.
    QTest::newRow("sub-contract DC inwards") << "" << "" << "cmbSupp" << "txtRem" << "grn" << grnTyped("4");
    // DC 1, found by its number, has gears back against it: its head is locked.
    QTest::newRow("sub-contract DC outwards") << "txtGO" << "1{Enter}" << "cmbSupp" << "txtRem" << "dcOut" << dcOutTyped();
    // The credit note of GRN 1 saved by keys is shown with its GRN locked; the next
    // one is of GRN 2.
    QTest::newRow("sub-contract store credit note")
        << "" << CreditNoteOfGrn1 + "{Alt+S}" << "cmbSubConGRNId" << "txtPrepared" << "scn"
        << creditNoteTyped("2{Enter}{Tab}{Tab}{Enter}{Enter}Mohan{Enter}seen{Enter}2{Enter}1{Enter}",
                           "d.DcId = 2 AND d.SCNSubConId > 0", "2");
    // Invoice PP/1 over G-1, part paid, is shown with its sub-contractor, number, date
    // and notes locked; the next one is over G-2.
    QTest::newRow("sub-contractor's invoice")
        << "" << "" << "cmbSupp" << "txtPayTerm" << "invoice"
        << invoiceTyped("B-78", "{Space}", "100{Enter}5", "TRIM(d.InvNo) = 'B-78'");
}

namespace {

// Invoice PP/1 of Precision Platers over note G-1 at 100 a piece, 100 of it paid.
void addPartPaidInvoice(MastersFixture& f)
{
    const DocOutcome o = SubConInvoices(f.open()).save(test::invoiceEntry(f.open(), test::masters::Suppliers::Precision, {1}, "PP/1"));
    QVERIFY2(o.ok(), qPrintable(o.text));
    f.exec("UPDATE DcSubConIncoming SET Balance = TotVal - 100 WHERE TRIM(InvNo) = 'PP/1'");
}

} // namespace

void TstKeyboard::newAfterLocked()
{
    QFETCH(QString, screen);
    useWorld(screen, false);
    if (screen == "grn" || screen == "dcOut")
        QVERIFY(SubConGrns(f->open()).save(test::grnEntry("5"), true).ok());  // gears back against DC 1
    else if (screen == "scn")
        QVERIFY(SubConGrns(f->open()).save(test::grnEntry("3", "P-2"), true).ok());
    else if (screen == "invoice")
        addPartPaidInvoice(*f);
    if (QTest::currentTestFailed())
        return;
    std::unique_ptr<ScreenBase> w;
    if (screen == "dcOut")
        w = std::make_unique<frmDCSubConOut>();
    else if (screen == "grn")
        w = std::make_unique<frmDCSubConIn>();
    else if (screen == "scn")
        w = std::make_unique<frmDcSubConStoreCrNote>();
    else
        w = std::make_unique<frmInvoiceSC>();
    test::showLoaded(*w);
    test::newOverLockedThenTypeAndSave(*f, *w);
}

void TstKeyboard::newAfterRefusedModifyShowsNothingOfIt()
{
    useWorld("invoice", false);
    addPartPaidInvoice(*f);
    frmInvoiceSC w;
    test::showLoaded(w);
    QCOMPARE(w.txtInvNo->text(), QString("PP/1"));
    // The rate of the first line typed over, the total worked out, and Modify refused.
    QVERIFY(test::clickOpenCell(w, QStringLiteral("msflex[1,%1]").arg(int(frmInvoiceSC::ColRate))));
    QVERIFY(test::playKeys("{Ctrl+A}120{Enter}"));
    QVERIFY(w.lblUnitGuide->text().contains("GR-2"));
    QVERIFY(test::focusNamed(w, "txtPayTerm"));
    f->messages.clear();
    QVERIFY(test::playKeys("{Alt+M}"));
    QCOMPARE(f->messages.lastText(), QString("Modification not allowed  in this Context!!!"));
    QVERIFY(!w.txtTotVal->text().isEmpty());
    QVERIFY(test::playKeys("{Alt+N}"));
    QCOMPARE(w.cmdSave->text(), QString("&Save"));
    QCOMPARE(w.txtTotVal->text(), QString());
    QCOMPARE(w.lblUnitGuide->text(), QString("ITEM:                  UOM:"));
    QCOMPARE(w.msflex->dataRowCount(), 0);
    QCOMPARE(f->count("DcSubConIncomingSub", "Rate = 120"), 0);
}

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
