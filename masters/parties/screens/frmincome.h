#pragma once
// frmIncome: the income heads against which receipts are recorded. Heads 1 and 2
// (sales and labour bills) are posted to by the receipts screen itself: not listed,
// not changed.
#include "core/ui/masterscreen.h"

class QRadioButton;

namespace velto {

class frmIncome : public MasterScreen {
    Q_OBJECT
public:
    explicit frmIncome(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmIncome"); }

    QLineEdit* txtIncomeCode = nullptr;
    QLineEdit* txtInName = nullptr;
    QPlainTextEdit* txtInDesc = nullptr;
    QRadioButton* optDirect = nullptr;
    QRadioButton* optIndirect = nullptr;

protected:
    bool nameKeyAllowed(int) const override { return !isBuiltIn(shownKey()); }
};

} // namespace velto
