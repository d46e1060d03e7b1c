/*
 * Prints three papers of an invoice, each in two steps: a read function gathers from the database
 * what the screen does not show, and a fill function writes it into the workbook without any
 * database access. The Data struct carries everything between them, including a copy of the input,
 * and its per-line lists run parallel to the input's lines. The read must therefore succeed before
 * the fill is called. Reads report failure by returning false with a text, fills by throwing
 * PrintError.
 */
#include "excise/eouinvoiceprint.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/invoicemath.h"
#include "core/platform/decimal.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/print/printdoc.h"
#include "core/print/printfill.h"
#include "excise/eouorderprint.h"

#include <QSqlQuery>

namespace velto::excise {

namespace {
// An absent date prints as nothing while the label before it stays, as in "Dt. ".
QString invDay(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
} // namespace

// The caller passes a fresh out, since units are appended to and leftovers would shift them
// against the lines. The error pointer may be null. On false, out is only partly filled.
bool readD3PrintData(const QSqlDatabase& db, const D3PrintInput& in, D3PrintData* out, QString* error)
{
    out->in = in;
    Sql s(db);
    bool ok = s.forEach(QStringLiteral("SELECT v.VendorAddr FROM Purchase p JOIN Vendor v ON v.VendorCode = p.VendorCode "
                                       "WHERE p.PurchId = ?"),
                        {in.purchId}, [&](const QSqlQuery& q) { out->vendorAddr = q.value(0).toString(); });
    // Each line is looked up by its own docId, not by the invoice's first row, because an invoice
    // can span several goods received notes.
    for (const EouInvoiceLine& l : in.lines) {
        if (!ok)
            break;
        // Declared inside the loop so that a line whose row is not found adds an empty unit; the
        // list then still matches the lines by index.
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

// The line count is checked before a cell is written, so too many lines leave the workbook
// untouched.
void fillD3(print::Workbook& wb, const D3PrintData& d)
{
    const D3PrintInput& in = d.in;
    const int n = int(in.lines.size());
    if (n > D3MaxLines)
        throw print::PrintError(eouTooManyLines(D3MaxLines));
    print::Sheet& t = wb.templateSheet();
    // The lines go either all on the form or all on the annexure, never split. Seven lines fill
    // rows 13 to 19 of the form; an eighth moves all eight to annexure rows 8 to 15, and the form
    // only refers to them.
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
    // Taken after the deletion above: the Annexure sheet may be asked for only when it was kept.
    print::Sheet& lines = annexure ? wb.sheetNamed(QStringLiteral("Annexure")) : t;
    for (int i = 0; i < n; ++i) {
        const EouInvoiceLine& l = in.lines.at(i);
        const QString qty = l.qty + QLatin1Char(' ') + d.units.value(i);
        if (annexure) {
            // A long description wraps over B to F, its row growing.
            const int row = 8 + i;
            // Columns 2 to 6 are B to F. The alignment reaches to column 7, G, so that the
            // quantity stands at the top beside a description of several text lines.
            lines.merge(print::Range(row, 2, row, 6));
            lines.setWrap(print::Range(row, 2, row, 6));
            lines.setAlignment(print::Range(row, 2, row, 7), print::HAlign::Left, print::VAlign::Top);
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

// Gathers the firm's, customer's, order's and lines' data in turn; after a failed query the later
// ones are skipped, so the error reported is that of the first failure. The caller passes a fresh
// out, as remarks are appended.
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
    // The LEFT JOIN keeps the invoice row when its customer is not found, so the order number is
    // still read and the customer's fields come out empty.
    ok = ok && s.forEach(QStringLiteral("SELECT d.CustId, d.PONo, c.CustAddr, c.EOUBondNo, c.EOUFormDate, c.EOUBondAmt "
                                        "FROM DcInv d LEFT JOIN Customer c ON c.CustId = d.CustId WHERE d.DcInvId = ?"),
                         {in.dcInvId}, [&](const QSqlQuery& q) {
                             custId = q.value(0).toInt();
                             poNo = q.value(1).toString().trimmed();
                             out->custAddr = q.value(2).toString();
                             // NULL is told apart from an empty text here, since fillAr3a prints
                             // the bond line only when a number is stored.
                             out->bondNoStored = !q.value(3).isNull();
                             out->bondNo = q.value(3).toString();
                             out->formDate = storedDate(q.value(4));
                             out->bondAmt = q.value(5).toDouble();
                         });
    // An order number is looked up only together with its customer, as another customer may use
    // the same one. Without either, ct3Found stays false and the form's CT3 cell is left alone.
    if (ok && !poNo.isEmpty() && custId > 0)
        ok = s.forEach(QStringLiteral("SELECT CT3No, CT3Date FROM MfgPO WHERE CustId = ? AND PONo = ?"), {custId, poNo},
                       [&](const QSqlQuery& q) {
                           // Several order rows may match; the first one returned is kept and the
                           // rest are passed over.
                           if (out->ct3Found)
                               return;
                           out->ct3Found = true;
                           out->ct3No = q.value(0).toString().trimmed();
                           out->ct3Date = storedDate(q.value(1));
                       });
    for (const EouInvoiceLine& l : in.lines) {
        if (!ok)
            break;
        // A line without a challan row adds an empty remark, which keeps the remarks in step with
        // the lines.
        QString remark;
        ok = s.forEach(QStringLiteral("SELECT DcRowRem FROM DcInvSub WHERE DcInvId = ? AND SlNo = ?"),
                       {l.docId, l.slNo.toDouble()}, [&](const QSqlQuery& q) { remark = q.value(0).toString().trimmed(); });
        out->remarks << remark;
    }
    if (!ok && error)
        *error = s.error();
    return ok;
}

// Line rows start at 13, so the limit of 99 lines ends at row 111, just above the bond and CT3
// texts in rows 112 and 113. Raising the limit would write lines over them.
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
    // The pair is replaced before the single characters, so "A\r\nB" becomes "A B" with one space;
    // the other order would leave two.
    addr.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    addr.replace(QLatin1Char('\r'), QLatin1Char(' '));
    addr.replace(QLatin1Char('\n'), QLatin1Char(' '));
    sh.setText(QStringLiteral("B9"), addr);
    sh.setText(QStringLiteral("H4"), in.invoiceNo);
    sh.setText(QStringLiteral("M4"), invDay(in.invoiceDate));
    if (d.firmRow) {
        QString shortAddr = d.printShortAddr;
        // Only the carriage returns go, as O5 keeps its line breaks. From "X\r\nY" the cell gets X
        // and Y on two lines, and section takes the first, giving "For X" in O114.
        shortAddr.remove(QLatin1Char('\r'));
        sh.setText(QStringLiteral("O5"), shortAddr);
        sh.setText(QStringLiteral("O114"), QStringLiteral("For ") + shortAddr.section(QLatin1Char('\n'), 0, 0));
        sh.setText(QStringLiteral("F6"), d.ceRegNo);
        sh.setText(QStringLiteral("C4"), d.rng);
        sh.setText(QStringLiteral("C5"), d.divi);
    }
    if (d.ct3Found)
        sh.setText(QStringLiteral("Q113"), d.ct3No + QStringLiteral(" Dt. ") + invDay(d.ct3Date));
    // The amount is added only when above zero, so a bond without one ends after its date.
    if (d.bondNoStored) {
        QString bond = d.bondNo + QStringLiteral(" Dtd. ") + invDay(d.formDate);
        if (d.bondAmt > 0)
            bond += QStringLiteral(" for Rs. ") + print::groupedNumber(Decimal::fromDouble(d.bondAmt).toPlainString());
        sh.setText(QStringLiteral("A112"), bond);
    }
    for (int i = 0; i < n; ++i) {
        const EouInvoiceLine& l = in.lines.at(i);
        // The third line, with i = 2, goes to row 15.
        const int row = Ar3aFirstRow + i;
        const Decimal amount = eouLineAmount(l.qty, l.rate, l.discount);  // refuses a quantity that is no number
        sh.setText(QStringLiteral("A%1").arg(row), l.slNo);
        sh.setText(QStringLiteral("C%1").arg(row), l.particulars);
        sh.setText(QStringLiteral("H%1").arg(row), d.remarks.value(i));
        sh.setNumber(QStringLiteral("M%1").arg(row), parseNumber(l.qty));
        sh.setNumber(QStringLiteral("N%1").arg(row), amount);
    }
    // The template shows rows 13 to 22 and hides those after them; passing false opens rows from
    // 23 on. With ten lines or fewer nothing is changed.
    if (n > Ar3aShownLines)
        sh.hideRows(Ar3aFirstRow + Ar3aShownLines, n + Ar3aFirstRow, false);
}

// Works like readAr3aPrintData, but the bond is the firm's own from Misc, not the customer's, and
// no order is looked up. The caller passes a fresh out.
bool readAre1PrintData(const QSqlDatabase& db, const Ar3aPrintInput& in, Are1PrintData* out, QString* error)
{
    out->in = in;
    Sql s(db);
    bool ok = s.forEach(QStringLiteral("SELECT PrintHead, MyCERegNo, Rng, Divi, commission, EOUBondAmt, EOUBondNo, EOUFormDate "
                                       "FROM Misc"),
                        {}, [&](const QSqlQuery& q) {
                            out->printHead = q.value(0).toString();
                            out->ceRegNo = q.value(1).toString();
                            out->rng = q.value(2).toString();
                            out->divi = q.value(3).toString();
                            out->commission = q.value(4).toString();
                            out->firmBondAmt = q.value(5).toDouble();
                            out->firmBondNoStored = !q.value(6).isNull();
                            out->firmBondNo = q.value(6).toString();
                            out->firmFormDate = storedDate(q.value(7));
                        });
    // The invoice's first challan row, by its id (an invoice number alone may be
    // another year's).
    ok = ok && s.forEach(QStringLiteral("SELECT d.PkgDet, d.Gross, d.Nett, c.CustAddr FROM DcInv d "
                                        "LEFT JOIN Customer c ON c.CustId = d.CustId WHERE d.DcInvId = ?"),
                         {in.dcInvId}, [&](const QSqlQuery& q) {
                             // Tells a missing invoice row from one with empty packing details and
                             // zero weights; fillAre1 leaves the cells of row 22 that depend on it
                             // alone when this is false.
                             out->rowFound = true;
                             out->pkgDet = q.value(0).toString();
                             out->gross = q.value(1).toDouble();
                             out->nett = q.value(2).toDouble();
                             out->custAddr = q.value(3).toString();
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

// Rounding comes before the parting so that paise can carry into rupees: 99.999 becomes 100.00 and
// prints no paise, where parting first would give 99 rupees and 99.9 paise.
QString are1AmountWords(const Decimal& total)
{
    // Halves go to the even digit: 1234.565 becomes 1234.56, which parts into 1234 rupees and 56
    // paise.
    const Decimal v = roundHalfEven(total, 2);
    const Decimal rupees = v.truncated();
    // Exactly whole after the rounding above, so wholePart below drops nothing.
    const Decimal paise = (v - rupees) * Decimal(100);
    QString words = QStringLiteral("RUPEES .") + clsProd::MoneyToWords(rupees.wholePart());
    if (!paise.isZero())
        words += QStringLiteral(" AND PAISE ") + clsProd::MoneyToWords(paise.wholePart());
    return (words + QStringLiteral(" ONLY")).toUpper();
}

// Lines start at row 20, so the limit of 44 ends at row 63, directly above the total in A64; one
// line more would collide with it. Header fields go into text boxes found by name, which must
// match the names in the template.
void fillAre1(print::Workbook& wb, const Are1PrintData& d)
{
    const Ar3aPrintInput& in = d.in;
    const int n = int(in.lines.size());
    if (n > Are1MaxLines)
        throw print::PrintError(eouTooManyLines(Are1MaxLines));
    print::Sheet& sh = wb.activeSheet();
    auto oneLine = [](QString t) {
        t = t.trimmed();
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return t;
    };
    sh.setTextBoxText(QStringLiteral("ARE1No"), in.areNo.trimmed());
    sh.setTextBoxText(QStringLiteral("ARE1Date"), invDay(in.areDate));
    sh.setTextBoxText(QStringLiteral("custName"), oneLine(in.custName));
    sh.setTextBoxText(QStringLiteral("custAddr"), oneLine(d.custAddr));
    // Splitting at the carriage return leaves the line feed at the start of the second part, and
    // mid(1) drops it: "X\r\nY\r\nZ" gives the name "X" and the address "Y". Later lines are not
    // used. A heading of one line gives an empty address, since value returns an empty text past
    // the end.
    const QStringList head = d.printHead.split(QLatin1Char('\r'));
    sh.setTextBoxText(QStringLiteral("CompName"), head.value(0));
    sh.setTextBoxText(QStringLiteral("CompAddr"), head.value(1).mid(1));
    sh.setTextBoxText(QStringLiteral("Range"), d.rng);
    sh.setTextBoxText(QStringLiteral("Division"), d.divi);
    sh.setTextBoxText(QStringLiteral("Comm"), d.commission);
    // Without a bond amount the text box keeps what the template holds.
    if (d.firmBondAmt > 0)
        sh.setTextBoxText(QStringLiteral("AmtBond"), print::groupedNumber(Decimal::fromDouble(d.firmBondAmt).toPlainString()));
    sh.setText(QStringLiteral("A22"), QStringLiteral("ECC Code: ") + d.ceRegNo);
    sh.setText(QStringLiteral("G3"), d.rng);
    if (d.rowFound) {
        sh.setText(QStringLiteral("B22"), d.pkgDet);
        sh.setText(QStringLiteral("C22"), QStringLiteral("Gross (Kgs): ") + Decimal::fromDouble(d.gross).toPlainString()
                                              + QStringLiteral(" Nett(Kgs): ") + Decimal::fromDouble(d.nett).toPlainString());
        sh.setText(QStringLiteral("D22"), QStringLiteral(" "));
        // The firm's bond is joined to the invoice's number and date in one cell, so it too is
        // printed only when the invoice row was found.
        QString o22 = QStringLiteral("Export Inv. No:  ") + in.invoiceNo + QStringLiteral(" Dt. ") + invDay(in.invoiceDate);
        if (d.firmBondNoStored)
            o22 += QStringLiteral(" Bond No: ") + d.firmBondNo + QStringLiteral(" Dt. ") + invDay(d.firmFormDate);
        sh.setText(QStringLiteral("O22"), o22);
    }
    // Summed from the very amounts written to column K, so the totals and their words cannot
    // differ from the lines.
    Decimal total;
    for (int i = 0; i < n; ++i) {
        const EouInvoiceLine& l = in.lines.at(i);
        const int row = Are1FirstRow + i;
        const Decimal amount = eouLineAmount(l.qty, l.rate, l.discount);
        sh.setText(QStringLiteral("F%1").arg(row), l.particulars);
        sh.setText(QStringLiteral("D%1").arg(row), d.remarks.value(i));
        sh.setNumber(QStringLiteral("E%1").arg(row), parseNumber(l.qty));
        sh.setNumber(QStringLiteral("K%1").arg(row), amount);
        total += amount;
    }
    // Tested once after the loop, before the total is written or put into words. Line cells are
    // already filled by then, so a workbook whose fill threw must not be printed.
    if (!total.isValid())
        throw print::PrintError(total.refusal());
    // What the form's two totals hold: the line amounts of column K.
    sh.setNumber(QStringLiteral("A64"), total);
    sh.setNumber(QStringLiteral("L72"), total);
    const QString words = are1AmountWords(total);
    sh.setTextBoxText(QStringLiteral("ValWords"), words);
    sh.setTextBoxText(QStringLiteral("AmtWords"), words);
    // Row 29 is the first one after the nine shown, 20 + 9. It is a literal here, so a change to
    // Are1FirstRow or Are1ShownLines must be carried over by hand. False opens the rows, as in
    // fillAr3a.
    if (n > Are1ShownLines)
        sh.hideRows(29, n + Are1FirstRow, false);
}

} // namespace velto::excise
