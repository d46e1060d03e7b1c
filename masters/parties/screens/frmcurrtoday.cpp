/*
 * Rebuilds the whole right-hand side whenever the currency or the day changes. lstCurrency_Click
 * is the hub: it reads the previous rate and the day's rate, sets the caption of cmdSave, refills
 * the history and applies the rights. That caption is how the screen remembers whether the day
 * already has a rate; ApplyRights and cmdSave_Click both read it, so it must be set before they
 * run. Save and Delete check the rights and the lock first, then the input, then ask the user, and
 * only then write through currencyrates.
 */
#include "masters/parties/screens/frmcurrtoday.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "core/ui/prodwidgets.h"
#include "masters/parties/currencyrates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

namespace {

// These two captions double as the state of the screen: code compares the text of cmdSave with
// ModifyCaption to tell a first entry from a change. Setting any other text on the button would
// make it count as a first entry.
const QString SaveCaption = QStringLiteral("&Save");
const QString ModifyCaption = QStringLiteral("&Modify");
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Without this, a push button inside a dialog may be pressed by Enter typed in a field.
    b->setAutoDefault(false);
    b->setMinimumWidth(72);
    return b;
}

} // namespace

frmCurrToday::frmCurrToday(QWidget* parent) : ScreenBase(formName(), QStringLiteral("mnuCurrToday"), parent)
{
    setWindowTitle(QStringLiteral("Master - Currency Today"));
    auto* root = new QVBoxLayout(this);
    auto* outer = new QGroupBox(QStringLiteral("Master - Currency Today"), this);
    outer->setObjectName(QStringLiteral("fraOuter"));
    root->addWidget(outer);
    auto* body = new QHBoxLayout(outer);

    auto* fraList = new QGroupBox(QStringLiteral("Select a CurrencyName"), outer);
    auto* listBox = new QVBoxLayout(fraList);
    lstCurrency = new QListWidget(fraList);
    lstCurrency->setObjectName(QStringLiteral("lstCurrency"));
    listBox->addWidget(lstCurrency);
    body->addWidget(fraList, 2);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    auto* rate = new QGridLayout;
    right->addLayout(rate);
    lblCurr = new QLabel(outer);
    lblCurr->setObjectName(QStringLiteral("lblCurr"));
    lblCurr->setStyleSheet(QStringLiteral("font-weight: bold;"));
    rate->addWidget(lblCurr, 0, 0, 1, 4);
    rate->addWidget(new QLabel(QStringLiteral("PartCurrencyName"), outer), 1, 0);
    lblCurrSub = new QLabel(outer);
    lblCurrSub->setObjectName(QStringLiteral("lblCurrSub"));
    rate->addWidget(lblCurrSub, 1, 1, 1, 3);
    rate->addWidget(new QLabel(QStringLiteral("TodaysRate:"), outer), 2, 0);
    txtCurrValInRs = new QLineEdit(outer);
    txtCurrValInRs->setObjectName(QStringLiteral("txtCurrValInRs"));
    txtCurrValInRs->setMaxLength(49);
    keepFiguresInView(txtCurrValInRs, 8);
    WholeFigureClick::install(txtCurrValInRs);  // its keys stay free: the save reads the whole text
    rate->addWidget(txtCurrValInRs, 2, 1);
    rate->addWidget(new QLabel(QStringLiteral("Rs"), outer), 2, 2);
    rate->addWidget(new QLabel(QStringLiteral("PreviousRate:"), outer), 3, 0);
    lblRs = new QLabel(outer);
    lblRs->setObjectName(QStringLiteral("lblRs"));
    rate->addWidget(lblRs, 3, 1);
    rate->addWidget(new QLabel(QStringLiteral("Rs   On"), outer), 3, 2);
    lblPreDate = new QLabel(outer);
    lblPreDate->setObjectName(QStringLiteral("lblPreDate"));
    rate->addWidget(lblPreDate, 3, 3);

    auto* fraDate = new QGroupBox(QStringLiteral("Date"), outer);
    auto* dateBox = new QHBoxLayout(fraDate);
    dtpCurrValDate = new QDateEdit(fraDate);
    dtpCurrValDate->setObjectName(QStringLiteral("dtpCurrValDate"));
    dtpCurrValDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpCurrValDate->setCalendarPopup(true);
    dateBox->addWidget(dtpCurrValDate);
    dateBox->addStretch();
    right->addWidget(fraDate);

    auto* fraHistory = new QGroupBox(QStringLiteral("Rate Histroy"), outer);
    auto* historyBox = new QVBoxLayout(fraHistory);
    msflex = new FlexGrid(fraHistory);
    msflex->setObjectName(QStringLiteral("msflex"));
    msflex->setEditable(false);
    msflex->setTextsFit(true);  // a report: its texts read whole
    msflex->setFormatString(QStringLiteral("Id            |   Date          | CurrentValue(InRs)              "));
    msflex->setColWidth(0, 0);  // the rate's Id, kept hidden
    msflex->setMinimumHeight(160);
    historyBox->addWidget(msflex);
    right->addWidget(fraHistory, 1);

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    cmdSave = button(this, "cmdSave", SaveCaption);
    cmdDelete = button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdExit = button(this, "cmdExit", QStringLiteral("&Close"));
    for (QPushButton* b : {cmdSave, cmdDelete, cmdExit})
        commands->addWidget(b);
    root->addLayout(commands);

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    connect(lstCurrency, &QListWidget::itemClicked, this, [this] { lstCurrency_Click(); });
    // Arrow keys move the current row without a click, so this signal is heard as well. The
    // isLoaded() test ignores row changes while the screen is still loading, and onLoad then makes
    // the call itself.
    connect(lstCurrency, &QListWidget::currentRowChanged, this, [this] {
        if (isLoaded())
            lstCurrency_Click();
    });
    // Another day changes both the day's rate and which rate counts as the previous one, so
    // everything is read again. A rate typed but not saved is overwritten by this.
    connect(dtpCurrValDate, &QDateEdit::dateChanged, this, [this] {
        if (isLoaded() && selectedCurrency() > 0)
            lstCurrency_Click();
    });
    // Records the clicked row as the picked one; cmdDelete_Click later reads it back through
    // Row().
    connect(msflex, &FlexGrid::clicked, this, [this](int row, int) { msflex->setRow(row); });
    // No help page on this screen.
}

int frmCurrToday::selectedCurrency() const
{
    // A list widget can have a current row that is not selected, so both are tested. The 0 for no
    // selection is what callers check with <= 0 before they touch currentItem().
    const int row = lstCurrency->currentRow();
    return row >= 0 && lstCurrency->item(row)->isSelected() ? itemData(lstCurrency, row) : 0;
}

void frmCurrToday::fillCurrencies()
{
    // Refilling the list moves its current row. With the signals blocked, lstCurrency_Click does
    // not run on a half-filled list, so the caller has to select a row and refresh the screen
    // afterwards.
    const QSignalBlocker block(lstCurrency);
    load_list(prod(), lstCurrency, QStringLiteral("SELECT CurrId, CurrName FROM CurrencyType ORDER BY CurrName, CurrId"));
}

void frmCurrToday::onLoad()
{
    // The calendar ends at today, so no rate can be entered for a day to come.
    dtpCurrValDate->setMaximumDate(Clock::today());
    dtpCurrValDate->setDate(Clock::today());
    fillCurrencies();
    if (lstCurrency->count() == 0) {
        msgStop(QStringLiteral("Without Currency Names, You cannot Enter any data in this Screen"), messageBoxTitle());
        cmdSave->setEnabled(false);
        cmdDelete->setEnabled(false);
        return;
    }
    // The first currency is shown at once.
    lstCurrency->setCurrentRow(0);
    lstCurrency_Click();
}

// Reads the caption of cmdSave, so it has to be called after each change of that caption. With
// ViewNew, a day without a rate leaves Save enabled, and a day that has one disables it.
void frmCurrToday::ApplyRights()
{
    switch (rightsValue()) {
    case rights::None:
    case rights::View:
        cmdSave->setEnabled(false);
        cmdDelete->setEnabled(false);
        break;
    case rights::ViewNew:
        // A rate of the day may be entered once, not changed.
        cmdSave->setEnabled(cmdSave->text() != ModifyCaption);
        cmdDelete->setEnabled(false);
        break;
    case rights::ViewNewModify:
        cmdSave->setEnabled(true);
        cmdDelete->setEnabled(false);
        break;
    case rights::All:
        cmdSave->setEnabled(true);
        cmdDelete->setEnabled(true);
        break;
    default: break;
    }
}

// Nothing changes on screen when no currency is selected. Otherwise the order matters: the
// previous rate goes into lblRs first, because the rate box may borrow it, and the caption is
// settled before ApplyRights reads it.
void frmCurrToday::lstCurrency_Click()
{
    const int currId = selectedCurrency();
    if (currId <= 0)
        return;
    msflex->clearData();
    clsProd& p = prod();
    lblCurr->setText(QStringLiteral("One ") + lstCurrency->currentItem()->text());
    lblCurrSub->setText(p.Retrieve_Name(QStringLiteral("SELECT CurrSub FROM CurrencyType WHERE CurrId = ?"), {currId}).trimmed());

    const QDate day = dtpCurrValDate->date();
    currencyrates::Rate previous;
    bool failed = false;
    if (currencyrates::previousRate(p, currId, day, &previous, &failed)) {
        lblRs->setText(previous.value.toString(2));
        lblPreDate->setText(previous.day.toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        lblRs->clear();
        lblPreDate->clear();
    }
    currencyrates::Rate ofDay;
    if (currencyrates::rateOn(p, currId, day, &ofDay, &failed)) {
        txtCurrValInRs->setText(ofDay.value.toString(2));
        cmdSave->setText(ModifyCaption);
    } else {
        // With no rate for the day, the box proposes the previous one: after an earlier 83.50 it
        // shows 83.50 and the caption is Save. With no earlier rate either it shows 0.00. Neither
        // proposal can be saved as it stands, since cmdSave_Click refuses an unchanged rate and a
        // rate of 0.
        cmdSave->setText(SaveCaption);
        txtCurrValInRs->setText(lblRs->text().isEmpty() ? QStringLiteral("0.00") : lblRs->text());
    }
    if (failed)
        errorTail(QStringLiteral("The rates could not be read"), -1);
    FillRateGrid();
    ApplyRights();
}

// The grid is emptied before the read, so a failed read leaves no rows of another currency behind.
void frmCurrToday::FillRateGrid()
{
    msflex->clearData();
    QList<currencyrates::Rate> rates;
    if (!currencyrates::history(prod(), selectedCurrency(), &rates)) {
        errorTail(QStringLiteral("The rate history could not be read"), -1);
        return;
    }
    for (const currencyrates::Rate& r : rates)
        msflex->addRow({QString::number(r.id), r.day.toString(QStringLiteral("dd/MM/yyyy")), r.value.toString(2)});
    // No row is picked after a refill, so Delete needs a fresh click in the history and cannot act
    // on a row that merely moved into the old position.
    msflex->setRow(-1);
}

// Returns true only when the rate was written; a refusal, a No from the user or a failed write
// gives false.
bool frmCurrToday::cmdSave_Click()
{
    // Decides which right is needed: ViewNew for the first rate of the day, ViewNewModify to
    // replace one. The < test below relies on the rights values rising from View to All.
    const bool modifying = cmdSave->text() == ModifyCaption;
    // The rights are checked here too, not only by the enabled button.
    if (!cmdSave->isEnabled() || rightsValue() < (modifying ? rights::ViewNewModify : rights::ViewNew))
        return false;
    if (lockRefuses())
        return false;
    // Blank::Refused makes an empty box an invalid number, which is turned away below and not read
    // as 0.
    const Decimal rate = parseNumber(txtCurrValInRs->text(), Blank::Refused);
    // The comparison is with the rate before the chosen day, as shown in lblRs, not with the day's
    // own rate. The numbers are compared, not the texts, so 83.5 equals a shown 83.50.
    if (rate == parseNumber(lblRs->text())) {
        msgInfo(QStringLiteral("No need to save this Record, since the Previous Rate and today's Rate are same!!!"), messageBoxTitle());
        return false;
    }
    const int currId = selectedCurrency();
    if (currId <= 0) {
        msgStop(QStringLiteral("Please Select the CurrencyName....."), messageBoxTitle());
        lstCurrency->setFocus();
        return false;
    }
    // A rate is a number above 0, read whole.
    if (!rate.isValid() || rate <= Decimal(0)) {
        msgStop(QStringLiteral("Invalid Currency Value....."), messageBoxTitle());
        txtCurrValInRs->setFocus();
        return false;
    }
    const QString word = modifying ? QStringLiteral("Modify") : QStringLiteral("Save");
    if (!msgYesNo(QStringLiteral("Are You Sure To %1  ?").arg(word), messageBoxTitle()))
        return false;
    QString why;
    // The result has three cases: below 0 the currency no longer exists, 0 means the write failed
    // with the reason in why, and above 0 the rate is stored.
    const int saved = currencyrates::saveRate(prod(), currId, dtpCurrValDate->date(), rate, &why, lstCurrency->currentItem()->text());
    if (saved < 0) {
        // Deleted at another workstation: the list shows the currencies as they are.
        msgStop(why, messageBoxTitle());
        fillCurrencies();
        if (lstCurrency->count() > 0) {
            lstCurrency->setCurrentRow(0);
            lstCurrency_Click();
        }
        lstCurrency->setFocus();
        return false;
    }
    if (saved == 0) {
        errorTail(why, -1);
        msgStop((modifying ? QStringLiteral("The rate was not modified.") : QStringLiteral("The rate was not saved."))
                    + QStringLiteral("\n") + why,
                messageBoxTitle());
        return false;
    }
    FillRateGrid();
    msgInfo(modifying ? QStringLiteral("Record Modified") : QStringLiteral("Record Saved"), messageBoxTitle());
    // The day now has a rate, so a further save is a modification. ApplyRights must follow, as it
    // disables the button for a user who may only add.
    cmdSave->setText(ModifyCaption);
    ApplyRights();
    return true;
}

bool frmCurrToday::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || rightsValue() < rights::All)
        return false;
    if (lockRefuses())
        return false;
    const int row = msflex->Row();
    // A row outside the data rows, such as the -1 set by FillRateGrid, gives 0, and so does a
    // hidden Id cell that holds no number. Both end in the message below.
    const int rateId = row >= msflex->firstDataRow() && row <= msflex->lastRow() ? msflex->TextMatrix(row, 0).toInt() : 0;
    if (rateId <= 0) {
        // Nothing picked in the history: nothing is deleted, and nothing is reported done.
        msgStop(QStringLiteral("Please Select a Rate from the Rate History to Delete....."), messageBoxTitle());
        return false;
    }
    if (!msgYesNo(QStringLiteral("Are You sure to Delete this Record ?"), messageBoxTitle()))
        return false;
    // Built before the deletion, while the row is still in the grid: the currency name and the
    // day, as in "Dollar 05/03/2024", or the day alone when the list has no current item.
    const QString shown = lstCurrency->currentItem() ? lstCurrency->currentItem()->text() + QLatin1Char(' ') + msflex->TextMatrix(row, 1)
                                                     : msflex->TextMatrix(row, 1);
    const MasterOutcome o = currencyrates::deleteRate(prod(), rateId, shown);
    // A rate that is already gone is no error, so it is handled apart: the user is told and the
    // screen is refreshed, with no entry through errorTail.
    if (o.reason == MasterOutcome::Reason::Gone) {
        // Deleted on another workstation a moment before: the history read again.
        msgStop(o.text, messageBoxTitle());
        lstCurrency_Click();
        return false;
    }
    if (!o.done()) {
        errorTail(o.text, -1);
        msgStop(QStringLiteral("The rate was not deleted.\n") + o.text, messageBoxTitle());
        return false;
    }
    msgInfo(QStringLiteral("Record deleted Successfully!!!"), messageBoxTitle());
    lstCurrency_Click();  // labels, the day's rate, the caption and the history again
    return true;
}

} // namespace velto
