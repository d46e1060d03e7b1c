#pragma once
// What the inspection screens reached by challan and item share: their small
// controls, the sheet's headings and column widths, and the print of a stored
// report (an unsaved one is offered for saving first).
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QDate;
class QDateTimeEdit;
class QEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace velto {

class ClickableLabel;
class FlexGrid;
class ScreenBase;

namespace quality {

class InspectionSheet;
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
// runs save and prints nothing), a saved one fills InsRpt and opens the preview. A
// view-only user prints nothing.
void printReport(ScreenBase* screen, bool saved, const std::function<void()>& save,
                 const std::function<InspectionPrint()>& data);
// The head of a report's print: the firm's short address, the report's number and
// date, its item and the remarks.
InspectionPrint printHead(ScreenBase* screen, const QString& number, const QDate& date, const QString& itemCode,
                          const QString& itemName, const QString& remarks);
// Fills InsRpt and opens the preview (a stored report).
void printInsRpt(ScreenBase* screen, const InspectionPrint& p);

// A stored day shown in a date box whose latest day may lie before it; an
// unreadable stored day leaves the box as it is.
void showStoredDay(QDateTimeEdit* box, const QDate& day);
// No number could be proposed for a new report: logged and told under title.
void tellNoNumberProposed(ScreenBase* screen, const QString& title);
// The number check of a save told under title: false when the number is free;
// true, told, when it is taken (takenText) or could not be checked (taken empty).
bool tellNumberTaken(ScreenBase* screen, const std::optional<bool>& taken, const QString& takenText,
                     const QString& title);

// The item's name, trimmed; a failed read is logged and told (false).
bool readItemName(ScreenBase* screen, qint64 itemId, QString* name);
// A new sheet of the item: empty samples under the item's template. A failed read
// of the template is logged and told and leaves the sheet unchanged (false).
bool fillNewSheet(ScreenBase* screen, InspectionSheet& sheet, qint64 itemId);

// "Load Data": the list of the common reports of the sheet's customer and item,
// whose double click copies the chosen report's grid into the sheet (the copied
// values' marks worked out again). The customer and item come from the screen's
// chosen entries (0 when none).
class CommonDataLink {
public:
    CommonDataLink(ScreenBase* screen, InspectionSheet& sheet, ClickableLabel* link, QListWidget* list,
                   std::function<qint64()> custId, std::function<qint64()> itemId);
    void click();
    void choose();

private:
    ScreenBase* m_screen;
    InspectionSheet& m_sheet;
    QListWidget* m_list;
    std::function<qint64()> m_custId, m_itemId;
};

// The "Load Data" link and its list as a screen that offers the common reports'
// grids names them; the screen places them.
class CommonDataControls {
public:
    QListWidget* lstInsCommon = nullptr;
    ClickableLabel* lblLoadInsCommon = nullptr;

    void lblLoadInsCommon_Click();
    void lstInsCommon_DblClick();

protected:
    CommonDataControls();
    ~CommonDataControls();
    // The link and the (hidden) list made and tied to the sheet.
    void makeCommonData(ScreenBase* screen, InspectionSheet& sheet, std::function<qint64()> custId,
                        std::function<qint64()> itemId);

private:
    std::unique_ptr<CommonDataLink> m_common;
};

} // namespace quality
} // namespace velto
