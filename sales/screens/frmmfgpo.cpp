#include "sales/screens/frmmfgpo.h"
#include "core/ui/itemmasterkey.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/print/printinfo.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "sales/followupchart.h"
#include "sales/mfgpodefaults.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace velto {

namespace {

const QString RightsColumn = QStringLiteral("mnuMfgPOIn");
const QString HelpPage = QStringLiteral("TransMFgPO.htm");
const QString Caption = QStringLiteral("SALES - Manufacturing-Purchase Order (Inwards)");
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

QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

QDateEdit* dateBox(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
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

ClickableLabel* link(QWidget* parent, const QString& text, const char* name)
{
    auto* l = new ClickableLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("color: #1a4fa0; text-decoration: underline;"));
    return l;
}

// A stored date into a date box whose latest allowed date is today: an order
// dated later (the clock was set back) keeps its own date.
void setBoundedDate(QDateEdit* d, const QDate& date)
{
    const QDate today = Clock::today();
    d->setMaximumDate(std::max(today, date.isValid() ? date : today));
    d->setDate(date.isValid() ? date : today);
}

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

Decimal cellNumber(const QString& text) { return CustomerOrders::entryNumber(text); }

} // namespace

frmMfgPO::frmMfgPO(QWidget* parent) : ScreenBase(formName(), RightsColumn, parent)
{
    setHelpPage(HelpPage);
    setWindowTitle(Caption);
    buildControls();
    setupGrid();
    connectHandlers();
}

frmMfgPO::~frmMfgPO() = default;

QLineEdit* frmMfgPO::txtEdit() const { return msflex->editor(); }

// ---- controls -------------------------------------------------------------------------

void frmMfgPO::buildControls()
{
    auto* fraHeader = new QGroupBox(this);
    fraHeader->setObjectName(QStringLiteral("fraHeader"));
    txtId = box(fraHeader, "txtId");
    txtId->setReadOnly(true);
    txtId->setMaximumWidth(80);
    cmbCust = combo(fraHeader, "cmbCust");
    cmbCust->setMinimumWidth(260);
    rtbAddr = new QTextEdit(fraHeader);
    rtbAddr->setObjectName(QStringLiteral("rtbAddr"));
    rtbAddr->setReadOnly(true);
    rtbAddr->setFixedHeight(54);
    txtCST = box(fraHeader, "txtCST");
    txtCST->setReadOnly(true);
    txtTinNo = box(fraHeader, "txtTinNo");
    txtTinNo->setReadOnly(true);
    txtPOno = box(fraHeader, "txtPOno", 50);
    dtpPODate = dateBox(fraHeader, "dtpPODate");
    dtpValidFrom = dateBox(fraHeader, "dtpValidFrom");
    dtpValidTo = dateBox(fraHeader, "dtpValidTo");
    auto* fraType = new QGroupBox(QStringLiteral("PO Type"), fraHeader);
    fraType->setObjectName(QStringLiteral("fraType"));
    chkIsOpenPO = new QCheckBox(QStringLiteral("Open PO"), fraType);
    chkIsOpenPO->setObjectName(QStringLiteral("chkIsOpenPO"));
    chkIsSchPO = new QCheckBox(QStringLiteral("Scheduled PO"), fraType);
    chkIsSchPO->setObjectName(QStringLiteral("chkIsSchPO"));
    auto* typeLay = new QHBoxLayout(fraType);
    typeLay->setContentsMargins(8, 2, 8, 2);
    typeLay->addWidget(chkIsOpenPO);
    typeLay->addWidget(chkIsSchPO);
    chkReTrkRej = new QCheckBox(QStringLiteral(" *Rejections Re-Tracking with this PO Required"), fraHeader);
    chkReTrkRej->setObjectName(QStringLiteral("chkReTrkRej"));
    chkFollowup = new QCheckBox(QStringLiteral("FollowUp?"), fraHeader);
    chkFollowup->setObjectName(QStringLiteral("chkFollowup"));
    txtFollowUpNo = box(fraHeader, "txtFollowUpNo");
    txtFollowUpNo->setReadOnly(true);
    txtFollowUpNo->setMaximumWidth(70);
    lblFollowUpDate = label(fraHeader, QStringLiteral("Folloup Date"), "lblFollowUpDate");
    cmbCostCntr = combo(fraHeader, "cmbCostCntr");
    txtRem = new QPlainTextEdit(fraHeader);
    txtRem->setObjectName(QStringLiteral("txtRem"));
    txtRem->setFixedHeight(54);
    txtPayTerm = box(fraHeader, "txtPayTerm", 100);
    cmbCurrName = combo(fraHeader, "cmbCurrName");
    lblTodayVal = label(fraHeader, QString(), "lblTodayVal");
    imgCancel = label(fraHeader, QStringLiteral("CANCELLED"), "imgCancel");
    imgCancel->setStyleSheet(QStringLiteral("color: #c00000; border: 2px solid #c00000; font-weight: bold; padding: 2px 8px;"));
    imgCancel->hide();

    auto* h = new QGridLayout(fraHeader);
    h->setHorizontalSpacing(8);
    h->setVerticalSpacing(5);
    h->addWidget(label(fraHeader, QStringLiteral("PO Id")), 0, 0);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtId);
    idRow->addSpacing(16);
    idRow->addWidget(chkFollowup);
    idRow->addWidget(txtFollowUpNo);
    idRow->addWidget(lblFollowUpDate);
    idRow->addStretch();
    idRow->addWidget(imgCancel);
    h->addLayout(idRow, 0, 1, 1, 3);
    h->addWidget(label(fraHeader, QStringLiteral("From Customer")), 1, 0);
    h->addWidget(cmbCust, 1, 1, 1, 3);
    h->addWidget(rtbAddr, 2, 1, 2, 1);
    h->addWidget(label(fraHeader, QStringLiteral("CST No.")), 2, 2);
    h->addWidget(txtCST, 2, 3);
    h->addWidget(label(fraHeader, QStringLiteral("VAT Reg. No.")), 3, 2);
    h->addWidget(txtTinNo, 3, 3);
    h->addWidget(label(fraHeader, QStringLiteral("Party PO No.")), 4, 0);
    auto* noRow = new QHBoxLayout;
    noRow->addWidget(txtPOno, 1);
    noRow->addWidget(label(fraHeader, QStringLiteral("  Date")));
    noRow->addWidget(dtpPODate);
    h->addLayout(noRow, 4, 1, 1, 3);
    h->addWidget(label(fraHeader, QStringLiteral("P.O. VALID-->* FROM")), 5, 0);
    auto* validRow = new QHBoxLayout;
    validRow->addWidget(dtpValidFrom);
    validRow->addWidget(label(fraHeader, QStringLiteral("  * To")));
    validRow->addWidget(dtpValidTo);
    validRow->addStretch();
    h->addLayout(validRow, 5, 1, 1, 3);

    // Right half: type, cost centre, remarks, terms, currency.
    h->setColumnMinimumWidth(4, 18);
    h->addWidget(fraType, 0, 5, 2, 2);
    h->addWidget(chkReTrkRej, 2, 5, 1, 2);
    h->addWidget(label(fraHeader, QStringLiteral("*  Cost Center")), 3, 5);
    h->addWidget(cmbCostCntr, 3, 6);
    h->addWidget(label(fraHeader, QStringLiteral("* Remarks")), 4, 5, Qt::AlignTop);
    h->addWidget(txtRem, 4, 6, 2, 1);
    h->addWidget(label(fraHeader, QStringLiteral("* Payment Terms")), 6, 5);
    h->addWidget(txtPayTerm, 6, 6);
    h->addWidget(label(fraHeader, QStringLiteral("Currency")), 6, 0);
    auto* currRow = new QHBoxLayout;
    currRow->addWidget(cmbCurrName, 1);
    currRow->addWidget(lblTodayVal, 1);
    h->addLayout(currRow, 6, 1, 1, 3);
    h->setColumnStretch(1, 3);
    h->setColumnStretch(6, 2);

    // The lines.
    fraItems = new QGroupBox(QStringLiteral("Incoming Items Details"), this);
    fraItems->setObjectName(QStringLiteral("fraItems"));
    msflex = new FlexGrid(fraItems);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setMinimumHeight(190);
    lstItemCode = new QListWidget(fraItems);
    lstItemCode->setObjectName(QStringLiteral("lstItemCode"));
    lstItemCode->setToolTip(QStringLiteral("Double Click to Select a Item"));
    lstItemCode->setContextMenuPolicy(Qt::CustomContextMenu);
    lstItemCode->hide();
    lstMeasure = new QListWidget(fraItems);
    lstMeasure->setObjectName(QStringLiteral("lstMeasure"));
    lstMeasure->setToolTip(QStringLiteral("Double Click to Select a Measurement Unit"));
    lstMeasure->hide();
    auto* itemsLay = new QVBoxLayout(fraItems);
    itemsLay->setContentsMargins(6, 6, 6, 6);
    itemsLay->addWidget(msflex);

    // Taxes and value.
    txtTINperc = box(this, "txtTINperc", 6);
    txtCSTperc = box(this, "txtCSTperc", 6);
    txtVal = box(this, "txtVal", 15);
    for (QLineEdit* e : {txtTINperc, txtCSTperc})
        e->setMaximumWidth(60);
    txtVal->setMaximumWidth(130);
    txtVal->setAlignment(Qt::AlignRight);
    txtVal->setToolTip(QStringLiteral("Double Click the box to obtain value from the system"));
    lblRupees = label(this, QString(), "lblRupees");
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(label(this, QStringLiteral("* VAT")));
    valueRow->addWidget(txtTINperc);
    valueRow->addWidget(label(this, QStringLiteral("%    * CST")));
    valueRow->addWidget(txtCSTperc);
    valueRow->addWidget(label(this, QStringLiteral("%")));
    valueRow->addSpacing(24);
    valueRow->addWidget(label(this, QStringLiteral("PO Value (inclusive of Taxes)")));
    valueRow->addWidget(txtVal);
    valueRow->addSpacing(12);
    valueRow->addWidget(lblRupees);
    valueRow->addStretch();

    // Browsing, search and commands.
    cmdMoveFirst = button(this, "cmdMoveFirst", QStringLiteral("|<<"));
    cmdMovePrevious = button(this, "cmdMovePrevious", QStringLiteral("<<"));
    cmdMoveNext = button(this, "cmdMoveNext", QStringLiteral(">>"));
    cmdMoveLast = button(this, "cmdMoveLast", QStringLiteral(">>|"));
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        b->setMaximumWidth(44);
    txtGO = box(this, "txtGO", 50);
    txtGO->setMaximumWidth(130);
    lblGO = link(this, QStringLiteral("GO"), "lblGO");
    cmdNew = button(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdModify = button(this, "cmdModify", QStringLiteral("&Modify"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdPrint = button(this, "cmdPrint", QStringLiteral("&Print"));
    cmdExit = button(this, "cmdExit", QStringLiteral("&Close"));
    auto* commandRow = new QHBoxLayout;
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        commandRow->addWidget(b);
    commandRow->addSpacing(16);
    commandRow->addWidget(label(this, QStringLiteral("Search PO No.")));
    commandRow->addWidget(txtGO);
    commandRow->addWidget(lblGO);
    commandRow->addStretch();
    for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete, cmdPrint, cmdExit}) {
        b->setMinimumWidth(76);
        commandRow->addWidget(b);
    }

    // Reminders of the function keys, and the links.
    lblEOU = link(this, QStringLiteral("EOU"), "lblEOU");
    auto* noteRow = new QGridLayout;
    noteRow->setHorizontalSpacing(24);
    noteRow->setVerticalSpacing(0);
    const QStringList reminders{QStringLiteral("Press  F5 Key  ---> Item Master"), QStringLiteral("Press  F10 Key  ---> Cancel PO"),
                                QStringLiteral("Press  F11 Key  ---> PO Details"),
                                QStringLiteral("Press  F12 Key  ---> Change PO No.")};
    for (int i = 0; i < reminders.size(); ++i) {
        auto* l = label(this, reminders[i]);
        l->setStyleSheet(QStringLiteral("color: #555555;"));
        noteRow->addWidget(l, i / 2, i % 2);
    }
    auto* links = new QHBoxLayout;
    links->addStretch();
    links->addWidget(lblEOU);
    links->addSpacing(12);
    links->addWidget(correspondenceLabel());
    links->addSpacing(12);
    links->addWidget(searchReportLabel());
    noteRow->addLayout(links, 0, 2);
    auto* optional = label(this, QStringLiteral("*   Optional Fields"));
    optional->setStyleSheet(QStringLiteral("color: #555555;"));
    noteRow->addWidget(optional, 1, 2, Qt::AlignRight);
    noteRow->setColumnStretch(2, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);
    outer->addWidget(fraHeader);
    outer->addWidget(fraItems, 1);
    outer->addLayout(valueRow);
    outer->addLayout(commandRow);
    outer->addLayout(noteRow);
    resize(1000, 640);
}

void frmMfgPO::setupGrid()
{
    msflex->setCols(ColCount);
    msflex->setFixedCols(1);
    msflex->setNumberColumn(ColSlNo);
    msflex->setHeaders({QStringLiteral("Sl.No"), QStringLiteral("Item Code / Part No."), QStringLiteral("Item/Comp. Name"),
                        QStringLiteral("UOM"), QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("Disc%"),
                        QStringLiteral("Due Date")});
    msflex->setHeaderBold(true);
    msflex->table()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    msflex->table()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int widths[] = {46, 170, 270, 60, 90, 90, 60, 95};
    for (int c = 0; c < ColCount; ++c)
        msflex->setColWidth(c, widths[c]);
    msflex->table()->horizontalHeader()->setStretchLastSection(true);
    for (int c : {ColCode, ColName})
        msflex->setColMaxLength(c, 100);
    msflex->setColMaxLength(ColUnit, 5);
    for (int c : {ColQty, ColRate, ColDisc, ColDue})
        msflex->setColMaxLength(c, 10);
    for (int c : {ColQty, ColRate, ColDisc}) {
        msflex->setColKeyFilter(c, FlexGrid::KeyFilter::Decimal);
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    msflex->setColPickList(ColCode, lstItemCode, ColQty);
    msflex->setColPickList(ColUnit, lstMeasure, ColQty);
    for (int c : {ColCode, ColName, ColUnit, ColQty})
        msflex->setColEnterMove(c, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColRate, FlexGrid::EnterMove::NextColumn);
    msflex->setColEnterMove(ColDisc, FlexGrid::EnterMove::NextColumn);
    msflex->setColEnterMove(ColDue, FlexGrid::EnterMove::NextRow);
    FlexGrid::KeyRules& rules = msflex->keyRules();
    rules.wrapLeft = true;
    rules.wrapRight = true;
    rules.rightNeedsText = true;
    rules.upRemovesOnlyRow = false;
    rules.canAppend = [this](int row) { return rowComplete(row); };
    rules.isBlankRow = [this](int row) {
        return msflex->TextMatrix(row, ColCode).trimmed().isEmpty() && msflex->TextMatrix(row, ColName).trimmed().isEmpty()
               && msflex->TextMatrix(row, ColUnit).trimmed().isEmpty() && cellNumber(msflex->TextMatrix(row, ColRate)).isZero()
               && cellNumber(msflex->TextMatrix(row, ColDisc)).isZero();
    };
    msflex->setKeyHook([this](QKeyEvent* e, int row, int col) { return gridKey(e, row, col); });
    msflex->setClickAppendsFirstRow(false);
    txtEdit()->setFont(msflex->table()->font());
    txtEdit()->setAlignment(Qt::AlignRight);
}

void frmMfgPO::connectHandlers()
{
    connect(cmdNew, &QPushButton::clicked, this, &frmMfgPO::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmMfgPO::cmdSave_Click);
    connect(cmdModify, &QPushButton::clicked, this, &frmMfgPO::cmdModify_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMfgPO::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMfgPO::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ScreenBase::closeScreen);
    connect(cmdMoveFirst, &QPushButton::clicked, this, &frmMfgPO::cmdMoveFirst_Click);
    connect(cmdMovePrevious, &QPushButton::clicked, this, &frmMfgPO::cmdMovePrevious_Click);
    connect(cmdMoveNext, &QPushButton::clicked, this, &frmMfgPO::cmdMoveNext_Click);
    connect(cmdMoveLast, &QPushButton::clicked, this, &frmMfgPO::cmdMoveLast_Click);
    connect(cmbCust, &QComboBox::activated, this, [this] { cmbCust_Click(); });
    connect(cmbCurrName, &QComboBox::activated, this, [this] { showPoCurrencyValue(); });
    connect(lblGO, &ClickableLabel::clicked, this, &frmMfgPO::lblGO_Click);
    connect(lblEOU, &ClickableLabel::clicked, this, &frmMfgPO::lblEOU_Click);

    // The two order types exclude each other.
    connect(chkIsOpenPO, &QCheckBox::clicked, this, [this](bool on) {
        if (on && chkIsSchPO->isChecked()) {
            msgInfo(QStringLiteral("Generally Scheduled PO cannot be a Open PO. Check the PO Type !!!"), title());
            chkIsSchPO->setChecked(false);
        }
    });
    connect(chkIsSchPO, &QCheckBox::clicked, this, [this](bool on) {
        if (on && chkIsOpenPO->isChecked()) {
            msgInfo(QStringLiteral("Generally Open PO cannot be a Scheduled PO.  Check the PO Type !!!"), title());
            chkIsOpenPO->setChecked(false);
        }
    });

    // Taxes: one of the two percentages; typing in one sets the other to 0; either
    // change recomputes the value.
    KeyFilterOptions numberKeys;
    numberKeys.enterMovesFocus = false;
    for (QLineEdit* e : {txtTINperc, txtCSTperc, txtVal})
        DecimalKeyFilter::install(e, numberKeys);
    connect(txtTINperc, &QLineEdit::textEdited, this, [this] { txtCSTperc->setText(QStringLiteral("0")); });
    connect(txtCSTperc, &QLineEdit::textEdited, this, [this] { txtTINperc->setText(QStringLiteral("0")); });
    for (QLineEdit* e : {txtTINperc, txtCSTperc})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!m_loading)
                computeValue();
        });
    connect(txtVal, &QLineEdit::textEdited, this, [this] { showRupeeValue(); });
    connect(dtpPODate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_loading && dtpValidFrom->isEnabled())
            dtpValidFrom->setDate(std::min(d, dtpValidFrom->maximumDate()));
    });

    connect(msflex, &FlexGrid::cellOpening, this, &frmMfgPO::onCellOpening);
    connect(msflex, &FlexGrid::cellChanged, this, &frmMfgPO::onCellChanged);
    connect(msflex, &FlexGrid::clicked, this, &frmMfgPO::onGridClicked);
    connect(lstItemCode, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("&Bring to Front"), lstItemCode, &QWidget::raise);
        menu.addAction(QStringLiteral("&Send to Back"), lstItemCode, &QWidget::lower);
        menu.exec(lstItemCode->mapToGlobal(at));
    });

    // The value follows the grid when the focus leaves it; the item list is read
    // again when the screen is next used after F5.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!isLoaded() || !now)
            return;
        const bool wasInGrid = old && (old == msflex || msflex->isAncestorOf(old));
        const bool nowInGrid = now == msflex || msflex->isAncestorOf(now) || now == lstItemCode || now == lstMeasure;
        if (wasInGrid && !nowInGrid && (now == this || isAncestorOf(now)))
            computeValue();
        if (m_reloadItems && (now == this || isAncestorOf(now)) && !nowInGrid) {
            m_reloadItems = false;
            loadCustomerItems();
        }
    });

    for (QWidget* w : std::initializer_list<QWidget*>{txtVal, txtPayTerm, txtRem, txtPOno, dtpPODate, dtpValidFrom, dtpValidTo,
                                                     cmbCust, cmbCostCntr, txtGO, txtTINperc, txtCSTperc})
        w->installEventFilter(this);
    cmbCust->lineEdit()->installEventFilter(this);
    cmbCostCntr->lineEdit()->installEventFilter(this);
    dtpValidTo->installEventFilter(this);
}

// ---- loading and showing ------------------------------------------------------------------

void frmMfgPO::onLoad()
{
    m_loading = true;
    loadCustomers();
    loadCurrencies();
    loadCustomerItems();
    loadMeasures();
    msflex->clearData();
    const QDate today = Clock::today();
    for (QDateEdit* d : {dtpPODate, dtpValidFrom})
        d->setMaximumDate(today);
    for (QDateEdit* d : {dtpPODate, dtpValidFrom, dtpValidTo})
        d->setDate(today);
    m_loading = false;
    m_reloadItems = false;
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

void frmMfgPO::reloadBrowse()
{
    bool ok = false;
    m_browse = orders().orderIds(&ok);
    if (!ok)
        errorTail(QStringLiteral("The orders could not be read."));
    if (m_pos >= m_browse.size())
        m_pos = int(m_browse.size()) - 1;
}

void frmMfgPO::moveTo(int index)
{
    hidePoGridEditors();
    if (m_browse.isEmpty()) {
        setPoButtons();
        return;
    }
    m_pos = std::clamp(index, 0, int(m_browse.size()) - 1);
    showPo(m_browse[m_pos]);
    setPoButtons();
}

void frmMfgPO::cmdMoveFirst_Click() { moveTo(0); }
void frmMfgPO::cmdMoveLast_Click() { moveTo(int(m_browse.size()) - 1); }
void frmMfgPO::cmdMovePrevious_Click() { moveTo(m_pos <= 0 ? int(m_browse.size()) - 1 : m_pos - 1); }
void frmMfgPO::cmdMoveNext_Click() { moveTo(m_pos >= int(m_browse.size()) - 1 ? 0 : m_pos + 1); }

void frmMfgPO::showPo(int poId)
{
    QString why;
    const std::optional<MfgPoRecord> rec = orders().load(poId, &why);
    if (!rec) {
        errorTail(why);
        return;
    }
    m_loading = true;
    m_newOrder = false;
    msflex->clearData();
    loadCostCentres(false);
    txtId->setText(QString::number(rec->poId));
    chkIsOpenPO->setChecked(rec->isOpen);
    chkIsSchPO->setChecked(rec->isScheduled);
    m_shownIsOpen = rec->isOpen;
    const int custIndex = cmbCust->findText(rec->custName, Qt::MatchFixedString);
    cmbCust->setCurrentIndex(custIndex);
    if (custIndex < 0)
        cmbCust->setEditText(rec->custName);  // an inactive customer is not listed
    txtPOno->setText(rec->poNo);
    setBoundedDate(dtpPODate, rec->poDate);
    setBoundedDate(dtpValidFrom, rec->validFrom);
    dtpValidTo->setDate(rec->validTo.isValid() ? rec->validTo : Clock::today());
    showCustomerDetails();
    txtPayTerm->setText(rec->payTerm);
    lblFollowUpDate->setText(rec->followUpDate.isValid() ? rec->followUpDate.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    txtTINperc->setText(rec->tinPerc.isZero() ? QString() : rec->tinPerc.toPlainString());
    txtCSTperc->setText(!rec->tinPerc.isZero() || rec->cstPerc.isZero() ? QString() : rec->cstPerc.toPlainString());
    const int cc = Get_cmbRlist_ListIndex(cmbCostCntr, rec->costCntrId);
    cmbCostCntr->setCurrentIndex(rec->costCntrId > 0 ? cc : -1);
    if (cmbCostCntr->currentIndex() < 0)
        cmbCostCntr->setEditText(QString());
    lblEOU->show();
    txtRem->setPlainText(rec->remark);
    QString currName;
    const int currIndex = Get_cmbRlist_ListIndex(cmbCurrName, rec->currId);
    cmbCurrName->setCurrentIndex(currIndex);
    if (currIndex >= 0)
        currName = cmbCurrName->currentText();
    else {
        currName = prod().Retrieve_Name(QStringLiteral("SELECT CurrName FROM CurrencyType WHERE CurrId = ?"), {rec->currId});
        cmbCurrName->setEditText(currName);
    }
    txtVal->setText(rec->value.toString(2));
    // A shown order shows the rate stored with it; a recompute takes the latest.
    if (!currName.isEmpty() && !PoDefaults::isRupees(currName)) {
        lblTodayVal->setText(RsPrefix + rec->todayVal.toString(2));
        lblRupees->setText(RupeeCaption + (rec->value * rec->todayVal).toString(2));
    } else {
        lblTodayVal->clear();
        lblRupees->clear();
    }
    m_cancelled = rec->cancelled;
    chkReTrkRej->setChecked(rec->reTrkRej);
    txtFollowUpNo->setText(QString::number(rec->followUpNo));
    m_savedSlNos.clear();
    for (const MfgPoLine& l : rec->lines) {
        msflex->addRow({QString::number(l.slNo), l.itemCode, l.itemName, l.uom, l.qty.toPlainString(), l.rate.toPlainString(),
                        l.discount.toPlainString(),
                        l.dueDate.isValid() ? l.dueDate.toString(QStringLiteral("dd/MM/yyyy")) : QString()});
        m_savedSlNos.insert(l.slNo);
    }
    m_loading = false;
    if (rec->lines.isEmpty())
        msgStop(QStringLiteral("Details Not found ."), title());
    m_hasDeliveries = rec->hasDeliveries();
    msflex->hideEditor();
    enablePoHeaderFields(!m_hasDeliveries);
    lockSavedLines();
}

void frmMfgPO::clearPoScreen()
{
    m_loading = true;
    for (QLineEdit* e : {txtId, txtCST, txtTinNo, txtPOno, txtFollowUpNo, txtPayTerm, txtTINperc, txtCSTperc, txtVal, txtGO})
        e->clear();
    rtbAddr->clear();
    txtRem->clear();
    for (QComboBox* c : {cmbCust, cmbCostCntr, cmbCurrName}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    for (QLabel* l : {lblTodayVal, lblRupees})
        l->clear();
    lblFollowUpDate->setText(QStringLiteral("Folloup Date"));
    chkIsOpenPO->setChecked(false);
    chkIsSchPO->setChecked(false);
    const QDate today = Clock::today();
    for (QDateEdit* d : {dtpPODate, dtpValidFrom})
        d->setMaximumDate(today);
    for (QDateEdit* d : {dtpPODate, dtpValidFrom, dtpValidTo})
        d->setDate(today);
    imgCancel->hide();
    msflex->clearData();
    hidePoGridEditors();
    m_savedSlNos.clear();
    m_loading = false;
}

void frmMfgPO::setPoButtons()
{
    cmdSave->setEnabled(false);
    applyRightsToButtons(cmdNew, nullptr, cmdModify, cmdDelete);
    if (m_cancelled) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
        imgCancel->show();
    } else {
        imgCancel->hide();
    }
    m_newOrder = false;
    chkFollowup->setEnabled(false);
    msflex->setClickAppendsFirstRow(false);
    refreshCorrespondenceLabel(cmdModify->isEnabled());
}

void frmMfgPO::enablePoHeaderFields(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCust, txtPOno, dtpPODate, dtpValidFrom, dtpValidTo, txtVal})
        w->setEnabled(enabled);
}

void frmMfgPO::lockSavedLines()
{
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        msflex->setRowLockedBefore(r, m_hasDeliveries && isSavedLine(r) ? int(ColQty) : -1);
}

void frmMfgPO::loadCustomers()
{
    const QString text = cmbCust->currentText();
    load_combo(prod(), cmbCust, QStringLiteral("SELECT CustId, CustName FROM Customer WHERE Inactive = 0 ORDER BY CustName"));
    cmbCust->setCurrentIndex(cmbCust->findText(text, Qt::MatchFixedString));
    if (cmbCust->currentIndex() < 0)
        cmbCust->setEditText(text);
}

void frmMfgPO::loadCurrencies()
{
    // The currencies with a rate of the day, and the home currency, which has none.
    load_combo(prod(), cmbCurrName,
               QStringLiteral("SELECT CurrId, CurrName FROM CurrencyType WHERE CurrId IN (SELECT CurrId FROM CurrencyToday) "
                              "OR UPPER(TRIM(CurrName)) = 'RUPEES' ORDER BY CurrName"));
    cmbCurrName->setCurrentIndex(-1);
}

void frmMfgPO::loadCostCentres(bool openOnly)
{
    load_combo(prod(), cmbCostCntr,
               openOnly ? QStringLiteral("SELECT Id, CostCntr FROM CostCenter WHERE IsClosed = 0 ORDER BY CostCntr")
                        : QStringLiteral("SELECT Id, CostCntr FROM CostCenter ORDER BY CostCntr"));
    cmbCostCntr->setCurrentIndex(-1);
}

void frmMfgPO::loadCustomerItems()
{
    const int cust = resolvedCustId();
    lstItemCode->clear();
    if (cust > 0)
        load_list(prod(), lstItemCode,
                  QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT ItemId FROM Itemsub WHERE NameId = ? "
                                 "AND ClassId = 1) AND Hide = 0 ORDER BY ItemId"),
                  {cust});
    if (lstItemCode->count() == 0)
        load_list(prod(), lstItemCode, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode"));
}

void frmMfgPO::loadMeasures()
{
    load_list1(prod(), lstMeasure, QStringLiteral("SELECT MeasureCode FROM Measurement ORDER BY MeasureCode"));
}

void frmMfgPO::showCustomerDetails()
{
    rtbAddr->clear();
    txtCST->clear();
    txtTinNo->clear();
    prod().open_temp_rec(QStringLiteral("SELECT CustAddr, CSTNo, VATRegNo FROM Customer WHERE CustId = ?"), {resolvedCustId()});
    Recordset& r = prod().tmp_Rec;
    if (r.isOpen() && !r.isEmpty()) {
        r.MoveFirst();
        rtbAddr->setPlainText(r.value(0).toString().trimmed());
        txtCST->setText(r.value(1).toString().trimmed());
        txtTinNo->setText(r.value(2).toString().trimmed());
    }
    prod().close_temp_rec();
}

void frmMfgPO::hidePoGridEditors() { msflex->hideEditor(); }

void frmMfgPO::refreshDeliveries()
{
    const int id = shownId();
    if (m_newOrder || id <= 0)
        return;
    bool ok = false;
    const bool deliveries = orders().hasDeliveries(id, &ok);
    if (ok)
        m_hasDeliveries = deliveries;
    for (QWidget* w : std::initializer_list<QWidget*>{dtpValidFrom, dtpValidTo, txtVal})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCust, txtPOno, dtpPODate})
        w->setEnabled(!m_hasDeliveries);
    lockSavedLines();
}

// ---- New -------------------------------------------------------------------------------------

void frmMfgPO::cmdNew_Click()
{
    if (!cmdNew->isEnabled())
        return;
    m_newOrder = true;
    m_hasDeliveries = false;
    m_cancelled = false;
    cmdNew->setEnabled(false);
    cmdModify->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(true);
    chkFollowup->setEnabled(true);  // keeps the tick it had
    if (rightsValue() < 2) {
        setPoButtons();
        return;
    }
    enablePoHeaderFields(true);
    clearPoScreen();
    loadCostCentres(true);
    chkReTrkRej->setChecked(orders().reTrkRejDefault());
    loadCustomers();
    loadCustomerItems();
    loadMeasures();
    lblEOU->hide();
    txtId->setText(QString::number(orders().proposedId()));
    txtFollowUpNo->setText(QString::number(orders().proposedFollowUpNo()));
    refreshCorrespondenceLabel(false);
    msflex->setClickAppendsFirstRow(true);
    cmbCust->setFocus();
}

// ---- customer choice ------------------------------------------------------------------------

void frmMfgPO::cmbCust_Click()
{
    const int cust = resolvedCustId();
    if (cust <= 0)
        return;
    loadCustomerItems();
    PoDefaults defaults(prod().dbconnection);
    const PoDefaults::CustomerDefaults d = defaults.customerDefaults(cust);
    m_loading = true;
    txtTINperc->clear();
    txtCSTperc->clear();
    m_loading = false;
    cmbCurrName->setCurrentIndex(Get_cmbRlist_ListIndex(cmbCurrName, d.currId));
    if (!d.tinText.isEmpty())
        txtTINperc->setText(d.tinText);
    else
        txtCSTperc->setText(d.cstText);
    showPoCurrencyValue();
    showCustomerDetails();
}

int frmMfgPO::resolvedCustId() const
{
    const QString name = cmbCust->currentText().trimmed();
    if (name.isEmpty())
        return 0;
    const int index = cmbCust->findText(name, Qt::MatchFixedString);
    if (index >= 0)
        return itemData(cmbCust, index);
    // A customer no longer listed (made inactive) still owns its orders.
    return const_cast<frmMfgPO*>(this)->prod()
        .Retrieve_Id(QStringLiteral("SELECT CustId FROM Customer WHERE CustName = ?"), {name})
        .toInt();
}

int frmMfgPO::resolvedCurrId() const
{
    const QString name = cmbCurrName->currentText().trimmed();
    if (name.isEmpty())
        return 0;
    const int index = cmbCurrName->findText(name, Qt::MatchFixedString);
    if (index >= 0)
        return itemData(cmbCurrName, index);
    return const_cast<frmMfgPO*>(this)->prod()
        .Retrieve_Id(QStringLiteral("SELECT CurrId FROM CurrencyType WHERE CurrName = ?"), {name})
        .toInt();
}

// ---- grid ---------------------------------------------------------------------------------------

bool frmMfgPO::isSavedLine(int row) const
{
    return !m_newOrder && m_savedSlNos.contains(int(cellNumber(msflex->TextMatrix(row, ColSlNo)).toDouble()));
}

bool frmMfgPO::rowComplete(int row) const
{
    return !msflex->TextMatrix(row, ColCode).trimmed().isEmpty() && !msflex->TextMatrix(row, ColName).trimmed().isEmpty()
           && !msflex->TextMatrix(row, ColUnit).trimmed().isEmpty() && !cellNumber(msflex->TextMatrix(row, ColRate)).isZero();
}

void frmMfgPO::onGridClicked(int row, int col)
{
    msflex->setClickAppendsFirstRow(cmdSave->isEnabled());
    if (m_newOrder)
        return;
    // Deliveries may have been made since the order was shown.
    refreshDeliveries();
    if (m_hasDeliveries && row >= msflex->firstDataRow() && row <= msflex->lastRow() && isSavedLine(row) && col < ColQty)
        QTimer::singleShot(0, this, [this, row] {
            if (row <= msflex->lastRow())
                msflex->openCell(row, ColQty);
        });
}

void frmMfgPO::onCellOpening(int row, int col)
{
    if (col != ColName)
        return;
    const QString code = msflex->TextMatrix(row, ColCode).trimmed();
    if (code.isEmpty())
        return;
    if (const auto item = PoDefaults(prod().dbconnection).itemByCode(code)) {
        msflex->setTextMatrix(row, ColName, item->name);
        msflex->setTextMatrix(row, ColUnit, item->unit);
    }
}

void frmMfgPO::onCellChanged(int row, int col)
{
    if (col != ColCode)
        return;
    const auto item = PoDefaults(prod().dbconnection).itemByCode(msflex->TextMatrix(row, ColCode));
    if (!item)
        return;  // a code not in the master leaves the row as it was
    msflex->setTextMatrix(row, ColName, item->name);
    msflex->setTextMatrix(row, ColUnit, item->unit);
    defaultPoRate(item->id, row);
}

void frmMfgPO::defaultPoRate(int itemId, int row)
{
    const PoDefaults::Rate r = PoDefaults(prod().dbconnection).defaultRate(itemId, resolvedCustId());
    msflex->setTextMatrix(row, ColRate, r.rate.toPlainString());
    msflex->setTextMatrix(row, ColDisc, r.discount.toPlainString());
}

// The screen's own key rules on top of the grid's: Enter on a zero rate stays,
// Enter on a blank discount writes 0, and on a saved line of an order with
// deliveries the Qty column is as far left as the keys go.
bool frmMfgPO::gridKey(QKeyEvent* e, int row, int col)
{
    QLineEdit* edit = txtEdit();
    const bool lockedRow = msflex->rowLockedBefore(row) == ColQty;
    if (isEnter(e)) {
        if (col == ColRate && cellNumber(edit->text()).isZero())
            return true;
        if (col == ColDisc && edit->text().trimmed().isEmpty())
            edit->setText(QStringLiteral("0"));
        return false;
    }
    switch (e->key()) {
    case Qt::Key_Left: {
        const bool atStart = edit->text().isEmpty() || (!edit->hasSelectedText() && edit->cursorPosition() == 0);
        return lockedRow && col == ColQty && atStart && !(e->modifiers() & Qt::ShiftModifier);
    }
    case Qt::Key_Up: {
        if (row <= msflex->firstDataRow() || col >= ColQty || msflex->rowLockedBefore(row - 1) != ColQty)
            return false;
        // Up from a new row's code, name or unit onto a saved line lands on its Qty.
        const bool remove = row == msflex->lastRow() && msflex->keyRules().isBlankRow(row);
        msflex->openCell(row - 1, ColQty);
        if (remove)
            msflex->removeRow(row);
        return true;
    }
    default:
        return false;
    }
}

// ---- values -------------------------------------------------------------------------------------

void frmMfgPO::txtVal_DblClick() { computeValue(); }

void frmMfgPO::computeValue()
{
    QList<PoValueLine> lines;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        lines.append({cellNumber(msflex->TextMatrix(r, ColQty)), cellNumber(msflex->TextMatrix(r, ColRate)),
                      cellNumber(msflex->TextMatrix(r, ColDisc))});
    const std::optional<Money> value = poValue(lines, cellNumber(txtTINperc->text()), cellNumber(txtCSTperc->text()));
    txtVal->setText(value ? poValueText(*value) : QString());
    showPoCurrencyValue();
}

void frmMfgPO::showPoCurrencyValue()
{
    const QString name = cmbCurrName->currentText().trimmed();
    if (name.isEmpty())
        return;
    if (PoDefaults::isRupees(name)) {
        lblTodayVal->clear();
        lblRupees->clear();
        return;
    }
    const std::optional<Decimal> rate = PoDefaults(prod().dbconnection).latestRate(resolvedCurrId());
    if (!rate) {
        lblTodayVal->clear();
        lblRupees->clear();
        return;
    }
    lblTodayVal->setText(RsPrefix + rate->toString(2));
    showRupeeValue();
}

void frmMfgPO::showRupeeValue()
{
    const QString shown = lblTodayVal->text();
    if (!shown.startsWith(RsPrefix) || PoDefaults::isRupees(cmbCurrName->currentText())) {
        lblRupees->clear();
        return;
    }
    const Decimal rate = cellNumber(shown.mid(RsPrefix.size()));
    lblRupees->setText(RupeeCaption + (cellNumber(txtVal->text()) * rate).toString(2));
}

// ---- the order as the screen holds it ------------------------------------------------------------

int frmMfgPO::shownId() const { return int(cellNumber(txtId->text()).toDouble()); }

MfgPoEntry frmMfgPO::entry() const
{
    MfgPoEntry e;
    e.poId = shownId();
    e.custId = resolvedCustId();
    e.poNo = txtPOno->text();
    e.poDate = dtpPODate->date();
    e.validFrom = dtpValidFrom->date();
    e.validTo = dtpValidTo->date();
    e.isOpen = chkIsOpenPO->isChecked();
    e.isScheduled = chkIsSchPO->isChecked();
    e.reTrkRej = chkReTrkRej->isChecked();
    e.followUp = chkFollowup->isChecked();
    const QString cc = cmbCostCntr->currentText().trimmed();
    const int ccIndex = cc.isEmpty() ? -1 : cmbCostCntr->findText(cc, Qt::MatchFixedString);
    e.costCentreValid = cc.isEmpty() || ccIndex >= 0;
    e.costCntrId = ccIndex >= 0 ? itemData(cmbCostCntr, ccIndex) : 0;
    e.remark = txtRem->toPlainText();
    e.payTerm = txtPayTerm->text();
    e.tinPerc = txtTINperc->text();
    e.cstPerc = txtCSTperc->text();
    e.value = txtVal->text();
    e.currId = resolvedCurrId();
    e.todayVal = lblTodayVal->text().startsWith(RsPrefix) ? lblTodayVal->text().mid(RsPrefix.size()) : QString();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        e.lines.append({msflex->TextMatrix(r, ColSlNo), msflex->TextMatrix(r, ColCode), msflex->TextMatrix(r, ColName),
                        msflex->TextMatrix(r, ColUnit), msflex->TextMatrix(r, ColQty), msflex->TextMatrix(r, ColRate),
                        msflex->TextMatrix(r, ColDisc), msflex->TextMatrix(r, ColDue)});
    return e;
}

// ---- Save, Modify, Delete, cancel ------------------------------------------------------------------

void frmMfgPO::cmdSave_Click()
{
    if (!cmdSave->isEnabled() || rightsValue() < rights::ViewNew)
        return;
    computeValue();
    if (lockRefuses())
        return;
    saveOrModify(PoWrite::New);
}

void frmMfgPO::cmdModify_Click()
{
    if (!cmdModify->isEnabled() || rightsValue() < rights::ViewNewModify)
        return;
    if (lockRefuses())
        return;
    if (m_browse.isEmpty() || shownId() <= 0)
        return;
    saveOrModify(PoWrite::Modify);
}

bool frmMfgPO::saveOrModify(PoWrite mode)
{
    const bool adding = mode == PoWrite::New;
    isvalid_CostCenter(cmbCostCntr);
    const MfgPoEntry e = entry();
    const bool known = adding ? false : m_hasDeliveries;
    const PoRefusal refusal = orders().validate(e, mode, known);
    if (!refusal.ok()) {
        showRefusal(refusal);
        return false;
    }
    if (!msgYesNo(adding ? QStringLiteral("Are You Sure To Save ?") : QStringLiteral("Are You Sure To Modify?"), title()))
        return false;
    const CustomerOrders::SaveResult r = orders().save(e, mode, known);
    switch (r.outcome) {
    case CustomerOrders::SaveResult::Outcome::Saved:
        break;
    case CustomerOrders::SaveResult::Outcome::Refused:
        showRefusal(r.refusal);
        return false;
    case CustomerOrders::SaveResult::Outcome::Stale:
        msgInfo(QStringLiteral("Goods have been sent against this purchase order from another workstation since it was "
                               "shown, so it was not modified.\nThe order is shown again as it is now: make your changes "
                               "once more."),
                title());
        showPo(e.poId);
        setPoButtons();
        return false;
    case CustomerOrders::SaveResult::Outcome::Failed:
        showWriteFailure(adding ? QStringLiteral("Record Not Saved .") : QStringLiteral("Record Not Modified."), r.error);
        return false;
    }
    setPoButtons();
    if (adding) {
        msgInfo(QStringLiteral("Record Saved ."), title());
        loadCustomers();
        loadCustomerItems();
        loadMeasures();
        reloadBrowse();
        m_pos = int(m_browse.indexOf(r.poId));
        showPo(r.poId);
        enablePoHeaderFields(false);  // until a click on the grid
    } else {
        msgInfo(QStringLiteral("Record Modified."), title());
        showPo(r.poId);
    }
    hidePoGridEditors();
    setPoButtons();
    return true;
}

void frmMfgPO::showRefusal(const PoRefusal& r)
{
    msgBox(r.text, MsgButtons::Ok, r.icon, r.appTitle ? appTitle() : title());
    using F = PoRefusal::Focus;
    switch (r.focus) {
    case F::None: break;
    case F::OpenPo: chkIsOpenPO->setFocus(); break;
    case F::Customer:
    case F::Vendor: cmbCust->setFocus(); break;
    case F::PoNo: txtPOno->setFocus(); break;
    case F::CostCentre: cmbCostCntr->setFocus(); break;
    case F::Currency: cmbCurrName->setFocus(); break;
    case F::ReTrkRej: chkReTrkRej->setFocus(); break;
    case F::Value: txtVal->setFocus(); break;
    case F::Grid: {
        if (r.line < 0)
            break;
        const int row = msflex->firstDataRow() + r.line;
        if (row > msflex->lastRow())
            break;
        const int col = int(r.field);
        if (!r.resetCell.isEmpty())
            msflex->setTextMatrix(row, col, r.resetCell);
        msflex->openCell(row, msflex->isCellEditable(row, col) ? col : int(ColQty));
        break;
    }
    }
}

void frmMfgPO::showWriteFailure(const QString& what, const QString& why)
{
    errorTail(why);
    msgStop(what + QStringLiteral("\n") + why, title());
}

void frmMfgPO::cmdDelete_Click()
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
    const bool deliveries = orders().hasDeliveries(id, &ok);
    if (!ok) {
        showWriteFailure(QStringLiteral("Record Not Deleted."), QStringLiteral("The deliveries of the order could not be read."));
        return;
    }
    if (deliveries) {
        msgStop(refused, title());
        return;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Delete ?"), title()))
        return;
    QString why;
    switch (orders().remove(id, &why)) {
    case CustomerOrders::DeleteOutcome::HasDeliveries:
        msgStop(refused, title());
        return;
    case CustomerOrders::DeleteOutcome::Failed:
        showWriteFailure(QStringLiteral("Record Not Deleted."), why);
        return;
    case CustomerOrders::DeleteOutcome::Deleted:
        break;
    }
    reloadBrowse();
    m_cancelled = false;
    clearPoScreen();
    msgInfo(QStringLiteral("Record Deleted Successfully."), title());
    moveTo(0);
}

void frmMfgPO::cancelOrRevert()
{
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

// ---- search ---------------------------------------------------------------------------------------

void frmMfgPO::lblGO_Click()
{
    const QString no = txtGO->text().trimmed();
    const QList<int> ids = orders().findByNumber(no);
    if (ids.isEmpty()) {
        msgInfo(QStringLiteral(" NO Purchase Order No.(Manufacturing) exists with this No."), title());
        return;
    }
    hidePoGridEditors();
    int show = ids.first();
    if (ids.size() > 1) {
        const int cust = resolvedCustId();
        const int own = cust > 0 ? orders().findByNumber(no, cust) : 0;
        if (own > 0) {
            show = own;
        } else {
            msgInfo(QStringLiteral("System is displaying the 1 of %1").arg(ids.size())
                        + (cust <= 0 ? QStringLiteral(" RECORDS with the PO No. you typed. \nSelect the Customer name for the PO no. "
                                                      "to display the expected Data...")
                                     : QStringLiteral(" RECORDS with the PO NO. you typed. \nSelect the correct Customer name "
                                                      "matching the PO no. to display the expected Data...")),
                    title());
        }
    }
    // The browse set keeps its position.
    showPo(show);
    setPoButtons();
}

// ---- print ------------------------------------------------------------------------------------------

void frmMfgPO::cmdPrint_Click()
{
    if (cmdSave->isEnabled()) {
        if (msgBox(QStringLiteral("Do you want to save changes?"), MsgButtons::YesNo, MsgIcon::None, title()) == MsgAnswer::Yes) {
            cmdSave_Click();
            return;
        }
    } else if (cellNumber(txtFollowUpNo->text()).isZero()) {
        msgInfo(QStringLiteral("Follow-up Chart is not created for this Purchase Order."), appTitle());
        return;
    }
    if (!requireCompanyRow(prod().dbconnection))
        return;
    if (!msflex->hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    const std::optional<int> perPageSetting = requireRowsPerPage(prod(), FollowUpChartTopic);
    if (!perPageSetting)
        return;
    const int perPage = *perPageSetting;
    FollowUpChart chart;
    chart.followUpNo = txtFollowUpNo->text().trimmed();
    chart.followUpDate = lblFollowUpDate->text();
    chart.customer = cmbCust->currentText();
    chart.poNo = txtPOno->text();
    chart.poDate = dtpPODate->date();
    chart.costCentre = cmbCostCntr->currentText();
    chart.remarks = txtRem->toPlainText();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        chart.lines.append({msflex->TextMatrix(r, ColCode), msflex->TextMatrix(r, ColName), msflex->TextMatrix(r, ColUnit),
                            msflex->TextMatrix(r, ColQty), msflex->TextMatrix(r, ColDue)});
    const QString head = prod().Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc"));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    clsExcelPrint xl;
    if (!xl.open_workbook(FollowUpChartTemplate)) {
        QGuiApplication::restoreOverrideCursor();
        return;  // the print service told the user
    }
    try {
        fillFollowUpChart(*xl.ActiveWorkbook(), chart, perPage, head);
    } catch (const print::PrintError& e) {
        QGuiApplication::restoreOverrideCursor();
        errorTail(e.message());
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    xl.PrintPreview(this);
}

// ---- keys and labels ---------------------------------------------------------------------------------

bool frmMfgPO::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        openItemMasterForF5(prod().dbconnection, *this, this);
        return true;
    case Qt::Key_F10:
        cancelOrRevert();
        return true;
    case Qt::Key_F11: {
        const int id = shownId();
        if (id > 0 && !m_newOrder && orders().load(id)) {
            session().PoViewTopic = QStringLiteral("MFG");
            session().PoViewId = id;
            if (auto& open = handover::orderHistoryOpener())
                open(QStringLiteral("MFG"), id, this);
        }
        return true;
    }
    case Qt::Key_F12:
        if (cmdModify->isEnabled()) {
            session().PoNoChangeTopic = QStringLiteral("MFG");
            if (auto& open = handover::orderNumberChangeOpener())
                open(*this, this);
        }
        return true;
    default:
        return ScreenBase::functionKey(key);
    }
}

void frmMfgPO::lblEOU_Click()
{
    session().EouPoSource = QStringLiteral("2");
    if (auto& open = handover::eouOrderPapersOpener())
        open(*this, 2, this);
}

int frmMfgPO::orderPartyId() const { return resolvedCustId(); }
QDate frmMfgPO::orderDate() const { return dtpPODate->date(); }

void frmMfgPO::setOrderNumberAndDate(const QString& number, const QDate& date)
{
    txtPOno->setText(number.trimmed());
    setBoundedDate(dtpPODate, date);
}

QString frmMfgPO::partyName() const { return cmbCust->currentText(); }
QString frmMfgPO::orderNo() const { return txtPOno->text(); }
QString frmMfgPO::currencyName() const { return cmbCurrName->currentText(); }

QList<handover::EouOrderSource::Line> frmMfgPO::orderLines() const
{
    QList<Line> lines;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        lines.append({msflex->TextMatrix(r, ColSlNo), msflex->TextMatrix(r, ColCode), msflex->TextMatrix(r, ColName),
                      msflex->TextMatrix(r, ColQty), msflex->TextMatrix(r, ColRate), msflex->TextMatrix(r, ColDisc)});
    return lines;
}

QString frmMfgPO::correspondenceKey() const { return txtId->text().trimmed(); }

bool frmMfgPO::eventFilter(QObject* watched, QEvent* e)
{
    // The screen sees the events of the whole program (its function keys): only its
    // own header controls are looked at here.
    const bool header = watched == txtVal || watched == txtPayTerm || watched == txtRem || watched == txtPOno
                        || watched == dtpPODate || watched == dtpValidFrom || watched == dtpValidTo || watched == cmbCust
                        || watched == cmbCostCntr || watched == cmbCust->lineEdit() || watched == cmbCostCntr->lineEdit();
    if (e->type() == QEvent::FocusIn && header) {
        hidePoGridEditors();
    } else if (e->type() == QEvent::MouseButtonDblClick && watched == txtVal) {
        txtVal_DblClick();
        return true;
    } else if (e->type() == QEvent::FocusOut && watched == txtRem) {
        const QString trimmed = clsProd::remove_all_vbcrlf(txtRem->toPlainText());
        if (trimmed != txtRem->toPlainText())
            txtRem->setPlainText(trimmed);
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (isEnter(k)) {
            if (watched == txtPOno) {
                dtpPODate->setFocus();
                return true;
            }
            if (watched == dtpValidTo) {
                txtRem->setFocus();
                return true;
            }
            if (watched == txtPayTerm) {
                if (txtVal->isEnabled())
                    txtTINperc->setFocus();
                return true;
            }
            if (watched == txtTINperc || watched == txtCSTperc) {
                if (txtVal->isEnabled())
                    txtVal->setFocus();
                return true;
            }
            if (watched == txtVal) {
                // As a click on the grid.
                const int row = msflex->hasDataRows() ? msflex->firstDataRow() : 0;
                onGridClicked(row, ColCode);
                msflex->clickCell(row, ColCode);
                return true;
            }
            if (watched == txtGO) {
                lblGO_Click();
                return true;
            }
            if (watched == cmbCust || watched == cmbCust->lineEdit()) {
                showCustomerDetails();
                loadCustomerItems();
                if (txtPOno->isEnabled())
                    txtPOno->setFocus();
                return true;
            }
            if (watched == txtRem) {
                // Enter at the very end of a remark that already ends with a line break is swallowed.
                const QString t = txtRem->toPlainText();
                if (txtRem->textCursor().atEnd() && t.endsWith(QLatin1Char('\n')))
                    return true;
            }
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
