#pragma once
// frmCalibrate: the instruments and gauges (an item of category 5 and the piece's
// own identification number) with their next calibration date, and the history of
// their calibration reports.
#include "core/ui/screenbase.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace velto {

class FlexGrid;

class frmCalibrate : public ScreenBase {
    Q_OBJECT
public:
    explicit frmCalibrate(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmCalibrate"); }

    QLineEdit* txtId = nullptr;
    QComboBox* cmbInsGauge = nullptr;
    QComboBox* cmbInsGaugeIDno = nullptr;
    QLineEdit* txtFreq = nullptr;
    QLineEdit* txtInsGaugeRange = nullptr;
    QLineEdit* txtLC = nullptr;
    QLineEdit* txtOtherDet = nullptr;
    QDateEdit* dtpNextCalibrate = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLineEdit* txtCalibRepID = nullptr;
    QDateEdit* dtpExpectedCalibrate = nullptr;
    QDateEdit* dtpDOCalibrate = nullptr;
    QLineEdit* txtCalibrateNo = nullptr;
    QLineEdit* txtCalibrateStat = nullptr;
    QLineEdit* txtAuthorised = nullptr;
    QLineEdit* txtCalibrateDet = nullptr;
    QPushButton* cmdNewRep = nullptr;
    QPushButton* cmdSaveRep = nullptr;
    QPushButton* cmdDeleteRep = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdDue = nullptr;
    QPushButton* cmdExit = nullptr;
    FlexGrid* msflex = nullptr;

    void cmdNew_Click();
    bool cmdSave_Click();
    bool cmdModify_Click();
    bool cmdDelete_Click();
    bool cmdNewRep_Click();
    bool cmdSaveRep_Click();
    bool cmdDeleteRep_Click();
    void LoadInstrumentByIdNo();
    void ShowCalibrationHistory();
    void msflex_Click(int row);
    // The chosen kind (its ItemId); 0 when none.
    int chosenKind() const;

    QSize sizeHint() const override { return QSize(1000, 680); }
    QString correspondenceKey() const override;

protected:
    void onLoad() override;

private:
    bool save(bool isNew);
    void clearPiece();
    void clearReport();
    void fillNumbers();
    void fillKinds();
    // The piece as the screen shows it: its kind and number.
    QString shownPiece() const;
    // The piece or report shown was deleted on another workstation: said so, and the
    // screen as after a Delete.
    void refuseGone(const QString& text);
    void showPiece(int id, const QString& idNo, const QString& freq, const QString& range, const QString& lc,
                   const QString& other, const QDate& next);
    void buttonsForNew();
    void buttonsForShown();
    bool m_loading = false;
};

} // namespace velto
