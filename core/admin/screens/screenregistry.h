#pragma once
// Which screen each menu command opens. The main window knows every command and
// how it shows its screen; the subsystems register the screens they build, from
// registerAllScreens() of the catalog, before the main window is created:
//
//     ScreenRegistry::instance().add("mnuCustomer",
//         [](QWidget* parent) -> QWidget* { return new frmCustomer(parent); });
//
// A command whose screen is not registered stays disabled in the menus.
#include "core/admin/mainwindowrules.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace velto {

// Creates the screen. The parent is the main window: a screen shown in the main
// window's working area is moved there by the main window; a modal screen keeps
// the main window as its parent. The screen's objectName should be its form name
// (frmCustomer); the main window sets it when it is empty.
using ScreenFactory = std::function<QWidget*(QWidget* parent)>;

struct ScreenEntry {
    QString command;   // mnuCustomer
    QString formName;  // frmCustomer
    OpenManner manner = OpenManner::Front;
    ScreenFactory factory;
};

class ScreenRegistry {
public:
    static ScreenRegistry& instance();

    // Registers the screen of a menu command with the form name and the manner the
    // main window uses for that command. Returns false (and registers nothing) when
    // the command opens no screen or the factory is empty. A second registration
    // of the same command replaces the first.
    bool add(const QString& command, ScreenFactory factory);
    // The same with another manner (tests, or a screen that must be shown differently).
    bool add(const QString& command, ScreenFactory factory, OpenManner manner);

    bool contains(const QString& command) const { return m_entries.contains(command); }
    const ScreenEntry* find(const QString& command) const;
    QStringList commands() const { return m_entries.keys(); }
    void remove(const QString& command) { m_entries.remove(command); }
    void clear() { m_entries.clear(); }

private:
    QHash<QString, ScreenEntry> m_entries;
};

} // namespace velto
