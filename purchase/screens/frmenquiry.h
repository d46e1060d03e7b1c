#pragma once
// frmEnquiry: the enquiries (requests for quotation) the firm sends its vendors
// (Purchase > Enquiry). An offer screen (sales/screens/offerscreen.h) over Enquiry
// and EnquirySub with the test-certificate box; a line's rate may be 0.
#include "documents/screens/offerscreen.h"

namespace velto {

class frmEnquiry : public OfferScreen {
    Q_OBJECT
public:
    explicit frmEnquiry(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmEnquiry"); }
};

} // namespace velto
