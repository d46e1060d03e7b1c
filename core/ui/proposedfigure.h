#pragma once
// A figure a screen proposes in a box is shown selected, so that typing replaces it.
// The screens propose when the box is entered, and a mouse click enters it: the
// click's own press would then put the caret inside the proposal and the typed digits
// would join it (2500 typed into a proposed 0 giving 25000). So the first press on a
// box whose proposal is still wholly selected keeps the selection; a further click,
// a key or leaving the box ends that, and clicks place the caret as usual again.
class QLineEdit;

namespace velto {

// Selects the box's whole text as a proposal that a click keeps selected.
void selectProposal(QLineEdit* box);

} // namespace velto
