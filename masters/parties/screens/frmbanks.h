#pragma once
// frmBanks: the firm's bank accounts, with an opening balance on its side (credit or
// debit) and a credit limit. An account that a payment, receipt or bank transaction
// names cannot be deleted.
#include "core/ui/masterscreen.h"

class QRadioButton;

namespace velto {

class frmBanks : public MasterScreen {
    Q_OBJECT
public:
    explicit frmBanks(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmBanks"); }

    QLineEdit* txtBankId = nullptr;
    QLineEdit* txtBankName = nullptr;
    QLineEdit* txtOpBal = nullptr;
    QLineEdit* txtCreditLimit = nullptr;
    QRadioButton* optDebit = nullptr;
    QRadioButton* optCredit = nullptr;

protected:
    void showExtra(const Recordset& row) override;
};

} // namespace velto
