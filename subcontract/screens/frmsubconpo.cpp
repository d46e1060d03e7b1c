/*
 * Runs the screen for work orders sent out to a sub-contractor: entering, finding, changing,
 * deleting and printing them. The common course of an order screen lies in VendorOrderScreen,
 * which gets the two constants below; this class adds the layout, the choice of sub-contractor,
 * the item and rate lookup and the calls to orders(). Loading runs from a record into the controls
 * through showOrder, and writing runs back through entry(), which validateShown and saveShown each
 * build afresh. The controls are thus the one copy of an order being edited, and resolvedSupplier
 * decides whether its sub-contractor counts.
 */
#include "subcontract/screens/frmsubconpo.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/fieldwatch.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "documents/mfgpodefaults.h"
#include "subcontract/workorderprint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

using namespace orderui;

namespace {

// Both constants stand at namespace scope, so they outlast each screen built from them. The texts
// are shown to the user as they are, odd spacing included.
const OrderScreenConfig Config{.formName = frmSubConPO::formName(), .rightsColumn = QStringLiteral("mnuSubConPOout"),
                               .helpPage = QStringLiteral("TransSubConPO.htm"),
                               .caption = QStringLiteral("SUB CONTRACT - Work Order - Outwards"), .kind = OrderKind::SubContract,
                               .topic = QStringLiteral("SUBCON"), .orderWord = QStringLiteral("Work Order"),
                               .savedText = QStringLiteral("Record Saved."),
                               .deletedText = QStringLiteral("Record Deleted Successfully .")};

// The party master, the party box, and the orders with the party's column and number prefix.
const VendorOrderParty Supplier{{QStringLiteral("Supplier"), QStringLiteral("SuppId"), QStringLiteral("SuppName"),
                                  QStringLiteral("SuppAddr"), QStringLiteral("KSTNo"), 2, QStringLiteral("ItemCode")},
                           "cmbSupp", QStringLiteral("SubConPO"), QStringLiteral("SuppId"), QStringLiteral("PrefixWO")};

} // namespace

// The controls are built first because the grid setup, the connections and the tab order below all
// use them.
frmSubConPO::frmSubConPO(QWidget* parent) : VendorOrderScreen(Config, Supplier, parent)
{
    buildControls();
    setupOrderGrid({QStringLiteral("Sl.No"), QStringLiteral("Item Code / Part No."), QStringLiteral("Item/Comp. Name"),
                    QStringLiteral("UOM"), QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("Disc %"),
                    QStringLiteral("Due Date")},
                   {46, 170, 260, 55, 90, 90, 60, 95});
    connectOrderHandlers();
    lstItemCode->setToolTip(QStringLiteral("Double Click to Select a Item/Component"));
    // QComboBox emits activated for a choice by the user and not for a change made by code.
    // Showing a saved order therefore does not run cmbSupp_Click, which would replace the order's
    // terms with those of the sub-contractor's last order.
    connect(cmbSupp, &QComboBox::activated, this, [this] { cmbSupp_Click(); });
    watchHeader({cmbKindAttn, txtRefQuoteNo, dtpRefQuoteDate, rtbTerms});
    // A click on the order date lands on its text or on its button.
    if (QLineEdit* text = lineEditIn(dtpPODate))
        text->installEventFilter(this);

    // Tab runs as Enter does: the sub-contractor, the order's number and days, the
    // remarks; then the order's kind, cost centre and addressee, the value, the lines,
    // the terms and the commands. The remarks and the terms pass Tab on rather than type it.
    const QList<QWidget*> tabs{cmbSupp,      txtPOno,     dtpPODate,   txtRefQuoteNo, dtpRefQuoteDate,
                               dtpValidFrom, dtpValidTo,  txtRem,      chkIsOpenPO,   chkIsSchPO,
                               cmbCostCntr,  cmbKindAttn, txtVal,      msflex->table(), rtbTerms, cmdNew, cmdSave, cmdModify, cmdDelete, cmdPrint, cmdExit};
    // setTabOrder links two widgets at a time, so the loop starts at the second and ties each to
    // the one before it: 21 widgets make 20 links. A control added to the screen needs its place
    // in the list above.
    for (qsizetype i = 1; i < tabs.size(); ++i)
        QWidget::setTabOrder(tabs[i - 1], tabs[i]);
}

frmSubConPO::~frmSubConPO() = default;

void frmSubConPO::buildControls()
{
    auto* head = new QGroupBox(this);
    // This call comes before the rest because the check boxes, dates and text boxes used below
    // must exist by then.
    cmbSupp = buildQuoteControls(head);
    chkIsOpenPO->setText(QStringLiteral("Open PO"));
    chkIsSchPO->setText(QStringLiteral("Scheduled PO"));

    auto* h = new QGridLayout(head);
    // layQuoteRows fills the upper rows and returns the next free one. From there r goes up with
    // the last widget of a row, so a widget added to a row must go before the r++, or it lands one
    // row lower.
    int r = layQuoteRows(h, QStringLiteral("WO Id"), QStringLiteral("PO No."), QStringLiteral("Date"), QStringLiteral("To Supplier"));
    h->addWidget(new QLabel(QStringLiteral("PO Valid-->* From"), head), r, 2);
    h->addWidget(dtpValidFrom, r, 3);
    h->addWidget(new QLabel(QStringLiteral(" * To"), head), r, 4);
    h->addWidget(dtpValidTo, r++, 5);
    auto* types = new QHBoxLayout;
    types->addWidget(chkIsOpenPO);
    types->addWidget(chkIsSchPO);
    types->addStretch();
    h->addLayout(types, r++, 2, 1, 4);
    auto* taxNos = new QHBoxLayout;
    taxNos->addWidget(new QLabel(QStringLiteral("CST No"), head));
    taxNos->addWidget(txtCST);
    taxNos->addWidget(new QLabel(QStringLiteral("KST No"), head));
    taxNos->addWidget(txtKST);
    h->addLayout(taxNos, r, 1);
    h->addWidget(new QLabel(QStringLiteral("* Cost Center"), head), r, 2);
    h->addWidget(cmbCostCntr, r++, 3);
    h->addWidget(new QLabel(QStringLiteral("* Kind Attn.:"), head), r, 0);
    h->addWidget(cmbKindAttn, r, 1);
    h->addWidget(new QLabel(QStringLiteral("* REMARKS\n(for Internal Use)"), head), r, 2);
    h->addWidget(txtRem, r++, 3, 1, 3);
    h->setColumnStretch(1, 2);
    h->setColumnStretch(3, 2);

    // The value row lies outside the header group, so its labels have the screen as parent and it
    // is passed to layOutScreen separately.
    auto* valueRow = new QHBoxLayout;
    valueRow->addStretch();
    valueRow->addWidget(new QLabel(QStringLiteral("Work Order Value"), this));
    valueRow->addWidget(txtVal);
    valueRow->addWidget(new QLabel(QStringLiteral("(In  Rs)"), this));
    layOutScreen(head, valueRow, QStringLiteral("Search WO No."), {});
}

// ---- loading and showing ---------------------------------------------------------------------------

int frmSubConPO::resolvedSupplier() const
{
    // Only a listed (active) sub-contractor counts as chosen.
    const int i = cmbSupp->currentIndex();
    // The box can show a text that is not the selected entry, such as the name of a sub-contractor
    // no longer listed. The index alone would then give the wrong id, so the texts are compared as
    // well, and a mismatch gives 0, meaning none chosen.
    return i >= 0 && cmbSupp->itemText(i) == cmbSupp->currentText() ? cmbSupp->itemData(i).toInt() : 0;
}

bool frmSubConPO::showOrder(int poId)
{
    QString why;
    const std::optional<SubConPoRecord> rec = orders().load(poId, &why);
    // A failed load returns before any control is touched, so the screen keeps what it showed.
    if (!rec) {
        errorTail(why);
        return false;
    }
    showPartyName(rec->suppName);
    showQuoteRecord(*rec);
    txtVal->setText(rec->value.toString(2));
    showPartyDetails();
    m_cancelled = rec->cancelled;
    // The loop only adds: one grid row and one saved line number for each line of the record. The
    // numbers in m_savedSlNos tell lines already stored from lines typed later.
    for (const SubConPoLine& l : rec->lines) {
        msflex->addRow({QString::number(l.slNo), l.itemCode, l.itemName, l.uom, l.qty.toPlainString(), l.rate.toPlainString(),
                        l.discount.toPlainString(), dmy(l.dueDate)});
        m_savedSlNos.insert(l.slNo);
    }
    // An order without lines is still shown, with a message, and the method reports success.
    if (rec->lines.isEmpty())
        msgBox(QStringLiteral("Details Not found ."), MsgButtons::Ok, MsgIcon::Critical, title());
    m_hasDraws = rec->hasReceipts();
    return true;
}

void frmSubConPO::clearOrderScreen()
{
    clearQuoteHeader();
    // The terms stay until a sub-contractor with an earlier order is picked.
}

// ---- New and the sub-contractor ---------------------------------------------------------------------

void frmSubConPO::cmdNew_Click()
{
    if (!beginNewOrder())
        return;
    // The lists are read again before the id and number are filled in, and the focus goes to the
    // sub-contractor, where entry begins.
    reloadLists();
    txtId->setText(QString::number(orders().proposedId()));
    txtPOno->setText(orders().proposedNumber(Clock::today()));
    cmbSupp->setFocus();
}

void frmSubConPO::cmbSupp_Click() { takeSupplier(true); }

// Brings in the chosen party's details and then the terms of the last order given to it. With no
// valid party, no earlier order or a failed load, the terms on the screen stay as they are. Terms
// already typed are overwritten when an earlier order is found, so this belongs to a choice of
// sub-contractor and not to showing an order.
void frmSubConPO::takeSupplier(bool withKindAttn)
{
    const int supp = takeParty(withKindAttn);
    if (supp <= 0)
        return;
    const int last = lastOrderOf(supp);
    if (last <= 0)
        return;
    if (const auto rec = orders().load(last))
        rtbTerms->setPlainText(rec->body);
}

// ---- search ---------------------------------------------------------------------------------------------

void frmSubConPO::lblGO_Click()
{
    // A number used in several financial years shows the latest order.
    const int id = orders().findByNumber(txtGO->text());
    if (id <= 0) {
        msgInfo(QStringLiteral(" NO Purchase Order exists with this No."), title());
        return;
    }
    showSearchResult(id);
}

// ---- the grid ------------------------------------------------------------------------------------------

void frmSubConPO::cellTyped(int row, int col)
{
    if (col == ColCode)
        fillItem(row, true);
}

// Fills the row from its item code. An unknown code leaves the row as it is, including a name and
// unit from an earlier code. The rate part runs only on request, since it overwrites the rate and
// discount in the row.
void frmSubConPO::fillItem(int row, bool withRate)
{
    const auto item = PoDefaults(prod().dbconnection).itemByCode(msflex->TextMatrix(row, ColCode));
    if (!item)
        return;
    msflex->setTextMatrix(row, ColName, item->name);
    msflex->setTextMatrix(row, ColUnit, item->unit.trimmed());
    if (!withRate)
        return;
    bool ok = false;
    // The proposal depends on the sub-contractor as well as the item, so choosing him before
    // typing codes matters: without one the id passed is 0.
    const SubConWorkOrders::RateProposal p = orders().proposeLineRate(resolvedSupplier(), item->id, &ok);
    // Rate and discount are set together, from the same source. If the lookup fails or finds
    // nothing, both cells keep their values, so a typed rate is not replaced by zero.
    if (ok && p.source != SubConWorkOrders::RateProposal::Source::None) {
        msflex->setTextMatrix(row, ColRate, p.rate.toPlainString());
        msflex->setTextMatrix(row, ColDisc, p.discount.toPlainString());
    }
}

// ---- the order as shown ------------------------------------------------------------------------------------

QString frmSubConPO::partyName() const { return cmbSupp->currentText(); }

// The common fields come from takeQuoteEntry and the sub-contractor is added here. A name that
// matches no listed entry gives suppId 0.
SubConPoEntry frmSubConPO::entry() const
{
    SubConPoEntry e;
    takeQuoteEntry(e);
    e.suppId = resolvedSupplier();
    return e;
}

// ---- Save, Modify, Delete -------------------------------------------------------------------------------------

PoRefusal frmSubConPO::validateShown(PoWrite mode, bool knownDraws) { return orders().validate(entry(), mode, knownDraws); }

// The entry is read from the controls again at this point, so a change made to them after
// validateShown would be saved unchecked by it.
CustomerOrders::SaveResult frmSubConPO::saveShown(PoWrite mode, bool knownDraws)
{
    return orders().save(entry(), mode, knownDraws);
}

bool frmSubConPO::readHasDraws(int poId, bool* ok) { return orders().hasReceipts(poId, ok); }

bool frmSubConPO::deleteRefusedBeyondDraws(int poId, bool* ok)
{
    // A DC outwards or a goods received note of the sub-contractor names the order.
    const std::optional<SubConPoRecord> rec = orders().load(poId);
    // The false returned here does not mean that the order may be deleted. It comes with *ok set
    // to false, so a caller must look at ok before the result.
    if (!rec) {
        *ok = false;
        return false;
    }
    return orders().documentsName(*rec, ok);
}

frmSubConPO::DeleteOutcome frmSubConPO::removeOrder(int poId, QString* why) { return removeFrom(orders(), poId, why); }

bool frmSubConPO::orderExists(int poId)
{
    return prod().Retrieve_Id(QStringLiteral("SELECT COUNT(*) FROM SubConPO WHERE POId = ?"), {poId}).toInt() > 0;
}

// ---- print -------------------------------------------------------------------------------------------------------

void frmSubConPO::cmdPrint_Click()
{
    // Nothing is read or printed until the base agrees that the order can be printed.
    if (!readyToPrint())
        return;
    WorkOrderPrint wo;
    takeFirmAndLines(wo);
    wo.suppName = cmbSupp->currentText();
    wo.suppAddr = rtbAddr->toPlainText();
    // The two tax numbers are read from the Supplier master by id, while the name, address, dates
    // and terms come from the screen. The sheet therefore shows the order as it stands in the
    // controls.
    wo.suppVat = prod().Retrieve_Name(QStringLiteral("SELECT VATRegNo FROM Supplier WHERE SuppId = ?"), {resolvedSupplier()});
    wo.suppCst = prod().Retrieve_Name(QStringLiteral("SELECT CSTNo FROM Supplier WHERE SuppId = ?"), {resolvedSupplier()});
    wo.kindAttn = cmbKindAttn->currentText();
    // Only the prefix is trimmed: "WO/ " and "12" print as "WO/12".
    wo.woNo = txtPrefix->text().trimmed() + txtPOno->text();
    wo.woDate = dtpPODate->date();
    wo.costCentre = cmbCostCntr->currentText();
    wo.quoteNo = txtRefQuoteNo->text();
    wo.quoteDate = dtpRefQuoteDate->date();
    wo.value = txtVal->text();
    wo.terms = rtbTerms->toPlainText();
    runPrint(WorkOrderTemplate, [&](print::Workbook& wb) { fillWorkOrder(wb, wo); });
}

// ---- keys -----------------------------------------------------------------------------------------------

bool frmSubConPO::eventFilter(QObject* watched, QEvent* e)
{
    // Enter is offered to the header walk first, and swallowed if the walk used it.
    if (enterPressed(e) && headerEnter(watched))
        return true;
    // A click on the order date makes it the first day of validity.
    if (e->type() == QEvent::MouseButtonRelease && dtpPODate && (watched == dtpPODate || dtpPODate->isAncestorOf(qobject_cast<QWidget*>(watched)))
        && dtpValidFrom->isEnabled())
        dtpValidFrom->setDate(dtpPODate->date());
    // A click on the order date is passed on after the copy, so the date control still reacts to
    // it. The filter runs before the control does, so the day copied is the one shown at the
    // click, not one picked afterwards.
    return VendorOrderScreen::eventFilter(watched, e);
}

bool frmSubConPO::headerEnter(QObject* watched)
{
    // Enter walks the header; a locked control (an order with receipts) stops the walk.
    if (watched == cmbSupp) {
        // Enter takes the sub-contractor with false where a click passes true, so the addressee is
        // treated differently; the terms of the last order are brought in either way.
        takeSupplier(false);
        return enterInto(txtPOno);
    }
    // The pairs form one chain from the order number to the remarks: Enter in txtPOno leads to
    // dtpPODate, and so on until dtpValidTo leads to txtRem.
    if (QWidget* next = nextOnEnter(watched, {{txtPOno, dtpPODate},
                                              {dtpPODate, txtRefQuoteNo},
                                              {txtRefQuoteNo, dtpRefQuoteDate},
                                              {dtpRefQuoteDate, dtpValidFrom},
                                              {dtpValidFrom, dtpValidTo},
                                              {dtpValidTo, txtRem}}))
        return enterInto(next);
    // Enter in the value acts as a click on the grid (the order screens' own move): on
    // an empty grid of a new order it starts line 1.
    if (watched == txtRem) {
        // Enter at the end of a remark that ends in a line break is swallowed, and
        // the trailing breaks go.
        const QString t = txtRem->toPlainText();
        // Enter after "abc" finds no line break at the end and is left to the base filter. A
        // second Enter, with the text now "abc" and a break, is the one handled below. An Enter in
        // the middle of the text also passes.
        if (!txtRem->textCursor().atEnd() || !t.endsWith(QLatin1Char('\n')))
            return false;
        txtRem->setPlainText(clsProd::remove_all_vbcrlf(t));
        // setPlainText puts the cursor back at the start, so it is moved to the end again, where
        // the user was typing.
        QTextCursor c = txtRem->textCursor();
        c.movePosition(QTextCursor::End);
        txtRem->setTextCursor(c);
        return true;
    }
    return false;
}

} // namespace velto
