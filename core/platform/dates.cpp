/*
 * Turns stored and typed date text into QDate and back, and builds the SQL that derives a
 * financial year from an ISO date column.
 */
#include "core/platform/dates.h"

#include <QDateTime>

namespace velto {

QDate storedDate(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Ten characters cover the date in either form, so a time of day after it is dropped.
    const QString text = v.toString().trimmed().left(10);
    const QDate d = QDate::fromString(text, Qt::ISODate);
    return d.isValid() ? d : QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

QString storedDayText(const QDate& day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00") : QString();
}

QDate typedDate(const QString& text)
{
    const QString t = text.trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate::fromString(t, QStringLiteral("d/M/yyyy"));
}

QString finYearSql(const QString& column)
{
    // The comparison yields 1 for months 01 to 03: 2027-03-31 gives 2027 - 1 = 2026.
    return QStringLiteral("(CAST(substr(%1, 1, 4) AS INTEGER) - (substr(%1, 6, 2) < '04'))").arg(column);
}

} // namespace velto
