#pragma once
// The benchmark of a DC that sends items from the store's lots and expects others back
// (an internal work order, a sub-contract DC outwards): its data and its plain-SQL
// baseline. The two keep the same rows in tables of their own.
#include "bench/stockbench.h"
#include "testsupport.h"

#include <QStringList>

namespace velto::bench {

constexpr int IssueDcItems = 50;
constexpr int IssueDcLotsPerItem = 10;

// Items IT1..IT50 sent, BK1..BK50 expected back; store 1 holds 10 lots of 50 of each IT.
// firstRows are the document's own settings and parties, written before the items.
struct IssueDcEnv {
    test::Fixture f;
    QSqlDatabase db;
    explicit IssueDcEnv(const QStringList& firstRows) : db(f.open())
    {
        Tx tx(db);
        exec(db, "INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'Main', 1, 1)");
        for (const QString& sql : firstRows)
            exec(db, sql);
        for (int i = 1; i <= IssueDcItems; ++i) {
            exec(db, "INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (?, ?, ?, 'Nos', 1, 0)",
                 {i, QString("IT%1").arg(i), QString("Item %1").arg(i)});
            exec(db, "INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (?, ?, ?, 'Nos', 1, 0)",
                 {100 + i, QString("BK%1").arg(i), QString("Back %1").arg(i)});
        }
        addLots(db, IssueDcItems, IssueDcLotsPerItem);
        if (!tx.commit())
            qFatal("bench set-up: %s", qPrintable(tx.error()));
    }
};

// Where the DC keeps its rows: the header table (its lines in table + "Sub"), the
// statement finding the year's numbers taken, the header's insert, and its issue's
// topic and receiver.
struct IssueDcTables {
    QString table, taken, header;
    int topic;
    QString toWhom;
};

// The same work as the domain class in plain SQL: the header, the two rows of each
// line, the issue drawn from the lots with its traces, and its undo.
class DirectIssueDc {
public:
    DirectIssueDc(QSqlDatabase db, const IssueDcTables& t)
        : stock(db, t.topic, 1, t.toWhom), maxDc(prepared(db, "SELECT COALESCE(MAX(DcId), 0) + 1 FROM " + t.table)),
          taken(prepared(db, t.taken)), header(prepared(db, t.header)),
          rewrite(prepared(db, "UPDATE " + t.table + " SET DcNo = '1 /26-27', NoOfItems = 50, DcTally = 0 WHERE DcId = ?")),
          locked(prepared(db, "SELECT 1 FROM " + t.table + "Sub WHERE DcId = ? AND ABS(BalQty - Qty) > 0.0005")),
          item(prepared(db, "SELECT ItemId FROM Item WHERE ItemCode = ?")),
          outRow(prepared(db, "INSERT INTO " + t.table + "Sub (DcId, SlNo, ItemIdOut, QtyOUT, Qty, BalQty, DcRowRem) "
                              "VALUES (?, ?, ?, ?, 0, 0, ' ')")),
          inRow(prepared(db, "INSERT INTO " + t.table + "Sub (DcId, SlNo, ItemId, QtyOUT, Qty, BalQty, DcRowRem) "
                             "VALUES (?, ?, ?, 0, 10, 10, ' ')")),
          dropRows(prepared(db, "DELETE FROM " + t.table + "Sub WHERE DcId = ?")),
          link(prepared(db, "UPDATE " + t.table + " SET StoreIssId = ? WHERE DcId = ?")),
          readLink(prepared(db, "SELECT StoreIssId FROM " + t.table + " WHERE DcId = ?")),
          dropHeader(prepared(db, "DELETE FROM " + t.table + " WHERE DcId = ?"))
    {
    }

    int save(double qty)
    {
        const int dc = firstValue(maxDc).toInt();
        check(dc);
        run(header, {dc});
        post(dc, qty);
        return dc;
    }
    void modify(int dc, double qty)
    {
        check(dc);
        run(rewrite, {dc});
        undo(dc);
        post(dc, qty);
    }
    void remove(int dc)
    {
        check(dc);
        undo(dc);
        run(dropHeader, {dc});
    }

private:
    void check(int dc)
    {
        run(taken, {dc});
        while (taken.next()) {
        }
        taken.finish();
        run(locked, {dc});
        locked.next();
        locked.finish();
    }

    int idOf(const QString& code)
    {
        const int id = firstValue(item, {code}).toInt();
        return id;
    }

    void post(int dc, double qty)
    {
        for (int i = 1; i <= IssueDcItems; ++i)
            run(outRow, {dc, double(i), idOf(QString("IT%1").arg(i)), qty});
        for (int i = 1; i <= IssueDcItems; ++i)
            run(inRow, {dc, i + 0.01, idOf(QString("BK%1").arg(i))});
        const qint64 id = stock.open();
        run(link, {id, dc});
        for (int i = 1; i <= IssueDcItems; ++i)
            stock.draw(id, i, i, qty);
    }

    void undo(int dc)
    {
        const qint64 id = firstValue(readLink, {dc}).toLongLong();
        stock.undo(id);
        run(dropRows, {dc});
    }

    DirectIssue stock;
    QSqlQuery maxDc, taken, header, rewrite, locked, item, outRow, inRow, dropRows, link, readLink, dropHeader;
};

// Times the baseline: a DC of 420 a line saved, changed to 390 and deleted.
inline void timeDirectIssueDc(benchmark::State& s, QSqlDatabase db, const IssueDcTables& t, const char* failure)
{
    DirectIssueDc direct(db, t);
    timeSaveModifyRemove(s, db, failure, direct, 420, 390);
}

} // namespace velto::bench
