#pragma once
// The enquiry to a vendor: an offer document (sales/offerdoc.h) over the tables
// Enquiry and EnquirySub, numbered per financial year like the purchase order,
// printed on "Enquiry". A line's rate may be 0.
#include "documents/offerdoc.h"

namespace velto::offer {
const OfferKind& enquiryKind();
} // namespace velto::offer
