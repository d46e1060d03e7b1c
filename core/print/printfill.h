#pragma once
// Steps every template print takes the same way: the sheets a print's lines run
// over, and heading and address blocks written a line a row.
#include "core/platform/decimal.h"
#include "core/print/printdoc.h"

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

namespace velto::print {

// The sheets a print's lines fill, rowsPerPage lines a sheet: the template sheet
// first (already filled with what every page repeats), then as many copies of it
// as the lines need, each placed after the last sheet. At least the template.
QList<int> pageSheets(Workbook& wb, int templateSheet, int lines, int rowsPerPage);

// The page mark of sheet `page` (from 0) of a print over `sheets` sheets: "Page k of
// n", or the template's cell left empty when the print has one sheet.
void markPage(Sheet& s, int row, int col, int page, int sheets);

// The lines of a print over its sheets (pageSheets), rowsPerPage a sheet. Each sheet
// gets its page mark (markPage at markRow, column 1), then writeLine for each of its
// lines (the line's row offset on the sheet from 0, and its index), whose result
// adds to the sheet's total, and then writeTotal with that total and the index of
// the sheet's last line (-1 when it has none). Returns the sheets in order.
using PageLineWriter = std::function<Decimal(Sheet& s, int offset, int line)>;
using PageTotalWriter = std::function<void(Sheet& s, const Decimal& total, int lastLine)>;
QList<int> fillPages(Workbook& wb, int templateSheet, int lines, int rowsPerPage, int markRow, const PageLineWriter& writeLine,
                     const PageTotalWriter& writeTotal);

// Text cut at its line breaks; "\r\n" counts as one.
QStringList breakLines(const QString& text);

// A heading or an address over four rows from firstRow, each line trimmed: line 1
// always, line 2 when present, lines 3 and 4 only when they say something (more
// than two characters).
void writeBlock(Sheet& s, int firstRow, int col, const QString& text);

// A typed figure as a number cell when it reads as one, else as text; blank
// text leaves the cell as it is.
void putTyped(Sheet& s, int row, int col, const QString& text);

// Each word with a capital first letter and the rest small.
QString properCase(const QString& text);

// Amounts print grouped as the words of their currency read: rupees in lakhs and
// crores (1,52,34,560.00), another currency in thousands (15,234,560.00). The
// templates give rupee amounts the lakh format ("#,##,##0.00", with any decimals); a
// print in another currency turns those to thousands (groupAmounts), and an amount
// written into a text (a text box, "Rs. ..." in a caption) is grouped here.
enum class Grouping { Lakhs, Thousands };
// Lakhs for the currency "RUPEES" (any letter case), thousands for any other name.
Grouping currencyGrouping(const QString& currencyName);
// A number's plain text ("1523456.5", "-1200") with its whole part grouped; a text
// that is not a plain number is returned as it is.
QString groupedNumber(const QString& plain, Grouping grouping = Grouping::Lakhs);
// An amount to two places, grouped ("1,52,34,560.00"); empty when invalid.
QString groupedAmount(const Decimal& amount, Grouping grouping = Grouping::Lakhs);
// With Thousands, every lakh format of the workbook's cells becomes the thousands
// format with the same decimals ("#,##,##0.00" -> "#,##0.00"); Lakhs leaves them.
void groupAmounts(Workbook& wb, Grouping grouping);

} // namespace velto::print
