#pragma once
// The goods received note print run the GRN screens share: the grid must hold lines
// and the print's rows per page must fit the sheet; the screen then fills the
// print's data from what it shows (saved or not), and the template's workbook
// filled with it (documents/grnprint.h) is previewed. Each screen keeps its template,
// its print topic, its party and how its lines are priced.
#include "documents/grnprint.h"

#include <optional>

namespace velto {

class DocumentScreen;

// The rows per page of the topic's print; empty, the user told why, when the grid
// has no lines, the rows are not set or the sheet cannot take them.
std::optional<int> grnPrintRows(DocumentScreen& screen, const QString& topic);

// A grid line as printed: Sl.No, code and name from the grid's first three columns,
// the item's unit, Qty D.N and Qty Recd. ("Qty Recd." as shown) from the given
// columns; priced by no order (an invalid rate) until the screen prices it.
GrnPrintData::Line grnPrintLine(DocumentScreen& screen, int row, qint64 itemId, int dnCol, int recdCol);

// Fills the template's workbook and previews it; a print error is logged and told.
void previewGrnPrint(DocumentScreen& screen, const QString& templ, const GrnPrintData& d, int rowsPerPage);

} // namespace velto
