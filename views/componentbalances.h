#pragma once
// The open balances of the job-work and production documents, document by
// document: what a customer's open DCs inwards still have to go back, what a
// sub-contractor's open DCs outwards still have to come back, and what the open
// internal work orders still have to return. Read only: the balances are the
// stored BalQty of the documents' balance rows (SlNo not a whole number).
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace velto::views {

struct ComponentBalances {
    // The grid's heading (a FormatString: columns separated by bars).
    QString heading;
    // Rows of four texts: the document number (on a document's first row only),
    // item code, item name and balance as stored.
    QList<QStringList> rows;
    QString error;  // the read failed: no rows
    bool ok() const { return error.isEmpty(); }
};

// callerTable: the calling screen's table ("DCOUTGOINGINV", "DCSUBCONINCOMING", any
// other for the production return), in any case; partyId the customer or
// sub-contractor (unused for production).
ComponentBalances componentBalances(const QSqlDatabase& db, const QString& callerTable, int partyId);

} // namespace velto::views
