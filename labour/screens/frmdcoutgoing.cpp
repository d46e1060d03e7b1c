/*
 * Screen for the challans that send job-work goods back to a customer. Choices narrow from top to
 * bottom: the customer fills the orders, the order fills the customer's inward DCs, and these
 * together decide which items and balances the lines may draw on, so a change higher up empties
 * the grid. Each line is held to limits computed from the database, and entry() gathers the
 * controls into the record that OutwardDcWrite receives. While m_refreshing is set the combo
 * handlers stay quiet, and while m_adjusting is set the grid's change handler does. Several lists
 * and limits also depend on m_link, which says whether the customer's work orders restrict them.
 */
#include "labour/screens/frmdcoutgoing.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/proposedfigure.h"
#include "labour/dcoutgoing.h"
#include "labour/dcoutgoingprint.h"
#include "documents/docbalancedraw.h"
#include "stock/stockledger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace velto {

namespace {

// The format, both heading lists and the widths each hold ten entries in the same column order, so
// a column added or moved has to change in all of them as well as in the column constants.
const QString GridFormat = QStringLiteral(" Sl.No | Item Code / Part No. | Particulars | Qty | Remarks | stkQty | QtyOnHand | PO BalQty | DC No | DC Date ");
const QStringList NewHeadings{"Sl.No", "Item Code / Part No.", "Particulars", "Qty", "Remarks", "stkQty", "QtyOnHand", "PO BalQty",
                              "DC No", "DC Date"};
// Used once a stored DC is on the screen. The last two headings are plural because a drawn line
// can carry the numbers and dates of several DCs inwards.
const QStringList ShownHeadings{"Sl.No", "Item Code / Part No.", "Particulars", "Qty", "Remarks", "stkQty", "QtyOnHand", "PO Bal Qty",
                                "DC Nos", "DC Dates"};
const QList<int> Widths{44, 150, 230, 70, 110, 70, 90, 80, 150, 150};

// A blank or unreadable cell counts as zero. validateDocument relies on this: a line whose
// quantity cannot be read is refused the same way as a line with quantity 0.
Quantity cellQty(const FlexGrid* g, int row, int col)
{
    const Decimal d = parseNumber(g->TextMatrix(row, col).trimmed());
    return d.isValid() ? d.qty() : Quantity();
}

} // namespace

// Builds the fields, the grid and the links, then connects the handlers. Nothing is read from the
// database here; that waits for onLoad and onNewDocument, when the screen's state is known.
frmDCOutgoing::frmDCOutgoing(QWidget* parent) : DcScreen(QStringLiteral("frmDCOutgoing"), QStringLiteral("mnuLabDCout"), parent)
{
    DocDecl d = dcDeclaration(QStringLiteral("DcOutgoingInv"), QStringLiteral("DcId"));
    d.messages.saveQuestion = QStringLiteral("Are You Sure To Save ?");
    d.messages.modified = QStringLiteral("Record Modified .");
    d.messages.notFound = QStringLiteral(" NO DC exists with this No. !!!");
    d.messages.detailsNotFound = QStringLiteral("Details Not found .");
    setDeclaration(d);
    setCaptions(QStringLiteral("Delivery  Challan - Outwords"), QStringLiteral("Search DC No."));
    setHelpPage(QStringLiteral("TransLabDCOut.htm"));

    cmbCust = addParty({QStringLiteral("cmbCust"), QStringLiteral("To Customer"), QString(),
                                           QStringLiteral("ISSUE  FROM  STORE"), StoreKind::CanIssue});
    addOurChallan(QStringLiteral("Our DC NO."));
    txtDcID = addIdBox(QStringLiteral("txtDcID"), QStringLiteral("DcId"), 1);
    addOrder(QStringLiteral("Customer PO"), QStringLiteral("PO Date"));
    std::tie(cmbRefDCno, dtpRefDcDate) = addReference(QStringLiteral("cmbRefDCno"), QStringLiteral("* Customer DC"),
                                                     QStringLiteral("dtpRefDcDate"), QStringLiteral("* Customer DC Date"));
    addTransport(QStringLiteral("* Vehicle Number "));
    txtRem = addRemarksBox(QStringLiteral("txtRem"), QStringLiteral("* Remarks"), 0);
    txtgirno = addTextBox(QStringLiteral("txtgirno"), QStringLiteral("GIR NO"), 12, 1);
    // The cost centre comes from the customer's DC and is only read here: a sunken
    // box of a text box's height shows where it goes while it is still empty.
    lblCostCntr = new QLabel;
    lblCostCntr->setObjectName(QStringLiteral("lblCostCntr"));
    lblCostCntr->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    lblCostCntr->setMargin(2);
    lblCostCntr->setMinimumHeight(QLineEdit().sizeHint().height());
    addField(QStringLiteral("* Cost Center"), lblCostCntr, 1);
    chkDCSigned = new QCheckBox(QStringLiteral("Signed and Returned"));
    chkDCSigned->setObjectName(QStringLiteral("chkDCSigned"));
    addField(QString(), chkDCSigned, 1);

    ItemLineColumns c;
    c.code = ColCode;
    c.name = ColPart;
    c.qty = ColQty;
    c.remarks = ColRem;
    c.nameMaxLength = 200;
    c.remarksMaxLength = 100;
    setLines(GridFormat, c);
    setLineWidths(Widths);
    // The loop takes every column from the stock to the DC dates as one unbroken run. These cells
    // are worked out by the screen, never typed, so a typed column must not be placed between
    // them.
    for (int col = ColStock; col <= ColDcDates; ++col)
        msflex->setColDisplayOnly(col, true);
    // Only the three limit columns are figures. The DC numbers and dates after them hold text, so
    // this run stops at the order balance.
    for (int col = ColStock; col <= ColOrder; ++col)
        msflex->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigures({ColStock, ColInward, ColOrder}, FlexGrid::Figure::Quantity);
    // A shown challan's DC numbers and dates are lists of text, given up as the rest is.
    msflex->setGivingCols({ColPart, ColCode, ColRem, ColDcNos, ColDcDates});
    lstItemName->setObjectName(QStringLiteral("lstItemCode"));  // the codes
    lstItemCode->setObjectName(QStringLiteral("lstProduct"));   // the particulars
    // A second name for the same list widget, not another list. loadParticulars fills it with
    // product names, while loadItemList fills lstItemName with item codes, which is the reverse of
    // what the two member names suggest.
    lstProduct = lstItemCode;
    lstItemName->setToolTip(QStringLiteral("Double Click to Select a Item/Component"));
    lstProduct->setToolTip(QStringLiteral("Double Click to Select a Product"));

    addHint(QStringLiteral("lblNotes"), QStringLiteral("Notes-->"));
    lblRemHelp = addHint(QStringLiteral("lblRemHelp"), QStringLiteral("\n   Type NV in Remarks for \n   the Particulars that has \n   No Invoice Value"));
    lblRemHelp->hide();
    // It comes and goes with the remarks cell open, in room kept for it: wrapped, so that
    // the room it keeps widens the screen no more than it must.
    lblRemHelp->setWordWrap(true);
    // Showing and hiding the hint happens each time a remarks cell opens or closes; without the
    // kept room the layout would shift under the user while typing.
    keepPlaceWhenHidden({lblRemHelp});
    addHint(QStringLiteral("lblF11"), QStringLiteral("Press  F11 Key  ---> PO Details"));
    addHint(QStringLiteral("lblPOBal"), QStringLiteral("+  PO Bal. Qty ---> Balance Qty.  to be Sent as per PO"));
    chkPreformat = new QCheckBox(QStringLiteral("Pre-Format"), this);
    chkPreformat->setObjectName(QStringLiteral("chkPreformat"));
    lblForm39 = ClickableLabel::link(this, "lblForm39", QStringLiteral("Form VAT 515"));
    lblRejRework = ClickableLabel::link(this, "lblRejRework", QStringLiteral("Rejections"));
    lblMoreDet = ClickableLabel::link(this, "lblMoreDet", QStringLiteral("Click me  for  DC No. Details"));
    addOrderNotices();
    extraRow()->addWidget(lblMoreDet);
    extraRow()->addStretch();
    auto* postProcess = new QLabel(QStringLiteral("Post Process-->"), this);
    postProcess->setObjectName(QStringLiteral("lblPostProcess"));
    extraRow()->addWidget(postProcess);
    extraRow()->addWidget(lblForm39);
    extraRow()->addSpacing(16);
    extraRow()->addWidget(lblRejRework);
    extraRow()->addSpacing(16);
    extraRow()->addWidget(chkPreformat);

    connect(lblForm39, &ClickableLabel::clicked, this, [this] { lblForm39_Click(); });
    connect(lblRejRework, &ClickableLabel::clicked, this, [this] { lblRejRework_Click(); });
    connect(lblMoreDet, &ClickableLabel::clicked, this, [this] { lblMoreDet_Click(); });
    onPartyPicked([this] { customerChosen(); });
    // On a new DC every change of the typed name counts as a choice of customer, so lists and
    // lines never belong to an earlier name. On a shown DC typing alone changes nothing here;
    // m_drawCust keeps the earlier customer and validateDocument refuses the mismatch.
    connect(cmbCust, &QComboBox::editTextChanged, this, [this] {
        if (isNewState() && !m_refreshing)
            customerChosen();
    });
    connect(cmbPONo, &QComboBox::activated, this, [this] { orderChosen(); });
    // Typing over the order number drops the lines and the item list, as both belonged to the
    // previous order. The remembered order is left in place: chosenOrderId compares its number
    // with the box and gives 0 while they differ.
    connect(cmbPONo, &QComboBox::editTextChanged, this, [this] {
        if (m_refreshing)
            return;
        emptyGrid();
        lstItemName->clear();
    });
    connect(cmbRefDCno, &QComboBox::activated, this, [this] { referenceChosen(); });
    connect(cmbRefDCno, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (m_refreshing)
            return;
        // Typing over a shown DC's reference is no pick; on a new DC, typing an
        // entry of the list picks it.
        m_refChosen = false;
        if (!isNewState())
            return;
        emptyGrid();
        // Setting the index replaces the text in the box and would call this handler again. The
        // signals are blocked, and the typed text is put back afterwards: with "DC-12" in the
        // list, typing "dc-12" selects that entry yet leaves the user's own letters standing.
        const QSignalBlocker quiet(cmbRefDCno);
        const int at = cmbRefDCno->findText(text.trimmed(), Qt::MatchFixedString);
        cmbRefDCno->setCurrentIndex(at);
        cmbRefDCno->setEditText(text);
        m_refChosen = at >= 0;
        // The cost centre follows the reference at once, and is emptied when the text matches no
        // entry, so that the centre of an earlier DC is not saved with this one.
        lblCostCntr->setText(at >= 0 ? prod().Retrieve_Name(QStringLiteral("SELECT c.CostCntr FROM DcIncoming d JOIN CostCenter c ON "
                                                                          "c.Id = d.CostCntrId WHERE d.CustId = ? AND d.DcNo = ?"),
                                                           {custId(), text.trimmed()})
                                     : QString());
    });
    // Only edits of the code and the quantity are acted on. The guard matters because onQtyChanged
    // writes a corrected quantity into the very cell it is answering for, which would otherwise
    // bring it straight back here.
    connect(msflex, &FlexGrid::cellChanged, this, [this](int row, int col) {
        if (m_adjusting)
            return;
        if (col == ColCode)
            onCodeChanged(row);
        else if (col == ColQty)
            onQtyChanged(row);
    });
    // An item picked from the list goes through the same step as a typed code, so particulars and
    // limits are filled either way.
    connect(msflex, &FlexGrid::picked, this, [this](int row, int col, const QString&) {
        if (col == ColCode)
            onCodeChanged(row);
    });
    connect(msflex, &FlexGrid::cellOpening, this, [this](int row, int col) { onCellOpening(row, col); });
    connect(msflex, &FlexGrid::cellOpened, this, [this](int, int col) { lblRemHelp->setVisible(col == ColRem); });
    connect(msflex, &FlexGrid::editorHidden, this, [this] { lblRemHelp->hide(); });
    // Enter picks the order the typed text begins and goes on to the customer's DC;
    // Enter there takes the DC typed and goes on to the transport.
    onOrderEnter([this] {
        orderChosen();
        return moveTo(cmbRefDCno);
    });
    onFieldEnter(cmbRefDCno, [this] {
        referenceChosen();
        return moveTo(txtTransport);
    });
    onFieldEntered(cmbRefDCno, [this] { referenceFocused(); });
}

// ---- reading the controls --------------------------------------------------------------

int frmDCOutgoing::custId() const
{
    // Typing over a picked name can leave the old index selected, so the index is trusted only
    // while its text still equals the box. Next comes a match in the list regardless of case, and
    // last the customer table, which also finds customers the list leaves out. An unknown name
    // should come out as 0, and callers test for a value above 0.
    if (cmbCust->currentIndex() >= 0 && cmbCust->currentText() == cmbCust->itemText(cmbCust->currentIndex()))
        return cmbCust->currentData().toInt();
    const int at = cmbCust->findText(cmbCust->currentText().trimmed(), Qt::MatchFixedString);
    if (at >= 0)
        return cmbCust->itemData(at).toInt();
    return const_cast<frmDCOutgoing*>(this)
        ->prod()
        .Retrieve_Id(QStringLiteral("SELECT CustId FROM Customer WHERE CustName = ?"), {cmbCust->currentText().trimmed()})
        .toInt();
}

QString frmDCOutgoing::poNo() const { return cmbPONo->currentText().trimmed(); }

// The order chosen from the list or shown with the DC, while the box still names it;
// 0 for a number typed over it, or none.
int frmDCOutgoing::chosenOrderId() const
{
    // Example: order 41 was picked as "PO-7". While the box reads "po-7" the result is 41; once it
    // reads "PO-70" the result is 0, although m_orderId still holds 41.
    return m_orderId > 0 && poNo().compare(m_orderNo, Qt::CaseInsensitive) == 0 ? m_orderId : 0;
}

// Id and number are always replaced together, since chosenOrderId can only judge the id by the
// number stored beside it. Passing 0 and an empty number forgets the order.
void frmDCOutgoing::takeOrder(int poId, const QString& poNo)
{
    m_orderId = poId;
    m_orderNo = poNo.trimmed();
}

// A reference DC counts as picked only when the user picked it (or a shown DC was
// saved with a picked one), never because the reference the draw filled in
// happens to be an entry of the list: that would restrict the draw and drop the
// lines' drawn inward-DC texts on an unchanged Modify.
bool frmDCOutgoing::refPicked() const
{
    // Three things are needed: the pick flag, a non-empty box, and a text that is either listed
    // or, on a shown DC, the one it was saved with. The answer steers the item list, the inward
    // balance and the entry handed to the save, so all three agree on the scope.
    const QString t = cmbRefDCno->currentText().trimmed();
    if (!m_refChosen || t.isEmpty())
        return false;
    // A shown DC's own pick stands even when that DC inwards, returned in full by
    // it, is no longer listed.
    return cmbRefDCno->findText(t, Qt::MatchFixedString) >= 0
           || (!isNewState() && t.compare(m_savedRef.trimmed(), Qt::CaseInsensitive) == 0);
}

// A snapshot of the controls at the moment of the call. Customer and cost centre ids are looked up
// again from the names on the screen, so the entry follows what the user sees. Lines are passed on
// even when incomplete; validateDocument is what turns those away.
OutwardDcEntry frmDCOutgoing::entry() const
{
    auto* self = const_cast<frmDCOutgoing*>(this);
    OutwardDcEntry e;
    e.dcId = shownKey();
    e.custId = custId();
    e.custName = cmbCust->currentText().trimmed();
    e.dcNo = txtDCNo->text();
    e.girNo = txtgirno->text();
    e.dcDate = dtpDCDate->dateTime();
    e.poNo = poNo();
    // The id goes along with the typed number, and is 0 when the number was typed over, so the
    // write can tell a chosen order from mere text.
    e.poId = chosenOrderId();
    e.poDate = dtpPODate->date();
    e.refDcNo = cmbRefDCno->currentText();
    e.refDcPicked = refPicked();
    e.refDcDate = dtpRefDcDate->date();
    e.transport = txtTransport->text();
    e.vehicleNo = txtVehicleNo->text();
    e.transFrom = txtTransFrom->text();
    e.transTo = txtTransTo->text();
    e.remark = txtRem->toPlainText();
    e.dcSigned = chkDCSigned->isChecked();
    e.costCntrId = self->prod()
                       .Retrieve_Id(QStringLiteral("SELECT Id FROM CostCenter WHERE CostCntr = ?"), {lblCostCntr->text().trimmed()})
                       .toInt();
    e.costCentreName = lblCostCntr->text().trimmed();
    e.storeId = int(linesStoreId());
    e.storeName = cmbStore->currentText().trimmed();
    e.stockLinked = m_stock;
    e.bookType = session().bookType;
    e.invoiceCautioned = invoiceCautioned();
    // An empty quantity cell is read as "0" so that it becomes a number. Other text goes to the
    // parser as it stands. Particulars and remarks are passed untrimmed.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        e.lines.append({msflex->TextMatrix(r, ColSl).trimmed(), msflex->TextMatrix(r, ColCode).trimmed(), msflex->TextMatrix(r, ColPart),
                        parseNumber(msflex->TextMatrix(r, ColQty).trimmed().isEmpty() ? QStringLiteral("0")
                                                                                      : msflex->TextMatrix(r, ColQty).trimmed()),
                        msflex->TextMatrix(r, ColRem)});
    return e;
}

// ---- lists -------------------------------------------------------------------------------

void frmDCOutgoing::loadCustomers(bool withBalance)
{
    // The earlier value of the flag is put back rather than false, because showDocument calls this
    // while its own refresh is running; clearing the flag here would let the rest of that refresh
    // set off the handlers. The other loaders do the same.
    const bool was = m_refreshing;
    m_refreshing = true;
    const QString text = cmbCust->currentText();
    // For a new DC only customers with some inward line still in balance are offered. For a shown
    // DC everyone who ever had a DC inwards is listed, since this very challan may have brought
    // the balance down to nothing.
    load_combo(prod(), cmbCust,
               withBalance ? QStringLiteral("SELECT c.CustId, c.CustName FROM Customer c WHERE c.CustId IN (SELECT d.CustId FROM "
                                            "DcIncoming d JOIN DcIncomingsub s ON s.DcId = d.DcId WHERE s.BalQty > 0) ORDER BY c.CustName")
                           : QStringLiteral("SELECT c.CustId, c.CustName FROM Customer c WHERE c.CustId IN (SELECT CustId FROM DcIncoming) "
                                            "ORDER BY c.CustName"));
    // Refilling loses the box's content, so its text is put back along with the matching entry.
    // When the name is no longer listed the index is -1 and the text alone remains.
    cmbCust->setCurrentIndex(cmbCust->findText(text, Qt::MatchFixedString));
    cmbCust->setEditText(text);
    m_refreshing = was;
}

// Lists the customer's orders that are neither tallied nor cancelled and leaves none chosen. The
// remembered order and the reference DC are dropped too, because both belonged to the customer or
// order shown before.
void frmDCOutgoing::loadWorkOrders()
{
    const bool was = m_refreshing;
    m_refreshing = true;
    load_combo(prod(), cmbPONo,
               QStringLiteral("SELECT POId, PONo FROM LabPO WHERE CustId = ? AND COALESCE(POTally, 0) = 0 AND COALESCE(cancl, 0) = 0 "
                              "ORDER BY POId"),
               {custId()});
    cmbPONo->setCurrentIndex(-1);
    cmbPONo->setEditText(QString());
    takeOrder(0, QString());
    cmbRefDCno->clear();
    m_refChosen = false;
    m_refreshing = was;
}

// Lists the customer's live inward DCs that are not yet tallied and keeps the text in the box. It
// reads the customer and the order number from the controls, so both have to be in place before
// the call.
void frmDCOutgoing::loadReferenceDcs()
{
    const bool was = m_refreshing;
    m_refreshing = true;
    const QString text = cmbRefDCno->currentText();
    cmbRefDCno->clear();
    const int cust = custId();
    if (cust > 0) {
        // On a new DC the order number narrows the list only when this customer has an order of
        // that number. With orders P1 and P2, "P1" lists the DCs inwards of P1, while an unknown
        // "P9" lists them for the whole customer. A shown DC is always narrowed by its order
        // number.
        const bool byOrder = !isNewState()
                             || prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM LabPO WHERE CustId = ? AND TRIM(PONo) = ?"), {cust, poNo()});
        if (byOrder)
            load_combo1(prod(), cmbRefDCno,
                        QStringLiteral("SELECT DcNo FROM DcIncoming WHERE CustId = ? AND COALESCE(cancl, 0) = 0 AND "
                                       "COALESCE(DcTally, 0) = 0 AND TRIM(PONo) = ? ORDER BY DcId"),
                        {cust, poNo()});
        else
            load_combo1(prod(), cmbRefDCno,
                        QStringLiteral("SELECT DcNo FROM DcIncoming WHERE CustId = ? AND COALESCE(cancl, 0) = 0 AND "
                                       "COALESCE(DcTally, 0) = 0 ORDER BY DcId"),
                        {cust});
    }
    cmbRefDCno->setCurrentIndex(cmbRefDCno->findText(text.trimmed(), Qt::MatchFixedString));
    cmbRefDCno->setEditText(text);
    m_refreshing = was;
}

// The items the customer's DCs inwards owe back (all items when they owe none), and
// the work-order link of the screen.
void frmDCOutgoing::loadItemList()
{
    lstItemName->clear();
    const int cust = custId();
    if (cust <= 0)
        return;
    const bool isNew = isNewState();
    // m_link is decided here as a side effect and then used by the limits, so this has to run
    // after a change of customer. A new DC is linked only if the customer has a live order; a
    // shown one if he has any order, because its own may have been closed since.
    m_link = isNew ? prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM LabPO WHERE CustId = ? AND COALESCE(POTally, 0) = 0 "
                                                        "AND COALESCE(cancl, 0) = 0"),
                                         {cust})
                   : prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM LabPO WHERE CustId = ?"), {cust});
    // Conditions and values grow side by side: each added question mark must be matched by a value
    // appended at the same step, or the later ones would bind to the wrong condition.
    QString where = QStringLiteral("d.CustId = ?");
    QVariantList values{cust};
    // A picked reference limits the items to that one DC and skips the tally test. Without a pick
    // a new DC leaves tallied inward DCs out, while a shown DC keeps them, as its own items may
    // come from one it completed.
    if (refPicked()) {
        where += QStringLiteral(" AND d.DcNo = ?");
        values << cmbRefDCno->currentText().trimmed();
    } else if (isNew) {
        where += QStringLiteral(" AND COALESCE(d.DcTally, 0) = 0");
        if (!m_link)
            where += QStringLiteral(" AND COALESCE(d.cancl, 0) = 0");
    }
    if (m_link) {
        where += QStringLiteral(" AND TRIM(d.PONo) = ?");
        values << poNo();
    }
    load_list(prod(), lstItemName,
              QStringLiteral("SELECT i.ItemId, i.ItemCode FROM Item i WHERE i.ItemId IN (SELECT s.ItemId FROM DcIncomingsub s JOIN "
                             "DcIncoming d ON d.DcId = s.DcId WHERE s.ItemId IS NOT NULL AND ")
                  + where + QStringLiteral(") ORDER BY i.ItemCode"),
              values);
    // The whole item master is read when the code cell first opens.
    if (lstItemName->count() == 0)
        defer_list(lstItemName,
                   [this] { load_list(prod(), lstItemName, QStringLiteral("SELECT ItemId, ItemCode FROM Item ORDER BY ItemCode")); });
}

void frmDCOutgoing::loadParticulars()
{
    load_list1(prod(), lstProduct, QStringLiteral("SELECT ProdName FROM ProductL ORDER BY ProdName"));
}

void frmDCOutgoing::emptyGrid()
{
    lines().clearLines();
}

// The order of the steps counts. loadWorkOrders clears order and reference, the reference list is
// then read with no order number, and the item list last, as it depends on both. Lines go first,
// since they were drawn on the earlier customer.
void frmDCOutgoing::customerChosen()
{
    if (m_refreshing)
        return;
    // Remembers whose balances the lines will draw on. validateDocument compares this with the
    // customer named in the box when a shown DC is modified.
    m_drawCust = custId();
    emptyGrid();
    loadWorkOrders();
    loadReferenceDcs();
    loadItemList();
}

// Runs for a pick from the list and for Enter in the order box. The lines are dropped even if the
// same order is chosen again, and the reference DCs and items are then read for the new order.
void frmDCOutgoing::orderChosen()
{
    emptyGrid();
    const int cust = custId();
    // The order chosen is the one the save draws on: taken here with its id.
    takeOrder(cmbPONo->currentIndex() >= 0 ? cmbPONo->currentData().toInt() : 0, poNo());
    if (m_orderId > 0 && cust > 0) {
        OutwardDcs dcs(prod().dbconnection);
        if (const auto o = dcs.chosenWorkOrder(m_orderId, cust, poNo())) {
            if (o->poDate.isValid())
                dtpPODate->setDate(o->poDate);
            m_openOrder = o->open;
        }
        lblOpenPO->setText(m_openOrder ? QStringLiteral("This is an Open PO.") : QString());
    }
    // The references come before the items, because refPicked looks the current text up in the
    // reference list that this call has just refilled.
    loadReferenceDcs();
    loadItemList();
}

void frmDCOutgoing::referenceChosen()
{
    // Set before the item list is read at the end, since refPicked needs it there. Enter on a text
    // that matches no entry clears the pick, and the items then come from all the DCs inwards that
    // are in scope.
    m_refChosen = cmbRefDCno->currentIndex() >= 0;
    emptyGrid();
    const QString no = cmbRefDCno->currentText().trimmed();
    lblCostCntr->setText(cmbRefDCno->currentIndex() < 0
                             ? QString()
                             : prod().Retrieve_Name(QStringLiteral("SELECT c.CostCntr FROM DcIncoming d JOIN CostCenter c ON c.Id = "
                                                                   "d.CostCntrId WHERE d.CustId = ? AND d.DcNo = ?"),
                                                    {custId(), no}));
    // The date of the picked DC is copied across. If no valid date is found the box keeps the date
    // it had.
    const QDate day = storedDate(prod().Retrieve_Name(QStringLiteral("SELECT DcDateT FROM DcIncoming WHERE CustId = ? AND DcNo = ?"),
                                                      {custId(), no}));
    if (day.isValid())
        dtpRefDcDate->setDate(day);
    loadItemList();
}

// On a new DC the reference list waits for the order: entering it with orders
// listed and none picked is refused, else the items are read again.
void frmDCOutgoing::referenceFocused()
{
    if (!isNewState())
        return;
    if (cmbRefDCno->count() == 0)
        loadReferenceDcs();
    if (cmbPONo->count() > 0 && cmbPONo->currentIndex() < 0) {
        msgStop(QStringLiteral("Select a Purchase Order from the List i.e. 'Customer Order No.' "), title());
        return;
    }
    loadItemList();
}

// DC numbers and dates are shown only for a stored DC, because a new one has drawn nothing yet.
// The stock column depends on m_stock instead, which must therefore be read before this is called.
void frmDCOutgoing::setDisplayHeadings(bool shown)
{
    msflex->setHeaders(shown ? ShownHeadings : NewHeadings);
    msflex->setColHidden(ColDcNos, !shown);
    msflex->setColHidden(ColDcDates, !shown);
    msflex->setColHidden(ColStock, !m_stock);
}

void frmDCOutgoing::headerEnabled(bool on)
{
    for (QWidget* w : QList<QWidget*>{cmbCust, txtDCNo, dtpDCDate, cmbPONo, dtpPODate, cmbRefDCno})
        w->setEnabled(on);
}

// The answer is taken from the wording of the refusal, so the words "Cash Flow" must stay in that
// message, spelled just so, for the lines of such a DC to be closed.
bool frmDCOutgoing::cashFlow()
{
    bool ok = true;
    const QString why = OutwardDcs(prod().dbconnection).changeRefusal(shownKey(), QStringLiteral("Modification"), &ok);
    return why.contains(QLatin1String("Cash Flow"));
}

// A DC of a cancelled DC inwards or work order can be neither modified nor deleted.
void frmDCOutgoing::SetButtonsByRights()
{
    // The base class sets the buttons by rights first. The notice may then only switch Modify and
    // Delete off; in the other order the rights could switch them on again for a cancelled DC.
    DocumentScreen::SetButtonsByRights();
    if (shownKey() > 0)
        refreshCancelNotice();
    else
        lblPOCancl->clear();
}

// Puts the two cancel flags, gathered by showDocument, into words and locks the buttons. It never
// enables a button, so lifting the lock takes another pass through SetButtonsByRights.
void frmDCOutgoing::refreshCancelNotice()
{
    QString t;
    if (m_inCancelled && m_poCancelled)
        t = QStringLiteral("This Inwards DC and PO are cancelled");
    else if (m_inCancelled)
        t = QStringLiteral("This Inwards DC is cancelled");
    else if (m_poCancelled)
        t = QStringLiteral("This PO is cancelled");
    lblPOCancl->setText(t);
    if (m_inCancelled || m_poCancelled) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
}

// ---- life cycle ----------------------------------------------------------------------------

void frmDCOutgoing::onLoad()
{
    // Read first, because setDisplayHeadings below shows or hides the stock column by it.
    m_stock = OutwardDcs(prod().dbconnection).stockLinked();
    chkPreformat->setChecked(prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM Misc WHERE LbrPreFormatDC <> 0")));
    loadCustomers(false);
    setDisplayHeadings(false);
    // Order and reference dates may not lie in the future. showDocument raises these maxima for a
    // stored DC with a later date, as a date box would otherwise cut the stored date back to its
    // maximum.
    dtpPODate->setMaximumDate(Clock::today());
    dtpRefDcDate->setMaximumDate(Clock::today());
    dtpPODate->setDate(Clock::today());
    dtpRefDcDate->setDate(Clock::today());
    lblForm39->hide();
    lblRejRework->hide();
    DocumentScreen::onLoad();
    loadParticulars();
}

void frmDCOutgoing::onNewDocument()
{
    // Clearing the combos fires their change handlers; the flag keeps them from emptying lines and
    // reading lists for a half-cleared screen.
    m_refreshing = true;
    // The flags describe the DC shown before. Left set, a cancelled or open order would go on
    // marking the new DC.
    m_link = m_openOrder = m_inCancelled = m_poCancelled = m_refChosen = false;
    takeOrder(0, QString());
    m_savedLines.clear();
    m_savedCust = 0;
    m_drawCust = 0;
    m_savedStore = 0;
    cmbPONo->clear();
    cmbRefDCno->clear();
    lblCostCntr->clear();
    lblOpenPO->clear();
    lblPOCancl->clear();
    chkDCSigned->setChecked(false);
    m_refreshing = false;
    lblForm39->hide();
    lblRejRework->hide();
    lblMoreDet->show();
    setDisplayHeadings(false);
    const QDate today = Clock::today();
    const int fy = clsProd::get_FinYear(today);
    const int seq = prod().get_new_dcno_AutoReset(QStringLiteral("DCOUTGOINGINV"));
    // The proposed number is the running number followed by the two financial years, each cut to
    // two digits. With seq 7 and fy 2024 it reads "7 /24-25"; with fy 2099 the second part wraps
    // round to "99-00". The user may change it, and numberTaken tests what is finally typed.
    txtDCNo->setText(QStringLiteral("%1 /%2-%3").arg(seq).arg(fy % 100, 2, 10, QLatin1Char('0')).arg((fy + 1) % 100, 2, 10, QLatin1Char('0')));
    loadCustomers(true);
    // loadCustomers puts back the name that stood in the box, so the customer is emptied only
    // after it, again without setting off customerChosen.
    m_refreshing = true;
    cmbCust->setCurrentIndex(-1);
    cmbCust->setEditText(QString());
    m_refreshing = false;
    dtpPODate->setDate(today);
    dtpRefDcDate->setDate(today);
    loadParticulars();
    lstItemName->clear();
    // A new DC starts at the customer: queued, after the screen's own start in the
    // number box.
    QMetaObject::invokeMethod(this, [this] { cmbCust->setFocus(); }, Qt::QueuedConnection);
}

// Fills the screen from the stored DC in a fixed order: header, order, reference, store, then
// lines. Each line's limits are computed from the customer, order, reference and store in the
// controls, so these must stand before the first line is added.
void frmDCOutgoing::showDocument(const Recordset& row)
{
    const int id = row.value(QStringLiteral("DcId")).toInt();
    const auto dc = OutwardDcs(prod().dbconnection).load(id);
    // The DC may have gone between being found and being loaded; the screen is then left
    // untouched.
    if (!dc)
        return;
    m_refreshing = true;
    loadCustomers(false);
    setDisplayHeadings(true);
    lblRejRework->show();
    lblForm39->show();
    lblMoreDet->hide();
    txtDcID->setText(QString::number(id));
    m_inCancelled = false;
    // The stored reference may name several DCs inwards, parted by commas. "A1, B2" is tested as
    // "A1" and "B2"; the search ends at the first cancelled one and looks at no more than 25
    // names.
    const QStringList refs = dc->refDcNo.split(QLatin1Char(','));
    for (int i = 0; i < refs.size() && i < 25 && !m_inCancelled; ++i)
        m_inCancelled = prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM DcIncoming WHERE CustId = ? AND DcNo = ? AND cancl <> 0"),
                                            {dc->custId, refs[i].trimmed()});
    cmbCust->setCurrentIndex(Get_ListIndex_From_ItemData(cmbCust, dc->custId));
    cmbCust->setEditText(dc->custName);
    txtDCNo->setText(dc->dcNo);
    txtgirno->setText(dc->girNo);
    dtpDCDate->setMaximumDateTime(std::max(dc->dcDate, dtpDCDate->maximumDateTime()));
    dtpDCDate->setDateTime(dc->dcDate);
    // All the customer's orders are listed, closed and cancelled ones too, so that the order of an
    // old DC can still be shown as a chosen entry.
    load_combo(prod(), cmbPONo, QStringLiteral("SELECT POId, PONo FROM LabPO WHERE CustId = ? ORDER BY POId"), {dc->custId});
    showOrderNo(dc->poNo);  // its entry chosen too: leaving the box, or Return there, picks nothing afresh
    const auto order = OutwardDcs(prod().dbconnection).workOrder(dc->custId, dc->poNo, false);
    // The order shown with the DC is the one its Modify draws on.
    takeOrder(order ? order->poId : 0, dc->poNo);
    m_poCancelled = order && order->cancelled;
    m_openOrder = order && order->open;
    lblOpenPO->setText(m_openOrder ? QStringLiteral("This is an Open PO.") : QString());
    if (dc->poDate.isValid()) {
        dtpPODate->setMaximumDate(std::max(dc->poDate, dtpPODate->maximumDate()));
        dtpPODate->setDate(dc->poDate);
    }
    m_refreshing = false;
    // Needs the order number already in its box, because the reference list of a shown DC is
    // narrowed by it.
    if (order)
        loadReferenceDcs();
    m_refreshing = true;
    // Set after the list was refilled, since loadReferenceDcs keeps whatever text stood there
    // before. A reference made of several numbers matches no entry and is shown as plain text with
    // index -1.
    cmbRefDCno->setCurrentIndex(cmbRefDCno->findText(dc->refDcNo, Qt::MatchFixedString));
    cmbRefDCno->setEditText(dc->refDcNo);
    // The reference was picked when the DC was saved exactly when no line carries
    // the texts of a draw over the customer's DCs inwards; a reference the draw
    // filled in is no pick.
    m_refChosen = !dc->refDcNo.trimmed().isEmpty();
    for (const OutwardDcLineRecord& l : dc->lines)
        m_refChosen = m_refChosen && l.dcNos.trimmed().isEmpty();
    if (dc->refDcDate.isValid()) {
        dtpRefDcDate->setMaximumDate(std::max(dc->refDcDate, dtpRefDcDate->maximumDate()));
        dtpRefDcDate->setDate(dc->refDcDate);
    }
    txtTransport->setText(dc->transport);
    txtVehicleNo->setText(dc->vehicleNo);
    txtTransFrom->setText(dc->transFrom);
    txtTransTo->setText(dc->transTo);
    txtRem->setPlainText(dc->remark);
    lblCostCntr->setText(prod().Retrieve_Name(QStringLiteral("SELECT CostCntr FROM CostCenter WHERE Id = ?"), {dc->costCntrId}));
    chkDCSigned->setChecked(dc->dcSigned);
    m_savedCust = dc->custId;
    m_drawCust = dc->custId;
    m_savedPo = dc->poNo;
    m_savedRef = dc->refDcNo;
    m_savedStore = dc->storeId;
    m_savedLines.clear();
    // Quantities are added up by item, since an item may stand on several lines: 3 and 5 of one
    // item are held as 8. ownQty hands this sum back when the DC is changed.
    for (const OutwardDcLineRecord& l : dc->lines)
        m_savedLines[l.itemId] += l.qty;
    m_refreshing = false;
    selectStore(cmbStore, dc->storeId);  // empties the grid
    m_refreshing = true;
    if (dc->lines.isEmpty())
        msgStop(declaration().messages.detailsNotFound, title());
    // The limits are what is left after the DC, unmarked: a line being changed shows
    // them with the DC's own quantity added back, and the save checks that.
    m_adjusting = true;
    for (const OutwardDcLineRecord& l : dc->lines) {
        // A blank remark is stored with a blank added; it is shown empty, so that an
        // unchanged Modify stores it as it was.
        const int r = lines().addLine(l.slNo, l.code, l.particulars, l.qty.toString(2),
                                      l.remark.trimmed().isEmpty() ? QString() : l.remark);
        // Here the link is judged line by line from the DC's own order: an open order, or none,
        // gives no order limit and leaves the inward balance unrestricted by order. loadItemList
        // sets the screen-wide value again after the loop.
        m_link = order && !order->open;
        if (m_stock)
            showLimit(r, ColStock, l.itemId, false);
        // Example: 10 came in and this DC sends 4, so 6 is shown. When the line is later changed,
        // showLimit adds the 4 back and offers 10, marked red.
        showLimit(r, ColInward, l.itemId, false);
        if (m_link)
            showLimit(r, ColOrder, l.itemId, false);
        msflex->setTextMatrix(r, ColDcNos, l.dcNos);
        msflex->setTextMatrix(r, ColDcDates, l.dcsDate);
        m_link = false;
    }
    m_adjusting = false;
    m_refreshing = false;
    // With cash already booked against the DC, its customer, number, date, order and reference are
    // closed from the start.
    headerEnabled(!dc->cashFlow);
    loadItemList();
}

void frmDCOutgoing::lblForm39_Click()
{
    // The form is made from a stored DC, so nothing happens before one is shown. Its id and table
    // are left in the session before the opener runs, and if no opener is set the click ends
    // there.
    if (shownKey() <= 0)
        return;
    session().CallerDocId = shownKey();
    session().CallerDocTable = QStringLiteral("DCOUTGOINGINV");
    if (auto& open = handover::form39Opener())
        open(*this, handover::ChallanKind::LabourDcOut, this);
}

// These getters let the form read the challan from the screen's controls as they stand, including
// changes not yet saved. An empty id box gives 0.
int frmDCOutgoing::challanId() const { return txtDcID->text().trimmed().toInt(); }
QString frmDCOutgoing::challanCustomer() const { return cmbCust->currentText(); }
QString frmDCOutgoing::challanNo() const { return txtDCNo->text(); }
QDate frmDCOutgoing::challanDate() const { return dtpDCDate->date(); }
QString frmDCOutgoing::challanTransport() const { return txtTransport->text(); }
QString frmDCOutgoing::challanVehicleNo() const { return txtVehicleNo->text(); }

QList<handover::ChallanSource::Line> frmDCOutgoing::challanLines() const
{
    // One entry for each data row, in grid order, with the cell texts as they stand; blank rows
    // are not filtered out.
    QList<Line> out;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        out.append({msflex->TextMatrix(r, ColCode), msflex->TextMatrix(r, ColQty)});
    return out;
}

void frmDCOutgoing::lblRejRework_Click()
{
    if (shownKey() <= 0)
        return;
    // The labour area's own right guards its rejections.
    if (rights::value(prod().dbconnection, session().CurrentUserId, QStringLiteral("RejReworkLab")) == 0) {
        msgStop(QStringLiteral("You don't have rights to enter this Rejections!!! Contact your Administrator!!!"), title());
        return;
    }
    // The area is noted in the session and also passed to the opener with the DC and its store, so
    // that the rejections are opened for labour work.
    session().CallerArea = QStringLiteral("LAB");
    if (auto& open = handover::rejectionOpener())
        open(QStringLiteral("LAB"), shownKey(), int(linesStoreId()), this);
}

void frmDCOutgoing::lblMoreDet_Click()
{
    // The help lists balances for one customer, so a picked entry is required here; a name merely
    // typed, with index -1, is not enough. An order is asked for only when the customer has some
    // listed.
    if (cmbCust->currentIndex() < 0) {
        msgInfo(QStringLiteral("You must select a 'Customer' from the list... "), title());
        cmbCust->setFocus();
        return;
    }
    if (cmbPONo->count() > 0 && cmbPONo->currentIndex() < 0) {
        msgInfo(QStringLiteral("You must select a  'Customer Order No.' from the list... "), title());
        cmbPONo->setFocus();
        return;
    }
    session().CallerDocTable = QStringLiteral("DCOUTGOINGINV");
    if (auto& open = handover::dcBalanceHelpOpener())
        open(QStringLiteral("DCOUTGOINGINV"), custId(), this);
}

bool frmDCOutgoing::functionKey(int key)
{
    if (key == Qt::Key_F11) {
        if (poNo().isEmpty()) {
            msgStop(QStringLiteral("Invalid PO Number...!!!"), title());
            return true;
        }
        // Looked up by number and customer, not through chosenOrderId, so the history also opens
        // for a number typed by hand, and for orders that are closed or cancelled.
        const int poId = prod()
                             .Retrieve_Id(QStringLiteral("SELECT POId FROM LabPO WHERE TRIM(PONo) = ? AND CustId = ? ORDER BY POId"),
                                          {poNo(), custId()})
                             .toInt();
        if (poId <= 0) {
            msgStop(QStringLiteral("PO Number Not Exists...!!!"), title());
            return true;
        }
        session().PoViewTopic = QStringLiteral("LAB");
        session().PoViewId = poId;
        if (auto& open = handover::orderHistoryOpener())
            open(QStringLiteral("LAB"), poId, this);
        return true;
    }
    if (key == Qt::Key_F1)
        return DocumentScreen::functionKey(key);
    return key >= Qt::Key_F2 && key <= Qt::Key_F12;  // the screen answers F1 and F11 only
}

int frmDCOutgoing::findDocument(const QString& text) { return OutwardDcs(prod().dbconnection).findByNumber(text); }

// A DC just saved or modified keeps its customer, order and reference DC until a
// click on its lines that may change it opens them again (or another DC is shown).
void frmDCOutgoing::afterWrite(Written what)
{
    if (what != Written::Deleted)
        headerEnabled(false);
}

bool frmDCOutgoing::linesEditable()
{
    // A new DC needs a customer and, if he has orders listed, one of them chosen before lines can
    // be entered, because the item list and the limits are built from those choices.
    if (isNewState()) {
        if (custId() <= 0) {
            msgStop(QStringLiteral("Please select a Customer Name ....!!!"), title());
            if (cmbCust->isEnabled())
                cmbCust->setFocus();
            return false;
        }
        if (cmbPONo->count() > 0 && cmbPONo->currentIndex() < 0) {
            msgStop(QStringLiteral("Select A Purchase Order from the List!!!"), title());
            if (cmbPONo->isEnabled())
                cmbPONo->setFocus();
            return false;
        }
        return true;
    }
    // The cash flow is asked from the database at each call, so cash booked after the DC was shown
    // still closes the lines. Otherwise the header that afterWrite locked is opened again here.
    if (shownKey() > 0 && cashFlow()) {
        headerEnabled(false);
        msgStop(QStringLiteral("Modification not allowed with this DC, since some Cash Flow has been made in this Regard!!!"), title());
        return false;
    }
    headerEnabled(true);
    return true;
}

// ---- the grid's limits ------------------------------------------------------------------------

// The scope of the inward balances as the save will draw them.
Quantity frmDCOutgoing::inwardBalance(qint64 item)
{
    // The scope starts with the customer and is narrowed by the order when m_link is set and by
    // the DC when one is picked. It follows the same choices as loadItemList, so the balance fits
    // the items offered.
    BalanceScope scope;
    scope.partyId = custId();
    if (m_link)
        scope.orderNo = poNo();
    if (refPicked())
        scope.docNo = cmbRefDCno->currentText().trimmed();
    return DocBalanceDraw(prod().dbconnection, BalanceKind::LabourInward).available(scope, item);
}

// The shown DC's own quantity of an item, while the DC is being changed on the same
// customer (and work order and reference DC); for the stock in the same store.
Quantity frmDCOutgoing::ownQty(qint64 item, bool forStock) const
{
    // A DC's own quantity may be added back only where it was taken from. If 4 were sent for one
    // customer and the DC is moved to another, those 4 free nothing there, so the result is zero.
    // A new DC, or one that cannot be modified, has nothing to give back either.
    if (isNewState() || shownKey() <= 0 || !cmdModify->isEnabled() || custId() != m_savedCust)
        return Quantity();
    if (forStock) {
        // Stock depends on the store alone, so order and reference are not compared in this
        // branch. For the inward and order balances it is the other way round, and the store plays
        // no part.
        if (linesStoreId() != m_savedStore)
            return Quantity();
    } else {
        if (m_link && poNo().compare(m_savedPo, Qt::CaseInsensitive) != 0)
            return Quantity();
        if (refPicked() && cmbRefDCno->currentText().trimmed().compare(m_savedRef, Qt::CaseInsensitive) != 0)
            return Quantity();
    }
    return m_savedLines.value(item);
}

// Writes the figure with two decimals together with its mark, so that value and mark change in one
// step and a figure without the DC's own share does not keep an old mark.
void frmDCOutgoing::setLimit(int row, int col, const Quantity& value, bool own)
{
    m_adjusting = true;
    msflex->setTextMatrix(row, col, value.toString(2));
    msflex->setCellLimitMark(row, col, own);
    m_adjusting = false;
}

void frmDCOutgoing::defaultParticulars(int row, qint64 item)
{
    QString text;
    // Product names are used only when the order number is not one of this customer's orders. With
    // a known order, or no product name, the text becomes code, two blanks and item name: code
    // P-10 named Bracket gives "P-10  Bracket".
    if (prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM LabPO WHERE CustId = ? AND TRIM(PONo) = ?"), {custId(), poNo()}))
        text.clear();
    else
        text = prod().Retrieve_Name(QStringLiteral("SELECT ProdName FROM ProductL WHERE ItemId = ? ORDER BY ProdId DESC"), {item});
    if (text.trimmed().isEmpty())
        text = msflex->TextMatrix(row, ColCode).trimmed() + QStringLiteral("  ")
               + prod().Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"), {item}).trimmed();
    m_adjusting = true;
    msflex->setTextMatrix(row, ColPart, text);
    m_adjusting = false;
}

void frmDCOutgoing::onCodeChanged(int row)
{
    const qint64 item = lines().itemIdOf(row);
    // A cleared or unknown code leaves nothing to limit by: the particulars are emptied and the
    // limits return to zero, so that figures of the earlier item do not stay on the line.
    if (item <= 0) {
        m_adjusting = true;
        msflex->setTextMatrix(row, ColPart, QString());
        m_adjusting = false;
        setLimit(row, ColInward, Quantity(), false);
        setLimit(row, ColOrder, Quantity(), false);
        if (m_stock)
            setLimit(row, ColStock, Quantity(), false);
        msflex->setTextMatrix(row, ColInward, QStringLiteral("0"));
        msflex->setTextMatrix(row, ColOrder, QStringLiteral("0"));
        return;
    }
    defaultParticulars(row, item);
    showLimit(row, ColInward, item, true);
    // An open order sets no quantity to be reached, so the order balance is shown only for a
    // linked order that is not open.
    if (m_link && !m_openOrder)
        showLimit(row, ColOrder, item, true);
    if (m_stock)
        showLimit(row, ColStock, item, true);
}

// A line's limit in a limit column: what the store holds of the item, what the
// customer's DCs inwards still owe of it or what the work order still wants. With
// ownToo, plus what a shown DC being changed already holds of it (for the stock, in
// the DC's own store), marked red: the quantity it may send. Without, the plain
// figure, unmarked: what a shown DC left.
Quantity frmDCOutgoing::showLimit(int row, int col, qint64 item, bool ownToo)
{
    // With no valid item both figures stay zero and the cell is shown unmarked. Otherwise, with 6
    // in the store and 4 already on this DC, ownToo gives 10 in red and the plain call gives 6.
    Quantity limit;
    Quantity own;
    if (item > 0) {
        if (ownToo)
            own = ownQty(item, col == ColStock);
        // An item for which the ledger returns no stock figure counts as having none in the store.
        if (col == ColStock)
            limit = stock::StockLedger(prod().dbconnection).StoreStockOfItem(item, linesStoreId()).value_or(Decimal()).qty();
        else if (col == ColInward)
            limit = inwardBalance(item);
        else
            limit = OutwardDcs(prod().dbconnection).workOrderBalance(custId(), poNo(), item);
        limit += own;
    }
    setLimit(row, col, limit, !own.isZero());
    return limit;
}

// A quantity is cut back at once to the stock and to the inward balance.
void frmDCOutgoing::onQtyChanged(int row)
{
    const qint64 item = lines().itemIdOf(row);
    const Quantity qty = cellQty(msflex, row, ColQty);
    // Returns true when the quantity was too large and has been replaced by the limit; an equal
    // quantity passes. The correction is made under m_adjusting, so it is not taken for a new
    // entry by the user.
    auto clamp = [&](const Quantity& limit) {
        if (!(qty > limit))
            return false;
        m_adjusting = true;
        msgStop(QStringLiteral("Qty should not be greater than ") + limit.toPlainString(), title());
        proposeInCell(*msflex, row, ColQty, limit.toPlainString());
        m_adjusting = false;
        return true;
    };
    // Without an item the limit is zero, so a positive quantity typed before the code is turned
    // back.
    if (item <= 0) {
        clamp(Quantity());
        return;
    }
    // The stock is tested first, and one message is enough, so a cut here ends the check. With
    // stock 10 and inward balance 6, a quantity of 8 passes this test and is then cut to 6 by the
    // inward one.
    if (m_stock && clamp(showLimit(row, ColStock, item, true)))
        return;
    const Quantity inward = showLimit(row, ColInward, item, true);
    // The order balance is shown for information while typing but does not cut the quantity; it is
    // compared in validateDocument.
    if (m_link && !m_openOrder)
        showLimit(row, ColOrder, item, true);
    clamp(inward);
}

void frmDCOutgoing::onCellOpening(int row, int col)
{
    if (col == ColCode) {
        // The codes are read again at each opening, so the list follows the present customer,
        // order and reference as well as balances changed meanwhile.
        loadItemList();
        return;
    }
    if (col != ColPart)
        return;
    loadParticulars();
    const qint64 item = lines().itemIdOf(row);
    if (item <= 0) {
        msflex->setTextMatrix(row, ColPart, QString());
        msgStop(QStringLiteral("check your Item Code/part No....."), title());
        return;
    }
    // Only an empty cell of a DC without a known order is filled. The product last sent for this
    // item is proposed, going by the highest DcId; text already entered is never replaced.
    if (msflex->TextMatrix(row, ColPart).trimmed().isEmpty()
        && !prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM LabPO WHERE CustId = ? AND TRIM(PONo) = ?"), {custId(), poNo()}))
        msflex->setTextMatrix(row, ColPart,
                              prod().Retrieve_Name(QStringLiteral("SELECT p.ProdName FROM DcOutgoingSubInv s JOIN ProductL p ON "
                                                                  "p.ProdId = s.ProductId WHERE s.ItemId = ? ORDER BY s.DcId DESC"),
                                                   {item}));
}

// ---- Save, Modify, Delete ------------------------------------------------------------------

bool frmDCOutgoing::validateDocument()
{
    const QString t = title();
    const bool isNew = isNewState();
    // A new DC must have its customer picked from the list, which holds only customers with
    // something still to be returned. A shown DC is tested by the next check instead.
    if (isNew && cmbCust->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a Customer....."), t);
        cmbCust->setFocus();
        return false;
    }
    // Another customer typed over a shown DC, not picked: its lines still draw on the
    // DCs inwards (and the work order) of the customer it was shown with.
    if (!isNew && custId() != m_drawCust) {
        // Names what ties the lines to the earlier customer, for instance "work order P1 and
        // Inwards DCs", so the message tells the user why the typed name cannot simply be taken
        // over.
        QStringList what;
        if (chosenOrderId() > 0)
            what << QStringLiteral("work order ") + poNo();
        what << (refPicked() ? QStringLiteral("Inwards DC ") + cmbRefDCno->currentText().trimmed() : QStringLiteral("Inwards DCs"));
        refusePartyTypedOver(prod().Retrieve_Name(QStringLiteral("SELECT CustName FROM Customer WHERE CustId = ?"), {m_drawCust}),
                             what.join(QStringLiteral(" and ")));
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
    if (isNew && cmbPONo->count() > 0 && cmbPONo->currentIndex() < 0) {
        msgStop(QStringLiteral("You have to select a PO Number from the list....."), t);
        cmbPONo->setFocus();
        return false;
    }
    if (!msf_check_valid_itm(msflex, ColCode, QStringLiteral("Part No./ Items"))) {
        lines().placeEditor(msflex->firstDataRow(), ColCode);
        return false;
    }
    if (!msflex->hasDataRows()) {
        msgStop(QStringLiteral("Please Enter the item details by clicking the grid heading....."), t);
        return false;
    }
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const QString sl = msflex->TextMatrix(r, ColSl).trimmed();
        const qint64 item = lines().itemIdOf(r);
        if (item <= 0) {
            msgStop(QStringLiteral("Select Valid Item Code/Part No. for the SlNo. .....") + sl, t);
            lines().placeEditor(r, ColCode);
            return false;
        }
        if (msflex->TextMatrix(r, ColPart).trimmed().isEmpty()) {
            msgStop(QStringLiteral("Enter Particulars for the SlNo. .....") + sl, t);
            lines().placeEditor(r, ColPart);
            return false;
        }
        // A new DC's line is held to the inward balance its line shows; the save
        // checks it again against what is drawable then.
        const Quantity qty = cellQty(msflex, r, ColQty);
        // For a shown DC the inward column may hold only what is left after it, so it is no fair
        // limit: a line of 8 may stand beside a balance of 2. Only a quantity of zero is refused
        // there, and the upper limit is left to the save.
        const Quantity open = isNew ? cellQty(msflex, r, ColInward) : Quantity();
        if (qty.isZero() || (isNew && qty > open)) {
            msgStop(OutwardDcs::balanceMessage(isNew ? open : Quantity()), t);
            lines().placeEditor(r, ColQty);
            return false;
        }
    }
    // With stock linked, the lines are compared with the stock and the order balance is not looked
    // at. showLimit first adds the DC's own quantity back: 2 left in store and 8 on the DC give
    // 10, so an unchanged line of 8 passes.
    if (m_stock) {
        // Each line against the stock it may draw, shown before it is compared.
        for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
            showLimit(r, ColStock, lines().itemIdOf(r), true);
        if (!msf_RowQty_OK_with_StockPO(msflex, ColQty, ColStock))
            return false;
    } else if (!m_openOrder) {
        if (!isNew && !msf_RowQty_OK_if_red(msflex, ColQty, ColOrder))
            return false;
        if (isNew && cmbPONo->count() > 0 && !msf_RowQty_OK_with_StockPO(msflex, ColQty, ColOrder))
            return false;
    }
    return true;
}

bool frmDCOutgoing::numberTaken(bool adding)
{
    // When adding, 0 stands for the DC's id as it has none yet; when modifying, its own key is
    // passed so it can be told apart from other DCs with the same number.
    const DcNumberRefusal r =
        OutwardDcs(prod().dbconnection).numberRefusal(txtDCNo->text(), dtpDCDate->dateTime(), adding ? 0 : shownKey(), session().bookType);
    if (r.ok())
        return false;
    msgBox(r.text, MsgButtons::Ok, r.icon, title());
    cmbCust->setFocus();
    return true;
}

bool frmDCOutgoing::refuseModify()
{
    // True means the change is stopped. A refusal ends it at once; the question about an invoiced
    // DC is put only when no refusal applies.
    const QString why = OutwardDcs(prod().dbconnection).changeRefusal(shownKey(), QStringLiteral("Modification"));
    if (!why.isEmpty()) {
        msgStop(why, title());
        return true;
    }
    // The caution follows the DC as stored at the press, not as it was shown: another
    // workstation may have invoiced it since.
    return askChallanModify(OutwardDcs(prod().dbconnection).carriesInvoice(shownKey()));
}

bool frmDCOutgoing::refuseDelete()
{
    OutwardDcs dcs(prod().dbconnection);
    QString why = dcs.changeRefusal(shownKey(), QStringLiteral("Deletion"));
    // The shared invoice is looked at only if the general test found nothing, so the user is given
    // one reason at a time.
    if (why.isEmpty())
        why = dcs.sharedInvoiceRefusal(shownKey());
    if (why.isEmpty())
        return false;
    msgStop(why, title());
    return true;
}

std::unique_ptr<DocumentWrite> frmDCOutgoing::makeWrite()
{
    // The write receives a finished copy of the screen's values, so it does not depend on the
    // controls while it runs.
    return std::make_unique<OutwardDcWrite>(entry());
}

void frmDCOutgoing::tellRefusal(const DocOutcome& refusal)
{
    // A work order or DC inwards cancelled elsewhere freezes a shown DC: shown again
    // as it stands, with the notice.
    if (refusal.field == QLatin1String("frozen"))
        return showAsItStands(refusal.text);
    if (refusal.field == QLatin1String("order")) {
        // The order was deleted, changed or cancelled elsewhere. A shown DC is shown
        // again as it stands; a new one lists the customer's live orders again for
        // another choice.
        if (!isNewState())
            return showAsItStands(refusal.text);
        DocumentScreen::tellRefusal(refusal);
        emptyGrid();
        // This also empties the reference list. It is left empty on purpose of the next choice:
        // orderChosen fills it for the new order, and referenceFocused does so when the box is
        // entered with nothing in it.
        loadWorkOrders();
        loadItemList();
        lblOpenPO->clear();
        cmbPONo->setFocus();
        return;
    }
    if (refusal.field == QLatin1String("reference")) {
        // The DC inwards picked was deleted or cancelled elsewhere: a shown DC is shown
        // again as it stands; on a new one the customer's DCs are listed again.
        if (!isNewState())
            return showAsItStands(refusal.text);
        DocumentScreen::tellRefusal(refusal);
        emptyGrid();
        // The box is emptied quietly, because its handler would clear the lines a second time. The
        // lists are read again only after m_refChosen is dropped, or the items would still be
        // sought with the old pick.
        m_refreshing = true;
        cmbRefDCno->setCurrentIndex(-1);
        cmbRefDCno->setEditText(QString());
        m_refreshing = false;
        m_refChosen = false;
        lblCostCntr->clear();
        loadReferenceDcs();
        loadItemList();
        cmbRefDCno->setFocus();
        return;
    }
    DocumentScreen::tellRefusal(refusal);
    if (refusal.field == QLatin1String("customer"))
        cmbCust->setFocus();
    else if (refusal.field == QLatin1String("store"))
        cmbStore->setFocus();
}

// ---- print -------------------------------------------------------------------------------------

OutwardDcPrint frmDCOutgoing::printValues()
{
    // The print takes the challan's own values from the screen, so unsaved changes are printed as
    // well. The firm's and the customer's registration details come from the database, and each
    // line's unit is looked up by its item code.
    clsProd& p = prod();
    OutwardDcPrint v;
    v.printHead = p.Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc"));
    v.myVat = p.Retrieve_Name(QStringLiteral("SELECT MyVATRegNo FROM Misc"));
    v.myKst = p.Retrieve_Name(QStringLiteral("SELECT MyKST FROM Misc"));
    v.myCst = p.Retrieve_Name(QStringLiteral("SELECT MyCST FROM Misc"));
    const int cust = custId();
    v.custName = cmbCust->currentText().trimmed();
    v.custAddr = p.Retrieve_Name(QStringLiteral("SELECT CustAddr FROM Customer WHERE CustId = ?"), {cust});
    v.vendCode = p.Retrieve_Name(QStringLiteral("SELECT Vendcode FROM Customer WHERE CustId = ?"), {cust});
    v.partyVat = p.Retrieve_Name(QStringLiteral("SELECT VATRegNo FROM Customer WHERE CustId = ?"), {cust});
    v.partyKst = p.Retrieve_Name(QStringLiteral("SELECT KSTNo FROM Customer WHERE CustId = ?"), {cust});
    v.partyCst = p.Retrieve_Name(QStringLiteral("SELECT CSTNo FROM Customer WHERE CustId = ?"), {cust});
    v.dcNo = txtDCNo->text();
    v.dcDate = dtpDCDate->dateTime();
    v.poNo = cmbPONo->currentText();
    v.poDate = dtpPODate->date();
    // Tells the print whether the order number belongs to a real order of this customer or is only
    // text in the box; refDcKnown does the same for the reference, where several numbers joined by
    // commas do not count as one known DC.
    v.orderKnown = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM LabPO WHERE CustId = ? AND TRIM(PONo) = ?"), {cust, poNo()});
    v.refDcNo = cmbRefDCno->currentText();
    v.refDcDate = dtpRefDcDate->date();
    v.refDcKnown = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM DcIncoming WHERE CustId = ? AND DcNo = ?"), {cust, v.refDcNo});
    v.transport = txtTransport->text();
    v.vehicleNo = txtVehicleNo->text();
    v.remark = txtRem->toPlainText();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const QString code = msflex->TextMatrix(r, ColCode).trimmed();
        v.lines.append({msflex->TextMatrix(r, ColSl), msflex->TextMatrix(r, ColPart).trimmed(), msflex->TextMatrix(r, ColQty).trimmed(),
                        p.Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemCode = ?"), {code}).trimmed(),
                        msflex->TextMatrix(r, ColRem), msflex->TextMatrix(r, ColDcNos), msflex->TextMatrix(r, ColDcDates)});
    }
    return v;
}

void frmDCOutgoing::printDocument()
{
    if (!msflex->hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, title());
        return;
    }
    // Without a usable row count nothing is printed. One larger than the sheet can take is refused
    // before the workbook is opened, as the lines of a page would not fit.
    const std::optional<int> perPage = requireRowsPerPage(prod(), QStringLiteral("LabDC"));
    if (!perPage)
        return;
    if (*perPage > outwardDcMaxRows()) {
        msgStop(QStringLiteral("The rows per page (CurrRows) of the print LabDC are %1; the DC's sheet takes at most %2. "
                               "Enter a smaller number in Print Info Details.")
                    .arg(*perPage)
                    .arg(outwardDcMaxRows()),
                title());
        return;
    }
    // The tick box chooses between two templates, and the same flag goes to the filling step, so
    // template and cell layout always belong together.
    const bool pre = chkPreformat->isChecked();
    const OutwardDcPrint v = printValues();
    clsExcelPrint xl;
    if (!xl.open_workbook(pre ? QStringLiteral("\\Xl\\labdcPre.xlt") : QStringLiteral("\\Xl\\labdc.xlt")))
        return;
    try {
        // A failure while filling ends here with a message and no preview, so a half-filled
        // challan is not offered for printing.
        fillOutwardDcPrint(*xl.ActiveWorkbook(), v, *perPage, pre);
    } catch (const print::PrintError& e) {
        errorTail(e.message(), -1);
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, title());
        return;
    }
    xl.PrintPreview(this);
}

} // namespace velto
