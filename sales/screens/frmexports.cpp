/*
 * Shows a modal dialog for the export particulars, weights and packing details of one invoice,
 * saves them, and prints one of three papers from them. The invoice is taken from the calling
 * screen once, while the dialog is built, and that copy identifies it in loading, saving and
 * printing. The caption of cmdModify doubles as state: "&Save" means nothing is stored yet,
 * "&Modify" means something is, and the button rights and the print check both read it. Saving and
 * printing take the particulars from the boxes, so a print shows edits that have not been saved.
 */
#include "sales/screens/frmexports.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/fieldwatch.h"
#include "core/ui/handover.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/windowdrag.h"
#include "sales/exportprint.h"
#include "core/ui/windowplace.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velto {

using sales::ExportField;

namespace {

// Qt reports the main Enter key and the keypad one as different keys; both have to count.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

// The order of the last steps matters: the rights are settled first, then the invoice is taken
// over and its particulars loaded, and only then can setExportButtons work, since it reads the
// caption that showExportDetails sets.
frmExports::frmExports(clsProd& prod, handover::ExportInvoiceSource& invoice, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_prod(prod), m_invoice(invoice)
{
    setObjectName(QStringLiteral("frmExports"));
    setWindowTitle(QStringLiteral("Export Invoice"));
    // Qt keeps override cursors on a stack, so this one needs exactly one restore, at the end of
    // the constructor. An early return added in between would have to restore it too.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    auto* heading = new QLabel(QStringLiteral("Export Invoice"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));

    txtInvNoDt = new QLineEdit(this);
    txtInvNoDt->setObjectName(QStringLiteral("txtInvNoDt"));
    txtInvNoDt->setReadOnly(true);
    txtInvNoDt->setToolTip(QStringLiteral("You cannot Edit This"));
    // Display only: the dialog opens with the focus in the first box the clerk types.
    txtInvNoDt->setFocusPolicy(Qt::NoFocus);

    // The row order is binding: the row number is also the index into m_boxes and is cast to
    // ExportField in fillExportLists. Moving a row without the enum would put values under the
    // wrong label.
    static const struct {
        const char* name;
        const char* label;
    } fields[sales::ExportFieldCount] = {
        {"cmbOrigin", "Country of Origin"},
        {"cmbDest", "Country of Final Destination"},
        {"cmbPreCarry", "Pre-Carriage By"},
        {"cmbPreCarryReceipt", "Place of Receipt by Pre-Carrier "},
        {"cmbFlightNo", "Vessel/Flight No"},
        {"cmbLoad", "Port of Loading"},
        {"cmbDischarge", "Port of Discharge"},
        {"cmbFinalDest", "Final Destination"},
    };
    for (int f = 0; f < sales::ExportFieldCount; ++f) {
        auto* b = new QComboBox(this);
        b->setObjectName(QLatin1String(fields[f].name));
        b->setEditable(true);
        // Without NoInsert, Enter in an editable combo box would add the typed text to its list.
        b->setInsertPolicy(QComboBox::NoInsert);
        b->setMinimumWidth(220);
        m_boxes[f] = b;
    }
    cmbOrigin = box(ExportField::Origin);
    cmbDest = box(ExportField::Dest);
    cmbPreCarry = box(ExportField::PreCarry);
    cmbPreCarryReceipt = box(ExportField::PreCarryReceipt);
    cmbFlightNo = box(ExportField::FlightNo);
    cmbLoad = box(ExportField::Load);
    cmbDischarge = box(ExportField::Discharge);
    cmbFinalDest = box(ExportField::FinalDest);

    txtGross = new QLineEdit(this);
    txtGross->setObjectName(QStringLiteral("txtGross"));
    txtNett = new QLineEdit(this);
    txtNett->setObjectName(QStringLiteral("txtNett"));
    for (QLineEdit* w : {txtGross, txtNett}) {
        w->setAlignment(Qt::AlignRight);
        w->setMaxLength(15);
        WholeFigureClick::install(w);  // the keys are weightKeyAccepted's
    }
    txtPkgDet = new QPlainTextEdit(this);
    txtPkgDet->setObjectName(QStringLiteral("txtPkgDet"));
    // Tab leaves the box instead of typing a tab character into the packing details.
    txtPkgDet->setTabChangesFocus(true);
    txtPkgDet->setFixedHeight(70);

    auto* printFrame = new QGroupBox(QStringLiteral("Choose to Print"), this);
    OptExpInv = new QRadioButton(QStringLiteral("Export Invoice"), printFrame);
    OptExpInv->setObjectName(QStringLiteral("OptExpInv"));
    optShipBill = new QRadioButton(QStringLiteral("Shipping Bill"), printFrame);
    optShipBill->setObjectName(QStringLiteral("optShipBill"));
    optPackSlip = new QRadioButton(QStringLiteral("Packing Slip"), printFrame);
    optPackSlip->setObjectName(QStringLiteral("optPackSlip"));
    cmdPrint = new QPushButton(QStringLiteral("&Printer"), printFrame);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral("Print Export Invoice"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one. Here Enter is used to walk through the fields.
    cmdPrint->setAutoDefault(false);
    auto* pf = new QHBoxLayout(printFrame);
    pf->addWidget(OptExpInv);
    pf->addWidget(optShipBill);
    pf->addWidget(optPackSlip);
    pf->addStretch();
    pf->addWidget(cmdPrint);

    cmdModify = new QPushButton(QStringLiteral("&Save"), this);
    cmdModify->setObjectName(QStringLiteral("cmdModify"));
    cmdModify->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("Invoice No. & Dt."), this), row, 0);
    g->addWidget(txtInvNoDt, row++, 1, 1, 3);
    // Two columns of particulars: origin and carriage on the left, ports on the right.
    for (int f = 0; f < sales::ExportFieldCount; ++f) {
        // Fields 0 to 3 fill the left pair of columns from top to bottom, 4 to 7 the right pair.
        // Field 5 (cmbLoad), for example, gets row + 1 and label column 2, which puts it beside
        // field 1 (cmbDest).
        const int r = row + f % 4;
        const int c = f < 4 ? 0 : 2;
        g->addWidget(new QLabel(QLatin1String(fields[f].label), this), r, c);
        g->addWidget(m_boxes[f], r, c + 1);
    }
    // Skips the four grid rows the loop has just filled; more than four fields per side would need
    // a larger step.
    row += 4;
    g->addWidget(new QLabel(QStringLiteral("Gross Weight"), this), row, 0);
    auto* gross = new QHBoxLayout;
    gross->addWidget(txtGross);
    gross->addWidget(new QLabel(QStringLiteral("Kgs"), this));
    g->addLayout(gross, row, 1);
    g->addWidget(new QLabel(QStringLiteral("Nett Weight"), this), row, 2);
    auto* nett = new QHBoxLayout;
    nett->addWidget(txtNett);
    nett->addWidget(new QLabel(QStringLiteral("Kgs"), this));
    g->addLayout(nett, row++, 3);
    g->addWidget(new QLabel(QStringLiteral("Packing Details"), this), row, 0, Qt::AlignTop);
    g->addWidget(txtPkgDet, row++, 1, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdModify);
    buttons->addWidget(cmdExit);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading, 0, Qt::AlignHCenter);
    v->addLayout(g);
    v->addWidget(printFrame);
    v->addLayout(buttons);
    setStyleSheet(QStringLiteral("frmExports { border: 1px solid gray; }"));

    // eventFilter moves the focus along this list on Enter, so its order is the typing order.
    // txtPkgDet stands last because Enter there goes to the save button instead.
    m_enterOrder = {cmbOrigin, cmbDest, cmbPreCarry, cmbPreCarryReceipt, cmbFlightNo, cmbLoad,
                    cmbDischarge, cmbFinalDest, txtGross, txtNett, txtPkgDet};
    watchFields(this, m_enterOrder);

    connect(cmdModify, &QPushButton::clicked, this, &frmExports::cmdModify_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmExports::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    dragByBackground(this);

    OptExpInv->setChecked(true);
    m_rights = rights::value(m_prod.dbconnection, session().CurrentUserId, QStringLiteral("mnuMfgInvoice"));
    m_screenId = m_prod.Retrieve_Id(QStringLiteral("SELECT SlNo FROM ViewRights WHERE frmname = ?"),
                                    {QStringLiteral("frmExports")})
                     .toInt();
    m_prod.Register_User_Log(m_screenId, m_rights);
    // Rights above View are replaced by whatever this call returns. It has to happen before
    // setExportButtons and cmdModify_Click use m_rights.
    if (m_rights > rights::View)
        m_rights = m_prod.Fix_userVal_ReadOnly_if_screen_already_exist(m_screenId, m_rights);
    fillExportLists();
    // The invoice as the screen behind read it, never read again here: one changed
    // since on another workstation is refused at the save.
    m_shown = m_invoice.shownInvoice();
    // The first row id serves as the key; with no ids, value(0) gives a default value instead of
    // reading past the end.
    m_shown.key = m_shown.ids.value(0);
    showExportDetails();
    setExportButtons();
    QGuiApplication::restoreOverrideCursor();
}

// Pairs with Register_User_Log in the constructor and uses the same screen id. It needs m_prod, so
// the clsProd passed in must outlive the dialog.
frmExports::~frmExports() { m_prod.UnRegister_User_Log(m_screenId); }

// Without a connection no dialog is opened. prod is declared before dlg and so destroyed after it,
// which the destructor relies on. exec() blocks until the dialog closes, so the reference to the
// caller's invoice is needed only during this call.
void frmExports::showModal(handover::ExportInvoiceSource& invoice, QWidget* caller)
{
    clsProd prod;
    if (!prod.Get_Connection())
        return;
    frmExports dlg(prod, invoice, caller);
    placeAt(&dlg, caller, QPoint(173, 73));
    dlg.exec();
}

// Reads the pick lists from the database again, keeping what each box shows. It also runs after a
// save, when the boxes hold the clerk's entries.
void frmExports::fillExportLists()
{
    for (int f = 0; f < sales::ExportFieldCount; ++f) {
        QComboBox* b = m_boxes[f];
        const QString typed = b->currentText();
        b->clear();
        b->addItems(sales::exportFieldValues(m_prod.dbconnection, ExportField(f)));
        // Clearing the list also empties the edit text, and filling an empty combo box selects its
        // first item. The selection is therefore dropped and the earlier text put back, or a blank
        // field would appear filled in.
        b->setCurrentIndex(-1);
        b->setEditText(typed);
    }
}

void frmExports::showExportDetails()
{
    const sales::ExportShown s = sales::loadExportParticulars(m_prod.dbconnection, m_shown.ids);
    if (!s.ok) {
        // Nothing to show: the button keeps the caption that allows no print.
        if (!s.error.isEmpty())
            m_prod.er_hnd(QStringLiteral("frmExports: ") + s.error, QDateTime::currentDateTime());
        cmdModify->setText(QStringLiteral("&Modify"));
        return;
    }
    txtInvNoDt->setText(s.invNoDt);
    for (int f = 0; f < sales::ExportFieldCount; ++f)
        m_boxes[f]->setEditText(s.p.text[f]);
    txtGross->setText(s.p.gross);
    txtNett->setText(s.p.nett);
    cmdModify->setText(s.stored ? QStringLiteral("&Modify") : QStringLiteral("&Save"));
    txtPkgDet->setPlainText(s.p.pkgDet);
}

// Turns the rights into the state of the save button, so it must run again whenever the caption
// changes. With ViewNew the button is enabled while it reads "&Save" and disabled once it reads
// "&Modify": such a user may enter particulars but not change stored ones.
void frmExports::setExportButtons()
{
    switch (m_rights) {
    case rights::None:
    case rights::View: cmdModify->setEnabled(false); break;
    case rights::ViewNew: cmdModify->setEnabled(cmdModify->text() != QLatin1String("&Modify")); break;
    case rights::ViewNewModify:
    case rights::All: cmdModify->setEnabled(true); break;
    default: break;
    }
}

sales::ExportParticulars frmExports::particulars() const
{
    sales::ExportParticulars p;
    for (int f = 0; f < sales::ExportFieldCount; ++f)
        p.text[f] = m_boxes[f]->currentText();
    p.gross = txtGross->text();
    p.nett = txtNett->text();
    // Cleaned here as well as on leaving the box, so the result does not depend on whether the box
    // has lost the focus yet.
    p.pkgDet = clsProd::remove_all_vbcrlf(txtPkgDet->toPlainText());
    return p;
}

// Checks run before the question is asked, so the clerk confirms only a save that has passed them.
// The outcome of the save then decides between locking the button, reporting an error, and
// switching to the stored state.
void frmExports::cmdModify_Click()
{
    // The rights decide here too, not only through the button.
    const bool firstEntry = cmdModify->text() != QLatin1String("&Modify");
    const bool allowed = m_rights == rights::ViewNewModify || m_rights == rights::All
        || (m_rights == rights::ViewNew && firstEntry);
    if (!allowed || !cmdModify->isEnabled())
        return;
    if (m_prod.Chk_More_Users_In_Screen(m_screenId))
        return;
    if (weightsRefused())
        return;
    // text() returns a copy, so removing the "&" leaves the button itself alone: "&Save" gives
    // "Are You Sure To Save?".
    if (!msgYesNo(QStringLiteral("Are You Sure To ") + cmdModify->text().remove(QLatin1Char('&')) + QStringLiteral("?"),
                  messageBoxTitle()))
        return;
    const DocOutcome o = sales::saveExportParticulars(m_prod.dbconnection, m_shown, particulars());
    if (!o.ok()) {
        if (invoiceChanged(o)) {
            // Changed or made again on another workstation since the screen behind read
            // it: nothing more is saved from here, the clerk opens the dialog again from
            // a screen that shows the invoice as it stands.
            cmdModify->setEnabled(false);
            msgStop(o.text, messageBoxTitle());
            return;
        }
        // A refusal worded for the user is only shown; other failures are logged as well. In both
        // cases the button stays enabled and the boxes keep their text, so the clerk can try
        // again.
        if (!o.refusedToUser())
            m_prod.er_hnd(QStringLiteral("frmExports: ") + o.text, QDateTime::currentDateTime());
        msgStop(QStringLiteral("The export details were not saved: ") + o.text, messageBoxTitle());
        return;
    }
    msgInfo(QStringLiteral("Records Stored Successfully ..."), messageBoxTitle());
    // The caption must change before setExportButtons runs: for a user with ViewNew, this is what
    // disables the button after the first save.
    cmdModify->setText(QStringLiteral("&Modify"));
    setExportButtons();
    fillExportLists();
}

void frmExports::cmdPrint_Click()
{
    // The last argument says whether the particulars count as stored, judged by the caption.
    const QString refusal = sales::printRefusal(m_prod.dbconnection, m_shown.ids,
                                                cmdModify->text() != QLatin1String("&Save"));
    if (!refusal.isEmpty()) {
        msgStop(refusal, messageBoxTitle());
        return;
    }
    if (!OptExpInv->isChecked() && !optShipBill->isChecked() && !optPackSlip->isChecked()) {
        msgStop(sales::NoPrintChosenText, messageBoxTitle());
        return;
    }
    // The papers print the weights the boxes show, saved or not.
    if (weightsRefused())
        return;
    printChosen();
}

// Checks gross before nett and stops at the first weight refused, leaving that box focused with
// its text selected for retyping. True means the user has been told and the caller must stop.
bool frmExports::weightsRefused()
{
    for (const auto& [box, label] :
         {std::pair{txtGross, QStringLiteral("Gross Weight")}, {txtNett, QStringLiteral("Nett Weight")}}) {
        if (const QString no = sales::weightRefusal(label, box->text()); !no.isEmpty()) {
            msgStop(no, messageBoxTitle());
            box->setFocus();
            box->selectAll();
            return true;
        }
    }
    return false;
}

// Gathers the row ids taken at opening, the customer, total and lines from the calling screen, and
// the texts from the boxes, then fills the chosen template and previews it. Once the wait cursor
// is set, every way out must restore it.
void frmExports::printChosen()
{
    sales::ExportPrintInput in;
    in.rowIds = m_shown.ids;
    in.custId = m_invoice.customerId();
    in.custName = m_invoice.customerName();
    in.altCustId = m_invoice.altCustomerId();
    in.total = m_invoice.totalValue();
    for (const handover::ExportInvoiceSource::Line& l : m_invoice.invoiceLines())
        in.lines << sales::ExportLineIn{l.dcInvId, l.slNo, l.particulars, l.qty, l.rate, l.amount};
    in.invNoDt = txtInvNoDt->text();
    in.p = particulars();

    const bool shipBill = optShipBill->isChecked();
    // Only the shipping bill is turned away for having no lines. The test comes before the wait
    // cursor is set, so this return has nothing to restore.
    if (shipBill && in.lines.isEmpty()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return;
    }
    // Restores the cursor itself, before its message box appears; callers just return and must not
    // restore it again.
    auto printerError = [&](const QString& why) {
        QGuiApplication::restoreOverrideCursor();
        m_prod.er_hnd(QStringLiteral("frmExports print: ") + why, QDateTime::currentDateTime());
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
    };
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    sales::ExportPrintData data;
    QString error;
    if (!sales::readExportPrintData(m_prod.dbconnection, in, &data, &error)) {
        printerError(error);
        return;
    }
    // The choice here and the choice of fill function below test the same buttons in the same
    // order. They must stay in step, or a paper would be filled into another one's template.
    const char* tpl = shipBill                     ? sales::ShippingBillTemplate
        : optPackSlip->isChecked()                 ? sales::PackingListTemplate
                                                   : sales::ExportInvTemplate;
    clsExcelPrint xl;
    if (!xl.open_workbook(QString::fromLatin1(tpl))) {
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    try {
        if (shipBill)
            sales::fillShippingBill(*xl.ActiveWorkbook(), data);
        else if (optPackSlip->isChecked())
            sales::fillPackingList(*xl.ActiveWorkbook(), data);
        else
            sales::fillExportInvoice(*xl.ActiveWorkbook(), data);
    } catch (const print::PrintError& e) {
        printerError(e.message());
        return;
    }
    // Restored before the preview, which would otherwise open under the wait cursor.
    QGuiApplication::restoreOverrideCursor();
    xl.PrintPreview(this);
}

// Returning true swallows the key, so the box never sees it; false or the base class lets it
// through.
bool frmExports::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && watched == txtPkgDet) {
        // Line breaks typed at the end are dropped; those inside the text stay.
        const QString text = txtPkgDet->toPlainText();
        const QString cut = clsProd::remove_all_vbcrlf(text);
        // Written back only when something was cut, because setPlainText also resets the text
        // cursor and the undo history.
        if (cut != text)
            txtPkgDet->setPlainText(cut);
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    QWidget* w = qobject_cast<QWidget*>(watched);
    if (isEnter(k)) {
        if (w == txtPkgDet) {
            // Shift or Ctrl with Enter starts a new line inside the details.
            if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
                txtPkgDet->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            // Plain Enter is swallowed even when the save button is disabled, so it never adds a
            // line break to the details.
            if (cmdModify->isEnabled())
                cmdModify->setFocus();
            return true;
        }
        // indexOf gives -1 for a widget outside the list, which then gets the default handling.
        // From txtGross, at 8, Enter goes to txtNett, at 9.
        const int at = int(m_enterOrder.indexOf(w));
        if (at >= 0 && at + 1 < m_enterOrder.size()) {
            m_enterOrder[at + 1]->setFocus();
            return true;
        }
        return QDialog::eventFilter(watched, e);
    }
    if (watched == txtGross || watched == txtNett) {
        const QString typed = k->text();
        // Only single printable characters are tested; Backspace, arrows and shortcuts pass.
        // Pasted text does not come through here as typed characters, so weightsRefused checks the
        // whole weight again before a save or print.
        if (typed.size() == 1 && typed[0].isPrint()) {
            const QLineEdit* w = static_cast<QLineEdit*>(watched);
            // A selected "." is replaced by what is typed, so it does not count.
            QString kept = w->text();
            // Tests the text as it will stand once the selection is overwritten. With ".5"
            // selected in "12.5", the key is checked against "12", so a new "." is not counted as
            // a second one.
            if (w->hasSelectedText())
                kept.remove(w->selectionStart(), w->selectedText().size());
            if (!sales::weightKeyAccepted(kept, typed[0]))
                return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmExports::keyReleaseEvent(QKeyEvent* e)
{
    // eventFilter acts on key presses only, so it does not take this release. The event still goes
    // on to QDialog after the help call.
    if (e->key() == Qt::Key_F1)
        show_help(QStringLiteral("VivodOvirAnnexII.htm"));
    QDialog::keyReleaseEvent(e);
}

} // namespace velto
