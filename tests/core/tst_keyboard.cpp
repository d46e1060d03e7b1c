// The core screens typed from the keyboard: where Enter sends the focus from each box
// of the login, the users and the company settings, as a table over the screens.
#include "keyboardmoves.h"
#include "testsupport.h"

#include "core/admin/screens/frmlogin.h"
#include "core/admin/screens/frmmisc.h"
#include "core/admin/screens/frmmiscmore.h"
#include "core/admin/screens/frmuserentry.h"
#include "core/platform/platform.h"

#include <QTest>
#include <memory>

using namespace velto;
using velto::test::KeyMove;
using velto::test::addMove;

namespace {

// Builds the named screen, loads it and hands it over shown and active, ready for keys. The caller
// owns it and should let it go before the fixture is reset.
std::unique_ptr<QWidget> openNamed(test::Fixture& f, const QString& name)
{
    std::unique_ptr<QWidget> w;
    bool ok = false;
    if (name == QLatin1String("login")) {
        // The answer is queued ahead of Form_Load, because the question comes while the login
        // loads.
        f.messages.answer(MsgAnswer::Yes);  // the workstation's date is right
        resetSession();
        auto login = std::make_unique<frmLogin>();
        ok = login->Form_Load();
        // The load runs before the move, while the pointer still has the screen's own type;
        // afterwards only a QWidget is held.
        w = std::move(login);
    } else if (name == QLatin1String("users")) {
        auto users = std::make_unique<frmUserEntry>();
        ok = users->load();
        w = std::move(users);
    } else if (name == QLatin1String("company")) {
        auto misc = std::make_unique<frmMisc>();
        ok = misc->load();
        w = std::move(misc);
    } else if (name == QLatin1String("more")) {
        auto more = std::make_unique<frmMiscMore>();
        ok = more->load();
        w = std::move(more);
    }
    // A name outside the four is a mistake in the table, and going on would use a null pointer
    // below, so the whole run stops.
    if (!w)
        qFatal("no screen %s", qPrintable(name));
    // qFail records the failure without leaving the function, so the screen is still shown and
    // returned. QVERIFY cannot stand here, since it returns without a value.
    if (!ok)
        QTest::qFail("the screen did not open", __FILE__, __LINE__);
    w->resize(1024, 700);
    w->show();
    // Typed keys go to the focused box of the active window, so activation and the pending events
    // come before any key is played.
    test::activated(w.get());
    QCoreApplication::processEvents();
    // The users screen opens on the administrator, whose name is closed: a new user is typed.
    if (name == QLatin1String("users"))
        test::playKeys(QStringLiteral("{Alt+N}"));
    return w;
}

} // namespace

class TestCoreKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Fixture> f;

private slots:
    // Qt Test calls init and cleanup around each data row too, so every move starts on a new
    // fixture and no row sees what another typed.
    void init() { f = std::make_unique<test::Fixture>(); }
    void cleanup() { f.reset(); }

    void enterMoves_data()
    {
        // The columns have to exist before the first row is added. A row reads: screen, starting
        // box, keys typed there, the key under test, the box expected to hold the focus.
        test::typedMoveColumns();
        const int Enter = Qt::Key_Return;
        addMove("login", "cmbUserName", "ADMIN", Enter, "txtPassword");
        addMove("login", "cmbUserName", "", Enter, "cmbUserName");  // a blank name goes nowhere

        addMove("users", "txtUserName", "", Enter, "txtUserPassword");
        addMove("users", "txtUserPassword", "", Enter, "txtConfmPwd");
        addMove("users", "txtConfmPwd", "", Enter, "cmdSave");

        // After text, one Enter stays in this box and the second leaves it, as this row and the
        // next show together.
        addMove("company", "rtbHeadP", "Acme", Enter, "rtbHeadP");
        addMove("company", "rtbHeadP", "Acme{Enter}", Enter, "rtbPrintShortAddr");
        addMove("company", "rtbPrintShortAddr", "{Enter}", Enter, "txtMyKST");
        const char* chain[] = {"txtMyKST",       "txtMyCST",      "txtMyVATRegNo",      "txtMyServRegNo", "txtMyPANno",
                               "txtRng",         "txtDivi",       "txtcommission",      "txtMyCERegNo",   "txtAcctCircle",
                               "txtPrefixQuote", "txtPrefixPO",   "txtPrefixWO",        "txtPrefixEnq",   "chkROffPurchase",
                               "chkRoffSales",   "chkROffLabour", "chkROffSubContract", "chkStkSales",    "optBookType1"};
        // Each name is the target of one row and the start of the next, so 20 names give 19 moves,
        // and inserting a name changes two of them. The bound keeps chain[i + 1] inside the array.
        for (size_t i = 0; i + 1 < std::size(chain); ++i)
            addMove("company", chain[i], "", Enter, chain[i + 1]);
        addMove("company", "chkReTrkRejPurch", "", Enter, "chkReTrkRejMfgSale");
        addMove("company", "chkReTrkRejMfgSale", "", Enter, "cmdModify");
        // A second way into optBookType1: chkStkSales goes there directly, while these three boxes
        // pass through one another first.
        addMove("company", "chkStkLabour", "", Enter, "chkStkSubCon");
        addMove("company", "chkStkSubCon", "", Enter, "chkStkIWO");
        addMove("company", "chkStkIWO", "", Enter, "optBookType1");

        addMove("more", "txtPF", "", Enter, "txtESI");
        addMove("more", "txtESI", "", Enter, "cmdModify");
        addMove("more", "txtOpenBal", "", Enter, "dtpOpenBal");
        addMove("more", "dtpOpenBal", "", Enter, "txtPF");
        // These boxes lead into txtOpenBal, so by the rows above Enter runs on through dtpOpenBal,
        // txtPF and txtESI to cmdModify.
        addMove("more", "ChkSales1to1", "", Enter, "chkLabour1to1");
        addMove("more", "chkLabour1to1", "", Enter, "chkSubCon1to1");
        addMove("more", "chkSubCon1to1", "", Enter, "txtOpenBal");
    }
    void enterMoves()
    {
        QFETCH(QString, screen);
        auto w = openNamed(*f, screen);
        test::playTypedMove(*w);
    }

    // A user added with keys alone: New by its key, the name and the password twice by
    // Enter, Save pressed by Space; the stored user is the one shown, with a password.
    void userAddedByKeys()
    {
        auto w = openNamed(*f, QStringLiteral("users"));
        // The cast holds because openNamed builds a frmUserEntry for this name.
        auto* users = static_cast<frmUserEntry*>(w.get());
        QVERIFY(test::playKeys(QStringLiteral("CLERK{Enter}pw-77{Enter}pw-77{Enter}")));
        QCOMPARE(test::focusedName(), QStringLiteral("cmdSave"));
        // Id and name are read before Save, so the stored row is compared with what stood on the
        // screen when the key was pressed.
        const QString shown = users->txtUserId->text() + QLatin1Char('|') + users->txtUserName->text().trimmed();
        // Queued before the Space that presses Save, so the reply is waiting when the screen asks.
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(test::playKeys(QStringLiteral("{Space}")));
        // Comparing with a list of one also fails if the user was stored twice or not at all.
        QCOMPARE(f->rows(QStringLiteral("SELECT UserId || '|' || UserName FROM user1 WHERE UserName = 'CLERK'")), QStringList{shown});
        QVERIFY(!f->scalar(QStringLiteral("SELECT UserPassword FROM user1 WHERE UserName = 'CLERK'")).toString().trimmed().isEmpty());
    }
};

QTEST_MAIN(TestCoreKeyboard)
#include "tst_keyboard.moc"
