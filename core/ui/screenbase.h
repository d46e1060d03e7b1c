#pragma once
// The life cycle every data-entry screen shares: its own connection, its rights
// value and screen id, the screen lock, the buttons that follow the rights, the
// lock check before every write, F1 help, the correspondence and search-report
// labels, the error tail, and unregistering on close.
//
// A screen derives from ScreenBase (or MasterScreen), sets its objectName to its
// form name, builds its controls, and calls load() once; load() runs the common
// opening and then the screen's onLoad(). Closing the window (or closeScreen())
// unregisters the screen and closes its connection, and cuts the screen off from
// the application's signals and from the event filters it installed.
//
// A screen hears the events of its own controls only, on the controls (see
// core/ui/fieldwatch.h). Its function keys reach it wherever its focus is through
// one listener on the whole program, shared by every screen; an Alt key that no
// enabled button takes does nothing in any of its boxes (core/ui/altkeys.cpp).
#include "core/platform/clsprod.h"
#include "core/ui/handover.h"
#include "core/ui/itemguide.h"
#include "core/ui/newdocumentstate.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <memory>

class QPushButton;

namespace velto {

// A label that reports clicks (the correspondence and search-report labels).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // A label that looks like a link (the link colour, underlined, the hand pointer).
    static ClickableLabel* link(QWidget* parent, const char* name, const QString& text);
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Controls that come and go with the record or the mode shown keep their room while
// hidden, so that the controls around them never move.
void keepPlaceWhenHidden(std::initializer_list<QWidget*> widgets);
// A guide that an open cell fills, shows or hides (the line's item and unit under a
// grid): it keeps one room whether shown or not and whatever its text, so that nothing
// around it moves and the grid keeps its height while a cell opens or closes (a second
// click would land on another line). Its height is that of its text as set now, and of
// at least one line; its width is what the layout gives it, never its text's (a
// long item code never widens the screen nor pushes a box aside), with the stretch the
// screen gives it in its row. An item guide (core/ui/itemguide.h) reads its code and
// unit whole in that width, its item's name giving way.
void keepGuideRoom(QLabel* guide);

// A screen's Close button: closes the screen's window as the close mark of its title
// bar does, its frame in the main window's working area when it has one (the frame
// asks the screen first, which may refuse), else the screen itself. Closing only the
// screen inside a frame would leave the frame standing empty.
void closeScreenWindow(QWidget* screen);

// The command buttons a rights value enables (New, Modify, Delete; Save is
// enabled by New alone). `known` is false for values outside 0/1/3/7/12: such a
// value leaves the buttons as they are.
struct RightsButtons {
    bool known = false;
    bool cmdNew = false;
    bool cmdModify = false;
    bool cmdDelete = false;
    bool cmdSave = false;
};
RightsButtons rightsButtons(int rightsValue);

// A control a clerk types into or picks from: a box, a list, a grid, a date, a check
// box or an option (not a button or a label).
bool isInputBox(const QWidget* w);
// Whether a control of `screen` would take the focus now: enabled, shown with the
// screen (also before the screen itself is first shown), taking Tab.
bool takesFocusNow(const QWidget* screen, const QWidget* w);
// takesFocusNow, and not a read-only line box: a box the clerk can type into now.
bool typableNow(const QWidget* screen, const QWidget* w);
// The first input box of `screen` in its tab order that takes the focus now and can
// be typed into (a read-only box is passed over); nullptr when there is none.
QWidget* firstInputBox(const QWidget* screen);
// Gives `box` the focus unless an input box of `screen` that takes it now holds the
// focus the screen keeps (the widget focused last inside it): the screen's own choice.
void focusUnlessChosen(QWidget* screen, QWidget* box);

class ScreenBase : public QWidget,
                   public handover::CorrespondenceContext,
                   public handover::SearchReportContext {
    Q_OBJECT
public:
    // formName becomes the objectName (the name ViewRights lists); rightsColumn is
    // the UserRights column holding the user's value for this screen.
    ScreenBase(const QString& formName, const QString& rightsColumn, QWidget* parent = nullptr);
    ~ScreenBase() override;

    // The common opening, then onLoad(). False when the screen could not open: no
    // database (the program is ending), or a busy one on a running desk (told, and
    // nothing registered); the caller then deletes the screen.
    bool load();
    bool isLoaded() const { return m_loaded; }
    // Unregisters the screen and closes its connection; run by closing the window.
    void unload();
    // The Close button: closes the window (its MDI frame when it has one).
    void closeScreen();

    QString formName() const { return objectName(); }
    QString rightsColumn() const { return m_rightsColumn; }
    int rightsValue() const { return m_rights; }
    int screenId() const { return m_screenId; }
    clsProd& prod() { return *m_prod; }

    // Chk_More_Users_In_Screen: true when Save, Modify or Delete must stop now.
    bool lockRefuses();

    // Sets the four command buttons from the rights value (unknown values leave them).
    void applyRightsToButtons(QPushButton* cmdNew, QPushButton* cmdSave, QPushButton* cmdModify,
                              QPushButton* cmdDelete) const;

    // F1: the screen's help page; an empty page means the screen has no help key.
    void setHelpPage(const QString& page) { m_helpPage = page; }
    QString helpPage() const { return m_helpPage; }

    // The correspondence label, for screens whose records take correspondence files.
    // Created on first call; the screen places it in its layout.
    ClickableLabel* correspondenceLabel();
    // Shown while a saved record is on screen with Modify enabled and the user may
    // use correspondence; its caption carries the record's and the category's counts.
    void refreshCorrespondenceLabel(bool modifyEnabled);
    // The search-report label ("Click me for Search Report"); created on first call.
    ClickableLabel* searchReportLabel();

    // The error tail of a handler: one errlog row with the description, the number,
    // the form name and the name of the control that has the focus. Shows nothing.
    void errorTail(const QString& description, int number = 0);

    // CorrespondenceContext / SearchReportContext (the active screen's context).
    bool hasCorrespondence() const override { return m_corresLabel != nullptr; }
    QString correspondenceCategory() const override;
    QString correspondenceKey() const override { return QString(); }
    void setCorrespondenceCounts(int recordFiles, int categoryFiles) override;
    QString searchTopic() const override { return windowTitle(); }

    // A function key released in `w`: handed to the loaded screens around it in its
    // window, the innermost first, until one takes it (the program-wide listener).
    static bool takeFunctionKey(QWidget* w, int key);

    // The first keys of a screen: when it opens and when it shows a record, a box of
    // the screen has the focus, so that what the clerk types and the screen's access
    // keys work at once. A box the screen focused itself (the screen names another)
    // keeps it; otherwise firstBox() takes it. load() runs it after onLoad(), and the
    // browse buttons (cmdMoveFirst ... cmdMoveLast, cmdFirst ... cmdLast) after each click.
    void focusFirstBox();
    // Gives `w` the focus and keeps it there past the first-box rule that follows the
    // click being handled (Save or Delete): a refusal that leaves nothing to do but
    // close the screen puts the focus on Close on purpose.
    void keepFocusOn(QWidget* w);
    // The box focusFirstBox() gives the focus to: by default the first input box of
    // the screen in its tab order (firstInputBox).
    virtual QWidget* firstBox() const;

signals:
    void loaded();

protected:
    // The screen's own opening, after the connection, rights and lock are in place.
    virtual void onLoad() {}
    // Function keys seen by the screen before its controls (F1 here; document
    // screens add F5, F9...). Returns true when the key was handled.
    virtual bool functionKey(int key);
    // Opens the correspondence window / the search report (the hand-over hooks).
    virtual void openCorrespondence();
    virtual void openSearchReport();

    void closeEvent(QCloseEvent* e) override;

    // New of a document screen starts here: every box and label of the screen back as
    // it was when the screen opened, before its first record was shown (enabled,
    // writable, its text, grids scrolled home; see core/ui/newdocumentstate.h). The
    // screen's own New then fills in what a new document starts with.
    void restoreNewDocumentState() { m_newState.restore(); }
    // Controls whose text or state the screen sets itself when it opens (from the
    // settings) and keeps across documents: New leaves them.
    void keepAcrossNew(std::initializer_list<QWidget*> widgets);

private:
    // The program-wide function-key listener, installed once with the first screen.
    static void listenForFunctionKeys();
    void detachHandlers();

    std::unique_ptr<clsProd> m_prod;
    QString m_rightsColumn;
    QString m_helpPage;
    int m_rights = 0;
    int m_screenId = 0;
    bool m_loaded = false;
    ClickableLabel* m_corresLabel = nullptr;
    ClickableLabel* m_searchLabel = nullptr;
    NewDocumentState m_newState;
    QPointer<QWidget> m_keptFocus;
};

} // namespace velto
