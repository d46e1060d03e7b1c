#pragma once
// The stock traces (Trak): comma-joined pairs of a row id and a quantity, such as
// "1012,5,1020,2.5". A lot's trace lists (issue id, quantity drawn by that issue),
// an issue line's trace (receipt id of the lot, quantity drawn from it), both in
// draw order. Quantities are written exactly, as plain decimal text.
#include "core/platform/decimal.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace velto::stock {

struct TracePair {
    qint64 id = 0;
    Decimal qty;
    bool operator==(const TracePair&) const = default;
};

using PairList = QList<TracePair>;

// The text of a trace; an empty list gives a null variant (the column holds Null
// until the first draw and again after the last reversal).
QVariant traceValue(const PairList& pairs);
QString traceText(const PairList& pairs);
// Reads a stored trace whole. Null and empty give an empty list; a text that is not
// a list of (positive id, positive quantity) pairs gives nullopt.
std::optional<PairList> parseTrace(const QVariant& stored);

} // namespace velto::stock
