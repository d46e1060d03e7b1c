#pragma once
// The print of a sub-contract DC outwards on "\Xl\subcondc_out.xlt": the company,
// the sub-contractor with his address and code, the challan's number and date, our
// work order, transport; n lines a sheet from row 18, the item sent and the item
// expected back side by side, each sheet's sums of both quantities in D38 and H38
// (with the unit of the latest such line printed so far), the remarks, the tax
// numbers and "Page k of m" in A51. Further sheets are copies of the filled first
// sheet, so each carries the heading. Filled from what the screen shows, saved or not.
#include "core/print/printdoc.h"
#include "documents/pairedprint.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velto {

struct SubConDcPrint {
    QString printHead;           // Misc.PrintHead
    QString myVat, myKst, myCst; // the company's tax numbers
    QString suppName, suppAddr, suppCode, suppVat, suppKst, suppCst;
    QString dcNo;                // as shown
    QDate dcDate;
    QString poNo;                // empty unless the sub-contractor has that order
    QDate poDate;
    QString transport, vehicleNo, remark;
    using Line = pairedrows::PrintLine;
    QList<Line> lines;
};

inline const QString SubConDcTemplate = QStringLiteral("\\Xl\\subcondc_out.xlt");
inline const QString SubConDcPrintTopic = QStringLiteral("subcondc_out");
constexpr int SubConDcFirstRow = 18;
constexpr int SubConDcLastRow = 37;  // the sums follow on row 38
constexpr int subConDcMaxRows() { return SubConDcLastRow - SubConDcFirstRow + 1; }

// Fills a workbook made from the template. rowsPerPage lies between 1 and
// subConDcMaxRows(). Throws print::PrintError when the template lacks its sheet.
void fillSubConDcPrint(print::Workbook& wb, const SubConDcPrint& p, int rowsPerPage);

} // namespace velto
