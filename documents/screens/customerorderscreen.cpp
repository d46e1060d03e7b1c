/*
 * Runs the part that customer order screens share: it fills the customer, item and measure lists,
 * shows a stored order, and turns the widgets back into an entry for orders() to check or save.
 * The rest leans on the customer box: resolvedCustId reads the id from it, and the item list, the
 * address details, the default rates and the number search follow that id. The box therefore has
 * to be filled or set before they are loaded. Wording that differs between screens comes in
 * through m_texts.
 */
#include "documents/screens/customerorderscreen.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/print/printinfo.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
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
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace velto {

using namespace orderui;

namespace {

// Qt reports the main key as Key_Return and the keypad's as Key_Enter.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

const PartyTable CustomerTable{QStringLiteral("Customer"), QStringLiteral("CustId"),   QStringLiteral("CustName"),
                               QStringLiteral("CustAddr"), QStringLiteral("VATRegNo"), 1,
                               QStringLiteral("ItemId")};

} // namespace

CustomerOrderScreen::CustomerOrderScreen(const OrderScreenConfig& config, const CustomerOrderTexts& texts, QWidget* parent)
    : OrderScreen(config, parent), m_texts(texts)
{
    // The panel creates the customer widgets and the screen keeps plain pointers to them, so this
    // comes before any use of cmbCust.
    m_customer = std::make_unique<PartyPanel>(CustomerTable, this, "cmbCust", "txtTinNo");
    std::tie(cmbCust, rtbAddr, txtCST, txtTinNo) = m_customer->controls();
    setPartyBox(cmbCust);
    chkFollowup = tick(this, "chkFollowup", QStringLiteral("FollowUp?"));
    txtFollowUpNo = box(this, "txtFollowUpNo");
    txtFollowUpNo->setReadOnly(true);
    txtFollowUpNo->setMaximumWidth(70);
    lblFollowUpDate = label(this, QStringLiteral("Folloup Date"), "lblFollowUpDate");
    txtPayTerm = box(this, "txtPayTerm", 100);
    txtRem->setFixedHeight(54);
    lstItemCode->setToolTip(texts.itemListTip);

    // The lines, with their pick lists, in one frame.
    fraItems = new QGroupBox(this);
    fraItems->setObjectName(QStringLiteral("fraItems"));
    msflex->setParent(fraItems);
    lstItemCode->setParent(fraItems);
    lstMeasure->setParent(fraItems);
    // Without an explicit hide, Qt would show both pick lists together with their frame.
    lstItemCode->hide();
    lstMeasure->hide();

    // activated fires on the user's choice and not on setCurrentIndex, so showOrder can set the
    // customer without running this handler.
    connect(cmbCust, &QComboBox::activated, this, [this] { cmbCust_Click(); });
}

CustomerOrderScreen::~CustomerOrderScreen() = default;

// ---- loading and showing ----------------------------------------------------------------------

void CustomerOrderScreen::loadOrderScreen()
{
    m_loading = true;
    loadCustomers();
    // cmbCurrName is null on a screen without a currency box. Where there is one, it starts with
    // nothing selected, so the user has to choose.
    if (cmbCurrName)
        load_combo(prod(), cmbCurrName,
                   // The currencies with a rate of the day, and the home currency, which has none.
                   QStringLiteral("SELECT CurrId, CurrName FROM CurrencyType WHERE CurrId IN (SELECT CurrId FROM CurrencyToday) "
                                  "OR UPPER(TRIM(CurrName)) = 'RUPEES' ORDER BY CurrName"));
    if (cmbCurrName)
        cmbCurrName->setCurrentIndex(-1);
    // Needs the customer box filled, since the items are loaded for the customer it resolves to.
    loadPartyItems();
    loadMeasures();
    msflex->clearData();
    const QDate today = Clock::today();
    // The order date and the start of validity may not lie in the future. dtpValidTo gets no
    // maximum here, because an order normally runs on past today.
    for (QDateEdit* d : {dtpPODate, dtpValidFrom})
        d->setMaximumDate(today);
    for (QDateEdit* d : {dtpPODate, dtpValidFrom, dtpValidTo})
        d->setDate(today);
    m_loading = false;
    m_reloadItems = false;
    openBrowse();
}

bool CustomerOrderScreen::showOrder(int poId)
{
    QString why;
    const std::optional<MfgPoRecord> rec = orders().load(poId, &why);
    // An order that cannot be loaded ends here, before any widget is touched, so the screen still
    // holds what it showed.
    if (!rec) {
        errorTail(why);
        return false;
    }
    txtId->setText(QString::number(rec->poId));
    chkIsOpenPO->setChecked(rec->isOpen);
    chkIsSchPO->setChecked(rec->isScheduled);
    const int custIndex = cmbCust->findText(rec->custName, Qt::MatchFixedString);
    cmbCust->setCurrentIndex(custIndex);
    if (custIndex < 0)
        cmbCust->setEditText(rec->custName);  // an inactive customer is not listed
    txtPOno->setText(rec->poNo);
    // These two boxes carry a maximum of today from loadOrderScreen, which a plain setDate cannot
    // pass.
    setBoundedDate(dtpPODate, rec->poDate);
    setBoundedDate(dtpValidFrom, rec->validFrom);
    // setDate ignores an invalid date and would leave the previous order's date standing, so a
    // missing one becomes today.
    dtpValidTo->setDate(rec->validTo.isValid() ? rec->validTo : Clock::today());
    // Takes the customer from the box, so it has to follow the lines that set it.
    showCustomerDetails();
    txtPayTerm->setText(rec->payTerm);
    lblFollowUpDate->setText(rec->followUpDate.isValid() ? rec->followUpDate.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    const int cc = Get_cmbRlist_ListIndex(cmbCostCntr, rec->costCntrId);
    // An order with cost centre 0 ends with nothing selected and a blank text, whatever index the
    // lookup gave.
    cmbCostCntr->setCurrentIndex(rec->costCntrId > 0 ? cc : -1);
    if (cmbCostCntr->currentIndex() < 0)
        cmbCostCntr->setEditText(QString());
    txtRem->setPlainText(rec->remark);
    txtVal->setText(rec->value.toString(2));
    m_cancelled = rec->cancelled;
    txtFollowUpNo->setText(QString::number(rec->followUpNo));
    showOrderExtras(*rec);
    // Rows and serials are added to what is there, so the previous order's must have been cleared
    // before this loop runs.
    for (const MfgPoLine& l : rec->lines) {
        msflex->addRow({QString::number(l.slNo), l.itemCode, l.itemName, l.uom, l.qty.toPlainString(), l.rate.toPlainString(),
                        l.discount.toPlainString(), dmy(l.dueDate)});
        m_savedSlNos.insert(l.slNo);
    }
    // An order without lines is reported but still counts as shown, so its header stays on the
    // screen and the method returns true.
    if (rec->lines.isEmpty())
        msgStop(QStringLiteral("Details Not found ."), title());
    m_hasDraws = rec->hasDeliveries();
    return true;
}

void CustomerOrderScreen::clearOrderScreen()
{
    clearSharedFields();
    m_customer->clearDetails();
    for (QLineEdit* e : {txtFollowUpNo, txtPayTerm})
        e->clear();
    // The label serves as caption and as value: showOrder writes the date into it, so clearing has
    // to put the caption back.
    lblFollowUpDate->setText(QStringLiteral("Folloup Date"));
}

void CustomerOrderScreen::afterButtons() { chkFollowup->setEnabled(false); }

void CustomerOrderScreen::loadCustomers() { m_customer->reload(prod()); }

void CustomerOrderScreen::reloadLists()
{
    loadCustomers();
    loadPartyItems();
    loadMeasures();
}

void CustomerOrderScreen::loadPartyItems() { m_customer->loadItems(prod(), lstItemCode, resolvedCustId()); }

void CustomerOrderScreen::showCustomerDetails() { m_customer->showDetails(prod(), resolvedCustId()); }

// Resolved anew at each call, so a save, a rate or a search follows what the box holds at that
// moment. Callers take 0 or less as no customer.
int CustomerOrderScreen::resolvedCustId() const { return comboId(cmbCust, m_customer->idLookupSql()); }

// ---- New and the customer ----------------------------------------------------------------------

void CustomerOrderScreen::cmdNew_Click()
{
    const bool wasEnabled = cmdNew->isEnabled();
    if (wasEnabled)
        chkFollowup->setEnabled(true);  // keeps the tick it had
    // When no new order is begun, the lists and the shown numbers stay as they are.
    if (!beginNewOrder())
        return;
    newOrderExtras();
    // Customers come first, because the item list loaded next depends on the customer in the box.
    loadCustomers();
    loadPartyItems();
    loadMeasures();
    txtId->setText(QString::number(orders().proposedId()));
    txtFollowUpNo->setText(QString::number(orders().proposedFollowUpNo()));
    cmbCust->setFocus();
}

void CustomerOrderScreen::cmbCust_Click()
{
    // A text that resolves to no customer leaves the item list and the address of the last one in
    // place.
    if (resolvedCustId() <= 0)
        return;
    customerChosen();
}

void CustomerOrderScreen::customerChosen()
{
    loadPartyItems();
    showCustomerDetails();
}

// ---- grid ------------------------------------------------------------------------------------------

void CustomerOrderScreen::cellTyped(int row, int col)
{
    if (col != ColCode)
        return;
    // A known code overwrites the name, unit, rate and discount of its row, so a rate typed before
    // the code is changed does not survive the change.
    const auto item = PoDefaults(prod().dbconnection).itemByCode(msflex->TextMatrix(row, ColCode));
    if (!item)
        return;  // a code not in the master leaves the row as it was
    msflex->setTextMatrix(row, ColName, item->name);
    msflex->setTextMatrix(row, ColUnit, item->unit);
    suggestRate(item->id, row);
}

void CustomerOrderScreen::suggestRate(int itemId, int row)
{
    // The default belongs to the customer in the box when the code is typed; customerChosen leaves
    // the rates of lines already entered alone.
    const PoDefaults::Rate r = PoDefaults(prod().dbconnection, config().kind).defaultRate(itemId, resolvedCustId());
    msflex->setTextMatrix(row, ColRate, r.rate.toPlainString());
    msflex->setTextMatrix(row, ColDisc, r.discount.toPlainString());
}

// ---- the order as the screen holds it -----------------------------------------------------------

MfgPoEntry CustomerOrderScreen::entry() const
{
    // A snapshot of the widgets: texts go across untrimmed and the order value stays text, which
    // leaves their reading to orders().
    MfgPoEntry e;
    e.poId = shownId();
    e.custId = resolvedCustId();
    e.custName = cmbCust->currentText();
    e.poNo = txtPOno->text();
    e.poDate = dtpPODate->date();
    e.validFrom = dtpValidFrom->date();
    e.validTo = dtpValidTo->date();
    e.isOpen = chkIsOpenPO->isChecked();
    e.isScheduled = chkIsSchPO->isChecked();
    e.followUp = chkFollowup->isChecked();
    costCentreOf(&e.costCentreValid, &e.costCntrId);
    e.remark = txtRem->toPlainText();
    e.payTerm = txtPayTerm->text();
    e.value = txtVal->text();
    e.lines = entryLines();
    return e;
}

PoRefusal CustomerOrderScreen::validateShown(PoWrite mode, bool knownDraws) { return orders().validate(entry(), mode, knownDraws); }

// Takes a fresh entry rather than the one validateShown checked, so a change made on the screen
// between the two calls is what gets saved.
CustomerOrders::SaveResult CustomerOrderScreen::saveShown(PoWrite mode, bool knownDraws)
{
    return orders().save(entry(), mode, knownDraws);
}

bool CustomerOrderScreen::readHasDraws(int poId, bool* ok) { return orders().hasDeliveries(poId, ok); }

CustomerOrderScreen::DeleteOutcome CustomerOrderScreen::removeOrder(int poId, QString* why)
{
    return removeFrom(orders(), poId, why);
}

// False whenever load returns nothing; the reason is not asked for, so an unreadable order is not
// told apart from a missing one.
bool CustomerOrderScreen::orderExists(int poId) { return orders().load(poId).has_value(); }

// ---- search -----------------------------------------------------------------------------------------

void CustomerOrderScreen::lblGO_Click()
{
    const QString no = txtGO->text().trimmed();
    const QList<int> ids = orders().findByNumber(no);
    if (ids.isEmpty()) {
        msgBox(m_texts.notFound, MsgButtons::Ok, m_texts.notFoundIcon, title());
        return;
    }
    int show = ids.first();
    // With three orders under one number and no customer chosen, the first is shown and the
    // message says 1 of 3. If the chosen customer has one of them, that order is shown without a
    // message.
    if (ids.size() > 1) {
        // Several customers use the number: the chosen customer's order, else the first.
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
    showSearchResult(show);
}

// ---- print ------------------------------------------------------------------------------------------

void CustomerOrderScreen::cmdPrint_Click()
{
    // An enabled Save button stands for unsaved editing. Yes saves and stops, so printing takes
    // another click; No goes on and prints what the grid holds.
    if (cmdSave->isEnabled()) {
        if (msgBox(QStringLiteral("Do you want to save changes?"), MsgButtons::YesNo, MsgIcon::None, title()) == MsgAnswer::Yes) {
            cmdSave_Click();
            return;
        }
    } else if (CustomerOrders::entryNumber(txtFollowUpNo->text()).isZero()) {
        msgInfo(m_texts.noChart, appTitle());
        return;
    }
    if (!requireCompanyRow(prod().dbconnection))
        return;
    if (!msflex->hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    const std::optional<int> perPage = requireRowsPerPage(prod(), m_texts.chartTopic);
    if (!perPage)
        return;
    // Checked before the chart is put together; a setting equal to FollowUpChartMaxRows still
    // passes.
    if (*perPage > FollowUpChartMaxRows) {
        msgStop(QStringLiteral("The rows per page (CurrRows) of the print %1 are %2; the follow-up chart's sheet takes at most %3. "
                               "Enter a smaller number in Print Info Details (Master -->My Company Details, PrintInfo).")
                    .arg(m_texts.chartTopic)
                    .arg(*perPage)
                    .arg(FollowUpChartMaxRows),
                title());
        return;
    }
    FollowUpChart chart;
    chart.title = m_texts.chartTitle;
    chart.followUpNo = txtFollowUpNo->text().trimmed();
    chart.followUpDate = lblFollowUpDate->text();
    chart.customer = cmbCust->currentText();
    chart.poNo = txtPOno->text();
    chart.poDate = dtpPODate->date();
    chart.costCentre = cmbCostCntr->currentText();
    chart.remarks = txtRem->toPlainText();
    // The lines are taken from the grid as text, not read back from the database, so the print
    // matches the screen, unsaved edits included.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        chart.lines.append({msflex->TextMatrix(r, ColCode), msflex->TextMatrix(r, ColName), msflex->TextMatrix(r, ColUnit),
                            msflex->TextMatrix(r, ColQty), msflex->TextMatrix(r, ColDue)});
    const QString head = prod().Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc"));
    // The lambda holds references to chart, perPage and head, which are locals, so it must run
    // before this method returns.
    runPrint(FollowUpChartTemplate, [&](print::Workbook& wb) { fillFollowUpChart(wb, chart, *perPage, head); });
}

// ---- keys ---------------------------------------------------------------------------------------------

bool CustomerOrderScreen::eventFilter(QObject* watched, QEvent* e)
{
    // The type is tested first, because the cast is valid only for a key event.
    if (e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
        // Does the work of picking a customer from the list, but without the early return of
        // cmbCust_Click: a name that resolves to no customer also reloads the details and the
        // items.
        if (watched == cmbCust) {
            showCustomerDetails();
            loadPartyItems();
            // Focus moves on only to an enabled box. The key is consumed either way, so neither
            // the combo box nor OrderScreen acts on it again.
            if (txtPOno->isEnabled())
                txtPOno->setFocus();
            return true;
        }
        if (watched == txtPayTerm) {
            if (txtVal->isEnabled())
                txtVal->setFocus();
            return true;
        }
    }
    return OrderScreen::eventFilter(watched, e);
}

// Fills rows 0 to 5 and columns 0 to 3 of the grid layout. The layout must already belong to a
// widget, since that widget becomes the parent of the labels created here.
void CustomerOrderScreen::layoutCustomerHalf(QGridLayout* h, const HeaderCaptions& captions)
{
    QWidget* fraHeader = h->parentWidget();
    h->addWidget(label(fraHeader, captions.id), 0, 0);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtId);
    idRow->addSpacing(16);
    idRow->addWidget(chkFollowup);
    idRow->addWidget(txtFollowUpNo);
    idRow->addWidget(lblFollowUpDate);
    // The stretch takes up the spare width, which pushes imgCancel to the right edge of the row.
    idRow->addStretch();
    idRow->addWidget(imgCancel);
    h->addLayout(idRow, 0, 1, 1, 3);
    h->addWidget(label(fraHeader, QStringLiteral("From Customer")), 1, 0);
    h->addWidget(cmbCust, 1, 1, 1, 3);
    // The address spans rows 2 and 3 in column 1, which leaves columns 2 and 3 of those rows to
    // the CST and tax numbers.
    h->addWidget(rtbAddr, 2, 1, 2, 1);
    h->addWidget(label(fraHeader, QStringLiteral("CST No.")), 2, 2);
    h->addWidget(txtCST, 2, 3);
    h->addWidget(label(fraHeader, captions.taxNo), 3, 2);
    h->addWidget(txtTinNo, 3, 3);
    h->addWidget(label(fraHeader, captions.orderNo), 4, 0);
    auto* noRow = new QHBoxLayout;
    noRow->addWidget(txtPOno, 1);
    noRow->addWidget(label(fraHeader, QStringLiteral("  Date")));
    noRow->addWidget(dtpPODate);
    h->addLayout(noRow, 4, 1, 1, 3);
    h->addWidget(label(fraHeader, captions.valid), 5, 0);
    auto* validRow = new QHBoxLayout;
    validRow->addWidget(dtpValidFrom);
    validRow->addWidget(label(fraHeader, QStringLiteral("  * To")));
    validRow->addWidget(dtpValidTo);
    validRow->addStretch();
    h->addLayout(validRow, 5, 1, 1, 3);
}

} // namespace velto
