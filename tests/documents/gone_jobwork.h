#pragma once
// The job-work documents against another workstation that deletes what the clerk
// chose: the work order of a labour DC inwards or DC outwards (deleted, or
// cancelled by its F10), the customer or the store of a labour DC outwards, the
// work order of a sub-contract DC outwards and of a sub-contract goods received
// note, and the DC outwards a goods received note names as ours. The sub-contract
// work order is also cancelled (F10, through its OrderFamily::setCancelled), and so
// is the DC outwards: neither is offered to a document from then on.
#include "core/platform/clsprod.h"
#include "core/platform/mastertable.h"
#include "core/platform/textnumber.h"
#include "gonecase.h"
#include "labour/dcincoming.h"
#include "labour/dcoutgoing.h"
#include "labour/workorders.h"
#include "masters/items/inventorymasters.h"
#include "masters/parties/parties.h"
#include "subcontract/dcsubconout.h"
#include "subcontract/subcongrn.h"
#include "subcontract/workorders.h"

#include <QList>
#include <QSqlDatabase>
#include <QTest>

namespace velto::test::gone_jobwork {

// Pins P-100 and shafts S-200; stores Main (named by nothing stored) and Job Work;
// customer Acme Forge, whose DC inwards D-1 into Job Work owes 50 pins, and Bharat
// Gears, named by nothing; sub-contractor Precision Platers, whose DC outwards owes
// 100 pins back (sent from Job Work), and his work order W-1 for 10 pins, named by
// nothing yet; Acme Forge's labour work order WO-9, named by nothing yet.
inline void addWorld(Fixture& f)
{
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, Rate, Hide) "
           "VALUES (1, 'P-100', 'Pin', 1, 'Nos', 'Nos', 1, 5, 0), (2, 'S-200', 'Shaft', 1, 'Nos', 'Nos', 1, 7, 0)");
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'Main', 1, 1), (2, 'Job Work', 1, 1)");
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme Forge'), (2, 'Bharat Gears')");
    f.exec("INSERT INTO Supplier (SuppId, SuppName, Inactive) VALUES (1, 'Precision Platers', 0)");
    f.exec("INSERT INTO Misc (RedStkL, RedStkSC) VALUES (0, 0)");
    f.exec("INSERT INTO DcIncoming (DcId, CustId, CostCntrId, DcTally, cancl, StoreAddId, DcNo, DcDate, DcDateT, PONo, StoreId, "
           "NoOfItems) VALUES (1, 1, 0, 0, 0, 0, 'D-1', '01/06/2026', '2026-06-01 00:00:00', ' ', 2, 1)");
    f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, QtyIN, Qty, BalQty, DcRowRem) VALUES (1, 1.01, 1, 0, 50, 50, ' ')");
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, DcDateT, PONo, cancl, DcTally, CostCntrId, StoreId) "
           "VALUES (1, 1, 'S-1', '01/06/2026', '2026-06-01 09:00:00', ' ', 0, 0, 0, 2)");
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (1, 1.01, 1, 100, 100)");
    f.exec("INSERT INTO SubConPO (POId, SuppId, PONo, PODate, PODateT, POTally, cancl, IsOpenPO, CostCntrId) "
           "VALUES (1, 1, 'W-1', '10/06/2026', '2026-06-10 00:00:00', 0, 0, 0, 0)");
    f.exec("INSERT INTO SubConPOsub (POId, SlNo, ItemId, Qty, QtyToSend, QtyToReci) VALUES (1, 1, 1, 10, 10, 10)");
    f.exec("INSERT INTO LabPO (POId, PONo, PODate, PODateT, CustId, POTally, cancl, IsOpenPO) "
           "VALUES (1, 'WO-9', '10/06/2026', '2026-06-10 00:00:00', 1, 0, 0, 0)");
    f.exec("INSERT INTO LabPOsub (POId, SlNo, ItemId, QtyToSend, Qty) VALUES (1, 1, 1, 20, 20)");
}

// The other workstation deletes a master through its own Delete.
inline void deleteMaster(QSqlDatabase other, const MasterDecl& decl, int key)
{
    clsProd p2;
    p2.dbconnection = other;
    const MasterOutcome o = MasterTable(p2, decl).remove(key);
    p2.dbconnection = QSqlDatabase();  // the connection is the fixture's to close
    QVERIFY2(o.done(), qPrintable(o.text));
}

// The sub-contractor's live work order as the screens list it, chosen by the clerk.
inline int chosenWorkOrder(Fixture& f)
{
    return f.scalar("SELECT POId FROM SubConPO WHERE SuppId = 1 AND POTally = 0 AND cancl = 0 AND PONo = 'W-1'").toInt();
}

inline void deleteWorkOrder(QSqlDatabase other, int poId)
{
    QString why;
    QCOMPARE(int(SubConWorkOrders(other).remove(poId, &why)), int(OrderFamily::DeleteOutcome::Deleted));
}

inline QString workOrderGone(const char* poNo)
{
    return QStringLiteral("Work order %1 no longer exists: another workstation may have deleted or changed it. Choose the order again.")
        .arg(QLatin1String(poNo));
}

inline void cancelWorkOrder(QSqlDatabase other, int poId)
{
    QString why;
    QVERIFY2(SubConWorkOrders(other).setCancelled(poId, true, &why), qPrintable(why));
}

inline QString workOrderCancelled(const char* poNo)
{
    return QStringLiteral("Work order %1 has been cancelled on another workstation. Choose the order again.").arg(QLatin1String(poNo));
}

// What happens to the sub-contract order or DC chosen on the other workstation.
enum class Meanwhile { Deleted, Cancelled };

// The labour work order WO-9 as the other workstation leaves it: deleted through its
// own Delete, or cancelled as F10 on its screen does.
enum class LabourOrder { Deleted, Cancelled };

inline void labourOrderElsewhere(QSqlDatabase other, LabourOrder what)
{
    QString why;
    if (what == LabourOrder::Deleted)
        QCOMPARE(int(WorkOrders(other).remove(1, &why)), int(OrderFamily::DeleteOutcome::Deleted));
    else
        QVERIFY2(WorkOrders(other).setCancelled(1, true, &why), qPrintable(why));
}

inline QString labourOrderRefusal(LabourOrder what)
{
    return what == LabourOrder::Deleted
               ? workOrderGone("WO-9")
               : workOrderCancelled("WO-9");
}

// A labour DC inwards of Acme Forge on work order WO-9, chosen from the list:
// 10 shafts in, 10 pins owed back.
class LabourDcInCase : public GoneCase {
public:
    explicit LabourDcInCase(LabourOrder what) : m_what(what) {}

    void prepare(Fixture& f) override
    {
        addWorld(f);
        m_e.custId = 1;
        m_e.custName = "Acme Forge";
        m_e.storeId = 2;
        m_e.dcNo = "D-2";
        m_e.dcDate = QDate(2026, 6, 12);
        m_e.recDate = QDateTime(QDate(2026, 6, 12), QTime(10, 30));
        m_e.poNo = f.scalar("SELECT PONo FROM LabPO WHERE CustId = 1 AND POTally = 0 AND cancl = 0").toString();
        m_e.orderChosen = true;
        m_e.poDate = QDate(2026, 6, 10);
        m_e.lines = {{"1", "S-200", "10", "P-100", "10", ""}};
    }
    void deleteElsewhere(QSqlDatabase other) override { labourOrderElsewhere(other, m_what); }
    DocOutcome save(Fixture& f) override
    {
        QSqlDatabase db = f.open();
        InwardDcWrite w(db, m_e, false, false);
        return saveDocument(db, w, true, 0);
    }
    QStringList tables() const override { return {"DcIncoming", "DcIncomingsub", "LabPO", "LabPOsub", "StoreAdd", "StoreAddSub"}; }
    QString refusal() const override { return labourOrderRefusal(m_what); }

private:
    LabourOrder m_what;
    DcInEntry m_e;
};

// A labour DC outwards returning 10 pins of DC inwards D-1, stock not linked; the
// customer or the store chosen is deleted. On work order WO-9, chosen from the
// list, it returns 10 pins of DC inwards D-3 of that order instead; the order is
// deleted (D-3 deleted first through its own Delete, so the order's Delete goes
// through) or cancelled. With DC inwards D-1 picked as its reference, D-1 is deleted
// through its own Delete.
class LabourDcOutCase : public GoneCase {
public:
    enum class Gone { Customer, Store, Order, OrderCancelled, Reference };
    explicit LabourDcOutCase(Gone g) : m_gone(g) {}

    void prepare(Fixture& f) override
    {
        addWorld(f);
        m_e.custId = m_gone == Gone::Customer ? 2 : 1;
        m_e.custName = m_gone == Gone::Customer ? QStringLiteral("Bharat Gears") : QStringLiteral("Acme Forge");
        m_e.dcNo = "1 /26-27";
        m_e.dcDate = QDateTime(QDate(2026, 7, 1), QTime(10, 15));
        m_e.poDate = m_e.refDcDate = QDate(2026, 7, 1);
        m_e.storeId = 1;
        m_e.storeName = "Main";
        m_e.lines = {{"1", "P-100", "Pins machined", parseNumber("10"), QString()}};
        if (m_gone == Gone::Order || m_gone == Gone::OrderCancelled) {
            f.exec("INSERT INTO DcIncoming (DcId, CustId, CostCntrId, DcTally, cancl, StoreAddId, DcNo, DcDate, DcDateT, PONo, "
                   "StoreId, NoOfItems) VALUES (3, 1, 0, 0, 0, 0, 'D-3', '11/06/2026', '2026-06-11 00:00:00', 'WO-9', 2, 1)");
            f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemIdIn, QtyIN, Qty, BalQty, DcRowRem) VALUES (3, 1, 2, 1, 0, 0, ' ')");
            f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, QtyIN, Qty, BalQty, DcRowRem) VALUES (3, 1.01, 1, 0, 30, 30, ' ')");
            m_e.poNo = "WO-9";
            m_e.poId = f.scalar("SELECT POId FROM LabPO WHERE CustId = 1 AND POTally = 0 AND cancl = 0 AND PONo = 'WO-9'").toInt();
            m_e.poDate = QDate(2026, 6, 10);
        }
        if (m_gone == Gone::Reference) {
            m_e.refDcNo = "D-1";
            m_e.refDcPicked = true;
        }
    }
    void deleteElsewhere(QSqlDatabase other) override
    {
        switch (m_gone) {
        case Gone::Customer:
            deleteMaster(other, partyDecl(PartyKind::Customer), 2);
            break;
        case Gone::Store:
            deleteMaster(other, items::storesDeclaration(), 1);
            break;
        case Gone::Order: {
            const InwardDcs::DeleteResult in = InwardDcs(other).remove(3, false);
            QVERIFY2(in.outcome == InwardDcs::DeleteResult::Outcome::Deleted, qPrintable(in.message));
            labourOrderElsewhere(other, LabourOrder::Deleted);
            break;
        }
        case Gone::OrderCancelled:
            labourOrderElsewhere(other, LabourOrder::Cancelled);
            break;
        case Gone::Reference: {
            const InwardDcs::DeleteResult in = InwardDcs(other).remove(1, false);
            QVERIFY2(in.outcome == InwardDcs::DeleteResult::Outcome::Deleted, qPrintable(in.message));
            break;
        }
        }
    }
    DocOutcome save(Fixture& f) override { return OutwardDcs(f.open()).save(m_e, true); }
    QStringList tables() const override
    {
        return {"DcOutgoingInv", "DcOutgoingSubInv", "ProductL", "DcIncoming", "DcIncomingsub", "StoreIss", "StoreIssSub",
                "LabPO", "LabPOsub", "LABPOTrack"};
    }
    QString refusal() const override
    {
        switch (m_gone) {
        case Gone::Customer:
            return QStringLiteral("The customer Bharat Gears no longer exists: another workstation may have deleted it. Nothing was saved.");
        case Gone::Store:
            return QStringLiteral("The store Main no longer exists: another workstation may have deleted it. Nothing was saved.");
        case Gone::Order:
            return labourOrderRefusal(LabourOrder::Deleted);
        case Gone::Reference:
            return QStringLiteral("The Inwards DC D-1 no longer exists: another workstation may have deleted or changed it. "
                                  "Choose the DC again.");
        case Gone::OrderCancelled:
            break;
        }
        return labourOrderRefusal(LabourOrder::Cancelled);
    }

private:
    Gone m_gone;
    OutwardDcEntry m_e;
};

// A sub-contract DC outwards on work order W-1, chosen from the list, sending shafts
// and expecting pins back; the order is deleted or cancelled.
class SubConDcOutCase : public GoneCase {
public:
    explicit SubConDcOutCase(Meanwhile m) : m_meanwhile(m) {}
    void prepare(Fixture& f) override
    {
        addWorld(f);
        m_e.suppId = 1;
        m_e.suppName = "Precision Platers";
        m_e.storeId = 1;
        m_e.dcNo = "2 /26-27";
        m_e.dcDate = QDateTime(QDate(2026, 6, 12), QTime(10, 30));
        m_e.poId = chosenWorkOrder(f);
        m_e.poNo = "W-1";
        m_e.poDate = QDate(2026, 6, 10);
        m_e.lines = {{"S-200", "10", "P-100", "10", ""}};
    }
    void deleteElsewhere(QSqlDatabase other) override
    {
        if (m_meanwhile == Meanwhile::Deleted)
            deleteWorkOrder(other, m_e.poId);
        else
            cancelWorkOrder(other, m_e.poId);
    }
    DocOutcome save(Fixture& f) override
    {
        QSqlDatabase db = f.open();
        SubDcWriteReport report;
        const std::unique_ptr<DocumentWrite> w = makeSubConDcWrite(db, m_e, false, false, 1, &report);
        return saveDocument(db, *w, true, 0);
    }
    QStringList tables() const override { return {"DcSubConOutgoing", "DcSubConOutgoingSub", "SubConPO", "SubConPOsub"}; }
    QString refusal() const override { return m_meanwhile == Meanwhile::Deleted ? workOrderGone("W-1") : workOrderCancelled("W-1"); }

private:
    Meanwhile m_meanwhile;
    SubDcEntry m_e;
};

// A sub-contract goods received note of 5 pins, chosen from the lists: on work order
// W-1 (the order deleted or cancelled), or from our DC S-1 (the DC deleted or
// cancelled).
class SubConGrnCase : public GoneCase {
public:
    enum class Source { WorkOrder, OurDc };
    SubConGrnCase(Source s, Meanwhile m) : m_source(s), m_meanwhile(m) {}
    void prepare(Fixture& f) override
    {
        addWorld(f);
        m_e.suppId = 1;
        m_e.suppName = "Precision Platers";
        m_e.storeId = 2;
        m_e.grnDate = QDateTime(QDate(2026, 6, 20), QTime(11, 0));
        m_e.dcNo = "PDN-7";
        m_e.dcDate = m_e.grnDate;
        if (m_source == Source::WorkOrder) {
            m_e.orderChosen = true;
            m_e.poId = chosenWorkOrder(f);
            m_e.poNo = "W-1";
            m_e.poDate = QDate(2026, 6, 10);
        } else {
            m_e.refDcId = f.scalar("SELECT DcId FROM DcSubConOutgoing WHERE SuppId = 1 AND cancl = 0 AND DcNo = 'S-1'").toInt();
            m_e.refDcNo = "S-1";
            m_e.refDcDate = QDateTime(QDate(2026, 6, 1), QTime(9, 0));
        }
        m_e.lines = {{"P-100", "5", "5", ""}};
    }
    void deleteElsewhere(QSqlDatabase other) override
    {
        if (m_source == Source::WorkOrder) {
            if (m_meanwhile == Meanwhile::Deleted)
                deleteWorkOrder(other, m_e.poId);
            else
                cancelWorkOrder(other, m_e.poId);
            return;
        }
        SubConDcs dcs(other);
        if (m_meanwhile == Meanwhile::Deleted) {
            QCOMPARE(int(dcs.remove(int(m_e.refDcId)).outcome), int(SubConDcs::DeleteResult::Outcome::Deleted));
        } else {
            QString why;
            QVERIFY2(dcs.setCancelled(int(m_e.refDcId), true, &why), qPrintable(why));
        }
    }
    DocOutcome save(Fixture& f) override { return SubConGrns(f.open()).save(m_e, true); }
    QStringList tables() const override
    {
        return {"DcSubConIncoming", "DcSubConIncomingSub", "DcSubConOutgoing", "DcSubConOutgoingSub", "SubConPO", "SubConPOsub",
                "SubconPOTrack"};
    }
    QString refusal() const override
    {
        if (m_source == Source::WorkOrder)
            return m_meanwhile == Meanwhile::Deleted ? workOrderGone("W-1") : workOrderCancelled("W-1");
        return m_meanwhile == Meanwhile::Deleted
                   ? QStringLiteral("DC outwards S-1 no longer exists: another workstation may have deleted or changed it. "
                                    "Choose the DC again.")
                   : QStringLiteral("DC outwards S-1 has been cancelled on another workstation. Choose the DC again.");
    }

private:
    Source m_source;
    Meanwhile m_meanwhile;
    SubGrnEntry m_e;
};

inline QList<GoneRow> rows()
{
    using G = LabourDcOutCase::Gone;
    using GS = SubConGrnCase::Source;
    return {
        {"labour DC inwards, work order deleted", [] { return std::make_unique<LabourDcInCase>(LabourOrder::Deleted); }},
        {"labour DC inwards, work order cancelled", [] { return std::make_unique<LabourDcInCase>(LabourOrder::Cancelled); }},
        {"labour DC outwards, customer deleted", [] { return std::make_unique<LabourDcOutCase>(G::Customer); }},
        {"labour DC outwards, store deleted", [] { return std::make_unique<LabourDcOutCase>(G::Store); }},
        {"labour DC outwards, work order deleted", [] { return std::make_unique<LabourDcOutCase>(G::Order); }},
        {"labour DC outwards, work order cancelled", [] { return std::make_unique<LabourDcOutCase>(G::OrderCancelled); }},
        {"labour DC outwards, reference DC inwards deleted", [] { return std::make_unique<LabourDcOutCase>(G::Reference); }},
        {"sub-contract DC outwards, work order deleted", [] { return std::make_unique<SubConDcOutCase>(Meanwhile::Deleted); }},
        {"sub-contract DC outwards, work order cancelled", [] { return std::make_unique<SubConDcOutCase>(Meanwhile::Cancelled); }},
        {"sub-contract GRN, work order deleted", [] { return std::make_unique<SubConGrnCase>(GS::WorkOrder, Meanwhile::Deleted); }},
        {"sub-contract GRN, work order cancelled", [] { return std::make_unique<SubConGrnCase>(GS::WorkOrder, Meanwhile::Cancelled); }},
        {"sub-contract GRN, our DC deleted", [] { return std::make_unique<SubConGrnCase>(GS::OurDc, Meanwhile::Deleted); }},
        {"sub-contract GRN, our DC cancelled", [] { return std::make_unique<SubConGrnCase>(GS::OurDc, Meanwhile::Cancelled); }},
    };
}

} // namespace velto::test::gone_jobwork
