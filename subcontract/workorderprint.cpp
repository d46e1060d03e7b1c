#include "subcontract/workorderprint.h"

#include "core/platform/clsprod.h"
#include "core/platform/invoicemath.h"

namespace velto {

using namespace orderprint;

namespace {

// Qty x Rate less the discount percent of it, exact (the cell's format shows it to
// paise); invalid when a cell is not a number.
Decimal lineAmount(const WorkOrderPrint::Line& l)
{
    const Decimal gross = cellNumber(l.qty) * cellNumber(l.rate);
    return gross - gross * cellNumber(l.disc) / Decimal(100);
}

} // namespace

int workOrderPages(int lines) { return orderprint::pages(lines); }

QString workOrderAmountWords(const QString& value)
{
    const Decimal v = cellNumber(value);
    if (!v.isValid())
        return QString();
    const Money m = v.money();
    if (!(m > Decimal()))
        return (QStringLiteral("RUPEES. ") + clsProd::MoneyToWords(m.truncated().wholePart())).toUpper();
    return QStringLiteral("RUPEES. ") + invoiceAmountWords(m);
}

void fillWorkOrder(print::Workbook& wb, const WorkOrderPrint& wo)
{
    print::Sheet& first = wb.templateSheet();

    // Cells every page carries, written before the copies are made.
    fillHeading(first, {wo.printHead, wo.suppName, wo.suppAddr, wo.kindAttn, wo.woNo, wo.costCentre});
    first.setDate(QStringLiteral("F11"), wo.woDate);
    first.setText(QStringLiteral("F14"), wo.quoteNo);
    const QString quote = wo.quoteNo.trimmed();
    if (!quote.isEmpty() && quote != QLatin1String("-"))
        first.setDate(QStringLiteral("F15"), wo.quoteDate);
    first.setText(QStringLiteral("C50"), wo.myCe);
    first.setText(QStringLiteral("C51"), wo.myVat);
    first.setText(QStringLiteral("C52"), wo.myKst);
    first.setText(QStringLiteral("C53"), wo.myCst);
    first.setText(QStringLiteral("D51"), QStringLiteral("For ") + first.text(QStringLiteral("A2")));
    first.setText(QStringLiteral("C54"), wo.suppVat);
    first.setText(QStringLiteral("C55"), wo.suppCst);

    const QList<print::Sheet*> sheets = pageSheets(wb, int(wo.lines.size()));
    fillLines(sheets, wo.lines, lineAmount);
    const int total = totalPage(sheets, int(wo.lines.size()));
    const Decimal value = cellNumber(wo.value);
    if (sheets.size() > 1) {
        if (value.isValid())
            sheets[total]->setNumber(TotalRow, 7, value.money());
        else
            sheets[total]->setText(TotalRow, 7, wo.value);
    }
    sheets[total]->setText(WordsRow, 1, workOrderAmountWords(wo.value));

    // The terms on the last page: a line shorter than two characters leaves its row
    // as it is, and when the next line is empty too (or there is none) the terms end.
    print::Sheet& last = *sheets.last();
    const QStringList terms = wo.terms.trimmed().isEmpty() ? QStringList() : splitLines(wo.terms);
    for (int i = 0; i < terms.size() && FirstTermsRow + i <= LastTermsRow; ++i) {
        const QString t = terms[i];
        if (t.trimmed().size() < 2) {
            if (i + 1 >= terms.size() || terms[i + 1].trimmed().isEmpty())
                break;
            continue;
        }
        last.setText(FirstTermsRow + i, 1, t);
    }
    keepTablesHeight(wb);
}

} // namespace velto
