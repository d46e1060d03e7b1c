#pragma once
// The order and receipt columns of the purchase tables: the purchase order and its
// lines, the goods received note with the columns its store credit note and the
// vendor's invoice write on it, and the log of order quantities drawn by receipts.
#include "core/platform/schema.h"

namespace velto {
QList<ColumnDef> purchOrderColumns();
QList<ColumnDef> purchOrderLineColumns();
QList<ColumnDef> purchaseColumns();
QList<ColumnDef> purchaseLineColumns();
TableDef purchOrderTrackTable();
} // namespace velto
