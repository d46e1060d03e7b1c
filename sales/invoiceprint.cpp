/*
 * Fills the sheets of an invoice workbook from an InvoicePrint. readInvoicePrintTexts gathers the
 * texts of the firm, the customer and the challans from the database; fillInvoicePrint then works
 * without one: it writes the header on the template sheet, spreads the lines over pages and puts
 * the totals on the last page. The preFormat flag splits much of the header and totals between
 * named text boxes and fixed cells, so a change to one layout often needs its twin in the other.
 * p.lines and p.input.lines are parallel lists joined by index, and the caller has to supply input
 * itself, as the reading step leaves it alone.
 */
#include "sales/invoiceprint.h"

#include "core/print/printfill.h"
#include "core/print/printrender.h"
#include "core/platform/clsprod.h"
#include "core/platform/sql.h"
#include "stock/docsupport.h"

#include <QSqlQuery>

#include <QRegularExpression>

namespace velto::sales {

using namespace print;

namespace {

// Trimming first keeps leading blank lines from pushing the text down, and \r\n stands first in
// the pattern so that a Windows line end makes one break, not two. Blank text still gives one
// empty entry, and callers read with value(i), which yields an empty string past the end.
QStringList splitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.trimmed().split(breaks);
}

// Lines 3 and 4 of a heading or an address print only when they say something.
bool worthPrinting(const QStringList& lines, int i) { return lines.value(i).size() > 2; }

// Keeps the \n breaks, so a text of several lines stays so in its box.
QString withoutReturns(const QString& text) { return QString(text).remove(QLatin1Char('\r')).trimmed(); }

// Rupees group in lakhs and crores, as their words read; another currency in thousands.
Grouping groupingOf(const InvoicePrint& p) { return p.inRupees() ? Grouping::Lakhs : Grouping::Thousands; }

QString rateText(Decimal d) { return d.toPlainString(); }

// Both layouts take the heading and the firm's own registration numbers in cells; only the
// customer and invoice part differs between them.
void fillHeader(Sheet& s, const InvoicePrint& p)
{
    const QStringList head = splitLines(p.printHead);
    s.setText(QStringLiteral("A3"), head.value(0));
    s.setText(QStringLiteral("A4"), head.value(1));
    // A row skipped here keeps whatever the template holds in it.
    if (worthPrinting(head, 2))
        s.setText(QStringLiteral("A5"), head.value(2));
    if (worthPrinting(head, 3))
        s.setText(QStringLiteral("A6"), head.value(3));

    // Several order numbers are joined by commas, so a text without one means a single order, the
    // only case in which an order date is printed.
    const QString ref = invoiceOrderRef(p, false);
    const bool oneOrder = !ref.isEmpty() && !ref.contains(QLatin1Char(','));
    // value(0) gives an empty Line when the invoice has none, so the reads below cannot go out of
    // range; the challan number and date still test isEmpty, to leave their places untouched.
    const InvoicePrint::Line first = p.lines.value(0);
    if (p.preFormat) {
        s.setTextBoxText(QStringLiteral("txtCustName"), p.custName);
        s.setTextBoxText(QStringLiteral("txtCustAddr"), withoutReturns(p.custAddr));
        s.setTextBoxText(QStringLiteral("txtInvNo"), p.invNo);
        s.setTextBoxText(QStringLiteral("txtInvDt"), p.invDate.toString(QStringLiteral("dd/MM/yyyy")));
        if (!p.vendorCode.trimmed().isEmpty())
            s.setTextBoxText(QStringLiteral("txtvendorcode"), p.vendorCode.trimmed());
        s.setTextBoxText(QStringLiteral("txtCustPO"), ref);
        if (oneOrder)
            s.setTextBoxText(QStringLiteral("txtCustPODt"), first.poDate.toString(QStringLiteral("dd/MM/yyyy")));
        if (p.sales1to1 && !p.lines.isEmpty()) {
            s.setTextBoxText(QStringLiteral("txtOurDCNo"), first.dcNo);
            s.setTextBoxText(QStringLiteral("txtOurDCDt"), first.dcDate.toString(QStringLiteral("dd/MM/yyyy")));
        }
        s.setTextBoxText(QStringLiteral("txtPaymentTerms"), p.payTerm.trimmed());
        s.setTextBoxText(QStringLiteral("txtnote"), withoutReturns(p.remarks));
        s.setTextBoxText(QStringLiteral("txtCustCST"), p.partyCst);
        s.setTextBoxText(QStringLiteral("txtCustTIN"), p.partyTin);
        s.setTextBoxText(QStringLiteral("txtCustLST"), p.partyKst);
    } else {
        s.setText(QStringLiteral("F10"), p.invNo);
        s.setDate(QStringLiteral("F11"), p.invDate);
        s.setText(QStringLiteral("B12"), p.custName);
        const QStringList addr = splitLines(p.custAddr);
        s.setText(QStringLiteral("B13"), addr.value(0));
        s.setText(QStringLiteral("B14"), addr.value(1));
        if (worthPrinting(addr, 2))
            s.setText(QStringLiteral("B15"), addr.value(2));
        if (worthPrinting(addr, 3))
            s.setText(QStringLiteral("B16"), addr.value(3));
        if (!p.vendorCode.trimmed().isEmpty())
            s.setText(QStringLiteral("E12"), QStringLiteral("V.C. ") + p.vendorCode.trimmed());
        if (p.sales1to1 && !p.lines.isEmpty())
            s.setText(QStringLiteral("F13"), first.dcNo + QStringLiteral(" Dt. ")
                                                 + first.dcDate.toString(QStringLiteral("dd/MM/yyyy")));
        // The test uses the text without a date; the printed one adds it for a single order, as in
        // "Ref PO: 12 Dt. 05/04/2026".
        if (!ref.isEmpty())
            s.setText(QStringLiteral("E15"), QStringLiteral("Ref PO: ") + invoiceOrderRef(p, true));
        s.setText(QStringLiteral("A55"), QStringLiteral("Party's TIN : ") + p.partyTin);
        s.setText(QStringLiteral("A56"), QStringLiteral("Party's LST : ") + p.partyKst);
        s.setText(QStringLiteral("A57"), QStringLiteral("Party's CST : ") + p.partyCst);
    }
    s.setText(QStringLiteral("A52"), QStringLiteral("Our TIN : ") + p.ourTin);
    s.setText(QStringLiteral("A53"), QStringLiteral("Our LST : ") + p.ourKst);
    s.setText(QStringLiteral("A54"), QStringLiteral("Our CST : ") + p.ourCst);
    // Reads the first heading line back from A3, so this must stay after the heading is written.
    s.setText(QStringLiteral("E52"), QStringLiteral("For ") + s.text(QStringLiteral("A3")));
}

// Prints the figures of invoicePrintFigures, not those of ComputeInvoiceTotal, so the labels
// chosen here have to follow the tests that function makes.
void fillTotals(Sheet& s, const InvoicePrint& p)
{
    const InvoiceInput& in = p.input;
    const InvoicePrintFigures f = invoicePrintFigures(in);
    const bool pre = p.preFormat;
    auto box = [&](const char* name, const QString& text) { s.setTextBoxText(QLatin1String(name), text); };
    const auto amount = [g = groupingOf(p)](const Decimal& d) { return groupedAmount(d, g); };

    if (!in.otherCharges.isZero()) {
        if (pre)
            box("txtothercharge", amount(in.otherCharges));
        else
            s.setNumber(QStringLiteral("H46"), in.otherCharges);
        s.hideRows(46, 46, false);
    }

    // Packing and forwarding: as a percent, or in rupees.
    if (!f.packForward.isZero()) {
        // The same test as in packForwardOn, so the label names the figure that was really used.
        const bool percent = in.packForwardPercent > Decimal();
        const QString label = percent ? rateText(in.packForwardPercent) + QLatin1Char('%') : QStringLiteral("Rs.");
        if (!pre)
            s.setText(QStringLiteral("F40"), percent ? label : QStringLiteral("Rs. ") + amount(f.packForward));
        s.setText(QStringLiteral("G40"), label);
        s.setNumber(QStringLiteral("H40"), f.packForward.money());
        if (pre) {
            box("txtPackforward", percent ? label : QStringLiteral("Rs"));
            box("txtpackforwardamt", amount(f.packForward));
        }
    }

    // The one sales tax the total charges, VAT or CST.
    const bool vat = !f.vatAmount.isZero() || (in.vat > Decimal() && f.cstAmount.isZero() && in.cst.isZero());
    // A rate prints even when its amount is 0: VAT of 4 percent alone, on goods of 0, still sets
    // vat. With CST of 2 and VAT of 4 both typed on goods of 1000, vatAmount is 0 and cstAmount is
    // 20, so cst alone holds.
    const bool cst = !f.cstAmount.isZero() || (!vat && in.cst > Decimal());
    if (vat) {
        // The cell takes a fraction, 0.04 for 4 percent, where the text box further down takes the
        // rate itself with a percent sign.
        s.setNumber(QStringLiteral("G41"), in.vat / Decimal(100));
        if (!pre)
            s.setNumber(QStringLiteral("H41"), f.vatAmount.money());
    }
    if (cst)
        s.setNumber(QStringLiteral("G44"), in.cst / Decimal(100));
    s.setNumber(QStringLiteral("H44"), f.cstAmount.money());
    // The VAT and CST boxes are written whether or not the tax is charged, with a blank rate and
    // "0" when it is not, so no text of the template is left in them.
    if (pre) {
        box("txtVAT", vat ? rateText(in.vat) + QLatin1Char('%') : QString());
        box("txtvatamt", vat ? amount(f.vatAmount) : QStringLiteral("0"));
        box("txtCST", cst ? rateText(in.cst) + QLatin1Char('%') : QString());
        box("txtCSTamt", cst ? amount(f.cstAmount) : QStringLiteral("0"));
        box("txtSurchrg", in.surcharge.isZero() ? QString() : amount(in.surcharge));
    } else if (!in.surcharge.isZero()) {
        s.setNumber(QStringLiteral("H45"), in.surcharge);
    }

    // Row 47 is unhidden only when the total is rounded. Its figure is signed, so the total less
    // the round-off gives back the unrounded sum to paise.
    if (in.roundOff) {
        if (pre) {
            box("txttotalamt", amount(f.total));
            box("txtroundoff", amount(f.roundOff));
        } else {
            s.setNumber(QStringLiteral("H48"), f.total.money());
            s.setNumber(QStringLiteral("H47"), f.roundOff.money());
        }
        s.hideRows(47, 47, false);
    } else if (pre) {
        box("txttotalamt", amount(f.total));
    } else {
        s.setNumber(QStringLiteral("H48"), f.total);
    }

    // Rupees keep their own wording; another currency names itself and its sub-unit.
    if (p.inRupees()) {
        if (pre)
            box("txtamountwards", properCase(f.words));
        else
            s.setText(QStringLiteral("A49"), (QStringLiteral("RUPEES .") + f.words).toUpper());
    } else {
        // The words are built anew from the total, because f.words was made without a currency
        // name.
        const QString words = currencyAmountWords(f.total, p.currName.trimmed(), p.currSub.trimmed());
        if (pre)
            box("txtamountwards", properCase(words));
        else
            s.setText(QStringLiteral("A49"), words);
    }
    // The pre-formatted sheet got its payment terms and remarks in fillHeader, so both are written
    // here for the cell layout alone.
    if (!pre && !p.payTerm.trimmed().isEmpty())
        s.setText(QStringLiteral("A48"), QStringLiteral("Payment Terms: ") + p.payTerm.trimmed());
    if (!pre && withoutReturns(p.remarks).size() > 2)
        s.setText(QStringLiteral("B50"), withoutReturns(p.remarks));

    // A 0 among the charge texts (a template may hold one) is left blank.
    for (int row = 40; row <= 46; ++row) {
        const QVariant v = s.value(row, 6);
        bool number = false;
        const double d = v.toString().trimmed().toDouble(&number);
        if (v.isValid() && number && d == 0)
            s.clearValue(row, 6);
    }

    // Form H wins when both flags are set. It changes only this text; the figures above stay as
    // computed.
    if (p.formH)
        s.setText(QStringLiteral("B41"), QStringLiteral("No Taxes under Form H"));
    else if (p.formC) {
        if (pre)
            box("txtAgainstFormC", QStringLiteral("Against Form 'C'"));
        else
            s.setText(QStringLiteral("C44"), QStringLiteral("Against Form 'C'"));
    }
}

} // namespace

// No currency name means rupees, so an invoice with currName unset gets the rupee wording and the
// lakh grouping.
bool InvoicePrint::inRupees() const
{
    const QString name = currName.trimmed();
    return name.isEmpty() || name.compare(QLatin1String("RUPEES"), Qt::CaseInsensitive) == 0;
}

// Lists each distinct order number once, in the order the lines first name it, with blanks
// skipped. Lines of orders 12, 12 and 15 give "12,15"; order 12 alone gets its date when withDate
// is set; no order at all gives an empty text.
QString invoiceOrderRef(const InvoicePrint& p, bool withDate)
{
    QStringList numbers;
    for (const InvoicePrint::Line& l : p.lines) {
        const QString no = clsProd::Remove_setBrackets_N_duplicates(l.poNo).trimmed();
        if (!no.isEmpty() && !numbers.contains(no))
            numbers << no;
    }
    // With one order its date is the first line's challan's order date.
    if (numbers.size() == 1 && withDate)
        return numbers.first() + QStringLiteral(" Dt. ") + p.lines.first().poDate.toString(QStringLiteral("dd/MM/yyyy"));
    return numbers.join(QLatin1Char(','));
}

// Fills the texts of p and rebuilds p->lines, one entry for each given line in the same order,
// even when its challan is not found, because fillInvoicePrint matches them by index. On false p
// may be filled only in part. error may be null, p may not.
bool readInvoicePrintTexts(const QSqlDatabase& db, int custId, const QList<InvoiceLineRow>& lines, InvoicePrint* p,
                           QString* error)
{
    Sql q(db);
    q.forEach(QStringLiteral("SELECT PrintHead, MyVATRegNo, MyKST, MyCST, Sales1to1 FROM Misc"), {}, [&](const QSqlQuery& r) {
        p->printHead = r.value(0).toString();
        p->ourTin = r.value(1).toString().trimmed();
        p->ourKst = r.value(2).toString().trimmed();
        p->ourCst = r.value(3).toString().trimmed();
        p->sales1to1 = r.value(4).toBool();
    });
    q.forEach(QStringLiteral("SELECT CustName, CustAddr, Vendcode, VATRegNo, KSTNo, CSTNo FROM Customer WHERE CustId = ?"),
              {custId}, [&](const QSqlQuery& r) {
                  p->custName = r.value(0).toString().trimmed();
                  p->custAddr = r.value(1).toString();
                  p->vendorCode = r.value(2).toString().trimmed();
                  p->partyTin = r.value(3).toString().trimmed();
                  p->partyKst = r.value(4).toString().trimmed();
                  p->partyCst = r.value(5).toString().trimmed();
              });
    p->lines.clear();
    for (const InvoiceLineRow& l : lines) {
        InvoicePrint::Line pl;
        pl.dcText = l.dcText;
        pl.particulars = l.particulars;
        // Read for each line and not once for each challan, so lines of one challan carry the same
        // number, dates and order.
        q.forEach(QStringLiteral("SELECT DcNo, DcDateT, PONo, PODateT, girno FROM DcInv WHERE DcInvId = ?"), {l.dcInvId},
                  [&](const QSqlQuery& r) {
                      pl.dcNo = r.value(0).toString().trimmed();
                      pl.dcDate = stock::storedDateTime(r.value(1)).date();
                      pl.poNo = r.value(2).toString().trimmed();
                      pl.poDate = stock::storedDateTime(r.value(3)).date();
                      pl.girNo = r.value(4).toString().trimmed();
                  });
        // A line without an item id is traced by its challan and serial number, since the unit can
        // only be reached through the item.
        const QVariant itemId = l.itemId > 0 ? QVariant(l.itemId)
                                             : q.scalar(QStringLiteral("SELECT ItemId FROM DcInvSub WHERE DcInvId = ? AND SlNo = ?"),
                                                        {l.dcInvId, l.slNo});
        pl.unit = q.scalar(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemId = ?"), {itemId}).toString().trimmed();
        p->lines << pl;
    }
    if (q.failed() && error)
        *error = q.error();
    return !q.failed();
}

// The three checks come before the first write, so a print refused by one of them leaves the
// sheets unwritten.
void fillInvoicePrint(Workbook& wb, const InvoicePrint& p, int rowsPerPage)
{
    // Both end rows count, hence the + 1; more lines than this on a sheet would run past
    // InvoicePrintLastRow.
    const int maxRows = InvoicePrintLastRow - InvoicePrintFirstRow + 1;
    if (rowsPerPage < 1 || rowsPerPage > maxRows)
        throw PrintError(QStringLiteral("%1 lines a sheet do not fit the invoice's layout (at most %2).")
                             .arg(rowsPerPage)
                             .arg(maxRows));
    // The page callback indexes both lists with the same number, so a shorter one would be read
    // out of range.
    if (p.lines.size() != p.input.lines.size())
        throw PrintError(QStringLiteral("The invoice's lines and their figures do not match."));
    const int first = wb.indexOf(QStringLiteral("template"));
    if (first < 0)
        throw PrintError(QStringLiteral("The invoice template has no sheet \"template\"."));
    fillHeader(*wb.sheet(first), p);

    const int lines = int(p.lines.size());
    // at is the line's index in the whole invoice and j its place on the sheet, so the printed
    // number goes on counting over the pages: the line with at 10 prints 11. Each line hands back
    // its quantity; the second callback prints the total it is given with the unit of line last,
    // and writes nothing when last is negative.
    const QList<int> order = fillPages(
        wb, first, lines, rowsPerPage, 58,
        [&](Sheet& s, int j, int at) {
            const InvoicePrint::Line& l = p.lines[at];
            const InvoiceLine& v = p.input.lines[at];
            const int row = InvoicePrintFirstRow + j;
            s.setNumber(row, 1, double(at + 1));
            // Puts the challan's date below its number: "12:05/04/2026" becomes two lines in the
            // cell.
            s.setText(row, 2, clsProd::Remove_setBrackets_N_duplicates(l.dcText).replace(QLatin1Char(':'), QLatin1Char('\n')));
            s.setText(row, 3, l.girNo.trimmed().isEmpty()
                                  ? l.particulars
                                  : l.particulars + QStringLiteral("(GIR NO:") + l.girNo.trimmed() + QLatin1Char(')'));
            s.setText(row, 5, v.qty.toString(2) + QLatin1Char(' ') + l.unit);
            s.setText(row, 6, rateText(v.rate));
            // The same function invoicePrintFigures sums, so the line amounts add up to its goods
            // figure.
            const Decimal amt = discountedAmount(v.qty, v.rate, v.discount);
            // The discount cell takes a fraction, 0.05 for 5 percent, and is left alone on a line
            // worth nothing.
            if (!amt.isZero())
                s.setNumber(row, 7, v.discount / Decimal(100));
            s.setNumber(row, 8, amt.money());
            return Decimal(v.qty);
        },
        [&](Sheet& s, const Decimal& total, int last) {
            if (last >= 0)
                s.setText(39, 5, total.toPlainString() + QLatin1Char(' ') + p.lines[last].unit);
        });
    // Totals go on the last sheet only, and have to be in their cells before groupAmounts goes
    // over the workbook.
    fillTotals(*wb.sheet(order.last()), p);
    groupAmounts(wb, groupingOf(p));
    // A line grown for long particulars takes the place of empty rows below it.
    for (int i : order)
        print::keepTableHeight(wb, i, InvoicePrintFirstRow, InvoicePrintLastRow);
    wb.setActive(first);
}

} // namespace velto::sales
