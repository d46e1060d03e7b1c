#pragma once
// The item's template of the inspection sheets (InspectRef): the first five
// columns (serial, description, dimension, tolerances) of the report of that item
// saved last on any inspection screen. One row per item.
#include <QSqlDatabase>
#include <QString>

namespace velto::quality {

struct InspectTemplate {
    bool read = false;   // false: the read failed (error says why), never "no template"
    bool found = false;  // the item has a template
    QString data;        // clip text of rows 1 .. TotRows - 1, columns 0 to 4
    int totRows = 0;     // the grid's row count with its heading row
    QString error;
};

InspectTemplate loadInspectRef(const QSqlDatabase& db, qint64 itemId);

// Inside the report's save transaction: the item's template becomes the first five
// columns of the saved grid (insData: the report's clip text, columns 0 to 14).
// A new template row takes its key with takeNewKey.
bool saveInspectRef(const QSqlDatabase& db, qint64 itemId, const QString& insData, int totRows, QString* why);

} // namespace velto::quality
