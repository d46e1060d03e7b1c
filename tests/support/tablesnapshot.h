#pragma once
// The stored state of some tables as one text, to compare before and after a write
// that must leave nothing behind: a line a table, every cell of its rows followed by '|'.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace velto::test {

// A table that cannot be read gives "failed: <table>", which no state compares equal to.
inline QString tablesSnapshot(QSqlDatabase db, const QStringList& tables)
{
    QString out;
    for (const QString& t : tables) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT * FROM ") + t))
            return QStringLiteral("failed: ") + t;
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out += q.value(i).toString() + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

inline QString tablesSnapshot(QSqlDatabase db, std::initializer_list<const char*> tables)
{
    QStringList names;
    for (const char* t : tables)
        names << QLatin1String(t);
    return tablesSnapshot(db, names);
}

// Every table of the database: a write refused must leave all of them as they were.
inline QString everyTableSnapshot(QSqlDatabase db)
{
    QStringList tables;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        return QStringLiteral("failed: the table names");
    while (q.next())
        tables << q.value(0).toString();
    return tablesSnapshot(db, tables);
}

} // namespace velto::test
