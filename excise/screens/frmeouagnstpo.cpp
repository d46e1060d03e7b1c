/*
 * Builds and runs the popup that shows, numbers and saves the export papers of one order. The
 * constructor lays out the same boxes for both kinds of order, hides the buttons that do not
 * apply, reads the user's right and ends in loadPapers, which fills the boxes from the database. A
 * save goes from typed() through the checks, the number test and the confirmation to
 * saveEouOrderPapers. m_readOk ties these together: it is set once the reads succeed, and
 * cmdModify_Click does nothing without it. The caption of cmdModify, &Save or &Modify, tells
 * whether papers are stored.
 */
#include "excise/screens/frmeouagnstpo.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/ui/handover.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/windowdrag.h"
#include "excise/screens/eoupopup.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

using excise::EouOrder;
using excise::EouOrderRefusal;
using excise::EouWriteOutcome;

// A source of 1 means a purchase order, and any other value is taken as a customer's order. The
// order source is kept by reference and must outlive the popup, as the prints ask it for the party
// and the lines later on.
frmEOUAgnstPO::frmEOUAgnstPO(clsProd& prod, handover::EouOrderSource& order, int source, QWidget* parent)
    : EouPopup(prod, QStringLiteral("frmEOUAgnstPO"), QStringLiteral("EOU Related (against PO)"), parent),
      m_order(order),
      m_kind(source == 1 ? EouOrder::Purchase : EouOrder::Customer)
{
    const bool purchase = m_kind == EouOrder::Purchase;

    FrameProInv = new QGroupBox(QStringLiteral("Proforma Inv."), this);
    FrameProInv->setObjectName(QStringLiteral("FrameProInv"));
    txtProfInvno = numberBox(FrameProInv, "txtProfInvno");
    dtpProfInvDate = eouDateBox(FrameProInv, "dtpProfInvDate");
    // One date box serves both kinds: the day the vendor's proforma was received, or the day the
    // firm's own was sent. It is stored as profInvOtherDate either way.
    lblProfDate = new QLabel(purchase ? QStringLiteral("Recd. Date") : QStringLiteral("Sent Date"), FrameProInv);
    lblProfDate->setObjectName(QStringLiteral("lblProfDate"));
    dtpProfInvRecdDate = eouDateBox(FrameProInv, "dtpProfInvRecdDate");
    cmdProfInvGenerate = button(FrameProInv, "cmdProfInvGenerate", QStringLiteral("&Generate"));
    cmdPrintProfInv = button(FrameProInv, "cmdPrintProfInv", QStringLiteral("&Printer"));
    auto* pg = new QGridLayout(FrameProInv);
    pg->addWidget(new QLabel(QStringLiteral("Auto No."), FrameProInv), 0, 0);
    pg->addWidget(txtProfInvno, 0, 1);
    pg->addWidget(cmdProfInvGenerate, 0, 2);
    pg->addWidget(new QLabel(QStringLiteral("Date"), FrameProInv), 1, 0);
    pg->addWidget(dtpProfInvDate, 1, 1);
    pg->addWidget(lblProfDate, 2, 0);
    pg->addWidget(dtpProfInvRecdDate, 2, 1);
    pg->addWidget(cmdPrintProfInv, 2, 2);

    FrameCT3 = new QGroupBox(QStringLiteral("CT-3"), this);
    FrameCT3->setObjectName(QStringLiteral("FrameCT3"));
    txtCT3No = numberBox(FrameCT3, "txtCT3No");
    dtpCT3Date = eouDateBox(FrameCT3, "dtpCT3Date");
    dtpCT3ExpDate = eouDateBox(FrameCT3, "dtpCT3ExpDate");
    cmbCT3AuthorisedSign = eouSignatoryBox(FrameCT3, "cmbCT3AuthorisedSign");
    cmdCT3Generate = button(FrameCT3, "cmdCT3Generate", QStringLiteral("G&enerate"));
    cmdPrintCT3 = button(FrameCT3, "cmdPrintCT3", QStringLiteral("P&rinter"));
    auto* cg = new QGridLayout(FrameCT3);
    cg->addWidget(new QLabel(QStringLiteral("Auto No."), FrameCT3), 0, 0);
    cg->addWidget(txtCT3No, 0, 1);
    cg->addWidget(cmdCT3Generate, 0, 2);
    cg->addWidget(new QLabel(QStringLiteral("Date"), FrameCT3), 1, 0);
    cg->addWidget(dtpCT3Date, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("Exp.Date"), FrameCT3), 2, 0);
    cg->addWidget(dtpCT3ExpDate, 2, 1);
    cg->addWidget(new QLabel(QStringLiteral("Specimen Signature of "), FrameCT3), 3, 0);
    cg->addWidget(cmbCT3AuthorisedSign, 3, 1);
    cg->addWidget(cmdPrintCT3, 3, 2);

    dtpCT3SentDate = addConfirmFrame(QStringLiteral("Confirm CT-3 to Vendor"), "dtpCT3SentDate");
    finishLayout(QStringLiteral("POId"), {FrameProInv, FrameCT3, FrameConfirm});

    // What each kind of order shows.
    cmdProfInvGenerate->setVisible(!purchase);
    cmdPrintProfInv->setVisible(!purchase);
    cmdCT3Generate->setVisible(purchase);
    cmdPrintCT3->setVisible(purchase);
    FrameConfirm->setVisible(purchase);

    watchEnter({txtProfInvno, dtpProfInvDate, dtpProfInvRecdDate, txtCT3No, dtpCT3Date, dtpCT3ExpDate, cmbCT3AuthorisedSign,
                cmbSentBy, dtpCT3SentDate});

    connect(cmdModify, &QPushButton::clicked, this, &frmEOUAgnstPO::cmdModify_Click);
    connect(cmdProfInvGenerate, &QPushButton::clicked, this, &frmEOUAgnstPO::cmdProfInvGenerate_Click);
    connect(cmdCT3Generate, &QPushButton::clicked, this, &frmEOUAgnstPO::cmdCT3Generate_Click);
    connect(cmdPrintCT3, &QPushButton::clicked, this, &frmEOUAgnstPO::cmdPrintCT3_Click);
    connect(cmdPrintProfInv, &QPushButton::clicked, this, &frmEOUAgnstPO::cmdPrintProfInv_Click);

    // The right hangs on the menu entry of the matching order screen. It is read before
    // loadPapers, which ends in applyRights.
    m_rights = rights::value(m_prod.dbconnection, session().CurrentUserId,
                             purchase ? QStringLiteral("mnuPurchPOout") : QStringLiteral("mnuMfgPOin"));
    loadPapers();
}

// If the connection cannot be opened, no popup appears. The connection is declared before the
// dialog and so is destroyed after it, which the dialog needs because it works on prod throughout.
void frmEOUAgnstPO::showModal(handover::EouOrderSource& order, int source, QWidget* caller)
{
    clsProd prod;
    if (!prod.Get_Connection())
        return;
    frmEOUAgnstPO dlg(prod, order, source, caller);
    execOver(dlg, caller);
}

// Sets every box to its default first, then lays the stored papers over them. An order without
// papers therefore keeps today's dates, empty numbers and the &Save caption.
void frmEOUAgnstPO::loadPapers()
{
    const QDate today = Clock::today();
    // These four days cannot lie after today. The limit is set before the value, so the box has
    // its range when the date arrives.
    for (QDateEdit* d : {dtpCT3Date, dtpCT3SentDate, dtpProfInvDate, dtpProfInvRecdDate}) {
        d->setMaximumDate(today);
        d->setDate(today);
    }
    // The expiry is the one date with a limit of its own, worked out from today by ct3ExpiryLimit.
    dtpCT3ExpDate->setMaximumDate(excise::ct3ExpiryLimit(today));
    dtpCT3ExpDate->setDate(excise::ct3ExpiryDefault(today));
    txtProfInvno->clear();
    txtCT3No->clear();

    m_poId = m_order.orderId();
    m_partyId = m_order.partyId();
    lblId->setText(QString::number(m_poId));
    cmdModify->setText(QStringLiteral("&Save"));
    // Stays false through both early returns below, so a popup whose signatories or papers could
    // not be read cannot save its defaults over stored papers.
    m_readOk = false;

    // The topic follows the kind of order, while the document type is CT3 for both. The one list
    // read here fills the signature box and the sender box.
    const int topic = m_kind == EouOrder::Purchase ? excise::eoutopic::Purchase : excise::eoutopic::Sales;
    QString error;
    if (!excise::loadEouSignatories(m_prod.dbconnection, topic, excise::eoudoc::CT3, &m_signatories, &error)) {
        readFailed(QStringLiteral("order"), error);
        return;
    }
    fillEouSignatoryBox(cmbCT3AuthorisedSign, m_signatories);
    fillEouSignatoryBox(cmbSentBy, m_signatories);

    // A read that succeeds but finds nothing is not an error: r.ok is true, r.found is false, and
    // the user may enter new papers.
    const excise::EouOrderRead r = excise::readEouOrderPapers(m_prod.dbconnection, m_kind, m_poId);
    if (!r.ok) {
        readFailed(QStringLiteral("order"), r.error);
        return;
    }
    m_readOk = true;
    if (r.found) {
        const excise::EouOrderPapers& p = r.papers;
        cmdModify->setText(QStringLiteral("&Modify"));
        setBoxText(txtProfInvno, p.profInvNo);
        setBoxText(txtCT3No, p.ct3No);
        showDate(dtpProfInvDate, p.profInvDate);
        showDate(dtpProfInvRecdDate, p.profInvOtherDate);
        showDate(dtpCT3Date, p.ct3Date);
        showDate(dtpCT3ExpDate, p.ct3ExpDate);
        showDate(dtpCT3SentDate, p.ct3SentDate);
        showEouSignatory(cmbCT3AuthorisedSign, m_signatories, p.ct3Sign);
        showEouSignatory(cmbSentBy, m_signatories, p.sentBy);
        // Stored papers take the Generate button from a customer's order even when the proforma
        // number is blank. On a purchase order it stays for as long as no CT-3 number is stored.
        if (m_kind == EouOrder::Customer)
            cmdProfInvGenerate->hide();
        else
            cmdCT3Generate->setVisible(p.ct3No.isEmpty());
    }
    // Comes last, when the caption and m_readOk are settled.
    applyRights();
}

// Reads the order again but takes over just its party and whether papers are stored. The new
// m_partyId goes to the next save, which would otherwise be sent the outdated party again. If this
// read fails, m_readOk is cleared and no save can start.
void frmEOUAgnstPO::showOrderAgain()
{
    const excise::EouOrderRead r = excise::readEouOrderPapers(m_prod.dbconnection, m_kind, m_poId);
    if (!r.ok) {
        m_readOk = false;
        readFailed(QStringLiteral("order"), r.error);
        return;
    }
    // The boxes keep what was typed; whether papers are stored decides the caption.
    m_partyId = r.partyId;
    cmdModify->setText(r.found ? QStringLiteral("&Modify") : QStringLiteral("&Save"));
    applyRights();
}

// Takes the boxes as they are, without trimming, so a caller that asks whether a number was given
// has to trim first.
excise::EouOrderTyped frmEOUAgnstPO::typed() const
{
    excise::EouOrderTyped t;
    t.profInvNo = txtProfInvno->text();
    t.profInvDate = dtpProfInvDate->date();
    t.profInvOtherDate = dtpProfInvRecdDate->date();
    t.ct3No = txtCT3No->text();
    t.ct3Date = dtpCT3Date->date();
    t.ct3ExpDate = dtpCT3ExpDate->date();
    t.ct3Sign = cmbCT3AuthorisedSign->currentText();
    // On a customer's order the confirm frame is hidden, so its sender and date are left at their
    // defaults rather than passed on.
    if (m_kind == EouOrder::Purchase) {
        t.sentBy = cmbSentBy->currentText();
        t.ct3SentDate = dtpCT3SentDate->date();
    }
    return t;
}

void frmEOUAgnstPO::cmdProfInvGenerate_Click()
{
    if (m_kind == EouOrder::Customer)
        generate(excise::eouOrderSeries(m_kind), txtProfInvno);
}

void frmEOUAgnstPO::cmdCT3Generate_Click()
{
    if (m_kind == EouOrder::Purchase)
        generate(excise::eouOrderSeries(m_kind), txtCT3No);
}

// Runs the steps from cheap to final: right, typed values, free number, confirmation, save. Each
// step returns on refusal, so nothing reaches saveEouOrderPapers until all have passed.
void frmEOUAgnstPO::cmdModify_Click()
{
    if (!m_readOk || !eouPaperSaveAllowed(m_rights, papersStored()))
        return;
    // The day is taken once, so the check, the save and the dates put back afterwards agree even
    // if midnight passes while a message is open.
    const QDate today = Clock::today();
    const excise::EouOrderTyped t = typed();
    const EouOrderRefusal refusal = excise::checkEouOrderPapers(m_kind, t, today);
    if (!refusal.text.isEmpty()) {
        msgStop(refusal.text, messageBoxTitle());
        using F = EouOrderRefusal::Focus;
        // A refusal about dates names no single box, so the focus stays where it was.
        switch (refusal.focus) {
        case F::ProfInvNo: txtProfInvno->setFocus(); break;
        case F::CT3No: txtCT3No->setFocus(); break;
        case F::CT3Sign: cmbCT3AuthorisedSign->setFocus(); break;
        case F::SentBy: cmbSentBy->setFocus(); break;
        case F::Dates:
        case F::None: break;
        }
        return;
    }
    // The number is tested before the question is put, so the user is not asked to confirm a save
    // that a duplicate would stop.
    if (!numberFree(excise::eouOrderSeries(m_kind), m_poId, excise::eouOrderUniqueNumber(m_kind, t),
                    excise::eouOrderUniqueDate(m_kind, t), excise::eouOrderDuplicateRefusal(m_kind))
        || !confirmed())
        return;
    const EouWriteOutcome out = excise::saveEouOrderPapers(m_prod.dbconnection, m_kind, m_poId, m_partyId, t,
                                                           m_signatories, m_rights == rights::ViewNew, today);
    if (!written(out, QStringLiteral("order"))) {
        // Just the Changed outcome calls for a new read of the order; after other failures the
        // popup stays as it is and the user may try again.
        if (out.kind == EouWriteOutcome::Changed)
            showOrderAgain();
        return;
    }
    // A number of blanks alone counts as none. The two CT-3 dates then go back to their defaults,
    // so they do not look like the dates of a CT-3.
    const bool ct3 = !t.ct3No.trimmed().isEmpty();
    if (!ct3) {
        dtpCT3Date->setDate(today);
        dtpCT3ExpDate->setDate(excise::ct3ExpiryDefault(today));
    }
    // In the same way, a sent date without a sender is put back to today.
    if (m_kind == EouOrder::Purchase && t.sentBy.trimmed().isEmpty())
        dtpCT3SentDate->setDate(today);
    // The lists offer the names a save added.
    const QString sign = cmbCT3AuthorisedSign->currentText(), sender = cmbSentBy->currentText();
    QString error;
    // The list carries its own topic and document type, so the reload asks for the same names as
    // loadPapers did. If it fails, the boxes are not refilled and the save still stands.
    if (excise::loadEouSignatories(m_prod.dbconnection, m_signatories.topic, m_signatories.docType, &m_signatories, &error)) {
        fillEouSignatoryBox(cmbCT3AuthorisedSign, m_signatories);
        fillEouSignatoryBox(cmbSentBy, m_signatories);
        // The names were kept before the refill and are put back trimmed, whatever filling the
        // lists did to the text.
        cmbCT3AuthorisedSign->setEditText(sign.trimmed());
        cmbSentBy->setEditText(sender.trimmed());
    }
    // Follows the rule of loadPapers, judged by the number just saved instead of one read back.
    if (m_kind == EouOrder::Customer)
        cmdProfInvGenerate->hide();
    else
        cmdCT3Generate->setVisible(!ct3);
    markStored();
}

} // namespace velto
