/*
 * Reads the stock ledger and the inventory documents' lines and gathers every broken rule as a
 * sentence in one report. Each draw of stock is recorded twice, in the trace of the lot and in the
 * trace of the issue line, and the two records are collected in separate vectors and then matched.
 * Bad figures and damaged traces are reported and the reading goes on, so one run covers the whole
 * ledger. The caller's transaction is used when one is open; otherwise one is opened around the
 * run.
 */
#include "stock/stockcheck.h"

#include "core/platform/decimal.h"
#include "core/platform/transaction.h"
#include "stock/pairlist.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>
#include <vector>

namespace velto::stock {

namespace {

// One draw as one side records it: issue, item, receipt, quantity in millionths.
using Draw = std::tuple<qint64, qint64, qint64, qint64>;

// Holds the state of a single run: the report and both draw vectors only grow, so a second run on
// the same object would count everything twice.
class Checker {
public:
    Checker(QSqlDatabase db, int maxListed) : m_db(std::move(db)), m_max(maxListed) {}

    StockCheckReport run()
    {
        // lots() and issueLines() fill the two vectors that compareTraces() matches, so both must
        // come before it. The remaining checks depend on none of the others.
        lots();
        issueLines();
        compareTraces();
        orphans();
        documentLines();
        return m_report;
    }

private:
    void problem(const QString& text)
    {
        // Counting goes on after the list is full: with a limit of 100 and 130 problems,
        // problemCount is 130 and 100 sentences are kept.
        ++m_report.problemCount;
        if (m_report.problems.size() < m_max)
            m_report.problems << text;
    }

    bool select(QSqlQuery& q, const QString& sql)
    {
        // Must be set before exec; it spares Qt from caching rows that are read only once, in
        // order.
        q.setForwardOnly(true);
        if (q.exec(sql))
            return true;
        problem(QStringLiteral("Could not read the ledger: %1").arg(q.lastError().text()));
        return false;
    }

    // A row's trace read whole; nullopt (told as a problem of the row) when it is damaged.
    std::optional<PairList> trace(const QString& row, const QVariant& stored)
    {
        std::optional<PairList> pairs = parseTrace(stored);
        if (!pairs)
            problem(row + QStringLiteral(": the trace is damaged: %1").arg(stored.toString().left(80)));
        return pairs;
    }

    // A stored figure; a NULL or a value that is no number is a problem of the row
    // (a write that lost its number), read as 0 for the checks that follow.
    Decimal figure(const QString& row, const char* what, const QVariant& stored)
    {
        if (stored.isNull()) {
            problem(row + QStringLiteral(": the %1 is missing (NULL).").arg(QLatin1String(what)));
            return Decimal();
        }
        const Decimal d = Decimal::fromVariant(stored);
        if (!d.isValid()) {
            problem(row + QStringLiteral(": the %1 %2 is not a valid number.").arg(QLatin1String(what), stored.toString().left(40)));
            return Decimal();
        }
        return d;
    }

    // The quantities of the inventory documents' own lines.
    void documentLines()
    {
        struct Table {
            const char* table;
            const char* columns;
            const char* text;
        };
        // Each column list gives the document id, the line number and the quantity in that order,
        // because the loop below reads them by position. The tool crib keeps its quantity in
        // QtyReduced.
        const Table tables[] = {
            {"MatlIssNoteSub", "Id, SlNo, Qty", "Issue note %1, line %2"},
            {"SCNGenSub", "Id, SlNo, Qty", "Credit note %1, line %2"},
            {"StoreInterTransSub", "Id, SlNo, Qty", "Transfer %1, line %2"},
            {"toolcrib", "EntryId, SlNo, QtyReduced", "Tool crib entry %1, line %2"},
        };
        for (const Table& t : tables) {
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            // A table a year database does not have yet has nothing to check.
            if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(t.columns), QLatin1String(t.table))))
                continue;
            while (q.next())
                figure(QString::fromLatin1(t.text).arg(q.value(0).toLongLong()).arg(q.value(1).toString()), "quantity", q.value(2));
        }
    }

    void lots()
    {
        QSqlQuery q(m_db);
        if (!select(q, QStringLiteral("SELECT Id, ItemId, Qty, BalQty, Trak, Rate FROM StoreAddSub")))
            return;
        while (q.next()) {
            ++m_report.lots;
            const qint64 id = q.value(0).toLongLong(), item = q.value(1).toLongLong();
            const QString lot = QStringLiteral("Lot %1 of item %2").arg(id).arg(item);
            // A missing figure counts as 0 from here on, so one NULL can raise several problems:
            // with no quantity and a balance of 5, the lot is also told as having a balance above
            // its quantity.
            const Decimal qty = figure(lot, "quantity", q.value(2)), bal = figure(lot, "balance", q.value(3));
            figure(lot, "rate", q.value(5));
            if (bal.isNegative())
                problem(lot + QStringLiteral(": balance %1 is below zero.").arg(bal.toPlainString()));
            if (bal > qty)
                problem(lot + QStringLiteral(": balance %1 is above its quantity %2.").arg(bal.toPlainString(), qty.toPlainString()));
            const std::optional<PairList> pairs = trace(lot, q.value(4));
            // A lot with a damaged trace adds nothing to m_lotSide, so issue lines drawing from it
            // are also reported by compareTraces().
            if (!pairs)
                continue;
            Decimal drawn;
            QList<qint64> issues;
            for (const TracePair& p : *pairs) {
                drawn += p.qty;
                // A repeated issue is reported but still summed and collected, so the total check
                // below sees the trace as stored.
                if (issues.contains(p.id))
                    problem(lot + QStringLiteral(": issue %1 appears twice in the trace.").arg(p.id));
                issues << p.id;
                m_lotSide.emplace_back(p.id, item, id, p.qty.raw());
            }
            // For a quantity of 10 and a balance of 4, the trace must add up to 6, for example two
            // draws of 3.
            if (drawn != qty - bal)
                problem(lot + QStringLiteral(": quantity %1 less balance %2 is not the %3 its trace records.")
                                  .arg(qty.toPlainString(), bal.toPlainString(), drawn.toPlainString()));
        }
    }

    void issueLines()
    {
        QSqlQuery q(m_db);
        if (!select(q, QStringLiteral("SELECT Id, ItemId, IssQty, Trak FROM StoreIssSub")))
            return;
        while (q.next()) {
            ++m_report.issueLines;
            const qint64 id = q.value(0).toLongLong(), item = q.value(1).toLongLong();
            const QString line = QStringLiteral("Issue %1, item %2").arg(id).arg(item);
            const Decimal asked = figure(line, "quantity", q.value(2));
            const std::optional<PairList> pairs = trace(line, q.value(3));
            if (!pairs)
                continue;
            Decimal drawn;
            for (const TracePair& p : *pairs) {
                drawn += p.qty;
                // Here the line's own id is the issue and the pair's id is the lot, the reverse of
                // lots(). Both sides thus build the same tuple: issue 12 drawing 2 of item 3 from
                // lot 7 is (12, 3, 7, 2000000).
                m_lineSide.emplace_back(id, item, p.id, p.qty.raw());
            }
            // Pairs are counted on the issue side only, so a draw recorded on both sides counts
            // once.
            m_report.pairs += pairs->size();
            if (drawn != asked)
                problem(line + QStringLiteral(": %1 was asked for but its trace draws %2.")
                                   .arg(asked.toPlainString(), drawn.toPlainString()));
        }
    }

    static QString drawText(const Draw& d)
    {
        return QStringLiteral("issue %1 drawing %2 of item %3 from lot %4")
            .arg(std::get<0>(d))
            .arg(Decimal::fromRaw(std::get<3>(d)).toPlainString())
            .arg(std::get<1>(d))
            .arg(std::get<2>(d));
    }

    // Walks both sorted lists together and reports whatever has no equal on the other side. If the
    // lot records 2 and the line records 3 for the same issue, the tuples differ and two problems
    // result, one for each side. Equal draws are used up one for one, so an extra duplicate on one
    // side is reported too.
    void compareTraces()
    {
        std::sort(m_lotSide.begin(), m_lotSide.end());
        std::sort(m_lineSide.begin(), m_lineSide.end());
        size_t i = 0, j = 0;
        while (i < m_lotSide.size() || j < m_lineSide.size()) {
            // The end of each list is tested before its element is read. The smaller tuple is the
            // unmatched one, since the other list has already moved past its place.
            if (j == m_lineSide.size() || (i < m_lotSide.size() && m_lotSide[i] < m_lineSide[j])) {
                problem(QStringLiteral("The lot records %1, but the issue line does not.").arg(drawText(m_lotSide[i++])));
            } else if (i == m_lotSide.size() || m_lineSide[j] < m_lotSide[i]) {
                problem(QStringLiteral("The issue line records %1, but the lot does not.").arg(drawText(m_lineSide[j++])));
            } else {
                ++i;
                ++j;
            }
        }
    }

    void orphans()
    {
        struct Rule {
            const char* sql;
            const char* text;
        };
        const Rule rules[] = {
            {"SELECT s.Id, s.ItemId FROM StoreAddSub s LEFT JOIN StoreAdd a ON a.Id = s.Id WHERE a.Id IS NULL",
             "Lot %1 of item %2 has no receipt header."},
            {"SELECT s.Id, s.ItemId FROM StoreIssSub s LEFT JOIN StoreIss i ON i.Id = s.Id WHERE i.Id IS NULL",
             "Issue line %1, item %2, has no issue header."},
            {"SELECT Id, 0 FROM StoreAdd WHERE Id NOT IN (SELECT CurrNo FROM AutoCITS)",
             "Receipt %1 has an id the receipt counter never gave."},
            {"SELECT Id, 0 FROM StoreIss WHERE Id NOT IN (SELECT CurrNo FROM AutoCITI)",
             "Issue %1 has an id the issue counter never gave."},
        };
        for (const Rule& r : rules) {
            QSqlQuery q(m_db);
            // A rule that cannot be read is reported by select(), and the next rule still runs.
            if (!select(q, QLatin1String(r.sql)))
                continue;
            while (q.next()) {
                QString text = QString::fromLatin1(r.text).arg(q.value(0).toLongLong());
                // Only the first two rules name an item. The others select 0 as their second
                // column, and calling arg() without a marker left would make Qt print a warning.
                if (text.contains(QLatin1String("%2")))
                    text = text.arg(q.value(1).toLongLong());
                problem(text);
            }
        }
    }

    QSqlDatabase m_db;
    int m_max;
    StockCheckReport m_report;
    // Filled in reading order and sorted in place by compareTraces().
    std::vector<Draw> m_lotSide, m_lineSide;
};

} // namespace

StockCheckReport checkStockLedger(QSqlDatabase db, int maxListed)
{
    // One snapshot for every query. The read lock makes other workstations' saves
    // wait (up to their busy timeout) while the check reads.
    const bool own = !inTransaction(db);
    if (own)
        QSqlQuery(db).exec(QStringLiteral("BEGIN"));
    // The Checker is a temporary, so it and its queries are finished before the transaction ends.
    StockCheckReport report = Checker(db, maxListed).run();
    // The check writes nothing, so the rollback merely releases the snapshot. A caller's own
    // transaction stays open.
    if (own)
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return report;
}

} // namespace velto::stock
