#include "schema_stock.h"

namespace velto {

SchemaModule stockSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("stock");
    m.version = 2;  // 2: the index of open lots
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
        return t;
    };
    return m;
}

} // namespace velto
