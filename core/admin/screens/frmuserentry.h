#pragma once
// frmUserEntry: the users master. It keeps user1 (name and password hash) and
// creates and deletes each user's UserRights row with the user. User 1 is the
// administrator: its name cannot be changed and it cannot be deleted.
//
// Passwords: the boxes never show a stored password. They start empty; a new
// user needs one; on Modify two empty boxes keep the stored hash.
#include "core/platform/browselist.h"
#include "core/ui/screenbase.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velto {

class frmUserEntry : public ScreenBase {
    Q_OBJECT
public:
    explicit frmUserEntry(QWidget* parent = nullptr);
    ~frmUserEntry() override;

    static QString formName() { return QStringLiteral("frmUserEntry"); }

    QGroupBox* fraMain = nullptr;
    QListWidget* lstNames = nullptr;
    QLabel* lblNos = nullptr;
    QLineEdit* txtUserId = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtUserPassword = nullptr;
    QLineEdit* txtConfmPwd = nullptr;
    QLabel* lblPwd = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void lstNames_Click();
    void lblPwd_Click();

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyRights() { applyRightsToButtons(cmdNew, cmdSave, cmdModify, cmdDelete); }

    // ---- master steps ----
    void showUser(const QVariant& userId, const QString& userName, const QVariant& hasPassword);
    void showCurrent();
    void showNothingStored();
    void browse(BrowseMove move);
    void applyNameRule();
    void fillNameList();
    void save(bool fromModify);
    bool m_hasPassword = false; // the shown user has a stored password (Modify may keep it)
};

} // namespace velto
