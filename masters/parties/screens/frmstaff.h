#pragma once
// frmStaff: the employees. The user types the id of a new employee (New proposes
// one); a second employee of the same name is saved after a question. Delete
// marks an employee still named by production, attendance, salary or loans as
// having left, and deletes one named nowhere; an employee who has left is taken
// back with Revoke. A rename is carried into the staff heads of the cash-flow
// ledger by the old name.
#include "core/ui/masterscreen.h"

class QComboBox;
class QDateEdit;

namespace velto {

class frmStaff : public MasterScreen {
    Q_OBJECT
public:
    explicit frmStaff(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmStaff"); }

    QLineEdit* txtStaffId = nullptr;
    QLineEdit* txtStaffName = nullptr;
    QDateEdit* dtpDOJ = nullptr;
    QComboBox* cmbSex = nullptr;
    QComboBox* cmbDesig = nullptr;
    QLineEdit* txtFatherHusbName = nullptr;
    QComboBox* cmbDept = nullptr;
    QLineEdit* txtPFcodeNo = nullptr;
    QLineEdit* txtESIcodeNo = nullptr;
    QPlainTextEdit* txtAddr = nullptr;
    QLineEdit* txtCity = nullptr;
    QLineEdit* txtphmail = nullptr;
    QPlainTextEdit* txtOtherDet = nullptr;
    QCheckBox* chkEmpCurr = nullptr;
    QLabel* lblDOL = nullptr;
    ClickableLabel* lblLeaveAllocate = nullptr;

    // Delete, or Revoke while an employee who has left is shown.
    bool cmdDelete_Click() override;

protected:
    void onLoad() override;
    void showExtra(const Recordset& row) override;
    void clearExtra() override;
    bool checkFields() override;
    void extraValues(ColumnValues& values) override;
    bool confirmWrite(bool saveWords, const QString& name) override;
    MasterOutcome writeBefore(clsProd& p, int key, bool adding, ColumnValues& values) override;
    void afterSave(int key, bool adding) override;
    QString nameListSql() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool revoke(int key);
    void fillPickLists();
    void showLeaving(const QDate& left);
};

} // namespace velto
