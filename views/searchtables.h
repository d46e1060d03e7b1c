#pragma once
// The fixed tables of the search report: which screen opens which topic, which
// header a line table joins and on which key, which master a searched id column is
// looked up in, and where each main table keeps its date. The query names only
// tables and columns found here or in the field catalogue (searchcatalogue.h).
#include <QString>

namespace velto::views {

// The topic the report opens on for a screen's form name (compared without regard
// to case); empty for a screen that names no topic.
QString topicOfForm(const QString& formName);

// The header a line table is joined to when it is the first table and no second
// table is chosen; empty for any other table.
QString headerOfLineTable(const QString& table);

// The column joining a first table to its header or line table (upper case, as the
// join names it); empty when the table takes part in no join.
QString joinKeyOf(const QString& firstTable);

// The master a type-5 column (an id searched by name) is looked up in.
struct PickListMaster {
    QString master, key, name;
    bool isValid() const { return !master.isEmpty(); }
};
PickListMaster pickListMaster(const QString& column, const QString& mainTable);

// A document's link to its stock receipt (StoreAddId, the provisional tmpStoreAddId) or
// its stock issue (StoreIssId) numbers a lot group of the stock ledger, not a store: the
// store the goods went into or came from is that receipt's or issue's StoreId, in the
// ledger table named here. Empty for any other column.
QString ledgerTableOfLink(const QString& column);

// Where a topic's records keep their date, by its main table and, for the challan
// and receipt tables, by its name ("DC...", "GRN..." or the invoice topics).
struct DateRule {
    enum Kind { None, Column, YearMonth } kind = None;
    QString table;          // the table holding the date
    QString column;         // Column: an ISO date-time column
    QString yearColumn;     // YearMonth
    QString monthColumn;
    // The invoice topics keep one row per invoice: the row with the largest key
    // (keyColumn) of each invoice number, party (partyColumn) and financial year of
    // the invoice date (column).
    QString keyColumn;
    QString partyColumn;
    bool invoiceFilter() const { return !keyColumn.isEmpty(); }
};
// The date range and ordering rule of the query.
DateRule queryDateRule(const QString& mainTable, const QString& topic);
// The date source "Date by Computer" reads its extremes from.
DateRule autoDateSource(const QString& mainTable, const QString& topic);

} // namespace velto::views
