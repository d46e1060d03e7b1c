#pragma once
// The stored rows of a document with paired rows (documents/pairedrows.h) as its
// domain class reads and writes them: which row table, and which columns hold the
// item and quantity of the side that moves now (the balance row always keeps its
// item in ItemId and its quantity in Qty and BalQty). Table and column names are
// fixed in code by each document, never taken from input.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "core/platform/sql.h"
#include "documents/docread.h"
#include "documents/pairedlines.h"
#include "documents/pairedrows.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velto::pairedrows {

struct RowTable {
    const char* table;     // "DcIncomingsub"
    const char* nowItem;   // "ItemIdIn"
    const char* nowQty;    // "QtyIN"
};

// Reads Transport, VehicleNo, TransFrom, TransTo, DcRem (trimmed), CostCntrId,
// StoreId, DcTally and cancl from the query's column `first` on.
void readCarriage(Carriage& c, const QSqlQuery& q, int first);

// Reads the rows (their query's first column the SlNo, ordered by it) into lines:
// each row to its line, the lines before it made up blank and numbered, and take()
// fills the line from the row, as the side row or the balance row. Rows below line
// 1 are passed over. False after an error (sql tells which).
template <class Line>
bool readLines(Sql& sql, const QString& rowsSql, int key, QList<Line>& lines,
               const std::function<void(Line& l, bool balanceRow, const QSqlQuery& q)>& take)
{
    return sql.forEach(rowsSql, {key}, [&](const QSqlQuery& q) {
        const double sl = q.value(0).toDouble();
        const int n = lineOf(sl);
        if (n < 1)
            return;
        while (lines.size() < n) {
            Line l;
            l.slNo = int(lines.size()) + 1;
            lines.append(l);
        }
        take(lines[n - 1], isBalanceRow(sl), q);
    });
}

// A stored line by its sides, each with its item's code and unit (empty for a side
// the line does not carry); the remark is the last of its rows', trimmed.
struct StoredLine {
    int slNo = 0;
    QString codeNow, unitNow;
    Quantity qtyNow;
    QString codeBack, unitBack;
    Quantity qtyBack;
    Quantity balance;  // still owed back
    QString remark;
};

// Reads a document's rows into its lines; false after an error (sql tells which).
bool readStoredLines(Sql& sql, const RowTable& t, int key, QList<StoredLine>& lines);

// Where a document's line keeps each side's code, quantity and unit (nullptr: a unit
// the line does not keep); every line keeps slNo, balance and remark.
template <class Line>
struct LineSides {
    QString Line::*codeNow;
    Quantity Line::*qtyNow;
    QString Line::*unitNow;
    QString Line::*codeBack;
    Quantity Line::*qtyBack;
    QString Line::*unitBack;
};

// Reads a document: its header row by its key (`header` takes it) and its rows into
// its lines by their sides. nullopt, with *error, when unreadable or gone (goneText).
template <class Record, class Line>
std::optional<Record> loadDocument(const QSqlDatabase& db, int key, const QString& headerSql,
                                   const std::function<void(Record& r, const QSqlQuery& q)>& header, const RowTable& t,
                                   const LineSides<Line>& sides, const QString& goneText, QString* error)
{
    Sql sql(db);
    const auto lines = [&](Record& r) {
        QList<StoredLine> stored;
        if (!readStoredLines(sql, t, key, stored))
            return;
        for (const StoredLine& s : stored) {
            Line l;
            l.slNo = s.slNo;
            l.*sides.codeNow = s.codeNow;
            l.*sides.qtyNow = s.qtyNow;
            l.*sides.codeBack = s.codeBack;
            l.*sides.qtyBack = s.qtyBack;
            if (sides.unitNow)
                l.*sides.unitNow = s.unitNow;
            if (sides.unitBack)
                l.*sides.unitBack = s.unitBack;
            l.balance = s.balance;
            l.remark = s.remark;
            r.lines.append(l);
        }
    };
    return docread::readDocument<Record>(sql, key, headerSql, header, lines, goneText, error);
}

// Inserts one row of line n (from 1): the side that moves now at SlNo n, or the
// balance row at n + 0.01 with its whole quantity still owed.
bool insertRow(Sql& sql, const RowTable& t, int key, int line, bool now, const QVariant& itemId, double qty, const QString& remark);

// A line's balance row given a new quantity owed back, of which `drawn` is already
// settled by later documents; the remark is stored trimmed (" " for none).
bool updateBalance(Sql& sql, const RowTable& t, int key, int line, const Quantity& qty, const Quantity& drawn, const QString& remark);

// The documents' keys in order; the company's switch (a Misc column) that links them
// with stock; whether later documents drew on a document's balance rows (nullopt:
// unreadable).
QList<int> keys(const QSqlDatabase& db, const char* table, bool* ok);
std::optional<bool> switchOn(const QSqlDatabase& db, const char* miscColumn);
std::optional<bool> drawnOn(Sql& sql, const RowTable& t, int key);

// The store and cost centre a save names by their ids, looked up as the screen's
// lists offer them (a caller other than the screen may give any id): the store by
// storeSql with the id bound, the cost centre in CostCenter (0: none). nullopt after
// an error (sql tells which).
struct KnownIds {
    bool store = false;
    bool costCentre = false;
};
std::optional<KnownIds> knownIds(Sql& sql, const QString& storeSql, int storeId, int costCntrId);

// Writes the header row: a new one with its key and the columns in zeroColumns
// ("cancl, StoreAddId") at 0, or the shown one updated; `gone` when it is no longer there.
DocOutcome writeHeaderRow(Sql& sql, const char* table, int key, bool adding, const QStringList& columns, const QVariantList& values,
                          const char* zeroColumns, const DocOutcome& gone);

// Writes the typed lines' rows afresh: each side's item as the checks under the same
// lock found it, else looked up (an item deleted since the checks refuses), its
// quantity read by `qty`, the remark with a blank after it.
DocOutcome insertLines(Sql& sql, const RowTable& t, int key, const QList<TypedSides>& lines,
                       const std::function<double(const QString&)>& qty, const ItemIds& found = {});

// A document that later documents drew on keeps its rows: only each line's quantity
// owed back and its remark change, `drawn` telling for each stored line what was
// already settled (nullopt: the line owes nothing back).
bool updateBalances(Sql& sql, const RowTable& t, int key, const QList<TypedSides>& lines, const QList<std::optional<Quantity>>& drawn,
                    const std::function<Quantity(const QString&)>& qty);

// Deletes all of a document's rows.
bool deleteRows(Sql& sql, const RowTable& t, int key);

// Cancels or reverts a document in its own transaction; goneText when its row is gone.
bool setCancelled(QSqlDatabase db, const char* table, int key, bool cancelled, const QString& goneText, QString* error);

} // namespace velto::pairedrows
