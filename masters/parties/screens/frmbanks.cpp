#include "masters/parties/screens/frmbanks.h"

#include "core/platform/decimal.h"
#include "core/platform/recordset.h"
#include "core/ui/entermoves.h"
#include "masters/parties/accountmasters.h"

#include <QLineEdit>
#include <QRadioButton>

namespace velto {

frmBanks::frmBanks(QWidget* parent) : MasterScreen(formName(), QStringLiteral("mnuBank"), parent)
{
    setDeclaration(accountmasters::bankDecl());
    setCaptions(QStringLiteral("Bank - Master"), QStringLiteral("Bank Details"), QStringLiteral("List of Available Banks : "));
    txtBankId = addIdBox(QStringLiteral("txtBankId"), QStringLiteral("BANK ID"));
    // A plain label shows its text as written: one ampersand, no access key.
    txtBankName = addNameBox(QStringLiteral("txtBankName"), QStringLiteral("Bank &  A/c  No"), 90);
    // Never negative: the debit side is chosen with the option.
    txtOpBal = addMoney(QStringLiteral("BankOPBal"), QStringLiteral("txtOpBal"), QStringLiteral("* Opening Balance"), 10);
    optDebit = addOptions(QStringLiteral("IsDebit"), QStringLiteral("Type"), QStringLiteral("optDebit"),
                          QStringLiteral("Debit (-)"), QStringLiteral("optCredit"), QStringLiteral("Credit (+)"), false);
    optCredit = findChild<QRadioButton*>(QStringLiteral("optCredit"));
    txtCreditLimit = addMoney(QStringLiteral("CreditLimit"), QStringLiteral("txtCreditLimit"), QStringLiteral("* Credit Limit"), 10);
    setLastField(txtCreditLimit);
    // Enter from the opening balance goes to the Credit option, the side a new account starts on.
    (new EnterMoves(this))->add(txtOpBal, optCredit);
    // No help page on this screen.
}

void frmBanks::showExtra(const Recordset& row)
{
    txtOpBal->setText(Decimal::fromVariant(row.value(QStringLiteral("BankOPBal"))).toString(2));
    txtCreditLimit->setText(Decimal::fromVariant(row.value(QStringLiteral("CreditLimit"))).toString(2));
}

} // namespace velto
