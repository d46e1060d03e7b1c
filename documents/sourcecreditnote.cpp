/*
 * Stores a credit note in columns of its source's row and lines, and keeps its two stock postings,
 * an issue and a receipt, in step with them. SourceCreditNotes takes the number and hands a
 * SourceCreditNoteWrite to saveDocument or deleteDocument, which work through its overrides. The
 * write carries state between those steps: check fills the item ids, item codes and provisional
 * lot that post reads, and checkDelete finds the source that undo resets. The SQL on the source's
 * tables is a template in which bind puts the kind's names, so one engine serves every kind.
 */
#include "documents/sourcecreditnote.h"

#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <memory>

namespace velto {

namespace {

// Macros and not constants, because the compiler joins them to the string literals beside them in
// the tables below.
#define VELTO_GRN_SHOWN_AGAIN " The GRN's lines are shown again as they stand now: check the note and save it again."
#define VELTO_RETURN_SHOWN_AGAIN " The return's lines are shown again as they stand now: check the note and save it again."

// The note shows every line of its source and the quantity received on each.
const SourceLines SubConGrnNoteLines{
    SubConGrnRows, "DcSubConIncomingSub", "DcId", nullptr, nullptr, "1 = 1",
    "The quantity received on SubContract GRN No: %1 has been changed meanwhile." VELTO_GRN_SHOWN_AGAIN,
    "SubContract GRN No: %1 has been changed meanwhile." VELTO_GRN_SHOWN_AGAIN,
    "SubContract GRN No: %1 has been deleted meanwhile on another workstation; nothing was saved."};
// A return note's party is the work order it refers to, as its note shows it: the
// reference number (the work orders drawn, when none was chosen) and date.
const SourceLines ReturnNoteLines{
    {"ProdnIWORet", "DcId", "TRIM(COALESCE(RefDcNo, '')) || ' / ' || TRIM(COALESCE(RefDcDate, ''))"},
    "ProdnIWOretSub", "DcId", nullptr, nullptr, "1 = 1",
    "The quantity returned on Produced Material - Return No: %1 has been changed meanwhile." VELTO_RETURN_SHOWN_AGAIN,
    "Produced Material - Return No: %1 has been changed meanwhile." VELTO_RETURN_SHOWN_AGAIN,
    "Produced Material - Return No: %1 has been deleted meanwhile on another workstation; nothing was saved."};

#undef VELTO_GRN_SHOWN_AGAIN
#undef VELTO_RETURN_SHOWN_AGAIN

// The values go by position, so a field added to the middle of SourceCreditNoteKind shifts them.
// The first nullptr leaves the kind without a number mark: when note 12 is the highest and is
// deleted, 12 is proposed again. The true makes an InvNo on the source freeze the note.
const SourceCreditNoteKind SubContract{"DcSubConIncoming",
                                       "DcSubConIncomingSub",
                                       "DcId",
                                       "SCNSubConId",
                                       "SCNSubConDate",
                                       "SCNSubCon",
                                       stock::StockDoc::SubContractCreditNoteIssue,
                                       stock::StockDoc::SubContractCreditNoteReceipt,
                                       true,
                                       "Store Credit Note - SubContract",
                                       nullptr,
                                       false,
                                       &SubConGrnNoteLines};
// Not invoiced: check selects NULL in place of InvNo and changeRefusal skips its invoice test, so
// no statement here asks ProdnIWORet for that column.
const SourceCreditNoteKind Production{"ProdnIWORet",
                                      "ProdnIWOretSub",
                                      "DcId",
                                      "SCNProdId",
                                      "SCNProdDate",
                                      "SCNProd",
                                      stock::StockDoc::ProductionCreditNoteIssue,
                                      stock::StockDoc::ProductionCreditNoteReceipt,
                                      false,
                                      "Store Credit Note - Production",
                                      nullptr,
                                      false,
                                      &ReturnNoteLines};

// The statement with the kind's own table and column names put in (never a caller's text).
QString bind(const SourceCreditNoteKind& k, QString sql)
{
    // The replacements work on the by-value copy of the statement. Values stay as ? and are bound
    // by the caller; only names fixed in a kind may be pasted in this way.
    return sql.replace(QLatin1String("{src}"), QLatin1String(k.sourceTable))
        .replace(QLatin1String("{lines}"), QLatin1String(k.linesTable))
        .replace(QLatin1String("{key}"), QLatin1String(k.sourceKey))
        .replace(QLatin1String("{no}"), QLatin1String(k.numberColumn))
        .replace(QLatin1String("{date}"), QLatin1String(k.dateColumn));
}

// Lowers *ok on a failed read and never raises it. The caller must set it to true first, and may
// then pass one flag through several reads and test it once at the end.
QVariant one(const QSqlDatabase& db, const QString& sql, const QVariantList& values, bool* ok)
{
    bool good = false;
    const QVariant v = docsql::scalar(db, sql, values, &good);
    if (!good && ok)
        *ok = false;
    return v;
}

// Rounds a SlNo to the nearest whole number for use as a hash key, so 2.9996 and 3.0 both give 3.
// Line numbers that differ only in their fraction, such as 1.2 and 1.4, share the key 1.
int lineNo(double slNo) { return int(std::floor(slNo + 0.5)); }

// How messages name a source: "GRN No: 5", or "No: 5".
QString sourceRef(const SourceCreditNoteKind& k, int sourceId)
{
    return (k.sourceName ? QLatin1String(k.sourceName) + QStringLiteral(" No: ") : QStringLiteral("No: ")) + QString::number(sourceId);
}

} // namespace

// The three lists grow together, so one index means the same line in each; issueNoteStock relies
// on this to find the code of a short line. With 8 accepted, 2 rejected and 8 to stock, the issue
// gets 10 and the receipt 8.
void NoteStock::addLine(double slNo, qint64 itemId, const QString& code, const Quantity& issued, const Quantity& toStock)
{
    issue.append({slNo, itemId, QString(), issued.qty(), std::nullopt});
    receipt.append({slNo, itemId, QString(), toStock.qty(), std::nullopt});  // at the item master's rate
    codes.append(code);
}

// Turns the ledger's result into an outcome the screen can show: a shortage becomes a refusal at a
// line, a refusal keeps the ledger's text, and whatever else is not ok counts as a failure. A
// Short result without details falls through to the later tests.
DocOutcome issueNoteStock(stock::StockLedger& ledger, const SourceCreditNoteKind& kind, int key, bool isNew, qint64 provisional,
                          const stock::StockHeader& header, const NoteStock& lines, const QString& source)
{
    const stock::PostResult r =
        ledger.ConsumeLotsFifo({kind.issueDoc, key}, isNew, stock::IssueSource::provisionalReceipt(provisional), header, lines.issue);
    if (r.status == stock::PostStatus::Short && !r.shortfalls.isEmpty()) {
        // Only the first shortfall is reported. It names an item and not a line, so when two lines
        // hold the same item the first of them is marked.
        const stock::Shortfall& s = r.shortfalls.first();
        const auto line = std::find_if(lines.issue.cbegin(), lines.issue.cend(),
                                       [&s](const stock::StockLine& l) { return l.itemId == s.itemId; });
        // With no matching line the index is -1; codes.value(-1) then gives an empty text instead
        // of reading out of range.
        const int at = line == lines.issue.cend() ? -1 : int(line - lines.issue.cbegin());
        // With 10 asked and 7 in stock the text says that only 7 is left and 3 is missing. The
        // four texts go in through one arg call, so a percent sign with a digit inside an item
        // code is not taken for a placeholder.
        return DocOutcome::refused(QStringLiteral("Only %1 of %2 is left of %3; %4 is missing (issued elsewhere).")
                                       .arg(s.inStock.toPlainString(), lines.codes.value(at), source,
                                            (s.asked - s.inStock).toPlainString()),
                                   at);
    }
    if (r.status == stock::PostStatus::Refused)
        return DocOutcome::refused(r.error);
    if (!r.ok())
        return DocOutcome::failed(r.error);
    return DocOutcome::done(key);
}

DocOutcome bookNoteStock(stock::StockLedger& ledger, const SourceCreditNoteKind& kind, int key, bool isNew,
                         const stock::StockHeader& header, qint64 destStoreId, const NoteStock& lines)
{
    // The destination store goes into a copy, so the header the caller also uses for the issue
    // stays without it.
    stock::StockHeader dest = header;
    dest.storeId = destStoreId;
    const stock::PostResult r = ledger.PostStockReceipt({kind.receiptDoc, key}, isNew, dest, lines.receipt);
    if (r.status == stock::PostStatus::Refused)
        return DocOutcome::refused(r.error);
    if (!r.ok())
        return DocOutcome::failed(r.error);
    return DocOutcome::done(key);
}

// ---- the write of one note ---------------------------------------------------------------

SourceCreditNoteWrite::SourceCreditNoteWrite(const SourceCreditNoteKind& kind, SourceCreditNoteData data, bool isNew)
    : m_k(kind), m_d(std::move(data)), m_new(isNew)
{
}

SourceCreditNoteWrite::~SourceCreditNoteWrite() = default;

// Built on first use and then shared by undo and post. The connection counts only on that first
// call, so one write object must stay with one connection.
stock::StockLedger& SourceCreditNoteWrite::ledger(const QSqlDatabase& db)
{
    if (!m_ledger)
        m_ledger = std::make_unique<stock::StockLedger>(db);
    return *m_ledger;
}

// A new note is written onto its source's row: its number is no row yet.
DocOutcome SourceCreditNoteWrite::stillThere(const QSqlDatabase& db, int key)
{
    return m_new ? DocOutcome::done(key) : DocumentWrite::stillThere(db, key);
}

// Refuses in a fixed order: the source's state, the stores, the masters, then the lines. Besides
// checking, it leaves m_provisional, m_itemIds and m_codes ready for post, so a derived write that
// overrides it must still call it.
DocOutcome SourceCreditNoteWrite::check(const QSqlDatabase& db, int key, bool)
{
    SourceCreditNotes notes(db, m_k);
    QSqlQuery g(db);
    // For a kind without invoices the second column is a constant NULL. The column positions read
    // below are then the same for both sorts of kind, and invoiced comes out false.
    g.prepare(bind(m_k, QStringLiteral("SELECT COALESCE({no}, 0), %1, COALESCE(tmpStoreAddId, 0), COALESCE(tmpStoreId, 0) "
                                       "FROM {src} WHERE {key} = ?")
                            .arg(m_k.invoiced ? QStringLiteral("InvNo") : QStringLiteral("NULL"))));
    g.addBindValue(m_d.sourceId);
    if (!g.exec())
        return DocOutcome::failed(QStringLiteral("The source of the note could not be read."));
    if (!g.next())  // the source shown is gone: named as the screen showed it
        return DocOutcome::refused(QString::fromLatin1(m_k.shownLines->deleted).arg(m_d.sourceId), -1, QStringLiteral("source"));
    // The number may come back as a real, so it is rounded before it is compared with whole
    // numbers.
    const int noteOfSource = int(std::lround(g.value(0).toDouble()));
    const bool invoiced = !g.value(1).isNull();
    m_provisional = g.value(2).toLongLong();
    const qint64 sourceStore = g.value(3).toLongLong();
    // Ends the read, so that no open cursor is left on the connection while later steps write.
    g.finish();
    if (m_new) {
        // A source that has a note or an invoice meanwhile (or typed in) takes no other.
        if (noteOfSource != 0 || invoiced)
            return DocOutcome::refused(notes.notCreditableText(m_d.sourceId), -1, QStringLiteral("source"));
    } else {
        // The source must still carry this very note. If note 7 was deleted elsewhere and the
        // source has since taken note 9, a Modify of 7 is refused here and leaves 9 alone.
        if (noteOfSource != key)
            return DocOutcome::refused(QStringLiteral("A saved Store Credit Note stays with its own %1.")
                                           .arg(m_k.sourceName ? QLatin1String(m_k.sourceName) : QLatin1String("source")),
                                       -1, QStringLiteral("source"));
        const QString refusal = notes.changeRefusal(key, QStringLiteral("Modification"));
        if (!refusal.isEmpty())
            return DocOutcome::refused(refusal);
    }
    if (m_d.destStoreId <= 0)
        return DocOutcome::refused(QStringLiteral("Please Select a Store to which the stock is to be Added"), -1,
                                   QStringLiteral("store"));
    if (sourceStore != 0 && sourceStore == m_d.destStoreId)
        return DocOutcome::refused(QStringLiteral("Both Stores should not be the same ... "), -1, QStringLiteral("store"));
    // The store and cost centre the clerk picked may have been deleted since; the
    // lines' items are the source's, which its own lines keep in use.
    const DocOutcome gone =
        refuseMissingMasters(db, {{QStringLiteral("Stores"), m_d.destStoreId, m_d.destStoreName, -1, QStringLiteral("store")},
                                  {QStringLiteral("CostCenter"), m_d.costCentreId, m_d.costCentreName, -1, QStringLiteral("costCentre")}});
    if (!gone.ok())
        return gone;
    if (m_d.lines.isEmpty())
        return DocOutcome::refused(QStringLiteral("Please Enter the ItemName/Item details by clicking the grid heading..."));
    // The source's party and lines as the clerk saw them: another party, a line that
    // now holds another item or quantity, a line gone or added refuses, so figures
    // typed for one item never land on another's line. The screen picks the source by
    // its key, which it shows as the source's number.
    QList<ShownSourceLine> shown;
    for (const SourceCreditNoteLine& l : m_d.lines)
        shown.append({m_d.sourceId, l.slNo, l.itemId, l.received, QString::number(m_d.sourceId)});
    const SourceLinesNow now = sourceLinesNow(db, *m_k.shownLines, m_d.party, shown);
    if (now.refusal)
        return *now.refusal;
    // Cleared first, so that a second check of the same write does not append to the old entries;
    // post reads both lists by the index of m_d.lines.
    m_itemIds.clear();
    m_codes.clear();
    Sql codes(db, true);
    for (int i = 0; i < m_d.lines.size(); ++i) {
        const SourceCreditNoteLine& l = m_d.lines[i];
        const Quantity both = l.accepted + l.rejected;
        // Either quantity may be 0, but not both: 0 accepted with 5 rejected passes. Invalid and
        // negative quantities are refused with the same text. The quantity to stock may be 0 and
        // is not compared with the accepted one, since the clerk may type over it.
        if (!l.accepted.isValid() || !l.rejected.isValid() || !l.toStock.isValid() || l.accepted.isNegative()
            || l.rejected.isNegative() || l.toStock.isNegative() || both.isZero())
            return DocOutcome::refused(QStringLiteral("Both Accepted Qty and Rejected Qty should not be Zero... "), i);
        // With 10 received, 8 accepted and 2 rejected pass, as the limit itself is allowed; 8 and
        // 3 make 11 and are refused at this line.
        if (both > l.received)
            return DocOutcome::refused(
                QStringLiteral("(Accepted Qty + Rejected Qty) should not be greater than ") + l.received.toPlainString(), i);
        // The code serves only to name the item when the issue runs short.
        const QVariant code = codes.scalar(QStringLiteral("SELECT ItemCode FROM Item WHERE ItemId = ?"), {l.itemId});
        if (codes.failed())
            return DocOutcome::failed(codes.error());
        m_itemIds.append(l.itemId);
        m_codes.append(code.toString());
    }
    return DocOutcome::done(key);
}

DocOutcome SourceCreditNoteWrite::writeHeader(const QSqlDatabase& db, int key, bool)
{
    QString why;
    int rows = 0;
    // The condition repeats the number the source must hold at this moment: 0 for a new note, its
    // own number for a modified one. A note written onto the source in between makes the update
    // match no row, instead of being overwritten.
    if (!docsql::exec(db,
                      bind(m_k, QStringLiteral("UPDATE {src} SET {no} = ?, {date} = ?, PrepBy = ?, RemAny = ?, StoreId = ? "
                                               "WHERE {key} = ? AND COALESCE({no}, 0) = ?")),
                      {key, stock::isoDateTime(m_d.date), stock::blankForEmpty(m_d.prepBy), stock::blankForEmpty(m_d.remark),
                       m_d.destStoreId, m_d.sourceId, m_new ? 0 : key},
                      &why, &rows))
        return DocOutcome::failed(why);
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("%1 was changed by another workstation.").arg(sourceRef(m_k, m_d.sourceId)));
    return DocOutcome::done(key);
}

// The receipt removed, the issue reversed exactly, every line back to nothing
// accepted or rejected. The posting ids keep the removed ones until the next
// posting replaces them.
DocOutcome SourceCreditNoteWrite::undo(const QSqlDatabase& db, int key)
{
    // A new note has no postings yet and its lines hold nothing to take back.
    if (m_new)
        return DocOutcome::done(key);
    // The receipt goes first, because it is the step that can be refused, when its lots were
    // drawn; the issue is then still untouched. The refusal text comes from changeRefusal and
    // speaks of Modification, or of Deletion once checkDelete has set m_action.
    stock::PostResult r = ledger(db).RemoveStockReceipt({m_k.receiptDoc, key});
    if (r.status == stock::PostStatus::Refused)
        return DocOutcome::refused(SourceCreditNotes(db, m_k).changeRefusal(key, m_action));
    if (!r.ok())
        return DocOutcome::failed(r.error);
    r = ledger(db).ReverseStockIssue({m_k.issueDoc, key});
    if (!r.ok())
        return DocOutcome::failed(r.error);
    // The reset goes by the source's key and not by m_d.lines, because a delete by number carries
    // no lines. On a Modify it also clears the old figures before writeLines stores the new ones.
    QString why;
    // The quantity to stock goes too; the converted quantity shown again stays.
    if (!docsql::exec(db,
                      bind(m_k, QStringLiteral("UPDATE {lines} SET AccpQty = 0, RejQty = 0, RejRowRem = ' '%1 WHERE {key} = ?")
                                    .arg(m_k.toStockColumns ? QStringLiteral(", StkQty = 0") : QString())),
                      {m_d.sourceId}, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

DocOutcome SourceCreditNoteWrite::writeLines(const QSqlDatabase& db, int key)
{
    Sql sql(db, true);
    // SlNo is a floating value, so it is matched within an open range: 3 finds a row between
    // 2.9995 and 3.0005, while 3.001 stays a different line. The two optional columns stand
    // between the remark and the key, and the values below must be added in that same order.
    const QString setLine = bind(m_k, QStringLiteral("UPDATE {lines} SET AccpQty = ?, RejQty = ?, RejRowRem = ?%1 "
                                                     "WHERE {key} = ? AND SlNo > ? AND SlNo < ?")
                                          .arg(m_k.toStockColumns ? QStringLiteral(", StkQty = ?, QtyConv = ?") : QString()));
    for (const SourceCreditNoteLine& l : m_d.lines) {
        QVariantList values{l.accepted.qty().toDouble(), l.rejected.qty().toDouble(), stock::trimmedPlusBlank(l.remark)};
        // StkQty and QtyConv both receive the quantity to stock.
        if (m_k.toStockColumns)
            values << l.toStock.qty().toDouble() << l.toStock.qty().toDouble();
        values << m_d.sourceId << l.slNo - 0.0005 << l.slNo + 0.0005;
        if (!sql.exec(setLine, values))
            return DocOutcome::failed(sql.error());
        // Exactly one row must match. None means the line is gone, and two would mean that a
        // repeated SlNo took the same figures twice; either ends the save.
        if (sql.rowsAffected() != 1)
            return DocOutcome::failed(QStringLiteral("Line %1 of %2 is missing.").arg(l.slNo).arg(sourceRef(m_k, m_d.sourceId)));
    }
    return DocOutcome::done(key);
}

// Carries no destination store; bookNoteStock adds it for the receipt alone. A derived kind
// overrides this to give both postings other texts.
stock::StockHeader SourceCreditNoteWrite::postingHeader() const
{
    return {0, m_d.costCentreId, m_d.prepBy.trimmed(), stock::blankForEmpty(m_d.remark)};
}

// Posts as new even on a Modify, because undo has already taken the old postings away. Needs check
// to have run on this object, since the item ids, the codes and the provisional lot come from
// there.
DocOutcome SourceCreditNoteWrite::post(const QSqlDatabase& db, int key, bool)
{
    const stock::StockHeader header = postingHeader();
    NoteStock lines;
    for (int i = 0; i < m_d.lines.size(); ++i) {
        const SourceCreditNoteLine& l = m_d.lines[i];
        lines.addLine(l.slNo, m_itemIds[i], m_codes[i], l.accepted + l.rejected, l.toStock);
    }
    // Only from the source's own provisional lots; a source saved without a lot
    // has none to draw, and its note posts no issue.
    if (m_provisional != 0) {
        // The issue comes before the receipt, so a shortage ends the save before anything is
        // booked into the destination store.
        const DocOutcome o = issueNoteStock(ledger(db), m_k, key, true, m_provisional, header, lines, sourceRef(m_k, m_d.sourceId));
        if (!o.ok())
            return o;
    }
    return bookNoteStock(ledger(db), m_k, key, true, header, m_d.destStoreId, lines);
}

// A delete starts from the note's number alone, so the source is looked up here for undo to use.
// Clearing m_new matters too: undo returns at once for a new note and would leave the postings
// standing. An unknown number gives source 0, which changeRefusal reports as not found.
DocOutcome SourceCreditNoteWrite::checkDelete(const QSqlDatabase& db, int key)
{
    m_new = false;
    m_action = QStringLiteral("Deletion");
    bool ok = true;
    m_d.sourceId = SourceCreditNotes(db, m_k).sourceOf(key, &ok);
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The note could not be read."));
    const QString refusal = SourceCreditNotes(db, m_k).changeRefusal(key, m_action);
    if (!refusal.isEmpty())
        return DocOutcome::refused(refusal);
    return DocOutcome::done(key);
}

// The source offered again: no note on it; its date and posting ids stay.
DocOutcome SourceCreditNoteWrite::deleteHeader(const QSqlDatabase& db, int key)
{
    // Finds the row by the note's number, as the key given here is not the source's. Any row count
    // but 1 ends the delete.
    QString why;
    int rows = 0;
    if (!docsql::exec(db, bind(m_k, QStringLiteral("UPDATE {src} SET {no} = 0, PrepBy = ' ', RemAny = ' ', StoreId = 0 WHERE {no} = ?")),
                      {key}, &why, &rows))
        return DocOutcome::failed(why);
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("Store Credit Note %1 was not found; another workstation may have deleted it.").arg(key));
    // The number is marked on a delete too, so that removing the highest note does not free its
    // number. Kinds without a mark skip this.
    if (m_k.markName && !retireKey(db, QLatin1String(m_k.markName), key, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

// ---- the notes of a kind -------------------------------------------------------------------

const SourceCreditNoteKind& subContractCreditNote() { return SubContract; }
// Both kinds live as long as the program. SourceCreditNotes and SourceCreditNoteWrite keep only a
// reference, so a kind defined elsewhere must outlive them as well.
const SourceCreditNoteKind& productionCreditNote() { return Production; }

// One above the larger of the highest stored number and the mark: with 40 stored and a mark of 43
// it gives 44, and without a mark 41. It reserves nothing, so save asks again inside its
// transaction. A failed read or a negative mark gives 0.
int SourceCreditNotes::proposedNumber()
{
    bool ok = true;
    const int largest = int(std::lround(one(m_db, bind(m_kind, QStringLiteral("SELECT COALESCE(MAX({no}), 0) FROM {src}")), {}, &ok).toDouble()));
    const int mark = m_kind.markName ? keyMark(m_db, QLatin1String(m_kind.markName)) : 0;
    if (!ok || mark < 0)
        return 0;
    return std::max(largest, mark) + 1;
}

// The early return is needed because a source without a note holds 0: looking up 0 would find some
// free source and take it for the note's own. *ok is left as it was in that case.
int SourceCreditNotes::sourceOf(int scnNo, bool* ok)
{
    if (scnNo <= 0)
        return 0;
    return one(m_db, bind(m_kind, QStringLiteral("SELECT {key} FROM {src} WHERE {no} = ?")), {scnNo}, ok).toInt();
}

QString sourceNotCreditableText(const SourceCreditNoteKind& kind, int sourceId)
{
    return QStringLiteral("%1 has a Store Credit Note%2 already, or does not exist.")
        .arg(sourceRef(kind, sourceId), kind.invoiced ? QStringLiteral(" or an Invoice") : QString());
}

QString SourceCreditNotes::notCreditableText(int sourceId) const { return sourceNotCreditableText(m_kind, sourceId); }

// ok turns true only after both reads succeed. The party may already be filled when it is false,
// so callers must test ok first. A source without lines is still ok, with an empty list.
NoteSource SourceCreditNotes::source(int sourceId, bool dnQty, const QString& keptToStock)
{
    NoteSource out;
    Sql sql(m_db);
    bool found = false;
    sql.forEach(bind(m_kind, QStringLiteral("SELECT %1, COALESCE(tmpStoreAddId, 0) FROM {src} WHERE {key} = ?"))
                    .arg(QLatin1String(m_kind.shownLines->rows.party)),
                {sourceId}, [&](const QSqlQuery& q) {
                    found = true;
                    out.party = q.value(0);
                    out.provisionalLot = q.value(1).toLongLong() != 0;
                });
    if (sql.failed() || !found)
        return out;
    // Columns not asked for are selected as NULL, which keeps positions 8 and 9 fixed. The left
    // join keeps a line whose item has no master row, with code and name empty. keptToStock is
    // pasted into the statement, so it must be a column name fixed in code.
    sql.forEach(bind(m_kind, QStringLiteral("SELECT s.SlNo, s.ItemId, i.ItemCode, i.ItemName, s.Qty, s.AccpQty, s.RejQty, s.RejRowRem, %1, %2 "
                                            "FROM {lines} s LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.{key} = ? ORDER BY s.SlNo"))
                    .arg(dnQty ? QStringLiteral("s.DNQty") : QStringLiteral("NULL"),
                         keptToStock.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("s.") + keptToStock),
                {sourceId}, [&](const QSqlQuery& q) {
                    NoteSourceLine l;
                    l.slNo = q.value(0).toDouble();
                    l.itemId = q.value(1).toLongLong();
                    l.code = q.value(2).toString();
                    l.name = q.value(3).toString();
                    l.received = Decimal::fromVariant(q.value(4)).qty();
                    l.accepted = Decimal::fromVariant(q.value(5)).qty();
                    l.rejected = Decimal::fromVariant(q.value(6)).qty();
                    l.remark = q.value(7).toString().trimmed();
                    l.dnQty = q.value(8);
                    l.keptToStock = q.value(9);
                    out.lines.append(l);
                });
    out.ok = !sql.failed();
    return out;
}

// An empty text means the note may change. The note's existence is tested first, then drawn lots,
// then the invoice, and the first obstacle gives the message.
QString SourceCreditNotes::changeRefusal(int scnNo, const QString& action)
{
    bool ok = true;
    if (sourceOf(scnNo, &ok) <= 0)
        return ok ? QStringLiteral("Store Credit Note %1 was not found; another workstation may have deleted it.").arg(scnNo)
                  : QStringLiteral("The Store Credit Note could not be read.");
    stock::StockLedger ledger(m_db);
    if (ledger.ReceiptLotsDrawn({m_kind.receiptDoc, scnNo}))
        return action + QStringLiteral(" is not Allowed, Since Some material has been issued  from this Store Credit Note");
    // ok is tested after the read on its left has run, so an invoice state that cannot be read
    // refuses just as an invoice does.
    if (m_kind.invoiced
        && (one(m_db, bind(m_kind, QStringLiteral("SELECT 1 FROM {src} WHERE {no} = ? AND InvNo IS NOT NULL")), {scnNo}, &ok).isValid()
            || !ok))
        return action + QStringLiteral(" not allowed with this SCN No: ") + QString::number(scnNo)
               + QStringLiteral(", since Invoice is already Made!!!");
    return QString();
}

std::optional<QHash<int, Quantity>> SourceCreditNotes::bookedToStock(int scnNo)
{
    QHash<int, Quantity> out;
    QSqlQuery q(m_db);
    q.prepare(bind(m_kind, QStringLiteral("SELECT SlNo, Qty FROM StoreAddSub WHERE Id = (SELECT StoreAddId FROM {src} WHERE {no} = ?)")));
    q.addBindValue(scnNo);
    if (!q.exec())
        return std::nullopt;
    while (q.next())
        out[lineNo(q.value(0).toDouble())] += Decimal::fromVariant(q.value(1)).qty();
    return out;
}

std::optional<QHash<int, Quantity>> SourceCreditNotes::drawnByIssue(int scnNo)
{
    QHash<int, Quantity> out;
    QSqlQuery q(m_db);
    // The source row keeps its posting ids after an undo or a delete. The second condition
    // therefore counts the lines only while StoreIss still has a row with that id.
    q.prepare(bind(m_kind, QStringLiteral("SELECT SlNo, IssQty FROM StoreIssSub WHERE Id = (SELECT StoreIssId FROM {src} WHERE {no} = ?) "
                                          "AND Id IN (SELECT Id FROM StoreIss)")));
    q.addBindValue(scnNo);
    if (!q.exec())
        return std::nullopt;
    while (q.next())
        out[lineNo(q.value(0).toDouble())] += Decimal::fromVariant(q.value(1)).qty();
    return out;
}

DocOutcome SourceCreditNotes::save(const SourceCreditNoteData& data, bool adding, int scnNo)
{
    SourceCreditNoteWrite w(m_kind, data, adding);
    return save(w, scnNo);
}

// For a new note the number passed in is ignored and replaced by one read inside the transaction,
// so the number the screen proposed may differ from the one returned. A Modify needs its number
// above 0.
DocOutcome SourceCreditNotes::save(SourceCreditNoteWrite& w, int scnNo)
{
    Tx tx(m_db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // The note's number is a column of the source row, not a table key: taken here,
    // under the write lock (above every number ever given, for a kind that marks them).
    if (w.isNew()) {
        scnNo = proposedNumber();
        QString why;
        if (scnNo <= 0 || (m_kind.markName && !retireKey(m_db, QLatin1String(m_kind.markName), scnNo, &why)))
            return DocOutcome::failed(why.isEmpty() ? QStringLiteral("The note's number could not be taken.") : why);
    }
    if (scnNo <= 0)
        return DocOutcome::failed(QStringLiteral("The note's number could not be taken."));
    // False for a new note too: the overrides here ignore the adding flag and go by m_new, as the
    // source row already exists and is only updated.
    const DocOutcome o = saveDocument(m_db, w, false, scnNo);
    if (!o.ok())
        return o;
    // Until this commit nothing is final; the returns above leave the transaction uncommitted.
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(scnNo);
}

DocOutcome SourceCreditNotes::remove(int scnNo)
{
    // The empty data is enough, since checkDelete fills in the source.
    SourceCreditNoteWrite w(m_kind, SourceCreditNoteData(), false);
    return remove(w, scnNo);
}

// Opens no Tx of its own, unlike save, and leaves the whole sequence to deleteDocument.
DocOutcome SourceCreditNotes::remove(SourceCreditNoteWrite& w, int scnNo) { return deleteDocument(m_db, w, scnNo); }

} // namespace velto
