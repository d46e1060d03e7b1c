/*
 * Keeps the pieces under calibration and their reports, and works out which pieces are due. Pieces
 * are rows of Calibrate; reports are rows of CalibrateRep, where id is the piece and CalibRepId
 * the report's own key. Each write opens a Tx and commits last; inserts take their key and deletes
 * retire theirs inside that transaction, and the existence and uniqueness checks run there too.
 * Reading one row answers with Lookup, which keeps a missing row apart from a failed query. The
 * due list selects its rows in SQL with the same bounds as inDueWindow, then adds the days left
 * and the category to each.
 */
#include "maintenance/calibration.h"

#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "maintenance/failure.h"

#include <QSqlQuery>

namespace velto::maintenance {

namespace {

// Optional texts are kept as one blank when empty.
QString blankForEmpty(const QString& s)
{
    // Text of blanks alone counts as empty too. Reading trims these columns, so the stored blank
    // comes back as an empty string.
    const QString t = s.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// pieceFrom reads these by position, so the order here and there must stay the same.
const char* const PieceColumns = "id, ItemId, InsGaugeId, Freq, Range, LC, OtherDet, NextCalibrate";

Piece pieceFrom(const QSqlQuery& q)
{
    // The fields of Piece are filled in the order of their declaration: a field inserted among
    // them would shift the values. itemCode, the last one, is not read and stays empty.
    return {q.value(0).toInt(),         q.value(1).toInt(),         q.value(2).toString().trimmed(),
            q.value(3).toString().trimmed(), q.value(4).toString().trimmed(), q.value(5).toString().trimmed(),
            q.value(6).toString().trimmed(), storedDate(q.value(7))};
}

// The condition becomes part of the SQL text, so it must be a fixed text with placeholders, and
// values belong in params. If several rows match, the one with the lowest id is returned; if none
// does, *out is left untouched.
Lookup lookupPiece(QSqlDatabase db, const QString& where, const QVariantList& params, Piece* out, QString* why)
{
    Sql sql(db);
    bool found = false;
    if (!sql.forEach(QStringLiteral("SELECT %1 FROM Calibrate WHERE %2 ORDER BY id LIMIT 1").arg(QLatin1String(PieceColumns), where),
                     params, [&](const QSqlQuery& q) {
                         *out = pieceFrom(q);
                         found = true;
                     })) {
        fail(QStringLiteral("the instrument could not be read"), sql.error(), why);
        return Lookup::Failed;
    }
    return found ? Lookup::Found : Lookup::Missing;
}

// Only the stored side is trimmed here, so the number bound to it must be trimmed by the caller. A
// stored " vg-01 " then matches "VG-01". SQLite's NOCASE ignores case for the ASCII letters only.
const QString SameNumber = QStringLiteral("ItemId = ? AND TRIM(InsGaugeId) = ? COLLATE NOCASE");

// Inside the write transaction: whether the piece is still there. Missing (*why the
// refusal, the Delete's text or the save's, naming `shown`, the id when empty) when
// another workstation deleted it.
Lookup pieceStillThere(QSqlDatabase db, int id, const QString& shown, bool deleting, QString* why)
{
    Sql sql(db);
    const bool there = sql.exists(QStringLiteral("SELECT 1 FROM Calibrate WHERE id = ?"), {id});
    // Tested before the answer is used, so that a failed read is not reported as a deletion by
    // another workstation.
    if (sql.failed()) {
        fail(QStringLiteral("the instrument could not be read"), sql.error(), why);
        return Lookup::Failed;
    }
    if (there)
        return Lookup::Found;
    const MasterDef piece{QStringLiteral("Calibrate"), QStringLiteral("id"), {}, QStringLiteral("instrument/gauge")};
    const QString named = shown.trimmed().isEmpty() ? QString::number(id) : shown.trimmed();
    *why = deleting ? masterDeleteGoneText(piece, named) : masterGoneText(piece, named);
    return Lookup::Missing;
}

} // namespace

Lookup findPiece(QSqlDatabase db, int itemId, const QString& idNo, Piece* out, QString* why)
{
    // The typed number is trimmed to suit SameNumber.
    return lookupPiece(db, SameNumber, {itemId, idNo.trimmed()}, out, why);
}

Lookup readPiece(QSqlDatabase db, int id, Piece* out, QString* why)
{
    return lookupPiece(db, QStringLiteral("id = ?"), {id}, out, why);
}

bool pieceNumbers(QSqlDatabase db, int itemId, QStringList* out, QString* why)
{
    out->clear();
    Sql sql(db);
    // The order is that of the stored text; the numbers are trimmed only afterwards.
    const bool ok = sql.forEach(QStringLiteral("SELECT InsGaugeId FROM Calibrate WHERE ItemId = ? ORDER BY InsGaugeId"), {itemId},
                                [out](const QSqlQuery& q) { out->append(q.value(0).toString().trimmed()); });
    return ok || fail(QStringLiteral("the identification numbers could not be read"), sql.error(), why);
}

SaveOutcome savePiece(QSqlDatabase db, Piece* p, bool isNew, Piece* other, QString* why)
{
    // The checks, the duplicate search and the write all use this trimmed number; p itself
    // receives it only after the commit.
    const QString idNo = p->idNo.trimmed();
    if (idNo.isEmpty()) {
        fail(QStringLiteral("the identification number is empty"), QString(), why);
        return SaveOutcome::Failed;
    }
    if (!p->nextCalibrate.isValid()) {
        fail(QStringLiteral("the next calibration date is not valid"), QString(), why);
        return SaveOutcome::Failed;
    }
    Tx tx(db);
    if (!tx.ok()) {
        fail(tx.error(), QString(), why);
        return SaveOutcome::Failed;
    }
    if (!isNew) {
        // Names the piece as item code and number. Without an item code this starts with a blank,
        // which pieceStillThere trims off.
        const Lookup there = pieceStillThere(db, p->id, p->itemCode.trimmed() + QLatin1Char(' ') + idNo, false, why);
        if (there != Lookup::Found)
            return there == Lookup::Missing ? SaveOutcome::Gone : SaveOutcome::Failed;
    }
    // The kind as it is now: one deleted on another workstation is named; an item of
    // another category is no instrument.
    if (const DocOutcome o = refuseMissingMasters(db, {NamedMaster{QStringLiteral("Item"), p->itemId, p->itemCode}}); !o.ok()) {
        fail(o.text, QString(), why);
        // A refusal means the item is gone and the user should be told; anything else is a failure
        // of the check itself.
        return o.refusedToUser() ? SaveOutcome::Refused : SaveOutcome::Failed;
    }
    Sql sql(db);
    const bool kind = sql.exists(QStringLiteral("SELECT 1 FROM Item WHERE ItemId = ? AND CategoryCode = 5"), {p->itemId});
    if (sql.failed()) {
        fail(QStringLiteral("the instrument could not be read"), sql.error(), why);
        return SaveOutcome::Failed;
    }
    if (!kind) {
        *why = QStringLiteral("The item %1 is no longer an instrument or gauge: another workstation may have changed it. "
                              "Nothing was saved.")
                   .arg(p->itemCode.trimmed().isEmpty() ? QString::number(p->itemId) : p->itemCode.trimmed());
        return SaveOutcome::Refused;
    }
    // Unique by kind and number, checked where no other workstation can write.
    Piece same;
    // A rewritten piece must not be found as its own duplicate, so its id is excluded. A new one
    // passes 0, the default id of a Piece, instead of whatever p->id holds, which might otherwise
    // hide a real duplicate.
    const Lookup l = lookupPiece(db, SameNumber + QStringLiteral(" AND id <> ?"), {p->itemId, idNo, isNew ? 0 : p->id}, &same, why);
    if (l == Lookup::Failed)
        return SaveOutcome::Failed;
    if (l == Lookup::Found) {
        *other = same;
        fail(QStringLiteral("this instrument/gauge exists already"), QString(), why);
        return SaveOutcome::Exists;
    }
    // Shared by INSERT and UPDATE. The id is bound last in both, which is why the INSERT names its
    // id column at the end.
    const QVariantList values{p->itemId, idNo, blankForEmpty(p->freq), blankForEmpty(p->range), blankForEmpty(p->lc),
                              blankForEmpty(p->otherDet), storedDayText(p->nextCalibrate)};
    int id = p->id;
    if (isNew) {
        const NewKey k = takeNewKey(db, QStringLiteral("Calibrate"), QStringLiteral("id"));
        if (!k.ok()) {
            fail(QStringLiteral("the next id could not be taken"), k.error, why);
            return SaveOutcome::Failed;
        }
        id = k.key;
        if (!sql.exec(QStringLiteral("INSERT INTO Calibrate (ItemId, InsGaugeId, Freq, Range, LC, OtherDet, NextCalibrate, id) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      values + QVariantList{id})) {
            fail(QStringLiteral("the instrument could not be written"), sql.error(), why);
            return SaveOutcome::Failed;
        }
    } else {
        if (!sql.exec(QStringLiteral("UPDATE Calibrate SET ItemId = ?, InsGaugeId = ?, Freq = ?, Range = ?, LC = ?, OtherDet = ?, "
                                     "NextCalibrate = ? WHERE id = ?"),
                      values + QVariantList{id})) {
            fail(QStringLiteral("the instrument could not be written"), sql.error(), why);
            return SaveOutcome::Failed;
        }
        // The piece was seen earlier in this transaction, so any other count is a failure and the
        // change is not committed.
        if (sql.rowsAffected() != 1) {
            fail(QStringLiteral("the instrument %1 does not exist any more").arg(id), QString(), why);
            return SaveOutcome::Failed;
        }
    }
    if (!tx.commit()) {
        fail(tx.error(), QString(), why);
        return SaveOutcome::Failed;
    }
    // The caller's piece is changed only now, so a save that was refused or failed leaves it as it
    // was.
    p->id = id;
    p->idNo = idNo;
    return SaveOutcome::Saved;
}

DeleteOutcome deletePiece(QSqlDatabase db, int id, QString* why, const QString& shown)
{
    Tx tx(db);
    if (!tx.ok()) {
        fail(tx.error(), QString(), why);
        return DeleteOutcome::Failed;
    }
    // Checked before the reports, so that a piece already deleted is answered as Gone.
    if (const Lookup there = pieceStillThere(db, id, shown, true, why); there != Lookup::Found)
        return there == Lookup::Missing ? DeleteOutcome::Gone : DeleteOutcome::Failed;
    Sql sql(db);
    // In CalibrateRep the id column is the piece's id, not the report's.
    const bool reports = sql.exists(QStringLiteral("SELECT 1 FROM CalibrateRep WHERE id = ?"), {id});
    if (sql.failed()) {
        fail(QStringLiteral("the calibration reports could not be read"), sql.error(), why);
        return DeleteOutcome::Failed;
    }
    // A piece with reports is kept: calibrationHistory joins each report to its piece, so without
    // the piece its reports would drop out of the history. *why is not set for this answer, and
    // the caller has to word it.
    if (reports)
        return DeleteOutcome::HasReports;
    if (!sql.exec(QStringLiteral("DELETE FROM Calibrate WHERE id = ?"), {id})) {
        fail(QStringLiteral("the instrument could not be deleted"), sql.error(), why);
        return DeleteOutcome::Failed;
    }
    if (sql.rowsAffected() != 1) {
        fail(QStringLiteral("the instrument %1 does not exist any more").arg(id), QString(), why);
        return DeleteOutcome::Failed;
    }
    // The commit is reached only when the key was retired; if either step fails, the delete stays
    // uncommitted.
    if (!retireKey(db, QStringLiteral("Calibrate"), id, why) || !tx.commit()) {
        if (why->isEmpty())
            *why = tx.error();
        return DeleteOutcome::Failed;
    }
    return DeleteOutcome::Deleted;
}

DocOutcome saveReport(QSqlDatabase db, CalibrationReport* r, const QString& pieceShown)
{
    // Trimmed only for this test; the number is stored as typed.
    if (r->number.trimmed().isEmpty())
        return DocOutcome::refused(QStringLiteral("Please Enter the Calibration Report Number....."), -1, QStringLiteral("number"));
    // An invalid date is answered as a failure without a field, unlike the missing number, which
    // is a refusal pointing to its field.
    if (!r->expected.isValid() || !r->doc.isValid())
        return DocOutcome::failed(QStringLiteral("a date of the report is not valid"));
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    QString why;
    // The piece as it is now: one another workstation deleted takes no report.
    switch (pieceStillThere(db, r->pieceId, pieceShown, false, &why)) {
    case Lookup::Found: break;
    case Lookup::Missing: {
        DocOutcome o = DocOutcome::refused(why, -1, QStringLiteral("piece"));
        o.gone = true;
        // The key is the missing piece's, as no report id has been taken yet.
        o.key = r->pieceId;
        return o;
    }
    case Lookup::Failed: return DocOutcome::failed(why);
    }
    Sql sql(db);
    const NewKey k = takeNewKey(db, QStringLiteral("CalibrateRep"), QStringLiteral("CalibRepId"));
    if (!k.ok())
        return DocOutcome::failed(QStringLiteral("the next report id could not be taken: ") + k.error);
    // The piece's id goes into id and the new key into CalibRepId; exchanging the two would attach
    // the report to another piece. The optional texts get the one-blank form, while the number
    // needs none, having been checked above.
    if (!sql.exec(QStringLiteral("INSERT INTO CalibrateRep (id, CalibRepId, ExpectedCalibrate, DOC, CalibrateNO, CalibrateStat, "
                                 "Authorised, CalibrateDet) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {r->pieceId, k.key, storedDayText(r->expected), storedDayText(r->doc), r->number,
                   blankForEmpty(r->status), blankForEmpty(r->authorised), blankForEmpty(r->details)}))
        return DocOutcome::failed(QStringLiteral("the report could not be written: ") + sql.error());
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    // Written back only after the commit, so a failed save leaves the report without a new id.
    r->repId = k.key;
    return DocOutcome::done(k.key);
}

DocOutcome deleteReport(QSqlDatabase db, int repId, const QString& shown)
{
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    Sql sql(db);
    // Deletes without looking first and lets the row count decide: none means the report was
    // already gone, one is the normal case, and more is a failure.
    if (!sql.exec(QStringLiteral("DELETE FROM CalibrateRep WHERE CalibRepId = ?"), {repId}))
        return DocOutcome::failed(QStringLiteral("the report could not be deleted: ") + sql.error());
    if (sql.rowsAffected() == 0) {
        // Deleted on another workstation first.
        DocOutcome o = DocOutcome::refused(masterDeleteGoneText(
            MasterDef{QStringLiteral("CalibrateRep"), QStringLiteral("CalibRepId"), {}, QStringLiteral("calibration report")},
            shown.trimmed().isEmpty() ? QString::number(repId) : shown.trimmed()));
        o.gone = true;
        o.key = repId;
        return o;
    }
    // Returning before the commit keeps all the rows when the id matches several.
    if (sql.rowsAffected() != 1)
        return DocOutcome::failed(QStringLiteral("the report %1 is stored more than once").arg(repId));
    QString why;
    if (!retireKey(db, QStringLiteral("CalibrateRep"), repId, &why))
        return DocOutcome::failed(why);
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(repId);
}

namespace {
// reportFrom reads these by position, 0 to 7, and calibrationHistory adds the item code at 8 and
// the identification number at 9. A query using the list must give CalibrateRep the alias r.
const char* const ReportColumns = "r.id, r.CalibRepId, r.ExpectedCalibrate, r.DOC, r.CalibrateNO, r.CalibrateStat, "
                                  "r.Authorised, r.CalibrateDet";
CalibrationReport reportFrom(const QSqlQuery& q)
{
    // Filled in the order of the fields of CalibrationReport. The number alone among the texts is
    // not trimmed, since it is kept as typed; the others lose the blank stored for an empty text.
    return {q.value(0).toInt(),          q.value(1).toInt(),          storedDate(q.value(2)),
            storedDate(q.value(3)),      q.value(4).toString(),       q.value(5).toString().trimmed(),
            q.value(6).toString().trimmed(), q.value(7).toString().trimmed()};
}
} // namespace

Lookup readReport(QSqlDatabase db, int repId, CalibrationReport* out, QString* why)
{
    Sql sql(db);
    bool found = false;
    if (!sql.forEach(QStringLiteral("SELECT %1 FROM CalibrateRep r WHERE r.CalibRepId = ?").arg(QLatin1String(ReportColumns)),
                     {repId}, [&](const QSqlQuery& q) {
                         *out = reportFrom(q);
                         found = true;
                     })) {
        fail(QStringLiteral("the report could not be read"), sql.error(), why);
        return Lookup::Failed;
    }
    // *out is written only when a row was found.
    return found ? Lookup::Found : Lookup::Missing;
}

bool calibrationHistory(QSqlDatabase db, int itemId, QList<HistoryRow>* out, QString* why)
{
    out->clear();
    Sql sql(db);
    // A report needs its piece, whose ItemId selects the rows, hence the plain JOIN. The item may
    // be missing: the LEFT JOIN then leaves the code empty and keeps the report.
    const bool ok = sql.forEach(
        QStringLiteral("SELECT %1, i.ItemCode, c.InsGaugeId FROM CalibrateRep r JOIN Calibrate c ON c.id = r.id "
                       "LEFT JOIN Item i ON i.ItemId = c.ItemId WHERE c.ItemId = ? ORDER BY r.id, r.CalibRepId")
            .arg(QLatin1String(ReportColumns)),
        {itemId},
        [out](const QSqlQuery& q) { out->append({reportFrom(q), q.value(8).toString(), q.value(9).toString().trimmed()}); });
    return ok || fail(QStringLiteral("the calibration history could not be read"), sql.error(), why);
}

bool inDueWindow(const QDate& today, const QDate& next, int before, int after)
{
    // Without this, an invalid date would count as 0 days away, as daysTo returns 0 for it, and
    // could fall into the window.
    if (!today.isValid() || !next.isValid())
        return false;
    const qint64 d = today.daysTo(next);
    // With before 10 and after 3, d may run from -2 to 9. With both at 1 only today itself is in
    // the window. The arithmetic is done in 64 bits, so negating `after` cannot overflow.
    return d > -qint64(after) && d < qint64(before);
}

int daysLeft(const QDate& today, const QDate& next) { return int(today.daysTo(next)); }

QString dueCategory(const QDate& today, const QDate& next)
{
    // The tests run from the nearest to the farthest and the first match wins. From 28 January, 2
    // February is 5 days off and so "Within a Week", although it lies in the next month.
    const int d = daysLeft(today, next);
    // The blank at the end is part of the text, so a comparison with this category must include
    // it.
    if (d < 0)
        return QStringLiteral("Immediate ");
    if (d == 0)
        return QStringLiteral("Today");
    if (d <= 7)
        return QStringLiteral("Within a Week");
    if (next.year() == today.year() && next.month() == today.month())
        return QStringLiteral("With this Month");
    // Adding a month carries over the year: from 15 December 2024 this is 1 January 2025, so 20
    // January 2025 is "Next Month".
    const QDate nextMonth = QDate(today.year(), today.month(), 1).addMonths(1);
    if (next.year() == nextMonth.year() && next.month() == nextMonth.month())
        return QStringLiteral("Next Month");
    return QStringLiteral("Future Months");
}

bool calibrationDueList(QSqlDatabase db, const QDate& today, int before, int after, QList<DueRow>* out, QString* why)
{
    out->clear();
    // Days compared as the stored day texts, both bounds excluded.
    const QDate low = today.addDays(-qint64(after));
    // On 10 May with before 10 and after 3 the bounds are 7 and 20 May, so 8 to 19 May are listed,
    // the same days inDueWindow accepts.
    const QDate high = today.addDays(before);
    Sql sql(db);
    // Dates written as yyyy-MM-dd sort as text in calendar order. Cutting the stored value to 10
    // characters matters for the lower bound: with its time still attached, the excluded day would
    // compare as greater than the bare date and be listed.
    const bool ok = sql.forEach(
        QStringLiteral("SELECT i.ItemCode, i.ItemName, c.InsGaugeId, c.NextCalibrate FROM Calibrate c "
                       "LEFT JOIN Item i ON i.ItemId = c.ItemId "
                       "WHERE substr(c.NextCalibrate, 1, 10) > ? AND substr(c.NextCalibrate, 1, 10) < ? "
                       "ORDER BY c.NextCalibrate, c.id"),
        {low.toString(Qt::ISODate), high.toString(Qt::ISODate)}, [&](const QSqlQuery& q) {
            const QDate next = storedDate(q.value(3));
            // A piece whose item is no longer stored still appears, with "()" as its item text.
            out->append({q.value(0).toString() + QLatin1Char('(') + q.value(1).toString() + QLatin1Char(')'),
                         q.value(2).toString().trimmed(), next, daysLeft(today, next), dueCategory(today, next)});
        });
    return ok || fail(QStringLiteral("the calibration due list could not be read"), sql.error(), why);
}

} // namespace velto::maintenance
