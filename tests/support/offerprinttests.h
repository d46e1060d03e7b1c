#pragma once
// What the tests of the offers' prints (enquiries, quotations) set alike: the
// heading a print shows beyond what the offer stores, and the offer's print read
// with the rows-per-page setting of its topic first set.
#include "documents/offerdoc.h"
#include "offertests.h"

namespace velto::test {

// The party's name as shown, the number's printed prefix, the person attended and
// the party's reference with its date.
struct OfferHeading {
    QString partyName, prefix, kindAttn, refNo;
    QDate refDate;
};

inline offer::OfferDoc withHeading(offer::OfferDoc d, const OfferHeading& h)
{
    d.partyName = h.partyName;
    d.prefix = h.prefix;
    d.kindAttn = h.kindAttn;
    d.refNo = h.refNo;
    d.refDate = h.refDate;
    return d;
}

} // namespace velto::test
