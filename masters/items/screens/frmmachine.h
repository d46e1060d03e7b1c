#pragma once
// The machines with their hour rates; a machine's maintenance schedules go with
// it when it is deleted.
#include "core/ui/masterscreen.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace velto {

class frmMachine : public MasterScreen {
    Q_OBJECT
public:
    explicit frmMachine(QWidget* parent = nullptr);
    QLineEdit* txtId = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtMachineHrRate = nullptr;
    QLineEdit* txtCapa = nullptr;
    QLineEdit* txtAccu = nullptr;
    QLineEdit* txtModel = nullptr;
    QPlainTextEdit* txtOtherDet = nullptr;

protected:
    void showExtra(const Recordset& row) override;
    void clearExtra() override;

private:
    QString m_lastRate;
    bool deleteRelated(clsProd& p, int key) override;
    void afterDelete(bool empty) override;
};

} // namespace velto
