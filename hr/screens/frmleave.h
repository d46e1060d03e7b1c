#pragma once
// The yearly leave allotment of an employee: every allotted year with its balance
// after the leave marked in attendance, the allotment typed for the last year only.
// Modal over the employee screen, which hands over the employee shown.
#include "core/platform/clsprod.h"
#include "hr/leave.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmLeave : public QDialog {
    Q_OBJECT
public:
    enum Column { ColYear, ColAlloted, ColBalance };
    explicit frmLeave(int staffId, QWidget* parent = nullptr);
    // False when its connection was refused (a busy database on a running desk):
    // the caller shows nothing.
    bool connected() const { return m_prod.isOpen(); }

    QListWidget* lstStaff = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

    int selectedStaffId() const;
    void LoadLeaveAccount();
    bool cmdModify_Click();
    void showPresentDays();
    bool readFailed() const { return m_readFailed; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool editorKey(QKeyEvent* e, int row, int col);
    clsProd m_prod;
    bool m_readFailed = false;
};

} // namespace velto
