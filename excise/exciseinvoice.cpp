/*
 * Prints a sales or labour invoice on the excise stationery in two steps. readExciseInvoicePrint
 * completes a print record from the database, working from the source, customer name, consignee
 * and lines the caller has already put in it. fillExciseInvoice then refuses figures that are not
 * numbers, has computeExciseAmounts work out the charges, and writes header, totals, words and
 * item rows into the workbook. The record keeps the screen's texts, and they are parsed again
 * wherever a number is needed. Problems in reading come back as false with a text, those in
 * filling are thrown as PrintError.
 */
#include "excise/exciseinvoice.h"

#include "core/platform/clsprod.h"
#include "core/platform/invoicemath.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/print/printfill.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace velto::excise {

using namespace print;

namespace {

const Decimal Hundred(100);

QString dmy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// A stored date: the ISO column when it holds one, else the display text.
QDate dateOf(const QVariant& iso, const QVariant& text)
{
    // Ten characters are exactly the day, so a time stored after it is cut off: "2026-04-01
    // 00:00:00" gives 1 April 2026. When neither column parses, the result is an invalid date,
    // which dmy prints as empty text.
    const QDate d = QDate::fromString(iso.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : QDate::fromString(text.toString().trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
}

// Lines of a stored multi-line text: its parts between CR LF, stray line feeds removed.
QStringList textLines(const QString& text)
{
    // Only CR LF separates lines; a lone line feed is dropped and its neighbours join up, so
    // "A\nB\r\nC" gives "AB" and "C".
    QStringList out;
    for (QString part : text.split(QStringLiteral("\r\n")))
        out << part.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return out;
}

// A missing line reads as empty text, so callers can fill a fixed number of cells from a shorter
// text.
QString lineOf(const QStringList& lines, int i) { return i < lines.size() ? lines[i] : QString(); }

QString upperWords(qint64 n) { return clsProd::MoneyToWords(n).toUpper(); }

} // namespace

QString excisePrintTopic(ExciseSource source)
{
    return source == ExciseSource::SalesInvoice ? QStringLiteral("MFGINV") : QStringLiteral("LABINV");
}

QString exciseTemplate(ExciseSource source)
{
    return source == ExciseSource::SalesInvoice ? QStringLiteral("\\Xl\\mfgInvExcise.xlt")
                                                : QStringLiteral("\\Xl\\LabInvExcise.xlt");
}

// A figure of the invoice screen: its whole text as one number, empty as 0. Text
// that is not a number reads as an invalid figure, refused before anything is filled.
static Decimal figure(const QString& text) { return parseNumber(text); }

// t is the running total, and each charge is worked out on what it holds at that point, so the
// order of the steps decides the amounts. Goods of 1000 with 2% packing make 1020; 12% duty is
// 122.40, kept as 122; a 2% cess on 122 is 2.44, kept as 2; a 1% higher cess on 122.40 is 1.224,
// kept as 1. The total after duty is 1145, and 2% CST on it, 22.90, adds 23 to give 1168.
ExciseAmounts computeExciseAmounts(ExciseSource source, const QList<ExciseLine>& lines, const ExciseRates& r)
{
    const bool sales = source == ExciseSource::SalesInvoice;
    ExciseAmounts a;
    Decimal t;
    for (const ExciseLine& l : lines)
        t += figure(l.amount);
    a.goods = t;

    const Decimal pfPercent = figure(r.packForward);
    // A percentage above zero wins over the rupee box, which counts only when no such percentage
    // is typed. The exact amount is kept for the sheet while its rounded value enters the total:
    // 2% of 1010 is shown as 20.20 but adds 20.
    a.packForward = pfPercent > Decimal() ? t * pfPercent / Hundred : figure(r.packForwardRupees);
    t += RupeeRound(a.packForward);

    const Decimal dutyRate = figure(r.duty);
    const Decimal dutyExact = t * dutyRate / Hundred;
    a.duty = RupeeRound(dutyExact);
    // The cess is on the rounded duty, the higher cess on the duty before rounding.
    a.cess = RupeeRound(a.duty * figure(r.dutyCess) / Hundred);
    a.higherCess = RupeeRound(dutyExact * figure(r.dutyHigherCess) / Hundred);
    t += a.duty + a.cess + a.higherCess;
    a.afterDuty = t;

    // A labour invoice has its CST and KST taken as zero whatever the boxes hold, which leaves VAT
    // as the one tax it can get.
    const Decimal cst = sales ? figure(r.cst) : Decimal();
    const Decimal kst = sales ? figure(r.kst) : Decimal();
    const Decimal vat = figure(r.vat);
    // At most one sales tax is charged: the first rate that is not zero, in the order CST, KST,
    // VAT. With both CST and VAT typed, only the CST is added.
    if (!cst.isZero()) {
        a.tax = SalesTax::Cst;
        a.salesTax = RupeeRound(t * cst / Hundred);
        t += a.salesTax;
    } else if (!kst.isZero()) {
        a.tax = SalesTax::Kst;
        a.salesTax = RupeeRound(t * kst / Hundred);
        t += a.salesTax;
        // The cess is taken on the KST after rounding, not on the goods: 4% KST on 1145 is 45.80,
        // kept as 46, and a 5% cess on 46 is 2.30, kept as 2.
        a.kstCess = RupeeRound(a.salesTax * figure(r.kstCess) / Hundred);
        t += a.kstCess;
    } else if (!vat.isZero()) {
        a.tax = SalesTax::Vat;
        a.salesTax = RupeeRound(t * vat / Hundred);
        t += a.salesTax;
    }
    // Surcharge and other charges are added as typed, after the taxes, so they bear no tax and can
    // bring paise into the grand total. That is why the rounded total is kept separately.
    if (sales)
        t += figure(r.surcharge);
    t += figure(r.otherCharges);
    a.grandTotal = t;
    a.roundedTotal = RupeeRound(t);
    // The amounts are checked together here, not after each step. A caller has to look at the
    // refusal before it uses any of them.
    a.refusal = Decimal::firstRefusal({a.goods, a.packForward, a.duty, a.cess, a.higherCess, a.afterDuty, a.salesTax,
                                       a.kstCess, a.grandTotal, a.roundedTotal});
    return a;
}

QString exciseWords(const Decimal& x)
{
    // An invalid amount gives no words at all, not even the "RUPEES" and "ONLY" around them.
    if (!x.isValid())
        return QString();
    const Decimal whole = x.truncated();
    QString out = QStringLiteral("RUPEES ") + upperWords(whole.wholePart());
    // The paise are the fraction rounded to two places and multiplied up: 1168.256 leaves 0.256,
    // then 0.26, then 26. The amounts fillExciseInvoice passes in are already whole rupees, so its
    // texts have no paise part.
    const Decimal fraction = x - whole;
    if (!fraction.isZero())
        out += QStringLiteral(" AND PAISE ") + upperWords((roundHalfEven(fraction, 2) * Hundred).truncated().wholePart());
    return out + QStringLiteral(" ONLY");
}

bool readExciseInvoicePrint(QSqlDatabase db, int rowId, ExciseInvoicePrint& p, QString* error)
{
    const bool sales = p.source == ExciseSource::SalesInvoice;
    // Table and column names cannot be bound as SQL parameters, so they are put into the statement
    // text from these fixed pairs; the values themselves are bound.
    const QString table = sales ? QStringLiteral("DcInv") : QStringLiteral("DcOutgoingInv");
    const QString key = sales ? QStringLiteral("DcInvId") : QStringLiteral("DcId");
    const QString subTable = sales ? QStringLiteral("DcInvSub") : QStringLiteral("DcOutgoingSubInv");
    p.company = CompanySettings::read(db);

    Sql q(db);
    bool found = false;
    int rowCust = 0;
    q.forEach(QStringLiteral("SELECT Transport, VehicleNo, PONo, PODateT, PODate, InvoiceRemovalDate, GoodsRemovalDate, "
                             "DcNo, DcDateT, DcDate, CustId FROM %1 WHERE %2 = ?")
                  .arg(table, key),
              {rowId}, [&](const QSqlQuery& r) {
                  found = true;
                  p.transport = r.value(0).toString();
                  p.vehicleNo = r.value(1).toString();
                  p.poNo = r.value(2).toString();
                  p.poDate = dateOf(r.value(3), r.value(4));
                  p.invoiceRemoval = r.value(5).toString();
                  p.goodsRemoval = r.value(6).toString();
                  p.dcNo = r.value(7).toString();
                  p.dcDate = dateOf(r.value(8), r.value(9));
                  rowCust = r.value(10).toInt();
              });
    // These registration details follow the customer Id stored in the invoice row, so this read
    // has to come after the one that sets rowCust.
    q.forEach(QStringLiteral("SELECT CERegNo, RNG, Divi, Commission, VATRegNo, CSTNo FROM Customer WHERE CustId = ?"),
              {rowCust}, [&](const QSqlQuery& r) {
                  p.custCeRegNo = r.value(0).toString();
                  p.custRng = r.value(1).toString();
                  p.custDivi = r.value(2).toString();
                  p.custCommission = r.value(3).toString();
                  p.custVat = r.value(4).toString();
                  p.custCst = r.value(5).toString();
              });
    int namedCust = 0;
    // The address and vendor code go by the name on the screen instead. When several customers
    // share the name, the lowest CustId is taken; when none has it, namedCust stays 0 and the
    // consignee is looked up under 0.
    q.forEach(QStringLiteral("SELECT CustId, CustAddr, vendcode FROM Customer WHERE CustName = ? ORDER BY CustId LIMIT 1"),
              {p.custName.trimmed()}, [&](const QSqlQuery& r) {
                  namedCust = r.value(0).toInt();
                  p.custAddr = r.value(1).toString();
                  p.vendCode = r.value(2).toString().trimmed();
              });
    // Cleared even when no consignee is wanted, because the list is appended to below and an empty
    // list is what tells fillExciseInvoice to remove the box.
    p.consignee.clear();
    if (sales && p.altCustId != 0)
        q.forEach(QStringLiteral("SELECT AltCustName, AltCustAddr1, AltCustAddr2, City, Country, VATRegNo, CERegNo "
                                 "FROM CustomerIndirect WHERE CustId = ? AND AltCustId = ?"),
                  {namedCust, p.altCustId}, [&](const QSqlQuery& r) {
                      for (int c = 0; c < 5; ++c)
                          p.consignee << r.value(c).toString();
                      p.consignee << QStringLiteral("TIN No: ") + r.value(5).toString()
                                  << QStringLiteral("ECC No: ") + r.value(6).toString();
                  });
    p.items.clear();
    // An item is appended for every line, blank if its lookup finds nothing, so that items[i]
    // belongs to lines[i]. The line's own challan row is used, not rowId, as the lines of one
    // invoice may come from different rows. SlNo is bound as a number, not as the typed text.
    for (const ExciseLine& l : p.lines) {
        ExciseInvoicePrint::LineItem item;
        q.forEach(QStringLiteral("SELECT i.TariffSubHead, i.MeasureUnit FROM %1 s JOIN Item i ON i.ItemId = s.ItemId "
                                 "WHERE s.%2 = ? AND s.SlNo = ?")
                      .arg(subTable, key),
                  {l.rowId, figure(l.slNo).toDouble()}, [&](const QSqlQuery& r) {
                      item.tariffSubHead = r.value(0).toString();
                      item.unit = r.value(1).toString();
                  });
        p.items << item;
    }
    // One Sql object runs all the queries above, and its failure is asked for once after the last.
    // It comes before the test for a missing row, so that a failed read is not reported as a row
    // that is gone.
    if (q.failed()) {
        if (error)
            *error = q.error();
        return false;
    }
    if (!found) {
        if (error)
            *error = QStringLiteral("The invoice's row %1 is no longer there.").arg(rowId);
        return false;
    }
    return true;
}

QString exciseFiguresRefusal(const ExciseInvoicePrint& p)
{
    const bool sales = p.source == ExciseSource::SalesInvoice;
    const ExciseRates& r = p.rates;
    // Every box is checked for both sources, so text that is not a number in the CST box stops a
    // labour invoice too, although its amounts never use that box. The labels change with the
    // source to match the screen.
    const QList<QPair<QString, QString>> boxes{
        {QStringLiteral("P & F"), r.packForward},
        {QStringLiteral("P & F (In Rs)"), r.packForwardRupees},
        {sales ? QStringLiteral("Exc Duty") : QStringLiteral("Service Tax"), r.duty},
        {sales ? QStringLiteral("Cess On ED") : QStringLiteral("Cess On Service Tax"), r.dutyCess},
        {sales ? QStringLiteral("Higher Ed.") : QStringLiteral("Higher Cess On Service Tax"), r.dutyHigherCess},
        {QStringLiteral("VAT"), r.vat},
        {QStringLiteral("CST"), r.cst},
        {QStringLiteral("LST"), r.kst},
        {QStringLiteral("Cess"), r.kstCess},
        {QStringLiteral("SurCharge"), r.surcharge},
        {QStringLiteral("Other Charges"), r.otherCharges}};
    for (const auto& [label, text] : boxes)
        if (const QString no = numberRefusal(label, text); !no.isEmpty())
            return no;
    // Lines come after the rate boxes, and the first refusal ends the search. Rows are named from
    // 1, so lines[0] is reported as row 1.
    for (int i = 0; i < p.lines.size(); ++i) {
        const ExciseLine& l = p.lines[i];
        for (const auto& [label, text] : {std::pair{QStringLiteral("Qty"), l.qty}, {QStringLiteral("Rate"), l.rate},
                                          {QStringLiteral("Discount"), l.discount}, {QStringLiteral("Amount"), l.amount}})
            if (const QString no = numberRefusal(QStringLiteral("In Row: %1 , %2").arg(i + 1).arg(label), text); !no.isEmpty())
                return no;
    }
    return QString();
}

void fillExciseInvoice(Workbook& wb, const ExciseInvoicePrint& p, int rowsPerPage)
{
    // Figures, page size, template sheet and amounts are all checked before the first cell is
    // written, so a refusal up to that point leaves the workbook as it was.
    if (const QString no = exciseFiguresRefusal(p); !no.isEmpty())
        throw PrintError(no);
    // A value below 1 would break the division that places the item rows. The stationery has rows
    // 26 to 45 for items, so a sheet takes at most 20; a 21st would land on row 46, where the
    // totals begin.
    if (rowsPerPage < 1 || rowsPerPage > exciseMaxRowsPerPage())
        throw PrintError(QStringLiteral("%1 lines a sheet do not fit the excise invoice's layout (at most %2).")
                             .arg(rowsPerPage)
                             .arg(exciseMaxRowsPerPage()));
    const int first = wb.indexOf(QStringLiteral("template"));
    if (first < 0)
        throw PrintError(QStringLiteral("The excise invoice template has no sheet \"template\"."));
    const bool sales = p.source == ExciseSource::SalesInvoice;
    const ExciseAmounts a = computeExciseAmounts(p.source, p.lines, p.rates);
    if (!a.refusal.isEmpty())
        throw PrintError(a.refusal);

    // ---- the header, on the template sheet before any copy of it is made ----------------
    Sheet& s = *wb.sheet(first);
    s.page().headerRight = p.copyCaption;
    s.setText(QStringLiteral("G6"), p.invNo);
    s.setText(QStringLiteral("G8"), dmy(p.invDate));
    const QStringList head = textLines(p.company.printHead);
    s.setText(QStringLiteral("A1"), lineOf(head, 0));
    s.setText(QStringLiteral("A2"), lineOf(head, 1));
    s.setText(QStringLiteral("A3"), lineOf(head, 2));
    s.setText(QStringLiteral("E60"), QStringLiteral("For ") + lineOf(head, 0).trimmed());
    s.setText(QStringLiteral("A14"), QStringLiteral("Range   : ") + p.company.rng);
    s.setText(QStringLiteral("A15"), QStringLiteral("Division: ") + p.company.divi);
    s.setText(QStringLiteral("A16"), QStringLiteral("Commissionerate:") + p.company.commission);
    s.setText(QStringLiteral("A17"), QStringLiteral("ECC NO: ") + p.company.myCERegNo);
    s.setText(QStringLiteral("E17"), QStringLiteral("TIN: ") + p.company.myVATRegNo);
    s.setText(QStringLiteral("G17"), QStringLiteral("CST: ") + p.company.myCST);
    s.setText(QStringLiteral("A20"), QStringLiteral("M/s ") + p.custName.trimmed());
    const QStringList addr = textLines(p.custAddr.trimmed());
    // The address has four cells, A21 to A24. Further lines are left out, and missing ones are
    // written as empty text.
    for (int i = 0; i < 4; ++i)
        s.setText(21 + i, 1, lineOf(addr, i));
    s.setText(QStringLiteral("C12"), p.transport);
    s.setText(QStringLiteral("E12"), p.vehicleNo);
    s.setText(QStringLiteral("D24"), p.tariffClass.trimmed());
    if (sales) {
        if (p.consignee.isEmpty())
            s.deleteTextBox(QStringLiteral("otconsignee"));
        else
            s.setTextBoxText(QStringLiteral("otconsignee"), p.consignee.join(QLatin1Char('\n')));
    }
    // An empty order number or a bare "-" counts as no order, and then the order date is not
    // written either.
    const QString order = clsProd::Remove_setBrackets_N_duplicates(p.poNo.trimmed()).trimmed();
    if (!order.isEmpty() && order != QLatin1String("-")) {
        s.setText(QStringLiteral("D23"), order);
        s.setText(QStringLiteral("G23"), dmy(p.poDate));
    }
    s.setText(QStringLiteral("C10"), p.invoiceRemoval);
    s.setText(QStringLiteral("C11"), p.goodsRemoval);
    s.setText(QStringLiteral("G10"), p.dcNo);
    s.setText(QStringLiteral("G11"), dmy(p.dcDate));
    s.setText(QStringLiteral("D19"), p.custCeRegNo);
    s.setText(QStringLiteral("G19"), p.custRng);
    s.setText(QStringLiteral("D20"), p.custCommission);
    s.setText(QStringLiteral("G20"), p.custDivi);
    s.setText(QStringLiteral("D21"), p.custVat);
    s.setText(QStringLiteral("G21"), p.custCst);
    if (!p.vendCode.isEmpty())
        s.setText(QStringLiteral("G12"), p.vendCode);

    // ---- the pages -------------------------------------------------------------------------
    const int n = int(p.lines.size());
    // The result is used as the sheet indexes in page order. It has to hold at least one sheet
    // even when there are no lines, because the totals go on the last one.
    const QList<int> sheets = pageSheets(wb, first, n, rowsPerPage);
    for (int k = 0; k < sheets.size(); ++k)
        markPage(*wb.sheet(sheets[k]), 68, 5, k, int(sheets.size()));
    Sheet& last = *wb.sheet(sheets.last());

    // ---- the rates and charges ---------------------------------------------------------------
    const ExciseRates& r = p.rates;
    const Decimal dutyRate = figure(r.duty);
    // Rates are written as fractions of one, so a typed 12 becomes 0.12.
    last.setNumber(QStringLiteral("F48"), dutyRate / Hundred);
    last.setNumber(QStringLiteral("F49"), figure(r.dutyCess) / Hundred);
    last.setNumber(QStringLiteral("F50"), figure(r.dutyHigherCess) / Hundred);
    const Decimal pfPercent = figure(r.packForward);
    const Decimal pfRupees = figure(r.packForwardRupees);
    if (!pfPercent.isZero() || !pfRupees.isZero()) {
        // F47 holds either a rate or a rupee text, so the percent format is set together with the
        // number: 0.02 then shows as 2.00%. With both boxes zero the cell is left alone.
        if (pfPercent > Decimal()) {
            last.setNumber(QStringLiteral("F47"), pfPercent / Hundred);
            last.setNumberFormat(Range(47, 6, 47, 6), QStringLiteral("0.00%"));
        } else {
            last.setText(QStringLiteral("F47"), QStringLiteral("Rs.") + print::groupedNumber(a.packForward.toPlainString()));
        }
    }
    const Decimal vat = figure(r.vat);
    // Row 52 is the VAT row and row 53 the CST row; column 7 is G, the amount beside the rate. The
    // row not in use has its amount cleared. A labour invoice without VAT changes neither row.
    if (!vat.isZero()) {
        last.setNumber(QStringLiteral("F52"), vat / Hundred);
        last.clearValue(53, 7);
    } else if (sales) {
        last.setNumber(QStringLiteral("F53"), figure(r.cst) / Hundred);
        last.clearValue(52, 7);
    }
    const Decimal other = figure(r.otherCharges);
    if (!other.isZero())
        last.setNumber(QStringLiteral("G54"), other);
    if (!p.payTerm.trimmed().isEmpty())
        last.setText(QStringLiteral("A59"), p.payTerm.trimmed());

    // ---- the amounts -------------------------------------------------------------------------
    last.setNumber(QStringLiteral("G46"), a.goods);
    // This is the exact packing charge, whereas G51 contains it rounded, so the column added up by
    // hand can differ from G51 by a fraction of a rupee.
    last.setNumber(QStringLiteral("G47"), a.packForward);
    last.setNumber(QStringLiteral("G48"), a.duty);
    last.setNumber(QStringLiteral("G49"), a.cess);
    last.setNumber(QStringLiteral("G50"), a.higherCess);
    last.setNumber(QStringLiteral("G51"), a.afterDuty);
    if (a.tax == SalesTax::Cst) {
        last.clearValue(52, 7);
        last.setNumber(QStringLiteral("G53"), a.salesTax);
    } else if (a.tax == SalesTax::Vat) {
        last.setNumber(QStringLiteral("G52"), a.salesTax);
        last.clearValue(53, 7);
    }
    last.setNumber(QStringLiteral("G55"), a.grandTotal);
    last.setNumber(QStringLiteral("G57"), a.roundedTotal);

    // ---- the amounts in words ----------------------------------------------------------------
    const QString nil = QStringLiteral("Nil");
    // "Nil" depends on the duty rate, not on the amounts. With a rate typed, the duty and both
    // cesses are put in words even if one of them rounds to 0.
    const bool dutied = !dutyRate.isZero();
    last.setText(QStringLiteral("A48"), dutied ? exciseWords(a.duty) : nil);
    last.setText(QStringLiteral("A51"), dutied ? exciseWords(a.cess) : nil);
    last.setText(QStringLiteral("A53"), dutied ? exciseWords(a.higherCess) : nil);
    // A55 words the amount in G52, so it reads "Nil" for an invoice taxed with CST, whose amount
    // stands in G53.
    const Decimal g52 = a.tax == SalesTax::Vat ? a.salesTax : Decimal();
    last.setText(QStringLiteral("A55"), g52.isZero() ? nil : exciseWords(g52));
    last.setText(QStringLiteral("A57"), QStringLiteral("RUPEES ") + upperWords(a.roundedTotal.truncated().wholePart())
                                            + QStringLiteral(" ONLY"));

    if (sales) {
        // Form H goes first: with both forms ticked, only its note is written.
        if (p.formH)
            last.setText(QStringLiteral("E46"), QStringLiteral("No Taxes under Form H"));
        else if (p.formC)
            last.setText(QStringLiteral("D52"), QStringLiteral("Against Form 'C'"));
    }

    // ---- the item rows, rowsPerPage a sheet -------------------------------------------------
    for (int i = 0; i < n; ++i) {
        const ExciseLine& l = p.lines[i];
        // Whole division picks the sheet and the remainder picks the row. With 20 lines a sheet,
        // line index 23 goes to the second sheet, row 26 + 3 = 29.
        Sheet& page = *wb.sheet(sheets[i / rowsPerPage]);
        const int row = ExciseFirstItemRow + i % rowsPerPage;
        const Decimal qty = figure(l.qty);
        const Decimal rate = figure(l.rate);
        const Decimal disc = figure(l.discount);
        // A record whose items were not read still prints; its lines just have no tariff heading
        // or unit.
        const ExciseInvoicePrint::LineItem item = i < p.items.size() ? p.items[i] : ExciseInvoicePrint::LineItem();
        putTyped(page, row, 1, l.slNo);
        page.setText(row, 2, l.particulars);
        page.setText(row, 3, item.tariffSubHead);
        // Only the printed quantity is rounded. A quantity of 2.345 shows as 2.34, half going to
        // the even digit, while the value below uses 2.345.
        page.setText(row, 4, roundHalfEven(qty, 2).toPlainString() + QLatin1Char(' ') + item.unit);
        page.setNumber(row, 5, rate);
        page.setNumber(row, 6, disc);
        // The discount is a percentage: 10 at a rate of 50 less 10% is 500 - 50 = 450. This value
        // comes from quantity, rate and discount, while the goods total in G46 adds up the amounts
        // the grid shows.
        const Decimal value = qty * rate - qty * rate * disc / Hundred;
        // By now the header and totals are already written, so a throw here leaves a partly filled
        // workbook that the caller must not print.
        if (!value.isValid())
            throw PrintError(value.refusal());
        page.setNumber(row, 7, value);
    }
}

} // namespace velto::excise
