#include "purchase/screens/frmpurchasepo.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "purchase/purchorderprint.h"
#include "sales/mfgpodefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace velto {

namespace {

const QString RightsColumn = QStringLiteral("mnuPurchPOout");
const QString RsPrefix = QStringLiteral("Rs. ");
const QString RupeeCaption = QStringLiteral(" VALUE IN RUPEES: ");

QString title() { return session().msgtxt; }

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* box(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QDateEdit* dateBox(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setDate(Clock::today());
    return d;
}

QComboBox* combo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QCheckBox* tick(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

Decimal cellNumber(const QString& text) { return CustomerOrders::entryNumber(text); }

QString dmy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

frmPurchasePO::frmPurchasePO(QWidget* parent) : ScreenBase(formName(), RightsColumn, parent)
{
    setHelpPage(QStringLiteral("TransPurchPO.htm"));
    setWindowTitle(QStringLiteral("Purchase Order- Outwards"));
    buildControls();
    setupGrid();
}

frmPurchasePO::~frmPurchasePO() = default;

QLineEdit* frmPurchasePO::txtEdit() const { return msflex->editor(); }

void frmPurchasePO::buildControls()
{
    auto* head = new QGroupBox(this);
    txtId = box(head, "txtId");
    txtId->setReadOnly(true);
    txtId->setMaximumWidth(80);
    cmbVendor = combo(head, "cmbVendor");
    cmbVendor->setMinimumWidth(260);
    rtbAddr = new QTextEdit(head);
    rtbAddr->setObjectName(QStringLiteral("rtbAddr"));
    rtbAddr->setReadOnly(true);
    rtbAddr->setFixedHeight(54);
    txtPOno = box(head, "txtPOno", 50);
    dtpPODate = dateBox(head, "dtpPODate");
    txtKindAttn = box(head, "txtKindAttn", 250);
    txtRefQuoteNo = box(head, "txtRefQuoteNo", 50);
    dtpRefQuoteDate = dateBox(head, "dtpRefQuoteDate");
    txtPRNo = box(head, "txtPRNo", 50);
    dtpPRDate = dateBox(head, "dtpPRDate");
    dtpValidFrom = dateBox(head, "dtpValidFrom");
    dtpValidTo = dateBox(head, "dtpValidTo");
    chkIsOpenPO = tick(head, "chkIsOpenPO", QStringLiteral("Open PO"));
    chkIsschPO = tick(head, "chkIsschPO", QStringLiteral("Scheduled PO"));
    chkIsTestCert = tick(head, "chkIsTestCert", QStringLiteral("Test Certificate / Warranty Card"));
    chkReTrkRej = tick(head, "chkReTrkRej", QStringLiteral("Rejections Re-Tracking with this PO Required"));
    cmbCostCntr = combo(head, "cmbCostCntr");
    txtRem = new QPlainTextEdit(head);
    txtRem->setObjectName(QStringLiteral("txtRem"));
    txtRem->setFixedHeight(44);
    imgCancel = new QLabel(QStringLiteral("CANCELLED"), head);
    imgCancel->setObjectName(QStringLiteral("imgCancel"));
    imgCancel->setStyleSheet(QStringLiteral("color: #c00000; border: 2px solid #c00000; font-weight: bold; padding: 2px 8px;"));
    imgCancel->hide();

    auto* h = new QGridLayout(head);
    h->setVerticalSpacing(4);
    int r = 0;
    h->addWidget(new QLabel(QStringLiteral("PO Id"), head), r, 0);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtId);
    idRow->addStretch();
    idRow->addWidget(imgCancel);
    h->addLayout(idRow, r, 1);
    h->addWidget(new QLabel(QStringLiteral("P.O. No."), head), r, 2);
    h->addWidget(txtPOno, r, 3);
    h->addWidget(new QLabel(QStringLiteral("P.O. Date"), head), r, 4);
    h->addWidget(dtpPODate, r++, 5);
    h->addWidget(new QLabel(QStringLiteral("To Vendor"), head), r, 0);
    h->addWidget(cmbVendor, r, 1);
    h->addWidget(new QLabel(QStringLiteral("Quote No."), head), r, 2);
    h->addWidget(txtRefQuoteNo, r, 3);
    h->addWidget(new QLabel(QStringLiteral("Quote Date"), head), r, 4);
    h->addWidget(dtpRefQuoteDate, r++, 5);
    h->addWidget(rtbAddr, r, 1, 2, 1);
    h->addWidget(new QLabel(QStringLiteral("PR No."), head), r, 2);
    h->addWidget(txtPRNo, r, 3);
    h->addWidget(new QLabel(QStringLiteral("PR Date"), head), r, 4);
    h->addWidget(dtpPRDate, r++, 5);
    h->addWidget(new QLabel(QStringLiteral("Valid From"), head), r, 2);
    h->addWidget(dtpValidFrom, r, 3);
    h->addWidget(new QLabel(QStringLiteral("Valid To"), head), r, 4);
    h->addWidget(dtpValidTo, r++, 5);
    h->addWidget(new QLabel(QStringLiteral("Kind Attn"), head), r, 0);
    h->addWidget(txtKindAttn, r, 1);
    h->addWidget(new QLabel(QStringLiteral("* Cost Center"), head), r, 2);
    h->addWidget(cmbCostCntr, r, 3);
    auto* types = new QHBoxLayout;
    types->addWidget(chkIsOpenPO);
    types->addWidget(chkIsschPO);
    h->addLayout(types, r++, 4, 1, 2);
    h->addWidget(new QLabel(QStringLiteral("* Remarks"), head), r, 0);
    h->addWidget(txtRem, r, 1);
    auto* ticks = new QVBoxLayout;
    ticks->addWidget(chkIsTestCert);
    ticks->addWidget(chkReTrkRej);
    h->addLayout(ticks, r++, 2, 1, 4);

    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    lstItemCode = new QListWidget(this);
    lstItemCode->setObjectName(QStringLiteral("lstItemCode"));
    lstItemCode->hide();
    lstMeasure = new QListWidget(this);
    lstMeasure->setObjectName(QStringLiteral("lstMeasure"));
    lstMeasure->hide();

    cmbCurrName = combo(this, "cmbCurrName");
    lblTodayVal = new QLabel(this);
    lblTodayVal->setObjectName(QStringLiteral("lblTodayVal"));
    lblRupees = new QLabel(this);
    lblRupees->setObjectName(QStringLiteral("lblRupees"));
    txtVal = box(this, "txtVal", 15);
    txtVal->setAlignment(Qt::AlignRight);
    txtVal->setToolTip(QStringLiteral("Double Click the box to obtain value from the system"));
    txtVal->installEventFilter(this);
    rtbTerms = new QPlainTextEdit(this);
    rtbTerms->setObjectName(QStringLiteral("rtbTerms"));
    rtbTerms->setFixedHeight(60);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(new QLabel(QStringLiteral("Currency"), this));
    valueRow->addWidget(cmbCurrName);
    valueRow->addWidget(lblTodayVal);
    valueRow->addStretch();
    valueRow->addWidget(lblRupees);
    valueRow->addWidget(new QLabel(QStringLiteral("PO Value"), this));
    valueRow->addWidget(txtVal);

    cmdNew = button(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdModify = button(this, "cmdModify", QStringLiteral("&Modify"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdPrint = button(this, "cmdPrint", QStringLiteral("&Printer"));
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"));
    cmdMoveFirst = button(this, "cmdMoveFirst", QStringLiteral("|<"));
    cmdMovePrevious = button(this, "cmdMovePrevious", QStringLiteral("<"));
    cmdMoveNext = button(this, "cmdMoveNext", QStringLiteral(">"));
    cmdMoveLast = button(this, "cmdMoveLast", QStringLiteral(">|"));
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        commands->addWidget(b);
    commands->addStretch();
    for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete, cmdPrint, cmdExit})
        commands->addWidget(b);
    lblEOU = new ClickableLabel(QStringLiteral("EOU"), this);
    lblEOU->setObjectName(QStringLiteral("lblEOU"));
    lblEOU->setCursor(Qt::PointingHandCursor);
    lblEOU->setStyleSheet(QStringLiteral("color: #1a4fa0; text-decoration: underline;"));
    connect(lblEOU, &ClickableLabel::clicked, this, [this] {
        // The export-unit papers of the shown order (source 1: an order to a vendor).
        if (shownId() <= 0 || m_newOrder)
            return;
        session().EouPoSource = QStringLiteral("1");
        if (auto& open = handover::eouOrderPapersOpener())
            open(*this, 1, this);
    });
    commands->insertWidget(4, lblEOU);
    auto* keys = new QLabel(QStringLiteral("F5 ---> Item Master     F10 ---> Cancel PO     F11 ---> PO Details     "
                                           "F12 ---> Change PO No."),
                            this);
    keys->setStyleSheet(QStringLiteral("color: #555555;"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(head);
    outer->addWidget(msflex, 1);
    outer->addLayout(valueRow);
    outer->addWidget(new QLabel(QStringLiteral("Terms and Conditions"), this));
    outer->addWidget(rtbTerms);
    outer->addLayout(commands);
    outer->addWidget(keys);
    resize(1000, 660);

    connect(cmdNew, &QPushButton::clicked, this, &frmPurchasePO::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmPurchasePO::cmdSave_Click);
    connect(cmdModify, &QPushButton::clicked, this, &frmPurchasePO::cmdModify_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPurchasePO::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPurchasePO::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ScreenBase::closeScreen);
    connect(cmdMoveFirst, &QPushButton::clicked, this, &frmPurchasePO::cmdMoveFirst_Click);
    connect(cmdMovePrevious, &QPushButton::clicked, this, &frmPurchasePO::cmdMovePrevious_Click);
    connect(cmdMoveNext, &QPushButton::clicked, this, &frmPurchasePO::cmdMoveNext_Click);
    connect(cmdMoveLast, &QPushButton::clicked, this, &frmPurchasePO::cmdMoveLast_Click);
    connect(cmbVendor, &QComboBox::activated, this, [this] { cmbVendor_Click(); });
    connect(cmbCurrName, &QComboBox::activated, this, [this] { showCurrencyValue(); });
    connect(txtVal, &QLineEdit::textEdited, this, [this] { showRupeeValue(); });
}

void frmPurchasePO::setupGrid()
{
    msflex->setCols(ColCount);
    msflex->setFixedCols(1);
    msflex->setNumberColumn(ColSlNo);
    msflex->setHeaders({QStringLiteral("Sl.No"), QStringLiteral("Item Code / Part No."), QStringLiteral("Item  / Part Name"),
                        QStringLiteral("UOM"), QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("Disc %"),
                        QStringLiteral("Due Date"), QStringLiteral("Current Stk.Qty")});
    msflex->setHeaderBold(true);
    msflex->table()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int widths[] = {46, 160, 220, 55, 80, 80, 55, 90, 115};
    for (int c = 0; c < ColCount; ++c)
        msflex->setColWidth(c, widths[c]);
    for (int c : {ColCode, ColName})
        msflex->setColMaxLength(c, 100);
    msflex->setColMaxLength(ColUnit, 5);
    for (int c : {ColQty, ColRate, ColDisc, ColDue})
        msflex->setColMaxLength(c, 10);
    for (int c : {ColQty, ColRate, ColDisc, ColStock}) {
        if (c != ColStock)
            msflex->setColKeyFilter(c, FlexGrid::KeyFilter::Decimal);
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    msflex->setColDisplayOnly(ColStock, true);
    msflex->setColPickList(ColCode, lstItemCode, ColQty);
    msflex->setColPickList(ColUnit, lstMeasure, ColQty);
    for (int c : {ColCode, ColName, ColUnit, ColQty, ColRate, ColDisc})
        msflex->setColEnterMove(c, FlexGrid::EnterMove::NextColumn);
    msflex->setColEnterMove(ColDue, FlexGrid::EnterMove::NextRow);
    FlexGrid::KeyRules& rules = msflex->keyRules();
    rules.wrapLeft = true;
    rules.wrapRight = true;
    rules.rightNeedsText = true;
    rules.canAppend = [this](int row) { return rowComplete(row); };
    msflex->setClickAppendsFirstRow(false);
    connect(msflex, &FlexGrid::cellChanged, this, &frmPurchasePO::onCellChanged);
    connect(msflex, &FlexGrid::clicked, this, [this] { onGridClicked(); });
}

// ---- loading and showing ---------------------------------------------------------------------------

void frmPurchasePO::onLoad()
{
    loadLists();
    reloadBrowse();
    if (m_browse.isEmpty()) {
        msgBox(QStringLiteral("No records to Display !"), MsgButtons::Ok, MsgIcon::Exclamation, title());
        cmdNew->setEnabled(true);
        cmdNew_Click();
        if (rightsValue() < rights::ViewNew)
            setPoButtons();
        return;
    }
    moveTo(int(m_browse.size()) - 1);
}

void frmPurchasePO::loadLists()
{
    m_loading = true;
    const QString vendor = cmbVendor->currentText();
    load_combo(prod(), cmbVendor, QStringLiteral("SELECT VendorCode, VendorName FROM Vendor ORDER BY VendorName"));
    cmbVendor->setCurrentIndex(cmbVendor->findText(vendor, Qt::MatchFixedString));
    load_combo(prod(), cmbCurrName,
               QStringLiteral("SELECT CurrId, CurrName FROM CurrencyType WHERE CurrId IN (SELECT CurrId FROM CurrencyToday) "
                              "OR UPPER(TRIM(CurrName)) = 'RUPEES' ORDER BY CurrName"));
    cmbCurrName->setCurrentIndex(-1);
    load_combo(prod(), cmbCostCntr, QStringLiteral("SELECT Id, CostCntr FROM CostCenter ORDER BY CostCntr"));
    cmbCostCntr->setCurrentIndex(-1);
    load_list(prod(), lstMeasure, QStringLiteral("SELECT 0, MeasureCode FROM Measurement ORDER BY MeasureCode"));
    loadVendorItems();
    m_loading = false;
}

void frmPurchasePO::loadVendorItems()
{
    // The item pick list holds the vendor's items only.
    lstItemCode->clear();
    const int vendor = resolvedId(cmbVendor, QStringLiteral("Vendor"), QStringLiteral("VendorCode"), QStringLiteral("VendorName"));
    if (vendor > 0)
        load_list(prod(), lstItemCode,
                  QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT ItemId FROM Itemsub WHERE NameId = ? "
                                 "AND ClassId = 3) AND Hide = 0 ORDER BY ItemCode"),
                  {vendor});
}

void frmPurchasePO::reloadBrowse()
{
    bool ok = false;
    m_browse = orders().orderIds(&ok);
    if (!ok)
        errorTail(QStringLiteral("The orders could not be read."));
}

void frmPurchasePO::moveTo(int index)
{
    msflex->hideEditor();
    if (m_browse.isEmpty()) {
        setPoButtons();
        return;
    }
    m_pos = std::clamp(index, 0, int(m_browse.size()) - 1);
    showPo(m_browse[m_pos]);
    setPoButtons();
}

void frmPurchasePO::cmdMoveFirst_Click() { moveTo(0); }
void frmPurchasePO::cmdMoveLast_Click() { moveTo(int(m_browse.size()) - 1); }
void frmPurchasePO::cmdMovePrevious_Click() { moveTo(m_pos <= 0 ? int(m_browse.size()) - 1 : m_pos - 1); }
void frmPurchasePO::cmdMoveNext_Click() { moveTo(m_pos >= int(m_browse.size()) - 1 ? 0 : m_pos + 1); }

void frmPurchasePO::showPo(int poId)
{
    QString why;
    const std::optional<PurchPoRecord> rec = orders().load(poId, &why);
    if (!rec) {
        errorTail(why);
        return;
    }
    m_loading = true;
    m_newOrder = false;
    msflex->clearData();
    txtId->setText(QString::number(rec->poId));
    cmbVendor->setCurrentIndex(cmbVendor->findText(rec->vendorName, Qt::MatchFixedString));
    if (cmbVendor->currentIndex() < 0)
        cmbVendor->setEditText(rec->vendorName);
    txtPOno->setText(rec->poNo);
    dtpPODate->setDate(rec->poDate);
    txtKindAttn->setText(rec->kindAttn);
    txtRefQuoteNo->setText(rec->refQuoteNo);
    dtpRefQuoteDate->setDate(rec->refQuoteDate.isValid() ? rec->refQuoteDate : rec->poDate);
    txtPRNo->setText(rec->prNo);
    dtpPRDate->setDate(rec->prDate.isValid() ? rec->prDate : rec->poDate);
    dtpValidFrom->setDate(rec->validFrom);
    dtpValidTo->setDate(rec->validTo);
    chkIsOpenPO->setChecked(rec->isOpen);
    chkIsschPO->setChecked(rec->isScheduled);
    chkIsTestCert->setChecked(rec->isTestCert);
    chkReTrkRej->setChecked(rec->reTrkRej);
    cmbCostCntr->setCurrentIndex(rec->costCntrId > 0 ? Get_cmbRlist_ListIndex(cmbCostCntr, rec->costCntrId) : -1);
    txtRem->setPlainText(rec->remark);
    rtbTerms->setPlainText(rec->body);
    cmbCurrName->setCurrentIndex(Get_cmbRlist_ListIndex(cmbCurrName, rec->currId));
    txtVal->setText(rec->value.toString(2));
    if (!PoDefaults::isRupees(cmbCurrName->currentText()) && !rec->todayVal.isZero()) {
        lblTodayVal->setText(RsPrefix + rec->todayVal.toString(2));
        showRupeeValue();
    } else {
        lblTodayVal->clear();
        lblRupees->clear();
    }
    showVendorDetails();
    m_cancelled = rec->cancelled;
    m_savedSlNos.clear();
    for (const PurchPoLine& l : rec->lines) {
        const std::optional<Decimal> stock = orders().stockInPurchaseUnits(l.itemId);
        msflex->addRow({QString::number(l.slNo), l.itemCode, l.itemName, l.uom, l.qty.toPlainString(), l.rate.toPlainString(),
                        l.discount.toPlainString(), dmy(l.dueDate), stock ? stock->toString(2) : QString()});
        m_savedSlNos.insert(l.slNo);
    }
    m_loading = false;
    if (rec->lines.isEmpty())
        msgInfo(QStringLiteral("Details Not found."), title());
    m_hasReceipts = rec->hasReceipts();
    enableHeaderFields(!m_hasReceipts);
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        msflex->setRowLockedBefore(
            r, m_hasReceipts && m_savedSlNos.contains(int(cellNumber(msflex->TextMatrix(r, ColSlNo)).toDouble())) ? int(ColQty) : -1);
}

void frmPurchasePO::showVendorDetails()
{
    const int vendor = resolvedId(cmbVendor, QStringLiteral("Vendor"), QStringLiteral("VendorCode"), QStringLiteral("VendorName"));
    rtbAddr->setPlainText(vendor > 0 ? prod().Retrieve_Name(QStringLiteral("SELECT VendorAddr FROM Vendor WHERE VendorCode = ?"), {vendor})
                                     : QString());
}

void frmPurchasePO::clearPoScreen()
{
    m_loading = true;
    for (QLineEdit* e : {txtId, txtPOno, txtKindAttn, txtRefQuoteNo, txtPRNo, txtVal})
        e->clear();
    rtbAddr->clear();
    txtRem->clear();
    rtbTerms->clear();
    for (QComboBox* c : {cmbVendor, cmbCostCntr, cmbCurrName}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    lblTodayVal->clear();
    lblRupees->clear();
    for (QCheckBox* c : {chkIsOpenPO, chkIsschPO, chkIsTestCert, chkReTrkRej})
        c->setChecked(false);
    for (QDateEdit* d : {dtpPODate, dtpRefQuoteDate, dtpPRDate, dtpValidFrom, dtpValidTo})
        d->setDate(Clock::today());
    imgCancel->hide();
    msflex->clearData();
    m_savedSlNos.clear();
    m_loading = false;
}

void frmPurchasePO::setPoButtons()
{
    cmdSave->setEnabled(false);
    applyRightsToButtons(cmdNew, nullptr, cmdModify, cmdDelete);
    if (m_cancelled) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    imgCancel->setVisible(m_cancelled);
    m_newOrder = false;
}

void frmPurchasePO::enableHeaderFields(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmbVendor, txtPOno, dtpPODate, dtpValidFrom, dtpValidTo, txtVal})
        w->setEnabled(enabled);
}

void frmPurchasePO::onGridClicked()
{
    // The receipts are taken again when the user turns to the lines.
    if (m_newOrder || shownId() <= 0)
        return;
    bool ok = false;
    const bool receipts = orders().hasReceipts(shownId(), &ok);
    if (ok)
        m_hasReceipts = receipts;
}

// ---- New and the vendor -------------------------------------------------------------------------------

void frmPurchasePO::cmdNew_Click()
{
    if (!cmdNew->isEnabled())
        return;
    m_newOrder = true;
    m_hasReceipts = false;
    m_cancelled = false;
    cmdNew->setEnabled(false);
    cmdModify->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(true);
    if (rightsValue() < rights::ViewNew) {
        setPoButtons();
        return;
    }
    enableHeaderFields(true);
    clearPoScreen();
    loadLists();
    txtId->setText(QString::number(orders().proposedId()));
    txtPOno->setText(orders().proposedNumber(Clock::today()));
    msflex->setClickAppendsFirstRow(true);
    cmbVendor->setFocus();
}

void frmPurchasePO::cmbVendor_Click()
{
    loadVendorItems();
    showVendorDetails();
    const int vendor = resolvedId(cmbVendor, QStringLiteral("Vendor"), QStringLiteral("VendorCode"), QStringLiteral("VendorName"));
    if (vendor <= 0 || !m_newOrder)
        return;
    // The vendor's last order gives its terms and currency.
    const QVariant last = prod().Retrieve_Id(QStringLiteral("SELECT MAX(POId) FROM PurchPO WHERE VendorCode = ?"), {vendor});
    if (last.toInt() > 0) {
        if (const auto rec = orders().load(last.toInt())) {
            rtbTerms->setPlainText(rec->body);
            cmbCurrName->setCurrentIndex(Get_cmbRlist_ListIndex(cmbCurrName, rec->currId));
            showCurrencyValue();
        }
    }
}

int frmPurchasePO::resolvedId(QComboBox* box, const QString& table, const QString& idCol, const QString& nameCol) const
{
    const QString name = box->currentText().trimmed();
    if (name.isEmpty())
        return 0;
    const int index = box->findText(name, Qt::MatchFixedString);
    if (index >= 0)
        return itemData(box, index);
    // Names fixed in code only.
    return const_cast<frmPurchasePO*>(this)
        ->prod()
        .Retrieve_Id(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(idCol, table, nameCol), {name})
        .toInt();
}

// ---- the grid ------------------------------------------------------------------------------------------

bool frmPurchasePO::rowComplete(int row) const
{
    return !msflex->TextMatrix(row, ColCode).trimmed().isEmpty() && !msflex->TextMatrix(row, ColName).trimmed().isEmpty()
           && !msflex->TextMatrix(row, ColUnit).trimmed().isEmpty() && !cellNumber(msflex->TextMatrix(row, ColRate)).isZero();
}

QString frmPurchasePO::partyName() const { return cmbVendor->currentText(); }
QString frmPurchasePO::orderNo() const { return txtPOno->text(); }
QString frmPurchasePO::currencyName() const { return cmbCurrName->currentText(); }

QList<handover::EouOrderSource::Line> frmPurchasePO::orderLines() const
{
    QList<Line> lines;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        lines.append({msflex->TextMatrix(r, ColSlNo), msflex->TextMatrix(r, ColCode), msflex->TextMatrix(r, ColName),
                      msflex->TextMatrix(r, ColQty), msflex->TextMatrix(r, ColRate), msflex->TextMatrix(r, ColDisc)});
    return lines;
}

void frmPurchasePO::onCellChanged(int row, int col)
{
    // Items added in the item master (F5) join the pick list when the grid is next used.
    if (m_reloadItems) {
        m_reloadItems = false;
        loadVendorItems();
    }
    if (m_loading || col != ColCode)
        return;
    fillItem(row);
}

void frmPurchasePO::fillItem(int row)
{
    const QString code = msflex->TextMatrix(row, ColCode).trimmed();
    const int itemId = prod().Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code}).toInt();
    if (itemId <= 0)
        return;
    msflex->setTextMatrix(row, ColName, prod().Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"), {itemId}));
    msflex->setTextMatrix(row, ColUnit,
                          prod().Retrieve_Name(QStringLiteral("SELECT PurchaseUnit FROM Item WHERE ItemId = ?"), {itemId}).trimmed());
    const int vendor = resolvedId(cmbVendor, QStringLiteral("Vendor"), QStringLiteral("VendorCode"), QStringLiteral("VendorName"));
    const PurchaseOrders::RateProposal p = orders().suggestLineRate(vendor, itemId);
    if (p.source != PurchaseOrders::RateProposal::Source::None) {
        msflex->setTextMatrix(row, ColRate, p.rate.toPlainString());
        msflex->setTextMatrix(row, ColDisc, p.discount.toPlainString());
    }
    const std::optional<Decimal> stock = orders().stockInPurchaseUnits(itemId);
    msflex->setTextMatrix(row, ColStock, stock ? stock->toString(2) : QString());
}

// ---- values ----------------------------------------------------------------------------------------------

void frmPurchasePO::computeValue()
{
    QList<PoValueLine> lines;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        lines.append({cellNumber(msflex->TextMatrix(r, ColQty)), cellNumber(msflex->TextMatrix(r, ColRate)),
                      cellNumber(msflex->TextMatrix(r, ColDisc))});
    const std::optional<Money> value = poValue(lines, Decimal(), Decimal());
    txtVal->setText(value ? poValueText(*value) : QString());
    showCurrencyValue();
}

void frmPurchasePO::txtVal_DblClick() { computeValue(); }

void frmPurchasePO::showCurrencyValue()
{
    const QString name = cmbCurrName->currentText().trimmed();
    if (name.isEmpty() || PoDefaults::isRupees(name)) {
        lblTodayVal->clear();
        lblRupees->clear();
        return;
    }
    const std::optional<Decimal> rate = PoDefaults(prod().dbconnection)
                                            .latestRate(resolvedId(cmbCurrName, QStringLiteral("CurrencyType"),
                                                                   QStringLiteral("CurrId"), QStringLiteral("CurrName")));
    lblTodayVal->setText(rate ? RsPrefix + rate->toString(2) : QString());
    showRupeeValue();
}

void frmPurchasePO::showRupeeValue()
{
    const QString shown = lblTodayVal->text();
    if (!shown.startsWith(RsPrefix)) {
        lblRupees->clear();
        return;
    }
    lblRupees->setText(RupeeCaption + (cellNumber(txtVal->text()) * cellNumber(shown.mid(RsPrefix.size()))).toString(2));
}

// ---- the order as shown ------------------------------------------------------------------------------------

int frmPurchasePO::shownId() const { return int(cellNumber(txtId->text()).toDouble()); }
QDate frmPurchasePO::orderDate() const { return dtpPODate->date(); }

void frmPurchasePO::setOrderNumberAndDate(const QString& orderNo, const QDate& date)
{
    txtPOno->setText(orderNo.trimmed());
    dtpPODate->setDate(date);
}

PurchPoEntry frmPurchasePO::entry() const
{
    PurchPoEntry e;
    e.poId = shownId();
    e.vendorCode = resolvedId(cmbVendor, QStringLiteral("Vendor"), QStringLiteral("VendorCode"), QStringLiteral("VendorName"));
    e.poNo = txtPOno->text();
    e.poDate = dtpPODate->date();
    e.kindAttn = txtKindAttn->text();
    e.refQuoteNo = txtRefQuoteNo->text();
    e.refQuoteDate = dtpRefQuoteDate->date();
    e.prNo = txtPRNo->text();
    e.prDate = dtpPRDate->date();
    e.validFrom = dtpValidFrom->date();
    e.validTo = dtpValidTo->date();
    e.isOpen = chkIsOpenPO->isChecked();
    e.isScheduled = chkIsschPO->isChecked();
    e.isTestCert = chkIsTestCert->isChecked();
    e.reTrkRej = chkReTrkRej->isChecked();
    const QString cc = cmbCostCntr->currentText().trimmed();
    const int ccIndex = cc.isEmpty() ? -1 : cmbCostCntr->findText(cc, Qt::MatchFixedString);
    e.costCentreValid = cc.isEmpty() || ccIndex >= 0;
    e.costCntrId = ccIndex >= 0 ? itemData(cmbCostCntr, ccIndex) : 0;
    e.remark = txtRem->toPlainText();
    e.value = txtVal->text();
    e.currId = resolvedId(cmbCurrName, QStringLiteral("CurrencyType"), QStringLiteral("CurrId"), QStringLiteral("CurrName"));
    e.todayVal = lblTodayVal->text().startsWith(RsPrefix) ? lblTodayVal->text().mid(RsPrefix.size()) : QString();
    e.body = rtbTerms->toPlainText();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        e.lines.append({msflex->TextMatrix(r, ColSlNo), msflex->TextMatrix(r, ColCode), msflex->TextMatrix(r, ColName),
                        msflex->TextMatrix(r, ColUnit), msflex->TextMatrix(r, ColQty), msflex->TextMatrix(r, ColRate),
                        msflex->TextMatrix(r, ColDisc), msflex->TextMatrix(r, ColDue)});
    return e;
}

// ---- Save, Modify, Delete, cancel ----------------------------------------------------------------------------

void frmPurchasePO::cmdSave_Click()
{
    if (!cmdSave->isEnabled() || rightsValue() < rights::ViewNew)
        return;
    computeValue();
    if (lockRefuses())
        return;
    saveOrModify(PoWrite::New);
}

void frmPurchasePO::cmdModify_Click()
{
    if (!cmdModify->isEnabled() || rightsValue() < rights::ViewNewModify)
        return;
    if (lockRefuses() || m_browse.isEmpty() || shownId() <= 0)
        return;
    saveOrModify(PoWrite::Modify);
}

bool frmPurchasePO::saveOrModify(PoWrite mode)
{
    const bool adding = mode == PoWrite::New;
    const PurchPoEntry e = entry();
    const bool known = adding ? false : m_hasReceipts;
    const PoRefusal refusal = orders().validate(e, mode, known);
    if (!refusal.ok()) {
        showRefusal(refusal);
        return false;
    }
    if (!msgYesNo(adding ? QStringLiteral("Are You Sure To Save ?") : QStringLiteral("Are You Sure To Modify?"), title()))
        return false;
    const PurchaseOrders::SaveResult r = orders().save(e, mode, known);
    switch (r.outcome) {
    case PurchaseOrders::SaveResult::Outcome::Saved:
        break;
    case PurchaseOrders::SaveResult::Outcome::Refused:
        showRefusal(r.refusal);
        return false;
    case PurchaseOrders::SaveResult::Outcome::Stale:
        msgInfo(QStringLiteral("Goods have been received against this purchase order from another workstation since it was "
                               "shown, so it was not modified.\nThe order is shown again as it is now: make your changes once more."),
                title());
        showPo(e.poId);
        setPoButtons();
        return false;
    case PurchaseOrders::SaveResult::Outcome::Failed:
        showWriteFailure(adding ? QStringLiteral("Record Not Saved .") : QStringLiteral("Record Not Modified."), r.error);
        return false;
    }
    setPoButtons();
    msgInfo(adding ? QStringLiteral("Record Saved .") : QStringLiteral("Record Modified."), title());
    reloadBrowse();
    const int at = int(m_browse.indexOf(r.poId));
    if (adding || at >= 0) {
        loadLists();
        moveTo(at >= 0 ? at : int(m_browse.size()) - 1);
        if (adding)
            enableHeaderFields(false);
    }
    return true;
}

void frmPurchasePO::showRefusal(const PoRefusal& r)
{
    msgBox(r.text, MsgButtons::Ok, r.icon, r.appTitle ? appTitle() : title());
    using F = PoRefusal::Focus;
    switch (r.focus) {
    case F::OpenPo: chkIsOpenPO->setFocus(); break;
    case F::Customer:
    case F::Vendor: cmbVendor->setFocus(); break;
    case F::PoNo: txtPOno->setFocus(); break;
    case F::CostCentre: cmbCostCntr->setFocus(); break;
    case F::Currency: cmbCurrName->setFocus(); break;
    case F::ReTrkRej: chkReTrkRej->setFocus(); break;
    case F::Value:
        if (txtVal->isEnabled())
            txtVal->setFocus();
        break;
    case F::Grid:
        if (r.line >= 0) {
            const int row = msflex->firstDataRow() + r.line;
            if (!r.resetCell.isEmpty())
                msflex->setTextMatrix(row, int(r.field), r.resetCell);
            msflex->openCell(row, int(r.field));
        }
        break;
    case F::None: break;
    }
}

void frmPurchasePO::showWriteFailure(const QString& what, const QString& why)
{
    errorTail(why);
    msgStop(what + QStringLiteral("\n") + why, title());
}

void frmPurchasePO::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || rightsValue() < rights::All)
        return;
    if (lockRefuses())
        return;
    const int id = shownId();
    if (id <= 0 || m_newOrder)
        return;
    const QString refused =
        QStringLiteral("You cannot delete this Purchase Order , since some transactions has been made already...");
    bool ok = false;
    if (orders().hasReceipts(id, &ok)) {
        msgStop(refused, title());
        return;
    }
    if (!ok) {
        showWriteFailure(QStringLiteral("Record Not Deleted."), QStringLiteral("The receipts of the order could not be read."));
        return;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete ?"), title()))
        return;
    QString why;
    switch (orders().remove(id, &why)) {
    case PurchaseOrders::DeleteOutcome::HasReceipts:
        msgStop(refused, title());
        return;
    case PurchaseOrders::DeleteOutcome::Failed:
        showWriteFailure(QStringLiteral("Record Not Deleted."), why);
        return;
    case PurchaseOrders::DeleteOutcome::Deleted:
        break;
    }
    reloadBrowse();
    m_cancelled = false;
    clearPoScreen();
    msgInfo(QStringLiteral("Record Deleted Successfully."), title());
    moveTo(0);
}

void frmPurchasePO::cancelOrRevert()
{
    // Rights above 3 (7 or 12), checked here and not only by the key.
    if (rightsValue() <= rights::ViewNew)
        return;
    if (lockRefuses())
        return;
    const int id = shownId();
    if (id <= 0 || m_newOrder)
        return;
    const bool revert = m_cancelled;
    if (!msgYesNo(revert ? QStringLiteral("Are You sure to Revert this Cancelled Purchase Order?")
                         : QStringLiteral("Are You sure to Cancel this Purchase Order?"),
                  title()))
        return;
    QString why;
    if (!orders().setCancelled(id, !revert, &why)) {
        showWriteFailure(QStringLiteral("Record Not Modified."), why);
        return;
    }
    m_cancelled = !revert;
    setPoButtons();
}

// ---- print -------------------------------------------------------------------------------------------------------

void frmPurchasePO::cmdPrint_Click()
{
    if (cmdSave->isEnabled()
        && msgBox(QStringLiteral("Do you want to save changes?"), MsgButtons::YesNo, MsgIcon::None, title()) == MsgAnswer::Yes) {
        cmdSave_Click();
        return;
    }
    if (!msflex->hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    const int currId = resolvedId(cmbCurrName, QStringLiteral("CurrencyType"), QStringLiteral("CurrId"), QStringLiteral("CurrName"));
    if (currId <= 0) {
        msgBox(QStringLiteral("Currency Name Not Found..."), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    if (!requireCompanyRow(prod().dbconnection))
        return;
    PurchaseOrderPrint po;
    po.printHead = prod().Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc"));
    po.myVat = prod().Retrieve_Name(QStringLiteral("SELECT MyVATRegNo FROM Misc"));
    po.myKst = prod().Retrieve_Name(QStringLiteral("SELECT MyKST FROM Misc"));
    po.myCst = prod().Retrieve_Name(QStringLiteral("SELECT MyCST FROM Misc"));
    po.myCe = prod().Retrieve_Name(QStringLiteral("SELECT MyCERegNo FROM Misc"));
    po.vendorName = cmbVendor->currentText();
    po.vendorAddr = rtbAddr->toPlainText();
    po.kindAttn = txtKindAttn->text();
    po.poNo = prod().Retrieve_Name(QStringLiteral("SELECT PrefixPO FROM Misc")).trimmed() + txtPOno->text().trimmed();
    po.poDate = dmy(dtpPODate->date());
    po.costCentre = cmbCostCntr->currentText();
    po.quoteNo = txtRefQuoteNo->text();
    po.quoteDate = dmy(dtpRefQuoteDate->date());
    po.prNo = txtPRNo->text();
    po.prDate = dmy(dtpPRDate->date());
    po.currName = prod().Retrieve_Name(QStringLiteral("SELECT CurrName FROM CurrencyType WHERE CurrId = ?"), {currId});
    po.currSub = prod().Retrieve_Name(QStringLiteral("SELECT CurrSub FROM CurrencyType WHERE CurrId = ?"), {currId});
    po.symbol = prod().Retrieve_Name(QStringLiteral("SELECT Symbol FROM CurrencyType WHERE CurrId = ?"), {currId});
    po.value = cellNumber(txtVal->text()).money();
    po.testCert = chkIsTestCert->isChecked();
    po.terms = rtbTerms->toPlainText();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        po.lines.append({msflex->TextMatrix(r, ColSlNo), msflex->TextMatrix(r, ColCode), msflex->TextMatrix(r, ColName),
                         msflex->TextMatrix(r, ColQty), msflex->TextMatrix(r, ColUnit), msflex->TextMatrix(r, ColRate),
                         msflex->TextMatrix(r, ColDisc), msflex->TextMatrix(r, ColDue)});
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    clsExcelPrint xl;
    if (!xl.open_workbook(PurchaseOrderTemplate)) {
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    try {
        fillPurchaseOrder(*xl.ActiveWorkbook(), po);
    } catch (const print::PrintError& e) {
        QGuiApplication::restoreOverrideCursor();
        errorTail(e.message());
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    xl.PrintPreview(this);
}

// ---- keys -------------------------------------------------------------------------------------------------------------

bool frmPurchasePO::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        if (rights::value(prod().dbconnection, session().CurrentUserId, QStringLiteral("mnuItem")) > 1) {
            if (auto& open = handover::itemMasterOpener())
                open(*this, this);
        } else {
            msgInfo(QStringLiteral("You have no rights to add New Items!!! Contact your administrator!!!"), title());
        }
        return true;
    case Qt::Key_F10:
        cancelOrRevert();
        return true;
    case Qt::Key_F11:
        if (shownId() > 0 && !m_newOrder) {
            session().PoViewTopic = QStringLiteral("PURCH");
            session().PoViewId = shownId();
            if (auto& open = handover::orderHistoryOpener())
                open(QStringLiteral("PURCH"), shownId(), this);
        }
        return true;
    case Qt::Key_F12:
        if (cmdModify->isEnabled()) {
            session().PoNoChangeTopic = QStringLiteral("PURCH");
            if (auto& open = handover::orderNumberChangeOpener())
                open(*this, this);
        }
        return true;
    default:
        return ScreenBase::functionKey(key);
    }
}

bool frmPurchasePO::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtVal && e->type() == QEvent::MouseButtonDblClick) {
        txtVal_DblClick();
        return true;
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
