#pragma once
// frmExpense: the expense heads against which payments are recorded. Heads 1 to 4
// are the ones the cash-flow screens post to by themselves: not listed, not changed.
#include "core/ui/masterscreen.h"

class QRadioButton;

namespace velto {

class frmExpense : public MasterScreen {
    Q_OBJECT
public:
    explicit frmExpense(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmExpense"); }

    QLineEdit* txtExpenseCode = nullptr;
    QLineEdit* txtExpenseName = nullptr;
    QPlainTextEdit* txtExpenseDesc = nullptr;
    QRadioButton* optDirect = nullptr;
    QRadioButton* optIndirect = nullptr;

protected:
    bool nameKeyAllowed(int) const override { return !isBuiltIn(shownKey()); }
    MasterOutcome checkDelete(clsProd& p, int key) override;
};

} // namespace velto
