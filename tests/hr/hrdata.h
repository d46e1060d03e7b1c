#pragma once
// The payroll tests' small world: four employees with known joining and leaving
// dates, and the company row. The clock is pinned to 15/06/2026 (Fixture).
#include "testsupport.h"

#include <QTest>

// A value of the current data row, as an expression.
#define HR_FETCH(Type, name) (*static_cast<Type*>(QTest::qData(#name, qMetaTypeId<Type>())))

namespace velto::test {

struct HrStaff {
    static constexpr int Anil = 1, Bala = 2, Chitra = 3, Dinesh = 4;
};

// Anil joined 2020 (current); Bala joined on 30/06/2026; Chitra left on 31/05/2026
// (not current); Dinesh joined 2019, left on 30/06/2026 (still current).
inline void addHrStaff(Fixture& f)
{
    f.exec("INSERT INTO staff (StaffId, StaffName, Desig, Dept, StatusC, DOJ, DOL) VALUES "
           "(1, 'Anil', 'Fitter', 'Plant', 1, '2020-01-01 00:00:00', NULL),"
           "(2, 'Bala', 'Helper', 'Plant', 1, '2026-06-30 00:00:00', ''),"
           "(3, 'Chitra', 'Clerk', 'Office', 0, '2018-04-01 00:00:00', '2026-05-31 00:00:00'),"
           "(4, 'Dinesh', 'Turner', 'Plant', 1, '2019-03-01 00:00:00', '2026-06-30 00:00:00')");
}

inline void addCompanyRow(Fixture& f)
{
    f.exec("INSERT INTO Misc (PrintHead, PrintShortAddr) VALUES ('ACME WORKS\r\nPUNE', 'Acme Works\r\nPune')");
}

} // namespace velto::test
