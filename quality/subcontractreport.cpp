/*
 * Proposes the next report number and supplies the check and the header write of a
 * sub-contractor's inspection. check must run before writeHeader on the same object: it replaces
 * the quantity in m_r by the one stored on the receipt, and writeHeader stores that figure.
 */
#include "quality/subcontractreport.h"

#include "core/platform/dates.h"
#include "quality/commonreport.h"
#include "quality/finalreports.h"

#include <cmath>

namespace velto::quality {

std::optional<QString> proposedSubContractText(const QSqlDatabase& db)
{
    QVariant latest;
    const std::optional<int> next = nextRunningNo(db, QStringLiteral("InspectionSC"), &latest);
    if (!next)
        return std::nullopt;
    if (!latest.isValid())
        return QStringLiteral("1");
    // A next number of 1 means the latest number does not start with a value above 0, so a "1" is
    // appended instead: "0" gives "01".
    if (*next > 1)
        return QString::number(*next);
    return latest.toString().trimmed() + QStringLiteral("1");
}

DocOutcome SubContractReportWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    Q_UNUSED(adding);
    if (m_r.suppId <= 0 || m_r.itemId <= 0 || m_r.dcNo.trimmed().isEmpty())
        return DocOutcome::refused(QStringLiteral("The report needs a receipt, its sub-contractor and an item."));
    if (auto refusal = numberRefusal(subContractNoTaken(db, m_r.insNo, key), CommonNoTakenText))
        return *refusal;
    const int other = findSubContractReport(db, m_r.dcNo, m_r.suppId, m_r.itemId);
    if (auto refusal = reportedElsewhere(other, key, QStringLiteral("receipt")))
        return *refusal;
    // The quantity as stored on the receipt, not as the screen once showed it.
    bool ok = false;
    // When the item stands on several lines of the receipt, the line with the lowest SlNo sets the
    // quantity, not their sum.
    const QVariant qty = docsql::scalar(
        db, QStringLiteral("SELECT Qty FROM DcSubConIncomingSub WHERE DcId = ? AND ItemId = ? ORDER BY SlNo LIMIT 1"),
        {m_r.dcId, m_r.itemId}, &ok);
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The receipt's quantity could not be read."));
    // The query ran but found no row, which is a refusal the user can act on; a failed query was
    // told apart above.
    if (!qty.isValid())
        return DocOutcome::refused(QStringLiteral("This item of the receipt is no longer there (deleted at another "
                                                  "workstation?); nothing was stored."));
    const double onReceipt = qty.toDouble();
    if (!rejectedQtyValid(m_r.rejQty, onReceipt))
        return DocOutcome::refused(QStringLiteral("Rejected Qty Should not exceed ") + QString::number(onReceipt), -1,
                                   QStringLiteral("rejected"));
    m_r.qty = onReceipt;
    return DocOutcome::done(key);
}

DocOutcome SubContractReportWrite::writeHeader(const QSqlDatabase& db, int key, bool adding)
{
    // Stops a NaN or an infinity before it is bound as a column value.
    if (!std::isfinite(m_r.qty) || !std::isfinite(m_r.rejQty))
        return DocOutcome::failed(QStringLiteral("A quantity is not a number."));
    // Columns and values pair by position, so a change to one list needs the same change in the
    // other.
    return writeSheetRow(db, QStringLiteral("dctype, SuppId, InsNo, InsDate, DcDate, DcNo, Qty, ItemId, RejQty"),
                         {0, m_r.suppId, m_r.insNo.trimmed(), storedDayText(m_r.insDate), storedDayText(m_r.dcDate),
                          m_r.dcNo.trimmed(), m_r.qty, m_r.itemId, m_r.rejQty},
                         key, adding);
}

} // namespace velto::quality
