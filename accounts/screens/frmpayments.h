#pragma once
// The payment screen: money paid out by cash or from a bank account under an
// expense head, to an employee, a vendor, a sub-contractor or a payee of the firm's
// own heads. The voucher screen configured for payments.
#include "accounts/screens/voucherscreen.h"

namespace velto {

class frmPayments : public VoucherScreen {
    Q_OBJECT
public:
    explicit frmPayments(QWidget* parent = nullptr);
    static VoucherConfig paymentConfig();
};

} // namespace velto
