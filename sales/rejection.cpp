/*
 * Loads and saves the rejected and rework quantities of a delivered document, with one set of
 * statements for both areas whose table names are filled in from a fixed choice. A save checks the
 * figures given, then opens a transaction, reads the document again and refuses if it is gone, has
 * changed or is frozen by its invoice. Only then does it give back and renew the order's draw,
 * write the lines and the header, and commit. Failures on the way roll everything back, so order
 * and document stay in step.
 */
#include "sales/rejection.h"

#include "core/platform/transaction.h"
#include "documents/orderdraw.h"
#include "documents/sourcelines.h"
#include "core/platform/sql.h"

#include <QHash>
#include <QSqlQuery>

namespace velto::sales {

namespace {

// Table and column names of each area; fixed here, never from input.
struct AreaTables {
    const char* head;
    const char* lines;
    // The id column has the same name in the head and the lines table, so one placeholder serves
    // queries on either.
    const char* key;
};

// Anything other than Lab gets the sales challan's tables, so a new area would need a branch of
// its own here.
AreaTables tablesOf(RejectionArea area)
{
    if (area == RejectionArea::Lab)
        return {"DcOutgoingInv", "DcOutgoingSubInv", "DcId"};
    return {"DcInv", "DcInvSub", "DcInvId"};
}

// The lines the dialog shows: every line of the document, with its quantity.
#define VELTO_LINES_SHOWN_AGAIN " Its lines are shown again as they stand now: check the rejections and save them again."
const SourceLines ChallanRejectionLines{SalesChallanRows, "DcInvSub", "DcNo", nullptr, nullptr, "1 = 1",
                                        "The quantity of DC %1 has been changed meanwhile." VELTO_LINES_SHOWN_AGAIN,
                                        "DC %1 has been changed meanwhile." VELTO_LINES_SHOWN_AGAIN,
                                        "DC %1 has been deleted meanwhile on another workstation; nothing was saved."};
const SourceLines LabourDcRejectionLines{LabourDcRows, "DcOutgoingSubInv", "DcNo", nullptr, nullptr, "1 = 1",
                                         "The quantity of DC %1 has been changed meanwhile." VELTO_LINES_SHOWN_AGAIN,
                                         "DC %1 has been changed meanwhile." VELTO_LINES_SHOWN_AGAIN,
                                         "DC %1 has been deleted meanwhile on another workstation; nothing was saved."};
#undef VELTO_LINES_SHOWN_AGAIN

// Only names are put into the text; values stay as bound question marks. For the sales challan
// "{lines} WHERE {key} = ?" becomes "DcInvSub WHERE DcInvId = ?".
QString fill(QString sql, const AreaTables& t)
{
    return sql.replace(QLatin1String("{head}"), QLatin1String(t.head))
        .replace(QLatin1String("{lines}"), QLatin1String(t.lines))
        .replace(QLatin1String("{key}"), QLatin1String(t.key));
}

// "Nil" counts as invoiced here, while realInvoiceNo gives an empty number for it. Such a document
// has its invoice flag locked, but its quantities are not frozen.
bool invoicedText(const QVariant& invNo) { return !invNo.isNull() && !invNo.toString().trimmed().isEmpty(); }

// The number of a real invoice: empty for none and for the no-value mark "Nil".
QString realInvoiceNo(const QVariant& invNo)
{
    const QString t = invNo.isNull() ? QString() : invNo.toString().trimmed();
    return t.compare(QLatin1String("Nil"), Qt::CaseInsensitive) == 0 ? QString() : t;
}

// The customer order the challan re-tracks: found by number and customer, asking for
// re-tracking and not an open order; 0 when there is none.
int retrackedOrder(Sql& sql, qint64 dcInvId)
{
    QVariant custId, poNo;
    sql.forEach(QStringLiteral("SELECT CustId, PONo FROM DcInv WHERE DcInvId = ?"), {dcInvId}, [&](const QSqlQuery& q) {
        custId = q.value(0);
        poNo = q.value(1);
    });
    // A failed read also ends in 0, so the caller must ask sql.failed() before taking 0 to mean
    // that there is no order.
    if (custId.isNull())
        return 0;
    // If the customer has several orders of this number, the one with the lowest POId is taken,
    // and the test for re-tracking below looks at that one alone.
    const QVariant poId = sql.scalar(QStringLiteral("SELECT POId FROM MfgPO WHERE PONo = ? AND CustId = ? ORDER BY POId"),
                                     {poNo.toString().trimmed(), custId});
    if (poId.isNull())
        return 0;
    return sql.exists(QStringLiteral("SELECT 1 FROM MfgPO WHERE POId = ? AND ReTrkRej <> 0 AND IsOpenPO = 0"), {poId})
        ? poId.toInt()
        : 0;
}

} // namespace

InvoiceBox invoiceBoxState(bool invAsPerRej, bool invoiced)
{
    if (!invoiced)
        return InvoiceBox::Enabled;
    return invAsPerRej ? InvoiceBox::LockedTicked : InvoiceBox::Hidden;
}

// Rework counts as well as rejection: a single line with 0 rejected and 2 for rework sums to 2 and
// gives true. A document without lines gives false.
bool RejectionDoc::hasRejections() const
{
    Quantity sum;
    for (const RejectionLine& l : lines)
        sum += l.rej + l.rew;
    return sum > Quantity();
}

// Lines and header are read separately, and a failure of either can leave the result partly
// filled. The caller must look at ok before using the other fields.
RejectionDoc loadRejections(const QSqlDatabase& db, RejectionArea area, qint64 docId)
{
    const AreaTables t = tablesOf(area);
    Sql sql(db);
    RejectionDoc d;
    // The left join keeps a line whose item is not in Item; its code is then empty.
    const bool linesRead = sql.forEach(
        fill(QStringLiteral("SELECT s.SlNo, s.ItemId, i.ItemCode, s.Qty, s.RejQty, s.RewQty, s.RejRowRem FROM {lines} s "
                            "LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.{key} = ? ORDER BY s.SlNo"),
             t),
        {docId}, [&](const QSqlQuery& q) {
            d.lines.append({q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toString(), Decimal::fromVariant(q.value(3)),
                            Decimal::fromVariant(q.value(4)), Decimal::fromVariant(q.value(5)), q.value(6).toString().trimmed()});
        });
    bool found = false;
    const bool headRead = sql.forEach(
        fill(QStringLiteral("SELECT c.CustName, h.DcNo, h.RejRem, h.InvNo, h.InvAsPerRej, h.CustId FROM {head} h "
                            "LEFT JOIN Customer c ON c.CustId = h.CustId WHERE h.{key} = ?"),
             t),
        {docId}, [&](const QSqlQuery& q) {
            found = true;
            d.custName = q.value(0).toString();
            d.dcNo = q.value(1).toString();
            d.remarks = q.value(2).toString().trimmed();
            d.invoiced = invoicedText(q.value(3));
            d.invNo = realInvoiceNo(q.value(3));
            d.invAsPerRej = q.value(4).toInt() != 0;
            d.custId = q.value(5).toLongLong();
        });
    // A document without lines still loads; one without a header row does not, although neither
    // query failed.
    d.ok = linesRead && headRead && found;
    return d;
}

int firstLineOverQty(const QList<RejectionLine>& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const RejectionLine& l = lines[i];
        // Reaching the quantity exactly is allowed: of 10, 6 rejected and 4 for rework pass, while
        // 6 and 5 make 11 and stop here. A figure that is not valid counts as a bad line too, and
        // is tested before the sum is formed.
        if (!l.rej.isValid() || !l.rew.isValid() || l.rej.isNegative() || l.rew.isNegative() || l.rej + l.rew > l.qty)
            return i + 1;
    }
    return 0;
}

QString invoicedRejectionsText(const QString& invNo)
{
    return QStringLiteral("Rejections cannot be changed, since this DC is invoiced as per Rejections in Invoice No: ")
        + invNo.trimmed() + QStringLiteral(". Modify or Delete the Invoice first!!!");
}

// The loop runs over the stored lines, so a given line with an unknown number has no effect. A
// stored line with 2 rejected that is missing from the given ones compares 2 with 0 and counts as
// changed.
bool rejectionQtyChanged(const QList<RejectionLine>& stored, const QList<RejectionLine>& given)
{
    for (const RejectionLine& s : stored) {
        Quantity rej, rew;
        for (const RejectionLine& g : given)
            if (g.slNo == s.slNo) {
                rej = g.rej.isValid() ? g.rej.qty() : Quantity();
                rew = g.rew.isValid() ? g.rew.qty() : Quantity();
                break;
            }
        if (rej != s.rej.qty() || rew != s.rew.qty())
            return true;
    }
    return false;
}

QString overQtyText(int row, const QString& qtyText)
{
    return QStringLiteral(" At Row ") + QString::number(row)
        + QStringLiteral("  :  Rejected Qty + Rework Qty should not be  greater than ") + qtyText;
}

RejectionSaveResult saveRejections(QSqlDatabase db, RejectionArea area, qint64 docId, qint64 custId,
                                   const QList<RejectionLine>& lines, const QString& remarks, bool invAsPerRej)
{
    RejectionSaveResult r;
    // Checked before the transaction opens, so there is nothing to roll back; badRow keeps the row
    // for the message.
    if ((r.badRow = firstLineOverQty(lines)) != 0) {
        r.error = QStringLiteral("The rejected and rework quantities exceed the quantity.");
        return r;
    }
    const AreaTables t = tablesOf(area);
    Tx tx(db);
    if (!tx.ok()) {
        r.error = tx.error();
        return r;
    }
    Sql sql(db);
    // An empty reason means that the last statement failed, and its own error is taken. Since r is
    // captured by reference, a badRow set just before the call is returned as well.
    auto fail = [&](const QString& why) {
        r.error = why.isEmpty() ? sql.error() : why;
        tx.rollback();
        return r;
    };

    // The stored lines are what counts: their quantities bound the figures again
    // inside the transaction, and the figures go to the line of the same number.
    QHash<int, const RejectionLine*> given;
    // The hash holds pointers into the caller's list, which stays unaltered during the save.
    for (const RejectionLine& l : lines)
        given.insert(l.slNo, &l);
    struct Stored {
        int slNo;
        int itemId;
        Quantity qty;
    };
    QList<Stored> stored;
    // Kept only for the comparison with the given figures: the line number and the two quantities
    // are filled, the other fields keep their defaults.
    QList<RejectionLine> storedFigures;
    if (!sql.forEach(fill(QStringLiteral("SELECT SlNo, ItemId, Qty, RejQty, RewQty FROM {lines} WHERE {key} = ? ORDER BY SlNo"),
                          t),
                     {docId},
                     [&](const QSqlQuery& q) {
                         stored.append({q.value(0).toInt(), q.value(1).toInt(), Decimal::fromVariant(q.value(2))});
                         RejectionLine f;
                         f.slNo = q.value(0).toInt();
                         f.rej = Decimal::fromVariant(q.value(3));
                         f.rew = Decimal::fromVariant(q.value(4));
                         storedFigures.append(f);
                     }))
        return fail({});
    bool invoiced = false;
    bool found = false;
    bool asPerRej = false;
    QString invNo, dcNo;
    if (!sql.forEach(fill(QStringLiteral("SELECT InvNo, InvAsPerRej, DcNo FROM {head} WHERE {key} = ?"), t), {docId},
                     [&](const QSqlQuery& q) {
                         found = true;
                         invoiced = invoicedText(q.value(0));
                         invNo = realInvoiceNo(q.value(0));
                         asPerRej = q.value(1).toInt() != 0;
                         dcNo = q.value(2).toString().trimmed();
                     }))
        return fail({});
    // Deleted at another workstation while the dialog was open: told, not logged as a fault.
    if (!found) {
        tx.rollback();
        r.refusal = DocOutcome::deletedElsewhereText();
        return r;
    }
    // The customer and the lines as the clerk saw them: figures typed for one item
    // never land on a line that now holds another, nor on another customer's document.
    // The document stands in this transaction (read just above), so its number is the one stored.
    QList<ShownSourceLine> shown;
    // The quantity passed on is the one the clerk saw, not the one just read; otherwise a change
    // made meanwhile could not be noticed.
    for (const RejectionLine& l : lines)
        shown.append({int(docId), double(l.slNo), l.itemId, l.qty.qty(), dcNo});
    const SourceLinesNow now = sourceLinesNow(
        db, area == RejectionArea::Lab ? LabourDcRejectionLines : ChallanRejectionLines, custId, shown);
    if (now.refusal) {
        tx.rollback();
        // A refusal not meant for the user goes into error, and sourceChanged stays false, so the
        // screen is not told to show the lines again.
        if (!now.refusal->refusedToUser()) {
            r.error = now.refusal->text;
            return r;
        }
        r.refusal = now.refusal->text;
        r.sourceChanged = true;
        return r;
    }
    // The invoice billed the quantities net of these figures: they stay as billed.
    if (asPerRej && !invNo.isEmpty() && rejectionQtyChanged(storedFigures, lines)) {
        tx.rollback();
        r.refusal = invoicedRejectionsText(invNo);
        return r;
    }

    // Stays 0 for a labour DC and for a challan whose order is not re-tracked; every order step
    // below is then skipped.
    int orderId = 0;
    OrderDraw draw(db, OrderKind::Customer);
    if (area == RejectionArea::Mfg) {
        orderId = retrackedOrder(sql, docId);
        if (sql.failed())
            return fail({});
        QString why;
        // The old draw must be given back before the loop draws again, or the order would be
        // charged twice. With 10 drawn earlier, 2 now rejected and 1 for rework, 10 go back here
        // and 7 are drawn below.
        if (orderId != 0 && !draw.undo(int(docId), &why))
            return fail(why);
    }

    for (int i = 0; i < stored.size(); ++i) {
        const Stored& s = stored[i];
        // A stored line that was not given yields a null pointer and is written with 0 for both
        // figures.
        const RejectionLine* g = given.value(s.slNo);
        const Quantity rej = g ? g->rej.qty() : Quantity();
        const Quantity rew = g ? g->rew.qty() : Quantity();
        // This time the bound is the quantity read in this transaction. badRow is the 1-based
        // position in SlNo order, not the SlNo itself.
        if (rej + rew > s.qty) {
            r.badRow = i + 1;
            return fail(QStringLiteral("The rejected and rework quantities exceed the quantity."));
        }
        if (orderId != 0) {
            const OrderDraw::Result d = draw.draw(orderId, int(docId), s.itemId, (s.qty - rej - rew).qty());
            if (!d.ok)
                return fail(d.error);
        }
        // The remark is cut to 49 characters, and an empty one is stored as a single space, which
        // loadRejections trims away again.
        QString remark = g ? g->remark.trimmed().left(49) : QString();
        if (remark.isEmpty())
            remark = QStringLiteral(" ");
        if (!sql.exec(fill(QStringLiteral("UPDATE {lines} SET RejQty = ?, RewQty = ?, RejRowRem = ? WHERE {key} = ? AND SlNo = ?"), t),
                      {rej.toDouble(), rew.toDouble(), remark, docId, s.slNo}))
            return fail({});
    }
    // Settled once, after the last line is drawn, so that the tally covers all the new draws.
    if (orderId != 0) {
        QString why;
        if (!draw.settleTally(orderId, &why))
            return fail(why);
    }

    // Once invoiced, the invoice flag stays as the invoice was made.
    const QString rem = remarks.trimmed() + QLatin1Char(' ');
    // The header remark is written with a trailing space, so empty remarks are stored as one
    // space. A "Nil" invoice number also leaves InvAsPerRej untouched.
    const bool ok = invoiced ? sql.exec(fill(QStringLiteral("UPDATE {head} SET RejRem = ? WHERE {key} = ?"), t), {rem, docId})
                             : sql.exec(fill(QStringLiteral("UPDATE {head} SET RejRem = ?, InvAsPerRej = ? WHERE {key} = ?"), t),
                                        {rem, invAsPerRej ? 1 : 0, docId});
    if (!ok)
        return fail({});
    // ok is set only after the commit has succeeded; until then none of the writes counts as
    // saved.
    if (!tx.commit()) {
        r.error = tx.error();
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace velto::sales
