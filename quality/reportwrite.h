#pragma once
// What the writes of the inspection reports share: each report is one row keyed by
// Id holding its measurement grid, saved together with its item's template, with
// nothing to undo or post. A report's own write adds only its checks and columns.
#include "core/platform/docsave.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>

namespace velto::quality {

// The row of one report: INSERT when adding, UPDATE by Id otherwise; an update
// that finds no row means the report was deleted at another workstation.
// columns names the values in order, separated by ", " (Id is added last here).
DocOutcome writeReportRow(const QSqlDatabase& db, const QString& table, const QString& columns,
                          QVariantList values, int key, bool adding);

// Remarks are stored as one blank when none were typed.
QString storedRemarks(const QString& remarks);

// The outcome of the number check under the write lock: a failure when it could
// not run, the refusal with takenText when the number is another report's,
// nullopt when the number is free.
std::optional<DocOutcome> numberRefusal(const std::optional<bool>& taken, const QString& takenText);

// The refusal when another report (other > 0, not key) already holds the
// challan's item: the stored report's Id goes back in the outcome's key so the
// screen can show it. A failure (readFailed) when the reports could not be read
// (other < 0); nullopt when there is no other report.
std::optional<DocOutcome> reportedElsewhere(int other, int key, const QString& readFailed, const QString& text);

// The customer and the item of a sheet read again under the write lock: a failure
// when they cannot be read, a refusal when one was deleted at another workstation,
// nullopt when both exist.
std::optional<DocOutcome> customerOrItemGone(const QSqlDatabase& db, qint64 custId, qint64 itemId);

// The item's template from the saved grid (saveInspectRef), as the write's outcome.
DocOutcome saveReportTemplate(const QSqlDatabase& db, qint64 itemId, const QString& insData, int totRows, int key);

// The write shared by every report of type Report (which carries itemId, insData
// and totRows): the report's grid becomes its item's template after the row.
template <class Report>
class InspectionReportWrite : public DocumentWrite {
public:
    explicit InspectionReportWrite(Report r) : m_r(std::move(r)) {}
    QString keyColumn() const override { return QStringLiteral("Id"); }
    DocOutcome undo(const QSqlDatabase&, int key) override { return DocOutcome::done(key); }
    DocOutcome writeLines(const QSqlDatabase& db, int key) override
    {
        return saveReportTemplate(db, m_r.itemId, m_r.insData, m_r.totRows, key);
    }
    DocOutcome post(const QSqlDatabase&, int key, bool) override { return DocOutcome::done(key); }

protected:
    Report m_r;
};

} // namespace velto::quality
