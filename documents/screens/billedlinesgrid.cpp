/*
 * Carries typed rates and discounts across a refill of the invoice grid: typedLines takes a
 * snapshot before it, and keepTyped puts the values back afterwards, matching lines by key instead
 * of by row.
 */
#include "documents/screens/billedlinesgrid.h"

#include "core/ui/flexgrid.h"

namespace velto::billedgrid {

namespace {

QString lineKey(const FlexGrid& grid, const Columns& c, int row)
{
    return grid.TextMatrix(row, c.doc).trimmed() + QLatin1Char(':') + grid.TextMatrix(row, c.slNo).trimmed();
}

} // namespace

TypedLines typedLines(const FlexGrid& grid, const Columns& c)
{
    TypedLines out;
    for (int r = grid.firstDataRow(); r <= grid.lastRow(); ++r)
        out.insert(lineKey(grid, c, r), {grid.TextMatrix(r, c.qty), grid.TextMatrix(r, c.rate), grid.TextMatrix(r, c.discount)});
    return out;
}

int keepTyped(FlexGrid& grid, const Columns& c, const TypedLines& before, const std::function<void(int row)>& lineAmount)
{
    int first = -1;
    for (int r = grid.firstDataRow(); r <= grid.lastRow(); ++r) {
        const auto was = before.constFind(lineKey(grid, c, r));
        if (was != before.constEnd()) {
            grid.setTextMatrix(r, c.rate, was->rate);
            grid.setTextMatrix(r, c.discount, was->discount);
        }
        // Quantities are compared as text, so 5 and 5.00 count as different.
        if (first < 0 && (was == before.constEnd() || was->qty != grid.TextMatrix(r, c.qty)))
            first = r;
        // Runs after the rate and discount are back, so it sees the kept values.
        lineAmount(r);
    }
    return first;
}

} // namespace velto::billedgrid
