#pragma once
// Where a screen's event filter hears its fields. The user's keys, the input method and
// the focus reach a field itself, an editable box included: the box's line edit has the
// box as focus proxy, and the box hands each key and focus change on to the line edit by
// a direct call that passes the line edit's own filters by. A filter that acts on a
// box's Enter, its typed keys or its arrival and leaving therefore watches the box and
// compares `watched` with the box; only a click into the text lands on the line edit.
//
// A screen installs its filter on its own fields only: it hears no other window's
// events, and each event of a field once. The function keys that reach a screen
// wherever its focus is come through the one program-wide listener of ScreenBase.
#include <QList>

class QEvent;
class QLineEdit;
class QObject;
class QWidget;

namespace velto {

// `filter` installed on each field, an editable box on the box itself.
void watchFields(QObject* filter, const QList<QWidget*>& fields);

// The line edit inside a box (a date or spin box, an editable combo box), where a click
// into the box's text lands; nullptr for a box without one. A filter that acts on such
// a click watches it besides the box.
QLineEdit* lineEditIn(const QWidget* box);

// Whether the event is the focus leaving a field as the user leaves it: not a box's own
// list or a text menu opening over the field, whose closing gives the focus back to it.
bool leavesField(const QEvent* e);

} // namespace velto
