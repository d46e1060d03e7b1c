// The payment screen: its checks in order, the pick lists and their keys, the
// amount in words, the buttons by rights and the handlers that refuse without them,
// browsing, an empty ledger, and Save, Modify and Delete through the screen.
#include "accounts/screens/frmpayments.h"
#include "accounts/screens/voucherpicklist.h"
#include "accounts/advances.h"
#include "accounts/voucher.h"
#include "accountsdata.h"

#include "core/platform/clsprod.h"
#include "core/platform/mastertable.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/optionaldateedit.h"
#include "fixtureend.h"
#include "masters/parties/accountmasters.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velto;
using namespace velto::test;
using accounts::Kind;
using accounts::Voucher;
using namespace velto::test::accountsdata;

namespace {

// Return is sent straight to the given widget, whether or not it has the focus. The screen's
// handlers do the rest: a text box takes the highlighted pick list entry and moves on, and the
// amount box also fills the bills grid.
void enter(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

// Texts come back in row order, so a comparison with the result checks the sorting of a pick list
// as well as its contents.
QStringList listTexts(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Stores a payment through accounts::saveVoucher without the screen, so that a test can open on
// existing records. No bank is set, and browseWraps relies on such a voucher being shown as cash.
// The default type suits an ordinary head such as Rent; an advance has to be asked for.
int seedPayment(MastersFixture& f, int head, const QString& party, const char* amount, int type = accounts::type::Automatic)
{
    Voucher v;
    v.kind = Kind::Payment;
    v.date = QDateTime(QDate(2026, 6, 10), QTime(0, 0));
    v.head = head;
    v.party = party;
    v.type = type;
    // One line only: the amount, with the other two members left empty because no bill is tied to
    // it.
    v.lines = {{parseNumber(QString::fromLatin1(amount)), {}, {}}};
    const DocOutcome o = accounts::saveVoucher(f.open(), &v);
    // A failed save only prints a warning and the test runs on, so bad seed data shows up as a
    // later comparison that fails. Look for this warning first.
    if (!o.ok())
        qWarning("%s", qPrintable(o.text));
    return v.id;
}

// A new cash voucher typed in.
void fillCash(frmPayments& w, const QString& head, const QString& party, const QString& payType, const QString& amount)
{
    // New comes first because the boxes of a saved voucher are read-only. The head is typed before
    // the payee and the type because the lists offered for those two depend on it.
    w.cmdNew_Click();
    w.optCash->setChecked(true);
    typeInto(w.txtExpType, head);
    typeInto(w.txtToWhom, party);
    typeInto(w.txtPayType, payType);
    typeInto(w.txtAmount, amount);
}

} // namespace

// QTest calls init and cleanup around each test and around each row of a data-driven one, so no
// test sees another's records or messages. A screen is held by a local pointer in the test and is
// therefore destroyed before cleanup ends the fixture it works on.
class TstFrmPayments : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;
    // 12 is the highest level in buttonsByRights and the one that allows Delete, so tests that
    // don't concern rights are not stopped by them.
    std::unique_ptr<frmPayments> open(int rights = 12) { return f->openScreen<frmPayments>(QStringLiteral("mnuPayments"), rights); }

private slots:
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { test::endFixture(f); }

    // With no voucher to show, the screen tells the user once and goes straight into a new one:
    // both numbers stand at 1, Save is enabled, and New is disabled because a new voucher is
    // already open.
    void emptyLedgerStartsNew()
    {
        auto w = open();
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Records to Display..."));
        QCOMPARE(w->lblId->text(), QStringLiteral("1"));
        QCOMPARE(w->lblPayId->text(), QStringLiteral("1"));
        QVERIFY(w->cmdSave->isEnabled());
        QVERIFY(!w->cmdNew->isEnabled());
        QVERIFY(w->optBank->isChecked());
        QCOMPARE(w->DTPPayDate->date(), QDate(2026, 6, 15));
        // A null date means that no cheque date was given. It must not fall back to today, since
        // Save refuses a cheque date that has no cheque number.
        QVERIFY(w->DTPCHDate->dateOrNull().isNull());
        // The cheque date box: a date typed or set, and emptied again by Delete.
        w->DTPCHDate->setDateOrNull(QDate(2026, 6, 20));
        QCOMPARE(w->DTPCHDate->dateOrNull(), QDate(2026, 6, 20));
        QTest::keyClick(w->DTPCHDate, Qt::Key_Delete);
        QVERIFY(w->DTPCHDate->dateOrNull().isNull());
        QVERIFY(w->DTPCHDate->isEmpty());
        QCOMPARE(w->cmbBank->count(), 2);
        QCOMPARE(w->cmbBank->currentIndex(), -1);  // two banks: none chosen by itself
    }

    // Each row gives one faulty voucher, the message it must produce and the name of the box that
    // must get the focus. The eight parts of setup are read by position, so an unused part still
    // needs its separator.
    void validateInOrder_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // setup: way|bank|cheque no|cheque date|head|party|type|amount
        QTest::newRow("bank without account") << "bank||||Rent|x|Automatic Selection|10" << "Please Select a bank..." << "cmbBank";
        // The two cheque rows are a pair: a number and a date must be given together or not at
        // all. The focus goes to the cheque number in both cases, also when it is the date that is
        // missing.
        QTest::newRow("cheque date without number") << "bank|1||2026-06-20|Rent|x|Automatic Selection|10"
                                                    << "Please enter the cheque number..." << "txtChNo";
        QTest::newRow("cheque number without date") << "bank|1|55||Rent|x|Automatic Selection|10"
                                                    << "Please enter the cheque Date..." << "txtChNo";
        // The text Nothing is not one of the heads, so a head has to be known and not merely
        // filled in.
        QTest::newRow("no head") << "cash||||Nothing|x|Automatic Selection|10" << "Please Enter the Expense Type..."
                                 << "txtExpType";
        // The payee here is two blanks, which must count as empty.
        QTest::newRow("no payee") << "cash||||Rent|  |Automatic Selection|10" << "Please Enter the 'Pay To' Whom?"
                                  << "txtToWhom";
        // Staff may only be paid by Automatic Selection, so a type that is valid for other heads
        // is refused, and the message names the one allowed.
        QTest::newRow("staff advance") << "cash||||Staff|Ravi Kumar|Pay - Advance|10"
                                       << "Please Enter a Valid Pay Type Automatic Selection" << "txtPayType";
        // An ordinary head such as Rent has no bills to choose from, so it takes Automatic
        // Selection or Pay - Advance but not Manual Selection.
        QTest::newRow("own head manual") << "cash||||Rent|x|Manual Selection|10"
                                         << "Please Enter a Valid Pay Type Automatic Selection / Pay - Advance" << "txtPayType";
        // The word pay is only the beginning of Pay - Advance. Without Enter on the pick list it
        // is not completed, and Save must not guess the rest.
        QTest::newRow("vendor no type")
            << "cash||||Vendors|Steel Traders|pay|10"
            << "Please Enter a Valid Pay Type Pay - Advance / Automatic Selection / Manual Selection / Opening Balance"
            << "txtPayType";
        // 0.004 is above zero but rounds to 0.00 at two decimals, so it has to be refused as no
        // amount.
        QTest::newRow("no amount") << "cash||||Rent|x|Automatic Selection|0.004" << "Please Enter the Amount..." << "txtAmount";
        // This name is refused for Staff and is also absent from the payees that
        // listsAndTheirGroups expects under that head. The blank at the end of the message is part
        // of the compared text.
        QTest::newRow("inactive staff") << "cash||||Staff|Meena Iyer|Automatic Selection|10" << "Staff does not exists "
                                        << "txtToWhom";
        QTest::newRow("unknown vendor") << "cash||||Vendors|Nobody|Pay - Advance|10" << "Vendor does not exists "
                                        << "txtToWhom";
        QTest::newRow("unknown sub-contractor") << "cash||||Sub-Contractors|Nobody|Pay - Advance|10"
                                                << "Supplier does not exists " << "txtToWhom";
    }
    void validateInOrder()
    {
        // s holds the parts of setup in the order given above the rows: s[0] is the way of paying
        // and s[7] the amount.
        const auto [s, message, focus] = refusalRow();
        auto w = open();
        // Qt gives the keyboard focus only within the active window. Without this call focusWidget
        // could be null and the focus check below would crash.
        QApplication::setActiveWindow(w.get());
        w->cmdNew_Click();
        (s[0] == QLatin1String("bank") ? w->optBank : w->optCash)->setChecked(true);
        // The bank in setup counts from 1 while the combo box counts from 0: "1" selects index 0,
        // and an empty part gives -1, no bank chosen.
        w->cmbBank->setCurrentIndex(s[1].isEmpty() ? -1 : s[1].toInt() - 1);
        w->txtChNo->setText(s[2]);
        // An empty part does not parse and gives an invalid date, which leaves the cheque date box
        // empty.
        w->DTPCHDate->setDateOrNull(QDate::fromString(s[3], Qt::ISODate));
        w->txtExpType->setText(s[4]);
        w->txtToWhom->setText(s[5]);
        w->txtPayType->setText(s[6]);
        w->txtAmount->setText(s[7]);
        // Opening on an empty ledger has already shown a message. It is cleared so that the last
        // one can only come from Save.
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->messages.shown().last().title, QStringLiteral("VELTO"));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A refusal must also leave the table untouched, not just show its message.
        QCOMPARE(f->count("FundTrans"), 0);
    }

    // The bank paid from is deleted at another workstation while Save asks: refused
    // naming it, nothing stored, and the bank list read again with the focus on it.
    void bankDeletedWhileAsking()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        fillCash(*w, QStringLiteral("Rent"), QStringLiteral("Landlord"), QStringLiteral("Automatic Selection"),
                 QStringLiteral("100"));
        w->optBank->setChecked(true);
        w->cmbBank->setCurrentIndex(w->cmbBank->findData(int(Banks::Canara)));
        // The name is read before Save, because the deleted bank is gone from the list afterwards
        // and the message must still name it.
        const QString bank = w->cmbBank->currentText();
        QVERIFY(!bank.isEmpty());
        // The deletion runs over a connection of its own, as it would from another workstation,
        // and not over the one the screen uses.
        QSqlDatabase other = f->open();
        {
            // The callback runs while the question is on show, which is after the first checks and
            // before the write. The block ends its effect before the results are compared.
            test::WhileAsking elsewhere(f->messages, [&] {
                clsProd p;
                p.dbconnection = other;
                // Inside a lambda QVERIFY returns from the lambda only. A failure is still
                // recorded, but the outer test carries on.
                QVERIFY(MasterTable(p, accountmasters::bankDecl()).remove(Banks::Canara).done());
            });
            f->messages.answer(MsgAnswer::Yes);
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            // Proves that the deletion really took place during the question; otherwise the checks
            // below would say nothing about this case.
            QVERIFY(elsewhere.acted());
        }
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("The bank %1 no longer exists: another workstation may have deleted it. Nothing was saved.").arg(bank));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(f->count("FundTrans"), 0);
        // findData gives -1 when no entry has the key, so the bank has left the list on the screen
        // and not only the table.
        QCOMPARE(w->cmbBank->findData(int(Banks::Canara)), -1);
        QCOMPARE(QApplication::focusWidget(), w->cmbBank);
    }

    void listsAndTheirGroups()
    {
        // For an ordinary head the payee list comes from earlier payments. Landlord is stored
        // before Agent, yet Agent must be listed first, and Power Board must not appear under Rent
        // because it was paid under another head.
        seedPayment(*f, Expenses::Rent, QStringLiteral("Landlord"), "100");
        seedPayment(*f, Expenses::Rent, QStringLiteral("Agent"), "100");
        seedPayment(*f, Expenses::Power, QStringLiteral("Power Board"), "100");
        auto w = open();
        QApplication::setActiveWindow(w.get());
        w->cmdNew_Click();
        w->txtExpType->setFocus();
        QVERIFY(w->lstView->isVisible());
        // The four heads with a meaning of their own come first, followed by the ordinary heads in
        // alphabetical order.
        QCOMPARE(listTexts(w->lstView), (QStringList{"Salary Advance", "Staff", "Sub-Contractors", "Vendors", "Electricity",
                                                     "Rent"}));
        struct Case {
            const char* head;
            QStringList payees;
            QStringList types;
        };
        const QList<Case> cases{
            {"Staff", {RaviName, SureshName}, {"Automatic Selection"}},
            {"Vendors", {QStringLiteral("Acme Engineering"), SteelName},
             {"Automatic Selection", "Manual Selection", "Opening Balance", "Pay - Advance"}},
            {"Sub-Contractors", {HeatTreatName, PrecisionName},
             {"Automatic Selection", "Manual Selection", "Opening Balance", "Pay - Advance"}},
            {"Rent", {"Agent", "Landlord"}, {"Automatic Selection", "Pay - Advance"}},
        };
        for (const Case& c : cases) {
            // The head is changed before the focus moves, so each pass shows that the payee and
            // type lists are filled for the head now in the box and not for the one before.
            w->txtExpType->setText(QString::fromLatin1(c.head));
            w->txtToWhom->setFocus();
            // One list widget serves all three boxes, so its owner has to follow the focus;
            // otherwise a picked entry would land in the wrong box.
            QCOMPARE(w->pickList->owner(), w->txtToWhom);
            QCOMPARE(listTexts(w->lstView), c.payees);
            w->txtPayType->setFocus();
            QCOMPARE(listTexts(w->lstView), c.types);
        }
        // Other inputs hide the list; the date leaves it as it is.
        w->DTPPayDate->setFocus();
        QVERIFY(w->lstView->isVisible());
        w->txtDesc->setFocus();
        QVERIFY(w->lstView->isHidden());
        QCOMPARE(w->lstView->count(), 0);
    }

    void prefixEnterAndTheWalk()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        w->cmdNew_Click();
        // Three small letters are enough to highlight Vendors: the match is on the beginning of
        // the text and ignores case. Typing only highlights; it is Enter that copies the entry
        // into the box.
        typeInto(w->txtExpType, QStringLiteral("ven"));
        QCOMPARE(w->lstView->currentItem()->text(), QStringLiteral("Vendors"));
        enter(w->txtExpType);
        QCOMPARE(w->txtExpType->text(), QStringLiteral("Vendors"));
        // The screen works with the code behind the head, and 3 stands for Vendors. seedPayment is
        // given the same 3 further down.
        QCOMPARE(w->headCode(), 3);
        QCOMPARE(QApplication::focusWidget(), w->txtToWhom);
        QTest::keyClicks(w->txtToWhom, QStringLiteral("STEEL"));
        enter(w->txtToWhom);
        QCOMPARE(w->txtToWhom->text(), SteelName);
        QCOMPARE(QApplication::focusWidget(), w->txtPayType);
        QTest::keyClicks(w->txtPayType, QStringLiteral("pay"));
        QCOMPARE(w->lstView->currentItem()->text(), QStringLiteral("Pay - Advance"));
        enter(w->txtPayType);
        QCOMPARE(w->txtPayType->text(), QStringLiteral("Pay - Advance"));
        QCOMPARE(w->typeCode(), 4);
        QCOMPARE(QApplication::focusWidget(), w->txtAmount);
        QVERIFY(w->lstView->isHidden());
        // The amount box drops what cannot belong to a number: the letter a and the second point
        // are ignored, so 12a.5.0 leaves 12.50.
        QTest::keyClicks(w->txtAmount, QStringLiteral("12a.5.0"));
        QCOMPARE(w->txtAmount->text(), QStringLiteral("12.50"));
        enter(w->txtAmount);
        QCOMPARE(QApplication::focusWidget(), w->txtDesc);
        enter(w->txtDesc);
        QCOMPARE(QApplication::focusWidget(), w->cmdSave);
        // A double click copies the entry only while Save is enabled.
        w->txtExpType->setFocus();
        auto doubleClick = [&](int row) {
            QApplication::processEvents();  // the list shown again is laid out
            QListWidgetItem* item = w->lstView->item(row);
            const QPoint at = w->lstView->visualItemRect(item).center();
            // A double click as the system sends it: a click, then the double click.
            QTest::mouseClick(w->lstView->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w->lstView->viewport(), Qt::LeftButton, {}, at);
        };
        // Row 1 of the head list is Staff. A double click copies the text but keeps the focus in
        // the box, unlike Enter, which moves on.
        doubleClick(1);
        QCOMPARE(w->txtExpType->text(), QStringLiteral("Staff"));
        QCOMPARE(QApplication::focusWidget(), w->txtExpType);
        // With Save disabled the voucher is only being looked at, so a double click on row 0,
        // Salary Advance, must leave Staff in place.
        w->cmdSave->setEnabled(false);
        doubleClick(0);
        QCOMPARE(w->txtExpType->text(), QStringLiteral("Staff"));
        w->cmdSave->setEnabled(true);
        // A typed text matching nothing selects nothing, and Enter keeps the text.
        typeInto(w->txtExpType, QStringLiteral("zz"));
        // Both outcomes are accepted, no current entry or one that is not selected, because Enter
        // takes nothing in either case.
        QVERIFY(!w->lstView->currentItem() || !w->lstView->currentItem()->isSelected());
        // The date goes to the bank on Bank, the bank on to the cheque.
        w->optBank->setChecked(true);
        w->DTPPayDate->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->cmbBank);
        // In a plain combo box Down would change the selected bank. Here it walks to the next
        // input, and Up in the cheque number walks back.
        QTest::keyClick(w->cmbBank, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w->txtChNo);
        QTest::keyClick(w->txtChNo, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), w->cmbBank);
    }

    // The expected words are built with MoneyToWords itself, so these rows test how the parts are
    // joined and not the wording of a number. With no rupees the first part and the And fall away;
    // 1500.999 rounds to 1501 and so has no paise; zero gives no text at all.
    void amountInWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("words");
        QTest::newRow("rupees and paise") << "1250.50"
                                          << clsProd::MoneyToWords(1250) + " And " + clsProd::MoneyToWords(50) + " Paise ";
        QTest::newRow("paise alone") << "0.75" << clsProd::MoneyToWords(75) + " Paise ";
        QTest::newRow("kept to paise") << "1500.999" << clsProd::MoneyToWords(1501);
        QTest::newRow("nothing") << "0" << "";
    }
    void amountInWords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, words);
        auto w = open();
        QApplication::setActiveWindow(w.get());
        w->cmdNew_Click();
        typeInto(w->txtAmount, typed);
        QVERIFY(w->lblWords->isVisible());
        QCOMPARE(w->lblWords->text(), words);
        // Leaving the amount must empty the label as well as hide it, so that old words cannot
        // reappear beside another amount.
        w->txtDesc->setFocus();
        QVERIFY(w->lblWords->isHidden());
        QVERIFY(w->lblWords->text().isEmpty());
    }

    // The amount proposed on entering the box stands selected so that typing replaces
    // it; the mouse click that enters the box keeps it selected (typing 2500 into a
    // proposed 0 must not give 25000), and a further click places the caret.
    void aClickKeepsTheProposalSelected_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("payType");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("nothing to propose: 0") << "Rent" << "Landlord" << "Automatic Selection" << "0";
        QTest::newRow("the vendor's open advance") << "Vendors" << SteelName << "Pay - Advance" << "1500";
    }
    void aClickKeepsTheProposalSelected()
    {
        QFETCH(QString, head);
        QFETCH(QString, party);
        QFETCH(QString, payType);
        QFETCH(QString, proposal);
        // The advance is stored for both rows. In the Rent row it must not be proposed, which
        // shows that the proposal depends on the head and payee and not on any open advance in the
        // ledger.
        seedPayment(*f, 3, SteelName, "1500", accounts::type::PayAdvance);
        auto w = open();
        QApplication::setActiveWindow(w.get());
        w->cmdNew_Click();
        w->optCash->setChecked(true);
        typeInto(w->txtExpType, head);
        typeInto(w->txtToWhom, party);
        typeInto(w->txtPayType, payType);
        // The focus is moved away first, so that the click below is what enters the amount box.
        w->txtDesc->setFocus();
        // A click at the left edge would put the caret before the proposed 0, the very place where
        // typing 2500 would give 25000.
        const QPoint nearTheLeft(4, w->txtAmount->height() / 2);
        QTest::mouseClick(w->txtAmount, Qt::LeftButton, {}, nearTheLeft);
        QVERIFY(w->txtAmount->hasFocus());
        QCOMPARE(w->txtAmount->text(), proposal);
        QCOMPARE(w->txtAmount->selectedText(), proposal);
        QTest::keyClicks(w->txtAmount, QStringLiteral("2500"));
        QCOMPARE(w->txtAmount->text(), QStringLiteral("2500"));
        // The box already has the focus now, so this click is an ordinary one: it must place the
        // caret and drop the selection.
        w->txtAmount->selectAll();
        QTest::mouseClick(w->txtAmount, Qt::LeftButton, {}, nearTheLeft);
        QVERIFY(!w->txtAmount->hasSelectedText());
    }

    void saveModifyDelete()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        // The input is untidy on purpose. The payee is stored with the spelling of the vendor
        // master, 1500.999 becomes 1501, and the description loses its leading blank but keeps the
        // one at its end.
        fillCash(*w, QStringLiteral("Vendors"), QStringLiteral("steel traders"), QStringLiteral("Pay - Advance"),
                 QStringLiteral("1500.999"));
        w->txtDesc->setText(QStringLiteral(" advance "));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved Successfully..."));
        // AmtBal is the part of the advance not yet used, so on a new voucher it equals Amt.
        QCOMPARE(f->scalar("SELECT PartyName || '|' || Amt || '|' || AmtBal || '|' || TransDesc FROM FundTrans").toString(),
                 SteelName + "|1501.0|1501.0|advance ");
        QCOMPARE(w->shownId(), 1);
        QCOMPARE(w->txtAmount->text(), QStringLiteral("1501.00"));
        // A saved voucher is shown with its head locked and Save disabled, so the same payment
        // cannot be stored twice; further changes go through Modify.
        QVERIFY(w->txtExpType->isReadOnly());
        QVERIFY(!w->cmdSave->isEnabled());

        // An unchanged Modify leaves the stored row exactly as it was.
        const QString before = f->scalar("SELECT DateT || '|' || P_R_A_SRC_DST || '|' || COALESCE(BankId, 'n') || '|' || "
                                         "COALESCE(CHNo, 'n') || '|' || COALESCE(CHDate, 'n') || '|' || TransDesc FROM FundTrans")
                                   .toString();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified Successfully..."));
        QCOMPARE(f->scalar("SELECT DateT || '|' || P_R_A_SRC_DST || '|' || COALESCE(BankId, 'n') || '|' || "
                           "COALESCE(CHNo, 'n') || '|' || COALESCE(CHDate, 'n') || '|' || TransDesc FROM FundTrans")
                     .toString(),
                 before);

        // Bank with a cheque.
        w->optBank->setChecked(true);
        w->cmbBank->setCurrentIndex(0);
        w->txtChNo->setText(QStringLiteral("881"));
        w->DTPCHDate->setDateOrNull(QDate(2026, 6, 16));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        // The number typed as 881 is stored with a blank after it and shown that way too, so a
        // search for the bare number would find nothing.
        QCOMPARE(f->count("FundTrans", "P_R_A_SRC_DST = 1 AND CHNo = '881 ' AND CHDate = '2026-06-16 00:00:00'"), 1);
        QCOMPARE(w->txtChNo->text(), QStringLiteral("881 "));

        // An advance consumed at another workstation while the user reads the question.
        {
            // Setting AmtBal to 1000 while Amt is 1501 means that 501 of the advance has been
            // used. The first check had passed before the question, so Delete has to look again
            // after the Yes.
            WhileAsking other(f->messages, [this] { f->exec("UPDATE FundTrans SET AmtBal = 1000 WHERE Id = 1"); });
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(!w->cmdDelete_Click());
            // No message may be on show while a transaction is open, since a user who leaves the
            // question unanswered would then hold up the other workstations.
            QCOMPARE(other.shownInTransaction, 0);
            QVERIFY(other.acted());
        }
        QCOMPARE(f->messages.lastText(), QStringLiteral("This Cash Flow has some reference records on Adjustment screen\n"
                                                        "So You cannot delete this record"));
        QCOMPARE(f->count("FundTrans"), 1);
        // Now refused before the question.
        QVERIFY(!w->cmdModify_Click());
        // The balance is made equal to the amount again, so the advance counts as unused and
        // Delete goes through.
        f->exec("UPDATE FundTrans SET AmtBal = Amt");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->count("FundTrans"), 0);
        // Searched for among all messages, because deleting the only voucher empties the ledger
        // and the notice about that comes last.
        QVERIFY(f->messages.contains(QStringLiteral("Record Deleted Successfully...")));
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Records to Display..."));
        QCOMPARE(w->lblId->text(), QStringLiteral("2"));  // the deleted Id is not proposed again
    }

    // A vendor payment by automatic selection: Enter in the amount fills the bills, Save
    // settles them, Delete gives them back; a grid total that differs is refused.
    void vendorBillsByAutomaticSelection()
    {
        // Three open bills of 1000, 800 and 300, 2100 in all. The last check of this test expects
        // exactly that sum again.
        for (auto [id, inv, bal] : {std::tuple{1, "S-1", 1000.0}, {2, "S-2", 800.0}, {3, "S-3", 300.0}})
            f->insert("Purchase", {{"PurchId", id}, {"VendorCode", Vendors::Steel}, {"InvNo", inv},
                                   {"InvDateT", "2026-05-02 00:00:00"}, {"Balance", bal}});
        f->exec("UPDATE Vendor SET OpenBalPndg = 400 WHERE VendorCode = 1");
        auto w = open();
        QApplication::setActiveWindow(w.get());
        fillCash(*w, QStringLiteral("Vendors"), SteelName, QStringLiteral("Automatic Selection"), QStringLiteral("1500"));
        QVERIFY(w->msflexBills->isVisible());
        // Enter not pressed: the grid is empty and the total differs.
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Enter the Amount Equal to Total Bills Value"));
        w->txtAmount->setFocus();
        // Enter spreads 1500 over the bills in order: S-1 takes its full 1000, S-2 the remaining
        // 500 of its 800, and S-3 gets nothing, which makes two rows.
        enter(w->txtAmount);
        QCOMPARE(w->msflexBills->dataRowCount(), 2);
        QCOMPARE(w->msflexBills->TextMatrix(2, 1), QStringLiteral("S-2"));
        QCOMPARE(w->msflexBills->TextMatrix(2, 2), QStringLiteral("500"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // S-1 is paid off, S-2 keeps 800 - 500 = 300, and S-3 is untouched.
        QCOMPARE(f->scalar("SELECT group_concat(Balance, ',') FROM (SELECT Balance FROM Purchase ORDER BY PurchId)").toString(),
                 QStringLiteral("0.0,300.0,300.0"));
        // The saved voucher shows its bills, the amounts to the paisa.
        QCOMPARE(w->msflexBills->TextMatrix(1, 2) + "|" + w->msflexBills->TextMatrix(2, 2), QStringLiteral("1000.00|500.00"));
        QCOMPARE(w->txtAmount->text(), QStringLiteral("1500.00"));
        // More than the open bills leaves the rest unallocated; more than the opening balance.
        fillCash(*w, QStringLiteral("Vendors"), SteelName, QStringLiteral("Automatic Selection"), QStringLiteral("700"));
        enter(w->txtAmount);
        QCOMPARE(w->msflexBills->dataRowCount(), 2);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Enter the Amount Equal to Total Bills Value"));
        // 400 is pending as opening balance, so 500 is too much.
        fillCash(*w, QStringLiteral("Vendors"), SteelName, QStringLiteral("Opening Balance"), QStringLiteral("500"));
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Enter the Amount Lesser than \\ Equal to Opening Balance"));
        // Delete of the first payment gives both bills back.
        w->cmdFirst_Click();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->scalar("SELECT SUM(Balance) FROM Purchase").toDouble(), 2100.0);
    }

    // A sub-contractor's bills as the user pays them: automatic selection over two of
    // his three open bills, saved and deleted again; his open bills in the manual pick
    // list; his opening balance held to what is pending.
    void subContractorBills()
    {
        // Rows 2 and 3 share the number PP/2 and both carry the bill's full value of 500. They are
        // one bill of 500, not two and not 1000, and their balances must always move together.
        for (auto [id, inv, value] : {std::tuple{1, "PP/1", 600.0}, {2, "PP/2", 500.0}, {3, "PP/2", 500.0}, {4, "PP/3", 300.0}})
            f->insert("DcSubConIncoming", {{"DcId", id}, {"SuppId", Suppliers::Precision}, {"InvNo", inv},
                                           {"InvDateT", "2026-05-02 00:00:00"}, {"TotVal", value}, {"Balance", value}});
        // Another sub-contractor has a bill with the same number PP/1. Its 90 must stay as it is
        // throughout, which shows that bills are matched by party as well as by number.
        f->insert("DcSubConIncoming", {{"DcId", 5}, {"SuppId", Suppliers::HeatTreat}, {"InvNo", "PP/1"},
                                       {"InvDateT", "2026-05-02 00:00:00"}, {"TotVal", 90.0}, {"Balance", 90.0}});
        f->exec("UPDATE Supplier SET OpenBalPndg = 250 WHERE SuppId = ?", {Suppliers::Precision});
        const auto balances = [this] {
            return f->scalar("SELECT group_concat(Balance, ',') FROM (SELECT Balance FROM DcSubConIncoming ORDER BY DcId)")
                .toString();
        };
        auto w = open();
        QApplication::setActiveWindow(w.get());
        fillCash(*w, QStringLiteral("Sub-Contractors"), PrecisionName, QStringLiteral("Automatic Selection"),
                 QStringLiteral("900"));
        QVERIFY(w->msflexBills->isVisible());
        w->txtAmount->setFocus();
        enter(w->txtAmount);
        QCOMPARE(w->msflexBills->dataRowCount(), 2);
        QCOMPARE(w->msflexBills->TextMatrix(1, 1) + "=" + w->msflexBills->TextMatrix(1, 2), QStringLiteral("PP/1=600"));
        // 900 less the 600 for PP/1 leaves 300 for PP/2, which appears once although it has two
        // rows in the table.
        QCOMPARE(w->msflexBills->TextMatrix(2, 1) + "=" + w->msflexBills->TextMatrix(2, 2), QStringLiteral("PP/2=300"));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved Successfully..."));
        // Both rows of PP/2 fall from 500 to 200, because the 300 is taken from each and not
        // divided between them.
        QCOMPARE(balances(), QStringLiteral("0.0,200.0,200.0,300.0,90.0"));
        // One ledger line is stored per bill. 4 is the head Sub-Contractors and 1 the type
        // Automatic Selection. The line for PP/2 refers to DcId 3, the later of its two rows, and
        // the bill number is stored with a blank after it.
        QCOMPARE(f->rows("SELECT SlNo || '|' || ExpIncId || '|' || P_R_A_Type || '|' || TrackBill || '|' || TrackBillId || '|' || Amt "
                         "FROM FundTrans ORDER BY SlNo"),
                 (QStringList{"1|4|1|PP/1 |1|600.0", "2|4|1|PP/2 |3|300.0"}));
        QVERIFY(accounts::checkCashFlowLedger(f->open()).ok());

        // A manual selection lists his open bills, not another sub-contractor's.
        fillCash(*w, QStringLiteral("Sub-Contractors"), PrecisionName, QStringLiteral("Manual Selection"), QString());
        w->msflexBills->clickCell(0, 1);
        // PP/1 is paid off and drops out, and PP/2 is listed once despite its two rows.
        QCOMPARE(listTexts(w->lstView), (QStringList{"PP/2", "PP/3"}));
        // The opening balance: more than is pending is refused.
        fillCash(*w, QStringLiteral("Sub-Contractors"), PrecisionName, QStringLiteral("Opening Balance"), QStringLiteral("250.01"));
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Enter the Amount Lesser than \\ Equal to Opening Balance"));

        // Delete of the payment gives both bills back.
        w->cmdLast_Click();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        // Delete has to restore both rows of PP/2, not just the one its ledger line refers to.
        QCOMPARE(balances(), QStringLiteral("600.0,500.0,500.0,300.0,90.0"));
        QCOMPARE(f->count("FundTrans"), 0);
        const accounts::LedgerCheckReport r = accounts::checkCashFlowLedger(f->open());
        QVERIFY2(r.ok(), qPrintable(r.problems.join(u'\n')));
    }

    void failedSaveIsTold()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        // The trigger makes the database itself refuse the insert, so the failure comes after all
        // the checks of the screen have passed and the user has said Yes.
        f->exec("CREATE TRIGGER fail_line BEFORE INSERT ON FundTrans BEGIN SELECT RAISE(ABORT, 'injected'); END");
        fillCash(*w, QStringLiteral("Rent"), QStringLiteral("Landlord"), QStringLiteral("Automatic Selection"),
                 QStringLiteral("10"));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QVERIFY(f->messages.lastText().startsWith(QStringLiteral("The voucher was not saved.")));
        QCOMPARE(f->count("FundTrans"), 0);
        // The error is logged although the voucher is not stored, so the log entry must survive
        // the undoing of the failed save.
        QCOMPARE(f->count("errlog"), 1);
        // Save stays enabled, so the user can try again without typing the voucher anew.
        QVERIFY(w->cmdSave->isEnabled());
    }

    // Each digit stands for one button in the order given beside the column. Save is 0 in each row
    // because a stored voucher is on show. New and Printer come with 3, Modify with 7 and Delete
    // with 12, while Cheque is open to all five levels.
    void buttonsByRights_data()
    {
        QTest::addColumn<int>("rights");
        QTest::addColumn<QString>("enabled");  // New Save Modify Delete Printer Cheque
        QTest::newRow("0") << 0 << "000001";
        QTest::newRow("1") << 1 << "000001";
        QTest::newRow("3") << 3 << "100011";
        QTest::newRow("7") << 7 << "101011";
        QTest::newRow("12") << 12 << "101111";
    }
    void buttonsByRights()
    {
        QFETCH(int, rights);
        QFETCH(QString, enabled);
        seedPayment(*f, Expenses::Rent, QStringLiteral("Landlord"), "100");
        auto w = open(rights);
        QString got;
        // The order here must match the digits in the data rows; if one changes, so must the
        // other.
        for (QPushButton* b : {w->cmdNew, w->cmdSave, w->cmdModify, w->cmdDelete, w->cmdPrint, w->cmdChequePrint})
            got += b->isEnabled() ? u'1' : u'0';
        QCOMPARE(got, enabled);
        // Every handler refuses without its right, whatever the buttons say.
        for (QPushButton* b : {w->cmdNew, w->cmdSave, w->cmdModify, w->cmdDelete})
            b->setEnabled(true);
        w->txtDesc->setText(QStringLiteral("changed"));
        f->messages.clear();
        if (rights >= 7)
            f->messages.answer(MsgAnswer::Yes);
        const bool modify = w->cmdModify_Click();
        // The same limit as in the digits, tested on the handler: Modify works from 7 upwards, and
        // below that it returns false even though its button was enabled by force.
        QCOMPARE(modify, rights >= 7 ? true : false);
        if (modify)
            QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified Successfully..."));
        if (rights < 12) {
            QVERIFY(!w->cmdDelete_Click());
            QCOMPARE(f->count("FundTrans"), 1);
        }
        if (rights < 3) {
            // Enabled once more because the handlers called above may have set the buttons again.
            // Only the missing right may then be the reason for the refusal.
            w->cmdSave->setEnabled(true);
            QVERIFY(!w->cmdSave_Click());
            QCOMPARE(f->count("FundTrans"), 1);
        }
    }

    void browseWraps()
    {
        for (const char* who : {"A", "B", "C"})
            seedPayment(*f, Expenses::Rent, QString::fromLatin1(who), "100");
        auto w = open();
        // The screen opens on the latest voucher. Next from there wraps round to the first, and
        // Previous from the first wraps back to the last.
        QCOMPARE(w->txtToWhom->text(), QStringLiteral("C"));
        w->cmdNext_Click();
        QCOMPARE(w->txtToWhom->text(), QStringLiteral("A"));
        w->cmdPrev_Click();
        QCOMPARE(w->txtToWhom->text(), QStringLiteral("C"));
        w->cmdFirst_Click();
        w->cmdNext_Click();
        QCOMPARE(w->txtToWhom->text(), QStringLiteral("B"));
        QCOMPARE(w->lblPayId->text(), QStringLiteral("2"));
        QCOMPARE(w->txtPayType->text(), QStringLiteral("Automatic Selection"));
        QCOMPARE(w->txtExpType->text(), QStringLiteral("Rent"));
        QVERIFY(w->optCash->isChecked());
        // The bank details are closed for a voucher paid in cash, so no bank or cheque can be
        // entered against it.
        QVERIFY(!w->fraBankDetails->isEnabled());
    }

    void screenshotInMainWindow()
    {
        seedPayment(*f, 3, SteelName, "25000", accounts::type::PayAdvance);
        QVERIFY(test::screenshotInMainWindow(*f, "mnuPayments", "frmpayments.png", [](QWidget* screen) {
            // The callback is handed a plain QWidget. The cast gives null if the menu entry opened
            // some other screen, and the check after it stops the callback before the pointer is
            // used.
            auto* w = qobject_cast<frmPayments*>(screen);
            QVERIFY(w);
            QCOMPARE(w->txtToWhom->text(), SteelName);
            w->txtToWhom->setFocus();
        }));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstFrmPayments)
#include "tst_frmpayments.moc"
