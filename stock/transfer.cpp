/*
 * Moves goods between two stores as one document: it tests the request, writes the header and line
 * rows, then draws the goods from the source store and books them into the destination. The check
 * has to run before the lines are written or posted, because it hands over m_items to be filled,
 * and both later steps read that list beside the document lines by index. Undo takes back the
 * postings and line rows of a stored transfer, and these steps share one StockLedger.
 */
#include "stock/transfer.h"

namespace velto::stock {

const QString TransferNoTakenSaveText = QStringLiteral(" A Record with same Inter-Store Transfer No. already exist...");
const QString TransferNoTakenModifyText = QStringLiteral(" A Record with same Order No. already exist...");
const QString TransferDrawnModifyText =
    QStringLiteral("Modification is not Allowed, Since Some material has been issued  after Transfer of Stock");
const QString TransferDrawnDeleteText =
    QStringLiteral("Deletion is not Allowed, Since Some material has been issued  after Transfer of Stock");
const QString TransferSameStoresText = QStringLiteral("Both Stores should not be the same ... ");

// The row is the one the user sees, counted from 1. The arg call binds to the last literal only
// and replaces both places in one pass, so a percent sign in an item code is left as it is.
QString transferLimitText(int row, const QString& code, const Decimal& limit)
{
    return QStringLiteral("In Row: ") + QString::number(row) + QStringLiteral(" , Qty should not be greater than ")
           + limit.toPlainString() + QStringLiteral("\nItem %1: the source store holds %2.").arg(code.trimmed(), limit.toPlainString());
}

bool transferNoTaken(const QSqlDatabase& db, int istNo, qint64 excludeId, bool* failed)
{
    bool ok = false;
    const QVariant v =
        docsql::scalar(db, QStringLiteral("SELECT 1 FROM StoreInterTrans WHERE ISTNo = ? AND Id <> ?"), {istNo, excludeId}, &ok);
    if (failed)
        *failed = !ok;
    // A failed read counts as taken, so a caller that passes no `failed` pointer still cannot let
    // a duplicate through; with the pointer it can tell the two cases apart.
    return !ok || v.isValid();
}

std::optional<int> proposedTransferNo(const QSqlDatabase& db)
{
    bool ok = false;
    const QVariant v = docsql::scalar(
        db, QStringLiteral("SELECT ISTNo FROM StoreInterTrans WHERE Id = (SELECT MAX(Id) FROM StoreInterTrans)"), {}, &ok);
    if (!ok)
        return std::nullopt;
    // The number follows the newest row, not the largest number: if Id 7 has number 120 and Id 8
    // has 45, the proposal is 46. Nothing is reserved, so check tests the number again on saving.
    return v.isValid() ? int(v.toDouble()) + 1 : 1;
}

LotsState transferDrawn(const QSqlDatabase& db, qint64 transferId)
{
    StockLedger ledger(db);
    return ledger.receiptLotsState({StockDoc::TransferReceipt, transferId});
}

TransferWrite::TransferWrite(TransferData data) : m_d(std::move(data)) {}

TransferWrite::~TransferWrite() = default;

// Only the first call's connection counts; later calls return the same ledger whatever `db` they
// pass. One object must therefore stay on one connection.
StockLedger& TransferWrite::ledger(const QSqlDatabase& db)
{
    if (!m_ledger)
        m_ledger = std::make_unique<StockLedger>(db);
    return *m_ledger;
}

// Stops at the first refusal, going from the cheap comparison of the two stores to the tests that
// read the database. The lines come last, so m_items is not filled when an earlier test refuses.
DocOutcome TransferWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    if (m_d.sourceStoreId == m_d.destStoreId)
        return DocOutcome::refused(TransferSameStoresText, -1, QStringLiteral("store"));
    for (qint64 store : {m_d.sourceStoreId, m_d.destStoreId}) {
        const DocOutcome o = checkStore(db, store);
        if (!o.ok())
            return o;
    }
    if (const DocOutcome o = checkCostCentre(db, m_d.costCentreId, NoteCostCentreText); !o.ok())
        return o;
    bool failed = false;
    // A new transfer excludes Id 0, while a stored one excludes its own key so that it may keep
    // its number.
    if (transferNoTaken(db, m_d.istNo, adding ? 0 : key, &failed))
        return failed ? DocOutcome::failed(QStringLiteral("The transfer number could not be checked."))
                      : DocOutcome::refused(adding ? TransferNoTakenSaveText : TransferNoTakenModifyText, -1,
                                            QStringLiteral("number"));
    // A new transfer has no receipt yet, so only a modification has to ask whether its destination
    // lots have been drawn.
    DocOutcome o = adding ? DocOutcome::done(key)
                          : lotsOutcome(ledger(db).receiptLotsState({StockDoc::TransferReceipt, key}), TransferDrawnModifyText,
                                        ledger(db).lastError(), key);
    if (!o.ok())
        return o;
    return checkReceiptLines(db, &m_d.lines, &m_items);
}

DocOutcome TransferWrite::writeHeader(const QSqlDatabase& db, int key, bool adding)
{
    // Both statements bind this one list, so the order must suit both: the key is eighth, where
    // the INSERT names Id and the UPDATE has its WHERE.
    const QVariantList values{m_d.istNo,         isoDateTime(m_d.date), trimmedPlusBlank(m_d.prepBy), trimmedPlusBlank(m_d.remark),
                              m_d.costCentreId,  m_d.sourceStoreId,     m_d.destStoreId,              key};
    QString why;
    int rows = 0;
    const bool ok = adding ? docsql::exec(db,
                                          QStringLiteral("INSERT INTO StoreInterTrans (ISTNo, ISTDate, PrepBy, RemAny, CostCntrId, "
                                                         "StoreSourId, StoreDestId, Id, StoreIssId, StoreAddId) "
                                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                                          values, &why, &rows)
                           : docsql::exec(db,
                                          QStringLiteral("UPDATE StoreInterTrans SET ISTNo = ?, ISTDate = ?, PrepBy = ?, RemAny = ?, "
                                                         "CostCntrId = ?, StoreSourId = ?, StoreDestId = ? WHERE Id = ?"),
                                          values, &why, &rows);
    if (!ok)
        return DocOutcome::failed(why);
    // An UPDATE that matches no row is not an SQL error, so only the row count shows that the
    // transfer is gone.
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("Transfer %1 was not found; another workstation may have deleted it.").arg(key));
    return DocOutcome::done(key);
}

DocOutcome TransferWrite::undo(const QSqlDatabase& db, int key)
{
    // The receipt goes first: the ledger refuses it while any of its lots is drawn.
    const PostResult removed = ledger(db).RemoveStockReceipt({StockDoc::TransferReceipt, key});
    // The drawn lots need their own wording here, chosen by whether checkDelete ran on this
    // object; every other status goes through postingOutcome below.
    if (removed.status == PostStatus::Refused)
        return DocOutcome::refused(m_deleting ? TransferDrawnDeleteText : TransferDrawnModifyText);
    DocOutcome o = postingOutcome(removed, m_d.lines);
    if (!o.ok())
        return o;
    o = postingOutcome(ledger(db).ReverseStockIssue({StockDoc::TransferIssue, key}), m_d.lines);
    if (!o.ok())
        return o;
    QString why;
    // The old line rows go so that writeLines can insert the current set without leaving removed
    // lines behind. The StoreInterTrans row itself is not touched here.
    if (!docsql::exec(db, QStringLiteral("DELETE FROM StoreInterTransSub WHERE Id = ?"), {key}, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

DocOutcome TransferWrite::writeLines(const QSqlDatabase& db, int key)
{
    // Entry i of m_items belongs to line i of the document, so neither list may be sorted or
    // shortened after check.
    for (int i = 0; i < m_d.lines.size(); ++i) {
        const DocLine& l = m_d.lines[i];
        QString why;
        if (!docsql::exec(db, QStringLiteral("INSERT INTO StoreInterTransSub (Id, SlNo, ItemId, Qty, Rate) VALUES (?, ?, ?, ?, ?)"),
                          {key, l.slNo, m_items.value(i).itemId, l.qty.toDouble(), m_items.value(i).rate.toDouble()}, &why))
            return DocOutcome::failed(why);
    }
    return DocOutcome::done(key);
}

DocOutcome TransferWrite::post(const QSqlDatabase& db, int key, bool adding)
{
    const StockHeader issueHeader{m_d.sourceStoreId, m_d.costCentreId, m_d.prepBy.trimmed(), m_d.remark.trimmed()};
    const QList<StockLine> lines = ledgerLines(m_d.lines, m_items, true);
    const QList<DocLine>& doc = m_d.lines;
    // The issue comes before the receipt, so a shortage returns before anything is booked into the
    // destination. The ledger's index counts from 0: a shortfall at index 2 is reported as row 3.
    DocOutcome o = postingOutcome(
        ledger(db).ConsumeLotsFifo({StockDoc::TransferIssue, key}, adding, IssueSource::store(m_d.sourceStoreId), issueHeader, lines),
        doc, [](int index, const DocLine& l, const Shortfall& s) { return transferLimitText(index + 1, l.code, s.inStock); });
    if (!o.ok())
        return o;
    const StockHeader receiptHeader{m_d.destStoreId, m_d.costCentreId, m_d.prepBy.trimmed(), m_d.remark.trimmed()};
    // The receipt is given the very list that was issued, which keeps the two sides of the
    // transfer equal.
    return postingOutcome(ledger(db).PostStockReceipt({StockDoc::TransferReceipt, key}, adding, receiptHeader, lines), doc);
}

DocOutcome TransferWrite::checkDelete(const QSqlDatabase& db, int key)
{
    // Set before the test so that a later refusal in undo also speaks of deletion. It is not
    // reset, so an object used for deleting should not be used for a modification afterwards.
    m_deleting = true;
    return lotsOutcome(ledger(db).receiptLotsState({StockDoc::TransferReceipt, key}), TransferDrawnDeleteText, ledger(db).lastError(), key);
}

} // namespace velto::stock
