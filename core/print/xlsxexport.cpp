/*
 * Writes a print document to an .xlsx file through libxlsxwriter. saveXlsx walks the sheets and
 * fills each worksheet in a fixed order: column and row sizes, merges, cells, text boxes, then the
 * page setup; the file itself is written when the book is closed. Cell formats come from one
 * Formats cache shared by the whole book, after the number format and the shrink flag have been
 * worked out from the cell's value and place. The document counts rows and columns from 1 and the
 * library from 0, so positions lose one on the way.
 */
#include "core/print/xlsxexport.h"

#include "core/print/printrender.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <xlsxwriter.h>

namespace velto::print {

// Blanks are trimmed before the cut, so leading ones take none of the 31 places, and the
// apostrophe is tested last, on the first character that is kept: a spreadsheet program refuses a
// name that begins with one. "A/B" becomes "A_B"; a name of blanks alone ends up empty and becomes
// "Sheet".
QString xlsxSheetName(const QString& name) {
    QString n = name;
    for (QChar& ch : n)
        if (QStringLiteral("[]:*?/\\").contains(ch)) ch = QLatin1Char('_');
    n = n.trimmed().left(31);
    if (n.startsWith(QLatin1Char('\''))) n[0] = QLatin1Char('_');
    return n.isEmpty() ? QStringLiteral("Sheet") : n;
}

namespace {

uint8_t lxwBorder(BorderStyle s) {
    switch (s) {
    case BorderStyle::None: return LXW_BORDER_NONE;
    case BorderStyle::Thin: return LXW_BORDER_THIN;
    case BorderStyle::Medium: return LXW_BORDER_MEDIUM;
    case BorderStyle::Thick: return LXW_BORDER_THICK;
    case BorderStyle::Double: return LXW_BORDER_DOUBLE;
    }
    return LXW_BORDER_NONE;
}

// QColor::rgb() carries the alpha in its top byte; the mask leaves 0xRRGGBB, the library's form.
// An invalid colour would come out black, so Formats::get tests isValid() first.
lxw_color_t lxwColor(const QColor& c) { return lxw_color_t(c.rgb() & 0xFFFFFF); }

// A page size without a case of its own here is written as A4.
uint8_t lxwPaper(QPageSize::PageSizeId id) {
    switch (id) {
    case QPageSize::Letter: return 1;
    case QPageSize::Legal: return 5;
    case QPageSize::A3: return 8;
    case QPageSize::A5: return 11;
    default: return 9;  // A4
    }
}

// Hands out one lxw_format per distinct cell format and shrink flag, so thousands of like cells do
// not fill the workbook with copies. The formats belong to the workbook, which frees them when it
// is closed; no pointer from here may be used after that.
class Formats {
public:
    Formats(lxw_workbook* wb, const Font& base) : m_wb(wb), m_base(base) {}

    // shrink: the cell's text shrinks to fit its cell in a spreadsheet program.
    lxw_format* get(const CellFormat& f, bool shrink = false) {
        for (const auto& [known, shrinks, fmt] : m_recent)
            if (shrinks == shrink && known == f) return fmt;
        const QString key = keyOf(f, shrink);
        lxw_format* fmt = m_cache.value(key);
        if (!fmt) {
            fmt = workbook_add_format(m_wb);
            const Font& font = f.font;
            const QByteArray name = (font.name.isEmpty() ? m_base.name : font.name).toUtf8();
            format_set_font_name(fmt, name.constData());
            // A size of zero or less counts as unset: the document's size is taken, and 10 when
            // that is unset too.
            format_set_font_size(fmt, font.size > 0 ? font.size : (m_base.size > 0 ? m_base.size : 10));
            if (font.bold) format_set_bold(fmt);
            if (font.italic) format_set_italic(fmt);
            if (font.underline) format_set_underline(fmt, LXW_UNDERLINE_SINGLE);
            if (font.color.isValid()) format_set_font_color(fmt, lxwColor(font.color));
            if (f.fill.isValid()) {
                format_set_pattern(fmt, LXW_PATTERN_SOLID);
                format_set_bg_color(fmt, lxwColor(f.fill));
            }
            switch (f.hAlign) {
            case HAlign::General: break;
            case HAlign::Left: format_set_align(fmt, LXW_ALIGN_LEFT); break;
            case HAlign::Center: format_set_align(fmt, LXW_ALIGN_CENTER); break;
            case HAlign::Right: format_set_align(fmt, LXW_ALIGN_RIGHT); break;
            }
            // The library keeps the horizontal and the vertical alignment apart, so this call does
            // not undo the one above. General and Bottom are how a cell stands by default and need
            // no call.
            switch (f.vAlign) {
            case VAlign::Bottom: break;
            case VAlign::Middle: format_set_align(fmt, LXW_ALIGN_VERTICAL_CENTER); break;
            case VAlign::Top: format_set_align(fmt, LXW_ALIGN_VERTICAL_TOP); break;
            }
            if (f.wrap) format_set_text_wrap(fmt);
            if (shrink) format_set_shrink(fmt);
            if (!f.numberFormat.isEmpty()) {
                const QByteArray nf = f.numberFormat.toUtf8();
                format_set_num_format(fmt, nf.constData());
            }
            if (f.left != BorderStyle::None) format_set_left(fmt, lxwBorder(f.left));
            if (f.right != BorderStyle::None) format_set_right(fmt, lxwBorder(f.right));
            if (f.top != BorderStyle::None) format_set_top(fmt, lxwBorder(f.top));
            if (f.bottom != BorderStyle::None) format_set_bottom(fmt, lxwBorder(f.bottom));
            m_cache.insert(key, fmt);
        }
        // The few formats met last are found without building a key.
        if (m_recent.size() >= 8) m_recent.erase(m_recent.begin());
        m_recent.emplace_back(f, shrink, fmt);
        return fmt;
    }

private:
    // Whatever get() writes into a format must be part of this key: a field left out would let two
    // different cell formats share one lxw_format. Colours go in without their alpha, which
    // lxwColor drops as well. An empty font name may stay empty, since the base font is the same
    // for the whole cache.
    static QString keyOf(const CellFormat& f, bool shrink) {
        return QStringLiteral("%1|%2|%3%4%5|%6|%7|%8|%9|%10|%11|%12")
            .arg(f.font.name).arg(f.font.size).arg(int(f.font.bold)).arg(int(f.font.italic)).arg(int(f.font.underline))
            .arg(f.font.color.isValid() ? f.font.color.name() : QString())
            .arg(f.fill.isValid() ? f.fill.name() : QString())
            .arg(int(f.hAlign) * 10 + int(f.vAlign)).arg(int(f.wrap)).arg(f.numberFormat)
            .arg(QStringLiteral("%1%2%3%4").arg(int(f.left)).arg(int(f.top)).arg(int(f.right)).arg(int(f.bottom)))
            .arg(int(shrink));
    }

    lxw_workbook* m_wb;
    Font m_base;
    QHash<QString, lxw_format*> m_cache;
    // At most eight entries, oldest first. A hit in this list does not move its entry, so the one
    // added first is dropped even if it was just used; m_cache still holds it.
    std::vector<std::tuple<CellFormat, bool, lxw_format*>> m_recent;
};

// With all three parts empty the result is empty, and saveXlsx then sets no header or footer, nor
// its margin.
QByteArray headerCode(const QString& l, const QString& c, const QString& r) {
    QString s;
    if (!l.isEmpty()) s += QStringLiteral("&L") + l;
    if (!c.isEmpty()) s += QStringLiteral("&C") + c;
    if (!r.isEmpty()) s += QStringLiteral("&R") + r;
    // The header and footer codes are limited to 255 characters.
    QByteArray utf = s.toUtf8();
    // The length is measured in UTF-8 bytes but the cut is made on the QString, so a letter of two
    // bytes is not split. "&C" with 200 such letters is 402 bytes and is cut to 126 letters, 254
    // bytes. The cut starts at the end, so the right part is shortened first.
    while (utf.size() > 255) {
        s.chop(1);
        utf = s.toUtf8();
    }
    return utf;
}

// A spreadsheet program knows only thousands grouping: "#,##,##0.00", which the
// print shows in lakhs and crores ("1,05,46,127.10"), reads there as
// "10,546,127.10". Such a format is written as conditions on 1,00,000 and
// 1,00,00,000 with the commas as literals, so the workbook shows what the page
// shows. A spreadsheet program lets a format have two conditions at most, and the
// programs disagree on the sign of a negative number in a conditional section (one
// drops it, one doubles a written one), so a negative amount (a round-off) gets a
// plain format of its own: its magnitude's grouping, the negative section carrying
// the minus.
} // namespace

QString xlsxNumberFormat(const QString& format, double value) {
    // A spreadsheet program's General shows a number of twelve digits or more with
    // an exponent (2.04512E+11), where the print shows every digit: such a number
    // gets a format of its own digits and decimals.
    if ((format.isEmpty() || format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        && std::fabs(value) >= 1e11) {
        const QString shown = formatNumber(value, format);
        // Where the print itself shows an exponent there are no plain digits to copy, so the
        // format stays as it is.
        if (shown.contains(QLatin1Char('e'), Qt::CaseInsensitive)) return format;
        const int dot = shown.indexOf(QLatin1Char('.'));
        // One zero per decimal shown: "204512000000.25" has its dot at 12 and a size of 15, so 15
        // - 12 - 1 = 2 gives "0.00".
        return dot < 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(shown.size() - dot - 1, QLatin1Char('0'));
    }
    // A format with sections, conditions, quoted text or escapes of its own goes out unchanged, as
    // the sections built below cannot be put inside others.
    if (format.contains(QLatin1Char(';')) || format.contains(QLatin1Char('[')) || format.contains(QLatin1Char('"'))
        || format.contains(QLatin1Char('\\')))
        return format;
    const int dot = format.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? format : format.left(dot);
    const QString fraction = dot < 0 ? QString() : format.mid(dot);
    // Needs at least one group of two before the last three digits: "#,##,##0" matches, plain
    // "#,##0" does not and is returned as it is.
    static const QRegularExpression lakhs(QStringLiteral("^#*(,##)+,##0$"));
    // Shown decimals: fixed ones, then optional ones (".00####" shows 2 to 6).
    static const QRegularExpression decimals(QStringLiteral("^(\\.0*#*)?$"));
    if (!lakhs.match(intPart).hasMatch() || !decimals.match(fraction).hasMatch())
        return format;
    // An escaped comma shows even with no digit to its left: 5461 in the lakh pattern would read
    // ",5,461". So each pattern serves only values that reach its leftmost group, where 105461
    // reads "1,05,461". That group also takes all further digits.
    const QString crore = QStringLiteral("##\\,##\\,##\\,##0") + fraction;
    const QString lakh = QStringLiteral("##\\,##\\,##0") + fraction;
    const QString plain = QStringLiteral("#,##0") + fraction;
    // A value just below a lakh that the shown decimals round up to one is a lakh.
    const int places = fraction.isEmpty() ? 0 : int(fraction.size()) - 1;
    // Optional places count too, so ".00####" has 6. With ".00" half is 0.005: 99999.995 shows as
    // 1,00,000.00 and must already get the lakh pattern.
    const double half = 0.5 / std::pow(10.0, places);
    // The conditions: a lakh (a crore) less half of the last shown place, written out.
    const auto limit = [places](const char* below) {
        // For two places this joins "99999", ".", "99" and "5" to 99999.995, the same bound as 1e5
        // - half in the negative branch; for none it gives 99999.5. The two must stay in step, or
        // an amount and its negative would be grouped differently at the edge.
        return QString::fromLatin1(below) + QLatin1Char('.') + QString(places, QLatin1Char('9'))
               + QLatin1Char('5');
    };
    // The result depends on the value, not on the format alone: with "#,##,##0", -150000 gets the
    // lakh pattern in both sections and -500 gets "#,##0;-#,##0".
    if (value < 0) {
        const double size = -value;
        const QString shown = size >= 1e7 - half ? crore : size >= 1e5 - half ? lakh : plain;
        return shown + QStringLiteral(";-") + shown;
    }
    // Sections are tried from the left, so the crore condition must come before the lakh one; the
    // last section takes what is left, zero included.
    return QStringLiteral("[>=%1]%2;[>=%3]%4;%5").arg(limit("9999999"), crore, limit("99999"), lakh, plain);
}

// Finds the width in points that the text has to itself, then asks printsSmaller whether the page
// would need a smaller type there. Text that printsFigure does not count as a figure is never
// shrunk.
bool xlsxShrinksToFit(const Workbook& wb, const Sheet& sh, int row, int col) {
    const Cell* cell = sh.cell(row, col);
    if (!cell || sh.isColumnHidden(col)) return false;
    const QString text = sh.text(row, col);
    if (text.isEmpty() || !printsFigure(*cell, text)) return false;
    const auto points = [&](int c) { return sh.isColumnHidden(c) ? 0.0 : columnWidthPoints(sh.columnWidth(c)); };
    const Range m = sh.merges().isEmpty() ? Range() : sh.mergeAt(row, col);
    double width = 0;
    if (m.isValid()) {
        if (m.top != row || m.left != col) return false;  // under the merge, not shown
        for (int c = m.left; c <= m.right; ++c) width += points(c);
    } else if (cell->kind == ValueKind::Text
               && (cell->format.hAlign == HAlign::Left || cell->format.hAlign == HAlign::General)) {
        // cols holds the visible columns from the cell on and right their running right edges:
        // widths of 50, 30 and 20 give 50, 80 and 100. runOnColumns returns an index into cols, so
        // the two lists must grow together, and right[last] is the whole width run over.
        QList<int> cols;
        QList<double> right;  // from the left of the cell to the right of cols[j]
        for (int c = col; c <= sh.lastColumn(); ++c) {
            if (c > col && sh.isColumnHidden(c)) continue;
            cols << c;
            right << (right.isEmpty() ? 0.0 : right.last()) + points(c);
        }
        const int last = runOnColumns(sh, row, cols, 0, true, runOnNeed(text, cell->format.font, wb.defaultFont),
                                      [&](int j) { return right[j]; });
        width = right[last];
    } else {
        // Numbers, and texts that are centred or stand right, get their own column alone.
        width = points(col);
    }
    return printsSmaller(text, cell->format.font, wb.defaultFont, width);
}

bool saveXlsx(const Workbook& wb, const QString& path, QString* error) {
    if (wb.sheetCount() == 0) {
        if (error) *error = QStringLiteral("The document has no sheets.");
        return false;
    }
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) {
        if (error) *error = QStringLiteral("The file %1 cannot be written.").arg(path);
        return false;
    }
    Formats formats(book, wb.defaultFont);
    // Made from an empty CellFormat so that cells without formatting take the document's default
    // font instead of the library's.
    lxw_format* plain = formats.get(CellFormat());
    QStringList used;
    for (int s = 0; s < wb.sheetCount(); ++s) {
        const Sheet& sh = *wb.sheet(s);
        QString name = xlsxSheetName(sh.name());
        // Names are compared without regard to case, as a spreadsheet program does. Cutting to 26
        // characters leaves five for the suffix, enough up to " (99)", so the name keeps within
        // 31.
        for (int n = 2; used.contains(name, Qt::CaseInsensitive); ++n)
            name = xlsxSheetName(sh.name()).left(26) + QStringLiteral(" (%1)").arg(n);
        used << name;
        const QByteArray nameUtf = name.toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(book, nameUtf.constData());
        if (!ws) continue;

        // Columns and rows.
        const int lastCol = std::max(sh.lastColumn(), sh.columnWidths().isEmpty() ? 0 : sh.columnWidths().lastKey());
        for (int c = 1; c <= lastCol; ++c) {
            const bool hidden = sh.isColumnHidden(c);
            // 8.43 is the library's own default width, so such a column needs no entry; any other
            // default has to be written column by column.
            if (!hidden && !sh.hasColumnWidth(c) && sh.defaultColumnWidth() == 8.43) continue;
            lxw_row_col_options opt{};
            opt.hidden = hidden ? 1 : 0;
            worksheet_set_column_opt(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), hidden ? 0 : sh.columnWidth(c), nullptr, &opt);
        }
        // A row can be hidden and have a height as well. The set brings both together in one call
        // per row, because a second call would replace what the first one set.
        QSet<int> rows(sh.hiddenRows());
        for (auto it = sh.rowHeights().cbegin(); it != sh.rowHeights().cend(); ++it) rows.insert(it.key());
        for (int r : std::as_const(rows)) {
            lxw_row_col_options opt{};
            opt.hidden = sh.isRowHidden(r) ? 1 : 0;
            const double h = sh.rowHeight(r);
            worksheet_set_row_opt(ws, lxw_row_t(r - 1), h > 0 ? h : LXW_DEF_ROW_HEIGHT, nullptr, &opt);
        }

        // Merges first: the cells written after them keep their own values and formats.
        for (const Range& m : sh.merges()) {
            // The whole range takes the format of its top-left cell, so covered places without a
            // cell of their own still get its fill and borders.
            const Cell* c = sh.cell(m.top, m.left);
            worksheet_merge_range(ws, lxw_row_t(m.top - 1), lxw_col_t(m.left - 1), lxw_row_t(m.bottom - 1),
                                  lxw_col_t(m.right - 1), "", c ? formats.get(c->format) : plain);
        }

        // Cells.
        sh.forEachCell([&](int r, int c, const Cell& cell) {
            const bool shrink = xlsxShrinksToFit(wb, sh, r, c);
            const bool isDefault = cell.format.isDefault() && !shrink;
            lxw_format* fmt = isDefault ? plain : formats.get(cell.format, shrink);
            const lxw_row_t row = lxw_row_t(r - 1);
            const lxw_col_t col = lxw_col_t(c - 1);
            switch (cell.kind) {
            case ValueKind::Empty:
                // An empty cell without formatting is not written, which leaves in place whatever
                // a merge put there.
                if (!isDefault) worksheet_write_blank(ws, row, col, fmt);
                break;
            case ValueKind::Text: {
                // 32767 characters is the most a cell can hold; the library refuses a longer text,
                // and the cell would stay without it.
                const QByteArray t = cell.text.left(32767).toUtf8();
                worksheet_write_string(ws, row, col, t.constData(), fmt);
                break;
            }
            case ValueKind::Number: {
                // The number format may change with the value, so cells of one CellFormat can end
                // up with different lxw_formats.
                const QString shown = xlsxNumberFormat(cell.format.numberFormat, cell.number);
                if (shown != cell.format.numberFormat) {
                    CellFormat f = cell.format;
                    f.numberFormat = shown;
                    fmt = formats.get(f, shrink);
                }
                worksheet_write_number(ws, row, col, cell.number, fmt);
                break;
            }
            case ValueKind::Date: {
                CellFormat f = cell.format;
                // A date is written as a number; without a date format a spreadsheet program would
                // show that bare number.
                if (f.numberFormat.isEmpty()) f.numberFormat = QStringLiteral("dd/mm/yyyy");
                worksheet_write_number(ws, row, col, cell.number, formats.get(f));
                break;
            }
            }
        });

        // Text boxes.
        for (const TextBox& t : sh.textBoxes()) {
            if (!t.visible || t.text.isEmpty() || !t.anchor.isValid()) continue;
            const QByteArray text = t.text.toUtf8();
            const Cell* c = sh.cell(t.anchor.top, t.anchor.left);
            // Runs after the cells, so the text replaces a blank already written there. The cell's
            // fill and borders are kept, with the box's font on top.
            if (!c || c->kind == ValueKind::Empty) {
                CellFormat f = c ? c->format : CellFormat();
                f.font = t.font;
                // A spreadsheet program shows a line break inside a cell only when wrapping is on.
                f.wrap = t.text.contains(QLatin1Char('\n'));
                f.vAlign = VAlign::Top;
                worksheet_write_string(ws, lxw_row_t(t.anchor.top - 1), lxw_col_t(t.anchor.left - 1), text.constData(), formats.get(f));
            } else {
                worksheet_write_comment(ws, lxw_row_t(t.anchor.top - 1), lxw_col_t(t.anchor.left - 1), text.constData());
            }
        }

        // Page setup.
        const PageSetup& ps = sh.page();
        if (ps.landscape) worksheet_set_landscape(ws);
        else worksheet_set_portrait(ws);
        worksheet_set_paper(ws, lxwPaper(ps.paper));
        worksheet_set_margins(ws, ps.marginLeft, ps.marginRight, ps.marginTop, ps.marginBottom);
        if (ps.centerHorizontally) worksheet_center_horizontally(ws);
        const QByteArray header = headerCode(ps.headerLeft, ps.headerCenter, ps.headerRight);
        const QByteArray footer = headerCode(ps.footerLeft, ps.footerCenter, ps.footerRight);
        lxw_header_footer_options ho{};
        ho.margin = ps.marginHeader;
        if (!header.isEmpty()) worksheet_set_header_opt(ws, header.constData(), &ho);
        lxw_header_footer_options fo{};
        fo.margin = ps.marginFooter;
        if (!footer.isEmpty()) worksheet_set_footer_opt(ws, footer.constData(), &fo);
        // Title rows and columns count from 1; a first one of 0 means none are repeated.
        if (ps.titleRowFirst > 0) worksheet_repeat_rows(ws, lxw_row_t(ps.titleRowFirst - 1), lxw_row_t(ps.titleRowLast - 1));
        if (ps.titleColFirst > 0) worksheet_repeat_columns(ws, lxw_col_t(ps.titleColFirst - 1), lxw_col_t(ps.titleColLast - 1));
        // The library accepts a scale of 10 to 400 and ignores others, so 5 is written as 10 and
        // 500 as 400.
        if (ps.zoom != 100) worksheet_set_print_scale(ws, uint16_t(std::clamp(ps.zoom, 10, 400)));
        // A break at b stands before row b: 21 becomes 20, the break between rows 20 and 21. The
        // library reads the list up to a 0, so one is added last, and a break at row 1, which
        // would itself become 0 and end the list early, is left out. Columns work the same way.
        std::vector<lxw_row_t> hb;
        for (int b : sh.rowBreaks())
            if (b > 1) hb.push_back(lxw_row_t(b - 1));
        if (!hb.empty()) {
            hb.push_back(0);
            worksheet_set_h_pagebreaks(ws, hb.data());
        }
        std::vector<lxw_col_t> vb;
        for (int b : sh.columnBreaks())
            if (b > 1) vb.push_back(lxw_col_t(b - 1));
        if (!vb.empty()) {
            vb.push_back(0);
            worksheet_set_v_pagebreaks(ws, vb.data());
        }
        // These are counts, so nothing is taken off: two frozen rows give row 2 counted from 0,
        // the first row that scrolls.
        if (sh.frozenRows() > 0 || sh.frozenColumns() > 0)
            worksheet_freeze_panes(ws, lxw_row_t(sh.frozenRows()), lxw_col_t(sh.frozenColumns()));
        const Range af = sh.autoFilter();
        if (af.isValid())
            worksheet_autofilter(ws, lxw_row_t(af.top - 1), lxw_col_t(af.left - 1), lxw_row_t(af.bottom - 1), lxw_col_t(af.right - 1));
        if (s == wb.activeIndex()) worksheet_activate(ws);
    }
    // Closing writes the file and frees the book with its worksheets and formats, also when it
    // fails, so none of them may be touched from here on. A path that cannot be written shows up
    // here.
    const lxw_error rc = workbook_close(book);
    if (rc != LXW_NO_ERROR) {
        if (error) *error = QStringLiteral("The file %1 cannot be written: %2").arg(path, QString::fromUtf8(lxw_strerror(rc)));
        return false;
    }
    return true;
}

} // namespace velto::print
