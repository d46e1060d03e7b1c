#pragma once
// The login window: the program's first window. It checks the workstation's date
// and date format, keeps a second copy from running, offers the financial years,
// opens the chosen year, registers the workstation and logs the user in. Only a
// successful login leads to the main window.
#include "core/admin/loginservice.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velto {

class clsProd;

// Makes the main window shown after a successful login.
using MainWindowFactory = std::function<QWidget*()>;
void setMainWindowFactory(MainWindowFactory factory);
MainWindowFactory mainWindowFactory();
// Makes the main window through the installed factory, deleted when closed, and
// shows it maximised. nullptr when no factory is installed.
QWidget* showMainWindow();

class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    // The loading steps, run once before the window is shown. False when the
    // program ended on the way (the caller returns at once).
    bool Form_Load();

    QLabel* lblTitle = nullptr;
    QLabel* lblYear = nullptr;
    QComboBox* cmbAccYears = nullptr;
    QLabel* lblUserName = nullptr;
    QComboBox* cmbUserName = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdLogin = nullptr;

    // Year database of the entry preselected when the window loaded (empty when none).
    QString InitialYearDbName;

signals:
    void loggedIn();

public slots:
    void cmdLogin_Click();
    // A pick in the year list opens that year.
    void cmbAccYears_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // False when the program ended.
    bool SelectFinancialYear();
    void RegisterWorkstation();
    void CheckLogin();
    bool userNameKey(QKeyEvent* key);

    std::unique_ptr<clsProd> m_prod;
    QList<YearEntry> m_years;
    // The year that carries the current-year mark as far as this window knows.
    QString m_markedYearDbName;
};

} // namespace velto
