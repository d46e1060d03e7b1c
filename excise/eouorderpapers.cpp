/*
 * Reads, checks and saves the proforma and CT-3 details that sit on an order's own row, for
 * purchase and customer orders alike. The order kind picks the table, the columns and the number
 * that must not repeat. A save runs the database-free checks first, then describes the write as an
 * EouPaperWrite: a test that the party is unchanged, the number to check and the columns with
 * their values. writeEouPaperRow carries that description out, so no statement here changes a row
 * by itself.
 */
#include "excise/eouorderpapers.h"

#include "core/platform/dates.h"
#include "core/platform/sql.h"

#include <QSqlQuery>

namespace velto::excise {

namespace {
// These three pick the SQL names that differ between the two order kinds. They return string
// literals, which live as long as the program, so a caller may keep the pointer.
const char* table(EouOrder kind) { return kind == EouOrder::Purchase ? "PurchPO" : "MfgPO"; }
const char* otherDateColumn(EouOrder kind) { return kind == EouOrder::Purchase ? "ProfInvRecdDate" : "ProfInvSentDate"; }
const char* partyColumn(EouOrder kind) { return kind == EouOrder::Purchase ? "VendorCode" : "CustId"; }
} // namespace

const QString EouOrderPartyChangedText = QStringLiteral(
    "This order has been given to another party meanwhile at another workstation; nothing was saved. "
    "Check its papers and save them again.");

EouOrderRead readEouOrderPapers(const QSqlDatabase& db, EouOrder kind, int poId)
{
    EouOrderRead r;
    const bool purchase = kind == EouOrder::Purchase;
    // Both kinds return ten columns in the same positions, so one reader serves them. Customer
    // orders have no sender here, and the constants 0 and NULL hold positions 7 and 8 for them.
    // The party column is last, at position 9.
    const QString sql = QStringLiteral("SELECT ProfInvNo, ProfInvDate, %1, CT3No, CT3Date, CT3ExpDate, CT3AuthorisedSign, %2, %3, "
                                       "%5 FROM %4 WHERE POId = ?")
                            .arg(QLatin1String(otherDateColumn(kind)), purchase ? QStringLiteral("CT3SentBy") : QStringLiteral("0"),
                                 purchase ? QStringLiteral("CT3SentDate") : QStringLiteral("NULL"), QLatin1String(table(kind)),
                                 QLatin1String(partyColumn(kind)));
    Sql s(db);
    const bool ok = s.forEach(sql, {poId}, [&](const QSqlQuery& q) {
        // Taken before the test for papers, so an order without papers still reports its party,
        // which the save later needs for comparison.
        r.partyId = q.value(9).toInt();
        // The papers are there while the order carries a proforma number.
        if (q.value(0).isNull())
            return;
        r.found = true;
        EouOrderPapers& p = r.papers;
        p.profInvNo = q.value(0).toString().trimmed();
        p.profInvDate = storedDate(q.value(1));
        p.profInvOtherDate = storedDate(q.value(2));
        p.ct3No = q.value(3).toString().trimmed();
        p.ct3Date = storedDate(q.value(4));
        p.ct3ExpDate = storedDate(q.value(5));
        p.ct3Sign = q.value(6).toInt();
        p.sentBy = q.value(7).toInt();
        p.ct3SentDate = storedDate(q.value(8));
    });
    if (!ok) {
        r.error = s.error();
        return r;
    }
    // A successful read with found false means no papers. partyId then tells an existing order
    // (its party) from a missing one (0).
    r.ok = true;
    return r;
}

QDate ct3ExpiryDefault(const QDate& today)
{
    // The month decides the year: 10 June 2024 gives 31 March 2025, and so does 5 February 2025.
    // On 31 March itself the result is that same day.
    return QDate(today.month() > 3 ? today.year() + 1 : today.year(), 3, 31);
}

// The first rule broken decides the message and the box to focus, so the order of the tests
// matters: a CT-3 number without a proforma number is told as such before the general "no data"
// refusal. An empty text in the result means the papers are accepted.
EouOrderRefusal checkEouOrderPapers(EouOrder kind, const EouOrderTyped& t, const QDate& today)
{
    using F = EouOrderRefusal::Focus;
    const bool prof = !t.profInvNo.trimmed().isEmpty();
    const bool ct3 = !t.ct3No.trimmed().isEmpty();
    const bool purchase = kind == EouOrder::Purchase;
    if (ct3 && !prof)
        return {QStringLiteral("With out Proforma Invoice Number, you cannot store the CT3 No. !!!"), F::ProfInvNo};
    // Sender and signature rules apply to purchase orders alone; on a customer's order whatever
    // stands in sentBy is passed over.
    if (purchase && !t.sentBy.trimmed().isEmpty() && !ct3)
        return {QStringLiteral("With out CT-3 No., you cannot store the Sent By Details !!!"), F::CT3No};
    if (!prof)
        return {QStringLiteral("There is No Data to Store !!!"), F::ProfInvNo};
    if (purchase && ct3 && t.ct3Sign.trimmed().isEmpty())
        return {QStringLiteral("You have to mention the 'Specimen Signature of' in order to store CT3 !!!"), F::CT3Sign};
    // The pickers keep to these limits; other callers are held to them too.
    auto late = [&](const QDate& d, const QDate& limit) { return !d.isValid() || d > limit; };
    // An invalid date counts as late, and a date equal to its limit passes. The CT-3 dates are
    // judged only when a CT-3 number is typed, and the sent date only when a sender is too, so
    // unused date boxes cannot block a save. The default expiry lies at most 365 days ahead,
    // inside the 400 allowed.
    if (late(t.profInvDate, today) || late(t.profInvOtherDate, today)
        || (ct3 && (late(t.ct3Date, today) || late(t.ct3ExpDate, ct3ExpiryLimit(today))))
        || (purchase && ct3 && !t.sentBy.trimmed().isEmpty() && late(t.ct3SentDate, today)))
        return {QStringLiteral("A date of the papers is later than it may be."), F::Dates};
    return {};
}

EouSeries eouOrderSeries(EouOrder kind)
{
    return kind == EouOrder::Purchase ? EouSeries::ct3() : EouSeries::proforma();
}

QString eouOrderDuplicateRefusal(EouOrder kind)
{
    return kind == EouOrder::Purchase ? QStringLiteral("Duplication of CT-3 Nos not allowed !!! ")
                                      : QStringLiteral("Duplication of Proforma Invoice Nos not allowed !!! ");
}

// Must pick the same paper as eouOrderUniqueDate and eouOrderSeries, or a number would be checked
// against the wrong year or table.
QString eouOrderUniqueNumber(EouOrder kind, const EouOrderTyped& t)
{
    return (kind == EouOrder::Purchase ? t.ct3No : t.profInvNo).trimmed();
}

QDate eouOrderUniqueDate(EouOrder kind, const EouOrderTyped& t)
{
    return kind == EouOrder::Purchase ? t.ct3Date : t.profInvDate;
}

EouWriteOutcome saveEouOrderPapers(const QSqlDatabase& db, EouOrder kind, int poId, int partyId, const EouOrderTyped& t,
                                   const EouSignatoryList& signatories, bool onceOnly, const QDate& today)
{
    // Runs before any database work, so a refusal here opens no transaction.
    const EouOrderRefusal refusal = checkEouOrderPapers(kind, t, today);
    if (!refusal.text.isEmpty())
        return {EouWriteOutcome::Refused, refusal.text};
    const bool purchase = kind == EouOrder::Purchase;
    const bool ct3 = !t.ct3No.trimmed().isEmpty();
    EouPaperWrite w;
    w.table = table(kind);
    w.keyColumn = "POId";
    w.key = poId;
    w.leadColumn = "ProfInvNo";
    w.onceOnly = onceOnly;
    // The papers are the order's with the party the clerk saw on it.
    w.stillAsShown = [kind, poId, partyId](const QSqlDatabase& db) -> std::optional<EouWriteOutcome> {
        // Runs inside the write's transaction, through the connection handed to it. A party stored
        // as NULL counts as changed, since it cannot be the one the clerk saw.
        Sql s(db);
        bool found = false, same = false;
        s.forEach(QStringLiteral("SELECT %1 FROM %2 WHERE POId = ?").arg(QLatin1String(partyColumn(kind)), QLatin1String(table(kind))),
                  {poId}, [&](const QSqlQuery& q) {
                      found = true;
                      same = !q.value(0).isNull() && q.value(0).toInt() == partyId;
                  });
        if (s.failed())
            return EouWriteOutcome{EouWriteOutcome::Failed, s.error()};
        if (found && !same)  // a missing order is told by the write itself
            return EouWriteOutcome{EouWriteOutcome::Changed, EouOrderPartyChangedText};
        return std::nullopt;
    };
    const QString number = eouOrderUniqueNumber(kind, t);
    // A purchase order saved without a CT-3 number has nothing to check. The other side's number,
    // such as a vendor's proforma number, is not tested for duplicates.
    if (!number.isEmpty())
        w.unique << EouUniqueNumber{eouOrderSeries(kind), number, eouOrderUniqueDate(kind, t), eouOrderDuplicateRefusal(kind)};
    w.columns << EouColumn::of(QStringLiteral("ProfInvNo"), eouText(t.profInvNo))
              << EouColumn::of(QStringLiteral("ProfInvDate"), eouDay(t.profInvDate))
              << EouColumn::of(QLatin1String(otherDateColumn(kind)), eouDay(t.profInvOtherDate));
    if (ct3) {
        w.columns << EouColumn::of(QStringLiteral("CT3No"), eouText(t.ct3No))
                  << EouColumn::of(QStringLiteral("CT3Date"), eouDay(t.ct3Date))
                  << EouColumn::of(QStringLiteral("CT3ExpDate"), eouDay(t.ct3ExpDate))
                  << EouColumn::signatory(QStringLiteral("CT3AuthorisedSign"), signatories, t.ct3Sign);
    } else {
        // Clearing the CT-3 number empties its dates and signatory as well; leaving these columns
        // out of the update would keep the old CT-3's values on the row.
        w.columns << EouColumn::of(QStringLiteral("CT3No"), QVariant()) << EouColumn::of(QStringLiteral("CT3Date"), QVariant())
                  << EouColumn::of(QStringLiteral("CT3ExpDate"), QVariant())
                  << EouColumn::of(QStringLiteral("CT3AuthorisedSign"), 0);
    }
    if (purchase) {
        // The checks have refused a sender without a CT-3 number, so this branch implies one.
        // Without a sender, any earlier sender and sent date are cleared.
        if (!t.sentBy.trimmed().isEmpty())
            w.columns << EouColumn::signatory(QStringLiteral("CT3SentBy"), signatories, t.sentBy)
                      << EouColumn::of(QStringLiteral("CT3SentDate"), eouDay(t.ct3SentDate));
        else
            w.columns << EouColumn::of(QStringLiteral("CT3SentBy"), 0) << EouColumn::of(QStringLiteral("CT3SentDate"), QVariant());
    }
    return writeEouPaperRow(db, w);
}

} // namespace velto::excise
