/*
 * Puts a job-work invoice on the notes it covers, takes it off again, and supplies the parsing,
 * default charges and checks that go before. The checks return nullopt when the write may go on
 * and an outcome that ends it otherwise. A save passes its open transaction to writeJobInvoice,
 * which commits as its last step, while removeJobInvoice opens and commits its own. An early
 * return leaves the transaction uncommitted, so header columns and line rates are stored together
 * or not at all.
 */
#include "documents/jobinvoice.h"

#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "documents/cashflowlock.h"
#include "documents/billrows.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace velto {

// Lines on notes 7, 7 and 3 give 7, 3. The order matters to a save that passes this list on:
// writeJobInvoice keys its outcome by the first id.
QList<int> jobInvoiceNoteIds(const QList<JobInvoiceEntryLine>& lines)
{
    QList<int> ids;
    for (const JobInvoiceEntryLine& l : lines)
        if (!ids.contains(l.dcId))
            ids << l.dcId;
    return ids;
}

// Quantities go in as they are, while rates, discounts and charges are parsed here from the typed
// texts. Nothing is refused at this point; refuseTypedLines is the step that judges rates and
// discounts.
JobInvoiceInput jobInvoiceInput(const QList<JobInvoiceEntryLine>& lines, const QString& packForward, const QString& vat,
                                const QString& serviceTax, const QString& cess, const QString& higherCess,
                                const QString& otherCharges, bool roundOff)
{
    JobInvoiceInput in;
    for (const JobInvoiceEntryLine& l : lines)
        in.lines.append({l.qty, parseNumber(l.rate), parseNumber(l.discount)});
    in.packForwardPercent = parseNumber(packForward);
    in.vat = parseNumber(vat);
    in.serviceTax = parseNumber(serviceTax);
    const bool taxed = in.serviceTax > Decimal();
    // With a service tax of 0, a cess typed as 2 goes in as 0. jobInvoiceChargeColumns writes
    // these parsed fields, so the stored cess agrees with the total computed from them.
    in.cess = taxed ? parseNumber(cess) : Decimal();
    in.higherCess = taxed ? parseNumber(higherCess) : Decimal();
    in.otherCharges = parseNumber(otherCharges);
    in.roundOff = roundOff;
    return in;
}

QString jobInvoiceNumberText(const QVariant& v) { return v.isNull() ? QString() : storedNumberText(v); }

// The order is a contract with readJobInvoiceHeader, which reads by offset: PackForwd at from,
// AnyOtherChrg at from + 5, TotVal at from + 8. A column added or moved here must be moved there
// too.
QString jobInvoiceHeaderColumns()
{
    return QStringLiteral("PackForwd, VAT, ServTax, CessOnServTax, HighCessOnServTax, AnyOtherChrg, PayTerm, InvRem, TotVal");
}

// Breaks are taken out, not turned into spaces, so two lines "ab" and "cd" become "abcd".
QString jobInvoiceOneLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("[\r\n]"));
    return QString(text).remove(breaks).trimmed();
}

// Tests for an empty text without trimming it, so callers trim first where a text of spaces should
// be stored as the single blank.
QString jobInvoiceBlank(const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; }

// PackForwd is not in this list, so a side that stores it passes it among its own columns. A
// Modify sets Balance back to the full total as well; that holds because checkInvoiceNotes refuses
// notes on which money was received.
QList<BillColumn> jobInvoiceChargeColumns(const JobInvoiceInput& in, const Money& total, const QString& payTerm,
                                          const QString& remark)
{
    return {
        {"AnyOtherChrg", in.otherCharges.money().toDouble()},
        {"PayTerm", jobInvoiceBlank(payTerm.trimmed())},
        {"VAT", in.vat.toDouble()},
        {"ServTax", in.serviceTax.toDouble()},
        {"CessOnServTax", in.cess.toDouble()},
        {"HighCessOnServTax", in.higherCess.toDouble()},
        {"TotVal", total.toDouble()},
        {"Balance", total.toDouble()},
        {"InvRem", jobInvoiceBlank(jobInvoiceOneLine(remark))},
    };
}

// "Latest" means the highest key among the party's invoiced rows, not the latest date. For a party
// without one, MAX gives null, the outer comparison matches no row and the fields stay empty,
// which is a success and not an error.
std::optional<JobInvoiceDefaults> latestInvoiceCharges(const QSqlDatabase& db, const BillRows& rows, int partyId,
                                                       QString* error)
{
    JobInvoiceDefaults d;
    Sql q(db);
    q.forEach(QStringLiteral("SELECT PackForwd, VAT, ServTax, CessOnServTax FROM %1 WHERE %2 = "
                             "(SELECT MAX(%2) FROM %1 WHERE InvNo IS NOT NULL AND %3 = ?)")
                  .arg(QLatin1String(rows.table), QLatin1String(rows.key), QLatin1String(rows.party)),
              {partyId}, [&](const QSqlQuery& r) {
                  d.packForward = jobInvoiceNumberText(r.value(0));
                  d.vat = jobInvoiceNumberText(r.value(1));
                  d.serviceTax = jobInvoiceNumberText(r.value(2));
                  d.cess = jobInvoiceNumberText(r.value(3));
              });
    if (q.failed()) {
        if (error)
            *error = q.error();
        return std::nullopt;
    }
    return d;
}

// Later rows are still visited but ignored once a rate is found, so the statement's own ORDER BY
// decides which one wins. Nullopt can also follow a failed statement; the caller asks q.failed()
// to tell the two apart.
std::optional<JobInvoiceRate> firstPositiveRate(Sql& q, const QString& sql, const QVariantList& params, bool withDiscount)
{
    std::optional<JobInvoiceRate> s;
    q.forEach(sql, params, [&](const QSqlQuery& r) {
        if (s || !(Decimal::fromVariant(r.value(0)) > Decimal()))
            return;
        // Column 1 is read just when a discount is asked for, so a statement without one may
        // select a single column.
        const QString disc = withDiscount ? storedNumberText(r.value(1)) : QString();
        s = JobInvoiceRate{storedNumberText(r.value(0)), disc.isEmpty() ? QStringLiteral("0") : disc};
    });
    return s;
}

// Goes through the lines in entry order, the rate before the discount, so the clerk is sent to the
// first cell that needs correcting. A rate of 0 is refused, 0.01 passes.
std::optional<DocOutcome> refuseTypedLines(const QList<JobInvoiceEntryLine>& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const Decimal rate = parseNumber(lines[i].rate);
        const Decimal disc = parseNumber(lines[i].discount);
        if (!rate.isValid() || !(rate > Decimal()))
            return DocOutcome::refused(QStringLiteral("Enter the Valid Rate ....."), i);
        if (!discountInRange(disc))
            return DocOutcome::refused(DiscountRangeText, i, QStringLiteral("discount"));
    }
    return std::nullopt;
}

std::optional<DocOutcome> checkInvoiceNotes(const QSqlDatabase& db, const JobInvoiceNotesCheck& c,
                                            const QList<JobInvoiceEntryLine>& lines, const ShownInvoice& own)
{
    const QList<int> ids = jobInvoiceNoteIds(lines);
    const QList<int>& ownIds = own.ids;
    QString error;
    // A saved invoice keeps its notes; another workstation may have deleted or changed
    // it, or deleted it and made another on its notes: written over, that one would be
    // lost.
    if (!ownIds.isEmpty()) {
        if (const std::optional<DocOutcome> refused = refuseUnlessAsShown(db, c.rows, own, ChangedElsewhereModifyText))
            return refused;
        // Sorted copies are compared, so the same notes in another order pass: lines on 7, 3 match
        // an invoice shown on 3, 7.
        QList<int> chosen = ids;
        QList<int> shown = ownIds;
        std::sort(chosen.begin(), chosen.end());
        std::sort(shown.begin(), shown.end());
        if (chosen != shown)
            return DocOutcome::refused(
                QStringLiteral("The %1 of a saved invoice cannot change: delete it and invoice them again.").arg(c.notes));
    }
    // The lock also holds when its read failed. An empty error means money was received, a filled
    // one that the question could not be answered, and both stop the write.
    if (CashFlowLock(db, c.rows, ids, &error))
        return error.isEmpty() ? DocOutcome::refused(c.cashFlowMessage) : DocOutcome::failed(error);
    bool ok = true;
    // The invoice's own notes go in beside the chosen ones, since on a Modify those already carry
    // an invoice number, this one.
    const QList<int> taken = rowsNotFreeToInvoice(db, c.rows, ids, ownIds, &ok, &error);
    if (!ok)
        return DocOutcome::failed(error);
    // Several notes may be taken, but the refusal names just the first.
    if (!taken.isEmpty()) {
        QString shownNo;
        for (const JobInvoiceEntryLine& l : lines)
            if (l.dcId == taken.first())
                shownNo = l.dcNo.trimmed();
        return DocOutcome::refused(c.takenMessage.arg(shownNo));
    }
    return std::nullopt;
}

// Lines before the failing one are already updated when this returns, so the caller must not
// commit after an outcome comes back.
std::optional<DocOutcome> writeLineRates(const QSqlDatabase& db, const char* lineTable,
                                         const QList<JobInvoiceEntryLine>& lines)
{
    Sql q(db);
    const QString sql = QStringLiteral("UPDATE %1 SET Rate = ?, Discount = ? WHERE DcId = ? AND SlNo = ?")
                            .arg(QLatin1String(lineTable));
    for (int i = 0; i < lines.size(); ++i) {
        const JobInvoiceEntryLine& l = lines[i];
        if (!q.exec(sql, {parseNumber(l.rate).toDouble(), parseNumber(l.discount).toDouble(), l.dcId, double(l.slNo)}))
            return DocOutcome::failed(q.error());
        // A line gone from its note (changed elsewhere) must not leave a half-written invoice.
        if (q.rowsAffected() != 1)
            return DocOutcome::refused(QStringLiteral("<< Record Error >>"), i);
    }
    return std::nullopt;
}

// w.ids must hold at least one note, as its first is the key of the outcome. The total is written
// as given and not worked out again here, so it has to come from the same lines and charges as
// w.input.
DocOutcome writeJobInvoice(const QSqlDatabase& db, Tx& tx, const JobInvoiceWrite& w)
{
    QString error;
    if (!setBillColumns(db, w.rows, w.ids, w.cols + jobInvoiceChargeColumns(w.input, w.total, w.payTerm, w.remark), &error))
        return DocOutcome::failed(error);
    if (const std::optional<DocOutcome> refused = writeLineRates(db, w.lineTable, w.lines))
        return *refused;
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(w.ids.first());
}

// The checks run inside the transaction and before the first write, so a refusal has changed
// nothing. The side's own check comes after the shared ones and can count on the notes still
// carrying the invoice shown.
DocOutcome removeJobInvoice(const QSqlDatabase& db, const ShownInvoice& shown, const JobInvoiceRemoval& r)
{
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // Only the invoice shown is removed: one made again on its notes meanwhile (under
    // another number or the same) is nobody's to delete from here.
    if (const std::optional<DocOutcome> refused = refuseUnlessAsShown(db, r.rows, shown, ChangedElsewhereDeleteText))
        return *refused;
    QString error;
    const QList<int>& ids = shown.ids;
    if (CashFlowLock(db, r.rows, ids, &error))
        return error.isEmpty() ? DocOutcome::refused(r.cashFlowMessage) : DocOutcome::failed(error);
    // Calling an empty std::function throws, so a side without a check of its own is passed over
    // here.
    if (r.refuses)
        if (const std::optional<DocOutcome> refused = r.refuses(ids))
            return *refused;
    if (!setBillColumns(db, r.rows, ids, r.cleared, &error))
        return DocOutcome::failed(error);
    if (!clearLineRates(db, r.lineTable, ids, &error))
        return DocOutcome::failed(error);
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(shown.key);
}

// Rates become 0 and not null; firstPositiveRate passes over a rate of 0, so a cleared line is not
// offered as an earlier price.
bool clearLineRates(const QSqlDatabase& db, const char* lineTable, const QList<int>& dcIds, QString* error)
{
    Sql q(db);
    if (q.exec(QStringLiteral("UPDATE %1 SET Rate = 0, Discount = 0 WHERE DcId IN (%2)")
                   .arg(QLatin1String(lineTable), placeholders(int(dcIds.size()))),
               boundIds(dcIds)))
        return true;
    if (error)
        *error = q.error();
    return false;
}

} // namespace velto
