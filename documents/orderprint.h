#pragma once
// The page machinery of the prints of orders placed with a vendor or a
// sub-contractor (the purchase order and the work order): a sheet per page made
// from the order's template, every page headed with the company, the party and the
// order, 13 lines a page with the page sub-totals, the total with its words on the
// right page, and the terms in the last page's lower rows.
//
// The last page has room for 8 lines only (its lower rows carry the terms), so the
// number of pages follows from the lines alone, whatever rows-per-page setting a
// print topic holds: a page count taken from a larger setting would put lines into
// the rows the last page hides. When the pages before leave no line for the last
// one, the page before it carries the total and the last one only the terms.
//
// A print fills the cells of its own (the dates, the quotation, the tax numbers,
// the total and its words, the terms) around these steps.
#include "core/platform/decimal.h"
#include "core/print/printdoc.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velto::orderprint {

// A line as the order screen's grid shows it.
struct Line {
    QString slNo, code, name, qty, unit, rate, disc, dueDate;
};

constexpr int TotalRow = 37;
constexpr int WordsRow = 38;
constexpr int FirstTermsRow = 40;
constexpr int LastTermsRow = 49;

// Sheets for n lines: 1 up to 8 lines, else 1 + ceil((n - 8) / 13).
int pages(int lines);

// A text's lines (at any line break), the text trimmed first.
QStringList splitLines(const QString& text);
// A cell's text as a number: 0 for a blank, invalid when it is not a number.
Decimal cellNumber(const QString& text);

// The cells every page carries, written on the template sheet before it is copied:
// the company's heading (rows 2 to 5), the party (B10) and its address (C11 to
// C14), the addressee (A15, when given), the order number (F10) and the cost
// centre (F12, when given).
struct Heading {
    QString printHead, party, address, kindAttn, orderNo, costCentre;
};
void fillHeading(print::Sheet& first, const Heading& h);

// The page sheets for the lines: the template sheet and its copies, each with
// "Page j of n" (cleared on a single page), and on every page but the last the
// SUB TOTAL caption, the terms' rows hidden.
QList<print::Sheet*> pageSheets(print::Workbook& wb, int lines);

// Writes the lines, 13 a page, and each page's sub-total, the sum of its amounts
// (the template holds no formulas). amount gives a line's amount; an invalid one
// leaves its cell empty and out of the sum.
void fillLines(const QList<print::Sheet*>& sheets, const QList<Line>& lines, Decimal (*amount)(const Line&));

// Each page's table of lines (rows 17 to 36) keeps its printed height: a line grown
// for a long code and name takes the place of empty rows at the table's foot.
void keepTablesHeight(print::Workbook& wb);

// The index of the page that carries the total and its words: the last, or the one
// before an empty last page (which then shows only the terms; that page gets the
// TOTAL caption).
int totalPage(const QList<print::Sheet*>& sheets, int lines);

} // namespace velto::orderprint
