#include "core/ui/fieldwatch.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace velto {

void watchFields(QObject* filter, const QList<QWidget*>& fields)
{
    for (QWidget* w : fields)
        w->installEventFilter(filter);
}

QLineEdit* lineEditIn(const QWidget* box)
{
    return box ? box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool leavesField(const QEvent* e)
{
    // A box's list takes the focus into its popup once it is open: that focus change
    // comes without the popup reason.
    return e->type() == QEvent::FocusOut && static_cast<const QFocusEvent*>(e)->reason() != Qt::PopupFocusReason
           && !QApplication::activePopupWidget();
}

} // namespace velto
