#pragma once
// The production tests' small world: the inventory items and stores, the company row
// with its stock switch, lots to issue from, and a valid internal work order to vary.
#include "production/internalworkorders.h"
#include "pairedrows.h"
#include "stock/stockcheck.h"
#include "stocksupport.h"
#include "testsupport.h"

#include <QTest>

namespace velto::test {

// Items BOLT, NUT, WASHER, DRILL; stores MAIN (1) and SECOND (2); cost centres
// PLANT (1) and OLD (2, closed). WASHER weighs 0.25 a piece,
// DRILL 0.3 and NUT 0.
inline void addProductionMasters(Fixture& f, bool stockLinked)
{
    seedInventory(f.open());
    f.exec("INSERT INTO Misc (PrintHead, RedStkIWO) VALUES ('ACME', ?)", {stockLinked ? 1 : 0});
    f.exec("INSERT INTO CompMaster (ItemId, Weight) VALUES (3, 0.25), (2, 0), (4, 0.3)");
}

inline void setStockLinked(Fixture& f, bool on) { f.exec("UPDATE Misc SET RedStkIWO = ?", {on ? 1 : 0}); }

// Lot(s) of an item booked into a store, oldest first.
inline void addLots(Fixture& f, qint64 store, const QString& code, const QStringList& qtys)
{
    static int n = 90;
    for (const QString& q : qtys)
        receiveStock(f.open(), store, {lineOf(1, code, q)}, QString::number(n++));
}

// The masters with lots of BOLT and of DRILL taken into MAIN (store 1), one a
// quantity.
inline void addStockedMasters(Fixture& f, const QStringList& bolts, const QStringList& drills = {"5"}, bool stockLinked = true)
{
    addProductionMasters(f, stockLinked);
    addLots(f, 1, "BOLT", bolts);
    addLots(f, 1, "DRILL", drills);
}

// Work order 'IW-1' from MAIN: line 1 issues 40 BOLT and expects 100 NUT back,
// line 2 issues 5 DRILL and expects 10 WASHER back.
inline IwoEntry workOrder()
{
    IwoEntry e;
    e.dcNo = " IW-1 ";
    e.dcDate = QDateTime(QDate(2026, 6, 12), QTime(10, 30));
    e.storeId = 1;
    e.toWhom = " Shop floor ";
    e.costCntrId = 1;
    e.lines = {{"BOLT", "40", "NUT", "100", " first "}, {"DRILL", "5", "WASHER", "10", ""}};
    return e;
}

inline int saveNew(Fixture& f, const IwoEntry& e, bool stock)
{
    InternalWorkOrders orders(f.open());
    const IwoRefusal refusal = orders.validate(e, stock, nullptr);
    if (!refusal.ok())
        qWarning("%s", qPrintable(refusal.text));
    const auto r = orders.save(e, true, stock);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error + r.refusal.text));
    return r.ok() ? r.dcId : 0;
}

inline double stockOf(Fixture& f, qint64 itemId, qint64 store = 1)
{
    return f.scalar("SELECT COALESCE(SUM(BalQty), 0) FROM StoreAddSub s JOIN StoreAdd a ON a.Id = s.Id "
                    "WHERE a.StoreId = ? AND s.ItemId = ?",
                    {store, itemId})
        .toDouble();
}

} // namespace velto::test
