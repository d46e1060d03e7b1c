#pragma once
// The lines grid of an invoice over delivery documents (the tax invoice, the labour
// invoice) shown again after a save refused because a document's lines changed
// meanwhile (documents/billedlines.h): the user's rates and discounts stay on the
// lines that are still there, and the editor goes to the first line that changed.
#include <QHash>
#include <QString>
#include <functional>

namespace velto {

class FlexGrid;

namespace billedgrid {

// Where the grid holds a line's document id, its SlNo, the quantity billed and the
// typed rate and discount.
struct Columns {
    int doc = 0;
    int slNo = 0;
    int qty = 0;
    int rate = 0;
    int discount = 0;
};

// The grid's lines as the user left them, by document and SlNo.
struct TypedLine {
    QString qty, rate, discount;
};
using TypedLines = QHash<QString, TypedLine>;
TypedLines typedLines(const FlexGrid& grid, const Columns& c);

// The grid filled again: each line that was there before keeps its typed rate and
// discount, and lineAmount runs for every line. The row of the first line that is
// new or bills another quantity, -1 when none does.
int keepTyped(FlexGrid& grid, const Columns& c, const TypedLines& before, const std::function<void(int row)>& lineAmount);

} // namespace billedgrid
} // namespace velto
