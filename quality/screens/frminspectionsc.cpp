/*
 * Runs the entry screen for inspecting one item of a sub-contractor's receipt, on top of the flow
 * inherited from ChallanInspection. Choosing a challan fixes the receipt and its sub-contractor
 * (m_dcId, m_suppId) and fills the item list; choosing an item then looks for a report already
 * stored under that challan number, sub-contractor and item. Saving gathers the controls into a
 * SubContractReport and hands it to saveDocument, which adds or modifies according to the caption
 * of cmdSave. The lookup, the save and the print read m_dcId and m_suppId, so the challan has to
 * be chosen before the item and both before a save.
 */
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

// The order matters: the text fields and the number group exist before placeFields, and the
// buttons before placeButtons, because both are handed the pointers themselves.
frmInspectionSC::frmInspectionSC(QWidget* parent)
    : ChallanInspection(QStringLiteral("frmInspectionSC"), QStringLiteral("mnuInsSubCon"), QStringLiteral("InspectionSC"),
                        parent)
{
    setHelpPage(QStringLiteral("TransInsSubCon.htm"));
    QGridLayout* fl = addFrame(QStringLiteral("Inspection Report - SunContract (DC-Incoming)"));
    QWidget* frame = fl->parentWidget();

    txtSupp = addChoosers(frame, {QStringLiteral("SubContract")}, "txtSupp");
    cmbDCtype->setEnabled(false);
    txtRejQty = new QLineEdit(frame);
    txtRejQty->setObjectName(QStringLiteral("txtRejQty"));
    txtRejQty->setMaxLength(5);
    keepFigureWhole(txtRejQty, Figure::Quantity);
    // Digits only, and the empty text passes too, so a typed quantity has no sign or decimal
    // point. With the limit of five characters the largest one is 99999. The validator does not
    // filter setText, which showReport and rejectedChanged use.
    txtRejQty->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtRejQty));
    keepAcrossNew({txtRejQty});  // the next report starts from the rejected quantity typed last

    QGroupBox* numbers = addNumbers(frame, QStringLiteral("Auto Running No."), QStringLiteral("DATE"), 50);
    addInspector(frame);
    txtRem->setMaxLength(200);

    placeFields(fl,
                {QStringLiteral("DC Type"), QStringLiteral("DC NO."), QStringLiteral("DC Date"), QStringLiteral("Inspected By"),
                 QStringLiteral("Supplier"), QStringLiteral("ITEM CODE / PART NO.  "), QStringLiteral("ITEM NAME / COMPONENT"),
                 QStringLiteral("DC Qty.")},
                txtSupp, numbers);
    auto* qtyRow = new QHBoxLayout;
    qtyRow->addWidget(txtDCqty);
    qtyRow->addWidget(new QLabel(QStringLiteral("*  Rejected Qty."), frame));
    qtyRow->addWidget(txtRejQty);
    fl->addLayout(qtyRow, 3, 3);

    SheetConfig c;  // short descriptions, signed decimals
    // The cell limit and the typing mode keep their defaults, six characters and Typing::Direct,
    // so the sheet's own key handling does the filtering. A measurement of 12.345 fits, while the
    // last digit of -12.345 is refused.
    c.descLimit = 6;
    c.chars = SheetConfig::Chars::SignedDecimal;
    addSheet(c);

    addRemarksRow(new QLabel(QStringLiteral("*   Optional Fields"), this));

    addButtons();
    cmdDelete = sheetButton(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdMovePrevious = sheetButton(this, "cmdMovePrevious", QStringLiteral("<<"));
    cmdMoveNext = sheetButton(this, "cmdMoveNext", QStringLiteral(">>"));
    cmdMoveLast = sheetButton(this, "cmdMoveLast", QStringLiteral("|>>"));
    // Reports are reached by receipt and item only: deleting and browsing have no action.
    for (QPushButton* b : {cmdDelete, cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast}) {
        b->setEnabled(false);
        b->setMinimumWidth(40);
        b->setMaximumWidth(56);
    }
    placeButtons({cmdNew, cmdSave, cmdDelete, cmdPrint, cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast,
                        cmdDelRow});

    connectControls();
    connect(txtRejQty, &QLineEdit::textChanged, this, [this] { rejectedChanged(); });
    // Lets eventFilter see Enter in this field and move on to the remarks.
    txtRejQty->installEventFilter(this);
}

frmInspectionSC::~frmInspectionSC() = default;

void frmInspectionSC::onLoad()
{
    openToday();
    {
        // Filling the list changes the combo's index, and blocked signals keep that from passing
        // as a choice of challan. Index -1 then leaves nothing chosen.
        const QSignalBlocker b(cmbDcNo);
        load_combo(prod(), cmbDcNo, ChallansSql);
        cmbDcNo->setCurrentIndex(-1);
    }
    if (cmbDcNo->count() == 0)
        msgWarn(QStringLiteral("You cannot Create InspectionSC REPORT without a DC!!!"), messageTitle());
    // Runs after an empty list has been warned about as well, so the screen opens on a new entry
    // either way.
    cmdNew_Click();
}

// The caption of cmdSave is the state read here: while it equals SaveCaption the entry is new,
// otherwise a stored report is shown. A user with rights::ViewNew therefore has Save for a new
// entry and loses it once the report is stored, and can add but not modify.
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

std::optional<QString> frmInspectionSC::proposedNo() { return proposedSubContractText(prod().dbconnection); }

// Apart from "rejected", a refused field sends the focus to the challan, from which the supplier,
// the date and the items are filled.
void frmInspectionSC::focusRefused(const QString& field)
{
    if (field == QStringLiteral("rejected"))
        txtRejQty->setFocus();
    else
        cmbDcNo->setFocus();
}

// The name and the id go together: m_suppId is used by the report lookup, the save and the print,
// so an id left behind would tie the next entry to a supplier no longer shown.
void frmInspectionSC::clearParty()
{
    txtSupp->clear();
    m_suppId = 0;
}

void frmInspectionSC::cmdNew_Click()
{
    startNewReport();
}

void frmInspectionSC::cmbDcNo_Click()
{
    if (!takeChallan())
        return;
    QSqlQuery q(prod().dbconnection);
    q.prepare(QStringLiteral("SELECT r.DcDateT, r.SuppId, s.SuppName FROM DcSubConIncoming r "
                             "LEFT JOIN Supplier s ON s.SuppId = r.SuppId WHERE r.DcId = ?"));
    q.addBindValue(m_dcId);
    // A failed query and a receipt that is not found are treated alike. m_dcId goes back to 0, so
    // the later queries do not run against a receipt whose date and supplier were never shown.
    if (!q.exec() || !q.next()) {
        errorTail(QStringLiteral("The receipt could not be read"), -1);
        msgStop(QStringLiteral("The receipt could not be read."), messageTitle());
        m_dcId = 0;
        return;
    }
    showChallanDate(storedDate(q.value(0)));
    m_suppId = q.value(1).toLongLong();
    txtSupp->setText(q.value(2).toString());
    // The inner join leaves out receipt lines whose item is not in Item; the others keep the
    // receipt's line order.
    loadItems(QStringLiteral("SELECT l.ItemId, i.ItemCode FROM DcSubConIncomingSub l JOIN Item i ON i.ItemId = l.ItemId "
                             "WHERE l.DcId = ? ORDER BY l.SlNo"));
}

// The challan number of the chosen receipt (the entry's text may carry the name).
static QString receiptNo(clsProd& prod, int dcId)
{
    return prod.Retrieve_Name(QStringLiteral("SELECT DcNo FROM DcSubConIncoming WHERE DcId = ?"), {dcId});
}

// If an item stands on several lines of the receipt, the quantity is that of the line with the
// lowest SlNo. The lookup goes by challan number and sub-contractor instead of the receipt's id,
// because a report is stored under those.
void frmInspectionSC::cmbComp_Click()
{
    showItem(QStringLiteral("SELECT Qty FROM DcSubConIncomingSub WHERE DcId = ? AND ItemId = ? ORDER BY SlNo LIMIT 1"),
             ReceiptItemNameMissingText, QStringLiteral("receipt"), true, [this](int itemId) {
                 return findSubContractReport(prod().dbconnection, receiptNo(prod(), m_dcId), m_suppId, itemId);
             });
}

// The values are read by position, so the order of the selected columns and the indexes 0 to 15
// used here and in readStoredReport have to change together.
bool frmInspectionSC::showReport(int id)
{
    QSqlQuery q(prod().dbconnection);
    if (!readStoredReport(q, QStringLiteral("SELECT r.Id, r.InsNo, r.InsDate, r.InsBy, r.DcNo, r.Qty, r.RejQty, r.DcDate, r.SuppId, "
                                            "s.SuppName, r.ItemId, i.ItemCode, i.ItemName, r.Remarks, r.TotRows, r.InsData "
                                            "FROM InspectionSC r LEFT JOIN Supplier s ON s.SuppId = r.SuppId "
                                            "LEFT JOIN Item i ON i.ItemId = r.ItemId WHERE r.Id = ?"), id))
        return false;
    // Set before the receipt is looked up, since a challan number alone may belong to more than
    // one sub-contractor.
    m_suppId = q.value(8).toLongLong();
    {
        // Unblocked, these changes would run the handlers of a user's choice. The rejected
        // quantity would also be checked against the previous report's quantity, as txtDCqty is
        // filled only further down: with 5 still there, a stored 8 would be cut to 5.
        const QSignalBlocker a(cmbDcNo), b(cmbComp), c(txtRejQty);
        // MIN(DcId) matches the id that ChallansSql puts on the list entry, so findData can find
        // it. If it is not in the list, the index becomes -1 and the stored number is put in as
        // edit text.
        const int dcId = prod().Retrieve_Id(
            QStringLiteral("SELECT MIN(DcId) FROM DcSubConIncoming WHERE DcNo = ? AND SuppId = ?"), {q.value(4), m_suppId}).toInt();
        const int dcIndex = cmbDcNo->findData(dcId);
        cmbDcNo->setCurrentIndex(dcIndex);
        if (dcIndex < 0)
            cmbDcNo->setEditText(q.value(4).toString());
        m_dcId = dcId;
        chooseItem(q.value(10), q.value(11));
        txtRejQty->setText(storedNumberText(q.value(6)));
    }
    txtDCqty->setText(storedNumberText(q.value(5)));
    txtDCdate->setText(storedDate(q.value(7)).toString(QStringLiteral("dd/MM/yyyy")));
    txtSupp->setText(q.value(9).toString());
    // A blank name, as when the item's row is gone from Item, leaves txtPartNo as it stands.
    const QString name = q.value(12).toString().trimmed();
    if (!name.isEmpty())
        txtPartNo->setText(name);
    txtRem->setText(q.value(13).toString().trimmed());
    showStoredSheet(q.value(14), q.value(15));
    return true;
}

// Rejected may equal the challan quantity but not exceed it: with 50 received, typing 60 brings
// the message and puts 50 in the field. Nothing is compared while either text is not a valid
// number, for instance when the field is empty.
void frmInspectionSC::rejectedChanged()
{
    const QString qty = txtDCqty->text();
    const Decimal rej = parseNumber(txtRejQty->text());
    const Decimal limit = parseNumber(qty);
    if (rej.isValid() && limit.isValid() && rej > limit) {
        msgStop(QStringLiteral("Rejected Qty Should not exceed ") + qty, messageTitle());
        // Keeps the correction from raising textChanged and running this check a second time.
        const QSignalBlocker b(txtRejQty);
        txtRejQty->setText(qty);
    }
}

// The checks run from the entry's fields to the dimensions, the number and the confirmation. The
// first one that fails returns false before anything is written.
bool frmInspectionSC::cmdSave_Click()
{
    const bool adding = cmdSave->text() == SaveCaption;
    if (!entryComplete(adding, QStringLiteral("Enter the Inspection Number ")))
        return false;
    const QString t = messageTitle();
    for (int row = 1; row < msflex->Rows(); ++row) {
        // The test is on the value, not on blank text, so a dimension of 0 is refused too. Row 0
        // is the heading.
        if (leadingValue(msflex->TextMatrix(row, ColDim)).isZero()) {
            msgBox(QStringLiteral("You must fill 'Dimension' column !!!"), MsgButtons::Ok, MsgIcon::Exclamation, t);
            return false;
        }
    }
    // A new report has key 0. A stored one passes its own id, so that its own number can be told
    // from one held by another report.
    const int key = adding ? 0 : txtID->text().toInt();
    if (!numberFree(subContractNoTaken(prod().dbconnection, txtInsNo->text(), key), CommonNoTakenText))
        return false;
    if (!msgYesNo(QStringLiteral("Store the data ?"), t))
        return false;

    SubContractReport rep;
    rep.dcId = m_dcId;
    rep.suppId = m_suppId;
    rep.insNo = txtInsNo->text().trimmed();
    rep.insDate = dtpInsDate->date();
    // The date is read back from the text shown, so the pattern has to match the one the field is
    // filled with; a text that does not match gives an invalid date.
    rep.dcDate = QDate::fromString(txtDCdate->text(), QStringLiteral("dd/MM/yyyy"));
    rep.dcNo = receiptNo(prod(), m_dcId);
    takeSheet(rep);
    // The rejected quantity is optional, and an empty field is stored as 0.
    rep.rejQty = txtRejQty->text().trimmed().isEmpty() ? 0.0 : parseNumber(txtRejQty->text()).toDouble();
    SubContractReportWrite write(rep);
    const DocOutcome o = saveDocument(prod().dbconnection, write, adding, key);
    if (!outcomeStored(o))
        return false;
    loadInspectors();
    // The key comes from the outcome because a new report went in with key 0.
    markStored(o.key);
    return true;
}

InspectionPrint frmInspectionSC::printData()
{
    InspectionPrint p = printHeader();
    // The order of the receipt chosen: another sub-contractor's receipt may carry the same number.
    p.cells.insert(QStringLiteral("E11"),
                   prod().Retrieve_Name(QStringLiteral("SELECT PONo FROM DcSubConIncoming WHERE DcId = ?"), {m_dcId}));
    // For challan 17 the cell reads "17, Dt. " followed by the date as shown on the screen.
    p.cells.insert(QStringLiteral("E12"), receiptNo(prod(), m_dcId) + QStringLiteral(", Dt. ") + txtDCdate->text());
    p.cells.insert(QStringLiteral("J9"), QStringLiteral("   Supplier       :"));
    p.cells.insert(QStringLiteral("L9"), txtSupp->text());
    p.cells.insert(QStringLiteral("J10"), QStringLiteral("   Cust. Code  :"));
    p.cells.insert(QStringLiteral("L10"),
                   prod().Retrieve_Name(QStringLiteral("SELECT custcode FROM Supplier WHERE SuppId = ?"), {m_suppId}));
    p.cells.insert(QStringLiteral("L11"), QStringLiteral("SUB-CONTRACT"));
    return p;
}

// Enter in the rejected quantity is consumed here, so the base class does not act on it as well.
bool frmInspectionSC::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtRejQty && enterPressed(e)) {
        txtRem->setFocus();
        return true;
    }
    return ChallanInspection::eventFilter(watched, e);
}

} // namespace velto
