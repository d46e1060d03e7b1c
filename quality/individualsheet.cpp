/*
 * Checks and stores one sheet of serially numbered pieces. check turns away incomplete or
 * impossible input before it reads the database, then tests the customer and item, and last the
 * number against both final tables. writeHeader lists the sheet's own columns with their values in
 * the same order.
 */
#include "quality/individualsheet.h"

#include "core/platform/dates.h"
#include "quality/finalseries.h"
#include "quality/randomreport.h"

#include <cmath>

namespace velto::quality {

DocOutcome IndividualSheetWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    Q_UNUSED(adding);
    if (m_r.sheetNo.trimmed().isEmpty() || m_r.dcNo.trimmed().isEmpty() || !m_r.sheetDate.isValid())
        return DocOutcome::refused(QStringLiteral("The sheet needs a number, a date and a challan number."));
    // NaN would pass the tests for negative values, since comparisons with it are false, hence
    // isfinite. Zero is allowed for both.
    if (!std::isfinite(m_r.slno) || m_r.slno < 0 || !std::isfinite(m_r.qty) || m_r.qty < 0)
        return DocOutcome::refused(QStringLiteral("The serial number or the quantity is not a valid number."));
    if (auto refusal = customerOrItemGone(db, m_r.custId, m_r.custName, m_r))
        return *refusal;
    if (auto refusal =
            numberRefusal(finalNoTaken(db, FinalTable::Individual, m_r.sheetNo, m_r.sheetDate, key), FinalNoTakenText))
        return *refusal;
    return DocOutcome::done(key);
}

DocOutcome IndividualSheetWrite::writeHeader(const QSqlDatabase& db, int key, bool adding)
{
    // "desc" is quoted because DESC is an SQL keyword. The challan number is stored untrimmed,
    // unlike the other texts.
    return writeSheetRow(db,
                         QStringLiteral("CustId, ItemId, SheetNo, slno, Batchno, pono, \"desc\", SheetDate, DcNo, DcDate, Qty"),
                         {m_r.custId, m_r.itemId, m_r.sheetNo.trimmed(), m_r.slno, m_r.batchNo.trimmed(), m_r.poNo.trimmed(),
                          m_r.desc.trimmed(), storedDayText(m_r.sheetDate), m_r.dcNo, storedDayText(m_r.dcDate), m_r.qty},
                         key, adding);
}

} // namespace velto::quality
