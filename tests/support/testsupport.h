#pragma once
// Shared test fixture: a temporary program folder with a start database and a year
// database made by the same code the program uses, a pinned clock and workstation,
// scripted messages (an unscripted question or a box shown inside a transaction
// fails the test), and a replaced "program ends now".
#include "core/platform/appstate.h"
#include "core/platform/messages.h"

#include <QSize>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace velto::test {

// Scripted messages whose violations (an unscripted question, a box shown inside a
// transaction) fail the running test rather than end the test program.
void failTestOnViolation(ScriptedMessages& messages);

inline const QString AdminPassword = QStringLiteral("Secret#1");

// The path of a file in tests/fixtures of the source tree named by VELTO_SOURCE_DIR
// (ctest sets it); a missing file ends the test program with a message naming it.
QString fixtureFile(const QString& name);

class Fixture {
public:
    // minYear: the financial year to create (its database becomes the session's year).
    explicit Fixture(int minYear = 2026);
    ~Fixture();

    QString root() const { return m_dir.path(); }
    int minYear() const { return m_minYear; }
    QString yearPath() const;
    // A new connection to the year database (closed by the fixture).
    QSqlDatabase open();
    // Runs a statement with bound values; fails the test on error.
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // Every row of the query as text, cells joined by '|' (NULL for a null), to compare
    // stored rows before and after; {"failed"} when the query fails.
    QStringList rows(const QString& sql);
    int count(const QString& table, const QString& where = QString(), const QVariantList& values = {});

    ScriptedMessages messages;
    int programEnded = 0;  // times "the program ends now" was called

private:
    QTemporaryDir m_dir;
    int m_minYear;
    QSqlDatabase m_db;
    QList<QSqlDatabase> m_opened;
};

// Another workstation's work done while this one waits for the answer to its
// question (between the question and its transaction): `action` runs when the first
// Yes/No question is asked. Every message is passed on to the fixture's script; a
// message shown while a transaction is open is counted.
class WhileAsking : public MessageService {
public:
    WhileAsking(ScriptedMessages& script, std::function<void()> action);
    ~WhileAsking() override;
    MsgAnswer show(const Message& m) override;

    int shownInTransaction = 0;
    bool acted() const { return !m_action; }

private:
    ScriptedMessages& m_script;
    std::function<void()> m_action;
};

} // namespace velto::test

class QWidget;

namespace velto {
class mdiKVT;
}

namespace velto::test {

// The window shown at the size, maximised for an empty size, and exposed; false when
// it was not.
bool shownAtSize(QWidget& window, const QSize& size);

// Every menu right of the session's user at its highest level, so that every command
// of the main window runs.
void grantAllRights(Fixture& f);

// A year every screen of the menus opens in as a clerk's would: the item masters,
// every right, and a filed letter (the correspondence window shows it rather than
// asking what a new one is to be); the screens registered with the menus.
void prepareEveryScreen(Fixture& f);
// A data row "COMMAND WxH" (column "command", a QString, and "size", a QSize) for every
// registered screen at each size; one row naming no screen, which fails, when none is
// registered.
void addRowPerScreen(const QList<QSize>& sizes);

// The main window shown at the size (maximised for an empty size) and through its
// first activation; nullptr when it was not shown.
std::unique_ptr<mdiKVT> shownMainWindow(const QSize& size);
// The same made the active window, as the user's keys need it; nullptr when it was not
// shown or did not become active.
std::unique_ptr<mdiKVT> activeMainWindow(const QSize& size);
// The screen a menu command of the main window opened, with the events of its opening
// run; nullptr when the command did not run or opened no screen.
QWidget* openedByCommand(mdiKVT& w, const QString& command);
// The screen of a menu command, opened as the command opens it, given to `look`: a
// modal screen while it is up (closed after), any other once it is open (left open).
// False when the command did not run or opened no screen.
bool lookAtScreenOf(mdiKVT& w, const QString& command, const std::function<void(QWidget*)>& look);

// Opens the screen of a menu command inside a real main window (1280 x 800 unless
// given, maximised for an empty size, the screens of every subsystem registered, the
// fixture's user with full rights) and
// saves a picture of the whole main window to build/screenshots/<fileName>, so a
// cramped screen shows as the user would see it. prepare runs on the opened screen
// before the picture. Returns false when the screen did not open or the file was
// not written.
bool screenshotInMainWindow(Fixture& f, const QString& command, const QString& fileName,
                            const std::function<void(QWidget*)>& prepare = {},
                            const QSize& windowSize = QSize(1280, 800));

// Where rendered prints are saved for a look: build/screenshots.
QString printsFolder();
// Turns a saved PDF into pictures <printsFolder>/<name>-N.png with pdftoppm: its
// exit code, 0 when it is not installed.
int picturesOf(const QString& pdf, const QString& name);

// A picture of the main window under an open popup with the popup painted at its
// place, and the windows it was opened through (the popup's own owner) at theirs,
// saved to build/screenshots/<fileName> (call it while the popup is open).
bool screenshotWithDialog(QWidget* dialog, const QString& fileName);

} // namespace velto::test
