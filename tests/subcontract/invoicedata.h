#pragma once
// The sub-contractor's invoice tests' notes (on subcondata.h): goods received notes
// already accepted by their store credit notes, with the destination lots those
// booked, written directly so each test starts from a known state.
//
// Precision Platers: GRN 1 "G-1" (gears 10 accepted; shafts 4; plates 2 remarked
// "NV"; a shaft line with nothing accepted), GRN 2 "G-2" (gears 6), GRN 3 "G-3" with
// no store credit note. Heat Treaters: GRN 4 "H-1" (gears 8). The notes' lots are
// receipts 101, 102 and 104, untouched.
#include "subcondata.h"
#include "subcontract/subconinvoice.h"

namespace velto::test {

inline void addInvoiceGrns(Fixture& f, bool stockSwitch = true, bool roundOff = false)
{
    addSubConMasters(f);
    f.exec("INSERT INTO Misc (RedStkSC, RoffSubCon, SubCon1to1) VALUES (?, ?, 0)", {stockSwitch ? 1 : 0, roundOff ? 1 : 0});
    f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, PONo, SCNSubConId, StoreAddId, recdate, AnyOtherChrg, TotVal, "
           "Balance, Credit, TDS) VALUES "
           "(1, 1, 'G-1', ' ', 1, 101, NULL, 0, 0, 0, 0, 0), (2, 1, 'G-2', ' ', 2, 102, NULL, 0, 0, 0, 0, 0), "
           "(3, 1, 'G-3', ' ', 0, 0, NULL, 0, 0, 0, 0, 0), (4, 2, 'H-1', ' ', 3, 104, NULL, 0, 0, 0, 0, 0)");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty, AccpQty, DcRowRem, Rate, Discount) VALUES "
           "(1, 1, 2, 10, 10, ' ', 0, 0), (1, 2, 1, 4, 4, ' ', 0, 0), (1, 3, 3, 2, 2, 'NV', 0, 0), (1, 4, 1, 1, 0, ' ', 0, 0), "
           "(2, 1, 2, 6, 6, ' ', 0, 0), (3, 1, 2, 5, 0, ' ', 0, 0), (4, 1, 2, 8, 8, ' ', 0, 0)");
    f.exec("INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (101, 1, 2, 10, 10, 25.5), "
           "(101, 2, 1, 4, 4, 40), (102, 1, 2, 6, 6, 25.5), (104, 1, 2, 8, 8, 25.5)");
}

// A new invoice of the notes' lines as the screen builds it, every rate set to rate.
inline SubConInvoiceEntry invoiceEntry(QSqlDatabase db, int suppId, const QList<int>& dcIds, const QString& invNo,
                                       const QString& rate = QStringLiteral("100"))
{
    SubConInvoiceEntry e;
    e.suppId = suppId;
    e.invNo = invNo;
    e.invDate = QDate(2026, 6, 15);
    e.recDate = QDateTime(QDate(2026, 6, 15), QTime(10, 30));
    e.payTerm = "30 days";
    SubConInvoices inv(db);
    for (int dcId : dcIds)
        for (const SubConInvoiceRow& r : inv.newLines(dcId))
            e.lines.append({r.dcId, r.slNo, r.itemId, r.qty, rate, QStringLiteral("0"), r.dcNo});
    return e;
}

} // namespace velto::test
