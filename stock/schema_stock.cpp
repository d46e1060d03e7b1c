#include "schema_stock.h"

namespace velto {

SchemaModule stockSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("stock");
    m.version = 3;  // 2: the index of open lots; 3: the inventory documents
    m.tables = [] {
        QList<TableDef> t;
        // Receipt header: one lot group in one store. TS is the kind of document that made it.
        TableDef add{"StoreAdd",
                     {{"Id", col::Int}, {"DOA", col::DateTime}, {"TS", col::Int}, {"CostCntrId", col::Int},
                      {"StoreId", col::Int}, {"PrepBy", col::Text}, {"RemAny", col::Text}},
                     "PRIMARY KEY (Id)"};
        add.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS StoreAdd_Store ON StoreAdd (StoreId)");
        t << add;

        // Lots: draws, reversals and traces select a lot by receipt and item.
        TableDef lots{"StoreAddSub",
                      {{"Id", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"Qty", col::Real},
                       {"BalQty", col::Real}, {"Rate", col::Real}, {"Trak", col::Memo}},
                      "PRIMARY KEY (Id, ItemId)"};
        lots.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS StoreAddSub_Item ON StoreAddSub (ItemId)")
                     // Open lots of an item in receipt order: issues and stock figures walk
                     // only these, however many exhausted lots the item has.
                     << QStringLiteral("CREATE INDEX IF NOT EXISTS StoreAddSub_Open ON StoreAddSub (ItemId, Id, BalQty, Rate) WHERE BalQty > 0");
        t << lots;

        TableDef iss{"StoreIss",
                     {{"Id", col::Int}, {"DOI", col::DateTime}, {"TI", col::Int}, {"CostCntrId", col::Int},
                      {"StoreId", col::Int}, {"ToWhom", col::Text}, {"RemAny", col::Text}},
                     "PRIMARY KEY (Id)"};
        t << iss;

        TableDef issSub{"StoreIssSub",
                        {{"Id", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"IssQty", col::Real},
                         {"Trak", col::Memo}},
                        "PRIMARY KEY (Id, ItemId)"};
        issSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS StoreIssSub_Item ON StoreIssSub (ItemId)");
        t << issSub;

        // Id counters of receipts and issues, numbered by the database; rows are never deleted.
        t << TableDef{"AutoCITS", {{"CurrNo", col::AutoKey}, {"TopicTS", col::Int}}};
        t << TableDef{"AutoCITI", {{"CurrNo", col::AutoKey}, {"TopicTI", col::Int}}};

        // ---- the inventory documents -------------------------------------------------
        // Material issue note: IssueNo is unique within the financial year of IssueDateT.
        TableDef note{"MatlIssNote",
                      {{"Id", col::Int}, {"IssueNo", col::Text}, {"IssueDate", col::Text}, {"IssueDateT", col::DateTime},
                       {"ToWhom", col::Text}, {"Remark", col::Memo}, {"CostCntrId", col::Int}, {"StoreId", col::Int},
                       {"NoOfItems", col::Int}, {"StoreIssId", col::Int}},
                      "PRIMARY KEY (Id)"};
        note.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS MatlIssNote_No ON MatlIssNote (IssueNo)");
        t << note;
        t << TableDef{"MatlIssNoteSub",
                      {{"Id", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"Qty", col::Real},
                       {"DcRowRem", col::Text}},
                      "PRIMARY KEY (Id, SlNo)"};

        // General store credit note: SCNGenNo (the bare running number) is unique within
        // the financial year of SCNGenDate.
        TableDef scn{"SCNGen",
                     {{"Id", col::Int}, {"SCNGenNo", col::Int}, {"SCNGenDate", col::DateTime}, {"PrepBy", col::Text},
                      {"RemAny", col::Text}, {"CostCntrId", col::Int}, {"StoreId", col::Int}, {"StoreAddId", col::Int}},
                     "PRIMARY KEY (Id)"};
        scn.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS SCNGen_No ON SCNGen (SCNGenNo)");
        t << scn;
        t << TableDef{"SCNGenSub",
                      {{"Id", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"Qty", col::Real},
                       {"Rate", col::Real}, {"DcRowRem", col::Text}},
                      "PRIMARY KEY (Id, SlNo)"};

        // Inter-store transfer: ISTNo is unique over the whole table.
        TableDef ist{"StoreInterTrans",
                     {{"Id", col::Int}, {"ISTNo", col::Int}, {"ISTDate", col::DateTime}, {"PrepBy", col::Text},
                      {"RemAny", col::Text}, {"CostCntrId", col::Int}, {"StoreSourId", col::Int},
                      {"StoreDestId", col::Int}, {"StoreIssId", col::Int}, {"StoreAddId", col::Int}},
                     "PRIMARY KEY (Id)"};
        ist.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS StoreInterTrans_No ON StoreInterTrans (ISTNo)");
        t << ist;
        t << TableDef{"StoreInterTransSub",
                      {{"Id", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"Qty", col::Real},
                       {"Rate", col::Real}},
                      "PRIMARY KEY (Id, SlNo)"};

        // Tool crib: one row per entry. returnn defaults to false, so a new entry is
        // listed for return; StoreIssId is Null once everything has come back.
        TableDef crib{"toolcrib",
                      {{"EntryId", col::Int}, {"SlNo", col::Int}, {"ItemId", col::Int}, {"QtyIssued", col::Real},
                       {"QtyReduced", col::Real}, {"DateTrans", col::Text}, {"DateTransT", col::DateTime},
                       {"Descr", col::Text}, {"IssuedTo", col::Text}, {"StoreId", col::Int}, {"StoreIssId", col::Int},
                       {"returnn", col::Bool}, {"returnrem", col::Text}, {"retdate", col::DateTime}},
                      "PRIMARY KEY (EntryId)"};
        crib.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS toolcrib_Open ON toolcrib (returnn, EntryId)");
        t << crib;
        return t;
    };
    const QString typed = QStringLiteral("the name typed by the clerk, not a master");
    m.references = {
        // The stock ledger is written by every document that moves stock; a refusal
        // names the ledger, since the document that made the rows may be of any kind.
        {"StoreAdd", "Stock Receipts", {{"CostCntrId", "CostCenter"}, {"StoreId", "Stores"}}},
        {"StoreAddSub", "Store Transfer Note", {{"ItemId", "Item"}}},
        {"StoreIss", "Stock Issues", {{"CostCntrId", "CostCenter"}, {"StoreId", "Stores"}}, {{"ToWhom", typed}}},
        {"StoreIssSub", "Stock Issues", {{"ItemId", "Item"}}},
        {"MatlIssNote", "Material Issue Note", {{"CostCntrId", "CostCenter"}, {"StoreId", "Stores"}}, {{"ToWhom", typed}}},
        {"MatlIssNoteSub", "Material Issue Note", {{"ItemId", "Item"}}},
        {"SCNGen", "Store Credit Note (General)", {{"CostCntrId", "CostCenter"}, {"StoreId", "Stores"}}},
        {"SCNGenSub", "Store Credit Note (General)", {{"ItemId", "Item"}}},
        {"StoreInterTrans", "Inter-Store Transfer",
         {{"CostCntrId", "CostCenter"}, {"StoreSourId", "Stores"}, {"StoreDestId", "Stores"}}},
        {"StoreInterTransSub", "Inter-Store Transfer", {{"ItemId", "Item"}}},
        {"toolcrib", "Tool Crib", {{"ItemId", "Item"}, {"StoreId", "Stores"}}, {{"IssuedTo", typed}}},
        {"AutoCITS", {}, {}, {{"CurrNo", "the running number that gives a stock receipt its Id, no currency"}}},
        {"AutoCITI", {}, {}, {{"CurrNo", "the running number that gives a stock issue its Id, no currency"}}},
    };
    return m;
}

} // namespace velto
