#pragma once
// A command that a crash can interrupt (velto-year's create and upgrade) names each
// step as it passes it: the step's work is then complete on disk and the next has
// not begun. A caller that passes no hook is told nothing; velto-year passes one
// that tests use to stop it there.
#include <functional>

namespace velto {

using StepHook = std::function<void(const char* step)>;

inline void passStep(const StepHook& hook, const char* step)
{
    if (hook)
        hook(step);
}

} // namespace velto
