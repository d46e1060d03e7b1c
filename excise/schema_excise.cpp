#include "schema_excise.h"

namespace velto {

SchemaModule exciseSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("excise");
    // 2: the signatories of the export-unit papers.
    m.version = 2;
    m.tables = [] {
        QList<TableDef> t;
        // The names offered as signatories and senders of the export-unit papers,
        // by side (topic 1 purchase, 2 sales) and paper (DocType 1 CT-3, 2 D-3,
        // 3 ARE). Rows are only ever added; the papers keep a row's Id.
        t << TableDef{"StaffEOUPermit",
                      {{"Id", col::Int}, {"Name", col::Text}, {"topic", col::Int}, {"DocType", col::Int}},
                      "PRIMARY KEY (Id)"};
        return t;
    };
    return m;
}

} // namespace velto
