#pragma once
// Creating the start database and year databases, and upgrading existing ones
// with the tables of newly built subsystems. Used by the velto-year tool and tests.
#include "core/platform/schema.h"

#include <QString>

namespace velto {

class YearSetup {
public:
    static inline const QString AdminName = QStringLiteral("admin");

    // Creates DataBase/DBStart.mdb when missing, adds the year to DB_Years
    // (refusing a year already listed or whose file exists), and creates the year
    // database with every table, the pre-filled rows, and the administrator
    // (UserId 1) with a full rights row. Nothing is left behind on failure.
    static bool createYear(const QList<SchemaModule>& modules, int minYear, const QString& adminPassword,
                           QString* error);
    // Adds missing tables and columns to the start database and every year database
    // listed in DB_Years whose file exists. Never drops data.
    static bool upgrade(const QList<SchemaModule>& modules, QStringList* report, QString* error);
    // Why a password cannot be used, or an empty text.
    static QString passwordProblem(const QString& password);
};

} // namespace velto
