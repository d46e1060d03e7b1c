// frmProdnWOIssue: the grid (its keys, the expected-back proposal) and the lists of
// items and of the customer's orders.
#include "production/screens/frmprodnwoissue.h"

#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/gridcaptions.h"
#include "core/ui/prodwidgets.h"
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

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

bool nonZero(const QString& s)
{
    const Decimal d = parseNumber(s.trimmed());
    return d.isValid() && !d.isZero();
}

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
    // One code list serves both item columns; the system knows it as lstItemCode.
    lstItemName->setObjectName(QStringLiteral("lstItemCode"));
    lstItemCode->setObjectName(QStringLiteral("lstItemNames"));
    lstItemName->setToolTip(QStringLiteral("Double Click to Select a Item"));
    lstItemName->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstItemName, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (auto& open = handover::zorderMenuOpener())
            open(this, lstItemName->mapToGlobal(at));
    });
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
bool frmProdnWOIssue::completeEnough(int row) const
{
    const bool out = !blank(msflex->TextMatrix(row, ColCodeOut)) && nonZero(msflex->TextMatrix(row, ColQtyOut));
    const bool in = !blank(msflex->TextMatrix(row, ColCodeIn)) && nonZero(msflex->TextMatrix(row, ColQtyIn));
    return row == msflex->firstDataRow() ? in && out : in || out;
}

bool frmProdnWOIssue::blankLine(int row) const
{
    return blank(msflex->TextMatrix(row, ColCodeOut)) && !nonZero(msflex->TextMatrix(row, ColQtyOut))
           && blank(msflex->TextMatrix(row, ColCodeIn)) && !nonZero(msflex->TextMatrix(row, ColQtyIn));
}

bool frmProdnWOIssue::gridKey(QKeyEvent* e, int row, int col)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const QLineEdit* box = msflex->editor();
    const bool rightAtEnd = e->key() == Qt::Key_Right && !box->hasSelectedText() && box->cursorPosition() == box->text().size();
    // Right from the remarks of the last line opens a new line as Down does.
    if ((rightAtEnd || enter) && col == ColRemarks && row == msflex->lastRow()) {
        if (completeEnough(row)) {
            const int r = msflex->addRow();
            msflex->setTextMatrix(r, ColSlNo, QString::number(msflex->TextMatrix(row, ColSlNo).trimmed().toInt() + 1));
            lines().placeEditor(r, ColCodeOut);
        }
        return true;
    }
    if ((!enter && !rightAtEnd) || col != ColCodeIn)
        return false;
    // From the IN item on to its quantity only when the line has an IN item, or
    // line 1 already carries what goes out.
    const bool firstFilled = !blank(msflex->TextMatrix(msflex->firstDataRow(), ColCodeOut))
                             && nonZero(msflex->TextMatrix(msflex->firstDataRow(), ColQtyOut));
    return blank(box->text()) && !firstFilled;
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
