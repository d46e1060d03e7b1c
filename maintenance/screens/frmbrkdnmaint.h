#pragma once
// frmBrkDnMaint: the breakdowns of the machines (when, what went wrong, what was
// done, the cost and the time lost) and their report over a range of dates.
#include "core/ui/screenbase.h"

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velto {

class FlexGrid;

class frmBrkDnMaint : public ScreenBase {
    Q_OBJECT
public:
    explicit frmBrkDnMaint(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmBrkDnMaint"); }

    QLineEdit* txtId = nullptr;
    QDateEdit* dtpBrkDn = nullptr;
    QListWidget* lstMach = nullptr;
    QPlainTextEdit* txtBrkDnDet = nullptr;
    QPlainTextEdit* txtCorAct = nullptr;
    QLineEdit* txtAmt = nullptr;
    QDateTimeEdit* dtpBrkFrom = nullptr;
    QDateTimeEdit* dtpBrkTo = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QComboBox* cmbMach = nullptr;
    QPushButton* cmdView = nullptr;
    FlexGrid* msflex = nullptr;

    void cmdNew_Click();
    bool cmdSave_Click();
    bool cmdModify_Click();
    bool cmdDelete_Click();
    // Fills the grid for the report fields; false when the breakdowns could not be read.
    bool ShowBreakdownReport();
    // A click on a report row: that breakdown, read again from the table.
    void msflex_Click(int row);

    QSize sizeHint() const override { return QSize(1000, 680); }
    QString correspondenceKey() const override;

protected:
    void onLoad() override;
    void openCorrespondence() override {}  // the label opens nothing here
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool save(bool isNew);
    // The breakdown shown was deleted on another workstation: said so, and the
    // screen as after a Delete.
    void refuseGone(const QString& text);
    void clearEntry();
    void fillMachines();
    void buttonsForNew();
    void buttonsForShown();
    int chosenMachine() const;
};

} // namespace velto
