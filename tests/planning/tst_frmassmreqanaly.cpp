// The assembly requirement analysis screen driven as a user drives it: the tree
// loaded as it is opened, the required quantity, Details, a leaf click, the
// search, a bill that contains itself, the print and the screen in the main window.
#include "core/platform/appstate.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "planfixture.h"
#include "planscreens.h"
#include "planning/screens/frmassmreqanaly.h"
#include "printcheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace velto;
using velto::test::Fixture;

namespace {

// Handles the events already pending, so that whatever the screen queues in answer to a tree or
// key action is done before the checks read it.
void settle() { QCoreApplication::processEvents(); }

// X (an assembly) takes 2 of the sub-assembly A and 3 of B; A takes C and B, 1 each.
void bills(test::PlanData& d)
{
    d.item(1, "X", 3);
    d.item(2, "A", 7);
    d.item(3, "B", 2);
    d.item(4, "C", 2);
    // The arguments are the parent, the component, the quantity per parent and the place in the
    // bill. B stands in both X's bill and A's, so the tests can tell its 3 per X from its 1 per A.
    d.bom(1, 2, 2, 1);
    d.bom(1, 3, 3, 2);
    d.bom(2, 4, 1, 1);
    d.bom(2, 3, 1, 2);
    // Stock of 3 A, 12 B and 4 C is enough for one X but not for five, so the same bills show both
    // "No Deficiency" and a shortage.
    d.lot(2, 3);
    d.lot(3, 12);
    d.lot(4, 4);
}

// Joins each data row's cells from column 1 on, leaving column 0 out. A row of height 0 is a
// hidden one, and visibleOnly skips it. The blank separator row of seven empty cells reads as
// "||||||".
QStringList gridRows(const FlexGrid& g, bool visibleOnly = false)
{
    QStringList out;
    for (int r = g.firstDataRow(); r <= g.lastRow(); ++r) {
        if (visibleOnly && g.RowHeight(r) == 0)
            continue;
        QStringList cells;
        for (int c = 1; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Finds only nodes already loaded into the tree, by their exact text. An item that stands under
// several parents gives the first match, and null means there is none.
QTreeWidgetItem* nodeNamed(QTreeWidget* t, const QString& text)
{
    const auto found = t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The base class opens the screen before this body runs, so clearing here drops any message from
// the opening and lastText() then tells of the test's own actions. The bills must be in the
// database before a Screen is made, as the tree's first level is loaded by then.
struct Screen : test::PlanScreen<frmAssmReqAnaly> {
    explicit Screen(Fixture& f) : PlanScreen(1100, 700) { f.messages.clear(); }
};

// The assembly X's node, opened as a click on its sign opens it.
QTreeWidgetItem* expandX(Screen& s)
{
    QTreeWidgetItem* x = nodeNamed(s.w.tviewAssembly, "X");
    x->setExpanded(true);
    settle();
    return x;
}

} // namespace

// Each test makes its own Fixture and bills, so none depends on what another stored or on their
// order.
class TstFrmAssmReqAnaly : public QObject {
    Q_OBJECT
private slots:
    void treeLoadsAsItOpens();
    void requiredQuantityAndDetails();
    void leafClickShowsItsRow();
    void arrowKeysLoadTheNodeReached();
    void searchWalksTheTree();
    void billContainingItselfIsTold();
    void printLeavesHiddenRowsOut();
    void screenshotInMainWindow();
};

void TstFrmAssmReqAnaly::treeLoadsAsItOpens()
{
    Fixture f;
    test::PlanData d{f};
    bills(d);
    d.item(9, "OLD", 3);
    d.bom(9, 3, 1, 1, true);  // a bill of obsolete rows only is no choice
    Screen s(f);
    QVERIFY(s.ok);
    QTreeWidget* t = s.w.tviewAssembly;
    QCOMPARE(t->topLevelItemCount(), 1);
    QTreeWidgetItem* root = t->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("Assembly"));
    // A has a bill too, yet X alone is listed here: a sub-assembly is reached through its parent.
    QCOMPARE(root->childCount(), 1);
    QTreeWidgetItem* x = root->child(0);
    QCOMPARE(x->text(0), QStringLiteral("X"));
    QCOMPARE(x->data(0, frmAssmReqAnaly::KeyRole).toString(), QStringLiteral("A2"));
    // Before its first opening a node holds a single "." child, which gives it an expand sign.
    // Opening puts the real components in its place, here A and B.
    QCOMPARE(x->childCount(), 1);
    QCOMPARE(x->child(0)->text(0), QStringLiteral("."));
    QCOMPARE(s.w.txtReqQty->text(), QStringLiteral("1"));

    x->setExpanded(true);
    settle();
    QCOMPARE(x->childCount(), 2);
    QCOMPARE(x->child(0)->text(0), QStringLiteral("A"));
    // A child's key is its parent's key with its place added: A2 gives A2_1.
    QCOMPARE(x->child(0)->data(0, frmAssmReqAnaly::KeyRole).toString(), QStringLiteral("A2_1"));
    QCOMPARE(x->child(0)->childCount(), 1);  // a sub-assembly shows as expandable
    QCOMPARE(x->child(1)->childCount(), 0);
    QCOMPARE(x->data(0, frmAssmReqAnaly::TagRole).toString(), QStringLiteral("A"));
    // The cells are the line number, code, quantity per parent, quantity required, stock, shortage
    // and unit. For one X, A needs 2 of the 3 in stock and B needs 3 of 12.
    QCOMPARE(gridRows(*s.w.msflex), (QStringList{"1|A|2|2|3|No Deficiency|Nos", "2|B|3|3|12|No Deficiency|Nos"}));
    QVERIFY(!s.w.lblNoOfAssmbly->isHidden());
    // The scarcest component decides: 3 A at 2 each make one X, while 12 B at 3 each would make
    // four.
    QCOMPARE(s.w.lblNoOfAssmbly->text(), QStringLiteral("No. of Possible Assemblies : 1"));

    // Loaded once: collapsing and opening again adds no node.
    x->setExpanded(false);
    x->setExpanded(true);
    settle();
    QCOMPARE(x->childCount(), 2);
    QCOMPARE(s.w.msflex->dataRowCount(), 2);
}

void TstFrmAssmReqAnaly::requiredQuantityAndDetails()
{
    Fixture f;
    test::PlanData d{f};
    bills(d);
    Screen s(f);
    QTreeWidgetItem* x = expandX(s);
    // Backspace takes out the 1 the box opens with, so that the 5 stands alone.
    QTest::keyClick(s.w.txtReqQty, Qt::Key_Backspace);
    QTest::keyClicks(s.w.txtReqQty, "5x");  // digits only
    QCOMPARE(s.w.txtReqQty->text(), QStringLiteral("5"));
    // The grid follows the typing without a further click: A needs 2 x 5 = 10 against 3, short 7,
    // and B needs 3 x 5 = 15 against 12, short 3.
    QCOMPARE(gridRows(*s.w.msflex), (QStringList{"1|A|2|10|3|7|Nos", "2|B|3|15|12|3|Nos"}));

    QTest::mouseClick(s.w.cmdDetails, Qt::LeftButton);
    // Details keeps the direct components on top, then a separator, then the bill through its
    // levels. Quantities multiply on the way down: C is 2 x 1 = 2 per X, so 10 for five, short 6
    // with 4 in stock. Each row is set against the item's whole stock by itself, so B's 10 under A
    // shows no shortage while its 15 under X is 3 short.
    const QStringList exploded{"1|A|2|10|3|7|Nos",         "2|B|3|15|12|3|Nos",        "||||||",
                               "1|A|2|10|3|7|Nos",         "1.1|C|2|10|4|6|Nos",
                               "1.2|B|2|10|12|No Deficiency|Nos", "2|B|3|15|12|3|Nos"};
    QCOMPARE(gridRows(*s.w.msflex), exploded);
    QCOMPARE(s.w.txtReqQty->text(), QStringLiteral("5"));
    QTest::mouseClick(s.w.cmdDetails, Qt::LeftButton);  // the same node again changes nothing
    QCOMPARE(gridRows(*s.w.msflex), exploded);

    // An emptied box counts as 0: nothing is required, so no component row may show a shortage.
    // The separator has no figures and is passed over.
    s.w.txtReqQty->clear();
    for (const QString& row : gridRows(*s.w.msflex))
        if (row != QLatin1String("||||||"))
            QVERIFY2(row.contains(QLatin1String("|0|")) && row.contains(QLatin1String("No Deficiency")), qPrintable(row));

    // Offset 4 is the row 1.1 of the exploded list above, which is C; offset 2 is the separator,
    // which names no item and hides the label.
    s.w.msflex_Click(s.w.msflex->firstDataRow() + 4);
    QCOMPARE(s.w.lblUnitGuideSPL->text(), QStringLiteral("ITEM NAME: C name"));
    s.w.msflex_Click(s.w.msflex->firstDataRow() + 2);  // the separator
    QVERIFY(s.w.lblUnitGuideSPL->isHidden());
}

void TstFrmAssmReqAnaly::leafClickShowsItsRow()
{
    Fixture f;
    test::PlanData d{f};
    bills(d);
    Screen s(f);
    QTreeWidgetItem* x = expandX(s);
    QTreeWidgetItem* b = x->child(1);
    s.w.tviewAssembly->setCurrentItem(b);
    s.w.tviewAssembly_NodeClick(b);
    // A leaf has no bill to list, so the grid shows the leaf itself with its quantity in the
    // parent, 3 per X.
    QCOMPARE(gridRows(*s.w.msflex), QStringList{"1|B|3|3|12|No Deficiency|Nos"});
    // A collapse acts as a click on the node: its components again.
    s.w.tviewAssembly->setCurrentItem(x);
    x->setExpanded(false);
    settle();
    QCOMPARE(s.w.msflex->dataRowCount(), 2);
}

void TstFrmAssmReqAnaly::arrowKeysLoadTheNodeReached()
{
    // Moving through the tree by keys acts as a click on each node reached: Details
    // and the print then work on the node the selection stands on.
    Fixture f;
    test::PlanData d{f};
    bills(d);
    f.exec("INSERT INTO Misc (PrintHead) VALUES ('Sri Tools')");
    Screen s(f);
    QTreeWidget* t = s.w.tviewAssembly;
    QTreeWidgetItem* x = nodeNamed(t, "X");
    x->setExpanded(true);
    settle();
    QCOMPARE(s.w.msflex->dataRowCount(), 2);  // X's own components, A and B
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Down);  // onto A, a sub-assembly
    settle();
    QCOMPARE(t->currentItem()->text(0), QStringLiteral("A"));
    // With A as the node the quantities are for one A, so C and B show 1 each and not the 2 that
    // X's bill would make of them.
    QCOMPARE(gridRows(*s.w.msflex), (QStringList{"1|C|1|1|4|No Deficiency|Nos", "2|B|1|1|12|No Deficiency|Nos"}));
    QTest::mouseClick(s.w.cmdDetails, Qt::LeftButton);
    // Neither C nor B has a bill of its own, so there is no deeper level to add and the two rows
    // stay as they are, without a separator.
    QCOMPARE(gridRows(*s.w.msflex), (QStringList{"1|C|1|1|4|No Deficiency|Nos", "2|B|1|1|12|No Deficiency|Nos"}));
    PreviewRecorder rec;
    s.w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 1);
    QCOMPARE(rec.shown[0].sheet(0)->text("C5"), QStringLiteral("A"));
    QCOMPARE(rec.shown[0].sheet(0)->text("B14"), QStringLiteral("C"));

    // Down to B, a part of X: its one row; Up again back to A.
    QTest::keyClick(t, Qt::Key_Down);
    settle();
    QCOMPARE(t->currentItem()->text(0), QStringLiteral("B"));
    // A was selected but never opened, so Down passes over its components to X's own B: the
    // quantity is 3, not the 1 that B has under A.
    QCOMPARE(gridRows(*s.w.msflex), QStringList{"1|B|3|3|12|No Deficiency|Nos"});
    QTest::keyClick(t, Qt::Key_Up);
    settle();
    QCOMPARE(t->currentItem()->text(0), QStringLiteral("A"));
    QCOMPARE(s.w.msflex->dataRowCount(), 2);
    QTest::keyClick(t, Qt::Key_Up);
    settle();
    QCOMPARE(t->currentItem()->text(0), QStringLiteral("X"));
    QTest::mouseClick(s.w.cmdDetails, Qt::LeftButton);
    // Two direct components, the separator and the four exploded rows A, C, B and B.
    QCOMPARE(s.w.msflex->dataRowCount(), 7);
    // A click on the node already selected loads it again, leaving the exploded view.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(x).center());
    settle();
    QCOMPARE(s.w.msflex->dataRowCount(), 2);
    QVERIFY(f.messages.violations().isEmpty());
}

void TstFrmAssmReqAnaly::searchWalksTheTree()
{
    Fixture f;
    test::PlanData d{f};
    bills(d);
    d.item(5, "Y-PUMP", 3);
    d.bom(5, 4, 1, 1);
    Screen s(f);
    // Part of a code in the other letter case is enough to find it. Y-PUMP stands after X, so the
    // walk has to go through X's branch first.
    s.w.txtSearch->setText("y-p");
    QTest::keyClick(s.w.txtSearch, Qt::Key_Return);
    QCOMPARE(s.w.tviewAssembly->currentItem()->text(0), QStringLiteral("Y-PUMP"));
    // The walk opened the nodes it passed.
    QVERIFY(nodeNamed(s.w.tviewAssembly, "X")->isExpanded());

    s.w.txtSearch->setText("zz");
    QTest::keyClick(s.w.txtSearch, Qt::Key_Return);
    QCOMPARE(f.messages.lastText(), QStringLiteral("No Matches Found"));
}

void TstFrmAssmReqAnaly::billContainingItselfIsTold()
{
    Fixture f;
    test::PlanData d{f};
    d.item(1, "X", 3);
    d.item(2, "A", 7);
    d.item(3, "B", 7);
    d.bom(1, 2, 1, 1);
    d.bom(2, 3, 1, 1);
    d.bom(3, 2, 1, 1);  // A contains B contains A: stored by an old upload
    Screen s(f);
    QTreeWidgetItem* x = expandX(s);
    const QStringList before = gridRows(*s.w.msflex);
    // Details has to follow the bills to their end, which a loop does not have. The message names
    // B, whose bill takes A in again, and the grid keeps the rows it had.
    QTest::mouseClick(s.w.cmdDetails, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), items::selfContainingText("B", "A"));
    QCOMPARE(gridRows(*s.w.msflex), before);
    // Opening the looping nodes stays one level at a time.
    QTreeWidgetItem* a = x->child(0);
    a->setExpanded(true);
    settle();
    a->child(0)->setExpanded(true);
    settle();
    // B's bill has one line, so opening B adds one child and the loop goes no deeper by itself.
    QCOMPARE(a->child(0)->childCount(), 1);
}

void TstFrmAssmReqAnaly::printLeavesHiddenRowsOut()
{
    Fixture f;
    test::PlanData d{f};
    d.item(1, "X", 3);
    d.item(2, "A", 7);
    d.item(3, "D", 7);
    d.item(4, "E", 2, "Kgs");
    d.bom(1, 2, 2, 1);
    d.bom(2, 3, 3, 1);
    d.bom(3, 4, 4, 1);
    d.lot(4, 30);
    f.exec("INSERT INTO Misc (PrintHead) VALUES (?)", {QStringLiteral("Sri Tools Pvt Ltd\r\nPeenya, Bangalore")});
    Screen s(f);
    // No node has been chosen yet, so the grid has nothing to print.
    s.w.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("No data to Print..."));

    QTreeWidgetItem* x = expandX(s);
    s.w.txtReqQty->setText("2");
    QTest::mouseClick(s.w.cmdDetails, Qt::LeftButton);
    // Three of the eight rows are hidden by a height of 0. The five left are the direct component
    // A, the separator, and A, D and E of the exploded part.
    QCOMPARE(s.w.msflex->dataRowCount(), 8);
    QCOMPARE(gridRows(*s.w.msflex, true).size(), 5);

    PreviewRecorder rec;
    s.w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 1);
    const print::Sheet& sh = *rec.shown[0].sheet(0);
    // Reads a number or a text cell alike as text. A cell that was never written reads as empty,
    // so the separator row can be compared like the others.
    auto text = [&](int row, int col) {
        const print::Cell* c = sh.cell(row, col);
        if (!c)
            return QString();
        return c->kind == print::ValueKind::Number ? QString::number(c->number) : c->text;
    };
    QCOMPARE(text(1, 1), QStringLiteral("Sri Tools Pvt Ltd"));
    QCOMPARE(text(5, 3), QStringLiteral("X"));
    QCOMPARE(text(6, 3), QStringLiteral("2 Nos."));
    QCOMPARE(text(3, 4), QStringLiteral("15/06/2026"));
    // The required quantities for two X multiply down the chain: A 2 x 2 = 4, D 4 x 3 = 12, E 12 x
    // 4 = 48, and E with 30 in stock is 18 short. The print gives the item's name where the grid
    // gives the quantity per parent.
    const QList<QStringList> expected{{"1", "A", "A name", "4", "0", "4", "Nos"},
                                      {"", "", "", "", "", "", ""},
                                      {"1", "A", "A name", "4", "0", "4", "Nos"},
                                      {"1.1", "D", "D name", "12", "0", "12", "Nos"},
                                      {"1.1", "E", "E name", "48", "30", "18", "Kgs"}};
    for (int i = 0; i < expected.size(); ++i)
        for (int c = 0; c < 7; ++c)
            QCOMPARE(text(14 + i, c + 1), expected[i][c]);
    // The five rows fill sheet rows 14 to 18, so an empty row 19 shows that no hidden row was
    // printed after them.
    QCOMPARE(text(19, 2), QString());
    // The table's closing line belongs under the last row printed, not where the grid's eighth row
    // would have come.
    QVERIFY(sh.cell(18, 1) && sh.cell(18, 1)->format.bottom != print::BorderStyle::None);
    print::PageRenderer pages(rec.shown[0]);
    test::savePrintPage(pages, 0, 96, QStringLiteral("assmreqanalysis_print.png"));
    test::savePrintPdf(pages, QStringLiteral("assmreqanalysis_print.pdf"));
}

void TstFrmAssmReqAnaly::screenshotInMainWindow()
{
    Fixture f;
    test::PlanData d{f};
    bills(d);
    // A QVERIFY that fails inside this function leaves only the function itself, though the test
    // is still marked as failed.
    QVERIFY(test::screenshotInMainWindow(f, "mnuAssmReqAnaly", "frmassmreqanaly.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmAssmReqAnaly*>(screen);
        QVERIFY(w);
        QTreeWidgetItem* x = w->tviewAssembly->topLevelItem(0)->child(0);
        // X's components must be loaded before the quantity and Details act on them, hence the
        // events handled on the next line.
        x->setExpanded(true);
        QCoreApplication::processEvents();
        w->txtReqQty->setText("5");
        w->cmdDetails_Click();
    }));
}

QTEST_MAIN(TstFrmAssmReqAnaly)
#include "tst_frmassmreqanaly.moc"
