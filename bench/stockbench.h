#pragma once
// What the benchmarks of stock-moving documents share: the store's lots they draw
// from, the plain-SQL issue their direct baselines draw from those lots (a trace on
// the lot and on the issue line) and give back from the traces, and the check that
// one committed run of the domain class leaves the ledger whole.
#include "bench/benchfixture.h"
#include "core/platform/transaction.h"
#include "stock/stockcheck.h"

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace velto::bench {

// Receipts into store 1, each with a lot of 50 at rate 1 of every item 1..items.
inline void addLots(QSqlDatabase db, int items, int receipts)
{
    QSqlQuery counter = prepared(db, "INSERT INTO AutoCITS (TopicTS) VALUES (1)");
    QSqlQuery header = prepared(db, "INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) "
                                    "VALUES (?, '2026-06-01 10:00:00', 1, 0, 1, ' ', ' ')");
    QSqlQuery lot = prepared(db, "INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (?, ?, ?, 50, 50, 1)");
    for (int k = 0; k < receipts; ++k) {
        run(counter);
        const qint64 id = counter.lastInsertId().toLongLong();
        run(header, {id});
        for (int i = 1; i <= items; ++i)
            run(lot, {id, i, i});
    }
}

// What an issue line takes from one lot: the lot, the quantity, the balance it leaves
// and the lot's trace before it.
struct LotDraw {
    qint64 id;
    double take, balance;
    QString trace;
};

// Draws qty from the lots the statement (just run) lists, oldest first, and finishes
// it; the line's trace "lot,qty,lot,qty" is added to *trace.
inline QList<LotDraw> drawFromLots(QSqlQuery& lots, double qty, QString* trace)
{
    QList<LotDraw> draws;
    double remaining = qty;
    while (remaining > 0 && lots.next()) {
        const double bal = lots.value(1).toDouble();
        const double take = remaining > bal ? bal : remaining;
        draws.append({lots.value(0).toLongLong(), take, bal - take, lots.value(2).toString()});
        if (!trace->isEmpty())
            *trace += QLatin1Char(',');
        *trace += QString::number(draws.last().id) + QLatin1Char(',') + QString::number(take);
        remaining -= take;
    }
    lots.finish();
    return draws;
}

// The lot's trace after the draw, with the issue's pair added.
inline QString traceWithIssue(const LotDraw& d, qint64 issue)
{
    QString lotTrace = d.trace;
    if (!lotTrace.isEmpty())
        lotTrace += QLatin1Char(',');
    lotTrace += QString::number(issue) + QLatin1Char(',') + QString::number(d.take);
    return lotTrace;
}

// The lot's trace without the issue's pair; null when no pair is left.
inline QVariant traceWithoutIssue(const QString& lotTrace, qint64 issue)
{
    QStringList trak = lotTrace.split(',');
    for (int j = 0; j + 1 < trak.size(); j += 2)
        if (trak[j].toLongLong() == issue) {
            trak.remove(j, 2);
            break;
        }
    return trak.isEmpty() ? QVariant() : QVariant(trak.join(','));
}

// A store issue of 2026-07-01 written in plain SQL: its header, its lines drawn from
// the lots (oldest first, or from one named lot) with both traces, and its undo.
class DirectIssue {
public:
    DirectIssue(QSqlDatabase db, int topic, int storeId, const QString& toWhom)
        : topic(topic), storeId(storeId), toWhom(toWhom), counter(prepared(db, "INSERT INTO AutoCITI (TopicTI) VALUES (?)")),
          issue(prepared(db, "INSERT INTO StoreIss (Id, DOI, TI, CostCntrId, StoreId, ToWhom, RemAny) VALUES (?, "
                             "'2026-07-01 10:00:00', ?, 0, ?, ?, ' ')")),
          lots(prepared(db, "SELECT a.Id, a.BalQty, a.Trak FROM StoreAddSub a JOIN StoreAdd h ON h.Id = a.Id WHERE a.ItemId = ? AND "
                            "h.StoreId = ? AND a.BalQty > 0 ORDER BY a.Id")),
          setLot(prepared(db, "UPDATE StoreAddSub SET BalQty = ?, Trak = ? WHERE Id = ? AND ItemId = ?")),
          readLot(prepared(db, "SELECT BalQty, Trak FROM StoreAddSub WHERE Id = ? AND ItemId = ?")),
          issueLine(prepared(db, "INSERT INTO StoreIssSub (Id, SlNo, ItemId, IssQty, Trak) VALUES (?, ?, ?, ?, ?)")),
          issueLines(prepared(db, "SELECT ItemId, Trak FROM StoreIssSub WHERE Id = ?")),
          dropIssueLines(prepared(db, "DELETE FROM StoreIssSub WHERE Id = ?")),
          dropIssue(prepared(db, "DELETE FROM StoreIss WHERE Id = ?"))
    {
    }

    // Writes the header and returns the issue's id.
    qint64 open()
    {
        run(counter, {topic});
        const qint64 id = counter.lastInsertId().toLongLong();
        run(issue, {id, topic, storeId, toWhom});
        return id;
    }

    // A line of qty drawn from the store's lots of the item, oldest first.
    void draw(qint64 id, double slNo, int itemId, double qty)
    {
        struct Lot { qint64 id; double bal; QString trak; };
        QList<Lot> found;
        run(lots, {itemId, storeId});
        while (lots.next())
            found.append({lots.value(0).toLongLong(), lots.value(1).toDouble(), lots.value(2).toString()});
        lots.finish();
        double rest = qty;
        QString trace;
        for (const Lot& l : found) {
            if (rest <= 0)
                break;
            const double take = rest <= l.bal ? rest : l.bal;
            const QString pair = QString("%1,%2").arg(id).arg(take);
            run(setLot, {l.bal - take, l.trak.isEmpty() ? pair : l.trak + ',' + pair, l.id, itemId});
            trace += QString("%1,%2,").arg(l.id).arg(take);
            rest -= take;
        }
        trace.chop(1);
        run(issueLine, {id, slNo, itemId, qty, trace});
    }

    // A line of qty drawn from one lot.
    void drawFrom(qint64 id, double slNo, int itemId, qint64 lotId, double qty)
    {
        run(readLot, {lotId, itemId});
        readLot.next();
        const double bal = readLot.value(0).toDouble();
        const QString trak = readLot.value(1).toString();
        readLot.finish();
        const QString pair = QString("%1,%2").arg(id).arg(qty);
        run(setLot, {bal - qty, trak.isEmpty() ? pair : trak + ',' + pair, lotId, itemId});
        run(issueLine, {id, slNo, itemId, qty, QString("%1,%2").arg(lotId).arg(qty)});
    }

    // Gives every line's draws back to their lots, dropping the issue's pair from
    // each lot's trace, and deletes the issue.
    void undo(qint64 id)
    {
        const QList<QPair<int, QString>> issued = pairsOf<QString>(issueLines, {id});
        for (const auto& [itemId, trace] : issued) {
            eachDraw(trace, [&, itemId = itemId](const QString& lot, const QString& qty) {
                run(readLot, {lot.toLongLong(), itemId});
                readLot.next();
                const double bal = readLot.value(0).toDouble();
                const QString trak = readLot.value(1).toString();
                readLot.finish();
                run(setLot, {bal + qty.toDouble(), traceWithoutIssue(trak, id), lot.toLongLong(), itemId});
            });
        }
        run(dropIssueLines, {id});
        run(dropIssue, {id});
    }

private:
    int topic, storeId;
    QString toWhom;
    QSqlQuery counter, issue, lots, setLot, readLot, issueLine, issueLines, dropIssueLines, dropIssue;
};

// Times a plain-SQL baseline (save, modify and remove) rolled back: a document of first
// a line saved, changed to changed a line and deleted.
template <class Direct>
void timeSaveModifyRemove(benchmark::State& s, const QSqlDatabase& db, const char* failure, Direct& direct, double first,
                          double changed)
{
    rolledBack(s, db, failure, [&] {
        const int key = direct.save(first);
        direct.modify(key, changed);
        direct.remove(key);
        return true;
    });
}

// Times work (save, modify and delete through the domain class) rolled back, then
// commits one run of it: the ledger's invariants must hold after it.
template <class Work>
void rolledBackThenChecked(benchmark::State& s, const QSqlDatabase& db, const char* failure, Work work)
{
    rolledBack(s, db, failure, work);
    Tx tx(db);
    if (!work() || !tx.commit() || !stock::checkStockLedger(db).ok())
        s.SkipWithError("the ledger's invariants do not hold");
}

} // namespace velto::bench
