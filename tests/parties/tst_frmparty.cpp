// The party masters (customers, sub-contractors, vendors) driven as a user drives
// them, on the shared masters fixture.
#include "core/platform/appstate.h"
#include "masters/parties/consignees.h"
#include "masters/parties/screens/consigneegrid.h"
#include "masters/parties/screens/frmparty.h"
#include "mastersfixture.h"
#include "fixtureend.h"
#include "screendriving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;

Q_DECLARE_METATYPE(velto::PartyKind)

namespace {

void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

// Shows the party of this key (through the list, as a double-click does).
void showParty(frmParty& w, int key) { showListed(w, key, "the party is not in the list"); }

} // namespace

class tst_FrmParty : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

    std::unique_ptr<frmParty> open(PartyKind kind, int rightsValue = 12)
    {
        f->exec(QStringLiteral("UPDATE UserRights SET %1 = ? WHERE UserId = 1").arg(partyDef(kind).rightsColumn),
                {rightsValue});
        std::unique_ptr<frmParty> w;
        switch (kind) {
        case PartyKind::Customer: w = std::make_unique<frmCustomer>(); break;
        case PartyKind::Supplier: w = std::make_unique<frmSupplier>(); break;
        case PartyKind::Vendor: w = std::make_unique<frmVendor>(); break;
        }
        return test::shownAndLoaded(std::move(w), "the screen did not open");
    }
    QString customerColumn(int id, const QString& column)
    {
        return f->scalar(QStringLiteral("SELECT %1 FROM Customer WHERE CustId = ?").arg(column), {id}).toString();
    }

private slots:
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { test::endFixture(f); }  // every scripted answer was asked for

    // Opening shows the last party; an inactive one with its fields disabled. The
    // list holds the active parties, or only the inactive ones with "show hidden".
    void opensOnLastPartyAndListsActiveOnes()
    {
        auto w = open(PartyKind::Customer);
        QCOMPARE(w->txtId->text(), QString::number(Customers::Deccan));
        QCOMPARE(w->txtName->text(), DeccanName);
        QVERIFY(w->chkInactive->isChecked() && w->chkInactive->isEnabled());
        QVERIFY(!w->txtName->isEnabled() && !w->rtbAddr->isEnabled() && !w->txtOpenBal->isEnabled()
                && !w->cmbBusiType->isEnabled() && !w->txtCERegNo->isEnabled());
        QCOMPARE(w->lstNames->count(), 2);
        QCOMPARE(w->lblNos->text(), QStringLiteral("2"));
        w->chkShowHidden->setChecked(true);
        QCOMPARE(w->lstNames->count(), 1);
        QCOMPARE(w->lstNames->item(0)->text(), DeccanName);

        // browsing wraps; an active party's fields come back
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtName->text(), AcmeName);
        QVERIFY(w->txtName->isEnabled() && w->txtOpenBal->isEnabled());
        QCOMPARE(w->txtOpenBal->text(), QStringLiteral("5000.00"));
        QCOMPARE(w->cmbBusiType->currentText(), QStringLiteral("Manufacturer"));
        QCOMPARE(w->msflex->Rows(), 3);  // header and two consignees
        QCOMPARE(w->msflex->TextMatrix(2, 1), QStringLiteral("Acme Stores"));
        w->cmdMovePrevious_Click();
        QCOMPARE(w->txtName->text(), DeccanName);

        // New over the inactive party starts an active, editable one
        QVERIFY(w->cmdNew_Click());
        QCOMPARE(w->txtId->text(), QStringLiteral("4"));
        QVERIFY(!w->chkInactive->isChecked());
        QVERIFY(w->txtName->isEnabled() && w->txtOpenBal->isEnabled() && w->cmbBusiType->isEnabled());
        QCOMPARE(w->cmbBusiType->currentIndex(), -1);
        QCOMPARE(w->msflex->Rows(), 1);
        QVERIFY(!w->lblEOU->isVisible());
    }

    // A name with a quote, an ampersand, a per cent sign, a non-ASCII letter and mixed
    // capitals is saved, found by the search, and refused in other capitals.
    void newPartyWithAwkwardName()
    {
        auto w = open(PartyKind::Customer);
        const QString name = QStringLiteral("O'Brien & Sons 100% Ünal");
        QVERIFY(w->cmdNew_Click());
        type(w->txtName, QStringLiteral("  ") + name + QStringLiteral(" "));
        w->rtbAddr->setPlainText(QStringLiteral("Ring Road\nMysuru  "));
        type(w->txtOpenBal, QStringLiteral("1,000"));
        w->cmbBusiType->setCurrentIndex(1);
        w->msflex->openCell(0, 1);  // a click on the empty grid adds row 1
        w->msflex->clickCell(0, 1);
        QCOMPARE(w->msflex->Rows(), 2);
        QTest::keyClicks(w->msflex->editor(), QStringLiteral("Ünal Depot"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.shown().at(0).text, QStringLiteral("Are You Sure To Save ?"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Saved."));
        QCOMPARE(customerColumn(4, QStringLiteral("CustName")), name);
        QCOMPARE(customerColumn(4, QStringLiteral("CustAddr")), QStringLiteral("Ring Road\nMysuru"));
        QCOMPARE(customerColumn(4, QStringLiteral("OpenBal || '|' || OpenBalPndg || '|' || OpenBalDate || '|' || CreatedDate")),
                 QStringLiteral("1000.0|1000.0|2026-06-15 00:00:00|2026-06-15 00:00:00"));
        QCOMPARE(customerColumn(4, QStringLiteral("BusiType")), QStringLiteral("2"));
        QCOMPARE(customerColumn(4, QStringLiteral("KSTNo")), QStringLiteral(" "));
        QCOMPARE(f->scalar(QStringLiteral("SELECT AltCustName FROM CustomerIndirect WHERE CustId = 4 AND AltCustId = 1")).toString(),
                 QStringLiteral("Ünal Depot "));
        QVERIFY(!w->cmdSave->isEnabled() && w->cmdModify->isEnabled());
        QVERIFY(w->lblEOU->isVisible());

        // the search finds it from a few letters in other capitals
        w->cmdNew_Click();
        type(w->txtName, QStringLiteral("o'bRI"));
        QVERIFY(w->lstNames->currentItem() && w->lstNames->currentItem()->isSelected());
        QCOMPARE(w->lstNames->currentItem()->text(), name);

        // the same name in other capitals is refused, with the information icon
        type(w->txtName, QStringLiteral("o'brien & SONS 100% Ünal"));
        w->rtbAddr->setPlainText(QStringLiteral("x"));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);  // the name is checked inside the save
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("An Entry Already Exists...Try Another."));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Information);
        QCOMPARE(f->count(QStringLiteral("Customer")), 4);
    }

    // Validation in its order; nothing is written by a refusal.
    void refusals_data()
    {
        QTest::addColumn<PartyKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << PartyKind::Customer << "  " << "x" << "" << "Please Enter the Customer Name.....";
        QTest::newRow("no address") << PartyKind::Supplier << "New Co" << " \n " << "" << "Please Enter the Supplier Address.....";
        QTest::newRow("balance not a number") << PartyKind::Vendor << "New Co" << "x" << "12abc"
                                             << "Opening Balance: \"12abc\" is not a number.";
        QTest::newRow("vendor name taken") << PartyKind::Vendor << " steel TRADERS " << "x" << ""
                                           << "An Entry Already Exists...Try Another!";
    }
    void refusals()
    {
        QFETCH(PartyKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, balance);
        QFETCH(QString, message);
        auto w = open(kind);
        const int before = f->count(partyDef(kind).table);
        w->cmdNew_Click();
        type(w->txtName, name);
        w->rtbAddr->setPlainText(address);
        type(w->txtOpenBal, balance);
        if (message.startsWith(QLatin1String("An Entry")))
            f->messages.answer(MsgAnswer::Yes);  // the name is checked inside the save
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(f->count(partyDef(kind).table), before);
        QVERIFY(w->cmdSave->isEnabled());
    }

    // The opening balance keeps its free keys, and the mouse takes it whole: 5000.00
    // double-clicked on its whole part and 3.5 typed once read 3.5.00, refused at
    // Modify. Modify stores what was typed.
    void openingBalanceTakenWhole()
    {
        auto w = open(PartyKind::Customer);
        showParty(*w, Customers::Acme);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->txtOpenBal->text(), QStringLiteral("5000.00"));
        test::doubleClickOnCharacter(w->txtOpenBal, 0);
        QCOMPARE(w->txtOpenBal->selectedText(), QStringLiteral("5000.00"));
        QTest::keyClicks(w->txtOpenBal, QStringLiteral("3.5"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(customerColumn(1, QStringLiteral("OpenBal || '|' || OpenBalPndg")), QStringLiteral("3.5|3.5"));
    }

    // A negative opening balance is kept, without a date.
    void negativeOpeningBalance()
    {
        auto w = open(PartyKind::Supplier);
        w->cmdNew_Click();
        type(w->txtName, QStringLiteral("Anodisers"));
        w->rtbAddr->setPlainText(QStringLiteral("Hosur"));
        type(w->txtOpenBal, QStringLiteral("-1,250.50"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->scalar(QStringLiteral("SELECT OpenBal || '|' || OpenBalPndg || '|' || COALESCE(OpenBalDate, 'none') "
                                          "FROM Supplier WHERE SuppId = 3"))
                     .toString(),
                 QStringLiteral("-1250.5|-1250.5|none"));
    }

    // Modify carries the new name into the party kind's ledger rows (by the old name,
    // trimmed, any capitals), rewrites the row and replaces the consignees, keeping
    // their numbers.
    void modifyRenamesLedgerAndKeepsConsigneeNumbers()
    {
        const int receipt = f->addLedgerLine(false, 1, QStringLiteral(" ACME ENGINEERING "));
        const int vendorPayment = f->addLedgerLine(true, 3, AcmeName);  // the vendor of the same name
        auto w = open(PartyKind::Customer);
        showParty(*w, Customers::Acme);
        type(w->txtName, QStringLiteral("Acme Engineering Pvt Ltd"));
        type(w->txtOpenBal, QStringLiteral("6000"));
        w->msflex->openCell(2, 1);
        QTest::keyClick(w->msflex->editor(), Qt::Key_Down);  // a new row 3 below a named row 2
        QCOMPARE(w->msflex->Rows(), 4);
        QCOMPARE(w->msflex->TextMatrix(3, 0), QStringLiteral("3"));
        QTest::keyClicks(w->msflex->editor(), QStringLiteral("Acme Annexe"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.shown().at(0).text, QStringLiteral("Are You Sure To Modify ?"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Modified..."));
        QCOMPARE(f->scalar(QStringLiteral("SELECT PartyName FROM FundTrans WHERE Id = ?"), {receipt}).toString(),
                 QStringLiteral("Acme Engineering Pvt Ltd"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT PartyName FROM FundTrans WHERE Id = ?"), {vendorPayment}).toString(), AcmeName);
        QCOMPARE(customerColumn(1, QStringLiteral("CustName || '|' || OpenBal || '|' || OpenBalPndg || '|' || OpenBalDate")),
                 QStringLiteral("Acme Engineering Pvt Ltd|6000.0|6000.0|2026-04-01 00:00:00"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT GROUP_CONCAT(AltCustId || '=' || TRIM(AltCustName), ',') FROM "
                                          "(SELECT * FROM CustomerIndirect WHERE CustId = 1 ORDER BY AltCustId)"))
                     .toString(),
                 QStringLiteral("1=Acme Works Hosur,2=Acme Stores,3=Acme Annexe"));
    }

    // Part of Bharat's opening balance is settled: the box is disabled and Modify
    // keeps both balances, even when the box is forced.
    void settledOpeningBalanceStays()
    {
        auto w = open(PartyKind::Customer);
        showParty(*w, Customers::Bharat);
        QVERIFY(!w->txtOpenBal->isEnabled());
        w->txtOpenBal->setEnabled(true);
        type(w->txtOpenBal, QStringLiteral("9000"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(customerColumn(2, QStringLiteral("OpenBal || '|' || OpenBalPndg")), QStringLiteral("5000.0|3000.0"));
    }

    // A failure between the party row and its consignees leaves neither written.
    void failureBeforeConsigneesWritesNothing()
    {
        f->exec(QStringLiteral("CREATE TRIGGER fail_consignee BEFORE INSERT ON CustomerIndirect "
                               "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        const int ledger = f->addLedgerLine(false, 2, AcmeName);
        auto w = open(PartyKind::Customer);
        showParty(*w, Customers::Acme);
        type(w->txtName, QStringLiteral("Renamed"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdModify_Click());
        QVERIFY(!f->messages.contains(QStringLiteral("Records Modified...")));
        QVERIFY(f->messages.lastText().startsWith(QStringLiteral("The record was not modified.")));
        QCOMPARE(customerColumn(1, QStringLiteral("CustName")), AcmeName);
        QCOMPARE(f->scalar(QStringLiteral("SELECT PartyName FROM FundTrans WHERE Id = ?"), {ledger}).toString(), AcmeName);
        QCOMPARE(f->count(QStringLiteral("CustomerIndirect"), QStringLiteral("CustId = 1")), 2);
        QCOMPARE(f->count(QStringLiteral("errlog"), QStringLiteral("ErrText LIKE '%frmCustomer-%'")), 1);

        // a new party with consignees is not half-saved either
        w->cmdMoveFirst_Click();  // typing disabled New until the buttons are set again
        QVERIFY(w->cmdNew_Click());
        type(w->txtName, QStringLiteral("Half Saved"));
        w->rtbAddr->setPlainText(QStringLiteral("x"));
        w->msflex->clickCell(0, 1);
        QTest::keyClicks(w->msflex->editor(), QStringLiteral("Depot"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->count(QStringLiteral("Customer")), 3);
    }

    // A party with no ledger rows and no consignees modifies and deletes cleanly;
    // deleting the last one leaves the screen in New.
    void partyWithoutRowsModifiesAndDeletes()
    {
        auto w = open(PartyKind::Supplier);
        QCOMPARE(w->txtName->text(), HeatTreatName);
        type(w->txtName, QStringLiteral("Heat Treaters & Co"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Modified..."));
        for (int left = 1; left >= 0; --left) {
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(w->cmdDelete_Click());
            QCOMPARE(f->messages.lastText(), QStringLiteral("Records Deleted."));
            QCOMPARE(f->count(QStringLiteral("Supplier")), left);
        }
        QCOMPARE(w->txtId->text(), QStringLiteral("3"));  // keys are never given twice
        QCOMPARE(w->txtName->text(), QString());
        QVERIFY(w->cmdSave->isEnabled() && !w->cmdDelete->isEnabled());
    }

    // The deletion checks of each screen, in order: with rows in every table from
    // check n on, check n refuses.
    void deletionChecksInOrder_data()
    {
        QTest::addColumn<PartyKind>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");  // first check with a row; past the end: deleted
        const int customers = 9, others = 3;
        for (int i = 0; i <= customers; ++i)
            QTest::addRow("customer %d", i + 1) << PartyKind::Customer << int(Customers::Acme) << i;
        for (int i = 0; i <= others; ++i)
            QTest::addRow("sub-contractor %d", i + 1) << PartyKind::Supplier << int(Suppliers::Precision) << i;
        for (int i = 0; i <= others; ++i)
            QTest::addRow("vendor %d", i + 1) << PartyKind::Vendor << int(Vendors::Steel) << i;
    }
    void deletionChecksInOrder()
    {
        QFETCH(PartyKind, kind);
        QFETCH(int, key);
        QFETCH(int, from);
        const MasterDecl decl = partyDecl(kind);
        const QString name = f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(decl.nameColumn, decl.table, decl.keyColumn),
                                       {key})
                                 .toString();
        for (int i = from; i < decl.inUse.size(); ++i) {
            const InUseCheck& c = decl.inUse.at(i);
            if (c.table == QLatin1String("FundTrans")) {
                const LedgerHeads& h = partyDef(kind).ledger;
                // stored with blanks and other capitals: the check trims and ignores case
                f->addLedgerLine(h.isExpense, h.heads.last(), QStringLiteral(" ") + name.toUpper() + QStringLiteral("  "));
            } else {
                f->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, c.column), {key});
            }
        }
        // rows of another party and of other heads never count
        f->addLedgerLine(!partyDef(kind).ledger.isExpense, 5, name);
        auto w = open(kind);
        showParty(*w, key);
        const bool deletes = from == decl.inUse.size();
        // The question comes first; the checks run inside the delete's transaction.
        f->messages.answer(MsgAnswer::Yes);
        QCOMPARE(w->cmdDelete_Click(), deletes);
        QCOMPARE(f->messages.shown().at(0).text, QStringLiteral("Are You Sure To Delete ?"));
        QCOMPARE(f->messages.shown().at(0).icon, kind == PartyKind::Customer ? MsgIcon::None : MsgIcon::Question);
        if (deletes) {
            QCOMPARE(f->count(decl.table, decl.keyColumn + QStringLiteral(" = ?"), {key}), 0);
            if (partyDef(kind).hasConsignees())
                QCOMPARE(f->count(partyDef(kind).consignees.table, partyDef(kind).consignees.partyColumn + QStringLiteral(" = ?"), {key}), 0);
            QCOMPARE(w->txtId->text(), QStringLiteral("1") == QString::number(key) ? QStringLiteral("2") : QStringLiteral("1"));
        } else {
            QCOMPARE(f->messages.lastText(), decl.inUse.at(from).message);
            QCOMPARE(f->messages.shown().size(), 2);
            QCOMPARE(f->count(decl.table, decl.keyColumn + QStringLiteral(" = ?"), {key}), 1);
        }
    }

    // The in-use check by name looks for the party's stored name, not what the name
    // box holds: a name pasted with the mouse (no key pressed, Delete stays on) does
    // not let a party with ledger rows go.
    void deleteChecksTheStoredName()
    {
        const LedgerHeads& h = partyDef(PartyKind::Customer).ledger;
        f->addLedgerLine(h.isExpense, h.heads.last(), AcmeName);
        auto w = open(PartyKind::Customer);
        showParty(*w, Customers::Acme);
        w->txtName->setText(QStringLiteral("Nobody Ltd"));
        QVERIFY(w->cmdDelete->isEnabled());
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), partyDecl(PartyKind::Customer).inUse.last().message);
        QCOMPARE(f->count(QStringLiteral("Customer"), QStringLiteral("CustId = ?"), {int(Customers::Acme)}), 1);
    }

    // After Save and Modify the box is cleared and the list holds the active parties.
    void listFollowsTheBoxAfterSaveAndModify()
    {
        auto w = open(PartyKind::Customer);
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtName->text(), AcmeName);
        w->chkShowHidden->setChecked(true);
        QCOMPARE(w->lstNames->count(), 1);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QVERIFY(!w->chkShowHidden->isChecked());
        QCOMPARE(w->lstNames->count(), 2);

        w->chkShowHidden->setChecked(true);
        QVERIFY(w->cmdNew_Click());
        type(w->txtName, QStringLiteral("Kaveri Castings"));
        w->rtbAddr->setPlainText(QStringLiteral("Hosur Road"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QVERIFY(!w->chkShowHidden->isChecked());
        QCOMPARE(w->lstNames->count(), 3);
        QVERIFY(!w->lstNames->findItems(QStringLiteral("Kaveri Castings"), Qt::MatchExactly).isEmpty());
    }

    void deleteAnsweredNoKeepsParty()
    {
        auto w = open(PartyKind::Customer);
        showParty(*w, Customers::Acme);
        f->messages.answer(MsgAnswer::No);
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->count(QStringLiteral("Customer")), 3);
        QCOMPARE(f->count(QStringLiteral("CustomerIndirect"), QStringLiteral("CustId = 1")), 2);
        QCOMPARE(w->txtName->text(), AcmeName);
    }

    // The consignee grid: its keys and its checks.
    void consigneeGridKeys()
    {
        auto w = open(PartyKind::Vendor);
        QCOMPARE(w->cmdMoveFirst->text(), QStringLiteral("<<|"));
        QCOMPARE(w->cmdMoveLast->text(), QStringLiteral("|>>"));
        showParty(*w, Vendors::Steel);
        ConsigneeGrid* g = w->msflex;
        QCOMPARE(g->Rows(), 2);
        g->openCell(1, 1);
        QTest::keyClick(g->editor(), Qt::Key_Down);  // below a named row: row 2
        QCOMPARE(g->Rows(), 3);
        QTest::keyClick(g->editor(), Qt::Key_Down);  // below a blank one: nothing
        QCOMPARE(g->Rows(), 3);
        QTest::keyClick(g->editor(), Qt::Key_Up);    // a blank last row goes again
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->Row(), 1);

        // two rows of the same trimmed name, then a row without a name
        QTest::keyClick(g->editor(), Qt::Key_Down);
        QTest::keyClicks(g->editor(), QStringLiteral(" Steel Yard Whitefield "));
        f->messages.clear();
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Duplication of  Party Names is not allowed. SEE ROWS: 1 and  2"));
        g->setTextMatrix(2, 1, QString());
        g->setTextMatrix(2, 4, QStringLiteral("Pune"));
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Enter a Valid Party Name..... for the slno. 2"));
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 1);
        QCOMPARE(f->count(QStringLiteral("VendorIndirect")), 1);
    }

    // A consignee typed with Tab between its fields: each text lands in its own cell,
    // the highlight goes with the box, and what the grid shows is what is stored.
    void consigneeTypedWithTab()
    {
        using namespace velto::test::drive;
        auto w = open(PartyKind::Vendor);
        showParty(*w, Vendors::Steel);
        ConsigneeGrid* g = w->msflex;
        QVERIFY(focusOn(g->table()));  // the grid reached by Tab: Enter opens its first row
        pressHere(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g->editor()));
        pressHere(Qt::Key_Down);  // a new row below the named one
        for (const QString& text : {QStringLiteral("Chakan Plant"), QStringLiteral("Chakan Road"), QStringLiteral("Gate 2")}) {
            typeHere(text);
            pressHere(Qt::Key_Tab);
        }
        typeHere(QStringLiteral("Chakan"));
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 4);
        QCOMPARE(g->table()->currentRow() + g->firstDataRow(), 2);
        QCOMPARE(g->table()->currentColumn(), 4);
        const QStringList shown{g->TextMatrix(2, 1), g->TextMatrix(2, 2), g->TextMatrix(2, 3), g->TextMatrix(2, 4),
                                g->TextMatrix(2, 5)};
        QCOMPARE(shown, (QStringList{"Chakan Plant", "Chakan Road", "Gate 2", "Chakan", ""}));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QList<Consignee> stored;
        QVERIFY(loadConsignees(w->prod(), PartyKind::Vendor, Vendors::Steel, &stored));
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[1].texts.mid(0, 5), shown);
        // Shift+Tab goes back through the same cells
        g->openCell(2, 3);
        pressHere(Qt::Key_Backtab);
        QCOMPARE(g->Col(), 2);
        QCOMPARE(g->editor()->text(), QStringLiteral("Chakan Road"));
    }

    // Enter moves along the fields (an empty last line of the address moves on, the
    // last field goes to Save); typing disables New and Delete, but not in the e-mail.
    void keyboard()
    {
        auto w = open(PartyKind::Customer);
        w->activateWindow();
        showParty(*w, Customers::Acme);
        w->txtEmail->setFocus();
        QTest::keyClicks(w->txtEmail, QStringLiteral("a@b.in"));
        QVERIFY(w->cmdNew->isEnabled() && w->cmdDelete->isEnabled());
        QTest::keyClicks(w->txtKST, QStringLiteral("29"));
        QVERIFY(!w->cmdNew->isEnabled() && !w->cmdDelete->isEnabled());

        w->cmdMoveFirst_Click();
        QVERIFY(w->cmdNew->isEnabled());
        w->rtbAddr->setFocus();
        w->rtbAddr->moveCursor(QTextCursor::End);
        QTest::keyClick(w->rtbAddr, Qt::Key_Return);  // a new line
        QCOMPARE(w->focusWidget(), w->rtbAddr);
        QTest::keyClick(w->rtbAddr, Qt::Key_Return);  // on the empty last line: on
        QCOMPARE(w->focusWidget(), w->txtKST);
        QTest::keyClick(w->txtKST, Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->txtCST);
        w->txtCERegNo->setFocus();
        QTest::keyClick(w->txtCERegNo, Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->cmdModify);  // Save is off while a party is shown

        // Enter on a list entry shows it
        w->lstNames->setFocus();
        w->lstNames->setCurrentRow(1);
        QTest::keyClick(w->lstNames, Qt::Key_Return);
        QCOMPARE(w->txtName->text(), BharatName);
    }

    // Modify words the taken name its own way.
    void nameTakenOnModify()
    {
        auto w = open(PartyKind::Customer);
        showParty(*w, Customers::Bharat);
        type(w->txtName, QStringLiteral("ACME engineering"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("An Entry Already Exists... Try Another!"));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Information);
        QCOMPARE(customerColumn(2, QStringLiteral("CustName")), BharatName);
    }

    // The export-unit link hands the shown customer or vendor over; sub-contractors have none.
    void exportUnitLink()
    {
        int kind = 0, key = 0;
        handover::eouDetailsOpener() = [&](handover::EouPartyContext& c, QWidget*) {
            kind = c.eouPartyKind();
            key = c.eouPartyKey();
        };
        auto w = open(PartyKind::Vendor);
        QVERIFY(w->lblEOU && w->lblEOU->isVisible());
        QCOMPARE(w->lblEOU->text(), QStringLiteral("EOU.."));
        QTest::mouseClick(w->lblEOU, Qt::LeftButton);
        QCOMPARE(kind, 1);
        QCOMPARE(key, int(Vendors::AcmeVendor));
        QCOMPARE(session().EouPartyKind, 1);
        w->cmdNew_Click();
        QVERIFY(!w->lblEOU->isVisible());
        handover::eouDetailsOpener() = nullptr;
        QVERIFY(!open(PartyKind::Supplier)->lblEOU);
    }
};

QTEST_MAIN(tst_FrmParty)
#include "tst_frmparty.moc"
