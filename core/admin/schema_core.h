#pragma once
#include "core/platform/schema.h"

namespace velto {
// The start database: the list of financial years.
SchemaModule startSchemaModule();
// The application core's tables of the year database.
SchemaModule coreSchemaModule();

// The twelve export-unit columns kept by the export-unit details screen in the
// company settings row and in the rows of customers and vendors that are such units.
QList<ColumnDef> exportUnitColumns();

// The rows-per-page topics that the document prints look up in PrintInfo.
QStringList printTopics();
// The transaction screens that have a default store in StoreMAP, in display order.
QStringList storeMapScreens();
} // namespace velto
