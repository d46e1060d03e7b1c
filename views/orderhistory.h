#pragma once
// The history of one order of the four kinds ("MFG" customer order, "PURCH"
// purchase order, "LAB" labour work order, "SUBCON" sub-contract work order): its
// header and status, its lines with their open balances, the documents made
// against it line by line and, for a user entitled to the area's invoice screen,
// the invoices with the money received or paid.
//
// A document belongs to the order by the order's number (trimmed, any letter
// case), party and day (PODateT), the identity the order-number change uses: a
// number a party used again in another year is another order.
#include "views/historytext.h"

#include <QDate>
#include <QSqlDatabase>

namespace velto::views {

struct OrderHistory {
    bool known = false;  // the topic is one of the four
    bool found = false;  // the order's row was read
    QString lblTopic, lblFromToWhom, lblPO, lblFrom, lblTo, lblValue;
    HistoryStatus status = HistoryStatus::NoTransactions;
    // Section 1 (the order), then, unless there are no transactions, sections 2
    // and 3 and, for "LAB" and "SUBCON", 4. Nine columns.
    QList<HistorySection> sections;
    QString error;  // a read failed
};

// orderRights / invoiceRights: the user's values of the area's order and invoice
// screens (rates and discounts shown above 0; invoices shown above 0).
OrderHistory orderHistory(const QSqlDatabase& db, const QString& topic, int poId, int orderRights, int invoiceRights);
// The same with the user's two rights values read from UserRights.
OrderHistory orderHistoryFor(const QSqlDatabase& db, const QString& topic, int poId, int userId);

// The print's A1 text: the topic's caption and the party from lblFromToWhom.
QString orderHistoryPrintTopic(const QString& topic, const QString& fromToWhom);

// Exceed days: the valid-to day less the document's day; blank when above 0 or
// when either day is missing, else its absolute value.
QString exceedDays(const QDate& validTo, const QDate& docDate);

} // namespace velto::views
