// The excise invoice print popup over fake sales and labour invoice screens: how it
// opens, the copies it ticks and prints, its store checks, the store-once right, an
// invoice over two challans, a deleted invoice and one changed meanwhile.
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/ui/clsexcelprint.h"
#include "excise/screens/frmexcise.h"
#include "excisedata.h"
#include "sales/invoice.h"
#include "screendriving.h"
#include "tablesnapshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace velto;
using namespace velto::excise;
using velto::test::Fixture;
using velto::test::WhileAsking;
namespace xd = velto::test::excisedata;

namespace {

void setRights(Fixture& f, int value)
{
    f.exec("UPDATE UserRights SET mnuMfgInvoice = ? WHERE UserId = ?", {value, session().CurrentUserId});
}

QString ticks(const frmExcise& d)
{
    QString out;
    for (QCheckBox* b : {d.chkCombined, d.chkOriginl, d.chkDuplicate, d.chkTriplicate, d.chkExtracopy})
        out += b->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
    return out;
}

} // namespace

class TestFrmExcise : public QObject {
    Q_OBJECT
private slots:
    void opensNewThenStoredOnEveryRowOfTheInvoice();
    void copiesTickedAndPrintedInOrder();
    void storeChecks_data();
    void storeChecks();
    void storeOnceForRightsThree();
    void labourInvoiceAndRowsPerPage();
    void aDeletedInvoiceIsRefused();
    void anInvoiceChangedMeanwhile_data();
    void anInvoiceChangedMeanwhile();
    void enterMovesOn();
};

void TestFrmExcise::opensNewThenStoredOnEveryRowOfTheInvoice()
{
    xd::SeededFixture f;
    f.exec("UPDATE DcOutgoingInv SET TariffClass = 'Labour goods'");
    f.exec("UPDATE DcInv SET TariffClass = 'Castings' WHERE DcInvId = 13");
    clsProd p;
    QVERIFY(p.Get_Connection());
    xd::FakeSalesInvoice inv;
    frmExcise dlg(p, ExciseSource::SalesInvoice, exciseCaller(inv));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Excise"));
    QCOMPARE(dlg.txtInvoiceRemoval->text(), QStringLiteral("15/06/2026 10:30:00 AM"));
    QCOMPARE(dlg.txtgoodsRemoval->text(), QStringLiteral("15/06/2026 11:00:00 AM"));
    QCOMPARE(dlg.cmbTariffClass->currentText(), QString());
    QCOMPARE(dlg.cmbTariffClass->count(), 1);  // the sales rows' descriptions only
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Save"));
    // Nothing prints before the details are stored.
    f.messages.clear();
    dlg.cmdMultiReport_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("You must save the record first in order to take a print!!!"));

    // A 24-hour time is taken and stored as typed; a blank description as " "; both rows.
    dlg.txtInvoiceRemoval->setText(QStringLiteral(" 10/06/2026 14:05 "));
    dlg.cmbTariffClass->setEditText(QStringLiteral("   "));
    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.shown().at(f.messages.shown().size() - 2).text, QStringLiteral("Are You Sure To Save?"));
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored Successfully ..."));
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Modify"));
    QCOMPARE(f.rows("SELECT DcInvId, InvoiceRemovalDate, GoodsRemovalDate, TariffClass FROM DcInv ORDER BY DcInvId"),
             (QStringList{"11|10/06/2026 14:05|15/06/2026 11:00:00 AM| ", "12|10/06/2026 14:05|15/06/2026 11:00:00 AM| ",
                          "13|NULL|NULL|Castings"}));

    // Opened again: the stored details and Modify.
    frmExcise again(p, ExciseSource::SalesInvoice, exciseCaller(inv));
    QCOMPARE(again.txtInvoiceRemoval->text(), QStringLiteral("10/06/2026 14:05"));
    QCOMPARE(again.cmbTariffClass->currentText(), QStringLiteral(" "));
    QCOMPARE(again.cmdModify->text(), QStringLiteral("&Modify"));
}

void TestFrmExcise::copiesTickedAndPrintedInOrder()
{
    xd::SeededFixture f;
    f.exec("UPDATE DcInv SET InvoiceRemovalDate = '10/06/2026 10:00', GoodsRemovalDate = '10/06/2026 11:00' "
           "WHERE DcInvId IN (11, 12)");
    clsProd p;
    QVERIFY(p.Get_Connection());
    xd::FakeSalesInvoice inv;
    {
        // "1|3": the part after the last bar does not count.
        frmExcise dlg(p, ExciseSource::SalesInvoice, exciseCaller(inv));
        QCOMPARE(ticks(dlg), QStringLiteral(".x..."));
        QCOMPARE(dlg.tickedCopies(), 1);
        dlg.chkOriginl->click();
        QCOMPARE(dlg.tickedCopies(), 0);
        f.messages.clear();
        dlg.cmdMultiReport_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Please select one of the Print Header options."));
        QCOMPARE(f.messages.shown().last().title, appTitle());
    }
    f.exec("UPDATE Misc SET InvoicePrintHeader = '0|1|2|3|4|'");
    frmExcise dlg(p, ExciseSource::SalesInvoice, exciseCaller(inv));
    QCOMPARE(ticks(dlg), QStringLiteral("xxxxx"));
    QCOMPARE(dlg.tickedCopies(), 5);
    PreviewRecorder previews;
    f.messages.clear();
    dlg.cmdMultiReport_Click();
    QCOMPARE(f.messages.shown().size(), 0);
    QCOMPARE(previews.shown.size(), 1);  // one document of five copies, one sheet each
    const print::Workbook& wb = previews.shown.first();
    QCOMPARE(wb.sheetCount(), 5);
    const QStringList captions{
        "Original for Buyer\nDuplicate for Transporter\nTriplicate for Assessee\nExtra copy", "Original for Buyer",
        "Duplicate for Transporter", "Triplicate for Assessee", "Extra Copy"};
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(wb.sheet(k)->page().headerRight, captions[k]);
        QCOMPARE(wb.sheet(k)->text(QStringLiteral("C10")), QStringLiteral("10/06/2026 10:00"));
        QCOMPARE(wb.sheet(k)->text(QStringLiteral("E68")), QString());
    }
    // A figure on the invoice screen that is not a number stops the print, named.
    inv.charges.vat = QStringLiteral("12abc");
    f.messages.clear();
    dlg.cmdMultiReport_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("VAT: \"12abc\" is not a number."));
    QCOMPARE(previews.shown.size(), 1);
}

void TestFrmExcise::storeChecks_data()
{
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString valid = QStringLiteral("Please Enter the Valid DATE & TIME");
    QTest::newRow("invoice empty") << "  " << "" << "Please Enter the Invoice Removal DATE & TIME" << "txtInvoiceRemoval";
    QTest::newRow("invoice 31/02") << "31/02/2008 10:00" << "" << valid << "txtInvoiceRemoval";
    QTest::newRow("invoice not a date") << "tomorrow" << "" << valid << "txtInvoiceRemoval";
    QTest::newRow("goods empty") << "10/06/2026 10:00 AM" << " " << "Please Enter the Goods Removal DATE & TIME "
                                 << "txtgoodsRemoval";
    QTest::newRow("goods 25:00") << "10/06/2026 10:00 AM" << "10/06/2026 25:00" << valid << "txtgoodsRemoval";
    // No other relation: goods leaving before the invoice is accepted.
    QTest::newRow("goods before invoice") << "10/06/2026 10:00 PM" << "10/06/2026 09:15:30" << "" << "";
}

void TestFrmExcise::storeChecks()
{
    QFETCH(QString, invoice);
    QFETCH(QString, goods);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    xd::SeededFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    xd::FakeSalesInvoice inv;
    frmExcise dlg(p, ExciseSource::SalesInvoice, exciseCaller(inv));
    dlg.show();
    dlg.txtInvoiceRemoval->setText(invoice);
    dlg.txtgoodsRemoval->setText(goods);
    f.messages.clear();
    if (message.isEmpty())
        f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    if (message.isEmpty()) {
        QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored Successfully ..."));
        QCOMPARE(f.count("DcInv", "GoodsRemovalDate = ?", {goods}), 2);
        return;
    }
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(), message);
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : focus, focus);
    QCOMPARE(f.count("DcInv", "InvoiceRemovalDate IS NOT NULL"), 0);
}

void TestFrmExcise::storeOnceForRightsThree()
{
    xd::SeededFixture f;
    setRights(f, 3);
    clsProd p;
    QVERIFY(p.Get_Connection());
    xd::FakeSalesInvoice inv;
    {
        // Another workstation stores the details while the question is open.
        frmExcise dlg(p, ExciseSource::SalesInvoice, exciseCaller(inv));
        QVERIFY(dlg.cmdModify->isEnabled());
        WhileAsking other(f.messages, [&f] { f.exec("UPDATE DcInv SET InvoiceRemovalDate = '01/06/2026 09:00' "); });
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QVERIFY(other.acted());
        QCOMPARE(other.shownInTransaction, 0);
    }
    QVERIFY(f.messages.lastText().startsWith(QStringLiteral("The removal details were not stored")));
    QCOMPARE(f.count("DcInv", "InvoiceRemovalDate = '01/06/2026 09:00'"), 3);

    f.exec("UPDATE DcInv SET InvoiceRemovalDate = NULL");
    frmExcise dlg(p, ExciseSource::SalesInvoice, exciseCaller(inv));
    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored Successfully ..."));
    // Stored once: the button stays off, and the handler refuses as well; printing stays possible.
    QVERIFY(!dlg.cmdModify->isEnabled());
    f.messages.clear();
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.shown().size(), 0);
    PreviewRecorder previews;
    dlg.cmdMultiReport_Click();
    QCOMPARE(previews.shown.size(), 1);
}

void TestFrmExcise::labourInvoiceAndRowsPerPage()
{
    xd::SeededFixture f;
    f.exec("UPDATE DcOutgoingInv SET InvoiceRemovalDate = '12/06/2026 09:00', GoodsRemovalDate = '12/06/2026 09:30', "
           "TariffClass = 'Plated nuts'");
    f.exec("UPDATE DcInv SET TariffClass = 'Castings'");
    setRights(f, 7);
    clsProd p;
    QVERIFY(p.Get_Connection());
    xd::FakeLabourInvoice inv;
    frmExcise dlg(p, ExciseSource::LabourInvoice, exciseCaller(inv));
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Modify"));
    QVERIFY(dlg.cmdModify->isEnabled());
    QCOMPARE(dlg.cmbTariffClass->count(), 1);
    QCOMPARE(dlg.cmbTariffClass->itemText(0), QStringLiteral("Plated nuts"));
    QCOMPARE(dlg.txtgoodsRemoval->text(), QStringLiteral("12/06/2026 09:30"));

    // The rows per page of LABINV: 0 and more than a sheet takes are refused, naming the topic.
    for (const auto& [rows, text] : QList<QPair<int, QString>>{
             {0, "LABINV"}, {21, "The rows per page (CurrRows) of the print LABINV are 21; the excise invoice's sheet takes at most 20."}}) {
        f.exec("UPDATE PrintInfo SET CurrRows = ? WHERE PrintTopic = 'LABINV'", {rows});
        f.messages.clear();
        PreviewRecorder previews;
        dlg.cmdMultiReport_Click();
        QVERIFY2(f.messages.lastText().contains(text), qPrintable(f.messages.lastText()));
        QCOMPARE(previews.shown.size(), 0);
    }
    f.exec("UPDATE PrintInfo SET CurrRows = 10 WHERE PrintTopic = 'LABINV'");
    PreviewRecorder previews;
    dlg.cmdMultiReport_Click();
    QCOMPARE(previews.shown.size(), 1);
    const print::Sheet& s = *previews.shown.first().sheet(0);
    // 200 + service tax 10% (20) + cess 2% of 20 (0.4 -> 0) + 1% of 20 (0.2 -> 0); VAT 4% of 220 (8.8 -> 9).
    QCOMPARE(xd::cell(s, QStringLiteral("G51")), QStringLiteral("220"));
    QCOMPARE(xd::cell(s, QStringLiteral("G52")), QStringLiteral("9"));
    QCOMPARE(xd::cell(s, QStringLiteral("G55")), QStringLiteral("229"));
    QCOMPARE(s.text(QStringLiteral("D24")), QStringLiteral("Plated nuts"));
}

void TestFrmExcise::aDeletedInvoiceIsRefused()
{
    xd::SeededFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    xd::FakeSalesInvoice inv;
    inv.shown = 99;
    f.messages.clear();
    frmExcise dlg(p, ExciseSource::SalesInvoice, exciseCaller(inv));
    QVERIFY(f.messages.lastText().startsWith(QStringLiteral("The invoice could not be read")));
    QVERIFY(!dlg.cmdModify->isEnabled());
    f.messages.clear();
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.shown().size(), 0);
    dlg.cmdMultiReport_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("You must save the invoice first in order to take a print!!!"));

    // Deleted on another workstation after the popup opened: the store is refused.
    inv.shown = 12;
    frmExcise open(p, ExciseSource::SalesInvoice, exciseCaller(inv));
    f.exec("DELETE FROM DcInv WHERE DcInvId = 11");
    f.messages.answer(MsgAnswer::Yes);
    open.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), ChangedElsewhereModifyText);
    QCOMPARE(f.count("DcInv", "InvoiceRemovalDate IS NOT NULL"), 0);
}

// Another workstation deletes invoice INV-7 (10 pins, 5 and 3 shafts at 10.00: 180.00)
// and invoices its challans again: as INV-8, or as INV-7 the same day at the same
// total with other rates, while the clerk types the details, or before the popup is
// opened on the invoice screen still showing the invoice it read. The save is refused
// with the invoice screen's text, and nothing more is stored from the popup: the
// clerk opens it again from a screen that shows the invoice as it stands.
void TestFrmExcise::anInvoiceChangedMeanwhile_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("otherRates");  // 8, 14 and 10: 180.00 again
    QTest::addColumn<bool>("stale");       // changed before the popup opened
    QTest::newRow("invoiced again as INV-8 while the popup is open") << "INV-8" << false << false;
    QTest::newRow("invoiced again as INV-7 at 180.00 while the popup is open") << "INV-7" << true << false;
    QTest::newRow("invoiced again as INV-7 at 180.00, the popup opened on the stale screen") << "INV-7" << true << true;
}

void TestFrmExcise::anInvoiceChangedMeanwhile()
{
    using namespace velto::test::drive;
    QFETCH(QString, number);
    QFETCH(bool, otherRates);
    QFETCH(bool, stale);
    xd::SeededFixture f;
    const QDateTime moment(QDate(2026, 6, 10), QTime(10, 0));
    // An invoice as a desk saves it over both challans' lines (10 pins, 5 shafts, 3
    // shafts), at 10.00 each or at 8, 14 and 10.
    auto invoice = [&](QSqlDatabase db, const QString& no, bool others) {
        bool ok = false;
        QList<sales::InvoiceLineRow> lines = sales::invoiceLines(db, {11, 12}, false, &ok);
        QVERIFY(ok && lines.size() == 3);
        const int rates[] = {8, 14, 10};
        for (int i = 0; i < lines.size(); ++i)
            lines[i].rate = Decimal(others ? rates[i] : 10);
        sales::InvoiceHeader h;
        h.invNo = no;
        h.date = moment;
        h.custId = 1;
        const DocOutcome o = sales::saveInvoice(db, h, lines, {}, false, 2);
        QVERIFY2(o.ok(), qPrintable(o.text));
    };
    f.exec("UPDATE DcInv SET InvNo = NULL, InvDateT = NULL WHERE DcInvId IN (11, 12)");
    invoice(f.open(), QStringLiteral("INV-7"), false);
    QCOMPARE(f.rows("SELECT DISTINCT TotVal FROM DcInv WHERE InvNo = 'INV-7'"), QStringList{"180"});
    clsProd p;
    QVERIFY(p.Get_Connection());
    xd::FakeSalesInvoice inv;
    inv.shownInvoice();  // the invoice screen shows INV-7 as read now

    auto elsewhere = [&] {
        QSqlDatabase other = f.open();
        const auto stored = sales::loadInvoice(other, {QStringLiteral("INV-7"), 1, moment.date()});
        QVERIFY(stored);
        const DocOutcome deleted = sales::deleteInvoice(other, stored->shown());
        QVERIFY2(deleted.ok(), qPrintable(deleted.text));
        invoice(other, number, otherRates);
    };
    if (stale)
        elsewhere();
    frmExcise dlg(p, ExciseSource::SalesInvoice, exciseCaller(inv));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (!focusOn(dlg.cmbTariffClass))
        return;
    typeHere(QStringLiteral("Shafts"));
    if (!stale)
        elsewhere();
    QCOMPARE(f.rows("SELECT DISTINCT InvNo, TotVal FROM DcInv WHERE InvNo IS NOT NULL"), QStringList{number + "|180"});
    const QString before = velto::test::tablesSnapshot(f.open(), {"DcInv", "DcInvSub"});

    clickAnsweringYes(f, dlg.cmdModify);
    QStringList shown;
    for (const Message& m : f.messages.shown())
        shown << m.text;
    QCOMPARE(shown, (QStringList{QStringLiteral("Are You Sure To Save?"), ChangedElsewhereModifyText}));
    QCOMPARE(dlg.cmbTariffClass->currentText(), QStringLiteral("Shafts"));  // what was typed stays
    QVERIFY(!dlg.cmdModify->isEnabled());

    // The button is off: a click on it asks nothing and stores nothing.
    f.messages.clear();
    clickOn(dlg.cmdModify);
    QCOMPARE(f.messages.shown().size(), 0);
    QCOMPARE(velto::test::tablesSnapshot(f.open(), {"DcInv", "DcInvSub"}), before);
    QCOMPARE(f.count("errlog"), 0);  // refusals, not failures
    QVERIFY(f.messages.violations().isEmpty());
}

void TestFrmExcise::enterMovesOn()
{
    using namespace velto::test::drive;
    xd::SeededFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    xd::FakeSalesInvoice inv;
    frmExcise dlg(p, ExciseSource::SalesInvoice, exciseCaller(inv));
    dlg.show();
    // The key goes where the user's key goes: to the box itself in the description.
    const QList<QPair<QWidget*, QWidget*>> chain{{dlg.txtInvoiceRemoval, dlg.txtgoodsRemoval},
                                                 {dlg.txtgoodsRemoval, dlg.cmdModify},
                                                 {dlg.cmbTariffClass, dlg.cmdModify}};
    for (const auto& [from, to] : chain) {
        if (!focusOn(from))
            return;
        pressHere(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), to);
    }
    QCOMPARE(f.count("DcInv", "InvoiceRemovalDate IS NOT NULL"), 0);  // no key pressed the button
    // The description stops at 199 characters.
    if (!focusOn(dlg.cmbTariffClass))
        return;
    dlg.cmbTariffClass->setEditText(QString(198, QLatin1Char('x')));
    typeHere("yz");
    QCOMPARE(dlg.cmbTariffClass->currentText().size(), 199);
}

QTEST_MAIN(TestFrmExcise)
#include "tst_frmexcise.moc"
