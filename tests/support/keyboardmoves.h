#pragma once
// Where a key sends the focus, as a clerk sees it: the name of the control that has
// the focus, and for a grid whose cell editor is open, the grid and the cell it edits.
// A screen's table of moves (from a box, a key, where the focus goes) is played with
// checkMoves: each step gives the focus to its box as a click or Tab does, presses its
// key on the focused widget and names where the focus went. A clerk's keys written as
// one script (playKeys: text with keys in braces) go where the focus is, as the
// keyboard sends them.
#include "core/ui/flexgrid.h"
#include "testsupport.h"

#include <QApplication>
#include <QDebug>
#include <QHash>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <utility>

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

// The key and modifiers a key in braces names: "{Enter}", "{Alt+S}", "{Shift+Down}",
// "{Ctrl+Space}", "{F10}", "{M}". Enter and Return are both Return; Esc, Del and
// Backtab are the short names of Escape, Delete and the back tab; any other name is
// read as a key sequence reads it. False when it names no key.
inline bool scriptKey(const QString& braced, Qt::Key* key, Qt::KeyboardModifiers* mods)
{
    static const QHash<QString, Qt::Key> names{
        {"enter", Qt::Key_Return},       {"return", Qt::Key_Return}, {"tab", Qt::Key_Tab},
        {"backtab", Qt::Key_Backtab},    {"down", Qt::Key_Down},     {"up", Qt::Key_Up},
        {"left", Qt::Key_Left},          {"right", Qt::Key_Right},   {"space", Qt::Key_Space},
        {"esc", Qt::Key_Escape},         {"escape", Qt::Key_Escape}, {"home", Qt::Key_Home},
        {"end", Qt::Key_End},            {"backspace", Qt::Key_Backspace}, {"del", Qt::Key_Delete},
        {"delete", Qt::Key_Delete},      {"pagedown", Qt::Key_PageDown}, {"pageup", Qt::Key_PageUp}};
    QString name = braced.mid(1, braced.size() - 2);
    *mods = Qt::NoModifier;
    for (const auto& [prefix, mod] : {std::pair{QStringLiteral("Alt+"), Qt::AltModifier},
                                      std::pair{QStringLiteral("Ctrl+"), Qt::ControlModifier},
                                      std::pair{QStringLiteral("Shift+"), Qt::ShiftModifier}}) {
        if (name.startsWith(prefix, Qt::CaseInsensitive)) {
            *mods |= mod;
            name = name.mid(prefix.size());
        }
    }
    if (name.isEmpty())
        return false;
    if (const auto it = names.constFind(name.toLower()); it != names.constEnd()) {
        *key = it.value();
        return true;
    }
    if (name.size() == 1 && name[0].isLetterOrNumber() && name[0].unicode() < 128) {
        *key = Qt::Key(name[0].toUpper().unicode());
        return true;
    }
    static const QRegularExpression fkey(QStringLiteral("^F([0-9]{1,2})$"));
    if (const auto m = fkey.match(name); m.hasMatch() && m.captured(1).toInt() >= 1) {
        *key = Qt::Key(Qt::Key_F1 + m.captured(1).toInt() - 1);
        return true;
    }
    const QKeySequence seq = QKeySequence::fromString(name, QKeySequence::PortableText);
    if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown)
        return false;
    *key = seq[0].key();
    *mods |= seq[0].keyboardModifiers();
    return true;
}

// A clerk's keys played on the focused widget, as the keyboard sends them. Plain text
// is typed a key at a time, each to the widget that has the focus then; a key in
// braces is pressed (see scriptKey), a count repeating it ("{Tab*3}"); {TabOut} presses
// Tab until the focus leaves the control (a date takes one for each part). A '|' only
// separates steps for the eye and is never typed. After an Alt shortcut the player
// waits for the button's click, which comes a moment after the key as it does for a
// clerk. A step met with the focus nowhere fails the test: only the mouse could go on
// from there; so does a name that is no key. With VELTO_KEYTRACE set, each step logs
// where the focus went.
inline bool playKeys(const QString& script)
{
    static const QRegularExpression step(QStringLiteral("\\{([^}]+)\\}|[^{|]+|[{|]"));
    auto trace = [](const QString& what) {
        if (!qEnvironmentVariableIsSet("VELTO_KEYTRACE"))
            return;
        QWidget* popup = QApplication::activePopupWidget();
        qInfo("%s -> %s%s", qPrintable(what), qPrintable(focusedName()),
              popup ? qPrintable(QStringLiteral(" (popup %1)").arg(QLatin1String(popup->metaObject()->className()))) : "");
    };
    auto focusFor = [](const QString& what) -> QWidget* {
        QWidget* at = QApplication::focusWidget();
        if (!at)
            QTest::qFail(qPrintable(QStringLiteral("no focus for the step '%1'").arg(what)), __FILE__, __LINE__);
        return at;
    };
    for (auto it = step.globalMatch(script); it.hasNext();) {
        const auto m = it.next();
        const QString whole = m.captured(0);
        if (whole == QLatin1String("|"))
            continue;
        if (m.capturedLength(1) == 0) {
            if (whole == QLatin1String("{")) {
                QTest::qFail(qPrintable(QStringLiteral("a '{' without its '}' in '%1'").arg(script)), __FILE__, __LINE__);
                return false;
            }
            for (const QChar c : whole) {
                QWidget* at = focusFor(whole);
                if (!at)
                    return false;
                QTest::keyClicks(at, QString(c));
                QCoreApplication::processEvents();  // a grid opens its editor after the key that asks for it
            }
            trace(whole);
            continue;
        }
        QString name = m.captured(1);
        int times = 1;
        if (const int star = int(name.lastIndexOf(QLatin1Char('*'))); star > 0) {
            times = name.mid(star + 1).toInt();
            name.truncate(star);
        }
        const bool tabOut = name == QLatin1String("TabOut");
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers mods;
        if (!tabOut && !scriptKey(QLatin1Char('{') + name + QLatin1Char('}'), &key, &mods)) {
            QTest::qFail(qPrintable(QStringLiteral("no key named '%1'").arg(whole)), __FILE__, __LINE__);
            return false;
        }
        for (int i = 0; i < times; ++i) {
            QWidget* at = focusFor(whole);
            if (!at)
                return false;
            if (tabOut) {
                for (int n = 0; n < 8 && QApplication::focusWidget() == at; ++n)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            } else {
                QTest::keyClick(at, key, mods);
                // A button's Alt shortcut presses it as a short animated click.
                if (mods & Qt::AltModifier)
                    QTest::qWait(200);
            }
            QCoreApplication::processEvents();
            trace(whole);
        }
    }
    return true;
}

// The columns of a table of moves whose key is written as a script writes it
// ("{Enter}", "{Shift+Tab}"): the screen, the control, the keys typed there first,
// the key and where the focus must go.
inline void scriptMoveColumns()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("typed");  // keys given in the box before the row's key
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("to");
}

// One row of such a table, named "screen control key".
inline void scriptMoveRow(const char* screen, const char* from, const char* typed, const char* key, const char* to)
{
    QTest::addRow("%s %s %s", screen, from, key) << screen << from << typed << key << to;
}

// The script's key (see scriptKey) pressed from `from` as checkMoves presses one.
inline void checkScriptMove(QWidget& screen, const QString& from, const QString& key, const QString& to)
{
    Qt::Key k;
    Qt::KeyboardModifiers mods;
    QVERIFY(scriptKey(key, &k, &mods));
    checkMoves(screen, {KeyMove{from, int(k), to, mods}});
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

// A screen shown at the clerk's size, its data loaded (for a screen with load()), and
// its window made the active one; the test fails when load() says the screen did not open.
template <class Screen>
void showLoaded(Screen& screen)
{
    screen.resize(1024, 700);
    screen.show();
    if (!screen.load())
        QTest::qFail("the screen did not open", __FILE__, __LINE__);
    activated(&screen);
    QCoreApplication::processEvents();
}

// The columns of a table of moves with keys typed first: the screen (a short name the
// test opens it by), the control, the keys typed there, the key pressed and where the
// focus must go.
inline void typedMoveColumns()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
}

// One row of such a table, named "screen control Enter|Tab [after 'typed']".
inline void addMove(const char* screen, const char* from, const char* typed, int key, const char* to)
{
    const QString tag = QStringLiteral("%1 %2 %3%4")
                            .arg(QLatin1String(screen), QLatin1String(from),
                                 key == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Enter"),
                                 *typed ? QStringLiteral(" after '%1'").arg(QString::fromLatin1(typed))
                                        : QString());
    QTest::newRow(qPrintable(tag)) << QString::fromLatin1(screen) << QString::fromLatin1(from) << QString::fromLatin1(typed)
                                   << key << QString::fromLatin1(to);
}

// The row's move played on the screen the test opened for it. A grid is reached as Tab
// reaches it, and the typed keys open and fill its editor, where the key then goes; a
// box is given the focus, the keys typed in it, and the key pressed there.
inline void playTypedMove(QWidget& screen)
{
    QFETCH(QString, from);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, to);
    if (auto* grid = screen.findChild<FlexGrid*>(from)) {
        grid->table()->setFocus(Qt::TabFocusReason);
        playKeys(typed);
        checkKeyHere(key, to);
        return;
    }
    if (!typed.isEmpty()) {
        if (!focusNamed(screen, from))
            return;
        playKeys(typed);
    }
    checkMoves(screen, {{from, key, to}});
    pictureIfAsked(&screen, QString::fromLatin1(QTest::currentDataTag()));
}

// A record typed with keys alone, saved by the script's last key (the last in braces)
// with its question answered Yes. What the screen showed before that key is left in
// `shown` (as `shownNow` reads it, `rows` rows of it) for the test to compare with the
// stored rows; a failure on the way fails the test.
template <class Fix, class Shown>
void typeAndSave(Fix& f, QWidget& screen, const QString& keys, int rows, Shown shownNow, QStringList* shown)
{
    const qsizetype save = keys.lastIndexOf(QLatin1Char('{'));
    f.messages.clear();
    QVERIFY(playKeys(keys.left(save)));
    *shown = shownNow();
    pictureIfAsked(&screen, QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(shown->size(), rows);
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(playKeys(keys.mid(save)));
}

// The rows of a grid as "cell|cell|..." over columns `from` to `to`, cells trimmed
// (blank rows left out).
inline QStringList gridRows(const FlexGrid* g, int from, int to)
{
    QStringList out;
    for (int r = g->firstDataRow(); r <= g->lastRow(); ++r) {
        QStringList cells;
        for (int c = from; c <= to; ++c)
            cells << g->TextMatrix(r, c).trimmed();
        if (!cells.join(QString()).isEmpty())
            out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The screen made the active window and a clerk's keys played on it up to the script's
// closing key (`last`, which the test presses once it has read the screen); with
// VELTO_KEYTRACE set, the first focus is logged. False (the test failing) when the
// window did not become active or a key could not be played.
inline bool typedUpTo(QWidget& screen, const QString& keys, const QString& last)
{
    if (!activated(&screen))
        return false;
    if (qEnvironmentVariableIsSet("VELTO_KEYTRACE"))
        qDebug() << "first focus" << focusedName();
    return playKeys(keys.chopped(last.size()));
}

// A grid whose lines the screen keeps closed, met as a clerk meets it: a click on the
// cell (row, col) (on its heading when the grid has no line) is refused with `message`
// alone; then the grid reached as Tab reaches it and Enter pressed: the same message
// alone; and what the clerk types next ("3") opens nothing. No cell opens, and the keys
// change no cell of the grid as the refused click left it. The test fails otherwise.
inline void checkGridRefusedByKeys(ScriptedMessages& messages, FlexGrid* grid, int row, int col, const QString& message)
{
    auto cells = [grid] { return gridRows(grid, 0, grid->Cols() - 1); };
    auto shownTexts = [](const ScriptedMessages& m) {
        QStringList out;
        for (const auto& shown : m.shown())
            out << shown.text;
        return out;
    };
    if (!activated(grid->window()))
        return;
    QTableWidget* table = grid->table();
    messages.clear();
    if (grid->hasDataRows()) {
        table->scrollTo(table->model()->index(row - grid->firstDataRow(), col));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, grid->cellRect(row, col).center());
    } else {
        QHeaderView* heading = table->horizontalHeader();
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, QPoint(heading->sectionViewportPosition(col) + 5, 5));
    }
    QCoreApplication::processEvents();
    QCOMPARE(shownTexts(messages), QStringList{message});
    QVERIFY2(!grid->isEditorVisible(), "the click opened a cell");

    const QStringList before = cells();
    messages.clear();
    grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table));
    QVERIFY(playKeys(QStringLiteral("{Enter}")));
    QCOMPARE(shownTexts(messages), QStringList{message});
    QVERIFY2(!grid->isEditorVisible(), "Enter opened a cell");
    // The gate may have sent the focus to the box the clerk must fill first; the digit
    // goes where the focus is only while it is still on the grid.
    messages.clear();
    if (QApplication::focusWidget() == table) {
        QVERIFY(playKeys(QStringLiteral("3")));
        QVERIFY(messages.shown().isEmpty());
    }
    QVERIFY2(!grid->isEditorVisible(), "a key opened a cell");
    QCOMPARE(cells(), before);
}

} // namespace velto::test
