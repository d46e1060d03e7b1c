// frmDCSubConOut: the grid (its keys, the warnings of the item cells, the
// expected-back proposal, with-receipts mode) and the lists of the sub-contractor's
// work orders and of items.
#include "subcontract/screens/frmdcsubconout.h"

#include "core/platform/dates.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "documents/screens/pairedgrid.h"
#include "documents/screens/screensteps.h"
#include "documents/pairedrows.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace velto {

namespace {

// The headings of a challan being entered, and of a shown one (the widths stay the
// grid's own).
const QString Format = QStringLiteral(
    " SlNo |Item Code/Part No. - OUT         |    Qty - OUT  |    Item Code/Part No. - IN           |    Qty - IN  |Remarks    "
    "|Stk.Qty  |   Bal.Qty - IN   ");
const QString ShownFormat = QStringLiteral(
    " SlNo | Item Code/Part No. - OUT       | Qty - OUT  |    Item Code/Part No. - IN        |  Qty - IN  |Remarks    "
    "| Stk.Qty   | Bal.Qty-IN ");

const QString AllItems = QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode");

// After a warning of an item cell the focus goes to the box where the missing choice
// is made, once the cell's editor has opened (it takes the focus as it opens).
void focusOnceOpened(QComboBox* box)
{
    QMetaObject::invokeMethod(box, [box] {
        if (box->isEnabled())
            box->setFocus();
    }, Qt::QueuedConnection);
}

} // namespace

const pairedgrid::Columns frmDCSubConOut::Cols{ColSlNo, ColCodeOut, ColQtyOut, ColCodeIn, ColQtyIn, ColRemarks};

void frmDCSubConOut::setupGrid()
{
    pairedgrid::setUpLines(*this, Cols, {Format, {40, 180, 85, 180, 85, 160, 85, 95}, ColStock, true});
    lines().setStockSource([this](qint64 item) -> std::optional<Decimal> {
        if (!m_stockLinked)
            return std::nullopt;
        return stock::StockLedger(prod().dbconnection).StoreStockOfItem(item, linesStoreId());
    });
    // The stock of an item the shown challan sends is marked, in its own store (with
    // the challan's quantity added back) and in another (without it).
    lines().setHeldMark(0, [this](qint64 item) {
        if (isNewState() || !m_shown)
            return false;
        for (const SubDcLine& l : m_shown->lines)
            if (l.hasOut() && itemIdOfCode(l.codeOut) == item)
                return true;
        return false;
    });
    pairedgrid::captionSides(*msflex, Cols, {QStringLiteral("Items Sent"), "lblItemsOut"},
                             {QStringLiteral("Items to be Received"), "lblItemsIn"}, ColBalance);
    pairedgrid::setKeys(*msflex, Cols, [this] { return m_withReceipts; }, nullptr,
                        [this](QKeyEvent* e, int row, int col) { return gridKey(e, row, col); });
    connect(msflex, &FlexGrid::cellOpening, this, &frmDCSubConOut::onCellOpening);
    connect(msflex, &FlexGrid::clicked, this, &frmDCSubConOut::onGridClicked);
}

void frmDCSubConOut::setHeadings(bool shown)
{
    QStringList headings;
    for (const QString& part : (shown ? ShownFormat : Format).split(QLatin1Char('|')))
        headings << part.trimmed();
    msflex->setHeaders(headings);
}

qint64 frmDCSubConOut::itemIdOfCode(const QString& code)
{
    return stock::itemIdOfCode(prod().dbconnection, code.trimmed());
}

bool frmDCSubConOut::gridKey(QKeyEvent* e, int row, int col)
{
    if (m_withReceipts)
        return false;
    return pairedgrid::nextLineKey(*msflex, lines(), e, row, col, Cols);
}

void frmDCSubConOut::onCellOpening(int row, int col)
{
    if (m_withReceipts)
        return;
    if (col == ColCodeOut) {
        // Warnings: the cell opens all the same, with the list as it is, and the focus
        // then goes to the box the missing choice is made in.
        QComboBox* missing = nullptr;
        if (suppId() <= 0) {
            msgStop(QStringLiteral("Please select a Supplier Name ....!!!"), title());
            missing = cmbSupp;
        } else if (isNewState() && cmbPONo->count() > 0 && workOrderId() <= 0) {
            msgStop(QStringLiteral("Select A Purchase Order from the List!!!"), title());
            missing = cmbPONo;
        } else if (itemList()->count() == 0) {
            loadItemsSent();
        }
        if (missing)
            focusOnceOpened(missing);
    }
    if (col == ColCodeIn && itemList()->count() == 0)
        loadItems();
    if (col != ColQtyIn)
        return;
    // The expected-back proposal by weight, only into an empty or zero cell.
    const std::optional<Quantity> proposal = pairedrows::proposedQtyBack(
        prod().dbconnection, msflex->TextMatrix(row, ColCodeIn), msflex->TextMatrix(row, ColQtyOut), msflex->TextMatrix(row, ColQtyIn));
    if (proposal)
        msflex->setTextMatrix(row, ColQtyIn, proposal->toString(2));
}

// With receipts a click left of "Qty - IN" lands on it.
void frmDCSubConOut::onGridClicked(int row, int col)
{
    if (m_withReceipts)
        pairedgrid::clickToQtyBack(*msflex, lines(), row, col, Cols);
}

// ---- sub-contractors, work orders, items ---------------------------------------------------

// The sub-contractor's live work orders; each entry carries its order's POId.
void frmDCSubConOut::loadSupplierWorkOrders()
{
    screensteps::refillKeepingText(cmbPONo, [this] {
        if (const int supp = suppId(); supp > 0)
            load_combo(prod(), cmbPONo,
                       QStringLiteral("SELECT POId, PONo FROM SubConPO WHERE SuppId = ? AND POTally = 0 AND cancl = 0 ORDER BY POId"), {supp});
    });
}

void frmDCSubConOut::onSupplierChanged()
{
    if (m_filling)
        return;
    m_linesSupp = suppId();
    lines().clearLines();
    cmbPONo->setEditText(QString());
    loadSupplierWorkOrders();
    itemList()->clear();
    refreshOrderLabels();
}

// The order chosen: its date, its open flag and its cost centre.
void frmDCSubConOut::onWorkOrderChosen()
{
    if (m_filling)
        return;
    lines().clearLines();
    itemList()->clear();
    const int poId = workOrderId();
    if (poId > 0) {
        const QDate date = storedDate(prod().Retrieve_Id(QStringLiteral("SELECT PODateT FROM SubConPO WHERE POId = ?"), {poId}));
        if (date.isValid()) {
            dtpPODate->setMaximumDate(std::max(date, Clock::today()));
            dtpPODate->setDate(date);
        }
        cmbCostCntr->setEditText(prod().Retrieve_Name(
            QStringLiteral("SELECT CostCntr FROM CostCenter WHERE Id = (SELECT CostCntrId FROM SubConPO WHERE POId = ?)"), {poId}));
    }
    refreshOrderLabels();
}

void frmDCSubConOut::onWorkOrderTyped()
{
    if (m_filling)
        return;
    lines().clearLines();
    itemList()->clear();
}

// What can be sent: the items assigned to the sub-contractor, else every visible item
// (the work order names what comes back, not what is sent).
void frmDCSubConOut::loadItemsSent()
{
    itemList()->clear();
    load_list(prod(), itemList(),
              QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT ItemId FROM Itemsub WHERE NameId = ? "
                             "AND ClassId = 2) AND Hide = 0 ORDER BY ItemCode"),
              {suppId()});
    if (itemList()->count() == 0)
        load_list(prod(), itemList(), AllItems);
}

// No sub-contractor: no list (what comes back depends on whom it is sent to). New
// challan: the chosen live order's items; a sub-contractor with live orders and none
// chosen gets a reminder, the focus on the order box, and no list. Saved challan:
// its order's items. Else the items assigned to the sub-contractor, else every
// visible item.
void frmDCSubConOut::loadItems()
{
    itemList()->clear();
    const int supp = suppId();
    if (supp <= 0)
        return;
    int poId = 0;
    if (isNewState()) {
        poId = workOrderId();
        if (poId <= 0 && cmbPONo->count() > 0) {
            msgInfo(QStringLiteral("check 'YOUR ORDER NO' i.e Work order ..."), title());
            focusOnceOpened(cmbPONo);
            return;
        }
    } else if (m_shown && !m_shown->poNo.isEmpty()) {
        poId = prod()
                   .Retrieve_Id(QStringLiteral("SELECT POId FROM SubConPO WHERE SuppId = ? AND TRIM(PONo) = ? "
                                               "AND substr(PODateT, 1, 10) = ?"),
                                {m_shown->suppId, m_shown->poNo, m_shown->poDate.toString(QStringLiteral("yyyy-MM-dd"))})
                   .toInt();
    }
    if (poId > 0)
        load_list(prod(), itemList(),
                  QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT ItemId FROM SubConPOsub WHERE POId = ?) "
                                 "ORDER BY ItemCode"),
                  {poId});
    if (itemList()->count() == 0)
        loadItemsSent();
}

} // namespace velto
