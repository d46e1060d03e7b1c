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
    QVERIFY(f.messages.lastText().startsWith(QStringLiteral("The removal details were not stored")));
    QCOMPARE(f.count("DcInv", "InvoiceRemovalDate IS NOT NULL"), 0);
}

// While the clerk types the details, another workstation deletes invoice INV-7 and
// invoices challan 12 again, as INV-7 or as INV-8. The save is refused. As INV-7 the
// popup takes the invoice as it stands and the next Save stores on challan 12 alone;
// as INV-8 it stores nothing, since the invoice screen behind still shows INV-7 and
// the clerk never saw INV-8.
void TestFrmExcise::anInvoiceChangedMeanwhile_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("invoiced again as INV-7") << "INV-7";
    QTest::newRow("invoiced again as INV-8") << "INV-8";
}

void TestFrmExcise::anInvoiceChangedMeanwhile()
{
    using namespace velto::test::drive;
    QFETCH(QString, number);
    xd::SeededFixture f;
    f.exec("UPDATE DcInvSub SET Rate = 10");
    clsProd p;
    QVERIFY(p.Get_Connection());
    xd::FakeSalesInvoice inv;
    frmExcise dlg(p, ExciseSource::SalesInvoice, exciseCaller(inv));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (!focusOn(dlg.cmbTariffClass))
        return;
    typeHere(QStringLiteral("Shafts"));

    QSqlDatabase other = f.open();
    const auto stored = sales::loadInvoice(other, {QStringLiteral("INV-7"), 1, QDate(2026, 6, 10)});
    QVERIFY(stored);
    const DocOutcome deleted = sales::deleteInvoice(other, stored->shown());
    QVERIFY2(deleted.ok(), qPrintable(deleted.text));
    bool ok = false;
    const QList<sales::InvoiceLineRow> lines = sales::invoiceLines(other, {12}, true, &ok);
    QVERIFY(ok && !lines.isEmpty());
    sales::InvoiceHeader h;
    h.invNo = number;
    h.date = QDateTime(QDate(2026, 6, 11), QTime(10, 0));
    h.custId = 1;
    const DocOutcome again = sales::saveInvoice(other, h, lines, {}, false, 2);
    QVERIFY2(again.ok(), qPrintable(again.text));

    clickAnsweringYes(f, dlg.cmdModify);
    QStringList told{QStringLiteral("Are You Sure To Save?"),
                     QStringLiteral("The removal details were not stored: ") + InvoiceChangedText};
    const bool renumbered = number != QLatin1String("INV-7");
    if (renumbered)
        told << QStringLiteral("This invoice is now saved under number INV-8, not INV-7 as the invoice screen shows it "
                               "(changed at another workstation); its removal details cannot be stored here. Show "
                               "invoice INV-8 on the invoice screen and store them from there.");
    QStringList shown;
    for (const Message& m : f.messages.shown())
        shown << m.text;
    QCOMPARE(shown, told);
    QCOMPARE(dlg.cmbTariffClass->currentText(), QStringLiteral("Shafts"));  // what was typed stays
    QCOMPARE(f.count("DcInv", "TariffClass IS NOT NULL"), 0);
    QCOMPARE(dlg.cmdModify->isEnabled(), !renumbered);

    f.messages.clear();
    if (renumbered) {
        // The button is off: a click on it asks nothing and stores nothing.
        clickOn(dlg.cmdModify);
        QCOMPARE(f.messages.shown().size(), 0);
    } else {
        clickAnsweringYes(f, dlg.cmdModify);
        QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored Successfully ..."));
    }
    QCOMPARE(f.rows("SELECT DcInvId, TariffClass FROM DcInv WHERE TariffClass IS NOT NULL"),
             renumbered ? QStringList() : QStringList{"12|Shafts"});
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
