#pragma once
// Work of other parts of the program that the main window runs at fixed points of
// its life: the databases' compaction and backup (core), the maintenance reminder
// and the calibration-due list (plant maintenance). Each part fills its hook once
// at start-up (from the catalog's registration); an empty hook is skipped.
#include <functional>

class QWidget;

namespace velto {

struct MainWindowHooks {
    // Load, before the main window opens its own connection: compacts both databases
    // when they are due; true when both were compacted. The main window then writes
    // today into LastCompactDB of Misc and shows the backup reminder.
    std::function<bool()> autoCompact;
    // The "&Compact Database" command: asks, compacts and tells the outcome. The main
    // window releases its own connection around it. Without it the command is disabled.
    std::function<void(QWidget* mainWindow)> manualCompact;
    // First activation, first step: the maintenance due today, shown in one warning.
    std::function<void()> maintenanceReminder;
    // First activation: the calibration-due list, shown modally. Called only when an
    // instrument is due (the main window tests the dates).
    std::function<void(QWidget* mainWindow)> calibrationDueList;
    // Exit, last step: the copy of the year database into the backup folder. Runs after
    // the main window has closed its connection.
    std::function<void()> backupYearDatabase;
};

MainWindowHooks& mainWindowHooks();

// Short forms for the parts that fill one hook each.
inline void setCompactionHooks(std::function<bool()> autoCompact, std::function<void(QWidget*)> manualCompact)
{
    mainWindowHooks().autoCompact = std::move(autoCompact);
    mainWindowHooks().manualCompact = std::move(manualCompact);
}
inline void setExitHooks(std::function<void()> backupYearDatabase)
{
    mainWindowHooks().backupYearDatabase = std::move(backupYearDatabase);
}

} // namespace velto
