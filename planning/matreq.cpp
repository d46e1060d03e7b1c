/*
 * Turns bills of material, component weights, open customer orders and stock into a matrix of
 * products by the items they take. matrixOf reads the master tables into hashes, picks the product
 * columns and the item rows, fills the cells, and adds a build quantity per column and stock per
 * row. It then runs sumMatrixRequirement and calcMatrixDeficit, which work on the Matrix alone and
 * can be run again in that order after a build quantity changes. Cells and build quantities are
 * tied to products by column index, so products, build and cells must keep the same order. The
 * summary functions turn the computed rows into display text.
 */
#include "planning/matreq.h"

#include "core/platform/clsprod.h"
#include "core/platform/recordset.h"
#include "core/platform/sql.h"
#include "documents/orderdraw.h"
#include "stock/stockledger.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace velto::planning {

namespace {

// A category counts as an assembly category here when its name ends with "Assembly".
const char* const AssemblyCategories =
    "SELECT CategoryCode FROM Category WHERE UPPER(TRIM(CategoryName)) LIKE '%ASSEMBLY'";

// Expects the id in the first column and the code in the second. When the query cannot be opened,
// *out is left as it was.
bool readItems(clsProd& p, const QString& sql, const QVariantList& params, QList<MatrixItem>* out)
{
    Recordset rs;
    if (!p.openSet(rs, sql, params))
        return false;
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
        out->append({rs.value(0).toInt(), rs.value(1).toString().trimmed()});
    return true;
}

// What CompMaster holds for an item. The default rmId of 0 is also what a lookup yields for an
// item without an entry.
struct Comp {
    int rmId = 0;
    Decimal weight;
};

// A default entry stands in for an unknown id: its category 0 matches neither of the categories 1
// and 2 tested below.
struct ItemInfo {
    QString code, unit;
    int category = 0;
};

} // namespace

// Without obsoleteToo an assembly is listed when at least one of its bill rows is not obsolete,
// and a NULL flag counts as not obsolete. Component mode ignores obsoleteToo and takes only items
// of category 2 that have a CompMaster row.
std::optional<QList<MatrixItem>> productList(clsProd& p, MatrixMode mode, bool obsoleteToo)
{
    QList<MatrixItem> out;
    const QString sql =
        mode == MatrixMode::Assembly
            ? (obsoleteToo ? QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN "
                                            "(SELECT AssmblyID FROM AssmblyDef) ORDER BY ItemCode")
                           : QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT AssmblyID "
                                            "FROM AssmblyDef WHERE COALESCE(IsObsolete, 0) = 0) ORDER BY ItemCode"))
            : QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN (SELECT ItemId FROM CompMaster) "
                             "AND CategoryCode = 2 ORDER BY ItemCode");
    if (!readItems(p, sql, {}, &out))
        return std::nullopt;
    return out;
}

// Columns and rows are settled before the cells, because a cell is stored under its column index
// in the row it belongs to. A failed read ends the whole build, so a caller gets a complete matrix
// or nullopt.
std::optional<Matrix> matrixOf(clsProd& p, MatrixMode mode, int productId, QString* error)
{
    // Shared exit for the failed reads: it reports the reason and copies it to *error, which may
    // be null.
    auto fail = [&](const QString& why) -> std::optional<Matrix> {
        p.reportFailure(why);
        if (error)
            *error = why;
        return std::nullopt;
    };
    Sql sql(p.dbconnection);

    Matrix m;
    m.mode = mode;

    // Every item, the assembly categories (names ending with "Assembly"), the bills
    // and the component master, each read once; the lists are made from them.
    QHash<int, ItemInfo> info;
    if (!sql.forEach(QStringLiteral("SELECT ItemId, ItemCode, MeasureUnit, CategoryCode FROM Item"), {},
                     [&](const QSqlQuery& q) {
                         info.insert(q.value(0).toInt(), {q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                                          q.value(3).toInt()});
                     }))
        return fail(sql.error());
    // An item's details without a copy of them (an empty entry for an unknown id).
    const ItemInfo none;
    // The reference points into info or to none, so info must not be changed while one is held.
    auto of = [&](int id) -> const ItemInfo& {
        const auto it = info.constFind(id);
        return it == info.cend() ? none : *it;
    };
    QSet<int> assemblyCategories;
    if (!sql.forEach(QLatin1String(AssemblyCategories), {},
                     [&](const QSqlQuery& q) { assemblyCategories.insert(q.value(0).toInt()); }))
        return fail(sql.error());
    QHash<int, Comp> comps;
    if (!sql.forEach(QStringLiteral("SELECT ItemId, RMId, Weight FROM CompMaster"), {}, [&](const QSqlQuery& q) {
            comps.insert(q.value(0).toInt(), {q.value(1).toInt(), Decimal::fromVariant(q.value(2))});
        }))
        return fail(sql.error());
    struct BillRow {
        int assembly, item;
        Decimal qty;
        bool obsolete;
    };
    QList<BillRow> bills;
    // Bills are read in assembly mode only. A NULL IsObsolete converts to 0 and so counts as not
    // obsolete, in line with the COALESCE in productList.
    if (mode == MatrixMode::Assembly
        && !sql.forEach(QStringLiteral("SELECT AssmblyID, ItemId, UtilQty, IsObsolete FROM AssmblyDef"), {},
                        [&](const QSqlQuery& q) {
                            bills.append({q.value(0).toInt(), q.value(1).toInt(), Decimal::fromVariant(q.value(2)),
                                          q.value(3).toInt() != 0});
                        }))
        return fail(sql.error());

    // Items listed by code, as the database orders codes (letter case ignored).
    auto byCode = [&](const QSet<int>& ids) {
        QList<MatrixItem> out;
        // Ids with no Item row are dropped here, so they get neither a column nor a row.
        for (int id : ids)
            if (const auto it = info.constFind(id); it != info.cend())
                out << MatrixItem{id, it->code};
        std::sort(out.begin(), out.end(), [](const MatrixItem& a, const MatrixItem& b) {
            const int c = a.code.compare(b.code, Qt::CaseInsensitive);
            // Codes that differ only in letter case, such as "ab1" and "AB1", compare equal. The
            // id then decides, which keeps the order stable although a QSet has no defined order.
            return c != 0 ? c < 0 : a.itemId < b.itemId;
        });
        return out;
    };

    QList<MatrixItem> rowItems;
    if (mode == MatrixMode::Assembly) {
        if (productId == 0) {
            QSet<int> columns, parts, subs;
            for (const BillRow& b : bills) {
                // An assembly becomes a column as soon as one of its bill rows is not obsolete.
                // Items are collected from obsolete rows too, so a row may end up without cells.
                if (!b.obsolete)
                    columns.insert(b.assembly);
                (assemblyCategories.contains(of(b.item).category) ? subs : parts).insert(b.item);
            }
            m.products = byCode(columns);
            rowItems = byCode(parts) + byCode(subs);
        } else {
            m.products << MatrixItem{productId, of(productId).code};
            // A set, so an item named twice in the bill still gives one row.
            QSet<int> own;
            for (const BillRow& b : bills)
                if (b.assembly == productId)
                    own.insert(b.item);
            rowItems = byCode(own);
        }
    } else {
        if (productId == 0) {
            QSet<int> raws, components;
            for (auto c = comps.cbegin(); c != comps.cend(); ++c) {
                // The two tests are independent: a raw material of category 1 gets a row even when
                // the component using it is not of category 2 and has no column.
                if (of(c.key()).category == 2)
                    components.insert(c.key());
                if (of(c->rmId).category == 1)
                    raws.insert(c->rmId);
            }
            m.products = byCode(components);
            rowItems = byCode(raws);
        } else {
            m.products << MatrixItem{productId, of(productId).code};
            // A product without a CompMaster row yields rmId 0. Unless that id exists in Item, the
            // matrix keeps its column but has no rows.
            const int rm = comps.value(productId).rmId;
            if (info.contains(rm))
                rowItems << MatrixItem{rm, of(rm).code};
        }
    }

    // Maps an item id to its index in m.rows, so that filling the cells needs no search through
    // the rows.
    QHash<int, int> rowOf;
    rowOf.reserve(rowItems.size());
    m.rows.reserve(rowItems.size());
    for (const MatrixItem& it : rowItems) {
        MatrixRow r;
        r.item = it;
        rowOf.insert(it.itemId, int(m.rows.size()));
        m.rows << r;
    }

    // The cells: quantities per assembly, or raw-material weights per component.
    if (mode == MatrixMode::Assembly) {
        QHash<int, int> colOf;
        for (int c = 0; c < m.products.size(); ++c)
            colOf.insert(m.products[c].itemId, c);
        for (const BillRow& b : bills) {
            const auto col = colOf.constFind(b.assembly);
            const auto row = rowOf.constFind(b.item);
            // A bill row whose assembly has no column, or whose item has no row, is passed over.
            // This is how the bills of other products stay out when one product is chosen.
            if (col != colOf.cend() && row != rowOf.cend())
                m.rows[*row].cells.insert(*col, b.qty);
        }
    } else {
        // A component has one raw material at most, so a column gets at most one cell, holding the
        // weight unrounded.
        for (int c = 0; c < m.products.size(); ++c) {
            const auto comp = comps.constFind(m.products[c].itemId);
            if (comp == comps.cend())
                continue;
            const auto row = rowOf.constFind(comp->rmId);
            if (row != rowOf.cend())
                m.rows[*row].cells.insert(c, comp->weight);
        }
    }

    // Build quantities from the open order balances.
    QString why;
    const auto open = OrderDraw(p.dbconnection, OrderKind::Customer).openBalances(&why);
    if (!open)
        return fail(why);
    // Adds one entry per product in column order, since sumMatrixRequirement looks the quantity up
    // by the cell's column index.
    for (const MatrixItem& it : m.products)
        m.build << open->value(it.itemId);

    // Stock and raw-material details of the rows.
    stock::StockLedger ledger(p.dbconnection);
    const auto stockOf = ledger.AllStockQuantities();
    if (!stockOf)
        return fail(ledger.lastError());
    for (MatrixRow& r : m.rows) {
        r.stock = stockOf->value(r.item.itemId);
        if (mode == MatrixMode::Assembly) {
            const auto comp = comps.constFind(r.item.itemId);
            if (comp != comps.cend()) {
                // The weight is rounded before it is multiplied by the deficit, so the result
                // agrees with the figure displayed: 0.0125 becomes 0.012 and 0.0135 becomes 0.014.
                // It is set whatever the categories are, while name and unit need a category 2
                // item made from a category 1 material.
                r.rmPerUnit = roundHalfEven(comp->weight, 3);
                const ItemInfo& rm = of(comp->rmId);
                if (of(r.item.itemId).category == 2 && rm.category == 1) {
                    r.rmCode = rm.code;
                    r.unit = rm.unit;
                }
            }
        } else {
            r.unit = of(r.item.itemId).unit;
        }
    }
    // The requirement must come first, because the deficit is derived from it.
    sumMatrixRequirement(m);
    calcMatrixDeficit(m);
    return m;
}

// Cells of 2 and 3 with build quantities 10 and 4 give 2 x 10 + 3 x 4 = 32. A build quantity of
// 2.5 counts as 2 and one of 3.5 as 4. An invalid sum leaves the requirement empty, just as zero
// does.
void sumMatrixRequirement(Matrix& m)
{
    for (MatrixRow& r : m.rows) {
        Decimal req;
        for (auto c = r.cells.cbegin(); c != r.cells.cend(); ++c)
            req += c.value() * roundHalfEven(m.build.value(c.key()), 0);
        r.req = req.isValid() && req > Decimal() ? std::optional<Decimal>(req) : std::nullopt;
    }
}

// With a requirement of 32, a stock of 20 and 0.125 per unit, the deficit is 12 and the raw
// material 1.5. A requirement equal to the stock gives no deficit. Both results are cleared first
// so that a second run keeps nothing from the previous quantities.
void calcMatrixDeficit(Matrix& m)
{
    for (MatrixRow& r : m.rows) {
        r.deficit.reset();
        r.rmReq.reset();
        if (r.req && *r.req > r.stock)
            r.deficit = *r.req - r.stock;
        // In component mode the row is itself the raw material, so its deficit is already the
        // amount needed.
        if (m.mode == MatrixMode::Assembly) {
            const Decimal x = r.deficit.value_or(Decimal()) * r.rmPerUnit;
            if (x.isValid() && x > Decimal())
                r.rmReq = x;
        }
    }
}

// Order and count, six or three, must match summaryTexts, which fills the same columns.
QStringList summaryHeaders(MatrixMode mode)
{
    if (mode == MatrixMode::Assembly)
        return {QStringLiteral("Req. Qty"), QStringLiteral("Stock"), QStringLiteral("Deficit Qty"),
                QStringLiteral("Raw Material Name"), QStringLiteral("RM Qty / Unit"), QStringLiteral("Req. RM Qty")};
    return {QStringLiteral("RM Req. Qty"), QStringLiteral("RM Stock "), QStringLiteral("RM Deficit")};
}

// row must be a valid index into m.rows. An empty requirement or deficit gives a blank text, while
// stock and weight per unit are shown even when 0. The unit is added only where there is a number.
QStringList summaryTexts(const Matrix& m, int row)
{
    const MatrixRow& r = m.rows.at(row);
    auto text = [](const std::optional<Decimal>& d) { return d ? d->toPlainString() : QString(); };
    auto withUnit = [&](const std::optional<Decimal>& d) {
        return d ? d->toPlainString() + QStringLiteral("  ") + r.unit : QString();
    };
    if (m.mode == MatrixMode::Assembly)
        return {text(r.req), r.stock.toPlainString(), text(r.deficit), r.rmCode, r.rmPerUnit.toPlainString(),
                withUnit(r.rmReq)};
    return {text(r.req), r.stock.toPlainString(), withUnit(r.deficit)};
}

// Tells the state left by the last calcMatrixDeficit, so it is out of date after a quantity
// changes until that has run again.
bool rowShort(const Matrix& m, int row)
{
    return m.rows.at(row).deficit.has_value();
}

} // namespace velto::planning
