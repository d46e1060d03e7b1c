/*
 * Lays an order's lines out over the sheets of a print. The heading is filled on the template
 * sheet first, pageSheets then copies that sheet for each further page, fillLines writes the lines
 * and page sums, and totalPage picks the page for the total and corrects its caption. These steps
 * must work from the same number of lines, since a line's page and row follow from its index
 * alone.
 */
#include "documents/orderprint.h"

#include "core/platform/textnumber.h"
#include "core/print/printrender.h"

#include <QRegularExpression>

namespace velto::orderprint {

namespace {

constexpr int LinesPerPage = 13;
constexpr int LastPageLines = 8;
constexpr int FirstLineRow = 17;
constexpr int PageRow = 57;

} // namespace

int pages(int lines)
{
    if (lines <= LastPageLines)
        return 1;
    // Adding 12 before the division rounds up: 21 lines give 1 + 25 / 13 = 2 pages, 22 lines give
    // 1 + 26 / 13 = 3.
    return 1 + (lines - LastPageLines + LinesPerPage - 1) / LinesPerPage;
}

QStringList splitLines(const QString& text)
{
    return text.trimmed().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

Decimal cellNumber(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? Decimal() : parseNumber(t, Blank::Refused);
}

void fillHeading(print::Sheet& first, const Heading& h)
{
    const QStringList head = splitLines(h.printHead);
    // value(i) is empty past the end, so a short heading blanks the remaining rows; lines after
    // the fourth are not printed.
    for (int i = 0; i < 4; ++i)
        first.setText(2 + i, 1, head.value(i).trimmed());
    first.setText(QStringLiteral("B10"), h.party);
    const QStringList addr = splitLines(h.address);
    for (int i = 0; i < 4; ++i)
        first.setText(11 + i, 2, addr.value(i).trimmed());
    if (!h.kindAttn.trimmed().isEmpty())
        first.setText(QStringLiteral("A15"), QStringLiteral(" KIND ATTN: ") + h.kindAttn.trimmed());
    first.setText(QStringLiteral("F10"), h.orderNo);
    if (!h.costCentre.trimmed().isEmpty())
        first.setText(QStringLiteral("F12"), h.costCentre.trimmed());
}

QList<print::Sheet*> pageSheets(print::Workbook& wb, int lines)
{
    print::Sheet& first = wb.templateSheet();
    const int templateIndex = wb.indexOf(first.name());
    const int n = pages(lines);
    QList<print::Sheet*> sheets{&first};
    // All copies are taken before the loop below writes page texts, so none inherits another
    // page's number or caption.
    for (int p = 1; p < n; ++p)
        sheets << &wb.copySheet(templateIndex);
    for (int p = 0; p < n; ++p) {
        print::Sheet& s = *sheets[p];
        if (n == 1) {
            s.clearValue(PageRow, 1);
            continue;
        }
        s.setText(PageRow, 1, QStringLiteral("Page %1 of %2").arg(p + 1).arg(n));
        if (p < n - 1) {
            s.setText(TotalRow, 5, QStringLiteral("SUB TOTAL"));
            s.hideRows(FirstTermsRow, LastTermsRow);
            // Shows rows 25 to 29 again, which a full page needs for its ninth to thirteenth line.
            s.hideRows(25, 29, false);
        }
    }
    return sheets;
}

void fillLines(const QList<print::Sheet*>& sheets, const QList<Line>& lines, Decimal (*amount)(const Line&))
{
    QList<Decimal> pageSums(sheets.size(), Decimal());
    for (int k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        // The line at index 15 goes to page index 1, row 17 + 2 = 19.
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
        // A discount of 5 is written as 0.05; a blank or zero one leaves the cell as the template
        // has it.
        if (disc.isValid() && !disc.isZero())
            s.setNumber(row, 6, disc / Decimal(100));
        const Decimal a = amount(l);
        if (a.isValid()) {
            s.setNumber(row, 7, a);
            pageSums[p] = pageSums[p] + a;
        } else {
            s.setText(row, 7, QString());
        }
        // Written as text (what a spreadsheet's leading apostrophe asks for), so the
        // due date prints as typed.
        s.setText(row, 8, l.dueDate);
    }
    for (int p = 0; p < sheets.size(); ++p)
        sheets[p]->setNumber(TotalRow, 7, pageSums[p]);
}

void keepTablesHeight(print::Workbook& wb)
{
    for (int i = 0; i < wb.sheetCount(); ++i)
        print::keepTableHeight(wb, i, FirstLineRow, TotalRow - 1);
}

int totalPage(const QList<print::Sheet*>& sheets, int lines)
{
    const int n = int(sheets.size());
    // Ten lines make two pages, yet all fit on the first, so that one takes the total and the last
    // loses its table. Fourteen lines leave one for the last page, which then keeps the total.
    if (n > 1 && lines <= (n - 1) * LinesPerPage) {
        sheets[n - 1]->hideRows(16, WordsRow);
        sheets[n - 2]->setText(TotalRow, 5, QStringLiteral("TOTAL"));
        return n - 2;
    }
    return n - 1;
}

} // namespace velto::orderprint
