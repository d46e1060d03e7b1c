#pragma once
// An export invoice for the export papers' tests: invoice "EX-5" of customer 1 in
// US dollars over three challans (11 and 12 of order PO-1, 13 without a dated
// order), each with three lines, and challan 14 of another year's invoice of the
// same number, which the papers must never touch.
#include "salesdata.h"
#include "sales/exportprint.h"

#include "core/print/printdoc.h"
#include "core/print/printtemplate.h"
#include "printcheck.h"

namespace velto::test::exportdata {

inline const QList<int> InvoiceRows{11, 12, 13};

inline void seed(Fixture& f)
{
    addSalesMasters(f);
    f.exec("INSERT INTO CustomerIndirect (CustId, AltCustId, AltCustName, AltCustAddr1, AltCustAddr2, City, Country) "
           "VALUES (1, 4, 'Acme GmbH', 'Hafenstrasse 9', 'Dock 3', 'Hamburg', 'Germany')");
    const char* rows[] = {
        "(11, 1, 'DC-11', 'PO-1', '2026-06-01 00:00:00', 'EX-5', '2026-06-20 00:00:00', 2, 'ARE-77')",
        "(12, 1, 'DC-12', 'PO-1', '2026-06-01 00:00:00', 'EX-5', '2026-06-20 00:00:00', 2, NULL)",
        "(13, 1, 'DC-13', 'PO-2', NULL, 'EX-5', '2026-06-20 00:00:00', 2, NULL)",
        "(14, 1, 'DC-14', 'PO-1', '2025-06-01 00:00:00', 'EX-5', '2025-06-20 00:00:00', 1, NULL)",
    };
    for (const char* r : rows)
        f.exec(QStringLiteral("INSERT INTO DcInv (DcInvId, CustId, DcNo, PONo, PODateT, InvNo, InvDateT, CurrId, ARENo) "
                              "VALUES ")
               + QLatin1String(r));
    for (int dc : {11, 12, 13, 14})
        for (int sl = 1; sl <= 3; ++sl)
            f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, DcRowRem) VALUES (?, ?, ?, 10, ?)",
                   {dc, sl, sl == 2 ? 2 : 1, QStringLiteral("Case %1/%2").arg(dc).arg(sl)});
}

// The first n lines of the invoice, three per challan, as its screen shows them.
inline QList<sales::ExportLineIn> lines(int n)
{
    QList<sales::ExportLineIn> out;
    for (int i = 0; i < n; ++i) {
        const int dc = 11 + (i / 3) % 3;
        const int sl = i % 3 + 1;
        out.append({dc, QString::number(sl), QStringLiteral("Item %1").arg(i + 1), QStringLiteral("10"),
                    QStringLiteral("2.50"), QStringLiteral("25.00")});
    }
    return out;
}

inline sales::ExportPrintInput input(int n, const QString& total = QStringLiteral("1250.50"))
{
    sales::ExportPrintInput in;
    in.rowIds = InvoiceRows;
    in.custId = 1;
    in.custName = QStringLiteral("Acme Forge");
    in.altCustId = 4;
    in.total = total;
    in.lines = lines(n);
    in.invNoDt = QStringLiteral("EX-5   20-06-2026");
    const char* texts[] = {"India", "Germany", "Road", "Bangalore", "LH 755", "Chennai", "Hamburg", "Berlin"};
    for (int k = 0; k < sales::ExportFieldCount; ++k)
        in.p.text[k] = QLatin1String(texts[k]);
    in.p.gross = QStringLiteral("120.5");
    in.p.nett = QStringLiteral("100");
    in.p.pkgDet = QStringLiteral("3 wooden cases\nMarked ACME");
    return in;
}

// The print as its template and the stored rows fill it.
inline print::Workbook printed(Fixture& f, const sales::ExportPrintInput& in, const char* tpl,
                               void (*fill)(print::Workbook&, const sales::ExportPrintData&))
{
    sales::ExportPrintData d;
    QString error;
    if (!sales::readExportPrintData(f.open(), in, &d, &error))
        qFatal("export print data: %s", qPrintable(error));
    print::Workbook wb = templateBook(QString::fromLatin1(tpl));
    fill(wb, d);
    return wb;
}

} // namespace velto::test::exportdata
