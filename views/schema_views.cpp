#include "schema_views.h"

#include "views/searchcatalogue.h"

namespace velto {

SchemaModule viewsSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("views");
    m.version = 2;
    m.tables = [] {
        // The search report's field catalogue. Its rows grow with the program: an
        // upgrade adds the topics and fields a database lacks, keyed on topic and
        // id, and never rewrites the stored choice (DispOrder, DispOrderSrch).
        TableDef fields{"ViewFieldsSrch",
                        {{"DispTName", col::Text},
                         {"id", col::Int},
                         {"TNameMainOnly", col::Text},
                         {"DateYN", col::Bool},
                         {"FName", col::Text},
                         {"DispFName", col::Text},
                         {"TName", col::Text},
                         {"FNameSrchType", col::Int},
                         {"IsSummary", col::Bool},
                         {"DispOrder", col::Int},
                         {"DispOrderSrch", col::Int}},
                        "PRIMARY KEY (DispTName, id)"};
        fields.rows = views::catalogueTableRows();
        fields.upsertRows = true;
        fields.upsertKeyColumns = 2;
        return QList<TableDef>{fields};
    };
    return m;
}

} // namespace velto
