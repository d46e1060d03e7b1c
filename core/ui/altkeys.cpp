// An Alt key is a command, never typing. Qt tries a key pressed with Alt against the
// "&" shortcuts first (buttons, label buddies, the menu bar); only when no enabled
// control takes it does the key reach the focused box as a key press, and Qt's boxes
// take the letter as typed text (a line or remarks box, a date, the grid's editor) or
// as a search that picks an entry (a list, a combo box that is not editable). A clerk
// who presses Alt+S on a shown record, where Save is disabled, would store an "s".
//
// One listener on the whole program holds every window to it: the screens and every
// popup or dialog they open, from the login on. Every application object of a program
// that loads this library gets it when it is made, the program's and each test's. A
// key pressed with Alt and without Ctrl (AltGr arrives as Ctrl+Alt where it is not a
// modifier of its own, and its characters still type) that carries a character reaches
// no control: it does nothing. Before the shortcuts are tried no box may claim such a
// key for itself (ShortcutOverride), so an enabled button's Alt key fires from every
// box. Alt with keys that type nothing (Alt+Down opening a list, Alt+F4, Alt with the
// arrows) passes as before, and so does every key in an open menu or the menu bar,
// where a letter picks an entry by its access key.
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace velto {

namespace {

// A key pressed with Alt, without Ctrl or Meta, that would type a character.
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

// Every application object of a program that loads this library, the program's and
// each test's, gets the listener.
void listenForAltKeys()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->installEventFilter(new AltKeyListener(app));
}
Q_COREAPP_STARTUP_FUNCTION(listenForAltKeys)

} // namespace

} // namespace velto
