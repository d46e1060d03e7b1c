/*
 * Checks, writes and posts a store credit note, a receipt of goods into one store, as the steps of
 * a DocumentWrite. check() has to run before writeLines() and post(): it fills m_items with the
 * item ids and rates that both use, and rounds the quantities in m_d. undo() takes away the old
 * receipt and lines so that a changed note can be written again. checkDelete() sets the flag by
 * which undo() words its refusal for a deletion. The steps share one StockLedger, made on first
 * use.
 */
#include "stock/creditnote.h"

#include "core/platform/clsprod.h"

namespace velto::stock {

const QString CreditNoteNoTakenText = QStringLiteral(" A Record with same Order No. already exist...");
const QString CreditNoteDrawnDeleteText =
    QStringLiteral("You cannot Modify this Store Transfer Note , since some Material has been Issued Using this Record...");

QString creditNoteDrawnModifyText(const QString& numberText)
{
    return QStringLiteral("You cannot Modify this Store Transfer Note , since some Material has been Issued from this SCN : ")
           + numberText;
}

// Numbers are unique within a financial year only. With fy 2026 the search runs from 2026-04-01
// 00:00:00 to 2027-03-31 23:59:59, so note 15 of the year before does not count.
bool creditNoteNoTaken(const QSqlDatabase& db, int number, const QDateTime& date, qint64 excludeId, bool* failed)
{
    const int fy = clsProd::get_FinYear(date.date());
    bool ok = false;
    const QVariant v = docsql::scalar(
        db, QStringLiteral("SELECT 1 FROM SCNGen WHERE SCNGenNo = ? AND SCNGenDate BETWEEN ? AND ? AND Id <> ?"),
        {number, finYearStart(fy), finYearEnd(fy), excludeId}, &ok);
    if (failed)
        *failed = !ok;
    // A failed read also answers true, so a caller that does not look at `failed` refuses the
    // number instead of storing a possible duplicate.
    return !ok || v.isValid();
}

std::optional<QString> proposedCreditNoteNo(const QSqlDatabase& db, const QDate& today)
{
    return proposedFinYearNo(db, "SCNGen", "SCNGenNo", "SCNGenDate", today);
}

LotsState creditNoteDrawn(const QSqlDatabase& db, qint64 noteId)
{
    StockLedger ledger(db);
    return ledger.receiptLotsState({StockDoc::GeneralCreditNote, noteId});
}

const QString CreditNoteNoDigitsText =
    QStringLiteral("The SCN Number must begin with its number (\"15\" or \"15 /26-27\"); it is kept as that number.");



CreditNoteWrite::CreditNoteWrite(CreditNoteData data) : m_d(std::move(data)) {}

CreditNoteWrite::~CreditNoteWrite() = default;

// The connection of the first call is the one the ledger keeps; the argument of later calls is
// ignored. Each step of one write must therefore be given the same connection.
StockLedger& CreditNoteWrite::ledger(const QSqlDatabase& db)
{
    if (!m_ledger)
        m_ledger = std::make_unique<StockLedger>(db);
    return *m_ledger;
}

DocOutcome CreditNoteWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    // The note's number is kept as a number: a text without leading digits would be
    // stored as 0 and make every later note a duplicate of the wrong one.
    if (clsProd::leadingNumber(m_d.numberText) <= 0)
        return DocOutcome::refused(CreditNoteNoDigitsText, -1, QStringLiteral("number"));
    DocOutcome o = checkStore(db, m_d.storeId);
    if (!o.ok())
        return o;
    o = checkCostCentre(db, m_d.costCentreId, NoteCostCentreText);
    if (!o.ok())
        return o;
    bool failed = false;
    // A changed note leaves itself out of the search, or it would find its own number taken; a new
    // one passes 0. The number compared is the leading one, 15 for "15 /26-27", as writeHeader()
    // stores it.
    if (creditNoteNoTaken(db, clsProd::leadingNumber(m_d.numberText), m_d.date, adding ? 0 : key, &failed))
        return failed ? DocOutcome::failed(QStringLiteral("The note number could not be checked."))
                      : DocOutcome::refused(CreditNoteNoTakenText, -1, QStringLiteral("number"));
    // Only a note already stored has a receipt whose lots could have been drawn, so a new one
    // skips this.
    if (!adding) {
        o = lotsOutcome(ledger(db).receiptLotsState({StockDoc::GeneralCreditNote, key}), creditNoteDrawnModifyText(m_d.numberText),
                        ledger(db).lastError(), key);
        if (!o.ok())
            return o;
    }
    return checkReceiptLines(db, &m_d.lines, &m_items);
}

DocOutcome CreditNoteWrite::writeHeader(const QSqlDatabase& db, int key, bool adding)
{
    // One list serves both statements because the key is the seventh value in each: the Id column
    // of the INSERT and the WHERE of the UPDATE. A new column must go before the key here and in
    // both texts.
    const QVariantList values{clsProd::leadingNumber(m_d.numberText), isoDateTime(m_d.date), trimmedPlusBlank(m_d.prepBy),
                              trimmedPlusBlank(m_d.remark), m_d.costCentreId, m_d.storeId, key};
    QString why;
    int rows = 0;
    const bool ok = adding ? docsql::exec(db,
                                          QStringLiteral("INSERT INTO SCNGen (SCNGenNo, SCNGenDate, PrepBy, RemAny, CostCntrId, "
                                                         "StoreId, Id, StoreAddId) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                                          values, &why, &rows)
                           : docsql::exec(db,
                                          QStringLiteral("UPDATE SCNGen SET SCNGenNo = ?, SCNGenDate = ?, PrepBy = ?, RemAny = ?, "
                                                         "CostCntrId = ?, StoreId = ? WHERE Id = ?"),
                                          values, &why, &rows);
    if (!ok)
        return DocOutcome::failed(why);
    // An UPDATE that matches no row is no SQL error, so only the count shows that the header has
    // gone. Without this test, lines and stock would be written for a note that does not exist.
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("Credit note %1 was not found; another workstation may have deleted it.").arg(key));
    return DocOutcome::done(key);
}

DocOutcome CreditNoteWrite::undo(const QSqlDatabase& db, int key)
{
    // The ledger refuses to remove a receipt with drawn lots, under the write lock.
    const PostResult r = ledger(db).RemoveStockReceipt({StockDoc::GeneralCreditNote, key});
    // A refusal is answered here, ahead of postingOutcome(), which would show the ledger's own
    // text instead of the note's wording for a change or a deletion.
    if (r.status == PostStatus::Refused)
        return DocOutcome::refused(m_deleting ? CreditNoteDrawnDeleteText : creditNoteDrawnModifyText(m_d.numberText));
    const DocOutcome removed = postingOutcome(r, m_d.lines);
    if (!removed.ok())
        return removed;
    QString why;
    if (!docsql::exec(db, QStringLiteral("DELETE FROM SCNGenSub WHERE Id = ?"), {key}, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

// m_items is paired with the lines by index. The rate stored is the item's as check() read it, and
// post() gives the ledger the same one, so line and lot agree.
DocOutcome CreditNoteWrite::writeLines(const QSqlDatabase& db, int key)
{
    for (int i = 0; i < m_d.lines.size(); ++i) {
        const DocLine& l = m_d.lines[i];
        QString why;
        if (!docsql::exec(db,
                          QStringLiteral("INSERT INTO SCNGenSub (Id, SlNo, ItemId, Qty, Rate, DcRowRem) VALUES (?, ?, ?, ?, ?, ?)"),
                          {key, l.slNo, m_items.value(i).itemId, l.qty.toDouble(), m_items.value(i).rate.toDouble(),
                           trimmedPlusBlank(l.remark)},
                          &why))
            return DocOutcome::failed(why);
    }
    return DocOutcome::done(key);
}

DocOutcome CreditNoteWrite::post(const QSqlDatabase& db, int key, bool adding)
{
    const StockHeader header{m_d.storeId, m_d.costCentreId, trimmedPlusBlank(m_d.prepBy), QString()};
    return postingOutcome(ledger(db).PostStockReceipt({StockDoc::GeneralCreditNote, key}, adding, header,
                                                      ledgerLines(m_d.lines, m_items, true)),
                          m_d.lines);
}

// Reports drawn or missing lots before anything is removed; undo() still handles a refusal from
// the ledger itself.
DocOutcome CreditNoteWrite::checkDelete(const QSqlDatabase& db, int key)
{
    m_deleting = true;
    return lotsOutcome(ledger(db).receiptLotsState({StockDoc::GeneralCreditNote, key}), CreditNoteDrawnDeleteText, ledger(db).lastError(), key);
}

} // namespace velto::stock
