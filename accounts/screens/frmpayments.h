#pragma once
// The payment screen: money paid out by cash or from a bank account under an
// expense head, to an employee, a vendor, a sub-contractor or a payee of the firm's
// own heads. The voucher screen configured for payments, with its two prints: the
// payment voucher and the cheque leaf (templates PAYMENTS and ChequeLeaf).
#include "accounts/screens/voucherscreen.h"

namespace velto {

class frmPayments : public VoucherScreen {
    Q_OBJECT
public:
    explicit frmPayments(QWidget* parent = nullptr);
    static VoucherConfig paymentConfig();

    // "&Printer": the shown payment's voucher. False when nothing was printed.
    bool cmdPrint_Click();
    // "&Cheque Leaf Print": the shown payment's cheque leaf.
    bool cmdChequePrint_Click();
};

} // namespace velto
