/*
 * Lists the screens one user has registered on one workstation, in a modal dialog that can delete
 * those registrations together. The constructor only builds the widgets; the first showing runs
 * activate(), which takes the dialog's own connection, sets the Unlock button from the right of
 * the logged-in user and fills the list. The Unlock click checks that right again, asks, deletes,
 * signals the status screen and accepts. Accepting and rejecting both pass through done(), which
 * gives the connection up.
 */
#include "core/admin/screens/frmviewuserscreens.h"

#include "core/platform/appstate.h"
#include "core/admin/screens/frmviewimpsys.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

namespace {
const QString NoUnlockRight =
    QStringLiteral("You have no rights to release the log of a User!!! Contact your administrator!!!");
} // namespace

frmViewUserScreens::frmViewUserScreens(int userId, int sysId, const QString& userName, const QString& sysName,
                                       const QString& sysIp, QWidget* parent)
    : QDialog(parent), m_userId(userId), m_sysId(sysId)
{
    setObjectName(QStringLiteral("frmViewUserScreens"));
    setWindowTitle(session().msgtxt);
    setModal(true);

    fraUser = new QGroupBox(QStringLiteral("User Screen"), this);
    fraUser->setObjectName(QStringLiteral("fraUser"));
    auto* grid = new QGridLayout(fraUser);
    // Each value label is named and owned by the group box, so the dialog never deletes it itself.
    auto value = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, fraUser);
        l->setObjectName(name);
        return l;
    };
    lblUserName = value(QStringLiteral("lblUserName"), userName);
    lblSysName = value(QStringLiteral("lblSysName"), sysName);
    lblSysIp = value(QStringLiteral("lblSysIp"), sysIp);
    const QStringList captions{QStringLiteral("USER NAME"), QStringLiteral("SYSTEM NAME"),
                               QStringLiteral("SYSTEM IP ADDRESS")};
    // Paired with captions by index: both lists must keep the same order and the length the loop
    // below counts to.
    const QList<QLabel*> values{lblUserName, lblSysName, lblSysIp};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(captions[i], fraUser), i, 0);
        grid->addWidget(new QLabel(QStringLiteral(":"), fraUser), i, 1);
        grid->addWidget(values[i], i, 2);
    }
    grid->setColumnStretch(2, 1);

    msflex = new QTableWidget(0, 3, this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setHorizontalHeaderLabels(
        {QStringLiteral("Sl No"), QStringLiteral("Date & Time"), QStringLiteral("Screen Name")});
    msflex->verticalHeader()->hide();
    msflex->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msflex->horizontalHeader()->setStretchLastSection(true);

    cmdRelase = new QPushButton(QStringLiteral("&Unlock"), this);
    cmdRelase->setObjectName(QStringLiteral("cmdRelase"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRelase);
    buttons->addWidget(cmdExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(fraUser);
    lay->addWidget(msflex);
    lay->addLayout(buttons);
    resize(520, 360);

    connect(cmdRelase, &QPushButton::clicked, this, &frmViewUserScreens::cmdRelase_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

// Covers a dialog that goes without done(), such as one activated but never shown. After a normal
// close this is a second call to Leave_Connection.
frmViewUserScreens::~frmViewUserScreens() { m_prod.Leave_Connection(); }

void frmViewUserScreens::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the flag keeps later showings from reading the list
    // again.
    if (!m_activated) {
        m_activated = true;
        activate();
    }
}

void frmViewUserScreens::done(int result)
{
    // Accept, reject and the Escape key all arrive here, so the connection is given up before
    // exec() returns to the status screen.
    m_prod.Leave_Connection();
    QDialog::done(result);
}

// The right is that of the person logged in, not of the user listed. It is read anew on each call,
// so a change made while the dialog is open counts at the click.
int frmViewUserScreens::unlockRight()
{
    if (!m_prod.isOpen())
        return rights::None;
    return rights::value(m_prod.dbconnection, session().CurrentUserId, QStringLiteral("mnuUserStatus"));
}

void frmViewUserScreens::activate()
{
    // Also set here, so that a direct call before the first showing is not repeated by showEvent.
    m_activated = true;
    msflex->setRowCount(0);
    if (!m_prod.isOpen() && !m_prod.Get_Connection()) {
        // Refused (told): the window that was to show the screens goes again, once
        // its showing is over.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // The right must exceed View: a value of 1 leaves the button disabled, 2 enables it.
    cmdRelase->setEnabled(unlockRight() > rights::View);

    // The user's screens on that workstation, the main window (-1) left out.
    m_prod.open_temp_rec(QStringLiteral(
        "SELECT o.DateT, v.Topic, v.SubTopic FROM OnlineUsers o LEFT JOIN ViewRights v ON v.SlNo = o.ScreenId "
        "WHERE o.SysId = ? AND o.ScreenId <> -1 AND o.UserId = ? ORDER BY o.Id"),
                         {m_sysId, m_userId});
    Recordset& rs = m_prod.tmp_Rec;
    if (!rs.isOpen())
        return;
    int n = 0;
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
        const int r = msflex->rowCount();
        msflex->insertRow(r);
        msflex->setItem(r, 0, new QTableWidgetItem(QString::number(++n)));
        msflex->setItem(r, 1, new QTableWidgetItem(frmViewImpSys::momentText(rs.value(0))));
        // Topic "Stores" with subtopic "Issue" shows as "Stores-Issue". A registration whose
        // ScreenId has no ViewRights row is still listed, as a bare "-".
        msflex->setItem(r, 2, new QTableWidgetItem(rs.value(1).toString() + QLatin1Char('-') + rs.value(2).toString()));
    }
    m_prod.close_temp_rec();
}

void frmViewUserScreens::cmdRelase_Click()
{
    // Tries for a connection again if the dialog holds none, since both the right and the deletion
    // are worked through it.
    if (!m_prod.isOpen() && !m_prod.Get_Connection())
        return;
    // Releasing another user's registrations needs more than the right to look.
    if (unlockRight() <= rights::View) {
        msgStop(NoUnlockRight, session().msgtxt);
        return;
    }
    if (msgBox(QStringLiteral("Are u sure to release the log for the User : ") + lblUserName->text() + QStringLiteral(" ?"),
               MsgButtons::YesNo, MsgIcon::Question, session().msgtxt)
        != MsgAnswer::Yes)
        return;
    // Every registration of the user on that workstation, the main window's included.
    m_prod.update_rec(QStringLiteral("DELETE FROM OnlineUsers WHERE UserId = ? AND SysId = ?"), {m_userId, m_sysId});
    // Emitted after the deletion and before closing: the connected reload runs at once, so the
    // status grid has been read again by the time the dialog goes.
    emit released();
    accept();
}

} // namespace velto
