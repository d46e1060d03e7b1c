// The rights screen: showing a user's rights as ticks, the tick rules, rows that
// share a column, saving, and rows whose column is not a rights column.
#include "core/ui/flexgrid.h"
#include "core/admin/screens/frmuserrights.h"
#include "core/platform/passwords.h"
#include "core/admin/viewrights_catalog.h"
#include "testsupport.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace velto;

namespace {

// The names count up from ColAll without gaps, so they are right only while the grid keeps its
// read, write, modify and delete columns directly after it in this order. ticks() relies on the
// same run when it walks from All to Delete.
enum { All = frmUserRights::ColAll, Read, Write, Modify, Delete };

// Writes straight to the tables, so the caller must pick an unused id; 1 belongs to the
// administrator. With withRights false the user has no UserRights row at all, which is not the
// same as a row full of zeros.
void addUser(test::Fixture& f, int id, const QString& name, bool withRights = true)
{
    f.exec(QStringLiteral("INSERT INTO user1 (UserId, UserName, UserPassword) VALUES (?, ?, NULL)"), {id, name});
    if (withRights)
        f.exec(QStringLiteral("INSERT INTO UserRights (UserId) VALUES (?)"), {id});
}

// Grid rows naming a column, in grid order.
QList<int> rowsOf(const frmUserRights& w, const QString& column)
{
    QList<int> rows;
    // Row 0 is the heading, so the search starts at 1. A row whose key is empty matches no column
    // name and has to be found another way.
    for (int r = 1; r < w.msflex->Rows(); ++r)
        if (w.msflex->TextMatrix(r, frmUserRights::ColKey).compare(column, Qt::CaseInsensitive) == 0)
            rows << r;
    return rows;
}

// "ARWMD" with "-" for a clear cell.
QString ticks(const frmUserRights& w, int row)
{
    QString s;
    const char letters[] = "ARWMD";
    // Subtracting All turns a column into an index of letters: Write is All + 2, so it picks
    // letters[2], the W.
    for (int c = All; c <= Delete; ++c)
        s += w.isTicked(row, c) ? QLatin1Char(letters[c - All]) : QLatin1Char('-');
    return s;
}

void clickCell(frmUserRights& w, int row, int col)
{
    // A real click only reaches a cell that lies within the viewport, so a row further down must
    // be scrolled into sight first. Tests that call msflex_Click directly do not need this.
    QTest::mouseClick(w.msflex->table()->viewport(), Qt::LeftButton, {}, w.msflex->cellRect(row, col).center());
}

int stored(test::Fixture& f, const QString& column, int userId)
{
    // A column name cannot be a bound value, so it goes into the text as a quoted identifier while
    // the user id is bound. toInt() reads a null as 0, so a test that cares whether the row exists
    // counts rows instead.
    return f.scalar(QStringLiteral("SELECT \"%1\" FROM UserRights WHERE UserId = ?").arg(column), {userId}).toInt();
}

} // namespace

class tst_UserRights : public QObject {
    Q_OBJECT
private slots:
    void showsStoredValues_data();
    void showsStoredValues();
    void tickRules();
    void sharedColumnRowsMoveTogetherAndSave();
    void screenRightBelowSevenCannotSave();
    void badColumnRowIsSkipped();
    void userWithoutRightsRowAndEmptyList();
    void screenshot();
};

void tst_UserRights::showsStoredValues_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("savedBack");
    // Each level takes in the ones below it: 1 reads, 3 also writes, 7 also modifies, and 12 adds
    // delete and the "all" tick.
    QTest::newRow("12") << 12 << "ARWMD" << 12;
    QTest::newRow("7") << 7 << "-RWM-" << 7;
    QTest::newRow("3") << 3 << "-RW--" << 3;
    QTest::newRow("1") << 1 << "-R---" << 1;
    // 5 is not a level of its own. It shows as read only, and because the save works from the
    // ticks it comes back as 1.
    QTest::newRow("5") << 5 << "-R---" << 1;
    QTest::newRow("0") << 0 << "-----" << 0;
}

void tst_UserRights::showsStoredValues()
{
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(int, savedBack);
    test::Fixture f;
    addUser(f, 2, QStringLiteral("clerk"));
    f.exec(QStringLiteral("UPDATE UserRights SET mnuBank = ? WHERE UserId = 2"), {value});
    frmUserRights w;
    w.show();
    QVERIFY(w.load());
    QCOMPARE(w.lstUsers->count(), 1);
    QCOMPARE(w.lstUsers->currentItem()->text(), QStringLiteral("clerk"));
    // value(0) gives 0 when no row matches. That is the heading row, so the next check must come
    // before the row is used.
    const int row = rowsOf(w, QStringLiteral("mnuBank")).value(0);
    QVERIFY(row > 0);
    QCOMPARE(ticks(w, row), shown);
    QTest::mouseClick(w.cmdModify, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QStringLiteral("Data Stored Successfully..."));
    QCOMPARE(stored(f, QStringLiteral("mnuBank"), 2), savedBack);
}

void tst_UserRights::tickRules()
{
    test::Fixture f;
    addUser(f, 2, QStringLiteral("clerk"));
    frmUserRights w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.load());
    QCOMPARE(w.msflex->Rows(), 106);
    QCOMPARE(w.msflex->TextMatrix(0, 1), QStringLiteral("Sub Topic"));
    const int row = rowsOf(w, QStringLiteral("mnuExpense")).value(0);
    // The table widget does not count the heading, so grid row n is its row n - 1.
    w.msflex->table()->scrollToItem(w.msflex->table()->item(row - 1, 0));
    QCOMPARE(ticks(w, row), QStringLiteral("-----"));
    // Each click in turn, and the ticks of the row after it.
    const struct {
        int column;
        const char* ticks;
    } clicks[] = {{Delete, "ARWMD"}, {Write, "-R---"}, {Modify, "-RWM-"}, {Delete, "ARWMD"}, {Delete, "-RWM-"},
                  {Modify, "-RW--"}, {Write, "-R---"}, {All, "ARWMD"}, {Read, "-----"}, {Read, "-R---"}};
    // The steps build on each other, so their order matters. Setting a tick sets those to its
    // left: Delete on a clear row gives ARWMD. Clearing one also clears those to its right and the
    // "all" tick: Write on ARWMD leaves -R---, and Read on ARWMD leaves nothing.
    for (const auto& c : clicks) {
        clickCell(w, row, c.column);
        QCOMPARE(ticks(w, row), QString::fromLatin1(c.ticks));
    }
    // The last step left -R---, so the first click on All fills the row and the second clears it.
    clickCell(w, row, All);
    clickCell(w, row, All);
    QCOMPARE(ticks(w, row), QStringLiteral("-----"));
    // The topic columns are not ticks.
    clickCell(w, row, frmUserRights::ColSubTopic);
    QCOMPARE(ticks(w, row), QStringLiteral("-----"));
}

void tst_UserRights::sharedColumnRowsMoveTogetherAndSave()
{
    test::Fixture f;
    addUser(f, 2, QStringLiteral("clerk"));
    addUser(f, 3, QStringLiteral("another"));
    f.exec(QStringLiteral("UPDATE UserRights SET mnuItem = 3, mnuCustomer = 12 WHERE UserId = 2"));
    frmUserRights w;
    QVERIFY(w.load());
    // The list is in name order, not id order: "another" has id 3 but stands before "clerk" with
    // id 2.
    QCOMPARE(w.lstUsers->item(0)->text(), QStringLiteral("another"));
    w.lstUsers->setCurrentRow(1);
    w.lstUsers_Click();
    const QList<int> itemRows = rowsOf(w, QStringLiteral("mnuItem"));
    // With a single row for mnuItem the checks on shared rows would prove nothing.
    QVERIFY(itemRows.size() >= 2);
    for (int r : itemRows)
        QCOMPARE(ticks(w, r), QStringLiteral("-RW--"));
    // A click on the later row changes the earlier one too, so the save stores what is shown.
    w.msflex_Click(itemRows.last(), Modify);
    for (int r : itemRows)
        QCOMPARE(ticks(w, r), QStringLiteral("-RWM-"));
    // mnuCustomer starts at 12 with all ticks set, so clearing Read clears the row and 0 is
    // stored.
    w.msflex_Click(rowsOf(w, QStringLiteral("mnuCustomer")).value(0), Read);
    w.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Data Stored Successfully..."));
    QCOMPARE(stored(f, QStringLiteral("mnuItem"), 2), 7);
    QCOMPARE(stored(f, QStringLiteral("mnuCustomer"), 2), 0);
    // The other user's row is untouched.
    QCOMPARE(stored(f, QStringLiteral("mnuItem"), 3), 0);
    // Selecting another user clears the ticks and shows that user's values.
    w.lstUsers->setCurrentRow(0);
    w.lstUsers_Click();
    QCOMPARE(ticks(w, itemRows.first()), QStringLiteral("-----"));
}

void tst_UserRights::screenRightBelowSevenCannotSave()
{
    test::Fixture f;
    addUser(f, 2, QStringLiteral("clerk"));
    // User 1's own right to this screen decides whether he may save; user 2 is only the one being
    // edited.
    f.exec(QStringLiteral("UPDATE UserRights SET mnuUserRight = 3 WHERE UserId = 1"));
    frmUserRights w;
    QVERIFY(w.load());
    QVERIFY(!w.cmdModify->isEnabled());
    QVERIFY(w.msflex->isEnabled());
    const int row = rowsOf(w, QStringLiteral("mnuBank")).value(0);
    w.msflex_Click(row, All);
    // The ticks may still be changed, so the refused save below has a real change to hold back.
    QCOMPARE(ticks(w, row), QStringLiteral("ARWMD"));
    // Called with its button disabled, or with the button forced on, the save refuses.
    w.cmdModify_Click();
    w.cmdModify->setEnabled(true);
    w.cmdModify_Click();
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(stored(f, QStringLiteral("mnuBank"), 2), 0);
}

void tst_UserRights::badColumnRowIsSkipped()
{
    test::Fixture f;
    addUser(f, 2, QStringLiteral("clerk"));
    f.exec(QStringLiteral("UPDATE UserRights SET mnuExpense = 7 WHERE UserId = 2"));
    // This key is not a single column name but reads like part of an UPDATE list. The checks on
    // mnuBank and mnuUser at the end show that none of it took effect.
    f.exec(QStringLiteral("UPDATE ViewRights SET ctrlKey = 'mnuBank = 12, mnuUser' WHERE ctrlKey = 'mnuExpense'"));
    // UserId is a column of UserRights, but it identifies the row. Written like a right it would
    // change whose row this is, so the row count for user 2 is checked last.
    f.exec(QStringLiteral("UPDATE ViewRights SET ctrlKey = 'UserId' WHERE ctrlKey = 'mnuIncome'"));
    frmUserRights w;
    QVERIFY(w.load());
    // The key cell of this row is empty, so rowsOf() cannot find it and its serial number is used
    // instead.
    const int bad = viewRightsSlNo(QStringLiteral("frmExpense")); // grid rows follow SlNo
    QCOMPARE(w.msflex->TextMatrix(bad, frmUserRights::ColSubTopic), QStringLiteral("Expense"));
    QVERIFY(w.msflex->TextMatrix(bad, frmUserRights::ColKey).isEmpty());
    QCOMPARE(ticks(w, bad), QStringLiteral("-----"));
    w.msflex_Click(bad, All);
    QCOMPARE(ticks(w, bad), QStringLiteral("-----"));
    QVERIFY(w.msflex->TextMatrix(bad + 1, frmUserRights::ColKey).isEmpty());
    w.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Data Stored Successfully..."));
    // The row shows no ticks, yet the stored 7 stays: a skipped row is left out of the save and
    // not written as 0.
    QCOMPARE(stored(f, QStringLiteral("mnuExpense"), 2), 7);
    QCOMPARE(stored(f, QStringLiteral("mnuBank"), 2), 0);
    QCOMPARE(stored(f, QStringLiteral("mnuUser"), 2), 0);
    QCOMPARE(f.count(QStringLiteral("UserRights"), QStringLiteral("UserId = 2")), 1);
}

void tst_UserRights::userWithoutRightsRowAndEmptyList()
{
    test::Fixture f;
    {
        frmUserRights w;
        QVERIFY(w.load());
        // The administrator exists but is not listed, so a fresh database gives an empty list.
        QCOMPARE(w.lstUsers->count(), 0);
        QVERIFY(!w.cmdModify->isEnabled());
        QVERIFY(!w.msflex->isEnabled());
        for (int r = 1; r < w.msflex->Rows(); ++r)
            QCOMPARE(ticks(w, r), QStringLiteral("-----"));
    }
    addUser(f, 2, QStringLiteral("norights"), false);
    frmUserRights w;
    QVERIFY(w.load());
    QCOMPARE(w.lstUsers->count(), 1);
    const int row = rowsOf(w, QStringLiteral("mnuBank")).value(0);
    w.msflex_Click(row, All);
    w.cmdModify_Click();
    // No message appears and no row is created: the save does not add a missing UserRights row.
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.count(QStringLiteral("UserRights"), QStringLiteral("UserId = 2")), 0);
}

void tst_UserRights::screenshot()
{
    test::Fixture f;
    addUser(f, 2, QStringLiteral("ACCOUNTS"));
    addUser(f, 3, QStringLiteral("STORES"));
    f.exec(QStringLiteral("UPDATE UserRights SET mnuUser = 1, mnuUserRight = 3, mnuStaff = 7, mnuShiftAlloc = 12, "
                          "mnuMachine = 12, mnuCustomer = 7, mnuSupplier = 3, mnuCategory = 1 WHERE UserId = 2"));
    // A failed QVERIFY inside the lambda only leaves the lambda. Starting from false makes the
    // last check fail too if the measuring was never reached.
    bool ticksInSight = false;
    QVERIFY(test::screenshotInMainWindow(f, QStringLiteral("mnuUserRight"), QStringLiteral("userrights.png"),
                                         [&](QWidget* screen) {
                                             auto* w = qobject_cast<frmUserRights*>(screen);
                                             QVERIFY(w);
                                             QTest::qWait(50);
                                             // Inside the main window the whole tick block is in sight.
                                             QTableWidget* t = w->msflex->table();
                                             // The right edge is the start of the last tick column
                                             // plus its width: a column at 400 that is 60 wide
                                             // needs a viewport of at least 460.
                                             const int right = t->columnViewportPosition(frmUserRights::ColDelete)
                                                               + t->columnWidth(frmUserRights::ColDelete);
                                             ticksInSight = t->columnViewportPosition(frmUserRights::ColAll) >= 0
                                                            && right <= t->viewport()->width();
                                         }));
    QVERIFY(ticksInSight);
}

QTEST_MAIN(tst_UserRights)
#include "tst_userrights.moc"
