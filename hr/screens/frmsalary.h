#pragma once
// The salary of one employee's month: proposed from the previous month's
// structure and this month's attendance, advances and loans, computed as the boxes
// change, and kept as one Salary row together with the loan recovery and the
// carry-forward to the next month. A month is locked once a later month is saved.
#include "core/ui/screenbase.h"
#include "hr/salarysave.h"

#include <QHash>
#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;

namespace velto {

namespace print {
class Sheet;
}
class FlexGrid;

class frmSalary : public ScreenBase {
    Q_OBJECT
public:
    explicit frmSalary(QWidget* parent = nullptr);

    QLineEdit* txtSalMonth = nullptr;
    QSpinBox* updownMonth = nullptr;
    QLabel* lblMonth = nullptr;
    QLineEdit* txtSalYear = nullptr;
    QSpinBox* updownYear = nullptr;
    QListWidget* lstStaff = nullptr;

    QLineEdit* txtWorkingDays = nullptr;
    QLineEdit* txtDaysPresent = nullptr;
    QLineEdit* txtLeaveDays = nullptr;
    QLineEdit* txtOT = nullptr;
    QDateEdit* dtpSalDate = nullptr;

    QLineEdit* txtBasic = nullptr;
    QLineEdit* txtDA = nullptr;
    QLineEdit* txtHRA = nullptr;
    QRadioButton* optHRABasic = nullptr;
    QRadioButton* optHRAFixed = nullptr;
    QLineEdit* txtConveyance = nullptr;
    QRadioButton* OptConveyDay = nullptr;
    QRadioButton* optConveyMonth = nullptr;
    QLineEdit* txtOTtimes = nullptr;
    QRadioButton* optOTBasic = nullptr;
    QRadioButton* optOTFixed = nullptr;
    QLineEdit* txtMedicalAllow = nullptr;
    QLineEdit* txtSplAllow = nullptr;
    QLineEdit* txtMiscEarning = nullptr;
    QLineEdit* txtOtherAllow = nullptr;
    QCheckBox* chkAttBonus = nullptr;
    QLineEdit* txtAttBonus = nullptr;
    QCheckBox* chkDA2PF = nullptr;

    QLineEdit* txtSalAdvance = nullptr;
    QCheckBox* chkESI = nullptr;
    QCheckBox* chkPF = nullptr;
    QCheckBox* chkPT = nullptr;
    QLineEdit* txtTDS = nullptr;
    QLineEdit* txtInsurance = nullptr;
    QLineEdit* txtSociety = nullptr;
    QLineEdit* txtFines = nullptr;
    QLineEdit* txtDamageLoss = nullptr;
    QLineEdit* txtOtherDed = nullptr;
    QLineEdit* txtLoan = nullptr;
    QLabel* lblLoanBal = nullptr;

    QPushButton* cmdCalc = nullptr;
    FlexGrid* msflex = nullptr;
    QLineEdit* txtGross = nullptr;
    QLineEdit* txtNetPay = nullptr;
    QLineEdit* txtOldBal = nullptr;
    QLineEdit* txtPaid = nullptr;
    QTextEdit* rtbPreview = nullptr;
    QLabel* lblRefusal = nullptr;  // names a box that is no number

    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPrintAll = nullptr;
    QPushButton* cmdForm22P1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdForm22P2 = nullptr;
    QPushButton* cmdExit = nullptr;

    hr::SalaryMonth salaryMonth() const;
    int selectedStaffId() const;
    void setMonth(int year, int month);
    void LoadEmployeesOfMonth();
    void ShowEmployeeMonth();
    void ComputeSalary();
    bool cmdCalc_Click();
    bool cmdSave_Click();
    bool cmdDelete_Click();
    // "&Printer": the slip of the saved month shown in the preview, then printed.
    bool cmdPrint_Click();
    // Prints the preview (the print dialog first); tests replace it.
    using SlipPrinter = std::function<void(QWidget* parent, QTextEdit* preview)>;
    static SlipPrinter& slipPrinter();
    // "Print &All", "&Form 22 p1", "&Form 22 p2": every saved salary of the month.
    bool cmdPrintAll_Click();
    bool cmdForm22P1_Click();
    bool cmdForm22P2_Click();
    // The day checks of a days box as the user leaves a key in it.
    void daysTyped(QLineEdit* box);
    bool readFailed() const { return m_readFailed; }
    bool monthLocked() const { return m_locked; }
    // The record the boxes hold (the structure, days, deductions and the result).
    hr::SalaryRecord record(QString* badBox = nullptr) const;

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ClearSalaryFields();
    // The month read again after a save refused because its attendance, advances or
    // loans changed meanwhile, keeping what the clerk typed where it still applies.
    void showMonthAgain();
    void LoadPreviousSalaryStructure(const QVariantMap& row);
    void LoadSavedSalary(const QVariantMap& row);
    void SetSalaryButtons();
    void showResult(const hr::SalaryResult& r);
    void failRead(const QString& error);
    bool saveAllowed() const;
    bool daysEmpty() const;
    bool printMonth(const QString& templatePath, int (*fill)(const QSqlDatabase&, hr::SalaryMonth, print::Sheet&),
                    const QString& noData);
    QList<QLineEdit*> computeBoxes() const;

    Decimal m_pf, m_esi;
    QList<hr::PtSlab> m_slabs;
    Decimal m_storedLoan;
    // The attendance, advances and loans the month shown was worked out from.
    std::optional<hr::MonthSources> m_sources;
    bool m_readFailed = false;
    // The PF and ESI percentages could not be read when the screen opened: no month
    // is worked out or saved with them for as long as the screen is open.
    bool m_settingsFailed = false;
    bool m_locked = false;
    bool m_showing = false;
    // Where Enter moves the focus from each control (nullptr: stays).
    QHash<QObject*, std::function<QWidget*()>> m_enterNext;
};

} // namespace velto
