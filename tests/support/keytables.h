#pragma once
// A table of moves over several screens, as data rows of a QTest function: the
// screen (a short name the test opens it by), the control the focus is given to, the
// key pressed there and where the focus must go (named as focusedName names it).
#include "keyboardmoves.h"

#include <QString>
#include <QTest>

namespace velto::test {

inline const char* keyName(int key)
{
    switch (key) {
    case Qt::Key_Tab: return "Tab";
    case Qt::Key_Backtab: return "Shift+Tab";
    case Qt::Key_Down: return "Down";
    case Qt::Key_Up: return "Up";
    case Qt::Key_Right: return "Right";
    case Qt::Key_Left: return "Left";
    default: return "Enter";
    }
}

inline void moveColumns()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
}

inline void moveRow(const char* screen, const char* from, int key, const char* to)
{
    QTest::addRow("%s: %s %s", screen, from, keyName(key))
        << QString::fromLatin1(screen) << QString::fromLatin1(from) << key << QString::fromLatin1(to);
}

// The row's move played on the screen the test opened for it.
inline void playMoveRow(QWidget& screen)
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    checkMoves(screen, {KeyMove{from, key, to}});
}

} // namespace velto::test
