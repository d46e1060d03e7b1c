#include "schema_maintenance.h"

namespace velto {

SchemaModule maintenanceSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("maintenance");
    m.version = 3;
    m.tables = [] {
        QList<TableDef> t;
        // Instruments under calibration.
        TableDef cal{"Calibrate",
                     {{"id", col::Int}, {"ItemId", col::Int}, {"InsGaugeId", col::Text}, {"Freq", col::Text},
                      {"Range", col::Text},
                      {"LC", col::Text}, {"OtherDet", col::Memo}, {"NextCalibrate", col::DateTime}},
                     "PRIMARY KEY (id)"};
        // A piece is one kind and one identification number (letter case ignored). A
        // year kept before this held may have a piece twice: those rows are named
        // and the index waits until they are mended (the save refuses a second one
        // by itself meanwhile).
        cal.guardedIndexes << TableDef::GuardedIndex{
            QStringLiteral("Calibrate_Piece"),
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Calibrate_Piece ON Calibrate (ItemId, InsGaugeId)"),
            QStringLiteral("SELECT 'id ' || c.id || ' (' || COALESCE(i.ItemCode, 'item ' || c.ItemId) || ' \"' || "
                           "COALESCE(c.InsGaugeId, '') || '\")' FROM Calibrate c LEFT JOIN Item i ON i.ItemId = c.ItemId "
                           "WHERE EXISTS (SELECT 1 FROM Calibrate d WHERE d.ItemId = c.ItemId AND d.InsGaugeId = c.InsGaugeId "
                           "AND d.id <> c.id) ORDER BY c.ItemId, c.InsGaugeId, c.id")};
        t << cal;
        // The calibration reports of the pieces (id: the piece).
        TableDef rep{"CalibrateRep",
                     {{"id", col::Int}, {"CalibRepId", col::Int}, {"ExpectedCalibrate", col::DateTime}, {"DOC", col::DateTime},
                      {"CalibrateNO", col::Text}, {"CalibrateStat", col::Text}, {"Authorised", col::Text},
                      {"CalibrateDet", col::Memo}},
                     "PRIMARY KEY (CalibRepId)"};
        rep.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS CalibrateRep_Piece ON CalibrateRep (id)");
        t << rep;
        // Maintenance schedule per machine and maintenance type: the schedule text and
        // the day or month, each ended by the field separator.
        t << TableDef{"MaintainSch", {{"MachId", col::Int}, {"MainId", col::Int}, {"Descr", col::Memo}},
                      "PRIMARY KEY (MachId, MainId)"};
        // The six kinds of periodic maintenance; their ids are fixed (the due rules and
        // the columns M1 to M6 of the maintenance done follow them).
        TableDef kinds{"Maintenance", {{"MainId", col::Int}, {"MainName", col::Text}}, "PRIMARY KEY (MainId)"};
        kinds.rows = {{1, "Weekly"}, {2, "Fortnightly"}, {3, "Monthly"}, {4, "Quarterly"}, {5, "Bi-Annual"}, {6, "Annual"}};
        kinds.upsertRows = true;
        t << kinds;
        // The maintenance carried out: one row per machine, kind and day (MainDate
        // "yyyy-MM-dd").
        t << TableDef{"MaintainData",
                      {{"MachId", col::Int}, {"MainId", col::Int}, {"MainDate", col::DateTime}, {"StatusC", col::Bool},
                       {"Descr", col::Memo}},
                      "PRIMARY KEY (MachId, MainId, MainDate)"};
        TableDef brk{"BrkDown",
                     {{"id", col::Int}, {"BrkDate", col::DateTime}, {"MachId", col::Int}, {"DetCorrect", col::Memo},
                      {"Amt", col::Real}, {"BrkFrom", col::DateTime}, {"Brkto", col::DateTime}},
                     "PRIMARY KEY (id)"};
        brk.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS BrkDown_Mach ON BrkDown (MachId)");
        t << brk;
        return t;
    };
    const QString kinds = QStringLiteral("one of the six fixed kinds of maintenance, which no screen deletes");
    m.references = {
        {"Maintenance", {}, {}, {{"MainId", "the key of the kinds of maintenance themselves"}}},
        {"Calibrate", "Calibration", {{"ItemId", "Item"}}},
        {"MaintainSch", {}, {}, {{"MachId", "the machine's own schedules, deleted with the machine"}, {"MainId", kinds}}},
        {"MaintainData", "Maintenance Process", {{"MachId", "Machine"}}, {{"MainId", kinds}}},
        {"BrkDown", "Breakdown Maintenance", {{"MachId", "Machine"}}},
    };
    return m;
}

} // namespace velto
