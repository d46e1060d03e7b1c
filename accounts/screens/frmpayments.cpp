#include "accounts/screens/frmpayments.h"

namespace velto {

VoucherConfig frmPayments::paymentConfig()
{
    VoucherConfig c;
    c.kind = accounts::Kind::Payment;
    c.formName = QStringLiteral("frmPayments");
    c.rightsColumn = QStringLiteral("mnuPayments");
    c.screenFrame = QStringLiteral("Payments");
    c.numberFrame = QStringLiteral("Payment Running No.");
    c.numberCaption = QStringLiteral("Payment No");
    c.dateCaption = QStringLiteral("Payment Dt.");
    c.detailsFrame = QStringLiteral("Payments Details");
    c.headCaption = QStringLiteral("Expense Type");
    c.partyCaption = QStringLiteral("Pay To");
    c.typeCaption = QStringLiteral("Payment Type");
    c.headMissingText = QStringLiteral("Please Enter the Expense Type...");
    c.partyMissingText = QStringLiteral("Please Enter the 'Pay To' Whom?");
    c.badTypeText = QStringLiteral("Please Enter a Valid Pay Type ");
    c.chequeLeafButton = true;
    return c;
}

frmPayments::frmPayments(QWidget* parent) : VoucherScreen(paymentConfig(), parent) {}

} // namespace velto
