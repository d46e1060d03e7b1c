#pragma once
// Where a screen's event filter hears its fields. The user's keys, the input method and
// the focus reach a field itself, an editable box included: the box's line edit has the
// box as focus proxy, and the box hands each key and focus change on to the line edit by
// a direct call that passes the line edit's own filters by. A filter that acts on a
// box's Enter, its typed keys or its arrival and leaving therefore watches the box and
// compares `watched` with the box; only a click into the text lands on the line edit.
#include <QList>

class QEvent;
class QObject;
class QWidget;

namespace velto {

// `filter` installed on each field, an editable box on the box itself.
void watchFields(QObject* filter, const QList<QWidget*>& fields);

// Whether the event is the focus leaving a field as the user leaves it: not a box's own
// list or a text menu opening over the field, whose closing gives the focus back to it.
bool leavesField(const QEvent* e);

} // namespace velto
