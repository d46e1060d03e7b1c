#pragma once
// Test set-up for the stock ledger: items, stores and the rows of the documents that
// post into it. The documents' own subsystems declare their tables as they are
// built; until then these helpers add the key and link columns the ledger uses.
#include "core/platform/database.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "stock/creditnote.h"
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

inline void addStore(QSqlDatabase db, qint64 id, const QString& name, bool canAdd = true, bool canIssue = true)
{
    stockExec(db, QStringLiteral("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (?, ?, ?, ?)"),
              {id, name, canAdd ? 1 : 0, canIssue ? 1 : 0});
}

// An item with the details the inventory screens show.
struct ItemRow {
    qint64 id = 0;
    QString code;
    QString name;
    double rate = 0;
    QString unit = QStringLiteral("NOS");
    double rol = 0;
    int category = 1;
    QString rack;
};

inline void addItem(QSqlDatabase db, const ItemRow& i)
{
    stockExec(db, QStringLiteral("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, Rate, ROL, RackNo, "
                                 "UnitConvert, Hide) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"),
              {i.id, i.code, i.name, i.category, i.unit, i.rate, i.rol, i.rack});
}

inline void addCostCentre(QSqlDatabase db, qint64 id, const QString& name, bool closed = false)
{
    stockExec(db, QStringLiteral("INSERT INTO CostCenter (Id, CostCntr, Descr, IsClosed) VALUES (?, ?, ' ', ?)"),
              {id, name, closed ? 1 : 0});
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

// ---- the inventory screens' small world ---------------------------------------------------
namespace velto::test {

// Items 1 BOLT (rate 2.5, ROL 50, category 2), 2 NUT (0.75), 3 WASHER (no rate, KG,
// category 4), 4 DRILL (tools, ROL 10); stores 1 MAIN, 2 SECOND (both ways), 3 QC HOLD
// (receives only), 4 DISPATCH (issues only); cost centres 1 PLANT (open) and 2 OLD
// (closed); StoreMAP gives MAIN to the inventory screens.
inline void seedInventory(QSqlDatabase db)
{
    Tx tx(db);
    addItem(db, {1, QStringLiteral("BOLT"), QStringLiteral("Hex bolt M8"), 2.5, QStringLiteral("NOS"), 50, 2, QStringLiteral("R1")});
    addItem(db, {2, QStringLiteral("NUT"), QStringLiteral("Hex nut M8"), 0.75, QStringLiteral("NOS"), 0, 2, QStringLiteral("R2")});
    addItem(db, {3, QStringLiteral("WASHER"), QStringLiteral("Plain washer"), 0, QStringLiteral("KG"), 0, 4});
    addItem(db, {4, QStringLiteral("DRILL"), QStringLiteral("Twist drill 6mm"), 40, QStringLiteral("NOS"), 10, 4, QStringLiteral("T1")});
    addStore(db, 1, QStringLiteral("MAIN"));
    addStore(db, 2, QStringLiteral("SECOND"));
    addStore(db, 3, QStringLiteral("QC HOLD"), true, false);
    addStore(db, 4, QStringLiteral("DISPATCH"), false, true);
    addCostCentre(db, 1, QStringLiteral("PLANT"));
    addCostCentre(db, 2, QStringLiteral("OLD"), true);
    stockExec(db, QStringLiteral("UPDATE StoreMAP SET StoreId = 1 WHERE frmname IN ('frmStockIssue', 'frmSCNGen', 'frmStoreInterTrans')"));
    if (!tx.commit())
        qFatal("inventory fixture: %s", qPrintable(tx.error()));
}

// Goods taken into a store by a general credit note written through its domain class
// (one lot per line). Returns the note's id.
inline int receiveStock(QSqlDatabase db, qint64 store, const QList<stock::DocLine>& lines, const QString& number = QStringLiteral("90"))
{
    stock::CreditNoteData d;
    d.numberText = number;
    d.date = QDateTime(QDate(2026, 5, 2), QTime(9, 0));
    d.storeId = store;
    d.lines = lines;
    stock::CreditNoteWrite w(d);
    const DocOutcome o = saveDocument(db, w, true, 0);
    if (!o.ok())
        qFatal("receiveStock: %s", qPrintable(o.text));
    return o.key;
}

inline stock::DocLine lineOf(double slNo, const QString& code, const QString& qty, const QString& remark = QString())
{
    return {slNo, code, parseNumber(qty), remark};
}

} // namespace velto::test
