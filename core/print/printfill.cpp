/*
 * Spreads the lines of a print over copies of one template sheet and writes the text, typed
 * figures and amounts that go on them. fillPages drives the paging: it gets the sheet order from
 * pageSheets, then marks, fills and totals one sheet at a time through the caller's two callbacks.
 * The Grouping value reaches amounts in two ways: groupedNumber puts commas into plain text, while
 * groupAmounts rewrites the number formats of cells and leaves their values alone.
 */
#include "core/print/printfill.h"

#include "core/platform/textnumber.h"

#include <QRegularExpression>

namespace velto::print {

QList<int> pageSheets(Workbook& wb, int templateSheet, int lines, int rowsPerPage)
{
    // Rounds up: 25 lines at 10 a sheet give (25 + 9) / 10 = 3. No lines still give one sheet.
    // rowsPerPage must be at least 1, since it is the divisor.
    const int sheets = lines <= rowsPerPage ? 1 : (lines + rowsPerPage - 1) / rowsPerPage;
    QList<int> order{templateSheet};
    for (int k = 1; k < sheets; ++k) {
        wb.copySheet(templateSheet);
        order << wb.sheetCount() - 1;
    }
    return order;
}

void markPage(Sheet& s, int row, int col, int page, int sheets)
{
    if (sheets == 1)
        s.clearValue(row, col);
    else
        s.setText(row, col, QStringLiteral("Page %1 of %2").arg(page + 1).arg(sheets));
}

QList<int> fillPages(Workbook& wb, int templateSheet, int lines, int rowsPerPage, int markRow, const PageLineWriter& writeLine,
                     const PageTotalWriter& writeTotal)
{
    // Every copy is made before a line is written, so no later sheet starts out with the lines of
    // the first.
    const QList<int> order = pageSheets(wb, templateSheet, lines, rowsPerPage);
    const int sheets = int(order.size());
    for (int k = 0; k < sheets; ++k) {
        Sheet& s = *wb.sheet(order[k]);
        markPage(s, markRow, 1, k, sheets);
        Decimal total;
        int last = -1;
        for (int j = 0; j < rowsPerPage && k * rowsPerPage + j < lines; ++j) {
            last = k * rowsPerPage + j;
            total += writeLine(s, j, last);
        }
        writeTotal(s, total, last);
    }
    return order;
}

QStringList breakLines(const QString& text)
{
    // "\r\n" has to come first, or its two characters would match separately and leave an empty
    // line between them.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

void writeBlock(Sheet& s, int firstRow, int col, const QString& text)
{
    // Trimming the whole text first drops leading blank lines, so the first row gets the first
    // line with content. A skipped third line keeps its row, and lines after the fourth are
    // dropped.
    const QStringList lines = breakLines(text.trimmed());
    for (int i = 0; i < 4 && i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (i < 2 || line.size() > 2)
            s.setText(firstRow + i, col, line);
    }
}

void putTyped(Sheet& s, int row, int col, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    const Decimal d = parseNumber(text, Blank::Refused);
    if (d.isValid())
        s.setNumber(row, col, d.toDouble());
    else
        s.setText(row, col, text);
}

QString properCase(const QString& text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        // A digit ends the start of a word too, so "2ND" becomes "2nd", while "O'NEIL" becomes
        // "O'Neil".
        start = !c.isLetterOrNumber();
    }
    return out;
}

Grouping currencyGrouping(const QString& currencyName)
{
    return currencyName.trimmed().compare(QLatin1String("RUPEES"), Qt::CaseInsensitive) == 0 ? Grouping::Lakhs
                                                                                              : Grouping::Thousands;
}

QString groupedNumber(const QString& plain, Grouping grouping)
{
    static const QRegularExpression number(QStringLiteral("^(-?)(\\d+)(\\.\\d*)?$"));
    const QRegularExpressionMatch m = number.match(plain);
    if (!m.hasMatch())
        return plain;
    return m.captured(1) + groupDigits(m.captured(2), grouping == Grouping::Lakhs) + m.captured(3);
}

QString groupedAmount(const Decimal& amount, Grouping grouping)
{
    return groupedNumber(amount.toString(2), grouping);
}

void groupAmounts(Workbook& wb, Grouping grouping)
{
    if (grouping == Grouping::Lakhs)
        return;
    // Two commas or more before the last digit of the whole part: lakh grouping.
    static const QRegularExpression lakhs(QStringLiteral("#*(?:,##)+,##0"));
    for (int i = 0; i < wb.sheetCount(); ++i) {
        Sheet& s = *wb.sheet(i);
        QList<std::pair<int, int>> cells;
        // forEachCell gives const cells, so the matches are collected here and changed afterwards
        // through cellAt.
        s.forEachCell([&](int row, int col, const Cell& c) {
            if (c.format.numberFormat.contains(lakhs))
                cells.append({row, col});
        });
        for (const auto& [row, col] : cells) {
            QString& format = s.cellAt(row, col).format.numberFormat;
            // In "#,##,##0.00" the match is "#,##,##0", so the decimals stay as they are.
            format.replace(lakhs, QStringLiteral("#,##0"));
        }
    }
}

} // namespace velto::print
