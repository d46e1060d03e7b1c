#pragma once
// The grid of a document with paired rows (documents/pairedrows.h): each line pairs
// the material that moves now (sent, issued or received) with the goods owed back
// for it. What such grids do alike: when a line counts as filled, the one item list
// both item columns share, the lines a print takes, and the keys that open a new
// line. A screen names its columns; its own gates and lists stay its own.
#include "documents/pairedprint.h"

#include <QList>

class QKeyEvent;
class QListWidget;
class QWidget;

namespace velto {

class clsProd;
class FlexGrid;
class ItemLineEditor;

namespace pairedgrid {

struct Columns {
    int slNo = 0;
    int codeNow = 1, qtyNow = 2;    // the material that moves now
    int codeBack = 3, qtyBack = 4;  // the goods owed back
    int remarks = 5;
};

// A side with an item and a quantity above 0.
bool sideFilled(const FlexGrid& g, int row, int codeCol, int qtyCol);
// Line 1 needs both sides before a new line; a later line one complete side.
bool completeEnough(const FlexGrid& g, int row, const Columns& c);
// Neither side has an item or a quantity.
bool sidesBlank(const FlexGrid& g, int row, const Columns& c);

// One code list serves both item columns; the system knows it as lstItemCode (and
// the names list as lstItemNames). Its right-click opens the Z-order menu of owner.
void shareItemList(QWidget* owner, QListWidget* codes, QListWidget* names);

// Right or Enter from the remarks of the last line opens a new line (numbered after
// it, its editor on the first item cell) when that line is complete enough. Enter or
// Right at the end of an empty item-back cell stays there unless line 1 already
// carries what moves now. True: the key was taken.
bool nextLineKey(FlexGrid& g, ItemLineEditor& lines, QKeyEvent* e, int row, int col, const Columns& c);

// A refusal about one cell (line from 0; -1: none): the cell set back to resetCell
// where the refusal gives one, and its editor opened on it.
void openRefusedCell(FlexGrid& g, ItemLineEditor& lines, int line, int col, const QString& resetCell);

// The lines as a print takes them (the side that moves now printed as OUT): each
// side's item with its name and unit.
QList<pairedrows::PrintLine> printLines(clsProd& prod, const FlexGrid& g, const Columns& c);

} // namespace pairedgrid
} // namespace velto
