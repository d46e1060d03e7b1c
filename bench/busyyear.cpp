/*
 * Fills a year database with made-up but repeatable data: rows come from loop counters and fixed
 * formulas, with no random numbers, so the same size and starting data give the same rows.
 * fillBusyYear() writes masters first, then documents with their lines and stock rows, then the
 * maintenance, inspection and estimate records, in one transaction. Rows go through TableWriter,
 * which takes its columns from the schema, and the Kinds table drives a single loop over the kinds
 * of document. Later rows point at earlier ones by computing an id within the range already
 * written, so the counts used for masters and for the modulo must agree.
 */
#include "busyyear.h"

#include "bench/benchsql.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace velto::bench {

namespace {

// Writes rows of one table through one prepared statement over all its columns. A
// column the caller does not give gets the value of an untouched form: a date
// column the row's date, a text column an empty text, a number 0.
class TableWriter {
public:
    // The insert can be prepared only after the columns are read, so m_insert starts as a plain
    // query on the connection and is replaced at the end.
    TableWriter(QSqlDatabase db, const QString& table) : m_insert(db)
    {
        QSqlQuery info = prepared(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
        run(info, {table});
        while (info.next()) {
            m_columns << info.value(0).toString();
            // Upper case, because untouched() compares the declared type exactly.
            m_types << info.value(1).toString().toUpper();
        }
        // SQLite reports an unknown table as no rows rather than as an error, so a misspelt name
        // has to be caught here.
        if (m_columns.isEmpty())
            qFatal("busy year: no table %s", qPrintable(table));
        QStringList marks;
        for (int i = 0; i < m_columns.size(); ++i)
            marks << QStringLiteral("?");
        // The table and column names are the generator's own and the schema's.
        m_insert = prepared(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table, m_columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    }

    // Names in values that the table does not have are ignored, which lets one set of values serve
    // document tables with different columns. The match is case sensitive, so a name spelt
    // differently from the schema is dropped and its column gets the default. An INTEGER key that
    // is left out would be 0 on every row, so callers give the keys.
    void write(const QHash<QString, QVariant>& values, const QDate& date)
    {
        // Binds every column on every call, so nothing from the previous row stays in the reused
        // statement.
        for (int i = 0; i < m_columns.size(); ++i) {
            const QString& c = m_columns[i];
            auto given = values.constFind(c);
            if (given != values.constEnd())
                m_insert.bindValue(i, *given);
            else
                m_insert.bindValue(i, untouched(c, m_types[i], date));
        }
        if (!m_insert.exec())
            qFatal("busy year: %s", qPrintable(m_insert.lastError().text()));
    }

private:
    // Chooses by declared type first and by column name second: a date column declared INTEGER or
    // REAL still gets 0. Any other declared type counts as text.
    static QVariant untouched(const QString& column, const QString& type, const QDate& date)
    {
        if (type == QLatin1String("INTEGER"))
            return 0;
        if (type == QLatin1String("REAL"))
            return 0.0;
        // These columns hold date and time in sortable form, such as 2026-04-01 10:00:00, while
        // the names ending in Date below get 01/04/2026.
        if (column.endsWith(QLatin1String("DateT"), Qt::CaseInsensitive) || column == QLatin1String("DOA")
            || column == QLatin1String("DOI"))
            return date.startOfDay().addSecs(10 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (column.endsWith(QLatin1String("Date"), Qt::CaseInsensitive))
            return date.toString(QStringLiteral("dd/MM/yyyy"));
        return QString();
    }

    QStringList m_columns;
    QStringList m_types;
    QSqlQuery m_insert;
};

enum class Party { None, Customer, Vendor };
// A kind has one stock effect at most, so StoreInterTrans, marked Issue, writes its StoreIss rows
// and no StoreAdd rows.
enum class Stock { None, Receipt, Issue };

// One kind of document: its tables, key, number and party columns, its share of the
// year's documents, and what it did to the stock.
struct DocKind {
    const char* head;
    const char* sub;
    // The same column name is written in the head and sub tables, and ties the lines to their
    // header.
    const char* key;
    const char* number;
    Party party;
    // Divided by ShareTotal, so the shares in Kinds must add up to it: with 20000 documents a
    // share of 6 gives 20000 * 6 / 40 = 3000, and a share of 1 gives 500.
    int share;  // of every 40 documents
    Stock stock;
    int sourceCode;  // StoreAdd.TS / StoreIss.TI
};

const DocKind Kinds[] = {
    {"MfgPO", "MfgPOsub", "POId", "PONo", Party::Customer, 4, Stock::None, 0},
    {"DcInv", "DcInvSub", "DcInvId", "DcNo", Party::Customer, 6, Stock::Issue, 2},
    {"Quote", "QuoteSub", "QuoteId", "QuoteNo", Party::Customer, 2, Stock::None, 0},
    {"Enquiry", "EnquirySub", "EnqId", "EnqNo", Party::Vendor, 2, Stock::None, 0},
    {"PurchPO", "PurchPOsub", "POId", "PONo", Party::Vendor, 5, Stock::None, 0},
    {"Purchase", "PurchaseSub", "PurchId", "DcNo", Party::Vendor, 5, Stock::Receipt, 2},
    {"LabPO", "LabPOsub", "POId", "PONo", Party::Customer, 3, Stock::None, 0},
    {"DcIncoming", "DcIncomingsub", "DcId", "DcNo", Party::Customer, 4, Stock::Receipt, 4},
    {"DcOutgoingInv", "DcOutgoingSubInv", "DcId", "DcNo", Party::Customer, 4, Stock::Issue, 4},
    {"MatlIssNote", "MatlIssNoteSub", "Id", "IssueNo", Party::None, 3, Stock::Issue, 1},
    {"SCNGen", "SCNGenSub", "Id", "SCNGenNo", Party::None, 1, Stock::Receipt, 1},
    {"StoreInterTrans", "StoreInterTransSub", "Id", "ISTNo", Party::None, 1, Stock::Issue, 9},
};
constexpr int ShareTotal = 40;
constexpr int Stores = 10;
constexpr int Categories = 50;

} // namespace

// Expects a new year database: ids of items, stores, parties, documents and stock rows start at 1
// and would meet rows already there. Only Category and Maintenance are continued after their
// highest existing code. The size needs at least one item and three parties, since their counts
// serve as divisors.
void fillBusyYear(QSqlDatabase db, int minYear, const BusyYearSize& size)
{
    // Takes the write lock at the start. As qFatal ends the program before COMMIT, a failure part
    // way leaves none of these rows behind.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        qFatal("busy year: %s", qPrintable(q.lastError().text()));
    const QDate first(minYear, 4, 1);
    // Uses the first measure code the database already has, or Nos when it has none. The query
    // lives inside the lambda, so its read is over before the writing starts.
    const QString unit = [&] {
        QSqlQuery u(db);
        u.exec(QStringLiteral("SELECT MeasureCode FROM Measurement ORDER BY MeasureCode"));
        return u.next() ? u.value(0).toString() : QStringLiteral("Nos");
    }();

    // ---- masters
    {
        TableWriter cost(db, QStringLiteral("CostCenter"));
        for (int i = 1; i <= 5; ++i)
            cost.write({{"Id", i}, {"CostCntr", QStringLiteral("CC-%1").arg(i)}}, first);
        TableWriter stores(db, QStringLiteral("Stores"));
        for (int i = 1; i <= Stores; ++i)
            stores.write({{"StoreId", i}, {"StoreName", QStringLiteral("Store %1").arg(i)}, {"CanAdd", 1}, {"CanIssue", 1}}, first);
        QSqlQuery top(db);
        top.exec(QStringLiteral("SELECT COALESCE(MAX(CategoryCode), 0) FROM Category"));
        const int have = top.next() ? top.value(0).toInt() : 0;
        TableWriter cat(db, QStringLiteral("Category"));
        // Adds only what is missing up to 50: with codes up to 12 present it writes 13 to 50, and
        // with 50 or more it writes none. Items then use codes 1 to 50.
        for (int i = have + 1; i <= Categories; ++i)
            cat.write({{"CategoryCode", i}, {"CategoryName", QStringLiteral("Category %1").arg(i)}}, first);
        TableWriter item(db, QStringLiteral("Item"));
        for (int i = 1; i <= size.items; ++i)
            item.write({{"ItemId", i},
                        {"ItemCode", QStringLiteral("IT-%1").arg(i, 5, 10, QLatin1Char('0'))},
                        {"ItemName", QStringLiteral("Machined part %1").arg(i)},
                        {"CategoryCode", 1 + i % Categories},
                        {"MeasureUnit", unit},
                        {"PurchaseUnit", unit},
                        {"UnitConvert", 1.0},
                        {"Rate", 10.0 + i % 90}},
                       first);
    }
    // The default 2000 parties split into 1000 customers, 700 vendors and 300 suppliers; suppliers
    // take the remainder, so rounding loses no party.
    const int customers = size.parties / 2;
    const int vendors = size.parties * 7 / 20;
    {
        TableWriter cust(db, QStringLiteral("Customer"));
        for (int i = 1; i <= customers; ++i)
            cust.write({{"CustId", i}, {"CustName", QStringLiteral("Customer %1 Pvt Ltd").arg(i)},
                        {"CustAddr", QStringLiteral("%1, Industrial Area").arg(i)}},
                       first);
        TableWriter vend(db, QStringLiteral("Vendor"));
        for (int i = 1; i <= vendors; ++i)
            vend.write({{"VendorCode", i}, {"VendorName", QStringLiteral("Vendor %1 & Co").arg(i)}}, first);
        TableWriter supp(db, QStringLiteral("Supplier"));
        for (int i = 1; i <= size.parties - customers - vendors; ++i)
            supp.write({{"SuppId", i}, {"SuppName", QStringLiteral("Supplier %1").arg(i)}}, first);
    }

    // ---- documents, their lines and their stock
    TableWriter storeAdd(db, QStringLiteral("StoreAdd"));
    TableWriter storeAddSub(db, QStringLiteral("StoreAddSub"));
    TableWriter storeIss(db, QStringLiteral("StoreIss"));
    TableWriter storeIssSub(db, QStringLiteral("StoreIssSub"));
    QSqlQuery receiptKey = prepared(db, QStringLiteral("INSERT INTO AutoCITS (CurrNo, TopicTS) VALUES (?, ?)"));
    QSqlQuery issueKey = prepared(db, QStringLiteral("INSERT INTO AutoCITI (CurrNo, TopicTI) VALUES (?, ?)"));
    // Receipts and issues are numbered across all kinds, unlike document keys, which restart at 1
    // in each kind, because the kinds share the StoreAdd and StoreIss tables.
    qint64 receipts = 0;
    qint64 issues = 0;
    int serial = 0;  // across kinds, so that each document's items differ from its neighbours'
    for (const DocKind& k : Kinds) {
        // Rounds down, so a small size can leave a kind with no documents; the loop is then
        // skipped, and with it the division by count.
        const int count = size.documents * k.share / ShareTotal;
        TableWriter head(db, QString::fromLatin1(k.head));
        TableWriter sub(db, QString::fromLatin1(k.sub));
        for (int i = 1; i <= count; ++i, ++serial) {
            // Spreads each kind over the whole year by itself: of 3000 documents the first falls
            // on 1 April and the last 2999 * 365 / 3000 = 364 days later. The product is 64 bit so
            // that large counts do not overflow.
            const QDate date = first.addDays(qint64(i - 1) * 365 / count);
            const int store = 1 + i % Stores;
            // Holds the columns of all kinds together; TableWriter keeps those the head table has.
            // StoreDestId is the store after the source, wrapping from 10 to 1, so the two always
            // differ.
            QHash<QString, QVariant> h{{k.key, i},
                                       {k.number, QString::number(i)},
                                       {"StoreId", store},
                                       {"CostCntrId", 1 + i % 5},
                                       {"NoOfItems", size.linesPerDocument},
                                       {"InvNo", i % 2 ? QString::number(i) : QString()},
                                       {"StoreSourId", store},
                                       {"StoreDestId", 1 + (i + 1) % Stores}};
            if (k.party == Party::Customer)
                h.insert(QStringLiteral("CustId"), 1 + i % customers);
            else if (k.party == Party::Vendor)
                h.insert(QStringLiteral("VendorCode"), 1 + i % vendors);
            // The stock header comes before the document's own, because the document row carries
            // the stock id as its link and is written once, with no later update.
            qint64 stockId = 0;
            if (k.stock == Stock::Receipt) {
                stockId = ++receipts;
                run(receiptKey, {stockId, k.sourceCode});
                storeAdd.write({{"Id", stockId}, {"TS", k.sourceCode}, {"StoreId", store}, {"CostCntrId", 1}}, date);
                h.insert(QStringLiteral("StoreAddId"), stockId);
            } else if (k.stock == Stock::Issue) {
                stockId = ++issues;
                run(issueKey, {stockId, k.sourceCode});
                storeIss.write({{"Id", stockId}, {"TI", k.sourceCode}, {"StoreId", store}, {"CostCntrId", 1}}, date);
                h.insert(QStringLiteral("StoreIssId"), stockId);
            }
            head.write(h, date);
            for (int l = 0; l < size.linesPerDocument; ++l) {
                // Takes the next run of items and wraps at the end: with 5 lines and 10000 items,
                // serial 0 uses items 1 to 5, serial 1 uses 6 to 10, and serial 2000 starts at 1
                // again.
                const int itemId = 1 + (serial * size.linesPerDocument + l) % size.items;
                // The same formula as the item master's Rate, so a line carries its item's own
                // rate: item 95 gives 10 + 5 = 15.
                const double rate = 10.0 + itemId % 90;
                // One set of quantities for every sub table, under the various names they use;
                // those a table lacks are ignored.
                sub.write({{k.key, i},
                           {"SlNo", l + 1},
                           {"ItemId", itemId},
                           {"ItemIdIn", itemId},
                           {"UOM", unit},
                           {"Qty", 10.0},
                           {"QtyToSend", 4.0},
                           {"QtyToReci", 4.0},
                           {"QtyIN", 10.0},
                           {"BalQty", 4.0},
                           {"DNQty", 10.0},
                           {"AccpQty", 10.0},
                           {"StkQty", 10.0},
                           {"QtyConv", 1.0},
                           {"MOQ", 1.0},
                           {"Rate", rate}},
                          date);
                // The lot is written as already partly used, 10 received and 6 left. Issue lines
                // are written on their own with 4 each; no lot is looked up or reduced for them.
                if (k.stock == Stock::Receipt)
                    storeAddSub.write({{"Id", stockId}, {"SlNo", l + 1}, {"ItemId", itemId}, {"Qty", 10.0},
                                       {"BalQty", 6.0}, {"Rate", rate}},
                                      date);
                else if (k.stock == Stock::Issue)
                    storeIssSub.write({{"Id", stockId}, {"SlNo", l + 1}, {"ItemId", itemId}, {"IssQty", 4.0}}, date);
            }
        }
    }

    // ---- the records of maintenance, inspection and estimates
    auto stamp = [](const QDate& d) { return d.startOfDay().addSecs(10 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    const int machines = 50;
    const int records = size.documents / 20;  // 1,000 of each kind
    {
        TableWriter machine(db, QStringLiteral("Machine"));
        for (int i = 1; i <= machines; ++i)
            machine.write({{"MachId", i}, {"MachName", QStringLiteral("Machine %1").arg(i)}}, first);
        QSqlQuery top(db);
        top.exec(QStringLiteral("SELECT COALESCE(MAX(MainId), 0) FROM Maintenance"));
        const int have = top.next() ? top.value(0).toInt() : 0;
        TableWriter kind(db, QStringLiteral("Maintenance"));
        for (int i = have + 1; i <= 10; ++i)
            kind.write({{"MainId", i}, {"MainName", QStringLiteral("Maintenance %1").arg(i)}}, first);
        TableWriter schedule(db, QStringLiteral("MaintainSch"));
        for (int m = 1; m <= machines; ++m)
            for (int k = 1; k <= 4; ++k)
                schedule.write({{"MachId", m}, {"MainId", 1 + (m + k) % 10}, {"Descr", QStringLiteral("Check %1").arg(k)}}, first);
        TableWriter breakdown(db, QStringLiteral("BrkDown"));
        TableWriter calibrate(db, QStringLiteral("Calibrate"));
        TableWriter estimate(db, QStringLiteral("Estimate"));
        TableWriter insCommon(db, QStringLiteral("InspectionIn"));
        TableWriter insDc(db, QStringLiteral("Inspection"));
        TableWriter insSheet(db, QStringLiteral("InspectionInde"));
        TableWriter insSub(db, QStringLiteral("InspectionSC"));
        for (int i = 1; i <= records; ++i) {
            const QDate date = first.addDays(qint64(i - 1) * 365 / records);
            // Passed explicitly to the date columns below, since names such as BrkDate and InsDate
            // would otherwise get the dd/MM/yyyy default.
            const QString at = stamp(date);
            // Steps through the items by 7, so that 1000 records over 10000 items fall on 1000
            // different items, from 8 to 7001.
            const int item = 1 + (i * 7) % size.items;
            const int cust = 1 + i % customers;
            breakdown.write({{"id", i}, {"BrkDate", at}, {"MachId", 1 + i % machines}, {"BrkFrom", at}, {"Brkto", at},
                             {"DetCorrect", QStringLiteral("Repaired")}},
                            date);
            // Only the first fifth of the records, and as dates follow i, they fall early in the
            // year: the last of 200 is 72 days after 1 April.
            if (i <= records / 5)
                calibrate.write({{"id", i}, {"ItemId", item}, {"InsGaugeId", QStringLiteral("G-%1").arg(i)},
                                 {"NextCalibrate", stamp(date.addYears(1))}},
                                date);
            // Dat does not end in Date, so it would be left blank if it were not given here.
            estimate.write({{"Id", i}, {"ItemId", item}, {"CustId", cust}, {"Sno", QString::number(i)}, {"Qty", 100.0},
                            {"Dat", date.toString(QStringLiteral("dd/MM/yyyy"))}},
                           date);
            insCommon.write({{"Id", i}, {"ItemId", item}, {"InsNo", QString::number(i)}, {"InsDate", at}, {"CustId", cust},
                             {"Qty", 10.0}, {"InsBy", QStringLiteral("QC %1").arg(i % 5)}},
                            date);
            insDc.write({{"Id", i}, {"dctype", 1}, {"CustId", cust}, {"InsNo", QString::number(i)}, {"InsDate", at},
                         {"DcDate", at}, {"DcNo", QString::number(i)}, {"Qty", 10.0}, {"ItemId", item}},
                        date);
            insSheet.write({{"Id", i}, {"CustId", cust}, {"ItemId", item}, {"SheetNo", QString::number(i)}, {"SheetDate", at},
                            {"DcDate", at}, {"DcNo", QString::number(i)}, {"Qty", 10.0}},
                           date);
            if (i <= records / 2)
                insSub.write({{"Id", i}, {"dctype", 1}, {"SuppId", 1 + i % 300}, {"InsNo", QString::number(i)}, {"InsDate", at},
                              {"DcDate", at}, {"DcNo", QString::number(i)}, {"Qty", 10.0}, {"ItemId", item}},
                             date);
        }
    }

    // The rows become visible to other connections only now, all together.
    if (!q.exec(QStringLiteral("COMMIT")))
        qFatal("busy year: %s", qPrintable(q.lastError().text()));
}

} // namespace velto::bench
