/*
 * Reads an employee's loans and their recoveries, checks the loan rows typed in the grid, and
 * stores or deletes the loans that no salary has touched. saveStaffLoans runs validateLoans on the
 * typed text first, then opens a transaction and turns each editable row into an update or an
 * insert. What ties the steps together is Balance: it is written equal to Amt, and a difference
 * between the two is what bars a later update or delete. That test sits in the SQL statements
 * themselves, so it goes by the stored row and not by what the grid showed.
 */
#include "hr/staffloan.h"

#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"

#include <QSqlQuery>

namespace velto::hr {

namespace {
// The SQL counterpart of StaffLoan::underRecovery(). The margin absorbs small differences in the
// stored numbers: 1000 against 999.996 still counts as untouched, 1000 against 999.99 does not.
// Update and delete share this text, so both keep to the same rule.
const QString UntouchedSql = QStringLiteral("ABS(Amt - Balance) < 0.005");

Decimal typed(const QString& text)
{
    // Text that is no number becomes Decimal(), the very value that amount and months must exceed
    // in validateLoans, so it is refused there just like an empty cell.
    const Decimal d = parseNumber(text);
    return d.isValid() ? d : Decimal();
}
} // namespace

bool readStaffLoans(const QSqlDatabase& db, int staffId, QList<StaffLoan>* out, QString* error)
{
    out->clear();
    Sql sql(db);
    const bool ok = sql.forEach(QStringLiteral("SELECT LoanId, Descr, Amt, NoofMonRec, DOI, Balance FROM StaffLoan "
                                               "WHERE StaffId = ? ORDER BY LoanId"),
                                {staffId}, [&](const QSqlQuery& q) {
                                    StaffLoan l;
                                    l.loanId = q.value(0).toInt();
                                    l.descr = q.value(1).toString();
                                    l.amt = Decimal::fromVariant(q.value(2));
                                    l.months = Decimal::fromVariant(q.value(3));
                                    l.doi = storedDate(q.value(4));
                                    l.balance = Decimal::fromVariant(q.value(5));
                                    out->append(l);
                                });
    if (!ok && error)
        *error = sql.error();
    return ok;
}

bool readLoanRecoveries(const QSqlDatabase& db, int staffId, QList<LoanRecoveryEntry>* out, QString* error)
{
    out->clear();
    Sql sql(db);
    QList<int> ids;
    bool ok = sql.forEach(QStringLiteral("SELECT SalDate, LoanAmtDed, LoanDedId FROM Salary WHERE StaffId = ? "
                                         "AND LoanAmtDed > 0 ORDER BY SalYear, SalMonth"),
                          {staffId}, [&](const QSqlQuery& q) {
                              out->append({q.value(0).toString(), Decimal::fromVariant(q.value(1)), {}});
                              ids << q.value(2).toInt();
                          });
    // The shares are read in a second pass, once the salaries are complete: ids and *out were
    // filled together, so ids.at(i) belongs to entry i. The first failed read ends the loop, and a
    // salary without tracked shares keeps an empty list.
    for (int i = 0; ok && i < ids.size(); ++i)
        ok = sql.forEach(QStringLiteral("SELECT LoanId, AmtDed FROM StaffLoanDedTrack WHERE LoanDedId = ? ORDER BY LoanId"),
                         {ids.at(i)}, [&](const QSqlQuery& q) {
                             (*out)[i].shares.append({q.value(0).toInt(), Decimal::fromVariant(q.value(1))});
                         });
    if (!ok && error)
        *error = sql.error();
    return ok;
}

QDate loanIssueDate(const QString& text) { return typedDate(text); }

QString loanMonthsRefusal(const Decimal& months)
{
    // Both ends are allowed: 1 and 99999 pass, while 0, 12.5 and 100000 are refused.
    if (!months.isWhole() || months < Decimal(1) || months > Decimal(MaxLoanMonths))
        return QStringLiteral("The No. of Months should be a whole number from 1 to %1.").arg(MaxLoanMonths);
    return QString();
}

LoanRefusal validateLoans(const QList<StaffLoanText>& rows)
{
    LoanRefusal r;
    if (rows.isEmpty()) {
        r.text = QStringLiteral("Please Enter the  details by clicking the grid heading.....");
        return r;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const StaffLoanText& row = rows.at(i);
        r.row = i;
        const QString serial = QString::number(i + 1);
        if (row.descr.trimmed().isEmpty()) {
            r.text = QStringLiteral("Enter the Description for the SlNo. ") + serial;
            r.field = 0;
            return r;
        }
        // A loan under recovery keeps what is stored: only a new or untouched
        // amount is checked.
        if (!row.readOnly && !(typed(row.amount).money() > Decimal())) {
            // The amount is tested after money(), the same value the save stores.
            r.text = QStringLiteral("Enter the Loan Amount for the SlNo. ") + serial;
            r.field = 1;
            return r;
        }
        if (!(typed(row.months) > Decimal())) {
            r.text = QStringLiteral("Enter the No. of Months within which the loan amount has to be recovered  ");
            r.stop = false;
            r.field = 2;
            return r;
        }
        // A stored loan's months are checked by the save against what is stored.
        if (!row.stored && !row.readOnly) {
            // An empty text means the months are fine and the loop goes on. A new row with 12.5
            // months stops here; a stored one with 12.5 passes and is judged in saveStaffLoans.
            r.text = loanMonthsRefusal(typed(row.months));
            if (!r.text.isEmpty()) {
                r.stop = false;
                r.field = 2;
                return r;
            }
        }
        if (!loanIssueDate(row.doi).isValid()) {
            r.text = QStringLiteral("Enter the valid Date of Issue of Loan Amount (in dd/mm/yyyy format)...");
            r.stop = false;
            r.field = 3;
            return r;
        }
    }
    // A fresh refusal and not r, whose row by now holds the last index instead of -1.
    return LoanRefusal{};
}

LoanSave saveStaffLoans(const QSqlDatabase& db, int staffId, const QList<StaffLoanText>& rows, const QString& staffName)
{
    LoanSave out;
    if (staffId <= 0) {
        out.error = QStringLiteral("No Employee Name selected..... ");
        return out;
    }
    const LoanRefusal refusal = validateLoans(rows);
    if (!refusal.text.isEmpty()) {
        out.error = refusal.text;
        return out;
    }
    Tx tx(db);
    if (!tx.ok()) {
        out.error = tx.error();
        return out;
    }
    // The employee as he is now: one deleted on another workstation takes no loan.
    if (const DocOutcome o = refuseMissingMasters(db, {NamedMaster{QStringLiteral("staff"), staffId, staffName}}); !o.ok()) {
        // The flag tells an employee who is gone, which the user should read, from a database
        // failure.
        out.error = o.text;
        out.refused = o.refusedToUser();
        return out;
    }
    Sql sql(db, true);
    for (const StaffLoanText& row : rows) {
        if (row.readOnly)
            continue;
        const Decimal amt = typed(row.amount).money();
        // The order follows the first six columns of both statements below; each appends its own
        // keys at the end. The amount goes in twice, as Amt and as Balance, which is what keeps
        // the loan untouched in the sense of UntouchedSql.
        const QVariantList values{staffId, row.descr.trimmed(), amt.toVariant(), typed(row.months).toVariant(),
                                  storedDayText(loanIssueDate(row.doi)), amt.toVariant()};
        if (row.stored) {
            // Months typed anew are whole instalments; a loan kept with a part month
            // from earlier may be saved unchanged.
            const QVariant storedMonths =
                sql.scalar(QStringLiteral("SELECT NoofMonRec FROM StaffLoan WHERE LoanId = ?"), {row.loanId});
            if (sql.failed()) {
                out.error = sql.error();
                return out;
            }
            // Only a change is checked: a stored 12.5 saved again as 12.5 passes, 12.5 changed to
            // 10.5 is refused, and 12.5 changed to 10 is accepted.
            if (Decimal::fromVariant(storedMonths) != typed(row.months)) {
                out.error = loanMonthsRefusal(typed(row.months));
                if (!out.error.isEmpty())
                    return out;
            }
            // Only the employee's own loan, and only while the salary has not
            // started on it: otherwise this grid is out of date.
            if (!sql.exec(QStringLiteral("UPDATE StaffLoan SET StaffId = ?, Descr = ?, Amt = ?, NoofMonRec = ?, DOI = ?, "
                                         "Balance = ? WHERE LoanId = ? AND StaffId = ? AND ")
                              + UntouchedSql,
                          values + QVariantList{row.loanId, staffId})) {
                out.error = sql.error();
                return out;
            }
            // No row matched: the loan is gone, belongs to another employee or is under recovery.
            // Returning before the commit drops the rows already written in this call as well, so
            // the grid is stored whole or not at all.
            if (sql.rowsAffected() != 1) {
                out.stale = true;
                return out;
            }
            continue;
        }
        // Taken inside the transaction, one key for each new row; the row's own loanId is not
        // used.
        const NewKey key = takeNewKey(db, QStringLiteral("StaffLoan"), QStringLiteral("LoanId"));
        if (!key.ok()) {
            out.error = key.error;
            return out;
        }
        if (!sql.exec(QStringLiteral("INSERT INTO StaffLoan (StaffId, Descr, Amt, NoofMonRec, DOI, Balance, LoanId) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      values + QVariantList{key.key})) {
            out.error = sql.error();
            return out;
        }
    }
    // LoanSave::ok() goes by the error text, so a failed commit without a message needs one here
    // or it would pass for a success.
    if (!tx.commit())
        out.error = tx.error().isEmpty() ? QStringLiteral("The loans were not stored.") : tx.error();
    return out;
}

QString deleteUntouchedLoans(const QSqlDatabase& db, int staffId)
{
    Tx tx(db);
    if (!tx.ok())
        return tx.error();
    Sql sql(db);
    QList<int> ids;
    if (!sql.forEach(QStringLiteral("SELECT LoanId FROM StaffLoan WHERE StaffId = ? AND ") + UntouchedSql, {staffId},
                     [&](const QSqlQuery& q) { ids << q.value(0).toInt(); }))
        return sql.error();
    QString error;
    // The numbers are retired before the rows that show them are deleted, in the same transaction,
    // so a failure in either step undoes both. With no untouched loan the loop and the delete do
    // nothing and the call succeeds.
    for (int id : std::as_const(ids))
        if (!retireKey(db, QStringLiteral("StaffLoan"), id, &error))
            return error;
    if (!sql.exec(QStringLiteral("DELETE FROM StaffLoan WHERE StaffId = ? AND ") + UntouchedSql, {staffId}))
        return sql.error();
    // An empty text means success to the caller, hence the substitute message.
    if (!tx.commit())
        return tx.error().isEmpty() ? QStringLiteral("The loans were not deleted.") : tx.error();
    return QString();
}

} // namespace velto::hr
