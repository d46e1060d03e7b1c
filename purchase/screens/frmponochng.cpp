/*
 * Runs a modal popup that gives an existing purchase order a new number and date on behalf of the
 * screen that opened it. The constructor builds the controls and loads the order through the
 * caller's topic and order id, keeping the result in m_order. Modify then passes rights, lock, a
 * check of the typed number and a confirmation before the change is written. After a successful
 * change the caller, m_order and the boxes all take the new values. If the order turns out to be
 * gone or changed meanwhile, it is loaded again instead.
 */
#include "purchase/screens/frmponochng.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/ui/screenbase.h"
#include "documents/screens/orderscreen.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velto {

namespace {

} // namespace

frmPONoChng::frmPONoChng(handover::OrderNumberChangeCaller& caller, ScreenBase* callerScreen, QWidget* parent)
    : QDialog(parent), m_caller(caller), m_screen(callerScreen)
{
    setObjectName(QStringLiteral("frmPONoChng"));
    setWindowTitle(QStringLiteral("Change PO Number"));
    txtPOExist = new QLineEdit(this);
    txtPOExist->setObjectName(QStringLiteral("txtPOExist"));
    txtPOExist->setReadOnly(true);
    // The existing number is only shown: the popup opens on the new number, and Tab
    // passes the old one by.
    txtPOExist->setFocusPolicy(Qt::ClickFocus);
    txtPOExist->setMaxLength(50);
    dtpPoDateExist = orderui::dateBox(this, "dtpPoDateExist");
    dtpPoDateExist->setEnabled(false);
    txtPOChange = new QLineEdit(this);
    txtPOChange->setObjectName(QStringLiteral("txtPOChange"));
    txtPOChange->setMaxLength(50);
    dtpPoDateChange = orderui::dateBox(this, "dtpPoDateChange");
    lblFromToWhom = new QLabel(this);
    lblFromToWhom->setObjectName(QStringLiteral("lblFromToWhom"));
    lblFromToWhom->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblPoId = new QLabel(this);
    lblPoId->setObjectName(QStringLiteral("lblPoId"));
    lblPoId->hide();
    lblID = new QLabel(this);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->hide();
    cmdModify = new QPushButton(QStringLiteral("&Modify"), this);
    cmdModify->setObjectName(QStringLiteral("cmdModify"));
    // A button in a QDialog is auto-default unless told otherwise, so Enter in the number box
    // would press Modify. Both buttons turn this off.
    cmdModify->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);

    auto* g = new QGridLayout(this);
    g->addWidget(lblFromToWhom, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Existing  P.O. No."), this), 1, 0);
    g->addWidget(txtPOExist, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Date"), this), 1, 2);
    g->addWidget(dtpPoDateExist, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Changed P.O. No."), this), 2, 0);
    g->addWidget(txtPOChange, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Date"), this), 2, 2);
    g->addWidget(dtpPoDateChange, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdModify);
    buttons->addWidget(cmdExit);
    g->addLayout(buttons, 3, 0, 1, 4);

    connect(cmdModify, &QPushButton::clicked, this, &frmPONoChng::cmdModify_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // Loading comes last because it writes into the labels and boxes created above.
    loadOrder();
}

// The popup lives on the stack and exec() blocks until it closes, so the caller reference it holds
// stays valid throughout. A callerWidget that is not a ScreenBase casts to null: no order is then
// loaded and Modify is refused.
void frmPONoChng::showModal(handover::OrderNumberChangeCaller& caller, QWidget* callerWidget)
{
    frmPONoChng popup(caller, qobject_cast<ScreenBase*>(callerWidget), callerWidget);
    popup.exec();
}

void frmPONoChng::loadOrder()
{
    const QDate today = Clock::today();
    const QDate shown = m_caller.orderDate();
    // A date edit holds its value within its maximum, so the limit is raised before the date is
    // set. With today 10 March and an order dated 15 March, the maximum becomes 15 March; with an
    // order of 2 March it stays 10 March.
    dtpPoDateExist->setMaximumDate(std::max(today, shown.isValid() ? shown : today));
    lblFromToWhom->clear();
    m_topic = orderTopic(m_caller.orderTopic());
    if (!m_topic || !m_screen)
        return;
    QString why;
    if (!OrderNumberChange(m_screen->prod().dbconnection, *m_topic).load(m_caller.orderId(), m_order, &why)) {
        // Drops whatever a failed load left in m_order, so that Modify cannot act on a half-read
        // order.
        m_order = {};
        return;
    }
    lblPoId->setText(QString::number(m_order.poId));
    lblID->setText(QString::number(m_order.partyId));
    txtPOExist->setText(m_order.poNo);
    lblFromToWhom->setText(m_order.partyLabel);
    // The date on the caller's screen wins over the stored one. The new date starts equal to it,
    // so changing only the number keeps the date.
    dtpPoDateExist->setDate(shown.isValid() ? shown : m_order.poDate);
    dtpPoDateChange->setDate(dtpPoDateExist->date());
}

void frmPONoChng::cmdModify_Click()
{
    // The change writes on the caller's order: it needs the caller's Modify rights
    // and its screen lock, checked here and not only by the caller's F12.
    if (!m_screen || m_screen->rightsValue() < rights::ViewNewModify) {
        msgStop(QStringLiteral("You have no rights to modify this order."), messageBoxTitle());
        return;
    }
    if (m_screen->lockRefuses())
        return;
    if (!m_topic) {
        // A topic whose orders are not kept: only the first two checks apply.
        if (txtPOChange->text().trimmed() == txtPOExist->text().trimmed())
            msgInfo(QStringLiteral("P.O. Number You changed is same as the existing P.O. Number...!!!\r\nChange the P.O. Number and Modify!!!"), messageBoxTitle());
        else if (txtPOChange->text().trimmed().isEmpty())
            msgInfo(QStringLiteral("Enter the Changed P.O. Number!!!"), messageBoxTitle());
        return;
    }
    OrderNumberChange change(m_screen->prod().dbconnection, *m_topic);
    // Checked before the question is asked, so the user is not made to confirm a number that will
    // be refused.
    const OrderNumberChange::Result checked = change.check(m_order, txtPOChange->text());
    if (!checked.ok()) {
        if (checked.outcome == OrderNumberChange::Outcome::Failed)
            msgStop(checked.message, messageBoxTitle());
        else
            msgInfo(checked.message, messageBoxTitle());
        txtPOChange->setFocus();
        return;
    }
    // Without a loaded order and party there is nothing to write to, so Modify stops here.
    if (m_order.poId == 0 || m_order.partyId == 0 || lblFromToWhom->text().trimmed().isEmpty())
        return;
    if (!msgYesNo(QStringLiteral("Are You Sure To Modify?"), messageBoxTitle()))
        return;
    // Outer spaces are dropped once here, so the stored number, the caller's and the box agree: "
    // 45/A " becomes "45/A" in all three.
    const QString newNo = txtPOChange->text().trimmed();
    const QDate newDate = dtpPoDateChange->date();
    const OrderNumberChange::Result r = change.change(m_order, newNo, newDate);
    if (r.outcome == OrderNumberChange::Outcome::Gone) {
        // Deleted or changed on another workstation: a refusal, not a fault; the order
        // shown again as it now stands (nothing to change when it is gone).
        msgStop(r.message, messageBoxTitle());
        loadOrder();
        if (m_order.poId == 0) {
            // A failed reload returns before touching the boxes, so the old number would still be
            // showing.
            txtPOExist->clear();
            cmdModify->setEnabled(false);
        } else if (m_order.poDate.isValid()) {
            // loadOrder() prefers the caller's date, which may be out of date by now, so the
            // stored date is put over it. The maximum goes up first, or a later date would be cut
            // back to it.
            dtpPoDateExist->setMaximumDate(std::max(dtpPoDateExist->maximumDate(), m_order.poDate));
            dtpPoDateExist->setDate(m_order.poDate);
        }
        return;
    }
    if (!r.ok()) {
        if (r.outcome == OrderNumberChange::Outcome::Failed) {
            // Only a failure is logged; other refusals are just shown to the user.
            m_screen->prod().er_hnd(objectName() + QStringLiteral(" cmdModify: ") + r.message, Clock::now());
            msgStop(QStringLiteral("The P.O. Number was not changed.\n") + r.message, messageBoxTitle());
        } else {
            msgInfo(r.message, messageBoxTitle());
        }
        txtPOChange->setFocus();
        return;
    }
    // Reached only once the change has succeeded, so the caller never shows a number that was not
    // written.
    m_caller.setOrderNumberAndDate(newNo, newDate);
    // The popup stays open after a change, so a second Modify must start from the number and date
    // just written.
    m_order.poNo = newNo;
    m_order.poDate = newDate;
    txtPOExist->setText(newNo);
    dtpPoDateExist->setMaximumDate(std::max(dtpPoDateExist->maximumDate(), newDate));
    dtpPoDateExist->setDate(newDate);
    msgInfo(QStringLiteral("Records Modified..."), messageBoxTitle());
}

} // namespace velto
