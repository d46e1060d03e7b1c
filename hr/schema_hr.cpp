/*
 * Describes the HR tables as data: a module name and version, a function that yields the table
 * definitions, and the list of tables that point at an employee. Column order, keys and indexes
 * are all given here, and nothing is run against a database in this code. Employee, year and month
 * tie the attendance and salary rows together, while StaffLoan and StaffLoanDedTrack share LoanId.
 * A recovery is linked to its salary through LoanDedId, which both Salary and StaffLoanDedTrack
 * carry.
 */
#include "schema_hr.h"

#include "hr/salaryheads.h"

namespace velto {

SchemaModule hrSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("hr");
    m.version = 4;
    // The lambda captures nothing, so the list is built anew at each call and does not depend on
    // the local m, which is gone once this function has returned.
    m.tables = [] {
        QList<TableDef> t;
        // Monthly attendance: one letter per day.
        t << TableDef{"Attendance",
                      {{"Year", col::Int}, {"StaffId", col::Int}, {"MonthId", col::Int}, {"LDetail", col::Text},
                       {"OtDetail", col::Text}},
                      "PRIMARY KEY (Year, StaffId, MonthId)"};
        // The month's holidays: "1" or "0" per open day.
        t << TableDef{"Holidays", {{"Year", col::Int}, {"MonthId", col::Int}, {"Holidays", col::Text}},
                      "PRIMARY KEY (Year, MonthId)"};
        // The leave allotted to an employee for a calendar year.
        t << TableDef{"StaffLeaveAcc",
                      {{"StaffId", col::Int}, {"LeaveYear", col::Int}, {"LeaveAlloted", col::Real},
                       {"LastAllotedDate", col::DateTime}},
                      "PRIMARY KEY (StaffId, LeaveYear)"};
        // One salary per employee and calendar month. SalDate is display text
        // ("dd/MM/yyyy"); the Is... columns are yes/no.
        TableDef sal{"Salary",
                     {{"SalYear", col::Int}, {"SalMonth", col::Int}, {"SalDate", col::Text}, {"RowId", col::Int},
                      {"IsDAtoPF", col::Bool}, {"StaffId", col::Int}, {"Dept", col::Text}, {"DaysPresent", col::Real},
                      {"WorkingDays", col::Real}, {"LeaveDays", col::Real}, {"OT", col::Real}, {"Basic", col::Real},
                      {"DA", col::Real}, {"IsOTunderBasic", col::Bool}, {"OT_times_now", col::Real},
                      {"IsAttBonus", col::Bool}, {"AttBonus", col::Real}, {"IsHRAperc", col::Bool}, {"HRA", col::Real},
                      {"IsConveyDayFix", col::Bool}, {"Conveyance", col::Real}, {"MedicalAllow", col::Real},
                      {"SplAllow", col::Real}, {"MiscEarning", col::Real}, {"otherAllow", col::Real},
                      {"TotalEarnings", col::Real}, {"IsPF", col::Bool}, {"IsESI", col::Bool}, {"IsPT", col::Bool},
                      {"TDS", col::Real}, {"Society", col::Real}, {"Insurance", col::Real}, {"SalAdvance", col::Real},
                      {"Fines", col::Real}, {"DamageLoss", col::Real}, {"OtherDed", col::Real},
                      {"LoanAmtDed", col::Real}, {"LoanBalB4", col::Real}, {"TotalDed", col::Real},
                      {"NetPay", col::Real}, {"oldBal", col::Real}, {"PaidAmt", col::Real}, {"EarnedBasic", col::Real},
                      {"EarnedDA", col::Real}, {"EarnedHRA", col::Real}, {"EarnedConveyance", col::Real},
                      {"EarnedAttBonus", col::Real}, {"EarnedSplAllow", col::Real}, {"EarnedOT", col::Real},
                      {"EarnedESI", col::Real}, {"EarnedPF", col::Real}, {"PT", col::Real}, {"LoanDedId", col::Int}},
                     "PRIMARY KEY (SalYear, SalMonth, StaffId)"};
        // The primary key begins with the year, so it is of little help to a search by employee
        // alone; this index serves that. IF NOT EXISTS lets the statement run again on a database
        // that has the index.
        sal.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS Salary_Staff ON Salary (StaffId)");
        t << sal;
        TableDef loan{"StaffLoan",
                      {{"LoanId", col::Int}, {"StaffId", col::Int}, {"Descr", col::Text}, {"Amt", col::Real},
                       {"NoofMonRec", col::Int}, {"DOI", col::DateTime}, {"Balance", col::Real}},
                      "PRIMARY KEY (LoanId)"};
        // LoanId alone is the key, so finding one employee's loans would otherwise mean going
        // through the whole table.
        loan.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS StaffLoan_Staff ON StaffLoan (StaffId)");
        t << loan;
        // The professional-tax slabs; the lookup takes the first slab in ID order.
        t << TableDef{"ProfessionalTax",
                      {{"ID", col::AutoKey}, {"ProfessionalTaxAmount", col::Real}, {"GrossAmountLowerRange", col::Real},
                       {"GrossAmountUpperRange", col::Real}}};
        // Each salary's loan recovery, loan by loan, so that it can be given back exactly.
        TableDef track{"StaffLoanDedTrack",
                       {{"LoanDedId", col::Int}, {"RowId", col::Int}, {"LoanId", col::Int}, {"AmtDed", col::Real}},
                       "PRIMARY KEY (LoanDedId, LoanId)"};
        // The key puts LoanDedId first, which suits reading one recovery with all its loans. Going
        // the other way, from a loan to its recoveries, needs this index.
        track.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS StaffLoanDedTrack_Loan ON StaffLoanDedTrack (LoanId)");
        t << track;
        t << hr::salaryPrintTable();
        return t;
    };
    // Each entry gives a table, a readable name for it, and the column that holds the employee's
    // id. StaffLoanDedTrack has no StaffId column, so it cannot be listed this way; it reaches the
    // employee through its loan. A new table with a StaffId column needs its own entry to be known
    // here.
    m.references = {
        {"Attendance", "Attendance", {{"StaffId", "staff"}}},
        {"StaffLeaveAcc", "Employee Leave Allocation", {{"StaffId", "staff"}}},
        {"Salary", "Salary", {{"StaffId", "staff"}}},
        {"StaffLoan", "Staff Loan", {{"StaffId", "staff"}}},
    };
    return m;
}

} // namespace velto
