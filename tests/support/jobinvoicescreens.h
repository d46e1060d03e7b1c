#pragma once
// What the tests of the two job-work invoice screens (the labour invoice and the
// sub-contractor's invoice) share: the screen opened at a size that shows its grid,
// its party chosen from the list as the mouse does, its notes chosen as Ctrl and the
// mouse do, and the grid's rows as text.
#include "core/ui/flexgrid.h"
#include "openscreen.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <memory>

namespace velto::test {

// The invoice screen opened and loaded; the test ends with `failure` when it did not open.
template <class Invoice>
struct InvoiceScreen {
    std::unique_ptr<Invoice> w;
    explicit InvoiceScreen(const char* failure) : w(openScreen<Invoice>(1100, 720, failure)) {}
    Invoice* operator->() { return w.get(); }
};

// The party of this name picked from the list, as a click does.
inline void pickParty(QComboBox* box, const QString& name)
{
    const int at = box->findText(name);
    QVERIFY2(at >= 0, qPrintable(name));
    box->setCurrentIndex(at);
    emit box->activated(at);
}

// The notes of these numbers chosen, every other one not.
inline void chooseNotes(QListWidget* list, const QStringList& numbers)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(numbers.contains(list->item(i)->text()));
}

// Every data row of the grid, cells joined by '|', a line each.
inline QString gridRows(const FlexGrid& grid)
{
    QString out;
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace velto::test
