#include "accounts/voucher.h"

#include "accounts/advances.h"
#include "accounts/bankmirror.h"
#include "accounts/settlement.h"

#include "core/platform/clsprod.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "stock/docsupport.h"

#include <QSqlQuery>

namespace velto::accounts {

using stock::isoDateTime;
using stock::storedDateTime;
using stock::trimmedPlusBlank;

namespace {

const QString AutoText = QStringLiteral("Automatic Selection");
const QString ManualText = QStringLiteral("Manual Selection");
const QString OpeningText = QStringLiteral("Opening Balance");
const QString PayAdvanceText = QStringLiteral("Pay - Advance");
const QString ReceiveAdvanceText = QStringLiteral("Receive - Advance");

QVariant textOrNull(const QString& s, bool present)
{
    return present ? QVariant(s) : QVariant(QMetaType(QMetaType::QString));
}

QVariant nullInt() { return QVariant(QMetaType(QMetaType::Int)); }

QString dateText(const QDate& d)
{
    return d.isValid() ? isoDateTime(QDateTime(d, QTime(0, 0))) : QString();
}

// The columns every line carries.
const char* const Columns =
    "Id, SlNo, FundTransId, P_R_A, DateT, IsExpense, ExpIncId, PartyName, P_R_A_SRC_DST, BankId, CHNo, CHDate, "
    "P_R_A_Type, TransDesc, Amt, AmtBal, TrackBill, TrackFundTransAdj, TrackBillId";

std::optional<Voucher> readWhere(const QSqlDatabase& db, const QString& where, const QVariantList& values, QString* error)
{
    if (error)
        error->clear();
    Sql sql(db);
    Voucher v;
    bool any = false;
    const bool ok = sql.forEach(
        QStringLiteral("SELECT %1 FROM FundTrans WHERE %2 ORDER BY SlNo").arg(QLatin1String(Columns), where), values,
        [&](const QSqlQuery& q) {
            if (!any) {
                any = true;
                v.id = q.value(0).toInt();
                v.number = q.value(2).toInt();
                v.kind = Kind(q.value(3).toInt());
                v.date = storedDateTime(q.value(4));
                v.isExpense = q.value(5).toInt() != 0;
                v.head = q.value(6).toInt();
                v.party = q.value(7).toString().trimmed();
                v.way = Way(q.value(8).toInt());
                v.bankId = q.value(9).toInt();
                v.chequeNo = q.value(10).toString();
                v.chequeDate = q.value(11).isNull() ? QDate() : storedDateTime(q.value(11)).date();
                v.type = q.value(12).toInt();
                v.desc = q.value(13).toString().trimmed();
            }
            VoucherLine l;
            l.amount = Decimal::fromVariant(q.value(14)).money();
            l.trackBill = q.value(16).toString().trimmed();
            l.trackAdj = q.value(17).toString().trimmed();
            l.billKey = q.value(18).toInt();
            v.lines << l;
        });
    if (!ok) {
        if (error)
            *error = sql.error();
        return std::nullopt;
    }
    if (!any)
        return std::nullopt;
    return v;
}

// A head or bank the screen chose, as it is now: none chosen is refused with the
// screen's own words; one another workstation deleted meanwhile is refused by name.
DocOutcome chosenMaster(const QSqlDatabase& db, const QString& table, int key, const QString& shown, const QString& field,
                        const QString& noneText)
{
    if (key <= 0)
        return DocOutcome::refused(noneText, -1, field);
    return refuseMissingMasters(db, {NamedMaster{table, key, shown, -1, field}});
}

DocOutcome chosenBank(const QSqlDatabase& db, const Voucher& v)
{
    if (v.way != Way::Bank)
        return DocOutcome::done(v.id);
    return chosenMaster(db, QStringLiteral("Banks"), v.bankId, v.bankName, QStringLiteral("bank"),
                        QStringLiteral("Please Select a bank..."));
}

// What a Modify may not change, whoever calls it: a payment or receipt is made in cash
// or through a bank (a bill way would drop it out of the cash and bank position), and
// an adjustment keeps the side and kind it was saved with, since Modify posts nothing
// (a refund turned around would turn its bank-book movement with it).
DocOutcome checkModifyKeepsKind(const QSqlDatabase& db, const Voucher& v)
{
    if (v.kind != Kind::Adjustment)
        return v.way == Way::Bank || v.way == Way::Cash
                   ? DocOutcome::done(v.id)
                   : DocOutcome::refused(QStringLiteral("A payment or receipt is made in cash or through a bank; nothing was saved."));
    Sql sql(db);
    bool found = false;
    bool isExpense = false;
    int way = 0;
    if (!sql.forEach(QStringLiteral("SELECT IsExpense, P_R_A_SRC_DST FROM FundTrans WHERE Id = ? AND P_R_A = ? ORDER BY SlNo LIMIT 1"),
                     {v.id, int(v.kind)}, [&](const QSqlQuery& q) {
                         found = true;
                         isExpense = q.value(0).toInt() != 0;
                         way = q.value(1).toInt();
                     }))
        return DocOutcome::failed(QStringLiteral("The adjustment could not be read: ") + sql.error());
    if (!found)
        return DocOutcome::deletedElsewhere(v.id);
    if (isExpense != v.isExpense)
        return DocOutcome::refused(QStringLiteral("The side of a saved adjustment cannot change: delete it and enter it again."));
    if (way != int(v.way))
        return DocOutcome::refused(QStringLiteral("The kind of a saved adjustment cannot change: delete it and enter it again."));
    return DocOutcome::done(v.id);
}

} // namespace

QString typeName(int code)
{
    switch (code) {
    case type::Automatic: return AutoText;
    case type::Manual: return ManualText;
    case type::OpeningBalance: return OpeningText;
    case type::PayAdvance: return PayAdvanceText;
    case type::ReceiveAdvance: return ReceiveAdvanceText;
    }
    return QString();
}

int typeFromText(Kind kind, const QString& text)
{
    const QString t = text.trimmed();
    for (int code : {type::Automatic, type::Manual, type::OpeningBalance, advanceType(kind)})
        if (code && t.compare(typeName(code), Qt::CaseInsensitive) == 0)
            return code;
    return 0;
}

int advanceType(Kind kind)
{
    switch (kind) {
    case Kind::Payment: return type::PayAdvance;
    case Kind::Receipt: return type::ReceiveAdvance;
    case Kind::Adjustment: return 0;
    }
    return 0;
}

bool isBillHead(bool isExpense, int head)
{
    return isExpense ? (head == 3 || head == 4) : (head == 1 || head == 2);
}

bool isBuiltInHead(bool isExpense, int head)
{
    return isExpense ? (head >= 1 && head <= 4) : (head == 1 || head == 2);
}

QList<int> typesOffered(Kind kind, int head)
{
    const bool isExpense = kind == Kind::Payment;
    if (head <= 0 || kind == Kind::Adjustment)
        return {};
    if (isBillHead(isExpense, head))
        return {type::Automatic, type::Manual, type::OpeningBalance, advanceType(kind)};
    if (isBuiltInHead(isExpense, head))  // staff
        return {type::Automatic};
    return {type::Automatic, advanceType(kind)};
}

QList<int> typesInRefusalOrder(Kind kind, int head)
{
    QList<int> t = typesOffered(kind, head);
    if (t.size() == 4)
        t.move(3, 0);
    return t;
}

bool typeAllowed(Kind kind, int head, int type)
{
    return type != 0 && typesOffered(kind, head).contains(type);
}

QString amountInWords(const Decimal& amount)
{
    const Decimal a = amount.money();
    if (!a.isValid() || a.isNegative())
        return QString();
    const qint64 rupees = a.truncated().wholePart();
    const qint64 paise = ((a - a.truncated()) * Decimal(100)).wholeRupees().wholePart();
    QString words = clsProd::MoneyToWords(rupees);
    if (paise > 0) {
        if (!words.isEmpty())
            words += QStringLiteral(" And ");
        words += clsProd::MoneyToWords(paise) + QStringLiteral(" Paise ");
    }
    return words;
}

Decimal Voucher::amount() const
{
    Decimal sum;
    for (const VoucherLine& l : lines)
        sum += l.amount;
    return sum;
}

Proposal proposeVoucher(const QSqlDatabase& db, Kind kind)
{
    Proposal p;
    const NewKey k = MaxPlusOneKey(db, QStringLiteral("FundTrans"), QStringLiteral("Id"));
    if (!k.ok()) {
        p.error = k.error;
        return p;
    }
    Sql sql(db);
    const QVariant n = sql.scalar(QStringLiteral("SELECT MAX(FundTransId) FROM FundTrans WHERE P_R_A = ?"), {int(kind)});
    if (sql.failed()) {
        p.error = sql.error();
        return p;
    }
    p.id = k.key;
    p.number = n.toInt() + 1;
    return p;
}

std::optional<QList<int>> voucherNumbers(const QSqlDatabase& db, Kind kind, QString* error)
{
    Sql sql(db);
    QList<int> numbers;
    if (!sql.forEach(QStringLiteral("SELECT DISTINCT FundTransId FROM FundTrans WHERE P_R_A = ? AND FundTransId IS NOT NULL "
                                    "ORDER BY FundTransId"),
                     {int(kind)}, [&](const QSqlQuery& q) { numbers << q.value(0).toInt(); })) {
        if (error)
            *error = sql.error();
        return std::nullopt;
    }
    return numbers;
}

std::optional<Voucher> readVoucher(const QSqlDatabase& db, Kind kind, int number, QString* error)
{
    // The lines of the lowest Id carrying the number: one voucher, never two merged.
    return readWhere(db,
                     QStringLiteral("Id = (SELECT MIN(Id) FROM FundTrans WHERE P_R_A = ? AND FundTransId = ?)"),
                     {int(kind), number}, error);
}

std::optional<Voucher> readVoucherById(const QSqlDatabase& db, int id, QString* error)
{
    return readWhere(db, QStringLiteral("Id = ?"), {id}, error);
}

std::optional<QStringList> ownHeadPayees(const QSqlDatabase& db, Kind kind, int head, QString* error)
{
    Sql sql(db);
    QStringList names;
    // One entry per name as the column compares them (case ignored).
    if (!sql.forEach(QStringLiteral("SELECT MIN(TRIM(PartyName)) FROM FundTrans WHERE P_R_A = ? AND ExpIncId = ? "
                                    "AND TRIM(COALESCE(PartyName, '')) <> '' GROUP BY TRIM(PartyName) COLLATE NOCASE "
                                    "ORDER BY 1 COLLATE NOCASE"),
                     {int(kind), head}, [&](const QSqlQuery& q) { names << q.value(0).toString(); })) {
        if (error)
            *error = sql.error();
        return std::nullopt;
    }
    return names;
}

std::optional<QString> masterPartyName(const QSqlDatabase& db, bool isExpense, int head, const QString& typed)
{
    QString query;
    if (isExpense && (head == 1 || head == 2))
        query = QStringLiteral("SELECT TRIM(StaffName) FROM staff WHERE TRIM(StaffName) = ? COLLATE NOCASE "
                               "AND StatusC <> 0 ORDER BY StaffId");
    else if (isExpense && head == 3)
        query = QStringLiteral("SELECT TRIM(VendorName) FROM Vendor WHERE TRIM(VendorName) = ? COLLATE NOCASE "
                               "ORDER BY VendorCode");
    else if (isExpense && head == 4)
        query = QStringLiteral("SELECT TRIM(SuppName) FROM Supplier WHERE TRIM(SuppName) = ? COLLATE NOCASE ORDER BY SuppId");
    else if (!isExpense && (head == 1 || head == 2))
        query = QStringLiteral("SELECT TRIM(CustName) FROM Customer WHERE TRIM(CustName) = ? COLLATE NOCASE ORDER BY CustId");
    else
        return typed.trimmed();
    Sql sql(db);
    const QVariant v = sql.scalar(query, {typed.trimmed()});
    if (sql.failed())
        return std::nullopt;
    return v.isNull() ? QString() : v.toString();
}

QString partyMissingText(bool isExpense, int head)
{
    if (!isExpense)
        return QStringLiteral("Customer does not exists ");
    if (head == 3)
        return QStringLiteral("Vendor does not exists ");
    if (head == 4)
        return QStringLiteral("Supplier does not exists ");
    return QStringLiteral("Staff does not exists ");
}

QString advanceTouchedText(Kind kind)
{
    return QStringLiteral("This Cash Flow has some reference records on Adjustment %1\nSo You cannot delete this record")
        .arg(kind == Kind::Receipt ? QStringLiteral("bills") : QStringLiteral("screen"));
}

DocOutcome checkAdvanceUntouched(const QSqlDatabase& db, Kind kind, int id)
{
    Sql sql(db);
    bool found = false;
    bool touched = false;
    const bool ok = sql.forEach(QStringLiteral("SELECT P_R_A_Type, Amt, AmtBal FROM FundTrans WHERE Id = ? AND P_R_A = ? "
                                               "ORDER BY SlNo LIMIT 1"),
                                {id, int(kind)}, [&](const QSqlQuery& q) {
                                    found = true;
                                    const int t = q.value(0).toInt();
                                    // Compared as money: a stored 5000 and 4999.999... are the same paise.
                                    touched = t != 0 && t == advanceType(kind)
                                              && Decimal::fromVariant(q.value(1)).money()
                                                     != Decimal::fromVariant(q.value(2)).money();
                                });
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The voucher's advance could not be read: ") + sql.error());
    if (!found)
        return DocOutcome::deletedElsewhere(id);
    return touched ? DocOutcome::refused(advanceTouchedText(kind)) : DocOutcome::done(id);
}

// ---- VoucherWrite -------------------------------------------------------------------------

VoucherWrite::VoucherWrite(Voucher v, QList<VoucherPosting*> postings)
    : m_v(std::move(v)), m_settlement(std::make_unique<SettlementPosting>()),
      m_mirror(std::make_unique<BankMirrorPosting>()), m_advances(std::make_unique<AdvancePosting>()),
      m_postings(std::move(postings))
{
    // Per line: the bill first, then the mirror, then the advances the line uses up.
    m_postings.prepend(m_advances.get());
    m_postings.prepend(m_mirror.get());
    m_postings.prepend(m_settlement.get());
}

DocOutcome VoucherWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    if (!adding)
        return DocOutcome::failed(QStringLiteral("A saved voucher is changed by its Modify alone."));
    Voucher& v = m_v;
    if (v.lines.isEmpty())
        return DocOutcome::refused(QStringLiteral("Please Enter the Amount..."), -1, QStringLiteral("amount"));
    for (int i = 0; i < v.lines.size(); ++i) {
        const Decimal a = v.lines[i].amount;
        if (!a.isValid())
            return DocOutcome::refused(a.refusal(), i, QStringLiteral("amount"));
        v.lines[i].amount = a.money();
        if (v.lines[i].amount <= Decimal(0))
            return DocOutcome::refused(QStringLiteral("Please Enter the Amount..."), i, QStringLiteral("amount"));
    }
    if (!v.date.isValid())
        return DocOutcome::refused(QStringLiteral("Please enter the voucher date."), -1, QStringLiteral("date"));
    if (const DocOutcome o = chosenMaster(db, v.isExpense ? QStringLiteral("Expense") : QStringLiteral("Income"), v.head,
                                          v.headName, QStringLiteral("head"),
                                          v.isExpense ? QStringLiteral("Please Enter the Expense Type...")
                                                      : QStringLiteral("Please Enter the Income Type..."));
        !o.ok())
        return o;
    if (v.kind != Kind::Adjustment && !typeAllowed(v.kind, v.head, v.type))
        return DocOutcome::refused(QStringLiteral("The voucher's type does not suit its head."), -1, QStringLiteral("type"));
    const bool billTypes = v.type == type::Automatic || v.type == type::Manual;
    if (isBillHead(v.isExpense, v.head) && billTypes) {
        // One line per bill: each names its bill, and no bill twice.
        for (int i = 0; i < v.lines.size(); ++i) {
            if (v.lines[i].trackBill.trimmed().isEmpty() || v.lines[i].billKey <= 0)
                return DocOutcome::refused(QStringLiteral("Please enter the Bill No See Row : %1").arg(i + 1), i,
                                           QStringLiteral("bill"));
            for (int j = 0; j < i; ++j)
                if (v.lines[j].billKey == v.lines[i].billKey)
                    return DocOutcome::refused(
                        QStringLiteral("Duplication of Rows are not Allowed See Rows: %1 , %2").arg(j + 1).arg(i + 1), i,
                        QStringLiteral("bill"));
        }
    } else if (v.lines.size() != 1) {
        return DocOutcome::refused(QStringLiteral("Please Enter the Amount..."), -1, QStringLiteral("amount"));
    }
    if (const DocOutcome o = chosenBank(db, v); !o.ok())
        return o;
    // The payee again under the write lock: another workstation may have removed or
    // renamed it since the screen's check. A built-in head stores the master's spelling.
    const std::optional<QString> name = masterPartyName(db, v.isExpense, v.head, v.party);
    if (!name)
        return DocOutcome::failed(QStringLiteral("The payee could not be read."));
    if (name->isEmpty())
        return DocOutcome::refused(isBuiltInHead(v.isExpense, v.head) ? partyMissingText(v.isExpense, v.head)
                                                                       : QStringLiteral("Please Enter the 'Pay To' Whom?"),
                                   -1, QStringLiteral("party"));
    v.party = *name;
    Sql sql(db);
    const QVariant n = sql.scalar(QStringLiteral("SELECT MAX(FundTransId) FROM FundTrans WHERE P_R_A = ?"), {int(v.kind)});
    if (sql.failed())
        return DocOutcome::failed(QStringLiteral("The voucher number could not be taken: ") + sql.error());
    v.number = n.toInt() + 1;
    v.id = key;
    return DocOutcome::done(key);
}

DocOutcome VoucherWrite::writeHeader(const QSqlDatabase&, int key, bool)
{
    return DocOutcome::done(key);  // every line carries the header values
}

DocOutcome VoucherWrite::undo(const QSqlDatabase& db, int key)
{
    QString error;
    const std::optional<Voucher> saved = readVoucherById(db, key, &error);
    if (!saved)
        return error.isEmpty() ? DocOutcome::deletedElsewhere(key) : DocOutcome::failed(error);
    for (VoucherPosting* p : m_postings)
        if (const DocOutcome o = p->giveBack(db, *saved); !o.ok())
            return o;
    return DocOutcome::done(key);
}

DocOutcome VoucherWrite::writeLines(const QSqlDatabase& db, int key)
{
    Voucher& v = m_v;
    const bool bank = v.way == Way::Bank;
    const bool bills = isBillHead(v.isExpense, v.head)
                       && (v.type == type::Automatic || v.type == type::Manual || v.type == type::OpeningBalance);
    const bool advance = v.type != 0 && v.type == advanceType(v.kind);
    Sql insert(db, true);  // one statement for every line of a voucher of hundreds of bills
    const QString statement =
        QStringLiteral("INSERT INTO FundTrans (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(QLatin1String(Columns));
    // The header's values, the same on every line; each line sets its own below.
    QVariantList values{key,
                        0,
                        v.number,
                        int(v.kind),
                        isoDateTime(v.date),
                        v.isExpense ? 1 : 0,
                        v.head,
                        v.party.trimmed(),
                        int(v.way),
                        bank ? QVariant(v.bankId) : nullInt(),
                        textOrNull(trimmedPlusBlank(v.chequeNo), bank),
                        textOrNull(dateText(v.chequeDate), bank && v.chequeDate.isValid()),
                        v.type,
                        trimmedPlusBlank(v.desc),
                        {},
                        {},
                        {},
                        {},
                        {}};
    for (int i = 0; i < v.lines.size(); ++i) {
        for (VoucherPosting* p : m_postings)
            if (const DocOutcome o = p->postLine(db, v, i); !o.ok())
                return o;
        const VoucherLine& l = v.lines[i];
        values[1] = i + 1;
        values[14] = l.amount.toVariant();
        values[15] = advance ? l.amount.toVariant() : QVariant(QMetaType(QMetaType::Double));
        values[16] = textOrNull(trimmedPlusBlank(l.trackBill), bills);
        values[17] = textOrNull(l.trackAdj, !l.trackAdj.isEmpty());
        values[18] = bills && l.billKey > 0 ? QVariant(l.billKey) : nullInt();
        if (!insert.exec(statement, values))
            return DocOutcome::failed(
                QStringLiteral("Line %1 of the voucher could not be written: %2").arg(i + 1).arg(insert.error()));
    }
    return DocOutcome::done(key);
}

DocOutcome VoucherWrite::post(const QSqlDatabase&, int key, bool)
{
    return DocOutcome::done(key);  // the postings run with their lines
}

DocOutcome VoucherWrite::checkDelete(const QSqlDatabase& db, int key)
{
    // The advance again under the write lock: an adjustment saved after the screen's
    // check must not be left naming a deleted advance.
    return checkAdvanceUntouched(db, m_v.kind, key);
}

DocOutcome VoucherWrite::deleteHeader(const QSqlDatabase& db, int key)
{
    QString why;
    int rows = 0;
    if (!docsql::exec(db, QStringLiteral("DELETE FROM FundTrans WHERE Id = ? AND P_R_A = ?"), {key, int(m_v.kind)}, &why,
                      &rows))
        return DocOutcome::failed(why);
    if (rows < 1)
        return DocOutcome::deletedElsewhere(key);
    if (!retireKey(db, table(), key, &why))
        return DocOutcome::failed(QStringLiteral("The deleted voucher's Id could not be recorded: ") + why);
    return DocOutcome::done(key);
}

// ---- entry points -------------------------------------------------------------------------

DocOutcome saveVoucher(QSqlDatabase db, Voucher* v, QList<VoucherPosting*> postings)
{
    VoucherWrite w(*v, std::move(postings));
    const DocOutcome o = saveDocument(db, w, true, 0);
    if (o.ok())
        *v = w.voucher();
    return o;
}

DocOutcome modifyVoucher(QSqlDatabase db, const Voucher& v, QList<VoucherPosting*> postings)
{
    if (v.id <= 0)
        return DocOutcome::failed(QStringLiteral("No voucher is shown."));
    if (!v.date.isValid())
        return DocOutcome::refused(QStringLiteral("Please enter the voucher date."), -1, QStringLiteral("date"));
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    if (const DocOutcome o = checkAdvanceUntouched(db, v.kind, v.id); !o.ok())
        return o;
    if (const DocOutcome o = checkModifyKeepsKind(db, v); !o.ok())
        return o;
    if (const DocOutcome o = chosenBank(db, v); !o.ok())
        return o;
    QVariantList values{isoDateTime(v.date), trimmedPlusBlank(v.desc), int(v.way)};
    switch (v.way) {
    case Way::Bank:
        values << v.bankId << trimmedPlusBlank(v.chequeNo) << textOrNull(dateText(v.chequeDate), v.chequeDate.isValid());
        break;
    case Way::Cash:
        // A bank voucher turned into cash holds 0 and " " where the bank was; a cash
        // voucher stays as it was stored, so an unchanged Modify changes nothing.
        values << 0 << QStringLiteral(" ") << textOrNull(QString(), false);
        break;
    default:
        values << nullInt() << textOrNull(QString(), false) << textOrNull(QString(), false);
        break;
    }
    values << v.id << int(v.kind);
    QString why;
    int rows = 0;
    const auto keepCash = [&v](QLatin1String column) {
        return v.way == Way::Cash ? QStringLiteral("CASE WHEN P_R_A_SRC_DST = 2 THEN %1 ELSE ? END").arg(column)
                                  : QStringLiteral("?");
    };
    // The right-hand sides read the row as it was before this statement.
    if (!docsql::exec(db,
                      QStringLiteral("UPDATE FundTrans SET DateT = ?, TransDesc = ?, P_R_A_SRC_DST = ?, BankId = %1, CHNo = %2, "
                                     "CHDate = ? WHERE Id = ? AND P_R_A = ?")
                          .arg(keepCash(QLatin1String("BankId")), keepCash(QLatin1String("CHNo"))),
                      values, &why, &rows))
        return DocOutcome::failed(why);
    if (rows < 1)
        return DocOutcome::deletedElsewhere(v.id);
    BankMirrorPosting mirror;
    postings.prepend(&mirror);
    for (VoucherPosting* p : postings)
        if (const DocOutcome o = p->modified(db, v); !o.ok())
            return o;
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(v.id);
}

DocOutcome deleteVoucher(QSqlDatabase db, Kind kind, int id, QList<VoucherPosting*> postings)
{
    Voucher v;
    v.kind = kind;
    v.id = id;
    VoucherWrite w(v, std::move(postings));
    return deleteDocument(db, w, id);
}

} // namespace velto::accounts
