// The search report's View on the manufacturing invoice topic over 100,000
// invoiced challans: two conditions joined by "or", a three-month range, the
// customer's name looked up and the totals row, as the domain builds and reads
// them. Beside it, the same SELECT typed directly with a prepared statement and
// read into texts. Target: within 1.5 times of the direct read.
#include "testsupport.h"
#include "bench/benchfixture.h"

#include "views/searchcatalogue.h"
#include "views/searchquery.h"
#include "views/searchresults.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

using namespace velto;
using namespace velto::bench;
using namespace velto::views;

namespace {

// Times a search over generated challans in two ways: through the domain's steps and as one joined
// SELECT. Env writes the rows and prepares a single SearchRequest, which each pass of the domain
// side turns into a query, runs, completes with customer names and totals. The direct side repeats
// the same conditions by hand, so a change to the request must also be made in its SQL and bound
// values. Both report a row count, which shows whether they still do the same work.
constexpr int Challans = 100000;
constexpr int Customers = 200;

struct Env : BenchDb {
    SearchRequest request;

    Env()
    {
        Tx tx(db);
        QSqlQuery cust = prepared(db, QStringLiteral("INSERT INTO Customer (CustId, CustName) VALUES (?, ?)"));
        for (int c = 1; c <= Customers; ++c)
            run(cust, {c, QStringLiteral("Customer %1").arg(c)});
        QSqlQuery dc = prepared(db, QStringLiteral("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDateT, InvNo, InvDateT, "
                                                   "TotVal, NoOfItems) VALUES (?, ?, ?, ?, ?, ?, ?, 2)"));
        const QDate start(2026, 4, 1);
        for (int i = 1; i <= Challans; ++i) {
            // The dates run through 365 days from 1 April 2026 and then start again: i = 1 falls
            // on 2 April, i = 365 on 1 April.
            const QString day = start.addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd 10:00:00"));
            // Customers repeat every 200 challans, so Customer 7 gets i = 6, 206 and so on, 500 in
            // all. Amounts run from 100 to 7570. Those above 7400 need i % 997 of at least 974
            // (100 + 974 * 7.5 = 7405), which gives 2300 challans.
            run(dc, {i, 1 + i % Customers, QString::number(i), day, QStringLiteral("INV-%1").arg(i), day,
                     100.0 + (i % 997) * 7.5});
        }
        commitSetUp(tx);

        const QString topic = QStringLiteral("Invoice-Manufacturing");
        QString error;
        loadTopicFields(db, topic, &request.topicFields, &error);
        request.topic = topic;
        request.mainTable = QStringLiteral("DcInv");
        // The columns come out in the topic's own order, not in the order of these tests.
        // BM_SearchView counts on the customer being third and the amount fourth.
        for (const TopicField& t : request.topicFields)
            if (t.heading == QLatin1String("Invoice No.") || t.heading == QLatin1String("Invoice Date")
                || t.heading == QLatin1String("Customer") || t.heading == QLatin1String("Invoice Amount"))
                request.display << t;
        Condition a, b;
        for (const TopicField& t : request.topicFields) {
            if (t.heading == QLatin1String("Customer"))
                a.field = t;
            if (t.heading == QLatin1String("Invoice Amount"))
                b.field = t;
        }
        a.option = OptOne;
        a.first = QStringLiteral("Customer 7");
        // The direct SELECT writes this condition as TotVal > 7400 and the one before it as a
        // match on the customer's name.
        b.option = OptThree;
        b.first = QStringLiteral("7400");
        request.conditions = {a, b};
        // Joins the two conditions with "or"; the date range still applies to both.
        request.anyOne = true;
        request.from = QDate(2026, 6, 1);
        request.to = QDate(2026, 8, 31);
    }
};

Env& env() { return SharedEnv<Env>::get(); }

void BM_SearchView(benchmark::State& state)
{
    Env& e = env();
    for (auto _ : state) {
        // Built inside the loop, so the cost of making the query counts as part of the View.
        const BuiltQuery q = buildSearchQuery(e.db, e.request);
        QList<QStringList> rows;
        runSearch(e.db, q, [&](const QStringList& cells, const QStringList&) { rows << cells; }, [] { return true; });
        // The customer cells are gathered into one list, translated together and put back by
        // position, so the lookup has to keep their number and order.
        QStringList customers;
        for (const QStringList& r : rows)
            customers << r.value(2);
        QString error;
        translateColumn(e.db, LookupGroup::Full, e.request.mainTable, QStringLiteral("Customer"), &customers, &error);
        for (int i = 0; i < rows.size(); ++i)
            rows[i][2] = customers[i];
        // The flags follow the display columns; only the fourth, the amount, is marked.
        benchmark::DoNotOptimize(totalsRow(rows, {false, false, false, true}));
        state.counters["rows"] = double(rows.size());
    }
}

void BM_DirectSelect(benchmark::State& state)
{
    Env& e = env();
    // The MAX(DcInvId) subquery keeps one challan per invoice number and customer. Each number is
    // used once here, so it drops nothing but its cost is still measured. About 700 rows match,
    // well under the limit of 1500.
    QSqlQuery q = prepared(
        e.db, QStringLiteral("SELECT DcInv.InvNo, DcInv.InvDateT, Customer.CustName, DcInv.TotVal FROM DcInv "
                             "LEFT JOIN Customer ON Customer.CustId = DcInv.CustId "
                             "WHERE (DcInv.CustId IN (SELECT CustId FROM Customer WHERE CustName = ?) OR DcInv.TotVal > ?) "
                             "AND DcInv.InvDateT >= ? AND DcInv.InvDateT < ? "
                             "AND DcInv.DcInvId IN (SELECT MAX(DcInvId) FROM DcInv GROUP BY InvNo, CustId) "
                             "ORDER BY DcInv.InvNo LIMIT 1500"));
    for (auto _ : state) {
        // The end of the range is the day after 31 August, compared with "<", because the stored
        // dates carry a time: 2026-08-31 10:00:00 would fall outside a plain "<= 2026-08-31".
        run(q, {QStringLiteral("Customer 7"), 7400.0, QStringLiteral("2026-06-01"), QStringLiteral("2026-09-01")});
        QList<QStringList> rows;
        while (q.next() && rows.size() < MaxRecords)
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        q.finish();
        benchmark::DoNotOptimize(rows);
        state.counters["rows"] = double(rows.size());
    }
}

BENCHMARK(BM_SearchView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectSelect)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
