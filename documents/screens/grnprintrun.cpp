/*
 * Turns the lines shown in a document screen's grid into a printed goods received note. The row
 * check comes first, because its result is the rows per page that the preview later passes on to
 * fillGrnPrint. In between, lines are built one at a time from the grid and the Item table, and
 * nothing is kept here from one call to the next.
 */
#include "documents/screens/grnprintrun.h"

#include "core/platform/clsprod.h"
#include "core/ui/documentscreen.h"
#include "core/ui/flexgrid.h"
#include "documents/screens/screensteps.h"

namespace velto {

std::optional<int> grnPrintRows(DocumentScreen& screen, const QString& topic)
{
    return screensteps::printRowsPerPage(screen, *screen.msflex, topic, GrnPrintMaxRows,
                                         QStringLiteral("The rows per page (CurrRows) of the print ") + topic
                                             + QStringLiteral(" are %1; the goods received note's sheet takes at most %2. Enter a "
                                                              "smaller number in Print Info Details (Master -->My Company "
                                                              "Details, PrintInfo)."));
}

GrnPrintData::Line grnPrintLine(DocumentScreen& screen, int row, qint64 itemId, int dnCol, int recdCol)
{
    const FlexGrid& g = *screen.msflex;
    GrnPrintData::Line l;
    l.slNo = g.TextMatrix(row, 0).trimmed();
    l.code = g.TextMatrix(row, 1).trimmed();
    l.name = g.TextMatrix(row, 2).trimmed();
    // The unit comes from the item's record, not from the grid, so each line costs one query.
    l.unit = screen.prod().Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemId = ?"), {itemId}).trimmed();
    l.dnQty = g.decimalAt(row, dnCol);
    l.qty = g.decimalAt(row, recdCol);
    l.qtyText = g.TextMatrix(row, recdCol).trimmed();
    l.rate = Decimal::invalid();
    return l;
}

void previewGrnPrint(DocumentScreen& screen, const QString& templ, const GrnPrintData& d, int rowsPerPage)
{
    // The lambda holds d and rowsPerPage by reference, so it is valid only while this call lasts.
    screensteps::previewPrint(screen, templ, [&](print::Workbook& wb) { fillGrnPrint(wb, d, rowsPerPage); });
}

} // namespace velto
