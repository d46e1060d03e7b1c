/*
 * Runs the entry screen for an inspection sheet of serially numbered pieces, whose sample columns
 * are headed by counting on from the number in txtSno. The item list depends on what is open,
 * visible items for a new sheet and every item for a stored one, so onNewDocument and showDocument
 * each set it again. Choosing an item reads its name and, on a new sheet only, fills the grid; on
 * a stored sheet lockChoice keeps customer and item closed. validateDocument and numberTaken hold
 * the checks that makeWrite relies on. A search works within the item of its own box and can step
 * through several matching sheets.
 */
#include "quality/screens/frminspectioninde.h"

#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/platform/dates.h"
#include "core/platform/docsave.h"
#include "core/platform/recordset.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "quality/finalreports.h"
#include "quality/finalseries.h"
#include "quality/individualsheet.h"
#include "quality/inspectionprint.h"
#include "quality/randomreport.h"
#include "quality/screens/challanscreen.h"
#include "quality/screens/inspectionsheet.h"
#include "quality/sheetrules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velto {

using namespace quality;

namespace {
const QString IndeItemNameMissing = QStringLiteral(
    "ItemName does not exist for this Item. Close the Screen and edit the ItemName from   MENU  "
    "Master-->Production-->Component");
const QString IndeItemNameEmpty = QStringLiteral(
    "ItemName does not exist for this ItemCODE. Close this Screen and edit the ItemName from    MENU  "
    "Master-->Production-->Component ");

// The point argument decides whether a decimal point may be typed: the serial number and the
// search box go without it, the quantity has it. enterMovesFocus is off so that Enter is left to
// the screen, such as the step from txtDCqty to cmbCust in eventFilter.
QLineEdit* indeDigitsOnly(QLineEdit* box, bool point)
{
    KeyFilterOptions o;
    o.allowPoint = point;
    o.enterMovesFocus = false;
    DecimalKeyFilter::install(box, o);
    return box;
}

// Returns the box without a parent; the caller has to place it on the form, as the constructor
// does through addField.
QDateTimeEdit* indeDayBox(const char* name)
{
    auto* d = new QDateTimeEdit;
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMaximumWidth(200);
    return d;
}
} // namespace

frmInspectionInde::frmInspectionInde(QWidget* parent)
    : SheetDocumentScreen(QStringLiteral("frmInspectionInde"), QStringLiteral("mnuInsMfgLabIndivi"), parent)
{
    DocDecl d = sheetDeclaration(QStringLiteral("InspectionInde"), QStringLiteral("Are you sure to save the editing ?"),
                                 QStringLiteral("Records Modified"));
    d.quietWhenEmptyAtLoad = true;
    setDeclaration(d);
    setCaptions(QStringLiteral("Final Inspection Report (Individual Samples)"), QStringLiteral("Search the SlNo."));
    setHelpPage(QStringLiteral("TransInsIndivi.htm"));
    txtGO->setMaxLength(9);
    indeDigitsOnly(txtGO, false);

    txtSheetno = addNumberBox(QStringLiteral("txtSheetno"), QStringLiteral("INS.  NO."), NumberKeys::Any, 0);
    txtSheetno->setMaxLength(20);
    dtpSheetDate = addDateBox(QStringLiteral("dtpSheetDate"), QStringLiteral("DATE"), false, 1);
    cmbCust = addMasterBox(QStringLiteral("cmbCust"), QStringLiteral("Customer"), 240, 0);
    txtvendcode = addTextBox(QStringLiteral("txtvendcode"), QStringLiteral("V.C."), 50, 1);
    cmbComp = addMasterBox(QStringLiteral("cmbComp"), QStringLiteral("Item Code / Part No."), 240, 0);
    txtPartNo = addTextBox(QStringLiteral("txtPartNo"), QStringLiteral("Item Name"), 200, 1);
    txtSno = indeDigitsOnly(addTextBox(QStringLiteral("txtSno"), QStringLiteral("Ins. Sheet Sl.No."), 9, 0), false);
    txtBatchNo = addTextBox(QStringLiteral("txtBatchNo"), QStringLiteral("BATCH NO."), 50, 1);
    txtDCNo = addTextBox(QStringLiteral("txtDCNo"), QStringLiteral("DC No."), 50, 0);
    dtpDCDate = indeDayBox("dtpDCDate");
    addField(QStringLiteral("DC Date"), dtpDCDate, 1);
    txtDCqty = indeDigitsOnly(addTextBox(QStringLiteral("txtDCqty"), QStringLiteral("Qty."), 12, 0), true);
    txtDesc = addTextBox(QStringLiteral("txtDesc"), QStringLiteral("DESCRIPTION"), 200, 1);
    txtPOno = addTextBox(QStringLiteral("txtPOno"), QStringLiteral("P.O. NO.  "), 50, 0);
    addInspectorBox(QStringLiteral("InspectionInde"), 1);
    txtRem = addTextBox(QStringLiteral("txtRem"), QStringLiteral("*  Remarks"), 200, 0);
    txtID = addIdBox(QStringLiteral("txtID"), QStringLiteral("Id"), 1);
    // The vendcode comes from the chosen customer and the name from the chosen item, so neither is
    // open to typing; validateDocument refuses a sheet whose name box is empty.
    for (QLineEdit* shown : {txtvendcode, txtPartNo, txtID}) {
        shown->setEnabled(false);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    for (QLineEdit* narrow : {txtSheetno, txtSno, txtDCqty, txtID})
        narrow->setMaximumWidth(140);
    keepFigureWhole(txtDCqty, Figure::Quantity);

    // The search names the item whose pieces it looks through.
    cmbSrchComp = new QComboBox(this);
    cmbSrchComp->setObjectName(QStringLiteral("cmbSrchComp"));
    cmbSrchComp->setMinimumWidth(150);
    cmbSrchComp->setToolTip(QStringLiteral("Before Search select Part No."));
    // The item box holds every item of the master: its width is set by the layout,
    // not measured over ten thousand codes each time the screen opens.
    cmbSrchComp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    frameHeader(QStringLiteral("Inspection Heads"));
    // The cast holds only while the search frame is laid out with a QHBoxLayout. Positions 0 and 1
    // put the label and the item box ahead of what the frame already holds.
    auto* search = static_cast<QHBoxLayout*>(frameSearch(QStringLiteral("Search Ins. Sheet No."))->layout());
    search->insertWidget(0, new QLabel(QStringLiteral("Before Search select Part No."), this));
    search->insertWidget(1, cmbSrchComp);
    chkLockCOLS = new QCheckBox(QStringLiteral("Lock first  5 columns"), this);
    chkLockCOLS->setObjectName(QStringLiteral("chkLockCOLS"));
    extraRow()->addWidget(chkLockCOLS);

    makeSheet(SheetConfig{});  // typed straight into the cells
    // Tab goes from the remarks to the sheet, as on the other inspection screens; the
    // search boxes come after it.
    setTabOrder(txtRem, msflex->table());
    m_sheet->dropBlankLastRowOnMove();
    writePieceHeadings();
    // The choices are given as functions rather than values, so that they can be read at the time
    // they are needed. With no customer chosen the first returns 0 instead of asking for the key
    // at index -1.
    makeCommonData(
        this, *m_sheet,
        [this] { return cmbCust->currentIndex() < 0 ? qint64(0) : qint64(itemData(cmbCust, cmbCust->currentIndex())); },
        [this] { return chosenItem(); });
    extraRow()->addWidget(lblLoadInsCommon);
    extraRow()->addWidget(lstInsCommon);

    connect(txtSno, &QLineEdit::textChanged, this, [this] { writePieceHeadings(); });
    // Ticked, the columns ahead of the first sample are locked; unticked, the count falls back to
    // 1, which leaves just the SlNo column locked.
    connect(chkLockCOLS, &QCheckBox::toggled, this, [this](bool on) { m_sheet->lockFirstColumns(on ? ColFirstSample : 1); });
    connect(cmbCust, &QComboBox::activated, this, [this] { cmbCust_Click(); });
    connect(cmbComp, &QComboBox::activated, this, [this] { cmbComp_Click(); });
    for (QObject* o : {static_cast<QObject*>(txtPOno), static_cast<QObject*>(txtRem), static_cast<QObject*>(lstInsCommon),
                       static_cast<QObject*>(cmbCust), static_cast<QObject*>(cmbComp)})
        o->installEventFilter(this);
}

frmInspectionInde::~frmInspectionInde() = default;


// Heads the sample columns with consecutive serial numbers: with 101 in txtSno the first reads
// 101, the next 102, and so on. An empty box converts to 0, so the headings then start at 0. The
// widths are fitted last because they depend on the new texts.
void frmInspectionInde::writePieceHeadings()
{
    QStringList h{QStringLiteral("SlNo"), QStringLiteral("Desc. "), QStringLiteral("Dimens"), QStringLiteral("Lo Tol "),
                  QStringLiteral("Hi Tol ")};
    const qint64 first = txtSno->text().trimmed().toLongLong();
    for (int c = ColFirstSample; c < SheetCols; ++c)
        h << QString::number(first + c - ColFirstSample);
    m_sheet->setHeadings(h);
    fitSheetColumns(msflex, h);
}

void frmInspectionInde::loadLists()
{
    // The master lists are read when the user first reaches a box: a shown sheet needs
    // only its own customer and item. The item list is set by what opens first, a new
    // sheet (the visible items) or a stored one (every item).
    const QSignalBlocker a(cmbCust), c(cmbSrchComp);
    loadCustomers();
    // Hidden items stay in the search list, so their stored sheets can still be looked for.
    defer_combo(prod(), cmbSrchComp, QStringLiteral("SELECT ItemId, ItemCode FROM Item ORDER BY ItemCode"));
}

void frmInspectionInde::loadCustomers()
{
    defer_combo(prod(), cmbCust, QStringLiteral("SELECT CustId, CustName FROM Customer ORDER BY CustName"));
}

void frmInspectionInde::onLoad()
{
    // The day is set ahead of the base class's load, so that a day which the load puts in the box
    // is not overwritten. The focus is set after it, so that the load cannot move it away again.
    dtpDCDate->setMaximumDate(Clock::today());
    dtpDCDate->setDate(Clock::today());
    SheetDocumentScreen::onLoad();
    txtSno->setFocus();
}

// Starts in the first row below the headings. With the first columns locked the cursor goes to the
// first sample column, otherwise to the description; std::max keeps it at or beyond ColDesc either
// way.
void frmInspectionInde::enterOwnGrid() { m_sheet->placeAt(1, std::max(int(ColDesc), chkLockCOLS->isChecked() ? int(ColFirstSample) : 1)); }

// Opens or closes together the entries that identify a sheet: customer, item, number and date.
// showDocument and onButtonsSet both apply it, so a sheet on screen is closed again whenever its
// buttons are set.
void frmInspectionInde::lockChoice(bool locked)
{
    cmbCust->setEnabled(!locked);
    cmbComp->setEnabled(!locked);
    setNumberAndDateEnabled(!locked);
}

void frmInspectionInde::onNewDocument()
{
    {
        // A new sheet offers the lists as they are when the user reaches them.
        const QSignalBlocker a(cmbCust), b(cmbComp);
        loadCustomers();
        // Replaces the full list that a shown sheet may have left in the box, so that a hidden
        // item is not offered for a new sheet.
        defer_combo(prod(), cmbComp, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode"));
    }
    dtpDCDate->setMaximumDate(Clock::today());
    dtpDCDate->setDate(Clock::today());
    const std::optional<QString> no = proposedFinalNo(prod().dbconnection, FinalTable::Individual, Clock::today());
    if (!no)
        tellNoNumberProposed(this, messageTitle());
    // Without a proposal the box is emptied, so the number of the sheet shown before is not left
    // on the new one.
    txtSheetno->setText(no.value_or(QString()));
    // A new sheet starts at the serial number, as the screen opens: after the shared
    // New has put the focus on the sheet number, which it leaves unselected then.
    QMetaObject::invokeMethod(this, [this] { txtSno->setFocus(); }, Qt::QueuedConnection);
}

void frmInspectionInde::showDocument(const Recordset& row)
{
    const auto v = [&row](const char* name) { return row.value(QLatin1String(name)); };
    showStoredHead(row);
    setBoxText(txtSno, storedNumberText(v("slno")));
    setBoxText(txtSheetno, v("SheetNo").toString());
    showStoredDay(dtpSheetDate, storedDate(v("SheetDate")));
    setBoxText(txtDCNo, v("DcNo").toString());
    showStoredDay(dtpDCDate, storedDate(v("DcDate")));
    setBoxText(txtDesc, v("desc").toString());
    setBoxText(txtBatchNo, v("Batchno").toString());
    setBoxText(txtPOno, v("pono").toString());
    {
        // The lists hold every customer and item while a sheet is shown: a hidden item
        // still names its sheets.
        const QSignalBlocker a(cmbCust), b(cmbComp);
        defer_combo(prod(), cmbComp, QStringLiteral("SELECT ItemId, ItemCode FROM Item ORDER BY ItemCode"));
        cmbCust->setCurrentIndex(Get_ListIndex_From_ItemData(cmbCust, v("CustId").toInt()));
        cmbComp->setCurrentIndex(Get_ListIndex_From_ItemData(cmbComp, v("ItemId").toInt()));
    }
    txtvendcode->setText(prod().Retrieve_Name(QStringLiteral("SELECT vendcode FROM Customer WHERE CustId = ?"),
                                              {v("CustId")}).trimmed());
    QString name;
    // The message is for one case: the read succeeded, the item is in the list and its name is
    // empty. An item missing from the list, with index -1, brings no message.
    if (readItemName(this, v("ItemId").toLongLong(), &name) && name.isEmpty() && cmbComp->currentIndex() >= 0)
        msgStop(IndeItemNameMissing, messageTitle());
    txtPartNo->setText(name);
    showStoredSheet(row);
    msflex->setRow(1);
    msflex->setCol(1);
    lockChoice(true);
}

void frmInspectionInde::onButtonsSet()
{
    // A shown sheet keeps its customer, item, number and date.
    if (!isNewState() && shownKey() > 0)
        lockChoice(true);
}

void frmInspectionInde::cmbCust_Click()
{
    if (cmbCust->currentIndex() < 0)
        return;
    const QString code = prod()
                             .Retrieve_Name(QStringLiteral("SELECT vendcode FROM Customer WHERE CustId = ?"),
                                            {itemData(cmbCust, cmbCust->currentIndex())})
                             .trimmed();
    if (!code.isEmpty())
        txtvendcode->setText(code);
    if (cmbComp->isEnabled())
        cmbComp->setFocus();
}

void frmInspectionInde::cmbComp_Click()
{
    if (cmbComp->currentIndex() < 0)
        return;
    const qint64 itemId = itemData(cmbComp, cmbComp->currentIndex());
    QString name;
    if (!readItemName(this, itemId, &name))
        return;
    // The name box is emptied so that validateDocument, which demands a name, refuses the sheet
    // until an item with one is chosen.
    if (name.isEmpty()) {
        txtPartNo->clear();
        msgStop(IndeItemNameMissing, messageTitle());
        return;
    }
    txtPartNo->setText(name);
    // Only a new sheet is filled from the item; a stored sheet keeps the measurements it was shown
    // with.
    if (isNewState())
        fillNewSheet(this, *m_sheet, itemId);
    txtDesc->setFocus();
}

// Always returns false, so that validateDocument can tell the user and refuse in one statement. A
// disabled widget cannot take the focus, hence it is enabled first; with a null focus nothing is
// enabled or moved.
bool frmInspectionInde::ask(const QString& text, MsgIcon icon, QWidget* focus)
{
    msgBox(text, MsgButtons::Ok, icon, messageTitle());
    if (focus) {
        focus->setEnabled(true);
        focus->setFocus();
    }
    return false;
}

bool frmInspectionInde::validateDocument()
{
    const auto blank = [](const QString& s) { return s.trimmed().isEmpty(); };
    if (blank(txtSno->text()))
        return ask(QStringLiteral("Enter the Serial Number..... "), MsgIcon::Exclamation, txtSno);
    if (blank(txtBatchNo->text()))
        return ask(QStringLiteral("Enter the Batch Number..... "), MsgIcon::Exclamation, txtBatchNo);
    if (blank(txtSheetno->text()))
        return ask(QStringLiteral("Enter the Inspection Number..... "), MsgIcon::Exclamation, nullptr);
    if (blank(txtDCNo->text()))
        return ask(QStringLiteral("Please Enter a DC Number....."), MsgIcon::Question, txtDCNo);
    // Blank::Refused makes an empty box invalid too, so this one test covers both a missing and an
    // unreadable quantity.
    if (!parseNumber(txtDCqty->text(), Blank::Refused).isValid())
        return ask(QStringLiteral("Please Enter a DC Quantity....."), MsgIcon::Question, txtDCqty);
    // On a stored sheet null is passed, because ask would otherwise enable a box that lockChoice
    // has closed.
    if (cmbCust->currentIndex() < 0)
        return ask(QStringLiteral("Please Select Customer Name....."), MsgIcon::Question, isNewState() ? cmbCust : nullptr);
    if (cmbComp->currentIndex() < 0)
        return ask(QStringLiteral("Please Select Item Name....."), MsgIcon::Question, isNewState() ? cmbComp : nullptr);
    if (blank(txtPartNo->text()))
        return ask(IndeItemNameEmpty, MsgIcon::Critical, nullptr);
    if (blank(txtDesc->text()))
        return ask(QStringLiteral(" Please Type the Description ..... "), MsgIcon::Critical, txtDesc);
    if (blank(txtPOno->text()))
        return ask(QStringLiteral("Please Enter the PO Number....."), MsgIcon::Critical, txtPOno);
    if (blank(cmbInsBy->currentText()))
        return ask(QStringLiteral("Enter the Person who has made the Inspection....."), MsgIcon::Question, cmbInsBy);
    return dimensionsFilled();
}

// The sheet's date goes into the lookup along with its number. The key of a stored sheet is passed
// so that its own row can be told from another's; a new sheet passes 0.
bool frmInspectionInde::numberTaken(bool adding)
{
    const std::optional<bool> taken = finalNoTaken(prod().dbconnection, FinalTable::Individual, txtSheetno->text(),
                                                   dtpSheetDate->date(), adding ? 0 : shownKey());
    if (!tellNumberTaken(this, taken, FinalNoTakenText, messageTitle()))
        return false;
    txtDCNo->setFocus();
    return true;
}

// The customer's key is read without an index check, so validateDocument has to have passed first.
// takeSheet has to run before s is moved into the write object.
std::unique_ptr<DocumentWrite> frmInspectionInde::makeWrite()
{
    IndividualSheet s;
    s.custId = itemData(cmbCust, cmbCust->currentIndex());
    s.custName = cmbCust->currentText().trimmed();
    s.sheetNo = txtSheetno->text();
    s.slno = parseNumber(txtSno->text()).toDouble();
    s.batchNo = txtBatchNo->text();
    s.poNo = txtPOno->text();
    s.desc = txtDesc->text();
    s.sheetDate = dtpSheetDate->date();
    s.dcNo = txtDCNo->text();
    s.dcDate = dtpDCDate->date();
    takeSheet(s);
    return std::make_unique<IndividualSheetWrite>(std::move(s));
}

// Looks for a serial number within the item of the search box and returns the key still to be
// shown, or -1 when there is none. The box's text must match its selected entry: if entry 4 is
// selected but the text names entry 7, findText gives 7 and the search is refused.
int frmInspectionInde::findDocument(const QString& text)
{
    // The search reads the item of the search box, not the sheet's own.
    if (cmbSrchComp->currentIndex() < 0
        || cmbSrchComp->findText(cmbSrchComp->currentText(), Qt::MatchFixedString) != cmbSrchComp->currentIndex()) {
        msgStop(QStringLiteral("Check the ItemName. You selected!!!"), messageTitle());
        return -1;
    }
    const Decimal serial = parseNumber(text, Blank::Refused);
    if (!serial.isValid())
        return -1;
    bool ok = false;
    const QList<int> found =
        sheetsBySerial(prod().dbconnection, itemData(cmbSrchComp, cmbSrchComp->currentIndex()), serial.toDouble(), &ok);
    if (!ok) {
        errorTail(QStringLiteral("The inspection sheets could not be searched"), -1);
        msgStop(QStringLiteral("The inspection sheets could not be searched."), messageTitle());
        return -1;
    }
    // Nothing found leaves the screen as it is.
    if (found.isEmpty())
        return -1;
    // Shows each match but the last and asks whether to go on. For keys 12, 30 and 41, 12 is
    // shown, Yes shows 30, and a second Yes ends the loop and returns 41 to the caller; No at 30
    // returns -1 and 30 stays on screen. A single match skips the loop and is returned directly.
    for (int i = 0; i + 1 < found.size(); ++i) {
        if (!showKey(found[i]))
            continue;
        SetButtonsByRights();
        if (!msgYesNo(QStringLiteral("Do you want to display Another?"), messageTitle()))
            return -1;  // the one on screen stays
    }
    return found.last();
}

InspectionPrint frmInspectionInde::printData()
{
    InspectionPrint p = printSheet(this, txtSheetno->text(), dtpSheetDate->date());
    // Copies the piece headings from row 0 of the grid into row 15 of the print, from column G
    // onwards: with serial number 101, G15 gets 101 and H15 gets 102.
    for (int c = ColFirstSample; c < SheetCols; ++c)
        p.cells.insert(QStringLiteral("%1%2").arg(QChar('G' + c - ColFirstSample)).arg(15), msflex->TextMatrix(0, c));
    p.cells.insert(QStringLiteral("E11"), txtPOno->text());
    p.cells.insert(QStringLiteral("E12"),
                   txtDCNo->text() + QStringLiteral(", Dt. ") + dtpDCDate->date().toString(QStringLiteral("dd/MM/yyyy")));
    p.cells.insert(QStringLiteral("L9"), cmbCust->currentText());
    p.cells.insert(QStringLiteral("L10"), txtvendcode->text());
    p.cells.insert(QStringLiteral("J11"), QStringLiteral("   Description   :"));
    p.cells.insert(QStringLiteral("L11"), txtDesc->text());
    p.cells.insert(QStringLiteral("J13"), QStringLiteral("   BatchNo   :"));
    p.cells.insert(QStringLiteral("L13"), txtBatchNo->text());
    p.samplesAsText = true;
    return p;
}

void frmInspectionInde::printDocument() { printInsRpt(this, printData()); }

bool frmInspectionInde::eventFilter(QObject* watched, QEvent* e)
{
    // Hiding the list does not consume the event; it still goes on to the base class below.
    if (watched == lstInsCommon && e->type() == QEvent::FocusOut) {
        lstInsCommon->hide();
    } else if (enterPressed(e)) {
        if (watched == txtPOno) {
            enterOwnGrid();
            return true;
        }
        // The challan's quantity is the last of the challan's boxes: the customer the
        // challan came from is chosen next.
        if (watched == txtDCqty && cmbCust->isEnabled()) {
            // While a stored sheet keeps cmbCust disabled this case does not apply, and the base
            // class handles the key instead.
            cmbCust->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Enter in the customer or item box chooses the entry shown.
        if (watched == cmbCust) {
            cmbCust_Click();
            return true;
        }
        if (watched == cmbComp) {
            cmbComp_Click();
            return true;
        }
        // Enter is consumed even when Save is disabled, so the focus then stays in the remarks.
        if (watched == txtRem) {
            if (cmdSave->isEnabled())
                cmdSave->setFocus();
            return true;
        }
    }
    return SheetDocumentScreen::eventFilter(watched, e);
}

} // namespace velto
