/*
 * Builds the entry screen for goods received notes and carries one from vendor to saved record.
 * The choices narrow in order: the vendor decides the orders on offer, the order or vendor decides
 * the items, and the order sets the balance beside each line. m_vendor and m_order hold what was
 * last taken from the boxes, and the checks, the balances and the write work from m_order rather
 * than from the text on screen. m_filling marks changes made by the code itself, so that the
 * change handlers leave them alone. Saving goes through validateDocument, and makeWrite copies the
 * screen into the data to store.
 */
#include "purchase/screens/frmpurchasegrn.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/proposedfigure.h"
#include "documents/screens/grnprintrun.h"
#include "purchase/grn.h"
#include "purchase/grnprint.h"
#include "stock/docsupport.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

namespace velto {

namespace {
// The eight headings stand in the order the Col constants number them, and the eight widths given
// to setLineWidths go by the same positions. A column added or moved here has to be changed in
// those places too, and in the reads and writes of the grid below.
const QString GrnFormat = QStringLiteral(
    " Sl.No | Item Code / Part No.   |   Item Name                        | Qty D.N  | Qty Recd. | Qty Rej. | Qty. ToStock | PO Bal.Qty ");

QString cellQty(const QVariant& v) { return Decimal::fromVariant(v).toString(2); }

// Shared by the constructor and reloadVendorList, so both offer the same vendors; a null Inactive
// counts as active. A shown GRN of an inactive vendor still gets its name, because ShowGrn reads
// that by code without this filter.
const QString VendorListSql = QStringLiteral("SELECT VendorName FROM Vendor WHERE COALESCE(Inactive, 0) = 0 ORDER BY VendorName");
} // namespace

frmPurchaseGRN::frmPurchaseGRN(QWidget* parent)
    : DcScreen(QStringLiteral("frmPurchaseGRN"), QStringLiteral("mnuPurchBills"), parent)
{
    DocDecl d = dcDeclaration(QStringLiteral("Purchase"), QStringLiteral("PurchId"));
    d.messages.notFound = QStringLiteral(" NO GRN exists with this No.");
    d.messages.modifyQuestion = QStringLiteral("Are You Sure To Modify ?");
    d.messages.deleteQuestion = QStringLiteral("Are You Sure To Delete ?");
    d.messages.detailsNotFound = QStringLiteral("Some of the  details Not found with this record.");
    // The saved GRN is shown as browsing shows it: its date stays open, as on any GRN.
    d.saveLocksNumberAndDate = false;
    setDeclaration(d);
    setCaptions(QStringLiteral("Purchase - Goods Received Note"), QStringLiteral("Search GRN. No."));
    setHelpPage(QStringLiteral("TransPurchBill.htm"));

    PurchId = addIdBox(QStringLiteral("PurchId"), QStringLiteral("Purchase GRN No."), 0);
    cmbVendor = addParty({QStringLiteral("cmbVendor"), QStringLiteral("From Vendor"), VendorListSql, QStringLiteral("Add to Store"),
                          StoreKind::CanAdd, QStringLiteral("GRN")});
    addSendersChallan(QStringLiteral("DC  NO."), false);
    // The condition 0 = 1 matches no row, so the order list starts empty; loadOrderList fills it
    // once a vendor is known.
    addOrder(QStringLiteral("P.O  NO"), QStringLiteral("P.O Date"),
                                           QStringLiteral("SELECT PONo FROM PurchPO WHERE 0 = 1"), 50);
    // The GRN date is the document's date (the other two keep their own limits).
    dtpGRNdate = addDateBox(QStringLiteral("dtpGRNdate"), QStringLiteral("GRN Date"), true, 1);
    addTransport(QStringLiteral("* Vehicle Number"), QStringLiteral("* From "));
    cmbGRNType = addChoiceBox(QStringLiteral("cmbGRNType"), QStringLiteral("GRN Type"),
                              QStringLiteral("SELECT DISTINCT GRNType FROM Purchase WHERE GRNType IS NOT NULL ORDER BY GRNType"), 1);
    cmbGRNType->lineEdit()->setMaxLength(99);
    cmbCostCntr = addCostCentreBox(QStringLiteral("cmbCostCntr"), QStringLiteral("* Cost Center"), 1);
    txtRem = addTextBox(QStringLiteral("txtRem"), QStringLiteral("* Remarks"), 255, 1);
    // A date box clamps what it is given to its maximum. A stored order date beyond a lower limit
    // would be altered on showing, and the order is looked up by number and date.
    dtpPODate->setMaximumDate(QDate(9999, 12, 31));
    makeDateBlankable(dtpPODate);  // no order, no order date

    addHint(QStringLiteral("Label11"), QStringLiteral("Press  F11 Key  ---> PO Details"));
    addHint(QStringLiteral("Label12"), QStringLiteral("Press  F5 Key  ---> Item Master"));
    addOrderNotices();
    extraRow()->addStretch();

    ItemLineColumns c;
    // The received quantity is the line's own quantity: FillGrnGrid passes it to addLine, while
    // the other quantities are written into their cells separately.
    c.qty = ColRecd;
    setLines(GrnFormat, c);
    // Widths go by position. The sixth, 0, belongs to Qty Rej., which therefore takes no room in
    // the grid, though its cells are still filled, shown GRNs included, and passed on to the save.
    setLineWidths({48, 170, 250, 80, 80, 0, 90, 90});
    for (int col : {int(ColDn), int(ColRej), int(ColToStock)}) {
        msflex->setColKeyFilter(col, FlexGrid::KeyFilter::Decimal);
        msflex->setColMaxLength(col, 10);
        msflex->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        msflex->setColEnterMove(col, FlexGrid::EnterMove::NextColumnIfFilled);
    }
    msflex->setColEnterMove(ColRecd, FlexGrid::EnterMove::NextRow);
    msflex->setColDisplayOnly(ColPoBal, true);
    msflex->setColAlignment(ColPoBal, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigures({ColDn, ColRej, ColToStock, ColPoBal}, FlexGrid::Figure::Quantity);

    // A new GRN's vendor is the one its box names as it is typed or picked. A shown
    // GRN's lines stay those of its own vendor while another is typed over it: only a
    // pick from the list chooses that one (Modify names the one typed).
    connect(cmbVendor, &QComboBox::currentTextChanged, this, [this] {
        // This signal comes with each keystroke and also when code sets the text. m_filling keeps
        // reloadVendorList and ShowGrn from emptying the lines through it.
        if (!m_filling && isNewState())
            vendorChosen();
    });
    onPartyPicked([this] {
        if (!isNewState())
            vendorChosen();
    });
    connect(cmbPONo, &QComboBox::activated, this, [this](int i) { pickOrder(cmbPONo->itemText(i)); });
    // textEdited comes from the user's typing and not from setEditText, so filling the box by code
    // does not land here. Emptying m_order also empties its number, which is how orderBoxLeft
    // later sees that the typed number has not been taken yet.
    connect(cmbPONo->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_order = {};
        setDateOrBlank(dtpPODate, QDate());
        lines().clearLines();
        lstItemName->clear();
        lstItemCode->clear();
    });
    // The number typed and the box left (by Tab, a click elsewhere) takes the order it
    // names, as a pick does; the box left as it was changes nothing.
    connect(cmbPONo->lineEdit(), &QLineEdit::editingFinished, this, [this] { orderBoxLeft(); });
    connect(dtpPODate, &QDateTimeEdit::editingFinished, this, [this] { orderDateLeft(); });
    // Enter on a number picks the order it begins; on one that begins none the item
    // list is read for no order, which sends the user back to the box. On a shown GRN,
    // Enter on the number of its own order changes nothing.
    onOrderEnter([this] {
        // told is true when the missing order was reported and the focus sent back to the order
        // box; moving on to the next field would then undo that.
        const bool told = cmbPONo->currentIndex() >= 0 ? pickOrder(cmbPONo->currentText())
                                                       : loadItemList(ItemListLoad::TellMissingOrder);
        return told ? AfterEnter::Stay : AfterEnter::Next;
    });
    // The GRN type's Enter goes on to the remarks, past the cost centre.
    onFieldEnter(cmbGRNType, [this] { return moveTo(txtRem); });
    connect(msflex, &FlexGrid::cellChanged, this, &frmPurchaseGRN::onCellChanged);
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int col) {
        // The balance column is read only: a click on it edits the row's quantity to stock.
        if (col == ColPoBal && row >= msflex->firstDataRow() && msflex->isEditable())
            QMetaObject::invokeMethod(this, [this, row] { lines().placeEditor(row, ColToStock); }, Qt::QueuedConnection);
    });
}

// The order box and date lose the focus while the window is torn down: they must not
// take an order then.
frmPurchaseGRN::~frmPurchaseGRN()
{
    // Qt would drop these connections by itself only in the QObject destructor. The child widgets
    // go before that, in the QWidget destructor, when m_order and the other members of this class
    // are already destroyed, so a late editingFinished would work on dead members.
    cmbPONo->lineEdit()->disconnect(this);
    dtpPODate->disconnect(this);
}

// Tells whether the items must come from an order: loadItemList chooses its source by it and
// CheckGrnRows its rule for the rows. The cast is there because prod() is not const; nothing is
// changed.
bool frmPurchaseGRN::vendorHasOrdersNow() const
{
    const int v = vendorCode();
    return v > 0 && vendorHasOrders(const_cast<frmPurchaseGRN*>(this)->prod().dbconnection, v, isNewState());
}

// Asked of the database on each call and not kept in m_order, so a cancellation made elsewhere
// shows the next time the buttons are set. A null cancl does not satisfy the comparison and counts
// as not cancelled.
bool frmPurchaseGRN::orderCancelled() const
{
    const int po = orderId();
    return po > 0 && const_cast<frmPurchaseGRN*>(this)->prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM PurchPO WHERE POId = ? AND cancl <> 0"), {po});
}

// Starts over for the vendor named in the box. The code is settled first, since the order list and
// the item lists are then read for it; the order and lines of the previous vendor are dropped
// because they could not belong to the new one. While a name is being typed this runs for each
// partial text as well, so the vendor is found once the full name stands there.
void frmPurchaseGRN::vendorChosen()
{
    const QString name = cmbVendor->currentText().trimmed();
    m_vendor = name.isEmpty() ? 0
                              : prod().Retrieve_Id(QStringLiteral("SELECT VendorCode FROM Vendor WHERE VendorName = ?"), {name}).toInt();
    m_order = {};
    lines().clearLines();
    setDateOrBlank(dtpPODate, QDate());
    loadOrderList();
    loadItemList(ItemListLoad::Quietly);
}

// Rereads the vendors without losing what the user typed. Loading the list and setting the index
// to -1 both disturb the edit text, so it is saved before and put back last.
void frmPurchaseGRN::reloadVendorList()
{
    const QString typed = cmbVendor->currentText();
    m_filling = true;  // the lines and the order stay until another vendor is chosen
    load_combo1(prod(), cmbVendor, VendorListSql);
    cmbVendor->setCurrentIndex(-1);
    cmbVendor->setEditText(typed);
    m_filling = false;
}

// Offers the vendor's orders that are neither tallied nor cancelled, oldest id first; null flags
// count as not set. The text in the box survives only while m_filling is set. For vendorChosen and
// tellRefusal the box ends up empty, since the number in it belonged to an order just dropped.
void frmPurchaseGRN::loadOrderList()
{
    const QString typed = cmbPONo->currentText();
    load_combo1(prod(), cmbPONo, QStringLiteral("SELECT PONo FROM PurchPO WHERE VendorCode = ? AND COALESCE(POTally, 0) = 0 "
                                                "AND COALESCE(cancl, 0) = 0 ORDER BY POId"),
                {vendorCode()});
    cmbPONo->setCurrentIndex(-1);
    cmbPONo->setEditText(m_filling ? typed : QString());
}

// Finds the order for a number without regard to its date. The sort puts orders with neither flag
// first and the newest id first among equals. With flags of 0 and 1, a live order 12 wins over a
// cancelled order 40 of the same number; if both are live, 40 wins.
int frmPurchaseGRN::orderOfNumber(const QString& poNo)
{
    if (m_vendor <= 0 || poNo.trimmed().isEmpty())
        return 0;
    // The live order of that number (a number may come back in a later year).
    return prod()
        .Retrieve_Id(QStringLiteral("SELECT POId FROM PurchPO WHERE PONo = ? AND VendorCode = ? "
                                    "ORDER BY COALESCE(POTally, 0) + COALESCE(cancl, 0), POId DESC"),
                     {poNo.trimmed(), m_vendor})
        .toInt();
}

// Makes m_order a snapshot of the order: id, number, date, open flag and item ids. The number and
// the shown date are kept even when no order is found, so that orderBoxLeft and orderDateLeft see
// them as dealt with and do not search again. The id is set only once the order's row has been
// read, so an id above 0 means that date and open flag came from the database.
void frmPurchaseGRN::takeOrder(int po, QString poNo, QDate shownDate)
{
    m_order = {};
    m_order.no = poNo.trimmed();
    m_order.date = shownDate;
    if (po <= 0)
        return;
    clsProd& p = prod();
    QSqlQuery q(p.dbconnection);
    q.prepare(QStringLiteral("SELECT PODateT, COALESCE(IsOpenPO, 0) FROM PurchPO WHERE POId = ?"));
    q.addBindValue(po);
    if (!q.exec() || !q.next())
        return;
    m_order.id = po;
    m_order.date = storedDate(q.value(0));
    m_order.open = q.value(1).toInt() != 0;
    q.prepare(QStringLiteral("SELECT ItemId FROM PurchPOsub WHERE POId = ?"));
    q.addBindValue(po);
    if (q.exec())
        while (q.next())
            m_order.items.insert(q.value(0).toLongLong());
}

// Takes an order by its number, with its date and cost centre. The lines and the date are cleared
// before the search, so a number that names no order does not keep those of the previous one. The
// result is that of loadItemList: true means the user was told that an order is missing.
bool frmPurchaseGRN::pickOrder(const QString& poNo)
{
    showOrderNo(poNo);
    lines().clearLines();
    setDateOrBlank(dtpPODate, QDate());
    takeOrder(orderOfNumber(poNo), poNo);
    if (m_order.id > 0) {
        dtpPODate->setDate(m_order.date);
        lblOpenPO->setText(m_order.open ? QStringLiteral("This is an Open PO.") : QString());
        selectCostCentre(cmbCostCntr,
                         prod().Retrieve_Id(QStringLiteral("SELECT CostCntrId FROM PurchPO WHERE POId = ?"), {m_order.id}).toLongLong());
    }
    return loadItemList(ItemListLoad::TellMissingOrder);
}

void frmPurchaseGRN::orderBoxLeft()
{
    const QString typed = cmbPONo->currentText().trimmed();
    if (m_filling || typed == m_order.no)
        return;  // taken already: picked, shown, or left before
    // Typing emptied the lines; the order's date and cost centre come with it.
    setDateOrBlank(dtpPODate, QDate());
    takeOrder(orderOfNumber(typed), typed);
    lblOpenPO->setText(m_order.open ? QStringLiteral("This is an Open PO.") : QString());
    if (m_order.id > 0) {
        dtpPODate->setDate(m_order.date);
        selectCostCentre(cmbCostCntr,
                         prod().Retrieve_Id(QStringLiteral("SELECT CostCntrId FROM PurchPO WHERE POId = ?"), {m_order.id}).toLongLong());
    }
    loadItemList(ItemListLoad::Quietly);
}

// Switches between orders that share a number. Say number 15 is order 7 of 1 April and order 31 of
// 3 May: changing the date to 3 May moves m_order from 7 to 31 and reads the balance of each row
// anew. An empty number leaves nothing to search by.
void frmPurchaseGRN::orderDateLeft()
{
    const QDate shown = dateOrNull(dtpPODate);
    if (m_filling || m_order.no.isEmpty() || shown == m_order.date)
        return;
    // Another date: the vendor's order of that number and date, as a saved GRN names
    // it (none when there is none); the lines stay, with that order's balances.
    const int before = m_order.id;
    takeOrder(grnOrderId(prod().dbconnection, m_vendor, m_order.no, shown), m_order.no, shown);
    // The same order, or again none: takeOrder has already renewed the date in m_order, and the
    // balances on screen still hold.
    if (m_order.id == before)
        return;
    lblOpenPO->setText(m_order.open ? QStringLiteral("This is an Open PO.") : QString());
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        refreshBalance(r);
    loadItemList(ItemListLoad::Quietly);
}

// Settles which items the lookup lists will offer. The result does not say whether there are
// items: true means that the missing order message was shown, false covers the rest, including a
// vendor not chosen yet.
bool frmPurchaseGRN::loadItemList(ItemListLoad how)
{
    lstItemName->clear();
    lstItemCode->clear();
    const int v = vendorCode();
    if (v <= 0)
        return false;
    // Which items the lists offer is settled now, by the vendor and order on screen;
    // reading them waits until a cell or a lookup needs them, as a shown GRN is
    // mostly only looked at and a vendor without items offers the whole item master.
    QString where;
    QVariantList values;
    // Three sources follow. With an order, its own items; for a vendor who has orders but a shown
    // GRN that names none, the condition stays empty and the whole item master is read; for a
    // vendor without orders, the items linked to that vendor.
    if (m_order.id > 0 || vendorHasOrdersNow()) {
        const int po = m_order.id;
        if (po <= 0 && isNewState()) {
            // An order has to be picked first.
            if (how != ItemListLoad::TellMissingOrder)
                return false;
            msgInfo(QStringLiteral("check 'YOUR ORDER NO' i.e Purchase order ..."), title());
            if (cmbPONo->isEnabled())
                cmbPONo->setFocus();
            return true;
        }
        if (po > 0) {
            where = QStringLiteral("AND ItemId IN (SELECT ItemId FROM PurchPOsub WHERE POId = ?)");
            values = {po};
        }
    } else {
        where = QStringLiteral("AND ItemId IN (SELECT ItemId FROM Itemsub WHERE NameId = ? AND ClassId = 3)");
        values = {v};
    }
    // The condition and its values are captured by copy because this runs later, when the locals
    // of loadItemList are gone. Changing the vendor or order afterwards does not change them;
    // loadItemList has to be called again for that.
    auto fill = [this, where, values] {
        clsProd& p = prod();
        auto read = [&](const QString& w, const QVariantList& vs) {
            // The two lists hold the reverse of what their names suggest: lstItemName gets the
            // item codes with their ids, lstItemCode the distinct item names.
            load_list(p, lstItemName, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 %1 ORDER BY ItemCode").arg(w), vs);
            load_list1(p, lstItemCode, QStringLiteral("SELECT DISTINCT ItemName FROM Item WHERE Hide = 0 %1 ORDER BY ItemName").arg(w), vs);
        };
        if (!where.isEmpty()) {
            read(where, values);
            // An order or vendor without visible items falls through to the whole item master, so
            // the lists do not stay empty on that account.
            if (lstItemName->count() > 0)
                return;
        }
        read(QString(), {});
    };
    defer_list(lstItemName, fill);
    defer_list(lstItemCode, fill);
    return false;
}

// What the shown GRN itself has drawn from the order now in m_order, for one item. After a switch
// to another order the draw on the former one is not counted. A new GRN has drawn nothing.
Quantity frmPurchaseGRN::ownDraw(qint64 itemId) const
{
    const int key = shownKey();
    if (isNewState() || key <= 0)
        return Quantity();
    return Decimal::fromVariant(const_cast<frmPurchaseGRN*>(this)->prod().Retrieve_Id(
                                    QStringLiteral("SELECT SUM(QtyReduced) FROM PurchPOTrack WHERE PurchId = ? AND ItemId = ? AND POId = ?"),
                                    {key, itemId, m_order.id}))
        .qty();
}

// Writes a row's order balance and its limit mark together, since ValidateGrn relies on the mark
// to know what the figure means. The figure is blank when no order is drawn on and 0 for a row
// without a known item.
void frmPurchaseGRN::refreshBalance(int row)
{
    if (!orderDrawn()) {
        msflex->setTextMatrix(row, ColPoBal, QString());
        msflex->setCellLimitMark(row, ColPoBal, false);
        return;
    }
    const qint64 item = lines().itemIdOf(row);
    if (item <= 0) {
        msflex->setTextMatrix(row, ColPoBal, QStringLiteral("0"));
        msflex->setCellLimitMark(row, ColPoBal, false);
        return;
    }
    const bool own = !isNewState() && shownKey() > 0
                     && prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM PurchaseSub WHERE PurchId = ? AND ItemId = ?"), {shownKey(), item});
    // The order's open balance is already reduced by what this GRN drew, so that is added back to
    // give what the row may hold. Ordered 100, drawn 30 here and 20 by other GRNs: 50 are open,
    // and the row shows 50 + 30 = 80, marked as including its own draw.
    const Quantity balance = poItemBalance(prod().dbconnection, m_order.id, int(item)) + (own ? ownDraw(item) : Quantity());
    msflex->setTextMatrix(row, ColPoBal, limitText(balance));
    msflex->setCellLimitMark(row, ColPoBal, own);
}

// Keeps the dependent cells of a row in step: a new item code renews the balance, a new received
// quantity is held to the order's limit, and the quantity to stock follows the quantity received.
// That last write comes back here as a change of ColToStock and ends at the column test, so it
// does not loop.
void frmPurchaseGRN::onCellChanged(int row, int col)
{
    if (m_filling)
        return;
    if (col == ColCode) {
        refreshBalance(row);
        return;
    }
    if (col != ColRecd && col != ColRej)
        return;
    if (col == ColRecd && orderDrawn()) {
        refreshBalance(row);
        const qint64 item = lines().itemIdOf(row);
        const Quantity limit = item > 0 ? poItemBalance(prod().dbconnection, m_order.id, int(item)) + ownDraw(item) : Quantity();
        if (msflex->decimalAt(row, ColRecd) > limit) {
            // Set across the message and the proposal, so that a cell change made by them does not
            // start this check again. With a limit of 80 and 95 typed, the user is told and 80 is
            // proposed. A row without a known item has a limit of 0.
            m_filling = true;
            msgStop(QStringLiteral("Qty should not be greater than ") + limit.toPlainString(), title());
            proposeInCell(*msflex, row, ColRecd, limit.toPlainString());
            m_filling = false;
        }
    }
    msflex->setTextMatrix(row, ColToStock, msflex->TextMatrix(row, ColRecd));
}

// ---- New and showing -----------------------------------------------------------------------------

void frmPurchaseGRN::onNewDocument()
{
    // The maximum goes first: on a screen left open overnight it may still be yesterday, and
    // today's date would be clamped to it.
    dtpDCDate->setMaximumDate(Clock::today());
    dtpDCDate->setDate(Clock::today());
    lblOpenPO->clear();
    lblPOCancl->clear();
    cmbPONo->clear();
    setDateOrBlank(dtpPODate, QDate());
    m_vendor = 0;
    m_order = {};
    lstItemName->clear();
    lstItemCode->clear();
    // The number is a proposal for display; makeWrite does not hand it on.
    PurchId->setText(QString::number(proposedGrnId(prod().dbconnection)));
    cmbVendor->setFocus();
}

void frmPurchaseGRN::showDocument(const Recordset& row) { ShowGrn(row); }

void frmPurchaseGRN::ShowGrn(const Recordset& row)
{
    // Held until the grid is filled, so that setting the vendor's text and writing the cells do
    // not run the handlers. The steps build on each other: the vendor's code before the order
    // list, the number and date before takeOrder, and takeOrder before FillGrnGrid, which reads
    // the balances of m_order.
    m_filling = true;
    clsProd& p = prod();
    const int key = row.value(QStringLiteral("PurchId")).toInt();
    PurchId->setText(QString::number(key));
    m_vendor = row.value(QStringLiteral("VendorCode")).toInt();
    cmbVendor->setEditText(p.Retrieve_Name(QStringLiteral("SELECT VendorName FROM Vendor WHERE VendorCode = ?"), {m_vendor}));
    loadOrderList();
    showOrderNo(row.value(QStringLiteral("PONo")).toString().trimmed());
    txtDCNo->setText(row.value(QStringLiteral("DcNo")).toString().trimmed());
    const QDateTime when = stock::storedDateTime(row.value(QStringLiteral("GRNDate")));
    // Raised first where needed, as the box would otherwise clamp a later saved date and show the
    // GRN with a date it does not have. The challan date below is treated the same way.
    dtpGRNdate->setMaximumDateTime(std::max(when, dtpGRNdate->maximumDateTime()));
    dtpGRNdate->setDateTime(when);
    const QDate dc = storedDate(row.value(QStringLiteral("dcDateT")));
    dtpDCDate->setMaximumDate(std::max(dc, Clock::today()));
    dtpDCDate->setDate(dc);
    setDateOrBlank(dtpPODate, storedDate(row.value(QStringLiteral("PODateT"))));
    // The GRN's order: the vendor's of that number and date.
    const QString poNo = cmbPONo->currentText().trimmed();
    takeOrder(grnOrderId(p.dbconnection, m_vendor, poNo, dateOrNull(dtpPODate)), poNo, dateOrNull(dtpPODate));
    txtTransport->setText(row.value(QStringLiteral("Transport")).toString().trimmed());
    txtVehicleNo->setText(row.value(QStringLiteral("VehicleNo")).toString().trimmed());
    txtTransFrom->setText(row.value(QStringLiteral("transfrom")).toString().trimmed());
    txtTransTo->setText(row.value(QStringLiteral("transto")).toString().trimmed());
    cmbGRNType->setEditText(row.value(QStringLiteral("GRNType")).toString().trimmed());
    txtRem->setText(row.value(QStringLiteral("Remark")).toString().trimmed());
    selectCostCentre(cmbCostCntr, row.value(QStringLiteral("CostCntrId")).toLongLong());
    selectStore(cmbStore, row.value(QStringLiteral("tmpStoreId")).toLongLong());
    lines().clearLines();

    FillGrnGrid(key);
    m_filling = false;
    if (!msflex->hasDataRows())
        msgStop(declaration().messages.detailsNotFound, title());
    loadItemList(ItemListLoad::Quietly);
    // A total that differs from its open balance counts as paid in part or in full, for instance
    // TotVal 1000 with Balance 600. Nulls are read as 0, so a GRN with neither figure stays open.
    const bool paid = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Purchase WHERE PurchId = ? AND COALESCE(TotVal, 0) <> COALESCE(Balance, 0)"), {key});
    EnableGrnHeader(!paid);
}

// Opens or closes the boxes for the vendor, the challan number and date and the order number
// together. ShowGrn sets them by payment alone, linesEditable by its wider set of refusals.
void frmPurchaseGRN::EnableGrnHeader(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmbVendor, txtDCNo, dtpDCDate, cmbPONo})
        w->setEnabled(on);
}

// Puts the saved lines into the emptied grid. The left join keeps a line whose item is no longer
// in the item master, with a blank code and name, instead of dropping it silently.
void frmPurchaseGRN::FillGrnGrid(int key)
{
    clsProd& p = prod();
    QSqlQuery q(p.dbconnection);
    q.prepare(QStringLiteral("SELECT s.SlNo, i.ItemCode, i.ItemName, s.DNQty, s.Qty, s.RejQty FROM PurchaseSub s "
                             "LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.PurchId = ? ORDER BY s.SlNo"));
    q.addBindValue(key);
    const bool drawn = orderDrawn();
    const int po = m_order.id;
    if (q.exec()) {
        while (q.next()) {
            const int r = lines().addLine(q.value(0).toDouble(), q.value(1).toString(), q.value(2).toString(), cellQty(q.value(4)));
            msflex->setTextMatrix(r, ColDn, cellQty(q.value(3)));
            msflex->setTextMatrix(r, ColRej, cellQty(q.value(5)));
            msflex->setTextMatrix(r, ColToStock, cellQty(q.value(4)));
            const qint64 item = lines().itemIdOf(r);
            // This is the order's open balance without the GRN's own draw, and the cell gets no
            // limit mark. refreshBalance replaces it with the full limit and marks it once the row
            // is edited; ValidateGrn depends on that difference.
            msflex->setTextMatrix(r, ColPoBal, drawn ? limitText(poItemBalance(p.dbconnection, po, int(item))) : QString());
        }
    }
}

// Runs after the buttons have been set for the state of the screen, so it only takes Modify and
// Delete away for a cancelled order and does not turn them on. Both order notices are rewritten
// here, which also clears those of the GRN shown before.
void frmPurchaseGRN::onButtonsSet()
{
    const bool cancelled = !isNewState() && shownKey() > 0 && orderCancelled();
    if (cancelled) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    lblPOCancl->setText(cancelled ? QStringLiteral("This PO is cancelled") : QString());
    lblOpenPO->setText(m_order.id > 0 && m_order.open ? QStringLiteral("This is an Open PO.") : QString());
}

// Only the open lookup lists are put away. The lines and their balances stay, since a balance is
// asked for by order and item, not by store.
void frmPurchaseGRN::linesStoreChanged()
{
    lstItemName->hide();
    lstItemCode->hide();
}

// ---- checks ----------------------------------------------------------------------------------------

bool frmPurchaseGRN::linesEditable()
{
    // The same flag is served by event() when the window is activated; whichever comes first
    // clears it, so the lists are reloaded once.
    if (m_reloadItems) {
        m_reloadItems = false;
        loadItemList(ItemListLoad::Quietly);  // the missing order is told just below
    }
    const QString t = title();
    if (isNewState()) {
        if (vendorCode() <= 0) {
            msgStop(QStringLiteral("Please select a Vendor Name ....!!!"), t);
            cmbVendor->setFocus();
            return false;
        }
        // An order is demanded only when the list offers one; a vendor without open orders can
        // receive goods without it.
        if (cmbPONo->count() > 0 && m_order.id <= 0) {
            msgStop(QStringLiteral("Select A Purchase Order from the List!!!"), t);
            cmbPONo->setFocus();
            return false;
        }
        return true;
    }
    const int key = shownKey();
    clsProd& p = prod();
    QString refusal;
    // The first reason found is the one told: a credit note, then an invoice, then a payment. An
    // invoice number of nil, in whatever case and with spaces around it, counts as no invoice.
    if (p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Purchase WHERE SCNPurchId > 0 AND PurchId = ?"), {key}))
        refusal = QStringLiteral("Modification  not allowed , since Store Credit Note  already raised for this GRN!!!");
    else if (p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Purchase WHERE PurchId = ? AND InvNo IS NOT NULL AND lower(trim(InvNo)) <> 'nil'"), {key}))
        refusal = QStringLiteral("Modification not allowed with this GRN, since Invoice is made against this GRN!!!");
    else if (p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Purchase WHERE PurchId = ? AND COALESCE(TotVal, 0) <> COALESCE(Balance, 0)"), {key}))
        refusal = QStringLiteral("Modification is not Allowed in this context.");
    const bool ok = refusal.isEmpty();
    EnableGrnHeader(ok);
    if (!ok) {
        lines().hideEditors();
        msgStop(refusal, t);
    }
    return ok;
}

// Stops at the first row that fails, tells why and opens the editor on the cell at fault. With
// orders in play an item must be on the order; otherwise it must exist in the item master. Both
// the delivery note quantity and the received quantity must be above zero.
bool frmPurchaseGRN::CheckGrnRows()
{
    const QString t = title();
    if (!msflex->hasDataRows()) {
        msgInfo(QStringLiteral("Please Enter the item details by clicking the grid heading..."), t);
        return false;
    }
    // The rows are checked against the order as it was taken (and a line it has been
    // given since): one deleted or cancelled since is refused by the save, naming it.
    const bool orders = m_order.id > 0 || vendorHasOrdersNow();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        auto fail = [&](const QString& text, MsgIcon icon, int col) {
            msgBox(text, MsgButtons::Ok, icon, t);
            lines().placeEditor(r, col);
            return false;
        };
        const QString code = msflex->TextMatrix(r, ColCode).trimmed();
        const qint64 item = lines().itemIdOf(r);
        if (orders) {
            // The item set taken with the order answers first, so the database is asked only for
            // an item missing from it, which may have been added to the order since.
            if (item <= 0
                || (!m_order.items.contains(item)
                    && !prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM PurchPOsub WHERE POId = ? AND ItemId = ?"), {m_order.id, item})))
                return fail(GrnItemNotOnOrderText, MsgIcon::Exclamation, ColCode);
        } else if (code.isEmpty()) {
            return fail(QStringLiteral("Enter the Item. ..."), MsgIcon::Critical, ColCode);
        } else if (item <= 0) {
            return fail(code + QStringLiteral("Item. does not exist ... "), MsgIcon::Critical, ColCode);
        }
        bool ok = false;
        const Decimal dn = msflex->decimalAt(r, ColDn, &ok);
        if (!ok || dn.isZero() || dn.isNegative())
            return fail(QStringLiteral("Enter the Valid Quantity as per Delivery Note"), MsgIcon::Information, ColDn);
        const Decimal recd = msflex->decimalAt(r, ColRecd, &ok);
        if (!ok || recd.isZero() || recd.isNegative())
            return fail(QStringLiteral("Enter the Valid Quantity Received"), MsgIcon::Information, ColRecd);
    }
    return true;
}

bool frmPurchaseGRN::validateDocument()
{
    // An order box or date still being edited (Save reached by its key) is taken as
    // leaving it takes it.
    orderBoxLeft();
    orderDateLeft();
    return ValidateGrn();
}

bool frmPurchaseGRN::ValidateGrn()
{
    const QString t = title();
    if (vendorCode() <= 0) {
        msgStop(QStringLiteral("Please Select a Vendor....."), t);
        cmbVendor->setFocus();
        return false;
    }
    // Another vendor typed over a shown GRN, not picked: its lines and order are still
    // those of the vendor it was shown with.
    const QString vendor = isNewState()
        ? QString()
        : prod().Retrieve_Name(QStringLiteral("SELECT VendorName FROM Vendor WHERE VendorCode = ?"), {m_vendor});
    if (!isNewState() && cmbVendor->currentText().trimmed().compare(vendor.trimmed(), Qt::CaseInsensitive) != 0) {
        refuseOrderOrGoodsTypedOver(vendor, m_order.id > 0 ? QStringLiteral("order ") + m_order.no : QString(),
                                    QStringLiteral("draws on"), QStringLiteral("receives"));
        return false;
    }
    if (cmbStore->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a Store from the list"), t);
        cmbStore->setFocus();
        return false;
    }
    if (txtDCNo->text().trimmed().isEmpty()) {
        msgStop(QStringLiteral("Enter the DC Number..... "), t);
        txtDCNo->setFocus();
        return false;
    }
    if (!isvalid_CostCenter(cmbCostCntr)) {
        msgBox(QStringLiteral("Please Select an existing CostCenter...."), MsgButtons::Ok, MsgIcon::Question, t);
        cmbCostCntr->setFocus();
        return false;
    }
    // An empty grid skips this test so that CheckGrnRows can tell the user how to begin entering
    // lines.
    if (msflex->hasDataRows() && !msf_check_valid_itm(msflex, ColCode, QStringLiteral("Part No./ Items"))) {
        lines().placeEditor(msflex->firstDataRow(), ColCode);
        return false;
    }
    if (!CheckGrnRows())
        return false;
    // Every row within the order's balance as the grid shows it (a shown GRN's rows
    // whose balance holds what it drew itself, in red). The save draws what the order
    // has open then and refuses the excess.
    if (orderDrawn()) {
        for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
            // An unmarked row of a shown GRN still has the balance from FillGrnGrid, without its
            // own draw. Ordered 100 with 80 drawn by this GRN leaves 20 on show; comparing 80 with
            // 20 would refuse a GRN nobody had changed. Once edited, the row shows 20 + 80 = 100
            // and is checked against that.
            if (msflex->TextMatrix(r, ColPoBal).trimmed().isEmpty() || (!isNewState() && !msflex->cellLimitMark(r, ColPoBal)))
                continue;
            const Decimal limit = msflex->decimalAt(r, ColPoBal);
            if (msflex->decimalAt(r, ColRecd) > limit) {
                msgStop(grnExcessText(r, limit.qty()), t);
                lines().placeEditor(r, ColRecd);
                return false;
            }
        }
    }
    return true;
}

bool frmPurchaseGRN::numberTaken(bool adding) { return CheckDuplicateGrnDc(adding); }

// What must be unique is the vendor's challan number and date, not the GRN number. When modifying,
// the shown GRN's key is passed so that it does not clash with itself; when adding, 0 is passed. A
// lookup that reports failure through ok is treated like a clash, so the save does not go ahead on
// an unanswered question.
bool frmPurchaseGRN::CheckDuplicateGrnDc(bool adding)
{
    bool ok = true;
    if (!grnDcTaken(prod().dbconnection, vendorCode(), txtDCNo->text(), dtpDCDate->date(), adding ? 0 : shownKey(), &ok) && ok)
        return false;
    msgStop(adding ? GrnDcTakenText : GrnDcConflictText, title());
    cmbVendor->setFocus();
    return true;
}

// An empty text means the change is allowed; true means it was refused and the user has been told.
// The database is asked again here because an invoice or payment may have come since the GRN was
// shown.
bool frmPurchaseGRN::refuseModify()
{
    const QString refusal = grnChangeRefusal(prod().dbconnection, shownKey(), QStringLiteral("Modification"));
    if (refusal.isEmpty())
        return false;
    msgStop(refusal, title());
    return true;
}

bool frmPurchaseGRN::refuseDelete()
{
    const QString refusal = grnChangeRefusal(prod().dbconnection, shownKey(), QStringLiteral("Deletion"));
    if (refusal.isEmpty())
        return false;
    msgStop(refusal, title());
    return true;
}

// Copies the screen into a GrnData of its own, so the write does not depend on the widgets
// afterwards. Of each line the serial number, item code and the delivered, received and rejected
// quantities go along; the quantity to stock and the balance are display figures and stay behind.
std::unique_ptr<DocumentWrite> frmPurchaseGRN::makeWrite()
{
    GrnData d;
    d.grnDate = dtpGRNdate->dateTime();
    d.vendorCode = vendorCode();
    d.vendorName = cmbVendor->currentText().trimmed();
    d.storeId = int(linesStoreId());
    d.dcNo = txtDCNo->text();
    d.dcDate = dtpDCDate->date();
    d.poNo = cmbPONo->currentText();
    d.poDate = dateOrNull(dtpPODate);
    // The order as it was taken, never looked up again here.
    d.poId = m_order.id;
    d.transport = txtTransport->text();
    d.vehicleNo = txtVehicleNo->text();
    d.transFrom = txtTransFrom->text();
    d.transTo = txtTransTo->text();
    d.remark = txtRem->text();
    d.grnType = cmbGRNType->currentText();
    d.costCentreId = int(costCentreIdOf(cmbCostCntr));
    d.storeName = cmbStore->currentText().trimmed();
    d.costCentreName = cmbCostCntr->currentText().trimmed();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        d.lines.append({parseNumber(msflex->TextMatrix(r, ColSl)).toDouble(), msflex->TextMatrix(r, ColCode).trimmed(),
                        msflex->decimalAt(r, ColDn), msflex->decimalAt(r, ColRecd), msflex->decimalAt(r, ColRej)});
    return std::make_unique<GrnWrite>(std::move(d));
}

void frmPurchaseGRN::tellRefusal(const DocOutcome& refusal)
{
    const bool order = refusal.field == QLatin1String("order");
    if (order && !isNewState()) {
        // The shown GRN's order deleted or cancelled meanwhile: the GRN as it now stands
        // (a cancelled order's GRN can no longer change).
        showAsItStands(refusal.text);
        return;
    }
    DcScreen::tellRefusal(refusal);
    if (order) {
        // The order picked is gone or cancelled: the list offers the vendor's orders as
        // they stand, and the lines show no balance of it.
        m_order = {};
        loadOrderList();
        setDateOrBlank(dtpPODate, QDate());
        lblOpenPO->clear();
        for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
            refreshBalance(r);
    } else if (refusal.field == QLatin1String("vendor")) {
        reloadVendorList();
    }
    for (auto [field, box] : {std::pair{"vendor", cmbVendor}, {"store", cmbStore}, {"costCentre", cmbCostCntr}, {"order", cmbPONo}})
        if (refusal.field == QLatin1String(field) && box->isEnabled())
            box->setFocus();
}

// Text that is not a whole number, such as 12a, or one too large for an int gives 0 without asking
// the database, the same answer as for a number no GRN has.
int frmPurchaseGRN::findDocument(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    return prod().Retrieve_Id(QStringLiteral("SELECT PurchId FROM Purchase WHERE PurchId = ?"), {n}).toInt();
}

// ---- print and keys -----------------------------------------------------------------------------

void frmPurchaseGRN::printDocument()
{
    // No value means the print was not to go ahead. The rest is taken from the boxes and the grid
    // as they stand.
    const std::optional<int> perPage = grnPrintRows(*this, GrnPrintTopic);
    if (!perPage)
        return;
    clsProd& p = prod();
    GrnPrintData d;
    // Without a company row the heading stays empty; the print goes on.
    d.printHead = p.Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc"));
    d.grnType = cmbGRNType->currentText().trimmed();
    d.vendorName = cmbVendor->currentText().trimmed();
    d.vendorAddr = p.Retrieve_Name(QStringLiteral("SELECT VendorAddr FROM Vendor WHERE VendorName = ?"), {d.vendorName});
    d.grnNo = PurchId->text().trimmed();
    d.grnDate = dtpGRNdate->date();
    d.costCentre = cmbCostCntr->currentText().trimmed();
    d.poNo = cmbPONo->currentText().trimmed();
    d.poDate = dateOrNull(dtpPODate);
    d.dcNo = txtDCNo->text().trimmed();
    d.dcDate = dtpDCDate->date();
    d.transport = txtTransport->text();
    d.vehicleNo = txtVehicleNo->text();
    d.remark = txtRem->text();
    const int po = m_order.id;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const qint64 item = lines().itemIdOf(r);
        GrnPrintData::Line l = grnPrintLine(*this, r, item, ColDn, ColRecd);
        // The lot keeps the net rate to paise; the print shows it exact, so that the
        // amount is the received quantity times the rate on the page.
        if (po > 0)
            l.rate = orderNetRate(p.dbconnection, po, int(item), true);
        d.lines.append(l);
    }
    previewGrnPrint(*this, GrnPrintTemplate, d, *perPage);
}

// True means the key was dealt with, also when the user was merely told why nothing opened, so
// that the base class does not act on it too.
bool frmPurchaseGRN::functionKey(int key)
{
    const QString t = title();
    if (key == Qt::Key_F5) {
        if (rights::value(prod().dbconnection, session().CurrentUserId, QStringLiteral("mnuItem")) > rights::View) {
            // Asked for before the item master opens, so that coming back to this window already
            // finds the request and new items appear in the lists.
            reloadItemListsOnNextActivation();
            if (auto& open = handover::itemMasterOpener())
                open(*this, this);
        } else {
            msgInfo(QStringLiteral("You have no rights to add New Items!!! Contact your administrator!!!"), t);
        }
        return true;
    }
    if (key == Qt::Key_F11) {
        const QString no = cmbPONo->currentText().trimmed();
        if (no.isEmpty()) {
            msgStop(QStringLiteral("Invalid PO Number...!!!"), t);
            return true;
        }
        // Typing in the order box empties m_order, so F11 pressed before the box is left has no
        // order yet; the number in the box is then looked up for the vendor.
        const int po = orderId() > 0 ? orderId()
                                     : prod().Retrieve_Id(QStringLiteral("SELECT POId FROM PurchPO WHERE PONo = ? AND VendorCode = ?"),
                                                          {no, vendorCode()})
                                           .toInt();
        if (po <= 0) {
            msgStop(QStringLiteral("PO Number Not Exists...!!!"), t);
            return true;
        }
        if (auto& open = handover::orderHistoryOpener())
            open(QStringLiteral("PURCH"), po, this);
        return true;
    }
    return DocumentScreen::functionKey(key);
}

bool frmPurchaseGRN::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && m_reloadItems) {
        // Cleared before the reload: that may show a message, and closing it activates this window
        // again, which would otherwise start another reload.
        m_reloadItems = false;
        loadItemList(ItemListLoad::TellMissingOrder);
    }
    return DocumentScreen::event(e);
}

} // namespace velto
