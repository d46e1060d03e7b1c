#pragma once
// The history of one job-work challan that opened a two-way exchange of material:
// for a customer's DC inwards ("LAB") the firm's DCs outwards that returned goods
// against it, for a DC outwards to a sub-contractor ("SUBCON") the goods received
// notes that brought goods back. A returning document of the challan's party
// belongs to it when one item of its comma-joined RefDcNo is the challan's number
// (letter case ignored): "12,15" names 12 and 15, "125" does not name 12.
#include "views/historytext.h"

#include <QSqlDatabase>

namespace velto::views {

struct DcHistory {
    bool known = false;  // the topic is one of the two
    bool found = false;  // the challan's row was read
    QString lblTopic, lblDC, lblDCno, lblDcDate, lblFromToWhom, lblPO;
    HistoryStatus status = HistoryStatus::NoTransactions;
    // Row 1 (title over columns 0 to 6) and row 2 (headings), then one row per line
    // of each returning document: running row number, its number and date on its
    // first row; item code, quantity, total weight, weight per piece.
    HistorySection section;
    QString error;  // a read failed
};

DcHistory dcHistory(const QSqlDatabase& db, const QString& topic, int dcId);

// Whether a comma-joined list names the number as one of its items.
bool namesChallan(const QString& refDcNo, const QString& dcNo);

} // namespace velto::views
