/*
 * Holds the rules of the periodic schedules without touching the database: the limits of each
 * kind, the due test, the packing and unpacking of Descr, and the check of a typed row. checkRow
 * applies the same limits that isDue relies on.
 */
#include "maintenance/schedules.h"

#include "core/platform/clsprod.h"

namespace velto::maintenance {

namespace {
// Indexed by kind - 1. Monthly stops at 28 and Fortnightly at 13, whose second day is 28, so each
// scheduled day exists even in February.
constexpr int Limits[KindCount] = {7, 13, 28, 3, 6, 12};
bool known(int kind) { return kind >= 1 && kind <= KindCount; }
} // namespace

int scheduleLimit(int kind) { return known(kind) ? Limits[kind - 1] : 0; }

bool byMonth(int kind) { return kind == Quarterly || kind == BiAnnual || kind == Annual; }

QString limitHelp(int kind)
{
    switch (kind) {
    case Weekly: return QStringLiteral("Scheduled Day must be between 1 and 7 (1-Sunday 7-Saturday)");
    case Fortnightly: return QStringLiteral("Scheduled Day must be between 1 and 13");
    case Monthly: return QStringLiteral("Scheduled Day must be between 1 and 28");
    case Quarterly: return QStringLiteral("Scheduled Month must be between 1 and 3 (1-January 3-March)");
    case BiAnnual: return QStringLiteral("Scheduled Month must be between 1 and 6 (1-January 6-June)");
    case Annual: return QStringLiteral("Scheduled Month must be between 1 and 12 (1-January 12-December)");
    default: return QString();
    }
}

QString kindName(int kind)
{
    static const char* const names[KindCount] = {"Weekly", "Fortnightly", "Monthly", "Quarterly", "Bi-Annual", "Annual"};
    return known(kind) ? QString::fromLatin1(names[kind - 1]) : QString();
}

// Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
int weekdayNumber(const QDate& day)
{
    // Qt counts Monday 1 to Sunday 7.
    return day.dayOfWeek() % 7 + 1;
}

bool isDue(int kind, int b, const QDate& day)
{
    if (b <= 0 || !day.isValid())
        return false;
    const int dom = day.day();
    const int month = day.month();
    const bool first = dom == 1;
    switch (kind) {
    case Weekly: return weekdayNumber(day) == b;
    // Two days a month, 15 apart: 5 falls due on the 5th and the 20th.
    case Fortnightly: return dom == b || dom == b + 15;
    case Monthly: return dom == b;
    // Due on the first of the month only: 2 means 1 February, 1 May, 1 August and 1 November.
    case Quarterly: return first && (month == b || month == b + 3 || month == b + 6 || month == b + 9);
    case BiAnnual: return first && (month == b || month == b + 6);
    case Annual: return first && month == b;
    default: return false;
    }
}

QString composeDescr(const QString& text, const QString& number)
{
    return text + ScheduleFieldSeparator + number + ScheduleFieldSeparator;
}

QString descrText(const QString& descr)
{
    return clsProd::Str_Split_Using_Separator(descr, QString(ScheduleFieldSeparator), 1);
}

int descrNumber(const QString& descr)
{
    const QString field = clsProd::Str_Split_Using_Separator(descr, QString(ScheduleFieldSeparator), 2).trimmed();
    bool ok = false;
    const int n = field.toInt(&ok);
    // Negative numbers also become 0, which isDue treats as never due.
    return ok && n > 0 ? n : 0;
}

QString cleanScheduleText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Line breaks and tabs are control characters too, so the stored text is a single line.
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            out.append(c);
    return out;
}

int cellNumber(const QString& digits)
{
    const QString t = digits.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

RowCheck checkRow(int kind, const QString& text, const QString& number)
{
    const int n = cellNumber(number);
    // An unreadable number is -1, not 0, so with an empty text it is refused instead of being
    // cleared.
    if (text.isEmpty())
        return n == 0 ? RowCheck::AcceptClearing : RowCheck::EmptyText;
    // An unknown kind has the limit 0, so no number passes for it.
    if (n == 0 || n < 0 || n > scheduleLimit(kind))
        return RowCheck::OutOfRange;
    return RowCheck::Accept;
}

} // namespace velto::maintenance
