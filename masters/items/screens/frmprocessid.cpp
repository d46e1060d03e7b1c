#include "masters/items/screens/frmprocessid.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace velto {

frmProcessID::frmProcessID(QWidget* parent)
    : MasterScreen(QStringLiteral("frmProcessID"), QStringLiteral("mnuProcID"), parent)
{
    MasterDecl d;
    d.table = QStringLiteral("ProcessId");
    d.keyColumn = QStringLiteral("ProcID");
    d.nameColumn = QStringLiteral("ProcName");
    d.showLastOnOpen = true;
    d.inUse = {{QStringLiteral("EstimateSub"), QStringLiteral("ProcId"), QString(),
                QStringLiteral("This record cannot be deleted, Since this Process Name is being used in 'Estimate' Screen!!!")}};
    d.messages.nameEmpty = QStringLiteral("Please Enter the Process Name");
    d.messages.nameEmptyIcon = MsgIcon::Information;
    d.messages.duplicate = QStringLiteral("An Entry Already Exists...Try Another.");
    d.messages.duplicateOnModify = QStringLiteral("An Entry Already Exists... Try Another.");
    d.messages.duplicateIcon = MsgIcon::Information;
    d.messages.confirmSave = QStringLiteral("Are You Sure To Save");
    d.messages.confirmModify = QStringLiteral("Are You Sure To Modify");
    d.messages.confirmModifyIcon = MsgIcon::None;
    d.messages.confirmDelete = QStringLiteral("Are You Sure To Delete");
    d.messages.saved = QStringLiteral("Records Added");
    d.messages.modified = QStringLiteral("Records Modified...");
    d.messages.deleted = QStringLiteral("Records Deleted");
    setDeclaration(d);
    setCaptions(QStringLiteral("Process"), QStringLiteral("Create Process here"),
                QStringLiteral("List of Available Processes: "));
    txtId = addIdBox(QStringLiteral("txtId"), QStringLiteral("Process  ID"));
    txtName = addNameBox(QStringLiteral("txtName"), QStringLiteral("Process Name"), 30);
    txtHrlyrate = addMoney(QStringLiteral("HrlyRate"), QStringLiteral("txtHrlyrate"), QStringLiteral("Hourly Rate"), 14);
    setHelpPage(QStringLiteral("MasProcess.htm"));
}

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
