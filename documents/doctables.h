#pragma once
// The table declarations the trade documents share: the three tables of every
// kind of order (header, lines, draw log) and the column groups delivery and
// receipt documents carry alike. Each subsystem still declares its own tables in
// its schema module, naming them and adding its own columns here; the columns come
// out in the order given, so a declaration keeps its stored layout.
#include "core/platform/schema.h"

namespace velto::doctables {

// An order header: POId, PONo, PODate, PODateT, the party column, CostCntrId,
// POTally, cancl, IsOpenPO, then the kind's columns; keyed by POId and indexed as
// "<name>_<indexSuffix>" by party and number.
TableDef orderTable(const QString& name, const QString& partyColumn, const QString& indexSuffix,
                    const QList<ColumnDef>& more);

// Order lines: POId, SlNo, ItemId, then the kind's columns; keyed by POId and SlNo
// and indexed as "<name>_Item" by item.
TableDef orderLinesTable(const QString& name, const QList<ColumnDef>& more);

// The log of the order-line quantities each document drew (docKey), so that a
// draw can be given back exactly; indexed as "<name>_Order" by order.
TableDef orderTrackTable(const QString& name, const QString& docKey);

// The particulars texts typed on delivery lines, each kept once.
TableDef particularsTable(const QString& name);

// A delivery document's leading columns: its key, the party, DcNo, girno (of the
// type given), DcDate, DcDateT.
QList<ColumnDef> deliveryHeadColumns(const QString& key, const QString& partyColumn, const char* girnoType);
// Delivery lines: the key, SlNo, ProductId, ItemId, Qty, DcRowRem, the kind's
// columns, then the Rate and Discount its invoice writes; keyed by key and SlNo.
TableDef deliveryLinesTable(const QString& name, const QString& key, const QList<ColumnDef>& more);

// What an order line orders: UOM, Qty, Rate, Discount.
QList<ColumnDef> orderLineValueColumns();

// An offer's columns after its party, number and date (quotations and enquiries):
// RefEnqNo, RefEnqDate, MfgORLab, Remark, NoOfItems, Body, TotVal.
QList<ColumnDef> offerColumns();
// Offer lines: the key, SlNo, ItemId, UOM, MOQ, Rate (the amount is always MOQ x
// Rate and is not stored); keyed by key and SlNo and indexed as "<name>_Item".
TableDef offerLinesTable(const QString& name, const QString& key);

// The order a delivery or receipt is made against: PONo, PODate, PODateT.
QList<ColumnDef> orderReferenceColumns();
// Transport, VehicleNo, TransFrom, TransTo and the document's remark DcRem.
QList<ColumnDef> transportColumns();
// The excise removal and Form VAT 515 delivery-note columns, Form39No of the type given.
QList<ColumnDef> removalColumns(const char* form39NoType);
// A delivery line's rejection: RejQty, RewQty, RejRowRem.
QList<ColumnDef> rejectionLineColumns();

} // namespace velto::doctables
