/*
 * Puts purchase orders to vendors on the shared VendorOrderScreen, adding the requisition and
 * certificate fields, the item lookups and the stock column. Showing runs from a loaded record to
 * the controls and the grid in showOrder; checking and saving run the other way, both through
 * entry(), which reads the controls afresh. The base class drives that flow and calls the
 * overrides here when it needs them. What must outlast a call, such as whether the order has
 * receipts or is cancelled, is kept in base class members, since orders() makes a new
 * PurchaseOrders on the program's connection for each use.
 */
#include "purchase/screens/frmpurchasepo.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "purchase/purchorderprint.h"
#include "documents/mfgpodefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velto {

using namespace orderui;

namespace {

// formName() is static, so this can be filled in before any screen exists; the constructor hands
// it to the base class.
const OrderScreenConfig Config{.formName = frmPurchasePO::formName(), .rightsColumn = QStringLiteral("mnuPurchPOout"),
                               .helpPage = QStringLiteral("TransPurchPO.htm"),
                               .caption = QStringLiteral("Purchase Order- Outwards"), .kind = OrderKind::Purchase,
                               .topic = QStringLiteral("PURCH"), .orderWord = QStringLiteral("Purchase Order")};

// The party master, the party box, and the orders with the party's column and number prefix.
const VendorOrderParty Vendor{{QStringLiteral("Vendor"), QStringLiteral("VendorCode"), QStringLiteral("VendorName"),
                                QStringLiteral("VendorAddr"), QStringLiteral("KSTNo"), 3, QStringLiteral("ItemCode")},
                           "cmbVendor", QStringLiteral("PurchPO"), QStringLiteral("VendorCode"), QStringLiteral("PrefixPO")};

// Reads typed text by the parser the order classes provide, so the printed value follows the same
// rule as theirs.
Decimal cellNumber(const QString& text) { return CustomerOrders::entryNumber(text); }

} // namespace

frmPurchasePO::frmPurchasePO(QWidget* parent) : VendorOrderScreen(Config, Vendor, parent)
{
    // The controls come first: cmbVendor, txtPRNO, lblEOU and the others declared by this class
    // are null until this has run, and the code below connects them and chains them for Tab.
    buildControls();
    // The nine headings and nine widths follow enum Column position by position, ColSlNo (0) to
    // ColStock (8). A column added to one must be added to all three, and other screens read
    // columns 0 to 5 by number.
    setupOrderGrid({QStringLiteral("Sl.No"), QStringLiteral("Item Code / Part No."), QStringLiteral("Item  / Part Name"),
                    QStringLiteral("UOM"), QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("Disc %"),
                    QStringLiteral("Due Date"), QStringLiteral("Current Stk.Qty")},
                   {46, 160, 220, 55, 80, 80, 55, 90, 115});
    // ColDue + 1 is 7 + 1 = 8, the same column as ColStock.
    msflex->setColFigure(ColDue + 1, FlexGrid::Figure::Quantity);  // the stock, in two decimals
    connectOrderHandlers();
    watchHeader({txtRefQuoteNo, dtpRefQuoteDate, txtPRNO, dtpPRDate, cmbKindAttn});
    // Tab runs through the header as Enter does, then the value, the lines, the currency
    // and the terms. The vendor's address, tax numbers and the number's prefix are only
    // shown: a click reaches them, Tab passes them by.
    for (QWidget* shownOnly : std::initializer_list<QWidget*>{rtbAddr, txtCST, txtKST, txtPrefix})
        shownOnly->setFocusPolicy(Qt::ClickFocus);
    const std::initializer_list<QWidget*> tabs{cmbVendor, cmbKindAttn, txtPOno, dtpPODate, txtRefQuoteNo,
                                               dtpRefQuoteDate, txtPRNO, dtpPRDate, dtpValidFrom, dtpValidTo,
                                               chkIsOpenPO, chkIsSchPO, chkTestCert, chkReTrkRej, cmbCostCntr,
                                               txtRem, txtVal, msflex->table(), cmbCurrName, rtbTerms};
    // setTabOrder links two widgets at a time, so the chain is made of overlapping pairs: 20
    // widgets give 19 links. Stopping one short of the end keeps it + 1 on a real entry.
    for (auto it = tabs.begin(); it + 1 != tabs.end(); ++it)
        QWidget::setTabOrder(*it, *(it + 1));
    // activated comes only from a choice by the user, not from setCurrentIndex. Showing a stored
    // order therefore does not run takeVendor, which would replace its terms and currency with
    // those of the vendor's last order.
    connect(cmbVendor, &QComboBox::activated, this, [this] { cmbVendor_Click(); });
    // Ignored while a new order is being entered: cmdNew_Click already puts a proposed id on the
    // screen, so an id alone does not prove that the order is stored.
    connect(lblEOU, &ClickableLabel::clicked, this, [this] {
        // The export-unit papers of the shown order (source 1: an order to a vendor).
        if (shownId() <= 0 || m_newOrder)
            return;
        session().EouPoSource = QStringLiteral("1");
        if (auto& open = handover::eouOrderPapersOpener())
            open(*this, 1, this);
    });
}

frmPurchasePO::~frmPurchasePO() = default;

// Creates the controls and lays them out in one grid. The variable r is the current row: cells on
// the same row use r, and the last one placed uses r++ to move on.
void frmPurchasePO::buildControls()
{
    auto* head = new QGroupBox(this);
    cmbVendor = buildQuoteControls(head);
    txtPRNO = box(head, "txtPRNO", 50);
    dtpPRDate = dateBox(head, "dtpPRDate");
    chkTestCert = tick(head, "chkTestCert", QStringLiteral("Test Certificate/Warranty Card Required (if YES tick this button)"));
    chkReTrkRej = tick(head, "chkReTrkRej", QStringLiteral("Rejections Re-Tracking with this PO Required"));
    setReTrkRejBox(chkReTrkRej);

    auto* h = new QGridLayout(head);
    // The shared quotation rows are laid by the base class, and the row it returns is where the
    // rows of this screen begin.
    int r = layQuoteRows(h, QStringLiteral("PO Id"), QStringLiteral("Purchase Order  NO."), QStringLiteral("P.O. Date"),
                         QStringLiteral("To Vendor"));
    h->addWidget(new QLabel(QStringLiteral("* P.R. No. "), head), r, 2);
    h->addWidget(txtPRNO, r, 3);
    h->addWidget(new QLabel(QStringLiteral("PR Date"), head), r, 4);
    h->addWidget(dtpPRDate, r++, 5);
    auto* taxNos = new QHBoxLayout;
    taxNos->addWidget(new QLabel(QStringLiteral("CST No & Date"), head));
    taxNos->addWidget(txtCST);
    taxNos->addWidget(new QLabel(QStringLiteral("KST No & Date"), head));
    taxNos->addWidget(txtKST);
    // Placed one row below the validity dates, which are added next. If r is 5 here, the tax
    // numbers take row 6 and the dates row 5.
    h->addLayout(taxNos, r + 1, 1);
    h->addWidget(new QLabel(QStringLiteral("PO Vaild-->* From"), head), r, 2);
    h->addWidget(dtpValidFrom, r, 3);
    h->addWidget(new QLabel(QStringLiteral("*TO"), head), r, 4);
    h->addWidget(dtpValidTo, r++, 5);
    // Steps over the row that the tax numbers already hold; with the dates on row 5, Kind Attn
    // starts on row 7.
    r++;
    h->addWidget(new QLabel(QStringLiteral("* Kind Attn:"), head), r, 0);
    h->addWidget(cmbKindAttn, r, 1);
    h->addWidget(new QLabel(QStringLiteral("* Cost Center"), head), r, 2);
    h->addWidget(cmbCostCntr, r, 3);
    auto* types = new QHBoxLayout;
    types->addWidget(chkIsOpenPO);
    types->addWidget(chkIsSchPO);
    h->addLayout(types, r++, 4, 1, 2);
    h->addWidget(new QLabel(QStringLiteral("* Remarks"), head), r, 0);
    h->addWidget(txtRem, r, 1);
    auto* ticks = new QVBoxLayout;
    ticks->addWidget(chkTestCert);
    ticks->addWidget(chkReTrkRej);
    h->addLayout(ticks, r++, 2, 1, 4);

    addCurrency(this);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(new QLabel(QStringLiteral("Currency"), this));
    valueRow->addWidget(cmbCurrName);
    valueRow->addWidget(lblTodayVal);
    valueRow->addStretch();
    valueRow->addWidget(lblRupees);
    valueRow->addWidget(new QLabel(QStringLiteral("PO Value"), this));
    valueRow->addWidget(txtVal);

    lblEOU = link(this, QStringLiteral("EOU"), "lblEOU");
    layOutScreen(head, valueRow, QStringLiteral("Search PO No."), {lblEOU});
}

// ---- loading and showing ---------------------------------------------------------------------------

void frmPurchasePO::onLoad()
{
    // Set before the list is filled, because filling a combo box sends change signals; nothing in
    // this method resets it.
    m_loading = true;
    // Offers only the currencies that have a row in CurrencyToday, plus rupees in any case, as
    // takeVendor falls back on rupees for a vendor without orders.
    load_combo(prod(), cmbCurrName,
               QStringLiteral("SELECT CurrId, CurrName FROM CurrencyType WHERE CurrId IN (SELECT CurrId FROM CurrencyToday) "
                              "OR UPPER(TRIM(CurrName)) = 'RUPEES' ORDER BY CurrName"));
    // A combo box selects its first entry when it is filled, so the choice is removed;
    // currencyId() then gives 0 until a currency is taken.
    cmbCurrName->setCurrentIndex(-1);
    VendorOrderScreen::onLoad();
}

// The whole record is loaded before any control is touched, so a failed read reports its reason,
// returns false and leaves these controls as they were.
bool frmPurchasePO::showOrder(int poId)
{
    QString why;
    const std::optional<PurchPoRecord> rec = orders().load(poId, &why);
    if (!rec) {
        errorTail(why);
        return false;
    }
    showPartyName(rec->vendorName);
    showQuoteRecord(*rec);
    txtPRNO->setText(rec->prNo);
    // A date box ignores an invalid date and would keep the one from the order shown before, so an
    // order without a requisition date shows its own date instead.
    dtpPRDate->setDate(rec->prDate.isValid() ? rec->prDate : rec->poDate);
    chkTestCert->setChecked(rec->isTestCert);
    chkReTrkRej->setChecked(rec->reTrkRej);
    cmbCurrName->setCurrentIndex(Get_cmbRlist_ListIndex(cmbCurrName, rec->currId));
    txtVal->setText(rec->value.toString(2));
    // Shows the rupee value stored with the order, where takeVendor calls showPoCurrencyValue
    // after choosing a currency.
    showStoredCurrencyValue(rec->value, rec->todayVal);
    showPartyDetails();
    m_cancelled = rec->cancelled;
    lblEOU->show();
    for (const PurchPoLine& l : rec->lines) {
        // Read for each line at the time of showing, so the column gives the present stock and not
        // that of the day of ordering.
        const std::optional<Decimal> stock = orders().stockInPurchaseUnits(l.itemId);
        msflex->addRow({QString::number(l.slNo), l.itemCode, l.itemName, l.uom, l.qty.toPlainString(), l.rate.toPlainString(),
                        l.discount.toPlainString(), dmy(l.dueDate), stock ? stock->toString(2) : QString()});
        m_savedSlNos.insert(l.slNo);
    }
    // An order without lines still counts as shown: the user is told, and the method goes on to
    // return true.
    if (rec->lines.isEmpty())
        msgInfo(QStringLiteral("Details Not found."), title());
    m_hasDraws = rec->hasReceipts();
    return true;
}

// Empties what this class adds to the header, after the base class has cleared the shared
// quotation part. The requisition date goes to today because a date box cannot be blank.
void frmPurchasePO::clearOrderScreen()
{
    clearQuoteHeader();
    txtPRNO->clear();
    rtbTerms->clear();
    for (QCheckBox* c : {chkTestCert, chkReTrkRej})
        c->setChecked(false);
    dtpPRDate->setDate(Clock::today());
}

// ---- New and the vendor -------------------------------------------------------------------------------

void frmPurchasePO::cmdNew_Click()
{
    // When the base class does not start a new order, nothing on the screen is changed here.
    if (!beginNewOrder())
        return;
    reloadLists();
    // The default comes from the Misc table: a row with any non-zero flag, 1 or -1 alike, ticks
    // the box. It is set after beginNewOrder so that preparing the screen cannot undo it.
    chkReTrkRej->setChecked(prod().Retrieve_Id(QStringLiteral("SELECT COUNT(*) FROM Misc WHERE ReTrkRejPurch <> 0")).toInt() > 0);
    // The link works only for a stored order; showOrder brings it back.
    lblEOU->hide();
    txtId->setText(QString::number(orders().proposedId()));
    txtPOno->setText(orders().proposedNumber(Clock::today()));
    cmbVendor->setFocus();
}

void frmPurchasePO::cmbVendor_Click() { takeVendor(true); }

// A click on the vendor and Enter in its box both come here, Enter without reading the Kind Attn
// list. When takeParty finds no vendor, the terms and the currency stay as they are.
void frmPurchasePO::takeVendor(bool withKindAttn)
{
    const int vendor = takeParty(withKindAttn);
    if (vendor <= 0)
        return;
    // The vendor's last order gives its terms and currency; a vendor without orders
    // gets rupees and keeps the terms on screen.
    if (prod().Retrieve_Id(QStringLiteral("SELECT COUNT(*) FROM PurchPO")).toInt() == 0)
        return;
    // Reached only when PurchPO holds at least one order; on an empty table the currency and the
    // terms are left alone.
    const int last = lastOrderOf(vendor);
    if (last <= 0) {
        // MatchFixedString ignores case, so an entry stored as "Rupees" is found too. If there is
        // none, findText gives -1 and the box is left without a choice.
        cmbCurrName->setCurrentIndex(cmbCurrName->findText(QStringLiteral("RUPEES"), Qt::MatchFixedString));
        showPoCurrencyValue();
        return;
    }
    // If the last order cannot be loaded, the terms and the currency stay as they were, without a
    // message. The rupee value is worked out last, once the currency is chosen.
    if (const auto rec = orders().load(last)) {
        rtbTerms->setPlainText(rec->body);
        cmbCurrName->setCurrentIndex(Get_cmbRlist_ListIndex(cmbCurrName, rec->currId));
        showPoCurrencyValue();
    }
}

// ---- search ---------------------------------------------------------------------------------------------

void frmPurchasePO::lblGO_Click()
{
    // A number used in several financial years shows the latest order.
    const int id = prod()
                       .Retrieve_Id(QStringLiteral("SELECT MAX(POId) FROM PurchPO WHERE TRIM(PONo) = ?"), {txtGO->text().trimmed()})
                       .toInt();
    // MAX over no rows is NULL, which ends up here as 0. Both sides of the comparison are trimmed,
    // so padding around a stored number does not hide the order.
    if (id <= 0) {
        msgInfo(QStringLiteral(" NO Purchase Order exists with this No."), title());
        return;
    }
    showSearchResult(id);
}

// ---- the grid ------------------------------------------------------------------------------------------

void frmPurchasePO::cellTyped(int row, int col)
{
    if (col == ColCode)
        fillItem(row);
}

// Runs when a code is entered in a row. The code is resolved to an ItemId first and the rest is
// read by that id; an unknown code leaves the row as typed, without a message.
void frmPurchasePO::fillItem(int row)
{
    const QString code = msflex->TextMatrix(row, ColCode).trimmed();
    const int itemId = prod().Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code}).toInt();
    if (itemId <= 0)
        return;
    msflex->setTextMatrix(row, ColName, prod().Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"), {itemId}));
    msflex->setTextMatrix(row, ColUnit,
                          prod().Retrieve_Name(QStringLiteral("SELECT PurchaseUnit FROM Item WHERE ItemId = ?"), {itemId}).trimmed());
    const PurchaseOrders::RateProposal p = orders().suggestLineRate(resolvedVendor(), itemId);
    // Without a proposal the rate and discount already in the row stay, instead of being
    // overwritten with an empty proposal.
    if (p.source != PurchaseOrders::RateProposal::Source::None) {
        msflex->setTextMatrix(row, ColRate, p.rate.toPlainString());
        msflex->setTextMatrix(row, ColDisc, p.discount.toPlainString());
    }
    const std::optional<Decimal> stock = orders().stockInPurchaseUnits(itemId);
    // A blank cell means that no stock figure could be given, which differs from a stock of zero,
    // shown as 0.00.
    msflex->setTextMatrix(row, ColStock, stock ? stock->toString(2) : QString());
}

// ---- the order as shown ------------------------------------------------------------------------------------

QString frmPurchasePO::partyName() const { return cmbVendor->currentText(); }
QString frmPurchasePO::orderNo() const { return txtPOno->text(); }
QString frmPurchasePO::currencyName() const { return cmbCurrName->currentText(); }
// With nothing chosen in the currency box the answer is 0, and resolvedCurrId() is not asked.
int frmPurchasePO::currencyId() const { return cmbCurrName->currentIndex() >= 0 ? resolvedCurrId() : 0; }

// Part of the EouOrderSource interface. The values are placed by position, so they must keep the
// order of the fields in Line.
QList<handover::EouOrderSource::Line> frmPurchasePO::orderLines() const
{
    QList<Line> lines;
    for (const MfgPoEntryLine& l : entryLines())
        lines.append({l.slNo, l.code, l.name, l.qty, l.rate, l.disc, l.unit});
    return lines;
}

// The header as it stands on the screen, with the shared fields filled by the base class first.
// The order value goes along as typed text, not as a number.
PurchPoEntry frmPurchasePO::entry() const
{
    PurchPoEntry e;
    takeQuoteEntry(e);
    e.vendorCode = resolvedVendor();
    e.prNo = txtPRNO->text();
    e.prDate = dtpPRDate->date();
    e.isTestCert = chkTestCert->isChecked();
    e.reTrkRej = chkReTrkRej->isChecked();
    e.value = txtVal->text();
    e.currId = resolvedCurrId();
    // The label reads like "Rs. 4150.00"; the prefix with its blank is four characters, so mid(4)
    // leaves "4150.00". Any other text is passed on as an empty value.
    e.todayVal = lblTodayVal->text().startsWith(QStringLiteral("Rs. ")) ? lblTodayVal->text().mid(4) : QString();
    return e;
}

// ---- Save, Modify, Delete -------------------------------------------------------------------------------------

PoRefusal frmPurchasePO::validateShown(PoWrite mode, bool knownDraws) { return orders().validate(entry(), mode, knownDraws); }

// Builds the entry again instead of keeping the one validateShown checked, so what is written is
// the screen at this moment.
CustomerOrders::SaveResult frmPurchasePO::saveShown(PoWrite mode, bool knownDraws)
{
    return orders().save(entry(), mode, knownDraws);
}

// Asks the database again, as m_hasDraws only tells how things stood when the order was shown.
bool frmPurchasePO::readHasDraws(int poId, bool* ok) { return orders().hasReceipts(poId, ok); }

frmPurchasePO::DeleteOutcome frmPurchasePO::removeOrder(int poId, QString* why) { return removeFrom(orders(), poId, why); }

// ---- print -------------------------------------------------------------------------------------------------------

void frmPurchasePO::cmdPrint_Click()
{
    if (!readyToPrint())
        return;
    const int currId = resolvedCurrId();
    // The currency's name, its sub-unit and its symbol are all looked up by this id further down,
    // so without one the print is refused before any data is gathered.
    if (currId <= 0) {
        msgBox(QStringLiteral("Currency Name Not Found..."), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    if (!requireCompanyRow(prod().dbconnection))
        return;
    PurchaseOrderPrint po;
    takeFirmAndLines(po);
    po.vendorName = cmbVendor->currentText();
    po.vendorAddr = rtbAddr->toPlainText();
    po.kindAttn = cmbKindAttn->currentText();
    // The prefix is read from Misc at the time of printing and put before the bare number: prefix
    // "PO/" and number 12 print as "PO/12".
    po.poNo = prod().Retrieve_Name(QStringLiteral("SELECT PrefixPO FROM Misc")).trimmed() + txtPOno->text().trimmed();
    po.poDate = dmy(dtpPODate->date());
    po.costCentre = cmbCostCntr->currentText();
    po.quoteNo = txtRefQuoteNo->text();
    po.quoteDate = dmy(dtpRefQuoteDate->date());
    po.prNo = txtPRNO->text();
    po.prDate = dmy(dtpPRDate->date());
    po.currName = prod().Retrieve_Name(QStringLiteral("SELECT CurrName FROM CurrencyType WHERE CurrId = ?"), {currId});
    po.currSub = prod().Retrieve_Name(QStringLiteral("SELECT CurrSub FROM CurrencyType WHERE CurrId = ?"), {currId});
    po.symbol = prod().Retrieve_Name(QStringLiteral("SELECT Symbol FROM CurrencyType WHERE CurrId = ?"), {currId});
    po.value = cellNumber(txtVal->text()).money();
    po.testCert = chkTestCert->isChecked();
    po.terms = rtbTerms->toPlainText();
    // The lambda holds po by reference, so runPrint has to call it before this method returns.
    runPrint(PurchaseOrderTemplate, [&](print::Workbook& wb) { fillPurchaseOrder(wb, po); });
}

// ---- keys -----------------------------------------------------------------------------------------------

bool frmPurchasePO::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true ends the key here. An Enter that headerEnter declines, like every other
    // event, goes on to the base class.
    if (enterPressed(e) && headerEnter(watched))
        return true;
    return VendorOrderScreen::eventFilter(watched, e);
}

bool frmPurchasePO::headerEnter(QObject* watched)
{
    // Enter walks the header in the order a purchase order is read off the vendor's
    // quotation; a locked control (an order with receipts) stops the walk.
    if (watched == cmbVendor) {
        // Done before moving on, because pressing Enter on a typed name does not by itself go
        // through cmbVendor_Click with its Kind Attn list.
        takeVendor(false);
        return enterInto(txtPOno);
    }
    // Each pair names the control left and the one entered next. Kind Attn and cost center form a
    // side path that joins the main one at the remark. A control outside the table falls through
    // to the tests below.
    if (QWidget* next = nextOnEnter(watched, {{dtpPODate, txtRefQuoteNo},
                                              {txtRefQuoteNo, dtpRefQuoteDate},
                                              {dtpRefQuoteDate, txtPRNO},
                                              {txtPRNO, dtpPRDate},
                                              {dtpPRDate, dtpValidFrom},
                                              {dtpValidFrom, dtpValidTo},
                                              {dtpValidTo, txtRem},
                                              {cmbKindAttn, cmbCostCntr},
                                              {cmbCostCntr, txtRem}}))
        return enterInto(next);
    if (watched == txtRem) {
        // A second Enter at the end of the remark leaves it for the value, without the breaks.
        const QString t = txtRem->toPlainText();
        // For the remark "Urgent", the first Enter returns false and the box adds a line break;
        // the second finds the cursor at the end behind that break and moves on. Enter in the
        // middle of the text just breaks the line.
        if (!txtRem->textCursor().atEnd() || !t.endsWith(QLatin1Char('\n')))
            return false;
        txtRem->setPlainText(clsProd::remove_all_vbcrlf(t));
        return enterInto(txtVal);
    }
    return false;
}

} // namespace velto
