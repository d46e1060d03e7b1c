#pragma once
// The leave status of one employee for a calendar year: the leave taken and the
// absence of each month against the year's allotment. Read-only, modal over the
// attendance screen, which hands over the employee and the year.
#include "core/platform/clsprod.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace velto {

class FlexGrid;

class frmLeaveStatus : public QDialog {
    Q_OBJECT
public:
    frmLeaveStatus(int staffId, const QString& name, int year, QWidget* parent = nullptr);
    // False when its connection was refused (a busy database on a running desk):
    // the caller shows nothing.
    bool connected() const { return m_prod.isOpen(); }

    QLabel* lblStaffId = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblDesig = nullptr;
    QLabel* lblYear = nullptr;
    QLabel* lblLeaveAlloted = nullptr;
    QLabel* lblLeaveRemaining = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fill(int staffId, int year);
    clsProd m_prod;
};

} // namespace velto
