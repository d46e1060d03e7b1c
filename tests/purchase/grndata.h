#pragma once
// The goods-received tests' small world: the purchase masters (vendor 1 Steel Mart
// with orders, vendor 2 Tool House without), a receiving store and a main store, and
// order 1 of vendor 1 ("1 /26-27" of 10/06/2026): line 1 of RM-1 for 5 at 80 less
// 10 percent, line 2 of RM-1 for 4, line 3 of T-2 for 10 at 250.
#include "core/platform/textnumber.h"
#include "purchase/grn.h"
#include "purchase/purchscn.h"
#include "purchdata.h"
#include "stock/stockcheck.h"

#include <QSqlQuery>

namespace velto::test {

inline void addGrnWorld(Fixture& f, bool reTrack = false, bool open = false)
{
    addPurchaseMasters(f);
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'RECEIVING', 1, 1), (2, 'MAIN STORE', 1, 1)");
    f.exec("UPDATE StoreMAP SET StoreId = 1 WHERE frmname = 'frmPurchaseGRN'");
    f.exec("UPDATE StoreMAP SET StoreId = 2 WHERE frmname = 'frmPurchStoreCrNote'");
    f.exec("INSERT INTO PurchPO (POId, PONo, PODate, PODateT, VendorCode, CostCntrId, POTally, cancl, IsOpenPO, ReTrkRej) "
           "VALUES (1, '1 /26-27', '10/06/2026', '2026-06-10 00:00:00', 1, 1, 0, 0, ?, ?)",
           {open ? 1 : 0, reTrack ? 1 : 0});
    f.exec("INSERT INTO PurchPOsub (POId, SlNo, ItemId, CategoryCode, Qty, QtyToReci, Rate, Discount) VALUES "
           "(1, 1, 1, 1, 5, 5, 80, 10), (1, 2, 1, 1, 4, 4, 80, 10), (1, 3, 2, 4, 10, 10, 250, 0)");
}

inline GrnLine grnLine(double sl, const QString& code, const char* qty, const char* rej = "0")
{
    return {sl, code, parseNumber(qty), parseNumber(qty), parseNumber(rej)};
}

// A GRN of vendor 1 against order 1 into the receiving store.
inline GrnData grnOnOrder(const QList<GrnLine>& lines)
{
    GrnData d;
    d.grnDate = QDateTime(QDate(2026, 6, 20), QTime(10, 30));
    d.vendorCode = 1;
    d.vendorName = QStringLiteral("Steel Mart");
    d.storeId = 1;
    d.dcNo = QStringLiteral("DC-77");
    d.dcDate = QDate(2026, 6, 19);
    d.poNo = QStringLiteral("1 /26-27");
    d.poDate = QDate(2026, 6, 10);
    d.costCentreId = 1;
    d.lines = lines;
    return d;
}

inline DocOutcome saveGrn(Fixture& f, const GrnData& d, bool adding = true, int key = 0)
{
    GrnWrite w(d);
    return saveDocument(f.open(), w, adding, key);
}

// Open quantities of order 1's lines, "5,4,10".
inline QString openLines(Fixture& f)
{
    QStringList out;
    for (int sl = 1; sl <= 3; ++sl)
        out << Decimal::fromVariant(f.scalar("SELECT QtyToReci FROM PurchPOsub WHERE POId = 1 AND SlNo = ?", {sl})).toPlainString();
    return out.join(',');
}

// The draw log of a GRN, "line:qty" in line order.
inline QString trackOf(Fixture& f, int purchId)
{
    QStringList out;
    QSqlQuery q(f.open());
    q.prepare("SELECT SlNo, QtyReduced FROM PurchPOTrack WHERE PurchId = ? ORDER BY SlNo");
    q.addBindValue(purchId);
    q.exec();
    while (q.next())
        out << QString::number(q.value(0).toInt()) + ':' + Decimal::fromVariant(q.value(1)).toPlainString();
    return out.join(',');
}

inline bool ledgerSound(Fixture& f)
{
    const stock::StockCheckReport r = stock::checkStockLedger(f.open());
    if (!r.ok())
        qWarning("%s", qPrintable(r.problems.join('\n')));
    return r.ok();
}

} // namespace velto::test
