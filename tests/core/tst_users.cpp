// The users screen: adding, changing and deleting users, the password rule, the
// administrator's protection and the buttons by rights.
#include "core/admin/loginservice.h"
#include "core/admin/screens/frmuserentry.h"
#include "core/platform/passwords.h"
#include "testsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace velto;

namespace {

// Qt drops mouse clicks on a disabled button, so this goes the way a user would. Tests that want
// the handler to run in spite of a disabled button call the _Click method directly.
void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Types a new user and saves it, answering the confirmation with Yes.
void addUser(test::Fixture& f, frmUserEntry& w, const QString& name, const QString& pwd, const QString& confirm)
{
    // If the screen is already in New mode the button is disabled and this click does nothing, so
    // the helper can be used from either state.
    click(w.cmdNew);
    w.txtUserName->setText(name);
    w.txtUserPassword->setText(pwd);
    w.txtConfmPwd->setText(confirm);
    // The answer has to be queued before the click, because the question is asked while the click
    // is still being handled.
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdSave);
}

QString storedPassword(test::Fixture& f, int userId)
{
    // A null password comes back as an empty string.
    return f.scalar(QStringLiteral("SELECT UserPassword FROM user1 WHERE UserId = ?"), {userId}).toString();
}

} // namespace

// Each test builds its own Fixture, so users and queued answers do not carry over from one test to
// the next. A method ending in _data feeds its rows to the test of the same name.
class tst_Users : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheAdministrator();
    void newUserGetsHashAndEmptyRightsRow();
    void saveRefusals_data();
    void saveRefusals();
    void modifyKeepsOrReplacesThePassword();
    void deleteRemovesUserAndRights();
    void administratorCannotBeDeleted();
    void buttonsFollowRights_data();
    void buttonsFollowRights();
    void handlersRefuseWithoutTheirButton();
    void browseWrapsAndNameListShows();
    void screenLockRegisteredWhileOpen();
    void nameAndKeyTakenInsideTheSave();
    void deletedUsersIdIsNotGivenAgain();
};

void tst_Users::opensOnTheAdministrator()
{
    test::Fixture f;
    frmUserEntry w;
    QVERIFY(w.load());
    QCOMPARE(w.txtUserId->text(), QStringLiteral("1"));
    QVERIFY(!w.txtUserId->isEnabled());
    // The administrator's name is locked; for other users this box can be edited.
    QVERIFY(!w.txtUserName->isEnabled());
    // A stored password is never put into a box.
    QVERIFY(w.txtUserPassword->text().isEmpty());
    QVERIFY(w.txtConfmPwd->text().isEmpty());
    QCOMPARE(w.txtUserPassword->echoMode(), QLineEdit::Password);
    // This label shows the number of users, and goes to 2 once one is added.
    QCOMPARE(w.lblNos->text(), QStringLiteral("1"));
    QCOMPARE(w.fraMain->title(), QStringLiteral("MASTER - Admin - User"));
    // One click switches both password boxes and the next switches them back. The checks look at
    // the confirmation box first and the password box second, so both are covered.
    w.lblPwd_Click();
    QCOMPARE(w.lblPwd->text(), QStringLiteral("Hide Password"));
    QCOMPARE(w.txtConfmPwd->echoMode(), QLineEdit::Normal);
    w.lblPwd_Click();
    QCOMPARE(w.txtUserPassword->echoMode(), QLineEdit::Password);
}

void tst_Users::newUserGetsHashAndEmptyRightsRow()
{
    test::Fixture f;
    frmUserEntry w;
    w.show();
    QVERIFY(w.load());
    click(w.cmdNew);
    // The administrator holds id 1, so 2 is proposed.
    QCOMPARE(w.txtUserId->text(), QStringLiteral("2"));
    QVERIFY(w.cmdSave->isEnabled());
    // While a new user is being entered, Save is the only one of these four that can be pressed.
    QVERIFY(!w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled() && !w.cmdNew->isEnabled());
    // Unlike the password, the name loses its outer blanks: it is stored as "clerk".
    w.txtUserName->setText(QStringLiteral(" clerk "));
    // The password is kept exactly as typed, blanks and all.
    w.txtUserPassword->setText(QStringLiteral(" abc "));
    w.txtConfmPwd->setText(QStringLiteral(" abc "));
    f.messages.answer(MsgAnswer::Yes);
    // The blanks count towards the minimum of 4 characters: " abc " has 5 and passes, while "abc"
    // alone would be refused.
    click(w.cmdSave);
    QCOMPARE(f.messages.shown().at(0).text, QStringLiteral("Are You Sure To Save?"));
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Saved!"));

    QCOMPARE(f.scalar(QStringLiteral("SELECT UserName FROM user1 WHERE UserId = 2")).toString(), QStringLiteral("clerk"));
    const QString stored = storedPassword(f, 2);
    // A hash cannot be compared with the typed text, so the test asks verify(), once with the
    // blanks and once without.
    QVERIFY(passwords::isHash(stored));
    QVERIFY(passwords::verify(QStringLiteral(" abc "), stored));
    QVERIFY(!passwords::verify(QStringLiteral("abc"), stored));
    // ...and the login takes what the user typed here.
    LoginService login(f.open());
    QCOMPARE(login.checkCredentials(QStringLiteral("clerk"), QStringLiteral(" abc ")).result, Credentials::Ok);
    QCOMPARE(login.checkCredentials(QStringLiteral("clerk"), QStringLiteral("abc")).result, Credentials::WrongPassword);
    QVERIFY(!passwords::verify(QStringLiteral("ABC"), stored));
    QCOMPARE(f.count(QStringLiteral("UserRights"), QStringLiteral("UserId = 2")), 1);
    // One query looks at three columns: their sum is 0 when none of them grants anything.
    QCOMPARE(f.scalar(QStringLiteral("SELECT mnuCustomer + mnuUser + ItemAssign FROM UserRights WHERE UserId = 2")).toInt(), 0);
    // The administrator and the new user are both in the list without loading the screen again.
    QCOMPARE(w.lstNames->count(), 2);
    QCOMPARE(w.lblNos->text(), QStringLiteral("2"));
    // A successful save ends New mode: Save goes off again and Modify comes back for the user just
    // added.
    QVERIFY(!w.cmdSave->isEnabled());
    QVERIFY(w.cmdModify->isEnabled());
    QVERIFY(w.txtUserPassword->text().isEmpty());

    // No row holds a password that could be read back.
    addUser(f, w, QStringLiteral("store"), QStringLiteral("Tr1cky'pw"), QStringLiteral("Tr1cky'pw"));
    QSqlQuery q(f.open());
    QVERIFY(q.exec(QStringLiteral("SELECT UserPassword FROM user1")));
    int rows = 0;
    while (q.next()) {
        const QString v = q.value(0).toString();
        // On a failure the value itself is printed, so the row at fault can be recognised.
        QVERIFY2(passwords::isHash(v), qPrintable(v));
        for (const QString& plain : {QStringLiteral("abc"), QStringLiteral("Tr1cky'pw"), test::AdminPassword})
            QVERIFY(!v.contains(plain));
        // Counting the rows keeps the loop from passing on an empty result: administrator, clerk
        // and store make 3.
        ++rows;
    }
    QCOMPARE(rows, 3);
}

// Several rows break more than one rule on purpose, so the expected message also fixes the order
// of the checks: name, missing password, equal boxes, length, and last the name already in use.
void tst_Users::saveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pwd");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // A name of blanks counts as no name. The password here is also too short, but the name is
    // reported first.
    QTest::newRow("no name") << "   " << "abc" << "abc" << "Please Enter the user Name....." << "txtUserName";
    // The two boxes differ as well, yet the missing password is reported, so that check comes
    // before the comparison.
    QTest::newRow("no password") << "clerk" << "  " << "" << "Please Enter the Password....." << "txtUserPassword";
    // Both entries have only 3 characters, but the difference is reported and not the length.
    QTest::newRow("different") << "clerk" << "abc" << "abd" << "Your Passwords are not Identical ....." << "txtUserPassword";
    QTest::newRow("case differs") << "clerk" << "abc" << "ABC" << "Your Passwords are not Identical ....." << "txtUserPassword";
    QTest::newRow("too short") << "clerk" << "abc" << "abc" << "The password must have at least 4 characters." << "txtUserPassword";
    // Six blanks are long enough, but a password made only of blanks counts as missing.
    QTest::newRow("blanks only") << "clerk" << "      " << "      " << "Please Enter the Password....." << "txtUserPassword";
    // The boxes are compared as typed: " abcd " and "abcd" are not the same.
    QTest::newRow("confirmation without the blanks") << "clerk" << " abcd " << "abcd" << "Your Passwords are not Identical ....." << "txtUserPassword";
    // The stored name is "admin", so names that differ only in case count as the same.
    QTest::newRow("name taken") << "ADMIN" << "abcd" << "abcd" << "An Entry Already Exists...Try Another!" << "txtUserName";
}

void tst_Users::saveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, pwd);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    test::Fixture f;
    frmUserEntry w;
    w.show();
    // The focus is checked further down, and focusWidget() is null while no widget has it, so the
    // window has to be up first.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.load());
    click(w.cmdNew);
    w.txtUserName->setText(name);
    w.txtUserPassword->setText(pwd);
    w.txtConfmPwd->setText(confirm);
    // A name is checked inside the save, after the question; the boxes before it.
    const bool asked = message.startsWith(QStringLiteral("An Entry"));
    // An answer is queued only where the question will be asked; the other cases must stop before
    // it.
    if (asked)
        f.messages.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    // Two messages are the question and the refusal; one is the refusal alone.
    QCOMPARE(f.messages.shown().size(), asked ? 2 : 1);
    QCOMPARE(f.messages.lastText(), message);
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // The fixture starts with one user and one rights row, so 1 in both tables means that nothing
    // was added.
    QCOMPARE(f.count(QStringLiteral("user1")), 1);
    QCOMPARE(f.count(QStringLiteral("UserRights")), 1);
    // Save stays enabled after a refusal, so the entry can be corrected. The part below relies on
    // this and saves again without pressing New.
    QVERIFY(w.cmdSave->isEnabled());

    // Answering No writes nothing either.
    f.messages.clear();
    // These entries pass the checks on the boxes, so only the answer No can stop this save.
    w.txtUserName->setText(QStringLiteral("other"));
    w.txtUserPassword->setText(QStringLiteral("abcd"));
    w.txtConfmPwd->setText(QStringLiteral("abcd"));
    f.messages.answer(MsgAnswer::No);
    click(w.cmdSave);
    QCOMPARE(f.count(QStringLiteral("user1")), 1);
}

void tst_Users::modifyKeepsOrReplacesThePassword()
{
    test::Fixture f;
    frmUserEntry w;
    w.show();
    QVERIFY(w.load());
    addUser(f, w, QStringLiteral("clerk"), QStringLiteral("abcd"), QStringLiteral("abcd"));
    // Kept to compare the stored text itself: an unchanged string shows that the password was not
    // hashed again.
    const QString first = storedPassword(f, 2);

    // Empty boxes keep the stored hash; the name changes.
    w.txtUserName->setText(QStringLiteral("Clerk Two"));
    // Clearing the list makes the question the first message, which at(0) below depends on.
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.shown().at(0).text, QStringLiteral("Are You Sure To Modify?"));
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified!"));
    QCOMPARE(storedPassword(f, 2), first);
    QCOMPARE(f.scalar(QStringLiteral("SELECT UserName FROM user1 WHERE UserId = 2")).toString(), QStringLiteral("Clerk Two"));

    // Only one box filled: refused.
    f.messages.clear();
    w.txtUserPassword->setText(QStringLiteral("new"));
    // No answer is queued, because the boxes are compared before the question is asked.
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Your Passwords are not Identical ....."));
    QCOMPARE(storedPassword(f, 2), first);

    // The administrator gets a new password; its name stays.
    click(w.cmdMoveFirst);
    QCOMPARE(w.txtUserId->text(), QStringLiteral("1"));
    // Both boxes are filled and equal, so this time the stored hash is replaced.
    w.txtUserPassword->setText(QStringLiteral("N3w-admin"));
    w.txtConfmPwd->setText(QStringLiteral("N3w-admin"));
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified!"));
    QVERIFY(passwords::verify(QStringLiteral("N3w-admin"), storedPassword(f, 1)));
    QCOMPARE(f.scalar(QStringLiteral("SELECT UserName FROM user1 WHERE UserId = 1")).toString(), QStringLiteral("admin"));

    // A user deleted elsewhere meanwhile: the rewrite fails and says so.
    click(w.cmdMoveLast);
    // The user has to be on the screen before his row goes. Removing it with SQL leaves the screen
    // showing a user who no longer exists.
    f.exec(QStringLiteral("DELETE FROM user1 WHERE UserId = 2"));
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records not Modified!"));
    // Only the administrator is left, so the failed rewrite did not bring the user back as a new
    // row.
    QCOMPARE(f.count(QStringLiteral("user1")), 1);
}

void tst_Users::deleteRemovesUserAndRights()
{
    test::Fixture f;
    frmUserEntry w;
    w.show();
    QVERIFY(w.load());
    addUser(f, w, QStringLiteral("clerk"), QStringLiteral("abcd"), QStringLiteral("abcd"));
    // After the save the screen stays on the new user, so Delete acts on him and not on the
    // administrator.
    QCOMPARE(w.txtUserName->text(), QStringLiteral("clerk"));
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdDelete);
    QCOMPARE(f.messages.shown().at(0).text, QStringLiteral("Are You Sure To Delete?"));
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Deleted."));
    QCOMPARE(f.count(QStringLiteral("user1")), 1);
    QCOMPARE(f.count(QStringLiteral("UserRights"), QStringLiteral("UserId = 2")), 0);
    // With the shown user gone, the screen goes back to the one who is left.
    QCOMPARE(w.txtUserId->text(), QStringLiteral("1"));
    QCOMPARE(w.lstNames->count(), 1);
}

void tst_Users::administratorCannotBeDeleted()
{
    test::Fixture f;
    frmUserEntry w;
    w.show();
    QVERIFY(w.load());
    // No answer is queued: the refusal comes before any question.
    click(w.cmdDelete);
    QCOMPARE(f.messages.lastText(), QStringLiteral("You can't Delete this user!!!"));
    // This user has id 2, so it is the name that protects him, whatever its case. Checking for id
    // 1 alone would let him be deleted.
    addUser(f, w, QStringLiteral("ADMINISTRATOR"), QStringLiteral("abcd"), QStringLiteral("abcd"));
    f.messages.clear();
    click(w.cmdDelete);
    QCOMPARE(f.messages.lastText(), QStringLiteral("You can't Delete this user!!!"));
    // Both users and both rights rows are still there after the two attempts.
    QCOMPARE(f.count(QStringLiteral("user1")), 2);
    QCOMPARE(f.count(QStringLiteral("UserRights")), 2);
}

void tst_Users::buttonsFollowRights_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<bool>("del");
    // The limits are 3 for New, 7 for Modify and 12 for Delete; 1 only allows looking.
    QTest::newRow("0") << 0 << false << false << false;
    QTest::newRow("1") << 1 << false << false << false;
    QTest::newRow("3") << 3 << true << false << false;
    QTest::newRow("7") << 7 << true << true << false;
    QTest::newRow("12") << 12 << true << true << true;
}

void tst_Users::buttonsFollowRights()
{
    QFETCH(int, value);
    QFETCH(bool, isNew);
    QFETCH(bool, modify);
    QFETCH(bool, del);
    test::Fixture f;
    // The right is set before the screen is built, so the buttons are already decided when load()
    // returns.
    f.exec(QStringLiteral("UPDATE UserRights SET mnuUser = ? WHERE UserId = 1"), {value});
    frmUserEntry w;
    w.show();
    QVERIFY(w.load());
    QCOMPARE(w.cmdNew->isEnabled(), isNew);
    QCOMPARE(w.cmdModify->isEnabled(), modify);
    QCOMPARE(w.cmdDelete->isEnabled(), del);
    // Save is off after opening whatever the right is; it takes New to switch it on.
    QVERIFY(!w.cmdSave->isEnabled());
}

void tst_Users::handlersRefuseWithoutTheirButton()
{
    test::Fixture f;
    // View only: the handlers change nothing even when called directly.
    f.exec(QStringLiteral("INSERT INTO user1 (UserId, UserName, UserPassword) VALUES (2, 'clerk', ?)"),
           {passwords::hash(QStringLiteral("abc"))});
    f.exec(QStringLiteral("UPDATE UserRights SET mnuUser = 1 WHERE UserId = 1"));
    {
        frmUserEntry w;
        QVERIFY(w.load());
        // Moves to user 2, whom the handlers would be able to change or delete if they did not
        // check the right.
        w.cmdMoveLast_Click();
        w.txtUserName->setText(QStringLiteral("renamed"));
        w.txtUserPassword->setText(QStringLiteral("x"));
        w.txtConfmPwd->setText(QStringLiteral("x"));
        // Yes is queued for each question that might come. All three must be left at the end,
        // which shows that no handler got as far as asking.
        f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
        w.cmdNew_Click();
        w.cmdSave_Click();
        w.cmdModify_Click();
        w.cmdDelete_Click();
        // Even a button enabled by mistake does not give the right.
        w.cmdModify->setEnabled(true);
        w.cmdDelete->setEnabled(true);
        w.cmdModify_Click();
        w.cmdDelete_Click();
        QCOMPARE(f.messages.unanswered(), 3);
        QCOMPARE(f.scalar(QStringLiteral("SELECT UserName FROM user1 WHERE UserId = 2")).toString(), QStringLiteral("clerk"));
        QCOMPARE(f.count(QStringLiteral("user1")), 2);
    }
    // Full rights, but a key in the name box disabled Delete: Delete does nothing.
    f.messages.clear();
    // The clear above also drops the three unused answers; otherwise the count of 1 further down
    // would be wrong.
    f.exec(QStringLiteral("UPDATE UserRights SET mnuUser = 12 WHERE UserId = 1"));
    frmUserEntry w;
    w.show();
    QVERIFY(w.load());
    w.cmdMoveLast_Click();
    // A real key press is needed here, since it is typing in the box that switches Delete and New
    // off.
    QTest::keyClick(w.txtUserName, Qt::Key_A);
    QVERIFY(!w.cmdDelete->isEnabled());
    QVERIFY(!w.cmdNew->isEnabled());
    f.messages.answer(MsgAnswer::Yes);
    w.cmdDelete_Click();
    // The answer is still waiting, so Delete stopped before its question although the right is 12.
    QCOMPARE(f.messages.unanswered(), 1);
    QCOMPARE(f.count(QStringLiteral("user1")), 2);
}

void tst_Users::browseWrapsAndNameListShows()
{
    test::Fixture f;
    // The doubled quote is SQL for a single one, so the stored name is O'Neil. Both users have no
    // password, which the last step needs.
    f.exec(QStringLiteral("INSERT INTO user1 (UserId, UserName, UserPassword) VALUES (2, 'O''Neil', NULL), (3, 'beta', NULL)"));
    frmUserEntry w;
    QVERIFY(w.load());
    // The order ignores case: admin, beta, O'Neil. A plain comparison of characters would put the
    // capital O first.
    QCOMPARE(w.lstNames->item(0)->text(), QStringLiteral("admin"));
    QCOMPARE(w.lstNames->item(2)->text(), QStringLiteral("O'Neil"));
    // Browsing goes by id: back from 1 wraps to the last user, 3, and forward from there wraps to
    // 1.
    w.cmdMovePrevious_Click();
    QCOMPARE(w.txtUserId->text(), QStringLiteral("3"));
    w.cmdMoveNext_Click();
    QCOMPARE(w.txtUserId->text(), QStringLiteral("1"));
    // The third entry is O'Neil with id 2, so a place in the list is not an id.
    w.lstNames->setCurrentRow(2);
    w.lstNames_Click();
    QCOMPARE(w.txtUserId->text(), QStringLiteral("2"));
    QVERIFY(w.txtUserName->isEnabled());
    // The list does not move the browse position.
    w.cmdMoveNext_Click();
    // The position was still at 1, so the next user is 2. Had the list moved it to 2, this would
    // show 3.
    QCOMPARE(w.txtUserId->text(), QStringLiteral("2"));

    // A user without a stored password must be given one on Modify.
    f.messages.answer(MsgAnswer::Yes);
    // Empty boxes normally keep the stored hash, but user 2 has none to keep, so Modify refuses.
    w.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Please Enter the Password....."));
}

void tst_Users::screenLockRegisteredWhileOpen()
{
    test::Fixture f;
    {
        frmUserEntry w;
        QVERIFY(w.load());
        QCOMPARE(w.screenId(), 1);
        // The open screen enters itself with the right it holds, here the full 12, and close()
        // takes the entry out again.
        QCOMPARE(f.count(QStringLiteral("OnlineUsers"), QStringLiteral("ScreenId = 1 AND UserVal = 12")), 1);
        w.close();
        QCOMPARE(f.count(QStringLiteral("OnlineUsers")), 0);
    }
    // Another workstation holds the screen for writing: this one becomes view only.
    f.exec(QStringLiteral("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES ('2026-06-15 09:00:00', 77, 1, 12, 1)"));
    // The foreign entry must be in place before the screen loads. It carries the same user id 1,
    // so being the same user does not lift the lock.
    frmUserEntry w;
    QVERIFY(w.load());
    // The stored right is still 12; only this screen's value drops to 1, and the three buttons
    // follow it.
    QCOMPARE(w.rightsValue(), 1);
    QVERIFY(f.messages.lastText().startsWith(QStringLiteral("This Screen was already opened by")));
    QVERIFY(!w.cmdNew->isEnabled() && !w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled());
}

// Another workstation adds users while this one is asked to confirm: the new id is
// taken and the name checked inside the save's transaction.
void tst_Users::nameAndKeyTakenInsideTheSave()
{
    test::Fixture f;
    frmUserEntry w;
    w.show();
    QVERIFY(w.load());
    click(w.cmdNew);
    QCOMPARE(w.txtUserId->text(), QStringLiteral("2"));  // a proposal
    const auto otherDeskAdds = [&f](int id, const QString& name) {
        // The returned function runs later, when the question is shown, so id and name are copied
        // into it. The fixture is held by reference and must outlive it.
        return [&f, id, name] {
            f.exec(QStringLiteral("INSERT INTO user1 (UserId, UserName, UserPassword) VALUES (?, ?, 'x')"), {id, name});
            f.exec(QStringLiteral("INSERT INTO UserRights (UserId) VALUES (?)"), {id});
        };
    };
    {
        // The other desk takes the proposed id 2 while the question is open. The block ends this
        // hook before the second race sets up its own.
        test::WhileAsking race(f.messages, otherDeskAdds(2, QStringLiteral("store")));
        addUser(f, w, QStringLiteral("clerk"), QStringLiteral("abcd"), QStringLiteral("abcd"));
        // No message may be shown while a transaction is open, or it would stay open for as long
        // as the user takes to answer.
        QCOMPARE(race.shownInTransaction, 0);
    }
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Saved!"));
    // The proposed 2 went to "store", so the save takes 3 instead.
    QCOMPARE(f.scalar(QStringLiteral("SELECT UserId FROM user1 WHERE UserName = 'clerk'")).toInt(), 3);
    QCOMPARE(f.count(QStringLiteral("UserRights"), QStringLiteral("UserId = 3")), 1);
    // The box showed the proposal 2 and now shows the id that was really stored.
    QCOMPARE(w.txtUserId->text(), QStringLiteral("3"));

    f.messages.clear();
    {
        // This time the id plays no part: the name clashes, as CASHIER and cashier differ only in
        // case.
        test::WhileAsking race(f.messages, otherDeskAdds(7, QStringLiteral("CASHIER")));
        addUser(f, w, QStringLiteral("cashier"), QStringLiteral("abcd"), QStringLiteral("abcd"));
        QCOMPARE(race.shownInTransaction, 0);
    }
    QCOMPARE(f.messages.lastText(), QStringLiteral("An Entry Already Exists...Try Another!"));
    // The one match is the other desk's CASHIER, so the comparison in the database ignores case
    // too.
    QCOMPARE(f.count(QStringLiteral("user1"), QStringLiteral("UserName = 'cashier'")), 1);
    // Administrator, store, clerk and CASHIER make 4, each with a rights row. The refused save
    // left nothing in either table.
    QCOMPARE(f.count(QStringLiteral("user1")), 4);
    QCOMPARE(f.count(QStringLiteral("UserRights")), 4);
    QVERIFY(w.cmdSave->isEnabled());
}

// The logs of a deleted user keep his id: a later user never gets it.
void tst_Users::deletedUsersIdIsNotGivenAgain()
{
    test::Fixture f;
    frmUserEntry w;
    w.show();
    QVERIFY(w.load());
    addUser(f, w, QStringLiteral("clerk"), QStringLiteral("abcd"), QStringLiteral("abcd"));
    QCOMPARE(w.txtUserId->text(), QStringLiteral("2"));
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdDelete);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Deleted."));
    click(w.cmdNew);
    // Only id 1 is left in user1, so the highest id in use plus one would give 2 again. The
    // proposal has to come from something that remembers deleted ids.
    QCOMPARE(w.txtUserId->text(), QStringLiteral("3"));
    addUser(f, w, QStringLiteral("store"), QStringLiteral("abcd"), QStringLiteral("abcd"));
    // The stored id is checked as well, because the save picks it anew and does not simply take
    // the proposal.
    QCOMPARE(f.scalar(QStringLiteral("SELECT UserId FROM user1 WHERE UserName = 'store'")).toInt(), 3);
    QCOMPARE(f.count(QStringLiteral("user1"), QStringLiteral("UserId = 2")), 0);
}

// The test class is declared in this source file, so the code that moc generates for it has to be
// included here, after the class.
QTEST_MAIN(tst_Users)
#include "tst_users.moc"
