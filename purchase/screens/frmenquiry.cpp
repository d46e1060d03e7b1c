/*
 * Sets up the enquiry form as a configured OfferScreen: enquiryConfig() fills in the document
 * kind, rights column, captions and vendor query, and the constructor hands that to the base class
 * together with the parent widget.
 */
#include "purchase/screens/frmenquiry.h"

#include "purchase/enquiry.h"

namespace velto {

namespace {

OfferScreenConfig enquiryConfig()
{
    OfferScreenConfig s;
    s.kind = &offer::enquiryKind();
    s.formName = frmEnquiry::formName();
    s.rightsColumn = QStringLiteral("mnuEnquiry");
    // The enquiry shares the quotation's help page.
    s.helpPage = QStringLiteral("TransQuote.htm");
    s.title = QStringLiteral("Enquiry");
    s.frameCaption = QStringLiteral("Enquiry Mfg/Labour Work");
    s.partyFrame = QStringLiteral("Vendor Details");
    s.partyLabel = QStringLiteral("From Vendor");
    s.idLabel = QStringLiteral("Enquiry Id");
    s.numberLabel = QStringLiteral("Enquiry No.");
    s.dateLabel = QStringLiteral("Enquiry Dt.");
    s.bodyLabel = QStringLiteral("Covering Text");
    s.totalLabel = QStringLiteral("Total Enquiry Value");
    s.totalHint = QStringLiteral("(For Total Enquiry Value, Double Click the above box )");
    s.searchLabel = QStringLiteral("Search Enquiry No.");
    s.testCertLabel = QStringLiteral("Test Certificate/Warantee Card Required (if YES tick this button)");
    // A vendor whose Inactive is NULL is left out as well, since NULL = 0 is not true in SQL; only
    // a stored 0 gets it listed.
    s.partyListSql =
        QStringLiteral("SELECT VendorCode, VendorName FROM Vendor WHERE Inactive = 0 ORDER BY VendorName");
    s.documentWord = QStringLiteral("enquiry");
    return s;
}

} // namespace

frmEnquiry::frmEnquiry(QWidget* parent) : OfferScreen(enquiryConfig(), parent) {}

} // namespace velto
