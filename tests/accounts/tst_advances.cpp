// Advances used up by adjustments and given back by their deletion: oldest voucher
// number first, the own heads pooled, each line going on where the last stopped,
// exact paise, the ledger's invariants after every step, and an adjustment the
// advances no longer cover refused with nothing written.
#include "accounts/advances.h"
#include "accounts/voucher.h"
#include "accountsdata.h"

#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"

#include <QTest>

using namespace velto;
using namespace velto::accounts;
using namespace velto::test::accountsdata;

namespace {

Voucher adjustment(bool isExpense, int head, const QString& party, Way way, QList<VoucherLine> lines)
{
    Voucher v = voucherOf(Kind::Adjustment, isExpense, head, party,
                          way == Way::AutoBills ? type::Automatic : way == Way::ManualBills ? type::Manual : isExpense ? 5 : 4);
    v.way = way;
    if (way == Way::Bank)
        v.bankId = Banks::StateBank;
    v.lines = std::move(lines);
    return v;
}

QStringList balances(MastersFixture& f)
{
    return f.rows("SELECT Id || '=' || AmtBal FROM FundTrans WHERE AmtBal IS NOT NULL ORDER BY Id");
}

QStringList traces(MastersFixture& f)
{
    return f.rows("SELECT COALESCE(TrackFundTransAdj, '') FROM FundTrans WHERE P_R_A = 3 ORDER BY Id, SlNo");
}

void checkLedger(MastersFixture& f)
{
    const LedgerCheckReport r = checkCashFlowLedger(f.open());
    QVERIFY2(r.ok(), qPrintable(r.problems.join(u'\n')));
}

} // namespace

class TstAdvances : public QObject {
    Q_OBJECT
private slots:
    // Vendor advances No. 12 (Id 40, 2000) and No. 15 (Id 52, 500), head 3.
    void consumption_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("trace");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("2,200: the older whole, 200 of the next") << "2200" << QStringList{"40,2000,52,200"}
                                                                 << QStringList{"40=0.0", "52=300.0"};
        QTest::newRow("exactly 2,000: the older alone") << "2000" << QStringList{"40,2000"}
                                                        << QStringList{"40=0.0", "52=500.0"};
        QTest::newRow("paise") << "2000.75" << QStringList{"40,2000,52,0.75"} << QStringList{"40=0.0", "52=499.25"};
    }
    void consumption()
    {
        QFETCH(QString, amount);
        QFETCH(QStringList, trace);
        QFETCH(QStringList, left);
        MastersFixture f;
        advance(f, 52, 15, true, 3, SteelName, 500);  // the newer written first: the number orders them
        advance(f, 40, 12, true, 3, SteelName, 2000);
        Voucher v = adjustment(true, 3, SteelName, Way::Cash, {{parseNumber(amount), {}, {}}});
        const DocOutcome o = saveVoucher(f.open(), &v);
        QVERIFY2(o.ok(), qPrintable(o.text));
        QCOMPARE(traces(f), trace);
        QCOMPARE(balances(f), left);
        checkLedger(f);
        QVERIFY(deleteVoucher(f.open(), Kind::Adjustment, v.id).ok());
        QCOMPARE(balances(f), (QStringList{"40=2000.0", "52=500.0"}));
        QVERIFY(traces(f).isEmpty());
        checkLedger(f);
    }

    void ownHeadsPooledOldestFirst()
    {
        MastersFixture f;
        f.insert("Income", {{"IncomeCode", 6}, {"IncomeName", "Rent Received"}});
        advance(f, 10, 3, false, Incomes::Scrap, QStringLiteral("Dealer"), 100);
        advance(f, 11, 4, false, 6, QStringLiteral("Dealer"), 300);
        // The head's own advance (300) allows 250; the pool gives the older one of the other head first.
        Voucher v = adjustment(false, 6, QStringLiteral("Dealer"), Way::AutoBills, {{d("250"), {}, {}}});
        const DocOutcome o = saveVoucher(f.open(), &v);
        QVERIFY2(o.ok(), qPrintable(o.text));
        QCOMPARE(traces(f), QStringList{"10,100,11,150"});
        QCOMPARE(f.scalar("SELECT COALESCE(TrackBill, 'none') FROM FundTrans WHERE P_R_A = 3").toString(), QStringLiteral("none"));
        checkLedger(f);
        // Above the head's own open advance: refused, though the pool would cover it.
        Voucher more = adjustment(false, 6, QStringLiteral("Dealer"), Way::Cash, {{d("160"), {}, {}}});
        const DocOutcome refused = saveVoucher(f.open(), &more);
        QVERIFY(refused.refusedToUser());
        QCOMPARE(refused.text, AdvanceShortText);
    }

    void billLinesGoOnWhereTheLastStopped()
    {
        MastersFixture f;
        advance(f, 40, 12, true, 3, SteelName, 1000);
        advance(f, 52, 15, true, 3, SteelName, 1000);
        bill(f, 1, "S-1", 700);
        bill(f, 2, "S-2", 700);
        bill(f, 3, "S-3", 500);
        Voucher v = adjustment(true, 3, SteelName, Way::ManualBills,
                               {{d("700"), "S-1", {}, 1}, {d("300"), "S-2", {}, 2}, {d("450.50"), "S-3", {}, 3}});
        const DocOutcome o = saveVoucher(f.open(), &v);
        QVERIFY2(o.ok(), qPrintable(o.text));
        QCOMPARE(traces(f), (QStringList{"40,700", "40,300", "52,450.5"}));
        QCOMPARE(f.rows("SELECT printf('%.2f', Balance) FROM Purchase ORDER BY PurchId"), (QStringList{"0.00", "400.00", "49.50"}));
        QCOMPARE(f.rows("SELECT SlNo || '|' || TrackBill || '|' || Amt FROM FundTrans WHERE P_R_A = 3 ORDER BY SlNo"),
                 (QStringList{"1|S-1 |700.0", "2|S-2 |300.0", "3|S-3 |450.5"}));
        checkLedger(f);
        // The advance voucher is drawn on: its own screen may not change it.
        QVERIFY(checkAdvanceUntouched(f.open(), Kind::Payment, 40).refusedToUser());
        // Delete gives every bill and every advance back; the advance is free again.
        QVERIFY(deleteVoucher(f.open(), Kind::Adjustment, v.id).ok());
        QCOMPARE(f.rows("SELECT printf('%.2f', Balance) FROM Purchase ORDER BY PurchId"), (QStringList{"700.00", "700.00", "500.00"}));
        QCOMPARE(balances(f), (QStringList{"40=1000.0", "52=1000.0"}));
        QVERIFY(checkAdvanceUntouched(f.open(), Kind::Payment, 40).ok());
        checkLedger(f);
    }

    void twoAdjustmentsOfOneAdvance()
    {
        MastersFixture f;
        advance(f, 40, 12, true, Expenses::Rent, QStringLiteral("Landlord"), 1000.50);
        Voucher first = adjustment(true, Expenses::Rent, QStringLiteral("Landlord"), Way::Cash, {{d("600"), {}, {}}});
        Voucher second = adjustment(true, Expenses::Rent, QStringLiteral("Landlord"), Way::Bank, {{d("400.50"), {}, {}}});
        QVERIFY(saveVoucher(f.open(), &first).ok());
        QVERIFY(saveVoucher(f.open(), &second).ok());
        QCOMPARE(balances(f), QStringList{"40=0.0"});
        // The bank refund of a paid advance brings the money into the bank.
        QCOMPARE(f.rows("SELECT Id || '|' || DeptAmt FROM BankTrans"), QStringList{QString::number(second.id) + "|400.5"});
        checkLedger(f);
        QVERIFY(deleteVoucher(f.open(), Kind::Adjustment, first.id).ok());
        QCOMPARE(balances(f), QStringList{"40=600.0"});
        checkLedger(f);
    }

    void refusalsWriteNothing()
    {
        MastersFixture f;
        advance(f, 40, 12, true, 3, SteelName, 2000);
        advance(f, 52, 15, true, 3, SteelName, 500);
        bill(f, 1, "S-1", 3000);
        // 2,600 against 2,500 of advances: nothing of the bill posting or the mirror stays.
        Voucher v = adjustment(true, 3, SteelName, Way::AutoBills, {{d("2600"), "S-1", {}, 1}});
        DocOutcome o = saveVoucher(f.open(), &v);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, AdvanceShortText);
        Voucher bank = adjustment(true, 3, SteelName, Way::Bank, {{d("2600"), {}, {}}});
        QVERIFY(saveVoucher(f.open(), &bank).refusedToUser());
        QCOMPARE(f.count("FundTrans", "P_R_A = 3"), 0);
        QCOMPARE(f.count("BankTrans"), 0);
        QCOMPARE(f.scalar("SELECT Balance FROM Purchase").toDouble(), 3000.0);
        QCOMPARE(balances(f), (QStringList{"40=2000.0", "52=500.0"}));
        // A staff head holds no advances to adjust.
        Voucher staff = adjustment(true, 1, RaviName, Way::Cash, {{d("10"), {}, {}}});
        o = saveVoucher(f.open(), &staff);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, QStringLiteral("Please Enter a Valid Expense..."));
        // Consumption alone refuses a pool that is short and lowers nothing.
        {
            QSqlDatabase db = f.open();
            Tx tx(db);
            QVERIFY(tx.ok());
            QString trace;
            const DocOutcome short_ = consumeAdvances(db, true, 3, SteelName, d("2500.01"), &trace);
            QVERIFY2(short_.refusedToUser(), qPrintable(short_.text));
            QVERIFY(trace.isEmpty());
            // A negative amount would give advances back that nothing took: refused, not "done".
            const DocOutcome negative = consumeAdvances(db, true, 3, SteelName, d("-500"), &trace);
            QVERIFY(negative.refusedToUser());
            QCOMPARE(negative.text, QStringLiteral("Please Enter the Amount..."));
            QVERIFY(trace.isEmpty());
        }
        QCOMPARE(balances(f), (QStringList{"40=2000.0", "52=500.0"}));
        checkLedger(f);
    }

    void unreadableTraceRefusesTheDelete()
    {
        MastersFixture f;
        advance(f, 40, 12, true, 3, SteelName, 2000);
        Voucher v = adjustment(true, 3, SteelName, Way::Cash, {{d("100"), {}, {}}});
        QVERIFY(saveVoucher(f.open(), &v).ok());
        f.exec("UPDATE FundTrans SET TrackFundTransAdj = '40,abc' WHERE P_R_A = 3");
        QVERIFY(!checkCashFlowLedger(f.open()).ok());
        const DocOutcome o = deleteVoucher(f.open(), Kind::Adjustment, v.id);
        QVERIFY(!o.ok());
        QCOMPARE(f.count("FundTrans", "P_R_A = 3"), 1);
        QCOMPARE(balances(f), QStringList{"40=1900.0"});
    }

    void ledgerCheckFindsTheFaults()
    {
        MastersFixture f;
        advance(f, 40, 12, true, 3, SteelName, 2000);
        f.exec("UPDATE FundTrans SET AmtBal = 1500 WHERE Id = 40");  // used, but no trace names it
        f.insert("FundTrans", {{"Id", 41}, {"SlNo", 1}, {"FundTransId", 1}, {"P_R_A", 1}, {"IsExpense", 1}, {"ExpIncId", 5},
                               {"PartyName", "x"}, {"P_R_A_SRC_DST", 1}, {"BankId", 1}, {"Amt", 10}, {"P_R_A_Type", 1},
                               {"DateT", "2026-06-01 00:00:00"}});  // a bank voucher without its mirror
        bill(f, 1, "S-1", -5);
        // A sub-contractor's bill lowered with no settlement for it, and a settlement of a bill that is not there.
        f.insert("DcSubConIncoming", {{"DcId", 7}, {"SuppId", Suppliers::Precision}, {"InvNo", "P-7"},
                                      {"InvDateT", "2026-05-02 00:00:00"}, {"TotVal", 700}, {"Balance", 600}});
        f.insert("FundTrans", {{"Id", 42}, {"SlNo", 1}, {"FundTransId", 2}, {"P_R_A", 1}, {"IsExpense", 1}, {"ExpIncId", 4},
                               {"PartyName", PrecisionName}, {"P_R_A_SRC_DST", 2}, {"Amt", 10}, {"P_R_A_Type", 2},
                               {"TrackBill", "P-9 "}, {"TrackBillId", 9}, {"DateT", "2026-06-01 00:00:00"}});
        const LedgerCheckReport r = checkCashFlowLedger(f.open());
        const QString all = r.problems.join(u'\n');
        QCOMPARE(r.problemCount, 5);
        QVERIFY(all.contains(QStringLiteral("advance 40")));
        QVERIFY(all.contains(QStringLiteral("bank voucher 41")));
        QVERIFY(all.contains(QStringLiteral("Purchase row 1")));
        QVERIFY(all.contains(QStringLiteral("DcSubConIncoming row 7: its balance is 600.00")));
        QVERIFY(all.contains(QStringLiteral("DcSubConIncoming row 9, which is no bill")));
    }
};

QTEST_GUILESS_MAIN(TstAdvances)
#include "tst_advances.moc"
