#pragma once
// The stored state of some tables as one text, to compare before and after a write
// that must leave nothing behind: a line a table, every cell of its rows followed by '|'.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <initializer_list>

namespace velto::test {

inline QString tablesSnapshot(QSqlDatabase db, std::initializer_list<const char*> tables)
{
    QString out;
    for (const char* t : tables) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT * FROM ") + QLatin1String(t));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out += q.value(i).toString() + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace velto::test
