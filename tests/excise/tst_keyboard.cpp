// The excise and tax papers typed from the keyboard: where Enter and Tab send the
// focus in the export-unit details, the form VAT 515 and the excise invoice details,
// as a table over the popups; and each of them filled with keys alone from its first
// field, stored by the keys, and read back as the popup showed it.
#include "eoufixture.h"
#include "excisedata.h"
#include "keyboardmoves.h"
#include "testsupport.h"

#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/ui/handover.h"
#include "excise/screens/frmeouagnstinv.h"
#include "excise/screens/frmeouagnstpo.h"
#include "excise/screens/frmeoumaster.h"
#include "excise/screens/frmexcise.h"
#include "excise/screens/frmform39.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace velto;
using namespace velto::excise;
using velto::test::Fixture;
using velto::test::KeyMove;
using velto::test::addMove;
namespace eou = velto::test::eou;
namespace xd = velto::test::excisedata;

namespace {

// The party the "eou" popup is opened from. Its key has to name the same customer that storedPaper
// reads back, which is written there as CustId = 7.
class FakeParty : public handover::EouPartyContext {
public:
    int eouPartyKind() const override { return 2; }
    int eouPartyKey() const override { return eou::Customer; }
    // Yes to either argument, so the caller does not stand in the way of the save in keyOnly.
    bool eouMayChange(bool) const override { return true; }
};

// The challan the "form515" popup is opened from. Its id 11 is the DcInv row that storedPaper
// reads for that popup, so the two change together.
class FakeChallan : public handover::ChallanSource {
public:
    int challanId() const override { return 11; }
    QString challanCustomer() const override { return QStringLiteral("Acme Forge"); }
    QString challanNo() const override { return QStringLiteral("DC-11"); }
    QDate challanDate() const override { return QDate(2026, 6, 1); }
    QString challanTransport() const override { return QStringLiteral("Lorry"); }
    QString challanVehicleNo() const override { return QStringLiteral("KA-01-1"); }
    QList<Line> challanLines() const override { return {{"P-100", "10"}, {"S-200", "5"}}; }
};

// A goods received note's invoice of the vendor, with two lines.
EouInvoiceView purchaseInvoice()
{
    // The id 51, the number VI-3 and the date repeat the Purchase row that Popup inserts for
    // "are". Popup calls this function only after that insert.
    EouInvoiceView v;
    v.partyName = eou::VendorName;
    v.invoiceNo = QStringLiteral("VI-3");
    v.invoiceDate = QDate(2026, 6, 2);
    v.lines = {{51, "1", "Steel bar", "2.5", QString(), QString()}, {51, "2", "Bolt", "10", QString(), QString()}};
    v.shown = velto::test::ShownAsRead(GrnRows).get(51, {51});
    return v;
}

// A popup over its year: the fixture the popup reads, the connection and the caller
// it is opened from.
struct Popup {
    // Members are destroyed in reverse order: the dialog goes first, while the connection and the
    // callers it was given still exist, and the fixture goes last. Keep f at the top and dlg at
    // the bottom.
    std::unique_ptr<Fixture> f;
    // Constructed while f is still null. The connection is opened in the constructor's body, after
    // the fixture has been made.
    clsProd p;
    FakeParty party;
    FakeChallan challan;
    xd::FakeSalesInvoice invoice;
    eou::FakeOrder order{eou::PurchaseOrder};
    std::unique_ptr<QDialog> dlg;

    // Builds everything in the order the popup needs: the fixture for the name, its extra rows and
    // rights, the connection, then the dialog. A name without its own fixture gets SeededFixture,
    // which is what "form515" and "excise" run on.
    explicit Popup(const QString& name)
    {
        if (name == QLatin1String("eou"))
            f = std::make_unique<eou::PartiesFixture>();
        else if (name == QLatin1String("ct3"))
            f = std::make_unique<eou::OrdersFixture>();
        else if (name == QLatin1String("are")) {
            f = std::make_unique<eou::PartiesFixture>();
            // This row has to be there before purchaseInvoice() is called, and storedPaper later
            // reads the saved papers from it by PurchId 51.
            f->exec("INSERT INTO Purchase (PurchId, VendorCode, InvNo, InvDateT) VALUES (51, ?, 'VI-3', '2026-06-02 00:00:00')",
                    {eou::Vendor});
            // Without a WHERE this reaches every row of UserRights, whereas the update below
            // touches user 1 alone.
            f->exec("UPDATE UserRights SET mnuInvPurchIn = 12");
        } else
            f = std::make_unique<xd::SeededFixture>();
        f->exec("UPDATE UserRights SET mnuDcSubConOut = 12, mnuMfgInvoice = 12, mnuMfgDC = 12 WHERE UserId = 1");
        // A QVERIFY here would only return from the constructor, and the test would go on with a
        // null dlg. qFatal ends the run instead.
        if (!p.Get_Connection())
            qFatal("no connection");
        if (name == QLatin1String("eou"))
            dlg = std::make_unique<frmEOUMaster>(p, party);
        else if (name == QLatin1String("form515"))
            dlg = std::make_unique<frmForm39>(p, challan, handover::ChallanKind::SalesChallan);
        else if (name == QLatin1String("are"))
            dlg = std::make_unique<frmEOUAgnstInv>(p, purchaseInvoice(), 1);
        else if (name == QLatin1String("ct3"))
            dlg = std::make_unique<frmEOUAgnstPO>(p, order, 1);
        else if (name == QLatin1String("excise"))
            dlg = std::make_unique<frmExcise>(p, ExciseSource::SalesInvoice, exciseCaller(invoice));
        // A screen name that none of the branches knows ends up here, before the null dialog is
        // used.
        if (!dlg)
            qFatal("no popup %s", qPrintable(name));
        // keyOnly asks for the focus widget as soon as the constructor returns, so the window is
        // shown and activated and the pending events are handled first. Otherwise the first keys
        // could find no box to go to.
        dlg->show();
        test::activated(dlg.get());
        QCoreApplication::processEvents();
    }
};

// Gives yyyy-MM-dd, the same ten characters that substr(..., 1, 10) cuts from a stored date:
// "2026-06-02 00:00:00" becomes "2026-06-02".
QString dateText(const QDateEdit* d) { return d->date().toString(Qt::ISODate); }

// What the popup shows, and the same read back from the stored row.
QStringList shownPaper(QDialog& dlg)
{
    // Each branch returns one string for each row storedPaper is expected to return, with the
    // fields joined by bars in the order of its SELECT, so a field added or moved here has to be
    // added or moved there too. The bond amount passes through a number on both sides, six
    // significant digits in each, so the way it was typed or padded does not count.
    if (auto* w = qobject_cast<frmEOUMaster*>(&dlg))
        return {QStringList{w->txtEOULicNo->text().trimmed(), dateText(w->dtpEOULicDate), dateText(w->dtpEOULicUpto),
                            w->txtEOUFormType->text().trimmed(), w->txtEOUBondNo->text().trimmed(),
                            QString::number(w->txtEOUBondAmt->text().toDouble()), w->txtNotificationNo->text().trimmed(),
                            w->txtAuthorisedSign->text().trimmed(), w->txtAuthorisedContact->text().trimmed(),
                            w->txtRemarks->toPlainText().trimmed()}
                    .join(QLatin1Char('|'))};
    if (auto* w = qobject_cast<frmForm39*>(&dlg))
        return {QStringList{w->cmbGoodsName->currentText().trimmed(), w->txtGoodsQty->text().trimmed(),
                            w->txtGoodsVal->text().trimmed(), w->txtLRNo->text().trimmed(), w->txtPurpose->text().trimmed(),
                            w->txtdocuNature->text().trimmed()}
                    .join(QLatin1Char('|'))};
    if (auto* w = qobject_cast<frmEOUAgnstPO*>(&dlg))
        return {QStringList{w->txtProfInvno->text().trimmed(), dateText(w->dtpProfInvDate), dateText(w->dtpProfInvRecdDate),
                            w->txtCT3No->text().trimmed(), dateText(w->dtpCT3Date), dateText(w->dtpCT3ExpDate),
                            w->cmbCT3AuthorisedSign->currentText().trimmed(), w->cmbSentBy->currentText().trimmed(),
                            dateText(w->dtpCT3SentDate)}
                    .join(QLatin1Char('|'))};
    if (auto* w = qobject_cast<frmEOUAgnstInv*>(&dlg))
        return {QStringList{w->txtARE->text().trimmed(), dateText(w->dtpAREDate), w->cmbAREAuthorisedSign->currentText().trimmed(),
                            w->txtD3No->text().trimmed(), dateText(w->dtpD3Date), w->cmbD3AuthorisedSign->currentText().trimmed(),
                            w->cmbSentBy->currentText().trimmed(), dateText(w->dtpD3SentDate)}
                    .join(QLatin1Char('|'))};
    if (auto* w = qobject_cast<frmExcise*>(&dlg)) {
        const QString row = QStringList{w->txtInvoiceRemoval->text().trimmed(), w->txtgoodsRemoval->text().trimmed(),
                                        w->cmbTariffClass->currentText().trimmed()}
                                .join(QLatin1Char('|'));
        return {row, row};  // one for each challan of the invoice
    }
    // A new popup needs a branch here and one in storedPaper: two empty lists would compare equal.
    return {};
}

QStringList storedPaper(Fixture& f, const QString& name)
{
    // In SQL, joining with || gives NULL as soon as one operand is NULL, so a single field left
    // unstored spoils the whole row and the comparison fails.
    if (name == QLatin1String("eou"))
        return f.rows("SELECT trim(EOULicNo) || '|' || substr(EOULicDate, 1, 10) || '|' || substr(EOULicUpto, 1, 10) || '|' || "
                      "trim(EOUFormType) || '|' || trim(EOUBondNo) || '|' || printf('%g', EOUBondAmt) || '|' || "
                      "trim(NotificationNo) || '|' || trim(AuthorisedSign) || '|' || trim(AuthorisedContact) || '|' || "
                      "trim(Remarks) FROM Customer WHERE CustId = 7");
    // The signatory and sender columns hold the Id of a StaffEOUPermit row while the popup shows a
    // name. This subquery turns the Id back into the name; each use fills %1 with the column to
    // look up.
    const QString sign = QStringLiteral("(SELECT Name FROM StaffEOUPermit WHERE Id = %1)");
    // The first arg call fills %1 and %2 together with the two name lookups; the order's key then
    // goes into %3 by a second call.
    if (name == QLatin1String("ct3"))
        return f.rows(QStringLiteral("SELECT trim(ProfInvNo) || '|' || substr(ProfInvDate, 1, 10) || '|' || substr(ProfInvRecdDate, 1, 10) "
                                     "|| '|' || trim(CT3No) || '|' || substr(CT3Date, 1, 10) || '|' || substr(CT3ExpDate, 1, 10) || '|' "
                                     "|| %1 || '|' || %2 || '|' || substr(CT3SentDate, 1, 10) FROM PurchPO WHERE POId = %3")
                          .arg(sign.arg(QLatin1String("CT3AuthorisedSign")), sign.arg(QLatin1String("CT3SentBy")))
                          .arg(eou::PurchaseOrder));
    if (name == QLatin1String("are"))
        return f.rows(QStringLiteral("SELECT trim(ARENo) || '|' || substr(AREDate, 1, 10) || '|' || %1 || '|' || trim(D3PurchNo) || '|' || "
                                     "substr(D3PurchDate, 1, 10) || '|' || %2 || '|' || %3 || '|' || substr(D3SentDate, 1, 10) "
                                     "FROM Purchase WHERE PurchId = 51")
                          .arg(sign.arg(QLatin1String("AREAuthorisedSign")), sign.arg(QLatin1String("D3AuthorisedSign")),
                               sign.arg(QLatin1String("D3SentBy"))));
    if (name == QLatin1String("form515"))
        return f.rows("SELECT trim(GoodsName) || '|' || trim(GoodsQty) || '|' || trim(GoodsVal) || '|' || trim(form39LRNo) || "
                      "'|' || trim(Purpose) || '|' || trim(DocuNature) FROM DcInv WHERE DcInvId = 11");
    // The description may be NULL, and ifnull keeps that from wiping out the two times joined with
    // it. One row comes back for each of the challans 11 and 12, matching the pair that shownPaper
    // returns.
    if (name == QLatin1String("excise"))
        return f.rows("SELECT trim(InvoiceRemovalDate) || '|' || trim(GoodsRemovalDate) || '|' || ifnull(trim(TariffClass), '') FROM DcInv "
                      "WHERE DcInvId IN (11, 12) ORDER BY DcInvId");
    return {};
}

} // namespace

// Both tests are driven by tables, and each table row builds its own Popup with its own fixture,
// so nothing typed or stored by one row reaches the next.
class TestExciseKeyboard : public QObject {
    Q_OBJECT

private slots:
    // A row names the screen, the box to start in, the text typed there first, the key pressed and
    // the box that must then have the focus.
    void enterMoves_data()
    {
        test::typedMoveColumns();
        const int Enter = Qt::Key_Return;
        const char* eouChain[] = {"txtEOULicNo",       "dtpEOULicDate",       "dtpEOULicUpto",     "txtEOUFormType",
                                  "txtEOUBondNo",      "dtpEOUFormDate",      "txtEOUBondAmt",     "txtNotificationNo",
                                  "dtpNotificationDate", "txtAuthorisedSign", "txtAuthorisedContact", "txtRemarks"};
        // Each neighbouring pair in the chain becomes a row, so these 12 names give 11 moves. The
        // condition i + 1 < size stops at the last name, which has no successor; the rows below
        // cover leaving it.
        for (size_t i = 0; i + 1 < std::size(eouChain); ++i)
            addMove("eou", eouChain[i], "", Enter, eouChain[i + 1]);
        // The remarks box treats Enter differently: after some text the first Enter keeps the
        // focus in the box, and a second one straight after it goes on to the button. Tab leaves
        // at once.
        addMove("eou", "txtRemarks", "renewal", Enter, "txtRemarks");
        addMove("eou", "txtRemarks", "renewal{Enter}", Enter, "cmdModify");
        addMove("eou", "txtRemarks", "renewal", Qt::Key_Tab, "cmdModify");

        const char* formChain[] = {"txtForm39No", "cmbGoodsName", "txtGoodsQty", "txtGoodsVal",
                                   "txtLRNo",     "txtPurpose",   "txtdocuNature", "cmdModify"};
        for (size_t i = 0; i + 1 < std::size(formChain); ++i)
            addMove("form515", formChain[i], "", Enter, formChain[i + 1]);

        const char* areChain[] = {"txtARE",   "dtpAREDate",          "cmbAREAuthorisedSign", "txtD3No",   "dtpD3Date",
                                  "cmbD3AuthorisedSign", "cmbSentBy", "dtpD3SentDate", "cmdModify"};
        for (size_t i = 0; i + 1 < std::size(areChain); ++i)
            addMove("are", areChain[i], "", Enter, areChain[i + 1]);
        const char* ct3Chain[] = {"txtProfInvno",  "dtpProfInvDate", "dtpProfInvRecdDate",   "txtCT3No",      "dtpCT3Date",
                                  "dtpCT3ExpDate", "cmbCT3AuthorisedSign", "cmbSentBy", "dtpCT3SentDate", "cmdModify"};
        for (size_t i = 0; i + 1 < std::size(ct3Chain); ++i)
            addMove("ct3", ct3Chain[i], "", Enter, ct3Chain[i + 1]);

        // Enter passes over the description: both the goods removal box and the description lead
        // straight to the button. That is why keyOnly reaches the description with Tab.
        addMove("excise", "txtInvoiceRemoval", "", Enter, "txtgoodsRemoval");
        addMove("excise", "txtgoodsRemoval", "", Enter, "cmdModify");
        addMove("excise", "cmbTariffClass", "", Enter, "cmdModify");
    }
    void enterMoves()
    {
        // The popup is opened afresh before the move is played, so no earlier move has changed its
        // boxes or focus.
        QFETCH(QString, screen);
        Popup w(screen);
        test::playTypedMove(*w.dlg);
    }

    // Each popup filled from its first field with keys alone (Enter from box to box, the
    // date boxes typed part by part), stored by the key on its button, its question
    // answered; the stored row read as the popup showed it.
    void keyOnly_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("keys");
        // Dates are typed as day, month, year: 31032029 is 31 March 2029. The double Enter after
        // BN-9 and after 22/2003-CE steps over a date box left as it stands; the one after the
        // remarks is needed to leave that box. Space then presses the button.
        QTest::newRow("export-unit details")
            << QStringLiteral("eou")
            << QStringLiteral("CBW/12{Enter}01042026{Enter}31032029{Enter}B-17{Enter}BN-9{Enter*2}250000.5{Enter}"
                              "22/2003-CE{Enter*2}R. Rao{Enter}98450 12345{Enter}Renewal due{Enter*2}{Space}");
        // The first Enter leaves the form number alone. Three Enters after the goods name pass the
        // quantity and the value, and two after the purpose pass the document nature, so those
        // boxes are stored as the popup filled them.
        QTest::newRow("form VAT 515")
            << QStringLiteral("form515")
            << QStringLiteral("{Enter}Forged pins{Enter*3}LR-5 of 01/06/2026{Enter}Job work{Enter*2}{Space}");
        QTest::newRow("CT-3 against a purchase order")
            << QStringLiteral("ct3")
            << QStringLiteral("PI-4{Enter}01062026{Enter}03062026{Enter}CT3/88{Enter}05062026{Enter}31122026{Enter}Meena"
                              "{Enter}Ravi{Enter}06062026{Enter}{Space}");
        // The popup does not open in the A.R.E. number box, so a Tab comes first; from there Enter
        // leads through all eight boxes to the button.
        QTest::newRow("A.R.E. and D-3 against a purchase invoice")
            << QStringLiteral("are")
            << QStringLiteral("{Tab}ARE-12{Enter}02062026{Enter}Meena{Enter}D3/4{Enter}03062026{Enter}Meena{Enter}Ravi"
                              "{Enter}04062026{Enter}{Space}");
        // End and Enter leave the proposed invoice time as it is, and Tab does the same for the
        // goods time while moving to the description, where Enter would have skipped to the
        // button.
        QTest::newRow("excise invoice details")
            << QStringLiteral("excise")
            << QStringLiteral("{End}{Enter}{Tab}Castings{Enter}{Space}");
    }
    void keyOnly()
    {
        QFETCH(QString, screen);
        QFETCH(QString, keys);
        // Splits the keys at the last brace: "Castings{Enter}{Space}" is played as
        // "Castings{Enter}" and then "{Space}". A row therefore has to end in one braced key, the
        // one that presses the button.
        const qsizetype save = keys.lastIndexOf(QLatin1Char('{'));  // the last key saves
        Popup w(screen);
        w.f->messages.clear();
        QVERIFY2(QApplication::focusWidget(), "nothing has the focus when the popup opens");
        QVERIFY(test::playKeys(keys.left(save)));
        // Read before the saving key, so the comparison is with what stood in the boxes when the
        // button was pressed, whatever the save does to the popup.
        const QStringList shown = shownPaper(*w.dlg);
        test::pictureIfAsked(w.dlg.get(), QString::fromLatin1(QTest::currentDataTag()));
        // Queued ahead of the key, because the question comes up while that key is still being
        // played.
        w.f->messages.answer(MsgAnswer::Yes);
        QVERIFY(test::playKeys(keys.mid(save)));
        QCOMPARE(storedPaper(*w.f, screen), shown);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it;
// without that the test would not link.
QTEST_MAIN(TestExciseKeyboard)
#include "tst_keyboard.moc"
