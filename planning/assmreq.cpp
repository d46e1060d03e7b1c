/*
 * Works out which components an assembly needs, how many are in stock and how many assemblies that
 * stock allows. BomReader fetches bills, the graph of assemblies and stock, and keeps them so that
 * later steps need no second query. componentRows makes the first level from it, and
 * ExplodeBomLevels takes such rows and appends deeper levels until no row is left to break down.
 * Each row keeps its quantity per assembly in ratio, from which the required quantity can be
 * worked out again. A read that fails comes back as an empty optional, a null pointer or false,
 * never as an empty result.
 */
#include "planning/assmreq.h"

#include "core/platform/clsprod.h"
#include "core/platform/recordset.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "stock/stockledger.h"

#include <QSet>
#include <QSqlQuery>
#include <functional>

namespace velto::planning {

// An unknown stock counts as none. With 10 required and 4 on hand the text is "6"; with 10 or more
// on hand it is "No Deficiency".
QString ReqRow::deficitText() const
{
    if (blank())
        return QString();
    const Decimal have = onHand.value_or(Decimal());
    if (have >= reqQty)
        return QStringLiteral("No Deficiency");
    return (reqQty - have).toPlainString();
}

// Reads in one query the bills of the assembly and of everything below it. The LEFT JOIN keeps a
// component whose Item row is missing, with an empty code and name.
bool BomReader::readBillsFrom(int assemblyId)
{
    QHash<int, QList<items::BomRow>> bills;
    items::BomGraph g;
    Sql sql(m_p.dbconnection);
    const bool ok = sql.forEach(
        // UNION keeps each assembly once, so a bill that contains itself ends the walk.
        QStringLiteral("WITH RECURSIVE reach(id) AS (SELECT ? UNION SELECT a.ItemId FROM AssmblyDef a JOIN reach "
                       "ON a.AssmblyID = reach.id) "
                       "SELECT a.AssmblyID, a.ItemId, i.ItemCode, i.ItemName, i.MeasureUnit, a.UtilQty, a.SlNo, "
                       "a.IsObsolete FROM reach JOIN AssmblyDef a ON a.AssmblyID = reach.id "
                       "LEFT JOIN Item i ON i.ItemId = a.ItemId ORDER BY a.AssmblyID, a.SlNo, a.rowid"),
        {assemblyId}, [&](const QSqlQuery& q) {
            const int assembly = q.value(0).toInt();
            bills[assembly] << items::BomRow{q.value(1).toInt(),
                                             q.value(2).toString().trimmed(),
                                             q.value(3).toString().trimmed(),
                                             q.value(4).toString().trimmed(),
                                             Decimal::fromVariant(q.value(5)),
                                             q.value(6).toDouble(),
                                             q.value(7).toInt() != 0};
            g[assembly] << q.value(1).toInt();
        });
    if (!ok) {
        m_p.reportFailure(sql.error());
        return false;
    }
    // The members are replaced only after the whole read succeeded. From here on they cover this
    // assembly's tree alone: bill() answers an id outside it with an empty list, and graph() does
    // not contain it.
    m_bills = std::move(bills);
    m_graph = std::move(g);
    m_allBills = true;
    return true;
}

// Returns null only when the read failed; an assembly without components gives an empty list. The
// pointer leads into the cache, so use it before another call that may add a bill.
const QList<items::BomRow>* BomReader::bill(int assemblyId)
{
    static const QList<items::BomRow> none;
    auto it = m_bills.find(assemblyId);
    if (it == m_bills.end() && m_allBills)
        return &none;
    if (it == m_bills.end()) {
        bool failed = false;
        QList<items::BomRow> rows = items::billRows(m_p, assemblyId, &failed);
        if (failed)
            return nullptr;
        it = m_bills.insert(assemblyId, rows);
    }
    return &it.value();
}

const items::BomGraph* BomReader::graph()
{
    if (!m_graph) {
        items::BomGraph g;
        if (!items::readBomGraph(m_p, &g))
            return nullptr;
        m_graph = std::move(g);
    }
    return &*m_graph;
}

// Has three answers: no value when the graph could not be read, otherwise whether the item has
// components of its own.
std::optional<bool> BomReader::hasBill(int itemId)
{
    const items::BomGraph* g = graph();
    if (!g)
        return std::nullopt;
    return !g->value(itemId).isEmpty();
}

// Fetches stock for the ids not yet held, each once even if the list repeats it. Quantities
// already held are not read again.
bool BomReader::readStock(const QList<int>& itemIds)
{
    QList<int> wanted;
    QSet<int> seen;
    for (int id : itemIds)
        if (!m_stock.contains(id) && !seen.contains(id)) {
            seen.insert(id);
            wanted << id;
        }
    if (wanted.isEmpty())
        return true;
    stock::StockLedger ledger(m_p.dbconnection);
    const auto found = ledger.StockOfItems(wanted);
    if (!found) {
        m_p.reportFailure(ledger.lastError());
        return false;
    }
    // Zero is entered for each requested id first, so an item the ledger does not return counts as
    // out of stock and is not queried again.
    for (int id : wanted)
        m_stock.insert(id, Decimal());
    for (const stock::ItemStock& s : *found)
        m_stock.insert(int(s.itemId), s.stock.qty);
    return true;
}

// Falls back to a query for a single item. Callers with many items call readStock first, so that
// this finds them in the cache.
std::optional<Decimal> BomReader::onHand(int itemId)
{
    if (!m_stock.contains(itemId) && !readStock({itemId}))
        return std::nullopt;
    return m_stock.value(itemId);
}

// Here a sub-assembly is a component whose category name contains "assembly" in any case. Whether
// it has a bill is not looked at, so the answer can differ from hasBill.
std::optional<QSet<int>> BomReader::subAssembliesOf(int assemblyId)
{
    QSet<int> subs;
    Sql sql(m_p.dbconnection);
    if (!sql.forEach(QStringLiteral("SELECT a.ItemId FROM AssmblyDef a JOIN Item i ON i.ItemId = a.ItemId JOIN Category c "
                                    "ON c.CategoryCode = i.CategoryCode WHERE a.AssmblyID = ? "
                                    "AND UPPER(c.CategoryName) LIKE '%ASSEMBLY%'"),
                     {assemblyId}, [&](const QSqlQuery& q) { subs.insert(q.value(0).toInt()); })) {
        m_p.reportFailure(sql.error());
        return std::nullopt;
    }
    return subs;
}

Decimal requiredQuantity(const QString& text)
{
    const Decimal r = parseNumber(text);
    return r.isValid() ? r : Decimal();
}

// Keeps the bill's quantity as the ratio and multiplies it for the requirement: 2.5 per assembly
// for 4 assemblies gives 10.
std::optional<ReqRow> requirementRow(BomReader& r, int n, const items::BomRow& b, Decimal required)
{
    const std::optional<Decimal> have = r.onHand(b.itemId);
    if (!have)
        return std::nullopt;
    ReqRow row;
    row.slNo = QString::number(n);
    row.itemId = b.itemId;
    row.code = b.code;
    row.ratio = b.qty;
    row.reqQty = b.qty * required;
    row.onHand = *have;
    row.unit = b.unit;
    return row;
}

// Lists sub-assemblies first and then the other parts, each group in bill order, with serial
// numbers running from 1 across both. Stock is read for all of them at once before the rows are
// made.
std::optional<QList<ReqRow>> componentRows(BomReader& r, int assemblyId, Decimal required)
{
    const QList<items::BomRow>* bill = r.bill(assemblyId);
    if (!bill)
        return std::nullopt;
    const std::optional<QSet<int>> subIds = r.subAssembliesOf(assemblyId);
    if (!subIds)
        return std::nullopt;
    QList<items::BomRow> subs, parts;
    QList<int> ids;
    for (const items::BomRow& b : *bill) {
        (subIds->contains(b.itemId) ? subs : parts) << b;
        ids << b.itemId;
    }
    if (!r.readStock(ids))
        return std::nullopt;
    QList<ReqRow> out;
    for (const items::BomRow& b : subs + parts) {
        const std::optional<ReqRow> row = requirementRow(r, int(out.size()) + 1, b, required);
        if (!row)
            return std::nullopt;
        out << *row;
    }
    return out;
}

// Starts from the ratio and not from the previous requirement, so it can be called again for a new
// quantity without multiplying twice. Rows with a zero ratio keep the requirement they had.
void applyRequiredQuantity(QList<ReqRow>& rows, Decimal required)
{
    for (ReqRow& row : rows)
        if (!row.blank() && !row.ratio.isZero())
            row.reqQty = row.ratio * required;
}

// The scarcest component decides: stock of 10 and 7 with ratios 2 and 3 allows 5 and 2, so the
// answer is 2. A zero ratio allows none, and an empty list gives no value instead of zero. The
// first row that allows less than one ends the search, and its count is returned, which is
// negative for negative stock.
std::optional<qint64> possibleAssemblies(const QList<ReqRow>& rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    auto allows = [](const ReqRow& row) -> qint64 {
        if (row.ratio.isZero() || !row.ratio.isValid())
            return 0;
        const Decimal n = (row.onHand.value_or(Decimal()) / row.ratio).truncated();
        return n.isValid() ? n.wholePart() : 0;
    };
    qint64 count = allows(rows.first());
    if (count > 0) {
        for (int i = 1; i < rows.size(); ++i) {
            // A row without a usable serial number ends the count. The blank separator that
            // ExplodeBomLevels appends has none, so only the first level is counted.
            const Decimal sl = parseNumber(rows[i].slNo);
            if (rows[i].slNo.trimmed().isEmpty() || !sl.isValid() || sl.isZero())
                break;
            const qint64 n = allows(rows[i]);
            if (n < 1)
                return n;
            count = std::min(count, n);
        }
    }
    return count;
}

namespace {

// The first bill reachable from the assembly that contains itself: the assembly
// and the component of its bill through which it does (0 when none). A walk with
// the current path marked, so each bill is visited once.
int selfContainingFrom(const items::BomGraph& g, int root, int* via)
{
    QHash<int, int> state;  // 1 on the path, 2 done
    QList<int> path;
    std::function<int(int)> visit = [&](int id) -> int {
        state[id] = 1;
        path << id;
        for (int child : g.value(id)) {
            const int s = state.value(child);
            if (s == 1) {
                // The path from this child onwards is the loop. With path 1, 2 and child 1 again,
                // the loop is at 1 and goes through 2. When a bill lists its own assembly, nothing
                // follows it on the path and the component is the assembly itself.
                const qsizetype at = path.indexOf(child);
                *via = at + 1 < path.size() ? path[at + 1] : child;
                return child;
            }
            if (s == 0 && g.contains(child))
                if (const int found = visit(child))
                    return found;
        }
        path.removeLast();
        state[id] = 2;
        return 0;
    };
    return visit(root);
}

} // namespace

// Expects rows to hold the first level, as componentRows makes it. The work is done on a copy, so
// rows is unchanged when false is returned. The refusal text is set only for a bill that contains
// itself. That check must come first, since the level loop below would not end on such a bill.
bool ExplodeBomLevels(BomReader& r, int assemblyId, QList<ReqRow>& rows, Decimal required, QString* refusal)
{
    if (!r.readBillsFrom(assemblyId))
        return false;
    const items::BomGraph* g = r.graph();
    int via = 0;
    if (const int looped = selfContainingFrom(*g, assemblyId, &via)) {
        const QString sql = QStringLiteral("SELECT ItemCode FROM Item WHERE ItemId = ?");
        const QString assembly = r.prod().Retrieve_Name(sql, {looped}).trimmed();
        const QString component = r.prod().Retrieve_Name(sql, {via}).trimmed();
        if (refusal)
            *refusal = items::selfContainingText(component, assembly);
        return false;
    }

    QList<ReqRow> out = rows;
    for (ReqRow& row : out)
        row.assembly = !row.blank() && !g->value(row.itemId).isEmpty();

    // first and last enclose the level being broken down. With three rows, 0 to 2, the separator
    // becomes row 3 and the next level starts at row 4.
    qsizetype first = 0, last = out.size() - 1;
    qsizetype firstHidden = -1;
    auto marked = [&] {
        for (qsizetype i = first; i <= last; ++i)
            if (out[i].assembly)
                return true;
        return false;
    };
    while (last >= first && marked()) {
        out << ReqRow{};
        const qsizetype separator = out.size() - 1;
        if (firstHidden < 0)
            firstHidden = separator + 1;
        // The first row of each item code in the new level's block, where a later
        // component of the same code merges.
        QHash<QString, qsizetype> firstOf;
        auto append = [&](const ReqRow& row) {
            out << row;
            if (!firstOf.contains(row.code))
                firstOf.insert(row.code, out.size() - 1);
        };
        for (qsizetype i = first; i <= last; ++i) {
            // A copy, because append grows the list and a reference into it could be left
            // dangling.
            const ReqRow row = out[i];
            if (row.assembly) {
                // The assembly is repeated as a heading above its parts. Its mark is cleared so
                // that the next level carries it down without breaking it down again; otherwise
                // the loop would not end.
                ReqRow heading = row;
                heading.assembly = false;
                append(heading);
                const QList<items::BomRow>* bill = r.bill(row.itemId);
                if (!bill)
                    return false;
                const Decimal sl = parseNumber(row.slNo);
                const QString s = roundHalfEven(sl.isValid() ? sl : Decimal(), 0).toPlainString();
                int k = 0;
                for (const items::BomRow& b : *bill) {
                    // Counts merged components too, so the numbers below a heading can have gaps:
                    // if the second part of row 2 merges, 2.1 is followed by 2.3.
                    ++k;
                    // Ratios multiply down the levels to stay per top assembly: 2 of a
                    // sub-assembly with 3 screws each make 6. If the same code brings 4 more in
                    // this level, the merged row holds 10.
                    const Decimal add = row.ratio * b.qty;
                    const auto at = firstOf.constFind(b.code);
                    if (at != firstOf.cend()) {
                        ReqRow& merged = out[*at];
                        merged.ratio += add;
                        merged.reqQty = merged.ratio;
                        continue;
                    }
                    ReqRow part;
                    part.assembly = !g->value(b.itemId).isEmpty();
                    part.slNo = s + QLatin1Char('.') + QString::number(k);
                    part.itemId = b.itemId;
                    part.code = b.code;
                    part.ratio = add;
                    part.reqQty = add;
                    part.unit = b.unit;
                    append(part);
                }
            } else if (!row.code.isEmpty()) {
                // Rows that need no breakdown are copied down, so the last level is a full list by
                // itself. Rows without a code are dropped.
                append(row);
            }
        }
        first = separator + 1;
        last = out.size() - 1;
    }
    // Stock is fetched for the last level only; the levels between are hidden below, and the first
    // keeps what the caller supplied.
    QList<int> lastLevel;
    for (qsizetype i = first; i <= last; ++i)
        if (!out[i].blank())
            lastLevel << out[i].itemId;
    if (!r.readStock(lastLevel))
        return false;
    for (qsizetype i = first; i <= last; ++i) {
        if (out[i].blank())
            continue;
        const std::optional<Decimal> have = r.onHand(out[i].itemId);
        if (!have)
            return false;
        out[i].onHand = *have;
    }
    // Hides the levels between the first and the last. With levels at rows 0 to 2, 4 to 8 and from
    // 10, rows 4 to 9 are hidden and separator 3 stays visible. After a single breakdown
    // firstHidden equals first and nothing is hidden.
    if (firstHidden >= 0)
        for (qsizetype i = firstHidden; i < first; ++i)
            out[i].hidden = true;
    // Resets each requirement to the ratio before scaling, so a row with a zero ratio, which
    // applyRequiredQuantity skips, ends at zero and not at an older figure.
    for (ReqRow& row : out)
        if (!row.blank())
            row.reqQty = row.ratio;
    applyRequiredQuantity(out, required);
    rows = out;
    return true;
}

} // namespace velto::planning
