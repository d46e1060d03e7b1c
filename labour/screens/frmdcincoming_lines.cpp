// frmDCIncoming: the grid (its keys, the gates of the IN item cell, with-returns
// mode) and the lists of customers' work orders and items.
#include "labour/screens/frmdcincoming.h"

#include "core/platform/dates.h"
#include "core/platform/platform.h"
#include "core/platform/messages.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "core/ui/prodwidgets.h"
#include "documents/screens/pairedgrid.h"
#include "documents/screens/screensteps.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace velto {

namespace {

const QString Format = QStringLiteral(
    "SlNo |   Item Code/Part No. - IN    |   Qty - IN   |   Item Code/Part No. - OUT   |   Qty - OUT   |"
    "          Remarks          |  Bal.Qty - OUT  ");

const QString AllItems = QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode");

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

} // namespace

const pairedgrid::Columns frmDCIncoming::Cols{ColSlNo, ColCodeIn, ColQtyIn, ColCodeOut, ColQtyOut, ColRemarks};

void frmDCIncoming::setupGrid()
{
    pairedgrid::setUpLines(*this, Cols, {Format, {44, 200, 90, 200, 90, 180, 110}, -1, true});
    pairedgrid::captionSides(*msflex, Cols, {QStringLiteral("Items Received"), "lblItemsIn"},
                             {QStringLiteral("Items to be Sent"), "lblItemsOut"}, ColBalance);
    // Enter goes right from the OUT item too, whether or not the line has an OUT side.
    msflex->setColEnterMove(ColCodeOut, FlexGrid::EnterMove::NextColumn);
    pairedgrid::setKeys(
        *msflex, Cols, [this] { return m_withReturns; }, [this](int row) { return blankLine(row); },
        [this](QKeyEvent* e, int row, int col) { return gridKey(e, row, col); });
    connect(msflex, &FlexGrid::cellOpening, this, &frmDCIncoming::onCellOpening);
    connect(msflex, &FlexGrid::clicked, this, &frmDCIncoming::onGridClicked);
}

// A line is complete enough for a new one when line 1 carries both sides and a
// later line at least one side, each with an item and a quantity.
bool frmDCIncoming::completeEnough(int row) const { return pairedgrid::completeEnough(*msflex, row, Cols); }

bool frmDCIncoming::blankLine(int row) const
{
    return pairedgrid::sidesBlank(*msflex, row, Cols) && blank(msflex->TextMatrix(row, ColRemarks));
}

bool frmDCIncoming::gridKey(QKeyEvent* e, int row, int col)
{
    if (m_withReturns)
        return false;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const QLineEdit* box = msflex->editor();
    const bool rightAtEnd = e->key() == Qt::Key_Right && !box->hasSelectedText() && box->cursorPosition() == box->text().size();
    // Right from the remarks of the last line opens a new line as Down does.
    if (rightAtEnd && col == ColRemarks && row == msflex->lastRow()) {
        if (completeEnough(row)) {
            const int r = msflex->addRow();
            msflex->setTextMatrix(r, ColSlNo, QString::number(msflex->TextMatrix(row, ColSlNo).trimmed().toInt() + 1));
            lines().placeEditor(r, ColCodeIn);
        }
        return true;
    }
    if ((!enter && !rightAtEnd) || col != ColCodeOut)
        return false;
    // From the OUT item only to its quantity when the line has an OUT item, or line 1
    // already carries what comes in.
    const bool firstFilled = row == msflex->firstDataRow() && pairedgrid::sideFilled(*msflex, row, ColCodeIn, ColQtyIn);
    return blank(box->text()) && !firstFilled;
}

void frmDCIncoming::onCellOpening(int row, int col)
{
    Q_UNUSED(row);
    if (m_withReturns || (col != ColCodeIn && col != ColCodeOut))
        return;
    auto refuse = [this](const QString& text, QWidget* focus) {
        msgInfo(text, title());
        // The editor opens after this signal: it is closed again once it has.
        QMetaObject::invokeMethod(
            this,
            [this, focus] {
                lines().hideEditors();
                if (focus->isEnabled())
                    focus->setFocus();
            },
            Qt::QueuedConnection);
    };
    if (col == ColCodeIn) {
        if (custId() <= 0)
            return refuse(QStringLiteral("Please select a Customer Name ....!!!"), cmbCust);
        const QString po = cmbPONo->currentText().trimmed();
        if (isNewState() && cmbPONo->count() > 0 && cmbPONo->findText(po, Qt::MatchFixedString) < 0)
            return refuse(QStringLiteral("Select A Purchase Order from the List!!!"), cmbPONo);
    }
    // The list is read again only when an item cell is entered while it is empty.
    if (itemList()->count() == 0) {
        if (col == ColCodeIn)
            loadCustomerItems();
        else
            loadOutItems();
    }
}

void frmDCIncoming::onGridClicked(int row, int col)
{
    if (m_withReturns)
        pairedgrid::clickToQtyBack(*msflex, lines(), row, col, Cols);
}

// ---- customers, work orders, items ------------------------------------------------------------

void frmDCIncoming::loadCustomerWorkOrders()
{
    screensteps::refillKeepingText(cmbPONo, [this] {
        load_combo1(prod(), cmbPONo,
                    QStringLiteral("SELECT PONo FROM LabPO WHERE CustId = ? AND POTally = 0 AND cancl = 0 ORDER BY PONo"), {custId()});
    });
}

void frmDCIncoming::onCustomerChanged()
{
    if (m_filling)
        return;
    m_linesCust = custId();
    lines().clearLines();
    cmbPONo->setEditText(QString());
    loadCustomerWorkOrders();
    itemList()->clear();
    refreshOrderLabels();
}

int frmDCIncoming::workOrderId(bool openOnly) const
{
    auto* self = const_cast<frmDCIncoming*>(this);
    const QString poNo = cmbPONo->currentText().trimmed();
    const int cust = custId();
    if (poNo.isEmpty() || cust <= 0)
        return 0;
    return self->prod()
        .Retrieve_Id(openOnly ? QStringLiteral("SELECT POId FROM LabPO WHERE PONo = ? AND CustId = ? AND POTally = 0")
                              : QStringLiteral("SELECT POId FROM LabPO WHERE PONo = ? AND CustId = ?"),
                     {poNo, cust})
        .toInt();
}

void frmDCIncoming::onWorkOrderClick()
{
    if (m_filling)
        return;
    lines().clearLines();
    const int poId = workOrderId(false);
    if (poId <= 0)
        return;
    // The order of this customer with this number: its date, open flag and cost centre.
    const QDate date = storedDate(prod().Retrieve_Id(QStringLiteral("SELECT PODateT FROM LabPO WHERE POId = ?"), {poId}));
    if (date.isValid()) {
        dtpPODate->setMaximumDate(std::max(date, Clock::today()));
        dtpPODate->setDate(date);
    }
    refreshOrderLabels();
    cmbCostCntr->setEditText(prod().Retrieve_Name(
        QStringLiteral("SELECT CostCntr FROM CostCenter WHERE Id = (SELECT CostCntrId FROM LabPO WHERE POId = ?)"), {poId}));
}

bool frmDCIncoming::event(QEvent* e)
{
    if (screensteps::reloadDue(e, m_reloadItems))
        loadOutItems();
    return DocumentScreen::event(e);
}

void frmDCIncoming::onWorkOrderTyped()
{
    if (m_filling)
        return;
    lines().clearLines();
    itemList()->clear();
}

// The IN side: the customer's own items, else every visible item.
void frmDCIncoming::loadCustomerItems()
{
    itemList()->clear();
    const int cust = custId();
    if (cust > 0)
        load_list(prod(), itemList(),
                  QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT ItemId FROM Itemsub WHERE NameId = ? "
                                 "AND ClassId = 1) AND Hide = 0 ORDER BY ItemCode"),
                  {cust});
    if (itemList()->count() == 0)
        defer_list(itemList(), [this] { load_list(prod(), itemList(), AllItems); });
}

// The OUT side: the items of the customer's work order; a customer without work
// orders gets his own items; an empty result every visible item.
void frmDCIncoming::loadOutItems()
{
    itemList()->clear();
    const int cust = custId();
    if (cust <= 0)
        return;
    const bool hasOrders =
        isNewState() ? prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM LabPO WHERE POTally = 0 AND cancl = 0 AND CustId = ?"), {cust})
                     : prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM LabPO WHERE CustId = ?"), {cust});
    if (!hasOrders) {
        loadCustomerItems();
        return;
    }
    if (isNewState() && cmbPONo->currentText().trimmed().isEmpty()) {
        msgInfo(QStringLiteral("check 'Customer Order No.' i.e Work order ..."), title());
        if (cmbPONo->isEnabled())
            cmbPONo->setFocus();
        return;
    }
    const int poId = workOrderId(isNewState());
    if (poId > 0)
        load_list(prod(), itemList(),
                  QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT DISTINCT ItemId FROM LabPOsub "
                                 "WHERE POId = ?) ORDER BY ItemCode"),
                  {poId});
    if (itemList()->count() == 0)
        defer_list(itemList(), [this] { load_list(prod(), itemList(), AllItems); });
}

} // namespace velto
