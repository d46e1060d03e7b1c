// frmProdnWOIssue: the grid (its keys, the expected-back proposal) and the lists of
// items and of the customer's orders.
#include "production/screens/frmprodnwoissue.h"

#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/gridcaptions.h"
#include "core/ui/prodwidgets.h"
#include "documents/screens/pairedgrid.h"
#include "documents/screens/screensteps.h"
#include "stock/screens/inventoryscreens.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace velto {

namespace {

const QString Format = QStringLiteral(
    "SlNo |   Item Code/Part No. - OUT   |   Qty - OUT   |   Item Code/Part No. - IN    |   Qty - IN   |"
    "          Remarks          |   Stk.Qty   |  Bal.Qty - IN  ");

} // namespace

const pairedgrid::Columns frmProdnWOIssue::Cols{ColSlNo, ColCodeOut, ColQtyOut, ColCodeIn, ColQtyIn, ColRemarks};

void frmProdnWOIssue::setupGrid()
{
    pairedgrid::setUpLines(*this, Cols, {Format, {40, 180, 85, 180, 85, 160, 85, 95}, ColStock, false});
    lines().setStockSource([this](qint64 item) -> std::optional<Decimal> {
        if (!m_stockLinked)
            return std::nullopt;
        return stock::storeStock(prod().dbconnection, item, linesStoreId());
    });
    // The stock of an item the shown order issues is marked, in its own store (with
    // the order's quantity added back) and in another (without it).
    lines().setHeldMark(0, [this](qint64 item) {
        if (isNewState() || !m_shown)
            return false;
        for (const IwoLine& l : m_shown->lines)
            if (l.hasOut() && itemIdOfCodeCached(l.codeOut) == item)
                return true;
        return false;
    });
    addGridTitle(msflex, QStringLiteral("Items Details"));
    pairedgrid::captionSides(*msflex, Cols, {QStringLiteral("Items Issued"), "lblItemsOut"},
                             {QStringLiteral("Items to be Received"), "lblItemsIn"}, ColBalance);
    pairedgrid::setKeys(*msflex, Cols, nullptr, nullptr, [this](QKeyEvent* e, int row, int col) { return gridKey(e, row, col); });
    connect(msflex, &FlexGrid::cellOpening, this, &frmProdnWOIssue::onCellOpening);
}

qint64 frmProdnWOIssue::itemIdOfCodeCached(const QString& code)
{
    const QString key = code.trimmed().toUpper();
    auto it = m_itemIds.constFind(key);
    if (it != m_itemIds.constEnd())
        return *it;
    const qint64 id = prod().Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code.trimmed()}).toLongLong();
    m_itemIds.insert(key, id);
    return id;
}

bool frmProdnWOIssue::gridKey(QKeyEvent* e, int row, int col)
{
    return pairedgrid::nextLineKey(*msflex, lines(), e, row, col, Cols);
}

void frmProdnWOIssue::onCellOpening(int row, int col)
{
    if ((col == ColCodeOut || col == ColCodeIn) && itemList()->count() == 0)
        loadItems();
    if (col != ColQtyIn)
        return;
    // The expected-back proposal by weight, only into an empty or zero cell.
    const std::optional<QString> proposal = orders().proposedQtyIn(msflex->TextMatrix(row, ColCodeIn),
                                                                   msflex->TextMatrix(row, ColQtyOut), msflex->TextMatrix(row, ColQtyIn));
    if (proposal)
        msflex->setTextMatrix(row, ColQtyIn, *proposal);
}

// ---- customers, orders, items -------------------------------------------------------------------

void frmProdnWOIssue::loadCustomerOrders()
{
    screensteps::refillKeepingText(cmbPONo, [this] {
        if (const int cust = custId(); cust > 0)
            load_combo1(prod(), cmbPONo,
                        QStringLiteral("SELECT PONo FROM MfgPO WHERE CustId = ? AND POTally = 0 AND cancl = 0 ORDER BY PONo"), {cust});
    });
}

void frmProdnWOIssue::onCustomerPicked()
{
    if (m_filling)
        return;
    loadCustomerOrders();
    // Read again when an item cell is next opened.
    itemList()->clear();
}

// Items assigned to production, else every visible item.
void frmProdnWOIssue::loadItems()
{
    itemList()->clear();
    load_list(prod(), itemList(),
              QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT ItemId FROM Itemsub WHERE ClassId = 4) "
                             "AND Hide = 0 ORDER BY ItemCode"));
    if (itemList()->count() == 0)
        defer_list(itemList(), [this] { load_list(prod(), itemList(), QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode")); });
}

} // namespace velto
