#pragma once
// The delivery challan tests' small world: the sales masters (customers 1 Acme Forge,
// 2 Bharat Gears, 3 Old Works inactive; items 1 P-100, 2 S-200, 3 H-300 hidden), stores
// 1 MAIN and 2 SECOND with the challan screen's default MAIN, and customer orders.
#include "salesdata.h"
#include "stocksupport.h"

namespace velto::test {

inline void seedChallanWorld(Fixture& f)
{
    addSalesMasters(f);
    QSqlDatabase db = f.open();
    addStore(db, 1, QStringLiteral("MAIN"));
    addStore(db, 2, QStringLiteral("SECOND"));
    f.exec("UPDATE StoreMAP SET StoreId = 1 WHERE frmname = 'frmDC'");
}

// Order `poId` of a customer with lines (item, quantity) numbered 1, 2, ...
inline void addCustomerOrder(Fixture& f, int poId, int custId, const QString& poNo, const QList<QPair<int, double>>& lines,
                             bool open = false, int costCentre = 0)
{
    f.exec("INSERT INTO MfgPO (POId, CustId, PONo, PODate, PODateT, IsOpenPO, POTally, cancl, CostCntrId) "
           "VALUES (?, ?, ?, '10/06/2026', '2026-06-10 00:00:00', ?, 0, 0, ?)",
           {poId, custId, poNo, open ? 1 : 0, costCentre});
    int sl = 0;
    for (const auto& l : lines)
        f.exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, Qty, QtyToSend, Rate) VALUES (?, ?, ?, ?, ?, 10)",
               {poId, ++sl, l.first, l.second, l.second});
}

} // namespace velto::test
