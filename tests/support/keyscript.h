#pragma once
// A clerk's keys as a script, for tests that type a whole document without the mouse:
// steps separated by '|', a step in braces a key ("{Enter}", "{Tab}", "{Shift+Down}",
// "{Ctrl+Space}", "{Alt+S}", "{F10}"), any other step text typed. Every step goes to
// the widget that has the focus then, as the keyboard sends it.
#include "keyboardmoves.h"

#include <QApplication>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace velto::test {

// The key and modifiers a step in braces names ("Enter" and "Return" both Return).
inline bool scriptKey(const QString& step, Qt::Key* key, Qt::KeyboardModifiers* mods)
{
    QString name = step.mid(1, step.size() - 2);
    if (name.compare(QLatin1String("Enter"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("Return");
    const QKeySequence seq = QKeySequence::fromString(name, QKeySequence::PortableText);
    if (seq.isEmpty())
        return false;
    *key = seq[0].key();
    *mods = seq[0].keyboardModifiers();
    return true;
}

// The script played on the focused widget; false (the test failing, naming the step
// and where the focus was) when a step finds no focus or names no key. A step's
// text typed into a widget that does not take it is lost, as the clerk's would be.
inline bool playKeys(const QString& script)
{
    if (script.isEmpty())
        return true;
    const QStringList steps = script.split(QLatin1Char('|'));
    for (const QString& step : steps) {
        QWidget* at = QApplication::focusWidget();
        if (!at) {
            QTest::qFail(qPrintable(QStringLiteral("no focus for the step '%1'").arg(step)), __FILE__, __LINE__);
            return false;
        }
        if (step.size() > 2 && step.startsWith(QLatin1Char('{')) && step.endsWith(QLatin1Char('}'))) {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            if (!scriptKey(step, &key, &mods)) {
                QTest::qFail(qPrintable(QStringLiteral("no key named '%1'").arg(step)), __FILE__, __LINE__);
                return false;
            }
            QTest::keyClick(at, key, mods);
            // A button's Alt shortcut presses it as a short animated click.
            if (mods & Qt::AltModifier)
                QTest::qWait(150);
        } else {
            QTest::keyClicks(at, step);
        }
        QCoreApplication::processEvents();
        if (qEnvironmentVariableIsSet("VELTO_KEYTRACE"))
            qInfo("%s -> %s%s", qPrintable(step), qPrintable(focusedName()),
                  QApplication::activePopupWidget()
                      ? qPrintable(QStringLiteral(" (popup %1)").arg(QApplication::activePopupWidget()->metaObject()->className()))
                      : "");
    }
    return true;
}

} // namespace velto::test
