#pragma once
// frmCostCenter: the cost centres documents are booked to. A cost centre is created
// open; closing it (by modifying it) retires it from new documents while the
// documents already booked to it keep naming it.
#include "core/ui/masterscreen.h"

namespace velto {

class frmCostCenter : public MasterScreen {
    Q_OBJECT
public:
    explicit frmCostCenter(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmCostCenter"); }

    QLineEdit* txtId = nullptr;
    QLineEdit* txtCostCntrName = nullptr;
    QLineEdit* txtDescr = nullptr;
    QCheckBox* chkIsClosed = nullptr;

protected:
    void showExtra(const Recordset& row) override;
    void clearExtra() override;
    void extraValues(ColumnValues& values) override;
    void afterSave(int key, bool adding) override;
};

} // namespace velto
