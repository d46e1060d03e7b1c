#include "views/historytext.h"

#include "core/platform/dates.h"
#include "core/platform/textnumber.h"

namespace velto::views {

QString dayText(const QVariant& v)
{
    const QDate d = storedDate(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}

QString numberText(const QVariant& v) { return storedNumberText(v); }

Decimal decimalOf(const QVariant& v) { return v.isNull() ? Decimal() : Decimal::fromVariant(v); }

} // namespace velto::views
