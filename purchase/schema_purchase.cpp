/*
 * Builds the purchase module's schema description: the order, goods received and draw-log tables,
 * their indexes, and the list of which column points to which table. The table list sits in a
 * lambda, so it is built when the module's tables are asked for, while the references are filled
 * in at once. Key and link columns are written here; longer column lists come from
 * schema_purchorders.cpp and shared layouts from doctables. Columns, indexes and references meet
 * by name as plain strings, so a renamed column must be changed in each place.
 */
#include "schema_purchase.h"
#include "purchase/schema_enquiry.h"

#include "documents/doctables.h"
#include "purchase/schema_purchorders.h"

namespace velto {

SchemaModule purchaseSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("purchase");
    m.version = 3;
    m.tables = [] {
        QList<TableDef> t;
        // Purchase order to a vendor.
        QList<ColumnDef> poColumns{{"ReTrkRej", col::Bool}};
        t << doctables::orderTable("PurchPO", "VendorCode", "Vendor", poColumns << purchOrderColumns());

        // QtyToReci holds what is still open, and PurchPoLine::received() works back from it: 100
        // ordered with 30 open means 70 received.
        QList<ColumnDef> poLine{{"CategoryCode", col::Int}, {"QtyToReci", col::Real}};
        poLine << doctables::orderLineValueColumns() << ColumnDef{"duedate", col::DateTime};
        TableDef poSub = doctables::orderLinesTable("PurchPOsub", poLine);
        poSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS PurchPOsub_Category ON PurchPOsub (CategoryCode)");
        t << poSub;

        // Goods received note; its store credit note and the vendor's invoice are written on it.
        TableDef grn{"Purchase",
                     {{"PurchId", col::Int}, {"VendorCode", col::Int}, {"AltVendorCode", col::Int},
                      {"CostCntrId", col::Int}, {"TotVal", col::Real}, {"Balance", col::Real}},
                     "PRIMARY KEY (PurchId)"};
        // Must supply InvNo, which the Purchase_VendorInv index below names; without that column
        // the index cannot be created.
        grn.columns << purchaseColumns();
        // SQLite can match the invoice number through Purchase_VendorInv only where a query writes
        // TRIM(InvNo) too; comparing plain InvNo leaves just the VendorCode part of use.
        grn.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS Purchase_Vendor ON Purchase (VendorCode)")
                    << QStringLiteral("CREATE INDEX IF NOT EXISTS Purchase_CostCntr ON Purchase (CostCntrId)")
                    // A vendor's invoice rows, as settlement and the invoice screens find them.
                    << QStringLiteral("CREATE INDEX IF NOT EXISTS Purchase_VendorInv ON Purchase (VendorCode, TRIM(InvNo))");
        t << grn;

        // SlNo is part of the key, so an item may stand on several lines of one GRN, but a line
        // number may not repeat.
        TableDef grnSub{"PurchaseSub",
                        {{"PurchId", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"CategoryCode", col::Int}},
                        "PRIMARY KEY (PurchId, SlNo)"};
        grnSub.columns << purchaseLineColumns();
        grnSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS PurchaseSub_Item ON PurchaseSub (ItemId)")
                       << QStringLiteral("CREATE INDEX IF NOT EXISTS PurchaseSub_Category ON PurchaseSub (CategoryCode)");
        t << grnSub;

        // The credit note's reTrackedOrder() takes the order from a GRN's first row here by rowid,
        // so the table has to keep its rowid.
        t << doctables::orderTrackTable("PurchPOTrack", "PurchId");
        t << enquiryTables();
        return t;
    };
    m.references = {
        {"PurchPO", "Purchase Order", {{"VendorCode", "Vendor"}, {"CostCntrId", "CostCenter"}, {"CurrId", "CurrencyType"}},
         {{"PONo", "the purchase order's own number"}}},
        {"PurchPOsub", "Purchase Order", {{"ItemId", "Item"}, {"CategoryCode", "Category"}, {"UOM", "Measurement"}}},
        {"Purchase", "Purchase",
         {{"VendorCode", "Vendor"}, {"CostCntrId", "CostCenter"}, {"tmpStoreId", "Stores"}, {"StoreId", "Stores"},
          {"CurrId", "CurrencyType", "Invoice Inwards"},
          {"AltVendorCode", "VendorIndirect", "Invoice Inwards", RefBy::Key, {}, "VendorCode"}},
         {{"PONo", "the vendor's purchase order received against, held by its draw log (PurchPOTrack); without orders the "
                   "vendor's own reference"}}},
        {"PurchaseSub", "Purchase", {{"ItemId", "Item"}, {"CategoryCode", "Category"}}},
        {"PurchPOTrack", {}, {}, {{"ItemId", "the item of the order line drawn, which the order line names already"}}},
        {"Enquiry", "Enquiry", {{"VendorCode", "Vendor"}}},
        {"EnquirySub", "Enquiry", {{"ItemId", "Item"}, {"UOM", "Measurement"}}},
    };
    return m;
}

} // namespace velto
