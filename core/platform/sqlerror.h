#pragma once
// Reading a query's error the same way everywhere: the words the user or the error
// log gets, and whether it is the database's "busy" or "locked".
#include <QString>

class QSqlError;

namespace velto {

// The database's own words for the error, else Qt's.
QString sqlErrorText(const QSqlError& e);
// isBusyError (core/platform/transaction.h) for the error's code and words.
bool isBusyError(const QSqlError& e);

} // namespace velto
