#pragma once
// A screen opened as its menu command opens it: shown, then loaded. A screen that does
// not open fails the test with the failure given (the test goes on, so that what it
// checks next shows what the screen did).
#include <QTest>
#include <memory>

namespace velto::test {

template <class Screen>
std::unique_ptr<Screen> shownAndLoaded(std::unique_ptr<Screen> w, const char* failure)
{
    w->show();
    if (!w->load())
        QTest::qFail(failure, __FILE__, __LINE__);
    return w;
}

} // namespace velto::test

#include "testsupport.h"

#include <QWidget>

namespace velto::test {

// A picture of the widget as it stands, saved to build/screenshots/<fileName> for a
// look; false when it could not be written.
inline bool savedPicture(QWidget* w, const QString& fileName)
{
    return w->grab().save(printsFolder() + QLatin1Char('/') + fileName);
}

} // namespace velto::test
