#pragma once
// What the tests of the return notes of produced material and of their store credit
// note set up alike: work orders expecting NUT back, and a return note of it.
#include "production/returnnotes.h"
#include "testsupport.h"

#include <QDateTime>
#include <QList>

namespace velto::test {

// A work order expecting qty NUT (item 2) back on its line 1.01.
struct NutWorkOrder {
    int dcId;
    const char* dcNo;
    const char* issued;  // its date, as stored
    int costCentreId;
    int qty;
};

// NUT worth 12.5 a piece, and the work orders.
inline void addNutWorkOrders(Fixture& f, const QList<NutWorkOrder>& orders)
{
    f.exec("UPDATE Item SET Rate = 12.5 WHERE ItemCode = 'NUT'");
    for (const NutWorkOrder& o : orders) {
        f.exec("INSERT INTO ProdnIWOiss (DcId, DcNo, DcDateT, CostCntrId, DcTally, cancl, StoreIssId) VALUES (?, ?, ?, ?, 0, 0, 0)",
               {o.dcId, o.dcNo, o.issued, o.costCentreId});
        f.exec("INSERT INTO ProdnIWOissSub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (?, 1.01, 2, ?, ?)", {o.dcId, o.qty, o.qty});
    }
}

// Return note R-1 of 12 June 9:00 into SECOND (2) from the press shop: qty NUT
// drawn from work order 5 (IW-5 of 5 June), whose cost centre the screen shows.
inline ReturnNoteEntry nutReturn(const QString& qty, int costCentreId = 1)
{
    ReturnNoteEntry e;
    e.dcNo = "R-1";
    e.dcDate = QDateTime(QDate(2026, 6, 12), QTime(9, 0));
    e.storeId = 2;
    e.workOrderId = 5;
    e.refText = "IW-5";
    e.refDate = QDateTime(QDate(2026, 6, 5), QTime(0, 0));
    e.fromWhom = "Press shop";
    e.costCntrId = costCentreId;
    e.lines = {{"NUT", "Nut finished", qty, "0", ""}};
    return e;
}

// The note saved (stock: with its provisional receipt); its number, 0 when refused.
inline int saveReturn(Fixture& f, const ReturnNoteEntry& e, bool stock = true)
{
    const DocOutcome o = ReturnNotes(f.open()).save(e, true, stock);
    if (!o.ok())
        qWarning("%s", qPrintable(o.text));
    return o.key;
}

} // namespace velto::test
