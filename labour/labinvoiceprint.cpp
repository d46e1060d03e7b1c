/*
 * Prints a labour invoice in two steps. The first reads company, customer and DC references from
 * the database into a LabourInvoicePrint whose lines the caller has already put in; the second
 * writes that structure into a workbook made from a template. The fill works out the figures,
 * writes the heading, lets fillPages spread the lines over the sheets, and puts charges, total and
 * words on the last one. The heading must be complete before the paging, because further sheets
 * are copies of the first. The preFormat flag chooses between named text boxes and fixed cells.
 */
#include "labour/labinvoiceprint.h"

#include "core/print/printfill.h"
#include "core/platform/clsprod.h"
#include "core/platform/textnumber.h"
#include "core/platform/sql.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace velto {

using namespace print;

namespace {

// An invalid date gives an empty string, so a caption such as " Dt. " is then followed by nothing.
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// The breaks are removed, not replaced by a space: "one\ntwo" becomes "onetwo".
QString noBreaks(const QString& t) { return QString(t).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); }
// An address keeps its lines: only the carriage returns go, each line break stays.
QString withoutReturns(const QString& t) { return QString(t).remove(QLatin1Char('\r')); }
// The labour invoice is in rupees: its amounts group in lakhs and crores.
QString twoPlaces(const Decimal& d) { return groupedAmount(d.money()); }

// The first column is tried as yyyy-MM-dd, and the second, written dd/MM/yyyy, is used only when
// that fails. Cutting to ten characters drops a time part, so "2024-03-05 10:30:00" still parses.
// When neither parses, the result is an invalid date, which callers test with isValid() or print
// as nothing.
QDate dateOf(const QVariant& iso, const QVariant& text)
{
    const QDate d = QDate::fromString(iso.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : QDate::fromString(text.toString().left(10), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The lines must already carry their dcId: it is the key of each reference lookup, and only girNo
// is written back to them. All reads go through one Sql object, whose failure is asked for once at
// the end, so after a false return p may be partly filled and should not be printed. A customer or
// DC without a row is no failure; its fields simply keep what they held.
bool readLabourInvoicePrint(QSqlDatabase db, int custId, bool oneDcPerInvoice, LabourInvoicePrint& p, QString* error)
{
    Sql q(db);
    q.forEach(QStringLiteral("SELECT PrintHead, MyVATRegNo, MyKST, MyCST FROM Misc LIMIT 1"), {}, [&](const QSqlQuery& r) {
        p.printHead = r.value(0).toString();
        p.myVat = r.value(1).toString().trimmed();
        p.myKst = r.value(2).toString().trimmed();
        p.myCst = r.value(3).toString().trimmed();
    });
    q.forEach(QStringLiteral("SELECT CustAddr, Vendcode, VATRegNo, KSTNo, CSTNo FROM Customer WHERE CustId = ?"), {custId},
              [&](const QSqlQuery& r) {
                  p.custAddr = r.value(0).toString().trimmed();
                  p.vendCode = r.value(1).toString().trimmed();
                  p.partyVat = r.value(2).toString().trimmed();
                  p.partyKst = r.value(3).toString().trimmed();
                  p.partyCst = r.value(4).toString().trimmed();
              });

    // The references of the lines' DCs, in the order the lines name them.
    QStringList orders, custDcs;
    // There is one query for each line, so two lines of the same DC read it twice; the contains()
    // tests keep the repeats out. Lines whose DCs name the orders A, B and A give the list "A,B".
    for (int i = 0; i < p.lines.size(); ++i) {
        LabourInvoicePrint::Line& l = p.lines[i];
        q.forEach(QStringLiteral("SELECT PONo, PODateT, PODate, RefDcNo, girno, DcNo, DcDateT, DcDate FROM DcOutgoingInv "
                                 "WHERE DcId = ?"),
                  {l.dcId}, [&](const QSqlQuery& r) {
                      const QString po = clsProd::Remove_setBrackets_N_duplicates(r.value(0).toString()).trimmed();
                      if (!po.isEmpty() && !orders.contains(po))
                          orders << po;
                      // The first line's DC supplies the order date and, with one DC per invoice,
                      // our own DC number. The date is provisional: it is dropped after the loop
                      // unless exactly one order was found.
                      if (i == 0) {
                          p.poDate = dateOf(r.value(1), r.value(2));
                          if (oneDcPerInvoice)
                              p.ourDc = r.value(5).toString().trimmed() + QStringLiteral(" Dt. ")
                                        + dmy(dateOf(r.value(6), r.value(7)));
                      }
                      const QStringList parts =
                          clsProd::Remove_setBrackets_N_duplicates(r.value(3).toString()).split(QLatin1Char(','));
                      // Blank and repeated numbers are passed over: the parts "12", " 13", "" and
                      // "12" add 12 and 13. No more than the first hundred parts of a DC are
                      // looked at.
                      for (int k = 0; k < parts.size() && k < 100; ++k) {
                          const QString no = parts[k].trimmed();
                          if (!no.isEmpty() && !custDcs.contains(no))
                              custDcs << no;
                      }
                      // A null or empty column turns into 0, which the fill takes as "no GIR
                      // number" and leaves out of the particulars.
                      l.girNo = qRound(r.value(4).toDouble());
                  });
    }
    p.poRef = orders.join(QLatin1Char(','));
    // With several orders, or none, there is no single date to show, and an invalid one makes the
    // fill leave the order date out.
    if (orders.size() != 1)
        p.poDate = QDate();
    p.custDcRef = custDcs.join(QLatin1Char(','));
    // Only a single customer's DC is printed with its date. The stored number is trimmed in the
    // query because the one looked for was trimmed above; when several rows of the customer carry
    // it, the lowest DcId decides.
    if (custDcs.size() == 1)
        q.forEach(QStringLiteral("SELECT RefDcDateT, RefDcDate FROM DcOutgoingInv WHERE TRIM(RefDcNo) = ? AND CustId = ? "
                                 "ORDER BY DcId LIMIT 1"),
                  {custDcs.first(), custId}, [&](const QSqlQuery& r) { p.custDcDate = dateOf(r.value(0), r.value(1)); });
    if (q.failed() && error)
        *error = q.error();
    return !q.failed();
}

// The row limit, the sheet and the figures are checked before the first cell is written, so a
// refusal on any of these leaves the workbook as it was. A text box missing from the template is
// found only later, with part of the sheet already filled. The figures are worked from p.input,
// while the lines are printed from the texts in p.lines, so the caller must keep the two in step.
void fillLabourInvoicePrint(Workbook& wb, const LabourInvoicePrint& p, int rowsPerPage, bool preFormat)
{
    // Rows 19 to 38 hold 20 lines. A 21st would land on row 39, where the sheet's quantity total
    // stands.
    if (rowsPerPage < 1 || rowsPerPage > labourInvoiceMaxRows())
        throw PrintError(QStringLiteral("%1 lines a sheet do not fit the invoice's layout (at most %2).")
                             .arg(rowsPerPage)
                             .arg(labourInvoiceMaxRows()));
    const int first = wb.indexOf(QStringLiteral("template"));
    if (first < 0)
        throw PrintError(QStringLiteral("The invoice template has no sheet \"template\"."));
    Sheet& s = *wb.sheet(first);
    const LabourInvoiceFigures fig = ComputeLabourInvoiceTotal(p.input);
    if (!fig.isValid())
        throw PrintError(fig.refusal());

    // ---- the heading, the same on every sheet ------------------------------------------
    if (!preFormat)
        writeBlock(s, 3, 1, p.printHead);
    const QString payTerms = QStringLiteral("Payment Terms: ") + p.payTerm.trimmed();
    if (preFormat) {
        s.setTextBoxText(QStringLiteral("txtCustName"), p.custName.trimmed());
        s.setTextBoxText(QStringLiteral("txtCustAddr"), withoutReturns(p.custAddr.trimmed()));
        // An empty optional field is not written at all, so the box keeps whatever the template
        // has in it. The same goes for the order, the customer's DC and the remark below.
        if (!p.vendCode.isEmpty())
            s.setTextBoxText(QStringLiteral("txtvendorcode"), p.vendCode);
        s.setTextBoxText(QStringLiteral("txtInvNo"), p.invNo.trimmed());
        s.setTextBoxText(QStringLiteral("txtInvDt"), dmy(p.invDate.date()));
        if (!p.poRef.isEmpty()) {
            s.setTextBoxText(QStringLiteral("txtCustPO"), p.poRef);
            if (p.poDate.isValid())
                s.setTextBoxText(QStringLiteral("txtCustPODt"), dmy(p.poDate));
        }
        // A comma marks a list of DCs, which is printed without a date: "12,13" stays as it is,
        // while "12" becomes "12 Dt:  05/03/2024".
        if (!p.custDcRef.isEmpty())
            s.setTextBoxText(QStringLiteral("txtCustDCNo"), p.custDcRef.contains(QLatin1Char(','))
                                                                 ? p.custDcRef
                                                                 : p.custDcRef + QStringLiteral(" Dt:  ") + dmy(p.custDcDate));
        // Emptied first, so that the template's own text does not remain when the invoice has no
        // single DC of ours.
        s.setTextBoxText(QStringLiteral("txtOurDCDt"), QString());
        if (!p.ourDc.isEmpty()) {
            // Takes apart the text readLabourInvoicePrint put together, so both must keep the same
            // "Dt." mark. In "45 Dt. 05/03/2024" the mark is at 3: the number box gets the three
            // characters before it, and the date box what follows the mark's own three characters.
            const int at = p.ourDc.indexOf(QStringLiteral("Dt."));
            s.setTextBoxText(QStringLiteral("txtOurDCNo"), p.ourDc.left(at));
            s.setTextBoxText(QStringLiteral("txtOurDCDt"), p.ourDc.mid(at + 3));
        }
        s.setTextBoxText(QStringLiteral("txtPaymentTerms"), p.payTerm.trimmed());
        // A remark of one or two characters counts as none and is not printed.
        if (p.remark.size() > 2)
            s.setTextBoxText(QStringLiteral("txtnote"), noBreaks(p.remark));
        s.setTextBoxText(QStringLiteral("txtCustTIN"), p.partyVat);
        s.setTextBoxText(QStringLiteral("txtCustLST"), p.partyKst);
        s.setTextBoxText(QStringLiteral("txtCustCST"), p.partyCst);
    } else {
        s.setText(QStringLiteral("B12"), p.custName.trimmed());
        writeBlock(s, 13, 2, p.custAddr);
        if (!p.vendCode.isEmpty())
            s.setText(QStringLiteral("D12"), QStringLiteral("V.C. ") + p.vendCode);
        s.setText(QStringLiteral("E10"), p.invNo.trimmed());
        s.setDate(QStringLiteral("E11"), p.invDate.date());
        // One order reads "Ref PO: 77 Dt. 01/02/2024"; a list reads "Ref PO: 77,78", since its
        // date was made invalid when it was read.
        if (!p.poRef.isEmpty())
            s.setText(QStringLiteral("D15"), QStringLiteral("Ref PO: ") + p.poRef
                                                 + (p.poDate.isValid() ? QStringLiteral(" Dt. ") + dmy(p.poDate) : QString()));
        if (!p.custDcRef.isEmpty())
            s.setText(QStringLiteral("E13"), p.custDcRef.contains(QLatin1Char(','))
                                                 ? p.custDcRef
                                                 : p.custDcRef + QStringLiteral(" Dt. ") + dmy(p.custDcDate));
        if (!p.ourDc.isEmpty())
            s.setText(QStringLiteral("F13"), p.ourDc);
        s.setText(QStringLiteral("C46"), payTerms);
        if (!p.payTerm.trimmed().isEmpty())
            s.setText(QStringLiteral("A47"), payTerms);
        if (p.remark.size() > 2)
            s.setText(QStringLiteral("C49"), noBreaks(p.remark));
        s.setText(QStringLiteral("A54"), QStringLiteral("Party's TIN : ") + p.partyVat);
        s.setText(QStringLiteral("A55"), QStringLiteral("Party's KST : ") + p.partyKst);
        s.setText(QStringLiteral("A56"), QStringLiteral("Party's CST : ") + p.partyCst);
    }
    // These cells are written for both kinds of stationery. D51 repeats the text of A3, which on
    // plain stationery was filled from printHead above, so this has to come after that heading; on
    // pre-printed stationery it takes what the template holds in A3.
    s.setText(QStringLiteral("A51"), QStringLiteral("Our TIN : ") + p.myVat);
    s.setText(QStringLiteral("A52"), QStringLiteral("Our KST : ") + p.myKst);
    s.setText(QStringLiteral("A53"), QStringLiteral("Our CST : ") + p.myCst);
    s.setText(QStringLiteral("D51"), QStringLiteral("For ") + s.text(QStringLiteral("A3")));

    // ---- the lines, R a sheet, each sheet with its own quantity total ------------------
    const int lines = int(p.lines.size());
    // The first callback writes one line and returns its quantity, the second closes a sheet with
    // the total. Index i runs through the whole invoice and j through one sheet: with 20 lines a
    // sheet, line i = 20 is j = 0, so it stands in row 19 of the second sheet with serial number
    // 21.
    const QList<int> order = fillPages(
        wb, first, lines, rowsPerPage, 57,
        [&](Sheet& page, int j, int i) {
            const LabourInvoicePrint::Line& l = p.lines[i];
            const int row = LabourInvoiceFirstRow + j;
            page.setNumber(row, 1, double(i + 1));
            // The colon in the label becomes a line break, so the parts before and after it stand
            // under each other in the cell.
            page.setText(row, 2, QString(l.dcLabel).replace(QLatin1Char(':'), QLatin1Char('\n')));
            page.setText(row, 3, l.girNo != 0 ? l.particulars + QStringLiteral("(GIR NO:%1)").arg(l.girNo) : l.particulars);
            page.setText(row, 4, l.qty + QLatin1Char(' ') + l.unit);
            page.setNumber(row, 5, parseNumber(l.rate));
            const Decimal disc = parseNumber(l.discount);
            // No discount leaves the cell blank instead of showing 0. Otherwise it is stored as a
            // fraction, 5 as 0.05, which a percent format shows as 5%.
            if (disc.isZero())
                page.setText(row, 6, QString());
            else
                page.setNumber(row, 6, disc / Decimal(100));
            page.setNumber(row, 7, parseNumber(l.amount));
            return parseNumber(l.qty);
        },
        [&](Sheet& page, const Decimal& total, int last) {
            // A negative index means the sheet has no line, so there is no unit to write beside a
            // total and D39 is left alone. Otherwise the total takes the unit of the sheet's last
            // line.
            if (last >= 0)
                page.setText(QStringLiteral("D39"), total.toPlainString() + QLatin1Char(' ') + p.lines[last].unit);
        });

    // ---- the charges, the total and the words, on the last sheet -----------------------
    Sheet& last = *wb.sheet(order.last());
    const LabourInvoiceInput& in = p.input;
    const bool percent = in.packForwardPercent > Decimal();
    const bool packing = fig.packForward > Decimal();
    const QString pfPercent = in.packForwardPercent.toPlainString() + QLatin1Char('%');
    const QString packCaption = QStringLiteral("Packing & Forwarding Charges Rs.");
    // The two cess rates count only together with a service tax; without one they are printed as 0
    // even if the input holds a value.
    const bool taxed = in.serviceTax > Decimal();
    // The order of this list is part of the layout: on plain stationery entry i goes to row 41 + i
    // of column F, so VAT is in F41 and the higher cess in F44.
    const QList<QPair<QString, Decimal>> rates{{QStringLiteral("txtVAT"), in.vat},
                                               {QStringLiteral("txtserivicetax"), in.serviceTax},
                                               {QStringLiteral("txtcessserivicetax"), taxed ? in.cess : Decimal()},
                                               {QStringLiteral("txtHED"), taxed ? in.higherCess : Decimal()}};
    // Packing comes first here, so entry i goes to row 40 + i of column G and each tax amount
    // stands beside its rate. An entry added or moved in one list must be matched in the other.
    const QList<QPair<QString, Decimal>> amounts{{QStringLiteral("txtpackforwardamt"), fig.packForward},
                                                 {QStringLiteral("txtvatamt"), fig.vat},
                                                 {QStringLiteral("txtserivicetaxamt"), fig.serviceTax},
                                                 {QStringLiteral("txtcessserivicetaxamt"), fig.cess},
                                                 {QStringLiteral("txtHEDamt"), fig.higherCess}};
    // Written before the branch, so the plain template needs this text box as well as the
    // pre-printed one.
    last.setTextBoxText(QStringLiteral("txtPackForward"), packing ? packCaption : QString());
    if (preFormat) {
        last.setTextBoxText(QStringLiteral("txtPF"), percent ? pfPercent : QStringLiteral("Rs"));
        for (const auto& r : rates)
            last.setTextBoxText(r.first, r.second.toPlainString() + QLatin1Char('%'));
        for (const auto& a : amounts)
            last.setTextBoxText(a.first, twoPlaces(a.second));
        // VAT, service tax and cess are also put as numbers into G41 to G43, besides their text
        // boxes.
        for (int i = 1; i <= 3; ++i)
            last.setNumber(40 + i, 7, amounts[i].second.money());
        if (!in.otherCharges.isZero())
            last.setTextBoxText(QStringLiteral("txtothercharge"), twoPlaces(in.otherCharges));
        last.setTextBoxText(QStringLiteral("txttotalamt"), twoPlaces(fig.total));
        if (in.roundOff)
            last.setTextBoxText(QStringLiteral("txtroundoff"), twoPlaces(fig.roundOff));
        last.setTextBoxText(QStringLiteral("txtamountwards"), properCase(fig.words));
        // The VAT rate alone decides the title: above zero it is a tax invoice; otherwise it is a
        // labour invoice and the description is emptied.
        if (in.vat > Decimal()) {
            last.setTextBoxText(QStringLiteral("txtInvType"), QStringLiteral("Tax Invoice"));
        } else {
            last.setTextBoxText(QStringLiteral("txtInvType"), QStringLiteral("Labour Invoice"));
            last.setTextBoxText(QStringLiteral("txtInvDesc"), QString());
        }
    } else {
        if (percent)
            last.setText(QStringLiteral("F40"), pfPercent);
        else
            last.setText(QStringLiteral("F40"), QStringLiteral("Rs.") + groupedNumber(in.packForwardRupees.toPlainString()));
        // Rates are stored as fractions, a VAT of 12.5 as 0.125, while the amounts next to them
        // are plain rupees.
        for (int i = 0; i < rates.size(); ++i)
            last.setNumber(41 + i, 6, rates[i].second / Decimal(100));
        for (int i = 0; i < amounts.size(); ++i)
            last.setNumber(40 + i, 7, amounts[i].second.money());
        if (!in.otherCharges.isZero())
            last.setNumber(QStringLiteral("G45"), in.otherCharges.money());
        last.setNumber(QStringLiteral("G47"), fig.total);
        if (in.roundOff)
            last.setNumber(QStringLiteral("G46"), fig.roundOff);
        last.setText(QStringLiteral("A48"), QStringLiteral("RUPEES .") + fig.words);
    }
    // The rows of other charges and of the round-off are shown only when they carry one.
    if (!in.otherCharges.isZero())
        last.hideRows(45, 45, false);
    if (in.roundOff)
        last.hideRows(46, 46, false);
    // No rate printed as 0 for the packing, VAT and service tax.
    for (int row = 40; row <= 42; ++row) {
        // Only a numeric zero is cleared. F40 on plain stationery holds text, such as "5%" or a
        // rupee amount, and so passes untouched; the cess rates in rows 43 and 44 are not looked
        // at and keep their 0.
        const QVariant v = last.value(row, 6);
        if (v.typeId() == QMetaType::Double && v.toDouble() == 0.0)
            last.clearValue(row, 6);
    }
    // The workbook is left on its first sheet, though the last one was written last.
    wb.setActive(first);
}

} // namespace velto
