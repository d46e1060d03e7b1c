#include "accounts/screens/frmreceipts.h"

namespace velto {

VoucherConfig frmReceipts::receiptConfig()
{
    VoucherConfig c;
    c.kind = accounts::Kind::Receipt;
    c.formName = QStringLiteral("frmReceipts");
    c.rightsColumn = QStringLiteral("mnureceipts");
    c.screenFrame = QStringLiteral("Receipts");
    c.numberFrame = QStringLiteral("Receipts Running No.");
    c.numberCaption = QStringLiteral("Receipt No");
    c.dateCaption = QStringLiteral("Receipt Dt.");
    c.detailsFrame = QStringLiteral("Income Details");
    c.headCaption = QStringLiteral("Income Type");
    c.partyCaption = QStringLiteral("Pay From");
    c.typeCaption = QStringLiteral("Receipt Type");
    c.headMissingText = QStringLiteral("Please Enter the Income Type...");
    c.partyMissingText = QStringLiteral("Please Enter the 'Pay From' Whom?");
    c.badTypeText = QStringLiteral("Please Enter a Valid Receipt Type ");
    c.chequeLeafButton = false;
    c.wayFrame = QStringLiteral("Select Bank or Cash type");
    c.numberBoxName = QStringLiteral("lblRecpId");
    c.dateBoxName = QStringLiteral("DTPRecpDate");
    c.headBoxName = QStringLiteral("txtIncType");
    c.partyBoxName = QStringLiteral("txtFromWhom");
    c.typeBoxName = QStringLiteral("txtRecpType");
    return c;
}

frmReceipts::frmReceipts(QWidget* parent) : VoucherScreen(receiptConfig(), parent) {}

} // namespace velto
