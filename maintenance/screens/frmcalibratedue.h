#pragma once
// frmCalibrateDUE: the instruments and gauges due for calibration within a number of
// days, or overdue by less than a number of days, with the days left and how soon.
// A modal popup of the calibration screen and of the start-up; it writes nothing.
#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace velto {

class clsProd;
class FlexGrid;

class frmCalibrateDUE : public QDialog {
    Q_OBJECT
public:
    explicit frmCalibrateDUE(QWidget* parent = nullptr);
    ~frmCalibrateDUE() override;
    static QString formName() { return QStringLiteral("frmCalibrateDUE"); }

    // Opens the connection and fills the list; false when the year database could
    // not be opened.
    bool load();
    // The list shown modally over the caller.
    static void showModal(QWidget* parent);

    QLineEdit* txtBefore = nullptr;
    QLineEdit* txtAfter = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // Fills the grid for the two boxes; false (after telling) when the list could
    // not be read.
    bool FillCalibrationDueList();
    void cmdPrint_Click();

protected:
    void done(int r) override;

private:
    std::unique_ptr<clsProd> m_prod;
};

} // namespace velto
