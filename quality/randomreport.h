#pragma once
// The final inspection of a challan's item by random samples (Inspection): one
// report per kind of challan (sales 0, labour 1), challan number and item. Its
// number counts in the final series of the financial year (finalseries.h).
#include "quality/reportwrite.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace velto::quality {

inline const QString FinalNoTakenText = QStringLiteral(" A Record with same Inspection No. already exists ! ");

struct RandomReport : ReportSheet {
    int dcType = 0;  // 0 sales challan (DcInv), 1 labour challan (DcOutgoingInv)
    qint64 custId = 0;  // the challan's own customer
    QString insNo;
    QDate insDate;
    QDate dcDate;
    QString dcNo;
};

// The quantity of the item on the customer's challan of that number and kind, as it
// stands: that of the item's first line. An invalid QVariant when the challan no
// longer holds the item; *ok false when the read failed.
QVariant randomChallanQty(const QSqlDatabase& db, int dcType, const QString& dcNo, qint64 custId, qint64 itemId, bool* ok);
extern const QString RandomQtyChangedText;

// The write of one report with its item's template. Under the write lock it checks
// the number in the report's financial year, that the challan still holds the item
// with the quantity shown (another quantity refuses, field "quantity": the screen
// shows it again), and that the challan's item has no other report: a pair reported
// meanwhile refuses with the stored report's Id in the outcome's key.
class RandomReportWrite : public InspectionReportWrite<RandomReport> {
public:
    explicit RandomReportWrite(RandomReport r) : InspectionReportWrite(QStringLiteral("Inspection"), std::move(r)) {}
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
};

} // namespace velto::quality
