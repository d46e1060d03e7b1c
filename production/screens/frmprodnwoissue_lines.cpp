// frmProdnWOIssue: the grid (its keys, the expected-back proposal) and the lists of
// items and of the customer's orders.
#include "production/screens/frmprodnwoissue.h"

#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/gridcaptions.h"
#include "core/ui/prodwidgets.h"
#include "documents/screens/pairedgrid.h"
#include "stock/screens/inventoryscreens.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace velto {

namespace {

const QString Format = QStringLiteral(
    "SlNo |   Item Code/Part No. - OUT   |   Qty - OUT   |   Item Code/Part No. - IN    |   Qty - IN   |"
    "          Remarks          |   Stk.Qty   |  Bal.Qty - IN  ");

const pairedgrid::Columns Cols{frmProdnWOIssue::ColSlNo, frmProdnWOIssue::ColCodeOut, frmProdnWOIssue::ColQtyOut,
                               frmProdnWOIssue::ColCodeIn,  frmProdnWOIssue::ColQtyIn,  frmProdnWOIssue::ColRemarks};

} // namespace

void frmProdnWOIssue::setupGrid()
{
    ItemLineColumns c;
    c.code = ColCodeOut;
    c.name = -1;
    c.qty = ColQtyOut;
    c.code2 = ColCodeIn;
    c.qty2 = ColQtyIn;
    c.remarks = ColRemarks;
    c.limit = ColStock;
    setLines(Format, c);
    setLineWidths({40, 180, 85, 180, 85, 160, 85, 95});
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
    pairedgrid::shareItemList(this, lstItemName, lstItemCode);
    addGridTitle(msflex, QStringLiteral("Items Details"));
    if (auto* body = qobject_cast<QBoxLayout*>(msflex->parentWidget()->layout())) {
        auto* captions = new GridCaptions(msflex, msflex->parentWidget());
        captions->addSpan(QStringLiteral("Items Issued"), ColCodeOut, ColQtyOut, "lblItemsOut");
        captions->addSpan(QStringLiteral("Items to be Received"), ColCodeIn, ColQtyIn, "lblItemsIn");
        body->insertWidget(body->indexOf(msflex), captions);
    }
    msflex->setHeaderBold(true);
    msflex->setColDisplayOnly(ColBalance, true);
    msflex->setColAlignment(ColBalance, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColEnterMove(ColCodeOut, FlexGrid::EnterMove::NextColumn);

    FlexGrid::KeyRules rules;
    rules.wrapLeft = true;
    rules.wrapRight = true;
    rules.rightNeedsText = false;
    rules.upRemovesOnlyRow = false;
    rules.canAppend = [this](int row) { return completeEnough(row); };
    rules.isBlankRow = [this](int row) { return blankLine(row); };
    msflex->setKeyRules(rules);
    msflex->setKeyHook([this](QKeyEvent* e, int row, int col) { return gridKey(e, row, col); });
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

// Line 1 needs both sides before a new line; a later line one complete side.
bool frmProdnWOIssue::completeEnough(int row) const { return pairedgrid::completeEnough(*msflex, row, Cols); }

bool frmProdnWOIssue::blankLine(int row) const { return pairedgrid::sidesBlank(*msflex, row, Cols); }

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
    const QString typed = cmbPONo->currentText();
    const QSignalBlocker quiet(cmbPONo);
    cmbPONo->clear();
    const int cust = custId();
    if (cust > 0)
        load_combo1(prod(), cmbPONo,
                    QStringLiteral("SELECT PONo FROM MfgPO WHERE CustId = ? AND POTally = 0 AND cancl = 0 ORDER BY PONo"), {cust});
    cmbPONo->setCurrentIndex(-1);
    cmbPONo->setEditText(typed);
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
