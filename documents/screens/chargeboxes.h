#pragma once
// An invoice screen's charge boxes, found through its kind's one list of charges
// (InvoiceChargeField, core/platform/invoicemath.h): every charge is read from the box
// the list names, and a refusal that names a charge's field sends the focus to that
// box. A charge added to the list is so read, refused and focused with no other list
// to keep beside it.
#include "core/platform/invoicemath.h"
#include "core/ui/flexgrid.h"

#include <QLineEdit>
#include <QWidget>

namespace velto::chargeboxes {

// The box of `field` on the screen; nullptr for a field the list does not hold.
template <class Doc, class Value>
QLineEdit* box(const QWidget& screen, const QList<InvoiceChargeField<Doc, Value>>& fields, const QString& field)
{
    const QString name = chargeBoxName(fields, field);
    return name.isEmpty() ? nullptr : screen.findChild<QLineEdit*>(name);
}

// Every charge of the list from its box on the screen.
template <class Doc, class Value>
void read(const QWidget& screen, Doc& doc, const QList<InvoiceChargeField<Doc, Value>>& fields)
{
    readCharges(doc, fields, [&screen](const QString& name) {
        const QLineEdit* b = screen.findChild<QLineEdit*>(name);
        return b ? b->text() : QString();
    });
}

// The column of the lines grid headed `heading` (where a line's charge stands); -1
// for none.
inline int column(const FlexGrid& grid, const QString& heading)
{
    if (heading.isEmpty() || grid.firstDataRow() == 0)
        return -1;
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c).trimmed() == heading)
            return c;
    return -1;
}

// Every charge of a line's list from its cell on the grid's row.
template <class Line, class Value>
void readLine(const FlexGrid& grid, int row, Line& line, const QList<InvoiceChargeField<Line, Value>>& fields)
{
    readCharges(line, fields, [&grid, row](const QString& heading) {
        const int c = column(grid, heading);
        return c >= 0 ? grid.TextMatrix(row, c) : QString();
    });
}

} // namespace velto::chargeboxes
