#pragma once
// The loans issued to an employee: new loans typed in the loan grid, a loan
// corrected until the salary starts recovering it, the untouched loans deleted, and
// below them what each salary recovered. Save and Delete follow the user's value
// of the menu command (mnuStaffLoan) as on every data screen; the screen takes no
// part in the screen lock.
#include "core/ui/screenbase.h"
#include "hr/staffloan.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmStaffLoan : public ScreenBase {
    Q_OBJECT
public:
    enum LoanColumn { ColLoanNo, ColSlNo, ColDescr, ColAmt, ColMonths, ColDOI, ColBalance };
    enum RecoveryColumn { RecLoanNo, RecDate, RecAmount, RecFrom };

    explicit frmStaffLoan(QWidget* parent = nullptr);

    QListWidget* lstStaff = nullptr;
    QCheckBox* chkEmpCurr = nullptr;
    FlexGrid* msfMain = nullptr;
    FlexGrid* msflex = nullptr;
    QCheckBox* chkDetails = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblLoanBal = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;

    int selectedStaffId() const;
    void chkEmpCurr_Click();
    void lstStaff_Click();
    void chkDetails_Click();
    void msfMain_Click(int row, int col);
    bool cmdSave_Click();
    bool cmdDelete_Click();
    // A row shown under recovery: its keys are ignored and its amount skipped.
    bool isRowReadOnly(int row) const;

    // The correspondence window files this screen's documents by employee.
    bool hasCorrespondence() const override { return true; }
    QString correspondenceKey() const override;
    QString correspondenceAddressee() const override;

protected:
    void onLoad() override;

private:
    bool editorKey(int key, const QString& text, int row, int col);
    // The loans' grid opens only on the loans of an employee chosen in the list.
    bool employeeChosen();
    void moveTo(int row, int col);
    int skipAmount(int row, int col, int step) const;
    bool rowComplete(int row) const;
    bool rowEmpty(int row) const;
    void addLoanRow();
    int nextLoanId();
    void ShowLoanRecoveries(bool hasLoans);
    QList<hr::StaffLoanText> gridRows() const;
    void setReadFailed(const QString& error);
    // What the user's rights value allows for the employee shown: Save of his first
    // loans (caption "&Save") from 3, Save over stored loans from 7, Delete at 12.
    bool saveAllowed() const;
    bool deleteAllowed() const;

    QHash<int, hr::StaffLoan> m_stored;  // the shown employee's loans as read, by LoanId
    bool m_readFailed = false;
    int m_rights = 0;  // the user's value of mnuStaffLoan, read at opening
};

} // namespace velto
