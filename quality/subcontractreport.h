#pragma once
// The inspection of an item of a sub-contractor's goods received note
// (InspectionSC): one report per challan number, sub-contractor and item, its
// number unique over the table, its rejected quantity a whole number up to the
// item's quantity on the receipt.
#include "quality/reportwrite.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace velto::quality {

struct SubContractReport : ReportSheet {
    qint64 dcId = 0;  // the receipt the report was made on (its quantity is checked again)
    qint64 suppId = 0;
    QString insNo;
    QDate insDate;
    QDate dcDate;
    QString dcNo;
    double rejQty = 0;
};

// The number New proposes: one above the latest report's (largest Id) leading
// number when that is above 0, the latest number followed by "1" otherwise ("A"
// gives "A1"), "1" on an empty table. nullopt when the table cannot be read.
std::optional<QString> proposedSubContractText(const QSqlDatabase& db);

// The write of one report with its item's template. Under the write lock: the
// number, the one report per receipt and item (a pair reported meanwhile refuses
// with the stored report's Id in the outcome's key) and the rejected quantity
// against the receipt's quantity as stored (a receipt line gone refuses).
class SubContractReportWrite : public InspectionReportWrite<SubContractReport> {
public:
    explicit SubContractReportWrite(SubContractReport r)
        : InspectionReportWrite(QStringLiteral("InspectionSC"), std::move(r)) {}
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
};

} // namespace velto::quality
