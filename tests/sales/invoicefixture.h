#pragma once
// The invoice tests' small world on top of the sales masters (customers 1 Acme Forge,
// 2 Bharat Gears; items 1 P-100 at 12.5, 2 S-200 with customer 2's rate 95):
//   order PO1 of customer 1: VAT 12.5 %, pins at 10 less 5 %;
//   challan 1 "DC1" of customer 1 against PO1, billed net of rejections: line 1 ten
//     pins (2 rejected, 1 reworked), line 2 four shafts, line 3 a pin remarked "nv";
//   challan 2 "DC2" of customer 1 without an order: line 1 three shafts;
//   challan 3 "DC3" of customer 2, invoice "1 /26-27" of 1 June 2026 with CST 2 %,
//     P&F Rs. 100 and other charges 50: one shaft at 90 less 2 %.
// modifyChallanTwo: challan 2 modified on another workstation.
#include "dcsupport.h"
#include "core/platform/textnumber.h"
#include "sales/dcinv.h"

namespace velto::test {

inline void seedInvoiceWorld(Fixture& f)
{
    seedChallanWorld(f);
    f.exec("INSERT INTO MfgPO (POId, CustId, PONo, PODate, PODateT, TINperc, CSTperc, CurrId, IsOpenPO, POTally, cancl) "
           "VALUES (1, 1, 'PO1', '10/06/2026', '2026-06-10 00:00:00', 12.5, 0, 0, 0, 0, 0)");
    f.exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, Qty, QtyToSend, Rate, Discount) VALUES (1, 1, 1, 100, 90, 10, 5)");
    f.exec("INSERT INTO ProductS (ProdId, ProdName, ItemId) VALUES (1, 'Pin 10mm', 1), (2, 'Shaft', 2)");
    const QString dc = "INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo, InvAsPerRej, InvNo, InvDateT, "
                       "CST, PackForwdAmt, AnyOtherChrg, TotVal, Balance, CurrId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)";
    f.exec(dc, {1, 1, "DC1", "11/06/2026", "2026-06-11 10:00:00", "PO1", 1, QVariant(), QVariant(), 0, 0, 0, 0, 0});
    f.exec(dc, {2, 1, "DC2", "12/06/2026", "2026-06-12 10:00:00", " ", 0, QVariant(), QVariant(), 0, 0, 0, 0, 0});
    f.exec(dc, {3, 2, "DC3", "01/06/2026", "2026-06-01 10:00:00", " ", 0, "1 /26-27", "2026-06-01 11:00:00", 2, 100, 50,
                290.72, 290.72});
    const QString sub = "INSERT INTO DcInvSub (DcInvId, SlNo, ProductId, ItemId, Qty, DcRowRem, RejQty, RewQty, Rate, Discount) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    f.exec(sub, {1, 1, 1, 1, 10, " ", 2, 1, 0, 0});
    f.exec(sub, {1, 2, 2, 2, 4, " ", 0, 0, 0, 0});
    f.exec(sub, {1, 3, 1, 1, 1, "NV", 0, 0, 0, 0});
    f.exec(sub, {2, 1, 2, 2, 3, " ", 0, 0, 0, 0});
    f.exec(sub, {3, 1, 2, 2, 1, " ", 0, 0, 90, 2});
}

// Another workstation modifies challan 2 ("DC2", customer 1, no order) on its own
// connection: its one line of shafts becomes `qty`.
inline DocOutcome modifyChallanTwo(QSqlDatabase other, const char* qty)
{
    sales::DcData d;
    d.custId = 1;
    d.custName = QStringLiteral("Acme Forge");
    d.dcNo = QStringLiteral("DC2");
    d.date = QDateTime(QDate(2026, 6, 12), QTime(10, 0));
    d.storeId = 1;
    d.lines = {sales::DcLine{1, QStringLiteral("S-200"), QStringLiteral("Shaft"), parseNumber(QString::fromLatin1(qty)), QString()}};
    sales::DcWrite w(d);
    return saveDocument(other, w, false, 2);
}

} // namespace velto::test
