#pragma once
// The purchase order print: a sheet per page made from the template
// "\Xl\PurchPo.xlt", every page headed with the company, the vendor and the order,
// 13 lines a page, the page sub-totals, the total with the amount in words in the
// order's currency, and the terms on the last page. Filled from what the order
// screen shows, saved or not.
//
// The last page has room for 8 lines only (its lower rows carry the terms), so the
// number of pages follows from the lines alone; when the lines of the page before
// leave no line for the last one, that page carries the total and the last one the
// heading and the terms.
#include "core/platform/decimal.h"
#include "core/print/printdoc.h"
#include "documents/orderprint.h"

#include <QList>
#include <QString>

namespace velto {

struct PurchaseOrderPrint {
    using Line = orderprint::Line;
    QString printHead;            // the company's heading (lines split at line breaks)
    QString myVat, myKst, myCst, myCe;
    QString vendorName, vendorAddr, kindAttn;
    QString poNo;                 // with the order-number prefix
    QString poDate;
    QString costCentre;
    QString quoteNo, quoteDate;
    QString prNo, prDate;
    QString currName, currSub, symbol;
    Money value;                  // the order value as shown
    bool testCert = false;
    QString terms;
    QList<Line> lines;
};

inline const QString PurchaseOrderTemplate = QStringLiteral("\\Xl\\PurchPo.xlt");
inline const QString PurchaseOrderTopic = QStringLiteral("purchpo");

// Sheets for n lines: 1 up to 8 lines, else 1 + ceil((n - 8) / 13).
int purchaseOrderPages(int lines);

// The amount in words: the currency's name, the words of the whole units (Indian
// grouping for rupees), " AND " with the sub-unit's name and the words of the
// hundredths when there are any, " ONLY" for an amount above 0; upper case.
QString purchaseOrderAmountWords(const Money& value, const QString& currName, const QString& currSub);

// Fills a workbook made from the template. Throws print::PrintError when the
// template has no sheet "template".
void fillPurchaseOrder(print::Workbook& wb, const PurchaseOrderPrint& po);

} // namespace velto
