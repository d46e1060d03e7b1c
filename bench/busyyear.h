#pragma once
// A year database of a busy firm, for benchmarks that must see screens and reports
// on real volumes: masters (items, parties, stores, cost centres) and a year of
// documents of every built subsystem with their lines, the stock lots their receipts
// made and the issues their deliveries drew, and a year's machine breakdowns,
// calibrations, estimates and inspection records. Written with plain bulk inserts in one
// transaction into a year database made by the program's own creation code.
#include <QSqlDatabase>

namespace velto::bench {

struct BusyYearSize {
    int items = 10000;
    int parties = 2000;     // customers, vendors and suppliers together
    int documents = 20000;  // headers across the subsystems
    int linesPerDocument = 5;
};

// Fills the year database of the financial year starting in April of minYear.
// A failing statement ends the program (a benchmark over a broken set-up measures
// nothing).
void fillBusyYear(QSqlDatabase db, int minYear, const BusyYearSize& size = {});

} // namespace velto::bench
