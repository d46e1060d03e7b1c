#pragma once
// Test set-up for the stock ledger: items, stores and the rows of the documents that
// post into it. The documents' own subsystems declare their tables as they are
// built; until then these helpers add the key and link columns the ledger uses.
#include "core/platform/database.h"
#include "stock/stockdocs.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace velto::test {

inline bool stockExec(QSqlDatabase db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (q.exec())
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

inline void ensureStockDocTables(QSqlDatabase db)
{
    for (int i = 0; i <= int(stock::StockDoc::ProductionCreditNoteReceipt); ++i) {
        const stock::StockDocInfo& d = stock::stockDocInfo(stock::StockDoc(i));
        const QString table = QLatin1String(d.table);
        if (!Database::tableExists(db, table))
            stockExec(db, QStringLiteral("CREATE TABLE %1 (%2 INTEGER)").arg(table, QLatin1String(d.keyColumn)));
        const QStringList have = Database::columns(db, table);
        for (const char* c : {d.keyColumn, d.linkColumn})
            if (!have.contains(QLatin1String(c), Qt::CaseInsensitive))
                stockExec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(table, QLatin1String(c)));
    }
}

inline void addItem(QSqlDatabase db, qint64 id, const QString& code, double rate = 0)
{
    stockExec(db, QStringLiteral("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, Rate, UnitConvert, Hide) "
                                 "VALUES (?, ?, ?, 1, ?, 1, 0)"),
              {id, code, QStringLiteral("Item ") + code, rate});
}

inline void addStore(QSqlDatabase db, qint64 id, const QString& name)
{
    stockExec(db, QStringLiteral("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (?, ?, 1, 1)"), {id, name});
}

// A new document row (the largest key plus one) with its link 0, as a screen writes
// its header before posting.
inline qint64 addDocRow(QSqlDatabase db, stock::StockDoc doc)
{
    const stock::StockDocInfo& d = stock::stockDocInfo(doc);
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(QLatin1String(d.keyColumn), QLatin1String(d.table)));
    const qint64 key = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    stockExec(db, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 0)").arg(QLatin1String(d.table), QLatin1String(d.keyColumn), QLatin1String(d.linkColumn)),
              {key});
    return key;
}

} // namespace velto::test
