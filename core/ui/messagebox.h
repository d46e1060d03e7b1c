#pragma once
// The program's message service: a QMessageBox for every message and question.
namespace velto {
// Called once at start-up by the program (tests script their messages instead).
void installMessageBoxes();
} // namespace velto
