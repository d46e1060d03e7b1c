#pragma once
// Employees (table staff). Production, accounts and payroll refer to an employee
// by id, the cash-flow ledger by name. An employee who leaves is not deleted while
// a production, attendance, salary or loan row names him: he is marked as having
// left (StatusC false, the day of marking as his date of leaving) and can be taken
// back into the current list (revoked).
#include "core/platform/mastertable.h"
#include "masters/parties/parties.h"

#include <QDate>
#include <QString>

namespace velto {

class clsProd;

namespace employees {

// Browse set: the current employees by id. Names may repeat (a second employee of
// the same name is saved after a question); the id is typed by the user.
MasterDecl declaration();
// The staff heads of the cash-flow ledger (1 staff, 2 salary advance).
const LedgerHeads& ledgerHeads();

// The name list: current employees only, or all.
QString nameListSql(bool currentOnly);
// The designations and departments already used, for the screen's pick lists.
QString designationListSql();
QString departmentListSql();

// The id of another employee with this name (letter case ignored), 0 when none;
// *failed when the query failed.
int sameNameId(clsProd& p, const QString& name, int ownId, bool* failed);

// Carries an employee's new name into the staff heads of the ledger, by the stored
// (old) name; inside the caller's transaction.
bool renameInLedger(clsProd& p, int staffId, const QString& newName, QString* why);

enum class Removal { Deleted, MarkedLeft, Gone, Failed };
// Deletes an employee no production, attendance, salary or loan row names, and
// marks one that is named as having left on `today`. One transaction. Gone: another
// workstation deleted him first (*why tells it, naming `shown`, the id when empty).
Removal deleteOrMarkLeft(clsProd& p, int staffId, const QDate& today, QString* why, const QString& shown = QString());
// Takes a marked employee back into the current list (StatusC true, no DOL). Refused
// (Reason::Gone, naming `shown`) when another workstation deleted him first.
MasterOutcome revoke(clsProd& p, int staffId, const QString& shown = QString());

} // namespace employees
} // namespace velto
