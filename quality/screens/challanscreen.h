#pragma once
// What the inspection screens reached by challan and item share: their small
// controls, the sheet's headings and column widths, and the print of a stored
// report (an unsaved one is offered for saving first).
#include <QString>
#include <QStringList>
#include <functional>

class QEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velto {

class FlexGrid;
class ScreenBase;

namespace quality {

struct InspectionPrint;

// The Save button reads "&Save" for a report not yet stored and "&Modify" while a
// stored one is shown; it stores in both cases.
inline const QString SaveCaption = QStringLiteral("&Save");
inline const QString ModifyCaption = QStringLiteral("&Modify");

// The title of the screens' messages (the installation's msgtxt).
QString messageTitle();
bool enterPressed(const QEvent* e);

QPushButton* sheetButton(QWidget* parent, const char* name, const QString& caption);
// A read-only box the user never tabs into.
QLineEdit* shownBox(QWidget* parent, const char* name);
// "SlNo", "Desc. ", "Dimens", "Lo Tol", "Hi Tol", "comp 1" to "comp 10".
QStringList finalHeadings();
// Columns as wide as their headings need in the bold heading font; resizable.
void fitSheetColumns(FlexGrid* grid, const QStringList& headings);
// The print of a report: an unsaved one asks "Do you want to save changes?" (Yes
// runs save and prints nothing), a saved one fills InsRpt and opens the preview.
void printReport(ScreenBase* screen, bool saved, const std::function<void()>& save,
                 const std::function<InspectionPrint()>& data);

} // namespace quality
} // namespace velto
