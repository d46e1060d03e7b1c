/*
 * Loads, checks and stores the EOU licence, bond, notification and authorised-person details,
 * which are columns on the row of a vendor, a customer or the firm itself. partyRow picks the
 * table and key, and the load and the save build their SQL from it through the same helpers.
 * Saving runs checkEouDetails first, unless everything but the remarks is empty, which clears the
 * details. It then updates an existing row inside a transaction; it does not insert one.
 */
#include "excise/eoudetails.h"

#include "core/platform/dates.h"
#include "core/platform/platform.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace velto::excise {

namespace {

struct PartyRow {
    const char* table;
    const char* key;  // nullptr for the firm's single row
};

// The firm leaves the switch and takes the final return, whose null key makes the helpers below
// drop the condition and its parameter.
PartyRow partyRow(EouParty kind)
{
    switch (kind) {
    case EouParty::Vendor:
        return {"Vendor", "VendorCode"};
    case EouParty::Customer:
        return {"Customer", "CustId"};
    case EouParty::Firm:
        break;
    }
    return {"Misc", nullptr};
}

QString where(const PartyRow& r)
{
    return r.key ? QStringLiteral(" WHERE %1 = ?").arg(QLatin1String(r.key)) : QString();
}

// Tests the same key as where(), so the number of bound values matches the placeholders. A null
// key with a bound id would break the statement.
QVariantList keyParams(const PartyRow& r, int id)
{
    return r.key ? QVariantList{id} : QVariantList{};
}

// Blank text becomes NULL rather than an empty string. This matters for EOULicNo, because
// LoadEouDetails selects on it being not null.
QVariant textOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant dayOrNull(const QDate& day)
{
    return day.isValid() ? QVariant(storedDayText(day)) : QVariant();
}

} // namespace

// Dates are left out of the test, as they count only together with their number or form type. A
// non-zero bond amount alone makes the details non-empty, so they go through the full check.
bool EouDetails::emptyButRemarks() const
{
    for (const QString* t : {&licNo, &formType, &bondNo, &notificationNo, &authorisedSign, &authorisedContact})
        if (!t->trimmed().isEmpty())
            return false;
    return bondAmt.isZero();
}

EouDetailsRead LoadEouDetails(const QSqlDatabase& db, EouParty kind, int id)
{
    EouDetailsRead r;
    const PartyRow row = partyRow(kind);
    QString sql = QStringLiteral("SELECT EOULicNo, EOULicDate, EOULicUpto, EOUFormType, EOUBondNo, EOUFormDate, EOUBondAmt, "
                                 "NotificationNo, NotificationDate, AuthorisedSign, AuthorisedContact, Remarks FROM %1")
                      .arg(QLatin1String(row.table))
                  + where(row);
    // where() gives no text for the firm, so the licence condition has to open the WHERE clause
    // itself there.
    sql += row.key ? QStringLiteral(" AND EOULicNo IS NOT NULL") : QStringLiteral(" WHERE EOULicNo IS NOT NULL");
    Sql s(db);
    bool any = false;
    const bool ok = s.forEach(sql, keyParams(row, id), [&](const QSqlQuery& q) {
        // Only the first row is used; later ones are passed over.
        if (any)
            return;
        any = true;
        EouDetails& d = r.details;
        auto text = [&](int c) { return q.value(c).toString().trimmed(); };
        d.licNo = text(0);
        d.formType = text(3);
        d.bondNo = text(4);
        d.notificationNo = text(7);
        d.authorisedSign = text(9);
        d.authorisedContact = text(10);
        d.remarks = text(11);
        d.bondAmt = Decimal::fromVariant(q.value(6));
        // A date counts only with its number.
        if (!d.licNo.isEmpty()) {
            d.licDate = storedDate(q.value(1));
            d.licUpto = storedDate(q.value(2));
        }
        if (!d.formType.isEmpty())
            d.formDate = storedDate(q.value(5));
        if (!d.notificationNo.isEmpty())
            d.notificationDate = storedDate(q.value(8));
    });
    if (!ok) {
        r.error = s.error();
        return r;
    }
    // The amount is checked after the read, and only when a row was found. An unreadable amount
    // fails the load instead of passing for real data.
    if (any && !r.details.bondAmt.isValid()) {
        r.error = QStringLiteral("The stored bond amount cannot be read.");
        return r;
    }
    // A row without a licence number is not an error: the result is ok with `found` false.
    r.ok = true;
    r.found = any;
    return r;
}

// The first rule broken decides the message and the field to focus, so the order of the tests
// matters. An empty text in the result means that the details are accepted.
EouRefusal checkEouDetails(const EouDetails& d, const QDate& today)
{
    using F = EouRefusal::Focus;
    if (d.licNo.trimmed().isEmpty())
        return {QStringLiteral("Without the License No. you cannot store this EOU details..... "), F::LicNo};
    // The same day is allowed: dated 10 May and valid up to 10 May passes, up to 9 May does not.
    // Validity is not compared with today, so an expired licence can still be stored.
    if (d.licUpto < d.licDate)
        return {QStringLiteral("License 'Valid Upto' date should not be lesser than License 'dated' ..... "), F::LicUpto};
    if (d.authorisedSign.trimmed().isEmpty() && !d.authorisedContact.trimmed().isEmpty())
        return {QStringLiteral("'Authorised Person' should not be empty in order to enter the 'Contact No.'"),
                F::AuthorisedSign};
    // The pickers stop at today; other callers are held to the same limit.
    const QString later = QStringLiteral(" date cannot be later than today.");
    if (!d.licDate.isValid() || d.licDate > today)
        return {QStringLiteral("The License 'Dated'") + later, F::LicDate};
    if (!d.licUpto.isValid())
        return {QStringLiteral("License 'Valid Upto' date should not be lesser than License 'dated' ..... "), F::LicUpto};
    // Bond date and amount are checked only with a form type, since without one SaveEouDetails
    // does not store them. An amount of zero passes.
    if (!d.formType.trimmed().isEmpty()) {
        if (!d.formDate.isValid() || d.formDate > today)
            return {QStringLiteral("The Bond 'Dated'") + later, F::FormDate};
        if (!d.bondAmt.isValid() || d.bondAmt.isNegative())
            return {QStringLiteral("The bond amount is not a valid amount."), F::BondAmt};
    }
    if (!d.notificationNo.trimmed().isEmpty() && (!d.notificationDate.isValid() || d.notificationDate > today))
        return {QStringLiteral("The Notification 'Dated'") + later, F::NotificationDate};
    return {};
}

EouWriteResult SaveEouDetails(const QSqlDatabase& db, EouParty kind, int id, const EouDetails& d)
{
    EouWriteResult res;
    // Empty details skip the check, because its first rule, a licence number, would make clearing
    // them impossible.
    const bool empty = d.emptyButRemarks();
    if (!empty) {
        const EouRefusal refusal = checkEouDetails(d, Clock::today());
        if (!refusal.text.isEmpty()) {
            res.error = refusal.text;
            return res;
        }
    }
    const PartyRow row = partyRow(kind);
    // Each group is written or cleared as a whole by its leading field. A bond number "B1" with an
    // amount of 500 but no form type is stored as NULL and 0.
    const bool lic = !empty && !d.licNo.trimmed().isEmpty();
    const bool bond = !empty && !d.formType.trimmed().isEmpty();
    const bool notif = !empty && !d.notificationNo.trimmed().isEmpty();
    const bool person = !empty && !d.authorisedSign.trimmed().isEmpty();
    // The order is that of the SET columns in the UPDATE below, with the row's key appended last
    // for the WHERE. A column added to one must be added at the same place in the other.
    const QVariantList values{
        lic ? textOrNull(d.licNo) : QVariant(),
        lic ? dayOrNull(d.licDate) : QVariant(),
        lic ? dayOrNull(d.licUpto) : QVariant(),
        bond ? textOrNull(d.formType) : QVariant(),
        bond ? textOrNull(d.bondNo) : QVariant(),
        bond ? dayOrNull(d.formDate) : QVariant(),
        bond ? d.bondAmt.money().toDouble() : 0.0,
        notif ? textOrNull(d.notificationNo) : QVariant(),
        notif ? dayOrNull(d.notificationDate) : QVariant(),
        person ? textOrNull(d.authorisedSign) : QVariant(),
        person ? textOrNull(d.authorisedContact) : QVariant(),
        textOrNull(d.remarks),
    };
    Tx tx(db);
    if (!tx.ok()) {
        res.error = tx.error();
        return res;
    }
    Sql s(db);
    const QString sql = QStringLiteral("UPDATE %1 SET EOULicNo = ?, EOULicDate = ?, EOULicUpto = ?, EOUFormType = ?, "
                                       "EOUBondNo = ?, EOUFormDate = ?, EOUBondAmt = ?, NotificationNo = ?, "
                                       "NotificationDate = ?, AuthorisedSign = ?, AuthorisedContact = ?, Remarks = ?")
                            .arg(QLatin1String(row.table))
                        + where(row);
    if (!s.exec(sql, values + keyParams(row, id))) {
        res.error = s.error();
        return res;
    }
    // No row touched is taken as the party being gone. It is reported as an outcome of its own,
    // without an error text, and before the commit.
    if (s.rowsAffected() == 0) {
        res.outcome = EouWrite::Missing;
        return res;
    }
    if (!tx.commit()) {
        res.error = tx.error();
        return res;
    }
    // Set only once the commit has succeeded, so Written means the change is stored.
    res.outcome = EouWrite::Written;
    return res;
}

} // namespace velto::excise
