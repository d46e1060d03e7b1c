#pragma once
// What the two export-unit paper popups share on screen: the signatory boxes over
// their lists, the date boxes, and the rule of their Save button.
#include "excise/eousignatory.h"

class QComboBox;
class QDateEdit;
class QWidget;

namespace velto {

// A free-text box over a list of names.
QComboBox* eouSignatoryBox(QWidget* parent, const char* name);
void fillEouSignatoryBox(QComboBox* box, const excise::EouSignatoryList& list);
// Shows a stored Id: its entry, or an empty box for 0 or an Id not in the list.
void showEouSignatory(QComboBox* box, const excise::EouSignatoryList& list, int id);

QDateEdit* eouDateBox(QWidget* parent, const char* name);

// Save by the rights value of the document's screen: 3 stores the papers once.
bool eouPaperSaveAllowed(int rightsValue, bool papersStored);

} // namespace velto
