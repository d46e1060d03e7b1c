#pragma once
// The table side of a master screen: which table, key and name it keeps, which of
// its rows are built in, which tables must not still use a row before it may be
// deleted, and the statements that read and write it. No widgets: MasterScreen
// drives it, and it can be tested on its own.
//
// A save and a delete each run in one write transaction, and every check whose
// answer another workstation could change (the name is free, the typed key is free,
// no row uses the record) runs inside it, together with taking the new key: the
// questions come before, the messages after (the outcome carries them).
//
// Table and column names come only from the declaration a screen writes in code
// (checked to be plain identifiers); every value goes into SQL as a bound parameter.
#include "core/platform/messages.h"
#include "core/platform/schema.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

namespace velto {

class clsProd;

// A row still in use elsewhere: a row of `table` whose `column` holds the key (and
// that meets `condition`, a fixed SQL condition without values, such as
// "IsExpense = 1") refuses the delete with `message`. A table that keeps the
// record by its name (the cash-flow ledger keeps parties by name) is checked with
// `by` Name: the column and the stored name are compared trimmed, letter case ignored.
// A screen lists its own checks; every other stored column that names the master
// (masterrefs.h) is checked after them. A master numbered within another row (a
// consignee within its party) is found by `scope`, the column holding that row's key,
// and the key together.
struct InUseCheck {
    using By = RefBy;
    QString table;
    QString column;
    QString condition;
    QString message;
    By by = By::Key;
    QString scope;
};

// The checks of a master's Delete: the screen's own (`own`, in their order), then one
// for every other stored column declared to name the master (masterrefs.h), worded
// by `usedInForm` with %1 the screen where such rows are made.
QList<InUseCheck> inUseChecksOf(const QString& masterTable, const QList<InUseCheck>& own, const QString& usedInForm);
// The index of the first check that finds a row naming the master: by `key`, or for
// the checks by name by `name` (trimmed); the checks with a scope by `scope` and `key`.
// -1 when none does; *failed (with *why, a message for the user) when a query failed
// or the declarations are not loaded.
int firstInUseOf(clsProd& p, const QList<InUseCheck>& checks, const QVariant& key, const QString& name, bool* failed,
                 QString* why = nullptr, const QVariant& scope = {});

// Texts of one master screen (the screens' own words; the defaults are the common ones).
struct MasterMessages {
    QString nameEmpty = QStringLiteral("Please Enter the Name.....");
    MsgIcon nameEmptyIcon = MsgIcon::Critical;
    QString duplicate = QStringLiteral("An Entry Already Exists...Try Another!");
    QString duplicateOnModify;  // when Modify words it otherwise; empty: `duplicate`
    MsgIcon duplicateIcon = MsgIcon::Critical;
    QString confirmSave = QStringLiteral("Are You Sure To Save?");
    QString confirmModify = QStringLiteral("Are You Sure To Modify?");
    QString confirmModifyTitle;  // empty: the screen's title
    MsgIcon confirmModifyIcon = MsgIcon::Question;
    // A typed key (keyTyped) that is empty or 0, and one that a row has already.
    QString keyEmpty = QStringLiteral("Please Enter the Id.....");
    QString duplicateKey = QStringLiteral("An Entry Already Exists...Try Another!");
    QString modifyBuiltIn = QStringLiteral("This record cannot be Modified!!!");
    QString deleteBuiltIn = QStringLiteral("This record cannot be Deleted!!!");
    QString confirmDelete = QStringLiteral("Are You Sure To Delete ?");
    MsgIcon confirmDeleteIcon = MsgIcon::Question;
    QString saved = QStringLiteral("Records Saved!");
    QString modified = QStringLiteral("Records Modified!");
    QString deleted = QStringLiteral("Records Deleted .");
    QString noRecords = QStringLiteral("No Records to Display!");
    // The refusal of a delete by a stored row that the screen's own checks do not
    // name: %1 is the screen where such rows are made.
    QString usedIn = QStringLiteral("This record cannot be deleted, Since this record is being used in '%1' Screen !!!");
    // Told when a write did not happen (the change was rolled back).
    QString notSaved = QStringLiteral("The record was not saved.");
    QString notModified = QStringLiteral("The record was not modified.");
    QString notDeleted = QStringLiteral("The record was not deleted.");
};

struct MasterDecl {
    QString table;
    QString keyColumn;
    QString nameColumn;
    // Fixed condition of the rows the screen browses and lists (its user rows,
    // such as "ExpenseCode > 4"); empty for all rows. Keys and uniqueness always
    // cover the whole table.
    QString rowFilter;
    // Order of the browse set; the key when empty (a new row is then the last).
    QString browseOrder;
    QList<int> builtInKeys;
    QList<InUseCheck> inUse;  // run in this order
    MasterMessages messages;
    bool showLastOnOpen = false;   // open on the last row instead of the first
    bool newOnEmptyTable = true;   // an empty table: "No Records to Display!", then New
    bool correspondence = false;   // records take correspondence files (lblCorres)
    bool searchReport = false;     // the "Click me for Search Report" label
    // The user may type the key of a new row (New only proposes one); the key is
    // kept when no row has it.
    bool keyTyped = false;
    // Names may repeat (the screen asks before it saves a name already used).
    bool uniqueName = true;
};

using ColumnValues = QList<QPair<QString, QVariant>>;

// What a save or delete came to, or a step of it that runs inside its transaction.
struct MasterOutcome {
    enum class Status { Done, Refused, Failed };
    enum class Reason { None, NameTaken, KeyTaken, InUse, Gone, Other };
    Status status = Status::Done;
    Reason reason = Reason::None;
    QString text;  // Refused: the message for the user; Failed: why it failed
    int key = 0;   // Done: the key of the row written or deleted

    bool done() const { return status == Status::Done; }
    static MasterOutcome ok() { return {}; }
    static MasterOutcome refused(const QString& message, Reason why = Reason::Other)
    {
        return {Status::Refused, why, message, 0};
    }
    static MasterOutcome failed(const QString& why) { return {Status::Failed, Reason::None, why, 0}; }
    MsgIcon icon = MsgIcon::Critical;  // Refused: the icon of its message
};

// A step of the screen run inside the transaction once the row is written (its own
// checks, sub-rows, renamed names); anything but Done rolls the whole of it back.
using MasterStep = std::function<MasterOutcome(int key)>;
// A step run inside the save's transaction before the row is written, while the row
// is still as stored (a rename carried into the ledger by the old name); it may add
// values decided from the stored row.
using MasterPrepare = std::function<MasterOutcome(int key, ColumnValues& values)>;

class MasterTable {
public:
    MasterTable(clsProd& prod, const MasterDecl& decl) : m_p(prod), m_d(decl) {}

    static bool isIdentifier(const QString& name);
    // False (with the reason) when a table or column name is not a plain identifier.
    static bool validate(const MasterDecl& decl, QString* why);

    QString browseSql() const;
    QString nameListSql() const;  // key, name; ascending name
    QString rowSql() const;       // one row by key

    // The key New shows (MaxPlusOneKey): above the table's largest key and every key
    // it ever gave out. A proposal only; 0 when it could not be read (*why).
    int proposedKey(QString* why = nullptr);
    // True when another row (key other than ownKey) has this name, compared as the
    // database compares text (letter case ignored). *failed when the query failed.
    bool nameInUse(const QString& name, int ownKey, bool* failed);
    bool isBuiltIn(int key) const { return m_d.builtInKeys.contains(key); }
    // The screen's own in-use checks in their order, then one for every other stored
    // column declared to name this master (worded with messages.usedIn).
    QList<InUseCheck> inUseChecks() const;
    // The index in inUseChecks() of the first check that finds the row (by its key or
    // its stored name, read here when a check needs it), -1 when none does. *failed
    // when a query failed or the declarations are not loaded (the caller keeps the row).
    int firstInUse(int key, bool* failed, QString* why = nullptr);
    // The message of the first in-use check that finds the row; a check whose query
    // fails refuses as well (fails closed). Empty when the row may go.
    QString inUseRefusal(int key);

    // Adds a row (adding: key 0 takes the next key, a typed key is kept when free)
    // or rewrites the row of key, in one write transaction (joined when the caller
    // has one open): the name must be free, then the key is taken, the row written
    // (the name and the other columns' values) and `more` run; `prepare` runs just
    // before the row is written. The outcome's key is the key written. A row to
    // rewrite that another workstation deleted first is refused (Reason::Gone, the
    // save's text: masterGoneText) naming `shown` (the name when empty), before any
    // check or step runs.
    MasterOutcome save(bool adding, int key, const QString& name, const ColumnValues& values,
                       const MasterStep& more = {}, const MasterPrepare& prepare = {}, const QString& shown = QString());
    // Deletes the row of key in one write transaction: `before` (the screen's own
    // refusals) and the in-use checks (by the key, or by the row's stored name for
    // the checks by name, whatever a screen's name box holds), then `related` (rows
    // deleted with it), then the row itself; its key is never proposed again. A row
    // another workstation deleted first is refused (Reason::Gone) naming `shown`
    // (the key when empty), before any step runs.
    MasterOutcome remove(int key, const MasterStep& before = {}, const MasterStep& related = {},
                         const QString& shown = QString());

    // Writes that run inside the caller's transaction; they fail when no row changed.
    bool updateRow(int key, const ColumnValues& values, QString* why);
    bool deleteRow(int key, QString* why);

    const MasterDecl& decl() const { return m_d; }

    // Inside the caller's write transaction: refused (Reason::Gone) naming `shown`
    // (the key when empty) when another workstation deleted the row of key, with the
    // Delete's text (masterDeleteGoneText) when deleting, else the save's (masterGoneText).
    MasterOutcome refuseGone(int key, const QString& shown, bool deleting);

private:
    bool insertRow(int key, const ColumnValues& values, QString* why);

    clsProd& m_p;
    const MasterDecl& m_d;
};

} // namespace velto
