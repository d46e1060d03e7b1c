#pragma once
// One user's open screens on one workstation, opened from the user-status screen,
// with Unlock: releasing every registration of that user on that workstation.
#include "core/platform/clsprod.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace velto {

class frmViewUserScreens : public QDialog {
    Q_OBJECT
public:
    // The user and workstation are those of the clicked row: the ids act, the
    // texts are shown.
    frmViewUserScreens(int userId, int sysId, const QString& userName, const QString& sysName,
                       const QString& sysIp, QWidget* parent = nullptr);
    ~frmViewUserScreens() override;

    // The activation: connection, Unlock enabled by the user's right, the screens listed.
    void activate();
    // The Click of cmdRelase. Needs the user's mnuUserStatus right above 1.
    void cmdRelase_Click();

    QGroupBox* fraUser = nullptr;
    QLabel* lblUserName = nullptr;
    QLabel* lblSysName = nullptr;
    QLabel* lblSysIp = nullptr;
    QTableWidget* msflex = nullptr;
    QPushButton* cmdRelase = nullptr;
    QPushButton* cmdExit = nullptr;

signals:
    // The registrations were deleted; the status screen reloads its list.
    void released();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    int unlockRight();

    clsProd m_prod;
    int m_userId;
    int m_sysId;
    bool m_activated = false;
};

} // namespace velto
