/*
 * Builds the manufacturing purchase order screen on top of CustomerOrderScreen, adding VAT and CST
 * percentages, a rejection tick, a currency and the EOU link. The constructor makes the controls
 * first and then connects them, so that a changed percentage recomputes the order value unless
 * m_loading is set. showOrderExtras fills the added fields from a stored record, customerChosen
 * proposes them from the customer's defaults, and entry() adds them to the base's entry. One tax
 * at a time is the rule behind the typing handlers and both fills. The small accessors near the
 * end describe the order to the EOU papers, which receive this screen as their source.
 */
#include "sales/screens/frmmfgpo.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "documents/mfgpodefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velto {

using namespace orderui;

namespace {

// Designated initializers must follow the order in which the struct declares its fields, so a new
// field goes in at its declared place; one left out takes its default.
const OrderScreenConfig Config{.formName = frmMfgPO::formName(), .rightsColumn = QStringLiteral("mnuMfgPOIn"),
                               .helpPage = QStringLiteral("TransMFgPO.htm"),
                               .caption = QStringLiteral("SALES - Manufacturing-Purchase Order (Inwards)"),
                               .kind = OrderKind::Customer, .topic = QStringLiteral("MFG"),
                               .orderWord = QStringLiteral("Purchase Order")};

const CustomerOrderTexts Texts{.notFound = QStringLiteral(" NO Purchase Order No.(Manufacturing) exists with this No."),
                               .notFoundIcon = MsgIcon::Information,
                               .noChart = QStringLiteral("Follow-up Chart is not created for this Purchase Order."),
                               .chartTitle = QStringLiteral("FOLLOW UP CHART - MANUFACTURING"), .chartTopic = FollowUpChartTopic,
                               .itemListTip = QStringLiteral("Double Click to Select a Item")};

// Qt reports the main Return key and the keypad's Enter as different keys; both count here.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

frmMfgPO::frmMfgPO(QWidget* parent) : CustomerOrderScreen(Config, Texts, parent)
{
    // Must come before the connections below, which use txtTINperc, txtCSTperc and lblEOU created
    // there.
    buildControls();
    // Titles and widths pair by position, eight of each; a new column needs an entry in both
    // lists.
    setupOrderGrid({QStringLiteral("Sl.No"), QStringLiteral("Item Code / Part No."), QStringLiteral("Item/Comp. Name"),
                    QStringLiteral("UOM"), QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("Disc%"),
                    QStringLiteral("Due Date")},
                   {46, 170, 270, 60, 90, 90, 60, 95});
    connectOrderHandlers();

    // Taxes: one of the two percentages; typing in one sets the other to 0; either
    // change recomputes the value.
    KeyFilterOptions numberKeys;
    // Enter in the two percentage boxes is handled by eventFilter, which chooses the next box
    // itself.
    numberKeys.enterMovesFocus = false;
    for (QLineEdit* e : {txtTINperc, txtCSTperc, txtVal})
        DecimalKeyFilter::install(e, numberKeys);
    // textEdited fires for typing but not for setText, so the two handlers cannot set each other
    // off, and filling from code leaves the other box alone. With CST at 4, typing 12 in VAT turns
    // CST to 0 at the digit 1; the digit 2 finds it already 0 and causes no further change there.
    connect(txtTINperc, &QLineEdit::textEdited, this, [this] { txtCSTperc->setText(QStringLiteral("0")); });
    connect(txtCSTperc, &QLineEdit::textEdited, this, [this] { txtTINperc->setText(QStringLiteral("0")); });
    for (QLineEdit* e : {txtTINperc, txtCSTperc})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // textChanged also fires for setText and clear, so code that fills the boxes in steps
            // sets m_loading to hold the computation back.
            if (!m_loading)
                computeValue();
        });
    connect(lblEOU, &ClickableLabel::clicked, this, &frmMfgPO::lblEOU_Click);
    watchHeader({txtPayTerm, txtTINperc, txtCSTperc});
    // Tab runs through the boxes a clerk types in the order Enter moves through them,
    // the value last before the grid (Enter in the value opens it).
    const QList<QWidget*> tabs{cmbCust,     txtPOno,    dtpPODate,   dtpValidFrom, dtpValidTo, chkIsOpenPO, chkIsSchPO,
                               chkReTrkRej, cmbCostCntr, txtRem,     txtPayTerm,   txtTINperc, txtCSTperc,  txtVal, msflex->table()};
    // Each call links just one pair, so the chain has to be built from front to back: 15 widgets,
    // 14 calls.
    for (int i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs[i], tabs[i + 1]);
}

frmMfgPO::~frmMfgPO() = default;

void frmMfgPO::buildControls()
{
    auto* fraHeader = new QGroupBox(this);
    fraHeader->setObjectName(QStringLiteral("fraHeader"));
    addCurrency(fraHeader);
    auto* fraType = new QGroupBox(QStringLiteral("PO Type"), fraHeader);
    fraType->setObjectName(QStringLiteral("fraType"));
    auto* typeLay = new QHBoxLayout(fraType);
    typeLay->setContentsMargins(8, 2, 8, 2);
    typeLay->addWidget(chkIsOpenPO);
    typeLay->addWidget(chkIsSchPO);
    chkReTrkRej = tick(fraHeader, "chkReTrkRej", QStringLiteral(" *Rejections Re-Tracking with this PO Required"));
    setReTrkRejBox(chkReTrkRej);

    auto* h = new QGridLayout(fraHeader);
    h->setHorizontalSpacing(8);
    h->setVerticalSpacing(5);
    layoutCustomerHalf(h, {QStringLiteral("PO Id"), QStringLiteral("VAT Reg. No."), QStringLiteral("Party PO No."),
                           QStringLiteral("P.O. VALID-->* FROM")});

    // Right half: type, cost centre, remarks, terms, currency.
    h->setColumnMinimumWidth(4, 18);
    // Column 4 is only a gap; the right half uses columns 5 and 6. The type box takes rows 0 and
    // 1, so the tick starts at row 2.
    h->addWidget(fraType, 0, 5, 2, 2);
    h->addWidget(chkReTrkRej, 2, 5, 1, 2);
    h->addWidget(label(fraHeader, QStringLiteral("*  Cost Center")), 3, 5);
    h->addWidget(cmbCostCntr, 3, 6);
    h->addWidget(label(fraHeader, QStringLiteral("* Remarks")), 4, 5, Qt::AlignTop);
    // The remarks span rows 4 and 5, which is why the payment terms start at row 6.
    h->addWidget(txtRem, 4, 6, 2, 1);
    h->addWidget(label(fraHeader, QStringLiteral("* Payment Terms")), 6, 5);
    h->addWidget(txtPayTerm, 6, 6);
    // The currency goes in the left half, so row 6 of columns 0 to 3 must stay free of the
    // customer's fields.
    h->addWidget(label(fraHeader, QStringLiteral("Currency")), 6, 0);
    auto* currRow = new QHBoxLayout;
    currRow->addWidget(cmbCurrName, 1);
    currRow->addWidget(lblTodayVal, 1);
    h->addLayout(currRow, 6, 1, 1, 3);
    h->setColumnStretch(1, 3);
    h->setColumnStretch(6, 2);

    // The lines.
    fraItems->setTitle(QStringLiteral("Incoming Items Details"));
    auto* itemsLay = new QVBoxLayout(fraItems);
    itemsLay->setContentsMargins(6, 6, 6, 6);
    itemsLay->addWidget(msflex);

    // Taxes and value.
    txtTINperc = box(this, "txtTINperc", 6);
    txtCSTperc = box(this, "txtCSTperc", 6);
    for (QLineEdit* e : {txtTINperc, txtCSTperc})
        e->setMaximumWidth(60);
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

    lblEOU = link(this, QStringLiteral("EOU"), "lblEOU");

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);
    outer->addWidget(fraHeader);
    // The stretch of 1 gives spare height to the order lines when the window grows.
    outer->addWidget(fraItems, 1);
    outer->addLayout(valueRow);
    outer->addLayout(commandRow(QStringLiteral("Search PO No.")));
    outer->addLayout(noteRow({lblEOU}));
    resize(1000, 640);
}

void frmMfgPO::onLoad() { loadOrderScreen(); }

// ---- the customer's order extras ------------------------------------------------------------------

void frmMfgPO::showOrderExtras(const MfgPoRecord& rec)
{
    // A zero percentage shows as an empty box, and VAT wins over CST. A record with VAT 0 and CST
    // 2 shows only the 2; one with VAT 5 and CST 2 shows only the 5, and entry() then reads CST as
    // empty.
    txtTINperc->setText(rec.tinPerc.isZero() ? QString() : rec.tinPerc.toPlainString());
    txtCSTperc->setText(!rec.tinPerc.isZero() || rec.cstPerc.isZero() ? QString() : rec.cstPerc.toPlainString());
    lblEOU->show();
    const int currIndex = Get_cmbRlist_ListIndex(cmbCurrName, rec.currId);
    cmbCurrName->setCurrentIndex(currIndex);
    // A currency that is not in the list still shows its name, as edit text with no index chosen;
    // currencyId() gives 0 in that state.
    if (currIndex < 0)
        cmbCurrName->setEditText(
            prod().Retrieve_Name(QStringLiteral("SELECT CurrName FROM CurrencyType WHERE CurrId = ?"), {rec.currId}));
    showStoredCurrencyValue(rec.value, rec.todayVal);
    chkReTrkRej->setChecked(rec.reTrkRej);
}

void frmMfgPO::clearOrderScreen()
{
    CustomerOrderScreen::clearOrderScreen();
    txtTINperc->clear();
    txtCSTperc->clear();
}

void frmMfgPO::newOrderExtras()
{
    chkReTrkRej->setChecked(orders().reTrkRejDefault());
    // A new order hides the link; showOrderExtras brings it back for a stored one.
    lblEOU->hide();
}

void frmMfgPO::customerChosen()
{
    CustomerOrderScreen::customerChosen();
    // The customer's currency and tax of its latest orders.
    const PoDefaults::CustomerDefaults d = PoDefaults(prod().dbconnection).customerDefaults(resolvedCustId());
    // Clearing under m_loading avoids computing a value with no tax in between. The flag is
    // dropped before the new percentage is set, so going from VAT 12 to 5 computes once, with 5.
    m_loading = true;
    txtTINperc->clear();
    txtCSTperc->clear();
    m_loading = false;
    cmbCurrName->setCurrentIndex(Get_cmbRlist_ListIndex(cmbCurrName, d.currId));
    // The CST default is used only when there is no VAT default; otherwise CST stays empty.
    if (!d.tinText.isEmpty())
        txtTINperc->setText(d.tinText);
    else
        txtCSTperc->setText(d.cstText);
    showPoCurrencyValue();
}

Decimal frmMfgPO::taxPercent(bool cst) const { return CustomerOrders::entryNumber((cst ? txtCSTperc : txtTINperc)->text()); }

MfgPoEntry frmMfgPO::entry() const
{
    MfgPoEntry e = CustomerOrderScreen::entry();
    e.reTrkRej = chkReTrkRej->isChecked();
    // The percentages go out as typed text; taxPercent is the one that turns them into numbers.
    e.tinPerc = txtTINperc->text();
    e.cstPerc = txtCSTperc->text();
    e.currId = resolvedCurrId();
    // Cuts the four characters of "Rs. ", so "Rs. 45.50" gives "45.50"; a label without that
    // prefix gives an empty rate.
    e.todayVal = lblTodayVal->text().startsWith(QStringLiteral("Rs. ")) ? lblTodayVal->text().mid(4) : QString();
    return e;
}

// ---- hand-overs -----------------------------------------------------------------------------------------

void frmMfgPO::lblEOU_Click()
{
    // Set before the opener runs and matching the 2 passed to it; change both together. With no
    // opener registered, the click only sets this.
    session().EouPoSource = QStringLiteral("2");
    if (auto& open = handover::eouOrderPapersOpener())
        open(*this, 2, this);
}

QString frmMfgPO::partyName() const { return cmbCust->currentText(); }
QString frmMfgPO::orderNo() const { return txtPOno->text(); }
QString frmMfgPO::currencyName() const { return cmbCurrName->currentText(); }
int frmMfgPO::currencyId() const { return cmbCurrName->currentIndex() >= 0 ? resolvedCurrId() : 0; }

QList<handover::EouOrderSource::Line> frmMfgPO::orderLines() const
{
    QList<Line> lines;
    // The values fill Line by position, so their order must match its declaration.
    for (const MfgPoEntryLine& l : entryLines())
        lines.append({l.slNo, l.code, l.name, l.qty, l.rate, l.disc, l.unit});
    return lines;
}

// Enter goes from the payment terms to VAT, and from either percentage straight to the value, so
// CST is reached by Tab or mouse. With txtVal disabled the focus stays put, but the key is still
// consumed and the base does not see it. Other events go on to the base.
bool frmMfgPO::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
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
    }
    return CustomerOrderScreen::eventFilter(watched, e);
}

bool frmMfgPO::deleteRefusedBeyondDraws(int poId, bool* ok)
{
    // An internal work order names the order its work is for by number and customer.
    const std::optional<MfgPoRecord> rec = orders().load(poId);
    // The result means something only while *ok holds: an order that cannot be loaded returns
    // false, as an unused one does, but with *ok cleared. Callers must test *ok before taking
    // false as leave to delete.
    if (!rec) {
        *ok = false;
        return false;
    }
    return !orders().namedByDocument(rec->poNo, rec->custId, ok).isEmpty();
}

} // namespace velto
