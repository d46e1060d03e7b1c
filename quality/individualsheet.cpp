#include "quality/individualsheet.h"

#include "core/platform/dates.h"
#include "quality/finalseries.h"
#include "quality/inspectref.h"
#include "quality/randomreport.h"

#include <cmath>

namespace velto::quality {

namespace {
// 1 when the row exists, 0 when not, -1 when the read failed.
int exists(const QSqlDatabase& db, const QString& sql, qint64 id)
{
    bool ok = false;
    const QVariant v = docsql::scalar(db, sql, {id}, &ok);
    return ok ? (v.isValid() ? 1 : 0) : -1;
}
} // namespace

DocOutcome IndividualSheetWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    Q_UNUSED(adding);
    if (m_s.sheetNo.trimmed().isEmpty() || m_s.dcNo.trimmed().isEmpty() || !m_s.sheetDate.isValid())
        return DocOutcome::refused(QStringLiteral("The sheet needs a number, a date and a challan number."));
    if (!std::isfinite(m_s.slno) || m_s.slno < 0 || !std::isfinite(m_s.qty) || m_s.qty < 0)
        return DocOutcome::refused(QStringLiteral("The serial number or the quantity is not a valid number."));
    const int cust = exists(db, QStringLiteral("SELECT 1 FROM Customer WHERE CustId = ?"), m_s.custId);
    const int item = cust < 0 ? -1 : exists(db, QStringLiteral("SELECT 1 FROM Item WHERE ItemId = ?"), m_s.itemId);
    if (cust < 0 || item < 0)
        return DocOutcome::failed(QStringLiteral("The customer or the item could not be read."));
    if (cust == 0 || item == 0)
        return DocOutcome::refused(QStringLiteral("The customer or the item no longer exists; nothing was stored."));
    const std::optional<bool> taken = finalNoTaken(db, FinalTable::Individual, m_s.sheetNo, m_s.sheetDate, key);
    if (!taken)
        return DocOutcome::failed(QStringLiteral("The inspection numbers could not be read."));
    if (*taken)
        return DocOutcome::refused(FinalNoTakenText, -1, QStringLiteral("number"));
    return DocOutcome::done(key);
}

DocOutcome IndividualSheetWrite::writeHeader(const QSqlDatabase& db, int key, bool adding)
{
    const QString remarks = m_s.remarks.trimmed().isEmpty() ? QStringLiteral(" ") : m_s.remarks.trimmed();
    const QVariantList values{m_s.custId,          m_s.itemId,        m_s.sheetNo.trimmed(),        m_s.slno,
                              m_s.batchNo.trimmed(), m_s.poNo.trimmed(), m_s.desc.trimmed(),          storedDayText(m_s.sheetDate),
                              m_s.dcNo,            storedDayText(m_s.dcDate), m_s.qty,               m_s.insBy.left(50),
                              remarks,             m_s.insData,       m_s.totRows,                  key};
    const QString sql = adding
        ? QStringLiteral("INSERT INTO InspectionInde (CustId, ItemId, SheetNo, slno, Batchno, pono, \"desc\", SheetDate, DcNo, "
                         "DcDate, Qty, InsBy, Remarks, InsData, TotRows, Id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        : QStringLiteral("UPDATE InspectionInde SET CustId = ?, ItemId = ?, SheetNo = ?, slno = ?, Batchno = ?, pono = ?, "
                         "\"desc\" = ?, SheetDate = ?, DcNo = ?, DcDate = ?, Qty = ?, InsBy = ?, Remarks = ?, InsData = ?, "
                         "TotRows = ? WHERE Id = ?");
    QString why;
    int rows = 0;
    if (!docsql::exec(db, sql, values, &why, &rows))
        return DocOutcome::failed(why);
    if (rows != 1)
        return DocOutcome::deletedElsewhere(key);
    return DocOutcome::done(key);
}

DocOutcome IndividualSheetWrite::writeLines(const QSqlDatabase& db, int key)
{
    QString why;
    if (!saveInspectRef(db, m_s.itemId, m_s.insData, m_s.totRows, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

} // namespace velto::quality
