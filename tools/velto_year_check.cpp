#include "tools/velto_year_check.h"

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
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
        return {QStringLiteral("integrity check could not run")};
    while (q.next())
        if (q.value(0).toString() != QLatin1String("ok"))
            out << q.value(0).toString();
    return out;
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
    {
        QSqlQuery q(start);
        if (q.exec(QStringLiteral("SELECT minYear FROM DB_Years ORDER BY minYear")))
            while (q.next())
                yearList << q.value(0).toInt();
    }
    Database::close(start);

    int code = 0;
    for (int y : yearList) {
        const QString path = ProgramFolder::yearDbPath(years::yearDbName(y));
        const QString name = years::yearText(y);
        if (!QFileInfo::exists(path)) {
            out << name << ": no file " << path << ", skipped" << Qt::endl;
            continue;
        }
        QSqlDatabase db = Database::open(path, &error);
        if (!db.isOpen()) {
            err << name << ": " << error << Qt::endl;
            code = 1;
            continue;
        }
        const QStringList damage = integrityProblems(db);
        const stock::StockCheckReport report = stock::checkStockLedger(db);
        const accounts::LedgerCheckReport ledger = accounts::checkCashFlowLedger(db);
        const DanglingReport names = danglingReferences(db);
        Database::close(db);
        if (!names.error.isEmpty()) {
            err << name << ": the rows that name masters could not be read: " << names.error << Qt::endl;
            code = 1;
            continue;
        }
        if (damage.isEmpty() && report.ok() && ledger.ok() && names.ok()) {
            out << name << ": sound (" << report.lots << " lots, " << report.issueLines << " issue lines, " << report.pairs
                << " draws), cash-flow ledger sound (" << ledger.advances << " advances, " << ledger.bankVouchers
                << " bank vouchers, " << ledger.bills << " bills), every master named exists" << Qt::endl;
            continue;
        }
        if (code == 0)
            code = 2;
        for (const QString& d : damage)
            out << name << ": integrity: " << d << Qt::endl;
        if (!report.ok()) {
            out << name << ": " << report.problemCount << " stock ledger problem(s):" << Qt::endl;
            for (const QString& p : report.problems)
                out << "  " << p << Qt::endl;
            if (report.problemCount > report.problems.size())
                out << "  ... and " << report.problemCount - report.problems.size() << " more" << Qt::endl;
        }
        if (!names.ok()) {
            out << name << ": " << names.count << " row(s) name a master that does not exist:" << Qt::endl;
            for (const QString& p : names.rows)
                out << "  " << p << Qt::endl;
            if (names.count > names.rows.size())
                out << "  ... and " << names.count - names.rows.size() << " more" << Qt::endl;
        }
        if (!ledger.ok()) {
            out << name << ": " << ledger.problemCount << " cash-flow ledger problem(s):" << Qt::endl;
            for (const QString& p : ledger.problems)
                out << "  " << p << Qt::endl;
            if (ledger.problemCount > ledger.problems.size())
                out << "  ... and " << ledger.problemCount - ledger.problems.size() << " more" << Qt::endl;
        }
    }
    return code;
}
