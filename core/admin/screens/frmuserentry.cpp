/*
 * Shows the rows of user1 one at a time and adds, changes or deletes them. A user reaches the
 * boxes either from the browse set in prod().dbrec or from a lookup by the name clicked in the
 * list, and both ways end in showUser. The enabled states of the buttons hold the mode:
 * cmdNew_Click turns Save on and Modify off, and save() reads from them whether it adds or
 * modifies. The writes go through UserWriter after the checks on rights, lock and input. Code that
 * changes the buttons therefore also changes what the next save does.
 */
#include "core/admin/screens/frmuserentry.h"
#include "core/admin/userwriter.h"
#include "core/ui/prodwidgets.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/passwords.h"
#include "core/platform/rights.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {

const QString RightsColumn = QStringLiteral("mnuUser");
const QString HelpPage = QStringLiteral("MasAdmUser.htm");
// The browse set carries whether a password is stored, never the stored value.
const QString BrowseSql = QStringLiteral(
    "SELECT UserId, UserName, (UserPassword IS NOT NULL AND TRIM(UserPassword) <> '') AS HasPwd "
    "FROM user1 ORDER BY UserId");

// Auto-default is switched off because Qt lets Enter press such a button in a dialog, while here
// eventFilter uses Enter to walk from box to box.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QLabel* label(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

} // namespace

// Builds the widgets, layouts and connections only. No user is read until onLoad, so the boxes are
// empty when this returns.
frmUserEntry::frmUserEntry(QWidget* parent) : ScreenBase(formName(), RightsColumn, parent)
{
    setHelpPage(HelpPage);
    setWindowTitle(QStringLiteral("Users"));

    fraMain = new QGroupBox(QStringLiteral("MASTER - Admin - User"), this);
    fraMain->setObjectName(QStringLiteral("fraMain"));

    lstNames = new QListWidget(fraMain);
    lstNames->setObjectName(QStringLiteral("lstNames"));
    lblNos = label(fraMain, QString());
    lblNos->setObjectName(QStringLiteral("lblNos"));
    txtUserId = box(fraMain, "txtUserId");
    // The limit also cuts text put in by setText, and save and delete read the id back from this
    // box. Ids up to 999999 fit.
    txtUserId->setMaxLength(6);
    // The id is not typed: it comes from a stored row or from the proposal in cmdNew_Click.
    txtUserId->setEnabled(false);
    txtUserName = box(fraMain, "txtUserName");
    txtUserPassword = box(fraMain, "txtUserPassword");
    txtConfmPwd = box(fraMain, "txtConfmPwd");
    lblPwd = label(fraMain, QStringLiteral("Show Password"));
    lblPwd->setObjectName(QStringLiteral("lblPwd"));
    lblPwd->setCursor(Qt::PointingHandCursor);
    lblPwd->setStyleSheet(QStringLiteral("color: #1f4e9c; text-decoration: underline;"));

    cmdNew = button(fraMain, "cmdNew", QStringLiteral("&New"));
    cmdSave = button(fraMain, "cmdSave", QStringLiteral("&Save"));
    cmdModify = button(fraMain, "cmdModify", QStringLiteral("&Modify"));
    cmdDelete = button(fraMain, "cmdDelete", QStringLiteral("&Delete"));
    cmdMoveFirst = button(fraMain, "cmdMoveFirst", QStringLiteral("|<<"));
    cmdMovePrevious = button(fraMain, "cmdMovePrevious", QStringLiteral("<<"));
    cmdMoveNext = button(fraMain, "cmdMoveNext", QStringLiteral(">>"));
    cmdMoveLast = button(fraMain, "cmdMoveLast", QStringLiteral(">>|"));
    cmdExit = button(fraMain, "cmdExit", QStringLiteral("&Close"));

    auto* fields = new QGridLayout;
    fields->addWidget(label(fraMain, QStringLiteral("User Id")), 0, 0);
    fields->addWidget(txtUserId, 0, 1);
    fields->addWidget(label(fraMain, QStringLiteral("User Name")), 1, 0);
    fields->addWidget(txtUserName, 1, 1);
    fields->addWidget(label(fraMain, QStringLiteral(" Password")), 2, 0);
    fields->addWidget(txtUserPassword, 2, 1);
    fields->addWidget(label(fraMain, QStringLiteral("Confirm Password")), 3, 0);
    fields->addWidget(txtConfmPwd, 3, 1);
    fields->addWidget(lblPwd, 4, 1, Qt::AlignRight);
    // The empty row 5 takes the spare height, so the fields stay together at the top.
    fields->setRowStretch(5, 1);

    auto* names = new QVBoxLayout;
    names->addWidget(label(fraMain, QStringLiteral("List of Available Users :")));
    names->addWidget(lstNames);
    names->addWidget(lblNos);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 3);
    top->addLayout(names, 2);

    auto* browse = new QHBoxLayout;
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        browse->addWidget(b);
    browse->addStretch();
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete, cmdExit})
        commands->addWidget(b);

    auto* frame = new QVBoxLayout(fraMain);
    frame->addLayout(top);
    frame->addLayout(browse);
    frame->addLayout(commands);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraMain);

    connect(cmdNew, &QPushButton::clicked, this, &frmUserEntry::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserEntry::cmdSave_Click);
    connect(cmdModify, &QPushButton::clicked, this, &frmUserEntry::cmdModify_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmUserEntry::cmdDelete_Click);
    connect(cmdMoveFirst, &QPushButton::clicked, this, &frmUserEntry::cmdMoveFirst_Click);
    connect(cmdMovePrevious, &QPushButton::clicked, this, &frmUserEntry::cmdMovePrevious_Click);
    connect(cmdMoveNext, &QPushButton::clicked, this, &frmUserEntry::cmdMoveNext_Click);
    connect(cmdMoveLast, &QPushButton::clicked, this, &frmUserEntry::cmdMoveLast_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ScreenBase::closeScreen);
    // The clicked item is dropped from the signal because lstNames_Click asks the list for its
    // current item. itemClicked comes from the mouse, so moving through the list with the arrow
    // keys loads nobody.
    connect(lstNames, &QListWidget::itemClicked, this, [this] { lstNames_Click(); });
    // The filter gives the boxes their Enter handling and gives lblPwd a click, which a QLabel has
    // no signal for. The casts bring two widget types to the one type the braced list needs.
    for (QObject* o : {static_cast<QObject*>(txtUserName), static_cast<QObject*>(txtUserPassword),
                       static_cast<QObject*>(txtConfmPwd), static_cast<QObject*>(lblPwd)})
        o->installEventFilter(this);
}

frmUserEntry::~frmUserEntry() = default;

// ---- loading and showing ----------------------------------------------------------

void frmUserEntry::onLoad()
{
    // The buttons and echo modes get their starting state before the first user is shown, because
    // showing one runs applyRights, which must have the last word on the buttons.
    cmdSave->setEnabled(false);
    txtUserId->setEnabled(false);
    txtUserPassword->setEchoMode(QLineEdit::Password);
    txtConfmPwd->setEchoMode(QLineEdit::Password);
    // This text is the state lblPwd_Click reads, so it has to agree with the hidden echo mode set
    // just above.
    lblPwd->setText(QStringLiteral("Show Password"));
    // This set stays open behind the screen: the browse buttons step through it, and save and
    // delete read it again after a change.
    prod().Recordset_Creation(BrowseSql);
    fillNameList();
    if (prod().dbrec.isEmpty()) {
        showNothingStored();
    } else {
        prod().dbrec.MoveFirst();
        showCurrent();
    }
}

// No user stored: said, then a new one (which a user without the right cannot save).
void frmUserEntry::showNothingStored()
{
    msgInfo(QStringLiteral("No Records to Display!"), session().msgtxt);
    // cmdNew_Click returns at once while its button is disabled, so the button is enabled first.
    cmdNew->setEnabled(true);
    cmdNew_Click();
    // cmdNew_Click has just enabled Save. Below the right to add, the buttons are set back to what
    // the rights value allows.
    if (rightsValue() < rights::ViewNew)
        applyRights();
}

// Common end of both reads. The id box is filled first because applyNameRule decides from its
// text, and applyRights takes the buttons out of the adding state that cmdNew_Click may have left.
void frmUserEntry::showUser(const QVariant& userId, const QString& userName, const QVariant& hasPassword)
{
    txtUserId->setText(userId.toString());
    txtUserName->setText(userName);
    // A stored password is never shown: the boxes are for a new one.
    txtUserPassword->clear();
    txtConfmPwd->clear();
    m_hasPassword = hasPassword.toBool();
    applyRights();
    applyNameRule();
}

// Leaves the boxes as they are when the set is empty or stands before its first or after its last
// row.
void frmUserEntry::showCurrent()
{
    Recordset& r = prod().dbrec;
    if (r.isEmpty() || r.BOF() || r.atEnd())
        return;
    showUser(r.value(QStringLiteral("UserId")), r.value(QStringLiteral("UserName")).toString(),
             r.value(QStringLiteral("HasPwd")));
}

// Locks the name of user 1 by looking at the id box, so it must run after that box is filled: "1"
// disables the name box, "2" enables it.
void frmUserEntry::applyNameRule()
{
    txtUserName->setEnabled(txtUserId->text().trimmed() != QLatin1String("1"));
}

// Reads the names afresh and takes the count from the filled list, so the number agrees with what
// is listed. Run it after a change that can add, rename or remove a name.
void frmUserEntry::fillNameList()
{
    load_list1(prod(), lstNames, QStringLiteral("SELECT UserName FROM user1 ORDER BY UserName"));
    lblNos->setText(QString::number(lstNames->count()));
}

// The list is filled with names alone, so the user is looked up by name, bound as a parameter. If
// the name is no longer stored, the user already shown stays. The browse set is not moved here.
void frmUserEntry::lstNames_Click()
{
    QListWidgetItem* item = lstNames->currentItem();
    if (!item)
        return;
    prod().open_temp_rec(QStringLiteral(
        "SELECT UserId, UserName, (UserPassword IS NOT NULL AND TRIM(UserPassword) <> '') AS HasPwd "
        "FROM user1 WHERE UserName = ?"), {item->text()});
    Recordset& r = prod().tmp_Rec;
    if (!r.isEmpty()) {
        r.MoveFirst();
        showUser(r.value(QStringLiteral("UserId")), r.value(QStringLiteral("UserName")).toString(),
                 r.value(QStringLiteral("HasPwd")));
    }
    // r refers to the temporary set, so it is closed only after showUser has taken the values.
    prod().close_temp_rec();
}

// Uses the label's own text as the switch, so text and echo mode have to change together. Both
// boxes follow, and only what is being typed can appear, since a stored password is not loaded.
void frmUserEntry::lblPwd_Click()
{
    const bool show = lblPwd->text() == QLatin1String("Show Password");
    const auto mode = show ? QLineEdit::Normal : QLineEdit::Password;
    txtUserPassword->setEchoMode(mode);
    txtConfmPwd->setEchoMode(mode);
    lblPwd->setText(show ? QStringLiteral("Hide Password") : QStringLiteral("Show Password"));
}

// ---- browsing ----------------------------------------------------------------------

// The browse buttons read the users again when pressed: another workstation may have
// added or deleted users since. A read that fails is told and logged by prod(), and
// the user shown stays.
void frmUserEntry::browse(BrowseMove move)
{
    Recordset& r = prod().dbrec;
    if (!prod().browse(r, move))
        return;
    // The new read may find that the last user is gone. The list is then refilled first, so it no
    // longer offers deleted names while the message is up.
    if (r.isEmpty()) {
        fillNameList();
        showNothingStored();
    } else {
        showCurrent();
    }
}

void frmUserEntry::cmdMoveFirst_Click() { browse(BrowseMove::First); }
void frmUserEntry::cmdMovePrevious_Click() { browse(BrowseMove::Previous); }
void frmUserEntry::cmdMoveNext_Click() { browse(BrowseMove::Next); }
void frmUserEntry::cmdMoveLast_Click() { browse(BrowseMove::Last); }

// ---- keys ----------------------------------------------------------------------------

bool frmUserEntry::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here, so the label does not handle the release as well.
    if (watched == lblPwd && event->type() == QEvent::MouseButtonRelease) {
        lblPwd_Click();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return ScreenBase::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // A key press in this box, even one that changes no text, turns New and Delete off so that a
    // started edit is not dropped for another command. They stay off until the buttons are next
    // set, for example by applyRights.
    if (watched == txtUserName) {
        cmdNew->setEnabled(false);
        cmdDelete->setEnabled(false);
        if (enter) {
            txtUserPassword->setFocus();
            return true;
        }
    } else if (watched == txtUserPassword) {
        if (enter) {
            txtConfmPwd->setFocus();
            return true;
        }
    } else if (watched == txtConfmPwd) {
        cmdNew->setEnabled(false);
        cmdDelete->setEnabled(false);
        // Enter moves to the button that fits the mode: Save while adding, otherwise Modify. It
        // sets the focus only and saves nothing yet.
        if (enter) {
            (cmdSave->isEnabled() ? cmdSave : cmdModify)->setFocus();
            return true;
        }
    }
    return ScreenBase::eventFilter(watched, event);
}

// ---- commands --------------------------------------------------------------------------

void frmUserEntry::cmdNew_Click()
{
    if (!cmdNew->isEnabled())
        return;
    // A proposal: the id is taken inside the save, and never one a deleted user had.
    UserWriter writer(prod());
    // The proposal is read before a box is touched, so a failed read, reported as 0 or less,
    // leaves the user shown and the buttons as they were.
    const int proposal = writer.proposedId();
    if (proposal <= 0) {
        errorTail(QStringLiteral("The next user id could not be read: ") + writer.lastError());
        return;
    }
    txtUserId->setText(QString::number(proposal));
    txtUserName->clear();
    txtUserPassword->clear();
    txtConfmPwd->clear();
    // The flag describes the user in the boxes and would otherwise still speak of the one shown
    // before.
    m_hasPassword = false;
    // The box may still be disabled from showing user 1.
    txtUserName->setEnabled(true);
    txtUserName->setFocus();
    // Save on together with Modify off is what save() takes as adding, so these lines belong
    // together.
    cmdSave->setEnabled(true);
    cmdNew->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdModify->setEnabled(false);
    // With the right to view only, the Save button just enabled is taken back.
    if (rightsValue() == rights::View)
        applyRights();
}

void frmUserEntry::cmdSave_Click()
{
    // Adding needs the right to add, whatever the buttons say.
    if (!cmdSave->isEnabled() || rightsValue() < rights::ViewNew)
        return;
    save(false);
}

void frmUserEntry::cmdModify_Click()
{
    // Needs at least ViewNewModify. The button test matters too, because save() would take a
    // disabled Modify button to mean adding.
    if (!cmdModify->isEnabled() || rightsValue() < rights::ViewNewModify)
        return;
    if (lockRefuses())
        return;
    save(true);
}

// Checks, asks, writes and then refreshes the screen. Whether it adds is taken from the Modify
// button, not from fromModify. That argument only stops a Save press from changing a stored user:
// with Modify enabled and fromModify false the method returns.
void frmUserEntry::save(bool fromModify)
{
    const QString& title = session().msgtxt;
    if (lockRefuses())
        return;
    const bool adding = !cmdModify->isEnabled();
    if (adding && (!cmdSave->isEnabled() || rightsValue() < rights::ViewNew))
        return;
    if (!adding && (!fromModify || rightsValue() < rights::ViewNewModify))
        return;
    const QString words = cmdSave->isEnabled() ? QStringLiteral("Save") : QStringLiteral("Modify");
    // An empty or non-numeric id gives 0 and stops here, as it does after a delete has cleared the
    // box.
    const int userId = txtUserId->text().trimmed().toInt();
    if (userId <= 0)
        return;

    // The name is stored without outer blanks, and a name of blanks alone counts as empty.
    const QString name = txtUserName->text().trimmed();
    if (name.isEmpty()) {
        msgStop(QStringLiteral("Please Enter the user Name....."), title);
        txtUserName->setFocus();
        return;
    }
    // Exactly as typed: the login compares what is typed, blanks and all.
    const QString password = txtUserPassword->text();
    const QString confirm = txtConfmPwd->text();
    // On Modify two empty boxes keep the stored password; a user without one must get one.
    const bool keepPassword = !adding && m_hasPassword && password.isEmpty() && confirm.isEmpty();
    // A filled confirmation alone also ends here: with password "" and confirmation "x" the stored
    // password is not kept, and the blank one is refused.
    if (passwords::isBlank(password) && !keepPassword) {
        msgStop(QStringLiteral("Please Enter the Password....."), title);
        txtUserPassword->setFocus();
        return;
    }
    if (confirm != password) {
        msgStop(QStringLiteral("Your Passwords are not Identical ....."), title);
        txtUserPassword->setFocus();
        txtUserPassword->selectAll();
        return;
    }
    // A kept password is not measured, because the box is then empty by intent.
    if (!keepPassword && passwords::isTooShort(password)) {
        msgStop(passwords::tooShortText(), title);
        txtUserPassword->setFocus();
        txtUserPassword->selectAll();
        return;
    }
    // Asked after the input checks, so a Yes leads straight to the write. Another answer leaves
    // the boxes as typed.
    if (msgBox(QStringLiteral("Are You Sure To ") + words + QLatin1Char('?'), MsgButtons::YesNo, MsgIcon::Question, title)
        != MsgAnswer::Yes)
        return;

    // When the stored password is kept, an empty hash is handed on. Otherwise the typed text is
    // hashed here and the writer gets only the result.
    const QString hash = keepPassword ? QString() : passwords::hash(password);
    UserWriter writer(prod());
    const UserWriter::Outcome outcome = writer.save(adding, userId, name, hash);
    // The typed values stay in the boxes, so another name can be tried at once.
    if (outcome == UserWriter::Outcome::NameTaken) {
        msgStop(QStringLiteral("An Entry Already Exists...Try Another!"), title);
        txtUserName->setFocus();
        return;
    }
    if (outcome == UserWriter::Outcome::Failed) {
        errorTail(QStringLiteral("The user %1 was not %2d: %3").arg(userId).arg(words.toLower(), writer.lastError()));
        msgStop(QStringLiteral("Records not ") + (adding ? QStringLiteral("Saved!") : QStringLiteral("Modified!")), title);
        return;
    }
    if (adding)
        txtUserId->setText(QString::number(writer.savedId()));  // taken inside the save
    txtUserPassword->clear();
    txtConfmPwd->clear();
    // True on both ways to this line: either a new hash was stored, or the kept one was there
    // already. The next Modify may therefore leave both boxes empty.
    m_hasPassword = true;
    msgInfo(QStringLiteral("Records ") + (cmdSave->isEnabled() ? QStringLiteral("Saved!") : QStringLiteral("Modified!")), title);
    fillNameList();
    // The buttons still show the state from before the save, because applyRights runs further
    // down. The message above and this test depend on that order.
    if (cmdSave->isEnabled()) {
        // The set is read again so that it holds the new user, and it is ordered by UserId, so its
        // last row has the highest id. After a Modify the set is left alone, as the browse buttons
        // read it again anyway.
        prod().dbrec.Requery();
        prod().dbrec.MoveLast();
    }
    applyRights();
    applyNameRule();
}

void frmUserEntry::cmdDelete_Click()
{
    const QString& title = session().msgtxt;
    // Deleting needs exactly the highest right, not merely more than the right to modify.
    if (!cmdDelete->isEnabled() || rightsValue() != rights::All)
        return;
    if (lockRefuses())
        return;
    const int userId = txtUserId->text().trimmed().toInt();
    if (userId <= 0)
        return;
    // Both tests refuse on their own: id 1 whatever its name, and a name box reading ADMINISTRATOR
    // in capitals whatever its id.
    if (userId == 1 || txtUserName->text().trimmed() == QLatin1String("ADMINISTRATOR")) {
        msgStop(QStringLiteral("You can't Delete this user!!!"), title);
        return;
    }
    if (msgBox(QStringLiteral("Are You Sure To Delete?"), MsgButtons::YesNo, MsgIcon::Question, title) != MsgAnswer::Yes)
        return;
    UserWriter writer(prod());
    const bool ok = writer.remove(userId);
    // Nothing on the screen has been cleared yet, so after a failure the user is still shown.
    if (!ok) {
        errorTail(QStringLiteral("The user %1 was not deleted: %2").arg(userId).arg(writer.lastError()));
        msgStop(QStringLiteral("Records not Deleted!"), title);
        return;
    }
    applyRights();
    // The box is emptied before the message. Until another user is shown the id reads as 0, and
    // both save and delete stop on that.
    txtUserId->clear();
    msgInfo(QStringLiteral("Records Deleted."), title);
    fillNameList();
    prod().dbrec.Requery();
    // Goes through browse(), which shows the first remaining user or, with none left, starts a new
    // one.
    cmdMoveFirst_Click();
}

} // namespace velto
