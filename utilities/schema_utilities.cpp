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
    // A master's own files are filed under its category and key; a document's files
    // carry the document's party too, which the document itself names.
    auto files = [](const char* master, const char* category) {
        return ColumnNames{"FileKey", master, {}, RefBy::Key, QStringLiteral("TRIM(FileCat) = '%1'").arg(QLatin1String(category))};
    };
    const QString userKept = QStringLiteral("a user's own rows: they keep his id after he is deleted, and no later user gets it");
    m.references = {
        {"FileCorres", "Correspondence",
         {files("Customer", "Customers"), files("Supplier", "Suppliers"), files("Vendor", "Vendors"),
          files("staff", "Staffs"), files("Item", "Items"), files("Banks", "Banks"), files("Machine", "Machines"),
          files("Stores", "Stores")},
         {{"NameId", "the party of a document's file, which the document itself names"}}},
        {"Messenger", {}, {}, {{"FromUser", userKept}, {"ToUser", userKept}}},
        {"sch", {}, {}, {{"UserId", userKept}}},
    };
    return m;
}

} // namespace velto
