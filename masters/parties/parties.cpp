/*
 * Describes each kind of trading party once and derives from it the screen declaration, the ledger
 * condition and the column values of a save. Control starts at partyDef, whose fixed description
 * partyDecl and the save helpers read. renamePartyInLedger and openingBalanceColumns look at the
 * stored party row, so they must run before it is rewritten, inside the caller's transaction. They
 * report a failure by returning false with the reason in *why; a missing row counts as success and
 * changes nothing.
 */
#include "masters/parties/parties.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"

#include <QStringList>

namespace velto {

namespace {

// Fills both places in one arg call, giving for instance "Since this Vendor Name is being used in
// 'Purchase' Screen". Both texts are read as Latin-1.
QString inUse(const char* noun, const char* screen)
{
    return QStringLiteral("This record cannot be deleted, Since this %1 Name is being used in '%2' Screen !!!")
        .arg(QLatin1String(noun), QLatin1String(screen));
}

// The values are positional and must follow the field order of PartyDef. Customers are on the
// income side: {false, {1, 2}} becomes "IsExpense = 0 AND ExpIncId IN (1, 2)", the sales and
// labour bill heads. The closing 2 is eouPartyKind.
PartyDef makeCustomer()
{
    PartyDef d{PartyKind::Customer,
               QStringLiteral("frmCustomer"),
               QStringLiteral("mnuCustomer"),
               QStringLiteral("Customer"),
               QStringLiteral("CustId"),
               QStringLiteral("CustName"),
               QStringLiteral("CustAddr"),
               QStringLiteral("vendcode"),
               QStringLiteral("Customer"),
               {QStringLiteral("CustomerIndirect"), QStringLiteral("CustId"), QStringLiteral("AltCustId"),
                QStringLiteral("AltCustName"), QStringLiteral("AltCustAddr1"), QStringLiteral("AltCustAddr2")},
               {false, {1, 2}},
               2};
    return d;
}

// The empty braces leave the consignee table name empty, which makes hasConsignees() false.
// Expense head 4 is the one seeded as Sub-Contractors.
PartyDef makeSupplier()
{
    return PartyDef{PartyKind::Supplier,
                    QStringLiteral("frmSupplier"),
                    QStringLiteral("mnuSupplier"),
                    QStringLiteral("Supplier"),
                    QStringLiteral("SuppId"),
                    QStringLiteral("SuppName"),
                    QStringLiteral("SuppAddr"),
                    QStringLiteral("custcode"),
                    QStringLiteral("Supplier"),
                    {},
                    {true, {4}},
                    0};
}

// Vendors post under expense head 3 and, like customers, have a consignee table and an export-unit
// kind.
PartyDef makeVendor()
{
    return PartyDef{PartyKind::Vendor,
                    QStringLiteral("frmVendor"),
                    QStringLiteral("mnuVendor"),
                    QStringLiteral("Vendor"),
                    QStringLiteral("VendorCode"),
                    QStringLiteral("VendorName"),
                    QStringLiteral("VendorAddr"),
                    QStringLiteral("custcode"),
                    QStringLiteral("Vendor"),
                    {QStringLiteral("VendorIndirect"), QStringLiteral("VendorCode"), QStringLiteral("AltVendorCode"),
                     QStringLiteral("AltVendorName"), QStringLiteral("AltVendorAddr1"), QStringLiteral("AltVendorAddr2")},
                    {true, {3}},
                    1};
}

} // namespace

// The numbers go into the text directly, so the condition adds no placeholder and the callers'
// bound values keep their positions. Vendors give "IsExpense = 1 AND ExpIncId IN (3)".
QString LedgerHeads::sqlCondition() const
{
    QStringList ids;
    for (int h : heads)
        ids << QString::number(h);
    return QStringLiteral("IsExpense = %1 AND ExpIncId IN (%2)").arg(isExpense ? 1 : 0).arg(ids.join(u", "));
}

// All three descriptions are built on the first call and live until the program ends, so callers
// may keep the reference. Vendor is returned after the switch so that every path returns a value;
// a new kind needs its own case, or it would get the vendor's tables.
const PartyDef& partyDef(PartyKind kind)
{
    static const PartyDef customer = makeCustomer();
    static const PartyDef supplier = makeSupplier();
    static const PartyDef vendor = makeVendor();
    switch (kind) {
    case PartyKind::Customer: return customer;
    case PartyKind::Supplier: return supplier;
    case PartyKind::Vendor: break;
    }
    return vendor;
}

MasterDecl partyDecl(PartyKind kind)
{
    const PartyDef& p = partyDef(kind);
    MasterDecl d;
    d.table = p.table;
    d.keyColumn = p.keyColumn;
    d.nameColumn = p.nameColumn;
    d.showLastOnOpen = true;
    d.correspondence = true;
    d.searchReport = true;

    const InUseCheck::By byName = InUseCheck::By::Name;
    // Limits the by-name check to this kind's heads, so a vendor is not held back by a customer of
    // the same name.
    const QString ledger = p.ledger.sqlCondition();
    // A reference into d: the shared words are set first, and the switch below then replaces those
    // that differ for one kind.
    MasterMessages& m = d.messages;
    m.nameEmpty = QStringLiteral("Please Enter the %1 Name.....").arg(p.noun);
    m.confirmSave = QStringLiteral("Are You Sure To Save ?");
    m.confirmModify = QStringLiteral("Are You Sure To Modify ?");
    m.saved = QStringLiteral("Records Saved.");
    m.deleted = QStringLiteral("Records Deleted.");
    m.duplicateOnModify = QStringLiteral("An Entry Already Exists... Try Another!");
    m.duplicateIcon = MsgIcon::Information;
    m.modified = QStringLiteral("Records Modified...");
    // Joined with + so that '%1' stays open for the screen name; arg(p.noun) would put the noun
    // there.
    m.usedIn = QStringLiteral("This record cannot be deleted, Since this ") + p.noun
               + QStringLiteral(" Name is being used in '%1' Screen !!!");
    switch (kind) {
    case PartyKind::Customer:
        m.duplicate = QStringLiteral("An Entry Already Exists...Try Another.");
        m.confirmDeleteIcon = MsgIcon::None;
        // DailyProd holds the customer's id too, although its column is called Customer. Only the
        // ledger row is matched by name, within the ledger condition.
        d.inUse = {
            {QStringLiteral("DailyProd"), QStringLiteral("Customer"), {}, inUse("Customer", "Production Log")},
            {QStringLiteral("Quote"), QStringLiteral("CustId"), {}, inUse("Customer", "Quotation")},
            {QStringLiteral("MfgPO"), QStringLiteral("CustId"), {}, inUse("Customer", "Purchase Order - Sales")},
            {QStringLiteral("LabPO"), QStringLiteral("CustId"), {}, inUse("Customer", "Purchase Order - Labour")},
            {QStringLiteral("DcInv"), QStringLiteral("CustId"), {}, inUse("Customer", "DC - Sales")},
            {QStringLiteral("DcIncoming"), QStringLiteral("CustId"), {}, inUse("Customer", "DC Inwards - Labour")},
            {QStringLiteral("ProdnIWOiss"), QStringLiteral("CustId"), {},
             inUse("Customer", "Int. Work Order cum Matl. Issue")},
            {QStringLiteral("InspectionInde"), QStringLiteral("CustId"), {},
             inUse("Customer", "Inspection -Individual Samples")},
            {QStringLiteral("FundTrans"), QStringLiteral("PartyName"), ledger, inUse("Customer", "Receipts/Adjustment"),
             byName},
        };
        break;
    case PartyKind::Supplier:
        m.duplicate = QStringLiteral("An Entry Already Exists...Try Another!");
        d.inUse = {
            {QStringLiteral("SubConPO"), QStringLiteral("SuppId"), {}, inUse("Supplier", "Purchase Order - Sub Contract")},
            {QStringLiteral("DcSubConOutgoing"), QStringLiteral("SuppId"), {},
             inUse("Supplier", "DC Outwards - SubContract")},
            {QStringLiteral("FundTrans"), QStringLiteral("PartyName"), ledger, inUse("Supplier", "Payments/Adjustment"),
             byName},
        };
        break;
    case PartyKind::Vendor:
        m.duplicate = QStringLiteral("An Entry Already Exists...Try Another!");
        // Replaces the shared wording set above, so it must stay after it.
        m.duplicateOnModify = QStringLiteral("An Entry Already Exists... Try Another.");
        m.duplicateIcon = MsgIcon::Critical;
        m.modified = QStringLiteral("Records Modified .");
        d.inUse = {
            {QStringLiteral("PurchPO"), QStringLiteral("VendorCode"), {}, inUse("Vendor", "Purchase Order")},
            {QStringLiteral("Purchase"), QStringLiteral("VendorCode"), {}, inUse("Vendor", "Purchase")},
            {QStringLiteral("FundTrans"), QStringLiteral("PartyName"), ledger, inUse("Vendor", "Payments/Adjustment"),
             byName},
        };
        break;
    }
    return d;
}

// The new name is bound first because SET precedes WHERE. With old name "ABC Tools", a row holding
// " abc tools " matches and gets the trimmed new name. NOCASE ignores case for ASCII letters only.
bool renameInLedger(clsProd& p, const LedgerHeads& heads, const QString& oldName, const QString& newName, QString* why)
{
    const QString sql =
        QStringLiteral("UPDATE FundTrans SET PartyName = ? WHERE %1 AND TRIM(PartyName) = ? COLLATE NOCASE")
            .arg(heads.sqlCondition());
    if (!p.update_rec(sql, {newName.trimmed(), oldName.trimmed()})) {
        *why = QStringLiteral("the name could not be carried into the cash-flow ledger");
        return false;
    }
    return true;
}

bool renamePartyInLedger(clsProd& p, PartyKind kind, int key, const QString& newName, QString* why)
{
    const PartyDef& d = partyDef(kind);
    // Table and column names cannot be bound, so they come from the fixed PartyDef; only the key
    // is a parameter.
    const QString oldName =
        p.Retrieve_Name(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(d.nameColumn, d.table, d.keyColumn), {key});
    // Tested before the empty name, since a failed read must stop the save and not pass for a
    // missing row.
    if (p.lastFailed()) {
        *why = QStringLiteral("the stored name could not be read");
        return false;
    }
    // A blank old name would also match the ledger rows of these heads that have a blank
    // PartyName, so no update is run.
    if (oldName.trimmed().isEmpty())
        return true;  // no stored row: its rewrite fails on its own
    return renameInLedger(p, d.ledger, oldName, newName, why);
}

// Both values are turned into money amounts before they are compared, as the columns hold reals.
// 5000 against 5000 may be edited; 5000 against 3200 may not.
bool openingBalanceEditable(const QVariant& openBal, const QVariant& openBalPending)
{
    return Decimal::fromVariant(openBal).money() == Decimal::fromVariant(openBalPending).money();
}

// Only appends to *out, and true with nothing appended means the stored balances stay. With 5000
// typed, stored 2000 and 2000 become 5000 and 5000, while stored 2000 and 500 are left alone.
bool openingBalanceColumns(clsProd& p, PartyKind kind, int key, bool adding, Decimal typed, const QDate& today,
                           ColumnValues* out, QString* why)
{
    const Decimal balance = typed.money();
    // A new party at 0 gets a null date, typed as a string. CreatedDate is written only here, so a
    // later save does not move it.
    if (adding) {
        *out << qMakePair(QStringLiteral("OpenBal"), balance.toVariant())
             << qMakePair(QStringLiteral("OpenBalPndg"), balance.toVariant())
             << qMakePair(QStringLiteral("OpenBalDate"),
                          balance > Decimal(0) ? QVariant(storedDayText(today)) : QVariant(QMetaType(QMetaType::QString)))
             << qMakePair(QStringLiteral("CreatedDate"), QVariant(storedDayText(today)));
        return true;
    }
    const PartyDef& d = partyDef(kind);
    p.open_temp_rec3(QStringLiteral("SELECT OpenBal, OpenBalPndg, OpenBalDate FROM %1 WHERE %2 = ?").arg(d.table, d.keyColumn),
                     {key});
    // A recordset that is not open means the query failed, an open but empty one that there is no
    // such row; the two lead to different results.
    if (!p.tmp_Rec3.isOpen()) {
        *why = QStringLiteral("the stored opening balance could not be read");
        return false;
    }
    if (p.tmp_Rec3.isEmpty()) {
        p.close_temp_rec3();
        return true;  // no stored row: its rewrite fails on its own
    }
    p.tmp_Rec3.MoveFirst();
    // The values are copied out before the recordset is closed, and the decisions below use only
    // the copies.
    const QVariant stored = p.tmp_Rec3.value(QStringLiteral("OpenBal"));
    const QVariant pending = p.tmp_Rec3.value(QStringLiteral("OpenBalPndg"));
    const bool hasDate = !p.tmp_Rec3.value(QStringLiteral("OpenBalDate")).toString().trimmed().isEmpty();
    p.close_temp_rec3();
    if (!openingBalanceEditable(stored, pending))
        return true;  // part of it is settled: the accounts screens own it now
    *out << qMakePair(QStringLiteral("OpenBal"), balance.toVariant())
         << qMakePair(QStringLiteral("OpenBalPndg"), balance.toVariant());
    // The date marks the step from 0 to an amount. Stored 0 without a date and 1500 typed gives
    // today; stored 800 and 1500 typed adds no date. A date already there is kept, even when the
    // balance returns to 0.
    if (balance > Decimal(0) && Decimal::fromVariant(stored).isZero() && !hasDate)
        *out << qMakePair(QStringLiteral("OpenBalDate"), QVariant(storedDayText(today)));
    return true;
}

} // namespace velto
