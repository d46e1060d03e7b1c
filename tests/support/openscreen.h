#pragma once
// A screen opened as a test needs it: shown at a size that shows its controls, and
// loaded.
#include <QtGlobal>
#include <memory>

namespace velto::test {

// The screen shown at width x height and loaded; the test ends with `failure` when it
// did not open.
template <class Screen>
std::unique_ptr<Screen> openScreen(int width, int height, const char* failure)
{
    auto w = std::make_unique<Screen>();
    w->resize(width, height);
    w->show();
    if (!w->load())
        qFatal("%s", failure);
    return w;
}

} // namespace velto::test
