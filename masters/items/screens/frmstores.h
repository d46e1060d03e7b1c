#pragma once
// The stores and warehouses: where goods may be booked in (Addable) and drawn
// from (Issuable); every store allows at least one of the two.
#include "core/ui/masterscreen.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace velto {

class frmStores : public MasterScreen {
    Q_OBJECT
public:
    explicit frmStores(QWidget* parent = nullptr);
    QLineEdit* txtStoreId = nullptr;
    QLineEdit* txtStoreName = nullptr;
    QCheckBox* chkAddable = nullptr;
    QCheckBox* chkIssuable = nullptr;
    QPlainTextEdit* txtStoreDesc = nullptr;

protected:
    bool checkFields() override;
    bool functionKey(int key) override;
};

} // namespace velto
