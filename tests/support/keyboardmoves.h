#pragma once
// Where a key sends the focus, as a clerk sees it: the name of the control that has
// the focus, and for a grid whose cell editor is open, the grid and the cell it edits.
// A screen's table of moves (from a box, a key, where the focus goes) is played with
// checkMoves: each step gives the focus to its box as a click or Tab does, presses its
// key on the focused widget and names where the focus went.
#include "core/ui/flexgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QTest>
#include <QWidget>

namespace velto::test {

// The focused control's name: the nearest named widget from the focus up (a box's
// inner line edit counts as the box); an open grid editor as "msflex[row,col]", rows
// counted with the heading; "" without a focus.
inline QString focusedName()
{
    QWidget* w = QApplication::focusWidget();
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* grid = qobject_cast<FlexGrid*>(p)) {
            if (grid->isEditorVisible() && w == static_cast<QWidget*>(grid->editor()))
                return QStringLiteral("%1[%2,%3]").arg(grid->objectName()).arg(grid->Row()).arg(grid->Col());
            return grid->objectName();
        }
    }
    for (; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QString();
}

// One move: the focus given to `from` (a control's object name in the screen), `key`
// pressed where the focus is, and the focus expected on `to` (as focusedName names it).
struct KeyMove {
    QString from;
    int key = Qt::Key_Return;
    QString to;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The focus given to the named control of the screen as a click or Tab gives it;
// false (with the test failing) when there is no such enabled, visible control or
// it did not take the focus.
inline bool focusNamed(QWidget& screen, const QString& name)
{
    auto* field = screen.findChild<QWidget*>(name);
    if (!field || !field->isVisible() || !field->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("no enabled control %1 in sight").arg(name)), __FILE__, __LINE__);
        return false;
    }
    field->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(field->window())) {
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
        return false;
    }
    field->setFocus(Qt::TabFocusReason);
    if (!field->hasFocus() && !(field->focusProxy() && field->focusProxy()->hasFocus())) {
        QTest::qFail(qPrintable(QStringLiteral("%1 did not take the focus").arg(name)), __FILE__, __LINE__);
        return false;
    }
    return true;
}

// The moves played in order; the first that goes elsewhere fails the test, naming
// the step, the key and where the focus went instead.
inline void checkMoves(QWidget& screen, const QList<KeyMove>& moves)
{
    for (const KeyMove& m : moves) {
        if (!focusNamed(screen, m.from))
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(m.key), m.modifiers);
        QCoreApplication::processEvents();
        const QString at = focusedName();
        if (at != m.to) {
            QTest::qFail(qPrintable(QStringLiteral("%1, key %2: the focus went to '%3', not '%4'")
                                        .arg(m.from)
                                        .arg(m.key, 0, 16)
                                        .arg(at, m.to)),
                         __FILE__, __LINE__);
            return;
        }
    }
}

} // namespace velto::test
