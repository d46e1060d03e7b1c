/*
 * Shows and saves the EOU details of one party: a vendor, a customer or the firm itself. The
 * caller, reached through EouPartyContext, says which party it is and whether the user may change
 * it. The constructor builds the boxes and ends in LoadEouDetails, which sets m_kind, m_id,
 * m_readOk and m_hasDetails; applyRights and cmdModify_Click rely on these. A save collects the
 * boxes in typedDetails, checks them, asks the user and goes through write, which also serves to
 * empty the details. The event filter gives Enter its own path through the boxes and takes line
 * breaks out of the remarks.
 */
#include "excise/screens/frmeoumaster.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/textnumber.h"
#include "core/ui/handover.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/windowdrag.h"
#include "excise/screens/eoupopup.h"
#include "core/ui/windowplace.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

using excise::EouDetails;
using excise::EouParty;
using excise::EouRefusal;
using excise::EouWrite;

namespace {

// Qt reports the main Enter key and the one on the number pad as two different keys, so both are
// tested.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// The object name is set because the error reports pass on the name of the focused box. The length
// limits typing to 50 characters unless the caller gives another, as the bond amount does with 15.
QLineEdit* textBox(QWidget* parent, const char* name, int maxLength = 50)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(maxLength);
    return b;
}

QLabel* caption(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

} // namespace

// The caller is kept by reference and asked again on each change of rights and each save, so it
// must outlive the dialog.
frmEOUMaster::frmEOUMaster(clsProd& prod, handover::EouPartyContext& caller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_prod(prod), m_caller(caller)
{
    setObjectName(QStringLiteral("frmEOUMaster"));
    setWindowTitle(QStringLiteral("EOU Details..."));

    auto* heading = new QLabel(QStringLiteral("EOU Details..."), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    lblId = new QLabel(this);
    lblId->setObjectName(QStringLiteral("lblId"));

    auto* lic = new QGroupBox(QStringLiteral("Customs  Bonded  Warehouse"), this);
    txtEOULicNo = textBox(lic, "txtEOULicNo");
    dtpEOULicDate = eouDateBox(lic, "dtpEOULicDate");
    dtpEOULicUpto = eouDateBox(lic, "dtpEOULicUpto");
    auto* lg = new QGridLayout(lic);
    lg->addWidget(caption(lic, QStringLiteral("License No.")), 0, 0);
    lg->addWidget(txtEOULicNo, 0, 1, 1, 3);
    lg->addWidget(caption(lic, QStringLiteral("Dated")), 1, 0);
    lg->addWidget(dtpEOULicDate, 1, 1);
    lg->addWidget(caption(lic, QStringLiteral("UpTo")), 1, 2);
    lg->addWidget(dtpEOULicUpto, 1, 3);

    auto* bond = new QGroupBox(QStringLiteral("Bond Executed "), this);
    txtEOUFormType = textBox(bond, "txtEOUFormType");
    txtEOUBondNo = textBox(bond, "txtEOUBondNo");
    dtpEOUFormDate = eouDateBox(bond, "dtpEOUFormDate");
    txtEOUBondAmt = textBox(bond, "txtEOUBondAmt", 15);
    txtEOUBondAmt->setAlignment(Qt::AlignRight);
    // Digits and one point; Enter follows the dialog's own order.
    KeyFilterOptions amountKeys;
    amountKeys.enterMovesFocus = false;
    DecimalKeyFilter::install(txtEOUBondAmt, amountKeys);
    auto* bg = new QGridLayout(bond);
    bg->addWidget(caption(bond, QStringLiteral("* Form Type")), 0, 0);
    bg->addWidget(txtEOUFormType, 0, 1);
    bg->addWidget(caption(bond, QStringLiteral("* No")), 0, 2);
    bg->addWidget(txtEOUBondNo, 0, 3);
    bg->addWidget(caption(bond, QStringLiteral("* Dated")), 1, 0);
    bg->addWidget(dtpEOUFormDate, 1, 1);
    bg->addWidget(caption(bond, QStringLiteral("* Amount")), 1, 2);
    auto* amt = new QHBoxLayout;
    amt->addWidget(txtEOUBondAmt);
    amt->addWidget(caption(bond, QStringLiteral("(In Rs.)")));
    bg->addLayout(amt, 1, 3);

    auto* notif = new QGroupBox(QStringLiteral("Notification  No."), this);
    txtNotificationNo = textBox(notif, "txtNotificationNo");
    dtpNotificationDate = eouDateBox(notif, "dtpNotificationDate");
    auto* ng = new QGridLayout(notif);
    ng->addWidget(caption(notif, QStringLiteral("* No.")), 0, 0);
    ng->addWidget(txtNotificationNo, 0, 1);
    ng->addWidget(caption(notif, QStringLiteral("* Dated")), 0, 2);
    ng->addWidget(dtpNotificationDate, 0, 3);

    txtAuthorisedSign = textBox(this, "txtAuthorisedSign");
    txtAuthorisedContact = textBox(this, "txtAuthorisedContact");
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    // Tab leaves the remarks like any other box instead of putting a tab character into the text.
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setFixedHeight(70);

    cmdModify = new QPushButton(QStringLiteral("&Modify"), this);
    cmdModify->setObjectName(QStringLiteral("cmdModify"));
    // QDialog would otherwise let Enter press an auto-default button. Both buttons switch this
    // off, so Enter in a box cannot save or close the dialog by accident.
    cmdModify->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);

    auto* person = new QGridLayout;
    person->addWidget(caption(this, QStringLiteral("* Authorised Person")), 0, 0);
    person->addWidget(txtAuthorisedSign, 0, 1);
    person->addWidget(caption(this, QStringLiteral("* Contact No.")), 1, 0);
    person->addWidget(txtAuthorisedContact, 1, 1);
    person->addWidget(caption(this, QStringLiteral("* Remarks")), 2, 0, Qt::AlignTop);
    person->addWidget(txtRemarks, 2, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(caption(this, QStringLiteral("Id :")));
    top->addWidget(lblId);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdModify);
    buttons->addWidget(cmdExit);

    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(lic);
    v->addWidget(bond);
    v->addWidget(notif);
    v->addLayout(person);
    v->addLayout(buttons);
    setStyleSheet(QStringLiteral("frmEOUMaster { border: 1px solid gray; }"));

    // The order of this list is the path Enter takes, whatever the layout looks like. A new box
    // has to be added here to take part, and the remarks come last because eventFilter treats them
    // separately.
    m_enterOrder = {txtEOULicNo,       dtpEOULicDate,       dtpEOULicUpto,     txtEOUFormType,
                    txtEOUBondNo,      dtpEOUFormDate,      txtEOUBondAmt,     txtNotificationNo,
                    dtpNotificationDate, txtAuthorisedSign, txtAuthorisedContact, txtRemarks};
    for (QWidget* w : std::as_const(m_enterOrder))
        w->installEventFilter(this);

    connect(cmdModify, &QPushButton::clicked, this, &frmEOUMaster::cmdModify_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    dragByBackground(this);

    // Has to come after the widgets are made, since it writes to nearly all of them.
    LoadEouDetails();
}

// Without a connection the dialog is not shown. prod is declared first so that it is destroyed
// after the dialog that refers to it.
void frmEOUMaster::showModal(handover::EouPartyContext& caller, QWidget* parent)
{
    clsProd prod;
    if (!prod.Get_Connection())
        return;
    frmEOUMaster dlg(prod, caller, parent);
    // At 15 twips to the pixel, 3500 / 15 gives 233 and 1800 / 15 gives 120.
    placeAt(&dlg, parent, QPoint(233, 120));  // 3500 and 1800 twips into the caller
    dlg.exec();
}

// Puts the boxes to their defaults, asks the caller for the party, then lays the stored details
// over the defaults. Each way out passes through applyRights, so the button matches the result.
void frmEOUMaster::LoadEouDetails()
{
    const QDate today = Clock::today();
    // dtpEOULicUpto is left out, because a licence may run beyond today.
    for (QDateEdit* d : {dtpEOULicDate, dtpEOUFormDate, dtpNotificationDate})
        d->setMaximumDate(today);
    for (QLineEdit* t : {txtEOULicNo, txtEOUFormType, txtEOUBondNo, txtNotificationNo, txtAuthorisedSign,
                         txtAuthorisedContact})
        t->clear();
    for (QDateEdit* d : {dtpEOULicDate, dtpEOULicUpto, dtpEOUFormDate, dtpNotificationDate})
        d->setDate(today);

    const int kind = m_caller.eouPartyKind();
    // Kind 1 is a vendor, 2 a customer, and any other value means the firm. The firm has no key of
    // its own and uses 0, so the caller is not asked for one.
    m_kind = kind == 1 ? EouParty::Vendor : kind == 2 ? EouParty::Customer : EouParty::Firm;
    m_id = m_kind == EouParty::Firm ? 0 : m_caller.eouPartyKey();
    lblId->setText(QString::number(m_id));

    cmdModify->setText(QStringLiteral("&Save"));
    // Both flags are cleared before the returns below, so a party that could not be read leaves
    // the button disabled.
    m_readOk = false;
    m_hasDetails = false;
    // A vendor or customer without a key has nothing to attach details to, so no read is tried and
    // no message appears. The firm with its key of 0 goes on.
    if (m_kind != EouParty::Firm && m_id <= 0) {
        applyRights();
        return;
    }
    const excise::EouDetailsRead r = excise::LoadEouDetails(m_prod.dbconnection, m_kind, m_id);
    if (!r.ok) {
        // Saving over details that could not be read would replace them with the defaults.
        m_prod.errorTail(r.error, 0, objectName(), QString());
        applyRights();
        msgStop(QStringLiteral("The EOU details could not be read: ") + r.error, messageBoxTitle());
        return;
    }
    m_readOk = true;
    m_hasDetails = r.found;
    // When nothing is found, the read still counts as good: the defaults stay, the caption stays
    // &Save, and the first save adds the details.
    if (r.found) {
        const EouDetails& d = r.details;
        setBoxText(txtEOULicNo, d.licNo);
        setBoxText(txtEOUFormType, d.formType);
        setBoxText(txtEOUBondNo, d.bondNo);
        txtEOUBondAmt->setText(d.bondAmt.toPlainString());
        setBoxText(txtNotificationNo, d.notificationNo);
        setBoxText(txtAuthorisedSign, d.authorisedSign);
        setBoxText(txtAuthorisedContact, d.authorisedContact);
        txtRemarks->setPlainText(d.remarks);
        // A date that is not stored comes as an invalid QDate. It is skipped, and the box keeps
        // the today it was given above.
        auto show = [](QDateEdit* box, const QDate& day) {
            if (day.isValid())
                box->setDate(day);
        };
        show(dtpEOULicDate, d.licDate);
        show(dtpEOULicUpto, d.licUpto);
        show(dtpEOUFormDate, d.formDate);
        show(dtpNotificationDate, d.notificationDate);
        cmdModify->setText(QStringLiteral("&Modify"));
    }
    applyRights();
}

// The caller is told whether details exist, so it can answer differently for adding and for
// changing. Call this again whenever m_readOk or m_hasDetails changes.
void frmEOUMaster::applyRights()
{
    cmdModify->setEnabled(m_readOk && m_caller.eouMayChange(m_hasDetails));
}

// Texts are trimmed, so a box holding blanks alone is stored as empty. The dates cannot express
// "none", because a QDateEdit holds a valid date at all times.
EouDetails frmEOUMaster::typedDetails() const
{
    EouDetails d;
    d.licNo = txtEOULicNo->text().trimmed();
    d.licDate = dtpEOULicDate->date();
    d.licUpto = dtpEOULicUpto->date();
    d.formType = txtEOUFormType->text().trimmed();
    d.bondNo = txtEOUBondNo->text().trimmed();
    d.formDate = dtpEOUFormDate->date();
    d.bondAmt = parseNumber(txtEOUBondAmt->text());
    d.notificationNo = txtNotificationNo->text().trimmed();
    d.notificationDate = dtpNotificationDate->date();
    d.authorisedSign = txtAuthorisedSign->text().trimmed();
    d.authorisedContact = txtAuthorisedContact->text().trimmed();
    d.remarks = txtRemarks->toPlainText().trimmed();
    return d;
}

// Two paths lead to write: emptied details after a question about deleting, and filled ones after
// checkEouDetails and a question about saving. A refusal on either path leaves the boxes as typed.
void frmEOUMaster::cmdModify_Click()
{
    // The handler follows the caller's right as the button does.
    if (!m_readOk || !m_caller.eouMayChange(m_hasDetails))
        return;
    // Must come before typedDetails, which runs the amount through parseNumber and has no way to
    // report a bad one.
    if (!typedNumberOk(txtEOUBondAmt, txtEOUBondAmt->text(), QStringLiteral("Amount"), messageBoxTitle(), false, 2))
        return;
    const EouDetails d = typedDetails();
    // Tested before checkEouDetails, so that clearing the form is taken as a wish to delete and
    // not put through the checks for filled details.
    if (d.emptyButRemarks()) {
        if (!msgYesNo(QStringLiteral("Are you sure to Delete / Empty the EOU Details !!!"), messageBoxTitle()))
            return;
        if (write(d))
            msgInfo(QStringLiteral("EOU Details Deleted...."), messageBoxTitle());
        return;
    }
    const EouRefusal refusal = excise::checkEouDetails(d, Clock::today());
    if (!refusal.text.isEmpty()) {
        msgStop(refusal.text, messageBoxTitle());
        using F = EouRefusal::Focus;
        // Stays null for F::None, and the focus is then not moved.
        QWidget* focus = nullptr;
        switch (refusal.focus) {
        case F::LicNo: focus = txtEOULicNo; break;
        case F::LicDate: focus = dtpEOULicDate; break;
        case F::LicUpto: focus = dtpEOULicUpto; break;
        case F::FormDate: focus = dtpEOUFormDate; break;
        case F::NotificationDate: focus = dtpNotificationDate; break;
        case F::AuthorisedSign: focus = txtAuthorisedSign; break;
        case F::BondAmt: focus = txtEOUBondAmt; break;
        case F::None: break;
        }
        if (focus)
            focus->setFocus();
        return;
    }
    // Drops the ampersand that marks the shortcut key: "&Save" becomes "Save" and the question
    // reads "Are You Sure To Save?".
    const QString action = cmdModify->text().mid(1);
    if (!msgYesNo(QStringLiteral("Are You Sure To ") + action + QStringLiteral("?"), messageBoxTitle()))
        return;
    // Taken before the caption changes below, as it decides which message follows the save.
    const bool adding = cmdModify->text() == QStringLiteral("&Save");
    if (!write(d))
        return;
    msgInfo(adding ? QStringLiteral("Records Saved...") : QStringLiteral("Records Modified..."), messageBoxTitle());
    // From here on a further save in the same dialog asks about and reports a change, not an
    // addition.
    cmdModify->setText(QStringLiteral("&Modify"));
}

// Saves and reports a failure itself, so the callers have just the success message to add. It
// returns true for Written alone, and m_hasDetails and the button are brought up to date in that
// case only.
bool frmEOUMaster::write(const EouDetails& d)
{
    const excise::EouWriteResult r = excise::SaveEouDetails(m_prod.dbconnection, m_kind, m_id, d);
    switch (r.outcome) {
    case EouWrite::Written:
        // Writing emptied details leaves the party without any, so the caller's right is asked for
        // again as for a party that has none.
        m_hasDetails = !d.emptyButRemarks();
        applyRights();
        return true;
    // Here the save ran but found no record to write to, so the user gets an explanation and
    // errorTail is not called.
    case EouWrite::Missing:
        msgStop(QStringLiteral("The record is no longer there (it may have been deleted at another workstation). "
                               "Nothing was saved."),
                messageBoxTitle());
        return false;
    case EouWrite::Failed:
        // Leaves the switch for the error report below it.
        break;
    }
    // focusWidget() is null when no box has the focus; an empty name is passed then.
    m_prod.errorTail(r.error, 0, objectName(), focusWidget() ? focusWidget()->objectName() : QString());
    msgStop(QStringLiteral("The EOU details were not saved: ") + r.error, messageBoxTitle());
    return false;
}

// Handles two events of the boxes in m_enterOrder: the remarks losing the focus, and Enter being
// pressed. Returning true ends the event here, while false or the base class lets it reach the
// box.
bool frmEOUMaster::eventFilter(QObject* watched, QEvent* e)
{
    // The remarks may hold line breaks while they are typed and lose them on leaving the box. The
    // event itself is not held back, so the box still handles its loss of focus.
    if (watched == txtRemarks && e->type() == QEvent::FocusOut) {
        const QString text = txtRemarks->toPlainText();
        if (!text.isEmpty()) {
            const QString cut = clsProd::remove_all_vbcrlf(text);
            // The text is set only when it differs, since setPlainText also resets the cursor and
            // the undo history.
            if (cut != text)
                txtRemarks->setPlainText(cut);
        }
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (!isEnter(k))
        return QDialog::eventFilter(watched, e);
    if (watched == txtRemarks) {
        // Several lines: an Enter right after a line break ends the remarks.
        const QTextCursor c = txtRemarks->textCursor();
        // With "paid" and a line break typed, the cursor is at 5 and the character at 4 is the
        // break, so Enter moves on to the button. With the cursor at 4 the character before it is
        // "d", and Enter starts a new line. The test for at > 0 keeps the index valid at the start
        // of the text.
        const int at = c.position();
        const QString text = txtRemarks->toPlainText();
        if (at > 0 && text.at(at - 1) == QLatin1Char('\n')) {
            // A disabled button cannot take the focus. Enter is swallowed even so, and no second
            // empty line is added.
            if (cmdModify->isEnabled())
                cmdModify->setFocus();
            return true;
        }
        // Lets the text box insert the line break itself.
        return false;
    }
    // The next box in the list gets the focus: from txtAuthorisedContact at 10 Enter goes to
    // txtRemarks at 11, the last of the 12. The bound keeps i + 1 inside the list, and a widget
    // not found in it gives -1 and goes to the base class.
    const int i = m_enterOrder.indexOf(static_cast<QWidget*>(watched));
    if (i >= 0 && i + 1 < m_enterOrder.size()) {
        m_enterOrder.at(i + 1)->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace velto
