/*
 * Filters the key presses of a combo box that takes no typing, so that letters and arrow keys move
 * the selection and only Enter emits activated. Each searched box owns one ListSearch, which keeps
 * the letters typed so far and a timer; the timer decides whether the next letter extends them or
 * starts afresh. A move by key forgets the letters, a search hit keeps them.
 */
#include "core/ui/listsearch.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>

namespace velto {

namespace {

class ListSearch : public QObject {
public:
    explicit ListSearch(QComboBox* box) : QObject(box), m_box(box)
    {
        setObjectName(QLatin1String(Name));
        box->installEventFilter(this);
    }

    static constexpr const char* Name = "velto_listSearch";

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_box || e->type() != QEvent::KeyPress || m_box->isEditable())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const int count = m_box->count();
        const int at = m_box->currentIndex();
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_typed.clear();
            if (at < 0)
                return false;
            emit m_box->activated(at);
            return true;
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            return select(at < 0 ? 0 : std::max(0, at - 1));
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            // On an empty list this gives min(-1, 0) = -1, which select ignores.
            return select(std::min(count - 1, at + 1));
        case Qt::Key_Home:
            return select(0);
        case Qt::Key_End:
            return select(count - 1);
        case Qt::Key_Backspace:
            // After a pause the old letters no longer count, so they are dropped first; chop on an
            // empty text does nothing.
            if (!typing())
                m_typed.clear();
            m_typed.chop(1);
            m_since.restart();
            if (!m_typed.isEmpty())
                select(firstBeginning(m_typed), false);
            return true;
        default:
            break;
        }
        const QString text = k->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        // A space opens the list, as it always has, unless it goes on a name being typed.
        if (text == QLatin1String(" ") && !typing())
            return false;
        const QString typed = (typing() ? m_typed : QString()) + text;
        m_since.restart();
        // If "ma" was typed and no entry begins with "max", the "x" is tried alone; if that fails
        // too, letters and selection stay as they were.
        if (const int i = firstBeginning(typed); i >= 0) {
            m_typed = typed;
            select(i, false);
        } else if (const int j = firstBeginning(text); j >= 0) {
            m_typed = text;  // a fresh start with the letter just typed
            select(j, false);
        }
        return true;
    }

private:
    bool typing() const
    {
        return !m_typed.isEmpty() && m_since.isValid() && m_since.elapsed() <= QApplication::keyboardInputInterval();
    }

    int firstBeginning(const QString& text) const
    {
        for (int i = 0; i < m_box->count(); ++i)
            if (m_box->itemText(i).startsWith(text, Qt::CaseInsensitive))
                return i;
        return -1;
    }

    // Returns true even for an index out of range, so that the caller can swallow the key with it.
    bool select(int index, bool forgetTyped = true)
    {
        if (forgetTyped)
            m_typed.clear();
        if (index >= 0 && index < m_box->count())
            m_box->setCurrentIndex(index);
        return true;
    }

    QComboBox* m_box;
    QString m_typed;
    QElapsedTimer m_since;
};

} // namespace

void searchWithoutPicking(QComboBox* box)
{
    // One search per box, found by its name (it has no meta-object of its own).
    if (box && !box->findChild<QObject*>(QLatin1String(ListSearch::Name), Qt::FindDirectChildrenOnly))
        new ListSearch(box);
}

} // namespace velto
