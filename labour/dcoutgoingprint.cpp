/*
 * Writes one labour DC outwards into a workbook made from either of its two templates.
 * fillOutwardDcPrint checks the page size, finds the template sheet and fills heading, references
 * and remark there first, since fillPages then spreads the item lines from that sheet over the
 * pages. Pre-printed forms take most heading fields in named text boxes and plain ones in fixed
 * cells, while the item table uses the same cells on both. inwardDcsCell prepares the column with
 * the customer's DCs for each line.
 */
#include "labour/dcoutgoingprint.h"

#include "core/print/printrender.h"
#include "core/print/printfill.h"
#include "core/platform/clsprod.h"
#include "core/platform/textnumber.h"

#include <QRegularExpression>
#include <climits>

namespace velto {

using namespace print;

namespace {

// An invalid date gives an empty text, so an unset PO or DC date leaves a blank after its label.
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

QString inwardDcsCell(const QString& dcNos, const QString& dcsDate)
{
    QString nos = dcNos.trimmed();
    if (nos.isEmpty())
        return QString();
    // A list written as "12,13," would otherwise split into a third, empty entry and print a stray
    // ":" line.
    if (nos.endsWith(QLatin1Char(',')))
        nos.chop(1);
    const QStringList dates = dcsDate.split(QLatin1Char(','));
    QStringList out;
    const QStringList entries = nos.split(QLatin1Char(','));
    for (int i = 0; i < entries.size(); ++i) {
        // Dates pair with numbers by position. value(i) gives an empty text past the end of the
        // list, so "12,13" with the single date "05/04/2008" becomes "12:05/04/08" and "13:".
        const QString d = dates.value(i).trimmed();
        const QDate day = QDate::fromString(d, QStringLiteral("dd/MM/yyyy"));
        // A date that does not parse as dd/MM/yyyy is printed as it stands rather than dropped.
        out << entries[i] + QLatin1Char(':') + (day.isValid() ? day.toString(QStringLiteral("dd/MM/yy")) : d);
    }
    return out.join(QLatin1Char('\n'));
}

void fillOutwardDcPrint(Workbook& wb, const OutwardDcPrint& p, int rowsPerPage, bool preFormat)
{
    // Rows 19 to 38 hold 20 lines a sheet; a larger count would run into the total on row 39.
    if (rowsPerPage < 1 || rowsPerPage > outwardDcMaxRows())
        throw PrintError(QStringLiteral("%1 lines a sheet do not fit the DC's layout (at most %2).").arg(rowsPerPage).arg(outwardDcMaxRows()));
    const int first = wb.indexOf(QStringLiteral("template"));
    if (first < 0)
        throw PrintError(QStringLiteral("The DC template has no sheet \"template\"."));
    Sheet& s = *wb.sheet(first);
    // The heading has to be in place before the "For" line further down, which reads cell A2 back.
    writeBlock(s, 2, 1, p.printHead);

    // These reduced forms go into the cells, while the text boxes of the pre-printed form take the
    // numbers as shown.
    const QString dcNo = clsProd::Remove_setBrackets_N_duplicates(p.dcNo);
    const QString poNo = clsProd::Remove_setBrackets_N_duplicates(p.poNo);
    const QString refNo = clsProd::Remove_setBrackets_N_duplicates(p.refDcNo);
    const QString vendCode = p.vendCode.trimmed();
    if (preFormat) {
        s.setTextBoxText(QStringLiteral("txtCustName"), p.custName.trimmed());
        // Carriage returns are taken out so that line feeds alone break the address inside its
        // box.
        s.setTextBoxText(QStringLiteral("txtCustAddr"), QString(p.custAddr.trimmed()).remove(QLatin1Char('\r')));
        // Without a code the box keeps whatever the template holds.
        if (!vendCode.isEmpty())
            s.setTextBoxText(QStringLiteral("txtvendcode"), vendCode);
        s.setTextBoxText(QStringLiteral("txtDCNo"), p.dcNo);
        s.setTextBoxText(QStringLiteral("txtDCDt"), dmy(p.dcDate.date()));
        s.setTextBoxText(QStringLiteral("txtTransport"), p.transport.trimmed());
        s.setTextBoxText(QStringLiteral("txtVehicleNo"), p.vehicleNo.trimmed());
        s.setTextBoxText(QStringLiteral("txtCustTIN"), p.myVat.trimmed());
        s.setTextBoxText(QStringLiteral("txtCustCST"), p.myCst.trimmed());
        s.setTextBoxText(QStringLiteral("txtPartyTIN"), p.partyVat.trimmed());
        s.setTextBoxText(QStringLiteral("txtPartyCST"), p.partyCst.trimmed());
    } else {
        s.setText(QStringLiteral("B11"), p.custName.trimmed());
        writeBlock(s, 12, 2, p.custAddr);
        if (!vendCode.isEmpty())
            s.setText(QStringLiteral("E10"), QStringLiteral("V.C. ") + vendCode);
        s.setText(QStringLiteral("F9"), dcNo);
        s.setDate(QStringLiteral("H9"), p.dcDate.date());
        s.setText(QStringLiteral("G15"), p.transport.trimmed());
        s.setText(QStringLiteral("G16"), p.vehicleNo.trimmed());
        s.setText(QStringLiteral("A43"), QStringLiteral("Our TIN : ") + p.myVat.trimmed());
        s.setText(QStringLiteral("A44"), QStringLiteral("Our KST : ") + p.myKst.trimmed());
        s.setText(QStringLiteral("A45"), QStringLiteral("Our CST : ") + p.myCst.trimmed());
        s.setText(QStringLiteral("A46"), QStringLiteral("Party's TIN : ") + p.partyVat.trimmed());
        s.setText(QStringLiteral("A47"), QStringLiteral("Party's KST : ") + p.partyKst.trimmed());
        s.setText(QStringLiteral("A48"), QStringLiteral("Party's CST : ") + p.partyCst.trimmed());
    }
    // The work order and the customer's DC: a known one with its date, else the text.
    if (!p.orderKnown)
        s.setText(QStringLiteral("E12"), QStringLiteral(" Your PO No:  ") + poNo);
    else if (!poNo.trimmed().isEmpty()) {
        // Reached for a known order only when its reduced number is not blank; a blank one prints
        // no PO line at all.
        if (preFormat) {
            s.setTextBoxText(QStringLiteral("txtCustPO"), p.poNo);
            s.setTextBoxText(QStringLiteral("txtCustPODt"), dmy(p.poDate));
        } else {
            s.setText(QStringLiteral("E12"), QStringLiteral(" Your PO No:  ") + poNo + QStringLiteral("    Dt. ") + dmy(p.poDate));
        }
    }
    if (!p.refDcKnown)
        s.setText(QStringLiteral("E13"), QStringLiteral(" Your DC No:  ") + refNo);
    else if (preFormat) {
        s.setTextBoxText(QStringLiteral("txtCustDC"), p.refDcNo);
        s.setTextBoxText(QStringLiteral("txtCustDCDt"), dmy(p.refDcDate));
    } else {
        s.setText(QStringLiteral("E13"), QStringLiteral(" Your DC No:  ") + refNo + QStringLiteral("    Dt. ") + dmy(p.refDcDate));
    }
    const QStringList remark = breakLines(p.remark);
    if (p.remark.size() > 2)
        s.setText(QStringLiteral("B40"), remark.value(0));
    // The second and third remark lines go to B41 and B42 if longer than two characters; a fourth
    // or later line is not printed.
    for (int i = 1; i < 3 && i < remark.size(); ++i)
        if (remark[i].size() > 2)
            s.setText(40 + i, 2, remark[i]);
    s.setText(QStringLiteral("D44"), QStringLiteral("For ") + s.text(QStringLiteral("A2")));

    const int lines = int(p.lines.size());
    // The first callback writes DC line "at" into slot j of its sheet and returns the quantity to
    // add up; the second receives that sum for the sheet's foot.
    fillPages(
        wb, first, lines, rowsPerPage, 51,
        [&](Sheet& page, int j, int at) {
            const OutwardDcPrint::Line& l = p.lines[at];
            // j counts from 0 within a sheet: 0 is row 19, and 19, the last slot at 20 lines a
            // sheet, is row 38.
            const int row = OutwardDcFirstRow + j;
            page.setText(row, 1, l.slNo);
            page.setText(row, 2, l.particulars);
            page.setText(row, 6, inwardDcsCell(l.dcNos, l.dcsDate));
            page.setText(row, 7, l.qty + QLatin1Char(' ') + l.unit);
            // An "NV" remark, in upper or lower case, is kept off the paper; the line itself still
            // prints and its quantity still counts.
            if (l.remark.trimmed().toUpper() != QLatin1String("NV"))
                page.setText(row, 8, l.remark.trimmed());
            return parseNumber(l.qty);
        },
        [&](Sheet& page, const Decimal& total, int last) {
            // The total carries the unit of the last line, whatever units the others have. A
            // negative index means there is no line to take it from.
            page.setText(QStringLiteral("G39"), total.toString(2) + QLatin1Char(' ') + (last >= 0 ? p.lines[last].unit : QString()));
        });
    // The page keeps its height: a line grown for a long name, and any row grown for
    // a long text (an address line, a tax number), take the place of empty rows at
    // the table's foot. Pre-printed stationery keeps every row where the form has it.
    for (int i = 0; !preFormat && i < wb.sheetCount(); ++i)
        keepTableHeight(wb, i, OutwardDcFirstRow, OutwardDcLastRow, 1, INT_MAX);
    wb.setActive(first);
}

} // namespace velto
