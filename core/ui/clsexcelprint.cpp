/*
 * Builds print documents in memory and hands them to a preview. A screen opens a workbook from a
 * template or copies a grid into a new one; a new workbook goes to the end of m_books and becomes
 * the active one, which ActiveSheet, PrintPreview and ReleaseExcel then work on. Grid prints run
 * through fillGridWorkbook, which passes the cells it copies through putGridText and then sizes
 * the columns with fitColumns. The preview handler and the recorder are shared by the whole
 * program, not held per instance, so a handler once set takes the previews of all instances until
 * it is replaced or emptied.
 */
#include "core/ui/clsexcelprint.h"

#include "core/platform/appstate.h"
#include "core/platform/database.h"
#include "core/ui/frmprintpreview.h"
#include "core/platform/messages.h"
#include "core/print/printinfo.h"
#include "core/print/printrender.h"
#include "core/print/printtemplate.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

namespace velto {

using namespace print;

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be visible in this source file alone.
const QString CompanyRowMissingText =
    QStringLiteral("You have to enter your Company Details First in order to take Print Outs!!!") + QStringLiteral("\n\n") +
    QStringLiteral(" GoTo :  Master -->My Company Details ");

namespace {
// A static inside the function is made at its first use, so a handler can be set even while other
// globals are still being constructed. An empty handler means the real preview window.
clsExcelPrint::PreviewHandler& previewHandler() {
    static clsExcelPrint::PreviewHandler h;
    return h;
}
// The recorder made last, or null. PrintPreview reads its cannotOpen flag through this pointer,
// which the recorder does not own itself by.
PreviewRecorder* g_recorder = nullptr;
} // namespace

// The handler keeps a raw pointer to this object, so the recorder must stay at its address until
// its destructor takes the handler away. A recorder made while another lives replaces it.
PreviewRecorder::PreviewRecorder() {
    g_recorder = this;
    clsExcelPrint::setPreviewHandler([this](const Workbook& wb) { shown.append(wb); });
}

PreviewRecorder::~PreviewRecorder() {
    // A recorder that a later one has replaced must not remove the later one's handler, so only
    // the registered recorder clears both.
    if (g_recorder == this) {
        g_recorder = nullptr;
        clsExcelPrint::setPreviewHandler({});
    }
}

void clsExcelPrint::setPreviewHandler(PreviewHandler handler) { previewHandler() = std::move(handler); }

clsExcelPrint::clsExcelPrint() = default;

// ReleaseExcel closes the active workbook; the others still held are freed with m_books.
clsExcelPrint::~clsExcelPrint() { ReleaseExcel(); }

bool clsExcelPrint::MSExcel_Open(bool) {
    bExcelRunning = true;
    return true;
}

bool clsExcelPrint::loadTemplate(const QString& templatePath, Workbook* out) {
    // The parameter hides the function of the same name, so the print:: prefix is needed to reach
    // it.
    const QString file = print::templatePath(templatePath);
    if (file.isEmpty()) {
        msgStop(QStringLiteral("The print template \"%1\" was not found in the folder \"Xl\" of the program.\n\nThe print cannot be made.")
                    .arg(templateFileName(templatePath)),
                session().msgtxt);
        return false;
    }
    QString error;
    // Without the prefix the name would mean this member function, not the reader in print.
    if (!print::loadTemplate(file, out, &error)) {
        msgStop(error + QStringLiteral("\n\nThe print cannot be made."), session().msgtxt);
        return false;
    }
    return true;
}

bool clsExcelPrint::open_workbook(const QString& templatePath, bool) {
    if (!MSExcel_Open(false)) return false;
    // The workbook is filled before it joins m_books, so a failed load drops it here and leaves
    // the active workbook as it was.
    auto wb = std::make_unique<Workbook>();
    if (!loadTemplate(templatePath, wb.get())) return false;
    wb->setActive(0);
    m_books.push_back(std::move(wb));
    m_active = int(m_books.size()) - 1;
    return true;
}

Sheet* clsExcelPrint::open_workbook_temp(const QString& templatePath, bool) {
    if (!MSExcel_Open(true)) return nullptr;
    Workbook* wb = ActiveWorkbook();
    const QString wanted = templateFileName(templatePath);
    // A further call for the template of the active workbook reuses that workbook, matched by file
    // name without regard to letter case, so the copies collect in one document.
    if (!wb || QFileInfo(wb->source).fileName().compare(wanted, Qt::CaseInsensitive) != 0) {
        auto fresh = std::make_unique<Workbook>();
        if (!loadTemplate(templatePath, fresh.get())) return nullptr;
        m_books.push_back(std::move(fresh));
        m_active = int(m_books.size()) - 1;
        wb = m_books.back().get();
    }
    const int t = wb->indexOf(QStringLiteral("TEMPLATE"));
    if (t < 0) {
        msgStop(QStringLiteral("The print template \"%1\" has no sheet \"TEMPLATE\".\n\nThe print cannot be made.").arg(wanted),
                session().msgtxt);
        return nullptr;
    }
    // The caller fills the copy, not TEMPLATE itself, so the next call again starts from an
    // unfilled sheet.
    Sheet& copy = wb->copySheet(t);
    wb->setActive(wb->sheetCount() - 1);
    return &copy;
}

void clsExcelPrint::print_preview_XL(const GridSource& grid, bool colwise, const QString& leftHeader) {
    QString address;
    QString error;
    QSqlDatabase db = Database::open(ProgramFolder::yearDbPath(session().YearDbName), &error);
    if (db.isOpen()) {
        QSqlQuery q(db);
        // A failed query or an empty table leaves the address empty: the grid still prints,
        // without a centre header.
        if (q.exec(QStringLiteral("SELECT PrintShortAddr FROM Misc")) && q.next()) address = q.value(0).toString();
    }  // the query ends before its connection closes
    Database::close(db);
    MSExcel_Open(false);
    auto wb = std::make_unique<Workbook>();
    fillGridWorkbook(*wb, grid, colwise, leftHeader, address);
    m_books.push_back(std::move(wb));
    m_active = int(m_books.size()) - 1;
}

// QSqlDatabase is a shared handle, so passing it by value opens no second connection; it is left
// open here for its owner.
void clsExcelPrint::print_preview_XL(const GridSource& grid, bool colwise, const QString& leftHeader, QSqlDatabase db) {
    QString address;
    if (db.isOpen()) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT PrintShortAddr FROM Misc")) && q.next()) address = q.value(0).toString();
    }
    MSExcel_Open(false);
    auto wb = std::make_unique<Workbook>();
    fillGridWorkbook(*wb, grid, colwise, leftHeader, address);
    m_books.push_back(std::move(wb));
    m_active = int(m_books.size()) - 1;
}

void clsExcelPrint::ReleaseExcel() {
    // Each opening makes the last workbook active, so this removes the last one. With three held,
    // index 2 goes and index 1 becomes active; with none held nothing happens and m_active stays
    // -1.
    if (m_active >= 0 && m_active < int(m_books.size())) m_books.erase(m_books.begin() + m_active);
    m_active = m_books.empty() ? -1 : int(m_books.size()) - 1;
}

Workbook* clsExcelPrint::ActiveWorkbook() {
    return m_active >= 0 && m_active < int(m_books.size()) ? m_books[size_t(m_active)].get() : nullptr;
}

Sheet& clsExcelPrint::ActiveSheet() {
    Workbook* wb = ActiveWorkbook();
    // Throwing instead of returning null lets a screen fill its cells without checks and handle
    // the failure in its one try block.
    if (!wb) throw PrintError(QStringLiteral("No print document is open."));
    return wb->activeSheet();
}

bool clsExcelPrint::PrintPreview(QWidget* parent) {
    Workbook* wb = ActiveWorkbook();
    if (!wb) return false;
    // Checked before the handler, so a preview that cannot open is not recorded either.
    if (g_recorder && g_recorder->cannotOpen) return false;
    if (previewHandler()) {
        previewHandler()(*wb);
        return true;
    }
    frmPrintPreview preview(*wb, parent);
    // exec() returns when the window closes, so the workbook the window refers to outlives it. The
    // result says that the preview was shown, not that anything was printed.
    preview.exec();
    return true;
}

// ---- grid prints -------------------------------------------------------------------

QString shortAddressHeader(const QString& printShortAddr) {
    // Trimming first keeps a line break at the end of the address from making its last line empty.
    const QString address = printShortAddr.trimmed();
    if (address.isEmpty()) return {};
    // The pair must come first in the pattern: otherwise "\r\n" would count as two breaks and add
    // an empty line to the count checked below.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = address.split(breaks);
    // The last line is found by dropping at most twenty lines from the front; an
    // address longer than that gives its first line alone.
    if (lines.size() == 1 || lines.size() > 21) return lines.first();
    // "A\r\nB\r\nC" gives A and C, separated by a line feed.
    return lines.first() + QLatin1Char('\n') + lines.last();
}

bool looksLikeNumber(const QString& text) {
    // Commas must part groups of exactly three digits: "1,234.50" matches, "12,34,567" does not
    // and stays text.
    static const QRegularExpression re(QStringLiteral("^[+-]?(?:(?:[1-9][0-9]{0,2}(?:,[0-9]{3})+)|[0-9]+)?(?:\\.[0-9]+)?$"));
    const QString t = text.trimmed();
    // Both number parts of the pattern are optional, so it would also match an empty text or a
    // sign alone; these are refused first.
    if (t.isEmpty() || t == QLatin1String("+") || t == QLatin1String("-") || !re.match(t).hasMatch()) return false;
    QString digits = t;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) digits.remove(0, 1);
    // ".5" has no whole part to test for a leading zero and counts as a number.
    if (digits.isEmpty() || digits.startsWith(QLatin1Char('.'))) return !digits.isEmpty() && digits.size() > 1;
    // A leading zero ("007", "0012") marks a code, which keeps its zeros.
    const QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    // "0.5" passes because its whole part is a single zero; "-012" fails, the sign having been
    // removed above.
    return !(intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')));
}

bool looksLikeDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // The word boundary keeps the pattern from cutting "10:30" out of "110:30". From "01/04/2024
    // 10:30 AM" it leaves "01/04/2024" as the date part.
    static const QRegularExpression timePart(QStringLiteral("^(.*?)\\s*\\b([0-9]{1,2}:[0-9]{2}(?::[0-9]{2})?(?:\\s*[AaPp][Mm])?)$"));
    QString datePart = t;
    const auto tm = timePart.match(t);
    if (tm.hasMatch()) {
        datePart = tm.captured(1).trimmed();
        if (datePart.isEmpty()) return true;  // a time alone
    }
    static const QRegularExpression numeric(QStringLiteral("^([0-9]{1,4})[/.-]([0-9]{1,2})[/.-]([0-9]{1,4})$"));
    const auto m = numeric.match(datePart);
    if (m.hasMatch()) {
        const int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
        // Years of one or two digits turn at 30: 29 becomes 2029 and 30 becomes 1930. Longer ones
        // are taken as written.
        auto year = [](int y, int len) { return len <= 2 ? (y < 30 ? 2000 + y : 1900 + y) : y; };
        // Four digits in front mean year, month, day.
        if (m.captured(1).size() == 4) return QDate(a, b, c).isValid();
        const int y = year(c, int(m.captured(3).size()));
        // Either order of day and month will do: "13/04/24" is valid day first, "04/13/24" month
        // first, and "31/02/2024" in neither.
        return QDate(y, b, a).isValid() || QDate(y, a, b).isValid();
    }
    // The first form takes "5-Apr-2024", the second "Apr 5, 2024".
    static const QRegularExpression named(QStringLiteral(
        "^(?:[0-9]{1,2}[ -]?(jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*[ ,-]*[0-9]{2,4}|"
        "(jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*[ -]?[0-9]{1,2},?[ -]?[0-9]{2,4})$"),
        QRegularExpression::CaseInsensitiveOption);
    return named.match(datePart).hasMatch();
}

void putGridText(Sheet& sheet, int row, int col, const QString& text) {
    if (text.isEmpty()) return;
    if (looksLikeNumber(text)) {
        const QString t = text.trimmed();
        bool ok = false;
        // The C locale reads the point as the decimal mark whatever the workstation's regional
        // settings.
        const double v = QLocale::c().toDouble(QString(t).remove(QLatin1Char(',')), &ok);
        if (ok) {
            // Shown with the decimals and separators the grid showed; a whole number
            // with all its digits, also in a spreadsheet program, whose General
            // would show a part number of twelve digits with an exponent.
            const int dot = t.indexOf(QLatin1Char('.'));
            // For "1,250.50" the point is at 5 of 8 characters, which gives 8 - 5 - 1 = 2 decimals
            // and the format "#,##0.00".
            const int decimals = dot < 0 ? 0 : int(t.size() - dot - 1);
            const QString zeros = decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString();
            const QString fmt = (t.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0")) + zeros;
            // A number the sheet cannot show as the grid does (more digits than a
            // spreadsheet keeps, as in a long serial code, or a sign or point the
            // format drops) stays the grid's text.
            if (formatNumber(v, fmt) == t) {
                sheet.setNumber(row, col, v);
                sheet.cellAt(row, col).format.numberFormat = fmt;
                return;
            }
        }
    }
    // Dates stay text as the grid shows them, and so does everything else.
    sheet.setText(row, col, text);
}

void fitColumns(const Workbook& wb, Sheet& sh, int first, int last, int titleRow, bool filterButton) {
    // The longest text of each column is measured (bold for the title row).
    if (first < 1 || last < first) return;
    // One slot more than the last column, so that column numbers, which start at 1, index the
    // lists directly.
    const size_t n = size_t(last + 1);
    std::vector<QString> longest(n), title(n);
    sh.forEachCell([&](int r, int c, const Cell&) {
        if (c < first || c > last) return;
        const QString t = sh.text(r, c);
        // The longest text is chosen by its count of characters, so only one text and one title
        // per column need measuring.
        if (r == titleRow) title[size_t(c)] = t;
        else if (t.size() > longest[size_t(c)].size()) longest[size_t(c)] = t;
    });
    Font bold = wb.defaultFont;
    bold.bold = true;
    for (int c = first; c <= last; ++c) {
        double pts = std::max(textWidthPoints(longest[size_t(c)], Font(), wb.defaultFont),
                              textWidthPoints(title[size_t(c)], bold, wb.defaultFont) + (filterButton ? 12 : 0));
        // A column without text keeps the width it has.
        if (pts <= 0) continue;
        // Rounding up to hundredths never makes the column narrower than its text needs (10.231
        // becomes 10.24); 255 is the widest column a spreadsheet allows.
        sh.setColumnWidth(c, std::min(255.0, std::ceil(columnWidthFromPoints(pts + 6) * 100) / 100));
    }
}

void fillGridWorkbook(Workbook& wb, const GridSource& grid, bool colwise, const QString& leftHeader, const QString& printShortAddr) {
    Sheet& sh = wb.addSheet(QStringLiteral("Sheet1"));
    wb.setActive(wb.sheetCount() - 1);
    const QString header = shortAddressHeader(printShortAddr);
    PageSetup& ps = sh.page();
    // The quoted part is a header code that sets the font; an empty address gives an empty header
    // rather than the code alone.
    ps.headerCenter = header.isEmpty() ? QString() : QStringLiteral(" &\"Arial,Bold\" ") + header;
    // The two line feeds start the left text on the third line, below the centre header's two
    // lines at most.
    ps.headerLeft = QStringLiteral("\n\n") + leftHeader;
    ps.footerCenter = QStringLiteral("Page &P of &N");

    const int rows = grid.rows(), cols = grid.cols();
    int lastCol = 0;
    if (colwise) {
        // Counts the columns written. Grid widths 50, 0, 70 fill sheet columns 1 and 2, the third
        // grid column landing in the second.
        int sc = 0;
        for (int c = 0; c < cols; ++c) {
            if (grid.colWidth(c) == 0) continue;  // later columns close up
            ++sc;
            for (int r = 0; r < rows; ++r) putGridText(sh, r + 1, sc, grid.text(r, c));
        }
        lastCol = sc;
    } else {
        for (int r = 0; r < rows; ++r) {
            // Grid rows count from 0 and sheet rows from 1, so a hidden grid row 3 leaves sheet
            // row 4 empty.
            if (grid.rowHeight(r) == 0) continue;  // its sheet row stays empty
            for (int c = 0; c < cols; ++c) putGridText(sh, r + 1, c + 1, grid.text(r, c));
        }
        lastCol = cols;
    }

    // A grid without columns, or with all of them hidden, has no title cells to cover with a
    // range.
    if (lastCol > 0) {
        sh.setBold(Range(1, 1, 1, lastCol));
        sh.setAutoFilter(Range(1, 1, 1, lastCol));
    }
    sh.freezePanes(1, 0);
    // Columns A to Z fitted to their contents.
    fitColumns(wb, sh, 1, std::min(lastCol, 26), 1, true);
    ps.titleRowFirst = ps.titleRowLast = 1;
    ps.titleColFirst = ps.titleColLast = 0;
    ps.zoom = 100;
    ps.marginTop = 1.5;
    ps.landscape = true;
}

// ---- the company row -------------------------------------------------------------------

bool requireCompanyRow(QSqlDatabase db) {
    // Stays false when the connection is not open, so that too stops the print.
    bool present = false;
    if (db.isOpen()) {
        QSqlQuery q(db);
        // A failing query counts as a missing row: the print stops.
        present = q.exec(QStringLiteral("SELECT COUNT(*) FROM Misc")) && q.next() && q.value(0).toInt() > 0;
    }
    // The query ended with the block above, so it holds no read on the database while the message
    // is shown.
    if (!present) msgStop(CompanyRowMissingText, session().msgtxt);
    return present;
}

// An empty result stands for a refusal, so callers must test it before reading the number; the
// refusal text comes ready from PrintInfo.
std::optional<int> requireRowsPerPage(clsProd& db, const QString& topic) {
    const PrintInfo::PageRows r = PrintInfo::rowsPerPage(db, topic);
    if (!r.ok()) {
        msgStop(r.refusal, session().msgtxt);
        return std::nullopt;
    }
    return r.rows;
}

} // namespace velto
