/*
 * Shows what an assembly needs for a required quantity, what is on hand and how many assemblies
 * the stock allows. The tree is filled one level at a time: expanding a node loads its components,
 * adds them as children and puts their requirement rows into m_rows, which showRows copies to the
 * grid. Entry i of m_rows is grid row firstDataRow() + i, blank and hidden rows included; the
 * quantity change and the grid click rely on this. A change of the quantity reworks the loaded
 * rows, and Details replaces them with the exploded levels. The BOM reader is dropped when a node
 * or Details is handled, so each such action reads the bills anew.
 */
#include "planning/screens/frmassmreqanaly.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velto {

using namespace planning;

namespace {

// These positions must agree with the heading string, the widths list and the order of texts in
// showRows.
enum { CMark = 0, CSl = 1, CItem = 2, CRatio = 3, CReq = 4, COnHand = 5, CDeficit = 6, CUom = 7 };
const QString RootText = QStringLiteral("Assembly");
// Text of the dummy child that lets an unloaded assembly be expanded.
const QString Placeholder = QStringLiteral(".");
// The longest quantity the figure columns show: six whole digits with a sign (stock
// on hand below zero) and a stored quantity's three decimals.
const QString LongestQuantity = QStringLiteral("-123456.789");

QString assmTitle() { return session().msgtxt; }

QPushButton* assmButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog an auto-default button can be pressed by Enter in a field; these are not to be.
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    return b;
}

} // namespace

// Builds the widgets and their connections only; onLoad fills the tree and sets the first
// quantity.
frmAssmReqAnaly::frmAssmReqAnaly(QWidget* parent)
    : ScreenBase(QStringLiteral("frmAssmReqAnaly"), QString(), parent)
{
    setWindowTitle(QStringLiteral("Assembly  Requirement Analysis"));
    auto* root = new QHBoxLayout(this);

    auto* treeFrame = new QGroupBox(QStringLiteral("Select a Assambly"), this);
    auto* tl = new QVBoxLayout(treeFrame);
    tviewAssembly = new QTreeWidget(treeFrame);
    tviewAssembly->setObjectName(QStringLiteral("tviewAssembly"));
    tviewAssembly->setHeaderHidden(true);
    tviewAssembly->setRootIsDecorated(true);
    tviewAssembly->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tviewAssembly->setMinimumWidth(200);
    tl->addWidget(tviewAssembly);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search Assy."), treeFrame));
    txtSearch = new QLineEdit(treeFrame);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    search->addWidget(txtSearch);
    tl->addLayout(search);
    root->addWidget(treeFrame, 1);

    auto* right = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Required Qty"), this));
    txtReqQty = new QLineEdit(this);
    txtReqQty->setObjectName(QStringLiteral("txtReqQty"));
    // Digits only, so no sign and no decimal point; the pattern also lets the field be empty, and
    // requiredQuantity gets that text as it is.
    txtReqQty->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtReqQty));
    txtReqQty->setMaximumWidth(90);
    keepFigureWhole(txtReqQty, Figure::Quantity);
    top->addWidget(txtReqQty);
    top->addSpacing(20);
    lblNoOfAssmbly = new QLabel(this);
    lblNoOfAssmbly->setObjectName(QStringLiteral("lblNoOfAssmbly"));
    QFont bold = lblNoOfAssmbly->font();
    bold.setBold(true);
    lblNoOfAssmbly->setFont(bold);
    top->addWidget(lblNoOfAssmbly);
    top->addStretch();
    right->addLayout(top);

    auto* report = new QGroupBox(QStringLiteral("Report"), this);
    auto* rl = new QVBoxLayout(report);
    msflex = new FlexGrid(report);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setFormatString(QStringLiteral(
        "|SlNo|Item                                               |Utility Ratio|Req.Qty|On Hand|Deficit     | UOM         "));
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setColWidth(CMark, 0);
    msflex->setColHidden(CMark, true);
    const QList<int> widths{0, 50, 190, 90, 80, 80, 110, 60};
    // Starts at 1 because the mark column was set to width 0 and hidden just above.
    for (int c = 1; c < widths.size(); ++c)
        msflex->setColWidth(c, widths[c]);
    for (int c : {CRatio, CReq, COnHand, CDeficit})
        msflex->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColAlignment(CItem, Qt::AlignLeft | Qt::AlignVCenter);
    // A quantity reads whole, or as the mark when longer still; "No Deficiency" is text
    // and stays so. The item's code gives way for them.
    msflex->setColFigures({CRatio, CReq, COnHand, CDeficit}, LongestQuantity);
    msflex->setGivingCols({CItem});
    msflex->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    rl->addWidget(msflex);
    lblUnitGuideSPL = new ItemGuide(report);
    lblUnitGuideSPL->setObjectName(QStringLiteral("lblUnitGuideSPL"));
    rl->addWidget(lblUnitGuideSPL);
    right->addWidget(report, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdDetails = assmButton(this, "cmdDetails", QStringLiteral("&Details"));
    cmdPrint = assmButton(this, "cmdPrint", QStringLiteral("&Printer"));
    cmdExit = assmButton(this, "cmdExit", QStringLiteral("&Close"));
    buttons->addWidget(cmdDetails);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    right->addLayout(buttons);
    root->addLayout(right, 3);
    keepPlaceWhenHidden({lblNoOfAssmbly});
    keepGuideRoom(lblUnitGuideSPL);

    connect(tviewAssembly, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) { tviewAssembly_Expand(n); });
    connect(tviewAssembly, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* n) { tviewAssembly_Collapse(n); });
    // A node reached by the arrow keys or by a click counts as clicked, so the grid
    // always holds the rows of the node the selection stands on. A click on the node
    // already selected moves nothing and is handled as a click of its own.
    connect(tviewAssembly, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n) {
        // Selections made by selectNode are not clicks, and n is null when the tree is left
        // without a current node.
        if (m_selecting || !n)
            return;
        ++m_moves;
        tviewAssembly_NodeClick(n);
    });
    connect(tviewAssembly, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        // Keeps one mouse click from loading twice. If the press finds m_moves at 5 and moves the
        // selection, the counter is 6 by the time of this signal and the node was already handled;
        // if it is still 5, the click fell on the selected node and is handled here.
        if (m_moves == m_movesAtPress)
            tviewAssembly_NodeClick(n);
    });
    // Mouse presses arrive at the viewport, not at the tree widget itself, so the filter has to
    // sit there.
    tviewAssembly->viewport()->installEventFilter(this);
    connect(txtReqQty, &QLineEdit::textChanged, this, [this] { reqQtyChanged(); });
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int) { msflex_Click(row); });
    connect(cmdDetails, &QPushButton::clicked, this, [this] { cmdDetails_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    txtSearch->installEventFilter(this);
}

// Creates the reader on first use after a reset, so the calls within one action share it. A
// handler that must see current bills resets m_reader before its first call.
planning::BomReader& frmAssmReqAnaly::reader()
{
    if (!m_reader)
        m_reader = std::make_unique<BomReader>(prod());
    return *m_reader;
}

// A result that is no number becomes 0 through toInt, which CountPossibleAssemblies treats as no
// item.
int frmAssmReqAnaly::itemIdOfCode(const QString& code)
{
    return prod().Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code.trimmed()}).toInt();
}

// The tree owns the node; m_nodes keeps a bare pointer in order of creation, which is the order
// the search walks. Whoever deletes a node must take it out of m_nodes as well.
QTreeWidgetItem* frmAssmReqAnaly::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int itemId)
{
    auto* n = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tviewAssembly);
    n->setText(0, text);
    n->setData(0, KeyRole, key);
    n->setData(0, ItemRole, itemId);
    m_nodes << n;
    return n;
}

void frmAssmReqAnaly::selectNode(QTreeWidgetItem* node)
{
    // setCurrentItem emits currentItemChanged before it returns, so the flag covers just this call
    // and stops the handler from loading rows.
    m_selecting = true;
    tviewAssembly->setCurrentItem(node);
    m_selecting = false;
}

// Sets no key and no item id. The missing key is what tells this node from a real one whose code
// happens to be a single dot.
void frmAssmReqAnaly::addPlaceholder(QTreeWidgetItem* parent)
{
    auto* n = new QTreeWidgetItem(parent);
    n->setText(0, Placeholder);
    m_nodes << n;
}

void frmAssmReqAnaly::onLoad()
{
    m_detailsNode.clear();
    clearGrid();
    tviewAssembly->clear();
    // Clearing the tree has deleted the nodes, so the pointers here must go before anything walks
    // the list.
    m_nodes.clear();
    QTreeWidgetItem* top = addNode(nullptr, RootText, RootText, 0);
    QList<clsProd::ListRow> list;
    prod().listRows(QStringLiteral("SELECT DISTINCT i.ItemId, i.ItemCode FROM AssmblyDef a JOIN Item i ON i.ItemId = "
                                   "a.AssmblyID WHERE i.CategoryCode = 3 AND COALESCE(a.IsObsolete, 0) = 0 "
                                   "ORDER BY i.ItemCode"),
                    {}, true, &list);
    for (const clsProd::ListRow& r : list) {
        // The number comes from the node count, placeholders included: with the root in place the
        // first assembly is A2, and after its placeholder the next one is A4. Keys are therefore
        // distinct but not consecutive.
        QTreeWidgetItem* n = addNode(top, QStringLiteral("A%1").arg(m_nodes.size() + 1), r.text.trimmed(), r.data);
        addPlaceholder(n);
    }
    // Emits itemExpanded, whose handler only selects the root and clears the grid, as the root has
    // no bill of its own.
    top->setExpanded(true);
    // The root stands selected, so the tree's first focus moves no selection.
    selectNode(top);
    // setText emits textChanged as typing does; the flag keeps reqQtyChanged from running while
    // the form is being set up.
    m_settingQty = true;
    txtReqQty->setText(QStringLiteral("1"));
    m_settingQty = false;
    lblNoOfAssmbly->hide();
    lblUnitGuideSPL->hide();
}

// Empties the rows and the grid together, so that a grid row never points at an entry that is
// gone.
void frmAssmReqAnaly::clearGrid()
{
    m_rows.clear();
    msflex->clearData();
}

// Adds one grid row for every entry, even a blank one, and gives hidden entries height 0 instead
// of leaving them out. Skipping either would shift every later row against m_rows.
void frmAssmReqAnaly::showRows()
{
    msflex->clearData();
    for (const ReqRow& r : m_rows) {
        const int row = msflex->addRow(
            r.blank() ? QStringList(8)
                      : QStringList{r.assembly ? QStringLiteral("A") : QString(), r.slNo, r.code,
                                    r.ratio.toPlainString(), r.reqQty.toPlainString(),
                                    r.onHand ? r.onHand->toPlainString() : QString(), r.deficitText(), r.unit});
        if (r.hidden)
            msflex->setRowHeight(row, 0);
    }
}

// Reworks the rows already loaded, without reading the bills again. Only the required quantity and
// the deficit depend on the figure typed, so just those two columns are rewritten and the rest of
// the grid stays as it is.
void frmAssmReqAnaly::reqQtyChanged()
{
    if (m_settingQty)
        return;
    applyRequiredQuantity(m_rows, requiredQuantity(txtReqQty->text()));
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].blank())
            continue;
        // Blank entries are skipped but still counted by i: with one heading row, entry 3 is
        // always grid row 4.
        const int row = msflex->firstDataRow() + i;
        msflex->setTextMatrix(row, CReq, m_rows[i].reqQty.toPlainString());
        msflex->setTextMatrix(row, CDeficit, m_rows[i].deficitText());
    }
}

// Fills the grid with the components of the node and, the first time, the tree below it. If the
// rows cannot be read, the grid stays empty and the node untagged, so a later expand tries again.
void frmAssmReqAnaly::LoadComponentsOfAssembly(QTreeWidgetItem* node)
{
    clearGrid();
    // The rows are about to be those of a single level again, so Details must be allowed to run
    // for this node.
    m_detailsNode.clear();
    const int id = node->data(0, ItemRole).toInt();
    const auto rows = componentRows(reader(), id, requiredQuantity(txtReqQty->text()));
    if (!rows)
        return;
    // The tag A marks a node whose children were added. Without it each further expand or click
    // would append the same components once more.
    const bool loaded = node->data(0, TagRole).toString() == QLatin1String("A");
    if (!loaded) {
        const QSet<int> subs = reader().subAssembliesOf(id).value_or(QSet<int>());
        for (const ReqRow& r : *rows) {
            // A child's key is its parent's key plus its position, so the third component under A2
            // gets A2_3. The placeholder must be gone by now, or it would be counted.
            const QString key = node->data(0, KeyRole).toString() + QStringLiteral("_%1").arg(node->childCount() + 1);
            QTreeWidgetItem* child = addNode(node, key, r.code, r.itemId);
            // Only components that are assemblies themselves can be opened further; the others
            // stay leaves.
            if (subs.contains(r.itemId))
                addPlaceholder(child);
        }
        node->setData(0, TagRole, QStringLiteral("A"));
    }
    m_rows = *rows;
    showRows();
}

// Runs when a node is opened and also from tviewAssembly_NodeClick, which uses it to load the rows
// without opening anything in the tree.
void frmAssmReqAnaly::tviewAssembly_Expand(QTreeWidgetItem* node)
{
    m_reader.reset();
    selectNode(node);
    if (node->text(0) == RootText) {
        clearGrid();
        return;
    }
    // The placeholder is recognised by its dot and its missing key. takeChild hands the node over
    // to this code, so it is removed from m_nodes and then deleted, before the real children are
    // added.
    if (node->data(0, TagRole).toString() != QLatin1String("A") && node->childCount() > 0
        && node->child(0)->text(0) == Placeholder && node->child(0)->data(0, KeyRole).isNull()) {
        QTreeWidgetItem* ph = node->takeChild(0);
        m_nodes.removeOne(ph);
        delete ph;
    }
    LoadComponentsOfAssembly(node);
    CountPossibleAssemblies(node->text(0));
}

// A node with children shows the rows of its whole bill; a leaf shows one row, its own line in the
// parent's bill.
void frmAssmReqAnaly::tviewAssembly_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    m_reader.reset();
    if (!prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM AssmblyDef"))) {
        msgInfo(QStringLiteral("Bill of Materials does not exists...!!!"), assmTitle());
        return;
    }
    if (node->childCount() > 0) {
        // Loads the selected node, which on a collapse need not be the node passed in.
        if (QTreeWidgetItem* selected = tviewAssembly->currentItem())
            tviewAssembly_Expand(selected);
    } else if (QTreeWidgetItem* parent = node->parent()) {
        const int itemId = node->data(0, ItemRole).toInt();
        // The parent's item id leads to the bill. The first line with the leaf's item is used and
        // the search ends there, and the row is numbered 1 because it stands alone.
        if (const QList<items::BomRow>* bill = reader().bill(parent->data(0, ItemRole).toInt())) {
            for (const items::BomRow& b : *bill) {
                if (b.itemId != itemId)
                    continue;
                if (const auto row = requirementRow(reader(), 1, b, requiredQuantity(txtReqQty->text()))) {
                    // Cleared only once the new row has been worked out; until then the earlier
                    // rows stay on show.
                    clearGrid();
                    m_detailsNode.clear();
                    m_rows << *row;
                    showRows();
                }
                break;
            }
        }
    }
    CountPossibleAssemblies(node->text(0));
}

// The children and the tag stay on the node, so opening it again adds nothing twice.
void frmAssmReqAnaly::tviewAssembly_Collapse(QTreeWidgetItem* node)
{
    tviewAssembly_NodeClick(node);
    CountPossibleAssemblies(node->text(0));
}

// Works from m_rows, so the rows must be loaded before the call. The label is hidden for a text
// that is no item code, for an item without a bill and when no count can be worked out.
void frmAssmReqAnaly::CountPossibleAssemblies(const QString& text)
{
    const int id = itemIdOfCode(text);
    const bool hasBill = id > 0 && prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM AssmblyDef WHERE AssmblyID = ?"), {id});
    const std::optional<qint64> count = hasBill ? possibleAssemblies(m_rows) : std::nullopt;
    if (!count) {
        lblNoOfAssmbly->hide();
        return;
    }
    lblNoOfAssmbly->setText(QStringLiteral("No. of Possible Assemblies : %1").arg(*count));
    lblNoOfAssmbly->show();
}

void frmAssmReqAnaly::cmdDetails_Click()
{
    QTreeWidgetItem* node = tviewAssembly->currentItem();
    // Rows already exploded must not be exploded again. m_detailsNode holds the text of the node
    // last done, and loading other rows clears it.
    if (!node || node->text(0) == m_detailsNode)
        return;
    m_reader.reset();
    const Decimal required = requiredQuantity(txtReqQty->text());
    QString refusal;
    // The explosion works on a copy, so a refusal halfway leaves m_rows and the grid as they were.
    QList<ReqRow> rows = m_rows;
    if (!ExplodeBomLevels(reader(), node->data(0, ItemRole).toInt(), rows, required, &refusal)) {
        if (!refusal.isEmpty())
            msgStop(refusal, assmTitle());
        return;
    }
    m_rows = rows;
    showRows();
    tviewAssembly->scrollToItem(node);
    tviewAssembly->setFocus();
    // Noted only after success, so a refused run can be repeated on the same node.
    m_detailsNode = node->text(0);
}

// Walks m_nodes in order of creation and opens closed nodes on its way. Opening one runs
// tviewAssembly_Expand, which removes its placeholder from the list and appends its components at
// the end, so the list changes while the loop runs.
void frmAssmReqAnaly::txtSearch_Enter()
{
    const QString text = txtSearch->text();
    const int count = int(m_nodes.size());
    for (int i = 0; i < count - 1; ++i) {
        // The list can become shorter than the count taken at the start, when a placeholder goes
        // and no component takes its place; without this test the index could run past the end.
        if (i >= m_nodes.size() - 1)
            continue;
        QTreeWidgetItem* n = m_nodes[i];
        if (n->childCount() > 0 && !n->isExpanded())
            n->setExpanded(true);
        // Matches the beginning of a code regardless of case: ab finds AB-100 but not XAB. An
        // empty search text matches the first node, the root.
        if (n->text(0).startsWith(text, Qt::CaseInsensitive)) {
            tviewAssembly->scrollToItem(n);
            tviewAssembly->setFocus();
            selectNode(n);
            return;
        }
    }
    msgBox(QStringLiteral("No Matches Found"), MsgButtons::Ok, MsgIcon::None, appTitle());
}

void frmAssmReqAnaly::msflex_Click(int row)
{
    const int i = row - msflex->firstDataRow();
    // Clicks on a heading row give a negative index and are ignored.
    if (i < 0 || i >= m_rows.size())
        return;
    const QString code = m_rows[i].code;
    const QString name = code.isEmpty() ? QString()
                                        : prod().Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemCode = ?"), {code});
    // Existence is asked for separately, because an empty name alone does not tell a missing item
    // from one without a name. Blank rows have no code and just hide the guide.
    if (code.isEmpty() || !prod().chk_rec_exst(QStringLiteral("SELECT 1 FROM Item WHERE ItemCode = ?"), {code})) {
        lblUnitGuideSPL->hide();
        return;
    }
    lblUnitGuideSPL->setName(QStringLiteral("ITEM NAME: "), name);
    lblUnitGuideSPL->show();
}

bool frmAssmReqAnaly::eventFilter(QObject* watched, QEvent* e)
{
    // The filter runs before the tree handles the press, so this is the counter as it stood before
    // any move of the selection.
    if (watched == tviewAssembly->viewport() && e->type() == QEvent::MouseButtonPress)
        m_movesAtPress = m_moves;
    if (watched == txtSearch && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main key as Return and the keypad key as Enter. Returning true ends the
        // key press here, so neither the field nor a default button sees it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtSearch_Enter();
            return true;
        }
    }
    return ScreenBase::eventFilter(watched, e);
}

// Prints from m_rows, not from the grid, so hidden entries can be left out and item names, which
// the grid lacks, are looked up by code.
void frmAssmReqAnaly::cmdPrint_Click()
{
    if (m_rows.isEmpty()) {
        msgWarn(QStringLiteral("No data to Print..."), appTitle());
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor when the function is left, whichever return is taken, as each override
    // needs its matching restore.
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    clsExcelPrint xl;
    if (!xl.open_workbook(QStringLiteral("\\Xl\\AssmReqAnalysis.xlt")))
        return;
    try {
        print::Sheet& s = xl.ActiveSheet();
        const QString head = prod().Retrieve_Name(QStringLiteral("SELECT PrintHead FROM Misc")).trimmed();
        // Keeps only the first line of the heading, whether lines end in a carriage return, a line
        // feed or both.
        s.setText(QStringLiteral("A1"), head.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0).trimmed());
        QTreeWidgetItem* node = tviewAssembly->currentItem();
        s.setText(QStringLiteral("C5"), node ? node->text(0) : QString());
        s.setText(QStringLiteral("C6"), txtReqQty->text() + QStringLiteral(" Nos."));
        s.setText(QStringLiteral("D3"), Clock::today().toString(QStringLiteral("dd/MM/yyyy")));
        int sheetRow = 14;
        for (const ReqRow& r : m_rows) {
            if (r.hidden)
                continue;
            if (!r.blank()) {
                const QString name = prod().Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemCode = ?"), {r.code});
                s.setText(sheetRow, 1, r.slNo);
                s.setText(sheetRow, 2, r.code);
                s.setText(sheetRow, 3, name.trimmed());
                putGridText(s, sheetRow, 4, r.reqQty.toPlainString());
                putGridText(s, sheetRow, 5, r.onHand ? r.onHand->toPlainString() : QString());
                putGridText(s, sheetRow, 6, r.deficitText());
                s.setText(sheetRow, 7, r.unit);
                // A long code or name wraps in its column, the row growing.
                s.setWrap(print::Range(sheetRow, 2, sheetRow, 3));
                s.setAlignment(print::Range(sheetRow, 1, sheetRow, 7), print::HAlign::General, print::VAlign::Top);
            }
            // Also counts blank entries, which leaves an empty line on the sheet; hidden ones were
            // skipped above and take up no line.
            ++sheetRow;
        }
        // sheetRow is one past the last line here: three lines from row 14 end at 17, and the
        // border goes under row 16.
        s.setBorders(print::Range(sheetRow - 1, 1, sheetRow - 1, 7), print::EdgeBottom);
    } catch (const print::PrintError& e) {
        errorTail(e.message(), -1);
        msgWarn(QStringLiteral("Printer Error !!!"), appTitle());
        return;
    }
    msflex->setRow(msflex->firstDataRow());
    tviewAssembly->setFocus();
    xl.PrintPreview(this);
}

} // namespace velto
