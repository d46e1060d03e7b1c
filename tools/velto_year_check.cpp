/*
 * Walks the years listed in the start database, opens each one whose file exists, gathers the
 * results of four checks into local reports, closes the database and only then prints. Findings go
 * to standard output and read failures to standard error, while one exit code is carried through
 * the whole run. A year with problems does not stop the run; the next one is still checked. After
 * the years, the year databases missing from the list are reported from the same list of years.
 */
#include "tools/velto_year_check.h"

#include "catalog/catalog.h"
#include "core/admin/yearsetup.h"
#include "core/platform/appstate.h"
#include "core/platform/database.h"
#include "core/platform/masterrefs.h"
#include "accounts/advances.h"
#include "stock/stockcheck.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

using namespace velto;

namespace {

// PRAGMA integrity_check: "ok", or the damage it reports.
QStringList integrityProblems(QSqlDatabase& db)
{
    QStringList out;
    QSqlQuery q(db);
    // A check that cannot run is returned as a problem itself, so the year is not counted as sound
    // on an empty answer.
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
        return {QStringLiteral("integrity check could not run")};
    // SQLite answers with a single "ok" row for an undamaged file, and otherwise with one row per
    // problem found.
    while (q.next())
        if (q.value(0).toString() != QLatin1String("ok"))
            out << q.value(0).toString();
    return out;
}

// "2026-27: 3 <what>" and the problems listed, then how many more there are.
void listProblems(QTextStream& out, const QString& year, qint64 count, const QStringList& listed, const char* what)
{
    out << year << ": " << count << " " << what << Qt::endl;
    for (const QString& p : listed)
        out << "  " << p << Qt::endl;
    // The count may exceed the lines handed over: 250 problems with 100 listed end in "... and 150
    // more".
    if (count > listed.size())
        out << "  ... and " << count - listed.size() << " more" << Qt::endl;
}

} // namespace

int checkYearDatabases()
{
    QTextStream out(stdout), err(stderr);
    QString error;
    QSqlDatabase start = Database::open(ProgramFolder::startDbPath(), &error);
    if (!start.isOpen()) {
        err << "velto-year: " << error << Qt::endl;
        return 1;
    }
    QList<int> yearList;
    const bool listRead = YearSetup::listedYears(start, &yearList, &error);
    // Closed before the result is looked at, so the failing path does not leave the start database
    // open.
    Database::close(start);
    if (!listRead) {
        err << "velto-year: " << error << Qt::endl;
        return 1;
    }

    int code = 0;
    for (int y : yearList) {
        const QString path = ProgramFolder::yearDbPath(years::yearDbName(y));
        const QString name = years::yearText(y);
        // A listed year without a file is mentioned and passed over; it leaves the exit code as it
        // was.
        if (!QFileInfo::exists(path)) {
            out << name << ": no file " << path << ", skipped" << Qt::endl;
            continue;
        }
        QSqlDatabase db = Database::open(path, &error);
        if (!db.isOpen()) {
            err << name << ": " << error << Qt::endl;
            // 1 overwrites an earlier 2, and the later tests for 0 keep a 2 from replacing it, so
            // a read failure outranks problems found whichever year comes first.
            code = 1;
            continue;
        }
        const QStringList damage = integrityProblems(db);
        const stock::StockCheckReport report = stock::checkStockLedger(db);
        const accounts::LedgerCheckReport ledger = accounts::checkCashFlowLedger(db);
        const DanglingReport names = danglingReferences(db);
        Database::close(db);
        // A year not yet upgraded may lack a column the references name: that read
        // fails alone, and what the other checks found is still told.
        const bool namesRead = names.error.isEmpty();
        const bool ledgersSound = damage.isEmpty() && report.ok() && ledger.ok();
        if (ledgersSound && (names.ok() || !namesRead)) {
            out << name << ": sound (" << report.lots << " lots, " << report.issueLines << " issue lines, " << report.pairs
                << " draws), cash-flow ledger sound (" << ledger.advances << " advances, " << ledger.bankVouchers
                << " bank vouchers, " << ledger.bills << " bills)";
            // With the ledgers sound but the master names unreadable, the line ends here without
            // that claim, and control goes on to print the read error and set 1.
            if (names.ok()) {
                out << ", every master named exists" << Qt::endl;
                continue;
            }
            out << Qt::endl;
        }
        for (const QString& d : damage)
            out << name << ": integrity: " << d << Qt::endl;
        if (!report.ok())
            listProblems(out, name, report.problemCount, report.problems, "stock ledger problem(s):");
        if (!namesRead) {
            err << name << ": the rows that name masters could not be read: " << names.error << Qt::endl;
            code = 1;
        } else if (!names.ok()) {
            listProblems(out, name, names.count, names.rows, "row(s) name a master that does not exist:");
        }
        if (!ledger.ok())
            listProblems(out, name, ledger.problemCount, ledger.problems, "cash-flow ledger problem(s):");
        if (code == 0)
            code = 2;
    }
    // A year database DBStart.mdb does not list is one the program cannot open: named,
    // with what to do.
    for (const UnlistedYear& u : YearSetup::unlistedYears(allSchemaModules(), yearList)) {
        out << YearSetup::unlistedText(u) << Qt::endl;
        if (code == 0)
            code = 2;
    }
    return code;
}
