#pragma once
// Which screens' correspondence labels count a record's files by its party as well:
// the invoice screens, whose numbers repeat from one party to another.
#include <QString>

namespace velto {
bool corresCountsParty(const QString& formName);
} // namespace velto
