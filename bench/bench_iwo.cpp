// An internal work order of 50 lines, each issuing from 10 lots of its item (500
// lots in all) and expecting an item back, saved, modified and deleted through its
// domain class, beside the same SQL work done directly with prepared statements in
// one transaction. Target: the domain class within 2 times of the direct work.
//
// Each iteration runs inside one transaction rolled back outside the timing, so
// every iteration starts from the same lots.
#include "bench/issuedcbench.h"

#include "production/internalworkorders.h"

using namespace velto;
using namespace velto::bench;

namespace {

constexpr const char* NotWritten = "the work order was not written";

struct Env : IssueDcEnv {
    Env() : IssueDcEnv({"INSERT INTO Misc (PrintHead, RedStkIWO) VALUES ('ACME', 1)"}) {}
};

Env& env() { return SharedEnv<Env>::get(); }

// Each line issues 420 (all lots but part of the last); a change 390.
IwoEntry entry(const char* qty)
{
    IwoEntry e;
    e.dcNo = "1 /26-27";
    e.dcDate = QDateTime(QDate(2026, 7, 1), QTime(10, 0));
    e.storeId = 1;
    e.toWhom = "Shop";
    for (int i = 1; i <= IssueDcItems; ++i)
        e.lines.append({QString("IT%1").arg(i), qty, QString("BK%1").arg(i), "10", QString()});
    return e;
}

const IssueDcTables Tables{
    "ProdnIWOiss",
    "SELECT DcNo FROM ProdnIWOiss WHERE DcDateT BETWEEN '2026-04-01 00:00:00' AND '2027-03-31 23:59:59' AND DcId <> ?",
    "INSERT INTO ProdnIWOiss (DcId, DcNo, DcDate, DcDateT, ToWhom, DcRem, CostCntrId, StoreId, NoOfItems, DcTally, StoreIssId, "
    "cancl) VALUES (?, '1 /26-27', '01/07/2026 10:00 AM', '2026-07-01 10:00:00', 'Shop', ' ', 0, 1, 50, 0, 0, 0)",
    6,
    "Shop"};

void BM_Iwo50Lines_Domain(benchmark::State& s)
{
    Env& e = env();
    const IwoEntry first = entry("420"), changed = entry("390");
    rolledBackThenChecked(s, e.db, NotWritten, [&] {
        InternalWorkOrders orders(e.db);
        const auto saved = orders.save(first, true, true);
        if (!saved.ok())
            return false;
        IwoEntry m = changed;
        m.dcId = saved.dcId;
        return orders.save(m, false, true).ok()
               && orders.remove(saved.dcId).outcome == InternalWorkOrders::DeleteResult::Outcome::Deleted;
    });
}

void BM_Iwo50Lines_Direct(benchmark::State& s) { timeDirectIssueDc(s, env().db, Tables, NotWritten); }

} // namespace

BENCHMARK(BM_Iwo50Lines_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iwo50Lines_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv, [] { SharedEnv<Env>::drop(); }); }
