#pragma once
// An employee's loans: issued here, corrected until the salary starts recovering
// them (Balance = Amt), deleted while untouched; and the history of what each
// salary recovered. No widgets.
#include "core/platform/decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::hr {

struct StaffLoan {
    int loanId = 0;
    QString descr;
    Decimal amt;
    Decimal months;
    QDate doi;
    Decimal balance;
    // Something was recovered: the loan can no longer be changed or deleted here.
    bool underRecovery() const { return balance.money() != amt.money(); }
};

// The employee's loans in LoanId order. False (and *error) when the read failed.
bool readStaffLoans(const QSqlDatabase& db, int staffId, QList<StaffLoan>* out, QString* error);

// One salary that recovered the employee's loans, with its share of each loan.
struct LoanRecoveryEntry {
    QString salDate;
    Decimal amount;
    QList<QPair<int, Decimal>> shares;  // loan id, amount deducted
};
bool readLoanRecoveries(const QSqlDatabase& db, int staffId, QList<LoanRecoveryEntry>* out, QString* error);

// A loan row as the grid holds it. loanId is the stored loan for a row read from
// the table; for a new row it is only the number proposed (the save takes its own).
struct StaffLoanText {
    int loanId = 0;
    bool stored = false;        // read from the table
    bool readOnly = false;      // shown under recovery: never written
    QString descr, amount, months, doi;
};

// The date of issue as typed, day first ("01/06/2026" or "1/6/2026", typedDate);
// invalid when it is not a date.
QDate loanIssueDate(const QString& text);

// The most instalments a loan may be recovered in (the months box holds 5 digits).
constexpr int MaxLoanMonths = 99999;

// Why a number of months typed for a loan cannot be stored; empty when it can.
QString loanMonthsRefusal(const Decimal& months);

// The first incomplete row: its index, the message, and the column to edit
// (0 description, 1 amount, 2 months, 3 date). Empty text when every row is complete.
struct LoanRefusal {
    QString text;
    bool stop = true;  // stop icon, else information
    int row = -1;
    int field = 0;
};
LoanRefusal validateLoans(const QList<StaffLoanText>& rows);

struct LoanSave {
    QString error;         // nothing was written
    bool stale = false;    // a loan changed on another workstation: shown again
    bool refused = false;  // error is for the user: the employee was deleted on another workstation
    bool ok() const { return error.isEmpty() && !stale; }
};
// Writes the grid's editable rows in one transaction: a new row takes a new
// LoanId, a stored one is rewritten only while it is still the employee's and
// untouched by the salary. Balance is written equal to Amt.
// staffName: the employee as the screen shows him (a refusal names him).
LoanSave saveStaffLoans(const QSqlDatabase& db, int staffId, const QList<StaffLoanText>& rows,
                        const QString& staffName = QString());

// Deletes the employee's untouched loans (Balance = Amt) in one transaction; their
// numbers are never given out again. Empty on success.
QString deleteUntouchedLoans(const QSqlDatabase& db, int staffId);

} // namespace velto::hr
