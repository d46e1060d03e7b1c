/*
 * Lets a user record when an invoice and its goods left the factory, with a description of the
 * goods, and prints the ticked copies of the excise invoice. An ExciseCaller hides which invoice
 * screen is behind: it is asked once when the popup opens, for the invoice the details are stored
 * on, and again at each print, for the figures then on that screen. The constructor reads the
 * stored details into the boxes, and cmdModify_Click writes them back against the invoice as first
 * read. Printing is refused until the row has been read and its details are stored. The ticked
 * copies are then filled one after another into a single document, which is previewed once at the
 * end.
 */
#include "excise/screens/frmexcise.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/fieldwatch.h"
#include "core/ui/handover.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/windowdrag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

using namespace excise;

namespace {

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are tested.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

// The returned function holds a reference to the invoice screen, not a copy, so the screen must
// outlive it. Nothing is read until it is called, and each call reads the fields anew.
ExciseCaller exciseCaller(handover::ExportInvoiceSource& invoice)
{
    return [&invoice] {
        ExciseCallerView v;
        v.shownRowId = invoice.shownRowId();
        v.shown = invoice.shownInvoice();
        ExciseInvoicePrint& p = v.screen;
        p.source = ExciseSource::SalesInvoice;
        p.invNo = invoice.invoiceNo();
        p.invDate = invoice.invoiceDate();
        p.custName = invoice.customerName();
        p.altCustId = invoice.altCustomerId();
        for (const handover::ExportInvoiceSource::Line& l : invoice.invoiceLines())
            p.lines << ExciseLine{l.dcInvId, l.slNo, l.particulars, l.qty, l.rate, l.discount, l.amount};
        const handover::ExportInvoiceSource::Charges c = invoice.invoiceCharges();
        // The values are matched to the members of rates by position alone. A member added or
        // moved in that struct shifts the figures after it without an error, as long as the types
        // still convert.
        p.rates = {c.packForward, c.packForwardRupees, c.excise, c.cessED, c.highCessED, c.vat, c.cst, c.kst, c.cess,
                   c.surcharge, c.otherCharges};
        p.payTerm = c.payTerm;
        p.formH = c.formH;
        p.formC = c.formC;
        return v;
    };
}

// The labour invoice has fewer charges, so its rates are set by name and the rest keep their
// defaults, as do altCustId, formH and formC. Its service tax and the two cesses on it travel in
// the duty members: serviceTax in duty, cess in dutyCess, higherCess in dutyHigherCess.
ExciseCaller exciseCaller(handover::LabourInvoiceSource& invoice)
{
    return [&invoice] {
        ExciseCallerView v;
        v.shownRowId = invoice.invoiceDcId();
        v.shown = invoice.shownInvoice();
        ExciseInvoicePrint& p = v.screen;
        p.source = ExciseSource::LabourInvoice;
        p.invNo = invoice.invoiceNo();
        p.invDate = invoice.invoiceDate();
        p.custName = invoice.invoiceCustomer();
        for (const handover::LabourInvoiceSource::Line& l : invoice.invoiceLines())
            p.lines << ExciseLine{l.dcId, l.slNo, l.particulars, l.qty, l.rate, l.discount, l.amount};
        const handover::LabourInvoiceSource::Charges c = invoice.invoiceCharges();
        p.rates.packForward = c.packForward;
        p.rates.packForwardRupees = c.packForwardRupees;
        p.rates.duty = c.serviceTax;
        p.rates.dutyCess = c.cess;
        p.rates.dutyHigherCess = c.higherCess;
        p.rates.vat = c.vat;
        p.rates.otherCharges = c.otherCharges;
        p.payTerm = c.payTerm;
        return v;
    };
}

// Builds the widgets first, then registers the user, loads the lists and shows the details. The
// caller is kept after this first call because every print asks it again.
frmExcise::frmExcise(clsProd& prod, ExciseSource source, ExciseCaller caller, QWidget* parent)
    : ChallanPopup(prod, QStringLiteral("frmExcise"), QStringLiteral("Excise"), parent), m_source(source),
      m_caller(std::move(caller))
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    QLabel* title = heading(QStringLiteral("Excise"));

    txtInvoiceRemoval = new QLineEdit(this);
    txtInvoiceRemoval->setObjectName(QStringLiteral("txtInvoiceRemoval"));
    txtgoodsRemoval = new QLineEdit(this);
    txtgoodsRemoval->setObjectName(QStringLiteral("txtgoodsRemoval"));
    for (QLineEdit* e : {txtInvoiceRemoval, txtgoodsRemoval})
        e->setMinimumWidth(220);
    cmbTariffClass = new QComboBox(this);
    cmbTariffClass->setObjectName(QStringLiteral("cmbTariffClass"));
    cmbTariffClass->setEditable(true);
    cmbTariffClass->setInsertPolicy(QComboBox::NoInsert);
    cmbTariffClass->setMinimumWidth(320);
    // Typing stops once the text is longer than 198 characters.
    cmbTariffClass->lineEdit()->setMaxLength(199);

    auto* hint = new QLabel(QStringLiteral("dd/mm/yyyy hh:mm:ss AM/PM"), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setStyleSheet(QStringLiteral("color: #606060;"));

    auto* form = new QFormLayout;
    auto* invRow = new QHBoxLayout;
    invRow->addWidget(txtInvoiceRemoval);
    invRow->addWidget(hint);
    form->addRow(QStringLiteral("Date and Time of Invoice  Removal"), invRow);
    form->addRow(QStringLiteral("Date and Time of Goods  Removal"), txtgoodsRemoval);
    form->addRow(QStringLiteral(" * Description of Excisable Goods"), cmbTariffClass);

    auto* header = new QGroupBox(QStringLiteral("Print Header"), this);
    auto* hl = new QHBoxLayout(header);
    static const struct {
        const char* name;
        const char* caption;
    } copies[ExciseCopyCount] = {{"chkCombined", "Combined"},
                                 {"chkOriginl", "Original"},
                                 {"chkDuplicate", "Duplicate"},
                                 {"chkTriplicate", "Triplicate"},
                                 {"chkExtracopy", "Extra-copy"}};
    // The position in the table is also the ExciseCopy value that copyBox looks up and the order
    // in which copies print, so the table and the enum must keep the same order.
    for (int c = 0; c < ExciseCopyCount; ++c) {
        auto* b = new QCheckBox(QLatin1String(copies[c].caption), header);
        b->setObjectName(QLatin1String(copies[c].name));
        hl->addWidget(b);
        m_copies[c] = b;
        // Each tick adds one copy and each untick takes one away, by hand or by program.
        connect(b, &QCheckBox::toggled, this, [this](bool on) { m_ticked = on ? m_ticked + 1 : qMax(0, m_ticked - 1); });
    }
    // These pointers name the same five boxes that m_copies holds; ticking through either reaches
    // the one counter.
    chkCombined = copyBox(ExciseCopy::Combined);
    chkOriginl = copyBox(ExciseCopy::Original);
    chkDuplicate = copyBox(ExciseCopy::Duplicate);
    chkTriplicate = copyBox(ExciseCopy::Triplicate);
    chkExtracopy = copyBox(ExciseCopy::Extra);

    QHBoxLayout* buttons = commandRow(ModifyCaption, "cmdMultiReport", &cmdMultiReport);

    auto* v = new QVBoxLayout(this);
    v->addWidget(title, 0, Qt::AlignHCenter);
    v->addLayout(form);
    v->addWidget(header);
    v->addLayout(buttons);
    frame();

    watchFields(this, {txtInvoiceRemoval, txtgoodsRemoval, cmbTariffClass});
    connect(cmdModify, &QPushButton::clicked, this, &frmExcise::cmdModify_Click);
    connect(cmdMultiReport, &QPushButton::clicked, this, &frmExcise::cmdMultiReport_Click);

    // The sales invoice's rights serve both sources.
    registerUser(QStringLiteral("mnuMfgInvoice"));
    loadTariffClasses();
    // The default ticks come after the toggled connections above, so m_ticked counts them. Set
    // earlier, they would show as ticked while the count stayed at 0 and printing would be
    // refused.
    for (ExciseCopy c : defaultCopies(CompanySettings::read(m_prod.dbconnection).invoicePrintHeader))
        copyBox(c)->setChecked(true);
    // The invoice as the screen behind read it, never read again here: one changed
    // since on another workstation is refused at the save.
    const ExciseCallerView view = m_caller();
    m_invoice = view.shown;
    // The key must be in place before showDetails, which looks up the stored details by it.
    m_invoice.key = view.shownRowId;
    showDetails();
    setStoreButton();
    QGuiApplication::restoreOverrideCursor();
}

frmExcise::~frmExcise() = default;

// Returns without opening anything if no connection is made. The dialog keeps a reference to prod,
// so prod is declared first and is destroyed last.
void frmExcise::showModal(ExciseSource source, ExciseCaller caller, QWidget* parentScreen)
{
    clsProd prod;
    if (!prod.Get_Connection())
        return;
    frmExcise dlg(prod, source, std::move(caller), parentScreen);
    execOver(dlg, parentScreen, QPoint(233, 233));
}

// A failed read is logged but does not stop the popup, since the description can also be typed.
// The text already in the box survives the refill, which matters when this runs again after a
// save.
void frmExcise::loadTariffClasses()
{
    QStringList list;
    QString error;
    if (!tariffClasses(m_prod.dbconnection, m_source, &list, &error))
        m_prod.er_hnd(QStringLiteral("frmExcise: ") + error, Clock::now());
    refill_keeping_text(cmbTariffClass, list);
}

// Fills the boxes from the stored details, or proposes times if there are none, and sets the
// caption to match: Modify for stored details, Save for new ones. It leaves in m_rowRead whether
// the row could be read, which the print checks later.
void frmExcise::showDetails()
{
    const RemovalDetails d = loadRemoval(m_prod.dbconnection, m_source, m_invoice.key);
    m_rowRead = d.ok;
    if (!d.ok) {
        // Nothing is shown, and nothing may be stored or printed from it.
        m_prod.er_hnd(QStringLiteral("frmExcise: ") + d.error, Clock::now());
        msgStop(QStringLiteral("The invoice could not be read: ") + d.error, messageBoxTitle());
        cmdModify->setText(ModifyCaption);
        return;
    }
    // The clock is read once so that both proposals start from the same moment. Opened at 10:15:00
    // on an invoice without details, the popup proposes 10:15:00 for the invoice and 10:45:00 for
    // the goods.
    const QDateTime now = Clock::now();
    if (d.stored) {
        txtInvoiceRemoval->setText(d.invoiceRemoval);
        cmbTariffClass->setEditText(d.tariffClass);
        cmdModify->setText(ModifyCaption);
    } else {
        txtInvoiceRemoval->setText(removalDateTimeText(now));
        cmbTariffClass->setEditText(QString());
        cmdModify->setText(SaveCaption);
    }
    // This stands outside the branch above: details that are stored but have no goods time also
    // get the proposal of half an hour from now.
    txtgoodsRemoval->setText(d.goodsRemoval.isEmpty() ? removalDateTimeText(now.addSecs(30 * 60)) : d.goodsRemoval);
}

// Returns true when the box is refused, after telling the user and moving the focus there. A blank
// box gets the caller's own text; anything else must pass parseRemovalDateTime.
bool frmExcise::refuseDate(QLineEdit* box, const QString& emptyText)
{
    QString refusal;
    if (box->text().trimmed().isEmpty())
        refusal = emptyText;
    else if (!parseRemovalDateTime(box->text()))
        refusal = QStringLiteral("Please Enter the Valid DATE & TIME");
    if (refusal.isEmpty())
        return false;
    msgInfo(refusal, messageBoxTitle());
    box->setFocus();
    return true;
}

// Rights and other users are checked before the input, and the question comes last, so the user
// confirms only what has passed every check made here.
void frmExcise::cmdModify_Click()
{
    if (!storeAllowed())
        return;
    if (m_prod.Chk_More_Users_In_Screen(m_screenId))
        return;
    // The || stops at the first refusal, so the user sees one message at a time and the focus
    // stays on the box it speaks of.
    if (refuseDate(txtInvoiceRemoval, QStringLiteral("Please Enter the Invoice Removal DATE & TIME"))
        || refuseDate(txtgoodsRemoval, QStringLiteral("Please Enter the Goods Removal DATE & TIME ")))
        return;
    if (!msgYesNo(QStringLiteral("Are You Sure To ") + cmdModify->text().mid(1) + QStringLiteral("?"), messageBoxTitle()))
        return;
    // m_invoice is the invoice as read at opening, not a fresh reading, so that a change made
    // meanwhile can be noticed. The times go over as typed; the parsed value served only for the
    // check.
    const DocOutcome o = storeRemoval(m_prod.dbconnection, m_source, m_invoice,
                                      {txtInvoiceRemoval->text(), txtgoodsRemoval->text(), cmbTariffClass->currentText()},
                                      m_rights == rights::ViewNew);
    if (!o.ok()) {
        if (invoiceChanged(o)) {
            // Changed or made again on another workstation since the screen behind read
            // it: nothing more is stored from here, the clerk opens the popup again from
            // a screen that shows the invoice as it stands.
            m_rowRead = false;
            // With m_rowRead false, cmdMultiReport_Click refuses as well, so this popup can
            // neither store nor print any more.
            setStoreButton();
            msgStop(o.text, messageBoxTitle());
            return;
        }
        // A refusal meant for the user is shown but not logged; other failures are both logged and
        // shown.
        if (!o.refusedToUser())
            m_prod.er_hnd(QStringLiteral("frmExcise: ") + o.text, Clock::now());
        msgStop(QStringLiteral("The removal details were not stored: ") + o.text, messageBoxTitle());
        return;
    }
    msgInfo(QStringLiteral("Records Stored Successfully ..."), messageBoxTitle());
    cmdModify->setText(ModifyCaption);
    setStoreButton();
    // Read again so that a description just stored can be offered in the list.
    loadTariffClasses();
}

// Runs through its refusals before any document is made, each with its own return, so a refused
// print leaves nothing half filled.
void frmExcise::cmdMultiReport_Click()
{
    if (!requireCompanyRow(m_prod.dbconnection))
        return;
    const ExciseCallerView view = m_caller();
    // If the row was never read, or a save found it changed, the fixed text is used and the
    // database is not asked.
    const QString unsaved = m_rowRead ? unsavedInvoiceRefusal(m_prod.dbconnection, m_source, view.shownRowId)
                                      : InvoiceNotSavedText;
    if (!unsaved.isEmpty()) {
        msgStop(unsaved, messageBoxTitle());
        return;
    }
    if (storing()) {
        msgStop(QStringLiteral("You must save the record first in order to take a print!!!"), messageBoxTitle());
        return;
    }
    if (m_ticked == 0) {
        msgBox(QStringLiteral("Please select one of the Print Header options."), MsgButtons::Ok, MsgIcon::Information,
               appTitle());
        return;
    }
    // The figures come from the invoice screen as they stand there, changed or not.
    if (const QString no = exciseFiguresRefusal(view.screen); !no.isEmpty()) {
        msgStop(no, messageBoxTitle());
        return;
    }
    const QString topic = excisePrintTopic(m_source);
    const std::optional<int> perPage = requireRowsPerPage(m_prod, topic);
    if (!perPage)
        return;
    // Only a number above the maximum is refused; one equal to it still fits the sheet.
    if (*perPage > exciseMaxRowsPerPage()) {
        msgStop(QStringLiteral("The rows per page (CurrRows) of the print %1 are %2; the excise invoice's sheet takes at "
                               "most %3. Enter a smaller number in Print Info Details.")
                    .arg(topic)
                    .arg(*perPage)
                    .arg(exciseMaxRowsPerPage()),
                messageBoxTitle());
        return;
    }
    // One document: every ticked copy in the order of the copies, each after the last.
    clsExcelPrint xl;
    int printed = 0;
    // The count ends the loop early. With Original and Triplicate ticked m_ticked is 2: positions
    // 0 and 2 are skipped, 1 and 3 are printed, and position 4 is not looked at.
    for (int c = 0; c < ExciseCopyCount && printed < m_ticked; ++c) {
        if (!m_copies[c]->isChecked())
            continue;
        // One failed copy ends the whole print without a preview. The user has been told by then,
        // so no message is added here.
        if (!PrintExciseInvoice(xl, ExciseCopy(c), view, *perPage))
            return;
        ++printed;
    }
    xl.PrintPreview(this);
}

bool frmExcise::PrintExciseInvoice(clsExcelPrint& into, ExciseCopy copy, const ExciseCallerView& view, int rowsPerPage)
{
    // Takes off the wait cursor before the message, so it may be called only after the cursor has
    // been set below. Its constant false lets a caller return it directly.
    auto printerError = [&](const QString& why) {
        QGuiApplication::restoreOverrideCursor();
        m_prod.er_hnd(QStringLiteral("frmExcise print: ") + why, Clock::now());
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, appTitle());
        return false;
    };
    // Each copy works on its own p, so the caption and whatever is read into it do not carry over
    // to the next copy through view.
    ExciseInvoicePrint p = view.screen;
    p.copyCaption = copyCaption(copy);
    p.tariffClass = cmbTariffClass->currentText();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    if (!readExciseInvoicePrint(m_prod.dbconnection, view.shownRowId, p, &error))
        return printerError(error);
    // The first copy fills the document itself; each further one is filled in a
    // workbook of its own and its sheets follow.
    clsExcelPrint own;
    clsExcelPrint& xl = into.workbookCount() == 0 ? into : own;
    if (!xl.open_workbook(exciseTemplate(m_source))) {
        QGuiApplication::restoreOverrideCursor();
        return false;
    }
    try {
        fillExciseInvoice(*xl.ActiveWorkbook(), p, rowsPerPage);
        // Only a further copy has sheets to hand over; the first was filled in the document itself
        // and must not be appended to itself.
        if (&xl != &into)
            into.ActiveWorkbook()->appendSheets(*xl.ActiveWorkbook());
    } catch (const print::PrintError& e) {
        return printerError(e.message());
    }
    QGuiApplication::restoreOverrideCursor();
    return true;
}

// Enter leads from the invoice time to the goods time and from there straight to the button,
// passing over the description. Returning true keeps the key from the box and from the dialog's
// own handling of Enter.
bool frmExcise::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
        if (watched == txtInvoiceRemoval) {
            txtgoodsRemoval->setFocus();
            return true;
        }
        if (watched == txtgoodsRemoval || watched == cmbTariffClass) {
            cmdModify->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmExcise::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        show_help(QStringLiteral("VivodOvirExciseInv.htm"));
    QDialog::keyReleaseEvent(e);
}

} // namespace velto
