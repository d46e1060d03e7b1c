/*
 * Shows the export-unit papers of one invoice and stores what the clerk enters. Each showModal
 * copies the invoice from its screen into an EouInvoiceView, opens a connection and constructs the
 * popup, which builds the frames, reads the rights and ends in loadPapers. loadPapers sets
 * defaults and lays the stored papers over them; m_readOk becomes true only if that read succeeds
 * and the invoice has a row. Saving takes a snapshot with typed, checks it, writes it against
 * m_shown and then refreshes the signatory lists. m_kind is fixed at construction and decides
 * which frames, buttons, rights and number series apply.
 */
#include "excise/screens/frmeouagnstinv.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/ui/handover.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/windowdrag.h"
#include "excise/screens/eoupopup.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velto {

using excise::EouInvoice;
using excise::EouInvoiceRefusal;
using excise::EouWriteOutcome;

// A source of 1 means a purchase invoice, and every other value is taken as sales. The view is
// copied into m_invoice, so the popup does not depend on the caller's object afterwards.
frmEOUAgnstInv::frmEOUAgnstInv(clsProd& prod, const EouInvoiceView& invoice, int source, QWidget* parent)
    : EouPopup(prod, QStringLiteral("frmEOUAgnstInv"), QStringLiteral("EOU Related (Against Invoice)"), parent),
      m_invoice(invoice),
      m_kind(source == 1 ? EouInvoice::Purchase : EouInvoice::Sales)
{
    const bool purchase = m_kind == EouInvoice::Purchase;

    FrameARE = new QGroupBox(this);
    FrameARE->setObjectName(QStringLiteral("FrameARE"));
    // The doubled ampersand shows as a single one; a lone ampersand would mark a shortcut key.
    auto* kinds = new QGroupBox(QStringLiteral("Select One && Click Generate"), FrameARE);
    Opt1 = new QRadioButton(kinds);
    opt2 = new QRadioButton(kinds);
    opt3 = new QRadioButton(kinds);
    Opt4 = new QRadioButton(kinds);
    auto* group = new QButtonGroup(this);
    auto* kl = new QHBoxLayout(kinds);
    const char* names[] = {"Opt1", "opt2", "opt3", "Opt4"};
    // kind runs from 1 to 4 and serves as the button's id in the group, while the name array is
    // read at kind - 1.
    int kind = 1;
    for (QRadioButton* o : {Opt1, opt2, opt3, Opt4}) {
        o->setObjectName(QLatin1String(names[kind - 1]));
        o->setText(excise::areKindName(kind));
        group->addButton(o, kind);
        kl->addWidget(o);
        ++kind;
    }
    // idClicked comes from the user's clicks, not from setChecked, so chooseKind can check a
    // button without calling itself again.
    connect(group, &QButtonGroup::idClicked, this, &frmEOUAgnstInv::chooseKind);
    txtARE = numberBox(FrameARE, "txtARE");
    dtpAREDate = eouDateBox(FrameARE, "dtpAREDate");
    cmbAREAuthorisedSign = eouSignatoryBox(FrameARE, "cmbAREAuthorisedSign");
    cmdAREGenerate = button(FrameARE, "cmdAREGenerate", QStringLiteral("&Generate"));
    cmdPrintARE = button(FrameARE, "cmdPrintARE", QStringLiteral("&Printer"));
    auto* ag = new QGridLayout(FrameARE);
    ag->addWidget(kinds, 0, 0, 1, 3);
    ag->addWidget(new QLabel(QStringLiteral(" Auto No."), FrameARE), 1, 0);
    ag->addWidget(txtARE, 1, 1);
    ag->addWidget(cmdAREGenerate, 1, 2);
    ag->addWidget(new QLabel(QStringLiteral("Date"), FrameARE), 2, 0);
    ag->addWidget(dtpAREDate, 2, 1);
    ag->addWidget(new QLabel(QStringLiteral("Specimen Signature of "), FrameARE), 3, 0);
    ag->addWidget(cmbAREAuthorisedSign, 3, 1);
    ag->addWidget(cmdPrintARE, 3, 2);

    FrameD3 = new QGroupBox(QStringLiteral("D-3"), this);
    FrameD3->setObjectName(QStringLiteral("FrameD3"));
    txtD3No = numberBox(FrameD3, "txtD3No");
    dtpD3Date = eouDateBox(FrameD3, "dtpD3Date");
    cmbD3AuthorisedSign = eouSignatoryBox(FrameD3, "cmbD3AuthorisedSign");
    // The shortcut letters differ from the ARE frame's: Alt+E and Alt+R here, Alt+G and Alt+P
    // there.
    cmdD3Generate = button(FrameD3, "cmdD3Generate", QStringLiteral("G&enerate"));
    cmdPrintD3 = button(FrameD3, "cmdPrintD3", QStringLiteral("P&rinter"));
    auto* dg = new QGridLayout(FrameD3);
    dg->addWidget(new QLabel(QStringLiteral(" No."), FrameD3), 0, 0);
    dg->addWidget(txtD3No, 0, 1);
    dg->addWidget(cmdD3Generate, 0, 2);
    dg->addWidget(new QLabel(QStringLiteral("Date"), FrameD3), 1, 0);
    dg->addWidget(dtpD3Date, 1, 1);
    dg->addWidget(new QLabel(QStringLiteral("Specimen Signature of "), FrameD3), 2, 0);
    dg->addWidget(cmbD3AuthorisedSign, 2, 1);
    dg->addWidget(cmdPrintD3, 2, 2);

    dtpD3SentDate = addConfirmFrame(QStringLiteral("Confirm D-3 to Vendor"), "dtpD3SentDate");
    // The connections and loadPapers below need cmdModify, which exists only from this call on.
    finishLayout(QStringLiteral("Id"), {FrameARE, FrameD3, FrameConfirm});

    // What each kind of invoice shows.
    cmdAREGenerate->setVisible(!purchase);
    cmdPrintARE->setVisible(!purchase);
    cmdD3Generate->setVisible(purchase);
    cmdPrintD3->setVisible(purchase);
    FrameConfirm->setVisible(purchase);

    // The confirmation boxes are listed for both kinds. On a sales invoice their frame is hidden,
    // so Enter in cmbD3AuthorisedSign goes on to Save.
    watchEnter({txtARE, dtpAREDate, cmbAREAuthorisedSign, txtD3No, dtpD3Date, cmbD3AuthorisedSign, cmbSentBy, dtpD3SentDate});

    connect(cmdModify, &QPushButton::clicked, this, &frmEOUAgnstInv::cmdModify_Click);
    connect(cmdAREGenerate, &QPushButton::clicked, this, &frmEOUAgnstInv::cmdAREGenerate_Click);
    connect(cmdD3Generate, &QPushButton::clicked, this, &frmEOUAgnstInv::cmdD3Generate_Click);
    connect(cmdPrintARE, &QPushButton::clicked, this, &frmEOUAgnstInv::cmdPrintARE_Click);
    connect(cmdPrintD3, &QPushButton::clicked, this, &frmEOUAgnstInv::cmdPrintD3_Click);

    // Must come before loadPapers, which ends by enabling or disabling Save from m_rights.
    m_rights = rights::value(m_prod.dbconnection, session().CurrentUserId,
                             purchase ? QStringLiteral("mnuInvPurchIn") : QStringLiteral("mnuMfgInvoice"));
    // The starting kind is 1 for a purchase and 2 for a sale; loadPapers replaces it when stored
    // papers carry a type of their own.
    chooseKind(purchase ? 1 : 2);
    loadPapers();
}

// Runs until the popup is closed. Without a connection it returns and no popup appears.
void frmEOUAgnstInv::showModal(handover::PurchaseInvoiceSource& invoice, QWidget* caller)
{
    EouInvoiceView view;
    view.partyName = invoice.invoiceVendorName();
    view.invoiceNo = invoice.invoiceNo();
    view.invoiceDate = invoice.invoiceDate();
    // Purchase lines carry no rate or discount here, so both stay empty. purchId becomes the
    // line's docId, and the first line's docId is the row the papers are stored on.
    for (const handover::PurchaseInvoiceSource::Line& l : invoice.invoiceLines())
        view.lines.append({l.purchId, l.slNo, l.particulars, l.qty, QString(), QString()});
    view.shown = invoice.shownInvoice();
    // Declared before the dialog because the popup keeps a reference to it: locals are destroyed
    // in reverse order, so the connection outlives the popup.
    clsProd prod;
    if (!prod.Get_Connection())
        return;
    frmEOUAgnstInv dlg(prod, view, 1, caller);
    execOver(dlg, caller);
}

// The sales counterpart: the lines also bring rate and discount, and dcInvId supplies the docId.
// Source 2 selects the sales side of the popup.
void frmEOUAgnstInv::showModal(handover::ExportInvoiceSource& invoice, QWidget* caller)
{
    EouInvoiceView view;
    view.partyName = invoice.customerName();
    view.invoiceNo = invoice.invoiceNo();
    view.invoiceDate = invoice.invoiceDate();
    for (const handover::ExportInvoiceSource::Line& l : invoice.invoiceLines())
        view.lines.append({l.dcInvId, l.slNo, l.particulars, l.qty, l.rate, l.discount});
    view.shown = invoice.shownInvoice();
    clsProd prod;
    if (!prod.Get_Connection())
        return;
    frmEOUAgnstInv dlg(prod, view, 2, caller);
    execOver(dlg, caller);
}

// kind must lie between 1 and 4, as it indexes the array at kind - 1; kind 2 checks opt2. The
// button ids, the constructor's defaults and the range test in loadPapers all keep to that.
void frmEOUAgnstInv::chooseKind(int kind)
{
    // Only the kind and the frame's caption: no new number, no save.
    m_areType = kind;
    QRadioButton* const options[] = {Opt1, opt2, opt3, Opt4};
    options[kind - 1]->setChecked(true);
    FrameARE->setTitle(excise::areKindName(kind));
}

// Puts every box on its default before reading, so a failed read leaves an empty form with Save
// off, and stored papers need to overwrite only what they hold.
void frmEOUAgnstInv::loadPapers()
{
    const QDate today = Clock::today();
    for (QDateEdit* d : {dtpD3Date, dtpD3SentDate, dtpAREDate}) {
        // The maximum keeps a later day out of these boxes, whether it is typed or set by code.
        d->setMaximumDate(today);
        d->setDate(today);
    }
    txtARE->clear();
    txtD3No->clear();
    m_rowId = m_invoice.rowId();
    // The invoice as the screen behind read it, never read again here: one changed
    // since on another workstation is refused at the save.
    m_shown = m_invoice.shown;
    // The save works from m_shown, so its key is set to the row that holds the papers.
    m_shown.key = m_rowId;
    lblId->setText(QString::number(m_rowId));
    // Start from the unstored state; the caption and m_readOk change only once the read below has
    // answered.
    cmdModify->setText(QStringLiteral("&Save"));
    m_readOk = false;

    const int topic = m_kind == EouInvoice::Purchase ? excise::eoutopic::Purchase : excise::eoutopic::Sales;
    QString error;
    // The lists load one after the other, and the second is skipped if the first fails, so error
    // keeps the text of the first failure.
    bool ok = excise::loadEouSignatories(m_prod.dbconnection, topic, excise::eoudoc::ARE, &m_lists.are, &error)
              && excise::loadEouSignatories(m_prod.dbconnection, topic, excise::eoudoc::D3, &m_lists.d3, &error);
    excise::EouInvoiceRead r;
    if (ok) {
        r = excise::readEouInvoicePapers(m_prod.dbconnection, m_kind, m_rowId);
        ok = r.ok;
        error = r.error;
    }
    if (!ok) {
        readFailed(QStringLiteral("invoice"), error);
        return;
    }
    fillEouSignatoryBox(cmbAREAuthorisedSign, m_lists.are);
    fillEouSignatoryBox(cmbD3AuthorisedSign, m_lists.d3);
    // The sender is chosen from the same names as the D-3 signatory; there is no list of its own.
    fillEouSignatoryBox(cmbSentBy, m_lists.d3);
    // An invoice without lines gives row 0. There is then nowhere to store papers, so Save stays
    // off even though the read succeeded.
    m_readOk = m_rowId > 0;
    if (r.found) {
        const excise::EouInvoicePapers& p = r.papers;
        cmdModify->setText(QStringLiteral("&Modify"));
        // A stored type outside 1 to 4 leaves the default kind standing and never reaches the
        // array in chooseKind.
        if (p.areType >= 1 && p.areType <= 4)
            chooseKind(p.areType);
        setBoxText(txtARE, p.areNo);
        setBoxText(txtD3No, p.d3No);
        // A paper stored without a date keeps today's date in its box.
        showDate(dtpAREDate, p.areDate);
        showDate(dtpD3Date, p.d3Date);
        showDate(dtpD3SentDate, p.d3SentDate);
        // Works only after the boxes were filled above, since the Ids are turned into positions in
        // those lists.
        showEouSignatory(cmbAREAuthorisedSign, m_lists.are, p.areSign);
        showEouSignatory(cmbD3AuthorisedSign, m_lists.d3, p.d3Sign);
        showEouSignatory(cmbSentBy, m_lists.d3, p.sentBy);
        // Once a number is stored, the button that would generate another is hidden; with an empty
        // number it stays available.
        if (m_kind == EouInvoice::Sales)
            cmdAREGenerate->setVisible(p.areNo.isEmpty());
        else
            cmdD3Generate->setVisible(p.d3No.isEmpty());
    }
    // Comes last because it reads both m_readOk and the caption settled above.
    applyRights();
}

// Takes the texts as typed, without trimming. On a sales invoice the sender and the sent date keep
// their defaults, because their frame is hidden.
excise::EouInvoiceTyped frmEOUAgnstInv::typed() const
{
    excise::EouInvoiceTyped t;
    t.areType = m_areType;
    t.areNo = txtARE->text();
    t.areDate = dtpAREDate->date();
    t.areSign = cmbAREAuthorisedSign->currentText();
    t.d3No = txtD3No->text();
    t.d3Date = dtpD3Date->date();
    t.d3Sign = cmbD3AuthorisedSign->currentText();
    if (m_kind == EouInvoice::Purchase) {
        t.sentBy = cmbSentBy->currentText();
        t.d3SentDate = dtpD3SentDate->date();
    }
    return t;
}

void frmEOUAgnstInv::cmdAREGenerate_Click()
{
    // The slot is public, so the kind is tested here as well as by hiding the button. The series
    // follows the kind chosen at this moment.
    if (m_kind == EouInvoice::Sales)
        generate(excise::EouSeries::are(m_areType), txtARE);
}

void frmEOUAgnstInv::cmdD3Generate_Click()
{
    if (m_kind == EouInvoice::Purchase)
        generate(excise::EouSeries::d3Purchase(), txtD3No);
}

// Works on one snapshot of the boxes: the values checked are the values written. A refusal at any
// step before the write returns with the typed data still in the boxes.
void frmEOUAgnstInv::cmdModify_Click()
{
    // Repeats the button's own rule, because the slot can also be called directly.
    if (!m_readOk || !eouPaperSaveAllowed(m_rights, papersStored()))
        return;
    // One day serves the check, the save and the date boxes, so passing midnight between them
    // cannot make them disagree.
    const QDate today = Clock::today();
    const excise::EouInvoiceTyped t = typed();
    const EouInvoiceRefusal refusal = excise::checkEouInvoicePapers(m_kind, t, today);
    if (!refusal.text.isEmpty()) {
        msgStop(refusal.text, messageBoxTitle());
        using F = EouInvoiceRefusal::Focus;
        // After the message is closed, the cursor goes to the box the refusal is about; None
        // leaves it where it was.
        switch (refusal.focus) {
        case F::ARE: txtARE->setFocus(); break;
        case F::D3: txtD3No->setFocus(); break;
        case F::AreSign: cmbAREAuthorisedSign->setFocus(); break;
        case F::D3Sign: cmbD3AuthorisedSign->setFocus(); break;
        case F::None: break;
        }
        return;
    }
    // The number is checked before the question, so the clerk is not asked to confirm a save that
    // would be refused as a duplicate.
    if (!numberFree(excise::eouInvoiceSeries(m_kind, m_areType), m_rowId, excise::eouInvoiceUniqueNumber(m_kind, t),
                    excise::eouInvoiceUniqueDate(m_kind, t), excise::eouInvoiceDuplicateRefusal(m_kind, m_areType))
        || !confirmed())
        return;
    const EouWriteOutcome out = excise::saveEouInvoicePapers(m_prod.dbconnection, m_kind, m_shown, t, m_lists,
                                                             m_rights == rights::ViewNew, today);
    if (out.kind == EouWriteOutcome::Changed) {
        // Changed or made again on another workstation since the screen behind read it:
        // nothing more is saved from here, the clerk opens the popup again from a
        // screen that shows the invoice as it stands.
        m_readOk = false;
        // Switches Save off before written shows its message, so the button is already dead when
        // the clerk returns to the popup.
        applyRights();
    }
    if (!written(out, QStringLiteral("invoice")))
        return;
    // A D-3 number of blanks counts as none, and its date box goes back to today, the default
    // loadPapers gives.
    const bool d3 = !t.d3No.trimmed().isEmpty();
    if (!d3)
        dtpD3Date->setDate(today);
    if (m_kind == EouInvoice::Purchase && t.sentBy.trimmed().isEmpty())
        dtpD3SentDate->setDate(today);
    // The lists offer the names a save added.
    const QString are = cmbAREAuthorisedSign->currentText(), d3s = cmbD3AuthorisedSign->currentText(),
                  sender = cmbSentBy->currentText();
    QString error;
    // Read into a separate object and taken over only if both lists load. On failure the old lists
    // stay and nothing is told, because the papers are already stored by now.
    excise::EouInvoiceLists lists;
    if (excise::loadEouSignatories(m_prod.dbconnection, m_lists.are.topic, m_lists.are.docType, &lists.are, &error)
        && excise::loadEouSignatories(m_prod.dbconnection, m_lists.d3.topic, m_lists.d3.docType, &lists.d3, &error)) {
        m_lists = lists;
        fillEouSignatoryBox(cmbAREAuthorisedSign, m_lists.are);
        fillEouSignatoryBox(cmbD3AuthorisedSign, m_lists.d3);
        fillEouSignatoryBox(cmbSentBy, m_lists.d3);
        // Refilling has emptied the boxes, so the names noted before it are put back, now trimmed.
        cmbAREAuthorisedSign->setEditText(are.trimmed());
        cmbD3AuthorisedSign->setEditText(d3s.trimmed());
        cmbSentBy->setEditText(sender.trimmed());
    }
    if (m_kind == EouInvoice::Sales)
        cmdAREGenerate->hide();
    else
        cmdD3Generate->setVisible(!d3);
    // Last step: the popup turns to Modify, and a user with ViewNew rights cannot save again from
    // here.
    markStored();
}

} // namespace velto
