#pragma once
// What every document's engine reads alike: the document by its key (its header
// row, then its lines), and whether the cost centre it names still stands.
#include "core/platform/sql.h"

#include <QSqlQuery>
#include <QString>
#include <functional>
#include <optional>

namespace velto::docread {

// The header row of key (header fills the record from it) and, when there is one,
// its lines (lines reads them into the record through the same sql). nullopt with
// why in *error after a read error, or with goneText when the row is gone.
template <class Record>
std::optional<Record> readDocument(Sql& sql, int key, const QString& headerSql,
                                   const std::function<void(Record&, const QSqlQuery&)>& header,
                                   const std::function<void(Record&)>& lines, const QString& goneText, QString* error)
{
    Record r;
    bool found = false;
    sql.forEach(headerSql, {key}, [&](const QSqlQuery& q) {
        found = true;
        header(r, q);
    });
    if (!sql.failed() && found)
        lines(r);
    if (sql.failed() || !found) {
        if (error)
            *error = sql.failed() ? sql.error() : goneText;
        return std::nullopt;
    }
    return r;
}

// A document names no cost centre with 0; any other id must still be in the master.
inline bool costCentreKnown(Sql& sql, int costCntrId)
{
    return costCntrId == 0 || sql.exists(QStringLiteral("SELECT 1 FROM CostCenter WHERE Id = ?"), {costCntrId});
}

} // namespace velto::docread
