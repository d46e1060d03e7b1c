/*
 * Books stock receipts and issues as lots and reads the balances back. A receipt opens one lot per
 * item in StoreAddSub. An issue draws on open lots in order of receipt id, lowers BalQty, and
 * records the draw in Trak on both sides, so that a reversal can return the same amounts to the
 * same lots. Posting calls need the caller's transaction, test lines and document link first, and
 * write header, link and rows under a Tx that is committed last. A posting must be undone before
 * its document is posted again. Errors leave their text in m_error.
 */
#include "stock/stockledger.h"

#include "core/platform/platform.h"
#include "core/platform/sql.h"
#include "core/platform/stmtcache.h"
#include "core/platform/transaction.h"
#include "stock/pairlist.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <QSqlError>

namespace velto::stock {

namespace {

// Sums of stored quantities and values, exact: each lot's balance (and its value at
// the lot's rate) is taken in millionths as an integer before it is added up, so
// the total is the exact decimal sum and not a sum of doubles. TOTAL() never fails
// (SUM() of integers stops with "integer overflow"); its double is exact while the
// sum of the magnitudes stays below 2^53, and beyond that the lots are added up
// here one by one in 128 bits.
const char* const RawQty = "CAST(ROUND(s.BalQty * 1000000) AS INTEGER)";
// The product is rounded to the millionth for each lot before adding, and lotSums rounds the same
// way in its slow path, so both paths add up the same kind of figure. A lot of 3 at 1.25 gives
// 3750000.
const char* const RawValue = "CAST(ROUND(s.BalQty * s.Rate * 1000000) AS INTEGER)";
// Sits just under 2^53 (9007199254740992), the point up to which a double holds every whole
// number. In millionths it stands for a combined quantity and value of 9 billion.
const double ExactBelow = 9.0e15;
// The open lots of an item in a store.
const char* const InStore = "FROM StoreAddSub s CROSS JOIN StoreAdd a WHERE s.ItemId = ? AND s.BalQty > 0 AND a.Id = s.Id AND a.StoreId = ?";

// The third column adds the magnitudes of quantity and value together, so one comparison with
// ExactBelow vouches for both totals. Readers pick the columns by position: quantity, value,
// magnitude.
QString sumColumns()
{
    return QStringLiteral("TOTAL(%1), TOTAL(%2), TOTAL(ABS(%1)) + TOTAL(ABS(%2))").arg(QLatin1String(RawQty), QLatin1String(RawValue));
}

// Narrows a 128-bit sum of millionths to a Decimal. A sum outside the Decimal range becomes an
// invalid Decimal marked as overflow, where a plain cast to 64 bits would give a wrong but
// plausible figure.
Decimal fromWide(__int128 raw)
{
    if (raw > Decimal::MaxRaw || raw < -Decimal::MaxRaw)
        return Decimal::invalid(Decimal::Fault::Overflow);
    return Decimal::fromRaw(qint64(raw));
}

// Text of nothing but white space is stored as one space; other text is kept as it is, outer
// spaces included.
QString blankForEmpty(const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral(" ") : s; }

QString rowText(double slNo) { return QString::number(slNo, 'g', 12); }

} // namespace

// Returns an empty string when the quantity may be posted, otherwise the message for the user.
// Validity is tested first, since the later comparisons mean something only for a real number.
// Zero passes, and so does a quantity of exactly MaxLineQty.
QString lineQtyRefusal(double slNo, const Decimal& qty)
{
    if (!qty.isValid())
        return QStringLiteral("Row %1: the quantity is not a valid number.").arg(rowText(slNo));
    if (qty.isNegative())
        return QStringLiteral("Row %1: a quantity below zero cannot be posted.").arg(rowText(slNo));
    if (qty > MaxLineQty)
        return QStringLiteral("Row %1: the quantity %2 is above the largest a line may hold, %3.")
            .arg(rowText(slNo), qty.toPlainString(), MaxLineQty.toPlainString());
    return QString();
}

// Expects a quantity that lineQtyRefusal has already accepted, which resolveLines sees to. An
// empty string means the rate and the line's value may be posted; a rate of zero passes.
QString lineRateRefusal(double slNo, const Decimal& qty, const Decimal& rate)
{
    if (!rate.isValid())
        return QStringLiteral("Row %1: the rate is not a valid number.").arg(rowText(slNo));
    if (rate.isNegative())
        return QStringLiteral("Row %1: a rate below zero cannot be posted.").arg(rowText(slNo));
    if (rate > MaxRate)
        return QStringLiteral("Row %1: the rate %2 is above the largest allowed, %3.")
            .arg(rowText(slNo), rate.toPlainString(), MaxRate.toString(2));
    // Quantity and rate may each be within their limits while their product is not, so the product
    // has its own test. One that does not come out as a valid Decimal is refused with the same
    // message.
    const Decimal value = qty * rate;
    if (!value.isValid() || value > MaxLineValue)
        return QStringLiteral("Row %1: the value of %2 at %3 is above the largest a line may hold, %4.")
            .arg(rowText(slNo), qty.toPlainString(), rate.toPlainString(), MaxLineValue.toString(2));
    return QString();
}

// The draws planned for one issue line before anything is written.
struct StockLedger::Planned {
    // One lot's share in an issue line. The new balance and the old trace are kept from the
    // planning read, so the write step needs no second look at the lot; this holds only while
    // nobody else can change the lot in between.
    struct Draw {
        qint64 receiptId;
        Decimal qty;
        Decimal newBalance;
        QString lotTrace;  // the lot's trace before this draw
    };
    StockLine line;
    // The receipt ids and quantities drawn, in drawing order. It is stored as the issue line's
    // Trak and is what ReverseStockIssue later follows back to the lots.
    PairList trace;
    QList<Draw> draws;
};

StockLedger::StockLedger(QSqlDatabase db) : m_db(std::move(db)) {}

StockLedger::~StockLedger() = default;

// Prepares a statement once per SQL text and hands out the same query object afterwards. The map
// holds shared pointers, so a reference stays good while further statements are added;
// ConsumeLotsFifo keeps several at once. Asking for the same text again while its rows are still
// being read would disturb that reading, because both callers share one cursor.
QSqlQuery& StockLedger::stmt(const QString& sql)
{
    auto it = m_stmts.find(sql);
    if (it == m_stmts.end()) {
        auto q = std::make_shared<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        if (!q->prepare(sql))
            m_error = sql + QStringLiteral(": ") + q->lastError().text();
        it = m_stmts.insert(sql, q);
    }
    return **it;
}

// Call it before the query is run again, as it takes the text from the query's last error. A blank
// text is replaced by a general sentence, so m_error is not left empty after a failure.
void StockLedger::noteError(const QSqlQuery& q)
{
    m_error = q.lastError().text();
    if (m_error.trimmed().isEmpty())
        m_error = QStringLiteral("The stock ledger could not read or write the database.");
}

// Refused means a rule or the given data stood in the way, such as a bad line or a posting still
// live. Trouble with the database or damaged stock records goes through failed() instead, and
// callers can tell the two apart by the status.
PostResult StockLedger::refuse(const QString& why)
{
    m_error = why;
    PostResult r;
    r.status = PostStatus::Refused;
    r.error = why;
    return r;
}

PostResult StockLedger::failed(const QSqlQuery& q)
{
    noteError(q);
    return failed(m_error);
}

PostResult StockLedger::failed(const QString& why)
{
    // Callers also pass m_error itself as the reason; assigning it to itself leaves the text as it
    // was.
    m_error = why;
    PostResult r;
    r.status = PostStatus::Failed;
    r.error = why;
    return r;
}

// ---- counters and headers ------------------------------------------------------------

qint64 StockLedger::nextId(const char* table, const char* topic, StockSourceCode kind)
{
    // The new id is the row this call inserted: reading the largest number of the
    // kind afterwards could return another workstation's row.
    QSqlQuery& q = stmt(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(table), QLatin1String(topic)));
    // The counter row stores the kind of document beside its number. Since all kinds draw on the
    // same table, receipts of different kinds do not share an id; the same goes for issues.
    q.bindValue(0, int(kind));
    if (!q.exec()) {
        noteError(q);
        return 0;
    }
    const qint64 id = q.lastInsertId().toLongLong();
    // Zero is the answer for "no id" throughout this class, and a link of zero means "not posted",
    // so a number of zero or less must not go out as an id.
    if (id <= 0) {
        m_error = QStringLiteral("The id counter gave no number.");
        return 0;
    }
    return id;
}

// Takes a number from the receipt counter without writing a StoreAdd row. The caller's transaction
// is required, so the number is drawn as part of the caller's own work. Zero means failure, with
// the reason in m_error.
qint64 StockLedger::NextStockReceiptId(StockSourceCode kind)
{
    if (!requireTransaction(m_db, &m_error))
        return 0;
    return nextId("AutoCITS", "TopicTS", kind);
}

qint64 StockLedger::NextStockIssueId(StockSourceCode kind)
{
    if (!requireTransaction(m_db, &m_error))
        return 0;
    return nextId("AutoCITI", "TopicTI", kind);
}

// Draws the id and writes the StoreAdd or StoreIss row under it. It neither checks for a
// transaction nor commits, so the callers do both: the two public Create calls and the two posting
// calls.
qint64 StockLedger::createHeader(bool receipt, StockSourceCode kind, const StockHeader& h)
{
    const qint64 id = receipt ? nextId("AutoCITS", "TopicTS", kind) : nextId("AutoCITI", "TopicTI", kind);
    if (id == 0)
        return 0;
    QSqlQuery& q = stmt(receipt ? QStringLiteral("INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?)")
                                : QStringLiteral("INSERT INTO StoreIss (Id, DOI, TI, CostCntrId, StoreId, ToWhom, RemAny) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Both inserts take their seven values in the same order, so one set of binds serves them. The
    // sixth goes to PrepBy on a receipt and to ToWhom on an issue.
    q.bindValue(0, id);
    q.bindValue(1, Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.bindValue(2, int(kind));
    q.bindValue(3, h.costCentreId);
    q.bindValue(4, h.storeId);
    q.bindValue(5, blankForEmpty(h.whoText));
    q.bindValue(6, blankForEmpty(h.remark));
    if (!q.exec()) {
        noteError(q);
        return 0;
    }
    return id;
}

// Writes a header alone, with no lots and no link from a document; PostStockReceipt does all three
// together. The id is returned only after the commit has worked, so a nonzero result stands for a
// row that was written.
qint64 StockLedger::CreateStockReceiptHeader(StockSourceCode kind, const StockHeader& header)
{
    if (!requireTransaction(m_db, &m_error))
        return 0;
    Tx tx(m_db);
    const qint64 id = createHeader(true, kind, header);
    return id != 0 && tx.commit() ? id : 0;
}

qint64 StockLedger::CreateStockIssueHeader(StockSourceCode kind, const StockHeader& header)
{
    if (!requireTransaction(m_db, &m_error))
        return 0;
    Tx tx(m_db);
    const qint64 id = createHeader(false, kind, header);
    return id != 0 && tx.commit() ? id : 0;
}

// ---- documents -------------------------------------------------------------------------

std::optional<qint64> StockLedger::linkOf(const DocRef& doc)
{
    const StockDocInfo& d = stockDocInfo(doc.doc);
    QSqlQuery& q = stmt(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(QLatin1String(d.linkColumn), QLatin1String(d.table), QLatin1String(d.keyColumn)));
    // Identifiers cannot be bound as values, so table and column names are put into the text from
    // stockDocInfo, while the key is bound.
    q.bindValue(0, doc.key);
    // Cleared on every call, so that after an empty result m_missing tells a document that does
    // not exist from a read that failed. Callers turn the first into Refused and the second into
    // Failed.
    m_missing = false;
    if (!q.exec()) {
        noteError(q);
        return std::nullopt;
    }
    if (!q.next()) {
        m_missing = true;
        m_error = QStringLiteral("%1 %2 was not found.").arg(QLatin1String(d.table)).arg(doc.key);
        return std::nullopt;
    }
    // A NULL link reads as 0, so a document that was never linked and one holding 0 are both taken
    // as not posted.
    const qint64 link = q.value(0).toLongLong();
    q.finish();
    return link;
}

bool StockLedger::setLink(const DocRef& doc, qint64 id)
{
    const StockDocInfo& d = stockDocInfo(doc.doc);
    QSqlQuery& q = stmt(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(QLatin1String(d.table), QLatin1String(d.linkColumn), QLatin1String(d.keyColumn)));
    q.bindValue(0, id);
    q.bindValue(1, doc.key);
    if (!q.exec()) {
        noteError(q);
        return false;
    }
    // An update that matches no row is not an error to the database. Without this test the posting
    // would be committed with no document pointing at it.
    if (q.numRowsAffected() < 1) {
        m_error = QStringLiteral("%1 %2 was not found.").arg(QLatin1String(d.table)).arg(doc.key);
        return false;
    }
    return true;
}

// Empty when the document is to be posted; otherwise the result to return at once.
std::optional<PostResult> StockLedger::postingCondition(const DocRef& doc, bool isNew, bool issue)
{
    const StockDocInfo& d = stockDocInfo(doc.doc);
    const std::optional<qint64> link = linkOf(doc);
    if (!link)
        return m_missing ? refuse(m_error) : failed(m_error);
    // A document saved earlier without a posting is saved again without one.
    if (!d.postsAlways && !isNew && *link == 0) {
        PostResult r;
        r.status = PostStatus::NotPosted;
        return r;
    }
    // The posting the link names must have been undone first: posting over it would
    // leave it in stock with nothing pointing at it.
    if (*link != 0) {
        // A nonzero link alone does not prove a live posting. ReverseStockIssue and
        // RemoveStockReceipt delete the stock rows but leave the document's link column as it is,
        // so the header row decides. When it is gone, posting goes on and setLink replaces the old
        // id.
        QSqlQuery& q = stmt(issue ? QStringLiteral("SELECT 1 FROM StoreIss WHERE Id = ?")
                                  : QStringLiteral("SELECT 1 FROM StoreAdd WHERE Id = ?"));
        q.bindValue(0, *link);
        if (!q.exec())
            return failed(q);
        const bool live = q.next();
        q.finish();
        if (live)
            return refuse(QStringLiteral("The %1 %2 of this document is still posted; it must be undone before the "
                                         "document is posted again.")
                              .arg(issue ? QStringLiteral("stock issue") : QStringLiteral("stock receipt"))
                              .arg(*link));
    }
    return std::nullopt;
}

// Checks every line and merges the lines of one item into one, in the order of their
// first line. Receipts get their rate (the item master's when the line gives none).
bool StockLedger::resolveLines(const QList<StockLine>& lines, bool receipt, QList<StockLine>* merged, QString* why)
{
    merged->clear();
    // Maps an item id to its place in the merged list. The lists values and oneRate run parallel
    // to merged, so the same index serves all three.
    QHash<qint64, int> at;
    QList<Decimal> values;  // receipts: quantity times rate per merged line
    QList<bool> oneRate;
    // Tells the caller why false came back: set for a failed database read, clear for a line that
    // breaks a rule. The posting calls choose between failed() and refuse() by it.
    m_readFailed = false;
    for (const StockLine& in : lines) {
        // Nothing that is not a number in range reaches a row: an invalid decimal
        // would be written as NULL.
        *why = lineQtyRefusal(in.slNo, in.qty);
        if (!why->isEmpty())
            return false;
        qint64 itemId = in.itemId;
        QVariant itemRate;
        bool found = false;
        // The item code is looked up only when no id is given. With a positive id the code is not
        // compared with the item; it serves only in the message.
        if (itemId == 0 && !in.itemCode.trimmed().isEmpty()) {
            QSqlQuery& q = stmt(QStringLiteral("SELECT ItemId, Rate FROM Item WHERE ItemCode = ?"));
            q.bindValue(0, in.itemCode.trimmed());
            if (!q.exec()) {
                noteError(q);
                *why = m_error;
                m_readFailed = true;
                return false;
            }
            if ((found = q.next())) {
                itemId = q.value(0).toLongLong();
                itemRate = q.value(1);
            }
            q.finish();
        } else if (itemId > 0) {
            QSqlQuery& q = stmt(QStringLiteral("SELECT Rate FROM Item WHERE ItemId = ?"));
            q.bindValue(0, itemId);
            if (!q.exec()) {
                noteError(q);
                *why = m_error;
                m_readFailed = true;
                return false;
            }
            if ((found = q.next()))
                itemRate = q.value(0);
            q.finish();
        }
        // Also catches a line with neither id nor code, and one with a negative id, because no
        // lookup ran for them and found is still false.
        if (!found || itemId <= 0) {
            *why = QStringLiteral("Row %1: the item %2 is not in the item master.")
                       .arg(rowText(in.slNo), in.itemCode.trimmed().isEmpty() ? QString::number(in.itemId) : in.itemCode.trimmed());
            return false;
        }
        StockLine line = in;
        line.itemId = itemId;
        if (receipt && !line.rate)
            line.rate = Decimal::fromVariant(itemRate);
        // The rate is tested after the item master's rate has been filled in, so a bad master rate
        // is refused just like a bad rate on the line. Issues skip this and carry no checked rate.
        if (receipt) {
            *why = lineRateRefusal(in.slNo, line.qty, *line.rate);
            if (!why->isEmpty())
                return false;
        }
        const auto pos = at.constFind(itemId);
        if (pos == at.constEnd()) {
            at.insert(itemId, merged->size());
            merged->append(line);
            values.append(receipt ? line.qty * *line.rate : Decimal());
            oneRate.append(true);
            continue;
        }
        // A second line of the same item: one lot or issue line per item, since lots
        // and issue lines are selected by receipt or issue id and item.
        StockLine& m = (*merged)[*pos];
        // The merged line keeps the first line's row number and, for now, its rate. For receipts
        // the values are added separately, because the quantities alone would lose what each line
        // was worth.
        m.qty += line.qty;
        if (receipt) {
            values[*pos] += line.qty * *line.rate;
            if (*line.rate != *m.rate)
                oneRate[*pos] = false;
        }
    }
    // Lines of one item together stay within the limits of one line.
    for (int i = 0; i < merged->size(); ++i) {
        // The limits are tested again on the sums, since two lines that pass singly may exceed
        // them together. The receipt's value comes from values, as m.rate is still the first
        // line's rate at this point.
        const StockLine& m = (*merged)[i];
        *why = lineQtyRefusal(m.slNo, m.qty);
        if (why->isEmpty() && receipt && (!values[i].isValid() || values[i] > MaxLineValue))
            *why = QStringLiteral("Row %1: the value of the item's lines is above the largest a line may hold, %2.")
                       .arg(rowText(m.slNo), MaxLineValue.toString(2));
        if (!why->isEmpty())
            return false;
    }
    if (receipt) {
        // Lines of one item at different rates make one lot at their weighted rate.
        for (int i = 0; i < merged->size(); ++i)
            if (!oneRate[i] && !(*merged)[i].qty.isZero())
                (*merged)[i].rate = values[i] / (*merged)[i].qty;
    }
    return true;
}

// ---- postings ----------------------------------------------------------------------------

PostResult StockLedger::PostStockReceipt(const DocRef& doc, bool isNew, const StockHeader& header,
                                         const QList<StockLine>& lines)
{
    // The transaction is checked before anything is read, so that the tests below and the writes
    // that rely on them see the same state of the database.
    if (!requireTransaction(m_db, &m_error))
        return refuse(m_error);
    const StockDocInfo& d = stockDocInfo(doc.doc);
    if (d.isIssue)
        return refuse(QStringLiteral("%1 posts issues, not receipts.").arg(QLatin1String(d.table)));
    if (header.storeId <= 0)
        return refuse(QStringLiteral("No store was given for the receipt."));
    {
        QSqlQuery& q = stmt(QStringLiteral("SELECT 1 FROM Stores WHERE StoreId = ?"));
        q.bindValue(0, header.storeId);
        if (!q.exec())
            return failed(q);
        const bool known = q.next();
        q.finish();
        if (!known)
            return refuse(QStringLiteral("Store %1 does not exist; the goods cannot be received into it.").arg(header.storeId));
    }
    QList<StockLine> merged;
    QString why;
    // Lines are tested before the document's link, so a bad line is refused even for a document
    // that would otherwise end as NotPosted. An empty list passes and leads to a header without
    // lots.
    if (!resolveLines(lines, true, &merged, &why))
        return m_readFailed ? failed(why) : refuse(why);
    if (auto early = postingCondition(doc, isNew, false))
        return *early;

    Tx tx(m_db);
    if (!tx.ok())
        return failed(tx.error());
    // The link is set before the lots are written. A failure at any step returns without reaching
    // the commit, so header, link and lots are confirmed together.
    const qint64 r = createHeader(true, d.kind, header);
    if (r == 0 || !setLink(doc, r))
        return failed(m_error);
    QSqlQuery& ins = stmt(QStringLiteral("INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate, Trak) "
                                         "VALUES (?, ?, ?, ?, ?, ?, NULL)"));
    for (const StockLine& l : merged) {
        ins.bindValue(0, r);
        ins.bindValue(1, l.slNo);
        ins.bindValue(2, l.itemId);
        // Qty and BalQty start equal and Trak starts as NULL. That is the state RemoveStockReceipt
        // and receiptLotsState recognise as undrawn; issues lower BalQty and leave Qty alone.
        ins.bindValue(3, l.qty.toDouble());
        ins.bindValue(4, l.qty.toDouble());
        // The rate is present on every merged line here, because resolveLines fills it for
        // receipts.
        ins.bindValue(5, l.rate->toDouble());
        if (!ins.exec())
            return failed(ins);
    }
    if (!tx.commit())
        return failed(tx.error());
    PostResult res;
    res.status = PostStatus::Posted;
    res.id = r;
    return res;
}

PostResult StockLedger::ConsumeLotsFifo(const DocRef& doc, bool isNew, const IssueSource& source,
                                        const StockHeader& header, const QList<StockLine>& lines)
{
    if (!requireTransaction(m_db, &m_error))
        return refuse(m_error);
    const StockDocInfo& d = stockDocInfo(doc.doc);
    if (!d.isIssue)
        return refuse(QStringLiteral("%1 posts receipts, not issues.").arg(QLatin1String(d.table)));
    QList<StockLine> merged;
    QString why;
    if (!resolveLines(lines, false, &merged, &why))
        return m_readFailed ? failed(why) : refuse(why);

    qint64 storeId = source.storeId;
    // An issue against one goods receipt takes its store from that receipt, and source.storeId is
    // ignored. The issue header then names the store the goods are really drawn from.
    if (source.provisionalReceiptId > 0) {
        QSqlQuery& q = stmt(QStringLiteral("SELECT StoreId FROM StoreAdd WHERE Id = ?"));
        q.bindValue(0, source.provisionalReceiptId);
        if (!q.exec())
            return failed(q);
        if (!q.next())
            return refuse(QStringLiteral("The goods received (stock receipt %1) are not in stock.").arg(source.provisionalReceiptId));
        storeId = q.value(0).toLongLong();
        q.finish();
    }
    if (storeId <= 0)
        return refuse(QStringLiteral("No store was given for the issue."));
    if (auto early = postingCondition(doc, isNew, true))
        return *early;

    // Plan every draw before writing: a short item refuses the whole issue, and the
    // lots cannot change meanwhile since the caller's transaction holds the write lock.
    QSqlQuery& lots = stmt(source.provisionalReceiptId > 0
                               ? QStringLiteral("SELECT s.Id, s.BalQty, s.Trak FROM StoreAddSub s "
                                                "WHERE s.Id = ? AND s.ItemId = ? AND s.BalQty > 0")
                               // Led by the item's open lots (a partial index), so lots
                               // exhausted long ago cost nothing.
                               : QStringLiteral("SELECT s.Id, s.BalQty, s.Trak FROM StoreAddSub s CROSS JOIN StoreAdd a "
                                                "WHERE s.ItemId = ? AND s.BalQty > 0 AND a.Id = s.Id AND a.StoreId = ? "
                                                "ORDER BY s.Id"));
    QList<Planned> plans;
    plans.reserve(merged.size());
    PostResult res;
    for (const StockLine& line : merged) {
        Planned p;
        p.line = line;
        Decimal remaining = line.qty;
        // A line of zero quantity draws nothing and cannot be short, but is still planned and gets
        // its StoreIssSub row.
        if (remaining > Decimal()) {
            // The two queries order their marks differently: receipt then item for a single
            // receipt, item then store for the whole store.
            if (source.provisionalReceiptId > 0) {
                lots.bindValue(0, source.provisionalReceiptId);
                lots.bindValue(1, line.itemId);
            } else {
                lots.bindValue(0, line.itemId);
                lots.bindValue(1, storeId);
            }
            if (!lots.exec())
                return failed(lots);
            // Lots come in rising receipt id. For a line of 50 with lot 17 holding 30 and lot 21
            // holding 40, the first pass takes 30 and leaves 0, the second takes 20 and leaves 20,
            // and the loop stops without reading further lots.
            while (remaining > Decimal() && lots.next()) {
                const qint64 receiptId = lots.value(0).toLongLong();
                const Decimal balance = Decimal::fromVariant(lots.value(1));
                // The query tests the stored number; this tests the Decimal the draw is worked out
                // from. A balance that comes out as zero would otherwise add an empty draw to both
                // traces.
                if (balance <= Decimal())
                    continue;
                // The whole lot, or the rest of the line from it.
                const Decimal take = remaining > balance ? balance : remaining;
                p.draws.append({receiptId, take, balance - take, lots.value(2).toString()});
                p.trace.append({receiptId, take});
                remaining -= take;
            }
            lots.finish();
        }
        // Records the quantity asked for and the quantity found: 50 wanted with 30 in stock gives
        // 50 and 30. The loop carries on to the next line, so the caller learns of all short items
        // in one go.
        if (remaining > Decimal())
            res.shortfalls.append({line.slNo, line.itemId, line.qty, line.qty - remaining});
        plans.append(std::move(p));
    }
    // Nothing has been written up to here, so a short issue leaves lots, headers and the
    // document's link as they were.
    if (!res.shortfalls.isEmpty()) {
        res.status = PostStatus::Short;
        res.error = m_error = QStringLiteral("Not enough stock to issue.");
        return res;
    }

    Tx tx(m_db);
    if (!tx.ok())
        return failed(tx.error());
    // Uses the store worked out above, not header.storeId, which this method does not read.
    const qint64 n = createHeader(false, d.kind, {storeId, header.costCentreId, header.whoText, header.remark});
    if (n == 0 || !setLink(doc, n))
        return failed(m_error);
    QSqlQuery& ins = stmt(QStringLiteral("INSERT INTO StoreIssSub (Id, SlNo, ItemId, IssQty, Trak) VALUES (?, ?, ?, ?, ?)"));
    QSqlQuery& upd = stmt(QStringLiteral("UPDATE StoreAddSub SET BalQty = ?, Trak = ? WHERE Id = ? AND ItemId = ?"));
    const QString issueText = QString::number(n) + QLatin1Char(',');
    // The plans hold one entry per item, because resolveLines merged the lines. No lot is
    // therefore drawn twice here, and writing the planned balance cannot overwrite an earlier draw
    // of the same issue.
    for (const Planned& p : plans) {
        ins.bindValue(0, n);
        ins.bindValue(1, p.line.slNo);
        ins.bindValue(2, p.line.itemId);
        ins.bindValue(3, p.line.qty.toDouble());
        ins.bindValue(4, traceValue(p.trace));
        if (!ins.exec())
            return failed(ins);
        for (const Planned::Draw& dr : p.draws) {
            // Adds this issue's id and quantity to the end of the lot's trace, with a comma first
            // when earlier draws are there. The quantity is written as decimal text, since the
            // reversal looks for the very same pair.
            QString lotTrace = dr.lotTrace;
            if (!lotTrace.isEmpty())
                lotTrace += QLatin1Char(',');
            lotTrace += issueText + dr.qty.toPlainString();
            upd.bindValue(0, dr.newBalance.toDouble());
            upd.bindValue(1, lotTrace);
            upd.bindValue(2, dr.receiptId);
            upd.bindValue(3, p.line.itemId);
            if (!upd.exec())
                return failed(upd);
            // No row means the lot is gone, and more than one means that receipt and item do not
            // name a single lot. Either way the balances would no longer match the trace, so the
            // issue fails.
            if (upd.numRowsAffected() != 1)
                return failed(QStringLiteral("Lot %1 of item %2 vanished while it was drawn.").arg(dr.receiptId).arg(p.line.itemId));
        }
    }
    if (!tx.commit())
        return failed(tx.error());
    res.status = PostStatus::Posted;
    res.id = n;
    return res;
}

// Gives every quantity in the issue's traces back to its lot, strikes the issue from the lots'
// traces, then deletes the issue. A document with link 0 has nothing to undo and yields NotPosted.
PostResult StockLedger::ReverseStockIssue(const DocRef& doc)
{
    if (!requireTransaction(m_db, &m_error))
        return refuse(m_error);
    const StockDocInfo& d = stockDocInfo(doc.doc);
    if (!d.isIssue)
        return refuse(QStringLiteral("%1 posts receipts, not issues.").arg(QLatin1String(d.table)));
    const std::optional<qint64> link = linkOf(doc);
    if (!link)
        return m_missing ? refuse(m_error) : failed(m_error);
    PostResult res;
    res.id = *link;
    if (*link == 0) {
        res.status = PostStatus::NotPosted;
        return res;
    }
    const qint64 a = *link;

    struct Line {
        qint64 itemId;
        QVariant trace;
    };
    // The lines are read into memory first, so no cursor on StoreIssSub is open while the lots are
    // changed and the lines deleted.
    QList<Line> issueLines;
    {
        QSqlQuery& q = stmt(QStringLiteral("SELECT ItemId, Trak FROM StoreIssSub WHERE Id = ?"));
        q.bindValue(0, a);
        if (!q.exec())
            return failed(q);
        while (q.next())
            issueLines.append({q.value(0).toLongLong(), q.value(1)});
        q.finish();
    }

    Tx tx(m_db);
    if (!tx.ok())
        return failed(tx.error());
    QSqlQuery& lot = stmt(QStringLiteral("SELECT Qty, BalQty, Trak FROM StoreAddSub WHERE Id = ? AND ItemId = ?"));
    QSqlQuery& upd = stmt(QStringLiteral("UPDATE StoreAddSub SET BalQty = ?, Trak = ? WHERE Id = ? AND ItemId = ?"));
    for (const Line& line : issueLines) {
        const std::optional<PairList> pairs = parseTrace(line.trace);
        if (!pairs)
            return failed(QStringLiteral("The trace of stock issue %1, item %2, is damaged: %3")
                              .arg(a).arg(line.itemId).arg(line.trace.toString().left(80)));
        for (const TracePair& p : *pairs) {
            lot.bindValue(0, p.id);
            lot.bindValue(1, line.itemId);
            if (!lot.exec())
                return failed(lot);
            if (!lot.next())
                return failed(QStringLiteral("Lot %1 of item %2, drawn by stock issue %3, is missing.").arg(p.id).arg(line.itemId).arg(a));
            const Decimal qty = Decimal::fromVariant(lot.value(0));
            const Decimal balance = Decimal::fromVariant(lot.value(1)) + p.qty;
            std::optional<PairList> lotPairs = parseTrace(lot.value(2));
            // The values are taken out before finish(), which ends the result; the query is then
            // free for the next pair.
            lot.finish();
            // A lot of 40 with balance 20 may get 20 back, but 25 would make 45, more than was
            // ever received. That shows that trace and balance disagree, so the reversal fails and
            // does not trim the figure.
            if (balance > qty)
                return failed(QStringLiteral("Giving back %1 to lot %2 of item %3 would raise it above its quantity.")
                                  .arg(p.qty.toPlainString()).arg(p.id).arg(line.itemId));
            // The match needs both the issue id and the exact quantity. An unreadable lot trace
            // gives -1 as well, so it ends in the same failure as a missing pair. Only one
            // matching pair is removed for each pair on the issue line.
            const qsizetype at = lotPairs ? lotPairs->indexOf(TracePair{a, p.qty}) : -1;
            if (at < 0)
                return failed(QStringLiteral("The trace of lot %1 of item %2 does not record stock issue %3 drawing %4.")
                                  .arg(p.id).arg(line.itemId).arg(a).arg(p.qty.toPlainString()));
            lotPairs->removeAt(at);
            upd.bindValue(0, balance.toDouble());
            // Other issues' pairs stay in the trace. RemoveStockReceipt takes any Trak that is not
            // NULL as drawn, so what is stored for an emptied list decides whether the receipt can
            // be removed again.
            upd.bindValue(1, traceValue(*lotPairs));
            upd.bindValue(2, p.id);
            upd.bindValue(3, line.itemId);
            if (!upd.exec())
                return failed(upd);
        }
    }
    // The rows go only after every lot has been restored, since the trace in StoreIssSub is the
    // record of what to give back. The document's own link is not changed here; postingCondition
    // finds the header gone and allows a new posting.
    for (const char* sql : {"DELETE FROM StoreIssSub WHERE Id = ?", "DELETE FROM StoreIss WHERE Id = ?"}) {
        QSqlQuery& del = stmt(QLatin1String(sql));
        del.bindValue(0, a);
        if (!del.exec())
            return failed(del);
    }
    if (!tx.commit())
        return failed(tx.error());
    // Posted here says the reversal was carried out; the id names the issue that was removed.
    res.status = PostStatus::Posted;
    return res;
}

PostResult StockLedger::RemoveStockReceipt(const DocRef& doc)
{
    if (!requireTransaction(m_db, &m_error))
        return refuse(m_error);
    const StockDocInfo& d = stockDocInfo(doc.doc);
    if (d.isIssue)
        return refuse(QStringLiteral("%1 posts issues, not receipts.").arg(QLatin1String(d.table)));
    const std::optional<qint64> link = linkOf(doc);
    if (!link)
        return m_missing ? refuse(m_error) : failed(m_error);
    PostResult res;
    res.id = *link;
    if (*link == 0) {
        res.status = PostStatus::NotPosted;
        return res;
    }
    // Checked here, inside the transaction, so no draw can slip in between the
    // document's own check and the removal.
    QSqlQuery& drawn = stmt(QStringLiteral("SELECT 1 FROM StoreAddSub WHERE Id = ? AND (BalQty <> Qty OR Trak IS NOT NULL)"));
    drawn.bindValue(0, *link);
    if (!drawn.exec())
        return failed(drawn);
    const bool isDrawn = drawn.next();
    drawn.finish();
    if (isDrawn)
        return refuse(QStringLiteral("Goods of stock receipt %1 have been issued; the receipt cannot be removed.").arg(*link));

    Tx tx(m_db);
    if (!tx.ok())
        return failed(tx.error());
    // Lots go before their header. The document keeps its old link, which counts as undone once
    // the StoreAdd row is gone.
    for (const char* sql : {"DELETE FROM StoreAddSub WHERE Id = ?", "DELETE FROM StoreAdd WHERE Id = ?"}) {
        QSqlQuery& del = stmt(QLatin1String(sql));
        del.bindValue(0, *link);
        if (!del.exec())
            return failed(del);
    }
    if (!tx.commit())
        return failed(tx.error());
    res.status = PostStatus::Posted;
    return res;
}

// ---- reading -------------------------------------------------------------------------------

bool StockLedger::ReceiptLotsDrawn(const DocRef& doc) { return receiptLotsState(doc) != LotsState::Undrawn; }

// Keeps apart what ReceiptLotsDrawn folds together: there a missing document or a failed read also
// counts as drawn, so doubt never reads as free to change. A link of 0 has no lots and is Undrawn.
LotsState StockLedger::receiptLotsState(const DocRef& doc)
{
    const std::optional<qint64> link = linkOf(doc);
    if (!link)
        return m_missing ? LotsState::Missing : LotsState::Unreadable;
    if (*link == 0)
        return LotsState::Undrawn;
    QSqlQuery& q = stmt(QStringLiteral("SELECT 1 FROM StoreAddSub WHERE Id = ? AND (BalQty <> Qty OR Trak IS NOT NULL)"));
    q.bindValue(0, *link);
    if (!q.exec()) {
        noteError(q);
        return LotsState::Unreadable;
    }
    const bool drawn = q.next();
    q.finish();
    return drawn ? LotsState::Drawn : LotsState::Undrawn;
}

// The lots (StoreAddSub s) that `fromWhere` selects, summed exactly.
std::optional<StockAmount> StockLedger::lotSums(const QString& fromWhere, const QVariantList& values)
{
    // The text of fromWhere becomes part of the SQL and must name StoreAddSub as s, since the sum
    // columns use that name. The callers pass fixed text and give ids through values, in the order
    // of the marks.
    QSqlQuery& q = stmt(QStringLiteral("SELECT %1 %2").arg(sumColumns(), fromWhere));
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    // Totals without GROUP BY give one row even when no lot matches, so a missing row is treated
    // as an error. An item without stock comes out as zero, not as an empty result.
    if (!q.exec() || !q.next()) {
        noteError(q);
        return std::nullopt;
    }
    const double qty = q.value(0).toDouble(), value = q.value(1).toDouble(), magnitude = q.value(2).toDouble();
    q.finish();
    // The test comes before the conversion to 64 bits, so only totals known to be exact whole
    // numbers of millionths are cast.
    if (magnitude < ExactBelow)
        return StockAmount{Decimal::fromRaw(qint64(qty)), Decimal::fromRaw(qint64(value))};

    // Too large for the quick sum: lot by lot, each value rounded to the millionth as
    // above. A stored figure that is no number makes the sum invalid, not the query.
    QSqlQuery& lots = stmt(QStringLiteral("SELECT s.BalQty, s.Rate %1").arg(fromWhere));
    for (int i = 0; i < values.size(); ++i)
        lots.bindValue(i, values[i]);
    if (!lots.exec()) {
        noteError(lots);
        return std::nullopt;
    }
    __int128 qtySum = 0, valueSum = 0;
    bool valid = true;
    while (lots.next()) {
        const Decimal b = Decimal::fromVariant(lots.value(0));
        const Decimal r = Decimal::fromVariant(lots.value(1));
        // Multiplying two figures in millionths gives millionths of millionths, which can outgrow
        // 64 bits; dividing by Scale brings it back. For 2.5 at 1.5: 2500000 * 1500000 =
        // 3750000000000, plus half of Scale, divided by Scale, is 3750000, or 3.75.
        const __int128 exact = __int128(b.raw()) * r.raw();
        const __int128 half = Decimal::Scale / 2;
        valid = valid && b.isValid() && r.isValid();
        qtySum += b.raw();
        // Integer division cuts towards zero, so half is added to a positive product and taken
        // from a negative one to round to the nearest millionth.
        valueSum += (exact >= 0 ? exact + half : exact - half) / Decimal::Scale;
    }
    lots.finish();
    if (!valid)
        return StockAmount{Decimal::invalid(), Decimal::invalid()};
    return StockAmount{fromWide(qtySum), fromWide(valueSum)};
}

std::optional<Decimal> StockLedger::StoreStockOfItem(qint64 itemId, qint64 storeId)
{
    // An empty result means the read failed. A sum that cannot be held comes back as an invalid
    // Decimal instead, so callers have both cases to look for.
    const std::optional<StockAmount> a = lotSums(QLatin1String(InStore), {itemId, storeId});
    return a ? std::optional<Decimal>(a->qty) : std::nullopt;
}

std::optional<StockAmount> StockLedger::StoreStockValueOfItem(qint64 itemId, qint64 storeId)
{
    return lotSums(QLatin1String(InStore), {itemId, storeId});
}

std::optional<StockAmount> StockLedger::StockOfItem(qint64 itemId)
{
    return lotSums(QStringLiteral("FROM StoreAddSub s WHERE s.ItemId = ? AND s.BalQty > 0"), {itemId});
}

std::optional<QList<ItemStock>> StockLedger::StoreStock(qint64 storeId)
{
    // SQLite keeps the written order of a CROSS JOIN, so this starts from the store's receipts and
    // goes on to their lots. InStore goes the other way, from one item's lots to their receipts.
    // Items without an open lot get no entry.
    QSqlQuery& q = stmt(QStringLiteral("SELECT s.ItemId, %1 FROM StoreAdd a CROSS JOIN StoreAddSub s "
                                       "WHERE a.StoreId = ? AND s.Id = a.Id AND s.BalQty > 0 "
                                       "GROUP BY s.ItemId ORDER BY s.ItemId")
                            .arg(sumColumns()));
    q.bindValue(0, storeId);
    if (!q.exec()) {
        noteError(q);
        return std::nullopt;
    }
    QList<ItemStock> out;
    QList<qsizetype> large;  // items summed again lot by lot
    while (q.next()) {
        out.append({q.value(0).toLongLong(), {Decimal::fromRaw(qint64(q.value(1).toDouble())), Decimal::fromRaw(qint64(q.value(2).toDouble()))}});
        // Written as "not below", so a magnitude that is not a number also goes to the slow sum.
        // The entry just added is then only a place holder until the loop below replaces it.
        if (!(q.value(3).toDouble() < ExactBelow))
            large.append(out.size() - 1);
    }
    // The grouped query is closed before lotSums runs statements of its own. The places noted in
    // large stay right because nothing is added to out afterwards.
    q.finish();
    for (qsizetype i : large) {
        const std::optional<StockAmount> a = lotSums(QLatin1String(InStore), {out[i].itemId, storeId});
        if (!a)
            return std::nullopt;
        out[i].stock = *a;
    }
    return out;
}

// The same two passes as StoreStock, over all stores: the repeat for large items goes through
// StockOfItem, which has no store condition either.
std::optional<QList<ItemStock>> StockLedger::AllStock()
{
    QSqlQuery& q = stmt(QStringLiteral("SELECT s.ItemId, %1 FROM StoreAddSub s WHERE s.BalQty > 0 "
                                       "GROUP BY s.ItemId ORDER BY s.ItemId")
                            .arg(sumColumns()));
    if (!q.exec()) {
        noteError(q);
        return std::nullopt;
    }
    QList<ItemStock> out;
    QList<qsizetype> large;  // items summed again lot by lot
    while (q.next()) {
        out.append({q.value(0).toLongLong(), {Decimal::fromRaw(qint64(q.value(1).toDouble())), Decimal::fromRaw(qint64(q.value(2).toDouble()))}});
        if (!(q.value(3).toDouble() < ExactBelow))
            large.append(out.size() - 1);
    }
    q.finish();
    for (qsizetype i : large) {
        const std::optional<StockAmount> a = StockOfItem(out[i].itemId);
        if (!a)
            return std::nullopt;
        out[i].stock = *a;
    }
    return out;
}

// Leaves the rate out, so a bad rate cannot touch the result unless an item is large enough to be
// summed again. An item missing from the hash has no open lot.
std::optional<QHash<qint64, Decimal>> StockLedger::AllStockQuantities()
{
    // Open lots hold more than 0, so the total is also the magnitude the quick sum
    // is checked against.
    QSqlQuery& q = stmt(QStringLiteral("SELECT s.ItemId, TOTAL(%1) FROM StoreAddSub s WHERE s.BalQty > 0 GROUP BY s.ItemId")
                            .arg(QLatin1String(RawQty)));
    if (!q.exec()) {
        noteError(q);
        return std::nullopt;
    }
    QHash<qint64, Decimal> out;
    QList<qint64> large;  // items summed again lot by lot
    while (q.next()) {
        const qint64 item = q.value(0).toLongLong();
        const double qty = q.value(1).toDouble();
        out.insert(item, Decimal::fromRaw(qint64(qty)));
        if (!(std::abs(qty) < ExactBelow))
            large.append(item);
    }
    q.finish();
    for (qint64 item : large) {
        const std::optional<StockAmount> a = StockOfItem(item);
        if (!a)
            return std::nullopt;
        // Replaces the quick figure under the same key. The quantity may be an invalid Decimal if
        // the exact sum does not fit.
        out.insert(item, a->qty);
    }
    return out;
}

// Returns only items that have open lots, in no promised order, so callers must match by item id
// and not by position. An empty list of ids gives an empty result without a query.
std::optional<QList<ItemStock>> StockLedger::StockOfItems(const QList<int>& itemIds)
{
    QList<ItemStock> out;
    QList<qsizetype> large;
    // In slices, so the list of bound ids stays well inside the database's limit. A
    // slice is filled up to one of a few sizes with its last id again (an item listed
    // twice is still counted once), so the connection compiles each size once: a
    // statement of hundreds of marks costs more to compile than to run.
    constexpr int Slice = 500;
    for (qsizetype from = 0; from < itemIds.size(); from += Slice) {
        QList<int> ids = itemIds.mid(from, Slice);
        int size = 8;
        // The sizes run 8, 32, 128, 500, the last being 512 cut down to Slice. With 40 ids the
        // size becomes 128 and the last id fills the other 88 places. The slice is never empty
        // here, so there is a last id to repeat.
        while (size < ids.size())
            size = std::min(Slice, size * 4);
        while (ids.size() < size)
            ids << ids.last();
        CachedStatement st(m_db, QStringLiteral("SELECT s.ItemId, %1 FROM StoreAddSub s WHERE s.BalQty > 0 AND s.ItemId IN (%2) "
                                                "GROUP BY s.ItemId")
                                     .arg(sumColumns(), placeholders(size)));
        // The number of marks and of bound ids must agree; both equal size after the filling
        // above.
        if (!st.exec(boundIds(ids))) {
            m_error = st.error().trimmed().isEmpty()
                ? QStringLiteral("The stock ledger could not read or write the database.")
                : st.error();
            return std::nullopt;
        }
        QSqlQuery& q = st.query();
        while (q.next()) {
            out.append({q.value(0).toLongLong(),
                        {Decimal::fromRaw(qint64(q.value(1).toDouble())), Decimal::fromRaw(qint64(q.value(2).toDouble()))}});
            if (!(q.value(3).toDouble() < ExactBelow))
                large.append(out.size() - 1);
        }
    }
    // Runs after all slices, so the places in large refer to the finished list. One failed repeat
    // gives up the whole result, since a partly exact list could not be told from a good one.
    for (qsizetype i : large) {
        const std::optional<StockAmount> a = StockOfItem(out[i].itemId);
        if (!a)
            return std::nullopt;
        out[i].stock = *a;
    }
    return out;
}

} // namespace velto::stock
