// Reading uploaded workbooks: .xlsx parts (shared and inline strings, numbers,
// booleans, cached formula values, dates), the upload's row-count rule, and the
// refusal of files that are not readable workbooks.
#include "testsupport.h"

#include "core/print/workbookreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <xlsxwriter.h>

using namespace velto;

// Lets SheetData be a column type of the test tables, as in uploadRowCount_data. The macro has to
// stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(velto::SheetData)

namespace {
// Writes a fixture workbook. constantMemory makes libxlsxwriter write inline
// strings instead of the shared string table.
QString writeFixture(const QString& path, bool constantMemory) {
    // Zeroed first, so the options not set here keep the library's defaults.
    lxw_workbook_options opt{};
    opt.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    // Held in a variable so that the pointer given to the library stays valid during the call.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new_opt(file.constData(), &opt);
    lxw_worksheet* items = workbook_add_worksheet(wb, "Items");
    lxw_worksheet* second = workbook_add_worksheet(wb, "Second sheet");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00");
    // The library counts rows and columns from 0, SheetData::cell from 1: what is written at (1,
    // 2) is read back as cell(2, 3). Rows must be written from top to bottom, because in constant
    // memory mode a row is flushed once a later one is begun.
    worksheet_write_string(items, 0, 0, "Item Code", nullptr);
    worksheet_write_string(items, 0, 1, "Item Description", nullptr);
    worksheet_write_string(items, 1, 0, "C-100", nullptr);
    worksheet_write_string(items, 1, 1, "Bracket, \"L\" type & <small>", nullptr);
    // Shown as 12.50 in a spreadsheet, but the reader is expected to give 12.5.
    worksheet_write_number(items, 1, 2, 12.5, money);
    worksheet_write_number(items, 1, 3, 3, nullptr);
    worksheet_write_number(items, 1, 4, 1.0 / 3, nullptr);
    worksheet_write_boolean(items, 1, 5, 1, nullptr);
    worksheet_write_boolean(items, 1, 6, 0, nullptr);
    // The library calculates nothing; it stores the result passed here. D2 holds 3, so 6 is what a
    // spreadsheet would have cached.
    worksheet_write_formula_num(items, 1, 7, "=D2*2", nullptr, 6);
    worksheet_write_formula_str(items, 1, 8, "=A2&\"X\"", nullptr, "C-100X");
    lxw_datetime dt = {2026, 6, 15, 0, 0, 0};
    // A date is stored as a plain number, and only the cell's format marks it as a date. Without
    // that format the reader could not give 15/06/2026.
    worksheet_write_datetime(items, 1, 9, &dt, date);
    worksheet_write_string(items, 2, 0, "  spaced  ", nullptr);
    // Nothing is written between A3 and T3, so the reader must place the value by its cell
    // reference, not by counting cells.
    worksheet_write_number(items, 2, 19, 20, nullptr);  // column T
    worksheet_write_string(second, 4, 1, "B5 only", nullptr);
    // Closing writes the file and frees the workbook with its sheets and formats, so none of them
    // may be used afterwards. The function returns an empty string on success, otherwise the
    // library's error text.
    const lxw_error rc = workbook_close(wb);
    return rc == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(rc));
}

// Builds a sheet in memory from (row, column) pairs counted from 1. Rows above and cells to the
// left are filled with blanks: {6, 1} gives five empty rows and a sixth holding "v".
SheetData rows(std::initializer_list<std::pair<int, int>> filled) {
    SheetData s;
    for (auto [r, c] : filled) {
        // Only ever grows, so the pairs may come in any order.
        if (s.rows.size() < r) s.rows.resize(r);
        QStringList& line = s.rows[r - 1];
        while (line.size() < c) line.append(QString());
        line[c - 1] = QStringLiteral("v");
    }
    return s;
}
} // namespace

// WorkbookReader is tested directly for what it reads, uploadRowCount mostly on sheets built in
// memory, and readUploadSheet for what the user is told when a file is refused.
class TestWorkbookReader : public QObject {
    Q_OBJECT
private slots:
    void readsXlsxCells_data();
    void readsXlsxCells();
    void uploadRowCount_data();
    void uploadRowCount();
    void refusesUnreadableFiles_data();
    void refusesUnreadableFiles();
    void readsWorkbooksOfSpreadsheetPrograms_data();
    void readsWorkbooksOfSpreadsheetPrograms();
};

void TestWorkbookReader::readsXlsxCells_data() {
    // Both ways of storing strings must give the same cells, so the test has one set of expected
    // values.
    QTest::addColumn<bool>("inlineStrings");
    QTest::newRow("shared strings") << false;
    QTest::newRow("inline strings") << true;
}

void TestWorkbookReader::readsXlsxCells() {
    QFETCH(bool, inlineStrings);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("items.xlsx"));
    const QString err = writeFixture(path, inlineStrings);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    WorkbookReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.error()));
    QCOMPARE(reader.sheetNames(), (QStringList{"Items", "Second sheet"}));
    SheetData s;
    QVERIFY(reader.readSheet(0, &s));
    QCOMPARE(s.name, QStringLiteral("Items"));
    QCOMPARE(s.cell(1, 2), QStringLiteral("Item Description"));
    QCOMPARE(s.cell(2, 1), QStringLiteral("C-100"));
    QCOMPARE(s.cell(2, 2), QStringLiteral("Bracket, \"L\" type & <small>"));
    QCOMPARE(s.cell(2, 3), QStringLiteral("12.5"));  // the value, not its format
    QCOMPARE(s.cell(2, 4), QStringLiteral("3"));
    QCOMPARE(s.cell(2, 5), QStringLiteral("0.3333333333333333"));
    QCOMPARE(s.cell(2, 6), QStringLiteral("TRUE"));
    QCOMPARE(s.cell(2, 7), QStringLiteral("FALSE"));
    QCOMPARE(s.cell(2, 8), QStringLiteral("6"));  // a formula's cached value
    QCOMPARE(s.cell(2, 9), QStringLiteral("C-100X"));
    QCOMPARE(s.cell(2, 10), QStringLiteral("15/06/2026"));
    QCOMPARE(s.cell(3, 1), QStringLiteral("  spaced  "));
    QCOMPARE(s.cell(3, 20), QStringLiteral("20"));
    // A gap within a row and a position far outside the sheet both read as empty, so callers need
    // not check bounds first.
    QVERIFY(s.cell(3, 2).isEmpty());
    QVERIFY(s.cell(99, 99).isEmpty());
    QCOMPARE(velto::uploadRowCount(s), 3);
    QVERIFY(reader.readSheet(1, &s));
    QCOMPARE(s.cell(5, 2), QStringLiteral("B5 only"));
    // The workbook has sheets 0 and 1; an index past them fails.
    QVERIFY(!reader.readSheet(2, &s));
}

void TestWorkbookReader::uploadRowCount_data() {
    QTest::addColumn<SheetData>("sheet");
    QTest::addColumn<int>("count");
    SheetData tenItems = rows({{1, 1}});
    // Row 1 is the heading and ten rows are appended, so the count is 11: the number of the last
    // row, heading included.
    for (int r = 2; r <= 11; ++r) tenItems.rows.append(QStringList{"C", "D"});
    QTest::newRow("rows 2 to 11") << tenItems << 11;
    QTest::newRow("empty sheet") << SheetData() << 0;
    // Five blank rows in succession end the search, so the filled sixth row is never reached.
    QTest::newRow("first five blank") << rows({{6, 1}}) << 0;
    // The gaps are rows 2 to 5 and 7 to 9, four and three blank rows, both short of five.
    QTest::newRow("four blank rows bridged") << rows({{1, 1}, {6, 2}, {10, 3}}) << 10;
    QTest::newRow("column T counts") << rows({{1, 1}, {2, 20}}) << 2;
    // A row filled only beyond column T, the 20th, is taken as blank.
    QTest::newRow("column U does not") << rows({{1, 1}, {2, 21}}) << 1;
}

void TestWorkbookReader::uploadRowCount() {
    QFETCH(SheetData, sheet);
    QFETCH(int, count);
    QCOMPARE(velto::uploadRowCount(sheet), count);
}

void TestWorkbookReader::refusesUnreadableFiles_data() {
    QTest::addColumn<QString>("kind");
    // A part of the text is enough, as the full message may hold more than this.
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing" << "does not exist";
    QTest::newRow("text named .xlsx") << "text" << "is not an Excel workbook";
    QTest::newRow("truncated xlsx") << "truncated" << "cannot be read";
    QTest::newRow("damaged xls") << "xls" << "cannot be read";
}

void TestWorkbookReader::refusesUnreadableFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    test::Fixture f;
    QTemporaryDir dir;
    // For "missing" nothing is ever written at this path.
    QString path = dir.filePath(QStringLiteral("upload.xlsx"));
    if (kind == QLatin1String("text")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("Item Code,Item Description\nC-1,Bolt\n");
    } else if (kind == QLatin1String("truncated")) {
        QVERIFY(writeFixture(path, false).isEmpty());
        QFile in(path);
        // ReadWrite keeps the content, where WriteOnly would empty the file. Half of it still
        // begins like an .xlsx, but a zip archive has its directory at the end, and that is lost.
        // So the message differs from the one for plain text.
        QVERIFY(in.open(QIODevice::ReadWrite));
        QVERIFY(in.resize(in.size() / 2));
    } else if (kind == QLatin1String("xls")) {
        path = dir.filePath(QStringLiteral("upload.xls"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The length is given so that exactly these eight bytes are taken. The filler after them
        // holds no workbook, and the expected message is "cannot be read".
        out.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\x07'));
    }
    // Starts with one row, so the count of 0 below shows that a failed read clears the caller's
    // sheet.
    SheetData data = rows({{1, 1}});
    QVERIFY(!readUploadSheet(path, 0, &data, QStringLiteral("Item Upload")));
    QCOMPARE(data.rowCount(), 0);  // nothing comes back
    // One message only, under the title the caller passed in.
    QCOMPARE(f.messages.shown().size(), 1);
    QVERIFY2(f.messages.lastText().contains(message), qPrintable(f.messages.lastText()));
    QCOMPARE(f.messages.shown().first().title, QStringLiteral("Item Upload"));
}

// Workbooks saved by real programs (tests/fixtures/make_upload_fixtures.py): the
// .xls written by xlwt, the .xlsx by gnumeric.
void TestWorkbookReader::readsWorkbooksOfSpreadsheetPrograms_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("xls") << QStringLiteral("items_upload.xls");
    QTest::newRow("xlsx") << QStringLiteral("items_upload.xlsx");
}

void TestWorkbookReader::readsWorkbooksOfSpreadsheetPrograms() {
    QFETCH(QString, file);
    const QString path = velto::test::fixtureFile(file);
    // An empty path means the fixture file was not found; stopping here keeps that apart from a
    // reading error.
    QVERIFY(!path.isEmpty());
    WorkbookReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.error()));
    QCOMPARE(reader.sheetNames(), (QStringList{"Items", "Good", "Empty"}));
    SheetData s;
    QVERIFY2(reader.readSheet(1, &s), qPrintable(reader.error()));
    QCOMPARE(s.cell(1, 12), QStringLiteral("Hide"));
    QCOMPARE(s.cell(2, 1), QStringLiteral("N-200"));
    QCOMPARE(s.cell(2, 7), QStringLiteral("1.25"));
    QCOMPARE(s.cell(2, 11), QStringLiteral("0.125"));
    QCOMPARE(s.cell(2, 8), QStringLiteral("7318"));  // text that looks like a number stays text
    QCOMPARE(s.cell(3, 1), QStringLiteral("N-'201"));
    QCOMPARE(s.cell(3, 2), QStringLiteral("Spring 'S' type"));
    // An empty cell reads as empty text, while the zero in L4 below reads as "0": the two must
    // stay distinct.
    QVERIFY(s.cell(3, 6).isEmpty());
    QCOMPARE(s.cell(4, 6), QStringLiteral("150.5"));
    QCOMPARE(s.cell(4, 12), QStringLiteral("0"));
    QCOMPARE(velto::uploadRowCount(s), 4);
    // An empty sheet is read successfully and has no rows, though s still held the previous sheet;
    // only an index past the last sheet fails.
    QVERIFY(reader.readSheet(2, &s));
    QCOMPARE(s.rowCount(), 0);
    QVERIFY(!reader.readSheet(3, &s));
}

QTEST_MAIN(TestWorkbookReader)
#include "tst_workbookreader.moc"
