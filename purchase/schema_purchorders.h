#pragma once
// The order and receipt columns of the purchase tables: the purchase order's own
// columns, and the goods received note with the columns its store credit note and
// the vendor's invoice write on it.
#include "core/platform/schema.h"

namespace velto {
QList<ColumnDef> purchOrderColumns();
QList<ColumnDef> purchaseColumns();
QList<ColumnDef> purchaseLineColumns();
} // namespace velto
