#pragma once
// The follow-up chart of a customer order: a sheet per page made from the
// template "\Xl\FollowUpChart.xlt", headed with the company's print heading, the
// order's follow-up number and date, customer, number, date, cost centre and
// remarks, and one row per order line for the factory to follow its deliveries.
// Filled from what the order screen shows.
#include "core/print/printdoc.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velto {

struct FollowUpChart {
    struct Line {
        QString code, name, unit, qty, dueDate;
    };
    QString followUpNo;
    QString followUpDate;
    QString customer;
    QString poNo;
    QDate poDate;
    QString costCentre;
    QString remarks;
    QList<Line> lines;
    // The chart's caption (A6): the kind of order it follows.
    QString title = QStringLiteral("FOLLOW UP CHART - MANUFACTURING");
};

inline const QString FollowUpChartTemplate = QStringLiteral("\\Xl\\FollowUpChart.xlt");
inline const QString FollowUpChartTopic = QStringLiteral("MFGPOFollowUp");

// The template's sheet shows 20 line rows (16 to 35); a print topic set to more per
// page would put lines into rows the page does not show.
constexpr int FollowUpChartMaxRows = 20;

// The number of pages of m lines at n lines a page (one page for none).
int followUpChartPages(int lines, int rowsPerPage);

// Fills a workbook made from the template: the heading on the sheet "template",
// copied once for each further page, then the page footers and the lines from row
// 16 of each page. rowsPerPage must be at least 1. Throws print::PrintError when
// the template has no sheet "template".
void fillFollowUpChart(print::Workbook& wb, const FollowUpChart& chart, int rowsPerPage, const QString& printHead);

} // namespace velto
