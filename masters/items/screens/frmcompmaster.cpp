/*
 * Edits the production data of one part: raw material and weight per piece, size, customer and the
 * ordered steps of its process flow. onLoad fills the pick lists and then showData loads the
 * stored record, which also decides whether the button saves a new record or modifies one.
 * cmdSave_Click checks the fields, gathers them with the grid rows into one CompData and hands
 * that to items::saveCompData; a refusal comes back to showRefused, which leads the user to the
 * field concerned. The button's caption and m_readFailed carry the state between loading and
 * saving.
 */
#include "masters/items/screens/frmcompmaster.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/entermoves.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "masters/items/compmaster.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {
} // namespace

// Builds the widgets only; data is read in onLoad. The part is fixed by itemId for the life of the
// screen.
frmCompMaster::frmCompMaster(int itemId, QWidget* parent)
    : ScreenBase(QStringLiteral("frmCompMaster"), QStringLiteral("ItemMoreDet"), parent), m_itemId(itemId)
{
    setWindowTitle(QStringLiteral("Component Master"));
    auto* top = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Component Master"), this);
    top->addWidget(frame);
    auto* v = new QVBoxLayout(frame);
    auto* g = new QGridLayout;
    txtItemId = new QLineEdit(frame);
    txtItemId->setObjectName(QStringLiteral("txtItemId"));
    // Shows the id but takes no input, since the part cannot be changed here.
    txtItemId->setEnabled(false);
    txtItemId->setMaximumWidth(70);
    lblItemCode = new QLabel(frame);
    lblItemCode->setObjectName(QStringLiteral("lblItemCode"));
    lblItemCode->setFrameShape(QFrame::StyledPanel);
    g->addWidget(new QLabel(QStringLiteral(" Part No./ Drg. No."), frame), 0, 0);
    g->addWidget(txtItemId, 0, 1);
    g->addWidget(lblItemCode, 0, 2, 1, 3);
    cmbRM = new QComboBox(frame);
    cmbRM->setObjectName(QStringLiteral("cmbRM"));
    txtWeight = new QLineEdit(frame);
    txtWeight->setObjectName(QStringLiteral("txtWeight"));
    txtWeight->setMaxLength(10);
    DecimalKeyFilter::install(txtWeight);
    lblUnit = new QLabel(QStringLiteral("In Kgs"), frame);
    lblUnit->setObjectName(QStringLiteral("lblUnit"));
    g->addWidget(new QLabel(QStringLiteral("Raw Material Name"), frame), 1, 0);
    g->addWidget(cmbRM, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Raw Material Weight/Piece"), frame), 1, 3);
    auto* w = new QHBoxLayout;
    w->addWidget(txtWeight);
    w->addWidget(lblUnit);
    g->addLayout(w, 1, 4);
    txtSize = new QLineEdit(frame);
    txtSize->setObjectName(QStringLiteral("txtSize"));
    txtSize->setMaxLength(49);
    txtOtherDet = new QLineEdit(frame);
    txtOtherDet->setObjectName(QStringLiteral("txtOtherDet"));
    txtOtherDet->setMaxLength(148);
    cmbCust = new QComboBox(frame);
    cmbCust->setObjectName(QStringLiteral("cmbCust"));
    g->addWidget(new QLabel(QStringLiteral("* Size"), frame), 2, 0);
    g->addWidget(txtSize, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("* Customer"), frame), 2, 3);
    g->addWidget(cmbCust, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("* Other Details"), frame), 3, 0);
    g->addWidget(txtOtherDet, 3, 1, 1, 4);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);
    v->addLayout(g);

    v->addWidget(new QLabel(QStringLiteral("* Process Flow Chart"), frame));
    msflex = new FlexGrid(frame);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setCols(6);
    msflex->setFixedCols(1);
    msflex->setNumberColumn(ColSl);
    msflex->setHeaders({QStringLiteral("SlNO"), QStringLiteral("ProcessName"), QStringLiteral("Tool"),
                        QStringLiteral("Fixtures & Gauges"), QStringLiteral("Cycle Time"), QStringLiteral("Remarks")});
    msflex->setHeaderBold(true);
    const int widths[] = {45, 160, 130, 130, 75, 220};
    for (int c = 0; c < 6; ++c)
        msflex->setColWidth(c, widths[c]);
    // One hidden list serves the process, tool and fixture columns. It holds the entries of one
    // column at a time, so it is refilled whenever a cell opens.
    lstItem = new QListWidget(this);
    lstItem->setObjectName(QStringLiteral("lstItem"));
    lstItem->hide();
    for (int c : {int(ColProcess), int(ColTool), int(ColFixture)}) {
        msflex->setColPickList(c, lstItem);
        msflex->setColMaxLength(c, 50);
    }
    // The decimal point counts as a character: 12.75 fits, 123.45 does not.
    msflex->setColMaxLength(ColCycle, 5);
    msflex->setColKeyFilter(ColCycle, FlexGrid::KeyFilter::Decimal);
    msflex->setColAlignment(ColCycle, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColFigure(ColCycle, QStringLiteral("99999"));  // the five characters the cell takes
    msflex->setColMaxLength(ColRemarks, 100);
    msflex->setColEnterMove(ColRemarks, FlexGrid::EnterMove::NextRow);
    msflex->keyRules().wrapLeft = false;
    msflex->keyRules().wrapRight = false;
    // Up on a blank only row removes it: an empty grid never blocks Save.
    msflex->keyRules().upRemovesOnlyRow = true;
    v->addWidget(msflex, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("*  Optional Fields"), frame));
    foot->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), frame);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), frame);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    foot->addWidget(cmdSave);
    foot->addWidget(cmdExit);
    v->addLayout(foot);

    // Enter runs down the fields to the customer, and from there to Save.
    auto* moves = new EnterMoves(this);
    moves->add(cmbRM, txtWeight);
    moves->add(txtSize, txtOtherDet);
    moves->add(txtOtherDet, cmbCust);
    // A function and not a fixed target, because whether Save is enabled depends on rights and on
    // the loaded data, which are not known yet while the screen is built.
    moves->add(cmbCust, [this]() -> QWidget* { return cmdSave->isEnabled() ? cmdSave : nullptr; });

    // This fills the shared list for the column being opened; without it the cell would offer the
    // entries of the column opened before.
    connect(msflex, &FlexGrid::cellOpening, this, [this](int, int col) { fillPickList(col); });
    // activated comes only from the user's own pick, so showData calls cmbRM_Click itself after
    // setting the index.
    connect(cmbRM, &QComboBox::activated, this, [this] { cmbRM_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    resize(820, 480);
}

// The two combos are filled before showData, which selects their entries by id. In the other order
// the selection would be lost, since each fill ends with nothing chosen.
void frmCompMaster::onLoad()
{
    msflex->clearData();
    lblItemCode->setText(prod().Retrieve_Name(QStringLiteral("SELECT ItemCode FROM Item WHERE ItemId = ?"), {m_itemId}).trimmed());
    txtItemId->setText(QString::number(m_itemId));
    fillCustomers();
    fillRawMaterials();
    showData();
}

void frmCompMaster::fillCustomers()
{
    load_combo(prod(), cmbCust, QStringLiteral("SELECT CustId, CustName FROM Customer ORDER BY CustName"));
    // No selection is a valid state for the customer: cmdSave_Click stores it as id 0 with an
    // empty name.
    cmbCust->setCurrentIndex(-1);
}

void frmCompMaster::fillRawMaterials()
{
    // Only category 1, the built-in "Raw Material", is offered, in row order and not by code.
    load_combo(prod(), cmbRM, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE CategoryCode = 1 ORDER BY rowid"));
    cmbRM->setCurrentIndex(-1);
}

// Tells three cases apart: a stored record is shown for modifying, a part without one starts as
// new, and a failed read leaves saving blocked.
void frmCompMaster::showData()
{
    items::CompData d;
    bool failed = false;
    const bool stored = items::loadCompData(prod(), m_itemId, &d, &failed);
    // Kept beyond this call, so that cmdSave_Click refuses as well and does not rely on the
    // disabled button alone.
    m_readFailed = failed;
    if (!stored) {
        // Save replaces the part's row and its whole flow: after a failed read (shown
        // and logged) nothing may be written over rows that were not read.
        cmdSave->setText(QStringLiteral("&Save"));
        cmdSave->setEnabled(!failed && rightsValue() > rights::View);
        return;
    }
    cmdSave->setText(QStringLiteral("&Modify"));
    // Changing a stored record asks for more than ViewNew, whereas a first save above asks only
    // for more than View.
    cmdSave->setEnabled(rightsValue() > rights::ViewNew);
    cmbCust->setCurrentIndex(Get_ListIndex_From_ItemData(cmbCust, d.custId));
    cmbRM->setCurrentIndex(Get_ListIndex_From_ItemData(cmbRM, d.rmId));
    // Setting the index from code does not run the click handler, so the unit label is brought up
    // to date here.
    cmbRM_Click();
    txtSize->setText(d.size);
    txtOtherDet->setText(d.otherDet);
    setBoxText(txtWeight, d.weight);
    // Empties the grid so that the stored steps do not land below rows already there. Each step is
    // numbered from Rows() before its own row is added, so the numbers are made afresh and not
    // read from the record.
    msflex->clearData();
    for (const items::FlowStep& s : d.flow)
        msflex->addRow({QString::number(msflex->Rows()), s.process, s.tool, s.fixture, s.cycleTime, s.remarks});
}

// Shows the unit of the chosen raw material beside the weight. With nothing chosen the label keeps
// its last text, "In Kgs" at the start.
void frmCompMaster::cmbRM_Click()
{
    const int id = itemData(cmbRM, cmbRM->currentIndex());
    if (id > 0)
        lblUnit->setText(prod().Retrieve_Name(QStringLiteral("SELECT MeasureUnit FROM Item WHERE ItemId = ?"), {id}).trimmed());
}

// Refills the shared list for the opened column; columns without a pick list leave it as it is.
// Tools come from category 4, while the filter for fixtures is taken from
// items::fixtureCategoryFilter().
void frmCompMaster::fillPickList(int col)
{
    // Read again at every opening: another screen may have added processes or tools.
    if (col == ColProcess)
        load_list(prod(), lstItem, QStringLiteral("SELECT ProcID, ProcName FROM ProcessId ORDER BY ProcName"));
    else if (col == ColTool)
        load_list(prod(), lstItem, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE CategoryCode = 4 ORDER BY ItemCode"));
    else if (col == ColFixture)
        load_list(prod(), lstItem,
                  QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE ") + items::fixtureCategoryFilter()
                      + QStringLiteral(" ORDER BY ItemCode"));
}

void frmCompMaster::showRefused(const DocOutcome& o)
{
    if (o.field == QLatin1String("item")) {
        // The part itself was deleted on another workstation: nothing is left to save.
        cmdSave->setEnabled(false);
        keepFocusOn(cmdExit);
    } else if (o.field == QLatin1String("rawMaterial")) {
        // The list shows the raw materials as they are now, none chosen.
        fillRawMaterials();
        cmbRM->setFocus();
    } else if (o.field == QLatin1String("customer")) {
        fillCustomers();
        cmbCust->setFocus();
    } else if (o.field == QLatin1String("weight")) {
        txtWeight->setFocus();
    } else if (const int column = items::flowColumn(o.field); column > 0 && o.line >= 0) {
        // The row's cell opens with its pick list read again.
        msflex->openCell(msflex->firstDataRow() + o.line, column);
    }
}

// Returns true only after the record has been written. Each refusal before that leaves the entries
// on the screen.
bool frmCompMaster::cmdSave_Click()
{
    // The caption is the only record of whether this is a first save or a change, so a reworded
    // button needs this comparison, showData and the end of this method changed together.
    const bool modify = cmdSave->text() == QLatin1String("&Modify");
    // Repeats the conditions behind the button's enabled state, so that a direct call is held to
    // the same rights.
    if (!cmdSave->isEnabled() || m_readFailed || rightsValue() <= (modify ? rights::ViewNew : rights::View))
        return false;
    if (lockRefuses())
        return false;
    // Closes a cell still being edited before the rows are read further down.
    msflex->hideEditor();
    const int rm = itemData(cmbRM, cmbRM->currentIndex());
    if (cmbRM->currentIndex() < 0 || rm <= 0) {
        msgStop(QStringLiteral("Select the Raw Material Name..... To Enter a  New 'Raw Material' Use 'Item' Screen !!!"),
                messageBoxTitle());
        cmbRM->setFocus();
        return false;
    }
    // The test is made on the value after qty(), so a figure that becomes zero there is refused.
    // The record itself receives the text of the box, not this value.
    const Decimal weight = parseNumber(txtWeight->text()).qty();
    if (!weight.isValid() || !(weight > Decimal())) {
        msgStop(QStringLiteral("Enter the weight of the Raw Material for producing One Component ( in Kgs ) !!!"), messageBoxTitle());
        txtWeight->setFocus();
        return false;
    }
    items::CompData d;
    d.itemId = m_itemId;
    d.itemCode = lblItemCode->text().trimmed();
    d.rmId = rm;
    d.rmCode = cmbRM->currentText().trimmed();
    // Without a customer the id is 0, and the name below then stays empty.
    d.custId = cmbCust->currentIndex() < 0 ? 0 : itemData(cmbCust, cmbCust->currentIndex());
    d.custName = d.custId > 0 ? cmbCust->currentText().trimmed() : QString();
    d.size = txtSize->text();
    d.otherDet = txtOtherDet->text();
    d.weight = txtWeight->text();
    // Takes over every data row, blank ones included. That keeps a step's place in d.flow equal to
    // its distance from the first data row, which is how refusals are traced back to a cell. The
    // number column is not copied; the order of the rows carries the sequence.
    for (int r = msflex->firstDataRow(); r <= msflex->lastRow(); ++r)
        d.flow << items::FlowStep{msflex->TextMatrix(r, ColProcess), msflex->TextMatrix(r, ColTool),
                                  msflex->TextMatrix(r, ColFixture), msflex->TextMatrix(r, ColCycle),
                                  msflex->TextMatrix(r, ColRemarks)};
    // refusal.row counts from 1, hence the minus one below: with the first data row at 1, refusal
    // row 3 opens grid row 1 + 3 - 1 = 3, the step d.flow[2].
    const items::FlowRefusal refusal = items::checkFlow(prod(), d.flow);
    if (!refusal.ok()) {
        msgStop(refusal.text, refusal.duplicate ? appTitle() : messageBoxTitle());
        msflex->openCell(msflex->firstDataRow() + refusal.row - 1, refusal.column);
        return false;
    }
    // Asked after the checks, so the user is not made to confirm entries that would be turned down
    // straight away.
    if (!msgYesNo(QStringLiteral("Are You Sure To Save Your Editing ?"), messageBoxTitle()))
        return false;
    const DocOutcome o = items::saveCompData(prod(), d);
    // A refusal meant for the user names a field to put right, so the cursor is taken there.
    // Another failure only shows its text, and the entries stay for a new try.
    if (o.refusedToUser()) {
        msgStop(o.text, messageBoxTitle());
        showRefused(o);
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The component data was not saved.\n") + o.text, messageBoxTitle());
        return false;
    }
    msgInfo(QStringLiteral("Records Stored Successfully....."), messageBoxTitle());
    // The part now has a stored record, so the next save counts as a change. A user whose rights
    // are exactly ViewNew could make the first save but finds the button disabled from here on.
    cmdSave->setText(QStringLiteral("&Modify"));
    cmdSave->setEnabled(rightsValue() > rights::ViewNew);
    return true;
}

} // namespace velto
