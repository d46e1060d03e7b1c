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

namespace {

QString title() { return session().msgtxt; }

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* numberBox(QWidget* parent, const char* name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(30);
    return b;
}

} // namespace

frmEOUAgnstPO::frmEOUAgnstPO(clsProd& prod, handover::EouOrderSource& order, int source, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_prod(prod),
      m_order(order),
      m_kind(source == 1 ? EouOrder::Purchase : EouOrder::Customer)
{
    setObjectName(QStringLiteral("frmEOUAgnstPO"));
    setWindowTitle(QStringLiteral("EOU Related (against PO)"));
    const bool purchase = m_kind == EouOrder::Purchase;

    auto* heading = new QLabel(QStringLiteral("EOU Related (against PO)"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    auto* note = new QLabel(QStringLiteral("All data are Optional in this Screen"), this);
    lblId = new QLabel(this);
    lblId->setObjectName(QStringLiteral("lblId"));

    FrameProInv = new QGroupBox(QStringLiteral("Proforma Inv."), this);
    FrameProInv->setObjectName(QStringLiteral("FrameProInv"));
    txtProfInvno = numberBox(FrameProInv, "txtProfInvno");
    dtpProfInvDate = eouDateBox(FrameProInv, "dtpProfInvDate");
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

    FrameConfirm = new QGroupBox(QStringLiteral("Confirm CT-3 to Vendor"), this);
    FrameConfirm->setObjectName(QStringLiteral("FrameConfirm"));
    cmbSentBy = eouSignatoryBox(FrameConfirm, "cmbSentBy");
    dtpCT3SentDate = eouDateBox(FrameConfirm, "dtpCT3SentDate");
    auto* fg = new QGridLayout(FrameConfirm);
    fg->addWidget(new QLabel(QStringLiteral("Sent by"), FrameConfirm), 0, 0);
    fg->addWidget(cmbSentBy, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("Date Sent"), FrameConfirm), 1, 0);
    fg->addWidget(dtpCT3SentDate, 1, 1);

    cmdModify = button(this, "cmdModify", QStringLiteral("&Save"));
    cmdExit = button(this, "cmdExit", QStringLiteral("&Close"));

    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("POId"), this));
    top->addWidget(lblId);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note);
    buttons->addStretch();
    buttons->addWidget(cmdModify);
    buttons->addWidget(cmdExit);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(FrameProInv);
    v->addWidget(FrameCT3);
    v->addWidget(FrameConfirm);
    v->addLayout(buttons);
    setStyleSheet(QStringLiteral("frmEOUAgnstPO { border: 1px solid gray; }"));

    // What each kind of order shows.
    cmdProfInvGenerate->setVisible(!purchase);
    cmdPrintProfInv->setVisible(!purchase);
    cmdCT3Generate->setVisible(purchase);
    cmdPrintCT3->setVisible(purchase);
    FrameConfirm->setVisible(purchase);

    m_enterOrder = {txtProfInvno, dtpProfInvDate,       dtpProfInvRecdDate, txtCT3No,      dtpCT3Date,
                    dtpCT3ExpDate, cmbCT3AuthorisedSign, cmbSentBy,          dtpCT3SentDate};
    for (QWidget* w : std::as_const(m_enterOrder))
        w->installEventFilter(this);
    for (QComboBox* b : {cmbCT3AuthorisedSign, cmbSentBy})
        b->lineEdit()->installEventFilter(this);

    connect(cmdModify, &QPushButton::clicked, this, &frmEOUAgnstPO::cmdModify_Click);
    connect(cmdProfInvGenerate, &QPushButton::clicked, this, &frmEOUAgnstPO::cmdProfInvGenerate_Click);
    connect(cmdCT3Generate, &QPushButton::clicked, this, &frmEOUAgnstPO::cmdCT3Generate_Click);
    connect(cmdPrintCT3, &QPushButton::clicked, this, &frmEOUAgnstPO::cmdPrintCT3_Click);
    connect(cmdPrintProfInv, &QPushButton::clicked, this, &frmEOUAgnstPO::cmdPrintProfInv_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    dragByBackground(this);

    m_rights = rights::value(m_prod.dbconnection, session().CurrentUserId,
                             purchase ? QStringLiteral("mnuPurchPOout") : QStringLiteral("mnuMfgPOin"));
    loadPapers();
}

void frmEOUAgnstPO::showModal(handover::EouOrderSource& order, int source, QWidget* caller)
{
    clsProd prod;
    if (!prod.Get_Connection())
        return;
    frmEOUAgnstPO dlg(prod, order, source, caller);
    if (caller)  // 3500 and 1800 twips into the caller
        dlg.move(caller->mapToGlobal(QPoint(233, 120)));
    dlg.exec();
}

void frmEOUAgnstPO::loadPapers()
{
    const QDate today = Clock::today();
    for (QDateEdit* d : {dtpCT3Date, dtpCT3SentDate, dtpProfInvDate, dtpProfInvRecdDate}) {
        d->setMaximumDate(today);
        d->setDate(today);
    }
    dtpCT3ExpDate->setMaximumDate(excise::ct3ExpiryLimit(today));
    dtpCT3ExpDate->setDate(excise::ct3ExpiryDefault(today));
    txtProfInvno->clear();
    txtCT3No->clear();

    m_poId = m_order.orderId();
    lblId->setText(QString::number(m_poId));
    cmdModify->setText(QStringLiteral("&Save"));
    m_readOk = false;

    const int topic = m_kind == EouOrder::Purchase ? excise::eoutopic::Purchase : excise::eoutopic::Sales;
    QString error;
    if (!excise::loadEouSignatories(m_prod.dbconnection, topic, excise::eoudoc::CT3, &m_signatories, &error)) {
        m_prod.errorTail(error, 0, objectName(), QString());
        applyRights();
        msgStop(QStringLiteral("The papers of this order could not be read: ") + error, title());
        return;
    }
    fillEouSignatoryBox(cmbCT3AuthorisedSign, m_signatories);
    fillEouSignatoryBox(cmbSentBy, m_signatories);

    const excise::EouOrderRead r = excise::readEouOrderPapers(m_prod.dbconnection, m_kind, m_poId);
    if (!r.ok) {
        // Saving over papers that could not be read would replace them with the defaults.
        m_prod.errorTail(r.error, 0, objectName(), QString());
        applyRights();
        msgStop(QStringLiteral("The papers of this order could not be read: ") + r.error, title());
        return;
    }
    m_readOk = true;
    if (r.found) {
        const excise::EouOrderPapers& p = r.papers;
        cmdModify->setText(QStringLiteral("&Modify"));
        setBoxText(txtProfInvno, p.profInvNo);
        setBoxText(txtCT3No, p.ct3No);
        auto show = [](QDateEdit* box, const QDate& day) {
            if (day.isValid())
                box->setDate(day);
        };
        show(dtpProfInvDate, p.profInvDate);
        show(dtpProfInvRecdDate, p.profInvOtherDate);
        show(dtpCT3Date, p.ct3Date);
        show(dtpCT3ExpDate, p.ct3ExpDate);
        show(dtpCT3SentDate, p.ct3SentDate);
        showEouSignatory(cmbCT3AuthorisedSign, m_signatories, p.ct3Sign);
        showEouSignatory(cmbSentBy, m_signatories, p.sentBy);
        if (m_kind == EouOrder::Customer)
            cmdProfInvGenerate->hide();
        else
            cmdCT3Generate->setVisible(p.ct3No.isEmpty());
    }
    applyRights();
}

void frmEOUAgnstPO::applyRights()
{
    cmdModify->setEnabled(m_readOk && eouPaperSaveAllowed(m_rights, cmdModify->text() != QLatin1String("&Save")));
}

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
    if (m_kind == EouOrder::Purchase) {
        t.sentBy = cmbSentBy->currentText();
        t.ct3SentDate = dtpCT3SentDate->date();
    }
    return t;
}

void frmEOUAgnstPO::generate(QLineEdit* box)
{
    QString error;
    const QString number = excise::EouPaperNumber(m_prod.dbconnection, excise::eouOrderSeries(m_kind), Clock::today(), &error);
    if (number.isEmpty()) {
        m_prod.errorTail(error, 0, objectName(), QString());
        msgStop(QStringLiteral("The next number could not be read: ") + error, title());
        return;
    }
    box->setText(number);
}

void frmEOUAgnstPO::cmdProfInvGenerate_Click()
{
    if (m_kind == EouOrder::Customer)
        generate(txtProfInvno);
}

void frmEOUAgnstPO::cmdCT3Generate_Click()
{
    if (m_kind == EouOrder::Purchase)
        generate(txtCT3No);
}

void frmEOUAgnstPO::cmdModify_Click()
{
    const bool stored = cmdModify->text() != QLatin1String("&Save");
    if (!m_readOk || !eouPaperSaveAllowed(m_rights, stored))
        return;
    const QDate today = Clock::today();
    const excise::EouOrderTyped t = typed();
    const EouOrderRefusal refusal = excise::checkEouOrderPapers(m_kind, t, today);
    if (!refusal.text.isEmpty()) {
        msgStop(refusal.text, title());
        using F = EouOrderRefusal::Focus;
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
    const QString number = excise::eouOrderUniqueNumber(m_kind, t);
    if (!number.isEmpty()) {
        QString error;
        const std::optional<bool> taken = excise::eouNumberTaken(m_prod.dbconnection, excise::eouOrderSeries(m_kind), m_poId,
                                                                 number, excise::eouOrderUniqueDate(m_kind, t), &error);
        if (!taken) {
            m_prod.errorTail(error, 0, objectName(), QString());
            msgStop(error, title());
            return;
        }
        if (*taken) {
            msgStop(excise::eouOrderDuplicateRefusal(m_kind), title());
            return;
        }
    }
    if (!msgYesNo(QStringLiteral("Are you sure to ") + cmdModify->text().mid(1) + QStringLiteral("?"), title()))
        return;
    const EouWriteOutcome out = excise::saveEouOrderPapers(m_prod.dbconnection, m_kind, m_poId, t, m_signatories,
                                                           m_rights == rights::ViewNew, today);
    switch (out.kind) {
    case EouWriteOutcome::Written:
        break;
    case EouWriteOutcome::Refused:
        msgStop(out.text, title());
        return;
    case EouWriteOutcome::Missing:
        msgStop(QStringLiteral("The order is no longer there (it may have been deleted at another workstation). "
                               "Nothing was saved."),
                title());
        return;
    case EouWriteOutcome::Failed:
        m_prod.errorTail(out.text, 0, objectName(), QString());
        msgStop(QStringLiteral("The papers were not saved: ") + out.text, title());
        return;
    }
    const bool ct3 = !t.ct3No.trimmed().isEmpty();
    if (!ct3) {
        dtpCT3Date->setDate(today);
        dtpCT3ExpDate->setDate(excise::ct3ExpiryDefault(today));
    }
    if (m_kind == EouOrder::Purchase && t.sentBy.trimmed().isEmpty())
        dtpCT3SentDate->setDate(today);
    // The lists offer the names a save added.
    const QString sign = cmbCT3AuthorisedSign->currentText(), sender = cmbSentBy->currentText();
    QString error;
    if (excise::loadEouSignatories(m_prod.dbconnection, m_signatories.topic, m_signatories.docType, &m_signatories, &error)) {
        fillEouSignatoryBox(cmbCT3AuthorisedSign, m_signatories);
        fillEouSignatoryBox(cmbSentBy, m_signatories);
        cmbCT3AuthorisedSign->setEditText(sign.trimmed());
        cmbSentBy->setEditText(sender.trimmed());
    }
    if (m_kind == EouOrder::Customer)
        cmdProfInvGenerate->hide();
    else
        cmdCT3Generate->setVisible(!ct3);
    cmdModify->setText(QStringLiteral("&Modify"));
    applyRights();
    msgInfo(QStringLiteral("Records Modified"), title());
}

void frmEOUAgnstPO::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        show_help(QStringLiteral("NotAvailable.htm"));
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmEOUAgnstPO::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(e)))
        return QDialog::eventFilter(watched, e);
    QWidget* w = static_cast<QWidget*>(watched);
    if (w == cmbCT3AuthorisedSign->lineEdit())
        w = cmbCT3AuthorisedSign;
    else if (w == cmbSentBy->lineEdit())
        w = cmbSentBy;
    const int i = m_enterOrder.indexOf(w);
    if (i < 0)
        return QDialog::eventFilter(watched, e);
    for (int next = i + 1; next < m_enterOrder.size(); ++next) {
        if (m_enterOrder[next]->isVisibleTo(this)) {
            m_enterOrder[next]->setFocus();
            return true;
        }
    }
    if (cmdModify->isEnabled())
        cmdModify->setFocus();
    return true;
}

} // namespace velto
