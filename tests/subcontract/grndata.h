#pragma once
// The goods received note tests' DCs outwards and work order (on dcoutdata.h), and a
// note to vary.
#include "dcoutdata.h"
#include "subcontract/subcongrn.h"

namespace velto::test {

// DCs 1 and 2 of Precision Platers expecting 10 and 8 gears back (DC 1 on cost
// centre General, DC 2 on work order "1 /26-27" of 10/06/2026); DC 3 cancelled
// with 50; DC 4 of another sub-contractor.
inline void addGrnDcs(Fixture& f, bool stockSwitch = true)
{
    addDcOutMasters(f);
    f.exec("INSERT INTO Misc (RedStkSC) VALUES (?)", {stockSwitch ? 1 : 0});
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, DcDateT, PONo, PODateT, cancl, DcTally, CostCntrId) VALUES "
           "(1, 1, '1', '01/06/2026', '2026-06-01 09:00:00', ' ', NULL, 0, 0, 1), "
           "(2, 1, '2', '02/06/2026', '2026-06-02 09:00:00', '1 /26-27', '2026-06-10 00:00:00', 0, 0, 2), "
           "(3, 1, '3', '03/06/2026', '2026-06-03 09:00:00', ' ', NULL, 1, 0, 0), "
           "(4, 2, '4', '04/06/2026', '2026-06-04 09:00:00', ' ', NULL, 0, 0, 0)");
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty) VALUES "
           "(1, 1, 1, 10, NULL, 0, 0), (1, 1.01, NULL, 0, 2, 10, 10), (2, 1.01, NULL, 0, 2, 8, 8), "
           "(3, 1.01, NULL, 0, 2, 50, 50), (4, 1.01, NULL, 0, 2, 30, 30)");
}

inline SubGrnEntry grnEntry(const QString& qty, const QString& dcNo = "P-1")
{
    SubGrnEntry e;
    e.suppId = masters::Suppliers::Precision;
    e.suppName = masters::PrecisionName;
    e.storeId = 2;
    e.grnDate = QDateTime(QDate(2026, 6, 20), QTime(11, 0));
    e.dcNo = dcNo;
    e.dcDate = QDateTime(QDate(2026, 6, 19), QTime(9, 0));
    e.refDcDate = QDateTime(QDate(2026, 6, 18), QTime(8, 0));
    e.lines = {{"GR-2", qty, qty, ""}};
    return e;
}

// The work order to Precision: gears 8 and 5 on lines 1 and 2 (a scheduled order
// may repeat an item), shafts 4 on line 3.
inline int addGrnOrder(Fixture& f)
{
    SubConPoEntry wo = validWorkOrder();
    wo.isScheduled = true;
    wo.lines = {woLine("1", "GR-2", "8", "5"), woLine("2", "GR-2", "5", "5"), woLine("3", "SH-1", "4", "40")};
    if (!SubConWorkOrders(f.open()).save(wo, PoWrite::New, false).ok())
        return 0;
    return f.scalar("SELECT MAX(POId) FROM SubConPO WHERE SuppId = 1").toInt();
}

inline QStringList balances(Fixture& f) { return f.rows("SELECT DcId, BalQty FROM DcSubConOutgoingSub WHERE ItemId = 2 ORDER BY DcId"); }
inline QStringList tallies(Fixture& f) { return f.rows("SELECT DcId, DcTally FROM DcSubConOutgoing ORDER BY DcId"); }

// Everything a Modify must leave as it was.
inline QStringList stored(Fixture& f)
{
    return f.rows("SELECT DcNo, PONo, PODateT, RefDcNo, RefDcDate, RefDcDateT, CostCntrId, GRNDate FROM DcSubConIncoming")
           + f.rows("SELECT SlNo, ItemId, DNQty, Qty, RejQty, UpdateTrack FROM DcSubConIncomingSub ORDER BY SlNo") + balances(f)
           + tallies(f) + f.rows("SELECT POId, SlNo, QtyToReci FROM SubConPOsub ORDER BY SlNo")
           + f.rows("SELECT POId, SlNo, ItemId, QtyReduced FROM SubconPOTrack ORDER BY rowid");
}

} // namespace velto::test
