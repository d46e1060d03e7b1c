#pragma once
// Table definitions and the creation and upgrade of databases from them.
// Each subsystem folder declares its own tables as a SchemaModule; the catalog
// lists every module. Creating a database creates every table of every module and
// inserts the pre-filled rows; upgrading adds the tables and columns that are
// missing (never dropping anything) and records each module's version.
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>

namespace velto {

// Column types. Text compares without regard to case, as the stored SQL expects.
namespace col {
inline const char* const Text = "TEXT COLLATE NOCASE";
inline const char* const Memo = "TEXT COLLATE NOCASE";
inline const char* const Int = "INTEGER";
inline const char* const Real = "REAL";
inline const char* const Bool = "INTEGER DEFAULT 0";  // 0 false, 1 true
inline const char* const DateTime = "TEXT";           // ISO "yyyy-MM-dd HH:mm:ss"
inline const char* const AutoKey = "INTEGER PRIMARY KEY AUTOINCREMENT";
} // namespace col

struct ColumnDef {
    QString name;
    QString type;
};

// How a stored column names a master: by its key, or by its name (the cash-flow
// ledger keeps parties by name, compared trimmed and without regard to case).
enum class RefBy { Key, Name };

// A column whose value names a row of a master (a party, an item, a store, ...).
// Every such column is declared with its table, so that the master's Delete, the
// saves that name masters and the year check all read one list.
struct ColumnNames {
    QString column;
    QString master;     // the master's table: "Customer", "Item", "Stores", ...
    QString screen;     // where such rows are made, as a refusal names it; empty: the table's
    RefBy by = RefBy::Key;
    QString condition;  // a fixed SQL condition (no values) on the rows that name this master
    // For a master whose rows are numbered within another row (MasterDef::scopeColumn):
    // the column of this row that names that other row, as the consignee's party is
    // the challan's customer. The row names nothing while either column is blank.
    QString scope;
};

// A column that looks as if it named a master but is not checked as one, and why.
struct NotAMaster {
    QString column;
    QString reason;
};

// One table's columns that name masters, and the screen where its rows are made
// (the default of each column's screen).
struct TableNames {
    QString table;
    QString screen;
    QList<ColumnNames> names;
    QList<NotAMaster> notMasters;
};

// A table whose rows other tables name: its key and name columns, and the noun a
// message uses for one of its rows ("The customer Zen Metals no longer exists").
struct MasterDef {
    QString table;
    QString keyColumn;
    QString nameColumn;
    QString noun;
    // A master whose key is a number within another row (a consignee's number within
    // its party, an order's number within its customer): the column that names that
    // row. Its references name it by both (ColumnNames::scope). Empty: the key alone.
    QString scopeColumn;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    // Optional table constraint, e.g. "PRIMARY KEY (CustId, AltCustId)".
    QString constraint;
    // Pre-filled rows, by column position (all columns, in order).
    QList<QVariantList> rows;
    // The rows are a catalogue that grows with the program: on every apply, the
    // rows whose key is not in the table yet are inserted (rows already there are
    // left as they are, so values the program writes into them survive).
    bool upsertRows = false;
    // The key the upsert compares: the first upsertKeyColumns columns (their
    // values compared as text, without regard to case, as the columns compare).
    int upsertKeyColumns = 1;
    // Extra pre-fill work run once right after the table is created.
    std::function<bool(QSqlDatabase&, QString*)> seed;
    // Work on a table that was there already, run on every apply after its columns
    // and missing rows (pre-filled rows an earlier program laid out otherwise); must
    // be idempotent. `notes` may be null; what it leaves undone goes there. Every row
    // it writes is counted as brought up to date, so it writes only the rows whose
    // values change (a row written over with its own values would be counted too).
    std::function<bool(QSqlDatabase&, QString* error, QStringList* notes)> upgrade;
    // Extra statements (indexes) run after creation and on every upgrade; must be idempotent.
    QStringList indexes;
    // A unique index that rows stored before it existed may break. `clashes` lists
    // those rows, one text naming each; while it finds any, the index is left out,
    // the rows are named in the notes, and the rest of the upgrade goes on. The
    // first apply after they are mended makes the index.
    struct GuardedIndex {
        QString name;
        QString create;   // idempotent
        QString clashes;  // one text column per offending row
    };
    QList<GuardedIndex> guardedIndexes;
};

enum class DbKind { Start, Year };

struct SchemaModule {
    QString name;      // "core", "parties", ...
    DbKind kind = DbKind::Year;
    int version = 1;   // raised when the module adds tables or columns
    std::function<QList<TableDef>()> tables;
    // The masters among the module's tables, and every column of its tables that
    // names a master (or looks as if it did, with the reason it is not one).
    QList<MasterDef> masters;
    QList<TableNames> references;
};

// What an apply wrote into a database, by kind; nothing at all on one that was up
// to date.
struct SchemaChanges {
    int tables = 0;   // created, with their pre-filled rows
    int columns = 0;
    int rows = 0;     // pre-filled rows added to a table that was there
    int indexes = 0;
    int versions = 0; // modules whose version was recorded
    QMap<QString, int> changedRows;  // table -> rows its own upgrade work changed
    bool any() const;
    // One line per kind written, with its count ("96 indexes added").
    QStringList lines() const;
};

class Schema {
public:
    // Creates every missing table (with its pre-filled rows) and every missing
    // column of the modules of the given kind, in one transaction. Idempotent.
    // `notes` receives what was left undone and why (a guarded index left out);
    // `changes`, what was written.
    static bool apply(QSqlDatabase& db, const QList<SchemaModule>& modules, DbKind kind, QString* error,
                      QStringList* notes = nullptr, SchemaChanges* changes = nullptr);
    // The version recorded for a module in this database, 0 when none.
    static int recordedVersion(const QSqlDatabase& db, const QString& module);
    static QString createStatement(const TableDef& t);
};

} // namespace velto
