#include "sales/schema_quote.h"

namespace velto {

QList<TableDef> quoteTables()
{
    // A quotation to a customer. QuoteNo is stored without the firm's prefix; it is
    // unique within the financial year of QuoteDate. Body ends in one blank.
    TableDef quote{"Quote",
                   {{"QuoteId", col::Int},
                    {"CustId", col::Int},
                    {"QuoteNo", col::Text},
                    {"QuoteDate", col::DateTime},
                    {"KindAttn", col::Text},
                    {"RefEnqNo", col::Text},
                    {"RefEnqDate", col::DateTime},
                    {"MfgORLab", col::Bool},
                    {"Remark", col::Text},
                    {"NoOfItems", col::Int},
                    {"Body", col::Memo},
                    {"TotVal", col::Real}},
                   "PRIMARY KEY (QuoteId)"};
    quote.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS Quote_Cust ON Quote (CustId)")
                  << QStringLiteral("CREATE INDEX IF NOT EXISTS Quote_Date ON Quote (QuoteDate)");

    // Its lines; the amount is always MOQ x Rate and is not stored.
    TableDef sub{"QuoteSub",
                 {{"QuoteId", col::Int},
                  {"SlNo", col::Real},
                  {"ItemId", col::Int},
                  {"UOM", col::Text},
                  {"MOQ", col::Real},
                  {"Rate", col::Real}},
                 "PRIMARY KEY (QuoteId, SlNo)"};
    sub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS QuoteSub_Item ON QuoteSub (ItemId)");
    return {quote, sub};
}

} // namespace velto
