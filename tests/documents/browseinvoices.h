#pragma once
// The invoice screens whose browse lists hold a row per document the invoice covers
// (the labour invoice over DCs outwards, the sub-contractor's bill over his goods
// received notes, the supplier's invoice over GRNs), as another workstation writes
// them: document d (one line of item 1) stored without invoice, then invoiced as
// invoice n, dated by n, and the invoice deleted again.
#include "mastersfixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <functional>

namespace velto::test::browseinvoices {

struct InvoiceScreen {
    const char* name;
    const char* command;
    const char* table;    // the documents
    const char* key;
    std::function<void(QSqlQuery&, int doc)> document;
    QString number(int n) const { return QStringLiteral("N-%1").arg(n); }
};

inline void exec(QSqlQuery& q, const QString& sql)
{
    QVERIFY2(q.exec(sql), qPrintable(sql + ": " + q.lastError().text()));
}

inline QString day(int n) { return QStringLiteral("2026-06-%1").arg(n, 2, 10, QLatin1Char('0')); }

// Invoice n over the documents: number N-n, dated the nth of June.
inline void invoice(const InvoiceScreen& s, QSqlQuery& q, int n, const QList<int>& docs)
{
    QStringList ids;
    for (int d : docs)
        ids << QString::number(d);
    exec(q, QStringLiteral("UPDATE %1 SET InvNo = '%2', InvDateT = '%3 10:00:00', InvDate = '%3' WHERE %4 IN (%5)")
                .arg(QLatin1String(s.table), s.number(n), day(n), QLatin1String(s.key), ids.join(',')));
}

// The invoice deleted: its documents wait for another invoice.
inline void uninvoice(const InvoiceScreen& s, QSqlQuery& q, int n)
{
    exec(q, QStringLiteral("UPDATE %1 SET InvNo = NULL, InvDateT = NULL, InvDate = NULL WHERE InvNo = '%2'")
                .arg(QLatin1String(s.table), s.number(n)));
}

inline const QList<InvoiceScreen>& screens()
{
    static const QList<InvoiceScreen> all = [] {
        QList<InvoiceScreen> s;
        s << InvoiceScreen{"labour invoice", "mnuLabInv", "DcOutgoingInv", "DcId", [](QSqlQuery& q, int d) {
                               exec(q, QStringLiteral("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT) "
                                                      "VALUES (%1, %2, 'D-%1', '01/06/2026', '2026-06-01 09:00:00')")
                                           .arg(d)
                                           .arg(masters::Customers::Acme));
                               exec(q, QStringLiteral("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty, RejQty, RewQty, Rate, "
                                                      "Discount, DcRowRem) VALUES (%1, 1, 1, 5, 0, 0, 10, 0, ' ')")
                                           .arg(d));
                           }};
        s << InvoiceScreen{"sub-contractor's bill", "mnuInvSubConIn", "DcSubConIncoming", "DcId", [](QSqlQuery& q, int d) {
                               exec(q, QStringLiteral("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, PONo, SCNSubConId, StoreAddId, "
                                                      "AnyOtherChrg, TotVal, Balance, Credit, TDS) "
                                                      "VALUES (%1, %2, 'G-%1', ' ', %1, 0, 0, 50, 50, 0, 0)")
                                           .arg(d)
                                           .arg(masters::Suppliers::Precision));
                               exec(q, QStringLiteral("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty, AccpQty, DcRowRem, "
                                                      "Rate, Discount) VALUES (%1, 1, 1, 5, 5, ' ', 10, 0)")
                                           .arg(d));
                           }};
        s << InvoiceScreen{"supplier's invoice", "mnuInvPurchIn", "Purchase", "PurchId", [](QSqlQuery& q, int d) {
                               exec(q, QStringLiteral("INSERT INTO Purchase (PurchId, VendorCode, DcNo, PONo, SCNPurchId, TotVal, "
                                                      "Balance) VALUES (%1, %2, 'DC-%1', ' ', %1, 50, 50)")
                                           .arg(d)
                                           .arg(masters::Vendors::Steel));
                               exec(q, QStringLiteral("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId, Qty, AccpQty, Rate, Discount, "
                                                      "Excise, cessOnED, HighCessOnED, Taxes) VALUES (%1, 1, 1, 5, 5, 10, 0, 0, 0, 0, 0)")
                                           .arg(d));
                           }};
        return s;
    }();
    return all;
}

// The tax invoice over delivery challans: its browse list holds one entry per
// invoice, so it stands apart from screens(). Challan d of one line (5 at Rs. 10).
inline const InvoiceScreen& taxInvoice()
{
    static const InvoiceScreen tax{"tax invoice", "mnuMfgInvoice", "DcInv", "DcInvId", [](QSqlQuery& q, int d) {
                                       exec(q, QStringLiteral("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo) "
                                                              "VALUES (%1, %2, 'DC-%1', '01/06/2026', '2026-06-01 09:00:00', ' ')")
                                                   .arg(d)
                                                   .arg(masters::Customers::Acme));
                                       exec(q, QStringLiteral("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, RejQty, RewQty, "
                                                              "Rate, Discount, DcRowRem) VALUES (%1, 1, 1, 5, 0, 0, 10, 0, ' ')")
                                                   .arg(d));
                                   }};
    return tax;
}

} // namespace velto::test::browseinvoices
