#pragma once
// Alt keys pressed where a clerk presses them out of habit: Alt+S, Alt+N and Alt+M in
// each kind of box a screen has (a line, a password, an editable list, a list, a list
// box, a date, a spin box, a remarks box, the grid's open cell). A key that no enabled
// button takes leaves every box of the screen and every stored row as they were. A key
// that an enabled button takes clicks it as a mouse click does, whatever box has the
// focus; where the click asks its question, answered No, the stored rows stay as they
// were (what the click itself shows or stores is the button's own business).
#include "core/ui/flexgrid.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <memory>

namespace velto::test::altkeys {

// The keys of Save, Modify and New.
inline const QList<Qt::Key>& keys()
{
    static const QList<Qt::Key> k{Qt::Key_S, Qt::Key_M, Qt::Key_N};
    return k;
}

// Parts of a compound box (a combo box's or a date's line, the grid's editor, a list's
// scroll bars) count as that box.
inline bool insideBox(const QWidget* w, const QWidget* screen)
{
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const FlexGrid*>(p)
            || qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
            return true;
    return false;
}

// The kind of box a widget is, as the clerk meets it; "" for anything else.
inline QString kindOf(const QWidget* w, const QWidget* screen)
{
    if (insideBox(w, screen))
        return QString();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly() ? QString() : e->echoMode() == QLineEdit::Normal ? QStringLiteral("line") : QStringLiteral("password");
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable() ? QStringLiteral("editable list") : QStringLiteral("list");
    if (qobject_cast<const QDateTimeEdit*>(w))
        return QStringLiteral("date");
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->isReadOnly() ? QString() : QStringLiteral("spin");
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->isReadOnly() ? QString() : QStringLiteral("remarks");
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly() ? QString() : QStringLiteral("remarks");
    if (qobject_cast<const QAbstractItemView*>(w))
        return QStringLiteral("list box");
    if (auto* g = qobject_cast<const FlexGrid*>(w))
        return g->isEditable() ? QStringLiteral("grid editor") : QString();
    return QString();
}

// A box the clerk can reach now: shown, enabled and taking the focus.
inline bool reachable(const QWidget* w)
{
    if (!w->isVisible() || !w->isEnabled())
        return false;
    if (qobject_cast<const FlexGrid*>(w))
        return true;
    return w->focusPolicy() & Qt::TabFocus;
}

// The first reachable box of each kind, in the order the screen made them.
inline QList<QPair<QString, QWidget*>> boxesByKind(QWidget* screen)
{
    QList<QPair<QString, QWidget*>> out;
    QStringList seen;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const QString kind = kindOf(w, screen);
        if (kind.isEmpty() || seen.contains(kind) || !reachable(w))
            continue;
        seen << kind;
        out << qMakePair(kind, w);
    }
    return out;
}

inline QWidget* boxOfKind(QWidget* screen, const QString& kind)
{
    for (const auto& [k, w] : boxesByKind(screen))
        if (k == kind)
            return w;
    return nullptr;
}

// A widget named for a message: its object name, else its class under the nearest
// named ancestor.
inline QString nameOf(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return p->objectName() + QLatin1Char('/') + QLatin1String(w->metaObject()->className());
    return QLatin1String(w->metaObject()->className());
}

// What every box, tick box and grid of the screen shows, a line each.
inline QStringList boxesShown(QWidget* screen)
{
    QStringList out;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (insideBox(w, screen))
            continue;
        QString v;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            v = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            v = QStringLiteral("%1 #%2").arg(c->currentText()).arg(c->currentIndex());
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            v = s->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            v = p->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            v = t->toPlainText();
        else if (auto* g = qobject_cast<FlexGrid*>(w)) {
            for (int r = 0; r < g->Rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < g->Cols(); ++c)
                    cells << g->TextMatrix(r, c);
                v += cells.join(QLatin1Char('|')) + QLatin1Char(';');
            }
            if (g->isEditorVisible())
                v += QStringLiteral(" editing [%1,%2] '%3'").arg(g->Row()).arg(g->Col()).arg(g->editor()->text());
        } else if (auto* l = qobject_cast<QAbstractItemView*>(w))
            v = QStringLiteral("#%1").arg(l->currentIndex().row());
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
            v = b->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        else
            continue;
        out << nameOf(w) + QStringLiteral(" = ") + v;
    }
    return out;
}

// Every stored row of the year database, but the list of the screens open now. Read
// again only after a write: SQLite's data_version counts the commits of the other
// connections (the screens'), total_changes the fixture's own.
inline QString storedRows(Fixture& f)
{
    static QString lastWrite;
    static QString last;
    const QString write = f.root() + QLatin1Char('|')
                        + f.rows(QStringLiteral("SELECT (SELECT data_version FROM pragma_data_version), total_changes()")).value(0);
    if (write == lastWrite)
        return last;
    const QStringList tables = f.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    QString out;
    for (const QString& t : std::as_const(tables)) {
        if (t.compare(QLatin1String("OnlineUsers"), Qt::CaseInsensitive) == 0 || t == QLatin1String("sqlite_sequence"))
            continue;
        for (const QString& row : f.rows(QStringLiteral("SELECT * FROM \"%1\"").arg(t)))
            out += t + QLatin1Char(':') + row + QLatin1Char('\n');
    }
    lastWrite = write;
    last = out;
    return out;
}

// The enabled controls in sight whose "&" key is Alt+key: the screen's buttons, and
// the labels that give the focus to a box.
inline QList<QWidget*> takers(QWidget* screen, Qt::Key key)
{
    const QKeySequence alt(QKeyCombination(Qt::AltModifier, key));
    QList<QWidget*> out;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && QKeySequence::mnemonic(b->text()) == alt)
            out << w;
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && QKeySequence::mnemonic(l->text()) == alt)
            out << w;
    }
    return out;
}

// The box of the kind given the focus as the clerk gives it: Tab to a box, a click on
// the grid's first open cell (its first line, or the empty grid where a click starts
// one). False when it did not take the focus (the grid refused the click).
inline bool enter(Fixture& f, QWidget* screen, const QString& kind)
{
    QWidget* box = boxOfKind(screen, kind);
    if (!box)
        return false;
    auto* grid = qobject_cast<FlexGrid*>(box);
    if (!grid) {
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();  // what the arrival starts runs before the key
        return box->hasFocus() || box->isAncestorOf(QApplication::focusWidget());
    }
    if (grid->isEditorVisible() && grid->editor()->hasFocus())
        return true;
    int col = grid->FixedCols();
    if (grid->hasDataRows()) {
        while (col < grid->Cols() && (grid->isColHidden(col) || !grid->isCellEditable(grid->firstDataRow(), col)))
            ++col;
    } else {
        while (col < grid->Cols() && grid->isColHidden(col))
            ++col;
    }
    if (col >= grid->Cols())
        return false;
    QTableWidget* table = grid->table();
    const QPoint at = grid->hasDataRows() ? grid->cellRect(grid->firstDataRow(), col).center()
                                    : QPoint(table->horizontalHeader()->sectionViewportPosition(col) + 4, 6);
    f.messages.answers({MsgAnswer::No, MsgAnswer::No});
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    f.messages.clear();
    return grid->isEditorVisible() && grid->editor()->hasFocus();
}

// The first stored row that differs, for a message.
inline QString firstDifference(const QString& before, const QString& now)
{
    const QStringList a = before.split(QLatin1Char('\n')), b = now.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QStringLiteral("'%1' became '%2'").arg(a.value(i).left(300), b.value(i).left(300));
    return QString();
}

// One key pressed in the box of the kind: a fault's text, or "" when the key did what
// it should. `stored` holds the stored rows before the key and is brought up to date
// after it; `renewed` is set when New took the key (the screen shows a new document).
inline QString pressIn(Fixture& f, QWidget* screen, const QString& kind, Qt::Key key, QString* stored, bool* renewed)
{
    *renewed = false;
    if (!enter(f, screen, kind))
        return QString();  // not to be reached now (the grid refuses the click)
    QWidget* box = QApplication::focusWidget();
    const QString where = QStringLiteral("Alt+%1 in the %2 (%3)").arg(QChar(char16_t(key))).arg(kind, nameOf(box));
    const QStringList before = boxesShown(screen);
    const QList<QWidget*> take = takers(screen, key);
    auto* button = take.size() == 1 ? qobject_cast<QAbstractButton*>(take.first()) : nullptr;
    std::unique_ptr<QSignalSpy> clicked(button ? new QSignalSpy(button, &QAbstractButton::clicked) : nullptr);
    f.messages.clear();
    f.messages.answers({MsgAnswer::No, MsgAnswer::No, MsgAnswer::No});
    QTest::keyClick(box, key, Qt::AltModifier);
    if (button)
        clicked->wait(3000);  // the button clicks a moment after its key
    QCoreApplication::processEvents();
    QStringList said;
    bool asked = false;
    for (const Message& m : f.messages.shown()) {
        said << m.text;
        asked = asked || m.buttons != MsgButtons::Ok;
    }
    f.messages.clear();
    const QString told = said.isEmpty() ? QString() : QStringLiteral(" [said: %1]").arg(said.join(QStringLiteral(" / ")));
    const QString storedBefore = *stored;
    *stored = storedRows(f);  // what the next key starts from
    if (button) {
        // The button's own click, as a mouse click makes it; a question answered No
        // leaves the stored rows as they were (what it stores unasked is its own).
        if (clicked->isEmpty())
            return QStringLiteral("%1 did not click %2").arg(where, nameOf(button));
        *renewed = button->objectName() == QLatin1String("cmdNew");
        if (asked && *stored != storedBefore)
            return QStringLiteral("%1 clicked %2, answered No, and changed the stored rows: %3%4")
                .arg(where, nameOf(button), firstDifference(storedBefore, *stored), told);
        return QString();
    }
    const QStringList after = boxesShown(screen);
    for (int i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i])
            return QStringLiteral("%1 changed %2 to %3%4").arg(where, before[i], after[i], told);
    if (before.size() != after.size())
        return QStringLiteral("%1 changed the boxes shown%2").arg(where, told);
    if (*stored != storedBefore)
        return QStringLiteral("%1 changed the stored rows: %2%3").arg(where, firstDifference(storedBefore, *stored), told);
    return QString();
}

} // namespace velto::test::altkeys
