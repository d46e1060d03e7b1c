// The item pick lists of the line screens, inside the main window at a small office
// screen's size. A document typed with two lines of the same item and saved: the
// refusal puts the editor back on a line's item with no list left over the lines
// below; a double-click aimed at line 2's item then opens line 2, and what is typed goes
// there, not into line 1. Esc on a list a click opened closes it and leaves the cell as
// it was.
#include "altkeysworld.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/ui/flexgrid.h"
#include "itemsfixture.h"
#include "keytables.h"
#include "mastersfixture.h"
#include "screendriving.h"
#include "screenstate.h"
#include "stocksupport.h"
#include "testsupport.h"
#include "typedkeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace velto;
using namespace velto::test;

namespace {

// A line screen: its menu command, the keys that type a new document of one line from
// where New puts the focus, the keys that then give it a second line of the same item
// (from line 1's item cell, opened by a click) and the item they type.
struct PickScreen {
    const char* name;
    QString command;
    QString typed;
    QString secondLine;
    QString item;
    QString refusal = QStringLiteral("Duplication of  Part No./ Items is not allowed");
};

const QList<PickScreen>& pickScreens()
{
    // The offers take an item twice; their refusal of line 2 without its quantity serves.
    static const QString OffersRefusal = QStringLiteral("Enter the Valid Minimum Order Qty");
    static const QList<PickScreen> rows = {
        {"labour DC inwards", "mnuLabDCin", labourDcInKeys(masters::AcmeName, "LPO-1", "SF-BLANK-01", "SF-BLANK-01"),
         "{Down}|SF-BLANK-01|{Tab}|5", "SF-BLANK-01"},
        {"labour DC outwards", "mnuLabDcOut", labourDcOutKeys(masters::AcmeName, "LPO-1", "CDC-1", "SF-BLANK-01", "2"),
         "{Down}|SF-BLANK-01|{Tab}|1", "SF-BLANK-01"},
        {"sales DC", "mnuMfgDc", "Acme Engineering|{Enter}|Main|{Enter}|5|{Enter}|{Enter}|PO-1|{Enter}|{Enter}|Road|{Enter}|KA-01-1234|{Enter}|Peenya|"
         "{Enter}|Hosur|{Enter}|Handle with care|{Enter}|{Enter}|C-SHAFT-01|{Enter}|{Enter}|4|{Enter}|ok", "{Down}|C-SHAFT-01|{Tab}|1",
         "C-SHAFT-01"},
        {"customer order", "mnuMfgPOIn", customerOrderKeys(masters::AcmeName, "PO-9", "C-SHAFT-01"),
         "{Down}|C-SHAFT-01|{Tab}|1", "C-SHAFT-01"},
        {"material issue note", "mnuStkIssueBill",
         "{Enter*3}|Press shop|{Enter}|General|{Enter}|urgent|{Enter*2}|T-DRILL-8|{Enter*2}|3", "{Down}|T-DRILL-8|{Tab}|1",
         "T-DRILL-8"},
        {"general store credit note", "mnuSCNGen", "{Enter}|Ravi|{Enter}|opening|{Enter}|T-DRILL-8|{Enter*2}|2",
         "{Down}|T-DRILL-8|{Tab}|1", "T-DRILL-8"},
        {"inter-store transfer", "mnuStoreInterTrans", "{Enter}|{Tab}|R|{Enter}|Ravi|{Enter}|shift 2|{Enter}|T-DRILL-8|{Enter*2}|5",
         "{Down}|T-DRILL-8|{Tab}|1", "T-DRILL-8"},
        {"internal work order", "mnuIWOIss", iwoKeys("RM-EN8-40", "C-SHAFT-01", {}, true), "{Down}|RM-EN8-40|{Tab}|1",
         "RM-EN8-40"},
        {"sub-contract DC outwards", "mnuDcSubConOut",
         subConDcOutKeys(masters::PrecisionName, "SF-BLANK-01", "C-SHAFT-01", "2", {}, "WO-1"), "{Down}|SF-BLANK-01|{Tab}|1",
         "SF-BLANK-01"},
        {"purchase order", "mnuPurchPOout", purchaseOrderKeys(masters::SteelName, "T-DRILL-8", "G-VERN-150"),
         "{Down}|T-DRILL-8|{Tab}|1", "T-DRILL-8"},
        {"labour work order", "mnuLabPOIn", labourOrderKeys(masters::AcmeName, "WO-9", "SF-BLANK-01"),
         "{Down}|SF-BLANK-01|{Tab}|1", "SF-BLANK-01"},
        {"sub-contract work order", "mnuSubConPOOut", subConOrderKeys(masters::PrecisionName, "C-SHAFT-01"),
         "{Down}|C-SHAFT-01|{Tab}|1", "C-SHAFT-01"},
        {"GRN", "mnuPurchBills",
         "Steel Traders|{Enter}|{Enter}|DC-9|{Enter}|{Enter}|PPO-1|{Enter}|{Enter}|{Enter}|Lorry|{Enter}|KA-01|{Enter}|"
         "Peenya|{Enter}|Works|{Enter}|Regular|{Enter}|Part load|{Enter}|RM-EN8-40|{Enter}|{Enter}|5|{Enter}|5|{Enter}",
         "{Down}|RM-EN8-40|{Tab}|1", "RM-EN8-40"},
        {"sub-contract GRN", "mnuDcSubConIn", subConGrnOnDcKeys(masters::PrecisionName, "1", "C-SHAFT-01", "2", "WO-1"),
         "{Down}|C-SHAFT-01|{Tab}|1", "C-SHAFT-01"},
        {"return note", "mnuIWOret", returnNoteKeys({}, "C-SHAFT-01", "10", "IW-1"), "{Down}|C-SHAFT-01|{Tab}|1",
         "C-SHAFT-01"},
        {"quotation", "mnuQuote",
         "Acme|{Enter}|{Enter}|{Enter}|ENQ-4|{Enter}|{Enter}|Firm prices|{Enter}|C-SHAFT-01|{Enter}|{Ctrl+A}10|{Enter}|"
         "{Ctrl+A}32.5|{Enter}|{Up}",
         "{Down}|C-SHAFT-01|{Tab}|1", "C-SHAFT-01", OffersRefusal},
        {"enquiry", "mnuEnquiry",
         "Steel|{Enter}|{Enter}|{Enter}|R-3|{Enter}|{Enter}|Soon|{Enter}|RM-EN8-40|{Enter}|20|{Enter}|75|{Enter}",
         "{Down}|RM-EN8-40|{Tab}|1", "RM-EN8-40", OffersRefusal},
    };
    return rows;
}

// The first column of the grid whose cells a pick list serves.
int pickColumn(const FlexGrid* grid)
{
    for (int c = 0; c < grid->Cols(); ++c)
        if (grid->colPickList(c) && grid->isCellEditable(grid->firstDataRow(), c))
            return c;
    return -1;
}

// The screen's lists shown over its grid's lines (its own lists as well as the grid's).
QStringList listsOverLines(QWidget* screen, const FlexGrid* grid)
{
    const QWidget* view = grid->table()->viewport();
    const QRect lines(view->mapToGlobal(QPoint(0, 0)), view->size());
    QStringList over;
    for (QListWidget* list : screen->window()->findChildren<QListWidget*>())
        if (list->isVisible() && QRect(list->mapToGlobal(QPoint(0, 0)), list->size()).intersects(lines))
            over << list->objectName();
    return over;
}

// The working area scrolled by its bars, as the clerk scrolls it, until the cell lies in
// its sight (a screen taller than the area at this size shows its grid lower down).
void inSight(mdiKVT& main, const FlexGrid* grid, int row, int col)
{
    QWidget* area = main.mdiArea()->viewport();
    const QWidget* view = grid->table()->viewport();
    const QRect cell(view->mapTo(area, grid->cellRect(row, col).topLeft()), grid->cellRect(row, col).size());
    QScrollBar* down = main.mdiArea()->verticalScrollBar();
    if (cell.bottom() > area->height())
        down->setValue(down->value() + cell.bottom() - area->height() + 40);
    else if (cell.top() < 0)
        down->setValue(down->value() + cell.top() - 40);
    QScrollBar* across = main.mdiArea()->horizontalScrollBar();
    if (cell.right() > area->width())
        across->setValue(across->value() + cell.right() - area->width() + 40);
    else if (cell.left() < 0)
        across->setValue(across->value() + cell.left() - 40);
    QApplication::processEvents();
}

// Where the clerk sees a cell, in its window.
QPoint cellInWindow(const FlexGrid* grid, int row, int col)
{
    const QWidget* view = grid->table()->viewport();
    return view->mapTo(view->window(), grid->cellRect(row, col).center());
}

} // namespace

class tst_picklists : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> m_f;
    std::unique_ptr<mdiKVT> m_w;

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }
    void init()
    {
        m_f = std::make_unique<MastersFixture>();
        failTestOnViolation(m_f->messages);
        prepareLineScreensYear(*m_f);
        receiveStock(m_f->open(), 1, {lineOf(1, "C-SHAFT-01", "50"), lineOf(2, "T-DRILL-8", "20")});
        m_w = activeMainWindow(QSize(1024, 700));
        QVERIFY(m_w);
    }
    void cleanup()
    {
        m_w.reset();
        m_f.reset();
    }

    void refusalLeavesNoListOverTheLines_data()
    {
        QTest::addColumn<int>("screen");
        for (int s = 0; s < pickScreens().size(); ++s)
            QTest::newRow(pickScreens().at(s).name) << s;
    }

    void refusalLeavesNoListOverTheLines()
    {
        QFETCH(int, screen);
        const PickScreen& p = pickScreens().at(screen);
        ScreenSequence s(*m_f, *m_w, p.command);
        const QString fault = s.play({"New", "Keys:" + p.typed});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QWidget* w = s.screen();
        auto* grid = w->findChild<FlexGrid*>(QStringLiteral("msflex"));
        QVERIFY(grid);
        const int code = pickColumn(grid);
        QVERIFY2(code >= 0, qPrintable("no column with a pick list: " + gridRows(*grid) + m_f->messages.lastText()));
        const int line1 = grid->firstDataRow(), line2 = line1 + 1;

        // Line 2 of the same item, typed from line 1's item, then Save by its key.
        inSight(*m_w, grid, line2, code);
        QTest::mouseClick(m_w->windowHandle(), Qt::LeftButton, {}, cellInWindow(grid, line1, code));
        QVERIFY2(grid->isEditorVisible() && grid->Row() == line1 && grid->Col() == code,
                 qPrintable(QStringLiteral("line 1's item did not open: %1 [%2,%3] of %4, told %5")
                                .arg(grid->isEditorVisible()).arg(grid->Row()).arg(grid->Col()).arg(gridRows(*grid))
                                .arg(m_f->messages.lastText())));
        QVERIFY(playKeys(p.secondLine));
        QCOMPARE(grid->dataRowCount(), 2);
        QCOMPARE(grid->TextMatrix(line2, code), p.item);
        m_f->messages.clear();
        QVERIFY(playKeys(QStringLiteral("{Alt+S}")));
        QTRY_VERIFY(!m_f->messages.shown().isEmpty());
        QVERIFY2(m_f->messages.lastText().startsWith(p.refusal), qPrintable(m_f->messages.lastText()));
        QApplication::processEvents();
        QVERIFY2(listsOverLines(w, grid).isEmpty(), qPrintable(listsOverLines(w, grid).join(", ")));
        QVERIFY(!grid->isPickListShown());
        const QString before = grid->TextMatrix(line1, code) + "|" + grid->TextMatrix(line1, code + 1);

        // A double-click aimed at line 2's item opens line 2; what is typed goes there.
        QTest::mouseDClick(m_w->windowHandle(), Qt::LeftButton, {}, cellInWindow(grid, line2, code));
        QCOMPARE(grid->Row(), line2);
        QCOMPARE(grid->Col(), code);
        QVERIFY(playKeys(QStringLiteral("{Ctrl+A}|ZZ-9")));
        QCOMPARE(grid->TextMatrix(line2, code), QStringLiteral("ZZ-9"));
        QCOMPARE(grid->TextMatrix(line1, code) + "|" + grid->TextMatrix(line1, code + 1), before);

        // Esc on the list a click opened closes it; the cell keeps its text.
        QTest::mouseClick(m_w->windowHandle(), Qt::LeftButton, {}, cellInWindow(grid, line1, code));
        QVERIFY(grid->isPickListShown());
        QVERIFY(playKeys(QStringLiteral("{Esc}")));
        QVERIFY(!grid->isPickListShown());
        QVERIFY(listsOverLines(w, grid).isEmpty());
        QVERIFY(grid->isEditorVisible());
        QCOMPARE(grid->TextMatrix(line1, code), p.item);
        QCOMPARE(grid->editor()->text(), p.item);
        s.close();
    }
};

QTEST_MAIN(tst_picklists)
#include "tst_picklists.moc"
