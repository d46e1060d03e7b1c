#pragma once
// Production, planning and the item masters' own records against another
// workstation that deletes what the screen showed: the return note's cost centre
// (by key, as shown) and its work order moved into the previous year or cancelled, the
// production log's machine, the head of a staff grouping, the estimate's process,
// the plan chart's machine and legend item, the component data's customer, raw
// material and tool, and the item whose parties are assigned.
#include "core/platform/clsprod.h"
#include "core/platform/mastertable.h"
#include "gonecase.h"
#include "masters/items/compmaster.h"
#include "masters/items/inventorymasters.h"
#include "masters/items/itemassign.h"
#include "masters/items/itemrules.h"
#include "masters/parties/accountmasters.h"
#include "masters/parties/employees.h"
#include "masters/parties/parties.h"
#include "planning/estimate.h"
#include "planning/planchart.h"
#include "production/internalworkorders.h"
#include "production/prodlog.h"
#include "production/prodsettings.h"
#include "production/returnnotes.h"

#include <QList>
#include <QTest>

namespace velto::test::gone_production {

// Items BOLT (raw material, 1), NUT (component, 2), TOOL-1 (tool, 3), PART
// (component, 4) and GEAR (component, 5); store MAIN (1); cost centres PLANT (1) and
// OLD (2); customer Acme Forge (1); machine PRESS-1 (1); employees HEAD (1) and
// Ravi (2); process TURNING (1). Nothing names any of them yet.
inline void addWorld(Fixture& f)
{
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, Rate, Hide) "
           "VALUES (1, 'BOLT', 'Bolt bar', 1, 'Nos', 'Nos', 1, 5, 0), (2, 'NUT', 'Nut', 2, 'Nos', 'Nos', 1, 7, 0), "
           "(3, 'TOOL-1', 'Insert', 4, 'Nos', 'Nos', 1, 9, 0), (4, 'PART', 'Part', 2, 'Nos', 'Nos', 1, 9, 0), "
           "(5, 'GEAR', 'Gear', 2, 'Nos', 'Nos', 1, 9, 0)");
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'MAIN', 1, 1)");
    f.exec("INSERT INTO CostCenter (Id, CostCntr, IsClosed) VALUES (1, 'PLANT', 0), (2, 'OLD', 0)");
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme Forge')");
    f.exec("INSERT INTO Machine (MachId, MachName) VALUES (1, 'PRESS-1')");
    f.exec("INSERT INTO staff (StaffId, StaffName, Desig, StatusC) VALUES (1, 'HEAD', 'SUPERVISOR', 1), (2, 'Ravi', 'OPERATOR', 1)");
    f.exec("INSERT INTO ProcessId (ProcID, ProcName, HrlyRate) VALUES (1, 'TURNING', 400)");
    f.exec("INSERT INTO Misc (RedStkIWO) VALUES (0)");
}

// The other workstation's program connection on its own database connection.
struct Elsewhere {
    clsProd p;
    explicit Elsewhere(QSqlDatabase db) { p.dbconnection = std::move(db); }
    ~Elsewhere() { p.dbconnection = QSqlDatabase(); }  // the fixture closes it
    // A master's own Delete; it must go through (nothing stored names the master).
    void remove(const MasterDecl& decl, int key, const MasterStep& related = {})
    {
        const MasterOutcome o = MasterTable(p, decl).remove(key, {}, related);
        QVERIFY2(o.done(), qPrintable(o.text));
    }
    // The item master's Delete, with the rows that go with an item.
    void removeItem(int itemId)
    {
        remove(items::itemDeclaration(), itemId, [this](int key) {
            QString why;
            return items::deleteItemRelated(p, key, &why) ? MasterOutcome::ok() : MasterOutcome::failed(why);
        });
    }
};

inline QString goneText(const char* noun, const char* shown)
{
    return QStringLiteral("The %1 %2 no longer exists: another workstation may have deleted it. Nothing was saved.")
        .arg(QLatin1String(noun), QLatin1String(shown));
}

// A save that answers with a text: empty when it wrote, else its refusal.
inline DocOutcome fromText(const QString& why) { return why.isEmpty() ? DocOutcome::done() : DocOutcome::refused(why); }

// The program's connection of this workstation, for the saves that take one.
struct Here {
    clsProd p;
    explicit Here(Fixture& f) { p.dbconnection = f.open(); }
    ~Here() { p.dbconnection = QSqlDatabase(); }
};

// ---- the return note --------------------------------------------------------------------

// Work order IW-5 of 5 June (key 1) from MAIN for cost centre PLANT: 5 BOLT out, 10
// NUT expected back.
inline IwoEntry workOrder()
{
    IwoEntry e;
    e.dcNo = "IW-5";
    e.dcDate = QDateTime(QDate(2026, 6, 5), QTime(0, 0));
    e.storeId = 1;
    e.toWhom = "Press shop";
    e.costCntrId = 1;
    e.lines = {{"BOLT", "5", "NUT", "10", ""}};
    return e;
}

// The note as the screen holds it once IW-5 is chosen: its cost centre shown.
inline ReturnNoteEntry returnOnIw5()
{
    ReturnNoteEntry e;
    e.dcNo = "R-1";
    e.dcDate = QDateTime(QDate(2026, 6, 12), QTime(9, 0));
    e.storeId = 1;
    e.storeName = "MAIN";
    e.workOrderId = 1;
    e.refText = "IW-5";
    e.refDate = QDateTime(QDate(2026, 6, 5), QTime(0, 0));
    e.fromWhom = "Press shop";
    e.costCntrId = 1;
    e.costCentre = "PLANT";
    e.lines = {{"NUT", "Nut finished", "4", "0", "", Quantity(10)}};
    return e;
}

class ReturnNoteCase : public GoneCase {
public:
    enum class Kind { CostCentre, WorkOrderYear, WorkOrderCancelled };
    explicit ReturnNoteCase(Kind k) : m_kind(k) {}
    void prepare(Fixture& f) override
    {
        addWorld(f);
        const auto r = InternalWorkOrders(f.open()).save(workOrder(), true, false);
        QVERIFY2(r.ok(), qPrintable(r.error + r.refusal.text));
    }
    // The work order modified through its own Modify: given cost centre OLD, after
    // which PLANT is deleted; or dated into the previous financial year. Or cancelled
    // through its own F10.
    void deleteElsewhere(QSqlDatabase other) override
    {
        if (m_kind == Kind::WorkOrderCancelled) {
            QString why;
            QVERIFY2(InternalWorkOrders(other).setCancelled(1, true, &why), qPrintable(why));
            return;
        }
        IwoEntry e = workOrder();
        e.dcId = 1;
        if (m_kind == Kind::CostCentre)
            e.costCntrId = 2;
        else
            e.dcDate = QDateTime(QDate(2026, 3, 20), QTime(0, 0));
        const auto r = InternalWorkOrders(other).save(e, false, false);
        QVERIFY2(r.ok(), qPrintable(r.error + r.refusal.text));
        if (m_kind == Kind::CostCentre) {
            Elsewhere w(other);
            w.remove(accountmasters::costCentreDecl(), 1);
        }
    }
    DocOutcome save(Fixture& f) override { return ReturnNotes(f.open()).save(returnOnIw5(), true, false); }
    QStringList tables() const override
    {
        return {"ProdnIWORet", "ProdnIWOretSub", "ProdnIWOiss", "ProdnIWOissSub", "ProductL", "StoreAdd", "StoreAddSub"};
    }
    QString refusal() const override
    {
        switch (m_kind) {
        case Kind::CostCentre: return goneText("cost centre", "PLANT");
        case Kind::WorkOrderCancelled:
            return QStringLiteral("Internal Work Order IW-5 has been cancelled on another workstation. Choose the work order again.");
        case Kind::WorkOrderYear: break;
        }
        return QStringLiteral("Internal Work Order IW-5 no longer exists: another workstation may have deleted or changed "
                              "it. Choose the work order again.");
    }

private:
    Kind m_kind;
};

// ---- the production log and the staff grouping ----------------------------------------------

class ProdLogCase : public GoneCase {
public:
    void prepare(Fixture& f) override { addWorld(f); }
    void deleteElsewhere(QSqlDatabase other) override { Elsewhere(other).remove(items::machineDeclaration(), 1); }
    DocOutcome save(Fixture& f) override
    {
        ProdRunEntry e;
        e.day = QDate(2026, 6, 12);
        e.from = QTime(6, 0);
        e.to = QTime(14, 0);
        e.machine = "PRESS-1";
        e.operatorName = "Ravi";
        e.customer = "Acme Forge";
        e.item = "NUT";
        e.qty = "100";
        e.rejQty = "0";
        return ProductionLog(f.open()).save(e, 0);
    }
    QStringList tables() const override { return {"DailyProd", "dailyProdSub"}; }
    QString refusal() const override { return goneText("machine", "PRESS-1"); }
};

class StaffGroupCase : public GoneCase {
public:
    void prepare(Fixture& f) override { addWorld(f); }
    void deleteElsewhere(QSqlDatabase other) override
    {
        Elsewhere w(other);
        QString why;
        QCOMPARE(employees::deleteOrMarkLeft(w.p, 1, QDate(2026, 6, 12), &why), employees::Removal::Deleted);
    }
    DocOutcome save(Fixture& f) override { return ProductionSettings(f.open()).SaveStaffGroup(1, {"Ravi"}, "HEAD"); }
    QStringList tables() const override { return {"StaffGrouping"}; }
    QString refusal() const override { return goneText("employee", "HEAD"); }
};

// ---- planning ---------------------------------------------------------------------------------

class EstimateCase : public GoneCase {
public:
    void prepare(Fixture& f) override { addWorld(f); }
    void deleteElsewhere(QSqlDatabase other) override { Elsewhere(other).remove(items::processDeclaration(), 1); }
    DocOutcome save(Fixture& f) override
    {
        planning::EstimateRecord r;
        r.sno = "7";
        r.itemId = 4;
        r.itemShown = "PART";
        r.custId = 1;
        r.custShown = "Acme Forge";
        r.qty = Decimal(10);
        r.conv = Decimal(800);
        r.totalcost = Decimal(800);
        r.grand = Decimal(800);
        r.processes = {{1, Decimal(400), Decimal(2), "TURNING"}};
        Here h(f);
        const planning::EstimateWrite w = planning::saveEstimate(h.p, r, false);
        return w.ok ? DocOutcome::done(w.id) : w.reported ? DocOutcome::failed(w.error) : DocOutcome::refused(w.error);
    }
    QStringList tables() const override { return {"Estimate", "EstimateSub"}; }
    QString refusal() const override { return goneText("process", "TURNING"); }
};

class PlanChartCase : public GoneCase {
public:
    enum class Kind { Machine, LegendItem };
    explicit PlanChartCase(Kind k) : m_kind(k) {}
    void prepare(Fixture& f) override { addWorld(f); }
    void deleteElsewhere(QSqlDatabase other) override
    {
        Elsewhere w(other);
        if (m_kind == Kind::Machine)
            w.remove(items::machineDeclaration(), 1);
        else
            w.removeItem(5);
    }
    DocOutcome save(Fixture& f) override
    {
        using namespace planning;
        ChartLayer items = emptyLayer(), colours = emptyLayer();
        items[0][0] = "5";
        colours[0][0] = "255";
        Here h(f);
        const ChartWrite w = savePlanChart(h.p, 2026, 1, joinPlanData(items, colours), {{5, 255, "GEAR"}}, "PRESS-1");
        return w.ok ? DocOutcome::done() : w.reported ? DocOutcome::failed(w.error) : DocOutcome::refused(w.error);
    }
    QStringList tables() const override { return {"planchart", "itm_legend"}; }
    QString refusal() const override { return m_kind == Kind::Machine ? goneText("machine", "PRESS-1") : goneText("item", "GEAR"); }

private:
    Kind m_kind;
};

// ---- the item masters' own records ------------------------------------------------------------

class CompDataCase : public GoneCase {
public:
    enum class Kind { Customer, RawMaterial, Tool };
    explicit CompDataCase(Kind k) : m_kind(k) {}
    void prepare(Fixture& f) override { addWorld(f); }
    void deleteElsewhere(QSqlDatabase other) override
    {
        Elsewhere w(other);
        if (m_kind == Kind::Customer)
            w.remove(partyDecl(PartyKind::Customer), 1);
        else
            w.removeItem(m_kind == Kind::RawMaterial ? 1 : 3);
    }
    DocOutcome save(Fixture& f) override
    {
        items::CompData d;
        d.itemId = 4;
        d.itemCode = "PART";
        d.rmId = 1;
        d.rmCode = "BOLT";
        d.custId = 1;
        d.custName = "Acme Forge";
        d.weight = "0.5";
        d.flow = {{"TURNING", "TOOL-1", "", "2", ""}};
        Here h(f);
        return items::saveCompData(h.p, d);
    }
    QStringList tables() const override { return {"CompMaster", "ProcessFlowChart"}; }
    QString refusal() const override
    {
        switch (m_kind) {
        case Kind::Customer: return goneText("customer", "Acme Forge");
        case Kind::RawMaterial: return goneText("item", "BOLT");
        case Kind::Tool: break;
        }
        return goneText("item", "TOOL-1");
    }

private:
    Kind m_kind;
};

class ItemAssignCase : public GoneCase {
public:
    void prepare(Fixture& f) override { addWorld(f); }
    void deleteElsewhere(QSqlDatabase other) override { Elsewhere(other).removeItem(4); }
    DocOutcome save(Fixture& f) override
    {
        const QList<items::AssignRow> rows[3] = {{{"Acme Forge", "12"}}, {}, {}};
        Here h(f);
        return items::saveAssignment(h.p, 4, rows, true, "PART");
    }
    QStringList tables() const override { return {"Itemsub"}; }
    QString refusal() const override { return goneText("item", "PART"); }
};

template <class Case, class... Args>
GoneRow row(const char* name, Args... args)
{
    return {name, [=] { return std::unique_ptr<GoneCase>(new Case(args...)); }};
}

inline QList<GoneRow> rows()
{
    using RN = ReturnNoteCase::Kind;
    using PC = PlanChartCase::Kind;
    using CD = CompDataCase::Kind;
    return {
        row<ReturnNoteCase>("return note: its cost centre", RN::CostCentre),
        row<ReturnNoteCase>("return note: its work order moved to the previous year", RN::WorkOrderYear),
        row<ReturnNoteCase>("return note: its work order cancelled", RN::WorkOrderCancelled),
        row<ProdLogCase>("production log: its machine"),
        row<StaffGroupCase>("staff grouping: its head"),
        row<EstimateCase>("estimate: a process"),
        row<PlanChartCase>("plan chart: its machine", PC::Machine),
        row<PlanChartCase>("plan chart: a legend item", PC::LegendItem),
        row<CompDataCase>("component data: its customer", CD::Customer),
        row<CompDataCase>("component data: its raw material", CD::RawMaterial),
        row<CompDataCase>("component data: a tool", CD::Tool),
        row<ItemAssignCase>("item assignment: the item"),
    };
}

} // namespace velto::test::gone_production
