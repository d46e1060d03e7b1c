#include "documents/screens/grnprintrun.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/documentscreen.h"
#include "core/ui/flexgrid.h"

namespace velto {

std::optional<int> grnPrintRows(DocumentScreen& screen, const QString& topic)
{
    if (!screen.msflex->hasDataRows()) {
        msgBox(QStringLiteral("No data to Print..."), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return std::nullopt;
    }
    const std::optional<int> perPage = requireRowsPerPage(screen.prod(), topic);
    if (!perPage)
        return std::nullopt;
    if (*perPage > GrnPrintMaxRows) {
        msgStop(QStringLiteral("The rows per page (CurrRows) of the print %1 are %2; the goods received note's sheet takes at most %3. "
                               "Enter a smaller number in Print Info Details (Master -->My Company Details, PrintInfo).")
                    .arg(topic)
                    .arg(*perPage)
                    .arg(GrnPrintMaxRows),
                session().msgtxt);
        return std::nullopt;
    }
    return perPage;
}

GrnPrintData::Line grnPrintLine(DocumentScreen& screen, int row, qint64 itemId, int dnCol, int recdCol)
{
    const FlexGrid& g = *screen.msflex;
    GrnPrintData::Line l;
    l.slNo = g.TextMatrix(row, 0).trimmed();
    l.code = g.TextMatrix(row, 1).trimmed();
    l.name = g.TextMatrix(row, 2).trimmed();
    l.unit = screen.prod().Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemId = ?"), {itemId}).trimmed();
    l.dnQty = g.decimalAt(row, dnCol);
    l.qty = g.decimalAt(row, recdCol);
    l.qtyText = g.TextMatrix(row, recdCol).trimmed();
    l.rate = Decimal::invalid();
    return l;
}

void previewGrnPrint(DocumentScreen& screen, const QString& templ, const GrnPrintData& d, int rowsPerPage)
{
    clsExcelPrint xl;
    if (!xl.open_workbook(templ))
        return;
    try {
        fillGrnPrint(*xl.ActiveWorkbook(), d, rowsPerPage);
    } catch (const print::PrintError& e) {
        screen.errorTail(e.message(), -1);
        msgBox(QStringLiteral("Printer Error !!!"), MsgButtons::Ok, MsgIcon::Exclamation, QString());
        return;
    }
    xl.PrintPreview(&screen);
}

} // namespace velto
