#pragma once
// The print of a material issue note on its template ("\Xl\stkIssue.xlt"): the
// company heading, the note's fields, n lines a sheet from row 20, each sheet's
// quantity total in I60, the remarks in A61 and "Page k of m" in A66 when there is
// more than one sheet. Further sheets are copies of the filled first sheet.
#include "core/print/printdoc.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace velto::stock {

struct IssueNotePrint {
    QString printHead;  // Misc.PrintHead: the company heading, up to four lines
    QString number;
    QDateTime date;
    QString store;
    QString toWhom;
    QString costCentre;
    QString remark;
    struct Line {
        QString slNo;
        QString code;
        QString name;
        QString unit;
        QString qty;  // as shown on the screen
    };
    QList<Line> lines;
};

// The first line of the item rows and the last row they may use (the total row follows).
constexpr int IssuePrintFirstRow = 20;
constexpr int IssuePrintLastRow = 59;
constexpr int issuePrintMaxRows() { return IssuePrintLastRow - IssuePrintFirstRow + 1; }

// The lines of a company heading: cut at line breaks, at most four.
QStringList headingLines(const QString& printHead);

// Fills a workbook made from the template (its sheet "template" first). rowsPerPage
// lies between 1 and issuePrintMaxRows(). Throws print::PrintError when the template
// lacks the sheet.
void fillIssueNotePrint(print::Workbook& wb, const IssueNotePrint& p, int rowsPerPage);

} // namespace velto::stock
