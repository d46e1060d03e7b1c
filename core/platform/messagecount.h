#pragma once
// What the widgets layer learns of the plain messages (an OK-only box: a refusal, an
// information), which the platform shows knowing nothing of widgets (messages.cpp).
// The clerk reads a plain message over the screen as it stands and takes his next step
// from it: what an open cell floats over the lines (its pick list) must not stand there
// to take the click he aims at the next line. A question is not such a message: what
// the program opens after his answer is what he asked for.
#include <QtGlobal>

#include <functional>

namespace velto {

// How many plain messages have been answered since the program started, counted as
// each box closes: what the user does next, he does having read it. The grid tells by
// it a cell a refusal put the editor back on.
quint64 plainMessagesAnswered();

// Runs just before each plain message is shown (the grid hides the open cells' lists).
void beforePlainMessage(std::function<void()> hook);

} // namespace velto
