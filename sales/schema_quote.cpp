#include "sales/schema_quote.h"

#include "documents/doctables.h"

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
                    {"KindAttn", col::Text}},
                   "PRIMARY KEY (QuoteId)"};
    quote.columns << doctables::offerColumns();
    quote.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS Quote_Cust ON Quote (CustId)")
                  << QStringLiteral("CREATE INDEX IF NOT EXISTS Quote_Date ON Quote (QuoteDate)");
    return {quote, doctables::offerLinesTable("QuoteSub", "QuoteId")};
}

} // namespace velto
