// One workstation of the backup race (tst_backuprace starts several at once):
//   backup_worker ID ROUNDS YEAR_DB BACKUP_FOLDER
// Each round writes a row (ID, round) into the shared year database, as a workstation
// at work would, then backs the database up into the shared folder and at once
// checks the copy it was told about. One line per round on standard output:
//   GOOD <copy file name>   the copy is a database holding this round's row
//   GONE <copy file name>   the copy was already rotated away by the others
//   BAD <copy file name> <why> | FAIL <why>
#include "core/admin/dbmaintenance.h"
#include "core/platform/database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

using namespace velto;

namespace {

// Empty when the copy holds the row of this worker's round and passes its check.
QString checkCopy(const QString& path, int id, int round)
{
    QString error;
    QSqlDatabase db = Database::open(path, &error);
    if (!db.isOpen())
        return error.simplified();
    QString why;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next() || q.value(0).toString() != QLatin1String("ok"))
            why = QStringLiteral("integrity check");
        else if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM race WHERE worker = %1 AND round = %2").arg(id).arg(round))
                 || !q.next())
            why = QStringLiteral("no race table: ") + q.lastError().text().simplified();
        else if (q.value(0).toInt() != 1)
            why = QStringLiteral("without the round's row");
        else if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM user1")) || !q.next())
            why = QStringLiteral("no user1 table");
    }
    Database::close(db);
    return why;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const int id = args[1].toInt();
    const int rounds = args[2].toInt();
    const QString source = args[3];
    const QString folder = args[4];
    QTextStream out(stdout);

    for (int round = 1; round <= rounds; ++round) {
        {
            QString error;
            QSqlDatabase db = Database::open(source, &error);
            QSqlQuery q(db);
            if (!db.isOpen() || !q.exec(QStringLiteral("INSERT INTO race (worker, round) VALUES (%1, %2)").arg(id).arg(round))) {
                out << "FAIL writing the round's row: " << (error + q.lastError().text()).simplified() << Qt::endl;
                q = QSqlQuery();
                Database::close(db);
                continue;
            }
            q = QSqlQuery();
            Database::close(db);
        }
        const DbMaintenance::BackupResult r = DbMaintenance::backupDatabase(source, folder);
        const QString name = QFileInfo(r.copyPath).fileName();
        if (!r.ok) {
            out << "FAIL " << r.error.simplified() << Qt::endl;
        } else if (!QFileInfo::exists(r.copyPath)) {
            out << "GONE " << name << Qt::endl;
        } else {
            const QString why = checkCopy(r.copyPath, id, round);
            // Rotated away while it was being checked: not a fault of the copy.
            if (!why.isEmpty() && !QFileInfo::exists(r.copyPath))
                out << "GONE " << name << Qt::endl;
            else if (why.isEmpty())
                out << "GOOD " << name << Qt::endl;
            else
                out << "BAD " << name << ' ' << why << Qt::endl;
        }
    }
    return 0;
}
