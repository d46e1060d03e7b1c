/*
 * Carries a clerk's typed figures and choices across a refill. typedLines takes a snapshot of the
 * grid, the caller fills the grid again, and keepTyped finds each line by the same key and writes
 * its figures back. Both calls need the same Columns, because typed figures are matched by their
 * position in that list. listAgain does the like for a list's selection.
 */
#include "documents/screens/sourcelinesgrid.h"

#include "core/ui/flexgrid.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace velto::sourcegrid {

namespace {

QString shownLineKey(const FlexGrid& grid, const Columns& c, const ItemOf& itemOf, int row)
{
    return (c.doc < 0 ? QString() : grid.TextMatrix(row, c.doc).trimmed()) + QLatin1Char(':')
        + grid.TextMatrix(row, c.slNo).trimmed() + QLatin1Char(':') + QString::number(itemOf(row));
}

} // namespace

TypedLines typedLines(const FlexGrid& grid, const Columns& c, const ItemOf& itemOf)
{
    TypedLines out;
    for (int r = grid.firstDataRow(); r <= grid.lastRow(); ++r) {
        TypedLine l;
        l.qty = c.qty < 0 ? QString() : grid.TextMatrix(r, c.qty);
        for (int col : c.typed)
            l.typed << grid.TextMatrix(r, col);
        out.insert(shownLineKey(grid, c, itemOf, r), l);
    }
    return out;
}

int keepTyped(FlexGrid& grid, const Columns& c, const ItemOf& itemOf, const TypedLines& before,
              const std::function<void(int row)>& lineAmount)
{
    int first = -1;
    for (int r = grid.firstDataRow(); r <= grid.lastRow(); ++r) {
        const auto was = before.constFind(shownLineKey(grid, c, itemOf, r));
        if (was != before.constEnd())
            for (int i = 0; i < c.typed.size(); ++i)
                grid.setTextMatrix(r, c.typed[i], was->typed.value(i));
        // Quantities are compared as shown text, so "5" against "5.00" counts as changed.
        if (first < 0 && (was == before.constEnd() || (c.qty >= 0 && was->qty != grid.TextMatrix(r, c.qty))))
            first = r;
        // Runs after the typed figures are back, so an amount is worked out from them.
        if (lineAmount)
            lineAmount(r);
    }
    return first;
}

QList<int> listAgain(QListWidget& list, const std::function<void()>& fill)
{
    QList<int> before;
    for (const QListWidgetItem* it : list.selectedItems())
        before << it->data(Qt::UserRole).toInt();
    // Held until the return, so the choosing below is silent as well as the filling.
    const QSignalBlocker block(&list);
    fill();
    QList<int> chosen;
    for (int i = 0; i < list.count(); ++i) {
        QListWidgetItem* it = list.item(i);
        const int id = it->data(Qt::UserRole).toInt();
        it->setSelected(before.contains(id));
        if (it->isSelected()) {
            chosen << id;
            list.setCurrentItem(it, QItemSelectionModel::Current);
        }
    }
    return chosen;
}

} // namespace velto::sourcegrid
