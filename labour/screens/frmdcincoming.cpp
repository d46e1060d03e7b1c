/*
 * The screen for DCs that customers send in with material for labour work. The base classes run
 * the document's flow and call the overrides here: entry() gathers boxes and grid into one
 * DcInEntry, dcs() validates it, and InwardDcWrite stores it and leaves its findings in m_report
 * for tellRefusal and afterWrite. m_withReturns narrows editing once goods have gone back,
 * m_cancelled and m_orderCancelled bar Modify and Delete, and m_linesCust remembers whose goods
 * the grid shows. m_filling is set while code, not the clerk, fills the boxes.
 */
#include "labour/screens/frmdcincoming.h"

#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/ui/flexgrid.h"
#include "core/ui/itemmasterkey.h"
#include "core/ui/prodwidgets.h"
#include "documents/screens/pairedgrid.h"
#include "documents/screens/screensteps.h"
#include "stock/stockledger.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velto {

// Only builds the screen; customers, dates and the first document come later through onLoad. The
// declaration names the table and its key and carries the message texts, some of which are read
// back here through declaration().
frmDCIncoming::frmDCIncoming(QWidget* parent) : DcScreen(QStringLiteral("frmDCIncoming"), QStringLiteral("mnuLabDCin"), parent)
{
    DocDecl d = dcDeclaration(QStringLiteral("DcIncoming"), QStringLiteral("DcId"));
    d.printable = false;
    // Deleting the last DC leaves the screen as it opens on a year without one.
    d.newWhenEmptied = true;
    d.messages.modifyQuestion = QStringLiteral("Are You Sure To Modify ?");
    d.messages.modified = QStringLiteral("Record Modified .");
    d.messages.notFound = QStringLiteral(" NO DC No.(Inwards) exists with this No.");
    setDeclaration(d);
    setCaptions(QStringLiteral("Delivery  Challan - Inwards"), QStringLiteral("Search DC No."));
    setHelpPage(QStringLiteral("TransLabDCIn.htm"));
    buildHeader();
    setupGrid();
}

// The boxes have to be made before the connections at the end, which use cmbCust and cmbPONo
// directly. Both must be editable combo boxes, since lineEdit() is null for any other.
void frmDCIncoming::buildHeader()
{
    txtDcID = addIdBox(QStringLiteral("txtDcID"), QStringLiteral("DcId"), 1);
    dtpRecDate = addDateBox(QStringLiteral("dtpRecDate"), QStringLiteral("Received On"), true, 1);
    cmbCostCntr = addCostCentreBox(QStringLiteral("cmbCostCntr"), QStringLiteral("* Cost Center"), 1);

    cmbCust = addParty({QStringLiteral("cmbCust"), QStringLiteral("From Customer"), QString(),
                                           QStringLiteral("Add  To  Store"), StoreKind::CanAdd});
    addSendersChallan(QStringLiteral("Customer DC NO."), true);
    addOrder(QStringLiteral("Customer PO No."), QStringLiteral("PO Date"), QString(), 50);
    addTransport(QStringLiteral("* Vehicle Number"), QStringLiteral("* From "));
    txtRem = addRemarksBox(QStringLiteral("txtRem"), QStringLiteral("* Remarks"), 0);

    imgCancel = new QLabel(QStringLiteral("CANCELLED"), this);
    imgCancel->setObjectName(QStringLiteral("imgCancel"));
    imgCancel->setStyleSheet(QStringLiteral("color: white; background: #b00000; font-weight: bold; padding: 2px 10px;"));
    imgCancel->hide();
    addOrderNotices();
    extraRow()->addStretch();
    extraRow()->addWidget(imgCancel);
    for (const char* hint : {"Press  F5 Key  ---> Item Master", "Press  F11 Key  ---> PO Details", "Press  F12 Key  ---> DC Details"})
        addHint(QString(), QLatin1String(hint));

    // A new DC's customer is the one typed or picked; a shown DC's lines stay those of
    // its own customer while another is typed over it, until one is picked from the
    // list (Modify names the one typed).
    onPartyPicked([this] { onCustomerChanged(); });
    // textEdited comes only from the clerk's typing, not from text set by code, so showing a DC
    // does not set off a change of customer.
    connect(cmbCust->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (isNewState())
            onCustomerChanged();
    });
    // activated is sent when the clerk picks an entry, even the one already current, but not when
    // code changes the index.
    connect(cmbPONo, &QComboBox::activated, this, [this] { onWorkOrderClick(); });
    connect(cmbPONo->lineEdit(), &QLineEdit::textEdited, this, [this] { onWorkOrderTyped(); });
    onOrderEnter([this] {
        onWorkOrderClick();
        return AfterEnter::Next;
    });
}

// ---- opening, New, showing ---------------------------------------------------------------

void frmDCIncoming::onLoad()
{
    // Read once when the screen opens and then handed to each write, so a changed setting takes
    // effect here only when the screen is loaded again.
    m_stockLinked = dcs().stockLinked();
    loadCustomers();
    const QDate today = Clock::today();
    // A date box pulls a later value back to its maximum, so no date after today can be entered
    // for a new DC or its order.
    for (QDateTimeEdit* d : {dtpDCDate, dtpPODate}) {
        d->setMaximumDate(today);
        d->setDate(today);
    }
    DocumentScreen::onLoad();
}

// Inactive customers are not offered for choice, though a stored DC of one can still be shown by
// name.
void frmDCIncoming::loadCustomers()
{
    screensteps::fillChoosingNone(*this, cmbCust, QStringLiteral("SELECT CustId, CustName FROM Customer WHERE Inactive = 0 ORDER BY CustName"));
}

// Resets what the last shown DC left behind: the returns mode with its row locks, the cancelled
// marks, the order list and the labels. m_linesCust goes back to 0 because no customer's goods are
// in the grid yet.
void frmDCIncoming::onNewDocument()
{
    m_filling = true;
    m_withReturns = false;
    m_cancelled = m_orderCancelled = false;
    m_linesCust = 0;
    applyReturnsMode();
    cmbPONo->clear();
    lblOpenPO->clear();
    lblPOCancl->clear();
    imgCancel->hide();
    loadCustomers();
    dtpDCDate->setMaximumDate(Clock::today());
    dtpDCDate->setDate(Clock::today());
    // The heading the screen opens with, whatever DC was shown before.
    msflex->setTextMatrix(0, ColBalance, QStringLiteral("Bal.Qty - OUT"));
    setBalanceColumnShown(false);
    m_filling = false;
    // Queued, so the focus moves only after the code now running has finished and cannot take it
    // away again.
    QMetaObject::invokeMethod(this, [this] { cmbCust->setFocus(); }, Qt::QueuedConnection);
}

// Only the key is taken from the row; the DC is read afresh with its lines, and if that fails
// nothing on the screen has been touched. The order of the steps matters: the customer comes
// before his work orders, the store before the lines because choosing it empties the grid, and the
// lines before applyReturnsMode because the locks are set row by row.
void frmDCIncoming::showDocument(const Recordset& row)
{
    QString why;
    const std::optional<DcInRecord> dc = dcs().load(row.value(QStringLiteral("DcId")).toInt(), &why);
    if (!screensteps::readForShowing(*this, dc.has_value(), why, QStringLiteral("The DC could not be read.\n")))
        return;
    m_filling = true;
    txtDcID->setText(QString::number(dc->dcId));
    // The name is set as text after the index, so a customer missing from the list, such as one
    // since made inactive, still appears. custId() then finds him by that name.
    cmbCust->setCurrentIndex(Get_ListIndex_From_ItemData(cmbCust, dc->custId));
    cmbCust->setEditText(dc->custName);
    m_linesCust = dc->custId;
    loadCustomerWorkOrders();
    txtDCNo->setText(dc->dcNo.trimmed());
    // The limit is raised before the date is set. A DC dated tomorrow would otherwise be pulled
    // back to today and be stored that way by the next Modify.
    dtpDCDate->setMaximumDate(std::max(dc->dcDate, Clock::today()));
    dtpDCDate->setDate(dc->dcDate);
    // The limit is only ever raised here: the later of the stored moment and the present limit is
    // kept.
    dtpRecDate->setMaximumDateTime(std::max(dc->recDate, dtpRecDate->maximumDateTime()));
    dtpRecDate->setDateTime(dc->recDate);
    showOrderNo(dc->poNo);  // its entry chosen too: leaving the box picks nothing afresh
    if (dc->poDate.isValid()) {
        dtpPODate->setMaximumDate(std::max(dc->poDate, Clock::today()));
        dtpPODate->setDate(dc->poDate);
    }
    txtTransport->setText(dc->transport);
    txtVehicleNo->setText(dc->vehicleNo);
    txtTransFrom->setText(dc->transFrom);
    txtTransTo->setText(dc->transTo);
    txtRem->setPlainText(dc->remark);
    selectCostCentre(cmbCostCntr, dc->costCntrId);
    selectStore(cmbStore, dc->storeId);  // empties the grid
    m_cancelled = dc->cancelled;
    // Looked up each time a DC is shown, since the order may have been cancelled after the DC was
    // entered. The customer is part of the test because two customers can have the same order
    // number.
    m_orderCancelled = !dc->poNo.isEmpty()
                       && prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM LabPO WHERE PONo = ? AND CustId = ? AND cancl <> 0"),
                                              {dc->poNo, dc->custId});
    // The lines: the IN side and the OUT side of each, the other half empty where a
    // line has only one side.
    if (dc->lines.isEmpty())
        msgInfo(declaration().messages.detailsNotFound, title());
    pairedgrid::appendStoredLines(*msflex, Cols, ColBalance, dc->lines, pairedgrid::NowSide::In);
    msflex->setTextMatrix(0, ColBalance, QStringLiteral("Bal.Qty-OUT"));
    setBalanceColumnShown(true);
    imgCancel->setVisible(m_cancelled);
    refreshOrderLabels();
    m_withReturns = dc->hasReturns();
    applyReturnsMode();
    // Once goods have been returned, the header is locked as well as the line columns, and any
    // editor still open over the grid is closed.
    lockChallanHeader(m_withReturns);
    if (m_withReturns)
        lines().hideEditors();
    m_filling = false;
}

// A hidden column has width 0, so its width is remembered before hiding. The test for a width
// above 0 matters when it is hidden twice running: the second call would otherwise save 0, and the
// column could not be shown again.
void frmDCIncoming::setBalanceColumnShown(bool shown)
{
    if (!shown && msflex->designedWidth(ColBalance) > 0)
        m_balanceWidth = msflex->designedWidth(ColBalance);
    msflex->setColWidth(ColBalance, shown ? m_balanceWidth : 0);
}

// In with-returns mode only the quantities OUT and the remarks are edited, and no
// line is added or removed.
void frmDCIncoming::applyReturnsMode()
{
    // Locks all columns to the left of ColQtyOut, and -1 lifts the lock. It reaches only the rows
    // present now, so it has to be called again after lines are put in.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        msflex->setRowLockedBefore(r, m_withReturns ? int(ColQtyOut) : -1);
}

// The cancelled notice relies on m_orderCancelled, which the caller must have set, while the
// open-order notice is asked of the database each time. Without both an order number and a known
// customer there is no query and the notice is emptied.
void frmDCIncoming::refreshOrderLabels()
{
    lblPOCancl->setText(m_orderCancelled ? QStringLiteral("This PO is cancelled") : QString());
    const QString poNo = cmbPONo->currentText().trimmed();
    const int cust = custId();
    const bool open = !poNo.isEmpty() && cust > 0
                      && prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM LabPO WHERE PONo = ? AND CustId = ? AND IsOpenPO <> 0"),
                                             {poNo, cust});
    lblOpenPO->setText(open ? QStringLiteral("This is an Open PO.") : QString());
}

void frmDCIncoming::onButtonsSet()
{
    // This only takes buttons away and never enables one, so it has to run after the buttons have
    // been set for the current state.
    if (m_cancelled || m_orderCancelled) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
        refreshCorrespondenceLabel(false);
    }
}

// ---- what was typed --------------------------------------------------------------------------

int frmDCIncoming::custId() const
{
    // An entry chosen in the list wins; otherwise the typed name is looked up among all customers,
    // inactive ones included. An unknown name gives 0, which callers treat as no customer.
    const QString typed = cmbCust->currentText().trimmed();
    if (const int id = screensteps::chosenId(cmbCust, 0, QString()); id > 0 || typed.isEmpty())
        return id;
    auto* self = const_cast<frmDCIncoming*>(this);
    return self->prod().Retrieve_Id(QStringLiteral("SELECT CustId FROM Customer WHERE CustName = ?"), {typed}).toInt();
}

// Takes the screen as it stands, quantities still as text, and judges nothing; the rules are in
// dcs().validate. It is called once for validation and again for the write, so each works on a
// fresh copy.
DcInEntry frmDCIncoming::entry() const
{
    auto* self = const_cast<frmDCIncoming*>(this);
    DcInEntry e;
    e.dcId = self->shownKey();
    e.custId = custId();
    e.custName = cmbCust->currentText().trimmed();
    e.storeId = int(linesStoreId());
    e.dcNo = txtDCNo->text();
    e.dcDate = dtpDCDate->date();
    e.recDate = dtpRecDate->dateTime();
    e.poNo = cmbPONo->currentText().trimmed();
    // True only when the number matches a whole entry of the customer's list, without regard to
    // case: "po-7" matches "PO-7", but "PO-" does not. A number that is merely typed is passed on
    // as not chosen.
    e.orderChosen = !e.poNo.isEmpty() && cmbPONo->findText(e.poNo, Qt::MatchFixedString) >= 0;
    e.poDate = dtpPODate->date();
    e.transport = txtTransport->text();
    e.vehicleNo = txtVehicleNo->text();
    e.transFrom = txtTransFrom->text();
    e.transTo = txtTransTo->text();
    e.remark = txtRem->toPlainText();
    e.costCentreValid = isvalid_CostCenter(cmbCostCntr);
    e.costCntrId = int(costCentreIdOf(cmbCostCntr));
    // Every grid row is passed on, blank ones too; the serial number goes along with it.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        e.lines.append({msflex->TextMatrix(r, ColSlNo), msflex->TextMatrix(r, ColCodeIn).trimmed(), msflex->TextMatrix(r, ColQtyIn),
                        msflex->TextMatrix(r, ColCodeOut).trimmed(), msflex->TextMatrix(r, ColQtyOut),
                        msflex->TextMatrix(r, ColRemarks)});
    return e;
}

void frmDCIncoming::showRefusal(const DcInRefusal& r)
{
    using F = DcInRefusal::Focus;
    // Matches each kind of refusal to the box that should get the focus; refusals about a line are
    // left to the grid, which is passed in with its editors.
    pairedgrid::showRefusal(*msflex, lines(), r, r.appTitle ? appTitle() : title(),
                            {{F::Customer, cmbCust}, {F::Store, cmbStore}, {F::DcNo, txtDCNo}, {F::CostCentre, cmbCostCntr},
                             {F::Order, cmbPONo}});
}

bool frmDCIncoming::validateDocument()
{
    // Another customer typed over a shown DC, not picked: its lines are still the goods
    // of the customer it was shown with.
    if (!isNewState() && custId() != m_linesCust) {
        // Reached also when the typed name belongs to no customer, since custId() is then 0 and
        // differs from m_linesCust. The message names the customer the goods came from and, if
        // there is one, the work order.
        const QString po = cmbPONo->currentText().trimmed();
        const QString drawn = prod().Retrieve_Name(QStringLiteral("SELECT CustName FROM Customer WHERE CustId = ?"), {m_linesCust});
        refuseOrderOrGoodsTypedOver(drawn, po.isEmpty() ? QString() : QStringLiteral("work order ") + po,
                                    QStringLiteral("names"), QStringLiteral("receives"));
        return false;
    }
    // m_withReturns goes along because a DC with goods already returned is judged by the narrower
    // set of changes still allowed.
    const DcInRefusal r = dcs().validate(entry(), isNewState() ? DcInWrite::New : DcInWrite::Modify, m_withReturns);
    if (r.ok())
        return true;
    showRefusal(r);
    return false;
}

// True means the deletion is refused and the clerk has been told why. The DC is read again from
// the database, so goods returned elsewhere since it was shown are seen. A DC that cannot be read
// is refused too.
bool frmDCIncoming::refuseDelete()
{
    QString why;
    const std::optional<DcInRecord> dc = dcs().load(shownKey(), &why);
    if (!dc) {
        msgStop(declaration().messages.notDeleted + QStringLiteral("\n") + why, title());
        return true;
    }
    if (dc->hasReturns()) {
        msgStop(InwardDcs::returnedMessage(dc->custName), title());
        return true;
    }
    stock::StockLedger ledger(prod().dbconnection);
    // A storeAddId of 0 means the DC put nothing into a store, so the ledger is not asked.
    // Otherwise the DC must stay as soon as its receipt has been drawn on, because the issues rest
    // on it.
    if (dc->storeAddId != 0 && ledger.ReceiptLotsDrawn({stock::StockDoc::LabourDcIn, dc->dcId})) {
        msgStop(InwardDcs::issuedMessage(dc->dcNo), title());
        return true;
    }
    return false;
}

std::unique_ptr<DocumentWrite> frmDCIncoming::makeWrite()
{
    // Cleared before each write, or a refusal from an earlier attempt would be told again. The
    // write keeps a pointer to this member and fills it while it runs, so the screen has to
    // outlive the write.
    m_report = {};
    return std::make_unique<InwardDcWrite>(prod().dbconnection, entry(), m_withReturns, m_stockLinked, &m_report);
}

void frmDCIncoming::tellRefusal(const DocOutcome& refusal)
{
    // Tested first: when the DC changed elsewhere, what is on the screen is out of date, and
    // pointing to one of its boxes would not help.
    if (m_report.stale)
        return showAsItStands(refusal.text);  // goods were returned (or taken back) elsewhere
    // The DC's own rules found nothing, so the failure lies elsewhere and only the outcome's text
    // can explain it; there is no box to go to.
    if (m_report.refusal.ok()) {
        msgStop(refusal.text, title());
        return;
    }
    showRefusal(m_report.refusal);
    if (m_report.refusal.focus == DcInRefusal::Focus::Order) {
        // The order was deleted, changed or cancelled elsewhere: the customer's live
        // orders are listed again, and the clerk chooses one.
        m_filling = true;
        // Done under m_filling so that clearing the box does not count as the clerk picking an
        // order. The labels are refreshed afterwards, when the box is already empty.
        loadCustomerWorkOrders();
        cmbPONo->setCurrentIndex(-1);
        cmbPONo->setEditText(QString());
        m_filling = false;
        refreshOrderLabels();
    }
}

void frmDCIncoming::afterWrite(Written what)
{
    // Told after any kind of write, not only after a new DC.
    if (m_report.stockSkipped)
        msgInfo(InwardDcs::skippingMessage(), title());
    if (what == Written::Saved) {
        // The header stays locked until another DC is shown.
        lockChallanHeader(true);
        // Enabled again after the lock, so the date of receipt can still be corrected while the
        // rest of the header is closed.
        dtpRecDate->setEnabled(true);
    }
}

// ---- search, keys ------------------------------------------------------------------------------

int frmDCIncoming::findDocument(const QString& text)
{
    // No match gives 0, because value(0) on an empty list returns the default; a single match is
    // returned without any message.
    const QList<int> ids = dcs().findByNumber(text);
    if (ids.size() <= 1)
        return ids.value(0);
    // A number that several customers' DCs share: the chosen customer's, else the first.
    const int cust = custId();
    // If the number belongs to DCs 4 and 9 and the chosen customer owns 9, then 9 is returned
    // silently. With no customer chosen, or one who owns neither, the first is shown and the
    // message asks for the right customer.
    if (cust > 0) {
        const int own = prod()
                            .Retrieve_Id(QStringLiteral("SELECT DcId FROM DcIncoming WHERE DcNo = ? AND CustId = ? ORDER BY DcId"),
                                         {text.trimmed(), cust})
                            .toInt();
        if (own > 0)
            return own;
    }
    msgInfo(QStringLiteral("System is displaying the 1 of %1 RECORDS with the DC no. you typed. \n").arg(ids.size())
                + (cust > 0 ? QStringLiteral("Select the correct Customer name matching the DC no. to display the expected Data.....")
                            : QStringLiteral("Select the Customer name for the DC no. to display the expected Data...")),
            title());
    return ids.first();
}

void frmDCIncoming::cancelOrRevert()
{
    // The shown state decides the direction: a DC already cancelled is reverted, any other is
    // cancelled. The lambda does the actual change and gives the reason if it fails.
    cancelOrRevertShown(m_cancelled, [this](int id, bool cancel, QString* why) { return dcs().setCancelled(id, cancel, why); });
}

bool frmDCIncoming::functionKey(int key)
{
    // True means the key has been dealt with here; keys not listed go on to the base class, which
    // has its own.
    switch (key) {
    case Qt::Key_F5:
        openItemMasterForF5(prod().dbconnection, *this, this);
        return true;
    case Qt::Key_F10:
        cancelOrRevert();
        return true;
    case Qt::Key_F11:
        // The work order is the customer's: numbers repeat across customers.
        showOrderHistory(QStringLiteral("LAB"), [this](const QString&) { return workOrderId(false); });
        return true;
    case Qt::Key_F12:
        showChallanHistory(QStringLiteral("LAB"));
        return true;
    default:
        return DocumentScreen::functionKey(key);
    }
}

} // namespace velto
