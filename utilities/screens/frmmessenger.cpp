/*
 * Runs the messenger screen: a panel of messages, a panel for writing one, and three labels that
 * act as tabs between them. The inbox and the sent items share the list lstMessDet and the text
 * box rtbMess, so m_panel says how a click or a delete is to be taken and m_listHoldsInbox says
 * whether the list must be read again. load() has to succeed before the tab and command handlers
 * run, because it makes the m_messenger that they call for reading, sending and deleting. List
 * rows carry their message or user id in Qt::UserRole, and the handlers work from that id. Code
 * that changes a list or an All box usually blocks its signals first, since the handlers answer
 * changes made by code as well as by the user.
 */
#include "utilities/screens/frmmessenger.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/screenbase.h"
#include "utilities/messenger.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velto {

using utilities::Messenger;
using utilities::MessengerEntry;
using utilities::MessengerUser;
using utilities::UnreadMarker;

namespace {

// Hands back the same pointer with its own type, so a widget can be made, named and assigned in
// one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named(new QPushButton(caption, parent), name);
    // With auto-default on, Enter pressed elsewhere in a surrounding dialog could press one of
    // these buttons.
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    return b;
}

// Only the fixed look is set here. The colour comes from paintTabs(), and the hover and key
// handling from the event filter the constructor installs.
ClickableLabel* tab(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = named(new ClickableLabel(caption, parent), name);
    l->setCursor(Qt::PointingHandCursor);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setMargin(4);
    // The tabs are reached by Tab and chosen by Space or Enter as well as by a click.
    l->setFocusPolicy(Qt::StrongFocus);
    return l;
}

// One arg() call fills both %1 places. The transparent border is as wide as the dotted one, so the
// caption does not shift when the focus comes or goes.
void setColour(QLabel* label, const char* colour)
{
    // A tab that has the focus shows a dotted frame, as a button does.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid transparent; } "
                                        "QLabel:focus { border: 1px dotted %1; }")
                             .arg(QLatin1String(colour)));
    // The colour is kept as a property too, where it can be read without taking the style sheet
    // apart.
    label->setProperty("tabColour", QLatin1String(colour));
}

QList<int> selectedIds(QListWidget* list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// An empty list counts as all selected, so a caller for whom that matters must test the count
// itself, as lstCompUsers_Click() does.
bool allSelected(QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isSelected())
            return false;
    return true;
}

// The callers block the list's signals first. Otherwise each row that changes would run the
// selection handler in the middle of the loop.
void selectEvery(QListWidget* list, bool on)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(on);
}

// Used for display only, with a 24-hour clock: five past two in the afternoon shows as 14:05:00.
// Sending passes m_composeDate itself, not this text.
const QString ComposeDateFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");

} // namespace

// Builds the widgets and connects them but reads no data; that waits for load().
frmMessenger::frmMessenger(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMessenger"));
    setWindowTitle(QStringLiteral("VELTO Messenger"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The window's main frame: the mouse over it turns a hovered tab black again.
    fraMain = named(new QWidget(this), "fraMain");
    // Without tracking, mouse moves arrive only while a button is held down, and a hovered tab
    // would stay blue.
    fraMain->setMouseTracking(true);
    fraMain->installEventFilter(this);
    outer->addWidget(fraMain);
    auto* v = new QVBoxLayout(fraMain);

    fraSelect = named(new QGroupBox(QStringLiteral("Select"), fraMain), "fraSelect");
    auto* tabs = new QHBoxLayout(fraSelect);
    lblOptInbox = tab(fraSelect, "lblOptInbox", QStringLiteral("Inbox"));
    lblOptCompose = tab(fraSelect, "lblOptCompose", QStringLiteral("Compose"));
    lblOptSent = tab(fraSelect, "lblOptSent", QStringLiteral("Sent Items"));
    for (ClickableLabel* l : {lblOptInbox, lblOptCompose, lblOptSent}) {
        tabs->addWidget(l);
        tabs->addSpacing(16);
        l->installEventFilter(this);
    }
    tabs->addStretch();
    cmdDelete = button(fraSelect, "cmdDelete", QStringLiteral("D&elete"));
    tabs->addWidget(cmdDelete);
    v->addWidget(fraSelect);

    auto* panels = named(new QStackedWidget(fraMain), "panels");

    // The list panel: the inbox or the sent items.
    frame = named(new QGroupBox(QStringLiteral("Inbox"), panels), "frame");
    auto* g = new QGridLayout(frame);
    chkAll = named(new QCheckBox(QStringLiteral("All"), frame), "chkAll");
    lstMessDet = named(new QListWidget(frame), "lstMessDet");
    // A click adds or removes one row and leaves the other selected rows alone, so several
    // messages can be deleted together. The current row is a separate thing: it decides which
    // message is shown.
    lstMessDet->setSelectionMode(QAbstractItemView::MultiSelection);
    // The style hint makes Qt look for another typewriter font where this family is not installed,
    // so the characters of the entries keep their columns.
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    lstMessDet->setFont(fixed);
    lstMessDet->setMinimumHeight(120);
    lblTo = named(new QLabel(QStringLiteral("To : "), frame), "lblTo");
    txtToUser = named(new QLineEdit(frame), "txtToUser");
    txtToUser->setReadOnly(true);
    keepPlaceWhenHidden({lblTo, txtToUser});
    rtbMess = named(new QTextEdit(frame), "rtbMess");
    rtbMess->setReadOnly(true);
    rtbMess->setMinimumHeight(100);
    auto* unread = new QHBoxLayout;
    lblPrefix = named(new QLabel(QStringLiteral("You Have"), frame), "lblPrefix");
    lblInbox = named(new QLabel(QStringLiteral("0"), frame), "lblInbox");
    lblSuffix = named(new QLabel(QStringLiteral("Unread messages"), frame), "lblSuffix");
    lblEx = named(new QLabel(QStringLiteral("!"), frame), "lblEx");
    QFont bold = lblInbox->font();
    bold.setBold(true);
    lblInbox->setFont(bold);
    unread->addStretch();
    unread->addWidget(lblPrefix);
    unread->addSpacing(8);  // the count stands a little apart from "You Have"
    unread->addWidget(lblInbox);
    unread->addWidget(lblSuffix);
    unread->addWidget(lblEx);
    unread->setSpacing(4);
    g->addWidget(chkAll, 0, 0);
    g->addLayout(unread, 0, 1, 1, 2);
    g->addWidget(lstMessDet, 1, 0, 1, 3);
    g->addWidget(lblTo, 2, 0);
    g->addWidget(txtToUser, 2, 1, 1, 2);
    g->addWidget(rtbMess, 3, 0, 1, 3);
    g->setRowStretch(1, 3);
    g->setRowStretch(3, 2);
    g->setColumnStretch(2, 1);
    panels->addWidget(frame);

    // The compose panel.
    frameCompose = named(new QGroupBox(QStringLiteral("Compose"), panels), "frameCompose");
    auto* c = new QGridLayout(frameCompose);
    chkAllComp = named(new QCheckBox(QStringLiteral("All"), frameCompose), "chkAllComp");
    lstCompUsers = named(new QListWidget(frameCompose), "lstCompUsers");
    lstCompUsers->setSelectionMode(QAbstractItemView::MultiSelection);
    lstCompUsers->setMinimumWidth(170);
    lstCompUsers->installEventFilter(this);
    auto* lblSubject = named(new QLabel(QStringLiteral("Subject :"), frameCompose), "lblSubject");
    txtSubject = named(new QLineEdit(frameCompose), "txtSubject");
    txtSubject->setMaxLength(255);
    txtSubject->installEventFilter(this);
    lblSubject->setBuddy(txtSubject);
    rtbCompose = named(new QTextEdit(frameCompose), "rtbCompose");
    // Tab moves on to the next field instead of putting a tab character in the message.
    rtbCompose->setTabChangesFocus(true);
    // Pasted formatting is dropped at once, since cmdSend_Click() takes only the plain text.
    rtbCompose->setAcceptRichText(false);
    rtbCompose->setMinimumHeight(120);
    lblCompDate = named(new QLabel(frameCompose), "lblCompDate");
    lblCompMessId = named(new QLabel(frameCompose), "lblCompMessId");
    lblCompMessId->setToolTip(QStringLiteral("The number the message will probably get; it is given when the message is sent"));
    cmdSend = button(frameCompose, "cmdSend", QStringLiteral("S&end"));
    auto* facts = new QHBoxLayout;
    facts->addWidget(new QLabel(QStringLiteral("Date :"), frameCompose));
    facts->addWidget(lblCompDate);
    facts->addSpacing(20);
    facts->addWidget(new QLabel(QStringLiteral("Message No. :"), frameCompose));
    facts->addWidget(lblCompMessId);
    facts->addStretch();
    facts->addWidget(cmdSend);
    c->addWidget(chkAllComp, 0, 0);
    c->addWidget(lblSubject, 0, 1);
    c->addWidget(txtSubject, 0, 2);
    c->addWidget(lstCompUsers, 1, 0, 2, 1);
    c->addWidget(rtbCompose, 1, 1, 1, 2);
    c->addLayout(facts, 2, 1, 1, 2);
    c->setColumnStretch(2, 1);
    c->setRowStretch(1, 1);
    panels->addWidget(frameCompose);
    v->addWidget(panels, 1);

    auto* foot = new QHBoxLayout;
    foot->addStretch();
    cmdExit = button(fraMain, "cmdExit", QStringLiteral("&Close"));
    foot->addWidget(cmdExit);
    v->addLayout(foot);

    connect(lblOptInbox, &ClickableLabel::clicked, this, [this] { lblOptInbox_Click(); });
    connect(lblOptCompose, &ClickableLabel::clicked, this, [this] { lblOptCompose_Click(); });
    connect(lblOptSent, &ClickableLabel::clicked, this, [this] { lblOptSent_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    // This signal also comes for selection changes made in code, which is why the fills and the
    // All boxes use QSignalBlocker.
    connect(lstMessDet, &QListWidget::itemSelectionChanged, this, [this] { lstMessDet_Click(); });
    connect(lstCompUsers, &QListWidget::itemSelectionChanged, this, [this] { lstCompUsers_Click(); });
    connect(chkAll, &QCheckBox::toggled, this, [this](bool on) { chkAll_Toggled(on); });
    connect(chkAllComp, &QCheckBox::toggled, this, [this](bool on) { chkAllComp_Toggled(on); });
    resize(780, 540);
}

frmMessenger::~frmMessenger() = default;

// On a failed connection it returns before m_messenger exists. The compose panel is filled here
// because opening its tab renews only the date and never reads the users.
bool frmMessenger::load()
{
    if (!m_prod.Get_Connection())
        return false;
    m_messenger = std::make_unique<Messenger>(m_prod.dbconnection, session().CurrentUserId);
    PrepareCompose();
    lblOptInbox_Click();
    return true;
}

void frmMessenger::closeEvent(QCloseEvent* e)
{
    // The messenger was given the connection of m_prod, so it is let go before that connection is
    // left.
    m_messenger.reset();
    m_prod.Leave_Connection();
    e->accept();
}

void frmMessenger::failed(const QString& error) { m_prod.reportFailure(QStringLiteral("frmMessenger: ") + error); }

// ---- panels --------------------------------------------------------------------------------

void frmMessenger::PrepareCompose()
{
    // Runs from load() and after a successful send. A refused or failed send does not come here,
    // so the typed text and the chosen users stay for another try.
    txtSubject->clear();
    rtbCompose->clear();
    m_composeDate = Clock::now();
    lblCompDate->setText(m_composeDate.toString(ComposeDateFormat));
    QList<MessengerUser> users;
    // A failed read is reported but does not stop the panel from being set up; the list then holds
    // whatever users were read, possibly none.
    if (!m_messenger->otherUsers(&users))
        failed(m_messenger->error());
    {
        const QSignalBlocker block(lstCompUsers);
        lstCompUsers->clear();
        for (const MessengerUser& u : users) {
            auto* item = new QListWidgetItem(u.name, lstCompUsers);
            item->setData(Qt::UserRole, u.id);
        }
    }
    const QSignalBlocker block(chkAllComp);
    chkAllComp->setChecked(false);
    // The number is shown only and is not passed to send(). Zero or less means it could not be
    // had, and the label is left blank.
    const int proposal = m_messenger->proposedMessId();
    if (proposal <= 0)
        failed(m_messenger->error());
    lblCompMessId->setText(proposal > 0 ? QString::number(proposal) : QString());
}

// m_panel is set before paintTabs(), which colours the tabs from it, and the hover is forgotten so
// that no tab stays blue after the change.
void frmMessenger::choose(Panel p)
{
    m_panel = p;
    m_hovered = nullptr;
    paintTabs();
    // The cast is unchecked. It holds because the constructor makes frame a direct page of the
    // stacked widget, so frame must not be wrapped in another widget.
    auto* panels = static_cast<QStackedWidget*>(frame->parentWidget());
    panels->setCurrentWidget(p == Panel::Compose ? static_cast<QWidget*>(frameCompose) : frame);
    // Delete works on the rows of lstMessDet, which is out of sight while composing.
    cmdDelete->setEnabled(p != Panel::Compose);
}

void frmMessenger::paintTabs()
{
    const std::pair<ClickableLabel*, Panel> tabs[] = {
        {lblOptInbox, Panel::Inbox}, {lblOptCompose, Panel::Compose}, {lblOptSent, Panel::Sent}};
    // The chosen tab is tested first, so it stays red even with the mouse over it.
    for (const auto& [label, p] : tabs)
        setColour(label, p == m_panel ? "red" : label == m_hovered ? "blue" : "black");
}

// Takes nullptr for no tab. The early return matters because mouse moves come in streams, and each
// repaint sets three style sheets.
void frmMessenger::hover(ClickableLabel* label)
{
    if (m_hovered == label)
        return;
    m_hovered = label;
    paintTabs();
}

void frmMessenger::lblOptInbox_Click()
{
    choose(Panel::Inbox);
    frame->setTitle(QStringLiteral("Inbox"));
    rtbMess->clear();
    lblTo->hide();
    txtToUser->hide();
    // The list is read again only when it held something else: coming back from
    // Compose keeps it as it was.
    if (!m_listHoldsInbox)
        fillInbox();
    // After a fresh fill there is no current row and nothing is opened. Coming back from Compose,
    // the kept current row has its message shown again, because the text box was cleared above.
    if (lstMessDet->currentItem())
        ShowInboxMessage(lstMessDet->currentRow());
    // Read anew on every visit, even when the list was kept, so it replaces the figure that
    // opening and deleting messages only lower on the screen.
    showUnreadCount();
}

void frmMessenger::fillInbox()
{
    QList<MessengerEntry> entries;
    if (!m_messenger->AddInboxEntries(&entries))
        failed(m_messenger->error());
    {
        const QSignalBlocker block(lstMessDet);
        lstMessDet->clear();
        for (const MessengerEntry& e : entries) {
            auto* item = new QListWidgetItem(e.text, lstMessDet);
            item->setData(Qt::UserRole, e.messId);
        }
        // With no current row, no message is opened, and so none counts as read, until the user
        // picks one. NoUpdate leaves the selection as it is.
        lstMessDet->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    }
    const QSignalBlocker block(chkAll);
    chkAll->setChecked(false);
    m_listHoldsInbox = true;
}

void frmMessenger::showUnreadCount()
{
    // A negative count means the read failed: it is reported and the label shows 0.
    const int n = m_messenger->unreadCount();
    if (n < 0)
        failed(m_messenger->error());
    lblInbox->setText(QString::number(qMax(n, 0)));
}

void frmMessenger::lblOptSent_Click()
{
    choose(Panel::Sent);
    txtToUser->clear();
    rtbMess->clear();
    frame->setTitle(QStringLiteral("Sent Items"));
    lblTo->show();
    txtToUser->show();
    // The shared list is about to lose the inbox entries, so the next visit to the inbox must read
    // them again.
    m_listHoldsInbox = false;
    FillSentItems();
    if (lstMessDet->currentItem())
        ShowSentMessage(lstMessDet->currentRow());
}

void frmMessenger::FillSentItems()
{
    QList<MessengerEntry> entries;
    if (!m_messenger->FillSentItems(&entries))
        failed(m_messenger->error());  // what could be read is listed
    {
        // Clearing a list with selected rows changes the selection. With signals live,
        // lstMessDet_Click() would run while m_panel is already Sent and look up an inbox id among
        // the sent messages.
        const QSignalBlocker block(lstMessDet);
        lstMessDet->clear();
        for (const MessengerEntry& e : entries) {
            auto* item = new QListWidgetItem(e.text, lstMessDet);
            item->setData(Qt::UserRole, e.messId);
        }
        lstMessDet->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    }
    const QSignalBlocker block(chkAll);
    chkAll->setChecked(false);
}

// Takes a new date and leaves the subject, text, chosen users and proposed number alone, so a
// half-written message survives a look at the other tabs.
void frmMessenger::lblOptCompose_Click()
{
    choose(Panel::Compose);
    m_composeDate = Clock::now();
    lblCompDate->setText(m_composeDate.toString(ComposeDateFormat));
}

// ---- the lists --------------------------------------------------------------------------

void frmMessenger::lstMessDet_Click()
{
    // The entry clicked last is the current one, so its message is shown even when that click took
    // it out of the selection.
    if (!lstMessDet->currentItem())
        return;
    {
        // The box follows the selection without selecting or clearing anything.
        const QSignalBlocker block(chkAll);
        chkAll->setChecked(allSelected(lstMessDet));
    }
    if (m_panel == Panel::Inbox)
        ShowInboxMessage(lstMessDet->currentRow());
    else if (m_panel == Panel::Sent)
        ShowSentMessage(lstMessDet->currentRow());
}

void frmMessenger::ShowInboxMessage(int row)
{
    QListWidgetItem* item = lstMessDet->item(row);
    if (!item)
        return;
    QString message;
    bool wasUnread = false;
    if (!m_messenger->ShowInboxMessage(item->data(Qt::UserRole).toInt(), &message, &wasUnread)) {
        failed(m_messenger->error());
        return;
    }
    rtbMess->setPlainText(message);
    // wasUnread is true only for a message not read before, so opening the same one again does not
    // lower the count twice. The floor of 0 covers a label that is already behind: 1 becomes 0,
    // and 0 stays 0.
    if (wasUnread)
        lblInbox->setText(QString::number(qMax(lblInbox->text().toInt() - 1, 0)));
    // The mark goes once the message is read, here or on another workstation.
    const QString marked = QStringLiteral(" ") + UnreadMarker;
    // Three spaces take the place of the leading space and the mark; the rest of the entry is kept
    // unchanged.
    if (item->text().startsWith(marked))
        item->setText(QStringLiteral("   ") + item->text().mid(marked.size()));
}

void frmMessenger::ShowSentMessage(int row)
{
    QListWidgetItem* item = lstMessDet->item(row);
    if (!item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    QString message, names;
    // Both reads must succeed before either box changes, so a failure leaves the earlier message
    // with its own recipients. If the first read fails the second is not tried, and error()
    // belongs to the one that failed.
    if (!m_messenger->ShowSentMessage(id, &message) || !m_messenger->ShowRecipients(id, &names)) {
        failed(m_messenger->error());
        return;
    }
    rtbMess->setPlainText(message);
    txtToUser->setText(names);
}

void frmMessenger::chkAll_Toggled(bool on)
{
    // Unticking clears the selection only when every entry was selected, so the
    // untick that follows deselecting one entry keeps the others selected.
    {
        // Blocking turns what could be one signal for each row into the single call at the end.
        const QSignalBlocker block(lstMessDet);
        if (on)
            selectEvery(lstMessDet, true);
        else if (allSelected(lstMessDet))
            selectEvery(lstMessDet, false);
        else
            return;
    }
    // Stands in for the blocked signals. Only the current entry's message is shown, so ticking All
    // does not open every message, and with no current entry nothing is shown.
    lstMessDet_Click();
}

// With five users and one just deselected, the untick finds four selected and leaves them. With
// all five selected, the untick clears them. There is no message to show here, so no handler call
// follows.
void frmMessenger::chkAllComp_Toggled(bool on)
{
    const QSignalBlocker block(lstCompUsers);
    if (on)
        selectEvery(lstCompUsers, true);
    else if (allSelected(lstCompUsers))
        selectEvery(lstCompUsers, false);
}

void frmMessenger::lstCompUsers_Click()
{
    // The count test keeps the box unticked for an empty list. The box's signal is left live:
    // chkAllComp_Toggled() then finds everything selected already on a tick, or not everything on
    // an untick, and changes nothing.
    chkAllComp->setChecked(lstCompUsers->count() > 0 && allSelected(lstCompUsers));
}

// ---- commands ---------------------------------------------------------------------------

bool frmMessenger::cmdSend_Click()
{
    QList<MessengerUser> to;
    for (int i = 0; i < lstCompUsers->count(); ++i) {
        QListWidgetItem* item = lstCompUsers->item(i);
        if (item->isSelected())
            to.append({item->data(Qt::UserRole).toInt(), item->text()});
    }
    const QString subject = txtSubject->text();
    const QString message = rtbCompose->toPlainText();
    // The check needs no messenger object and runs before anything is sent; an empty text means
    // there is no objection.
    if (const QString refusal = Messenger::sendRefusal(to, subject, message); !refusal.isEmpty()) {
        msgStop(refusal, messageBoxTitle());
        return false;
    }
    // The date sent is the one on the label, taken when Compose was opened or last prepared, not
    // the moment Send was pressed. A result above zero means success.
    if (m_messenger->send(to, m_composeDate, subject, message) <= 0) {
        // A refusal is only told to the user. Any other failure also goes to er_hnd with the
        // current time.
        if (m_messenger->refused()) {
            msgStop(m_messenger->error(), messageBoxTitle());
        } else {
            m_prod.er_hnd(QStringLiteral("frmMessenger: ") + m_messenger->error(), Clock::now());
            msgStop(QStringLiteral("The message was not sent.\n") + m_messenger->error(), messageBoxTitle());
        }
        return false;
    }
    PrepareCompose();
    return true;
}

// The button is disabled while composing; the test covers a direct call, when the hidden list
// could still have selected rows.
void frmMessenger::cmdDelete_Click()
{
    if (m_panel == Panel::Compose)
        return;
    const QList<int> ids = selectedIds(lstMessDet);
    if (ids.isEmpty())
        return;
    // All chosen ids go in one call, and the rows are removed only after it succeeds, so a failure
    // leaves the list and its selection as they were.
    const bool ok = m_panel == Panel::Inbox ? m_messenger->DeleteFromInbox(ids) : m_messenger->DeleteFromSent(ids);
    if (!ok) {
        failed(m_messenger->error());
        return;
    }
    const QString marked = QStringLiteral(" ") + UnreadMarker;
    // Used to correct the label without another read: with 5 unread and 2 of them deleted, it
    // shows 3.
    int unreadGone = 0;
    {
        const QSignalBlocker block(lstMessDet);
        // Going from the bottom up, removing a row moves only rows already looked at. Going down
        // with rows 1 and 2 selected, taking row 1 would move the old row 2 into its place and the
        // loop would step over it.
        for (int i = lstMessDet->count() - 1; i >= 0; --i) {
            if (!lstMessDet->item(i)->isSelected())
                continue;
            // The mark exists only in the entry's text, so it is counted before the entry is
            // deleted. Sent items have no part in the unread count.
            if (m_panel == Panel::Inbox && lstMessDet->item(i)->text().startsWith(marked))
                ++unreadGone;
            // takeItem() gives up the list's ownership of the entry, so it has to be deleted here.
            delete lstMessDet->takeItem(i);
        }
        // Removing the current row can make a neighbour current. Left so, that message would be
        // opened unasked on the way back from Compose.
        lstMessDet->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    }
    rtbMess->clear();
    txtToUser->clear();
    {
        const QSignalBlocker block(chkAll);
        chkAll->setChecked(false);
    }
    // Deleted unread messages leave the count as opening them would.
    if (unreadGone > 0)
        lblInbox->setText(QString::number(qMax(lblInbox->text().toInt() - unreadGone, 0)));
}

// ---- mouse and keys -----------------------------------------------------------------------

bool frmMessenger::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Enter) {
        for (ClickableLabel* l : {lblOptInbox, lblOptCompose, lblOptSent})
            if (watched == l)
                hover(l);
    } else if (e->type() == QEvent::MouseMove && watched == fraMain) {
        hover(nullptr);
    } else if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if ((ke->key() == Qt::Key_Space || enter)
            && (watched == lblOptInbox || watched == lblOptCompose || watched == lblOptSent)) {
            // Sending the label's own signal makes a key take the same path as a click. Returning
            // true keeps the key from being handled a second time.
            emit static_cast<ClickableLabel*>(watched)->clicked();
            return true;
        }
        if (watched == lstCompUsers) {
            // Enter walks through the form from the users to the subject and then to the message,
            // where it starts a new line as usual because rtbCompose has no filter. Arrow keys
            // carry no text, so they pass the test below and still move the highlight.
            if (enter) {
                txtSubject->setFocus();
                return true;
            }
            // Typed characters do not jump to a user by his first letter; Space still
            // picks the user under the highlight, as a click does.
            if (ke->key() != Qt::Key_Space && !ke->text().isEmpty() && ke->text().at(0).isPrint())
                return true;
        } else if (watched == txtSubject && enter) {
            rtbCompose->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace velto
