/*
 * Reads what a user would see of a screen into maps of names and values, and compares a screen
 * driven through steps with one opened afterwards. screenState walks the widget tree and notes
 * each control's state and the focus; stateDifferences turns two such readings into lines of text,
 * so an empty list means no difference was found. ScreenSequence works on one open screen at a
 * time: run plays the steps, reads the screen, closes it, opens it again, looks for the matching
 * document and compares. open must have succeeded before step, clickButton or isNew, because they
 * use m_screen without a check.
 */
#include "screenstate.h"

#include "core/admin/screens/mdikvt.h"
#include "core/ui/flexgrid.h"
#include "keyboardmoves.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace velto::test {

namespace {

// A control whose inner widgets are its own business: its state is read on itself.
bool compound(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const FlexGrid*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QScrollBar*>(w);
}

QString yesNo(bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); }

QMap<QString, QString> stateOf(QWidget* w, QWidget* screen)
{
    QMap<QString, QString> s;
    // isVisibleTo asks whether the control would show if the screen did, so the answer does not
    // depend on the screen's own visibility.
    s.insert(QStringLiteral("shown"), yesNo(w->isVisibleTo(screen)));
    s.insert(QStringLiteral("enabled"), yesNo(w->isEnabled()));
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        s.insert(QStringLiteral("text"), e->text());
        s.insert(QStringLiteral("read-only"), yesNo(e->isReadOnly()));
        s.insert(QStringLiteral("selected"), e->selectedText());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        s.insert(QStringLiteral("text"), c->currentText());
        if (c->lineEdit())
            s.insert(QStringLiteral("selected"), c->lineEdit()->selectedText());
    } else if (auto* sp = qobject_cast<QAbstractSpinBox*>(w)) {
        s.insert(QStringLiteral("text"), sp->text());
        s.insert(QStringLiteral("read-only"), yesNo(sp->isReadOnly()));
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        s.insert(QStringLiteral("text"), t->toPlainText());
        s.insert(QStringLiteral("read-only"), yesNo(t->isReadOnly()));
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        s.insert(QStringLiteral("text"), t->toPlainText());
        s.insert(QStringLiteral("read-only"), yesNo(t->isReadOnly()));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label with a picture gets no text key: the picture itself is not compared.
        if (l->pixmap().isNull())
            s.insert(QStringLiteral("text"), l->text());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        s.insert(QStringLiteral("text"), b->text());
        if (b->isCheckable())
            s.insert(QStringLiteral("checked"), yesNo(b->isChecked()));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        s.insert(QStringLiteral("text"), g->title());
        if (g->isCheckable())
            s.insert(QStringLiteral("checked"), yesNo(g->isChecked()));
    } else if (auto* grid = qobject_cast<FlexGrid*>(w)) {
        s.insert(QStringLiteral("rows"), QString::number(grid->Rows()));
        s.insert(QStringLiteral("columns"), QString::number(grid->Cols()));
        QStringList hidden, cells;
        for (int c = 0; c < grid->Cols(); ++c)
            if (grid->isColHidden(c))
                hidden << QString::number(c);
        // Starts at row 0, so the headings are included. Two rows of two columns read like
        // Item|Qty / NUT|5: one changed cell makes the whole value differ, and the difference then
        // quotes both grids in full.
        for (int r = 0; r < grid->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->Cols(); ++c)
                row << grid->TextMatrix(r, c);
            cells << row.join(QLatin1Char('|'));
        }
        s.insert(QStringLiteral("hidden columns"), hidden.join(QLatin1Char(',')));
        s.insert(QStringLiteral("cells"), cells.join(QStringLiteral(" / ")));
        s.insert(QStringLiteral("scrolled sideways"), QString::number(grid->table()->horizontalScrollBar()->value()));
        // The current cell is noted just while the editor shows, so a cursor left on another cell
        // with the editor closed is no difference.
        s.insert(QStringLiteral("open cell"), grid->isEditorVisible()
                                                  ? QStringLiteral("%1,%2").arg(grid->Row()).arg(grid->Col())
                                                  : QStringLiteral("none"));
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        QStringList items, chosen;
        for (int i = 0; i < list->count(); ++i) {
            items << list->item(i)->text();
            // An item without a check box is left out of the ticked ones, and so is a partially
            // ticked one.
            if ((list->item(i)->flags() & Qt::ItemIsUserCheckable) && list->item(i)->checkState() == Qt::Checked)
                chosen << list->item(i)->text();
        }
        s.insert(QStringLiteral("items"), items.join(QLatin1Char('|')));
        s.insert(QStringLiteral("ticked"), chosen.join(QLatin1Char('|')));
    }
    return s;
}

// The control's name: its object name, or its named parent's, its class and its place
// among the unnamed children of that class.
QString nameOf(QWidget* w, const QHash<QWidget*, QString>& named)
{
    // Names starting with qt_ are those Qt gives its own inner widgets, so they count as unnamed.
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
        return w->objectName();
    QWidget* parent = w->parentWidget();
    int index = 0;
    // The class must match exactly, not by inheritance, and named siblings are not counted: with
    // one named label and two unnamed ones in fraTop, the second unnamed one becomes
    // fraTop/QLabel#1.
    for (QObject* o : parent->children()) {
        if (o == w)
            break;
        if (auto* c = qobject_cast<QWidget*>(o); c && c->metaObject() == w->metaObject()
                                                 && (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"))))
            ++index;
    }
    // The parent must already be in named, or the part before the slash stays empty.
    return QStringLiteral("%1/%2#%3").arg(named.value(parent), QLatin1String(w->metaObject()->className())).arg(index);
}

// The control a focused widget belongs to (a list box's or date's inner line edit
// counts as the box).
QWidget* boxOf(QWidget* w, QWidget* screen)
{
    QWidget* box = w;
    // The loop goes on after a match, so the outermost compound control wins: a line edit in a
    // combo box inside a grid counts as the grid. That is the one screenState has named, as it
    // does not look inside compound controls.
    for (QWidget* p = w; p && p != screen; p = p->parentWidget())
        if (compound(p))
            box = p;
    return box;
}

} // namespace

ScreenState screenState(QWidget* screen)
{
    ScreenState state;
    QHash<QWidget*, QString> named;
    named.insert(screen, screen->objectName());
    // A queue, taken from the front and filled at the back: a parent is named before its children
    // are reached, which nameOf relies on.
    QList<QWidget*> todo;
    for (QObject* o : screen->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            todo.append(w);
    while (!todo.isEmpty()) {
        QWidget* w = todo.takeFirst();
        // A dialog or popup can be a child of the screen and still be a window of its own; it is
        // skipped with all it holds.
        if (w->isWindow())
            continue;
        const QString name = nameOf(w, named);
        named.insert(w, name);
        state.controls.insert(name, stateOf(w, screen));
        if (compound(w))
            continue;
        for (QObject* o : w->children())
            if (auto* c = qobject_cast<QWidget*>(o))
                todo.append(c);
    }
    // isAncestorOf is false for the screen itself, so focus on the bare screen is told as outside,
    // like focus in another window or none at all.
    QWidget* f = QApplication::focusWidget();
    if (!f || !screen->isAncestorOf(f))
        state.focus = QStringLiteral("(outside the screen)");
    else
        state.focus = named.value(boxOf(f, screen), QStringLiteral("(an inner widget)"));
    return state;
}

QStringList stateDifferences(const ScreenState& kept, const ScreenState& fresh, const QStringList& keptOnPurpose)
{
    // A name also covers the unnamed descendants named after it: fraTop excuses fraTop/QLabel#0,
    // but neither fraTop2 nor a box inside fraTop that has its own object name.
    auto onPurpose = [&](const QString& name) {
        for (const QString& k : keptOnPurpose)
            if (name == k || name.startsWith(k + QLatin1Char('/')))
                return true;
        return false;
    };
    QStringList out;
    // Names from both sides, so that a control missing on either is found; sorted, so the lines
    // come in a fixed order.
    QStringList names = kept.controls.keys() + fresh.controls.keys();
    names.removeDuplicates();
    names.sort();
    for (const QString& name : std::as_const(names)) {
        if (onPurpose(name))
            continue;
        if (!kept.controls.contains(name)) {
            out << QStringLiteral("%1: not on the kept screen").arg(name);
            continue;
        }
        if (!fresh.controls.contains(name)) {
            out << QStringLiteral("%1: not on a fresh screen").arg(name);
            continue;
        }
        const auto& a = kept.controls[name];
        const auto& b = fresh.controls[name];
        // What a hidden control holds is not seen: only whether it is shown counts.
        const bool seen = a.value(QStringLiteral("shown")) == QLatin1String("yes")
                          && b.value(QStringLiteral("shown")) == QLatin1String("yes");
        // When either side hides the control, the line for shown is the one that can come out. The
        // four texts go into one arg call, which fills them in a single pass, so a %1 in a cell's
        // text is not taken for a place to fill.
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            if (!seen && it.key() != QLatin1String("shown"))
                continue;
            else
            if (b.value(it.key()) != it.value())
                out << QStringLiteral("%1 %2: '%3' where a fresh screen has '%4'").arg(name, it.key(), it.value(), b.value(it.key()));
    }
    // A box held otherwise on purpose may take the focus, or leave it to the next.
    if (kept.focus != fresh.focus && !onPurpose(kept.focus) && !onPurpose(fresh.focus))
        out << QStringLiteral("focus: on %1 where a fresh screen has it on %2").arg(kept.focus, fresh.focus);
    return out;
}

// Picks by the start of the finished line, together with the space or colon after the name, so
// txtQty does not take in txtQty2. The wording in stateDifferences must therefore keep the name
// first. The focus line comes through just when controls holds the word focus.
QStringList stateDifferencesOf(const ScreenState& kept, const ScreenState& fresh, const QStringList& controls)
{
    QStringList out;
    for (const QString& line : stateDifferences(kept, fresh))
        for (const QString& c : controls)
            if (line.startsWith(c + QLatin1Char(' ')) || line.startsWith(c + QLatin1Char(':')))
                out << line;
    return out;
}

// ---- the sequences --------------------------------------------------------------------------

ScreenSequence::ScreenSequence(Fixture& f, mdiKVT& w, const QString& command)
    : m_f(f), m_w(w), m_command(command)
{
}

QWidget* ScreenSequence::open()
{
    m_screen = openedByCommand(m_w, m_command);
    if (!m_screen)
        return nullptr;
    // The focus is part of the state, and Qt reports no focus widget while no window of the
    // application is active, hence the wait. On failure m_screen goes back to null, so callers
    // have one result to test.
    m_screen->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(m_screen->window()))
        return m_screen = nullptr;
    QApplication::processEvents();
    return m_screen;
}

void ScreenSequence::close()
{
    // Closes all the sub windows, not just the screen's own, so one that a step opened does not
    // stay for the next open.
    for (QMdiSubWindow* sub : m_w.mdiArea()->subWindowList())
        sub->close();
    // processEvents alone can leave objects given to deleteLater alive, so their deletion is sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    m_f.messages.clear();
    m_screen = nullptr;
}

// The names are alternatives for one button, tried in order; the first that is visible and enabled
// is clicked. False means that nothing was clicked, which also ends the loops that delete or
// browse until the button goes off.
bool ScreenSequence::clickButton(const QStringList& names)
{
    for (const QString& n : names) {
        auto* b = m_screen->findChild<QPushButton*>(n);
        if (b && b->isVisible() && b->isEnabled()) {
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

bool ScreenSequence::isNew() const
{
    // A new document can be saved and not modified.
    auto usable = [this](const char* name) {
        auto* b = m_screen->findChild<QPushButton*>(QLatin1String(name));
        return b && b->isVisible() && b->isEnabled();
    };
    // A button the screen does not have counts as not usable: a screen without cmdDelete can still
    // be new, one without cmdSave cannot.
    return usable("cmdSave") && !usable("cmdModify") && !usable("cmdDelete");
}

// Plays one step and returns an empty string, or the fault in words.
QString ScreenSequence::step(const QString& s)
{
    // Click:msflex[2,1] gives the grid msflex, row 2 and column 1.
    static const QRegularExpression cell(QStringLiteral("^Click:(\\w+)\\[(\\d+),(\\d+)\\]$"));
    // Told: checks the step before it, so it has to return before m_told is cleared below; several
    // in a row can check the same messages. The text after the prefix must be a whole message, not
    // a part of one.
    if (s.startsWith(QLatin1String("Told:")))
        return m_told.contains(s.mid(5)) ? QString()
                                         : QStringLiteral("%1: the screen said '%2'").arg(s, m_told.join(QStringLiteral("', '")));
    m_told.clear();
    m_f.messages.clear();
    // Queued before the click, because the screen asks while it handles the click. Up to four
    // questions of one step are answered Yes.
    m_f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    auto button = [&](QStringList names) {
        return clickButton(names) ? QString() : QStringLiteral("%1: no enabled button").arg(s);
    };
    QString fault;
    // The order of the tests matters for New: on a screen that is already new the result of the
    // click is dropped, while otherwise New falls to the later branch, where cmdNew must be
    // usable.
    if (s == QLatin1String("First"))
        fault = button({"cmdMoveFirst", "cmdFirst"});
    else if (s == QLatin1String("Next"))
        fault = button({"cmdMoveNext", "cmdNext"});
    else if (s == QLatin1String("Previous"))
        fault = button({"cmdMovePrevious", "cmdPrev", "cmdPrevious"});
    else if (s == QLatin1String("Last"))
        fault = button({"cmdMoveLast", "cmdLast"});
    else if (s == QLatin1String("New") && isNew())
        clickButton({QStringLiteral("cmdNew")});  // a screen that started a new document itself (its
                                                  // last one deleted) has New off
    else if (s == QLatin1String("Delete all")) {
        if (!clickButton({QStringLiteral("cmdDelete")}))
            fault = s + QStringLiteral(": no enabled button");
        // After the first deletion, which must succeed, up to ten more follow until the button
        // goes off. The answers are queued again after each; the clear also drops the messages, so
        // once a second deletion ran, Told: no longer finds the earlier ones.
        for (int i = 0; i < 10 && clickButton({QStringLiteral("cmdDelete")}); ++i) {
            m_f.messages.clear();
            m_f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
        }
    } else if (s == QLatin1String("New") || s == QLatin1String("Save") || s == QLatin1String("Modify")
             || s == QLatin1String("Delete")) {
        fault = button({QStringLiteral("cmd") + s});
        if (fault.isEmpty() && s != QLatin1String("New"))
            QTest::qWait(20);  // a button that takes the focus clicks a moment later
        QApplication::processEvents();
        // A save is judged by the screen, not by its messages: if it still counts as new, nothing
        // was stored.
        if (fault.isEmpty() && s == QLatin1String("Save") && isNew())
            fault = QStringLiteral("Save: nothing was saved; the screen said: ") + m_f.messages.lastText();
    } else if (s.startsWith(QLatin1String("Keys:"))) {
        if (!playKeys(s.mid(5)))
            fault = s + QStringLiteral(": the keys did not play");
    } else if (s.startsWith(QLatin1String("Focus:"))) {
        if (!focusNamed(*m_screen, s.mid(6)))
            fault = s + QStringLiteral(": no such box to focus");
    } else if (const auto m = cell.match(s); m.hasMatch()) {
        auto* grid = m_screen->findChild<FlexGrid*>(m.captured(1));
        if (!grid)
            return s + QStringLiteral(": no such grid");
        const QRect r = grid->cellRect(m.captured(2).toInt(), m.captured(3).toInt());
        QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    } else if (s.startsWith(QLatin1String("Find:"))) {
        auto* box = m_screen->findChild<QLineEdit*>(QStringLiteral("txtGO"));
        auto* label = m_screen->findChild<QWidget*>(QStringLiteral("lblGO"));
        if (!box || !label)
            return s + QStringLiteral(": the screen has no search box");
        box->setFocus(Qt::MouseFocusReason);
        // Makes the typed text replace what an earlier search left in the box.
        box->selectAll();
        QTest::keyClicks(box, s.mid(5));
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        QApplication::processEvents();
    } else {
        fault = s + QStringLiteral(": no such step");
    }
    QApplication::processEvents();
    // Collected after the events have run, so a message shown late is included.
    for (const Message& m : m_f.messages.shown())
        m_told << m.text;
    return fault;
}

QString ScreenSequence::play(const QStringList& steps)
{
    if (!open())
        return QStringLiteral("the screen did not open");
    m_asNew = false;
    for (const QString& s : steps) {
        if (const QString fault = step(s); !fault.isEmpty())
            return fault;
        // A QVERIFY that fails in a helper returns from that helper alone, so the failure is asked
        // for here to stop the sequence.
        if (QTest::currentTestFailed())
            return QStringLiteral("%1 failed the test").arg(s);
        // Keys, Focus, Click and Told steps keep the answer of the step before. New, Keys:...,
        // Save gives true, true, and then false once the saved document can be modified or
        // deleted.
        if (s == QLatin1String("New"))
            m_asNew = true;
        else if (!s.startsWith(QLatin1String("Keys:")) && !s.startsWith(QLatin1String("Focus:"))
                 && !s.startsWith(QLatin1String("Click:")) && !s.startsWith(QLatin1String("Told:")))
            m_asNew = isNew();
    }
    return QString();
}

// Returns the differences, or a single line with the fault when a step or an opening failed.
QStringList ScreenSequence::run(const QStringList& steps, const QStringList& keptOnPurpose)
{
    if (const QString fault = play(steps); !fault.isEmpty()) {
        close();
        return {fault};
    }
    const bool asNew = m_asNew;
    m_f.messages.clear();
    // Has to be read before close, which sets m_screen to null.
    const ScreenState kept = screenState(m_screen);
    close();

    if (!open())
        return {QStringLiteral("the screen did not open again")};
    m_f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
    ScreenState fresh;
    if (asNew) {
        clickButton({QStringLiteral("cmdNew")});  // a screen that opens on a new document has New off
        fresh = screenState(m_screen);
    } else {
        // The same document found as a clerk finds it: the screen as it opens, then its
        // browse buttons from the first document on, until they come round again. The
        // document that differs least from the kept screen is the one it showed.
        fresh = screenState(m_screen);
        // With 4 differences on the opened screen and 5, 2 and 4 on the documents browsed, the
        // second becomes fresh and least ends at 2. A tie keeps the earlier one, and 0 ends the
        // search at once.
        qsizetype least = stateDifferences(kept, fresh).size();
        if (least > 0 && clickButton({QStringLiteral("cmdMoveFirst"), QStringLiteral("cmdFirst")})) {
            const ScreenState first = screenState(m_screen);
            ScreenState at = first;
            // Compares before moving on, so the first document is looked at too; 40 is the most it
            // tries.
            for (int i = 0; i < 40 && least > 0; ++i) {
                if (const qsizetype d = stateDifferences(kept, at).size(); d < least) {
                    least = d;
                    fresh = at;
                }
                if (!clickButton({QStringLiteral("cmdMoveNext"), QStringLiteral("cmdNext")}))
                    break;
                at = screenState(m_screen);
                if (stateDifferences(first, at).isEmpty())
                    break;  // round again
            }
        }
    }
    m_f.messages.clear();
    close();
    // The differences kept on purpose are excused for a new document or when Save is the very last
    // step; after a browse they are reported like others. The test for empty steps comes first
    // because last needs an element.
    const bool saved = !steps.isEmpty() && steps.last() == QLatin1String("Save");
    return stateDifferences(kept, fresh, asNew || saved ? keptOnPurpose : QStringList());
}

} // namespace velto::test
