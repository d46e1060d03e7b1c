#pragma once
// frmCurrency: the currencies, each with the name of its fractional unit and a
// symbol. Currency 1 is the home currency and is never deleted; a currency that
// has rates cannot be deleted either.
#include "core/ui/masterscreen.h"

namespace velto {

class frmCurrency : public MasterScreen {
    Q_OBJECT
public:
    explicit frmCurrency(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmCurrency"); }

    QLineEdit* txtCurrId = nullptr;
    QLineEdit* txtCurrName = nullptr;
    QLineEdit* txtCurrSub = nullptr;
    QLineEdit* txtSymbol = nullptr;

protected:
    bool checkFields() override;
    MasterOutcome checkDelete(clsProd& p, int key) override;
};

} // namespace velto
