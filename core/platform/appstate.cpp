/*
 * Every path of the program derives from one root, which is worked out afresh at each call until
 * setRoot fixes it. The year helpers convert between a starting year, its display text and its
 * database file name. The session is a single global object that callers change through a
 * reference.
 */
#include "core/platform/appstate.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace velto {

namespace {
QString g_root;
Session g_session;
} // namespace

// `what` comes without closing punctuation, since a colon follows it.
QString bookUnreadText(const QString& what)
{
    return what + QStringLiteral(": the number books could not be read when VELTO started (the database was busy). "
                                 "Start VELTO again to read them.");
}

QString ProgramFolder::resolve(const QString& commandLineFolder)
{
    if (!commandLineFolder.isEmpty())
        return QDir(commandLineFolder).absolutePath();
    const QString env = qEnvironmentVariable("VELTO_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/velto");
}

// Stored as an absolute path, so a later change of working directory does not move the data. An
// empty root means the working directory.
void ProgramFolder::setRoot(const QString& root) { g_root = QDir(root).absolutePath(); }
QString ProgramFolder::root() { return g_root.isEmpty() ? resolve(QString()) : g_root; }
QString ProgramFolder::dataBase() { return root() + QStringLiteral("/DataBase"); }
QString ProgramFolder::backup() { return root() + QStringLiteral("/DB_BKUP"); }
QString ProgramFolder::xl() { return root() + QStringLiteral("/Xl"); }
QString ProgramFolder::help() { return root() + QStringLiteral("/Help"); }
QString ProgramFolder::corres() { return root() + QStringLiteral("/Corres"); }
QString ProgramFolder::pic() { return root() + QStringLiteral("/pic"); }
QString ProgramFolder::startDbPath() { return dataBase() + QStringLiteral("/DBStart.mdb"); }
QString ProgramFolder::yearDbPath(const QString& yearDbName) { return dataBase() + QLatin1Char('/') + yearDbName; }

// Existing folders count as success. The first failure stops the loop and leaves the folders
// already made.
bool ProgramFolder::ensure(QString* error)
{
    QDir d;
    for (const QString& p : {root(), dataBase(), backup(), xl(), help(), corres(), pic()}) {
        if (!d.mkpath(p)) {
            if (error)
                *error = QStringLiteral("Cannot create the folder %1").arg(p);
            return false;
        }
    }
    return true;
}

namespace years {
QString yearText(int minYear)
{
    // The remainder is padded to two digits: 1999 gives (2000 % 100) = 0, hence "1999-00".
    return QStringLiteral("%1-%2").arg(minYear).arg((minYear + 1) % 100, 2, 10, QLatin1Char('0'));
}

QString yearDbName(int minYear)
{
    return QStringLiteral("DB%1_%2.mdb").arg(minYear).arg((minYear + 1) % 100, 2, 10, QLatin1Char('0'));
}

int parseYearText(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return 0;
    const int y = m.captured(1).toInt();
    // The second part must be the following year: "2026-27" gives 2026, "2026-28" gives 0. The
    // upper limit keeps the following year at four digits.
    if (m.captured(2).toInt() != (y + 1) % 100 || y < 1900 || y > 9998)
        return 0;
    return y;
}
} // namespace years

Session& session() { return g_session; }
// Assigns in place, so references from session() stay valid.
void resetSession() { g_session = Session(); }

} // namespace velto
