/*
 * Fills the pay slips and the two parts of Form 22 for one salary month. Each of the three
 * functions reads its salary rows first, returns 0 with the sheet untouched when there are none,
 * and otherwise writes into fixed places of a prepared sheet and returns the number of employees.
 * A failed query throws print::PrintError instead, so 0 does not stand for an error. The slips
 * take the position of each value from the SalaryPrint table, while the two registers have their
 * columns in the code.
 */
#include "hr/screens/salaryprints.h"

#include "core/platform/dates.h"
#include "core/platform/decimal.h"
#include "core/platform/sql.h"
#include "hr/payslip.h"
#include "hr/salaryheads.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velto::hr {

namespace {

// Every row of the query by column name (letter case ignored through lower-case keys).
QList<QVariantMap> readRows(const QSqlDatabase& db, const QString& sqlText, const QVariantList& params)
{
    // Columns of the same name would overwrite each other in the map. That is why the queries with
    // s.* give the joined staff columns aliases such as StaffName_.
    Sql sql(db);
    QList<QVariantMap> rows;
    if (!sql.forEach(sqlText, params, [&](const QSqlQuery& q) {
            const QSqlRecord rec = q.record();
            QVariantMap m;
            for (int i = 0; i < rec.count(); ++i)
                m.insert(rec.fieldName(i).toLower(), rec.value(i));
            rows.append(m);
        }))
        throw print::PrintError(sql.error());
    return rows;
}

// A name the query did not return gives the same empty value as a null, so a misspelt column
// prints as blank or zero and raises no error.
QVariant field(const QVariantMap& row, const QString& name) { return row.value(name.toLower()); }
Decimal amount(const QVariantMap& row, const char* name)
{
    const QVariant v = field(row, QString::fromLatin1(name));
    return v.isNull() ? Decimal() : Decimal::fromVariant(v);
}
QString dayText(const QVariant& v)
{
    const QDate d = storedDate(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The company's texts, and the register heading as a text box shows it.
QString companyText(const QSqlDatabase& db, const char* column)
{
    // A column name cannot be bound as a parameter and goes into the statement's text, so callers
    // pass literals from the code.
    Sql sql(db);
    const QVariant v = sql.scalar(QStringLiteral("SELECT %1 FROM Misc").arg(QString::fromLatin1(column)));
    if (sql.failed())
        throw print::PrintError(sql.error());
    return v.toString();
}

QString registerHead(const QSqlDatabase& db)
{
    QString t = companyText(db, "PrintShortAddr");
    return t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// A null leaves the cell as the sheet has it. Only values the database gives as numbers are
// written as numbers: a text column holding "0012" stays text and keeps its zeros.
void putValue(print::Sheet& sheet, int row, int col, const QVariant& v)
{
    if (v.isNull())
        return;
    bool number = false;
    v.toString().toDouble(&number);
    if (number && v.typeId() != QMetaType::QString)
        sheet.setNumber(row, col, Decimal::fromVariant(v));
    else
        sheet.setText(row, col, v.toString());
}

} // namespace

// The heads are read and checked before the sheet is touched, then the blocks are copied, then the
// values are written. A page break goes in before slips 4, 7, 10 and so on; for slip 4 that is row
// 18 * 3 + 1 = 55.
int fillPaySlips(const QSqlDatabase& db, SalaryMonth when, print::Sheet& sheet)
{
    const QList<QVariantMap> slips = readRows(
        db,
        QStringLiteral("SELECT s.*, st.StaffName AS StaffName_, st.DOJ AS DOJ_ FROM Salary s LEFT JOIN staff st "
                       "ON st.StaffId = s.StaffId WHERE s.SalMonth = ? AND s.SalYear = ? ORDER BY s.StaffId"),
        {when.month, when.year});
    if (slips.isEmpty())
        return 0;
    QList<SalaryHead> heads;
    for (const QVariantMap& h : readRows(db,
                                         QStringLiteral("SELECT Id, Type, PrintName, StrRow, StrCol, FieldName FROM SalaryPrint "
                                                        "WHERE IsPrint = 1 ORDER BY Type, Id"),
                                         {})) {
        SalaryHead head;
        head.id = field(h, "Id").toInt();
        head.type = field(h, "Type").toInt();
        head.printName = field(h, "PrintName").toString();
        head.strRow = field(h, "StrRow").toInt();
        head.strCol = field(h, "StrCol").toInt();
        head.fieldName = field(h, "FieldName").toString();
        // The field name comes from a table, so it is checked against the salary first; one
        // unknown name stops the whole print and is named in the message.
        if (!isPrintableField(db, head.fieldName))
            throw print::PrintError(QStringLiteral("The salary head \"%1\" prints \"%2\", which the salary does not have.")
                                        .arg(head.printName, head.fieldName));
        // A head placed outside the slip block would write into the next slip.
        if (head.strRow < 1 || head.strCol < 1 || head.strRow + (head.type == GeneralHead ? 0 : 1) > SlipRows)
            continue;
        heads.append(head);
    }
    // The lines are parted at the carriage return, so the second still begins with its line feed,
    // removed below. A heading of one line leaves A2 empty.
    const QStringList printHead = companyText(db, "PrintHead").split(QLatin1Char('\r'));
    sheet.setText(QStringLiteral("A1"), printHead.value(0).trimmed());
    sheet.setText(QStringLiteral("A2"), printHead.value(1).remove(QLatin1Char('\n')).trimmed());
    sheet.setText(QStringLiteral("E3"), salaryMonthName(when.month));
    sheet.setNumber(QStringLiteral("G3"), double(when.year));
    // One 18-row block per slip, ascending StaffId from the top, each with the heading.
    // (Appended below the last block: nothing under it moves.)
    for (int k = 1; k < slips.size(); ++k)
        sheet.copyRows(1, SlipRows, k * SlipRows + 1);
    // Values are written only after every block is copied. Copying a filled first block would
    // carry its figures along, and putValue would leave them standing wherever the next employee
    // has a null.
    for (int k = 0; k < slips.size(); ++k) {
        const QVariantMap& s = slips.at(k);
        // Rows before this slip: for the third slip 36, so a head placed at row 5 lands on row 41.
        const int top = k * SlipRows;
        for (const SalaryHead& h : std::as_const(heads)) {
            const int row = top + h.strRow;
            const QString name = h.fieldName.toLower();
            if (name == QLatin1String("staffname")) {
                sheet.setText(row, h.strCol, field(s, QStringLiteral("StaffName_")).toString());
            } else if (name == QLatin1String("doj")) {
                sheet.setText(row, h.strCol, dayText(field(s, QStringLiteral("DOJ_"))));
            } else if (name == QLatin1String("loanbalb4")) {
                // Printed as the balance left after this month's deduction: 5000 before and 1000
                // deducted gives 4000.
                sheet.setText(row, h.strCol, h.printName);
                sheet.setNumber(row + 1, h.strCol, amount(s, "LoanBalB4") - amount(s, "LoanAmtDed"));
            } else if (h.type == GeneralHead) {
                putValue(sheet, row, h.strCol, field(s, h.fieldName));
            } else {
                // The name stands on the head's row and the value on the one below, hence the
                // extra row in the placement test above: at row 18 the value would fall on row 19,
                // the next slip's first.
                sheet.setText(row, h.strCol, h.printName);
                putValue(sheet, row + 1, h.strCol, field(s, h.fieldName));
            }
        }
    }
    // Three slips to a page.
    for (int j = 4; j <= slips.size(); ++j)
        if ((j - 1) % 3 == 0)
            sheet.addRowBreak(SlipRows * (j - 1) + 1);
    return int(slips.size());
}

// The parameters are bound year first here and month first in the other two functions; each list
// must follow the order of its own query.
int fillForm22Part1(const QSqlDatabase& db, SalaryMonth when, print::Sheet& sheet)
{
    // One query: every employee's own day codes, also when one has no attendance row.
    const QList<QVariantMap> rows = readRows(
        db,
        QStringLiteral("SELECT st.StaffName, s.StaffId, st.DOJ, a.LDetail, s.DaysPresent + s.LeaveDays AS Paid "
                       "FROM Salary s LEFT JOIN staff st ON st.StaffId = s.StaffId LEFT JOIN Attendance a "
                       "ON a.Year = s.SalYear AND a.MonthId = s.SalMonth AND a.StaffId = s.StaffId "
                       "WHERE s.SalYear = ? AND s.SalMonth = ? ORDER BY s.StaffId"),
        {when.year, when.month});
    if (rows.isEmpty())
        return 0;
    sheet.setNumber(QStringLiteral("C5"), double(when.year));
    sheet.setText(QStringLiteral("C7"), QLocale(QLocale::English).standaloneMonthName(when.month));
    sheet.setTextBoxText(QStringLiteral("PrintHead"), registerHead(db));
    int r = 11;
    for (const QVariantMap& row : rows) {
        sheet.setNumber(r, 1, double(r - 10));
        sheet.setText(r, 2, field(row, "StaffName").toString());
        sheet.setNumber(r, 5, double(field(row, "StaffId").toInt()));
        sheet.setText(r, 6, dayText(field(row, "DOJ")));
        // Padded or cut to exactly 31 characters, so that codes.at stays in range also for a short
        // text or a missing attendance row. Day 1 goes to column 8 and day 31 to column 38.
        const QString codes = field(row, "LDetail").toString().leftJustified(31, QLatin1Char(' '), true);
        for (int d = 0; d < 31; ++d)
            if (codes.at(d) != QLatin1Char(' '))
                sheet.setText(r, 8 + d, QString(codes.at(d)));
        sheet.setNumber(r, 39, amount(row, "Paid"));
        ++r;
    }
    // After the loop r is one past the last employee: three of them fill rows 11 to 13 and leave r
    // at 14, so the ranges end at r - 1.
    sheet.setAlignment(print::Range(11, 8, r - 1, 38), print::HAlign::Center);
    // A long name wraps in its column, the row growing: the days fill the page's width.
    sheet.setWrap(print::Range(11, 2, r - 1, 2), true);
    sheet.setBorders(print::Range(11, 1, r - 1, 40), print::EdgeAll);
    return int(rows.size());
}

int fillForm22Part2(const QSqlDatabase& db, SalaryMonth when, print::Sheet& sheet)
{
    const QList<QVariantMap> rows = readRows(
        db,
        QStringLiteral("SELECT s.*, st.StaffName AS StaffName_, st.FatherHusbName AS Father_, st.pfcodeNo AS Pf_, "
                       "st.ESIcodeNo AS Esi_ FROM Salary s LEFT JOIN staff st ON st.StaffId = s.StaffId "
                       "WHERE s.SalMonth = ? AND s.SalYear = ? ORDER BY s.StaffId"),
        {when.month, when.year});
    if (rows.isEmpty())
        return 0;
    sheet.setNumber(QStringLiteral("D2"), double(when.year));
    sheet.setText(QStringLiteral("D4"), salaryMonthName(when.month));
    sheet.setTextBoxText(QStringLiteral("PrintHead"), registerHead(db));
    // The order is the column order: entry i goes to column 7 + i, so OT at index 9 falls in
    // column 16 (P), which gets its own format below. An entry added or moved also shifts the
    // columns after it and needs the loop's bound of 20 changed.
    const char* const amounts[] = {"WorkingDays", "DaysPresent", "EarnedBasic", "EarnedDA", "EarnedHRA", "EarnedConveyance",
                                   "MedicalAllow", "EarnedAttBonus", "EarnedSplAllow", "OT", "EarnedOT", "MiscEarning",
                                   "otherAllow", "TotalEarnings", "EarnedESI", "EarnedPF", "PT", "TDS", "Society",
                                   "Insurance"};
    int k = 0;
    for (const QVariantMap& s : rows) {
        // The row uses k before it is raised and the serial number uses it after: the first
        // employee stands in row 8 with number 1.
        const int r = 8 + k++;
        sheet.setNumber(r, 1, double(k));
        sheet.setNumber(r, 2, double(field(s, "StaffId").toInt()));
        sheet.setText(r, 3, field(s, "StaffName_").toString());
        sheet.setText(r, 4, field(s, "Father_").toString());
        sheet.setText(r, 5, field(s, "Pf_").toString());
        sheet.setText(r, 6, field(s, "Esi_").toString());
        for (int i = 0; i < 20; ++i)
            sheet.setNumber(r, 7 + i, amount(s, amounts[i]));  // G to Z
        // Advance and loan deduction share one column; the next one holds the loan balance left
        // after that deduction.
        sheet.setNumber(r, 27, amount(s, "SalAdvance") + amount(s, "LoanAmtDed"));
        sheet.setNumber(r, 28, amount(s, "LoanBalB4") - amount(s, "LoanAmtDed"));
        sheet.setNumber(r, 29, amount(s, "Fines"));
        sheet.setNumber(r, 30, amount(s, "DamageLoss"));
        sheet.setNumber(r, 31, amount(s, "OtherDed"));
        sheet.setNumber(r, 32, amount(s, "TotalDed"));
        sheet.setNumber(r, 33, amount(s, "NetPay"));
        sheet.setNumber(r, 34, amount(s, "PaidAmt"));
    }
    const int n = int(rows.size());
    // Rupees in lakhs from the earned basic on; the overtime hours (P) stay plain.
    sheet.setNumberFormat(print::Range(8, 9, 7 + n, 34), QStringLiteral("#,##,##0.00"));
    // Must follow the wider format, which also covers column 16 and would otherwise replace this
    // one.
    sheet.setNumberFormat(print::Range(8, 16, 7 + n, 16), QStringLiteral("0.00"));
    sheet.setBorders(print::Range(6, 1, 7 + n, 35), print::EdgeAll);
    // The last employee stands in row n + 7, so three rows stay free above the signature line.
    sheet.setText(n + 11, 20, QStringLiteral("Signature of the Occupier / Principal Employer / Authorised Signatory"));
    return n;
}

} // namespace velto::hr
