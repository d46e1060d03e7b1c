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

} // namespace velto::test
