/*
 * Turns one stored Salary row into the lines of a pay slip. Column values are read as decimals,
 * formatted into right-aligned fields and collected in a string list that is joined with newlines
 * at the end. Parallel arrays supply the labels and columns of the earning and deduction rows, and
 * one flag taken from IsPF and IsESI decides whether the company heading and the separate PF and
 * ESI lines appear. Totals and net pay are printed as the row holds them and are not added up
 * again.
 */
#include "hr/payslip.h"

#include "core/platform/decimal.h"

#include <QStringList>

namespace velto::hr {

namespace {
// A column absent from the map gives an invalid QVariant, which also counts as null, so a missing
// or NULL column prints as zero.
Decimal value(const QVariantMap& row, const char* column)
{
    const QVariant v = row.value(QString::fromLatin1(column));
    return v.isNull() ? Decimal() : Decimal::fromVariant(v);
}

// An amount right-aligned in 8 characters; a wider one is printed whole.
QString amount(const Decimal& d) { return d.toString(2).rightJustified(8); }
// Day counts do without the two fixed decimals of amount() but share its width, so both kinds of
// line end in the same column.
QString count(const Decimal& d) { return d.toPlainString().rightJustified(8); }

// Half of the free space goes in front and nothing behind. The half is rounded to even: 15
// characters in 40 leave 25, and 12.5 gives 12 blanks; 13 characters leave 27, and 13.5 gives 14.
// Text wider than the width makes the pad negative, which qMax turns into no blanks.
QString centred(const QString& text, int width)
{
    const Decimal pad = roundHalfEven(Decimal(width - int(text.size())) / Decimal(2), 0);
    return QString(qMax(0, int(pad.wholePart())), QLatin1Char(' ')) + text;
}

QStringList lines(const QString& text)
{
    QString t = text;
    // The pair has to go before the lone CR; the other way round a CRLF would become two newlines
    // and add an empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// The index ties a name to its column, and BuildPaySlipText loops to a literal 10 here and 11 for
// deductions, so a new entry needs both arrays and the loop bound changed together. The order is
// that of the arrays ComputeSalary fills.
const char* const EarningNames[] = {"Basic", "D.A", "H.R.A", "Conveyance", "Medical Allowance", "Attendance Bonus",
                                    "Special Allowance", "Over Time", "Miscellenary Earnings", "Others"};
const char* const EarningColumns[] = {"EarnedBasic", "EarnedDA", "EarnedHRA", "EarnedConveyance", "MedicalAllow",
                                      "EarnedAttBonus", "SplAllow", "EarnedOT", "MiscEarning", "otherAllow"};
const char* const DeductionNames[] = {"E.S.I", "P.F", "P.T", "T.D.S", "Society", "Insurance", "Salary Advance",
                                      "Fines", "Damage/Loss", "Others", "Loan"};
const char* const DeductionColumns[] = {"EarnedESI", "EarnedPF", "PT", "TDS", "Society", "Insurance", "SalAdvance",
                                        "Fines", "DamageLoss", "OtherDed", "LoanAmtDed"};
} // namespace

QString salaryMonthName(int month)
{
    static const char* const names[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString BuildPaySlipText(const QVariantMap& row, const QString& staffName, const QString& printHead,
                         const QString& printShortAddr)
{
    QStringList out;
    auto line = [&](const char* label, const QString& field) { out << QString::fromLatin1(label) + field; };
    auto head = [&](const char* name, const Decimal& d) {
        // Longer names are cut at 26. Indent, name and colon make 3 + 26 + 2 = 31 characters, the
        // length of the fixed labels below, so the amounts line up.
        out << QStringLiteral("   ") + QString::fromLatin1(name).leftJustified(26, QLatin1Char(' '), true) + QStringLiteral(": ")
                + amount(d);
    };
    const bool statutory = value(row, "IsPF").raw() != 0 || value(row, "IsESI").raw() != 0;
    if (statutory) {
        const QString first = lines(printHead).value(0).trimmed();
        // A blank company name leaves out its line, while the place line below is added even when
        // no place was found.
        if (!first.isEmpty())
            out << centred(first, 40);
        // The place: the last line of the short address that is not blank.
        QString place;
        for (const QString& l : lines(printShortAddr))
            if (!l.trimmed().isEmpty())
                place = l.trimmed();
        out << centred(place, 41) << QString();
    }
    out << QStringLiteral("  pay Slip for the Month of ") + salaryMonthName(row.value(QStringLiteral("SalMonth")).toInt())
                + QLatin1Char(' ') + row.value(QStringLiteral("SalYear")).toString()
        << QString();
    out << QStringLiteral("  NAME  : ") + staffName << QString();
    out << QString(42, QLatin1Char('='));
    line("   Total Working Days        : ", count(value(row, "WorkingDays")));
    out << QString();
    line("   Total Worked Days         : ", count(value(row, "DaysPresent")));
    line("   Total Leave  Days         : ", count(value(row, "LeaveDays")));
    out << QString();
    // The slip's fixed lines carry the month's amounts of their heads; the grid's
    // rows beside them list every earning and deduction with its total.
    line("   Basic                     : ", amount(value(row, "EarnedBasic")));
    line("   OT                        : ", amount(value(row, "EarnedOT")));
    for (int i = 0; i < 10; ++i)
        head(EarningNames[i], value(row, EarningColumns[i]));
    head("TOTAL EARNINGS", value(row, "TotalEarnings"));
    line("   Attendance Bonus          : ", amount(value(row, "EarnedAttBonus")));
    out << QString();
    // This hides just the two fixed lines; the deduction rows further down list E.S.I and P.F
    // whatever the flag says.
    if (statutory) {
        line("   PF                        : ", amount(value(row, "EarnedPF")));
        line("   ESI                       : ", amount(value(row, "EarnedESI")));
    }
    line("   Prof. Tax                 : ", amount(value(row, "PT")));
    line("   Salary Advance            : ", amount(value(row, "SalAdvance")));
    line("   Loan Deduction            : ", amount(value(row, "LoanAmtDed")));
    for (int i = 0; i < 11; ++i)
        head(DeductionNames[i], value(row, DeductionColumns[i]));
    head("TOTAL DEDUCTIONS", value(row, "TotalDed"));
    out << QString();
    line("   Gross Salary              : ", amount(value(row, "TotalEarnings")));
    line("   Old Balance               : ", amount(value(row, "oldBal")));
    out << QString();
    line("   Nett Salary               : ", amount(value(row, "NetPay")));
    line("   Amount Paid               : ", amount(value(row, "PaidAmt")));
    out << QString(42, QLatin1Char('=')) << QString() << QString();
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace velto::hr
