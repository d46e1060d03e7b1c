/*
 * Flattens a stored work order into the chart's text fields and rows, formatting the number, the
 * quantities and the dates on the way; it only reads the order handed in.
 */
#include "labour/workorderchart.h"

namespace velto {

FollowUpChart workOrderFollowUpChart(const MfgPoRecord& order, const QString& costCentre)
{
    FollowUpChart c;
    c.title = QStringLiteral("FOLLOW UP CHART - LABOUR");
    c.followUpNo = QString::number(order.followUpNo);
    c.followUpDate = order.followUpDate.toString(QStringLiteral("dd/MM/yyyy"));
    c.customer = order.custName;
    c.poNo = order.poNo;
    c.poDate = order.poDate;
    c.costCentre = costCentre;
    c.remarks = order.remark;
    // A line without a valid due date gets an empty date text.
    for (const MfgPoLine& l : order.lines)
        c.lines.append({l.itemCode, l.itemName, l.uom, l.qty.toPlainString(),
                        l.dueDate.isValid() ? l.dueDate.toString(QStringLiteral("dd/MM/yyyy")) : QString()});
    return c;
}

} // namespace velto
