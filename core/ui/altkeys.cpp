#include "core/ui/altkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace velto {

bool isAltTyping(const QKeyEvent* k)
{
    const Qt::KeyboardModifiers mods = k->modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z)
        return true;  // a letter, also where the platform sends it without its text
    const QString text = k->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

namespace {

// An open menu and the menu bar take Alt+letter as an entry's access key.
bool inMenu(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w))
            return true;
    return false;
}

class AltKeyListener : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        // The key passes through the window on its way to the focused control; the
        // control (and the controls around it, as the key climbs) is where it stops.
        const auto* w = qobject_cast<const QWidget*>(watched);
        if (!w || !isAltTyping(static_cast<QKeyEvent*>(e)) || inMenu(w))
            return false;
        if (type == QEvent::ShortcutOverride) {
            // Left unclaimed, so that the shortcuts are tried.
            e->ignore();
            return true;
        }
        // A press that gets here is one no enabled control took as its shortcut: it
        // does nothing. Nor does any release of such a key (a box that searches as the
        // clerk types searches on the release).
        e->accept();
        return true;
    }
};

} // namespace

void listenForAltKeys()
{
    static QPointer<QObject> listener;
    if (listener || !qApp)
        return;
    listener = new AltKeyListener(qApp);
    qApp->installEventFilter(listener);
}

} // namespace velto
