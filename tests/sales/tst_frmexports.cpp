// The export papers dialog over a saved invoice: what it shows first, a save through
// it, the rights of its button, the keys of its boxes, its print refusals, and an
// invoice changed meanwhile (its challans, or its number).
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/handover.h"
#include "exportdata.h"
#include "sales/invoice.h"
#include "sales/screens/frmexports.h"
#include "testsupport.h"
#include "screendriving.h"
#include "shownasread.h"
#include "tablesnapshot.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

using namespace velto;
using velto::test::Fixture;
namespace ed = velto::test::exportdata;

namespace {

// The invoice screen as the dialog reads it.
class FakeInvoice : public handover::ExportInvoiceSource {
public:
    QString invoiceNo() const override { return QStringLiteral("EX-5"); }
    QDate invoiceDate() const override { return QDate(2026, 6, 20); }
    QList<int> invoiceRowIds() const override { return ids; }
    int customerId() const override { return 1; }
    QString customerName() const override { return QStringLiteral("Acme Forge"); }
    int altCustomerId() const override { return 4; }
    QString totalValue() const override { return QStringLiteral("1250.50"); }
    int shownRowId() const override { return ids.isEmpty() ? 0 : ids.last(); }
    Charges invoiceCharges() const override { return {}; }
    QList<Line> invoiceLines() const override
    {
        QList<Line> out;
        for (const sales::ExportLineIn& l : ed::lines(lineCount))
            out.append({l.dcInvId, l.slNo, l.particulars, l.qty, l.rate, l.amount});
        return out;
    }
    ShownInvoice shownInvoice() const override { return read.get(ids.value(0), ids); }

    velto::test::ShownAsRead read{SalesChallanRows};
    QList<int> ids = ed::InvoiceRows;
    int lineCount = 3;
};

void setRights(Fixture& f, int value)
{
    f.exec("UPDATE UserRights SET mnuMfgInvoice = ? WHERE UserId = ?", {value, session().CurrentUserId});
}

// The seeded year with the user's rights on the invoice screen, and what that screen
// hands the popup: its connection and the invoice it shows.
struct Popup : Fixture {
    explicit Popup(int rights = 12)
    {
        ed::seed(*this);
        setRights(*this, rights);
    }
    clsProd p;
    FakeInvoice inv;
};

} // namespace

class TestFrmExports : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningAndSaveThroughTheDialog();
    void rightsOfTheButton_data();
    void rightsOfTheButton();
    void keysOfTheBoxes();
    void printRefusalsAndAPrint();
    void anInvoiceChangedMeanwhileIsRefused();
    void invoicedAgainMeanwhileUnderAnotherNumber();
    void aWeightBelowZeroIsNeitherStoredNorPrinted_data();
    void aWeightBelowZeroIsNeitherStoredNorPrinted();
};

void TestFrmExports::firstOpeningAndSaveThroughTheDialog()
{
    Popup f;
    f.exec("UPDATE DcInv SET Dest = 'Japan ' WHERE DcInvId = 14");
    QVERIFY(f.p.Get_Connection());
    frmExports dlg(f.p, f.inv);
    QCOMPARE(dlg.txtInvNoDt->text(), QStringLiteral("EX-5   20-06-2026"));
    QCOMPARE(dlg.cmbOrigin->currentText(), QStringLiteral("India"));
    QCOMPARE(dlg.cmbDest->currentText(), QString());
    QCOMPARE(dlg.cmbDest->count(), 1);  // another invoice's destination is offered
    QCOMPARE(dlg.txtGross->text(), QStringLiteral("0"));
    QCOMPARE(dlg.txtNett->text(), QStringLiteral("0"));
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Save"));
    QVERIFY(dlg.OptExpInv->isChecked());
    QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);

    dlg.cmbDest->setEditText(QStringLiteral(" Germany "));
    dlg.cmbFlightNo->setEditText(QStringLiteral("LH 755"));
    dlg.txtGross->setText(QString());
    dlg.txtNett->setText(QStringLiteral("80.25"));
    dlg.txtPkgDet->setPlainText(QStringLiteral("2 cases\n"));

    // A No writes nothing; a Yes writes all three rows and the button becomes Modify.
    f.messages.answer(MsgAnswer::No);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Are You Sure To Save?"));
    QCOMPARE(f.count("DcInv", "Origin IS NOT NULL"), 0);
    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored Successfully ..."));
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Modify"));
    QCOMPARE(f.count("DcInv", "Origin = 'India ' AND Dest = 'Germany ' AND FlightNo = 'LH 755 ' AND Gross = 0 "
                              "AND Nett = 80.25 AND PkgDet = '2 cases ' AND PreCarry = ' '"),
             3);
    // The new value is offered in its list at once.
    QVERIFY(dlg.cmbDest->findText(QStringLiteral("Germany")) >= 0);
    QCOMPARE(dlg.cmbDest->currentText(), QStringLiteral(" Germany "));

    dlg.resize(dlg.sizeHint());
    QVERIFY(test::savedPicture(&dlg, "frmexports.png"));
}

void TestFrmExports::rightsOfTheButton_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("view only") << 1 << true << false;
    QTest::newRow("new: first entry") << 3 << false << true;
    QTest::newRow("new: already entered") << 3 << true << false;
    QTest::newRow("modify") << 7 << true << true;
}

void TestFrmExports::rightsOfTheButton()
{
    QFETCH(int, rights);
    QFETCH(bool, stored);
    QFETCH(bool, enabled);
    Popup f(rights);
    if (stored)
        f.exec("UPDATE DcInv SET Origin = 'India ', Dest = 'Japan ' WHERE DcInvId IN (11, 12, 13)");
    QVERIFY(f.p.Get_Connection());
    frmExports dlg(f.p, f.inv);
    QCOMPARE(dlg.cmdModify->isEnabled(), enabled);
    QCOMPARE(dlg.cmdModify->text(), stored ? QStringLiteral("&Modify") : QStringLiteral("&Save"));
    // The handler refuses silently whatever the button shows.
    dlg.cmdModify->setEnabled(true);
    if (enabled) {
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored Successfully ..."));
        // A user who may only add cannot change the first entry afterwards.
        QCOMPARE(dlg.cmdModify->isEnabled(), rights != 3);
    } else {
        dlg.cmdModify_Click();
        QVERIFY(f.messages.shown().isEmpty());
    }
}

void TestFrmExports::keysOfTheBoxes()
{
    Popup f;
    QVERIFY(f.p.Get_Connection());
    frmExports dlg(f.p, f.inv);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    dlg.txtGross->clear();
    QTest::keyClicks(dlg.txtGross, "1a2.3-.4");
    QCOMPARE(dlg.txtGross->text(), QStringLiteral("12.34"));

    // The mouse takes each weight whole, and the save stores what the boxes then show.
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    for (QLineEdit* box : {dlg.txtGross, dlg.txtNett})
        QCOMPARE(test::wholeFigureFaults(box), QStringList());
    test::doubleClickOnCharacter(dlg.txtGross, 0);
    QTest::keyClicks(dlg.txtGross, "3.5");
    setMiddleClickText(QStringLiteral("1"));
    test::middleClickOnCharacter(dlg.txtNett, 1);
    setMiddleClickText(std::nullopt);
    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored Successfully ..."));
    QCOMPARE(f.count("DcInv", "Gross = 3.5 AND Nett = 1"), 3);

    // Enter walks the boxes, the key sent where the user's key goes (in a list, the box
    // itself); from the packing details it goes to the button.
    const QList<QWidget*> order{dlg.cmbOrigin, dlg.cmbDest,      dlg.cmbPreCarry, dlg.cmbPreCarryReceipt,
                                dlg.cmbFlightNo, dlg.cmbLoad,   dlg.cmbDischarge, dlg.cmbFinalDest,
                                dlg.txtGross,    dlg.txtNett,   dlg.txtPkgDet};
    for (int i = 0; i + 1 < order.size(); ++i) {
        order[i]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), order[i + 1]);
    }
    dlg.txtPkgDet->setFocus();
    dlg.txtPkgDet->setPlainText(QStringLiteral("Line 1\nLine 2\r\n\n"));
    QTest::keyClick(dlg.txtPkgDet, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.cmdModify);
    // Leaving the details drops the line breaks at the end, not those inside.
    QCOMPARE(dlg.txtPkgDet->toPlainText(), QStringLiteral("Line 1\nLine 2"));
}

void TestFrmExports::printRefusalsAndAPrint()
{
    Popup f;
    QVERIFY(f.p.Get_Connection());
    frmExports dlg(f.p, f.inv);

    // Particulars never saved.
    dlg.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), sales::ParticularsNotSavedText);
    // One of the invoice's rows has no number yet.
    f.exec("UPDATE DcInv SET InvNo = NULL WHERE DcInvId = 12");
    dlg.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), sales::InvoiceNotSavedText);
    f.exec("UPDATE DcInv SET InvNo = 'EX-5' WHERE DcInvId = 12");

    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    // No print chosen.
    dlg.OptExpInv->setAutoExclusive(false);
    dlg.OptExpInv->setChecked(false);
    dlg.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), sales::NoPrintChosenText);
    dlg.OptExpInv->setAutoExclusive(true);

    // The shipping bill of an invoice without lines; then one with nine lines.
    dlg.optShipBill->setChecked(true);
    f.inv.lineCount = 0;
    dlg.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("No data to Print..."));
    const int shown = int(f.messages.shown().size());
    f.inv.lineCount = 9;
    PreviewRecorder previews;
    dlg.cmdPrint_Click();
    QCOMPARE(f.messages.shown().size(), shown);
    QCOMPARE(previews.shown.size(), 1);
    QCOMPARE(previews.shown[0].sheet(0)->text("D36"), QStringLiteral("Item 9"));
    dlg.OptExpInv->setChecked(true);
    dlg.cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 2);
    QCOMPARE(previews.shown[1].sheet(0)->text("E46"), QStringLiteral("Item 9"));
    QCOMPARE(previews.shown[1].sheet(0)->text("F17"), QStringLiteral("India"));
}

// Another workstation takes DC 13 off the invoice while the particulars are typed: the
// save is refused with the invoice screen's text and nothing written, the dialog keeps
// what was typed and saves nothing more. Opened again from the invoice screen showing
// the invoice as it now stands, Save writes on the two challans it covers.
void TestFrmExports::anInvoiceChangedMeanwhileIsRefused()
{
    using namespace velto::test::drive;
    Popup f;
    QVERIFY(f.p.Get_Connection());
    frmExports dlg(f.p, f.inv);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (!focusOn(dlg.cmbDest))
        return;
    typeHere(QStringLiteral("Germany"));
    QSqlQuery other(f.open());
    QVERIFY(other.exec("UPDATE DcInv SET InvNo = NULL, InvDateT = NULL WHERE DcInvId = 13"));

    clickAnsweringYes(f, dlg.cmdModify);
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.messages.lastText(), ChangedElsewhereModifyText);
    QCOMPARE(f.count("DcInv", "Origin IS NOT NULL"), 0);
    QCOMPARE(f.count("errlog"), 0);  // a refusal, not a failure
    QCOMPARE(dlg.cmbDest->currentText(), QStringLiteral("Germany"));
    QCOMPARE(dlg.txtInvNoDt->text(), QStringLiteral("EX-5   20-06-2026"));
    QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Save"));
    QVERIFY(!dlg.cmdModify->isEnabled());
    f.messages.clear();
    clickOn(dlg.cmdModify);
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.count("DcInv", "Origin IS NOT NULL"), 0);
    dlg.close();

    // The invoice screen shows the invoice again as it stands, and the dialog opens on it.
    f.inv.ids = {11, 12};
    f.inv.read.readAgain();
    frmExports again(f.p, f.inv);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    if (!focusOn(again.cmbDest))
        return;
    typeHere(QStringLiteral("Germany"));
    clickAnsweringYes(f, again.cmdModify);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored Successfully ..."));
    QCOMPARE(f.rows("SELECT DcInvId, Origin, Dest FROM DcInv WHERE DcInvId <> 14 ORDER BY DcInvId"),
             (QStringList{"11|India |Germany ", "12|India |Germany ", "13|NULL|NULL"}));
    QVERIFY(f.messages.violations().isEmpty());
}

// Another workstation deletes EX-5 and invoices its challans again as EX-6 while the
// particulars are typed. The save is refused with the invoice screen's text (the
// invoice screen behind still shows EX-5), its Save is off, and nothing is stored.
void TestFrmExports::invoicedAgainMeanwhileUnderAnotherNumber()
{
    using namespace velto::test::drive;
    Popup f;
    QVERIFY(f.p.Get_Connection());
    frmExports dlg(f.p, f.inv);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (!focusOn(dlg.cmbDest))
        return;
    typeHere(QStringLiteral("Germany"));
    QSqlDatabase other = f.open();
    const auto stored = sales::loadInvoice(other, {QStringLiteral("EX-5"), 1, QDate(2026, 6, 20)});
    QVERIFY(stored && stored->dcInvIds == ed::InvoiceRows);
    const DocOutcome deleted = sales::deleteInvoice(other, stored->shown());
    QVERIFY2(deleted.ok(), qPrintable(deleted.text));
    bool ok = false;
    QList<sales::InvoiceLineRow> lines = sales::invoiceLines(other, ed::InvoiceRows, false, &ok);
    QVERIFY(ok && !lines.isEmpty());
    for (sales::InvoiceLineRow& l : lines)
        l.rate = Decimal(2);
    sales::InvoiceHeader h;
    h.invNo = QStringLiteral("EX-6");
    h.date = QDateTime(QDate(2026, 6, 21), QTime(10, 0));
    h.custId = 1;
    const DocOutcome again = sales::saveInvoice(other, h, lines, {}, false, 2);
    QVERIFY2(again.ok(), qPrintable(again.text));

    clickAnsweringYes(f, dlg.cmdModify);
    QStringList shown;
    for (const Message& m : f.messages.shown())
        shown << m.text;
    QCOMPARE(shown, QStringList({QStringLiteral("Are You Sure To Save?"), ChangedElsewhereModifyText}));
    QVERIFY(!dlg.cmdModify->isEnabled());
    QCOMPARE(dlg.cmbDest->currentText(), QStringLiteral("Germany"));

    f.messages.clear();
    clickOn(dlg.cmdModify);
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.count("DcInv", "Origin IS NOT NULL OR Dest IS NOT NULL"), 0);
    QCOMPARE(f.count("errlog"), 0);  // refusals, not failures
}

// The keys let no minus into a weight, but a paste, a middle click or a row an earlier
// release stored can: Save refuses it before its question, naming the box, with the
// focus in it and every table as it was, and so does a print (the papers print what
// the boxes show). Corrected, the weight is stored.
void TestFrmExports::aWeightBelowZeroIsNeitherStoredNorPrinted_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("pasted into the gross") << "paste" << "txtGross" << "-5" << "Gross Weight cannot be below 0.";
    QTest::newRow("middle-clicked into the nett") << "middle" << "txtNett" << "-2.5" << "Nett Weight cannot be below 0.";
    QTest::newRow("stored by an earlier release") << "stored" << "txtGross" << "-5" << "Gross Weight cannot be below 0.";
}

void TestFrmExports::aWeightBelowZeroIsNeitherStoredNorPrinted()
{
    using namespace velto::test::drive;
    QFETCH(QString, how);
    QFETCH(QString, box);
    QFETCH(QString, weight);
    QFETCH(QString, refusal);
    Popup f;
    f.exec("UPDATE DcInv SET Origin = 'India ', Dest = 'Japan ', Gross = ?, Nett = 10 WHERE DcInvId IN (11, 12, 13)",
           {how == QLatin1String("stored") ? weight.toDouble() : 12.0});
    QVERIFY(f.p.Get_Connection());
    frmExports dlg(f.p, f.inv);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* weightBox = dlg.findChild<QLineEdit*>(box);
    QVERIFY(weightBox);
    if (!focusOn(weightBox))
        return;
    if (how == QLatin1String("paste")) {
        // As the box's context menu pastes.
        QGuiApplication::clipboard()->setText(weight);
        weightBox->selectAll();
        weightBox->paste();
    } else if (how == QLatin1String("middle")) {
        setMiddleClickText(weight);
        test::middleClickOnCharacter(weightBox, 0);
        setMiddleClickText(std::nullopt);
    }
    QCOMPARE(weightBox->text(), weight);

    const QString before = test::everyTableSnapshot(f.open());
    f.messages.clear();
    clickOn(dlg.cmdModify);
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(), refusal);
    QCOMPARE(QApplication::focusWidget(), weightBox);
    PreviewRecorder previews;
    clickOn(dlg.cmdPrint);
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.messages.lastText(), refusal);
    QVERIFY(previews.shown.isEmpty());
    QCOMPARE(test::everyTableSnapshot(f.open()), before);

    QCOMPARE(QApplication::focusWidget(), weightBox);
    weightBox->selectAll();
    typeHere(QStringLiteral("5"));
    clickAnsweringYes(f, dlg.cmdModify);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored Successfully ..."));
    QCOMPARE(f.count("DcInv", QStringLiteral("%1 = 5").arg(box.mid(3))), 3);
    QVERIFY(f.messages.violations().isEmpty());
}

QTEST_MAIN(TestFrmExports)
#include "tst_frmexports.moc"
