#include "excise/eouinvoiceprint.h"

#include "core/platform/sql.h"
#include "core/print/printdoc.h"
#include "excise/eouorderprint.h"

#include <QSqlQuery>

namespace velto::excise {

namespace {
QString invDay(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
} // namespace

bool readD3PrintData(const QSqlDatabase& db, const D3PrintInput& in, D3PrintData* out, QString* error)
{
    out->in = in;
    Sql s(db);
    bool ok = s.forEach(QStringLiteral("SELECT v.VendorAddr FROM Purchase p JOIN Vendor v ON v.VendorCode = p.VendorCode "
                                       "WHERE p.PurchId = ?"),
                        {in.purchId}, [&](const QSqlQuery& q) { out->vendorAddr = q.value(0).toString(); });
    for (const EouInvoiceLine& l : in.lines) {
        if (!ok)
            break;
        QString unit;
        ok = s.forEach(QStringLiteral("SELECT i.MeasureUnit FROM PurchaseSub s JOIN Item i ON i.ItemId = s.ItemId "
                                      "WHERE s.PurchId = ? AND s.SlNo = ?"),
                       {l.docId, l.slNo.toDouble()}, [&](const QSqlQuery& q) { unit = q.value(0).toString().trimmed(); });
        out->units << unit;
    }
    if (!ok && error)
        *error = s.error();
    return ok;
}

void fillD3(print::Workbook& wb, const D3PrintData& d)
{
    const D3PrintInput& in = d.in;
    const int n = int(in.lines.size());
    if (n > D3MaxLines)
        throw print::PrintError(eouTooManyLines(D3MaxLines));
    print::Sheet& t = wb.templateSheet();
    const bool annexure = n > D3FormLines;
    if (annexure)
        t.setText(QStringLiteral("G15"), QStringLiteral("As per Annexure enclosed"));
    else
        wb.deleteSheet(QStringLiteral("Annexure"));
    t.setText(QStringLiteral("N2"), in.d3No.trimmed());
    t.setText(QStringLiteral("N3"), invDay(in.d3Date));
    QString addr = d.vendorAddr.trimmed();
    addr.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.setText(QStringLiteral("A13"), in.vendorName + QLatin1Char('\n') + addr);
    t.setText(QStringLiteral("D13"), QStringLiteral("Inv. No: ") + in.invoiceNo + QStringLiteral("\n Dt. ") + invDay(in.invoiceDate)
                                         + QStringLiteral("\n\n") + in.areKind + QStringLiteral(" No: ") + in.areNo
                                         + QStringLiteral("\n Dt. ") + invDay(in.areDate));
    print::Sheet& lines = annexure ? wb.sheetNamed(QStringLiteral("Annexure")) : t;
    for (int i = 0; i < n; ++i) {
        const EouInvoiceLine& l = in.lines.at(i);
        const QString qty = l.qty + QLatin1Char(' ') + d.units.value(i);
        if (annexure) {
            lines.setText(QStringLiteral("B%1").arg(8 + i), l.particulars);
            lines.setText(QStringLiteral("G%1").arg(8 + i), qty);
        } else {
            lines.setText(QStringLiteral("G%1").arg(13 + i), l.particulars);
            lines.setText(QStringLiteral("L%1").arg(13 + i), qty);
        }
    }
    // Both sheets print.
    wb.setActive(0);
}

} // namespace velto::excise
