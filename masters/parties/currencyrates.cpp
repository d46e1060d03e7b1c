/*
 * Finds, lists, replaces and deletes the dated rates of a currency in CurrencyToday. Reads go
 * through the shared recordset tmp_Rec3, the two single-rate lookups by way of readOne. Saving and
 * deleting each open their own Tx and report success only after its commit. The Id doubles as the
 * order of entry, which is why the queries sort by it and why an Id must not be used again.
 */
#include "masters/parties/currencyrates.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/transaction.h"

namespace velto::currencyrates {

namespace {

// Rows of one day, whether the day was stored with a time or without.
const char* const OnDay = "CurrValueDate >= ? AND CurrValueDate < ?";

// The day itself and the day after, as the two values OnDay expects, in that order. For the 31st
// the upper bound is the 1st of the next month. The text of a day with a time sorts after the bare
// day and before the next one, so both forms are found.
QVariantList dayBounds(const QDate& day)
{
    return {day.toString(QStringLiteral("yyyy-MM-dd")), day.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))};
}

// False has two meanings, told apart by *failed: set when the query could not run, cleared when
// there was simply no row. In both cases *out is left as it was.
bool readOne(clsProd& p, const QString& sql, const QVariantList& params, Rate* out, bool* failed)
{
    p.open_temp_rec3(sql, params);
    *failed = !p.tmp_Rec3.isOpen();
    if (*failed || p.tmp_Rec3.isEmpty()) {
        p.close_temp_rec3();
        return false;
    }
    p.tmp_Rec3.MoveFirst();
    out->id = p.tmp_Rec3.value(QStringLiteral("Id")).toInt();
    out->day = storedDate(p.tmp_Rec3.value(QStringLiteral("CurrValueDate")));
    out->value = Decimal::fromVariant(p.tmp_Rec3.value(QStringLiteral("CurrValueInRs")));
    p.close_temp_rec3();
    return true;
}

} // namespace

// Picks by Id and not by date: if the rate of the 10th has Id 5 and that of the 3rd was entered
// later as Id 8, asking for the 12th returns the one of the 3rd. A row of the asked day is
// excluded even when stored with a time.
bool previousRate(clsProd& p, int currId, const QDate& day, Rate* out, bool* failed)
{
    return readOne(p,
                   QStringLiteral("SELECT Id, CurrValueDate, CurrValueInRs FROM CurrencyToday "
                                  "WHERE CurrId = ? AND CurrValueDate < ? ORDER BY Id DESC LIMIT 1"),
                   {currId, day.toString(QStringLiteral("yyyy-MM-dd"))}, out, failed);
}

bool rateOn(clsProd& p, int currId, const QDate& day, Rate* out, bool* failed)
{
    // The bound values follow the placeholders: the currency first, then the two day bounds.
    // Should a day hold several rows, the one entered last is returned.
    return readOne(p,
                   QStringLiteral("SELECT Id, CurrValueDate, CurrValueInRs FROM CurrencyToday "
                                  "WHERE CurrId = ? AND %1 ORDER BY Id DESC LIMIT 1")
                       .arg(QLatin1String(OnDay)),
                   QVariantList{currId} + dayBounds(day), out, failed);
}

bool history(clsProd& p, int currId, QList<Rate>* out)
{
    out->clear();
    p.open_temp_rec3(QStringLiteral("SELECT Id, CurrValueDate, CurrValueInRs FROM CurrencyToday WHERE CurrId = ? ORDER BY Id"),
                     {currId});
    if (!p.tmp_Rec3.isOpen())
        return false;
    // Values are read by position, so the column order in the SELECT matters. The last element of
    // the list is the rate entered last.
    for (p.tmp_Rec3.MoveFirst(); !p.tmp_Rec3.atEnd(); p.tmp_Rec3.MoveNext())
        out->append({p.tmp_Rec3.value(0).toInt(), storedDate(p.tmp_Rec3.value(1)), Decimal::fromVariant(p.tmp_Rec3.value(2))});
    p.close_temp_rec3();
    return true;
}

int saveRate(clsProd& p, int currId, const QDate& day, Decimal value, QString* why, const QString& currName)
{
    // One transaction spans the check of the currency, the delete, the new key and the insert; a
    // return before the commit leaves the old rate in force.
    Tx tx(p.dbconnection);
    if (!tx.ok()) {
        *why = tx.error();
        return 0;
    }
    // The currency as it is now: one another workstation deleted meanwhile takes no rate.
    if (currId <= 0) {
        *why = QStringLiteral("no currency is chosen");
        return 0;
    }
    if (const DocOutcome o = refuseMissingMasters(p.dbconnection, {NamedMaster{QStringLiteral("CurrencyType"), currId, currName}});
        !o.ok()) {
        *why = o.text;
        // A text meant for the user gives -1, any other failure 0, so a caller must test for a
        // result above 0 and not merely for non-zero.
        return o.refusedToUser() ? -1 : 0;
    }
    // Removes every row of the day, with a time or without. Matching none is no error: that is the
    // first rate of the day.
    if (!p.update_rec(QStringLiteral("DELETE FROM CurrencyToday WHERE CurrId = ? AND %1").arg(QLatin1String(OnDay)),
                      QVariantList{currId} + dayBounds(day))) {
        *why = QStringLiteral("the rate of that day could not be replaced");
        return 0;
    }
    // The rate entered last is the one with the highest Id: an Id is never given twice.
    const NewKey k = takeNewKey(p.dbconnection, QStringLiteral("CurrencyToday"), QStringLiteral("Id"));
    if (!k.ok()) {
        *why = QStringLiteral("the next key could not be taken: ") + k.error;
        return 0;
    }
    const int id = k.key;
    if (!p.update_rec(QStringLiteral("INSERT INTO CurrencyToday (Id, CurrId, CurrValueInRs, CurrValueDate) VALUES (?, ?, ?, ?)"),
                      {id, currId, value.toVariant(), storedDayText(day)})) {
        *why = QStringLiteral("the rate could not be written");
        return 0;
    }
    if (!tx.commit()) {
        *why = tx.error();
        return 0;
    }
    return id;
}

MasterOutcome deleteRate(clsProd& p, int rateId, const QString& shown)
{
    Tx tx(p.dbconnection);
    if (!tx.ok())
        return MasterOutcome::failed(tx.error());
    if (!p.update_rec(QStringLiteral("DELETE FROM CurrencyToday WHERE Id = ?"), {rateId}))
        return MasterOutcome::failed(QStringLiteral("the rate could not be deleted"));
    // A DELETE that matches nothing still succeeds in SQL, so the row count alone reveals a
    // missing rate. Read it before another statement runs on p.
    if (p.rowsAffected() == 0) {
        // Deleted on another workstation first.
        return MasterOutcome::refused(
            masterDeleteGoneText(MasterDef{QStringLiteral("CurrencyToday"), QStringLiteral("Id"), {}, QStringLiteral("rate")},
                                 shown.trimmed().isEmpty() ? QString::number(rateId) : shown),
            MasterOutcome::Reason::Gone);
    }
    QString why;
    // Runs in the same transaction as the delete, so the row's removal and the retiring of its Id
    // take effect together or not at all.
    if (!retireKey(p.dbconnection, QStringLiteral("CurrencyToday"), rateId, &why))
        return MasterOutcome::failed(why);
    if (!tx.commit())
        return MasterOutcome::failed(tx.error());
    MasterOutcome out;
    out.key = rateId;
    return out;
}

} // namespace velto::currencyrates
