/*
 * Supplies the shared offer screen with what makes it a quotation: the config built here holds the
 * document kind, the captions, the rights column and the customer list query, and the constructor
 * hands it to the base class without adding any behaviour.
 */
#include "sales/screens/frmquote.h"

#include "sales/quote.h"

namespace velto {

namespace {

OfferScreenConfig quoteConfig()
{
    OfferScreenConfig s;
    s.kind = &offer::quoteKind();
    s.formName = frmQuote::formName();
    s.rightsColumn = QStringLiteral("mnuQuote");
    s.helpPage = QStringLiteral("TransQuote.htm");
    s.title = QStringLiteral("Quotation");
    s.frameCaption = QStringLiteral("Quotation Mfg/Labour Work");
    s.partyFrame = QStringLiteral("Customer Details");
    s.partyLabel = QStringLiteral("To Customer");
    s.addressLabel = QStringLiteral("CUSTOMER's   ADDRESS   ");
    s.idLabel = QStringLiteral("Quote Id");
    s.numberLabel = QStringLiteral("Quotation No.");
    s.dateLabel = QStringLiteral("Quote Dt.");
    s.bodyLabel = QStringLiteral("Terms and Conditions");
    s.totalLabel = QStringLiteral("Total Quote Value");
    s.totalHint = QStringLiteral("(For Total Quote Value, Double Click the above box )");
    s.searchLabel = QStringLiteral("Search Quote No.");
    // Customers marked inactive are left out, so no new quotation can pick them from this list.
    // The id is selected before the name.
    s.partyListSql = QStringLiteral("SELECT CustId, CustName FROM Customer WHERE Inactive = 0 ORDER BY CustName");
    s.documentWord = QStringLiteral("quotation");
    return s;
}

} // namespace

frmQuote::frmQuote(QWidget* parent) : OfferScreen(quoteConfig(), parent) {}

} // namespace velto
