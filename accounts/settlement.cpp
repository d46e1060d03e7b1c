/*
 * Takes voucher amounts off the bills and opening balances they settle, and gives them back when a
 * saved voucher is undone. billKind turns the side and head of a voucher into the tables and
 * columns to work on, and Settlement runs its reads and writes against that description.
 * SettlementPosting drives it from a voucher: postLine takes amounts off line by line, giveBack
 * returns them. Settlement's reads give an empty optional when the database fails, with the reason
 * in m_error, so a failed read is not mistaken for a zero balance. The posting and restoring
 * methods refuse to work outside a transaction. The panel and the ledger check further down only
 * read.
 */
#include "accounts/settlement.h"

#include "core/platform/dates.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "stock/docsupport.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace velto::accounts {

const QString BillDoesNotExistText = QStringLiteral("Bill Doesn't Exist");
// The field name carried by refusals about a row's amount, shared by validateRows and
// Post_Bill_Settlement so that both point at the same cell; refusals about the number carry
// "bill".
const QString BillAmountField = QStringLiteral("billAmount");
const QString BillValueText = QStringLiteral("Enter the Amount Lesser than / Equal to the Bill Value");
const QString PayOpeningText = QStringLiteral("Enter the Amount Lesser than \\ Equal to Opening Balance");
const QString ReceiveOpeningText = QStringLiteral("Enter the Amount Less \\ Equal to Opening Balance");

namespace {

// The values are positional: the bill rows, then the party's table, key and name columns, then the
// note column that checkBillBalances subtracts from TotVal. The two purchase kinds use CreditAmt
// there and the two sales kinds DebitAmt.
const BillKind VendorBills{GrnRows, "Vendor", "VendorCode", "VendorName", "CreditAmt"};
const BillKind SubConBills{SubConGrnRows, "Supplier", "SuppId", "SuppName", "CreditAmt"};
const BillKind SalesBills{SalesChallanRows, "Customer", "CustId", "CustName", "DebitAmt"};
const BillKind LabourBills{LabourDcRows, "Customer", "CustId", "CustName", "DebitAmt"};

// Table and column names cannot be bound as query values, so they are spliced into the SQL text
// through this; typed values such as party names go in as bound parameters.
QString L(const char* s) { return QLatin1String(s); }

// The date of a stored date-time, read as a plain date: no time zone is consulted,
// which a read of hundreds of bills would otherwise do for every row.
QDate storedDate(const QVariant& v)
{
    // The first ten characters of "2024-03-31 00:00:00" are already an ISO date. Text in another
    // form gives an invalid date here and goes through the slower shared parser.
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d : stock::storedDateTime(v).date();
}

} // namespace

// Null means that the head has no bills and no opening balance to settle, and callers take it as
// nothing to do. The same head number means different things on the two sides, so both arguments
// are needed. The pointers refer to constants of this file and are not to be deleted.
const BillKind* billKind(bool isExpense, int head)
{
    if (isExpense)
        return head == 3 ? &VendorBills : head == 4 ? &SubConBills : nullptr;
    if (head == 1)
        return &SalesBills;
    if (head == 2)
        return &LabourBills;
    return nullptr;
}

// Spreads the amount over the bills in the order given, filling each before the next. With 1000
// against balances of 600, 300 and 500 the shares are 600, 300 and 100. If the bills total less
// than the amount, the rest is left unassigned and not reported; an invalid amount gives no
// shares.
QList<BillShare> fillBillsAuto(const Decimal& amount, const QList<OpenBill>& bills)
{
    QList<BillShare> out;
    Decimal remaining = amount.money();
    if (!remaining.isValid())
        return out;
    for (const OpenBill& b : bills) {
        // Stops as soon as the amount is used up, so no bill gets a share of 0; a zero or negative
        // amount gives an empty list.
        if (remaining <= Decimal(0))
            break;
        const Decimal take = b.balance < remaining ? b.balance : remaining;
        out << BillShare{b, take};
        remaining -= take;
    }
    return out;
}

// Gives 0 when no party has the name and an empty optional when the read failed. Names are
// compared trimmed and without regard to case; where several parties share a name, the ordering
// puts the smallest key first.
std::optional<int> Settlement::partyKey(const QString& name)
{
    Sql& sql = m_sql;
    // The Sql object is kept between calls, so an old error has to be cleared before failed() can
    // speak for this query. A null value alone would not tell a missing party from a failed read.
    sql.clearError();
    const QVariant v = sql.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE TRIM(%3) = ? COLLATE NOCASE ORDER BY %1")
                                      .arg(L(m_kind.partyKey), L(m_kind.partyTable), L(m_kind.partyName)),
                                  {name.trimmed()});
    if (sql.failed()) {
        m_error = sql.error();
        return std::nullopt;
    }
    return v.isNull() ? 0 : v.toInt();
}

// Rows with the same number in the same financial year make one bill, known by its largest key:
// rows 11, 12 and 15 of invoice A7 come back as one bill with key 15. The same number in another
// year is a separate bill. Rows with a blank number or "NIL" are left out. The list runs by
// ascending key, the order in which fillBillsAuto would use it up.
std::optional<QList<OpenBill>> Settlement::openBills(int partyKey)
{
    const BillRows& r = m_kind.rows;
    Sql& sql = m_sql;
    sql.clearError();
    QList<OpenBill> bills;
    // One row per bill: the largest key of the party's rows of one number and year.
    // The number is compared as the invoice screens compare it (trimmed, letter case
    // kept), so a bill is exactly the rows its invoice was written on.
    const QString query =
        QStringLiteral("SELECT %1, TRIM(InvNo), InvDateT, Balance FROM %2 WHERE %1 IN (SELECT MAX(%1) FROM %2 WHERE %3 = ? "
                       "AND TRIM(COALESCE(InvNo, '')) <> '' AND UPPER(TRIM(InvNo)) <> 'NIL' "
                       "GROUP BY TRIM(InvNo), %4) ORDER BY %1")
            .arg(L(r.key), L(r.table), L(r.party), finYearSql(QStringLiteral("InvDateT")));
    const bool ok = sql.forEach(query, {partyKey}, [&](const QSqlQuery& q) {
        OpenBill b;
        b.key = q.value(0).toInt();
        b.invNo = q.value(1).toString();
        b.invDate = storedDate(q.value(2));
        b.balance = Decimal::fromVariant(q.value(3)).money();
        // Tested after money() and not in the SQL, so a remainder that comes to zero as money does
        // not leave a bill open.
        if (b.balance > Decimal(0))
            bills << b;
    });
    if (!ok) {
        m_error = sql.error();
        return std::nullopt;
    }
    return bills;
}

// A key without a row is not reported as an error here; Restore_Opening_Balance notices it when
// its update changes no row.
std::optional<Decimal> Settlement::openingBalance(int partyKey)
{
    Sql& sql = m_sql;
    sql.clearError();
    const QVariant v = sql.scalar(QStringLiteral("SELECT OpenBalPndg FROM %1 WHERE %2 = ?").arg(L(m_kind.partyTable), L(m_kind.partyKey)),
                                  {partyKey});
    if (sql.failed()) {
        m_error = sql.error();
        return std::nullopt;
    }
    return Decimal::fromVariant(v).money();
}

// Has three answers besides a bill still open: an empty optional for a failed read, a key of 0 for
// a number the party does not have, and a real key with balance 0 for a settled bill. validateRows
// needs the last two apart to choose its message.
std::optional<OpenBill> Settlement::findBill(int partyKey, const QString& invNo)
{
    const QString number = invNo.trimmed();
    OpenBill none;
    if (number.isEmpty() || partyKey <= 0)
        return none;
    const std::optional<QList<OpenBill>> open = openBills(partyKey);
    if (!open)
        return std::nullopt;
    // The comparison ignores case although openBills groups with case kept. If several open bills
    // match, from different years for example, the one with the smallest key is returned.
    for (const OpenBill& b : *open)
        if (b.invNo.compare(number, Qt::CaseInsensitive) == 0)
            return b;
    // Not open: the newest bill of that number, settled (or its balance below a paisa).
    const BillRows& r = m_kind.rows;
    Sql& sql = m_sql;
    sql.clearError();
    const QVariant key = sql.scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ? AND TRIM(InvNo) = ? COLLATE NOCASE")
                                        .arg(L(r.key), L(r.table), L(r.party)),
                                    {partyKey, number});
    if (sql.failed()) {
        m_error = sql.error();
        return std::nullopt;
    }
    if (key.isNull())
        return none;
    OpenBill settled;
    settled.key = key.toInt();
    settled.invNo = number;
    settled.balance = Decimal(0);
    return settled;
}

// Stops at the first row that fails, and fills in the bill key of rows that were found by number,
// so the list may be changed even when the outcome is a refusal. Nothing is reserved: the balances
// are read again when the voucher is posted.
DocOutcome Settlement::validateRows(int partyKey, QList<Row>& rows)
{
    // Duplicates have to be stopped because each row is checked alone against the bill's full
    // balance: two rows of 600 on a bill of 1000 would both pass. Two blank numbers also count as
    // equal, so two empty rows are reported as duplicates before the missing number is.
    auto sameBill = [](const Row& a, const Row& b) {
        if (a.billKey > 0 && a.billKey == b.billKey)
            return true;
        return a.billNo.trimmed().compare(b.billNo.trimmed(), Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < rows.size(); ++i) {
        for (int j = i + 1; j < rows.size(); ++j)
            if (sameBill(rows[i], rows[j]))
                return DocOutcome::refused(
                    QStringLiteral("Duplication of Rows are not Allowed See Rows: %1 , %2").arg(i + 1).arg(j + 1), j,
                    QStringLiteral("bill"));
        Row& row = rows[i];
        if (row.billNo.trimmed().isEmpty())
            return DocOutcome::refused(QStringLiteral("Please enter the Bill No See Row : %1").arg(i + 1), i,
                                       QStringLiteral("bill"));
        // An amount that is already invalid is passed on as it is, and the next test refuses it
        // with the same message as a zero.
        const Decimal amount = row.amount.isValid() ? row.amount.money() : row.amount;
        if (!amount.isValid() || amount.isZero())
            return DocOutcome::refused(QStringLiteral("Please enter the Amount See Row : %1").arg(i + 1), i,
                                       BillAmountField);
        QList<int> ids;
        Decimal balance;
        QString number;
        // A key settles which bill is meant even when the number occurs in more than one year. The
        // lookup by number below serves rows without a key, rows whose number no longer fits the
        // key, and keys that yield no rows for this party.
        if (row.billKey > 0) {
            if (!billRows(partyKey, row.billKey, &ids, &balance, &number))
                return DocOutcome::failed(QStringLiteral("The bill could not be read: ") + m_error);
            if (number.compare(row.billNo.trimmed(), Qt::CaseInsensitive) != 0)
                ids.clear();  // the number was typed over: it names another bill
        }
        if (ids.isEmpty()) {
            const std::optional<OpenBill> b = findBill(partyKey, row.billNo);
            if (!b)
                return DocOutcome::failed(QStringLiteral("The bill could not be read: ") + m_error);
            if (b->key <= 0)
                return DocOutcome::refused(BillDoesNotExistText, i, QStringLiteral("bill"));
            // Written back into the caller's row because Post_Bill_Settlement works by key and
            // does not search by number.
            row.billKey = b->key;
            balance = b->balance;
        }
        // Settling a bill in full is allowed: 500 against a balance of 500 passes, 500.01 is
        // refused. A settled bill, which findBill returns with balance 0, is refused here too.
        if (balance <= Decimal(0) || balance < amount)
            return DocOutcome::refused(BillValueText, i, BillAmountField);
    }
    return DocOutcome::done();
}

// True means that the read worked, not that a bill was found; callers must test ids for being
// empty. The ids are those of the bill's rows, which setBalance needs.
bool Settlement::billRows(int partyKey, int billKey, QList<int>* ids, Decimal* balance, QString* invNo)
{
    InvoiceOfRow bill;
    if (!invoiceOfRow(m_sql, m_kind.rows, billKey, partyKey, &bill, &m_error))
        return false;
    *ids = bill.ids;
    *invNo = bill.invNo;
    *balance = Decimal::fromVariant(bill.balance).money();
    return true;
}

// A bill's balance is repeated on its rows, so the new figure goes to the whole list of ids.
// Writing one row alone would leave the others at the old balance, which checkBillBalances
// reports.
bool Settlement::setBalance(const QList<int>& ids, const Decimal& balance)
{
    return setBillColumns(m_sql, m_kind.rows, ids, {{"Balance", balance.toVariant()}}, &m_error);
}

// Reads the balance and writes it back less the amount: 400 on a balance of 1000 leaves 600. The
// transaction keeps this together with the caller's other writes, so they can be undone as one.
// The line number serves only to place a refusal on its grid row.
DocOutcome Settlement::Post_Bill_Settlement(int partyKey, const QString& billNo, int billKey, const Decimal& amount, int line)
{
    if (!requireTransaction(m_db, &m_error))
        return DocOutcome::failed(m_error);
    QList<int> ids;
    Decimal balance;
    QString invNo;
    if (!billRows(partyKey, billKey, &ids, &balance, &invNo))
        return DocOutcome::failed(QStringLiteral("The bill could not be read: ") + m_error);
    // The key and the number must still name the same bill. If the row was given another number
    // after it was picked, the amount would otherwise come off an invoice the user did not choose.
    if (ids.isEmpty() || invNo.compare(billNo.trimmed(), Qt::CaseInsensitive) != 0)
        return DocOutcome::refused(BillDoesNotExistText, line, QStringLiteral("bill"));
    const Decimal a = amount.money();
    // Checked as the bill stands now: another voucher may have settled it meanwhile.
    if (!a.isValid() || a <= Decimal(0) || balance <= Decimal(0) || balance < a)
        return DocOutcome::refused(BillValueText, line, BillAmountField);
    if (!setBalance(ids, balance - a))
        return DocOutcome::failed(m_error);
    return DocOutcome::done(billKey);
}

// The reverse of Post_Bill_Settlement: a balance of 600 and an amount of 400 give 1000 again. The
// bill is found by key alone and its number is not compared, so a bill renumbered since then still
// gets its amount back.
DocOutcome Settlement::restoreBill(int partyKey, int billKey, const Decimal& amount)
{
    if (!requireTransaction(m_db, &m_error))
        return DocOutcome::failed(m_error);
    QList<int> ids;
    Decimal balance;
    QString invNo;
    if (!billRows(partyKey, billKey, &ids, &balance, &invNo))
        return DocOutcome::failed(QStringLiteral("The bill could not be read: ") + m_error);
    if (ids.isEmpty())
        return DocOutcome::failed(QStringLiteral("The settled bill no longer exists; its amount cannot be given back."));
    const Decimal restored = balance + amount.money();
    // Checked before the write, so that an invalid sum does not replace the stored balance.
    if (!restored.isValid())
        return DocOutcome::failed(restored.refusal());
    if (!setBalance(ids, restored))
        return DocOutcome::failed(m_error);
    return DocOutcome::done(billKey);
}

// Stops at the first failure with the earlier bills already written, so the caller must roll back
// when the outcome is not ok. Each step reads the balance afresh, so two lines on one bill add up
// correctly.
DocOutcome Settlement::Restore_Bill_Balances(int partyKey, const QList<VoucherLine>& lines)
{
    for (const VoucherLine& l : lines)
        if (const DocOutcome o = restoreBill(partyKey, l.billKey, l.amount); !o.ok())
            return o;
    return DocOutcome::done(partyKey);
}

// Takes the amount off the single figure kept on the party's own row. The caller supplies the text
// for an amount that is too large, since the wording differs between paying and receiving; the -1
// says that no grid row is at fault.
DocOutcome Settlement::Post_Opening_Balance_Settlement(int partyKey, const Decimal& amount, const QString& overText)
{
    if (!requireTransaction(m_db, &m_error))
        return DocOutcome::failed(m_error);
    const std::optional<Decimal> open = openingBalance(partyKey);
    if (!open)
        return DocOutcome::failed(QStringLiteral("The opening balance could not be read: ") + m_error);
    const Decimal a = amount.money();
    if (!a.isValid() || a <= Decimal(0) || *open < a)
        return DocOutcome::refused(overText, -1, QStringLiteral("amount"));
    QString why;
    int rows = 0;
    // An update that matches no row still succeeds as SQL, so the row count is tested as well. In
    // that case there is no database error text, and the message about the missing party is used.
    if (!docsql::exec(m_db, QStringLiteral("UPDATE %1 SET OpenBalPndg = ? WHERE %2 = ?").arg(L(m_kind.partyTable), L(m_kind.partyKey)),
                      {(*open - a).toVariant(), partyKey}, &why, &rows) || rows != 1)
        return DocOutcome::failed(why.isEmpty() ? QStringLiteral("The party was not found.") : why);
    return DocOutcome::done(partyKey);
}

// Adds the amount to the balance as it stands now and not to a remembered figure, so settlements
// made by other vouchers in the meantime are kept.
DocOutcome Settlement::Restore_Opening_Balance(int partyKey, const Decimal& amount)
{
    if (!requireTransaction(m_db, &m_error))
        return DocOutcome::failed(m_error);
    const std::optional<Decimal> open = openingBalance(partyKey);
    if (!open)
        return DocOutcome::failed(QStringLiteral("The opening balance could not be read: ") + m_error);
    QString why;
    int rows = 0;
    if (!docsql::exec(m_db, QStringLiteral("UPDATE %1 SET OpenBalPndg = ? WHERE %2 = ?").arg(L(m_kind.partyTable), L(m_kind.partyKey)),
                      {(*open + amount.money()).toVariant(), partyKey}, &why, &rows) || rows != 1)
        return DocOutcome::failed(why.isEmpty() ? QStringLiteral("The party was not found.") : why);
    return DocOutcome::done(partyKey);
}

// ---- the balance panel ------------------------------------------------------------------------

QString panelRowFor(Kind kind, int typeCode)
{
    // An adjustment belongs to the advance row whatever its type code. The captions returned here
    // are the ones partyBalances gives its rows, so a change of wording has to be made in both.
    if (kind == Kind::Adjustment)
        return QStringLiteral("Advance Balance");
    if (typeCode == type::Automatic || typeCode == type::Manual)
        return QStringLiteral("All Bill Balance");
    if (typeCode == type::OpeningBalance)
        return QStringLiteral("Opening Balance");
    // Code 0 stands for no type and is ruled out first, so it cannot match whatever advanceType
    // returns for the kind. A type that matches nothing gives an empty caption.
    if (typeCode != 0 && typeCode == advanceType(kind))
        return QStringLiteral("Advance Balance");
    return {};
}

// For a head with bills the rows come in a fixed order: opening balance, advance, bill total, then
// the open bills. Other heads get the advance row alone. An empty list means that there is nothing
// to show, an empty optional that a read failed, with the reason in error if the caller passed
// one.
std::optional<QList<BalanceRow>> partyBalances(const QSqlDatabase& db, bool isExpense, int head, const QString& party,
                                               QString* error)
{
    QList<BalanceRow> rows;
    const QString name = party.trimmed();
    // Staff heads have no panel; a blank party shows nothing.
    if (name.isEmpty() || head <= 0 || (isExpense && head <= 2))
        return rows;
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const BillKind* kind = billKind(isExpense, head);
    int partyKey = 0;
    if (kind) {
        Settlement s(db, *kind);
        const std::optional<int> key = s.partyKey(name);
        if (!key)
            return fail(s.lastError());
        partyKey = *key;
        Decimal opening(0);
        // A name that is not in the party table keeps key 0 and shows an opening balance of 0. Its
        // advances are still searched, since the ledger holds them by name.
        if (partyKey > 0) {
            const std::optional<Decimal> o = s.openingBalance(partyKey);
            if (!o)
                return fail(s.lastError());
            opening = *o;
        }
        rows << BalanceRow{QStringLiteral("Opening Balance"), opening};
    }
    // The party's open advances of this head; the firm's own heads are pooled.
    Sql sql(db);
    Decimal advance(0);
    // A head with bills counts only its own advances. The others are taken together, above 4 on
    // the expense side and above 2 on the income side, so head 7 of the expenses also shows
    // advances entered under head 5.
    const QString headTest = kind ? QStringLiteral("ExpIncId = ?") : QStringLiteral("ExpIncId > ?");
    const int headValue = kind ? head : (isExpense ? 4 : 2);
    if (!sql.forEach(QStringLiteral("SELECT AmtBal FROM FundTrans WHERE P_R_A = ? AND %1 AND TRIM(PartyName) = ? COLLATE NOCASE "
                                    "AND AmtBal IS NOT NULL")
                         .arg(headTest),
                     {int(isExpense ? Kind::Payment : Kind::Receipt), headValue, name},
                     [&](const QSqlQuery& q) { advance += Decimal::fromVariant(q.value(0)).money(); }))
        return fail(sql.error());
    rows << BalanceRow{QStringLiteral("Advance Balance"), advance};
    if (!kind)
        return rows;
    QList<OpenBill> bills;
    if (partyKey > 0) {
        Settlement s(db, *kind);
        const std::optional<QList<OpenBill>> open = s.openBills(partyKey);
        if (!open)
            return fail(s.lastError());
        bills = *open;
    }
    // Added up from the same list that is shown below it, so the total and the single bills cannot
    // disagree.
    Decimal total(0);
    for (const OpenBill& b : bills)
        total += b.balance;
    rows << BalanceRow{QStringLiteral("All Bill Balance"), total, true};
    for (const OpenBill& b : bills)
        rows << BalanceRow{b.invNo, b.balance};
    return rows;
}

// ---- the ledger's invariants -------------------------------------------------------------------

qint64 checkBillBalances(const QSqlDatabase& db, const std::function<void(const QString&)>& problem)
{
    // Counts the bills examined and reports what it finds through the callback without correcting
    // anything. A row should hold its value less its note and the bill's settlements: 1000 with a
    // note of 100 and settlements of 400 must show 500. A table that cannot be read is reported
    // and the next one is still checked.
    qint64 bills = 0;
    Sql sql(db);
    // These are the four pairs billKind has an answer for. The result is dereferenced without a
    // test, so a pair added here must be known there as well.
    for (const auto& [isExpense, head] : {std::pair{true, 3}, {true, 4}, {false, 1}, {false, 2}}) {
        const BillKind& kind = *billKind(isExpense, head);
        const BillRows& r = kind.rows;
        const QString table = L(r.table);
        // A database without this table is passed over and not reported as a problem.
        if (!db.tables().contains(table, Qt::CaseInsensitive))
            continue;
        // What the ledger's lines of the head took from each bill (named by its row).
        QHash<int, Decimal> settled;
        if (!sql.forEach(QStringLiteral("SELECT TrackBillId, Amt FROM FundTrans WHERE TrackBillId IS NOT NULL "
                                        "AND IsExpense = ? AND ExpIncId = ?"),
                         {isExpense ? 1 : 0, head},
                         [&](const QSqlQuery& q) { settled[q.value(0).toInt()] += Decimal::fromVariant(q.value(1)).money(); })) {
            problem(QStringLiteral("the settlements of %1 could not be read: %2").arg(table, sql.error()));
            continue;
        }
        struct Row {
            int key;
            // Holds the joined party, number and year under which billOf files the bill, not the
            // bare invoice number.
            QString invNo;
            Decimal expected;  // before the settlements
            Decimal balance;
        };
        QList<Row> rows;
        QHash<QString, int> billOf;  // party, number and year: the bill's row
        if (!sql.forEach(QStringLiteral("SELECT %1, %2, TRIM(InvNo), %3, TotVal, %4, Balance FROM %5 "
                                        "WHERE TRIM(COALESCE(InvNo, '')) <> '' AND UPPER(TRIM(InvNo)) <> 'NIL' ORDER BY %1")
                             .arg(L(r.key), L(r.party), finYearSql(QStringLiteral("InvDateT")), L(kind.noteTotal), table),
                         {}, [&](const QSqlQuery& q) {
                             const QString bill = QStringLiteral("%1|%2|%3").arg(q.value(1).toString(), q.value(2).toString(),
                                                                                 q.value(3).toString());
                             billOf[bill] = q.value(0).toInt();  // ascending: the last is the largest
                             rows << Row{q.value(0).toInt(), bill,
                                         Decimal::fromVariant(q.value(4)).money() - Decimal::fromVariant(q.value(5)).money(),
                                         Decimal::fromVariant(q.value(6)).money()};
                         })) {
            problem(QStringLiteral("%1 could not be read: %2").arg(table, sql.error()));
            continue;
        }
        bills += billOf.size();
        // Needs a second pass, because a bill's largest key is known only after its last row was
        // read. Settlements are filed under that key, and each row of the bill is compared with
        // the same settled sum.
        for (const Row& row : rows) {
            const int billKey = billOf.value(row.invNo);
            const Decimal expected = row.expected - settled.value(billKey);
            if (row.balance < Decimal(0))
                problem(QStringLiteral("%1 row %2: its balance %3 is below 0").arg(table).arg(row.key).arg(row.balance.toString(2)));
            else if (row.balance != expected)
                problem(QStringLiteral("%1 row %2: its balance is %3, its value less its note and settlements %4")
                            .arg(table)
                            .arg(row.key)
                            .arg(row.balance.toString(2), expected.toString(2)));
        }
        QSet<int> named;
        for (auto it = billOf.cbegin(); it != billOf.cend(); ++it)
            named.insert(it.value());
        // Catches settlements whose key is not the largest row of a bill, such as one left behind
        // by a deleted row. The loop over the rows cannot see these, as it looks up only the keys
        // of existing bills.
        for (auto it = settled.cbegin(); it != settled.cend(); ++it)
            if (!named.contains(it.key()))
                problem(QStringLiteral("the ledger settles %1 row %2, which is no bill").arg(table).arg(it.key()));
    }
    return bills;
}

// ---- the voucher's postings -----------------------------------------------------------------

DocOutcome SettlementPosting::postLine(const QSqlDatabase& db, Voucher& v, int index)
{
    // Heads without bills and types that settle nothing end here as done. An opening balance is
    // posted once, with the first line and for the whole voucher; without the index test a second
    // line would take the amount off again.
    const BillKind* kind = billKind(v.isExpense, v.head);
    const bool bills = v.type == type::Automatic || v.type == type::Manual;
    const bool opening = v.type == type::OpeningBalance;
    if (!kind || (!bills && !opening) || (opening && index > 0))
        return DocOutcome::done(v.id);
    if (!m_settlement)
        m_settlement = std::make_unique<Settlement>(db, *kind);
    Settlement& s = *m_settlement;
    // The settlement and the party are looked up for the first line and kept for the rest. One
    // posting object therefore serves one voucher: used for another, it would go on settling
    // against the first party.
    if (!m_party) {
        m_party = s.partyKey(v.party);
        if (!m_party)
            return DocOutcome::failed(QStringLiteral("The party could not be read: ") + s.lastError());
    }
    if (*m_party == 0)
        return DocOutcome::refused(partyMissingText(v.isExpense, v.head), -1, QStringLiteral("party"));
    if (opening)
        return s.Post_Opening_Balance_Settlement(*m_party, v.amount(), v.isExpense ? PayOpeningText : ReceiveOpeningText);
    VoucherLine& l = v.lines[index];
    return s.Post_Bill_Settlement(*m_party, l.trackBill, l.billKey, l.amount, index);
}

// Works from the voucher as it was saved, since its old party, head and amounts are what was taken
// off.
DocOutcome SettlementPosting::giveBack(const QSqlDatabase& db, const Voucher& saved)
{
    const BillKind* kind = billKind(saved.isExpense, saved.head);
    const bool bills = saved.type == type::Automatic || saved.type == type::Manual;
    const bool opening = saved.type == type::OpeningBalance;
    // The test for no lines also protects the first() call further down, which needs at least one.
    if (!kind || saved.lines.isEmpty() || (!bills && !opening))
        return DocOutcome::done(saved.id);
    // A local object and not m_settlement, so that the saved voucher's head and party do not stay
    // behind for lines that postLine handles afterwards.
    Settlement s(db, *kind);
    const std::optional<int> party = s.partyKey(saved.party);
    if (!party)
        return DocOutcome::failed(QStringLiteral("The party could not be read: ") + s.lastError());
    if (*party == 0)
        return DocOutcome::failed(QStringLiteral("The voucher's party no longer exists; its bills cannot be given back."));
    // Gives back the first line's amount, where postLine took v.amount(), so the two must be equal
    // for an opening-balance voucher.
    if (opening)
        return s.Restore_Opening_Balance(*party, saved.lines.first().amount);
    if (const DocOutcome o = s.Restore_Bill_Balances(*party, saved.lines); !o.ok())
        return o;
    return DocOutcome::done(saved.id);
}

} // namespace velto::accounts
