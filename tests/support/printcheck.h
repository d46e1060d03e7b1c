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
#include <cmath>
#include <QMap>
#include <QSet>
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

// A part of a saved workbook (a file of the zip), empty when missing.
inline QByteArray xlsxPart(const QString& path, const QString& name)
{
    QByteArray out;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (zip && unzLocateFile(zip, name.toUtf8().constData(), 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buf[4096];
        for (int n; (n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0;) out.append(buf, n);
        unzCloseCurrentFile(zip);
    }
    if (zip) unzClose(zip);
    return out;
}

// How a saved workbook's sheet (from 1) shows its cells, read from its styles and the
// sheet: by "B5", the number format code (a spreadsheet's built-in formats by their
// codes), the font size and whether it shrinks to fit; the column widths as written
// (characters with the column's padding, as a spreadsheet program stores them).
struct XlsxLook {
    QMap<QString, QString> formatCodes;
    QMap<QString, double> fontSizes;
    QSet<QString> shrinking;
    QMap<int, double> widths;  // by column from 1; a column not listed has the default
};

inline XlsxLook xlsxLook(const QString& path, int sheet = 1)
{
    // numFmtId -> code: the built-in ones a writer may use by number, then the workbook's own.
    QMap<int, QString> codes{{1, QStringLiteral("0")},     {2, QStringLiteral("0.00")},  {3, QStringLiteral("#,##0")},
                             {4, QStringLiteral("#,##0.00")}, {9, QStringLiteral("0%")}, {10, QStringLiteral("0.00%")}};
    struct Style {
        int numFmt = 0;
        int font = 0;
        bool shrink = false;
    };
    QList<Style> styles;  // by cellXfs index
    QList<double> fonts;  // sizes by fontId
    QXmlStreamReader st(xlsxPart(path, QStringLiteral("xl/styles.xml")));
    bool inXfs = false, inFonts = false;
    while (!st.atEnd()) {
        st.readNext();
        const QStringView name = st.name();
        if (st.isStartElement() && name == QLatin1String("numFmt"))
            codes[st.attributes().value("numFmtId").toInt()] = st.attributes().value("formatCode").toString();
        else if (st.isStartElement() && (name == QLatin1String("cellXfs") || name == QLatin1String("fonts")))
            (name == QLatin1String("fonts") ? inFonts : inXfs) = true;
        else if (st.isEndElement() && (name == QLatin1String("cellXfs") || name == QLatin1String("fonts")))
            (name == QLatin1String("fonts") ? inFonts : inXfs) = false;
        else if (inFonts && st.isStartElement() && name == QLatin1String("font"))
            fonts << 11;
        else if (inFonts && st.isStartElement() && name == QLatin1String("sz") && !fonts.isEmpty())
            fonts.last() = st.attributes().value("val").toDouble();
        else if (inXfs && st.isStartElement() && name == QLatin1String("xf"))
            styles << Style{st.attributes().value("numFmtId").toInt(), st.attributes().value("fontId").toInt()};
        else if (inXfs && st.isStartElement() && name == QLatin1String("alignment") && !styles.isEmpty())
            styles.last().shrink = st.attributes().value("shrinkToFit") == QLatin1String("1");
    }
    XlsxLook out;
    QXmlStreamReader sh(xlsxPart(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    while (!sh.atEnd()) {
        sh.readNext();
        if (sh.isStartElement() && sh.name() == QLatin1String("col")) {
            for (int c = sh.attributes().value("min").toInt(); c <= sh.attributes().value("max").toInt(); ++c)
                out.widths[c] = sh.attributes().value("width").toDouble();
        } else if (sh.isStartElement() && sh.name() == QLatin1String("c")) {
            const Style style = styles.value(sh.attributes().value("s").toInt());
            const QString ref = sh.attributes().value("r").toString();
            out.formatCodes[ref] = codes.value(style.numFmt);
            out.fontSizes[ref] = fonts.value(style.font, 11);
            if (style.shrink)
                out.shrinking << ref;
        }
    }
    return out;
}

// The number format codes of the cells of a saved workbook's sheet (from 1), by "B5".
inline QMap<QString, QString> xlsxFormatCodes(const QString& path, int sheet = 1)
{
    return xlsxLook(path, sheet).formatCodes;
}

// The figures of a workbook's first sheet that a spreadsheet program opening it as
// saved at path would show as "###" (or cut): each cell that prints a figure either
// has room for it in its column (its merged range) or is saved to shrink to fit. The
// room is estimated as a spreadsheet program lays a cell out: the column's stored width
// in characters of 7 pixels, the text's characters each the width of a digit of its
// font (Arial's, 0.556 of the type size; a point or a comma half of it), and 4 pixels
// of margin. Empty when every figure reads whole; else one line a cell.
inline QStringList xlsxFiguresCut(const print::Workbook& wb, const QString& path)
{
    const XlsxLook look = xlsxLook(path);
    const print::Sheet& s = *wb.sheet(0);
    QStringList cut;
    s.forEachCell([&](int r, int c, const print::Cell& cell) {
        const QString text = s.text(r, c);
        const print::Range m = s.mergeAt(r, c);
        if (!print::printsFigure(cell, text) || s.isColumnHidden(c) || (m.isValid() && (m.top != r || m.left != c)))
            return;
        const QString ref = print::cellName(r, c);
        if (look.shrinking.contains(ref))
            return;
        double pixels = 0;
        for (int cc = c; cc <= (m.isValid() ? m.right : c); ++cc)
            pixels += std::floor(look.widths.value(cc, 8.43 + 0.71) * 7 + 0.5);
        double chars = 0;
        for (const QChar ch : text)
            chars += ch == QLatin1Char('.') || ch == QLatin1Char(',') ? 0.5 : 1.0;
        const double need = chars * look.fontSizes.value(ref, 11) * 0.556 * 96 / 72 + 4;
        if (need > pixels)
            cut << QStringLiteral("%1 \"%2\" needs %3 px in %4 px and does not shrink to fit")
                       .arg(ref, text).arg(need, 0, 'f', 1).arg(pixels);
    });
    return cut;
}

} // namespace velto::test
