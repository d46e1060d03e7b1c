#pragma once
// The refusal of a maintenance read or write: what failed, and the database's reason.
#include <QString>

namespace velto::maintenance {
inline bool fail(const QString& what, const QString& error, QString* why)
{
    *why = what + (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
    return false;
}
} // namespace velto::maintenance
