#pragma once
// A screen test's fixture made afresh for each test: the company year with the
// world the screen works on added, and items entered by code in the grids
// (ItemEditMethod 0), as the screen tests type them.
#include "core/platform/appstate.h"

#include <memory>

namespace velto::test {

template <class Fixture, class AddWorld>
std::unique_ptr<Fixture> screenFixture(AddWorld addWorld)
{
    session().ItemEditMethod = 0;
    auto f = std::make_unique<Fixture>();
    addWorld(*f);
    return f;
}

} // namespace velto::test
