// The print-document model, its text templates, the page renderer (PDF and
// pictures) and the .xlsx writer read back by our own reader.
#include "core/platform/appstate.h"
#include "core/print/printdoc.h"
#include "core/print/printrender.h"
#include "core/print/printtemplate.h"
#include "core/print/templatecopies.h"
#include "core/print/workbookreader.h"
#include "core/print/xlsxexport.h"
#include "printcheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <minizip/unzip.h>
#include <QtTest>

using namespace velto;
using namespace velto::print;

namespace {
int pdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    if (!data.startsWith("%PDF-") || !data.trimmed().endsWith("%%EOF")) return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(data).count(page));
}

// A document of three pages made as the document prints make theirs: the heading is
// filled on the template sheet, which is then copied once per further page.
Workbook threePageDocument(int lines, int perPage) {
    Workbook wb;
    QString error;
    const QString path = templatePath(QStringLiteral("\\Xl\\Sample.xlt"));
    if (path.isEmpty() || !loadTemplate(path, &wb, &error)) qFatal("Sample template: %s", qPrintable(error));
    Sheet& t = wb.templateSheet();
    t.setText("A1", QStringLiteral("ACME ENGINEERING"));
    t.setText("A2", QStringLiteral("12 Industrial Area, Peenya\nBengaluru 560058"));
    t.appendText("A5", QStringLiteral(" (Returnable)"));
    t.setTextBoxText(QStringLiteral("TXTPARTY"), QStringLiteral("Bharat Tools\nHosur Road\nBengaluru"));
    t.setText("F7", QStringLiteral("DN/26/0042"));
    t.setDate("F8", QDate(2026, 6, 15));
    const int pages = (lines + perPage - 1) / perPage;
    for (int p = 1; p < pages; ++p) wb.copySheet(wb.indexOf(QStringLiteral("template")));
    for (int i = 0; i < lines; ++i) {
        Sheet& s = *wb.sheet(i / perPage);
        const int row = 12 + i % perPage;
        s.setNumber(row, 1, i + 1);
        s.setText(row, 2, QStringLiteral("C-%1").arg(100 + i));
        s.setText(row, 3, QStringLiteral("Bracket %1").arg(i + 1));
        s.setText(row, 4, QStringLiteral("Nos"));
        s.setNumber(row, 5, 10 + i);
        s.setNumber(row, 6, (10 + i) * 12.5);
    }
    for (int p = 0; p < pages; ++p) {
        double qty = 0, amount = 0;
        for (int r = 12; r < 12 + perPage; ++r) {
            qty += wb.sheet(p)->value(r, 5).toDouble();
            amount += wb.sheet(p)->value(r, 6).toDouble();
        }
        wb.sheet(p)->setNumber("E17", qty);
        wb.sheet(p)->setNumber("F17", amount);
        wb.sheet(p)->setText("A23", QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
    }
    return wb;
}
} // namespace

class TestPrintDoc : public QObject {
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void numberFormats_data();
    void numberFormats();
    void valuesReadBack();
    void textBoxesAndSheetsByNameIgnoringCase();
    void copyRowsInsertsAndMovesCellsDown();
    void insertedRowsMoveFilterFreezeAndTitles_data();
    void insertedRowsMoveFilterFreezeAndTitles();
    void templateLoadsAndShippedTemplatesParse();
    void everyBuiltInTemplateIsAShippedVersion();
    void programFolderTemplateOverridesBuiltIn();
    void templateMistakesNameTheLine_data();
    void templateMistakesNameTheLine();
    void documentAcrossThreePages();
    void pagesHonourHiddenRowsBreaksAndTitles();
    void pdfHasOnePagePerSheetPage();
    void savedXlsxHoldsTheSameCells();
    void savedXlsxShowsFiguresAsPrinted_data();
    void savedXlsxShowsFiguresAsPrinted();
    void savedXlsxShrinksWhatPrintsSmaller_data();
    void savedXlsxShrinksWhatPrintsSmaller();
    void pageRendersAsPicture();
    void textBoxLinePrintsWholeInAShortBox();
    void figuresReadAsFigures_data();
    void figuresReadAsFigures();
    void figurePrintsWholeInItsPlace_data();
    void figurePrintsWholeInItsPlace();
    void tableKeepsItsHeight_data();
    void tableKeepsItsHeight();
};

void TestPrintDoc::insertedRowsMoveFilterFreezeAndTitles_data() {
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("filterTop");
    QTest::addColumn<int>("filterBottom");
    QTest::addColumn<int>("frozen");
    QTest::addColumn<int>("titleFirst");
    // Heading in row 1 (filtered over A1:C5, frozen, repeated on every page).
    QTest::newRow("above the heading") << 1 << 2 << 3 << 7 << 3 << 3;
    QTest::newRow("inside the data") << 3 << 1 << 1 << 6 << 1 << 1;
    QTest::newRow("below everything") << 9 << 4 << 1 << 5 << 1 << 1;
}

void TestPrintDoc::insertedRowsMoveFilterFreezeAndTitles() {
    QFETCH(int, at);
    QFETCH(int, count);
    QFETCH(int, filterTop);
    QFETCH(int, filterBottom);
    QFETCH(int, frozen);
    QFETCH(int, titleFirst);
    Workbook wb;
    Sheet& s = wb.addSheet(QStringLiteral("Sheet1"));
    s.setText("A1", QStringLiteral("Heading"));
    s.setAutoFilter(Range(1, 1, 5, 3));
    s.freezePanes(1, 0);
    s.page().titleRowFirst = s.page().titleRowLast = 1;
    s.insertRows(at, count);
    QCOMPARE(s.autoFilter().top, filterTop);
    QCOMPARE(s.autoFilter().bottom, filterBottom);
    QCOMPARE(s.autoFilter().left, 1);
    QCOMPARE(s.autoFilter().right, 3);
    QCOMPARE(s.frozenRows(), frozen);
    QCOMPARE(s.page().titleRowFirst, titleFirst);
    QCOMPARE(s.page().titleRowLast, titleFirst);
    QCOMPARE(s.text(titleFirst, 1), QStringLiteral("Heading"));
}

void TestPrintDoc::addresses_data() {
    QTest::addColumn<QString>("a1");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");  // 0 = invalid
    QTest::newRow("B5") << "B5" << 5 << 2;
    QTest::newRow("absolute") << "$AA$10" << 10 << 27;
    QTest::newRow("lower case") << "h44" << 44 << 8;
    QTest::newRow("last column") << "XFD1" << 1 << 16384;
    QTest::newRow("past last column") << "XFE1" << 0 << 0;
    QTest::newRow("row 0") << "A0" << 0 << 0;
    QTest::newRow("reversed") << "5B" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void TestPrintDoc::addresses() {
    QFETCH(QString, a1);
    QFETCH(int, row);
    QFETCH(int, col);
    int r = 0, c = 0;
    QCOMPARE(parseCell(a1, &r, &c), col > 0);
    if (col > 0) {
        QCOMPARE(r, row);
        QCOMPARE(c, col);
        QCOMPARE(cellName(r, c), a1.toUpper().remove('$'));
    } else {
        Sheet s;
        QVERIFY_THROWS_EXCEPTION(PrintError, s.setText(a1, QStringLiteral("x")));
    }
    Range rg;
    QVERIFY(parseRange(QStringLiteral("43:53"), &rg));
    QCOMPARE(rg.top, 43);
    QCOMPARE(rg.bottom, 53);
    QVERIFY(parseRange(QStringLiteral("C9:A2"), &rg));
    QCOMPARE(rg, Range(2, 1, 9, 3));
}

void TestPrintDoc::numberFormats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("general int") << 3.0 << "" << "3";
    QTest::newRow("general decimals") << 12.5 << "General" << "12.5";
    // Every digit of a part number or a large amount, never an exponent.
    QTest::newRow("general 12-digit code") << 204512345678.0 << "" << "204512345678";
    QTest::newRow("general lakh crore") << 100000000000.0 << "" << "100000000000";
    QTest::newRow("general 15 digits") << 999999999999999.0 << "General" << "999999999999999";
    QTest::newRow("general negative 13 digits") << -4006381333931.0 << "" << "-4006381333931";
    QTest::newRow("general large fraction") << 123456789012.5 << "" << "123456789012.5";
    QTest::newRow("general paise") << 1234567890.12 << "" << "1234567890.12";
    QTest::newRow("two decimals") << 12.5 << "0.00" << "12.50";
    QTest::newRow("thousands") << 1234567.891 << "#,##0.00" << "1,234,567.89";
    QTest::newRow("lakhs") << 1234567.891 << "#,##,##0.00" << "12,34,567.89";
    QTest::newRow("negative") << -5.0 << "0.00" << "-5.00";
    QTest::newRow("half up") << 2.675 << "0.00" << "2.68";
    QTest::newRow("percent") << 0.125 << "0.0%" << "12.5%";
    QTest::newRow("three decimals") << 1500.0 << "#,##0.000" << "1,500.000";
    QTest::newRow("date") << dateSerial(QDate(2026, 6, 15)) << "dd/mm/yyyy" << "15/06/2026";
    QTest::newRow("date month name") << dateSerial(QDate(2026, 6, 5)) << "d-mmm-yy" << "5-Jun-26";
    QTest::newRow("time") << dateSerial(QDateTime(QDate(2026, 6, 15), QTime(14, 5))) << "dd/mm/yyyy hh:mm" << "15/06/2026 14:05";
    QTest::newRow("literal") << 7.0 << "\"Rs. \"0.00" << "Rs. 7.00";
}

void TestPrintDoc::numberFormats() {
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(formatNumber(value, format), shown);
}

void TestPrintDoc::valuesReadBack() {
    Sheet s(QStringLiteral("template"));
    s.setText("B5", QStringLiteral("Invoice No: "));
    s.appendText("B5", QStringLiteral("INV/26/7"));
    QCOMPARE(s.text("B5"), QStringLiteral("Invoice No: INV/26/7"));
    s.setNumber("G40", 1234.5);
    s.setNumberFormat(range(QStringLiteral("G40")), QStringLiteral("#,##0.00"));
    QCOMPARE(s.value("G40").toDouble(), 1234.5);
    QCOMPARE(s.text("G40"), QStringLiteral("1,234.50"));
    s.setNumber("D1", 9);  // appending text to a number goes after what it shows
    s.appendText("D1", QStringLiteral(" Nos"));
    QCOMPARE(s.value("D1").toString(), QStringLiteral("9 Nos"));
    s.setDate("H9", QDate(2026, 6, 15));
    QCOMPARE(s.value("H9").toDateTime().date(), QDate(2026, 6, 15));
    QCOMPARE(s.text("H9"), QStringLiteral("15/06/2026"));
    s.setValue(3, 3, QVariant(7));
    QCOMPARE(s.cell(3, 3)->kind, ValueKind::Number);
    s.setValue(3, 3, QVariant());
    QVERIFY(!s.value(3, 3).isValid());
    s.setText(10, 1, QStringLiteral("line one\nline two"));
    QVERIFY(s.cell(10, 1)->format.wrap);  // a line break shows as a new line
    QCOMPARE(s.lastRow(), 40);
    QCOMPARE(s.lastColumn(), 8);
}

void TestPrintDoc::textBoxesAndSheetsByNameIgnoringCase() {
    Workbook wb;
    Sheet& t = wb.addSheet(QStringLiteral("TEMPLATE"));
    t.addTextBox(QStringLiteral("txtCustName"), range(QStringLiteral("B11:E12")));
    t.setTextBoxText(QStringLiteral("TXTCUSTNAME"), QStringLiteral("Bharat Tools"));
    QCOMPARE(t.textBoxText(QStringLiteral("txtcustname")), QStringLiteral("Bharat Tools"));
    QVERIFY_THROWS_EXCEPTION(PrintError, t.setTextBoxText(QStringLiteral("txtMissing"), QString()));
    QCOMPARE(&wb.templateSheet(), &t);  // "template" finds "TEMPLATE"

    Sheet& c2 = wb.copySheet(QStringLiteral("template"));
    Sheet& c3 = wb.copySheet(QStringLiteral("template"));
    QCOMPARE(c2.name(), QStringLiteral("TEMPLATE (2)"));
    QCOMPARE(c3.name(), QStringLiteral("TEMPLATE (3)"));
    QCOMPARE(c3.textBoxText(QStringLiteral("txtCustName")), QStringLiteral("Bharat Tools"));
    c2.deleteTextBox(QStringLiteral("TXTCUSTNAME"));
    QVERIFY(!c2.findTextBox(QStringLiteral("txtCustName")));
    QVERIFY(t.findTextBox(QStringLiteral("txtCustName")));  // copies are independent
    wb.deleteSheet(QStringLiteral("template (2)"));
    QCOMPARE(wb.sheetCount(), 2);
    QVERIFY_THROWS_EXCEPTION(PrintError, wb.sheetNamed(QStringLiteral("Sheet9")));

    Workbook other;
    other.addSheet(QStringLiteral("template")).setText("A1", QStringLiteral("appended"));
    wb.appendSheets(other);
    QCOMPARE(wb.sheetCount(), 3);
    QCOMPARE(wb.sheet(2)->name(), QStringLiteral("template (2)"));
    QCOMPARE(wb.sheet(2)->text("A1"), QStringLiteral("appended"));
}

void TestPrintDoc::copyRowsInsertsAndMovesCellsDown() {
    Sheet s;
    s.setText("A1", QStringLiteral("head"));
    s.setText("A2", QStringLiteral("line"));
    s.setNumber("B2", 5);
    s.setRowHeight(2, 20);
    s.merge(range(QStringLiteral("C2:D2")));
    s.setText("A3", QStringLiteral("total"));
    s.addTextBox(QStringLiteral("txtNote"), range(QStringLiteral("A5:B6")));
    s.addRowBreak(4);
    s.hideRows(3, 3);

    s.copyRows(2, 2, 3);  // copy row 2 and insert it above row 3
    QCOMPARE(s.text("A3"), QStringLiteral("line"));
    QCOMPARE(s.value("B3").toDouble(), 5.0);
    QCOMPARE(s.rowHeight(3), 20.0);
    QVERIFY(s.mergeAt(3, 4).isValid());
    QCOMPARE(s.text("A4"), QStringLiteral("total"));  // moved down
    QVERIFY(s.isRowHidden(4) && !s.isRowHidden(3));
    QCOMPARE(s.rowBreaks(), QList<int>{5});
    QCOMPARE(s.findTextBox(QStringLiteral("txtNote"))->anchor, range(QStringLiteral("A6:B7")));

    s.deleteRows(3, 3);
    QCOMPARE(s.text("A3"), QStringLiteral("total"));
    QCOMPARE(s.findTextBox(QStringLiteral("txtNote"))->anchor, range(QStringLiteral("A5:B6")));
    s.hideRows(3, 3, false);
    QVERIFY(!s.isRowHidden(3));
}

void TestPrintDoc::templateLoadsAndShippedTemplatesParse() {
    const QString path = templatePath(QStringLiteral("\\Xl\\SAMPLE.xlt"));  // any letter case
    QVERIFY2(!path.isEmpty(), "Xl/Sample.tpl is found from \\Xl\\SAMPLE.xlt");
    Workbook wb;
    QString error;
    QVERIFY2(loadTemplate(path, &wb, &error), qPrintable(error));
    const Sheet& t = wb.templateSheet();
    QCOMPARE(t.text("A5"), QStringLiteral("DELIVERY NOTE"));
    QCOMPARE(t.columnWidth(3), 34.0);
    QVERIFY(t.cell(11, 1)->format.font.bold);
    QCOMPARE(t.cell(11, 1)->format.fill, QColor("#D9D9D9"));
    QCOMPARE(t.cell(13, 2)->format.left, BorderStyle::Thin);
    QCOMPARE(t.cell(17, 6)->format.numberFormat, QStringLiteral("#,##0.00"));
    QVERIFY(t.mergeAt(1, 4).isValid());
    QVERIFY(t.findTextBox(QStringLiteral("txtparty")));
    QCOMPARE(t.page().footerRight, QStringLiteral("Printed on &D"));
    QVERIFY(t.page().centerHorizontally);

    // Every template of the source tree is built into the program, and loads.
    QStringList files = QDir(qEnvironmentVariable("VELTO_SOURCE_DIR") + QStringLiteral("/Xl"))
                            .entryList({QStringLiteral("*.tpl")}, QDir::Files);
    files.sort(Qt::CaseInsensitive);
    QVERIFY(!files.isEmpty());
    QCOMPARE(builtInTemplates(), files);
    for (const QString& f : files) {
        Workbook any;
        QVERIFY2(loadTemplate(QStringLiteral(":/Xl/") + f, &any, &error), qPrintable(error));
    }
}

// The upgrade of a folder that lost its record of copies keeps a copy matching no
// shipped version as "changed", so the current version of every built-in template
// is in the list of shipped versions (scripts/shipped-templates.sh writes it).
void TestPrintDoc::everyBuiltInTemplateIsAShippedVersion() {
    QFile list(QStringLiteral(":/print/shipped_templates.txt"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QSet<QByteArray> shipped = [&] {
        const QList<QByteArray> lines = list.readAll().split('\n');
        return QSet<QByteArray>(lines.cbegin(), lines.cend());
    }();
    QStringList missing;
    for (const QString& name : builtInTemplates()) {
        QFile f(QStringLiteral(":/Xl/") + name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
        if (!shipped.contains(digest + "  " + name.toUtf8()))
            missing << name;
    }
    QVERIFY(!builtInTemplates().isEmpty());
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in core/print/shipped_templates.txt (run "
                                                          "scripts/shipped-templates.sh): ") + missing.join(QStringLiteral(", "))));
}

// A program folder without Xl/ prints with the built-in templates; a file of the same
// name there (in any letter case) overrides one. Installing the templates into a
// folder writes the missing ones as editable files and keeps the user's own.
void TestPrintDoc::programFolderTemplateOverridesBuiltIn() {
    QTemporaryDir home;
    ProgramFolder::setRoot(home.path());
    QVERIFY(!QDir(ProgramFolder::xl()).exists());
    QCOMPARE(templatePath(QStringLiteral("\\Xl\\mfgINV.xlt")), QStringLiteral(":/Xl/mfgINV.tpl"));
    QCOMPARE(templatePath(QStringLiteral("\\Xl\\MFGDC.xlt")), QStringLiteral(":/Xl/MFGDC.tpl"));

    QVERIFY(QDir().mkpath(ProgramFolder::xl()));
    const QByteArray mine = "[sheet template]\ntext A1 = MY INVOICE\n";
    {
        QFile f(ProgramFolder::xl() + QStringLiteral("/MFGINV.TPL"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(mine);
    }
    const QString path = templatePath(QStringLiteral("\\Xl\\mfgINV.xlt"));
    QCOMPARE(path, QDir(ProgramFolder::xl()).absoluteFilePath(QStringLiteral("MFGINV.TPL")));
    Workbook wb;
    QString error;
    QVERIFY2(loadTemplate(path, &wb, &error), qPrintable(error));
    QCOMPARE(wb.templateSheet().text("A1"), QStringLiteral("MY INVOICE"));
    QCOMPARE(templatePath(QStringLiteral("\\Xl\\MFGDC.xlt")), QStringLiteral(":/Xl/MFGDC.tpl"));  // the others stay built in

    TemplateUpdate done;
    QVERIFY2(updateTemplates(ProgramFolder::xl(), true, &done, &error), qPrintable(error));
    QStringList expected = builtInTemplates();
    expected.removeAll(QStringLiteral("mfgINV.tpl"));
    QCOMPARE(done.copied, expected);
    QCOMPARE(done.kept, QStringList{QStringLiteral("MFGINV.TPL")});
    QFile kept(ProgramFolder::xl() + QStringLiteral("/MFGINV.TPL"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), mine);
    QVERIFY(!QFile::exists(ProgramFolder::xl() + QStringLiteral("/mfgINV.tpl")));
    QFile copy(ProgramFolder::xl() + QStringLiteral("/MFGDC.tpl"));
    QVERIFY(copy.permissions() & QFileDevice::WriteOwner);  // for the user to change
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QFile builtIn(QStringLiteral(":/Xl/MFGDC.tpl"));
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), builtIn.readAll());

    QVERIFY(updateTemplates(ProgramFolder::xl(), true, &done, &error));  // again: nothing to write
    QVERIFY(done.copied.isEmpty() && done.updated.isEmpty());
    QCOMPARE(done.kept, QStringList{QStringLiteral("MFGINV.TPL")});
}

void TestPrintDoc::templateMistakesNameTheLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no sheet") << "text A1 = x" << "line 1: settings come after a [sheet NAME] line";
    QTest::newRow("bad address") << "[sheet template]\n\ntext A0 = x" << "line 3: \"A0\" is not a cell address";
    QTest::newRow("unknown") << "[sheet template]\nshade A1 = red" << "line 2: unknown setting \"shade\"";
    QTest::newRow("bad width") << "[sheet template]\nwidth B = wide" << "line 2: \"wide\" is not a number";
    QTest::newRow("twice") << "[sheet a]\n[sheet A]" << "line 2: the sheet \"A\" is there twice";
    QTest::newRow("box twice") << "[sheet t]\ntextbox a A1:B2\ntextbox A C1" << "line 3: the text box \"A\" is already on the sheet";
    QTest::newRow("empty") << "# nothing" << "has no [sheet NAME] section";
}

void TestPrintDoc::templateMistakesNameTheLine() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    Workbook wb;
    QString error;
    QVERIFY(!parseTemplate(text, &wb, &error, QStringLiteral("X.tpl")));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(error.startsWith(QStringLiteral("X.tpl")));
}

void TestPrintDoc::documentAcrossThreePages() {
    const Workbook wb = threePageDocument(13, 5);
    QCOMPARE(wb.sheetCount(), 3);
    QCOMPARE(wb.sheet(1)->name(), QStringLiteral("template (2)"));
    for (int p = 0; p < 3; ++p) {
        const Sheet& s = *wb.sheet(p);
        QCOMPARE(s.text("A1"), QStringLiteral("ACME ENGINEERING"));  // heading on every page
        QCOMPARE(s.text("A5"), QStringLiteral("DELIVERY NOTE (Returnable)"));
        QCOMPARE(s.textBoxText(QStringLiteral("txtParty")), QStringLiteral("Bharat Tools\nHosur Road\nBengaluru"));
        QCOMPARE(s.text("F8"), QStringLiteral("15/06/2026"));
        QCOMPARE(s.text("A23"), QStringLiteral("Page %1 of 3").arg(p + 1));
    }
    QCOMPARE(wb.sheet(0)->text("B12"), QStringLiteral("C-100"));
    QCOMPARE(wb.sheet(1)->text("B12"), QStringLiteral("C-105"));
    QCOMPARE(wb.sheet(2)->text("B14"), QStringLiteral("C-112"));  // line 13
    QVERIFY(wb.sheet(2)->text("B15").isEmpty());
    QCOMPARE(wb.sheet(2)->text("E17"), QStringLiteral("63.000"));  // the page total of lines 11 to 13
}

void TestPrintDoc::pagesHonourHiddenRowsBreaksAndTitles() {
    Workbook wb;
    Sheet& s = wb.addSheet(QStringLiteral("Report"));
    for (int r = 1; r <= 120; ++r) {
        s.setText(r, 1, QStringLiteral("row %1").arg(r));
        s.setNumber(r, 2, r);
    }
    s.setColumnWidth(2, 0);  // a zero-width column
    s.hideRows(10, 19);
    s.page().titleRowFirst = s.page().titleRowLast = 1;
    s.addRowBreak(60);
    const PageRenderer pages(wb);
    QVERIFY(pages.pageCount() >= 3);
    QList<int> printed;
    for (int i = 0; i < pages.pageCount(); ++i) {
        const auto& pg = pages.page(i);
        QCOMPARE(pg.cols, QList<int>{1});  // column B left out
        if (i > 0) QCOMPARE(pg.rows.first(), 1);  // the title row on every page
        for (int r : pg.rows)
            if (r != 1 || i == 0) printed << r;
        QCOMPARE(pg.number, i + 1);
        QCOMPARE(pg.sheetPages, pages.pageCount());
    }
    QCOMPARE(printed.size(), 110);  // each visible row once
    QVERIFY(!printed.contains(10) && !printed.contains(19));
    bool breakStartsPage = false;
    for (int i = 0; i < pages.pageCount(); ++i)
        if (pages.page(i).rows.value(1) == 60) breakStartsPage = true;
    QVERIFY(breakStartsPage);
}

void TestPrintDoc::pdfHasOnePagePerSheetPage() {
    QTemporaryDir dir;
    Workbook wb = threePageDocument(13, 5);
    Sheet& wide = wb.addSheet(QStringLiteral("Annexure"));
    wide.page().landscape = true;
    for (int r = 1; r <= 100; ++r) wide.setText(r, 1, QStringLiteral("annexure line %1").arg(r));
    const PageRenderer pages(wb);
    const int annexurePages = pages.pageCount() - 3;
    QVERIFY(annexurePages >= 2);
    const QString pdf = dir.filePath(QStringLiteral("doc.pdf"));
    QString error;
    QVERIFY2(pages.savePdf(pdf, &error), qPrintable(error));
    QCOMPARE(pdfPages(pdf), 3 + annexurePages);
    QVERIFY(!pages.savePdf(dir.filePath(QStringLiteral("no/such/dir/x.pdf")), &error));
}

void TestPrintDoc::savedXlsxHoldsTheSameCells() {
    QTemporaryDir dir;
    Workbook wb = threePageDocument(13, 5);
    wb.sheet(0)->hideRows(20, 21);
    const QString path = dir.filePath(QStringLiteral("doc.xlsx"));
    QString error;
    QVERIFY2(saveXlsx(wb, path, &error), qPrintable(error));
    WorkbookReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.error()));
    QCOMPARE(reader.sheetNames(), (QStringList{"template", "template (2)", "template (3)"}));
    for (int p = 0; p < 3; ++p) {
        SheetData data;
        QVERIFY(reader.readSheet(p, &data));
        const Sheet& s = *wb.sheet(p);
        s.forEachCell([&](int r, int c, const Cell& cell) {
            if (cell.kind == ValueKind::Empty) return;
            QString expected = cell.kind == ValueKind::Number ? QString::number(cell.number, 'g', 15) : s.text(r, c);
            QCOMPARE(data.cell(r, c), expected);
        });
        // The text box went into the empty cell it covers.
        QCOMPARE(data.cell(7, 2), QStringLiteral("Bharat Tools\nHosur Road\nBengaluru"));
    }
    QVERIFY(!saveXlsx(Workbook(), path, &error));
}


void TestPrintDoc::savedXlsxShowsFiguresAsPrinted_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("written");
    const QString lakhs = QStringLiteral("#,##,##0.00");
    const QString positive = QStringLiteral(R"([>=9999999.995]##\,##\,##\,##0.00;[>=99999.995]##\,##\,##0.00;#,##0.00)");
    QTest::newRow("crores with paise") << lakhs << 10546127.10 << "1,05,46,127.10" << positive;
    QTest::newRow("crores") << lakhs << 13629824.00 << "1,36,29,824.00" << positive;
    QTest::newRow("thousands") << lakhs << 99999.99 << "99,999.99" << positive;
    QTest::newRow("zero") << lakhs << 0.0 << "0.00" << positive;
    QTest::newRow("round-off") << lakhs << -0.40 << "-0.40" << "#,##0.00;-#,##0.00";
    QTest::newRow("minus a lakh") << lakhs << -123456.78 << "-1,23,456.78" << R"(##\,##\,##0.00;-##\,##\,##0.00)";
    // A rate shown as stored, two to six decimals.
    QTest::newRow("rate of a lakh") << QStringLiteral("#,##,##0.00####") << 152345.6125 << "1,52,345.6125"
                                    << R"([>=9999999.9999995]##\,##\,##\,##0.00####;[>=99999.9999995]##\,##\,##0.00####;#,##0.00####)";
    // General, which a spreadsheet program shows as 2.04512E+11 from twelve digits on.
    QTest::newRow("general 11 digits") << QString() << 99999999999.0 << "99999999999" << QString();
    QTest::newRow("general 12-digit code") << QString() << 204512345678.0 << "204512345678" << "0";
    QTest::newRow("general 15 digits") << QStringLiteral("General") << -999999999999999.0 << "-999999999999999" << "0";
    QTest::newRow("general large fraction") << QString() << 123456789012.25 << "123456789012.25" << "0.00";
}

// An amount in lakh grouping is written with a format that a spreadsheet program
// shows as the print does, not as thousands, and so is a General number of twelve
// digits or more, not with an exponent; other formats go as they are.
void TestPrintDoc::savedXlsxShowsFiguresAsPrinted() {
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, printed);
    QFETCH(QString, written);
    QTemporaryDir dir;
    Workbook wb;
    Sheet& s = wb.addSheet(QStringLiteral("Invoice"));
    s.setNumber(5, 7, value);
    s.setNumberFormat(Range(5, 7, 5, 7), format);
    s.setNumber(6, 7, value);
    s.setNumberFormat(Range(6, 7, 6, 7), QStringLiteral("#,##0.00"));
    QCOMPARE(s.text(5, 7), printed);
    const QString path = dir.filePath(QStringLiteral("inv.xlsx"));
    QString error;
    QVERIFY2(saveXlsx(wb, path, &error), qPrintable(error));
    const QMap<QString, QString> formats = test::xlsxFormatCodes(path);
    QCOMPARE(formats.value(QStringLiteral("G5")), written);
    QCOMPARE(formats.value(QStringLiteral("G6")), QStringLiteral("#,##0.00"));
}

void TestPrintDoc::savedXlsxShrinksWhatPrintsSmaller_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<int>("align");   // HAlign
    QTest::addColumn<int>("merged");  // columns the cell's range takes
    QTest::addColumn<bool>("shrinks");
    const int right = int(HAlign::Right), left = int(HAlign::Left), general = int(HAlign::General);
    QTest::newRow("quantity wider than its column") << "1234.567" << true << general << 1 << true;
    QTest::newRow("crore amount wider than its column") << "99999999" << true << right << 1 << true;
    QTest::newRow("quantity that fits") << "10" << true << general << 1 << false;
    QTest::newRow("amount in a merged range it fits") << "1234.567" << true << right << 3 << false;
    QTest::newRow("amount too wide for its merged range") << "1234567890.25" << true << right << 2 << true;
    // The page runs a number standing left over the empty cells; a spreadsheet does not.
    QTest::newRow("number standing left") << "1234.567" << true << left << 1 << true;
    QTest::newRow("figure as text standing left runs on") << "000123456789" << false << general << 1 << false;
    QTest::newRow("figure as text standing right") << "000123456789" << false << right << 1 << true;
    QTest::newRow("text is no figure") << "Crankshaft forging" << false << right << 1 << false;
}

// A figure the preview prints in a smaller type is saved to shrink to fit its cell, so
// a spreadsheet program shows it whole rather than "###"; one that fits, or a text, is
// saved as it was. The page keeps printing it as before.
void TestPrintDoc::savedXlsxShrinksWhatPrintsSmaller() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(int, align);
    QFETCH(int, merged);
    QFETCH(bool, shrinks);
    QTemporaryDir dir;
    Workbook wb;
    wb.defaultFont = Font{QStringLiteral("Arial"), 9};
    Sheet& s = wb.addSheet(QStringLiteral("Schedule"));
    s.setColumnWidths(2, 6, 4.5);  // the day columns of a schedule
    if (number) s.setNumber(3, 2, text.toDouble());
    else s.setText(3, 2, text);
    s.cellAt(3, 2).format.hAlign = HAlign(align);
    if (merged > 1) s.merge(Range(3, 2, 3, 1 + merged));
    s.setText("H3", QStringLiteral("x"));  // the used range ends past the empty cells
    QCOMPARE(s.text(3, 2), text);
    QCOMPARE(xlsxShrinksToFit(wb, s, 3, 2), shrinks);

    const QString path = dir.filePath(QStringLiteral("schedule.xlsx"));
    QString error;
    QVERIFY2(saveXlsx(wb, path, &error), qPrintable(error));
    const test::XlsxLook look = test::xlsxLook(path);
    QCOMPARE(look.shrinking.contains(QStringLiteral("B3")), shrinks);
    QCOMPARE(std::floor(look.widths.value(2) * 7 + 0.5), 37.0);  // 4.5 characters and the padding: 37 pixels
    if (number) {
        const QStringList cut = test::xlsxFiguresCut(wb, path);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
    // Shown by our reader as before.
    SheetData data;
    WorkbookReader reader;
    QVERIFY(reader.open(path) && reader.readSheet(0, &data));
    QCOMPARE(data.cell(3, 2), text);
}

void TestPrintDoc::pageRendersAsPicture() {
    const Workbook wb = threePageDocument(13, 5);
    const PageRenderer pages(wb);
    const QImage img = pages.image(0, 100);
    QCOMPARE(img.width(), 827);  // A4 portrait at 100 dpi
    // Something was drawn: dark pixels in the heading and in the item grid.
    int dark = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (qGray(img.pixel(x, y)) < 128) ++dark;
    QVERIFY(dark > 500);
    const QString out = qEnvironmentVariable("VELTO_SCREENSHOT_DIR");
    if (!out.isEmpty()) {
        QVERIFY(img.save(out + QStringLiteral("/print_page1.png")));
        QVERIFY(pages.image(2, 100).save(out + QStringLiteral("/print_page3.png")));
    }
}

// A text box as high as a 12-point row holding one line of 10-point text (taller
// than the box less its padding) prints the line whole: its descenders stand below
// the padding, as a spreadsheet program prints them, and are not cut away.
void TestPrintDoc::textBoxLinePrintsWholeInAShortBox() {
    Workbook wb;
    Sheet& s = wb.addSheet(QStringLiteral("Sheet1"));
    s.page().marginTop = 1;
    s.page().marginLeft = 1;
    s.setRowHeight(1, 12);
    s.setText("C3", QStringLiteral("x"));  // the used range
    TextBox& box = s.addTextBox(QStringLiteral("txtNo"), range(QStringLiteral("A1:B1")), QStringLiteral("gjpqy gjpqy"));
    box.border = false;
    const PageRenderer pages(wb);
    const double dpi = 288;  // 4 pixels a point
    const QImage img = pages.image(0, dpi);
    const int boxTop = 72 * 4;  // the top margin of one inch
    int lowest = -1;
    for (int y = boxTop; y < boxTop + 20 * 4; ++y)
        for (int x = 72 * 4; x < 72 * 4 + 150 * 4; ++x)
            if (qGray(img.pixel(x, y)) < 128) lowest = std::max(lowest, y);
    // The box keeps 2 points of padding: its text area ends 10 points down; the
    // descenders reach below that.
    QVERIFY2(lowest > boxTop + 10 * 4, qPrintable(QStringLiteral("lowest ink at %1 pt").arg((lowest - boxTop) / 4.0)));
}

void TestPrintDoc::figuresReadAsFigures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("figure");
    QTest::newRow("amount in lakhs") << "1,10,00,022.00" << true;
    QTest::newRow("amount in thousands") << "110,000,022.00" << true;
    QTest::newRow("plain rate") << "275000.55" << true;
    QTest::newRow("negative") << "-1,234.50" << true;
    QTest::newRow("quantity with its unit") << "123456.78 Nos" << true;
    QTest::newRow("whole quantity with its unit") << "3750 Nos" << true;
    QTest::newRow("per cent") << "12.5%" << true;
    QTest::newRow("after a currency") << "Rs. 1,57,40,752.20" << true;
    QTest::newRow("after a currency, no blank") << "Rs.1000" << true;
    QTest::newRow("serial number") << "12" << true;
    QTest::newRow("document number") << "1234 /26-27" << false;
    QTest::newRow("date") << "28/12/2026" << false;
    QTest::newRow("code") << "FC-150-01" << false;
    QTest::newRow("words after a number") << "45 days from the date of invoice" << false;
    QTest::newRow("two lines") << "1250.000\nNos" << false;
    QTest::newRow("two figures") << "1,234.00 1,234.00" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPrintDoc::figuresReadAsFigures() {
    QFETCH(QString, text);
    QFETCH(bool, figure);
    QCOMPARE(isFigure(text), figure);
}

// A value alone in A1 of a sheet whose column A is `width` wide, right-aligned, in a
// cell or in a text box over the cell, printed at 4 pixels a point: what is inked is
// the whole text in the type the renderer fits it in, on one line, ending at the
// place's right edge less its padding; a figure too wide for its own type prints
// smaller, as small as its place needs (below 7 points and below a point too), never
// past the place's edges; any other text keeps its type and is cut at the cell.
void TestPrintDoc::figurePrintsWholeInItsPlace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("box");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("smaller");  // prints in a smaller type than its own
    QTest::newRow("amount wider than its cell") << "1,10,00,022.00" << 12.0 << 10.0 << false << false << true;
    QTest::newRow("amount that fits keeps its type") << "10,00,022.00" << 12.0 << 10.0 << false << false << false;
    QTest::newRow("quantity with its unit") << "123456.78 Nos" << 11.0 << 9.0 << false << false << true;
    QTest::newRow("quantity in a wrapping cell stays on one line") << "123456.78 Nos" << 9.0 << 9.0 << false << true << true;
    QTest::newRow("amount in a box does not wrap") << "1,57,40,752.20" << 12.0 << 10.0 << true << false << true;
    QTest::newRow("total in a box, down to 7 points") << "2,29,50,00,014.09" << 12.0 << 9.0 << true << false << true;
    QTest::newRow("rate too wide at 7 points") << "89,99,999.99" << 7.0 << 9.0 << false << false << true;
    QTest::newRow("total in a box too narrow at 7 points") << "12,34,56,789.00" << 9.0 << 9.0 << true << false << true;
    QTest::newRow("amount in a place of a few points") << "12,34,56,789.00" << 4.0 << 9.0 << false << false << true;
    QTest::newRow("text is cut as before") << "Crankshaft forging" << 10.0 << 10.0 << false << false << false;
}

void TestPrintDoc::figurePrintsWholeInItsPlace() {
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(double, size);
    QFETCH(bool, box);
    QFETCH(bool, wrap);
    QFETCH(bool, smaller);
    Workbook wb;
    Sheet& s = wb.addSheet(QStringLiteral("Sheet1"));
    s.page().marginTop = 1;
    s.page().marginLeft = 1;
    s.setColumnWidth(1, width);
    s.setRowHeight(1, 22);
    s.setText("C3", QStringLiteral("x"));  // the used range
    Font font;
    font.size = size;
    double pad = 2;
    if (box) {
        TextBox& t = s.addTextBox(QStringLiteral("txtAmt"), range(QStringLiteral("A1")), text);
        t.border = false;
        t.font = font;
        t.hAlign = HAlign::Right;
        pad = 3;
    } else {
        s.setText(1, 1, text);
        s.cellAt(1, 1).format.font = font;
        s.cellAt(1, 1).format.hAlign = HAlign::Right;
        s.cellAt(1, 1).format.wrap = wrap;
    }
    const double cellW = columnWidthPoints(width);
    const bool figure = isFigure(text);
    const Font printed = fittedFont(text, figure, font, wb.defaultFont, cellW - 2 * pad);
    QCOMPARE(printed.size < size, smaller);

    const PageRenderer pages(wb);
    const QImage img = pages.image(0, 288);
    const int left = 72 * 4, right = left + int(cellW * 4);
    QRect ink;
    for (int y = left - 40; y < left + 22 * 4 + 40; ++y)
        for (int x = left - 200; x < right + 200; ++x)
            if (qGray(img.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isEmpty());
    const double inkWidth = ink.width() / 4.0;
    const double textWidth = textWidthPoints(text, printed, wb.defaultFont);
    if (!figure && textWidth > cellW) {
        // Not a figure: cut at the cell's left edge, in its own type.
        QVERIFY2(ink.left() >= left && inkWidth < textWidth - 10, qPrintable(QString::number(inkWidth)));
        return;
    }
    QVERIFY2(std::abs(inkWidth - textWidth) < 2, qPrintable(QStringLiteral("ink %1 pt, text %2 pt").arg(inkWidth).arg(textWidth)));
    QVERIFY2(ink.left() > left && ink.right() < right, qPrintable(QStringLiteral("ink %1 to %2 pt in a place of %3 pt")
                                                                       .arg((ink.left() - left) / 4.0)
                                                                       .arg((ink.right() - left) / 4.0)
                                                                       .arg(cellW)));
    QVERIFY2(std::abs((right - ink.right()) / 4.0 - pad) < 1.5, qPrintable(QString::number((right - ink.right()) / 4.0)));
    // One line: no higher than the type's own line.
    QVERIFY2(ink.height() / 4.0 < printed.size * 1.2, qPrintable(QString::number(ink.height() / 4.0)));
}

// A table of rows 2 to 9 (one line a row, the default height), its first line in
// row 2 holding `text` wrapped in a column 12 wide, a note in row 6 when asked:
// as the line grows, empty rows from the table's foot up are hidden, as many as the
// growth takes, and a row that holds anything stays.
void TestPrintDoc::tableKeepsItsHeight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("note");
    QTest::addColumn<QList<int>>("hidden");
    // Six lines in the column.
    const QString six = QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen");
    QTest::newRow("a line of one row") << QStringLiteral("short") << false << QList<int>{};
    QTest::newRow("a line grown by five rows") << six << false << QList<int>{5, 6, 7, 8, 9};
    QTest::newRow("a filled row stays") << six << true << QList<int>{4, 5, 7, 8, 9};
    QTest::newRow("more growth than empty rows")
        << (six + QLatin1Char(' ') + six + QLatin1Char(' ') + six + QLatin1Char(' ') + six) << true
        << QList<int>{3, 4, 5, 7, 8, 9};
}

void TestPrintDoc::tableKeepsItsHeight()
{
    QFETCH(QString, text);
    QFETCH(bool, note);
    QFETCH(QList<int>, hidden);
    print::Workbook wb;
    print::Sheet& s = wb.addSheet(QStringLiteral("Sheet1"));
    s.setColumnWidth(1, 12);
    s.setText(2, 1, text);
    s.cellAt(2, 1).format.wrap = true;
    if (note)
        s.setText(6, 1, QStringLiteral("note"));
    s.setText(10, 1, QStringLiteral("total"));
    const double before = [&] {
        const print::PageRenderer pages(wb);
        double h = 0;
        for (int r = 2; r <= 9; ++r)
            h += pages.rowPoints(0, r);
        return h;
    }();
    print::keepTableHeight(wb, 0, 2, 9);
    QList<int> rows;
    for (int r = 2; r <= 9; ++r)
        if (s.isRowHidden(r))
            rows << r;
    QCOMPARE(rows, hidden);
    const print::PageRenderer pages(wb);
    double after = 0;
    for (int r = 2; r <= 9; ++r)
        after += pages.rowPoints(0, r);
    // What the line grew by is given back, as far as the empty rows go.
    if (hidden.size() < 6)
        QVERIFY2(after <= 8.5 * wb.defaultRowHeight, qPrintable(QString::number(after)));
    QVERIFY(after <= before);
}

QTEST_MAIN(TestPrintDoc)
#include "tst_printdoc.moc"
