/*
 * Edits the bill of materials of the assembly chosen in cmbAssem, one grid row for each component.
 * ShowAssembly reads a bill and sets the mode: Save with an empty grid when none is stored, Modify
 * when there is one, and neither when the read failed, which m_readFailed remembers. Saving checks
 * the grid through validateBom, writes all its lines with items::saveBill and shows the stored
 * result. Load fills the grid from another assembly's bill, Copy makes a copy of the assembly, and
 * Upload hands over to its own dialog.
 */
#include "masters/items/screens/frmstkreddefine.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/itemmasterkey.h"
#include "core/ui/prodwidgets.h"
#include "masters/items/bom.h"
#include "masters/items/screens/frmuploadassembly.h"
#include "masters/items/screens/uploadsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

// Returns a reference to the one stored function, so a caller can put another in its place and
// cmdLoad_Click will use that instead of the dialog. Cancelling the dialog gives an empty text,
// the same as entering nothing.
std::function<QString(const QString&, const QString&, QWidget*)>& frmStkRedDefine::askText()
{
    static std::function<QString(const QString&, const QString&, QWidget*)> ask =
        [](const QString& prompt, const QString& title, QWidget* parent) {
            return QInputDialog::getText(parent, title, prompt);
        };
    return ask;
}

frmStkRedDefine::frmStkRedDefine(QWidget* parent)
    : ScreenBase(QStringLiteral("frmStkRedDefine"), QStringLiteral("mnuBOM"), parent)
{
    setWindowTitle(QStringLiteral("MASTER - Inventory - Assembly Definitions"));
    setHelpPage(QStringLiteral("MasInvAssmDef.htm"));
    auto* top = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("MASTER - Inventory - Assembly Definitions"), this);
    top->addWidget(frame);
    auto* v = new QVBoxLayout(frame);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Assembly Code"), frame));
    cmbAssem = new QComboBox(frame);
    cmbAssem->setObjectName(QStringLiteral("cmbAssem"));
    // Typing helps to find an entry but never adds one, so the text may match no item;
    // chosenAssembly tests for that.
    cmbAssem->setEditable(true);
    cmbAssem->setInsertPolicy(QComboBox::NoInsert);
    cmbAssem->setMinimumWidth(220);
    widthFromLayout(cmbAssem);
    head->addWidget(cmbAssem);
    head->addWidget(new QLabel(QStringLiteral("Assembly"), frame));
    lblAssyName = new QLabel(frame);
    lblAssyName->setObjectName(QStringLiteral("lblAssyName"));
    lblAssyName->setFrameShape(QFrame::StyledPanel);
    head->addWidget(lblAssyName, 1);
    v->addLayout(head);

    auto* body = new QHBoxLayout;
    msflex = new FlexGrid(frame);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setCols(5);
    msflex->setFixedCols(1);
    msflex->setNumberColumn(ColSl);
    msflex->setHeaders({QStringLiteral("SlNo"), QStringLiteral("Item"), QStringLiteral("UOM"),
                        QStringLiteral("Utility Ratio"), QStringLiteral("Desciption")});
    msflex->setColWidth(ColSl, 50);
    msflex->setColWidth(ColItem, 180);
    msflex->setColWidth(ColUnit, 60);
    msflex->setColWidth(ColQty, 100);
    msflex->setColWidth(ColName, 300);
    msflex->setColAlignment(ColSl, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColAlignment(ColQty, Qt::AlignRight | Qt::AlignVCenter);
    msflex->setColMaxLength(ColItem, 100);
    msflex->setColMaxLength(ColUnit, 10);
    msflex->setColMaxLength(ColQty, 14);
    msflex->setColKeyFilter(ColQty, FlexGrid::KeyFilter::Decimal);
    // The line's number and its quantity read whole, or as the mark when longer still.
    msflex->setColFigure(ColSl, QStringLiteral("9999"));
    msflex->setColFigure(ColQty, FlexGrid::Figure::Quantity);
    msflex->setColDisplayOnly(ColName, true);
    msflex->setColEnterMove(ColItem, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColUnit, FlexGrid::EnterMove::NextColumnIfFilled);
    msflex->setColEnterMove(ColQty, FlexGrid::EnterMove::NextRow);
    FlexGrid::KeyRules& rules = msflex->keyRules();
    rules.rightNeedsText = true;
    rules.upRemovesOnlyRow = false;
    // A row is added below one whose item and unit are given and whose quantity is not 0.
    rules.canAppend = [this](int row) {
        // A row with item A1, unit NOS and quantity 0.000 therefore gets no new row below it,
        // while 0.5 allows one.
        return !msflex->TextMatrix(row, ColItem).trimmed().isEmpty() && !msflex->TextMatrix(row, ColUnit).trimmed().isEmpty()
               && !parseNumber(msflex->TextMatrix(row, ColQty)).isZero();
    };
    // The number and description are left out of the test, since a row may hold them with nothing
    // entered by the user.
    rules.isBlankRow = [this](int row) {
        for (int c : {int(ColItem), int(ColUnit), int(ColQty)})
            if (!msflex->TextMatrix(row, c).trimmed().isEmpty())
                return false;
        return true;
    };
    lstItem = new QListWidget(this);
    lstItem->setObjectName(QStringLiteral("lstItem"));
    lstItem->hide();
    msflex->setColPickList(ColItem, lstItem, ColQty);
    // A code tabbed over is completed as Enter completes it, and brings its name.
    msflex->setColTabTakesPick(ColItem);
    body->addWidget(msflex, 1);
    lstItemName = new QListWidget(frame);
    lstItemName->setObjectName(QStringLiteral("lstItemName"));
    lstItemName->setMaximumWidth(240);
    lstItemName->hide();
    body->addWidget(lstItemName);
    v->addLayout(body, 1);

    auto* foot = new QHBoxLayout;
    chkIsObsolete = new QCheckBox(QStringLiteral("Mark as Obsolete"), frame);
    chkIsObsolete->setObjectName(QStringLiteral("chkIsObsolete"));
    foot->addWidget(chkIsObsolete);
    Label11 = new QLabel(QStringLiteral("Press  F5 Key  ---> Item Master"), frame);
    Label11->setObjectName(QStringLiteral("Label11"));
    foot->addWidget(Label11);
    foot->addStretch();
    // Takes the member pointer by reference and sets it, so each call both creates the button and
    // fills its field. The order of the calls is the order on screen.
    auto button = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromLatin1(text), frame);
        b->setObjectName(QString::fromLatin1(name));
        foot->addWidget(b);
    };
    button(cmdLoad, "cmdLoad", "&Load Data");
    button(cmdCopy, "cmdCopy", "&Copy");
    button(cmdUpload, "cmdUpload", "&Upload");
    button(cmdSave, "cmdSave", "&Save");
    button(cmdModify, "cmdModify", "&Modify");
    button(cmdExit, "cmdExit", "&Close");
    // Load and Save come and go with the mode, the item names with the edited column.
    keepPlaceWhenHidden({cmdLoad, cmdSave, lstItemName});
    v->addLayout(foot);

    // The activated signal comes from a choice by the user, not from setCurrentIndex. Refilling
    // the list therefore reads no bill, and chooseAssembly has to emit the signal itself.
    connect(cmbAssem, &QComboBox::activated, this, [this] { ShowAssembly(chosenAssembly()); });
    connect(msflex, &FlexGrid::cellChanged, this, &frmStkRedDefine::onCellChanged);
    connect(msflex, &FlexGrid::cellOpened, this, [this](int, int col) {
        lstItemName->setVisible(col == ColItem || col == ColUnit);
    });
    connect(msflex, &FlexGrid::editorHidden, this, [this] { lstItemName->hide(); });
    // The names follow the codes by row number alone, which holds only while both lists are read
    // with the same filter and order.
    connect(lstItem, &QListWidget::currentRowChanged, this, [this](int row) { lstItemName->setCurrentRow(row); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    resize(820, 520);
}

QString frmStkRedDefine::title() const { return session().msgtxt; }

void frmStkRedDefine::onLoad()
{
    msflex->clearData();
    fillAssemblies();
    fillItemLists();
    cmdSave->show();
    cmdSave->setEnabled(rightsValue() > rights::View);
    cmdModify->hide();
    cmdLoad->hide();
    // Modify is hidden at this point, but this call is also what makes the grid editable for a new
    // bill.
    setModifyEnabled(true);
}

void frmStkRedDefine::fillAssemblies()
{
    load_combo(prod(), cmbAssem, items::assemblyListSql());
    // Filling the list may leave an entry current; the box starts with no assembly chosen and no
    // text.
    cmbAssem->setCurrentIndex(-1);
    cmbAssem->setEditText(QString());
}

void frmStkRedDefine::fillItemLists()
{
    // The code and name lists run row for row: whichever is used first reads both.
    auto fill = [this] {
        load_list(prod(), lstItem, QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE Hide = 0 ORDER BY ItemCode"));
        load_list(prod(), lstItemName, QStringLiteral("SELECT ItemId, ItemName FROM Item WHERE Hide = 0 ORDER BY ItemCode"));
    };
    defer_list(lstItem, fill);
    defer_list(lstItemName, fill);
}

bool frmStkRedDefine::event(QEvent* e)
{
    // The item lists are read again when the user comes back to this window with m_reloadLists
    // set. The flag is cleared before the lists are filled, so one request gives one refill.
    if (e->type() == QEvent::WindowActivate && m_reloadLists && isLoaded()) {
        m_reloadLists = false;
        fillItemLists();
    }
    return ScreenBase::event(e);
}

bool frmStkRedDefine::functionKey(int key)
{
    if (key == Qt::Key_F5) {
        openItemMasterForF5(prod().dbconnection, *this, this);
        return true;
    }
    return ScreenBase::functionKey(key);
}

void frmStkRedDefine::setModifyEnabled(bool on)
{
    // The grid can be edited exactly while Modify is enabled, shown or not.
    cmdModify->setEnabled(on);
    msflex->setEditable(on);
    // An editor that is already open is closed too, so that no cell is left in editing over a
    // locked grid.
    if (!on)
        msflex->hideEditor();
}

// Returns 0 unless the text in the box is still that of the current entry. If ASM-1 was picked and
// the text then changed to ASM-12, the index can still point to ASM-1, and without the comparison
// the bill would be saved under the wrong assembly.
int frmStkRedDefine::chosenAssembly() const
{
    const int i = cmbAssem->currentIndex();
    if (i < 0 || cmbAssem->itemText(i) != cmbAssem->currentText())
        return 0;
    return itemData(cmbAssem, i);
}

// The whole code must match, in upper or lower case. An unknown code clears the choice but emits
// nothing, so the grid keeps what it showed.
void frmStkRedDefine::chooseAssembly(const QString& code)
{
    const int i = cmbAssem->findText(code, Qt::MatchFixedString);
    cmbAssem->setCurrentIndex(i);
    if (i >= 0)
        emit cmbAssem->activated(i);
}

void frmStkRedDefine::ShowAssembly(int assemblyId)
{
    msflex->hideEditor();
    msflex->clearData();
    if (assemblyId > 0) {
        lblAssyName->setText(prod().Retrieve_Name(QStringLiteral("SELECT ItemName FROM Item WHERE ItemId = ?"), {assemblyId}).trimmed());
        cmbAssem->setToolTip(cmbAssem->currentText());
    }
    // A failed read locks the grid, and the branch for an empty bill below does not unlock it.
    // Without this line an assembly without a bill could not be given one after a failure.
    if (m_readFailed)
        msflex->setEditable(true);  // as before the failed read
    bool failed = false;
    // An empty list alone does not say whether there is no bill or the read failed; `failed` tells
    // them apart and must be tested before rows.isEmpty().
    const QList<items::BomRow> rows = items::billRows(prod(), assemblyId, &failed);
    m_readFailed = failed;
    cmdCopy->setEnabled(!failed);
    if (failed) {
        // The failure was shown and logged. Save and Modify replace the whole bill,
        // and Copy copies it: none of them may act on a bill that was not read.
        cmdLoad->hide();
        chkIsObsolete->hide();
        cmdModify->hide();
        cmdSave->show();
        cmdSave->setEnabled(false);
        setModifyEnabled(false);
        return;
    }
    if (rows.isEmpty()) {
        cmdSave->show();
        chkIsObsolete->hide();
        chkIsObsolete->setChecked(false);
        cmdModify->hide();
        // A user who may only view gets a disabled Save and leaves before Load is offered.
        if (rightsValue() <= rights::View) {
            cmdSave->setEnabled(false);
            return;
        }
        cmdSave->setEnabled(true);
        cmdLoad->show();
        if (msflex->isEditable())
            msflex->clickCell(msflex->firstDataRow(), ColItem);
        return;
    }
    cmdLoad->hide();
    cmdSave->hide();
    cmdModify->show();
    // Modify needs a higher right than Save does. Without it the bill is shown and the grid is
    // locked as well.
    setModifyEnabled(rightsValue() > rights::ViewNew);
    chkIsObsolete->show();
    // The mark is set for the bill as a whole, so the first row is enough; the list is known not
    // to be empty here.
    chkIsObsolete->setChecked(rows.first().obsolete);
    // The line number is written without trailing zeros: 1.0 becomes 1 and 2.5 stays 2.5.
    for (const items::BomRow& r : rows)
        msflex->addRow({QString::number(r.slNo, 'g', 12), r.code, r.unit, r.qty.qty().toPlainString(), r.name});
}

void frmStkRedDefine::onCellChanged(int row, int col)
{
    // Only the item column starts a lookup. The unit and description written below are other
    // columns, so changes to them do not start another.
    if (col != ColItem)
        return;
    // A code typed whole brings its unit and description.
    clsProd& p = prod();
    const QString code = msflex->TextMatrix(row, ColItem).trimmed();
    if (code.isEmpty())
        return;
    Recordset rs;
    // Where several items share the code, the one with the lowest ItemId supplies the unit and
    // name. An unknown code or a failed read leaves both cells as they were.
    if (rs.open(p.dbconnection, QStringLiteral("SELECT MeasureUnit, ItemName FROM Item WHERE ItemCode = ? ORDER BY ItemId"),
                {code})
        && !rs.isEmpty()) {
        rs.MoveFirst();
        msflex->setTextMatrix(row, ColUnit, rs.value(0).toString().trimmed());
        msflex->setTextMatrix(row, ColName, rs.value(1).toString().trimmed());
    }
}

namespace {
// Takes the rows in grid order and skips none, blank ones included, so line n of the list is grid
// row firstDataRow() + n. The line numbers in refusals are turned back into rows on that basis.
// The unit and description are not passed on.
QList<items::BomLine> gridLines(const FlexGrid* g)
{
    QList<items::BomLine> lines;
    for (int r = g->firstDataRow(); r <= g->lastRow(); ++r)
        lines << items::BomLine{g->TextMatrix(r, frmStkRedDefine::ColSl), g->TextMatrix(r, frmStkRedDefine::ColItem),
                                g->TextMatrix(r, frmStkRedDefine::ColQty)};
    return lines;
}
} // namespace

bool frmStkRedDefine::validateBom()
{
    if (!msflex->hasDataRows()) {
        msgStop(QStringLiteral("Please Enter the 'Bill of Materials'  by clicking the grid heading....."), title());
        return false;
    }
    const items::BomRefusal r = items::checkBill(prod(), chosenAssembly(), gridLines(msflex));
    if (r.ok())
        return true;
    if (r.duplicate)
        msgStop(r.text, appTitle());
    else if (r.column == items::BomRefusal::Qty)
        msgInfo(r.text, title());
    else
        msgStop(r.text, title());
    if (r.line >= 0)
        msflex->openCell(msflex->firstDataRow() + r.line, r.column == items::BomRefusal::Qty ? ColQty : ColItem);
    return false;
}

// Save and Modify share the same checks and the same write, items::saveBill. They differ in the
// button and right they need, in their wording, and in the change of mode that follows Save. The
// result is true only when the bill was written.
bool frmStkRedDefine::saveOrModify(bool modify)
{
    QPushButton* button = modify ? cmdModify : cmdSave;
    // The right is checked here as well as by the enabled button.
    if (!button->isEnabled() || m_readFailed || rightsValue() <= (modify ? rights::ViewNew : rights::View))
        return false;
    if (lockRefuses())
        return false;
    msflex->hideEditor();
    if (!msf_check_valid_itm(msflex, ColItem, QStringLiteral("Part No./ Items"))) {
        if (msflex->hasDataRows())
            msflex->openCell(msflex->firstDataRow(), ColItem);
        return false;
    }
    bool written = false;
    // The bill is checked before the question, so the user is asked only about one that can go on
    // to be saved.
    if (validateBom()
        && msgYesNo(modify ? QStringLiteral("Are You Sure To Modify ?") : QStringLiteral("Are You Sure To Save ?"), title())) {
        const int assembly = chosenAssembly();
        if (assembly <= 0) {
            msgInfo(QStringLiteral(" AssemblyName is invalid ..."), title());
        } else {
            // There are three results: written, refused with a reason and perhaps a line to open,
            // or failed. A refusal is only shown to the user, while a failure goes to the error
            // log as well.
            const items::BomWrite w =
                items::saveBill(prod(), assembly, gridLines(msflex), chkIsObsolete->isChecked());
            if (w.ok()) {
                written = true;
                // The grid shows the bill as stored (quantities to three places,
                // codes as the items have them), not as typed.
                ShowAssembly(assembly);
                cmdLoad->hide();
                chkIsObsolete->show();
                msgInfo(modify ? QStringLiteral("Record Modified .") : QStringLiteral("Record Saved ."), title());
            } else if (w.refused) {
                msgStop(w.text, title());
                if (w.line >= 0)
                    msflex->openCell(msflex->firstDataRow() + w.line, ColItem);
            } else {
                errorTail(w.text, -1);
                msgStop(QStringLiteral("The bill was not saved.\n") + w.text, title());
            }
        }
    }
    if (!modify) {
        cmdSave->hide();
        cmdModify->show();
        setModifyEnabled(rightsValue() > rights::ViewNew);
    }
    return written;
}

// Fills the grid with the bill of another assembly as a start for the chosen one. Nothing is
// stored until Save, and cmbAssem keeps its choice, so Save writes the lines under that assembly
// and not under the one they came from.
bool frmStkRedDefine::cmdLoad_Click()
{
    if (rightsValue() <= rights::View)
        return false;
    const QString answer =
        askText()(QStringLiteral("Please enter the Assembly Name to load "), QStringLiteral("Existing Assembly Name Required"), this)
            .trimmed();
    if (answer.isEmpty()) {
        msgStop(QStringLiteral("Not a valid Assembly Name"), title());
        return false;
    }
    // The EXISTS condition takes only an assembly that has bill lines, so one without a bill gives
    // no id and is reported like an unknown code.
    const int id = prod()
                       .Retrieve_Id(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ? AND CategoryCode IN (3, 7) "
                                                   "AND EXISTS (SELECT 1 FROM AssmblyDef WHERE AssmblyID = Item.ItemId) "
                                                   "ORDER BY ItemId"),
                                    {answer})
                       .toInt();
    if (id <= 0) {
        msgStop(QStringLiteral("No data available for the assembly '") + answer + QStringLiteral("' ..."), title());
        return false;
    }
    ShowAssembly(id);
    // ShowAssembly has already disabled Save in this case; going on would enable it again over a
    // bill that was not read.
    if (m_readFailed)
        return false;
    // ShowAssembly found a stored bill and switched to Modify. The screen is turned back to Save,
    // because these lines are to become a new bill for the chosen assembly.
    cmdSave->show();
    cmdSave->setEnabled(rightsValue() > rights::View);
    cmdModify->hide();
    chkIsObsolete->hide();
    // The obsolete mark belongs to the bill that was loaded and is not carried over to the new
    // one.
    chkIsObsolete->setChecked(false);
    return true;
}

bool frmStkRedDefine::cmdCopy_Click()
{
    // A copy adds items and a bill: the New right and the screen lock, like Save.
    if (rightsValue() <= rights::View || m_readFailed)
        return false;
    const int assembly = chosenAssembly();
    if (assembly <= 0) {
        msgStop(QStringLiteral("Select an Assembly to copy ..."), title());
        return false;
    }
    if (lockRefuses())
        return false;
    msflex->hideEditor();
    // The lines are passed as they stand in the grid, together with the obsolete mark, so edits
    // not yet saved are handed over too.
    const items::BomWrite w = items::copyAssembly(prod(), assembly, gridLines(msflex), chkIsObsolete->isChecked());
    if (!w.ok()) {
        if (!w.refused)
            errorTail(w.text, -1);
        msgStop(w.refused ? w.text : QStringLiteral("The copy was not made.\n") + w.text, title());
    }
    // A copy adds items, so the assembly list and both item lists are read again. This also
    // happens after a failure, and it leaves no assembly chosen in the box.
    fillItemLists();
    fillAssemblies();
    return w.ok();
}

void frmStkRedDefine::cmdUpload_Click()
{
    // Uploading needs the same right as Modify, above the one that is enough for Save.
    if (rightsValue() <= rights::ViewNew) {
        msgStop(QStringLiteral("You have no rights to modify the Bill of Materials!!! Contact your administrator!!!"),
                title());
        return;
    }
    if (lockRefuses())
        return;
    // The dialog lives on the stack and works with this screen, so the runner must not return
    // before the dialog is finished with. It is not run at all when load() returns false.
    frmUploadAssembly dlg(*this, this);
    dlg.setWindowFlag(Qt::Window, true);
    if (dlg.load())
        upload::modalRunner()(dlg);
}

} // namespace velto
