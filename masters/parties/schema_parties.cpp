/*
 * Declares the tables for parties, employees, account heads, banks, currencies and cost centres,
 * with the rows some of them start with. One function fills a SchemaModule: a callable that builds
 * the table definitions, then plain lists saying which tables are masters and how columns refer to
 * them. The column names are repeated as text in the party definitions and screens, and the head
 * codes in the ledger conditions, so a change here has to be made there too.
 */
#include "schema_parties.h"

#include "core/admin/schema_core.h"

namespace velto {

namespace {

// Customers, sub-contractors and vendors share their columns but for the names of
// the first four.
QList<ColumnDef> partyColumns(const char* id, const char* name, const char* addr, const char* code)
{
    // The four names passed in must equal keyColumn, nameColumn, addrColumn and codeColumn of the
    // same kind in PartyDef, which builds its SQL from them. OpenBal and OpenBalPndg are equal
    // until part of the balance is settled.
    return {
        {id, col::Int},
        {name, col::Text},
        {addr, col::Memo},
        {code, col::Text},
        {"KSTNo", col::Text},
        {"CSTNo", col::Text},
        {"VATRegNo", col::Text},
        {"phmail", col::Text},
        {"email", col::Text},
        {"BusiType", col::Int},
        {"OpenBal", col::Real},
        {"OpenBalPndg", col::Real},
        {"OpenBalDate", col::DateTime},
        {"CreatedDate", col::DateTime},
        {"contact", col::Text},
        {"Scope", col::Memo},
        {"RNG", col::Text},
        {"Divi", col::Text},
        {"Commission", col::Text},
        {"CERegNo", col::Text},
        {"Inactive", col::Bool},
    };
}

// Consignee addresses of a customer or a vendor.
TableDef consigneeTable(const char* table, const char* party, const char* id, const char* name,
                        const char* addr1, const char* addr2)
{
    // The key joins party and number, so customers 7 and 9 can each have a consignee 1, but
    // neither can have two. A consignee is therefore found by both values, not by its number
    // alone.
    return TableDef{table,
                    {{party, col::Int},
                     {id, col::Int},
                     {name, col::Text},
                     {addr1, col::Text},
                     {addr2, col::Text},
                     {"City", col::Text},
                     {"Country", col::Text},
                     {"Phmail", col::Text},
                     {"VATRegNo", col::Text},
                     {"CERegNo", col::Text}},
                    QStringLiteral("PRIMARY KEY (%1, %2)").arg(QLatin1String(party), QLatin1String(id))};
}

} // namespace

SchemaModule partiesSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("parties");
    // 2: the export-unit details of customers and vendors.
    m.version = 2;
    // A callable, not a list: the definitions are built anew at each call. It captures nothing, so
    // it stays valid after m is returned.
    m.tables = [] {
        QList<TableDef> t;
        TableDef cust{"Customer", partyColumns("CustId", "CustName", "CustAddr", "vendcode"), "PRIMARY KEY (CustId)"};
        // Added before the table goes into the list, because the list takes a copy and later
        // changes to cust would not reach it.
        cust.columns << exportUnitColumns();
        t << cust;
        t << consigneeTable("CustomerIndirect", "CustId", "AltCustId", "AltCustName", "AltCustAddr1", "AltCustAddr2");

        // Has neither export-unit columns nor a consignee table, in line with the 0 and the empty
        // braces in the supplier's PartyDef.
        t << TableDef{"Supplier", partyColumns("SuppId", "SuppName", "SuppAddr", "custcode"), "PRIMARY KEY (SuppId)"};

        TableDef vend{"Vendor", partyColumns("VendorCode", "VendorName", "VendorAddr", "custcode"),
                      "PRIMARY KEY (VendorCode)"};
        vend.columns << exportUnitColumns();
        t << vend;
        // These names must match the consignee part of the vendor's PartyDef, in the same order:
        // table, party, number, name and two address columns.
        t << consigneeTable("VendorIndirect", "VendorCode", "AltVendorCode", "AltVendorName", "AltVendorAddr1",
                            "AltVendorAddr2");

        // Kinds of business, and on which party screens each is offered.
        TableDef busi{"businesstype",
                      {{"BusiType", col::Int}, {"BusiTypeName", col::Text}, {"cust", col::Bool}, {"supp", col::Bool},
                       {"vendor", col::Bool}},
                      "PRIMARY KEY (BusiType)"};
        // Values follow the column order above, the last three being cust, supp and vendor. Trader
        // with 1, 0, 1 is offered for customers and vendors but not for sub-contractors.
        busi.rows = {
            {1, "Manufacturer", 1, 1, 1},
            {2, "Job Worker", 1, 1, 0},
            {3, "Trader", 1, 0, 1},
            {4, "Dealer / Distributor", 1, 0, 1},
            {5, "Service Provider", 1, 1, 1},
            {6, "Exporter", 1, 0, 0},
            {7, "Others", 1, 1, 1},
        };
        t << busi;

        // Employees. W1..W4 and WOFF are the shift plan, payoldbal the pay carried
        // forward; payroll writes them.
        t << TableDef{"staff",
                      {{"StaffId", col::Int},
                       {"StaffName", col::Text},
                       {"FatherHusbName", col::Text},
                       {"Sex", col::Bool},
                       {"Desig", col::Text},
                       {"Dept", col::Text},
                       {"ESIcodeNo", col::Text},
                       {"pfcodeNo", col::Text},
                       {"StatusC", col::Bool},
                       {"DOJ", col::DateTime},
                       {"DOL", col::DateTime},
                       {"Addr", col::Memo},
                       {"city", col::Text},
                       {"phmail", col::Text},
                       {"OtherDet", col::Memo},
                       {"W1", col::Text},
                       {"W2", col::Text},
                       {"W3", col::Text},
                       {"W4", col::Text},
                       {"WOFF", col::Int},
                       {"payoldbal", col::Real}},
                      "PRIMARY KEY (StaffId)"};

        // Account heads. The first codes are the heads the cash-flow screens post to.
        TableDef exp{"Expense",
                     {{"ExpenseCode", col::Int}, {"ExpenseName", col::Text}, {"ExpenseDesc", col::Memo},
                      {"IsDirect", col::Bool}},
                     "PRIMARY KEY (ExpenseCode)"};
        // The codes are fixed, because the ledger conditions name them: 1 and 2 for employees, 3
        // for vendors, 4 for sub-contractors. With other numbers, the deletion checks and renames
        // would look at the wrong ledger rows.
        exp.rows = {
            {1, "Staff", "Payments to employees", 1},
            {2, "Salary Advance", "Salary advances to employees, recovered by payroll", 1},
            {3, "Vendors", "Payments against purchase bills", 1},
            {4, "Sub-Contractors", "Payments against sub-contract bills", 1},
        };
        t << exp;

        TableDef inc{"Income",
                     {{"IncomeCode", col::Int}, {"IncomeName", col::Text}, {"IncomeDesc", col::Memo},
                      {"IsDirect", col::Bool}},
                     "PRIMARY KEY (IncomeCode)"};
        // Heads 1 and 2 are those of the customers' ledger condition. The codes overlap with the
        // expense heads, so IsExpense has to be read with ExpIncId: 1 is Staff on the expense side
        // and Sales Bills on the income side.
        inc.rows = {
            {1, "Sales Bills", "Receipts against sales invoices", 1},
            {2, "Labour Bills", "Receipts against labour invoices", 1},
        };
        t << inc;

        // BankOPBal is entered without a sign; IsDebit says which side it is on.
        t << TableDef{"Banks",
                      {{"BankId", col::Int}, {"BankName", col::Text}, {"BankOPBal", col::Real}, {"IsDebit", col::Bool},
                       {"CreditLimit", col::Real}},
                      "PRIMARY KEY (BankId)"};

        TableDef curr{"CurrencyType",
                      {{"CurrId", col::Int}, {"CurrName", col::Text}, {"CurrSub", col::Text}, {"Symbol", col::Text}},
                      "PRIMARY KEY (CurrId)"};
        curr.rows = {{1, "Rupees", "Paise", "Rs"}};
        t << curr;

        // Keyed by its own Id and not by CurrId, so one currency can have many rows, each with its
        // value and date.
        TableDef today{"CurrencyToday",
                       {{"Id", col::Int}, {"CurrId", col::Int}, {"CurrValueInRs", col::Real},
                        {"CurrValueDate", col::DateTime}},
                       "PRIMARY KEY (Id)"};
        // The primary key does not help a search by currency, hence this index. It is not unique,
        // and IF NOT EXISTS lets the statement run again without an error.
        today.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS CurrencyToday_Curr ON CurrencyToday (CurrId)");
        t << today;

        t << TableDef{"CostCenter",
                      {{"Id", col::Int}, {"CostCntr", col::Text}, {"Descr", col::Text}, {"IsClosed", col::Bool},
                       {"CreatedDate", col::DateTime}},
                      "PRIMARY KEY (Id)"};
        return t;
    };
    // Each entry gives the table, its key column, its name column and the word for one record. The
    // fifth value, on the consignees only, is the party column that completes their key.
    m.masters = {
        {"Customer", "CustId", "CustName", "customer"},
        {"Supplier", "SuppId", "SuppName", "supplier"},
        {"Vendor", "VendorCode", "VendorName", "vendor"},
        {"staff", "StaffId", "StaffName", "employee"},
        {"Expense", "ExpenseCode", "ExpenseName", "expense head"},
        {"Income", "IncomeCode", "IncomeName", "income head"},
        {"Banks", "BankId", "BankName", "bank"},
        {"CurrencyType", "CurrId", "CurrName", "currency"},
        {"CostCenter", "Id", "CostCntr", "cost centre"},
        // Consignees are numbered within their party; documents keep the number.
        {"CustomerIndirect", "AltCustId", "AltCustName", "consignee", "CustId"},
        {"VendorIndirect", "AltVendorCode", "AltVendorName", "consignee", "VendorCode"},
    };
    // These texts are the reasons given below for columns that are not listed as references to a
    // master; they are named here because several entries share them.
    const QString kinds = QStringLiteral("a kind of business from a fixed list that no screen deletes");
    const QString offered = QStringLiteral("a yes/no mark: the kind of business is offered on that party screen");
    // Needed because custcode on a supplier or vendor reads like a customer's key but holds typed
    // text.
    const QString ourCode = QStringLiteral("the code this firm gave the party, typed on the party screen and printed on "
                                           "its documents; it names no customer");
    // The third value pairs a column with the master it refers to, as CurrId with CurrencyType;
    // the fourth pairs a column with the reason it needs no such link. A new column that holds a
    // master's key belongs in the third.
    m.references = {
        {"businesstype", {}, {},
         {{"BusiType", "the key of the kinds of business themselves"}, {"cust", offered}, {"supp", offered}, {"vendor", offered}}},
        {"Customer", {}, {}, {{"BusiType", kinds}}},
        {"Supplier", {}, {}, {{"BusiType", kinds}, {"custcode", ourCode}}},
        {"Vendor", {}, {}, {{"BusiType", kinds}, {"custcode", ourCode}}},
        {"CustomerIndirect", {}, {}, {{"CustId", "the customer's own consignee addresses, deleted with the customer"}}},
        {"VendorIndirect", {}, {}, {{"VendorCode", "the vendor's own consignee addresses, deleted with the vendor"}}},
        {"CurrencyToday", "Currency Today", {{"CurrId", "CurrencyType"}}},
    };
    return m;
}

} // namespace velto
