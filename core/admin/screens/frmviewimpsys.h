#pragma once
// The user-status screen: the workstations that use the system and the latest
// registration of each user on each workstation. A double-click on an online user
// opens that user's screens on that workstation, with the Unlock button.
#include "core/platform/clsprod.h"

#include <QList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace velto {

class frmViewImpSys : public QWidget {
    Q_OBJECT
public:
    explicit frmViewImpSys(QWidget* parent = nullptr);
    ~frmViewImpSys() override;

    // The screen's load: connection, registration with rights value 1 and both
    // grids. False when the screen must not open (no connection, no right).
    bool load();
    // Reloads the online-users grid.
    void Refresh_Data();
    // The double-click on the online-users grid (data rows from 0).
    void openUserScreens(int row);

    // The ids behind an online-users row (0 when out of range).
    int onlineUserId(int row) const;
    int onlineSysId(int row) const;
    // A stored moment as the workstation shows it ("15/06/2026 10:30:00 AM").
    static QString momentText(const QVariant& stored);

    QGroupBox* fraSystems = nullptr;
    QTableWidget* msflex = nullptr;
    QLabel* lblOnline = nullptr;
    QTableWidget* msflexOnline = nullptr;
    QPushButton* cmdOk = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillSystems();
    void unload();

    struct OnlineRow {
        int userId = 0;
        int sysId = 0;
    };
    clsProd m_prod;
    int m_screenId = 0;
    bool m_loaded = false;
    QList<OnlineRow> m_online;
};

} // namespace velto
