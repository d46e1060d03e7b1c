#pragma once
// Steps the document screens take alike whatever their shape: the print run (the
// grid must hold lines, the print's rows per page must fit its sheet, the template
// filled and previewed), the bill-of-materials fill of F9, and the item lists read
// again once the item master has been used (F5). Each screen keeps its own topic,
// template, messages and lists.
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QEvent;

namespace velto {

class DocumentScreen;
class FlexGrid;
class ScreenBase;

namespace print {
class Workbook;
}

namespace handover {
class BomFillTarget;
}

namespace screensteps {

// The rows per page of the topic's print; empty, the user told why, when the grid
// has no lines, the rows are not set, or more are set than the sheet takes
// (tooMany, with %1 the rows set and %2 maxRows).
std::optional<int> printRowsPerPage(ScreenBase& screen, const FlexGrid& grid, const QString& topic, int maxRows,
                                    const QString& tooMany);

// Opens the template's workbook, fills it and previews it; a print error is logged
// and told.
void previewPrint(ScreenBase& screen, const QString& templ, const std::function<void(print::Workbook&)>& fill);

// F9: the bill-of-materials fill into target's grid, only while a new document is
// entered by a user who may add one, and only once a bill of materials exists.
void openBomFill(DocumentScreen& screen, handover::BomFillTarget& target);

// The item lists are read again when the screen is next activated after F5 marked
// them (pending): true, the mark cleared, when e is that activation.
bool reloadDue(QEvent* e, bool& pending);

// A document read to be shown: false when it could not be read, logged and told
// (couldNotRead, then why). The screen then shows nothing of it and keeps Modify and
// Delete closed: a document whose lines could not be read is never shown as empty
// and changeable.
bool readForShowing(ScreenBase& screen, bool read, const QString& why, const QString& couldNotRead);

// The id of the party a list box shows: its chosen entry's while the box still
// shows that entry's name (in any case), else knownId while it shows knownName (the
// shown document's party, listed or not); 0 otherwise.
int chosenId(const QComboBox* box, int knownId, const QString& knownName);

// Fills a list box from sql (the id, then the name) with nothing chosen or typed in
// it, its change signals quiet.
void fillChoosingNone(ScreenBase& screen, QComboBox* box, const QString& sql);

// Fills a list box afresh (fill; nothing chosen in it) keeping the text typed in it,
// its change signals quiet.
void refillKeepingText(QComboBox* box, const std::function<void()>& fill);

} // namespace screensteps
} // namespace velto
