/*
 * Fills the report sheet from top to bottom: address and header cells, then the extra rows, the
 * remarks and the measured values. Rows are inserted before the remarks and values are written,
 * because both positions depend on the final number of rows.
 */
#include "quality/inspectionprint.h"

#include "core/platform/textnumber.h"
#include "core/print/printfill.h"
#include "quality/sheetrules.h"

namespace velto::quality {

using namespace print;

void fillInspectionPrint(Sheet& s, const InspectionPrint& p)
{
    const QStringList head = breakLines(p.shortAddr);
    // value() gives an empty text for a missing address line, so a short address blanks the
    // remaining cells.
    for (int i = 0; i < 3; ++i)
        s.setText(3 + i, 5, head.value(i));
    s.setText(6, 5, head.value(3));
    s.setText(QStringLiteral("L6"), p.number);
    if (p.date.isValid())
        s.setDate(QStringLiteral("O6"), p.date);
    s.setText(QStringLiteral("E9"), p.itemCode);
    s.setText(QStringLiteral("E10"), p.itemName);
    for (auto it = p.cells.cbegin(); it != p.cells.cend(); ++it)
        s.setText(it.key(), it.value());

    const int n = int(p.rows.size());
    // Rows past the prepared ones are inserted one by one below them; the remarks
    // and everything under them move down.
    for (int i = InsPrintPreparedRows + 1; i <= n; ++i) {
        // Row 21 of the grid goes to sheet row 36, right below the last prepared row, 35.
        const int row = InsPrintFirstRow - 1 + i;
        s.insertRows(row, 1);
        const Range r{row, 2, row, 16};
        s.setBorders(r, EdgeOutline | EdgeInsideV, BorderStyle::Thin);
        s.setAlignment(Range{row, 2, row, 2}, HAlign::Center);
        s.setAlignment(Range{row, 4, row, 16}, HAlign::Center);
        s.setText(row, 2, p.rows[i - 1].value(ColSerial));
    }
    // With 22 rows two are inserted, and the remarks go to row 39 instead of 37.
    const int extra = std::max(0, n - InsPrintPreparedRows);
    s.setText(InsPrintRemarksRow + extra, 3, p.remarks.trimmed());

    for (int i = 1; i <= n; ++i) {
        const int row = InsPrintFirstRow - 1 + i;
        const QStringList& cells = p.rows[i - 1];
        // Grid column j lands in sheet column j + 2. The loop starts at 1, so the serial is
        // written only for inserted rows.
        for (int j = 1; j < SheetCols; ++j) {
            const QString text = cells.value(j);
            if (text.trimmed().isEmpty())
                continue;
            const bool marked = p.marks.value(i - 1).value(j);
            if (marked) {
                s.setText(row, j + 2, text + QLatin1Char('*'));
                continue;
            }
            const Decimal v = parseNumber(text, Blank::Refused);
            // Columns before ColDim stay text even when they look like numbers.
            if (!p.samplesAsText && j >= ColDim && v.isValid())
                s.setNumber(row, j + 2, v);
            else
                s.setText(row, j + 2, text);
        }
    }
}

} // namespace velto::quality
