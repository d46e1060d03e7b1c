#pragma once
// frmAnnexure: the Annexure II popup of a sub-contract DC outwards, modal over the
// DC screen and dragged by its background. It works on the challan through its
// ChallanSource (the id, the sub-contractor, the date and the lines sent as the DC
// screen shows them), never on the caller's controls. The records are Annexures'
// (subcontract/annexure.h).
#include "core/ui/handover.h"
#include "subcontract/annexure.h"

#include <QDialog>
#include <QPoint>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velto {

class clsProd;

class frmAnnexure : public QDialog {
    Q_OBJECT
public:
    frmAnnexure(clsProd& prod, handover::ChallanSource& dc, QWidget* parent = nullptr);

    QLineEdit* txtAnnexNo = nullptr;
    QComboBox* cmbGoodsDesc = nullptr;
    QLineEdit* txtIdMark = nullptr;
    QLineEdit* txtQty = nullptr;
    QLineEdit* txtTariff = nullptr;
    QLineEdit* txtInput = nullptr;
    QLineEdit* txtSno = nullptr;
    QComboBox* cmbNature = nullptr;
    QLineEdit* txtFactory = nullptr;
    QComboBox* cmbExpected = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // The boxes as they stand.
    AnnexureData data() const;
    void cmdModify_Click();
    void cmdPrint_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showAnnexure();
    void setData(const AnnexureData& d);
    QWidget* box(int field) const;  // 0 the number, 1 to 9 the items
    QList<QWidget*> chain() const;

    clsProd& m_prod;
    QSqlDatabase m_db;
    handover::ChallanSource& m_dc;
    QPoint m_dragFrom;
};

} // namespace velto
