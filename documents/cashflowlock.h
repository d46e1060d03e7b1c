#pragma once
// An invoice is frozen once money was received, paid or adjusted on it: the
// accounts lower Balance on every row the invoice is written on, so a row whose
// Balance differs from its TotVal means the invoice (and the documents it covers)
// may no longer be modified or deleted.
//
// The check runs on the caller's connection, so a save or delete runs it again
// inside its own transaction: a receipt posted between showing and saving is seen.
#include "documents/billrows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto {

// True when any of the rows has a Balance that differs from its TotVal by half a
// paisa or more (amounts are kept to paise; a smaller difference is the rounding of
// the stored doubles, not money). The whole invoice is checked, whichever of its
// rows the screen shows. Checks fail closed: when the rows cannot be read the answer
// is true and *error tells why. No ids: nothing to check, false.
bool CashFlowLock(QSqlDatabase db, const BillRows& rows, const QList<int>& ids, QString* error = nullptr);

} // namespace velto
