// The quotation screen driven as a user drives it: New, the customer pick, lines
// typed into the grid with its keys and proposals, Save, browse, search, Modify,
// Delete, the rights, the print from the screen, and a picture inside the main
// window.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "masters/parties/parties.h"
#include "core/platform/messages.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "offerfixture.h"
#include "sales/quote.h"
#include "sales/screens/frmquote.h"
#include "documents/screens/offerlines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

using namespace velto;
using namespace velto::offer;
using velto::test::Fixture;
namespace od = velto::test::offerdata;

namespace {

// Every Yes/No question the screen asked had its answer scripted.
int questionsAsked(const ScriptedMessages& m)
{
    int n = 0;
    for (const Message& s : m.shown())
        n += s.buttons == MsgButtons::YesNo ? 1 : 0;
    return n;
}

} // namespace

class TestFrmQuote : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    int scripted = 0;

    void answer(MsgAnswer a)
    {
        f->messages.answer(a);
        ++scripted;
    }

    std::unique_ptr<frmQuote> open(int rights = 12)
    {
        f->exec(QStringLiteral("UPDATE UserRights SET mnuQuote = ?, mnuItem = 12 WHERE UserId = 1"), {rights});
        auto w = std::make_unique<frmQuote>();
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()) || !w->load())
            QTest::qFail("the screen did not open", __FILE__, __LINE__);
        return w;
    }

    static void pickCustomer(frmQuote& w, int id)
    {
        w.cmbCust->setCurrentIndex(w.cmbCust->findData(id));
        w.cmbCust_Click();
    }

    static void key(frmQuote& w, int k) { QTest::keyClick(w.txtEdit(), Qt::Key(k)); }
    static void type(frmQuote& w, const QString& text) { QTest::keyClicks(w.txtEdit(), text); }

    // Types one line from its code cell: code, Enter, MOQ, Enter, rate (when given), Enter.
    static void typeLine(frmQuote& w, const QString& code, const QString& moq, const QString& rate)
    {
        type(w, code);
        key(w, Qt::Key_Return);
        type(w, moq);
        key(w, Qt::Key_Return);
        if (!rate.isEmpty())
            type(w, rate);
        key(w, Qt::Key_Return);
    }

    int saveQuote(int cust, const QString& number, const QDate& date, const QList<OfferLine>& lines)
    {
        OfferDoc d;
        d.partyId = cust;
        d.number = number;
        d.date = date;
        d.refDate = date;
        d.lines = lines;
        d.body = QStringLiteral("Terms of ") + number;
        const Outcome o = OfferBook(quoteKind(), f->open()).save(d, true);
        return o.id;
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        od::seed(*f);
        scripted = 0;
    }
    void cleanup()
    {
        // No question went unanswered.
        if (f)
            QCOMPARE(questionsAsked(f->messages), scripted);
        f.reset();
    }

    void newQuotationTypedAndSaved();
    void gridKeys();
    void checksPointAtTheCell();
    void browseSearchModifyDelete();
    void inactiveCustomerStillShown();
    void customerDeletedWhileAsking();
    void rights_data();
    void rights();
    void printFromTheScreen();
    void screenshot();
};

void TestFrmQuote::newQuotationTypedAndSaved()
{
    auto w = open();
    // An empty table: told, then a new entry at once, numbered 1 without the year.
    QCOMPARE(f->messages.shown().value(0).text, QStringLiteral("No records to Display ."));
    QVERIFY(w->newEntry());
    QCOMPARE(w->txtQuoteNo->text(), QStringLiteral("1"));
    QCOMPARE(w->txtId->text(), QStringLiteral("1"));
    QCOMPARE(w->txtPrefix->text(), QStringLiteral("QT/"));
    QVERIFY(w->cmdSave->isEnabled() && !w->cmdNew->isEnabled() && !w->cmdModify->isEnabled());
    // Only active customers are offered.
    QCOMPARE(w->cmbCust->count(), 2);

    w->rtbTerms->setPlainText(QStringLiteral("Kept from before"));
    pickCustomer(*w, od::Customers::Acme);
    QCOMPARE(w->cmbKindAttn->count(), 1);
    QCOMPARE(w->cmbKindAttn->itemText(0), QStringLiteral("Mr. Rao"));
    QCOMPARE(w->rtbAddr->toPlainText(), QStringLiteral("Plot 7, Phase II\nHosur Road\nBengaluru 560100"));
    QCOMPARE(w->rtbTerms->toPlainText(), QStringLiteral("Kept from before"));  // no earlier quotation
    w->cmbKindAttn->setEditText(QStringLiteral("Mr. Rao"));
    w->txtRefEnqNo->setText(QStringLiteral("ENQ-77"));
    w->OptLab->setChecked(true);

    // A click on the empty grid starts line 1; a typed beginning completes to the
    // first matching code, and a known item goes on to its MOQ with the defaults.
    w->msflex->clickCell(0, ColCode);
    QCOMPARE(w->msflex->Rows(), 2);
    type(*w, QStringLiteral("p-00"));
    QCOMPARE(w->lstItemCode->currentItem()->text(), QStringLiteral("P-001"));
    key(*w, Qt::Key_Return);
    QCOMPARE(w->msflex->Col(), int(ColMoq));
    QCOMPARE(w->msflex->TextMatrix(1, ColCode), QStringLiteral("P-001"));
    QCOMPARE(w->msflex->TextMatrix(1, ColName), od::name(1));
    QCOMPARE(w->msflex->TextMatrix(1, ColUnit), QStringLiteral("Nos"));
    QCOMPARE(w->msflex->TextMatrix(1, ColMoq), QStringLiteral("0"));  // the master's rate, MOQ 0
    QCOMPARE(w->msflex->TextMatrix(1, ColRate), QStringLiteral("10"));
    type(*w, QStringLiteral("5"));
    key(*w, Qt::Key_Return);
    QCOMPARE(w->msflex->Col(), int(ColRate));
    type(*w, QStringLiteral("12.5"));
    QCOMPARE(w->msflex->TextMatrix(1, ColAmount), QStringLiteral("62.50"));
    key(*w, Qt::Key_Return);  // a complete last line: line 2
    QCOMPARE(w->msflex->Rows(), 3);
    QCOMPARE(w->msflex->TextMatrix(2, ColSlNo), QStringLiteral("2"));
    // A code picked from the list itself.
    type(*w, QStringLiteral("P-01"));
    const QList<QListWidgetItem*> found = w->lstItemCode->findItems(QStringLiteral("P-012"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    w->lstItemCode->setCurrentItem(found.first());
    emit w->lstItemCode->itemDoubleClicked(found.first());
    QCOMPARE(w->msflex->TextMatrix(2, ColCode), QStringLiteral("P-012"));
    QCOMPARE(w->msflex->Col(), int(ColMoq));
    type(*w, QStringLiteral("3"));
    key(*w, Qt::Key_Return);
    key(*w, Qt::Key_Return);  // the proposed rate 120 kept
    QCOMPARE(w->msflex->Rows(), 4);
    key(*w, Qt::Key_Up);  // the empty last line goes
    QCOMPARE(w->msflex->Rows(), 3);

    // A total typed by hand is replaced by the sum.
    w->txtTotVal->setText(QStringLiteral("1"));
    answer(MsgAnswer::Yes);
    w->cmdSave_Click();
    QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved ."));
    QCOMPARE(w->txtTotVal->text(), QStringLiteral("422.50"));
    QCOMPARE(f->count(QStringLiteral("Quote")), 1);
    QCOMPARE(f->scalar(QStringLiteral("SELECT QuoteNo || '|' || KindAttn || '|' || RefEnqNo || '|' || MfgORLab || '|' || "
                                      "TotVal || '|' || NoOfItems FROM Quote"))
                 .toString(),
             QStringLiteral("1|Mr. Rao|ENQ-77|0|422.5|2"));
    QCOMPARE(f->scalar(QStringLiteral("SELECT group_concat(ItemId || ':' || MOQ || ':' || Rate, ' ') FROM "
                                      "(SELECT * FROM QuoteSub ORDER BY SlNo)"))
                 .toString(),
             QStringLiteral("1:5.0:12.5 12:3.0:120.0"));

    // Browse state on the saved quotation, its header and grid closed until New.
    QVERIFY(!w->newEntry());
    QCOMPARE(w->shownId(), 1);
    QVERIFY(!w->cmdSave->isEnabled() && w->cmdNew->isEnabled() && w->cmdModify->isEnabled());
    QVERIFY(!w->cmbCust->isEnabled() && !w->txtQuoteNo->isEnabled() && !w->msflex->isEditable());

    // The next New numbers with the year, and the customer's terms come back.
    w->cmdNew_Click();
    QCOMPARE(w->txtQuoteNo->text(), QStringLiteral("2 /26-27"));
    QCOMPARE(w->txtId->text(), QStringLiteral("2"));
    pickCustomer(*w, od::Customers::Acme);
    QCOMPARE(w->rtbTerms->toPlainText(), QStringLiteral("Kept from before "));
    // The line's MOQ cell now proposes the customer's last quotation of the item.
    w->msflex->clickCell(0, ColCode);
    typeLine(*w, QStringLiteral("P-012"), QString(), QString());
    QCOMPARE(w->msflex->TextMatrix(1, ColMoq), QStringLiteral("3"));
    QCOMPARE(w->msflex->TextMatrix(1, ColRate), QStringLiteral("120"));
}

void TestFrmQuote::gridKeys()
{
    auto w = open();
    pickCustomer(*w, od::Customers::Bharat);
    FlexGrid* g = w->msflex;
    g->clickCell(0, ColCode);
    // Enter on an empty code does nothing; Down on an incomplete last line adds none.
    key(*w, Qt::Key_Return);
    QCOMPARE(g->Col(), int(ColCode));
    key(*w, Qt::Key_Down);
    QCOMPARE(g->Rows(), 2);
    key(*w, Qt::Key_Up);  // nothing on line 1
    QCOMPARE(g->Rows(), 2);
    // An unknown code goes to the name; name and unit must be filled to move on.
    type(*w, QStringLiteral("XYZ"));
    key(*w, Qt::Key_Return);
    QCOMPARE(g->Col(), int(ColName));
    key(*w, Qt::Key_Return);
    QCOMPARE(g->Col(), int(ColName));
    type(*w, QStringLiteral("Special"));
    key(*w, Qt::Key_Return);
    QCOMPARE(g->Col(), int(ColUnit));
    type(*w, QStringLiteral("Box"));
    key(*w, Qt::Key_Return);
    // An unknown item has no proposal: MOQ and rate are emptied.
    QCOMPARE(g->Col(), int(ColMoq));
    QCOMPARE(g->TextMatrix(1, ColRate), QString());
    // Letters, a minus sign and a second point never reach the MOQ.
    type(*w, QStringLiteral("-1a.5.5"));
    QCOMPARE(g->TextMatrix(1, ColMoq), QStringLiteral("1.55"));
    key(*w, Qt::Key_Return);
    QCOMPARE(g->Col(), int(ColRate));
    type(*w, QStringLiteral("2"));
    QCOMPARE(g->TextMatrix(1, ColAmount), QStringLiteral("3.10"));
    // Right from the rate of the last line stays; Left at the start goes back.
    key(*w, Qt::Key_Right);
    QCOMPARE(g->Col(), int(ColRate));
    w->txtEdit()->setCursorPosition(0);
    key(*w, Qt::Key_Left);
    QCOMPARE(g->Col(), int(ColMoq));
    // Entering the MOQ of a known item proposes MOQ and rate again, over typed values.
    g->openCell(1, ColCode);
    w->txtEdit()->selectAll();
    type(*w, QStringLiteral("P-004"));
    QCOMPARE(g->TextMatrix(1, ColName), od::name(4));  // a full code fills at once
    g->openCell(1, ColMoq);
    QCOMPARE(g->TextMatrix(1, ColMoq), QStringLiteral("0"));
    QCOMPARE(g->TextMatrix(1, ColRate), QStringLiteral("40"));
    // Down on a complete last line adds one; a click on the amount edits the rate.
    type(*w, QStringLiteral("2"));
    key(*w, Qt::Key_Down);
    QCOMPARE(g->Rows(), 3);
    g->clickCell(1, ColAmount);
    QApplication::processEvents();
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->Col(), int(ColRate));
    QVERIFY(g->isEditorVisible());
    // The grid losing the focus brings the total up to date.
    w->txtRem->setFocus();
    QApplication::processEvents();
    QCOMPARE(w->txtTotVal->text(), QStringLiteral("80.00"));
}

void TestFrmQuote::checksPointAtTheCell()
{
    auto w = open();
    f->messages.clear();
    w->cmdSave_Click();
    QCOMPARE(f->messages.lastText(), QStringLiteral("Please Select a Customer....."));
    pickCustomer(*w, od::Customers::Acme);
    w->txtQuoteNo->clear();
    w->cmdSave_Click();
    QCOMPARE(f->messages.lastText(), QStringLiteral("Enter the Quotation Number..... "));
    QCOMPARE(QApplication::focusWidget(), w->txtQuoteNo);
    w->txtQuoteNo->setText(QStringLiteral("1"));
    w->cmdSave_Click();
    QCOMPARE(f->messages.lastText(), QStringLiteral("Please Enter the item details by clicking the grid heading..."));
    QCOMPARE(f->messages.shown().last().icon, MsgIcon::Information);
    w->msflex->clickCell(0, ColCode);
    typeLine(*w, QStringLiteral("P-002"), QStringLiteral("4"), QString());
    typeLine(*w, QStringLiteral("P-003"), QStringLiteral("1"), QStringLiteral("0"));
    w->cmdSave_Click();
    QCOMPARE(f->messages.lastText(), QStringLiteral("Enter the Valid Rate "));
    QCOMPARE(w->msflex->Row(), 2);
    QCOMPARE(w->msflex->Col(), int(ColRate));
    QVERIFY(w->msflex->isEditorVisible());
    QCOMPARE(f->count(QStringLiteral("Quote")), 0);

    // A number another quotation of the year holds is refused before the question.
    saveQuote(od::Customers::Bharat, QStringLiteral("1"), QDate(2026, 5, 1),
              {{QStringLiteral("1"), od::code(1), od::name(1), QStringLiteral("Nos"), QStringLiteral("1"), QStringLiteral("1")}});
    type(*w, QStringLiteral("7"));
    w->cmdSave_Click();
    QCOMPARE(f->messages.lastText(), QStringLiteral(" A Record with same Quotation No. already exist..."));
    QCOMPARE(f->count(QStringLiteral("Quote")), 1);
}

void TestFrmQuote::browseSearchModifyDelete()
{
    auto line = [](int item, const char* moq, const char* rate) {
        return OfferLine{QStringLiteral("1"), od::code(item), od::name(item), QStringLiteral("Nos"),
                         QString::fromLatin1(moq), QString::fromLatin1(rate)};
    };
    saveQuote(od::Customers::Acme, QStringLiteral("1"), QDate(2026, 4, 2), {line(1, "1", "10")});
    saveQuote(od::Customers::Bharat, QStringLiteral("2 /26-27"), QDate(2026, 4, 3), {line(2, "2", "20")});
    saveQuote(od::Customers::Acme, QStringLiteral("3 /26-27"), QDate(2026, 4, 4), {line(3, "3", "30")});
    auto w = open();
    QCOMPARE(w->txtQuoteNo->text(), QStringLiteral("3 /26-27"));  // opens on the latest
    w->cmdMoveNext_Click();                                        // wraps to the first
    QCOMPARE(w->txtQuoteNo->text(), QStringLiteral("1"));
    w->cmdMovePrevious_Click();  // wraps to the last
    QCOMPARE(w->txtQuoteNo->text(), QStringLiteral("3 /26-27"));
    w->cmdMoveFirst_Click();
    QCOMPARE(w->cmbCust->currentText(), od::AcmeName);
    QCOMPARE(w->msflex->TextMatrix(1, ColAmount), QStringLiteral("10.00"));
    QCOMPARE(w->txtTotVal->text(), QStringLiteral("10.00"));
    QVERIFY(w->optMfg->isChecked());

    // Modify rewrites the header and replaces the lines. Outside a new entry a
    // known code goes on to the name, then the unit, then the MOQ.
    w->cmdMoveNext_Click();
    QCOMPARE(w->txtQuoteNo->text(), QStringLiteral("2 /26-27"));
    w->msflex->openCell(1, ColRate);
    type(*w, QStringLiteral("25"));
    key(*w, Qt::Key_Return);
    type(*w, od::code(5));
    for (int i = 0; i < 3; ++i)
        key(*w, Qt::Key_Return);
    QCOMPARE(w->msflex->Col(), int(ColMoq));
    type(*w, QStringLiteral("2"));
    key(*w, Qt::Key_Return);
    type(*w, QStringLiteral("5"));
    w->txtRem->setText(QStringLiteral("call back"));
    answer(MsgAnswer::No);
    w->cmdModify_Click();
    QCOMPARE(f->count(QStringLiteral("QuoteSub"), QStringLiteral("QuoteId = 2")), 1);
    answer(MsgAnswer::Yes);
    w->cmdModify_Click();
    QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified."));
    QCOMPARE(f->count(QStringLiteral("QuoteSub"), QStringLiteral("QuoteId = 2")), 2);
    QCOMPARE(f->scalar(QStringLiteral("SELECT TotVal FROM Quote WHERE QuoteId = 2")).toDouble(), 60.0);
    QCOMPARE(f->scalar(QStringLiteral("SELECT Remark FROM Quote WHERE QuoteId = 2")).toString(), QStringLiteral("call back"));

    // Search ends a new entry and keeps the browse position.
    w->cmdNew_Click();
    w->txtGO->setText(QStringLiteral("9"));
    w->lblGO_Click();
    QCOMPARE(f->messages.lastText(), QStringLiteral(" NO Quotation exists with this No."));
    QVERIFY(w->newEntry());
    w->txtGO->setText(QStringLiteral(" 3 /26-27 "));
    w->lblGO_Click();
    QVERIFY(!w->newEntry());
    QCOMPARE(w->shownId(), 3);
    QVERIFY(!w->cmdSave->isEnabled() && w->cmdModify->isEnabled());
    QVERIFY(!w->msflex->isEditable());
    w->cmdMovePrevious_Click();
    QCOMPARE(w->txtQuoteNo->text(), QStringLiteral("1"));
    w->cmdMoveNext_Click();
    QCOMPARE(w->shownId(), 2);

    // Delete: the first quotation is shown next.
    answer(MsgAnswer::Yes);
    w->cmdDelete_Click();
    QCOMPARE(f->messages.lastText(), QStringLiteral("Record Deleted Successfully."));
    QCOMPARE(f->count(QStringLiteral("Quote")), 2);
    QCOMPARE(f->count(QStringLiteral("QuoteSub"), QStringLiteral("QuoteId = 2")), 0);
    QCOMPARE(w->txtQuoteNo->text(), QStringLiteral("1"));
    // A quotation another workstation deleted meanwhile is not reported as deleted.
    f->exec(QStringLiteral("DELETE FROM Quote WHERE QuoteId = 1"));
    answer(MsgAnswer::Yes);
    w->cmdDelete_Click();
    QVERIFY(f->messages.lastText().startsWith(QStringLiteral("The quotation was not deleted.")));
    QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
}

void TestFrmQuote::inactiveCustomerStillShown()
{
    saveQuote(od::Customers::Deccan, QStringLiteral("1"), QDate(2026, 4, 2),
              {{QStringLiteral("1"), od::code(1), od::name(1), QStringLiteral("Nos"), QStringLiteral("1"), QStringLiteral("1")}});
    auto w = open();
    QCOMPARE(w->cmbCust->currentText(), od::DeccanName);
    QCOMPARE(w->partyId(), int(od::Customers::Deccan));
    QCOMPARE(w->rtbAddr->toPlainText(), QStringLiteral("Hyderabad"));
    // Modify keeps the customer.
    answer(MsgAnswer::Yes);
    w->cmdModify_Click();
    QCOMPARE(f->scalar(QStringLiteral("SELECT CustId FROM Quote")).toInt(), int(od::Customers::Deccan));
    // A new entry offers the active customers only.
    w->cmdNew_Click();
    QCOMPARE(w->cmbCust->findData(int(od::Customers::Deccan)), -1);
}

// The customer deleted at another workstation while Save asks: refused, naming him,
// nothing stored; the list no longer offers him and takes the focus.
void TestFrmQuote::customerDeletedWhileAsking()
{
    auto w = open();
    QVERIFY(w->newEntry());
    pickCustomer(*w, od::Customers::Acme);
    const QString name = w->cmbCust->currentText();
    w->msflex->clickCell(0, ColCode);
    typeLine(*w, QStringLiteral("P-001"), QStringLiteral("5"), QStringLiteral("12.5"));
    key(*w, Qt::Key_Up);
    test::WhileAsking elsewhere(f->messages, [&] {
        clsProd other;
        other.dbconnection = f->open();
        const MasterDecl d = partyDecl(PartyKind::Customer);
        QVERIFY(MasterTable(other, d).remove(od::Customers::Acme).done());
        other.dbconnection = QSqlDatabase();
    });
    answer(MsgAnswer::Yes);
    w->cmdSave_Click();
    QVERIFY(elsewhere.acted());
    QCOMPARE(f->messages.lastText(),
             QStringLiteral("The customer %1 no longer exists: another workstation may have deleted it. Nothing was saved.").arg(name));
    QCOMPARE(f->count(QStringLiteral("Quote")), 0);
    QCOMPARE(w->cmbCust->findData(od::Customers::Acme), -1);
    QCOMPARE(QApplication::focusWidget(), w->cmbCust);
}

void TestFrmQuote::rights_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("on");  // N New, M Modify, D Delete, P Printer
    QTest::newRow("1 view") << 1 << "";
    QTest::newRow("3 new") << 3 << "NP";
    QTest::newRow("7 modify") << 7 << "NMP";
    QTest::newRow("12 all") << 12 << "NMDP";
}

void TestFrmQuote::rights()
{
    QFETCH(int, value);
    QFETCH(QString, on);
    saveQuote(od::Customers::Acme, QStringLiteral("1"), QDate(2026, 4, 2),
              {{QStringLiteral("1"), od::code(1), od::name(1), QStringLiteral("Nos"), QStringLiteral("1"), QStringLiteral("1")}});
    auto w = open(value);
    QCOMPARE(w->cmdNew->isEnabled(), on.contains('N'));
    QCOMPARE(w->cmdModify->isEnabled(), on.contains('M'));
    QCOMPARE(w->cmdDelete->isEnabled(), on.contains('D'));
    QCOMPARE(w->cmdPrint->isEnabled(), on.contains('P'));
    QVERIFY(!w->cmdSave->isEnabled());
    // The handlers check the right themselves.
    w->cmdModify->setEnabled(true);
    w->cmdDelete->setEnabled(true);
    if (value >= 7)
        answer(MsgAnswer::No);
    w->cmdModify_Click();
    if (value >= 12)
        answer(MsgAnswer::No);
    w->cmdDelete_Click();
    QCOMPARE(f->count(QStringLiteral("Quote")), 1);
}

void TestFrmQuote::printFromTheScreen()
{
    PreviewRecorder previews;
    auto w = open();
    pickCustomer(*w, od::Customers::Acme);
    w->msflex->clickCell(0, ColCode);
    for (int i = 1; i <= 10; ++i)
        typeLine(*w, od::code(i), QStringLiteral("2"), QString());
    key(*w, Qt::Key_Up);
    QCOMPARE(w->msflex->dataRowCount(), 10);
    w->txtTotVal_DblClick();
    // A new quotation: No prints what the screen shows, unsaved.
    answer(MsgAnswer::No);
    w->cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 1);
    QCOMPARE(previews.shown[0].sheetCount(), 2);
    QCOMPARE(previews.shown[0].sheet(0)->text("E11"), QStringLiteral("QT/1"));
    QCOMPARE(previews.shown[0].sheet(0)->text("B32"), od::code(10) + QStringLiteral("  ") + od::name(10));
    QCOMPARE(previews.shown[0].sheet(1)->value("G43").toDouble(), 1100.0);
    QCOMPARE(f->count(QStringLiteral("Quote")), 0);
    // Yes saves and prints nothing.
    answer(MsgAnswer::Yes);
    answer(MsgAnswer::Yes);  // "Are You Sure To Save ?"
    w->cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 1);
    QCOMPARE(f->count(QStringLiteral("Quote")), 1);
    w->cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 2);
    // Without the company's settings row the print refuses.
    f->exec(QStringLiteral("DELETE FROM Misc"));
    w->cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 2);
    QCOMPARE(f->messages.lastText(), CompanyRowMissingText);
}

void TestFrmQuote::screenshot()
{
    saveQuote(od::Customers::Acme, QStringLiteral("1"), QDate(2026, 6, 2),
              {{QStringLiteral("1"), od::code(1), od::name(1), QStringLiteral("Nos"), QStringLiteral("25"), QStringLiteral("12.5")},
               {QStringLiteral("2"), od::code(7), od::name(7), QStringLiteral("Kg"), QStringLiteral("4.5"), QStringLiteral("310")}});
    f->exec(QStringLiteral("UPDATE Quote SET KindAttn = 'Mr. Rao', RefEnqNo = 'ENQ-77'"));
    QVERIFY(velto::test::screenshotInMainWindow(*f, QStringLiteral("mnuQuote"), QStringLiteral("frmquote.png"),
                                                [](QWidget* s) {
                                                    auto* q = qobject_cast<frmQuote*>(s);
                                                    QVERIFY(q);
                                                    QCOMPARE(q->msflex->dataRowCount(), 2);
                                                }));
}

QTEST_MAIN(TestFrmQuote)
#include "tst_frmquote.moc"
