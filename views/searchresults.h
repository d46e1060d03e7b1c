#pragma once
// What the search report does with its result grid once read: ids replaced by
// names by the column's heading, the totals row, the sort keys, the search within
// the results and the print title. Plain texts in, texts out; the screen paints.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace velto::views {

// Which lookups a topic's main table gets.
enum class LookupGroup { None, BusinessType, Full };
LookupGroup lookupGroup(const QString& mainTable);

// A column's cells (data rows only) with the names its heading asks for; the cells
// unchanged when the heading asks for none. The ids of the column are read in one
// bound query; an id without a master row gives an empty cell. False when the
// query failed (the cells are then left as they were).
// A consignee column's numbers are looked up within each row's party (parties,
// one per cell, as the query read them).
bool translateColumn(const QSqlDatabase& db, LookupGroup group, const QString& mainTable, const QString& heading,
                     QStringList* cells, QString* error, const QStringList& parties = {});

// Whether the column shows a master's name or code, a consignee's name or a time in
// place of the number the query read (translateColumn): such a column holds text,
// however its field is typed.
bool showsTextForNumber(LookupGroup group, const QString& mainTable, const QString& heading);

// The totals row: with two or more records and a summary column, each summary
// column's sum of its cells' leading numbers in plain decimal form, other cells
// empty; an empty list when no totals row belongs under the records.
QStringList totalsRow(const QList<QStringList>& rows, const QList<bool>& summaryColumns);

// How a column sorts: 0 date, 1 date in the first ten characters, 2 numeric, 3 text.
int sortKindOfColumn(const QString& mainTable, const QString& heading);
// The day-number keys of kinds 0 and 1: a cell without a date takes the key of the
// row above (0 for the first row).
QStringList daySortKeys(const QStringList& cells, int kind);

// The search within the results: for each row the shown columns whose cell matches
// (the text in upper case equal to the pattern, or containing it); a row without a
// match is dropped. Rows are given and returned in grid order.
struct RowMatch {
    int row = 0;             // index into the rows given
    QList<int> matchedCols;  // shown columns whose cell matched
};
QList<RowMatch> searchWithinResults(const QList<QStringList>& rows, const QList<bool>& shownColumns,
                                    const QString& text, bool exact);

// The print's left header: the topic's title and, unless the topic is a master
// list, the period line.
QString printTitle(const QString& topic, const QDate& from, const QDate& to);
// The topics (upper case) that have a print title of their own.
QStringList titledTopics();

} // namespace velto::views
