/*
 * Reads a QSqlError's database text, falling back on e.text(), and passes its native code to the
 * busy test.
 */
#include "core/platform/sqlerror.h"

#include "core/platform/transaction.h"

#include <QSqlError>

namespace velto {

QString sqlErrorText(const QSqlError& e) { return e.databaseText().isEmpty() ? e.text() : e.databaseText(); }

bool isBusyError(const QSqlError& e) { return isBusyError(e.nativeErrorCode(), e.databaseText()); }

} // namespace velto
