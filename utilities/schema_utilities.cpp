#include "schema_utilities.h"

namespace velto {

SchemaModule utilitiesSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("utilities");
    m.version = 1;
    m.tables = [] {
        QList<TableDef> t;
        // Correspondence files: FileType 1 Word, 2 Excel, 100 other; the database numbers FileId.
        TableDef files{"FileCorres",
                       {{"FileId", col::AutoKey}, {"FileName", col::Text}, {"FileCat", col::Text},
                        {"FileKey", col::Text}, {"NameId", col::Int}, {"FileSubject", col::Text},
                        {"FileType", col::Int}}};
        files.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS FileCorres_Cat ON FileCorres (FileCat, FileKey)");
        t << files;

        // Messages between users: one row per message and receiver.
        t << TableDef{"Messenger",
                      {{"MessId", col::Int},
                       {"MessDate", col::DateTime},
                       {"FromUser", col::Int},
                       {"ToUser", col::Int},
                       {"Subject", col::Text},
                       {"Message", col::Memo},
                       {"IsRead", col::Bool},
                       {"ToUserDel", col::Bool},
                       {"FromUserDel", col::Bool}},
                      "PRIMARY KEY (MessId, ToUser)"};

        // Organiser notes: one per user and day.
        t << TableDef{"sch",
                      {{"UserId", col::Int},
                       {"year", col::Int},
                       {"mon", col::Int},
                       {"dai", col::Int},
                       {"dateT", col::DateTime},
                       {"Descr", col::Memo},
                       {"AlarmB4", col::Int}},
                      "PRIMARY KEY (UserId, year, mon, dai)"};
        return t;
    };
    return m;
}

} // namespace velto
