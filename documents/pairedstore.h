#pragma once
// The stored rows of a document with paired rows (documents/pairedrows.h) as its
// domain class reads and writes them: which row table, and which columns hold the
// item and quantity of the side that moves now (the balance row always keeps its
// item in ItemId and its quantity in Qty and BalQty). Table and column names are
// fixed in code by each document, never taken from input.
#include "core/platform/decimal.h"
#include "core/platform/sql.h"
#include "documents/pairedrows.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <functional>

namespace velto::pairedrows {

struct RowTable {
    const char* table;     // "DcIncomingsub"
    const char* nowItem;   // "ItemIdIn"
    const char* nowQty;    // "QtyIN"
};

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

// Inserts one row of line n (from 1): the side that moves now at SlNo n, or the
// balance row at n + 0.01 with its whole quantity still owed.
bool insertRow(Sql& sql, const RowTable& t, int key, int line, bool now, const QVariant& itemId, double qty, const QString& remark);

// A line's balance row given a new quantity owed back, of which `drawn` is already
// settled by later documents; the remark is stored trimmed (" " for none).
bool updateBalance(Sql& sql, const RowTable& t, int key, int line, const Quantity& qty, const Quantity& drawn, const QString& remark);

// Cancels or reverts a document in its own transaction; goneText when its row is gone.
bool setCancelled(QSqlDatabase db, const char* table, int key, bool cancelled, const QString& goneText, QString* error);

} // namespace velto::pairedrows
