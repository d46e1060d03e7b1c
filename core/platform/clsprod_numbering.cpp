// Financial year, challan and invoice numbers that restart every April, and the
// order-number checks of the document screens.
//
// Table names come from the calling screens; they are mapped through fixed lists
// of known tables, so a name never reaches the SQL text unless it is one of them.
#include "core/platform/clsprod.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"

#include <QRegularExpression>
#include <algorithm>
#include <QSqlQuery>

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

// The first number of a year: told, not asked. Inside the save's transaction it is
// held until the transaction has ended, like every message.
void firstNumberAlert(int finYear)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("You are about to start New Records for this FINANCIAL YEAR ")
        + QString::number(finYear) + QLatin1Char('-') + QString::number(finYear + 1) + crlf + crlf + crlf;
    const int openYear = session().YearDbName.mid(2, 4).toInt();
    if (finYear != openYear)
        text += QStringLiteral("!!!  STOP PROCEEDING FURTHER    ---   Please Read the Following  !!! ") + crlf + crlf
            + QStringLiteral(" We recommend you to close this software and Proceed with 'velto-year' "
                             "Software Kit supplied along with this VELTO Software");
    afterAllTransactions([text] { msgInfo(text, QStringLiteral("VELTO SOFTWARE - ALERT")); });
}

enum class Series { Challan, Invoice };

} // namespace

int clsProd::get_FinYear(const QDate& date)
{
    return date.month() > 3 ? date.year() : date.year() - 1;
}

// The texts of the query's first column as the rows of a table "n(x)", for the
// statements below that narrow them down before the program reads them. Each use
// of n runs the query again: cheaper than keeping its rows.
static QString numbersOf(const QString& sql)
{
    return QStringLiteral("WITH n(x) AS NOT MATERIALIZED (") + sql + QStringLiteral(") ");
}

int clsProd::highestLeadingNumber(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    // A year holds many thousand numbers, nearly all in the plain form: digits not
    // starting with 0, then nothing, or a character other than a blank or a point,
    // or one blank and a character other than a blank, digit or point ("15",
    // "15 /08-09", "15A"). Their leading number is their digits, and the database
    // finds the highest of them; the program reads only the other texts (blanks or a
    // sign first, "05", "1 5", "4.5", ...) and reads them by the one rule.
    static const QString plain = QStringLiteral(
        "(x GLOB '[1-9]*' AND CAST(x AS INTEGER) < 2147483647 AND ((ltrim(x, '0123456789') || '|') GLOB '[^ .\t\n\r]*' "
        "OR (ltrim(x, '0123456789') || '|') GLOB ' [^ .0-9\t\n\r]*'))");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(numbersOf(sql) + QStringLiteral("SELECT x, NULL FROM n WHERE NOT ") + plain
                   + QStringLiteral(" UNION ALL SELECT NULL, MAX(CAST(x AS INTEGER)) FROM n WHERE ") + plain))
        return -1;
    for (const QVariant& v : params)
        q.addBindValue(v);
    if (!q.exec())
        return -1;
    // A number without leading digits counts as 0.
    int highest = 0;
    while (q.next()) {
        if (!q.value(1).isNull())
            highest = std::max(highest, int(q.value(1).toLongLong()));
        else
            highest = std::max(highest, leadingNumber(q.value(0).toString()));
    }
    return highest;
}

namespace {

// The number a document number text is in its financial year: the digits of "3",
// "03" or "3 /26-27" (numeric), else the text itself, trimmed and in capitals.
struct YearNumber {
    QString key;
    bool numeric = false;
};

YearNumber yearNumber(const QString& docNo, const QString& suffix)
{
    static const QRegularExpression form(QStringLiteral("^\\s*0*(\\d+)\\s*(?:/\\s*(\\d\\d)\\s*-\\s*(\\d\\d))?\\s*$"));
    const QRegularExpressionMatch m = form.match(docNo);
    if (m.hasMatch() && (m.captured(2).isEmpty() || m.captured(2) + QLatin1Char('-') + m.captured(3) == suffix)) {
        const QString digits = m.captured(1);
        return {digits.isEmpty() ? QStringLiteral("0") : digits, true};
    }
    return {docNo.trimmed().toUpper(), false};
}

QString yearSuffix(int finYear) { return clsProd::finYearDocNo(0, finYear).section(QLatin1Char('/'), 1); }  // "26-27"

} // namespace

QString clsProd::yearNumberKey(const QString& docNo, int finYear)
{
    return yearNumber(docNo, yearSuffix(finYear)).key;
}

std::optional<bool> clsProd::yearNumberTaken(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
                                             const QString& docNo, int finYear)
{
    const QString suffix = yearSuffix(finYear);
    const YearNumber wanted = yearNumber(docNo, suffix);
    // The database passes on only the texts that can be the same number; the
    // program then compares those by the one rule. A text can be the number wanted
    // only when it holds its digits. A text of printable ASCII is that number only when, blanks
    // and zeros before it taken away, it starts with the digits and no further digit
    // follows; and it is a text wanted only when, trimmed and in capitals, it is
    // that text. Texts with other characters (tabs, other scripts, other blanks)
    // are all passed on, as the database's trim and capitals know only ASCII.
    QString where;
    QVariantList values = params;
    if (wanted.numeric && wanted.key == QLatin1String("0")) {
        where = QStringLiteral("instr(x, '0') > 0");
    } else if (wanted.numeric) {
        where = QStringLiteral("instr(x, ?) > 0 AND (x GLOB '*[^ -~]*' OR ltrim(x, ' 0') = ? OR ltrim(x, ' 0') GLOB ?)");
        values << wanted.key << wanted.key << wanted.key + QStringLiteral("[^0-9]*");
    } else {
        where = QStringLiteral("x GLOB '*[^ -~]*' OR upper(trim(x)) = ?");
        values << wanted.key;
    }
    if (wanted.key.isEmpty())
        where += QStringLiteral(" OR x IS NULL");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(numbersOf(sql) + QStringLiteral("SELECT x FROM n WHERE ") + where))
        return std::nullopt;
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return std::nullopt;
    while (q.next())
        if (yearNumber(q.value(0).toString(), suffix).key == wanted.key)
            return true;
    return false;
}

// The highest leading number of a table's challans, within the financial year when
// finYear is above 0, else over the whole table; -1 (reported) when it could not be read.
static int latestDcNo(clsProd& p, const DocTable* t, int finYear)
{
    QString sql = QStringLiteral("SELECT DcNo FROM ") + QLatin1String(t->name);
    QVariantList params;
    if (finYear > 0) {
        sql += QStringLiteral(" WHERE DcDateT >= ? AND DcDateT < ?");
        params = yearWindow(finYear);
    }
    const int n = clsProd::highestLeadingNumber(p.dbconnection, sql, params);
    if (n < 0)
        p.reportFailure(QStringLiteral("The challan numbers of %1 could not be read.").arg(QLatin1String(t->name)));
    return n;
}

// The highest leading number of a table's invoices; challans without value ("Nil")
// and blank numbers are no invoices.
static int latestInvNo(clsProd& p, const DocTable* t, int finYear)
{
    QString sql = QStringLiteral("SELECT InvNo FROM ") + QLatin1String(t->name)
        + QStringLiteral(" WHERE InvNo IS NOT NULL AND InvNo <> ? AND TRIM(InvNo) <> '' AND InvDateT IS NOT NULL");
    QVariantList params{QStringLiteral("Nil")};
    if (finYear > 0) {
        sql += QStringLiteral(" AND InvDateT >= ? AND InvDateT < ?");
        params += yearWindow(finYear);
    }
    const int n = clsProd::highestLeadingNumber(p.dbconnection, sql, params);
    if (n < 0)
        p.reportFailure(QStringLiteral("The invoice numbers of %1 could not be read.").arg(QLatin1String(t->name)));
    return n;
}

// The tables whose latest number counts for a caller's table under the number book.
// Empty (reported) when the table or the book setting is not one the series knows.
static QList<const DocTable*> seriesTables(clsProd& p, Series series, const QString& tableName)
{
    const DocTable* t = docTable(tableName);
    const bool challans = series == Series::Challan;
    const QString what = challans ? QStringLiteral("challan") : QStringLiteral("invoice");
    if (!t || (!challans && !t->invoices)) {
        p.reportFailure(QStringLiteral("No %1 number was given: '%2' is not a %1 table.").arg(what, tableName.left(64)));
        return {};
    }
    const int book = challans ? session().bookType : session().bookTypeINV;
    if (challans) {
        switch (book) {
        case 1: return {t};
        case 2:
            if (t == &DcSubConOutgoingTable)
                return {t};
            return {&DcInvTable, &DcOutgoingInvTable};
        case 3: return {&DcInvTable, &DcOutgoingInvTable, &DcSubConOutgoingTable};
        }
    } else {
        switch (book) {
        case 1: return {&DcInvTable, &DcOutgoingInvTable};
        case 2: return {t};
        }
    }
    // Neither is a fault to log: a book that could not be read at start-up (that
    // failure was logged then) is read again by the next start, and a book not chosen
    // yet is the company settings' to mend.
    if (book == BookUnread) {
        p.reportRefusal(bookUnreadText(QStringLiteral("No %1 number was given").arg(what)));
        return {};
    }
    p.reportRefusal(QStringLiteral("No %1 number was given: the %1 number book (%2) is %3. Choose the number book "
                                   "in My Company Details.")
                        .arg(what, challans ? QStringLiteral("BookType") : QStringLiteral("BookTypeINV"))
                        .arg(book));
    return {};
}

// The next number of a series: 1 + the highest number of its tables; 0 when
// refused (reported), never a number that a failed read could make a repeat of.
static int nextNumber(clsProd& p, Series series, const QString& tableName, int finYear)
{
    const quint64 failuresBefore = p.failures();
    const QList<const DocTable*> tables = seriesTables(p, series, tableName);
    int latest = 0;
    for (const DocTable* t : tables)
        latest = qMax(latest, series == Series::Challan ? latestDcNo(p, t, finYear) : latestInvNo(p, t, finYear));
    if (tables.isEmpty() || p.failures() != failuresBefore)
        return 0;
    return latest + 1;
}

int clsProd::get_new_dcno_AutoReset(const QString& tableName)
{
    const int finYear = get_FinYear(Clock::today());
    const int n = nextNumber(*this, Series::Challan, tableName, finYear);
    if (n == 1)
        firstNumberAlert(finYear);
    return n;
}

int clsProd::get_new_Invoiceno_AutoReset(const QString& tableName)
{
    const int finYear = get_FinYear(Clock::today());
    const int n = nextNumber(*this, Series::Invoice, tableName, finYear);
    if (n == 1)
        firstNumberAlert(finYear);
    return n;
}

int clsProd::get_new_dcno_Continous(const QString& tableName)
{
    return nextNumber(*this, Series::Challan, tableName, 0);
}

int clsProd::get_new_Invoiceno_Continous(const QString& tableName)
{
    return nextNumber(*this, Series::Invoice, tableName, 0);
}

// ---- order checks ---------------------------------------------------------------------

static Found orderExists(clsProd& p, const OrderTable* t, const QVariant& party, const QString& poNo,
                         const QString& tableName)
{
    if (!t) {
        p.reportFailure(QStringLiteral("The order number could not be checked: '%1' is not an order table of this check.")
                            .arg(tableName.left(64)));
        return Found::Failed;
    }
    const QString sql = QStringLiteral("SELECT 1 FROM ") + QLatin1String(t->name) + QStringLiteral(" WHERE ")
        + QLatin1String(t->partyColumn) + QStringLiteral(" = ? AND PONo = ?");
    const bool found = p.chk_rec_exst(sql, {party, poNo});
    if (p.lastFailed())
        return Found::Failed;
    return found ? Found::Yes : Found::No;
}

Found clsProd::IsAvailPO(int custId, const QString& poNo, const QString& tableName)
{
    return orderExists(*this, orderTable(CustomerOrders, tableName), custId, poNo, tableName);
}

Found clsProd::IsAvailPO_subcon(int suppId, const QString& poNo, const QString& tableName)
{
    return orderExists(*this, orderTable(SubConOrders, tableName), suppId, poNo, tableName);
}

Found clsProd::IsAvailPO_Purch(int vendorCode, const QString& poNo, const QString& tableName)
{
    return orderExists(*this, orderTable(VendorOrders, tableName), vendorCode, poNo, tableName);
}

} // namespace velto
