// The cash-flow ledger's vouchers: numbering, the one-line layouts, Modify on every
// line, the advance guard, and that a voucher is written whole or not at all.
#include "accounts/voucher.h"
#include "accountsdata.h"

#include "catalog/catalog.h"
#include "core/platform/database.h"
#include "core/platform/schema.h"
#include "core/platform/textnumber.h"

#include <QTest>

using namespace velto;
using namespace velto::accounts;
using namespace velto::test::masters;
using velto::test::MastersFixture;
using velto::test::accountsdata::voucherOf;

namespace {

// Builds a one-line voucher on the expense side. The line carries just the amount, and its other
// two fields stay empty. The way is left at what voucherOf gives, which the layout test expects to
// be stored as cash, so a test wanting the bank sets way and bankId itself.
Voucher payment(int head, const QString& party, const char* amount, int type = type::Automatic)
{
    Voucher v = voucherOf(Kind::Payment, true, head, party, type);
    v.desc = QStringLiteral("June");
    v.lines = {{parseNumber(QString::fromLatin1(amount)), {}, {}}};
    return v;
}

// Starts from a payment and turns it round. Kind and isExpense are set together, because changing
// the kind alone would leave an income voucher on the expense side.
Voucher receipt(const QString& party, const char* amount)
{
    Voucher v = payment(Incomes::Scrap, party, amount);
    v.kind = Kind::Receipt;
    v.isExpense = false;
    return v;
}

// Takes the voucher by value, so the caller's copy never learns the Id it was given; a test that
// needs the Id afterwards calls saveVoucher directly. A refused or failed save returns 0, which
// cannot pass for a real Id since those start at 1, and the reason goes to the test log.
int save(QSqlDatabase db, Voucher v)
{
    const DocOutcome o = saveVoucher(db, &v);
    if (!o.ok())
        qWarning("%s", qPrintable(o.text));
    return o.ok() ? v.id : 0;
}

// Writes something of its own in the voucher's transaction, so a rollback shows.
struct MarkingPosting : VoucherPosting {
    // The row is built from the voucher's Id, so the Id must be assigned before postings run. The
    // line index is not used: a second line would insert the same values again, so this posting
    // suits the one-line vouchers used here.
    DocOutcome postLine(const QSqlDatabase& db, Voucher& v, int index) override
    {
        QString why;
        if (!docsql::exec(db, QStringLiteral("INSERT INTO BankTrans (TransId, IsHiddenTrans, Id, BankId) VALUES (?, 1, ?, 1)"),
                          {v.id, v.id}, &why))
            return DocOutcome::failed(why);
        return DocOutcome::done(v.id);
    }
};

} // namespace

// QtTest runs each private slot as a test, except that a slot named after another with _data added
// supplies its rows. The tests that touch a database each make their own fixture, so Ids start
// again from 1 and no test depends on what another left behind.
class TstVouchers : public QObject {
    Q_OBJECT
private slots:
    void numbering();
    void sameProposalGivesTwoIds();
    void oneLineLayouts_data();
    void oneLineLayouts();
    void refusals_data();
    void refusals();
    void modifyRewritesEveryLine();
    void modifyOfDeletedVoucherFails();
    void modifyKeepsWhatIsNotItsOwn_data();
    void modifyKeepsWhatIsNotItsOwn();
    void advanceGuard();
    void advanceConsumedElsewhereBeforeDelete();
    void failedLineLeavesNothing();
    void readersAndPayees();
    void upgradeOfStubLedger();
};

void TstVouchers::numbering()
{
    MastersFixture f;
    QSqlDatabase db = f.open();
    // Proposing writes nothing that uses up a number: the first save below still gets Id 1.
    const Proposal empty = proposeVoucher(db, Kind::Payment);
    QCOMPARE(empty.id, 1);
    QCOMPARE(empty.number, 1);
    // Seven payments take Ids 1 to 7 and three receipts 8 to 10, which sets the two counters
    // apart: the Id runs across all kinds, while the number counts within one kind.
    for (int i = 1; i <= 7; ++i)
        QCOMPARE(save(db, payment(Expenses::Rent, QStringLiteral("Landlord"), "100")), i);
    for (int i = 8; i <= 10; ++i)
        QCOMPARE(save(db, receipt(QStringLiteral("Scrap buyer"), "50")), i);
    // The first adjustment is proposed Id 11, after the ten vouchers of other kinds, but number 1.
    // The next receipt is number 4, after three receipts.
    const Proposal adj = proposeVoucher(db, Kind::Adjustment);
    QCOMPARE(adj.id, 11);
    QCOMPARE(adj.number, 1);
    QCOMPARE(proposeVoucher(db, Kind::Receipt).number, 4);
    // FundTransId holds the number within the kind: Id 10 is the third receipt, so 3.
    QCOMPARE(f.scalar("SELECT FundTransId FROM FundTrans WHERE Id = 10").toInt(), 3);

    // The Id of a deleted last voucher is never given again; the number is.
    QVERIFY(deleteVoucher(db, Kind::Receipt, 10).ok());
    QCOMPARE(f.count("FundTrans", "Id = 10"), 0);
    // The highest Id left in the table is now 9, yet 11 is proposed. The next Id therefore cannot
    // be worked out as the highest stored Id plus one.
    QCOMPARE(proposeVoucher(db, Kind::Receipt).id, 11);
    // saveVoucher writes the assigned Id and number back through the pointer. Receipts 1 and 2
    // remain, so the number is 3 again, under the new Id 11.
    Voucher again = receipt(QStringLiteral("Scrap buyer"), "50");
    QVERIFY(saveVoucher(db, &again).ok());
    QCOMPARE(again.id, 11);
    QCOMPARE(again.number, 3);
}

void TstVouchers::sameProposalGivesTwoIds()
{
    MastersFixture f;
    QSqlDatabase a = f.open();
    QSqlDatabase b = f.open();
    // Both proposals are read before either voucher is saved, so both connections are offered the
    // same Id. A proposal reserves nothing; the final Id is settled at the save.
    QCOMPARE(proposeVoucher(a, Kind::Payment).id, proposeVoucher(b, Kind::Receipt).id);
    Voucher p = payment(Expenses::Rent, QStringLiteral("Landlord"), "100");
    Voucher r = receipt(QStringLiteral("Scrap buyer"), "100");
    QVERIFY(saveVoucher(a, &p).ok());
    QVERIFY(saveVoucher(b, &r).ok());
    QCOMPARE(p.id, 1);
    // The second save finds Id 1 taken and moves on to 2 instead of failing or overwriting. Both
    // numbers stay 1 because payments and receipts are counted separately.
    QCOMPARE(r.id, 2);
    QCOMPARE(p.number, 1);
    QCOMPARE(r.number, 1);
    QCOMPARE(f.count("FundTrans"), 2);
}

void TstVouchers::oneLineLayouts_data()
{
    QTest::addColumn<int>("head");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QVariant>("amtBal");
    QTest::addColumn<QVariant>("bankId");
    QTest::addColumn<QVariant>("chNo");
    QTest::addColumn<QVariant>("chDate");

    // A null in a row means the column must be stored as NULL, not as 0 or blank.
    const QVariant null;
    // Staff are matched without regard to case or outer spaces, and the ledger gets the master's
    // own spelling instead of what was typed.
    QTest::newRow("staff by cash, typed in other case") << 1 << " ravi KUMAR " << int(type::Automatic) << false << "1250.50"
                                                       << RaviName << null << null << null << null;
    QTest::newRow("own head, free text trimmed") << int(Expenses::Rent) << "  Landlord  " << int(type::Automatic) << false
                                                 << "800" << "Landlord" << null << null << null << null;
    // An advance starts with its whole amount as balance, so AmtBal is 5000. The cheque number is
    // typed as " CH 42" and stored as "CH 42 ": outer spaces go and one trailing space is added.
    // The date is stored as text with a midnight time.
    QTest::newRow("own head advance by bank") << int(Expenses::Power) << "Power Board" << int(type::PayAdvance) << true
                                              << "5000" << "Power Board" << QVariant(5000.0) << QVariant(Banks::StateBank)
                                              << QVariant("CH 42 ") << QVariant("2026-06-20 00:00:00");
    // 1500.999 is rounded to two decimals before it is stored, giving 1501.00, and the opening
    // balance follows the rounded amount.
    QTest::newRow("vendor advance in other case") << 3 << "steel TRADERS" << int(type::PayAdvance) << false << "1500.999"
                                                  << SteelName << QVariant(1501.0) << null << null << null;
}

void TstVouchers::oneLineLayouts()
{
    QFETCH(int, head);
    QFETCH(QString, typed);
    QFETCH(int, type);
    QFETCH(bool, bank);
    QFETCH(QString, amount);
    QFETCH(QString, party);
    QFETCH(QVariant, amtBal);
    QFETCH(QVariant, bankId);
    QFETCH(QVariant, chNo);
    QFETCH(QVariant, chDate);

    MastersFixture f;
    QSqlDatabase db = f.open();
    // The "0" is a placeholder: the next statement replaces the line with the row's amount, which
    // is a QString where payment takes a char pointer.
    Voucher v = payment(head, typed, "0", type);
    v.lines = {{parseNumber(amount), {}, {}}};
    v.desc = QStringLiteral("  rent  ");
    if (bank) {
        v.way = Way::Bank;
        v.bankId = Banks::StateBank;
        v.chequeNo = QStringLiteral(" CH 42");
        v.chequeDate = QDate(2026, 6, 20);
    }
    QVERIFY(saveVoucher(db, &v).ok());
    QCOMPARE(f.count("FundTrans"), 1);
    const QString row = QStringLiteral("SELECT %1 FROM FundTrans WHERE Id = 1 AND SlNo = 1");
    // The column name is put into the SQL text because a name, unlike a value, cannot be bound as
    // a parameter.
    auto col = [&](const char* c) { return f.scalar(row.arg(QLatin1String(c))); };
    QCOMPARE(col("PartyName").toString(), party);
    QCOMPARE(col("P_R_A").toInt(), 1);
    QCOMPARE(col("IsExpense").toInt(), 1);
    QCOMPARE(col("FundTransId").toInt(), 1);
    QCOMPARE(col("DateT").toString(), QStringLiteral("2026-06-15 00:00:00"));
    // The way is stored as 1 for bank and 2 for cash.
    QCOMPARE(col("P_R_A_SRC_DST").toInt(), bank ? 1 : 2);
    // The description follows the same rule as the cheque number: "  rent  " is trimmed and stored
    // with one trailing space.
    QCOMPARE(col("TransDesc").toString(), QStringLiteral("rent "));
    QCOMPARE(col("Amt").toDouble(), parseNumber(amount).money().toDouble());
    // NULL is compared before the value, since a null QVariant converts to 0 or an empty string
    // and a value check alone would accept a stored 0 in place of NULL.
    QCOMPARE(col("AmtBal").isNull(), amtBal.isNull());
    if (!amtBal.isNull())
        QCOMPARE(col("AmtBal").toDouble(), amtBal.toDouble());
    QCOMPARE(col("BankId").isNull(), bankId.isNull());
    QCOMPARE(col("BankId").toInt(), bankId.toInt());
    QCOMPARE(col("CHNo").isNull(), chNo.isNull());
    QCOMPARE(col("CHNo").toString(), chNo.toString());
    QCOMPARE(col("CHDate").isNull(), chDate.isNull());
    QCOMPARE(col("CHDate").toString(), chDate.toString());
    QVERIFY(col("TrackBill").isNull());
    QVERIFY(col("TrackFundTransAdj").isNull());
}

void TstVouchers::refusals_data()
{
    QTest::addColumn<int>("head");
    QTest::addColumn<QString>("party");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");

    // An inactive staff member is refused with the same text as one who does not exist.
    QTest::newRow("inactive staff") << 1 << MeenaName << int(type::Automatic) << "10" << "Staff does not exists ";
    QTest::newRow("unknown vendor") << 3 << "Nobody" << int(type::PayAdvance) << "10" << "Vendor does not exists ";
    QTest::newRow("unknown sub-contractor") << 4 << "Nobody" << int(type::PayAdvance) << "10" << "Supplier does not exists ";
    // 0.004 rounds to 0.00 at two decimals, so the check has to look at the rounded amount; the
    // typed one is above zero.
    QTest::newRow("amount rounding to 0") << 5 << "Landlord" << int(type::Automatic) << "0.004" << "Please Enter the Amount...";
    // The staff member is valid here. It is the pairing of an advance type with the staff head
    // that is refused.
    QTest::newRow("staff advance") << 1 << RaviName << int(type::PayAdvance) << "10"
                                   << "The voucher's type does not suit its head.";
    // The row named in the message counts from 1, as SlNo does.
    QTest::newRow("vendor bill line without its bill") << 3 << SteelName << int(type::Manual) << "10"
                                                       << "Please enter the Bill No See Row : 1";
}

void TstVouchers::refusals()
{
    QFETCH(int, head);
    QFETCH(QString, party);
    QFETCH(int, type);
    QFETCH(QString, amount);
    QFETCH(QString, text);
    MastersFixture f;
    QSqlDatabase db = f.open();
    Voucher v = payment(head, party, "0", type);
    v.lines = {{parseNumber(amount), {}, {}}};
    const DocOutcome o = saveVoucher(db, &v);
    // A refusal is an answer meant for the user, distinct from the Failed status that a database
    // error gives. The exact text is compared, so rewording a message means changing its row too.
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, text);
    QCOMPARE(f.count("FundTrans"), 0);
}

void TstVouchers::modifyRewritesEveryLine()
{
    MastersFixture f;
    QSqlDatabase db = f.open();
    Voucher v = payment(Expenses::Rent, QStringLiteral("Landlord"), "900");
    v.way = Way::Bank;
    v.bankId = Banks::Canara;
    v.chequeNo = QStringLiteral("77");
    v.chequeDate = QDate(2026, 6, 16);
    QVERIFY(saveVoucher(db, &v).ok());
    // Lines a bill voucher would carry, with their own amounts and bills.
    f.exec("INSERT INTO FundTrans (Id, SlNo, FundTransId, P_R_A, IsExpense, ExpIncId, PartyName, P_R_A_SRC_DST, BankId, "
           "CHNo, CHDate, P_R_A_Type, TransDesc, Amt, TrackBill) SELECT Id, 2, FundTransId, P_R_A, IsExpense, ExpIncId, "
           "PartyName, P_R_A_SRC_DST, BankId, CHNo, CHDate, P_R_A_Type, TransDesc, 250.5, 'B7 ' FROM FundTrans WHERE Id = 1");

    Voucher m = *readVoucherById(db, 1);
    QCOMPARE(m.lines.size(), 2);
    // amount() adds up the lines: 900 + 250.50 = 1150.50.
    QCOMPARE(m.amount(), parseNumber("1150.50"));
    // Only the way is switched; the test does not clear the bank or cheque fields. Modify itself
    // has to blank them on a cash voucher.
    m.way = Way::Cash;
    m.date = QDateTime(QDate(2026, 6, 18), QTime(0, 0));
    m.desc = QStringLiteral(" paid in cash ");
    QVERIFY(modifyVoucher(db, m).ok());
    for (int sl : {1, 2}) {
        const QString w = QStringLiteral("Id = 1 AND SlNo = %1 AND ").arg(sl);
        // Modify to cash writes BankId 0 and a single space for CHNo, whereas a newly saved cash
        // voucher has NULL in both. Code reading the ledger must accept either form as no bank.
        QCOMPARE(f.count("FundTrans", w + "P_R_A_SRC_DST = 2 AND BankId = 0 AND CHNo = ' ' AND CHDate IS NULL "
                                          "AND DateT = '2026-06-18 00:00:00' AND TransDesc = 'paid in cash '"),
                 1);
    }
    // Amounts, bills and payee are not Modify's.
    QCOMPARE(f.scalar("SELECT TrackBill FROM FundTrans WHERE Id = 1 AND SlNo = 2").toString(), QStringLiteral("B7 "));
    // Still 900 + 250.5: had Modify written one line's amount to both, the sum would differ.
    QCOMPARE(f.scalar("SELECT SUM(Amt) FROM FundTrans WHERE Id = 1").toDouble(), 1150.5);

    // And back to the bank, with a cheque number but no date.
    m.way = Way::Bank;
    m.bankId = Banks::StateBank;
    m.chequeNo = QStringLiteral("12");
    // A null QDate must end up as NULL in CHDate, not as an empty or invalid date text.
    m.chequeDate = QDate();
    QVERIFY(modifyVoucher(db, m).ok());
    // The count of 2 shows that both lines were rewritten, not just the first.
    QCOMPARE(f.count("FundTrans", "Id = 1 AND P_R_A_SRC_DST = 1 AND BankId = 1 AND CHNo = '12 ' AND CHDate IS NULL"), 2);
}

void TstVouchers::modifyOfDeletedVoucherFails()
{
    MastersFixture f;
    QSqlDatabase db = f.open();
    Voucher v = payment(Expenses::Rent, QStringLiteral("Landlord"), "900");
    QVERIFY(saveVoucher(db, &v).ok());
    // The rows are removed directly, behind the voucher still held in memory, as when another user
    // deletes it while it is open on a screen.
    f.exec("DELETE FROM FundTrans");
    const DocOutcome o = modifyVoucher(db, v);
    QVERIFY(!o.ok());
    // The gone flag lets a caller tell a vanished voucher from other failures. Deleting it once
    // more is not reported as success either.
    QVERIFY(o.gone);
    QVERIFY(!deleteVoucher(db, Kind::Payment, v.id).ok());
}

// What a Modify may not change, whoever the caller: a payment or receipt stays a
// cash or bank voucher (a bill way would drop it out of the cash and bank position),
// and an adjustment keeps its side and kind (a refund's bank-book movement would
// turn from money in to money out).
void TstVouchers::modifyKeepsWhatIsNotItsOwn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("flipSide");
    QTest::addColumn<QString>("text");
    const QString moneyWay = QStringLiteral("A payment or receipt is made in cash or through a bank; nothing was saved.");
    const QString side = QStringLiteral("The side of a saved adjustment cannot change: delete it and enter it again.");
    const QString adjKind = QStringLiteral("The kind of a saved adjustment cannot change: delete it and enter it again.");
    QTest::newRow("payment turned to automatic bills") << int(Kind::Payment) << int(Way::AutoBills) << false << moneyWay;
    QTest::newRow("receipt turned to manual bills") << int(Kind::Receipt) << int(Way::ManualBills) << false << moneyWay;
    // The way stays at bank here and only the side flips, so the refusal can come from the side
    // alone. The two rows after it keep the side and change the way.
    QTest::newRow("bank refund turned to the income side") << int(Kind::Adjustment) << int(Way::Bank) << true << side;
    QTest::newRow("bank refund turned to cash") << int(Kind::Adjustment) << int(Way::Cash) << false << adjKind;
    QTest::newRow("bank refund turned to a bill note") << int(Kind::Adjustment) << int(Way::AutoBills) << false << adjKind;
}

void TstVouchers::modifyKeepsWhatIsNotItsOwn()
{
    QFETCH(int, kind);
    QFETCH(int, way);
    QFETCH(bool, flipSide);
    QFETCH(QString, text);
    MastersFixture f;
    QSqlDatabase db = f.open();
    Voucher v;
    if (kind == int(Kind::Adjustment)) {
        // An expense-side bank refund of an advance of 400: money back into the bank.
        Voucher advance = payment(Expenses::Rent, QStringLiteral("Landlord"), "400", type::PayAdvance);
        // The advance is paid in cash and adds nothing to the bank book, so the single BankTrans
        // row expected below belongs to the refund.
        QVERIFY(saveVoucher(db, &advance).ok());
        v = payment(Expenses::Rent, QStringLiteral("Landlord"), "400", type::ReceiveAdvance);
        // The side stays as payment set it, expense, so this is an adjustment on the expense side.
        v.kind = Kind::Adjustment;
    } else {
        v = kind == int(Kind::Receipt) ? receipt(QStringLiteral("Dealer"), "400")
                                       : payment(Expenses::Rent, QStringLiteral("Landlord"), "400");
    }
    v.way = Way::Bank;
    v.bankId = Banks::Canara;
    const DocOutcome saved = saveVoucher(db, &v);
    QVERIFY2(saved.ok(), qPrintable(saved.text));
    // Whole rows are kept in a fixed order, so the comparison at the end notices a change in any
    // column or a row added or lost.
    const QStringList ledger = f.rows("SELECT * FROM FundTrans ORDER BY Id, SlNo");
    const QStringList book = f.rows("SELECT * FROM BankTrans ORDER BY TransId");
    QCOMPARE(book.size(), 1);
    v.way = Way(way);
    if (flipSide)
        v.isExpense = !v.isExpense;
    // An allowed change is mixed in with the forbidden one: had Modify written the description
    // before refusing, the ledger would differ from the snapshot.
    v.desc = QStringLiteral("changed");
    const DocOutcome o = modifyVoucher(db, v);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, text);
    QCOMPARE(f.rows("SELECT * FROM FundTrans ORDER BY Id, SlNo"), ledger);
    QCOMPARE(f.rows("SELECT * FROM BankTrans ORDER BY TransId"), book);
}

void TstVouchers::advanceGuard()
{
    MastersFixture f;
    QSqlDatabase db = f.open();
    Voucher adv = payment(3, SteelName, "5000", type::PayAdvance);
    QVERIFY(saveVoucher(db, &adv).ok());
    QVERIFY(checkAdvanceUntouched(db, Kind::Payment, adv.id).ok());

    // A stored balance off by less than a paisa is still untouched.
    f.exec("UPDATE FundTrans SET AmtBal = 4999.999 WHERE Id = ?", {adv.id});
    QVERIFY(checkAdvanceUntouched(db, Kind::Payment, adv.id).ok());

    // 3000 left of 5000 means that 2000 of the advance is already used.
    f.exec("UPDATE FundTrans SET AmtBal = 3000 WHERE Id = ?", {adv.id});
    // A braced list is evaluated from left to right, so the delete is tried last, after the check
    // and the modify. All three must give the same refusal, text included.
    for (const DocOutcome& o : {checkAdvanceUntouched(db, Kind::Payment, adv.id), modifyVoucher(db, adv),
                                deleteVoucher(db, Kind::Payment, adv.id)}) {
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, QStringLiteral("This Cash Flow has some reference records on Adjustment screen\n"
                                        "So You cannot delete this record"));
    }
    QCOMPARE(f.count("FundTrans", "Id = ? AND DateT = '2026-06-15 00:00:00'", {adv.id}), 1);

    // Ordinary vouchers pass whatever their AmtBal.
    Voucher plain = payment(Expenses::Rent, QStringLiteral("Landlord"), "10");
    // A plain payment is stored with AmtBal NULL, which must not be read as a balance of 0 and so
    // as an advance that has been used up.
    QVERIFY(saveVoucher(db, &plain).ok());
    QVERIFY(deleteVoucher(db, Kind::Payment, plain.id).ok());
}

void TstVouchers::advanceConsumedElsewhereBeforeDelete()
{
    MastersFixture f;
    QSqlDatabase db = f.open();
    Voucher adv = payment(Expenses::Rent, QStringLiteral("Landlord"), "2000", type::PayAdvance);
    QVERIFY(saveVoucher(db, &adv).ok());
    QVERIFY(checkAdvanceUntouched(db, Kind::Payment, adv.id).ok());  // the screen's check passes
    // A second connection uses 500 of the advance between the check and the delete.
    QSqlDatabase other = f.open();
    QVERIFY(docsql::exec(other, QStringLiteral("UPDATE FundTrans SET AmtBal = 1500 WHERE Id = ?"), {adv.id}, nullptr));
    // The delete has to read the balance again for itself. Relying on the earlier check would
    // remove an advance that something else now refers to.
    QVERIFY(deleteVoucher(db, Kind::Payment, adv.id).refusedToUser());
    QCOMPARE(f.count("FundTrans"), 1);
}

void TstVouchers::failedLineLeavesNothing()
{
    MastersFixture f;
    QSqlDatabase db = f.open();
    // The trigger makes the database reject an amount of exactly 13, a failure that no check on
    // the voucher would catch beforehand.
    f.exec("CREATE TRIGGER fail_line BEFORE INSERT ON FundTrans WHEN NEW.Amt = 13 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    MarkingPosting mark;
    Voucher v = payment(Expenses::Rent, QStringLiteral("Landlord"), "13");
    // The posting is passed by address, so it must outlive the call.
    const DocOutcome o = saveVoucher(db, &v, {&mark});
    QCOMPARE(o.status, DocOutcome::Status::Failed);
    QVERIFY(o.text.contains(QStringLiteral("injected")));
    QCOMPARE(f.count("FundTrans"), 0);
    // Neither the voucher's line nor a row from the posting may remain, because both belong to one
    // transaction.
    QCOMPARE(f.count("BankTrans"), 0);
    // 14 gets past the trigger. This run shows that the posting does write its row when the
    // voucher succeeds, so the empty BankTrans above means something.
    Voucher ok = payment(Expenses::Rent, QStringLiteral("Landlord"), "14");
    QVERIFY(saveVoucher(db, &ok, {&mark}).ok());
    QCOMPARE(f.count("BankTrans"), 1);
}

void TstVouchers::readersAndPayees()
{
    MastersFixture f;
    QSqlDatabase db = f.open();
    for (const char* who : {"Landlord", "Agent", "landlord ", "Agent"})
        save(db, payment(Expenses::Rent, QString::fromLatin1(who), "10"));
    save(db, payment(Expenses::Power, QStringLiteral("Power Board"), "10"));
    save(db, receipt(QStringLiteral("Scrap buyer"), "10"));
    QCOMPARE(*voucherNumbers(db, Kind::Payment), (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(*voucherNumbers(db, Kind::Receipt), (QList<int>{1}));
    QCOMPARE(voucherNumbers(db, Kind::Adjustment)->size(), 0);
    // The four Rent payments give two payees: "landlord " counts as "Landlord", and Agent appears
    // once. Agent comes first although Landlord was saved first, so the list is not in order of
    // entry. Power Board is left out because it belongs to another head.
    const QStringList payees = *ownHeadPayees(db, Kind::Payment, Expenses::Rent);
    QCOMPARE(payees.size(), 2);
    QCOMPARE(payees.first(), QStringLiteral("Agent"));
    // readVoucher looks up by kind and number, not by Id: receipt number 1 is the sixth voucher
    // saved, so its Id is 6.
    const std::optional<Voucher> v = readVoucher(db, Kind::Receipt, 1);
    QVERIFY(v);
    QCOMPARE(v->id, 6);
    QCOMPARE(v->party, QStringLiteral("Scrap buyer"));
    // A number that does not exist gives an empty optional, so callers must test it before using
    // the voucher.
    QVERIFY(!readVoucher(db, Kind::Payment, 9));
}

void TstVouchers::upgradeOfStubLedger()
{
    // A year database made before the ledger was built: the columns the masters read.
    MastersFixture f;
    f.exec("DROP TABLE FundTrans");
    f.exec("CREATE TABLE FundTrans (Id INTEGER, SlNo REAL, P_R_A INTEGER, IsExpense INTEGER DEFAULT 0, ExpIncId INTEGER, "
           "PartyName TEXT COLLATE NOCASE, BankId INTEGER, PRIMARY KEY (Id, SlNo))");
    // The old line has no number, amount, type or date, since the table has no columns for them
    // yet.
    f.exec("INSERT INTO FundTrans (Id, SlNo, P_R_A, IsExpense, ExpIncId, PartyName) VALUES (4, 1, 1, 1, 5, 'Landlord')");
    f.exec("DROP TABLE BankTrans");
    f.exec("CREATE TABLE BankTrans (TransId INTEGER, IsHiddenTrans INTEGER DEFAULT 0, Id INTEGER, BankId INTEGER, "
           "PRIMARY KEY (TransId, IsHiddenTrans))");
    // The recorded version has to go back along with the tables; otherwise the upgrade would take
    // the module as current and leave the old columns.
    f.exec("UPDATE SchemaVersion SET Version = 1 WHERE Module = 'accounts'");
    QSqlDatabase db = f.open();
    QString error;
    QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
    const QStringList cols = Database::columns(db, QStringLiteral("FundTrans"));
    // The names are checked one by one and passed as the failure message, so a missing column is
    // named in the log.
    for (const char* c : {"FundTransId", "DateT", "P_R_A_SRC_DST", "CHNo", "CHDate", "P_R_A_Type", "TransDesc", "Amt",
                          "AmtBal", "TrackBill", "TrackFundTransAdj"})
        QVERIFY2(cols.contains(QLatin1String(c), Qt::CaseInsensitive), c);
    const QStringList bankCols = Database::columns(db, QStringLiteral("BankTrans"));
    for (const char* c : {"DateT", "DeptAmt", "DrawAmt", "CHNo", "CHDate", "Descr"})
        QVERIFY2(bankCols.contains(QLatin1String(c), Qt::CaseInsensitive), c);
    QCOMPARE(Schema::recordedVersion(db, QStringLiteral("accounts")), 3);
    // The old line reads with its empty columns as 0 and blank, and the next voucher goes beside it.
    const std::optional<Voucher> old = readVoucherById(db, 4);
    QVERIFY(old);
    QCOMPARE(old->amount(), Decimal(0));
    QVERIFY(old->desc.isEmpty());
    // The old line's type and balance are empty after the upgrade, and the advance guard must let
    // it through.
    QVERIFY(checkAdvanceUntouched(db, Kind::Payment, 4).ok());
    Voucher v = payment(Expenses::Rent, QStringLiteral("Landlord"), "10");
    QVERIFY(saveVoucher(db, &v).ok());
    // The Id continues after the existing 4, but the number is 1: the old payment has no
    // FundTransId and so does not count towards the numbering.
    QCOMPARE(v.id, 5);
    QCOMPARE(v.number, 1);
}

// Runs the tests without a GUI application, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstVouchers)
#include "tst_vouchers.moc"
