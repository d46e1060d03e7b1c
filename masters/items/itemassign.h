#pragma once
// An item's parties: the customers, sub-contractors and vendors that deal in it
// with their party rates, and whether it is produced in-house. No widgets.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"

#include <QList>
#include <QString>

namespace velto {

class clsProd;

namespace items {

enum PartyClass { Customers = 1, Suppliers = 2, Vendors = 3, InternalProduction = 4 };

struct AssignRow {
    QString name;  // the party's name as typed
    QString rate;  // the rate cell's text (empty: no party rate)
};

struct AssignRefusal {
    int partyClass = 0;  // 0: none
    int row = 0;         // the row (1-based) to show
    QString text;
    bool ok() const { return partyClass == 0; }
};

// The table, key and name columns of a party class (1 to 3).
QString partyTable(int partyClass);
QString partyKeyColumn(int partyClass);
QString partyNameColumn(int partyClass);
QString partyWord(int partyClass);  // "Customer", "Supplier", "Vendor"

// The saved rows of one class, as (party name, rate text); a party that no longer
// exists shows an empty name. A failed read is reported and sets *failed: its empty
// list is then not "nothing assigned".
QList<AssignRow> assignedRows(clsProd& p, int itemId, int partyClass, bool* failed = nullptr);
bool hasInternalProduction(clsProd& p, int itemId, bool* failed = nullptr);
bool hasAnyAssignment(clsProd& p, int itemId, bool* failed = nullptr);

// Checks the three grids (index 0 customers, 1 sub-contractors, 2 vendors): every
// name a party of its class, no name twice in one class, every rate a number.
AssignRefusal checkAssignment(clsProd& p, const QList<AssignRow> rows[3]);

// The field of a refusal about a party of the class: "customer", "supplier", "vendor".
QString partyField(int partyClass);

// Replaces every class of the item's assignment (and the internal-production row)
// in one transaction. Refused when another workstation deleted the item (field
// "item") or a party named (the party's field, line: its row, 0-based) meanwhile;
// failed when the database fails. Nothing is written unless done.
// itemShown: the item as the screen shows it.
DocOutcome saveAssignment(clsProd& p, int itemId, const QList<AssignRow> rows[3], bool internalProduction,
                          const QString& itemShown = QString());

} // namespace items
} // namespace velto
