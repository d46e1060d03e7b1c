#pragma once
// The workbook prints of a salary month: the pay slips of every saved salary
// placed by the salary heads, and the two parts of the Form 22 register. Each fills
// the active sheet of a workbook made from its template; a read that fails, or a
// head naming a field the salary does not have, ends the print (PrintError).
#include "core/print/printdoc.h"
#include "hr/salarysave.h"

#include <QSqlDatabase>

namespace velto::hr {

// The number of slips placed; 0 when the month has no saved salary.
int fillPaySlips(const QSqlDatabase& db, SalaryMonth when, print::Sheet& sheet);
// The number of register rows; 0 when the month has no saved salary.
int fillForm22Part1(const QSqlDatabase& db, SalaryMonth when, print::Sheet& sheet);
int fillForm22Part2(const QSqlDatabase& db, SalaryMonth when, print::Sheet& sheet);

inline constexpr int SlipRows = 18;

} // namespace velto::hr
