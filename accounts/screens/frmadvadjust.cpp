/*
 * Drives the voucher screen on which a party's open advance is set off against bills, booked as a
 * note or paid back. Two sets of options hold the state, the side (income or expense) and the kind
 * (automatic, manual, cash, bank); the type code, the flow label and the voucher to write are
 * derived from them. A change by the user runs through sideChosen() or kindChosen(), which may
 * start the choice of bills. A saved voucher comes in through voucherShowing() and then
 * voucherShown(), with m_showing set so that the same handlers leave its data alone.
 */
#include "accounts/screens/frmadvadjust.h"

#include "accounts/advances.h"
#include "accounts/screens/balancepanel.h"
#include "accounts/screens/voucherpicklist.h"
#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/optionaldateedit.h"
#include "core/ui/prodwidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace velto {

using namespace accounts;

// Static, because the constructor passes the result to the base class before any member of this
// class exists. The head caption is the expense one, in step with the side the constructor checks.
VoucherConfig frmAdvAdjust::adjustmentConfig()
{
    VoucherConfig c;
    c.kind = Kind::Adjustment;
    c.formName = QStringLiteral("frmAdvAdjust");
    c.rightsColumn = QStringLiteral("mnuadvAdjust");
    c.screenFrame = QStringLiteral(" Advance Adjustments ");
    c.numberFrame = QStringLiteral("Adjustment");
    c.numberCaption = QStringLiteral("Adjustment No");
    c.dateCaption = QStringLiteral("Date");
    c.detailsFrame = QStringLiteral("Adjustment Details");
    c.headCaption = QStringLiteral("Expense Type");
    c.partyCaption = QStringLiteral("Adjust A/c");
    // Empty because the constructor hides the type box and its caption.
    c.typeCaption = QString();
    c.chequeLeafButton = false;
    c.amountCaption = QStringLiteral("Amout");
    c.savedText = QStringLiteral("Records Saved Successfully...");
    c.panelOneSize = true;
    c.proposalTwoDecimals = true;
    c.wayFrame = QStringLiteral("Advance Adjustments");
    c.numberBoxName = QStringLiteral("lblAdjId");
    c.dateBoxName = QStringLiteral("DTPAdjDate");
    c.headBoxName = QStringLiteral("txtExpIncType");
    c.partyBoxName = QStringLiteral("txtWhom");
    c.bankCaption = QStringLiteral("Our Bank A/c");
    return c;
}

// The base class has already built the common boxes; this adds the kinds and the side and moves
// some frames. The new kinds get the parent of optCash because radio buttons with one parent
// exclude each other by default.
frmAdvAdjust::frmAdvAdjust(QWidget* parent) : VoucherScreen(adjustmentConfig(), parent)
{
    setWindowTitle(QStringLiteral("Advance Adjustments"));
    // The kinds beside Cash and Bank.
    optAutoBill = new QRadioButton(QStringLiteral("Bills - &Auto Selection (Adjst Note)"), optCash->parentWidget());
    optAutoBill->setObjectName(QStringLiteral("optAutoBill"));
    optManuBill = new QRadioButton(QStringLiteral("Bills - &Manual Selection (Adjst Note)"), optCash->parentWidget());
    optManuBill->setObjectName(QStringLiteral("optManuBill"));
    // Both go in at place 0, so the second call lands in front of the first: automatic, manual,
    // then what was there before.
    wayOptions()->insertWidget(0, optManuBill);
    wayOptions()->insertWidget(0, optAutoBill);
    // The side and the nature of the flow.
    auto* sideFrame = new QGroupBox(QStringLiteral("Advance Adjustments On"), this);
    auto* sl = new QVBoxLayout(sideFrame);
    // The side options have a parent of their own, so choosing a side does not uncheck the kind.
    optIncome = new QRadioButton(QStringLiteral("&Income"), sideFrame);
    optIncome->setObjectName(QStringLiteral("optIncome"));
    optExpense = new QRadioButton(QStringLiteral("&Expense"), sideFrame);
    optExpense->setObjectName(QStringLiteral("optExpense"));
    sl->addWidget(optIncome);
    sl->addWidget(optExpense);
    lblNat = new QLabel(QStringLiteral("Inflow "), sideFrame);
    lblNat->setObjectName(QStringLiteral("lblNat"));
    lblNat->setAlignment(Qt::AlignCenter);
    lblNat->setAutoFillBackground(true);
    // Wide enough for the longest text Show_Nature_Of_Flow() sets, so the frame keeps its width
    // when the flow changes.
    lblNat->setMinimumWidth(lblNat->fontMetrics().horizontalAdvance(QStringLiteral("Out Flow by Adjust A/c")) + 16);
    sl->addWidget(new QLabel(QStringLiteral("Nature of Flow"), sideFrame));
    sl->addWidget(lblNat);
    topRow()->insertWidget(1, sideFrame);
    // "Bank Details" and "Bills List" share one place: the one the kind asks for is shown.
    if (auto* details = qobject_cast<QGridLayout*>(txtExpType->parentWidget()->layout())) {
        // Taken out of its old layout before it gets the new parent, so that only one layout
        // manages the frame.
        fraBankDetails->parentWidget()->layout()->removeWidget(fraBankDetails);
        fraBankDetails->setParent(txtExpType->parentWidget());
        details->addWidget(fraBankDetails, 5, 1, Qt::AlignTop);
        // The bank details keep their room while the bills show: the screen opened on
        // an adjustment of bills is sized for them too, so that New (or a Delete that
        // ends in New) shows their captions whole and apart.
        QSizePolicy keep = fraBankDetails->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        fraBankDetails->setSizePolicy(keep);
        // The words' caption stands beside them while they show.
        lblWordsCaption = new QLabel(QStringLiteral("Amt.in words"), txtExpType->parentWidget());
        lblWordsCaption->setObjectName(QStringLiteral("lblWordsCaption"));
        lblWordsCaption->hide();
        details->addWidget(lblWordsCaption, 4, 0, Qt::AlignTop);
        // eventFilter() watches the words label to show and hide this caption with it.
        lblWords->installEventFilter(this);
    }
    // No type box: the kind options are the type.
    txtPayType->hide();
    lblTypeCaption->hide();
    // Checked before the signals are connected below, so sideChosen() does not run on a half-built
    // screen.
    optExpense->setChecked(true);

    // One side button is enough: choosing Income unchecks Expense, which toggles it too, so each
    // change of side runs the handler once.
    connect(optExpense, &QRadioButton::toggled, this, [this] { sideChosen(); });
    for (QRadioButton* o : {optAutoBill, optManuBill, optCash, optBank}) {
        // A change of kind toggles two buttons, the one going off and the one coming on; only the
        // latter is handled.
        connect(o, &QRadioButton::toggled, this, [this, o](bool on) {
            if (on)
                kindChosen(o);
        });
        o->installEventFilter(this);
    }
    // Tab runs as Enter does: the date, the side, head and party, the kind and the
    // amount, the bank details and the description.
    const std::initializer_list<QWidget*> tabs{DTPPayDate, optIncome, optExpense, txtExpType, txtToWhom, optAutoBill, optManuBill,
                                               optCash, optBank, txtAmount, cmbBank, txtChNo, DTPCHDate, txtDesc};
    // Links each box to its neighbour and stops one short of the end: 14 boxes give 13 links.
    for (auto it = tabs.begin(); it + 1 != tabs.end(); ++it)
        QWidget::setTabOrder(*it, *(it + 1));
}

// Answers expense while optExpense is still null, which is also the side the constructor then
// checks.
bool frmAdvAdjust::isExpenseSide() const
{
    return !optExpense || optExpense->isChecked();
}

// The money kinds depend on the side: on the expense side the advance was paid out, so its refund
// is received, and on the income side it is paid back. The bill kinds have one code for both
// sides. The null tests cover the time before the constructor has made the two buttons.
int frmAdvAdjust::Adjustment_Type() const
{
    if (optBank->isChecked() || optCash->isChecked())
        return isExpenseSide() ? type::ReceiveAdvance : type::PayAdvance;
    if (optAutoBill && optAutoBill->isChecked())
        return type::Automatic;
    if (optManuBill && optManuBill->isChecked())
        return type::Manual;
    // No kind is checked.
    return 0;
}

// Money and bills move in opposite directions on the same side. Expense with Bank gives "In Flow"
// on green, Expense with a bill kind "Out Flow by Adjust A/c" on red; Income turns both round.
// With no kind checked the label keeps the neutral text it was built with.
void frmAdvAdjust::Show_Nature_Of_Flow()
{
    const bool money = optBank->isChecked() || optCash->isChecked();
    const bool bills = optAutoBill->isChecked() || optManuBill->isChecked();
    QString text = QStringLiteral("Inflow ");
    bool red = false;
    if (money || bills) {
        // Income side: a refund pays out, a note takes in; the expense side the other way.
        const bool out = isExpenseSide() ? bills : money;
        text = out ? QStringLiteral("Out Flow") : QStringLiteral("In Flow");
        if (bills)
            text += QStringLiteral(" by Adjust A/c");
        red = out;
    }
    lblNat->setText(text);
    lblNat->setStyleSheet(red ? QStringLiteral("QLabel { color: white; background-color: red; }")
                              : QStringLiteral("QLabel { color: rgb(0, 0, 128); background-color: rgb(192, 255, 192); }"));
}

// While a saved voucher is being put up only the caption follows the side; the head, type and
// balances of that voucher must not be worked out again here.
void frmAdvAdjust::sideChosen()
{
    lblType->setText(isExpenseSide() ? QStringLiteral("Expense Type") : QStringLiteral("Income Type"));
    if (m_showing)
        return;
    // The head text stays; its code is the new side's.
    recomputeHead();
    // Cash and Bank have a different code on each side, so the type is renewed although the kind
    // did not change.
    setTypeCode(Adjustment_Type());
    pickList->own(txtExpType, [this](QListWidget* l) { Fill_Head_List(l); });
    Reset_Balance_Panel();
    Show_Nature_Of_Flow();
}

// Index -1 means no bank, so Validate_Voucher() asks for one if Bank is chosen again.
void frmAdvAdjust::clearBankDetails()
{
    cmbBank->setCurrentIndex(-1);
    txtChNo->clear();
    DTPCHDate->clear();
}

// Must run after the bills grid was shown or hidden, since the bank frame takes the place the grid
// leaves free. isHidden() is asked rather than isVisible(), which is also false for a grid whose
// window is not on screen yet. For the other kinds the frame may stay in view but disabled.
void frmAdvAdjust::Show_Kind_Frame()
{
    fraBankDetails->setEnabled(optBank->isChecked());
    fraBankDetails->setVisible(msflexBills->isHidden());
}

// Runs for the option that has just been switched on, by the user or by setChecked() elsewhere in
// this class.
void frmAdvAdjust::kindChosen(QRadioButton* option)
{
    setTypeCode(Adjustment_Type());
    Show_Kind_Frame();
    Show_Nature_Of_Flow();
    // voucherShown() is checking the saved kind: clearing the bank details or starting a choice of
    // bills would spoil the record being shown.
    if (m_showing)
        return;
    if (option != optBank)
        clearBankDetails();
    else if (cmbBank->count() == 1)
        cmbBank->setCurrentIndex(0);
    // Comes before the start of the selection, so that an empty grid is set up when the bills are
    // put into it. Rows already chosen are left for Start_Bill_Selection() to deal with.
    if (!msflexBills->hasDataRows())
        Reset_Bills_Grid();
    if (option == optAutoBill || option == optManuBill)
        Start_Bill_Selection();
}

// Bills are chosen only for a new voucher on a head that has bills. The automatic kind drops the
// rows there and fills the grid afresh; the manual one acts as if the first row of the grid had
// been clicked.
void frmAdvAdjust::Start_Bill_Selection()
{
    if (!isNewVoucher() || !isBillHead(isExpenseSide(), headCode()))
        return;
    if (optAutoBill->isChecked() && optAutoBill->isEnabled()) {
        Reset_Bills_Grid();
        Fill_Bills_Auto();
    } else if (optManuBill->isChecked() && optManuBill->isEnabled()) {
        billsGridClicked(msflexBills->firstDataRow(), 1);
    }
}

// A head without bills rules out the manual kind. A new voucher then goes to Bank whatever kind it
// had, and that change runs kindChosen(); a saved voucher keeps its kind.
void frmAdvAdjust::Allow_Manual_Selection()
{
    const bool bills = isBillHead(isExpenseSide(), headCode());
    optManuBill->setEnabled(bills);
    if (!bills && isNewVoucher())
        optBank->setChecked(true);
}

// May be called before the constructor has made the kinds, hence the null test. The type code is
// read after Allow_Manual_Selection(), which can change the kind.
void frmAdvAdjust::headCodeChanged()
{
    if (!optManuBill || m_showing)
        return;
    Allow_Manual_Selection();
    setTypeCode(Adjustment_Type());
    Show_Kind_Frame();
}

// Checking the option runs kindChosen(), which opens the choice of bills; if it is checked
// already, nothing happens.
void frmAdvAdjust::chooseManualSelection()
{
    if (optManuBill->isEnabled())
        optManuBill->setChecked(true);
}

void frmAdvAdjust::cmdNew_Click()
{
    VoucherScreen::cmdNew_Click();
    // The base class did not turn to a new voucher, so the options stay as they were for the one
    // on screen.
    if (!isNewVoucher())
        return;
    // Undoes the locking done by voucherShown(). The manual kind is missing here because
    // Allow_Manual_Selection() decides on it by the head.
    for (QRadioButton* o : {optAutoBill, optCash, optBank, optIncome, optExpense})
        o->setEnabled(true);
    // If Bank was checked already no signal is sent and kindChosen() does not run, so type, frame
    // and flow are set outright below.
    optBank->setChecked(true);
    Allow_Manual_Selection();
    setTypeCode(Adjustment_Type());
    Show_Kind_Frame();
    Show_Nature_Of_Flow();
    balPanel->show();  // the balances stay in view throughout
}

// The side first: the head, the bills and the balances are read on it.
void frmAdvAdjust::voucherShowing(const Voucher& v)
{
    // Stays set until voucherShown() ends the loading, so that option changes in between count as
    // display and not as the user's choice.
    m_showing = true;
    (v.isExpense ? optExpense : optIncome)->setChecked(true);
    // Set here as well, because sideChosen() does not run when the side is the same as before.
    lblType->setText(v.isExpense ? QStringLiteral("Expense Type") : QStringLiteral("Income Type"));
    setTypeCode(v.type);
}

void frmAdvAdjust::voucherShown(const Voucher& v)
{
    m_showing = true;
    // Any other way of payment is shown as Cash.
    QRadioButton* kind = v.way == Way::AutoBills ? optAutoBill : v.way == Way::ManualBills ? optManuBill
                         : v.way == Way::Bank                 ? optBank
                                                               : optCash;
    kind->setChecked(true);
    m_showing = false;
    // kindChosen() has just set a code worked out from the options; the saved one takes its place.
    setTypeCode(v.type);
    txtAmount->setText(v.amount().toPlainString());
    Show_Kind_Frame();
    Show_Nature_Of_Flow();
    // The side and kind are the saved adjustment's: Modify posts nothing again.
    for (QRadioButton* o : {optAutoBill, optManuBill, optCash, optBank, optIncome, optExpense})
        o->setEnabled(false);
    balPanel->show();
}

// The CASE puts the bill heads on top: expense codes 3 and 4, or income codes 1 and 2, sort as 0
// and the rest as 1, by name within each group.
void frmAdvAdjust::Fill_Head_List(QListWidget* list)
{
    // The bill heads of the side first, then the firm's own heads; staff never.
    const QString sql = isExpenseSide()
        ? QStringLiteral("SELECT ExpenseCode, ExpenseName FROM Expense WHERE ExpenseCode > 2 "
                         "ORDER BY CASE WHEN ExpenseCode <= 4 THEN 0 ELSE 1 END, ExpenseName")
        : QStringLiteral("SELECT IncomeCode, IncomeName FROM Income ORDER BY CASE WHEN IncomeCode <= 2 THEN 0 ELSE 1 END, "
                         "IncomeName");
    list->clear();
    load_list(prod(), list, sql);
}

// Without a known head the list stays empty, since the advances are looked up by head code.
void frmAdvAdjust::Fill_Party_List(QListWidget* list)
{
    list->clear();
    balPanel->show();
    if (headCode() <= 0)
        return;
    // The parties holding an open advance of exactly this head.
    Sql sql(prod().dbconnection);
    const bool expense = isExpenseSide();
    // Spellings that differ only in case or outer blanks become one entry: "ABC" and "abc " are
    // listed once, as "ABC".
    sql.forEach(QStringLiteral("SELECT MIN(TRIM(PartyName)) FROM FundTrans WHERE P_R_A = ? AND IsExpense = ? AND ExpIncId = ? "
                               "AND AmtBal > 0 GROUP BY TRIM(PartyName) COLLATE NOCASE ORDER BY 1 COLLATE NOCASE"),
                {expense ? 1 : 2, expense ? 1 : 0, headCode()},
                [&](const QSqlQuery& q) { list->addItem(q.value(0).toString()); });
    if (sql.failed())
        errorTail(QStringLiteral("The parties could not be read: ") + sql.error(), -1);
}

// The base class reads the common boxes; side, type and way are then replaced from the options.
// Automatic bills is what remains when none of the other three is checked.
Voucher frmAdvAdjust::screenVoucher() const
{
    Voucher v = VoucherScreen::screenVoucher();
    v.isExpense = isExpenseSide();
    v.type = Adjustment_Type();
    v.way = optBank->isChecked()     ? Way::Bank
            : optCash->isChecked()   ? Way::Cash
            : optManuBill->isChecked() ? Way::ManualBills
                                       : Way::AutoBills;
    return v;
}

// Returns false in every case, so a check can refuse and leave in one statement. The focus moves
// before the message opens, so the user is at the box once it closes; a disabled box is passed
// over.
bool frmAdvAdjust::refuse(const QString& text, QWidget* focus)
{
    if (focus && focus->isEnabled())
        focus->setFocus();
    msgStop(text, session().msgtxt);
    return false;
}

// The cheap checks on the boxes run first and the database reads after them, and the first failure
// ends the run with its own message. A read that fails refuses the voucher, so an unchecked party
// or advance does not get through.
bool frmAdvAdjust::Validate_Voucher()
{
    const bool expense = isExpenseSide();
    const QString title = session().msgtxt;
    if (optBank->isChecked() && cmbBank->currentIndex() < 0)
        return refuse(QStringLiteral("Please Select a bank..."), cmbBank);
    if (!checkChequePair())
        return false;
    if (txtExpType->text().trimmed().isEmpty())
        return refuse(expense ? QStringLiteral("Please Enter the Expense Type...") : QStringLiteral("Please Enter the Income Type..."),
                      txtExpType);
    if (txtToWhom->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the Adjust A/c Name..."), txtToWhom);
    const Decimal amount = typedAmount();
    if (!amount.isValid() || amount <= Decimal(0))
        return refuse(QStringLiteral("Please Enter the Amount..."), txtAmount);
    const int head = headCode();
    // A code of 0 or less means the text is no known head. Expense codes 1 and 2 are refused
    // because Fill_Head_List() does not offer them either.
    if (head <= 0 || (expense && head <= 2))
        return refuse(expense ? QStringLiteral("Please Enter a Valid Expense...") : QStringLiteral("Please Enter a Valid Income..."),
                      txtExpType);
    // The party: the master's row on the built-in heads, an earlier line of the side on the firm's own.
    Sql sql(prod().dbconnection);
    bool known = false;
    QString missing;
    if (isBuiltInHead(expense, head)) {
        // Three answers are told apart: no value means the read failed, an empty name that there
        // is no such party, and any other name that he exists.
        const std::optional<QString> name = masterPartyName(prod().dbconnection, expense, head, txtToWhom->text());
        if (!name)
            return refuse(QStringLiteral("The party could not be checked; nothing was saved."), nullptr);
        known = !name->isEmpty();
        missing = partyMissingText(expense, head);
    } else {
        // The firm's own heads are checked without a master: one earlier line of this side in the
        // party's name is enough, whatever its head.
        known = sql.exists(QStringLiteral("SELECT 1 FROM FundTrans WHERE P_R_A = ? AND IsExpense = ? "
                                          "AND TRIM(PartyName) = ? COLLATE NOCASE"),
                           {expense ? 1 : 2, expense ? 1 : 0, txtToWhom->text().trimmed()});
        if (sql.failed())
            return refuse(QStringLiteral("The party could not be checked; nothing was saved."), nullptr);
        missing = expense ? QStringLiteral("Expense A/c Name does not exists") : QStringLiteral("Income A/c Name does not exists");
    }
    if (!known)
        return refuse(missing, txtToWhom);
    const bool billHead = isBillHead(expense, head);
    const bool billKind = optAutoBill->isChecked() || optManuBill->isChecked();
    // The automatic kind is allowed on such a head: it is then a plain note without bills and
    // passes over the bill checks below.
    if (!billHead && optManuBill->isChecked())
        return refuse(QStringLiteral("Please Select Cash / Bank / Bill - Auto Selection (Adjst Note)"), optBank);
    if (billHead && billKind && !msflexBills->hasDataRows()) {
        billsGridClicked(msflexBills->firstDataRow(), 1);
        msgStop(QStringLiteral("No Bills Selected.Please Select a Bill"), title);
        return false;
    }
    QString error;
    const std::optional<Decimal> open = openAdvanceOfHead(prod().dbconnection, expense, head, txtToWhom->text(), &error);
    if (!open) {
        errorTail(QStringLiteral("The open advance could not be read: ") + error, -1);
        return refuse(QStringLiteral("The open advance could not be read; nothing was saved."), nullptr);
    }
    // An amount equal to the open advance passes: with 500.00 open, 500.00 is accepted and 500.01
    // refused.
    if (*open < amount)
        return refuse(AdvanceShortText, txtAmount);
    if (billHead && billKind) {
        // Three figures must agree. With 1000 open, bills of 1200 are refused here; with bills of
        // 800 an amount of 1000 is refused below, and only 800 goes on to the check of the rows.
        if (*open < Bills_Total()) {
            billsGridClicked(msflexBills->firstDataRow(), 1);
            msgStop(QStringLiteral("Enter the Bill Amount Lesser than \\ Equal to the Advance Amount"), title);
            return false;
        }
        if (amount != Bills_Total())
            return refuse(QStringLiteral("Enter the Amount Equal to Total Bills Value"), txtAmount);
        return Validate_Bill_Rows();
    }
    return true;
}

bool frmAdvAdjust::eventFilter(QObject* watched, QEvent* e)
{
    // These two events report the label's own show and hide, so the caption follows the label and
    // not the window.
    if (watched == lblWords && lblWordsCaption
        && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        lblWordsCaption->setVisible(e->type() == QEvent::ShowToParent);
    if (e->type() == QEvent::FocusIn) {
        // The kinds: Cash and Bank close the pick list, the automatic one empties it.
        if (watched == optCash || watched == optBank)
            pickList->release();
        else if (watched == optAutoBill)
            lstView->clear();
    } else if (e->type() == QEvent::KeyPress && watched != txtAmount) {
        // The adjustment's date leads to the head and the cheque date to the
        // description; Down is the date's own key here.
        const int key = static_cast<QKeyEvent*>(e)->key();
        auto* w = qobject_cast<QWidget*>(watched);
        // The key may arrive at an inner part of a date box, such as its line edit, so children
        // count as the box itself.
        auto inside = [w](QWidget* box) { return w && (w == box || box->isAncestorOf(w)); };
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        for (auto [date, next] : {std::pair<QWidget*, QWidget*>{DTPPayDate, txtExpType}, {DTPCHDate, txtDesc}}) {
            if (!inside(date) || (!enter && key != Qt::Key_Down))
                continue;
            // False lets the date box handle Down itself, without asking the base class.
            if (!enter)
                return false;
            if (next->isVisible() && next->isEnabled())
                next->setFocus();
            // Enter is used up even when the next box cannot take the focus, which then stays on
            // the date.
            return true;
        }
    } else if (e->type() == QEvent::KeyPress && watched == txtAmount) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // With Bank the bank details come next and with Cash the description; for the bill kinds
        // Enter goes on to the base class.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && optBank->isChecked()) {
            cmbBank->setFocus();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && optCash->isChecked()) {
            txtDesc->setFocus();
            return true;
        }
    }
    return VoucherScreen::eventFilter(watched, e);
}

} // namespace velto
