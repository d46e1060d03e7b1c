#include "documents/followupchart.h"
#include "core/platform/textnumber.h"

#include "core/platform/clsprod.h"
#include "core/platform/decimal.h"
#include "core/print/printfill.h"

#include <QRegularExpression>

namespace velto {

namespace {
constexpr int FirstLineRow = 16;
constexpr int FooterRow = 58;
} // namespace

int followUpChartPages(int lines, int rowsPerPage)
{
    if (rowsPerPage <= 0 || lines <= rowsPerPage)
        return 1;
    return (lines + rowsPerPage - 1) / rowsPerPage;
}

void fillFollowUpChart(print::Workbook& wb, const FollowUpChart& chart, int rowsPerPage, const QString& printHead)
{
    if (rowsPerPage < 1)
        rowsPerPage = 1;
    print::Sheet& first = wb.templateSheet();
    const int templateIndex = wb.indexOf(first.name());

    // The heading lines; the third and fourth only when they hold more than a
    // character, so a short heading leaves the template's cells as they are.
    const QStringList head = printHead.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    first.setText(QStringLiteral("A2"), head.value(0));
    first.setText(QStringLiteral("A3"), head.value(1));
    if (head.value(2).size() > 1)
        first.setText(QStringLiteral("A4"), head.value(2));
    if (head.value(3).size() > 1)
        first.setText(QStringLiteral("A5"), head.value(3));
    first.setText(QStringLiteral("A6"), chart.title);
    first.setText(QStringLiteral("C7"), chart.followUpNo);
    first.setText(QStringLiteral("C8"), chart.followUpDate);
    first.setText(QStringLiteral("C9"), chart.customer);
    first.setText(QStringLiteral("C10"), chart.poNo);
    first.setDate(QStringLiteral("C11"), chart.poDate);
    first.setText(QStringLiteral("F9"), chart.costCentre);
    first.setText(QStringLiteral("F10"), chart.remarks);

    // Further pages are copies of the filled first page, after the last sheet.
    const int pages = followUpChartPages(int(chart.lines.size()), rowsPerPage);
    QList<print::Sheet*> sheets{&first};
    for (int p = 1; p < pages; ++p)
        sheets << &wb.copySheet(templateIndex);
    for (int p = 0; p < pages; ++p) {
        print::markPage(*sheets[p], FooterRow, 1, p, pages);
    }

    for (int k = 0; k < chart.lines.size(); ++k) {
        const FollowUpChart::Line& l = chart.lines[k];
        print::Sheet& s = *sheets[k / rowsPerPage];
        const int row = FirstLineRow + k % rowsPerPage;
        // Line numbers run on over the whole chart, whatever the order's line numbers.
        s.setNumber(row, 1, k + 1);
        s.setText(row, 2, clsProd::Remove_setBrackets_N_duplicates(l.code) + QStringLiteral(" :") + l.name);
        s.setText(row, 4, l.unit);
        const Decimal qty = parseNumber(l.qty, Blank::Refused);
        if (qty.isValid())
            s.setNumber(row, 5, qty);
        else
            s.setText(row, 5, l.qty);
        s.setText(row, 6, l.dueDate);
    }
}

} // namespace velto
