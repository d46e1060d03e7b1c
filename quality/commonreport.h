#pragma once
// The common inspection report (InspectionIn): one measurement sheet for a
// customer and an item, tied to no challan. Its number is a plain running number
// that does not restart with the financial year; numbers compare trimmed and
// without regard to letter case, and stay unique over the table.
#include "quality/reportwrite.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto::quality {

inline const QString CommonNoTakenText = QStringLiteral(" A Record with same Inspection No. already exists ! ");

struct CommonReport : ReportSheet {
    QString insNo;
    QDate insDate;
    qint64 custId = 0;
    QString custName;  // as the screen shows it
};

// The number New proposes: the leading number of the latest report's (largest Id)
// InsNo, to the nearest whole number, plus one; 1 on an empty table. nullopt when
// the table cannot be read.
std::optional<int> proposedCommonNo(const QSqlDatabase& db);

// Whether another report (Id other than exceptId) has the number. *failed when the
// check could not run: the caller then treats the number as taken.
bool commonNoTaken(const QSqlDatabase& db, const QString& insNo, int exceptId, bool* failed);

// The report a search text finds (the lowest Id of that number), 0 for none, -1
// when the read failed.
int findCommonReport(const QSqlDatabase& db, const QString& insNo);

// "Load Data" of the final inspections: the common reports of a customer and an
// item (Id and number, by Id); ok false when the read failed.
struct CommonChoice {
    int id = 0;
    QString insNo;
};
QList<CommonChoice> commonReportsFor(const QSqlDatabase& db, qint64 custId, qint64 itemId, bool* ok);
// The stored grid of the chosen report (by its Id, never by its number text);
// false when it is gone or the read failed.
bool commonReportGrid(const QSqlDatabase& db, int id, QString* insData, int* totRows);

// The write of one report with its item's template, for saveDocument and
// deleteDocument: the report row, then the template; the number, the customer and
// the item are checked again under the write lock.
class CommonReportWrite : public InspectionReportWrite<CommonReport> {
public:
    explicit CommonReportWrite(CommonReport r) : InspectionReportWrite(QStringLiteral("InspectionIn"), std::move(r)) {}
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    const CommonReport& report() const { return m_r; }
};

} // namespace velto::quality
