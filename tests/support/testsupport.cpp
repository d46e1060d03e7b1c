/*
 * Sets up the world a database or screen test runs in and gives helpers to drive and photograph
 * it. A Fixture points process-wide state (clock, workstation, session, program folder) at one
 * test's values, copies a ready-made pair of databases into its own folder and opens the year's
 * one; its SQL helpers all work on that connection. WhileAsking slips an action in while a
 * question is up. The window helpers need the rights granted and the screens registered before a
 * command is run, then show the main window, open a screen by its command and hand it back or save
 * its picture.
 */
#include "testsupport.h"
#include "itemsfixture.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/screenregistry.h"

#include "catalog/catalog.h"
#include "core/platform/database.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"
#include "core/admin/yearsetup.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <map>
#include <memory>

namespace velto::test {

// qFail only records the failure, at this file's position; the code that asked the question
// carries on, so later checks in the same test still run.
void failTestOnViolation(ScriptedMessages& messages)
{
    messages.setViolationHandler([](const QString& why) { QTest::qFail(qPrintable(why), __FILE__, __LINE__); });
}

Fixture::Fixture(int minYear) : m_minYear(minYear)
{
    resetSession();
    Clock::set(QDateTime(QDate(minYear, 6, 15), QTime(10, 30, 0)));
    Workstation::setHostName(QStringLiteral("WS-ONE"));
    Workstation::setIpAddress(QStringLiteral("192.0.2.10"));
    setEndProgramHandler([this](int) { ++programEnded; });
    // An unscripted question or a box inside a transaction fails the running test.
    failTestOnViolation(messages);
    installMasterReferences();
    // The databases are made once per process by the program's own creation code
    // and copied for every fixture: creating 80 tables and hashing the password
    // each time would dominate the test run.
    // Owned, so that the template folders are removed when the process ends.
    static std::map<int, std::unique_ptr<QTemporaryDir>> templates;
    // Keyed by year: the first fixture of a year leaves an empty slot here and fills it, later
    // ones of that year only copy its files.
    std::unique_ptr<QTemporaryDir>& tpl = templates[minYear];
    if (!tpl) {
        tpl = std::make_unique<QTemporaryDir>();
        // The creation code writes below the program folder's root, so the root stands on the
        // template while it runs and moves to this fixture's own folder afterwards. Without that
        // move, tests would write into the shared template.
        ProgramFolder::setRoot(tpl->path());
        QString error;
        if (!YearSetup::createYear(allSchemaModules(), minYear, AdminPassword, &error))
            qFatal("fixture: %s", qPrintable(error));
    }
    ProgramFolder::setRoot(m_dir.path());
    QString error;
    if (!ProgramFolder::ensure(&error))
        qFatal("fixture: %s", qPrintable(error));
    for (const QString& name : {QStringLiteral("DBStart.mdb"), years::yearDbName(minYear)}) {
        if (!QFile::copy(tpl->path() + QStringLiteral("/DataBase/") + name, ProgramFolder::dataBase() + QLatin1Char('/') + name))
            qFatal("fixture: cannot copy %s", qPrintable(name));
    }
    // The session is filled by hand, as no login runs here. User 1 is also the one whose rights
    // grantAllRights changes.
    session().YearDbName = years::yearDbName(minYear);
    session().CurrentMinYear = minYear;
    session().CurrentUserId = 1;
    session().WorkstationIp = Workstation::ipAddress();
    session().WorkstationName = Workstation::hostName();
    m_db = open();
}

Fixture::~Fixture()
{
    // The fixture's own handle is let go before the connections are closed, since Qt warns about a
    // connection removed while a handle to it is still held.
    m_db = QSqlDatabase();
    for (QSqlDatabase& db : m_opened)
        Database::close(db);
    setEndProgramHandler(nullptr);
    Clock::reset();
    Workstation::reset();
}

QString Fixture::yearPath() const { return ProgramFolder::yearDbPath(years::yearDbName(m_minYear)); }

// Each connection is noted in m_opened, m_db included, so the destructor closes those a test
// opened for itself too. A failure ends the whole program, not just the test.
QSqlDatabase Fixture::open()
{
    QString error;
    QSqlDatabase db = Database::open(yearPath(), &error);
    if (!db.isOpen())
        qFatal("fixture: %s", qPrintable(error));
    m_opened << db;
    return db;
}

void Fixture::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(m_db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        QTest::qFail(qPrintable(sql + QStringLiteral(": ") + q.lastError().text()), __FILE__, __LINE__);
}

// The first column of the first row. An invalid QVariant means either no row or a failed
// statement; only the latter also fails the test.
QVariant Fixture::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(m_db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        QTest::qFail(qPrintable(sql + QStringLiteral(": ") + q.lastError().text()), __FILE__, __LINE__);
        return QVariant();
    }
    return q.next() ? q.value(0) : QVariant();
}

// One string a row: the cells 1, NULL and x give "1|NULL|x", so a NULL differs from an empty text.
// A failed query does not fail the test by itself; it gives the single entry "failed" for the
// comparison to catch.
QStringList Fixture::rows(const QString& sql)
{
    QStringList out;
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        return {QStringLiteral("failed")};
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << cells.join('|');
    }
    return out;
}

// `where` is pasted into the statement and `values` fill its ? marks in order. A failed query
// counts as 0, with the test already marked failed by scalar().
int Fixture::count(const QString& table, const QString& where, const QVariantList& values)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return scalar(sql, values).toInt();
}

WhileAsking::WhileAsking(ScriptedMessages& script, std::function<void()> action)
    : m_script(script), m_action(std::move(action))
{
    MessageService::install(this);
}

// Puts the script back whatever was installed before, so the script must outlive this object.
WhileAsking::~WhileAsking() { MessageService::install(&m_script); }

MsgAnswer WhileAsking::show(const Message& m)
{
    if (anyTransactionOpen())
        ++shownInTransaction;
    // The action is taken out of m_action before it runs: it happens once, at the first Yes/No
    // question, and a question it raises itself does not start it again. The script answers only
    // after it is done.
    if (m.buttons == MsgButtons::YesNo && m_action)
        std::exchange(m_action, {})();
    return m_script.show(m);
}

} // namespace velto::test

#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/platform/rights.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

namespace velto::test {

QString fixtureFile(const QString& name)
{
    const QString source = qEnvironmentVariable("VELTO_SOURCE_DIR");
    const QString path = source + QStringLiteral("/tests/fixtures/") + name;
    if (source.isEmpty() || !QFileInfo::exists(path))
        qFatal("missing test fixture %s (VELTO_SOURCE_DIR is \"%s\")", qPrintable(name), qPrintable(source));
    return path;
}

// An empty size, such as QSize(), asks for the maximised window. False when the window was not
// exposed within QTest's waiting time.
bool shownAtSize(QWidget& window, const QSize& size)
{
    if (size.isEmpty()) {
        // Over the screen's whole desktop, also where no window manager carries the
        // state out.
        window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        window.setWindowState(Qt::WindowMaximized);
    } else {
        window.setWindowState(Qt::WindowNoState);
        window.resize(size);
    }
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Column names cannot be bound as values, so they are quoted into the statement, one update a
// column.
void grantAllRights(Fixture& f)
{
    for (const QString& c : rights::menuColumns())
        f.exec(QStringLiteral("UPDATE UserRights SET \"%1\"=12 WHERE UserId=?").arg(c), {session().CurrentUserId});
}

void prepareEveryScreen(Fixture& f)
{
    addItemMasters(f);
    grantAllRights(f);
    f.exec("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
           "VALUES ('Rates.Doc', '_GENERAL_', ' ', 0, 'Rates', 1)");
    // Hooks left by an earlier test in the same process are dropped before the screens register.
    mainWindowHooks() = MainWindowHooks{};
    registerAllScreens();
}

// The calling data function must have declared a QString and a QSize column, in that order. A
// default QSize names its row "<command> -1x-1" and shows the window maximised.
void addRowPerScreen(const QList<QSize>& sizes)
{
    QStringList commands = ScreenRegistry::instance().commands();
    commands.sort();
    if (commands.isEmpty())
        QTest::newRow("no screens") << QString() << sizes.value(0);
    for (const QSize& size : sizes)
        for (const QString& c : std::as_const(commands))
            QTest::addRow("%s %dx%d", qPrintable(c), size.width(), size.height()) << c << size;
}

std::unique_ptr<mdiKVT> shownMainWindow(const QSize& size)
{
    auto w = std::make_unique<mdiKVT>();
    if (!shownAtSize(*w, size))
        return nullptr;
    w->firstActivation();
    return w;
}

std::unique_ptr<mdiKVT> activeMainWindow(const QSize& size)
{
    auto w = shownMainWindow(size);
    if (!w)
        return nullptr;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        return nullptr;
    return w;
}

// Suits commands that return while their screen is still open; lookAtScreenOf also handles those
// that return only once it closes.
QWidget* openedByCommand(mdiKVT& w, const QString& command)
{
    if (!w.runCommand(command))
        return nullptr;
    QWidget* screen = w.openedScreen(command);
    QApplication::processEvents();
    return screen;
}

bool lookAtScreenOf(mdiKVT& w, const QString& command, const std::function<void(QWidget*)>& look)
{
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    if (entry && entry->manner == OpenManner::ModalWhereLast) {
        // The command returns when the screen closes: it is looked at from the event loop
        // that runs while it is up.
        bool looked = false;
        // Queued before the command runs, because runCommand blocks here until the screen is gone;
        // the locals it refers to live on meanwhile.
        QTimer::singleShot(0, &w, [&] {
            if (QWidget* s = w.openedScreen(command)) {
                looked = true;
                look(s);
                // Closing the window ends the modal loop and lets runCommand return.
                s->window()->close();
            }
        });
        // The order matters: `looked` is set during runCommand, so it must be read after it.
        return w.runCommand(command) && looked;
    }
    if (!w.runCommand(command))
        return false;
    QWidget* s = w.openedScreen(command);
    if (!s)
        return false;
    look(s);
    return true;
}

bool screenshotInMainWindow(Fixture& f, const QString& command, const QString& fileName,
                            const std::function<void(QWidget*)>& prepare, const QSize& windowSize)
{
    grantAllRights(f);
    registerAllScreens();
    mdiKVT w;
    if (!shownAtSize(w, windowSize))
        return false;
    w.firstActivation();
    if (!w.runCommand(command))
        return false;
    QWidget* screen = w.openedScreen(command);
    if (!screen)
        return false;
    if (prepare)
        prepare(screen);
    QApplication::processEvents();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    const bool saved = w.grab().save(dir + QLatin1Char('/') + fileName);
    // The screens close with the window; their own close checks need no answers here.
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    return saved;
}

QString printsFolder()
{
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(out);
    return out;
}

// The tool's exit code, 0 for success; 0 as well where pdftoppm is not installed, so a machine
// without it does not fail the test. The tool adds the page number to `name`.
int picturesOf(const QString& pdf, const QString& name)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty())
        return 0;
    return QProcess::execute(tool, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), pdf,
                                    printsFolder() + QLatin1Char('/') + name});
}

bool screenshotWithDialog(QWidget* dialog, const QString& fileName)
{
    // The windows from the dialog out to the outermost one it was opened from (the
    // main window, or a popup or window of its own standing between them).
    QList<QWidget*> chain{dialog};
    // Each step goes to the top-level window holding the parent, so a dialog opened from a popup
    // of the main window gives main window, popup, dialog.
    for (QWidget* w = dialog; w->parentWidget();) {
        w = w->parentWidget()->window();
        chain.prepend(w);
    }
    if (chain.size() < 2)
        return false;
    QApplication::processEvents();
    QWidget* owner = chain.takeFirst();
    QPixmap picture = owner->grab();
    {
        // The painter must be finished before the picture is saved, hence the block. Grabbing the
        // owner leaves out other top-level windows, so each is drawn over it at its place on the
        // desktop, the dialog last and on top.
        QPainter p(&picture);
        for (QWidget* w : std::as_const(chain))
            p.drawPixmap(owner->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->grab());
    }
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return picture.save(dir + QLatin1Char('/') + fileName);
}

} // namespace velto::test
