/*
 * Passes a right click on a pick list to the installed menu opener.
 */
#include "core/ui/handover.h"

#include <QAbstractItemView>

namespace velto::handover {

void offerZorderMenu(QWidget* screen, QAbstractItemView* list)
{
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The opener is looked up at each click, so one installed later still works.
    QObject::connect(list, &QWidget::customContextMenuRequested, screen, [screen, list](const QPoint& at) {
        if (auto& open = zorderMenuOpener())
            open(screen, list->viewport()->mapToGlobal(at));
    });
}

} // namespace velto::handover
