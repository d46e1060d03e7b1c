/*
 * Works out the machine sheet cell by cell and stores whole sheets in PlanProdCapa. After an edit,
 * the calculating functions read numbers from the row's cells, fall back to the nearest filled row
 * above for days, quantity and quantity a day, and write results back as text. Because later steps
 * read those texts, C must be settled before F, and F before I, J and K. The row checks change
 * nothing. Saving and deleting write inside one transaction and keep a refusal apart from a
 * database failure that was already reported.
 */
#include "planning/capacity.h"

#include "core/platform/clsprod.h"
#include "core/platform/keymarks.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"

#include <QDate>
#include <QSqlQuery>

namespace velto::planning {

namespace {

QDate sheetDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString capPlain(const Decimal& d) { return d.toPlainString(); }

// A refusal leaves reported false, so the caller still has to show the text.
CapacityWrite capRefused(const QString& why)
{
    CapacityWrite w;
    w.error = why;
    return w;
}

// The failure must already be with p, because the text is taken from lastError().
CapacityWrite capFailed(clsProd& p)
{
    CapacityWrite w;
    w.error = p.lastError();
    w.reported = true;
    return w;
}

void blank(CapacityCells& s, int row, std::initializer_list<int> cols)
{
    for (int c : cols)
        s.setText(row, c, QString());
}

// J and K from I and H as now shown.
void differenceAndExtra(CapacityCells& s, int row, const Decimal& eS, const Decimal& cS)
{
    const Decimal i = capValue(s, row, CapI), h = capValue(s, row, CapH);
    const Decimal j = difference(eS, i, h, cS);
    s.setText(row, CapJ, capPlain(j));
    s.setText(row, CapK, capPlain(extraDays(j, h)));
}

} // namespace

void CapacityRows::setText(int row, int col, const QString& text)
{
    // Rows and cells are added up to the target, so a write past the end works; text() answers an
    // empty string for a cell not there yet.
    while (rows.size() <= row)
        rows << QStringList();
    QStringList& r = rows[row];
    while (r.size() <= col)
        r << QString();
    r[col] = text;
}

std::optional<int> plannedDays(const QString& a, const QString& b)
{
    const QDate from = sheetDate(a), to = sheetDate(b);
    if (!from.isValid() || !to.isValid() || from > to)
        return std::nullopt;
    // Both end days count: 01/03/2024 to 05/03/2024 is 4 days apart and gives 5, and a single day
    // gives 1.
    return int(from.daysTo(to)) + 1;
}

Decimal qtyPerDay(const Decimal& e, const Decimal& cStar) { return roundHalfEven(e / cStar, 4); }

Decimal machinesNeeded(const Decimal& fStar, const Decimal& h, int places) { return roundHalfEven(fStar / h, places); }

Decimal pcsPerDay(const Decimal& fStar, const Decimal& i) { return roundHalfEven(fStar / i, 0); }

Decimal difference(const Decimal& eStar, const Decimal& i, const Decimal& h, const Decimal& cStar)
{
    return roundHalfEven(eStar - i * h * cStar, 0);
}

Decimal extraDays(const Decimal& j, const Decimal& h) { return roundHalfEven(j / h, 0); }

Decimal capValue(const CapacityCells& s, int row, int col)
{
    // Blank, unreadable and zero cells all come back as 0, so a check that must tell them apart
    // has to look at the text itself.
    const Decimal d = parseNumber(s.text(row, col).trimmed());
    return d.isValid() ? d : Decimal();
}

std::optional<Decimal> cStar(const CapacityCells& s, int row)
{
    // The search starts at the row itself. The min keeps a row past the end inside the sheet, and
    // on an empty sheet the loop does not run.
    for (int r = std::min(row, s.rowCount() - 1); r >= 0; --r)
        if (const Decimal c = capValue(s, r, CapC); c > Decimal())
            return roundHalfEven(c, 0);
    return std::nullopt;
}

std::optional<Decimal> eStar(const CapacityCells& s, int row)
{
    // A negative E also ends the search, whereas cStar passes over negative days.
    for (int r = std::min(row, s.rowCount() - 1); r >= 0; --r)
        if (const Decimal e = capValue(s, r, CapE); !e.isZero())
            return roundHalfEven(e, 0);
    return std::nullopt;
}

std::optional<Decimal> fStar(const CapacityCells& s, int row)
{
    // F is returned as the cell holds it, without rounding to a whole, so calcPerDay must have
    // filled it first.
    for (int r = std::min(row, s.rowCount() - 1); r >= 0; --r)
        if (const Decimal f = capValue(s, r, CapF); !f.isZero())
            return f;
    return std::nullopt;
}

QString itemAbove(const CapacityCells& s, int row)
{
    for (int r = std::min(row, s.rowCount() - 1); r >= 0; --r)
        if (const QString d = s.text(r, CapD).trimmed(); !d.isEmpty())
            return d;
    return QString();
}

void calcDays(CapacityCells& s, int row)
{
    // An invalid period clears C instead of keeping the old count; cStar then takes the days from
    // a row above.
    const auto days = plannedDays(s.text(row, CapA), s.text(row, CapB));
    s.setText(row, CapC, days ? QString::number(*days) : QString());
}

void calcPerDay(CapacityCells& s, int row, bool formatted)
{
    // E comes from this row only, not from eStar: a row that continues the item above keeps F
    // blank and gets its quantity a day through fStar.
    const Decimal e = capValue(s, row, CapE);
    const auto c = cStar(s, row);
    if (e.isZero() || !c) {
        s.setText(row, CapF, QString());
        return;
    }
    const Decimal f = qtyPerDay(e, *c);
    // A tiny quantity can round to nothing: 1 piece over 30000 days is 0.0000 at four places, and
    // the cell is then blanked.
    if (!(f > Decimal()))
        s.setText(row, CapF, QString());
    else
        s.setText(row, CapF, formatted ? f.toString(4) : capPlain(f));
}

void calcCapacityRow(CapacityCells& s, int row)
{
    const auto c = cStar(s, row);
    if (!c)
        return;
    const Decimal h = capValue(s, row, CapH);
    const auto f = fStar(s, row);
    const auto e = eStar(s, row);
    if (!(h > Decimal()) || !f || !e) {
        blank(s, row, {CapI, CapJ, CapK});
        return;
    }
    s.setText(row, CapI, capPlain(machinesNeeded(*f, h, 1)));
    differenceAndExtra(s, row, *e, *c);
}

void afterPcsTyped(CapacityCells& s, int row)
{
    const Decimal h = capValue(s, row, CapH);
    // Zero is handled before the values from above are looked up, so clearing H always clears the
    // results. A negative H or a missing value leaves the row as it was.
    if (h.isZero()) {
        blank(s, row, {CapI, CapJ, CapK});
        return;
    }
    const auto f = fStar(s, row);
    const auto e = eStar(s, row);
    const auto c = cStar(s, row);
    if (!(h > Decimal()) || !f || !e || !c)
        return;
    // Whole machines this time: F* 100 with H 30 gives I 3, so with E* 1000 and C* 10, J is 1000 -
    // 900 = 100 and K is 3.
    s.setText(row, CapI, capPlain(machinesNeeded(*f, h, 0)));
    differenceAndExtra(s, row, *e, *c);
}

void afterMachinesTyped(CapacityCells& s, int row)
{
    const Decimal i = capValue(s, row, CapI);
    if (i.isZero()) {
        const bool hZero = capValue(s, row, CapH).isZero();
        blank(s, row, {CapH, CapJ, CapK});
        if (hZero)
            s.setText(row, CapI, QString());
        return;
    }
    const auto f = fStar(s, row);
    const auto e = eStar(s, row);
    const auto c = cStar(s, row);
    if (!(i > Decimal()) || !f || !e || !c)
        return;
    // With F* 100 and I 3, H becomes 33; for E* 1000 and C* 10, J is then 1000 - 990 = 10 and K 0.
    const Decimal h = pcsPerDay(*f, i);
    s.setText(row, CapH, capPlain(h));
    if (h.isZero()) {
        // No pieces from these machines: the whole quantity is left over, and K,
        // which would divide by H, stays as it was.
        s.setText(row, CapJ, capPlain(difference(*e, i, h, *c)));
        return;
    }
    differenceAndExtra(s, row, *e, *c);
}

bool datesPass(const CapacityCells& s, int row)
{
    const QString a = s.text(row, CapA).trimmed(), b = s.text(row, CapB).trimmed();
    // Only two blank dates may borrow the period from above; one date alone goes on to plannedDays
    // and fails there.
    if (a.isEmpty() && b.isEmpty())
        return cStar(s, row).has_value();
    return plannedDays(a, b).has_value();
}

bool itemPasses(const CapacityCells& s, int row, const std::function<bool(const QString&)>& isItem)
{
    const QString d = s.text(row, CapD).trimmed();
    if (!d.isEmpty() && !isItem(d))
        return false;
    // A quantity needs the item code in its own row, even when a row above names an item.
    if (d.isEmpty() && !s.text(row, CapE).trimmed().isEmpty())
        return false;
    return !itemAbove(s, row).isEmpty();
}

RowCheck checkCapacityRow(const CapacityCells& s, int row, int col, const std::function<bool(const QString&)>& isItem,
                          const std::function<bool(const QString&)>& isProcess)
{
    // The checks add up as the cell moves right: a cell in G is tested for dates and item, but the
    // process itself only from H on. The first failure decides the message and the column.
    if (col >= CapD && !datesPass(s, row))
        return {QStringLiteral("FromDate or ToDate is not a valid Date"), CapA};
    if (col >= CapE && !itemPasses(s, row, isItem))
        return {QStringLiteral("Item Does not exist"), CapD};
    if (col >= CapH) {
        const QString g = s.text(row, CapG).trimmed();
        if (g.isEmpty() || !isProcess(g))
            return {QStringLiteral("Process Does not exist"), CapG};
    }
    // A row naming its own item must also have its own E; otherwise eStar would quietly use the
    // quantity of an item above.
    const bool dFilledEBlank = !s.text(row, CapD).trimmed().isEmpty() && s.text(row, CapE).trimmed().isEmpty();
    if ((col == CapI && !eStar(s, row)) || (col > CapE && dFilledEBlank))
        return {QStringLiteral("Scheduled Qty not specified"), CapE};
    return {};
}

bool isEmptyCapacityRow(const CapacityCells& s, int row)
{
    for (int c = 0; c < CapacityCols; ++c) {
        const QString t = s.text(row, c).trimmed();
        if (t.isEmpty())
            continue;
        // A text such as 0.00 still counts as empty, while one that is not a number makes the row
        // filled.
        const Decimal d = parseNumber(t);
        if (!d.isValid() || !d.isZero())
            return false;
    }
    return true;
}

QString clipSafe(const QString& text)
{
    QString t = text;
    // The characters are dropped, not replaced by a blank, so the words on both sides of a tab
    // join up.
    t.remove(QLatin1Char('\t'));
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

// ---- the stored sheets --------------------------------------------------------------------

std::optional<QList<int>> capacityPlanIds(clsProd& p)
{
    QList<int> ids;
    Sql sql(p.dbconnection);
    if (!sql.forEach(QStringLiteral("SELECT PlanId FROM PlanProdCapa ORDER BY PlanId"), {},
                     [&](const QSqlQuery& q) { ids << q.value(0).toInt(); })) {
        p.reportFailure(sql.error());
        return std::nullopt;
    }
    return ids;
}

std::optional<CapacityPlan> readCapacityPlan(clsProd& p, int id)
{
    CapacityPlan plan;
    // The id stays 0 unless a row is read, which is how the caller sees that the sheet is not
    // there.
    plan.id = 0;
    Sql sql(p.dbconnection);
    if (!sql.forEach(QStringLiteral("SELECT PlanId, Details, FlexRows FROM PlanProdCapa WHERE PlanId = ?"), {id},
                     [&](const QSqlQuery& q) {
                         plan.id = q.value(0).toInt();
                         plan.details = q.value(1).toString();
                         plan.flexRows = q.value(2).toInt();
                     })) {
        p.reportFailure(sql.error());
        return std::nullopt;
    }
    return plan;
}

CapacityWrite saveCapacityPlan(clsProd& p, const CapacityPlan& plan, bool modify)
{
    if (plan.flexRows < 3)
        return capRefused(QStringLiteral("Production Capacity not Planned"));
    Tx tx(p);
    if (!tx.ok())
        return capFailed(p);
    int id = plan.id;
    if (modify) {
        // A false answer from chk_rec_exst can mean no row or a failed query; comparing the
        // failure count before and after tells the two apart.
        const quint64 before = p.failures();
        const bool there = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM PlanProdCapa WHERE PlanId = ?"), {id});
        if (p.failures() != before)
            return capFailed(p);
        if (!there)
            return capRefused(QStringLiteral("This sheet no longer exists (it was deleted on another workstation): "
                                             "nothing was stored."));
        // A database error has been shown and logged by clsProd already.
        if (!p.updateOne(QStringLiteral("UPDATE PlanProdCapa SET Details = ?, FlexRows = ? WHERE PlanId = ?"),
                         {plan.details, plan.flexRows, id}))
            return capFailed(p);
    } else {
        // The key is taken inside the transaction that inserts the row. Its error is not yet with
        // p, so it is reported before capFailed reads lastError().
        const NewKey k = takeNewKey(p.dbconnection, QStringLiteral("PlanProdCapa"), QStringLiteral("PlanId"));
        if (!k.ok()) {
            p.reportFailure(k.error);
            return capFailed(p);
        }
        id = k.key;
        if (!p.update_rec(QStringLiteral("INSERT INTO PlanProdCapa (PlanId, Details, FlexRows) VALUES (?, ?, ?)"),
                          {id, plan.details, plan.flexRows}))
            return capFailed(p);
    }
    if (!tx.commit())
        return capFailed(p);
    CapacityWrite w;
    w.ok = true;
    w.id = id;
    return w;
}

CapacityWrite deleteCapacityPlan(clsProd& p, int id)
{
    Tx tx(p);
    if (!tx.ok())
        return capFailed(p);
    if (!p.update_rec(QStringLiteral("DELETE FROM PlanProdCapa WHERE PlanId = ?"), {id}))
        return capFailed(p);
    // A sheet another workstation deleted meanwhile is not "Deleted" here.
    if (p.rowsAffected() != 1)
        return capRefused(QStringLiteral("This sheet no longer exists (it was deleted on another workstation)."));
    QString why;
    // The key is retired in the same transaction, so a failure here returns before the deletion is
    // committed.
    if (!retireKey(p.dbconnection, QStringLiteral("PlanProdCapa"), id, &why)) {
        p.reportFailure(why);
        return capFailed(p);
    }
    if (!tx.commit())
        return capFailed(p);
    CapacityWrite w;
    w.ok = true;
    w.id = id;
    return w;
}

} // namespace velto::planning
