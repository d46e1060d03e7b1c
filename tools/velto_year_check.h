#pragma once
// velto-year check: reads every year database listed in the start database of the
// program folder and reports its integrity and the stock ledger's invariants.
// Nothing is changed. Returns the tool's exit code: 0 sound, 2 problems found,
// 1 when a database could not be read.
int checkYearDatabases();
