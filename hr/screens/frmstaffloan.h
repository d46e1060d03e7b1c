#pragma once
// The loans issued to an employee: new loans typed in the loan grid, a loan
// corrected until the salary starts recovering it, the untouched loans deleted, and
// below them what each salary recovered. No rights of its own and no screen lock:
// whoever may open it may save and delete.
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
    void moveTo(int row, int col);
    int skipAmount(int row, int col, int step) const;
    bool rowComplete(int row) const;
    bool rowEmpty(int row) const;
    void addLoanRow();
    int nextLoanId();
    void ShowLoanRecoveries(bool hasLoans);
    QList<hr::StaffLoanText> gridRows() const;
    void setReadFailed(const QString& error);

    QHash<int, hr::StaffLoan> m_stored;  // the shown employee's loans as read, by LoanId
    bool m_readFailed = false;
};

} // namespace velto
