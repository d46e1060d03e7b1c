#pragma once
// The print of a delivery challan, on plain paper ("\Xl\MFGDC.xlt") or on
// pre-printed stationery ("\Xl\MfgDcPre.xlt", which takes most header values in
// named text boxes). n lines a sheet from row 18, each sheet's quantity total in
// G38 with the unit of its last line, "Page k of m" in A51 when there are several
// sheets. Further sheets are copies of the filled first sheet "template".
#include "core/platform/decimal.h"
#include "core/print/printdoc.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velto::sales {

struct DcPrint {
    bool preFormat = false;
    QString printHead;  // Misc.PrintHead
    QString ourTin, ourKst, ourCst;
    QString custName;
    QString custAddr;
    QString vendorCode;
    QString partyTin, partyKst, partyCst;
    QString dcNo;       // as typed
    QDateTime dcDate;
    QString poNo;       // empty: no order line (no order of this customer)
    QDate poDate;
    QString transport, vehicleNo;
    QString remark;
    struct Line {
        QString slNo;
        QString particulars;
        Decimal qty;
        QString unit;
        QString remark;
    };
    QList<Line> lines;
};

// The item rows of a sheet: from row 18 up to the row above the remarks' lines (32).
constexpr int DcPrintFirstRow = 18;
constexpr int DcPrintLastRow = 31;
constexpr int dcPrintMaxRows() { return DcPrintLastRow - DcPrintFirstRow + 1; }

// Fills a workbook made from either template. Throws print::PrintError when the
// rows per page do not fit, or the template lacks its sheet or a named text box.
void fillDcPrint(print::Workbook& wb, const DcPrint& p, int rowsPerPage);

} // namespace velto::sales
