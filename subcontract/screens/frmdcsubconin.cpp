/*
 * Records goods that come back from a sub-contractor, and shows, changes or deletes the notes
 * already stored. The sub-contractor, work order and our DC chosen in the header decide which
 * items and quantities the lines may take. On a save, validateDocument() checks the screen,
 * entry() gathers it, makeWrite() passes it on, and tellRefusal() brings a refusal back to the box
 * concerned. m_shown holds the stored note on the screen and is empty for a new one; suppId(),
 * workOrderId() and refDcId() weigh the typed text against it. m_filling is set while code fills
 * the boxes, so that handlers do not take this for the clerk's typing.
 */
#include "subcontract/screens/frmdcsubconin.h"

#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "stock/docsupport.h"
#include "stock/pairlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velto {

namespace {

QDateTimeEdit* dateTimeBox(const QString& name)
{
    auto* d = new QDateTimeEdit;
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm AP"));
    d->setMaximumWidth(170);
    return d;
}

// The latest value a "never after now" box takes, kept above a stored value it shows.
void setNotAfterNow(QDateTimeEdit* box, const QDateTime& value)
{
    // The time is read once, so the limit and the value agree. The limit has to be set before the
    // value, because the box cuts a later value back to its maximum: a stored date of tomorrow
    // first raises the limit to tomorrow and is then shown unchanged.
    const QDateTime now = Clock::now();
    box->setMaximumDateTime(value.isValid() ? std::max(value, now) : now);
    box->setDateTime(value.isValid() ? value : now);
}

} // namespace

frmDCSubConIn::frmDCSubConIn(QWidget* parent) : DcScreen(QStringLiteral("frmDCSubConIn"), QStringLiteral("mnuDcSubConIn"), parent)
{
    // Texts not replaced here stay as dcDeclaration() gives them; validateDocument() and
    // numberTaken() rely on its notSaved and notModified.
    DocDecl d = dcDeclaration(QStringLiteral("DcSubConIncoming"), QStringLiteral("DcId"));
    d.messages.notFound = QStringLiteral(" NO GRN exists with this No.");
    d.messages.modifyQuestion = QStringLiteral("Are You Sure To Modify ?");
    d.messages.modified = QStringLiteral("Record Modified .");
    d.messages.deleteQuestion = QStringLiteral("Are You Sure To Delete");
    d.messages.deleted = QStringLiteral("Record Deleted Successfully.");
    d.messages.detailsNotFound = QStringLiteral("Details Not found.");
    setDeclaration(d);
    setCaptions(QStringLiteral("DC Subcontract-Inwards"), QStringLiteral("Search GRN  No."));
    setHelpPage(QStringLiteral("TransSubConDcIn.htm"));
    buildHeader();
    setupGrid();
}

void frmDCSubConIn::buildHeader()
{
    // The same box shows the number of a stored note and, while m_idFree holds, takes the number
    // typed for the first one. Only whole numbers are accepted, as entry() and findDocument() read
    // them with toInt().
    txtDcID = addIdBox(QStringLiteral("txtDcID"), QStringLiteral("GRN No."), Right);
    {
        KeyFilterOptions o;
        o.allowPoint = false;
        o.enterMovesFocus = false;
        DecimalKeyFilter::install(txtDcID, o);
    }
    dtpGRNdate = addDateBox(QStringLiteral("dtpGRNdate"), QStringLiteral("GRN Date"), true, Right);
    lblCostCntr = new QLabel;
    lblCostCntr->setObjectName(QStringLiteral("lblCostCntr"));
    lblCostCntr->setMinimumWidth(160);
    lblCostCntr->setFrameShape(QFrame::StyledPanel);
    addField(QStringLiteral("* Cost Center"), lblCostCntr, Right);
    cmbSupp = addParty({QStringLiteral("cmbSupp"), QStringLiteral("From Sub Contractor/ Supplier"), QString(),
                        QStringLiteral("Add To  Store"), StoreKind::CanAdd, QStringLiteral("GRN")});
    txtDCNo = addTextBox(QStringLiteral("txtDCNo"), QStringLiteral("Party DC No."), 50, Left);
    dtpDCDate = dateTimeBox(QStringLiteral("dtpDCDate"));
    addField(QStringLiteral("Party DC Date"), dtpDCDate, Left);
    addOrder(QStringLiteral("Our PO No."), QStringLiteral("PO Date"), QString(), 50);
    cmbRefDCno = new QComboBox;
    cmbRefDCno->setObjectName(QStringLiteral("cmbRefDCno"));
    cmbRefDCno->setEditable(true);
    cmbRefDCno->setInsertPolicy(QComboBox::NoInsert);
    cmbRefDCno->setMinimumWidth(200);
    addField(QStringLiteral("Our DC No."), cmbRefDCno, Left);
    dtpRefDcDate = dateTimeBox(QStringLiteral("dtpRefDcDate"));
    addField(QStringLiteral("Our DC Date"), dtpRefDcDate, Left);
    addTransport(QStringLiteral("* Vehicle Number"), QStringLiteral("* From "));
    txtRem = addRemarksBox(QStringLiteral("txtRem"), QStringLiteral("* Remarks"), Right);
    chkDCSigned = new QCheckBox(QStringLiteral("Signed and Returned"));
    chkDCSigned->setObjectName(QStringLiteral("chkDCSigned"));
    addField(QString(), chkDCSigned, Right);

    addOrderNotices();
    lblMoreDet = new ClickableLabel(QStringLiteral("Click me  for  DC No. Details"), this);
    lblMoreDet->setObjectName(QStringLiteral("lblMoreDet"));
    lblMoreDet->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
    extraRow()->addStretch();
    extraRow()->addWidget(lblMoreDet);
    for (const char* hint : {"+  Qty Left ---> Unfinished Qty. available with supplier",
                             "+  PO Bal. Qty ---> Balance Qty.  to be Received as per PO", "Press  F11 Key  ---> PO Details"})
        addHint(QString(), QLatin1String(hint));

    connect(lblMoreDet, &ClickableLabel::clicked, this, &frmDCSubConIn::lblMoreDet_Click);
    // A shown note's lines stay those of its own sub-contractor while another is typed
    // over it, until one is picked from the list (Modify names the one typed).
    onPartyPicked([this] { onSupplierChanged(); });
    connect(cmbSupp->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (isNewState())
            onSupplierChanged();
    });
    // activated comes from a choice by the user and not from setCurrentIndex(), so showing a
    // stored note does not set this off.
    connect(cmbPONo, &QComboBox::activated, this, [this] { onWorkOrderChosen(); });
    connect(cmbPONo->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (m_filling)
            return;
        // Lines entered under the previous order are dropped as soon as its number is edited,
        // since their items and limits belonged to that order.
        lines().clearLines();
        lstItemName->clear();
    });
    connect(cmbRefDCno, &QComboBox::activated, this, [this] { onRefDcChanged(true); });
    connect(cmbRefDCno->lineEdit(), &QLineEdit::textEdited, this, [this] { onRefDcChanged(false); });
    // Enter picks the work order the typed text begins and goes on to our DC; Enter
    // there picks the DC typed and goes on to the transport.
    onOrderEnter([this] {
        onWorkOrderChosen();
        return moveTo(cmbRefDCno);
    });
    onFieldEnter(cmbRefDCno, [this] {
        onRefDcChanged(true);
        return moveTo(txtTransport);
    });
    // Our DC entered on a new GRN reminds of the work order while none is chosen.
    onFieldEntered(cmbRefDCno, [this] {
        // A shown note keeps its references, and while code fills the boxes a change of focus
        // means nothing.
        if (!isNewState() || m_filling)
            return;
        // The list is read only when it is still empty, so coming back to the box does not undo a
        // choice already made.
        if (cmbRefDCno->count() == 0)
            LoadRefDcList();
        // A filled order list means the sub-contractor has work orders, and one of them must be
        // chosen. With an empty list the goods may come in without an order, and the items are
        // offered straight away. validateDocument() applies the same rule on saving.
        if (cmbPONo->count() > 0 && workOrderId() <= 0)
            msgStop(QStringLiteral("Confirm by pressing ENTER key, after typing 'YOUR ORDER NO.'(PuchaseOrder) "), title());
        else
            LoadGrnItemList();
    });
}

// Builds a new SubConGrns for each call, so results have to be kept by the caller. The cast is
// there because prod() is not const while several readers of the screen are.
SubConGrns frmDCSubConIn::grns() const { return SubConGrns(const_cast<frmDCSubConIn*>(this)->prod().dbconnection); }

// ---- opening, New, showing ---------------------------------------------------------------

void frmDCSubConIn::onLoad()
{
    // The list and the date limits are in place before the base class carries on with the opening.
    loadSuppliers(false);
    dtpPODate->setMaximumDate(Clock::today());
    dtpPODate->setDate(Clock::today());
    setNotAfterNow(dtpDCDate, QDateTime());
    setNotAfterNow(dtpRefDcDate, QDateTime());
    DocumentScreen::onLoad();
}

// New: only sub-contractors still holding goods on an open (not cancelled) DC;
// showing: every sub-contractor with a DC outwards.
void frmDCSubConIn::loadSuppliers(bool withOpenDcsOnly)
{
    // Reloading must not look like a choice of sub-contractor, as that would disturb the lines.
    const QSignalBlocker quiet(cmbSupp);
    // BalQty is a REAL and may keep a tiny remainder after receipts: 0.0003 left counts as fully
    // received, 0.001 as still open. COALESCE lets a DC whose cancl is NULL count as not
    // cancelled.
    load_combo(prod(), cmbSupp,
               withOpenDcsOnly
                   ? QStringLiteral("SELECT s.SuppId, s.SuppName FROM Supplier s WHERE s.SuppId IN (SELECT d.SuppId FROM "
                                    "DcSubConOutgoing d JOIN DcSubConOutgoingSub r ON r.DcId = d.DcId WHERE r.BalQty > 0.0005 "
                                    "AND COALESCE(d.cancl, 0) = 0) ORDER BY s.SuppName")
                   : QStringLiteral("SELECT s.SuppId, s.SuppName FROM Supplier s WHERE s.SuppId IN (SELECT SuppId FROM "
                                    "DcSubConOutgoing) ORDER BY s.SuppName"));
    // Nobody is preselected, so the clerk has to name the sub-contractor himself.
    cmbSupp->setCurrentIndex(-1);
    cmbSupp->setEditText(QString());
}

void frmDCSubConIn::onNewDocument()
{
    // Stays set until the boxes are cleared, which holds back the handlers that test it. Each
    // state member of a shown note is reset here; one left over would let the new note inherit a
    // lock or an order id.
    m_filling = true;
    m_shown.reset();
    m_linesSupp = 0;
    m_ownOn = false;
    m_dcCancelled = m_orderCancelled = m_paid = false;
    m_shownPoId = 0;
    loadSuppliers(true);
    cmbPONo->clear();
    cmbRefDCno->clear();
    lblCostCntr->clear();
    lblOpenPO->clear();
    lblPOCancl->clear();
    chkDCSigned->setChecked(false);
    lstItemName->clear();
    newNoteDates();
    lblMoreDet->show();
    // The first note's number may be typed; after that each is the next free one.
    bool ok = true;
    // grnIds() runs before ok is tested, as && evaluates from left to right. If the read fails,
    // the list may be empty too, and the number must then stay closed: an unknown state is not
    // taken for an empty table.
    m_idFree = grns().grnIds(&ok).isEmpty() && ok;
    txtDcID->setEnabled(m_idFree);
    m_filling = false;
    // Queued, so the focus moves only after the code now running has finished and can no longer
    // move it elsewhere.
    QMetaObject::invokeMethod(this, [this] { cmbSupp->setFocus(); }, Qt::QueuedConnection);
}

void frmDCSubConIn::newNoteDates()
{
    dtpPODate->setMaximumDate(Clock::today());
    dtpPODate->setDate(Clock::today());
    setNotAfterNow(dtpDCDate, QDateTime());
    setNotAfterNow(dtpRefDcDate, QDateTime());
}

// Nothing is shown and nothing proposed until New, but no box keeps the deleted
// note's dates, cost centre or lock.
void frmDCSubConIn::showEmptied()
{
    // The general reset comes first; the lines after it undo what showDocument() did to this
    // screen: the locked header, the hidden label and the disabled GRN date.
    restoreNewDocumentState();
    lockHeader(false);
    lblMoreDet->show();
    dtpGRNdate->setEnabled(true);
    dtpGRNdate->setMaximumDateTime(Clock::now());
    dtpGRNdate->setDateTime(Clock::now());
    newNoteDates();
}

void frmDCSubConIn::showDocument(const Recordset& row)
{
    const int id = row.value(QStringLiteral("DcId")).toInt();
    QString why;
    // m_shown is replaced before anything is filled, because suppId(), workOrderId() and refDcId()
    // compare the boxes with it. If the read fails it is empty, and onButtonsSet() then closes
    // Modify and Delete.
    m_shown = grns().load(id, &why);
    m_idFree = false;
    txtDcID->setEnabled(false);
    if (!m_shown) {
        // A note that cannot be read is never shown as empty with Modify and Delete open.
        errorTail(why, -1);
        msgStop(QStringLiteral("The GRN could not be read.\n") + why, title());
        return;
    }
    const SubGrnRecord& g = *m_shown;
    // Held until the lines are in, so that filling the boxes is not taken for a choice by the
    // clerk.
    m_filling = true;
    m_ownOn = false;
    clsProd& p = prod();
    txtDcID->setText(QString::number(g.dcId));
    setNotAfterNow(dtpGRNdate, g.grnDate);
    dtpGRNdate->setEnabled(false);  // written once, when the note is saved
    loadSuppliers(false);
    // The name is also written as text, so a sub-contractor absent from the list is still shown,
    // and suppId() finds him again through m_shown.
    cmbSupp->setCurrentIndex(Get_ListIndex_From_ItemData(cmbSupp, g.suppId));
    cmbSupp->setEditText(g.suppName);
    m_linesSupp = g.suppId;
    txtDCNo->setText(g.dcNo);
    setNotAfterNow(dtpDCDate, g.dcDate);
    // The note names its order by number and date, not by id. The id is looked up once here and
    // kept, since the order may have dropped off the list that is loaded next.
    m_shownPoId = grns().orderIdOf(g.suppId, g.poNo, g.poDate);
    LoadWorkOrderList();
    cmbPONo->setCurrentIndex(m_shownPoId > 0 ? Get_ListIndex_From_ItemData(cmbPONo, m_shownPoId) : -1);
    cmbPONo->setEditText(g.poNo);
    // The limit goes up first; otherwise the box would cut an order date later than today back to
    // today.
    if (g.poDate.isValid()) {
        dtpPODate->setMaximumDate(std::max(g.poDate, Clock::today()));
        dtpPODate->setDate(g.poDate);
    }
    m_orderCancelled =
        m_shownPoId > 0 && p.chk_rec_exst(QStringLiteral("SELECT 1 FROM SubConPO WHERE POId = ? AND cancl <> 0"), {m_shownPoId});
    LoadRefDcList();
    cmbRefDCno->setCurrentIndex(g.chosenRefDcId > 0 ? Get_ListIndex_From_ItemData(cmbRefDCno, int(g.chosenRefDcId)) : -1);
    cmbRefDCno->setEditText(g.refDcNo);
    setNotAfterNow(dtpRefDcDate, g.refDcDate.isEmpty() ? QDateTime() : stock::storedDateTime(g.refDcDate));
    txtTransport->setText(g.transport);
    txtVehicleNo->setText(g.vehicleNo);
    txtTransFrom->setText(g.transFrom);
    txtTransTo->setText(g.transTo);
    txtRem->setPlainText(g.remark);
    chkDCSigned->setChecked(g.dcSigned);
    lblCostCntr->setText(p.Retrieve_Name(QStringLiteral("SELECT CostCntr FROM CostCenter WHERE Id = ?"), {g.costCntrId}).trimmed());
    selectStore(cmbStore, g.storeId);  // empties the grid
    // A DC outwards is cancelled for the note when one its lines drew on is.
    QList<qint64> drawn;
    for (const SubGrnLine& l : g.lines)
        if (const auto pairs = stock::parseTrace(l.trace))
            for (const stock::TracePair& t : *pairs)
                drawn << t.id;
    m_dcCancelled = false;
    // One cancelled DC among those drawn on is enough. A NULL in cancl does not satisfy the
    // comparison and counts as not cancelled.
    for (qint64 dc : drawn)
        if (p.chk_rec_exst(QStringLiteral("SELECT 1 FROM DcSubConOutgoing WHERE DcId = ? AND cancl <> 0"), {dc}))
            m_dcCancelled = true;
    // Today's balances without the note's own quantities, black.
    for (const SubGrnLine& l : g.lines) {
        // The store has been selected by now. Doing that empties the grid, so lines added any
        // earlier would be lost.
        const int r = lines().addLine(l.slNo, l.code, l.name, l.qty.toString(2));
        msflex->setTextMatrix(r, ColDn, l.dnQty.toString(2));
        msflex->setTextMatrix(r, ColRej, l.rejQty.toString(2));
        refreshPoBalance(r);
    }
    m_filling = false;
    if (g.lines.isEmpty())
        msgStop(declaration().messages.detailsNotFound, title());
    // The balance starts equal to the total, so a difference means something has been settled:
    // 1000 against 1000 is unpaid, 1000 against 600 has 400 settled. NULL is read as 0 on both
    // sides, so a note without an invoice is not paid.
    m_paid = p.chk_rec_exst(
        QStringLiteral("SELECT 1 FROM DcSubConIncoming WHERE DcId = ? AND COALESCE(TotVal, 0) <> COALESCE(Balance, 0)"), {g.dcId});
    lockHeader(true);
    // The lines of a paid note stay visible but get no editors, as their quantities lie behind the
    // settled amount.
    if (m_paid)
        lines().hideEditors();
    LoadGrnItemList();
    lblMoreDet->hide();
    m_ownOn = true;
}

void frmDCSubConIn::lockHeader(bool locked)
{
    // These boxes name the sub-contractor, his DC, our order and our DC. The store, the transport,
    // the remarks and the signed mark are left out and keep their state.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbSupp, txtDCNo, dtpDCDate, cmbPONo, dtpPODate, cmbRefDCno, dtpRefDcDate})
        w->setEnabled(!locked);
}

void frmDCSubConIn::refreshOrderLabels()
{
    lblOpenPO->setText(openOrderChosen() ? QStringLiteral("This is an Open PO.") : QString());
}

void frmDCSubConIn::onButtonsSet()
{
    // The last condition is the note whose read failed: its number is on the screen but m_shown is
    // empty. Since the buttons are closed here, a later call that sets them again leaves such a
    // note closed.
    if (m_dcCancelled || m_orderCancelled || (shownKey() > 0 && !m_shown)) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    lblPOCancl->setText(m_dcCancelled && m_orderCancelled ? QStringLiteral("This Outwards DC and PO are cancelled")
                        : m_dcCancelled                  ? QStringLiteral("This Outwards DC is cancelled")
                        : m_orderCancelled               ? QStringLiteral("This PO is cancelled")
                                                         : QString());
    refreshOrderLabels();
}

// ---- what was typed --------------------------------------------------------------------------

int frmDCSubConIn::suppId() const
{
    // Returns 0 whenever the text does not name a known sub-contractor, and callers treat 0 as
    // nobody chosen.
    const QString typed = cmbSupp->currentText().trimmed();
    if (typed.isEmpty())
        return 0;
    // Typing over a chosen entry leaves currentIndex on the old one, so the index counts only
    // while its text still matches what stands in the box.
    if (cmbSupp->currentIndex() >= 0 && cmbSupp->itemText(cmbSupp->currentIndex()).compare(typed, Qt::CaseInsensitive) == 0)
        return cmbSupp->currentData().toInt();
    if (!isNewState() && m_shown && typed.compare(m_shown->suppName.trimmed(), Qt::CaseInsensitive) == 0)
        return m_shown->suppId;
    return 0;
}

int frmDCSubConIn::workOrderId() const
{
    // Works like suppId(), but the number has to match in case as well. For a shown note the
    // sub-contractor must also be unchanged, because two of them may have orders with the same
    // number.
    const QString typed = cmbPONo->currentText().trimmed();
    if (typed.isEmpty())
        return 0;
    if (cmbPONo->currentIndex() >= 0 && cmbPONo->itemText(cmbPONo->currentIndex()).trimmed() == typed)
        return cmbPONo->currentData().toInt();
    // A shown note keeps its order, also once the order is fully received and off the list.
    if (!isNewState() && m_shown && m_shownPoId > 0 && typed == m_shown->poNo && suppId() == m_shown->suppId)
        return m_shownPoId;
    return 0;
}

qint64 frmDCSubConIn::refDcId() const
{
    const QString typed = cmbRefDCno->currentText().trimmed();
    if (typed.isEmpty())
        return 0;
    // Searches the texts and ignores the current index, so a number typed in full counts as chosen
    // without being picked. With equal texts the first entry wins.
    for (int i = 0; i < cmbRefDCno->count(); ++i)
        if (cmbRefDCno->itemText(i).trimmed().compare(typed, Qt::CaseInsensitive) == 0)
            return cmbRefDCno->itemData(i).toLongLong();
    // A shown note that drew on the one DC its reference names keeps it chosen, open
    // or closed by this very note.
    if (!isNewState() && m_shown && m_shown->chosenRefDcId > 0 && typed == m_shown->refDcNo && suppId() == m_shown->suppId)
        return m_shown->chosenRefDcId;
    return 0;
}

bool frmDCSubConIn::openOrderChosen() const
{
    // Asks the database on each call, so an order changed meanwhile is judged as it now stands. No
    // order chosen gives false.
    const int po = workOrderId();
    return po > 0
           && const_cast<frmDCSubConIn*>(this)->prod().chk_rec_exst(
               QStringLiteral("SELECT 1 FROM SubConPO WHERE POId = ? AND IsOpenPO <> 0"), {po});
}

SubGrnEntry frmDCSubConIn::entry() const
{
    // Takes one picture of the screen, used both for the check of the sources and for the write.
    // Ids of 0 travel along with the typed texts, so the receiver can tell a number that was
    // merely typed from one that was chosen.
    SubGrnEntry e;
    e.suppId = suppId();
    e.suppName = cmbSupp->currentText().trimmed();
    e.storeId = int(linesStoreId());
    e.grnDate = dtpGRNdate->dateTime();
    e.dcNo = txtDCNo->text();
    e.dcDate = dtpDCDate->dateTime();
    e.poId = workOrderId();
    e.orderChosen = e.poId > 0;
    e.poNo = cmbPONo->currentText().trimmed();
    // A note without a work order carries no order date.
    e.poDate = e.poNo.isEmpty() ? QDate() : dtpPODate->date();
    e.refDcId = refDcId();
    e.refDcNo = cmbRefDCno->currentText().trimmed();
    e.refDcDate = dtpRefDcDate->dateTime();
    e.transport = txtTransport->text();
    e.vehicleNo = txtVehicleNo->text();
    e.transFrom = txtTransFrom->text();
    e.transTo = txtTransTo->text();
    e.remark = txtRem->toPlainText();
    e.dcSigned = chkDCSigned->isChecked();
    // Filled only for the first note; in the other cases typedId keeps its default and the typed
    // box plays no part.
    if (isNewState() && m_idFree)
        e.typedId = txtDcID->text().trimmed().toInt();
    // Lines are appended in grid order with none left out, so a refusal's line number, counted
    // from 0, leads tellRefusal() back to the right row. Quantities go along as the text in the
    // cells.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        e.lines.append({msflex->TextMatrix(r, ColCode).trimmed(), msflex->TextMatrix(r, ColDn), msflex->TextMatrix(r, ColRecd),
                        msflex->TextMatrix(r, ColRej)});
    return e;
}

// A new note has no stored number that letters could be filed under, so its key is empty.
QString frmDCSubConIn::correspondenceKey() const { return isNewState() ? QString() : txtDcID->text().trimmed(); }

// ---- checks ---------------------------------------------------------------------------------

bool frmDCSubConIn::validateDocument()
{
    const QString t = title();
    // Returns false so that a check can report and leave in one statement. The focus is moved only
    // to an enabled box, as the header of a shown note may be locked.
    auto stop = [&](const QString& text, QWidget* focus) {
        msgStop(text, t);
        if (focus && focus->isEnabled())
            focus->setFocus();
        return false;
    };
    if (isNewState() && m_idFree && txtDcID->text().trimmed().toInt() <= 0)
        return stop(QStringLiteral("Enter the GRN No. ....."), txtDcID);
    // For a new note the name must also be a current list entry, which limits it to the
    // sub-contractors that loadSuppliers(true) offered.
    if (isNewState() && (cmbSupp->currentIndex() < 0 || suppId() <= 0))
        return stop(QStringLiteral("Please Select a Supplier....."), cmbSupp);
    // Another sub-contractor typed over a shown note, not picked: its lines still draw
    // on the DCs outwards (and the work order) of the one it was shown with.
    if (!isNewState() && suppId() != m_linesSupp) {
        // Builds the end of the message, for example "work order 45 and DC 12", or "work order 45
        // and DCs outwards" when no single DC can be named.
        QStringList what;
        if (const QString po = cmbPONo->currentText().trimmed(); !po.isEmpty())
            what << QStringLiteral("work order ") + po;
        // Our DC named when the lines draw on it alone (not several, joined in the box).
        what << (refDcId() > 0 ? QStringLiteral("DC ") + cmbRefDCno->currentText().trimmed() : QStringLiteral("DCs outwards"));
        refusePartyTypedOver(prod().Retrieve_Name(QStringLiteral("SELECT SuppName FROM Supplier WHERE SuppId = ?"), {m_linesSupp}),
                             what.join(QStringLiteral(" and ")));
        return false;
    }
    if (linesStoreId() <= 0)
        return stop(QStringLiteral("Please Select a Store from the list"), cmbStore);
    if (txtDCNo->text().trimmed().isEmpty())
        return stop(QStringLiteral("Enter the DC Number..... "), txtDCNo);
    if (isNewState() && cmbPONo->count() > 0 && workOrderId() <= 0)
        return stop(QStringLiteral("You have to select a PO Number from the list....."), cmbPONo);
    // The order and our DC chosen must still stand before the lines are held to what
    // is open within them: one deleted or cancelled elsewhere is named, not read as
    // nothing left to receive.
    if (const DocOutcome o = grns().chosenSources(entry()); !o.ok()) {
        // A refusal meant for the clerk reloads the lists through sourceRefused(). Anything else
        // is a technical failure: it is logged, and the lists are left alone.
        if (o.refusedToUser()) {
            sourceRefused(o);
        } else {
            errorTail(o.text, -1);
            msgStop((isNewState() ? declaration().messages.notSaved : declaration().messages.notModified) + QStringLiteral("\n")
                        + o.text,
                    t);
        }
        return false;
    }
    if (msflex->hasDataRows() && !msf_check_valid_itm(msflex, ColCode, QStringLiteral("Part No./ Items"))) {
        lines().placeEditor(msflex->firstDataRow(), ColCode);
        return false;
    }
    // Runs before the check below, which can therefore count on valid items and on received
    // quantities above zero.
    if (!ValidateGrnLines())
        return false;
    // On Modify only the lines whose limit took in the note's own quantity are held to it.
    if (!isNewState() && !openOrderChosen()) {
        for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
            if (!msflex->cellLimitMark(r, ColLeft))
                continue;
            const ItemLineEditor::Limit l = lines().limitOf(r);
            if (msflex->decimalAt(r, ColRecd) > l.value) {
                msgStop(SubConGrns::excessText(r - msflex->firstDataRow() + 1, l.value), t);
                lines().placeEditor(r, ColRecd);
                return false;
            }
        }
    }
    return true;
}

bool frmDCSubConIn::ValidateGrnLines()
{
    const QString t = title();
    // The checks run from the whole grid to the single cell: lines present, numbers readable, then
    // each row in turn. The first fault ends the check with the editor placed on the cell
    // concerned.
    if (!msflex->hasDataRows()) {
        msgInfo(QStringLiteral("Please Enter the item details by clicking the grid heading....."), t);
        return false;
    }
    if (!msflex->checkNumbers(t))
        return false;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const QString sl = msflex->TextMatrix(r, ColSlNo).trimmed();
        auto fail = [&](const QString& text, int col) {
            msgStop(text, t);
            lines().placeEditor(r, col);
            return false;
        };
        if (itemIdOfRow(r) <= 0)
            return fail(QStringLiteral("Select Valid Item Code/Part No. for the SlNo.") + sl, ColCode);
        if (msflex->decimalAt(r, ColDn).isZero())
            return fail(QStringLiteral("Enter Quantity as per Delivery Note... for the SlNo:  ") + sl, ColDn);
        const Decimal recd = msflex->decimalAt(r, ColRecd);
        const ItemLineEditor::Limit l = lines().limitOf(r);
        // With a limit of 50, a new note may receive 50 but not 50.01. On Modify only the sign is
        // tested here, and validateDocument() holds the marked lines to their limits afterwards.
        if (recd.isZero() || recd.isNegative() || (isNewState() && recd > l.value))
            return fail(QStringLiteral("Qty should be greater than zero and less than  ") + l.value.toPlainString(), ColRecd);
    }
    return true;
}

bool frmDCSubConIn::numberTaken(bool adding)
{
    bool ok = true;
    // On Modify the note's own key is passed along, so that its own DC number does not count as a
    // duplicate. If the query fails, the number is treated as taken and the note is not written;
    // the message then says so instead of naming a duplicate.
    if (!grns().dcNoTaken(suppId(), txtDCNo->text(), adding ? 0 : shownKey(), &ok) && ok)
        return false;
    msgStop(ok ? SubConGrns::duplicateDcText() : declaration().messages.notSaved, title());
    cmbSupp->setFocus();
    return true;
}

bool frmDCSubConIn::changeRefused(const QString& action)
{
    bool scn = false;
    // An empty answer means that the change may go ahead. When scn comes back set, the editors and
    // the header are closed as well, so the clerk does not go on typing into a note that will be
    // refused.
    const QString r = grns().changeRefusal(shownKey(), action, &scn);
    if (r.isEmpty())
        return false;
    if (scn) {
        lines().hideEditors();
        lockHeader(true);
    }
    msgStop(r, title());
    return true;
}

bool frmDCSubConIn::refuseModify() { return changeRefused(QStringLiteral("Modification")); }
bool frmDCSubConIn::refuseDelete() { return changeRefused(QStringLiteral("Deletion")); }

// Reads the screen anew at this moment, so whatever was corrected during the checks is what gets
// written.
std::unique_ptr<DocumentWrite> frmDCSubConIn::makeWrite() { return makeSubConGrnWrite(prod().dbconnection, entry()); }

void frmDCSubConIn::tellRefusal(const DocOutcome& refusal)
{
    if (refusal.field == QLatin1String("order") || refusal.field == QLatin1String("reference"))
        return sourceRefused(refusal);
    msgStop(refusal.text, title());
    // A line number takes precedence over the field name, and the editor then opens on the
    // received quantity of that row.
    if (refusal.line >= 0)
        lines().placeEditor(msflex->firstDataRow() + refusal.line, ColRecd);
    else if (refusal.field == QLatin1String("supplier"))
        cmbSupp->setFocus();
    else if (refusal.field == QLatin1String("store"))
        cmbStore->setFocus();
    else if (refusal.field == QLatin1String("number"))
        txtDCNo->setFocus();
    else if (refusal.field == QLatin1String("id") && txtDcID->isEnabled())
        txtDcID->setFocus();
}

// The work order or our DC chosen is gone, changed or cancelled: told, the lists read
// again as they stand (on a new note without the choice, for the clerk to choose
// again), the limits of the lines worked out anew, and the focus on the box.
void frmDCSubConIn::sourceRefused(const DocOutcome& refusal)
{
    msgStop(refusal.text, title());
    const bool order = refusal.field == QLatin1String("order");
    QComboBox* box = order ? cmbPONo : cmbRefDCno;
    m_filling = true;
    // Kept because LoadWorkOrderList() clears the box of our DC; a shown note gets its text back
    // below, while a new one starts with an empty box.
    const QString ref = cmbRefDCno->currentText();
    if (isNewState()) {
        // Blocked so that emptying the box does not run the handlers, on top of m_filling, which
        // only some of them test.
        const QSignalBlocker quiet(box);
        box->setEditText(QString());
    }
    if (order) {
        LoadWorkOrderList();  // empties our DC's list too
        const QSignalBlocker quiet(cmbRefDCno);
        cmbRefDCno->setEditText(isNewState() ? QString() : ref);
    }
    LoadRefDcList();
    m_filling = false;
    if (isNewState())
        showRefDcCostCentre();
    refreshOrderLabels();
    // Comes after both lists are read, since the limits and balances depend on the order and DC
    // that are now chosen.
    lines().refreshLimits();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        refreshPoBalance(r);
    // On a shown note the box may be locked, and the focus then stays where it was.
    if (box->isEnabled())
        box->setFocus();
}

void frmDCSubConIn::afterWrite(Written what)
{
    // Only a deletion needs work here. The state of the deleted note must go, or its cancelled and
    // paid marks would act on whatever is shown next. If no note is left to show, showEmptied()
    // clears the boxes as well.
    if (what == Written::Deleted) {
        m_shown.reset();
        m_dcCancelled = m_orderCancelled = m_paid = false;
        m_shownPoId = 0;
        loadSuppliers(false);
        if (prod().dbrec.isEmpty())
            showEmptied();
    }
}

int frmDCSubConIn::findDocument(const QString& text)
{
    // Returns 0 for anything that is not a stored note. Text such as "12a" or 3000000000, which
    // exceeds an int, already fails in toInt() and is not looked up.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return 0;
    return prod().Retrieve_Id(QStringLiteral("SELECT DcId FROM DcSubConIncoming WHERE DcId = ?"), {n}).toInt();
}

// ---- keys and labels -------------------------------------------------------------------------

void frmDCSubConIn::lblMoreDet_Click()
{
    const QString t = title();
    // Requires an entry of the list and not only a recognised name, because the help window is
    // opened for that sub-contractor's id.
    if (cmbSupp->currentIndex() < 0 || suppId() <= 0) {
        msgInfo(QStringLiteral("You must select a 'Supplier' from the list... "), t);
        cmbSupp->setFocus();
        return;
    }
    if (cmbPONo->count() > 0 && workOrderId() <= 0) {
        msgInfo(QStringLiteral("You must select a  'Our Order No.' from the list... "), t);
        cmbPONo->setFocus();
        return;
    }
    // Set before the window opens, so that it is there to be read. The opener is a replaceable
    // function; while none is registered, a click does nothing more.
    session().CallerDocTable = QStringLiteral("DCSUBCONINCOMING");
    if (auto& open = handover::dcBalanceHelpOpener())
        open(QStringLiteral("DCSUBCONINCOMING"), suppId(), this);
}

bool frmDCSubConIn::functionKey(int key)
{
    // Keys other than F11 go to the base class. F11 is reported as handled in each case, including
    // after an error message, so nothing else acts on it.
    if (key != Qt::Key_F11)
        return DocumentScreen::functionKey(key);
    // Only a history: the first order with that number, of any sub-contractor.
    const QString poNo = cmbPONo->currentText().trimmed();
    if (poNo.isEmpty()) {
        msgStop(QStringLiteral("Invalid PO Number...!!!"), title());
        return true;
    }
    // Trims only the stored number, as the typed one was trimmed above. Several orders may bear
    // the number; sorting by POId makes the choice the same each time.
    const int poId =
        prod().Retrieve_Id(QStringLiteral("SELECT POId FROM SubConPO WHERE TRIM(PONo) = ? ORDER BY POId LIMIT 1"), {poNo}).toInt();
    if (poId <= 0) {
        msgStop(QStringLiteral("PO Number Not Exists...!!!"), title());
        return true;
    }
    // The topic and the id are handed over through the session as well as in the call, and both
    // are set before the history opens.
    session().PoViewTopic = QStringLiteral("SUBCON");
    session().PoViewId = poId;
    if (auto& open = handover::orderHistoryOpener())
        open(QStringLiteral("SUBCON"), poId, this);
    return true;
}

} // namespace velto
