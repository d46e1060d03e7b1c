#pragma once
// frmMessenger, "VELTO Messenger": the inbox of the user's messages with the
// unread count, the messages he sent with their recipients, and a compose panel
// addressed to any of the other users. Open to every user; it reads no rights and
// takes no part in the screen locks. The rows are the utilities domain's
// (utilities/messenger.h); this window fills its controls from them.
#include "core/platform/clsprod.h"

#include <QDateTime>
#include <QWidget>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace velto {

class ClickableLabel;
namespace utilities {
class Messenger;
}

class frmMessenger : public QWidget {
    Q_OBJECT
public:
    enum class Panel { Inbox, Compose, Sent };

    explicit frmMessenger(QWidget* parent = nullptr);
    ~frmMessenger() override;

    // Connects, prepares the compose panel and shows the inbox. False without a connection.
    bool load();

    QWidget* fraMain = nullptr;
    QGroupBox* fraSelect = nullptr;
    ClickableLabel* lblOptInbox = nullptr;
    ClickableLabel* lblOptCompose = nullptr;
    ClickableLabel* lblOptSent = nullptr;
    QPushButton* cmdDelete = nullptr;

    QGroupBox* frame = nullptr;
    QCheckBox* chkAll = nullptr;
    QListWidget* lstMessDet = nullptr;
    QTextEdit* rtbMess = nullptr;
    QLabel* lblTo = nullptr;
    QLineEdit* txtToUser = nullptr;
    QLabel* lblPrefix = nullptr;
    QLabel* lblInbox = nullptr;
    QLabel* lblSuffix = nullptr;
    QLabel* lblEx = nullptr;

    QGroupBox* frameCompose = nullptr;
    QCheckBox* chkAllComp = nullptr;
    QListWidget* lstCompUsers = nullptr;
    QLineEdit* txtSubject = nullptr;
    QTextEdit* rtbCompose = nullptr;
    QLabel* lblCompDate = nullptr;
    QLabel* lblCompMessId = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* cmdExit = nullptr;

    Panel panel() const { return m_panel; }
    // The moment the message being composed will carry.
    QDateTime composeDate() const { return m_composeDate; }

    void PrepareCompose();
    void lblOptInbox_Click();
    void lblOptCompose_Click();
    void lblOptSent_Click();
    // Sends the message being composed; false when it was refused or failed.
    bool cmdSend_Click();
    void cmdDelete_Click();
    // A click on the current entry of lstMessDet.
    void lstMessDet_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void choose(Panel p);
    void hover(ClickableLabel* label);
    void paintTabs();
    void fillInbox();
    void showUnreadCount();
    void FillSentItems();
    void ShowInboxMessage(int row);
    void ShowSentMessage(int row);
    void chkAll_Toggled(bool on);
    void chkAllComp_Toggled(bool on);
    void lstCompUsers_Click();
    // A failed read or write: shown and logged, named by the window.
    void failed(const QString& error);

    clsProd m_prod;
    std::unique_ptr<utilities::Messenger> m_messenger;
    Panel m_panel = Panel::Inbox;
    bool m_listHoldsInbox = false;
    QDateTime m_composeDate;
    ClickableLabel* m_hovered = nullptr;
};

} // namespace velto
