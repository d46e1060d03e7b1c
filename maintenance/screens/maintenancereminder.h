#pragma once
// The main window's first step at start-up: the maintenance due today, in one
// warning. It writes nothing, and a failure to read is logged without stopping the
// start-up.
namespace velto {
void ShowMaintenanceReminder();
} // namespace velto
