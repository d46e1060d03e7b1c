/*
 * Keeps the daily production log: one DailyProd row for each run and its stoppage times in
 * dailyProdSub, tied together by the run's serial. A run arrives as typed text, is checked by
 * ValidateProductionLog and then written by save, which turns the names into ids afresh. The two
 * are separate calls, and save repeats only the check of the names, so quantity, idle time and
 * overlap must have been validated before it. Reads return an empty optional on a failed query,
 * which callers must keep apart from an empty list.
 */
#include "production/prodlog.h"

#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "production/prodtargets.h"

#include <QSqlQuery>

namespace velto {

namespace {

// FromHr and ToHr are written and parsed with this one format; changing it would leave the times
// already stored unreadable.
const QString IsoFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The ids the run's names stand for, in one statement: machine, operator, customer
// and item, each 0 when no row has the name; nullopt when the lookup failed.
struct RunIds {
    int machine = 0;
    int staff = 0;
    int customer = 0;
    int item = 0;
};

// Where several masters share a name, MIN settles on the lowest id. A name without a match gives
// NULL, which toInt turns into 0, so callers test for 0 and need no second query.
std::optional<RunIds> runIdsOf(Sql& sql, const ProdRunEntry& e)
{
    std::optional<RunIds> ids;
    // Names compare trimmed and without regard to case, as the save's check of the
    // masters does, through the index each master's name has.
    if (!sql.forEach(QStringLiteral("SELECT (SELECT MIN(MachId) FROM Machine WHERE TRIM(MachName) = ? COLLATE NOCASE), "
                                    "(SELECT MIN(StaffId) FROM staff WHERE TRIM(StaffName) = ? COLLATE NOCASE), "
                                    "(SELECT MIN(CustId) FROM Customer WHERE TRIM(CustName) = ? COLLATE NOCASE), "
                                    "(SELECT MIN(ItemId) FROM Item WHERE TRIM(ItemCode) = ? COLLATE NOCASE)"),
                     {e.machine.trimmed(), e.operatorName.trimmed(), e.customer.trimmed(), e.item.trimmed()},
                     [&](const QSqlQuery& q) {
                         ids = RunIds{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
                     }))
        return std::nullopt;
    return ids ? ids : RunIds{};
}

// A typed number; empty or not a number counts as 0 (the boxes take digits and a
// point only).
Decimal runValue(const QString& text)
{
    const Decimal d = parseNumber(text.trimmed());
    return d.isValid() ? d : Decimal();
}

// The label's figure without its " %".
Decimal runPercent(const QString& label)
{
    // "85.5 %" loses its sign here and runValue trims the blank that remains, giving 85.5; a label
    // without the sign passes through unchanged.
    QString t = label.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    return runValue(t);
}

// An empty text is stored as a single blank; load trims the remarks, so the screen gets an empty
// text back.
QString runText(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral(" ") : text.trimmed(); }

} // namespace

// C and Night end at an earlier clock time than they start, because they run past midnight; a
// caller cannot take the second time minus the first as the length. None yields two invalid times.
QPair<QTime, QTime> ShiftWindow(Shift s)
{
    switch (s) {
    case Shift::A: return {QTime(6, 0), QTime(14, 0)};
    case Shift::B: return {QTime(14, 0), QTime(22, 0)};
    case Shift::C: return {QTime(22, 0), QTime(6, 0)};
    case Shift::Day: return {QTime(8, 0), QTime(20, 0)};
    case Shift::Night: return {QTime(20, 0), QTime(8, 0)};
    case Shift::None: break;
    }
    return {};
}

// Only hours and minutes count, so 06:00:45 to 14:00:10 is still shift A. An invalid time has hour
// and minute -1, which makes -61 and matches no shift, so the result is None.
Shift shiftOf(const QTime& from, const QTime& to)
{
    const auto hm = [](const QTime& t) { return t.hour() * 60 + t.minute(); };
    for (Shift s : {Shift::A, Shift::B, Shift::C, Shift::Day, Shift::Night}) {
        const auto w = ShiftWindow(s);
        if (hm(w.first) == hm(from) && hm(w.second) == hm(to))
            return s;
    }
    return Shift::None;
}

// Stores at most 149 characters: up to 148 of the trimmed reason and a closing blank. An empty
// reason becomes that blank alone.
QString ProductionLog::storedReason(const QString& text) { return text.trimmed().left(148) + QLatin1Char(' '); }

QString ProductionLog::overlapText()
{
    return QStringLiteral("Check the Timings of Production \n\nClick OK to see the timings you entered already...");
}

bool ProductionLog::overlaps(const QTime& from, const QTime& to, const QTime& rowFrom, const QTime& rowTo)
{
    // Compared as "HH:MM" texts, which order as times of day; a window across
    // midnight is compared by the same rules.
    const QString f = from.toString(QStringLiteral("HH:mm")), t = to.toString(QStringLiteral("HH:mm"));
    const QString rf = rowFrom.toString(QStringLiteral("HH:mm")), rt = rowTo.toString(QStringLiteral("HH:mm"));
    // The bounds are strict, so a run from 14:00 to 22:00 may follow one from 06:00 to 14:00:
    // neither of its ends lies between the stored ones. For the same reason two identical windows
    // fail the first two tests, and the third is there to catch them.
    return (rf < f && f < rt) || (rf < t && t < rt) || (f == rf && t == rt);
}

// Compares the window with the stored runs of the same item, machine and day. The run being
// modified is left out by its serial, since its own stored times would otherwise count as an
// identical window and refuse every change that keeps them.
std::optional<bool> ProductionLog::CheckTimeOverlap(int itemId, int machineId, const QDate& day, const QTime& from,
                                                    const QTime& to, int excludeSlNo)
{
    bool found = false;
    Sql sql(m_db);
    if (!sql.forEach(QStringLiteral("SELECT FromHr, ToHr FROM DailyProd WHERE ItemId = ? AND ProdDateT = ? AND Machine = ? "
                                    "AND SlNo <> ? ORDER BY SlNo"),
                     {itemId, storedDayText(day), machineId, excludeSlNo}, [&](const QSqlQuery& q) {
                         // The date part is dropped, because the query has already fixed the day
                         // and overlaps works on times of day.
                         const QTime rf = QDateTime::fromString(q.value(0).toString(), IsoFormat).time();
                         const QTime rt = QDateTime::fromString(q.value(1).toString(), IsoFormat).time();
                         if (overlaps(from, to, rf, rt))
                             found = true;
                     }))
        return std::nullopt;
    return found;
}

// The first check that fails decides the message and the box named with it, so the order of the
// checks is what the user meets. An empty refusal means the run passed. The names come first
// because the overlap check needs the ids of the item and the machine.
ProdLogRefusal ProductionLog::ValidateProductionLog(const ProdRunEntry& e, int modifying)
{
    const auto refuse = [](const QString& text, const QString& field) { return ProdLogRefusal{text, field}; };
    Sql sql(m_db);
    const std::optional<RunIds> ids = runIdsOf(sql, e);
    if (!ids)
        return refuse(sql.error(), QStringLiteral("txtMach"));
    if (ids->machine == 0)
        return refuse(QStringLiteral("Select an existing MACHINE ....."), QStringLiteral("txtMach"));
    if (ids->staff == 0)
        return refuse(QStringLiteral("Select an existing OPERATOR....."), QStringLiteral("txtOper"));
    if (ids->customer == 0)
        return refuse(QStringLiteral("Select a CUSTOMER ....."), QStringLiteral("txtCust"));
    if (ids->item == 0)
        return refuse(QStringLiteral("Select a ITEM/COMPONENT....."), QStringLiteral("txtItem"));
    // Only an empty box is refused here; a typed 0 is a quantity and goes on to the next check.
    if (e.qty.trimmed().isEmpty())
        return refuse(QStringLiteral("Enter the Quantity..."), QStringLiteral("txtQty"));
    // Empty or unreadable text counts as 0, so 10 produced with an empty reject box passes. Equal
    // figures pass too: 10 rejected of 10 is allowed, 12 of 10 is not.
    if (runValue(e.qty) < runValue(e.rejQty))
        return refuse(QStringLiteral("Rejected Qty cannot be more than Qty Produced..."), QStringLiteral("txtQty"));
    // Idle time equal to the available minutes is accepted; only more than that is refused.
    if (runValue(e.idle) > Decimal(prodcalc::availableMinutes(e.from, e.to)))
        return refuse(QStringLiteral("Your Total Idle Time should not Exceed the Total Available Time !!!"),
                      QStringLiteral("txtMachIdleTime"));
    const std::optional<bool> overlap = CheckTimeOverlap(ids->item, ids->machine, e.day, e.from, e.to, modifying);
    if (!overlap)
        return refuse(QStringLiteral("The production log could not be read."), QStringLiteral("dtpFrom"));
    // The flag lets the caller tell this refusal from the others without comparing texts, as its
    // message offers to show the timings already entered.
    if (*overlap) {
        ProdLogRefusal r = refuse(overlapText(), QStringLiteral("dtpFrom"));
        r.overlap = true;
        return r;
    }
    return {};
}

// A serial of 0 adds a run, any other value updates that run. The run, its key and its stoppage
// rows share one transaction, and every failure returns before the commit.
DocOutcome ProductionLog::save(const ProdRunEntry& e, int slNo)
{
    const bool adding = slNo == 0;
    Tx tx(m_db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // The statement object is a member used by both save and remove, so an error left by an
    // earlier call has to be cleared before this one reports its own.
    Sql& sql = m_writes;
    sql.clearError();
    // The names as shown, each refused by name (with its box) when another
    // workstation deleted it since.
    const auto named = [](const char* master, const QString& name, const char* box) {
        return NamedMaster{QLatin1String(master), name.trimmed(), name.trimmed(), -1, QLatin1String(box), RefBy::Name};
    };
    const DocOutcome gone = refuseMissingMasters(m_db, {named("Machine", e.machine, "txtMach"), named("staff", e.operatorName, "txtOper"),
                                                        named("Customer", e.customer, "txtCust"), named("Item", e.item, "txtItem")});
    if (!gone.ok())
        return gone;
    // The ids are looked up again inside the transaction, as those found during validation may be
    // out of date by now.
    const std::optional<RunIds> ids = runIdsOf(sql, e);
    if (!ids)
        return DocOutcome::failed(sql.error());
    // Stops a run from being stored with a 0 in place of a master's id.
    if (!ids->machine || !ids->staff || !ids->customer || !ids->item)
        return DocOutcome::refused(QStringLiteral("A machine, operator, customer or item of the run no longer exists."));
    if (adding) {
        const NewKey k = takeNewKey(m_db, QStringLiteral("DailyProd"), QStringLiteral("SlNo"));
        if (!k.ok())
            return DocOutcome::failed(k.error);
        slNo = k.key;
    }
    const QString day = storedDayText(e.day);
    // Rebuilding the times from hour and minute sets the seconds to zero. Both ends carry the day
    // of the run, so a run from 22:00 to 06:00 is stored with a ToHr earlier than its FromHr;
    // readers must go by the time of day.
    const QString from = QDateTime(e.day, QTime(e.from.hour(), e.from.minute())).toString(IsoFormat);
    const QString to = QDateTime(e.day, QTime(e.to.hour(), e.to.minute())).toString(IsoFormat);
    const Decimal hrs = prodcalc::CalcShiftHours(e.from, e.to).rounded(2);
    // These 17 values stand in the column order both statements share. The insert puts the serial
    // in front and the category behind, which makes its 19 placeholders; a new column has to be
    // added to the list and to both statements at the same position.
    const QVariantList values{day,
                              ids->machine,
                              from,
                              to,
                              hrs.toDouble(),
                              ids->staff,
                              ids->customer,
                              ids->item,
                              runValue(e.target).toDouble(),
                              runValue(e.fullTarget).toDouble(),
                              runValue(e.qty).toDouble(),
                              runValue(e.rejQty).toDouble(),
                              runValue(e.idle).toDouble(),
                              runPercent(e.workEff).toDouble(),
                              runPercent(e.bonusEff).toDouble(),
                              storedReason(e.rejReason),
                              runText(e.remarks)};
    // A category of blanks alone counts as empty and is bound as NULL: the insert stores that
    // NULL, while COALESCE in the update passes over it. Other texts are cut to 100 characters.
    const QString category = e.category.trimmed();
    if (adding) {
        QVariantList v = values;
        v.prepend(slNo);
        v.append(category.isEmpty() ? QVariant() : QVariant(e.category.left(100)));
        if (!sql.exec(QString("INSERT INTO DailyProd (SlNo, ProdDateT, Machine, FromHr, ToHr, Hrs, Staff, Customer, ItemId, "
                                     "TargQty, FullTargQty, Qty, RejQty, MachIdleTime, workEff, BonusEff, RejReason, Remarks, "
                                     "category) VALUES (") + placeholders(19) + QLatin1Char(')'),
                      v))
            return DocOutcome::failed(sql.error());
    } else {
        // An emptied category keeps the stored one.
        QVariantList v = values;
        v.append(category.isEmpty() ? QVariant() : QVariant(e.category.left(100)));
        // The serial goes last because the WHERE clause holds the last placeholder.
        v.append(slNo);
        if (!sql.exec(QStringLiteral("UPDATE DailyProd SET ProdDateT = ?, Machine = ?, FromHr = ?, ToHr = ?, Hrs = ?, Staff = ?, "
                                     "Customer = ?, ItemId = ?, TargQty = ?, FullTargQty = ?, Qty = ?, RejQty = ?, "
                                     "MachIdleTime = ?, workEff = ?, BonusEff = ?, RejReason = ?, Remarks = ?, "
                                     "category = COALESCE(?, category) WHERE SlNo = ?"),
                      v))
            return DocOutcome::failed(sql.error());
        // No row changed means the run is gone. This has to be found out before the stoppage rows
        // are written, or they would be left without a run.
        if (sql.rowsAffected() == 0)
            return DocOutcome::deletedElsewhere(slNo);
    }
    // The stoppage rows are replaced as a whole, so a type no longer entered disappears without
    // being compared with what was stored.
    if (!sql.exec(QStringLiteral("DELETE FROM dailyProdSub WHERE DailyProdSlNo = ?"), {slNo}))
        return DocOutcome::failed(sql.error());
    for (const auto& row : e.stoppage)
        if (!sql.exec(QStringLiteral("INSERT INTO dailyProdSub (DailyProdSlNo, SlNo, idleHrs) VALUES (?, ?, ?)"),
                      {slNo, row.first, runValue(row.second).rounded(2).toDouble()}))
            return DocOutcome::failed(sql.error());
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(slNo);
}

// The run goes with its stoppage rows, and its serial is never proposed again.
DocOutcome ProductionLog::remove(int slNo)
{
    Tx tx(m_db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    Sql& sql = m_writes;
    sql.clearError();
    if (!sql.exec(QStringLiteral("DELETE FROM DailyProd WHERE SlNo = ?"), {slNo}))
        return DocOutcome::failed(sql.error());
    // Leaves before the serial is retired when there was no run to delete.
    if (sql.rowsAffected() == 0)
        return DocOutcome::deletedElsewhere(slNo);
    if (!sql.exec(QStringLiteral("DELETE FROM dailyProdSub WHERE DailyProdSlNo = ?"), {slNo}))
        return DocOutcome::failed(sql.error());
    QString why;
    // Retiring the serial inside the same transaction means the deletion and the retirement are
    // committed together or not at all.
    if (!retireKey(m_db, QStringLiteral("DailyProd"), slNo, &why))
        return DocOutcome::failed(why);
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(slNo);
}

std::optional<QList<int>> ProductionLog::runsOf(const QDate& day, QString* error)
{
    // A day without runs gives an empty list, not nullopt. The day is matched as text, so it must
    // be built by storedDayText just as save builds it.
    QList<int> out;
    Sql sql(m_db);
    if (!sql.forEach(QStringLiteral("SELECT SlNo FROM DailyProd WHERE ProdDateT = ? ORDER BY SlNo"), {storedDayText(day)},
                     [&](const QSqlQuery& q) { out.append(q.value(0).toInt()); })) {
        if (error)
            *error = sql.error();
        return std::nullopt;
    }
    return out;
}

std::optional<ProdRun> ProductionLog::load(int slNo, QString* error)
{
    std::optional<ProdRun> run;
    Sql sql(m_db);
    const auto fail = [&]() -> std::optional<ProdRun> {
        if (error)
            *error = sql.error();
        return std::nullopt;
    };
    // The left joins keep a run loadable after its machine, operator, customer or item was
    // deleted; the name then comes back empty. The fields below are read by position, so a column
    // inserted in the middle shifts every index after it.
    if (!sql.forEach(QStringLiteral("SELECT d.SlNo, d.ProdDateT, d.FromHr, d.ToHr, m.MachName, s.StaffName, c.CustName, i.ItemCode, "
                                    "i.CycleTime, d.FullTargQty, d.TargQty, d.Qty, d.RejQty, d.MachIdleTime, d.workEff, "
                                    "d.BonusEff, d.RejReason, d.category, d.Remarks FROM DailyProd d "
                                    "LEFT JOIN Machine m ON m.MachId = d.Machine LEFT JOIN staff s ON s.StaffId = d.Staff "
                                    "LEFT JOIN Customer c ON c.CustId = d.Customer LEFT JOIN Item i ON i.ItemId = d.ItemId "
                                    "WHERE d.SlNo = ?"),
                     {slNo}, [&](const QSqlQuery& q) {
                         ProdRun r;
                         r.slNo = q.value(0).toInt();
                         r.day = storedDate(q.value(1));
                         r.from = QDateTime::fromString(q.value(2).toString(), IsoFormat);
                         r.to = QDateTime::fromString(q.value(3).toString(), IsoFormat);
                         r.machine = q.value(4).toString().trimmed();
                         r.operatorName = q.value(5).toString().trimmed();
                         r.customer = q.value(6).toString().trimmed();
                         r.item = q.value(7).toString().trimmed();
                         r.cycleTime = Decimal::fromVariant(q.value(8));
                         r.fullTarget = Decimal::fromVariant(q.value(9));
                         r.target = Decimal::fromVariant(q.value(10));
                         r.qty = Decimal::fromVariant(q.value(11));
                         r.rejQty = Decimal::fromVariant(q.value(12));
                         r.idle = Decimal::fromVariant(q.value(13));
                         r.workEff = Decimal::fromVariant(q.value(14));
                         r.bonusEff = Decimal::fromVariant(q.value(15));
                         // Unlike the remarks, the reason is not trimmed, so it still carries the
                         // blank that storedReason appended.
                         r.rejReason = q.value(16).toString();
                         r.category = q.value(17).toString();
                         r.remarks = q.value(18).toString().trimmed();
                         run = r;
                     }))
        return fail();
    // The query succeeded but found no row, so the error says the run was deleted, where fail()
    // would pass on an SQL error that does not exist.
    if (!run) {
        if (error)
            *error = DocOutcome::deletedElsewhereText();
        return std::nullopt;
    }
    // Each stored row goes to its own type by serial, whatever gaps the types have.
    if (!sql.forEach(QStringLiteral("SELECT SlNo, idleHrs FROM dailyProdSub WHERE DailyProdSlNo = ? ORDER BY SlNo"), {slNo},
                     [&](const QSqlQuery& q) { run->stoppage.insert(q.value(0).toInt(), Decimal::fromVariant(q.value(1))); }))
        return fail();
    return run;
}

std::optional<QStringList> ProductionLog::categories()
{
    QStringList out;
    Sql sql(m_db);
    // The comparison also drops rows whose category is NULL, since TRIM of NULL is NULL and never
    // differs from a text.
    if (!sql.forEach(QStringLiteral("SELECT DISTINCT category FROM DailyProd WHERE TRIM(category) <> '' ORDER BY category"), {},
                     [&](const QSqlQuery& q) { out.append(q.value(0).toString()); }))
        return std::nullopt;
    return out;
}

std::optional<QStringList> ProductionLog::pendingOperators(const QDate& day)
{
    QStringList out;
    Sql sql(m_db);
    // An operator is anyone with OPERATOR somewhere in Desig, such as SENIOR OPERATOR, and StatusC
    // 1. A single run on the day, on whatever machine, takes the person off the list.
    if (!sql.forEach(QStringLiteral("SELECT StaffName FROM staff s WHERE Desig LIKE '%OPERATOR%' AND StatusC = 1 AND NOT EXISTS "
                                    "(SELECT 1 FROM DailyProd d WHERE d.Staff = s.StaffId AND d.ProdDateT = ?) ORDER BY StaffName"),
                     {storedDayText(day)}, [&](const QSqlQuery& q) { out.append(q.value(0).toString().trimmed()); }))
        return std::nullopt;
    return out;
}

std::optional<QList<RunWindow>> ProductionLog::machineRuns(const QDate& day, const QString& machine)
{
    QList<RunWindow> out;
    Sql sql(m_db);
    // An unknown machine name makes the inner query NULL, which equals no row, so the result is an
    // empty list and not an error.
    if (!sql.forEach(QStringLiteral("SELECT FromHr, ToHr FROM DailyProd WHERE ProdDateT = ? AND Machine = "
                                    "(SELECT MIN(MachId) FROM Machine WHERE TRIM(MachName) = ? COLLATE NOCASE) ORDER BY SlNo"),
                     {storedDayText(day), machine.trimmed()}, [&](const QSqlQuery& q) {
                         out.append({QDateTime::fromString(q.value(0).toString(), IsoFormat),
                                     QDateTime::fromString(q.value(1).toString(), IsoFormat)});
                     }))
        return std::nullopt;
    return out;
}

std::optional<Decimal> ProductionLog::cycleTime(const QString& itemCode)
{
    Sql sql(m_db);
    // Of several items with the same code the lowest ItemId is taken, the same one runIdsOf picks,
    // so the cycle time belongs to the item the run is saved with.
    const QVariant v = sql.scalar(QStringLiteral("SELECT CycleTime FROM Item WHERE TRIM(ItemCode) = ? COLLATE NOCASE ORDER BY ItemId LIMIT 1"),
                                  {itemCode.trimmed()});
    if (sql.failed())
        return std::nullopt;
    return Decimal::fromVariant(v);
}

} // namespace velto
