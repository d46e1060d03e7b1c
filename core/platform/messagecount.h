#pragma once
// How many messages and questions have been answered since the program started,
// counted as each box closes (messages.cpp): what the user does next, he does having
// read it. The grid tells by it a cell a refusal put the editor back on.
#include <QtGlobal>

namespace velto {

quint64 messagesAnswered();

} // namespace velto
