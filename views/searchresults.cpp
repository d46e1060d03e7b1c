/*
 * Turns the raw cells of a search result into what a reader sees, and supplies what is needed to
 * total, sort, filter and title them. The main table gives a lookup group, the group and heading
 * give a master table, and translateColumn then replaces a column's ids in place with the names
 * found there. showsTextForNumber answers from the same choices without touching the database, so
 * the two have to change together. The sort kind chosen from table and heading matches the kind
 * that daySortKeys takes for day columns. Apart from two constant tables built on first use, no
 * state is kept between calls.
 */
#include "views/searchresults.h"

#include "core/platform/clsprod.h"
#include "core/platform/decimal.h"
#include "core/platform/textnumber.h"
#include "views/searchquery.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace velto::views {

namespace {

// Only the name is trimmed before the comparison, so the listed entries must be written without
// outer spaces. Letter case is ignored, which lets "DCINV" match "DcInv".
bool isAnyOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name.trimmed().compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The leading number of a cell ("12 kg" -> 12); invalid when the cell begins with none.
Decimal leadingNumber(const QString& cell)
{
    // The number ends at the first character that cannot continue it: "1,250" gives 1, "-3.5 mm"
    // gives -3.5, and "A12" has no match. The static expression is compiled once, which matters
    // because this runs for cell after cell.
    static const QRegularExpression lead(QStringLiteral("^\\s*([-+]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch m = lead.match(cell);
    return m.hasMatch() ? parseNumber(m.captured(1)) : Decimal::invalid();
}

// The members have no defaults, so the empty result has to be written as {} or Master{}, which
// sets the pointers to null. Callers test table for null to learn that there is nothing to look
// up.
struct Master {
    const char* table;
    const char* key;
    const char* name;
};

// The master a heading's ids are looked up in; table empty when the heading asks for none.
Master masterOf(const QString& heading, const QString& mainTable, LookupGroup group)
{
    const QString h = heading.trimmed();
    // This heading is compared with its exact letter case, unlike the headings of the full group
    // below.
    if (group == LookupGroup::BusinessType)
        return h == QLatin1String("Business Type") ? Master{"businesstype", "BusiType", "BusiTypeName"} : Master{};
    if (group != LookupGroup::Full)
        return {};
    if (isAnyOf(h, {"Category"}))
        return {"Category", "CategoryCode", "CategoryName"};
    if (isAnyOf(h, {"Staff"}))
        return {"staff", "StaffId", "StaffName"};
    if (isAnyOf(h, {"Month"}))
        return {"Month1", "MonthId", "MonthName"};
    if (isAnyOf(h, {"Machine"}))
        return {"Machine", "MachId", "MachName"};
    if (isAnyOf(h, {"Customer"}))
        return {"Customer", "CustId", "CustName"};
    if (isAnyOf(h, {"Supplier"}))
        return {"Supplier", "SuppId", "SuppName"};
    // These headings and the plain "Item" further down share the key ItemId but show different
    // columns: the item's code here, its name there.
    if (isAnyOf(h, {"Item Code/Part No.", "Item Code/Part No. IN", "Item Code/Part No. OUT"}))
        return {"Item", "ItemId", "ItemCode"};
    if (isAnyOf(h, {"Vendor"}))
        return {"Vendor", "VendorCode", "VendorName"};
    if (isAnyOf(h, {"Currency Type (EXPORTS)", "Currency Type (IMPORTS)"}))
        return {"CurrencyType", "CurrId", "CurrName"};
    // The same heading refers to two masters, so the main table decides between ProductS and
    // ProductL. For other main tables of the full group the empty result leaves the product cells
    // as they are.
    if (isAnyOf(h, {"Product"})) {
        if (isAnyOf(mainTable, {"DcInv"}))
            return {"ProductS", "ProdId", "ProdName"};
        if (isAnyOf(mainTable, {"DcOutgoingInv", "DcSubConIncoming", "DcIncoming", "DcSubConOutgoing", "ProdnIWORet"}))
            return {"ProductL", "ProdId", "ProdName"};
        return {};
    }
    if (isAnyOf(h, {"Item"}))
        return {"Item", "ItemId", "ItemName"};
    if (isAnyOf(h, {"Expense Type"}))
        return {"Expense", "ExpenseCode", "ExpenseName"};
    if (isAnyOf(h, {"Income Type"}))
        return {"Income", "IncomeCode", "IncomeName"};
    if (isAnyOf(h, {"Cost Center"}))
        return {"CostCenter", "Id", "CostCntr"};
    if (isAnyOf(h, {"Added To Store", "Issued from Store"}))
        return {"Stores", "StoreId", "StoreName"};
    return {};
}

// Accepts a full date-time, of which only the time is kept, or a bare time with or without
// seconds. Anything else gives an invalid QTime, which translateColumn shows as an empty cell.
QTime cellTime(const QString& cell)
{
    const QString s = cell.trimmed();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy HH:mm:ss"}) {
        const QDateTime t = QDateTime::fromString(s, QLatin1String(f));
        if (t.isValid())
            return t.time();
    }
    for (const char* f : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime t = QTime::fromString(s, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    return {};
}

// Slashed dates are read day first, so "05/03/2024" is 5 March. A time after the date is accepted
// and dropped. Formats are tried in order and must fit the whole trimmed text, so "05/03/2024 x"
// gives an invalid date.
QDate cellDate(const QString& text)
{
    const QString s = text.trimmed();
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime t = QDateTime::fromString(s, QLatin1String(f));
        if (t.isValid())
            return t.date();
        const QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

// The group decides which headings can be translated at all. A table in neither list gets None,
// and translateColumn then returns its cells unchanged. A new main table with id columns must be
// added here before its headings have any effect in masterOf.
LookupGroup lookupGroup(const QString& mainTable)
{
    if (isAnyOf(mainTable, {"Customer", "Supplier", "Vendor"}))
        return LookupGroup::BusinessType;
    if (isAnyOf(mainTable, {"Item", "Attendance", "DailyProd", "DcInv", "Purchase", "Salary", "MatlIssNote", "DcInvSub",
                          "PurchaseSub", "Quote", "Enquiry", "DcIncoming", "DcOutgoingInv", "DcSubConOutgoing",
                          "DcSubConIncoming", "DcIncomingsub", "DcOutgoingSubInv", "DcSubConOutgoingSub",
                          "DcSubConIncomingSub", "QuoteSub", "EnquirySub", "MfgPO", "LabPO", "SubConPO", "MfgPOsub",
                          "LabPOsub", "SubConPOsub", "SCNGenSub", "SCNGen", "MatlIssNoteSub", "PurchPO", "PurchPOsub",
                          "DCNOBILLSUB", "ProdnIWOretSub", "ProdnIWOissSub", "ProdnIWORet", "ProdnIWOiss"}))
        return LookupGroup::Full;
    return LookupGroup::None;
}

namespace {

// The consignees' names: each number within its own party.
bool translateConsignees(const QSqlDatabase& db, const QString& heading, QStringList* cells, const QStringList& parties,
                         QString* error)
{
    // Any heading not counted within CustId is taken as a vendor's, so the caller must first make
    // sure that partyColumnOf gives a party for it.
    const bool customer = partyColumnOf(heading) == QLatin1String("CustId");
    const QString table = customer ? QStringLiteral("CustomerIndirect") : QStringLiteral("VendorIndirect");
    const QString party = customer ? QStringLiteral("CustId") : QStringLiteral("VendorCode");
    const QString number = customer ? QStringLiteral("AltCustId") : QStringLiteral("AltVendorCode");
    const QString name = customer ? QStringLiteral("AltCustName") : QStringLiteral("AltVendorname");
    QHash<QString, QString> names;
    QVariantList numbers;
    // Collects each distinct number once, so repeated consignees do not add to the bound values.
    for (const QString& c : std::as_const(*cells)) {
        const Decimal v = leadingNumber(c);
        if (v.isValid() && !numbers.contains(v.toDouble()))
            numbers << v.toDouble();
    }
    SchemaNames schema(db);
    // With a table or column absent from the database no query is run and the names stay empty;
    // the cells are then blanked and the call still succeeds.
    if (!numbers.isEmpty() && schema.hasColumn(table, party) && schema.hasColumn(table, number)
        && schema.hasColumn(table, name)) {
        constexpr int Chunk = 500;
        // The database limits how many values one statement may bind, so the numbers go in parts:
        // 1200 of them make statements of 500, 500 and 200.
        for (int at = 0; at < numbers.size(); at += Chunk) {
            const QVariantList part = numbers.mid(at, Chunk);
            QStringList marks;
            for (int i = 0; i < part.size(); ++i)
                marks << QStringLiteral("?");
            QSqlQuery q(db);
            q.setForwardOnly(true);
            // The multi-argument arg() fills the places in one pass, so a percent sign inside a
            // quoted name is not taken for another place. The statement selects by number alone
            // and may return the same number for several parties; the key built below tells them
            // apart.
            q.prepare(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 IN (%5)")
                          .arg(SchemaNames::quoted(party), SchemaNames::quoted(number), SchemaNames::quoted(name),
                               SchemaNames::quoted(table), marks.join(QLatin1Char(','))));
            for (const QVariant& v : part)
                q.addBindValue(v);
            // The cells are rewritten only after the last part has been read, so a failure here
            // leaves them untouched.
            if (!q.exec()) {
                if (error)
                    *error = q.lastError().text();
                return false;
            }
            // The key joins party and number: consignee 2 of party 7 is stored under "7|2". If a
            // pair occurs twice, the row read last wins.
            while (q.next())
                names.insert(Decimal::fromVariant(q.value(0)).toPlainString() + QLatin1Char('|')
                                 + Decimal::fromVariant(q.value(1)).toPlainString(),
                             q.value(2).toString());
        }
    }
    // cells and parties run in parallel by row. A party list that is too short yields an empty
    // string, which has no number, so that cell becomes empty, as does one whose pair was not
    // found.
    for (int i = 0; i < cells->size(); ++i) {
        const Decimal v = leadingNumber((*cells)[i]);
        const Decimal p = leadingNumber(parties.value(i));
        (*cells)[i] = v.isValid() && p.isValid() ? names.value(p.toPlainString() + QLatin1Char('|') + v.toPlainString())
                                                 : QString();
    }
    return true;
}

} // namespace

// Rewrites one column's cells in place. Consignees are handled first, then the computed headings,
// then the plain masters, and the first that applies ends the call. True also covers a heading
// with nothing to translate; false means a query failed, with its text in error when that pointer
// is given and the cells unchanged.
bool translateColumn(const QSqlDatabase& db, LookupGroup group, const QString& mainTable, const QString& heading,
                     QStringList* cells, QString* error, const QStringList& parties)
{
    const QString h = heading.trimmed();
    if (group == LookupGroup::Full && !partyColumnOf(h).isEmpty())
        return translateConsignees(db, h, cells, parties, error);
    if (group == LookupGroup::Full) {
        if (isAnyOf(h, {"WorkedDays"})) {
            for (QString& c : *cells)
                c = QString::number(clsProd::cal_days_Present(c).toDouble());
            return true;
        }
        // With 10 hours the cell becomes 1.25. The halves show at 1 hour, where 12.5 hundredths
        // give 0.12, and at 3 hours, where 37.5 give 0.38.
        if (isAnyOf(h, {"OT"})) {
            // Eight hours make a day; rounded to two places, halves to even.
            for (QString& c : *cells)
                c = QString::number(std::nearbyint(clsProd::cal_OT_Hrs(c).toDouble() / 8.0 * 100.0) / 100.0);
            return true;
        }
        // The C locale keeps AM and PM in English on every machine: "14:05" becomes "02:05:00 PM".
        if (isAnyOf(h, {"Time From", "Time To"})) {
            for (QString& c : *cells) {
                const QTime t = cellTime(c);
                c = t.isValid() ? QLocale::c().toString(t, QStringLiteral("hh:mm:ss AP")) : QString();
            }
            return true;
        }
    }
    const Master m = masterOf(h, mainTable, group);
    // Without a master the cells keep their stored text. Once a master is found, a cell that
    // cannot be resolved is emptied instead.
    if (!m.table)
        return true;
    const QString table = QLatin1String(m.table), key = QLatin1String(m.key), name = QLatin1String(m.name);
    // Ids from the cells and keys from the database both pass through Decimal's plain text, so a
    // cell "12 kg" and a stored key 12 meet as "12" whatever type the column has.
    QHash<QString, QString> names;
    QStringList ids;
    QVariantList values;
    for (const QString& c : std::as_const(*cells)) {
        const Decimal v = leadingNumber(c);
        if (!v.isValid())
            continue;
        const QString text = v.toPlainString();
        // ids serves only to skip repeats; values holds what is bound, one entry per distinct id.
        if (ids.contains(text))
            continue;
        ids << text;
        // Dividing the raw value by the scale loses nothing here because the number is known to be
        // whole. Fractional ids are bound as doubles.
        values << (v.isWhole() ? QVariant(qlonglong(v.raw() / Decimal::Scale)) : QVariant(v.toDouble()));
    }
    SchemaNames schema(db);
    if (!values.isEmpty() && schema.hasColumn(table, key) && schema.hasColumn(table, name)) {
        // The column's ids in one statement per few hundred, each a bound value.
        constexpr int Chunk = 500;
        for (int at = 0; at < values.size(); at += Chunk) {
            const QVariantList part = values.mid(at, Chunk);
            QStringList marks;
            for (int i = 0; i < part.size(); ++i)
                marks << QStringLiteral("?");
            QSqlQuery q(db);
            // Rows are read once from start to end, so the driver need not keep them; this has to
            // be set before the query is executed.
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                          .arg(SchemaNames::quoted(key), SchemaNames::quoted(name), SchemaNames::quoted(table),
                               marks.join(QLatin1Char(','))));
            for (const QVariant& v : part)
                q.addBindValue(v);
            if (!q.exec()) {
                if (error)
                    *error = q.lastError().text();
                return false;
            }
            while (q.next()) {
                const QString id = Decimal::fromVariant(q.value(0)).toPlainString();
                // Where a key occurs more than once the first row read wins, unlike the
                // consignees, where the last does. The statement sets no order, so which row comes
                // first is up to the database.
                if (!names.contains(id))
                    names.insert(id, q.value(1).toString());
            }
        }
    }
    // Ids without a name and cells without a leading number both end up empty, so the raw number
    // never remains beside translated names.
    for (QString& c : *cells) {
        const Decimal v = leadingNumber(c);
        c = v.isValid() ? names.value(v.toPlainString()) : QString();
    }
    return true;
}

// Tells whether translateColumn would put names or clock times where numbers were stored.
// WorkedDays and OT are converted too but remain numbers, so they give false. It looks only at
// group, table and heading, and can be true even if the master is absent from the database.
bool showsTextForNumber(LookupGroup group, const QString& mainTable, const QString& heading)
{
    const QString h = heading.trimmed();
    if (group == LookupGroup::Full && (!partyColumnOf(h).isEmpty() || isAnyOf(h, {"Time From", "Time To"})))
        return true;
    return masterOf(h, mainTable, group).table != nullptr;
}

QStringList totalsRow(const QList<QStringList>& rows, const QList<bool>& summaryColumns)
{
    // A single row would only be repeated by its total, so at least two rows and one summary
    // column are required; otherwise the result is an empty list, not a row of blanks.
    if (rows.size() < 2 || !summaryColumns.contains(true))
        return {};
    QStringList out;
    for (int c = 0; c < summaryColumns.size(); ++c) {
        // Blank entries keep the totals aligned with the columns.
        if (!summaryColumns[c]) {
            out << QString();
            continue;
        }
        Decimal sum(0);
        for (const QStringList& r : rows) {
            // Cells count by their leading number and the rest are skipped: "12 kg", "" and "3.5"
            // add up to 15.5. A row shorter than the column list counts as blank there.
            const Decimal v = leadingNumber(r.value(c));
            if (v.isValid())
                sum = sum + v;
        }
        out << (sum.isValid() ? sum.toPlainString() : QString());
    }
    return out;
}

// Kinds 0 and 1 mark day columns, read by daySortKeys from the whole cell or from its first ten
// characters. Kind 2 goes to quantities, amounts and other numeric headings, and 3 to text and to
// tables not listed. The kind of an unlisted heading differs by table: 3 for Attendance, but 2 for
// Salary.
int sortKindOfColumn(const QString& mainTable, const QString& heading)
{
    const QString h = heading.trimmed();
    // Headings must match exactly, including case, dots and inner spaces, because near-equal ones
    // differ in kind: "DC Date" gives 0 and "DC Date." gives 1.
    auto is = [&h](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (h == QLatin1String(n))
                return true;
        return false;
    };
    const QString m = mainTable.trimmed();
    if (isAnyOf(m, {"Attendance"}))
        return is({"Year", "WorkedDays", "OT"}) ? 2 : 3;
    if (isAnyOf(m, {"DailyProd"}))
        return is({"Production Date"}) ? 0 : is({"Hours", "Qty Made", "Rej. Qty"}) ? 2 : 3;
    if (isAnyOf(m, {"DcInv", "Purchase", "DcIncoming", "DcOutgoingInv", "DcSubConOutgoing", "DcSubConIncoming", "Quote",
                  "DCNOBILLSUB", "Enquiry"})) {
        if (is({"PO Date", "DC Date", "Invoice Date", "Quote Date"}))
            return 0;
        if (is({"DC Date.", "Ref DC Date", "Ref. Enq.Date"}))
            return 1;
        if (is({"No. of Items", "Pack &For. %", "Excise %", "Taxes %", "Invoice Amount", "Balance", "Cess on ED %",
                "Cess on KST %", "VAT %", "Qty", "BalQty", "Reject Qty", "Rework Qty", "Annexure II  SlNo",
                "Form 515 SlNo", "Debit Note Amount", "Credit Note Amount"}))
            return 2;
        return 3;
    }
    if (isAnyOf(m, {"Salary"}))
        return is({"Salary Issued On"}) ? 0 : is({"Month", "Staff"}) ? 3 : 2;
    if (isAnyOf(m, {"SCNGenSub"}))
        return is({"SCN Id"}) ? 1 : is({"Remarks", "Item Code/Part No."}) ? 3 : 2;
    if (isAnyOf(m, {"DcInvSub", "PurchaseSub", "DcIncomingsub", "DcOutgoingSubInv", "DcSubConOutgoingSub",
                  "DcSubConIncomingSub", "QuoteSub"}))
        return is({"DC Id", "Invoice Id", "GRN Id", "Quote Id"}) ? 1
               : is({"Category", "Item", "Product", "Item Code/Part No.", "UOM", "Customer", "Supplier"}) ? 3
                                                                                                        : 2;
    if (isAnyOf(m, {"MfgPO", "LabPO", "SubConPO", "PurchPO"}))
        return is({"PO Date", "Valid From", "Valid To", "Ref. QuoteDate"}) ? 0
               : is({"PO completed ?", "Pay Terms", "Remarks", "Customer", "Supplier", "Test Certificate ?",
                     "Ref. QuoteNo"})
                   ? 3
                   : 2;
    if (isAnyOf(m, {"MfgPOsub", "LabPOsub", "SubConPOsub", "PurchPOsub"}))
        return is({"Due Date"}) ? 0
               : is({"PO Id"})  ? 1
               : is({"UOM", "Item Code/Part No.", "Category", "Item", "Vendor", "Customer", "Supplier"}) ? 3
                                                                                                         : 2;
    return 3;
}

// Returns one key per cell, the Julian day number as text. A cell without a readable date takes
// the key of the nearest dated cell above it, so the result depends on the order of the cells
// passed in. For "01/02/2024", "" and "31/01/2024" the keys are 2460342, 2460342 and 2460341.
// Undated cells before the first date get 0.
QStringList daySortKeys(const QStringList& cells, int kind)
{
    QStringList keys;
    qint64 above = 0;
    for (const QString& cell : cells) {
        const QString t = cell.trimmed();
        QDate d;
        // Here the date is only the start of the cell, as in "05/03/2024/17", so ten characters
        // are cut off and parsed. A shorter cell cannot hold a full dd/MM/yyyy date and counts as
        // undated.
        if (kind == 1) {
            if (t.size() >= 10)
                d = cellDate(t.left(10));
        } else {
            d = cellDate(t);
        }
        if (d.isValid())
            above = d.toJulianDay();
        keys << QString::number(above);
    }
    return keys;
}

// Each match carries the row's index in rows and the indexes of its matching columns, counted over
// all columns and not only the shown ones. Hidden columns never match, and rows without a match
// are left out.
QList<RowMatch> searchWithinResults(const QList<QStringList>& rows, const QList<bool>& shownColumns, const QString& text,
                                    bool exact)
{
    // Both sides are put in upper case, so letter case does not matter. Only the typed text is
    // trimmed; in exact mode a cell with outer spaces does not match. An empty text is contained
    // in every shown cell, while exact mode then finds just the empty ones.
    const QString pattern = text.trimmed().toUpper();
    QList<RowMatch> out;
    for (int r = 0; r < rows.size(); ++r) {
        RowMatch m;
        m.row = r;
        for (int c = 0; c < shownColumns.size(); ++c) {
            if (!shownColumns[c])
                continue;
            const QString cell = rows[r].value(c).toUpper();
            if (exact ? cell == pattern : cell.contains(pattern))
                m.matchedCols << c;
        }
        if (!m.matchedCols.isEmpty())
            out << m;
    }
    return out;
}

namespace {

// The keys must be in upper case, since printTitle looks them up with the topic in upper case.
const QHash<QString, QString>& titles()
{
    static const QHash<QString, QString> table = {
        {"ATTENDANCE", "Attendance details statement "},
        {"DAILY PRODUCTION", "Daily Production statement "},
        {"DC-LABOUR IN", "Labour Work - Delivery Challan(Incoming) Statement"},
        {"DC-LABOUR IN DETAILS", "Labour Work - Delivery Challan(Incoming) Details"},
        {"DC-LABOUR OUT", "Labour Work - Delivery Challan(Outgoing) Statement"},
        {"DC-LABOUR OUT DETAILS", "Labour Work - Delivery Challan(Outgoing) Details"},
        {"DC-MANUFACTURING", "Manufacturing - Delivery Challan Statement"},
        {"DC-MFG. DETAILS", "Manufacturing - Delivery Challan Details"},
        {"GRN (SUBCONTRACT) DETAILS", "SubContract Work - GRN Details"},
        {"DC-SUBCON. OUT DETAILS", "SubContract Work - Delivery Challan(Outgoing) Details"},
        {"GRN (SUBCONTRACT)", "SubContract Work - GRN Statement"},
        {"DC-SUBCONTRACT OUT", "SubContract Work - Delivery Challan(Outgoing) Statement"},
        {"INVOICE-LABOUR", "Labour Work - Invoice Statement"},
        {"INVOICE-LABOUR DETAILS", "Labour Work - Invoice Details"},
        {"INVOICE-MANUFACTURING", "Manufacturing - Invoice Statement"},
        {"INVOICE-MFG. DETAILS", "Manufacturing - Invoice Details"},
        {"INVOICE-SUBCON. DETAILS", "SubContract Work - Invoice(Incoming) Details"},
        {"INVOICE-SUBCONTRACT", "SubContract Work - Invoice(Incoming) Statement"},
        {"MATERIAL ISSUE NOTE", "Material Issue Note Statement"},
        {"PO - LAB. WORK DETAILS", "Labour Work - Work Order(Incoming) Details"},
        {"PO - LABOUR WORK(WO)", "Labour Work - Work Order(Incoming) Statement"},
        {"PO - MANUFACTURING", "Manufacturing - Purchase Order(Incoming) Statement"},
        {"PO - MFG. DETAILS", "Manufacturing - Purchase Order(Incoming) Details"},
        {"PO - PURCHASE", "Purchase - Purchase Order(Outgoing) Statement"},
        {"PO - PURCHASE DETAILS", "Purchase - Purchase Order(Outgoing) Details"},
        {"PO - SUB CONTRACT", "SubContract Work - Work Order(Outgoing) Statement"},
        {"PO - SUB. CON. DETAILS", "SubContract Work - Work Order(Outgoing) Details"},
        {"GRN (PURCHASE)", "Purchase - GRN Statement"},
        {"GRN (PURCHASE) DETAILS", "Purchase - GRN Details"},
        {"QUOTATION", "Quotation -  Statement"},
        {"QUOTATION - DETAILS", "Quotation -  Details"},
        {"SALARY", "Salary Statement"},
        {"STORE CREDIT NOTE (GENERAL)", "Store Credit Note - General Statement"},
        {"PRODUCTION-INTERNAL WO", "Production - Int. Work Order Cum Matl. Issue Statement"},
        {"PRODUCTION-MATL. RETURN", "Production - Matl. Return Statement"},
        {"CATEGORY (MASTER)", "List of Category - Master Data"},
        {"CUSTOMERS (MASTER)", "List of Customers - Master Data"},
        {"EXPENSE (MASTER)", "List of Expense Heads - Master Data"},
        {"INCOME (MASTER)", "List of Income Heads - Master Data"},
        {"ITEMS (MASTER)", "List of Items - Master Data"},
        {"MACHINE (MASTER)", "List of Machines - Master Data"},
        {"PRODUCTS (MASTER)", "List of Product Description - Master Data"},
        {"STAFF (MASTER)", "List of Employees/Staff - Master Data"},
        {"SUPPLIERS (MASTER)", "List of Suppliers - Master Data"},
        {"VENDORS (MASTER)", "List of Vendors - Master Data"},
    };
    return table;
}

} // namespace

// The topics come in the hash's own order, which is arbitrary, so a caller that needs a fixed
// order has to sort them.
QStringList titledTopics() { return titles().keys(); }

// For "Salary" and April 2024 this gives "Salary Statement" and, on a second line, "Between the
// Period : 01-Apr-2024 To 30-Apr-2024". The C locale keeps the month names English.
QString printTitle(const QString& topic, const QDate& from, const QDate& to)
{
    const QString key = topic.toUpper();
    // A topic without an entry gives an empty title; the period line is still added unless the
    // topic ends in "(MASTER)".
    QString title = titles().value(key);
    // Master lists do not get a period line, so their dates are ignored.
    if (!key.endsWith(QLatin1String("(MASTER)"))) {
        const QLocale c = QLocale::c();
        title += QStringLiteral("\nBetween the Period : ") + c.toString(from, QStringLiteral("dd-MMM-yyyy"))
                 + QStringLiteral(" To ") + c.toString(to, QStringLiteral("dd-MMM-yyyy"));
    }
    return title;
}

} // namespace velto::views
