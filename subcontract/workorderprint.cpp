#include "subcontract/workorderprint.h"

#include "core/platform/clsprod.h"
#include "core/platform/invoicemath.h"
#include "core/platform/textnumber.h"

#include <QRegularExpression>

namespace velto {

namespace {

constexpr int LinesPerPage = 13;
constexpr int LastPageLines = 8;
constexpr int FirstLineRow = 17;
constexpr int TotalRow = 37;
constexpr int WordsRow = 38;
constexpr int FirstTermsRow = 40;
constexpr int LastTermsRow = 49;
constexpr int PageRow = 57;

QStringList splitLines(const QString& text)
{
    return text.trimmed().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

Decimal cellNumber(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? Decimal() : parseNumber(t, Blank::Refused);
}

// Qty x Rate less the discount percent of it, exact (the cell's format shows it to
// paise); invalid when a cell is not a number.
Decimal lineAmount(const WorkOrderPrint::Line& l)
{
    const Decimal gross = cellNumber(l.qty) * cellNumber(l.rate);
    return gross - gross * cellNumber(l.disc) / Decimal(100);
}

} // namespace

int workOrderPages(int lines)
{
    if (lines <= LastPageLines)
        return 1;
    return 1 + (lines - LastPageLines + LinesPerPage - 1) / LinesPerPage;
}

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
    const int templateIndex = wb.indexOf(first.name());

    // Cells every page carries, written before the copies are made.
    const QStringList head = splitLines(wo.printHead);
    for (int i = 0; i < 4; ++i)
        first.setText(2 + i, 1, head.value(i).trimmed());
    first.setText(QStringLiteral("B10"), wo.suppName);
    const QStringList addr = splitLines(wo.suppAddr);
    for (int i = 0; i < 4; ++i)
        first.setText(11 + i, 2, addr.value(i).trimmed());
    if (!wo.kindAttn.trimmed().isEmpty())
        first.setText(QStringLiteral("A15"), QStringLiteral(" KIND ATTN: ") + wo.kindAttn.trimmed());
    first.setText(QStringLiteral("F10"), wo.woNo);
    first.setDate(QStringLiteral("F11"), wo.woDate);
    if (!wo.costCentre.trimmed().isEmpty())
        first.setText(QStringLiteral("F12"), wo.costCentre.trimmed());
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

    const int pages = workOrderPages(int(wo.lines.size()));
    QList<print::Sheet*> sheets{&first};
    for (int p = 1; p < pages; ++p)
        sheets << &wb.copySheet(templateIndex);
    for (int p = 0; p < pages; ++p) {
        print::Sheet& s = *sheets[p];
        if (pages == 1) {
            s.clearValue(PageRow, 1);
            continue;
        }
        s.setText(PageRow, 1, QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
        if (p < pages - 1) {
            s.setText(TotalRow, 5, QStringLiteral("SUB TOTAL"));
            s.hideRows(FirstTermsRow, LastTermsRow);
            s.hideRows(25, 29, false);
        }
    }

    // The lines, 13 a page; each page's sub-total is the sum of its amounts (the
    // template holds no formulas).
    QList<Decimal> pageSums(pages, Decimal());
    for (int k = 0; k < wo.lines.size(); ++k) {
        const WorkOrderPrint::Line& l = wo.lines[k];
        const int p = k / LinesPerPage;
        print::Sheet& s = *sheets[p];
        const int row = FirstLineRow + k % LinesPerPage;
        const Decimal sl = cellNumber(l.slNo);
        if (sl.isValid())
            s.setNumber(row, 1, sl);
        else
            s.setText(row, 1, l.slNo);
        s.setText(row, 2, l.code + QStringLiteral("  ") + l.name);
        s.setText(row, 4, l.qty + QLatin1Char(' ') + l.unit);
        s.setText(row, 5, l.rate);
        const Decimal disc = cellNumber(l.disc);
        if (disc.isValid() && !disc.isZero())
            s.setNumber(row, 6, disc / Decimal(100));
        const Decimal amount = lineAmount(l);
        if (amount.isValid()) {
            s.setNumber(row, 7, amount);
            pageSums[p] = pageSums[p] + amount;
        }
        // Written as text (what a spreadsheet's leading apostrophe asks for), so the
        // due date prints as typed.
        s.setText(row, 8, l.dueDate);
    }
    for (int p = 0; p < pages; ++p)
        sheets[p]->setNumber(TotalRow, 7, pageSums[p]);

    // The total and its words: on the last page, or on the page before an empty last one.
    int totalPage = pages - 1;
    if (pages > 1 && wo.lines.size() <= (pages - 1) * LinesPerPage) {
        sheets[pages - 1]->hideRows(16, WordsRow);
        totalPage = pages - 2;
        sheets[totalPage]->setText(TotalRow, 5, QStringLiteral("TOTAL"));
    }
    const Decimal value = cellNumber(wo.value);
    if (pages > 1) {
        if (value.isValid())
            sheets[totalPage]->setNumber(TotalRow, 7, value.money());
        else
            sheets[totalPage]->setText(TotalRow, 7, wo.value);
    }
    sheets[totalPage]->setText(WordsRow, 1, workOrderAmountWords(wo.value));

    // The terms on the last page: a line shorter than two characters leaves its row
    // as it is, and when the next line is empty too (or there is none) the terms end.
    print::Sheet& last = *sheets[pages - 1];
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
}

} // namespace velto
