// The final inspections with 100,000 individual-sample sheets and 100,000 random
// reports in one financial year: the search by a piece's serial number, the browse
// to the last sheet, New's number proposal with Save's duplicate check, and the
// random-sample screen's challan list of 50,000 challans, each beside the same
// SQL done directly with prepared statements. Target: within 2 times.
#include "bench/benchfixture.h"
#include "bench/browsebench.h"
#include "testsupport.h"

#include "core/platform/clsprod.h"
#include "core/platform/recordset.h"
#include "core/platform/transaction.h"
#include "core/ui/prodwidgets.h"
#include "quality/finalreports.h"
#include "quality/finalseries.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace velto;
using namespace velto::bench;

namespace {

constexpr int Reports = 100000;
constexpr int Challans = 50000;
// Fixed, so that the data does not depend on the day of the run. The set-up goes back at most 69
// days from here, to 7 April 2026, which keeps all reports inside the year that starts on 1 April.
const QDate Today(2026, 6, 15);
// Gives one row per challan number, with the lowest id where a number occurs more than once. Blank
// and NULL numbers are left out, as trim of NULL compares as NULL.
const QString ChallanList = QStringLiteral("SELECT MIN(DcInvId), DcNo FROM DcInv WHERE trim(DcNo) <> '' GROUP BY DcNo ORDER BY DcNo");

// prod is a second way to the database beside the inherited db; load_combo in the challan list
// takes it.
struct Env : BenchDb {
    clsProd prod;
    Env()
    {
        prod.Get_Connection();
        Tx tx(db);
        QSqlQuery sheet = prepared(db, "INSERT INTO InspectionInde (Id, CustId, ItemId, SheetNo, slno, SheetDate, DcNo, Qty, "
                                       "InsBy, InsData, TotRows) VALUES (?, 1, ?, ?, ?, ?, 'D', 10, 'Ravi', ?, 2)");
        QSqlQuery random = prepared(db, "INSERT INTO Inspection (Id, dctype, CustId, InsNo, InsDate, DcNo, ItemId, InsBy, "
                                        "InsData, TotRows) VALUES (?, 0, 1, ?, ?, ?, 1, 'Ravi', ?, 2)");
        QSqlQuery dc = prepared(db, "INSERT INTO DcInv (DcInvId, CustId, DcNo) VALUES (?, 1, ?)");
        const QString grid = QStringLiteral("1\tDia\t10\t-0.1\t0.1\t10.02\t9.98\t10\t10.01\t9.99\t10\t10\t10.03\t9.97\t10");
        for (int i = 1; i <= Reports; ++i) {
            const QString day = Today.addDays(-(i % 70)).toString("yyyy-MM-dd 00:00:00");
            // Sheet i covers the serials 10i to 10i + 9, and every item has 2000 sheets. Sheets
            // take the even numbers and random reports the odd ones, so the highest are 200000
            // here and 199999 there, and the next free number depends on both tables.
            run(sheet, {i, 1 + i % 50, QString("%1 /26-27").arg(2 * i), 10.0 * i, day, grid});
            run(random, {i, QString("%1 /26-27").arg(2 * i - 1), day, QString::number(i), grid});
        }
        for (int i = 1; i <= Challans; ++i)
            run(dc, {i, QString("DC-%1").arg(i)});
        commitSetUp(tx);
    }
};

Env& env() { return SharedEnv<Env>::get(); }

void BM_SerialSearch_Domain(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        bool ok = false;
        // Serial 777775 lies in sheet 77777, which covers 777770 to 777779. The item is worked out
        // as in the set-up, 1 + 77777 % 50 = 28, so exactly one sheet matches.
        benchmark::DoNotOptimize(quality::sheetsBySerial(e.db, 1 + 77777 % 50, 777775, &ok));
    }
}

void BM_SerialSearch_Direct(benchmark::State& s)
{
    Env& e = env();
    // The 9 is the sheet quantity of 10 less one: a sheet that starts at 777770 still includes
    // 777779, but not 777780.
    QSqlQuery q = prepared(e.db, "SELECT Id FROM InspectionInde WHERE ItemId = ? AND slno <= ? AND ? <= slno + 9 ORDER BY Id");
    for (auto _ : s) {
        run(q, {1 + 77777 % 50, 777775.0, 777775.0});
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        q.finish();
        benchmark::DoNotOptimize(ids);
    }
}

void BM_BrowseToLast_Screen(benchmark::State& s) { timeBrowseToLast(s, env().db, "InspectionInde"); }
void BM_BrowseToLast_Direct(benchmark::State& s) { timeBrowseToLastDirect(s, env().db, "InspectionInde", Reports, 14); }

void BM_ProposalAndCheck_Domain(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        const std::optional<QString> no = quality::proposedFinalNo(e.db, quality::FinalTable::Individual, Today);
        benchmark::DoNotOptimize(quality::finalNoTaken(e.db, quality::FinalTable::Individual, *no, Today, 0));
    }
}

// The same statements, prepared once: in each table the highest plain number of
// the year with the texts the program reads itself, then the year's texts that can
// be the proposed number.
void BM_ProposalAndCheck_Direct(benchmark::State& s)
{
    Env& e = env();
    // Tells which texts SQL may turn into a number itself. They start with 1 to 9, stay below the
    // largest int, and what follows the digits must not look like more of the number. The added
    // '|' gives the pattern a character to match when nothing follows. "200000 /26-27" passes,
    // with a space and then a slash; "12 5" does not and is left to the C++ side.
    const QString plain = QStringLiteral(
        "(x GLOB '[1-9]*' AND CAST(x AS INTEGER) < 2147483647 AND ((ltrim(x, '0123456789') || '|') GLOB '[^ .\t\n\r]*' "
        "OR (ltrim(x, '0123456789') || '|') GLOB ' [^ .0-9\t\n\r]*'))");
    // Returns two kinds of row: texts that are not plain in the first column, and the maximum of
    // the plain ones in the second. n is used twice, and NOT MATERIALIZED lets SQLite fold it into
    // both selects instead of building it as a table first.
    const auto highestOf = [&](const QString& number, const QString& table, const QString& date) {
        return prepared(e.db, QStringLiteral("WITH n(x) AS NOT MATERIALIZED (SELECT %1 FROM %2 WHERE %3 BETWEEN ? AND ?) SELECT x, NULL FROM n "
                                             "WHERE NOT %4 UNION ALL SELECT NULL, MAX(CAST(x AS INTEGER)) FROM n WHERE %4")
                                  .arg(number, table, date, plain));
    };
    // Narrows the year's texts down to candidates, which taken then checks. Leading blanks and
    // zeros are ignored and a digit after the key rules a text out: for 200001, "0200001 /26-27"
    // stays and "2000012" goes. Texts with characters outside printable ASCII are kept for the C++
    // check.
    const auto sameOf = [&](const QString& number, const QString& table, const QString& date, const QString& extra) {
        return prepared(e.db, QStringLiteral("WITH n(x) AS NOT MATERIALIZED (SELECT %1 FROM %2 WHERE %3 BETWEEN ? AND ?%4) "
                                             "SELECT x FROM n WHERE instr(x, ?) > 0 AND (x GLOB '*[^ -~]*' OR "
                                             "ltrim(x, ' 0') = ? OR ltrim(x, ' 0') GLOB ?)")
                                  .arg(number, table, date, extra));
    };
    QSqlQuery own = highestOf("SheetNo", "InspectionInde", "SheetDate");
    QSqlQuery other = highestOf("InsNo", "Inspection", "InsDate");
    QSqlQuery any = prepared(e.db, "SELECT 1 FROM InspectionInde LIMIT 1");
    // Only the sheets' own table leaves out a record by Id; the ids of the other table count
    // different documents.
    QSqlQuery ownSame = sameOf("SheetNo", "InspectionInde", "SheetDate", " AND Id <> ?");
    QSqlQuery otherSame = sameOf("InsNo", "Inspection", "InsDate", QString());
    // The dates are stored as ISO text, so BETWEEN on the text also follows the order of time.
    const QVariantList window{QStringLiteral("2026-04-01 00:00:00"), QStringLiteral("2027-03-31 23:59:59")};
    const auto highest = [&](QSqlQuery& q) {
        run(q, window);
        int n = 0;
        // A NULL in the second column marks a text that SQL did not convert, so its number is read
        // here.
        while (q.next())
            n = std::max(n, q.value(1).isNull() ? clsProd::leadingNumber(q.value(0).toString()) : q.value(1).toInt());
        q.finish();
        return n;
    };
    const auto taken = [&](QSqlQuery& q, QVariantList values, const QString& key) {
        // The values must follow the order of the placeholders: the two dates, the excluded id
        // where there is one, then the key for instr, for the equality and for the pattern. The
        // list is passed by value, so the shared window stays unchanged.
        values << key << key << key + QStringLiteral("[^0-9]*");
        run(q, values);
        bool found = false;
        while (q.next() && !found)
            found = clsProd::yearNumberKey(q.value(0).toString(), 2026) == key;
        q.finish();
        return found;
    };
    for (auto _ : s) {
        // With this data the result is max(200000, 199999) + 1 = 200001.
        const int next = std::max(highest(own), highest(other)) + 1;
        run(any);
        any.next();
        any.finish();
        const QString key = QString::number(next);
        // The second table is searched only if the first has no match. The proposed number is free
        // in both, so both searches run in every iteration.
        benchmark::DoNotOptimize(taken(ownSame, window + QVariantList{0}, key) || taken(otherSame, window, key));
    }
}

void BM_ChallanList_Screen(benchmark::State& s)
{
    Env& e = env();
    QComboBox box;
    for (auto _ : s)
        load_combo(e.prod, &box, ChallanList);
}

void BM_ChallanList_Direct(benchmark::State& s)
{
    Env& e = env();
    QComboBox box;
    QSqlQuery q = prepared(e.db, ChallanList);
    for (auto _ : s) {
        // Clearing the old entries is part of the measured work, as the box must be emptied before
        // each refill.
        box.clear();
        run(q);
        while (q.next())
            box.addItem(q.value(1).toString(), q.value(0).toInt());
        q.finish();
    }
}

} // namespace

BENCHMARK(BM_SerialSearch_Domain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerialSearch_Direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowseToLast_Screen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowseToLast_Direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProposalAndCheck_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProposalAndCheck_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChallanList_Screen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChallanList_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks<QApplication>(argc, argv); }
