/*
 * Builds the expense head form on the base master screen, with a description and a direct or
 * indirect choice, and leaves the decision whether a head may be deleted to accountmasters.
 */
#include "masters/parties/screens/frmexpense.h"

#include "masters/parties/accountmasters.h"

#include <QLineEdit>
#include <QRadioButton>

namespace velto {

frmExpense::frmExpense(QWidget* parent) : MasterScreen(formName(), QStringLiteral("mnuExpense"), parent)
{
    setDeclaration(accountmasters::expenseDecl());
    setCaptions(QStringLiteral("MASTER - Accounts - Expense Heads"), QStringLiteral("Expense Details"),
                QStringLiteral("List of Available Expense Heads :"));
    txtExpenseCode = addIdBox(QStringLiteral("txtExpenseCode"), QStringLiteral("Expense Code"));
    txtExpenseName = addNameBox(QStringLiteral("txtExpenseName"), QStringLiteral("Expense Name"), 24);
    txtExpenseDesc = addDescription(QStringLiteral("ExpenseDesc"), QStringLiteral("txtExpenseDesc"),
                                    QStringLiteral("* Description"), 149, Stored::BlankForEmpty);
    optDirect = addOptions(QStringLiteral("IsDirect"), QStringLiteral("Expense Type"), QStringLiteral("optDirect"),
                           QStringLiteral("Direct"), QStringLiteral("optIndirect"), QStringLiteral("InDirect"), true);
    // addOptions hands back the first button only, so the second is looked up by its object name.
    // The name must match the one passed above, or the pointer stays null.
    optIndirect = findChild<QRadioButton*>(QStringLiteral("optIndirect"));
    setHelpPage(QStringLiteral("MasCHExpen.htm"));
}

// An empty text from lastExpenseRefusal means the delete may go on; any other text becomes the
// refusal shown to the user. The key plays no part in this check.
MasterOutcome frmExpense::checkDelete(clsProd& p, int)
{
    const QString refusal = accountmasters::lastExpenseRefusal(p);
    return refusal.isEmpty() ? MasterOutcome::ok() : MasterOutcome::refused(refusal);
}

} // namespace velto
