/*
 * Describes the production area's tables as data: work orders with their lines, returns with
 * theirs, staff grouping and the production log. One function fills a SchemaModule with a name, a
 * version, a callable that builds the table definitions, and a list of the columns that hold keys
 * of other tables. No SQL runs here; the index statements are only strings carried along with
 * their tables. Table and column names recur as plain strings in the keys, the indexes and the
 * reference list, so a rename has to be made in all of them.
 */
#include "schema_production.h"

namespace velto {

SchemaModule productionSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("production");
    // 2: every table of the area in full (version 1 held only the columns the
    // masters' in-use checks read).
    m.version = 2;
    // A callable, not a list: the definitions are built when it is called. It captures nothing, so
    // it stays valid after m is copied or returned. A table that needs indexes is first held in a
    // named variable, while one without goes straight into the list.
    m.tables = [] {
        QList<TableDef> t;

        // Internal work order cum material issue: one row per work order.
        TableDef iwo{"ProdnIWOiss",
                     {{"DcId", col::Int},
                      {"DcNo", col::Text},
                      {"DcDate", col::Text},
                      {"DcDateT", col::DateTime},
                      {"ToWhom", col::Text},
                      {"DcRem", col::Memo},
                      {"CostCntrId", col::Int},
                      {"StoreId", col::Int},
                      {"CustId", col::Int},
                      {"PONo", col::Text},
                      {"PODate", col::DateTime},
                      {"NoOfItems", col::Int},
                      {"DcTally", col::Bool},
                      {"StoreIssId", col::Int},
                      {"cancl", col::Bool}},
                     "PRIMARY KEY (DcId)"};
        // IF NOT EXISTS lets the statements run again on a database that already has the indexes.
        // It compares names only, so changing the columns under an old name leaves an existing
        // index as it was. The DcNo index is not unique, so the table itself accepts two work
        // orders with the same number.
        iwo.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS ProdnIWOiss_DcDateT ON ProdnIWOiss (DcDateT)")
                    << QStringLiteral("CREATE INDEX IF NOT EXISTS ProdnIWOiss_DcNo ON ProdnIWOiss (DcNo)")
                    << QStringLiteral("CREATE INDEX IF NOT EXISTS ProdnIWOiss_Cust ON ProdnIWOiss (CustId)");
        // The list takes a copy, so the indexes must be added before this step; added to iwo
        // afterwards, they would be missing from the result.
        t << iwo;

        // Per grid line n: the item issued (SlNo n) and the item expected back, the
        // balance row the return notes draw (SlNo n + 0.01).
        TableDef iwoSub{"ProdnIWOissSub",
                        {{"DcId", col::Int},
                         {"SlNo", col::Real},
                         {"ItemIdOut", col::Int},
                         {"QtyOUT", col::Real},
                         {"ItemId", col::Int},
                         {"Qty", col::Real},
                         {"BalQty", col::Real},
                         {"DcRowRem", col::Text}},
                        "PRIMARY KEY (DcId, SlNo)"};
        iwoSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS ProdnIWOissSub_Item ON ProdnIWOissSub (ItemId, BalQty)")
                       << QStringLiteral("CREATE INDEX IF NOT EXISTS ProdnIWOissSub_ItemOut ON ProdnIWOissSub (ItemIdOut)");
        t << iwoSub;

        // Return of produced material, later carrying its production store credit note.
        TableDef ret{"ProdnIWORet",
                     {{"DcId", col::Int},
                      {"DcNo", col::Text},
                      {"DcDate", col::Text},
                      {"DcDateT", col::DateTime},
                      {"FromWhom", col::Text},
                      {"RefDcNo", col::Text},
                      {"RefDcDate", col::Text},
                      {"RefDcDateT", col::DateTime},
                      {"DcRem", col::Memo},
                      {"CostCntrId", col::Int},
                      {"tmpStoreId", col::Int},
                      {"NoOfItems", col::Int},
                      {"tmpStoreAddId", col::Int},
                      {"SCNProdId", "REAL DEFAULT 0"},
                      {"SCNProdDate", col::DateTime},
                      {"PrepBy", col::Text},
                      {"RemAny", col::Text},
                      {"StoreId", col::Int},
                      {"StoreIssId", col::Int},
                      {"StoreAddId", col::Int}},
                     "PRIMARY KEY (DcId)"};
        // SCNProdId is 0 when an insert leaves the column out, but an explicit NULL is stored as
        // NULL. Its index cannot be unique, since notes left at the default share the 0.
        ret.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS ProdnIWORet_DcDateT ON ProdnIWORet (DcDateT)")
                    << QStringLiteral("CREATE INDEX IF NOT EXISTS ProdnIWORet_SCN ON ProdnIWORet (SCNProdId)");
        t << ret;

        // ItemId is the item itself, while ProductId points to a particulars text in ProductL, so
        // the two are not interchangeable. The type strings of RejQty and AccpQty are written out
        // because they carry a default of 0.
        TableDef retSub{"ProdnIWOretSub",
                        {{"DcId", col::Int},
                         {"SlNo", col::Real},
                         {"ProductId", col::Int},
                         {"ItemId", col::Int},
                         {"Qty", col::Real},
                         {"DcRowRem", col::Text},
                         {"UpdateTrack", col::Memo},
                         {"RejQty", "REAL DEFAULT 0"},
                         {"RewQty", col::Int},
                         {"RejRowRem", col::Text},
                         {"AccpQty", "REAL DEFAULT 0"}},
                        "PRIMARY KEY (DcId, SlNo)"};
        // The primary key starts with DcId and cannot serve a search by item alone.
        retSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS ProdnIWOretSub_Item ON ProdnIWOretSub (ItemId)");
        t << retSub;

        // Production settings: the stoppage types and the staff grouping.
        t << TableDef{"ProdEffConstraints",
                      {{"slno", col::Real}, {"ProdStopType", col::Text}, {"EfficiencyPerc", col::Real}},
                      "PRIMARY KEY (slno)"};
        // The pair is the key: one StaffId may stand with several StaffIdSubOr values, but the
        // same pair is refused twice. The slno is outside the key and may repeat.
        TableDef grouping{"StaffGrouping",
                          {{"slno", col::Real}, {"StaffId", col::Int}, {"StaffIdSubOr", col::Int}},
                          "PRIMARY KEY (StaffId, StaffIdSubOr)"};
        // The primary key already serves a search by StaffId; this index serves the opposite
        // direction.
        grouping.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS StaffGrouping_SubOr ON StaffGrouping (StaffIdSubOr)");
        t << grouping;

        // Production log, one row per machine run. Customer, Staff and Machine hold ids.
        TableDef log{"DailyProd",
                     {{"SlNo", col::Int},
                      {"ProdDateT", col::DateTime},
                      {"Machine", col::Int},
                      {"FromHr", col::DateTime},
                      {"ToHr", col::DateTime},
                      {"Hrs", col::Real},
                      {"Staff", col::Int},
                      {"Customer", col::Int},
                      {"ItemId", col::Int},
                      {"TargQty", col::Real},
                      {"FullTargQty", col::Real},
                      {"Qty", col::Real},
                      {"RejQty", col::Real},
                      {"MachIdleTime", col::Real},
                      {"workEff", col::Real},
                      {"BonusEff", col::Real},
                      {"RejReason", col::Text},
                      {"category", col::Text},
                      {"Remarks", col::Memo}},
                     "PRIMARY KEY (SlNo)"};
        // Machine and Staff lead their indexes with the date second, so one machine's runs over a
        // span of dates are found in a single range. A search by date alone cannot use those two,
        // hence the separate date index.
        log.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DailyProd_Item ON DailyProd (ItemId)")
                    << QStringLiteral("CREATE INDEX IF NOT EXISTS DailyProd_Date ON DailyProd (ProdDateT)")
                    << QStringLiteral("CREATE INDEX IF NOT EXISTS DailyProd_Machine ON DailyProd (Machine, ProdDateT)")
                    << QStringLiteral("CREATE INDEX IF NOT EXISTS DailyProd_Staff ON DailyProd (Staff, ProdDateT)");
        t << log;

        // The stoppage minutes of a run, one row per stoppage type.
        TableDef logSub{"dailyProdSub",
                        {{"DailyProdSlNo", col::Int}, {"SlNo", col::Real}, {"idleHrs", col::Real}},
                        "PRIMARY KEY (DailyProdSlNo, SlNo)"};
        // DailyProdSlNo carries the SlNo of the run in DailyProd, and SlNo here tells the stoppage
        // types of that run apart, so a second row for the same type is refused.
        t << logSub;

        // The heads' daily efficiency.
        t << TableDef{"DailyProdHeadsEff",
                      {{"ProdDateT", col::DateTime}, {"staffId", col::Int}, {"EffPerc", col::Real}},
                      "PRIMARY KEY (ProdDateT, staffId)"};
        return t;
    };
    // Shared by ToWhom and FromWhom, which hold text rather than an id.
    const QString typed = QStringLiteral("the name typed by the clerk, not a master");
    // Each entry gives a table, a label for it, the columns that point to a master with that
    // master's table, and, where needed, columns that are no reference, with the reason. PONo is
    // text and is paired with CustId, unlike the plain id columns. A new column holding a master's
    // id needs its line here as well as in the table definition, because nothing derives one from
    // the other.
    m.references = {
        {"ProdnIWOiss", "Int. Work Order cum Matl. Issue",
         {{"CostCntrId", "CostCenter"}, {"StoreId", "Stores"}, {"CustId", "Customer"},
          {"PONo", "MfgPO", {}, RefBy::Key, {}, "CustId"}},
         {{"ToWhom", typed}}},
        {"ProdnIWOissSub", "Int. Work Order cum Matl. Issue", {{"ItemIdOut", "Item"}, {"ItemId", "Item"}}},
        {"ProdnIWORet", "Int. Work Order Return",
         {{"CostCntrId", "CostCenter"}, {"tmpStoreId", "Stores"}, {"StoreId", "Stores"}}, {{"FromWhom", typed}}},
        {"ProdnIWOretSub", "Int. Work Order Return", {{"ItemId", "Item"}},
         {{"ProductId", "a particulars text (ProductL), a list that no screen deletes"}}},
        {"StaffGrouping", "Master - My Company Details - Production", {{"StaffId", "staff"}, {"StaffIdSubOr", "staff"}}},
        {"DailyProd", "Production Log",
         {{"Machine", "Machine"}, {"Staff", "staff"}, {"Customer", "Customer"}, {"ItemId", "Item"}},
         {{"category", "the run's category, typed by the clerk"}}},
        {"DailyProdHeadsEff", "Production Log", {{"staffId", "staff"}}},
    };
    return m;
}

} // namespace velto
