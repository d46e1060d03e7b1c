/*
 * Enters, shows and checks a transfer of stock from one store to another. The constructor sets up
 * the fields, the Enter order and the line grid; showDocument and makeWrite carry data between the
 * fields and the stored record. What may be changed hangs on lotsState, which asks whether stock
 * of the shown transfer has been drawn. showDocument, linesEditable, refuseModify and refuseDelete
 * each ask it afresh, so the answer follows the database and not the moment the transfer was
 * opened.
 */
#include "stock/screens/frmstoreintertrans.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/recordset.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "stock/docsupport.h"
#include "stock/screens/inventoryscreens.h"
#include "stock/transfer.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace velto {

using namespace stock;

namespace {
// These positions match the five captions below and the five widths set in the constructor; the
// stock limit is also named to the line editor through ItemLineColumns.
enum { ColSl = 0, ColCode = 1, ColName = 2, ColQty = 3, ColStock = 4 };
const QString TransferFormat = QStringLiteral(
    " Sl.No |                 Item Code / Part No./ Drg. No.               |                  Item/Component Name           "
    "|        Qty       |          Stk. Qty ");
} // namespace

frmStoreInterTrans::frmStoreInterTrans(QWidget* parent)
    : DocumentScreen(QStringLiteral("frmStoreInterTrans"), QStringLiteral("mnuStoreInterTrans"), parent)
{
    DocDecl d;
    d.table = QStringLiteral("StoreInterTrans");
    d.keyColumn = QStringLiteral("Id");
    d.printable = false;  // the transfer has no printed form
    d.messages.notFound = QStringLiteral(" NO Inter-Store Transfer exists with this No.");
    setDeclaration(d);
    setCaptions(QStringLiteral("INVENTORY - Inter-Store Transfer"), QStringLiteral("Search Inter Store Transfer  No."));

    txtISTno = addNumberBox(QStringLiteral("txtISTno"), QStringLiteral("Inter Store Transfer No."), NumberKeys::Digits, 0);
    txtId = addIdBox(QStringLiteral("txtId"), QStringLiteral("STN Id"), 1);
    dtpISTDate = addDateBox(QStringLiteral("dtpISTDate"), QStringLiteral("Date"), false, 1);
    cmbSourceStore = addStoreBox(QStringLiteral("cmbSourceStore"), QStringLiteral("Issue  From Store"), StoreKind::CanIssue,
                                 true, true, 0);
    cmbDestStore = addStoreBox(QStringLiteral("cmbDestStore"), QStringLiteral("Add  To  Store"), StoreKind::CanAdd, false,
                               false, 0);
    cmbCostCntr = addCostCentreBox(QStringLiteral("cmbCostCntr"), QStringLiteral("* Cost Center"), 1);
    txtPrepared = addTextBox(QStringLiteral("txtPrepared"), QStringLiteral("*Prepared By"), 50, 0);
    txtRemAny = addTextBox(QStringLiteral("txtRemAny"), QStringLiteral("*Remarks"), 200, 1);

    // The number leads to the source store and each store to the one who prepared the
    // transfer; the date (which a clerk changes least) leads to the destination.
    const auto storeThen = [this](QComboBox* store) {
        // Enter on a store box without a choice keeps the focus there. The handlers below copy
        // this lambda, since the local one is gone by the time a key is pressed.
        return store->currentIndex() < 0 ? AfterEnter::Stay : moveTo(txtPrepared);
    };
    onFieldEnter(txtISTno, [this] { return moveTo(cmbSourceStore); });
    onFieldEnter(cmbSourceStore, [this, storeThen] { return storeThen(cmbSourceStore); });
    onFieldEnter(dtpISTDate, [this] { return txtPrepared->isEnabled() ? moveTo(cmbDestStore) : AfterEnter::Stay; });
    onFieldEnter(cmbDestStore, [this, storeThen] { return storeThen(cmbDestStore); });

    ItemLineColumns c;
    c.limit = ColStock;
    setLines(TransferFormat, c);
    setLineWidths({48, 220, 320, 110, 110});
    msflex->setColFigure(ColQty, FlexGrid::Figure::StoredQuantity);  // a saved note's quantities as stored
    // The store is looked up when a limit is needed, so a change of store is followed without
    // setting the source again.
    lines().setStockSource([this](qint64 item) { return storeStock(prod().dbconnection, item, linesStoreId()); });
}

// A transfer not yet saved has no key and counts as undrawn without a query.
LotsState frmStoreInterTrans::lotsState()
{
    return shownKey() > 0 ? transferDrawn(prod().dbconnection, shownKey()) : LotsState::Undrawn;
}

// Lots that cannot be read count as drawn: when in doubt the transfer stays closed to changes.
bool frmStoreInterTrans::drawn()
{
    const LotsState s = lotsState();
    return s == LotsState::Drawn || s == LotsState::Unreadable;
}

// Without a proposal the box is left empty, and validateDocument asks for a number.
void frmStoreInterTrans::onNewDocument()
{
    const auto no = proposedTransferNo(prod().dbconnection);
    txtISTno->setText(no ? QString::number(*no) : QString());
}

void frmStoreInterTrans::showDocument(const Recordset& row)
{
    const qint64 id = row.value(QStringLiteral("Id")).toLongLong();
    txtId->setText(QString::number(id));
    txtISTno->setText(QString::number(row.value(QStringLiteral("ISTNo")).toLongLong()));
    const QDateTime when = storedDateTime(row.value(QStringLiteral("ISTDate")));
    // The maximum is raised first when the stored date lies beyond it, as the date edit would
    // otherwise hold the value down to its maximum and show another date than the stored one.
    dtpISTDate->setMaximumDateTime(std::max(when, dtpISTDate->maximumDateTime()));
    dtpISTDate->setDateTime(when);
    txtRemAny->setText(row.value(QStringLiteral("RemAny")).toString().trimmed());
    txtPrepared->setText(row.value(QStringLiteral("PrepBy")).toString().trimmed());
    selectCostCentre(cmbCostCntr, row.value(QStringLiteral("CostCntrId")).toLongLong());
    selectStore(cmbDestStore, row.value(QStringLiteral("StoreDestId")).toLongLong());
    const qint64 source = row.value(QStringLiteral("StoreSourId")).toLongLong();
    selectStore(cmbSourceStore, source);  // empties the grid
    // Comes after the source store is selected, because that selection empties the grid. The
    // destination is set earlier, so no later selection disturbs the lines.
    showStoredLines(*this, LineTable::Transfer, id, source);
    setNumberAndDateEnabled(!drawn());
}

bool frmStoreInterTrans::validateDocument()
{
    const QString t = title();
    if (txtISTno->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Enter the InterStore Transfer Number "), MsgButtons::Ok, MsgIcon::Question, t);
        txtISTno->setFocus();
        return false;
    }
    if (cmbSourceStore->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a Store from which the Stock is to be Reduced"), t);
        cmbSourceStore->setFocus();
        return false;
    }
    if (cmbDestStore->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a Store to which the stock is to be Added"), t);
        cmbDestStore->setFocus();
        return false;
    }
    // Both boxes are known to hold a choice by now, so equal ids mean one store chosen twice and
    // not two empty boxes.
    if (storeIdOf(cmbSourceStore) == storeIdOf(cmbDestStore)) {
        msgStop(TransferSameStoresText, t);
        cmbDestStore->setFocus();
        return false;
    }
    if (!isvalid_CostCenter(cmbCostCntr)) {
        msgInfo(NoteCostCentreText, t);
        cmbCostCntr->setFocus();
        return false;
    }
    if (!lines().checkLines(ItemLineMessages()))
        return false;
    // Unlike the issue note, the typed quantity is left in place; the editor is put on the
    // offending cell and the user corrects it.
    Decimal limit;
    const int over = lines().firstOverLimit(&limit);
    if (over >= 0) {
        msgStop(transferLimitText(over, msflex->TextMatrix(over, ColCode), limit), t);
        lines().placeEditor(over, ColQty);
        return false;
    }
    return true;
}

// The typed text is cut to its whole part exactly as in makeWrite, so the number checked is the
// number written. A new transfer passes 0 as its key, a modified one its own. If the check itself
// failed and the number counts as taken, the technical message comes first.
bool frmStoreInterTrans::numberTaken(bool adding)
{
    bool failed = false;
    if (!transferNoTaken(prod().dbconnection, int(parseNumber(txtISTno->text()).wholePart()), adding ? 0 : shownKey(), &failed))
        return false;
    if (failed)
        errorTail(QStringLiteral("The transfer number could not be checked"), -1);
    msgStop(adding ? TransferNoTakenSaveText : TransferNoTakenModifyText, title());
    txtISTno->setFocus();
    return true;
}

bool frmStoreInterTrans::refuseModify() { return refuseByLots(*this, lotsState(), TransferDrawnModifyText); }

bool frmStoreInterTrans::refuseDelete()
{
    // The state is read once and used for both the locking and the refusal, so the two cannot
    // disagree. Drawn lots close the editors, number and date before refuseByLots is called.
    const LotsState s = lotsState();
    if (s == LotsState::Drawn) {
        lines().hideEditors();
        setNumberAndDateEnabled(false);
    }
    return refuseByLots(*this, s, TransferDrawnDeleteText);
}

// A new transfer is open without asking the database. For a stored one the lots are looked at
// again on each call, as stock may have been drawn since it was shown; number and date are opened
// or closed to match the answer.
bool frmStoreInterTrans::linesEditable()
{
    if (isNewState())
        return true;
    if (drawn()) {
        lines().hideEditors();
        setNumberAndDateEnabled(false);
        msgStop(QStringLiteral("Modification/Deletion is not Allowed, Since Some material has been issued  after Transfer of Stock"),
                title());
        return false;
    }
    setNumberAndDateEnabled(true);
    return true;
}

std::unique_ptr<DocumentWrite> frmStoreInterTrans::makeWrite()
{
    TransferData d;
    // Has to stay the same conversion as in numberTaken and findDocument, or a number could be
    // checked or searched in one form and stored in another.
    d.istNo = int(parseNumber(txtISTno->text()).wholePart());
    d.date = dtpISTDate->dateTime();
    d.sourceStoreId = storeIdOf(cmbSourceStore);
    d.destStoreId = storeIdOf(cmbDestStore);
    d.prepBy = txtPrepared->text();
    d.remark = txtRemAny->text();
    d.costCentreId = costCentreIdOf(cmbCostCntr);
    d.lines = typedLines(lines());
    return std::make_unique<TransferWrite>(std::move(d));
}

// Sorted upwards, so where a number occurs twice the transfer with the smallest Id is found; the
// issue note screen sorts the other way.
int frmStoreInterTrans::findDocument(const QString& text)
{
    return prod()
        .Retrieve_Id(QStringLiteral("SELECT Id FROM StoreInterTrans WHERE ISTNo = ? ORDER BY Id"), {parseNumber(text).wholePart()})
        .toInt();
}

} // namespace velto
