// The editable grids the enumeration of the menus' screens (tst_everygridstill*) cannot
// reach, held to the same rule: nothing a click or a focus change sets going moves the
// grid or its window before the clerk's next key, and the cell under the pointer takes
// what is typed in place of its figure.
// - The grids of the popups a click on a screen opens (the company settings' PT slabs,
//   print layouts and production masters, the item's component data and its assignment,
//   the employee's leave allotment, a challan's rejections): each box of the popup
//   focused and a cell double-clicked, then every cell of the last line in sight and of
//   line 1 (everygrid.h).
// - The two grids a screen types into by its own means rather than the grid's cell box:
//   the estimate's hours, typed into the line's Hrs cell by keys on the table, and the
//   materials matrix's build quantities, typed into a box of its own over the cell.
#include "everygrid.h"
#include "storedlines.h"

#include <QDialog>
#include <QHash>
#include <QTimer>

using namespace velto;
using namespace velto::test;

namespace {

// A popup with an editable grid, and how the clerk opens it: the rows its screen shows,
// the screen, what he does on it first, and what he clicks.
struct Popup {
    const char* command;
    const char* control;
    const char* popup;
    std::function<void(MastersFixture&)> rows = {};
    std::function<void(QWidget* screen)> prepare = {};
    // The popup's grids it shows by an option, and the option, by grid.
    QHash<QString, QString> shownBy = {};
};

// The pump shaft (a component) double-clicked in the item master's list.
void shaftShown(QWidget* screen)
{
    auto* list = screen->findChild<QListWidget*>(QStringLiteral("lstNames"));
    QVERIFY(list);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == ShaftComponent) {
            list->scrollToItem(list->item(i));
            const QPoint at = list->viewport()->mapTo(screen->window(), list->visualItemRect(list->item(i)).center());
            still::clickTwice(screen->window(), at, 90);
            QApplication::processEvents();
            return;
        }
    QFAIL("the item master does not list the shaft");
}

const QList<Popup>& popups()
{
    static const QList<Popup> all{
        {"mnuMisc", "cmdPT", "frmPTDetails"},
        {"mnuMisc", "Command1", "frmPrintInfo"},
        {"mnuMisc", "lblProd", "frmMiscProdnMaster"},
        // The item master showing a component, double-clicked in its list.
        {"mnuItem", "lblMoreDet", "frmCompMaster", {}, shaftShown},
        // The customers', the suppliers' and the vendors' rates, each behind its option.
        {"mnuItem", "lblItemAssign", "frmItemAssign", {}, shaftShown, {{"msflex1", "optCust"}, {"msflex2", "optSupp"}, {"msflex3", "optVend"}}},
        // The employee master shows its last employee.
        {"mnuStaff", "lblLeaveAllocate", "frmLeave"},
        // A challan of 14 lines shown.
        {"mnuMfgDc", "lblRejRework", "frmRejection",
         [](MastersFixture& f) {
             storedlines::itemsRenamed(f);
             storedlines::taxInvoice(f, 14);
         },
         everygrid::lastShown},
    };
    return all;
}

} // namespace

class tst_gridsbehindastep : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void popupGrids_data();
    void popupGrids();
    void estimateHours();
    void materialsBuildQuantities();
};

void tst_gridsbehindastep::popupGrids_data()
{
    QTest::addColumn<int>("popup");
    for (int p = 0; p < popups().size(); ++p)
        QTest::addRow("%s", popups().at(p).popup) << p;
}

void tst_gridsbehindastep::popupGrids()
{
    QFETCH(int, popup);
    const Popup& p = popups().at(popup);
    MastersFixture f;
    prepareEveryScreen(f);
    if (p.rows)
        p.rows(f);
    auto main = activeMainWindow(QSize(1024, 700));
    QVERIFY(main);
    QWidget* screen = openedByCommand(*main, QLatin1String(p.command));
    QVERIFY2(screen, "the command opened no screen");
    f.messages.clear();
    if (p.prepare)
        p.prepare(screen);
    QStringList faults;
    int grids = 0;
    int clicked = 0;
    bool looked = false;
    auto* timer = new QTimer(screen);
    timer->setInterval(20);
    connect(timer, &QTimer::timeout, screen, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String(p.popup))
            return;
        timer->stop();
        looked = true;
        QTest::qWait(50);  // laid out as shown
        for (FlexGrid* g : modal->findChildren<FlexGrid*>()) {
            if (const QString option = p.shownBy.value(g->objectName()); !option.isEmpty())
                everygrid::clicked(modal, qPrintable(option));
            if (!g->isVisible()) {
                if (g->isEditable())
                    faults << g->objectName() + QStringLiteral(" is editable and hidden");
                continue;
            }
            if (!g->isEditable())
                continue;
            if (!g->hasDataRows())
                still::addLines(g);
            if (!g->hasDataRows())
                continue;
            ++grids;
            const everygrid::Ready first{modal, g};
            faults << everygrid::gridFaults([&](bool again) { return again ? everygrid::Ready{} : first; }, modal,
                                            f.messages, false, false, &clicked);
        }
        f.messages.clear();
        f.messages.answers({MsgAnswer::No, MsgAnswer::No});
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->close();
    });
    timer->start();
    QTimer::singleShot(20000, timer, &QTimer::stop);
    auto* control = screen->findChild<QWidget*>(QLatin1String(p.control));
    QVERIFY2(control && control->isVisible() && control->isEnabled(), p.control);
    everygrid::bringIntoSight(control, main->mdiArea()->viewport());
    drive::clickOn(control);
    QApplication::processEvents();
    timer->stop();
    everygrid::closeScreens(*main, f.messages);
    QVERIFY2(looked, qPrintable(QStringLiteral("%1 opened no %2").arg(QLatin1String(p.control), QLatin1String(p.popup))));
    QVERIFY2(grids > 0, "the popup shows no grid to type in");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

namespace {

// The cells of the grid's line in sight, each double-clicked after each box of the screen
// is focused in turn, then each once more: nothing moves (movedByClick), and `typed`
// (called after each double-click) says what typing 10 there did wrong.
QStringList ownTypingFaults(FlexGrid* g, QWidget* screen, QWidget* window, QWidget* area, const ScriptedMessages& said,
                            int line, const QList<int>& cols, const std::function<QString(int col)>& typed)
{
    QStringList faults;
    const still::Clicking c{g, screen, window, area, said};
    auto click = [&](int col, const QString& after) {
        everygrid::bringIntoSight(g, area);
        if (!still::inSight(g, line, col, area).isValid())
            return void(faults << QStringLiteral("%1 is not in sight").arg(still::cellName(g, line, col)));
        const QString where = still::cellName(g, line, col) + after;
        const QStringList moved = still::movedByClick(c, line, col, where);
        faults << moved;
        if (moved.isEmpty())
            if (const QString wrong = typed(col); !wrong.isEmpty())
                faults << where + QStringLiteral(": ") + wrong;
    };
    for (QWidget* box : everygrid::boxesOf(screen)) {
        if (!box->isVisible() || !takesFocusNow(screen, box))
            continue;
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        click(cols.first(), QStringLiteral(" after ") + box->objectName());
    }
    for (int col : cols)
        click(col, QString());
    return faults;
}

} // namespace

// The estimate's hours are typed into the line's Hrs cell by keys on the table: a
// double-click on any cell of a line makes its Hrs cell current, and 10 typed there
// replaces the hours it held.
void tst_gridsbehindastep::estimateHours()
{
    MastersFixture f;
    prepareEveryScreen(f);
    auto main = activeMainWindow(QSize(1024, 700));
    QVERIFY(main);
    QWidget* screen = openedByCommand(*main, QStringLiteral("mnuEsti"));
    QVERIFY(screen);
    f.messages.clear();
    auto* g = screen->findChild<FlexGrid*>(QStringLiteral("grid"));
    QVERIFY(g && g->isVisible() && g->dataRowCount() >= 2);
    int hrs = -1;
    QList<int> cols;
    for (int c = 0; c < g->Cols(); ++c) {
        if (g->TextMatrix(0, c).startsWith(QLatin1String("Hrs")))
            hrs = c;
        if (!g->isColHidden(c) && g->ColWidth(c) > 0)
            cols << c;
    }
    QVERIFY(hrs >= 0);
    std::swap(cols[0], cols[cols.indexOf(hrs)]);
    const int line = g->firstDataRow() + 1;
    g->setTextMatrix(line, hrs, QStringLiteral("5"));
    const QStringList faults = ownTypingFaults(g, screen, main.get(), main->mdiArea()->viewport(), f.messages, line, cols, [&](int) {
        if (g->Row() != line || g->Col() != hrs || QApplication::focusWidget() != g->table())
            return QStringLiteral("line %1's %2 is current, the focus on %3").arg(g->Row())
                .arg(g->TextMatrix(0, g->Col()), QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        QTest::keyClicks(g->table(), QStringLiteral("10"));
        const QString now = g->TextMatrix(line, hrs);
        g->setTextMatrix(line, hrs, QStringLiteral("5"));
        return now == QLatin1String("10") ? QString() : QStringLiteral("reads %1 after 10 was typed over 5").arg(now);
    });
    everygrid::closeScreens(*main, f.messages);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// The materials matrix's build quantities are typed into a box of the screen's own, laid
// over the order line's product cell a click opens: a double-click on each of them opens
// the box over it with its whole figure selected, and 10 typed replaces it.
void tst_gridsbehindastep::materialsBuildQuantities()
{
    MastersFixture f;
    prepareEveryScreen(f);
    // An assembly with its bill, and an open order for it.
    f.exec("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) VALUES (3, 2, 2, 1, 0)");
    f.exec("INSERT INTO MfgPO (POId, PONo, CustId, cancl, IsOpenPO, POTally) VALUES (1, '1', 1, 0, 0, 0)");
    f.exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, QtyToSend) VALUES (1, 1, 3, 4)");
    auto main = activeMainWindow(QSize(1024, 700));
    QVERIFY(main);
    QWidget* screen = openedByCommand(*main, QStringLiteral("mnuMatlReqAnaly"));
    QVERIFY(screen);
    auto* list = screen->findChild<QListWidget*>(QStringLiteral("lstItem"));
    QVERIFY(list && list->count() > 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    everygrid::clicked(screen, "cmdView");
    f.messages.clear();
    auto* g = screen->findChild<FlexGrid*>(QStringLiteral("msflex"));
    QVERIFY(g && g->Rows() > 1);
    QLineEdit* box = nullptr;  // the screen's own, not the grid's cell box of that name
    for (QLineEdit* e : screen->findChildren<QLineEdit*>(QStringLiteral("txtEdit")))
        box = e == g->editor() ? box : e;
    QVERIFY(box);
    const int line = g->lastRow();
    QList<int> cols;
    for (int c = 2; c < g->Cols() && !g->TextMatrix(line, c).isEmpty(); ++c)
        cols << c;
    QVERIFY2(!cols.isEmpty(), "the order line shows no build quantity");
    QWidget* area = main->mdiArea()->viewport();
    const QStringList faults = ownTypingFaults(g, screen, main.get(), area, f.messages, line, cols, [&](int col) {
        const QRect cell(g->table()->viewport()->mapTo(screen, g->cellRect(line, col).topLeft()), g->cellRect(line, col).size());
        const QRect over(box->mapTo(screen, QPoint(0, 0)), box->size());
        if (!box->isVisible() || QApplication::focusWidget() != box || !over.contains(cell.center()))
            return QStringLiteral("the box is not open over it, the focus on %1")
                .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        if (box->selectedText() != box->text())
            return QStringLiteral("the box selected \"%1\" of \"%2\"").arg(box->selectedText(), box->text());
        const QString figure = box->text();
        QTest::keyClicks(box, QStringLiteral("10"));
        const QString now = g->TextMatrix(line, col);
        box->setText(figure);
        return now == QLatin1String("10") ? QString() : QStringLiteral("reads %1 after 10 was typed over %2").arg(now, figure);
    });
    everygrid::closeScreens(*main, f.messages);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_gridsbehindastep)
#include "tst_gridsbehindastep.moc"
