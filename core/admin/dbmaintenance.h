#pragma once
// Keeping the databases in shape without an administrator: compaction of the year
// and start databases (automatic at start-up, or on the user's command), the exit
// work of the main window and the rolling backup copies of the year database.
//
// No database file that may be open is ever copied, renamed or deleted:
// - compaction is SQLite's VACUUM in place, which takes the database's own locks;
//   when another connection is in the middle of a transaction it gives up after a
//   short wait and reports "busy" instead of forcing anything;
// - a backup is VACUUM INTO a temporary file of the backup folder whose name belongs
//   to this process alone; it counts only when it opens read-only, passes PRAGMA
//   integrity_check and holds every table of the year database. Only then is its
//   DB<n>.mdb name reserved, by creating that file exclusively (an existing copy is
//   never replaced: the next number is taken), and the copy renamed onto it.
//   Several workstations may back up into one folder at the same moment.
//
// The main window calls:
//   load:            DbMaintenance::autoCompactIfDue() before it opens its own connection
//   mnuCompDB:       DbMaintenance::compactNow()
//   unload:          DbMaintenance::exitSteps(itsClsProd)  (logout time, screen -1,
//                    close, backup), then the program ends
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace velto {

class clsProd;

class DbMaintenance {
public:
    // The automatic compaction runs when more days than this have passed.
    static constexpr int CompactAfterDays = 14;
    // How long a compaction waits for another connection's transaction to end.
    static constexpr int CompactBusyTimeoutMs = 500;
    // Copies the backup folder keeps (the new one included).
    static constexpr int KeepCopies = 11;
    // A temporary copy unchanged for this long was left by a backup that was cut off.
    static constexpr int StaleTemporaryHours = 12;

    enum class Status { Done, Busy, Failed };
    struct Outcome {
        Status status = Status::Failed;
        QString error;  // empty when done
        bool ok() const { return status == Status::Done; }
    };

    // ---- compaction ------------------------------------------------------------------
    // Whether the automatic compaction is due: LastCompactDB of Misc lies more than
    // CompactAfterDays before `today` and OnlineUsers holds no row of another
    // workstation. An empty or unreadable date (or no Misc row) and a failed query
    // give false with *error set.
    static bool compactionDue(const QSqlDatabase& yearDb, int ownWorkstationId, const QDate& today,
                              QString* error);
    // Compacts one database file in place. Busy when another connection holds a
    // transaction on it (it is never forced).
    static Outcome compactFile(const QString& path);
    // The year database (session().YearDbName), then the start database; stops at
    // the first that is not done.
    static Outcome compactDatabases();

    // The start-up check and compaction: true when both databases were compacted.
    // Every error (unreadable date, busy database, ...) goes to errlog, no message.
    static bool autoCompactDatabases();
    // After a compaction at start-up: LastCompactDB becomes today (only when the Misc
    // row exists) and the backup reminder is shown.
    static void recordAutoCompaction(const QSqlDatabase& yearDb);
    // Both of the above, each on its own short connection. True when compacted.
    static bool autoCompactIfDue();

    // The menu command "&Compact Database": asks, compacts both databases and tells
    // the outcome. Needs the user's mnuCompDB right (checked here, not only by the
    // menu). Does not write LastCompactDB. True when compacted.
    static bool compactNow();

    // ---- exit and backup --------------------------------------------------------------
    // The number n of a backup copy named exactly "DB<n>.mdb" (n without leading
    // zeros); 0 for any other name, which the backup never counts nor touches.
    static qint64 backupNumber(const QString& fileName);

    struct BackupResult {
        bool ok = false;
        QString copyPath;     // the new copy
        QString error;        // why no copy was made
        QStringList removed;  // older copies deleted to keep KeepCopies
        QString warning;      // an older copy that could not be deleted
    };
    // Writes DB<high+1>.mdb (DB2.mdb in an empty folder; the next free number when
    // another workstation took that one meanwhile) into `folder` from the database at
    // `dbPath`, then deletes the lowest-numbered copies while more than KeepCopies
    // remain. A copy that is not good (see above) is deleted, gets no number, and no
    // old copy is touched.
    static BackupResult backupDatabase(const QString& dbPath, const QString& folder);
    // The year database into the backup folder; on failure the reminder
    // "Don't Forget to take your Database BACKUP regularly !!!". True when copied.
    static bool backupYear();

    // The main window's exit: logout time of session().LoginLogId, its screen -1
    // registration removed, `mainConnection` closed, then the backup. The two
    // statements report their own failures and the exit goes on. Returns the
    // backup's result; the caller ends the program.
    static bool exitSteps(clsProd& mainConnection);
};

} // namespace velto
