/*
 * Sets up the process master on the shared MasterScreen with a name and an hourly rate, and adds
 * one check of its own, on the rate of a new process.
 */
#include "masters/items/screens/frmprocessid.h"

#include "masters/items/inventorymasters.h"
#include "core/platform/appstate.h"
#include "core/platform/messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace velto {

frmProcessID::frmProcessID(QWidget* parent)
    : MasterScreen(QStringLiteral("frmProcessID"), QStringLiteral("mnuProcID"), parent)
{
    setDeclaration(items::processDeclaration());
    setCaptions(QStringLiteral("Process"), QStringLiteral("Create Process here"),
                QStringLiteral("List of Available Processes: "));
    txtId = addIdBox(QStringLiteral("txtId"), QStringLiteral("Process  ID"));
    txtName = addNameBox(QStringLiteral("txtName"), QStringLiteral("Process Name"), 30);
    txtHrlyrate = addMoney(QStringLiteral("HrlyRate"), QStringLiteral("txtHrlyrate"), QStringLiteral("Hourly Rate"), 14);
    setLastField(txtHrlyrate);
    setHelpPage(QStringLiteral("MasProcess.htm"));
}

// An enabled Modify button is what tells a stored process from a new one here. A rate of blanks
// counts as missing, while a typed 0 is accepted because only the text is tested.
bool frmProcessID::checkFields()
{
    // A new process needs its rate; a modify stores an empty rate as 0.
    if (!cmdModify->isEnabled() && txtHrlyrate->text().trimmed().isEmpty()) {
        msgInfo(QStringLiteral("Please enter the HourlyRate"), session().msgtxt);
        txtHrlyrate->setFocus();
        return false;
    }
    return true;
}

} // namespace velto
