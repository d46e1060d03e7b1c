#pragma once
// The screens of every subsystem, made known to the main window's menus.
namespace velto {
// Registers every screen built so far with ScreenRegistry and fills the main window's
// hooks. Called once at start-up, before the main window is created.
void registerAllScreens();
} // namespace velto
