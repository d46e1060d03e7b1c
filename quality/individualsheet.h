#pragma once
// The final inspection of ten serially numbered pieces (InspectionInde): one
// sheet of an item for a customer's challan, its pieces numbered slno to
// slno + 9. Its number counts in the final series of the financial year together
// with the random-sample reports (finalseries.h).
#include "quality/reportwrite.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace velto::quality {

struct IndividualSheet : ReportSheet {
    qint64 custId = 0;  // the customer chosen
    QString custName;   // as the screen shows it
    QString sheetNo;
    double slno = 0;  // the first piece's serial number
    QString batchNo;
    QString poNo;
    QString desc;
    QDate sheetDate;
    QString dcNo;  // as typed
    QDate dcDate;
};

// The write of one sheet with its item's template. Under the write lock it checks
// that the customer and the item exist and the number in the sheet's financial
// year over both final tables.
class IndividualSheetWrite : public InspectionReportWrite<IndividualSheet> {
public:
    explicit IndividualSheetWrite(IndividualSheet s) : InspectionReportWrite(QStringLiteral("InspectionInde"), std::move(s)) {}
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
};

} // namespace velto::quality
