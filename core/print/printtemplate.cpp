/*
 * Turns the line-based text of a print template into a Workbook, and finds template files by the
 * names documents give them. parseTemplate walks the lines, keeps track of the section it is in,
 * and passes each sheet line to sheetSetting, which picks a setting by its first word and reads
 * the rest with the small parsers above it. Those parsers throw a Fault on bad input;
 * parseTemplate alone catches it and adds the source name and line number. The result is built
 * apart and handed over only when the whole text was read. templatePath turns a document's path
 * into a file that loadTemplate can read.
 */
#include "core/print/printtemplate.h"

#include "core/platform/appstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace velto::print {

namespace {

// Thrown by the parsers below and caught in parseTemplate, so it does not leave this file. The
// text is a fragment without a final full stop, because the catch adds the place before it and the
// stop after it.
struct Fault {
    QString what;
};

// Spaces around the value are dropped first, then one pair of enclosing quotes, so quotes are the
// way to keep leading or trailing spaces. An escape that is not listed keeps its backslash: \q
// stays as the two characters.
QString unescape(QString v) {
    v = v.trimmed();
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    QString out;
    out.reserve(v.size());
    for (int i = 0; i < v.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
            const QChar n = v[i + 1];
            if (n == QLatin1Char('n')) { out += QLatin1Char('\n'); ++i; continue; }
            if (n == QLatin1Char('t')) { out += QLatin1Char('\t'); ++i; continue; }
            // Both characters are consumed here, so that a doubled backslash followed by n gives a
            // backslash and the letter n, not a line feed.
            if (n == QLatin1Char('\\')) { out += QLatin1Char('\\'); ++i; continue; }
            if (n == QLatin1Char('"')) { out += QLatin1Char('"'); ++i; continue; }
        }
        out += v[i];
    }
    return out;
}

Range needRange(const QString& t) {
    Range r;
    if (!parseRange(t, &r)) throw Fault{QStringLiteral("\"%1\" is not a cell or range address").arg(t)};
    return r;
}

void needCell(const QString& t, int* row, int* col) {
    if (!parseCell(t, row, col)) throw Fault{QStringLiteral("\"%1\" is not a cell address").arg(t)};
}

double needNumber(const QString& t) {
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok) throw Fault{QStringLiteral("\"%1\" is not a number").arg(t.trimmed())};
    return v;
}

bool needYesNo(const QString& t) {
    const QString v = t.trimmed().toLower();
    if (v == QLatin1String("yes") || v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("on")) return true;
    if (v == QLatin1String("no") || v == QLatin1String("false") || v == QLatin1String("0") || v == QLatin1String("off")) return false;
    throw Fault{QStringLiteral("\"%1\" is not yes or no").arg(t.trimmed())};
}

// Takes what QColor understands, that is names such as "red" as well as forms such as "#ff0000".
QColor needColor(const QString& t) {
    const QColor c = QColor::fromString(t.trimmed());
    if (!c.isValid()) throw Fault{QStringLiteral("\"%1\" is not a colour").arg(t.trimmed())};
    return c;
}

// Rows "18:40" or "5"; columns "B:D" or "B".
void rowSpan(const QString& t, int* first, int* last) {
    const QStringList p = t.trimmed().split(QLatin1Char(':'));
    // For a single row ok2 takes over the result of ok1, so the one test below covers both forms.
    bool ok1 = false, ok2 = false;
    *first = p.value(0).toInt(&ok1);
    *last = p.size() > 1 ? p.value(1).toInt(&ok2) : (ok2 = ok1, *first);
    // "18:40" gives 18 and 40, and "5" gives 5 and 5. "0", "40:18" and "1:2:3" are refused, so
    // callers can rely on 1 <= first <= last.
    if (p.size() > 2 || !ok1 || !ok2 || *first < 1 || *last < *first)
        throw Fault{QStringLiteral("\"%1\" is not a row or rows").arg(t.trimmed())};
}

void colSpan(const QString& t, int* first, int* last) {
    const QStringList p = t.trimmed().split(QLatin1Char(':'));
    *first = columnNumber(p.value(0));
    *last = p.size() > 1 ? columnNumber(p.value(1)) : *first;
    // A columnNumber result below 1 is taken to mean that the text is no column. As with rowSpan,
    // callers get first <= last.
    if (p.size() > 2 || *first < 1 || *last < *first)
        throw Fault{QStringLiteral("\"%1\" is not a column or columns").arg(t.trimmed())};
}

// "Arial 10 bold italic underline" / "Times New Roman 12" / "bold" / "#ff0000"
Font parseFont(const QString& words, Font base) {
    // Words with no other meaning, gathered in order and joined again with single spaces: "Times
    // New Roman 12" leaves three of them for the name and 12 for the size.
    QStringList nameParts;
    // Words act from left to right on the base font, so the later one wins: "regular bold" ends
    // bold, while "bold regular" clears it again.
    for (const QString& w : words.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        const QString l = w.toLower();
        bool ok = false;
        const double size = w.toDouble(&ok);
        // A word that reads as a number is the size wherever it stands, so it cannot be part of
        // the font's name.
        if (ok) base.size = size;
        else if (l == QLatin1String("bold")) base.bold = true;
        else if (l == QLatin1String("italic")) base.italic = true;
        else if (l == QLatin1String("underline")) base.underline = true;
        else if (l == QLatin1String("regular")) base.bold = base.italic = base.underline = false;
        else if (w.startsWith(QLatin1Char('#'))) base.color = needColor(w);
        else nameParts << w;
    }
    // Without any name words the base font's name stays, which is what lets "bold" alone change
    // only the weight.
    if (!nameParts.isEmpty()) base.name = nameParts.join(QLatin1Char(' '));
    return base;
}

// Writes only the direction a word names and leaves the other as the caller set it. "center" is
// horizontal and "middle" is vertical, so the two never compete.
void parseAlign(const QString& words, HAlign* h, VAlign* v) {
    for (const QString& w : words.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        const QString l = w.toLower();
        if (l == QLatin1String("left")) *h = HAlign::Left;
        else if (l == QLatin1String("center") || l == QLatin1String("centre")) *h = HAlign::Center;
        else if (l == QLatin1String("right")) *h = HAlign::Right;
        else if (l == QLatin1String("general")) *h = HAlign::General;
        else if (l == QLatin1String("top")) *v = VAlign::Top;
        else if (l == QLatin1String("middle")) *v = VAlign::Middle;
        else if (l == QLatin1String("bottom")) *v = VAlign::Bottom;
        else throw Fault{QStringLiteral("\"%1\" is not an alignment").arg(w)};
    }
}

// Edges add up while a style replaces the one before: "left top double" gives two edges, both
// double. One call yields one style for all its edges.
void parseBorder(const QString& words, quint8* edges, BorderStyle* style) {
    *edges = 0;
    *style = BorderStyle::Thin;
    for (const QString& w : words.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        const QString l = w.toLower();
        if (l == QLatin1String("outline") || l == QLatin1String("box")) *edges |= EdgeOutline;
        else if (l == QLatin1String("all") || l == QLatin1String("grid")) *edges |= EdgeAll;
        else if (l == QLatin1String("inside")) *edges |= EdgeInsideH | EdgeInsideV;
        else if (l == QLatin1String("left")) *edges |= EdgeLeft;
        else if (l == QLatin1String("top")) *edges |= EdgeTop;
        else if (l == QLatin1String("right")) *edges |= EdgeRight;
        else if (l == QLatin1String("bottom")) *edges |= EdgeBottom;
        else if (l == QLatin1String("horizontal")) *edges |= EdgeInsideH;
        else if (l == QLatin1String("vertical")) *edges |= EdgeInsideV;
        else if (l == QLatin1String("thin")) *style = BorderStyle::Thin;
        else if (l == QLatin1String("medium")) *style = BorderStyle::Medium;
        else if (l == QLatin1String("thick")) *style = BorderStyle::Thick;
        else if (l == QLatin1String("double")) *style = BorderStyle::Double;
        else if (l == QLatin1String("none")) *style = BorderStyle::None;
        else throw Fault{QStringLiteral("\"%1\" is not a border edge or style").arg(w)};
    }
    // A style given alone means the outline: "medium" draws a medium box around the range.
    if (*edges == 0) *edges = EdgeOutline;
}

// The forms are tried in this order and the first valid date is taken. Both slash forms put the
// day first, so "03/04/2024" is 3 April.
QDate parseDateValue(const QString& t) {
    for (const char* f : {"dd/MM/yyyy", "yyyy-MM-dd", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t.trimmed(), QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    throw Fault{QStringLiteral("\"%1\" is not a date (dd/mm/yyyy)").arg(t.trimmed())};
}

QPageSize::PageSizeId parsePaper(const QString& t) {
    const QString l = t.trimmed().toLower();
    if (l == QLatin1String("a4")) return QPageSize::A4;
    if (l == QLatin1String("a3")) return QPageSize::A3;
    if (l == QLatin1String("a5")) return QPageSize::A5;
    if (l == QLatin1String("letter")) return QPageSize::Letter;
    if (l == QLatin1String("legal")) return QPageSize::Legal;
    throw Fault{QStringLiteral("\"%1\" is not a paper size (A4, A3, A5, Letter, Legal)").arg(t.trimmed())};
}

// Applies one line to the sheet. cmd and args are the words left of the "=", raw is the untouched
// text right of it. Changes go straight into the sheet, so a fault may leave it partly changed;
// that does no harm because parseTemplate then drops the whole workbook. cmd keeps its spelling
// for the messages, and c is the lower-case form that is compared.
void sheetSetting(Sheet& s, const QString& cmd, const QStringList& args, const QString& raw, bool hasValue) {
    PageSetup& p = s.page();
    const QString value = unescape(raw);
    // Asks only whether there was a "=", not whether something follows it, so "text A1 =" passes
    // with an empty value.
    auto needValue = [&] {
        if (!hasValue) throw Fault{QStringLiteral("\"%1\" needs \"= value\"").arg(cmd)};
    };
    // Turns a missing word into a fault instead of an index out of range. Branches call it only
    // for the words they need.
    auto arg = [&](int i) {
        if (i >= args.size()) throw Fault{QStringLiteral("\"%1\" needs an address").arg(cmd)};
        return args[i];
    };
    const QString c = cmd.toLower();
    if (c == QLatin1String("orientation")) {
        needValue();
        const QString v = value.trimmed().toLower();
        if (v != QLatin1String("landscape") && v != QLatin1String("portrait"))
            throw Fault{QStringLiteral("orientation is portrait or landscape")};
        p.landscape = v == QLatin1String("landscape");
    } else if (c == QLatin1String("paper")) {
        needValue();
        p.paper = parsePaper(value);
    } else if (c == QLatin1String("margins")) {
        needValue();
        // Spaces and commas both separate, so "1, 1, 2, 2" and "1 1 2 2" read the same. The order
        // is left, right, top, bottom.
        const QStringList m = value.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        if (m.size() != 4) throw Fault{QStringLiteral("margins are four numbers: left right top bottom")};
        p.marginLeft = needNumber(m[0]);
        p.marginRight = needNumber(m[1]);
        p.marginTop = needNumber(m[2]);
        p.marginBottom = needNumber(m[3]);
    } else if (c == QLatin1String("header") || c == QLatin1String("footer")) {
        needValue();
        const QString where = arg(0).toLower();
        // Set by the three text positions only. "margin" returns early and any other word throws,
        // so the pointer is never null when the value is written through it.
        QString* target = nullptr;
        // Here the value is a number and not text to print, so it goes to a field of its own.
        if (where == QLatin1String("margin")) {
            (c == QLatin1String("header") ? p.marginHeader : p.marginFooter) = needNumber(value);
            return;
        }
        if (where == QLatin1String("left")) target = c == QLatin1String("header") ? &p.headerLeft : &p.footerLeft;
        else if (where == QLatin1String("center") || where == QLatin1String("centre")) target = c == QLatin1String("header") ? &p.headerCenter : &p.footerCenter;
        else if (where == QLatin1String("right")) target = c == QLatin1String("header") ? &p.headerRight : &p.footerRight;
        else throw Fault{QStringLiteral("%1 is followed by left, center, right or margin").arg(c)};
        *target = value;
    } else if (c == QLatin1String("center")) {
        needValue();
        p.centerHorizontally = needYesNo(value);
    } else if (c == QLatin1String("title")) {
        needValue();
        const QString what = arg(0).toLower();
        // The span is read into locals first, so the page's title rows or columns change only
        // after it has been accepted.
        int a, b;
        if (what == QLatin1String("rows")) { rowSpan(value, &a, &b); p.titleRowFirst = a; p.titleRowLast = b; }
        else if (what == QLatin1String("columns")) { colSpan(value, &a, &b); p.titleColFirst = a; p.titleColLast = b; }
        else throw Fault{QStringLiteral("title is followed by rows or columns")};
    } else if (c == QLatin1String("zoom")) {
        needValue();
        // The fraction is dropped before the limits apply: 87.9 becomes 87, 5 becomes 10 and 1000
        // becomes 400.
        p.zoom = std::clamp(int(needNumber(value)), 10, 400);
    } else if (c == QLatin1String("default")) {
        needValue();
        if (arg(0).toLower() != QLatin1String("width")) throw Fault{QStringLiteral("\"default\" is followed by width")};
        s.setDefaultColumnWidth(needNumber(value));
    } else if (c == QLatin1String("freeze")) {
        needValue();
        int r, col;
        needCell(value, &r, &col);
        // The address names the first cell after the frozen part, so one less is passed each way:
        // row 3, column 2 gives 2 and 1.
        s.freezePanes(r - 1, col - 1);
    } else if (c == QLatin1String("autofilter")) {
        needValue();
        s.setAutoFilter(needRange(value));
    } else if (c == QLatin1String("text")) {
        needValue();
        int r, col;
        needCell(arg(0), &r, &col);
        // The value has been through unescape, so a \n in the template is a real line break in the
        // cell.
        s.setText(r, col, value);
    } else if (c == QLatin1String("number")) {
        needValue();
        int r, col;
        needCell(arg(0), &r, &col);
        s.setNumber(r, col, needNumber(value));
    } else if (c == QLatin1String("date")) {
        needValue();
        int r, col;
        needCell(arg(0), &r, &col);
        s.setDate(r, col, parseDateValue(value));
    } else if (c == QLatin1String("width")) {
        needValue();
        int a, b;
        colSpan(arg(0), &a, &b);
        s.setColumnWidths(a, b, needNumber(value));
    } else if (c == QLatin1String("height")) {
        needValue();
        int a, b;
        rowSpan(arg(0), &a, &b);
        // rowSpan guarantees a <= b, so the loop runs at least once and a bad number is always
        // reported.
        for (int r = a; r <= b; ++r) s.setRowHeight(r, needNumber(value));
    } else if (c == QLatin1String("hide")) {
        // Takes no value; the span is the second word, as in "hide rows 5:8".
        const QString what = arg(0).toLower();
        int a, b;
        if (what == QLatin1String("rows") || what == QLatin1String("row")) { rowSpan(arg(1), &a, &b); s.hideRows(a, b); }
        else if (what == QLatin1String("columns") || what == QLatin1String("column")) { colSpan(arg(1), &a, &b); s.hideColumns(a, b); }
        else throw Fault{QStringLiteral("hide is followed by rows or columns")};
    } else if (c == QLatin1String("font")) {
        needValue();
        const Range r = needRange(arg(0));
        // Starts from the font each format already has, so "bold" over a range does not level out
        // names and sizes that differ. A fault in the words passes out through formatRange.
        s.formatRange(r, [&](CellFormat& f) { f.font = parseFont(value, f.font); });
    } else if (c == QLatin1String("fill")) {
        needValue();
        s.setFill(needRange(arg(0)), needColor(value));
    } else if (c == QLatin1String("color") || c == QLatin1String("colour")) {
        needValue();
        s.setFontColor(needRange(arg(0)), needColor(value));
    } else if (c == QLatin1String("align")) {
        needValue();
        const Range r = needRange(arg(0));
        // Both directions start from these defaults, so a line that names one also resets the
        // other: "center" alone puts the vertical alignment back to bottom. For text boxes, below,
        // the unnamed one is kept.
        HAlign h = HAlign::General;
        VAlign v = VAlign::Bottom;
        parseAlign(value, &h, &v);
        s.setAlignment(r, h, v);
    } else if (c == QLatin1String("wrap")) {
        // The value is optional here, and "wrap A1:B2" alone turns wrapping on.
        s.setWrap(needRange(arg(0)), hasValue ? needYesNo(value) : true);
    } else if (c == QLatin1String("format")) {
        needValue();
        // Trimmed once more after unescape, so quotes do not preserve outer spaces in a number
        // format.
        s.setNumberFormat(needRange(arg(0)), value.trimmed());
    } else if (c == QLatin1String("border")) {
        needValue();
        // Needs no initial value: parseBorder sets both before it looks at the first word.
        quint8 edges;
        BorderStyle style;
        parseBorder(value, &edges, &style);
        s.setBorders(needRange(arg(0)), edges, style);
    } else if (c == QLatin1String("merge")) {
        s.merge(needRange(arg(0)));
    } else if (c == QLatin1String("break")) {
        int a, b;
        // Reuses the span check to validate the row number; of a span only the first row is used.
        rowSpan(arg(0), &a, &b);
        s.addRowBreak(a);
    } else if (c == QLatin1String("column")) {
        // The command is "column" and "break" is its first word, so the address is the second
        // word, unlike in "break 18".
        if (arg(0).toLower() != QLatin1String("break")) throw Fault{QStringLiteral("\"column\" is followed by break")};
        int a, b;
        colSpan(arg(1), &a, &b);
        s.addColumnBreak(a);
    } else if (c == QLatin1String("textbox")) {
        // Two forms share this command: "textbox font NAME = ..." changes a box that exists, and
        // "textbox NAME RANGE = ..." adds one. The four words tested here therefore cannot serve
        // as names of new boxes.
        const QString sub = arg(0).toLower();
        if (sub == QLatin1String("font") || sub == QLatin1String("align") || sub == QLatin1String("border") || sub == QLatin1String("fill")) {
            needValue();
            // Looks only at what has been read so far, so a box must be added on an earlier line
            // than the ones that style it.
            TextBox* t = s.findTextBox(arg(1));
            if (!t) throw Fault{QStringLiteral("no text box \"%1\" above this line").arg(arg(1))};
            if (sub == QLatin1String("font")) t->font = parseFont(value, t->font);
            else if (sub == QLatin1String("align")) parseAlign(value, &t->hAlign, &t->vAlign);
            else if (sub == QLatin1String("border")) t->border = needYesNo(value);
            else t->fill = needColor(value);
            return;
        }
        const QString name = arg(0);
        // Later lines reach a box by its name alone, so a second one of that name is refused.
        if (s.findTextBox(name)) throw Fault{QStringLiteral("the text box \"%1\" is already on the sheet").arg(name)};
        // Without a "=" the box is added with empty text.
        s.addTextBox(name, needRange(arg(1)), hasValue ? value : QString());
    } else {
        throw Fault{QStringLiteral("unknown setting \"%1\"").arg(cmd)};
    }
}

} // namespace

// Stops at the first fault. *out is assigned only at the very end, so on failure the caller's
// workbook is as it was; error may be null.
bool parseTemplate(const QString& text, Workbook* out, QString* error, const QString& sourceName) {
    Workbook wb;
    // The sheet that settings go to, owned by wb. It is replaced at each addSheet, so a pointer to
    // an earlier sheet is not used after another one is added. Null before the first section and
    // inside [workbook].
    Sheet* sheet = nullptr;
    bool inWorkbook = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Splitting at line feeds leaves a carriage return at the end of lines from Windows
        // editors.
        const QString line = QString(lines[i]).remove(QLatin1Char('\r'));
        const QString t = line.trimmed();
        // A comment mark counts only at the start of a line, so the "#" in "fill A1 = #ff0000" is
        // part of the value. Skipped lines still count towards the reported line number.
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')) || t.startsWith(QLatin1Char(';')))
            continue;
        // The try stands inside the loop so that the handlers know which line failed.
        try {
            if (t.startsWith(QLatin1Char('['))) {
                if (!t.endsWith(QLatin1Char(']'))) throw Fault{QStringLiteral("a section line ends with \"]\"")};
                const QString inner = t.mid(1, t.size() - 2).trimmed();
                if (inner.compare(QLatin1String("workbook"), Qt::CaseInsensitive) == 0) {
                    inWorkbook = true;
                    // Clearing the sheet ends its section. As a sheet name is refused the second
                    // time, all settings of a sheet have to stand together.
                    sheet = nullptr;
                    continue;
                }
                if (!inner.startsWith(QLatin1String("sheet "), Qt::CaseInsensitive))
                    throw Fault{QStringLiteral("a section is [workbook] or [sheet NAME]")};
                // Cuts off "sheet" and its space, six characters: "[Sheet Page 1]" names the sheet
                // "Page 1", as names may hold spaces.
                const QString name = inner.mid(6).trimmed();
                if (name.isEmpty()) throw Fault{QStringLiteral("the sheet has no name")};
                if (wb.sheet(name)) throw Fault{QStringLiteral("the sheet \"%1\" is there twice").arg(name)};
                sheet = &wb.addSheet(name);
                inWorkbook = false;
                continue;
            }
            // Only the first "=" divides the line, so "text A1 = a=b" gives the value "a=b".
            const int eq = line.indexOf(QLatin1Char('='));
            const bool hasValue = eq >= 0;
            const QString left = (hasValue ? line.left(eq) : line).trimmed();
            // Passed on with its quotes and escapes; sheetSetting undoes them, and doing it here
            // too would undo them twice.
            const QString raw = hasValue ? line.mid(eq + 1) : QString();
            QStringList words = left.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            const QString cmd = words.takeFirst();
            if (inWorkbook) {
                const QString c = cmd.toLower();
                if (!hasValue) throw Fault{QStringLiteral("\"%1\" needs \"= value\"").arg(cmd)};
                // The test for no further words keeps a line with a range, such as "font A1 =
                // bold", from changing the whole workbook's font.
                if (c == QLatin1String("font") && words.isEmpty()) {
                    // Builds on the current default, so parts that are not named stay as they are.
                    wb.defaultFont = parseFont(unescape(raw), wb.defaultFont);
                } else if (c == QLatin1String("row") && words.value(0).toLower() == QLatin1String("height")) {
                    // Read without unescape, so a height in quotes is not a number here.
                    wb.defaultRowHeight = needNumber(raw);
                } else {
                    throw Fault{QStringLiteral("unknown workbook setting \"%1\"").arg(left)};
                }
                continue;
            }
            // Reached when a setting comes before any section line.
            if (!sheet) throw Fault{QStringLiteral("settings come after a [sheet NAME] line")};
            sheetSetting(*sheet, cmd, words, raw, hasValue);
        } catch (const Fault& f) {
            if (error) *error = QStringLiteral("%1 line %2: %3.").arg(sourceName).arg(i + 1).arg(f.what);
            // Returning drops wb with everything read so far.
            return false;
        } catch (const PrintError& e) {
            // Nothing in this file throws PrintError itself; it passes up from the workbook and
            // sheet calls. Its message is used as a finished sentence, so no full stop is added.
            if (error) *error = QStringLiteral("%1 line %2: %3").arg(sourceName).arg(i + 1).arg(e.message());
            return false;
        }
    }
    // A text with only comments or a [workbook] section has nothing to print and counts as a
    // failure.
    if (wb.sheetCount() == 0) {
        if (error) *error = QStringLiteral("%1 has no [sheet NAME] section.").arg(sourceName);
        return false;
    }
    *out = std::move(wb);
    return true;
}

bool loadTemplate(const QString& filePath, Workbook* out, QString* error) {
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("The print template %1 cannot be read: %2").arg(filePath, f.errorString());
        return false;
    }
    // Bytes that are not valid UTF-8 become replacement characters and raise no error at this
    // point.
    const QString text = QString::fromUtf8(f.readAll());
    // Faults are reported with the bare file name, without its folder.
    if (!parseTemplate(text, out, error, QFileInfo(filePath).fileName()))
        return false;
    // Must follow the parsing, which replaces *out as a whole and would wipe both fields.
    out->source = filePath;
    out->name = QFileInfo(filePath).completeBaseName();
    return true;
}

QStringList templateFolders() {
    QStringList dirs;
    // Its place in the list is its precedence, since templatePath stops at the first folder that
    // has a match. Without a program folder only the built-in ones remain.
    if (!ProgramFolder::root().isEmpty()) dirs << ProgramFolder::xl();
    dirs << QString::fromLatin1(BuiltInTemplateFolder);
    return dirs;
}

QStringList builtInTemplates() {
    QStringList names = QDir(QString::fromLatin1(BuiltInTemplateFolder)).entryList({QStringLiteral("*.tpl")}, QDir::Files);
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString templateFileName(const QString& systemPath) {
    QString p = systemPath;
    // Documents may write either separator; with one kind left, the last part of the path is the
    // file name.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString base = p.section(QLatin1Char('/'), -1);
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "a.b.xlt" becomes "a.b.tpl". A dot in first place does not
    // start an extension, so the name cannot be cut down to nothing.
    if (dot > 0) base = base.left(dot);
    return base + QStringLiteral(".tpl");
}

QString templatePath(const QString& systemPath) {
    const QString wanted = templateFileName(systemPath);
    // The path had no file name, as when it is empty or ends in a separator, so there is nothing
    // to look for.
    if (wanted == QLatin1String(".tpl")) return {};
    // The folder decides before the spelling: a file in the first folder that differs in letter
    // case is taken ahead of an exact match in the second.
    for (const QString& dir : templateFolders()) {
        QDir d(dir);
        if (!d.exists()) continue;
        // The exact spelling is tried first, so it wins where a folder holds several spellings of
        // one name.
        if (d.exists(wanted)) return d.absoluteFilePath(wanted);
        // File names are matched without regard to case, as the templates were named
        // in more than one spelling ("mfgINV.xlt", "MFGINVPRE.xlt").
        for (const QString& f : d.entryList({QStringLiteral("*.tpl"), QStringLiteral("*.TPL")}, QDir::Files))
            if (f.compare(wanted, Qt::CaseInsensitive) == 0) return d.absoluteFilePath(f);
    }
    return {};
}

} // namespace velto::print
