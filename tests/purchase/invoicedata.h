#pragma once
// The supplier's invoice tests' small world on top of the goods-received one: two
// credited GRNs of vendor 1 against order 1 (GRN 1, DC-77: 5 kg of RM-1 and 3 of
// the 4 T-2 accepted; GRN 2, DC-78: 4 kg of RM-1) into the main store, and the
// invoice data a screen would hand over for them.
#include "grndata.h"
#include "notesource.h"
#include "purchase/purchinvoice.h"

#include <QHash>
#include <QPair>
#include <QTest>

namespace velto::test {

inline void creditGrn(Fixture& f, int grn, const QList<ScnLine>& lines)
{
    QVERIFY(saveScn(f.open(), asShown(f.open(), ScnData{grn, QDateTime(QDate(2026, 6, 22), QTime(9, 0)), 2, 0, "Stores", "", lines}),
                    true, 0)
                .ok());
}

inline void addInvoiceWorld(Fixture& f)
{
    addGrnWorld(f);
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "5"), grnLine(2, "T-2", "4")})).ok());
    GrnData second = grnOnOrder({grnLine(1, "RM-1", "4")});
    second.dcNo = "DC-78";
    second.dcDate = QDate(2026, 6, 21);
    QVERIFY(saveGrn(f, second).ok());
    creditGrn(f, 1, {{1, "RM-1", parseNumber("5"), {}, "", parseNumber("5")},
                     {2, "T-2", parseNumber("3"), parseNumber("1"), "chipped", parseNumber("3")}});
    creditGrn(f, 2, {{1, "RM-1", parseNumber("4"), {}, "", parseNumber("4")}});
}

// A line of the world's GRNs (GRN 3: vendor 2's 2 X-3 where a test adds it) as the
// screen shows it, with its item and accepted quantity, at the rate typed.
inline PurchInvoiceSaveLine invLine(int grn, double sl, const char* rate, const char* disc = "0", const char* tax = "0")
{
    static const QHash<QPair<int, int>, QPair<qint64, const char*>> shown{
        {{1, 1}, {1, "5"}}, {{1, 2}, {2, "3"}}, {{2, 1}, {1, "4"}}, {{3, 1}, {3, "2"}}};
    PurchInvoiceSaveLine l;
    l.purchId = grn;
    l.slNo = sl;
    const auto line = shown.value({grn, int(sl)}, {0, "0"});
    l.itemId = line.first;
    l.qty = parseNumber(line.second);
    l.rate = parseNumber(rate);
    l.discount = parseNumber(disc);
    l.tax = parseNumber(tax);
    return l;
}

// Vendor 1's invoice over both GRNs at the order's rates: 360 + 750 + 288 = 1398.
inline PurchInvoiceData invoiceOverBoth(const QString& no = "SM/101")
{
    PurchInvoiceData d;
    d.vendorCode = 1;
    d.invNo = no;
    d.invDate = QDate(2026, 6, 25);
    d.currId = 1;
    d.lines = {invLine(1, 1, "80", "10"), invLine(1, 2, "250"), invLine(2, 1, "80", "10")};
    return d;
}

} // namespace velto::test
