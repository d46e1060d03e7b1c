/*
 * Describes the customer quotation as one constant set of table and column names, number prefix,
 * template path and messages, for code that handles offer documents in general. The cells
 * particular to a quotation are filled by a local function, reachable from outside only through
 * the pointer in that set.
 */
#include "sales/quote.h"

#include "core/print/printdoc.h"
#include "documents/offerprint.h"

namespace velto::offer {

namespace {

// The quotation's own cells: the customer's vendor code, the kind of work, the
// person addressed, the firm's signature line and tax numbers.
void quoteExtras(print::Sheet& s, const OfferDoc& doc, const PrintContext& ctx)
{
    // Without a vendor code D13 is left untouched, so no bare "V.C. " is printed.
    if (!ctx.partyCode.isNull() && !ctx.partyCode.toString().isEmpty())
        s.setText(QStringLiteral("D13"), QStringLiteral("V.C. ") + ctx.partyCode.toString());
    s.setText(QStringLiteral("E15"), doc.mfg ? QStringLiteral("MANUFACTURING") : QStringLiteral("LABOUR"));
    if (!doc.kindAttn.trimmed().isEmpty())
        s.setText(QStringLiteral("A16"), QStringLiteral(" KIND ATTN: ") + doc.kindAttn.trimmed());
    // The firm's name is read back from A3, so that cell must be filled before this function runs.
    s.setText(QStringLiteral("C56"), QStringLiteral("For ") + s.text(QStringLiteral("A3")));
    s.setText(QStringLiteral("A58"), QStringLiteral("Our TIN : ") + ctx.myVATRegNo);
    s.setText(QStringLiteral("A59"), QStringLiteral("Our KST : ") + ctx.myKST);
    s.setText(QStringLiteral("A60"), QStringLiteral("Our CST : ") + ctx.myCST);
}

} // namespace

const OfferKind& quoteKind()
{
    // Built on the first call and shared by reference afterwards. The values go by position, so
    // their order must follow OfferKind.
    static const OfferKind k{
        "Quote", "QuoteId", "CustId", "QuoteNo", "QuoteDate", "QuoteSub",
        "Customer", "CustId", "CustName", "CustAddr", "vendcode",
        1, false, false, "PrefixQuote", "\\Xl\\quote.xlt",
        QStringLiteral("Please Select a Customer....."),
        QStringLiteral("Enter the Quotation Number..... "),
        QStringLiteral(" A Record with same Quotation No. already exist..."),
        QStringLiteral(" NO Quotation exists with this No."),
        QStringLiteral("Enter a Valid  Quotation Value ....."),
        &quoteExtras,
    };
    return k;
}

} // namespace velto::offer
