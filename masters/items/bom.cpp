/*
 * Reads bills of materials, checks them, and writes them by replacing or copying, while keeping a
 * bill from reaching itself. Both writes take the same path: a Tx is opened, the assembly is
 * tested, checkBill runs inside that transaction, and the rows are inserted with the component ids
 * checkBill collected. Those ids match the lines by index, because checkBill either adds one id
 * for each line or refuses the whole bill. A step that fails returns before tx.commit() is
 * reached. The cycle tests work on a graph read whole into memory, so walking the levels needs no
 * further queries.
 */
#include "masters/items/bom.h"

#include "core/platform/clsprod.h"
#include "core/platform/keymarks.h"
#include "core/platform/recordset.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "masters/items/itemrules.h"

#include <algorithm>

namespace velto::items {

QString assemblyListSql()
{
    // The test is on the category's name, so a category called "Sub Assembly" counts too.
    // isAssembly uses the same condition; if the two drift apart, this list offers items that
    // saveBill then refuses.
    return QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE CategoryCode IN (SELECT CategoryCode FROM Category "
                          "WHERE UPPER(CategoryName) LIKE '%ASSEMBLY%') ORDER BY ItemId");
}

bool isAssembly(clsProd& p, int itemId)
{
    return p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Item i JOIN Category c ON c.CategoryCode = i.CategoryCode "
                                         "WHERE i.ItemId = ? AND UPPER(c.CategoryName) LIKE '%ASSEMBLY%'"),
                          {itemId});
}

QList<BomRow> billRows(clsProd& p, int assemblyId, bool* failed)
{
    QList<BomRow> out;
    Recordset rs;
    // The LEFT JOIN keeps a bill row whose item no longer exists, with null code, name and unit.
    // The rowid settles the order of rows that share a serial number.
    const bool ok = p.openSet(rs,
                              QStringLiteral("SELECT a.ItemId, i.ItemCode, i.ItemName, i.MeasureUnit, a.UtilQty, a.SlNo, "
                                             "a.IsObsolete FROM AssmblyDef a LEFT JOIN Item i ON i.ItemId = a.ItemId "
                                             "WHERE a.AssmblyID = ? ORDER BY a.SlNo, a.rowid"),
                              {assemblyId});
    if (failed)
        *failed = !ok;
    // After a failed query the body never runs and the list is empty; only *failed tells that
    // apart from a bill without rows.
    for (rs.MoveFirst(); ok && !rs.atEnd(); rs.MoveNext())
        out << BomRow{rs.value(0).toInt(),
                      rs.value(1).toString().trimmed(),
                      rs.value(2).toString().trimmed(),
                      rs.value(3).toString().trimmed(),
                      Decimal::fromVariant(rs.value(4)),
                      rs.value(5).toDouble(),
                      rs.value(6).toInt() != 0};
    return out;
}

bool readBomGraph(clsProd& p, BomGraph* graph)
{
    graph->clear();
    Recordset rs;
    if (!p.openSet(rs, QStringLiteral("SELECT AssmblyID, ItemId FROM AssmblyDef")))
        return false;
    // An item without a bill gets no key here, which childrenOf answers with an empty list.
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
        (*graph)[rs.value(0).toInt()].append(rs.value(1).toInt());
    return true;
}

namespace {

// A bill in `replaced` hides the stored one entirely, even when it is empty, so components dropped
// from it no longer count. The result refers into one of the graphs or to the static empty list,
// so the graphs must outlive its use.
const QList<int>& childrenOf(const BomGraph& stored, const BomGraph& replaced, int id)
{
    static const QList<int> none;
    auto r = replaced.constFind(id);
    if (r != replaced.constEnd())
        return *r;
    auto s = stored.constFind(id);
    return s == stored.constEnd() ? none : *s;
}

// Whether `target` is reached from `from` (from itself included) through the bills.
bool reaches(const BomGraph& stored, const BomGraph& replaced, int from, int target)
{
    // Without `seen`, a loop among other bills would keep the search running forever; it also
    // expands a component shared by several bills only once.
    QSet<int> seen;
    QList<int> todo{from};
    while (!todo.isEmpty()) {
        const int id = todo.takeLast();
        if (id == target)
            return true;
        if (seen.contains(id))
            continue;
        seen.insert(id);
        todo << childrenOf(stored, replaced, id);
    }
    return false;
}

// Gives 0 when no item has the code. *failed is set on a failed query but never cleared here, so
// the caller must start it as false. With several items of one code, the ordering puts the lowest
// id first.
int itemIdOfCode(clsProd& p, const QString& code, bool* failed)
{
    const QVariant id = p.Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ? ORDER BY ItemId"),
                                      {code.trimmed()});
    if (p.lastFailed())
        *failed = true;
    return id.toInt();
}

QString codeOf(clsProd& p, int itemId)
{
    return p.Retrieve_Name(QStringLiteral("SELECT ItemCode FROM Item WHERE ItemId = ?"), {itemId}).trimmed();
}

} // namespace

int firstSelfContaining(const BomGraph& stored, const BomGraph& replaced, int* via, const QList<int>& order)
{
    QList<int> keys = replaced.keys();
    std::sort(keys.begin(), keys.end());
    QList<int> tried;
    // Ids in `order` that have no replaced bill, and repeats, are passed over. With replaced bills
    // 2, 5 and 9 and order 9, 7, 9 the bills are tried as 9, 2, 5.
    for (int k : order)
        if (replaced.contains(k) && !tried.contains(k))
            tried << k;
    for (int k : keys)
        if (!tried.contains(k))
            tried << k;
    // The search starts from the components, not from the assembly: reaches counts its starting
    // point, so starting at the assembly would report every bill. A bill that lists itself
    // directly is still found, as the child then equals the assembly.
    for (int assembly : tried)
        for (int child : replaced.value(assembly))
            if (reaches(stored, replaced, child, assembly)) {
                if (via)
                    *via = child;
                return assembly;
            }
    return 0;
}

QString selfContainingText(const QString& componentCode, const QString& assemblyCode)
{
    return QStringLiteral("The bill of '%1' already contains '%2': a bill cannot contain itself.")
        .arg(componentCode, assemblyCode);
}

BomRefusal checkBill(clsProd& p, int assemblyId, const QList<BomLine>& lines, QList<int>* ids)
{
    BomRefusal r;
    BomGraph stored;
    if (!readBomGraph(p, &stored))
        return {p.lastError().isEmpty() ? QStringLiteral("The bills could not be read.") : p.lastError()};
    const BomGraph none;
    // The first pass looks only for repeats and skips blank or unknown codes, so a repeat anywhere
    // is reported ahead of any other fault in the rows. The same item at indexes 0 and 2 is named
    // as rows 1 and 3.
    QHash<int, int> firstRow;
    for (int i = 0; i < lines.size(); ++i) {
        bool failed = false;
        const int id = lines[i].code.trimmed().isEmpty() ? 0 : itemIdOfCode(p, lines[i].code, &failed);
        if (failed)
            return {p.lastError(), i, BomRefusal::Code};
        if (id <= 0)
            continue;
        if (firstRow.contains(id)) {
            BomRefusal d{QStringLiteral("Duplication of  Part No./ Items is not allowed. SEE ROWS: %1 and  %2")
                             .arg(firstRow.value(id) + 1)
                             .arg(i + 1),
                         0, BomRefusal::Code};
            d.duplicate = true;
            return d;
        }
        firstRow.insert(id, i);
    }
    // The second pass returns the first fault in row order, testing in each row the code, then the
    // assembly itself, then the quantity, then the deeper bills.
    for (int i = 0; i < lines.size(); ++i) {
        const BomLine& l = lines[i];
        const QString slNo = l.slNo.trimmed();
        bool failed = false;
        const int id = l.code.trimmed().isEmpty() ? 0 : itemIdOfCode(p, l.code, &failed);
        if (failed)
            return {p.lastError(), i, BomRefusal::Code};
        if (id <= 0)
            return {QStringLiteral("Select Valid Part No. for the SlNo.") + slNo, i, BomRefusal::Code};
        if (id == assemblyId)
            return {QStringLiteral("  Assembly  Name  is not allowed in the Definition!!!  SEE Row: ") + slNo, i,
                    BomRefusal::Code};
        // The quantity goes through qty() before the test, as it does when written, so the value
        // checked is the value stored.
        const Decimal qty = parseNumber(l.qty).qty();
        if (!qty.isValid() || !(qty > Decimal()))
            return {QStringLiteral("Enter the Valid Qty  "), i, BomRefusal::Qty};
        // With assembly 1 being checked, component 2 is refused when the stored bills run 2 to 3
        // and 3 to 1. The assembly's own stored bill cannot affect the answer, since the search
        // ends on reaching the assembly and never expands it.
        if (reaches(stored, none, id, assemblyId))
            return {selfContainingText(l.code.trimmed(), codeOf(p, assemblyId)) + QStringLiteral("  SEE Row: ") + slNo,
                    i, BomRefusal::Code};
        if (ids)
            ids->append(id);
    }
    return r;
}

BomWrite saveBill(clsProd& p, int assemblyId, const QList<BomLine>& lines, bool obsolete)
{
    BomWrite w;
    Tx tx(p);
    if (!tx.ok())
        return {tx.error()};
    if (!isAssembly(p, assemblyId))
        return {QStringLiteral(" AssemblyName is invalid ..."), true};
    QList<int> ids;
    const BomRefusal refusal = checkBill(p, assemblyId, lines, &ids);
    if (!refusal.ok())
        return {refusal.text, true, refusal.line};
    // The old rows go only after the checks have passed. An empty list of lines passes them too,
    // and then leaves the assembly without a bill.
    if (!p.update_rec(QStringLiteral("DELETE FROM AssmblyDef WHERE AssmblyID = ?"), {assemblyId}))
        return {p.lastError()};
    for (int i = 0; i < lines.size(); ++i) {
        const Decimal qty = parseNumber(lines[i].qty).qty();
        // The obsolete mark belongs to the whole bill but is stored on each of its rows, so every
        // row gets the same value.
        if (!p.update_rec(QStringLiteral("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {assemblyId, ids[i], qty.toDouble(), parseNumber(lines[i].slNo).toDouble(), obsolete ? 1 : 0}))
            return {p.lastError()};
    }
    if (!tx.commit())
        return {tx.error().isEmpty() ? QStringLiteral("The bill was not saved.") : tx.error()};
    return w;
}

QString nextCopyCode(clsProd& p, const QString& code, bool* failed)
{
    QString candidate = code.trimmed() + QStringLiteral("(Copy)");
    for (;;) {
        const bool taken = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Item WHERE UPPER(TRIM(ItemCode)) = UPPER(?)"),
                                          {candidate});
        // Tested before `taken` is used: a failed query must not pass for a free code. The empty
        // result goes with *failed.
        if (p.lastFailed()) {
            if (failed)
                *failed = true;
            return QString();
        }
        if (!taken)
            return candidate;
        // For "A1" the codes tried are "A1(Copy)", then "A1(Copy)(Copy)", and so on.
        candidate += QStringLiteral("(Copy)");
    }
}

namespace {

// A new item for a copy: named as coded, counted in "Nos".
int createCopyItem(clsProd& p, const QString& code, int category, QString* why)
{
    // The result is the new item's id, or 0 with the reason in *why.
    const NewKey k = takeNewKey(p.dbconnection, QStringLiteral("Item"), QStringLiteral("ItemId"));
    if (!k.ok()) {
        *why = k.error;
        return 0;
    }
    if (!p.update_rec(QStringLiteral("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, "
                                     "PurchaseUnit, UnitConvert, Rate, ROL, RackNo, TariffSubHead, CycleTime, Hide) "
                                     "VALUES (?, ?, ?, ?, 'Nos', 'Nos', 1, 0, 0, ' ', ' ', 0, 0)"),
                      {k.key, code, code, category})) {
        *why = p.lastError();
        return 0;
    }
    return k.key;
}

} // namespace

BomWrite copyAssembly(clsProd& p, int assemblyId, const QList<BomLine>& lines, bool obsolete)
{
    BomWrite w;
    Tx tx(p);
    if (!tx.ok())
        return {tx.error()};
    const int category =
        p.Retrieve_Id(QStringLiteral("SELECT CategoryCode FROM Item WHERE ItemId = ?"), {assemblyId}).toInt();
    if (p.lastFailed())
        return {p.lastError()};
    // The assembly must have a stored bill, although the copy's rows come from the lines passed in
    // and may differ from it.
    if (!p.chk_rec_exst(QStringLiteral("SELECT 1 FROM AssmblyDef WHERE AssmblyID = ?"), {assemblyId})
        || !isAssembly(p, assemblyId))
        return {QStringLiteral("No data available for the assembly '%1' ...").arg(assemblyId), true};
    QList<int> ids;
    const BomRefusal refusal = checkBill(p, assemblyId, lines, &ids);
    if (!refusal.ok())
        return {refusal.text, true, refusal.line};
    bool failed = false;
    QString why;
    const int newId = createCopyItem(p, nextCopyCode(p, codeOf(p, assemblyId), &failed), category, &why);
    if (failed || newId <= 0)
        return {why.isEmpty() ? p.lastError() : why};
    for (int i = 0; i < lines.size(); ++i) {
        int component = ids[i];
        const int compCategory =
            p.Retrieve_Id(QStringLiteral("SELECT CategoryCode FROM Item WHERE ItemId = ?"), {component}).toInt();
        // Decided by the category code, not by the name as in isAssembly. Components of other
        // categories are shared: copying A1 with sub-assembly S1 and part P1 gives A1(Copy)
        // listing S1(Copy) and P1.
        if (compCategory == SubAssembly) {
            const int sub = createCopyItem(p, nextCopyCode(p, lines[i].code, &failed), SubAssembly, &why);
            if (failed || sub <= 0)
                return {why.isEmpty() ? p.lastError() : why};
            // The sub-assembly's rows are taken as stored, with their own obsolete marks, and
            // point to the same components; a sub-assembly further down is therefore shared, not
            // copied.
            if (!p.update_rec(QStringLiteral("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) "
                                             "SELECT ?, ItemId, UtilQty, SlNo, IsObsolete FROM AssmblyDef "
                                             "WHERE AssmblyID = ?"),
                              {sub, component}))
                return {p.lastError()};
            component = sub;
        }
        const Decimal qty = parseNumber(lines[i].qty).qty();
        if (!p.update_rec(QStringLiteral("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {newId, component, qty.toDouble(), parseNumber(lines[i].slNo).toDouble(), obsolete ? 1 : 0}))
            return {p.lastError()};
    }
    if (!tx.commit())
        return {tx.error().isEmpty() ? QStringLiteral("The copy was not made.") : tx.error()};
    // Set only after the commit, so a caller never receives the id of an item that was not kept.
    w.newItemId = newId;
    return w;
}

} // namespace velto::items
