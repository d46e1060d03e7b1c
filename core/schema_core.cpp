/*
 * Describes the tables of two databases as data: the list of years, and the core tables for
 * errors, months, users and their rights. Each function returns a SchemaModule whose tables member
 * is a function, so the definitions are built when it is called, not when the module is made. The
 * core module leaves kind at its default.
 */
#include "schema_core.h"

#include "rights.h"

namespace velto {

SchemaModule startSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("start");
    m.kind = DbKind::Start;
    m.tables = [] {
        return QList<TableDef>{
            {"DB_Years", {{"minYear", col::Int}, {"maxYear", col::Int}, {"CurrYear", col::Bool}},
             "PRIMARY KEY (minYear)"},
        };
    };
    return m;
}

SchemaModule coreSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("core");
    m.tables = [] {
        QList<TableDef> t;
        t << TableDef{"errlog", {{"ErrText", col::Text}, {"ErrTime", col::DateTime}}};

        TableDef month{"Month1", {{"MonthId", col::Int}, {"MonthName", col::Text}}, "PRIMARY KEY (MonthId)"};
        const char* names[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
        // The ids run from 1, so January is 1 and December 12.
        for (int i = 0; i < 12; ++i)
            month.rows << QVariantList{i + 1, QString::fromLatin1(names[i])};
        t << month;

        t << TableDef{"user1", {{"UserId", col::Int}, {"UserName", col::Text}, {"UserPassword", col::Text}},
                      "PRIMARY KEY (UserId)"};

        TableDef ur{"UserRights", {{"UserId", col::Int}}, "PRIMARY KEY (UserId)"};
        // One column per right, taken from the rights list, so a right added there appears here
        // too. The default of 0 fills any right that an insert does not name.
        for (const QString& c : rights::allColumns())
            ur.columns << ColumnDef{c, QStringLiteral("INTEGER DEFAULT 0")};
        t << ur;

        t << TableDef{"ViewRights", {{"SlNo", col::Int}, {"frmname", col::Text}, {"Topic", col::Text},
                                     {"SubTopic", col::Text}, {"ctrlKey", col::Text}},
                      "PRIMARY KEY (SlNo)"};
        return t;
    };
    return m;
}

} // namespace velto
