// The sub-contractor's invoice screen's lines, total, keys, checks, writes and
// credit note.
#include "subcontract/screens/frminvoicesc.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "documents/billrows.h"
#include "documents/screens/jobinvoiceform.h"
#include "documents/sourcelines.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velto {

// ---- the grid ------------------------------------------------------------------------

void frmInvoiceSC::lineAmount(int row) { jobinvoice::showLineAmount(*msflex, m_rows, row); }

void frmInvoiceSC::showUnitGuide(int row)
{
    // The row counts the grid's heading rows and m_rows does not, so the two differ by
    // firstDataRow(). With one heading row, grid row 1 is m_rows[0]. A heading row gives a
    // negative index and a row past the last line gives one too large; both hide the guide.
    const int i = row - msflex->firstDataRow();
    if (i >= 0 && i < m_rows.size()) {
        lblUnitGuide->setItem(m_rows[i].itemCode, m_rows[i].unit);
        lblUnitGuide->setVisible(true);
    } else {
        lblUnitGuide->setVisible(false);
    }
}

// A save refused because a note changed meanwhile: the sub-contractor's notes listed
// again for a new invoice, and the lines as they stand now (those without value too
// where the shown invoice showed them), the typed rates kept where the line holds its item.
void frmInvoiceSC::showGrnLinesAgain()
{
    SubConInvoices inv(prod().dbconnection);
    jobinvoice::LinesAgain::show(*this, inv, [this] { listOpenGrns(); },
                                 [&](QString* error) { return inv.invoiceLines(m_shown.ids, m_noValueShown, error); });
}

// ---- the total -----------------------------------------------------------------------

SubConInvoiceEntry frmInvoiceSC::entry() const
{
    SubConInvoiceEntry e;
    e.suppId = suppId();
    // The shown invoice goes along only in modify mode. For a new invoice e.own keeps its default,
    // even if m_shown still holds something.
    if (isModifyMode())
        e.own = m_shown;
    e.invDate = dtpInvDate->date();
    e.recDate = dtpRecDate->dateTime();
    jobinvoice::readHeader(*this, e);
    e.roundOff = m_roundOff;
    // The grid and m_rows are read side by side, so they must hold the same lines in the same
    // order.
    e.lines = jobinvoice::entryLines(*msflex, m_rows);
    return e;
}

// The figures come from the same entry() that a save writes, so the total shown and the entry
// saved start from the same boxes and lines. If they can't be worked out the box is blanked, so
// that an old total does not stay beside new charges.
void frmInvoiceSC::computeTotal()
{
    const JobInvoiceFigures f = ComputeJobInvoiceTotal(entry().input());
    // setText emits its change signal before it returns, so the flag must be up around the call
    // for handlers to tell this fill from typing.
    m_filling = true;
    txtTotVal->setText(f.isValid() ? f.total.toString(2) : QString());
    m_filling = false;
}

// ---- keys ----------------------------------------------------------------------------

bool frmInvoiceSC::headerKey(QObject* watched, QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The cesses are levied on the service tax: no cess is typed without one. Tab is
    // not typed: it moves on past the boxes.
    const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    // Keys without text, such as the arrows, pass. With Service Tax at 0, a 5 typed in a cess box
    // brings the message, moves the focus to Service Tax and is swallowed, so the cess box stays
    // as it was.
    if ((watched == txtCessOnServTax || watched == txtHighCessOnServTax) && !enter && !tab && !e->text().isEmpty()
        && !(parseNumber(txtServTax->text()) > Decimal())) {
        msgBox(QStringLiteral("Service Tax must be entered...   in order to have Cess on Service Tax !"), MsgButtons::Ok,
               MsgIcon::Information, title());
        txtServTax->setFocus();
        return true;
    }
    if (!enter)
        return false;
    return jobinvoice::enterMoves({txtGO, [this] { lblGO_Click(); }, txtInvRem, msflex, txtInvNo, dtpInvDate, lstDcNo,
                                   {txtPackForwd, txtVAT, txtServTax, txtCessOnServTax, txtHighCessOnServTax, txtOtherChrg,
                                    txtPayTerm, txtTotVal}},
                                  watched);
}

bool frmInvoiceSC::eventFilter(QObject* watched, QEvent* e)
{
    // A key that headerKey has dealt with ends here; otherwise the box would also receive it. All
    // other events go past watchEvents and on to the base filter.
    if (e->type() == QEvent::KeyPress && headerKey(watched, static_cast<QKeyEvent*>(e)))
        return true;
    jobinvoice::watchEvents({txtTotVal, [this] { computeTotal(); }, lstDcNo, txtInvRem, title()}, watched, e);
    return ScreenBase::eventFilter(watched, e);
}

// ---- checks --------------------------------------------------------------------------

bool frmInvoiceSC::validate()
{
    // The outcome names the charge by its field, and chargeBox turns that into the box to point
    // at. Without a negative charge there is no box, hence the nullptr.
    const std::optional<DocOutcome> charge = chargeBelowZero(entry(), SubConInvoiceEntry::chargeFields());
    return jobinvoice::checkEntry({title(), suppId() != 0, QStringLiteral("Select a supplier Name....."), cmbSupp, txtInvNo,
                                   isModifyMode(), lstDcNo, txtTotVal, msflex, charge,
                                   charge ? chargeBox(charge->field) : nullptr});
}

QLineEdit* frmInvoiceSC::chargeBox(const QString& field) const
{
    return chargeboxes::box(*this, SubConInvoiceEntry::chargeFields(), field);
}

bool frmInvoiceSC::cashFlowRefuses(const QString& message)
{
    // An invoice being modified can cover several goods received notes, so all its ids are asked
    // about. A new one has just the id in the box, and a box that holds no number counts as 0.
    const QList<int> ids = isModifyMode() ? m_shown.ids : QList<int>{txtDcInvId->text().toInt()};
    return jobinvoice::cashFlowRefuses(*this, SubConGrnRows, ids, message, title());
}

void frmInvoiceSC::tellRefusal(const DocOutcome& o, const QString& notDone)
{
    jobinvoice::tellRefusal(*this, o, notDone, title(), *txtInvNo, *msflex,
                            [this](const QString& field) { return chargeBox(field); });
}

// ---- Save, Modify, Delete ------------------------------------------------------------

bool frmInvoiceSC::cmdSave_Click()
{
    const bool modify = isModifyMode();
    const int r = rightsValue();
    // Rights 3 make new invoices only; 0 and 1 write nothing.
    if (!cmdSave->isEnabled() || r < rights::ViewNew || (r == rights::ViewNew && modify))
        return false;
    // The total is worked out before the checks because validate() hands txtTotVal to them, and
    // the user may have changed a rate or charge since it was last shown.
    computeTotal();
    if (lockRefuses())
        return false;
    if (cashFlowRefuses(SubConInvoices::cashFlowModifyMessage()))
        return false;
    if (!validate())
        return false;
    // The number is looked up before the user is asked to confirm, so that nobody confirms a save
    // that must fail. A modified invoice skips this lookup.
    if (!modify) {
        QString error;
        if (SubConInvoices(prod().dbconnection).numberTaken(suppId(), txtInvNo->text(), {txtDcInvId->text().toInt()}, &error)) {
            if (!error.isEmpty())
                errorTail(error);
            msgBox(SubConInvoices::numberTakenMessage(), MsgButtons::Ok, MsgIcon::Critical, title());
            txtInvNo->setFocus();
            return false;
        }
    }
    if (!jobinvoice::confirmWrite(modify, title()))
        return false;
    const DocOutcome o = SubConInvoices(prod().dbconnection).save(entry());
    if (!o.ok()) {
        tellRefusal(o, QStringLiteral("The invoice was not saved."));
        // The lines are read again only when the refusal says that the source lines changed. After
        // other refusals the grid stays as typed and can be corrected.
        if (sourceLinesChanged(o))
            showGrnLinesAgain();
        return false;
    }
    fillSuppliers(false);
    listsLocked(true);
    clearScreen();
    // The list must be read again before last() is asked for, or the row shown would come from the
    // list as it was before the save. It is now in number order, so the invoice shown is the one
    // that sorts last, which need not be the one just saved.
    reloadBrowse(true);
    showBrowseRow(m_browse.last());
    msgBox(QStringLiteral("Record Stored successfully ."), MsgButtons::Ok, MsgIcon::Information, title());
    return true;
}

bool frmInvoiceSC::cmdDelete_Click()
{
    // Deleting needs full rights and an invoice on show; the rights that allow a new invoice are
    // not enough.
    if (!cmdDelete->isEnabled() || rightsValue() != rights::All || !isModifyMode())
        return false;
    if (lockRefuses())
        return false;
    if (cashFlowRefuses(SubConInvoices::cashFlowDeleteMessage()))
        return false;
    SubConInvoices inv(prod().dbconnection);
    QString error;
    if (inv.lotsIssued(m_shown.ids, &error)) {
        if (!error.isEmpty())
            errorTail(error);
        msgBox(SubConInvoices::issuedMessage(), MsgButtons::Ok, MsgIcon::Critical, title());
        return false;
    }
    if (!jobinvoice::confirmDelete(title()))
        return false;
    // The invoice is passed as it was read, not as the boxes stand, so edits typed since then play
    // no part in the delete.
    const DocOutcome o = inv.remove(m_shown);
    if (!o.ok()) {
        tellRefusal(o, QStringLiteral("The invoice was not deleted."));
        return false;
    }
    clearScreen();
    reloadBrowse(false);
    // With the last invoice gone there is no row to show, so the screen turns to a new invoice
    // instead.
    if (m_browse.isEmpty()) {
        cmdNew_Click();
    } else {
        showBrowseRow(m_browse.last());
    }
    msgBox(QStringLiteral("Records Deleted"), MsgButtons::Ok, MsgIcon::None, QString());
    return true;
}

// ---- the credit note -----------------------------------------------------------------

void frmInvoiceSC::lblCreditNote_Click()
{
    if (!m_creditRight) {
        msgBox(QStringLiteral("You don't have rights to enter this Credit Note!!! Contact your Administrator!!!"),
               MsgButtons::Ok, MsgIcon::Critical, title());
        return;
    }
    // The area is set before the opener runs, so that it is in place when the credit note opens.
    // If no opener is registered, nothing opens.
    session().CallerArea = QStringLiteral("SC");
    if (auto& open = handover::subConCreditNoteOpener())
        jobinvoice::openPopup(*this, [&] { open(*this, this); });
}

// Both values come from the boxes as they stand, so for an invoice not yet saved they are the id
// and number on the screen.
int frmInvoiceSC::invoiceDcId() const { return txtDcInvId->text().toInt(); }
QString frmInvoiceSC::invoiceNo() const { return txtInvNo->text().trimmed(); }

} // namespace velto
