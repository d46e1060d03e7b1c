#pragma once
// The table side of a master screen: which table, key and name it keeps, which of
// its rows are built in, which tables must not still use a row before it may be
// deleted, and the statements that read and write it. No widgets: MasterScreen
// drives it, and it can be tested on its own.
//
// Table and column names come only from the declaration a screen writes in code
// (checked to be plain identifiers); every value goes into SQL as a bound parameter.
#include "core/platform/messages.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace velto {

class clsProd;

// A row still in use elsewhere: a row of `table` whose `column` holds the key (and
// that meets `condition`, a fixed SQL condition without values, such as
// "IsExpense = 1") refuses the delete with `message`. A table that keeps the
// record by its name (the cash-flow ledger keeps parties by name) is checked with
// `by` Name: the column and the shown name are compared trimmed, letter case ignored.
struct InUseCheck {
    enum class By { Key, Name };
    QString table;
    QString column;
    QString condition;
    QString message;
    By by = By::Key;
};

// Texts of one master screen (the screens' own words; the defaults are the common ones).
struct MasterMessages {
    QString nameEmpty = QStringLiteral("Please Enter the Name.....");
    MsgIcon nameEmptyIcon = MsgIcon::Critical;
    QString duplicate = QStringLiteral("An Entry Already Exists...Try Another!");
    QString duplicateOnModify;  // when Modify words it otherwise; empty: `duplicate`
    MsgIcon duplicateIcon = MsgIcon::Critical;
    QString confirmSave = QStringLiteral("Are You Sure To Save?");
    QString confirmModify = QStringLiteral("Are You Sure To Modify?");
    QString modifyBuiltIn = QStringLiteral("This record cannot be Modified!!!");
    QString deleteBuiltIn = QStringLiteral("This record cannot be Deleted!!!");
    QString confirmDelete = QStringLiteral("Are You Sure To Delete ?");
    MsgIcon confirmDeleteIcon = MsgIcon::Question;
    QString saved = QStringLiteral("Records Saved!");
    QString modified = QStringLiteral("Records Modified!");
    QString deleted = QStringLiteral("Records Deleted .");
    QString noRecords = QStringLiteral("No Records to Display!");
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
    // Names may repeat (the screen asks before it saves a name already used).
    bool uniqueName = true;
    // The user types the key of a new row (New only proposes one); a key already
    // used refuses the save instead of taking the next free key.
    bool keyTyped = false;
};

using ColumnValues = QList<QPair<QString, QVariant>>;

class MasterTable {
public:
    MasterTable(clsProd& prod, const MasterDecl& decl) : m_p(prod), m_d(decl) {}

    static bool isIdentifier(const QString& name);
    // False (with the reason) when a table or column name is not a plain identifier.
    static bool validate(const MasterDecl& decl, QString* why);

    QString browseSql() const;
    QString nameListSql() const;  // key, name; ascending name
    QString rowSql() const;       // one row by key

    // MaxPlusOneKey: 1 + the largest key of the whole table (1 when empty); 0 when
    // the read failed.
    int nextKey();
    // True when another row (key other than ownKey) has this name, compared as the
    // database compares text (letter case ignored). *failed when the query failed.
    bool nameInUse(const QString& name, int ownKey, bool* failed);
    bool isBuiltIn(int key) const { return m_d.builtInKeys.contains(key); }
    // The index of the first in-use check that finds the row (by its key or its
    // name), -1 when none does. *failed when a query failed (the caller keeps the row).
    int firstInUse(int key, const QString& name, bool* failed);
    // The message of the first in-use check that finds the row; a check whose query
    // fails refuses as well (fails closed). Empty when the row may go.
    QString inUseRefusal(int key, const QString& name = QString());
    // True when a row with this key exists. *failed when the query failed.
    bool keyExists(int key, bool* failed);

    // Writes run inside the caller's transaction. insertRow takes the key again
    // from the table (so two workstations cannot write the same key), or, when the
    // declaration has typed keys, writes typedKey and fails when it is taken; it
    // returns the key written, 0 on failure. updateRow and deleteRow fail when no
    // row changed.
    int insertRow(const ColumnValues& values, QString* why, int typedKey = 0);
    bool updateRow(int key, const ColumnValues& values, QString* why);
    bool deleteRow(int key, QString* why);

    const MasterDecl& decl() const { return m_d; }

private:
    clsProd& m_p;
    const MasterDecl& m_d;
};

// The number at the start of a text, as the boxes store it ("12abc" -> 12, "" -> 0).
double leadingValue(const QString& text);

} // namespace velto
