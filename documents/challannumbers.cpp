/*
 * Picks the query for one challan table, binds the financial year's window and the key to leave
 * out, and lets clsProd::yearNumberTaken judge the number.
 */
#include "documents/challannumbers.h"

#include "core/platform/clsprod.h"

#include <QVariantList>

namespace velto {

std::optional<bool> challanNumberTaken(const QSqlDatabase& db, ChallanTable table, const QString& dcNo, const QDate& date,
                                       qint64 excludeId)
{
    const char* sql = nullptr;
    switch (table) {
    // Each statement must take its placeholders in the order from, to, excludeId, because one
    // value list serves all three.
    case ChallanTable::SalesChallan:
        sql = "SELECT DcNo FROM DcInv WHERE DcDateT >= ? AND DcDateT < ? AND DcInvId <> ?";
        break;
    case ChallanTable::LabourDcOut:
        sql = "SELECT DcNo FROM DcOutgoingInv WHERE DcDateT >= ? AND DcDateT < ? AND DcId <> ?";
        break;
    case ChallanTable::SubContractDcOut:
        sql = "SELECT DcNo FROM DcSubConOutgoing WHERE DcDateT >= ? AND DcDateT < ? AND DcId <> ?";
        break;
    }
    const int fy = clsProd::get_FinYear(date);
    // With fy 2025 the window is 2025-04-01 00:00:00 up to 2026-04-01 00:00:00.
    const QString from = QStringLiteral("%1-04-01 00:00:00").arg(fy, 4, 10, QLatin1Char('0'));
    const QString to = QStringLiteral("%1-04-01 00:00:00").arg(fy + 1, 4, 10, QLatin1Char('0'));
    return clsProd::yearNumberTaken(db, QLatin1String(sql), QVariantList{from, to, excludeId}, dcNo, fy);
}

} // namespace velto
