/*
 * Builds a declaration for each account table: the table, its key and name columns, the checks
 * that keep a used row from being deleted, and the screen's words. The five builders touch no
 * database and return a fresh value per call, so a caller may alter its copy freely; whatever a
 * builder leaves unset keeps the default of MasterDecl. lastExpenseRefusal is different: it
 * queries the live Expense table and answers whether a delete must be refused.
 */
#include "masters/parties/accountmasters.h"

#include "core/platform/clsprod.h"

namespace velto::accountmasters {

MasterDecl expenseDecl()
{
    MasterDecl d;
    d.table = QStringLiteral("Expense");
    d.keyColumn = QStringLiteral("ExpenseCode");
    d.nameColumn = QStringLiteral("ExpenseName");
    // The same limit is written twice: the filter leaves out codes 1 to 4 and builtInKeys names
    // them. Change both together; a fifth built-in head would need "> 5" here and a 5 in the list,
    // or the two would disagree about code 5.
    d.rowFilter = QStringLiteral("ExpenseCode > 4");
    d.builtInKeys = {1, 2, 3, 4};
    // FundTrans holds expense and income codes in the one column ExpIncId, and IsExpense tells
    // them apart. Without the condition, a receipt booked on income 7 would count as a use of
    // expense 7.
    d.inUse = {{QStringLiteral("FundTrans"), QStringLiteral("ExpIncId"), QStringLiteral("IsExpense = 1"),
                QStringLiteral("This record cannot be deleted, Since this Expense Head is being used in 'Payments Screen' !!!")}};
    MasterMessages& m = d.messages;
    m.usedIn = QStringLiteral("This record cannot be deleted, Since this Expense Head is being used in '%1 Screen' !!!");
    m.nameEmpty = QStringLiteral("Please Enter the Expense Name.....");
    m.modifyBuiltIn = QStringLiteral("This record cannot be Modified!!!");
    m.deleteBuiltIn =
        QStringLiteral("Can't Delete this Expense. Since this record is used for Automatic Updations of CASH FLOW!!!");
    m.deleted = QStringLiteral("Records Deleted .");
    return d;
}

MasterDecl incomeDecl()
{
    MasterDecl d;
    d.table = QStringLiteral("Income");
    d.keyColumn = QStringLiteral("IncomeCode");
    d.nameColumn = QStringLiteral("IncomeName");
    // Here the limit lies at 2, again stated by both the filter and builtInKeys, which must stay
    // in step.
    d.rowFilter = QStringLiteral("IncomeCode > 2");
    d.builtInKeys = {1, 2};
    // The counterpart of the expense check: the same table and column, but the rows with IsExpense
    // = 0.
    d.inUse = {{QStringLiteral("FundTrans"), QStringLiteral("ExpIncId"), QStringLiteral("IsExpense = 0"),
                QStringLiteral("This record cannot be deleted, Since this Expense Heading is being used in 'Receipts Screen' !!!")}};
    MasterMessages& m = d.messages;
    m.usedIn = QStringLiteral("This record cannot be deleted, Since this Expense Heading is being used in '%1 Screen' !!!");
    m.nameEmpty = QStringLiteral("Please Enter the  Name.....");
    m.modifyBuiltIn = QStringLiteral("This record cannot be Modified !!!");
    m.deleteBuiltIn =
        QStringLiteral("Can't Delete this Income. Since this record is used for Automatic Updations of CASH FLOW!!!");
    m.deleted = QStringLiteral(" Records Deleted .");
    return d;
}

MasterDecl bankDecl()
{
    MasterDecl d;
    d.table = QStringLiteral("Banks");
    d.keyColumn = QStringLiteral("BankId");
    d.nameColumn = QStringLiteral("BankName");
    const QString used = QStringLiteral("Since, Some Transaction has been made in this Bank");
    // The empty third member means no extra condition, since BankId has one meaning in both
    // tables. Both checks carry the same text, so the user reads the same reason whichever table
    // holds the bank.
    d.inUse = {{QStringLiteral("FundTrans"), QStringLiteral("BankId"), {}, used},
               {QStringLiteral("BankTrans"), QStringLiteral("BankId"), {}, used}};
    MasterMessages& m = d.messages;
    m.usedIn = QStringLiteral("This record cannot be deleted, Since this Bank is being used in '%1' Screen !!!");
    m.nameEmpty = QStringLiteral("Please enter the bank Name.....");
    m.duplicate = QStringLiteral("Bank Name Already Exists ");
    m.confirmSave = QStringLiteral("Are You Sure To Save Your Editing?");
    // Copies the text assigned just above, so it must stay after that line; placed earlier it
    // would pick up the default wording instead. The same goes for modified and saved.
    m.confirmModify = m.confirmSave;
    m.saved = QStringLiteral("Records Stored Successfully......");
    m.modified = m.saved;
    m.confirmDelete = QStringLiteral("Are You Sure To Delete?");
    m.deleted = QStringLiteral("Records Deleted.");
    return d;
}

MasterDecl currencyDecl()
{
    MasterDecl d;
    d.table = QStringLiteral("CurrencyType");
    d.keyColumn = QStringLiteral("CurrId");
    d.nameColumn = QStringLiteral("CurrName");
    d.showLastOnOpen = true;
    // Currency 1, the home currency, may be renamed but never deleted (the screen
    // refuses its delete with deleteBuiltIn).
    const QString refused = QStringLiteral("You cannote Delete this Record!!!");
    d.inUse = {{QStringLiteral("CurrencyToday"), QStringLiteral("CurrId"), {}, refused}};
    MasterMessages& m = d.messages;
    m.usedIn = QStringLiteral("This record cannot be deleted, Since this Currency is being used in '%1' Screen !!!");
    m.nameEmpty = QStringLiteral("Please Enter the CurrencyName.....");
    // Shares its text with the CurrencyToday check, so currency 1 and a currency that has rates
    // are refused in the same words.
    m.deleteBuiltIn = refused;
    m.confirmSave = QStringLiteral("Are You Sure To Save ?");
    m.confirmModify = QStringLiteral("Are You Sure To Modify ?");
    m.saved = QStringLiteral("Record Saved");
    m.modified = QStringLiteral("Records Modified");
    m.confirmDelete = QStringLiteral("Are You sure to Delete this Record ?");
    m.deleted = QStringLiteral("Record Deleted");
    m.noRecords.clear();  // an empty table opens in New without a message
    return d;
}

MasterDecl costCentreDecl()
{
    MasterDecl d;
    d.table = QStringLiteral("CostCenter");
    d.keyColumn = QStringLiteral("Id");
    d.nameColumn = QStringLiteral("CostCntr");
    // The key is called Id in CostCenter but CostCntrId in Purchase, so the check names the
    // referring column and not keyColumn.
    d.inUse = {{QStringLiteral("Purchase"), QStringLiteral("CostCntrId"), {},
                QStringLiteral("This record cannot be deleted, Since this CostCenter is being used in 'Purchase' Screen !!!")}};
    MasterMessages& m = d.messages;
    m.usedIn = QStringLiteral("This record cannot be deleted, Since this CostCenter is being used in '%1' Screen !!!");
    m.nameEmpty = QStringLiteral("Please Enter the CostCenter Name.....");
    m.nameEmptyIcon = MsgIcon::Information;
    m.confirmSave = QStringLiteral("Are You Sure To Save Your Editing ?");
    m.confirmModify = m.confirmSave;
    m.saved = QStringLiteral("Records Stored .");
    m.modified = m.saved;
    m.deleted = QStringLiteral("Records Deleted .");
    return d;
}

QString lastExpenseRefusal(clsProd& p)
{
    // Counts without the declaration's row filter, so the built-in heads are included: with heads
    // 1 to 4 and one head of the user's own the count is 5, and that head may go.
    const int rows = p.Retrieve_Id(QStringLiteral("SELECT COUNT(*) FROM Expense")).toInt();
    // Must be asked before the count is used. Any count other than 1 lets the head go, so a failed
    // query has to become a refusal here.
    if (p.lastFailed())
        return QStringLiteral("It could not be checked whether this record is used in 'Expense', so it is kept.");
    return rows == 1 ? QStringLiteral("Can't Delete this record!!!") : QString();
}

} // namespace velto::accountmasters
