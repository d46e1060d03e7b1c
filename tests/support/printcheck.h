#pragma once
// A filled print rendered for a look: its PDF (and pages as pictures) written to
// build/screenshots. A file that cannot be written, or a page count other than the
// one asked for, fails the running test.
#include "core/print/printrender.h"
#include "core/print/printtemplate.h"
#include "core/print/workbookreader.h"
#include "core/print/xlsxexport.h"
#include "testsupport.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <minizip/unzip.h>
#include <QtTest>

namespace velto::test {

// A workbook made from the print template at this system path (as "\\Xl\\MFGDC.xlt");
// a template that is missing or cannot be read ends the test program naming it.
inline print::Workbook templateBook(const QString& systemPath)
{
    print::Workbook wb;
    QString error;
    const QString path = print::templatePath(systemPath);
    if (path.isEmpty() || !print::loadTemplate(path, &wb, &error))
        qFatal("template %s: %s", qPrintable(systemPath), qPrintable(error));
    return wb;
}

// Writes the pages as build/screenshots/<fileName>.
inline void savePrintPdf(const print::PageRenderer& pages, const QString& fileName)
{
    QString error;
    QVERIFY2(pages.savePdf(printsFolder() + QLatin1Char('/') + fileName, &error), qPrintable(error));
}

// Renders the workbook, checks it has `pageCount` pages (-1: any number) and writes
// it as build/screenshots/<fileName>.
inline void savePrintPdf(const print::Workbook& wb, const QString& fileName, int pageCount = -1)
{
    const print::PageRenderer pages(wb);
    if (pageCount >= 0)
        QCOMPARE(pages.pageCount(), pageCount);
    savePrintPdf(pages, fileName);
}

// Page `page` at `dpi` as the picture build/screenshots/<fileName>.
inline void savePrintPage(const print::PageRenderer& pages, int page, double dpi, const QString& fileName)
{
    QVERIFY(pages.image(page, dpi).save(printsFolder() + QLatin1Char('/') + fileName));
}

// Writes the pages as build/screenshots/<name>.pdf, which must hold more than empty
// pages, and turns it into the pictures <name>-N.png (pdftoppm, where installed).
inline void savePrintPdfAndPictures(const print::PageRenderer& pages, const QString& name)
{
    const QString pdf = printsFolder() + QLatin1Char('/') + name + QStringLiteral(".pdf");
    QString error;
    QVERIFY2(pages.savePdf(pdf, &error), qPrintable(error));
    QVERIFY(QFile(pdf).size() > 1000);
    QCOMPARE(picturesOf(pdf, name), 0);
}

// Saves the workbook as .xlsx at path and reads its first sheet back into *data, as a
// spreadsheet program would open it: empty when both went well, else what failed.
inline QString xlsxRoundTrip(const print::Workbook& wb, const QString& path, SheetData* data)
{
    QString error;
    if (!print::saveXlsx(wb, path, &error))
        return QStringLiteral("not saved: ") + error;
    WorkbookReader reader;
    if (!reader.open(path))
        return QStringLiteral("not opened: ") + reader.error();
    if (!reader.readSheet(0, data))
        return QStringLiteral("sheet not read: ") + reader.error();
    return QString();
}

// The number format codes of the cells of a saved workbook's sheet (from 1), by
// "B5", read from its styles and the sheet; a spreadsheet's built-in formats by
// their codes.
inline QMap<QString, QString> xlsxFormatCodes(const QString& path, int sheet = 1)
{
    const auto part = [&](const char* name) {
        QByteArray out;
        unzFile zip = unzOpen64(QFile::encodeName(path).constData());
        if (zip && unzLocateFile(zip, name, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
            char buf[4096];
            for (int n; (n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0;) out.append(buf, n);
            unzCloseCurrentFile(zip);
        }
        if (zip) unzClose(zip);
        return out;
    };
    // numFmtId -> code: the built-in ones a writer may use by number, then the workbook's own.
    QMap<int, QString> codes{{1, QStringLiteral("0")},     {2, QStringLiteral("0.00")},  {3, QStringLiteral("#,##0")},
                             {4, QStringLiteral("#,##0.00")}, {9, QStringLiteral("0%")}, {10, QStringLiteral("0.00%")}};
    QList<int> styles;         // cellXfs index -> numFmtId
    QXmlStreamReader st(part("xl/styles.xml"));
    bool inXfs = false;
    while (!st.atEnd()) {
        st.readNext();
        if (st.isStartElement() && st.name() == QLatin1String("numFmt"))
            codes[st.attributes().value("numFmtId").toInt()] = st.attributes().value("formatCode").toString();
        else if (st.isStartElement() && st.name() == QLatin1String("cellXfs"))
            inXfs = true;
        else if (st.isEndElement() && st.name() == QLatin1String("cellXfs"))
            inXfs = false;
        else if (inXfs && st.isStartElement() && st.name() == QLatin1String("xf"))
            styles << st.attributes().value("numFmtId").toInt();
    }
    QMap<QString, QString> out;
    QXmlStreamReader sh(part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet).toUtf8().constData()));
    while (!sh.atEnd()) {
        sh.readNext();
        if (sh.isStartElement() && sh.name() == QLatin1String("c")) {
            const int style = sh.attributes().value("s").toInt();
            out[sh.attributes().value("r").toString()] = codes.value(styles.value(style));
        }
    }
    return out;
}

} // namespace velto::test
