#pragma once
// Item masters the tests share: a unit set, one item of every built-in category,
// stores that take goods in, give them out or both, machines and processes. The
// parties fixture includes this file; later subsystems build on both.
#include "testsupport.h"

namespace velto::test {

// Item ids of addItemMasters, one per built-in category (id = category code).
enum FixtureItem {
    RawBar = 1, ShaftComponent = 2, PumpAssembly = 3, DrillTool = 4, VernierGauge = 5, DrillFixture = 6,
    ValveSubAssembly = 7, TurnedBlank = 8, HiddenComponent = 9
};
// Store ids of addItemMasters.
enum FixtureStore { MainStore = 1, ReceiptStore = 2, IssueStore = 3 };

inline void addItemMasters(Fixture& f)
{
    // "Nos" is built in.
    f.exec("INSERT INTO Measurement (MeasureCode, MeasureName) VALUES ('Kgs', 'Kilograms'), ('Ton', 'Tonnes'), "
           "('Mtr', 'Metres')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, Rate, "
           "ROL, RackNo, TariffSubHead, CycleTime, Hide) VALUES "
           "(1, 'RM-EN8-40', 'EN8 bar 40 dia', 1, 'Kgs', 'Ton', 1000, 62.5, 500, 'R1', '7214', 0, 0), "
           "(2, 'C-SHAFT-01', 'Pump shaft', 2, 'Nos', 'Nos', 1, 240, 0, 'C4', '8413', 6.5, 0), "
           "(3, 'A-PUMP-01', 'Pump assembly', 3, 'Nos', 'Nos', 1, 5200, 0, ' ', '8413', 0, 0), "
           "(4, 'T-DRILL-8', 'Drill 8 mm', 4, 'Nos', 'Nos', 1, 310, 10, 'T2', ' ', 0, 0), "
           "(5, 'G-VERN-150', 'Vernier 150 mm', 5, 'Nos', 'Nos', 1, 1800, 0, ' ', ' ', 0, 0), "
           "(6, 'F-DRILL-01', 'Drill jig', 6, 'Nos', 'Nos', 1, 900, 0, ' ', ' ', 0, 0), "
           "(7, 'SA-VALVE-01', 'Valve sub-assembly', 7, 'Nos', 'Nos', 1, 700, 0, ' ', '8481', 0, 0), "
           "(8, 'SF-BLANK-01', 'Turned blank', 8, 'Nos', 'Nos', 1, 45, 0, ' ', ' ', 2, 0), "
           "(9, 'C-OLD-01', 'Old collar', 2, 'Nos', 'Nos', 1, 10, 0, ' ', ' ', 0, 1)");
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue, StoreDesc) VALUES "
           "(1, 'Main Stores', 1, 1, ' '), (2, 'Receiving Bay', 1, 0, ' '), (3, 'Shop Floor', 0, 1, ' ')");
    f.exec("INSERT INTO Machine (MachId, MachName, MachineHrRate, MachCapa, MachAccu, MachModel, OtherDet) VALUES "
           "(1, 'CNC Lathe 1', 450, '200 dia', '0.01', 'LT-20', ' '), (2, 'Drill Press', 120, '25 mm', '0.1', 'DP-25', ' ')");
    f.exec("INSERT INTO ProcessId (ProcID, ProcName, HrlyRate) VALUES (1, 'Turning', 400), (2, 'Drilling', 150), "
           "(3, 'Grinding', 500)");
}

} // namespace velto::test
