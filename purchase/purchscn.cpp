#include "purchase/purchscn.h"

#include "core/platform/dates.h"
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

// The note shows every line of its GRN and the quantity received on each; the GRN
// is named by the number the clerk picks it by.
#define VELTO_GRN_SHOWN_AGAIN " The GRN's lines are shown again as they stand now: check the note and save it again."
const SourceLines GrnNoteLines{GrnRows, "PurchaseSub", "PurchId", nullptr, nullptr, "1 = 1",
                           "The quantity received on GRN No: %1 has been changed meanwhile." VELTO_GRN_SHOWN_AGAIN,
                           "GRN No: %1 has been changed meanwhile." VELTO_GRN_SHOWN_AGAIN,
                           "GRN No: %1 has been deleted meanwhile on another workstation; nothing was saved."};
#undef VELTO_GRN_SHOWN_AGAIN

const SourceCreditNoteKind PurchaseNoteKind{"Purchase",
                                            "PurchaseSub",
                                            "PurchId",
                                            "SCNPurchId",
                                            "SCNPurchDate",
                                            nullptr,  // plain numbers: a deleted highest number is given again
                                            StockDoc::PurchaseCreditNoteIssue,
                                            StockDoc::PurchaseCreditNoteReceipt,
                                            true,
                                            "Store Credit Note - Purchase",
                                            "GRN",
                                            true,
                                            &GrnNoteLines};

// The shared note's write with the purchase note's own steps: the order re-tracked
// with the accepted quantities (and given back on Delete), and the postings' texts
// as typed.
class ScnWrite final : public SourceCreditNoteWrite {
public:
    using SourceCreditNoteWrite::SourceCreditNoteWrite;

    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override
    {
        const DocOutcome o = SourceCreditNoteWrite::check(db, key, adding);
        if (!o.ok())
            return o;
        bool anyRejected = false;
        for (const SourceCreditNoteLine& l : data().lines)
            anyRejected = anyRejected || l.rejected > Quantity();
        bool ok = true;
        m_orderId = reTrackedOrder(db, data().sourceId, &ok);
        // Seen before this save's own lines replace the stored ones.
        m_reTrack = m_orderId > 0 && (anyRejected || storedRejections(db, &ok));
        if (!ok)
            return DocOutcome::failed(QStringLiteral("The GRN's order could not be read."));
        return DocOutcome::done(key);
    }

    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override
    {
        const DocOutcome o = SourceCreditNoteWrite::post(db, key, adding);
        if (!o.ok() || !m_reTrack)
            return o;
        QList<QPair<int, Quantity>> accepted;
        for (int i = 0; i < data().lines.size(); ++i)
            accepted.append({int(itemIdOf(i)), data().lines[i].accepted});
        const DocOutcome r = redraw(db, data().sourceId, m_orderId, accepted);
        return r.ok() ? DocOutcome::done(key) : r;
    }

    DocOutcome checkDelete(const QSqlDatabase& db, int key) override
    {
        const DocOutcome o = SourceCreditNoteWrite::checkDelete(db, key);
        if (!o.ok())
            return o;
        bool ok = true;
        m_orderId = reTrackedOrder(db, data().sourceId, &ok);
        m_reTrack = m_orderId > 0 && storedRejections(db, &ok);
        if (!ok)
            return DocOutcome::failed(QStringLiteral("The GRN's order could not be read."));
        return DocOutcome::done(key);
    }

    DocOutcome deleteHeader(const QSqlDatabase& db, int key) override
    {
        if (m_reTrack) {
            // The order drawn again as the GRN alone draws it: with the received quantities.
            QList<QPair<int, Quantity>> received;
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT ItemId, Qty FROM PurchaseSub WHERE PurchId = ? ORDER BY SlNo"));
            q.addBindValue(data().sourceId);
            if (!q.exec())
                return DocOutcome::failed(QStringLiteral("The GRN's lines could not be read."));
            while (q.next())
                received.append({q.value(0).toInt(), Decimal::fromVariant(q.value(1)).qty()});
            const DocOutcome o = redraw(db, data().sourceId, m_orderId, received);
            if (!o.ok())
                return o;
        }
        return SourceCreditNoteWrite::deleteHeader(db, key);
    }

protected:
    // The purchase note's postings carry the prepared-by and remark texts as typed.
    stock::StockHeader postingHeader() const override { return {0, data().costCentreId, data().prepBy, data().remark}; }

private:
    bool storedRejections(const QSqlDatabase& db, bool* ok)
    {
        return one(db, QStringLiteral("SELECT 1 FROM PurchaseSub WHERE PurchId = ? AND COALESCE(RejQty, 0) + COALESCE(RewQty, 0) > 0"),
                   {data().sourceId}, ok)
            .isValid();
    }

    int m_orderId = 0;  // the order re-tracked (0: none)
    bool m_reTrack = false;
};

SourceCreditNoteData noteData(const ScnData& d)
{
    SourceCreditNoteData n{d.grnId, d.date, d.destStoreId, d.costCentreId, d.prepBy, d.remark, {}, d.vendorCode,
                           d.destStoreName, d.costCentreName};
    for (const ScnLine& l : d.lines)
        n.lines.append({l.slNo, l.accepted, l.rejected, l.remark, l.toStock, l.itemId, l.received});
    return n;
}

} // namespace

const SourceCreditNoteKind& purchaseCreditNote() { return PurchaseNoteKind; }

int proposedScnNo(const QSqlDatabase& db) { return SourceCreditNotes(db, PurchaseNoteKind).proposedNumber(); }

int grnOfScn(const QSqlDatabase& db, int scnNo) { return SourceCreditNotes(db, PurchaseNoteKind).sourceOf(scnNo); }

QString grnNotCreditableText(int grnId) { return sourceNotCreditableText(PurchaseNoteKind, grnId); }

QString scnChangeRefusal(const QSqlDatabase& db, int scnNo, const QString& action)
{
    return SourceCreditNotes(db, PurchaseNoteKind).changeRefusal(scnNo, action);
}

DocOutcome saveScn(QSqlDatabase db, const ScnData& data, bool adding, int scnNo)
{
    ScnWrite w(PurchaseNoteKind, noteData(data), adding);
    return SourceCreditNotes(db, PurchaseNoteKind).save(w, scnNo);
}

DocOutcome deleteScn(QSqlDatabase db, int scnNo)
{
    ScnWrite w(PurchaseNoteKind, SourceCreditNoteData(), false);
    return SourceCreditNotes(db, PurchaseNoteKind).remove(w, scnNo);
}

} // namespace velto
