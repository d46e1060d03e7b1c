// A master's Delete on the year database of a busy firm (bench/busyyear.h): an item
// and a customer that no row names, so that every check runs and finds nothing (the
// worst case: the first row found ends the checks). Beside each, the same look-ups
// written directly, one prepared statement a column. Target: the Delete stays a
// matter of indexed look-ups, within 2 times of the direct work and in the order
// of a millisecond however many documents the year holds.
//
// Each iteration runs inside one transaction rolled back outside the timing.
#include "bench/benchfixture.h"
#include "bench/busyyear.h"

#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"
#include "masters/items/itemrules.h"
#include "masters/parties/parties.h"

using namespace velto;
using namespace velto::bench;

namespace {

constexpr int Unused = 900000;

struct Env : BenchDb {
    clsProd p;  // the screen's, kept from one Delete to the next with its statements
    Env()
    {
        p.dbconnection = db;
        fillBusyYear(db, f.minYear());
        Tx tx(db);
        QSqlQuery item = prepared(db, QStringLiteral("INSERT INTO Item (ItemId, ItemCode, CategoryCode) VALUES (?, 'UNUSED', 2)"));
        run(item, {Unused});
        QSqlQuery cust = prepared(db, QStringLiteral("INSERT INTO Customer (CustId, CustName) VALUES (?, 'Unused Customer')"));
        run(cust, {Unused});
        commitSetUp(tx);
    }
    ~Env() { p.dbconnection = QSqlDatabase(); }
};

Env& env() { return SharedEnv<Env>::get(); }

bool deleted(const MasterDecl& d) { return MasterTable(env().p, d).remove(Unused).done(); }

// The look-ups of every column that names the master, then the delete, by hand.
void direct(benchmark::State& s, const QString& master, const QString& name)
{
    Env& e = env();
    const MasterDef* m = MasterReferences::master(master);
    std::vector<std::pair<QSqlQuery, QVariant>> lookups;
    for (const MasterRef& r : MasterReferences::to(master)) {
        QString sql = r.by == RefBy::Name ? QStringLiteral("SELECT 1 FROM %1 WHERE TRIM(%2) = ? COLLATE NOCASE").arg(r.table, r.column)
                                          : QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(r.table, r.column);
        if (!r.condition.isEmpty())
            sql += QStringLiteral(" AND (%1)").arg(r.condition);
        lookups.emplace_back(prepared(e.db, sql + QStringLiteral(" LIMIT 1")), r.by == RefBy::Name ? QVariant(name) : QVariant(Unused));
    }
    QSqlQuery del = prepared(e.db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m->table, m->keyColumn));
    rolledBack(s, e.db, "the master was not deleted", [&] {
        for (auto& [q, v] : lookups)
            if (firstValue(q, {v}).isValid())
                return false;
        run(del, {Unused});
        return del.numRowsAffected() == 1;
    });
}

void BM_ItemDelete_Domain(benchmark::State& s)
{
    const MasterDecl d = items::itemDeclaration();
    rolledBack(s, env().db, "the item was not deleted", [&] { return deleted(d); });
}

void BM_ItemDelete_Direct(benchmark::State& s) { direct(s, QStringLiteral("Item"), QStringLiteral("UNUSED")); }

void BM_CustomerDelete_Domain(benchmark::State& s)
{
    const MasterDecl d = partyDecl(PartyKind::Customer);
    rolledBack(s, env().db, "the customer was not deleted", [&] { return deleted(d); });
}

void BM_CustomerDelete_Direct(benchmark::State& s) { direct(s, QStringLiteral("Customer"), QStringLiteral("Unused Customer")); }

} // namespace

BENCHMARK(BM_ItemDelete_Domain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemDelete_Direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CustomerDelete_Domain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CustomerDelete_Direct)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv, [] { SharedEnv<Env>::drop(); }); }
