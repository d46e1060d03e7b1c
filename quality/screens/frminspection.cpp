#include "quality/screens/frminspection.h"

#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/platform/docsave.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "quality/commonreport.h"
#include "quality/finalreports.h"
#include "quality/finalseries.h"
#include "quality/inspectionprint.h"
#include "quality/inspectref.h"
#include "quality/randomreport.h"
#include "quality/screens/challanscreen.h"
#include "quality/screens/inspectionsheet.h"
#include "quality/sheetrules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

using namespace quality;

namespace {
const QString RandomItemNameMissingText = QStringLiteral(
    "ItemName does not exist for this ItemCODE. Close the Screen and edit the ItemName from   MENU  "
    "Master-->Production-->Component");

// The challan tables of the two kinds: header, its key, and the lines.
struct ChallanTables {
    QString head, key, lines;
};
ChallanTables challanTables(int dcType)
{
    if (dcType == 1)
        return {QStringLiteral("DcOutgoingInv"), QStringLiteral("DcId"), QStringLiteral("DcOutgoingSubInv")};
    return {QStringLiteral("DcInv"), QStringLiteral("DcInvId"), QStringLiteral("DcInvSub")};
}


} // namespace

frmInspection::frmInspection(QWidget* parent)
    : ScreenBase(QStringLiteral("frmInspection"), QStringLiteral("mnuInsMfgLabRand"), parent)
{
    setWindowTitle(QStringLiteral("Final Inspection Report (Random Samples)"));
    setHelpPage(QStringLiteral("TransInsRand.htm"));
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Final Inspection Report (Random Samples)"), this);
    auto* fl = new QGridLayout(frame);

    cmbDCtype = new QComboBox(frame);
    cmbDCtype->setObjectName(QStringLiteral("cmbDCtype"));
    cmbDCtype->addItems({QStringLiteral("Manufacturing"), QStringLiteral("Labour")});
    cmbDcNo = new QComboBox(frame);
    cmbDcNo->setObjectName(QStringLiteral("cmbDcNo"));
    cmbDcNo->setEditable(true);
    cmbDcNo->setInsertPolicy(QComboBox::NoInsert);
    cmbComp = new QComboBox(frame);
    cmbComp->setObjectName(QStringLiteral("cmbComp"));
    for (QComboBox* c : {cmbDCtype, cmbDcNo, cmbComp})
        c->setMinimumWidth(130);
    txtDCdate = shownBox(frame, "txtDCdate");
    txtDCqty = shownBox(frame, "txtDCqty");
    txtCust = shownBox(frame, "txtCust");
    txtPartNo = shownBox(frame, "txtPartNo");

    auto* numbers = new QGroupBox(QStringLiteral("Inspection Auto Running No."), frame);
    auto* nl = new QGridLayout(numbers);
    txtInsNo = new QLineEdit(numbers);
    txtInsNo->setObjectName(QStringLiteral("txtInsNo"));
    txtInsNo->setMaxLength(20);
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
    nl->addWidget(new QLabel(QStringLiteral("Date"), numbers), 1, 0);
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

    const auto label = [frame](const QString& t) { return new QLabel(t, frame); };
    fl->addWidget(label(QStringLiteral("DC Type")), 0, 0);
    fl->addWidget(cmbDCtype, 0, 1);
    fl->addWidget(label(QStringLiteral("DC No.")), 1, 0);
    fl->addWidget(cmbDcNo, 1, 1);
    fl->addWidget(label(QStringLiteral("DC Date")), 2, 0);
    fl->addWidget(txtDCdate, 2, 1);
    fl->addWidget(label(QStringLiteral("Customer")), 0, 2);
    fl->addWidget(txtCust, 0, 3);
    fl->addWidget(label(QStringLiteral("Item Code / Part No.")), 1, 2);
    fl->addWidget(cmbComp, 1, 3);
    fl->addWidget(label(QStringLiteral("Item Name")), 2, 2);
    fl->addWidget(txtPartNo, 2, 3);
    fl->addWidget(label(QStringLiteral("Qty.")), 3, 2);
    fl->addWidget(txtDCqty, 3, 3);
    fl->addWidget(numbers, 0, 4, 4, 2);
    fl->addWidget(label(QStringLiteral("Inspected By")), 3, 0);
    fl->addWidget(cmbInsBy, 3, 1);
    fl->setColumnStretch(1, 2);
    fl->setColumnStretch(3, 3);
    root->addWidget(frame);

    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    SheetConfig c;  // typed straight into the cells
    m_sheet = std::make_unique<InspectionSheet>(msflex, c, [] { return messageTitle(); });
    const QStringList headings = finalHeadings();
    m_sheet->setHeadings(headings);
    fitSheetColumns(msflex, headings);
    root->addWidget(msflex, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("*  Remarks"), this));
    bottom->addWidget(txtRem, 1);
    lblLoadInsCommon = ClickableLabel::link(this, "lblLoadInsCommon", QStringLiteral("Load Data"));
    bottom->addWidget(lblLoadInsCommon);
    bottom->addWidget(correspondenceLabel());
    root->addLayout(bottom);
    lstInsCommon = new QListWidget(this);
    lstInsCommon->setObjectName(QStringLiteral("lstInsCommon"));
    lstInsCommon->setMaximumHeight(90);
    lstInsCommon->hide();
    root->addWidget(lstInsCommon);

    auto* buttons = new QHBoxLayout;
    cmdNew = sheetButton(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = sheetButton(this, "cmdSave", SaveCaption);
    cmdPrint = sheetButton(this, "cmdPrint", QStringLiteral("&Printer"));
    cmdMoveFirst = sheetButton(this, "cmdMoveFirst", QStringLiteral("<<|"));
    cmdDelRow = sheetButton(this, "cmdDelRow", QStringLiteral("Delete Last Row"));
    cmdExit = sheetButton(this, "cmdExit", QStringLiteral("&Close"));
    for (QPushButton* b : {cmdNew, cmdSave, cmdPrint, cmdMoveFirst, cmdDelRow})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    root->addLayout(buttons);
    keepPlaceWhenHidden({correspondenceLabel()});

    connect(cmbDCtype, &QComboBox::activated, this, [this] { cmbDCtype_Click(); });
    connect(cmbDcNo, &QComboBox::activated, this, [this] { cmbDcNo_Click(); });
    connect(cmbComp, &QComboBox::activated, this, [this] { cmbComp_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdMoveFirst, &QPushButton::clicked, this, [this] { cmdMoveFirst_Click(); });
    connect(cmdDelRow, &QPushButton::clicked, this, [this] { m_sheet->deleteLastRow(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    m_common = std::make_unique<CommonDataLink>(
        this, *m_sheet, lblLoadInsCommon, lstInsCommon, [this] { return txtCust->text().trimmed().isEmpty() ? 0 : m_custId; },
        [this] { return cmbComp->currentIndex() < 0 ? qint64(0) : qint64(itemData(cmbComp, cmbComp->currentIndex())); });
    for (QObject* o : {static_cast<QObject*>(dtpInsDate), static_cast<QObject*>(txtRem), static_cast<QObject*>(cmbComp),
                       static_cast<QObject*>(cmbDcNo->lineEdit()), static_cast<QObject*>(lstInsCommon)})
        o->installEventFilter(this);
}

frmInspection::~frmInspection() = default;

QString frmInspection::correspondenceKey() const { return m_new ? QString() : txtID->text().trimmed(); }

void frmInspection::loadInspectors()
{
    const QString typed = cmbInsBy->currentText();
    load_combo1(prod(), cmbInsBy,
                QStringLiteral("SELECT DISTINCT InsBy FROM Inspection WHERE trim(InsBy) <> '' ORDER BY InsBy"));
    cmbInsBy->setCurrentIndex(-1);
    cmbInsBy->setEditText(typed);
}

void frmInspection::onLoad()
{
    dtpInsDate->setMaximumDate(Clock::today());
    dtpInsDate->setDate(Clock::today());
    loadInspectors();
    // The first report's kind of challan is the likely one.
    bool ok = false;
    const QVariant first =
        docsql::scalar(prod().dbconnection, QStringLiteral("SELECT dctype FROM Inspection WHERE Id = 1"), {}, &ok);
    if (!ok)
        errorTail(QStringLiteral("The first report could not be read"), -1);
    if (ok && first.isValid()) {
        cmbDCtype->setCurrentIndex(first.toInt() == 0 ? 0 : 1);
        cmbDCtype_Click();
    } else {
        cmbDCtype->setCurrentIndex(-1);
        cmdNew_Click();
    }
}

void frmInspection::setButtons()
{
    const int r = rightsValue();
    const bool saveCaption = cmdSave->text() == SaveCaption;
    cmdPrint->setEnabled(r != rights::None && r != rights::View);
    if (r == rights::None || r == rights::View) {
        cmdSave->setEnabled(false);
        cmdNew->setEnabled(false);
    } else if (r == rights::ViewNew) {
        cmdSave->setEnabled(saveCaption);
        cmdNew->setEnabled(true);
    } else {
        cmdSave->setEnabled(true);
        cmdNew->setEnabled(true);
    }
    if (cmbDCtype->currentIndex() >= 0 && cmbDcNo->count() == 0) {
        cmdSave->setEnabled(false);
        cmdNew->setEnabled(false);
    }
    refreshCorrespondenceLabel(!saveCaption);
}

void frmInspection::lockChoice(bool locked)
{
    cmbDcNo->setEnabled(!locked);
    cmbComp->setEnabled(!locked);
    txtInsNo->setReadOnly(locked);
}

void frmInspection::proposeNumber()
{
    const std::optional<QString> no = proposedFinalNo(prod().dbconnection, FinalTable::Random, Clock::today());
    if (!no) {
        errorTail(QStringLiteral("The inspection numbers could not be read"), -1);
        msgStop(QStringLiteral("The inspection numbers could not be read; no number is proposed."), messageTitle());
    }
    txtInsNo->setText(no.value_or(QString()));
}

void frmInspection::clearChallanFields()
{
    txtDCdate->clear();
    txtDCqty->clear();
    txtCust->clear();
    txtPartNo->clear();
    cmbComp->clear();
    cmbInsBy->setEditText(QString());
    loadInspectors();
    m_custId = 0;
}

void frmInspection::cmbDCtype_Click()
{
    if (cmbDCtype->currentIndex() < 0)
        return;
    const ChallanTables t = challanTables(cmbDCtype->currentIndex());
    // One entry per challan number, carrying the challan's id.
    {
        const QSignalBlocker b(cmbDcNo);
        load_combo(prod(), cmbDcNo,
                   QStringLiteral("SELECT MIN(%1), DcNo FROM %2 WHERE trim(DcNo) <> '' GROUP BY DcNo ORDER BY DcNo")
                       .arg(t.key, t.head));
        cmbDcNo->setCurrentIndex(-1);
    }
    cmdNew_Click();
    if (cmbDcNo->count() == 0) {
        msgWarn(QStringLiteral("You cannot Create INSPECTION REPORT without a DC!!!"), messageTitle());
        cmdSave->setEnabled(false);
        cmdNew->setEnabled(false);
    }
}

void frmInspection::cmdNew_Click()
{
    if (rightsValue() == rights::None || rightsValue() == rights::View) {
        setButtons();
        return;
    }
    lockChoice(false);
    cmdSave->setText(SaveCaption);
    m_new = true;
    m_dcId = 0;
    m_shownType = -1;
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
    clearChallanFields();
    m_sheet->reset();
    refreshCorrespondenceLabel(false);
    cmbDcNo->setFocus();
}

void frmInspection::cmbDcNo_Click()
{
    if (cmbDcNo->currentIndex() < 0) {
        msgStop(QStringLiteral("Select a DC!!!"), messageTitle());
        return;
    }
    clearChallanFields();
    m_dcId = itemData(cmbDcNo, cmbDcNo->currentIndex());
    const ChallanTables t = challanTables(cmbDCtype->currentIndex());
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT h.DcDateT, h.CustId, c.CustName FROM %1 h LEFT JOIN Customer c ON c.CustId = h.CustId "
                             "WHERE h.%2 = ?")
                  .arg(t.head, t.key));
    q.addBindValue(m_dcId);
    if (!q.exec()) {
        errorTail(QStringLiteral("The challan could not be read"), -1);
        msgStop(QStringLiteral("The challan could not be read."), messageTitle());
        m_dcId = 0;
        return;
    }
    if (q.next()) {
        const QDate day = storedDate(q.value(0));
        txtDCdate->setText(day.toString(QStringLiteral("dd/MM/yyyy")));
        if (day.isValid()) {
            dtpInsDate->setMaximumDate(std::max(day, dtpInsDate->maximumDate()));
            dtpInsDate->setDate(day);
        }
        m_custId = q.value(1).toLongLong();
        txtCust->setText(q.value(2).toString());
    }
    {
        const QSignalBlocker b(cmbComp);
        load_combo(prod(), cmbComp,
                   QStringLiteral("SELECT l.ItemId, i.ItemCode FROM %1 l JOIN Item i ON i.ItemId = l.ItemId WHERE l.%2 = ? "
                                  "ORDER BY l.SlNo")
                       .arg(t.lines, t.key),
                   {m_dcId});
        cmbComp->setCurrentIndex(-1);
    }
    cmdSave->setText(SaveCaption);
    txtInsNo->setReadOnly(false);
    proposeNumber();
    cmbComp->setFocus();
}

void frmInspection::cmbComp_Click()
{
    if (cmbComp->currentIndex() < 0 || m_dcId <= 0)
        return;
    const int itemId = itemData(cmbComp, cmbComp->currentIndex());
    const ChallanTables t = challanTables(cmbDCtype->currentIndex());
    bool ok = false;
    const QVariant qty = docsql::scalar(
        prod().dbconnection,
        QStringLiteral("SELECT Qty FROM %1 WHERE %2 = ? AND ItemId = ? ORDER BY SlNo LIMIT 1").arg(t.lines, t.key),
        {m_dcId, itemId}, &ok);
    QString name;
    if (!ok) {
        errorTail(QStringLiteral("The challan's item could not be read"), -1);
        msgStop(QStringLiteral("The challan's item could not be read."), messageTitle());
        return;
    }
    if (!readItemName(this, itemId, &name))
        return;
    txtDCqty->setText(storedNumberText(qty));
    if (name.isEmpty())
        msgStop(RandomItemNameMissingText, messageTitle());
    else
        txtPartNo->setText(name);
    cmdSave->setText(SaveCaption);
    txtInsNo->setReadOnly(false);
    proposeNumber();
    const int id = findRandomReport(prod().dbconnection, cmbDCtype->currentIndex(), cmbDcNo->currentText(), itemId);
    if (id < 0) {
        // Never a second report for a pair whose report could not be looked for.
        errorTail(QStringLiteral("The reports of the challan could not be read"), -1);
        msgStop(QStringLiteral("The reports of the challan could not be read; nothing can be stored now."), messageTitle());
        cmdSave->setEnabled(false);
        return;
    }
    if (id > 0) {
        showReport(id);
        return;
    }
    fillNewSheet(this, *m_sheet, itemId);
}

bool frmInspection::showReport(int id)
{
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT r.Id, r.InsNo, r.InsDate, r.InsBy, r.DcNo, r.Qty, r.DcDate, r.CustId, c.CustName, "
                             "r.ItemId, i.ItemCode, i.ItemName, r.Remarks, r.TotRows, r.InsData, r.dctype "
                             "FROM Inspection r LEFT JOIN Customer c ON c.CustId = r.CustId "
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
    {
        const QSignalBlocker a(cmbDcNo), b(cmbComp);
        const int dcIndex = cmbDcNo->findText(q.value(4).toString().trimmed(), Qt::MatchFixedString);
        cmbDcNo->setCurrentIndex(dcIndex);
        if (dcIndex < 0)
            cmbDcNo->setEditText(q.value(4).toString());
        else
            m_dcId = itemData(cmbDcNo, dcIndex);
        int itemIndex = cmbComp->findData(q.value(9).toInt());
        if (itemIndex < 0) {
            cmbComp->addItem(q.value(10).toString(), q.value(9).toInt());
            itemIndex = cmbComp->count() - 1;
        }
        cmbComp->setCurrentIndex(itemIndex);
    }
    txtDCqty->setText(storedNumberText(q.value(5)));
    txtDCdate->setText(storedDate(q.value(6)).toString(QStringLiteral("dd/MM/yyyy")));
    m_custId = q.value(7).toLongLong();
    txtCust->setText(q.value(8).toString());
    txtPartNo->setText(q.value(11).toString().trimmed());
    txtRem->setText(q.value(12).toString().trimmed());
    m_shownType = q.value(15).toInt();
    m_sheet->restore(q.value(13).toInt(), q.value(14).toString());
    msflex->setRow(1);
    msflex->setCol(1);
    lockChoice(true);
    setButtons();
    return true;
}

void frmInspection::cmdMoveFirst_Click()
{
    if (cmbComp->currentIndex() < 0 || cmbDCtype->currentIndex() < 0) {
        setButtons();
        return;
    }
    const int id = findRandomReport(prod().dbconnection, cmbDCtype->currentIndex(), cmbDcNo->currentText(),
                                    itemData(cmbComp, cmbComp->currentIndex()));
    if (id < 0) {
        errorTail(QStringLiteral("The reports of the challan could not be read"), -1);
        msgStop(QStringLiteral("The reports of the challan could not be read."), messageTitle());
    }
    if (id > 0)
        showReport(id);
    else
        setButtons();
}

bool frmInspection::cmdSave_Click()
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
        msgBox(QStringLiteral("Enter the Inspection Number..."), MsgButtons::Ok, MsgIcon::Exclamation, t);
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
    if (m_sheet->firstBlankDimensionRow() > 0) {
        msgBox(QStringLiteral("You must fill 'Dimension' column !!!"), MsgButtons::Ok, MsgIcon::Exclamation, t);
        return false;
    }
    const int key = adding ? 0 : txtID->text().toInt();
    const std::optional<bool> taken =
        finalNoTaken(prod().dbconnection, FinalTable::Random, txtInsNo->text(), dtpInsDate->date(), key);
    if (!taken || *taken) {
        if (!taken) {
            errorTail(QStringLiteral("The inspection numbers could not be checked"), -1);
            msgStop(QStringLiteral("The inspection numbers could not be checked; nothing was stored."), t);
        } else {
            msgStop(FinalNoTakenText, t);
        }
        cmbDcNo->setFocus();
        return false;
    }
    if (!msgYesNo(QStringLiteral("Store the data ?"), t))
        return false;

    RandomReport rep;
    rep.dcType = adding ? cmbDCtype->currentIndex() : m_shownType;
    rep.custId = m_custId;
    rep.insNo = txtInsNo->text().trimmed();
    rep.insDate = dtpInsDate->date();
    rep.dcDate = QDate::fromString(txtDCdate->text(), QStringLiteral("dd/MM/yyyy"));
    rep.dcNo = cmbDcNo->currentText().trimmed();
    rep.qty = parseNumber(txtDCqty->text()).toDouble();
    rep.itemId = itemData(cmbComp, cmbComp->currentIndex());
    rep.insBy = cmbInsBy->currentText();
    rep.remarks = txtRem->text();
    rep.insData = m_sheet->insData();
    rep.totRows = m_sheet->totRows();
    RandomReportWrite write(rep);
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
        else if (o.field == QStringLiteral("number"))
            cmbDcNo->setFocus();
        return false;
    }
    loadInspectors();
    m_new = false;
    txtID->setText(QString::number(o.key));
    m_shownType = rep.dcType;
    msgInfo(QStringLiteral("Record Stored successfully ."), t);
    cmdSave->setText(ModifyCaption);
    lockChoice(true);
    setButtons();
    return true;
}

void frmInspection::lblLoadInsCommon_Click() { m_common->click(); }

void frmInspection::lstInsCommon_DblClick() { m_common->choose(); }

InspectionPrint frmInspection::printData()
{
    InspectionPrint p;
    p.shortAddr = prod().Retrieve_Name(QStringLiteral("SELECT PrintShortAddr FROM Misc"));
    p.number = txtInsNo->text();
    p.date = dtpInsDate->date();
    p.itemCode = cmbComp->currentText();
    p.itemName = txtPartNo->text();
    p.remarks = txtRem->text();
    const int type = m_shownType >= 0 ? m_shownType : cmbDCtype->currentIndex();
    const ChallanTables t = challanTables(type);
    p.cells.insert(QStringLiteral("E11"),
                   prod().Retrieve_Name(QStringLiteral("SELECT PONo FROM %1 WHERE %2 = ?").arg(t.head, t.key), {m_dcId}));
    p.cells.insert(QStringLiteral("E12"), cmbDcNo->currentText() + QStringLiteral(", Dt. ") + txtDCdate->text());
    p.cells.insert(QStringLiteral("E13"), txtDCqty->text());
    p.cells.insert(QStringLiteral("L9"), txtCust->text());
    p.cells.insert(QStringLiteral("L10"),
                   prod().Retrieve_Name(QStringLiteral("SELECT vendcode FROM Customer WHERE CustId = ?"), {m_custId}));
    p.cells.insert(QStringLiteral("L11"), type == 1 ? QStringLiteral("Labour") : QStringLiteral("Manufacturing"));
    p.rows = m_sheet->rows();
    p.marks = m_sheet->marks();
    p.samplesAsText = true;
    return p;
}

void frmInspection::cmdPrint_Click()
{
    printReport(this, cmdSave->text() == ModifyCaption, [this] { cmdSave_Click(); }, [this] { return printData(); });
}

bool frmInspection::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lstInsCommon && e->type() == QEvent::FocusOut) {
        lstInsCommon->hide();
    } else if (enterPressed(e)) {
        if (watched == dtpInsDate) {
            cmbDcNo->setFocus();
            return true;
        }
        if (watched == txtRem) {
            if (cmdSave->isEnabled())
                cmdSave->setFocus();
            return true;
        }
        if (watched == cmbComp) {
            cmbComp_Click();
            return true;
        }
        if (watched == cmbDcNo->lineEdit()) {
            const int i = cmbDcNo->findText(cmbDcNo->currentText().trimmed(), Qt::MatchFixedString);
            cmbDcNo->setCurrentIndex(i);
            cmbDcNo_Click();
            return true;
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
