#pragma once
// The production processes and their hourly rates.
#include "core/ui/masterscreen.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace velto {

class frmProcessID : public MasterScreen {
    Q_OBJECT
public:
    explicit frmProcessID(QWidget* parent = nullptr);
    QLineEdit* txtId = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtHrlyrate = nullptr;

protected:
    bool checkFields() override;
};

} // namespace velto
