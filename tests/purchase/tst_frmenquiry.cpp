// The enquiry screen driven as a user drives it: the vendor's defaults, lines with
// a rate of 0, the test-certificate box, save, search and print, and a picture
// inside the main window. The machinery it shares with the quotation screen is
// tried in full by the quotation's screen test.
#include "core/platform/messages.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "offerfixture.h"
#include "purchase/enquiry.h"
#include "purchase/screens/frmenquiry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using namespace velto;
using namespace velto::offer;
using velto::test::Fixture;
namespace od = velto::test::offerdata;

class TestFrmEnquiry : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

    std::unique_ptr<frmEnquiry> open()
    {
        f->exec(QStringLiteral("UPDATE UserRights SET mnuEnquiry = 12, mnuItem = 1 WHERE UserId = 1"));
        auto w = std::make_unique<frmEnquiry>();
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()) || !w->load())
            QTest::qFail("the screen did not open", __FILE__, __LINE__);
        return w;
    }
    static void key(frmEnquiry& w, int k) { QTest::keyClick(w.txtEdit(), Qt::Key(k)); }
    static void type(frmEnquiry& w, const QString& t) { QTest::keyClicks(w.txtEdit(), t); }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        od::seed(*f);
    }
    void cleanup() { f.reset(); }

    void enquiryTypedSavedSearchedPrinted();
    void screenshot();
};

void TestFrmEnquiry::enquiryTypedSavedSearchedPrinted()
{
    // An earlier enquiry to the vendor gives the body and the person addressed.
    OfferDoc before;
    before.partyId = od::Vendors::Steel;
    before.number = QStringLiteral("7 /26-27");
    before.date = before.refDate = QDate(2026, 5, 20);
    before.kindAttn = QStringLiteral("Ms. Nair");
    before.body = QStringLiteral("Quote your best rates.");
    before.lines = {{QStringLiteral("1"), od::code(4), od::name(4), QStringLiteral("Nos"), QStringLiteral("12"),
                     QStringLiteral("7.25")}};
    QVERIFY(OfferBook(enquiryKind(), f->open()).save(before, true).done());

    PreviewRecorder previews;
    auto w = open();
    QVERIFY(!w->rtbAddr);  // the enquiry shows no address
    QVERIFY(w->chkTestCert);
    QCOMPARE(w->txtQuoteNo->text(), QStringLiteral("7 /26-27"));
    w->cmdNew_Click();
    QCOMPARE(w->txtQuoteNo->text(), QStringLiteral("8 /26-27"));
    QCOMPARE(w->txtPrefix->text(), QStringLiteral("ENQ/"));
    w->cmbCust->setCurrentIndex(w->cmbCust->findData(int(od::Vendors::Steel)));
    w->cmbCust_Click();
    QCOMPARE(w->cmbKindAttn->itemText(0), QStringLiteral("Ms. Nair"));
    w->cmbKindAttn->setCurrentIndex(0);
    QCOMPARE(w->rtbTerms->toPlainText(), QStringLiteral("Quote your best rates. "));
    w->chkTestCert->setChecked(true);

    // Item 4 proposes the vendor's last MOQ and rate; a rate of 0 is taken and the
    // last line still moves on to a new one.
    w->msflex->clickCell(0, ColCode);
    type(*w, od::code(4));
    key(*w, Qt::Key_Return);
    QCOMPARE(w->msflex->TextMatrix(1, ColMoq), QStringLiteral("12"));
    QCOMPARE(w->msflex->TextMatrix(1, ColRate), QStringLiteral("7.25"));
    key(*w, Qt::Key_Return);
    type(*w, QStringLiteral("0"));
    key(*w, Qt::Key_Return);
    QCOMPARE(w->msflex->Rows(), 3);
    type(*w, od::code(6));
    key(*w, Qt::Key_Return);
    type(*w, QStringLiteral("5"));
    key(*w, Qt::Key_Return);
    type(*w, QStringLiteral("12.5"));
    QCOMPARE(w->msflex->TextMatrix(2, ColAmount), QStringLiteral("62.50"));

    f->messages.answer(MsgAnswer::Yes);
    w->cmdSave_Click();
    QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved ."));
    QCOMPARE(w->txtTotVal->text(), QStringLiteral("62.50"));
    QCOMPARE(f->scalar(QStringLiteral("SELECT EnqNo || '|' || TestCert || '|' || TotVal FROM Enquiry WHERE EnqId = 2"))
                 .toString(),
             QStringLiteral("8 /26-27|1|62.5"));
    QCOMPARE(f->count(QStringLiteral("EnquirySub"), QStringLiteral("EnqId = 2 AND Rate = 0")), 1);

    // Search by number.
    w->txtGO->setText(QStringLiteral("1"));
    w->lblGO_Click();
    QCOMPARE(f->messages.lastText(), QStringLiteral(" NO Enquiry exists with this No."));
    w->txtGO->setText(QStringLiteral("7 /26-27"));
    w->lblGO_Click();
    QCOMPARE(w->shownId(), 1);
    QVERIFY(!w->chkTestCert->isChecked());

    // The print of the shown enquiry, and of the saved one with its note.
    w->cmdPrint_Click();
    w->cmdMoveLast_Click();
    w->cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 2);
    QCOMPARE(previews.shown[0].sheet(0)->text("A42"), QString());
    const print::Sheet& s = *previews.shown[1].sheet(0);
    QCOMPARE(s.text("E11"), QStringLiteral("ENQ/8 /26-27"));
    QCOMPARE(s.text("E13"), QStringLiteral("Ms. Nair"));
    QCOMPARE(s.text("A42"),
             QStringLiteral("Note: Enclose All Test Certificate/Warantee Card along with your Material Supply"));
    QCOMPARE(s.value("G43").toDouble(), 62.5);

    // F5 without the right on the item master says so.
    QTest::keyClick(w->txtRem, Qt::Key_F5);
    QCOMPARE(f->messages.lastText(), QStringLiteral("You have no rights to add New Items!!! Contact your administrator!!!"));
    QCOMPARE(f->messages.unanswered(), 0);
}

void TestFrmEnquiry::screenshot()
{
    OfferDoc d;
    d.partyId = od::Vendors::Steel;
    d.number = QStringLiteral("1");
    d.date = d.refDate = QDate(2026, 6, 3);
    d.kindAttn = QStringLiteral("Mr. Iyer");
    d.testCert = true;
    d.body = QStringLiteral("Please quote your lowest rates with delivery.\nTest certificates with every lot.");
    d.lines = {{QStringLiteral("1"), od::code(2), od::name(2), QStringLiteral("Kg"), QStringLiteral("500"), QStringLiteral("82")},
               {QStringLiteral("2"), od::code(9), od::name(9), QStringLiteral("Nos"), QStringLiteral("40"), QStringLiteral("0")}};
    QVERIFY(OfferBook(enquiryKind(), f->open()).save(d, true).done());
    QVERIFY(velto::test::screenshotInMainWindow(*f, QStringLiteral("mnuEnquiry"), QStringLiteral("frmenquiry.png")));
}

QTEST_MAIN(TestFrmEnquiry)
#include "tst_frmenquiry.moc"
