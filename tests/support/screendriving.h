#pragma once
// What screen tests share to open and drive a screen: the screen opened at a size
// that shows its controls, and an entry of a list picked as the user picks it.
#include <QComboBox>
#include <QTest>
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

// A test's screen: shown at width x height and loaded, the test ending with `failure`
// when it did not open; reached through -> and *.
template <class Screen>
struct ShownScreen {
    std::unique_ptr<Screen> w;
    ShownScreen(int width, int height, const char* failure) : w(openScreen<Screen>(width, height, failure)) {}
    Screen* operator->() { return w.get(); }
    Screen& operator*() { return *w; }
};

// The entry of this text chosen in the box as a click does (the box's activated
// signal follows); the test fails naming the text when the box has none.
inline void pickEntry(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Opens the cell of the screen's line grid (lines(), msflex) and types over its text.
template <class Screen>
void typeOverCell(Screen& w, int row, int col, const QString& text)
{
    w.lines().placeEditor(row, col);
    w.msflex->editor()->selectAll();
    QTest::keyClicks(w.msflex->editor(), text);
}

} // namespace velto::test
