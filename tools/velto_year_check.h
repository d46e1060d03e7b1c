#pragma once
// velto-year check: reads every year database listed in the start database of the
// program folder and reports its integrity, the stock ledger's and the cash-flow
// ledger's invariants, and the stored rows that name a master that does not exist,
// and names every year database in DataBase/ that DBStart.mdb does not list, with
// what to do. Nothing is changed. Returns the tool's exit code: 0 sound, 2 problems found,
// 1 when a database could not be read.
int checkYearDatabases();
