/*
 * Proposes and checks numbers in the one yearly series that two tables share. seriesOf names a
 * table's number and date columns, yearNumbers builds the query from them, and window supplies its
 * two date bounds. Both public functions read the caller's own table first and then the other one,
 * and give nullopt as soon as a read fails.
 */
#include "quality/finalseries.h"

#include "core/platform/clsprod.h"
#include "core/platform/docsave.h"

namespace velto::quality {

namespace {

struct Series {
    QString table, number, date;
};

Series seriesOf(FinalTable t)
{
    return t == FinalTable::Random ? Series{QStringLiteral("Inspection"), QStringLiteral("InsNo"), QStringLiteral("InsDate")}
                                   : Series{QStringLiteral("InspectionInde"), QStringLiteral("SheetNo"), QStringLiteral("SheetDate")};
}

FinalTable other(FinalTable t) { return t == FinalTable::Random ? FinalTable::Individual : FinalTable::Random; }

// The year's window as the date columns keep their days.
QVariantList window(int finYear)
{
    // For 2024 the bounds are 2024-04-01 00:00:00 and 2025-03-31 23:59:59, both included by
    // BETWEEN.
    return {QStringLiteral("%1-04-01 00:00:00").arg(finYear), QStringLiteral("%1-03-31 23:59:59").arg(finYear + 1)};
}

QString yearNumbers(const Series& s, const QString& extra = QString())
{
    // The two date placeholders come first, so values for placeholders in extra must follow the
    // window's.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ? AND ?%4").arg(s.number, s.table, s.date, extra);
}

} // namespace

std::optional<QString> proposedFinalNo(const QSqlDatabase& db, FinalTable own, const QDate& today)
{
    const int fy = clsProd::get_FinYear(today);
    int highest = 0;
    for (FinalTable t : {own, other(own)}) {
        const int n = clsProd::highestLeadingNumber(db, yearNumbers(seriesOf(t)), window(fy));
        if (n < 0)
            return std::nullopt;
        highest = std::max(highest, n);
    }
    // This asks for any row at all, not only one of this year. With 7 as the highest number, an
    // empty own table gives the bare "8", otherwise finYearDocNo formats 8 with the year.
    bool ok = false;
    const QVariant any =
        docsql::scalar(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(seriesOf(own).table), {}, &ok);
    if (!ok)
        return std::nullopt;
    return any.isValid() ? clsProd::finYearDocNo(highest + 1, fy) : QString::number(highest + 1);
}

std::optional<bool> finalNoTaken(const QSqlDatabase& db, FinalTable own, const QString& number, const QDate& reportDate,
                                 int exceptId)
{
    const int fy = clsProd::get_FinYear(reportDate);
    QVariantList ownParams = window(fy);
    ownParams << exceptId;
    const std::optional<bool> mine =
        clsProd::yearNumberTaken(db, yearNumbers(seriesOf(own), QStringLiteral(" AND Id <> ?")), ownParams, number, fy);
    if (!mine)
        return std::nullopt;
    if (*mine)
        return true;
    // No Id is excepted here: exceptId belongs to the own table, and the same Id in the other
    // table is a different report.
    return clsProd::yearNumberTaken(db, yearNumbers(seriesOf(other(own))), window(fy), number, fy);
}

} // namespace velto::quality
