/*
 * Builds table and column declarations as plain values: nothing here touches a database except the
 * closure trimmedUnits returns, which runs later, when the upgrade calls it. A table function lays
 * down its fixed columns first, appends what the caller passes as more, then adds the key and
 * index texts. The column-group functions return bare lists that a schema module splices into its
 * own declaration or passes as more. Table and column names are pasted into the SQL text, so they
 * have to be identifiers fixed in the program.
 */
#include "documents/doctables.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace velto::doctables {

namespace {

// Unit codes that earlier saves stored as the grid gave them ('Nos '): trimmed, as
// the units keep them, so that the unit's Delete and the year check find the lines.
// Runs on every upgrade; once trimmed, nothing is left to change.
std::function<bool(QSqlDatabase&, QString*, QStringList*)> trimmedUnits(const QString& table)
{
    // The closure outlives this call, so it holds its own copy of the table name.
    return [table](QSqlDatabase& db, QString* error, QStringList*) {
        QSqlQuery q(db);
        // The condition keeps already trimmed rows out of the update; a NULL unit makes it NULL
        // too, so such a row stays NULL.
        if (q.exec(QStringLiteral("UPDATE %1 SET UOM = TRIM(UOM) WHERE UOM <> TRIM(UOM)").arg(table)))
            return true;
        // One helper serves several tables, so the message names the one that failed.
        if (error)
            *error = table + QStringLiteral(": ") + q.lastError().text();
        return false;
    };
}

} // namespace

TableDef orderTable(const QString& name, const QString& partyColumn, const QString& indexSuffix,
                    const QList<ColumnDef>& more)
{
    TableDef t{name,
               {{"POId", col::Int},
                {"PONo", col::Text},
                {"PODate", col::Text},
                {"PODateT", col::DateTime},
                {partyColumn, col::Int},
                {"CostCntrId", col::Int},
                {"POTally", col::Bool},
                {"cancl", col::Bool},
                {"IsOpenPO", col::Bool}},
               "PRIMARY KEY (POId)"};
    t.columns << more;
    // With name T, suffix Party and party column CustId this gives "CREATE INDEX IF NOT EXISTS
    // T_Party ON T (CustId, PONo)".
    t.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2 ON %1 (%3, PONo)").arg(name, indexSuffix, partyColumn);
    return t;
}

TableDef orderLinesTable(const QString& name, const QList<ColumnDef>& more)
{
    TableDef t{name, {{"POId", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}}, "PRIMARY KEY (POId, SlNo)"};
    t.columns << more;
    t.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_Item ON %1 (ItemId)").arg(name);
    // The trim is attached only when the kind's own columns include UOM, as orderLineValueColumns
    // does; on a table without that column the update would fail.
    if (std::any_of(more.cbegin(), more.cend(), [](const ColumnDef& c) { return c.name == QLatin1String("UOM"); }))
        t.upgrade = trimmedUnits(name);
    return t;
}

// The key allows one row per document and order line, so a document that draws twice on the same
// line has to add to QtyReduced instead of inserting again.
TableDef orderTrackTable(const QString& name, const QString& docKey)
{
    TableDef t{name,
               {{docKey, col::Int}, {"POId", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"QtyReduced", col::Real}},
               QStringLiteral("PRIMARY KEY (%1, POId, SlNo)").arg(docKey)};
    t.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_Order ON %1 (POId)").arg(name);
    return t;
}

TableDef particularsTable(const QString& name)
{
    TableDef t{name, {{"ProdId", col::Int}, {"ProdName", col::Text}, {"ItemId", col::Int}}, "PRIMARY KEY (ProdId)"};
    // Neither index is unique: the database accepts the same text twice, and keeping each text
    // once is up to the code that inserts.
    t.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_Name ON %1 (ProdName)").arg(name)
              << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_Item ON %1 (ItemId, ProdId)").arg(name);
    return t;
}

QList<ColumnDef> deliveryHeadColumns(const QString& key, const QString& partyColumn, const char* girnoType)
{
    return {{key, col::Int},         {partyColumn, col::Int},        {"DcNo", col::Text},
            {"girno", girnoType},    {"DcDate", col::Text},          {"DcDateT", col::DateTime}};
}

TableDef deliveryLinesTable(const QString& name, const QString& key, const QList<ColumnDef>& more)
{
    TableDef t{name,
               {{key, col::Int},
                {"SlNo", col::Real},
                {"ProductId", col::Int},
                {"ItemId", col::Int},
                {"Qty", col::Real},
                {"DcRowRem", col::Text}},
               QStringLiteral("PRIMARY KEY (%1, SlNo)").arg(key)};
    // Rate and Discount are added here, so more must not bring them; orderLineValueColumns would
    // declare both a second time.
    t.columns << more << ColumnDef{"Rate", col::Real} << ColumnDef{"Discount", col::Real};
    return t;
}

QList<ColumnDef> orderLineValueColumns()
{
    return {{"UOM", col::Text}, {"Qty", col::Real}, {"Rate", col::Real}, {"Discount", col::Real}};
}

QList<ColumnDef> offerColumns()
{
    return {{"RefEnqNo", col::Text}, {"RefEnqDate", col::DateTime}, {"MfgORLab", col::Bool}, {"Remark", col::Text},
            {"NoOfItems", col::Int}, {"Body", col::Memo},           {"TotVal", col::Real}};
}

TableDef offerLinesTable(const QString& name, const QString& key)
{
    TableDef t{name,
               {{key, col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"UOM", col::Text}, {"MOQ", col::Real},
                {"Rate", col::Real}},
               QStringLiteral("PRIMARY KEY (%1, SlNo)").arg(key)};
    t.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_Item ON %1 (ItemId)").arg(name);
    // UOM is a fixed column here, so the trim needs no test as it does in orderLinesTable.
    t.upgrade = trimmedUnits(name);
    return t;
}

QList<ColumnDef> orderReferenceColumns()
{
    return {{"PONo", col::Text}, {"PODate", col::Text}, {"PODateT", col::DateTime}};
}

QList<ColumnDef> transportColumns()
{
    return {{"Transport", col::Text}, {"VehicleNo", col::Text}, {"TransFrom", col::Text}, {"TransTo", col::Text},
            {"DcRem", col::Memo}};
}

QList<ColumnDef> removalColumns(const char* form39NoType)
{
    // Dates, quantity and value are text columns too: they hold wording for print, and sorting or
    // adding them in SQL would not work as on real dates and numbers.
    return {{"InvoiceRemovalDate", col::Text},
            {"GoodsRemovalDate", col::Text},
            {"TariffClass", col::Text},
            {"Form39No", form39NoType},
            {"GoodsName", col::Text},
            {"GoodsQty", col::Text},
            {"GoodsVal", col::Text},
            {"Purpose", col::Text},
            {"DocuNature", col::Text},
            {"form39LRNo", col::Text}};
}

QList<ColumnDef> rejectionLineColumns()
{
    return {{"RejQty", col::Real}, {"RewQty", col::Real}, {"RejRowRem", col::Text}};
}

} // namespace velto::doctables
