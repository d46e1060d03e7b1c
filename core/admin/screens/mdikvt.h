#pragma once
// mdiKVT: the program's one main window. It holds the data-entry screens as child
// windows of its working area, carries the menus and the left-hand panel of module
// labels, gates the menu commands by the user's rights, shows the start-up
// reminders, lends two popup menus to other screens, and does the exit work.
#include "core/platform/clsprod.h"
#include "core/admin/mainwindowrules.h"

#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace velto {

class mdiKVT : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiKVT(QWidget* parent = nullptr);
    ~mdiKVT() override;

    // The main window while it exists (screens reach the popup menus and the active
    // screen through it); nullptr otherwise.
    static mdiKVT* instance();

    // The title text of the installation: the window's caption and the title of most
    // message boxes.
    static QString msgtxt();

    QMdiArea* mdiArea() const { return m_mdi; }
    // A menu command or a menu by its name (mnuCustomer, mnuMaster); nullptr when none.
    QAction* command(const QString& name) const;
    QMenu* menu(const QString& name) const;
    QLabel* panelLabel(const QString& name) const;

    // Runs a menu command: opens its screen in its manner, or runs the compaction.
    // False when the command is disabled, unknown, or its screen is not registered.
    bool runCommand(const QString& name);
    // The screen a command opened and that is still open; nullptr otherwise.
    QWidget* openedScreen(const QString& command) const;

    // The screen of the active child window (the search report and the correspondence
    // window take their context from it); nullptr when none.
    QWidget* activeScreen() const;

    // The first activation's work; runs once (later calls do nothing). The window's
    // first activation calls it; tests may call it directly.
    void firstActivation();
    bool firstActivationDone() const { return m_firstDone; }
    // The first activation's reading of the number books into the session, on `db`:
    // a book the settings never chose (no row, the column empty) is the first, a
    // book whose read failed is BookUnread; each book on its own.
    static void readNumberBooks(clsProd& db);

    // Popup menus lent to other screens. The menus act on `screen` (the caller).
    QMenu* mnuZorder = nullptr;
    QMenu* mnuSel = nullptr;
    void popupZorder(QWidget* screen, const QPoint& globalPos);
    void popupSel(QWidget* screen, const QPoint& globalPos);
    // Brings a screen's item pick-list to the front (position 0) or sends it back (1).
    static void SetItemListZOrder(QWidget* screen, int position);
    // "Select ALL" / "Select NONE": tick or untick every entry of a screen's lstFields check list.
    static void selectAllFields(QWidget* screen);
    static void selectNoFields(QWidget* screen);
    // Sizes a sub-window around its screen: the wanted size within the working area,
    // never below the minimum at which the screen's controls fit (the area scrolls).
    void fitSubWindow(QMdiSubWindow* sub, const QSize& wanted, const QSize& minimum);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    void buildMenu(QMenu* parentMenu, const mainwin::MenuNode& node);
    void buildPanel();
    void disableUnavailableCommands();
    void load();
    bool runStartStep(mainwin::StartStep step, clsProd& rightsDb);
    bool applyMenuGating(clsProd& db);
    void askUnreadMessages(clsProd& db);
    void showOrganiserAlarms(clsProd& db);
    bool anyCalibrationDue();
    void panelLabelClicked(QLabel* label);
    void exitLabelClicked();
    bool openScreen(const QString& command);
    void runManualCompaction();
    bool exitWork();
    // The working area follows the focus: the focused box, a grid's open cell (its
    // editor moving from cell to cell) and the highlighted cell of a grid with the
    // focus are scrolled into the area's visible part. A focus given by a click, under
    // the pointer, is followed once a key is typed: until then nothing moves under the
    // clerk's mouse.
    void followFocus(QWidget* now);
    void keepFocusInSight();  // showFocus once the event that moved the focus is done
    void showFocus();
    // What of a grid the focus is typing in is brought into sight beside its open cell
    // (FlexGrid::openCellReach), in the working area's viewport; empty for other boxes.
    QRect openCellReach(QWidget* focused) const;
    // The focus is a grid's open cell and the last press in the working area was on
    // that grid.
    bool pressedOnGridOf(QWidget* focused) const;

    QMdiArea* m_mdi = nullptr;
    QFrame* m_panel = nullptr;
    QHash<QString, QAction*> m_commands;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QLabel*> m_labels;
    QHash<QLabel*, QString> m_labelMenus;

    clsProd m_prod;  // the window's own connection, from load to exit
    bool m_firstDone = false;
    bool m_firstScheduled = false;
    bool m_refused = false;  // the user has no rights row
    bool m_readMessages = false;
    bool m_exitDone = false;

    // Screens opened by the commands, to bring them back instead of loading again.
    QHash<QString, QPointer<QWidget>> m_screens;
    QHash<QString, QPoint> m_lastPos;  // where a modal screen last stood
    QPointer<QWidget> m_popupCaller;
    QPointer<QWidget> m_followed;  // the focused widget inside the working area
    QPointer<QMdiSubWindow> m_followedFrame;  // the screen's window around it
    QMetaObject::Connection m_followCurrent;
    bool m_sightQueued = false;
    QPoint m_pressedAt;  // the last mouse press in the working area, on the screen
    bool m_pressHolds = false;  // no key typed since that press
    bool m_sightHeld = false;  // the focus under the pointer waits for a key to be followed
};

} // namespace velto
