/*
 * Holds the item master's rules for deletion, category changes and units. itemDeclaration hands
 * the table, its columns and the in-use checks to the shared master code, and deleteItemRelated
 * clears the rows that go with a deleted item. categoryLockRefusal decides whether an item may
 * leave its category; changeItemCategory calls it inside its own transaction and then writes. The
 * unit helpers compare units, settle the conversion and limit the characters of a unit's text.
 */
#include "masters/items/itemrules.h"

#include "core/platform/clsprod.h"
#include "core/platform/decimal.h"
#include "core/platform/masterrefs.h"
#include "core/platform/transaction.h"

namespace velto::items {

namespace {

QString usedIn(const QString& screen)
{
    return QStringLiteral("This record cannot be deleted, Since this item is being used in '%1' Screen!!!").arg(screen);
}

} // namespace

// Built on the first call and shared by reference afterwards. AssmblyDef is checked twice, once
// for the item as a part (ItemId) and once as the assembly itself (AssmblyID). CompMaster is
// checked by RMId only: the item's own component record, found by ItemId, does not block the
// Delete but is removed by deleteItemRelated.
const QList<InUseCheck>& itemDeletionChecks()
{
    static const QList<InUseCheck> checks = {
        {QStringLiteral("CompMaster"), QStringLiteral("RMId"), QString(), usedIn(QStringLiteral("Component Master"))},
        {QStringLiteral("PurchPOsub"), QStringLiteral("ItemId"), QString(), usedIn(QStringLiteral("Purchase Order"))},
        {QStringLiteral("PurchaseSub"), QStringLiteral("ItemId"), QString(), usedIn(QStringLiteral("Purchase Bills"))},
        {QStringLiteral("AssmblyDef"), QStringLiteral("ItemId"), QString(), usedIn(QStringLiteral("Bill of Materials"))},
        {QStringLiteral("DailyProd"), QStringLiteral("ItemId"), QString(), usedIn(QStringLiteral("Production Log"))},
        {QStringLiteral("QuoteSub"), QStringLiteral("ItemId"), QString(), usedIn(QStringLiteral("Quotation"))},
        {QStringLiteral("MfgPOsub"), QStringLiteral("ItemId"), QString(),
         usedIn(QStringLiteral("Purchase Order - Sales"))},
        {QStringLiteral("LabPOsub"), QStringLiteral("ItemId"), QString(),
         usedIn(QStringLiteral("Purchase Order - Labour"))},
        {QStringLiteral("DcInvSub"), QStringLiteral("ItemId"), QString(), usedIn(QStringLiteral("DC - Sales"))},
        {QStringLiteral("DcIncomingsub"), QStringLiteral("ItemId"), QString(),
         usedIn(QStringLiteral("DC Inwards - Labour"))},
        {QStringLiteral("DcSubConOutgoingSub"), QStringLiteral("ItemId"), QString(),
         usedIn(QStringLiteral("DC Inwards - Subcontract"))},
        {QStringLiteral("InspectionInde"), QStringLiteral("ItemId"), QString(),
         usedIn(QStringLiteral("Inspection-Individual Samples"))},
        {QStringLiteral("AssmblyDef"), QStringLiteral("AssmblyID"), QString(), usedIn(QStringLiteral("Bill Of Materials"))},
        {QStringLiteral("InspectionIn"), QStringLiteral("ItemId"), QString(), usedIn(QStringLiteral("Inspection-Common"))},
        {QStringLiteral("Estimate"), QStringLiteral("ItemId"), QString(), usedIn(QStringLiteral("Estimation"))},
        {QStringLiteral("StoreAddSub"), QStringLiteral("ItemId"), QString(),
         usedIn(QStringLiteral("Store Transfer Note"))},
    };
    return checks;
}

MasterDecl itemDeclaration()
{
    MasterDecl d;
    d.table = QStringLiteral("Item");
    d.keyColumn = QStringLiteral("ItemId");
    d.nameColumn = QStringLiteral("ItemCode");
    d.inUse = itemDeletionChecks();
    // Passing "%1" as the screen name leaves the placeholder open in the text, to be filled with a
    // screen later.
    d.messages.usedIn = usedIn(QStringLiteral("%1"));
    d.messages.nameEmpty = QStringLiteral("Enter the Item Code/Part No. / Drg. No.....");
    d.messages.noRecords = QStringLiteral("No Records to Display!");
    d.correspondence = true;
    d.showLastOnOpen = true;
    return d;
}

// Stops at the first failure with the earlier deletes already made, so the caller must roll its
// transaction back on false. The table names come from the fixed list in the loop; only the id is
// bound.
bool deleteItemRelated(clsProd& p, int itemId, QString* why)
{
    for (const char* table : {"CompMaster", "Itemsub", "ProcessFlowChart"}) {
        if (!p.update_rec(QStringLiteral("DELETE FROM %1 WHERE ItemId = ?").arg(QLatin1String(table)), {itemId})) {
            if (why)
                *why = p.lastError();
            return false;
        }
    }
    return true;
}

// The category is looked up by its code and the units by their trimmed text, while the refusal
// shows them as the screen does. Only the text survives the change to a MasterOutcome; the field
// names are dropped.
MasterOutcome refuseGoneItemMasters(clsProd& p, int category, const QString& categoryName, const QString& stockUnit,
                                    const QString& orderUnit)
{
    const DocOutcome o = refuseMissingMasters(
        p.dbconnection, {{QStringLiteral("Category"), category, categoryName, -1, QStringLiteral("category")},
                         {QStringLiteral("Measurement"), stockUnit.trimmed(), stockUnit, -1, QStringLiteral("unit")},
                         {QStringLiteral("Measurement"), orderUnit.trimmed(), orderUnit, -1, QStringLiteral("orderUnit")}});
    // A refusal is told apart from a failure first, since ok() is false for both.
    if (o.refusedToUser())
        return MasterOutcome::refused(o.text);
    return o.ok() ? MasterOutcome::ok() : MasterOutcome::failed(o.text);
}

QString categoryLockRefusal(clsProd& p, int itemId, int newCategory, bool* failed)
{
    // Cleared at the start so that the early returns below do not leave a caller's old value
    // standing.
    if (failed)
        *failed = false;
    const QVariant stored = p.Retrieve_Id(QStringLiteral("SELECT CategoryCode FROM Item WHERE ItemId = ?"), {itemId});
    if (p.lastFailed()) {
        if (failed)
            *failed = true;
        return QStringLiteral("The item's category could not be read, so it is kept.");
    }
    // A null category reads as 0, matches no case below and so is not locked.
    const int old = stored.toInt();
    // An unchanged category returns before the use queries, so an item in use can still be saved
    // with the category it has.
    if (old == newCategory)
        return QString();
    QString sql, kind, screen, as;
    // The stored category picks the question, not the new one. Raw material 12 moving to Tools is
    // sought as RMId = 12 in CompMaster, and a hit gives "It should be 'Raw Material' Only"; a
    // component is sought in the same table by ItemId.
    switch (old) {
    case RawMaterial:
        sql = QStringLiteral("SELECT 1 FROM CompMaster WHERE RMId = ?");
        kind = QStringLiteral("Raw Material"), screen = QStringLiteral("Component Master");
        break;
    case Component:
        sql = QStringLiteral("SELECT 1 FROM CompMaster WHERE ItemId = ?");
        kind = QStringLiteral("Component"), screen = QStringLiteral("Component Master");
        break;
    case Assembly:
        sql = QStringLiteral("SELECT 1 FROM AssmblyDef WHERE AssmblyID = ?");
        kind = QStringLiteral("Assembly"), screen = QStringLiteral("Bill of Material");
        break;
    case SubAssembly:
        sql = QStringLiteral("SELECT 1 FROM AssmblyDef WHERE AssmblyID = ?");
        kind = QStringLiteral("Sub-Assembly"), screen = QStringLiteral("Bill of Material");
        break;
    // Tools, gauges and the remaining categories have no use query and may always change.
    default:
        return QString();
    }
    const bool used = p.chk_rec_exst(sql, {itemId});
    if (p.lastFailed()) {
        if (failed)
            *failed = true;
        return QStringLiteral("It could not be checked whether this item is in use, so its category is kept.");
    }
    if (!used)
        return QString();
    return QStringLiteral("You should not change the Category... It should be '%1' Only,\n"
                          "Since '%2' screen uses this Item as a '%1'")
        .arg(kind, screen);
}

// An empty result is the only sign of success, so each failing path must return some text.
// *refused is set for the category lock alone; other texts come with it false.
QString changeItemCategory(clsProd& p, int itemId, int newCategory, bool* refused)
{
    if (refused)
        *refused = false;
    Tx tx(p);
    if (!tx.ok())
        return tx.error();
    // Under the write lock: no bill or component record can start to use the item as
    // its kind between this check and the change.
    bool failed = false;
    const QString lock = categoryLockRefusal(p, itemId, newCategory, &failed);
    // Tested before the lock text, because a failed query also returns text and would otherwise
    // pass for a refusal by the rule.
    if (failed)
        return p.lastError().isEmpty() ? lock : p.lastError();
    if (!lock.isEmpty()) {
        if (refused)
            *refused = true;
        return lock;
    }
    // Asked under the same write lock, so the category cannot be deleted between this check and
    // the update.
    const bool known = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Category WHERE CategoryCode = ?"), {newCategory});
    if (p.lastFailed())
        return p.lastError();
    if (!known)
        return QStringLiteral("Category Change Unsuccessful!!!");
    if (!p.updateOne(QStringLiteral("UPDATE Item SET CategoryCode = ? WHERE ItemId = ?"), {newCategory, itemId}))
        return QStringLiteral("Category Change Unsuccessful!!!");
    // tx.error() may be empty, and returning it as it is would read as success.
    if (!tx.commit())
        return tx.error().isEmpty() ? QStringLiteral("Category Change Unsuccessful!!!") : tx.error();
    return QString();
}

// Two blank units count as the same, which makes unitConversion give 1 for them.
bool sameUnit(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Equal units override what was typed: "Kg" and " KG" with 12 typed give 1, while "Box" and "Nos"
// with 12 keep 12.
Decimal unitConversion(const QString& stockUnit, const QString& purchaseUnit, const Decimal& typed)
{
    if (sameUnit(stockUnit, purchaseUnit))
        return Decimal(1);
    return typed;
}

// The code is bound as given, without the trimming that sameUnit does, so the caller passes it as
// stored.
bool unitIsStockUnit(clsProd& p, const QString& code, bool* failed)
{
    const bool used = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Item WHERE MeasureUnit = ?"), {code});
    if (failed)
        *failed = p.lastFailed();
    // Adding lastFailed() turns an unanswered question into yes, which keeps the unit's code
    // fixed.
    return used || p.lastFailed();
}

// Compares plain ASCII ranges, so accented letters are refused along with punctuation: "Sq Ft"
// passes, "Sq.Ft" stops at the dot. Empty text passes, so a caller that needs a value must test
// for that itself.
bool isUnitText(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace velto::items
