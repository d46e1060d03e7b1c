/*
 * Reads, checks and saves the technical data of a manufactured part together with its process
 * flow. The screen works with names and codes as text, while the tables hold ids, so the small
 * lookup functions translate between them and give 0 when nothing matches. The save uses the same
 * flow check as the screen can, but inside its transaction, after testing that the masters
 * involved still exist. Then it replaces the flow rows and the part's row and commits. The
 * position of a step in the list is its serial number.
 */
#include "masters/items/compmaster.h"

#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"
#include "core/platform/recordset.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"

namespace velto::items {

// A bare condition to be put after WHERE or AND, as the fixture lookup does. It goes by category
// name in any letter case, so renaming one of these categories takes its items out of the choice.
QString fixtureCategoryFilter()
{
    return QStringLiteral("CategoryCode IN (SELECT CategoryCode FROM Category WHERE "
                          "UPPER(CategoryName) IN ('GAUGES & INSTRUMENTS', 'FIXTURES'))");
}

namespace {

// Adds one space, so an empty text is stored as a single space. Loading trims it off again.
QString blankText(const QString& s) { return s.trimmed() + QLatin1Char(' '); }

int processId(clsProd& p, const QString& name)
{
    return p.Retrieve_Id(QStringLiteral("SELECT ProcID FROM ProcessId WHERE ProcName = ? ORDER BY rowid"), {name.trimmed()})
        .toInt();
}

// The code of an item in another category gives 0 here, the same as a code that does not exist.
int toolId(clsProd& p, const QString& code)
{
    return p.Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ? AND CategoryCode = 4 ORDER BY rowid"),
                         {code.trimmed()})
        .toInt();
}

int fixtureId(clsProd& p, const QString& code)
{
    return p.Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ? AND ") + fixtureCategoryFilter()
                             + QStringLiteral(" ORDER BY rowid"),
                         {code.trimmed()})
        .toInt();
}

} // namespace

// *out is written only after both reads succeeded, so it is untouched when the result is false.
// The part's, raw material's and customer's shown texts are not filled in; the save expects them
// in itemCode, rmCode and custName.
bool loadCompData(clsProd& p, int itemId, CompData* out, bool* failed)
{
    if (failed)
        *failed = false;
    Recordset rs;
    if (!p.openSet(rs, QStringLiteral("SELECT CustId, RMId, Size, Weight, OtherDet FROM CompMaster WHERE ItemId = ?"),
                   {itemId})) {
        if (failed)
            *failed = true;
        return false;
    }
    if (rs.isEmpty())
        return false;
    rs.MoveFirst();
    CompData d;
    d.itemId = itemId;
    d.custId = rs.value(0).toInt();
    d.rmId = rs.value(1).toInt();
    d.size = rs.value(2).toString().trimmed();
    d.weight = storedNumberText(rs.value(3));
    d.otherDet = rs.value(4).toString().trimmed();
    Recordset f;
    // The names come from subqueries and not joins, so a step with no tool or fixture (id 0), or
    // with one since deleted, still appears, with an empty text in that place.
    if (!p.openSet(f,
                   QStringLiteral("SELECT f.SlNo, (SELECT ProcName FROM ProcessId WHERE ProcID = f.ProcId), "
                                  "(SELECT ItemCode FROM Item WHERE ItemId = f.ToolId), "
                                  "(SELECT ItemCode FROM Item WHERE ItemId = f.FixtId), f.CycleTime, f.Remarks "
                                  "FROM ProcessFlowChart f WHERE f.ItemId = ? ORDER BY f.SlNo"),
                   {itemId})) {
        if (failed)
            *failed = true;
        return false;
    }
    for (f.MoveFirst(); !f.atEnd(); f.MoveNext())
        d.flow << FlowStep{f.value(1).toString().trimmed(), f.value(2).toString().trimmed(),
                           f.value(3).toString().trimmed(), storedNumberText(f.value(4)),
                           f.value(5).toString().trimmed()};
    *out = d;
    return true;
}

// Goes through the rows fully before looking for duplicates, so a bad cycle time in row 5 is
// reported before a process repeated in rows 1 and 2. Tool and fixture may be blank, the process
// may not.
FlowRefusal checkFlow(clsProd& p, const QList<FlowStep>& flow)
{
    for (int i = 0; i < flow.size(); ++i) {
        const FlowStep& s = flow[i];
        const QString row = QString::number(i + 1);
        if (s.process.trimmed().isEmpty() || processId(p, s.process) <= 0)
            return {QStringLiteral("Please enter the valid Processs SEE Row :") + row, i + 1, 1};
        if (!s.tool.trimmed().isEmpty() && toolId(p, s.tool) <= 0)
            return {QStringLiteral("Please enter the valid Tool  SEE Row :") + row, i + 1, 2};
        if (!s.fixture.trimmed().isEmpty() && fixtureId(p, s.fixture) <= 0)
            return {QStringLiteral("Please enter the valid Fixtures & Gauges  SEE Row :") + row, i + 1, 3};
        const QString why = numberRefusal(QStringLiteral("In Row: %1 , Cycle Time").arg(i + 1), s.cycleTime);
        if (!why.isEmpty())
            return {why, i + 1, 4};
    }
    // With the same process in rows 2 and 4 the text names both and the refusal points to row 4.
    // Names are compared trimmed but with letter case.
    for (int i = 0; i < flow.size(); ++i)
        for (int j = i + 1; j < flow.size(); ++j)
            if (flow[i].process.trimmed() == flow[j].process.trimmed())
                return {QStringLiteral("Duplication of  Process is not allowed. SEE ROWS: %1 and  %2").arg(i + 1).arg(j + 1),
                        j + 1, 1, true};
    return {};
}

QString flowField(int column)
{
    switch (column) {
    case 1: return QStringLiteral("process");
    case 2: return QStringLiteral("tool");
    case 3: return QStringLiteral("fixture");
    default: return QStringLiteral("cycle");
    }
}

// Searches through flowField, so the two directions cannot drift apart. A field such as "weight"
// matches no column and gives 0.
int flowColumn(const QString& field)
{
    for (int c = 1; c <= 4; ++c)
        if (flowField(c) == field)
            return c;
    return 0;
}

DocOutcome saveCompData(clsProd& p, const CompData& d)
{
    // Weight and raw material need no database, so they are refused before a transaction is
    // opened.
    const Decimal weight = parseNumber(d.weight).qty();
    if (!weight.isValid() || !(weight > Decimal()))
        return DocOutcome::refused(QStringLiteral("Enter the weight of the Raw Material for producing One Component ( in Kgs ) !!!"),
                                   -1, QStringLiteral("weight"));
    if (d.rmId <= 0)
        return DocOutcome::refused(
            QStringLiteral("Select the Raw Material Name..... To Enter a  New 'Raw Material' Use 'Item' Screen !!!"), -1,
            QStringLiteral("rawMaterial"));
    Tx tx(p);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // Under the write lock: the part, its raw material and customer as shown, and the
    // flow's processes, tools and fixtures, any of which another workstation may have
    // deleted since the screen read them.
    QList<NamedMaster> named{{QStringLiteral("Item"), d.itemId, d.itemCode, -1, QStringLiteral("item")},
                             {QStringLiteral("Item"), d.rmId, d.rmCode, -1, QStringLiteral("rawMaterial")},
                             {QStringLiteral("Customer"), d.custId, d.custName, -1, QStringLiteral("customer")}};
    for (int i = 0; i < d.flow.size(); ++i) {
        const FlowStep& s = d.flow[i];
        // Flow entries are looked up by their text and carry their 0-based row; the three entries
        // above go by id and carry -1, as they belong to no row.
        named << NamedMaster{QStringLiteral("ProcessId"), s.process.trimmed(), s.process, i, flowField(1), RefBy::Name}
              << NamedMaster{QStringLiteral("Item"), s.tool.trimmed(), s.tool, i, flowField(2), RefBy::Name}
              << NamedMaster{QStringLiteral("Item"), s.fixture.trimmed(), s.fixture, i, flowField(3), RefBy::Name};
    }
    if (const DocOutcome gone = refuseMissingMasters(p.dbconnection, named); !gone.ok())
        return gone;
    // The rows' checks again (a tool another workstation moved to another category).
    if (const FlowRefusal r = checkFlow(p, d.flow); !r.ok())
        return DocOutcome::refused(r.text, r.row - 1, flowField(r.column));
    // The old flow goes first and the steps are numbered again from 1, so removed or moved steps
    // leave no gaps.
    if (!p.update_rec(QStringLiteral("DELETE FROM ProcessFlowChart WHERE ItemId = ?"), {d.itemId}))
        return DocOutcome::failed(p.lastError());
    for (int i = 0; i < d.flow.size(); ++i) {
        const FlowStep& s = d.flow[i];
        const int proc = processId(p, s.process);
        if (proc <= 0)
            return DocOutcome::refused(QStringLiteral("Please enter the valid Processs SEE Row :%1").arg(i + 1), i, flowField(1));
        // Blank means none and is stored as 0.
        const int tool = s.tool.trimmed().isEmpty() ? 0 : toolId(p, s.tool);
        const int fixture = s.fixture.trimmed().isEmpty() ? 0 : fixtureId(p, s.fixture);
        // Kept to two decimals: 1.256 is stored as 1.26.
        const Decimal cycle = parseNumber(s.cycleTime).rounded(2);
        if (!cycle.isValid())
            return DocOutcome::refused(cycle.refusal(), i, flowField(4));
        if (!p.update_rec(QStringLiteral("INSERT INTO ProcessFlowChart (ItemId, SlNo, ProcId, ToolId, FixtId, CycleTime, "
                                         "Remarks) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {d.itemId, i + 1, proc, tool, fixture, cycle.toDouble(), blankText(s.remarks)}))
            return DocOutcome::failed(p.lastError());
    }
    // Delete and insert serve a part with or without a stored row alike. The insert runs only if
    // the delete succeeded.
    if (!p.update_rec(QStringLiteral("DELETE FROM CompMaster WHERE ItemId = ?"), {d.itemId})
        || !p.update_rec(QStringLiteral("INSERT INTO CompMaster (ItemId, CustId, RMId, Size, Weight, OtherDet) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {d.itemId, d.custId, d.rmId, blankText(d.size), weight.toDouble(), blankText(d.otherDet)}))
        return DocOutcome::failed(p.lastError());
    if (!tx.commit())
        return DocOutcome::failed(tx.error().isEmpty() ? QStringLiteral("The component data was not saved.") : tx.error());
    return DocOutcome::done(d.itemId);
}

} // namespace velto::items
