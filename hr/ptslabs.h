#pragma once
// The professional-tax slabs (ProfessionalTax): the month's tax for each range of
// gross pay, both bounds included. The lookup takes the first slab in ID order that
// holds the gross; a gross in no slab pays no tax. No widgets.
#include "core/platform/decimal.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::hr {

struct PtSlab {
    Decimal amount, lower, upper;
};
// The slabs in ID order. False (and *error) when the read failed.
bool readPtSlabs(const QSqlDatabase& db, QList<PtSlab>* out, QString* error);

// A slab as typed: its three texts (PT. Amt, Min. Sal, Max. Sal).
struct PtSlabText {
    QString amount, lower, upper;
    bool isEmpty() const { return amount.trimmed().isEmpty() && lower.trimmed().isEmpty() && upper.trimmed().isEmpty(); }
};
// The first typed row that cannot be stored: a value missing beside others, a text
// that is no number, a lower bound above the upper one. Wholly empty rows are
// skipped. *row is the 1-based row; empty when every row may be stored.
QString ptSlabRefusal(const QList<PtSlabText>& rows, int* row = nullptr);

// Replaces the table by the non-empty rows in their order, in one transaction (new
// IDs, so the lookup follows this order). Empty on success, else why nothing changed.
QString savePtSlabs(const QSqlDatabase& db, const QList<PtSlabText>& rows);

// The tax of a gross amount: the first slab holding it; 0 when none does.
Decimal LookupProfessionalTax(const QList<PtSlab>& slabs, const Decimal& gross);

} // namespace velto::hr
