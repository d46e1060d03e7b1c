/*
 * Calculates a cost estimate from material sizes, rates and process amounts, and reads, stores and
 * deletes estimates. One row of Estimate holds the texts and figures, and EstimateSub holds a row
 * per process. Two column tables tie column names to record members and drive the select, insert
 * and update alike, so names and values must be walked in the same order. Saving does not
 * recalculate: it stores the figures it is given, after checking them and, inside the transaction,
 * the masters they refer to. Saving and deleting keep both tables in step by committing them
 * together.
 */
#include "planning/estimate.h"

#include "core/platform/clsprod.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/recordset.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"

namespace velto::planning {

namespace {

const Decimal Million(1000000);
const Decimal Hundred(100);

// Texts are kept trimmed with one blank after them, so an empty box is one blank.
QString stored(const QString& s) { return s.trimmed() + QLatin1Char(' '); }

// The number columns in table order, with their members.
struct NumCol {
    const char* name;
    // A pointer to member lets one loop read or fill the same field of whichever record it is
    // given.
    Decimal EstimateRecord::*member;
};
// A new number column needs an entry here, a member in EstimateRecord and a column in the table;
// the loops that build and read the SQL then pick it up.
const NumCol NumCols[] = {
    {"Qty", &EstimateRecord::qty},
    {"RmthSQR", &EstimateRecord::rmthSqr},     {"RmlenSQR", &EstimateRecord::rmlenSqr},
    {"RmwdSQR", &EstimateRecord::rmwdSqr},     {"DenSQR", &EstimateRecord::denSqr},
    {"RmkgSQR", &EstimateRecord::rmkgSqr},     {"RmrateSQR", &EstimateRecord::rmrateSqr},
    {"RmcostSQR", &EstimateRecord::rmcostSqr}, {"RmdiaRND", &EstimateRecord::rmdiaRnd},
    {"RmlenRND", &EstimateRecord::rmlenRnd},   {"DensityRND", &EstimateRecord::densityRnd},
    {"RmkgRND", &EstimateRecord::rmkgRnd},     {"RmrateRND", &EstimateRecord::rmrateRnd},
    {"RmcostRND", &EstimateRecord::rmcostRnd}, {"totalrmcost", &EstimateRecord::totalrmcost},
    {"conv", &EstimateRecord::conv},           {"totalcost", &EstimateRecord::totalcost},
    {"Overp", &EstimateRecord::overp},         {"Marp", &EstimateRecord::marp},
    {"Riskp", &EstimateRecord::riskp},         {"Over", &EstimateRecord::over},
    {"Mar", &EstimateRecord::mar},             {"Risk", &EstimateRecord::risk},
    {"grand", &EstimateRecord::grand},
};
struct TextCol {
    const char* name;
    QString EstimateRecord::*member;
};
const TextCol TextCols[] = {
    {"Sno", &EstimateRecord::sno},         {"Contact", &EstimateRecord::contact},
    {"Dat", &EstimateRecord::dat},         {"TypeofWork", &EstimateRecord::typeOfWork},
    {"MtlSQR", &EstimateRecord::mtlSqr},   {"FnsizeSQR", &EstimateRecord::fnsizeSqr},
    {"MtlRND", &EstimateRecord::mtlRnd},   {"FnsizeRND", &EstimateRecord::fnsizeRnd},
};

// Gives the column list for the SQL: the two ids, then the texts, then the numbers. columnValues
// and readEstimate follow exactly this order, and a change to one alone would put values into the
// wrong columns.
QStringList columnNames()
{
    QStringList c{QStringLiteral("ItemId"), QStringLiteral("CustId")};
    for (const TextCol& t : TextCols)
        c << QLatin1String(t.name);
    for (const NumCol& n : NumCols)
        c << QLatin1String(n.name);
    return c;
}

QVariantList columnValues(const EstimateRecord& r)
{
    // The estimate's own id is left out because its place differs: saveEstimate puts it first for
    // an insert and last, for the WHERE, in an update.
    QVariantList v{r.itemId, r.custId};
    for (const TextCol& t : TextCols)
        v << stored(r.*(t.member));
    for (const NumCol& n : NumCols)
        v << (r.*(n.member)).toVariant();
    return v;
}

EstimateWrite refused(const QString& why)
{
    EstimateWrite w;
    w.error = why;
    return w;
}

// Takes its text from lastError(), so an error that did not come through p has to be passed to
// reportFailure first.
EstimateWrite failed(clsProd& p)
{
    EstimateWrite w;
    w.error = p.lastError();
    w.reported = true;
    return w;
}

} // namespace

QString EstimateFigures::refusal() const
{
    return Decimal::firstRefusal({rmkg, rmcost, rmKg, rmCost, rmTotal, conv, total, over, mar, risk, grand});
}

Decimal subTot(const QList<Decimal>& amounts)
{
    Decimal sum;
    for (const Decimal& a : amounts)
        sum += a;
    // Rounding happens once, on the sum: 1.004 + 1.004 gives 2.01, where rounding each amount
    // first would give 2.00. An empty list gives 0.
    return roundHalfEven(sum, 2);
}

EstimateFigures calcEstimate(const EstimateInput& in)
{
    EstimateFigures f;
    // The flat piece's weight is rounded before it is priced: 100 x 10 x 50 x 7.85 / 1000000 =
    // 0.3925 becomes 0.39, and at a rate of 60 the cost is 23.40, not 23.55.
    f.rmkg = roundHalfEven(in.rmlen * in.rmth * in.rmwd * in.den / Million, 2);
    // The firm's sheets take 3.14 for pi, and the weight is not rounded.
    f.rmKg = Decimal::fromRaw(3140000) * in.rmdia * in.rmdia / Decimal(4) * in.rmLen * in.density / Million;
    f.rmcost = roundHalfEven(in.rmrate * f.rmkg, 2);
    // Only the cost is rounded for the round piece: diameter 50, length 100 and density 7.85 weigh
    // about 1.5406, which at a rate of 60 costs 92.43.
    f.rmCost = roundHalfEven(in.rmRate * f.rmKg, 2);
    f.rmTotal = f.rmcost + f.rmCost;
    f.conv = subTot(in.amounts);
    f.total = f.rmTotal + f.conv;
    // The three percentages are each taken of the same total and do not build on one another: a
    // total of 200 with 10, 5 and 2 per cent adds 20, 10 and 4, for a grand total of 234. Only the
    // grand total is rounded here.
    f.over = f.total * in.overp / Hundred;
    f.mar = f.total * in.marp / Hundred;
    f.risk = f.total * in.riskp / Hundred;
    f.grand = roundHalfEven(f.over + f.mar + f.risk + f.total, 2);
    return f;
}

// An empty result with *missing false is a failed read; with *missing true there is no such
// estimate. Both pointers may be null. When only the process lines fail, the record still comes
// back, with *linesFailed set and no processes.
std::optional<EstimateRecord> readEstimate(clsProd& p, int id, bool* missing, bool* linesFailed)
{
    if (missing)
        *missing = false;
    if (linesFailed)
        *linesFailed = false;
    Recordset rs;
    if (!p.openSet(rs, QStringLiteral("SELECT Id, %1 FROM Estimate WHERE Id = ?").arg(columnNames().join(QStringLiteral(", "))),
                   {id}))
        return std::nullopt;
    rs.MoveFirst();
    if (rs.atEnd()) {
        if (missing)
            *missing = true;
        return std::nullopt;
    }
    EstimateRecord r;
    // The counter runs through the selected columns in order, Id first and then the order of
    // columnNames, so these reads must not be rearranged.
    int c = 0;
    r.id = rs.value(c++).toInt();
    r.itemId = rs.value(c++).toInt();
    r.custId = rs.value(c++).toInt();
    for (const TextCol& t : TextCols)
        r.*(t.member) = rs.value(c++).toString().trimmed();
    for (const NumCol& n : NumCols)
        r.*(n.member) = Decimal::fromVariant(rs.value(c++));

    Recordset lines;
    // The process name comes from a subselect, so a line whose process is gone from ProcessId is
    // still read, with an empty name; an inner join would drop it.
    if (!p.openSet(lines,
                   QStringLiteral("SELECT s.ProcId, s.HrlyRate, s.Hrs, (SELECT ProcName FROM ProcessId WHERE ProcID = s.ProcId) "
                                  "FROM EstimateSub s WHERE s.Id = ? ORDER BY s.ProcId"),
                   {id})) {
        // The caller has to heed this flag: saving such a record back with modify would delete the
        // stored lines and put none in their place.
        if (linesFailed)
            *linesFailed = true;
        return r;
    }
    for (lines.MoveFirst(); !lines.atEnd(); lines.MoveNext())
        r.processes << EstimateProcess{lines.value(0).toInt(), Decimal::fromVariant(lines.value(1)),
                                       Decimal::fromVariant(lines.value(2)), lines.value(3).toString().trimmed()};
    return r;
}

std::optional<QList<int>> estimateIds(clsProd& p)
{
    Recordset rs;
    if (!p.openSet(rs, QStringLiteral("SELECT Id FROM Estimate ORDER BY Id")))
        return std::nullopt;
    QList<int> ids;
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
        ids << rs.value(0).toInt();
    return ids;
}

std::optional<int> estimateOfItem(clsProd& p, int itemId)
{
    Recordset rs;
    if (!p.openSet(rs, QStringLiteral("SELECT Id FROM Estimate WHERE ItemId = ? ORDER BY Id"), {itemId}))
        return std::nullopt;
    rs.MoveFirst();
    // An item without an estimate gives 0, unlike the nullopt of a failed read. With several
    // estimates the lowest id is taken.
    return rs.atEnd() ? 0 : rs.value(0).toInt();
}

bool latestPercentages(clsProd& p, Decimal* overp, Decimal* marp, Decimal* riskp)
{
    Recordset rs;
    // On an empty table MAX(Id) is NULL and matches no row, so the result is false, just as after
    // a failed read. In both cases the three targets keep their values, which lets the caller set
    // defaults beforehand.
    if (!p.openSet(rs, QStringLiteral("SELECT Overp, Marp, Riskp FROM Estimate WHERE Id = (SELECT MAX(Id) FROM Estimate)")))
        return false;
    rs.MoveFirst();
    if (rs.atEnd())
        return false;
    *overp = Decimal::fromVariant(rs.value(0));
    *marp = Decimal::fromVariant(rs.value(1));
    *riskp = Decimal::fromVariant(rs.value(2));
    return true;
}

EstimateWrite saveEstimate(clsProd& p, const EstimateRecord& rec, bool modify)
{
    // Every figure to be stored is tested before the comparisons below use it. The product of rate
    // and hours is tested as well, since it can be out of range when both factors are fine.
    QList<Decimal> figures;
    for (const NumCol& n : NumCols)
        figures << rec.*(n.member);
    for (const EstimateProcess& l : rec.processes)
        figures << l.rate << l.hrs << l.rate * l.hrs;
    for (const Decimal& d : figures)
        if (!d.isValid())
            return refused(d.refusal());
    // The screen's own refusals hold for every caller.
    if (rec.custId <= 0)
        return refused(QStringLiteral("Please select the Customer Name"));
    if (rec.itemId <= 0)
        return refused(QStringLiteral("Please Enter the Valid Drawing Number "));
    if (!(rec.qty > Decimal()))
        return refused(QStringLiteral("Please Enter the Quantity"));
    if (rec.grand.isZero())
        return refused(QStringLiteral(" Grand Total Should Not be  Zero !!!"));

    Tx tx(p);
    if (!tx.ok())
        return failed(p);
    // Taken before the checks, so that a later false from chk_rec_exst can be told from a failed
    // query by a changed count.
    const quint64 before = p.failures();
    // Checked again under the write lock: another workstation may have deleted the
    // item, the customer, a process or the estimate since the screen showed them.
    QList<NamedMaster> named{{QStringLiteral("Item"), rec.itemId, rec.itemShown, -1, QStringLiteral("item")},
                             {QStringLiteral("Customer"), rec.custId, rec.custShown, -1, QStringLiteral("customer")}};
    // Only lines with an amount above zero are checked, the same test that decides below which
    // lines are stored; the two conditions must stay alike, or a line could be written with its
    // process unchecked.
    for (int i = 0; i < rec.processes.size(); ++i)
        if (rec.processes[i].rate * rec.processes[i].hrs > Decimal())
            named << NamedMaster{QStringLiteral("ProcessId"), rec.processes[i].procId, rec.processes[i].name, i, QString()};
    // Two outcomes stop the save: a missing master is a refusal the caller still has to show,
    // while a failed lookup is reported here and returned as a failure.
    const DocOutcome gone = refuseMissingMasters(p.dbconnection, named);
    if (gone.refusedToUser())
        return refused(gone.text);
    if (!gone.ok()) {
        p.reportFailure(gone.text);
        return failed(p);
    }

    const QStringList cols = columnNames();
    QVariantList values = columnValues(rec);
    int id = rec.id;
    if (modify) {
        const bool there = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Estimate WHERE Id = ?"), {id});
        if (p.failures() != before)
            return failed(p);
        if (!there)
            return refused(QStringLiteral("This estimate no longer exists (it was deleted on another workstation): "
                                          "nothing was modified."));
        QStringList sets;
        for (const QString& c : cols)
            sets << c + QStringLiteral(" = ?");
        // The id goes last to match the final placeholder, the one in the WHERE.
        values << id;
        if (!p.updateOne(QStringLiteral("UPDATE Estimate SET %1 WHERE Id = ?").arg(sets.join(QStringLiteral(", "))), values))
            return failed(p);
        // The old lines are removed and the current ones inserted below, so a process taken off
        // the estimate does not linger.
        if (!p.update_rec(QStringLiteral("DELETE FROM EstimateSub WHERE Id = ?"), {id}))
            return failed(p);
    } else {
        const NewKey k = takeNewKey(p.dbconnection, QStringLiteral("Estimate"), QStringLiteral("Id"));
        if (!k.ok()) {
            p.reportFailure(k.error);
            return failed(p);
        }
        id = k.key;
        // The id goes first, to match the column list of the insert, and must be added before the
        // placeholders are counted.
        values.prepend(id);
        if (!p.update_rec(QStringLiteral("INSERT INTO Estimate (Id, %1) VALUES (%2)")
                              .arg(cols.join(QStringLiteral(", ")), placeholders(int(values.size()))),
                          values))
            return failed(p);
    }
    for (const EstimateProcess& l : rec.processes) {
        // A line without a positive amount is skipped silently: 250 an hour for 1.5 hours is
        // stored, 250 for 0 hours is not.
        if (!(l.rate * l.hrs > Decimal()))
            continue;
        if (!p.update_rec(QStringLiteral("INSERT INTO EstimateSub (Id, ProcId, HrlyRate, Hrs) VALUES (?, ?, ?, ?)"),
                          {id, l.procId, l.rate.toVariant(), l.hrs.toVariant()}))
            return failed(p);
    }
    // Until this succeeds, neither the estimate nor its lines count as saved; the returns above
    // leave without committing.
    if (!tx.commit())
        return failed(p);
    EstimateWrite w;
    w.ok = true;
    w.id = id;
    return w;
}

EstimateWrite deleteEstimate(clsProd& p, int id)
{
    Tx tx(p);
    if (!tx.ok())
        return failed(p);
    const quint64 before = p.failures();
    // Looked up first so that an estimate already gone gives a plain refusal instead of a database
    // failure.
    const bool there = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Estimate WHERE Id = ?"), {id});
    if (p.failures() != before)
        return failed(p);
    if (!there)
        return refused(QStringLiteral("This estimate no longer exists (it was deleted on another workstation)."));
    if (!p.updateOne(QStringLiteral("DELETE FROM Estimate WHERE Id = ?"), {id}))
        return failed(p);
    // An estimate may have no process lines, so the number of rows removed is not checked here.
    if (!p.update_rec(QStringLiteral("DELETE FROM EstimateSub WHERE Id = ?"), {id}))
        return failed(p);
    QString why;
    // Retiring the key belongs to the same transaction: if it fails, the function returns before
    // the deletions are committed. The reason comes back in why and is reported here so that
    // failed() can find it.
    if (!retireKey(p.dbconnection, QStringLiteral("Estimate"), id, &why)) {
        p.reportFailure(why);
        return failed(p);
    }
    if (!tx.commit())
        return failed(p);
    EstimateWrite w;
    w.ok = true;
    w.id = id;
    return w;
}

} // namespace velto::planning
