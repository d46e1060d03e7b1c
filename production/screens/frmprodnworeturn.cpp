#include "production/screens/frmprodnworeturn.h"

#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/sql.h"
#include "core/ui/flexgrid.h"
#include "core/ui/gridcaptions.h"
#include "core/ui/handover.h"
#include "core/ui/prodwidgets.h"
#include "production/iwobalances.h"
#include "stock/docsupport.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace velto {

namespace {

const QString GridFormat = QStringLiteral(
    " Sl.No |               Item Code / Part No.       |             Particulars                                         |        "
    "Qty     |   Rej.Qty |    Remarks  |     Qty. Left   ");
// Rej.Qty keeps width 0: the column is saved but out of reach of the keys.
const QList<int> Widths{48, 170, 300, 80, 0, 140, 90};

QString returnQtyText(const Decimal& q) { return q == q.rounded(2) ? q.toString(2) : q.toPlainString(); }

} // namespace

frmProdnWOReturn::frmProdnWOReturn(QWidget* parent) : DcScreen(QStringLiteral("frmProdnWOReturn"), QStringLiteral("mnuIWOret"), parent)
{
    DocDecl d = dcDeclaration(QStringLiteral("ProdnIWORet"), QStringLiteral("DcId"));
    d.messages.modifyQuestion = QStringLiteral("Are You Sure To Modify ?");
    d.messages.modified = QStringLiteral("Record Modified .");
    d.messages.notFound = QStringLiteral(" NO Record(Material Returns) exists with this No.");
    d.messages.detailsNotFound = QStringLiteral("Details Not found.");
    d.printable = false;  // the note prints nothing
    setDeclaration(d);
    setCaptions(QStringLiteral("Production - Material  Return Note"), QStringLiteral("Search Material Return Note No."));

    // The Enter chain: number, date, store, work order, returned by, remarks, grid.
    txtDCNo = addNumberBox(QStringLiteral("txtDCNo"), QStringLiteral("Material Return Note No."), NumberKeys::Any, Left);
    txtDcID = addIdBox(QStringLiteral("txtDcID"), QStringLiteral("DcId"), Right);
    dtpDCDate = addDateBox(QStringLiteral("dtpDCDate"), QStringLiteral("Date"), true, Right);
    cmbStore = addStoreBox(QStringLiteral("cmbStore"), QStringLiteral("ADD  TO  STORE"), StoreKind::CanAdd, true, true, Left);
    cmbRefDCno = new QComboBox;
    cmbRefDCno->setObjectName(QStringLiteral("cmbRefDCno"));
    cmbRefDCno->setEditable(true);
    cmbRefDCno->setInsertPolicy(QComboBox::NoInsert);
    cmbRefDCno->setMinimumWidth(200);
    addField(QStringLiteral("* Ref. Internal Work Order No."), cmbRefDCno, Left);
    // The work order's date with its time of day, as the reference keeps it.
    dtpRefDcDate = new QDateTimeEdit;
    dtpRefDcDate->setObjectName(QStringLiteral("dtpRefDcDate"));
    dtpRefDcDate->setCalendarPopup(true);
    dtpRefDcDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm AP"));
    addField(QStringLiteral("* Work Order Date"), dtpRefDcDate, Left);
    cmbFromWhom = addChoiceBox(QStringLiteral("cmbFromWhom"), QStringLiteral("* Material Returned by Whom"),
                               QStringLiteral("SELECT DISTINCT FromWhom FROM ProdnIWORet WHERE FromWhom <> ' ' ORDER BY FromWhom"), Right);
    // The cost centre follows the work order and is only read here.
    lblCostCntr = new QLabel;
    lblCostCntr->setObjectName(QStringLiteral("lblCostCntr"));
    lblCostCntr->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    lblCostCntr->setMargin(2);
    lblCostCntr->setMinimumHeight(QLineEdit().sizeHint().height());
    addField(QStringLiteral("* Cost Center"), lblCostCntr, Right);
    txtRem = addRemarksBox(QStringLiteral("txtRem"), QStringLiteral("* Remarks "), Right);

    setupGrid();

    lblRemHelp = addHint(QStringLiteral("lblRemHelp"),
                         QStringLiteral("\n   Type NV in Remarks for \n   the Particulars that has \n   No Invoice Value"));
    lblRemHelp->hide();
    keepPlaceWhenHidden({lblRemHelp});  // it comes and goes with the remarks cell open
    addHint(QStringLiteral("lblQtyLeft"), QStringLiteral("+  Qty Left ---> Unfinished Qty. with respect to Internal Work Order"));
    lblMoreDet = ClickableLabel::link(this, "lblMoreDet", QStringLiteral("Click me  for  Details"));
    lblDCCancl = new QLabel(this);
    lblDCCancl->setObjectName(QStringLiteral("lblDCCancl"));
    lblDCCancl->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    extraRow()->addWidget(lblMoreDet);
    extraRow()->addStretch();
    extraRow()->addWidget(lblDCCancl);

    connect(lblMoreDet, &ClickableLabel::clicked, this, [this] { lblMoreDet_Click(); });
    connect(cmbRefDCno, &QComboBox::activated, this, [this] { workOrderPicked(); });
    connect(cmbRefDCno, &QComboBox::editTextChanged, this, [this](const QString& t) { workOrderTyped(t); });
    // Entered on a new note, the work orders are read again; Enter picks the one typed
    // and goes on to whom the material came from.
    onFieldEntered(cmbRefDCno, [this] {
        if (isNewState())
            loadWorkOrders();
    });
    onFieldEnter(cmbRefDCno, [this] {
        workOrderPicked();
        return moveTo(cmbFromWhom);
    });
}

void frmProdnWOReturn::setupGrid()
{
    ItemLineColumns c;
    c.code = ColCode;
    c.name = ColParticulars;
    c.qty = ColQty;
    c.remarks = ColRemarks;
    c.limit = ColQtyLeft;
    c.codeMaxLength = 100;
    c.nameMaxLength = 200;
    c.qtyMaxLength = 10;
    c.remarksMaxLength = 100;
    setLines(GridFormat, c);
    setLineWidths(Widths);
    msflex->setColFigure(ColQty, FlexGrid::Figure::StoredQuantity);  // a saved note's quantities as stored
    addGridTitle(msflex, QStringLiteral("Incoming Items"));
    msflex->setColMaxLength(ColRejQty, 10);
    msflex->setColKeyFilter(ColRejQty, FlexGrid::KeyFilter::Decimal);
    msflex->setColAlignment(ColRejQty, Qt::AlignRight | Qt::AlignVCenter);
    // The codes list the work orders' items; the names list holds the particulars.
    lstItemName->setObjectName(QStringLiteral("lstItemCode"));
    lstItemCode->setObjectName(QStringLiteral("lstProduct"));
    lstProduct = lstItemCode;
    lstItemName->setToolTip(QStringLiteral("Double Click to Select a Item/Component"));
    lstProduct->setToolTip(QStringLiteral("Double Click to Select a Product"));
    lines().setStockSource([this](qint64 item) { return openBalance(item); });
    // A shown note's lines show what is open; a line edited on it adds back what the
    // note itself holds of the work order it now draws from, in whatever store the
    // note is put: the balances it draws are the work orders', not a store's.
    lines().setOwnQuantity([this](qint64 item) {
        return m_adjusting || isNewState() || shownKey() <= 0 ? Decimal() : ReturnNotes::ownShare(m_ownLines, item, chosenWorkOrder());
    });

    connect(msflex, &FlexGrid::cellChanged, this, [this](int row, int col) {
        if (!m_adjusting && col == ColCode)
            defaultParticulars(row);
    });
    connect(msflex, &FlexGrid::picked, this, [this](int row, int col, const QString&) {
        if (col == ColCode)
            defaultParticulars(row);
    });
    connect(msflex, &FlexGrid::cellOpening, this, [this](int row, int col) { onCellOpening(row, col); });
    connect(msflex, &FlexGrid::cellOpened, this, [this](int, int col) { lblRemHelp->setVisible(col == ColRemarks); });
    connect(msflex, &FlexGrid::editorHidden, this, [this] { lblRemHelp->hide(); });
}

// ---- the work order --------------------------------------------------------------------

// The choice made when the clerk picked the work order (or when the note was shown),
// while the box still shows its number: a list read again later (on coming back into
// the box, after a save) never changes what the note is held to and saved with.
qint64 frmProdnWOReturn::chosenWorkOrder() const
{
    const QString t = cmbRefDCno->currentText().trimmed();
    if (t.isEmpty() || m_chosenWo <= 0 || t.compare(m_chosenRef, Qt::CaseInsensitive) != 0)
        return 0;
    return m_chosenWo;
}

// The list's entry the box selects and shows (0: none).
qint64 frmProdnWOReturn::listedChoice() const
{
    const QString t = cmbRefDCno->currentText().trimmed();
    const int at = cmbRefDCno->currentIndex();
    if (t.isEmpty() || at < 0 || cmbRefDCno->itemText(at).trimmed().compare(t, Qt::CaseInsensitive) != 0)
        return 0;
    return cmbRefDCno->itemData(at).toLongLong();
}

// The first entry of that number (trimmed, in any case); -1 for none.
int frmProdnWOReturn::entryOfNumber(const QString& text) const
{
    for (int i = 0; i < cmbRefDCno->count(); ++i)
        if (cmbRefDCno->itemText(i).trimmed().compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The open work orders, held by their DcId: numbers repeat across financial years.
// The chosen work order stays selected while it is listed; the box keeps its text.
void frmProdnWOReturn::loadWorkOrders()
{
    const bool was = m_refreshing;
    m_refreshing = true;
    const QString text = cmbRefDCno->currentText();
    load_combo(prod(), cmbRefDCno,
               QStringLiteral("SELECT DcId, DcNo FROM ProdnIWOiss WHERE COALESCE(cancl, 0) = 0 AND COALESCE(DcTally, 0) = 0 "
                              "ORDER BY DcId"));
    const qint64 chosen = chosenWorkOrder();
    cmbRefDCno->setCurrentIndex(chosen > 0 ? cmbRefDCno->findData(chosen) : -1);
    cmbRefDCno->setEditText(text);
    m_refreshing = was;
}

void frmProdnWOReturn::showCostCentre(const QVariant& id)
{
    m_costCntrId = id.toLongLong();
    lblCostCntr->setText(m_costCntrId > 0 ? prod().Retrieve_Name(QStringLiteral("SELECT CostCntr FROM CostCenter WHERE Id = ?"), {id})
                                          : QString());
}

void frmProdnWOReturn::workOrderPicked()
{
    if (m_refreshing)
        return;
    m_chosenWo = listedChoice();
    m_chosenRef = cmbRefDCno->currentText().trimmed();
    lines().clearLines();
    const qint64 wo = chosenWorkOrder();
    showCostCentre(wo > 0 ? prod().Retrieve_Id(QStringLiteral("SELECT COALESCE(CostCntrId, 0) FROM ProdnIWOiss WHERE DcId = ?"), {wo})
                          : QVariant(0));
    if (wo > 0) {
        const QDateTime at =
            stock::storedDateTime(prod().Retrieve_Name(QStringLiteral("SELECT DcDateT FROM ProdnIWOiss WHERE DcId = ?"), {wo}));
        if (at.isValid()) {
            dtpRefDcDate->setMaximumDateTime(std::max(at, dtpRefDcDate->maximumDateTime()));
            dtpRefDcDate->setDateTime(at);
        }
    }
    loadItemList();
}

// On a new note a typed number equal to an entry selects the first such entry.
void frmProdnWOReturn::workOrderTyped(const QString& text)
{
    if (m_refreshing || !isNewState())
        return;
    const int at = entryOfNumber(text);
    {
        const QSignalBlocker quiet(cmbRefDCno);
        cmbRefDCno->setCurrentIndex(at);
        cmbRefDCno->setEditText(text);
    }
    workOrderPicked();
}

// The items the work orders expect back: the chosen one's, else those of the open
// work orders on a new note and of all of them on a shown one.
void frmProdnWOReturn::loadItemList()
{
    const qint64 wo = chosenWorkOrder();
    QString where = QStringLiteral("s.ItemId IS NOT NULL AND s.SlNo <> CAST(s.SlNo AS INTEGER)");
    QVariantList values;
    if (wo > 0) {
        where += QStringLiteral(" AND s.DcId = ?");
        values << wo;
    } else if (isNewState()) {
        where += QStringLiteral(" AND s.DcId IN (SELECT DcId FROM ProdnIWOiss WHERE COALESCE(cancl, 0) = 0 AND COALESCE(DcTally, 0) = 0)");
    }
    load_list(prod(), lstItemName,
              QStringLiteral("SELECT i.ItemId, i.ItemCode FROM Item i WHERE i.ItemId IN (SELECT s.ItemId FROM ProdnIWOissSub s WHERE ")
                  + where + QStringLiteral(") ORDER BY i.ItemCode"),
              values);
}

void frmProdnWOReturn::loadParticulars()
{
    load_list1(prod(), lstProduct, QStringLiteral("SELECT ProdName FROM ProductL ORDER BY ProdName"));
}

std::optional<Decimal> frmProdnWOReturn::openBalance(qint64 itemId)
{
    return IwoBalances(prod().dbconnection).IwoOpenBalance(itemId, chosenWorkOrder());
}

void frmProdnWOReturn::headerEnabled(bool on)
{
    for (QWidget* w : QList<QWidget*>{txtDCNo, dtpDCDate, cmbRefDCno})
        w->setEnabled(on);
}

// ---- life cycle ----------------------------------------------------------------------------

void frmProdnWOReturn::onLoad()
{
    bool ok = true;
    m_stock = notes().stockLinked(&ok);
    lblDCCancl->clear();
    dtpRefDcDate->setMaximumDateTime(Clock::now());
    dtpRefDcDate->setDateTime(Clock::now());
    loadParticulars();
    DocumentScreen::onLoad();
}

void frmProdnWOReturn::onNewDocument()
{
    m_refreshing = true;
    forgetShownNote();
    cmbRefDCno->clear();
    m_refreshing = false;
    loadWorkOrders();
    m_refreshing = true;
    cmbRefDCno->setCurrentIndex(-1);
    cmbRefDCno->setEditText(QString());
    m_refreshing = false;
    dtpRefDcDate->setDateTime(std::min(Clock::now(), dtpRefDcDate->maximumDateTime()));
    txtDCNo->setText(notes().proposedNumber(Clock::today()).value_or(QString()));
    loadParticulars();
    loadItemList();
    QMetaObject::invokeMethod(this, [this] { txtDCNo->setFocus(); }, Qt::QueuedConnection);
}

void frmProdnWOReturn::showDocument(const Recordset& row)
{
    const int id = row.value(QStringLiteral("DcId")).toInt();
    QString why;
    const std::optional<QList<ReturnLine>> stored = notes().lines(id, &why);
    m_unreadable = !stored;
    m_refreshing = true;
    txtDcID->setText(QString::number(id));
    txtDCNo->setText(row.value(QStringLiteral("DcNo")).toString().trimmed());
    const QDateTime at = QDateTime::fromString(row.value(QStringLiteral("DcDateT")).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (at.isValid()) {
        dtpDCDate->setMaximumDateTime(std::max(at, dtpDCDate->maximumDateTime()));
        dtpDCDate->setDateTime(at);
    }
    cmbFromWhom->setEditText(row.value(QStringLiteral("FromWhom")).toString().trimmed());
    txtRem->setPlainText(row.value(QStringLiteral("DcRem")).toString().trimmed());
    showCostCentre(row.value(QStringLiteral("CostCntrId")));
    const QString ref = row.value(QStringLiteral("RefDcNo")).toString().trimmed();
    const QDateTime refAt = stock::storedDateTime(row.value(QStringLiteral("RefDcDateT")));
    if (refAt.isValid()) {
        dtpRefDcDate->setMaximumDateTime(std::max(refAt, dtpRefDcDate->maximumDateTime()));
        dtpRefDcDate->setDateTime(refAt);
    }
    // The work orders the note drew on, in order of first draw.
    QList<qint64> drawn;
    if (stored)
        for (const ReturnLine& l : *stored)
            for (const stock::TracePair& p : l.trace)
                if (!drawn.contains(p.id))
                    drawn << p.id;
    // A reference to exactly the one work order the note drew on keeps it chosen,
    // also once that work order is tallied and no longer listed; otherwise the open
    // work order the reference names, when there is one.
    m_chosenRef = ref;
    m_chosenWo = 0;
    if (drawn.size() == 1 && !ref.contains(QLatin1Char(','))
        && prod().Retrieve_Name(QStringLiteral("SELECT DcNo FROM ProdnIWOiss WHERE DcId = ?"), {drawn.first()}).trimmed()
                   .compare(ref, Qt::CaseInsensitive) == 0)
        m_chosenWo = drawn.first();
    m_cancelled = false;
    for (int i = 0; i < drawn.size() && i < 25 && !m_cancelled; ++i)
        m_cancelled = prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM ProdnIWOiss WHERE DcId = ? AND COALESCE(cancl, 0) <> 0"),
                                          {drawn[i]});
    cmbRefDCno->setEditText(ref);
    m_refreshing = false;
    loadWorkOrders();
    if (m_chosenWo == 0) {
        if (const int at = entryOfNumber(ref); at >= 0 && !ref.isEmpty()) {
            m_refreshing = true;
            cmbRefDCno->setCurrentIndex(at);
            cmbRefDCno->setEditText(ref);
            m_refreshing = false;
            m_chosenWo = cmbRefDCno->itemData(at).toLongLong();
        }
    }
    const qint64 storeId = row.value(QStringLiteral("tmpStoreId")).toLongLong();
    selectStore(cmbStore, storeId);  // empties the grid
    m_ownLines = stored.value_or(QList<ReturnLine>());
    if (!stored) {
        // Told and left unchangeable: a note whose lines could not be read is never
        // shown empty with Modify and Delete open.
        errorTail(why, -1);
        msgStop(QStringLiteral("The return note's lines could not be read.\n") + why, title());
        return;
    }
    if (stored->isEmpty())
        msgStop(declaration().messages.detailsNotFound, title());
    m_adjusting = true;
    for (const ReturnLine& l : *stored) {
        // "Qty. Left" plain until the line is edited: then the note's own quantity is added.
        const int r = lines().addLine(l.slNo, l.code, l.particulars, returnQtyText(l.qty), l.remark);
        msflex->setTextMatrix(r, ColRejQty, l.rejQty.toString(2));
    }
    m_adjusting = false;
    lblMoreDet->hide();
    headerEnabled(false);
    loadItemList();
}

void frmProdnWOReturn::SetButtonsByRights()
{
    DocumentScreen::SetButtonsByRights();
    const bool shown = shownKey() > 0 && !isNewState();
    lblDCCancl->setText(shown && m_cancelled ? QStringLiteral("This Internal WO is cancelled") : QString());
    if (shown && (m_cancelled || m_unreadable)) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
}

void frmProdnWOReturn::lblMoreDet_Click()
{
    session().CallerDocTable = QStringLiteral("ProdnIWOret");
    if (auto& open = handover::dcBalanceHelpOpener())
        open(QStringLiteral("ProdnIWOret"), 0, this);
}

// ---- the grid ------------------------------------------------------------------------------

// The item's latest particulars, else its code, two blanks and its name.
void frmProdnWOReturn::defaultParticulars(int row)
{
    const qint64 item = lines().itemIdOf(row);
    m_adjusting = true;
    if (item <= 0) {
        msflex->setTextMatrix(row, ColParticulars, QString());
    } else {
        QString text = prod().Retrieve_Name(QStringLiteral("SELECT ProdName FROM ProductL WHERE ItemId = ? ORDER BY ProdId DESC"), {item});
        if (text.trimmed().isEmpty())
            text = msflex->TextMatrix(row, ColCode).trimmed() + QStringLiteral("  ")
                   + prod().Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"), {item}).trimmed();
        msflex->setTextMatrix(row, ColParticulars, text);
    }
    if (msflex->TextMatrix(row, ColRejQty).trimmed().isEmpty())
        msflex->setTextMatrix(row, ColRejQty, QStringLiteral("0.00"));
    m_adjusting = false;
}

void frmProdnWOReturn::onCellOpening(int row, int col)
{
    if (col == ColCode) {
        loadItemList();
        return;
    }
    if (col != ColParticulars)
        return;
    const qint64 item = lines().itemIdOf(row);
    if (item <= 0) {
        msflex->setTextMatrix(row, ColParticulars, QString());
        msgStop(QStringLiteral("check your part No....."), title());
        return;
    }
    if (msflex->TextMatrix(row, ColParticulars).trimmed().isEmpty())
        msflex->setTextMatrix(row, ColParticulars,
                              prod().Retrieve_Name(QStringLiteral("SELECT p.ProdName FROM ProdnIWOretSub s JOIN ProductL p ON "
                                                                  "p.ProdId = s.ProductId WHERE s.ItemId = ? ORDER BY s.DcId DESC"),
                                                   {item}));
}

// Opening a shown note's grid (a click or a key) opens its number, date and work order again.
bool frmProdnWOReturn::linesEditable()
{
    if (!isNewState() && shownKey() > 0) {
        if (m_unreadable || m_cancelled)
            return false;
        const QString why = notes().changeRefusal(shownKey(), QStringLiteral("Modification"));
        if (!why.isEmpty()) {
            lines().hideEditors();
            headerEnabled(false);
            msgStop(why, title());
            return false;
        }
        headerEnabled(true);
    }
    return true;
}

// ---- Save, Modify, Delete --------------------------------------------------------------

ReturnNoteEntry frmProdnWOReturn::entry() const
{
    auto* self = const_cast<frmProdnWOReturn*>(this);
    ReturnNoteEntry e;
    e.dcId = self->shownKey();
    e.dcNo = txtDCNo->text();
    e.dcDate = dtpDCDate->dateTime();
    e.storeId = int(linesStoreId());
    e.storeName = cmbStore->currentText().trimmed();
    e.workOrderId = chosenWorkOrder();
    e.refText = cmbRefDCno->currentText();
    e.refDate = dtpRefDcDate->dateTime();
    e.fromWhom = cmbFromWhom->currentText();
    e.remark = txtRem->toPlainText();
    e.costCntrId = m_costCntrId;
    e.costCentre = lblCostCntr->text();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const int i = r - msflex->firstDataRow();
        e.lines.append({msflex->TextMatrix(r, ColCode).trimmed(), msflex->TextMatrix(r, ColParticulars), msflex->TextMatrix(r, ColQty),
                        msflex->TextMatrix(r, ColRejQty), msflex->TextMatrix(r, ColRemarks),
                        isNewState() && i < m_checkedLeft.size() ? std::optional<Quantity>(m_checkedLeft[i]) : std::nullopt});
    }
    return e;
}

void frmProdnWOReturn::showRefusal(const ReturnRefusal& r)
{
    using F = ReturnRefusal::Focus;
    if (r.focus == F::WorkOrder)
        return workOrderRefused(r.text);
    msgBox(r.text, MsgButtons::Ok, r.icon, r.noTitle ? QString() : title());
    switch (r.focus) {
    case F::Number: txtDCNo->setFocus(); break;
    case F::Store: cmbStore->setFocus(); break;
    case F::WorkOrder: break;
    case F::Grid:
        if (r.line >= 0)
            lines().placeEditor(msflex->firstDataRow() + r.line, r.column);
        break;
    case F::None: break;
    }
}

// A store or work order gone since it was shown: the box to choose it again. The
// cost centre follows the work order.
void frmProdnWOReturn::tellRefusal(const DocOutcome& refusal)
{
    if (refusal.field == QLatin1String("store")) {
        msgStop(refusal.text, title());
        cmbStore->setFocus();
    } else if (refusal.field == QLatin1String("reference") || refusal.field == QLatin1String("costcentre")) {
        workOrderRefused(refusal.text);
    } else {
        DocumentScreen::tellRefusal(refusal);
    }
}

// The work order chosen (or its cost centre) was deleted, changed or cancelled on
// another workstation: told, and the open work orders read again. A new note drops
// the choice, so that it is neither saved nor drawn on unchecked, and the clerk
// chooses again; a shown note keeps its own reference, which its Modify checks again.
void frmProdnWOReturn::workOrderRefused(const QString& text)
{
    msgStop(text, title());
    if (isNewState()) {
        m_refreshing = true;
        m_chosenWo = 0;
        m_chosenRef.clear();
        cmbRefDCno->setCurrentIndex(-1);
        cmbRefDCno->setEditText(QString());
        m_refreshing = false;
        showCostCentre(0);
    }
    loadWorkOrders();
    loadItemList();
    lines().refreshLimits();
    if (cmbRefDCno->isEnabled())
        cmbRefDCno->setFocus();
}

bool frmProdnWOReturn::validateDocument()
{
    lines().dropEmptyLines();
    // A new note checks each line against the open balances; a modified one against
    // its red "Qty. Left" cells, which hold the note's own quantity once a line is edited.
    m_checkedLeft.clear();
    const ReturnNoteEntry e = entry();
    const ReturnRefusal r = notes().validate(e, isNewState() ? 0 : shownKey());
    if (!r.ok()) {
        showRefusal(r);
        return false;
    }
    // What each line was checked against goes with the save, so that a draw made
    // at another workstation while the question is open leaves the line whole.
    if (isNewState())
        for (const ReturnLineEntry& l : e.lines)
            m_checkedLeft << notes().qtyLeft(l.code, e.workOrderId, 0).value_or(Quantity());
    if (!isNewState() && !msf_RowQty_OK_if_red(msflex, ColQty, ColQtyLeft))
        return false;
    return true;
}

bool frmProdnWOReturn::numberTaken(bool adding)
{
    Sql sql(prod().dbconnection);
    const int fy = clsProd::get_FinYear(dtpDCDate->date());
    const bool taken = sql.exists(QStringLiteral("SELECT 1 FROM ProdnIWORet WHERE TRIM(DcNo) = ? AND DcDateT BETWEEN ? AND ? AND DcId <> ?"),
                                  {txtDCNo->text().trimmed(), QStringLiteral("%1-04-01 00:00:00").arg(fy),
                                   QStringLiteral("%1-03-31 23:59:59").arg(fy + 1), adding ? 0 : shownKey()});
    if (sql.failed()) {
        errorTail(sql.error(), -1);
        msgStop((adding ? declaration().messages.notSaved : declaration().messages.notModified) + QStringLiteral("\n") + sql.error(),
                title());
        return true;
    }
    if (!taken)
        return false;
    msgStop(ReturnNotes::numberTakenText(adding), title());
    txtDCNo->setFocus();
    return true;
}

bool frmProdnWOReturn::refuseModify()
{
    const QString why = notes().changeRefusal(shownKey(), QStringLiteral("Modification"));
    if (why.isEmpty())
        return false;
    msgStop(why, title());
    return true;
}

bool frmProdnWOReturn::refuseDelete()
{
    const QString why = notes().changeRefusal(shownKey(), QStringLiteral("Deletion"));
    if (why.isEmpty())
        return false;
    msgStop(why, title());
    return true;
}

std::unique_ptr<DocumentWrite> frmProdnWOReturn::makeWrite()
{
    return std::make_unique<ReturnNoteWrite>(prod().dbconnection, entry(), m_stock);
}

void frmProdnWOReturn::afterWrite(Written what)
{
    if (what != Written::Deleted)
        loadWorkOrders();
    else if (prod().dbrec.isEmpty())
        showEmptied();
}

// What the screen knew of the note it showed: its work order, reference, lines,
// cost centre and marks.
void frmProdnWOReturn::forgetShownNote()
{
    m_cancelled = m_unreadable = false;
    m_chosenWo = 0;
    m_chosenRef.clear();
    m_ownLines.clear();
    showCostCentre(0);
    lblDCCancl->clear();
    lblMoreDet->show();
}

// Nothing is shown and nothing proposed until New, but no box keeps the deleted
// note's dates, cost centre or lock.
void frmProdnWOReturn::showEmptied()
{
    restoreNewDocumentState();
    forgetShownNote();
    headerEnabled(true);
    for (QDateTimeEdit* d : {dtpDCDate, dtpRefDcDate}) {
        d->setMaximumDateTime(Clock::now());
        d->setDateTime(Clock::now());
    }
}

// The latest note of that number.
int frmProdnWOReturn::findDocument(const QString& text)
{
    return prod().Retrieve_Id(QStringLiteral("SELECT MAX(DcId) FROM ProdnIWORet WHERE DcNo = ?"), {text.trimmed()}).toInt();
}

bool frmProdnWOReturn::functionKey(int key)
{
    // No help page and no function keys of its own.
    return key >= Qt::Key_F1 && key <= Qt::Key_F12;
}

} // namespace velto
