#include "accounts/advances.h"
#include "accounts/settlement.h"

#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "stock/pairlist.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace velto::accounts {

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would stay private to this source file. The doubled backslash is one backslash
// in the text.
const QString AdvanceShortText = QStringLiteral("Enter the Amount Lesser than \\ Equal to the Advance Amount");

namespace {

// The ledger lines that hold a side's advances: payments or receipts.
int advanceKind(bool isExpense)
{
    return int(isExpense ? Kind::Payment : Kind::Receipt);
}

// The head condition of the pool: a bill head alone, or every own head of the side.
QString poolTest(bool isExpense, int head, int* value)
{
    // Both conditions hold one placeholder, so the caller binds *value at the same position either
    // way. Expense head 3 gives ExpIncId = 3, while expense head 7 gives ExpIncId > 4 and so
    // reaches the advances of every own expense head, not just those under 7.
    if (isBillHead(isExpense, head)) {
        *value = head;
        return QStringLiteral("ExpIncId = ?");
    }
    *value = isExpense ? 4 : 2;
    return QStringLiteral("ExpIncId > ?");
}

} // namespace

// No open row and a failed read stay apart: the first gives 0, the second nullopt, with the text
// in error when the caller passed one. The rows are brought to paise one by one and summed in
// Decimal here, not by SQL.
std::optional<Decimal> openAdvanceOfHead(const QSqlDatabase& db, bool isExpense, int head, const QString& party,
                                         QString* error)
{
    Decimal sum(0);
    if (head <= 0)
        return sum;
    Sql sql(db);
    if (!sql.forEach(QStringLiteral("SELECT AmtBal FROM FundTrans WHERE P_R_A = ? AND IsExpense = ? AND ExpIncId = ? "
                                    "AND TRIM(PartyName) = ? COLLATE NOCASE AND AmtBal > 0"),
                     {advanceKind(isExpense), isExpense ? 1 : 0, head, party.trimmed()},
                     [&](const QSqlQuery& q) { sum += Decimal::fromVariant(q.value(0)).money(); })) {
        if (error)
            *error = sql.error();
        return std::nullopt;
    }
    return sum;
}

// A party's open advances of a pool, read once and used up in order: an adjustment's
// lines each go on where the last one stopped, within one transaction.
class AdvancePool {
public:
    AdvancePool(const QSqlDatabase& db, bool isExpense, int head, const QString& party)
        : m_db(db), m_isExpense(isExpense), m_head(head), m_party(party.trimmed()), m_update(db, true)
    {
    }

    DocOutcome take(const Decimal& amount, QString* trace)
    {
        trace->clear();
        const Decimal wanted = amount.money();
        if (!wanted.isValid())
            return DocOutcome::refused(wanted.refusal(), -1, QStringLiteral("amount"));
        // A negative amount would raise advances that nothing had taken.
        if (wanted.isNegative())
            return DocOutcome::refused(QStringLiteral("Please Enter the Amount..."), -1, QStringLiteral("amount"));
        if (wanted.isZero())
            return DocOutcome::done();
        if (!m_loaded) {
            if (const DocOutcome o = load(); !o.ok())
                return o;
        }
        // What the amount takes, worked out before anything is written: a pool that
        // is short refuses and lowers nothing.
        Decimal remaining = wanted;
        // With 400 and 600 open and 700 wanted, the pairs become 400 and 300 and remaining reaches
        // 0. With 1200 wanted, 200 remains after the last advance, and the refusal comes while
        // m_open, m_next and the table are still untouched.
        stock::PairList pairs;
        for (int i = m_next; i < m_open.size() && remaining > Decimal(0); ++i) {
            const Decimal take = m_open[i].balance > remaining ? remaining : m_open[i].balance;
            pairs << stock::TracePair{m_open[i].id, take};
            remaining -= take;
        }
        if (remaining > Decimal(0))
            return DocOutcome::refused(AdvanceShortText, -1, QStringLiteral("amount"));
        for (const stock::TracePair& p : pairs) {
            // The pairs were built from m_next upwards without gaps, and each one but the last
            // empties its advance, so m_next is the entry that belongs to p. For 700 out of 400
            // and 600, the first pass leaves 0 and moves on, the second leaves 300 and stays,
            // ready for the next line.
            Open& a = m_open[m_next];
            a.balance -= p.qty;
            // Writes the new balance itself, not a difference, so it is right only while nobody
            // else changes the row between load and this update. That is why the callers insist on
            // a transaction before they use a pool.
            if (!m_update.exec(QStringLiteral("UPDATE FundTrans SET AmtBal = ? WHERE Id = ? AND SlNo = 1"),
                               {a.balance.toVariant(), a.id}))
                return DocOutcome::failed(QStringLiteral("The advance could not be lowered: ") + m_update.error());
            if (a.balance <= Decimal(0))
                ++m_next;
        }
        *trace = stock::traceText(pairs);
        return DocOutcome::done();
    }

private:
    struct Open {
        qint64 id;
        Decimal balance;
    };

    DocOutcome load()
    {
        int headValue = 0;
        const QString test = poolTest(m_isExpense, m_head, &headValue);
        Sql sql(m_db);
        // The condition is fixed text put in by arg, while its value is bound. Id settles the
        // order between equal voucher numbers, so the same pool is used up in the same order each
        // time.
        if (!sql.forEach(QStringLiteral("SELECT Id, AmtBal FROM FundTrans WHERE P_R_A = ? AND IsExpense = ? AND %1 "
                                        "AND TRIM(PartyName) = ? COLLATE NOCASE AND AmtBal > 0 ORDER BY FundTransId, Id")
                             .arg(test),
                         {advanceKind(m_isExpense), m_isExpense ? 1 : 0, headValue, m_party},
                         [&](const QSqlQuery& q) {
                             m_open << Open{q.value(0).toLongLong(), Decimal::fromVariant(q.value(1)).money()};
                         }))
            return DocOutcome::failed(QStringLiteral("The open advances could not be read: ") + sql.error());
        m_loaded = true;
        return DocOutcome::done();
    }

    QSqlDatabase m_db;
    bool m_isExpense;
    int m_head;
    QString m_party;
    Sql m_update;
    bool m_loaded = false;
    QList<Open> m_open;
    int m_next = 0;
};

DocOutcome consumeAdvances(const QSqlDatabase& db, bool isExpense, int head, const QString& party, const Decimal& amount,
                           QString* trace)
{
    QString why;
    if (!requireTransaction(db, &why))
        return DocOutcome::failed(why);
    AdvancePool pool(db, isExpense, head, party);
    return pool.take(amount, trace);
}

// Works in two passes: the traces of all lines are summed per advance, then each advance is
// updated once. If one line names 300 of advance 5 and 100 of advance 7, and the next 50 of
// advance 7, then 5 gets 300 and 7 gets 150. The traces themselves stay, so calling this twice for
// the same stored lines would add the amounts twice.
DocOutcome restoreAdvances(const QSqlDatabase& db, int adjustmentId)
{
    QString why;
    if (!requireTransaction(db, &why))
        return DocOutcome::failed(why);
    Sql sql(db);
    QHash<qint64, Decimal> back;
    QList<qint64> order;
    bool unreadable = false;
    if (!sql.forEach(QStringLiteral("SELECT TrackFundTransAdj FROM FundTrans WHERE Id = ? AND P_R_A = ? ORDER BY SlNo"),
                     {adjustmentId, int(Kind::Adjustment)}, [&](const QSqlQuery& q) {
                         const std::optional<stock::PairList> pairs = stock::parseTrace(q.value(0));
                         if (!pairs) {
                             // Returning ends the work on this row only; the flag is what stops
                             // the method after the loop, before the first update.
                             unreadable = true;
                             return;
                         }
                         for (const stock::TracePair& p : *pairs) {
                             if (!back.contains(p.id))
                                 order << p.id;
                             back[p.id] += p.qty;
                         }
                     }))
        return DocOutcome::failed(QStringLiteral("The adjustment's traces could not be read: ") + sql.error());
    if (unreadable)
        return DocOutcome::failed(QStringLiteral("A trace of adjustment %1 does not read; nothing was given back.")
                                      .arg(adjustmentId));
    Sql update(db, true);
    for (qint64 id : order) {
        bool found = false;
        Decimal balance;
        // The balance is read now, not taken from the trace, because other adjustments may have
        // drawn on the same advance since this one was saved.
        if (!sql.forEach(QStringLiteral("SELECT AmtBal FROM FundTrans WHERE Id = ? AND SlNo = 1 AND P_R_A IN (1, 2)"), {id},
                         [&](const QSqlQuery& q) {
                             found = true;
                             balance = Decimal::fromVariant(q.value(0)).money();
                         }))
            return DocOutcome::failed(QStringLiteral("The advance could not be read: ") + sql.error());
        if (!found)
            continue;  // an advance that is gone takes nothing back
        if (!update.exec(QStringLiteral("UPDATE FundTrans SET AmtBal = ? WHERE Id = ? AND SlNo = 1"),
                         {(balance + back.value(id)).toVariant(), id}))
            return DocOutcome::failed(QStringLiteral("The advance could not be given back: ") + update.error());
    }
    return DocOutcome::done(adjustmentId);
}

DocOutcome AdvancePosting::postLine(const QSqlDatabase& db, Voucher& v, int index)
{
    if (v.kind != Kind::Adjustment)
        return DocOutcome::done(v.id);
    if (index == 0) {
        if (v.isExpense && v.head <= 2)
            return DocOutcome::refused(QStringLiteral("Please Enter a Valid Expense..."), -1, QStringLiteral("head"));
        if (!isBuiltInHead(v.isExpense, v.head)) {
            // The firm's own heads: a name used on an earlier line of the side.
            Sql sql(db);
            // One line of the side under that name is enough, even if its advance is used up,
            // since AmtBal is not asked for. Whether enough is open is decided further down.
            const bool known = sql.exists(QStringLiteral("SELECT 1 FROM FundTrans WHERE P_R_A = ? AND IsExpense = ? "
                                                         "AND TRIM(PartyName) = ? COLLATE NOCASE"),
                                          {advanceKind(v.isExpense), v.isExpense ? 1 : 0, v.party.trimmed()});
            if (sql.failed())
                return DocOutcome::failed(QStringLiteral("The party could not be read: ") + sql.error());
            if (!known)
                return DocOutcome::refused(v.isExpense ? QStringLiteral("Expense A/c Name does not exists")
                                                       : QStringLiteral("Income A/c Name does not exists"),
                                           -1, QStringLiteral("party"));
        }
        // The open advance of the chosen head as it is now, under the write lock.
        QString error;
        const std::optional<Decimal> open = openAdvanceOfHead(db, v.isExpense, v.head, v.party, &error);
        if (!open)
            return DocOutcome::failed(QStringLiteral("The open advance could not be read: ") + error);
        if (*open < v.amount())
            return DocOutcome::refused(AdvanceShortText, -1, QStringLiteral("amount"));
    }
    QString why;
    if (!requireTransaction(db, &why))
        return DocOutcome::failed(why);
    if (!m_pool || index == 0)
        m_pool = std::make_shared<AdvancePool>(db, v.isExpense, v.head, v.party);
    QString trace;
    const DocOutcome o = m_pool->take(v.lines[index].amount, &trace);
    if (!o.ok())
        return o;
    v.lines[index].trackAdj = trace;
    return DocOutcome::done(v.id);
}

DocOutcome AdvancePosting::giveBack(const QSqlDatabase& db, const Voucher& saved)
{
    if (saved.kind != Kind::Adjustment)
        return DocOutcome::done(saved.id);
    return restoreAdvances(db, saved.id);
}

LedgerCheckReport checkCashFlowLedger(const QSqlDatabase& db, int maxListed)
{
    LedgerCheckReport r;
    // Counts each problem but keeps the texts of the first maxListed, so the count stays right
    // when the list is cut.
    auto problem = [&](const QString& text) {
        ++r.problemCount;
        if (r.problems.size() < maxListed)
            r.problems << text;
    };
    // One consistent reading: saves wait until it is done (nothing is written).
    Tx tx(db);
    Sql sql(db);
    // What the traces name for each advance.
    QHash<qint64, Decimal> drawn;
    if (!sql.forEach(QStringLiteral("SELECT Id, SlNo, TrackFundTransAdj FROM FundTrans WHERE P_R_A = 3 "
                                    "AND TRIM(COALESCE(TrackFundTransAdj, '')) <> ''"),
                     {}, [&](const QSqlQuery& q) {
                         const std::optional<stock::PairList> pairs = stock::parseTrace(q.value(2));
                         if (!pairs) {
                             problem(QStringLiteral("adjustment %1 line %2: its trace does not read")
                                         .arg(q.value(0).toInt())
                                         .arg(q.value(1).toInt()));
                             return;
                         }
                         for (const stock::TracePair& p : *pairs)
                             drawn[p.id] += p.qty;
                     })) {
        // Without the complete sums the comparisons below would report differences that do not
        // exist, so the check ends here.
        problem(QStringLiteral("the adjustments could not be read: ") + sql.error());
        return r;
    }
    QSet<qint64> advances;
    if (!sql.forEach(QStringLiteral("SELECT Id, Amt, AmtBal FROM FundTrans WHERE P_R_A IN (1, 2) AND AmtBal IS NOT NULL"), {},
                     [&](const QSqlQuery& q) {
                         ++r.advances;
                         const qint64 id = q.value(0).toLongLong();
                         advances.insert(id);
                         const Decimal amt = Decimal::fromVariant(q.value(1)).money();
                         const Decimal bal = Decimal::fromVariant(q.value(2)).money();
                         // Amt 1000 with AmtBal 600 needs traces that add up to 400. One advance
                         // can raise both problems: an AmtBal of 1200 lies outside the range and
                         // also makes -200 used.
                         if (bal < Decimal(0) || bal > amt)
                             problem(QStringLiteral("advance %1: its open amount %2 lies outside 0 and %3")
                                         .arg(id)
                                         .arg(bal.toString(2), amt.toString(2)));
                         if (amt - bal != drawn.value(id))
                             problem(QStringLiteral("advance %1: %2 used, the adjustments name %3")
                                         .arg(id)
                                         .arg((amt - bal).toString(2), drawn.value(id).toString(2)));
                     })) {
        problem(QStringLiteral("the advances could not be read: ") + sql.error());
        return r;
    }
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
        if (!advances.contains(it.key()))
            problem(QStringLiteral("the adjustments name %1, which is no advance").arg(it.key()));
    // DISTINCT counts a voucher of several lines once, to match its single mirror. A missing
    // mirror and a second one are both reported. A failed read here does not end the check, as the
    // bill check does not build on it.
    if (!sql.forEach(QStringLiteral("SELECT v.Id, (SELECT COUNT(*) FROM BankTrans b WHERE b.Id = v.Id) FROM "
                                    "(SELECT DISTINCT Id FROM FundTrans WHERE P_R_A_SRC_DST = 1) v"),
                     {}, [&](const QSqlQuery& q) {
                         ++r.bankVouchers;
                         if (q.value(1).toInt() != 1)
                             problem(QStringLiteral("bank voucher %1 has %2 mirrors in the bank book")
                                         .arg(q.value(0).toInt())
                                         .arg(q.value(1).toInt()));
                     }))
        problem(QStringLiteral("the bank vouchers could not be read: ") + sql.error());
    r.bills = checkBillBalances(db, problem);
    return r;
}

} // namespace velto::accounts
