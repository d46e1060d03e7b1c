#pragma once
// What the tests of the orders' prints check alike: the template workbook, the
// page counts by the number of lines (13 lines a page, the total and its words
// on the page of the last line, an empty last page for the terms when that page
// is full), and what every page shows whatever the kind.
#include "core/platform/textnumber.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "documents/orderprint.h"

#include <QTest>

namespace velto::test {

// The workbook of an order print's template; the test program ends when it does not load.
inline print::Workbook orderTemplate(const QString& file)
{
    clsExcelPrint xl;
    if (!xl.open_workbook(file))
        qFatal("the template %s does not load", qPrintable(file));
    return *xl.ActiveWorkbook();
}

// count lines of the item code prefix-i: 2 units at 10.50 each, the first with
// 10 % off (18.90), the others 21, due on 30/06/2026; *total is their sum.
inline QList<orderprint::Line> printLines(int count, const QString& codePrefix, const QString& name, const QString& unit,
                                          Decimal* total)
{
    QList<orderprint::Line> lines;
    *total = Decimal();
    for (int i = 1; i <= count; ++i) {
        lines.append({QString::number(i), codePrefix + QString::number(i), name, QStringLiteral("2"), unit,
                      QStringLiteral("10.50"), i == 1 ? QStringLiteral("10") : QString(), QStringLiteral("30/06/2026")});
        *total += parseNumber(i == 1 ? "18.90" : "21");
    }
    return lines;
}

// The rows of a pages test: the lines, the pages, the page of the total (0-based)
// and the sheet:cell of the last line.
inline void orderPageRows()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("totalPage");
    QTest::addColumn<QString>("lastLineCell");
    QTest::newRow("8 lines") << 8 << 1 << 0 << "0:A24";
    QTest::newRow("9 lines") << 9 << 2 << 0 << "0:A25";
    QTest::newRow("21 lines") << 21 << 2 << 1 << "1:A24";
    QTest::newRow("22 lines") << 22 << 3 << 1 << "1:A25";
}

// The filled print has its pages, its last line in lastLineCell, the party in B10
// and "Page n of m" (on a print of more than one page) on every page, and no line
// in a row its page hides.
inline void checkOrderPages(const print::Workbook& wb, int pages, int lines, const QString& lastLineCell, const QString& party)
{
    QCOMPARE(wb.sheetCount(), pages);
    const QStringList at = lastLineCell.split(':');
    QCOMPARE(wb.sheet(at[0].toInt())->text(at[1]), QString::number(lines));
    for (int p = 0; p < pages; ++p) {
        const print::Sheet& s = *wb.sheet(p);
        QCOMPARE(s.text("B10"), party);
        QCOMPARE(s.text("A57"), pages == 1 ? QString() : QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
        for (int row = 17; row <= 29; ++row)
            if (!s.text(row, 1).isEmpty())
                QVERIFY2(!s.isRowHidden(row), qPrintable(QStringLiteral("page %1 row %2").arg(p + 1).arg(row)));
    }
}

} // namespace velto::test
