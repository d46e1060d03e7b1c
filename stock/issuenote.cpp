/*
 * Saves a material issue note in steps that share one object's state. check validates the typed
 * data, rounds the quantities in m_d.lines and fills m_items; writeLines and post read both, so
 * they depend on a check that succeeded on the same object. undo takes back the stock posting and
 * the stored lines but leaves the header row, which writeHeader can then update. Each step reports
 * a DocOutcome, and a failing call ends its step at once.
 */
#include "stock/issuenote.h"

#include "core/platform/clsprod.h"


namespace velto::stock {

const QString IssueNoTakenText = QStringLiteral(" A Record with same Issue NO. already exists ...");
const QString IssueNoMissingText = QStringLiteral("Enter the ISSUE Number...");

// A failed read also returns true, so a caller that passes no failed pointer cannot tell it from a
// duplicate number.
bool issueNoTaken(const QSqlDatabase& db, const QString& issueNo, const QDateTime& date, qint64 excludeId, bool* failed)
{
    // "3" and "3 /26-27" are one number in 2026-27: the year's numbers are compared
    // by their year key, not as typed.
    const int fy = clsProd::get_FinYear(date.date());
    const std::optional<bool> taken = clsProd::yearNumberTaken(
        db, QStringLiteral("SELECT IssueNo FROM MatlIssNote WHERE IssueDateT BETWEEN ? AND ? AND Id <> ?"),
        {finYearStart(fy), finYearEnd(fy), excludeId}, issueNo, fy);
    if (failed)
        *failed = !taken;
    return taken.value_or(true);  // a check that cannot run refuses
}

// The number is only proposed, not reserved: check tests it again at save. If the highest number
// in 2026-27 is 41, the proposal is "42 /26-27".
std::optional<QString> proposedIssueNo(const QSqlDatabase& db, const QDate& today)
{
    return proposedFinYearNo(db, "MatlIssNote", "IssueNo", "IssueDateT", today);
}

QString issueShortText(double slNo, const QString& code, const Decimal& inStock)
{
    // Twelve significant digits without trailing zeros show 2 as "2" and 1.5 as "1.5". Both texts
    // go into one arg call, so a code that itself contains "%2" is not filled in again.
    return QStringLiteral("Qty should not Exceed the Stock Qty for the SlNo.") + QString::number(slNo, 'g', 12)
           + QStringLiteral("\nItem %1: the store holds %2.").arg(code.trimmed(), inStock.toPlainString());
}

IssueNoteWrite::IssueNoteWrite(IssueNoteData data) : m_d(std::move(data)) {}

IssueNoteWrite::~IssueNoteWrite() = default;

// Created on first use and kept, so undo and post work through one ledger. The connection of the
// first call is the one it keeps; a different db passed later is ignored.
StockLedger& IssueNoteWrite::ledger(const QSqlDatabase& db)
{
    if (!m_ledger)
        m_ledger = std::make_unique<StockLedger>(db);
    return *m_ledger;
}

DocOutcome IssueNoteWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    // The screen's first refusal, made here for every caller.
    if (m_d.issueNo.trimmed().isEmpty())
        return DocOutcome::refused(IssueNoMissingText, -1, QStringLiteral("number"));
    DocOutcome o = checkStore(db, m_d.storeId);
    if (!o.ok())
        return o;
    o = checkCostCentre(db, m_d.costCentreId, IssueCostCentreText);
    if (!o.ok())
        return o;
    bool failed = false;
    // On Modify the note's own key is left out of the search, otherwise keeping its number would
    // count as a duplicate. A new note has no row yet and passes 0.
    if (issueNoTaken(db, m_d.issueNo, m_d.date, adding ? 0 : key, &failed))
        return failed ? DocOutcome::failed(QStringLiteral("The issue number could not be checked."))
                      : DocOutcome::refused(IssueNoTakenText, -1, QStringLiteral("number"));
    o = checkDocLines(&m_d.lines);
    if (!o.ok())
        return o;
    return resolveItems(db, m_d.lines, &m_items);
}

DocOutcome IssueNoteWrite::writeHeader(const QSqlDatabase& db, int key, bool adding)
{
    // One list serves both statements, so its order matters: the key comes last because it fills
    // Id in the INSERT and the WHERE in the UPDATE. The date goes in twice, as display text and as
    // the ISO form that the financial-year search compares.
    const QVariantList values{m_d.issueNo.trimmed(),
                              displayDateTime(m_d.date),
                              isoDateTime(m_d.date),
                              blankForEmpty(m_d.toWhom),
                              blankForEmpty(m_d.remark),
                              m_d.costCentreId,
                              m_d.storeId,
                              int(m_d.lines.size()),
                              key};
    QString why;
    int rows = 0;
    const bool ok = adding
                        ? docsql::exec(db,
                                       QStringLiteral("INSERT INTO MatlIssNote (IssueNo, IssueDate, IssueDateT, ToWhom, Remark, "
                                                      "CostCntrId, StoreId, NoOfItems, Id, StoreIssId) "
                                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                                       values, &why, &rows)
                        : docsql::exec(db,
                                       QStringLiteral("UPDATE MatlIssNote SET IssueNo = ?, IssueDate = ?, IssueDateT = ?, ToWhom = ?, "
                                                      "Remark = ?, CostCntrId = ?, StoreId = ?, NoOfItems = ? WHERE Id = ?"),
                                       values, &why, &rows);
    if (!ok)
        return DocOutcome::failed(why);
    // An UPDATE that matches no row still succeeds as a statement, so only the row count shows
    // that the note is gone.
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("Issue note %1 was not found; another workstation may have deleted it.").arg(key));
    return DocOutcome::done(key);
}

DocOutcome IssueNoteWrite::undo(const QSqlDatabase& db, int key)
{
    // The stock is given back before the lines are deleted; if the reversal does not succeed, the
    // stored lines are left alone.
    const DocOutcome reversed = postingOutcome(ledger(db).ReverseStockIssue({StockDoc::MaterialIssueNote, key}), m_d.lines);
    if (!reversed.ok())
        return reversed;
    QString why;
    // The old rows must go before writeLines runs again, since the table's key is (Id, SlNo) and a
    // kept line number would collide.
    if (!docsql::exec(db, QStringLiteral("DELETE FROM MatlIssNoteSub WHERE Id = ?"), {key}, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

DocOutcome IssueNoteWrite::writeLines(const QSqlDatabase& db, int key)
{
    for (int i = 0; i < m_d.lines.size(); ++i) {
        const DocLine& l = m_d.lines[i];
        QString why;
        // Line i belongs to m_items[i], in the order check resolved them. Without that step,
        // value(i) would yield a default entry with item id 0.
        if (!docsql::exec(db, QStringLiteral("INSERT INTO MatlIssNoteSub (Id, SlNo, ItemId, Qty, DcRowRem) VALUES (?, ?, ?, ?, ?)"),
                          {key, l.slNo, m_items.value(i).itemId, l.qty.toDouble(), trimmedPlusBlank(l.remark)}, &why))
            return DocOutcome::failed(why);
    }
    return DocOutcome::done(key);
}

DocOutcome IssueNoteWrite::post(const QSqlDatabase& db, int key, bool adding)
{
    const StockHeader header{m_d.storeId, m_d.costCentreId, m_d.toWhom.trimmed(), QString()};
    const PostResult r = ledger(db).ConsumeLotsFifo({StockDoc::MaterialIssueNote, key}, adding, IssueSource::store(m_d.storeId),
                                                    header, ledgerLines(m_d.lines, m_items, false));
    // A shortfall is worded with the typed line's own number and code, so the index is not needed
    // here.
    return postingOutcome(r, m_d.lines, [](int, const DocLine& l, const Shortfall& s) { return issueShortText(l.slNo, l.code, s.inStock); });
}

} // namespace velto::stock
