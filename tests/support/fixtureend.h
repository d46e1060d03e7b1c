#pragma once
// The end of a test function's own fixture: every answer it scripted must have been
// asked for. The fixture goes first, so its files are gone even when that fails.
#include <QtTest>

#include <memory>

namespace velto::test {

template <class F>
void endFixture(std::unique_ptr<F>& f)
{
    const int unasked = f->messages.unanswered();
    f.reset();
    QCOMPARE(unasked, 0);
}

} // namespace velto::test
