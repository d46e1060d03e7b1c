#include "purchase/schema_enquiry.h"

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
                  {"TestCert", col::Bool},
                  {"RefEnqNo", col::Text},
                  {"RefEnqDate", col::DateTime},
                  {"MfgORLab", col::Bool},
                  {"Remark", col::Text},
                  {"NoOfItems", col::Int},
                  {"Body", col::Memo},
                  {"TotVal", col::Real}},
                 "PRIMARY KEY (EnqId)"};
    enq.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS Enquiry_Vendor ON Enquiry (VendorCode)")
                << QStringLiteral("CREATE INDEX IF NOT EXISTS Enquiry_Date ON Enquiry (EnqDate)");

    // Its lines; the amount is always MOQ x Rate and is not stored.
    TableDef sub{"EnquirySub",
                 {{"EnqId", col::Int},
                  {"SlNo", col::Real},
                  {"ItemId", col::Int},
                  {"UOM", col::Text},
                  {"MOQ", col::Real},
                  {"Rate", col::Real}},
                 "PRIMARY KEY (EnqId, SlNo)"};
    sub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS EnquirySub_Item ON EnquirySub (ItemId)");
    return {enq, sub};
}

} // namespace velto
