/*
 * Reads a user's rights from the table UserRights, where each right is a column. Two fixed lists
 * name the columns, allColumns() joins them, and value() builds its query only from a name that
 * knownColumn() found there.
 */
#include "core/platform/rights.h"

#include <QSqlQuery>

namespace velto::rights {

const QStringList& menuColumns()
{
    // A column left out of both lists reads as 0 through value(), whatever the table holds.
    static const QStringList cols = {
        "mnuUser", "mnuUserRight", "mnuUserStatus", "mnuStaff", "mnuShiftAlloc", "mnuSalHead",
        "mnuMachine", "mnuCustomer", "mnuSupplier", "mnuVendor", "mnuCategory", "mnuItem",
        "mnuBOM", "mnuProcId", "mnuExpense", "mnuIncome", "mnuBank", "mnuCurrency",
        "mnuCurrToday", "mnuCostCntr", "mnuMisc", "mnuProductionLog", "mnuIWOiss", "mnuIWOret",
        "mnuProdnStoreCrNote", "mnuAssmReqAnaly", "mnuMatlReqAnaly", "mnuPlanChart",
        "mnuPlanProdCapa", "mnuEsti", "mnuProdSchd", "mnuStock", "mnuStkIssueBill", "mnuToolCrib",
        "mnuSCNGen", "mnuSTORES", "mnuStoreInterTrans", "mnuPurchPOout", "mnuPurchBills",
        "mnuPurchStoreCrNote", "mnuInvPurchIn", "mnuEnquiry", "mnuQuote", "mnuMfgPOIn",
        "mnuMfgDc", "mnuMfgInvoice", "mnuLabPOIn", "mnuLabDCin", "mnuLabDcOut", "mnuLabInv",
        "mnuSubConPOOut", "mnuDcSubConOut", "mnuDcSubConIn", "mnuDcSubConStoreCrNote",
        "mnuInvSubConIn", "mnuPayments", "mnureceipts", "mnuBankTrans", "mnuadvAdjust",
        "mnuAttendance", "mnuSalary", "mnuStaffLoan", "mnuMaintainSch", "mnuMaintainPro",
        "mnuBreak", "mnuCalibrate", "mnuInsMfgLabRand", "mnuInsMfgLabIndivi", "mnuInsSubCon",
        "mnuInsCommon", "mnuCompDB", "mnuFileCorres",
    };
    return cols;
}

const QStringList& privilegeColumns()
{
    static const QStringList cols = {
        "mnuViewSrch", "CrDbNote", "CrDbNoteLab", "CrDbNoteMfg", "CrDbNotePurch", "CrDbNotesubcon",
        "RejRework", "RejReworkLab", "RejReworkMfg", "RejReworkPurch", "RejReworksubcon",
        "ItemAssign", "ItemMoreDet",
    };
    return cols;
}

const QStringList& allColumns()
{
    // Joined once, on the first call; the function-local statics make this independent of
    // initialization order between files.
    static const QStringList cols = menuColumns() + privilegeColumns();
    return cols;
}

QString knownColumn(const QString& name)
{
    // Blanks around the name and letter case are ignored, and the listed spelling is returned: "
    // MNUBANK " gives "mnuBank".
    const QString n = name.trimmed();
    for (const QString& c : allColumns())
        if (c.compare(n, Qt::CaseInsensitive) == 0)
            return c;
    return QString();
}

bool hasRow(const QSqlDatabase& db, int userId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM UserRights WHERE UserId=?"));
    q.addBindValue(userId);
    // False means either no row for the user or a failed query.
    return q.exec() && q.next();
}

int value(const QSqlDatabase& db, int userId, const QString& column)
{
    // A column name cannot be bound like the user id and must go into the SQL text, so the listed
    // spelling is used there, not the caller's.
    const QString c = knownColumn(column);
    if (c.isEmpty())
        return 0;
    QSqlQuery q(db);
    // The column name comes from the fixed list above, never from user input.
    q.prepare(QStringLiteral("SELECT \"%1\" FROM UserRights WHERE UserId=?").arg(c));
    q.addBindValue(userId);
    // next() must succeed before a value can be read; a failed query and a missing row both count
    // as 0.
    if (!q.exec() || !q.next())
        return 0;
    // NULL also becomes 0.
    return q.value(0).toInt();
}

} // namespace velto::rights
