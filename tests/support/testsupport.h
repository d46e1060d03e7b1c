#pragma once
// Shared test fixture: a temporary program folder with a start database and a year
// database made by the same code the program uses, a pinned clock and workstation,
// scripted messages (an unscripted question or a box shown inside a transaction
// fails the test), and a replaced "program ends now".
#include "core/platform/appstate.h"
#include "core/platform/messages.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <memory>

namespace velto::test {

inline const QString AdminPassword = QStringLiteral("Secret#1");

class Fixture {
public:
    // minYear: the financial year to create (its database becomes the session's year).
    explicit Fixture(int minYear = 2026);
    ~Fixture();

    QString root() const { return m_dir.path(); }
    int minYear() const { return m_minYear; }
    QString yearPath() const;
    // A new connection to the year database (closed by the fixture).
    QSqlDatabase open();
    // Runs a statement with bound values; fails the test on error.
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    int count(const QString& table, const QString& where = QString(), const QVariantList& values = {});

    ScriptedMessages messages;
    int programEnded = 0;  // times "the program ends now" was called

private:
    QTemporaryDir m_dir;
    int m_minYear;
    QSqlDatabase m_db;
    QList<QSqlDatabase> m_opened;
};

} // namespace velto::test
