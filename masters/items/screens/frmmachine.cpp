/*
 * Sets up the machine master on the shared MasterScreen: the constructor ties each box to its
 * column, and the overrides add what is particular to machines. The rate last shown is carried
 * into a new record, and a machine's MaintainSch rows are deleted through the same clsProd the
 * base passes in.
 */
#include "masters/items/screens/frmmachine.h"

#include "masters/items/inventorymasters.h"
#include "core/platform/clsprod.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace velto {

frmMachine::frmMachine(QWidget* parent) : MasterScreen(QStringLiteral("frmMachine"), QStringLiteral("mnuMachine"), parent)
{
    setDeclaration(items::machineDeclaration());
    setHelpPage(QStringLiteral("MasGenMach.htm"));
    setCaptions(QStringLiteral("MASTER - General - Machine"), QStringLiteral("Machine Details"),
                QStringLiteral("List of Available Machines :"));
    txtId = addIdBox(QStringLiteral("txtId"), QStringLiteral("ID"));
    txtName = addNameBox(QStringLiteral("txtName"), QStringLiteral("M/C   Name / ID"), 30);
    txtMachineHrRate = addMoney(QStringLiteral("MachineHrRate"), QStringLiteral("txtMachineHrRate"),
                                QStringLiteral("* Per Hour Rate (In Rupees)"), 10);
    txtMachineHrRate->setToolTip(QStringLiteral("This Rate is used to calculate the Standard  loss due to machine Idle Time"));
    txtCapa = addText(QStringLiteral("MachCapa"), QStringLiteral("txtCapa"), QStringLiteral("* M/C   Capacity"), 30,
                      Stored::BlankForEmpty);
    txtAccu = addText(QStringLiteral("MachAccu"), QStringLiteral("txtAccu"), QStringLiteral("* M/C   Accuracy"), 30,
                      Stored::BlankForEmpty);
    txtModel = addText(QStringLiteral("MachModel"), QStringLiteral("txtModel"), QStringLiteral("* Model"), 30,
                       Stored::BlankForEmpty);
    txtOtherDet = addDescription(QStringLiteral("OtherDet"), QStringLiteral("txtOtherDet"),
                                 QStringLiteral("* Other Details"), 255, Stored::BlankForEmpty);
}

void frmMachine::showExtra(const Recordset&)
{
    // Read from the box and not from the row passed in, so the box must already be filled when
    // this is called. Until a machine has been shown m_lastRate is empty, and New then starts with
    // an empty rate.
    m_lastRate = txtMachineHrRate->text();
}

void frmMachine::clearExtra()
{
    // New keeps the rate last shown.
    txtMachineHrRate->setText(m_lastRate);
}

bool frmMachine::deleteRelated(clsProd& p, int key)
{
    // The base supplies the key of the machine being deleted; false tells it that these rows could
    // not be removed.
    return p.update_rec(QStringLiteral("DELETE FROM MaintainSch WHERE MachId = ?"), {key});
}

void frmMachine::afterDelete(bool empty)
{
    if (empty)
        newRecord();  // nothing left to show: ready for the first machine again
}

} // namespace velto
