#include "schema_quality.h"

namespace velto {

namespace {
// Every report table: its Id first, its own columns, then the measurement grid
// with its remarks last.
TableDef reportTable(const char* name, QList<ColumnDef> own)
{
    own.prepend({"Id", col::Int});
    own << ColumnDef{"Remarks", col::Memo} << ColumnDef{"InsData", col::Memo} << ColumnDef{"TotRows", col::Int};
    return TableDef{name, own, "PRIMARY KEY (Id)"};
}

// The reports on a challan's item: the kind of challan, its party (party names
// the column), the report's number and date, the challan and the item.
QList<ColumnDef> challanReportColumns(const char* party)
{
    return {{"dctype", col::Int}, {party, col::Int},      {"InsNo", col::Text}, {"InsDate", col::DateTime},
            {"DcDate", col::DateTime}, {"DcNo", col::Text}, {"Qty", col::Real},  {"ItemId", col::Int},
            {"InsBy", col::Text}};
}
} // namespace

SchemaModule qualitySchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("quality");
    m.version = 4;
    m.tables = [] {
        QList<TableDef> t;
        // Common inspection report: one measurement sheet for a customer and an item,
        // tied to no challan. InsData holds the grid as clip text (rows 1 to the last,
        // columns 0 to 14), TotRows the grid's row count with its heading row.
        TableDef in = reportTable("InspectionIn", {{"ItemId", col::Int},
                                                   {"InsNo", col::Text},
                                                   {"InsDate", col::DateTime},
                                                   {"CustId", col::Int},
                                                   {"Qty", col::Real},
                                                   {"InsBy", col::Text}});
        in.indexes << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS InspectionIn_InsNo ON InspectionIn (trim(InsNo) COLLATE NOCASE)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS InspectionIn_CustItem ON InspectionIn (CustId, ItemId)");
        t << in;
        // Final inspection of one item of a sales (dctype 0) or labour (1) challan by
        // random samples: one report per kind of challan, challan number and item.
        TableDef rnd = reportTable("Inspection", challanReportColumns("CustId"));
        rnd.indexes << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Inspection_DcItem ON Inspection "
                                      "(dctype, trim(DcNo) COLLATE NOCASE, ItemId)")
                    // The report number beside the date: the number proposal and the
                    // duplicate check read a year's numbers from the index alone.
                    << QStringLiteral("DROP INDEX IF EXISTS Inspection_InsDate")
                    << QStringLiteral("CREATE INDEX IF NOT EXISTS Inspection_InsDateNo ON Inspection (InsDate, InsNo)");
        t << rnd;
        // Final inspection of ten serially numbered pieces; its sheets count in the
        // random reports' number series.
        TableDef inde = reportTable("InspectionInde", {{"CustId", col::Int},
                                                       {"ItemId", col::Int},
                                                       {"SheetNo", col::Text},
                                                       {"slno", col::Real},
                                                       {"Batchno", col::Text},
                                                       {"pono", col::Text},
                                                       {"desc", col::Text},
                                                       {"SheetDate", col::DateTime},
                                                       {"DcNo", col::Text},
                                                       {"DcDate", col::DateTime},
                                                       {"Qty", col::Real},
                                                       {"InsBy", col::Text}});
        inde.indexes << QStringLiteral("DROP INDEX IF EXISTS InspectionInde_SheetDate")
                     << QStringLiteral("CREATE INDEX IF NOT EXISTS InspectionInde_SheetDateNo ON InspectionInde (SheetDate, SheetNo)")
                     << QStringLiteral("CREATE INDEX IF NOT EXISTS InspectionInde_ItemSlno ON InspectionInde (ItemId, slno)");
        t << inde;
        // Inspection of an item of a sub-contractor's goods received note: one report
        // per challan number, sub-contractor and item; numbers unique over the table.
        TableDef sc = reportTable("InspectionSC", challanReportColumns("SuppId") << ColumnDef{"RejQty", col::Real});
        sc.indexes << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS InspectionSC_InsNo ON InspectionSC (trim(InsNo) COLLATE NOCASE)")
                   << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS InspectionSC_DcItem ON InspectionSC "
                                     "(trim(DcNo) COLLATE NOCASE, SuppId, ItemId)");
        t << sc;
        // The template of an item: the first five columns of its report saved last.
        TableDef ref{"InspectRef",
                     {{"Id", col::Int}, {"ItemId", col::Int}, {"InsRefData", col::Memo}, {"TotRows", col::Int}},
                     "PRIMARY KEY (Id)"};
        ref.indexes << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS InspectRef_Item ON InspectRef (ItemId)");
        t << ref;
        return t;
    };
    m.references = {
        {"InspectionIn", "Inspection-Common", {{"ItemId", "Item"}, {"CustId", "Customer"}}},
        {"Inspection", "Inspection - Random Samples", {{"CustId", "Customer"}, {"ItemId", "Item"}}},
        {"InspectionInde", "Inspection -Individual Samples", {{"CustId", "Customer"}, {"ItemId", "Item"}},
         {{"pono", "the customer's order number typed on the report as free text"}}},
        {"InspectionSC", "Inspection - Sub Contract", {{"SuppId", "Supplier"}, {"ItemId", "Item"}}},
        {"InspectRef", "Inspection Reports", {{"ItemId", "Item"}}},
    };
    return m;
}

} // namespace velto
