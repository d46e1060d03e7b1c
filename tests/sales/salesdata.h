/*
 * Fills a fixture's database with master rows under fixed ids and builds order entries in the form
 * the screen holds them, with quantities, rates and due dates as text. The entry from validEntry()
 * names customer 1 and item P-100, so the masters have to be in place before it is checked or
 * saved. Tests then change single fields of that entry to reach the rule they are after.
 */
#pragma once
// Masters the sales tests share: customers, items and units, currencies with daily
// rates, cost centres and the company row; and a valid customer order to vary.
#include "documents/mfgpo.h"
#include "testsupport.h"

namespace velto::test {

// The ids are fixed, so this runs once per fixture. Customer 3 is inactive, item 3 hidden and cost
// centre 2 closed.
inline void addSalesMasters(Fixture& f)
{
    f.exec("INSERT INTO Customer (CustId, CustName, CustAddr, CSTNo, VATRegNo, Inactive) VALUES "
           "(1, 'Acme Forge', 'Plot 4\r\nPeenya', 'CST-1', 'VAT-1', 0), (2, 'Bharat Gears', 'Hosur', ' ', ' ', 0), "
           "(3, 'Old Works', 'Closed', ' ', ' ', 1)");
    // OR IGNORE lets the units be there already.
    f.exec("INSERT OR IGNORE INTO Measurement (MeasureCode, MeasureName) VALUES ('Nos', 'Numbers'), ('Kg', 'Kilograms')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES "
           "(1, 'P-100', 'Pin 10mm', 'Nos', 12.5, 0), (2, 'S-200', 'Shaft', 'Kg', 100, 0), (3, 'H-300', 'Hidden part', 'Nos', 1, 1)");
    f.exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (2, 2, 95, 1)");
    f.exec("INSERT INTO CurrencyType (CurrId, CurrName, CurrSub, Symbol) VALUES (2, 'US DOLLAR', 'Cents', '$')");
    f.exec("INSERT INTO CurrencyToday (Id, CurrId, CurrValueInRs, CurrValueDate) VALUES "
           "(1, 2, 44, '2026-06-01 00:00:00'), (2, 2, 45.5, '2026-06-10 00:00:00')");
    f.exec("INSERT INTO CostCenter (Id, CostCntr, Descr, IsClosed) VALUES (1, 'Main Plant', ' ', 0), (2, 'Old Line', ' ', 1)");
}

inline void addCompanyRow(Fixture& f, const QString& printHead)
{
    f.exec("INSERT INTO Misc (PrintHead, ReTrkRejMfgSale) VALUES (?, 0)", {printHead});
}

// A code other than the two known ones still gets a name and unit, so a test can reach the check
// of the code itself.
inline MfgPoEntryLine poLine(const QString& sl, const QString& code, const QString& qty, const QString& rate,
                             const QString& disc = QString(), const QString& due = QString())
{
    const QString name = code == "P-100" ? "Pin 10mm" : code == "S-200" ? "Shaft" : "Part";
    const QString unit = code == "S-200" ? "Kg" : "Nos";
    return {sl, code, name, unit, qty, rate, disc, due};
}

// A valid new order of customer 1 in rupees: 100 pins at 10 less 0% (1000) + 12.5% VAT.
inline MfgPoEntry validEntry()
{
    MfgPoEntry e;
    e.custId = 1;
    // The blanks here and the line break after the remark are deliberate: the saved order must
    // come out trimmed.
    e.poNo = " PO/26/001 ";
    e.poDate = QDate(2026, 6, 10);
    e.validFrom = QDate(2026, 6, 10);
    e.validTo = QDate(2026, 12, 31);
    e.currId = 1;
    e.tinPerc = "12.5";
    e.value = "1125.00";
    e.remark = "Urgent\r\n";
    e.lines = {poLine("1", "P-100", "100", "10", "", "30/06/2026")};
    return e;
}

} // namespace velto::test
