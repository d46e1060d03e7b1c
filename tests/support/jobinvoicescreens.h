#pragma once
// What the tests of the two job-work invoice screens (the labour invoice and the
// sub-contractor's invoice) share: their notes chosen as Ctrl and the
// mouse do.
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "rightsclicks.h"
#include "screendriving.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <memory>

namespace velto::test {

// The notes of these numbers chosen, every other one not.
inline void chooseNotes(QListWidget* list, const QStringList& numbers)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(numbers.contains(list->item(i)->text()));
}

// The rights values the invoice screens are tried with, and what each allows: a new
// invoice saved, one shown modified, one deleted.
inline void invoiceRightsRows()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("saveNew");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<bool>("remove");
    QTest::newRow("3: new invoices only") << 3 << true << false << false;
    QTest::newRow("7: no delete") << 7 << true << true << false;
    QTest::newRow("12: everything") << 12 << true << true << true;
    QTest::newRow("1: browse only") << 1 << false << false << false;
}

// Save and Delete clicked on a shown invoice against its rights (rightsclicks.h).
template <class Invoice, class Fixture>
void clickAgainstRights(Invoice& w, Fixture& f, bool modify, bool remove)
{
    clickAgainstRights(f, w.cmdSave, [&w] { w.cmdSave_Click(); }, w.cmdDelete, [&w] { w.cmdDelete_Click(); }, modify, remove);
}

} // namespace velto::test
