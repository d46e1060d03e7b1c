/*
 * Builds the description of the item tables as plain data and returns it; nothing here runs
 * against a database. One part is a callable that yields the table definitions with their columns,
 * keys, indexes and starting rows. The second names the tables that serve as masters, and the
 * third says which columns point at which master. The three parts are tied together only by table
 * and column names written as text, so a rename in one has to be repeated in the others and in the
 * SQL of the screens.
 */
#include "schema_items.h"

namespace velto {

SchemaModule itemsSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("items");
    m.version = 1;
    // The lambda captures nothing, so it can still be run after this function has returned, and
    // each call builds a fresh list.
    m.tables = [] {
        QList<TableDef> t;
        // CategoryCode holds a number, while MeasureUnit and PurchaseUnit hold the text key of
        // Measurement, such as "Nos". The table text declares no foreign keys; these links are
        // stated in m.references below.
        TableDef item{"Item",
                      {{"ItemId", col::Int},
                       {"ItemCode", col::Text},
                       {"ItemName", col::Text},
                       {"CategoryCode", col::Int},
                       {"MeasureUnit", col::Text},
                       {"PurchaseUnit", col::Text},
                       {"UnitConvert", col::Real},
                       {"Rate", col::Real},
                       {"ROL", col::Real},
                       {"RackNo", col::Text},
                       {"TariffSubHead", col::Text},
                       {"CycleTime", col::Real},
                       {"Hide", col::Bool}},
                      "PRIMARY KEY (ItemId)"};
        // IF NOT EXISTS lets the statements run again on a database that already has the indexes.
        // Item_Code is not unique, so the table itself accepts two items with the same code.
        item.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS Item_Code ON Item (ItemCode)")
                     << QStringLiteral("CREATE INDEX IF NOT EXISTS Item_Category ON Item (CategoryCode)");
        t << item;

        // Item-to-party assignment: ClassId 1 customer, 2 sub-contractor, 3 vendor, 4 internal production.
        t << TableDef{"Itemsub",
                      {{"ItemId", col::Int}, {"NameId", col::Int}, {"Rate", col::Real}, {"ClassId", col::Int}},
                      "PRIMARY KEY (ItemId, ClassId, NameId)"};

        // Codes 1 to 8 are built in; screens rely on these names (assemblies by
        // "ASSEMBLY", the gauge and fixture columns, the components' details link).
        TableDef cat{"Category", {{"CategoryCode", col::Int}, {"CategoryName", col::Text}, {"CategoryDesc", col::Memo}},
                     "PRIMARY KEY (CategoryCode)"};
        // Values follow the column order: code, name, description. The component screen selects by
        // these numbers, 1 for raw materials and 4 for tools, so a changed code would empty or mix
        // up its pick lists.
        cat.rows = {
            {1, "Raw Material", "Bars, sheets, castings and forgings bought for production"},
            {2, "Component", "Machined parts and components"},
            {3, "Assembly", "Finished assemblies with a bill of materials"},
            {4, "Tools", "Cutting tools, inserts and tool holders"},
            {5, "GAUGES & INSTRUMENTS", "Gauges and measuring instruments under calibration"},
            {6, "FIXTURES", "Jigs and fixtures"},
            {7, "Sub-Assembly", "Assemblies used within other assemblies"},
            {8, "Semi-Finished Goods", "Parts between operations"},
        };
        t << cat;

        // Keyed by the short text itself, so an item's unit can be shown without a lookup here.
        TableDef units{"Measurement", {{"MeasureCode", col::Text}, {"MeasureName", col::Text}},
                       "PRIMARY KEY (MeasureCode)"};
        // The unit every counted item starts with; order screens add the others they meet.
        units.rows = {{"Nos", "Numbers"}};
        t << units;

        // One row per item, because ItemId alone is the key. RMId is itself an ItemId, that of the
        // raw material the part is made from.
        TableDef comp{"CompMaster",
                      {{"ItemId", col::Int}, {"CustId", col::Int}, {"RMId", col::Int}, {"Size", col::Text},
                       {"Weight", col::Real}, {"OtherDet", col::Text}},
                      "PRIMARY KEY (ItemId)"};
        // The primary key finds a part by its own id; this index serves the opposite question,
        // which parts use a given raw material.
        comp.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS CompMaster_RM ON CompMaster (RMId)");
        t << comp;

        // The key makes a step number unique within its item, but the same process may stand in
        // several steps.
        t << TableDef{"ProcessFlowChart",
                      {{"ItemId", col::Int},
                       {"SlNo", col::Int},
                       {"ProcId", col::Int},
                       {"ToolId", col::Int},
                       {"FixtId", col::Int},
                       {"CycleTime", col::Real},
                       {"Remarks", col::Text}},
                      "PRIMARY KEY (ItemId, SlNo)"};

        t << TableDef{"Stores",
                      {{"StoreId", col::Int}, {"StoreName", col::Text}, {"CanAdd", col::Bool}, {"CanIssue", col::Bool},
                       {"StoreDesc", col::Memo}},
                      "PRIMARY KEY (StoreId)"};

        // Bills of materials: an item stands at most once in a bill.
        TableDef bom{"AssmblyDef",
                     {{"AssmblyID", col::Int}, {"ItemId", col::Int}, {"UtilQty", col::Real}, {"SlNo", col::Real},
                      {"IsObsolete", col::Bool}},
                     "PRIMARY KEY (AssmblyID, ItemId)"};
        // The primary key begins with AssmblyID and so serves reading one bill; this index finds
        // the bills in which an item stands.
        bom.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS AssmblyDef_Item ON AssmblyDef (ItemId)");
        t << bom;

        t << TableDef{"Machine",
                      {{"MachId", col::Int},
                       {"MachName", col::Text},
                       {"MachineHrRate", col::Real},
                       {"MachCapa", col::Text},
                       {"MachAccu", col::Text},
                       {"MachModel", col::Text},
                       {"OtherDet", col::Memo}},
                      "PRIMARY KEY (MachId)"};

        // ProcessId is a table here, not a column; its key is ProcID, which ProcessFlowChart
        // stores under the spelling ProcId.
        t << TableDef{"ProcessId", {{"ProcID", col::Int}, {"ProcName", col::Text}, {"HrlyRate", col::Real}},
                      "PRIMARY KEY (ProcID)"};
        return t;
    };
    // Each entry gives a table, its key column, the column with its readable text and a word for
    // one record. Itemsub, CompMaster, ProcessFlowChart and AssmblyDef are left out: their rows
    // are keyed by the items they belong to.
    m.masters = {
        {"Item", "ItemId", "ItemCode", "item"},
        {"Category", "CategoryCode", "CategoryName", "category"},
        {"Measurement", "MeasureCode", "MeasureName", "unit"},
        {"Stores", "StoreId", "StoreName", "store"},
        {"Machine", "MachId", "MachName", "machine"},
        {"ProcessId", "ProcID", "ProcName", "process"},
    };
    const QString ownRows = QStringLiteral("the item's own rows, deleted with the item");
    // Each entry gives a table, a screen title, the columns that point at a master, and columns
    // explained by a reason instead. Itemsub.NameId needs its condition because the same number
    // means different parties: a row with NameId 7 and ClassId 2 refers to supplier 7, not
    // customer 7. In AssmblyDef both columns count as links to Item, so an item is referred to as
    // a bill's head as well as its component.
    m.references = {
        {"Item", "Item", {{"CategoryCode", "Category"}, {"MeasureUnit", "Measurement"}, {"PurchaseUnit", "Measurement"}},
         {{"ItemName", "the item's own description, typed on the item screen"}}},
        // ClassId 1 customer, 2 sub-contractor, 3 vendor; 4 (internal production) names no party.
        {"Itemsub", "Item - Assign To",
         {{"NameId", "Customer", {}, RefBy::Key, "ClassId = 1"},
          {"NameId", "Supplier", {}, RefBy::Key, "ClassId = 2"},
          {"NameId", "Vendor", {}, RefBy::Key, "ClassId = 3"}},
         {{"ItemId", ownRows}}},
        {"CompMaster", "Component Master", {{"CustId", "Customer"}, {"RMId", "Item"}}, {{"ItemId", ownRows}}},
        {"ProcessFlowChart", "Component Master",
         {{"ProcId", "ProcessId"}, {"ToolId", "Item"}, {"FixtId", "Item"}}, {{"ItemId", ownRows}}},
        {"AssmblyDef", "Bill of Materials", {{"AssmblyID", "Item"}, {"ItemId", "Item"}}},
    };
    return m;
}

} // namespace velto
