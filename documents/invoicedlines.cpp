/*
 * Protects the invoice a delivery document carries when that document is saved again. read takes a
 * snapshot of the stored party, lines and rates and finds all rows of the invoice; it has to run
 * before the lines are rewritten. makesZero compares the new lines with that snapshot, and settle,
 * run after the new lines are stored, either puts the old rates back or clears the invoice on all
 * its rows. settle can fail after some of its updates have run, so the caller must then roll back.
 */
#include "documents/invoicedlines.h"
#include "documents/cashflowlock.h"

#include "core/platform/dates.h"
#include "core/platform/sql.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace velto {

namespace {

// Line numbers are stored as floating point, so they are compared with a tolerance.
bool sameSlNo(double a, double b) { return std::abs(a - b) < 1e-9; }

bool noValueRemark(const QVariant& remark)
{
    return remark.toString().trimmed().compare(QLatin1String("NV"), Qt::CaseInsensitive) == 0;
}

} // namespace

InvoicedLines::InvoicedLines(const BillRows& rows, const char* lineTable, QList<BillColumn> zeroed, QString cashFlowText)
    : m_rows(rows), m_lineTable(lineTable), m_zeroed(std::move(zeroed)), m_cashFlowText(std::move(cashFlowText))
{
}

DocOutcome InvoicedLines::read(const QSqlDatabase& db, int key)
{
    // Cleared first, so that an early return never leaves an earlier document's invoice behind. A
    // key without a row is no error: the party stays 0 and no invoice is found.
    m_custId = 0;
    m_lines.clear();
    m_invoiceRows.clear();
    const QLatin1String table(m_rows.table), keyColumn(m_rows.key), party(m_rows.party);
    Sql sql(db);
    QString invNo;
    QVariant invDate;
    if (!sql.forEach(QStringLiteral("SELECT %1, TRIM(COALESCE(InvNo, '')), InvDateT FROM %2 WHERE %3 = ?").arg(party, table, keyColumn),
                     {key}, [&](const QSqlQuery& q) {
                         m_custId = q.value(0).toLongLong();
                         invNo = q.value(1).toString();
                         invDate = q.value(2);
                     }))
        return DocOutcome::failed(sql.error());
    // Read in SlNo order because billedAsBefore compares position by position; callers must pass
    // their lines in the same order.
    if (!sql.forEach(QStringLiteral("SELECT SlNo, ItemId, Qty, DcRowRem, Rate, Discount FROM %1 WHERE %2 = ? ORDER BY SlNo")
                         .arg(QLatin1String(m_lineTable), keyColumn),
                     {key}, [&](const QSqlQuery& q) {
                         Stored s;
                         s.line.slNo = q.value(0).toDouble();
                         s.line.itemId = q.value(1).toLongLong();
                         // Rounded as billedAsBefore rounds the new quantity, so that digits
                         // beyond the stored precision do not count as a change.
                         s.line.qty = Decimal::fromVariant(q.value(2)).qty();
                         s.line.noValue = noValueRemark(q.value(3));
                         // Kept as raw variants, so settle writes back exactly what was stored,
                         // NULL included.
                         s.rate = q.value(4);
                         s.discount = q.value(5);
                         m_lines.append(s);
                     }))
        return DocOutcome::failed(sql.error());
    // Blank or "Nil" means not invoiced. The lines have been read by now, so settle can still keep
    // their rates.
    if (invNo.isEmpty() || invNo.compare(QLatin1String("Nil"), Qt::CaseInsensitive) == 0)
        return DocOutcome::done(key);

    // The invoice's rows as its screen finds them: its number and party within the
    // financial year of its date; rows stored without a date make an invoice of their own.
    QString why;
    QList<int> ids;
    const QDate day = storedDate(invDate);
    if (day.isValid()) {
        ids = invoiceRowIds(sql, m_rows, invNo, int(m_custId), day, &why);
    } else if (!sql.forEach(QStringLiteral("SELECT %1 FROM %2 WHERE TRIM(InvNo) = ? AND %3 = ? AND InvDateT IS NULL")
                                .arg(keyColumn, table, party),
                            {invNo, m_custId}, [&](const QSqlQuery& q) { ids << q.value(0).toInt(); })) {
        why = sql.error();
    }
    if (!why.isEmpty())
        return DocOutcome::failed(why);
    // The document's own row belongs to the invoice even if the search did not return it.
    if (!ids.contains(key))
        ids << key;
    std::sort(ids.begin(), ids.end());
    // Making the invoice zero would wipe out money received on any of its rows.
    if (CashFlowLock(db, m_rows, ids, &why))
        return why.isEmpty() ? DocOutcome::refused(m_cashFlowText) : DocOutcome::failed(why);
    // Set only after the lock has passed, so a refused or failed read leaves no rows for settle to
    // clear.
    m_invoiceRows = ids;
    return DocOutcome::done(key);
}

// Changing a quantity from 10 to 12 or setting the "NV" remark makes this false; other remark
// edits do not matter. Two documents without lines count as equal if the party is the same.
bool InvoicedLines::billedAsBefore(qint64 custId, const QList<BilledLine>& lines) const
{
    if (custId != m_custId || lines.size() != m_lines.size())
        return false;
    for (int i = 0; i < lines.size(); ++i) {
        const BilledLine& was = m_lines[i].line;
        const BilledLine& now = lines[i];
        if (!sameSlNo(was.slNo, now.slNo) || was.itemId != now.itemId || !(was.qty == now.qty.qty())
            || was.noValue != now.noValue)
            return false;
    }
    return true;
}

QString challanModifyQuestion(bool carriesInvoice)
{
    return carriesInvoice ? QStringLiteral("CAUTION: Your Previous INVOICE Values with respect to this DCNO will be Made "
                                           "as ZERO !!!\n\nAre You Sure To Modify?")
                          : QStringLiteral("Are You Sure To Modify?");
}

QString invoicedMeanwhileText()
{
    return QStringLiteral("This DC has just been invoiced at another workstation, and this change would make that "
                          "invoice ZERO. Nothing was saved: press Modify again to confirm it.");
}

bool InvoicedLines::makesZero(qint64 custId, const QList<BilledLine>& lines) const
{
    return !m_invoiceRows.isEmpty() && !billedAsBefore(custId, lines);
}

// Without the user's caution, a save that would clear an invoice is refused before anything is
// updated. The test uses what read last found, so an invoice made since the question was asked is
// noticed only if read runs again for the save.
DocOutcome InvoicedLines::settle(const QSqlDatabase& db, int key, qint64 custId, const QList<BilledLine>& lines, bool cautioned)
{
    if (!cautioned && makesZero(custId, lines))
        return DocOutcome::refused(invoicedMeanwhileText());
    const QLatin1String keyColumn(m_rows.key), lineTable(m_lineTable);
    QString why;
    if (billedAsBefore(custId, lines)) {
        for (int i = 0; i < lines.size(); ++i) {
            const Stored& s = m_lines[i];
            if (s.rate.isNull() && s.discount.isNull())
                continue;  // the rewritten line has none either
            int rows = 0;
            // Bound to the new line's SlNo, the value just stored, since the old one may differ
            // from it within the tolerance and miss the row.
            if (!docsql::exec(db, QStringLiteral("UPDATE %1 SET Rate = ?, Discount = ? WHERE %2 = ? AND SlNo = ?").arg(lineTable, keyColumn),
                              {s.rate, s.discount, key, lines[i].slNo}, &why, &rows))
                return DocOutcome::failed(why);
            // Any count but one means the rate was not put back on its line, so the save fails
            // rather than lose it unnoticed.
            if (rows != 1)
                return DocOutcome::failed(QStringLiteral("Line %1 of %2 %3 was not found again to keep its rate.")
                                              .arg(lines[i].slNo)
                                              .arg(QLatin1String(m_rows.table))
                                              .arg(key));
        }
        return DocOutcome::done(key);
    }
    // Changed lines of a document without an invoice simply keep what was just stored.
    if (m_invoiceRows.isEmpty())
        return DocOutcome::done(key);
    // The whole invoice is cleared, not only this document's part: if it covers documents 7, 9 and
    // 12, all three lose their bill values.
    if (!setBillColumns(db, m_rows, m_invoiceRows, m_zeroed, &why))
        return DocOutcome::failed(why);
    // The lines of all those documents lose their rates too. The early return above ensures that
    // the IN list has at least one id.
    if (!docsql::exec(db,
                      QStringLiteral("UPDATE %1 SET Rate = NULL, Discount = NULL WHERE %2 IN (%3)")
                          .arg(lineTable, keyColumn, placeholders(int(m_invoiceRows.size()))),
                      boundIds(m_invoiceRows), &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

} // namespace velto
