/*
 * Runs the entry screen for goods sent out to a sub-contractor: it builds the header, moves a
 * stored challan into the widgets and back out, and prints what the widgets hold. Showing goes
 * from a loaded record kept in m_shown to the boxes and the paired grid; saving goes the other
 * way, with entry() reading the widgets for both the check and the write. onNewDocument and
 * showDocument set the shared flags for receipts and cancellation, and the locking, the buttons
 * and the checks rely on them. The write reports into m_report, which tellRefusal and afterWrite
 * read afterwards. Popups and the bill-of-materials fill reach the grid through small accessor
 * methods near the end.
 */
#include "subcontract/screens/frmdcsubconout.h"

#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/ui/flexgrid.h"
#include "core/ui/itemmasterkey.h"
#include "core/ui/prodwidgets.h"
#include "stock/docsupport.h"
#include "documents/screens/pairedgrid.h"
#include "documents/screens/screensteps.h"
#include "subcontract/dcsubconoutprint.h"
#include "subcontract/screens/frmannexure.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velto {

frmDCSubConOut::frmDCSubConOut(QWidget* parent)
    : DcScreen(QStringLiteral("frmDCSubConOut"), QStringLiteral("mnuDcSubConOut"), parent)
{
    DocDecl d = dcDeclaration(QStringLiteral("DcSubConOutgoing"), QStringLiteral("DcId"));
    d.printable = true;
    // Deleting the last challan leaves the screen as it opens on a year without one.
    d.newWhenEmptied = true;
    // The texts set here replace those dcDeclaration returned. Two others used further down,
    // detailsNotFound and notDeleted, are not set here and stay as dcDeclaration gave them.
    d.messages.modifyQuestion = QStringLiteral("Are You Sure To Modify ?");
    d.messages.modified = QStringLiteral("Record Modified .");
    d.messages.notFound = QStringLiteral(" NO DC exists with this No.");
    d.messages.noRecords = QStringLiteral("No records to Display");
    d.messages.saveQuestion = QStringLiteral("Are You Sure To Save?");
    d.messages.saved = QStringLiteral("Record Saved");
    d.messages.deleteQuestion = QStringLiteral("Are You Sure To Delete");
    d.messages.deleted = QStringLiteral("Record Deleted Successfully.");
    setDeclaration(d);
    setCaptions(QStringLiteral("Sub-Contract Delivery Challan Outgoing"), QStringLiteral("Search DC No."));
    setHelpPage(QStringLiteral("TransSubConDCout.htm"));
    buildHeader();
    setupGrid();
}

void frmDCSubConOut::buildHeader()
{
    txtDcID = addIdBox(QStringLiteral("txtDcID"), QStringLiteral("DcId"), 1);
    cmbCostCntr = addCostCentreBox(QStringLiteral("cmbCostCntr"), QStringLiteral("* Cost Center No."), 1);
    cmbSupp = addParty({QStringLiteral("cmbSupp"), QStringLiteral("To Supplier / Sub-Contractor"), QString(),
                        QStringLiteral("Issue From Store"), StoreKind::CanIssue});
    addOurChallan(QStringLiteral("DC NO."));
    addOrder(QStringLiteral("Our PO No."), QStringLiteral("PO Date"), QString(), 50);
    addTransport(QStringLiteral("Vehicle Number"), QStringLiteral("From"), QStringLiteral("Mode Of Transport"), QStringLiteral("To"));
    txtRem = addRemarksBox(QStringLiteral("txtRem"), QStringLiteral("* Remarks"), 0);

    // A label used as a badge. It stays hidden until showDocument finds the shown challan
    // cancelled, and onNewDocument hides it again.
    imgCancel = new QLabel(QStringLiteral("CANCELLED"), this);
    imgCancel->setObjectName(QStringLiteral("imgCancel"));
    imgCancel->setStyleSheet(QStringLiteral("color: white; background: #b00000; font-weight: bold; padding: 2px 10px;"));
    imgCancel->hide();
    addOrderNotices();
    auto* post = new QLabel(QStringLiteral("Post Process-->"), this);
    post->setObjectName(QStringLiteral("lblPostProcess"));
    lblForm39 = new ClickableLabel(QStringLiteral("Form VAT 515"), this);
    lblForm39->setObjectName(QStringLiteral("lblForm39"));
    lblAnnexureII = new ClickableLabel(QStringLiteral("Annexure II"), this);
    lblAnnexureII->setObjectName(QStringLiteral("lblAnnexureII"));
    for (ClickableLabel* l : {lblForm39, lblAnnexureII})
        l->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
    // The stretch goes in first, so the labels added after it are pushed to the right end of the
    // row.
    extraRow()->addStretch();
    extraRow()->addWidget(post);
    extraRow()->addWidget(lblForm39);
    extraRow()->addWidget(lblAnnexureII);
    extraRow()->addWidget(imgCancel);
    lblAddAssmbly = addHint(QStringLiteral("lblAddAssmbly"), QStringLiteral("Press F9 Key to add any Assembly Items"));
    // Hidden while a saved challan is shown, its place stays: the screen opened on a
    // challan is as wide as a new one needs, so New never squeezes the hints beside it.
    QSizePolicy keepPlace = lblAddAssmbly->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    lblAddAssmbly->setSizePolicy(keepPlace);
    for (const char* hint : {"Press  F5 Key  ---> Item Master", "Press  F11 Key  ---> PO Details", "Press  F12 Key  ---> DC Details"})
        addHint(QString(), QLatin1String(hint));

    // Works for a stored challan alone, as an unsaved one has no key to go by. The opener is a
    // callable held by reference and may be empty; a click then does nothing.
    connect(lblForm39, &ClickableLabel::clicked, this, [this] {
        const int id = shownKey();
        if (id > 0 && !isNewState())
            if (auto& open = handover::form39Opener())
                open(*this, handover::ChallanKind::SubconDcOut, this);
    });
    connect(lblAnnexureII, &ClickableLabel::clicked, this, [this] {
        if (shownKey() <= 0 || isNewState())
            return;
        // The popup lives on the stack and exec() holds here until it is closed, so the references
        // to this screen stay valid for as long as it is open.
        frmAnnexure popup(prod(), *this, this);
        popup.exec();
    });
    // A new challan's sub-contractor is the one typed or picked; a shown challan's lines
    // stay those of its own while another is typed over it, until one is picked from
    // the list (Modify names the one typed).
    onPartyPicked([this] { onSupplierChanged(); });
    connect(cmbSupp->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (isNewState())
            onSupplierChanged();
    });
    // Qt sends activated and textEdited for what the user does, not for setCurrentIndex or
    // setEditText. Filling the order box from code, as showDocument does, therefore runs neither
    // handler.
    connect(cmbPONo, &QComboBox::activated, this, [this] { onWorkOrderChosen(); });
    connect(cmbPONo->lineEdit(), &QLineEdit::textEdited, this, [this] { onWorkOrderTyped(); });
    onOrderEnter([this] {
        onWorkOrderChosen();
        return AfterEnter::Next;
    });
}

// ---- opening, New, showing ---------------------------------------------------------------

void frmDCSubConOut::onLoad()
{
    // Read before the base onLoad() at the end, because onNewDocument and showDocument both use
    // the flag to decide whether the stock column is seen.
    m_stockLinked = dcs().stockLinked();
    lines().setLimitEnabled(0, m_stockLinked);
    setColumnShown(ColStock, m_stockLinked);
    loadSuppliers();
    dtpPODate->setMaximumDate(Clock::today());
    dtpPODate->setDate(Clock::today());
    DocumentScreen::onLoad();
}

// Lists the suppliers not marked inactive. The supplier of an older challan may therefore be
// missing from the box, which is why showDocument also writes the name as text.
void frmDCSubConOut::loadSuppliers()
{
    screensteps::fillChoosingNone(*this, cmbSupp, QStringLiteral("SELECT SuppId, SuppName FROM Supplier WHERE Inactive = 0 ORDER BY SuppName"));
}

void frmDCSubConOut::onNewDocument()
{
    // Stays up until the widgets are filled, so a return added in between would have to lower it
    // again.
    m_filling = true;
    m_shown.reset();
    m_linesSupp = 0;
    m_withReceipts = m_cancelled = m_orderCancelled = false;
    // Has to follow the line that clears m_withReceipts, since it reads that flag to choose
    // between locking and unlocking the rows.
    applyReceiptsMode();
    cmbPONo->clear();
    lblOpenPO->clear();
    lblPOCancl->clear();
    imgCancel->hide();
    lblAddAssmbly->show();
    lblForm39->hide();
    lblAnnexureII->hide();
    loadSuppliers();
    itemList()->clear();
    txtDCNo->setText(SubConDcs::proposedNumber(prod()));
    // The order's day is the chosen order's: until one is picked, today, as the
    // screen opens (never the day of the challan shown before).
    dtpPODate->setMaximumDate(Clock::today());
    dtpPODate->setDate(Clock::today());
    setHeadings(false);  // as the screen opens, whatever challan was shown before
    setColumnShown(ColBalance, false);
    setColumnShown(ColStock, m_stockLinked);
    m_filling = false;
    // Queued, so the focus moves once control is back in the event loop, after whatever the caller
    // of this method still does with the focus.
    QMetaObject::invokeMethod(this, [this] { cmbSupp->setFocus(); }, Qt::QueuedConnection);
}

// Loads the record first, then fills supplier, orders, dates, store and lines in that order, since
// several steps use what an earlier one put in place. When the record can't be read it returns
// before touching the boxes.
void frmDCSubConOut::showDocument(const Recordset& row)
{
    QString why;
    // A failed load leaves m_shown empty. onButtonsSet recognises an unreadable challan by that
    // and switches Modify and Delete off.
    m_shown = dcs().load(row.value(QStringLiteral("DcId")).toInt(), &why);
    if (!screensteps::readForShowing(*this, m_shown.has_value(), why, QStringLiteral("The DC could not be read.\n")))
        return;
    // A reference into m_shown, not a copy: nothing below may reset or reassign m_shown while dc
    // is still in use.
    const SubDcRecord& dc = *m_shown;
    m_filling = true;
    setHeadings(true);
    txtDcID->setText(QString::number(dc.dcId));
    loadSuppliers();
    cmbSupp->setCurrentIndex(Get_ListIndex_From_ItemData(cmbSupp, dc.suppId));
    // Comes after the index, because choosing an index writes the listed name into the box. The
    // record's own name is thus what shows, even if the supplier has since been renamed or is not
    // in the list.
    cmbSupp->setEditText(dc.suppName);
    m_linesSupp = dc.suppId;
    // Fills the order list that the loop below searches, so it can't be moved after it.
    loadSupplierWorkOrders();
    txtDCNo->setText(dc.dcNo);
    // The box does not take a date past its maximum, so the maximum is raised first. With a
    // maximum of 5 March and a challan of 7 March it becomes 7 March; for a challan of 2 March it
    // stays as it was.
    dtpDCDate->setMaximumDateTime(std::max(dc.dcDate, dtpDCDate->maximumDateTime()));
    dtpDCDate->setDateTime(dc.dcDate);
    cmbPONo->setCurrentIndex(-1);
    // An order number may occur on more than one date, so number and order date must both agree.
    // With number 12 in the list for 3 April of two different years, the entry whose date equals
    // the challan's is chosen. The date is queried only for entries whose number already matches.
    for (int i = 0; i < cmbPONo->count(); ++i)
        if (cmbPONo->itemText(i).trimmed() == dc.poNo
            && storedDate(prod().Retrieve_Id(QStringLiteral("SELECT PODateT FROM SubConPO WHERE POId = ?"), {cmbPONo->itemData(i)}))
                   == dc.poDate)
            cmbPONo->setCurrentIndex(i);
    // Keeps the challan's order number visible when no list entry matched. The index is then still
    // -1, and workOrderId() gives 0.
    cmbPONo->setEditText(dc.poNo);
    if (dc.poDate.isValid()) {
        // As with the challan date, the limit moves before the value. The later of the order's
        // date and today is taken, so today stays selectable for an older order.
        dtpPODate->setMaximumDate(std::max(dc.poDate, Clock::today()));
        dtpPODate->setDate(dc.poDate);
    }
    txtTransport->setText(dc.transport);
    txtVehicleNo->setText(dc.vehicleNo);
    txtTransFrom->setText(dc.transFrom);
    txtTransTo->setText(dc.transTo);
    txtRem->setPlainText(dc.remark);
    selectCostCentre(cmbCostCntr, dc.costCntrId);
    selectStore(cmbStore, dc.storeId);  // empties the grid
    // The challan's own quantities sent: the stock column adds them back in its store.
    QHash<qint64, Decimal> own;
    // Adds up per item, as one item may stand on several lines: quantities of 4 and 6 for the same
    // item give 10. Lines without an outgoing side are passed over, and with no issuing store
    // recorded the table stays empty.
    if (dc.storeIssId != 0)
        for (const SubDcLine& l : dc.lines)
            if (l.hasOut())
                own[itemIdOfCode(l.codeOut)] += l.qtyOut;
    rememberSavedLines(dc.storeId, own);
    m_cancelled = dc.cancelled;
    bool ok = true;
    m_orderCancelled = dcs().orderCancelled(dc, &ok);
    if (dc.lines.isEmpty())
        msgStop(declaration().messages.detailsNotFound, title());
    // Must come after selectStore, which would empty the grid again, and before applyReceiptsMode,
    // which locks the rows it finds.
    pairedgrid::appendStoredLines(*msflex, Cols, ColBalance, dc.lines, pairedgrid::NowSide::Out);
    lines().showSourceLimits();  // what the store holds after the challan's issue
    setColumnShown(ColBalance, true);
    setColumnShown(ColStock, m_stockLinked);
    imgCancel->setVisible(m_cancelled);
    lblAddAssmbly->hide();
    lblForm39->show();
    lblAnnexureII->show();
    refreshOrderLabels();
    // Set this late because the lock is put on rows one by one; before the lines were appended
    // there would have been none to lock.
    m_withReceipts = dc.hasReceipts();
    applyReceiptsMode();
    lockChallanHeader(m_withReceipts);
    if (m_withReceipts)
        lines().hideEditors();
    m_filling = false;
}

void frmDCSubConOut::setColumnShown(int col, bool shown) { pairedgrid::showColumn(*msflex, m_widths, col, shown); }

// With receipts only the quantities back and the remarks are edited, and no line
// is added or removed.
void frmDCSubConOut::applyReceiptsMode()
{
    // With receipts, the columns before ColQtyIn are locked; otherwise -1 is passed for no lock.
    // Rows added later are not covered until this runs again.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        msflex->setRowLockedBefore(r, m_withReceipts ? int(ColQtyIn) : -1);
}

void frmDCSubConOut::refreshOrderLabels()
{
    // The two notices have different sources: the cancelled one repeats the flag showDocument set,
    // while the open one is queried for the order now chosen. With no order chosen the id is 0 and
    // the query is skipped.
    lblPOCancl->setText(m_orderCancelled ? QStringLiteral("This PO is cancelled") : QString());
    const int poId = workOrderId();
    const bool open = poId > 0 && prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM SubConPO WHERE POId = ? AND IsOpenPO <> 0"), {poId});
    lblOpenPO->setText(open ? QStringLiteral("This is an Open PO.") : QString());
}

void frmDCSubConOut::onButtonsSet()
{
    // A cancelled challan, one whose work order is cancelled, and one that could
    // not be read, cannot be changed.
    if (m_cancelled || m_orderCancelled || (!isNewState() && shownKey() > 0 && !m_shown)) {
        // The buttons are switched off here and not on again, so enabling them is left to the code
        // that runs before this.
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
}

// ---- what was typed --------------------------------------------------------------------------

int frmDCSubConOut::suppId() const
{
    // A shown challan passes its own id and name along, since its supplier may be inactive and
    // absent from the list. A new challan has nothing to fall back on and passes 0 and no name.
    return m_shown ? screensteps::chosenId(cmbSupp, m_shown->suppId, m_shown->suppName) : screensteps::chosenId(cmbSupp, 0, QString());
}

// Gives the id of the picked order only while the box still shows its number. If 12 was picked and
// the text is then changed to 123, the index may still point at 12; the texts differ, so the
// result is 0 and not the id of order 12.
int frmDCSubConOut::workOrderId() const
{
    const QString typed = cmbPONo->currentText().trimmed();
    if (typed.isEmpty() || cmbPONo->currentIndex() < 0 || cmbPONo->itemText(cmbPONo->currentIndex()).trimmed() != typed)
        return 0;
    return cmbPONo->currentData().toInt();
}

SubDcEntry frmDCSubConOut::entry() const
{
    // The cast is there to call shownKey() from a const method; nothing else goes through self.
    auto* self = const_cast<frmDCSubConOut*>(this);
    SubDcEntry e;
    e.dcId = self->shownKey();
    e.suppId = suppId();
    e.suppName = cmbSupp->currentText().trimmed();
    e.storeId = int(linesStoreId());
    e.dcNo = txtDCNo->text();
    e.dcDate = dtpDCDate->dateTime();
    e.poNo = cmbPONo->currentText().trimmed();
    e.poId = workOrderId();
    e.poDate = dtpPODate->date();
    e.transport = txtTransport->text();
    e.vehicleNo = txtVehicleNo->text();
    e.transFrom = txtTransFrom->text();
    e.transTo = txtTransTo->text();
    e.remark = txtRem->toPlainText();
    e.costCentreValid = isvalid_CostCenter(cmbCostCntr);
    e.costCntrId = int(costCentreIdOf(cmbCostCntr));
    // Blank rows are included too, so the position in e.lines matches the position among the
    // grid's data rows. Quantities go over as the text in the cells, not as numbers.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        e.lines.append({msflex->TextMatrix(r, ColCodeOut).trimmed(), msflex->TextMatrix(r, ColQtyOut),
                        msflex->TextMatrix(r, ColCodeIn).trimmed(), msflex->TextMatrix(r, ColQtyIn),
                        msflex->TextMatrix(r, ColRemarks)});
    return e;
}

void frmDCSubConOut::showRefusal(const SubDcRefusal& r)
{
    using F = SubDcRefusal::Focus;
    // Pairs each header focus with its box. A further focus value that belongs to a header box
    // needs an entry here as well.
    pairedgrid::showRefusal(*msflex, lines(), r, r.appTitle ? appTitle() : title(),
                            {{F::Supplier, cmbSupp}, {F::Store, cmbStore}, {F::DcNo, txtDCNo}, {F::CostCentre, cmbCostCntr},
                             {F::Order, cmbPONo}});
}

// Checks the supplier against the lines first, then hands the whole entry to dcs().validate. For
// example, lines drawn for supplier 4 with supplier 9 typed over are refused before any other rule
// is looked at.
bool frmDCSubConOut::validateDocument()
{
    // Another sub-contractor typed over a shown challan, not picked: its lines are
    // still what goes to the one it was shown with.
    if (!isNewState() && suppId() != m_linesSupp) {
        const QString po = cmbPONo->currentText().trimmed();
        // The name is looked up by m_linesSupp, because the box already holds the other supplier's
        // name.
        const QString drawn = prod().Retrieve_Name(QStringLiteral("SELECT SuppName FROM Supplier WHERE SuppId = ?"), {m_linesSupp});
        refuseOrderOrGoodsTypedOver(drawn, po.isEmpty() ? QString() : QStringLiteral("work order ") + po,
                                    QStringLiteral("names"), QStringLiteral("sends"));
        return false;
    }
    const SubDcRefusal r =
        dcs().validate(entry(), isNewState() ? SubDcWrite::New : SubDcWrite::Modify, m_withReceipts, session().bookType);
    if (r.ok())
        return true;
    showRefusal(r);
    return false;
}

// Returns true to stop the deletion. It goes ahead only when the query worked and found no
// receipts; a query that failed also refuses, with the general not-deleted message in place of the
// one about receipts.
bool frmDCSubConOut::refuseDelete()
{
    bool ok = true;
    if (!dcs().hasReceipts(shownKey(), &ok) && ok)
        return false;
    msgStop(ok ? SubConDcs::receivedMessage() : declaration().messages.notDeleted, title());
    return true;
}

std::unique_ptr<DocumentWrite> frmDCSubConOut::makeWrite()
{
    // Cleared before each write, so that a refusal or stock notice from an earlier attempt is not
    // told again. The write gets a pointer to this member and fills it, so m_report must outlive
    // the write.
    m_report = {};
    return makeSubConDcWrite(prod().dbconnection, entry(), m_withReceipts, m_stockLinked, session().bookType, &m_report);
}

void frmDCSubConOut::tellRefusal(const DocOutcome& refusal)
{
    // Comes first and returns: the challan is shown afresh, so pointing at a field of the old
    // entry would no longer fit.
    if (m_report.stale)
        return showAsItStands(refusal.text);  // goods were received (or a receipt undone) elsewhere
    if (m_report.refusal.focus == SubDcRefusal::Focus::Order) {
        // The order chosen was deleted, changed or cancelled elsewhere: the list shows
        // the sub-contractor's live orders as they are now, and on a new challan the
        // box is emptied for the clerk to choose again.
        if (isNewState())
            cmbPONo->setEditText(QString());
        loadSupplierWorkOrders();
        refreshOrderLabels();
    }
    // A refusal recorded in the report leads to the field concerned. Without one the write failed
    // for some other reason, and the outcome's own text is shown.
    if (!m_report.refusal.ok())
        showRefusal(m_report.refusal);
    else
        msgStop(refusal.text, title());
}

void frmDCSubConOut::afterWrite(Written what)
{
    // The notice about skipped stock is given here after changes to a stored challan, not after
    // the first save of a new one.
    if (m_report.stockSkipped && what != Written::Saved)
        msgInfo(SubConDcs::skippingMessage(), title());
    if (what == Written::Saved)
        lockChallanHeader(true);  // until another challan is shown
}

int frmDCSubConOut::findDocument(const QString& text) { return dcs().findByNumber(text); }

// ---- keys ------------------------------------------------------------------------------------

void frmDCSubConOut::cancelOrRevert()
{
    cancelOrRevertShown(m_cancelled, [this](int id, bool cancel, QString* why) { return dcs().setCancelled(id, cancel, why); });
}

// Returns true for the keys handled here and passes all others to DocumentScreen, so a new key
// needs its own case before the default.
bool frmDCSubConOut::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        openItemMasterForF5(prod().dbconnection, *this, this);
        return true;
    case Qt::Key_F9:
        // The screen hands itself over; the fill works on the grid through gridText, appendGridRow
        // and setGridText below.
        screensteps::openBomFill(*this, *this);
        return true;
    case Qt::Key_F10:
        cancelOrRevert();
        return true;
    case Qt::Key_F11:
        // Only a history: the first order with that number, of any sub-contractor.
        showOrderHistory(QStringLiteral("SUBCON"), [this](const QString& poNo) {
            // Stored numbers are trimmed before comparing, so padding does not matter. If orders
            // 40 and 95 both carry the number, 40 is returned; if none does, toInt() gives 0.
            return prod()
                .Retrieve_Id(QStringLiteral("SELECT POId FROM SubConPO WHERE TRIM(PONo) = ? ORDER BY POId LIMIT 1"), {poNo})
                .toInt();
        });
        return true;
    case Qt::Key_F12:
        showChallanHistory(QStringLiteral("SUBCON"));
        return true;
    default:
        return DocumentScreen::functionKey(key);
    }
}

bool frmDCSubConOut::event(QEvent* e)
{
    // The event is passed on to the base class whether or not the items were reloaded, as the
    // widget still needs it.
    if (screensteps::reloadDue(e, m_reloadItems))
        loadItems();
    return DocumentScreen::event(e);
}

// ---- the bill-of-materials fill -----------------------------------------------------------

QString frmDCSubConOut::bomStoreName() const { return cmbStore->currentText(); }
int frmDCSubConOut::gridRowCount() const { return msflex->Rows(); }
QString frmDCSubConOut::gridText(int row, int column) const { return msflex->TextMatrix(row, column); }
int frmDCSubConOut::appendGridRow() { return msflex->addRow(); }

void frmDCSubConOut::setGridText(int row, int column, const QString& text)
{
    if (column == ColStock)
        return;  // the stock cell is the grid's own: the exact limit of the line
    // The text goes in before the limit is refreshed, because the limit belongs to the item whose
    // code now stands in the row.
    msflex->setTextMatrix(row, column, text);
    if (column == ColCodeOut)
        lines().refreshLimit(row);
}

// ---- the challan for its popups --------------------------------------------------------------

int frmDCSubConOut::challanId() const { return txtDcID->text().trimmed().toInt(); }
// These answers come from the widgets and not from m_shown, so a popup sees what is on the screen,
// including changes not yet saved.
QString frmDCSubConOut::challanCustomer() const { return cmbSupp->currentText().trimmed(); }
QString frmDCSubConOut::challanNo() const { return txtDCNo->text().trimmed(); }
QDate frmDCSubConOut::challanDate() const { return dtpDCDate->date(); }
QString frmDCSubConOut::challanTransport() const { return txtTransport->text().trimmed(); }
QString frmDCSubConOut::challanVehicleNo() const { return txtVehicleNo->text().trimmed(); }

QList<handover::ChallanSource::Line> frmDCSubConOut::challanLines() const
{
    QList<Line> out;
    // Rows with no outgoing code are left out, so a row that only brings goods back does not
    // appear among the goods sent.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        if (!msflex->TextMatrix(r, ColCodeOut).trimmed().isEmpty())
            out.append({msflex->TextMatrix(r, ColCodeOut).trimmed(), msflex->TextMatrix(r, ColQtyOut).trimmed()});
    return out;
}

// ---- print -----------------------------------------------------------------------------------

// Prints the challan as the screen shows it, saved or not.
void frmDCSubConOut::printDocument()
{
    // Without a usable number of rows per page the result is empty, and printing ends before any
    // of the queries below.
    const std::optional<int> perPage = screensteps::printRowsPerPage(
        *this, *msflex, SubConDcPrintTopic, subConDcMaxRows(),
        QStringLiteral("The rows per page (CurrRows) of the print subcondc_out are %1; the challan's sheet takes at most "
                       "%2. Enter a smaller number in Print Info Details."));
    if (!perPage)
        return;
    SubConDcPrint p;
    p.printHead = prod().Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc"));
    p.myVat = prod().Retrieve_Name(QStringLiteral("SELECT MyVATRegNo FROM Misc"));
    p.myKst = prod().Retrieve_Name(QStringLiteral("SELECT MyKST FROM Misc"));
    p.myCst = prod().Retrieve_Name(QStringLiteral("SELECT MyCST FROM Misc"));
    p.suppName = cmbSupp->currentText().trimmed();
    const int supp = suppId();
    // A column name can't be a bound parameter, so it is put into the SQL text; the callers below
    // pass fixed literals. The supplier's id is bound as usual.
    auto party = [&](const char* column) {
        return prod().Retrieve_Name(QStringLiteral("SELECT %1 FROM Supplier WHERE SuppId = ?").arg(QLatin1String(column)), {supp});
    };
    p.suppAddr = party("SuppAddr");
    p.suppCode = party("custcode");
    p.suppVat = party("VATRegNo");
    p.suppKst = party("KSTNo");
    p.suppCst = party("CSTNo");
    p.dcNo = txtDCNo->text();
    p.dcDate = dtpDCDate->date();
    // The order only when it is the sub-contractor's: by number and order date.
    const QString poNo = cmbPONo->currentText().trimmed();
    // The first ten characters of the stored date-time are its day: 2024-04-03 10:15:00 gives
    // 2024-04-03, the same form toString makes. When supplier, number and day don't all agree, the
    // order number and date are left unset in p.
    if (!poNo.isEmpty()
        && prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM SubConPO WHERE SuppId = ? AND TRIM(PONo) = ? AND substr(PODateT, 1, 10) = ?"),
                               {supp, poNo, dtpPODate->date().toString(QStringLiteral("yyyy-MM-dd"))})) {
        p.poNo = poNo;
        p.poDate = dtpPODate->date();
    }
    p.transport = txtTransport->text();
    p.vehicleNo = txtVehicleNo->text();
    p.remark = txtRem->toPlainText();
    p.lines = pairedgrid::printLines(prod(), *msflex, Cols);
    // The lambda holds p and perPage by reference, so it has to run before this method returns.
    screensteps::previewPrint(*this, SubConDcTemplate, [&](print::Workbook& wb) { fillSubConDcPrint(wb, p, *perPage); });
}

} // namespace velto
