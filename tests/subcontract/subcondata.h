#pragma once
// Masters the sub-contract tests share (on the masters fixture's sub-contractors):
// items, units, a cost centre, an item assignment; and a valid work order to vary.
#include "mastersfixture.h"
#include "subcontract/workorders.h"

namespace velto::test {

inline void addSubConMasters(Fixture& f)
{
    f.exec("INSERT OR IGNORE INTO Measurement (MeasureCode, MeasureName) VALUES ('Nos', 'Numbers'), ('Kg', 'Kilograms')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, Rate, Hide) VALUES "
           "(1, 'SH-1', 'Shaft', 1, 'Nos', 40, 0), (2, 'GR-2', 'Gear', 1, 'Nos', 25.5, 0), "
           "(3, 'PL-3', 'Plate', 1, 'Kg', 0, 0), (4, 'HD-4', 'Hidden part', 1, 'Nos', 9, 1)");
}

inline MfgPoEntryLine woLine(const QString& sl, const QString& code, const QString& qty, const QString& rate,
                             const QString& disc = QString(), const QString& unit = QStringLiteral("Nos"))
{
    return {sl, code, code + " name", unit, qty, rate, disc, QString()};
}

// A valid new order to Precision Platers: 10 shafts at 40 (400).
inline SubConPoEntry validWorkOrder()
{
    SubConPoEntry e;
    e.suppId = masters::Suppliers::Precision;
    e.poNo = " 1 /26-27 ";
    e.poDate = QDate(2026, 6, 10);
    e.refQuoteDate = QDate(2026, 6, 1);
    e.validFrom = QDate(2026, 6, 10);
    e.validTo = QDate(2026, 12, 31);
    e.body = "Return within 15 days";
    e.lines = {woLine("1", "SH-1", "10", "40")};
    return e;
}

} // namespace velto::test
