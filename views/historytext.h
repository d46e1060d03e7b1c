#pragma once
// What the read-only histories share: their status, and stored values as the
// grids show them (plain text, days as dd/MM/yyyy).
#include "core/platform/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velto::views {

// Unknown: what the status rests on could not be read, so no option is chosen.
enum class HistoryStatus { NoTransactions, Continuing, Cancelled, Finished, Unknown };

// A section of a history grid: its title row (merged over columns 0 .. titleCols - 1)
// and heading row, then its data rows.
struct HistorySection {
    QString title;
    int titleCols = 0;
    QStringList headings;
    QList<QStringList> rows;
};

// A stored day (ISO or dd/MM/yyyy); invalid for anything else.
QDate historyDay(const QVariant& v);
// A stored day (ISO or dd/MM/yyyy) as dd/MM/yyyy; other text as it stands.
QString dayText(const QVariant& v);
// A stored number as its plain shortest text ("1180.4"); empty for null.
QString numberText(const QVariant& v);
// The stored value as an exact decimal (null as 0).
Decimal decimalOf(const QVariant& v);

} // namespace velto::views
