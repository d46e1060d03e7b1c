#pragma once
// The statements of the offer documents: bound values only, and the first error
// kept for the caller instead of being shown (writes run inside a transaction,
// where no message may open; the screen tells the user afterwards).
//
// Table and column names are never taken from input: they come from an OfferKind,
// whose names are fixed in code.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace velto::offer {

class OfferSql {
public:
    explicit OfferSql(QSqlDatabase db) : m_db(std::move(db)) {}

    // Runs an action statement; false after an error.
    bool exec(const QString& sql, const QVariantList& params = {});
    int rowsAffected() const { return m_rows; }
    // First column of the first row; a null QVariant when there is no row, an
    // invalid one after an error.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Calls row() for each row; false after an error.
    bool forEach(const QString& sql, const QVariantList& params, const std::function<void(const QSqlQuery&)>& row);

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    bool run(QSqlQuery& q, const QString& sql, const QVariantList& params);
    QSqlDatabase m_db;
    QString m_error;
    int m_rows = 0;
};

} // namespace velto::offer
