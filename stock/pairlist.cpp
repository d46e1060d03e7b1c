/*
 * Turns stock traces into comma-joined text and back. Reading is all or nothing: one bad field
 * rejects the whole trace, so a caller never gets part of a draw list.
 */
#include "stock/pairlist.h"

#include "core/platform/textnumber.h"

#include <QStringList>

namespace velto::stock {

QString traceText(const PairList& pairs)
{
    QString out;
    out.reserve(pairs.size() * 12);
    for (const TracePair& p : pairs) {
        if (!out.isEmpty())
            out += QLatin1Char(',');
        out += QString::number(p.id);
        out += QLatin1Char(',');
        out += p.qty.toPlainString();
    }
    return out;
}

QVariant traceValue(const PairList& pairs)
{
    if (pairs.isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return traceText(pairs);
}

std::optional<PairList> parseTrace(const QVariant& stored)
{
    PairList out;
    if (stored.isNull())
        return out;
    const QString text = stored.toString().trimmed();
    if (text.isEmpty())
        return out;
    const QStringList fields = text.split(QLatin1Char(','));
    // "1012,5,1020,2.5" has four fields and gives two pairs; "1012,5,1020" has an id without a
    // quantity and is refused.
    if (fields.size() % 2 != 0)
        return std::nullopt;
    out.reserve(fields.size() / 2);
    for (int i = 0; i < fields.size(); i += 2) {
        bool idOk = false;
        const qint64 id = fields[i].trimmed().toLongLong(&idOk);
        const Decimal qty = parseNumber(fields[i + 1], Blank::Refused);
        // Zero and negative values are refused as well as unreadable ones, though traceText would
        // write them.
        if (!idOk || id <= 0 || !qty.isValid() || qty <= Decimal())
            return std::nullopt;
        out.append({id, qty});
    }
    return out;
}

} // namespace velto::stock
