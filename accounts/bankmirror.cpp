/*
 * Writes, rewrites and removes the bank book's row for a voucher settled through a bank. The
 * posting calls the two free functions at the voucher's save, delete and modify, and each of them
 * refuses to work outside a transaction. The voucher's Id links the row to its voucher, while
 * TransId is its number in the bank book, so a rewrite can replace the row and keep the number.
 */
#include "accounts/bankmirror.h"

#include "core/platform/keymarks.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "stock/docsupport.h"

namespace velto::accounts {

bool mirrorIsDeposit(Kind kind, bool isExpense)
{
    if (kind == Kind::Adjustment)
        return isExpense;
    return kind == Kind::Receipt;
}

DocOutcome Write_Bank_Mirror(const QSqlDatabase& db, const Voucher& v, const Decimal& amount, int transId)
{
    QString error;
    if (!requireTransaction(db, &error))
        return DocOutcome::failed(error);
    const Decimal a = amount.money();
    if (!a.isValid())
        return DocOutcome::failed(a.refusal());
    // A transId above 0 is used as given, so the row that held it must be removed first, as
    // modified does.
    NewKey k;
    k.key = transId;
    if (transId <= 0) {
        k = takeNewKey(db, QStringLiteral("BankTrans"), QStringLiteral("TransId"));
        if (!k.ok())
            return DocOutcome::failed(QStringLiteral("The bank book's number could not be taken: ") + k.error);
    }
    const bool deposit = mirrorIsDeposit(v.kind, v.isExpense);
    // The side that did not move is stored as NULL, while the bank screen's own rows store 0
    // there. A receipt of 500 gets DeptAmt 500 and DrawAmt NULL.
    const QVariant none(QMetaType(QMetaType::Double));
    const QVariant chequeDate = v.chequeDate.isValid() ? QVariant(stock::isoDateTime(QDateTime(v.chequeDate, QTime(0, 0))))
                                                       : QVariant(QMetaType(QMetaType::QString));
    QString why;
    if (!docsql::exec(db,
                      QStringLiteral("INSERT INTO BankTrans (TransId, IsHiddenTrans, Id, BankId, DateT, DeptAmt, DrawAmt, CHNo, "
                                     "CHDate, Descr) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {k.key, v.id, v.bankId, stock::isoDateTime(v.date), deposit ? a.toVariant() : none,
                       deposit ? none : a.toVariant(), stock::trimmedPlusBlank(v.chequeNo), chequeDate,
                       stock::trimmedPlusBlank(v.desc)},
                      &why))
        return DocOutcome::failed(QStringLiteral("The bank book's row could not be written: ") + why);
    return DocOutcome::done(k.key);
}

DocOutcome Delete_Bank_Mirror(const QSqlDatabase& db, int voucherId)
{
    // Finding no row is no failure here, so giveBack and modified can call this for a cash voucher
    // too.
    QString why;
    if (!requireTransaction(db, &why))
        return DocOutcome::failed(why);
    // Only mirrors: the bank screen's own rows carry Id 0.
    if (voucherId <= 0 || !docsql::exec(db, QStringLiteral("DELETE FROM BankTrans WHERE Id = ?"), {voucherId}, &why))
        return DocOutcome::failed(QStringLiteral("The bank book's row could not be removed: ") + why);
    return DocOutcome::done(voucherId);
}

DocOutcome BankMirrorPosting::postLine(const QSqlDatabase& db, Voucher& v, int index)
{
    // Lines after the first add nothing, because v.amount() already covers the whole voucher:
    // three lines still make one row.
    if (index != 0 || v.way != Way::Bank)
        return DocOutcome::done(v.id);
    return Write_Bank_Mirror(db, v, v.amount());
}

DocOutcome BankMirrorPosting::giveBack(const QSqlDatabase& db, const Voucher& saved)
{
    return Delete_Bank_Mirror(db, saved.id);
}

DocOutcome BankMirrorPosting::modified(const QSqlDatabase& db, const Voucher& v)
{
    // The bank book's movement keeps its number while the voucher stays on the bank:
    // a Modify rewrites the movement, it is no new one.
    Sql sql(db);
    // The number has to be read before the delete below takes the row away. MIN over no rows gives
    // NULL, which becomes 0, and Write_Bank_Mirror then takes a new number; this is the case of a
    // voucher that turned from cash to bank.
    const int kept = sql.scalar(QStringLiteral("SELECT MIN(TransId) FROM BankTrans WHERE Id = ?"), {v.id}).toInt();
    if (sql.failed())
        return DocOutcome::failed(QStringLiteral("The bank book's row could not be read: ") + sql.error());
    if (const DocOutcome o = Delete_Bank_Mirror(db, v.id); !o.ok())
        return o;
    if (v.way != Way::Bank)
        return DocOutcome::done(v.id);
    // The amount as stored: Modify changes no amount, whatever the screen holds.
    Decimal amount;
    if (!sql.forEach(QStringLiteral("SELECT Amt FROM FundTrans WHERE Id = ? AND P_R_A = ?"), {v.id, int(v.kind)},
                     [&](const QSqlQuery& q) { amount += Decimal::fromVariant(q.value(0)).money(); }))
        return DocOutcome::failed(QStringLiteral("The voucher's amount could not be read: ") + sql.error());
    return Write_Bank_Mirror(db, v, amount, kept);
}

} // namespace velto::accounts
