#include "accounts/invoicenote.h"

#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "documents/billrows.h"
#include "documents/showninvoice.h"
#include "stock/docsupport.h"

#include <QSqlQuery>

#include <algorithm>

namespace velto::accounts {

const QString NoteLimitText = QStringLiteral("The (Amount + TDS) should not exceed Rs. ");
const QString NoteChangedText = QStringLiteral(
    "This note was changed or deleted on another workstation since it was shown; nothing was saved. "
    "It is shown again as it is now.");
const QString NoteInvoiceChangedText = QStringLiteral(
    "This invoice was changed or deleted meanwhile on another workstation: the documents it covers or its value "
    "are no longer those shown. Nothing was saved; the invoice is shown again as it stands now.");

namespace {

struct AreaTables {
    BillRows rows;
    const char* amount;
    const char* total;
    const char* remark;
    const char* partyTable;
    const char* partyKey;
    const char* partyName;
};

AreaTables tablesOf(NoteArea area)
{
    switch (area) {
    case NoteArea::Mfg: return {SalesChallanRows, "Debit", "DebitAmt", "DebitRem", "Customer", "CustId", "CustName"};
    case NoteArea::Lab: return {LabourDcRows, "Debit", "DebitAmt", "DebitRem", "Customer", "CustId", "CustName"};
    case NoteArea::Purch: return {GrnRows, "Credit", "CreditAmt", "CreditRem", "Vendor", "VendorCode", "VendorName"};
    case NoteArea::SubCon: return {SubConGrnRows, "Credit", "CreditAmt", "CreditRem", "Supplier", "SuppId", "SuppName"};
    }
    return {SalesChallanRows, "Debit", "DebitAmt", "DebitRem", "Customer", "CustId", "CustName"};
}

QLatin1String L(const char* s) { return QLatin1String(s); }

// The rows of the invoice as the invoice screens find them: number, party and year.
std::optional<QList<int>> rowsOf(const QSqlDatabase& db, NoteArea area, const QString& invNo, int party, const QDate& date,
                                 QString* error)
{
    const AreaTables t = tablesOf(area);
    QString why;
    const QList<int> ids = date.isValid() ? invoiceRowIds(db, t.rows, invNo, party, date, &why)
                                          : invoiceRowIds(db, t.rows, invNo, party, &why);
    if (!why.isEmpty()) {
        *error = why;
        return std::nullopt;
    }
    return ids;
}

} // namespace

std::optional<NoteArea> noteAreaFromText(const QString& callerArea)
{
    const QString a = callerArea.trimmed().toUpper();
    if (a == QLatin1String("MFG"))
        return NoteArea::Mfg;
    if (a == QLatin1String("LAB"))
        return NoteArea::Lab;
    if (a == QLatin1String("PURCH"))
        return NoteArea::Purch;
    if (a == QLatin1String("SC"))
        return NoteArea::SubCon;
    return std::nullopt;
}

bool isDebitNote(NoteArea area) { return area == NoteArea::Mfg || area == NoteArea::Lab; }
bool noteTakesTds(NoteArea area) { return area == NoteArea::Lab || area == NoteArea::SubCon; }

QString noteRightsColumn(NoteArea area)
{
    switch (area) {
    case NoteArea::Mfg: return QStringLiteral("CrDbNoteMfg");
    case NoteArea::Lab: return QStringLiteral("CrDbNoteLab");
    case NoteArea::Purch: return QStringLiteral("CrDbNotePurch");
    case NoteArea::SubCon: return QStringLiteral("CrDbNotesubcon");
    }
    return {};
}

QString noteScreenName(NoteArea area)
{
    switch (area) {
    case NoteArea::Mfg: return QStringLiteral("frmDbCrNote(Mfg)");
    case NoteArea::Lab: return QStringLiteral("frmDbCrNote(Lab)");
    case NoteArea::Purch: return QStringLiteral("frmDbCrNote(Purch)");
    case NoteArea::SubCon: return QStringLiteral("frmDbCrNote(SubCon)");
    }
    return {};
}

QString noteHelpPage(NoteArea area)
{
    return isDebitNote(area) ? QStringLiteral("VivodovirDebitNote.htm") : QStringLiteral("VivodovirCreditNote.htm");
}

DocOutcome readInvoiceNote(const QSqlDatabase& db, NoteArea area, int rowKey, InvoiceNote* note)
{
    const AreaTables t = tablesOf(area);
    *note = InvoiceNote{};
    note->area = area;
    note->rowKey = rowKey;
    Sql sql(db);
    QDate date;
    // The row handed over: its invoice, the note it carries and the figures shown.
    auto readRow = [&](bool* found) {
        *found = false;
        return sql.forEach(
            QStringLiteral("SELECT TRIM(COALESCE(InvNo, '')), %1, InvDateT, %2, TDS, %3, %4, Balance, TotVal FROM %5 WHERE %6 = ?")
                .arg(L(t.rows.party), L(t.amount), L(t.total), L(t.remark), L(t.rows.table), L(t.rows.key)),
            {rowKey}, [&](const QSqlQuery& q) {
                *found = true;
                note->invNo = q.value(0).toString();
                note->partyKey = q.value(1).toInt();
                date = q.value(2).isNull() ? QDate() : stock::storedDateTime(q.value(2)).date();
                // Columns created without a default hold null until a note is written.
                note->amount = Decimal::fromVariant(q.value(3)).money();
                note->tds = noteTakesTds(area) ? Decimal::fromVariant(q.value(4)).money() : Decimal(0);
                note->total = Decimal::fromVariant(q.value(5)).money();
                note->remark = q.value(6).toString().trimmed();
                note->balance = Decimal::fromVariant(q.value(7)).money();
                note->value = Decimal::fromVariant(q.value(8)).money();
            });
    };
    auto rowRead = [&](bool ok, bool found) -> std::optional<DocOutcome> {
        if (!ok)
            return DocOutcome::failed(QStringLiteral("The invoice could not be read: ") + sql.error());
        if (!found)
            return DocOutcome::refused(QStringLiteral("The invoice's row is no longer there; no note can be written."));
        if (note->invNo.isEmpty() || note->invNo.compare(QLatin1String("Nil"), Qt::CaseInsensitive) == 0)
            return DocOutcome::refused(QStringLiteral("This document carries no invoice; no note can be written on it."));
        for (const Decimal& d : {note->amount, note->tds, note->total, note->balance, note->value})
            if (!d.isValid())
                return DocOutcome::failed(d.refusal());
        return std::nullopt;
    };
    bool found = false;
    bool ok = readRow(&found);
    if (const std::optional<DocOutcome> o = rowRead(ok, found))
        return *o;
    QString error;
    const std::optional<QList<int>> ids = rowsOf(db, area, note->invNo, note->partyKey, date, &error);
    if (!ids)
        return DocOutcome::failed(QStringLiteral("The invoice's rows could not be read: ") + error);
    note->rowIds = *ids;
    if (!note->rowIds.contains(rowKey))
        note->rowIds << rowKey;
    std::sort(note->rowIds.begin(), note->rowIds.end());
    // The rows' stamps come before what is shown of the invoice (read again below): an
    // invoice made again between the two reads is refused at the save as changed,
    // never taken as the one shown.
    if (!readShownInvoice(db, t.rows, rowKey, note->rowIds, &note->shown, &error))
        return DocOutcome::failed(QStringLiteral("The invoice's rows could not be read: ") + error);
    const QString invNo = note->invNo;
    const int partyKey = note->partyKey;
    ok = readRow(&found);
    if (const std::optional<DocOutcome> o = rowRead(ok, found))
        return *o;
    if (note->invNo != invNo || note->partyKey != partyKey)
        return DocOutcome::refused(NoteInvoiceChangedText, -1, QStringLiteral("invoice"));
    const QVariant name = sql.scalar(QStringLiteral("SELECT TRIM(%1) FROM %2 WHERE %3 = ?")
                                         .arg(L(t.partyName), L(t.partyTable), L(t.partyKey)),
                                     {note->partyKey});
    if (sql.failed())
        return DocOutcome::failed(QStringLiteral("The party could not be read: ") + sql.error());
    note->partyName = name.toString();
    return DocOutcome::done(rowKey);
}

DocOutcome saveInvoiceNote(QSqlDatabase db, const InvoiceNote& loaded, const Decimal& amount, const Decimal& tds,
                           const QString& remark, Decimal* storedLimit)
{
    const AreaTables t = tablesOf(loaded.area);
    const Decimal a = amount.money();
    const Decimal x = noteTakesTds(loaded.area) ? tds.money() : Decimal(0);
    for (const Decimal& d : {a, x}) {
        if (!d.isValid())
            return DocOutcome::refused(d.refusal());
        if (d.isNegative())
            return DocOutcome::refused(QStringLiteral("The amount of a note cannot be below 0."));
    }
    const Decimal total = a + x;
    if (loaded.rowIds.isEmpty())
        return DocOutcome::failed(QStringLiteral("No invoice is shown."));
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // The invoice found again from the row handed over, as the popup found it: a Modify
    // on another workstation may have added or dropped rows (the note would then land
    // on some of them only, and the rest stay open for their full value), and a delete
    // may have left the row to another invoice, or none.
    InvoiceNote now;
    const DocOutcome again = readInvoiceNote(db, loaded.area, loaded.rowKey, &now);
    if (!again.ok() && !again.refusedToUser())
        return again;
    if (!again.ok() || now.invNo != loaded.invNo || now.partyKey != loaded.partyKey || now.rowIds != loaded.rowIds
        || now.value != loaded.value)
        return DocOutcome::refused(NoteInvoiceChangedText, -1, QStringLiteral("invoice"));
    // Deleted and made again on the same rows, under its number and at its value (a
    // supplier's corrected bill with other line rates), it is another invoice all the
    // same: its rows no longer carry the stamps read.
    if (std::optional<DocOutcome> changed = refuseUnlessAsShown(db, t.rows, loaded.shown, NoteInvoiceChangedText)) {
        if (changed->refusedToUser())
            changed->field = QStringLiteral("invoice");
        return *changed;
    }
    // The rows as they are now: a receipt posted since the popup opened is kept, and
    // the limit is the one they give now.
    Sql sql(db);
    struct Row {
        int key;
        Decimal limit;
        bool noteAsShown;
    };
    QList<Row> rows;
    for (int key : loaded.rowIds) {
        if (!sql.forEach(QStringLiteral("SELECT %1, Balance, TRIM(COALESCE(InvNo, '')), %2, %3, TDS, %4 FROM %5 WHERE %6 = ?")
                             .arg(L(t.total), L(t.rows.party), L(t.amount), L(t.remark), L(t.rows.table), L(t.rows.key)),
                         {key}, [&](const QSqlQuery& q) {
                             // A row moved to another invoice meanwhile is not this invoice's.
                             if (q.value(2).toString() != loaded.invNo || q.value(3).toInt() != loaded.partyKey)
                                 return;
                             const Decimal storedTotal = Decimal::fromVariant(q.value(0)).money();
                             const Decimal storedTds = noteTakesTds(loaded.area) ? Decimal::fromVariant(q.value(5)).money()
                                                                                 : Decimal(0);
                             const bool asShown = Decimal::fromVariant(q.value(4)).money() == loaded.amount
                                                  && storedTds == loaded.tds && storedTotal == loaded.total
                                                  && q.value(6).toString().trimmed() == loaded.remark;
                             rows << Row{key, storedTotal + Decimal::fromVariant(q.value(1)).money(), asShown};
                         }))
            return DocOutcome::failed(QStringLiteral("The invoice could not be read: ") + sql.error());
    }
    if (rows.isEmpty())
        return DocOutcome::deletedElsewhere(loaded.rowKey);
    // The note as it was shown, read on the row handed over (another workstation writes
    // every row of the invoice alike): a note saved there meanwhile is never replaced
    // unseen. A receipt posted meanwhile changes only Balance and is kept below.
    const auto shownRow = std::find_if(rows.cbegin(), rows.cend(), [&](const Row& r) { return r.key == loaded.rowKey; });
    if (!(shownRow != rows.cend() ? *shownRow : rows.first()).noteAsShown)
        return DocOutcome::refused(NoteChangedText, -1, QStringLiteral("stale"));
    // Every row must stay at 0 or above: the lowest of their limits holds.
    Decimal limit = rows.first().limit;
    for (const Row& r : rows)
        if (r.limit < limit)
            limit = r.limit;
    if (storedLimit)
        *storedLimit = limit;
    if (!limit.isValid())
        return DocOutcome::failed(limit.refusal());
    if (total > limit)
        return DocOutcome::refused(NoteLimitText + limit.toString(2), -1, QStringLiteral("amount"));
    const QString rem = remark.trimmed().isEmpty() ? QStringLiteral(" ") : remark.trimmed();
    Sql update(db, true);
    for (const Row& r : rows) {
        if (!update.exec(QStringLiteral("UPDATE %1 SET %2 = ?, TDS = ?, %3 = ?, %4 = ?, Balance = ? WHERE %5 = ?")
                             .arg(L(t.rows.table), L(t.amount), L(t.total), L(t.remark), L(t.rows.key)),
                         {a.toVariant(), x.toVariant(), total.toVariant(), rem, (r.limit - total).toVariant(), r.key}))
            return DocOutcome::failed(QStringLiteral("The note could not be written: ") + update.error());
        if (update.rowsAffected() != 1)
            return DocOutcome::deletedElsewhere(loaded.rowKey);
    }
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(loaded.rowKey);
}

} // namespace velto::accounts
