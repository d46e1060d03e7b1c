#include "core/ui/newdocumentstate.h"

#include "core/ui/flexgrid.h"
#include "core/ui/screenbase.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>

namespace velto {

namespace newdoc {

// A control whose inner widgets (a list's line edit, a grid's editor and scroll bars,
// a spin box's text) are its own business: its state is read and set on itself.
bool compound(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const FlexGrid*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QTextEdit*>(w);
}

int readOnlyOf(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly() ? 1 : 0;
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->isReadOnly() ? 1 : 0;
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly() ? 1 : 0;
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->isReadOnly() ? 1 : 0;
    return -1;
}

void setReadOnly(QWidget* w, bool on)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(on);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->setReadOnly(on);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setReadOnly(on);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        s->setReadOnly(on);
}

// The text a new document starts from: a figure or text box's, a label's (not a
// link's, whose caption is no figure of the document, nor a picture's).
bool textOf(const QWidget* w, QString* text)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        *text = e->text();
        return true;
    }
    if (auto* l = qobject_cast<const QLabel*>(w); l && !qobject_cast<const ClickableLabel*>(w) && l->pixmap().isNull()) {
        *text = l->text();
        return true;
    }
    return false;
}

void setText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != text)
            e->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text() != text)
            l->setText(text);
    }
}

} // namespace newdoc

void NewDocumentState::keep(QWidget* w)
{
    if (w)
        m_kept.insert(w);
}

bool NewDocumentState::kept(const QWidget* w) const
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (m_kept.contains(p))
            return true;
    return false;
}

void NewDocumentState::take(QWidget* screen)
{
    m_entries.clear();
    m_grids.clear();
    // The screen's own controls, each before those inside it: not into windows it owns
    // (popups, dialogs) nor into the inner widgets of compound controls.
    QList<QWidget*> todo;
    for (QObject* o : screen->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            todo.append(w);
    while (!todo.isEmpty()) {
        QWidget* w = todo.takeFirst();
        if (w->isWindow())
            continue;
        if (auto* grid = qobject_cast<FlexGrid*>(w))
            m_grids.append(grid);
        // The command buttons follow the rights and the mode, not the document.
        if (!qobject_cast<QPushButton*>(w)) {
            Entry e;
            e.w = w;
            e.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
            e.readOnly = newdoc::readOnlyOf(w);
            e.hasText = newdoc::textOf(w, &e.text);
            m_entries.append(e);
        }
        if (newdoc::compound(w))
            continue;
        for (QObject* o : w->children())
            if (auto* c = qobject_cast<QWidget*>(o))
                todo.append(c);
    }
}

void NewDocumentState::restore() const
{
    // An open cell is left first, as a click elsewhere leaves it: what the screen works
    // out on leaving a cell (a line's amount, the total) is done before the boxes it
    // fills are emptied, never after.
    for (const QPointer<QWidget>& g : m_grids)
        if (auto* grid = qobject_cast<FlexGrid*>(g.data()); grid && !kept(grid) && grid->isEditorVisible())
            grid->hideEditor();
    for (const Entry& e : m_entries) {
        QWidget* w = e.w;
        if (!w || kept(w))
            continue;
        if (e.hasText)
            newdoc::setText(w, e.text);
        if (e.readOnly >= 0)
            newdoc::setReadOnly(w, e.readOnly != 0);
        if (!w->testAttribute(Qt::WA_ForceDisabled) != e.enabled)
            w->setEnabled(e.enabled);
    }
    for (const QPointer<QWidget>& g : m_grids) {
        auto* grid = qobject_cast<FlexGrid*>(g.data());
        if (!grid || kept(grid))
            continue;
        grid->table()->horizontalScrollBar()->setValue(grid->table()->horizontalScrollBar()->minimum());
        grid->table()->verticalScrollBar()->setValue(grid->table()->verticalScrollBar()->minimum());
    }
}

} // namespace velto
