/*
 * Builds a master screen for store records on top of MasterScreen, feeding it the stores
 * declaration and the boxes for id, name, two permission ticks and description. The class adds two
 * rules of its own: a store needs at least one tick, and F1 is answered here.
 */
#include "masters/items/screens/frmstores.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/ui/prodwidgets.h"
#include "masters/items/inventorymasters.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velto {

frmStores::frmStores(QWidget* parent) : MasterScreen(QStringLiteral("frmStores"), QStringLiteral("mnuStores"), parent)
{
    setDeclaration(items::storesDeclaration());
    setCaptions(QStringLiteral("MASTER - Inventory - Stores / Warehouses"), QStringLiteral("Creat Stores"),
                QStringLiteral("List of Available Stores :"));
    txtStoreId = addIdBox(QStringLiteral("txtStoreId"), QStringLiteral("StoreId"));
    txtStoreName = addNameBox(QStringLiteral("txtStoreName"), QStringLiteral("Store Name"), 24);
    keepFiguresInView(txtStoreName, 24);  // a name of 24 characters shows whole, even in a small window
    chkAddable = addCheck(QStringLiteral("CanAdd"), QStringLiteral("chkAddable"), QStringLiteral("Addable"), true);
    chkIssuable = addCheck(QStringLiteral("CanIssue"), QStringLiteral("chkIssuable"), QStringLiteral("Issuable"), true);
    txtStoreDesc = addDescription(QStringLiteral("StoreDesc"), QStringLiteral("txtStoreDesc"),
                                  QStringLiteral("* Stores Description (Type  Purpose of Store etc.)"), 149,
                                  Stored::BlankForEmpty);
}

bool frmStores::checkFields()
{
    // Either tick alone is enough; with both off the answer is false and the focus goes to
    // chkIssuable so the user can correct it at once.
    if (!chkAddable->isChecked() && !chkIssuable->isChecked()) {
        msgInfo(QStringLiteral("You should enable this store atleast for 'Addable' or 'Issuable'....."), session().msgtxt);
        chkIssuable->setFocus();
        return false;
    }
    return true;
}

bool frmStores::functionKey(int key)
{
    // Returning true marks F1 as handled, so the base class does not see it; other keys go on to
    // MasterScreen.
    if (key == Qt::Key_F1) {
        msgBox(QStringLiteral("Help not available"), MsgButtons::Ok, MsgIcon::None, appTitle());
        return true;
    }
    return MasterScreen::functionKey(key);
}

} // namespace velto
