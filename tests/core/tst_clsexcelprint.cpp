// The print service: documents from templates, the chart print's sheet copies,
// grid prints with their header, and the company-row rule of document prints.
#include "printcheck.h"
#include "testsupport.h"

#include "core/ui/clsexcelprint.h"
#include "core/print/printrender.h"
#include "core/print/printdoc.h"
#include "core/ui/frmprintpreview.h"
#include "core/print/workbookreader.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include "core/print/printtemplate.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

using namespace velto;
using namespace velto::print;

namespace {
// A null address leaves the table without a row, which is how a test sets up missing company
// details. Any other value gives exactly one row, because the old rows go first and a second call
// replaces instead of adding.
void createMisc(test::Fixture& f, const QVariant& address) {
    f.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Misc (PrintHead TEXT, PrintShortAddr TEXT)"));
    f.exec(QStringLiteral("DELETE FROM Misc"));
    if (!address.isNull()) f.exec(QStringLiteral("INSERT INTO Misc (PrintHead, PrintShortAddr) VALUES (?, ?)"), {QStringLiteral("ACME"), address});
}

// The tests ask for templates as \Xl\name.xlt, but the file put here is name.tpl in the program's
// Xl folder. A failing QVERIFY leaves this helper alone: the calling test is marked failed but
// runs on, so later failures there may come from a template that was not written.
void writeTemplate(const QString& name, const QString& text) {
    QFile f(ProgramFolder::xl() + QLatin1Char('/') + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// A grid as a screen shows it: header row 0, a zero-width column 2 and a
// zero-height row 3.
TableGrid sampleGrid() {
    // The cells mix plain numbers, grouped numbers, dates, an empty cell and codes that merely
    // look like numbers (007, 12E3), so that one grid exercises the cell rules of both print
    // directions.
    TableGrid g({{"Sl", "Code", "Hidden", "Date", "Qty", "Ref"},
                 {"1", "C-100", "x1", "05/06/2008", "12.50", "007"},
                 {"2", "C-101", "x2", "5-Jun-2008", "1,250.00", "12E3"},
                 {"3", "C-102", "x3", "", "-4", "A/7"},
                 {"4", "C-103", "x4", "31/12/2026 10:30", "0.5", "2026"}});
    // Grid indices count from 0 and sheet cells from 1. Grid column 2 ("Hidden") would be sheet
    // column C, and grid row 3 (C-102) is sheet row 4.
    g.setColWidth(2, 0);
    g.setRowHeight(3, 0);
    return g;
}
} // namespace

class TestClsExcelPrint : public QObject {
    Q_OBJECT
private slots:
    void documentFromTemplateAcrossThreePages();
    void missingOrBrokenTemplateStopsThePrint();
    void openWorkbookTempAppendsTemplateCopies();
    void gridPrintColumnWise();
    void gridPrintRowWise();
    void gridCellTexts_data();
    void gridCellTexts();
    void longCodesReadWholeInPrintAndWorkbook();
    void headerFromShortAddress_data();
    void headerFromShortAddress();
    void gridPrintReadsTheCompanyAddress();
    void companyRowIsRequired();
    void previewGoesToTheRecorderAndReleaseCloses();
    void previewWindowPaintsAndSaves();
};

// Page one is the template's own sheet. Whatever belongs on every page is written there before the
// copies are made, and the item lines are spread over the sheets afterwards.
void TestClsExcelPrint::documentFromTemplateAcrossThreePages() {
    test::Fixture f;
    writeTemplate(QStringLiteral("StkIssue.tpl"),
                  QStringLiteral("[sheet template]\ntext A1 = MATERIAL ISSUE NOTE\ntext A3 = \"No: \"\ntextbox txtStore D3:F3\n"
                                 "text A5 = Item\nfont A5:C5 = bold\nborder A5:C9 = grid\nformat C6:C9 = 0.000\n"));
    // The template gives rows 6 to 9 the grid border and the number format, which is room for
    // these four items.
    const int perPage = 4;  // rows per page, as PrintInfo gives it
    const QStringList items{"Bolt", "Nut", "Washer", "Pin", "Key", "Shim", "Clip", "Rivet", "Seal", "Gasket"};
    clsExcelPrint xl;
    QVERIFY(xl.open_workbook(QStringLiteral("\\Xl\\stkIssue.xlt")));  // file names ignore case
    Sheet& first = xl.ActiveSheet();
    // Appending keeps the template's label, so "No: " becomes "No: MIN/26/3". This has to come
    // before the copy loop: a copy takes the sheet as it stands, and the later pages would
    // otherwise lack the number and the store.
    first.appendText("A3", QStringLiteral("MIN/26/3"));
    // The template declares the box as txtStore; the name is matched without regard to case.
    first.setTextBoxText(QStringLiteral("TXTSTORE"), QStringLiteral("Main Store"));
    Workbook& wb = *xl.ActiveWorkbook();
    // Rounded up: 10 items at 4 a page give (10 + 3) / 4 = 3 pages.
    const int pages = int((items.size() + perPage - 1) / perPage);
    // The count starts at 1 because the opened sheet already serves as the first page, so two
    // copies are made.
    for (int p = 1; p < pages; ++p) wb.copySheet(QStringLiteral("TEMPLATE"));
    for (int i = 0; i < items.size(); ++i) {
        // The quotient picks the sheet and the remainder the row. Item index 9 goes to sheet 9 / 4
        // = 2, row 6 + 1 = 7, with the value 10 * 1.5, which the template's format shows as
        // 15.000.
        Sheet& s = *wb.sheet(i / perPage);
        s.setText(6 + i % perPage, 1, items[i]);
        s.setNumber(6 + i % perPage, 3, (i + 1) * 1.5);
    }
    QCOMPARE(wb.sheetCount(), 3);
    QCOMPARE(wb.sheet(2)->text("A3"), QStringLiteral("No: MIN/26/3"));
    QCOMPARE(wb.sheet(2)->textBoxText(QStringLiteral("txtStore")), QStringLiteral("Main Store"));
    QCOMPARE(wb.sheet(1)->text("A6"), QStringLiteral("Key"));
    QCOMPARE(wb.sheet(2)->text("A7"), QStringLiteral("Gasket"));
    QCOMPARE(wb.sheet(2)->text("C7"), QStringLiteral("15.000"));
    // The last page holds just item indices 8 and 9, in rows 6 and 7. An entry in row 8 would mean
    // that items had leaked in from another page.
    QVERIFY(wb.sheet(2)->text("A8").isEmpty());
    QCOMPARE(PageRenderer(wb).pageCount(), 3);
    QVERIFY(f.messages.shown().isEmpty());
}

// A template that cannot be loaded is reported by message and by a false result, so a caller has
// to test the result before it touches the sheet.
void TestClsExcelPrint::missingOrBrokenTemplateStopsThePrint() {
    test::Fixture f;
    {
        clsExcelPrint xl;
        QVERIFY(!xl.open_workbook(QStringLiteral("\\Xl\\NoSuch.xlt")));
        QCOMPARE(f.messages.shown().size(), 1);
        const Message m = f.messages.shown().first();
        QCOMPARE(m.icon, MsgIcon::Critical);
        QCOMPARE(m.title, session().msgtxt);
        QVERIFY(m.text.contains(QStringLiteral("\"NoSuch.tpl\" was not found")));
        QVERIFY(!xl.ActiveWorkbook());
        // With nothing open the two accessors differ: ActiveWorkbook() gives null, while
        // ActiveSheet() returns a reference and has to throw.
        QVERIFY_THROWS_EXCEPTION(PrintError, xl.ActiveSheet());
    }
    writeTemplate(QStringLiteral("Broken.tpl"), QStringLiteral("[sheet template]\nwidth A = wide\n"));
    clsExcelPrint xl;
    QVERIFY(!xl.open_workbook(QStringLiteral("\\Xl\\Broken.xlt")));
    QVERIFY(f.messages.lastText().contains(QStringLiteral("Broken.tpl line 2")));
    // This variant returns a sheet pointer, and null is its sign of failure.
    QVERIFY(!xl.open_workbook_temp(QStringLiteral("\\Xl\\NoSuch.xlt")));
}

void TestClsExcelPrint::openWorkbookTempAppendsTemplateCopies() {
    test::Fixture f;
    writeTemplate(QStringLiteral("PlanChart.tpl"),
                  QStringLiteral("[sheet Legend]\ntext A1 = Legend\n[sheet TEMPLATE]\ntext A1 = Plan chart\n"));
    clsExcelPrint xl;
    // The first call loads the template's two sheets and appends a copy. The next two calls find
    // the workbook open and append one copy each: 2 + 1 + 1 + 1 = 5 sheets.
    for (int i = 1; i <= 3; ++i) {
        Sheet* s = xl.open_workbook_temp(QStringLiteral("\\Xl\\PlanChart.xlt"));
        QVERIFY(s);
        // The new copy also becomes the active sheet, so code that writes through ActiveSheet()
        // reaches the same chart as code that uses the returned pointer.
        QCOMPARE(&xl.ActiveSheet(), s);
        s->setText("B2", QStringLiteral("Chart %1").arg(i));
    }
    QCOMPARE(xl.workbookCount(), 1);
    const Workbook& wb = *xl.ActiveWorkbook();
    QCOMPARE(wb.sheetCount(), 5);  // the template's two sheets and three copies behind them
    // The TEMPLATE sheet counts as the first of its name, so the third copy carries number 4.
    QCOMPARE(wb.sheet(4)->name(), QStringLiteral("TEMPLATE (4)"));
    QCOMPARE(wb.sheet(4)->text("B2"), QStringLiteral("Chart 3"));
    QVERIFY(wb.sheet(1)->text("B2").isEmpty());  // the template sheet itself stays clean

    // This file loads without error but has nothing to copy, which is refused with a message of
    // its own.
    writeTemplate(QStringLiteral("NoTemplateSheet.tpl"), QStringLiteral("[sheet Other]\ntext A1 = x\n"));
    QVERIFY(!xl.open_workbook_temp(QStringLiteral("\\Xl\\NoTemplateSheet.xlt")));
    QVERIFY(f.messages.lastText().contains(QStringLiteral("no sheet \"TEMPLATE\"")));
}

// Column-wise printing looks at column widths and ignores row heights: a zero-width column is left
// out, while a zero-height row is copied like the others.
void TestClsExcelPrint::gridPrintColumnWise() {
    Workbook wb;
    fillGridWorkbook(wb, sampleGrid(), true, QStringLiteral("Stock Position"), QString());
    const Sheet& s = wb.activeSheet();
    QCOMPARE(s.text("B1"), QStringLiteral("Code"));
    QCOMPARE(s.text("C1"), QStringLiteral("Date"));  // the zero-width column closed up
    QCOMPARE(s.text("A4"), QStringLiteral("3"));     // every row copied, the hidden one too
    // Six grid columns less the hidden one. The filter range below must end at the same column.
    QCOMPARE(s.lastColumn(), 5);
    QVERIFY(s.cell(1, 1)->format.font.bold);
    QCOMPARE(s.autoFilter(), Range(1, 1, 1, 5));
    QCOMPARE(s.frozenRows(), 1);
    const PageSetup& ps = s.page();
    QVERIFY(ps.landscape);
    QCOMPARE(ps.marginTop, 1.5);
    QCOMPARE(ps.titleRowFirst, 1);
    QCOMPARE(ps.titleRowLast, 1);
    QCOMPARE(ps.footerCenter, QStringLiteral("Page &P of &N"));
    // The two line feeds put the title on the third line of the left header.
    QCOMPARE(ps.headerLeft, QStringLiteral("\n\nStock Position"));
    QVERIFY(ps.headerCenter.isEmpty());
    QVERIFY(s.columnWidth(3) > s.columnWidth(1));  // fitted to the contents
    // The picture is written just when the variable names a folder. It uses a second workbook
    // because the one checked above has no company header.
    const QString out = qEnvironmentVariable("VELTO_SCREENSHOT_DIR");
    if (!out.isEmpty()) {
        Workbook withHeader;
        fillGridWorkbook(withHeader, sampleGrid(), true, QStringLiteral("Stock Position"), QStringLiteral("ACME ENGINEERING\r\nPeenya\r\nBengaluru 560058"));
        QVERIFY(PageRenderer(withHeader).image(0, 100).save(out + QStringLiteral("/print_grid.png")));
    }
}

// Row-wise printing is the reverse: row heights count and column widths do not.
void TestClsExcelPrint::gridPrintRowWise() {
    Workbook wb;
    fillGridWorkbook(wb, sampleGrid(), false, QString(), QString());
    const Sheet& s = wb.activeSheet();
    QCOMPARE(s.text("C1"), QStringLiteral("Hidden"));  // every column, the hidden one too
    QCOMPARE(s.text("D1"), QStringLiteral("Date"));
    QCOMPARE(s.text("A3"), QStringLiteral("2"));
    // The hidden row leaves a gap instead of closing up, so C-103, grid row 4, still lands in
    // sheet row 5.
    for (int c = 1; c <= 6; ++c) QVERIFY(s.text(4, c).isEmpty());  // the zero-height row stays empty
    QCOMPARE(s.text("A5"), QStringLiteral("4"));
}

// Each row gives the grid's text, whether the cell is stored as a number, and what the sheet
// shows. The shown text equals the grid's text throughout; what varies is the kind of cell behind
// it.
void TestClsExcelPrint::gridCellTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date") << "05/06/2008" << false << "05/06/2008";
    QTest::newRow("date month name") << "5-Jun-2008" << false << "5-Jun-2008";
    QTest::newRow("date and time") << "31/12/2026 10:30" << false << "31/12/2026 10:30";
    // The number itself is 12.5. The trailing zero survives because the cell gets a format with as
    // many decimals as the text had.
    QTest::newRow("decimals kept") << "12.50" << true << "12.50";
    QTest::newRow("thousands") << "1,250.00" << true << "1,250.00";
    QTest::newRow("negative") << "-4" << true << "-4";
    QTest::newRow("year alone is a number") << "2026" << true << "2026";
    QTest::newRow("leading zero code") << "007" << false << "007";
    QTest::newRow("exponent-like code") << "12E3" << false << "12E3";
    QTest::newRow("text") << "A/7" << false << "A/7";
    // February has no 31st, yet the text must come through unchanged and not roll over into March.
    QTest::newRow("not a date") << "31/02/2026" << false << "31/02/2026";
    // Part numbers and large amounts read with every digit, never with an exponent.
    QTest::newRow("12-digit code") << "204512345678" << true << "204512345678";
    QTest::newRow("EAN-13") << "4006381333931" << true << "4006381333931";
    // Fifteen digits is the most that a double is sure to keep exactly. This row and the 16-digit
    // one below mark the two sides of that limit.
    QTest::newRow("15-digit code") << "123456789012345" << true << "123456789012345";
    QTest::newRow("lakh crore") << "100000000000" << true << "100000000000";
    QTest::newRow("negative 13 digits") << "-4006381333931" << true << "-4006381333931";
    QTest::newRow("amount") << "123456.78" << true << "123456.78";
    QTest::newRow("large amount in thousands") << "123,456,789,012.50" << true << "123,456,789,012.50";
    QTest::newRow("lakh grouping stays text") << "1,23,456.78" << false << "1,23,456.78";
    // More digits than a number keeps: the code as its digits.
    QTest::newRow("16-digit code") << "1234567890123456" << false << "1234567890123456";
    QTest::newRow("20-digit code") << "98765432109876543210" << false << "98765432109876543210";
    // Decimals count towards the limit as well: 14 digits before the point and 2 after it make 16.
    QTest::newRow("16 digits with decimals") << "12345678901234.56" << false << "12345678901234.56";
    // What a number format would show otherwise stays as the grid has it.
    QTest::newRow("plus sign") << "+5" << false << "+5";
    QTest::newRow("point first") << ".5" << false << ".5";
}

void TestClsExcelPrint::gridCellTexts() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(QString, shown);
    Sheet s;
    putGridText(s, 1, 1, text);
    // The kind needs its own check, since a number and a text can look the same on the page and
    // still behave differently in a saved workbook.
    QCOMPARE(s.cell(1, 1)->kind, number ? ValueKind::Number : ValueKind::Text);
    QCOMPARE(s.text(1, 1), shown);
}

// A grid of all-digit part numbers and large amounts: the page and the .xlsx saved
// from the preview show each as the grid does, beside amounts shown as before. The
// codes stay numbers in the workbook, with a format that shows their digits.
void TestClsExcelPrint::longCodesReadWholeInPrintAndWorkbook() {
    test::Fixture f;
    const TableGrid grid({{"Item Code", "Value"},
                          {"204512345678", "100000000000"},
                          {"4006381333931", "123456.78"},
                          {"123456789012345", "1,23,456.78"},
                          {"98765432109876543210", "12"}});
    Workbook wb;
    fillGridWorkbook(wb, grid, true, QStringLiteral("Stock Position"), QString());
    const Sheet& s = wb.activeSheet();
    // Every cell is compared with the grid, the header row included; the sheet's indices are one
    // higher than the grid's.
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) QCOMPARE(s.text(r + 1, c + 1), grid.text(r, c));
    test::savePrintPdf(wb, QStringLiteral("grid-part-numbers.pdf"), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.xlsx"));
    QString error;
    QVERIFY2(saveXlsx(wb, path, &error), qPrintable(error));
    // The saved file is read back from disk, so the checks below cover what the writer stored and
    // not just the workbook in memory.
    WorkbookReader reader;
    SheetData data;
    QVERIFY(reader.open(path) && reader.readSheet(0, &data));
    const QMap<QString, QString> formats = test::xlsxFormatCodes(path);
    struct Expected { const char* cell; const char* value; const char* format; };
    // An empty format stands for a cell kept as text: the 20-digit code, which is too long for a
    // number, and the amount in lakh grouping. "0" writes whole digits, and "0.00" keeps the two
    // decimals of 123456.78.
    for (const Expected& e : {Expected{"A2", "204512345678", "0"}, Expected{"A3", "4006381333931", "0"},
                              Expected{"A4", "123456789012345", "0"}, Expected{"A5", "98765432109876543210", ""},
                              Expected{"B2", "100000000000", "0"}, Expected{"B3", "123456.78", "0.00"},
                              Expected{"B4", "1,23,456.78", ""}}) {
        int r = 0, c = 0;
        QVERIFY(parseCell(QLatin1String(e.cell), &r, &c));
        QCOMPARE(data.cell(r, c), QLatin1String(e.value));
        QCOMPARE(formats.value(QLatin1String(e.cell)), QLatin1String(e.format));
    }
}

void TestClsExcelPrint::headerFromShortAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("header");
    auto lines = [](int n) {
        QStringList l;
        for (int i = 1; i <= n; ++i) l << QStringLiteral("Line %1").arg(i);
        return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n ");
    };
    QTest::newRow("0 lines") << QString() << QString();
    QTest::newRow("blank") << " " << QString();
    QTest::newRow("1 line") << "ACME ENGINEERING " << "ACME ENGINEERING";
    // Of several lines just the first and the last go into the header; those between are dropped.
    QTest::newRow("4 lines") << lines(4) << "Line 1\nLine 4";
    QTest::newRow("4 lines with line feeds") << "A\nB\nC\nD " << "A\nD";
    QTest::newRow("21 lines") << lines(21) << "Line 1\nLine 21";
    // The cut-off lies between these two rows: 21 lines still give first and last, 22 lines give
    // the first alone.
    QTest::newRow("22 lines") << lines(22) << "Line 1";
}

void TestClsExcelPrint::headerFromShortAddress() {
    QFETCH(QString, address);
    QFETCH(QString, header);
    QCOMPARE(shortAddressHeader(address), header);
}

void TestClsExcelPrint::gridPrintReadsTheCompanyAddress() {
    test::Fixture f;
    const TableGrid grid({{"Code", "Qty"}, {"C-1", "3"}});
    {
        clsExcelPrint xl;  // no Misc table at all: an empty header, no message
        xl.print_preview_XL(grid, true, QStringLiteral("Report"));
        QVERIFY(xl.ActiveSheet().page().headerCenter.isEmpty());
    }
    createMisc(f, QStringLiteral("ACME ENGINEERING\r\n12 Industrial Area\r\nPeenya\r\nBengaluru 560058\r\n "));
    clsExcelPrint xl;
    xl.print_preview_XL(grid, true, QStringLiteral("Report"));  // through its own connection
    // The text in front of the address is the spreadsheet header code for a bold Arial font. The
    // two middle lines and the blank tail of the stored address are gone.
    QCOMPARE(xl.ActiveSheet().page().headerCenter, QStringLiteral(" &\"Arial,Bold\" ACME ENGINEERING\nBengaluru 560058"));
    QCOMPARE(xl.ActiveSheet().text("A2"), QStringLiteral("C-1"));
    // A grid print goes ahead without company details. Refusing is left to requireCompanyRow(),
    // which document prints use.
    QVERIFY(f.messages.shown().isEmpty());
}

void TestClsExcelPrint::companyRowIsRequired() {
    test::Fixture f;
    QSqlDatabase db = f.open();
    QVERIFY(!requireCompanyRow(db));  // no Misc table: fails closed
    createMisc(f, QVariant());
    QVERIFY(!requireCompanyRow(db));
    // One message for each refusal: the missing table and the empty table are treated alike.
    QCOMPARE(f.messages.shown().size(), 2);
    const Message m = f.messages.shown().last();
    QCOMPARE(m.text, QStringLiteral("You have to enter your Company Details First in order to take Print Outs!!!\n\n GoTo :  Master -->My Company Details "));
    QCOMPARE(m.icon, MsgIcon::Critical);
    QCOMPARE(m.title, session().msgtxt);
    createMisc(f, QStringLiteral("ACME"));
    QVERIFY(requireCompanyRow(db));
    // Still two, because the successful check must stay silent.
    QCOMPARE(f.messages.shown().size(), 2);
}

void TestClsExcelPrint::previewGoesToTheRecorderAndReleaseCloses() {
    test::Fixture f;
    // While the recorder exists, PrintPreview() hands the workbook to it, so the test can inspect
    // what would have been shown.
    PreviewRecorder recorder;
    clsExcelPrint xl;
    QVERIFY(!xl.PrintPreview());  // nothing open
    xl.print_preview_XL(sampleGrid(), true, QStringLiteral("first"));
    // Each grid print opens a workbook of its own and makes it the active one, so "second" is what
    // gets previewed.
    xl.print_preview_XL(sampleGrid(), true, QStringLiteral("second"));
    QVERIFY(xl.PrintPreview());
    // The refused call at the start must not have left an entry.
    QCOMPARE(recorder.shown.size(), 1);
    QCOMPARE(recorder.shown.first().activeSheet().page().headerLeft, QStringLiteral("\n\nsecond"));
    xl.ReleaseExcel();  // closes only the active workbook
    QCOMPARE(xl.workbookCount(), 1);
    // After the release the workbook opened before it is active again.
    QCOMPARE(xl.ActiveSheet().page().headerLeft, QStringLiteral("\n\nfirst"));
}

void TestClsExcelPrint::previewWindowPaintsAndSaves() {
    test::Fixture f;
    Workbook wb;
    fillGridWorkbook(wb, sampleGrid(), true, QStringLiteral("Stock Position"), QStringLiteral("ACME\r\nBengaluru"));
    frmPrintPreview preview(wb);
    QCOMPARE(preview.objectName(), QStringLiteral("frmPrintPreview"));
    QToolBar* bar = preview.findChild<QToolBar*>();
    QVERIFY(bar && bar->actions().contains(preview.cmdSavePdf) && bar->actions().contains(preview.cmdSaveXlsx));
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    QVERIFY(view);
    preview.show();
    // Lays the pages out at once, so that the page count below does not depend on when the window
    // is painted.
    view->updatePreview();
    QCOMPARE(view->pageCount(), 1);
    const QString out = qEnvironmentVariable("VELTO_SCREENSHOT_DIR");
    if (!out.isEmpty()) QVERIFY(preview.grab().save(out + QStringLiteral("/print_preview_window.png")));

    QTemporaryDir dir;
    QVERIFY(preview.savePdf(dir.filePath(QStringLiteral("grid.pdf"))));
    QVERIFY(preview.saveXlsx(dir.filePath(QStringLiteral("grid.xlsx"))));
    WorkbookReader reader;
    SheetData data;
    QVERIFY(reader.open(dir.filePath(QStringLiteral("grid.xlsx"))) && reader.readSheet(0, &data));
    // The page shows 12.50, but the file holds the bare value, with the decimals left to the
    // format. Column 4 is Qty because the hidden column has closed up; the date beside it stays
    // text.
    QCOMPARE(data.cell(2, 4), QStringLiteral("12.5"));  // a number in the workbook
    QCOMPARE(data.cell(2, 3), QStringLiteral("05/06/2008"));
    // A folder that does not exist makes the save return false and tell the user, instead of
    // failing silently.
    QVERIFY(!preview.saveXlsx(dir.filePath(QStringLiteral("no/such/dir/x.xlsx"))));
    QVERIFY(f.messages.lastText().contains(QStringLiteral("cannot be written")));
}

// The preview test builds real widgets, which need the application object that this macro creates.
QTEST_MAIN(TestClsExcelPrint)
#include "tst_clsexcelprint.moc"
