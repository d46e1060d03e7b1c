// The bank book's mirrors of bank vouchers: one per voucher with its whole amount in
// the money's direction, none for cash, renewed by Modify under a new number,
// removed by Delete and by a Modify to cash, and a mirror that cannot be written
// rolling its voucher back.
#include "accounts/bankmirror.h"
#include "accounts/settlement.h"
#include "accountsdata.h"

#include "core/platform/textnumber.h"

#include <QTest>

using namespace velto;
using namespace velto::accounts;
using namespace velto::test::accountsdata;

namespace {

Voucher bankVoucher(Kind kind, bool isExpense, int head, const QString& party, int type, QList<VoucherLine> lines)
{
    Voucher v = voucherOf(kind, isExpense, head, party, type);
    v.way = Way::Bank;
    v.bankId = Banks::Canara;
    v.chequeNo = QStringLiteral(" 881");
    v.chequeDate = QDate(2026, 6, 16);
    v.desc = QStringLiteral("June ");
    v.lines = std::move(lines);
    return v;
}

const char* MirrorRow = "SELECT TransId || '|' || IsHiddenTrans || '|' || Id || '|' || BankId || '|' || DateT || '|' || "
                        "COALESCE(DeptAmt, 'n') || '|' || COALESCE(DrawAmt, 'n') || '|' || CHNo || '|' || "
                        "COALESCE(CHDate, 'n') || '|' || Descr FROM BankTrans ORDER BY TransId";

} // namespace

class TstBankMirror : public QObject {
    Q_OBJECT
private slots:
    void mirrorOfASave_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("payment of three bills: one mirror, the whole amount out")
            << 1 << true
            << QStringList{"1|0|1|2|2026-06-15 00:00:00|n|1234.57|881 |2026-06-16 00:00:00|June "};
        QTest::newRow("receipt: into the bank") << 2 << true
                                                << QStringList{"1|0|1|2|2026-06-15 00:00:00|500.0|n|881 |2026-06-16 00:00:00|June "};
        QTest::newRow("cash: none") << 1 << false << QStringList{};
    }
    void mirrorOfASave()
    {
        QFETCH(int, kind);
        QFETCH(bool, bank);
        QFETCH(QStringList, rows);
        MastersFixture f;
        for (int i = 1; i <= 3; ++i)
            f.insert("Purchase", {{"PurchId", i}, {"VendorCode", Vendors::Steel}, {"InvNo", QStringLiteral("S-%1").arg(i)},
                                  {"InvDateT", "2026-05-02 00:00:00"}, {"Balance", 1000}});
        QSqlDatabase db = f.open();
        Voucher v = kind == 1 ? bankVoucher(Kind::Payment, true, 3, SteelName, type::Manual,
                                            {{d("1000"), "S-1", {}, 1}, {d("200"), "S-2", {}, 2}, {d("34.567"), "S-3", {}, 3}})
                              : bankVoucher(Kind::Receipt, false, Incomes::Scrap, "Dealer", type::Automatic, {{d("500"), {}, {}}});
        if (!bank)
            v.way = Way::Cash;
        const DocOutcome o = saveVoucher(db, &v);
        QVERIFY2(o.ok(), qPrintable(o.text));
        QCOMPARE(f.rows(MirrorRow), rows);
        // Delete removes the mirror with the voucher.
        QVERIFY(deleteVoucher(db, kind == 1 ? Kind::Payment : Kind::Receipt, v.id).ok());
        QCOMPARE(f.count("BankTrans"), 0);
    }

    void modifyRenewsOrRemoves()
    {
        MastersFixture f;
        QSqlDatabase db = f.open();
        // A bank screen row holds TransId 1 (Id 0).
        f.insert("BankTrans", {{"TransId", 1}, {"BankId", Banks::StateBank}, {"DeptAmt", 100}, {"DateT", "2026-06-01 00:00:00"}});
        Voucher v = bankVoucher(Kind::Payment, true, Expenses::Rent, "Landlord", type::Automatic, {{d("750"), {}, {}}});
        QVERIFY(saveVoucher(db, &v).ok());
        QCOMPARE(f.scalar("SELECT TransId FROM BankTrans WHERE Id = ?", {v.id}).toInt(), 2);
        // Kept on the bank: the mirror keeps its number, with the stored amount.
        v.desc = QStringLiteral("rent");
        v.lines = {{d("1"), {}, {}}};
        QVERIFY(modifyVoucher(db, v).ok());
        QCOMPARE(f.rows("SELECT TransId || '|' || DrawAmt || '|' || Descr FROM BankTrans WHERE Id <> 0"),
                 QStringList{"2|750.0|rent "});
        // Turned to cash: no mirror; the screen's row stays.
        v.way = Way::Cash;
        QVERIFY(modifyVoucher(db, v).ok());
        QCOMPARE(f.count("BankTrans", "Id <> 0"), 0);
        QCOMPARE(f.count("BankTrans", "Id = 0"), 1);
        // Back on the bank: a new number above every number given.
        v.way = Way::Bank;
        QVERIFY(modifyVoucher(db, v).ok());
        QCOMPARE(f.scalar("SELECT TransId FROM BankTrans WHERE Id = ?", {v.id}).toInt(), 3);
    }

    void mirrorFailureRollsBack()
    {
        MastersFixture f;
        f.exec("CREATE TRIGGER NoMirror BEFORE INSERT ON BankTrans BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QSqlDatabase db = f.open();
        Voucher v = bankVoucher(Kind::Receipt, false, Incomes::Scrap, "Dealer", type::Automatic, {{d("500"), {}, {}}});
        const DocOutcome o = saveVoucher(db, &v);
        QVERIFY(!o.ok());
        QVERIFY(o.text.contains(QStringLiteral("bank book")));
        QCOMPARE(f.count("FundTrans"), 0);
    }
};

QTEST_GUILESS_MAIN(TstBankMirror)
#include "tst_bankmirror.moc"
