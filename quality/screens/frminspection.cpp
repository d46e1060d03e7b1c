/*
 * Runs the screen on which a random-sample inspection report is entered, looked up, changed and
 * printed. The choices build on each other: the DC type decides which challan tables are read, the
 * challan brings its date, customer and items, and the item leads to a quantity and a lookup for a
 * stored report. showReport fills the screen from such a report. m_dcId and m_custId carry the
 * challan and customer between these steps, and m_shownType is -1 until a stored report is shown
 * or a save succeeds. The caption of cmdSave tells a new report from a stored one.
 */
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
// dcType is the position in the DC type box, where 1 is Labour. Every other value, even the -1 of
// an empty choice, gives the DcInv tables, so a caller that needs a real choice has to check the
// index first.
ChallanTables challanTables(int dcType)
{
    if (dcType == 1)
        return {QStringLiteral("DcOutgoingInv"), QStringLiteral("DcId"), QStringLiteral("DcOutgoingSubInv")};
    return {QStringLiteral("DcInv"), QStringLiteral("DcInvId"), QStringLiteral("DcInvSub")};
}


} // namespace

frmInspection::frmInspection(QWidget* parent)
    : ChallanInspection(QStringLiteral("frmInspection"), QStringLiteral("mnuInsMfgLabRand"), QStringLiteral("Inspection"),
                        parent)
{
    setHelpPage(QStringLiteral("TransInsRand.htm"));
    QGridLayout* fl = addFrame(QStringLiteral("Final Inspection Report (Random Samples)"));
    QWidget* frame = fl->parentWidget();

    txtCust = addChoosers(frame, {QStringLiteral("Manufacturing"), QStringLiteral("Labour")}, "txtCust");
    // The challan box lists a whole year's challans: its width comes from the layout.
    widthFromLayout(cmbDcNo);

    QGroupBox* numbers = addNumbers(frame, QStringLiteral("Inspection Auto Running No."), QStringLiteral("Date"), 20);
    addInspector(frame);

    placeFields(fl,
                {QStringLiteral("DC Type"), QStringLiteral("DC No."), QStringLiteral("DC Date"), QStringLiteral("Inspected By"),
                 QStringLiteral("Customer"), QStringLiteral("Item Code / Part No."), QStringLiteral("Item Name"),
                 QStringLiteral("Qty.")},
                txtCust, numbers);
    fl->addWidget(txtDCqty, 3, 3);

    addSheet(SheetConfig{});

    // m_sheet is dereferenced here, so the sheet has to exist by now, and addRemarksRow has to
    // follow because it takes the link made here. A blank customer box counts as no customer even
    // if m_custId still holds an id.
    makeCommonData(this, *m_sheet, [this] { return txtCust->text().trimmed().isEmpty() ? 0 : m_custId; },
                   [this] { return chosenItem(); });
    addRemarksRow(lblLoadInsCommon);
    m_root->addWidget(lstInsCommon);

    addButtons();
    placeButtons({cmdNew, cmdSave, cmdPrint, cmdMoveFirst, cmdDelRow});
    keepPlaceWhenHidden({correspondenceLabel()});

    connect(cmbDCtype, &QComboBox::activated, this, [this] { cmbDCtype_Click(); });
    connect(cmdMoveFirst, &QPushButton::clicked, this, [this] { cmdMoveFirst_Click(); });
    connectControls();
    lstInsCommon->installEventFilter(this);
}

frmInspection::~frmInspection() = default;

void frmInspection::onLoad()
{
    openToday();
    // The first report's kind of challan is the likely one.
    bool ok = false;
    const QVariant first =
        docsql::scalar(prod().dbconnection, QStringLiteral("SELECT dctype FROM Inspection WHERE Id = 1"), {}, &ok);
    if (!ok)
        errorTail(QStringLiteral("The first report could not be read"), -1);
    if (ok && first.isValid()) {
        // Any type other than 0 selects Labour. setCurrentIndex does not send activated, the
        // signal the constructor connected, so the handler is called by hand.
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
        // With this right a new report may be saved but a stored one not modified: the caption
        // "&Save" enables the button, "&Modify" disables it.
        cmdSave->setEnabled(saveCaption);
        cmdNew->setEnabled(true);
    } else {
        cmdSave->setEnabled(true);
        cmdNew->setEnabled(true);
    }
    // Comes after the rights so that it overrides them: without a challan of the chosen kind there
    // is nothing to report on, and even full rights leave both buttons off. With no DC type chosen
    // the flag is ignored.
    if (cmbDCtype->currentIndex() >= 0 && m_noChallans) {
        cmdSave->setEnabled(false);
        cmdNew->setEnabled(false);
    }
    refreshCorrespondenceLabel(!saveCaption);
}

std::optional<QString> frmInspection::proposedNo()
{
    return proposedFinalNo(prod().dbconnection, FinalTable::Random, Clock::today());
}

void frmInspection::focusRefused(const QString& field)
{
    if (field == QStringLiteral("number"))
        cmbDcNo->setFocus();
    if (field == QStringLiteral("quantity"))
        showChallanQtyAgain();
}

// The stored report's own kind goes before the DC type box, because showReport does not set that
// box; for a new report m_shownType is -1 and the box decides. A failed read leaves the old
// quantity standing.
void frmInspection::showChallanQtyAgain()
{
    // Only the quantity is the challan's: the number, the inspector, the remarks and
    // the sheet keep what was typed.
    const int type = m_shownType >= 0 ? m_shownType : cmbDCtype->currentIndex();
    bool ok = false;
    const QVariant qty = randomChallanQty(prod().dbconnection, type, cmbDcNo->currentText(), m_custId,
                                          itemData(cmbComp, cmbComp->currentIndex()), &ok);
    if (!ok) {
        errorTail(QStringLiteral("The challan's item could not be read"), -1);
        msgStop(QStringLiteral("The challan's item could not be read."), messageTitle());
        return;
    }
    txtDCqty->setText(storedNumberText(qty));
}

void frmInspection::clearParty()
{
    txtCust->clear();
    m_custId = 0;
}

void frmInspection::cmbDCtype_Click()
{
    if (cmbDCtype->currentIndex() < 0)
        return;
    const ChallanTables t = challanTables(cmbDCtype->currentIndex());
    // One entry per challan number, carrying the challan's id. A busy year has
    // thousands: they are read when the user first reaches the box.
    {
        const QSignalBlocker b(cmbDcNo);
        // Where two challans share a number, MIN keeps the smaller key: keys 12 and 15 under "A7"
        // become one entry with 12.
        defer_combo(prod(), cmbDcNo,
                    QStringLiteral("SELECT MIN(%1), DcNo FROM %2 WHERE trim(DcNo) <> '' GROUP BY DcNo ORDER BY DcNo")
                        .arg(t.key, t.head));
    }
    bool ok = false;
    const QVariant any = docsql::scalar(
        prod().dbconnection, QStringLiteral("SELECT 1 FROM %1 WHERE trim(DcNo) <> '' LIMIT 1").arg(t.head), {}, &ok);
    if (!ok)
        errorTail(QStringLiteral("The challans could not be read"), -1);
    // Set before cmdNew_Click because setButtons reads it.
    m_noChallans = !any.isValid();
    cmdNew_Click();
    if (m_noChallans) {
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
    // Forgets the kind of the last stored report before the new one starts; otherwise printing and
    // the re-reading of the quantity would go on using it.
    m_shownType = -1;
    startNewReport();
}

void frmInspection::cmbDcNo_Click()
{
    if (!takeChallan())
        return;
    const ChallanTables t = challanTables(cmbDCtype->currentIndex());
    QSqlQuery q(prod().dbconnection);
    // The left join keeps a challan whose customer is not in Customer: the id is still taken and
    // the name stays blank. If no row comes back, date and customer remain as they were.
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
        showChallanDate(storedDate(q.value(0)));
        m_custId = q.value(1).toLongLong();
        txtCust->setText(q.value(2).toString());
    }
    loadItems(QStringLiteral("SELECT l.ItemId, i.ItemCode FROM %1 l JOIN Item i ON i.ItemId = l.ItemId WHERE l.%2 = ? "
                             "ORDER BY l.SlNo")
                  .arg(t.lines, t.key));
}

void frmInspection::cmbComp_Click()
{
    const ChallanTables t = challanTables(cmbDCtype->currentIndex());
    showItem(QStringLiteral("SELECT Qty FROM %1 WHERE %2 = ? AND ItemId = ? ORDER BY SlNo LIMIT 1").arg(t.lines, t.key),
             RandomItemNameMissingText, QStringLiteral("challan"), false, [this](int itemId) {
                 return findRandomReport(prod().dbconnection, cmbDCtype->currentIndex(), cmbDcNo->currentText(), itemId);
             });
}

// The values are read by position, so the column order of the SELECT and the q.value numbers must
// change together. When the read fails, the method returns before it touches a box.
bool frmInspection::showReport(int id)
{
    QSqlQuery q(prod().dbconnection);
    if (!readStoredReport(q, QStringLiteral("SELECT r.Id, r.InsNo, r.InsDate, r.InsBy, r.DcNo, r.Qty, r.DcDate, r.CustId, c.CustName, "
                                            "r.ItemId, i.ItemCode, i.ItemName, r.Remarks, r.TotRows, r.InsData, r.dctype "
                                            "FROM Inspection r LEFT JOIN Customer c ON c.CustId = r.CustId "
                                            "LEFT JOIN Item i ON i.ItemId = r.ItemId WHERE r.Id = ?"), id))
        return false;
    {
        // Without the blockers the boxes would signal these changes like a choice of another
        // challan or item while the stored report is still being put on the screen.
        const QSignalBlocker a(cmbDcNo), b(cmbComp);
        // The challan list is read late, so it has to be loaded before findText can match.
        ensure_combo(cmbDcNo);
        const int dcIndex = cmbDcNo->findText(q.value(4).toString().trimmed(), Qt::MatchFixedString);
        cmbDcNo->setCurrentIndex(dcIndex);
        if (dcIndex < 0)
            cmbDcNo->setEditText(q.value(4).toString());
        else
            m_dcId = itemData(cmbDcNo, dcIndex);
        chooseItem(q.value(9), q.value(10));
    }
    txtDCqty->setText(storedNumberText(q.value(5)));
    txtDCdate->setText(storedDate(q.value(6)).toString(QStringLiteral("dd/MM/yyyy")));
    m_custId = q.value(7).toLongLong();
    txtCust->setText(q.value(8).toString());
    txtPartNo->setText(q.value(11).toString().trimmed());
    txtRem->setText(q.value(12).toString().trimmed());
    m_shownType = q.value(15).toInt();
    showStoredSheet(q.value(13), q.value(14));
    return true;
}

void frmInspection::cmdMoveFirst_Click()
{
    if (cmbComp->currentIndex() < 0 || cmbDCtype->currentIndex() < 0) {
        setButtons();
        return;
    }
    // The result has three meanings: below 0 a failed read, 0 no report, above 0 the report's id.
    // After the failure message a negative id still reaches the else branch below, so the screen's
    // content stays and only the buttons are refreshed.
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

// The checks come before the question and the question before the write, so a refusal at any of
// these points stores nothing. False is returned for a failed check, for a No and for a failed
// write alike.
bool frmInspection::cmdSave_Click()
{
    const bool adding = cmdSave->text() == SaveCaption;
    if (!entryComplete(adding, QStringLiteral("Enter the Inspection Number...")))
        return false;
    const QString t = messageTitle();
    if (m_sheet->firstBlankDimensionRow() > 0) {
        msgBox(QStringLiteral("You must fill 'Dimension' column !!!"), MsgButtons::Ok, MsgIcon::Exclamation, t);
        return false;
    }
    const int key = adding ? 0 : txtID->text().toInt();
    if (!numberFree(finalNoTaken(prod().dbconnection, FinalTable::Random, txtInsNo->text(), dtpInsDate->date(), key),
                    FinalNoTakenText))
        return false;
    if (!msgYesNo(QStringLiteral("Store the data ?"), t))
        return false;

    RandomReport rep;
    // A modified report keeps the kind it was stored with: type 0 stays 0 even if the box now
    // stands on 1.
    rep.dcType = adding ? cmbDCtype->currentIndex() : m_shownType;
    rep.custId = m_custId;
    rep.insNo = txtInsNo->text().trimmed();
    rep.insDate = dtpInsDate->date();
    // Must match the pattern showReport writes into the box; with another pattern fromString gives
    // an invalid date.
    rep.dcDate = QDate::fromString(txtDCdate->text(), QStringLiteral("dd/MM/yyyy"));
    rep.dcNo = cmbDcNo->currentText().trimmed();
    takeSheet(rep);
    RandomReportWrite write(rep);
    const DocOutcome o = saveDocument(prod().dbconnection, write, adding, key);
    if (!outcomeStored(o))
        return false;
    loadInspectors();
    m_shownType = rep.dcType;
    markStored(o.key);
    return true;
}

InspectionPrint frmInspection::printData()
{
    InspectionPrint p = printHeader();
    const int type = m_shownType >= 0 ? m_shownType : cmbDCtype->currentIndex();
    const ChallanTables t = challanTables(type);
    // m_dcId is a key within the table of its own kind, so type and m_dcId must belong together;
    // the same key in the other table would be a different challan.
    p.cells.insert(QStringLiteral("E11"),
                   prod().Retrieve_Name(QStringLiteral("SELECT PONo FROM %1 WHERE %2 = ?").arg(t.head, t.key), {m_dcId}));
    p.cells.insert(QStringLiteral("E12"), cmbDcNo->currentText() + QStringLiteral(", Dt. ") + txtDCdate->text());
    p.cells.insert(QStringLiteral("L9"), txtCust->text());
    p.cells.insert(QStringLiteral("L10"),
                   prod().Retrieve_Name(QStringLiteral("SELECT vendcode FROM Customer WHERE CustId = ?"), {m_custId}));
    p.cells.insert(QStringLiteral("L11"), type == 1 ? QStringLiteral("Labour") : QStringLiteral("Manufacturing"));
    p.samplesAsText = true;
    return p;
}

bool frmInspection::eventFilter(QObject* watched, QEvent* e)
{
    // Closes the list once the focus that click gave it moves elsewhere. Hiding does not use up
    // the event; the base class still decides whether it goes on.
    if (watched == lstInsCommon && e->type() == QEvent::FocusOut)
        lstInsCommon->hide();
    return ChallanInspection::eventFilter(watched, e);
}

} // namespace velto
