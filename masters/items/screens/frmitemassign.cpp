/*
 * Edits the customers, suppliers and vendors an item is assigned to, each with a rate, and whether
 * the item is produced internally. Three grids, one for each kind of party, are filled together
 * and shown one at a time, while a single pick list serves them all and is read again when the
 * kind changes. A save gathers all three grids, checks them, asks for confirmation and hands the
 * whole set over to be stored. A read that fails is remembered in m_readFailed and keeps the save
 * closed.
 */
#include "masters/items/screens/frmitemassign.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "masters/items/itemassign.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velto {

namespace {
} // namespace

frmItemAssign::frmItemAssign(int itemId, QWidget* parent)
    : ScreenBase(QStringLiteral("frmItemAssign"), QStringLiteral("ItemAssign"), parent), m_itemId(itemId)
{
    setWindowTitle(QStringLiteral("MASTER - Inventory - Item - Assign..."));
    auto* outer = new QGroupBox(QStringLiteral("MASTER - Inventory - Item - Assign..."), this);
    auto* top = new QVBoxLayout(this);
    top->addWidget(outer);
    auto* v = new QVBoxLayout(outer);

    auto* idRow = new QHBoxLayout;
    txtItemId = new QLineEdit(outer);
    txtItemId->setObjectName(QStringLiteral("txtItemId"));
    txtItemId->setEnabled(false);
    txtItemId->setMaximumWidth(70);
    txtItemCode = new QLineEdit(outer);
    txtItemCode->setObjectName(QStringLiteral("txtItemCode"));
    txtItemCode->setReadOnly(true);
    idRow->addWidget(new QLabel(QStringLiteral("Item Id"), outer));
    idRow->addWidget(txtItemId);
    idRow->addWidget(new QLabel(QStringLiteral("Item Code / Part No./ Drg. No."), outer));
    idRow->addWidget(txtItemCode, 1);
    v->addLayout(idRow);

    auto* classBox = new QGroupBox(QStringLiteral("Select a Category"), outer);
    auto* classRow = new QHBoxLayout(classBox);
    optCust = new QRadioButton(QStringLiteral("Customer"), classBox);
    optCust->setObjectName(QStringLiteral("optCust"));
    optSupp = new QRadioButton(QStringLiteral("Supplier"), classBox);
    optSupp->setObjectName(QStringLiteral("optSupp"));
    optVend = new QRadioButton(QStringLiteral("Vendor"), classBox);
    optVend->setObjectName(QStringLiteral("optVend"));
    chkIntProd = new QCheckBox(QStringLiteral("Internal Production"), classBox);
    chkIntProd->setObjectName(QStringLiteral("chkIntProd"));
    optCust->setChecked(true);
    classRow->addWidget(optCust);
    classRow->addWidget(optSupp);
    classRow->addWidget(optVend);
    classRow->addStretch();
    classRow->addWidget(chkIntProd);
    v->addWidget(classBox);

    m_stack = new QStackedWidget(outer);
    lstName = new QListWidget(outer);
    lstName->setObjectName(QStringLiteral("lstName"));
    lstName->hide();
    const QString names[] = {QString(), QStringLiteral("Customer Name"), QStringLiteral("Supplier Name"),
                             QStringLiteral("Vendor   Name")};
    // The number of the party class is also the index into msflex and names: 1 for customers, 2
    // for suppliers, 3 for vendors. Slot 0 of names is a blank filler. All three grids pick from
    // the same lstName.
    for (int c = 1; c <= 3; ++c) {
        FlexGrid* g = new FlexGrid(m_stack);
        g->setObjectName(QStringLiteral("msflex%1").arg(c));
        g->setCols(3);
        g->setFixedCols(1);
        g->setNumberColumn(0);
        g->setHeaders({QStringLiteral("Sl No"), names[c], QStringLiteral("*  Rate")});
        g->setColWidth(0, 50);
        g->setColWidth(1, 320);
        g->setColWidth(2, 90);
        g->setColPickList(1, lstName);
        g->setColEnterMove(1, FlexGrid::EnterMove::NextColumnIfFilled);
        g->setColBlankTakesPick(1);  // Return takes the party the list highlights
        g->setColEnterMove(2, FlexGrid::EnterMove::NextRowAlways);
        g->setColKeyFilter(2, FlexGrid::KeyFilter::Decimal);
        g->setColMaxLength(2, 8);
        g->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        g->setColFigure(2, FlexGrid::Figure::Rate);
        msflex[c] = g;
        m_stack->addWidget(g);
    }
    v->addWidget(m_stack, 1);
    v->addWidget(new QLabel(QStringLiteral("* Optional Fields"), outer));

    auto* buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save"), outer);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), outer);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    v->addLayout(buttons);

    // The clicked signal comes from the user and not from setChecked, so chooseClass can tick a
    // button itself without being called again.
    connect(optCust, &QRadioButton::clicked, this, [this] { chooseClass(1); });
    connect(optSupp, &QRadioButton::clicked, this, [this] { chooseClass(2); });
    connect(optVend, &QRadioButton::clicked, this, [this] { chooseClass(3); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    resize(620, 420);
}

void frmItemAssign::onLoad()
{
    txtItemId->setText(QString::number(m_itemId));
    txtItemCode->setText(prod().Retrieve_Name(QStringLiteral("SELECT ItemCode FROM Item WHERE ItemId = ?"), {m_itemId}));
    fillPickList();
    fillGrids();
    chooseClass(1);
}

// Lists the active parties of the class in m_class, which must be set before the call. Table and
// column names cannot be bound as query parameters, so they are put into the text from the items
// functions.
void frmItemAssign::fillPickList()
{
    load_list(prod(), lstName,
              QStringLiteral("SELECT %1, %2 FROM %3 WHERE Inactive = 0 ORDER BY %2")
                  .arg(items::partyKeyColumn(m_class), items::partyNameColumn(m_class), items::partyTable(m_class)));
}

void frmItemAssign::fillGrids()
{
    // Save replaces every stored row: after a failed read (already shown and
    // logged) it stays disabled, so rows that were not read are never deleted.
    m_readFailed = false;
    // Each class reads into a fresh flag that is then joined to m_readFailed, so a good read of
    // the vendors cannot cover up a failed read of the customers. The serial numbers start again
    // at 1 in each grid.
    for (int c = 1; c <= 3; ++c) {
        FlexGrid* g = msflex[c];
        g->hideEditor();
        g->clearData();
        int n = 0;
        bool failed = false;
        for (const items::AssignRow& r : items::assignedRows(prod(), m_itemId, c, &failed))
            g->addRow({QString::number(++n), r.name, r.rate});
        m_readFailed = m_readFailed || failed;
    }
    bool failed = false;
    chkIntProd->setChecked(items::hasInternalProduction(prod(), m_itemId, &failed));
    m_readFailed = m_readFailed || failed;
    setButton();
}

// Any stored assignment turns Save into Modify and raises the right that is needed from ViewNew to
// ViewNewModify. The caption is more than a label: cmdSave_Click compares it to tell the two cases
// apart, so its text has to stay the same in both places.
void frmItemAssign::setButton()
{
    bool failed = false;
    const bool any = items::hasAnyAssignment(prod(), m_itemId, &failed);
    m_readFailed = m_readFailed || failed;
    cmdSave->setText(any ? QStringLiteral("&Modify") : QStringLiteral("&Save"));
    cmdSave->setEnabled(!m_readFailed && rightsValue() >= (any ? rights::ViewNewModify : rights::ViewNew));
}

// Brings one class to the front. The editors are closed before the shared pick list is filled
// again, so that none stays open over a list of other parties, and m_class is set before
// fillPickList reads it.
void frmItemAssign::chooseClass(int partyClass)
{
    for (int c = 1; c <= 3; ++c)
        msflex[c]->hideEditor();
    m_class = partyClass;
    QRadioButton* opt[] = {nullptr, optCust, optSupp, optVend};
    opt[partyClass]->setChecked(true);
    m_stack->setCurrentWidget(msflex[partyClass]);
    fillPickList();
}

void frmItemAssign::showRefused(const DocOutcome& o)
{
    if (o.field == QLatin1String("item")) {
        // The item itself was deleted on another workstation: nothing is left to save.
        cmdSave->setEnabled(false);
        keepFocusOn(cmdExit);
        return;
    }
    for (int c = items::Customers; c <= items::Vendors; ++c) {
        if (o.field != items::partyField(c) || o.line < 0)
            continue;
        // The party's row, with the class's parties read again for another choice.
        chooseClass(c);
        msflex[c]->openCell(msflex[c]->firstDataRow() + o.line, 1);
        return;
    }
}

bool frmItemAssign::cmdSave_Click()
{
    const bool any = cmdSave->text() == QLatin1String("&Modify");
    // The right is checked here too, not only by the enabled button.
    if (!cmdSave->isEnabled() || m_readFailed || rightsValue() < (any ? rights::ViewNewModify : rights::ViewNew))
        return false;
    if (lockRefuses())
        return false;
    // The array counts from 0 and the classes from 1, so the vendors' rows go into rows[2]. The
    // grids that are not on screen are read too, because the save replaces the stored rows of all
    // three classes.
    QList<items::AssignRow> rows[3];
    for (int c = 1; c <= 3; ++c) {
        FlexGrid* g = msflex[c];
        g->hideEditor();
        for (int r = g->firstDataRow(); r <= g->lastRow(); ++r)
            rows[c - 1] << items::AssignRow{g->TextMatrix(r, 1), g->TextMatrix(r, 2)};
    }
    const items::AssignRefusal refusal = items::checkAssignment(prod(), rows);
    if (!refusal.ok()) {
        // A duplicate is recognised by the first word of the refusal text and differs in the title
        // of its message. The steps after it are the same: the class is brought to the front
        // before the cell is opened in its grid.
        const bool duplicate = refusal.text.startsWith(QLatin1String("Duplication"));
        msgStop(refusal.text, duplicate ? appTitle() : messageBoxTitle());
        chooseClass(refusal.partyClass);
        msflex[refusal.partyClass]->openCell(msflex[refusal.partyClass]->firstDataRow() + refusal.row - 1, 1);
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are You Sure To Save Your Editing ?"), messageBoxTitle()))
        return false;
    const DocOutcome o = items::saveAssignment(prod(), m_itemId, rows, chkIntProd->isChecked(), txtItemCode->text());
    // A refusal is shown as it is and leads to the place it names. Another failure is also passed
    // to errorTail. Neither path reads the grids again, so the rows typed so far stay on the
    // screen.
    if (o.refusedToUser()) {
        msgStop(o.text, messageBoxTitle());
        showRefused(o);
        return false;
    }
    if (!o.ok()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The assignment was not saved.\n") + o.text, messageBoxTitle());
        return false;
    }
    msgInfo(QStringLiteral("Record saved successfully..."), messageBoxTitle());
    // Reading everything back numbers the rows afresh and lets setButton set the caption and the
    // right from what is now stored.
    fillGrids();
    return true;
}

} // namespace velto
