// Financial year, challan and invoice numbers that restart every April, and the
// order-number checks of the document screens.
//
// Table names come from the calling screens; they are mapped through fixed lists
// of known tables, so a name never reaches the SQL text unless it is one of them.
#include "core/platform/clsprod.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"

namespace velto {

namespace {

struct DocTable {
    const char* name;   // the table, also the name callers pass (letter case ignored)
    const char* key;    // its key: the latest challan is the row with the largest key
    bool invoices;      // carries InvNo / InvDateT
};

const DocTable DcInvTable{"DcInv", "DcInvId", true};
const DocTable DcOutgoingInvTable{"DcOutgoingInv", "DcId", true};
const DocTable DcSubConOutgoingTable{"DcSubConOutgoing", "DcId", false};

const DocTable* docTable(const QString& name)
{
    for (const DocTable* t : {&DcInvTable, &DcOutgoingInvTable, &DcSubConOutgoingTable})
        if (name.trimmed().compare(QLatin1String(t->name), Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

struct OrderTable {
    const char* name;
    const char* partyColumn;
};

// The order tables each check may be asked about, with the party column it compares.
const OrderTable CustomerOrders[] = {{"MfgPO", "CustId"}, {"LabPO", "CustId"}, {"SubConPO", "SuppId"}};
const OrderTable SubConOrders[] = {{"SubConPO", "SuppId"}};
const OrderTable VendorOrders[] = {{"PurchPO", "VendorCode"}};

template <size_t N>
const OrderTable* orderTable(const OrderTable (&list)[N], const QString& name)
{
    for (const OrderTable& t : list)
        if (name.trimmed().compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The financial year's window as ISO text bounds: from 1 April of the year up
// to, not including, 1 April of the next (the date alone sorts before any time
// of that day, so date-only values are inside too).
QVariantList yearWindow(int finYear)
{
    return {QStringLiteral("%1-04-01").arg(finYear, 4, 10, QLatin1Char('0')),
            QStringLiteral("%1-04-01").arg(finYear + 1, 4, 10, QLatin1Char('0'))};
}

void firstNumberAlert(int finYear)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("You are about to start New Records for this FINANCIAL YEAR ")
        + QString::number(finYear) + QLatin1Char('-') + QString::number(finYear + 1) + crlf + crlf + crlf;
    const int openYear = session().YearDbName.mid(2, 4).toInt();
    if (finYear != openYear)
        text += QStringLiteral("!!!  STOP PROCEEDING FURTHER    ---   Please Read the Following  !!! ") + crlf + crlf
            + QStringLiteral(" We recommend you to close this software and Proceed with 'Karvelin.Exe' "
                             "Software Kit supplied along with this VELTO Software");
    msgInfo(text, QStringLiteral("VELTO SOFTWARE - ALERT"));
}

} // namespace

int clsProd::get_FinYear(const QDate& date)
{
    return date.month() > 3 ? date.year() : date.year() - 1;
}

// The leading number of the latest challan (largest key) of a table, within
// the financial year when finYear is above 0, else over the whole table.
static int latestDcNo(clsProd& p, const DocTable* t, int finYear)
{
    if (!t)
        return 0;
    QString sql = QStringLiteral("SELECT DcNo FROM ") + QLatin1String(t->name);
    QVariantList params;
    if (finYear > 0) {
        sql += QStringLiteral(" WHERE DcDateT >= ? AND DcDateT < ?");
        params = yearWindow(finYear);
    }
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(t->key) + QStringLiteral(" DESC LIMIT 1");
    return clsProd::leadingNumber(p.Retrieve_Name(sql, params));
}

// The leading number of the latest invoice (latest invoice date and time) of a
// table; challans without value ("Nil") and blank numbers are no invoices.
static int latestInvNo(clsProd& p, const DocTable* t, int finYear)
{
    if (!t || !t->invoices)
        return 0;
    QString sql = QStringLiteral("SELECT InvNo FROM ") + QLatin1String(t->name)
        + QStringLiteral(" WHERE InvNo IS NOT NULL AND InvNo <> ? AND TRIM(InvNo) <> '' AND InvDateT IS NOT NULL");
    QVariantList params{QStringLiteral("Nil")};
    if (finYear > 0) {
        sql += QStringLiteral(" AND InvDateT >= ? AND InvDateT < ?");
        params += yearWindow(finYear);
    }
    sql += QStringLiteral(" ORDER BY InvDateT DESC, ") + QLatin1String(t->key) + QStringLiteral(" LIMIT 1");
    return clsProd::leadingNumber(p.Retrieve_Name(sql, params));
}

// The latest challan number of the challan series of a table under the number book.
static int dcSeriesLatest(clsProd& p, const QString& tableName, int finYear)
{
    const DocTable* t = docTable(tableName);
    switch (session().bookType) {
    case 1:
        return latestDcNo(p, t, finYear);
    case 2:
        if (t == &DcInvTable || t == &DcOutgoingInvTable)
            return qMax(latestDcNo(p, &DcInvTable, finYear), latestDcNo(p, &DcOutgoingInvTable, finYear));
        if (t == &DcSubConOutgoingTable)
            return latestDcNo(p, t, finYear);
        return 0;
    case 3:
        // One series over all three tables, whichever screen asks.
        return qMax(qMax(latestDcNo(p, &DcInvTable, finYear), latestDcNo(p, &DcOutgoingInvTable, finYear)),
                    latestDcNo(p, &DcSubConOutgoingTable, finYear));
    default:
        return 0;
    }
}

static int invSeriesLatest(clsProd& p, const QString& tableName, int finYear)
{
    switch (session().bookTypeINV) {
    case 2:
        return latestInvNo(p, docTable(tableName), finYear);
    case 1:
        return qMax(latestInvNo(p, &DcInvTable, finYear), latestInvNo(p, &DcOutgoingInvTable, finYear));
    default:
        return 0;
    }
}

int clsProd::get_new_dcno_AutoReset(const QString& tableName)
{
    const int finYear = get_FinYear(Clock::today());
    const int n = dcSeriesLatest(*this, tableName, finYear) + 1;
    if (n == 1)
        firstNumberAlert(finYear);
    return n;
}

int clsProd::get_new_Invoiceno_AutoReset(const QString& tableName)
{
    const int finYear = get_FinYear(Clock::today());
    const int n = invSeriesLatest(*this, tableName, finYear) + 1;
    if (n == 1)
        firstNumberAlert(finYear);
    return n;
}

int clsProd::get_new_dcno_Continous(const QString& tableName)
{
    return dcSeriesLatest(*this, tableName, 0) + 1;
}

int clsProd::get_new_Invoiceno_Continous(const QString& tableName)
{
    return invSeriesLatest(*this, tableName, 0) + 1;
}

// ---- order checks ---------------------------------------------------------------------

static bool orderExists(clsProd& p, const OrderTable* t, const QVariant& party, const QString& poNo)
{
    if (!t)
        return false;
    const QString sql = QStringLiteral("SELECT 1 FROM ") + QLatin1String(t->name) + QStringLiteral(" WHERE ")
        + QLatin1String(t->partyColumn) + QStringLiteral(" = ? AND PONo = ?");
    return p.chk_rec_exst(sql, {party, poNo});
}

bool clsProd::IsAvailPO(int custId, const QString& poNo, const QString& tableName)
{
    return orderExists(*this, orderTable(CustomerOrders, tableName), custId, poNo);
}

bool clsProd::IsAvailPO_subcon(int suppId, const QString& poNo, const QString& tableName)
{
    return orderExists(*this, orderTable(SubConOrders, tableName), suppId, poNo);
}

bool clsProd::IsAvailPO_Purch(int vendorCode, const QString& poNo, const QString& tableName)
{
    return orderExists(*this, orderTable(VendorOrders, tableName), vendorCode, poNo);
}

} // namespace velto
