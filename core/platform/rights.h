#pragma once
// The rights a user holds: one RightsLevel per menu command and per privilege,
// the columns of UserRights.
#include <QSqlDatabase>
#include <QStringList>

namespace velto {

// RightsLevel values.
namespace rights {
constexpr int None = 0;
constexpr int View = 1;
constexpr int ViewNew = 3;
constexpr int ViewNewModify = 7;
constexpr int All = 12;

// The 72 menu columns, in the order in which the main window tests them.
const QStringList& menuColumns();
// The 13 privilege columns.
const QStringList& privilegeColumns();
// Both lists: every column of UserRights but UserId.
const QStringList& allColumns();
// The column's own spelling when `name` names a known column (letter case ignored),
// else an empty text. Used before a column name goes into SQL.
QString knownColumn(const QString& name);

// The user's value of one column; 0 when the user has no row, the column is not
// known, or the read fails.
int value(const QSqlDatabase& db, int userId, const QString& column);
bool hasRow(const QSqlDatabase& db, int userId);
} // namespace rights

} // namespace velto
