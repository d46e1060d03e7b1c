#pragma once
// A figure a screen proposes in a box is shown selected, so that typing replaces it.
// The screens propose when the box is entered, and a mouse click enters it: the
// click's own press would then put the caret inside the proposal and the typed digits
// would join it (2500 typed into a proposed 0 giving 25000). So the first press on a
// box whose proposal is still wholly selected keeps the selection; a further click,
// a key or leaving the box ends that, and clicks place the caret as usual again.
class QLineEdit;
class QString;

namespace velto {

class FlexGrid;

// Selects the box's whole text as a proposal that a click keeps selected.
void selectProposal(QLineEdit* box);

// A figure proposed in a grid cell in place of the one typed (a quantity cut back to
// its limit): written into the cell and, where the cell is open, left wholly selected
// in its box. The corrected figure typed next replaces it ("0.3" over a limit of 0.5
// reads 0.3, not 0.503), and Enter takes it as it stands.
void proposeInCell(FlexGrid& grid, int row, int col, const QString& figure);

} // namespace velto
