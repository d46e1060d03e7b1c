/*
 * Checks a random-sample report against its challan and stores it. The challan line is read again
 * at save time, because it may have changed since the screen showed it. Then come the number in
 * the shared yearly series and the search for another report of the same challan item; the first
 * test that fails decides the message, and writeHeader stores the row.
 */
#include "quality/randomreport.h"

#include "core/platform/dates.h"
#include "core/platform/decimal.h"
#include "quality/finalreports.h"
#include "quality/finalseries.h"


namespace velto::quality {

const QString RandomQtyChangedText = QStringLiteral(
    "The quantity of this item of the challan has been changed meanwhile at another workstation; nothing was stored. "
    "It is shown again as it stands now: check the report and save it again.");

QVariant randomChallanQty(const QSqlDatabase& db, int dcType, const QString& dcNo, qint64 custId, qint64 itemId, bool* ok)
{
    const QString sql =
        dcType == 1 ? QStringLiteral("SELECT l.Qty FROM DcOutgoingInv h JOIN DcOutgoingSubInv l ON l.DcId = h.DcId "
                                     "WHERE trim(h.DcNo) = ? COLLATE NOCASE AND h.CustId = ? AND l.ItemId = ? "
                                     "ORDER BY h.DcId, l.SlNo LIMIT 1")
                    : QStringLiteral("SELECT l.Qty FROM DcInv h JOIN DcInvSub l ON l.DcInvId = h.DcInvId "
                                     "WHERE trim(h.DcNo) = ? COLLATE NOCASE AND h.CustId = ? AND l.ItemId = ? "
                                     "ORDER BY h.DcInvId, l.SlNo LIMIT 1");
    return docsql::scalar(db, sql, {dcNo.trimmed(), custId, itemId}, ok);
}

DocOutcome RandomReportWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    Q_UNUSED(adding);
    if (m_r.custId <= 0 || m_r.itemId <= 0 || m_r.dcNo.trimmed().isEmpty())
        return DocOutcome::refused(QStringLiteral("The report needs a challan, its customer and an item."));
    // The challan's item as stored now: one deleted on another workstation takes no
    // report, and one whose quantity changed is shown again before it is reported.
    bool ok = false;
    const QVariant qty = randomChallanQty(db, m_r.dcType, m_r.dcNo, m_r.custId, m_r.itemId, &ok);
    // Kept apart from the missing item below, so that a read error does not tell the user the line
    // was deleted.
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The challan could not be read."));
    if (!qty.isValid())
        return DocOutcome::refused(QStringLiteral("This item of the challan is no longer there (deleted at another "
                                                  "workstation?); nothing was stored."));
    // Both quantities pass through the same Decimal conversion, so a different storage type alone
    // does not count as a change.
    if (!(Decimal::fromVariant(qty).qty() == Decimal::fromVariant(m_r.qty).qty()))
        return DocOutcome::refused(RandomQtyChangedText, -1, QStringLiteral("quantity"));
    // key leaves out the report being saved, which would otherwise clash with its own number.
    if (auto refusal = numberRefusal(finalNoTaken(db, FinalTable::Random, m_r.insNo, m_r.insDate, key), FinalNoTakenText))
        return *refusal;
    // The search can return -1, 0 or an Id, also that of this very report; reportedElsewhere sorts
    // these cases out.
    const int other = findRandomReport(db, m_r.dcType, m_r.dcNo, m_r.itemId);
    if (auto refusal = reportedElsewhere(other, key, QStringLiteral("challan")))
        return *refusal;
    return DocOutcome::done(key);
}

DocOutcome RandomReportWrite::writeHeader(const QSqlDatabase& db, int key, bool adding)
{
    return writeSheetRow(db, QStringLiteral("dctype, CustId, InsNo, InsDate, DcDate, DcNo, Qty, ItemId"),
                         {m_r.dcType, m_r.custId, m_r.insNo.trimmed(), storedDayText(m_r.insDate), storedDayText(m_r.dcDate),
                          m_r.dcNo.trimmed(), m_r.qty, m_r.itemId},
                         key, adding);
}

} // namespace velto::quality
