/*
 * Lets the user pick an assembly, lists its components and passes the selected ones to the screen
 * that opened the dialog. load() has to run first: it opens the connection, fills the assembly
 * list and reads the caller's store. cmdShow_Click then reads the components into m_listed and
 * mirrors them in the visible list, and cmdAdd_Click hands the selected ones to the caller with
 * the number of assemblies. The visible list and m_listed are matched by row position, so they are
 * filled and emptied together. A change of assembly or of stock option empties both, so what is
 * added belongs to the choice on screen.
 */
#include "masters/items/screens/frmautofillbomlist.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/textnumber.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velto {

namespace {
} // namespace

// Only builds and connects the widgets; data comes with load(). The caller is kept by reference
// and must outlive the dialog.
frmAutoFillBOMList::frmAutoFillBOMList(handover::BomFillTarget& caller, QWidget* parent)
    : QDialog(parent), m_caller(caller), m_prod(std::make_unique<clsProd>())
{
    setObjectName(QStringLiteral("frmAutoFillBOMList"));
    setWindowTitle(QStringLiteral(" "));
    auto* top = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("AutoFillBomList"), this);
    top->addWidget(frame);
    auto* v = new QVBoxLayout(frame);

    auto* pick = new QGroupBox(QStringLiteral("Select / Type an Assembly Name (BOM)"), frame);
    auto* pg = new QGridLayout(pick);
    cmbAssembly = new QComboBox(pick);
    cmbAssembly->setObjectName(QStringLiteral("cmbAssembly"));
    cmbAssembly->setEditable(true);
    // Without this, Enter on a typed text would append it to the list as an entry that stands for
    // no assembly.
    cmbAssembly->setInsertPolicy(QComboBox::NoInsert);
    lblCount = new QLabel(pick);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    pg->addWidget(cmbAssembly, 0, 0, 1, 2);
    pg->addWidget(lblCount, 0, 2);
    OptListOnlyInStock = new QRadioButton(QStringLiteral("List Only the Items available in the stock for this Assembly"), pick);
    OptListOnlyInStock->setObjectName(QStringLiteral("OptListOnlyInStock"));
    OptListAll = new QRadioButton(QStringLiteral("List All Items for this Assembly"), pick);
    OptListAll->setObjectName(QStringLiteral("OptListAll"));
    // Set before the connections are made, and clicked is not emitted by setChecked anyway, so
    // this does not read the store; load() does that.
    OptListOnlyInStock->setChecked(true);
    pg->addWidget(OptListOnlyInStock, 1, 0, 1, 3);
    pg->addWidget(OptListAll, 2, 0, 1, 3);
    lblStore = new QLabel(QStringLiteral("Referred STORE:"), pick);
    lblStore->setObjectName(QStringLiteral("lblStore"));
    lblStoreName = new QLabel(pick);
    lblStoreName->setObjectName(QStringLiteral("lblStoreName"));
    pg->addWidget(lblStore, 3, 0);
    pg->addWidget(lblStoreName, 3, 1, 1, 2);
    pg->addWidget(new QLabel(QStringLiteral("Required No(s). of Assembly"), pick), 4, 0);
    txtQty = new QLineEdit(QStringLiteral("1"), pick);
    txtQty->setObjectName(QStringLiteral("txtQty"));
    // Takes up to nine digits, so the largest figure is 999999999. An empty box and "0" also pass
    // here; cmdAdd_Click turns them away.
    txtQty->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), txtQty));
    txtQty->setMaximumWidth(90);
    WholeFigureClick::install(txtQty);  // the keys stay the validator's digits
    pg->addWidget(txtQty, 4, 1);
    cmdShow = new QPushButton(QStringLiteral("Show List"), pick);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    pg->addWidget(cmdShow, 4, 2);
    v->addWidget(pick);

    auto* details = new QGroupBox(QStringLiteral("Item Details"), frame);
    auto* dv = new QVBoxLayout(details);
    lstAddList = new QListWidget(details);
    lstAddList->setObjectName(QStringLiteral("lstAddList"));
    // A plain click switches one entry on or off, with no Ctrl key needed.
    lstAddList->setSelectionMode(QAbstractItemView::MultiSelection);
    dv->addWidget(lstAddList, 1);
    auto* sel = new QHBoxLayout;
    OptSelectAll = new QRadioButton(QStringLiteral("Select all Items"), details);
    OptSelectAll->setObjectName(QStringLiteral("OptSelectAll"));
    optSelectNone = new QRadioButton(QStringLiteral("Select None"), details);
    optSelectNone->setObjectName(QStringLiteral("optSelectNone"));
    // Only the preset: cmdShow_Click applies it each time the list has been filled.
    OptSelectAll->setChecked(true);
    sel->addWidget(OptSelectAll);
    sel->addWidget(optSelectNone);
    sel->addStretch();
    cmdAdd = new QPushButton(QStringLiteral("Add It"), details);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdExit = new QPushButton(QStringLiteral("CLOSE"), details);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    sel->addWidget(cmdAdd);
    sel->addWidget(cmdExit);
    dv->addLayout(sel);
    v->addWidget(details, 1);

    // Rows read under the other option no longer fit, so they are dropped. m_storeId is kept
    // although its labels are hidden.
    connect(OptListAll, &QRadioButton::clicked, this, [this] {
        lblStore->hide();
        lblStoreName->hide();
        clearList();
    });
    // The store is read again here because it may have been changed on the caller since load().
    connect(OptListOnlyInStock, &QRadioButton::clicked, this, [this] {
        lblStore->show();
        lblStoreName->show();
        ReadCallerStore();
        clearList();
    });
    // Any edit of the name drops the listed components; otherwise those of one bill could be added
    // under the name of another.
    connect(cmbAssembly, &QComboBox::editTextChanged, this, [this] { clearList(); });
    // Picking the entry that is already current may leave the text unchanged, so activated is
    // needed besides editTextChanged.
    connect(cmbAssembly, &QComboBox::activated, this, [this] { clearList(); });
    connect(OptSelectAll, &QRadioButton::clicked, this, [this] { lstAddList->selectAll(); });
    connect(optSelectNone, &QRadioButton::clicked, this, [this] { lstAddList->clearSelection(); });
    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { close(); });
    resize(520, 520);
}

// Defined here, where clsProd is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it. The connection is left while m_prod still exists.
frmAutoFillBOMList::~frmAutoFillBOMList() { m_prod->Leave_Connection(); }

// Returns false with the assembly list unfilled if there is no connection.
bool frmAutoFillBOMList::load()
{
    if (!m_prod->Get_Connection())
        return false;
    load_combo(*m_prod, cmbAssembly, items::bomsInUseSql());
    // Starts with nothing chosen, so the user has to name an assembly before Show List does
    // anything.
    cmbAssembly->setCurrentIndex(-1);
    cmbAssembly->setEditText(QString());
    lblCount->setText(QStringLiteral("%1 Assemblies").arg(cmbAssembly->count()));
    ReadCallerStore();
    return true;
}

// Escape takes the same way out as the CLOSE button, through close().
void frmAutoFillBOMList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Only the three callers named here supply a store; the comparison ignores case. For another
// caller m_storeId keeps its value, 0 from the start, so the in-stock listing ends in the "No
// Stock" message. An id of 0 or less shows the bare word "Store" in place of a name.
void frmAutoFillBOMList::ReadCallerStore()
{
    const QString caller = m_caller.bomFillCaller().toUpper();
    if (caller != QLatin1String("FRMSTOCKISSUE") && caller != QLatin1String("FRMDCSUBCONOUT")
        && caller != QLatin1String("FRMPRODNWOISSUE"))
        return;
    m_storeId = m_caller.bomStoreId();
    lblStoreName->setText(m_storeId > 0 ? m_caller.bomStoreName() : QStringLiteral("Store"));
}

// Both go together, because cmdAdd_Click takes row i of the list to be m_listed[i].
void frmAutoFillBOMList::clearList()
{
    lstAddList->clear();
    m_listed.clear();
}

// Returns the id of the chosen assembly, or 0 if the text is not exactly the current entry. After
// picking PUMP-10 and cutting the text to PUMP-1, the index may still stand on PUMP-10; comparing
// the texts gives 0 instead of the wrong bill.
int frmAutoFillBOMList::chosenAssembly() const
{
    const int i = cmbAssembly->currentIndex();
    if (i < 0 || cmbAssembly->itemText(i) != cmbAssembly->currentText())
        return 0;
    return itemData(cmbAssembly, i);
}

// Chooses an assembly from code, ignoring case; an unknown code leaves none chosen.
// setCurrentIndex does not emit activated, so it is emitted by hand to have the same effect as a
// user's pick.
void frmAutoFillBOMList::chooseAssembly(const QString& code)
{
    const int i = cmbAssembly->findText(code, Qt::MatchFixedString);
    cmbAssembly->setCurrentIndex(i);
    if (i >= 0)
        emit cmbAssembly->activated(i);
}

// Returns true once the list has been filled from a successful read. The old list is cleared after
// the assembly check, so pressing the button without a valid assembly leaves it alone.
bool frmAutoFillBOMList::cmdShow_Click()
{
    const int assembly = chosenAssembly();
    if (assembly <= 0) {
        msgStop(QStringLiteral("Please select an Assembly from the list ...\n(After Typing the Assembly name Press 'Down "
                               "Arrow Key' to select) !!!"),
                messageBoxTitle());
        return false;
    }
    clearList();
    const bool inStock = OptListOnlyInStock->isChecked();
    if (inStock && m_storeId <= 0) {
        // No store chosen on the caller: nothing can be in stock there.
        msgStop(QStringLiteral("No Stock in the store '") + lblStoreName->text() + QStringLiteral("' for this Assembly '")
                    + cmbAssembly->currentText() + QStringLiteral("' ..."),
                messageBoxTitle());
        return false;
    }
    bool failed = false;
    m_listed = items::bomComponents(*m_prod, assembly, m_storeId, inStock, &failed);
    if (failed) {
        // Shown and logged already; an unread bill is not "no stock".
        m_listed.clear();
        return false;
    }
    // Entries are appended in the order of m_listed, which keeps the row numbers of both equal.
    // Sorting the widget would break that match.
    for (const items::BomComponent& c : m_listed) {
        auto* entry = new QListWidgetItem(c.code, lstAddList);
        entry->setData(Qt::UserRole, c.itemId);
    }
    // Only the in-stock listing reports an empty result. With all items asked for, a bill without
    // components gives an empty list and true, and cmdAdd_Click then reports that there is nothing
    // to add.
    if (inStock && m_listed.isEmpty()) {
        msgStop(QStringLiteral("No Stock in the store '") + lblStoreName->text() + QStringLiteral("' for this Assembly '")
                    + cmbAssembly->currentText() + QStringLiteral("' ..."),
                messageBoxTitle());
        return false;
    }
    if (OptSelectAll->isChecked())
        lstAddList->selectAll();
    else
        lstAddList->clearSelection();
    return true;
}

// Checks in turn that there is a list, a selection and a positive count, and puts the cursor on
// the field at fault. The dialog stays open after success, ready for another bill.
bool frmAutoFillBOMList::cmdAdd_Click()
{
    if (lstAddList->count() == 0) {
        msgStop(QStringLiteral("No Data to Add..."), messageBoxTitle());
        lstAddList->setFocus();
        return false;
    }
    QList<items::BomComponent> chosen;
    // The row number picks the component with its per-assembly figures; the second bound keeps the
    // index inside m_listed.
    for (int i = 0; i < lstAddList->count() && i < m_listed.size(); ++i)
        if (lstAddList->item(i)->isSelected())
            chosen << m_listed[i];
    if (chosen.isEmpty()) {
        msgStop(QStringLiteral("You have to select atleast one item to Add..."), messageBoxTitle());
        lstAddList->setFocus();
        return false;
    }
    const Decimal count = parseNumber(txtQty->text());
    if (!count.isValid() || !(count > Decimal())) {
        msgStop(QStringLiteral("Qty should be at least 1 or More..."), messageBoxTitle());
        txtQty->setFocus();
        return false;
    }
    // The components go over with their quantities per assembly, and the number of assemblies goes
    // separately.
    const int added = items::fillCaller(*m_prod, m_caller, cmbAssembly->currentText(), chosen, count);
    if (added <= 0) {
        // A failed read was shown and logged already; nothing was added either way.
        msgStop(QStringLiteral("No records were added."), messageBoxTitle());
        return false;
    }
    msgInfo(QStringLiteral("Records Added Successfully..."), messageBoxTitle());
    return true;
}

} // namespace velto
