/*
 * Declares the staff table for the master screen, supplies its list queries, and carries out the
 * changes that need more than a plain row write. StatusC ties these together: 1 is a current
 * employee, 0 one who has left. deleteOrMarkLeft takes its in-use checks from declaration() to
 * choose between removing the row and setting StatusC to 0, and revoke sets it back to 1. Those
 * two open their own transactions; renameInLedger opens none and must run while staff still holds
 * the old name.
 */
#include "masters/parties/employees.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/transaction.h"

namespace velto::employees {

MasterDecl declaration()
{
    MasterDecl d;
    d.table = QStringLiteral("staff");
    d.keyColumn = QStringLiteral("StaffId");
    d.nameColumn = QStringLiteral("StaffName");
    d.rowFilter = QStringLiteral("StatusC = 1");
    d.showLastOnOpen = true;
    d.newOnEmptyTable = true;
    d.correspondence = true;
    d.searchReport = true;
    // Employees may share a name, so the typed id is what tells them apart; sameNameId finds a
    // namesake.
    d.uniqueName = false;
    d.keyTyped = true;
    // In use, an employee is marked as having left instead of being deleted: the
    // checks decide which, in this order.
    const QString inUse = QStringLiteral("in use");
    // deleteOrMarkLeft uses only whether one of these checks hits, not its text. Note that
    // DailyProd keeps the id in a column called staff. A new table that refers to employees needs
    // an entry here, or its employees would be deleted instead of marked.
    d.inUse = {{QStringLiteral("DailyProd"), QStringLiteral("staff"), {}, inUse},
               {QStringLiteral("Attendance"), QStringLiteral("StaffId"), {}, inUse},
               {QStringLiteral("Salary"), QStringLiteral("StaffId"), {}, inUse},
               {QStringLiteral("StaffLoan"), QStringLiteral("StaffId"), {}, inUse}};
    MasterMessages& m = d.messages;
    m.keyEmpty = QStringLiteral("Please Enter the  Employee ID.....");
    m.duplicateKey = QStringLiteral("An Entry Already Exists...Try Another!");
    m.nameEmpty = QStringLiteral("Please Enter the  Employee Name.....");
    m.noRecords.clear();  // an empty table opens in New without a message
    m.deleted = QStringLiteral("Records Deleted.");
    return d;
}

const LedgerHeads& ledgerHeads()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const LedgerHeads heads{true, {1, 2}};
    return heads;
}

QString nameListSql(bool currentOnly)
{
    // StaffId as second sort key gives namesakes a fixed order.
    return currentOnly ? QStringLiteral("SELECT StaffId, StaffName FROM staff WHERE StatusC = 1 ORDER BY StaffName, StaffId")
                       : QStringLiteral("SELECT StaffId, StaffName FROM staff ORDER BY StaffName, StaffId");
}

QString designationListSql()
{
    // Trimming before DISTINCT merges "Clerk" and "Clerk " into one entry; missing and blank
    // designations are left out.
    return QStringLiteral("SELECT DISTINCT TRIM(Desig) AS d FROM staff WHERE Desig IS NOT NULL AND TRIM(Desig) <> '' "
                          "ORDER BY d");
}

QString departmentListSql()
{
    return QStringLiteral("SELECT DISTINCT TRIM(Dept) AS d FROM staff WHERE Dept IS NOT NULL AND TRIM(Dept) <> '' "
                          "ORDER BY d");
}

// Returns the lowest id of another employee with this name, or 0 when there is none; look at
// *failed first. Those who have left count too, as StatusC is not asked. NOCASE matches "ANNA"
// with "Anna" but folds only the letters A to Z.
int sameNameId(clsProd& p, const QString& name, int ownId, bool* failed)
{
    const QVariant id = p.Retrieve_Id(
        QStringLiteral("SELECT StaffId FROM staff WHERE TRIM(StaffName) = ? COLLATE NOCASE AND StaffId <> ? ORDER BY StaffId"),
        {name.trimmed(), ownId});
    *failed = p.lastFailed();
    return id.toInt();
}

// Reads the old name from staff itself, so call it before the row is updated. Afterwards old and
// new name would be equal and the ledger would keep the former one.
bool renameInLedger(clsProd& p, int staffId, const QString& newName, QString* why)
{
    const QString oldName = p.Retrieve_Name(QStringLiteral("SELECT StaffName FROM staff WHERE StaffId = ?"), {staffId});
    if (p.lastFailed()) {
        *why = QStringLiteral("the stored name could not be read");
        return false;
    }
    // With no stored name there is nothing to look for in the ledger, and the rename counts as
    // done.
    if (oldName.trimmed().isEmpty())
        return true;
    return velto::renameInLedger(p, ledgerHeads(), oldName, newName, why);
}

Removal deleteOrMarkLeft(clsProd& p, int staffId, const QDate& today, QString* why, const QString& shown)
{
    Tx tx(p.dbconnection);
    if (!tx.ok()) {
        *why = tx.error();
        return Removal::Failed;
    }
    const MasterDecl decl = declaration();
    MasterTable table(p, decl);
    if (const MasterOutcome there = table.refuseGone(staffId, shown, true); !there.done()) {
        *why = there.text;
        // Only an employee found missing at this point gives Gone; other trouble, including a row
        // that vanishes later, gives Failed.
        return there.reason == MasterOutcome::Reason::Gone ? Removal::Gone : Removal::Failed;
    }
    bool failed = false;
    const bool inUse = table.firstInUse(staffId, &failed) >= 0;
    // Must come before inUse is acted on: a check that could not run might otherwise read as "not
    // in use" and the row would be deleted.
    if (failed) {
        *why = QStringLiteral("it could not be checked whether the employee is in use");
        return Removal::Failed;
    }
    if (inUse) {
        // The row stays, so attendance, salary, loan and production records still find their
        // employee; today becomes the leaving date.
        if (!p.update_rec(QStringLiteral("UPDATE staff SET StatusC = 0, DOL = ? WHERE StaffId = ?"),
                          {storedDayText(today), staffId})) {
            *why = QStringLiteral("the employee could not be marked as having left");
            return Removal::Failed;
        }
    } else if (!p.update_rec(QStringLiteral("DELETE FROM staff WHERE StaffId = ?"), {staffId})) {
        *why = QStringLiteral("the employee could not be deleted");
        return Removal::Failed;
    }
    // Covers both branches, and stands before retireKey because the count belongs to the last
    // statement run on p.
    if (p.rowsAffected() == 0) {
        *why = QStringLiteral("the row no longer exists: another workstation may have deleted it");
        return Removal::Failed;
    }
    // A deleted employee's id is not proposed again.
    if (!inUse && !retireKey(p.dbconnection, QStringLiteral("staff"), staffId, why))
        return Removal::Failed;
    if (!tx.commit()) {
        *why = tx.error();
        return Removal::Failed;
    }
    return inUse ? Removal::MarkedLeft : Removal::Deleted;
}

MasterOutcome revoke(clsProd& p, int staffId, const QString& shown)
{
    Tx tx(p.dbconnection);
    if (!tx.ok())
        return MasterOutcome::failed(tx.error());
    const MasterDecl decl = declaration();
    if (const MasterOutcome there = MasterTable(p, decl).refuseGone(staffId, shown, false); !there.done())
        return there;
    // Undoes both halves of the leaving mark, which brings the employee back under the
    // declaration's StatusC = 1 filter. The current status is not asked, so an employee who never
    // left passes as well and merely has DOL cleared.
    if (!p.update_rec(QStringLiteral("UPDATE staff SET DOL = NULL, StatusC = 1 WHERE StaffId = ?"), {staffId}))
        return MasterOutcome::failed(QStringLiteral("the employee could not be taken back"));
    if (p.rowsAffected() == 0)
        return MasterOutcome::failed(QStringLiteral("the row no longer exists: another workstation may have deleted it"));
    if (!tx.commit())
        return MasterOutcome::failed(tx.error());
    MasterOutcome out;
    out.key = staffId;
    return out;
}

} // namespace velto::employees
