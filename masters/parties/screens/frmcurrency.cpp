/*
 * Builds the currency form on the base master screen and adds two rules of its own: the name of
 * the fractional unit must be filled in, and one built-in key is refused on delete.
 */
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

// Returning false refuses the input, with the focus put on the box to be filled. The text is
// trimmed first, so a name of blanks only counts as empty.
bool frmCurrency::checkFields()
{
    if (txtCurrSub->text().trimmed().isEmpty()) {
        msgStop(QStringLiteral("Please Enter the CurrencyPartName....."), session().msgtxt);
        txtCurrSub->setFocus();
        return false;
    }
    return true;
}

// Decides by key, not by name, so renaming currency 1 does not lift the refusal. The other keys
// get ok from this check.
MasterOutcome frmCurrency::checkDelete(clsProd&, int key)
{
    // The home currency may be renamed but never deleted.
    return key == 1 ? MasterOutcome::refused(declaration().messages.deleteBuiltIn) : MasterOutcome::ok();
}

} // namespace velto
