/*
 * Reads, checks and replaces the Itemsub rows that tie an item to its parties. In each row ClassId
 * says which party table NameId points into, and class 4 stands for in-house production. The party
 * helpers turn a class into table, column and display names, and the queries and messages are
 * built from these. Rows carry names rather than ids, so checkAssignment and saveAssignment both
 * look the ids up. Repeated names are looked for in checkAssignment alone, so a caller runs it
 * before saveAssignment.
 */
#include "masters/items/itemassign.h"

#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"
#include "core/platform/recordset.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"

namespace velto::items {

// Whatever is neither 1 nor 2 falls through to the vendor names, here and in the next three
// helpers, so class 4 must not be passed. The results are spliced into SQL text and must stay
// fixed literals.
QString partyTable(int c)
{
    return c == Customers ? QStringLiteral("Customer") : c == Suppliers ? QStringLiteral("Supplier") : QStringLiteral("Vendor");
}
QString partyKeyColumn(int c)
{
    return c == Customers ? QStringLiteral("CustId") : c == Suppliers ? QStringLiteral("SuppId") : QStringLiteral("VendorCode");
}
QString partyNameColumn(int c)
{
    return c == Customers ? QStringLiteral("CustName") : c == Suppliers ? QStringLiteral("SuppName") : QStringLiteral("VendorName");
}
QString partyWord(int c)
{
    return c == Customers ? QStringLiteral("Customer") : c == Suppliers ? QStringLiteral("Supplier") : QStringLiteral("Vendor");
}

// The name comes from a subquery, not a join, so a row whose party is gone still appears, with a
// null name that turns into empty text.
QList<AssignRow> assignedRows(clsProd& p, int itemId, int c, bool* failed)
{
    QList<AssignRow> out;
    Recordset rs;
    // For class 1 the inner query reads SELECT CustName FROM Customer WHERE CustId = s.NameId.
    const QString sql = QStringLiteral("SELECT s.Rate, (SELECT %1 FROM %2 WHERE %3 = s.NameId) FROM Itemsub s "
                                       "WHERE s.ItemId = ? AND s.ClassId = ? ORDER BY rowid")
                            .arg(partyNameColumn(c), partyTable(c), partyKeyColumn(c));
    const bool read = p.openSet(rs, sql, {itemId, c});
    // Written on success as well, so the caller need not clear the flag first.
    if (failed)
        *failed = !read;
    if (!read)
        return out;
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
        out << AssignRow{rs.value(1).toString().trimmed(), storedNumberText(rs.value(0))};
    return out;
}

bool hasInternalProduction(clsProd& p, int itemId, bool* failed)
{
    const bool found = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Itemsub WHERE ItemId = ? AND ClassId = 4"), {itemId});
    if (failed)
        *failed = p.lastFailed();
    return found;
}

// There is no ClassId condition, so an item that is only produced in-house counts as assigned too.
bool hasAnyAssignment(clsProd& p, int itemId, bool* failed)
{
    const bool found = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Itemsub WHERE ItemId = ?"), {itemId});
    if (failed)
        *failed = p.lastFailed();
    return found;
}

namespace {

// The id of the party of this exact (trimmed) name, the first match; 0 when none,
// -1 when the query failed.
int partyId(clsProd& p, int c, const QString& name)
{
    // Ordering by the key lets the lowest id win when two parties share a name, so the check and
    // the save settle on the same one.
    const QVariant id = p.Retrieve_Id(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                                          .arg(partyKeyColumn(c), partyTable(c), partyNameColumn(c)),
                                      {name.trimmed()});
    if (p.lastFailed())
        return -1;
    return id.toInt();
}

} // namespace

// Makes three passes over all classes and returns the first fault: unknown names, then repeated
// names, then rates. A bad rate in the first customer row is therefore reported only once no
// vendor name is repeated.
AssignRefusal checkAssignment(clsProd& p, const QList<AssignRow> rows[3])
{
    for (int c = Customers; c <= Vendors; ++c) {
        const QList<AssignRow>& list = rows[c - 1];
        for (int i = 0; i < list.size(); ++i) {
            const QString name = list[i].name.trimmed();
            // Zero (no such party) and -1 (failed query) are both refused here, so a name that
            // could not be looked up does not pass.
            if (name.isEmpty() || partyId(p, c, name) <= 0)
                return {c, i + 1, QStringLiteral("Please enter the valid %1 SEE Row :%2").arg(partyWord(c)).arg(i + 1)};
        }
    }
    for (int c = Customers; c <= Vendors; ++c) {
        const QList<AssignRow>& list = rows[c - 1];
        // Compares each pair once and points at the later row: "Acme" in row 1 and " ACME" in row
        // 3 give i = 0, j = 2, the text "1 and  3" and row 3.
        for (int i = 0; i < list.size(); ++i)
            for (int j = i + 1; j < list.size(); ++j)
                if (list[i].name.trimmed().toUpper() == list[j].name.trimmed().toUpper())
                    return {c, j + 1,
                            QStringLiteral("Duplication of Name is not allowed. SEE ROWS: %1 and  %2 in %3 Data")
                                .arg(i + 1)
                                .arg(j + 1)
                                .arg(partyWord(c))};
    }
    for (int c = Customers; c <= Vendors; ++c) {
        const QList<AssignRow>& list = rows[c - 1];
        for (int i = 0; i < list.size(); ++i) {
            const QString refusal = numberRefusal(QStringLiteral("%1 Row %2, Rate").arg(partyWord(c)).arg(i + 1),
                                                  list[i].rate, Blank::Zero, false, 2);
            if (!refusal.isEmpty())
                return {c, i + 1, refusal};
        }
    }
    return {};
}

QString partyField(int c) { return partyWord(c).toLower(); }

// Every early return leaves before the commit, and the promise that nothing is written unless done
// rests on that.
DocOutcome saveAssignment(clsProd& p, int itemId, const QList<AssignRow> rows[3], bool internalProduction,
                          const QString& itemShown)
{
    Tx tx(p);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // Under the write lock: the item itself (its Delete on another workstation took
    // its assignment with it, and none may be written for it again), and every party
    // by the name shown, which another workstation may have deleted meanwhile.
    QList<NamedMaster> named{{QStringLiteral("Item"), itemId, itemShown, -1, QStringLiteral("item")}};
    // The row index and field travel with each name so that a refusal can point at the grid cell;
    // the item itself has no row, hence its -1.
    for (int c = Customers; c <= Vendors; ++c)
        for (int i = 0; i < rows[c - 1].size(); ++i)
            named << NamedMaster{partyTable(c), rows[c - 1][i].name.trimmed(), rows[c - 1][i].name, i, partyField(c),
                                 RefBy::Name};
    if (const DocOutcome gone = refuseMissingMasters(p.dbconnection, named); !gone.ok())
        return gone;
    for (int c = Customers; c <= Vendors; ++c) {
        // Deleting before the inserts means that an empty list clears its class.
        if (!p.update_rec(QStringLiteral("DELETE FROM Itemsub WHERE ItemId = ? AND ClassId = ?"), {itemId, c}))
            return DocOutcome::failed(p.lastError());
        for (int i = 0; i < rows[c - 1].size(); ++i) {
            const AssignRow& r = rows[c - 1][i];
            const int id = partyId(p, c, r.name);
            if (id < 0)
                return DocOutcome::failed(p.lastError());
            if (id == 0)
                return DocOutcome::refused(QStringLiteral("Please enter the valid %1").arg(partyWord(c)), i, partyField(c));
            const Decimal rate = parseNumber(r.rate).rounded(2);
            if (!rate.isValid())
                return DocOutcome::refused(rate.refusal(), i, partyField(c));
            if (!p.update_rec(QStringLiteral("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (?, ?, ?, ?)"),
                              {itemId, id, rate.toDouble(), c}))
                return DocOutcome::failed(p.lastError());
        }
    }
    // The old row goes whatever the flag says, so repeated saves leave one class 4 row at most. It
    // names no party, hence NameId 0.
    if (!p.update_rec(QStringLiteral("DELETE FROM Itemsub WHERE ItemId = ? AND ClassId = 4"), {itemId}))
        return DocOutcome::failed(p.lastError());
    if (internalProduction
        && !p.update_rec(QStringLiteral("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (?, 0, 0, 4)"),
                         {itemId}))
        return DocOutcome::failed(p.lastError());
    if (!tx.commit())
        return DocOutcome::failed(tx.error().isEmpty() ? QStringLiteral("The assignment was not saved.") : tx.error());
    return DocOutcome::done(itemId);
}

} // namespace velto::items
