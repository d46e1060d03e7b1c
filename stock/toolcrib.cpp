/*
 * Lends stock items to named people and books what comes back. Each entry is a toolcrib row whose
 * goods are drawn from a store through StockLedger, so issue and giveBack both open a transaction,
 * write the row and post to the ledger, and commit only when both have succeeded. A return undoes
 * the entry's whole stock issue and then issues again whatever stays out. QtyReduced carries the
 * quantity still out and returnn marks a closed entry; openEntries lists the rows not yet closed.
 */
#include "stock/toolcrib.h"

#include "core/platform/keymarks.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"

#include <QSqlQuery>

namespace velto::stock {

const QString ToolInvalidQtyText = QStringLiteral(" Invalid Quantity ... ");
const QString ToolNoPersonText = QStringLiteral(" You must Enter the person name to whom issue is made ... ");

const QString ToolNoIssueText = QStringLiteral("While creating this record, Stock option was not Choosen...\n"
                                               " So skipping UPDATING STOCK  for this Record....");

QString toolReturnQtyText(const Decimal& out)
{
    return QStringLiteral("Return Qty. should  be equal to  ") + out.toPlainString();
}

QString toolShortText(int row, const QString& code, const Decimal& inStock)
{
    // The two-text arg fills %2 and %3 in a single pass, so a percent sign followed by a digit
    // inside an item code is not taken for a placeholder.
    return ToolInvalidQtyText + QStringLiteral("\nRow %1, item %2: the store holds %3.").arg(row).arg(code.trimmed(), inStock.toPlainString());
}

namespace {
// Leaves the rate unset, as only receipts use one, and the item code empty, as the ledger looks at
// it only when itemId is 0.
StockLine oneLine(qint64 itemId, const Decimal& qty)
{
    StockLine l;
    l.slNo = 1;
    l.itemId = itemId;
    l.qty = qty;
    return l;
}
} // namespace

DocOutcome ToolCrib::issue(const ToolIssueData& d)
{
    // Kept to three decimals, as every document's quantities; anything else refuses
    // before a row is written.
    const std::optional<Decimal> qty = keptQuantity(d.qty);
    if (!qty)
        return DocOutcome::refused(ToolInvalidQtyText, -1, QStringLiteral("qty"));
    if (d.issuedTo.trimmed().isEmpty())
        return DocOutcome::refused(ToolNoPersonText, -1, QStringLiteral("issuedTo"));
    Tx tx(m_db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    bool failed = false;
    // The flag tells a failed read from an unknown code: both end the issue, but only the second
    // is the user's to correct.
    const qint64 itemId = itemIdOfCode(m_db, d.itemCode, &failed);
    if (failed)
        return DocOutcome::failed(QStringLiteral("The item could not be read."));
    if (itemId <= 0)
        return DocOutcome::refused(QStringLiteral("Part No. does not exist ... "));
    const NewKey k = takeNewKey(m_db, QStringLiteral("toolcrib"), QStringLiteral("EntryId"));
    if (!k.ok())
        return DocOutcome::failed(QStringLiteral("The new entry id could not be taken: ") + k.error);
    const QDateTime now = Clock::now();
    QString why;
    // The row must exist before the posting, which sets its StoreIssId. QtyIssued and QtyReduced
    // start equal; returns lower only QtyReduced.
    if (!docsql::exec(m_db,
                      QStringLiteral("INSERT INTO toolcrib (EntryId, SlNo, ItemId, QtyIssued, QtyReduced, DateTrans, DateTransT, Descr, "
                                     "IssuedTo, StoreId, StoreIssId, returnn) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                      {k.key, itemId, qty->toDouble(), qty->toDouble(), displayDateTime(now), isoDateTime(now),
                       blankForEmpty(d.descr), d.issuedTo.trimmed(), d.storeId},
                      &why))
        return DocOutcome::failed(why);
    StockLedger ledger(m_db);
    const PostResult r = ledger.ConsumeLotsFifo({StockDoc::ToolCrib, k.key}, true, IssueSource::store(d.storeId),
                                                {d.storeId, 0, d.issuedTo.trimmed(), d.descr.trimmed()}, {oneLine(itemId, *qty)});
    // A shortfall writes nothing to the ledger, but the toolcrib row is already inserted in this
    // transaction, so it must return before the commit. With a single line posted, the first
    // shortfall is the one that matters.
    if (r.status == PostStatus::Short)
        return DocOutcome::refused(toolShortText(d.row, d.itemCode, r.shortfalls.value(0).inStock), -1, QStringLiteral("qty"));
    const DocOutcome posted = postingOutcome(r, {});
    if (!posted.ok())
        return posted;
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(k.key);
}

DocOutcome ToolCrib::giveBack(int entryId, const Decimal& returned, const QString& remark)
{
    Tx tx(m_db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // An entry already taken back in full has returnn 1 and is not found, so a return from an
    // outdated screen stops here.
    q.prepare(QStringLiteral("SELECT QtyReduced, StoreId, ItemId, IssuedTo, Descr FROM toolcrib WHERE EntryId = ? AND returnn = 0"));
    q.addBindValue(entryId);
    if (!q.exec())
        return DocOutcome::failed(QStringLiteral("The tool crib entry could not be read."));
    if (!q.next())
        return DocOutcome::failed(QStringLiteral("Tool crib entry %1 is not open any more; another workstation may have taken "
                                                 "it back.").arg(entryId));
    const Decimal out = Decimal::fromVariant(q.value(0));
    const qint64 storeId = q.value(1).toLongLong();
    const qint64 itemId = q.value(2).toLongLong();
    const QString issuedTo = q.value(3).toString().trimmed();
    const QString descr = q.value(4).toString().trimmed();
    q.finish();
    const std::optional<Decimal> back = keptQuantity(returned);
    if (!out.isValid() || !back || *back > out)
        return DocOutcome::refused(toolReturnQtyText(out), -1, QStringLiteral("returned"));

    StockLedger ledger(m_db);
    // The whole issue is reversed even for a part return. With 5 out and 2 returned, 5 go back to
    // their lots, the row keeps 3, and a new issue draws 3.
    const PostResult reversed = ledger.ReverseStockIssue({StockDoc::ToolCrib, entryId});
    DocOutcome o = postingOutcome(reversed, {});
    if (!o.ok())
        return o;
    // NotPosted means the entry had no stock issue to reverse; the return is still recorded, and
    // the caller is told through the outcome's text.
    const bool hadIssue = reversed.status == PostStatus::Posted;
    // Never negative, since a return above the quantity out was refused; exactly zero closes the
    // entry.
    const Decimal rest = out - *back;
    QString why;
    int rows = 0;
    // The reversal leaves the link at the deleted issue's id, so it is cleared here, before any
    // new posting sets it again.
    if (!docsql::exec(m_db,
                      QStringLiteral("UPDATE toolcrib SET returnn = ?, QtyReduced = ?, returnrem = ?, retdate = ?, StoreIssId = NULL "
                                     "WHERE EntryId = ?"),
                      {rest.isZero() ? 1 : 0, rest.toDouble(), blankForEmpty(remark), isoDateTime(Clock::now()), entryId}, &why,
                      &rows))
        return DocOutcome::failed(why);
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("Tool crib entry %1 was not found.").arg(entryId));
    if (!rest.isZero()) {
        // The rest stays out under the entry's own store, recipient and description.
        const PostResult r = ledger.ConsumeLotsFifo({StockDoc::ToolCrib, entryId}, false, IssueSource::store(storeId),
                                                    {storeId, 0, issuedTo, descr}, {oneLine(itemId, rest)});
        // Drawing oldest first again may pick other lots than the first issue did, if older ones
        // have regained stock.
        o = postingOutcome(r, {});
        if (!o.ok())
            return o;
    }
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    DocOutcome done = DocOutcome::done(entryId);
    if (!hadIssue)
        done.text = ToolNoIssueText;
    return done;
}

std::optional<QList<ToolEntry>> ToolCrib::openEntries()
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // The left join keeps an entry listed, with an empty code, when its item row is gone.
    if (!q.exec(QStringLiteral("SELECT t.EntryId, t.ItemId, i.ItemCode, t.IssuedTo, t.DateTransT, t.StoreId, t.QtyReduced "
                               "FROM toolcrib t LEFT JOIN Item i ON i.ItemId = t.ItemId WHERE t.returnn = 0 ORDER BY t.EntryId")))
        return std::nullopt;
    QList<ToolEntry> out;
    while (q.next()) {
        ToolEntry e;
        e.entryId = q.value(0).toInt();
        e.itemId = q.value(1).toLongLong();
        e.code = q.value(2).toString().trimmed();
        e.issuedTo = q.value(3).toString().trimmed();
        e.dateText = storedDateTime(q.value(4)).toString(QStringLiteral("dd/MM/yyyy"));
        e.storeId = q.value(5).toLongLong();
        e.out = Decimal::fromVariant(q.value(6));
        out.append(e);
    }
    return out;
}

} // namespace velto::stock
