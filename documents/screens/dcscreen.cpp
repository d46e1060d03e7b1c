/*
 * Builds the header of a delivery or receipt screen from parts, then keeps a name or number typed
 * into it from silently changing a document already shown. The adding calls come first, because
 * onPartyPicked and onOrderEnter work on boxes that addParty and addOrder create. The event filter
 * records the party box as the focus leaves it, and the handler onPartyPicked connects uses that
 * record up. In the same way showOrderNo stores an order number with its party for onOrderEnter to
 * compare. Cancelling writes through a function the screen passes in, then shows the document
 * again by its key.
 */
#include "documents/screens/dcscreen.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"
#include "core/ui/fieldwatch.h"
#include "core/ui/handover.h"
#include "core/ui/prodwidgets.h"
#include "documents/invoicedlines.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <utility>

namespace velto {

DcScreen::~DcScreen()
{
    // The party box still holding the focus and a typed name when the screen goes
    // (its frame deleted, a test's screen out of scope) picks that name as the focus
    // leaves it, after the screen's own part is gone: no pick reaches the screen then.
    if (m_partyBox)
        disconnect(m_partyBox, nullptr, this, nullptr);
}

DocDecl DcScreen::dcDeclaration(const QString& table, const QString& keyColumn)
{
    DocDecl d;
    d.table = table;
    d.keyColumn = keyColumn;
    d.correspondence = true;
    d.messages.noRecords = QStringLiteral("No records to Display .");
    d.messages.saved = QStringLiteral("Record Saved .");
    return d;
}

QComboBox* DcScreen::listBox(const QString& name, const QString& caption, const QString& sql)
{
    // With a query the box comes from addChoiceBox; without one it starts empty and the screen
    // fills it. NoInsert keeps Return from adding typed text as an entry, so the list holds just
    // what the screen put there.
    if (!sql.isEmpty())
        return addChoiceBox(name, caption, sql, Left);
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(200);
    widthFromLayout(box);
    addField(caption, box, Left);
    return box;
}

QDateEdit* DcScreen::dayBox(const QString& name, const QString& caption)
{
    auto* d = new QDateEdit;
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMaximumWidth(140);
    addField(caption, d, Left);
    return d;
}

// Follows the chosen entry, not the text: a name typed over an entry leaves that entry's id here
// until a pick changes the index. Gives 0 when nothing is chosen or addParty has not run.
int DcScreen::correspondenceNameId() const
{
    return m_partyBox && m_partyBox->currentIndex() >= 0 ? itemData(m_partyBox, m_partyBox->currentIndex()) : 0;
}

QComboBox* DcScreen::addParty(const DcParty& p)
{
    QComboBox* party = listBox(p.name, p.caption, p.listSql);
    m_partyBox = party;
    m_partyCaption = p.caption;
    m_documentWord = p.document;
    cmbStore = addStoreBox(QStringLiteral("cmbStore"), p.storeCaption, p.storeKind, true, true, Left);
    return party;
}

void DcScreen::addOurChallan(const QString& numberCaption)
{
    txtDCNo = addNumberBox(QStringLiteral("txtDCNo"), numberCaption, NumberKeys::Any, Left);
    dtpDCDate = addDateBox(QStringLiteral("dtpDCDate"), QStringLiteral("DC Date"), true, Left);
}

void DcScreen::addSendersChallan(const QString& numberCaption, bool documentNumber)
{
    const QString name = QStringLiteral("txtDCNo");
    txtDCNo = documentNumber ? addNumberBox(name, numberCaption, NumberKeys::Any, Left) : addTextBox(name, numberCaption, 50, Left);
    dtpDCDate = dayBox(QStringLiteral("dtpDCDate"), QStringLiteral("DC Date"));
}

void DcScreen::addOrder(const QString& caption, const QString& dateCaption, const QString& listSql, int maxLength)
{
    cmbPONo = listBox(QStringLiteral("cmbPONo"), caption, listSql);
    if (maxLength > 0)
        cmbPONo->lineEdit()->setMaxLength(maxLength);
    dtpPODate = dayBox(QStringLiteral("dtpPODate"), dateCaption);
}

std::pair<QComboBox*, QDateEdit*> DcScreen::addReference(const QString& name, const QString& caption, const QString& dateName,
                                                         const QString& dateCaption)
{
    QComboBox* ref = listBox(name, caption, QString());
    return {ref, dayBox(dateName, dateCaption)};
}

void DcScreen::addTransport(const QString& vehicleCaption, const QString& fromCaption, const QString& transportCaption,
                            const QString& toCaption)
{
    // The fields are added as mode, vehicle, from, to, which differs from the parameter order: a
    // caller that passes a single caption names the vehicle box.
    txtTransport = addTextBox(QStringLiteral("txtTransport"), transportCaption, 50, Right);
    txtVehicleNo = addTextBox(QStringLiteral("txtVehicleNo"), vehicleCaption, 50, Right);
    txtTransFrom = addTextBox(QStringLiteral("txtTransFrom"), fromCaption, 50, Right);
    txtTransTo = addTextBox(QStringLiteral("txtTransTo"), toCaption, 50, Right);
}

void DcScreen::addOrderNotices()
{
    // Both labels start without text, so the row shows nothing until the screen sets them. On a
    // screen that skips this call the two pointers stay null.
    lblOpenPO = new QLabel(this);
    lblOpenPO->setObjectName(QStringLiteral("lblOpenPO"));
    lblOpenPO->setStyleSheet(QStringLiteral("color: #1a4fa0; font-weight: bold;"));
    lblPOCancl = new QLabel(this);
    lblPOCancl->setObjectName(QStringLiteral("lblPOCancl"));
    lblPOCancl->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    extraRow()->addWidget(lblOpenPO);
    extraRow()->addWidget(lblPOCancl);
}

void DcScreen::onOrderEnter(std::function<AfterEnter()> pick)
{
    onFieldEnter(cmbPONo, [this, pick = std::move(pick)] {
        const QString typed = cmbPONo->currentText().trimmed();
        // A shown document's own order, of the party it was shown with: Return moves
        // on as Tab does, choosing nothing afresh over the lines on screen. Another
        // party's order of the same number is another order, chosen as a click would.
        if (!isNewState() && m_shownOrder && m_shownOrder->party == correspondenceNameId()
            && typed.compare(m_shownOrder->number, Qt::CaseInsensitive) == 0)
            return AfterEnter::Next;
        // Stops at the first match in list order. With the entries A-20 and A-21, typing "a-2"
        // gives index 0 and "A-3" leaves -1. Empty text is excluded because every entry starts
        // with it.
        int at = -1;
        for (int i = 0; i < cmbPONo->count() && at < 0 && !typed.isEmpty(); ++i)
            if (cmbPONo->itemText(i).startsWith(typed, Qt::CaseInsensitive))
                at = i;
        // Index -1 also clears the edit text of an editable box, so the typed text is put back
        // afterwards. Setting the index from code does not emit activated, which is why pick is
        // called here directly.
        cmbPONo->setCurrentIndex(at);
        if (at < 0)
            cmbPONo->setEditText(typed);
        return pick();
    });
}

void DcScreen::onPartyPicked(std::function<void()> picked)
{
    // Turns on the recording in eventFilter. Without this handler nothing would take the record
    // and undo the box's pick.
    m_partyPickedByScreen = true;
    connect(m_partyBox, &QComboBox::activated, this, [this, picked = std::move(picked)] {
        if (m_partyLeft) {
            // The box's own pick as the focus left it: undone, the typed text kept.
            const PartyLeft was = *std::exchange(m_partyLeft, std::nullopt);
            // Say entry 0 is shown and the name of entry 1 is typed: the record is index 0 with
            // the typed name, the box picks 1, and this returns it to 0. The text goes in second,
            // since setting the index overwrites it. Signals are blocked so that listeners do not
            // take the undoing for a change.
            const QSignalBlocker quiet(m_partyBox);
            m_partyBox->setCurrentIndex(was.index);
            m_partyBox->setEditText(was.text);
            return;
        }
        picked();
    });
}

void DcScreen::refuseOrderOrGoodsTypedOver(const QString& drawn, const QString& order, const QString& orderHow,
                                           const QString& goodsHow)
{
    if (order.isEmpty())
        refusePartyTypedOver(drawn, QStringLiteral("goods"), goodsHow);
    else
        refusePartyTypedOver(drawn, order, orderHow);
}

void DcScreen::refusePartyTypedOver(const QString& drawn, const QString& what, const QString& how)
{
    const QString typed = m_partyBox->currentText().trimmed();
    // One arg call fills all six places in a single pass, so a typed name that itself contains
    // "%2" is printed as typed.
    msgStop(QStringLiteral("%1, typed in %2, is not %3, whose %4 this %5 %6. Pick %1 from the list to enter the %5 "
                           "for it afresh, or type %3 again.")
                .arg(typed, m_partyCaption, drawn.trimmed(), what, m_documentWord, how),
            title());
    // lockChallanHeader may have disabled the box, and a disabled box cannot take the focus.
    if (m_partyBox->isEnabled()) {
        m_partyBox->setFocus();
        m_partyBox->lineEdit()->selectAll();
    }
}

bool DcScreen::eventFilter(QObject* watched, QEvent* e)
{
    // The filter sees the event before the box does, so the index is still the shown party's. A
    // record left over from a leave that picked nothing is dropped when the focus returns;
    // otherwise the next real click would be undone. In the new state nothing is recorded and the
    // pick goes through.
    if (watched == m_partyBox && m_partyPickedByScreen) {
        if (e->type() == QEvent::FocusIn)
            m_partyLeft.reset();
        else if (leavesField(e) && !isNewState())
            m_partyLeft = PartyLeft{m_partyBox->currentIndex(), m_partyBox->currentText()};
    }
    return DocumentScreen::eventFilter(watched, e);
}

void DcScreen::showOrderNo(const QString& poNo)
{
    // findText matches the whole number with its case; no match gives -1, which empties the box
    // before the text is set. The party must already be chosen, as its id is stored with the
    // number.
    cmbPONo->setCurrentIndex(cmbPONo->findText(poNo));
    cmbPONo->setEditText(poNo);
    m_shownOrder = ShownOrder{correspondenceNameId(), poNo.trimmed()};
}

void DcScreen::cancelOrRevertShown(bool cancelled, const std::function<bool(int key, bool cancel, QString* why)>& setCancelled)
{
    const int id = shownKey();
    // The tests run in this order, so lockRefuses is reached only for a shown document and a user
    // with rights above ViewNew.
    if (id <= 0 || isNewState() || rightsValue() <= rights::ViewNew || lockRefuses())
        return;
    if (!msgYesNo(cancelled ? QStringLiteral("Are You sure to Revert this Cancelled Delivery Challan?")
                            : QStringLiteral("Are You sure to Cancel this Delivery Challan?"),
                  title()))
        return;
    QString why;
    if (!setCancelled(id, !cancelled, &why)) {
        // Deleted by another workstation a moment before: refused as gone, not a fault.
        if (refusedAsDeletedElsewhere(id))
            return;
        errorTail(why, -1);
        msgStop(QStringLiteral("The DC was not changed.\n") + why, title());
        return;
    }
    showKey(id);
    SetButtonsByRights();
}

bool DcScreen::askChallanModify(std::optional<bool> carries)
{
    // Cleared first, so a caution from an earlier Modify cannot count for one whose read fails.
    m_invoiceCautioned = false;
    if (!carries) {
        errorTail(QStringLiteral("The DC's invoice could not be read."), -1);
        msgStop(QStringLiteral("The DC's invoice could not be read; nothing was modified."), title());
        return true;
    }
    m_invoiceCautioned = *carries;
    messages().modifyQuestion = challanModifyQuestion(*carries);
    return false;
}

void DcScreen::lockChallanHeader(bool locked)
{
    // All five boxes are used without a null test, so the party, challan and order parts must have
    // been added. The store box is not touched.
    for (QWidget* w : std::initializer_list<QWidget*>{m_partyBox, txtDCNo, dtpDCDate, cmbPONo, dtpPODate})
        w->setEnabled(!locked);
}

void DcScreen::showAsItStands(const QString& refusal)
{
    msgStop(refusal, title());
    showKey(shownKey());
    SetButtonsByRights();
}

void DcScreen::showOrderHistory(const QString& topic, const std::function<int(const QString& poNo)>& orderId)
{
    const QString poNo = cmbPONo->currentText().trimmed();
    if (poNo.isEmpty()) {
        msgStop(QStringLiteral("Invalid PO Number...!!!"), title());
        return;
    }
    const int poId = orderId(poNo);
    if (poId <= 0) {
        msgStop(QStringLiteral("PO Number Not Exists...!!!"), title());
        return;
    }
    // The session is set before the opener runs, and keeps the topic and id even when no opener is
    // registered.
    session().PoViewTopic = topic;
    session().PoViewId = poId;
    if (auto& open = handover::orderHistoryOpener())
        open(topic, poId, this);
}

void DcScreen::showChallanHistory(const QString& topic)
{
    const int id = shownKey();
    // Table and column names cannot be bound as parameters, so they come from the declaration
    // while the key is bound. A key of 0 or less returns before the query, and a missing row ends
    // quietly, unlike the order history, which shows a message.
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(declaration().table, declaration().keyColumn);
    if (id <= 0 || !prod().chk_rec_exst(sql, {id}))
        return;
    session().DcViewTopic = topic;
    if (auto& open = handover::dcHistoryOpener())
        open(topic, id, this);
}

} // namespace velto
