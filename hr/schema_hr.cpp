#include "schema_hr.h"

namespace velto {

SchemaModule hrSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("hr");
    m.version = 3;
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
        TableDef sal{"Salary", {{"SalYear", col::Int}, {"SalMonth", col::Int}, {"StaffId", col::Int}},
                     "PRIMARY KEY (SalYear, SalMonth, StaffId)"};
        sal.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS Salary_Staff ON Salary (StaffId)");
        t << sal;
        TableDef loan{"StaffLoan",
                      {{"LoanId", col::Int}, {"StaffId", col::Int}, {"Descr", col::Text}, {"Amt", col::Real},
                       {"NoofMonRec", col::Int}, {"DOI", col::DateTime}, {"Balance", col::Real}},
                      "PRIMARY KEY (LoanId)"};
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
        track.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS StaffLoanDedTrack_Loan ON StaffLoanDedTrack (LoanId)");
        t << track;
        return t;
    };
    return m;
}

} // namespace velto
