#pragma once
// The inspection report's print on the template InsRpt: the common cells, the
// screen's own header cells and the measurement rows (20 prepared rows from sheet
// row 16, further rows inserted with their serial and borders, the remarks moving
// down with them). A value out of tolerance is printed with "*".
#include "core/print/printdoc.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace velto::quality {

inline constexpr int InsPrintFirstRow = 16;
inline constexpr int InsPrintPreparedRows = 20;
inline constexpr int InsPrintRemarksRow = 37;

struct InspectionPrint {
    QString shortAddr;   // PrintShortAddr of Misc
    QString number;
    QDate date;
    QString itemCode;
    QString itemName;
    QString remarks;
    QMap<QString, QString> cells;  // the screen's own header cells ("E13" -> text)
    QList<QStringList> rows;       // the grid's rows 1 to the last, columns 0 to 14
    QList<QList<bool>> marks;      // per row and column: out of tolerance
    // Measured values in tolerance go in as text cells (a number-looking value
    // otherwise goes in as a number, as a spreadsheet reads a typed value).
    bool samplesAsText = false;
};

// Fills the active sheet; throws print::PrintError on a missing sheet or cell.
void fillInspectionPrint(print::Sheet& s, const InspectionPrint& p);

} // namespace velto::quality
