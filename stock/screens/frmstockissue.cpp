/*
 * Enters, shows, checks and prints a note of material leaving one store. The constructor describes
 * the table and builds fields and grid; DocumentScreen drives the rest through the overridden
 * methods. showDocument copies a stored record into the fields, makeWrite packs the fields into an
 * IssueNoteData for saving, and validateDocument and numberTaken are the checks that can refuse.
 * The stock cell of a line is a limit read for the lines' store, used by the save check and by the
 * re-order warning. On F9 the screen hands itself over as a fill target, and grid access then runs
 * through the small methods after functionKey.
 */
#include "stock/screens/frmstockissue.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "stock/docsupport.h"
#include "stock/issuenote.h"
#include "stock/issuenoteprint.h"
#include "stock/screens/inventoryscreens.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velto {

using namespace stock;

namespace {
// Columns of the grid.
enum { ColSl = 0, ColCode = 1, ColName = 2, ColQty = 3, ColRemarks = 4, ColStock = 5 };
// Six captions parted by bars, in the order of the Col values above. A new column needs its place
// in the enum, here and in the list given to setLineWidths.
const QString IssueFormat = QStringLiteral(
    " Sl.No |                Item Code /        Part No./ Drg. No.            |             Item/Component Name          "
    "|      Qty        |       Remarks    |       Stk.Qty   ");
} // namespace

frmStockIssue::frmStockIssue(QWidget* parent) : DocumentScreen(QStringLiteral("frmStockIssue"), QStringLiteral("mnuStkIssueBill"), parent)
{
    DocDecl d;
    d.table = QStringLiteral("MatlIssNote");
    d.keyColumn = QStringLiteral("Id");
    d.messages.notFound = QStringLiteral(" NO DC exists with this No.");
    d.messages.modifyQuestion = QStringLiteral("Are You Sure To Modify ?");
    d.messages.modified = QStringLiteral("Record Modified .");
    setDeclaration(d);
    setCaptions(QStringLiteral("INVENTORY - Material Issue Note"), QStringLiteral("Search  Issue  No."));

    txtIssueNo = addNumberBox(QStringLiteral("txtIssueNo"), QStringLiteral("Issue No."), NumberKeys::Any, 0);
    txtID = addIdBox(QStringLiteral("txtID"), QStringLiteral("DcId"), 1);
    dtpIssueDate = addDateBox(QStringLiteral("dtpIssueDate"), QStringLiteral("Date"), true, 1);
    cmbStore = addStoreBox(QStringLiteral("cmbStore"), QStringLiteral("Issue From Store"), StoreKind::CanIssue, true, true, 0);
    cmbToWhom = addChoiceBox(QStringLiteral("cmbToWhom"), QStringLiteral("* Material Issued To Whom"),
                             QStringLiteral("SELECT DISTINCT ToWhom FROM MatlIssNote WHERE ToWhom <> ' ' ORDER BY ToWhom"), 0);
    cmbCostCntr = addCostCentreBox(QStringLiteral("cmbCostCntr"), QStringLiteral("*Cost Centre"), 1);
    txtRemark = addRemarksBox(QStringLiteral("txtRemark"), QStringLiteral("*Remarks"), 0);
    lblAddAssmbly = addHint(QStringLiteral("lblAddAssmbly"), QStringLiteral("Press F9 Key to add any Assembly Items"));
    lblAddAssmbly->hide();

    // The remarks column pushes the stock limit to column 5; the transfer screen, which has no
    // remarks column, keeps it at 4.
    ItemLineColumns c;
    c.remarks = ColRemarks;
    c.limit = ColStock;
    setLines(IssueFormat, c);
    setLineWidths({48, 240, 230, 90, 180, 90});
    msflex->setColFigure(ColQty, FlexGrid::Figure::StoredQuantity);  // a saved note's quantities as stored
    // The store is asked for at each call and not captured here, so a limit read after the user
    // changes the store belongs to the new store.
    lines().setStockSource([this](qint64 item) { return storeStock(prod().dbconnection, item, linesStoreId()); });
    connect(&lines(), &ItemLineEditor::qtyEntered, this, [this](int row) { warnReorderLevel(row); });
}

// The number is a proposal made from today's date. If none can be proposed the box stays empty,
// and validateDocument then refuses the note until a number is typed.
void frmStockIssue::onNewDocument()
{
    lblAddAssmbly->show();
    const auto no = proposedIssueNo(prod().dbconnection, Clock::today());
    txtIssueNo->setText(no.value_or(QString()));
}

void frmStockIssue::showDocument(const Recordset& row)
{
    const qint64 id = row.value(QStringLiteral("Id")).toLongLong();
    txtID->setText(QString::number(id));
    txtIssueNo->setText(row.value(QStringLiteral("IssueNo")).toString().trimmed());
    const QDateTime when = storedDateTime(row.value(QStringLiteral("IssueDateT")));
    // A date edit holds its value within its maximum, so a note dated later than that would show,
    // and later save, the wrong date. With a maximum of 10 May and a note of 12 May the maximum
    // moves to 12 May first; an older note leaves it alone.
    dtpIssueDate->setMaximumDateTime(std::max(when, dtpIssueDate->maximumDateTime()));
    dtpIssueDate->setDateTime(when);
    cmbToWhom->setEditText(row.value(QStringLiteral("ToWhom")).toString().trimmed());
    txtRemark->setPlainText(row.value(QStringLiteral("Remark")).toString().trimmed());
    selectCostCentre(cmbCostCntr, row.value(QStringLiteral("CostCntrId")).toLongLong());
    const qint64 store = row.value(QStringLiteral("StoreId")).toLongLong();
    selectStore(cmbStore, store);  // empties the grid
    // Has to follow selectStore: that call empties the grid and would wipe lines loaded before it.
    showStoredLines(*this, LineTable::IssueNote, id, store);
    lblAddAssmbly->hide();
    setNumberAndDateEnabled(true);
}

// Stops at the first problem, tells it and puts the focus on the field concerned. The header
// fields come before the lines, because the limits of the lines depend on the store.
bool frmStockIssue::validateDocument()
{
    const QString t = title();
    if (txtIssueNo->text().trimmed().isEmpty()) {
        msgBox(IssueNoMissingText, MsgButtons::Ok, MsgIcon::Question, t);
        txtIssueNo->setFocus();
        return false;
    }
    if (cmbStore->currentIndex() < 0) {
        msgStop(QStringLiteral("Please Select a Store from the list"), t);
        cmbStore->setFocus();
        return false;
    }
    if (!isvalid_CostCenter(cmbCostCntr)) {
        msgBox(IssueCostCentreText, MsgButtons::Ok, MsgIcon::Question, t);
        cmbCostCntr->setFocus();
        return false;
    }
    ItemLineMessages m;
    m.codeEmpty = QStringLiteral("Enter ItemCode/Part No. for the SlNo. ");
    if (!lines().checkLines(m))
        return false;
    // firstOverLimit gives the row of the first line above its limit, or a negative number if
    // there is none, and fills in that limit. The cell is then cut to the limit but the note is
    // still refused, so the user sees the new figure before saving again: 12 typed against a limit
    // of 7.5 becomes 7.5 and the method returns false.
    Decimal limit;
    const int over = lines().firstOverLimit(&limit);
    if (over >= 0) {
        msgStop(issueShortText(msflex->decimalAt(over, ColSl).toDouble(), msflex->TextMatrix(over, ColCode), limit), t);
        msflex->setTextMatrix(over, ColQty, limit.toPlainString());
        lines().placeEditor(over, ColQty);
        return false;
    }
    return true;
}

bool frmStockIssue::numberTaken(bool adding)
{
    // A note being modified passes its own key, a new one passes 0 because it has none yet. The
    // failure flag is looked at after a true answer; the technical message then precedes the usual
    // one about the number.
    bool failed = false;
    const bool taken =
        issueNoTaken(prod().dbconnection, txtIssueNo->text(), dtpIssueDate->dateTime(), adding ? 0 : shownKey(), &failed);
    if (!taken)
        return false;
    if (failed)
        errorTail(QStringLiteral("The issue number could not be checked"), -1);
    msgStop(IssueNoTakenText, title());
    txtIssueNo->setFocus();
    return true;
}

std::unique_ptr<DocumentWrite> frmStockIssue::makeWrite()
{
    IssueNoteData d;
    d.issueNo = txtIssueNo->text();
    d.date = dtpIssueDate->dateTime();
    // Taken from the lines' store, the same source the stock limits use, so the quantities are
    // written against the store they were checked with.
    d.storeId = linesStoreId();
    d.toWhom = cmbToWhom->currentText();
    d.remark = txtRemark->toPlainText();
    d.costCentreId = costCentreIdOf(cmbCostCntr);
    d.lines = typedLines(lines());
    return std::make_unique<IssueNoteWrite>(std::move(d));
}

int frmStockIssue::findDocument(const QString& text)
{
    // The note with that number and the largest Id.
    return prod()
        .Retrieve_Id(QStringLiteral("SELECT Id FROM MatlIssNote WHERE IssueNo = ? ORDER BY Id DESC"), {text.trimmed()})
        .toInt();
}

// Runs after a quantity is entered and only informs; the line stays as it is. The line's stock
// limit, not the typed quantity, is compared with the item's ROL, and strictly: with a ROL of 10,
// a limit of 10 stays quiet and 9.5 brings the message. An item whose ROL is zero gives no
// warning.
void frmStockIssue::warnReorderLevel(int row)
{
    const qint64 item = lines().itemIdOf(row);
    if (item <= 0)
        return;
    const Decimal rol = Decimal::fromVariant(prod().Retrieve_Id(QStringLiteral("SELECT ROL FROM Item WHERE ItemId = ?"), {item}));
    if (rol <= Decimal() || !(lines().limitOf(row).value < rol))
        return;
    msgBox(QStringLiteral(" Re-order Level is reached for this item - ") + msflex->TextMatrix(row, ColCode).trimmed()
               + QStringLiteral("\n\nMinimum Quantity is ") + rol.toPlainString(),
           MsgButtons::Ok, MsgIcon::Exclamation, title());
}

// Returning true marks the key as dealt with. F9 does so even when it is refused, so the base
// class does not act on it as well.
bool frmStockIssue::functionKey(int key)
{
    if (key == Qt::Key_F9) {
        // Only while a new note is being entered, by a user who may add one.
        if (rightsValue() <= rights::View || !cmdSave->isEnabled())
            return true;
        if (!prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM AssmblyDef WHERE IsObsolete = 0"))) {
            msgStop(QStringLiteral("No Bill of Materials Defined so Far..."), title());
            return true;
        }
        // The caller's name is stored before the opener runs, so it is already in the session when
        // the fill starts. With no opener registered, F9 ends here without a message.
        session().BomFillCaller = bomFillCaller();
        if (auto& open = handover::bomFillOpener())
            open(*this, this);
        return true;
    }
    if (key == Qt::Key_F1 || key == Qt::Key_F5)
        return true;  // the note has no help page and no item-master key
    return DocumentScreen::functionKey(key);
}

// ---- the bill-of-materials fill ------------------------------------------------------------

int frmStockIssue::bomStoreId() const { return int(linesStoreId()); }
QString frmStockIssue::bomStoreName() const { return cmbStore->currentText(); }
int frmStockIssue::gridRowCount() const { return msflex->Rows(); }
QString frmStockIssue::gridText(int row, int column) const { return msflex->TextMatrix(row, column); }
int frmStockIssue::appendGridRow() { return msflex->addRow(); }

void frmStockIssue::setGridText(int row, int column, const QString& text)
{
    if (column == ColStock)
        return;  // the stock cell is the grid's own: the exact limit of the line
    // The cell is written first because refreshLimit works on the row as it stands: a new item
    // code brings a new stock limit, while other columns leave the limit alone.
    msflex->setTextMatrix(row, column, text);
    if (column == ColCode)
        lines().refreshLimit(row);
}

// ---- print -----------------------------------------------------------------------------------

void frmStockIssue::printDocument()
{
    // The print is made from the fields and the grid as they stand on the screen, not from the
    // stored note, so edits not yet saved are printed too.
    if (!msflex->hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    const QString topic = QStringLiteral("MatlIssueNote");
    const std::optional<int> perPage = requireRowsPerPage(prod(), topic);
    if (!perPage)
        return;
    const int rows = *perPage;
    // The bound itself is allowed: if the sheet took 20 lines, a setting of 20 would pass and 25
    // would be refused.
    if (rows > issuePrintMaxRows()) {
        // The sheet's total and remarks follow its lines: more would print over them.
        msgStop(QStringLiteral("The rows per page (CurrRows) of the print %1 are %2; the issue note's sheet takes at most %3. "
                               "Enter a smaller number in Print Info Details (Master -->My Company Details, PrintInfo).")
                    .arg(topic)
                    .arg(rows)
                    .arg(issuePrintMaxRows()),
                title());
        return;
    }
    IssueNotePrint p;
    p.printHead = prod().Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc"));
    p.number = txtIssueNo->text().trimmed();
    p.date = dtpIssueDate->dateTime();
    p.store = cmbStore->currentText();
    p.toWhom = cmbToWhom->currentText();
    p.costCentre = cmbCostCntr->currentText();
    p.remark = txtRemark->toPlainText();
    // The unit is not a grid column, so it is looked up by item code, one query for each line.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r) {
        const QString code = msflex->TextMatrix(r, ColCode).trimmed();
        p.lines.append({msflex->TextMatrix(r, ColSl), code, msflex->TextMatrix(r, ColName).trimmed(),
                        prod().Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemCode = ?"), {code}).trimmed(),
                        msflex->TextMatrix(r, ColQty)});
    }
    clsExcelPrint xl;
    if (!xl.open_workbook(QStringLiteral("\\Xl\\stkIssue.xlt")))
        return;
    // An error while filling leaves before the preview, so a half-filled sheet is not shown.
    try {
        fillIssueNotePrint(*xl.ActiveWorkbook(), p, rows);
    } catch (const print::PrintError& e) {
        errorTail(e.message(), -1);
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    xl.PrintPreview(this);
}

} // namespace velto
