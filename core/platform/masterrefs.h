#pragma once
// Which stored columns name a master (a party, an item, a store, a cost centre, ...).
// Each schema module declares them beside its tables (SchemaModule::references); the program, the
// year tool and the tests install the declarations of every module once at start.
// Three things read them:
//   - a master's Delete refuses while any stored row names the master;
//   - a document's save refuses, inside its transaction, a master that another
//     workstation deleted after the screen read it (refuseMissingMasters);
//   - the year check lists rows that name a master that no longer exists.
//
// Table and column names come only from the declarations in code (checked to be
// plain identifiers when installed); every value goes into SQL as a bound parameter.
#include "core/platform/docsave.h"
#include "core/platform/schema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace velto {

struct MasterRef {
    QString table;
    QString column;
    QString master;
    QString screen;
    RefBy by = RefBy::Key;
    QString condition;
    QString scope;  // the column of the same row naming the master's scope (ColumnNames::scope)
};

// A column excused from being a reference, with the reason (for the declaration test).
struct ExcusedColumn {
    QString table;
    QString column;
    QString reason;
};

class MasterReferences {
public:
    // Collects the declarations of the year database's modules. A declaration that
    // names an unknown master, or a name that is not a plain identifier, ends the
    // program: it is a fault of the code, found by every test run.
    static void install(const QList<SchemaModule>& modules);
    static bool installed();

    static const QList<MasterDef>& masters();
    static const MasterDef* master(const QString& table);  // nullptr when the table is no master
    static const QList<MasterRef>& all();
    static QList<MasterRef> to(const QString& masterTable);  // in declaration order
    static const QList<ExcusedColumn>& excused();

    // The text used when the declarations are not installed: checks that need them fail closed.
    static QString notInstalledText();
};

// A master that a save names: its table, its key (or its name, with `by` Name) and
// what the screen shows of it. A key of 0, null or blank names nothing; a text key
// is compared trimmed.
struct NamedMaster {
    QString master;
    QVariant key;
    QString shown;        // the name on the screen; empty: the key is shown instead
    int line = -1;        // the line of the document that names it; -1: the header
    QString field;        // the header field that names it ("vendor", "store"), for the screen's focus
    RefBy by = RefBy::Key;
    QVariant scope;       // a master numbered within another row: that row's key (0 or blank: names nothing)
};

// Inside a save's transaction: refuses the first named master that no longer exists,
// "The vendor Zen Metals no longer exists: another workstation may have deleted it.
// Nothing was saved.", with the line or field that named it. A read that fails
// fails the save. Each master is looked up once, however many lines name it.
DocOutcome refuseMissingMasters(const QSqlDatabase& db, const QList<NamedMaster>& named);

// The first declared column (in declaration order) whose rows name this row of a
// master by its key, and for a master numbered within another row by that row's key
// `scope` as well: the declaration, for the screen a refusal names; nullopt when none
// does, or when a query failed (*failed, with the reason in *why). Reads only.
std::optional<MasterRef> referenceNaming(const QSqlDatabase& db, const QString& master, const QVariant& key,
                                         const QVariant& scope, bool* failed, QString* why = nullptr);

// The stored rows that name a master that does not exist, as the year check reports
// them: at most maxListed, one sentence each ("FundTrans Id 7, SlNo 1: PartyName
// 'Old Co' names no customer."), and how many there are in all. Reads only.
struct DanglingReport {
    qint64 count = 0;
    QStringList rows;
    QString error;  // a query that could not run
    bool ok() const { return count == 0 && error.isEmpty(); }
};
DanglingReport danglingReferences(const QSqlDatabase& db, int maxListed = 100);

// The refusal text for one master that is gone.
QString masterGoneText(const MasterDef& m, const QString& shown);
// The refusal of a Delete whose master another workstation deleted a moment before:
// "The customer Zen Metals no longer exists: another workstation has deleted it already."
QString masterDeleteGoneText(const MasterDef& m, const QString& shown);

} // namespace velto
