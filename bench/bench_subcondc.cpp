// A sub-contract DC outwards of 50 lines, each sending from 10 lots of its item (500
// lots in all) and expecting an item back, saved, modified and deleted through its
// domain class, beside the same SQL work done directly with prepared statements in
// one transaction. Target: the domain class within 2 times of the direct work.
//
// Each iteration runs inside one transaction rolled back outside the timing, so
// every iteration starts from the same lots.
#include "bench/issuedcbench.h"

#include "subcontract/dcsubconout.h"

using namespace velto;
using namespace velto::bench;

namespace {

constexpr const char* NotWritten = "the DC was not written";

struct Env : IssueDcEnv {
    Env()
        : IssueDcEnv({"INSERT INTO Misc (PrintHead, RedStkSC) VALUES ('ACME', 1)",
                      "INSERT INTO Supplier (SuppId, SuppName, Inactive) VALUES (1, 'Platers', 0)"})
    {
    }
};

Env& env() { return SharedEnv<Env>::get(); }

// Each line sends 420 (all lots but part of the last); a change 390.
SubDcEntry entry(const char* qty)
{
    SubDcEntry e;
    e.suppId = 1;
    e.suppName = "Platers";
    e.dcNo = "1 /26-27";
    e.dcDate = QDateTime(QDate(2026, 7, 1), QTime(10, 0));
    e.poDate = QDate(2026, 7, 1);
    e.storeId = 1;
    for (int i = 1; i <= IssueDcItems; ++i)
        e.lines.append({QString("IT%1").arg(i), qty, QString("BK%1").arg(i), "10", QString()});
    return e;
}

const IssueDcTables Tables{
    "DcSubConOutgoing",
    "SELECT DcNo FROM DcSubConOutgoing WHERE DcDateT >= '2026-04-01 00:00:00' AND DcDateT < '2027-04-01 00:00:00' AND DcId <> ?",
    "INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, DcRem, CostCntrId, StoreId, "
    "NoOfItems, DcTally, StoreIssId, cancl) VALUES (?, 1, '1 /26-27', '01/07/2026 10:00 AM', '2026-07-01 10:00:00', ' ', "
    "'01/07/2026', '2026-07-01 00:00:00', ' ', 0, 1, 50, 0, 0, 0)",
    3,
    "Platers"};

void BM_SubConDc50Lines_Domain(benchmark::State& s)
{
    Env& e = env();
    const SubDcEntry first = entry("420"), changed = entry("390");
    rolledBackThenChecked(s, e.db, NotWritten, [&] {
        SubConDcs dcs(e.db);
        const auto saved = dcs.save(first, SubDcWrite::New, false, true, 1);
        if (!saved.ok())
            return false;
        SubDcEntry m = changed;
        m.dcId = saved.dcId;
        return dcs.save(m, SubDcWrite::Modify, false, true, 1).ok()
               && dcs.remove(saved.dcId).outcome == SubConDcs::DeleteResult::Outcome::Deleted;
    });
}

void BM_SubConDc50Lines_Direct(benchmark::State& s) { timeDirectIssueDc(s, env().db, Tables, NotWritten); }

} // namespace

BENCHMARK(BM_SubConDc50Lines_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubConDc50Lines_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
