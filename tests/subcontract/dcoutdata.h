#pragma once
// The sub-contract DC outwards tests' masters (on subcondata.h): stores Main (issues)
// and Receive Only, lots of the shaft in Main, the challan book, and a valid
// challan to vary: 12 shafts sent, 12 gears back, a second line sending plates.
#include "pairedrows.h"
#include "stock/stockcheck.h"
#include "stocksupport.h"
#include "subcondata.h"
#include "subcontract/dcsubconout.h"

namespace velto::test {

inline void addDcOutMasters(Fixture& f)
{
    addSubConMasters(f);
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'Main', 1, 1), (2, 'Receive Only', 1, 0)");
    f.exec("UPDATE Item SET UnitConvert = 1");
}

// Lots of the given quantities of an item in store 1, oldest first.
inline void addLots(Fixture& f, const QString& code, const QStringList& quantities)
{
    for (const QString& q : quantities)
        receiveStock(f.open(), 1, {lineOf(1, code, q)}, QString::number(f.count("StoreAdd") + 90));
}

// The masters with lots of the shafts (SH-1) and the plates (PL-3) in store 1.
inline void addStockedDcOutMasters(Fixture& f, const QStringList& shafts = {"20"}, const QStringList& plates = {"20"})
{
    addDcOutMasters(f);
    addLots(f, "SH-1", shafts);
    addLots(f, "PL-3", plates);
}

inline SubDcEntry validDcOut()
{
    SubDcEntry e;
    e.suppId = masters::Suppliers::Precision;
    e.suppName = masters::PrecisionName;
    e.storeId = 1;
    e.dcNo = "1 /26-27";
    e.dcDate = QDateTime(QDate(2026, 6, 12), QTime(10, 30));
    e.poDate = QDate(2026, 6, 12);
    e.remark = "urgent";
    e.lines = {{"SH-1", "12", "GR-2", "12", " first "}, {"PL-3", "2.5", "", "", ""}};
    return e;
}

} // namespace velto::test
