/*
 * Runs the entry screen for general store credit notes on top of DocumentScreen. The constructor
 * declares the table, the fields and the item columns; showDocument fills them from a stored row,
 * while validateDocument and makeWrite check the typed fields and gather them into a
 * CreditNoteWrite. lotsState asks the database afresh at each call, and its answer decides whether
 * a stored note may still be altered. F5 leaves a flag behind, and the next activation or line
 * edit uses it to reload the item lists.
 */
#include "stock/screens/frmscngen.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "stock/creditnote.h"
#include "stock/docsupport.h"
#include "stock/screens/inventoryscreens.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>

namespace velto {

using namespace stock;

namespace {
// The bars split this into columns 0 to 4. The remarks index, the quantity column and the five
// widths in the constructor all count on this order.
const QString ScnFormat = QStringLiteral(
    " Sl.No |          Item Code / Part No./ Drg. No.                    |                  Item/Component Name                 "
    "|      Qty      | Remarks      ");
}

frmSCNGen::frmSCNGen(QWidget* parent) : DocumentScreen(QStringLiteral("frmSCNGen"), QStringLiteral("mnuSCNGen"), parent)
{
    DocDecl d;
    d.table = QStringLiteral("SCNGen");
    d.keyColumn = QStringLiteral("Id");
    d.printable = false;  // the note has no printed form
    d.correspondence = true;
    d.messages.notFound = QStringLiteral(" NO Store Credit Note (General) exists with this No.");
    setDeclaration(d);
    setCaptions(QStringLiteral("Store Credit Note (General)"), QStringLiteral("Search SCN  No."));
    setHelpPage(QStringLiteral("TransInvSCN.htm"));

    txtSCNGenNo = addNumberBox(QStringLiteral("txtSCNGenNo"), QStringLiteral("SCN  NO."), NumberKeys::Digits, 0);
    txtId = addIdBox(QStringLiteral("txtId"), QStringLiteral("SCN Id"), 1);
    dtpSCNGenDate = addDateBox(QStringLiteral("dtpSCNGenDate"), QStringLiteral("Date"), false, 1);
    cmbStore = addStoreBox(QStringLiteral("cmbStore"), QStringLiteral("ADD  TO  STORE"), StoreKind::CanAdd, true, true, 0);
    cmbCostCntr = addCostCentreBox(QStringLiteral("cmbCostCntr"), QStringLiteral("* Cost Center"), 1);
    txtPrepared = addTextBox(QStringLiteral("txtPrepared"), QStringLiteral("* Prepared By"), 50, 0);
    txtRemAny = addTextBox(QStringLiteral("txtRemAny"), QStringLiteral("* Remarks"), 200, 0);
    addHint(QStringLiteral("Label11"), QStringLiteral("Press  F5 Key  ---> Item Master"));

    // The number leads past the date to the one who prepared the note; the date leads
    // to the store and the store (once chosen) on to the preparer.
    onFieldEnter(txtSCNGenNo, [this] { return moveTo(txtPrepared); });
    onFieldEnter(dtpSCNGenDate, [this] { return txtPrepared->isEnabled() ? moveTo(cmbStore) : AfterEnter::Stay; });
    onFieldEnter(cmbStore, [this] { return cmbStore->currentIndex() < 0 ? AfterEnter::Stay : moveTo(txtPrepared); });

    ItemLineColumns c;
    c.remarks = 4;
    setLines(ScnFormat, c);
    setLineWidths({48, 210, 300, 100, 230});
    msflex->setColFigure(3, FlexGrid::Figure::StoredQuantity);  // a saved note's quantities as stored
}

// Without a key above 0 there is no stored note whose lots could be looked up, so the state is
// undrawn without a query.
LotsState frmSCNGen::lotsState() { return shownKey() > 0 ? creditNoteDrawn(prod().dbconnection, shownKey()) : LotsState::Undrawn; }

// Unreadable counts as drawn: when the state of the lots cannot be read, the number and date stay
// locked.
bool frmSCNGen::drawn()
{
    const LotsState s = lotsState();
    return s == LotsState::Drawn || s == LotsState::Unreadable;
}

// The proposal is made for today's date. If there is none the box stays empty, and
// validateDocument refuses the note until a number is typed.
void frmSCNGen::onNewDocument()
{
    txtSCNGenNo->setText(proposedCreditNoteNo(prod().dbconnection, Clock::today()).value_or(QString()));
}

void frmSCNGen::showDocument(const Recordset& row)
{
    const qint64 id = row.value(QStringLiteral("Id")).toLongLong();
    txtId->setText(QString::number(id));
    txtSCNGenNo->setText(QString::number(row.value(QStringLiteral("SCNGenNo")).toLongLong()));
    const QDateTime when = storedDateTime(row.value(QStringLiteral("SCNGenDate")));
    // The limit must be raised before the date is set, because QDateTimeEdit holds a value down to
    // its maximum: a note of the 5th under a limit of the 3rd would show the 3rd. A later limit is
    // kept.
    dtpSCNGenDate->setMaximumDateTime(std::max(when, dtpSCNGenDate->maximumDateTime()));
    dtpSCNGenDate->setDateTime(when);
    txtRemAny->setText(row.value(QStringLiteral("RemAny")).toString().trimmed());
    txtPrepared->setText(row.value(QStringLiteral("PrepBy")).toString().trimmed());
    selectCostCentre(cmbCostCntr, row.value(QStringLiteral("CostCntrId")).toLongLong());
    const qint64 store = row.value(QStringLiteral("StoreId")).toLongLong();
    selectStore(cmbStore, store);
    showStoredLines(*this, LineTable::CreditNote, id, store);
    setNumberAndDateEnabled(!drawn());
}

bool frmSCNGen::validateDocument()
{
    const QString t = title();
    if (txtSCNGenNo->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Enter the SCN Number "), MsgButtons::Ok, MsgIcon::Question, t);
        txtSCNGenNo->setFocus();
        return false;
    }
    if (cmbStore->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a Store from the list"), t);
        cmbStore->setFocus();
        return false;
    }
    if (!isvalid_CostCenter(cmbCostCntr)) {
        msgInfo(NoteCostCentreText, t);
        cmbCostCntr->setFocus();
        return false;
    }
    return lines().checkLines(ItemLineMessages());
}

bool frmSCNGen::numberTaken(bool adding)
{
    bool failed = false;
    if (!creditNoteNoTaken(prod().dbconnection, clsProd::leadingNumber(txtSCNGenNo->text()), dtpSCNGenDate->dateTime(),
                           adding ? 0 : shownKey(), &failed))
        return false;
    if (failed)
        errorTail(QStringLiteral("The note number could not be checked"), -1);
    msgStop(CreditNoteNoTakenText, title());
    txtSCNGenNo->setFocus();
    return true;
}

// The state is read again here and not remembered from showDocument, since lots may have been
// drawn while the note stood open.
bool frmSCNGen::refuseModify() { return refuseByLots(*this, lotsState(), creditNoteDrawnModifyText(txtSCNGenNo->text())); }

bool frmSCNGen::refuseDelete() { return refuseByLots(*this, lotsState(), CreditNoteDrawnDeleteText); }

// A pending reload is done first, so that the pick lists are current before a line is edited. A
// new note then passes at once; a stored one is checked again and, if drawn, has its editors
// hidden and its number and date locked.
bool frmSCNGen::linesEditable()
{
    reloadItemsIfAsked();
    if (isNewState())
        return true;
    if (drawn()) {
        lines().hideEditors();
        setNumberAndDateEnabled(false);
        msgStop(QStringLiteral("You cannot Modify this Store Credit Note , since some transactions has been made from this SCN..."),
                title());
        return false;
    }
    setNumberAndDateEnabled(true);
    return true;
}

// Only gathers what is typed. The required fields are checked in validateDocument, so a new
// required field needs a change in both. The data is moved into the writer, and d must not be read
// afterwards.
std::unique_ptr<DocumentWrite> frmSCNGen::makeWrite()
{
    CreditNoteData d;
    d.numberText = txtSCNGenNo->text().trimmed();
    d.date = dtpSCNGenDate->dateTime();
    d.storeId = linesStoreId();
    d.prepBy = txtPrepared->text();
    d.remark = txtRemAny->text();
    d.costCentreId = costCentreIdOf(cmbCostCntr);
    d.lines = typedLines(lines());
    return std::make_unique<CreditNoteWrite>(std::move(d));
}

// Searches by the leading number of the text, as numberTaken does. The descending order puts the
// highest Id first when several notes share a number.
int frmSCNGen::findDocument(const QString& text)
{
    const int number = clsProd::leadingNumber(text);
    return prod().Retrieve_Id(QStringLiteral("SELECT Id FROM SCNGen WHERE SCNGenNo = ? ORDER BY Id DESC"), {number}).toInt();
}

bool frmSCNGen::functionKey(int key)
{
    if (key == Qt::Key_F5) {
        if (rights::value(prod().dbconnection, session().CurrentUserId, QStringLiteral("mnuItem")) > rights::View) {
            // The flag is set before the item master opens, so the request already stands when
            // this screen is activated again.
            reloadItemListsOnNextActivation();
            if (auto& open = handover::itemMasterOpener())
                open(*this, this);
        } else {
            msgInfo(QStringLiteral("You have no rights to add New Items!!! Contact your administrator!!!"), title());
        }
        return true;
    }
    return DocumentScreen::functionKey(key);
}

void frmSCNGen::reloadItemsIfAsked()
{
    if (!m_reloadItems)
        return;
    // Cleared before the load, so that an activation arriving during it does not start a second
    // one.
    m_reloadItems = false;
    lines().loadPickLists();
}

bool frmSCNGen::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        reloadItemsIfAsked();
    return DocumentScreen::event(e);
}

} // namespace velto
