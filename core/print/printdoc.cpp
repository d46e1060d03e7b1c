/*
 * Turns A1 addresses, date serials and spreadsheet number formats into values and text, and holds
 * the sheets, cells and layout of a workbook in memory. Cells sit in an ordered map whose 64-bit
 * key has the row in the high half and the column in the low half, so walking the map goes row by
 * row. The value setters store a kind plus a number or text, and the text getter runs stored
 * numbers and dates through formatNumber with the cell's own format. Row insertion, deletion and
 * copying all end in shiftRows, which rewrites the map keys and the other row-based lists.
 * Workbook owns its sheets through unique pointers, keeps their names unique without regard to
 * case, and tracks an active index. Bad addresses, missing sheets and missing text boxes asked for
 * by name are reported by throwing PrintError.
 */
#include "core/print/printdoc.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace velto::print {

namespace {
// The last column, 16384, is XFD: 24 * 676 + 6 * 26 + 4.
constexpr int MaxRow = 1048576;
constexpr int MaxCol = 16384;
// Day 0 of the serial count is 30 December 1899, so 1 January 1900 is serial 2 and 1 March 1900 is
// serial 61.
const QDateTime SerialEpoch(QDate(1899, 12, 30), QTime(0, 0));
} // namespace

// ---- addresses --------------------------------------------------------------------

int columnNumber(const QString& letters) {
    // Returning 0 means "not a column". The limit of three letters also keeps n far from
    // overflowing, whatever text is passed in.
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar ch : letters) {
        const QChar u = ch.toUpper();
        if (u < QLatin1Char('A') || u > QLatin1Char('Z'))
            return 0;
        // Letters are digits 1 to 26 with no zero digit: "AB" gives 1 * 26 + 2 = 28.
        n = n * 26 + (u.unicode() - 'A' + 1);
    }
    // Three letters can still go past the sheet: XFD is 16384 and is accepted, XFE is 16385 and
    // yields 0.
    return n <= MaxCol ? n : 0;
}

// Inverse of columnNumber. The 1 is taken off before both the remainder and the division because
// there is no zero digit: 28 gives B and leaves 1, which gives A, so "AB"; 26 gives Z and leaves
// 0. A column of 0 or less returns an empty string.
QString columnName(int col) {
    QString s;
    while (col > 0) {
        const int rem = (col - 1) % 26;
        s.prepend(QChar('A' + rem));
        col = (col - 1) / 26;
    }
    return s;
}

QString cellName(int row, int col) { return columnName(col) + QString::number(row); }

// Accepts optional $ markers and surrounding blanks, and writes *row and *col only on success, so
// callers must check the result before reading them. Seven digits at most keep the row within an
// int before it is compared with MaxRow.
bool parseCell(const QString& a1, int* row, int* col) {
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto m = re.match(a1.trimmed());
    if (!m.hasMatch())
        return false;
    const int c = columnNumber(m.captured(1));
    const int r = m.captured(2).toInt();
    if (c < 1 || r < 1 || r > MaxRow)
        return false;
    *row = r;
    *col = c;
    return true;
}

QString Range::toString() const {
    if (top == bottom && left == right)
        return cellName(top, left);
    return cellName(top, left) + QLatin1Char(':') + cellName(bottom, right);
}

// Tries the forms in turn: one cell, whole rows such as "3:5", whole columns such as "B:D", then
// two corner cells. The corners may come in any order, since min and max sort them: "D5:B2"
// becomes top 2, left 2, bottom 5, right 4. *out is left alone when the text is refused.
bool parseRange(const QString& text, Range* out) {
    const QString t = text.trimmed().remove(QLatin1Char('$'));
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() == 1) {
        int r, c;
        if (!parseCell(parts[0], &r, &c))
            return false;
        *out = Range(r, c, r, c);
        return true;
    }
    if (parts.size() != 2)
        return false;
    bool ok1 = false, ok2 = false;
    const int r1 = parts[0].toInt(&ok1), r2 = parts[1].toInt(&ok2);
    // Both halves must be numbers. A mixed text such as "3:B" falls through to the corner parse,
    // which refuses it.
    if (ok1 && ok2) {  // whole rows
        if (r1 < 1 || r2 < 1 || r1 > MaxRow || r2 > MaxRow)
            return false;
        *out = Range(std::min(r1, r2), 1, std::max(r1, r2), MaxCol);
        return true;
    }
    const int c1 = columnNumber(parts[0]), c2 = columnNumber(parts[1]);
    if (c1 > 0 && c2 > 0) {  // whole columns
        *out = Range(1, std::min(c1, c2), MaxRow, std::max(c1, c2));
        return true;
    }
    int ra, ca, rb, cb;
    if (!parseCell(parts[0], &ra, &ca) || !parseCell(parts[1], &rb, &cb))
        return false;
    *out = Range(std::min(ra, rb), std::min(ca, cb), std::max(ra, rb), std::max(ca, cb));
    return true;
}

// Throwing form of parseRange for callers that have no use for a failure flag.
Range range(const QString& text) {
    Range r;
    if (!parseRange(text, &r))
        throw PrintError(QStringLiteral("\"%1\" is not a cell address.").arg(text));
    return r;
}

static void cellOf(const QString& a1, int* row, int* col) {
    if (!parseCell(a1, row, col))
        throw PrintError(QStringLiteral("\"%1\" is not a cell address.").arg(a1));
}

// ---- number formats --------------------------------------------------------------

double dateSerial(const QDateTime& dt) {
    // Building a new QDateTime from the date and time parts drops any UTC offset or zone the value
    // carried, so its clock reading is taken as local time like the epoch. The divisor is the
    // number of milliseconds in a day, which puts the time of day in the fraction.
    return double(SerialEpoch.msecsTo(QDateTime(dt.date(), dt.time()))) / 86400000.0;
}
double dateSerial(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }
QDateTime dateFromSerial(double serial) {
    // Rounding to the nearest millisecond absorbs the error of the binary fraction; cutting it off
    // could show a time one second early.
    const qint64 ms = qint64(std::llround(serial * 86400000.0));
    return SerialEpoch.addMSecs(ms);
}

namespace {

// Splits off the first section of a format and strips colour and condition codes.
QString firstSection(const QString& format, bool negative, bool* hasNegSection) {
    QStringList sections;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        // An escaped character is copied together with its backslash, so an escaped semicolon or
        // quote neither ends the section nor toggles quoting, and later steps can still see that
        // it was escaped.
        if (ch == QLatin1Char('\\') && i + 1 < format.size()) {
            cur += ch;
            cur += format[++i];
            continue;
        }
        if (ch == QLatin1Char(';') && !quoted) {
            sections << cur;
            cur.clear();
            continue;
        }
        cur += ch;
    }
    sections << cur;
    *hasNegSection = sections.size() > 1;
    // Zero uses the first section, as positive values do; sections after the second are never
    // chosen. With "0.00;(0.00)" the value -5 picks "(0.00)".
    QString s = negative && sections.size() > 1 ? sections[1] : sections[0];
    static const QRegularExpression brackets(QStringLiteral("\\[[^\\]]*\\]"));
    s.remove(brackets);
    return s;
}

QString generalNumber(double v) {
    if (std::isnan(v) || std::isinf(v))
        return QStringLiteral("#NUM!");
    // Every digit a double holds for certain (15 significant ones), never an
    // exponent within them: a part number such as 204512345678 or an amount of a
    // lakh crore prints as it was written, not as 2.045123457e+11.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    // Fifteen digits hide binary noise, so 0.1 + 0.2 prints as 0.3. Whole numbers from 1e15
    // upwards also come here and get an exponent.
    return QString::number(v, 'g', 15);
}

QString formatDateTime(double serial, const QString& fmt) {
    const QDateTime dt = dateFromSerial(serial);
    QString out;
    const QString f = fmt;
    const bool ampm = f.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    // Changes only when an unquoted letter code is read, so the colon in "hh:mm" does not make the
    // code forget that hours came just before.
    bool lastWasHour = false;
    for (int i = 0; i < f.size();) {
        const QChar ch = f[i].toLower();
        if (f[i] == QLatin1Char('"')) {
            const int end = f.indexOf(QLatin1Char('"'), i + 1);
            out += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        if (f[i] == QLatin1Char('\\') && i + 1 < f.size()) {
            out += f[i + 1];
            i += 2;
            continue;
        }
        if (f.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += dt.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
            continue;
        }
        // Measures the run of one repeated letter, ignoring case; the length picks the variant, so
        // "d" gives 5, "dd" 05 and "dddd" the full weekday name.
        int n = 1;
        while (i + n < f.size() && f[i + n].toLower() == ch) ++n;
        if (ch == QLatin1Char('y')) {
            out += n <= 2 ? dt.toString(QStringLiteral("yy")) : dt.toString(QStringLiteral("yyyy"));
        } else if (ch == QLatin1Char('d')) {
            static const char* q[] = {"d", "dd", "ddd", "dddd"};
            // The C locale keeps day and month names in English whatever the user's locale. Runs
            // longer than four letters are treated as four so that the table index stays in range.
            out += QLocale::c().toString(dt.date(), QString::fromLatin1(q[std::min(n, 4) - 1]));
        } else if (ch == QLatin1Char('m')) {
            // Minutes right after hours or right before seconds, months otherwise.
            bool minutes = lastWasHour;
            // Looks past separators to the next letter, so in "mm:ss" the m run is read as minutes
            // although no hour came before it.
            int j = i + n;
            while (j < f.size() && !f[j].isLetter()) ++j;
            if (j < f.size() && f[j].toLower() == QLatin1Char('s'))
                minutes = true;
            // Three or more letters always mean a month name, even after hours.
            if (minutes && n <= 2)
                out += QString::number(dt.time().minute()).rightJustified(n, QLatin1Char('0'));
            else {
                static const char* q[] = {"M", "MM", "MMM", "MMMM", "MMMM"};
                out += QLocale::c().toString(dt.date(), QString::fromLatin1(q[std::min(n, 5) - 1]));
            }
        } else if (ch == QLatin1Char('h')) {
            int h = dt.time().hour();
            if (ampm) {
                // Twelve-hour clock: 0 and 12 both show as 12, and 13 shows as 1. This happens
                // only if AM/PM occurs somewhere in the format.
                h %= 12;
                if (h == 0) h = 12;
            }
            out += QString::number(h).rightJustified(std::min(n, 2), QLatin1Char('0'));
        } else if (ch == QLatin1Char('s')) {
            out += QString::number(dt.time().second()).rightJustified(std::min(n, 2), QLatin1Char('0'));
        } else {
            out += f.mid(i, n);
        }
        if (ch.isLetter())
            lastWasHour = ch == QLatin1Char('h');
        i += n;
    }
    return out;
}

} // namespace

// Expects bare digits, without sign or decimal point, because commas are placed by counting
// characters from the right. 1234567 becomes 1,234,567, or 12,34,567 when indian is set.
QString groupDigits(const QString& digits, bool indian) {
    QString out;
    const int n = digits.size();
    if (!indian || n <= 3) {
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                out += QLatin1Char(',');
            out += digits[i];
        }
        return out;
    }
    // Lakh and crore grouping: the last three digits, then pairs.
    const QString head = digits.left(n - 3);
    // For 1234567 the head is 1234; a comma falls where an even number of head digits remains,
    // giving 12,34 before the final ,567 is added.
    for (int i = 0; i < head.size(); ++i) {
        if (i > 0 && (head.size() - i) % 2 == 0)
            out += QLatin1Char(',');
        out += head[i];
    }
    return out + QLatin1Char(',') + digits.right(3);
}

// Scans for the first d, m, y, h or s that is not quoted or escaped. setDateTime uses the answer
// to decide whether a cell's format can stay, and formatNumber uses it to choose between date and
// number output.
bool isDateFormat(const QString& format) {
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        if (ch == QLatin1Char('"')) { quoted = !quoted; continue; }
        if (quoted) continue;
        if (ch == QLatin1Char('\\')) { ++i; continue; }
        if (ch == QLatin1Char('[')) {
            const int end = format.indexOf(QLatin1Char(']'), i);
            if (end < 0) return false;
            // [h], [mm] and [ss] are elapsed-time codes.
            const QString inner = format.mid(i + 1, end - i - 1).toLower();
            if (!inner.isEmpty() && (inner[0] == QLatin1Char('h') || inner[0] == QLatin1Char('m') || inner[0] == QLatin1Char('s')))
                return true;
            i = end;
            continue;
        }
        const QChar l = ch.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y') || l == QLatin1Char('h') || l == QLatin1Char('s'))
            return true;
        // Stops at the exponent letter of a format such as "0.00E+00", so nothing after it can
        // turn the format into a date.
        if (l == QLatin1Char('e')) return false;  // scientific
    }
    return false;
}

// Picks the section for the sign, hands date formats to formatDateTime, and otherwise cuts the
// section into prefix, digit pattern and suffix. The magnitude is scaled, rounded, trimmed or
// padded to the pattern, grouped, and joined again. With "#,##0.00", -1234.5 is scaled to 123450,
// becomes 1234.50, then 1,234.50, and gets its minus last.
QString formatNumber(double value, const QString& format) {
    if (format.isEmpty() || format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return generalNumber(value);
    if (format == QLatin1String("@"))
        return generalNumber(value);
    bool hasNeg = false;
    const QString sec = firstSection(format, value < 0, &hasNeg);
    if (isDateFormat(sec))
        return formatDateTime(value, sec);
    // A separate negative section brings its own sign marks, so no minus is added: "0;(0)" shows
    // -5 as (5).
    const bool showMinus = value < 0 && !hasNeg;
    double v = std::fabs(value);

    // prefix, numeric pattern, suffix
    int first = -1, last = -1;
    // Finds the first and last placeholder outside quotes and escapes. A dot or comma counts only
    // after a placeholder has been seen, so punctuation in the prefix stays literal text.
    bool quoted = false;
    for (int i = 0; i < sec.size(); ++i) {
        const QChar ch = sec[i];
        if (ch == QLatin1Char('"')) { quoted = !quoted; continue; }
        if (quoted) continue;
        if (ch == QLatin1Char('\\')) { ++i; continue; }
        if (ch == QLatin1Char('0') || ch == QLatin1Char('#') || ch == QLatin1Char('?') ||
            ((ch == QLatin1Char('.') || ch == QLatin1Char(',')) && first >= 0)) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // Turns prefix or suffix codes into printed text: quotes vanish, a backslash yields the next
    // character, an underscore and its character become one space, and an asterisk and its fill
    // character are dropped.
    auto literal = [](const QString& s) {
        QString out;
        for (int i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('"')) continue;
            if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) { out += s[++i]; continue; }
            if (s[i] == QLatin1Char('_') && i + 1 < s.size()) { ++i; out += QLatin1Char(' '); continue; }
            if (s[i] == QLatin1Char('*') && i + 1 < s.size()) { ++i; continue; }
            out += s[i];
        }
        return out;
    };
    // A section without placeholders prints just its text, so "\"nil\"" shows nil for any number
    // that selects it.
    if (first < 0)
        return (showMinus ? QStringLiteral("-") : QString()) + literal(sec);
    const QString prefix = literal(sec.left(first));
    const QString suffix = literal(sec.mid(last + 1));
    QString core = sec.mid(first, last - first + 1);
    // 0.125 with "0.0%" becomes 12.5 here; the sign itself is printed as part of the suffix,
    // giving 12.5%.
    if (sec.contains(QLatin1Char('%')))
        v *= 100.0;
    // Trailing commas scale by thousands.
    while (core.endsWith(QLatin1Char(','))) {
        // With "0.0,," the value 2500000 is divided by 1000 twice and prints as 2.5.
        core.chop(1);
        v /= 1000.0;
    }
    // Must follow the removal of the scaling commas; otherwise "0,," would be counted below as a
    // grouped pattern with two commas.
    const int dot = core.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? core : core.left(dot);
    const QString fracPart = dot < 0 ? QString() : core.mid(dot + 1);
    // Every placeholder after the dot allows a decimal, but only the zeros force one to be shown.
    const int maxDec = int(fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#')) + fracPart.count(QLatin1Char('?')));
    const int minDec = int(fracPart.count(QLatin1Char('0')));
    const bool grouping = intPart.contains(QLatin1Char(','));
    // Two or more commas in the integer pattern select lakh grouping: "#,##,##0" prints 1234567 as
    // 12,34,567, while "#,##0" prints 1,234,567.
    const bool indian = grouping && intPart.count(QLatin1Char(',')) >= 2;
    const int minIntDigits = int(intPart.count(QLatin1Char('0')));

    // Rounded half up at the shown decimals after taking the value to 15 significant
    // digits, as a spreadsheet program shows 2.675 as 2.68 although the double is
    // a little below it.
    QString fixed;
    const double scaled = v * std::pow(10.0, maxDec);
    // Below 9e15 the scaled value lies within the range where a double holds every whole number,
    // so the integer route keeps all the digits. Larger values go to plain fixed notation.
    if (scaled < 9e15) {
        // Example: 1.005 * 100 is 100.49999999999999 as a double; at 15 digits it is 100.5, and
        // adding 0.5 and flooring gives 101, shown as 1.01.
        const double at15 = QString::number(scaled, 'g', 15).toDouble();
        // The padding guarantees a digit before the dot: 0.05 at two decimals is 5, padded to 005,
        // and then split into 0.05.
        const QString digits = QString::number(qint64(std::floor(at15 + 0.5))).rightJustified(maxDec + 1, QLatin1Char('0'));
        fixed = maxDec > 0 ? digits.left(digits.size() - maxDec) + QLatin1Char('.') + digits.right(maxDec) : digits;
    } else {
        fixed = QString::number(v, 'f', maxDec);
    }
    // The fraction is split off so that optional zeros can be dropped down to minDec: 1.5 under
    // "0.0##" starts as 1.500 and ends as 1.5.
    QString ip = fixed, fp;
    const int d = fixed.indexOf(QLatin1Char('.'));
    if (d >= 0) {
        ip = fixed.left(d);
        fp = fixed.mid(d + 1);
    }
    while (fp.size() > minDec && fp.endsWith(QLatin1Char('0'))) fp.chop(1);
    // A pattern with no zero before the dot hides a lone zero, so "#.00" shows 0.5 as .50.
    if (ip == QLatin1String("0") && minIntDigits == 0)
        ip.clear();
    while (ip.size() < minIntDigits) ip.prepend(QLatin1Char('0'));
    // Grouping comes after zero padding so that the added zeros are grouped too: 12 under "0,000"
    // becomes 0012 and then 0,012.
    if (grouping)
        ip = groupDigits(ip, indian);
    QString num = ip;
    // The dot stays even when no optional decimals are left, so "0.##" shows 5 as "5.".
    if (maxDec > 0 && (!fp.isEmpty() || dot >= 0))
        num += QLatin1Char('.') + fp;
    // Tests the finished text rather than the value, so -0.004 under "0.00" prints 0.00 and not
    // -0.00.
    const bool isZero = std::all_of(num.cbegin(), num.cend(), [](QChar ch) {
        return ch == QLatin1Char('0') || ch == QLatin1Char('.') || ch == QLatin1Char(',');
    });
    return ((showMinus && !isZero) ? QStringLiteral("-") : QString()) + prefix + num + suffix;
}

// ---- column widths -----------------------------------------------------------------

double columnWidthPoints(double width) {
    // A width of 0 means hidden and must not gain the padding. Example for the rest: 8.43
    // characters give 59 pixels, 64 with padding, and so 48 points.
    if (width <= 0) return 0;
    // A character is the width of a digit of the default font (7 pixels at 96 dpi)
    // plus 5 pixels of padding.
    return (std::floor(width * 7.0 + 0.5) + 5.0) * 0.75;
}

// Inverse of columnWidthPoints apart from its pixel rounding: 48 points are 64 pixels, less 5 is
// 59, and 59 / 7 is about 8.43. Anything below 3.75 points is less than the padding alone and is
// clamped to 0.
double columnWidthFromPoints(double points) {
    if (points <= 0) return 0;
    return std::max(0.0, (points / 0.75 - 5.0) / 7.0);
}

// ---- sheet --------------------------------------------------------------------------

void Sheet::checkCell(int row, int col) {
    if (row < 1 || col < 1 || row > MaxRow || col > MaxCol)
        throw PrintError(QStringLiteral("Cell (%1, %2) is outside the sheet.").arg(row).arg(col));
}

void Sheet::checkBounded(const Range& r) {
    // Formatting can create a cell for each position in the range, so whole columns (1048576 rows)
    // and whole rows (16384 columns) are refused before memory fills up.
    if (!r.isValid() || r.rowCount() > 100000 || r.colCount() > 1000)
        throw PrintError(QStringLiteral("The range %1 is too large to format.").arg(r.toString()));
}

// Creates the cell if it is missing, so use cell() for plain reads. Do not keep the reference
// across insertRows or deleteRows, because shiftRows moves the cells into a new map.
Cell& Sheet::cellAt(int row, int col) {
    checkCell(row, col);
    return m_cells[key(row, col)];
}

// Returns null for a position that was never written or formatted, and unlike cellAt does not add
// one.
const Cell* Sheet::cell(int row, int col) const {
    const auto it = m_cells.find(key(row, col));
    return it == m_cells.end() ? nullptr : &it->second;
}

void Sheet::setText(int row, int col, const QString& text) {
    Cell& c = cellAt(row, col);
    // Empty text removes the value but keeps the cell and its format.
    if (text.isEmpty()) {
        c.kind = ValueKind::Empty;
        c.text.clear();
        return;
    }
    c.kind = ValueKind::Text;
    c.text = text;
    // A line break inside a cell shows as a new line, as a spreadsheet program
    // turns on wrapping when a value with a line feed is written.
    if (text.contains(QLatin1Char('\n')))
        c.format.wrap = true;
}

void Sheet::setNumber(int row, int col, double value) {
    Cell& c = cellAt(row, col);
    c.kind = ValueKind::Number;
    c.number = value;
    c.text.clear();
}

void Sheet::setNumber(int row, int col, const Decimal& value) {
    // The check comes first, so a refused value leaves the cell as it was.
    if (!value.isValid())
        throw PrintError(QStringLiteral("Cell %1: %2").arg(cellName(row, col), value.refusal()));
    setNumber(row, col, value.toDouble());
}

// Midnight is what makes setDateTime choose the format without a time. An invalid date gives an
// invalid QDateTime, which clears the cell.
void Sheet::setDate(int row, int col, const QDate& date) { setDateTime(row, col, QDateTime(date, QTime(0, 0))); }

void Sheet::setDateTime(int row, int col, const QDateTime& dt) {
    if (!dt.isValid()) {
        clearValue(row, col);
        return;
    }
    Cell& c = cellAt(row, col);
    c.kind = ValueKind::Date;
    c.number = dateSerial(dt);
    c.text.clear();
    // A date format chosen earlier is respected. An empty or purely numeric format is replaced,
    // since the serial would otherwise print as a plain number.
    if (c.format.numberFormat.isEmpty() || !isDateFormat(c.format.numberFormat))
        c.format.numberFormat = dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                         : QStringLiteral("dd/mm/yyyy hh:mm");
}

// Numeric types all pass through double, so integers beyond 2^53 may lose their last digits. Types
// not listed, bool among them, are stored as their string form.
void Sheet::setValue(int row, int col, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType: clearValue(row, col); return;
    case QMetaType::QDate: setDate(row, col, v.toDate()); return;
    case QMetaType::QDateTime: setDateTime(row, col, v.toDateTime()); return;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::Short:
        setNumber(row, col, v.toDouble());
        return;
    default: setText(row, col, v.toString()); return;
    }
}

// Appends to the displayed text, so a number cell turns into a text cell: 5 with format "0.00"
// plus " kg" becomes the text "5.00 kg".
void Sheet::appendText(int row, int col, const QString& text) { setText(row, col, this->text(row, col) + text); }

// Keeps the cell's format and does not create a cell where there is none.
void Sheet::clearValue(int row, int col) {
    const auto it = m_cells.find(key(row, col));
    if (it == m_cells.end()) return;
    it->second.kind = ValueKind::Empty;
    it->second.text.clear();
    it->second.number = 0;
}

void Sheet::clearValues(const Range& r) {
    // Walks the existing cells rather than the range, so clearing whole rows or columns needs no
    // size limit.
    for (auto& [k, c] : m_cells) {
        if (r.contains(int(k >> 32), int(k & 0xffffffffu))) {
            c.kind = ValueKind::Empty;
            c.text.clear();
            c.number = 0;
        }
    }
}

// The A1 overloads resolve the address through cellOf, which throws on bad text, and then call the
// row and column versions.
void Sheet::setText(const QString& a1, const QString& text) { int r, c; cellOf(a1, &r, &c); setText(r, c, text); }
void Sheet::setNumber(const QString& a1, double value) { int r, c; cellOf(a1, &r, &c); setNumber(r, c, value); }
void Sheet::setNumber(const QString& a1, const Decimal& value) { int r, c; cellOf(a1, &r, &c); setNumber(r, c, value); }
void Sheet::setDate(const QString& a1, const QDate& date) { int r, c; cellOf(a1, &r, &c); setDate(r, c, date); }
void Sheet::setValue(const QString& a1, const QVariant& value) { int r, c; cellOf(a1, &r, &c); setValue(r, c, value); }
void Sheet::appendText(const QString& a1, const QString& text) { int r, c; cellOf(a1, &r, &c); appendText(r, c, text); }
QVariant Sheet::value(const QString& a1) const { int r, c; cellOf(a1, &r, &c); return value(r, c); }
QString Sheet::text(const QString& a1) const { int r, c; cellOf(a1, &r, &c); return text(r, c); }

QVariant Sheet::value(int row, int col) const {
    const Cell* c = cell(row, col);
    if (!c) return {};
    switch (c->kind) {
    case ValueKind::Empty: return {};
    case ValueKind::Text: return c->text;
    case ValueKind::Number: return c->number;
    // Dates come back as QDateTime even if they were written with setDate.
    case ValueKind::Date: return dateFromSerial(c->number);
    }
    return {};
}

QString Sheet::text(int row, int col) const {
    const Cell* c = cell(row, col);
    if (!c) return {};
    switch (c->kind) {
    case ValueKind::Empty: return {};
    case ValueKind::Text: return c->text;
    case ValueKind::Number:
    // Dates and numbers share this path; formatNumber recognises a date by the cell's format, not
    // by its kind.
    case ValueKind::Date: return formatNumber(c->number, c->format.numberFormat);
    }
    return {};
}

// Replaces the whole font, so it overwrites what setBold, setFontSize and the other
// single-property setters did before it.
void Sheet::setFont(const Range& r, const Font& font) { formatRange(r, [&](CellFormat& f) { f.font = font; }); }
void Sheet::setBold(const Range& r, bool on) { formatRange(r, [&](CellFormat& f) { f.font.bold = on; }); }
void Sheet::setItalic(const Range& r, bool on) { formatRange(r, [&](CellFormat& f) { f.font.italic = on; }); }
void Sheet::setUnderline(const Range& r, bool on) { formatRange(r, [&](CellFormat& f) { f.font.underline = on; }); }
void Sheet::setFontSize(const Range& r, double size) { formatRange(r, [&](CellFormat& f) { f.font.size = size; }); }
void Sheet::setFontName(const Range& r, const QString& name) { formatRange(r, [&](CellFormat& f) { f.font.name = name; }); }
void Sheet::setFontColor(const Range& r, const QColor& color) { formatRange(r, [&](CellFormat& f) { f.font.color = color; }); }
void Sheet::setFill(const Range& r, const QColor& color) { formatRange(r, [&](CellFormat& f) { f.fill = color; }); }
void Sheet::setAlignment(const Range& r, HAlign h, VAlign v) {
    formatRange(r, [&](CellFormat& f) { f.hAlign = h; f.vAlign = v; });
}
void Sheet::setWrap(const Range& r, bool wrap) { formatRange(r, [&](CellFormat& f) { f.wrap = wrap; }); }
void Sheet::setNumberFormat(const Range& r, const QString& fmt) { formatRange(r, [&](CellFormat& f) { f.numberFormat = fmt; }); }

// Touches only the edges named in the bit mask and leaves the others as they are. An inner line is
// stored on both neighbours: for B2:C2 with EdgeInsideV, B2 gets a right border and C2 a left one.
void Sheet::setBorders(const Range& r, quint8 edges, BorderStyle style) {
    checkBounded(r);
    for (int row = r.top; row <= r.bottom; ++row) {
        for (int col = r.left; col <= r.right; ++col) {
            CellFormat& f = cellAt(row, col).format;
            if ((col == r.left && (edges & EdgeLeft)) || (col > r.left && (edges & EdgeInsideV))) f.left = style;
            if ((col == r.right && (edges & EdgeRight)) || (col < r.right && (edges & EdgeInsideV))) f.right = style;
            if ((row == r.top && (edges & EdgeTop)) || (row > r.top && (edges & EdgeInsideH))) f.top = style;
            if ((row == r.bottom && (edges & EdgeBottom)) || (row < r.bottom && (edges & EdgeInsideH))) f.bottom = style;
        }
    }
}

void Sheet::setColumnWidth(int col, double width) { checkCell(1, col); m_colWidths[col] = std::max(0.0, width); }
void Sheet::setColumnWidths(int first, int last, double width) { for (int c = first; c <= last; ++c) setColumnWidth(c, width); }
double Sheet::columnWidth(int col) const { return m_colWidths.value(col, m_defaultColWidth); }
void Sheet::setRowHeight(int row, double height) { checkCell(row, 1); m_rowHeights[row] = std::max(0.0, height); }
// -1 means that no height was set for the row, which differs from 0, a hidden row.
double Sheet::rowHeight(int row) const { return m_rowHeights.value(row, -1); }

void Sheet::hideRows(int first, int last, bool hidden) {
    for (int r = first; r <= last; ++r) {
        if (hidden) m_hiddenRows.insert(r);
        else m_hiddenRows.remove(r);
    }
}
void Sheet::hideColumns(int first, int last, bool hidden) {
    for (int c = first; c <= last; ++c) {
        if (hidden) m_hiddenCols.insert(c);
        else m_hiddenCols.remove(c);
    }
}
// A height of 0 hides a row as well, so hideRows with hidden set to false does not bring such a
// row back; it needs a new height.
bool Sheet::isRowHidden(int row) const { return m_hiddenRows.contains(row) || m_rowHeights.value(row, -1) == 0; }
bool Sheet::isColumnHidden(int col) const { return m_hiddenCols.contains(col) || columnWidth(col) == 0; }

// Moves what is stored at row from and below by the given number of rows, negative for upwards.
// Before an upward shift the caller must have emptied the rows being closed.
void Sheet::shiftRows(int from, int by) {
    if (by == 0) return;
    auto moved = [&](int r) { return r >= from ? r + by : r; };
    std::map<quint64, Cell> cells;
    for (auto& [k, c] : m_cells) {
        const int r = int(k >> 32), col = int(k & 0xffffffffu);
        const int nr = moved(r);
        // emplace keeps the entry already present when two cells land on the same key. Cells
        // pushed outside the sheet are dropped.
        if (nr >= 1 && nr <= MaxRow) cells.emplace(key(nr, col), std::move(c));
    }
    m_cells.swap(cells);
    QMap<int, double> heights;
    for (auto it = m_rowHeights.cbegin(); it != m_rowHeights.cend(); ++it) heights.insert(moved(it.key()), it.value());
    m_rowHeights = heights;
    QSet<int> hidden;
    for (int r : std::as_const(m_hiddenRows)) hidden.insert(moved(r));
    m_hiddenRows = hidden;
    for (Range& m : m_merges) {
        m.top = moved(m.top);
        m.bottom = moved(m.bottom);
    }
    // The shift does not change the order of the breaks, so the list stays sorted as addRowBreak
    // left it.
    for (int& b : m_rowBreaks) b = moved(b);
    for (TextBox& t : m_textBoxes) {
        t.anchor.top = moved(t.anchor.top);
        t.anchor.bottom = moved(t.anchor.bottom);
    }
}

void Sheet::insertRows(int at, int count) {
    if (count <= 0) return;
    checkCell(at, 1);
    // A merge or text box that spans the insertion point grows with it.
    for (Range& m : m_merges)
        if (m.top < at && m.bottom >= at) m.bottom += count;
    for (TextBox& t : m_textBoxes)
        if (t.anchor.top < at && t.anchor.bottom >= at) t.anchor.bottom += count;
    // The filter range, the frozen rows and the rows repeated on every page move
    // with their rows, as a spreadsheet program moves them: a heading row pushed
    // down keeps its filter, its freeze and its repetition.
    auto moveSpan = [&](int& top, int& bottom) {
        // shiftRows does not touch the filter, title or frozen rows, so their whole move happens
        // here. A filter on rows 1 to 10 with two rows inserted at 5 grows to 1 to 12; inserted at
        // 1, it moves to 3 to 12.
        if (top >= at) {
            top += count;
            bottom += count;
        } else if (bottom >= at) {
            bottom += count;
        }
    };
    if (m_autoFilter.isValid()) moveSpan(m_autoFilter.top, m_autoFilter.bottom);
    if (m_page.titleRowFirst > 0) moveSpan(m_page.titleRowFirst, m_page.titleRowLast);
    // With three frozen rows, an insertion at row 3 extends the freeze, while one at row 4 falls
    // below it and changes nothing.
    if (m_freezeRows >= at) m_freezeRows += count;
    shiftRows(at, count);
}

void Sheet::deleteRows(int first, int last) {
    if (last < first) return;
    const int n = last - first + 1;
    // The deleted rows' cells must go before shiftRows runs, or they would hold the keys that the
    // rows moving up need.
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        const int r = int(it->first >> 32);
        it = (r >= first && r <= last) ? m_cells.erase(it) : std::next(it);
    }
    for (int r = first; r <= last; ++r) {
        m_rowHeights.remove(r);
        m_hiddenRows.remove(r);
    }
    m_merges.removeIf([&](const Range& m) { return m.top >= first && m.bottom <= last; });
    m_rowBreaks.removeIf([&](int b) { return b >= first && b <= last; });
    m_textBoxes.removeIf([&](const TextBox& t) { return t.anchor.top >= first && t.anchor.bottom <= last; });
    // Rows after the gap close it: deleting 4 to 6 moves row 7 to row 4.
    shiftRows(last + 1, -n);
}

// Inserts a copy of the rows at dest, with their values, formats, heights, hidden state and the
// merges that lie fully inside. Text boxes and page breaks are not copied.
void Sheet::copyRows(int first, int last, int dest) {
    if (last < first) throw PrintError(QStringLiteral("Rows %1:%2 are not a range.").arg(first).arg(last));
    checkCell(first, 1);
    checkCell(dest, 1);
    const int n = last - first + 1;
    // Take the copy before inserting, since the source may lie below dest.
    std::vector<std::pair<quint64, Cell>> cells;
    // Column 0 sorts before any real column, so lower_bound lands on the first stored cell of the
    // first row, and the walk ends once the row passes last.
    for (auto it = m_cells.lower_bound(key(first, 0)); it != m_cells.end() && int(it->first >> 32) <= last; ++it)
        cells.emplace_back(it->first, it->second);
    QMap<int, double> heights;
    QSet<int> hidden;
    for (int r = first; r <= last; ++r) {
        // Heights and hidden flags are kept as offsets from first, so they can be placed relative
        // to dest whatever the insertion does to the source rows.
        if (m_rowHeights.contains(r)) heights.insert(r - first, m_rowHeights.value(r));
        if (m_hiddenRows.contains(r)) hidden.insert(r - first);
    }
    QList<Range> merges;
    for (const Range& m : m_merges)
        if (m.top >= first && m.bottom <= last) merges << m;
    insertRows(dest, n);
    for (auto& [k, c] : cells) {
        const int r = int(k >> 32) - first + dest;
        m_cells[key(r, int(k & 0xffffffffu))] = c;
    }
    for (auto it = heights.cbegin(); it != heights.cend(); ++it) m_rowHeights[dest + it.key()] = it.value();
    for (int r : std::as_const(hidden)) m_hiddenRows.insert(dest + r);
    // These are the merges as they stood before the insertion, so dest - first is the right
    // distance: rows 2 to 3 copied from 2 to 10 land on 10 to 11.
    for (Range m : merges) {
        const int off = dest - first;
        m.top += off;
        m.bottom += off;
        m_merges << m;
    }
}

void Sheet::merge(const Range& r) {
    if (!r.isValid()) throw PrintError(QStringLiteral("Cannot merge an invalid range."));
    // Removes each merge that shares a cell with the new one. Two rectangles are apart only if one
    // ends above, below, left or right of the other. mergeAt relies on this when it returns the
    // first hit.
    m_merges.removeIf([&](const Range& m) {
        return !(m.bottom < r.top || m.top > r.bottom || m.right < r.left || m.left > r.right);
    });
    m_merges << r;
}

// Needs the exact merged range; one that merely overlaps is left in place.
void Sheet::unmerge(const Range& r) { m_merges.removeAll(r); }

Range Sheet::mergeAt(int row, int col) const {
    for (const Range& m : m_merges)
        if (m.contains(row, col)) return m;
    return {};
}

void Sheet::addRowBreak(int row) {
    // Nothing comes before row 1, so a break there is ignored, as is a duplicate. The list is kept
    // in ascending order.
    if (row > 1 && !m_rowBreaks.contains(row)) {
        m_rowBreaks << row;
        std::sort(m_rowBreaks.begin(), m_rowBreaks.end());
    }
}

void Sheet::addColumnBreak(int col) {
    if (col > 1 && !m_colBreaks.contains(col)) {
        m_colBreaks << col;
        std::sort(m_colBreaks.begin(), m_colBreaks.end());
    }
}

// Names are unique without regard to case, because findTextBox compares them that way. The
// returned reference points into the list and may dangle after another box is added or removed.
TextBox& Sheet::addTextBox(const QString& name, const Range& anchor, const QString& text) {
    if (findTextBox(name)) throw PrintError(QStringLiteral("The sheet already has a text box %1.").arg(name));
    TextBox t;
    t.name = name;
    t.anchor = anchor;
    t.text = text;
    m_textBoxes << t;
    return m_textBoxes.last();
}

TextBox* Sheet::findTextBox(const QString& name) {
    for (TextBox& t : m_textBoxes)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

const TextBox* Sheet::findTextBox(const QString& name) const { return const_cast<Sheet*>(this)->findTextBox(name); }

TextBox& Sheet::textBox(const QString& name) {
    TextBox* t = findTextBox(name);
    if (!t) throw PrintError(QStringLiteral("The sheet \"%1\" has no text box \"%2\".").arg(m_name, name));
    return *t;
}

void Sheet::setTextBoxText(const QString& name, const QString& text) { textBox(name).text = text; }

QString Sheet::textBoxText(const QString& name) const { return const_cast<Sheet*>(this)->textBox(name).text; }

void Sheet::deleteTextBox(const QString& name) {
    TextBox& t = textBox(name);
    // The name is copied because t refers to an element of the list that removeIf is about to
    // shift and destroy.
    const QString n = t.name;
    m_textBoxes.removeIf([&](const TextBox& b) { return b.name == n; });
}

// Cells that hold neither a value nor a format of their own do not count, so cleared cells do not
// stretch the sheet. Merges and text boxes count even over blank cells. Returns 0 for an empty
// sheet.
int Sheet::lastRow() const {
    int last = 0;
    for (const auto& [k, c] : m_cells)
        if (c.kind != ValueKind::Empty || !c.format.isDefault()) last = std::max(last, int(k >> 32));
    for (const Range& m : m_merges) last = std::max(last, m.bottom);
    for (const TextBox& t : m_textBoxes) last = std::max(last, t.anchor.bottom);
    return last;
}

int Sheet::lastColumn() const {
    int last = 0;
    for (const auto& [k, c] : m_cells)
        if (c.kind != ValueKind::Empty || !c.format.isDefault()) last = std::max(last, int(k & 0xffffffffu));
    for (const Range& m : m_merges) last = std::max(last, m.right);
    for (const TextBox& t : m_textBoxes) last = std::max(last, t.anchor.right);
    return last;
}

// ---- workbook --------------------------------------------------------------------------

Workbook::Workbook(const Workbook& o)
    : source(o.source), name(o.name), defaultFont(o.defaultFont), defaultRowHeight(o.defaultRowHeight), m_active(o.m_active) {
    // Each sheet is cloned, so the copy shares no sheet with its source and either can be changed
    // alone.
    for (const auto& s : o.m_sheets) m_sheets.push_back(std::make_unique<Sheet>(*s));
}

Workbook& Workbook::operator=(const Workbook& o) {
    if (this != &o) {
        // The copy is built first, so an exception while copying leaves this workbook unchanged.
        // The next line needs the move assignment operator; without one it would call this
        // function again without end.
        Workbook copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Sheet* Workbook::sheet(int index) { return index >= 0 && index < sheetCount() ? m_sheets[size_t(index)].get() : nullptr; }
const Sheet* Workbook::sheet(int index) const { return index >= 0 && index < sheetCount() ? m_sheets[size_t(index)].get() : nullptr; }

int Workbook::indexOf(const QString& n) const {
    for (int i = 0; i < sheetCount(); ++i)
        if (m_sheets[size_t(i)]->name().compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int Workbook::indexOfOrThrow(const QString& n) const {
    const int i = indexOf(n);
    if (i < 0) throw PrintError(QStringLiteral("The workbook has no sheet \"%1\".").arg(n));
    return i;
}

// An unknown name gives index -1, which the index version turns into a null pointer. Use
// sheetNamed to get an exception instead.
Sheet* Workbook::sheet(const QString& n) { return sheet(indexOf(n)); }
const Sheet* Workbook::sheet(const QString& n) const { return sheet(indexOf(n)); }
Sheet& Workbook::sheetNamed(const QString& n) { return *sheet(indexOfOrThrow(n)); }

QString Workbook::uniqueSheetName(const QString& wanted) const {
    QString base = wanted.trimmed().isEmpty() ? QStringLiteral("Sheet%1").arg(sheetCount() + 1) : wanted.trimmed();
    if (indexOf(base) < 0) return base;
    static const QRegularExpression numbered(QStringLiteral("^(.*) \\((\\d+)\\)$"));
    const auto m = numbered.match(base);
    // An existing counter is stripped so that counters do not pile up: with "Bill" and "Bill (2)"
    // present, asking for "Bill (2)" gives "Bill (3)" and not "Bill (2) (2)".
    const QString stem = m.hasMatch() ? m.captured(1) : base;
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(stem).arg(n);
        if (indexOf(candidate) < 0) return candidate;
    }
}

Sheet& Workbook::addSheet(const QString& n) {
    // The sheet may get another name than the one asked for, so read it back from the result. The
    // reference survives later additions, since the vector moves pointers and not sheets.
    m_sheets.push_back(std::make_unique<Sheet>(uniqueSheetName(n)));
    return *m_sheets.back();
}

Sheet& Workbook::copySheet(int index, int insertAt) {
    const Sheet* src = sheet(index);
    if (!src) throw PrintError(QStringLiteral("The workbook has no sheet %1.").arg(index + 1));
    auto copy = std::make_unique<Sheet>(*src);
    copy->setName(uniqueSheetName(src->name()));
    // A negative or too large position means the end of the workbook.
    if (insertAt < 0 || insertAt > sheetCount()) insertAt = sheetCount();
    auto it = m_sheets.insert(m_sheets.begin() + insertAt, std::move(copy));
    // Keeps the same sheet active when the copy lands at or before it: with index 2 active,
    // inserting at 1 makes it 3.
    if (insertAt <= m_active && sheetCount() > 1) ++m_active;
    return **it;
}

void Workbook::deleteSheet(int index) {
    if (!sheet(index)) throw PrintError(QStringLiteral("The workbook has no sheet %1.").arg(index + 1));
    m_sheets.erase(m_sheets.begin() + index);
    // Pulls the index back when the last position is gone. In an emptied workbook it becomes 0,
    // and activeSheet checks for that case itself.
    if (m_active >= sheetCount()) m_active = std::max(0, sheetCount() - 1);
}

void Workbook::appendSheet(const Sheet& s) {
    auto copy = std::make_unique<Sheet>(s);
    copy->setName(uniqueSheetName(s.name()));
    m_sheets.push_back(std::move(copy));
}

void Workbook::appendSheets(const Workbook& other) {
    // The argument must be a different workbook, because appendSheet grows the vector of this one
    // while the loop walks the other's.
    for (const auto& s : other.m_sheets) appendSheet(*s);
}

void Workbook::setActive(int index) {
    if (!sheet(index)) throw PrintError(QStringLiteral("The workbook has no sheet %1.").arg(index + 1));
    m_active = index;
}

Sheet& Workbook::activeSheet() {
    // With no sheets, index 0 would read past the end of the vector, so this check must come
    // first.
    if (m_sheets.empty()) throw PrintError(QStringLiteral("The workbook has no sheets."));
    return *m_sheets[size_t(m_active)];
}

const Sheet& Workbook::activeSheet() const { return const_cast<Workbook*>(this)->activeSheet(); }

} // namespace velto::print
