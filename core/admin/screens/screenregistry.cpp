/*
 * Keeps one entry per menu command, keyed by command name; the form name, and the manner unless
 * one is given, come from the main window's command table.
 */
#include "core/admin/screens/screenregistry.h"

namespace velto {

ScreenRegistry& ScreenRegistry::instance()
{
    static ScreenRegistry registry;
    return registry;
}

bool ScreenRegistry::add(const QString& command, ScreenFactory factory)
{
    const mainwin::ScreenCommand* sc = mainwin::screenCommand(command);
    if (!sc)
        return false;
    return add(command, std::move(factory), sc->manner);
}

bool ScreenRegistry::add(const QString& command, ScreenFactory factory, OpenManner manner)
{
    const mainwin::ScreenCommand* sc = mainwin::screenCommand(command);
    if (!sc || !factory)
        return false;
    m_entries.insert(command, ScreenEntry{command, sc->formName, manner, std::move(factory)});
    return true;
}

const ScreenEntry* ScreenRegistry::find(const QString& command) const
{
    // The pointer leads into the hash itself, so use it before the next add, remove or clear,
    // which can invalidate it.
    auto it = m_entries.constFind(command);
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

} // namespace velto
