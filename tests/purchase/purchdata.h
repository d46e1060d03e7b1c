#pragma once
// Masters the purchase tests share: vendors, items with purchase units, a currency
// and a cost centre; and a valid purchase order to vary.
#include "purchase/purchorder.h"
#include "testsupport.h"

namespace velto::test {

inline void addPurchaseMasters(Fixture& f)
{
    f.exec("INSERT INTO Vendor (VendorCode, VendorName, VendorAddr) VALUES (1, 'Steel Mart', 'Peenya'), (2, 'Tool House', 'Hosur')");
    f.exec("INSERT OR IGNORE INTO Measurement (MeasureCode, MeasureName) VALUES ('Nos', 'Numbers'), ('Kg', 'Kilograms')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, Rate, Hide) VALUES "
           "(1, 'RM-1', 'Round bar', 1, 'Kg', 'Kg', 1, 80, 0), (2, 'T-2', 'Insert', 4, 'Nos', 'NOS', 1, 250, 0), "
           "(3, 'X-3', 'No unit', 2, 'Nos', NULL, 1, 5, 0), (4, 'B-4', 'Box', 2, 'Nos', 'Box', 10, 5, 0)");
    f.exec("INSERT INTO CurrencyType (CurrId, CurrName, CurrSub, Symbol) VALUES (2, 'US DOLLAR', 'Cents', '$')");
    f.exec("INSERT INTO CostCenter (Id, CostCntr, Descr, IsClosed) VALUES (1, 'Main Plant', ' ', 0)");
}

inline MfgPoEntryLine purchLine(const QString& sl, const QString& code, const QString& qty, const QString& rate,
                                const QString& unit = QString(), const QString& disc = QString())
{
    const QString u = !unit.isEmpty() ? unit : code == "RM-1" ? "Kg" : code == "B-4" ? "Box" : "nos";
    return {sl, code, code + " name", u, qty, rate, disc, QString()};
}

// A valid new rupee order to vendor 1: 10 kg of bar at 80 (800).
inline PurchPoEntry validPurchEntry()
{
    PurchPoEntry e;
    e.vendorCode = 1;
    e.poNo = " 1 /26-27 ";
    e.poDate = QDate(2026, 6, 10);
    e.validFrom = QDate(2026, 6, 10);
    e.validTo = QDate(2026, 12, 31);
    e.currId = 1;
    e.value = "800.00";
    e.body = "Delivery: ex works";
    e.lines = {purchLine("1", "RM-1", "10", "80")};
    return e;
}

} // namespace velto::test
