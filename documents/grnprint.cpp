/*
 * Fills the goods received note in two passes: the heading cells go onto the sheet "template"
 * first, then fillPages spreads the lines over as many sheets as they need. Because the heading is
 * to appear on every sheet, it must be complete before fillPages runs. Each line's callback
 * returns its amount, and these come back summed per sheet to the foot callback, which carries
 * them on in one running total.
 */
#include "documents/grnprint.h"

#include "core/print/printfill.h"

#include <QRegularExpression>

namespace velto {

using namespace print;

namespace {

constexpr int FirstLineRow = 19;

// A lone "-" counts as not given, just like blanks.
bool given(const QString& t) { return !t.trimmed().isEmpty() && t.trimmed() != QLatin1String("-"); }

} // namespace

void fillGrnPrint(Workbook& wb, const GrnPrintData& d, int rowsPerPage)
{
    // Checked before any cell is written, so a refusal leaves the workbook as it was. With 20 rows
    // the last line sits in row 38; a 21st would overwrite the total in row 39.
    if (rowsPerPage < 1 || rowsPerPage > GrnPrintMaxRows)
        throw PrintError(QStringLiteral("%1 lines a sheet do not fit the goods received note's layout.").arg(rowsPerPage));
    const int first = wb.indexOf(QStringLiteral("template"));
    if (first < 0)
        throw PrintError(QStringLiteral("The goods received note template has no sheet \"template\"."));
    Sheet& s = *wb.sheet(first);
    writeBlock(s, 3, 1, d.printHead);
    if (!d.grnType.trimmed().isEmpty())
        s.appendText(QStringLiteral("A8"), QStringLiteral("  (") + d.grnType.trimmed() + QStringLiteral(")"));
    s.setText(QStringLiteral("B11"), d.vendorName);
    writeBlock(s, 12, 2, d.vendorAddr);
    s.setText(QStringLiteral("I10"), d.grnNo);
    const QString dayForm = QStringLiteral("dd/MM/yyyy");
    auto day = [&](const QString& cell, const QDate& date) {
        if (d.datesAsText)
            s.setText(cell, date.toString(dayForm));
        else
            s.setDate(cell, date);
    };
    day(QStringLiteral("I11"), d.grnDate);
    s.setText(QStringLiteral("J12"), d.costCentre.trimmed());
    if (given(d.poNo)) {
        s.setText(QStringLiteral("I13"), d.poNo.trimmed());
        s.setDate(QStringLiteral("L13"), d.poDate);
    }
    if (given(d.dcNo)) {
        s.setText(QStringLiteral("I14"), d.dcNo.trimmed());
        day(QStringLiteral("L14"), d.dcDate);
    }
    // A comma is what marks several numbers, so even "12," prints without a date.
    if (!d.refDcNo.trimmed().isEmpty())
        s.setText(QStringLiteral("M14"), d.refDcNo.contains(QLatin1Char(','))
                                             ? d.refDcNo.trimmed()
                                             : d.refDcNo.trimmed() + QStringLiteral(" Dt. ") + d.refDcDate.toString(dayForm));
    // Kept as text, as the apostrophe of a spreadsheet would.
    s.setText(QStringLiteral("I16"), d.transport.trimmed());
    s.setText(QStringLiteral("M16"), d.vehicleNo.trimmed());
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList rem = d.remark.split(breaks);
    if (d.remark.trimmed().size() > 2) {
        QString text = rem.value(0);
        for (int i = 1; i < 3 && i < rem.size(); ++i)
            if (rem[i].size() > 2)
                text += QStringLiteral("  ") + rem[i].mid(1);
        s.setText(QStringLiteral("A44"), text);
    }
    // Hides the line rows a shorter page leaves unused: at 15 rows a page, rows 34 to 38. At 20
    // the sum is 39 and nothing is hidden.
    if (FirstLineRow + rowsPerPage < 39)
        s.hideRows(FirstLineRow + rowsPerPage, 38);

    const int lines = int(d.lines.size());
    // The amount at the foot of each sheet runs on from the sheets before it.
    Decimal running;
    // 52 is the row of the page mark; j counts lines within the sheet, at within the whole note.
    fillPages(
        wb, first, lines, rowsPerPage, 52,
        [&](Sheet& p, int j, int at) {
            const GrnPrintData::Line& l = d.lines[at];
            const int row = FirstLineRow + j;
            p.setText(row, 1, l.slNo);
            p.setText(row, 2, l.code + QLatin1Char(' ') + l.name);
            p.setText(row, 6, l.unit);
            p.setNumber(row, 7, l.dnQty);
            p.setText(row, 8, l.qtyText);
            const bool rated = given(d.poNo) && l.rate.isValid();
            if (rated)
                p.setNumber(row, 11, l.rate);
            // 3 at a rate of 10.333 gives 30.999 when exact and 31.00 through money(). Rounding is
            // done per line, so the foot adds up the same amounts the lines print.
            const Decimal amount = !rated ? Decimal() : d.exactAmounts ? l.qty * l.rate : (l.qty * l.rate).money();
            p.setNumber(row, 12, amount);
            return amount;
        },
        [&](Sheet& p, const Decimal& total, int) {
            // Sheet totals of 500 and 300 print as 500 and then 800, which relies on the sheets
            // being finished in order.
            running += total;
            p.setNumber(QStringLiteral("K39"), running);
        });
}

} // namespace velto
