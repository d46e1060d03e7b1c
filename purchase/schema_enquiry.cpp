#include "purchase/schema_enquiry.h"

#include "documents/doctables.h"

namespace velto {

QList<TableDef> enquiryTables()
{
    // An enquiry (request for quotation) to a vendor. EnqNo is stored without the
    // firm's prefix; it is unique within the financial year of EnqDate. Body ends in
    // one blank.
    TableDef enq{"Enquiry",
                 {{"EnqId", col::Int},
                  {"VendorCode", col::Int},
                  {"KindAttn", col::Text},
                  {"EnqNo", col::Text},
                  {"EnqDate", col::DateTime},
                  {"TestCert", col::Bool}},
                 "PRIMARY KEY (EnqId)"};
    enq.columns << doctables::offerColumns();
    enq.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS Enquiry_Vendor ON Enquiry (VendorCode)")
                << QStringLiteral("CREATE INDEX IF NOT EXISTS Enquiry_Date ON Enquiry (EnqDate)");
    return {enq, doctables::offerLinesTable("EnquirySub", "EnqId")};
}

} // namespace velto
