/*
 * Keeps the table of salary heads that says which fields a slip prints, under what name and in
 * which cell. The Seeds array is the reference: salaryPrintTable turns it into the default rows,
 * and upgradeSalaryHeads compares stored rows with it to move known heads back to their ids. Cells
 * of printed earning and deduction heads come from placeSalaryHeads, which new tables, upgrades
 * and saves all go through, so the three agree. Saving checks the printed names first and then
 * writes the groups in one transaction.
 */
#include "hr/salaryheads.h"

#include "core/platform/sql.h"
#include "core/platform/transaction.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velto::hr {

namespace {
QString groupName(int type)
{
    switch (type) {
    case EarningHead: return QStringLiteral("Earning Heads");
    case DeductionHead: return QStringLiteral("Deduction Heads");
    default: return QStringLiteral("General Heads");
    }
}

// The fixed heads: id, group, name on screen, printed name, field, and for
// general heads their cell. Overtime (12) and the loan deduction (25) are the two
// heads with cells of their own on the slip (E8 and F12).
struct Seed {
    int id, type;
    const char *screen, *print, *field;
    int row, col;
};
// Within a group the order here is the order of printing, since placement counts through the list.
// Ids 12 and 25 are also tested by number in placeSalaryHeads, so those two cannot be renumbered
// here alone.
const Seed Seeds[] = {
    {1, GeneralHead, "Employee Name", "Name", "StaffName", 4, 2},
    {2, GeneralHead, "Date of Joining", "D.O.J", "DOJ", 4, 6},
    {3, GeneralHead, "Working Days", "Working Days", "WorkingDays", 5, 2},
    {4, GeneralHead, "Days Present", "Days Present", "DaysPresent", 5, 4},
    {5, GeneralHead, "Leave Days", "Leave Days", "LeaveDays", 5, 6},
    {6, GeneralHead, "Loan Balance", "Loan Balance", "LoanBalB4", 14, 1},
    {7, GeneralHead, "Nett Salary", "Nett Salary", "NetPay", 16, 4},
    {8, GeneralHead, "Paid Amount", "Paid Amount", "PaidAmt", 16, 6},
    {9, EarningHead, "Basic", "Basic", "EarnedBasic", 0, 0},
    {10, EarningHead, "D.A", "D.A", "EarnedDA", 0, 0},
    {11, EarningHead, "H.R.A", "H.R.A", "EarnedHRA", 0, 0},
    {12, EarningHead, "Over Time", "O.T.", "EarnedOT", 0, 0},
    {13, EarningHead, "Conveyance", "Conveyance", "EarnedConveyance", 0, 0},
    {14, EarningHead, "Medical Allowance", "Medical", "MedicalAllow", 0, 0},
    {15, EarningHead, "Attendance Bonus", "Att. Bonus", "EarnedAttBonus", 0, 0},
    {16, EarningHead, "Special Allowance", "Spl. Allow.", "EarnedSplAllow", 0, 0},
    {17, EarningHead, "Miscellenary Earnings", "Misc.", "MiscEarning", 0, 0},
    {18, EarningHead, "Others", "Others", "otherAllow", 0, 0},
    {19, EarningHead, "TOTAL EARNINGS", "Gross", "TotalEarnings", 0, 0},
    {20, DeductionHead, "E.S.I", "E.S.I", "EarnedESI", 0, 0},
    {21, DeductionHead, "P.F", "P.F", "EarnedPF", 0, 0},
    {22, DeductionHead, "P.T", "P.T", "PT", 0, 0},
    {23, DeductionHead, "T.D.S", "T.D.S", "TDS", 0, 0},
    {24, DeductionHead, "Society", "Society", "Society", 0, 0},
    {25, DeductionHead, "Loan", "Loan", "LoanAmtDed", 0, 0},
    {26, DeductionHead, "Insurance", "Insurance", "Insurance", 0, 0},
    {27, DeductionHead, "Salary Advance", "Sal. Adv.", "SalAdvance", 0, 0},
    {28, DeductionHead, "Fines", "Fines", "Fines", 0, 0},
    {29, DeductionHead, "Damage/Loss", "Damage", "DamageLoss", 0, 0},
    {30, DeductionHead, "Others", "Others", "OtherDed", 0, 0},
    {31, DeductionHead, "TOTAL DEDUCTIONS", "Total Ded.", "TotalDed", 0, 0},
};

// A head is known by its group and field, whatever id it is stored under.
QString headKey(int type, const QString& field) { return QString::number(type) + QLatin1Char('|') + field.toCaseFolded(); }

// Year databases pre-filled by an earlier program hold the same heads under other
// ids: the two totals stood at 12 and 25, where overtime and the loan deduction
// belong. When the stored rows are exactly the pre-filled heads, each head is
// written under its id with the printed name and switch the user gave it, and the
// cells are placed again. Rows that are not those heads are left as they are.
bool upgradeSalaryHeads(QSqlDatabase& db, QString* error, QStringList* notes)
{
    // All rows are read into memory before anything is written. Heads trade ids during the
    // upgrade, so an UPDATE of one row may overwrite values that another id still needs.
    QHash<int, SalaryHead> stored;
    Sql sql(db);
    if (!sql.forEach(QStringLiteral("SELECT Id, Type, ScrColName, PrintName, IsPrint, StrRow, StrCol, FieldName FROM SalaryPrint"),
                     {}, [&](const QSqlQuery& q) {
                         stored.insert(q.value(0).toInt(),
                                       {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                                        q.value(4).toInt() != 0, q.value(5).toInt(), q.value(6).toInt(), q.value(7).toString()});
                     })) {
        if (error)
            *error = QStringLiteral("SalaryPrint: ") + sql.error();
        return false;
    }
    // When each seed's id already holds that seed's group and field there is nothing to move, and
    // the function ends without a write. Differing names, switches or cells do not count here, nor
    // do additional rows under other ids.
    bool current = true;
    for (const Seed& s : Seeds) {
        const auto it = stored.constFind(s.id);
        current = current && it != stored.constEnd() && headKey(it->type, it->fieldName) == headKey(s.type, QLatin1String(s.field));
    }
    if (current)
        return true;
    QHash<QString, SalaryHead> byKey;
    for (const SalaryHead& h : std::as_const(stored))
        byKey.insert(headKey(h.type, h.fieldName), h);
    // Equal sizes of byKey and stored prove that no two rows share a key, as a duplicate would
    // have collapsed in the hash. With the row count, the ids and the keys all matching the seeds,
    // the stored rows are the same heads in another arrangement.
    bool same = stored.size() == int(std::size(Seeds)) && byKey.size() == stored.size();
    for (const Seed& s : Seeds)
        same = same && stored.contains(s.id) && byKey.contains(headKey(s.type, QLatin1String(s.field)));
    // Unknown heads are not an error: the function adds a note when the caller wants one, changes
    // nothing and reports success.
    if (!same) {
        if (notes)
            *notes << QStringLiteral("SalaryPrint: the salary heads are not the ones this program fills in, so they are "
                                     "left as stored; the slips print the head with Id 12 at E8 and the one with Id 25 at F12");
        return true;
    }
    QList<SalaryHead> groups[4];
    for (const Seed& s : Seeds) {
        // The lookup goes by key and not by id. If the earnings total is stored at 12 and overtime
        // elsewhere, the seed with id 12 finds the overtime row and brings its printed name and
        // switch along. Id, screen name and field come from the seed.
        const SalaryHead& was = byKey.value(headKey(s.type, QLatin1String(s.field)));
        groups[s.type].append({s.id, s.type, QString::fromLatin1(s.screen), was.printName, was.isPrint, was.strRow, was.strCol,
                               QString::fromLatin1(s.field)});
    }
    // General heads keep the stored cell copied above; for the other two groups the placement
    // replaces it. Placing must come before the values are bound, as the new cells are part of
    // them.
    for (int type = GeneralHead; type <= DeductionHead; ++type) {
        placeSalaryHeads(groups[type], type);
        // Only a head whose values change is written: the upgrade tells how many rows
        // it brought up to date, and a head already in its place is not one of them.
        // The names compare exactly, a change of letter case being a change too.
        for (const SalaryHead& h : std::as_const(groups[type])) {
            const QVariantList values{h.type, h.scrColName, h.printName, h.isPrint ? 1 : 0, h.strRow, h.strCol, h.fieldName};
            // IS NOT treats NULL as a comparable value, so a stored NULL counts as different,
            // where <> would yield NULL and skip the row. The values are bound twice around the
            // id: seven to set, one id, seven to compare, in the order of the placeholders.
            if (!sql.exec(QStringLiteral("UPDATE SalaryPrint SET Type = ?, ScrColName = ?, PrintName = ?, IsPrint = ?, "
                                         "StrRow = ?, StrCol = ?, FieldName = ? WHERE Id = ? AND (Type IS NOT ? "
                                         "OR ScrColName IS NOT ? COLLATE BINARY OR PrintName IS NOT ? COLLATE BINARY "
                                         "OR IsPrint IS NOT ? OR StrRow IS NOT ? OR StrCol IS NOT ? "
                                         "OR FieldName IS NOT ? COLLATE BINARY)"),
                          values + QVariantList{h.id} + values)) {
                if (error)
                    *error = QStringLiteral("SalaryPrint: ") + sql.error();
                return false;
            }
        }
    }
    return true;
}
} // namespace

// The order by Id matters beyond display, because placeSalaryHeads gives out cells in list order.
// The output list is emptied first, so earlier contents are gone even when the read fails.
bool readSalaryHeads(const QSqlDatabase& db, int type, QList<SalaryHead>* out, QString* error)
{
    out->clear();
    Sql sql(db);
    const bool ok = sql.forEach(QStringLiteral("SELECT Id, Type, ScrColName, PrintName, IsPrint, StrRow, StrCol, FieldName "
                                               "FROM SalaryPrint WHERE Type = ? ORDER BY Id"),
                                {type}, [&](const QSqlQuery& q) {
                                    SalaryHead h;
                                    h.id = q.value(0).toInt();
                                    h.type = q.value(1).toInt();
                                    h.scrColName = q.value(2).toString();
                                    h.printName = q.value(3).toString();
                                    h.isPrint = q.value(4).toInt() != 0;
                                    h.strRow = q.value(5).toInt();
                                    h.strCol = q.value(6).toInt();
                                    h.fieldName = q.value(7).toString();
                                    out->append(h);
                                });
    if (!ok && error)
        *error = sql.error();
    return ok;
}

// Fills two rows of seven cells per group in list order, rows 6 and 8 for earnings, 10 and 12 for
// deductions. The counter j counts printed heads: the eighth has j = 7, so it goes to the second
// row, column 7 % 7 + 1 = 1. Fifteen printed heads in one group would start to reuse cells of the
// second row.
void placeSalaryHeads(QList<SalaryHead>& heads, int type)
{
    int j = 0;
    for (SalaryHead& h : heads) {
        // A hidden earning or deduction head loses its cell and does not advance j, so later heads
        // close the gap. A hidden general head keeps its cell, which is still there when it is
        // switched on again.
        if (!h.isPrint) {
            if (type != GeneralHead)
                h.strRow = h.strCol = 0;
            continue;
        }
        if (type == EarningHead) {
            // Overtime takes E8 but still uses up a count. With all earnings printed it stands at
            // j = 3, so column 4 of row 6 stays empty and conveyance follows in column 5. The last
            // head, the total, has j = 10 and lands in D8, just before the reserved cell.
            if (h.id == 12) {
                h.strRow = 8;
                h.strCol = 5;
            } else {
                h.strRow = j > 6 ? 8 : 6;
                h.strCol = j % 7 + 1;
            }
        } else if (type == DeductionHead) {
            // The same scheme for the loan: with all twelve deductions printed the total has j =
            // 11 and takes E12, so the counted cells stop short of F12.
            if (h.id == 25) {
                h.strRow = 12;
                h.strCol = 6;
            } else {
                h.strRow = j > 6 ? 12 : 10;
                h.strCol = j % 7 + 1;
            }
        }
        ++j;
    }
}

// Stops at the first blank name, looking through earnings, then deductions, then general heads.
// The refusal carries the head's group and its index in that group's list, so the caller can find
// the entry. Heads that are switched off need a name as well.
HeadRefusal salaryHeadsRefusal(const QList<SalaryHead>& earnings, const QList<SalaryHead>& deductions,
                               const QList<SalaryHead>& general)
{
    for (const QList<SalaryHead>* group : {&earnings, &deductions, &general})
        for (int i = 0; i < group->size(); ++i) {
            const SalaryHead& h = group->at(i);
            if (h.printName.trimmed().isEmpty())
                return {QStringLiteral("Please enter the Print name for '") + h.scrColName + QStringLiteral("' in ")
                            + groupName(h.type),
                        h.type, i};
        }
    return {};
}

// The lists are taken by value because placement changes their cells; the caller's own lists keep
// the old ones and have to be read again to show the new.
QString saveSalaryHeads(const QSqlDatabase& db, QList<SalaryHead> general, QList<SalaryHead> earnings,
                        QList<SalaryHead> deductions)
{
    const HeadRefusal refusal = salaryHeadsRefusal(earnings, deductions, general);
    if (!refusal.text.isEmpty())
        return refusal.text;
    placeSalaryHeads(general, GeneralHead);
    placeSalaryHeads(earnings, EarningHead);
    placeSalaryHeads(deductions, DeductionHead);
    Tx tx(db);
    if (!tx.ok())
        return tx.error();
    Sql sql(db, true);
    for (const QList<SalaryHead>* group : {&general, &earnings, &deductions})
        for (const SalaryHead& h : *group)
            if (!sql.exec(QStringLiteral("UPDATE SalaryPrint SET PrintName = ?, IsPrint = ?, StrRow = ?, StrCol = ? WHERE Id = ?"),
                          {h.printName, h.isPrint ? 1 : 0, h.strRow, h.strCol, h.id}))
                return sql.error();
    if (!tx.commit())
        return tx.error().isEmpty() ? QStringLiteral("The salary heads were not stored.") : tx.error();
    return QString();
}

// The employee's name and joining date are accepted without looking at the Salary table; any other
// field must be one of its columns, in whatever letter case. If the table does not exist the
// record is empty and the answer is false.
bool isPrintableField(const QSqlDatabase& db, const QString& fieldName)
{
    if (fieldName.compare(QLatin1String("StaffName"), Qt::CaseInsensitive) == 0
        || fieldName.compare(QLatin1String("DOJ"), Qt::CaseInsensitive) == 0)
        return true;
    const QSqlRecord rec = db.record(QStringLiteral("Salary"));
    for (int i = 0; i < rec.count(); ++i)
        if (rec.fieldName(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TableDef salaryPrintTable()
{
    TableDef t{"SalaryPrint",
               {{"Id", col::Int}, {"Type", col::Int}, {"ScrColName", col::Text}, {"PrintName", col::Text},
                {"IsPrint", col::Bool}, {"StrRow", col::Int}, {"StrCol", col::Int}, {"FieldName", col::Text}},
               "PRIMARY KEY (Id)"};
    // Default rows pass through the same placement as a save, with all heads printed, so saving an
    // untouched table gives the same cells again. The literal 1 written for IsPrint matches the
    // true set here.
    QList<SalaryHead> groups[4];
    for (const Seed& s : Seeds)
        groups[s.type].append({s.id, s.type, QString::fromLatin1(s.screen), QString::fromLatin1(s.print), true, s.row, s.col,
                               QString::fromLatin1(s.field)});
    for (int type = GeneralHead; type <= DeductionHead; ++type) {
        placeSalaryHeads(groups[type], type);
        for (const SalaryHead& h : groups[type])
            t.rows << QVariantList{h.id, h.type, h.scrColName, h.printName, 1, h.strRow, h.strCol, h.fieldName};
    }
    // Rows missing from an older year database are added on upgrade; the user's
    // names and switches stay, with their heads wherever an earlier program put them.
    t.upsertRows = true;
    t.upgrade = upgradeSalaryHeads;
    return t;
}

} // namespace velto::hr
