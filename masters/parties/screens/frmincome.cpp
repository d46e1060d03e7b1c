/*
 * Builds the income head form on the base master screen, with a description and a direct or
 * indirect choice; it adds no check of its own in this class, so saving and deleting follow the
 * base class and the income declaration.
 */
#include "masters/parties/screens/frmincome.h"

#include "masters/parties/accountmasters.h"

#include <QLineEdit>
#include <QRadioButton>

namespace velto {

frmIncome::frmIncome(QWidget* parent) : MasterScreen(formName(), QStringLiteral("mnuIncome"), parent)
{
    setDeclaration(accountmasters::incomeDecl());
    setCaptions(QStringLiteral("MASTER - Accounts - Income Heads"), QStringLiteral("Income Details"),
                QStringLiteral("LIst of Available Income Heads:"));
    txtIncomeCode = addIdBox(QStringLiteral("txtIncomeCode"), QStringLiteral("Income Code"));
    txtInName = addNameBox(QStringLiteral("txtInName"), QStringLiteral("Income  Name"), 24);
    // An empty description is kept as an empty text on this screen.
    txtInDesc = addDescription(QStringLiteral("IncomeDesc"), QStringLiteral("txtInDesc"), QStringLiteral("* Description"),
                               149, Stored::Trimmed);
    optDirect = addOptions(QStringLiteral("IsDirect"), QStringLiteral("Income Type"), QStringLiteral("optDirect"),
                           QStringLiteral("Direct"), QStringLiteral("optIndirect"), QStringLiteral("Indirect"), true);
    // addOptions returns the first button only, so the second is found by its object name. Both
    // spellings have to stay the same, or the pointer is null.
    optIndirect = findChild<QRadioButton*>(QStringLiteral("optIndirect"));
    setHelpPage(QStringLiteral("MasCHIncom.htm"));
}

} // namespace velto
