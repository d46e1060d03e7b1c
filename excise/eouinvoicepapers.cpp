/*
 * Reads, checks and writes the ARE, D-3 and sender columns on an invoice's first row. The kind of
 * invoice picks the table, key and D-3 column names, so one read and one write serve both
 * purchases and sales. A save repeats the check that needs no database, then gathers the row, the
 * test that the invoice is still as shown, the number to keep unique and the new column values
 * into one EouPaperWrite. Handing that to writeEouPaperRow is its last step. No state is kept
 * between calls.
 */
#include "excise/eouinvoicepapers.h"

#include "core/platform/dates.h"
#include "core/platform/sql.h"

#include <QSqlQuery>

namespace velto::excise {

namespace {
bool isPurchase(EouInvoice kind) { return kind == EouInvoice::Purchase; }
// These names are put into the SQL text itself, so they must stay fixed literals and never carry
// typed text. A kind other than Purchase is treated as sales.
const char* table(EouInvoice kind) { return isPurchase(kind) ? "Purchase" : "DcInv"; }
const char* key(EouInvoice kind) { return isPurchase(kind) ? "PurchId" : "DcInvId"; }
const char* d3NoColumn(EouInvoice kind) { return isPurchase(kind) ? "D3PurchNo" : "D3SalesNo"; }
const char* d3DateColumn(EouInvoice kind) { return isPurchase(kind) ? "D3PurchDate" : "D3SalesDate"; }
} // namespace

// A number outside 1 to 4 gives an empty text, not an error; checkEouInvoicePapers is where the
// range is enforced.
QString areKindName(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("A.R.E.3");
    case 2: return QStringLiteral("A.R. 3-A");
    case 3: return QStringLiteral("A.R.E. 1");
    case 4: return QStringLiteral("A.R. 1-A");
    default: return QString();
    }
}

// Three results are told apart: ok false with the error, ok true with found false, and both true.
// The ARE number alone decides found, so a row that holds a D-3 but a NULL ARENo reads the same as
// a missing row.
EouInvoiceRead readEouInvoicePapers(const QSqlDatabase& db, EouInvoice kind, int rowId)
{
    EouInvoiceRead r;
    const bool purchase = isPurchase(kind);
    // For sales a literal 0 and NULL fill the two sender places. The nine result positions are
    // thus the same for both kinds, and the reading below needs no branch; a column added here
    // must keep that order.
    const QString sql = QStringLiteral("SELECT AREType, ARENo, AREDate, AREAuthorisedSign, %1, %2, D3AuthorisedSign, %3, %4 "
                                       "FROM %5 WHERE %6 = ? AND ARENo IS NOT NULL")
                            .arg(QLatin1String(d3NoColumn(kind)), QLatin1String(d3DateColumn(kind)),
                                 purchase ? QStringLiteral("D3SentBy") : QStringLiteral("0"),
                                 purchase ? QStringLiteral("D3SentDate") : QStringLiteral("NULL"), QLatin1String(table(kind)),
                                 QLatin1String(key(kind)));
    Sql s(db);
    const bool ok = s.forEach(sql, {rowId}, [&](const QSqlQuery& q) {
        r.found = true;
        EouInvoicePapers& p = r.papers;
        p.areType = q.value(0).toInt();
        p.areNo = q.value(1).toString().trimmed();
        p.areDate = storedDate(q.value(2));
        p.areSign = q.value(3).toInt();
        p.d3No = q.value(4).toString().trimmed();
        p.d3Date = storedDate(q.value(5));
        p.d3Sign = q.value(6).toInt();
        p.sentBy = q.value(7).toInt();
        p.d3SentDate = storedDate(q.value(8));
    });
    if (!ok) {
        r.error = s.error();
        return r;
    }
    r.ok = true;
    return r;
}

// Returns the first refusal that applies; an empty text means the papers pass. Numbers of blanks
// only count as not given. The order matters: a purchase with just a sender typed is pointed to
// the D-3 box, and a wholly empty form falls through to "no data".
EouInvoiceRefusal checkEouInvoicePapers(EouInvoice kind, const EouInvoiceTyped& t, const QDate& today)
{
    using F = EouInvoiceRefusal::Focus;
    const bool purchase = isPurchase(kind);
    const bool are = !t.areNo.trimmed().isEmpty();
    const bool d3 = !t.d3No.trimmed().isEmpty();
    // A sender typed for a sales invoice is ignored, not refused.
    const bool sender = purchase && !t.sentBy.trimmed().isEmpty();
    if (d3 && !are)
        return {QStringLiteral("With out ") + areKindName(t.areType) + QStringLiteral(" Number, you cannot store the D3 No. !!!"),
                F::ARE};
    if (sender && !d3)
        return {QStringLiteral("With out D-3 No., you cannot store the Sent By Details !!!"), F::D3};
    if (!are)
        return {QStringLiteral("There is No Data to Store !!!"), F::ARE};
    // The signatory insisted on is that of the paper the firm numbers: the D-3's on purchases, the
    // ARE's on sales. The other paper's signatory may be blank here.
    if (purchase && d3 && t.d3Sign.trimmed().isEmpty())
        return {QStringLiteral("You have to mention the 'Specimen Signature of' in order to store D3 !!!"), F::D3Sign};
    if (!purchase && t.areSign.trimmed().isEmpty())
        return {QStringLiteral("You have to mention the 'Specimen Signature of' in order to store ARE3 !!!"), F::AreSign};
    // The pickers keep to these limits; other callers are held to them too.
    auto late = [&](const QDate& d) { return !d.isValid() || d > today; };
    // An invalid date counts as late, so a missing one is refused too, while today itself passes.
    // With today the 10th, an ARE date of the 10th is accepted and the 11th refused. The D-3 and
    // sent dates are looked at only when a D-3 number or a sender is given.
    if (t.areType < 1 || t.areType > 4 || late(t.areDate) || (d3 && late(t.d3Date)) || (sender && late(t.d3SentDate)))
        return {QStringLiteral("A date of the papers is later than today."), F::None};
    return {};
}

// This and the next three functions must pick the same paper for a kind; otherwise a number would
// be tested in the wrong series or year, or refused under the wrong name.
EouSeries eouInvoiceSeries(EouInvoice kind, int areType)
{
    return isPurchase(kind) ? EouSeries::d3Purchase() : EouSeries::are(areType);
}

QString eouInvoiceUniqueNumber(EouInvoice kind, const EouInvoiceTyped& t)
{
    return (isPurchase(kind) ? t.d3No : t.areNo).trimmed();
}

QDate eouInvoiceUniqueDate(EouInvoice kind, const EouInvoiceTyped& t)
{
    return isPurchase(kind) ? t.d3Date : t.areDate;
}

QString eouInvoiceDuplicateRefusal(EouInvoice kind, int areType)
{
    return isPurchase(kind) ? QStringLiteral("Duplication of D-3 Nos not allowed !!! ")
                            : QStringLiteral("Duplication of ") + areKindName(areType) + QStringLiteral(" Nos not allowed !!! ");
}

const BillRows& eouInvoiceRows(EouInvoice kind) { return isPurchase(kind) ? GrnRows : SalesChallanRows; }

EouWriteOutcome saveEouInvoicePapers(const QSqlDatabase& db, EouInvoice kind, const ShownInvoice& invoice,
                                     const EouInvoiceTyped& t, const EouInvoiceLists& lists, bool onceOnly,
                                     const QDate& today)
{
    const int rowId = invoice.key;
    const EouInvoiceRefusal refusal = checkEouInvoicePapers(kind, t, today);
    // A refusal returns before the database is touched.
    if (!refusal.text.isEmpty())
        return {EouWriteOutcome::Refused, refusal.text};
    const bool purchase = isPurchase(kind);
    const bool d3 = !t.d3No.trimmed().isEmpty();
    EouPaperWrite w;
    w.table = table(kind);
    w.keyColumn = key(kind);
    w.key = rowId;
    w.leadColumn = "ARENo";
    w.onceOnly = onceOnly;
    // The invoice is captured by value and the connection comes in as the argument, so the test
    // holds no reference to this function's locals. An empty result means the invoice is
    // unchanged.
    w.stillAsShown = [kind, invoice](const QSqlDatabase& db) -> std::optional<EouWriteOutcome> {
        const std::optional<DocOutcome> o = invoiceChangedMeanwhile(db, eouInvoiceRows(kind), invoice);
        if (!o)
            return std::nullopt;
        // Failures are sorted out first, so that one is not reported to the user as a changed
        // invoice or a refusal.
        if (!o->refusedToUser())
            return EouWriteOutcome{EouWriteOutcome::Failed, o->text};
        return EouWriteOutcome{invoiceChanged(*o) ? EouWriteOutcome::Changed : EouWriteOutcome::Refused, o->text};
    };
    // On purchases the D-3 may be blank, and then no duplicate is looked for. On sales the number
    // is the ARE's, which the check has already required.
    const QString number = eouInvoiceUniqueNumber(kind, t);
    if (!number.isEmpty())
        w.unique << EouUniqueNumber{eouInvoiceSeries(kind, t.areType), number, eouInvoiceUniqueDate(kind, t),
                                    eouInvoiceDuplicateRefusal(kind, t.areType)};
    w.columns << EouColumn::of(QStringLiteral("AREType"), t.areType) << EouColumn::of(QStringLiteral("ARENo"), eouText(t.areNo))
              << EouColumn::of(QStringLiteral("AREDate"), eouDay(t.areDate))
              << EouColumn::signatory(QStringLiteral("AREAuthorisedSign"), lists.are, t.areSign);
    // Without a D-3 its columns are emptied, not left out of the update, so clearing the number in
    // the popup also removes a D-3 stored earlier.
    if (d3)
        w.columns << EouColumn::of(QLatin1String(d3NoColumn(kind)), eouText(t.d3No))
                  << EouColumn::of(QLatin1String(d3DateColumn(kind)), eouDay(t.d3Date))
                  << EouColumn::signatory(QStringLiteral("D3AuthorisedSign"), lists.d3, t.d3Sign);
    else
        w.columns << EouColumn::of(QLatin1String(d3NoColumn(kind)), QVariant())
                  << EouColumn::of(QLatin1String(d3DateColumn(kind)), QVariant())
                  << EouColumn::of(QStringLiteral("D3AuthorisedSign"), 0);
    // Only purchases write the sender columns. The sender is matched against the D-3's signatory
    // list, and a blank one clears the date as well, so no sent date remains without a sender.
    if (purchase) {
        if (!t.sentBy.trimmed().isEmpty())
            w.columns << EouColumn::signatory(QStringLiteral("D3SentBy"), lists.d3, t.sentBy)
                      << EouColumn::of(QStringLiteral("D3SentDate"), eouDay(t.d3SentDate));
        else
            w.columns << EouColumn::of(QStringLiteral("D3SentBy"), 0) << EouColumn::of(QStringLiteral("D3SentDate"), QVariant());
    }
    return writeEouPaperRow(db, w);
}

} // namespace velto::excise
