/*
 * Turns .xlsx and .xls workbooks into plain text grids. WorkbookReader::open picks a backend by
 * the file's first bytes and keeps it only once it has opened: XlsxImpl unzips and parses the XML
 * parts itself, XlsImpl goes through freexl. open() gathers what every sheet shares (names, and
 * for .xlsx the shared strings and date styles), so it must succeed before readSheet, which builds
 * one SheetData at a time. Both backends pass numbers and dates through the same helpers, so
 * either format gives text of the same shape. readUploadSheet wraps the whole sequence and shows
 * the error.
 */
#include "core/print/workbookreader.h"

#include "core/platform/messages.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>
#include <freexl.h>
#include <minizip/unzip.h>

namespace velto {

// Row and column count from 1, while the lists count from 0. Rows are stored ragged, ending at
// their last non-empty cell, so a position past the end is an ordinary blank and gives an empty
// string.
QString SheetData::cell(int row, int col) const {
    if (row < 1 || row > rows.size()) return {};
    const QStringList& r = rows[row - 1];
    return col >= 1 && col <= r.size() ? r[col - 1] : QString();
}

// Five blank rows in a row end the data, and a row is blank when its first 20 columns are empty;
// text further right does not count. With data in rows 1 to 10, the run is complete at r = 15 and
// the result is 10. Gaps of up to four blank rows stay inside the count, and an empty sheet gives
// 0 at r = 5.
int uploadRowCount(const SheetData& sheet) {
    int blanks = 0;
    for (int r = 1; r <= 65536; ++r) {
        bool blank = true;
        for (int c = 1; c <= 20 && blank; ++c)
            if (!sheet.cell(r, c).isEmpty()) blank = false;
        blanks = blank ? blanks + 1 : 0;
        if (blanks == 5) return r - 5;
    }
    // Reached only when no run of five was met; blanks then holds the 0 to 4 blank rows at the
    // very end, which are not counted.
    return 65536 - blanks;
}

namespace {

// Whole numbers go through qint64 so that long codes print as plain digits, without an exponent;
// the 1e17 bound keeps the cast well inside qint64's range. Other values get the fewest digits
// that read back as the same double, so 0.1 stays "0.1".
QString shortestNumber(double d) {
    if (std::isnan(d) || std::isinf(d)) return QStringLiteral("#NUM!");
    if (d == std::floor(d) && std::fabs(d) < 1e17) return QString::number(qint64(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// A time of exactly midnight is taken as "no time given" and left out, so a cell holding a date
// alone does not end in 00:00:00.
QString dateText(const QDateTime& dt) {
    if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// A serial counts days, with the time of day as its fraction. Negative values are no date and stay
// numbers; a value between 0 and 1 has no day part and prints as a time alone: 0.5 is 43200000 ms,
// so "12:00:00".
QString serialText(double serial, bool date1904) {
    if (serial < 0) return shortestNumber(serial);
    if (serial < 1 && serial > 0) {
        const qint64 ms = qint64(std::llround(serial * 86400000.0));
        return QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("HH:mm:ss"));
    }
    // Day 0 is 30 December 1899, not the 31st, because spreadsheet serials count a 29 February
    // 1900 that never existed; with this base, serial 61 falls on 1 March 1900 as it does there.
    // Workbooks flagged date1904 count from 1 January 1904 instead.
    const QDateTime base(date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), QTime(0, 0));
    // Seconds are rounded, as a spreadsheet program shows them.
    const qint64 secs = qint64(std::llround(serial * 86400.0));
    return dateText(base.addSecs(secs));
}

// Built-in formats are known by number alone and normally have no format code in the styles part,
// so dateFormatCode never gets to see them.
bool builtInDateFormat(int id) { return (id >= 14 && id <= 22) || (id >= 45 && id <= 47); }

// The first telling character decides: a date or time letter means a date, a digit placeholder or
// "e" means a number. "dd/mm/yyyy" is settled at its first d, "#,##0" at its #, and "General" at
// its first e. A code with none of these is not a date.
bool dateFormatCode(const QString& code) {
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        // Literal text must not be searched for date letters: in "Paid" 0 the quoted d is passed
        // over and the 0 makes it a number. The three characters tested below likewise take the
        // next character with them, so that one is skipped too.
        if (ch == QLatin1Char('"')) { quoted = !quoted; continue; }
        if (quoted) continue;
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) { ++i; continue; }
        // Brackets hold either an elapsed time, such as [h] or [mm], which makes the format a
        // date, or a modifier such as [Red] or [$-409], which is jumped over so that the d in Red
        // does not count.
        if (ch == QLatin1Char('[')) {
            const int end = code.indexOf(QLatin1Char(']'), i);
            if (end < 0) return false;
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            if (!inner.isEmpty() && QStringLiteral("hms").contains(inner[0])) return true;
            i = end;
            continue;
        }
        const QChar l = ch.toLower();
        if (QStringLiteral("dmyhs").contains(l)) return true;
        if (l == QLatin1Char('e') || ch == QLatin1Char('0') || ch == QLatin1Char('#')) return false;
    }
    return false;
}

// "AB12" -> column 28 (row ignored)
int columnOfRef(QStringView ref) {
    // Letters act as base-26 digits with A = 1, in either case: for AB, 1 * 26 + 2. A reference
    // without leading letters gives 0, which readSheet's col >= 1 test then drops.
    int col = 0;
    for (QChar ch : ref) {
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) col = col * 26 + (ch.unicode() - 'A' + 1);
        else if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) col = col * 26 + (ch.unicode() - 'a' + 1);
        else break;
    }
    return col;
}

// Compares the local name, without a namespace prefix, so r:id is found as "id". A missing
// attribute gives an empty view, the same as an empty value. Callers turn what they keep beyond
// the current element into a QString.
QStringView attr(const QXmlStreamAttributes& a, QLatin1String name) {
    for (const QXmlStreamAttribute& at : a)
        if (at.name() == name) return at.value();
    return {};
}

} // namespace

// What the two formats have in common. Both implementations of readSheet take a 0-based index,
// build the sheet in a local and move it into *out at the end, so a failed read leaves *out as it
// was.
class WorkbookReader::Impl {
public:
    virtual ~Impl() = default;
    virtual QStringList sheetNames() const = 0;
    virtual bool readSheet(int index, SheetData* out, QString* error) = 0;
};

namespace {

// Largest size, once unpacked, that a single zip part may have. entry() tests it twice: on the
// size the archive declares, and on the bytes really produced, as the two can differ.
constexpr qint64 MaxEntry = 512LL * 1024 * 1024;

// Reads the zip parts whole and parses them as streams. The zip handle stays open for the object's
// life because sheets are fetched only when asked for, and the destructor closes it, also after an
// open() that failed halfway.
class XlsxImpl : public WorkbookReader::Impl {
public:
    ~XlsxImpl() override {
        if (m_zip) unzClose(m_zip);
    }

    bool open(const QString& path, QString* error) {
        m_path = path;
        const QByteArray file = QFile::encodeName(path);
        m_zip = unzOpen64(file.constData());
        if (!m_zip) return fail(error, QStringLiteral("its zip structure is broken"));
        QByteArray workbook, rels;
        if (!entry(QStringLiteral("xl/workbook.xml"), &workbook, error)) return false;
        if (!entry(QStringLiteral("xl/_rels/workbook.xml.rels"), &rels, error)) return false;

        // The relationships are read before the workbook part because a sheet there carries only
        // an id, which this table turns into the name of its part. The two paths below are
        // defaults for a list that names no such part.
        QHash<QString, QString> targets;
        QString sharedPath = QStringLiteral("xl/sharedStrings.xml"), stylesPath = QStringLiteral("xl/styles.xml");
        {
            QXmlStreamReader x(rels);
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == QLatin1String("Relationship")) {
                    const QString id = attr(x.attributes(), QLatin1String("Id")).toString();
                    QString target = attr(x.attributes(), QLatin1String("Target")).toString();
                    const QString type = attr(x.attributes(), QLatin1String("Type")).toString();
                    // Targets are relative to xl/ unless they start with a slash:
                    // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both become
                    // "xl/worksheets/sheet1.xml", the form in which zip entries are named.
                    target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
                    targets.insert(id, target);
                    if (type.endsWith(QLatin1String("/sharedStrings"))) sharedPath = target;
                    if (type.endsWith(QLatin1String("/styles"))) stylesPath = target;
                }
            }
            if (x.hasError()) return fail(error, QStringLiteral("its list of parts is not readable"));
        }
        {
            QXmlStreamReader x(workbook);
            while (!x.atEnd()) {
                x.readNext();
                if (!x.isStartElement()) continue;
                if (x.name() == QLatin1String("workbookPr")) {
                    const QStringView v = attr(x.attributes(), QLatin1String("date1904"));
                    m_date1904 = v == QLatin1String("1") || v == QLatin1String("true");
                } else if (x.name() == QLatin1String("sheet")) {
                    const QString name = attr(x.attributes(), QLatin1String("name")).toString();
                    const QString id = attr(x.attributes(), QLatin1String("id")).toString();
                    m_names << name;
                    // An id without a relationship adds an empty string, which keeps m_parts in
                    // step with m_names. The workbook still opens, and readSheet refuses just that
                    // sheet.
                    m_parts << targets.value(id);
                }
            }
            if (x.hasError()) return fail(error, QStringLiteral("its workbook part is not readable"));
        }
        if (m_names.isEmpty()) return fail(error, QStringLiteral("it has no sheets"));

        QByteArray shared;
        // Both this part and the styles are optional, as a workbook of plain numbers needs
        // neither, so absence is no error. Shared strings that are present but unreadable fail the
        // open, since cells refer to them by position.
        if (has(sharedPath)) {
            if (!entry(sharedPath, &shared, error)) return false;
            if (!readSharedStrings(shared)) return fail(error, QStringLiteral("its shared strings are not readable"));
        }
        QByteArray styles;
        if (has(stylesPath)) {
            if (!entry(stylesPath, &styles, error)) return false;
            readStyles(styles);
        }
        return true;
    }

    QStringList sheetNames() const override { return m_names; }

    // Walks the sheet's XML once, holding the current cell's type, style and text until its
    // closing tag, where cellText turns them into the final string.
    bool readSheet(int index, SheetData* out, QString* error) override {
        if (index < 0 || index >= m_names.size() || m_parts[index].isEmpty())
            return fail(error, QStringLiteral("it has no sheet %1").arg(index + 1));
        QByteArray xml;
        if (!entry(m_parts[index], &xml, error)) return false;
        SheetData data;
        data.name = m_names[index];
        QXmlStreamReader x(xml);
        int row = 0, col = 0, style = -1;
        QString typeStr, value, inlineText;
        bool inCell = false, inValue = false, inInline = false, inPhonetic = false, inT = false;
        while (!x.atEnd()) {
            switch (x.readNext()) {
            case QXmlStreamReader::StartElement: {
                const QStringView n = x.name();
                if (n == QLatin1String("row")) {
                    const QStringView r = attr(x.attributes(), QLatin1String("r"));
                    // The r attribute is optional on rows and cells; without it, each follows the
                    // one before. That is why col restarts at 0 with every row.
                    row = r.isEmpty() ? row + 1 : r.toInt();
                    col = 0;
                } else if (n == QLatin1String("c")) {
                    const QXmlStreamAttributes a = x.attributes();
                    const QStringView ref = attr(a, QLatin1String("r"));
                    col = ref.isEmpty() ? col + 1 : columnOfRef(ref);
                    typeStr = attr(a, QLatin1String("t")).toString();
                    const QStringView s = attr(a, QLatin1String("s"));
                    style = s.isEmpty() ? -1 : s.toInt();
                    value.clear();
                    inlineText.clear();
                    inCell = true;
                } else if (inCell && n == QLatin1String("v")) {
                    inValue = true;
                } else if (inCell && n == QLatin1String("is")) {
                    inInline = true;
                } else if (inInline && n == QLatin1String("rPh")) {
                    // Phonetic runs hold a reading aid for the text beside them; their t elements
                    // would otherwise be added to the cell's own text.
                    inPhonetic = true;
                } else if (inInline && n == QLatin1String("t")) {
                    inT = true;
                }
                break;
            }
            case QXmlStreamReader::Characters:
                // The reader may deliver one text in several pieces, so they are appended, never
                // assigned.
                if (inValue) value += x.text();
                else if (inT && !inPhonetic) inlineText += x.text();
                break;
            case QXmlStreamReader::EndElement: {
                const QStringView n = x.name();
                if (n == QLatin1String("v")) inValue = false;
                else if (n == QLatin1String("t")) inT = false;
                else if (n == QLatin1String("rPh")) inPhonetic = false;
                else if (n == QLatin1String("is")) inInline = false;
                else if (n == QLatin1String("c") && inCell) {
                    inCell = false;
                    const QString text = cellText(typeStr, value, inlineText, style);
                    // Blank cells are not stored. The upper limits are the .xlsx grid's own, and
                    // they keep a wild reference from growing the lists without end. A sheet with
                    // only B3 filled ends with three rows: two empty ones, then an empty string
                    // and the text.
                    if (!text.isEmpty() && row >= 1 && col >= 1 && row <= 1048576 && col <= 16384) {
                        if (data.rows.size() < row) data.rows.resize(row);
                        QStringList& r = data.rows[row - 1];
                        while (r.size() < col) r.append(QString());
                        r[col - 1] = text;
                    }
                }
                break;
            }
            default: break;
            }
        }
        // atEnd() is also true after a parse error, so the loop ends the same way for broken XML
        // and only this test tells the two apart.
        if (x.hasError()) return fail(error, QStringLiteral("the sheet \"%1\" is not readable").arg(m_names[index]));
        *out = std::move(data);
        return true;
    }

private:
    // Always returns false, so that callers can report and leave in one statement; error may be
    // null.
    bool fail(QString* error, const QString& why) const {
        if (error)
            *error = QStringLiteral("The workbook \"%1\" cannot be read: %2. It may be damaged; open it in a spreadsheet program, save it again and retry.")
                         .arg(QFileInfo(m_path).fileName(), why);
        return false;
    }

    bool has(const QString& name) const { return unzLocateFile(m_zip, name.toUtf8().constData(), 1) == UNZ_OK; }

    // Tries the exact name first, then one that differs only in case. It moves the zip's
    // current-file position and reads through it, so parts can be read only one after another.
    bool entry(const QString& name, QByteArray* out, QString* error) {
        const QByteArray n = name.toUtf8();
        if (unzLocateFile(m_zip, n.constData(), 1) != UNZ_OK && unzLocateFile(m_zip, n.constData(), 2) != UNZ_OK)
            return fail(error, QStringLiteral("the part %1 is missing").arg(name));
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK || qint64(info.uncompressed_size) > MaxEntry)
            return fail(error, QStringLiteral("the part %1 is not readable").arg(name));
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) return fail(error, QStringLiteral("the part %1 is not readable").arg(name));
        QByteArray data;
        data.reserve(qsizetype(info.uncompressed_size));
        char buf[65536];
        int got;
        while ((got = unzReadCurrentFile(m_zip, buf, sizeof buf)) > 0) {
            data.append(buf, got);
            if (data.size() > MaxEntry) break;
        }
        // Closing is part of the check: after a full read, minizip compares the checksum here and
        // reports a mismatch through this result, so it must be tested along with got.
        const int closed = unzCloseCurrentFile(m_zip);
        if (got < 0 || closed != UNZ_OK || data.size() > MaxEntry)
            return fail(error, QStringLiteral("the part %1 is damaged").arg(name));
        *out = std::move(data);
        return true;
    }

    // Adds one string per si element, even an empty one, because cells refer to strings by
    // position. Formatted text is split over several t elements, which are joined: "Ab" and "c"
    // become "Abc".
    bool readSharedStrings(const QByteArray& xml) {
        QXmlStreamReader x(xml);
        QString cur;
        bool inSi = false, inT = false, inPhonetic = false;
        while (!x.atEnd()) {
            switch (x.readNext()) {
            case QXmlStreamReader::StartElement:
                if (x.name() == QLatin1String("si")) { inSi = true; cur.clear(); }
                else if (x.name() == QLatin1String("rPh")) inPhonetic = true;
                else if (inSi && x.name() == QLatin1String("t")) inT = true;
                break;
            case QXmlStreamReader::Characters:
                if (inT && !inPhonetic) cur += x.text();
                break;
            case QXmlStreamReader::EndElement:
                if (x.name() == QLatin1String("si")) { inSi = false; m_shared << cur; }
                else if (x.name() == QLatin1String("rPh")) inPhonetic = false;
                else if (x.name() == QLatin1String("t")) inT = false;
                break;
            default: break;
            }
        }
        return !x.hasError();
    }

    // Relies on the styles part listing its numFmt elements ahead of cellXfs, so customDates is
    // filled before it is asked. A cell's s attribute is a position in cellXfs: if the third xf
    // there has numFmtId 14, m_dateStyles[2] is true and cells with s="2" are dates.
    void readStyles(const QByteArray& xml) {
        QXmlStreamReader x(xml);
        QSet<int> customDates;
        bool inCellXfs = false;
        while (!x.atEnd()) {
            switch (x.readNext()) {
            case QXmlStreamReader::StartElement:
                if (x.name() == QLatin1String("numFmt")) {
                    const int id = attr(x.attributes(), QLatin1String("numFmtId")).toInt();
                    if (dateFormatCode(attr(x.attributes(), QLatin1String("formatCode")).toString())) customDates.insert(id);
                } else if (x.name() == QLatin1String("cellXfs")) {
                    // Other lists in the styles part, such as cellStyleXfs, hold xf elements too;
                    // counting those would shift every position.
                    inCellXfs = true;
                } else if (inCellXfs && x.name() == QLatin1String("xf")) {
                    const int id = attr(x.attributes(), QLatin1String("numFmtId")).toInt();
                    m_dateStyles << (builtInDateFormat(id) || customDates.contains(id));
                }
                break;
            case QXmlStreamReader::EndElement:
                if (x.name() == QLatin1String("cellXfs")) inCellXfs = false;
                break;
            default: break;
            }
        }
    }

    // The type attribute decides how v is read; a cell without one, or with a type not listed
    // here, is tried as a number. Only date formats matter after that, so 0.25 shown as 25% still
    // reads "0.25".
    QString cellText(const QString& t, const QString& v, const QString& inlineText, int style) const {
        if (t == QLatin1String("s")) {
            bool ok = false;
            const int i = v.trimmed().toInt(&ok);
            // A bad or out-of-range string number gives an empty text, which readSheet treats as a
            // blank cell.
            return ok && i >= 0 && i < m_shared.size() ? m_shared[i] : QString();
        }
        if (t == QLatin1String("inlineStr")) return inlineText;
        if (t == QLatin1String("str") || t == QLatin1String("e")) return v;
        if (t == QLatin1String("b")) return v.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (t == QLatin1String("d")) {
            QDateTime dt = QDateTime::fromString(v.trimmed(), Qt::ISODate);
            if (!dt.isValid()) dt = QDateTime(QDate::fromString(v.trimmed(), Qt::ISODate), QTime(0, 0));
            return dt.isValid() ? dateText(dt) : v;
        }
        if (v.isEmpty()) return {};
        bool ok = false;
        const double d = v.trimmed().toDouble(&ok);
        if (!ok) return v;
        // style is -1 for a cell without one. A style beyond the list counts as no date, and the
        // value prints as a plain number.
        if (style >= 0 && style < m_dateStyles.size() && m_dateStyles[style]) return serialText(d, m_date1904);
        return shortestNumber(d);
    }

    QString m_path;
    unzFile m_zip = nullptr;
    // m_names and m_parts run in parallel, one entry per sheet in workbook order; m_shared is
    // indexed by the number in a cell of type "s".
    QStringList m_names, m_parts, m_shared;
    QList<bool> m_dateStyles;
    bool m_date1904 = false;
};

// The freexl handle carries a selected worksheet as state, so each readSheet selects its own
// before asking for sizes or cells. The destructor closes the handle.
class XlsImpl : public WorkbookReader::Impl {
public:
    ~XlsImpl() override {
        if (m_handle) freexl_close(m_handle);
    }

    bool open(const QString& path, QString* error) {
        m_path = path;
        const QByteArray file = QFile::encodeName(path);
        const int rc = freexl_open(file.constData(), &m_handle);
        if (rc != FREEXL_OK) return fail(error, rc);
        unsigned int count = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return fail(error, -1);
        for (unsigned short i = 0; i < count; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(m_handle, i, &name) != FREEXL_OK) return fail(error, -1);
            m_names << QString::fromUtf8(name ? name : "");
        }
        if (m_names.isEmpty()) return fail(error, -1);
        return true;
    }

    QStringList sheetNames() const override { return m_names; }

    bool readSheet(int index, SheetData* out, QString* error) override {
        if (index < 0 || index >= m_names.size()) return fail(error, FREEXL_BIFF_ILLEGAL_SHEET_INDEX);
        // Selection comes first because the dimensions and the cell reads below act on the active
        // worksheet; rc carries a failure of either call to the one test.
        int rc = freexl_select_active_worksheet(m_handle, (unsigned short)index);
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(m_handle, &rows, &cols);
        if (rc != FREEXL_OK) return fail(error, rc);
        SheetData data;
        data.name = m_names[index];
        data.rows.resize(int(rows));
        for (unsigned int r = 0; r < rows; ++r) {
            QStringList& line = data.rows[int(r)];
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if ((rc = freexl_get_cell_value(m_handle, r, c, &v)) != FREEXL_OK) return fail(error, rc);
                QString text;
                switch (v.type) {
                case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: text = shortestNumber(v.value.double_value); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT: text = QString::fromUtf8(v.value.text_value); break;
                // freexl delivers dates as ISO-style text, which is parsed and rewritten in the
                // day-first form the .xlsx side uses. Text that does not parse is passed on as it
                // came.
                case FREEXL_CELL_DATE: {
                    const QDate d = QDate::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd"));
                    text = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString::fromUtf8(v.value.text_value);
                    break;
                }
                case FREEXL_CELL_DATETIME: {
                    const QDateTime dt = QDateTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    text = dt.isValid() ? dateText(dt) : QString::fromUtf8(v.value.text_value);
                    break;
                }
                case FREEXL_CELL_TIME: text = QString::fromUtf8(v.value.text_value); break;
                default: break;
                }
                // Padding is added only when a later cell has text, so blanks at a row's end are
                // never stored. With text in columns 0 and 3, the line has size 1 at c = 3, gets
                // two empty strings, and the text lands at index 3.
                if (!text.isEmpty()) {
                    while (line.size() < int(c)) line.append(QString());
                    line.append(text);
                }
            }
        }
        while (!data.rows.isEmpty() && data.rows.last().isEmpty()) data.rows.removeLast();
        *out = std::move(data);
        return true;
    }

private:
    // rc is freexl's own result where the caller kept it, and -1 for the other failures in open().
    bool fail(QString* error, int rc) const {
        if (error)
            *error = QStringLiteral("The workbook \"%1\" cannot be read: it is damaged, protected with a password, or not an Excel 97-2003 workbook (code %2). Open it in a spreadsheet program, save it again and retry.")
                         .arg(QFileInfo(m_path).fileName())
                         .arg(rc);
        return false;
    }

    QString m_path;
    const void* m_handle = nullptr;
    QStringList m_names;
};

} // namespace

// Defined here, after Impl's full definition, because destroying what m_impl holds needs the
// complete type.
WorkbookReader::WorkbookReader() = default;
WorkbookReader::~WorkbookReader() = default;

void WorkbookReader::close() { m_impl.reset(); }

// Closes the previous workbook first, so after a failed open none is open and sheetNames() is
// empty. The content decides the format, not the extension: an .xls name on a zip file still goes
// to XlsxImpl.
bool WorkbookReader::open(const QString& path) {
    close();
    m_error.clear();
    QFile f(path);
    if (!f.exists()) {
        m_error = QStringLiteral("The file \"%1\" does not exist.").arg(path);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("The file \"%1\" cannot be opened: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray head = f.read(8);
    f.close();
    static const QByteArray zipMagic("PK\x03\x04", 4);
    static const QByteArray oleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head.startsWith(zipMagic)) {
        auto x = std::make_unique<XlsxImpl>();
        if (!x->open(path, &m_error)) return false;
        m_impl = std::move(x);
        return true;
    }
    // All eight bytes must match, so a shorter file falls through to the message below. An .xlsx
    // protected with a password is stored in this container too, and so ends up with XlsImpl,
    // whose error text mentions passwords.
    if (head == oleMagic) {
        auto x = std::make_unique<XlsImpl>();
        if (!x->open(path, &m_error)) return false;
        m_impl = std::move(x);
        return true;
    }
    m_error = QStringLiteral("The file \"%1\" is not an Excel workbook (.xlsx or .xls).").arg(QFileInfo(path).fileName());
    return false;
}

QStringList WorkbookReader::sheetNames() const { return m_impl ? m_impl->sheetNames() : QStringList(); }

// Needs an earlier successful open(). The index counts from 0, and error() afterwards speaks of
// this call alone, as the old message is cleared first.
bool WorkbookReader::readSheet(int index, SheetData* out) {
    if (!m_impl) {
        m_error = QStringLiteral("No workbook is open.");
        return false;
    }
    m_error.clear();
    return m_impl->readSheet(index, out, &m_error);
}

// On failure the user has already seen the message when this returns false, and *out is an empty
// sheet, never the caller's earlier data. The workbook is closed on return, as the reader is
// local.
bool readUploadSheet(const QString& path, int sheetIndex, SheetData* out, const QString& title) {
    *out = SheetData();
    WorkbookReader r;
    if (r.open(path) && r.readSheet(sheetIndex, out)) return true;
    *out = SheetData();
    msgStop(r.error(), title);
    return false;
}

} // namespace velto
