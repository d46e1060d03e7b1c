/*
 * Adds to the base master screen a description and a Closed box that exists for the user only once
 * a cost centre is stored, and stamps the creation day on new records.
 */
#include "masters/parties/screens/frmcostcenter.h"

#include "core/platform/dates.h"
#include "core/platform/platform.h"
#include "core/ui/entermoves.h"
#include "masters/parties/accountmasters.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace velto {

frmCostCenter::frmCostCenter(QWidget* parent) : MasterScreen(formName(), QStringLiteral("mnuCostCntr"), parent)
{
    setDeclaration(accountmasters::costCentreDecl());
    setCaptions(QStringLiteral("Master - Cost Centre"), QStringLiteral("Cost Center Details"),
                QStringLiteral("List of Available CostCenters:"));
    txtId = addIdBox(QStringLiteral("txtId"), QStringLiteral("Cost Center Code"));
    txtCostCntrName = addNameBox(QStringLiteral("txtCostCntrName"), QStringLiteral("Cost Center Name"), 49);
    txtDescr = addText(QStringLiteral("Descr"), QStringLiteral("txtDescr"), QStringLiteral("* Cost Center Description"),
                       149, Stored::BlankForEmpty);
    watchTyping(txtDescr);
    // The description is one line: Enter adds nothing to it and leaves the focus there.
    (new EnterMoves(this))->add(txtDescr, []() -> QWidget* { return nullptr; });
    chkIsClosed = addCheck(QStringLiteral("IsClosed"), QStringLiteral("chkIsClosed"), QStringLiteral("Closed ?"), false);
    cmdExit->setObjectName(QStringLiteral("CmdExit"));
    setHelpPage(QStringLiteral("MasInvcat.htm"));
}

// Runs for a stored cost centre, so the box that clearExtra hides for a new one comes back.
void frmCostCenter::showExtra(const Recordset&)
{
    chkIsClosed->show();
}

void frmCostCenter::clearExtra()
{
    // A cost centre is created open; it can be closed only by modifying it.
    chkIsClosed->setChecked(false);
    chkIsClosed->hide();
}

void frmCostCenter::extraValues(ColumnValues& values)
{
    // A disabled Modify button is taken as the sign of a new record. CreatedDate is therefore sent
    // when adding and left out of a modification, which keeps the first day stored.
    if (!cmdModify->isEnabled())
        values << qMakePair(QStringLiteral("CreatedDate"), QVariant(storedDayText(Clock::today())));
}

// A cost centre just added is now a stored one, so it can be closed without being picked again
// from the list.
void frmCostCenter::afterSave(int, bool)
{
    chkIsClosed->show();
}

} // namespace velto
