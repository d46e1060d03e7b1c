/*
 * Lists the components of a bill and puts the chosen ones into the grid of the form that asked,
 * with quantities multiplied by the number of assemblies. fillCaller picks the column layout from
 * the caller's name, reads the stock it needs through storeStock, and only then adds rows through
 * the BomFillTarget. It returns the number of rows added, 0 for a caller it does not know, or -1
 * when a read failed.
 */
#include "masters/items/bomfill.h"

#include "core/platform/clsprod.h"
#include "core/platform/recordset.h"

namespace velto::items {

QString bomsInUseSql()
{
    // One row that is not obsolete is enough to list the assembly, and IN lists it once however
    // many such rows it has.
    return QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ItemId IN "
                          "(SELECT AssmblyID FROM AssmblyDef WHERE IsObsolete = 0) ORDER BY ItemCode");
}

QList<BomComponent> bomComponents(clsProd& p, int assemblyId, int storeId, bool onlyInStock, bool* failed)
{
    QList<BomComponent> out;
    // The inner JOIN leaves out bill rows whose item no longer exists, unlike billRows, which
    // keeps them.
    QString sql = QStringLiteral("SELECT a.ItemId, i.ItemCode, i.ItemName, a.UtilQty FROM AssmblyDef a "
                                 "JOIN Item i ON i.ItemId = a.ItemId WHERE a.AssmblyID = ?");
    QVariantList params{assemblyId};
    if (onlyInStock) {
        // EXISTS, not a join, so a component with several stock entries in the store still appears
        // once. The store id is appended after the assembly id because the parameters are bound in
        // the order of the question marks.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM StoreAddSub s JOIN StoreAdd h ON h.Id = s.Id "
                              "WHERE s.ItemId = a.ItemId AND s.BalQty > 0 AND h.StoreId = ?)");
        params << storeId;
    }
    sql += QStringLiteral(" ORDER BY a.SlNo, a.rowid");
    Recordset rs;
    const bool ok = p.openSet(rs, sql, params);
    if (failed)
        *failed = !ok;
    for (rs.MoveFirst(); ok && !rs.atEnd(); rs.MoveNext())
        out << BomComponent{rs.value(0).toInt(), rs.value(1).toString().trimmed(), rs.value(2).toString().trimmed(),
                            Decimal::fromVariant(rs.value(3))};
    return out;
}

// Adds up the positive balances only: 2.5, 4 and -1 give 6.5. No entries give zero, while a failed
// query gives an invalid Decimal, which readStocks tests for.
Decimal storeStock(clsProd& p, int itemId, int storeId)
{
    Recordset rs;
    if (!p.openSet(rs,
                   QStringLiteral("SELECT s.BalQty FROM StoreAddSub s JOIN StoreAdd h ON h.Id = s.Id "
                                  "WHERE s.ItemId = ? AND h.StoreId = ? AND s.BalQty > 0"),
                   {itemId, storeId}))
        return Decimal::invalid();
    Decimal sum;
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
        sum += Decimal::fromVariant(rs.value(0));
    return sum;
}

namespace {

QString qtyText(const Decimal& d) { return d.isValid() ? d.toString(3) : QString(); }

// The serial number of a new row: the one above plus one (1 under the heading).
QString nextSlNo(handover::BomFillTarget& t, int row)
{
    // Row 1 gets "1"; below a row numbered 7 comes "8". Text above that is not a whole number
    // reads as 0, so the count starts again at 1.
    const int above = row - 1;
    const int n = above >= 1 ? t.gridText(above, 0).trimmed().toInt() : 0;
    return QString::number(n + 1);
}

// The switch of Misc that shows the stock column; false with *failed after a
// reported failure.
bool stockSwitch(clsProd& p, const QString& column, bool* failed)
{
    // A column name cannot be bound as a parameter, so it is put into the text; fillCaller passes
    // only its own two constants.
    const bool on = p.Retrieve_Id(QStringLiteral("SELECT %1 FROM Misc").arg(column)).toInt() != 0;
    *failed = p.lastFailed();
    return on;
}

// The stock of each chosen component, read before any row is added; false after a
// reported failure.
bool readStocks(clsProd& p, const QList<BomComponent>& chosen, int store, QList<Decimal>* out)
{
    // Stocks are appended in the order of `chosen`, which lets fillCaller use one index for both
    // lists.
    for (const BomComponent& c : chosen) {
        const Decimal stock = storeStock(p, c.itemId, store);
        if (!stock.isValid())
            return false;
        out->append(stock);
    }
    return true;
}

} // namespace

int fillCaller(clsProd& p, handover::BomFillTarget& t, const QString& assemblyCode,
               const QList<BomComponent>& chosen, const Decimal& count)
{
    const QString caller = t.bomFillCaller().toUpper();
    const int store = t.bomStoreId();
    // Everything is read first: a failed read adds no row at all, rather than rows
    // whose stock reads as none.
    QList<Decimal> stocks;
    int added = 0;
    if (caller == QLatin1String("FRMSTOCKISSUE")) {
        if (!readStocks(p, chosen, store, &stocks))
            return -1;
        for (int i = 0; i < chosen.size(); ++i) {
            const BomComponent& c = chosen[i];
            const int row = t.appendGridRow();
            t.setGridText(row, 0, nextSlNo(t, row));
            t.setGridText(row, 1, c.code);
            t.setGridText(row, 2, c.name);
            // A component used 0.25 times per assembly, for 10 assemblies, gives 2.5.
            t.setGridText(row, 3, qtyText((c.utilQty * count).qty()));
            t.setGridText(row, 5, qtyText(stocks[i]));
            ++added;
        }
        return added;
    }
    QString column;
    if (caller == QLatin1String("FRMDCSUBCONOUT"))
        column = QStringLiteral("RedStkSC");
    else if (caller == QLatin1String("FRMPRODNWOISSUE"))
        column = QStringLiteral("RedStkIWO");
    else
        return 0;
    if (chosen.isEmpty())
        return 0;
    bool failed = false;
    const bool withStock = stockSwitch(p, column, &failed);
    // With the switch off no stock is read and `stocks` stays empty, so it may be indexed only
    // under withStock.
    if (failed || (withStock && !readStocks(p, chosen, store, &stocks)))
        return -1;
    // The assembly comes back; its components go out, the first on the same row.
    for (int i = 0; i < chosen.size(); ++i) {
        const BomComponent& c = chosen[i];
        const int row = t.appendGridRow();
        t.setGridText(row, 0, nextSlNo(t, row));
        if (i == 0) {
            t.setGridText(row, 3, assemblyCode);
            t.setGridText(row, 4, qtyText(count));
        }
        t.setGridText(row, 1, c.code);
        t.setGridText(row, 2, qtyText((c.utilQty * count).qty()));
        if (withStock)
            t.setGridText(row, 6, qtyText(stocks[i]));
        ++added;
    }
    return added;
}

} // namespace velto::items
