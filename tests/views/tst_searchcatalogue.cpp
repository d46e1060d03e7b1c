// The search report's field catalogue in a freshly created year database: every
// topic the screens open exists with its main table, every field names a real
// column, the per-topic rules the query relies on hold, and an upgrade adds what a
// database lacks without touching a stored choice.
#include "catalog/catalog.h"
#include "core/admin/yearsetup.h"
#include "core/platform/database.h"
#include "core/platform/schema.h"
#include "testsupport.h"
#include "views/searchcatalogue.h"
#include "views/searchresults.h"
#include "views/searchtables.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace velto;
using namespace velto::views;

// Checks the stored field catalogue against the rules coded beside it. Each test builds its own
// fixture and year database, so none relies on what another left behind. The first three read the
// rows back as DbField records and hold them up to the lookup functions, such as topicOfForm,
// queryDateRule and joinKeyOf. The last two change the table, then check what an upgrade or a
// saved choice leaves in it.
class TstSearchCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyScreenTopicExistsWithItsMainTable();
    void everyFieldNamesARealColumn();
    void topicRulesHold();
    void upgradeAddsTopicsAndKeepsTheStoredChoice();
    void choiceWithQuotesInTopicAndHeadings();
};

namespace {

// One catalogue row. allFields fills it by position, so the members must stay in the order of its
// SELECT; swapping two of the strings would still compile and mix up the values.
struct DbField {
    QString topic, main, fName, heading, table;
    int id = 0, type = 0;
    bool dated = false, summary = false;
};

// Rows come back sorted by topic and then id. topicRulesHold relies on this when it takes the
// first row of a topic as its lowest id.
QList<DbField> allFields(QSqlDatabase db)
{
    QList<DbField> out;
    QSqlQuery q(db);
    q.exec("SELECT DispTName, TNameMainOnly, FName, DispFName, TName, id, FNameSrchType, DateYN, IsSummary "
           "FROM ViewFieldsSrch ORDER BY DispTName, id");
    while (q.next())
        out << DbField{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt() != 0,
                       q.value(8).toInt() != 0};
    return out;
}

// Form, topic, main table. Several forms may share a topic, and several topics a main table: DcInv
// serves both DC-Manufacturing and Invoice-Manufacturing, so the table alone does not tell the
// topic.
const char* const ScreenTopics[][3] = {
    {"frmDC", "DC-Manufacturing", "DcInv"},
    {"frmDCIncoming", "DC-Labour In", "DcIncoming"},
    {"frmDCOutgoing", "DC-Labour Out", "DcOutgoingInv"},
    {"frmDCSubConOut", "DC-SubContract Out", "DcSubConOutgoing"},
    {"frmDCSubConIn", "GRN / SCN (SubContract)", "DcSubConIncoming"},
    {"frmDcSubConStoreCrNote", "GRN / SCN (SubContract)", "DcSubConIncoming"},
    {"frmInvoice", "Invoice-Manufacturing", "DcInv"},
    {"frmInvoiceL", "Invoice-Labour", "DcOutgoingInv"},
    {"frmInvoicePurch", "Invoice-Purchase", "Purchase"},
    {"frmInvoiceSC", "Invoice-SubContract", "DcSubConIncoming"},
    {"frmMfgPO", "PO - Manufacturing", "MfgPO"},
    {"frmLabourPO", "PO - Labour work(WO)", "LabPO"},
    {"frmSubConPO", "PO - Sub Contract", "SubConPO"},
    {"frmPurchasePO", "PO - Purchase", "PurchPO"},
    {"frmPurchaseGRN", "GRN / SCN (Purchase)", "Purchase"},
    {"frmPurchStoreCrNote", "GRN / SCN (Purchase)", "Purchase"},
    {"frmQuote", "Quotation", "Quote"},
    {"frmStockIssue", "Material Issue Note", "MatlIssNote"},
    {"frmProdnWOIssue", "Production-Internal WO", "ProdnIWOiss"},
    {"frmProdnWOReturn", "Production-Matl. Return", "ProdnIWORet"},
    {"frmProdnStoreCrNote", "Production-Matl. Return", "ProdnIWORet"},
    {"frmSCNGen", "Store Credit Note (General)", "SCNGen"},
    {"frmStoreInterTrans", "Store Credit Note (General)", "SCNGen"},
    {"frmEnquiry", "Enquiry", "Enquiry"},
};

// The headings whose names the result looks up, with the id columns they may stand on.
const QHash<QString, QStringList>& lookupColumns()
{
    // Keys must match a trimmed heading exactly, case included. A heading that is not listed here
    // is simply not checked by topicRulesHold.
    static const QHash<QString, QStringList> h = {
        {"Category", {"CategoryCode"}},
        {"Staff", {"StaffId", "Staff"}},
        {"Month", {"MonthId", "SalMonth"}},
        {"Machine", {"Machine", "MachId"}},
        {"Customer", {"CustId", "Customer"}},
        {"Supplier", {"SuppId"}},
        {"Item Code/Part No.", {"ItemId"}},
        {"Item Code/Part No. IN", {"ItemId", "ItemIdIn"}},
        {"Item Code/Part No. OUT", {"ItemIdOut"}},
        {"Vendor", {"VendorCode"}},
        {"Currency Type (EXPORTS)", {"CurrId"}},
        {"Currency Type (IMPORTS)", {"CurrId"}},
        {"Product", {"ProductId", "ProdId"}},
        {"Item", {"ItemId"}},
        {"Consignee Other than Customer", {"AltCustId"}},
        {"Consignee Other than Vendor", {"AltVendorCode"}},
        {"Expense Type", {"ExpenseCode"}},
        {"Income Type", {"IncomeCode"}},
        {"Cost Center", {"CostCntrId"}},
        {"Added To Store", {"StoreAddId", "StoreId"}},
        {"Issued from Store", {"StoreId"}},
    };
    return h;
}

// SQLite treats table and column names without regard to case, so names are compared the same way
// here.
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

void TstSearchCatalogue::everyScreenTopicExistsWithItsMainTable()
{
    test::Fixture f;
    const QList<DbField> fields = allFields(f.open());
    for (const auto& row : ScreenTopics) {
        // The form name goes in as upper case, so the lookup has to ignore case: FRMDC must still
        // give DC-Manufacturing.
        QCOMPARE(topicOfForm(QString::fromLatin1(row[0]).toUpper()), QString::fromLatin1(row[1]));
        bool found = false;
        // No early exit: every row of the topic must carry the expected main table. A topic
        // without rows would run no comparison at all, which is why found is checked afterwards.
        for (const DbField& d : fields)
            if (d.topic == QLatin1String(row[1])) {
                found = true;
                QCOMPARE(d.main, QString::fromLatin1(row[2]));
            }
        QVERIFY2(found, row[1]);
    }
    // A form that has no search topic gives an empty text.
    QVERIFY(topicOfForm("frmStock").isEmpty());
    // The topics the print titles name are in the catalogue (the screens name the two
    // goods-received topics "GRN / SCN ...", so those two titles stay unused).
    QSet<QString> topics;
    // The titled topics are compared in upper case, so the catalogue's names are folded to match.
    for (const DbField& d : fields)
        topics.insert(d.topic.toUpper());
    for (const QString& t : titledTopics())
        if (t != "GRN (PURCHASE)" && t != "GRN (SUBCONTRACT)")
            QVERIFY2(topics.contains(t), qPrintable(t));
    // These two topics belong to no form in ScreenTopics, so they are checked through the loader
    // instead.
    for (const char* topic : {"Attendance", "Salary"}) {
        QList<TopicField> tf;
        QString error;
        QVERIFY(loadTopicFields(f.open(), topic, &tf, &error));
        QVERIFY2(!tf.isEmpty(), topic);
    }
}

void TstSearchCatalogue::everyFieldNamesARealColumn()
{
    test::Fixture f;
    QSqlDatabase db = f.open();
    SchemaNames names(db);
    for (const DbField& d : allFields(db)) {
        // The column is looked for in the field's own table, which may be the one joined to the
        // main table.
        QVERIFY2(names.hasColumn(d.table, d.fName), qPrintable(d.topic + ": " + d.table + "." + d.fName));
        // A date search compares ISO text: only the date-time columns take it.
        if (d.type == TypeDate) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT type FROM pragma_table_info('%1') WHERE name = '%2' COLLATE NOCASE").arg(d.table, d.fName));
            QVERIFY(q.next());
            // Judged by the name's ending. A column such as DOA passes because it does not end in
            // Date, GRNDate passes because it is listed, and a new date field ending in Date fails
            // until it is added here.
            QVERIFY2(!d.fName.endsWith("Date") || d.fName == "GRNDate" || d.fName == "QuoteDate" || d.fName == "EnqDate"
                         || d.fName == "SCNGenDate",
                     qPrintable(d.topic + ": " + d.fName + " holds display text"));
        }
        // A field searched by a master's name needs a pick list, found from its column and the
        // topic's main table.
        if (d.type == TypeMasterName)
            QVERIFY2(pickListMaster(d.fName, d.main).isValid(), qPrintable(d.topic + ": " + d.fName));
    }
    // The date columns, keys and invoice filters of the fixed tables exist too.
    for (const CatalogueRow& r : searchCatalogue()) {
        const DateRule rule = queryDateRule(r.mainTable, r.topic);
        // Only a rule of kind Column names a column to look for; the other kinds are passed over.
        if (rule.kind == DateRule::Column)
            QVERIFY2(names.hasColumn(rule.table, rule.column), qPrintable(r.topic + ": " + rule.column));
        // An invoice filter needs three columns in the rule's one table: the key, the party and
        // InvNo.
        if (rule.invoiceFilter())
            QVERIFY(names.hasColumn(rule.table, rule.keyColumn) && names.hasColumn(rule.table, rule.partyColumn)
                    && names.hasColumn(rule.table, "InvNo"));
        const DateRule source = autoDateSource(r.mainTable, r.topic);
        if (source.kind == DateRule::Column)
            QVERIFY2(names.hasColumn(source.table, source.column), qPrintable(r.topic + ": " + source.column));
    }
}

void TstSearchCatalogue::topicRulesHold()
{
    test::Fixture f;
    QSqlDatabase db = f.open();
    SchemaNames names(db);
    // The hash keeps no order among topics, but each list is appended in the order of allFields,
    // so it stays sorted by id.
    QHash<QString, QList<DbField>> byTopic;
    for (const DbField& d : allFields(db))
        byTopic[d.topic] << d;
    // The 24 rows of ScreenTopics name 20 different topics; Attendance and Salary make 22.
    QVERIFY(byTopic.size() >= 22);
    for (auto it = byTopic.cbegin(); it != byTopic.cend(); ++it) {
        const QList<DbField>& fs = it.value();
        const QString topic = it.key();
        QSet<QString> headings, tables;
        for (const DbField& d : fs) {
            // The main table and the dated flag belong to the topic but are stored on each row, so
            // all rows must agree before the first can speak for them.
            QCOMPARE(d.main, fs.first().main);
            QCOMPARE(d.dated, fs.first().dated);
            // Choices are saved and read back by heading, so two headings in one topic that differ
            // only in case are refused.
            QVERIFY2(!headings.contains(d.heading.toCaseFolded()), qPrintable(topic + ": " + d.heading));
            headings.insert(d.heading.toCaseFolded());
            // Collects the tables other than the main one, folded so that two spellings count
            // once.
            if (!same(d.table, d.main))
                tables.insert(d.table.toCaseFolded());
            const auto lookup = lookupColumns().constFind(d.heading.trimmed());
            if (lookup != lookupColumns().cend()) {
                bool onId = false;
                for (const QString& c : *lookup)
                    onId = onId || same(c, d.fName);
                QVERIFY2(onId, qPrintable(topic + ": " + d.heading + " on " + d.fName));
            }
        }
        // At most one other table, and one the join knows with the main table.
        QVERIFY2(tables.size() <= 1, qPrintable(topic));
        if (!tables.isEmpty()) {
            const QString other = *tables.cbegin();
            // The join may run either way: the other table can hold the lines of the main table,
            // or be the header above it.
            QVERIFY2(same(headerOfLineTable(other), fs.first().main) || same(headerOfLineTable(fs.first().main), other),
                     qPrintable(topic + ": " + other));
            // The join key must exist under the same name on both sides.
            const QString key = joinKeyOf(fs.first().main);
            QVERIFY(!key.isEmpty() && names.hasColumn(other, key) && names.hasColumn(fs.first().main, key));
        }
        // The first field orders the result: its column name stands in one table of the join only.
        const DbField& k = fs.first();
        QCOMPARE(k.id, 1);
        if (!tables.isEmpty())
            QVERIFY2(!names.hasColumn(*tables.cbegin(), k.fName) || !names.hasColumn(k.main, k.fName),
                     qPrintable(topic + ": " + k.fName));
        QVERIFY2(same(k.table, k.main), qPrintable(topic));
        // Dated exactly when the main table has a date rule.
        QCOMPARE(k.dated, queryDateRule(k.main, topic).kind != DateRule::None);
    }
}

void TstSearchCatalogue::upgradeAddsTopicsAndKeepsTheStoredChoice()
{
    test::Fixture f;
    QSqlDatabase db = f.open();
    const int all = f.count("ViewFieldsSrch");
    // The catalogue in code has one entry per stored row, so this count is the full size the
    // upgrade must restore.
    QCOMPARE(all, searchCatalogue().size());
    // A database of an older program: one topic missing, one field of another missing,
    // and a choice stored on a third.
    f.exec("DELETE FROM ViewFieldsSrch WHERE DispTName = 'Enquiry'");
    f.exec("DELETE FROM ViewFieldsSrch WHERE DispTName = 'Quotation' AND id = 3");
    QString error;
    // Two headings to display and one to search by. They are three different fields, so three rows
    // get an order above 0, and the size check below also shows that no choice was stored before.
    QVERIFY(saveFieldChoice(db, "DC-Manufacturing", {{"Qty", "DC No."}, {"Customer"}}, &error));
    const QStringList choice = f.rows("SELECT DispTName, id, DispOrder, DispOrderSrch FROM ViewFieldsSrch "
                                      "WHERE DispOrder > 0 OR DispOrderSrch > 0 ORDER BY DispTName, id");
    QCOMPARE(choice.size(), 3);

    QStringList report;
    // The first run fills the gaps. The second finds nothing missing and must neither add rows
    // twice nor disturb the choice.
    for (int run = 0; run < 2; ++run) {
        QVERIFY2(YearSetup::upgrade(allSchemaModules(), &report, &error), qPrintable(error));
        QCOMPARE(f.count("ViewFieldsSrch"), all);
        QCOMPARE(f.rows("SELECT DispTName, id, DispOrder, DispOrderSrch FROM ViewFieldsSrch "
                        "WHERE DispOrder > 0 OR DispOrderSrch > 0 ORDER BY DispTName, id"),
                 choice);
    }
    // The count alone would accept any row in the gap; this shows that the deleted field itself
    // came back under its old id.
    QCOMPARE(f.scalar("SELECT DispFName FROM ViewFieldsSrch WHERE DispTName = 'Quotation' AND id = 3").toString(),
             QString("Customer"));

    // A database made before the catalogue existed gets the whole table.
    f.exec("DROP TABLE ViewFieldsSrch");
    QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
    QCOMPARE(f.count("ViewFieldsSrch"), all);
    QCOMPARE(Schema::recordedVersion(db, "views"), 2);
}

void TstSearchCatalogue::choiceWithQuotesInTopicAndHeadings()
{
    test::Fixture f;
    QSqlDatabase db = f.open();
    const QString topic = "O'Brien's -- topic";
    // The second heading would end a quoted text and start a new statement if it were pasted into
    // the SQL; the third holds the wildcards of LIKE.
    const QStringList headings = {"Qty 'A'", "x'; DROP TABLE DcInv; --", "50% _off"};
    // Both orders start at 0, which means not chosen; the ids run from 1 as in the real topics.
    for (int i = 0; i < headings.size(); ++i)
        f.exec("INSERT INTO ViewFieldsSrch (DispTName, id, TNameMainOnly, DateYN, FName, DispFName, TName, FNameSrchType, "
               "IsSummary, DispOrder, DispOrderSrch) VALUES (?, ?, 'DcInv', 1, 'DcNo', ?, 'DcInv', 2, 0, 0, 0)",
               {topic, i + 1, headings[i]});
    QList<TopicField> fields;
    QString error;
    QVERIFY(loadTopicFields(db, topic, &fields, &error));
    QCOMPARE(fields.size(), 3);
    QCOMPARE(fields[1].heading, headings[1]);

    // The display order is the reverse of the id order, third heading before first, so the
    // comparison below passes only if the chosen order itself is stored.
    QVERIFY(saveFieldChoice(db, topic, {{headings[2], headings[0]}, {headings[1]}}, &error));
    FieldChoice back;
    QVERIFY(storedFieldChoice(db, topic, &back, &error));
    QCOMPARE(back.display, (QStringList{headings[2], headings[0]}));
    QCOMPARE(back.search, QStringList{headings[1]});
    QVERIFY(Database::tableExists(db, "DcInv"));
    // No other topic's choice was touched.
    QCOMPARE(f.count("ViewFieldsSrch", "DispOrder > 0 AND DispTName <> ?", {topic}), 0);

    // Saving again replaces the whole choice.
    QVERIFY(saveFieldChoice(db, topic, {{headings[1]}, {}}, &error));
    QVERIFY(storedFieldChoice(db, topic, &back, &error));
    QCOMPARE(back.display, QStringList{headings[1]});
    QVERIFY(back.search.isEmpty());
}

// The class is declared in a source file, so its moc code has to be included after it.
QTEST_MAIN(TstSearchCatalogue)
#include "tst_searchcatalogue.moc"
