/*
 * Describes the vendor enquiry to the shared offer code: one OfferKind carries its table and
 * column names, messages and print template, and ends with a pointer to the function that fills
 * the enquiry's own print cells.
 */
#include "purchase/enquiry.h"

#include "core/print/printdoc.h"
#include "documents/offerprint.h"

namespace velto::offer {

namespace {

// The enquiry's own cells: the person addressed, the firm's code with the vendor,
// the test-certificate note, the firm's registrations and signature line.
void enquiryExtras(print::Sheet& s, const OfferDoc& doc, const PrintContext& ctx)
{
    if (!doc.kindAttn.trimmed().isEmpty())
        s.setText(QStringLiteral("E13"), doc.kindAttn.trimmed());
    if (!ctx.partyCode.toString().isEmpty())
        s.setText(QStringLiteral("E14"), ctx.partyCode.toString());
    if (doc.testCert)
        s.setText(QStringLiteral("A42"),
                  QStringLiteral("Note: Enclose All Test Certificate/Warantee Card along with your Material Supply"));
    const QString values[] = {ctx.myKST, ctx.myCST, ctx.myVATRegNo, ctx.myCERegNo, ctx.rng, ctx.divi, ctx.commission};
    // The first argument runs from 55 to 61 in array order, so moving an entry moves its value to
    // another cell.
    for (int i = 0; i < 7; ++i)
        s.setText(55 + i, 3, values[i]);
    // Reads back the text of A3, which must be in the sheet before this runs.
    s.setText(QStringLiteral("D55"), QStringLiteral("For ") + s.text(QStringLiteral("A3")));
}

} // namespace

const OfferKind& enquiryKind()
{
    // Built on the first call; the returned reference stays good until the program ends.
    static const OfferKind k{
        "Enquiry", "EnqId", "VendorCode", "EnqNo", "EnqDate", "EnquirySub",
        "Vendor", "VendorCode", "VendorName", "VendorAddr", "custcode",
        3, true, true, "PrefixEnq", "\\Xl\\Enquiry.xlt",
        QStringLiteral("Please Select a Vendor....."),
        QStringLiteral("Enter the Enquiry Number..... "),
        QStringLiteral(" A Record with same Enquiry No. already exist..."),
        QStringLiteral(" NO Enquiry exists with this No."),
        QString(),
        &enquiryExtras,
    };
    return k;
}

} // namespace velto::offer
