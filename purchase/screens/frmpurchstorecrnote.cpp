#include "purchase/screens/frmpurchstorecrnote.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "purchase/purchscn.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace velto {

namespace {
const QString ScnFormat = QStringLiteral(
    " Sl.No |Item Code / Part No. |   Item Name            | Qty D.N | Qty Recd.|   Qty Accp. | Qty Rej.| Remarks          |  Qty. ToStock | Stk. Qty ");

QString two(const QVariant& v) { return Decimal::fromVariant(v).toString(2); }
} // namespace

frmPurchStoreCrNote::frmPurchStoreCrNote(QWidget* parent)
    : DocumentScreen(QStringLiteral("frmPurchStoreCrNote"), QStringLiteral("mnuPurchStoreCrNote"), parent)
{
    DocDecl d;
    d.table = QStringLiteral("Purchase");
    d.keyColumn = QStringLiteral("SCNPurchId");
    d.browseWhere = QStringLiteral("SCNPurchId <> 0");
    d.printable = false;
    d.messages.notFound = QStringLiteral(" NO 'Store Credit Note - Purchase' exists with this No.");
    setDeclaration(d);
    setCaptions(QStringLiteral("Store Credit Note -Purchase"), QStringLiteral("Search SCN Purchase  No."));

    cmbPurchGRNId = addChoiceBox(QStringLiteral("cmbPurchGRNId"), QStringLiteral("Select a Purchase GRN No."),
                                 QStringLiteral("SELECT PurchId FROM Purchase WHERE COALESCE(SCNPurchId, 0) = 0 AND InvNo IS NULL "
                                                "ORDER BY PurchId DESC"),
                                 0);
    KeyFilterOptions digits;
    digits.allowPoint = false;
    digits.enterMovesFocus = false;
    DecimalKeyFilter::install(cmbPurchGRNId->lineEdit(), digits);
    cmbSourceStore = addStoreBox(QStringLiteral("cmbSourceStore"), QStringLiteral("ISSUE FROM STORE"), StoreKind::CanAdd, true, false, 0);
    cmbSourceStore->setToolTip(QStringLiteral("Automatically selected based on Purchase GRN No."));
    cmbSourceStore->setEnabled(false);  // the GRN's receiving store: its lots are what the note issues
    cmbDestStore = addStoreBox(QStringLiteral("cmbDestStore"), QStringLiteral("ADD  TO  STORE"), StoreKind::CanAdd, false, true, 0);
    txtPrepared = addTextBox(QStringLiteral("txtPrepared"), QStringLiteral("* Prepared By"), 50, 0);
    txtId = addIdBox(QStringLiteral("txtId"), QStringLiteral("Store Credit Note No."), 1);
    dtpSCNPurchDate = addDateBox(QStringLiteral("dtpSCNPurchDate"), QStringLiteral("Date"), false, 1);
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
    setLines(ScnFormat, c);
    setLineWidths({48, 145, 145, 70, 75, 80, 70, 120, 90, 80});
    // The lines are the GRN's: only the quantities, the remark and the quantity to
    // stock are typed, and no line is added or removed.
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
    for (int col : {int(ColDn), int(ColRecd), int(ColStk)})
        msflex->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColEnterMove(ColAccp, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColRej, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColRem, FlexGrid::EnterMove::NextRow);
    msflex->setColEnterMove(ColToStock, FlexGrid::EnterMove::NextRow);

    connect(cmbPurchGRNId, &QComboBox::activated, this, [this] { LoadGrnForScn(); });
    cmbPurchGRNId->lineEdit()->installEventFilter(this);
    connect(msflex, &FlexGrid::cellChanged, this, &frmPurchStoreCrNote::onCellChanged);
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int col) {
        // A click left of Qty Accp. edits Qty Accp.
        if (col < ColAccp && row >= msflex->firstDataRow() && msflex->hasDataRows() && msflex->isEditable())
            QMetaObject::invokeMethod(this, [this, row] { lines().placeEditor(row, ColAccp); }, Qt::QueuedConnection);
    });
}

bool frmPurchStoreCrNote::eventFilter(QObject* watched, QEvent* e)
{
    if (cmbPurchGRNId && watched == cmbPurchGRNId->lineEdit() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LoadGrnForScn();
            return true;
        }
    }
    return DocumentScreen::eventFilter(watched, e);
}

bool frmPurchStoreCrNote::functionKey(int) { return true; }  // no help page, no function keys

int frmPurchStoreCrNote::grnId() const
{
    bool ok = false;
    const int n = cmbPurchGRNId->currentText().trimmed().toInt(&ok);
    return ok ? n : 0;
}

Decimal frmPurchStoreCrNote::storeStock(qint64 itemId) const
{
    const qint64 store = linesStoreId();
    if (itemId <= 0 || store <= 0)
        return Decimal();
    stock::StockLedger ledger(const_cast<frmPurchStoreCrNote*>(this)->prod().dbconnection);
    return ledger.StoreStockOfItem(itemId, store).value_or(Decimal());
}

void frmPurchStoreCrNote::showGrnDetail(int grn)
{
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT p.GRNDate, v.VendorName, p.DcNo, p.dcDateT FROM Purchase p LEFT JOIN Vendor v "
                             "ON v.VendorCode = p.VendorCode WHERE p.PurchId = ?"));
    q.addBindValue(grn);
    if (!q.exec() || !q.next()) {
        lblPurchGRNDetail->clear();
        return;
    }
    lblPurchGRNDetail->setText(QStringLiteral("GRN Date: ") + stock::storedDateTime(q.value(0)).toString(QStringLiteral("dd/MM/yyyy hh:mm AP"))
                               + QStringLiteral("\nVendor: ") + q.value(1).toString().trimmed() + QStringLiteral("\n DC No.: ")
                               + q.value(2).toString().trimmed() + QStringLiteral("\n DC Date: ")
                               + stock::storedDateTime(q.value(3)).toString(QStringLiteral("dd/MM/yyyy")));
}

void frmPurchStoreCrNote::FillScnGrid(int grn, bool saved)
{
    lines().clearLines();
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT s.SlNo, i.ItemCode, i.ItemName, s.DNQty, s.Qty, s.AccpQty, s.RejQty, s.RejRowRem, s.QtyConv "
                             "FROM PurchaseSub s LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.PurchId = ? ORDER BY s.SlNo"));
    q.addBindValue(grn);
    if (!q.exec())
        return;
    m_adjusting = true;
    while (q.next()) {
        const int r = lines().addLine(q.value(0).toDouble(), q.value(1).toString(), q.value(2).toString(), two(q.value(5)),
                                      q.value(7).toString().trimmed());
        msflex->setTextMatrix(r, ColDn, two(q.value(3)));
        msflex->setTextMatrix(r, ColRecd, two(q.value(4)));
        msflex->setTextMatrix(r, ColRej, two(q.value(6)));
        msflex->setTextMatrix(r, ColToStock, saved ? two(q.value(8)) : QStringLiteral("0"));
        msflex->setTextMatrix(r, ColStk, limitText(storeStock(lines().itemIdOf(r))));
    }
    m_adjusting = false;
}

void frmPurchStoreCrNote::LoadGrnForScn()
{
    const int grn = grnId();
    if (!isNewState() || grn <= 0 || (grn == m_loadedGrn && msflex->hasDataRows()))
        return;
    m_loadedGrn = 0;
    clsProd& p = prod();
    // A GRN with a note or an invoice is never credited (again); an unknown one is said so.
    if (!p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Purchase WHERE PurchId = ? AND COALESCE(SCNPurchId, 0) = 0 AND InvNo IS NULL"), {grn})) {
        lines().clearLines();
        lblPurchGRNDetail->clear();
        msgStop(grnNotCreditableText(grn), title());
        return;
    }
    showGrnDetail(grn);
    m_receivingStore = p.Retrieve_Id(QStringLiteral("SELECT tmpStoreId FROM Purchase WHERE PurchId = ?"), {grn}).toInt();
    selectStore(cmbSourceStore, m_receivingStore);
    selectCostCentre(cmbCostCntr, p.Retrieve_Id(QStringLiteral("SELECT CostCntrId FROM Purchase WHERE PurchId = ?"), {grn}).toLongLong());
    FillScnGrid(grn, false);
    m_loadedGrn = grn;
    if (!msflex->hasDataRows())
        msgStop(QStringLiteral("Details Not found.."), title());
}

// ---- editing -------------------------------------------------------------------------------------

void frmPurchStoreCrNote::recomputeToStock(int row)
{
    const qint64 item = lines().itemIdOf(row);
    const Decimal conv = Decimal::fromVariant(prod().Retrieve_Id(QStringLiteral("SELECT UnitConvert FROM Item WHERE ItemId = ?"), {item}));
    msflex->setTextMatrix(row, ColToStock, (msflex->decimalAt(row, ColAccp) * conv).qty().toPlainString());
}

void frmPurchStoreCrNote::onCellChanged(int row, int col)
{
    if (m_adjusting || (col != ColAccp && col != ColRej))
        return;
    clsProd& p = prod();
    const QString code = msflex->TextMatrix(row, ColCode).trimmed();
    const qint64 item = lines().itemIdOf(row);
    if (item > 0) {
        lblUnitGuide->setText(QStringLiteral("ITEM : ") + code + QStringLiteral("    UOM :  ") + QStringLiteral("Qty Recd. in ")
                              + p.Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemId = ?"), {item}).trimmed()
                              + QStringLiteral(" --- Qty Measured in  ")
                              + p.Retrieve_Name(QStringLiteral("SELECT PurchaseUnit FROM Item WHERE ItemId = ?"), {item}).trimmed());
        lblUnitGuide->show();
        recomputeToStock(row);
    } else {
        lblUnitGuide->hide();
    }
    // What a saved note's own issue drew of the line is back in stock for its limit: once per row.
    if (col == ColAccp && item > 0 && !isNewState() && cmdModify->isEnabled() && !msflex->cellLimitMark(row, ColStk)) {
        Decimal stk = storeStock(item);
        if (linesStoreId() == m_receivingStore)
            stk += Decimal::fromVariant(p.Retrieve_Id(
                QStringLiteral("SELECT COALESCE(SUM(IssQty), 0) FROM StoreIssSub WHERE Id = (SELECT StoreIssId FROM Purchase WHERE SCNPurchId = ?) "
                               "AND Id IN (SELECT Id FROM StoreIss) AND ROUND(SlNo) = ?"),
                {shownKey(), qRound(msflex->decimalAt(row, ColSl).toDouble())}));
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
            recomputeToStock(row);
            target = ColAccp;
        } else {
            msflex->setTextMatrix(row, ColRej, (limit - accp).toPlainString());
        }
        lines().placeEditor(row, target);
        m_adjusting = false;
        break;
    }
}

// ---- New and showing ---------------------------------------------------------------------------------

void frmPurchStoreCrNote::onNewDocument()
{
    txtId->setText(QString::number(proposedScnNo(prod().dbconnection)));
    cmbPurchGRNId->setEnabled(true);
    lblPurchGRNDetail->clear();
    m_receivingStore = 0;
    m_loadedGrn = 0;
    selectStore(cmbSourceStore, 0);
    lines().clearLines();
    cmbPurchGRNId->setFocus();
}

void frmPurchStoreCrNote::showDocument(const Recordset& row)
{
    const int grn = row.value(QStringLiteral("PurchId")).toInt();
    txtId->setText(QString::number(row.value(QStringLiteral("SCNPurchId")).toInt()));
    const QDateTime when = stock::storedDateTime(row.value(QStringLiteral("SCNPurchDate")));
    dtpSCNPurchDate->setMaximumDateTime(std::max(when, dtpSCNPurchDate->maximumDateTime()));
    dtpSCNPurchDate->setDateTime(when);
    cmbPurchGRNId->setEditText(QString::number(grn));
    cmbPurchGRNId->setEnabled(false);  // a saved note stays with its GRN
    showGrnDetail(grn);
    txtRemAny->setText(row.value(QStringLiteral("RemAny")).toString().trimmed());
    txtPrepared->setText(row.value(QStringLiteral("PrepBy")).toString().trimmed());
    selectCostCentre(cmbCostCntr, row.value(QStringLiteral("CostCntrId")).toLongLong());
    m_receivingStore = row.value(QStringLiteral("tmpStoreId")).toInt();
    selectStore(cmbSourceStore, m_receivingStore);
    selectStore(cmbDestStore, row.value(QStringLiteral("StoreId")).toLongLong());
    FillScnGrid(grn, true);
}

// ---- checks ------------------------------------------------------------------------------------------

bool frmPurchStoreCrNote::linesEditable()
{
    if (isNewState()) {
        if (msflex->hasDataRows())
            return true;
        msgStop(QStringLiteral("Select the Purchase - GRN No. from the list !!!"), title());
        if (cmbPurchGRNId->isEnabled())
            cmbPurchGRNId->setFocus();
        return false;
    }
    return !refuse(QStringLiteral("Modification / Deletion "));
}

bool frmPurchStoreCrNote::refuse(const QString& action)
{
    const QString refusal = scnChangeRefusal(prod().dbconnection, shownKey(), action);
    if (refusal.isEmpty())
        return false;
    lines().hideEditors();
    msgStop(refusal, title());
    return true;
}

bool frmPurchStoreCrNote::refuseModify() { return refuse(QStringLiteral("Modification")); }

bool frmPurchStoreCrNote::refuseDelete() { return refuse(QStringLiteral("Deletion")); }

bool frmPurchStoreCrNote::validateDocument() { return CheckScnEntry(); }

bool frmPurchStoreCrNote::CheckScnEntry()
{
    const QString t = title();
    clsProd& p = prod();
    const int grn = grnId();
    if (grn <= 0 || !p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Purchase WHERE PurchId = ?"), {grn})) {
        msgStop(QStringLiteral("Not a Valid GRN Number..."), t);
        if (cmbPurchGRNId->isEnabled())
            cmbPurchGRNId->setFocus();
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
    if (msflex->hasDataRows() && !msf_check_valid_itm(msflex, ColCode, QStringLiteral("Part No./ Items")))
        return false;
    if (!msflex->hasDataRows()) {
        msgInfo(QStringLiteral("Please Enter the ItemName/Item details by clicking the grid heading..."), t);
        return false;
    }
    if (!msflex->checkNumbers(t))
        return false;
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        if ((msflex->decimalAt(r, ColAccp) + msflex->decimalAt(r, ColRej)).isZero()) {
            msgInfo(QStringLiteral("Both Accepted Qty and Rejected Qty should not be Zero... "), t);
            lines().placeEditor(r, ColAccp);
            return false;
        }
    }
    return true;
}

std::unique_ptr<DocumentWrite> frmPurchStoreCrNote::makeWrite() { return nullptr; }  // writeDocument / removeDocument write

DocOutcome frmPurchStoreCrNote::writeDocument(bool adding, int key)
{
    ScnData d;
    d.grnId = grnId();
    d.date = dtpSCNPurchDate->dateTime();
    d.destStoreId = storeIdOf(cmbDestStore);
    d.costCentreId = costCentreIdOf(cmbCostCntr);
    d.prepBy = txtPrepared->text();
    d.remark = txtRemAny->text();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        d.lines.append({parseNumber(msflex->TextMatrix(r, ColSl)).toDouble(), msflex->TextMatrix(r, ColCode).trimmed(),
                        msflex->decimalAt(r, ColAccp), msflex->decimalAt(r, ColRej), msflex->TextMatrix(r, ColRem),
                        msflex->decimalAt(r, ColToStock)});
    return saveScn(prod().dbconnection, d, adding, key);
}

DocOutcome frmPurchStoreCrNote::removeDocument(int key) { return deleteScn(prod().dbconnection, key); }

int frmPurchStoreCrNote::findDocument(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return 0;
    return prod().Retrieve_Id(QStringLiteral("SELECT SCNPurchId FROM Purchase WHERE SCNPurchId = ?"), {n}).toInt();
}

} // namespace velto
