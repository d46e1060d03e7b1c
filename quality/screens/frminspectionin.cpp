/*
 * Runs the entry screen for an inspection report that belongs to a customer and an item, with one
 * sheet of measurements below the header boxes. Choosing an item reads its name and its template
 * and fills the sheet, while showing a stored report sets the same boxes with their signals
 * blocked and takes the sheet from the stored row. The checks that saving needs sit in
 * validateDocument and numberTaken; makeWrite reads the boxes without testing them again. The
 * constructor builds the boxes first and the grid after them, since headings and widths are set on
 * the finished grid.
 */
#include "quality/screens/frminspectionin.h"

#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/platform/docsave.h"
#include "core/platform/messages.h"
#include "core/platform/recordset.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "quality/commonreport.h"
#include "quality/inspectionprint.h"
#include "quality/inspectref.h"
#include "quality/screens/challanscreen.h"
#include "quality/screens/inspectionsheet.h"
#include "quality/sheetrules.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>

namespace velto {

using namespace quality;

namespace {
const QString ItemNameMissingText = QStringLiteral(
    "ItemName does not exist for this ItemCODE. Close the Screen and edit the ItemName from   MENU  "
    "Master-->Production-->Component");
const QString CustomersSql = QStringLiteral("SELECT CustId, CustName FROM Customer ORDER BY CustName");
// Hidden items are left out, so a stored report whose item has since been hidden comes up with
// index -1 in cmbComp, and validateDocument refuses it until an item is chosen.
const QString ItemsSql = QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode");
} // namespace

frmInspectionIn::frmInspectionIn(QWidget* parent)
    : SheetDocumentScreen(QStringLiteral("frmInspectionIn"), QStringLiteral("mnuInsCommon"), parent)
{
    DocDecl d = sheetDeclaration(QStringLiteral("InspectionIn"), QStringLiteral("Are you sure to Modify ?"),
                                 QStringLiteral("Record Stored successfully ."));
    d.modifyShowsBrowsePosition = true;
    d.messages.notFound = QStringLiteral(" NO Inspection Report exists with this No.");
    setDeclaration(d);
    setCaptions(QStringLiteral("Inspection Report - Common"), QStringLiteral("Search Inspection Report No."));
    setHelpPage(QStringLiteral("TransInsRand.htm"));
    txtGO->setMaxLength(20);

    txtInsNo = addNumberBox(QStringLiteral("txtInsNo"), QStringLiteral("Inspection Report No"), NumberKeys::Any, 0);
    txtID = addIdBox(QStringLiteral("txtID"), QStringLiteral("Id"), 1);
    dtpInsDate = addDateBox(QStringLiteral("dtpInsDate"), QStringLiteral("Date"), false, 1);
    cmbCustomer = addMasterBox(QStringLiteral("cmbCustomer"), QStringLiteral("Customer"), 260, 0);
    txtDCqty = addTextBox(QStringLiteral("txtDCqty"), QStringLiteral("Qty."), 10, 1);
    txtDCqty->setMaximumWidth(140);
    KeyFilterOptions q;
    q.enterMovesFocus = false;
    DecimalKeyFilter::install(txtDCqty, q);
    keepFigureWhole(txtDCqty, Figure::Quantity);
    cmbComp = addMasterBox(QStringLiteral("cmbComp"), QStringLiteral("Item Code / Part No."), 260, 0);
    addInspectorBox(QStringLiteral("InspectionIn"), 1);
    txtPartNo = addTextBox(QStringLiteral("txtPartNo"), QStringLiteral("Item Name"), 200, 0);
    txtPartNo->setReadOnly(true);
    txtPartNo->setFocusPolicy(Qt::NoFocus);
    txtRem = addTextBox(QStringLiteral("txtRem"), QStringLiteral("*  Remarks"), 200, 1);

    SheetConfig c;
    c.typing = SheetConfig::Typing::Editor;
    c.descLimit = 15;
    makeSheet(c);
    const QStringList headings = finalHeadings();
    m_sheet->setHeadings(headings);
    // Narrow columns, as wide as their headings need in the grid's bold heading font.
    QFont bold = msflex->table()->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // Gives a column the larger of its least width and its heading's width plus 14. With a least
    // width of 58, a heading 40 wide gives 54 and the column stays at 58; one 60 wide gives 74.
    const auto fit = [&](int col, int least) {
        msflex->setColWidth(col, std::max(least, fm.horizontalAdvance(headings[col]) + 14));
    };
    fit(0, 40);
    fit(1, 130);
    for (int col = 2; col < SheetCols; ++col)
        fit(col, 58);

    // A choice by the mouse or the arrow keys; showing a report sets the box quietly.
    connect(cmbComp, &QComboBox::activated, this, [this] { cmbComp_Choose(); });
    msflex->editor()->installEventFilter(this);
}

frmInspectionIn::~frmInspectionIn() = default;

QLineEdit* frmInspectionIn::txtEdit() const { return msflex->editor(); }

void frmInspectionIn::loadLists()
{
    // Both lists are read when the user first reaches them: a shown report needs only
    // its own customer and item.
    const QSignalBlocker a(cmbCustomer), b(cmbComp);
    defer_combo(prod(), cmbCustomer, CustomersSql);
    defer_combo(prod(), cmbComp, ItemsSql);
}

// Puts the focus on Save rather than in a cell; when Save is disabled the focus stays where it is.
void frmInspectionIn::enterOwnGrid()
{
    if (cmdSave->isEnabled())
        cmdSave->setFocus();
}

void frmInspectionIn::onNewDocument()
{
    const QSignalBlocker a(cmbCustomer), b(cmbComp);
    cmbCustomer->setCurrentIndex(-1);
    cmbComp->setCurrentIndex(-1);
    txtPartNo->clear();
    // An empty result means that no number could be proposed: the user is told and the box is left
    // empty, which validateDocument refuses until a number is typed.
    const std::optional<int> no = proposedCommonNo(prod().dbconnection);
    if (!no)
        tellNoNumberProposed(this, title());
    txtInsNo->setText(no ? QString::number(*no) : QString());
    cmbCustomer->setFocus();
}

// Fills the boxes from the stored row and the sheet last. The item's name is not taken from the
// row but read afresh from Item by ItemId, so a name changed in the master shows its new text on
// old reports.
void frmInspectionIn::showDocument(const Recordset& row)
{
    showStoredHead(row);
    setBoxText(txtInsNo, row.value(QStringLiteral("InsNo")).toString());
    showStoredDay(dtpInsDate, storedDate(row.value(QStringLiteral("InsDate"))));
    {
        // A customer removed or an item hidden since leaves its box without a choice.
        const QSignalBlocker a(cmbCustomer), b(cmbComp);
        cmbCustomer->setCurrentIndex(Get_ListIndex_From_ItemData(cmbCustomer, row.value(QStringLiteral("CustId")).toInt()));
        cmbComp->setCurrentIndex(Get_ListIndex_From_ItemData(cmbComp, row.value(QStringLiteral("ItemId")).toInt()));
    }
    bool ok = false;
    const QString name = docsql::scalar(prod().dbconnection, QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"),
                                        {row.value(QStringLiteral("ItemId"))}, &ok)
                             .toString()
                             .trimmed();
    if (!ok)
        errorTail(QStringLiteral("The item's name could not be read"), -1);
    // Another report's name never stands beside this one's item.
    txtPartNo->setText(name);
    showStoredSheet(row);
}

// Reads everything before it touches the sheet: the name first, then the template, and each
// failure returns ahead of fillTemplate. The sheet therefore changes only when both reads
// succeeded and the item has a name.
void frmInspectionIn::cmbComp_Choose()
{
    if (cmbComp->currentIndex() < 0)
        return;
    const int itemId = itemData(cmbComp, cmbComp->currentIndex());
    bool ok = false;
    const QString name =
        docsql::scalar(prod().dbconnection, QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"), {itemId}, &ok)
            .toString()
            .trimmed();
    if (!ok) {
        errorTail(QStringLiteral("The item could not be read"), -1);
        msgStop(QStringLiteral("The item could not be read; the sheet is unchanged."), title());
        return;
    }
    if (name.isEmpty()) {
        msgStop(ItemNameMissingText, title());
        return;
    }
    txtPartNo->setText(name);
    const InspectTemplate t = loadInspectRef(prod().dbconnection, itemId);
    if (!t.read) {
        errorTail(QStringLiteral("The item's inspection template could not be read: ") + t.error, -1);
        msgStop(QStringLiteral("The item's inspection template could not be read; the sheet is unchanged."), title());
        return;
    }
    m_sheet->fillTemplate(t, true);
}

// Stops at the first failing header box, tells the user and puts the focus there, so one message
// appears at a time. The sheet's own check, dimensionsFilled, runs last, once the header is
// complete.
bool frmInspectionIn::validateDocument()
{
    const QString t = title();
    if (txtInsNo->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Enter the Inspection Number..."), MsgButtons::Ok, MsgIcon::Exclamation, t);
        txtInsNo->setFocus();
        return false;
    }
    if (cmbCustomer->currentIndex() < 0) {
        msgBox(QStringLiteral("Please Select a Customer....."), MsgButtons::Ok, MsgIcon::Question, t);
        cmbCustomer->setFocus();
        return false;
    }
    if (cmbComp->currentIndex() < 0) {
        msgBox(QStringLiteral("Please Select a Item Code/Part No......"), MsgButtons::Ok, MsgIcon::Question, t);
        cmbComp->setFocus();
        return false;
    }
    if (txtDCqty->text().trimmed().isEmpty() || !parseNumber(txtDCqty->text(), Blank::Refused).isValid()) {
        msgStop(QStringLiteral("Please Enter the Qty"), t);
        txtDCqty->setFocus();
        return false;
    }
    if (cmbInsBy->currentText().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Enter the Person who has made the Inspection"), MsgButtons::Ok, MsgIcon::Question, t);
        cmbInsBy->setFocus();
        return false;
    }
    return dimensionsFilled();
}

// Passes key 0 for a new report and the shown report's key for a stored one, so that a report
// saved under its own unchanged number can be told from a clash with another.
bool frmInspectionIn::numberTaken(bool adding)
{
    bool failed = false;
    const bool taken = commonNoTaken(prod().dbconnection, txtInsNo->text(), adding ? 0 : shownKey(), &failed);
    // A failed lookup must not pass for a free number: the answer is then replaced by an empty
    // optional, which tellNumberTaken can tell apart from both yes and no.
    if (!tellNumberTaken(this, failed ? std::nullopt : std::optional<bool>(taken), CommonNoTakenText, title()))
        return false;
    txtInsNo->setFocus();
    return true;
}

// The customer's key is read without an index check, so a customer has to be chosen before this is
// called. takeSheet has to run before r is moved into the write object.
std::unique_ptr<DocumentWrite> frmInspectionIn::makeWrite()
{
    CommonReport r;
    r.insNo = txtInsNo->text().trimmed();
    r.insDate = dtpInsDate->date();
    r.custId = itemData(cmbCustomer, cmbCustomer->currentIndex());
    r.custName = cmbCustomer->currentText().trimmed();
    takeSheet(r);
    return std::make_unique<CommonReportWrite>(std::move(r));
}

// A negative id stands for a failed search. It is reported here and still returned, so the caller
// receives it just as it would a found id.
int frmInspectionIn::findDocument(const QString& text)
{
    const int id = findCommonReport(prod().dbconnection, text);
    if (id < 0) {
        errorTail(QStringLiteral("The inspection reports could not be searched"), -1);
        msgStop(QStringLiteral("The inspection reports could not be searched."), title());
    }
    return id;
}

// Adds the customer's name in L9 and the vendcode in L10 to what printSheet supplies. The vendcode
// has no box on this screen, so it is read from Customer by the chosen key.
InspectionPrint frmInspectionIn::printData()
{
    InspectionPrint p = printSheet(this, txtInsNo->text(), dtpInsDate->date());
    p.cells.insert(QStringLiteral("L9"), cmbCustomer->currentText());
    p.cells.insert(QStringLiteral("L10"),
                   prod().Retrieve_Name(QStringLiteral("SELECT vendcode FROM Customer WHERE CustId = ?"),
                                        {itemData(cmbCustomer, cmbCustomer->currentIndex())}));
    return p;
}

void frmInspectionIn::printDocument()
{
    // An enabled Save button is taken as the sign of unsaved entries, so printing is refused until
    // they are stored.
    if (cmdSave->isEnabled()) {
        msgStop(QStringLiteral("You should save the Record First in order to take print..."), title());
        return;
    }
    printInsRpt(this, printData());
}

bool frmInspectionIn::eventFilter(QObject* watched, QEvent* e)
{
    // Enter in the item box counts as choosing the entry shown, so the name and template are
    // loaded without the list being opened. Returning true keeps the key from being handled
    // further.
    if (watched == cmbComp && enterPressed(e)) {
        cmbComp_Choose();
        cmbInsBy->setFocus();
        return true;
    }
    // The date leads past the customer to the item: the customer is chosen first, on
    // a new report, and the date is what a clerk corrects last.
    if (watched == dtpInsDate && enterPressed(e) && cmbComp->isEnabled()) {
        cmbComp->setFocus(Qt::TabFocusReason);
        return true;
    }
    return SheetDocumentScreen::eventFilter(watched, e);
}

} // namespace velto
