#pragma once
// The cost estimate of a part: its raw material cut from a rectangular and a round
// bar, the conversion cost of its process hours and the overheads, margin and risk
// on the total (calcEstimate, exact decimals); and the stored estimate (Estimate
// with its process hours in EstimateSub): read, saved, modified and deleted, each
// write in one transaction. No widgets.
#include "core/platform/decimal.h"

#include <QList>
#include <QString>
#include <optional>

namespace velto {

class clsProd;

namespace planning {

// The typed figures of an estimate (an empty box is 0).
struct EstimateInput {
    Decimal rmth, rmwd, rmlen, den, rmrate;         // rectangular bar: mm, density, rate per kg
    Decimal rmdia, rmLen, density, rmRate;          // round bar
    QList<Decimal> amounts;                         // each process line's rate x hours
    Decimal overp, marp, riskp;                     // percentages of the total
};

struct EstimateFigures {
    Decimal rmkg, rmcost;        // rectangular bar weight (two places) and cost
    Decimal rmKg, rmCost;        // round bar weight (not rounded) and cost
    Decimal rmTotal, conv, total;
    Decimal over, mar, risk, grand;
    // The first refusal among the figures (an overflow), empty when all are valid.
    QString refusal() const;
};

// The conversion cost: the process amounts summed, to two places (half to even).
Decimal subTot(const QList<Decimal>& amounts);
EstimateFigures calcEstimate(const EstimateInput& in);

// A process line of an estimate.
struct EstimateProcess {
    int procId = 0;
    Decimal rate, hrs;
    QString name;  // the process as shown
    bool operator==(const EstimateProcess&) const = default;
};

// A stored estimate: every column of Estimate, texts trimmed.
struct EstimateRecord {
    int id = 0;
    QString sno;
    int itemId = 0;
    QString itemShown, custShown;  // the drawing number and the customer as shown
    Decimal qty;
    QString contact, dat, typeOfWork;
    int custId = 0;
    QString mtlSqr, fnsizeSqr;
    Decimal rmthSqr, rmlenSqr, rmwdSqr, denSqr, rmkgSqr, rmrateSqr, rmcostSqr;
    QString mtlRnd, fnsizeRnd;
    Decimal rmdiaRnd, rmlenRnd, densityRnd, rmkgRnd, rmrateRnd, rmcostRnd;
    Decimal totalrmcost, conv, totalcost, overp, marp, riskp, over, mar, risk, grand;
    QList<EstimateProcess> processes;  // lines with an amount above 0 only are stored
};

// Reads an estimate with its process lines. nullopt after a reported failure or
// when it no longer exists (*missing). *linesFailed tells that the estimate was read
// but its process lines could not be (then processes is empty and must not be
// written back).
std::optional<EstimateRecord> readEstimate(clsProd& p, int id, bool* missing = nullptr,
                                           bool* linesFailed = nullptr);
// The ids of every estimate in order (the browse); nullopt after a reported failure.
std::optional<QList<int>> estimateIds(clsProd& p);
// The first estimate of an item (0 when none); nullopt after a reported failure.
std::optional<int> estimateOfItem(clsProd& p, int itemId);
// The percentages of the estimate with the largest id; false when there is none.
bool latestPercentages(clsProd& p, Decimal* overp, Decimal* marp, Decimal* riskp);

struct EstimateWrite {
    bool ok = false;
    int id = 0;          // the estimate written
    QString error;       // why nothing was written
    bool reported = false;  // the error was shown and logged already (a failed query)
};
// Save (a new estimate: its id is taken inside the transaction) or Modify (the
// estimate of rec.id, whose process lines are replaced). The item must exist.
EstimateWrite saveEstimate(clsProd& p, const EstimateRecord& rec, bool modify);
EstimateWrite deleteEstimate(clsProd& p, int id);

} // namespace planning
} // namespace velto
