// The labour invoice screen's lines, total, checks, writes, print and popups.
#include "labour/screens/frminvoicel.h"

#include "core/admin/misc.h"
#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "documents/sourcelines.h"
#include "documents/billrows.h"
#include "documents/screens/jobinvoiceform.h"
#include "documents/screens/screensteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velto {

// ---- the grid ------------------------------------------------------------------------

void frmInvoiceL::lineAmount(int row) { jobinvoice::showLineAmount(*msflex, m_rows, row); }

void frmInvoiceL::showUnitGuide(int row)
{
    // The grid's heading rows shift its row numbers against m_rows: with the first data row at 1,
    // grid row 3 is m_rows[2]. A heading row gives an index below 0, and both ends are checked, so
    // a row without a line leaves the guide as it stands.
    const int i = row - msflex->firstDataRow();
    if (i >= 0 && i < m_rows.size())
        lblUnitGuide->setItem(m_rows[i].itemCode, m_rows[i].unit);
}

// A save refused because a chosen DC changed meanwhile: the customer's DCs listed
// again for a new invoice, and the lines as they stand now (a new line with its
// proposed or stored rate), the typed rates kept where the line holds its item.
void frmInvoiceL::showDcLinesAgain()
{
    LabourInvoices inv(prod().dbconnection);
    jobinvoice::LinesAgain::show(*this, inv, [this] { listOpenDcs(); },
                                 [&](QString* error) { return inv.invoiceLines(m_shown.ids, error); });
}

// ---- the total -----------------------------------------------------------------------

LabourInvoiceEntry frmInvoiceL::entry() const
{
    // The entry is built afresh from the controls at each call, so the total, the checks, the
    // print and the write work from the same reading of the boxes.
    LabourInvoiceEntry e;
    e.custId = custId();
    // Only a shown invoice passes on what was read of it. For a new one own stays at its default,
    // so whatever m_shown still holds cannot get into the entry.
    if (isModifyMode())
        e.own = m_shown;
    e.invDate = dtpInvDate->dateTime();
    jobinvoice::readHeader(*this, e);
    e.roundOff = m_roundOff;
    e.bookTypeINV = session().bookTypeINV;
    e.lines = jobinvoice::entryLines(*msflex, m_rows);
    return e;
}

void frmInvoiceL::computeTotal()
{
    // Should a setText below come back through chargeEdited, this flag makes it return at once;
    // otherwise it would blank the opposite box and start computeTotal again.
    m_filling = true;
    // The P&F is a percent of the goods or an amount, never both. A percent stored
    // below 0 leaves both boxes as they stand, for Save and Print to refuse by name:
    // the refusal changes no box, and the amount is there when the clerk corrects it.
    const Decimal percent = parseNumber(txtPackForwd->text());
    // With both boxes filled the percent wins: 5 % beside an amount of 250 turns the amount to 0.
    // At 0 % the 250 stays and the percent box is written as a plain 0.
    if (percent > Decimal())
        txtPFRs->setText(QStringLiteral("0"));
    else if (percent.isZero())
        txtPackForwd->setText(QStringLiteral("0"));
    m_filling = false;
    // The figures are worked out only now because entry() reads the boxes: taken earlier, they
    // would still count an amount that has just been set to 0.
    const LabourInvoiceFigures f = ComputeLabourInvoiceTotal(entry().input());
    // Figures that are not valid empty the total, so an earlier sum does not stay beside charges
    // it no longer belongs to.
    txtTotVal->setText(f.isValid() ? f.total.toString(2) : QString());
}

void frmInvoiceL::chargeEdited(QLineEdit* box)
{
    // A box set by the program rather than by the clerk is ignored here; computeTotal and this
    // method both raise the flag around their own setText calls.
    if (m_filling)
        return;
    m_filling = true;
    // The box typed in last wins. With 5 % standing, typing 300 as the amount first sets the
    // percent to 0, so computeTotal then leaves the 300 alone. Without this step its rule that a
    // percent beats an amount would wipe what was just typed.
    if (box == txtPackForwd)
        txtPFRs->setText(QStringLiteral("0"));
    else if (box == txtPFRs)
        txtPackForwd->setText(QStringLiteral("0"));
    m_filling = false;
    computeTotal();
}

// ---- keys ----------------------------------------------------------------------------

bool frmInvoiceL::headerKey(QObject* watched, QKeyEvent* e)
{
    // The cesses are levied on the service tax: no cess is typed without one.
    if ((watched == txtCessOnServTax || watched == txtHighCessOnServTax) && !e->text().isEmpty()
        && (e->text().at(0).isPrint() || e->key() == Qt::Key_Backspace)
        && !(parseNumber(txtServTax->text()) > Decimal())) {
        // The key is swallowed after the message, so the cess box stays unchanged and the focus
        // goes to the box that has to be filled first. Tab and Enter carry no printable text and
        // therefore still pass through an empty cess box.
        msgBox(watched == txtCessOnServTax
                   ? QStringLiteral("Service Tax must be entered...   in order to have Cess on Service Tax !")
                   : QStringLiteral("Service Tax must be entered...   in order to have Higher Educational Cess on Excise !"),
               MsgButtons::Ok, MsgIcon::Information, title());
        txtServTax->setFocus();
        return true;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // Enter is handled by the helper shared with the other job invoice screen parts; the inner
    // list gives the charge boxes in the order they are walked, from the P&F percent down to the
    // remark.
    return jobinvoice::enterMoves({txtGO, [this] { lblGO_Click(); }, txtInvRem, msflex, txtInvNo, dtpInvDate, lstDcNo,
                                   {txtPackForwd, txtPFRs, txtVAT, txtServTax, txtCessOnServTax, txtHighCessOnServTax,
                                    txtOtherChrg, txtPayTerm, txtTotVal, txtInvRem}},
                                  watched);
}

bool frmInvoiceL::eventFilter(QObject* watched, QEvent* e)
{
    // A key that headerKey used up ends here and reaches neither watchEvents nor the base class.
    // The cast holds because the event's type is tested first.
    if (e->type() == QEvent::KeyPress && headerKey(watched, static_cast<QKeyEvent*>(e)))
        return true;
    // The latest date allowed is set again each time the date box gets the focus, before the clerk
    // can change the day, and not just once for the life of the screen.
    if (e->type() == QEvent::FocusIn && watched == dtpInvDate)
        resetDateMaximum();
    jobinvoice::watchEvents({txtTotVal, [this] { computeTotal(); }, lstDcNo, txtInvRem, title()}, watched, e);
    return ScreenBase::eventFilter(watched, e);
}

// ---- checks --------------------------------------------------------------------------

bool frmInvoiceL::validate()
{
    // The charge test runs first, and its outcome is handed over with the box it names, so that
    // checkEntry can place it among its other checks. Without a refused charge both the outcome
    // and the box are empty.
    const std::optional<DocOutcome> charge = chargeBelowZero(entry(), LabourInvoiceEntry::chargeFields());
    return jobinvoice::checkEntry({title(), custId() != 0, QStringLiteral("Select a customer Name....."), cmbCust, txtInvNo,
                                   isModifyMode(), lstDcNo, txtTotVal, msflex, charge,
                                   charge ? chargeBox(charge->field) : nullptr});
}

bool frmInvoiceL::checkFigures()
{
    // The same charge test as in validate, but without the customer, the number or the DCs: Print
    // and the excise invoice need sound figures, not an entry ready to be saved.
    const std::optional<DocOutcome> charge = chargeBelowZero(entry(), LabourInvoiceEntry::chargeFields());
    return jobinvoice::checkFigures(title(), charge, charge ? chargeBox(charge->field) : nullptr, *msflex);
}

QLineEdit* frmInvoiceL::chargeBox(const QString& field) const
{
    return chargeboxes::box(*this, LabourInvoiceEntry::chargeFields(), field);
}

bool frmInvoiceL::numberTaken()
{
    const LabourInvoiceEntry e = entry();
    QString error;
    // Only Free lets the save go on. The other results show their own message, put the focus on
    // the number and return true, including the two where the check could not be made: an unknown
    // answer stops the save just as a duplicate does.
    switch (invoiceNumberUse(prod().dbconnection, LabourDcRows, e.dcIds(), e.invNo, e.invDate.date(), e.bookTypeINV, &error)) {
    case InvoiceNoUse::Free:
        return false;
    case InvoiceNoUse::OwnTable:
        // A DC another workstation added to the invoice shown carries its number: the
        // invoice changed, the number is not another's.
        if (isModifyMode() && refuseUnlessAsShown(prod().dbconnection, LabourDcRows, m_shown, ChangedElsewhereModifyText))
            msgBox(ChangedElsewhereModifyText, MsgButtons::Ok, MsgIcon::Critical, title());
        else
            msgBox(QStringLiteral(" A Record with Same Invoice No. already exists !!!"), MsgButtons::Ok, MsgIcon::Critical, title());
        break;
    case InvoiceNoUse::OtherTable:
        msgBox(QStringLiteral(" A Record with Same Invoice No. already made for SALES - Manufacturing !!!"), MsgButtons::Ok,
               MsgIcon::Critical, title());
        break;
    case InvoiceNoUse::Failed:
        errorTail(error);
        msgStop(QStringLiteral("The invoice number could not be checked."), title());
        break;
    case InvoiceNoUse::BookUnread:
        msgStop(bookUnreadText(QStringLiteral("The invoice number cannot be checked")), title());
        break;
    }
    txtInvNo->setFocus();
    return true;
}

bool frmInvoiceL::cashFlowRefuses(const QString& message)
{
    // An invoice shown is checked for all the DCs it was read with; a new one has just the id in
    // its box, which toInt makes 0 when the box is empty.
    const QList<int> ids = isModifyMode() ? m_shown.ids : QList<int>{txtDcInvId->text().toInt()};
    return jobinvoice::cashFlowRefuses(*this, LabourDcRows, ids, message, title());
}

void frmInvoiceL::tellRefusal(const DocOutcome& o, const QString& notDone)
{
    jobinvoice::tellRefusal(*this, o, notDone, title(), *txtInvNo, *msflex,
                            [this](const QString& field) { return chargeBox(field); });
}

// ---- Save, Modify, Delete ------------------------------------------------------------

bool frmInvoiceL::cmdSave_Click()
{
    const bool modify = isModifyMode();
    const int r = rightsValue();
    // Rights 3 make new invoices only; 0 and 1 write nothing.
    if (!cmdSave->isEnabled() || r == rights::None || r == rights::View || (r == rights::ViewNew && modify))
        return false;
    // The total is brought up to date before the checks, since validate is handed the total box
    // and the clerk confirms what is on show.
    computeTotal();
    if (lockRefuses())
        return false;
    if (cashFlowRefuses(LabourInvoices::cashFlowModifyMessage()))
        return false;
    // The number is looked up in the database only once the entry itself has passed, because the
    // second test is skipped when the first fails.
    if (!validate() || numberTaken())
        return false;
    // The question comes after the refusals above, so the clerk is not asked to confirm a save
    // that they would stop.
    if (!jobinvoice::confirmWrite(modify, title()))
        return false;
    const DocOutcome o = LabourInvoices(prod().dbconnection).save(entry());
    if (!o.ok()) {
        tellRefusal(o, QStringLiteral("The invoice was not saved."));
        // Lines that changed in the meantime are read again, so the next attempt starts from what
        // the DCs hold now. After other refusals the screen keeps what was typed.
        if (sourceLinesChanged(o))
            showDcLinesAgain();
        return false;
    }
    reloadBrowse();
    // The list has been read again, so old positions mean nothing: the saved invoice is found by
    // the DC id in the outcome's key. If no row carries it, the last row is shown instead.
    int at = -1;
    for (int i = 0; i < m_browse.size(); ++i)
        if (m_browse.at(i).dcId == o.key)
            at = i;
    showBrowseRow(at >= 0 ? at : m_browse.last());
    lblDebitNote->setVisible(true);
    msgBox(QStringLiteral("Record Stored successfully ."), MsgButtons::Ok, MsgIcon::Information, title());
    return true;
}

bool frmInvoiceL::cmdDelete_Click()
{
    // Deleting needs full rights and an invoice on show; a new one that was never saved has
    // nothing to remove.
    if (!cmdDelete->isEnabled() || rightsValue() != rights::All || !isModifyMode())
        return false;
    if (lockRefuses())
        return false;
    if (cashFlowRefuses(LabourInvoices::cashFlowDeleteMessage()))
        return false;
    if (!jobinvoice::confirmDelete(title()))
        return false;
    // The invoice goes in as it was read, not as entry() would give it, so charges typed since
    // then play no part in the deletion.
    const DocOutcome o = LabourInvoices(prod().dbconnection).remove(m_shown);
    if (!o.ok()) {
        tellRefusal(o, QStringLiteral("The invoice was not deleted."));
        return false;
    }
    // The screen is cleared only after the removal has succeeded; a refusal above leaves the
    // invoice on show.
    clearScreen();
    reloadBrowse();
    if (m_browse.isEmpty())
        showListEmptied();
    else
        showBrowseRow(m_browse.last());
    msgBox(QStringLiteral("Records Deleted"), MsgButtons::Ok, MsgIcon::None, QString());
    return true;
}

// ---- print ---------------------------------------------------------------------------

LabourInvoicePrint frmInvoiceL::printValues()
{
    LabourInvoicePrint p;
    p.custName = cmbCust->currentText();
    p.invNo = txtInvNo->text();
    p.invDate = dtpInvDate->dateTime();
    p.payTerm = txtPayTerm->text();
    p.remark = txtInvRem->toPlainText();
    for (int r = msflex->firstDataRow(); r < msflex->Rows(); ++r) {
        // Grid row and stored line are paired by position, so m_rows must keep the grid's order
        // and length. The unit and DC id come from the stored line, the rest from the text on
        // show.
        const LabourInvoiceRow& l = m_rows[r - msflex->firstDataRow()];
        LabourInvoicePrint::Line line;
        line.dcId = l.dcId;
        line.dcLabel = msflex->TextMatrix(r, ColDcNo);
        line.particulars = msflex->TextMatrix(r, ColPart);
        line.qty = msflex->TextMatrix(r, ColQty);
        line.unit = l.unit;
        line.rate = msflex->TextMatrix(r, ColRate);
        line.discount = msflex->TextMatrix(r, ColDisc);
        line.amount = msflex->TextMatrix(r, ColAmount);
        p.lines << line;
    }
    // The figures come from the same input that computeTotal uses, so the paper and the total box
    // start from the same values.
    p.input = entry().input();
    QString error;
    if (!readLabourInvoicePrint(prod().dbconnection, custId(), m_oneDc, p, &error))
        errorTail(error);
    return p;
}

void frmInvoiceL::cmdPrint_Click()
{
    if (!cmdPrint->isEnabled() || rightsValue() == rights::None || rightsValue() == rights::View)
        return;
    // A bill Save refuses is not printed either: the paper would state a total the
    // invoice can never store.
    if (!checkFigures())
        return;
    // Answering Yes saves and ends the command whatever the save's result, so printing takes a
    // second click. Answering No goes on and prints the unsaved invoice.
    if (!isModifyMode() && msflex->hasDataRows()
        && msgYesNo(QStringLiteral("Do you want to save changes?"), title())) {
        cmdSave_Click();
        return;
    }
    if (!requireCompanyRow(prod().dbconnection))
        return;
    const std::optional<int> perPage = screensteps::printRowsPerPage(
        *this, *msflex, QStringLiteral("LABINV"), labourInvoiceMaxRows(),
        QStringLiteral("The rows per page (CurrRows) of the print LABINV are %1; the invoice's sheet takes at most %2. "
                       "Enter a smaller number in Print Info Details."));
    if (!perPage)
        return;
    // The values are gathered after the total is refreshed and before the workbook is opened, so
    // the sheet is filled from one fixed copy.
    computeTotal();
    const bool pre = chkPreformat->isChecked();
    const LabourInvoicePrint v = printValues();
    clsExcelPrint xl;
    if (!xl.open_workbook(pre ? QStringLiteral("\\Xl\\LABINVPRE.xlt") : QStringLiteral("\\Xl\\LABINV.xlt")))
        return;
    try {
        fillLabourInvoicePrint(*xl.ActiveWorkbook(), v, *perPage, pre);
    } catch (const print::PrintError& e) {
        // A sheet that failed halfway is not previewed: the detail goes to errorTail, the clerk
        // gets the short message, and the method ends here.
        errorTail(e.message(), -1);
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    xl.PrintPreview(this);
}

// ---- popups --------------------------------------------------------------------------

void frmInvoiceL::lblExciseInv_Click()
{
    if (!isModifyMode()) {
        msgBox(QStringLiteral("You have to save the record first, to prepare Excise Invoice!!!"), MsgButtons::Ok,
               MsgIcon::Critical, title());
        return;
    }
    // The excise invoice prints this bill's charges: refused as its own print is.
    if (!checkFigures())
        return;
    // The session values are set before the opener is called, so they are in place when the popup
    // starts. Where no opener is registered, nothing opens.
    session().ExcisePrintSource = QStringLiteral("2");
    session().CallerDocId = invoiceDcId();
    if (auto& open = handover::labourExciseInvoiceOpener())
        jobinvoice::openPopup(*this, [&] { open(*this, this); });
}

void frmInvoiceL::lblDebitNote_Click()
{
    if (!m_debitRight) {
        msgBox(QStringLiteral("You don't have rights to enter this Debit Note!!! Contact your Administrator!!!"),
               MsgButtons::Ok, MsgIcon::Critical, title());
        return;
    }
    session().CallerArea = QStringLiteral("LAB");
    if (auto& open = handover::labourDebitNoteOpener())
        jobinvoice::openPopup(*this, [&] { open(*this, this); });
}

// An empty box or one without a number gives 0.
int frmInvoiceL::invoiceDcId() const { return txtDcInvId->text().toInt(); }
QString frmInvoiceL::invoiceNo() const { return txtInvNo->text().trimmed(); }
QDate frmInvoiceL::invoiceDate() const { return dtpInvDate->date(); }
QString frmInvoiceL::invoiceCustomer() const { return cmbCust->currentText(); }

handover::LabourInvoiceSource::Charges frmInvoiceL::invoiceCharges() const
{
    // The texts go over as typed, not parsed, and are matched by position: a change in the order
    // of the Charges fields must be followed here.
    return {txtPackForwd->text(), txtPFRs->text(),    txtVAT->text(),        txtServTax->text(),
            txtCessOnServTax->text(), txtHighCessOnServTax->text(), txtOtherChrg->text(), txtPayTerm->text()};
}

QList<handover::LabourInvoiceSource::Line> frmInvoiceL::invoiceLines() const
{
    QList<Line> out;
    // The lines are taken from the grid's text, so the popup sees rates and discounts as typed.
    // Only the DC id is turned into a number.
    for (int r = msflex->firstDataRow(); r < msflex->Rows(); ++r)
        out.append({msflex->TextMatrix(r, ColSl), msflex->TextMatrix(r, ColPart), msflex->TextMatrix(r, ColQty),
                    msflex->TextMatrix(r, ColRate), msflex->TextMatrix(r, ColDisc), msflex->TextMatrix(r, ColAmount),
                    msflex->TextMatrix(r, ColDcId).trimmed().toInt()});
    return out;
}

} // namespace velto
