#pragma once
// The production log: one row per machine run of a date (DailyProd) with the
// minutes stopped per stoppage type (dailyProdSub).
//
// A run and its stoppage rows are written, rewritten and deleted together in one
// write transaction; the serial of a new run is taken inside it and never given
// again, not even after the run is deleted. Names (machine, operator, customer,
// item) are resolved by equality of the trimmed text, inside the transaction too.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "core/platform/sql.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace velto {

// A run as the screen holds it: names and the texts of the boxes.
struct ProdRunEntry {
    QDate day;
    QTime from;
    QTime to;
    QString machine;
    QString operatorName;
    QString customer;
    QString item;
    QString fullTarget;  // txtFullTargQty
    QString target;      // txtTargQty
    QString qty;
    QString rejQty;
    QString idle;        // total minutes stopped
    QString workEff;     // "87.50 %"
    QString bonusEff;
    QString rejReason;
    QString category;
    QString remarks;
    // Per stoppage type (its slno), the minutes typed; empty counts as 0.
    QList<QPair<int, QString>> stoppage;
};

// A stored run, with its names looked up.
struct ProdRun {
    int slNo = 0;
    QDate day;
    QDateTime from;
    QDateTime to;
    QString machine;
    QString operatorName;
    QString customer;
    QString item;
    Decimal cycleTime;  // the item's current cycle time
    Decimal fullTarget;
    Decimal target;
    Decimal qty;
    Decimal rejQty;
    Decimal idle;
    Decimal workEff;
    Decimal bonusEff;
    QString rejReason;
    QString category;
    QString remarks;
    QHash<int, Decimal> stoppage;  // type slno -> minutes
};

struct ProdLogRefusal {
    QString text;
    QString field;  // the box the focus goes to: "txtMach", "txtOper", ...
    bool overlap = false;  // the eighth check: the time popup follows
    bool ok() const { return text.isEmpty(); }
};

// A run's window on its date, for the time popup.
struct RunWindow {
    QDateTime from;
    QDateTime to;
};

class ProductionLog {
public:
    explicit ProductionLog(QSqlDatabase db) : m_db(db), m_writes(db, true) {}

    // The checks of a save in their order; `modifying` the shown serial (0 on New).
    // A lookup that fails refuses with the failure.
    ProdLogRefusal ValidateProductionLog(const ProdRunEntry& e, int modifying);

    // Whether an earlier run of the same item on the same machine and date overlaps
    // the window: rF < F < rT, rF < T < rT, or the same From and To, the times
    // compared as "HH:MM" texts. excludeSlNo: the run itself on Modify. nullopt when
    // the runs could not be read.
    std::optional<bool> CheckTimeOverlap(int itemId, int machineId, const QDate& day, const QTime& from,
                                         const QTime& to, int excludeSlNo);
    static bool overlaps(const QTime& from, const QTime& to, const QTime& rowFrom, const QTime& rowTo);

    // New (slNo 0): the serial is taken inside; Modify: the run's own.
    DocOutcome save(const ProdRunEntry& e, int slNo);
    DocOutcome remove(int slNo);

    // The serials of the date's runs in order; nullopt (with *error) when unreadable.
    std::optional<QList<int>> runsOf(const QDate& day, QString* error = nullptr);
    std::optional<ProdRun> load(int slNo, QString* error = nullptr);
    // The categories logged before.
    std::optional<QStringList> categories();
    // Active operators (designation containing OPERATOR) with no run on the date.
    std::optional<QStringList> pendingOperators(const QDate& day);
    // The runs of a machine (by name) on a date, every item, in serial order.
    std::optional<QList<RunWindow>> machineRuns(const QDate& day, const QString& machine);

    // The item's cycle time (0 for none or an unknown code); nullopt when unreadable.
    std::optional<Decimal> cycleTime(const QString& itemCode);

    // The stored forms of the texts.
    static QString storedReason(const QString& text);
    static QString overlapText();

private:
    QSqlDatabase m_db;
    Sql m_writes;  // the writes' statements, prepared once for the object's life
};

// The shift windows: A, B, C, Day, Night.
enum class Shift { None = -1, A, B, C, Day, Night };
QPair<QTime, QTime> ShiftWindow(Shift s);
Shift shiftOf(const QTime& from, const QTime& to);

} // namespace velto
