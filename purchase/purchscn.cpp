#include "purchase/purchscn.h"

#include "core/platform/dates.h"
#include "core/platform/transaction.h"
#include "purchase/grn.h"
#include "documents/orderdraw.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"

#include <QSqlQuery>

namespace velto {

using stock::StockDoc;

namespace {

QVariant one(const QSqlDatabase& db, const QString& sql, const QVariantList& values, bool* ok)
{
    bool good = false;
    const QVariant v = docsql::scalar(db, sql, values, &good);
    if (!good && ok)
        *ok = false;
    return v;
}

// The order a note re-tracks: the one the GRN's draw rows name, else the vendor's
// order of the GRN's number and order date; only when it re-tracks rejections and
// is not an open order. 0 for none.
int reTrackedOrder(const QSqlDatabase& db, int grnId, bool* ok)
{
    int orderId = one(db, QStringLiteral("SELECT POId FROM PurchPOTrack WHERE PurchId = ? ORDER BY rowid"), {grnId}, ok).toInt();
    if (orderId <= 0) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT VendorCode, PONo, PODateT FROM Purchase WHERE PurchId = ?"));
        q.addBindValue(grnId);
        if (!q.exec()) {
            *ok = false;
            return 0;
        }
        if (q.next())
            orderId = grnOrderId(db, q.value(0).toInt(), q.value(1).toString(), storedDate(q.value(2)), ok);
    }
    if (orderId <= 0)
        return 0;
    const bool reTracks = one(db, QStringLiteral("SELECT 1 FROM PurchPO WHERE POId = ? AND COALESCE(ReTrkRej, 0) <> 0 "
                                                 "AND COALESCE(IsOpenPO, 0) = 0"),
                              {orderId}, ok)
                              .isValid();
    return reTracks ? orderId : 0;
}

// Gives back the GRN's order draw and draws the order again: per line, the item and
// the quantity. What the open lines cannot cover is not drawn.
DocOutcome redraw(const QSqlDatabase& db, int grnId, int orderId, const QList<QPair<int, Quantity>>& lines)
{
    OrderDraw draw(db, OrderKind::Purchase);
    QString why;
    if (!draw.undo(grnId, &why))
        return DocOutcome::failed(why);
    for (const auto& [itemId, qty] : lines) {
        const OrderDraw::Result r = draw.draw(orderId, grnId, itemId, qty.qty());
        if (!r.ok)
            return DocOutcome::failed(r.error);
    }
    // Worked out again by its own definition: nothing left open is received.
    if (!draw.settleTally(orderId, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done();
}

class ScnWrite : public DocumentWrite {
public:
    ScnWrite(ScnData d, bool isNew) : m_d(std::move(d)), m_new(isNew) {}

    QString table() const override { return QStringLiteral("Purchase"); }
    QString keyColumn() const override { return QStringLiteral("SCNPurchId"); }
    DocOutcome check(const QSqlDatabase& db, int key, bool) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool) override;
    DocOutcome checkDelete(const QSqlDatabase& db, int key) override;
    DocOutcome deleteHeader(const QSqlDatabase& db, int key) override;
    // A new note is written onto its GRN's row: its number is no row yet.
    DocOutcome stillThere(const QSqlDatabase& db, int key) override
    {
        return m_new ? DocOutcome::done(key) : DocumentWrite::stillThere(db, key);
    }

private:
    stock::StockLedger& ledger(const QSqlDatabase& db)
    {
        if (!m_ledger)
            m_ledger = std::make_unique<stock::StockLedger>(db);
        return *m_ledger;
    }
    bool storedRejections(const QSqlDatabase& db, bool* ok);

    ScnData m_d;
    bool m_new = false;
    QList<int> m_itemIds;     // per line, from the GRN line of its SlNo
    QStringList m_codes;
    qint64 m_provisional = 0; // the GRN's provisional receipt
    int m_orderId = 0;        // the order re-tracked (0: none)
    bool m_reTrack = false;
    QString m_action = QStringLiteral("Modification");
    std::unique_ptr<stock::StockLedger> m_ledger;
};

bool ScnWrite::storedRejections(const QSqlDatabase& db, bool* ok)
{
    return one(db, QStringLiteral("SELECT 1 FROM PurchaseSub WHERE PurchId = ? AND COALESCE(RejQty, 0) + COALESCE(RewQty, 0) > 0"),
               {m_d.grnId}, ok)
        .isValid();
}

DocOutcome ScnWrite::check(const QSqlDatabase& db, int key, bool)
{
    QSqlQuery g(db);
    g.prepare(QStringLiteral("SELECT COALESCE(SCNPurchId, 0), InvNo, COALESCE(tmpStoreAddId, 0) FROM Purchase WHERE PurchId = ?"));
    g.addBindValue(m_d.grnId);
    if (!g.exec())
        return DocOutcome::failed(QStringLiteral("The GRN could not be read."));
    if (!g.next())
        return DocOutcome::refused(grnNotCreditableText(m_d.grnId), -1, QStringLiteral("grn"));
    const int noteOfGrn = g.value(0).toInt();
    const bool invoiced = !g.value(1).isNull();
    m_provisional = g.value(2).toLongLong();
    g.finish();
    if (m_new) {
        if (noteOfGrn != 0 || invoiced)
            return DocOutcome::refused(grnNotCreditableText(m_d.grnId), -1, QStringLiteral("grn"));
    } else {
        if (noteOfGrn != key)
            return DocOutcome::refused(QStringLiteral("A saved Store Credit Note stays with its own GRN."), -1, QStringLiteral("grn"));
        const QString refusal = scnChangeRefusal(db, key, QStringLiteral("Modification"));
        if (!refusal.isEmpty())
            return DocOutcome::refused(refusal);
    }
    if (m_d.destStoreId <= 0)
        return DocOutcome::refused(QStringLiteral("Please Select a Store to which the stock is to be Added"), -1, QStringLiteral("store"));
    if (m_d.lines.isEmpty())
        return DocOutcome::refused(QStringLiteral("Please Enter the ItemName/Item details by clicking the grid heading..."));

    m_itemIds.clear();
    m_codes.clear();
    bool anyRejected = false;
    for (int i = 0; i < m_d.lines.size(); ++i) {
        const ScnLine& l = m_d.lines[i];
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT s.ItemId, s.Qty, i.ItemCode FROM PurchaseSub s LEFT JOIN Item i ON i.ItemId = s.ItemId "
                                 "WHERE s.PurchId = ? AND s.SlNo = ?"));
        q.addBindValue(m_d.grnId);
        q.addBindValue(l.slNo);
        if (!q.exec())
            return DocOutcome::failed(QStringLiteral("The GRN's lines could not be read."));
        if (!q.next())
            return DocOutcome::refused(QStringLiteral("Sl.No %1 is not a line of GRN No: %2.").arg(l.slNo).arg(m_d.grnId), i);
        const Quantity received = Decimal::fromVariant(q.value(1)).qty();
        const Quantity both = l.accepted + l.rejected;
        if (l.accepted.isNegative() || l.rejected.isNegative() || l.toStock.isNegative() || both.isZero())
            return DocOutcome::refused(QStringLiteral("Both Accepted Qty and Rejected Qty should not be Zero... "), i);
        if (both > received)
            return DocOutcome::refused(QStringLiteral("(Accepted Qty + Rejected Qty) should not be greater than ") + received.toPlainString(), i);
        m_itemIds.append(q.value(0).toInt());
        m_codes.append(q.value(2).toString());
        anyRejected = anyRejected || l.rejected > Quantity();
    }
    bool ok = true;
    m_orderId = reTrackedOrder(db, m_d.grnId, &ok);
    // Seen before this save's own lines replace the stored ones.
    m_reTrack = m_orderId > 0 && (anyRejected || storedRejections(db, &ok));
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The GRN's order could not be read."));
    return DocOutcome::done(key);
}

DocOutcome ScnWrite::writeHeader(const QSqlDatabase& db, int key, bool)
{
    QString why;
    int rows = 0;
    const bool ok = docsql::exec(db,
                                 QStringLiteral("UPDATE Purchase SET SCNPurchId = ?, SCNPurchDate = ?, PrepBy = ?, RemAny = ?, StoreId = ? "
                                                "WHERE PurchId = ? AND COALESCE(SCNPurchId, 0) = ?"),
                                 {key, stock::isoDateTime(m_d.date), stock::blankForEmpty(m_d.prepBy), stock::blankForEmpty(m_d.remark),
                                  m_d.destStoreId, m_d.grnId, m_new ? 0 : key},
                                 &why, &rows);
    if (!ok)
        return DocOutcome::failed(why);
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("GRN %1 was changed by another workstation.").arg(m_d.grnId));
    return DocOutcome::done(key);
}

DocOutcome ScnWrite::undo(const QSqlDatabase& db, int key)
{
    if (m_new)
        return DocOutcome::done(key);
    stock::PostResult r = ledger(db).RemoveStockReceipt({StockDoc::PurchaseCreditNoteReceipt, key});
    if (r.status == stock::PostStatus::Refused)
        return DocOutcome::refused(scnChangeRefusal(db, key, m_action));
    if (!r.ok())
        return DocOutcome::failed(r.error);
    r = ledger(db).ReverseStockIssue({StockDoc::PurchaseCreditNoteIssue, key});
    if (!r.ok())
        return DocOutcome::failed(r.error);
    QString why;
    if (!docsql::exec(db, QStringLiteral("UPDATE PurchaseSub SET AccpQty = 0, RejQty = 0, RejRowRem = ' ', StkQty = 0 WHERE PurchId = ?"),
                      {m_d.grnId}, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

DocOutcome ScnWrite::writeLines(const QSqlDatabase& db, int key)
{
    for (const ScnLine& l : m_d.lines) {
        QString why;
        if (!docsql::exec(db,
                          QStringLiteral("UPDATE PurchaseSub SET AccpQty = ?, RejQty = ?, RejRowRem = ?, StkQty = ?, QtyConv = ? "
                                         "WHERE PurchId = ? AND SlNo = ?"),
                          {l.accepted.qty().toDouble(), l.rejected.qty().toDouble(), stock::trimmedPlusBlank(l.remark),
                           l.toStock.qty().toDouble(), l.toStock.qty().toDouble(), m_d.grnId, l.slNo},
                          &why))
            return DocOutcome::failed(why);
    }
    return DocOutcome::done(key);
}

DocOutcome ScnWrite::post(const QSqlDatabase& db, int key, bool)
{
    const stock::StockHeader header{0, m_d.costCentreId, m_d.prepBy, m_d.remark};
    NoteStock lines;
    for (int i = 0; i < m_d.lines.size(); ++i) {
        const ScnLine& l = m_d.lines[i];
        lines.addLine(l.slNo, m_itemIds[i], m_codes[i], l.accepted + l.rejected, l.toStock);
    }
    // Always from the GRN's own provisional lots; the issue's store is theirs.
    DocOutcome o = issueNoteStock(ledger(db), purchaseCreditNote(), key, m_new, m_provisional, header, lines,
                                  QStringLiteral("GRN No: %1").arg(m_d.grnId));
    if (o.ok())
        o = bookNoteStock(ledger(db), purchaseCreditNote(), key, m_new, header, m_d.destStoreId, lines);
    if (!o.ok())
        return o;
    if (m_reTrack) {
        QList<QPair<int, Quantity>> accepted;
        for (int i = 0; i < m_d.lines.size(); ++i)
            accepted.append({m_itemIds[i], m_d.lines[i].accepted});
        o = redraw(db, m_d.grnId, m_orderId, accepted);
        if (!o.ok())
            return o;
    }
    return DocOutcome::done(key);
}

DocOutcome ScnWrite::checkDelete(const QSqlDatabase& db, int key)
{
    m_d.grnId = grnOfScn(db, key);
    m_action = QStringLiteral("Deletion");
    const QString refusal = scnChangeRefusal(db, key, m_action);
    if (!refusal.isEmpty())
        return DocOutcome::refused(refusal);
    bool ok = true;
    m_orderId = reTrackedOrder(db, m_d.grnId, &ok);
    m_reTrack = m_orderId > 0 && storedRejections(db, &ok);
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The GRN's order could not be read."));
    return DocOutcome::done(key);
}

DocOutcome ScnWrite::deleteHeader(const QSqlDatabase& db, int key)
{
    QString why;
    if (m_reTrack) {
        // The order drawn again as the GRN alone draws it: with the received quantities.
        QList<QPair<int, Quantity>> received;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT ItemId, Qty FROM PurchaseSub WHERE PurchId = ? ORDER BY SlNo"));
        q.addBindValue(m_d.grnId);
        if (!q.exec())
            return DocOutcome::failed(QStringLiteral("The GRN's lines could not be read."));
        while (q.next())
            received.append({q.value(0).toInt(), Decimal::fromVariant(q.value(1)).qty()});
        const DocOutcome o = redraw(db, m_d.grnId, m_orderId, received);
        if (!o.ok())
            return o;
    }
    int rows = 0;
    if (!docsql::exec(db, QStringLiteral("UPDATE Purchase SET SCNPurchId = 0, PrepBy = ' ', RemAny = ' ', StoreId = 0 WHERE SCNPurchId = ?"),
                      {key}, &why, &rows))
        return DocOutcome::failed(why);
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("Store Credit Note %1 was not found; another workstation may have deleted it.").arg(key));
    return DocOutcome::done(key);
}

const SourceCreditNoteKind PurchaseNoteKind{"Purchase",
                                            "PurchaseSub",
                                            "PurchId",
                                            "SCNPurchId",
                                            "SCNPurchDate",
                                            "SCNPurch",
                                            StockDoc::PurchaseCreditNoteIssue,
                                            StockDoc::PurchaseCreditNoteReceipt,
                                            true,
                                            "Store Credit Note - Purchase"};

} // namespace

const SourceCreditNoteKind& purchaseCreditNote() { return PurchaseNoteKind; }

int proposedScnNo(const QSqlDatabase& db)
{
    bool ok = true;
    return one(db, QStringLiteral("SELECT COALESCE(MAX(SCNPurchId), 0) + 1 FROM Purchase"), {}, &ok).toInt();
}

int grnOfScn(const QSqlDatabase& db, int scnNo)
{
    if (scnNo <= 0)
        return 0;
    bool ok = true;
    return one(db, QStringLiteral("SELECT PurchId FROM Purchase WHERE SCNPurchId = ?"), {scnNo}, &ok).toInt();
}

QString grnNotCreditableText(int grnId)
{
    return QStringLiteral("GRN No: %1 has a Store Credit Note or an Invoice already, or does not exist.").arg(grnId);
}

QString scnChangeRefusal(const QSqlDatabase& db, int scnNo, const QString& action)
{
    if (grnOfScn(db, scnNo) <= 0)
        return QStringLiteral("Store Credit Note %1 was not found; another workstation may have deleted it.").arg(scnNo);
    stock::StockLedger ledger(db);
    if (ledger.ReceiptLotsDrawn({StockDoc::PurchaseCreditNoteReceipt, scnNo}))
        return action + QStringLiteral(" is not Allowed, Since Some material has been issued  from this Store Credit Note");
    bool ok = true;
    if (one(db, QStringLiteral("SELECT 1 FROM Purchase WHERE SCNPurchId = ? AND InvNo IS NOT NULL"), {scnNo}, &ok).isValid() || !ok)
        return action + QStringLiteral(" not allowed with this SCN No: ") + QString::number(scnNo) +
               QStringLiteral(", since Invoice is already Made!!!");
    return QString();
}

DocOutcome saveScn(QSqlDatabase db, const ScnData& data, bool adding, int scnNo)
{
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // The note's number is a column of the GRN row, not a table key: taken here,
    // under the write lock.
    if (adding)
        scnNo = proposedScnNo(db);
    if (scnNo <= 0)
        return DocOutcome::failed(QStringLiteral("The note's number could not be taken."));
    ScnWrite w(data, adding);
    const DocOutcome o = saveDocument(db, w, false, scnNo);
    if (!o.ok())
        return o;
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(scnNo);
}

DocOutcome deleteScn(QSqlDatabase db, int scnNo)
{
    ScnWrite w(ScnData(), false);
    return deleteDocument(db, w, scnNo);
}

} // namespace velto
