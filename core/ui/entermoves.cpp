/*
 * Keeps one rule per watched control and runs it only when Enter arrives, so the target can depend
 * on what is enabled at that moment.
 */
#include "core/ui/entermoves.h"

#include <QKeyEvent>
#include <QWidget>

namespace velto {

void EnterMoves::add(QWidget* from, std::function<QWidget*()> next)
{
    // A second rule for the same control replaces the first.
    m_moves.insert(from, std::move(next));
    from->installEventFilter(this);
}

void EnterMoves::add(QWidget* from, QWidget* to)
{
    // The bare pointer is captured, so the target must outlive the rule.
    add(from, [to]() -> QWidget* { return to; });
}

QWidget* EnterMoves::firstEnabled(std::initializer_list<QWidget*> controls)
{
    for (QWidget* w : controls)
        if (w && w->isEnabled())
            return w;
    return nullptr;
}

bool EnterMoves::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        const auto it = m_moves.constFind(watched);
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && it != m_moves.constEnd()) {
            if (QWidget* next = it.value()())
                next->setFocus();
            // Swallowed even when the rule gave null.
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace velto
