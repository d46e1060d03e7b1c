#include "purchase/purchorderprint.h"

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

// Qty x Rate less the discount percent of it; invalid when a cell is not a number.
Decimal lineAmount(const PurchaseOrderPrint::Line& l)
{
    const Decimal gross = cellNumber(l.qty) * cellNumber(l.rate);
    return (gross - gross * cellNumber(l.disc) / Decimal(100)).money();
}

void setNumberOrText(print::Sheet& s, int row, int col, const Decimal& v, const QString& text)
{
    if (v.isValid())
        s.setNumber(row, col, v);
    else
        s.setText(row, col, text);
}

} // namespace

int purchaseOrderPages(int lines)
{
    if (lines <= LastPageLines)
        return 1;
    return 1 + (lines - LastPageLines + LinesPerPage - 1) / LinesPerPage;
}

QString purchaseOrderAmountWords(const Money& value, const QString& currName, const QString& currSub)
{
    return currencyAmountWords(value, currName, currSub);
}

void fillPurchaseOrder(print::Workbook& wb, const PurchaseOrderPrint& po)
{
    print::Sheet& first = wb.templateSheet();
    const int templateIndex = wb.indexOf(first.name());

    // Cells every page carries, written before the copies are made.
    first.setText(QStringLiteral("G16"), first.text(QStringLiteral("G16")) + QStringLiteral("\n(In ") + po.symbol + QStringLiteral(" )"));
    const QStringList head = splitLines(po.printHead);
    for (int i = 0; i < 4; ++i)
        first.setText(2 + i, 1, head.value(i).trimmed());
    first.setText(QStringLiteral("B10"), po.vendorName);
    const QStringList addr = splitLines(po.vendorAddr);
    for (int i = 0; i < 4; ++i)
        first.setText(11 + i, 2, addr.value(i).trimmed());
    if (!po.kindAttn.trimmed().isEmpty())
        first.setText(QStringLiteral("A15"), QStringLiteral(" KIND ATTN: ") + po.kindAttn.trimmed());
    first.setText(QStringLiteral("F10"), po.poNo);
    first.setText(QStringLiteral("F11"), po.poDate);
    if (!po.costCentre.trimmed().isEmpty())
        first.setText(QStringLiteral("F12"), po.costCentre.trimmed());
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

    const int pages = purchaseOrderPages(int(po.lines.size()));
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

    // The lines, 13 a page; each page's sub-total is the sum of its amounts.
    QList<Decimal> pageSums(pages, Decimal());
    for (int k = 0; k < po.lines.size(); ++k) {
        const PurchaseOrderPrint::Line& l = po.lines[k];
        const int p = k / LinesPerPage;
        print::Sheet& s = *sheets[p];
        const int row = FirstLineRow + k % LinesPerPage;
        setNumberOrText(s, row, 1, cellNumber(l.slNo), l.slNo);
        s.setText(row, 2, l.code + QStringLiteral("  ") + l.name);
        s.setText(row, 4, l.qty + QLatin1Char(' ') + l.unit);
        s.setText(row, 5, l.rate);
        const Decimal disc = cellNumber(l.disc);
        if (disc.isValid() && !disc.isZero())
            s.setNumber(row, 6, disc / Decimal(100));
        const Decimal amount = lineAmount(l);
        setNumberOrText(s, row, 7, amount, QString());
        if (amount.isValid())
            pageSums[p] = pageSums[p] + amount;
        s.setText(row, 8, l.dueDate);
    }
    for (int p = 0; p < pages; ++p)
        sheets[p]->setNumber(TotalRow, 7, pageSums[p]);

    // The total and its words: on the last page, or on the page before an empty last one.
    int totalPage = pages - 1;
    if (pages > 1 && po.lines.size() <= (pages - 1) * LinesPerPage) {
        sheets[pages - 1]->hideRows(16, WordsRow);
        totalPage = pages - 2;
        sheets[totalPage]->setText(TotalRow, 5, QStringLiteral("TOTAL"));
    }
    if (pages > 1)
        sheets[totalPage]->setNumber(TotalRow, 7, po.value);
    sheets[totalPage]->setText(WordsRow, 1, purchaseOrderAmountWords(po.value, po.currName, po.currSub));

    // The terms and the certificate note on the last page.
    print::Sheet& last = *sheets[pages - 1];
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
}

} // namespace velto
