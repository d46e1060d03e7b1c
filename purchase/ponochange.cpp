/*
 * Gives an order a new number and date and carries them into the documents that name it. kTopics
 * describes each kind of order by its tables, columns and documents, orderTopic finds an entry by
 * name, and OrderNumberChange builds its SQL from that entry. load reads an order and check judges
 * a new number; change repeats both inside its transaction, then updates the order, its documents
 * and the references declared beside the schema. Every failure in change returns before the
 * commit.
 */
#include "purchase/ponochange.h"

#include "core/platform/dates.h"
#include "core/platform/masterrefs.h"
#include "core/platform/transaction.h"
#include "core/platform/sql.h"
#include "documents/orderrecords.h"

#include <QSqlQuery>

namespace velto {

namespace {

// These names go into the SQL text as they stand, because a placeholder can hold a value but not a
// table or column name. They must therefore match the schema exactly.
const OrderTopic kTopics[] = {
    {"PURCH", "PurchPO", "VendorCode", "Vendor", "VendorName", " VENDOR : ", false, {QStringLiteral("Purchase")}, OrderKind::Purchase},
    {"MFG", "MfgPO", "CustId", "Customer", "CustName", " CUSTOMER : ", true, {QStringLiteral("DcInv")}, OrderKind::Customer},
    // DCs inwards first, then the DCs outwards with their labour invoices.
    {"LAB", "LabPO", "CustId", "Customer", "CustName", " CUSTOMER : ", true,
     {QStringLiteral("DcIncoming"), QStringLiteral("DcOutgoingInv")}, OrderKind::Labour},
    // Sub-contract work orders: a number is unique across sub-contractors; the DCs
    // outwards and the goods received notes of the order's sub-contractor follow it.
    {"SUBCON", "SubConPO", "SuppId", "Supplier", "SuppName", " SUPPLIER : ", false,
     {QStringLiteral("DcSubConOutgoing"), QStringLiteral("DcSubConIncoming")}, OrderKind::SubContract},
};

QString dayOf(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

// Case and outer spaces of the argument are ignored, so " purch " finds PURCH; the names in the
// table must stay in capitals for this to work. An unknown name gives nullptr, which the caller
// has to test.
const OrderTopic* orderTopic(const QString& name)
{
    for (const OrderTopic& t : kTopics)
        if (name.trimmed().toUpper() == QLatin1String(t.name))
            return &t;
    return nullptr;
}

bool OrderNumberChange::load(int poId, Order& out, QString* error)
{
    Sql sql(m_db);
    bool found = false;
    // The LEFT JOIN still finds an order whose party has been deleted; its label then has no name
    // behind it.
    sql.forEach(QStringLiteral("SELECT o.%1, p.%2, o.PONo, o.PODateT, o.PODate FROM %3 o LEFT JOIN %4 p ON p.%1 = o.%1 "
                               "WHERE o.POId = ?")
                    .arg(QLatin1String(m_t.partyColumn), QLatin1String(m_t.partyName), QLatin1String(m_t.orders),
                         QLatin1String(m_t.partyTable)),
                {poId}, [&](const QSqlQuery& q) {
                    found = true;
                    out.poId = poId;
                    out.partyId = q.value(0).toInt();
                    out.partyLabel = QLatin1String(m_t.partyLabel) + q.value(1).toString();
                    out.poNo = q.value(2).toString().trimmed();
                    out.poDate = storedDate(q.value(3));
                    // PODateT is preferred; the text in PODate serves only when that gives no
                    // valid date.
                    if (!out.poDate.isValid())
                        out.poDate = storedDate(q.value(4));
                });
    // Cleared when the query ran, so false with an empty error means that the order does not
    // exist. change depends on this to tell Gone from Failed.
    if (error)
        *error = sql.failed() ? sql.error() : QString();
    return found && !sql.failed();
}

OrderNumberChange::Result OrderNumberChange::check(const Order& order, const QString& newNo)
{
    Result r;
    const QString no = newNo.trimmed();
    // Compared without regard to case, so "po-12" for "PO-12" counts as unchanged. change relies
    // on this when it later looks for other orders with the old number.
    if (no.compare(order.poNo.trimmed(), Qt::CaseInsensitive) == 0) {
        r.outcome = Outcome::Unchanged;
        r.message = QStringLiteral("P.O. Number You changed is same as the existing P.O. Number...!!!\r\nChange the P.O. Number and Modify!!!");
        return r;
    }
    if (no.isEmpty()) {
        r.outcome = Outcome::Empty;
        r.message = QStringLiteral("Enter the Changed P.O. Number!!!");
        return r;
    }
    Sql sql(m_db);
    QString query = QStringLiteral("SELECT 1 FROM %1 WHERE PONo = ? AND POId <> ?").arg(QLatin1String(m_t.orders));
    QVariantList params{no, order.poId};
    if (m_t.numberPerParty) {
        // Checked against the order's own party, read from its row.
        query += QStringLiteral(" AND %1 = ?").arg(QLatin1String(m_t.partyColumn));
        params << order.partyId;
    }
    const bool taken = sql.exists(query, params);
    // Tested before the answer is used: a failed query must not pass for a free number.
    if (sql.failed()) {
        r.message = sql.error();
        return r;
    }
    if (taken) {
        r.outcome = Outcome::Taken;
        r.message = QStringLiteral("P.O. Number already exists for another record...!!!");
        return r;
    }
    r.outcome = Outcome::Changed;
    return r;
}

OrderNumberChange::Result OrderNumberChange::change(const Order& shown, const QString& newNo, const QDate& newDate)
{
    Tx tx(m_db);
    if (!tx.ok())
        return {Outcome::Failed, tx.error(), 0};
    // The order as stored now: its documents are found by its stored number and date.
    // Deleted, or renumbered or given another party, since the clerk saw it: nothing
    // is changed, and the order is named as it was shown.
    Order order;
    QString why;
    if (!load(shown.poId, order, &why))
        return why.isEmpty() ? Result{Outcome::Gone, orders::orderGoneText(m_t.kind, shown.poNo), 0} : Result{Outcome::Failed, why, 0};
    // Compares what the clerk saw with what is stored now, because the documents below are
    // searched by the stored values.
    if (order.partyId != shown.partyId || order.poNo.trimmed() != shown.poNo.trimmed() || order.poDate != shown.poDate)
        return {Outcome::Gone, orders::orderGoneText(m_t.kind, shown.poNo), 0};
    // Judged again inside the transaction, as another order may have taken the number since the
    // screen checked it.
    Result r = check(order, newNo);
    if (!r.ok())
        return r;
    if (!newDate.isValid())
        return {Outcome::Failed, QStringLiteral("The new order date is not a valid date."), 0};
    Sql sql(m_db);
    // Both date columns are written together, the day as text and the sortable form at midnight;
    // load and the searches by day read them back.
    const QVariantList values{newNo.trimmed(), newDate.toString(QStringLiteral("dd/MM/yyyy")),
                              newDate.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))};
    if (!sql.exec(QStringLiteral("UPDATE %1 SET PONo = ?, PODate = ?, PODateT = ? WHERE POId = ? AND %2 = ?")
                      .arg(QLatin1String(m_t.orders), QLatin1String(m_t.partyColumn)),
                  QVariantList(values) << order.poId << order.partyId))
        return {Outcome::Failed, sql.error(), 0};
    // The party is part of the WHERE, so no row also means that the order now belongs to someone
    // else.
    if (sql.rowsAffected() != 1)
        return {Outcome::Failed, QStringLiteral("The order no longer exists: another workstation may have changed it."), 0};
    // The order's row already has the new number, but its documents still carry the old one, so
    // they are matched by the values kept in order: number without regard to case, party and day.
    for (const QString& doc : m_t.documents) {
        if (!sql.exec(QStringLiteral("UPDATE %1 SET PONo = ?, PODate = ?, PODateT = ? WHERE TRIM(PONo) = ? COLLATE NOCASE "
                                     "AND %2 = ? AND SUBSTR(PODateT, 1, 10) = ?")
                          .arg(doc, QLatin1String(m_t.partyColumn)),
                      QVariantList(values) << order.poNo.trimmed() << order.partyId << dayOf(order.poDate)))
            return {Outcome::Failed, sql.error(), 0};
        // Counts changed rows over all the tables, not tables.
        r.documents += sql.rowsAffected();
    }
    // Documents that name the order by its party and number alone (declared beside the
    // schema: the internal work order and its customer's order) follow the new
    // number, unless another order of the party still has the old one.
    const QList<MasterRef> named = MasterReferences::to(QLatin1String(m_t.orders));
    if (!named.isEmpty()) {
        // The order itself already has its new number, which differs from the old one by more than
        // case, so a match here is another order. If there is one, the references cannot be told
        // apart and stay as they are.
        const bool oldKept = sql.exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND TRIM(PONo) = ? COLLATE NOCASE")
                                            .arg(QLatin1String(m_t.orders), QLatin1String(m_t.partyColumn)),
                                        {order.partyId, order.poNo.trimmed()});
        if (sql.failed())
            return {Outcome::Failed, sql.error(), 0};
        for (const MasterRef& ref : named) {
            // Skips a reference that is not tied to this kind's party column, since the number
            // alone does not say whose order is meant.
            if (oldKept || ref.scope.compare(QLatin1String(m_t.partyColumn), Qt::CaseInsensitive) != 0)
                continue;
            // Only the number changes here; these documents are matched without a date.
            if (!sql.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND TRIM(%2) = ? COLLATE NOCASE")
                              .arg(ref.table, ref.column, ref.scope),
                          {newNo.trimmed(), order.partyId, order.poNo.trimmed()}))
                return {Outcome::Failed, sql.error(), 0};
            r.documents += sql.rowsAffected();
        }
    }
    if (!tx.commit())
        return {Outcome::Failed, tx.error(), 0};
    return r;
}

} // namespace velto
