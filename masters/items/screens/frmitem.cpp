/*
 * Runs the item master: a category is chosen first, and its items become the record set that is
 * browsed, edited and saved. Choosing a category reopens that set, refills the name list and shows
 * the last record, with showExtra filling the unit, conversion and tariff boxes. For a save,
 * checkFields judges the input, writeBefore repeats the checks that another workstation can upset,
 * extraValues supplies the columns the bound fields do not cover, and afterSave brings the screen
 * up to date. Moving an item to another category takes two presses of F6, with the state between
 * them held in m_f6Armed and ended by disarmF6.
 */
#include "masters/items/screens/frmitem.h"
#include "core/ui/fieldwatch.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/entermoves.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "core/ui/windowplace.h"
#include "masters/items/itemrules.h"
#include "masters/items/screens/frmitemassign.h"
#include "masters/items/screens/frmmeasure.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {
const char* NoRights = "You don't have rights to enter into this Screen!!! Contact your administrator!!!";
} // namespace

// One table of hooks shared by the whole program, made on the first call and handed out by
// reference so that other code can fill it in. A hook may stay empty: the click handlers test it
// and do nothing when it is unset.
frmItem::Links& frmItem::links()
{
    static Links l;
    return l;
}

// Hands out the runner by reference, so assigning to the result replaces it for later popups. The
// default one returns when the popup is no longer visible; cmdMeasureAdd_Click relies on that wait
// when it reads the units again straight afterwards.
std::function<void(ScreenBase&)>& frmItem::modalRunner()
{
    static std::function<void(ScreenBase&)> run = [](ScreenBase& popup) {
        QEventLoop loop;
        popup.setWindowFlag(Qt::Dialog, true);
        popup.setWindowModality(Qt::ApplicationModal);
        // The callers build their popups as local variables, so Qt must not delete one on closing;
        // it would be destroyed a second time at the end of the caller's scope.
        popup.setAttribute(Qt::WA_DeleteOnClose, false);
        QObject::connect(&popup, &QObject::destroyed, &loop, &QEventLoop::quit);
        centreOverOwner(&popup);
        popup.show();
        // Ends when the popup is closed (its Close button or the window's).
        while (popup.isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    };
    return run;
}

// Builds the widgets in the order the form shows them and wires them last. The boxes made by
// addText, addMoney, addQuantity, addNumber and addCheck name their column here. The category, the
// units, the conversion and the tariff sub-heading are plain widgets, so their values are carried
// by hand: showExtra brings them to the screen and extraValues back to the record. Another plain
// field would need a line in both.
frmItem::frmItem(QWidget* parent) : MasterScreen(QStringLiteral("frmItem"), QStringLiteral("mnuItem"), parent)
{
    setDeclaration(items::itemDeclaration());
    setCaptions(QStringLiteral("MASTER - Inventory - Item"), QStringLiteral("Item Details"),
                QStringLiteral("List of Available Items : "));
    setFirstLastCaptions(QStringLiteral("<<|"), QStringLiteral("|>>"));
    cmdExit->setText(QStringLiteral("&CLOSE"));
    setHelpPage(QStringLiteral("MasInvItem.htm"));

    QFormLayout* form = detailLayout();
    auto* catBox = new QGroupBox(QStringLiteral("Select a Category"), this);
    auto* catRow = new QHBoxLayout(catBox);
    lstCategoryCode = new QListWidget(catBox);
    lstCategoryCode->setObjectName(QStringLiteral("lstCategoryCode"));
    lstCategoryCode->setMaximumHeight(90);
    catRow->addWidget(lstCategoryCode);
    fraCategoryChng = new QGroupBox(QStringLiteral("Change Category. Press F6 to Confirm"), catBox);
    fraCategoryChng->setObjectName(QStringLiteral("fraCategoryChng"));
    auto* chngRow = new QVBoxLayout(fraCategoryChng);
    lstCategoryCodeChng = new QListWidget(fraCategoryChng);
    lstCategoryCodeChng->setObjectName(QStringLiteral("lstCategoryCodeChng"));
    lstCategoryCodeChng->setMaximumHeight(70);
    chngRow->addWidget(lstCategoryCodeChng);
    catRow->addWidget(fraCategoryChng);
    fraCategoryChng->hide();
    form->addRow(catBox);

    txtItemId = addIdBox(QStringLiteral("txtItemId"), QStringLiteral("Item Id"));
    txtItemCode = addNameBox(QStringLiteral("txtItemCode"), QStringLiteral("Item Code / Drg. No."), 50);
    txtItemName = addText(QStringLiteral("ItemName"), QStringLiteral("txtItemName"), QStringLiteral("Item Name / Desn."),
                          100);

    cmbMeasurement = new QComboBox(this);
    cmbMeasurement->setObjectName(QStringLiteral("cmbMeasurement"));
    cmbPurchMeasure = new QComboBox(this);
    cmbPurchMeasure->setObjectName(QStringLiteral("cmbPurchMeasure"));
    cmdMeasureAdd = new QPushButton(QStringLiteral("Add &Units"), this);
    cmdMeasureAdd->setObjectName(QStringLiteral("cmdMeasureAdd"));
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(cmbMeasurement, 1);
    unitRow->addWidget(cmdMeasureAdd);
    form->addRow(QStringLiteral("Unit of Measurement (for Stock Purpose)"), unitRow);
    form->addRow(QStringLiteral("Ordering Unit (for Purchase)"), cmbPurchMeasure);
    lblPurchMeasure = new QLabel(this);
    lblPurchMeasure->setObjectName(QStringLiteral("lblPurchMeasure"));
    txtEquate = new QLineEdit(this);
    txtEquate->setObjectName(QStringLiteral("txtEquate"));
    txtEquate->setMaxLength(12);
    DecimalKeyFilter::install(txtEquate);
    lblMeasureUnit = new QLabel(this);
    lblMeasureUnit->setObjectName(QStringLiteral("lblMeasureUnit"));
    auto* eqRow = new QHBoxLayout;
    eqRow->addWidget(lblPurchMeasure);
    eqRow->addWidget(txtEquate);
    eqRow->addWidget(lblMeasureUnit);
    eqRow->addStretch();
    form->addRow(QString(), eqRow);

    txtRate = addMoney(QStringLiteral("Rate"), QStringLiteral("txtRate"), QStringLiteral(" * Rate"), 14);
    txtROL = addQuantity(QStringLiteral("ROL"), QStringLiteral("txtROL"), QStringLiteral(" * Re-Order Level"), 14);
    txtRackNo = addText(QStringLiteral("RackNo"), QStringLiteral("txtRackNo"), QStringLiteral(" * Rack Number"), 20,
                        Stored::BlankForEmpty);
    cmbTariffSubHead = new QComboBox(this);
    cmbTariffSubHead->setObjectName(QStringLiteral("cmbTariffSubHead"));
    cmbTariffSubHead->setEditable(true);
    cmbTariffSubHead->lineEdit()->setMaxLength(20);
    form->addRow(QStringLiteral(" * Tariff Sub-Heading   (for Excise Invoice)"), cmbTariffSubHead);
    txtCycleTime = addNumber(QStringLiteral("CycleTime"), QStringLiteral("txtCycleTime"),
                             QStringLiteral("* Component Cycle Time (In Minutes)"), 10, 2);
    chkHide = addCheck(QStringLiteral("Hide"), QStringLiteral("chkHide"), QStringLiteral("Inactive"), false);

    lblItemAssign = new ClickableLabel(QStringLiteral("<u>Assign To...</u>"), this);
    lblItemAssign->setObjectName(QStringLiteral("lblItemAssign"));
    lblMoreDet = new ClickableLabel(QStringLiteral("<u>More Details.</u>"), this);
    lblMoreDet->setObjectName(QStringLiteral("lblMoreDet"));
    cmdUpload = new QPushButton(QStringLiteral("&Upload"), this);
    cmdUpload->setObjectName(QStringLiteral("cmdUpload"));
    chkShowHidden = new QCheckBox(QStringLiteral("Display Inactive Items"), this);
    chkShowHidden->setObjectName(QStringLiteral("chkShowHidden"));
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(lblItemAssign);
    linkRow->addWidget(lblMoreDet);
    linkRow->addStretch();
    linkRow->addWidget(chkShowHidden);
    linkRow->addWidget(cmdUpload);
    form->addRow(linkRow);

    // The links, the ordering unit's equation and the category change come and go
    // with the item shown and F6.
    keepPlaceWhenHidden({fraCategoryChng, lblPurchMeasure, txtEquate, lblMeasureUnit, lblItemAssign, lblMoreDet});
    // Enter moves on from the category list, the units, the conversion and the tariff
    // sub-heading as from the bound fields (a hidden conversion box is passed by).
    watchFields(this, {lstCategoryCode, cmbMeasurement, cmbPurchMeasure, txtEquate, cmbTariffSubHead});
    // The name leads to the rate (the units are set apart, from the stock unit on);
    // the ordering unit asks for its conversion only when it differs from the stock
    // unit; the cycle time is the last box.
    setLastField(txtCycleTime);
    auto* moves = new EnterMoves(this);
    moves->add(txtItemName, txtRate);
    // The target is worked out when Enter is pressed, because the conversion box comes and goes
    // with the units. With Box ordered and Kg stocked Enter stops at the conversion; with Kg in
    // both it goes on to the rate.
    moves->add(cmbPurchMeasure, [this]() -> QWidget* { return txtEquate->isVisible() ? txtEquate : txtRate; });
    moves->add(txtEquate, txtRate);

    // This signal also fires when code moves the row, and selectCategory depends on that. Row
    // changes that come before the screen counts as loaded are ignored.
    connect(lstCategoryCode, &QListWidget::currentRowChanged, this, [this] {
        if (isLoaded())
            lstCategoryCode_Click();
    });
    // The activated signal comes from the user's choice, not from setCurrentIndex, so filling the
    // combos in showExtra or fillUnitLists does not run these handlers. Code that sets a unit has
    // to call showConversion itself if the equation is to follow.
    connect(cmbMeasurement, &QComboBox::activated, this, [this] { cmbMeasurement_Click(); });
    connect(cmbPurchMeasure, &QComboBox::activated, this, [this] { cmbPurchMeasure_Click(); });
    connect(lblItemAssign, &ClickableLabel::clicked, this, [this] { lblItemAssign_Click(); });
    connect(lblMoreDet, &ClickableLabel::clicked, this, [this] { lblMoreDet_Click(); });
    connect(cmdMeasureAdd, &QPushButton::clicked, this, [this] { cmdMeasureAdd_Click(); });
    connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
    connect(chkShowHidden, &QCheckBox::toggled, this, [this] { FillNameList(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { disarmF6(); });
}

// Gives the code stored with the highlighted row, or 0 when none is highlighted. The callers take
// 0 or less as no category, so a category's code must be positive.
int frmItem::selectedCategory() const
{
    const int row = lstCategoryCode->currentRow();
    return row < 0 ? 0 : itemData(lstCategoryCode, row);
}

// Reads the two link privileges, fills the category and unit lists, then opens the category of the
// item with the highest id. The lists must come before selectCategory, which finds its row by the
// code stored in them. If the highest item id is 40 and that item belongs to category 3, the
// screen opens on category 3.
void frmItem::onLoad()
{
    disarmF6();
    clsProd& p = prod();
    const int user = session().CurrentUserId;
    m_privMoreDet = rights::value(p.dbconnection, user, QStringLiteral("ItemMoreDet"));
    m_privAssign = rights::value(p.dbconnection, user, QStringLiteral("ItemAssign"));
    cmdSave->setEnabled(false);
    txtItemId->setEnabled(false);
    lblMoreDet->hide();
    lblItemAssign->hide();
    const QString cats = QStringLiteral("SELECT CategoryCode, CategoryName FROM Category ORDER BY CategoryName");
    load_list(p, lstCategoryCode, cats);
    load_list(p, lstCategoryCodeChng, cats);
    keepEntriesInView(lstCategoryCode);
    keepEntriesInView(lstCategoryCodeChng);
    fillUnitLists();
    const QVariant last = p.Retrieve_Id(
        QStringLiteral("SELECT CategoryCode FROM Item WHERE ItemId = (SELECT MAX(ItemId) FROM Item)"));
    // A failed read is not an empty table, so it ends here without the message that there are no
    // records.
    if (p.lastFailed())
        return;
    if (!last.isValid() || p.Retrieve_Id(QStringLiteral("SELECT COUNT(*) FROM Item")).toInt() == 0) {
        msgInfo(QStringLiteral("No Records to Display!"), messageBoxTitle());
        ApplyRights();
        return;
    }
    selectCategory(last.toInt());
}

// Makes a category current and has its browse set read again. The list signals a change of row, so
// setting the row that is already current would do nothing; in that case the handler is called
// directly.
void frmItem::selectCategory(int code)
{
    const int row = Get_ListIndex_From_ItemData(lstCategoryCode, code);
    if (row == lstCategoryCode->currentRow())
        lstCategoryCode_Click();
    else
        lstCategoryCode->setCurrentRow(row);  // runs the category choice
}

// Loads both combos again and restores the earlier choices by text, because new units can shift
// the positions. The match ignores case. A unit that has been renamed or removed is not found,
// findText gives -1 and nothing is chosen in that combo, which checkFields then refuses.
void frmItem::fillUnitLists()
{
    const QString stock = cmbMeasurement->currentText();
    const QString purchase = cmbPurchMeasure->currentText();
    load_combo1(prod(), cmbMeasurement, QStringLiteral("SELECT MeasureCode FROM Measurement ORDER BY rowid"));
    load_combo1(prod(), cmbPurchMeasure, QStringLiteral("SELECT MeasureCode FROM Measurement ORDER BY rowid"));
    cmbMeasurement->setCurrentIndex(cmbMeasurement->findText(stock, Qt::MatchFixedString));
    cmbPurchMeasure->setCurrentIndex(cmbPurchMeasure->findText(purchase, Qt::MatchFixedString));
}

// Lists the chosen category's items with their count, and refreshes the tariff suggestions from
// the items of all categories. The tick box switches between two lists and does not add to one:
// unticked asks for Hide = 0 and ticked for Hide = 1, so active and inactive items do not appear
// together.
void frmItem::FillNameList()
{
    const int cat = selectedCategory();
    load_list(prod(), lstNames,
              QStringLiteral("SELECT ItemId, ItemCode FROM Item WHERE CategoryCode = ? AND Hide = ? ORDER BY ItemCode"),
              {cat, chkShowHidden->isChecked() ? 1 : 0});
    lblNos->setText(QString::number(lstNames->count()));
    // Filling the combo again can change its edit text, so the sub-heading being shown or typed is
    // held here and put back afterwards.
    const QString typed = cmbTariffSubHead->currentText();
    load_combo1(prod(), cmbTariffSubHead,
                QStringLiteral("SELECT DISTINCT TariffSubHead FROM Item WHERE TariffSubHead IS NOT NULL AND "
                               "TRIM(TariffSubHead) <> '' ORDER BY TariffSubHead"));
    cmbTariffSubHead->setEditText(typed);
}

// Opens the chosen category's items as the browse set and shows the last one. The set has to be
// reopened before it is tested for emptiness, as it still holds the previous category until then.
// If the reopening fails, the list and the fields stay as they were.
void frmItem::lstCategoryCode_Click()
{
    const int cat = selectedCategory();
    if (cat <= 0)
        return;
    // The code is a number read from the list's own data.
    if (!reopenBrowse(QStringLiteral("CategoryCode = %1").arg(cat)))
        return;
    Recordset& rs = prod().dbrec;
    if (rs.isEmpty()) {
        showNothingStored();
        return;
    }
    FillNameList();
    rs.MoveLast();
    ShowRecord(rs);
}

// The chosen category holds no item (also once another workstation deleted its last
// while it was browsed): said, then a new item.
void frmItem::showNothingStored()
{
    // Without a category there is nothing to start a new item in, so the base screen gives its own
    // answer.
    if (selectedCategory() <= 0) {
        MasterScreen::showNothingStored();
        return;
    }
    msgInfo(QStringLiteral("No Records in this CATEGORY to Display!"), messageBoxTitle());
    lstNames->clear();
    lblNos->setText(QStringLiteral("0"));
    newRecord();
    disarmF6();
    lblItemAssign->hide();
    lblMoreDet->hide();
}

// Stored texts are trimmed before they are looked up, and a unit that is not in the list leaves
// its combo without a choice. The conversion is set before showConversion runs, because that call
// replaces it with 1 when both units are the same.
void frmItem::showExtra(const Recordset& row)
{
    cmbMeasurement->setCurrentIndex(
        cmbMeasurement->findText(row.value(QStringLiteral("MeasureUnit")).toString().trimmed(), Qt::MatchFixedString));
    cmbPurchMeasure->setCurrentIndex(
        cmbPurchMeasure->findText(row.value(QStringLiteral("PurchaseUnit")).toString().trimmed(), Qt::MatchFixedString));
    txtEquate->setText(storedNumberText(row.value(QStringLiteral("UnitConvert"))));
    cmbTariffSubHead->setEditText(row.value(QStringLiteral("TariffSubHead")).toString().trimmed());
    // Hide = 0 means active and opens the fields. For an inactive item they are disabled, but the
    // Inactive box is not among them, so the mark can still be taken off.
    setFieldsEnabled(row.value(QStringLiteral("Hide")).toInt() == 0);
    showConversion();
    const int cat = row.value(QStringLiteral("CategoryCode")).toInt();
    lblMoreDet->setVisible(cat == items::Component || cat == items::Semifinished);
    lblItemAssign->show();
}

void frmItem::setFieldsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtItemCode, txtItemName, txtRate, txtROL, txtRackNo,
                                                      cmbTariffSubHead, txtCycleTime, lblItemAssign, lblMoreDet})
        w->setEnabled(on);
}

// Shows the equation when both units are chosen and differ. The factor is the number of stock
// units in one ordering unit: with Kg in stock and Box ordered, the row reads "1 Box  =", the
// number, then "Kg", so a box of 25 kilograms is entered as 25. Equal units hide the row and set
// the number to 1. While a unit is missing the row is hidden too, but the number is left alone.
void frmItem::showConversion()
{
    const bool both = cmbMeasurement->currentIndex() >= 0 && cmbPurchMeasure->currentIndex() >= 0;
    const bool same = both && items::sameUnit(cmbMeasurement->currentText(), cmbPurchMeasure->currentText());
    const bool show = both && !same;
    lblPurchMeasure->setVisible(show);
    txtEquate->setVisible(show);
    lblMeasureUnit->setVisible(show);
    if (same)
        txtEquate->setText(QStringLiteral("1"));
    if (show) {
        lblMeasureUnit->setText(cmbMeasurement->currentText());
        lblPurchMeasure->setText(QStringLiteral("1 ") + cmbPurchMeasure->currentText() + QStringLiteral("  ="));
    }
}

void frmItem::clearExtra()
{
    // New starts an active item; the units, conversion and cycle time stay as shown.
    chkHide->setChecked(false);
    // The item shown before may have been inactive, which leaves the fields disabled; a new item
    // needs them open.
    setFieldsEnabled(true);
    txtItemName->clear();
    txtRate->clear();
    txtROL->clear();
    txtRackNo->clear();
    cmbTariffSubHead->setEditText(QString());
    lblItemAssign->hide();
    lblMoreDet->hide();
    disarmF6();
}

// While no ordering unit is chosen, it takes over the stock unit, so the two are equal and the
// factor becomes 1. An ordering unit that is already chosen is kept, and the equation is drawn
// again with the new stock unit.
void frmItem::cmbMeasurement_Click()
{
    if (cmbPurchMeasure->currentIndex() < 0)
        cmbPurchMeasure->setCurrentIndex(cmbPurchMeasure->findText(cmbMeasurement->currentText(), Qt::MatchFixedString));
    showConversion();
}

// The stock unit has to be chosen first, as the conversion is expressed in it. Without one the
// ordering unit is set back to no choice and the focus goes to the stock unit.
void frmItem::cmbPurchMeasure_Click()
{
    if (cmbMeasurement->currentIndex() < 0) {
        cmbPurchMeasure->setCurrentIndex(-1);
        msgStop(QStringLiteral("You have to select the 'Unit of Measurement (for Stock Purpose)'..."), messageBoxTitle());
        cmbMeasurement->setFocus();
        return;
    }
    showConversion();
}

// The checks run in turn and the first one that fails ends them with one message, the focus on the
// field concerned and false as the result. Nothing is written here.
bool frmItem::checkFields()
{
    auto refuse = [this](const char* text, QWidget* focus) {
        msgStop(QString::fromLatin1(text), messageBoxTitle());
        focus->setFocus();
        return false;
    };
    if (txtItemName->text().trimmed().isEmpty())
        return refuse("Enter the Item Name.....", txtItemName);
    if (selectedCategory() <= 0)
        return refuse("Enter the Category code.....", lstCategoryCode);
    if (cmbMeasurement->currentIndex() < 0)
        return refuse("Enter the Unit of Measurement (for Stock Purpose).....", cmbMeasurement);
    if (cmbPurchMeasure->currentIndex() < 0)
        return refuse("Enter the Ordering Unit (for Purchase).....", cmbPurchMeasure);
    // This is the same calculation that extraValues stores from, before its rounding, so both have
    // to change together. A result that is invalid, zero or negative is refused, since one
    // ordering unit must stand for some quantity of stock.
    const Decimal conv =
        items::unitConversion(cmbMeasurement->currentText(), cmbPurchMeasure->currentText(), parseNumber(txtEquate->text()));
    if (!conv.isValid() || conv.isZero() || conv.isNegative())
        return refuse("Enter the Conversion factor between 'Unit of Measurement (for Stock Purpose)' and 'Ordering "
                      "Unit (for Purchase)'.....",
                      txtEquate);
    // The category lock compares with the category stored now (another workstation
    // may have moved the item meanwhile); a lock that cannot be read keeps it. It is
    // checked again inside the write (writeBefore); this early answer spares the
    // question.
    if (cmdModify->isEnabled()) {
        // An enabled Modify button marks an existing item; a new one has no stored category to
        // compare with. The refusal text alone decides here, while writeBefore also looks at the
        // flag to tell a failed read from a lock.
        bool failed = false;
        const QString refusal = items::categoryLockRefusal(prod(), shownKey(), selectedCategory(), &failed);
        if (!refusal.isEmpty()) {
            msgStop(refusal, messageBoxTitle());
            lstCategoryCode->setFocus();
            return false;
        }
    }
    return true;
}

MasterOutcome frmItem::writeBefore(clsProd& p, int key, bool adding, ColumnValues&)
{
    // Under the write lock: another workstation may have deleted the category or a
    // unit shown, or put the item into a bill or a component record, since the
    // question was answered.
    const int row = lstCategoryCode->currentRow();
    // The category and both units are checked first, for new and existing items alike. A new item
    // stops there, because it has no stored category that could be locked. With no row highlighted
    // the category's name is passed as empty text.
    const MasterOutcome gone = items::refuseGoneItemMasters(p, selectedCategory(), row < 0 ? QString() : lstCategoryCode->item(row)->text(),
                                                            cmbMeasurement->currentText(), cmbPurchMeasure->currentText());
    if (!gone.done() || adding)
        return gone;
    bool failed = false;
    const QString refusal = items::categoryLockRefusal(p, key, selectedCategory(), &failed);
    // The failure is tested before the text, because a failed read can bring a refusal text with
    // it. It is reported with the database's own error, or with that text when there is none, and
    // a real lock is returned as a refusal.
    if (failed)
        return MasterOutcome::failed(p.lastError().isEmpty() ? refusal : p.lastError());
    if (!refusal.isEmpty())
        return MasterOutcome::refused(refusal);
    return MasterOutcome::ok();
}

// Adds the columns of the plain widgets to those of the bound fields. The conversion is rounded to
// three decimals before it is stored, so 12.3456 becomes 12.346.
void frmItem::extraValues(ColumnValues& values)
{
    const Decimal conv = items::unitConversion(cmbMeasurement->currentText(), cmbPurchMeasure->currentText(),
                                               parseNumber(txtEquate->text()))
                             .rounded(3);
    // The cut to 20 characters matches the limit set on the combo's edit line. A blank sub-heading
    // is stored as one space; showExtra trims it away again, and the query in FillNameList leaves
    // such rows out of the suggestions by its TRIM test.
    const QString tariff = cmbTariffSubHead->currentText().left(20);
    values << qMakePair(QStringLiteral("CategoryCode"), QVariant(selectedCategory()))
           << qMakePair(QStringLiteral("MeasureUnit"), QVariant(cmbMeasurement->currentText()))
           << qMakePair(QStringLiteral("PurchaseUnit"), QVariant(cmbPurchMeasure->currentText()))
           << qMakePair(QStringLiteral("UnitConvert"), QVariant(conv.toDouble()))
           << qMakePair(QStringLiteral("TariffSubHead"),
                        QVariant(tariff.trimmed().isEmpty() ? QStringLiteral(" ") : tariff));
}


bool frmItem::deleteRelated(clsProd& p, int key)
{
    QString why;
    return items::deleteItemRelated(p, key, &why);
}

void frmItem::afterSave(int key, bool adding)
{
    // The Inactive mark may have changed with this save, so the fields are opened or closed to
    // match it.
    setFieldsEnabled(!chkHide->isChecked());
    if (adding) {
        // The new item is shown from its category's browse set.
        ShowRecord(prod().dbrec);
    } else {
        // The link is judged here by the category's name in the list, ignoring case, and in
        // showExtra by its code. A change to the categories that have component details concerns
        // both places.
        const QString name = lstCategoryCode->currentItem() ? lstCategoryCode->currentItem()->text() : QString();
        lblMoreDet->setVisible(cmdModify->isEnabled()
                               && (name.compare(QLatin1String("Component"), Qt::CaseInsensitive) == 0
                                   || name.compare(QLatin1String("Semi-Finished Goods"), Qt::CaseInsensitive) == 0));
    }
    // Unticking the box would fire toggled and fill the list an extra time. With the signal
    // blocked, the call below fills it once, also when the box was already clear. The list is then
    // back on active items, so an item just saved as inactive is not in it.
    QSignalBlocker block(chkShowHidden);
    chkShowHidden->setChecked(false);
    FillNameList();
}

bool frmItem::functionKey(int key)
{
    if (key == Qt::Key_F6) {
        changeCategoryKey();
        return true;
    }
    return MasterScreen::functionKey(key);
}

// Ends the F6 state as a whole: the flag, the frame and the disabled category list belong
// together. It can be called when nothing is armed, as the load, New and an empty category do.
void frmItem::disarmF6()
{
    m_f6Armed = false;
    if (fraCategoryChng)
        fraCategoryChng->hide();
    if (lstCategoryCode)
        lstCategoryCode->setEnabled(true);
}

void frmItem::changeCategoryKey()
{
    // The change acts on the shown item (its id), only for a user who may modify.
    if (!cmdModify->isEnabled() || rightsValue() < rights::ViewNewModify || shownKey() <= 0) {
        msgStop(QStringLiteral("You should be in Modify mode to change the Category!!!"), messageBoxTitle());
        return;
    }
    if (lockRefuses())
        return;
    // The first press writes nothing. The category list is disabled so that another category
    // cannot be chosen from it before the confirmation. Both lists were filled by the same query,
    // so the row number carries over and the change list starts on the present category.
    if (!m_f6Armed) {
        lstCategoryCode->setEnabled(false);
        lstCategoryCodeChng->setCurrentRow(lstCategoryCode->currentRow());
        fraCategoryChng->show();
        m_f6Armed = true;
        msgInfo(QStringLiteral("After changing the Category Press F6 Key to Confirm"), messageBoxTitle());
        return;
    }
    // The second press takes the new category from the change list and applies it to the item
    // shown at this moment, as no id is kept from the first press.
    const int row = lstCategoryCodeChng->currentRow();
    if (row < 0) {
        lstCategoryCode->setEnabled(true);
        msgStop(QStringLiteral("Category Change Unsuccessful!!!"), messageBoxTitle());
        return;
    }
    const int cat = itemData(lstCategoryCodeChng, row);
    bool refused = false;
    const QString why = items::changeItemCategory(prod(), shownKey(), cat, &refused);
    lstCategoryCode->setEnabled(true);
    // A refusal carries a text for the user and is shown as it is. Other text is an error: it goes
    // to errorTail, and the screen gives a general message. After either one the change stays
    // armed, so the next F6 tries to confirm again.
    if (refused) {
        msgStop(why, messageBoxTitle());
        return;
    }
    if (!why.isEmpty()) {
        errorTail(why, -1);
        msgStop(QStringLiteral("Category Change Unsuccessful!!!"), messageBoxTitle());
        return;
    }
    disarmF6();
    // Opens the new category, so that the browse set and the name list no longer come from the old
    // one.
    selectCategory(cat);
    msgInfo(QStringLiteral("Category successfully Changed"), messageBoxTitle());
}

// The privilege is tested on the click, where 0 means no access, so a user without it is told the
// reason. The window is loaded before it is shown, and a failed load leaves nothing on the screen.
// The wait cursor is taken off before the window runs, or it would stay for as long as the window
// is open.
void frmItem::lblItemAssign_Click()
{
    if (m_privAssign == 0) {
        msgStop(QString::fromLatin1(NoRights), messageBoxTitle());
        return;
    }
    if (shownKey() <= 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmItemAssign dlg(shownKey(), this);
    dlg.setWindowFlag(Qt::Window, true);
    const bool opened = dlg.load();
    QApplication::restoreOverrideCursor();
    if (opened)
        modalRunner()(dlg);
}

void frmItem::lblMoreDet_Click()
{
    if (m_privMoreDet == 0) {
        msgStop(QString::fromLatin1(NoRights), messageBoxTitle());
        return;
    }
    if (shownKey() > 0 && links().moreDetails)
        links().moreDetails(shownKey(), this);
}

void frmItem::cmdMeasureAdd_Click()
{
    frmMeasure dlg(this);
    dlg.setWindowFlag(Qt::Window, true);
    if (dlg.load())
        modalRunner()(dlg);
    fillUnitLists();  // units added or renamed there can be chosen now
}

void frmItem::cmdUpload_Click()
{
    if (links().upload)
        links().upload(this);
}

} // namespace velto
