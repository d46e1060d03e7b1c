// velto-year: creates the start database and year databases, and upgrades existing
// ones with the tables of newly built subsystems. A new folder also gets the
// program's print templates in Xl/; both bring the copies there up to the program's
// templates, keeping those the user changed. Either can be killed at any step: the
// next run of the same command finishes or undoes what it began (yearsetup.h,
// templatecopies.h).
//   velto-year create 2026-27 --folder DIR [--admin-password-file F]
//   velto-year upgrade --folder DIR
//   velto-year check --folder DIR
#include "catalog/catalog.h"
#include "core/platform/appstate.h"
#include "core/admin/yearsetup.h"
#include "core/print/templatecopies.h"
#include "tools/velto_year_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <csignal>
#include <memory>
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

// The longest first line taken as a password; a longer one is refused. A password
// file or standard input is read only up to the end of its first line, and never
// further than this, so an endless input (a device, a runaway pipe) cannot hang the
// tool or fill its memory.
constexpr int MaxPasswordBytes = 1024;

enum class LineRead { Ok, TooLong, Failed };

// The first line of `in` without its line end (a line feed, or a carriage return
// and a line feed); the whole input when it has no line feed. Blanks are kept: they
// belong to the password. With `hide`, a terminal does not echo what is typed.
LineRead readFirstLine(FILE* in, bool hide, QString* line)
{
    termios old{};
    const bool tty = hide && isatty(fileno(in)) && tcgetattr(fileno(in), &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(fileno(in), TCSANOW, &quiet);
    }
    QByteArray bytes;
    LineRead result = LineRead::Ok;
    for (;;) {
        const int c = std::fgetc(in);
        if (c == EOF) {
            if (std::ferror(in))
                result = LineRead::Failed;
            break;
        }
        if (c == '\n')
            break;
        if (bytes.size() == MaxPasswordBytes) {
            result = LineRead::TooLong;
            break;
        }
        bytes.append(char(c));
    }
    if (tty) {
        tcsetattr(fileno(in), TCSANOW, &old);
        std::fputc('\n', stderr);
    }
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    *line = QString::fromUtf8(bytes);
    return result;
}

QString readProblem(LineRead r, const QString& source)
{
    if (r == LineRead::TooLong)
        return QStringLiteral("The first line of %1 is longer than %2 bytes; it cannot be the password.")
            .arg(source)
            .arg(MaxPasswordBytes);
    return QStringLiteral("Cannot read the password from %1.").arg(source);
}

// Test seam: with VELTO_YEAR_TEST_STOP set to a step's name ("year-placed",
// "copy-written", ...; see yearsetup.h and templatecopies.h), optionally followed by
// "#N" for its N-th passing, the tool kills itself there as a power cut or a closed
// terminal would (SIGKILL: nothing is closed, flushed or removed), so that tests can
// leave a folder as a crash at each step leaves it, without timing. Read nowhere else.
StepHook testStop()
{
    const QString wanted = qEnvironmentVariable("VELTO_YEAR_TEST_STOP");
    if (wanted.isEmpty())
        return {};
    const QString name = wanted.section(QLatin1Char('#'), 0, 0);
    const int at = wanted.contains(QLatin1Char('#')) ? wanted.section(QLatin1Char('#'), 1).toInt() : 1;
    auto passed = std::make_shared<int>(0);
    return [name, at, passed](const char* step) {
        if (name == QLatin1String(step) && ++*passed == at)
            std::raise(SIGKILL);
    };
}

// The program folder's template copies brought up to the program's (see
// templatecopies.h), what was done told on standard output. A failure (another
// run changing a copy meanwhile, a file that cannot be written) is told on standard
// error with the copies it left as they were and what brings them up; false then.
bool updateTemplateCopies(bool copyMissing, const StepHook& step)
{
    print::TemplateUpdate done;
    QString error;
    const bool ok = print::updateTemplates(ProgramFolder::xl(), copyMissing, &done, &error, step);
    for (const QString& line : print::templateUpdateReport(ProgramFolder::xl(), done))
        QTextStream(stdout) << line << Qt::endl;
    if (ok)
        return true;
    fail(error);
    const QString upgrade = QStringLiteral("run velto-year upgrade --folder %1").arg(ProgramFolder::root());
    if (!done.pending.isEmpty())
        fail(QStringLiteral("Not brought up to this program's print templates in %1: %2; %3 to bring them up.")
                 .arg(ProgramFolder::xl(), done.pending.join(QStringLiteral(", ")), upgrade));
    if (!done.uncopied.isEmpty())
        fail(QStringLiteral("Not copied into %1: %2; the program prints with its own templates of these names.")
                 .arg(ProgramFolder::xl(), done.uncopied.join(QStringLiteral(", "))));
    if (done.pending.isEmpty() && done.uncopied.isEmpty())
        fail(QStringLiteral("Once that is mended, %1 to finish the print templates in %2.").arg(upgrade, ProgramFolder::xl()));
    return false;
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
    installMasterReferences();
    const StepHook step = testStop();

    if (command == QLatin1String("upgrade")) {
        QStringList report;
        QString error;
        if (!YearSetup::upgrade(allSchemaModules(), &report, &error, step))
            return fail(error);
        for (const QString& line : report)
            QTextStream(stdout) << line << Qt::endl;
        // A folder without Xl/ prints with the built-in templates: nothing to bring up.
        return QDir(ProgramFolder::xl()).exists() && !updateTemplateCopies(false, step) ? 1 : 0;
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
        FILE* f = std::fopen(QFile::encodeName(passwordFile).constData(), "rb");
        if (!f)
            return fail(QStringLiteral("Cannot read the password file %1.").arg(passwordFile));
        const LineRead r = readFirstLine(f, false, &password);
        std::fclose(f);
        if (r != LineRead::Ok)
            return fail(readProblem(r, QStringLiteral("the password file %1").arg(passwordFile)) + QStringLiteral(" Nothing was created."));
    } else {
        const bool tty = isatty(fileno(stdin));
        if (tty)
            std::fputs("Administrator's password: ", stderr);
        const LineRead r = readFirstLine(stdin, true, &password);
        if (r != LineRead::Ok)
            return fail(readProblem(r, QStringLiteral("standard input")) + QStringLiteral(" Nothing was created."));
        if (tty) {
            std::fputs("Again: ", stderr);
            QString again;
            if (readFirstLine(stdin, true, &again) != LineRead::Ok || again != password)
                return fail(QStringLiteral("The two passwords differ; nothing was created."));
        }
    }
    const QString problem = YearSetup::passwordProblem(password);
    if (!problem.isEmpty())
        return fail(problem + QStringLiteral(" Nothing was created."));

    // The print templates the program carries, for the user to change, copied before
    // the year is listed, so that a listed year is a finished create; copies already in
    // the folder are brought up to date unless the user changed them. A copy left as
    // it was (another run changed it meanwhile) is named with what brings it up, and
    // does not make the create a failure: the year is made and listed.
    YearSetup::CreateSteps steps;
    steps.step = step;
    steps.beforeListing = [&] { updateTemplateCopies(true, step); };
    QString error;
    bool finished = false;
    if (!YearSetup::createYear(allSchemaModules(), minYear, password, &error, steps, &finished))
        return fail(error);
    const QString path = ProgramFolder::yearDbPath(years::yearDbName(minYear));
    if (finished)
        QTextStream(stdout) << "Finished creating " << path << ", which an interrupted create had left unlisted (the "
                            << "administrator's password is the one given now)" << Qt::endl;
    else
        QTextStream(stdout) << "Created " << path << Qt::endl;
    return 0;
}
