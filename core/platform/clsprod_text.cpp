// Text, amount, attendance and correspondence helpers of clsProd.
// The amount words keep the exact wording of the printed documents, including
// "tweleve", "fourty" and the two blanks before HUNDRED, because printed bills,
// reprints and customers' filed copies must read the same as ever.
#include "core/platform/clsprod.h"

#include "core/platform/corresrule.h"
#include "core/platform/appstate.h"
#include "core/platform/decimal.h"
#include "core/platform/messages.h"
#include "core/platform/textnumber.h"

#include <QMetaType>
#include <cmath>

namespace velto {

namespace {

const char* const Units[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const char* const Teens[] = {"ten", "eleven", "tweleve", "thirteen", "fourteen",
                             "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const Tens[] = {"", "", "twenty", "thirty", "fourty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Words of a two-digit value t (0..99): "tweleve " for 10..19 (with its blank),
// "fourty five", "twenty " (the tens word keeps its blank when no unit follows).
QString twoDigitWords(int t)
{
    if (t >= 10 && t <= 19)
        return QString::fromLatin1(Teens[t - 10]) + QLatin1Char(' ');
    if (t <= 0)
        return QString();
    QString words = QString::fromLatin1(Units[t % 10]);
    if (t >= 20)
        words.prepend(QString::fromLatin1(Tens[t / 10]) + QLatin1Char(' '));
    return words;
}

// Takes the last `count` digits off d and returns their value.
int takeDigits(QString& d, int count)
{
    const int n = qMin(count, int(d.size()));
    const int value = d.right(n).toInt();
    d.chop(n);
    return value;
}

struct Grouping {
    bool hundredsInEveryGroup;
    const char* hundred;
    const char* suffix[4];
};

const Grouping Indian{false, " HUNDRED, ", {"", " THOUSAND, ", " LAKH, ", " CRORE, "}};
const Grouping International{true, " HUNDRED ", {"", " THOUSAND ", " MILLION ", " BILLION "}};

// The words of 1 .. (largest amount the groups can name); the trailing ", "
// is left for the caller to strip.
QString groupWords(qint64 amount, const Grouping& g)
{
    QString d = QStringLiteral("000") + QString::number(amount);
    QString result;
    for (int group = 0; group < 4 && d.toLongLong() > 0; ++group) {
        QString words = twoDigitWords(takeDigits(d, 2));
        if ((group == 0 || g.hundredsInEveryGroup) && !d.isEmpty()) {
            const int h = takeDigits(d, 1);
            if (h > 0)
                words.prepend(QString::fromLatin1(Units[h]) + QLatin1Char(' ') + QLatin1String(g.hundred));
        }
        if (!words.isEmpty())
            result = words + QLatin1String(g.suffix[group]) + result;
    }
    return result;
}

QString stripTrailingComma(QString s)
{
    if (s.endsWith(QLatin1String(", ")))
        s.chop(2);
    return s;
}

// Characters 0x80..0x9F of the workstation's one-byte character set (Windows-1252);
// the rest of the range is the same as Latin-1.
const char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The category under which the correspondence window files a screen's documents
// (and the name of their folder); counting must use the very same texts, or a
// screen's label would never count the letters filed from it.
struct CorresCategory {
    const char* form;
    const char* category;
};

const CorresCategory CorresCategories[] = {
    {"frmEnquiry", "Enquiry"},
    {"frmCustomer", "Customers"},
    {"frmSupplier", "Suppliers"},
    {"frmVendor", "Vendors"},
    {"frmStaff", "Staffs"},
    {"frmItem", "Items"},
    {"frmBanks", "Banks"},
    {"frmMachine", "Machines"},
    {"frmStores", "Stores"},
    {"frmEstimation", "Estimation"},
    {"frmBrkDnMaint", "Breakdown Maintenance"},
    {"frmCalibrate", "Calibration"},
    {"frmMisc", "My Company Details"},
    {"frmProdnWOIssue", "Production IWO cum Issue"},
    {"frmProdnWOReturn", "Production Matl_Return"},
    {"frmSCNGen", "SCN General"},
    {"frmStaffLoan", "StaffLoan"},
    {"frmPurchasePO", "Purchase PO"},
    {"frmPurchase", "Purchase"},
    {"frmPurchaseGRN", "Purchase GRN"},
    {"frmInvoicePurch", "Purchase Invoice"},
    {"frmQuote", "Quotation"},
    {"frmMfgPO", "Manufacturing Sales PO"},
    {"frmDC", "Manufacturing Sales DC"},
    {"frmInvoice", "Manufacturing Sales Invoice"},
    {"frmLabourPO", "Labour Job PO"},
    {"frmDCIncoming", "Labour Job DC Inwards"},
    {"frmDCOutgoing", "Labour Job DC Outwards"},
    {"frmInvoiceL", "Labour Job Invoice"},
    {"frmSubConPO", "SubContract PO"},
    {"frmDCSubConOut", "SubContract DC Outwards"},
    {"frmDCSubConIn", "SubContract GRN"},
    {"frmInvoiceSC", "SubContract Invoice"},
    {"frmPayments", "Payments"},
    {"frmReceipts", "Receipts"},
    {"frmBankTrans", "Bank Transactions"},
    {"frmAdvAdjust", "Adjustments"},
    {"frmInspection", "Inspection Random"},
    {"frmInspectionInde", "Inspection Individual"},
    {"frmInspectionSC", "Inspection SubContract"},
    {"frmInspectionIn", "Inspection Common"},
};

} // namespace

// ---- amounts in words ------------------------------------------------------------

QString clsProd::MoneyToWords(qint64 amount)
{
    if (amount <= 0)
        return QString();
    // The crore group names two digits; from 100 crore up the crores are worded
    // as an amount of their own in front of CRORE, so no digit is silently lost.
    constexpr qint64 Crore = 10000000;
    if (amount >= 100 * Crore) {
        const QString rest = MoneyToWords(amount % Crore);
        return stripTrailingComma(MoneyToWords(amount / Crore) + QLatin1String(" CRORE, ") + rest);
    }
    return stripTrailingComma(groupWords(amount, Indian));
}

QString clsProd::MoneyToWords_Others(qint64 amount)
{
    if (amount <= 0)
        return QString();
    constexpr qint64 Billion = 1000000000;
    if (amount >= 1000 * Billion)
        return MoneyToWords_Others(amount / Billion) + QLatin1String(" BILLION ") + MoneyToWords_Others(amount % Billion);
    return stripTrailingComma(groupWords(amount, International));
}

// ---- text --------------------------------------------------------------------------------

QString clsProd::Str_Split_Using_Separator(const QString& source, const QString& separator, int position)
{
    if (position < 1) {
        msgBox(QStringLiteral("Position Error"), MsgButtons::Ok, MsgIcon::None, appTitle());
        return QString();
    }
    if (separator.isEmpty())
        return position == 1 ? source : QString();
    QString rest = source;
    int cuts = 0;
    while (cuts < position - 1) {
        const int at = rest.indexOf(separator);
        if (at < 0)
            break;
        // Only the separator's first character goes: after a CR LF split each
        // later field begins with the LF, which the callers remove.
        rest = rest.mid(at + 1);
        ++cuts;
    }
    const int at = rest.indexOf(separator);
    if (at >= 0)
        return cuts == position - 1 ? rest.left(at) : QString();
    return cuts == position - 1 ? rest : QString();
}

QString clsProd::ReplStr(QString& source, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return source;
    QString out;
    int from = 0;
    for (int at = source.indexOf(search); at >= 0; at = source.indexOf(search, from)) {
        out += source.mid(from, at - from);
        out += replacement;
        from = at + search.size();
    }
    out += source.mid(from);
    source = out;
    return source;
}

QString clsProd::remove_all_vbcrlf(const QString& text)
{
    QString s = text;
    while (s.endsWith(QLatin1Char('\r')) || s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s;
}

QString clsProd::Remove_setBrackets_N_duplicates(const QString& list)
{
    auto beforeBrace = [](const QString& s) {
        const int at = s.indexOf(QLatin1Char('{'));
        return at < 0 ? s : s.left(at);
    };
    if (!list.contains(QLatin1Char(',')))
        return beforeBrace(list);
    QStringList taken;
    const QStringList fields = list.split(QLatin1Char(','));
    for (int i = 0; i < fields.size() && i < 200; ++i) {
        const QString& field = fields.at(i);
        if (field.isEmpty())
            break;
        if (taken.contains(field, Qt::CaseSensitive))
            continue;
        taken << beforeBrace(field);
    }
    return taken.join(QLatin1Char(','));
}

QString clsProd::repeat_char(int code, int length)
{
    if (length <= 0 || code < 0 || code > 255)
        return QString();
    const QChar c = (code >= 0x80 && code <= 0x9F) ? QChar(Cp1252High[code - 0x80]) : QChar(code);
    return QString(length, c);
}

QString clsProd::LPad(const QVariant& value, int width, int decimals)
{
    QString text;
    const int type = value.metaType().id();
    const bool numeric = type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong
        || type == QMetaType::ULongLong || type == QMetaType::Double || type == QMetaType::Float;
    const Decimal d = numeric ? Decimal::fromVariant(value) : Decimal();
    // A number beyond the decimal range is shown as the database holds it.
    text = numeric && d.isValid() ? d.toString(qMax(0, decimals)) : value.toString();
    if (width <= 0)
        return QString();
    if (text.size() > width)
        return text.right(width);
    return text.rightJustified(width, QLatin1Char(' '));
}

QString clsProd::setWidth(const QString& text, int width)
{
    if (width <= 0 || text.size() <= width)
        return text;
    QStringList lines;
    for (int i = 0; i < text.size(); i += width)
        lines << text.mid(i, width);
    return lines.join(QLatin1Char('\n'));
}

// ---- attendance -------------------------------------------------------------------------------

Decimal clsProd::cal_OT_Hrs(const QString& overtime)
{
    // The fields from the first, stopping at the first empty one and after 40.
    Decimal total;
    if (overtime.isEmpty())
        return total;
    const QStringList fields = overtime.split(QLatin1Char(','));
    for (int i = 0; i < fields.size() && i < 40; ++i) {
        if (fields.at(i).isEmpty())
            break;
        // A stored field that is not a number adds nothing.
        const Decimal hours = parseNumber(fields.at(i));
        if (hours.isValid())
            total += hours;
    }
    return total;
}

// Halves are exact in a decimal: a month's days never pick up a binary fraction.
Decimal clsProd::cal_days_Present(const QString& attendance)
{
    qint64 halves = 0;
    for (const QChar c : attendance) {
        if (c == QLatin1Char('P'))
            halves += 2;
        else if (c == QLatin1Char('N') || c == QLatin1Char('M'))
            halves += 1;
    }
    return Decimal(halves) / Decimal(2);
}

Decimal clsProd::cal_Leave_days(const QString& attendance)
{
    qint64 halves = 0;
    for (const QChar c : attendance) {
        if (c == QLatin1Char('L'))
            halves += 2;
        else if (c == QLatin1Char('M'))
            halves += 1;
    }
    return Decimal(halves) / Decimal(2);
}

int clsProd::cal_Holidays(const QString& text) { return int(text.count(QLatin1Char('0'))); }

int clsProd::cal_Actual_Holidays(const QString& text) { return int(text.count(QLatin1Char('1'))); }

// ---- document numbers -------------------------------------------------------------------------

int clsProd::leadingNumber(const QString& docNo)
{
    // Blanks anywhere are skipped, then a sign, digits and one decimal point are
    // taken up to the first other character; the number goes to the nearest whole
    // number. The digits taken are read by the one number parser.
    QString digits;
    bool seenPoint = false, seenDigit = false;
    for (const QChar c : docNo) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && digits.isEmpty()) {
            digits += c;
            continue;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            seenDigit = true;
            continue;
        }
        if (c == QLatin1Char('.') && !seenPoint) {
            digits += c;
            seenPoint = true;
            continue;
        }
        break;
    }
    if (!seenDigit)
        return 0;
    const Decimal n = parseNumber(digits).wholeRupees();
    // A number no int holds counts as none.
    if (!n.isValid() || n.wholePart() >= 2147483647 || n.wholePart() <= -2147483648LL)
        return 0;
    return int(n.wholePart());
}

QString clsProd::finYearDocNo(int n, int finYear)
{
    return QStringLiteral("%1 /%2-%3")
        .arg(n)
        .arg(((finYear % 100) + 100) % 100, 2, 10, QLatin1Char('0'))
        .arg((((finYear + 1) % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

// ---- correspondence -------------------------------------------------------------------------------

QString clsProd::corresCategory(const QString& formName)
{
    for (const CorresCategory& c : CorresCategories)
        if (formName.compare(QLatin1String(c.form), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.category);
    return QString();
}

bool corresCountsParty(const QString& formName)
{
    for (const char* f : {"frmInvoice", "frmInvoiceL", "frmInvoiceSC", "frmInvoicePurch"})
        if (formName.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int clsProd::Count_File_Corres(const QString& formName, const QString& recordKey, int nameId)
{
    if (!session().CorresEnabled)
        return 0;
    const QString category = corresCategory(formName);
    if (category.isEmpty())
        return 0;
    const QString key = recordKey.trimmed();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM FileCorres WHERE FileCat = ?");
    QVariantList params{category};
    if (!key.isEmpty()) {
        sql += QStringLiteral(" AND FileKey = ?");
        params << key;
    }
    if (nameId != 0) {
        sql += QStringLiteral(" AND NameId = ?");
        params << nameId;
    }
    return Retrieve_Id(sql, params).toInt();
}

} // namespace velto
