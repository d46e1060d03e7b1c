/*
 * Describes the store, category, process and machine masters as data, and changes or deletes
 * measurement units directly. The four declarations run no query: they name the table, its key and
 * name columns, the tables that block a deletion, and the texts to show. Units are found by their
 * typed code and not by a numeric id, so changing a code can cut off the rows that hold it. Both
 * unit functions therefore open a transaction, test that the unit is still there and whether it is
 * in use, write one row, and commit last.
 */
#include "masters/items/inventorymasters.h"

#include <optional>

#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"
#include "core/platform/transaction.h"

namespace velto::items {

// Message fields that are not set here keep the defaults of MasterMessages, which is why the
// declarations differ in how many texts they give.
MasterDecl storesDeclaration()
{
    MasterDecl d;
    d.table = QStringLiteral("Stores");
    d.keyColumn = QStringLiteral("StoreId");
    d.nameColumn = QStringLiteral("StoreName");
    d.showLastOnOpen = true;
    d.correspondence = true;
    // Each entry names a table and the column in it that refers to the store, with the text for a
    // deletion it blocks. The default-store entry has its own text because the user must go to
    // another screen to release the store.
    d.inUse = {
        {QStringLiteral("StoreMAP"), QStringLiteral("StoreId"), QString(),
         QStringLiteral("This record cannot be deleted, Since this Store mapped in Default Stores \n"
                        "(see: Master--> My Company Details --> More Details) !!!")},
        {QStringLiteral("StoreAdd"), QStringLiteral("StoreId"), QString(),
         QStringLiteral("This record cannot be deleted, Since this Store is already in Use !!!")},
    };
    // The %1 stays open for a screen name, unlike the finished texts above.
    d.messages.usedIn = QStringLiteral("This record cannot be deleted, Since this Store is being used in '%1' Screen !!!");
    d.messages.nameEmpty = QStringLiteral("Please Enter the Store Name.....");
    d.messages.nameEmptyIcon = MsgIcon::Information;
    return d;
}

MasterDecl categoryDeclaration()
{
    MasterDecl d;
    d.table = QStringLiteral("Category");
    d.keyColumn = QStringLiteral("CategoryCode");
    d.nameColumn = QStringLiteral("CategoryName");
    // Other code relies on category codes by number: the process flow, for one, finds tools by
    // CategoryCode = 4. Changing or removing one of these rows would upset such lookups, so both
    // are refused with the two built-in texts below.
    d.builtInKeys = {1, 2, 3, 4, 5, 6, 7, 8};
    d.newOnEmptyTable = false;
    d.inUse = {
        {QStringLiteral("Item"), QStringLiteral("CategoryCode"), QString(),
         QStringLiteral("This record cannot be deleted, Since this category is being used in 'Item' Screen !!!")},
        {QStringLiteral("PurchPOsub"), QStringLiteral("CategoryCode"), QString(),
         QStringLiteral("This record cannot be deleted, Since this category is being used in 'Purchase Order' Screen !!!")},
        {QStringLiteral("PurchaseSub"), QStringLiteral("CategoryCode"), QString(),
         QStringLiteral("This record cannot be deleted, Since this category is being used in 'Purchase' Screen !!!")},
    };
    d.messages.usedIn = QStringLiteral("This record cannot be deleted, Since this category is being used in '%1' Screen !!!");
    d.messages.nameEmpty = QStringLiteral("Please Enter the Category Name.....");
    d.messages.nameEmptyIcon = MsgIcon::Information;
    d.messages.modifyBuiltIn = QStringLiteral("You cannot Modify this Category!!!");
    d.messages.deleteBuiltIn = QStringLiteral("You cannot Delete this Category!!!");
    return d;
}

// Process names are also used as a lookup key, since the flow of a part is typed by name and
// turned into an id. This declaration replaces nearly all the standard texts with its own wording.
MasterDecl processDeclaration()
{
    MasterDecl d;
    d.table = QStringLiteral("ProcessId");
    d.keyColumn = QStringLiteral("ProcID");
    d.nameColumn = QStringLiteral("ProcName");
    d.showLastOnOpen = true;
    d.inUse = {{QStringLiteral("EstimateSub"), QStringLiteral("ProcId"), QString(),
                QStringLiteral("This record cannot be deleted, Since this Process Name is being used in 'Estimate' Screen!!!")}};
    // This must be a reference: the texts are set through m but returned inside d, and a copy
    // would lose them.
    MasterMessages& m = d.messages;
    m.usedIn = QStringLiteral("This record cannot be deleted, Since this Process Name is being used in '%1' Screen!!!");
    m.nameEmpty = QStringLiteral("Please Enter the Process Name");
    m.nameEmptyIcon = MsgIcon::Information;
    m.duplicate = QStringLiteral("An Entry Already Exists...Try Another.");
    m.duplicateOnModify = QStringLiteral("An Entry Already Exists... Try Another.");
    m.duplicateIcon = MsgIcon::Information;
    m.confirmSave = QStringLiteral("Are You Sure To Save");
    m.confirmModify = QStringLiteral("Are You Sure To Modify");
    m.confirmModifyIcon = MsgIcon::None;
    m.confirmDelete = QStringLiteral("Are You Sure To Delete");
    m.saved = QStringLiteral("Records Added");
    m.modified = QStringLiteral("Records Modified...");
    m.deleted = QStringLiteral("Records Deleted");
    return d;
}

MasterDecl machineDeclaration()
{
    MasterDecl d;
    d.table = QStringLiteral("Machine");
    d.keyColumn = QStringLiteral("MachId");
    d.nameColumn = QStringLiteral("MachName");
    d.showLastOnOpen = true;
    d.correspondence = true;
    // The column is called Machine in one table and MachId in the other, so each entry gives its
    // own column name and does not rely on keyColumn.
    d.inUse = {
        {QStringLiteral("DailyProd"), QStringLiteral("Machine"), QString(),
         QStringLiteral("This record cannot be deleted, Since this Machine Name is being used in 'Production Log' Screen !!!")},
        {QStringLiteral("BrkDown"), QStringLiteral("MachId"), QString(),
         QStringLiteral("This record cannot be deleted, Since this Machine Name is being used in 'Breakdown Maintenance' "
                        "Screen !!!")},
    };
    MasterMessages& m = d.messages;
    m.usedIn = QStringLiteral("This record cannot be deleted, Since this Machine Name is being used in '%1' Screen !!!");
    m.nameEmpty = QStringLiteral("Please Enter the Machine Name .....");
    m.confirmDelete = QStringLiteral("Are You sure to delete this Machine with the Maintainance Schedules?");
    m.duplicateOnModify = QStringLiteral("An Entry Already Exists... Try Another!");
    m.confirmSave = QStringLiteral("Are You Sure To Save ?");
    m.confirmModify = QStringLiteral("Are You Sure To Modify ?");
    m.confirmModifyTitle = QStringLiteral("Modification Confirmation");
    m.saved = QStringLiteral("Records Saved.");
    m.modified = QStringLiteral("Records Modified.");
    return d;
}

// An empty result means the unit is free. A failed read also returns its reason as text, so a
// caller that stops on any text does not take an unreadable table for an unused unit.
QString unitInUseRefusal(clsProd& p, const QString& code, UnitChange change)
{
    const QString form = change == UnitChange::Delete
                             ? QStringLiteral("This record cannot be deleted, Since this Measurement Unit is being used in '%1' Screen!!!")
                             : QStringLiteral("This code cannot be changed, Since this Measurement Unit is being used in '%1' Screen!!!");
    // The form is used twice: filled in with 'Item' for the check given here, and passed on with
    // its %1 still open.
    const QList<InUseCheck> checks = inUseChecksOf(
        QStringLiteral("Measurement"),
        {{QStringLiteral("Item"), QStringLiteral("MeasureUnit"), QString(), form.arg(QStringLiteral("Item"))}}, form);
    bool failed = false;
    QString why;
    // The result is a position in checks, negative when no check found a use, so the message must
    // be taken from this same list.
    const int i = firstInUseOf(p, checks, code.trimmed(), QString(), &failed, &why);
    if (failed)
        return why;
    return i < 0 ? QString() : checks.at(i).message;
}

namespace {

// The database's own error comes first; the given text covers a failure that left none.
MasterOutcome unitWriteFailed(clsProd& p, const QString& otherwise)
{
    return MasterOutcome::failed(p.lastError().isEmpty() ? otherwise : p.lastError());
}

// Inside the transaction: the unit shown may have been deleted on another workstation
// a moment before. Refused as gone (the screen reads the units again), not failed.
std::optional<MasterOutcome> unitGone(clsProd& p, const QString& code, bool deleting)
{
    // Looks for the code exactly as passed, without trimming, because it is the key of the stored
    // row. An empty optional means the unit is there and the caller may go on; otherwise the
    // outcome is to be returned as it is.
    const bool there = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Measurement WHERE MeasureCode = ?"), {code});
    if (p.lastFailed())
        return unitWriteFailed(p, QStringLiteral("the units could not be read"));
    if (there)
        return std::nullopt;
    // The master may not be registered, which gives a null pointer. The stand-by definition
    // carries just the word "unit", so the message can still be put together.
    const MasterDef* unit = MasterReferences::master(QStringLiteral("Measurement"));
    const MasterDef def = unit ? *unit : MasterDef{{}, {}, {}, QStringLiteral("unit")};
    return MasterOutcome::refused(deleting ? masterDeleteGoneText(def, code) : masterGoneText(def, code.trimmed()),
                                  MasterOutcome::Reason::Gone);
}

} // namespace

// The order decides which message the user gets: unit gone, then code taken, then code in use. The
// new code and name are trimmed, while storedCode is used as it is to find the row.
MasterOutcome modifyUnit(clsProd& p, const QString& storedCode, const QString& code, const QString& name)
{
    Tx tx(p);
    if (!tx.ok())
        return MasterOutcome::failed(QString());  // told through clsProd's channel
    if (std::optional<MasterOutcome> gone = unitGone(p, storedCode, false))
        return *gone;
    // The second condition leaves out the unit's own row. Without it, changing just the name of KG
    // would find KG itself and be refused as a duplicate.
    const bool duplicate =
        p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Measurement WHERE MeasureCode = ? AND MeasureCode <> ?"), {code.trimmed(), storedCode});
    if (p.lastFailed())
        return unitWriteFailed(p, QStringLiteral("the units could not be read"));
    if (duplicate) {
        MasterOutcome out = MasterOutcome::refused(QStringLiteral("An Entry Already Exists... Try Another."),
                                                   MasterOutcome::Reason::NameTaken);
        out.icon = MsgIcon::Information;
        return out;
    }
    // Rows keep a unit by its code (letters compared without regard to case): the code
    // is fixed while any names it. Checked under the write lock.
    if (code.trimmed().compare(storedCode.trimmed(), Qt::CaseInsensitive) != 0)
        if (const QString refusal = unitInUseRefusal(p, storedCode, UnitChange::Code); !refusal.isEmpty())
            return MasterOutcome::refused(refusal, MasterOutcome::Reason::InUse);
    // The row is found by its old code, as the new one is not stored yet.
    if (!p.updateOne(QStringLiteral("UPDATE Measurement SET MeasureCode = ?, MeasureName = ? WHERE MeasureCode = ?"),
                     {code.trimmed(), name.trimmed(), storedCode}))
        return unitWriteFailed(p, QStringLiteral("the unit is no longer there"));
    if (!tx.commit())
        return MasterOutcome::failed(tx.error().isEmpty() ? QStringLiteral("the commit failed") : tx.error());
    return MasterOutcome::ok();
}

// Follows the same steps as modifyUnit, without the duplicate test. The use check has to run in
// this transaction, ahead of the delete, so that no row is left with a unit that no longer exists.
MasterOutcome removeUnit(clsProd& p, const QString& code)
{
    Tx tx(p);
    if (!tx.ok())
        return MasterOutcome::failed(QString());  // told through clsProd's channel
    if (std::optional<MasterOutcome> gone = unitGone(p, code, true))
        return *gone;
    // Under the write lock: a row may have taken the unit since the screen showed it.
    if (const QString refusal = unitInUseRefusal(p, code); !refusal.isEmpty())
        return MasterOutcome::refused(refusal, MasterOutcome::Reason::InUse);
    if (!p.updateOne(QStringLiteral("DELETE FROM Measurement WHERE MeasureCode = ?"), {code}))
        return unitWriteFailed(p, QStringLiteral("the unit is no longer there"));
    // Success is reported only after the commit; until then the delete is not final.
    if (!tx.commit())
        return MasterOutcome::failed(tx.error().isEmpty() ? QStringLiteral("the commit failed") : tx.error());
    return MasterOutcome::ok();
}

} // namespace velto::items
