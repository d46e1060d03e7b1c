/*
 * Issues tools from a store to a person and takes them back, fully or in part. The choices
 * cascade: store fills the categories, category fills the items, and item fills the stock grid,
 * whose selected line cmdSave_Click issues through ToolCrib. The lower grid lists the entries
 * still out; its selected line is what cmdDelete_Click returns and cmdPrint_Click prints. While
 * m_loading is set, the handlers for store, category, item and date do nothing, which lets the
 * code refill the boxes without setting off the cascade. Issue and Return are opened and closed
 * along the way, and both actions check their button again before acting.
 */
#include "stock/screens/frmtoolcrib.h"

#include "core/platform/appstate.h"
#include "core/platform/keymarks.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "stock/docsupport.h"
#include "stock/issuenoteprint.h"
#include "stock/screens/inventoryscreens.h"
#include "stock/stockposition.h"
#include "stock/toolcrib.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace velto {

using namespace stock;

namespace {

// Column 0 holds the line number in both grids. The item column carries the item code, and the
// queries and the issue use that text as the key.
enum { SCode = 1, SQty = 2 };
// Entry id and store id travel with the line in columns of zero width: cmdDelete_Click and
// cmdPrint_Click read the entry id from there.
enum { DTo = 1, DItem = 2, DQty = 3, DDate = 4, DEntry = 5, DStore = 6 };

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // An auto-default button in a dialog is pressed by Enter, while this screen uses Enter to step
    // from field to field.
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    return b;
}

void readOnlyRows(FlexGrid* g)
{
    g->setEditable(false);
    g->setTextsFit(true);  // a report: its texts read whole
    g->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->table()->setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace

frmToolCrib::frmToolCrib(QWidget* parent) : ScreenBase(QStringLiteral("frmToolCrib"), QStringLiteral("mnuToolCrib"), parent)
{
    setWindowTitle(QStringLiteral("INVENTORY - Tool Crib - Material Issue Note"));
    auto* root = new QVBoxLayout(this);

    auto* issue = new QGroupBox(QStringLiteral("INVENTORY - Tool Crib - Material Issue Note"), this);
    issue->setObjectName(QStringLiteral("fraIssue"));
    auto* il = new QGridLayout(issue);
    dtpStkIssue = new QDateEdit(issue);
    dtpStkIssue->setObjectName(QStringLiteral("dtpStkIssue"));
    dtpStkIssue->setCalendarPopup(true);
    dtpStkIssue->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpStkIssue->setMaximumWidth(160);
    cmbStore = new QComboBox(issue);
    cmbStore->setObjectName(QStringLiteral("cmbStore"));
    cmbcatgry = new QComboBox(issue);
    cmbcatgry->setObjectName(QStringLiteral("cmbcatgry"));
    cmbItem = new QComboBox(issue);
    cmbItem->setObjectName(QStringLiteral("cmbItem"));
    for (QComboBox* c : {cmbStore, cmbcatgry, cmbItem})
        c->setMinimumWidth(170);
    il->addWidget(new QLabel(QStringLiteral("Date"), issue), 0, 0);
    il->addWidget(dtpStkIssue, 0, 1);
    il->addWidget(new QLabel(QStringLiteral("Store"), issue), 0, 2);
    il->addWidget(cmbStore, 0, 3);
    il->addWidget(new QLabel(QStringLiteral("Category"), issue), 1, 0);
    il->addWidget(cmbcatgry, 1, 1);
    il->addWidget(new QLabel(QStringLiteral("Item"), issue), 1, 2);
    il->addWidget(cmbItem, 1, 3);

    auto* stockFrame = new QGroupBox(QStringLiteral("Stock Position"), issue);
    auto* sl = new QVBoxLayout(stockFrame);
    msflex = new FlexGrid(stockFrame);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setFormatString(QStringLiteral(" Sl.No  |           Item                        |   Qty  "));
    msflex->setColAlignment(SQty, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigure(SQty, FlexGrid::Figure::StoredQuantity);
    readOnlyRows(msflex);
    sl->addWidget(msflex);
    lblUnit = new QLabel(stockFrame);
    lblUnit->setObjectName(QStringLiteral("lblUnit"));
    sl->addWidget(lblUnit);
    il->addWidget(stockFrame, 2, 0, 4, 2);
    stockFrame->setMinimumHeight(190);
    il->setColumnStretch(1, 3);
    il->setColumnStretch(3, 2);
    for (int c = 0; c < 3; ++c)
        msflex->setColWidth(c, QList<int>{50, 230, 100}[c]);

    txtIssQty = new QLineEdit(issue);
    txtIssQty->setObjectName(QStringLiteral("txtIssQty"));
    txtIssQty->setMaxLength(10);
    keepFigureWhole(txtIssQty, Figure::Quantity);
    txtIssuedpers = new QLineEdit(issue);
    txtIssuedpers->setObjectName(QStringLiteral("txtIssuedpers"));
    txtIssuedpers->setMaxLength(50);
    txtDesc = new QPlainTextEdit(issue);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setMaximumHeight(60);
    cmdSave = button(issue, "cmdSave", QStringLiteral("&Issue"));
    il->addWidget(new QLabel(QStringLiteral("Issue Quantity"), issue), 2, 2);
    il->addWidget(txtIssQty, 2, 3);
    il->addWidget(new QLabel(QStringLiteral("Issued To"), issue), 3, 2);
    il->addWidget(txtIssuedpers, 3, 3);
    il->addWidget(new QLabel(QStringLiteral("* Description"), issue), 4, 2);
    il->addWidget(txtDesc, 4, 3);
    il->addWidget(cmdSave, 5, 3, Qt::AlignRight);
    root->addWidget(issue);

    auto* ret = new QGroupBox(QStringLiteral("Tool Crib - Return Note"), this);
    ret->setObjectName(QStringLiteral("fraReturn"));
    auto* rl = new QGridLayout(ret);
    lbIssue = new QLabel(ret);
    lbIssue->setObjectName(QStringLiteral("lbIssue"));
    rl->addWidget(lbIssue, 0, 0, 1, 2);
    msflexdata = new FlexGrid(ret);
    msflexdata->setObjectName(QStringLiteral("msflexdata"));
    msflexdata->setFormatString(QStringLiteral(
        " Sl.No  |   Issued To                  | Item                                   |  Qty Issued  | Date Issued   |EntryID   |StoreId"));
    msflexdata->setColAlignment(DQty, Qt::AlignRight | Qt::AlignVCenter);
    msflexdata->setColFigure(DQty, FlexGrid::Figure::StoredQuantity);
    msflexdata->setColWidth(DEntry, 0);
    msflexdata->setColWidth(DStore, 0);
    readOnlyRows(msflexdata);
    rl->addWidget(msflexdata, 1, 0, 4, 1);
    rl->setColumnStretch(0, 3);
    rl->setColumnStretch(1, 2);
    // Stops at column 4, so the zero widths given to the entry and store ids above stay in force.
    for (int c = 0; c < 5; ++c)
        msflexdata->setColWidth(c, QList<int>{50, 160, 150, 90, 100}[c]);
    txtReturned = new QLineEdit(ret);
    txtReturned->setObjectName(QStringLiteral("txtReturned"));
    txtReturned->setMaxLength(10);
    keepFigureWhole(txtReturned, Figure::Quantity);
    txtRetnRem = new QPlainTextEdit(ret);
    txtRetnRem->setObjectName(QStringLiteral("txtRetnRem"));
    txtRetnRem->setMaximumHeight(60);
    auto* rf = new QGridLayout;
    rf->addWidget(new QLabel(QStringLiteral("Returned Quantity"), ret), 0, 0);
    rf->addWidget(txtReturned, 0, 1);
    rf->addWidget(new QLabel(QStringLiteral("* Remarks"), ret), 1, 0);
    rf->addWidget(txtRetnRem, 1, 1);
    rl->addLayout(rf, 1, 1);
    cmdDelete = button(ret, "cmdDelete", QStringLiteral("&Return"));
    rl->addWidget(cmdDelete, 2, 1, Qt::AlignRight);
    root->addWidget(ret, 1);

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    cmdPrint = button(this, "cmdPrint", QStringLiteral("&Printer"));
    cmdExit = button(this, "cmdExit", QStringLiteral("&CLOSE"));
    commands->addWidget(cmdPrint);
    commands->addWidget(cmdExit);
    root->addLayout(commands);

    // Holds the proposed entry id, filled by msflex_Click. The issue does not read it; the id that
    // counts is the one returned with the outcome.
    txtid = new QLineEdit(this);
    txtid->setObjectName(QStringLiteral("txtid"));
    txtid->hide();

    KeyFilterOptions keys;
    // Enter is left to eventFilter, which has its own order of fields.
    keys.enterMovesFocus = false;
    DecimalKeyFilter::install(txtIssQty, keys);
    DecimalKeyFilter::install(txtReturned, keys);
    for (QWidget* w : std::initializer_list<QWidget*>{txtIssQty, txtIssuedpers, txtDesc, txtReturned, txtRetnRem, cmbStore, dtpStkIssue})
        w->installEventFilter(this);
    // Mouse events of a table arrive at its viewport, so a filter on the table itself would miss
    // the presses and releases that oneRowRule needs.
    for (FlexGrid* g : {msflex, msflexdata})
        g->table()->viewport()->installEventFilter(this);

    connect(cmbStore, &QComboBox::currentIndexChanged, this, [this] { storeChosen(); });
    connect(cmbcatgry, &QComboBox::currentIndexChanged, this, [this] { categoryChosen(); });
    connect(cmbItem, &QComboBox::currentIndexChanged, this, [this] { itemChosen(); });
    // A date before today closes Issue. Going back to today does not open it by itself; that takes
    // another pass through msflex_Click. The list is read again on any change, which also closes
    // Return.
    connect(dtpStkIssue, &QDateEdit::dateChanged, this, [this] {
        if (m_loading)
            return;
        if (dtpStkIssue->date() < Clock::today())
            cmdSave->setEnabled(false);
        LoadIssuedTools();
    });
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int) { msflex_Click(row); });
    connect(msflexdata, &FlexGrid::clicked, this, [this](int row, int) { msflexdata_Click(row); });
    // Typing a quantity can open Return again after LoadIssuedTools has closed it.
    connect(txtReturned, &QLineEdit::textChanged, this, [this] { setReturnByRule(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
}

void frmToolCrib::onLoad()
{
    // Setting the date below would otherwise run the date handler and load the list once more than
    // needed; LoadIssuedTools is called once, after the flag is lowered.
    m_loading = true;
    lbIssue->setText(QStringLiteral("Materials Issued As On ") + Clock::today().toString(QStringLiteral("dd/MM/yyyy")));
    dtpStkIssue->setMaximumDate(Clock::today());
    dtpStkIssue->setDate(Clock::today());
    {
        const QSignalBlocker quiet(cmbStore);
        load_combo(prod(), cmbStore, QStringLiteral("SELECT StoreId, StoreName FROM Stores WHERE CanIssue = 1 ORDER BY StoreId"));
        cmbStore->setCurrentIndex(-1);  // no store is preselected
    }
    msflex->clearData();
    msflexdata->clearData();
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
    m_loading = false;
    LoadIssuedTools();
    cmdPrint->setEnabled(rightsValue() > rights::View);
}

// Zero stands for no store chosen, and the callers test for it before they query or issue.
qint64 frmToolCrib::storeId() const { return cmbStore->currentIndex() >= 0 ? cmbStore->currentData().toLongLong() : 0; }

bool frmToolCrib::dateIsToday() const { return dtpStkIssue->date() == Clock::today(); }

// Looks at rights, date and whether the list has lines, not at the selected line or the quantity;
// cmdDelete_Click checks those two when the button is pressed.
void frmToolCrib::setReturnByRule()
{
    cmdDelete->setEnabled(rightsValue() > rights::View && dateIsToday() && msflexdata->hasDataRows());
}

// Issue is closed along with the grid, since no stock line is left to issue from.
void frmToolCrib::clearStockGrid()
{
    msflex->clearData();
    msflex->table()->clearSelection();
    cmdSave->setEnabled(false);
}

void frmToolCrib::storeChosen()
{
    if (m_loading)
        return;
    // Clearing the two boxes changes their index. Without the flag, emptying the item box would
    // run itemChosen and bring up its request to select a category or an item.
    m_loading = true;
    cmbcatgry->clear();
    cmbItem->clear();
    clearStockGrid();
    if (storeId() > 0) {
        StockPosition pos(prod().dbconnection);
        if (!fillChoices(cmbcatgry, pos.categories(storeId()), false))
            errorTail(QStringLiteral("The categories could not be read"), -1);
    }
    m_loading = false;
}

void frmToolCrib::categoryChosen()
{
    if (m_loading)
        return;
    cmdSave->setEnabled(false);
    if (cmbcatgry->currentIndex() < 0)
        return;
    // Keeps itemChosen quiet while the item box is cleared and refilled. The old stock lines go as
    // well, as they belong to the previous category.
    m_loading = true;
    cmbItem->clear();
    StockPosition pos(prod().dbconnection);
    // The category's items that are not hidden and have a lot in any store.
    if (!fillChoices(cmbItem, pos.items(0, cmbcatgry->currentData().toInt(), true), true))
        errorTail(QStringLiteral("The items could not be read"), -1);
    clearStockGrid();
    m_loading = false;
    cmbItem->setFocus();
}

// Reads the stock of the choice and selects its first line, as if the user had clicked it. It also
// runs after an issue, to show the figures left in the store.
void frmToolCrib::itemChosen()
{
    if (m_loading)
        return;
    cmdSave->setEnabled(false);
    if (cmbcatgry->currentIndex() < 0) {
        msgStop(QStringLiteral("Please select a Category....."), messageBoxTitle());
        cmbcatgry->setFocus();
        return;
    }
    if (cmbItem->currentIndex() < 0) {
        msgStop(QStringLiteral("Please select an Item....."), messageBoxTitle());
        cmbItem->setFocus();
        return;
    }
    LoadStockPosition();
    if (msflex->hasDataRows())
        msflex_Click(msflex->firstDataRow());
    // Has to come after msflex_Click, which opens Issue by rights alone; placed earlier, this
    // would be undone for a past date.
    if (dtpStkIssue->date() < Clock::today())
        cmdSave->setEnabled(false);
}

void frmToolCrib::LoadStockPosition()
{
    msflex->clearData();
    const qint64 store = storeId();
    StockPosition pos(prod().dbconnection);
    // One grouped query for the category's figures in the store; items without lots
    // there show 0.
    QHash<qint64, Decimal> inStore;
    if (store > 0)
        for (const PositionRow& r : pos.ofCategory(store, cmbcatgry->currentData().toInt()).value_or(QList<PositionRow>()))
            inStore.insert(r.itemId, r.qty);
    int n = 0;
    auto add = [&](int index) {
        const qint64 item = cmbItem->itemData(index).toLongLong();
        msflex->addRow({QString::number(++n), cmbItem->itemText(index), inStore.value(item).toPlainString()});
    };
    // Entry 0 of the item box stands for the whole category, so the real items start at 1. A box
    // of four entries with the first one chosen gives three stock lines.
    if (cmbItem->currentIndex() == 0) {
        for (int i = 1; i < cmbItem->count(); ++i)
            add(i);
    } else {
        add(cmbItem->currentIndex());
    }
}

// Makes a stock line the current one and prepares the entry fields for it. The fields of both
// notes are emptied except the return remarks, so anything still needed from them must be read
// before this runs.
void frmToolCrib::msflex_Click(int row)
{
    if (!msflex->hasDataRows() || row < msflex->firstDataRow()) {
        cmdSave->setEnabled(false);
        return;
    }
    msflex->setRow(row);
    // Grid rows count from the heading, table rows from the first data line: with the first data
    // row at 1, grid row 3 is table row 2.
    msflex->table()->selectRow(row - msflex->firstDataRow());
    const QString code = msflex->TextMatrix(row, SCode).trimmed();
    lblUnit->setText(prod().Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemCode = ?"), {code}).trimmed());
    txtIssQty->clear();
    txtReturned->clear();
    txtDesc->clear();
    txtIssuedpers->clear();
    cmdSave->setEnabled(rightsValue() > rights::View);
    // The entry id shown is a proposal: the issue takes it inside its transaction.
    const NewKey k = MaxPlusOneKey(prod().dbconnection, QStringLiteral("toolcrib"), QStringLiteral("EntryId"));
    // If no next key could be worked out the field is left empty; the line can still be issued.
    txtid->setText(k.ok() ? QString::number(k.key) : QString());
    if (cmbItem->currentIndex() >= 0) {
        const Decimal rol =
            Decimal::fromVariant(prod().Retrieve_Id(QStringLiteral("SELECT ROL FROM Item WHERE ItemCode = ?"), {code}));
        // Strictly below the level: with a ROL of 5, a stock of 5 passes without a word and 4
        // brings the message. A ROL of zero switches the warning off. The message does not stop
        // the issue.
        if (rol > Decimal() && parseNumber(msflex->TextMatrix(row, SQty)) < rol)
            msgBox(QStringLiteral(" Re-order Level is reached for this item - ") + code + QStringLiteral("\n\nMinimum Quantity is ")
                       + rol.toPlainString(),
                   MsgButtons::Ok, MsgIcon::Exclamation, messageBoxTitle());
    }
    // Set last, after a possible message box, so the user can type the quantity straight away.
    txtIssQty->setFocus();
}

// Checks store, quantity and person, asks for confirmation, and then hands the issue to ToolCrib.
// It returns true only when the issue was saved; on refused input the focus goes to the field to
// correct.
bool frmToolCrib::cmdSave_Click()
{
    if (!cmdSave->isEnabled() || rightsValue() <= rights::View)
        return false;
    if (lockRefuses())
        return false;
    const int row = msflex->Row();
    if (storeId() <= 0) {
        msgStop(QStringLiteral("Please Select a Store from the list"), messageBoxTitle());
        cmbStore->setFocus();
        return false;
    }
    const std::optional<Decimal> qty = parseQuantity(txtIssQty->text());
    const QString code = msflex->TextMatrix(row, SCode).trimmed();
    const Decimal inStock = parseNumber(msflex->TextMatrix(row, SQty));
    // Four reasons share this branch, and the flag picks the message. Once the quantity is
    // readable and not zero and a line is selected, the one reason left is too little stock: 7
    // typed against 5 gives the shortage text, while an empty box or 0 gives the text about an
    // invalid quantity.
    if (!qty || qty->isZero() || *qty > inStock || row < msflex->firstDataRow()) {
        const bool over = qty && !qty->isZero() && row >= msflex->firstDataRow();
        msgStop(over ? toolShortText(msflex->TextMatrix(row, 0).toInt(), code, inStock) : ToolInvalidQtyText, messageBoxTitle());
        txtIssQty->setFocus();
        return false;
    }
    if (txtIssuedpers->text().trimmed().isEmpty()) {
        msgStop(ToolNoPersonText, messageBoxTitle());
        txtIssuedpers->setFocus();
        return false;
    }
    if (!msgYesNo(QStringLiteral("MAKE SURE YOUR STOCK REDUCTION IS EXACT.\nAre You sure to save?"), messageBoxTitle()))
        return false;
    ToolCrib crib(prod().dbconnection);
    const DocOutcome o =
        crib.issue({storeId(), code, *qty, txtIssuedpers->text(), txtDesc->toPlainText(), msflex->TextMatrix(row, 0).toInt()});
    // A refusal is something the user can correct, so its text is shown alone and the quantity
    // gets the focus. Other failures further down are also passed to errorTail.
    if (o.refusedToUser()) {
        msgStop(o.text, messageBoxTitle());
        txtIssQty->setFocus();
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The issue was not saved.\n") + o.text, messageBoxTitle());
        return false;
    }
    cmdSave->setEnabled(false);
    msgInfo(QStringLiteral(" Stock Altered successfully !!!"), messageBoxTitle());
    if (dateIsToday()) {
        // The new entry is added by hand instead of reading the list again: after four lines it
        // becomes number 5, with the key the issue returned. This must happen before itemChosen,
        // which through msflex_Click empties the box with the person's name.
        const int n = msflexdata->dataRowCount() + 1;
        msflexdata->addRow({QString::number(n), txtIssuedpers->text().trimmed(), code, qty->toPlainString(),
                            Clock::today().toString(QStringLiteral("dd/MM/yyyy")), QString::number(o.key),
                            QString::number(storeId())});
    }
    // The stock after the issue, and a fresh entry id.
    itemChosen();
    // itemChosen has just selected the first line and opened Issue again. Both are undone, so the
    // next issue has to start with a line picked on purpose.
    msflex->table()->clearSelection();
    cmdSave->setEnabled(false);
    return true;
}

// Reads the entries still out; the chosen date is not part of the request. If they cannot be read
// the grid stays empty and the error is reported.
void frmToolCrib::LoadIssuedTools()
{
    msflexdata->clearData();
    ToolCrib crib(prod().dbconnection);
    const auto entries = crib.openEntries();
    if (!entries)
        errorTail(QStringLiteral("The issued entries could not be read"), -1);
    int n = 0;
    for (const ToolEntry& e : entries.value_or(QList<ToolEntry>()))
        msflexdata->addRow({QString::number(++n), e.issuedTo, e.code, e.out.toPlainString(), e.dateText,
                            QString::number(e.entryId), QString::number(e.storeId)});
    msflexdata->table()->clearSelection();
    // Closed after every load, since the fresh list has no line picked yet; a click on a line or a
    // change of the returned quantity applies the rule again.
    cmdDelete->setEnabled(false);
}

void frmToolCrib::msflexdata_Click(int row)
{
    if (!msflexdata->hasDataRows() || row < msflexdata->firstDataRow())
        return;
    msflexdata->setRow(row);
    msflexdata->table()->selectRow(row - msflexdata->firstDataRow());
    txtRetnRem->clear();
    // The whole quantity still out is proposed; a smaller one is a partial return.
    txtReturned->setText(msflexdata->TextMatrix(row, DQty));
    // Needed besides the textChanged connection: setting the text that is already there sends no
    // signal. If the box still holds 5 after a reload and a line with 5 out is clicked, this call
    // alone opens Return.
    setReturnByRule();
}

// Despite its name this books a return, not a deletion on the screen's side. It takes the entry id
// from the hidden column and returns true only when ToolCrib has accepted the return.
bool frmToolCrib::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || rightsValue() <= rights::View)
        return false;
    if (lockRefuses())
        return false;
    const int row = msflexdata->Row();
    if (!msflexdata->hasDataRows() || row < msflexdata->firstDataRow())
        return false;
    // The exact quantity still out, compared and subtracted exactly.
    const Decimal out = parseNumber(msflexdata->TextMatrix(row, DQty));
    // Text that is not a quantity becomes zero and is refused with the same message as a zero.
    // With 5 out, 6 is refused, 5 returns the whole, and 2 is a partial return.
    const Decimal back = parseQuantity(txtReturned->text()).value_or(Decimal());
    if (back > out || back.isZero()) {
        msgInfo(toolReturnQtyText(out), messageBoxTitle());
        txtReturned->setFocus();
        return false;
    }
    if (!msgYesNo(QStringLiteral("Do you want to return ?\nITEM: ") + msflexdata->TextMatrix(row, DItem)
                      + QStringLiteral("\nISSUED TO: ") + msflexdata->TextMatrix(row, DTo),
                  messageBoxTitle()))
        return false;
    ToolCrib crib(prod().dbconnection);
    const DocOutcome o = crib.giveBack(msflexdata->TextMatrix(row, DEntry).toInt(), back, txtRetnRem->toPlainText());
    if (o.refusedToUser()) {
        msgInfo(o.text, messageBoxTitle());
        txtReturned->setFocus();
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The return was not saved.\n") + o.text, messageBoxTitle());
        // The list is read again after a failure, so the user goes on from what is stored and not
        // from the line tried.
        LoadIssuedTools();
        return false;
    }
    if (!o.text.isEmpty())
        msgInfo(o.text, messageBoxTitle());  // the entry had no stock issue to give back
    // Cleared before the list is loaded: clearing runs setReturnByRule, which may open Return, and
    // LoadIssuedTools then closes it.
    txtReturned->clear();
    LoadIssuedTools();
    // The figures shown were read before the return. Emptying the grid makes the user choose an
    // item again, which reads the stock anew.
    clearStockGrid();
    return true;
}

void frmToolCrib::cmdPrint_Click()
{
    if (!cmdPrint->isEnabled())
        return;
    // Prints the entry selected in the lower grid. The quantity on the sheet is the listed one,
    // still out; the unit and the description are not in the grid and come from the database.
    const int row = msflexdata->Row();
    if (!msflexdata->hasDataRows() || row < msflexdata->firstDataRow()) {
        msgWarn(QStringLiteral("No data to Print..."), appTitle());
        return;
    }
    const QString entry = msflexdata->TextMatrix(row, DEntry);
    const QString code = msflexdata->TextMatrix(row, DItem).trimmed();
    clsExcelPrint xl;
    if (!xl.open_workbook(QStringLiteral("\\Xl\\toolcrib.xlt")))
        return;
    try {
        print::Sheet& s = xl.ActiveSheet();
        const QStringList heading = headingLines(prod().Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc")));
        // Four heading rows are written, 2 to 5, whatever the length of the heading; value gives
        // an empty text for a missing line instead of reading past the end.
        for (int i = 0; i < 4; ++i)
            s.setText(2 + i, 1, heading.value(i));
        s.setText(QStringLiteral("C10"), entry);
        s.setText(QStringLiteral("F10"), msflexdata->TextMatrix(row, DDate).trimmed());
        s.setText(QStringLiteral("C12"), code);
        s.setText(QStringLiteral("C13"), msflexdata->TextMatrix(row, DQty) + QLatin1Char(' ')
                                             + prod().Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemCode = ?"),
                                                                    {code}).trimmed());
        s.setText(QStringLiteral("C14"), msflexdata->TextMatrix(row, DTo));
        s.setText(QStringLiteral("C15"),
                  prod().Retrieve_Name(QStringLiteral("SELECT Descr FROM toolcrib WHERE EntryId = ?"), {entry.toInt()}).trimmed());
    } catch (const print::PrintError& e) {
        errorTail(e.message(), -1);
        msgWarn(QStringLiteral("Printer Error !!!"), appTitle());
        return;
    }
    xl.PrintPreview(this);
}

// Either grid takes one line at a time: a drag that ends on another line than it
// started on is told and the line where it started stays selected.
bool frmToolCrib::oneRowRule(FlexGrid* grid, QEvent* e)
{
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease)
        return false;
    // The position is relative to the viewport, as rowAt expects. Below the last line the result
    // is -1.
    const int row = grid->table()->rowAt(static_cast<QMouseEvent*>(e)->position().toPoint().y());
    if (e->type() == QEvent::MouseButtonPress) {
        m_pressedRow = row;
        return false;
    }
    // The remembered row is used up by the release, so a later release without its own press is
    // ignored. Pressing on row 2 and releasing on row 4, or on the empty area below, brings the
    // message and selects row 2 again. Pressing on the empty area starts nothing.
    const int pressed = std::exchange(m_pressedRow, -1);
    if (pressed < 0 || row == pressed)
        return false;
    msgInfo(QStringLiteral("Please Select Only one Row....."), messageBoxTitle());
    grid->table()->selectRow(pressed);
    // The table row is turned back into a grid row, the reverse of the step in msflex_Click;
    // without this the grid's current row could differ from the line shown as selected.
    grid->setRow(grid->firstDataRow() + pressed);
    // The release is swallowed, so the table does not act on it after the selection was put back.
    return true;
}

bool frmToolCrib::eventFilter(QObject* watched, QEvent* e)
{
    for (FlexGrid* g : {msflex, msflexdata})
        if (watched == g->table()->viewport() && oneRowRule(g, e))
            return true;
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter follows the order of work: quantity, person, description, Issue; and returned
        // quantity, remarks, Return. Fields not matched here leave the key to the base class.
        if (enter) {
            if (watched == txtIssQty) {
                txtIssuedpers->setFocus();
                return true;
            }
            if (watched == txtIssuedpers) {
                txtDesc->setFocus();
                return true;
            }
            if (watched == txtReturned) {
                txtRetnRem->setFocus();
                return true;
            }
            // Without a chosen store Enter is not taken here, so the focus does not jump on to an
            // empty category list.
            if (watched == cmbStore && cmbStore->currentIndex() >= 0) {
                cmbcatgry->setFocus();
                return true;
            }
            if (watched == dtpStkIssue) {
                cmbcatgry->setFocus();
                return true;
            }
            // In the two text boxes the first Enter makes a line break and the second, on the
            // empty line, leaves the box: "abc" becomes "abc" and a break, then the focus goes to
            // Issue or Return. If that button is closed the second Enter is still swallowed and
            // the focus stays.
            auto* box = qobject_cast<QPlainTextEdit*>(watched);
            if (box && box->toPlainText().endsWith(QLatin1Char('\n'))) {
                QPushButton* next = box == txtDesc ? cmdSave : cmdDelete;
                if (next->isEnabled())
                    next->setFocus();
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QPlainTextEdit*>(watched)) {
            QString t = box->toPlainText();
            // Takes off the break left behind by leaving with Enter. Without this, the first Enter
            // after coming back would leave the box again at once. Just one break is removed, so
            // earlier blank lines stay.
            if (t.endsWith(QLatin1Char('\n'))) {
                t.chop(1);
                box->setPlainText(t);
            }
            // setPlainText puts the cursor at the start, so it is moved to the end for typing on.
            box->moveCursor(QTextCursor::End);
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
