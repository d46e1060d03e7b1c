#pragma once
// What the writes of the inspection reports share: each report is one row keyed by
// Id holding its measurement grid, saved together with its item's template, with
// nothing to undo or post. A report's own write adds only its checks and columns.
#include "core/platform/docsave.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cmath>
#include <optional>

namespace velto::quality {

// What every report holds besides its own fields: its item and quantity, the
// inspector, the remarks and the measurement grid.
struct ReportSheet {
    qint64 itemId = 0;
    QString itemCode;  // the item as the screen shows it (a refusal names it)
    double qty = 0;
    QString insBy;
    QString remarks;
    QString insData;  // the grid's clip text, rows 1 to the last, columns 0 to 14
    int totRows = 0;  // the grid's row count with its heading row
};

// The running number after the latest report (largest Id) of table: the leading
// number of its InsNo plus one, 1 on an empty table. latest gets that InsNo
// (invalid on an empty table). nullopt when the table cannot be read.
std::optional<int> nextRunningNo(const QSqlDatabase& db, const QString& table, QVariant* latest = nullptr);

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

// The refusal when another report (other > 0, not key) already holds the item of
// the challan (what: "challan", "receipt"): the stored report's Id goes back in the
// outcome's key so the screen can show it. A failure when the reports could not be
// read (other < 0); nullopt when there is no other report.
std::optional<DocOutcome> reportedElsewhere(int other, int key, const QString& what);

// The customer and the item of a sheet read again under the write lock: a refusal
// when none is chosen or one was deleted at another workstation (named as the screen
// shows it), a failure when they cannot be read, nullopt when both exist.
std::optional<DocOutcome> customerOrItemGone(const QSqlDatabase& db, qint64 custId, const QString& custName,
                                             const ReportSheet& sheet);

// The item's template from the saved grid (saveInspectRef), as the write's outcome.
DocOutcome saveReportTemplate(const QSqlDatabase& db, qint64 itemId, const QString& insData, int totRows, int key);

// The write shared by every report of type Report (a ReportSheet) stored in table:
// the report's grid becomes its item's template after the row.
template <class Report>
class InspectionReportWrite : public DocumentWrite {
public:
    InspectionReportWrite(QString table, Report r) : m_table(std::move(table)), m_r(std::move(r)) {}
    QString table() const override { return m_table; }
    QString keyColumn() const override { return QStringLiteral("Id"); }
    DocOutcome undo(const QSqlDatabase&, int key) override { return DocOutcome::done(key); }
    DocOutcome writeLines(const QSqlDatabase& db, int key) override
    {
        return saveReportTemplate(db, m_r.itemId, m_r.insData, m_r.totRows, key);
    }
    DocOutcome post(const QSqlDatabase&, int key, bool) override { return DocOutcome::done(key); }

protected:
    // The row: the report's own columns and values, then the inspector, the remarks
    // and the grid every report stores. A quantity that is no number is never stored.
    DocOutcome writeSheetRow(const QSqlDatabase& db, const QString& columns, QVariantList values, int key, bool adding)
    {
        if (!std::isfinite(m_r.qty))
            return DocOutcome::failed(QStringLiteral("The quantity is not a number."));
        values << m_r.insBy.left(50) << storedRemarks(m_r.remarks) << m_r.insData << m_r.totRows;
        return writeReportRow(db, m_table, columns + QStringLiteral(", InsBy, Remarks, InsData, TotRows"), std::move(values),
                              key, adding);
    }

    QString m_table;
    Report m_r;
};

} // namespace velto::quality
