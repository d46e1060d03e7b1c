/*
 * Finds challan-bound reports and sheets by their natural keys, and tests sub-contract numbers and
 * rejected quantities. The searches for a single Id go through keyOf, which folds a failed read,
 * no row and a found row into one int. sheetsBySerial runs its own query because it returns a
 * list, with the same serial condition as findSheetBySerial; the two conditions must change
 * together.
 */
#include "quality/finalreports.h"

#include "core/platform/docsave.h"
#include "quality/reportwrite.h"

#include <QSqlQuery>
#include <cmath>

namespace velto::quality {

namespace {
// The result is -1 for a failed read, 0 for no row, otherwise the Id. This relies on stored Ids
// being above 0.
int keyOf(const QString& sql, const QSqlDatabase& db, const QVariantList& values)
{
    bool ok = false;
    const QVariant v = docsql::scalar(db, sql, values, &ok);
    if (!ok)
        return -1;
    return v.isValid() ? v.toInt() : 0;
}
} // namespace

int findRandomReport(const QSqlDatabase& db, int dcType, const QString& dcNo, qint64 itemId)
{
    return keyOf(QStringLiteral("SELECT Id FROM Inspection WHERE dctype = ? AND trim(DcNo) = ? COLLATE NOCASE AND ItemId = ? "
                                "ORDER BY Id LIMIT 1"),
                 db, {dcType, dcNo.trimmed(), itemId});
}

int findSubContractReport(const QSqlDatabase& db, const QString& dcNo, qint64 suppId, qint64 itemId)
{
    return keyOf(QStringLiteral("SELECT Id FROM InspectionSC WHERE trim(DcNo) = ? COLLATE NOCASE AND SuppId = ? AND ItemId = ? "
                                "ORDER BY Id LIMIT 1"),
                 db, {dcNo.trimmed(), suppId, itemId});
}

int findSheetBySerial(const QSqlDatabase& db, qint64 itemId, double serial)
{
    // A sheet with slno 21 holds 21 to 30: serial 30 passes both comparisons, serial 31 fails 31
    // <= 30. The serial is bound twice, once for each comparison.
    return keyOf(QStringLiteral("SELECT Id FROM InspectionInde WHERE ItemId = ? AND slno <= ? AND ? <= slno + 9 "
                                "ORDER BY Id LIMIT 1"),
                 db, {itemId, serial, serial});
}

QList<int> sheetsBySerial(const QSqlDatabase& db, qint64 itemId, double serial, bool* ok)
{
    QList<int> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    *ok = q.prepare(QStringLiteral("SELECT Id FROM InspectionInde WHERE ItemId = ? AND slno <= ? AND ? <= slno + 9 ORDER BY Id"));
    if (!*ok)
        return out;
    q.addBindValue(itemId);
    q.addBindValue(serial);
    q.addBindValue(serial);
    *ok = q.exec();
    while (*ok && q.next())
        out << q.value(0).toInt();
    return out;
}

std::optional<int> proposedSubContractNo(const QSqlDatabase& db)
{
    return nextRunningNo(db, QStringLiteral("InspectionSC"));
}

std::optional<bool> subContractNoTaken(const QSqlDatabase& db, const QString& insNo, int exceptId)
{
    const int id = keyOf(QStringLiteral("SELECT Id FROM InspectionSC WHERE trim(InsNo) = ? COLLATE NOCASE AND Id <> ? LIMIT 1"),
                         db, {insNo.trimmed(), exceptId});
    // The failure is sorted out first; otherwise -1 would fall through to id > 0 and report the
    // number as free.
    if (id < 0)
        return std::nullopt;
    return id > 0;
}

bool rejectedQtyValid(double rejected, double challanQty)
{
    // The small allowance takes up floating-point error in the challan quantity: 5 is accepted
    // against 4.9999999999. NaN and infinity are turned away before the other comparisons.
    return std::isfinite(rejected) && rejected >= 0 && std::floor(rejected) == rejected && rejected <= challanQty + 1e-9;
}

} // namespace velto::quality
