#include "production/screens/frmprodnstorecrnote.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/recordset.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace velto {

namespace {
const QString ProdnScnFormat = QStringLiteral(
    " Sl.No | Item Code / Part No.      |     Item Name       | Qty D.N |  Qty Recd. |  Qty Accp. |  Qty Rej. |  Remarks  |  Qty. ToStock |  Stk. Qty ");

QString twoPlaces(const QVariant& v) { return Decimal::fromVariant(v).toString(2); }
} // namespace

frmProdnStoreCrNote::frmProdnStoreCrNote(QWidget* parent)
    : DocumentScreen(QStringLiteral("frmProdnStoreCrNote"), QStringLiteral("mnuProdnStoreCrNote"), parent)
{
    DocDecl d;
    d.table = QStringLiteral("ProdnIWORet");
    d.keyColumn = QStringLiteral("SCNProdId");
    d.browseWhere = QStringLiteral("SCNProdId <> 0");
    d.printable = false;
    d.messages.notFound = QStringLiteral(" NO 'Store Credit Note - Production' exists with this No.");
    setDeclaration(d);
    setCaptions(QStringLiteral("Store Credit Note - Production"), QStringLiteral("Search SCN(Production)  No."));

    cmbProdGRNId = addChoiceBox(QStringLiteral("cmbProdGRNId"), QStringLiteral("Produced Material - Return No"),
                                QStringLiteral("SELECT DcId FROM ProdnIWORet WHERE COALESCE(SCNProdId, 0) = 0 ORDER BY DcId DESC"), 0);
    KeyFilterOptions digits;
    digits.allowPoint = false;
    digits.enterMovesFocus = false;
    DecimalKeyFilter::install(cmbProdGRNId->lineEdit(), digits);
    cmbSourceStore = addStoreBox(QStringLiteral("cmbSourceStore"), QStringLiteral("ISSUE FROM STORE"), StoreKind::CanAdd, true, false, 0);
    cmbSourceStore->setToolTip(QStringLiteral("Automatically selected based on the Produced Material - Return No."));
    cmbSourceStore->setEnabled(false);  // the return note's receiving store: its lots are what the note issues
    cmbDestStore = addStoreBox(QStringLiteral("cmbDestStore"), QStringLiteral("ADD  TO  STORE"), StoreKind::CanAdd, false, true, 0);
    txtPrepared = addTextBox(QStringLiteral("txtPrepared"), QStringLiteral("* Prepared By"), 50, 0);
    txtId = addIdBox(QStringLiteral("txtId"), QStringLiteral("Store Credit Note No."), 1);
    dtpSCNProdDate = addDateBox(QStringLiteral("dtpSCNProdDate"), QStringLiteral("Date"), false, 1);
    cmbCostCntr = addCostCentreBox(QStringLiteral("cmbCostCntr"), QStringLiteral("* Cost Center"), 1);
    txtRemAny = addTextBox(QStringLiteral("txtRemAny"), QStringLiteral("* Remarks"), 99, 1);

    lblPurchGRNDetail = new QLabel(this);
    lblPurchGRNDetail->setObjectName(QStringLiteral("lblPurchGRNDetail"));
    lblPurchGRNDetail->setStyleSheet(QStringLiteral("color: #1a4fa0;"));
    extraRow()->addWidget(lblPurchGRNDetail);
    extraRow()->addStretch();

    ItemLineColumns c;
    c.qty = ColAccp;
    c.remarks = ColRem;
    c.remarksMaxLength = 190;
    setLines(ProdnScnFormat, c);
    // A return line has no delivery-note quantity: Qty D.N stays empty and unseen.
    setLineWidths({48, 145, 145, 0, 80, 80, 70, 120, 90, 80});
    msflex->setClickAppendsFirstRow(false);
    msflex->keyRules().canAppend = [](int) { return false; };
    msflex->keyRules().isBlankRow = [](int) { return false; };
    for (int col : {int(ColCode), int(ColName), int(ColDn), int(ColRecd), int(ColStk)})
        msflex->setColDisplayOnly(col, true);
    for (int col : {int(ColRej), int(ColToStock)}) {
        msflex->setColKeyFilter(col, FlexGrid::KeyFilter::Decimal);
        msflex->setColMaxLength(col, 10);
        msflex->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int col : {int(ColRecd), int(ColStk)})
        msflex->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColEnterMove(ColAccp, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColRej, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColRem, FlexGrid::EnterMove::NextRow);
    msflex->setColEnterMove(ColToStock, FlexGrid::EnterMove::NextRow);

    connect(cmbProdGRNId, &QComboBox::activated, this, [this] { LoadReturnIntoScn(); });
    cmbProdGRNId->lineEdit()->installEventFilter(this);
    connect(msflex, &FlexGrid::cellChanged, this, &frmProdnStoreCrNote::onCellChanged);
    // Choosing another source store empties the grid.
    connect(cmbSourceStore, &QComboBox::activated, this, [this] { lines().clearLines(); });
}

// The list box outlives the screen's connection while the window is torn down: it
// must not load a return note then.
frmProdnStoreCrNote::~frmProdnStoreCrNote()
{
    cmbProdGRNId->disconnect(this);
    cmbProdGRNId->lineEdit()->removeEventFilter(this);
}

bool frmProdnStoreCrNote::eventFilter(QObject* watched, QEvent* e)
{
    if (cmbProdGRNId && watched == cmbProdGRNId->lineEdit() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LoadReturnIntoScn();
            return true;
        }
    }
    return DocumentScreen::eventFilter(watched, e);
}

bool frmProdnStoreCrNote::functionKey(int) { return true; }  // no help page, no function keys

int frmProdnStoreCrNote::returnId() const
{
    bool ok = false;
    const int n = cmbProdGRNId->currentText().trimmed().toInt(&ok);
    return ok ? n : 0;
}

Decimal frmProdnStoreCrNote::storeStock(qint64 itemId) const
{
    const qint64 store = linesStoreId();
    if (itemId <= 0 || store <= 0)
        return Decimal();
    stock::StockLedger ledger(const_cast<frmProdnStoreCrNote*>(this)->prod().dbconnection);
    return ledger.StoreStockOfItem(itemId, store).value_or(Decimal());
}

void frmProdnStoreCrNote::showReturnDetail(int id)
{
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT DcDateT, RefDcNo, RefDcDate FROM ProdnIWORet WHERE DcId = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next()) {
        lblPurchGRNDetail->clear();
        return;
    }
    lblPurchGRNDetail->setText(QStringLiteral("Prod.Matl.Return Date: ")
                               + stock::storedDateTime(q.value(0)).toString(QStringLiteral("dd/MM/yyyy hh:mm AP"))
                               + QStringLiteral("\n\n IWO Issue No.: ") + q.value(1).toString().trimmed()
                               + QStringLiteral("\n IWO Issue Date: ") + q.value(2).toString().trimmed());
}

void frmProdnStoreCrNote::fillGrid(int id, bool saved)
{
    lines().clearLines();
    std::optional<QHash<int, Quantity>> booked;
    m_drawn.clear();
    if (saved) {
        booked = notes().bookedToStock(shownKey());
        m_drawn = notes().drawnByIssue(shownKey()).value_or(QHash<int, Quantity>());
    }
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT s.SlNo, i.ItemCode, i.ItemName, s.Qty, s.AccpQty, s.RejQty, s.RejRowRem "
                             "FROM ProdnIWOretSub s LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.DcId = ? ORDER BY s.SlNo"));
    q.addBindValue(id);
    if (!q.exec())
        return;
    m_adjusting = true;
    while (q.next()) {
        const int r = lines().addLine(q.value(0).toDouble(), q.value(1).toString(), q.value(2).toString(), twoPlaces(q.value(4)),
                                      q.value(6).toString().trimmed());
        msflex->setTextMatrix(r, ColRecd, twoPlaces(q.value(3)));
        msflex->setTextMatrix(r, ColRej, twoPlaces(q.value(5)));
        // A shown note's Qty. ToStock is what its destination lot was booked with.
        const int sl = int(q.value(0).toDouble());
        msflex->setTextMatrix(r, ColToStock, booked ? booked->value(sl).toPlainString() : QStringLiteral("0"));
        msflex->setTextMatrix(r, ColStk, limitText(storeStock(lines().itemIdOf(r))));
    }
    m_adjusting = false;
}

void frmProdnStoreCrNote::LoadReturnIntoScn()
{
    const int id = returnId();
    if (!isNewState() || id <= 0 || (id == m_loadedReturn && msflex->hasDataRows()))
        return;
    m_loadedReturn = 0;
    clsProd& p = prod();
    if (!p.chk_rec_exst(QStringLiteral("SELECT 1 FROM ProdnIWORet WHERE DcId = ? AND COALESCE(SCNProdId, 0) = 0"), {id})) {
        lines().clearLines();
        lblPurchGRNDetail->clear();
        msgStop(notes().notCreditableText(id), title());
        return;
    }
    showReturnDetail(id);
    m_receivingStore = p.Retrieve_Id(QStringLiteral("SELECT tmpStoreId FROM ProdnIWORet WHERE DcId = ?"), {id}).toInt();
    selectStore(cmbSourceStore, m_receivingStore);
    selectCostCentre(cmbCostCntr, p.Retrieve_Id(QStringLiteral("SELECT CostCntrId FROM ProdnIWORet WHERE DcId = ?"), {id}).toLongLong());
    fillGrid(id, false);
    m_loadedReturn = id;
    if (!msflex->hasDataRows())
        msgStop(QStringLiteral("Details Not found.."), title());
}

// "Qty.To Stock" becomes the accepted quantity when either quantity changes; it may
// then be typed over. Accepted plus rejected stays within what was returned and
// what the source store holds.
void frmProdnStoreCrNote::onCellChanged(int row, int col)
{
    if (m_adjusting || (col != ColAccp && col != ColRej))
        return;
    const qint64 item = lines().itemIdOf(row);
    m_adjusting = true;
    msflex->setTextMatrix(row, ColToStock, msflex->decimalAt(row, ColAccp).qty().toPlainString());
    m_adjusting = false;
    if (item > 0 && !isNewState() && cmdModify->isEnabled() && !msflex->cellLimitMark(row, ColStk)) {
        Decimal stk = storeStock(item);
        if (linesStoreId() == m_receivingStore)
            stk += m_drawn.value(int(msflex->decimalAt(row, ColSl).toDouble()));
        msflex->setTextMatrix(row, ColStk, limitText(stk));
        msflex->setCellLimitMark(row, ColStk, true);
    }
    const Decimal accp = msflex->decimalAt(row, ColAccp);
    const Decimal rej = msflex->decimalAt(row, ColRej);
    for (int limitCol : {int(ColStk), int(ColRecd)}) {
        const Decimal limit = msflex->decimalAt(row, limitCol);
        if (accp + rej <= limit)
            continue;
        m_adjusting = true;
        msgStop(QStringLiteral("(Accepted Qty + Rejected Qty) should not be greater than ") + msflex->TextMatrix(row, limitCol), title());
        int target = ColRej;
        if (limit < accp) {
            msflex->setTextMatrix(row, ColAccp, limit.toPlainString());
            msflex->setTextMatrix(row, ColRej, QStringLiteral("0"));
            msflex->setTextMatrix(row, ColToStock, limit.toPlainString());
            target = ColAccp;
        } else {
            msflex->setTextMatrix(row, ColRej, (limit - accp).toPlainString());
        }
        lines().placeEditor(row, target);
        m_adjusting = false;
        break;
    }
}

void frmProdnStoreCrNote::onNewDocument()
{
    txtId->setText(QString::number(notes().proposedNumber()));
    cmbProdGRNId->setEnabled(true);
    lblPurchGRNDetail->clear();
    m_receivingStore = 0;
    m_loadedReturn = 0;
    m_drawn.clear();
    selectStore(cmbSourceStore, 0);
    lines().clearLines();
    cmbProdGRNId->setFocus();
}

void frmProdnStoreCrNote::showDocument(const Recordset& row)
{
    const int id = row.value(QStringLiteral("DcId")).toInt();
    txtId->setText(QString::number(row.value(QStringLiteral("SCNProdId")).toInt()));
    const QDateTime when = stock::storedDateTime(row.value(QStringLiteral("SCNProdDate")));
    dtpSCNProdDate->setMaximumDateTime(std::max(when, dtpSCNProdDate->maximumDateTime()));
    dtpSCNProdDate->setDateTime(when);
    cmbProdGRNId->setEditText(QString::number(id));
    cmbProdGRNId->setEnabled(false);  // a saved note stays with its return note
    showReturnDetail(id);
    txtRemAny->setText(row.value(QStringLiteral("RemAny")).toString().trimmed());
    txtPrepared->setText(row.value(QStringLiteral("PrepBy")).toString().trimmed());
    selectCostCentre(cmbCostCntr, row.value(QStringLiteral("CostCntrId")).toLongLong());
    m_receivingStore = row.value(QStringLiteral("tmpStoreId")).toInt();
    selectStore(cmbSourceStore, m_receivingStore);
    selectStore(cmbDestStore, row.value(QStringLiteral("StoreId")).toLongLong());
    fillGrid(id, true);
}

bool frmProdnStoreCrNote::linesEditable()
{
    if (isNewState()) {
        if (msflex->hasDataRows())
            return true;
        msgStop(QStringLiteral("Select the Produced Material- Return No. from the list!!!"), title());
        if (cmbProdGRNId->isEnabled())
            cmbProdGRNId->setFocus();
        return false;
    }
    return !refuse(QStringLiteral("Modification/Deletion"), true);
}

bool frmProdnStoreCrNote::refuse(const QString& action, bool grid)
{
    QString refusal = notes().changeRefusal(shownKey(), action);
    if (refusal.isEmpty())
        return false;
    // A click on the grid words the drawn destination lot as an issue after the note.
    if (grid && refusal.endsWith(QLatin1String("from this Store Credit Note")))
        refusal = QStringLiteral("Modification/Deletion is not Allowed, Since Some material has been issued  after this Store Credit Note");
    lines().hideEditors();
    msgStop(refusal, title());
    return true;
}

bool frmProdnStoreCrNote::refuseModify() { return refuse(QStringLiteral("Modification")); }

bool frmProdnStoreCrNote::refuseDelete() { return refuse(QStringLiteral("Deletion")); }

bool frmProdnStoreCrNote::validateDocument()
{
    const QString t = title();
    const int id = returnId();
    if (id <= 0 || !prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM ProdnIWORet WHERE DcId = ?"), {id})) {
        msgStop(QStringLiteral("Not a Valid Produced Matl. Return  Number..."), t);
        if (cmbProdGRNId->isEnabled())
            cmbProdGRNId->setFocus();
        return false;
    }
    if (cmbSourceStore->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a Store from which the Stock is to be Reduced"), t);
        return false;
    }
    if (cmbDestStore->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a Store to which the stock is to be Added"), t);
        cmbDestStore->setFocus();
        return false;
    }
    if (cmbSourceStore->currentText().trimmed().compare(cmbDestStore->currentText().trimmed(), Qt::CaseInsensitive) == 0) {
        msgStop(QStringLiteral("Both Stores should not be the same ... "), t);
        cmbDestStore->setFocus();
        return false;
    }
    if (!msflex->hasDataRows()) {
        msgInfo(QStringLiteral("Please Enter the ItemName/Item details by clicking the grid heading..."), t);
        return false;
    }
    if (!msflex->checkNumbers(t))
        return false;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        if ((msflex->decimalAt(r, ColAccp) + msflex->decimalAt(r, ColRej)).isZero()) {
            msgInfo(QStringLiteral("Both Accepted Qty and Rejected Qty should not be Zero... "), t);
            lines().placeEditor(r, ColAccp);
            return false;
        }
    return true;
}

std::unique_ptr<DocumentWrite> frmProdnStoreCrNote::makeWrite() { return nullptr; }  // writeDocument / removeDocument write

DocOutcome frmProdnStoreCrNote::writeDocument(bool adding, int key)
{
    SourceCreditNoteData d;
    d.sourceId = returnId();
    d.date = dtpSCNProdDate->dateTime();
    d.destStoreId = storeIdOf(cmbDestStore);
    d.costCentreId = costCentreIdOf(cmbCostCntr);
    d.prepBy = txtPrepared->text();
    d.remark = txtRemAny->text();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        d.lines.append({parseNumber(msflex->TextMatrix(r, ColSl)).toDouble(), msflex->decimalAt(r, ColAccp).qty(),
                        msflex->decimalAt(r, ColRej).qty(), msflex->TextMatrix(r, ColRem), msflex->decimalAt(r, ColToStock).qty()});
    return notes().save(d, adding, key);
}

DocOutcome frmProdnStoreCrNote::removeDocument(int key) { return notes().remove(key); }

int frmProdnStoreCrNote::findDocument(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return 0;
    return prod().Retrieve_Id(QStringLiteral("SELECT SCNProdId FROM ProdnIWORet WHERE SCNProdId = ?"), {n}).toInt();
}

} // namespace velto
