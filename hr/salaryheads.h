#pragma once
// The salary heads of the pay slips: which heads are printed, under which name and
// in which cell of the slip block. The heads are fixed rows of SalaryPrint; only
// the printed names and switches change, and the cells of the printed earning and
// deduction heads follow from their place among the printed heads. No widgets.
#include "core/platform/schema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::hr {

enum HeadType { GeneralHead = 1, EarningHead = 2, DeductionHead = 3 };

struct SalaryHead {
    int id = 0;
    int type = 0;
    QString scrColName;
    QString printName;
    bool isPrint = false;
    int strRow = 0;
    int strCol = 0;
    QString fieldName;
};

// The group's heads in Id order. False (and *error) when the read failed.
bool readSalaryHeads(const QSqlDatabase& db, int type, QList<SalaryHead>* out, QString* error);

// The cells of one group's heads, in list order: a switched-off earning or
// deduction head gets 0/0; the printed ones fill the block's rows (earnings 6 and
// 8, deductions 10 and 12) seven to a row, the totals (12 and 25) at E8 and F12.
// General heads keep their cells.
void placeSalaryHeads(QList<SalaryHead>& heads, int type);

// The first head without a printed name, in the order earnings, deductions,
// general: its message, group and index; empty when every head has one.
struct HeadRefusal {
    QString text;
    int type = 0;
    int index = -1;
};
HeadRefusal salaryHeadsRefusal(const QList<SalaryHead>& earnings, const QList<SalaryHead>& deductions,
                               const QList<SalaryHead>& general);

// Writes the three groups (placed first) in one transaction. Empty on success.
QString saveSalaryHeads(const QSqlDatabase& db, QList<SalaryHead> general, QList<SalaryHead> earnings,
                        QList<SalaryHead> deductions);

// Whether a head's FieldName may be read: a column of Salary, or one of the
// employee's fields the slips print ("StaffName", "DOJ").
bool isPrintableField(const QSqlDatabase& db, const QString& fieldName);

// The pre-filled heads.
TableDef salaryPrintTable();

} // namespace velto::hr
