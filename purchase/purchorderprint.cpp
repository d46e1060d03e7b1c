#include "purchase/purchorderprint.h"

#include "core/platform/invoicemath.h"
#include "core/print/printfill.h"

namespace velto {

using namespace orderprint;

namespace {

// Qty x Rate less the discount percent of it, to paise; invalid when a cell is not a number.
Decimal lineAmount(const PurchaseOrderPrint::Line& l)
{
    const Decimal gross = cellNumber(l.qty) * cellNumber(l.rate);
    return (gross - gross * cellNumber(l.disc) / Decimal(100)).money();
}

} // namespace

int purchaseOrderPages(int lines) { return orderprint::pages(lines); }

QString purchaseOrderAmountWords(const Money& value, const QString& currName, const QString& currSub)
{
    return currencyAmountWords(value, currName, currSub);
}

void fillPurchaseOrder(print::Workbook& wb, const PurchaseOrderPrint& po)
{
    print::Sheet& first = wb.templateSheet();

    // Cells every page carries, written before the copies are made.
    first.setText(QStringLiteral("G16"), first.text(QStringLiteral("G16")) + QStringLiteral("\n(In ") + po.symbol + QStringLiteral(" )"));
    fillHeading(first, {po.printHead, po.vendorName, po.vendorAddr, po.kindAttn, po.poNo, po.costCentre});
    first.setText(QStringLiteral("F11"), po.poDate);
    first.setText(QStringLiteral("F13"), po.quoteNo);
    const auto given = [](const QString& t) { return !t.trimmed().isEmpty() && t.trimmed() != QLatin1String("-"); };
    if (given(po.quoteNo))
        first.setText(QStringLiteral("F14"), po.quoteDate);
    if (given(po.prNo))
        first.setText(QStringLiteral("F15"), po.prNo + QStringLiteral(" Dt. ") + po.prDate);
    first.setText(QStringLiteral("A51"), QStringLiteral("Our TIN : ") + po.myVat);
    first.setText(QStringLiteral("A52"), QStringLiteral("Our LST : ") + po.myKst);
    first.setText(QStringLiteral("A53"), QStringLiteral("Our CST : ") + po.myCst);
    first.setText(QStringLiteral("A54"), QStringLiteral("Our ECC : ") + po.myCe);
    first.setText(QStringLiteral("C51"), QStringLiteral("For ") + first.text(QStringLiteral("A2")));

    const QList<print::Sheet*> sheets = pageSheets(wb, int(po.lines.size()));
    fillLines(sheets, po.lines, lineAmount);
    const int total = totalPage(sheets, int(po.lines.size()));
    if (sheets.size() > 1)
        sheets[total]->setNumber(TotalRow, 7, po.value);
    sheets[total]->setText(WordsRow, 1, purchaseOrderAmountWords(po.value, po.currName, po.currSub));

    // The terms and the certificate note on the last page.
    print::Sheet& last = *sheets.last();
    const QStringList terms = po.terms.trimmed().isEmpty() ? QStringList() : splitLines(po.terms);
    for (int i = 0; i < terms.size() && FirstTermsRow + i <= LastTermsRow; ++i) {
        const QString t = terms[i].trimmed();
        if (i > 0 && t.size() < 2) {
            // A blank line leaves its row empty; two in a row end the terms.
            if (i + 1 < terms.size() && terms[i + 1].trimmed().isEmpty())
                break;
            continue;
        }
        last.setText(FirstTermsRow + i, 1, t);
    }
    if (po.testCert)
        last.setText(TotalRow, 1,
                     QStringLiteral("NOTE : Enclose All Test Certificates/Warraty Card along with your Material Supply."));
    keepTablesHeight(wb);
    // The amounts group as the words of the order's currency read.
    print::groupAmounts(wb, print::currencyGrouping(po.currName));
}

} // namespace velto
