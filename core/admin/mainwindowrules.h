#pragma once
// The main window's decisions, kept apart from its widgets so that they can be
// tested directly: the menu tree with its captions, which screen each command
// opens and how, which commands a user's rights row disables, the date rules of
// the organiser alarms and the calibration-due list, and the order of the work
// done when the window is first activated.
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velto {

// How a menu command shows its screen.
enum class OpenManner {
    Front,            // placed at the top-left of the working area and brought to the front
    FrontThenShow,    // as Front, then shown (non-modal)
    PlaceShowFront,   // placed at the top-left, shown (non-modal), then brought to the front
    ModalWhereLast,   // not placed; shown modally where it last stood
    VisibleWhereLast, // not placed; loaded, made visible and brought to the front
    OwnWindow,        // a separate window of its own (it places itself), shown and brought to the front
};

namespace mainwin {

// One entry of the menu tree: a menu (with children), a command, or a separator.
struct MenuNode {
    QString name;     // object name: mnuMaster, mnuCustomer ...; empty for a separator
    QString caption;  // "&" marks the access key
    QList<MenuNode> children;
    bool isMenu() const { return !children.isEmpty(); }
    bool isSeparator() const { return name.isEmpty(); }
};

// The whole menu tree, top-level menus in order (the popup-only mnuZorder and mnuSel included).
const QList<MenuNode>& menuTree();
// Top-level menus raised only as popups by other screens (not on the menu bar).
bool isPopupOnlyMenu(const QString& menuName);

// A command that opens a screen.
struct ScreenCommand {
    QString command;   // menu command (object name), e.g. mnuCustomer
    QString formName;  // the screen it opens, e.g. frmCustomer
    OpenManner manner = OpenManner::Front;
};
// Every command that opens a screen (all but mnuCompDB and the popup menus' commands).
const QList<ScreenCommand>& screenCommands();
// nullptr when `command` opens no screen.
const ScreenCommand* screenCommand(const QString& command);

// A rights-bearing command and the UserRights column read for it.
struct RightsCommand {
    QString command;
    QString column;
};
// The 72 rights-bearing commands in the order they are tested.
const QList<RightsCommand>& rightsCommands();
// Commands with no rights column: open to every user.
const QStringList& openToEverybody();

// The commands a rights row disables: those whose column holds exactly 0. A null,
// a missing column or any other value leaves the command enabled. `row` maps
// column names (any letter case) to their values.
QStringList commandsToDisable(const QHash<QString, QVariant>& row);

// Organiser note: shown from `alarmB4` days before its date up to the date itself.
bool organiserAlarmDue(const QDate& today, const QDate& noteDate, int alarmB4);
// Calibration: due when today is later than NextCalibrate - 30 days and earlier than
// NextCalibrate + 90 days.
bool calibrationDue(const QDate& today, const QDate& nextCalibrate);

struct OrganiserNote {
    QDateTime dateT;
    QString descr;
};
// "--ORGANISED SCHEDULES--" and each note's date and text.
QString organiserMessage(const QList<OrganiserNote>& notes);
// The question asked when `unread` messages wait in the user's inbox.
QString unreadMessagesQuestion(int unread);

// The work of the first activation, in its order.
enum class StartStep {
    MaintenanceReminder,
    OrganiserAlarms,
    NumberBooks,
    SearchRight,
    MenuGating,       // ends the program when the user has no rights row
    UnreadMessages,
    OpenMessenger,    // when the user asked to read the unread messages
    CalibrationDue,
    ItemEditMethod,
};
const QList<StartStep>& firstActivationSteps();

// The item pick-list a "Bring to Front"/"Send to Back" moves on a screen: the
// preferred list when it is visible, else the fallback. Both empty for any
// other screen (the command then does nothing). Screen names ignore letter case.
struct ZorderTarget {
    QString preferred;
    QString fallback;
    bool isEmpty() const { return preferred.isEmpty(); }
};
ZorderTarget itemListForZorder(const QString& screenName);

// Texts of the main window.
inline const char* const ExitQuestion = "Do you want to Exit the VELTO Software?";
inline const char* const NoRightsRow = "User Rights for You has not been Made Contact Your Administrator";
inline const char* const BackupReminder = " Don't Forget to Take the backup of your Database Frequently...";
inline const char* const NotAvailableYet = "This screen is not available yet.";

} // namespace mainwin
} // namespace velto
