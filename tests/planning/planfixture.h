#pragma once
// Small bills, stock and orders for the planning tests: items by code, bill rows,
// lots and customer order lines, written straight into the tables the analyses read.
#include "testsupport.h"

#include "core/platform/clsprod.h"

#include <memory>

namespace velto::test {

struct PlanData {
    Fixture& f;
    // Category codes: 1 raw material, 2 component, 3 assembly, 7 sub-assembly.
    void item(int id, const QString& code, int category, const QString& unit = QStringLiteral("Nos"))
    {
        f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, Hide) VALUES (?, ?, ?, ?, ?, 0)",
               {id, code, code + QStringLiteral(" name"), category, unit});
    }
    void bom(int assembly, int item, double qty, double slNo, bool obsolete = false)
    {
        f.exec("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) VALUES (?, ?, ?, ?, ?)",
               {assembly, item, qty, slNo, obsolete ? 1 : 0});
    }
    void lot(int item, double balance)
    {
        ++m_lot;
        f.exec("INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (?, 1, ?, ?, ?, 1)",
               {m_lot, item, balance, balance});
    }
    void comp(int item, int rawMaterial, double weight)
    {
        f.exec("INSERT INTO CompMaster (ItemId, CustId, RMId, Weight) VALUES (?, 0, ?, ?)", {item, rawMaterial, weight});
    }
    // A customer order line with its open quantity.
    void order(int item, double open, bool cancelled = false, bool standing = false)
    {
        ++m_order;
        f.exec("INSERT INTO MfgPO (POId, PONo, CustId, cancl, IsOpenPO, POTally) VALUES (?, ?, 1, ?, ?, 0)",
               {m_order, QString::number(m_order), cancelled ? 1 : 0, standing ? 1 : 0});
        f.exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, QtyToSend) VALUES (?, 1, ?, ?)", {m_order, item, open});
    }

    int m_lot = 0;
    int m_order = 0;
};

// A test function's year: its plan data and the connection the analyses read through.
// A test class takes it as a second base, so that f, d and p stay names of its own.
struct PlanYear {
    std::unique_ptr<Fixture> f;
    std::unique_ptr<PlanData> d;
    std::unique_ptr<clsProd> p;

    // False when the connection did not open.
    bool startYear()
    {
        f = std::make_unique<Fixture>();
        d = std::make_unique<PlanData>(PlanData{*f});
        p = std::make_unique<clsProd>();
        return p->Get_Connection();
    }
    void endYear()
    {
        p.reset();
        d.reset();
        f.reset();
    }
};

} // namespace velto::test
