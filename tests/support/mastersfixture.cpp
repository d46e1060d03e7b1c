/*
 * Fills a year database with master rows that tests can pick by known keys. The constructor lets
 * the base Fixture set up the database, then writes the masters table by table. The helpers party,
 * consignee and employee expand a few arguments into a full map of column to value, and insert
 * turns such a map into one bound INSERT. Tests can add rows of their own through insert, or a
 * cash-flow line through addLedgerLine, which builds on it.
 */
#include "mastersfixture.h"

#include <QStringList>

namespace velto::test {

using namespace masters;

namespace {

// Builds one row for Customer, Supplier or Vendor, which differ here just in the key, name and
// address columns passed in. The other column names are fixed, so all three tables must have them.
// Text left blank is stored as a single space, not as empty or null, so a check for blank has to
// trim first. Nothing here checks that pending stays within openBal.
QVariantMap party(const QString& idCol, int id, const QString& nameCol, const QString& name, const QString& addrCol,
                  double openBal, double pending, bool inactive)
{
    // The id is padded to nine digits in VATRegNo, so id 2 gives 29000000002; the same id in two
    // tables gives the same number. OpenBalDate is null unless openBal is above zero.
    return {{idCol, id},
            {nameCol, name},
            {addrCol, QStringLiteral("12, Industrial Estate\nPeenya, Bangalore")},
            {QStringLiteral("KSTNo"), QStringLiteral(" ")},
            {QStringLiteral("CSTNo"), QStringLiteral(" ")},
            {QStringLiteral("VATRegNo"), QStringLiteral("29%1").arg(id, 9, 10, QLatin1Char('0'))},
            {QStringLiteral("phmail"), QStringLiteral("080-2345678%1").arg(id)},
            {QStringLiteral("email"), QStringLiteral(" ")},
            {QStringLiteral("BusiType"), 1},
            {QStringLiteral("OpenBal"), openBal},
            {QStringLiteral("OpenBalPndg"), pending},
            {QStringLiteral("OpenBalDate"), openBal > 0 ? QVariant(QStringLiteral("2026-04-01 00:00:00")) : QVariant()},
            {QStringLiteral("CreatedDate"), QStringLiteral("2026-04-01 00:00:00")},
            {QStringLiteral("contact"), QStringLiteral(" ")},
            {QStringLiteral("Scope"), QStringLiteral(" ")},
            {QStringLiteral("RNG"), QStringLiteral(" ")},
            {QStringLiteral("Divi"), QStringLiteral(" ")},
            {QStringLiteral("Commission"), QStringLiteral(" ")},
            {QStringLiteral("CERegNo"), QStringLiteral(" ")},
            {QStringLiteral("Inactive"), inactive ? 1 : 0}};
}

// Builds one consignee row for a customer or a vendor. The prefix is joined to Name, Addr1 and
// Addr2, so AltCust yields AltCustName, while City and the columns after it are named alike in
// both tables. n counts within one party, so it takes partyId and n together to identify a row.
QVariantMap consignee(const QString& partyCol, int partyId, const QString& numCol, int n, const QString& prefix,
                      const QString& name)
{
    // The filled-in texts end in a space: Acme Stores is stored one character longer than it was
    // passed. A comparison with the plain text has to trim first.
    return {{partyCol, partyId},
            {numCol, n},
            {prefix + QStringLiteral("Name"), name + QLatin1Char(' ')},
            {prefix + QStringLiteral("Addr1"), QStringLiteral("Plot %1 ").arg(n)},
            {prefix + QStringLiteral("Addr2"), QStringLiteral("Hosur Road ")},
            {QStringLiteral("City"), QStringLiteral("Hosur ")},
            {QStringLiteral("Country"), QStringLiteral("India ")},
            {QStringLiteral("Phmail"), QStringLiteral(" ")},
            {QStringLiteral("VATRegNo"), QStringLiteral(" ")},
            {QStringLiteral("CERegNo"), QStringLiteral(" ")}};
}

// Stores current and dol independently, so the caller must keep them in step: a leaver needs
// current false and a leaving date. An empty dol becomes a null DOL, not an empty string.
QVariantMap employee(int id, const QString& name, const QString& desig, const QString& dept, bool current,
                     const QString& dol)
{
    // The id becomes the last digit of the joining day, so 3 gives 2020-01-03. It has to stay
    // between 1 and 9, since 10 would give the day 010.
    return {{QStringLiteral("StaffId"), id},
            {QStringLiteral("StaffName"), name},
            {QStringLiteral("FatherHusbName"), QStringLiteral(" ")},
            {QStringLiteral("Sex"), 1},
            {QStringLiteral("Desig"), desig},
            {QStringLiteral("Dept"), dept},
            {QStringLiteral("ESIcodeNo"), QStringLiteral(" ")},
            {QStringLiteral("pfcodeNo"), QStringLiteral(" ")},
            {QStringLiteral("StatusC"), current ? 1 : 0},
            {QStringLiteral("DOJ"), QStringLiteral("2020-01-0%1 00:00:00").arg(id)},
            {QStringLiteral("DOL"), dol.isEmpty() ? QVariant() : QVariant(dol)},
            {QStringLiteral("Addr"), QStringLiteral(" ")},
            {QStringLiteral("city"), QStringLiteral("Bangalore")},
            {QStringLiteral("phmail"), QStringLiteral(" ")},
            {QStringLiteral("OtherDet"), QStringLiteral(" ")}};
}

} // namespace

// The base constructor must run first, as the inserts need its database. Parties go in before
// their consignees, so a consignee refers to a row already there. A row added here also shows up
// in the lists and counts of other tests built on this fixture.
MastersFixture::MastersFixture(int minYear) : Fixture(minYear)
{
    const QString c = QStringLiteral("Customer");
    insert(c, party(QStringLiteral("CustId"), Customers::Acme, QStringLiteral("CustName"), AcmeName,
                    QStringLiteral("CustAddr"), 5000, 5000, false));
    // With 3000 of 5000 pending, 2000 counts as settled, though no receipt is written here to
    // account for it.
    insert(c, party(QStringLiteral("CustId"), Customers::Bharat, QStringLiteral("CustName"), BharatName,
                    QStringLiteral("CustAddr"), 5000, 3000, false));
    insert(c, party(QStringLiteral("CustId"), Customers::Deccan, QStringLiteral("CustName"), DeccanName,
                    QStringLiteral("CustAddr"), 0, 0, true));
    // The first element fixes the type of the list, and the bare braces after it convert to that
    // tuple. Consignee numbers restart for each customer: 1 and 2 for the first, 1 again for the
    // second.
    for (auto [cust, n, name] : {std::tuple{Customers::Acme, 1, "Acme Works Hosur"}, {Customers::Acme, 2, "Acme Stores"},
                                 {Customers::Bharat, 1, "Bharat Exports Unit"}})
        insert(QStringLiteral("CustomerIndirect"), consignee(QStringLiteral("CustId"), cust, QStringLiteral("AltCustId"), n,
                                                             QStringLiteral("AltCust"), QString::fromLatin1(name)));

    for (auto [id, name] : {std::pair{Suppliers::Precision, PrecisionName}, {Suppliers::HeatTreat, HeatTreatName}})
        insert(QStringLiteral("Supplier"), party(QStringLiteral("SuppId"), id, QStringLiteral("SuppName"), name,
                                                 QStringLiteral("SuppAddr"), 0, 0, false));

    // The second vendor reuses AcmeName, so a ledger line, which holds just PartyName, cannot tell
    // this vendor from the customer of that name.
    for (auto [id, name] : {std::pair{Vendors::Steel, SteelName}, {Vendors::AcmeVendor, AcmeName}})
        insert(QStringLiteral("Vendor"), party(QStringLiteral("VendorCode"), id, QStringLiteral("VendorName"), name,
                                               QStringLiteral("VendorAddr"), 0, 0, false));
    insert(QStringLiteral("VendorIndirect"), consignee(QStringLiteral("VendorCode"), Vendors::Steel,
                                                       QStringLiteral("AltVendorCode"), 1, QStringLiteral("AltVendor"),
                                                       QStringLiteral("Steel Yard Whitefield")));

    insert(QStringLiteral("staff"), employee(Staff::Ravi, RaviName, QStringLiteral("Machine Operator"),
                                             QStringLiteral("Production"), true, {}));
    insert(QStringLiteral("staff"), employee(Staff::Suresh, SureshName, QStringLiteral("Supervisor"),
                                             QStringLiteral("Production"), true, {}));
    insert(QStringLiteral("staff"), employee(Staff::Meena, MeenaName, QStringLiteral("Accountant"),
                                             QStringLiteral("Accounts"), false, QStringLiteral("2026-05-31 00:00:00")));

    for (auto [code, name] : {std::pair{Expenses::Rent, "Rent"}, {Expenses::Power, "Electricity"}})
        insert(QStringLiteral("Expense"), {{QStringLiteral("ExpenseCode"), code},
                                           {QStringLiteral("ExpenseName"), QString::fromLatin1(name)},
                                           {QStringLiteral("ExpenseDesc"), QStringLiteral(" ")},
                                           {QStringLiteral("IsDirect"), 0}});
    // IncomeDesc is a null QString where the expense rows hold a space, so readers meet both forms
    // of a blank description.
    insert(QStringLiteral("Income"), {{QStringLiteral("IncomeCode"), Incomes::Scrap},
                                      {QStringLiteral("IncomeName"), QStringLiteral("Scrap Sales")},
                                      {QStringLiteral("IncomeDesc"), QString()},
                                      {QStringLiteral("IsDirect"), 1}});

    insert(QStringLiteral("Banks"), {{QStringLiteral("BankId"), Banks::StateBank},
                                     {QStringLiteral("BankName"), QStringLiteral("State Bank A/c 1234")},
                                     {QStringLiteral("BankOPBal"), 10000.0},
                                     {QStringLiteral("IsDebit"), 0},
                                     {QStringLiteral("CreditLimit"), 50000.0}});
    // Unlike the first account, this one has IsDebit set, no credit limit and a balance with a
    // fraction, so rounding to whole rupees would show.
    insert(QStringLiteral("Banks"), {{QStringLiteral("BankId"), Banks::Canara},
                                     {QStringLiteral("BankName"), QStringLiteral("Canara Bank A/c 5678")},
                                     {QStringLiteral("BankOPBal"), 2500.5},
                                     {QStringLiteral("IsDebit"), 1},
                                     {QStringLiteral("CreditLimit"), 0.0}});

    // The texts pass through fromLatin1, so a symbol must exist in Latin-1; the euro sign does
    // not, and EUR is stored in its place.
    for (auto [id, name, sub, symbol] : {std::tuple{Currencies::Dollar, "US Dollar", "Cents", "$"},
                                         {Currencies::Euro, "Euro", "Cents", "EUR"}})
        insert(QStringLiteral("CurrencyType"), {{QStringLiteral("CurrId"), id},
                                                {QStringLiteral("CurrName"), QString::fromLatin1(name)},
                                                {QStringLiteral("CurrSub"), QString::fromLatin1(sub)},
                                                {QStringLiteral("Symbol"), QString::fromLatin1(symbol)}});
    // The dollar has two rates, so the date asked for matters: the latest on or before the 12th is
    // 83.10, and on the pinned 15th it is 83.25. No rate carries the pinned date itself.
    for (auto [id, curr, value, day] : {std::tuple{1, Currencies::Dollar, 83.10, "2026-06-10"},
                                        {2, Currencies::Dollar, 83.25, "2026-06-14"},
                                        {3, Currencies::Euro, 90.40, "2026-06-14"}})
        insert(QStringLiteral("CurrencyToday"), {{QStringLiteral("Id"), id},
                                                 {QStringLiteral("CurrId"), curr},
                                                 {QStringLiteral("CurrValueInRs"), value},
                                                 {QStringLiteral("CurrValueDate"), QString::fromLatin1(day) + QStringLiteral(" 00:00:00")}});

    for (auto [id, name, closed] : {std::tuple{CostCentres::General, "General", 0}, {CostCentres::Alpha, "Project Alpha", 1}})
        insert(QStringLiteral("CostCenter"), {{QStringLiteral("Id"), id},
                                              {QStringLiteral("CostCntr"), QString::fromLatin1(name)},
                                              {QStringLiteral("Descr"), QStringLiteral(" ")},
                                              {QStringLiteral("IsClosed"), closed},
                                              {QStringLiteral("CreatedDate"), QStringLiteral("2026-04-01 00:00:00")}});
}

// Values are bound, but the table and column names go into the SQL text unquoted, so they must be
// valid identifiers. Columns missing from the map take the table's defaults.
void MastersFixture::insert(const QString& table, const QVariantMap& values)
{
    QStringList cols, marks;
    QVariantList params;
    // One pass fills all three lists, which keeps each value at the position of its column. The
    // map iterates in key order, not in the order the caller wrote.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        cols << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    // For CustId and CustName this gives INSERT INTO Customer (CustId, CustName) VALUES (?, ?). An
    // empty map would give empty brackets, which SQLite rejects.
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u", "), marks.join(u", ")), params);
}

int MastersFixture::addLedgerLine(bool isExpense, int head, const QString& partyName, int bankId)
{
    // Takes the highest Id plus one, so 1 and 3 are followed by 4; COALESCE makes an empty table
    // start at 1.
    const int id = scalar(QStringLiteral("SELECT COALESCE(MAX(Id), 0) + 1 FROM FundTrans")).toInt();
    // P_R_A and IsExpense both follow isExpense, as 1 and 1 for an expense or 2 and 0 for an
    // income, so head must be a code from the matching master.
    insert(QStringLiteral("FundTrans"), {{QStringLiteral("Id"), id},
                                         {QStringLiteral("SlNo"), 1},
                                         {QStringLiteral("P_R_A"), isExpense ? 1 : 2},
                                         {QStringLiteral("IsExpense"), isExpense ? 1 : 0},
                                         {QStringLiteral("ExpIncId"), head},
                                         {QStringLiteral("PartyName"), partyName},
                                         {QStringLiteral("BankId"), bankId}});
    return id;
}

} // namespace velto::test
