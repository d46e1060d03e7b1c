#pragma once
// The stock ledger's invariants, checked over a whole year database without
// changing anything:
// - every lot: 0 <= BalQty <= Qty, and Qty - BalQty equals the sum of its trace;
// - every issue line: IssQty equals the sum of its trace;
// - the lots' traces and the issue lines' traces agree pair by pair (lot r of item i
//   records issue a drawing q exactly when line (a, i) records lot r drawing q);
// - traces are well formed; lots and issue lines have their headers; every receipt
//   and issue id was given by its counter;
// - every quantity, balance and rate of the ledger, and every quantity of the
//   inventory documents' lines, is a number (not NULL, not text).
#include <QSqlDatabase>
#include <QStringList>

namespace velto::stock {

struct StockCheckReport {
    qint64 lots = 0;
    qint64 issueLines = 0;
    qint64 pairs = 0;
    qint64 problemCount = 0;
    QStringList problems;  // the first ones found, one sentence each
    bool ok() const { return problemCount == 0; }
};

// Reads in one read transaction of its own unless the caller has one open; other
// workstations' saves wait while it reads, so run it on a quiet database.
StockCheckReport checkStockLedger(QSqlDatabase db, int maxListed = 100);

} // namespace velto::stock
