#pragma once
// The grid of a document over the lines of other documents (an invoice's rates and
// discounts, a store credit note's accepted and rejected quantities, a challan's
// rejections) shown again after a save refused because those lines changed
// meanwhile (documents/sourcelines.h): the figures the clerk typed stay on each line
// that is still there with the same item, and the editor goes to the first line that
// is new, holds another item or another quantity. A line whose number now holds
// another item never takes the figures typed for the old one.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QListWidget;

namespace velto {

class FlexGrid;

namespace sourcegrid {

// Where the grid holds a line's document and SlNo, the quantity shown and the
// columns the clerk types.
struct Columns {
    int doc = -1;      // -1: the grid shows the lines of one document
    int slNo = 0;
    int qty = -1;      // -1: no quantity is shown
    QList<int> typed;
};
// The item of the line on a data row, as the screen knows it.
using ItemOf = std::function<qint64(int row)>;

// The grid's lines as the clerk left them, by document, SlNo and item.
struct TypedLine {
    QString qty;
    QStringList typed;
};
using TypedLines = QHash<QString, TypedLine>;
TypedLines typedLines(const FlexGrid& grid, const Columns& c, const ItemOf& itemOf);

// The grid filled again: each line that was there before with the same item keeps
// its typed figures, and lineAmount (when given) runs for every line. The row of the
// first line that is new, holds another item or shows another quantity; -1 when none.
int keepTyped(FlexGrid& grid, const Columns& c, const ItemOf& itemOf, const TypedLines& before,
              const std::function<void(int row)>& lineAmount = {});

// The party's documents listed again before their lines are: `fill` lists them as
// they stand, so that one given to another party or invoiced meanwhile is no longer
// offered, and those chosen before (by the id each entry holds) that are still
// listed are chosen again. The list's signals are held meanwhile: the screen reads
// the lines itself. The ids chosen, in list order.
QList<int> listAgain(QListWidget& list, const std::function<void()>& fill);

} // namespace sourcegrid
} // namespace velto
