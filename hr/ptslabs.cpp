/*
 * Reads, checks, replaces and searches the professional-tax slabs. Typed rows pass ptSlabRefusal
 * before savePtSlabs opens its transaction, so a refused row costs no database work. The order of
 * the rows carries meaning from the typed list through the IDs to the lookup, because the first
 * matching slab decides the tax.
 */
#include "hr/ptslabs.h"

#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"

#include <QSqlQuery>

namespace velto::hr {

bool readPtSlabs(const QSqlDatabase& db, QList<PtSlab>* out, QString* error)
{
    out->clear();
    Sql sql(db);
    const bool ok = sql.forEach(QStringLiteral("SELECT ProfessionalTaxAmount, GrossAmountLowerRange, GrossAmountUpperRange "
                                               "FROM ProfessionalTax ORDER BY ID"),
                                {}, [&](const QSqlQuery& q) {
                                    out->append({Decimal::fromVariant(q.value(0)), Decimal::fromVariant(q.value(1)),
                                                 Decimal::fromVariant(q.value(2))});
                                });
    if (!ok && error)
        *error = sql.error();
    return ok;
}

QString ptSlabRefusal(const QList<PtSlabText>& rows, int* row)
{
    for (int i = 0; i < rows.size(); ++i) {
        const PtSlabText& r = rows.at(i);
        if (r.isEmpty())
            continue;
        // The row is set before its checks run, so any refusal below already points at it. Empty
        // rows are counted too: a bad row after one empty row is row 2.
        if (row)
            *row = i + 1;
        if (r.amount.trimmed().isEmpty() || r.lower.trimmed().isEmpty() || r.upper.trimmed().isEmpty())
            return QStringLiteral("Enter the PT amount, Min. Sal and Max. Sal of row %1").arg(i + 1);
        const QString label = QStringLiteral("In Row: %1 , ").arg(i + 1);
        for (const auto& [name, text] : {std::pair{QStringLiteral("PT. Amt"), r.amount},
                                         std::pair{QStringLiteral("Min. Sal"), r.lower},
                                         std::pair{QStringLiteral("Max. Sal"), r.upper}}) {
            const QString why = numberRefusal(label + name, text, Blank::Refused, false, 2);
            if (!why.isEmpty())
                return why;
        }
        // Both texts have passed numberRefusal by now, so the comparison works on real numbers.
        // Equal bounds are accepted and make a slab for one exact amount.
        if (parseNumber(r.lower) > parseNumber(r.upper))
            return QStringLiteral("Min. Sal is above Max. Sal in row %1").arg(i + 1);
    }
    if (row)
        *row = 0;
    return QString();
}

QString savePtSlabs(const QSqlDatabase& db, const QList<PtSlabText>& rows)
{
    const QString refusal = ptSlabRefusal(rows);
    if (!refusal.isEmpty())
        return refusal;
    Tx tx(db);
    if (!tx.ok())
        return tx.error();
    Sql sql(db, true);
    if (!sql.exec(QStringLiteral("DELETE FROM ProfessionalTax")))
        return sql.error();
    for (const PtSlabText& r : rows) {
        if (r.isEmpty())
            continue;
        if (!sql.exec(QStringLiteral("INSERT INTO ProfessionalTax (ProfessionalTaxAmount, GrossAmountLowerRange, "
                                     "GrossAmountUpperRange) VALUES (?, ?, ?)"),
                      {parseNumber(r.amount).money().toVariant(), parseNumber(r.lower).money().toVariant(),
                       parseNumber(r.upper).money().toVariant()}))
            return sql.error();
    }
    // An empty return means success, so a failed commit without a message of its own needs this
    // fallback text.
    if (!tx.commit())
        return tx.error().isEmpty() ? QStringLiteral("The slabs were not stored.") : tx.error();
    return QString();
}

// With slabs 0 to 10000 and 10000 to 15000, a gross of exactly 10000 takes the amount of whichever
// comes first in the list. A gross between two slabs, such as 10000.50 between 10000 and 10001,
// matches neither and gives 0.
Decimal LookupProfessionalTax(const QList<PtSlab>& slabs, const Decimal& gross)
{
    for (const PtSlab& s : slabs)
        if (s.lower <= gross && gross <= s.upper)
            return s.amount;
    return Decimal();
}

} // namespace velto::hr
