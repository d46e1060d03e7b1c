#pragma once
// Creating the start database and year databases, and upgrading existing ones
// with the tables of newly built subsystems. Used by the velto-year tool and tests.
//
// A create can be killed at any step (a power cut, a closed terminal). Its year
// database is built under a temporary name and renamed into place when complete,
// and the year is listed in DBStart.mdb last of all, so a year is listed only once
// everything else is done. A year database in place but not listed is what an
// interrupted create left when it holds nothing but what create writes (its tables,
// their pre-filled rows and the administrator): the next create of that year
// finishes it. Any other year database that DBStart.mdb does not list is left alone
// and named, by create's refusal, by upgrade and by velto-year check.
#include "core/platform/schema.h"
#include "core/platform/stephook.h"

#include <QString>
#include <functional>

namespace velto {

// A year database in DataBase/ that DBStart.mdb does not list.
struct UnlistedYear {
    int minYear = 0;
    QString path;
    // Holds nothing but what create writes: an interrupted create left it.
    bool unfinished = false;
    QString why;  // otherwise what else it holds, or why it cannot be read
};

class YearSetup {
public:
    static inline const QString AdminName = QStringLiteral("admin");

    struct CreateSteps {
        // Told "start-ready", "year-built" (complete under its temporary name),
        // "year-placed" (in place, not listed) and "year-listed".
        StepHook step;
        // Run once the year database is in place, before the year is listed.
        std::function<void()> beforeListing;
    };

    // Creates DataBase/DBStart.mdb when missing, creates the year database with every
    // table, the pre-filled rows, and the administrator (UserId 1) with a full rights
    // row, and adds the year to DB_Years (refusing a year already listed). A year
    // database that is there but not listed is finished when an interrupted create
    // left it (*finished is set; its administrator takes the password given now), and
    // refused otherwise. A failure leaves nothing behind that this call made, but a
    // year database it finished.
    static bool createYear(const QList<SchemaModule>& modules, int minYear, const QString& adminPassword,
                           QString* error, const CreateSteps& steps = {}, bool* finished = nullptr);
    // Adds missing tables and columns to the start database and every year database
    // listed in DB_Years whose file exists. Never drops data. Year databases that are
    // not listed are named in the report. `step` is told "start-ready" and, after each
    // year database, "year-upgraded".
    static bool upgrade(const QList<SchemaModule>& modules, QStringList* report, QString* error,
                        const StepHook& step = {});
    // Why a password cannot be used, or an empty text.
    static QString passwordProblem(const QString& password);

    // The years DBStart.mdb lists; false when they cannot be read.
    static bool listedYears(QSqlDatabase& start, QList<int>* years, QString* error);
    // The year databases in DataBase/ that are not among `listed`, each judged.
    static QList<UnlistedYear> unlistedYears(const QList<SchemaModule>& modules, const QList<int>& listed);
    // What upgrade and check say of one, with what to do.
    static QString unlistedText(const UnlistedYear& year);

private:
    // Finishes the unlisted year database at `path` when an interrupted create left
    // it: in one transaction, after making sure it holds nothing but what create
    // writes, its administrator takes `adminPassword` and its tables are brought up
    // to this program. Otherwise refuses, saying what it holds and what to do.
    static bool finishUnlisted(const QList<SchemaModule>& modules, int minYear, const QString& path,
                               const QString& adminPassword, QString* error);
};

} // namespace velto
