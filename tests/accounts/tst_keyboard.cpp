// The accounts screens worked from the keyboard alone: where Enter, the arrows and
// Tab move the focus on every voucher screen, as a table; and one voucher of each
// kind typed from the screen's first focus with keys only, saved, and its stored rows
// compared field by field with what the screen showed when the save was confirmed.
#include "accountsdata.h"
#include "keyboardmoves.h"
#include "mastersfixture.h"
#include "screendriving.h"

#include "accounts/screens/frmadvadjust.h"
#include "accounts/screens/frmbanktrans.h"
#include "accounts/screens/frmdbcrnote.h"
#include "accounts/screens/frmpayments.h"
#include "accounts/screens/frmreceipts.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;

namespace {

// The screen of a row, opened on a new voucher ("payment/bank": Bank chosen; "bank
// transactions/transfer": Bank Transfer chosen; "credit note/sc": the popup over a
// sub-contractor's invoice, which takes tax deducted at source).
struct Opened {
    // Declared before w on purpose: members are destroyed in reverse order, so the popup goes
    // first and the screen whose connection it uses goes after it. Empty for the screens that are
    // not popups.
    std::unique_ptr<QWidget> caller;  // the screen a popup takes its connection from
    // The screen under test; null when the row names a kind that openScreen does not know.
    std::unique_ptr<QWidget> w;
};

// Opens a screen of type S under the given menu name and returns it as a plain QWidget, so that
// all kinds can be handled through object names. The keys go to the focused widget, which needs an
// active window, hence the wait.
template <class S>
std::unique_ptr<QWidget> shown(MastersFixture& f, const char* rights)
{
    auto w = f.openScreen<S>(QLatin1String(rights));
    w->resize(1024, 700);
    QApplication::setActiveWindow(w.get());
    // qFail records the failure but does not leave the function, so the screen is still returned
    // and the caller goes on with it.
    if (!QTest::qWaitForWindowActive(w.get()))
        QTest::qFail("the screen did not become active", __FILE__, __LINE__);
    QCoreApplication::processEvents();
    return w;
}

// Gives each screen something to work on. The three invoices all have key 1 in their own tables,
// because the note popup is opened on record 1 whatever its area is.
void seed(MastersFixture& f)
{
    // Steel Traders was paid 2,000 in advance; its supplier's invoice A-1, Bharat's
    // labour invoice 5 and a sub-contractor's invoice S-9 are open.
    accountsdata::advance(f, 1, 1, true, 3, SteelName, 2000);
    // The bill A-1 that the vendor payment row settles with 1200 out of 3000, and the invoice that
    // the plain credit note is written over.
    f.insert("Purchase", {{"PurchId", 1}, {"VendorCode", Vendors::Steel}, {"InvNo", "A-1"}, {"InvDateT", "2026-05-10 00:00:00"},
                          {"TotVal", 3000}, {"Balance", 3000}, {"CreditAmt", 0}, {"CreditRem", " "}});
    // Labour invoice for the debit note; kindOf reads the stored note back from this same row by
    // DcId 1.
    f.insert("DcOutgoingInv", {{"DcId", 1}, {"CustId", Customers::Bharat}, {"InvNo", "5"}, {"InvDateT", "2026-05-10 00:00:00"},
                               {"TotVal", 5000}, {"Balance", 5000}, {"DebitAmt", 0}, {"DebitRem", " "}});
    f.insert("DcSubConIncoming", {{"DcId", 1}, {"SuppId", Suppliers::Precision}, {"InvNo", "S-9"},
                                  {"InvDateT", "2026-05-10 00:00:00"}, {"TotVal", 2000}, {"Balance", 2000}});
}

// Opens the screen named before the slash and leaves it in whatever state it opens in. The part
// after the slash matters here only for the sub-contractor's credit note; openNew acts on the
// other states.
Opened openScreen(MastersFixture& f, const QString& screen)
{
    // For "bank transactions/transfer" the kind is "bank transactions" and the state "transfer".
    // Without a slash the state is empty.
    const QString kind = screen.section(QLatin1Char('/'), 0, 0);
    const QString state = screen.section(QLatin1Char('/'), 1);
    Opened o;
    if (kind == QLatin1String("payment"))
        o.w = shown<frmPayments>(f, "mnuPayments");
    else if (kind == QLatin1String("receipt"))
        o.w = shown<frmReceipts>(f, "mnureceipts");
    else if (kind == QLatin1String("advance adjustment"))
        o.w = shown<frmAdvAdjust>(f, "mnuadvAdjust");
    else if (kind == QLatin1String("bank transactions"))
        o.w = shown<frmBankTrans>(f, "mnuBankTrans");
    else if (kind == QLatin1String("credit note") || kind == QLatin1String("debit note")) {
        // A note is a popup, so a bank transactions screen is opened first to lend it its
        // connection.
        o.caller = shown<frmBankTrans>(f, "mnuBankTrans");
        // A debit note is written over a labour invoice, a credit note over a sub-contractor's
        // invoice for "sc" and over a supplier's purchase otherwise. The text chosen decides both
        // the rights column set below and the table the popup works on.
        const QString area = kind == QLatin1String("debit note") ? QStringLiteral("LAB")
                             : state == QLatin1String("sc")      ? QStringLiteral("SC")
                                                                 : QStringLiteral("PURCH");
        // Each area has its own rights column. It is set before the popup is built, so the right
        // is already in place when the popup opens.
        f.exec(QStringLiteral("UPDATE UserRights SET %1 = 12 WHERE UserId = 1")
                   .arg(accounts::noteRightsColumn(*accounts::noteAreaFromText(area))));
        auto d = std::make_unique<frmDbCrNote>(static_cast<frmBankTrans*>(o.caller.get())->prod(), area, 1, o.caller.get());
        d->show();
        QApplication::setActiveWindow(d.get());
        if (!QTest::qWaitForWindowActive(d.get()))
            QTest::qFail("the popup did not become active", __FILE__, __LINE__);
        // The popup moves into the result next to its caller, so both live until the test ends.
        o.w = std::move(d);
        return o;
    }
    // An unknown kind comes back empty; the tests check o.w before using it.
    if (!o.w)
        return o;
    QCoreApplication::processEvents();
    return o;
}

// The row's screen on a new voucher, with the way or the kind its state names chosen.
Opened openNew(MastersFixture& f, const QString& screen)
{
    Opened o = openScreen(f, screen);
    // A note popup has neither a New button to press nor a way to choose, so it is used as it
    // opened.
    if (!o.w || o.caller)
        return o;
    auto* save = o.w->findChild<QPushButton*>(QStringLiteral("cmdSave"));
    // A disabled Save means the screen is showing a stored voucher or is not ready for entry. New
    // is pressed only then, so a screen that already opened on a new voucher is left alone.
    if (!save->isEnabled())
        o.w->findChild<QPushButton*>(QStringLiteral("cmdNew"))->click();
    const QString state = screen.section(QLatin1Char('/'), 1);
    // Turns the state into the object name of a radio button. A row without a state gives nullptr,
    // and the screen keeps its default choice.
    const char* option = state == QLatin1String("bank")       ? "optBank"
                         : state == QLatin1String("cash")     ? "optCash"
                         : state == QLatin1String("transfer") ? "optBankTrans"
                                                              : nullptr;
    // click() is used and not setChecked(), because only a click emits clicked() and so runs the
    // handlers a user would set off.
    if (option)
        o.w->findChild<QRadioButton*>(QLatin1String(option))->click();
    QCoreApplication::processEvents();
    return o;
}

} // namespace

class TestAccountsKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<MastersFixture>();
        seed(*f);
        // Whatever the setup reported is dropped, so the tests see only messages from the screen.
        f->messages.clear();
    }
    void cleanup() { f.reset(); }

    void enterMoves_data();
    void enterMoves();
    void keyOnly_data();
    void keyOnly();
};

// Each row reads: screen and state, box with the focus, text typed there first, key pressed, box
// expected to have the focus next. Names are object names, so a renamed widget breaks its rows
// here.
void TestAccountsKeyboard::enterMoves_data()
{
    // Declares the columns, which Qt Test needs before the first row is added.
    scriptMoveColumns();
    auto row = scriptMoveRow;
    // Payment: date, bank details, head, payee, type, amount, description, Save.
    row("payment/cash", "DTPPayDate", "", "{Enter}", "txtExpType");
    // With Bank chosen the date leads to the bank details first; with Cash, as in the row above,
    // they are passed over and the date leads straight to the head.
    row("payment/bank", "DTPPayDate", "", "{Enter}", "cmbBank");
    row("payment/bank", "DTPPayDate", "", "{Down}", "cmbBank");
    row("payment/bank", "cmbBank", "", "{Enter}", "txtChNo");
    // Up in the bank box must leave it. A combo box by itself would use the key to change the
    // chosen bank, so the screen has to catch it first.
    row("payment/bank", "cmbBank", "", "{Up}", "DTPPayDate");
    row("payment/bank", "txtChNo", "", "{Enter}", "DTPCHDate");
    row("payment/bank", "txtChNo", "", "{Up}", "cmbBank");
    row("payment/bank", "DTPCHDate", "", "{Enter}", "txtExpType");
    row("payment/bank", "DTPCHDate", "", "{Up}", "txtChNo");
    // The text is only the beginning of an entry where that is enough: "Auto" stands for Automatic
    // Selection further down. Enter has to accept it and move on in one stroke.
    row("payment/cash", "txtExpType", "Rent", "{Enter}", "txtToWhom");
    row("payment/cash", "txtToWhom", "Landlord", "{Enter}", "txtPayType");
    row("payment/cash", "txtPayType", "Auto", "{Enter}", "txtAmount");
    row("payment/cash", "txtAmount", "100", "{Enter}", "txtDesc");
    row("payment/cash", "txtDesc", "", "{Enter}", "cmdSave");
    row("payment/cash", "txtDesc", "", "{Down}", "cmdSave");
    row("payment/cash", "txtDesc", "", "{Up}", "txtAmount");
    row("payment/cash", "txtDesc", "", "{Tab}", "cmdSave");
    // The Tab rows start from the button that is checked, since a group of radio buttons is a
    // single stop for Tab.
    row("payment/bank", "optBank", "", "{Tab}", "cmbBank");
    row("payment/bank", "cmbBank", "", "{Tab}", "txtChNo");
    row("payment/bank", "txtChNo", "", "{Tab}", "DTPCHDate");
    row("payment/cash", "optCash", "", "{Tab}", "txtExpType");
    row("payment/cash", "txtExpType", "", "{Tab}", "txtToWhom");
    row("payment/cash", "txtPayType", "", "{Tab}", "txtAmount");
    row("payment/cash", "txtAmount", "", "{Tab}", "txtDesc");

    // Receipt: the same keys over its own boxes.
    row("receipt/cash", "DTPRecpDate", "", "{Enter}", "txtIncType");
    // The same fork as on the payment screen: Bank leads to the bank box, Cash to the head.
    row("receipt/bank", "DTPRecpDate", "", "{Enter}", "cmbBank");
    row("receipt/bank", "DTPCHDate", "", "{Enter}", "txtIncType");
    row("receipt/cash", "txtIncType", "Scrap", "{Enter}", "txtFromWhom");
    row("receipt/cash", "txtFromWhom", "Dealer", "{Enter}", "txtRecpType");
    row("receipt/cash", "txtRecpType", "Auto", "{Enter}", "txtAmount");
    row("receipt/cash", "txtAmount", "100", "{Enter}", "txtDesc");
    row("receipt/cash", "txtDesc", "", "{Enter}", "cmdSave");

    // Advance adjustment: there is no type box; the party leads to the amount.
    row("advance adjustment", "DTPAdjDate", "", "{Enter}", "txtExpIncType");
    row("advance adjustment", "txtExpIncType", "Rent", "{Enter}", "txtWhom");
    row("advance adjustment", "txtWhom", "Landlord", "{Enter}", "txtAmount");
    // Here the bank details come after the amount, not before the head as on payments, so it is
    // the amount's Enter that forks between the bank box and the description.
    row("advance adjustment/bank", "txtAmount", "100", "{Enter}", "cmbBank");
    row("advance adjustment/cash", "txtAmount", "100", "{Enter}", "txtDesc");
    row("advance adjustment/bank", "cmbBank", "", "{Enter}", "txtChNo");
    row("advance adjustment/bank", "txtChNo", "", "{Enter}", "DTPCHDate");
    row("advance adjustment/bank", "DTPCHDate", "", "{Enter}", "txtDesc");
    row("advance adjustment/cash", "txtDesc", "", "{Enter}", "cmdSave");
    row("advance adjustment/cash", "txtDesc", "", "{Up}", "txtAmount");
    row("advance adjustment/bank", "txtWhom", "", "{Tab}", "optAutoBill");  // the kinds, chosen by the arrows
    // Tab from the way leads to the amount even with Bank chosen, because the bank box follows the
    // amount on this screen.
    row("advance adjustment/bank", "optBank", "", "{Tab}", "txtAmount");
    row("advance adjustment/bank", "txtAmount", "", "{Tab}", "cmbBank");
    row("advance adjustment/bank", "txtChNo", "", "{Tab}", "DTPCHDate");
    row("advance adjustment/cash", "txtDesc", "", "{Tab}", "cmdSave");

    // Bank transactions: deposit or withdrawal, and a transfer between two banks.
    row("bank transactions", "DTPTransDate", "", "{Enter}", "cmbBank");
    // No state is given, so these rows run with the kind the screen starts with, which uses
    // cmbBank, txtAmount and txtDesc. A transfer has its own set of boxes: cmbFrom, cmbTo,
    // txtTransAmount and txtTransDesc.
    row("bank transactions", "DTPTransDate", "", "{Down}", "cmbBank");
    row("bank transactions", "cmbBank", "", "{Enter}", "txtAmount");
    row("bank transactions", "cmbBank", "", "{Down}", "txtAmount");
    row("bank transactions", "cmbBank", "", "{Up}", "DTPTransDate");
    row("bank transactions", "txtAmount", "500", "{Enter}", "txtDesc");
    row("bank transactions", "txtAmount", "", "{Up}", "cmbBank");
    row("bank transactions", "txtDesc", "", "{Enter}", "cmdSave");
    row("bank transactions", "txtDesc", "", "{Up}", "txtAmount");
    row("bank transactions/transfer", "DTPTransDate", "", "{Enter}", "cmbFrom");
    row("bank transactions/transfer", "cmbFrom", "", "{Enter}", "cmbTo");
    row("bank transactions/transfer", "cmbFrom", "", "{Up}", "cmbTo");
    // In a transfer the two bank boxes also answer to the side arrows: Left goes back, from cmbTo
    // to cmbFrom and from there to the date, and Right leads from cmbTo to the amount.
    row("bank transactions/transfer", "cmbFrom", "", "{Left}", "DTPTransDate");
    row("bank transactions/transfer", "cmbTo", "", "{Enter}", "txtTransAmount");
    row("bank transactions/transfer", "cmbTo", "", "{Left}", "cmbFrom");
    row("bank transactions/transfer", "cmbTo", "", "{Right}", "txtTransAmount");
    row("bank transactions/transfer", "txtTransAmount", "500", "{Enter}", "txtChNo");
    row("bank transactions/transfer", "txtTransAmount", "", "{Up}", "cmbTo");
    row("bank transactions/transfer", "txtChNo", "", "{Enter}", "DTPCHDate");
    row("bank transactions/transfer", "txtChNo", "", "{Up}", "txtTransAmount");
    row("bank transactions/transfer", "DTPCHDate", "", "{Enter}", "txtTransDesc");
    row("bank transactions/transfer", "DTPCHDate", "", "{Up}", "txtChNo");
    row("bank transactions/transfer", "txtTransDesc", "", "{Enter}", "cmdSave");
    row("bank transactions/transfer", "txtTransDesc", "", "{Up}", "DTPCHDate");
    row("bank transactions", "optDeposit", "", "{Tab}", "cmbBank");
    row("bank transactions", "cmbBank", "", "{Tab}", "txtAmount");
    row("bank transactions", "txtDesc", "", "{Tab}", "cmdSave");
    row("bank transactions/transfer", "optBankTrans", "", "{Tab}", "cmbFrom");
    row("bank transactions/transfer", "cmbFrom", "", "{Tab}", "cmbTo");
    row("bank transactions/transfer", "cmbTo", "", "{Tab}", "txtTransAmount");
    row("bank transactions/transfer", "txtTransAmount", "", "{Tab}", "txtChNo");
    row("bank transactions/transfer", "txtChNo", "", "{Tab}", "DTPCHDate");
    row("bank transactions/transfer", "txtTransDesc", "", "{Tab}", "cmdSave");

    // Debit and credit notes: amount, tax deducted at source when it applies, remarks, Save.
    row("credit note/sc", "txtCredDebAmt", "100", "{Enter}", "txtTDS");
    // The tax box is a stop only in the "sc" state; in the plain credit note below, the amount
    // leads straight to the remarks.
    row("credit note/sc", "txtTDS", "2", "{Enter}", "txtRem");
    row("credit note", "txtCredDebAmt", "100", "{Enter}", "txtRem");
    // The popup saves through cmdModify, so that is where its last Enter has to end.
    row("credit note", "txtRem", "Short supply", "{Enter}", "cmdModify");
    row("credit note/sc", "txtCredDebAmt", "", "{Tab}", "txtTDS");
    row("credit note/sc", "txtTDS", "", "{Tab}", "txtRem");
    row("credit note", "txtRem", "", "{Tab}", "cmdModify");
}

// Plays one row: opens the screen in its state, puts the focus on the starting box, types the
// text, and leaves the key and the check of the new focus to checkScriptMove.
void TestAccountsKeyboard::enterMoves()
{
    QFETCH(QString, screen);
    QFETCH(QString, from);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(QString, to);
    Opened o = openNew(*f, screen);
    QVERIFY(o.w);
    // Checked on its own, so that a box which is hidden or disabled in this state is reported as
    // such and not as a wrong move.
    QVERIFY(focusNamed(*o.w, from));
    QVERIFY(playKeys(typed));
    checkScriptMove(*o.w, from, key, to);
}

// ---- vouchers typed by keys alone -----------------------------------------------------------

namespace {

// Reads a widget by object name in the form the stored fields are compared in: texts trimmed,
// dates as dd/MM/yyyy.
QString text(QWidget& w, const char* name)
{
    QWidget* c = w.findChild<QWidget*>(QLatin1String(name));
    if (auto* b = qobject_cast<QComboBox*>(c))
        return b->currentText().trimmed();
    if (auto* b = qobject_cast<QLineEdit*>(c))
        return b->text().trimmed();
    if (auto* b = qobject_cast<QDateTimeEdit*>(c))
        return b->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (auto* b = qobject_cast<QLabel*>(c))
        return b->text().trimmed();
    // Reached for a missing name too, as qobject_cast of null gives null. The marker then shows up
    // in the failed comparison and names the box, where a crash would not.
    return QStringLiteral("<no %1>").arg(QLatin1String(name));
}
// Brings a typed amount to two places, so that "1500" on the screen equals a stored 1500 as
// "1500.00". An empty box counts as 0.00.
QString money(const QString& s) { return parseNumber(s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed()).toString(2); }
// Gives the same two words as the CASE in voucherSql. It needs a screen that has an optBank
// button, so the bank transactions and the notes do not call it.
QString way(QWidget& w)
{
    return w.findChild<QRadioButton*>(QStringLiteral("optBank"))->isChecked() ? QStringLiteral("bank") : QStringLiteral("cash");
}

// The fields of a query's first row: numbers (the columns in `numeric`) to two places,
// dates (those in `dates`) as dd/MM/yyyy, texts trimmed.
QStringList fields(Fixture& f, const QString& sql, const QList<int>& numeric = {}, const QList<int>& dates = {})
{
    QSqlQuery q(f.open());
    // A failed query or an empty result becomes a one-item list holding the SQL, so the comparison
    // fails and shows which query found nothing.
    if (!q.exec(sql) || !q.next())
        return {QStringLiteral("<no row: %1>").arg(sql)};
    QStringList l;
    // The column numbers count from 0 in the order of the SELECT. Moving a column in a query means
    // changing the numbers passed with it.
    for (int i = 0; i < q.record().count(); ++i)
        l << (numeric.contains(i) ? Decimal::fromVariant(q.value(i)).toString(2)
              : dates.contains(i) ? q.value(i).toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                  : q.value(i).toString().trimmed());
    return l;
}

// The two sides of one comparison: what the screen shows and what the database holds. Both lists
// must have the same length, order and formatting, since they are compared item by item.
struct Kind {
    std::function<QStringList(QWidget&)> shown;
    std::function<QStringList(Fixture&)> stored;
};

// A voucher's line: number, date, head, party, cash or bank, bank, amount, description.
QString voucherSql(int kind, const char* heads, const char* headKey, const char* headName)
{
    // The newest voucher comes first, and fields reads only the first row, so vouchers seeded
    // earlier do not disturb the result. The LEFT JOIN keeps a cash voucher, which has no bank,
    // and gives it an empty bank name. The kind passed is the value of P_R_A: 1 for payments, 2
    // for receipts, 3 for advance adjustments. Amount and date stand at positions 6 and 1, as the
    // callers state.
    return QStringLiteral("SELECT t.FundTransId, t.DateT, h.%3, t.PartyName, CASE t.P_R_A_SRC_DST WHEN 1 THEN 'bank' ELSE 'cash' END, "
                          "COALESCE(b.BankName, ''), t.Amt, t.TransDesc FROM FundTrans t JOIN %1 h ON h.%2 = t.ExpIncId "
                          "LEFT JOIN Banks b ON b.BankId = t.BankId WHERE t.P_R_A = %4 ORDER BY t.Id DESC, t.SlNo")
        .arg(QLatin1String(heads), QLatin1String(headKey), QLatin1String(headName))
        .arg(kind);
}

// Chosen by the name of the data row, not by the screen: "payment" and "vendor payment" use the
// same screen but are compared differently. A name that matches nothing falls through to the
// credit note at the end, so a new row needs its own branch.
Kind kindOf(const QString& name)
{
    if (name == QLatin1String("payment"))
        return {[](QWidget& w) {
                    // For cash the bank is given as empty whatever the box still shows, to match
                    // the empty name that voucherSql returns.
                    return QStringList{text(w, "lblPayId"), text(w, "DTPPayDate"), text(w, "txtExpType"), text(w, "txtToWhom"), way(w),
                                       way(w) == QLatin1String("bank") ? text(w, "cmbBank") : QString(), money(text(w, "txtAmount")),
                                       text(w, "txtDesc")};
                },
                [](Fixture& f) { return fields(f, voucherSql(1, "Expense", "ExpenseCode", "ExpenseName"), {6}, {1}); }};
    if (name == QLatin1String("vendor payment"))
        return {[](QWidget& w) {
                    // The first six fields are as for a payment. Amount and description are left
                    // out, and the bills take their place, one item each, such as "A-1|1200.00".
                    QStringList l{text(w, "lblPayId"), text(w, "DTPPayDate"), text(w, "txtExpType"), text(w, "txtToWhom"), way(w),
                                  text(w, "cmbBank")};
                    auto* bills = w.findChild<FlexGrid*>(QStringLiteral("msflexBills"));
                    // The hasDataRows test keeps the loop from reading a grid without bills, and
                    // rows without a bill number are skipped.
                    for (int r = bills->firstDataRow(); r <= bills->lastRow() && bills->hasDataRows(); ++r)
                        if (!bills->TextMatrix(r, 1).trimmed().isEmpty())
                            l << bills->TextMatrix(r, 1).trimmed() + u'|' + money(bills->TextMatrix(r, 2));
                    return l;
                },
                [](Fixture& f) {
                    // Each bill is a voucher row with its own Amt, so the amount of the first row
                    // would not be the voucher's total. Only the six heading fields are kept.
                    QStringList l = fields(f, voucherSql(1, "Expense", "ExpenseCode", "ExpenseName"), {6}, {1}).mid(0, 6);
                    QSqlQuery q(f.open());
                    // All rows of the newest payment, in SlNo order, to match the grid from top to
                    // bottom.
                    q.exec(QStringLiteral("SELECT TrackBill, Amt FROM FundTrans WHERE P_R_A = 1 AND Id = (SELECT MAX(Id) FROM FundTrans "
                                          "WHERE P_R_A = 1) ORDER BY SlNo"));
                    while (q.next())
                        l << q.value(0).toString().trimmed() + u'|' + Decimal::fromVariant(q.value(1)).toString(2);
                    return l;
                }};
    if (name == QLatin1String("receipt"))
        return {[](QWidget& w) {
                    // The receipt's own object names have to be used here. Its heads come from the
                    // Income table, so the query below joins that and not Expense.
                    return QStringList{text(w, "lblRecpId"), text(w, "DTPRecpDate"), text(w, "txtIncType"), text(w, "txtFromWhom"), way(w),
                                       way(w) == QLatin1String("bank") ? text(w, "cmbBank") : QString(), money(text(w, "txtAmount")),
                                       text(w, "txtDesc")};
                },
                [](Fixture& f) { return fields(f, voucherSql(2, "Income", "IncomeCode", "IncomeName"), {6}, {1}); }};
    if (name == QLatin1String("advance adjustment"))
        return {[](QWidget& w) {
                    // The query joins the Expense heads, so this comparison fits an adjustment
                    // made under an expense head, as the vendor's row is.
                    return QStringList{text(w, "lblAdjId"), text(w, "DTPAdjDate"), text(w, "txtExpIncType"), text(w, "txtWhom"), way(w),
                                       way(w) == QLatin1String("bank") ? text(w, "cmbBank") : QString(), money(text(w, "txtAmount")),
                                       text(w, "txtDesc")};
                },
                [](Fixture& f) { return fields(f, voucherSql(3, "Expense", "ExpenseCode", "ExpenseName"), {6}, {1}); }};
    if (name == QLatin1String("bank deposit"))
        return {[](QWidget& w) {
                    return QStringList{text(w, "lblTransId"), text(w, "DTPTransDate"), text(w, "cmbBank"), money(text(w, "txtAmount")),
                                       text(w, "txtDesc")};
                },
                [](Fixture& f) {
                    // Id = 0 selects entries made on the bank screen itself, and the highest
                    // TransId is the one just saved.
                    return fields(f, "SELECT t.TransId, t.DateT, b.BankName, t.DeptAmt, t.Descr FROM BankTrans t "
                                     "JOIN Banks b ON b.BankId = t.BankId WHERE t.Id = 0 ORDER BY t.TransId DESC",
                                  {3}, {1});
                }};
    if (name == QLatin1String("bank transfer"))
        return {[](QWidget& w) {
                    return QStringList{text(w, "lblTransId"), text(w, "DTPTransDate"), text(w, "cmbFrom"), text(w, "cmbTo"),
                                       money(text(w, "txtTransAmount")), text(w, "txtTransDesc")};
                },
                [](Fixture& f) {
                    // A transfer is stored as two rows with the same TransId, one drawing from the
                    // first bank and one depositing in the second. The table is joined to itself
                    // to bring both banks into one row: o is the drawing side, i the depositing
                    // side.
                    return fields(f, "SELECT o.TransId, o.DateT, bo.BankName, bi.BankName, o.DrawAmt, o.Descr FROM BankTrans o "
                                     "JOIN Banks bo ON bo.BankId = o.BankId JOIN BankTrans i ON i.TransId = o.TransId AND i.DeptAmt > 0 "
                                     "JOIN Banks bi ON bi.BankId = i.BankId WHERE o.Id = 0 AND o.DrawAmt > 0",
                                  {4}, {1});
                }};
    if (name == QLatin1String("debit note"))
        return {[](QWidget& w) {
                    // txtAmt is never typed by the row's keys, so comparing it with DebitAmt also
                    // covers the figure the screen worked out from the amount and the tax.
                    return QStringList{money(text(w, "txtCredDebAmt")), money(text(w, "txtTDS")), money(text(w, "txtAmt")),
                                       text(w, "txtRem")};
                },
                [](Fixture& f) { return fields(f, "SELECT Debit, TDS, DebitAmt, DebitRem FROM DcOutgoingInv WHERE DcId = 1", {0, 1, 2}); }};
    // the credit note over the supplier's invoice
    return {[](QWidget& w) { return QStringList{money(text(w, "txtCredDebAmt")), money(text(w, "txtAmt")), text(w, "txtRem")}; },
            [](Fixture& f) { return fields(f, "SELECT Credit, CreditAmt, CreditRem FROM Purchase WHERE PurchId = 1", {0, 1}); }};
}

} // namespace

void TestAccountsKeyboard::keyOnly_data()
{
    QTest::addColumn<QString>("screen");
    // Steps are parted by bars: a name in braces is a key, anything else is typed as text. Traced
    // for the payment: {Alt+N} starts a voucher with the focus on the head, three {Shift+Tab} go
    // back over cheque date and cheque number to the bank, S picks a bank, and three {Enter} lead
    // over the empty cheque boxes to the head again.
    QTest::addColumn<QString>("keys");  // from the screen's first focus up to Save
    // Kept apart from the other keys so that the test can watch for the question that this key
    // alone brings up.
    QTest::addColumn<QString>("save");  // the key that saves
    // A bank payment: back from the head to the bank, its first letter chosen, no cheque.
    QTest::newRow("payment") << "payment"
                             << "{Alt+N}|{Shift+Tab}|{Shift+Tab}|{Shift+Tab}|S|{Enter}|{Enter}|{Enter}|"
                                "Rent|{Enter}|Landlord|{Enter}|Auto|{Enter}|1500|{Enter}|June rent"
                             << "{Alt+S}";
    // A vendor's bill paid by manual selection: the type's Enter opens the bills grid.
    QTest::newRow("vendor payment") << "payment"
                                    << "{Alt+N}|{Shift+Tab}|{Shift+Tab}|{Shift+Tab}|S|{Enter}|{Enter}|{Enter}|"
                                       "Ven|{Enter}|Steel|{Enter}|Man|{Enter}|A-1|{Enter}|1200|{Enter}|{Up}"
                                    << "{Alt+S}";
    // A cash receipt: back to the way, Cash by the arrow, on to the head.
    QTest::newRow("receipt") << "receipt"
                             << "{Shift+Tab}|{Shift+Tab}|{Shift+Tab}|{Shift+Tab}|{Up}|{Tab}|"
                                "Scrap|{Enter}|Dealer|{Enter}|Auto|{Enter}|800|{Enter}|Turnings"
                             << "{Alt+S}";
    // Part of the vendor's advance set off through the bank.
    QTest::newRow("advance adjustment") << "advance adjustment"
                                        << "Ven|{Enter}|Steel|{Enter}|500|{Enter}|C|{Enter}|{Enter}|{Enter}|Set off" << "{Alt+S}";
    // Starts on the date: Enter leads to the bank, S picks one by its first letter, and the next
    // two Enters lead over the amount to the description.
    QTest::newRow("bank deposit") << "bank transactions" << "{Enter}|S|{Enter}|5000|{Enter}|Cash deposit" << "{Alt+S}";
    // A transfer: the kind by the arrows, both banks by their first letters, no cheque.
    QTest::newRow("bank transfer") << "bank transactions"
                                   << "{Tab}|{Tab}|{Tab}|{Right}|{Right}|{Tab}|S|{Enter}|C|{Enter}|700|{Enter}|{Enter}|{Enter}|To Canara"
                                   << "{Alt+S}";
    // The last Enter puts the focus on cmdModify, and Space then presses it like any focused
    // button.
    QTest::newRow("credit note") << "credit note" << "100|{Enter}|Short supply|{Enter}" << "{Space}";
    // A debit note with tax deducted at source, over a labour invoice.
    QTest::newRow("debit note") << "debit note" << "100|{Enter}|2|{Enter}|Rate difference|{Enter}" << "{Space}";
}

// The expected values are read from the screen, not written in the table. A shortened entry such
// as "Ven" is therefore compared as the full text the screen made of it.
void TestAccountsKeyboard::keyOnly()
{
    QFETCH(QString, screen);
    QFETCH(QString, keys);
    QFETCH(QString, save);
    // openScreen and not openNew: the row's own keys must start the voucher and choose its way or
    // kind, without any click.
    Opened o = openScreen(*f, screen);
    QVERIFY(o.w);
    f->messages.clear();
    QVERIFY(playKeys(keys));
    // The document as typed, with the focus where the last key left it, for a look.
    QVERIFY(savedPicture(o.w.get(), QStringLiteral("keys-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'))));
    // What the screen shows when the clerk is asked to confirm the save is what must be stored.
    const Kind kind = kindOf(QString::fromLatin1(QTest::currentDataTag()));
    // Lives outside the block below, because the callback fills it there and the comparison needs
    // it afterwards.
    QStringList before;
    {
        // The callback runs while the question is open, the last moment at which the screen surely
        // still shows what was typed; after the save it may show the stored voucher instead.
        WhileAsking asking(f->messages, [&] { before = kind.shown(*o.w); });
        // Queued before the key is pressed, as the question is answered during that key press. The
        // second Yes is there for a screen that asks twice.
        f->messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
        QVERIFY(playKeys(save));
        // Without a question the callback never runs and the list stays empty, so this fails first
        // and gives the last message, which usually names the refusal.
        QVERIFY2(asking.acted(), qPrintable(QStringLiteral("no question before the save; last message: ") + f->messages.lastText()));
    }
    // Set this variable to have each row print the values read from the screen.
    if (qEnvironmentVariableIsSet("VELTO_KEYTRACE"))
        qInfo() << before;
    QCOMPARE(kind.stored(*f), before);
}

QTEST_MAIN(TestAccountsKeyboard)
#include "tst_keyboard.moc"
