/*
 * Turns a DcPrint into a filled challan workbook. The header goes first onto the sheet "template",
 * into cells on plain paper or mostly into named text boxes on pre-printed stationery; the item
 * rows and totals follow, sheet by sheet, and last the row heights are evened out. That order is
 * needed because the further sheets take their header from the filled first one. Nothing is kept
 * between calls: the workbook is the only thing written.
 */
#include "sales/dcprint.h"

#include "core/print/printrender.h"
#include "core/print/printfill.h"
#include "core/platform/clsprod.h"

#include <QRegularExpression>
#include <climits>

namespace velto::sales {

using namespace print;

namespace {

// The text is trimmed before the split, so blank lines at its start do not push the first line
// down. The pattern tries "\r\n" before the single characters; otherwise "A\r\nB" would give three
// lines with an empty one in the middle. An empty text gives one empty line.
QStringList splitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.trimmed().split(breaks);
}

// Lines 3 and 4 of a heading or an address print only when they say something.
QString optionalLine(const QStringList& lines, int i)
{
    // value() gives an empty string past the end of the list, so a short address needs no check of
    // its own. A line of a single character, such as ".", counts as nothing.
    const QString l = lines.value(i);
    return l.size() >= 2 ? l : QString();
}

void fillHeader(Sheet& s, const DcPrint& p)
{
    const QStringList head = splitLines(p.printHead);
    s.setText(QStringLiteral("A2"), head.value(0));
    s.setText(QStringLiteral("A3"), head.value(1));
    if (!optionalLine(head, 2).isEmpty())
        s.setText(QStringLiteral("A4"), head.value(2));
    if (!optionalLine(head, 3).isEmpty())
        s.setText(QStringLiteral("A5"), head.value(3));

    const QString poNo = clsProd::Remove_setBrackets_N_duplicates(p.poNo).trimmed();
    // Decided on the cleaned number, so one that cleans down to nothing prints neither number nor
    // date in either layout.
    const bool order = !poNo.isEmpty();
    if (p.preFormat) {
        s.setTextBoxText(QStringLiteral("txtCustName"), p.custName);
        // The line feeds stay and carry the address's line breaks inside the one text box; only
        // the carriage returns go.
        s.setTextBoxText(QStringLiteral("txtCustAddr"), QString(p.custAddr.trimmed()).remove(QLatin1Char('\r')));
        if (!p.vendorCode.isEmpty())
            s.setTextBoxText(QStringLiteral("txtvendcode"), p.vendorCode);
        s.setTextBoxText(QStringLiteral("txtDCNo"), p.dcNo);
        s.setTextBoxText(QStringLiteral("txtDCDt"), p.dcDate.toString(QStringLiteral("dd/MM/yyyy")));
        if (order) {
            s.setTextBoxText(QStringLiteral("txtCustPO"), p.poNo);
            s.setTextBoxText(QStringLiteral("txtCustPODt"), p.poDate.toString(QStringLiteral("dd/MM/yyyy")));
        }
        s.setTextBoxText(QStringLiteral("txtTransport"), p.transport);
        s.setTextBoxText(QStringLiteral("txtVehicleNo"), p.vehicleNo);
        s.setTextBoxText(QStringLiteral("txtCustTIN"), p.ourTin);
        s.setTextBoxText(QStringLiteral("txtCustCST"), p.ourCst);
        s.setTextBoxText(QStringLiteral("txtPartyTIN"), p.partyTin);
        s.setTextBoxText(QStringLiteral("txtPartyCST"), p.partyCst);
    } else {
        s.setText(QStringLiteral("B10"), p.custName);
        const QStringList addr = splitLines(p.custAddr);
        s.setText(QStringLiteral("B11"), addr.value(0));
        s.setText(QStringLiteral("B12"), addr.value(1));
        if (!optionalLine(addr, 2).isEmpty())
            s.setText(QStringLiteral("B13"), addr.value(2));
        if (!optionalLine(addr, 3).isEmpty())
            s.setText(QStringLiteral("B14"), addr.value(3));
        if (!p.vendorCode.isEmpty())
            s.setText(QStringLiteral("E10"), QStringLiteral("V.C. ") + p.vendorCode);
        s.setText(QStringLiteral("F9"), clsProd::Remove_setBrackets_N_duplicates(p.dcNo.trimmed()));
        s.setDate(QStringLiteral("H9"), p.dcDate.date());
        if (order)
            s.setText(QStringLiteral("E12"), QStringLiteral(" Your PO No:  ") + poNo + QStringLiteral("    Dt. ")
                                                 + p.poDate.toString(QStringLiteral("dd/MM/yyyy")));
        s.setText(QStringLiteral("G14"), p.transport);
        s.setText(QStringLiteral("G15"), p.vehicleNo);
        s.setText(QStringLiteral("A43"), QStringLiteral("Our TIN : ") + p.ourTin);
        s.setText(QStringLiteral("A44"), QStringLiteral("Our KST : ") + p.ourKst);
        s.setText(QStringLiteral("A45"), QStringLiteral("Our CST : ") + p.ourCst);
        s.setText(QStringLiteral("A46"), QStringLiteral("Party's TIN : ") + p.partyTin);
        s.setText(QStringLiteral("A47"), QStringLiteral("Party's KST : ") + p.partyKst);
        s.setText(QStringLiteral("A48"), QStringLiteral("Party's CST : ") + p.partyCst);
    }
    // A remark of one or two characters leaves the three cells untouched.
    if (p.remark.size() > 2) {
        // Split without trimming, unlike the heading, so an empty first line keeps its place.
        // "a\nb\nc" puts a in B40, b in B32 and c in B33; a fourth line is not printed.
        const QStringList rem = p.remark.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        s.setText(QStringLiteral("B40"), rem.value(0));
        s.setText(QStringLiteral("B32"), rem.value(1));
        s.setText(QStringLiteral("B33"), rem.value(2));
    }
    // Reads back the heading written to A2 above, so it must come after it. Both layouts get it.
    s.setText(QStringLiteral("D44"), QStringLiteral("For ") + s.text(QStringLiteral("A2")));
}

} // namespace

void fillDcPrint(Workbook& wb, const DcPrint& p, int rowsPerPage)
{
    // Rows 18 to 31 give 14 lines at most; a 15th would land on row 32, which holds the remark's
    // second line. Both this and the sheet lookup are tested before anything is written.
    if (rowsPerPage < 1 || rowsPerPage > dcPrintMaxRows())
        throw PrintError(QStringLiteral("%1 lines a sheet do not fit the challan's layout (at most %2).")
                             .arg(rowsPerPage)
                             .arg(dcPrintMaxRows()));
    const int first = wb.indexOf(QStringLiteral("template"));
    if (first < 0)
        throw PrintError(QStringLiteral("The challan template has no sheet \"template\"."));
    fillHeader(*wb.sheet(first), p);

    const int lines = int(p.lines.size());
    fillPages(
        wb, first, lines, rowsPerPage, 51,
        [&](Sheet& s, int j, int at) {
            const DcPrint::Line& l = p.lines[at];
            // j counts within the sheet, at within the whole challan. With 14 lines a sheet, the
            // line at index 20 is j = 6 on the second sheet and prints on row 24.
            const int row = DcPrintFirstRow + j;
            s.setText(row, 1, l.slNo);
            s.setText(row, 2, l.particulars);
            s.setText(row, 7, l.qty.toPlainString() + QLatin1Char(' ') + l.unit);
            // A line without invoice value prints without its "nv".
            if (l.remark.compare(QLatin1String("nv"), Qt::CaseInsensitive) != 0)
                s.setText(row, 8, l.remark);
            return l.qty;
        },
        [&](Sheet& s, const Decimal& total, int last) {
            // last is negative when the sheet has no lines; there is then no unit to take, and the
            // total cell is left alone.
            if (last >= 0)
                s.setText(38, 7, total.toPlainString() + QLatin1Char(' ') + p.lines[last].unit);
        });
    // The page keeps its height: a line grown for a long name, and any row grown for
    // a long text (an address line, a tax number), take the place of empty rows at
    // the table's foot. Pre-printed stationery keeps every row where the form has it.
    for (int i = 0; !p.preFormat && i < wb.sheetCount(); ++i)
        keepTableHeight(wb, i, DcPrintFirstRow, 37, 1, INT_MAX);  // the total follows on row 38
    wb.setActive(first);
}

} // namespace velto::sales
