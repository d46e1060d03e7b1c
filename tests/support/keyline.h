#pragma once
// A document keyed as a clerk keys it, written as a line of keys: each step goes to
// the widget that has the focus, as the keyboard sends it. Steps are separated by
// blanks: a key's name (Enter, Tab, BackTab, Down, Up, Left, Right, Space, Esc, Del,
// Backspace, Home, End, F1..F12), a name with modifiers (Alt+S, Ctrl+Space,
// Shift+Down), text between single quotes typed key by key ('D-1'), and any of these
// followed by *n for n presses (Tab*3). A step met with the focus nowhere fails the
// test: only the mouse could go on from there. With VELTO_KEYTRACE set, each step
// logs where the focus went.
#include "keyboardmoves.h"

#include <QApplication>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QTest>
#include <QWidget>

namespace velto::test {

namespace keyline_detail {

inline bool keyNamed(const QString& name, Qt::Key* key)
{
    static const QHash<QString, Qt::Key> names{
        {"Enter", Qt::Key_Return},    {"Tab", Qt::Key_Tab},       {"BackTab", Qt::Key_Backtab},
        {"Down", Qt::Key_Down},       {"Up", Qt::Key_Up},         {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},     {"Space", Qt::Key_Space},   {"Esc", Qt::Key_Escape},
        {"Del", Qt::Key_Delete},      {"Backspace", Qt::Key_Backspace}, {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},         {"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp}};
    if (const auto it = names.constFind(name); it != names.constEnd()) {
        *key = it.value();
        return true;
    }
    static const QRegularExpression fkey(QStringLiteral("^F([0-9]{1,2})$"));
    if (const auto m = fkey.match(name); m.hasMatch()) {
        *key = Qt::Key(Qt::Key_F1 + m.captured(1).toInt() - 1);
        return true;
    }
    if (name.size() == 1 && name[0].isLetterOrNumber()) {
        *key = Qt::Key(name[0].toUpper().unicode());
        return true;
    }
    return false;
}

} // namespace keyline_detail

// The keys of `script` played on the focused widget; false (the test failing, naming
// the step) when a step is not understood or finds no focus.
inline bool playKeyLine(const QString& script)
{
    static const QRegularExpression step(QStringLiteral("'([^']*)'(?:\\*(\\d+))?|(\\S+)"));
    for (auto it = step.globalMatch(script); it.hasNext();) {
        const auto m = it.next();
        QString word = m.captured(3);
        int times = 1;
        if (m.capturedLength(1) > 0 || m.captured(0).startsWith(QLatin1Char('\''))) {
            times = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
        } else if (const int star = word.lastIndexOf(QLatin1Char('*')); star > 0) {
            times = word.mid(star + 1).toInt();
            word.truncate(star);
        }
        for (int i = 0; i < times; ++i) {
            QWidget* at = QApplication::focusWidget();
            if (!at) {
                QTest::qFail(qPrintable(QStringLiteral("'%1': the focus is nowhere").arg(m.captured(0))), __FILE__,
                             __LINE__);
                return false;
            }
            if (word.isEmpty()) {
                QTest::keyClicks(at, m.captured(1));
            } else {
                Qt::KeyboardModifiers mods;
                QStringList parts = word.split(QLatin1Char('+'));
                const QString keyName = parts.takeLast();
                for (const QString& p : parts) {
                    if (p == QLatin1String("Alt"))
                        mods |= Qt::AltModifier;
                    else if (p == QLatin1String("Ctrl"))
                        mods |= Qt::ControlModifier;
                    else if (p == QLatin1String("Shift"))
                        mods |= Qt::ShiftModifier;
                }
                Qt::Key key;
                if (!keyline_detail::keyNamed(keyName, &key)) {
                    QTest::qFail(qPrintable(QStringLiteral("no key named '%1'").arg(word)), __FILE__, __LINE__);
                    return false;
                }
                QTest::keyClick(at, key, mods);
                // A button's shortcut clicks it the way a click looks: pressed for a
                // moment, then released.
                if (mods & Qt::AltModifier)
                    QTest::qWait(150);
            }
            QCoreApplication::processEvents();
            if (qEnvironmentVariableIsSet("VELTO_KEYTRACE"))
                qDebug("%s -> %s", qPrintable(m.captured(0)), qPrintable(focusedName()));
        }
    }
    return true;
}

} // namespace velto::test
