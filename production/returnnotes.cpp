/*
 * Stores, changes and deletes material return notes, which draw their quantities from the open
 * balances of internal work orders and may post a stock receipt. ReturnNotes answers the screen's
 * questions and checks an entry; ReturnNoteWrite supplies the steps for saveDocument() and
 * deleteDocument(). check() has to run before anything is undone, because it keeps the old lines,
 * reference and receipt link for later steps. undo() must give the old draw back before
 * writeLines() draws again. writeHeader() sets the cost centre, writeLines() may replace it, and
 * post() books the receipt under the result.
 */
#include "production/returnnotes.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "documents/docbalancedraw.h"
#include "production/iwobalances.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"

#include <QHash>
#include <QSqlQuery>

namespace velto {

namespace {

QString noteTime(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(); }

// The workstation's general form of a date-time: no time of day at midnight.
QString generalDateTime(const QDateTime& t)
{
    if (!t.isValid())
        return QString();
    return t.time() == QTime(0, 0) ? t.toString(QStringLiteral("dd/MM/yyyy")) : t.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss AP"));
}

Quantity lineQuantity(const QString& text)
{
    // An empty text is zero, a readable one its quantity, and anything else an invalid value, so
    // that a mistyped figure can be refused instead of being taken for nothing.
    if (text.trimmed().isEmpty())
        return Quantity();
    return stock::parseQuantity(text).value_or(Quantity::invalid());
}

} // namespace

QString ReturnNotes::numberTakenText(bool adding)
{
    return adding ? QStringLiteral(" A Record with same Material Return NO. already exist...")
                  : QStringLiteral(" A Record with same Production - Material Return Note NO. already exist...");
}

QString ReturnNotes::workOrderGoneText(const QString& refText)
{
    return QStringLiteral("Internal Work Order %1 no longer exists: another workstation may have deleted or changed it. "
                          "Choose the work order again.")
        .arg(refText.trimmed());
}

QString ReturnNotes::workOrderCancelledText(const QString& refText)
{
    return QStringLiteral("Internal Work Order %1 has been cancelled on another workstation. Choose the work order again.")
        .arg(refText.trimmed());
}

// Tells whether the work order on the screen is still the one stored under its id: done when none
// was chosen or it still matches, refused when it is gone, differs or is cancelled, failed when it
// could not be read. Both validate() and the write's check() use it.
DocOutcome ReturnNotes::chosenWorkOrder(const ReturnNoteEntry& e)
{
    if (e.workOrderId <= 0)
        return DocOutcome::done();
    Sql sql(m_db);
    bool same = false;
    bool cancelled = false;
    sql.forEach(QStringLiteral("SELECT DcNo, DcDateT, COALESCE(CostCntrId, 0), DcDate, COALESCE(cancl, 0) FROM ProdnIWOiss "
                               "WHERE DcId = ?"),
                {e.workOrderId}, [&](const QSqlQuery& q) {
                    QDateTime at = stock::storedDateTime(q.value(1));
                    if (!at.isValid())
                        at = stock::storedDateTime(q.value(3));
                    // The id alone is not enough: number, financial year and cost centre must also
                    // be those shown. An order that was renumbered or moved to another cost centre
                    // since is refused as gone.
                    same = q.value(0).toString().trimmed().compare(e.refText.trimmed(), Qt::CaseInsensitive) == 0 && at.isValid()
                           && clsProd::get_FinYear(at.date()) == clsProd::get_FinYear(e.refDate.date())
                           && q.value(2).toLongLong() == e.costCntrId;
                    cancelled = q.value(4).toInt() != 0;
                });
    if (sql.failed())
        return DocOutcome::failed(sql.error());
    if (!same)
        return DocOutcome::refused(workOrderGoneText(e.refText), -1, QStringLiteral("reference"));
    if (cancelled)
        return DocOutcome::refused(workOrderCancelledText(e.refText), -1, QStringLiteral("reference"));
    return DocOutcome::done();
}

std::optional<QString> ReturnNotes::proposedNumber(const QDate& today)
{
    return stock::proposedFinYearNo(m_db, "ProdnIWORet", "DcNo", "DcDateT", today);
}

bool ReturnNotes::stockLinked(bool* ok)
{
    Sql sql(m_db);
    const bool on = sql.exists(QStringLiteral("SELECT 1 FROM Misc WHERE RedStkIWO <> 0"));
    if (ok)
        *ok = !sql.failed();
    return on;
}

// Reads the note's lines in serial order with the trace of what each drew. One damaged trace fails
// the whole read, since undo() would otherwise give back too little and the work orders' balances
// would stay short.
std::optional<QList<ReturnLine>> ReturnNotes::lines(int dcId, QString* error)
{
    QList<ReturnLine> out;
    bool damaged = false;
    Sql sql(m_db);
    sql.forEach(QStringLiteral("SELECT s.SlNo, s.ItemId, i.ItemCode, p.ProdName, s.Qty, s.RejQty, s.DcRowRem, s.UpdateTrack "
                               "FROM ProdnIWOretSub s LEFT JOIN Item i ON i.ItemId = s.ItemId "
                               "LEFT JOIN ProductL p ON p.ProdId = s.ProductId WHERE s.DcId = ? ORDER BY s.SlNo"),
                {dcId}, [&](const QSqlQuery& q) {
                    ReturnLine l;
                    l.slNo = q.value(0).toDouble();
                    l.itemId = q.value(1).toLongLong();
                    l.code = q.value(2).toString();
                    l.particulars = q.value(3).toString();
                    l.qty = Decimal::fromVariant(q.value(4)).qty();
                    l.rejQty = Decimal::fromVariant(q.value(5)).qty();
                    l.remark = q.value(6).toString().trimmed();
                    // A line that found nothing open keeps " ": nothing to give back.
                    const std::optional<stock::PairList> trace = stock::parseTrace(q.value(7).toString().trimmed());
                    if (!trace)
                        damaged = true;
                    else
                        l.trace = *trace;
                    out.append(l);
                });
    if (sql.failed() || damaged) {
        if (error)
            *error = sql.failed() ? sql.error() : QStringLiteral("A line of the return note holds a damaged trace.");
        return std::nullopt;
    }
    return out;
}

// Returns an empty text when the note may be changed or deleted, otherwise the reason, opened by
// word, or the read error. An unreadable state therefore blocks the change too.
QString ReturnNotes::changeRefusal(int dcId, const QString& word)
{
    Sql sql(m_db);
    const QVariant scn = sql.scalar(QStringLiteral("SELECT COALESCE(SCNProdId, 0) FROM ProdnIWORet WHERE DcId = ?"), {dcId});
    if (sql.failed())
        return sql.error();
    if (scn.toDouble() > 0)
        return word + QStringLiteral(" not allowed , since Store Credit Note  already raised for this GRN!!!");
    stock::StockLedger ledger(m_db);
    switch (ledger.receiptLotsState({stock::StockDoc::ProductionReturn, dcId})) {
    // Missing counts like Undrawn: a note saved while stock was not linked has no lots, so nothing
    // can have been issued from them.
    case stock::LotsState::Undrawn:
    case stock::LotsState::Missing:
        return QString();
    case stock::LotsState::Unreadable:
        return ledger.lastError().isEmpty() ? QStringLiteral("The return note's stock could not be read.") : ledger.lastError();
    case stock::LotsState::Drawn:
        break;
    }
    const QString no = sql.scalar(QStringLiteral("SELECT DcNo FROM ProdnIWORet WHERE DcId = ?"), {dcId}).toString();
    return word + QStringLiteral(" is not Allowed, Since Some material has been issued  after receiving this challan: ") + no;
}

// Gives what may still be entered for an item: its open balance plus, for a stored note, what that
// note would give back itself. With 4 open and 6 drawn earlier by the note, the limit is 10. An
// unknown code gives zero, a failed read nullopt. A caller that already holds the note's lines
// passes them as ownLines, which saves reading them again for each row.
std::optional<Quantity> ReturnNotes::qtyLeft(const QString& code, qint64 workOrderId, int shownDcId,
                                             const QList<ReturnLine>* ownLines)
{
    bool failed = false;
    const qint64 itemId = stock::itemIdOfCode(m_db, code, &failed);
    if (failed)
        return std::nullopt;
    if (itemId == 0)
        return Quantity();
    std::optional<Quantity> left = IwoBalances(m_db).IwoOpenBalance(itemId, workOrderId);
    if (!left || shownDcId <= 0)
        return left;
    // What a Modify gives back before it draws again, as far as it draws there again.
    if (ownLines)
        return *left + ownShare(*ownLines, itemId, workOrderId);
    const std::optional<QList<ReturnLine>> own = lines(shownDcId);
    if (!own)
        return std::nullopt;
    return *left + ownShare(*own, itemId, workOrderId);
}

// Adds up the part of the note's own draw that a change frees for the chosen work order, or for
// all of them when none is chosen, plus what was booked without a draw. A line of 10 that drew 3
// from order 11 and 5 from order 12 counts 3 + 2 = 5 for order 11, and 8 + 2 = 10 without a
// choice.
Quantity ReturnNotes::ownShare(const QList<ReturnLine>& own, qint64 itemId, qint64 workOrderId)
{
    Quantity share;
    for (const ReturnLine& l : own)
        if (l.itemId == itemId)
            for (const stock::TracePair& p : l.trace)
                if (workOrderId <= 0 || p.id == workOrderId)
                    share += p.qty;
    return share + ownUndrawn(own, itemId);
}

// Adds up, line by line, the quantity booked beyond what the trace shows as drawn: 9 booked with 6
// drawn leaves 3. A line that drew as much or more adds nothing, so it cannot offset another line.
Quantity ReturnNotes::ownUndrawn(const QList<ReturnLine>& own, qint64 itemId)
{
    Quantity undrawn;
    for (const ReturnLine& l : own) {
        if (l.itemId != itemId)
            continue;
        Quantity drawn;
        for (const stock::TracePair& p : l.trace)
            drawn += p.qty;
        if (l.qty > drawn)
            undrawn += l.qty - drawn;
    }
    return undrawn;
}

// Decides whether the open quantity the caller saw earlier may still be used. It must not exceed
// what expectedBack() gives for the item and work order. Without a valid figure the answer is
// false; nullopt means the quantities could not be read.
std::optional<bool> ReturnNotes::checkCredible(const ReturnLineEntry& line, qint64 itemId, qint64 workOrderId)
{
    if (!line.checkedLeft || !line.checkedLeft->isValid())
        return false;
    const std::optional<Quantity> issued = IwoBalances(m_db).expectedBack(itemId, workOrderId);
    if (!issued)
        return std::nullopt;
    return *line.checkedLeft <= *issued;
}

// Runs the checks one after the other and returns the first refusal; r left untouched is a pass. A
// shownDcId of 0 or below means a new note. It only reads, and check() runs it again within the
// save.
ReturnRefusal ReturnNotes::validate(const ReturnNoteEntry& e, int shownDcId)
{
    using F = ReturnRefusal::Focus;
    ReturnRefusal r;
    // Fills r by reference as well as returning it, so the code below can add noTitle or an icon
    // to the same refusal afterwards.
    auto refuse = [&](F focus, const QString& text, int line = -1, int column = ReturnRefusal::ColCode) {
        r.focus = focus;
        r.text = text;
        r.line = line;
        r.column = column;
        return r;
    };
    if (e.dcNo.trimmed().isEmpty())
        return refuse(F::Number, QStringLiteral("Enter the Production-Material Return  Number..... "));
    if (e.storeId <= 0)
        return refuse(F::Store, QStringLiteral("Please Select a Store from the list"));
    // The work order chosen must still stand before the lines are held to what it has
    // open: one deleted or cancelled elsewhere is named, not read as nothing left.
    if (const DocOutcome o = chosenWorkOrder(e); !o.ok())
        return o.refusedToUser() ? refuse(F::WorkOrder, o.text)
                                 : refuse(F::None, QStringLiteral("The work order could not be checked, so nothing was saved.\n") + o.text);
    // Blank codes are skipped here so that they reach the message about a valid item code further
    // down. Trimmed texts are compared with letter case counted.
    for (int i = 0; i < e.lines.size(); ++i)
        for (int j = i + 1; j < e.lines.size(); ++j)
            if (!e.lines[i].code.trimmed().isEmpty() && e.lines[i].code.trimmed() == e.lines[j].code.trimmed()) {
                refuse(F::Grid, QStringLiteral("Duplication of  Part No./ Items is not allowed. SEE ROWS: %1 and  %2").arg(i + 1).arg(j + 1), 0);
                r.noTitle = true;
                return r;
            }
    if (e.lines.isEmpty()) {
        refuse(F::None, QStringLiteral("Please Enter the item details by clicking the grid heading....."));
        r.icon = MsgIcon::Information;
        return r;
    }
    Sql sql(m_db);
    for (int i = 0; i < e.lines.size(); ++i) {
        const ReturnLineEntry& l = e.lines[i];
        const bool known = !l.code.trimmed().isEmpty()
                           && sql.exists(QStringLiteral("SELECT 1 FROM Item WHERE ItemCode = ?"), {l.code.trimmed()});
        if (sql.failed())
            return refuse(F::None, QStringLiteral("The return note could not be checked, so nothing was saved.\n") + sql.error());
        if (!known)
            return refuse(F::Grid, QStringLiteral("Select Valid Item Code/Part No. for the SlNo.%1").arg(i + 1), i);
        if (l.particulars.trimmed().isEmpty())
            return refuse(F::Grid, QStringLiteral("Enter Particulars for the SlNo. %1").arg(i + 1), i, ReturnRefusal::ColParticulars);
        // A new note is held to what is open, or to what was open when its caller
        // checked it: a draw made meanwhile elsewhere leaves a checked line whole.
        // A modified one only to a quantity: the screen holds its edited lines to
        // their red "Qty. Left", the save to what is open plus the note's own.
        const bool adding = shownDcId <= 0;
        const Quantity q = lineQuantity(l.qty);
        const bool quantity = q.isValid() && !q.isZero() && q <= stock::MaxLineQty;
        // A modified line with a usable quantity is finished here; check() later holds it to
        // qtyLeft() with the note's own lines.
        if (quantity && !adding)
            continue;
        std::optional<Quantity> left = qtyLeft(l.code, e.workOrderId, shownDcId);
        if (!left)
            return refuse(F::None, QStringLiteral("The open balances could not be read, so nothing was saved."));
        // Less is open now than when the line was checked. Checked at 10 with 6 left, a line of 9
        // passes if checkCredible() accepts the 10; writeLines() can then draw 6 and book the
        // other 3 undrawn.
        if (adding && l.checkedLeft && l.checkedLeft->isValid() && *l.checkedLeft > *left) {
            bool failed = false;
            const qint64 itemId = stock::itemIdOfCode(m_db, l.code, &failed);
            const std::optional<bool> credible = failed ? std::nullopt : checkCredible(l, itemId, e.workOrderId);
            if (!credible)
                return refuse(F::None, QStringLiteral("The open balances could not be read, so nothing was saved."));
            if (*credible)
                left = *l.checkedLeft;
        }
        // Equality passes, so the whole remaining quantity may be returned. A modified line gets
        // this far only without a usable quantity, and left then serves just the message.
        if (!quantity || q > *left)
            return refuse(F::Grid, QStringLiteral("Qty should be greater than zero and less than  ") + left->toPlainString(), i,
                          ReturnRefusal::ColQty);
    }
    return r;
}

DocOutcome ReturnNotes::save(const ReturnNoteEntry& e, bool adding, bool stockLinked)
{
    ReturnNoteWrite w(m_db, e, stockLinked);
    return saveDocument(m_db, w, adding, e.dcId);
}

DocOutcome ReturnNotes::remove(int dcId)
{
    ReturnNoteWrite w(m_db);
    return deleteDocument(m_db, w, dcId);
}

// ---- the write ------------------------------------------------------------------------

ReturnNoteWrite::ReturnNoteWrite(QSqlDatabase db, ReturnNoteEntry entry, bool stockLinked)
    : m_db(std::move(db)), m_entry(std::move(entry)), m_stockLinked(stockLinked)
{
}

// For a deletion: checkDelete() and undo() work from the key and the stored rows, so no entry is
// needed.
ReturnNoteWrite::ReturnNoteWrite(QSqlDatabase db) : m_db(std::move(db)) {}

// Repeats the screen's tests on what is stored now and collects what later steps need: the receipt
// link, the stored reference, the old lines and whether the note is new. The first failing test
// decides which box or row is named to the user.
DocOutcome ReturnNoteWrite::check(const QSqlDatabase&, int key, bool adding)
{
    Sql sql(m_db);
    if (!adding) {
        const QString why = ReturnNotes(m_db).changeRefusal(key, QStringLiteral("Modification"));
        if (!why.isEmpty())
            return DocOutcome::refused(why);
        sql.forEach(QStringLiteral("SELECT COALESCE(tmpStoreAddId, 0), RefDcNo, RefDcDate, RefDcDateT FROM ProdnIWORet WHERE DcId = ?"),
                    {key}, [&](const QSqlQuery& q) {
                        // Kept from before the change: post() books a modified note's receipt only
                        // where this link is not 0, and writeHeader() puts the reference back
                        // unaltered when the work order's number is still the same.
                        m_storedReceipt = q.value(0).toLongLong();
                        m_storedRef = {q.value(1), q.value(2), q.value(3)};
                    });
        if (sql.failed())
            return DocOutcome::failed(sql.error());
    }
    // A number is unique within the financial year of the note's own date, so it may be used again
    // in another year. On Modify the note's own row is left out, or it would clash with itself.
    const int fy = clsProd::get_FinYear(m_entry.dcDate.date());
    const std::optional<bool> taken = clsProd::yearNumberTaken(
        m_db, QStringLiteral("SELECT DcNo FROM ProdnIWORet WHERE DcDateT BETWEEN ? AND ? AND DcId <> ?"),
        {stock::finYearStart(fy), stock::finYearEnd(fy), adding ? 0 : key}, m_entry.dcNo.trimmed(), fy);
    if (!taken)
        return DocOutcome::failed(QStringLiteral("The numbers of the year could not be read."));
    if (*taken)
        return DocOutcome::refused(ReturnNotes::numberTakenText(adding), -1, QStringLiteral("number"));
    // The store and cost centre as the screen showed them, by their keys.
    const DocOutcome masters = refuseMissingMasters(
        m_db, {{QStringLiteral("Stores"), m_entry.storeId, m_entry.storeName, -1, QStringLiteral("store")},
               {QStringLiteral("CostCenter"), m_entry.costCntrId, m_entry.costCentre, -1, QStringLiteral("costcentre")}});
    if (!masters.ok())
        return masters;
    // validate() asks the same again but turns a failed read into a refusal; asked here first, a
    // failure is reported as a failure.
    if (const DocOutcome o = checkWorkOrder(); !o.ok())
        return o;
    // The screen's checks again, on what the transaction reads.
    ReturnNotes notes(m_db);
    const ReturnRefusal r = notes.validate(m_entry, adding ? 0 : key);
    if (!r.ok())
        return DocOutcome::refused(r.text, r.line,
                                   r.focus == ReturnRefusal::Focus::Number      ? QStringLiteral("number")
                                   : r.focus == ReturnRefusal::Focus::Store     ? QStringLiteral("store")
                                   : r.focus == ReturnRefusal::Focus::WorkOrder ? QStringLiteral("reference")
                                                                                : QString());
    QString why;
    const std::optional<QList<ReturnLine>> own = adding ? QList<ReturnLine>() : notes.lines(key, &why);
    if (!own)
        return DocOutcome::failed(why);
    m_adding = adding;
    // Held for writeLines(), which needs the old lines for ownUndrawn() after undo() has deleted
    // the stored ones.
    m_own = *own;
    for (int i = 0; i < m_entry.lines.size(); ++i) {
        const Quantity q = lineQuantity(m_entry.lines[i].qty), rej = lineQuantity(m_entry.lines[i].rejQty);
        // Rejected pieces are part of the quantity, so they may equal it but not exceed it; an
        // empty box counts as 0.
        if (!rej.isValid() || rej > q)
            return DocOutcome::refused(QStringLiteral("Enter a valid quantity for the SlNo. %1").arg(i + 1), i);
        // A modified line up to what is open plus the note's own share where it now
        // draws, as its red "Qty. Left" shows.
        if (adding)
            continue;
        // undo() has not run yet, so the open balance still lacks the note's own draw, which
        // qtyLeft() adds from own. Without that share, an unchanged note on a fully drawn work
        // order would be refused.
        const std::optional<Quantity> limit = notes.qtyLeft(m_entry.lines[i].code, m_entry.workOrderId, key, &*own);
        if (!limit)
            return DocOutcome::failed(QStringLiteral("The open balances could not be read."));
        if (q > *limit)
            return DocOutcome::refused(QStringLiteral("In Row: %1 , Qty should not be greater than ").arg(i + 1) + limit->toPlainString(), i);
    }
    return DocOutcome::done(key);
}

// Writes the header from one list of columns and one of values, which must keep the same length
// and order. It has to precede writeLines(), which may overwrite the reference and cost centre
// once the work orders drawn are known.
DocOutcome ReturnNoteWrite::writeHeader(const QSqlDatabase&, int key, bool adding)
{
    const ReturnNoteEntry& e = m_entry;
    Sql sql(m_db);
    m_costCntrId = e.costCntrId;
    // A note that referred to exactly the work order still chosen keeps its reference
    // texts and date as stored, so an unchanged Modify rewrites none of them.
    QVariantList ref{stock::blankForEmpty(e.refText), stock::displayDateTime(e.refDate), noteTime(e.refDate)};
    if (!adding && e.workOrderId > 0 && m_storedRef.size() == 3) {
        const QVariant no = sql.scalar(QStringLiteral("SELECT DcNo FROM ProdnIWOiss WHERE DcId = ?"), {e.workOrderId});
        if (sql.failed())
            return DocOutcome::failed(sql.error());
        if (!no.isNull() && no.toString().trimmed() == m_storedRef[0].toString().trimmed())
            ref = m_storedRef;
    }
    const QVariantList values{e.dcNo.trimmed(),
                              stock::displayDateTime(e.dcDate),
                              noteTime(e.dcDate),
                              stock::blankForEmpty(e.fromWhom),
                              ref[0],
                              ref[1],
                              ref[2],
                              stock::blankForEmpty(e.remark),
                              m_costCntrId,
                              e.storeId,
                              int(e.lines.size())};
    static const QStringList columns{"DcNo", "DcDate",    "DcDateT",    "FromWhom",  "RefDcNo", "RefDcDate",
                                     "RefDcDateT", "DcRem", "CostCntrId", "tmpStoreId", "NoOfItems"};
    if (!adding) {
        // The separator gives each column but the last its placeholder, and the template supplies
        // that one: DcNo = ?, DcDate = ? and so on to NoOfItems = ?. The key is bound last, for
        // the WHERE.
        if (!sql.exec(QStringLiteral("UPDATE ProdnIWORet SET %1 = ? WHERE DcId = ?").arg(columns.join(QStringLiteral(" = ?, "))),
                      QVariantList(values) << key))
            return DocOutcome::failed(sql.error());
        return sql.rowsAffected() == 1 ? DocOutcome::done(key) : DocOutcome::deletedElsewhere(key);
    }
    // The key takes the first placeholder and each value one more. The links start at 0; a
    // tmpStoreAddId of 0 is what check() and post() take as a note without a receipt.
    if (!sql.exec(QStringLiteral("INSERT INTO ProdnIWORet (DcId, %1, tmpStoreAddId, SCNProdId, StoreId, StoreIssId, StoreAddId) "
                                 "VALUES (?%2, 0, 0, 0, 0, 0)")
                      .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(int(values.size()))),
                  QVariantList{key} << values))
        return DocOutcome::failed(sql.error());
    return DocOutcome::done(key);
}

// The note's draw given back whole, pair by pair, its receipt removed (by its own
// link, whatever the switch says now) and its lines deleted.
DocOutcome ReturnNoteWrite::undo(const QSqlDatabase&, int key)
{
    QString why;
    const std::optional<QList<ReturnLine>> stored = ReturnNotes(m_db).lines(key, &why);
    if (!stored)
        return DocOutcome::failed(why);
    QList<QPair<qint64, stock::PairList>> traces;
    for (const ReturnLine& l : *stored)
        traces.append({l.itemId, l.trace});
    if (!IwoBalances(m_db).RestoreIwoBalances(traces, &why))
        return DocOutcome::failed(why);
    stock::StockLedger ledger(m_db);
    const stock::PostResult removed = ledger.RemoveStockReceipt({stock::StockDoc::ProductionReturn, key});
    if (!removed.ok())
        return removed.status == stock::PostStatus::Refused
                   ? DocOutcome::refused(ReturnNotes(m_db).changeRefusal(key, QStringLiteral("Modification")))
                   : DocOutcome::failed(removed.error);
    Sql sql(m_db);
    if (!sql.exec(QStringLiteral("DELETE FROM ProdnIWOretSub WHERE DcId = ?"), {key}))
        return DocOutcome::failed(sql.error());
    return DocOutcome::done(key);
}

// Draws each line from the open balances, stores it with the trace of its draw, and then settles
// the header's reference and cost centre where no work order was chosen. On Modify it counts on
// undo() having run, so that what the note drew before is open again.
DocOutcome ReturnNoteWrite::writeLines(const QSqlDatabase& db, int key)
{
    Sql sql(m_db);
    IwoBalances balances(m_db);
    QList<DocBalanceDraw::Step> steps;
    // Modify: what the note's lines of each item kept without a draw, which its new
    // lines of that item may keep again, but no more.
    QHash<qint64, Quantity> keepable;
    // Save: what the earlier lines booked of each item, which one checked figure covers too.
    QHash<qint64, Quantity> booked;
    for (int i = 0; i < m_entry.lines.size(); ++i) {
        const ReturnLineEntry& l = m_entry.lines[i];
        bool failed = false;
        const qint64 itemId = stock::itemIdOfCode(m_db, l.code, &failed);
        if (failed)
            return DocOutcome::failed(QStringLiteral("The item %1 could not be read.").arg(l.code));
        if (itemId == 0)
            return DocOutcome::refused(QStringLiteral("check your part No....."), i);
        const QString particulars = l.particulars.trimmed();
        // Particulars are matched by their exact trimmed name, the lowest id winning; an unknown
        // name is added to ProductL under a new key. A second line with the same new name finds
        // the row just added.
        QVariant prodId = sql.scalar(QStringLiteral("SELECT MIN(ProdId) FROM ProductL WHERE ProdName = ?"), {particulars});
        if (sql.failed())
            return DocOutcome::failed(sql.error());
        if (prodId.isNull()) {
            const NewKey k = takeNewKey(db, QStringLiteral("ProductL"), QStringLiteral("ProdId"));
            if (!k.ok())
                return DocOutcome::failed(k.error);
            if (!sql.exec(QStringLiteral("INSERT INTO ProductL (ProdId, ProdName, ItemId) VALUES (?, ?, ?)"), {k.key, particulars, itemId}))
                return DocOutcome::failed(sql.error());
            prodId = k.key;
        }
        const Quantity qty = lineQuantity(l.qty);
        const DocBalanceDraw::Result drawn = balances.draw(itemId, qty, m_entry.workOrderId);
        if (!drawn.ok)
            return DocOutcome::failed(drawn.error);
        if (drawn.undrawn > Quantity()) {
            // Booked beyond what it drew only where the line was kept whole before: a
            // new line checked against what was open then (drawn meanwhile at another
            // workstation), or a modified one within what the note kept undrawn.
            if (m_adding) {
                const std::optional<bool> credible = ReturnNotes(m_db).checkCredible(l, itemId, m_entry.workOrderId);
                if (!credible)
                    return DocOutcome::failed(QStringLiteral("The work orders' quantities could not be read."));
                // One checked figure covers the item's lines together. Checked at 10, a line of 9
                // passes when nothing is booked yet, while one of 5 after 6 already booked makes
                // 11 and is refused. checkedLeft can be read here because checkCredible() gives
                // true only when it is set.
                if (!*credible || booked.value(itemId) + qty > *l.checkedLeft)
                    return DocOutcome::refused(QStringLiteral("Qty should be greater than zero and less than  ") + drawn.drawn.toPlainString(), i);
            } else {
                // Filled once for each item and then lowered, so several lines share one
                // allowance. If the old note kept 3 undrawn and a line uses 2 of them, a later
                // line may leave at most 1.
                if (!keepable.contains(itemId))
                    keepable.insert(itemId, ReturnNotes::ownUndrawn(m_own, itemId));
                Quantity& keep = keepable[itemId];
                if (drawn.undrawn > keep)
                    return DocOutcome::refused(
                        QStringLiteral("In Row: %1 , Qty should not be greater than ").arg(i + 1) + (drawn.drawn + keep).toPlainString(), i);
                keep -= drawn.undrawn;
            }
        }
        booked[itemId] += qty;
        steps += drawn.steps;
        // A line that drew nothing stores a single space, which lines() trims before it parses the
        // trace.
        const QString trace = drawn.trace.isEmpty() ? QStringLiteral(" ") : stock::traceText(drawn.trace);
        if (!sql.exec(QStringLiteral("INSERT INTO ProdnIWOretSub (DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, UpdateTrack, RejQty, "
                                     "RewQty, RejRowRem, AccpQty) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ' ', 0)"),
                      {key, double(i + 1), prodId, itemId, qty.toDouble(), stock::blankForEmpty(l.remark), trace,
                       lineQuantity(l.rejQty).toDouble()}))
            return DocOutcome::failed(sql.error());
    }
    // When no work order was chosen: the reference names the work orders drawn, and
    // the cost centre is that of the one drawn (none for several). A chosen work
    // order's reference and cost centre are the ones shown, checked in check().
    QList<qint64> drawnIds;
    // Several steps may come from one work order, so each id is kept once; their count decides
    // below between a single source and several.
    for (const DocBalanceDraw::Step& s : steps)
        if (!drawnIds.contains(s.docId))
            drawnIds.append(s.docId);
    if (m_entry.workOrderId <= 0 && !drawnIds.isEmpty()) {
        QStringList numbers;
        DocBalanceDraw::addNumbers(steps, &numbers);
        QVariantList values{numbers.join(QLatin1Char(',')).left(200)};
        QString sets = QStringLiteral("RefDcNo = ?");
        if (drawnIds.size() == 1) {
            const QDateTime when = stock::storedDateTime(
                sql.scalar(QStringLiteral("SELECT DcDateT FROM ProdnIWOiss WHERE DcId = ?"), {drawnIds.first()}));
            if (sql.failed())
                return DocOutcome::failed(sql.error());
            sets += QStringLiteral(", RefDcDate = ?, RefDcDateT = ?");
            values << generalDateTime(when) << storedDayText(when.date());
        }
        if (!sql.exec(QStringLiteral("UPDATE ProdnIWORet SET %1 WHERE DcId = ?").arg(sets), values << key))
            return DocOutcome::failed(sql.error());
        // One order drawn passes on its cost centre, several give 0. The value goes into the
        // header and, through m_costCntrId, to post().
        const qint64 one = drawnIds.size() == 1 ? drawnIds.first() : 0;
        m_costCntrId = one > 0 ? sql.scalar(QStringLiteral("SELECT COALESCE(CostCntrId, 0) FROM ProdnIWOiss WHERE DcId = ?"), {one}).toLongLong()
                               : 0;
        // The failure test stands first, because a failed read would otherwise be stored as a cost
        // centre of 0.
        if (sql.failed() || !sql.exec(QStringLiteral("UPDATE ProdnIWORet SET CostCntrId = ? WHERE DcId = ?"), {m_costCntrId, key}))
            return DocOutcome::failed(sql.error());
    }
    QString why;
    if (!balances.UpdateIwoTally(&why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

// The work order the screen chose, read again by its key inside the transaction
// (ReturnNotes::chosenWorkOrder): the one shown, not cancelled since.
DocOutcome ReturnNoteWrite::checkWorkOrder() { return ReturnNotes(m_db).chosenWorkOrder(m_entry); }

// The provisional lot group follows the note: a new note gets one while stock is
// linked, a modified one gets back the one it had.
DocOutcome ReturnNoteWrite::post(const QSqlDatabase&, int key, bool adding)
{
    const bool posts = adding ? m_stockLinked : m_storedReceipt != 0;
    if (!posts)
        return DocOutcome::done(key);
    QList<stock::StockLine> lines;
    for (int i = 0; i < m_entry.lines.size(); ++i) {
        const ReturnLineEntry& l = m_entry.lines[i];
        // Only the pieces not rejected are posted: 10 with 2 rejected gives 8, and a wholly
        // rejected line gives none. The serial stays that of the note's row, so the posted serials
        // may have gaps.
        const Quantity q = lineQuantity(l.qty) - lineQuantity(l.rejQty);
        if (q > Quantity())
            lines.append({double(i + 1), 0, l.code.trimmed(), q, std::nullopt});
    }
    stock::StockLedger ledger(m_db);
    // Takes m_costCntrId and not the entry's value, since writeLines() may have replaced it with
    // that of the work order drawn.
    const stock::PostResult r = ledger.PostStockReceipt({stock::StockDoc::ProductionReturn, key}, adding,
                                                        {m_entry.storeId, m_costCntrId, stock::blankForEmpty(m_entry.fromWhom), QStringLiteral(" ")},
                                                        lines);
    if (!r.ok())
        return r.status == stock::PostStatus::Refused ? DocOutcome::refused(r.error) : DocOutcome::failed(r.error);
    return DocOutcome::done(key);
}

DocOutcome ReturnNoteWrite::checkDelete(const QSqlDatabase&, int key)
{
    // Deletion is held to the same conditions as a change; only the opening word differs. A failed
    // read also comes back as a refusal.
    const QString why = ReturnNotes(m_db).changeRefusal(key, QStringLiteral("Deletion"));
    return why.isEmpty() ? DocOutcome::done(key) : DocOutcome::refused(why);
}

} // namespace velto
