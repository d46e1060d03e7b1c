// The shared grid editor driven by keys, the grid checks and block sum of clsProd,
// and the help window's refusal of missing pages.
#include "core/platform/appstate.h"
#include "core/ui/prodwidgets.h"
#include "core/platform/clsprod.h"
#include "core/ui/flexgrid.h"
#include "core/ui/windowplace.h"
#include "core/ui/helpwindow.h"
#include "core/ui/keyfilter.h"
#include "core/platform/messages.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QHelpEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QClipboard>
#include <QtTest>
#include "gridfigures.h"

using namespace velto;

namespace {

// A document-like grid: 0 SlNo (fixed), 1 Item (pick list), 2 Description
// (display only), 3 Qty (decimal), 4 a hidden column, 5 Rate (whole numbers).
struct Form {
    QWidget window;
    FlexGrid* grid;
    QListWidget* list;
    QPushButton* button;
    QLineEdit* before = nullptr;

    // withBox: a box before the grid in the tab order (txtBefore).
    explicit Form(const QString& preset, bool withBox = false)
    {
        window.resize(760, 380);
        auto* lay = new QVBoxLayout(&window);
        if (withBox) {
            before = new QLineEdit(&window);
            before->setObjectName(QStringLiteral("txtBefore"));
            lay->addWidget(before);
        }
        grid = new FlexGrid(&window);
        grid->setObjectName(QStringLiteral("msflex"));
        lay->addWidget(grid);
        button = new QPushButton(QStringLiteral("&Save"), &window);
        button->setObjectName(QStringLiteral("cmdSave"));
        lay->addWidget(button);
        list = new QListWidget(&window);
        list->setObjectName(QStringLiteral("lstItem"));
        list->addItems({"Alpha", "Beta", "Bolt M6", "Bolt M8", "Gamma"});
        list->resize(200, 110);

        grid->setCols(6);
        grid->setFixedCols(1);
        grid->setFormatString(QStringLiteral("SlNo |Item Code            |Description          |>Qty      |Hid|>Rate      "));
        grid->setColWidth(4, 0);
        grid->setColDisplayOnly(2, true);
        grid->setColKeyFilter(3, FlexGrid::KeyFilter::Decimal);
        grid->setColKeyFilter(5, FlexGrid::KeyFilter::Digits);
        grid->setColMaxLength(3, 8);
        grid->setItemEditMethod(0);
        grid->setColPickList(1, list, preset == QLatin1String("target3") ? 3 : -1, preset != QLatin1String("fixedList"));
        if (preset == QLatin1String("blankTakes") || preset == QLatin1String("fixedList"))
            grid->setColBlankTakesPick(1);
        if (preset == QLatin1String("consignee")) {
            grid->keyRules().rightNeedsText = true;
        } else if (preset == QLatin1String("assign")) {
            grid->keyRules().wrapLeft = false;
            grid->keyRules().wrapRight = false;
            grid->setColEnterMove(5, FlexGrid::EnterMove::NextRowAlways);
        } else if (preset == QLatin1String("process")) {
            grid->keyRules().upRemovesOnlyRow = false;
        } else if (preset == QLatin1String("qtyrule")) {
            // a row may be added only when its item is given and its quantity is not zero
            grid->keyRules().canAppend = [this](int r) {
                return !grid->TextMatrix(r, 1).trimmed().isEmpty() && !grid->decimalAt(r, 3).isZero();
            };
        }
        window.show();
        QApplication::setActiveWindow(&window);
    }

    void load(const QString& rows)
    {
        grid->clearData();
        if (rows.isEmpty())
            return;
        for (const QString& r : rows.split(QLatin1Char(';')))
            grid->addRow(r.split(QLatin1Char('|')));
    }
    QString dump() const
    {
        QStringList rows;
        for (int r = 1; r < grid->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->Cols(); ++c)
                cells << grid->TextMatrix(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char(';'));
    }
    // "Down", "S+Esc", "t:abc" (typed into the box), "L:Enter" (a key on the list)
    void press(const QString& keys)
    {
        static const QHash<QString, Qt::Key> names{
            {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}, {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
            {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
            {"Tab", Qt::Key_Tab}};
        if (keys.isEmpty())
            return;
        for (const QString& k : keys.split(QLatin1Char(','))) {
            if (k.startsWith(QLatin1String("t:"))) {
                QTest::keyClicks(grid->editor(), k.mid(2));
                continue;
            }
            QWidget* target = grid->editor();
            QString name = k;
            Qt::KeyboardModifiers mods = Qt::NoModifier;
            if (name.startsWith(QLatin1String("L:"))) {
                target = list;
                name = name.mid(2);
            }
            if (name.startsWith(QLatin1String("S+"))) {
                mods = Qt::ShiftModifier;
                name = name.mid(2);
            }
            QVERIFY2(names.contains(name), qPrintable(name));
            QTest::keyClick(target, names.value(name), mods);
        }
    }
};

} // namespace

class TstFlexGrid : public QObject {
    Q_OBJECT
private slots:
    void init() { resetSession(); }

    void keyRules_data();
    void keyRules();
    void gridKeys_data();
    void gridKeys();
    void clickOpensEditor();
    void refusalOpensNoList_data();
    void refusalOpensNoList();
    void afterAQuestionTheListShows_data();
    void afterAQuestionTheListShows();
    void deferredListFillsOnFirstUse();
    void emptyGridStartsLineOne_data();
    void emptyGridStartsLineOne();
    void openGate_data();
    void openGate();
    void openGateLeavesEditorMoves();
    void pickSkipsNoTypedColumn();
    void keepInViewColumn();
    void openedCellWhole_data();
    void openedCellWhole();
    void openCellStaysInView_data();
    void openCellStaysInView();
    void tooWideShowsMarkOrText_data();
    void tooWideShowsMarkOrText();
    void editorWidensForFigure_data();
    void editorWidensForFigure();
    void columnsHoldTheirFigures_data();
    void columnsHoldTheirFigures();
    void totalsInATypeOfTheirOwnReadWhole();
    void wideViewCutByItsWindow();
    void wideViewInAScrolledArea();
    void trailingBlankRowsRemoved();
    void signalsAndProposal();
    void scrollHidesEditor();
    void wheelLeavesFocusInGrid_data();
    void wheelLeavesFocusInGrid();
    void frozenColumns();
    void frozenNumbersStayLevel_data();
    void frozenNumbersStayLevel();
    void frozenColumnsCoverNoCode_data();
    void frozenColumnsCoverNoCode();
    void limitMarkAndColours();
    void sortClipAndMerge();
    void decimalKeyFilter_data();
    void decimalKeyFilter();
    void numberCellsReadWholeAtSave();
    void pasteIntoNumberCell();
    void clickedBoxHoldsWholeText_data();
    void clickedBoxHoldsWholeText();

    void duplicateCheck_data();
    void duplicateCheck();
    void rowQtyChecks();
    void blockSum_data();
    void blockSum();
    void blockSumSignal();
    void twoHeadingRows();
    void releasedBlockWithoutSums();
    void freeMergeSkipsHiddenRows();
    void helpPages();
    void screenshot();
};

void TstFlexGrid::keyRules_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cells");   // grid after the keys
    QTest::addColumn<int>("endRow");      // -1: editor hidden
    QTest::addColumn<int>("endCol");
    QTest::addColumn<int>("listRow");     // list's current entry; -2: list not shown
    QTest::addColumn<bool>("listFocus");

    const QString one = "1|||||";
    const QString filled = "1|Alpha|x|5||7";
    // typing
    QTest::newRow("typed text goes into the cell and selects the list")
        << "plain" << 0 << one << 1 << 1 << "t:Be" << "1|Be||||" << 1 << 1 << 1 << false;
    QTest::newRow("list match ignores case")
        << "plain" << 0 << one << 1 << 1 << "t:bolt m8" << "1|bolt m8||||" << 1 << 1 << 3 << false;
    QTest::newRow("no list match leaves no selection")
        << "plain" << 0 << one << 1 << 1 << "t:zz" << "1|zz||||" << 1 << 1 << -1 << false;
    QTest::newRow("typing replaces the selected text")
        << "plain" << 0 << filled << 1 << 1 << "t:G" << "1|G|x|5||7" << 1 << 1 << 4 << false;
    QTest::newRow("decimal column takes digits and one point")
        << "plain" << 0 << one << 1 << 3 << "t:12.5.-a3" << "1|||12.53||" << 1 << 3 << -2 << false;
    QTest::newRow("decimal column: a point may replace the selected point")
        << "plain" << 0 << "1||x|1.5||" << 1 << 3 << "t:.5" << "1||x|.5||" << 1 << 3 << -2 << false;
    QTest::newRow("whole-number column refuses the point")
        << "plain" << 0 << one << 1 << 5 << "t:1.5-" << "1|||||15" << 1 << 5 << -2 << false;
    QTest::newRow("column length limit")
        << "plain" << 0 << one << 1 << 3 << "t:1234567890" << "1|||12345678||" << 1 << 3 << -2 << false;
    // Enter
    QTest::newRow("Enter takes the list entry and skips the display column")
        << "plain" << 0 << one << 1 << 1 << "t:be,Enter" << "1|Beta||||" << 1 << 3 << -2 << false;
    QTest::newRow("Enter on an empty pick cell does nothing")
        << "plain" << 0 << one << 1 << 1 << "Enter" << one << 1 << 1 << 0 << false;
    QTest::newRow("Enter on an empty pick cell of a column so set takes the highlighted first entry")
        << "blankTakes" << 0 << one << 1 << 1 << "Enter" << "1|Alpha||||" << 1 << 3 << -2 << false;
    QTest::newRow("Enter on an empty pick cell takes nothing from a list kept in place")
        << "fixedList" << 0 << one << 1 << 1 << "Enter" << one << 1 << 1 << 0 << false;
    QTest::newRow("Enter with no list match keeps the typed text")
        << "plain" << 0 << one << 1 << 1 << "t:zz,Enter" << "1|zz||||" << 1 << 3 << -2 << false;
    QTest::newRow("Enter skips the hidden column")
        << "plain" << 0 << filled << 1 << 3 << "Enter" << filled << 1 << 5 << -2 << false;
    QTest::newRow("Enter on the last column appends a numbered row")
        << "plain" << 0 << filled << 1 << 5 << "Enter" << filled + ";2|||||" << 2 << 1 << 0 << false;
    QTest::newRow("Enter on the last column of a blank row adds nothing")
        << "plain" << 0 << "1||||7|" << 1 << 5 << "Enter" << "1||||7|" << 1 << 5 << -2 << false;
    QTest::newRow("Enter on the last column goes to the next row")
        << "plain" << 0 << filled + ";2|Beta||||" << 1 << 5 << "Enter" << filled + ";2|Beta||||" << 2 << 1 << 1 << false;
    QTest::newRow("Enter on an always-appending column adds after a blank row")
        << "assign" << 0 << one << 1 << 5 << "Enter" << one + ";2|||||" << 2 << 1 << 0 << false;
    // Down
    QTest::newRow("Down on a blank last row adds nothing")
        << "plain" << 0 << one << 1 << 3 << "Down" << one << 1 << 3 << -2 << false;
    QTest::newRow("Down on a filled last row appends and opens its first cell")
        << "plain" << 0 << filled << 1 << 3 << "Down" << filled + ";2|||||" << 2 << 1 << 0 << false;
    QTest::newRow("Down numbers the new row from the row above")
        << "plain" << 0 << "7|Alpha||||" << 1 << 1 << "Down" << "7|Alpha||||;8|||||" << 2 << 1 << 0 << false;
    QTest::newRow("Down moves to the same column of the next row")
        << "plain" << 0 << filled + ";2|Beta||||" << 1 << 3 << "Down" << filled + ";2|Beta||||" << 2 << 3 << -2 << false;
    QTest::newRow("Down under a screen rule: quantity missing")
        << "qtyrule" << 0 << "1|Alpha||0||" << 1 << 1 << "Down" << "1|Alpha||0||" << 1 << 1 << 0 << false;
    QTest::newRow("Down under a screen rule: quantity given")
        << "qtyrule" << 0 << "1|Alpha||2||" << 1 << 3 << "Down" << "1|Alpha||2||;2|||||" << 2 << 1 << 0 << false;
    // Up
    QTest::newRow("Up from a blank last row removes it")
        << "plain" << 0 << filled + ";2|||||" << 2 << 3 << "Up" << filled << 1 << 3 << -2 << false;
    QTest::newRow("Up from a filled last row only moves")
        << "plain" << 0 << filled + ";2|Beta||||" << 2 << 1 << "Up" << filled + ";2|Beta||||" << 1 << 1 << 0 << false;
    QTest::newRow("Up from a blank middle row keeps it")
        << "plain" << 0 << filled + ";2|||||;3|Beta||||" << 2 << 1 << "Up" << filled + ";2|||||;3|Beta||||" << 1 << 1 << 0
        << false;
    QTest::newRow("Up on a blank only row removes it and hides the editor")
        << "plain" << 0 << one << 1 << 1 << "Up" << "" << -1 << -1 << -2 << false;
    QTest::newRow("Up on a blank only row stays where the screen keeps row 1")
        << "process" << 0 << one << 1 << 1 << "Up" << one << 1 << 1 << 0 << false;
    QTest::newRow("Up on a filled first row stays")
        << "plain" << 0 << filled << 1 << 3 << "Up" << filled << 1 << 3 << -2 << false;
    // Left and Right
    QTest::newRow("Right first collapses the selection")
        << "plain" << 0 << filled << 1 << 1 << "Right" << filled << 1 << 1 << 0 << false;
    QTest::newRow("Right at the end skips the display column")
        << "plain" << 0 << filled << 1 << 1 << "Right,Right" << filled << 1 << 3 << -2 << false;
    QTest::newRow("Right inside the text moves the caret only")
        << "plain" << 0 << filled << 1 << 1 << "Home,Right" << filled << 1 << 1 << 0 << false;
    QTest::newRow("Right skips the hidden column")
        << "plain" << 0 << filled << 1 << 3 << "End,Right" << filled << 1 << 5 << -2 << false;
    QTest::newRow("Right from the last column wraps to the next row")
        << "plain" << 0 << filled + ";2|Beta||||" << 1 << 5 << "End,Right" << filled + ";2|Beta||||" << 2 << 1 << 1 << false;
    QTest::newRow("Right from the last column of the last row stays")
        << "plain" << 0 << filled << 1 << 5 << "End,Right" << filled << 1 << 5 << -2 << false;
    QTest::newRow("Right does not wrap where the screen says so")
        << "assign" << 0 << filled + ";2|Beta||||" << 1 << 5 << "End,Right" << filled + ";2|Beta||||" << 1 << 5 << -2
        << false;
    QTest::newRow("Right on a blank cell stays where text is needed")
        << "consignee" << 0 << one << 1 << 1 << "Right" << one << 1 << 1 << 0 << false;
    QTest::newRow("Right on a blank cell moves otherwise")
        << "plain" << 0 << one << 1 << 1 << "Right" << one << 1 << 3 << -2 << false;
    QTest::newRow("Left at the start skips the display column")
        << "plain" << 0 << filled << 1 << 3 << "Home,Left" << filled << 1 << 1 << 0 << false;
    QTest::newRow("Left from the first column wraps to the row above")
        << "plain" << 0 << filled + ";2|Beta||||" << 2 << 1 << "Home,Left" << filled + ";2|Beta||||" << 1 << 5 << -2 << false;
    QTest::newRow("Left on the first cell stays")
        << "plain" << 0 << filled << 1 << 1 << "Home,Left" << filled << 1 << 1 << 0 << false;
    QTest::newRow("Left does not wrap where the screen says so")
        << "assign" << 0 << filled + ";2|Beta||||" << 2 << 1 << "Home,Left" << filled + ";2|Beta||||" << 2 << 1 << 1 << false;
    // the item editing method
    QTest::newRow("method 1: Down moves the list and gives it the focus")
        << "plain" << 1 << one << 1 << 1 << "t:b,Down" << "1|b||||" << 1 << 1 << 2 << true;
    QTest::newRow("method 1: Down stops at the last entry")
        << "plain" << 1 << one << 1 << 1 << "t:g,Down" << "1|g||||" << 1 << 1 << 4 << true;
    QTest::newRow("method 1: Down on a column without a list keeps its grid meaning")
        << "plain" << 1 << filled << 1 << 3 << "Down" << filled + ";2|||||" << 2 << 1 << 0 << false;
    QTest::newRow("method 1: Esc hides the list")
        << "plain" << 1 << one << 1 << 1 << "t:b,Esc" << "1|b||||" << 1 << 1 << -2 << false;
    QTest::newRow("method 1: Shift+Esc shows it again")
        << "plain" << 1 << one << 1 << 1 << "t:b,Esc,S+Esc" << "1|b||||" << 1 << 1 << 1 << false;
    QTest::newRow("method 1: Down with the list hidden moves the editor")
        << "plain" << 1 << filled << 1 << 1 << "Esc,Down" << filled + ";2|||||" << 2 << 1 << 0 << false;
    QTest::newRow("method 1: Esc in the list hides it and returns to the box")
        << "plain" << 1 << one << 1 << 1 << "t:b,Down,L:Esc" << "1|b||||" << 1 << 1 << -2 << false;
    QTest::newRow("method 1: Enter in the list takes the entry")
        << "plain" << 1 << one << 1 << 1 << "t:bo,Down,L:Enter" << "1|Bolt M8||||" << 1 << 1 << 3 << false;
    QTest::newRow("method 1: a list entry can send the editor on")
        << "target3" << 1 << one << 1 << 1 << "t:a,Down,L:Enter" << "1|Beta||||" << 1 << 3 << -2 << false;
    // Esc closes a list on either method, leaving the cell as typed, and the next key
    // typed opens it again.
    QTest::newRow("method 0: Esc closes the list, the cell as typed")
        << "plain" << 0 << one << 1 << 1 << "t:b,Esc" << "1|b||||" << 1 << 1 << -2 << false;
    QTest::newRow("method 0: Esc on a stored code leaves it")
        << "plain" << 0 << filled << 1 << 1 << "Esc" << filled << 1 << 1 << -2 << false;
    QTest::newRow("method 0: Shift+Esc closes it too")
        << "plain" << 0 << one << 1 << 1 << "t:b,S+Esc" << "1|b||||" << 1 << 1 << -2 << false;
    QTest::newRow("method 0: a key typed after Esc opens it again")
        << "plain" << 0 << one << 1 << 1 << "t:b,Esc,t:o" << "1|bo||||" << 1 << 1 << 2 << false;
    QTest::newRow("method 1: a key typed after Esc opens it again")
        << "plain" << 1 << one << 1 << 1 << "t:b,Esc,t:o" << "1|bo||||" << 1 << 1 << 2 << false;
    QTest::newRow("method 0: Esc in the list closes it, the entry not taken")
        << "plain" << 0 << one << 1 << 1 << "t:bo,L:Esc" << "1|bo||||" << 1 << 1 << -2 << false;
    QTest::newRow("method 0: Down keeps its grid meaning")
        << "plain" << 0 << filled << 1 << 1 << "Down" << filled + ";2|||||" << 2 << 1 << 0 << false;
}

void TstFlexGrid::keyRules()
{
    QFETCH(QString, preset);
    QFETCH(int, method);
    QFETCH(QString, rows);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, keys);
    QFETCH(QString, cells);
    QFETCH(int, endRow);
    QFETCH(int, endCol);
    QFETCH(int, listRow);
    QFETCH(bool, listFocus);

    Form f(preset);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.grid->setItemEditMethod(method);
    f.load(rows);
    f.grid->openCell(row, col);
    QCOMPARE(f.grid->editor()->selectedText(), f.grid->TextMatrix(row, col));
    f.press(keys);

    QCOMPARE(f.dump(), cells);
    if (endRow < 0) {
        QVERIFY(!f.grid->isEditorVisible());
    } else {
        QVERIFY(f.grid->isEditorVisible());
        QCOMPARE(f.grid->Row(), endRow);
        QCOMPARE(f.grid->Col(), endCol);
        QCOMPARE(f.grid->editor()->text(), f.grid->TextMatrix(endRow, endCol));
        // the box lies over its cell (widened for a figure wider than the cell)
        const QRect cell = f.grid->cellRect(endRow, endCol);
        QCOMPARE(f.grid->editor()->height(), cell.height());
        QVERIFY(f.grid->editor()->width() >= cell.width());
    }
    if (listRow == -2) {
        QVERIFY(!f.grid->isPickListShown());
    } else {
        QVERIFY(f.grid->isPickListShown());
        QCOMPARE(f.list->currentRow(), listRow);
        if (listRow >= 0)
            QVERIFY(f.list->item(listRow)->isSelected());
        else
            QVERIFY(f.list->selectedItems().isEmpty());
    }
    if (listFocus)
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.list));
    else if (endRow >= 0)
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.grid->editor()));
}

void TstFlexGrid::gridKeys_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("start");  // "open r,c": the cell opened; "tab": Tab from the box before the grid
    QTest::addColumn<QString>("keys");   // to the focused widget: key names, "t:text" typed
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("focus");  // the focused control; an open cell as msflex[row,col]
    QTest::addColumn<int>("endRow");     // the grid's current cell
    QTest::addColumn<int>("endCol");

    const QString blank2 = "1|||||;2|||||";
    const QString filled = "1|Alpha|x|5||7";
    const QString two = filled + ";2|Beta||||";
    // Tab and Shift+Tab in an open cell
    QTest::newRow("Tab: what is typed after it goes into the next cells, wrapping to the next row")
        << "plain" << blank2 << "open 1,1" << "t:Alpha,Tab,t:5,Tab,t:7,Tab,t:Beta" << "1|Alpha||5||7;2|Beta||||"
        << "msflex[2,1]" << 2 << 1;
    QTest::newRow("Tab whatever the caret, past the display and hidden columns")
        << "plain" << filled << "open 1,1" << "Home,Tab,Tab" << filled << "msflex[1,5]" << 1 << 5;
    QTest::newRow("Tab from a blank cell of a grid whose Right needs text")
        << "consignee" << "1|||||" << "open 1,1" << "Tab" << "1|||||" << "msflex[1,3]" << 1 << 3;
    QTest::newRow("Tab wraps where Right does not")
        << "assign" << two << "open 1,5" << "Tab" << two << "msflex[2,1]" << 2 << 1;
    QTest::newRow("Tab from the last cell leaves the grid and adds no row")
        << "plain" << filled << "open 1,5" << "Tab" << filled << "cmdSave" << 1 << 5;
    QTest::newRow("Shift+Tab: the previous cell")
        << "plain" << filled << "open 1,5" << "S+Backtab,t:8" << "1|Alpha|x|8||7" << "msflex[1,3]" << 1 << 3;
    QTest::newRow("Shift+Tab wraps to the row above")
        << "plain" << two << "open 2,1" << "S+Backtab" << two << "msflex[1,5]" << 1 << 5;
    QTest::newRow("Shift+Tab from the first cell leaves for the control before")
        << "plain" << two << "open 1,1" << "S+Backtab" << two << "txtBefore" << 1 << 1;
    // openCell opens what a click would
    QTest::newRow("a display-only cell asked for: the next editable one")
        << "plain" << filled << "open 1,2" << "" << filled << "msflex[1,3]" << 1 << 3;
    QTest::newRow("a fixed cell asked for: the row's first editable one")
        << "plain" << filled << "open 1,0" << "" << filled << "msflex[1,1]" << 1 << 1;
    QTest::newRow("a hidden cell asked for: the next editable one")
        << "plain" << filled << "open 1,4" << "" << filled << "msflex[1,5]" << 1 << 5;
    QTest::newRow("a locked row asked for: the next row's first editable cell")
        << "lockRow1" << two << "open 1,3" << "" << two << "msflex[2,1]" << 2 << 1;
    QTest::newRow("nothing editable at or after: nothing opens")
        << "lockRow2" << two << "open 2,1" << "" << two << "txtBefore" << -1 << -1;
    // a grid reached by Tab
    QTest::newRow("reached by Tab: Enter opens the first row's first editable cell")
        << "plain" << two << "tab" << "Enter" << two << "msflex[1,1]" << 1 << 1;
    QTest::newRow("reached by Tab: a typed key opens that cell and is typed into it, where the screen types so")
        << "typing" << blank2 << "tab" << "t:Gam,Enter" << "1|Gamma||||;2|||||" << "msflex[1,3]" << 1 << 3;
    // Reached by Tab, the grid highlights the first row's first cell the keys reach.
    QTest::newRow("reached by Tab: elsewhere a typed key opens nothing")
        << "plain" << blank2 << "tab" << "t:Gam" << blank2 << "msflex" << 1 << 1;
    QTest::newRow("reached by Tab: the arrows move the current cell with the highlight")
        << "plain" << two << "tab" << "Down,Right" << two << "msflex" << 2 << 2;
    QTest::newRow("reached by Tab: keys then act on the highlighted cell")
        << "typing" << two << "tab" << "Down,Right,Right,t:4" << filled + ";2|Beta||4||" << "msflex[2,3]" << 2 << 3;
    QTest::newRow("reached by Tab: Enter on a highlighted display cell opens the next editable one")
        << "plain" << two << "tab" << "Right,Enter" << two << "msflex[1,3]" << 1 << 3;
    QTest::newRow("given the focus by the screen (a box's Enter): Enter opens the first editable cell")
        << "plain" << two << "focus" << "Enter" << two << "msflex[1,1]" << 1 << 1;
    QTest::newRow("given the focus by the screen: Down moves the highlight and the current cell")
        << "plain" << two << "focus" << "Down,Down" << two << "msflex" << 2 << 0;
    QTest::newRow("reached by Tab: Tab leaves the grid")
        << "plain" << two << "tab" << "Tab" << two << "cmdSave" << 1 << 1;
    QTest::newRow("a grid typed without the editor: the arrows move its current cell")
        << "readonly" << two << "tab" << "Down,Right,t:9,Enter" << two << "msflex" << 2 << 2;
}

void TstFlexGrid::gridKeys()
{
    QFETCH(QString, preset);
    QFETCH(QString, rows);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, cells);
    QFETCH(QString, focus);
    QFETCH(int, endRow);
    QFETCH(int, endCol);

    Form f(preset, true);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.load(rows);
    if (preset == QLatin1String("lockRow1"))
        f.grid->setRowLockedBefore(1, f.grid->Cols());
    if (preset == QLatin1String("lockRow2"))
        f.grid->setRowLockedBefore(2, f.grid->Cols());
    if (preset == QLatin1String("readonly"))
        f.grid->setEditable(false);
    if (preset == QLatin1String("typing"))
        f.grid->setTypingOpensCell(true);
    f.before->setFocus(Qt::TabFocusReason);
    if (start == QLatin1String("focus")) {
        f.grid->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.grid->table()));
    } else if (start == QLatin1String("tab")) {
        QTest::keyClick(f.before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.grid->table()));
    } else {
        const QStringList at = start.mid(5).split(QLatin1Char(','));
        f.grid->openCell(at[0].toInt(), at[1].toInt());
    }
    static const QHash<QString, Qt::Key> names{
        {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}, {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
        {"Enter", Qt::Key_Return}, {"Home", Qt::Key_Home}, {"Tab", Qt::Key_Tab}, {"Backtab", Qt::Key_Backtab}};
    for (const QString& k : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (k.startsWith(QLatin1String("t:"))) {
            for (const QChar c : k.mid(2))
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            continue;
        }
        const bool shift = k.startsWith(QLatin1String("S+"));
        const QString name = shift ? k.mid(2) : k;
        QVERIFY2(names.contains(name), qPrintable(name));
        QTest::keyClick(QApplication::focusWidget(), names.value(name), shift ? Qt::ShiftModifier : Qt::NoModifier);
    }

    QCOMPARE(f.dump(), cells);
    QString at;
    if (QApplication::focusWidget() == f.grid->editor() && f.grid->isEditorVisible())
        at = QStringLiteral("msflex[%1,%2]").arg(f.grid->Row()).arg(f.grid->Col());
    else if (QApplication::focusWidget() == f.grid->table())
        at = QStringLiteral("msflex");
    else if (QApplication::focusWidget())
        at = QApplication::focusWidget()->objectName();
    QCOMPARE(at, focus);
    QCOMPARE(f.grid->Row(), endRow);
    QCOMPARE(f.grid->Col(), endCol);
    if (!focus.startsWith(QLatin1String("msflex")))
        QVERIFY(!f.grid->isEditorVisible());
    // The highlight and the open cell never part.
    const QModelIndex highlight = f.grid->table()->currentIndex();
    if (endRow >= 0 && (f.grid->isEditorVisible() || focus == QLatin1String("msflex"))) {
        QCOMPARE(highlight.row() + f.grid->firstDataRow(), endRow);
        QCOMPARE(highlight.column(), endCol);
    }
    // A grid reached by Tab shows its highlighted cell.
    if (start == QLatin1String("tab") && focus == QLatin1String("msflex"))
        QVERIFY(f.grid->table()->selectionModel()->isSelected(highlight));
    if (f.grid->isEditorVisible())
        QCOMPARE(f.grid->editor()->geometry().size(), f.grid->cellRect(endRow, endCol).size());
}

// A long pick list is read when a cell offering it opens (its entry then matched
// to the cell's text), when looked up, or when shown; a list set otherwise meanwhile
// keeps what was set.
void TstFlexGrid::deferredListFillsOnFirstUse()
{
    Form f("plain");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    int reads = 0;
    auto fill = [&] {
        ++reads;
        f.list->addItems({"Nut M6", "Washer"});
    };
    defer_list(f.list, fill);
    QCOMPARE(f.list->count(), 0);
    f.load("1|Washer|x|5||7");
    f.grid->openCell(1, 1);
    QCOMPARE(reads, 1);
    QCOMPARE(f.list->currentRow(), 1);
    f.grid->hideEditor();
    f.grid->openCell(1, 1);
    QCOMPARE(reads, 1);  // read once
    f.grid->hideEditor();

    defer_list(f.list, fill);
    QCOMPARE(Get_ItemData_From_String(f.list, QStringLiteral("Nut M6")), 0);  // a lookup reads it
    QCOMPARE(reads, 2);

    defer_list(f.list, fill);
    f.list->addItem(QStringLiteral("Own entry"));  // the screen's own choice stands
    f.list->show();
    ensure_list(f.list);
    QCOMPARE(reads, 2);
    QCOMPARE(f.list->count(), 1);

    defer_list(f.list, fill);  // a list in view is read at once
    QCOMPARE(reads, 3);
    f.list->hide();
    defer_list(f.list, fill);
    f.list->show();
    QCOMPARE(reads, 4);
}

void TstFlexGrid::clickOpensEditor()
{
    Form f("plain");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QSignalSpy added(f.grid, &FlexGrid::rowAdded);
    // a click on an empty grid (here its heading) adds row 1 and opens its first cell
    QTest::mouseClick(f.grid->table()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f.grid->ColWidth(0) + 5, 5));
    QCOMPARE(f.dump(), QString("1|||||"));
    QCOMPARE(added.count(), 1);
    QCOMPARE(f.grid->Row(), 1);
    QCOMPARE(f.grid->Col(), 1);
    QVERIFY(f.grid->isPickListShown());

    f.load("1|Alpha|x|5||7;2|Beta|y|6||8");
    // a click on the fixed number column opens the row's first editable cell
    QTest::mouseClick(f.grid->table()->viewport(), Qt::LeftButton, {}, f.grid->cellRect(2, 3).center());
    QCOMPARE(f.grid->Col(), 3);
    QCOMPARE(f.grid->Row(), 2);
    f.grid->clickCell(2, 0);
    QCOMPARE(f.grid->Col(), 1);
    QCOMPARE(f.grid->editor()->text(), QString("Beta"));
    // a display-only cell is not opened
    f.grid->clickCell(1, 2);
    QVERIFY(!f.grid->isEditorVisible());
    // locked cells are passed over by the keys and not opened by clicks
    f.grid->setRowLockedBefore(2, 3);
    f.grid->clickCell(2, 1);
    QVERIFY(!f.grid->isEditorVisible());
    f.grid->openCell(1, 1);
    QTest::keyClick(f.grid->editor(), Qt::Key_Down);
    QCOMPARE(f.grid->Row(), 2);
    QCOMPARE(f.grid->Col(), 3);
    // a read-only grid opens nothing
    f.grid->setEditable(false);
    f.grid->clickCell(1, 1);
    QVERIFY(!f.grid->isEditorVisible());
    // focusing a button hides the editor and the list
    f.grid->setEditable(true);
    f.grid->openCell(1, 1);
    QVERIFY(f.grid->isPickListShown());
    f.button->setFocus();
    QVERIFY(!f.grid->isEditorVisible());
    QVERIFY(!f.grid->isPickListShown());
}

// A refusal puts the editor back on the cell it names, line 1's item, with no list laid
// over line 2: a double-click aimed at line 2's item opens line 2, and what is typed
// goes there. Refused from a button (a save's check) or from a key in the cell itself.
void TstFlexGrid::refusalOpensNoList_data()
{
    QTest::addColumn<bool>("fromKey");
    QTest::addColumn<bool>("openFirst");  // the screen puts the editor back before it tells
    QTest::newRow("refused at Alt+S") << false << false;
    QTest::newRow("refused at Enter in the cell") << true << false;
    QTest::newRow("refused at Alt+S, opened before told") << false << true;
    QTest::newRow("refused at Enter, opened before told") << true << true;
}

void TstFlexGrid::refusalOpensNoList()
{
    QFETCH(bool, fromKey);
    QFETCH(bool, openFirst);
    Form f("plain");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.load("1|Alpha|x|5||7;2|Alpha|y|6||8;3|Beta|z|1||1");
    ScriptedMessages msgs;
    auto refuse = [&] {
        if (openFirst)
            f.grid->openCell(1, 1);
        msgStop(QStringLiteral("Duplication of Part No./ Items is not allowed"), QStringLiteral("Grid"));
        if (!openFirst)
            f.grid->openCell(1, 1);
    };
    if (fromKey) {
        f.grid->setKeyHook([&](QKeyEvent* e, int row, int col) {
            if (row != 1 || col != 1 || e->key() != Qt::Key_Return)
                return false;
            refuse();
            return true;
        });
        QTest::mouseClick(f.grid->table()->viewport(), Qt::LeftButton, {}, f.grid->cellRect(1, 1).center());
        QVERIFY(f.grid->isPickListShown());  // the clerk's own click opens the list
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else {
        QObject::connect(f.button, &QPushButton::clicked, f.grid, refuse);
        QTest::mouseClick(f.grid->table()->viewport(), Qt::LeftButton, {}, f.grid->cellRect(2, 3).center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    }
    QTRY_COMPARE(msgs.shown().size(), 1);  // the button's Alt key clicks it a moment later
    QVERIFY(f.grid->isEditorVisible());
    QCOMPARE(f.grid->Row(), 1);
    QCOMPARE(f.grid->Col(), 1);
    QVERIFY(!f.grid->isPickListShown());
    QVERIFY(!f.list->isVisible());
    // What the screen writes into the cell after telling (the text cleared) leaves the
    // list held back; the clerk's next key brings it.
    f.grid->editor()->setText(QStringLiteral("Alp"));
    QVERIFY(!f.grid->isPickListShown());
    f.grid->editor()->setText(QStringLiteral("Alpha"));

    const QPoint line2 = f.grid->table()->viewport()->mapTo(&f.window, f.grid->cellRect(2, 1).center());
    QVERIFY(f.window.childAt(line2) == f.grid->table()->viewport());
    QTest::mouseDClick(f.window.windowHandle(), Qt::LeftButton, {}, line2);
    QCOMPARE(f.grid->Row(), 2);
    QCOMPARE(f.grid->Col(), 1);
    QVERIFY(f.grid->isPickListShown());  // reached for by the clerk: its list with it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "Gamma");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(f.dump(), QString("1|Alpha|x|5||7;2|Gamma|y|6||8;3|Beta|z|1||1"));
}

// A cell the program opens after the clerk answered a question (Yes or No) is one he
// asked for: it shows its list at once, with the item editing method 0 as with 1. Only a
// plain message (a refusal, an information) holds the list back until his next key.
void TstFlexGrid::afterAQuestionTheListShows_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("listShown");
    for (int method : {0, 1}) {
        QTest::addRow("question answered Yes, method %d", method) << "Yes" << method << true;
        QTest::addRow("question answered No, method %d", method) << "No" << method << true;
        QTest::addRow("information, method %d", method) << "info" << method << false;
    }
}

void TstFlexGrid::afterAQuestionTheListShows()
{
    QFETCH(QString, message);
    QFETCH(int, method);
    QFETCH(bool, listShown);
    Form f("plain");
    f.grid->setItemEditMethod(method);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.load("1|Alpha|x|5||7;2|Beta|y|6||8");
    ScriptedMessages msgs;
    QObject::connect(f.button, &QPushButton::clicked, f.grid, [&] {
        if (message == QLatin1String("info"))
            msgInfo(QStringLiteral("Record Saved ."), QStringLiteral("Grid"));
        else if (msgYesNo(QStringLiteral("Add another line?"), QStringLiteral("Grid")))
            f.grid->setTextMatrix(2, 3, QStringLiteral("9"));
        f.grid->openCell(2, 1);
    });
    msgs.answer(message == QLatin1String("No") ? MsgAnswer::No : MsgAnswer::Yes);
    QTest::mouseClick(f.button, Qt::LeftButton);
    QCOMPARE(msgs.shown().size(), 1);
    QVERIFY(f.grid->isEditorVisible());
    QCOMPARE(f.grid->Row(), 2);
    QCOMPARE(f.grid->isPickListShown(), listShown);
    // The clerk's next key brings a list held back.
    QTest::keyClick(f.grid->editor(), Qt::Key_E);
    QVERIFY(f.grid->isPickListShown());
}

void TstFlexGrid::signalsAndProposal()
{
    Form f("plain");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.load("1|Alpha|x|5||7");
    QSignalSpy changed(f.grid, &FlexGrid::cellChanged);
    QSignalSpy added(f.grid, &FlexGrid::rowAdded);
    QSignalSpy removed(f.grid, &FlexGrid::rowRemoved);
    QSignalSpy picked(f.grid, &FlexGrid::picked);
    // a screen proposes a rate when the rate cell of a row opens empty
    connect(f.grid, &FlexGrid::cellOpening, f.grid, [&](int r, int c) {
        if (c == 5 && f.grid->TextMatrix(r, 5).isEmpty())
            f.grid->setTextMatrix(r, 5, "99");
    });
    f.grid->openCell(1, 3);
    QTest::keyClicks(f.grid->editor(), "42");
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last(), QVariantList({1, 3}));
    QTest::keyClick(f.grid->editor(), Qt::Key_Down);
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.last().first().toInt(), 2);
    QTest::keyClicks(f.grid->editor(), "bet");
    QTest::keyClick(f.grid->editor(), Qt::Key_Return);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.last(), QVariantList({2, 1, QString("Beta")}));
    QTest::keyClick(f.grid->editor(), Qt::Key_Return); // qty 3 -> rate 5
    QCOMPARE(f.grid->Col(), 5);
    QCOMPARE(f.grid->editor()->text(), QString("99"));
    QCOMPARE(f.grid->editor()->selectedText(), QString("99"));
    // the API does not report
    changed.clear();
    f.grid->setTextMatrix(1, 1, "Gamma");
    f.grid->addRow({"3"});
    f.grid->removeRow(3);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(added.count(), 1);
    QCOMPARE(removed.count(), 0);
    // a double-click in the list takes the entry
    f.grid->openCell(2, 1);
    QTest::keyClicks(f.grid->editor(), "g");
    const QRect r = f.list->visualItemRect(f.list->item(4));
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(f.list->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(f.grid->TextMatrix(2, 1), QString("Gamma"));
    QVERIFY(f.grid->isEditorVisible());
    // the list floats just under the cell
    const QPoint under = f.grid->editor()->mapTo(&f.window, QPoint(0, f.grid->editor()->height()));
    QCOMPARE(f.list->pos(), under);
}

void TstFlexGrid::scrollHidesEditor()
{
    Form f("plain");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    for (int i = 1; i <= 40; ++i)
        f.grid->addRow({QString::number(i), QString("I%1").arg(i)});
    f.grid->openCell(1, 1);
    // moving down with the keys scrolls the grid and keeps the box
    for (int i = 1; i < 39; ++i)
        QTest::keyClick(f.grid->editor(), Qt::Key_Down);
    QCOMPARE(f.grid->Row(), 39);
    QVERIFY(f.grid->table()->verticalScrollBar()->value() > 0);
    QVERIFY(f.grid->isEditorVisible());
    QCOMPARE(f.grid->editor()->geometry().topLeft(),
             f.grid->table()->viewport()->mapTo(f.grid->table(), f.grid->cellRect(39, 1).topLeft()));
    // scrolling by hand hides it
    f.grid->table()->verticalScrollBar()->setValue(0);
    QVERIFY(!f.grid->isEditorVisible());
    QVERIFY(!f.grid->isPickListShown());
}

// A turn of the wheel over the lines closes the open cell, as scrolling by hand does,
// and leaves the focus in the grid: the hidden box once passed it to the next control
// ("|<<", whose next Space browsed away), and the working area moved to show that one.
// Over the open cell's box itself the wheel scrolls the lines too, never the working area.
void TstFlexGrid::wheelLeavesFocusInGrid_data()
{
    QTest::addColumn<QString>("over");
    QTest::newRow("over the lines") << "lines";
    QTest::newRow("over the open cell") << "cell";
    QTest::newRow("over the number column") << "numbers";
}

void TstFlexGrid::wheelLeavesFocusInGrid()
{
    QFETCH(QString, over);
    // The screen in a working area that shows its grid and not the button below it.
    QWidget window;
    window.resize(700, 300);
    auto* area = new QScrollArea(&window);
    area->setGeometry(0, 0, 700, 300);
    auto* screen = new QWidget;
    auto* lay = new QVBoxLayout(screen);
    auto* grid = new FlexGrid(screen);
    grid->setFixedHeight(220);
    grid->setCols(3);
    grid->setFixedCols(1);
    grid->setFormatString(QStringLiteral("SlNo |Item Code            |Remarks                 "));
    lay->addWidget(grid);
    lay->addSpacing(200);
    auto* first = new QPushButton(QStringLiteral("|<<"), screen);
    first->setObjectName(QStringLiteral("cmdMoveFirst"));
    lay->addWidget(first);
    area->setWidget(screen);
    for (int i = 1; i <= 30; ++i)
        grid->addRow({QString::number(i), QStringLiteral("P-%1").arg(100 + i), QString()});
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTableWidget* t = grid->table();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, grid->cellRect(5, 2).center());
    QVERIFY(grid->isEditorVisible());
    QCOMPARE(QApplication::focusWidget(), grid->editor());
    const int areaAt = area->verticalScrollBar()->value();
    QWidget* under = over == QLatin1String("cell")      ? static_cast<QWidget*>(grid->editor())
                     : over == QLatin1String("numbers") ? test::frozenView(grid)->viewport()
                                                        : t->viewport();
    const QPoint at = under->mapTo(&window, under == t->viewport() ? grid->cellRect(3, 1).center() : QPoint(5, 5));
    QCOMPARE(window.childAt(at), under);
    QWheelEvent wheel(QPointF(at), QPointF(window.mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.windowHandle(), &wheel);
    QApplication::processEvents();
    QVERIFY(t->verticalScrollBar()->value() > 0);
    QVERIFY(!grid->isEditorVisible());
    QCOMPARE(QApplication::focusWidget(), t);
    QCOMPARE(area->verticalScrollBar()->value(), areaAt);
}

// A newcomer starts an empty grid however he reaches for it: a click in its empty
// area, Enter or Down while it has the focus, or a click on a heading.
void TstFlexGrid::emptyGridStartsLineOne_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("appends");  // setClickAppendsFirstRow
    QTest::newRow("click in the empty area") << "area" << true;
    // Where the frozen number column stands over the lines.
    QTest::newRow("click in the empty area under the number column") << "number" << true;
    QTest::newRow("Enter") << "Enter" << true;
    QTest::newRow("Down") << "Down" << true;
    QTest::newRow("click on a heading") << "heading" << true;
    QTest::newRow("a grid that takes no new line") << "area" << false;
    QTest::newRow("Enter on a grid that takes no new line") << "Enter" << false;
}

void TstFlexGrid::emptyGridStartsLineOne()
{
    QFETCH(QString, how);
    QFETCH(bool, appends);
    Form f("plain");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.grid->setClickAppendsFirstRow(appends);
    QSignalSpy added(f.grid, &FlexGrid::rowAdded);
    QTableWidget* t = f.grid->table();
    if (how == "area") {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(f.grid->ColWidth(0) + f.grid->ColWidth(1) + 20, 40));
    } else if (how == "number") {
        const QPoint at = t->viewport()->mapTo(&f.window, QPoint(f.grid->ColWidth(0) / 2, 40));
        QVERIFY(f.window.childAt(at) != t->viewport() && t->isAncestorOf(f.window.childAt(at)));
        QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, at);
    } else if (how == "heading") {
        QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(f.grid->ColWidth(0) + 5, 5));
    } else {
        t->setFocus();
        QTest::keyClick(t, how == "Enter" ? Qt::Key_Return : Qt::Key_Down);
    }
    if (!appends) {
        QVERIFY(!f.grid->hasDataRows());
        QCOMPARE(added.count(), 0);
        return;
    }
    QCOMPARE(f.dump(), QString("1|||||"));
    QCOMPARE(added.count(), 1);
    // on the line's first column the user types in (the item), whichever column was clicked
    QCOMPARE(f.grid->Row(), 1);
    QCOMPARE(f.grid->Col(), 1);
    QVERIFY(f.grid->isEditorVisible());
    QVERIFY(f.grid->editor()->hasFocus());
    // once the grid has a line, Enter on the grid itself adds none
    f.grid->hideEditor();
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(f.grid->dataRowCount(), 1);
}

// The open gate: every way into a cell from outside the editor asks it once. Refused,
// its message is the only one, nothing opens, no line is added and the click is not
// reported; allowed, the cell opens as without a gate.
void TstFlexGrid::openGate_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("opens");  // allowed: the cell opened, and the grid's rows then
    QTest::addColumn<QString>("cells");
    const QString two = "1|Alpha|x|5||7;2|Beta||||";
    QTest::newRow("a click on a cell") << two << "click 2,3" << "2,3" << two;
    QTest::newRow("a click on a fixed cell") << two << "click 2,0" << "2,1" << two;
    QTest::newRow("a click on a heading") << two << "heading" << "1,1" << two;
    QTest::newRow("Enter on the table") << two << "Enter" << "1,1" << two;
    // A grid reached by Tab highlights its first editable cell (1,1).
    QTest::newRow("Enter on the highlighted cell") << two << "Down,Right,Right,Enter" << "2,3" << two;
    QTest::newRow("a key typed on the table") << two << "t:G" << "1,1" << "1|G|x|5||7;2|Beta||||";
    QTest::newRow("openCell (a screen's Enter into the grid)") << two << "openCell 2,1" << "2,1" << two;
    QTest::newRow("a click on the empty grid") << "" << "click 1,1" << "1,1" << "1|||||";
    QTest::newRow("Enter on the empty grid") << "" << "Enter" << "1,1" << "1|||||";
    QTest::newRow("Down on the empty grid") << "" << "Down" << "1,1" << "1|||||";
    QTest::newRow("Enter on an empty grid that starts no line") << "" << "noLine,Enter" << "" << "";
}

void TstFlexGrid::openGate()
{
    QFETCH(QString, rows);
    QFETCH(QString, how);
    QFETCH(QString, opens);
    const bool noLine = how.startsWith(QLatin1String("noLine,"));
    if (noLine)
        how = how.mid(7);
    QFETCH(QString, cells);
    for (const bool allowed : {false, true}) {
        Form f("plain", true);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.load(rows);
        f.grid->setTypingOpensCell(true);
        ScriptedMessages msgs;
        int asked = 0;
        f.grid->setOpenGate([&] {
            ++asked;
            if (!allowed)
                msgStop(QStringLiteral("Modification not allowed"), QStringLiteral("Grid"));
            return allowed;
        });
        QSignalSpy clicked(f.grid, &FlexGrid::clicked);
        QSignalSpy added(f.grid, &FlexGrid::rowAdded);
        f.before->setFocus(Qt::TabFocusReason);
        QTableWidget* t = f.grid->table();
        f.grid->setClickAppendsFirstRow(!noLine);
        if (how.startsWith(QLatin1String("click "))) {
            const QStringList at = how.mid(6).split(QLatin1Char(','));
            const QRect cell = f.grid->cellRect(at[0].toInt(), at[1].toInt());
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.isValid() ? cell.center() : QPoint(f.grid->ColWidth(0) + 20, 40));
        } else if (how == QLatin1String("heading")) {
            QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(f.grid->ColWidth(0) + 5, 5));
        } else if (how.startsWith(QLatin1String("openCell "))) {
            const QStringList at = how.mid(9).split(QLatin1Char(','));
            f.grid->openCell(at[0].toInt(), at[1].toInt());
        } else {
            QTest::keyClick(f.before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
            for (const QString& k : how.split(QLatin1Char(','))) {
                if (k.startsWith(QLatin1String("t:")))
                    QTest::keyClicks(QApplication::focusWidget(), k.mid(2));
                else
                    QTest::keyClick(QApplication::focusWidget(), QKeySequence::fromString(k)[0].key());
            }
        }
        QCOMPARE(asked, 1);
        if (!allowed) {
            QCOMPARE(msgs.shown().size(), 1);
            QVERIFY(!f.grid->isEditorVisible());
            QCOMPARE(f.dump(), rows);
            QCOMPARE(added.count(), 0);
            QCOMPARE(clicked.count(), 0);
            continue;
        }
        QVERIFY(msgs.shown().isEmpty());
        QCOMPARE(f.dump(), cells);
        if (opens.isEmpty()) {
            QVERIFY(!f.grid->isEditorVisible());
            continue;
        }
        QVERIFY(f.grid->isEditorVisible());
        QCOMPARE(QStringLiteral("%1,%2").arg(f.grid->Row()).arg(f.grid->Col()), opens);
    }
}

// The editor's own moves ask the gate nothing: a screen that closes its lines meanwhile
// closes them for the next opening from outside. A refused click closes an open editor.
void TstFlexGrid::openGateLeavesEditorMoves()
{
    Form f("plain");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.load("1|Alpha|x|5||7;2|Beta||||");
    bool allowed = true;
    int asked = 0;
    f.grid->setOpenGate([&] {
        ++asked;
        return allowed;
    });
    f.grid->openCell(1, 1);
    QCOMPARE(asked, 1);
    allowed = false;
    f.press("Enter,Down,Up");
    QCOMPARE(f.grid->Row(), 1);
    QCOMPARE(f.grid->Col(), 3);
    QTest::keyClick(f.grid->editor(), Qt::Key_Tab);
    QTest::keyClick(f.grid->editor(), Qt::Key_Tab);
    QCOMPARE(f.grid->Row(), 2);
    QCOMPARE(f.grid->Col(), 1);
    f.grid->openCell(2, 3);  // the screen moving the open editor
    QCOMPARE(f.grid->Col(), 3);
    QCOMPARE(asked, 1);
    QVERIFY(f.grid->isEditorVisible());
    QTest::mouseClick(f.grid->table()->viewport(), Qt::LeftButton, {}, f.grid->cellRect(1, 3).center());
    QCOMPARE(asked, 2);
    QVERIFY(!f.grid->isEditorVisible());
    QCOMPARE(f.grid->Row(), 2);
}

// An entry taken from a pick list moves the editor to its target column, or past it
// to the next column the user types in when the target is read-only or hidden.
void TstFlexGrid::pickSkipsNoTypedColumn()
{
    Form f("target3");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.load("1|||||");
    f.grid->openCell(1, 1);
    f.press("t:Bolt M8,L:Enter");
    QCOMPARE(f.grid->TextMatrix(1, 1), QString("Bolt M8"));
    QCOMPARE(f.grid->Col(), 3);
    f.grid->setColDisplayOnly(3, true);  // column 4 is hidden: on to the rate
    f.grid->openCell(1, 1);
    f.press("t:Gamma,L:Enter");
    QCOMPARE(f.grid->Col(), 5);
}

// With the grid scrolled to its far end, editing a cell that fits beside the item
// column brings the item column back into view.
void TstFlexGrid::keepInViewColumn()
{
    Form f("plain");
    for (const auto& [col, width] : {std::pair{0, 40}, {1, 100}, {2, 100}, {3, 80}, {5, 200}})
        f.grid->setColWidth(col, width);  // 520 in all
    QTableWidget* t = f.grid->table();
    f.grid->setFixedWidth(400 + 2 * t->frameWidth());
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.load("1|Alpha|x|5||7;2|Beta|y|6||8");
    QTest::qWait(1);
    QCOMPARE(t->viewport()->width(), 400);
    QScrollBar* bar = t->horizontalScrollBar();
    auto itemShown = [&] { return f.grid->cellRect(2, 1).left() >= 0; };
    bar->setValue(bar->maximum());
    f.grid->openCell(2, 3);
    QVERIFY(!itemShown());  // without the setting the view stays where it was
    f.grid->setKeepInViewColumn(1);
    bar->setValue(bar->maximum());
    f.grid->openCell(2, 3);
    QVERIFY(itemShown());
    QCOMPARE(bar->value(), 0);  // the item column whole beside the frozen number column, not under it
    QVERIFY(f.grid->isEditorVisible());
    QCOMPARE(f.grid->editor()->geometry().x(), f.grid->cellRect(2, 3).x() + t->frameWidth());
    // the rate cannot show whole beside the item: the edited cell wins
    f.grid->openCell(2, 5);
    QVERIFY(f.grid->cellRect(2, 5).left() >= 0);
    QVERIFY(f.grid->cellRect(2, 5).right() < 400);
}

// A cell opened by a key lies wholly in view as the key leaves it, before anything else
// runs, so that the next key the clerk types lands where he sees it: beside the frozen
// number column, not under it, and never half past the edge. A cell opened by a click
// stays where the clerk clicked it (a second click lands on it) until his next key,
// which brings it wholly into view before it lands. A column widened by hand past the
// grid's width shows the part of it where its figure is typed.
void TstFlexGrid::openedCellWhole_data()
{
    QTest::addColumn<int>("rateWidth");
    QTest::addColumn<bool>("fromEnd");  // the grid scrolled to its end first, by opening the rate
    QTest::addColumn<int>("fromCol");
    QTest::addColumn<QString>("keys");  // "click": a click on the part of the cell in view
    QTest::addColumn<int>("toCol");
    QTest::newRow("Tab onto the rate past the edge") << 200 << false << 3 << "Tab" << 5;
    QTest::newRow("Right onto the rate") << 200 << false << 3 << "End,Right" << 5;
    QTest::newRow("Enter onto the rate") << 200 << false << 3 << "Enter" << 5;
    QTest::newRow("Shift+Tab back beside the frozen column") << 200 << true << 3 << "S+Tab" << 1;
    QTest::newRow("Left back beside the frozen column") << 200 << true << 3 << "Home,Left" << 1;
    QTest::newRow("a click on the quantity half past the edge") << 200 << false << -1 << "click" << 3;
    QTest::newRow("Tab onto a rate widened past the grid") << 400 << false << 3 << "Tab" << 5;
}

void TstFlexGrid::openedCellWhole()
{
    QFETCH(int, rateWidth);
    QFETCH(bool, fromEnd);
    QFETCH(int, fromCol);
    QFETCH(QString, keys);
    QFETCH(int, toCol);
    Form f("plain");
    for (const auto& [col, width] : {std::pair{0, 40}, {1, 100}, {2, 100}, {3, 80}, {5, rateWidth}})
        f.grid->setColWidth(col, width);
    QTableWidget* t = f.grid->table();
    f.grid->setFixedWidth(300 + 2 * t->frameWidth());
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.load("1|Alpha|x|5||7;2|Beta|y|6||8");
    QTest::qWait(1);
    if (keys == QLatin1String("click")) {
        const QRect cell = f.grid->cellRect(1, toCol);
        QVERIFY(cell.right() >= t->viewport()->width());  // the quantity's right part is past the edge
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
        QTest::qWait(50);
        QCOMPARE(f.grid->cellRect(1, toCol), cell);  // held still under the pointer
        const QRect box = f.grid->editor()->geometry().translated(-t->viewport()->pos());
        QVERIFY(box.right() < t->viewport()->width() && box.left() <= cell.left() + 10);
        QTest::keyClick(f.grid->editor(), Qt::Key_End);  // the clerk's next key
    } else {
        if (fromEnd)
            f.grid->openCell(1, 5);
        f.grid->openCell(1, fromCol);
        f.press(keys);
    }
    QVERIFY(f.grid->isEditorVisible());
    QCOMPARE(f.grid->Col(), toCol);
    const test::CellPlace p = test::placeOf(f.grid, 1, toCol);
    const QRect box = f.grid->editor()->geometry();
    QVERIFY2(box.left() >= p.seen.left() && box.right() <= p.seen.right() + 1,
             qPrintable(QStringLiteral("the box spans %1 to %2, the grid shows %3 to %4")
                            .arg(box.left()).arg(box.right()).arg(p.seen.left()).arg(p.seen.right())));
    if (rateWidth < 260) {
        QVERIFY2(p.cell.left() >= p.seen.left() && p.cell.right() <= p.seen.right(),
                 qPrintable(QStringLiteral("the cell spans %1 to %2, the grid shows %3 to %4")
                                .arg(p.cell.left()).arg(p.cell.right()).arg(p.seen.left()).arg(p.seen.right())));
    } else {
        QCOMPARE(box.right(), p.seen.right());  // the rate is typed at its right, in view
    }
}

// The open cell stays whole in the grid's visible part when that part changes size under
// it: a line added past the grid's height brings the vertical scroll bar over the last
// column and, the columns no longer fitting, the horizontal one over the new line; or
// the grid itself is made lower or narrower.
void TstFlexGrid::openCellStaysInView_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("line added past the height") << "Down";
    QTest::newRow("grid made lower") << "lower";
    QTest::newRow("grid made narrower") << "narrower";
}

void TstFlexGrid::openCellStaysInView()
{
    QFETCH(QString, how);
    Form f("plain");
    for (const auto& [col, width] : {std::pair{0, 40}, {1, 100}, {2, 100}, {3, 80}, {5, 200}})
        f.grid->setColWidth(col, width);  // 520 in all
    QTableWidget* t = f.grid->table();
    // The columns and four lines fill the grid exactly: no scroll bar yet.
    const int frame = 2 * t->frameWidth();
    f.grid->setFixedSize(520 + frame, t->horizontalHeader()->height() + 4 * t->verticalHeader()->defaultSectionSize() + frame);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.load("1|Alpha|x|5||7;2|Beta|y|6||8;3|Gamma|z|7||9;4|Bolt M6|w|8||10");
    QTest::qWait(1);
    QCOMPARE(t->verticalScrollBar()->maximum(), 0);
    QCOMPARE(t->horizontalScrollBar()->maximum(), 0);
    f.grid->openCell(4, 5);
    if (how == QLatin1String("Down")) {
        f.press("Down");
        QCOMPARE(f.grid->Row(), 5);
    } else if (how == QLatin1String("lower")) {
        f.grid->setFixedHeight(f.grid->height() - 2 * t->verticalHeader()->defaultSectionSize());
    } else {
        f.grid->setFixedWidth(f.grid->width() - 150);
    }
    // The scroll bars come with the layout that the change asks for, after the event.
    QTRY_VERIFY_WITH_TIMEOUT(t->horizontalScrollBar()->maximum() > 0 || how == QLatin1String("lower"), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(t->verticalScrollBar()->maximum() > 0 || how == QLatin1String("narrower"), 1000);
    QApplication::processEvents();
    QVERIFY(f.grid->isEditorVisible());
    const QRect cell = f.grid->cellRect(f.grid->Row(), f.grid->Col());
    const QRect seen = t->viewport()->geometry();
    QVERIFY2(seen.contains(f.grid->editor()->geometry()),
             qPrintable(QStringLiteral("the box at %1,%2 %3 x %4, the grid shows %5,%6 %7 x %8")
                            .arg(f.grid->editor()->x()).arg(f.grid->editor()->y()).arg(f.grid->editor()->width())
                            .arg(f.grid->editor()->height()).arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())));
    QCOMPARE(f.grid->editor()->geometry(), QRect(t->viewport()->mapTo(t, cell.topLeft()), cell.size()));
}

// Blank last rows go (a line started and left empty), blank rows between lines stay.
namespace {

// A grid of one line in a window, the table's view `view` px wide: 0 SlNo, 1 Item
// Name, 2 Qty, 3 Rate, 4 Amount.
struct FigureGrid {
    QWidget window;
    FlexGrid* grid;

    explicit FigureGrid(int view)
    {
        grid = new FlexGrid(&window);
        grid->setObjectName(QStringLiteral("msflex"));
        grid->setFormatString(QStringLiteral("SlNo|Item Name|>Qty|>Rate|>Amount"));
        grid->addRow({"1", "Bolt M6", "123456.78", "9999999.99", "123456789.00"});
        setView(view);
        window.resize(1200, 200);
        window.show();
    }
    void setView(int view)
    {
        const int frame = 2 * grid->table()->frameWidth();
        grid->setGeometry(0, 0, view + frame, 150);
    }
    int total() const
    {
        int sum = 0;
        for (int c = 0; c < grid->Cols(); ++c)
            sum += grid->ColWidth(c);
        return sum;
    }
    // The heading's text inside the heading's margins.
    int headingWidth(int col) const
    {
        const QTableWidget* t = grid->table();
        return QFontMetrics(t->horizontalHeader()->font()).horizontalAdvance(grid->TextMatrix(0, col))
               + 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, t);
    }
};

} // namespace

// A figure too wide for its column shows a row of '#' filling its cell, as spreadsheets
// do, in a column declared a figure column: never a blank the clerk takes for an empty
// cell, never a part. A text column holding a text that looks like a figure (the
// challan numbers a line returns, an all-digit part number) shows its start, cut at
// the column's edge as the style cuts any text, where the clerk reads the first
// numbers; both give the whole text as the cell's tool tip. A figure the grid's edge
// cuts still shows nothing, and a column made wide enough shows its text whole.
void TstFlexGrid::tooWideShowsMarkOrText_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mark");
    QTest::newRow("a quantity past the figure column's longest") << 2 << "1234567890.123" << true;
    QTest::newRow("challan numbers in a text column") << 1 << "12,13,14,15,16,17,18,19,20,21" << false;
    QTest::newRow("an all-digit part number in a text column") << 1 << "12345678901234567890" << false;
    // A figure given with its unit or suffix is a figure in a figure column: cut, "1.5
    // KG" would read "1...", as 1. In a text column it is text.
    QTest::newRow("a quantity with its unit") << 2 << "1234567.5  KG" << true;
    QTest::newRow("a percentage") << 2 << "1234567.50 %" << true;
    QTest::newRow("hours and minutes") << 2 << "12345 Hrs. 30 Mins" << true;
    QTest::newRow("a count with its unit in a text column") << 1 << "12345678 Nos of bolts" << false;
}

void TstFlexGrid::tooWideShowsMarkOrText()
{
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(bool, mark);
    FigureGrid f(300);
    FlexGrid* g = f.grid;
    for (const auto& [c, width] : {std::pair{0, 40}, {1, 80}, {2, 50}, {3, 100}, {4, 100}})
        g->setColWidth(c, width);
    g->setColFigure(2, FlexGrid::Figure::Quantity);
    g->setColFigure(3, FlexGrid::Figure::Rate);
    g->setColFigure(4, FlexGrid::Figure::Amount);
    g->setTextMatrix(1, col, text);
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QApplication::processEvents();
    QTableWidget* t = g->table();
    const QImage shown = t->grab().toImage();
    const test::CellPlace cell = test::placeOf(g, 1, col), amount = test::placeOf(g, 1, 4);
    QVERIFY(!test::textPlace(g, 1, col, cell.cell).isValid());  // too wide for its column
    QVERIFY(amount.cell.right() > amount.seen.right());         // the amount is cut by the grid's edge
    QVERIFY2(test::inkIn(shown, cell), "the text too wide for its column shows blank");
    QVERIFY2(!test::inkIn(shown, amount), "the amount cut by the grid's edge shows in part");

    // What the cell shows, against the same cell holding the mark.
    const int room = test::textRoom(g, cell.cell).width();
    const QString hashes = figureMark(t->font(), room);
    QVERIFY(!hashes.isEmpty() && hashes.count(QLatin1Char('#')) == hashes.size());
    QVERIFY(cellTextWidth(t->font(), hashes) <= room);
    QVERIFY(cellTextWidth(t->font(), hashes + QLatin1Char('#')) > room);
    g->setTextMatrix(1, col, hashes);
    QCOMPARE(test::samePixels(shown, t->grab().toImage(), cell), mark);
    g->setTextMatrix(1, col, text);
    if (!mark) {
        // The text as the style itself paints a text too wide for its cell.
        t->setItemDelegateForColumn(col, new QStyledItemDelegate(t));
        QVERIFY2(test::samePixels(shown, t->grab().toImage(), cell), "the text column shows otherwise than its cut text");
        t->setItemDelegateForColumn(col, nullptr);
    }
    QVERIFY2(test::gridFigureFaults(g, false).isEmpty(), qPrintable(test::gridFigureFaults(g, false).join("; ")));

    // The pointer resting on the cell reads the whole text.
    const QPoint at = cell.cell.center() - t->viewport()->mapTo(t, QPoint(0, 0));
    QHelpEvent help(QEvent::ToolTip, at, t->viewport()->mapToGlobal(at));
    QApplication::sendEvent(t->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), text);
    QToolTip::hideText();

    // Wide enough, the text itself.
    g->setColWidth(col, cellTextWidth(t->font(), text) + 16);
    QApplication::processEvents();
    const QImage whole = t->grab().toImage();
    QVERIFY(test::textPlace(g, 1, col, test::placeOf(g, 1, col).cell).isValid());
    QVERIFY(test::inkIn(whole, test::placeOf(g, 1, col)));
    QVERIFY2(test::gridFigureFaults(g, false).isEmpty(), qPrintable(test::gridFigureFaults(g, false).join("; ")));
}

// The open editor of a figure column shows the whole figure being typed: wider than
// its cell, it lies over the cells to its right, as a spreadsheet's cell editor does
// (over those to its left at the grid's right edge), never past the grid's view, and
// narrows back with the figure. A text column's editor stays over its cell, its text
// scrolling in it as any box's does.
void TstFlexGrid::editorWidensForFigure_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("widens");
    QTest::newRow("a quantity, over the rate") << 2 << "12345678.789" << true;
    QTest::newRow("an amount at the grid's right edge, over the rate") << 4 << "12345678901.00" << true;
    QTest::newRow("an all-digit part number in a text column") << 1 << "12345678901234567890" << false;
}

void TstFlexGrid::editorWidensForFigure()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(bool, widens);
    FigureGrid f(340);
    FlexGrid* g = f.grid;
    for (const auto& [c, width] : {std::pair{0, 40}, {1, 80}, {2, 50}, {3, 80}, {4, 50}})
        g->setColWidth(c, width);
    for (int c : {2, 3, 4}) {
        g->setColKeyFilter(c, FlexGrid::KeyFilter::Decimal);
        g->setColMaxLength(c, 14);
    }
    g->setColFigure(2, FlexGrid::Figure::Quantity);
    g->setColFigure(4, FlexGrid::Figure::Amount);
    g->setTextMatrix(1, col, QString());
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    g->openCell(1, col);
    QVERIFY(g->isEditorVisible());
    QLineEdit* e = g->editor();
    const QRect cell = g->cellRect(1, col).translated(g->table()->viewport()->pos());
    const QRect view(g->table()->viewport()->pos(), g->table()->viewport()->size());
    QTest::keyClicks(e, typed);
    QCOMPARE(g->TextMatrix(1, col), typed);
    if (!widens) {
        QCOMPARE(e->geometry(), cell);
        return;
    }
    QVERIFY2(test::editorShowsWhole(e), qPrintable(QStringLiteral("the box %1 px wide shows part of %2").arg(e->width()).arg(typed)));
    QVERIFY(e->width() > cell.width());
    QVERIFY(view.contains(e->geometry()));
    if (cell.right() < view.right() - 100)
        QCOMPARE(e->geometry().left(), cell.left());  // widened to the right
    else
        QCOMPARE(e->geometry().right(), view.right());  // at the edge: widened to the left
    // A short figure: the box lies over its cell alone again.
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("5"));
    QCOMPARE(e->geometry().width(), cell.width());
}

// The figure columns are kept wide enough for their longest figure (a quantity
// 123456.78, or 123456.789 where its editor takes it, a rate 9999999.99, an amount 123456789.00). Where the view has no room for
// the columns, the text columns (code and name) give up the difference in proportion to
// what each can give, down to ten characters, then the figure columns the room the
// screen gave them beyond their figure: every column lies in the view. When all that is
// not enough the text gives up only what the figures took, and the grid scrolls. Where
// the view is wider than the columns the name takes the room, the others keep theirs.
// A grid whose view is wider than the part of it in sight (a screen wider than the
// main window's working area, cut by the area's edge): the name takes only the room in
// sight, so that the line's figures are not pushed out of sight beside it.
void TstFlexGrid::wideViewCutByItsWindow()
{
    FigureGrid f(900);
    FlexGrid* g = f.grid;
    g->setColFigure(2, FlexGrid::Figure::Quantity);
    g->setColFigure(3, FlexGrid::Figure::Rate);
    g->setColFigure(4, FlexGrid::Figure::Amount);
    g->setGivingCols({1});
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QApplication::processEvents();
    QCOMPARE(f.total(), g->table()->viewport()->width());  // wholly in sight: all the room
    f.window.resize(600, 200);
    f.setView(901);
    QApplication::processEvents();
    const int seen = unclippedPart(g->table()->viewport()).right() + 1;
    QVERIFY2(seen < g->table()->viewport()->width(), "the window does not cut the grid");
    const int amountEnd = g->table()->columnViewportPosition(4) + g->ColWidth(4);
    QVERIFY2(amountEnd <= seen, qPrintable(QStringLiteral("Amount ends at %1 of %2 px in sight").arg(amountEnd).arg(seen)));
    QVERIFY(g->ColWidth(1) >= g->designedWidth(1));
}

// A grid wider than the scrolled area that shows it (a screen in the working area of a
// small main window): a name the screen made wide gives way so that the line's figures
// lie in sight with the area at its start, the same however far the clerk scrolls.
// Fitted again after a scroll (the grid's view resized as a line's unit shows under
// it), no column moves; a wider area gives its room to the name at once, not at the
// next fit.
void TstFlexGrid::wideViewInAScrolledArea()
{
    QScrollArea area;
    auto* screen = new QWidget;
    auto* g = new FlexGrid(screen);
    g->setFormatString(QStringLiteral("SlNo|Item Name|>Qty|>Rate|>Amount"));
    g->addRow({"1", "Bolt M6", "123456.78", "9999999.99", "123456789.00"});
    g->setColFigure(2, FlexGrid::Figure::Quantity);
    g->setColFigure(3, FlexGrid::Figure::Rate);
    g->setColFigure(4, FlexGrid::Figure::Amount);
    g->setGivingCols({1});
    g->setColWidth(1, 450);
    g->setGeometry(20, 10, 900 + 2 * g->table()->frameWidth(), 150);
    screen->resize(940, 170);
    area.setWidget(screen);
    area.resize(600, 220);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QApplication::processEvents();
    QWidget* seen = area.viewport();
    auto amountEnd = [&] {
        return g->table()->viewport()->mapTo(seen, QPoint(g->table()->columnViewportPosition(4) + g->ColWidth(4), 0)).x();
    };
    auto widths = [&] {
        QList<int> w;
        for (int c = 0; c < g->Cols(); ++c)
            w << g->ColWidth(c);
        return w;
    };
    QVERIFY2(amountEnd() <= seen->width(),
             qPrintable(QStringLiteral("Amount ends at %1 of %2 px in sight").arg(amountEnd()).arg(seen->width())));
    const QList<int> atStart = widths();
    QVERIFY(atStart[1] < 450);

    area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QVERIFY(area.horizontalScrollBar()->value() > 0);
    g->resize(g->width(), 140);
    QApplication::processEvents();
    QCOMPARE(widths(), atStart);

    area.horizontalScrollBar()->setValue(0);
    area.resize(1000, 220);
    QApplication::processEvents();
    QCOMPARE(g->ColWidth(0) + g->ColWidth(1) + g->ColWidth(2) + g->ColWidth(3) + g->ColWidth(4), g->table()->viewport()->width());
    QVERIFY(g->ColWidth(1) > 450);
}

// A totals row that the screen shows bold and larger keeps its figure column as wide
// as it needs, the figure read whole in place of the mark; taken back to the grid's
// type, or the grid emptied, the column is as its longest figure makes it.
void TstFlexGrid::totalsInATypeOfTheirOwnReadWhole()
{
    FigureGrid f(700);
    FlexGrid* g = f.grid;
    g->setColFigure(2, FlexGrid::Figure::Quantity);
    g->setColFigure(4, FlexGrid::Figure::Amount);
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QApplication::processEvents();
    const int qty = g->ColWidth(2), amount = g->ColWidth(4);
    const int totals = g->addRow({"", "", "111297.057", "", "123456789.00"});
    auto readsWhole = [&](int col) {
        return test::textPlace(g, totals, col, test::placeOf(g, totals, col).cell).isValid()
               && !test::drawnAsMark(g, totals, col);
    };
    for (int c : {2, 4}) {
        g->setCellBold(totals, c, true);
        g->setCellFontSize(totals, c, 12);
    }
    QApplication::processEvents();
    QVERIFY(g->ColWidth(2) > qty && g->ColWidth(4) > amount);
    QVERIFY(readsWhole(2) && readsWhole(4));
    // A longer total written into the bold cell widens its column again.
    g->setTextMatrix(totals, 2, "1111297.057");
    QApplication::processEvents();
    QVERIFY(readsWhole(2));
    // A figure of the grid's type, or text in bold, asks for nothing more.
    g->setCellBold(totals, 2, false);
    g->setCellFontSize(totals, 2, 0);
    g->setCellBold(1, 1, true);
    QCOMPARE(g->ColWidth(2), qty);
    g->clearData();
    QCOMPARE(g->ColWidth(4), amount);
}

void TstFlexGrid::columnsHoldTheirFigures_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("fit");
    QTest::newRow("wider: the name takes the room") << 900 << "name wider";
    QTest::newRow("the code and the name give the difference") << 560 << "text gives";
    QTest::newRow("then the figures their spare room") << 450 << "figures give";
    QTest::newRow("too narrow: the grid scrolls") << 300 << "scrolls";
}

void TstFlexGrid::columnsHoldTheirFigures()
{
    QFETCH(int, view);
    QFETCH(QString, fit);
    FigureGrid f(view);
    FlexGrid* g = f.grid;
    g->setFormatString(QStringLiteral("SlNo|Item Code / Part No. / Drg. No.|Item Name|>Qty|>Rate|>Amount"));
    g->clearData();
    g->addRow({"1", "C-SHAFT-01", "Pump shaft", "123456.78", "9999999.99", "123456789.00"});
    const QList<int> set{40, 150, 200, 120, 60, 70};
    int setTotal = 0;
    for (int c = 0; c < set.size(); ++c) {
        g->setColWidth(c, set[c]);
        setTotal += set[c];
    }
    g->setColFigure(3, FlexGrid::Figure::Quantity);
    g->setColFigure(4, FlexGrid::Figure::Rate);
    g->setColFigure(5, FlexGrid::Figure::Amount);
    g->setGivingCols({2, 1});
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QApplication::processEvents();
    QCOMPARE(g->table()->viewport()->width(), view);
    auto checkFit = [&](const QString& how) {
        const int viewWidth = g->table()->viewport()->width();
        QStringList faults;
        for (int c : {3, 4, 5})
            if (!test::textPlace(g, 1, c, test::placeOf(g, 1, c).cell).isValid())
                faults << QStringLiteral("%1 has no room in %2 px").arg(g->TextMatrix(1, c)).arg(g->ColWidth(c));
        if (g->ColWidth(0) != 40)
            faults << QStringLiteral("SlNo is %1 px").arg(g->ColWidth(0));
        for (int c : {1, 2})
            if (g->ColWidth(c) < std::min(set[c], g->givingFloor()))
                faults << QStringLiteral("%1 is %2 px, under ten characters").arg(g->TextMatrix(0, c)).arg(g->ColWidth(c));
        if (how == QLatin1String("scrolls")) {
            if (f.total() != setTotal)
                faults << QStringLiteral("%1 px of columns, the screen set them wider").arg(f.total());
            if (g->table()->horizontalScrollBar()->maximum() == 0)
                faults << QStringLiteral("the grid does not scroll");
        } else if (f.total() != viewWidth) {
            faults << QStringLiteral("%1 px of columns in a view of %2").arg(f.total()).arg(viewWidth);
        }
        if (how == QLatin1String("name wider") && (g->ColWidth(1) != set[1] || g->ColWidth(3) != set[3] || g->ColWidth(2) <= set[2]))
            faults << QStringLiteral("code %1, name %2, Qty %3 px").arg(g->ColWidth(1)).arg(g->ColWidth(2)).arg(g->ColWidth(3));
        if (how == QLatin1String("text gives") && (g->ColWidth(1) >= set[1] || g->ColWidth(2) >= set[2] || g->ColWidth(3) != set[3]))
            faults << QStringLiteral("code %1, name %2, Qty %3 px").arg(g->ColWidth(1)).arg(g->ColWidth(2)).arg(g->ColWidth(3));
        if (how == QLatin1String("figures give")
            && (g->ColWidth(1) != g->givingFloor() || g->ColWidth(2) != g->givingFloor() || g->ColWidth(3) >= set[3]))
            faults << QStringLiteral("code %1, name %2, Qty %3 px").arg(g->ColWidth(1)).arg(g->ColWidth(2)).arg(g->ColWidth(3));
        return faults;
    };
    QStringList faults = checkFit(fit);
    // Lines enough for the vertical scroll bar: the columns fit the narrower view.
    for (int i = 0; i < 12; ++i)
        g->addRow({QString::number(i + 2), "NUT-M6", "Nut M6", "1.00", "2.00", "2.00"});
    QApplication::processEvents();
    QTRY_VERIFY(g->table()->verticalScrollBar()->isVisible());
    faults << checkFit(fit);
    // The view wide again: the name takes the room, the others as the screen set them; a
    // width the screen sets later is the one its column keeps.
    f.setView(900);
    QApplication::processEvents();
    faults << checkFit(QStringLiteral("name wider"));
    g->setColWidth(1, 120);
    QCOMPARE(g->ColWidth(1), 120);
    QCOMPARE(f.total(), g->table()->viewport()->width());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // A quantity typed in three decimals, as its editor takes ten characters, shows
    // whole once its cell is left.
    g->setColKeyFilter(3, FlexGrid::KeyFilter::Decimal);
    g->setColMaxLength(3, 10);
    g->openCell(1, 3);
    QVERIFY(g->isEditorVisible());
    g->editor()->selectAll();
    QTest::keyClicks(g->editor(), QStringLiteral("123456.789"));
    g->hideEditor();
    QApplication::processEvents();
    QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("123456.789"));
    QVERIFY2(test::textPlace(g, 1, 3, test::placeOf(g, 1, 3).cell).isValid(),
             qPrintable(QStringLiteral("no room for 123456.789 in %1 px").arg(g->ColWidth(3))));
}

void TstFlexGrid::trailingBlankRowsRemoved()
{
    Form f("plain");
    QSignalSpy removed(f.grid, &FlexGrid::rowRemoved);
    f.load("1|||||;2|Alpha|x|5||7;3||||| ;4|||||");
    f.grid->openCell(4, 1);
    QCOMPARE(f.grid->removeTrailingBlankRows(), 2);
    QCOMPARE(f.dump(), QString("1|||||;2|Alpha|x|5||7"));
    QCOMPARE(removed.count(), 2);
    QVERIFY(!f.grid->isEditorVisible());
    QCOMPARE(f.grid->removeTrailingBlankRows(), 0);
    f.load("1|||||");
    QCOMPARE(f.grid->removeTrailingBlankRows(), 1);
    QVERIFY(!f.grid->hasDataRows());
}

void TstFlexGrid::frozenColumns()
{
    Form f("plain");
    f.window.resize(300, 300);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.grid->setFrozenCols(2);
    f.load("1|Alpha|x|5||7");
    QTest::qWait(1);
    auto* hbar = f.grid->table()->horizontalScrollBar();
    QVERIFY(hbar->maximum() > 0);
    // with the grid scrolled sideways, the frozen item column is edited where it shows
    f.grid->openCell(1, 5);
    QVERIFY(hbar->value() > 0);
    QTest::keyClick(f.grid->editor(), Qt::Key_End);
    QTest::keyClick(f.grid->editor(), Qt::Key_Home);
    QTest::keyClick(f.grid->editor(), Qt::Key_Left); // -> Qty
    QTest::keyClick(f.grid->editor(), Qt::Key_Home);
    QTest::keyClick(f.grid->editor(), Qt::Key_Left); // -> Item, frozen
    QCOMPARE(f.grid->Col(), 1);
    QVERIFY(f.grid->isEditorVisible());
    const int fw = f.grid->table()->frameWidth();
    QCOMPARE(f.grid->editor()->x(), fw + f.grid->ColWidth(0));
    QCOMPARE(f.grid->editor()->width(), f.grid->cellRect(1, 1).width());
}

// The frozen number column stands level with the lines however the grid scrolls: as
// lines are added by Down at the foot until it scrolls (the number view once followed the
// table's scroll before its own range had grown, and showed "16" beside line 17), under
// the wheel turned over the lines or over the numbers themselves, and by the keys.
void TstFlexGrid::frozenNumbersStayLevel_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("lines added by Down at the foot") << "Down";
    QTest::newRow("lines added by Enter at the foot") << "Enter";
    QTest::newRow("the wheel over the lines") << "wheel lines";
    QTest::newRow("the wheel over the numbers") << "wheel numbers";
}

void TstFlexGrid::frozenNumbersStayLevel()
{
    QFETCH(QString, how);
    Form f("plain");
    f.window.resize(760, 260);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTableWidget* t = f.grid->table();
    QTableView* numbers = test::frozenView(f.grid);
    QVERIFY(numbers);
    // Each line's number beside it: the number view's row where the table's row is.
    auto unlevel = [&] {
        QStringList off;
        for (int r = 0; r < t->rowCount(); ++r) {
            const QModelIndex i = t->model()->index(r, 0);
            const int table = t->visualRect(i).top(), frozen = numbers->visualRect(i).top();
            if (table != frozen)
                off << QStringLiteral("line %1's number %2 px off").arg(r + 1).arg(frozen - table);
        }
        return off.join(QStringLiteral(", "));
    };
    f.load("1|Alpha|x|5||7");
    f.grid->openCell(1, 3);
    if (how.startsWith(QLatin1String("wheel"))) {
        for (int i = 2; i <= 20; ++i)
            f.grid->addRow({QString::number(i), QStringLiteral("Beta"), QString(), QStringLiteral("1")});
        QApplication::processEvents();
        const bool overNumbers = how == QLatin1String("wheel numbers");
        QWidget* under = overNumbers ? numbers->viewport() : t->viewport();
        const QPoint at = under->mapTo(&f.window, QPoint(overNumbers ? 10 : 150, 30));
        QCOMPARE(f.window.childAt(at), under);
        for (int notch = 0; notch < 3; ++notch) {
            QWheelEvent wheel(QPointF(at), QPointF(f.window.mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.window.windowHandle(), &wheel);
            QApplication::processEvents();
            QVERIFY(t->verticalScrollBar()->value() > 0);
            QVERIFY2(unlevel().isEmpty(), qPrintable(unlevel()));
        }
        return;
    }
    for (int line = 2; line <= 16; ++line) {
        // Line's quantity typed, then Down (or Enter through the rate) adds the next line.
        QTest::keyClicks(f.grid->editor(), QStringLiteral("5"));
        if (how == QLatin1String("Down")) {
            QTest::keyClick(f.grid->editor(), Qt::Key_Down);
        } else {
            QTest::keyClick(f.grid->editor(), Qt::Key_Return);  // the rate
            QTest::keyClick(f.grid->editor(), Qt::Key_Return);  // the next line
        }
        QCOMPARE(f.grid->Row(), line);
        QVERIFY2(unlevel().isEmpty(), qPrintable(QStringLiteral("at line %1: %2").arg(line).arg(unlevel())));
        QTest::keyClicks(f.grid->editor(), QStringLiteral("Beta"));
        QTest::keyClick(f.grid->editor(), Qt::Key_Tab);  // the quantity
        QApplication::processEvents();
        QVERIFY2(unlevel().isEmpty(), qPrintable(QStringLiteral("at line %1: %2").arg(line).arg(unlevel())));
    }
    QVERIFY(t->verticalScrollBar()->value() > 0);
    QCOMPARE(f.grid->TextMatrix(16, 0), QStringLiteral("16"));
}

// A code (any cell right of the frozen columns) is never hidden in part under them:
// scrolled to the grid's far end, where the frozen number column stands over the start
// of the item column, the code reads from the frozen edge on ("P-101", not "101"), and
// opened by a click or the keys the cell lies wholly right of the frozen columns before
// the next key lands in it.
void TstFlexGrid::frozenColumnsCoverNoCode_data()
{
    QTest::addColumn<QString>("how");  // how the item cell is opened
    QTest::newRow("shown, not opened") << "";
    QTest::newRow("a click on the part in view, then a key") << "click";
    QTest::newRow("Shift+Tab back to it") << "S+Tab";
    QTest::newRow("Left back to it") << "Left";
}

void TstFlexGrid::frozenColumnsCoverNoCode()
{
    QFETCH(QString, how);
    Form f("plain");
    for (const auto& [col, width] : {std::pair{0, 40}, {1, 100}, {2, 30}, {3, 80}, {5, 100}})
        f.grid->setColWidth(col, width);  // 350 in all
    QTableWidget* t = f.grid->table();
    f.grid->setFixedWidth(300 + 2 * t->frameWidth());
    f.grid->setFixedHeight(200);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.load("1|P-101|x|5||7;2|P-102|y|6||8");
    QApplication::processEvents();
    QScrollBar* bar = t->horizontalScrollBar();
    QCOMPARE(t->viewport()->width(), 300);
    const int edge = f.grid->ColWidth(0);  // the frozen number column's right edge
    // Line 2's item, as it reads with the grid at its left: the code from the frozen edge on.
    QVERIFY(f.grid->cellRect(2, 1).left() == edge);
    const QRect code(edge, f.grid->cellRect(2, 1).top() + 2, 40, f.grid->cellRect(2, 1).height() - 4);
    const QImage atLeft = t->viewport()->grab(code).toImage();
    // The rate opened by Tab: the grid scrolls to its far end, where the frozen edge
    // falls inside the item column.
    f.grid->openCell(1, 3);
    QTest::keyClick(f.grid->editor(), Qt::Key_Tab);
    QCOMPARE(f.grid->Col(), 5);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(f.grid->cellRect(2, 1).left() < edge && f.grid->cellRect(2, 1).right() > edge + 40);
    f.grid->table()->setFocus();
    f.grid->hideEditor();
    QApplication::processEvents();
    QCOMPARE(t->viewport()->grab(code).toImage(), atLeft);
    if (how.isEmpty())
        return;
    if (how == QLatin1String("click")) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(edge + 10, f.grid->cellRect(2, 1).center().y()));
        QCOMPARE(f.grid->Row(), 2);
        QCOMPARE(f.grid->Col(), 1);
        // Held still under the click, the box reads the code from the frozen edge on.
        QCOMPARE(f.grid->editor()->x(), t->frameWidth() + edge);
        QTest::keyClick(f.grid->editor(), Qt::Key_End);
    } else {
        f.grid->openCell(2, 5);
        if (how == QLatin1String("Left")) {
            QTest::keyClick(f.grid->editor(), Qt::Key_Home);
            QTest::keyClick(f.grid->editor(), Qt::Key_Left);  // the quantity
            QTest::keyClick(f.grid->editor(), Qt::Key_Home);
            QTest::keyClick(f.grid->editor(), Qt::Key_Left);  // the item
        } else {
            QTest::keyClick(f.grid->editor(), Qt::Key_Backtab);
            QTest::keyClick(f.grid->editor(), Qt::Key_Backtab);
        }
        QCOMPARE(f.grid->Col(), 1);
    }
    QCOMPARE(f.grid->cellRect(2, 1).left(), edge);
    QCOMPARE(f.grid->editor()->x(), t->frameWidth() + edge);
    QCOMPARE(f.grid->editor()->text(), QStringLiteral("P-102"));
}

void TstFlexGrid::limitMarkAndColours()
{
    FlexGrid g;
    g.setCols(3);
    g.addRow({"1", "5", "10"});
    QVERIFY(!g.cellLimitMark(1, 2));
    g.setCellLimitMark(1, 2, true);
    QVERIFY(g.cellLimitMark(1, 2));
    QCOMPARE(g.cellForeColor(1, 2), QColor(255, 0, 0));
    QVERIFY(g.cellBold(1, 2));
    // a red colour given for show is not the mark
    g.setCellForeColor(1, 1, QColor(255, 0, 0));
    QVERIFY(!g.cellLimitMark(1, 1));
    g.setCellLimitMark(1, 2, false);
    QVERIFY(!g.cellLimitMark(1, 2));
    QVERIFY(!g.cellBold(1, 2));
    QVERIFY(g.cellForeColor(1, 2) != QColor(255, 0, 0));
    g.setCellBackColor(1, 0, QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(g.cellBackColor(1, 0), QColor(0xE0, 0xE0, 0xE0));
    // the mark moves with its row
    g.insertRow(1, {"0", "1", "2"});
    g.setCellLimitMark(2, 2, true);
    g.removeRow(1);
    QVERIFY(g.cellLimitMark(1, 2));
}

void TstFlexGrid::sortClipAndMerge()
{
    FlexGrid g;
    g.setCols(4);
    g.setColWidth(3, 0); // hidden sort key, kept
    g.addRow({"DC1", "1", "Bolt", "30"});
    g.addRow({"DC1", "2", "Nut", "4"});
    g.addRow({"DC2", "1", "Bolt", "100"});
    g.setRowLockedBefore(3, 2);
    g.sortRows(3, true, FlexGrid::SortKind::Generic);
    QCOMPARE(g.TextMatrix(1, 3), QString("4"));
    QCOMPARE(g.TextMatrix(2, 3), QString("30"));
    QCOMPARE(g.TextMatrix(3, 3), QString("100"));
    QCOMPARE(g.rowLockedBefore(3), 2);
    g.sortRows(3, false, FlexGrid::SortKind::Numeric);
    QCOMPARE(g.TextMatrix(1, 3), QString("100"));
    QCOMPARE(g.TextMatrix(1, 0), QString("DC2"));
    QCOMPARE(g.rowLockedBefore(1), 2); // the lock moves with its row
    QCOMPARE(g.rowLockedBefore(3), -1);
    g.sortRows(3, false, FlexGrid::SortKind::Text); // "4" > "30" > "100" as text
    QCOMPARE(g.TextMatrix(1, 3), QString("4"));
    QCOMPARE(g.TextMatrix(3, 3), QString("100"));

    const QString clip = g.clip(1, 0, 3, 3);
    QCOMPARE(clip, QString("DC1\t2\tNut\t4\rDC1\t1\tBolt\t30\rDC2\t1\tBolt\t100"));
    FlexGrid h;
    h.setCols(4);
    h.setRows(4);
    h.setClip(1, 0, clip);
    QCOMPARE(h.clip(1, 0, 3, 3), clip);

    // merged neighbours, restricted to the merged column on their left
    g.setTextMatrix(1, 1, "1");
    g.setTextMatrix(2, 1, "2");
    g.setTextMatrix(3, 1, "2");
    g.setMergeCols({0, 1});
    g.refreshMerges();
    auto* t = g.table();
    QCOMPARE(t->rowSpan(0, 0), 2); // DC1 over rows 1 and 2
    QCOMPARE(t->rowSpan(0, 1), 1); // "1" and "2" differ
    QCOMPARE(t->rowSpan(1, 1), 1); // "2" of DC1 and "2" of DC2 are not joined across DCs
    g.setMergeCols({0, 1}, false);
    g.refreshMerges();
    QCOMPARE(t->rowSpan(1, 1), 2); // free merging joins them
    QCOMPARE(g.TextMatrix(2, 0), QString("DC1")); // the merged cell keeps its text
    g.setMergeCols({});
    g.refreshMerges();
    g.addRow({"Cash Balance", "Cash Balance", "", ""});
    g.setRowMergeable(4, true);
    g.refreshMerges();
    QCOMPARE(t->columnSpan(3, 0), 2);
}

void TstFlexGrid::decimalKeyFilter_data()
{
    QTest::addColumn<bool>("point");
    QTest::addColumn<bool>("minus");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("digits and one point") << true << false << "12.3.4" << "12.34";
    QTest::newRow("minus and letters swallowed") << true << false << "-1a2 +" << "12";
    QTest::newRow("whole numbers") << false << false << "7.5" << "75";
    QTest::newRow("leading minus variant") << true << true << "-4.5-" << "-4.5";
}

void TstFlexGrid::decimalKeyFilter()
{
    QFETCH(bool, point);
    QFETCH(bool, minus);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* rate = new QLineEdit(&w);
    auto* next = new QLineEdit(&w);
    lay->addWidget(rate);
    lay->addWidget(next);
    KeyFilterOptions o;
    o.allowPoint = point;
    o.allowMinus = minus;
    DecimalKeyFilter::install(rate, o);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    rate->setFocus();
    QTest::keyClicks(rate, typed);
    QCOMPARE(rate->text(), result);
    QTest::keyClick(rate, Qt::Key_Backspace);
    QCOMPARE(rate->text(), result.left(result.size() - 1));
    QTest::keyClick(rate, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(next));
}

// A save reads every cell of the number columns whole: the first that is not a
// number is told and opened, where a leading-number reading once took "1e400" as 1.
void TstFlexGrid::numberCellsReadWholeAtSave()
{
    ScriptedMessages msgs;
    Form f("plain");
    f.load("1|Alpha|x|5||7;2|1e400|y|1e400||3;3|Gamma|z|2,500|| 4 ");
    bool ok = true;
    QCOMPARE(f.grid->decimalAt(1, 3, &ok), Decimal(5));
    QVERIFY(ok);
    QVERIFY(!f.grid->decimalAt(2, 3, &ok).isValid());
    QVERIFY(!ok);
    QCOMPARE(f.grid->decimalAt(3, 3, &ok), Decimal(2500));
    QVERIFY(ok);
    QCOMPARE(f.grid->decimalAt(3, 4, &ok), Decimal());  // a blank cell is 0
    QVERIFY(ok);
    QVERIFY(f.grid->isNumberColumn(3) && f.grid->isNumberColumn(5) && !f.grid->isNumberColumn(1));

    QVERIFY(!f.grid->checkNumbers("Sales"));
    QCOMPARE(msgs.shown().size(), 1);
    QCOMPARE(msgs.lastText(), QString("In Row: 2 , Qty: \"1e400\" is not a number."));
    QCOMPARE(msgs.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(msgs.shown().last().title, QString("Sales"));
    QVERIFY(f.grid->isEditorVisible());
    QCOMPARE(f.grid->Row(), 2);
    QCOMPARE(f.grid->Col(), 3);

    f.grid->setTextMatrix(2, 3, "10000000000000");
    QVERIFY(!f.grid->checkNumbers("Sales"));
    QCOMPARE(msgs.lastText(), QString("In Row: 2 , Qty: \"10000000000000\" is too large."));
    f.grid->setTextMatrix(2, 3, "4");
    f.grid->setTextMatrix(1, 5, "7.5");
    int row = 0, col = 0;
    QCOMPARE(f.grid->numberRefusal(&row, &col), QString("In Row: 1 , Rate: \"7.5\" is not a whole number."));
    QCOMPARE(row, 1);
    QCOMPARE(col, 5);
    f.grid->setTextMatrix(1, 5, "7");
    msgs.clear();
    QVERIFY(f.grid->checkNumbers("Sales"));  // the item "1e400" is no number column
    QVERIFY(msgs.shown().isEmpty());
}

void TstFlexGrid::pasteIntoNumberCell()
{
    Form f("plain");
    f.load("1|Alpha|x|5||7");
    f.grid->openCell(1, 3);
    QGuiApplication::clipboard()->setText("1e400");
    f.grid->editor()->paste();
    QCOMPARE(f.grid->TextMatrix(1, 3), QString("5"));
    QGuiApplication::clipboard()->setText("12.5");
    QTest::keyClick(f.grid->editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.grid->TextMatrix(1, 3), QString("12.5"));
    f.grid->openCell(1, 5);
    QGuiApplication::clipboard()->setText("2.5");
    f.grid->editor()->paste();
    QCOMPARE(f.grid->TextMatrix(1, 5), QString("7"));
    // a text column takes any text
    f.grid->openCell(1, 1);
    QGuiApplication::clipboard()->setText("1e400");
    f.grid->editor()->paste();
    QCOMPARE(f.grid->TextMatrix(1, 1), QString("1e400"));
}

// However the box over a figure cell is opened or clicked, it holds the cell's whole
// text selected, so what is typed replaces the figure: a double-click whose second
// click reached the open box once selected the word under it ("40" of "40.00", or its
// point), and 3.5 typed read 35.00 or 403.500. The mouse reaches the widget under the
// pointer as a real one does: the first click of a double-click lands on the cell,
// the second on the box that opened over it.
void TstFlexGrid::clickedBoxHoldsWholeText_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<int>("at");  // the character under the pointer
    QTest::addColumn<QString>("how");
    const std::pair<const char*, int> places[] = {{"40.00", 0}, {"40.00", 2}, {"100.50", 1}, {"100.50", 3}};
    for (const auto& [figure, at] : places)
        for (const char* how : {"double-click on the cell", "click, then double-click on the box",
                                "double-click on the open box", "click on the open box"})
            QTest::addRow("%s at %d, %s", figure, at, how) << QString::fromLatin1(figure) << at << QString::fromLatin1(how);
}

void TstFlexGrid::clickedBoxHoldsWholeText()
{
    QFETCH(QString, figure);
    QFETCH(int, at);
    QFETCH(QString, how);
    Form f("plain");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.load(QStringLiteral("1|Alpha|x|%1||7").arg(figure));
    QTableWidget* t = f.grid->table();
    QLineEdit* box = f.grid->editor();
    // Where the character stands: found in the box laid over the cell, then the box shut.
    f.grid->openCell(1, 3);
    const int y = box->height() / 2;
    int x = 0;
    while (x < box->width() && box->cursorPositionAt(QPoint(x, y)) <= at)
        ++x;
    QVERIFY2(x < box->width(), "the character is not in the box");
    const QPoint inWindow = box->mapTo(&f.window, QPoint(x - 1, y));  // on its left half
    if (how.contains(QLatin1String("open box"))) {
        QTest::keyClick(box, Qt::Key_End);  // the caret moved away from the selection
    } else {
        f.grid->hideEditor();
        t->setFocus();
    }
    if (how == QLatin1String("double-click on the cell") || how == QLatin1String("double-click on the open box")) {
        QTest::mouseDClick(f.window.windowHandle(), Qt::LeftButton, {}, inWindow);
    } else if (how == QLatin1String("click on the open box")) {
        QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, inWindow);
    } else {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->viewport()->mapFrom(&f.window, inWindow));
        QVERIFY(f.grid->isEditorVisible());
        QTest::mouseDClick(box, Qt::LeftButton, {}, box->mapFrom(&f.window, inWindow));
    }
    QVERIFY(f.grid->isEditorVisible());
    QCOMPARE(f.grid->Col(), 3);
    QCOMPARE(box->selectedText(), figure);
    QTest::keyClicks(box, QStringLiteral("3.5"));
    QCOMPARE(f.grid->TextMatrix(1, 3), QString("3.5"));
}

// ---- clsProd's grid checks --------------------------------------------------------------

namespace {
FlexGrid* gridOf(const QStringList& rows, int cols = 3)
{
    auto* g = new FlexGrid;
    g->setCols(cols);
    for (const QString& r : rows)
        g->addRow(r.split('|'));
    return g;
}
} // namespace

void TstFlexGrid::duplicateCheck_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::newRow("rows 2 and 4") << QStringList{"1|A", "2|B", "3|C", "4|B "} << false
                                  << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 2 and  4";
    QTest::newRow("first pair from the top") << QStringList{"1|X", "2|Y", "3|Y", "4|X"} << false
                                             << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  4";
    QTest::newRow("two empty cells") << QStringList{"1|", "2|A", "3| "} << false
                                     << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  3";
    QTest::newRow("case counts") << QStringList{"1|a", "2|A"} << true << "";
    QTest::newRow("no rows") << QStringList{} << true << "";
}

void TstFlexGrid::duplicateCheck()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    ScriptedMessages msgs;
    session().msgtxt = "Screen title";
    std::unique_ptr<FlexGrid> g(gridOf(rows));
    QCOMPARE(msf_check_valid_itm(g.get(), 1, "Part No./ Items"), ok);
    if (ok) {
        QVERIFY(msgs.shown().isEmpty());
    } else {
        QCOMPARE(msgs.shown().size(), 1);
        QCOMPARE(msgs.lastText(), message);
        QCOMPARE(msgs.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(msgs.shown().last().title, appTitle());
    }
}

void TstFlexGrid::rowQtyChecks()
{
    ScriptedMessages msgs;
    session().msgtxt = "Sales";
    // columns: 0 no, 1 qty, 2 limit
    std::unique_ptr<FlexGrid> g(gridOf({"1|5|10", "2|30|25", "3|13|12.5", "4|1|1"}));
    g->setCellLimitMark(3, 2, true);
    g->setCellLimitMark(4, 2, true);
    g->setRow(1);
    g->setCol(0);
    // row 2 exceeds a limit that is not marked: ignored
    QVERIFY(!msf_RowQty_OK_if_red(g.get(), 1, 2));
    QCOMPARE(msgs.lastText(), QString("In Row: 3 , Qty should not be greater than 12.5"));
    QCOMPARE(msgs.shown().last().title, QString("Sales"));
    QCOMPARE(msgs.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(g->Row(), 3); // the check walks the current cell
    QCOMPARE(g->Col(), 2);
    // every row counts for the stock/order check, which leaves the current cell alone
    g->setRow(1);
    g->setCol(0);
    QVERIFY(!msf_RowQty_OK_with_StockPO(g.get(), 1, 2));
    QCOMPARE(msgs.lastText(), QString("In Row: 2 , Qty should not be greater than 25"));
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->Col(), 0);
    // a quantity that is not a number is refused, never read as its leading number
    msgs.clear();
    g->setTextMatrix(2, 1, "25 Nos");
    QVERIFY(!msf_RowQty_OK_with_StockPO(g.get(), 1, 2));
    QCOMPARE(msgs.lastText(), QString("In Row: 2 , Qty: \"25 Nos\" is not a number."));
    // equal quantities pass
    msgs.clear();
    g->setTextMatrix(2, 1, "25");
    g->setTextMatrix(3, 1, "12.5");
    QVERIFY(msf_RowQty_OK_with_StockPO(g.get(), 1, 2));
    QVERIFY(msf_RowQty_OK_if_red(g.get(), 1, 2));
    QVERIFY(msgs.shown().isEmpty());
    // 0.1 + 0.2 style fractions compare exactly
    g->setTextMatrix(4, 1, "0.3");
    g->setTextMatrix(4, 2, "0.30");
    QVERIFY(msf_RowQty_OK_if_red(g.get(), 1, 2));
}

void TstFlexGrid::blockSum_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("r1");
    QTest::addColumn<int>("r2");
    QTest::addColumn<int>("c1");
    QTest::addColumn<int>("c2");
    QTest::addColumn<QString>("text");
    const QString x = QString(QChar(0x00D7));
    QTest::newRow("nothing") << QStringList{"|", "|"} << 1 << 2 << 0 << 0 << "Sum : ZERO";
    QTest::newRow("two decimals") << QStringList{"12.5|"} << 1 << 1 << 0 << 0 << "Sum : 12.50";
    QTest::newRow("one column") << QStringList{"1.5|", "2.25|"} << 1 << 2 << 0 << 0 << "Sum : 3.75";
    QTest::newRow("rows given upwards") << QStringList{"1.5|", "2.25|"} << 2 << 1 << 0 << 0 << "Sum : 3.75";
    QTest::newRow("texts that are not numbers add nothing")
        << QStringList{"5 kg|", "abc|", "-2|", "1,000|"} << 1 << 4 << 0 << 0 << "Sum : 998.00";
    QTest::newRow("quantity times rate") << QStringList{"2|10", "3|20"} << 1 << 2 << 0 << 1
                                         << "Sum : 35.00\r\n(C1 " + x + " C2): 80";
    QTest::newRow("columns given backwards") << QStringList{"2|10", "3|20"} << 1 << 2 << 1 << 0
                                             << "Sum : 35.00\r\n(C1 " + x + " C2): 80";
    QTest::newRow("product keeps its decimals") << QStringList{"1.5|2.25"} << 1 << 1 << 0 << 1
                                                << "Sum : 3.75\r\n(C1 " + x + " C2): 3.375";
    QTest::newRow("product zero: one line") << QStringList{"4|", "|6"} << 1 << 2 << 0 << 1 << "Sum : 10.00";
    QTest::newRow("half to even, down") << QStringList{"0.125|"} << 1 << 1 << 0 << 0 << "Sum : 0.12";
    QTest::newRow("half to even, up") << QStringList{"0.135|"} << 1 << 1 << 0 << 0 << "Sum : 0.14";
    QTest::newRow("three columns: no product") << QStringList{"1|2|3"} << 1 << 1 << 0 << 2 << "Sum : 6.00";
}

void TstFlexGrid::blockSum()
{
    QFETCH(QStringList, rows);
    QFETCH(int, r1);
    QFETCH(int, r2);
    QFETCH(int, c1);
    QFETCH(int, c2);
    QFETCH(QString, text);
    std::unique_ptr<FlexGrid> g(gridOf(rows));
    QCOMPARE(get_total_for_user_req(g.get(), r1, r2, c1, c2), text);
}

void TstFlexGrid::blockSumSignal()
{
    Form f("plain");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.grid->setEditable(false);
    f.grid->setBlockSumEnabled(true);
    f.load("1|A||2||10;2|B||3||20");
    QSignalSpy sum(f.grid, &FlexGrid::blockSumChanged);
    auto* vp = f.grid->table()->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, f.grid->cellRect(1, 3).center());
    QMouseEvent move(QEvent::MouseMove, f.grid->cellRect(2, 5).center(), vp->mapToGlobal(f.grid->cellRect(2, 5).center()),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, f.grid->cellRect(2, 5).center());
    QCOMPARE(sum.count(), 1);
    // columns 3 to 5 (the hidden column between counts nothing)
    QCOMPARE(sum.last().at(4).toString(), QString("Sum : 35.00"));
}

void TstFlexGrid::twoHeadingRows()
{
    Form f("plain");
    FlexGrid& g = *f.grid;
    g.clearData();
    g.setFixedRows(2);
    g.setTextMatrix(0, 1, "Start Date");
    g.setTextMatrix(1, 1, "(A)");
    QCOMPARE(g.firstDataRow(), 2);
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(g.TextMatrix(0, 1), QString("Start Date"));
    QCOMPARE(g.TextMatrix(1, 1), QString("(A)"));
    QCOMPARE(g.table()->horizontalHeaderItem(1)->text(), QString("Start Date\n(A)"));
    // a click on a grid without data rows starts row 2, the first data row
    g.clickCell(0, 1);
    QCOMPARE(g.Rows(), 3);
    QVERIFY(g.isEditorVisible());
    QCOMPARE(g.Row(), 2);
    QTest::keyClicks(g.editor(), "Bolt");
    QCOMPARE(g.TextMatrix(2, 1), QString("Bolt"));
    QCOMPARE(g.TextMatrix(1, 1), QString("(A)"));
    g.addRow({"2", "Nut"});
    QCOMPARE(g.clip(2, 1, 3, 1), QString("Bolt\rNut"));
    g.setClip(2, 1, QString("X\rY"));
    QCOMPARE(g.TextMatrix(3, 1), QString("Y"));
    QCOMPARE(g.TextMatrix(1, 1), QString("(A)"));
    // back to one heading row: the first row's texts stay the heading, the data rows
    // keep theirs
    g.setFixedRows(1);
    QCOMPARE(g.TextMatrix(0, 1), QString("Start Date"));
    QCOMPARE(g.firstDataRow(), 1);
    QCOMPARE(g.TextMatrix(1, 1), QString("X"));
    QCOMPARE(g.TextMatrix(2, 1), QString("Y"));
}

void TstFlexGrid::releasedBlockWithoutSums()
{
    Form f("plain");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.grid->setEditable(false);
    f.load("1|A||2||10;2|B||3||20;3|C||4||30");
    QSignalSpy sum(f.grid, &FlexGrid::blockSumChanged);
    QSignalSpy released(f.grid, &FlexGrid::selectionReleased);
    auto* vp = f.grid->table()->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, f.grid->cellRect(3, 5).center());
    QMouseEvent move(QEvent::MouseMove, f.grid->cellRect(2, 3).center(), vp->mapToGlobal(f.grid->cellRect(2, 3).center()),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, f.grid->cellRect(2, 3).center());
    QCOMPARE(sum.count(), 0); // block sums are off
    QCOMPARE(released.count(), 1);
    // dragged upwards and leftwards: the block still runs from its top left
    QCOMPARE(released.last(), (QList<QVariant>{2, 3, 3, 5}));
}

void TstFlexGrid::freeMergeSkipsHiddenRows()
{
    // Groups of an item row and two detail rows; column 1 joins the details' common
    // total. With the details hidden, an item row whose text equals the hidden
    // total above must still show: a span may not start on a hidden row.
    FlexGrid g;
    g.setCols(3);
    g.addRow({"Bolt", "5.00", ""});
    g.addRow({"Mfg", "5.00", "2"});
    g.addRow({"Lab", "5.00", "3"});
    g.addRow({"Nut", "5.00", ""});
    g.addRow({"Mfg", "", ""});
    g.addRow({"Lab", "", ""});
    g.setMergeCols({1}, false);
    g.refreshMerges();
    auto* t = g.table();
    QCOMPARE(t->rowSpan(0, 1), 4); // all shown: the equal texts join freely
    for (int r : {2, 3, 5, 6})
        g.setRowHeight(r, 0);
    g.refreshMerges();
    QCOMPARE(t->rowSpan(0, 1), 1);
    QCOMPARE(t->rowSpan(1, 1), 1);
    QCOMPARE(t->rowSpan(3, 1), 1);
    QVERIFY(!t->isRowHidden(3));
    for (int r : {2, 3})
        g.setRowHeight(r, 20);
    g.refreshMerges();
    QCOMPARE(t->rowSpan(0, 1), 4); // shown again, they join again
}

void TstFlexGrid::helpPages()
{
    QTemporaryDir dir;
    ProgramFolder::setRoot(dir.path());
    ScriptedMessages msgs;
    session().msgtxt = "KVT";
    // no Help folder
    show_help("MasMisc.htm");
    QCOMPARE(msgs.lastText(), QString("Help files are not installed!!!"));
    QCOMPARE(msgs.shown().last().icon, MsgIcon::Information);
    QCOMPARE(msgs.shown().last().title, QString("KVT"));
    QVERIFY(QDir().mkpath(ProgramFolder::help()));
    QFile secret(dir.filePath("secret.htm"));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("<p>outside</p>");
    secret.close();
    QFile page(ProgramFolder::help() + "/MasMisc.htm");
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Company settings</h1></body></html>");
    page.close();
    // missing page, and names reaching outside the folder
    for (const QString& bad : {QString("NoSuch.htm"), QString("../secret.htm"), QString("..\\secret.htm"),
                               dir.filePath("secret.htm"), QString(), QString("sub/../MasMisc.htm")}) {
        msgs.clear();
        show_help(bad);
        QCOMPARE(msgs.shown().size(), 1);
        QCOMPARE(msgs.lastText(), QString("Help files are not installed!!!"));
    }
    QVERIFY(!HelpWindow::current());
    msgs.clear();
    show_help("MasMisc.htm");
    QVERIFY(msgs.shown().isEmpty());
    QVERIFY(HelpWindow::current());
    QCOMPARE(QFileInfo(HelpWindow::current()->pagePath()).fileName(), QString("MasMisc.htm"));
    QVERIFY(HelpWindow::current()->browser()->toPlainText().contains("Company settings"));
    delete HelpWindow::current();
}

void TstFlexGrid::screenshot()
{
    // The sample picture of the grid: set VELTO_GRID_SHOT to a file name to write it.
    const QString out = qEnvironmentVariable("VELTO_GRID_SHOT");
    if (out.isEmpty())
        QSKIP("VELTO_GRID_SHOT not set");
    Form f("plain");
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.grid->setFrozenCols(1);
    f.load("1|Alpha|Alpha casting|5||120;2|Beta|Beta bracket|2.5||80;3|Bolt M6|Hex bolt M6|100||3");
    f.grid->setCellLimitMark(2, 3, true);
    f.grid->openCell(3, 1);
    QTest::keyClick(f.grid->editor(), Qt::Key_Down);
    QTest::keyClicks(f.grid->editor(), "bo");
    QVERIFY(f.grid->isPickListShown());
    QCOMPARE(f.list->currentRow(), 2);
    QVERIFY(f.window.grab().save(out));
}

QTEST_MAIN(TstFlexGrid)
#include "tst_flexgrid.moc"
