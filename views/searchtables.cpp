/*
 * Answers table and column questions from literal lists, without touching the database. The
 * lookups compare names regardless of case and give an empty string, an invalid master or a rule
 * of kind None when nothing matches, so a caller has to test the result before using it. The two
 * date functions first settle the spelling of the main table, then choose by table and, for the
 * challan tables, by how the topic begins. autoDateSource decides some tables itself and hands the
 * rest to queryDateRule. The only lasting state is the constant form-to-topic hash, built on the
 * first lookup.
 */
#include "views/searchtables.h"

#include <QHash>

namespace velto::views {

namespace {

// Both the hash keys and the name looked up must be in upper case, because QHash compares strings
// case-sensitively.
QString up(const QString& s) { return s.trimmed().toUpper(); }

// Compares whole names, not prefixes: "dcinv" matches "DcInv" but "DcInvSub" does not. It does not
// trim, so spaces around a name prevent a match unless the caller removes them.
bool oneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Builds a rule on a single date column. The key and party columns stay empty, so invoiceFilter()
// is false until a caller fills them.
DateRule column(const QString& table, const char* column)
{
    DateRule r;
    r.kind = DateRule::Column;
    r.table = table;
    r.column = QLatin1String(column);
    return r;
}

// For tables that keep a year and a month instead of a date: column stays empty, so a reader has
// to branch on kind first.
DateRule yearMonth(const char* table, const char* year, const char* month)
{
    DateRule r;
    r.kind = DateRule::YearMonth;
    r.table = QLatin1String(table);
    r.yearColumn = QLatin1String(year);
    r.monthColumn = QLatin1String(month);
    return r;
}

// Only these six names have their spelling restored by canonical(); a table missing here keeps the
// case the caller used.
const char* const ChallanTables[] = {"DcInv", "Purchase", "DcIncoming", "DcOutgoingInv", "DcSubConOutgoing",
                                     "DcSubConIncoming"};

// The table's name as the catalogue writes it, for a name in any case.
QString canonical(const QString& table)
{
    for (const char* t : ChallanTables)
        if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return QLatin1String(t);
    return table.trimmed();
}

} // namespace

QString topicOfForm(const QString& formName)
{
    // Built once, on the first call, and constant afterwards; C++ makes the initialisation of a
    // local static thread-safe. Several forms may share a topic, but a form listed twice would
    // keep only its last row, since insert replaces the earlier value.
    static const QHash<QString, QString> topics = [] {
        const std::pair<const char*, const char*> rows[] = {
            {"frmDC", "DC-Manufacturing"},
            {"frmDCIncoming", "DC-Labour In"},
            {"frmDCOutgoing", "DC-Labour Out"},
            {"frmDCSubConOut", "DC-SubContract Out"},
            {"frmDCSubConIn", "GRN / SCN (SubContract)"},
            {"frmDcSubConStoreCrNote", "GRN / SCN (SubContract)"},
            {"frmInvoice", "Invoice-Manufacturing"},
            {"frmInvoiceL", "Invoice-Labour"},
            {"frmInvoicePurch", "Invoice-Purchase"},
            {"frmInvoiceSC", "Invoice-SubContract"},
            {"frmMfgPO", "PO - Manufacturing"},
            {"frmLabourPO", "PO - Labour work(WO)"},
            {"frmSubConPO", "PO - Sub Contract"},
            {"frmPurchasePO", "PO - Purchase"},
            {"frmPurchaseGRN", "GRN / SCN (Purchase)"},
            {"frmPurchStoreCrNote", "GRN / SCN (Purchase)"},
            {"frmQuote", "Quotation"},
            {"frmStockIssue", "Material Issue Note"},
            {"frmProdnWOIssue", "Production-Internal WO"},
            {"frmProdnWOReturn", "Production-Matl. Return"},
            {"frmProdnStoreCrNote", "Production-Matl. Return"},
            {"frmSCNGen", "Store Credit Note (General)"},
            {"frmStoreInterTrans", "Store Credit Note (General)"},
            {"frmEnquiry", "Enquiry"},
        };
        QHash<QString, QString> h;
        for (const auto& [form, topic] : rows)
            h.insert(QString::fromLatin1(form).toUpper(), QString::fromLatin1(topic));
        return h;
    }();
    return topics.value(up(formName));
}

QString headerOfLineTable(const QString& table)
{
    // This name carries "Sub" in the middle, so cutting off its ending could not produce the
    // header's name.
    if (oneOf(table, {"DcOutgoingSubInv"}))
        return QStringLiteral("DcOutgoingInv");
    // The listed names all end in a three-letter "sub", and what remains is the header:
    // "PurchaseSub" gives "Purchase", "MfgPOsub" gives "MfgPO". A table whose name does not follow
    // this pattern needs its own branch like the one above. The result keeps the caller's letter
    // case.
    if (oneOf(table, {"DcInvSub", "DcIncomingsub", "DcSubConOutgoingSub", "DcSubConIncomingSub", "PurchaseSub",
                      "QuoteSub", "EnquirySub", "SCNGenSub", "MatlIssNoteSub", "StoreIssSub", "ProdnIWOissSub",
                      "ProdnIWOretSub", "MfgPOsub", "LabPOsub", "SubConPOsub", "PurchPOsub"}))
        return table.trimmed().left(table.trimmed().size() - 3);
    return QString();
}

// A header and its line table are listed together, so the key is the same whichever of the two
// comes first: "Quote" and "QuoteSub" both give QUOTEID.
QString joinKeyOf(const QString& firstTable)
{
    const QString t = firstTable.trimmed();
    if (oneOf(t, {"DcInv", "DcInvSub"}))
        return QStringLiteral("DCINVID");
    if (oneOf(t, {"DcIncoming", "DcIncomingsub", "DcOutgoingInv", "DcOutgoingSubInv", "DcSubConOutgoing",
                  "DcSubConOutgoingSub", "DcSubConIncoming", "DcSubConIncomingSub", "ProdnIWOiss", "ProdnIWOissSub",
                  "ProdnIWORet", "ProdnIWOretSub"}))
        return QStringLiteral("DCID");
    if (oneOf(t, {"Purchase", "PurchaseSub"}))
        return QStringLiteral("PURCHID");
    if (oneOf(t, {"Quote", "QuoteSub"}))
        return QStringLiteral("QUOTEID");
    if (oneOf(t, {"MfgPO", "MfgPOsub", "LabPO", "LabPOsub", "SubConPO", "SubConPOsub", "PurchPO", "PurchPOsub"}))
        return QStringLiteral("POID");
    if (oneOf(t, {"SCNGen", "SCNGenSub", "MatlIssNote", "MatlIssNoteSub", "StoreIss", "StoreIssSub"}))
        return QStringLiteral("ID");
    if (oneOf(t, {"Enquiry", "EnquirySub"}))
        return QStringLiteral("ENQID");
    return QString();
}

QString ledgerTableOfLink(const QString& column)
{
    // The final and the provisional receipt link lead to the same ledger table.
    if (oneOf(column.trimmed(), {"StoreAddId", "tmpStoreAddId"}))
        return QStringLiteral("StoreAdd");
    if (oneOf(column.trimmed(), {"StoreIssId"}))
        return QStringLiteral("StoreIss");
    return QString();
}

// The master's key column may be named differently from the searched column: "Machine" is looked
// up by MachId, "Customer" by CustId and "ProductId" by ProdId. Use the returned key, not the
// searched name, when querying the master.
PickListMaster pickListMaster(const QString& column, const QString& mainTable)
{
    const QString c = column.trimmed();
    if (oneOf(c, {"CategoryCode"}))
        return {QStringLiteral("Category"), QStringLiteral("CategoryCode"), QStringLiteral("CategoryName")};
    if (oneOf(c, {"ItemId"}))
        return {QStringLiteral("Item"), QStringLiteral("ItemId"), QStringLiteral("ItemCode")};
    // The one column whose master depends on the main table: product ids of DcInv are found in
    // ProductS, those of any other table in ProductL.
    if (oneOf(c, {"ProductId"}))
        return {oneOf(mainTable.trimmed(), {"DcInv"}) ? QStringLiteral("ProductS") : QStringLiteral("ProductL"),
                QStringLiteral("ProdId"), QStringLiteral("ProdName")};
    if (oneOf(c, {"CustId", "Customer"}))
        return {QStringLiteral("Customer"), QStringLiteral("CustId"), QStringLiteral("CustName")};
    if (oneOf(c, {"SuppId"}))
        return {QStringLiteral("Supplier"), QStringLiteral("SuppId"), QStringLiteral("SuppName")};
    if (oneOf(c, {"VendorCode"}))
        return {QStringLiteral("Vendor"), QStringLiteral("VendorCode"), QStringLiteral("VendorName")};
    if (oneOf(c, {"StaffId", "Staff"}))
        return {QStringLiteral("staff"), QStringLiteral("StaffId"), QStringLiteral("StaffName")};
    if (oneOf(c, {"Machine"}))
        return {QStringLiteral("Machine"), QStringLiteral("MachId"), QStringLiteral("MachName")};
    if (oneOf(c, {"BusiType"}))
        return {QStringLiteral("businesstype"), QStringLiteral("BusiType"), QStringLiteral("BusiTypeName")};
    // An empty master name makes isValid() false, which tells the caller that the column has no
    // lookup.
    return {};
}

DateRule queryDateRule(const QString& mainTable, const QString& topic)
{
    // The rule's table is often taken from m, so its spelling reaches the caller. "dcinv" becomes
    // "DcInv" here, while "mfgpo" stays as given.
    const QString m = canonical(mainTable);
    const QString name = topic.trimmed();
    if (oneOf(m, {"Attendance"}))
        return yearMonth("Attendance", "Year", "MonthId");
    if (oneOf(m, {"Salary"}))
        return yearMonth("Salary", "SalYear", "SalMonth");
    if (oneOf(m, {"DailyProd"}))
        return column(QStringLiteral("DailyProd"), "ProdDateT");
    // These tables carry more than one date, so the topic's opening letters decide. "DC-Labour
    // Out" on DcOutgoingInv gives DcDateT, and "Invoice-Labour" on the same table gives InvDateT.
    // A topic starting with neither "DC" nor "GRN", even an empty one, is handled as an invoice
    // topic.
    if (oneOf(m, {"DcInv", "Purchase", "DcIncoming", "DcOutgoingInv", "DcSubConOutgoing", "DcSubConIncoming"})) {
        if (name.startsWith(QLatin1String("DC"), Qt::CaseInsensitive))
            return column(m, "DcDateT");
        // Purchase holds its own GRNDate; for the other challan tables the rule points to
        // DcSubConIncoming, so its table can differ from the main table.
        if (name.startsWith(QLatin1String("GRN"), Qt::CaseInsensitive))
            return column(oneOf(m, {"Purchase"}) ? m : QStringLiteral("DcSubConIncoming"), "GRNDate");
        DateRule r = column(m, "InvDateT");
        // Setting keyColumn is what turns on invoiceFilter(), and the party must come from the
        // same kind of document: CustId for customer tables, SuppId for subcontract ones. Purchase
        // matches none of these branches, so its rule has the date column but no invoice filter.
        if (oneOf(m, {"DcInv"})) {
            r.keyColumn = QStringLiteral("DcInvId");
            r.partyColumn = QStringLiteral("CustId");
        } else if (oneOf(m, {"DcOutgoingInv", "DcIncoming"})) {
            r.keyColumn = QStringLiteral("DcId");
            r.partyColumn = QStringLiteral("CustId");
        } else if (oneOf(m, {"DcSubConOutgoing", "DcSubConIncoming"})) {
            r.keyColumn = QStringLiteral("DcId");
            r.partyColumn = QStringLiteral("SuppId");
        }
        return r;
    }
    if (oneOf(m, {"Quote"}))
        return column(QStringLiteral("Quote"), "QuoteDate");
    if (oneOf(m, {"MfgPO", "LabPO", "SubConPO", "PurchPO"}))
        return column(m, "PODateT");
    if (oneOf(m, {"SCNGen"}))
        return column(QStringLiteral("SCNGen"), "SCNGenDate");
    // The issue note's IssueDate is display text; its ISO twin orders and compares.
    if (oneOf(m, {"MatlIssNote"}))
        return column(QStringLiteral("MatlIssNote"), "IssueDateT");
    if (oneOf(m, {"ProdnIWOiss", "ProdnIWORet"}))
        return column(m, "DcDateT");
    if (oneOf(m, {"Enquiry"}))
        return column(QStringLiteral("Enquiry"), "EnqDate");
    // Kind None with empty names: the table has no date rule here. Line tables such as "DcInvSub"
    // end up here, as does StockUsed, which only autoDateSource knows.
    return {};
}

DateRule autoDateSource(const QString& mainTable, const QString& topic)
{
    const QString m = canonical(mainTable);
    const QString name = topic.trimmed();
    // Repeats the choice of date column made by queryDateRule but leaves out the key and party
    // columns, as reading extremes needs only the date. A change to a challan date column has to
    // be made in both functions.
    if (oneOf(m, {"DcInv", "DcIncoming", "DcOutgoingInv", "DcSubConOutgoing", "DcSubConIncoming"})) {
        if (name.startsWith(QLatin1String("DC"), Qt::CaseInsensitive))
            return column(m, "DcDateT");
        if (name.startsWith(QLatin1String("GRN"), Qt::CaseInsensitive))
            return column(QStringLiteral("DcSubConIncoming"), "GRNDate");
        return column(m, "InvDateT");
    }
    if (oneOf(m, {"Purchase"}))
        return column(m, name.startsWith(QLatin1String("GRN"), Qt::CaseInsensitive) ? "GRNDate" : "InvDateT");
    // The date is read from the header, found by dropping the last three letters: "ProdnIWOissSub"
    // gives "ProdnIWOiss".
    if (oneOf(m, {"ProdnIWOretSub", "ProdnIWOissSub"}))
        return column(m.left(m.size() - 3), "DcDateT");
    if (oneOf(m, {"StockUsed"}))
        return column(QStringLiteral("StockUsed"), "DateTransT");
    // The tables for which queryDateRule sets key and party columns have already returned above.
    // Clearing both keeps invoiceFilter() false here even if a later rule starts to set them.
    DateRule r = queryDateRule(m, name);
    r.keyColumn.clear();
    r.partyColumn.clear();
    return r;
}

} // namespace velto::views
