/*
 * Shows stock positions in a grid that is filled in one of two ways: by choosing store, category
 * and item in turn, each choice feeding the next list, or by ticking the box that lists everything
 * in stock. Both ways read through StockPosition and build their lines with lineCells. The radio
 * buttons then hide lines by giving them no height, while the search removes lines until the list
 * is built again. The combo boxes and the tick box change one another, so m_loading is held true
 * during such changes to keep their signals from running the handlers again.
 */
#include "stock/screens/frmstock.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/flexgridsource.h"
#include "stock/screens/frmstockdetails.h"
#include "stock/screens/inventoryscreens.h"
#include "stock/stockposition.h"
#include "core/ui/windowplace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velto {

using namespace stock;

namespace {

// The grid's column numbers. The format string, the widths in the constructor and the cells from
// lineCells follow the same order, so a column added or moved must change in all of them.
enum { CSl = 0, CCode = 1, CName = 2, CQty = 3, CValue = 4, CRol = 5, CUnit = 6, COrder = 7, CRack = 8 };
const QColor FoundColor(240, 252, 255);  // a very light blue

// Auto-default is off so that Enter pressed in another field of a dialog is not taken as a click
// on this button; Enter in the search box is handled by eventFilter.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    return b;
}

// Makes the nine cells of one line in the order of the column numbers, with n as the serial
// number. When there is no quantity to order the cell is left empty.
QStringList lineCells(int n, const PositionRow& r)
{
    const std::optional<Decimal> order = r.toOrder();
    return {QString::number(n),
            r.code,
            r.name,
            r.shownQty().toPlainString(),
            r.shownValue().toPlainString(),
            r.rol.toPlainString(),
            r.unit,
            order ? order->toPlainString() : QString(),
            r.rack};
}

} // namespace

frmStock::frmStock(QWidget* parent) : ScreenBase(QStringLiteral("frmStock"), QStringLiteral("mnustock"), parent)
{
    setWindowTitle(QStringLiteral("INVENTORY - Stock Position"));
    setHelpPage(QStringLiteral("TransInvStock.htm"));
    auto* root = new QVBoxLayout(this);

    auto* choices = new QHBoxLayout;
    auto frameOf = [this](const QString& caption, QWidget* w) {
        auto* g = new QGroupBox(caption, this);
        auto* l = new QVBoxLayout(g);
        l->addWidget(w);
        return g;
    };
    cmbStore = new QComboBox(this);
    cmbStore->setObjectName(QStringLiteral("cmbStore"));
    cmbcatgry = new QComboBox(this);
    cmbcatgry->setObjectName(QStringLiteral("cmbcatgry"));
    cmbItem = new QComboBox(this);
    cmbItem->setObjectName(QStringLiteral("cmbItem"));
    for (QComboBox* c : {cmbStore, cmbcatgry, cmbItem})
        c->setMinimumWidth(170);
    choices->addWidget(frameOf(QStringLiteral("Stores/ Warehouses"), cmbStore));
    choices->addWidget(frameOf(QStringLiteral("Category"), cmbcatgry));
    choices->addWidget(frameOf(QStringLiteral("Item Code/Part No"), cmbItem));
    chkShowAll = new QCheckBox(QStringLiteral("Show all Items In Stock"), this);
    chkShowAll->setObjectName(QStringLiteral("chkShowAll"));
    choices->addWidget(chkShowAll);
    choices->addStretch();
    root->addLayout(choices);

    fraShow = new QGroupBox(QStringLiteral("Show"), this);
    fraShow->setObjectName(QStringLiteral("fraShow"));
    auto* sl = new QHBoxLayout(fraShow);
    optAllStocks = new QRadioButton(QStringLiteral("All items "), fraShow);
    optAllStocks->setObjectName(QStringLiteral("optAllStocks"));
    optAvailStocks = new QRadioButton(QStringLiteral("Items In Stock "), fraShow);
    optAvailStocks->setObjectName(QStringLiteral("optAvailStocks"));
    optROLStocks = new QRadioButton(QStringLiteral("Items to be Ordered"), fraShow);
    optROLStocks->setObjectName(QStringLiteral("optROLStocks"));
    txtsrch = new QLineEdit(fraShow);
    txtsrch->setObjectName(QStringLiteral("txtsrch"));
    chkExact = new QCheckBox(QStringLiteral("Find Exact Match"), fraShow);
    chkExact->setObjectName(QStringLiteral("chkExact"));
    cmdSrch = button(fraShow, "cmdSrch", QStringLiteral("Search"));
    for (QWidget* w : std::initializer_list<QWidget*>{optAllStocks, optAvailStocks, optROLStocks, txtsrch, chkExact, cmdSrch})
        sl->addWidget(w);
    fraShow->hide();
    root->addWidget(fraShow);

    msflex = new FlexGrid(this);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setFormatString(QStringLiteral(
        " Sl.No  |Item Code / Part No.|   Item Name /Component Name| Qty On_Hand| Value in Rs.| ROL   | Unit  |To Order   |Rack  "));
    msflex->setEditable(false);
    for (int c : {CQty, CValue, CRol, COrder})
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    msflex->table()->horizontalHeader()->setMinimumHeight(40);
    msflex->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    msflex->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    const QList<int> widths{48, 170, 250, 100, 110, 70, 60, 90, 70};
    for (int c = 0; c < widths.size(); ++c)
        msflex->setColWidth(c, widths[c]);
    // The quantities as stored. Every text reads whole: where the view is short only
    // the item's name gives up width (never the code), and it takes the room of a
    // wider view.
    msflex->setColFigures({CQty, CRol, COrder}, FlexGrid::Figure::StoredQuantity);
    msflex->setColFigure(CValue, FlexGrid::Figure::Amount);
    msflex->setTextsFit(true);
    msflex->setGivingCols({CName});
    // Remembered here because setToOrderWidth sets the column to 0 to hide it and needs the
    // designed width to bring it back.
    m_toOrderWidth = msflex->designedWidth(COrder);
    root->addWidget(msflex, 1);

    auto* bottom = new QHBoxLayout;
    auto* hint = new QLabel(QStringLiteral("Press F5 Key --> Stock Details in ALL Stores"), this);
    hint->setObjectName(QStringLiteral("lblF5"));
    bottom->addWidget(hint);
    bottom->addStretch();
    cmdPrint = button(this, "cmdPrint", QStringLiteral("&Print"));
    cmdExit = button(this, "cmdExit", QStringLiteral("&Close"));
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdExit);
    root->addLayout(bottom);

    connect(cmbStore, &QComboBox::currentIndexChanged, this, [this] { storeChosen(); });
    connect(cmbcatgry, &QComboBox::currentIndexChanged, this, [this] { categoryChosen(); });
    connect(cmbItem, &QComboBox::currentIndexChanged, this, [this] { itemChosen(); });
    connect(chkShowAll, &QCheckBox::toggled, this, [this] { showAllChanged(); });
    // A change of choice fires toggled twice, once for the button going off and once for the one
    // going on; only the latter may act on the lines.
    connect(optAllStocks, &QRadioButton::toggled, this, [this](bool on) { if (on) ShowAllLines(); });
    connect(optAvailStocks, &QRadioButton::toggled, this, [this](bool on) { if (on) HideLinesWithZero(CQty); });
    connect(optROLStocks, &QRadioButton::toggled, this, [this](bool on) { if (on) HideLinesWithZero(COrder); });
    connect(cmdSrch, &QPushButton::clicked, this, [this] { cmdSrch_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    // Clicks above the first data row are ignored, so the current row that F5 relies on is not
    // moved onto a heading.
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int) {
        if (row >= msflex->firstDataRow())
            msflex->setRow(row);
    });
    // A double click on a cell sorts by its column just as one on the heading does; the row plays
    // no part.
    connect(msflex->table(), &QTableWidget::cellDoubleClicked, this, [this](int, int col) { msflex_DblClick(col); });
    connect(msflex->table()->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int col) { msflex_DblClick(col); });
    txtsrch->installEventFilter(this);
}

// Gives 0 both for "ALL" at index 0 and for no choice at index -1. A caller that must tell them
// apart has to look at the index, as ListAllItemsInStock does.
qint64 frmStock::chosenStoreId() const
{
    return cmbStore->currentIndex() > 0 ? cmbStore->currentData().toLongLong() : 0;
}

bool frmStock::allStores() const { return cmbStore->currentIndex() == 0; }

void frmStock::onLoad()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Adding the first entry to an empty combo box makes it current and fires its signal. The flag
    // keeps storeChosen out until the list is complete and the choice has been put back to none.
    m_loading = true;
    cmbStore->clear();
    QList<clsProd::ListRow> stores;
    prod().listRows(QStringLiteral("SELECT StoreId, StoreName FROM Stores ORDER BY StoreName"), {}, true, &stores);
    // "ALL" is added only when there is at least one store, so index 0 is "ALL" whenever the list
    // has entries, and the stores start at index 1.
    if (!stores.isEmpty()) {
        cmbStore->addItem(QStringLiteral("ALL"), 0);
        for (const auto& s : stores)
            cmbStore->addItem(s.text, s.data);
    }
    cmbStore->setCurrentIndex(-1);
    m_loading = false;
    m_sortCol = 1;
    m_ascending = true;
    clearGrid();
    // More than one entry means "ALL" and at least one store. The move from -1 to 1, made after
    // the flag is cleared, is a real change and so runs storeChosen.
    if (cmbStore->count() > 1)
        cmbStore->setCurrentIndex(1);  // the first store, which lists its categories
    cmdPrint->setEnabled(rightsValue() > rights::View);
    QGuiApplication::restoreOverrideCursor();
}

// The current row is reset along with the data, so that showStockDetails cannot take a row number
// left over from an earlier list.
void frmStock::clearGrid()
{
    msflex->clearData();
    msflex->setRow(-1);
}

// A new store makes the lists below it stale, so items, categories, the tick box and the grid are
// emptied before the categories of this store are read. The items stay empty until a category is
// chosen.
void frmStock::storeChosen()
{
    if (m_loading)
        return;
    m_loading = true;
    cmbItem->clear();
    cmbcatgry->clear();
    chkShowAll->setChecked(false);
    clearGrid();
    if (cmbStore->currentIndex() >= 0) {
        StockPosition pos(prod().dbconnection);
        if (!fillChoices(cmbcatgry, pos.categories(chosenStoreId()), false))
            errorTail(QStringLiteral("The categories could not be read"), -1);
    }
    m_loading = false;
}

// Fills the item list for the chosen store and category but shows no stock yet; the grid is
// emptied and waits for itemChosen. Losing the choice, index -1, is ignored, which happens when
// the list is cleared.
void frmStock::categoryChosen()
{
    if (m_loading || cmbcatgry->currentIndex() < 0)
        return;
    m_loading = true;
    chkShowAll->setChecked(false);
    fraShow->hide();
    cmbItem->clear();
    if (cmbStore->currentIndex() >= 0) {
        StockPosition pos(prod().dbconnection);
        if (!fillChoices(cmbItem, pos.items(chosenStoreId(), cmbcatgry->currentData().toInt()), true))
            errorTail(QStringLiteral("The items could not be read"), -1);
    }
    clearGrid();
    m_loading = false;
    cmbItem->setFocus();
}

// Shows the stock for the chosen item, or for the whole category when index 0 is chosen. Only the
// whole category gets the filters and the search; the radio buttons are enabled again here because
// showAllChanged disables them.
void frmStock::itemChosen()
{
    if (m_loading || cmbItem->currentIndex() < 0)
        return;
    // Unticking the box would run showAllChanged, which clears the grid; the flag prevents that.
    m_loading = true;
    chkShowAll->setChecked(false);
    m_loading = false;
    if (cmbcatgry->currentIndex() < 0) {
        fraShow->hide();
        msgStop(QStringLiteral("Please select a Category....."), messageBoxTitle());
        cmbcatgry->setFocus();
        return;
    }
    ShowStockOfSelection();
    setToOrderWidth();
    if (cmbItem->currentIndex() == 0) {
        for (QRadioButton* o : {optAllStocks, optAvailStocks, optROLStocks})
            o->setEnabled(true);
        fraShow->show();
    } else {
        fraShow->hide();
    }
}

void frmStock::ShowStockOfSelection()
{
    clearGrid();
    const bool all = cmbItem->currentIndex() == 0;
    if (all) {
        // The new list starts unfiltered. The blocker keeps the button from running ShowAllLines
        // on a grid that is still empty; the other buttons going off have no effect, as their
        // handlers act only on being switched on.
        const QSignalBlocker quiet(optAllStocks);
        optAllStocks->setChecked(true);
    }
    StockPosition pos(prod().dbconnection);
    // One grouped query for the whole list.
    const auto rows = pos.ofCategory(chosenStoreId(), cmbcatgry->currentData().toInt(),
                                     all ? 0 : cmbItem->currentData().toLongLong());
    if (!rows) {
        errorTail(QStringLiteral("The stock could not be read"), -1);
        return;
    }
    // The lines follow the item list and not the query, so an item the query did not return still
    // gets a line, made from a default PositionRow with the code from the list.
    QHash<qint64, PositionRow> byItem;
    for (const PositionRow& r : *rows)
        byItem.insert(r.itemId, r);
    int n = 0;
    for (int i = all ? 1 : cmbItem->currentIndex(); i < (all ? cmbItem->count() : cmbItem->currentIndex() + 1); ++i) {
        const qint64 id = cmbItem->itemData(i).toLongLong();
        PositionRow r = byItem.value(id);
        r.code = cmbItem->itemText(i);
        msflex->addRow(lineCells(++n, r));
    }
}

// Unticking just empties the grid. Ticking drops the item and category choices, as the list covers
// every category, and then reads the stock of the chosen store. With fewer than two lines there is
// nothing to narrow and the frame stays hidden; otherwise only the search part is usable.
void frmStock::showAllChanged()
{
    if (m_loading)
        return;
    if (!chkShowAll->isChecked()) {
        clearGrid();
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_loading = true;
    cmbItem->clear();
    cmbcatgry->setCurrentIndex(-1);
    m_loading = false;
    ListAllItemsInStock();
    setToOrderWidth();
    if (msflex->dataRowCount() < 2) {
        fraShow->hide();
    } else {
        for (QRadioButton* o : {optAllStocks, optAvailStocks, optROLStocks})
            o->setEnabled(false);
        fraShow->show();
    }
    QGuiApplication::restoreOverrideCursor();
}

void frmStock::ListAllItemsInStock()
{
    clearGrid();
    if (!chkShowAll->isChecked() || cmbStore->currentIndex() < 0)
        return;
    StockPosition pos(prod().dbconnection);
    const auto rows = pos.inStock(chosenStoreId());
    if (!rows) {
        errorTail(QStringLiteral("The stock could not be read"), -1);
        return;
    }
    int n = 0;
    for (const PositionRow& r : *rows)
        msflex->addRow(lineCells(++n, r));
}

void frmStock::setToOrderWidth()
{
    // One store of several: re-order levels are per item, not per store.
    const bool hide = !allStores() && cmbStore->count() > 2;
    msflex->setColWidth(COrder, hide ? 0 : m_toOrderWidth);
}

void frmStock::ShowAllLines()
{
    const int h = msflex->table()->verticalHeader()->defaultSectionSize();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        msflex->setRowHeight(r, h);
}

// Each line gets its height set anew, so a filter also undoes the one before it. A line with
// quantity 0 and 20 to order is hidden by the stock filter and comes back when the order filter is
// chosen.
void frmStock::HideLinesWithZero(int col)
{
    const int h = msflex->table()->verticalHeader()->defaultSectionSize();
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        msflex->setRowHeight(r, parseNumber(msflex->TextMatrix(r, col)).isZero() ? 0 : h);
}

void frmStock::cmdSrch_Click()
{
    const QString text = txtsrch->text().trimmed();
    if (text.isEmpty()) {
        msgWarn(QStringLiteral("No Search Text !!!"), messageBoxTitle());
        return;
    }
    if (msflex->dataRowCount() < 2)
        return;
    const bool exact = chkExact->isChecked();
    // Runs from the last line up, because removing a line shifts those below it and would make a
    // downward loop skip one. As removed lines are gone, a second search narrows the first: "bolt"
    // and then "steel" leaves the lines that match both.
    for (int r = msflex->lastRow(); r >= msflex->firstDataRow(); --r) {
        bool keep = false;
        for (int c = CCode; c <= CRack; ++c) {
            const QString cell = msflex->TextMatrix(r, c).trimmed();
            const bool match = exact ? cell.compare(text, Qt::CaseInsensitive) == 0 : cell.contains(text, Qt::CaseInsensitive);
            // A match in a hidden column does not count, since the user could not see why the line
            // was kept.
            if (!match || msflex->isColHidden(c))
                continue;
            msflex->setCellBackColor(r, c, FoundColor);
            keep = true;
            break;
        }
        if (!keep)
            msflex->removeRow(r);  // back only when the list is built again
    }
}

// The same column again turns the order round, another column starts ascending. As the state
// begins at column 1 ascending, a first double click on the item code sorts it descending.
void frmStock::msflex_DblClick(int col)
{
    if (col < 0 || col >= msflex->Cols())
        return;
    if (col == m_sortCol) {
        m_ascending = !m_ascending;
    } else {
        m_sortCol = col;
        m_ascending = true;
    }
    const bool numeric = col == CSl || col == CQty || col == CValue || col == CRol || col == COrder;
    msflex->sortRows(col, m_ascending, numeric ? FlexGrid::SortKind::Numeric : FlexGrid::SortKind::Generic);
}

void frmStock::cmdPrint_Click()
{
    // The rights are tested here as well as in onLoad, because this method is public and can be
    // called without the button.
    if (!cmdPrint->isEnabled() || rightsValue() <= rights::View)
        return;
    if (!msflex->hasDataRows()) {
        msgWarn(QStringLiteral("No data to Print..."), messageBoxTitle());
        return;
    }
    QString header = QStringLiteral("Stock statement as on ") + Clock::now().toString(QStringLiteral("dd/MM/yyyy hh:mm AP"))
                     + QLatin1Char('\n')
                     + (allStores() ? QStringLiteral("STORE: ") + cmbStore->currentText() + QStringLiteral(" STORES COMBINED")
                                    : cmbStore->currentText())
                     + QLatin1Char('\n');
    // The list of everything in stock has no category chosen, so the line is left out for it.
    if (!chkShowAll->isChecked())
        header += QStringLiteral("For the Category: ") + cmbcatgry->currentText();
    clsExcelPrint xl;
    xl.print_preview_XL(FlexGridSource(*msflex), false, header, prod().dbconnection);
    if (!xl.PrintPreview(this))
        msgWarn(QStringLiteral("Printer Error !!!"), messageBoxTitle());
}

// Opens the details only with "ALL" chosen and a current line within the data; a row of -1 after
// clearGrid is refused too. The store list starts at index 1 to leave out "ALL", and the dialog
// gets the item's code, not its id.
void frmStock::showStockDetails()
{
    if (!allStores()) {
        msgInfo(QStringLiteral("Store option should be ALL in order to view Details!!!"), messageBoxTitle());
        return;
    }
    const int row = msflex->Row();
    if (!msflex->hasDataRows() || row < msflex->firstDataRow() || row > msflex->lastRow()) {
        msgInfo(QStringLiteral("You have to select an Item from the displayed list to get Details!!!"), messageBoxTitle());
        return;
    }
    QList<ListEntry> stores;
    for (int i = 1; i < cmbStore->count(); ++i)
        stores.append({cmbStore->itemData(i).toLongLong(), cmbStore->itemText(i)});
    frmStockDetails details(prod().dbconnection, msflex->TextMatrix(row, CCode), stores, this);
    placeAt(&details, this, QPoint(60, 120));
    details.exec();
}

bool frmStock::functionKey(int key)
{
    if (key == Qt::Key_F5) {
        showStockDetails();
        return true;
    }
    return ScreenBase::functionKey(key);
}

// Enter in the search box starts the search while the button is visible. Returning true ends the
// key there, so that it does not go on to the box or the window.
bool frmStock::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtsrch && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && cmdSrch->isVisible()) {
            cmdSrch_Click();
            return true;
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
