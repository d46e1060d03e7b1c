#pragma once
// The quotation to a customer: an offer document (sales/offerdoc.h) over the tables
// Quote and QuoteSub, numbered per financial year, printed on "quote".
#include "documents/offerdoc.h"

namespace velto::offer {
const OfferKind& quoteKind();
} // namespace velto::offer
