#pragma once
// The labour invoice tests' world: customer 1 (Acme Forge) with labour DCs outwards
// written straight into their tables, so each test states exactly the lines,
// rejections and remarks it bills.
#include "labour/labinvoice.h"
#include "labourdata.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace velto::test {

struct DcLineSeed {
    int item = 1;            // 1 pins (Nos), 2 shafts (Kg)
    double qty = 0;
    QString remark = " ";    // "NV": a line without value
    double rej = 0, rew = 0;
    int slNo = 0;            // 0: the line's place
};

// DC outwards `dcId` numbered `dcNo`, dated 1 July 2026 + dcId days, of work order
// poNo; asPerRej bills it net of rejections.
inline void addOutwardDc(Fixture& f, int dcId, const QString& dcNo, const QList<DcLineSeed>& lines,
                         const QString& poNo = " ", bool asPerRej = false, int custId = 1, int girNo = 0,
                         const QString& refDcNo = " ")
{
    const QDate day = QDate(2026, 7, 1).addDays(dcId);
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, girno, DcDate, DcDateT, PONo, PODate, RefDcNo, RefDcDate, "
           "InvAsPerRej, NoOfItems, TotVal, Balance) VALUES (?, ?, ?, ?, ?, ?, ?, '10/06/2026', ?, '20/06/2026', ?, ?, 0, 0)",
           {dcId, custId, dcNo, girNo, day.toString("dd/MM/yyyy"), day.toString("yyyy-MM-dd 10:00:00"), poNo, refDcNo,
            asPerRej ? 1 : 0, int(lines.size())});
    for (int n = 0; n < lines.size(); ++n) {
        const DcLineSeed& l = lines[n];
        const int prod = dcId * 100 + n + 1;
        f.exec("INSERT INTO ProductL (ProdId, ProdName, ItemId) VALUES (?, ?, ?)",
               {prod, QString("%1 job %2-%3").arg(l.item == 2 ? "Shaft" : "Pin").arg(dcId).arg(n + 1), l.item});
        f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, RejQty, RewQty, Rate, Discount) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
               {dcId, l.slNo ? l.slNo : n + 1, prod, l.item, l.qty, l.remark, l.rej, l.rew});
    }
}

// An invoice of the lines as the screen would send it: every line of the DCs with
// the rate given per item.
inline LabourInvoiceEntry invoiceOf(Fixture& f, const QList<int>& dcIds, const QString& invNo,
                                    const QHash<int, QString>& rateOfItem, const QDateTime& when = QDateTime(QDate(2026, 7, 20), QTime(11, 0)))
{
    LabourInvoiceEntry e;
    e.custId = 1;
    e.invNo = invNo;
    e.invDate = when;
    e.otherCharges = "0";
    for (const LabourInvoiceRow& r : LabourInvoices(f.open()).invoiceLines(dcIds))
        e.lines.append({r.dcId, r.slNo, r.itemId, r.qty, rateOfItem.value(int(r.itemId)), "0", r.dcNo});
    return e;
}

inline QString rows(Fixture& f, const QString& sql) { return queryText(f, sql); }

} // namespace velto::test
