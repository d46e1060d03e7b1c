/*
 * Fills the work order screen from a stored order, collects the typed values into an IwoEntry, and
 * leaves checks and writes to InternalWorkOrders and IwoWrite. onLoad, onNewDocument and
 * showDocument prepare the controls; validateDocument, numberTaken, the refuse methods and
 * makeWrite serve a save, change or deletion, and tellRefusal and afterWrite report on it. m_shown
 * holds the order as last read and is empty on a new one; m_filling is up while code fills the
 * controls. Whether a return has drawn on the order is asked of the database again before a
 * change, since another workstation may have saved one.
 */
#include "production/screens/frmprodnwoissue.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/itemmasterkey.h"
#include "core/ui/prodwidgets.h"
#include "documents/screens/pairedgrid.h"
#include "documents/screens/screensteps.h"
#include "production/iwoprint.h"
#include "stock/docsupport.h"
#include "stock/screens/inventoryscreens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velto {

frmProdnWOIssue::frmProdnWOIssue(QWidget* parent)
    : DocumentScreen(QStringLiteral("frmProdnWOIssue"), QStringLiteral("mnuIWOiss"), parent)
{
    DocDecl d;
    d.table = QStringLiteral("ProdnIWOiss");
    d.keyColumn = QStringLiteral("DcId");
    d.correspondence = true;
    // Deleting the last work order leaves the screen as it opens on a year without one.
    d.newWhenEmptied = true;
    d.messages.modifyQuestion = QStringLiteral("Are You Sure To Modify ?");
    d.messages.modified = QStringLiteral("Record Modified .");
    d.messages.notFound = QStringLiteral(" NO Int. Work Order cum Matl. Issue exists with this No.");
    setDeclaration(d);
    setCaptions(QStringLiteral("Internal Work Order cum Material Issue"), QStringLiteral("Search Internal Work Order No."));
    buildHeader();
    setupGrid();
}

void frmProdnWOIssue::buildHeader()
{
    txtDCNo = addNumberBox(QStringLiteral("txtDCNo"), QStringLiteral("Internal Work Order No."), NumberKeys::Any, 0);
    txtDcID = addIdBox(QStringLiteral("txtDcID"), QStringLiteral("DcId"), 1);
    dtpDCDate = addDateBox(QStringLiteral("dtpDCDate"), QStringLiteral("Date"), true, 1);
    cmbStore = addStoreBox(QStringLiteral("cmbStore"), QStringLiteral("ISSUE FROM STORE"), StoreKind::CanIssue, true, true, 0);
    // The choices are the distinct names on stored orders, so a name typed for the first time is
    // offered once an order with it is stored and the list is read again. Blank names are left
    // out.
    cmbToWhom = addChoiceBox(QStringLiteral("cmbToWhom"), QStringLiteral("* Material Issued To Whom "),
                             QStringLiteral("SELECT DISTINCT ToWhom FROM ProdnIWOiss WHERE ToWhom <> ' ' ORDER BY ToWhom"), 0);
    cmbCostCntr = addCostCentreBox(QStringLiteral("cmbCostCntr"), QStringLiteral("* Cost Center No."), 1);
    txtRem = addRemarksBox(QStringLiteral("txtRem"), QStringLiteral("* Remarks"), 0);
    // Customer and order are optional and stay out of the Enter chain, which ends
    // in the remarks and goes on to the grid.
    cmbCust = new QComboBox;
    cmbCust->setObjectName(QStringLiteral("cmbCust"));
    cmbCust->setEditable(true);
    // Typed text stays in the box without becoming an entry. showDocument relies on this to show a
    // customer the list no longer holds.
    cmbCust->setInsertPolicy(QComboBox::NoInsert);
    // As wide as the cost centre's box beside it: the screen fits the working area of
    // a 1024 x 700 main window, where nothing of it is cut off.
    cmbCust->setMinimumWidth(190);
    widthFromLayout(cmbCust);
    addField(QStringLiteral("* CUSTOMER"), cmbCust, 1);
    cmbPONo = new QComboBox;
    cmbPONo->setObjectName(QStringLiteral("cmbPONo"));
    cmbPONo->setEditable(true);
    cmbPONo->setInsertPolicy(QComboBox::NoInsert);
    cmbPONo->lineEdit()->setMaxLength(50);
    auto* order = new QWidget;
    auto* orderRow = new QHBoxLayout(order);
    orderRow->setContentsMargins(0, 0, 0, 0);
    dtpPOdate = new QDateEdit;
    dtpPOdate->setObjectName(QStringLiteral("dtpPOdate"));
    dtpPOdate->setCalendarPopup(true);
    dtpPOdate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    orderRow->addWidget(cmbPONo, 1);
    orderRow->addWidget(dtpPOdate);
    addField(QStringLiteral("* P.O. No."), order, 1);

    imgCancel = new QLabel(QStringLiteral("CANCELLED"), this);
    imgCancel->setObjectName(QStringLiteral("imgCancel"));
    imgCancel->setStyleSheet(QStringLiteral("color: white; background: #b00000; font-weight: bold; padding: 2px 10px;"));
    imgCancel->hide();
    extraRow()->addStretch();
    extraRow()->addWidget(imgCancel);
    lblAddAssmbly = addHint(QStringLiteral("lblAddAssmbly"), QStringLiteral("Press F9 Key to add any Assembly Items"));

    // activated comes from the user's choice, not from setCurrentIndex, so a programmed selection
    // does not reload the orders or clear the item list. m_filling guards the handler as well.
    connect(cmbCust, &QComboBox::activated, this, [this] { onCustomerPicked(); });
}

// ---- opening, New, showing ----------------------------------------------------------------

void frmProdnWOIssue::onLoad()
{
    // Read once per load and kept: the stock column, the validation and the write all go by this
    // one value. It is set before the base's onLoad so that a document prepared from there already
    // finds it.
    m_stockLinked = orders().stockLinked();
    lines().setLimitEnabled(0, m_stockLinked);
    setColumnShown(ColStock, m_stockLinked);
    loadCustomers();
    dtpPOdate->setDate(Clock::today());
    loadItems();
    DocumentScreen::onLoad();
}

void frmProdnWOIssue::loadCustomers()
{
    screensteps::fillChoosingNone(*this, cmbCust, QStringLiteral("SELECT CustId, CustName FROM Customer WHERE Inactive = 0 ORDER BY CustName"));
}

void frmProdnWOIssue::onNewDocument()
{
    m_filling = true;
    // Validation and the stock marks compare with m_shown, so the previous order must be gone
    // before a new one is typed.
    m_shown.reset();
    m_withReturns = m_cancelled = false;
    // Without this, custId() could still answer with the previous order's customer when the same
    // name is typed.
    m_shownCustId = 0;
    m_shownCustName.clear();
    imgCancel->hide();
    lblAddAssmbly->show();
    loadCustomers();
    cmbPONo->clear();
    dtpPOdate->setDate(Clock::today());
    // With no number to propose, the box is left empty for the clerk to fill.
    txtDCNo->setText(orders().proposedNumber(Clock::today()).value_or(QString()));
    setColumnShown(ColBalance, false);
    setColumnShown(ColStock, m_stockLinked);
    loadItems();
    m_filling = false;
    // Queued, so the focus moves only after the current handler has returned and is not taken away
    // by what still runs in it.
    QMetaObject::invokeMethod(this, [this] { txtDCNo->setFocus(); }, Qt::QueuedConnection);
}

void frmProdnWOIssue::showDocument(const Recordset& row)
{
    QString why;
    // The order is read afresh by its id. If that gives nothing, m_shown is left empty, and
    // onButtonsSet keeps Modify and Delete closed on that ground.
    m_shown = orders().load(row.value(QStringLiteral("DcId")).toInt(), &why);
    if (!screensteps::readForShowing(*this, m_shown.has_value(), why, QStringLiteral("The Internal Work Order could not be read.\n")))
        return;
    const IwoRecord& o = *m_shown;
    m_filling = true;
    txtDcID->setText(QString::number(o.dcId));
    txtDCNo->setText(o.dcNo.trimmed());
    // The editor clamps a date beyond its maximum, so the limit is raised first. An order dated
    // later than the limit would otherwise show, and be saved with, another date.
    dtpDCDate->setMaximumDateTime(std::max(o.dcDate, dtpDCDate->maximumDateTime()));
    dtpDCDate->setDateTime(o.dcDate);
    cmbToWhom->setEditText(o.toWhom);
    txtRem->setPlainText(o.remark);
    selectCostCentre(cmbCostCntr, o.costCntrId);
    // The customer by his stored id, also one made inactive since (the list no
    // longer offers him, but the order keeps him).
    loadCustomers();
    // Set before loadCustomerOrders() below, which asks custId(); that falls back on this id and
    // name when the list has no entry for the customer.
    m_shownCustId = o.custId;
    m_shownCustName = o.custId > 0 ? prod().Retrieve_Name(QStringLiteral("SELECT CustName FROM Customer WHERE CustId = ?"), {o.custId})
                                   : QString();
    cmbCust->setCurrentIndex(Get_ListIndex_From_ItemData(cmbCust, o.custId));
    // setCurrentIndex rewrites the edit text, and clears it when the customer is not listed, so
    // the stored name goes in afterwards.
    cmbCust->setEditText(m_shownCustName);
    loadCustomerOrders();
    // Written after the refill so that the stored order number stands even when it is no longer
    // among the customer's open orders.
    cmbPONo->setEditText(o.poNo);
    dtpPOdate->setDate(o.poDate.isValid() ? o.poDate : Clock::today());
    // Must come before the stored lines are appended, or they would be lost.
    selectStore(cmbStore, o.storeId);  // empties the grid
    // What this order itself issued, summed per item: two lines issuing 5 and 3 of one item give
    // 8. It is added back to the store's stock when the limits are worked out, so that an order is
    // not held against its own issue. With storeIssId 0 the map stays empty and nothing is added
    // back.
    QHash<qint64, Decimal> own;
    if (o.storeIssId != 0)
        for (const IwoLine& l : o.lines)
            if (l.hasOut())
                own[stock::itemIdOfCode(prod().dbconnection, l.codeOut)] += l.qtyOut;
    rememberSavedLines(o.storeId, own);
    m_cancelled = o.cancelled;
    imgCancel->setVisible(m_cancelled);
    lblAddAssmbly->hide();
    if (o.lines.isEmpty())
        msgStop(declaration().messages.detailsNotFound, title());
    pairedgrid::appendStoredLines(*msflex, Cols, ColBalance, o.lines, pairedgrid::NowSide::Out);
    // The limits need both the lines and the remembered quantities, so they are refreshed last.
    lines().refreshLimits();
    setColumnShown(ColBalance, true);
    // Number and date stay open while nothing has been returned against the order.
    m_withReturns = o.hasReturns();
    if (m_withReturns)
        lines().hideEditors();
    setNumberAndDateEnabled(!m_withReturns);
    m_filling = false;
}

void frmProdnWOIssue::setColumnShown(int col, bool shown) { pairedgrid::showColumn(*msflex, m_widths, col, shown); }

void frmProdnWOIssue::onButtonsSet()
{
    // A cancelled order, and one that could not be read, cannot be changed.
    if (m_cancelled || (!isNewState() && shownKey() > 0 && !m_shown)) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
}

// ---- what was typed --------------------------------------------------------------------------

int frmProdnWOIssue::custId() const
{
    // An empty box or a customer resolved by chosenId ends the search here; only a typed name
    // without an id goes on to the database.
    const QString typed = cmbCust->currentText().trimmed();
    if (const int id = screensteps::chosenId(cmbCust, m_shownCustId, m_shownCustName); id > 0 || typed.isEmpty())
        return id;
    auto* self = const_cast<frmProdnWOIssue*>(this);
    // Unlike the list's query, this one does not look at Inactive, so an inactive customer can be
    // found by his exact name.
    return self->prod().Retrieve_Id(QStringLiteral("SELECT CustId FROM Customer WHERE CustName = ?"), {typed}).toInt();
}

// Reads the controls anew at each call, so the validation, the number check and the write each get
// the screen as it then stands. Quantities are passed as text, exactly as in the grid.
IwoEntry frmProdnWOIssue::entry() const
{
    auto* self = const_cast<frmProdnWOIssue*>(this);
    IwoEntry e;
    e.dcId = self->shownKey();
    e.dcNo = txtDCNo->text();
    e.dcDate = dtpDCDate->dateTime();
    e.storeId = int(linesStoreId());
    e.toWhom = cmbToWhom->currentText();
    e.remark = txtRem->toPlainText();
    e.costCentreValid = isvalid_CostCenter(cmbCostCntr);
    e.costCntrId = int(costCentreIdOf(cmbCostCntr));
    e.custId = custId();
    e.poNo = cmbPONo->currentText();
    e.poDate = dtpPOdate->date();
    // Each data row becomes a line, blank ones included, so line n is always grid row
    // firstDataRow() + n.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        e.lines.append({msflex->TextMatrix(r, ColCodeOut).trimmed(), msflex->TextMatrix(r, ColQtyOut),
                        msflex->TextMatrix(r, ColCodeIn).trimmed(), msflex->TextMatrix(r, ColQtyIn),
                        msflex->TextMatrix(r, ColRemarks)});
    return e;
}

void frmProdnWOIssue::showRefusal(const IwoRefusal& r)
{
    using F = IwoRefusal::Focus;
    // One place for refusals from the validation, the number check and the write. The pairs say
    // which control belongs to which focus value; a refusal marked noTitle is shown without the
    // screen's title.
    pairedgrid::showRefusal(*msflex, lines(), r, r.noTitle ? QString() : title(),
                            {{F::Number, txtDCNo}, {F::Store, cmbStore}, {F::CostCentre, cmbCostCntr}, {F::Customer, cmbCust},
                             {F::Order, cmbPONo}});
    // The customer's orders as they stand now (one may have gone meanwhile).
    if (r.focus == F::Order)
        loadCustomerOrders();
}

bool frmProdnWOIssue::validateDocument()
{
    // A new order is checked with nothing to compare against; a shown one is checked against the
    // record as it was read.
    const IwoRefusal r = orders().validate(entry(), m_stockLinked, isNewState() ? nullptr : (m_shown ? &*m_shown : nullptr));
    if (r.ok())
        return true;
    showRefusal(r);
    return false;
}

bool frmProdnWOIssue::numberTaken(bool adding)
{
    // True stops the save or change, and the clerk has been told why by then.
    const IwoRefusal r = orders().numberRefusal(entry(), adding);
    if (r.ok())
        return false;
    showRefusal(r);
    return true;
}

bool frmProdnWOIssue::refuseModify()
{
    bool ok = true;
    // Asked of the database rather than taken from m_withReturns, which dates from when the order
    // was shown.
    if (!orders().hasReturns(shownKey(), &ok))
        return false;
    // A true answer with ok false means the returns could not be read. The change is refused then
    // too, but with the general text instead of the one about returns.
    msgStop(ok ? InternalWorkOrders::modifyLockedMessage() : declaration().messages.notModified, title());
    return true;
}

bool frmProdnWOIssue::refuseDelete()
{
    bool ok = true;
    if (!orders().hasReturns(shownKey(), &ok))
        return false;
    // The same two cases as in refuseModify, with the texts for a deletion.
    msgStop(ok ? InternalWorkOrders::deleteLockedMessage() : declaration().messages.notDeleted, title());
    return true;
}

std::unique_ptr<DocumentWrite> frmProdnWOIssue::makeWrite()
{
    // Cleared first so that a refusal from an earlier attempt is not told again. The write keeps a
    // pointer to this member, and tellRefusal and afterWrite read it afterwards.
    m_report = {};
    return std::make_unique<IwoWrite>(prod().dbconnection, entry(), m_stockLinked, &m_report);
}

void frmProdnWOIssue::tellRefusal(const DocOutcome& refusal)
{
    // A refusal in the report knows its control or grid line, so it is preferred; the plain text
    // serves for the rest.
    if (!m_report.refusal.ok())
        showRefusal(m_report.refusal);
    else
        msgStop(refusal.text, title());
}

void frmProdnWOIssue::afterWrite(Written what)
{
    // The skipped stock is not mentioned after a first save, only after other writes.
    if (m_report.stockSkipped && what != Written::Saved)
        msgInfo(InternalWorkOrders::skippingMessage(), title());
    if (what == Written::Saved)
        setNumberAndDateEnabled(false);
}

// A search whose read failed says so: it is never told as a number not found.
int frmProdnWOIssue::findDocument(const QString& text)
{
    QString why;
    const int id = orders().findByNumber(text, &why);
    // A negative id stands for a failed read. It is told here and still handed back to the caller.
    if (id < 0) {
        errorTail(why, -1);
        msgStop(QStringLiteral("The Internal Work Orders could not be searched.\n") + why, title());
    }
    return id;
}

// The grid of an order a return drew on stays closed; asked afresh at every opening of a cell.
bool frmProdnWOIssue::linesEditable()
{
    if (isNewState() || shownKey() <= 0)
        return true;
    bool ok = true;
    if (!orders().hasReturns(shownKey(), &ok))
        return true;
    // The return may have been saved after this order was shown, so the open editors, number and
    // date are closed now as well.
    lines().hideEditors();
    setNumberAndDateEnabled(false);
    msgStop(InternalWorkOrders::gridLockedMessage(), title());
    return false;
}

// ---- keys -----------------------------------------------------------------------------------

void frmProdnWOIssue::cancelOrRevert()
{
    const int id = shownKey();
    // The lock is asked last, only once an order is shown and the user's rights go beyond ViewNew.
    if (id <= 0 || isNewState() || rightsValue() <= rights::ViewNew || lockRefuses())
        return;
    // Fixed before the question, so that the question and the write agree. For a cancelled order
    // revert is true and setCancelled gets false; for a live one it gets true.
    const bool revert = m_cancelled;
    if (!msgYesNo(revert ? QStringLiteral("Are You sure to Revert this Cancelled Internal Work Order Cum Issue?")
                         : QStringLiteral("Are You sure to Cancel this Internal Work Order Cum Issue?"),
                  title()))
        return;
    QString why;
    if (!orders().setCancelled(id, !revert, &why)) {
        // Deleted by another workstation a moment before: refused as gone, not a fault.
        if (refusedAsDeletedElsewhere(id))
            return;
        errorTail(why, -1);
        msgStop(QStringLiteral("The Internal Work Order was not changed.\n") + why, title());
        return;
    }
    // Reading the order again brings m_cancelled and the CANCELLED label up to date. The buttons
    // follow after it because onButtonsSet goes by m_cancelled.
    showKey(id);
    SetButtonsByRights();
}

bool frmProdnWOIssue::functionKey(int key)
{
    // True means the key has been dealt with; keys not listed here go to the base class.
    switch (key) {
    case Qt::Key_F1:
        return true;  // no help page
    case Qt::Key_F5:
        openItemMasterForF5(prod().dbconnection, *this, this);
        return true;
    case Qt::Key_F9:
        screensteps::openBomFill(*this, *this);
        return true;
    case Qt::Key_F10:
        cancelOrRevert();
        return true;
    default:
        return DocumentScreen::functionKey(key);
    }
}

bool frmProdnWOIssue::event(QEvent* e)
{
    // reloadItemListsOnNextActivation only raises the flag; the list is read when the due event
    // arrives. The event still goes on to the base class.
    if (screensteps::reloadDue(e, m_reloadItems))
        loadItems();
    return DocumentScreen::event(e);
}

// ---- the bill-of-materials fill ------------------------------------------------------------

QString frmProdnWOIssue::bomStoreName() const { return cmbStore->currentText(); }
int frmProdnWOIssue::gridRowCount() const { return msflex->Rows(); }
QString frmProdnWOIssue::gridText(int row, int column) const { return msflex->TextMatrix(row, column); }
int frmProdnWOIssue::appendGridRow() { return msflex->addRow(); }

void frmProdnWOIssue::setGridText(int row, int column, const QString& text)
{
    if (column == ColStock)
        return;  // the stock cell is the grid's own: the exact limit of the line
    msflex->setTextMatrix(row, column, text);
    // The limit depends on the item issued, so it is worked out again only when that code changes,
    // not for a quantity or a remark.
    if (column == ColCodeOut)
        lines().refreshLimit(row);
}

// ---- print -----------------------------------------------------------------------------------

// Prints the order as the screen shows it, saved or not.
void frmProdnWOIssue::printDocument()
{
    // The sheet has a fixed room for lines, so the configured rows per page are held to
    // iwoPrintMaxRows(). Without a usable figure nothing is printed.
    const std::optional<int> perPage = screensteps::printRowsPerPage(
        *this, *msflex, QStringLiteral("ProdnIWOIssue"), iwoPrintMaxRows(),
        QStringLiteral("The rows per page (CurrRows) of the print ProdnIWOIssue are %1; the work order's sheet takes at "
                       "most %2. Enter a smaller number in Print Info Details."));
    if (!perPage)
        return;
    // Filled from the controls and the grid, not from m_shown, so unsaved changes are printed too.
    IwoPrint p;
    p.printHead = prod().Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc"));
    p.dcNo = txtDCNo->text();
    p.dcDate = dtpDCDate->date();
    p.toWhom = cmbToWhom->currentText();
    p.costCentre = cmbCostCntr->currentText();
    p.store = cmbStore->currentText();
    p.customer = cmbCust->currentText();
    p.poNo = cmbPONo->currentText();
    p.poDate = dtpPOdate->date();
    p.remark = txtRem->toPlainText();
    p.lines = pairedgrid::printLines(prod(), *msflex, Cols);
    // The lambda refers to p and perPage by reference, so it may be called only while this method
    // is still running.
    screensteps::previewPrint(*this, QStringLiteral("\\Xl\\ProdnIWOIssue.xlt"),
                              [&](print::Workbook& wb) { fillIwoPrint(wb, p, *perPage); });
}

} // namespace velto
