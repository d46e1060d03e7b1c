#pragma once
// The receipt screen: money received in cash or into a bank account under an
// income head, from a customer against its sales or labour bills or opening
// balance, as an advance, or from a payer of the firm's own heads. The voucher
// screen configured for receipts; its "&Printer" prints nothing, as no receipt
// layout exists.
#include "accounts/screens/voucherscreen.h"

namespace velto {

class frmReceipts : public VoucherScreen {
    Q_OBJECT
public:
    explicit frmReceipts(QWidget* parent = nullptr);
    static VoucherConfig receiptConfig();
};

} // namespace velto
