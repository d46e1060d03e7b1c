#include "excise/eouinvoiceprint.h"

#include "core/platform/dates.h"
#include "core/platform/decimal.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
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

bool readAr3aPrintData(const QSqlDatabase& db, const Ar3aPrintInput& in, Ar3aPrintData* out, QString* error)
{
    out->in = in;
    Sql s(db);
    bool ok = s.forEach(QStringLiteral("SELECT PrintShortAddr, MyCERegNo, Rng, Divi FROM Misc"), {}, [&](const QSqlQuery& q) {
        out->firmRow = true;
        out->printShortAddr = q.value(0).toString();
        out->ceRegNo = q.value(1).toString();
        out->rng = q.value(2).toString();
        out->divi = q.value(3).toString();
    });
    int custId = 0;
    QString poNo;
    ok = ok && s.forEach(QStringLiteral("SELECT d.CustId, d.PONo, c.CustAddr, c.EOUBondNo, c.EOUFormDate, c.EOUBondAmt "
                                        "FROM DcInv d LEFT JOIN Customer c ON c.CustId = d.CustId WHERE d.DcInvId = ?"),
                         {in.dcInvId}, [&](const QSqlQuery& q) {
                             custId = q.value(0).toInt();
                             poNo = q.value(1).toString().trimmed();
                             out->custAddr = q.value(2).toString();
                             out->bondNoStored = !q.value(3).isNull();
                             out->bondNo = q.value(3).toString();
                             out->formDate = storedDate(q.value(4));
                             out->bondAmt = q.value(5).toDouble();
                         });
    if (ok && !poNo.isEmpty() && custId > 0)
        ok = s.forEach(QStringLiteral("SELECT CT3No, CT3Date FROM MfgPO WHERE CustId = ? AND PONo = ?"), {custId, poNo},
                       [&](const QSqlQuery& q) {
                           if (out->ct3Found)
                               return;
                           out->ct3Found = true;
                           out->ct3No = q.value(0).toString().trimmed();
                           out->ct3Date = storedDate(q.value(1));
                       });
    for (const EouInvoiceLine& l : in.lines) {
        if (!ok)
            break;
        QString remark;
        ok = s.forEach(QStringLiteral("SELECT DcRowRem FROM DcInvSub WHERE DcInvId = ? AND SlNo = ?"),
                       {l.docId, l.slNo.toDouble()}, [&](const QSqlQuery& q) { remark = q.value(0).toString().trimmed(); });
        out->remarks << remark;
    }
    if (!ok && error)
        *error = s.error();
    return ok;
}

void fillAr3a(print::Workbook& wb, const Ar3aPrintData& d)
{
    const Ar3aPrintInput& in = d.in;
    const int n = int(in.lines.size());
    if (n > Ar3aMaxLines)
        throw print::PrintError(eouTooManyLines(Ar3aMaxLines));
    print::Sheet& sh = wb.activeSheet();
    sh.setText(QStringLiteral("T1"), in.areNo.trimmed());
    sh.setText(QStringLiteral("T3"), invDay(in.areDate));
    sh.setText(QStringLiteral("B8"), in.custName);
    QString addr = d.custAddr.trimmed();
    addr.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    addr.replace(QLatin1Char('\r'), QLatin1Char(' '));
    addr.replace(QLatin1Char('\n'), QLatin1Char(' '));
    sh.setText(QStringLiteral("B9"), addr);
    sh.setText(QStringLiteral("H4"), in.invoiceNo);
    sh.setText(QStringLiteral("M4"), invDay(in.invoiceDate));
    if (d.firmRow) {
        QString shortAddr = d.printShortAddr;
        shortAddr.remove(QLatin1Char('\r'));
        sh.setText(QStringLiteral("O5"), shortAddr);
        sh.setText(QStringLiteral("O114"), QStringLiteral("For ") + shortAddr.section(QLatin1Char('\n'), 0, 0));
        sh.setText(QStringLiteral("F6"), d.ceRegNo);
        sh.setText(QStringLiteral("C4"), d.rng);
        sh.setText(QStringLiteral("C5"), d.divi);
    }
    if (d.ct3Found)
        sh.setText(QStringLiteral("Q113"), d.ct3No + QStringLiteral(" Dt. ") + invDay(d.ct3Date));
    if (d.bondNoStored) {
        QString bond = d.bondNo + QStringLiteral(" Dtd. ") + invDay(d.formDate);
        if (d.bondAmt > 0)
            bond += QStringLiteral(" for Rs. ") + Decimal::fromDouble(d.bondAmt).toPlainString();
        sh.setText(QStringLiteral("A112"), bond);
    }
    for (int i = 0; i < n; ++i) {
        const EouInvoiceLine& l = in.lines.at(i);
        const int row = Ar3aFirstRow + i;
        const Decimal amount = eouLineAmount(l.qty, l.rate, l.discount);  // refuses a quantity that is no number
        sh.setText(QStringLiteral("A%1").arg(row), l.slNo);
        sh.setText(QStringLiteral("C%1").arg(row), l.particulars);
        sh.setText(QStringLiteral("H%1").arg(row), d.remarks.value(i));
        sh.setNumber(QStringLiteral("M%1").arg(row), parseNumber(l.qty));
        sh.setNumber(QStringLiteral("N%1").arg(row), amount);
    }
    if (n > Ar3aShownLines)
        sh.hideRows(Ar3aFirstRow + Ar3aShownLines, n + Ar3aFirstRow, false);
}

} // namespace velto::excise
