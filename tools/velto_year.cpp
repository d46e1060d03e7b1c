// velto-year: creates the start database and year databases, and upgrades existing
// ones with the tables of newly built subsystems.
//   velto-year create 2026-27 --folder DIR [--admin-password-file F]
//   velto-year upgrade --folder DIR
//   velto-year check --folder DIR
#include "catalog/catalog.h"
#include "core/platform/appstate.h"
#include "core/admin/yearsetup.h"
#include "tools/velto_year_check.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

using namespace velto;

namespace {

int fail(const QString& text)
{
    QTextStream(stderr) << "velto-year: " << text << Qt::endl;
    return 1;
}

int usage()
{
    return fail(QStringLiteral("usage:\n  velto-year create YYYY-YY --folder DIR [--admin-password-file FILE]\n"
                               "  velto-year upgrade --folder DIR\n"
                               "  velto-year check --folder DIR"));
}

QString readLine(FILE* in, bool hide)
{
    termios old{};
    const bool tty = hide && isatty(fileno(in)) && tcgetattr(fileno(in), &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(fileno(in), TCSANOW, &quiet);
    }
    QTextStream s(in);
    const QString line = s.readLine();
    if (tty) {
        tcsetattr(fileno(in), TCSANOW, &old);
        std::fputc('\n', stderr);
    }
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();

    QString folder, passwordFile, yearText;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--folder") && i + 1 < args.size())
            folder = args[++i];
        else if (args[i] == QLatin1String("--admin-password-file") && i + 1 < args.size())
            passwordFile = args[++i];
        else if (yearText.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            yearText = args[i];
        else
            return usage();
    }
    ProgramFolder::setRoot(ProgramFolder::resolve(folder));

    if (command == QLatin1String("upgrade")) {
        QStringList report;
        QString error;
        if (!YearSetup::upgrade(allSchemaModules(), &report, &error))
            return fail(error);
        for (const QString& line : report)
            QTextStream(stdout) << line << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("check"))
        return checkYearDatabases();
    if (command != QLatin1String("create"))
        return usage();

    const int minYear = years::parseYearText(yearText);
    if (minYear == 0)
        return fail(QStringLiteral("'%1' is not a financial year such as 2026-27.").arg(yearText));

    QString password;
    if (!passwordFile.isEmpty()) {
        QFile f(passwordFile);
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("Cannot read the password file %1.").arg(passwordFile));
        password = QString::fromUtf8(f.readAll()).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    } else {
        const bool tty = isatty(fileno(stdin));
        if (tty)
            std::fputs("Administrator's password: ", stderr);
        password = readLine(stdin, true);
        if (tty) {
            std::fputs("Again: ", stderr);
            if (readLine(stdin, true) != password)
                return fail(QStringLiteral("The two passwords differ; nothing was created."));
        }
    }
    const QString problem = YearSetup::passwordProblem(password);
    if (!problem.isEmpty())
        return fail(problem + QStringLiteral(" Nothing was created."));

    QString error;
    if (!YearSetup::createYear(allSchemaModules(), minYear, password, &error))
        return fail(error);
    QTextStream(stdout) << "Created " << ProgramFolder::yearDbPath(years::yearDbName(minYear)) << Qt::endl;
    return 0;
}
