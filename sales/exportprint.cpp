/*
 * Gathers what the three export papers need and writes it into their templates.
 * readExportPrintData runs the queries and hands over one ExportPrintData; the fill functions work
 * from that alone and touch no database. The invoice and the packing slip share their party and
 * particulars cells, while the shipping bill has a layout of its own. The order of filling
 * matters: cells below the items are written at their template addresses, then rows are added, and
 * then the lines go in.
 */
#include "sales/exportprint.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/textnumber.h"
#include "core/print/printdoc.h"
#include "core/print/printfill.h"
#include "documents/offerprint.h"
#include "core/platform/sql.h"

#include <QSqlQuery>

#include <algorithm>

namespace velto::sales {

using print::Sheet;
using print::putTyped;

// Works on a local copy and assigns *out after the last check, so a failed read leaves the
// caller's data as it was. Failures of the queries are looked at once, after the last of them.
bool readExportPrintData(QSqlDatabase db, const ExportPrintInput& in, ExportPrintData* out, QString* error)
{
    ExportPrintData d;
    d.in = in;
    Sql sql(db);
    // The party and the consignee by their ids: two parties may share a name.
    d.custAddr = sql.scalar(QStringLiteral("SELECT CustAddr FROM Customer WHERE CustId = ?"), {in.custId}).toString();
    if (in.altCustId != 0)
        sql.forEach(QStringLiteral("SELECT AltCustName, AltCustAddr1, AltCustAddr2, City, Country FROM CustomerIndirect "
                                   "WHERE CustId = ? AND AltCustId = ?"),
                    {in.custId, in.altCustId}, [&](const QSqlQuery& q) {
                        d.consignee[0] = q.value(0).toString();
                        d.consignee[1] = q.value(1).toString();
                        d.consignee[2] = q.value(2).toString();
                        d.consignee[3] = q.value(3).toString() + QStringLiteral("  ") + q.value(4).toString();
                    });
    if (!in.lines.isEmpty())
        d.areNo = sql.scalar(QStringLiteral("SELECT ARENo FROM DcInv WHERE DcInvId = ?"), {in.lines.first().dcInvId})
                      .toString();
    // saveInvoice writes the same CurrId on the rows it bills, so MAX merely reduces them to one
    // value. With no matching currency, found stays false and the papers leave their symbol cells
    // alone.
    if (!in.rowIds.isEmpty()) {
        sql.forEach(QStringLiteral("SELECT CurrName, CurrSub, Symbol FROM CurrencyType WHERE CurrId = "
                                   "(SELECT MAX(CurrId) FROM DcInv WHERE DcInvId IN (%1))")
                        .arg(placeholders(int(in.rowIds.size()))),
                    boundIds(in.rowIds), [&](const QSqlQuery& q) {
                        d.currency.found = true;
                        d.currency.name = q.value(0).toString();
                        d.currency.sub = q.value(1).toString();
                        d.currency.symbol = q.value(2).toString();
                    });
    }

    QStringList refs;
    for (const ExportLineIn& l : in.lines) {
        ExportPrintLine pl{l, {}, {}, {}};
        // The challan is read again for each line, so two lines of one challan offer the same
        // reference twice and addOrderReference keeps the first. Order PO7 of 5 April 2024 gives
        // "PO7 Dt. 05/04/2024".
        sql.forEach(QStringLiteral("SELECT PONo, PODateT FROM DcInv WHERE DcInvId = ?"), {l.dcInvId},
                    [&](const QSqlQuery& q) {
                        pl.poNo = q.value(0).toString().trimmed();
                        // A challan without an order still gives its reference, with an empty date.
                        const QDate date = storedDate(q.value(1));
                        addOrderReference(refs, q.value(0).toString() + QStringLiteral(" Dt. ")
                                                    + (date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy"))
                                                                      : QString()));
                    });
        // The left join keeps the line's remark when its item is gone from Item; the unit is then
        // empty. SlNo is bound as a number because the screen hands it over as text.
        sql.forEach(QStringLiteral("SELECT i.MeasureUnit, s.DcRowRem FROM DcInvSub s LEFT JOIN Item i ON i.ItemId = s.ItemId "
                                   "WHERE s.DcInvId = ? AND s.SlNo = ?"),
                    {l.dcInvId, parseNumber(l.slNo).toDouble()}, [&](const QSqlQuery& q) {
                        pl.unit = q.value(0).toString().trimmed();
                        pl.rowRem = q.value(1).toString();
                    });
        d.lines << pl;
    }
    if (sql.failed()) {
        if (error)
            *error = sql.error();
        return false;
    }
    d.orderRefs = refs.join(QLatin1Char(','));
    *out = d;
    return true;
}

// Entries are compared as whole strings, so one order number with two dates gives two entries. The
// list keeps the order in which the references came.
void addOrderReference(QStringList& refs, const QString& ref)
{
    if (!ref.isEmpty() && !refs.contains(ref))
        refs << ref;
}

QString exportAmountInWords(const QString& total, const Currency& c)
{
    const Decimal t = parseNumber(total).money();
    // A total that does not parse gives an empty text instead of words for a wrong amount.
    if (!t.isValid())
        return {};
    // For 1250.75 the whole part is 1250, and the remaining .75 times 100 gives 75, so both halves
    // are spelled from integers. A total of 99.995 is already 100.00 by now and gets no hundredths
    // part.
    const Decimal whole = t.truncated();
    const qint64 units = whole.raw() / Decimal::Scale;
    const qint64 hundredths = ((t - whole) * Decimal(100)).rounded(0).raw() / Decimal::Scale;
    const bool rupees = c.name.trimmed().toUpper() == QLatin1String("RUPEES");
    QString words = c.name.trimmed() + QLatin1Char(' ')
        + (rupees ? clsProd::MoneyToWords(units) : clsProd::MoneyToWords_Others(units));
    // Indian and international grouping part only from 100,000 upwards, so MoneyToWords serves the
    // hundredths of any currency.
    if (hundredths != 0)
        words += QStringLiteral(" AND ") + c.sub.trimmed() + QLatin1Char(' ') + clsProd::MoneyToWords(hundredths);
    return (words + QStringLiteral(" ONLY")).toUpper();
}

namespace {

// The party, the consignee, the references and the particulars where the export
// invoice and the packing slip both print them.
void fillPartyAndParticulars(Sheet& s, const ExportPrintData& d)
{
    s.setText(QStringLiteral("F3"), d.in.invNoDt);
    if (!d.orderRefs.isEmpty())
        s.setText(QStringLiteral("F5"), d.orderRefs);
    s.setText(QStringLiteral("A13"), d.in.custName.trimmed());
    // value() gives an empty string past the end, so a two-line address still writes rows 14 to
    // 17, the last two empty. A fifth address line is not printed.
    const QStringList addr = offer::textLines(d.custAddr);
    for (int i = 0; i < 4; ++i)
        s.setText(14 + i, 1, addr.value(i));
    for (int i = 0; i < 4; ++i)
        s.setText(8 + i, 6, d.consignee[i]);
    s.setText(QStringLiteral("G14"), d.areNo);
    // Indexed by ExportField, so the cells must stand in the order of that enum: FlightNo is 4 and
    // goes to A21.
    static const char* const cells[ExportFieldCount] = {"F17", "I17", "A19", "C19", "A21", "C21", "A23", "C23"};
    for (int f = 0; f < ExportFieldCount; ++f)
        s.setText(QLatin1String(cells[f]), d.in.p.text[f].trimmed());
}

double weight(const QString& text) { return parseNumber(text).toDouble(); }

} // namespace

void fillExportInvoice(print::Workbook& wb, const ExportPrintData& d)
{
    Sheet& s = wb.activeSheet();
    fillPartyAndParticulars(s, d);
    if (d.currency.found)
        s.setText(QStringLiteral("J25"), QStringLiteral("In ") + d.currency.symbol.trimmed());
    s.setText(QStringLiteral("A26"), d.in.p.pkgDet.trimmed());
    // Below the items: written first, they move down as item rows are added.
    putTyped(s, 44, 10, d.in.total);
    s.setText(QStringLiteral("A46"), exportAmountInWords(d.in.total, d.currency));
    s.setNumber(QStringLiteral("C48"), weight(d.in.p.gross));
    s.setNumber(QStringLiteral("C49"), weight(d.in.p.nett));

    const int n = int(d.lines.size());
    // The template holds seven items of two rows each, from row 30 to 43. Nine lines make two
    // copies, which add four rows and carry the total from row 44 to 48.
    for (int k = ExportInvRoom; k < n; ++k)
        s.copyRows(34, 35, 34);
    for (int j = 1; j <= n; ++j) {
        const ExportPrintLine& l = d.lines[j - 1];
        const int row = ExportInvFirstRow - 2 + 2 * j;
        s.setText(row, 3, QStringLiteral("P.O.") + l.poNo);
        s.setText(row, 5, l.in.particulars.trimmed());
        putTyped(s, row, 8, l.in.qty.trimmed());
        putTyped(s, row, 9, l.in.rate.trimmed());
        putTyped(s, row, 10, l.in.amount.trimmed());
    }
    // The papers are in their currency: its amounts group as its words read.
    groupAmounts(wb, currencyGrouping(d.currency.name));
}

void fillShippingBill(print::Workbook& wb, const ExportPrintData& d)
{
    Sheet& s = wb.activeSheet();
    s.setText(QStringLiteral("D3"), d.in.invNoDt);
    s.setText(QStringLiteral("B11"), QStringLiteral("A/c  ") + d.in.custName);
    const QStringList addr = offer::textLines(d.custAddr.trimmed());
    s.setText(QStringLiteral("B12"), addr.value(0).trimmed());
    s.setText(QStringLiteral("B13"), addr.value(1));
    // Rows 14 and 15 are written only for address lines of two characters or more; otherwise the
    // template's cells stand.
    for (int i = 2; i < 4; ++i)
        if (addr.value(i).size() >= 2)
            s.setText(12 + i, 2, addr.value(i));
    const ExportParticulars& p = d.in.p;
    s.setText(QStringLiteral("F17"), p[ExportField::Origin].trimmed());
    s.setText(QStringLiteral("B20"), p[ExportField::PreCarry].trimmed());
    s.setText(QStringLiteral("C20"), p[ExportField::PreCarryReceipt].trimmed());
    s.setText(QStringLiteral("B22"), p[ExportField::FlightNo].trimmed());
    s.setText(QStringLiteral("C24"), p[ExportField::Load].trimmed());
    s.setText(QStringLiteral("B26"), p[ExportField::Discharge].trimmed());
    s.setText(QStringLiteral("C26"), p[ExportField::FinalDest].trimmed());
    if (d.currency.found) {
        s.setText(QStringLiteral("F26"), d.currency.symbol.trimmed());
        s.setText(QStringLiteral("G39"), d.currency.symbol.trimmed());
    }
    s.setText(QStringLiteral("C28"), p.pkgDet.trimmed());
    // Below the items: written first, they move down as item rows are added.
    s.setText(QStringLiteral("B34"), QStringLiteral("Gross Weight ") + p.gross.trimmed() + QStringLiteral(" Kgs"));
    s.setText(QStringLiteral("C34"), QStringLiteral("Net Weight ") + p.nett.trimmed() + QStringLiteral(" Kgs"));
    s.setText(QStringLiteral("C35"), exportAmountInWords(d.in.total, d.currency));
    putTyped(s, 39, 8, d.in.total);

    const int n = int(d.lines.size());
    // Items take one row each from row 28. A sixth line makes one copy, lands on row 33 and pushes
    // the weights from row 34 to 35.
    for (int k = ShipBillRoom; k < n; ++k)
        s.copyRows(29, 29, 29);
    for (int i = 1; i <= n; ++i) {
        const ExportPrintLine& l = d.lines[i - 1];
        const int row = ShipBillFirstRow - 1 + i;
        s.setNumber(row, 1, double(i));
        s.setText(row, 2, l.rowRem.trimmed());
        s.setText(row, 4, l.in.particulars);
        s.setText(row, 7, l.in.qty + QLatin1Char(' ') + l.unit);
        putTyped(s, row, 8, l.in.amount);
    }
    groupAmounts(wb, currencyGrouping(d.currency.name));
}

void fillPackingList(print::Workbook& wb, const ExportPrintData& d)
{
    Sheet& s = wb.activeSheet();
    fillPartyAndParticulars(s, d);
    s.setNumber(QStringLiteral("I26"), weight(d.in.p.gross));
    s.setNumber(QStringLiteral("J26"), weight(d.in.p.nett));
    s.setText(QStringLiteral("C129"), d.in.p.pkgDet.trimmed());
    // The packing details stay below the items: the empty item rows above them are
    // hidden, and a list longer than the room pushes them down.
    const int n = int(d.lines.size());
    // Three lines end on row 28, so rows 29 to 128 are hidden. With 104 lines the last falls on
    // row 129, so one row is inserted there and the packing text written above moves to row 130.
    // With no lines row 26 stays visible, and the weights with it.
    const int lastItemRow = PackListFirstRow - 1 + n;
    if (lastItemRow >= PackListDetailsRow)
        s.insertRows(PackListDetailsRow, lastItemRow - PackListDetailsRow + 1);
    else
        s.hideRows(std::max(lastItemRow + 1, PackListFirstRow + 1), PackListDetailsRow - 1);
    for (int j = 1; j <= n; ++j) {
        const ExportPrintLine& l = d.lines[j - 1];
        const int row = PackListFirstRow - 1 + j;
        s.setNumber(row, 3, double(j));
        s.setText(row, 4, l.in.particulars.trimmed());
        s.setText(row, 8, l.in.qty.trimmed() + QLatin1Char(' ') + l.unit);
    }
}

} // namespace velto::sales
