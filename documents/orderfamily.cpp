/*
 * Writes, modifies, cancels and deletes the orders of one kind, and words the refusals for orders
 * already in use. A checked save opens a transaction, runs the caller's checks on the Write, then
 * hands the same Write to save(), which compares the draws and writes the header before the lines.
 * The Write carries the stored order and its readInSave flag between these steps, so an order the
 * checks have read is not read again. A result counts as Failed until a step sets another outcome.
 */
#include "documents/orderfamily.h"

#include "core/platform/keymarks.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "documents/orderrecords.h"

#include <QSqlQuery>

namespace velto {

namespace {
const QString kDone = QStringLiteral("Some transactions has been made already with this purchase order!!! ");
}

OrderFamily::OrderFamily(QSqlDatabase db, Rules rules) : m_db(std::move(db)), m_rules(std::move(rules)) {}

QString OrderFamily::q(QString sql) const
{
    const OrderTables& t = orderTables(m_rules.kind);
    return sql.replace(QLatin1String("{po}"), QLatin1String(t.orders))
        .replace(QLatin1String("{sub}"), QLatin1String(t.lines))
        .replace(QLatin1String("{track}"), QLatin1String(t.track));
}

// ---- reads ------------------------------------------------------------------------------

int OrderFamily::proposedId() { return MaxPlusOneKey(m_db, q(QStringLiteral("{po}")), QStringLiteral("POId")).key; }

QList<int> OrderFamily::orderIds(bool* ok) { return orders::orderIds(m_db, m_rules.kind, ok); }

bool OrderFamily::anyLineDrawn(int poId, bool* ok)
{
    // Open quantities differ from ordered ones by more than rounding noise of stored
    // doubles. A document whose draw was given back in full (a line rejected in
    // full) still logs the lines it drew, and its undo needs them.
    QStringList drawn;
    // One condition for each open column. With Qty 10, an open quantity of 9.999 differs by 0.001
    // and counts as drawn, while 9.9998 differs by 0.0002 and does not.
    for (const char* c : m_rules.openColumns)
        drawn << QStringLiteral("ABS(%1 - Qty) > 0.0005").arg(QLatin1String(c));
    Sql sql(m_db);
    // The parentheses keep the OR-joined conditions under the POId test; without them a second
    // column would match lines of other orders. The order id is bound twice, once for each half of
    // the UNION.
    const bool found = sql.exists(q(QStringLiteral("SELECT 1 FROM {sub} WHERE POId = ? AND (%1) "
                                                   "UNION ALL SELECT 1 FROM {track} WHERE POId = ?"))
                                      .arg(drawn.join(QStringLiteral(" OR "))),
                                  {poId, poId});
    if (ok)
        *ok = !sql.failed();
    return found;
}

// The default for a kind without such documents. remove() reads *ok after the call, so an override
// has to set it, and ok must not be null.
bool OrderFamily::namedElsewhere(int, bool* ok)
{
    *ok = true;
    return false;
}

// ---- the rules a named order keeps ----------------------------------------------------------

PoRefusal OrderFamily::lockedTick(Tick tick, bool stored, bool entered) const
{
    // Past this point the two values differ, so testing stored in one text and entered in the
    // other gives the same advice: put the tick back as it was stored.
    if (stored == entered)
        return {};
    const QString& nl = m_rules.lineBreak;
    if (tick == Tick::OpenOrder)
        return orders::refuse(PoRefusal::Focus::OpenPo,
                              kDone + nl + QStringLiteral(" Now you cannot change this OPEN PO Status' !!!") + nl
                                  + QStringLiteral("Change it by ")
                                  + (stored ? QStringLiteral("  adding a tick mark to it.")
                                            : QStringLiteral(" removing the tick mark from it.")),
                              MsgIcon::Information);
    return orders::refuse(PoRefusal::Focus::ReTrkRej,
                          kDone + nl + QStringLiteral(" Now you should not change the 'Rejections Re-Tracking with this PO Required' !!!")
                              + nl + QStringLiteral("Change it by ")
                              + (entered ? QStringLiteral(" removing the tick mark from it.")
                                         : QStringLiteral(" adding a tick mark to it.")),
                          MsgIcon::Information);
}

PoRefusal OrderFamily::lockedIdentity(bool partyChanged, bool numberChanged, PoRefusal::Focus partyFocus,
                                      const QString& partyText) const
{
    const QString& nl = m_rules.lineBreak;
    if (partyChanged)
        return orders::refuse(partyFocus, kDone + nl + partyText, MsgIcon::Information);
    if (numberChanged)
        return orders::refuse(PoRefusal::Focus::PoNo,
                              kDone + nl + QStringLiteral(" Now you cannot change the PO No. here !!!") + nl
                                  + QStringLiteral("Press F12 to change the PO No."),
                              MsgIcon::Information);
    return {};
}

PoRefusal OrderFamily::lockedItem(int line, int slNo, const QString& code) const
{
    return orders::cellRefusal(line, PoField::Code,
                               kDone + m_rules.lineBreak
                                   + QStringLiteral(" Now you cannot change the Part No./Item Code '%1' of the SlNo. %2 !!!")
                                         .arg(code)
                                         .arg(slNo),
                               MsgIcon::Information);
}

// ---- Save and Modify ----------------------------------------------------------------------------

PoRefusal OrderFamily::readStored(Write& w, PoWrite mode, bool* named)
{
    *named = false;
    if (mode != PoWrite::Modify)
        return {};
    QString why;
    if (!w.reload(&why))
        return orders::unreadable(why);
    // Notes that the stored order was read inside the save's transaction. When checkedSave() is
    // not running the checks this becomes false, and save() reads the order again.
    w.readInSave = w.checkingSave;
    bool ok = false;
    *named = w.named(&ok);
    if (!ok)
        return orders::unreadable(m_rules.namedUnreadable);
    return {};
}

OrderFamily::SaveResult OrderFamily::checkedSave(Write& w, PoWrite mode, bool knownDraws, int poId,
                                                 const std::function<PoRefusal()>& validate)
{
    SaveResult r;
    Tx tx(m_db);
    if (!tx.ok()) {
        r.error = tx.error();
        return r;
    }
    bool ok = true;
    w.readInSave = false;
    // A new order needs no draw query. On Modify the checks run when the draws match what the
    // screen knew, or when they cannot be read. When they differ the checks are skipped, so that
    // save() answers Stale instead of a check refusing over a state the screen did not show.
    if (mode == PoWrite::New || anyLineDrawn(poId, &ok) == knownDraws || !ok) {
        w.checkingSave = true;
        r.refusal = validate();
        w.checkingSave = false;
        if (!r.refusal.ok()) {
            // A refusal without a focus stands for a check that could not be read: its text
            // becomes the error and the outcome stays Failed. One with a focus is handed back as
            // Refused.
            if (r.refusal.focus == PoRefusal::Focus::None)
                r.error = r.refusal.text;
            else
                r.outcome = SaveResult::Outcome::Refused;
            return r;
        }
    }
    r = save(w, mode, knownDraws, poId);
    // save() has already set Saved, so a failed commit here has to turn the outcome back to
    // Failed.
    if (r.ok() && !tx.commit()) {
        r.outcome = SaveResult::Outcome::Failed;
        r.error = tx.error();
    }
    return r;
}

int OrderFamily::entryLineNo(const MfgPoEntryLine& l) { return int(parseNumber(l.slNo.trimmed()).toDouble()); }

OrderFamily::SaveResult OrderFamily::save(Write& w, PoWrite mode, bool knownDraws, int poId)
{
    SaveResult r;
    Tx tx(m_db);
    if (!tx.ok()) {
        r.error = tx.error();
        return r;
    }
    bool drawn = false;
    QList<int> logged;
    if (mode == PoWrite::Modify) {
        if (!w.readInSave && !w.reload(&r.error))
            return r;
        bool logRead = false;
        logged = OrderDraw(m_db, m_rules.kind).loggedLines(poId, &logRead);
        if (!logRead) {
            r.error = m_rules.drawsUnreadable;
            return r;
        }
        drawn = w.drawn() || !logged.isEmpty();
        if (drawn != knownDraws) {
            r.outcome = SaveResult::Outcome::Stale;
            return r;
        }
        // What another workstation may have changed since the checks ran: a
        // document that now names the order, or drew more of it. Checks that ran on
        // this write inside this transaction (readInSave) made these on what it holds.
        if (!w.readInSave) {
            bool ok = false;
            const bool named = w.named(&ok);
            if (!ok) {
                r.error = m_rules.namedUnreadable;
                return r;
            }
            if (named)
                r.refusal = w.namedRefusal();
            // An entry ticked as an open order has no floor for its lines. The loop does not start
            // when the named-order rules have already refused, so their message is kept.
            for (int i = 0; drawn && !w.entryIsOpen && r.refusal.ok() && i < w.entryLines; ++i)
                r.refusal = w.floorRefusal(i);
        }
        // A drawn order's stored lines are rewritten in place with their items, and
        // the lines a document logged stay for its undo.
        for (int i = 0; drawn && r.refusal.ok() && i < w.entryLines; ++i)
            r.refusal = w.changedItemRefusal(i);
        for (int i = 0; r.refusal.ok() && i < logged.size(); ++i)
            if (!w.hasLine(logged[i]))
                r.refusal = w.keptLineRefusal(logged[i]);
    }
    if (r.refusal.ok())
        r.refusal = w.duplicateNumber();
    if (!r.refusal.ok()) {
        r.outcome = SaveResult::Outcome::Refused;
        return r;
    }
    // The header goes first because writing it sets r.poId, which the delete, the inserts and the
    // tally below use; on New the order has no id before this.
    if (!w.writeHeader(r))
        return r;
    QList<int> insert;
    if (drawn) {
        // The open quantities are re-read inside this transaction, so what other
        // workstations drew stays counted.
        for (int i = 0; i < w.entryLines; ++i) {
            bool stored = false;
            if (!w.rewriteLine(i, &stored, &r.error))
                return r;
            if (!stored)
                insert.append(i);
        }
    } else {
        Sql sql(m_db);
        // With nothing drawn, clearing the lines and inserting the whole entry also removes those
        // the entry no longer has. A new order has none to clear.
        if (mode == PoWrite::Modify && !sql.exec(q(QStringLiteral("DELETE FROM {sub} WHERE POId = ?")), {r.poId})) {
            r.error = sql.error();
            return r;
        }
        for (int i = 0; i < w.entryLines; ++i)
            insert.append(i);
    }
    if (!w.insertLines(insert, r.poId, &r.error))
        return r;
    if (drawn && !OrderDraw(m_db, m_rules.kind).settleTally(r.poId, &r.error))
        return r;
    if (!tx.commit()) {
        r.error = tx.error();
        return r;
    }
    r.outcome = SaveResult::Outcome::Saved;
    return r;
}

// The names in columns must be joined by exactly a comma and a blank, with values in the same
// order, because Modify splits the text there: "A, B" becomes "A = ?, B = ?". Modify ignores
// insertColumns and insertValues.
bool OrderFamily::writeHeaderRow(PoWrite mode, int poId, const QString& columns, const QVariantList& values,
                                 const QString& insertColumns, const QVariantList& insertValues, SaveResult& r)
{
    Sql sql(m_db);
    if (mode == PoWrite::Modify) {
        QStringList sets;
        for (const QString& c : columns.split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = ?");
        if (!sql.exec(q(QStringLiteral("UPDATE {po} SET %1 WHERE POId = ?")).arg(sets.join(QStringLiteral(", "))),
                      QVariantList(values) << poId)) {
            r.error = sql.error();
            return false;
        }
        // An UPDATE that matches no row is not an SQL error, so the row count is what shows that
        // the order is gone.
        if (sql.rowsAffected() != 1) {
            r.error = orders::OrderGone;
            return false;
        }
        r.poId = poId;
        return true;
    }
    const NewKey key = takeNewKey(m_db, q(QStringLiteral("{po}")), QStringLiteral("POId"));
    if (!key.ok()) {
        r.error = key.error;
        return false;
    }
    r.poId = key.key;
    const QString all = insertColumns.isEmpty() ? columns : columns + QStringLiteral(", ") + insertColumns;
    const QVariantList params = QVariantList{r.poId} + values + insertValues;
    // One placeholder stands in the text and the rest are repeated: two values and one insert-only
    // value make four parameters with the id, so three are added. The tally and cancel mark are
    // literal zeros.
    if (!sql.exec(q(QStringLiteral("INSERT INTO {po} (POId, %1, POTally, cancl) VALUES (?%2, 0, 0)"))
                      .arg(all, QStringLiteral(", ?").repeated(int(params.size()) - 1)),
                  params)) {
        r.error = sql.error();
        return false;
    }
    return true;
}

// ---- cancel, revert, delete ---------------------------------------------------------------------

bool OrderFamily::setCancelled(int poId, bool cancelled, QString* error)
{
    return orders::setCancelled(m_db, m_rules.kind, poId, cancelled, error);
}

// Gone and HasDeliveries return early: nothing has been deleted, the transaction is not committed,
// and *error is left as the caller had it.
OrderFamily::DeleteOutcome OrderFamily::remove(int poId, QString* error)
{
    Tx tx(m_db);
    QString why;
    if (!tx.ok()) {
        why = tx.error();
    } else {
        QString readError;
        if (!orders::orderCancelled(m_db, m_rules.kind, poId, &readError) && readError.isEmpty())
            return DeleteOutcome::Gone;
        bool ok = false;
        // Drawn lines, or a draw log naming the order (its documents' undo needs
        // the order's lines).
        if (anyLineDrawn(poId, &ok))
            return DeleteOutcome::HasDeliveries;
        if (ok && namedElsewhere(poId, &ok))
            return DeleteOutcome::HasDeliveries;
        if (!ok)
            why = m_rules.drawsUnreadable;
        else if (why = orders::deleteOrderRows(m_db, m_rules.kind, poId); why.isEmpty() && !tx.commit())
            why = tx.error();
    }
    if (error)
        *error = why;
    return why.isEmpty() ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
}

} // namespace velto
