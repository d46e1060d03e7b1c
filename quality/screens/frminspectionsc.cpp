#include "quality/screens/frminspectionsc.h"

#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/platform/docsave.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "quality/commonreport.h"
#include "quality/finalreports.h"
#include "quality/inspectionprint.h"
#include "quality/inspectref.h"
#include "quality/screens/challanscreen.h"
#include "quality/screens/inspectionsheet.h"
#include "quality/sheetrules.h"
#include "quality/subcontractreport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace velto {

using namespace quality;

namespace {
const QString ReceiptItemNameMissingText = QStringLiteral(
    "ItemName does not exist for this Item. Close the Screen and edit the ItemName from   MENU  "
    "Master-->Production-->Component");

// One entry per challan number and sub-contractor, carrying the receipt's id; the
// sub-contractor's name is added where two of them share a number.
const QString ChallansSql = QStringLiteral(
    "SELECT MIN(r.DcId), CASE WHEN (SELECT COUNT(DISTINCT x.SuppId) FROM DcSubConIncoming x WHERE x.DcNo = r.DcNo) > 1 "
    "THEN r.DcNo || ' - ' || IFNULL(s.SuppName, '') ELSE r.DcNo END "
    "FROM DcSubConIncoming r LEFT JOIN Supplier s ON s.SuppId = r.SuppId WHERE trim(r.DcNo) <> '' "
    "GROUP BY r.DcNo, r.SuppId ORDER BY r.DcNo, s.SuppName");


} // namespace

frmInspectionSC::frmInspectionSC(QWidget* parent)
    : ScreenBase(QStringLiteral("frmInspectionSC"), QStringLiteral("mnuInsSubCon"), parent)
{
    setWindowTitle(QStringLiteral("Inspection Report - SunContract (DC-Incoming)"));
    setHelpPage(QStringLiteral("TransInsSubCon.htm"));
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Inspection Report - SunContract (DC-Incoming)"), this);
    auto* fl = new QGridLayout(frame);

    cmbDCtype = new QComboBox(frame);
    cmbDCtype->setObjectName(QStringLiteral("cmbDCtype"));
    cmbDCtype->addItem(QStringLiteral("SubContract"));
    cmbDCtype->setEnabled(false);
    cmbDcNo = new QComboBox(frame);
    cmbDcNo->setObjectName(QStringLiteral("cmbDcNo"));
    cmbDcNo->setEditable(true);
    cmbDcNo->setInsertPolicy(QComboBox::NoInsert);
    cmbComp = new QComboBox(frame);
    cmbComp->setObjectName(QStringLiteral("cmbComp"));
    for (QComboBox* c : {cmbDCtype, cmbDcNo, cmbComp})
        c->setMinimumWidth(130);
    txtDCdate = shownBox(frame, "txtDCdate");
    txtSupp = shownBox(frame, "txtSupp");
    txtPartNo = shownBox(frame, "txtPartNo");
    txtDCqty = shownBox(frame, "txtDCqty");
    txtRejQty = new QLineEdit(frame);
    txtRejQty->setObjectName(QStringLiteral("txtRejQty"));
    txtRejQty->setMaxLength(5);
    txtRejQty->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtRejQty));

    auto* numbers = new QGroupBox(QStringLiteral("Auto Running No."), frame);
    auto* nl = new QGridLayout(numbers);
    txtInsNo = new QLineEdit(numbers);
    txtInsNo->setObjectName(QStringLiteral("txtInsNo"));
    txtInsNo->setMaxLength(50);
    dtpInsDate = new QDateEdit(numbers);
    dtpInsDate->setObjectName(QStringLiteral("dtpInsDate"));
    dtpInsDate->setCalendarPopup(true);
    dtpInsDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtID = new QLineEdit(numbers);
    txtID->setObjectName(QStringLiteral("txtID"));
    txtID->setEnabled(false);
    txtID->setMaximumWidth(90);
    nl->addWidget(new QLabel(QStringLiteral("INSPECTION REPORT  NO."), numbers), 0, 0);
    nl->addWidget(txtInsNo, 0, 1);
    nl->addWidget(new QLabel(QStringLiteral("DATE"), numbers), 1, 0);
    nl->addWidget(dtpInsDate, 1, 1);
    nl->addWidget(new QLabel(QStringLiteral("Id"), numbers), 2, 0);
    nl->addWidget(txtID, 2, 1, Qt::AlignLeft);

    cmbInsBy = new QComboBox(frame);
    cmbInsBy->setObjectName(QStringLiteral("cmbInsBy"));
    cmbInsBy->setEditable(true);
    cmbInsBy->setInsertPolicy(QComboBox::NoInsert);
    cmbInsBy->lineEdit()->setMaxLength(50);
    txtRem = new QLineEdit(frame);
    txtRem->setObjectName(QStringLiteral("txtRem"));
    txtRem->setMaxLength(200);

    const auto label = [frame](const QString& t) { return new QLabel(t, frame); };
    fl->addWidget(label(QStringLiteral("DC Type")), 0, 0);
    fl->addWidget(cmbDCtype, 0, 1);
    fl->addWidget(label(QStringLiteral("DC NO.")), 1, 0);
    fl->addWidget(cmbDcNo, 1, 1);
    fl->addWidget(label(QStringLiteral("DC Date")), 2, 0);
    fl->addWidget(txtDCdate, 2, 1);
    fl->addWidget(label(QStringLiteral("Inspected By")), 3, 0);
    fl->addWidget(cmbInsBy, 3, 1);
    fl->addWidget(label(QStringLiteral("Supplier")), 0, 2);
    fl->addWidget(txtSupp, 0, 3);
    fl->addWidget(label(QStringLiteral("ITEM CODE / PART NO.  ")), 1, 2);
    fl->addWidget(cmbComp, 1, 3);
    fl->addWidget(label(QStringLiteral("ITEM NAME / COMPONENT")), 2, 2);
    fl->addWidget(txtPartNo, 2, 3);
    auto* qtyRow = new QHBoxLayout;
    qtyRow->addWidget(txtDCqty);
    qtyRow->addWidget(label(QStringLiteral("*  Rejected Qty.")));
    qtyRow->addWidget(txtRejQty);
    fl->addWidget(label(QStringLiteral("DC Qty.")), 3, 2);
    fl->addLayout(qtyRow, 3, 3);
    fl->addWidget(numbers, 0, 4, 4, 2);
    fl->setColumnStretch(1, 2);
    fl->setColumnStretch(3, 3);
    root->addWidget(frame);

    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    SheetConfig c;  // typed straight into the cells: short descriptions, signed decimals
    c.descLimit = 6;
    c.chars = SheetConfig::Chars::SignedDecimal;
    m_sheet = std::make_unique<InspectionSheet>(msflex, c, [] { return messageTitle(); });
    const QStringList headings = finalHeadings();
    m_sheet->setHeadings(headings);
    fitSheetColumns(msflex, headings);
    root->addWidget(msflex, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("*  Remarks"), this));
    bottom->addWidget(txtRem, 1);
    bottom->addWidget(new QLabel(QStringLiteral("*   Optional Fields"), this));
    bottom->addWidget(correspondenceLabel());
    root->addLayout(bottom);

    auto* buttons = new QHBoxLayout;
    cmdNew = sheetButton(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = sheetButton(this, "cmdSave", SaveCaption);
    cmdDelete = sheetButton(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdPrint = sheetButton(this, "cmdPrint", QStringLiteral("&Printer"));
    cmdMoveFirst = sheetButton(this, "cmdMoveFirst", QStringLiteral("<<|"));
    cmdMovePrevious = sheetButton(this, "cmdMovePrevious", QStringLiteral("<<"));
    cmdMoveNext = sheetButton(this, "cmdMoveNext", QStringLiteral(">>"));
    cmdMoveLast = sheetButton(this, "cmdMoveLast", QStringLiteral("|>>"));
    cmdDelRow = sheetButton(this, "cmdDelRow", QStringLiteral("Delete Last Row"));
    cmdExit = sheetButton(this, "cmdExit", QStringLiteral("&Close"));
    // Reports are reached by receipt and item only: deleting and browsing have no action.
    for (QPushButton* b : {cmdDelete, cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast}) {
        b->setEnabled(false);
        b->setMinimumWidth(40);
        b->setMaximumWidth(56);
    }
    for (QPushButton* b : {cmdNew, cmdSave, cmdDelete, cmdPrint, cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast,
                           cmdDelRow})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    root->addLayout(buttons);

    connect(cmbDcNo, &QComboBox::activated, this, [this] { cmbDcNo_Click(); });
    connect(cmbComp, &QComboBox::activated, this, [this] { cmbComp_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdDelRow, &QPushButton::clicked, this, [this] { m_sheet->deleteLastRow(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    connect(txtRejQty, &QLineEdit::textChanged, this, [this] { rejectedChanged(); });
    for (QObject* o : {static_cast<QObject*>(dtpInsDate), static_cast<QObject*>(txtRem), static_cast<QObject*>(cmbComp),
                       static_cast<QObject*>(txtRejQty), static_cast<QObject*>(cmbDcNo->lineEdit())})
        o->installEventFilter(this);
}

frmInspectionSC::~frmInspectionSC() = default;

QString frmInspectionSC::correspondenceKey() const { return m_new ? QString() : txtID->text().trimmed(); }

void frmInspectionSC::loadInspectors()
{
    load_combo1(prod(), cmbInsBy,
                QStringLiteral("SELECT DISTINCT InsBy FROM InspectionSC WHERE trim(InsBy) <> '' ORDER BY InsBy"));
    cmbInsBy->setCurrentIndex(-1);
    cmbInsBy->setEditText(QString());
}

void frmInspectionSC::onLoad()
{
    dtpInsDate->setMaximumDate(Clock::today());
    dtpInsDate->setDate(Clock::today());
    loadInspectors();
    {
        const QSignalBlocker b(cmbDcNo);
        load_combo(prod(), cmbDcNo, ChallansSql);
        cmbDcNo->setCurrentIndex(-1);
    }
    if (cmbDcNo->count() == 0)
        msgWarn(QStringLiteral("You cannot Create InspectionSC REPORT without a DC!!!"), messageTitle());
    cmdNew_Click();
}

void frmInspectionSC::setButtons()
{
    const int r = rightsValue();
    const bool saveCaption = cmdSave->text() == SaveCaption;
    const bool viewOnly = r == rights::None || r == rights::View;
    cmdPrint->setEnabled(!viewOnly);
    cmdNew->setEnabled(!viewOnly);
    cmdSave->setEnabled(!viewOnly && (r != rights::ViewNew || saveCaption));
    refreshCorrespondenceLabel(!saveCaption);
}

void frmInspectionSC::lockChoice(bool locked)
{
    cmbDcNo->setEnabled(!locked);
    cmbComp->setEnabled(!locked);
    txtInsNo->setReadOnly(locked);
}

void frmInspectionSC::proposeNumber()
{
    const std::optional<QString> no = proposedSubContractText(prod().dbconnection);
    if (!no) {
        errorTail(QStringLiteral("The inspection numbers could not be read"), -1);
        msgStop(QStringLiteral("The inspection numbers could not be read; no number is proposed."), messageTitle());
    }
    txtInsNo->setText(no.value_or(QString()));
}

void frmInspectionSC::clearReceiptFields()
{
    txtDCdate->clear();
    txtDCqty->clear();
    txtSupp->clear();
    txtPartNo->clear();
    cmbComp->clear();
    loadInspectors();
    m_suppId = 0;
}

void frmInspectionSC::cmdNew_Click()
{
    lockChoice(false);
    cmdSave->setText(SaveCaption);
    m_new = true;
    m_dcId = 0;
    txtID->clear();
    setButtons();
    cmdNew->setEnabled(false);
    proposeNumber();
    {
        const QSignalBlocker b(cmbDcNo);
        cmbDcNo->setCurrentIndex(-1);
        cmbDcNo->setEditText(QString());
    }
    txtRem->clear();
    m_sheet->reset();
    clearReceiptFields();
    refreshCorrespondenceLabel(false);
    cmbDcNo->setFocus();
}

void frmInspectionSC::cmbDcNo_Click()
{
    if (cmbDcNo->currentIndex() < 0) {
        msgStop(QStringLiteral("Select a DC!!!"), messageTitle());
        return;
    }
    clearReceiptFields();
    m_dcId = itemData(cmbDcNo, cmbDcNo->currentIndex());
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT r.DcDateT, r.SuppId, s.SuppName FROM DcSubConIncoming r "
                             "LEFT JOIN Supplier s ON s.SuppId = r.SuppId WHERE r.DcId = ?"));
    q.addBindValue(m_dcId);
    if (!q.exec() || !q.next()) {
        errorTail(QStringLiteral("The receipt could not be read"), -1);
        msgStop(QStringLiteral("The receipt could not be read."), messageTitle());
        m_dcId = 0;
        return;
    }
    const QDate day = storedDate(q.value(0));
    txtDCdate->setText(day.toString(QStringLiteral("dd/MM/yyyy")));
    if (day.isValid()) {
        dtpInsDate->setMaximumDate(std::max(day, dtpInsDate->maximumDate()));
        dtpInsDate->setDate(day);
    }
    m_suppId = q.value(1).toLongLong();
    txtSupp->setText(q.value(2).toString());
    {
        const QSignalBlocker b(cmbComp);
        load_combo(prod(), cmbComp,
                   QStringLiteral("SELECT l.ItemId, i.ItemCode FROM DcSubConIncomingSub l JOIN Item i ON i.ItemId = l.ItemId "
                                  "WHERE l.DcId = ? ORDER BY l.SlNo"),
                   {m_dcId});
        cmbComp->setCurrentIndex(-1);
    }
    cmdSave->setText(SaveCaption);
    txtInsNo->setReadOnly(false);
    proposeNumber();
    cmbComp->setFocus();
}

// The challan number of the chosen receipt (the entry's text may carry the name).
static QString receiptNo(clsProd& prod, int dcId)
{
    return prod.Retrieve_Name(QStringLiteral("SELECT DcNo FROM DcSubConIncoming WHERE DcId = ?"), {dcId});
}

void frmInspectionSC::cmbComp_Click()
{
    if (cmbComp->currentIndex() < 0 || m_dcId <= 0)
        return;
    const int itemId = itemData(cmbComp, cmbComp->currentIndex());
    bool ok = false;
    const QVariant qty = docsql::scalar(
        prod().dbconnection,
        QStringLiteral("SELECT Qty FROM DcSubConIncomingSub WHERE DcId = ? AND ItemId = ? ORDER BY SlNo LIMIT 1"),
        {m_dcId, itemId}, &ok);
    QString name;
    if (!ok) {
        errorTail(QStringLiteral("The receipt's item could not be read"), -1);
        msgStop(QStringLiteral("The receipt's item could not be read."), messageTitle());
        return;
    }
    if (!readItemName(this, itemId, &name))
        return;
    txtDCqty->setText(storedNumberText(qty));
    if (name.isEmpty())
        msgStop(ReceiptItemNameMissingText, messageTitle());
    else
        txtPartNo->setText(name);
    cmdSave->setText(SaveCaption);
    txtInsNo->setReadOnly(false);
    proposeNumber();
    setButtons();
    const int id = findSubContractReport(prod().dbconnection, receiptNo(prod(), m_dcId), m_suppId, itemId);
    if (id < 0) {
        // Never a second report for a pair whose report could not be looked for.
        errorTail(QStringLiteral("The reports of the receipt could not be read"), -1);
        msgStop(QStringLiteral("The reports of the receipt could not be read; nothing can be stored now."), messageTitle());
        cmdSave->setEnabled(false);
        return;
    }
    if (id > 0) {
        showReport(id);
        return;
    }
    fillNewSheet(this, *m_sheet, itemId);
}

bool frmInspectionSC::showReport(int id)
{
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT r.Id, r.InsNo, r.InsDate, r.InsBy, r.DcNo, r.Qty, r.RejQty, r.DcDate, r.SuppId, "
                             "s.SuppName, r.ItemId, i.ItemCode, i.ItemName, r.Remarks, r.TotRows, r.InsData "
                             "FROM InspectionSC r LEFT JOIN Supplier s ON s.SuppId = r.SuppId "
                             "LEFT JOIN Item i ON i.ItemId = r.ItemId WHERE r.Id = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next()) {
        errorTail(QStringLiteral("The report could not be read"), -1);
        msgStop(QStringLiteral("The report could not be read."), messageTitle());
        return false;
    }
    cmdSave->setText(ModifyCaption);
    m_new = false;
    txtID->setText(q.value(0).toString());
    txtInsNo->setText(q.value(1).toString());
    const QDate day = storedDate(q.value(2));
    if (day.isValid()) {
        dtpInsDate->setMaximumDate(std::max(day, dtpInsDate->maximumDate()));
        dtpInsDate->setDate(day);
    }
    cmbInsBy->setEditText(q.value(3).toString());
    m_suppId = q.value(8).toLongLong();
    {
        const QSignalBlocker a(cmbDcNo), b(cmbComp), c(txtRejQty);
        const int dcId = prod().Retrieve_Id(
            QStringLiteral("SELECT MIN(DcId) FROM DcSubConIncoming WHERE DcNo = ? AND SuppId = ?"), {q.value(4), m_suppId}).toInt();
        const int dcIndex = cmbDcNo->findData(dcId);
        cmbDcNo->setCurrentIndex(dcIndex);
        if (dcIndex < 0)
            cmbDcNo->setEditText(q.value(4).toString());
        m_dcId = dcId;
        int itemIndex = cmbComp->findData(q.value(10).toInt());
        if (itemIndex < 0) {
            cmbComp->addItem(q.value(11).toString(), q.value(10).toInt());
            itemIndex = cmbComp->count() - 1;
        }
        cmbComp->setCurrentIndex(itemIndex);
        txtRejQty->setText(storedNumberText(q.value(6)));
    }
    txtDCqty->setText(storedNumberText(q.value(5)));
    txtDCdate->setText(storedDate(q.value(7)).toString(QStringLiteral("dd/MM/yyyy")));
    txtSupp->setText(q.value(9).toString());
    const QString name = q.value(12).toString().trimmed();
    if (!name.isEmpty())
        txtPartNo->setText(name);
    txtRem->setText(q.value(13).toString().trimmed());
    m_sheet->restore(q.value(14).toInt(), q.value(15).toString());
    msflex->setRow(1);
    msflex->setCol(1);
    lockChoice(true);
    setButtons();
    return true;
}

void frmInspectionSC::rejectedChanged()
{
    const QString qty = txtDCqty->text();
    const Decimal rej = parseNumber(txtRejQty->text());
    const Decimal limit = parseNumber(qty);
    if (rej.isValid() && limit.isValid() && rej > limit) {
        msgStop(QStringLiteral("Rejected Qty Should not exceed ") + qty, messageTitle());
        const QSignalBlocker b(txtRejQty);
        txtRejQty->setText(qty);
    }
}

bool frmInspectionSC::cmdSave_Click()
{
    const bool adding = cmdSave->text() == SaveCaption;
    // The buttons follow the rights; the handler checks them again.
    const int r = rightsValue();
    if (r == rights::None || r == rights::View || (r == rights::ViewNew && !adding))
        return false;
    if (lockRefuses())
        return false;
    const QString t = messageTitle();
    if (txtInsNo->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Enter the Inspection Number "), MsgButtons::Ok, MsgIcon::Exclamation, t);
        txtInsNo->setFocus();
        return false;
    }
    if (adding && (cmbDcNo->currentIndex() < 0 || m_dcId <= 0)) {
        msgBox(QStringLiteral("Please Select a DC Number....."), MsgButtons::Ok, MsgIcon::Question, t);
        cmbDcNo->setFocus();
        return false;
    }
    if (adding && cmbComp->currentIndex() < 0) {
        msgBox(QStringLiteral("Please Select a Item Code/Part No......"), MsgButtons::Ok, MsgIcon::Question, t);
        cmbComp->setFocus();
        return false;
    }
    if (cmbInsBy->currentText().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Enter the Person who has made the Inspection"), MsgButtons::Ok, MsgIcon::Question, t);
        cmbInsBy->setFocus();
        return false;
    }
    for (int row = 1; row < msflex->Rows(); ++row) {
        if (leadingValue(msflex->TextMatrix(row, ColDim)).isZero()) {
            msgBox(QStringLiteral("You must fill 'Dimension' column !!!"), MsgButtons::Ok, MsgIcon::Exclamation, t);
            return false;
        }
    }
    const int key = adding ? 0 : txtID->text().toInt();
    const std::optional<bool> taken = subContractNoTaken(prod().dbconnection, txtInsNo->text(), key);
    if (!taken || *taken) {
        if (!taken) {
            errorTail(QStringLiteral("The inspection numbers could not be checked"), -1);
            msgStop(QStringLiteral("The inspection numbers could not be checked; nothing was stored."), t);
        } else {
            msgStop(CommonNoTakenText, t);
        }
        cmbDcNo->setFocus();
        return false;
    }
    if (!msgYesNo(QStringLiteral("Store the data ?"), t))
        return false;

    SubContractReport rep;
    rep.dcId = m_dcId;
    rep.suppId = m_suppId;
    rep.insNo = txtInsNo->text().trimmed();
    rep.insDate = dtpInsDate->date();
    rep.dcDate = QDate::fromString(txtDCdate->text(), QStringLiteral("dd/MM/yyyy"));
    rep.dcNo = receiptNo(prod(), m_dcId);
    rep.qty = parseNumber(txtDCqty->text()).toDouble();
    rep.itemId = itemData(cmbComp, cmbComp->currentIndex());
    rep.insBy = cmbInsBy->currentText();
    rep.rejQty = txtRejQty->text().trimmed().isEmpty() ? 0.0 : parseNumber(txtRejQty->text()).toDouble();
    rep.remarks = txtRem->text();
    rep.insData = m_sheet->insData();
    rep.totRows = m_sheet->totRows();
    SubContractReportWrite write(rep);
    const DocOutcome o = saveDocument(prod().dbconnection, write, adding, key);
    if (o.status == DocOutcome::Status::Failed) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The report was not stored.\n") + o.text, t);
        return false;
    }
    if (o.refusedToUser()) {
        msgStop(o.text, t);
        if (o.field == QStringLiteral("pair") && o.key > 0)
            showReport(o.key);
        else if (o.field == QStringLiteral("rejected"))
            txtRejQty->setFocus();
        else
            cmbDcNo->setFocus();
        return false;
    }
    const QString typed = cmbInsBy->currentText();
    loadInspectors();
    cmbInsBy->setEditText(typed);
    m_new = false;
    txtID->setText(QString::number(o.key));
    msgInfo(QStringLiteral("Record Stored successfully ."), t);
    cmdSave->setText(ModifyCaption);
    lockChoice(true);
    setButtons();
    return true;
}

InspectionPrint frmInspectionSC::printData()
{
    InspectionPrint p;
    p.shortAddr = prod().Retrieve_Name(QStringLiteral("SELECT PrintShortAddr FROM Misc"));
    p.number = txtInsNo->text();
    p.date = dtpInsDate->date();
    p.itemCode = cmbComp->currentText();
    p.itemName = txtPartNo->text();
    p.remarks = txtRem->text();
    p.cells.insert(QStringLiteral("E12"), receiptNo(prod(), m_dcId) + QStringLiteral(", Dt. ") + txtDCdate->text());
    p.cells.insert(QStringLiteral("E13"), txtDCqty->text());
    p.cells.insert(QStringLiteral("J9"), QStringLiteral("   Supplier       :"));
    p.cells.insert(QStringLiteral("L9"), txtSupp->text());
    p.cells.insert(QStringLiteral("J10"), QStringLiteral("   Cust. Code  :"));
    p.cells.insert(QStringLiteral("L10"),
                   prod().Retrieve_Name(QStringLiteral("SELECT custcode FROM Supplier WHERE SuppId = ?"), {m_suppId}));
    p.cells.insert(QStringLiteral("L11"), QStringLiteral("SUB-CONTRACT"));
    p.rows = m_sheet->rows();
    p.marks = m_sheet->marks();
    return p;
}

void frmInspectionSC::cmdPrint_Click()
{
    printReport(this, cmdSave->text() == ModifyCaption, [this] { cmdSave_Click(); }, [this] { return printData(); });
}

bool frmInspectionSC::eventFilter(QObject* watched, QEvent* e)
{
    if (enterPressed(e)) {
        if (watched == dtpInsDate) {
            if (cmbDcNo->isEnabled())
                cmbDcNo->setFocus();
            return true;
        }
        if (watched == txtRem) {
            if (cmdSave->isEnabled())
                cmdSave->setFocus();
            return true;
        }
        if (watched == txtRejQty) {
            txtRem->setFocus();
            return true;
        }
        if (watched == cmbComp) {
            cmbComp_Click();
            return true;
        }
        if (watched == cmbDcNo->lineEdit()) {
            // A typed number two sub-contractors share matches no entry: one must be chosen.
            cmbDcNo->setCurrentIndex(cmbDcNo->findText(cmbDcNo->currentText().trimmed(), Qt::MatchFixedString));
            cmbDcNo_Click();
            return true;
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
