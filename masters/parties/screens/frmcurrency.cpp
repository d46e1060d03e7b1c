#include "masters/parties/screens/frmcurrency.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "masters/parties/accountmasters.h"

#include <QLineEdit>
#include <QPushButton>

namespace velto {

frmCurrency::frmCurrency(QWidget* parent) : MasterScreen(formName(), QStringLiteral("mnuCurrency"), parent)
{
    setDeclaration(accountmasters::currencyDecl());
    setCaptions(QStringLiteral("Master - Currency"), QStringLiteral("Currency Detail"),
                QStringLiteral("List of Available Currency: "));
    txtCurrId = addIdBox(QStringLiteral("txtCurrId"), QStringLiteral("  ID"));
    txtCurrName = addNameBox(QStringLiteral("txtCurrName"), QStringLiteral("Currency Name"), 49);
    txtCurrName->setToolTip(QStringLiteral("(Eg:  In Rupees)"));
    txtCurrSub = addText(QStringLiteral("CurrSub"), QStringLiteral("txtCurrSub"), QStringLiteral("PartCurrencyName"), 49);
    txtCurrSub->setToolTip(QStringLiteral("(Eg:  In Paise)"));
    txtSymbol = addText(QStringLiteral("Symbol"), QStringLiteral("txtSymbol"), QStringLiteral(" Symbol"), 5,
                        Stored::BlankForEmpty);
    setLastField(txtSymbol);
    cmdExit->setObjectName(QStringLiteral("cmdClose"));
    // No help page on this screen.
}

bool frmCurrency::checkFields()
{
    if (txtCurrSub->text().trimmed().isEmpty()) {
        msgStop(QStringLiteral("Please Enter the CurrencyPartName....."), session().msgtxt);
        txtCurrSub->setFocus();
        return false;
    }
    return true;
}

bool frmCurrency::checkDelete(int key)
{
    // The home currency may be renamed but never deleted.
    if (key == 1) {
        msgStop(declaration().messages.deleteBuiltIn, session().msgtxt);
        return false;
    }
    return true;
}

} // namespace velto
