#include "sales/screens/frmdc.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/itemmasterkey.h"
#include "core/ui/prodwidgets.h"
#include "documents/screens/screensteps.h"
#include "sales/dcinv.h"
#include "sales/dcprint.h"
#include "stock/stockledger.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QSqlQuery>

namespace velto {

using namespace sales;

namespace {

const QString DcFormat = QStringLiteral(
    " SlNo |            Item Code / Part No.            |       Particulars                                  |     Qty        "
    "|Remarks     |Stk.Qty  | PO Bal.Qty   ");

// The challan write of the screen: notes for the user what the undo found.
class ScreenDcWrite : public DcWrite {
public:
    ScreenDcWrite(DcData d, bool* noIssue) : DcWrite(std::move(d)), m_noIssue(noIssue) {}
    DocOutcome undo(const QSqlDatabase& db, int key) override
    {
        const DocOutcome o = DcWrite::undo(db, key);
        *m_noIssue = stockWasNotChosen();
        return o;
    }

private:
    bool* m_noIssue;
};

std::optional<Decimal> typedQty(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Decimal();
    const Decimal d = parseNumber(t);
    if (!d.isValid() || d.isNegative())
        return std::nullopt;
    return d.qty();
}

} // namespace

frmDC::frmDC(QWidget* parent) : DcScreen(QStringLiteral("frmDC"), QStringLiteral("mnuMfgDc"), parent)
{
    DocDecl d = dcDeclaration(QStringLiteral("DcInv"), QStringLiteral("DcInvId"));
    d.messages.noRecords = QStringLiteral("No records to Display.");
    d.messages.notFound = QStringLiteral(" NO DC exists with this No.");
    d.messages.saveQuestion = QStringLiteral("Are You Sure To Save ?");
    d.messages.deleteQuestion = QStringLiteral("Are You Sure To Delete ?");
    d.messages.detailsNotFound = QStringLiteral("Details Not found.");
    setDeclaration(d);
    setCaptions(QStringLiteral("Delevery Challan"), QStringLiteral("Search DC No."));
    setWindowTitle(QStringLiteral("SALES - Manufacturing - Delivery Challan"));
    setHelpPage(QStringLiteral("TransMfgDC.htm"));

    // In the order Enter moves through them.
    cmbCust = addParty({QStringLiteral("cmbCust"), QStringLiteral("To Customer"),
                 QStringLiteral("SELECT CustName FROM Customer WHERE Inactive = 0 ORDER BY CustName"),
                 QStringLiteral("Issue From Store"), StoreKind::CanIssue});
    addOurChallan(QStringLiteral("Our DC NO."));
    addOrder(QStringLiteral("Customer PO"), QStringLiteral("PO Date"), QStringLiteral("SELECT PONo FROM MfgPO WHERE 0 = 1"));
    addTransport();
    txtRem = addRemarksBox(QStringLiteral("txtRem"), QStringLiteral("* Note:(Remarks)"), 0);
    cmbCostCntr = addCostCentreBox(QStringLiteral("cmbCostCntr"), QStringLiteral("* Cost Center"), 1);
    txtgirno = addTextBox(QStringLiteral("txtgirno"), QStringLiteral("GIR NO"), 50, 1);
    txtDcInvId = addIdBox(QStringLiteral("txtDcInvId"), QStringLiteral("DcId"), 1);

    chkDCSigned = new QCheckBox(QStringLiteral("Signed and Returned"), this);
    chkDCSigned->setObjectName(QStringLiteral("chkDCSigned"));
    chkPreformat = new QCheckBox(QStringLiteral("Pre-Format"), this);
    chkPreformat->setObjectName(QStringLiteral("chkPreformat"));
    lblForm39 = new ClickableLabel(this);
    lblForm39->setObjectName(QStringLiteral("lblForm39"));
    lblForm39->setText(QStringLiteral("Form VAT 515"));
    lblRejRework = new ClickableLabel(this);
    lblRejRework->setObjectName(QStringLiteral("lblRejRework"));
    lblRejRework->setText(QStringLiteral("Rejections"));
    for (ClickableLabel* l : {lblForm39, lblRejRework})
        l->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
    connect(lblForm39, &ClickableLabel::clicked, this, &frmDC::lblForm39_Click);
    connect(lblRejRework, &ClickableLabel::clicked, this, &frmDC::lblRejRework_Click);
    extraRow()->addWidget(chkDCSigned);
    addOrderNotices();
    extraRow()->addStretch();
    extraRow()->addWidget(new QLabel(QStringLiteral("Post Process--->"), this));
    extraRow()->addWidget(lblForm39);
    extraRow()->addWidget(lblRejRework);
    extraRow()->addWidget(chkPreformat);

    addHint(QStringLiteral("lblNote"), QStringLiteral("Note--->"));
    addHint(QStringLiteral("lblF5"), QStringLiteral("Press  F5 Key  ---> Item Master"));
    addHint(QStringLiteral("lblF11"), QStringLiteral("Press  F11 Key  ---> PO Details"));
    lblRemHelp = addHint(QStringLiteral("lblRemHelp"), QStringLiteral("   Type NV in Remarks for    the Particulars that has    No Invoice Value"));
    lblRemHelp->hide();
    // It comes and goes with the remarks cell open, in room kept for it: wrapped, so that
    // the room it keeps never makes the screen wider than the working area.
    lblRemHelp->setWordWrap(true);
    keepPlaceWhenHidden({lblRemHelp});

    // The pick lists by their names on this screen: codes and particulars.
    lstItemName->setObjectName(QStringLiteral("lstItemCode"));
    lstProduct = lstItemCode;
    lstProduct->setObjectName(QStringLiteral("lstProduct"));

    ItemLineColumns c;
    c.name = ColParticulars;
    c.nameMaxLength = 200;
    c.remarks = ColRemarks;
    c.remarksMaxLength = 100;
    c.limit = ColStock;
    c.limit2 = ColOrder;
    setLines(DcFormat, c);
    // The grid's caption, above it in the document frame.
    if (auto* body = qobject_cast<QBoxLayout*>(msflex->parentWidget()->layout())) {
        auto* caption = new QLabel(QStringLiteral("Sending Item Details"), msflex->parentWidget());
        caption->setObjectName(QStringLiteral("lblGridCaption"));
        caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
        body->insertWidget(body->indexOf(msflex), caption);
    }
    setLineWidths({44, 190, 280, 80, 110, 80, 90});
    msflex->setColFigure(ColQty, FlexGrid::Figure::StoredQuantity);  // a saved challan's quantities as stored
    lstItemName->setToolTip(QStringLiteral("Double Click to Select a Item"));
    lstProduct->setToolTip(QStringLiteral("Double Click to Select a Product"));
    lines().setStockSource([this](qint64 item) -> std::optional<Decimal> {
        return stock::StockLedger(prod().dbconnection).StoreStockOfItem(item, linesStoreId());
    });
    lines().setSecondLimit([this](qint64 item) { return orderBalance(item); },
                           [this](qint64 item) {
                               // The challan's own quantity, for its own order and customer.
                               if (isNewState() || shownKey() <= 0 || cmbPONo->currentText().trimmed() != m_shownPoNo
                                   || custId() != m_shownCustId)
                                   return Decimal();
                               return m_shownQty.value(item);
                           });
    // The stock of an item the shown challan holds is marked, in any store.
    lines().setHeldMark(0, [this](qint64 item) { return !isNewState() && shownKey() > 0 && m_shownQty.contains(item); });

    connect(msflex, &FlexGrid::cellChanged, this, [this](int row, int col) {
        if (col == ColCode)
            fillParticulars(row);
    });
    connect(msflex, &FlexGrid::picked, this, [this](int row, int col, const QString&) {
        if (col == ColCode)
            fillParticulars(row);
    });
    connect(msflex, &FlexGrid::cellOpened, this, [this](int, int col) {
        // The chosen order deleted meanwhile has no balance to hold the lines to: the
        // save refuses it by name, not the quantities by a balance of 0.
        if (lines().limitEnabled(1) && m_order && !chosenOrderExists())
            lines().setLimitEnabled(1, false);
        lblRemHelp->setVisible(col == ColRemarks);
        if (col == ColCode)
            loadItemList(true);
    });
    connect(msflex, &FlexGrid::editorHidden, this, [this] { lblRemHelp->hide(); });

    onPartyPicked([this] { customerChosenByUser(); });
    onFieldEnter(cmbCust, [this] { return customerEntered(); });
    connect(cmbCust->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!isNewState())
            return;
        m_custTyped = true;
        lines().clearLines();
        loadOrderList();
        checkOrderLink();
    });
    connect(cmbPONo, &QComboBox::activated, this, [this] { orderChosenByUser(); });
    onOrderEnter([this] { return orderChosenByUser() ? AfterEnter::Stay : AfterEnter::Next; });
    connect(cmbPONo->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_orderTyped = true;
        lines().clearLines();
        lstItemName->clear();
        checkOrderLink();
    });
    cmdModify->installEventFilter(this);
    cmdDelete->installEventFilter(this);
    // After F5 the item list is read again when the screen is next used: the focus
    // coming back into it, not into the item master F5 brought forward.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (m_reloadItems && isLoaded() && now && now != msflex && (now == this || isAncestorOf(now))) {
            m_reloadItems = false;
            loadItemList(true);
        }
    });
}

// ---- opening and New ---------------------------------------------------------------------

void frmDC::onLoad()
{
    clsProd& p = prod();
    m_stockLinked = p.Retrieve_Id(QStringLiteral("SELECT RedStkM FROM Misc")).toInt() != 0;
    chkPreformat->setChecked(p.Retrieve_Id(QStringLiteral("SELECT MfgPreFormatDC FROM Misc")).toInt() != 0);
    m_rejectionRight = rights::value(p.dbconnection, session().CurrentUserId, QStringLiteral("RejRework"));
    lines().setLimitEnabled(0, m_stockLinked);
    lines().setLimitEnabled(1, false);
    msflex->setColWidth(ColStock, m_stockLinked ? 80 : 0);
    dtpPODate->setMaximumDate(Clock::today());
    dtpPODate->setDate(Clock::today());
    DocumentScreen::onLoad();
}

void frmDC::onNewDocument()
{
    m_chosenCustId = 0;
    m_chosenCustName.clear();
    m_custTyped = false;
    m_shownCustId = 0;
    m_shownCustName.clear();
    m_shownPoNo.clear();
    m_shownQty.clear();
    m_orderCancelled = false;
    m_linesUnread = false;
    m_openOrder = false;
    m_order.reset();
    lines().setLimitEnabled(1, false);
    lblOpenPO->clear();
    lblPOCancl->clear();
    showPopupLinks(false);
    cmbPONo->clear();
    dtpPODate->setMaximumDate(Clock::today());
    dtpPODate->setDate(Clock::today());
    const int n = prod().get_new_dcno_AutoReset(QStringLiteral("DCINV"));
    txtDCNo->setText(n > 0 ? clsProd::finYearDocNo(n, clsProd::get_FinYear(Clock::today())) : QString());
    lstItemName->clear();
    load_list(prod(), lstProduct, QStringLiteral("SELECT ProdId, ProdName FROM ProductS ORDER BY ProdName"));
    msflex->setColWidth(ColStock, m_stockLinked ? 80 : 0);
    // The clerk starts with the customer: after the base has put the focus in the
    // number box, where a name typed next would land.
    QMetaObject::invokeMethod(this, [this] { if (isNewState() && cmbCust->isEnabled()) cmbCust->setFocus(); },
                              Qt::QueuedConnection);
}

// ---- customer, order, item list ---------------------------------------------------------------

qint64 frmDC::custId() const
{
    const QString name = cmbCust->currentText();
    // A shown challan keeps its customer, also one that is no longer active.
    if (!isNewState() && m_shownCustId > 0 && name == m_shownCustName)
        return m_shownCustId;
    if (isNewState() && m_chosenCustId > 0 && name == m_chosenCustName)
        return m_chosenCustId;
    if (name.trimmed().isEmpty())
        return 0;
    return const_cast<frmDC*>(this)
        ->prod()
        .Retrieve_Id(QStringLiteral("SELECT CustId FROM Customer WHERE CustName = ?"), {name.trimmed()})
        .toLongLong();
}

bool frmDC::customerChosen() const { return cmbCust->findText(cmbCust->currentText().trimmed(), Qt::MatchFixedString) >= 0; }

bool frmDC::orderChosen() const
{
    return !cmbPONo->currentText().trimmed().isEmpty()
           && cmbPONo->findText(cmbPONo->currentText().trimmed(), Qt::MatchFixedString) >= 0;
}

bool frmDC::customerHasOrders() const { return cmbPONo->count() > 0; }

void frmDC::loadOrderList()
{
    const QString typed = cmbPONo->currentText();
    load_combo1(prod(), cmbPONo, QStringLiteral("SELECT PONo FROM MfgPO WHERE CustId = ? AND POTally = 0 AND cancl = 0 ORDER BY PONo"),
                {custId()});
    cmbPONo->setCurrentIndex(-1);
    cmbPONo->setEditText(m_showing ? typed : QString());
}

void frmDC::checkOrderLink()
{
    // Run only when the clerk chooses (a click, Enter, the number typed) or a challan is
    // shown: the save is handed the order held here, never one read again at Save or on
    // a click in the grid, so that an order deleted or cancelled meanwhile is refused
    // by the save naming it rather than taken for the customer's own reference.
    bool failed = false;
    const std::optional<DcOrder> o = customerOrder(prod().dbconnection, custId(), cmbPONo->currentText(), isNewState(), &failed);
    m_order = o;
    m_openOrder = o && o->open;
    lines().setLimitEnabled(1, m_order && !m_openOrder);
}

void frmDC::customerChosenByUser()
{
    m_custTyped = false;
    m_chosenCustId = 0;  // the id looked up afresh by the name chosen
    m_chosenCustId = customerChosen() ? custId() : 0;
    m_chosenCustName = m_chosenCustId > 0 ? cmbCust->currentText() : QString();
    lines().clearLines();
    loadOrderList();
    checkOrderLink();
    // Only the customer's own items here: the order's items, and the reminder to pick
    // an order, come with the order box and the item column, so the clerk goes on to
    // the store and the rest of the header first.
    if (customerChosen())
        loadCustomerItems(custId());
}

frmDC::AfterEnter frmDC::customerEntered()
{
    const int at = cmbCust->findText(cmbCust->currentText().trimmed(), Qt::MatchFixedString);
    if (at >= 0 && at != cmbCust->currentIndex()) {
        // A customer typed (or completed by the box) is chosen as a click chooses it:
        // its orders listed, its own items offered. Taken as the box's entry, so that
        // leaving the box does not choose it a second time.
        cmbCust->setCurrentIndex(at);
        customerChosenByUser();
    } else if (at >= 0 && m_custTyped && isNewState()) {
        // The customer already chosen typed again (after "Choose the order again"):
        // typing emptied the lines and the order list, so it is chosen afresh.
        customerChosenByUser();
    } else if (at >= 0) {
        loadCustomerItems(custId());
    }
    return moveTo(cmbStore);
}

void frmDC::loadCustomerItems(qint64 cust)
{
    lstItemName->clear();
    load_list(prod(), lstItemName,
              QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT ItemId FROM Itemsub WHERE NameId = ? "
                             "AND ClassId = 1) AND Hide = 0 ORDER BY ItemCode"),
              {cust});
    if (lstItemName->count() == 0)
        defer_list(lstItemName, [this] { load_list(prod(), lstItemName, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode")); });
}

bool frmDC::orderChosenByUser()
{
    m_orderTyped = false;
    lines().clearLines();
    const qint64 cust = custId();
    lblOpenPO->clear();
    if (cust > 0 && orderChosen()) {
        // The order of this customer, not any order with that number.
        const std::optional<DcOrder> o = customerOrder(prod().dbconnection, cust, cmbPONo->currentText(), false);
        if (o) {
            dtpPODate->setDate(o->date.isValid() ? o->date : Clock::today());
            lblOpenPO->setText(o->open ? QStringLiteral("This is an Open PO.") : QString());
            selectCostCentre(cmbCostCntr, o->costCentreId);
        }
    }
    checkOrderLink();
    return loadItemList(false);
}

bool frmDC::loadItemList(bool visibleOnly)
{
    const qint64 cust = custId();
    lstItemName->clear();
    if (cust <= 0)
        return false;
    const QString hidden = visibleOnly ? QStringLiteral(" AND Hide = 0") : QString();
    const bool live = isNewState();
    const bool hasOrder = prod().chk_rec_exst(live ? QStringLiteral("SELECT 1 FROM MfgPO WHERE CustId = ? AND POTally = 0 AND cancl = 0")
                                                   : QStringLiteral("SELECT 1 FROM MfgPO WHERE CustId = ?"),
                                              {cust});
    if (hasOrder) {
        if (!orderChosen() && live) {
            if (visibleOnly)
                return false;
            msgInfo(QStringLiteral("check 'Customer Order No' i.e Purchase order ..."), title());
            if (cmbPONo->isEnabled())
                cmbPONo->setFocus();
            return true;
        }
        // The chosen order's items alone, by its id: an order deleted meanwhile offers
        // none (neither another order's nor every item), and the save names it.
        if (m_order) {
            load_list(prod(), lstItemName,
                      QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT ItemId FROM MfgPOsub WHERE POId = ?)")
                          + hidden + QStringLiteral(" ORDER BY ItemCode"),
                      {m_order->poId});
            return false;
        }
    } else {
        loadCustomerItems(cust);
    }
    if (lstItemName->count() == 0)
        defer_list(lstItemName, [this] { load_list(prod(), lstItemName, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode")); });
    return false;
}

std::optional<Decimal> frmDC::orderBalance(qint64 itemId)
{
    // The balance of the chosen order, by its id (none once delivered in full).
    if (!m_order)
        return Decimal();
    const QVariant sum = prod().Retrieve_Id(
        QStringLiteral("SELECT SUM(s.QtyToSend) FROM MfgPOsub s JOIN MfgPO o ON o.POId = s.POId WHERE s.ItemId = ? "
                       "AND s.POId = ? AND o.POTally = 0"),
        {itemId, m_order->poId});
    return Decimal::fromVariant(sum).qty();
}

bool frmDC::chosenOrderExists()
{
    return m_order && prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM MfgPO WHERE POId = ?"), {m_order->poId});
}

void frmDC::fillParticulars(int row)
{
    const qint64 item = lines().itemIdOf(row);
    if (item <= 0) {
        msflex->setTextMatrix(row, ColParticulars, QString());
        return;
    }
    const bool hasOrder = prod().IsAvailPO(int(custId()), cmbPONo->currentText().trimmed(), QStringLiteral("mfgpo")) == Found::Yes;
    msflex->setTextMatrix(row, ColParticulars, particularsFor(prod().dbconnection, item, hasOrder));
}

// ---- showing a challan ---------------------------------------------------------------------------

void frmDC::showDocument(const Recordset& row)
{
    m_showing = true;
    const qint64 id = row.value(QStringLiteral("DcInvId")).toLongLong();
    txtDcInvId->setText(QString::number(id));
    m_shownCustId = row.value(QStringLiteral("CustId")).toLongLong();
    m_shownCustName = prod().Retrieve_Name(QStringLiteral("SELECT CustName FROM Customer WHERE CustId = ?"), {m_shownCustId});
    cmbCust->setCurrentIndex(cmbCust->findText(m_shownCustName, Qt::MatchFixedString));
    cmbCust->setEditText(m_shownCustName);
    txtDCNo->setText(row.value(QStringLiteral("DcNo")).toString().trimmed());
    const QDateTime when = stock::storedDateTime(row.value(QStringLiteral("DcDateT")));
    dtpDCDate->setMaximumDateTime(std::max(when, dtpDCDate->maximumDateTime()));
    dtpDCDate->setDateTime(when);
    m_shownPoNo = row.value(QStringLiteral("PONo")).toString().trimmed();
    loadOrderList();
    showOrderNo(m_shownPoNo);  // its entry chosen too: leaving the box picks nothing afresh
    m_orderTyped = false;
    const QDate poDate = stock::storedDateTime(row.value(QStringLiteral("PODateT"))).date();
    // A challan of no order shows the day, as the screen opened, never the order
    // date of the challan shown before.
    dtpPODate->setMaximumDate(poDate.isValid() ? std::max(poDate, Clock::today()) : Clock::today());
    dtpPODate->setDate(poDate.isValid() ? poDate : Clock::today());
    txtgirno->setText(row.value(QStringLiteral("girno")).toString().trimmed());
    txtTransport->setText(row.value(QStringLiteral("Transport")).toString().trimmed());
    txtVehicleNo->setText(row.value(QStringLiteral("VehicleNo")).toString().trimmed());
    txtTransFrom->setText(row.value(QStringLiteral("TransFrom")).toString().trimmed());
    txtTransTo->setText(row.value(QStringLiteral("TransTo")).toString().trimmed());
    txtRem->setPlainText(row.value(QStringLiteral("DcRem")).toString().trimmed());
    selectCostCentre(cmbCostCntr, row.value(QStringLiteral("CostCntrId")).toLongLong());
    chkDCSigned->setChecked(row.value(QStringLiteral("DcSign")).toInt() != 0);

    const std::optional<DcOrder> order = customerOrder(prod().dbconnection, m_shownCustId, m_shownPoNo, false);
    m_orderCancelled = order && order->cancelled;
    m_order = order;
    m_openOrder = order && order->open;
    lblOpenPO->setText(m_openOrder ? QStringLiteral("This is an Open PO.") : QString());
    lblPOCancl->setText(m_orderCancelled ? QStringLiteral("This PO is cancelled") : QString());
    lines().setLimitEnabled(1, m_order && !m_openOrder);
    msflex->setColWidth(ColStock, m_stockLinked ? 80 : 0);

    // The lines, with the challan's own quantities for the limits.
    m_shownQty.clear();
    QList<QStringList> stored;
    Recordset q;
    // A failed read is shown and logged there, and the challan cannot be modified or
    // deleted: its lines are unknown, not missing.
    m_linesUnread = !prod().openSet(q, QStringLiteral("SELECT s.SlNo, i.ItemCode, p.ProdName, s.Qty, s.DcRowRem, s.ItemId "
                                                      "FROM DcInvSub s LEFT JOIN Item i ON i.ItemId = s.ItemId "
                                                      "LEFT JOIN ProductS p ON p.ProdId = s.ProductId "
                                                      "WHERE s.DcInvId = ? ORDER BY s.SlNo"),
                                    {id});
    for (q.MoveFirst(); !m_linesUnread && !q.atEnd(); q.MoveNext()) {
        const Decimal qty = Decimal::fromVariant(q.value(3)).qty();
        m_shownQty[q.value(5).toLongLong()] += qty;
        stored.append({QString::number(q.value(0).toDouble(), 'g', 12), q.value(1).toString(), q.value(2).toString(),
                       qty.toPlainString(), q.value(4).toString().trimmed()});
    }
    const qint64 store = row.value(QStringLiteral("StoreId")).toLongLong();
    selectStore(cmbStore, store);  // empties the grid
    rememberSavedLines(store, m_shownQty);
    if (stored.isEmpty() && !m_linesUnread)
        msgStop(messages().detailsNotFound, title());
    for (const QStringList& l : stored)
        lines().addLine(l[0].toDouble(), l[1], l[2], l[3], l[4]);
    // Off from here, so that the rights enabling them again is refused (eventFilter):
    // also when the challan was on screen with them on, and its order is cancelled now.
    if (m_orderCancelled || m_linesUnread) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    showPopupLinks(true);
    setHeaderEnabled(!cashReceived());
    m_showing = false;
    loadItemList(false);
    load_list(prod(), lstProduct, QStringLiteral("SELECT ProdId, ProdName FROM ProductS ORDER BY ProdName"));
}

void frmDC::setHeaderEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCust, txtDCNo, dtpDCDate, cmbPONo, dtpPODate})
        w->setEnabled(on);
}

void frmDC::showPopupLinks(bool on)
{
    lblForm39->setVisible(on);
    lblRejRework->setVisible(on);
}

bool frmDC::cashReceived() const
{
    const int key = const_cast<frmDC*>(this)->shownKey();
    return key > 0
           && const_cast<frmDC*>(this)->prod().chk_rec_exst(
               QStringLiteral("SELECT 1 FROM DcInv WHERE DcInvId = ? AND ABS(TotVal - Balance) >= 0.005"), {key});
}

bool frmDC::linesEditable()
{
    if (!isNewState() && shownKey() > 0) {
        if (cashReceived()) {
            setHeaderEnabled(false);
            msgStop(QStringLiteral("Modification not allowed with this DC, since some Cash Flow has been made in this regard!!!"),
                    title());
            return false;
        }
        setHeaderEnabled(true);
    }
    if (custId() <= 0) {
        msgStop(QStringLiteral("Please select a Customer Name ....!!!"), title());
        if (cmbCust->isEnabled())
            cmbCust->setFocus();
        return false;
    }
    if (cmdSave->isEnabled() && customerHasOrders() && !orderChosen()) {
        msgStop(QStringLiteral("Select A Purchase Order from the List!!!"), title());
        if (cmbPONo->isEnabled())
            cmbPONo->setFocus();
        return false;
    }
    return true;
}

void frmDC::linesStoreChanged()
{
    if (!m_showing)
        lines().hideEditors();
}

// ---- checks and the write ---------------------------------------------------------------------------

bool frmDC::validateDocument()
{
    const QString t = title();
    auto fail = [&](const QString& text, MsgIcon icon, QWidget* focus) {
        msgBox(text, MsgButtons::Ok, icon, t);
        if (focus)
            focus->setFocus();
        return false;
    };
    if (isNewState() && !customerChosen())
        return fail(DcNoCustomerText, MsgIcon::Critical, cmbCust);
    // Another customer typed over a shown challan, not picked: its lines are still the
    // order's of the customer it was shown with.
    if (!isNewState() && m_order && custId() != m_order->custId) {
        refusePartyTypedOver(prod().Retrieve_Name(QStringLiteral("SELECT CustName FROM Customer WHERE CustId = ?"), {m_order->custId}),
                             QStringLiteral("order ") + cmbPONo->currentText().trimmed());
        return false;
    }
    if (cmbStore->currentIndex() < 0)
        return fail(DcNoStoreText, MsgIcon::Critical, cmbStore);
    if (txtDCNo->text().trimmed().isEmpty())
        return fail(DcNoMissingText, MsgIcon::Critical, txtDCNo);
    if (isNewState() && customerHasOrders() && !orderChosen())
        return fail(QStringLiteral("You have to select a PO Number from the list..."), MsgIcon::Question, cmbPONo);
    if (!isvalid_CostCenter(cmbCostCntr))
        return fail(DcCostCentreText, MsgIcon::Question, cmbCostCntr);
    if (!msf_check_valid_itm(msflex, ColCode, QStringLiteral("Part No./ Items"))) {
        lines().placeEditor(msflex->firstDataRow(), ColCode);
        return false;
    }
    if (!msflex->hasDataRows())
        return fail(DcNoLinesText, MsgIcon::Critical, nullptr);
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const QString sl = msflex->TextMatrix(r, ColSl).trimmed();
        auto lineFail = [&](const QString& text, MsgIcon icon, int col) {
            msgBox(text, MsgButtons::Ok, icon, t);
            lines().placeEditor(r, col);
            return false;
        };
        if (lines().itemIdOf(r) <= 0)
            return lineFail(QStringLiteral("Select Valid Item Code/Part No. for the SlNo.") + sl, MsgIcon::Critical, ColCode);
        if (msflex->TextMatrix(r, ColParticulars).trimmed().isEmpty())
            return lineFail(QStringLiteral("Enter Particulars for the SlNo. ") + sl, MsgIcon::Critical, ColParticulars);
        const std::optional<Decimal> qty = typedQty(msflex->TextMatrix(r, ColQty));
        if (!qty || qty->isZero())
            return lineFail(DcQtyText, MsgIcon::Information, ColQty);
    }
    // The limits: the stock while sales are linked with stock, else the order's balance
    // (on a saved challan only where it includes the challan's own quantity). An order
    // no longer there has no balance to hold the lines to: the save refuses it by name.
    const int which = m_stockLinked ? 0 : 1;
    const bool limited = m_stockLinked
                         || (m_order && !m_openOrder && (isNewState() ? customerHasOrders() : true) && chosenOrderExists());
    if (!limited)
        return true;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const ItemLineEditor::Limit l = lines().limitOf(r, which);
        lines().refreshLimit(r);
        if (!m_stockLinked && !isNewState() && !l.includesOwn)
            continue;
        if (typedQty(msflex->TextMatrix(r, ColQty)).value_or(Decimal()) > l.value) {
            msgStop(dcRowLimitText(r, l.value), t);
            lines().placeEditor(r, ColQty);
            return false;
        }
    }
    return true;
}

bool frmDC::numberTaken(bool adding)
{
    const int book = session().bookType;
    const DcNoClash clash = dcNoTaken(prod().dbconnection, txtDCNo->text(), dtpDCDate->dateTime(), adding ? 0 : shownKey(), book);
    if (clash == DcNoClash::None)
        return false;
    if (clash == DcNoClash::Failed)
        errorTail(dcNoClashText(clash, book), -1);
    const bool info = clash == DcNoClash::LabourDc || clash == DcNoClash::SubContractDc;
    msgBox(dcNoClashText(clash, book), MsgButtons::Ok, info ? MsgIcon::Information : MsgIcon::Critical, title());
    cmbCust->setFocus();
    return true;
}

bool frmDC::refuseChange(const QString& action)
{
    if (custId() <= 0) {
        msgStop(QStringLiteral("Please Select a Customer"), title());
        return true;
    }
    bool failed = false;
    const QString why = dcChangeRefusal(prod().dbconnection, shownKey(), txtDCNo->text(), action, &failed);
    if (failed) {
        errorTail(why, -1);
        msgStop(why, title());
        return true;
    }
    if (!why.isEmpty()) {
        msgStop(why, title());
        return true;
    }
    return false;
}

bool frmDC::refuseModify()
{
    if (refuseChange(QStringLiteral("Modification")))
        return true;
    // The caution follows the DC as stored at the press: another workstation may have
    // invoiced it since it was shown.
    return askChallanModify(dcHasInvoiceNo(prod().dbconnection, shownKey()));
}

bool frmDC::refuseDelete() { return refuseChange(QStringLiteral("Deletion")); }

std::unique_ptr<DocumentWrite> frmDC::makeWrite()
{
    DcData d;
    d.custId = custId();
    d.custName = cmbCust->currentText();
    d.dcNo = txtDCNo->text();
    d.girNo = txtgirno->text();
    d.date = dtpDCDate->dateTime();
    d.poNo = cmbPONo->currentText();
    d.poDate = dtpPODate->date();
    d.shownOrder = m_order;
    d.transport = txtTransport->text();
    d.vehicleNo = txtVehicleNo->text();
    d.transFrom = txtTransFrom->text();
    d.transTo = txtTransTo->text();
    d.remark = txtRem->toPlainText();
    d.costCentreId = costCentreIdOf(cmbCostCntr);
    d.storeId = linesStoreId();
    d.signedReturned = chkDCSigned->isChecked();
    d.stockLinked = m_stockLinked;
    d.bookType = session().bookType;
    d.invoiceCautioned = invoiceCautioned();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        d.lines.append({msflex->TextMatrix(r, ColSl).trimmed().toDouble(), msflex->TextMatrix(r, ColCode).trimmed(),
                        msflex->TextMatrix(r, ColParticulars), typedQty(msflex->TextMatrix(r, ColQty)).value_or(Decimal()),
                        msflex->TextMatrix(r, ColRemarks)});
    m_noIssueNoted = false;
    return std::make_unique<ScreenDcWrite>(std::move(d), &m_noIssueNoted);
}

void frmDC::afterWrite(Written what)
{
    Q_UNUSED(what);
    if (m_noIssueNoted)
        msgInfo(StockNotChosenText, title());
    m_noIssueNoted = false;
    setHeaderEnabled(false);
    loadItemList(true);
    load_list(prod(), lstProduct, QStringLiteral("SELECT ProdId, ProdName FROM ProductS ORDER BY ProdName"));
}

void frmDC::tellRefusal(const DocOutcome& refusal)
{
    DocumentScreen::tellRefusal(refusal);
    if (refusal.field == QLatin1String("order")) {
        // The order is gone or cancelled. A shown challan's own order: the challan as it
        // now stands (a cancelled order's challan is neither modified nor deleted).
        // Otherwise the list shows the customer's live orders as they are now, and the
        // clerk chooses again.
        if (showsOwnOrder()) {
            showKey(shownKey());
            SetButtonsByRights();
            return;
        }
        loadOrderList();
        checkOrderLink();
        lblOpenPO->clear();
        if (cmbPONo->isEnabled())
            cmbPONo->setFocus();
        return;
    }
    const QHash<QString, QWidget*> boxes{{QStringLiteral("customer"), cmbCust},
                                         {QStringLiteral("store"), cmbStore},
                                         {QStringLiteral("costCentre"), cmbCostCntr}};
    if (QWidget* box = boxes.value(refusal.field); box && box->isEnabled())
        box->setFocus();
}

bool frmDC::showsOwnOrder()
{
    return !isNewState() && shownKey() > 0 && !m_orderTyped && custId() == m_shownCustId
           && cmbPONo->currentText().trimmed().compare(m_shownPoNo, Qt::CaseInsensitive) == 0;
}

int frmDC::findDocument(const QString& text)
{
    return prod().Retrieve_Id(QStringLiteral("SELECT DcInvId FROM DcInv WHERE DcNo = ? ORDER BY DcInvId DESC"), {text.trimmed()}).toInt();
}

bool frmDC::eventFilter(QObject* watched, QEvent* e)
{
    // The challans of a cancelled order, and a challan whose lines could not be read,
    // are not modified or deleted.
    if (e->type() == QEvent::EnabledChange && (watched == cmdModify || watched == cmdDelete)
        && (m_orderCancelled || m_linesUnread) && static_cast<QWidget*>(watched)->isEnabled())
        static_cast<QWidget*>(watched)->setEnabled(false);
    return DcScreen::eventFilter(watched, e);
}

// ---- keys and popups -----------------------------------------------------------------------------------

bool frmDC::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        openItemMasterForF5(prod().dbconnection, *this, this);
        return true;
    case Qt::Key_F11: {
        const QString no = cmbPONo->currentText().trimmed();
        if (no.isEmpty()) {
            msgStop(QStringLiteral("Invalid PO Number...!!!"), title());
            return true;
        }
        // The order of this challan's customer with that number.
        const std::optional<DcOrder> o = customerOrder(prod().dbconnection, custId(), no, false);
        if (!o) {
            msgStop(QStringLiteral("PO Number Not Exists...!!!"), title());
            return true;
        }
        session().PoViewTopic = QStringLiteral("MFG");
        session().PoViewId = int(o->poId);
        if (auto& open = handover::orderHistoryOpener())
            open(QStringLiteral("MFG"), int(o->poId), this);
        return true;
    }
    default:
        return DocumentScreen::functionKey(key);
    }
}

void frmDC::lblForm39_Click()
{
    if (shownKey() <= 0)
        return;
    session().CallerDocId = shownKey();
    session().CallerDocTable = QStringLiteral("DCINV");
    if (auto& open = handover::form39Opener())
        open(*this, handover::ChallanKind::SalesChallan, this);
}

void frmDC::lblRejRework_Click()
{
    if (shownKey() <= 0)
        return;
    if (m_rejectionRight == 0) {
        msgStop(QStringLiteral("You don't have rights to enter this Rejections!!! Contact your Administrator!!!"), title());
        return;
    }
    session().CallerArea = QStringLiteral("MFG");
    if (auto& open = handover::challanRejectionOpener())
        open(*this, this);
}

int frmDC::challanId() const { return const_cast<frmDC*>(this)->shownKey(); }
QString frmDC::challanCustomer() const { return cmbCust->currentText(); }
QString frmDC::challanNo() const { return txtDCNo->text(); }
QDate frmDC::challanDate() const { return dtpDCDate->date(); }
QString frmDC::challanTransport() const { return txtTransport->text(); }
QString frmDC::challanVehicleNo() const { return txtVehicleNo->text(); }

QList<handover::ChallanSource::Line> frmDC::challanLines() const
{
    QList<Line> out;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        out.append({msflex->TextMatrix(r, ColCode), msflex->TextMatrix(r, ColQty)});
    return out;
}

// ---- print ------------------------------------------------------------------------------------------------

void frmDC::printDocument()
{
    if (!msflex->hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    const std::optional<int> perPage = requireRowsPerPage(prod(), QStringLiteral("MfgDC"));
    if (!perPage)
        return;
    clsProd& p = prod();
    DcPrint d;
    d.preFormat = chkPreformat->isChecked();
    d.printHead = p.Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc"));
    d.custName = cmbCust->currentText();
    const qint64 cust = custId();
    QSqlQuery q(p.dbconnection);
    q.prepare(QStringLiteral("SELECT CustAddr, Vendcode, VATRegNo, KSTNo, CSTNo FROM Customer WHERE CustId = ?"));
    q.addBindValue(cust);
    if (q.exec() && q.next()) {
        d.custAddr = q.value(0).toString();
        d.vendorCode = q.value(1).toString().trimmed();
        d.partyTin = q.value(2).toString().trimmed();
        d.partyKst = q.value(3).toString().trimmed();
        d.partyCst = q.value(4).toString().trimmed();
    }
    q.finish();
    q.prepare(QStringLiteral("SELECT myvatRegNo, myKST, myCST FROM Misc"));
    if (q.exec() && q.next()) {
        d.ourTin = q.value(0).toString().trimmed();
        d.ourKst = q.value(1).toString().trimmed();
        d.ourCst = q.value(2).toString().trimmed();
    }
    d.dcNo = txtDCNo->text();
    d.dcDate = dtpDCDate->dateTime();
    // The order line only for an order of this customer.
    if (prod().IsAvailPO(int(cust), cmbPONo->currentText().trimmed(), QStringLiteral("mfgpo")) == Found::Yes) {
        d.poNo = cmbPONo->currentText().trimmed();
        d.poDate = dtpPODate->date();
    }
    d.transport = txtTransport->text();
    d.vehicleNo = txtVehicleNo->text();
    d.remark = txtRem->toPlainText();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const QString code = msflex->TextMatrix(r, ColCode).trimmed();
        d.lines.append({msflex->TextMatrix(r, ColSl).trimmed(), msflex->TextMatrix(r, ColParticulars),
                        typedQty(msflex->TextMatrix(r, ColQty)).value_or(Decimal()),
                        p.Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemCode = ?"), {code}).trimmed(),
                        msflex->TextMatrix(r, ColRemarks)});
    }
    screensteps::previewPrint(*this, d.preFormat ? QStringLiteral("\\Xl\\MfgDcPre.xlt") : QStringLiteral("\\Xl\\MFGDC.xlt"),
                              [&](print::Workbook& wb) { fillDcPrint(wb, d, *perPage); });
}

} // namespace velto
