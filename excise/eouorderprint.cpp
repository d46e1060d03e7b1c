/*
 * Gathers the stored data for the CT-3 and proforma prints and writes it, with the lines from the
 * screen, into the cells of their templates. Each print has two steps: a read function copies the
 * input and adds what it finds by key, then a fill function writes cells from that one structure
 * without touching the database. Reads report failure through their result and an error text,
 * while fills throw print::PrintError for too many lines or text that is not a number. A fill can
 * throw after some cells are written, so a workbook is complete only when the fill returns.
 */
#include "excise/eouorderprint.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/invoicemath.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/print/printdoc.h"
#include "core/print/printfill.h"
#include "core/print/printrender.h"

#include <QSqlQuery>

namespace velto::excise {

namespace {

QString dmy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The lines of a text split at `separator`, each with `drop` removed; empty past the end.
QString lineOf(const QString& text, const QString& separator, int index, const QString& drop)
{
    // With "\r\n" as separator, "A\r\nB" gives "A" at index 0, "B" at index 1 and an empty text at
    // index 2. Only the upper bound is tested, so the index must not be negative.
    const QStringList parts = text.split(separator);
    if (index >= parts.size())
        return QString();
    QString s = parts.at(index);
    s.remove(drop);
    return s;
}

// Turns a figure from the order screen into a Decimal, or throws with the label and the text as
// typed, so the user can find the line at fault.
Decimal number(const QString& text, const char* what)
{
    const Decimal v = parseNumber(text);
    if (!v.isValid())
        throw print::PrintError(QStringLiteral("%1 \"%2\" is not a number.").arg(QLatin1String(what), text));
    return v;
}

} // namespace

QString eouTooManyLines(int most)
{
    return QStringLiteral("This paper takes at most %1 lines: the order has more.").arg(most);
}

bool readCt3PrintData(const QSqlDatabase& db, const Ct3PrintInput& in, Ct3PrintData* out, QString* error)
{
    // The input travels with the data, so the fill needs only this one structure.
    out->in = in;
    Sql s(db);
    const QVariant head = s.scalar(QStringLiteral("SELECT PrintHead FROM Misc"));
    // The && chain below skips the second read once the first has failed, so s.error() still
    // describes that first failure.
    bool ok = !s.failed();
    out->printHead = head.toString();
    // An order or vendor that is not found is no error: the callback does not run and the fields
    // keep what they held, so the caller should pass a fresh structure.
    ok = ok && s.forEach(QStringLiteral("SELECT v.VendorAddr, v.EOULicNo, v.EOULicDate, v.EOULicUpto, v.EOUFormType, v.EOUBondNo, "
                                        "v.EOUFormDate, v.EOUBondAmt, v.NotificationNo, v.NotificationDate "
                                        "FROM PurchPO p JOIN Vendor v ON v.VendorCode = p.VendorCode WHERE p.POId = ?"),
                         {in.poId}, [&](const QSqlQuery& q) {
                             out->vendorAddr = q.value(0).toString();
                             // NULL is remembered apart from the text, because the fill leaves the
                             // related cells alone when nothing is stored, which an empty text
                             // could not tell.
                             out->licence = !q.value(1).isNull();
                             out->licNo = q.value(1).toString();
                             out->licDate = storedDate(q.value(2));
                             out->licUpto = storedDate(q.value(3));
                             out->formType = q.value(4).toString();
                             out->bondNoStored = !q.value(5).isNull();
                             out->bondNo = q.value(5).toString();
                             out->formDate = storedDate(q.value(6));
                             out->bondAmt = Decimal::fromVariant(q.value(7));
                             out->notificationStored = !q.value(8).isNull();
                             out->notificationNo = q.value(8).toString();
                             out->notificationDate = storedDate(q.value(9));
                         });
    if (!ok && error)
        *error = s.error();
    return ok;
}

// Works on the active sheet. The heading cells are written before the line count is tested, so a
// refusal for too many lines comes with the sheet already partly filled.
void fillCt3(print::Workbook& wb, const Ct3PrintData& d)
{
    print::Sheet& sh = wb.activeSheet();
    const Ct3PrintInput& in = d.in;
    sh.setText(QStringLiteral("C11"), in.ct3No.trimmed());
    sh.setText(QStringLiteral("I11"), dmy(in.ct3Date));
    sh.setText(QStringLiteral("I12"), dmy(in.ct3ExpDate));
    sh.setText(QStringLiteral("E29"), in.profInvNo.trimmed());
    sh.setText(QStringLiteral("H29"), dmy(in.profInvDate));
    QString addr = d.vendorAddr.trimmed();
    // Only the line feeds stay, so the address goes into its one cell as several lines. Name and
    // address are both written twice, in the upper part and again near row 151.
    addr.remove(QLatin1Char('\r'));
    for (const char* cell : {"C17", "E151"})
        sh.setText(QLatin1String(cell), in.vendorName);
    for (const char* cell : {"C18", "E152"})
        sh.setText(QLatin1String(cell), addr);

    // Splitting at the carriage return leaves a line feed at the start of each part after the
    // first, which mid(1) cuts off: "A\r\nB" splits into "A" and "\nB".
    const QStringList head = d.printHead.trimmed().split(QLatin1Char('\r'));
    sh.setText(QStringLiteral("D147"), head.value(0).trimmed());
    QString second = head.value(1).mid(1);
    // The third and fourth heading lines are joined to the second with nothing between them. A
    // size above 2 means at least two characters after the line feed, so shorter parts count as
    // empty. The fourth is looked at only when the third was used. value() gives an empty text
    // past the end, so a short heading needs no test.
    if (head.value(2).size() > 2) {
        second += head.value(2).mid(1);
        if (head.value(3).size() > 2)
            second += head.value(3).mid(1);
    }
    sh.setText(QStringLiteral("D148"), second);
    sh.setText(QStringLiteral("E157"), QStringLiteral("Mr. ") + in.signatory.trimmed());
    sh.setText(QStringLiteral("C160"), in.signatory.trimmed());

    // Without a stored licence number, its dates are not printed either, and the three cells keep
    // the template's content.
    if (d.licence) {
        sh.setText(QStringLiteral("H22"), d.licNo);
        sh.setText(QStringLiteral("C23"), dmy(d.licDate));
        sh.setText(QStringLiteral("F23"), dmy(d.licUpto));
    }
    sh.setText(QStringLiteral("F25"), d.formType);
    if (d.bondNoStored)
        sh.setText(QStringLiteral("G25"), d.bondNo + QStringLiteral(" Dtd. ") + dmy(d.formDate));
    // The words spell whole rupees only; the figure before them comes from money(). An amount of
    // zero leaves the cell as the template has it.
    if (d.bondAmt > Decimal())
        sh.setText(QStringLiteral("F26"), QStringLiteral("for Rs. ") + print::groupedNumber(d.bondAmt.money().toPlainString())
                                              + QStringLiteral("/- (RUPEES ")
                                              + clsProd::MoneyToWords(d.bondAmt.wholeRupees().wholePart()).toUpper()
                                              + QStringLiteral("),"));
    if (d.notificationStored)
        sh.setText(QStringLiteral("E155"), d.notificationNo + QStringLiteral(" Dtd. ") + dmy(d.notificationDate));

    const int n = int(in.lines.size());
    // At the limit of 110 lines the last one lands on row 142, above the fixed cells that start at
    // D147. One more than the limit is refused rather than cut off.
    if (n > Ct3MaxLines)
        throw print::PrintError(eouTooManyLines(Ct3MaxLines));
    for (int i = 0; i < n; ++i) {
        const EouPrintLine& l = in.lines.at(i);
        // Comes to 33 + i, so the first line is on row 33.
        const int row = Ct3FirstRow - 1 + i + 1;
        sh.setText(QStringLiteral("B%1").arg(row), l.slNo);
        sh.setText(QStringLiteral("C%1").arg(row), l.code + QLatin1Char(' ') + l.name);
        // The quantity is parsed even though it is printed as text with its unit, so a quantity
        // that is not a number stops the print. The rate goes in as a number.
        sh.setText(QStringLiteral("I%1").arg(row), number(l.qty, "Qty").toPlainString() + QLatin1Char(' ') + l.unit);
        sh.setNumber(QStringLiteral("J%1").arg(row), number(l.rate, "Rate"));
    }
    // The first ten lines fill rows 33 to 42, so row visibility needs a change only from an
    // eleventh line on, which stands on row 43.
    if (n > Ct3ShownLines)
        sh.hideRows(Ct3FirstRow + Ct3ShownLines, n + Ct3FirstRow, false);
}

// Runs up to four reads, each only when the ones before it succeeded, so the error reported
// belongs to the first that failed.
bool readProformaPrintData(const QSqlDatabase& db, const ProformaPrintInput& in, ProformaPrintData* out, QString* error)
{
    out->in = in;
    Sql s(db);
    bool ok = s.forEach(QStringLiteral("SELECT PrintHead, PrintShortAddr, MyCERegNo, MyKST, MyCST, MyVATRegNo, Rng, Divi, "
                                       "commission FROM Misc"),
                        {}, [&](const QSqlQuery& q) {
                            out->printHead = q.value(0).toString();
                            out->printShortAddr = q.value(1).toString();
                            out->ceRegNo = q.value(2).toString();
                            out->kst = q.value(3).toString();
                            out->cst = q.value(4).toString();
                            out->vat = q.value(5).toString();
                            out->rng = q.value(6).toString();
                            out->divi = q.value(7).toString();
                            out->commission = q.value(8).toString();
                        });
    ok = ok && s.forEach(QStringLiteral("SELECT c.CustAddr FROM MfgPO p JOIN Customer c ON c.CustId = p.CustId WHERE p.POId = ?"),
                         {in.poId}, [&](const QSqlQuery& q) { out->custAddr = q.value(0).toString(); });
    // The annexure shows a single tariff heading, taken from the order's first line. An order
    // without lines skips the read, since first() needs a non-empty list.
    if (ok && !in.lines.isEmpty())
        ok = s.forEach(QStringLiteral("SELECT TariffSubHead FROM Item WHERE ItemCode = ?"), {in.lines.first().code},
                       [&](const QSqlQuery& q) {
                           // Keeps the first non-empty value should the code match several rows.
                           if (out->tariffSubHead.isEmpty())
                               out->tariffSubHead = q.value(0).toString();
                       });
    ok = ok && s.forEach(QStringLiteral("SELECT CurrName, CurrSub FROM CurrencyType WHERE CurrId = ?"), {in.currId},
                         [&](const QSqlQuery& q) {
                             out->currName = q.value(0).toString().trimmed();
                             out->currSub = q.value(1).toString().trimmed();
                         });
    if (!ok && error)
        *error = s.error();
    return ok;
}

// Quantity 10 at rate 25.50 with 4 per cent discount gives 255 less 10.20, so 244.80. Nothing is
// rounded here, and each of the three texts must be a number or number() throws.
Decimal eouLineAmount(const QString& qty, const QString& rate, const QString& discount)
{
    const Decimal gross = number(qty, "Qty") * number(rate, "Rate");
    return gross - gross * number(discount, "Disc%") / Decimal(100);
}

QString proformaAmountWords(const Decimal& total, const QString& currName, const QString& currSub)
{
    // Halves to even at the paise, before the whole part and the paise are parted,
    // so 500.996 reads as 501 and never as a hundred paise.
    return currencyAmountWords(roundHalfEven(total, 2), currName, currSub);
}

// Writes two sheets of the workbook: the invoice on the template sheet and the registration
// details on "Annexure". The line count is tested before the first cell is written, but a
// quantity, rate or discount that is not a number still throws midway.
void fillProforma(print::Workbook& wb, const ProformaPrintData& d)
{
    const ProformaPrintInput& in = d.in;
    const int n = int(in.lines.size());
    // With the full 65 lines the last one is on row 82, directly above the total quantity in D83.
    // A higher limit would overwrite the totals.
    if (n > ProfMaxLines)
        throw print::PrintError(eouTooManyLines(ProfMaxLines));
    print::Sheet& t = wb.templateSheet();
    const QString crlf = QStringLiteral("\r\n"), lf = QStringLiteral("\n"), cr = QStringLiteral("\r");
    t.setText(QStringLiteral("F10"), in.profInvNo);
    t.setText(QStringLiteral("F11"), dmy(in.profInvDate));
    // The heading is stored as one text with CR LF between its lines. The first three lines go to
    // separate cells; a missing line gives an empty text.
    t.setText(QStringLiteral("A2"), lineOf(d.printHead, crlf, 0, lf));
    t.setText(QStringLiteral("A3"), lineOf(d.printHead, crlf, 1, lf));
    t.setText(QStringLiteral("A4"), lineOf(d.printHead, crlf, 2, lf));
    t.setText(QStringLiteral("D107"), QStringLiteral("For ") + lineOf(d.printHead, crlf, 0, lf).trimmed());
    t.setText(QStringLiteral("A107"), QStringLiteral("ECC NO: ") + d.ceRegNo);
    t.setText(QStringLiteral("A108"), QStringLiteral("KST NO: ") + d.kst);
    t.setText(QStringLiteral("A109"), QStringLiteral("CST: ") + d.cst);
    t.setText(QStringLiteral("A110"), QStringLiteral("TIN: ") + d.vat);
    t.setText(QStringLiteral("B10"), in.custName.trimmed());
    // Trimming the whole address first keeps leading blank lines from pushing the street lines
    // down a cell. Lines after the fourth are not printed.
    const QString addr = d.custAddr.trimmed();
    t.setText(QStringLiteral("B11"), lineOf(addr, crlf, 0, lf).trimmed());
    t.setText(QStringLiteral("A12"), lineOf(addr, crlf, 1, lf).trimmed());
    t.setText(QStringLiteral("A13"), lineOf(addr, crlf, 2, lf).trimmed());
    t.setText(QStringLiteral("A14"), lineOf(addr, crlf, 3, lf).trimmed());
    t.setText(QStringLiteral("F13"), in.orderNo);
    // Written as a date, unlike the invoice date in F11, which goes in as dd/MM/yyyy text.
    t.setDate(QStringLiteral("F14"), in.orderDate);

    print::Sheet& a = wb.sheetNamed(QStringLiteral("Annexure"));
    a.setText(QStringLiteral("G7"), QStringLiteral("Range   : ") + d.rng);
    a.setText(QStringLiteral("G11"), QStringLiteral("Division: ") + d.divi);
    a.setText(QStringLiteral("G15"), QStringLiteral("Commissionerate:") + d.commission);
    a.setText(QStringLiteral("G39"), lineOf(d.printShortAddr, crlf, 1, lf));
    a.setText(QStringLiteral("G40"), lineOf(d.printShortAddr, crlf, 2, lf));
    // Splits at the line feed and drops the carriage return, the reverse of the two cells above.
    // For lines ended by CR LF the result is the same fourth line.
    a.setText(QStringLiteral("G41"), lineOf(d.printShortAddr, lf, 3, cr));
    a.setText(QStringLiteral("G48"), d.kst);
    a.setText(QStringLiteral("G49"), d.cst);
    a.setText(QStringLiteral("G50"), d.vat);
    a.setText(QStringLiteral("G34"), d.tariffSubHead);

    Decimal totalQty, total;
    for (int i = 0; i < n; ++i) {
        const EouPrintLine& l = in.lines.at(i);
        const int row = ProfFirstRow + i;
        // Only the printed quantity is taken to two places, halves to even, so 1.005 prints as
        // 1.00. The amount below is worked out from the quantity as typed.
        const Decimal qty = roundHalfEven(number(l.qty, "Qty"), 2);
        const Decimal amount = eouLineAmount(l.qty, l.rate, l.discount);
        t.setText(QStringLiteral("A%1").arg(row), l.slNo);
        t.setText(QStringLiteral("B%1").arg(row), l.code + QStringLiteral("  ") + l.name);
        t.setText(QStringLiteral("D%1").arg(row), qty.toPlainString() + QLatin1Char(' ') + l.unit);
        t.setNumber(QStringLiteral("E%1").arg(row), number(l.rate, "Rate"));
        t.setNumber(QStringLiteral("F%1").arg(row), number(l.discount, "Disc%"));
        t.setNumber(QStringLiteral("G%1").arg(row), amount);
        // The total of the quantities as column D prints them.
        totalQty += qty;
        total += amount;
    }
    // number() vouches for each figure typed, not for the results of calculating with them, so
    // both totals are tested before they are written.
    if (!totalQty.isValid() || !total.isValid())
        throw print::PrintError(Decimal::firstRefusal({totalQty, total}));
    t.setNumber(QStringLiteral("D83"), totalQty);
    t.setNumber(QStringLiteral("G94"), total);
    // The words come from the same total as G94, taken to two places: 500.125 is worded as 500.12.
    t.setText(QStringLiteral("A95"), proformaAmountWords(total, d.currName, d.currSub));
    // Fifteen lines fill rows 18 to 32; row visibility changes only when a sixteenth line needs
    // row 33.
    if (n > ProfShownLines)
        t.hideRows(ProfFirstRow + ProfShownLines, n + ProfFirstRow, false);
    // A line grown for a long code and description takes the place of empty rows
    // below it.
    print::keepTableHeight(wb, wb.indexOf(t.name()), ProfFirstRow, 82);
    // The amounts group as the words of the invoice's currency read.
    print::groupAmounts(wb, print::currencyGrouping(d.currName));
}

} // namespace velto::excise
