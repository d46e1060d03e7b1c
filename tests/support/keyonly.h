#pragma once
// A document typed with keys alone: keys sent where the focus is, as a clerk types
// them, in steps ("<Enter>", "<Tab>", "<Alt+S>" ... or text). With KEYS_TRACE set in
// the environment each step prints where the focus went, to see where a walk strays.
#include "keyboardmoves.h"
#include "testsupport.h"

#include <QApplication>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

namespace velto::test {

// Keys where the focus is: the text typed, a line break as Return.
inline void typeKeys(const QString& keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QCoreApplication::processEvents();  // a grid opens its editor after the key that asks for it
    }
}

// Keys played where the focus is, step by step: "<Enter>", "<Tab>", "<Down>",
// "<Space>", "<Alt+X>" and "<F9>" are keys, any other step is text typed. A step with
// no focus to take it fails the test.
inline bool playKeys(const QStringList& steps)
{
    for (const QString& step : steps) {
        QWidget* at = QApplication::focusWidget();
        if (!at) {
            QTest::qFail(qPrintable(QStringLiteral("no focus for the step '%1'").arg(step)), __FILE__, __LINE__);
            return false;
        }
        if (step.startsWith(QLatin1String("<Alt+")) && step.size() == 7) {
            QTest::keyClick(at, Qt::Key(Qt::Key_A + (step.at(5).toUpper().unicode() - 'A')), Qt::AltModifier);
            QTest::qWait(200);  // a shortcut presses its button as a click that shows it down first
        } else if (step == QLatin1String("<Shift+Tab>")) {
            QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (step.startsWith(QLatin1Char('<')) && step.endsWith(QLatin1Char('>'))) {
            static const QHash<QString, Qt::Key> keys{
                {QStringLiteral("<Enter>"), Qt::Key_Return}, {QStringLiteral("<Tab>"), Qt::Key_Tab},
                {QStringLiteral("<Down>"), Qt::Key_Down},    {QStringLiteral("<Up>"), Qt::Key_Up},
                {QStringLiteral("<Space>"), Qt::Key_Space},  {QStringLiteral("<F9>"), Qt::Key_F9},
                {QStringLiteral("<Right>"), Qt::Key_Right},  {QStringLiteral("<Left>"), Qt::Key_Left},
                {QStringLiteral("<Esc>"), Qt::Key_Escape},   {QStringLiteral("<Backspace>"), Qt::Key_Backspace},
                {QStringLiteral("<F5>"), Qt::Key_F5},        {QStringLiteral("<F6>"), Qt::Key_F6},
                {QStringLiteral("<Home>"), Qt::Key_Home},    {QStringLiteral("<End>"), Qt::Key_End}};
            if (!keys.contains(step))
                qFatal("no key %s", qPrintable(step));
            QTest::keyClick(at, keys.value(step));
        } else {
            QTest::keyClicks(at, step);
        }
        QCoreApplication::processEvents();
        if (qEnvironmentVariableIsSet("KEYS_TRACE"))
            qDebug() << step << "->" << focusedName();
    }
    return true;
}

// A key pressed where the focus is now (inside a grid's editor, say, where giving the
// focus to a named control would close the editor) and the focus expected on `to`.
inline void checkKeyHere(int key, const QString& to)
{
    QWidget* at = QApplication::focusWidget();
    if (!at) {
        QTest::qFail("nothing has the focus", __FILE__, __LINE__);
        return;
    }
    const QString from = focusedName();
    QTest::keyClick(at, Qt::Key(key));
    QCoreApplication::processEvents();
    const QString now = focusedName();
    if (now != to)
        QTest::qFail(qPrintable(QStringLiteral("%1, key %2: the focus went to '%3', not '%4'").arg(from).arg(key, 0, 16).arg(now, to)),
                     __FILE__, __LINE__);
}

// A picture of the screen as the keys left it, saved as savedPicture saves one, when
// KEYS_PICTURES is set in the environment: to look at a screen the keys went through.
inline void pictureIfAsked(QWidget* screen, const QString& name)
{
    if (!qEnvironmentVariableIsSet("KEYS_PICTURES"))
        return;
    QString file = QStringLiteral("keys_") + name + QStringLiteral(".png");
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.]+")), QStringLiteral("_"));
    screen->window()->grab().save(printsFolder() + QLatin1Char('/') + file);
}

// The screen's window made the active one, as the clerk's window is when typing.
inline bool activated(QWidget* screen)
{
    screen->activateWindow();
    if (QTest::qWaitForWindowActive(screen->window()))
        return true;
    QTest::qFail("the screen did not become active", __FILE__, __LINE__);
    return false;
}

} // namespace velto::test
