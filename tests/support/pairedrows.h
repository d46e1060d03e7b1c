#pragma once
// What the tests of the documents whose lines carry goods both ways share (the labour
// DC inwards and outwards, the internal work order, the sub-contract DC outwards and
// goods received note): the ledger checked after a write, a later document drawing
// on a line's balance, an entry shown under its key, the transport of a printed
// challan, lines put on both sides of a screen's grid and the pages they print on,
// the rows of the DC-number checks, the function keys the screens share (F9's bill
// of materials, F11's order history, F12's DC history), and the prints of a new
// document unsaved, refused or without lines.
#include "core/platform/decimal.h"
#include "core/platform/textnumber.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/handover.h"
#include "masters/items/bomfill.h"
#include "screendriving.h"
#include "stock/stockcheck.h"
#include "testsupport.h"

#include <QString>
#include <QTest>
#include <algorithm>
#include <utility>

namespace velto::test {

// The stock ledger's own checker finds nothing wrong.
inline void ledgerSound(Fixture& f)
{
    const auto report = stock::checkStockLedger(f.open());
    QVERIFY2(report.ok(), qPrintable(report.problems.join('\n')));
}

// A later document (a return, a receipt, a DC outwards) took qty of the balance row
// of line n (SlNo n.01) of the document dcId in the lines table.
inline void drawBalance(Fixture& f, const char* linesTable, int dcId, int n, double qty)
{
    f.exec(QStringLiteral("UPDATE %1 SET BalQty = BalQty - ? WHERE DcId = ? AND ABS(SlNo - ?) < 0.004").arg(QLatin1String(linesTable)),
           {qty, dcId, n + 0.01});
}

// The entry as its screen holds it once the stored document dcId is shown.
template <class Entry>
Entry shownAs(int dcId, Entry e)
{
    e.dcId = dcId;
    return e;
}

// The transport the challans' screenshots are taken with.
template <class Entry>
void roadTransport(Entry& e)
{
    e.transport = "Road";
    e.vehicleNo = "KA 01 AB 1234";
    e.transFrom = "Peenya";
    e.transTo = "Hosur";
}

// count lines put straight into the grid: line k sends k.5 of codeOut and expects k
// of codeIn back, except the last line, which expects back only.
template <class Screen>
void putTwoSidedLines(Screen& w, int count, const QString& codeOut, const QString& codeIn)
{
    using C = typename Screen::Column;
    for (int k = 1; k <= count; ++k) {
        const int r = w.msflex->addRow();
        w.msflex->setTextMatrix(r, C::ColSlNo, QString::number(k));
        if (k < count) {
            w.msflex->setTextMatrix(r, C::ColCodeOut, codeOut);
            w.msflex->setTextMatrix(r, C::ColQtyOut, QString::number(k) + ".5");
        }
        w.msflex->setTextMatrix(r, C::ColCodeIn, codeIn);
        w.msflex->setTextMatrix(r, C::ColQtyIn, QString::number(k));
    }
}

// Every page of the print of the lines putTwoSidedLines put, perPage lines a page:
// the totals its lines send (D38) and expect back (H38) with their units, its
// "Page k of n" (none on a single page) and its first line's number.
inline void checkTwoSidedPages(const print::Workbook& wb, int count, int perPage, const QString& unitOut, const QString& unitIn)
{
    const int sheets = wb.sheetCount();
    for (int k = 0; k < sheets; ++k) {
        const print::Sheet& page = *wb.sheet(k);
        const int from = k * perPage + 1, to = std::min(count, from + perPage - 1);
        Decimal out, in;
        for (int n = from; n <= to; ++n) {
            in += Decimal(n);
            if (n < count)
                out += parseNumber(QString::number(n) + ".5");
        }
        QCOMPARE(page.text("D38"), out.toPlainString() + QLatin1Char(' ') + unitOut);
        QCOMPARE(page.text("H38"), in.toPlainString() + QLatin1Char(' ') + unitIn);
        QCOMPARE(page.text("A51"), sheets > 1 ? QStringLiteral("Page %1 of %2").arg(k + 1).arg(sheets) : QString());
        QCOMPARE(page.text(18, 1), QString::number(from));
    }
}

// The columns of a DC-number check's rows: the book, the table where "5 /26-27" is
// already used and its date, the refusal and its icon.
inline void dcNumberColumns()
{
    QTest::addColumn<int>("book");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
}

// The running row of those columns.
struct DcNumberRow {
    int book;
    QString table, date, message;
    int icon;
};
inline DcNumberRow dcNumberRow()
{
    QFETCH(int, book);
    QFETCH(QString, table);
    QFETCH(QString, date);
    QFETCH(QString, message);
    QFETCH(int, icon);
    return {book, table, date, message, icon};
}

// "5 /26-27" used on that date by the document 50 of the table (a labour, sales or
// sub-contract DC).
inline void useDcNumber(Fixture& f, const QString& table, const QString& date)
{
    const QString key = table == QLatin1String("DcInv") ? QStringLiteral("DcInvId") : QStringLiteral("DcId");
    f.exec(QStringLiteral("INSERT INTO %1 (%2, DcNo, DcDateT) VALUES (50, '5 /26-27', ?)").arg(table, key), {date});
}

// What a function key released on the screen asks the main window to open through
// the opener: a topic and a key.
template <class Opener>
std::pair<QString, int> openedByKey(Opener& opener, QWidget* screen, Qt::Key key)
{
    std::pair<QString, int> opened{QString(), 0};
    opener = [&](const QString& topic, int id, QWidget*) { opened = {topic, id}; };
    QTest::keyRelease(screen, key);
    opener = nullptr;
    return opened;
}

// What F11 asks the main window to open for the shown order: its topic and POId.
template <class Screen>
std::pair<QString, int> orderHistoryByF11(Screen& w)
{
    return openedByKey(handover::orderHistoryOpener(), &w, Qt::Key_F11);
}

// F11 on an order number nobody has, then on a blank one: each is told, as a stop.
template <class Screen, class Fix>
void unknownOrdersToldByF11(Screen& w, Fix& f, const QString& unknownNumber)
{
    w.cmbPONo->setEditText(unknownNumber);
    QTest::keyRelease(&w, Qt::Key_F11);
    QCOMPARE(f.messages.lastText(), QString("PO Number Not Exists...!!!"));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    w.cmbPONo->setEditText(" ");
    QTest::keyRelease(&w, Qt::Key_F11);
    QCOMPARE(f.messages.lastText(), QString("Invalid PO Number...!!!"));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
}

// What F12 asks the main window to open for the shown DC: its topic and DcId.
template <class Screen>
std::pair<QString, int> dcHistoryByF12(Screen& w)
{
    return openedByKey(handover::dcHistoryOpener(), &w, Qt::Key_F12);
}

// F9 pressed in `from` with the fill popup answering as the user does: it must be
// opened for `caller` on `store`, and fills qty of the assembly from the chosen
// components, `filled` lines. Returns how often the popup opened.
template <class Screen>
int fillByF9(Screen& w, QWidget* from, const QString& caller, const QString& store, const QString& assembly,
             const QList<items::BomComponent>& chosen, const QString& qty, int filled)
{
    int opened = 0;
    handover::bomFillOpener() = [&](handover::BomFillTarget& t, QWidget*) {
        ++opened;
        QCOMPARE(t.bomFillCaller(), caller);
        QCOMPARE(t.bomStoreName(), store);
        QCOMPARE(items::fillCaller(w.prod(), t, assembly, chosen, parseNumber(qty)), filled);
    };
    QTest::keyClick(from, Qt::Key_F9);
    handover::bomFillOpener() = nullptr;
    return opened;
}

// What Print tells once `change` was made to the print's row of PrintInfo (the
// messages before it forgotten).
template <class Screen, class Fix>
QString printToldAfter(Screen& w, Fix& f, const QString& change)
{
    f.exec(change);
    f.messages.clear();
    drive::click(w.cmdPrint);
    return f.messages.lastText();
}

// A new document without lines printed: the question whether to save it answered
// No, and then nothing to print.
template <class Screen, class Fix>
void emptyNewPrintsNothing(Screen& w, Fix& f)
{
    drive::click(w.cmdNew);
    f.messages.clear();
    f.messages.answer(MsgAnswer::No);
    drive::click(w.cmdPrint);
    QCOMPARE(f.messages.lastText(), QString("No data to Print..."));
}

// Print clicked on the screen's new document: the question whether to save it
// answered No, nothing written to `table`, one preview shown, which wb receives.
// False when any of it failed (the test has failed then).
template <class Screen, class Fix>
bool printedUnsaved(Screen& w, Fix& f, const QString& table, print::Workbook& wb)
{
    PreviewRecorder previews;
    f.messages.clear();
    f.messages.answer(MsgAnswer::No);
    drive::click(w.cmdPrint);
    if (!QTest::qCompare(f.messages.shown().first().text, QStringLiteral("Do you want to save changes?"), "question",
                         "\"Do you want to save changes?\"", __FILE__, __LINE__)
        || !QTest::qCompare(f.count(table), 0, "f.count(table)", "0", __FILE__, __LINE__)
        || !QTest::qCompare(previews.shown.size(), qsizetype(1), "previews", "1", __FILE__, __LINE__))
        return false;
    wb = previews.shown.first();
    return true;
}

} // namespace velto::test
