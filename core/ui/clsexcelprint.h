#pragma once
// clsExcelPrint: the print service of every printed document and grid print.
// One instance serves one print: the screen opens a workbook from its template
// (open_workbook) or copies its grid into a new one (print_preview_XL), fills the
// active sheet's cells and named text boxes through ActiveSheet(), shows the
// preview (PrintPreview) and drops the instance, which closes what it opened.
//
// The workbooks are our print-document model (printdoc.h); nothing outside the
// program is started. Template paths are given as the system names them,
// "\Xl\MFGDC.xlt", and map to our text templates Xl/MFGDC.tpl (printtemplate.h).
//
// A document print calls requireCompanyRow() first and fills its workbook inside
// one try block: a missing cell, sheet or text box throws print::PrintError, which
// the screen turns into its own failure message.
#include "core/print/gridsource.h"
#include "core/print/printdoc.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace velto {

class clsProd;

class clsExcelPrint {
public:
    clsExcelPrint();
    ~clsExcelPrint();  // runs ReleaseExcel
    clsExcelPrint(const clsExcelPrint&) = delete;
    clsExcelPrint& operator=(const clsExcelPrint&) = delete;

    // True once the instance can make workbooks (always: the model needs no
    // outside program).
    bool bExcelRunning = false;
    bool MSExcel_Open(bool bVisible = false);

    // A new workbook made from the template, made the active one. A missing or
    // unreadable template is told to the user (stop icon, msgtxt) and gives false;
    // the print must stop then.
    bool open_workbook(const QString& templatePath, bool visible = false);
    // Keeps one workbook per template in this instance and appends, for each call,
    // a fresh copy of its sheet "TEMPLATE" (any letter case) as the new last sheet,
    // which becomes the active sheet and is returned. nullptr (after telling the
    // user) when the template is missing or has no such sheet.
    print::Sheet* open_workbook_temp(const QString& templatePath, bool visible = false);

    // Copies a grid into a new workbook laid out for landscape printing: the
    // company's short address (first and last line of PrintShortAddr of Misc) as
    // bold centre header, the caller's text as left header, "Page &P of &N" as
    // centre footer, a frozen bold first row with a filter, repeated on every page.
    // colwise true: zero-width columns are left out and later columns close up.
    // colwise false: zero-height rows are left as empty sheet rows.
    // The address is read through a connection of its own to the year database.
    void print_preview_XL(const GridSource& grid, bool colwise, const QString& leftHeader);
    // The same with the connection given (tests, screens that hold one).
    void print_preview_XL(const GridSource& grid, bool colwise, const QString& leftHeader, QSqlDatabase db);

    // Closes the active workbook without saving; runs when the instance is dropped.
    void ReleaseExcel();

    // ---- what the screens fill ----------------------------------------------------
    print::Workbook* ActiveWorkbook();
    // The active sheet of the active workbook; throws print::PrintError when none.
    print::Sheet& ActiveSheet();
    int workbookCount() const { return int(m_books.size()); }

    // Shows the print preview of the active workbook (every sheet), from which the
    // user prints or saves a PDF or an .xlsx workbook. False when there is nothing
    // to show.
    bool PrintPreview(QWidget* parent = nullptr);

    // Tests replace the preview window: the handler gets the workbook instead.
    using PreviewHandler = std::function<void(const print::Workbook&)>;
    static void setPreviewHandler(PreviewHandler handler);

private:
    bool loadTemplate(const QString& templatePath, print::Workbook* out);
    std::vector<std::unique_ptr<print::Workbook>> m_books;
    int m_active = -1;
};

// Records the previews a test's prints would have shown, instead of showing them.
class PreviewRecorder {
public:
    PreviewRecorder();
    ~PreviewRecorder();
    QList<print::Workbook> shown;
    // Set, the preview cannot open: PrintPreview fails and nothing is recorded.
    bool cannotOpen = false;
};

// The centre header of a grid print from the company's short address: empty for
// an empty address; the first line and the last line of the address (separated by
// a line feed); the first line alone for a one-line address or one of more than
// 21 lines. Lines end at a carriage return, a line feed or both.
QString shortAddressHeader(const QString& printShortAddr);

// Fills wb with the grid print (the work of print_preview_XL once the address is known).
void fillGridWorkbook(print::Workbook& wb, const GridSource& grid, bool colwise, const QString& leftHeader,
                      const QString& printShortAddr);

// Fits the columns first..last of a sheet to their longest text (any column, also
// past Z), the text of titleRow measured bold, with room for a filter button when
// asked. A grid print fits A to Z this way; a screen that moves the grid (rows
// inserted above it) or prints more columns fits them again afterwards.
void fitColumns(const print::Workbook& wb, print::Sheet& sheet, int first, int last, int titleRow, bool filterButton);

// How a grid cell's text goes into the sheet, so that the print and the .xlsx
// saved from it read as the grid: a text that reads as a date but not as a number
// stays text; a plain number (digits with an optional sign, thousands commas and
// decimals, and no leading zero such as in "007") becomes a number shown with the
// grid's decimals and every digit, unless the sheet cannot show it so (more than
// fifteen significant digits, "+5", ".5"), when it stays text; anything else
// stays text.
void putGridText(print::Sheet& sheet, int row, int col, const QString& text);
bool looksLikeDate(const QString& text);
bool looksLikeNumber(const QString& text);

// Document prints need the company row of Misc: without it the user is told
// "You have to enter your Company Details First in order to take Print Outs!!!"
// and where to enter it (stop icon, msgtxt), and the print must stop.
extern const QString CompanyRowMissingText;
bool requireCompanyRow(QSqlDatabase db);

// The rows per page of a print that takes them from PrintInfo (PrintInfo::rowsPerPage):
// on a refusal the user reads why, naming the topic (stop icon, msgtxt), and the
// result is empty: the print must stop.
std::optional<int> requireRowsPerPage(clsProd& db, const QString& topic);

} // namespace velto
