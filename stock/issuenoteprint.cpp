/*
 * Fills the issue note's template sheet by sheet. The heading, fields and hidden rows are set on
 * the first sheet before fillPages runs, because further sheets are copied from it; the two
 * callbacks then write the item rows and the total.
 */
#include "stock/issuenoteprint.h"

#include "core/print/printfill.h"
#include "core/platform/textnumber.h"

#include <QRegularExpression>

namespace velto::stock {

using namespace print;

QStringList headingLines(const QString& printHead)
{
    // "\r\n" is tried first, so a Windows line break counts as one break and adds no empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = printHead.trimmed().split(breaks);
    while (lines.size() > 4)
        lines.removeLast();
    return lines;
}

void fillIssueNotePrint(Workbook& wb, const IssueNotePrint& p, int rowsPerPage)
{
    // Rows 20 to 59 give at most 40 lines. With 25 a sheet, rows 20 to 44 are used and 45 to 59
    // hidden below.
    if (rowsPerPage < 1 || rowsPerPage > issuePrintMaxRows())
        throw PrintError(QStringLiteral("%1 lines a sheet do not fit the issue note's layout.").arg(rowsPerPage));
    const int first = wb.indexOf(QStringLiteral("template"));
    if (first < 0)
        throw PrintError(QStringLiteral("The issue note template has no sheet \"template\"."));
    Sheet& sheet = *wb.sheet(first);
    const QStringList heading = headingLines(p.printHead);
    // value(i) is empty past the end, so a shorter heading still overwrites all four rows, 2 to 5.
    for (int i = 0; i < 4; ++i)
        sheet.setText(2 + i, 1, heading.value(i));
    sheet.setText(QStringLiteral("C10"), p.number);
    sheet.setText(QStringLiteral("C12"), p.date.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    sheet.setText(QStringLiteral("C13"), p.store.trimmed());
    sheet.setText(QStringLiteral("C14"), p.toWhom.trimmed());
    sheet.setText(QStringLiteral("A61"), QString(p.remark).remove(QLatin1Char('\r')));
    sheet.setText(QStringLiteral("C17"), p.costCentre.trimmed());
    // The rows below the sheet's lines stay out of the print.
    if (IssuePrintFirstRow + rowsPerPage <= IssuePrintLastRow)
        sheet.hideRows(IssuePrintFirstRow + rowsPerPage, IssuePrintLastRow);

    // The copies carry the heading and the fields filled above.
    const int lines = int(p.lines.size());
    // j counts within the sheet and at through the whole note: with 25 lines a sheet, the note's
    // 28th line has at 27, j 2 and row 22.
    fillPages(
        wb, first, lines, rowsPerPage, 66,
        [&](Sheet& s, int j, int at) {
            const IssueNotePrint::Line& l = p.lines[at];
            const int row = IssuePrintFirstRow + j;
            s.setText(row, 1, l.slNo);
            s.setText(row, 2, l.code + QStringLiteral("  ") + l.name);
            s.setText(row, 8, l.unit);
            const Decimal q = parseNumber(l.qty);
            s.setNumber(row, 9, q.toDouble());
            return q;
        },
        [&](Sheet& s, const Decimal& total, int) { s.setNumber(60, 9, total.toDouble()); });
    wb.setActive(first);
}

} // namespace velto::stock
