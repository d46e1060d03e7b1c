#include "quality/randomreport.h"

#include "core/platform/dates.h"
#include "quality/finalreports.h"
#include "quality/finalseries.h"


namespace velto::quality {

DocOutcome RandomReportWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    Q_UNUSED(adding);
    if (m_r.custId <= 0 || m_r.itemId <= 0 || m_r.dcNo.trimmed().isEmpty())
        return DocOutcome::refused(QStringLiteral("The report needs a challan, its customer and an item."));
    // The challan's item as stored now: one deleted on another workstation takes no report.
    const QString challanItem =
        m_r.dcType == 1 ? QStringLiteral("SELECT 1 FROM DcOutgoingInv h JOIN DcOutgoingSubInv l ON l.DcId = h.DcId "
                                         "WHERE trim(h.DcNo) = ? COLLATE NOCASE AND h.CustId = ? AND l.ItemId = ? LIMIT 1")
                        : QStringLiteral("SELECT 1 FROM DcInv h JOIN DcInvSub l ON l.DcInvId = h.DcInvId "
                                         "WHERE trim(h.DcNo) = ? COLLATE NOCASE AND h.CustId = ? AND l.ItemId = ? LIMIT 1");
    bool ok = false;
    const QVariant there = docsql::scalar(db, challanItem, {m_r.dcNo.trimmed(), m_r.custId, m_r.itemId}, &ok);
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The challan could not be read."));
    if (!there.isValid())
        return DocOutcome::refused(QStringLiteral("This item of the challan is no longer there (deleted at another "
                                                  "workstation?); nothing was stored."));
    if (auto refusal = numberRefusal(finalNoTaken(db, FinalTable::Random, m_r.insNo, m_r.insDate, key), FinalNoTakenText))
        return *refusal;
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
