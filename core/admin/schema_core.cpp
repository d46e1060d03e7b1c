/*
 * Describes the tables of the start database and the core tables of the year database as data:
 * columns, keys, indexes, seed rows and notes on id columns. The functions here run no SQL; each
 * module carries a function that builds its table list when called. Two constant arrays, one of
 * print topics and one of store screens, supply both the seed rows and the public name lists, so
 * the two cannot drift apart. UserRights and ViewRights take their columns and rows from
 * catalogues kept elsewhere.
 */
#include "core/admin/schema_core.h"

#include "core/platform/rights.h"
#include "core/admin/viewrights_catalog.h"

namespace velto {

// The key on minYear allows one row for each starting year. Nothing in the table limits CurrYear
// to a single row, so a reader must cope with several marked years or none; the login form takes
// the first one marked.
SchemaModule startSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("start");
    m.kind = DbKind::Start;
    // The lambda captures nothing, so it can be called long after this function has returned.
    m.tables = [] {
        return QList<TableDef>{
            {"DB_Years", {{"minYear", col::Int}, {"maxYear", col::Int}, {"CurrYear", col::Bool}},
             "PRIMARY KEY (minYear)"},
        };
    };
    return m;
}

// CompanySettings::read looks these columns up by the same names. A name changed on one side only
// raises no error there; the field just reads as empty.
QList<ColumnDef> exportUnitColumns()
{
    return {
        {"EOULicNo", col::Text},       {"EOULicDate", col::DateTime},   {"EOULicUpto", col::DateTime},
        {"EOUFormType", col::Text},    {"EOUBondNo", col::Text},        {"EOUFormDate", col::DateTime},
        {"EOUBondAmt", col::Real},     {"NotificationNo", col::Text},   {"NotificationDate", col::DateTime},
        {"AuthorisedSign", col::Text}, {"AuthorisedContact", col::Text}, {"Remarks", col::Text},
    };
}

namespace {

// The topic is stored exactly as spelt, mixed letter case included, and is the primary key of
// PrintInfo, so no topic may appear twice.
struct PrintTopicRow {
    const char* topic;
    int rows;
};

// Item rows per printed sheet of each document template. The row height is the
// spreadsheet default of 15 points; TotRoHeight is the height of the item block.
const PrintTopicRow printTopicRows[] = {
    {"MatlIssueNote", 25}, {"MFGPOFollowUp", 20}, {"qUOTE", 15},     {"MfgDC", 12},
    {"MFGINV", 10},        {"Enquiry", 15},       {"purchpo", 15},   {"GRNvendor", 15},
    {"POFolowUp", 20},     {"LabDC", 12},         {"LABINV", 10},    {"WOPO", 15},
    {"subcondc_out", 12},  {"GRNsupplier", 15},   {"ProdnIWOIssue", 15},
};

// screenName is the wording stored for display; frmname is the primary key of StoreMAP and must be
// unique.
struct StoreMapRow {
    const char* screenName;
    const char* frmname;
};

// The position in this array becomes SlNo: "DC - Sales" gets 1 and "Inter-Store Transfer" gets 14.
// A row inserted in the middle shifts the numbers of those after it.
const StoreMapRow storeMapRows[] = {
    {"DC - Sales", "frmDC"},
    {"DC Inwards - Labour", "frmDCIncoming"},
    {"DC Outwards - Labour", "frmDCOutgoing"},
    {"DC Outwards - SubContract", "frmDCSubConOut"},
    {"GRN - SubContract", "frmDCSubConIn"},
    {"GRN - Purchase", "frmPurchaseGRN"},
    {"Store Credit Note - Purchase", "frmPurchStoreCrNote"},
    {"Store Credit Note - SubContract", "frmDcSubConStoreCrNote"},
    {"Store Credit Note - Production", "frmProdnStoreCrNote"},
    {"Int. Work Order cum Matl. Issue", "frmProdnWOIssue"},
    {"Production Matl. Return", "frmProdnWOReturn"},
    {"Material Issue Note", "frmStockIssue"},
    {"Store Credit Note - General", "frmSCNGen"},
    {"Inter-Store Transfer", "frmStoreInterTrans"},
};

} // namespace

// Gives the topics in array order, read from the same rows that seed PrintInfo.
QStringList printTopics()
{
    QStringList out;
    for (const PrintTopicRow& r : printTopicRows)
        out << QString::fromLatin1(r.topic);
    return out;
}

// Returns the form names, which are the keys of StoreMAP, and not the display wording.
QStringList storeMapScreens()
{
    QStringList out;
    for (const StoreMapRow& r : storeMapRows)
        out << QString::fromLatin1(r.frmname);
    return out;
}

// Unlike the start module, this one leaves kind at its default. The table list is built afresh on
// each call of the lambda, while the reference notes are filled in once, here.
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
        // MonthId counts from 1 while the array counts from 0: i = 0 gives 1, January, and i = 11
        // gives 12, December.
        for (int i = 0; i < 12; ++i)
            month.rows << QVariantList{i + 1, QString::fromLatin1(names[i])};
        t << month;

        t << TableDef{"user1", {{"UserId", col::Int}, {"UserName", col::Text}, {"UserPassword", col::Text}},
                      "PRIMARY KEY (UserId)"};

        TableDef ur{"UserRights", {{"UserId", col::Int}}, "PRIMARY KEY (UserId)"};
        // Adds one column for each right in the catalogue, so a new right needs no edit here.
        // DEFAULT 0 matters: the main window disables a command whose column holds exactly 0, so a
        // row inserted with nothing but a UserId starts with its governed commands disabled.
        for (const QString& c : rights::allColumns())
            ur.columns << ColumnDef{c, QStringLiteral("INTEGER DEFAULT 0")};
        t << ur;

        TableDef vr{"ViewRights", {{"SlNo", col::Int}, {"frmname", col::Text}, {"Topic", col::Text},
                                   {"SubTopic", col::Text}, {"ctrlKey", col::Text}},
                    "PRIMARY KEY (SlNo)"};
        vr.rows = viewrights::seedRows();
        // ViewRights is the one table here that sets this flag; the other seeded tables, such as
        // Month1 and PrintInfo, leave it at its default.
        vr.upsertRows = true;
        t << vr;

        // Screen locks: the database numbers the rows.
        TableDef online{"OnlineUsers",
                        {{"Id", col::AutoKey}, {"DateT", col::DateTime}, {"SysId", col::Int}, {"UserId", col::Int},
                         {"UserVal", col::Int}, {"ScreenId", col::Int}}};
        // The first index serves lookups by screen alone or by screen and workstation, but not by
        // workstation alone, because ScreenId leads. IF NOT EXISTS lets the statements run again
        // on a database that already has them.
        online.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS OnlineUsers_Screen ON OnlineUsers (ScreenId, SysId)")
                       << QStringLiteral("CREATE INDEX IF NOT EXISTS OnlineUsers_User ON OnlineUsers (UserId)");
        t << online;

        TableDef sys{"ImpSystems",
                     {{"SysId", col::Int}, {"SysName", col::Text}, {"SysIP", col::Text}, {"SysDateT", col::DateTime}},
                     "PRIMARY KEY (SysId)"};
        // The login form asks for a workstation's id by its IP address while the key is SysId,
        // hence this index. It is not unique, so the table itself accepts one address twice.
        sys.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS ImpSystems_IP ON ImpSystems (SysIP)");
        t << sys;

        t << TableDef{"logs",
                      {{"id", col::Int}, {"Dates", col::DateTime}, {"userid", col::Int}, {"OutTime", col::DateTime}},
                      "PRIMARY KEY (id)"};

        // Company settings: one row, no key; the first save of the settings screen adds it.
        TableDef misc{"Misc",
                      {
                          {"PrintHead", col::Memo},
                          {"PrintShortAddr", col::Memo},
                          {"MyKST", col::Text},
                          {"MyCST", col::Text},
                          {"MyVATRegNo", col::Text},
                          {"MyServRegNo", col::Text},
                          {"MyPANNo", col::Text},
                          {"Rng", col::Text},
                          {"Divi", col::Text},
                          {"commission", col::Text},
                          {"MyCERegNo", col::Text},
                          {"AcctCircle", col::Text},
                          {"RedStkM", col::Bool},
                          {"RedStkL", col::Bool},
                          {"RedStkSC", col::Bool},
                          {"RedStkIWO", col::Bool},
                          {"BookType", col::Int},
                          {"BookTypeINV", col::Int},
                          {"RoffPurch", col::Bool},
                          {"RoffSales", col::Bool},
                          {"RoffLabour", col::Bool},
                          {"RoffSubCon", col::Bool},
                          {"ReTrkRejPurch", col::Bool},
                          {"ReTrkRejMfgSale", col::Bool},
                          {"PrefixQuote", col::Text},
                          {"PrefixPO", col::Text},
                          {"PrefixWO", col::Text},
                          {"PrefixEnq", col::Text},
                          {"Sales1to1", col::Bool},
                          {"Labour1to1", col::Bool},
                          {"SubCon1to1", col::Bool},
                          {"MfgPreFormat", col::Bool},
                          {"LbrPreFormat", col::Bool},
                          {"MfgPreFormatDC", col::Bool},
                          {"LbrPreFormatDC", col::Bool},
                          {"PF", col::Real},
                          {"ESI", col::Real},
                          {"OpenBal", col::Real},
                          {"DateOpenBal", col::DateTime},
                          {"InvoicePrintHeader", col::Text},
                          {"EditType", col::Int},
                          {"LastCompactDB", col::DateTime},
                          {"ShiftPrepDate", col::DateTime},
                          {"AlarmDays", col::Int},
                      }};
        // Appending the shared list puts the twelve export-unit columns at the end of Misc and
        // keeps their names and types the same wherever the list is used.
        misc.columns << exportUnitColumns();
        t << misc;

        TableDef print{"PrintInfo",
                       {{"PrintTopic", col::Text}, {"CurrRows", col::Int}, {"TotRoHeight", col::Real},
                        {"IndiviRoHt", col::Real}},
                       "PRIMARY KEY (PrintTopic)"};
        // The block height is derived, so a change of row count needs one edit only: MatlIssueNote
        // with 25 rows gets 25 * 15.0 = 375.0, and MfgDC with 12 gets 180.0.
        for (const PrintTopicRow& r : printTopicRows)
            print.rows << QVariantList{QString::fromLatin1(r.topic), r.rows, r.rows * 15.0, 15.0};
        t << print;

        // Default store per transaction screen; no store is chosen in a new year.
        TableDef map{"StoreMAP",
                     {{"SlNo", col::Int}, {"ScreenName", col::Text}, {"frmname", col::Text}, {"StoreId", col::Int}},
                     "PRIMARY KEY (frmname)"};
        // Raised before use, so numbering starts at 1. The closing 0 in each row is the StoreId
        // that means no store has been chosen.
        int slNo = 0;
        for (const StoreMapRow& r : storeMapRows)
            map.rows << QVariantList{++slNo, QString::fromLatin1(r.screenName), QString::fromLatin1(r.frmname), 0};
        t << map;
        return t;
    };
    // OnlineUsers and logs share this reason, so it is written once.
    const QString userKept = QStringLiteral("a user's own rows: they keep his id after he is deleted, and no later user gets it");
    // Lists what the id columns of these tables point to, or why they point to nothing. mnuProcId
    // is here because its ending makes it look like a key although it holds a right.
    m.references = {
        {"StoreMAP", "My Company Details", {{"StoreId", "Stores"}}},
        {"user1", {}, {}, {{"UserId", "the users' own key"}}},
        {"UserRights", {}, {}, {{"UserId", "the user's own rights, deleted with him"}, {"mnuProcId", "a rights value, not a key"}}},
        {"OnlineUsers", {}, {}, {{"UserId", userKept}}},
        {"logs", {}, {}, {{"userid", userKept}}},
    };
    return m;
}

} // namespace velto
