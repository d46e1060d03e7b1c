#pragma once
// The small world of the DC outwards tests: customer 1's DCs inwards owing pins
// (P-100, item 1) and shafts (S-200, item 2), a work order, lots in the stores, and
// a DC outwards entry to vary.
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "labour/dcoutgoing.h"
#include "labourdata.h"
#include "stock/stockledger.h"
#include "stocksupport.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace velto::test {

// DC inwards `id` of the customer, numbered "D-<id>", dated 1 June + id days, of the
// work order poNo, owing each (item, quantity) on a balance row of its own.
inline void addInwardDc(Fixture& f, int id, const QString& poNo, const QList<QPair<int, double>>& owes, int costCntr = 0,
                        int custId = 1, bool cancelled = false)
{
    const QDate day = QDate(2026, 6, 1).addDays(id);
    f.exec("INSERT INTO DcIncoming (DcId, CustId, CostCntrId, DcTally, cancl, StoreAddId, DcNo, DcDate, DcDateT, PONo, StoreId, "
           "NoOfItems) VALUES (?, ?, ?, 0, ?, 0, ?, ?, ?, ?, 2, ?)",
           {id, custId, costCntr, cancelled ? 1 : 0, QString("D-%1").arg(id), day.toString("dd/MM/yyyy"),
            day.toString("yyyy-MM-dd 00:00:00"), poNo.isEmpty() ? QString(" ") : poNo, int(owes.size())});
    for (int n = 0; n < owes.size(); ++n) {
        f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemIdIn, QtyIN, Qty, BalQty, DcRowRem) VALUES (?, ?, 2, 1, 0, 0, ' ')",
               {id, double(n + 1)});
        f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, QtyIN, Qty, BalQty, DcRowRem) VALUES (?, ?, ?, 0, ?, ?, ' ')",
               {id, n + 1.01, owes[n].first, owes[n].second, owes[n].second});
    }
}

// Work order `poNo` of customer 1 with the open quantities of pins on its lines.
inline void addWorkOrder(Fixture& f, int poId, const QString& poNo, const QList<double>& pins, bool open = false)
{
    f.exec("INSERT INTO LabPO (POId, PONo, PODate, PODateT, CustId, POTally, cancl, IsOpenPO) "
           "VALUES (?, ?, '10/06/2026', '2026-06-10 00:00:00', 1, 0, 0, ?)",
           {poId, poNo, open ? 1 : 0});
    for (int n = 0; n < pins.size(); ++n)
        f.exec("INSERT INTO LabPOsub (POId, SlNo, ItemId, QtyToSend, Qty) VALUES (?, ?, 1, ?, ?)", {poId, n + 1, pins[n], pins[n]});
}

// A receipt of qty of the item into the store: one lot; returns its receipt id.
inline qint64 addLot(Fixture& f, qint64 storeId, qint64 itemId, const char* qty)
{
    QSqlDatabase db = f.open();
    ensureStockDocTables(db);
    Tx tx(db);
    const qint64 doc = addDocRow(db, stock::StockDoc::GeneralCreditNote);
    stock::StockLedger ledger(db);
    const auto r = ledger.PostStockReceipt({stock::StockDoc::GeneralCreditNote, doc}, true, {storeId, 0, "Stock", " "},
                                           {{1, itemId, QString(), parseNumber(qty), parseNumber("10")}});
    if (r.status != stock::PostStatus::Posted || !tx.commit())
        qWarning("lot not booked: %s", qPrintable(r.error));
    return r.id;
}

inline OutwardDcLine outLine(const QString& sl, const QString& code, const char* qty, const QString& remark = QString())
{
    return {sl, code, code + "  job done", parseNumber(qty), remark};
}

inline OutwardDcEntry outwardDc(const QList<OutwardDcLine>& lines, bool stock = false)
{
    OutwardDcEntry e;
    e.custId = 1;
    e.custName = "Acme Forge";
    e.dcNo = "1 /26-27";
    e.dcDate = QDateTime(QDate(2026, 7, 1), QTime(10, 15));
    e.poDate = QDate(2026, 7, 1);
    e.refDcDate = QDate(2026, 7, 1);
    e.storeId = 1;
    e.stockLinked = stock;
    e.lines = lines;
    return e;
}

// The rows of a query, one line per row, for comparing whole states.
inline QString dump(Fixture& f, const QString& sql) { return queryText(f, sql); }

// What the DCs outwards change outside their own rows.
inline QString drawnState(Fixture& f)
{
    return dump(f, "SELECT DcId, SlNo, BalQty FROM DcIncomingsub ORDER BY DcId, SlNo")
           + dump(f, "SELECT DcId, DcTally FROM DcIncoming ORDER BY DcId")
           + dump(f, "SELECT POId, SlNo, QtyToSend FROM LabPOsub ORDER BY POId, SlNo")
           + dump(f, "SELECT POId, POTally FROM LabPO ORDER BY POId")
           + dump(f, "SELECT Id, ItemId, BalQty, COALESCE(Trak, '') FROM StoreAddSub ORDER BY Id, ItemId");
}

} // namespace velto::test
