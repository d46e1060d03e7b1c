// The data-access object: queries, lists, the error log, transactions, recordsets.
#include "testsupport.h"
#include "core/ui/prodwidgets.h"

#include "core/platform/clsprod.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"

#include <QComboBox>
#include <QListWidget>
#include <QtTest>

using namespace velto;

class TestClsProd : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each test function and again before each data row, so tables made in
    // one row are not there in the next. The fixture comes first because the connection is opened
    // in the surroundings it sets up.
    void init() { f = std::make_unique<test::Fixture>(); p = std::make_unique<clsProd>(); QVERIFY(p->Get_Connection()); }
    // Runs after a failed test too. The data-access object goes before the fixture whose database
    // it has open.
    void cleanup() { p.reset(); f.reset(); }

    void retrieveValues();
    void failingQueryShowsAndLogs();
    void listsFillAndMap();
    void nullTextStopsListFilling();
    void costCentreValidation_data();
    void costCentreValidation();
    void errorLogCutsQuotesAndKeepsDayAndMonth();
    void failedStatementInTransactionWritesNothingButTheLog();
    void quotesSemicolonsAndPercentAreLiteral();
    void failureIsNotLostByTheNextQuery();
    void recordRewriteMustChangeOneRow_data();
    void recordRewriteMustChangeOneRow();
    void recordsetAddChangeDeleteRequery();
    void recordsetWritesByTheDeclaredKey();
    void recordsetWithoutKeyIsReadOnly();
    void recordsetReopenedReadsWhatIsStoredNow();
    void missingYearDatabaseEndsTheProgram();

private:
    // Members are destroyed in reverse order, so p declared after f keeps the same order when the
    // test object itself goes.
    std::unique_ptr<test::Fixture> f;
    std::unique_ptr<clsProd> p;
};

void TestClsProd::retrieveValues()
{
    f->exec("CREATE TABLE T (Id INTEGER, Name TEXT COLLATE NOCASE, N REAL)");
    f->exec("INSERT INTO T VALUES (1, 'abc', NULL), (2, NULL, 2.5)");
    // No matching row gives a valid 0. An invalid value is kept for a query that failed, so
    // callers can tell the two apart.
    QCOMPARE(p->Retrieve_Id("SELECT Id FROM T WHERE Id=99").toInt(), 0);
    QVERIFY(p->Retrieve_Id("SELECT Id FROM T WHERE Id=99").isValid());
    QCOMPARE(p->Retrieve_Id("SELECT N FROM T WHERE Id=1").toInt(), 0);
    QCOMPARE(p->Retrieve_Id("SELECT COUNT(*) FROM T").toInt(), 2);
    QCOMPARE(p->Retrieve_Id("SELECT Name FROM T WHERE Id=?", {1}).toString(), QString("abc"));
    QCOMPARE(p->Retrieve_Name("SELECT Name FROM T WHERE Id=?", {2}), QString());
    QCOMPARE(p->Retrieve_Name("SELECT Name FROM T WHERE Id=?", {9}), QString());
    // Existence is a matter of rows, not of values: a row holding nothing but NULLs still counts.
    QVERIFY(p->chk_rec_exst("SELECT NULL, NULL FROM T WHERE Id=1"));
    QVERIFY(!p->chk_rec_exst("SELECT * FROM T WHERE Name=?", {"ABD"}));
    // The match comes from the column's NOCASE collation, not from the method.
    QVERIFY(p->chk_rec_exst("SELECT * FROM T WHERE Name=?", {"ABC"}));
    QCOMPARE(p->Retrieve_TWO_Cols("SELECT Id, Name FROM T WHERE Id=1"), QString("1 , abc"));
    QVERIFY(f->messages.shown().isEmpty());
}

// Each of the three failing calls must leave its own row in the error log, whether it reads a
// value, tests for a row or writes.
void TestClsProd::failingQueryShowsAndLogs()
{
    QVERIFY(!p->Retrieve_Id("SELECT Nope FROM user1").isValid());
    QVERIFY(p->lastFailed());
    QCOMPARE(f->messages.shown().size(), 1);
    QCOMPARE(f->messages.shown()[0].title, QString("VELTO"));
    QCOMPARE(f->messages.shown()[0].icon, MsgIcon::Critical);
    QVERIFY(!p->chk_rec_exst("SELECT * FROM NoTable"));
    QVERIFY(!p->update_rec("UPDATE NoTable SET a=1"));
    QCOMPARE(f->count("errlog"), 3);
    QVERIFY(f->scalar("SELECT ErrText FROM errlog LIMIT 1").toString().endsWith(" : From ClsProd"));
}

void TestClsProd::listsFillAndMap()
{
    QComboBox box;
    QListWidget list;
    // The bound 9 leaves months 10, 11 and 12, so index 2 carries 12 as its item data and November
    // sits at index 1.
    load_combo(*p, &box, "SELECT MonthId, MonthName FROM Month1 WHERE MonthId>? ORDER BY MonthId", {9});
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.itemText(0), QString("October"));
    QCOMPARE(itemData(&box, 2), 12);
    QCOMPARE(Get_ListIndex_From_ItemData(&box, 11), 1);
    QCOMPARE(Get_ItemData_From_String(&box, "NOVEMBER"), 11);
    // The lookup by text ignores case but does not trim: one trailing blank is enough to miss, and
    // a miss gives 0.
    QCOMPARE(Get_ItemData_From_String(&box, "November "), 0);
    load_list1(*p, &list, "SELECT MonthName FROM Month1 ORDER BY MonthId");
    QCOMPARE(list.count(), 12);
    // This list was filled with names alone, so there is no item data to find, and the lookup
    // gives -1.
    QCOMPARE(Get_ListIndex_From_ItemData(&list, 1), -1);
    load_list(*p, &list, "SELECT MonthId, MonthName FROM Month1 WHERE MonthId=0");
    // A fill first clears what was there: twelve entries are replaced by the empty result.
    QCOMPARE(list.count(), 0);
    QCOMPARE(Get_ListIndex_From_ItemData(&list, 1), -1);
}

void TestClsProd::nullTextStopsListFilling()
{
    f->exec("CREATE TABLE L (Id INTEGER, Name TEXT)");
    f->exec("INSERT INTO L VALUES (1, 'one'), (2, NULL), (3, 'three')");
    QComboBox box;
    load_combo(*p, &box, "SELECT Id, Name FROM L ORDER BY Id");
    // Row 1 was added before the NULL stopped the loop. It stays, and row 3 is not reached
    // although its text is fine. The user gets one message and the log one row.
    QCOMPARE(box.count(), 1);
    QCOMPARE(f->messages.shown().size(), 1);
    QCOMPARE(f->messages.shown()[0].title, QString("VELTO"));
    QCOMPARE(f->count("errlog", "ErrText LIKE '% : From ClsProd'"), 1);
}

void TestClsProd::costCentreValidation_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("index");
    QTest::newRow("blanks around an entry") << "  Press Shop " << true << 1;
    // An empty entry passes the check and leaves the earlier choice, index 2, in place.
    QTest::newRow("empty keeps the selection") << "" << true << 2;
    QTest::newRow("no such entry clears") << "Paint" << false << -1;
}

void TestClsProd::costCentreValidation()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(int, index);
    QComboBox box;
    box.setEditable(true);
    box.addItems({"Assembly", "Press Shop", "Tool Room"});
    // Starting at index 2 keeps the outcomes apart: a found entry moves to 1, an empty one stays
    // at 2 and an unknown one goes to -1.
    box.setCurrentIndex(2);
    // This changes the text alone and leaves the current index as it was, just as typing does
    // before the entry is validated.
    box.setEditText(typed);
    QCOMPARE(isvalid_CostCenter(&box), valid);
    QCOMPARE(box.currentIndex(), index);
}

void TestClsProd::errorLogCutsQuotesAndKeepsDayAndMonth()
{
    // 4 + 296 = 300 characters, of which the log keeps the first 255. The apostrophe has to arrive
    // as typed.
    const QString text = QString("It's") + QString(296, 'x');
    // The fifth of July is a date whose day and month could change places unnoticed: swapped, it
    // would read 2026-05-07.
    p->er_hnd(text, QDateTime(QDate(2026, 7, 5), QTime(9, 1, 2)));
    QCOMPARE(f->scalar("SELECT ErrText FROM errlog").toString(), text.left(255));
    QCOMPARE(f->scalar("SELECT ErrTime FROM errlog").toString(), QString("2026-07-05 09:01:02"));
}

void TestClsProd::failedStatementInTransactionWritesNothingButTheLog()
{
    f->exec("CREATE TABLE D (Id INTEGER PRIMARY KEY, Qty REAL)");
    {
        Tx tx(*p);
        QVERIFY(tx.ok());
        QVERIFY(p->update_rec("INSERT INTO D VALUES (?, ?)", {1, 5.0}));
        // From here on the transaction counts as failed, whatever later statements do.
        QVERIFY(!p->update_rec("INSERT INTO D VALUES (?, ?)", {1, 6.0}));  // duplicate key
        // No box while the lock is held; the row would be rolled back with the rest.
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(f->count("errlog"), 0);
        // A handler that overlooks the failure still cannot commit half the work.
        QVERIFY(p->update_rec("INSERT INTO D VALUES (?, ?)", {2, 7.0}));
        QVERIFY(!tx.commit());
    }
    QVERIFY(!p->inTransaction());
    QCOMPARE(f->count("D"), 0);
    // The log row and the message are held back until the transaction is over, so the rollback
    // that empties D does not take the log row with it.
    QCOMPARE(f->count("errlog"), 1);
    QCOMPARE(f->messages.shown().size(), 1);
    QCOMPARE(f->messages.shown()[0].title, QString("VELTO"));
    QVERIFY(f->messages.lastText().contains("UNIQUE"));
}

// lastFailed() speaks for the latest query alone. Code that runs several queries compares
// failures() before and after them, so that a good query cannot hide an earlier bad one.
void TestClsProd::failureIsNotLostByTheNextQuery()
{
    const quint64 before = p->failures();
    QVERIFY(!p->Retrieve_Id("SELECT Nope FROM user1").isValid());
    QCOMPARE(p->Retrieve_Id("SELECT COUNT(*) FROM user1").toInt(), 1);
    QVERIFY(!p->lastFailed());               // the last query went well...
    QCOMPARE(p->failures(), before + 1);      // ...but the failure before it still counts
    // The text of the last failure also outlives the good query that followed it.
    QVERIFY(p->lastError().contains("Nope"));
    QCOMPARE(p->Retrieve_Name("SELECT UserName FROM user1 WHERE UserId=99"), QString());
    QCOMPARE(p->failures(), before + 1);      // "not found" is no failure
}

// updateOne() demands exactly one changed row, while update_rec() accepts any number, none
// included. The same statements therefore appear with both methods and opposite results.
void TestClsProd::recordRewriteMustChangeOneRow_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("one");  // updateOne
    QTest::addColumn<bool>("ok");
    QTest::newRow("one record") << "UPDATE R SET Name='x' WHERE Id=1" << true << true;
    QTest::newRow("one record gone") << "UPDATE R SET Name='x' WHERE Id=9" << true << false;
    QTest::newRow("one record deleted twice") << "DELETE FROM R WHERE Id=9" << true << false;
    // Id<3 matches both rows of the table. Two changed rows fail just as none does.
    QTest::newRow("one record but two rows") << "UPDATE R SET Name='x' WHERE Id<3" << true << false;
    QTest::newRow("set changing none") << "DELETE FROM R WHERE Id=9" << false << true;
    QTest::newRow("set changing two") << "UPDATE R SET Name='x' WHERE Id<3" << false << true;
}

void TestClsProd::recordRewriteMustChangeOneRow()
{
    QFETCH(QString, sql);
    QFETCH(bool, one);
    QFETCH(bool, ok);
    f->exec("CREATE TABLE R (Id INTEGER PRIMARY KEY, Name TEXT)");
    f->exec("INSERT INTO R VALUES (1, 'a'), (2, 'b')");
    const quint64 before = p->failures();
    {
        Tx tx(*p);
        QCOMPARE(one ? p->updateOne(sql) : p->update_rec(sql), ok);
        // A wrong row count is no SQL error, yet it has to block the commit like one, or the rest
        // of the save would be stored without this record.
        QCOMPARE(tx.commit(), ok);  // a failed rewrite fails the save it is part of
    }
    QCOMPARE(p->failures(), before + (ok ? 0 : 1));
    QCOMPARE(f->count("errlog"), ok ? 0 : 1);
    // The screen tells the user in its own words: no box from here.
    QVERIFY(f->messages.shown().isEmpty());
}

void TestClsProd::quotesSemicolonsAndPercentAreLiteral()
{
    const QString nasty = "O'Brien; DROP TABLE user1; -- 50% \"off\"";
    f->exec("CREATE TABLE N (Id INTEGER, Name TEXT COLLATE NOCASE)");
    QVERIFY(p->update_rec("INSERT INTO N VALUES (?, ?)", {1, nasty}));
    QCOMPARE(p->Retrieve_Name("SELECT Name FROM N WHERE Name=?", {nasty}), nasty);
    // Under LIKE this text would match the stored one, with _ standing for the 0 and % for the
    // percent sign. A plain comparison must find nothing.
    QVERIFY(!p->chk_rec_exst("SELECT * FROM N WHERE Name=?", {"O'Brien; DROP TABLE user1; -- 5_% \"off\""}));
    QCOMPARE(f->count("user1"), 1);
}

void TestClsProd::recordsetAddChangeDeleteRequery()
{
    f->exec("CREATE TABLE R (Id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Qty REAL DEFAULT 7)");
    // The table is still empty, so the set opens at its end; having no rows is not an error.
    p->Recordset_Creation("select * from R where Id > ? order by Id", {0});
    Recordset& rs = p->dbrec;
    QVERIFY(rs.isOpen());
    QVERIFY(rs.atEnd());
    for (int i = 1; i <= 3; ++i) {
        // A new record is begun with AddNew(), filled by setValue() and stored by Update(). Field
        // names are found without regard to case, as "name" shows.
        rs.AddNew();
        rs.setValue("Id", i);
        rs.setValue("name", QString("n%1").arg(i));
        QVERIFY(rs.Update());
    }
    QCOMPARE(rs.RecordCount(), 3);
    // Qty was not set, so its value can come only from the table's default, read back after the
    // insert.
    QCOMPARE(rs.value("Qty").toInt(), 7);  // default read back
    rs.MoveFirst();
    // Without AddNew() the assignment changes the current record, and Update() rewrites that row.
    rs.setValue("Name", "first");
    QVERIFY(rs.Update());
    // The move leads to Id 2. With it deleted, 1 and 3 remain for the requery.
    rs.MoveNext();
    QVERIFY(rs.Delete());
    QVERIFY(rs.Requery());
    QCOMPARE(rs.RecordCount(), 2);
    rs.MoveFirst();
    QCOMPARE(rs.value("NAME").toString(), QString("first"));
    rs.MovePrevious();
    QVERIFY(rs.BOF());
    // Another workstation deletes the row: the rewrite is a failure, not a success.
    rs.MoveLast();
    f->exec("DELETE FROM R WHERE Id=3");
    rs.setValue("Name", "late");
    QString error;
    QVERIFY(!rs.Update(&error));
    QVERIFY(!error.isEmpty());
    // A joined set reads but cannot be written.
    Recordset joined;
    QVERIFY(joined.open(p->dbconnection, "select R.Id, M.MonthName from R join Month1 M on M.MonthId=R.Id"));
    QVERIFY(joined.table().isEmpty());
}

void TestClsProd::recordsetWritesByTheDeclaredKey()
{
    // A table keyed by text: its rowids are not the key, and a row deleted and
    // added by another workstation can take a rowid that was read earlier.
    f->exec("CREATE TABLE K (Code TEXT PRIMARY KEY, Name TEXT)");
    f->exec("INSERT INTO K VALUES ('A', 'first'), ('B', 'second')");
    Recordset rs;
    // The key column is not selected and the table has an alias, yet the set must still find out
    // that Code identifies its rows.
    QVERIFY(rs.open(p->dbconnection, "select Name from K k where Code <> ? order by Code", {"-"}));
    QCOMPARE(rs.keyColumns(), QStringList({"Code"}));
    rs.MoveLast();
    QCOMPARE(rs.value("Name").toString(), QString("second"));
    f->exec("DELETE FROM K WHERE Code='B'");
    // SQLite numbers a new row one above the highest rowid in use. With B gone that is 1 + 1 = 2,
    // so a write by rowid would hit this stranger's row.
    f->exec("INSERT INTO K VALUES ('Z', 'someone else')");  // the same rowid as B had
    QCOMPARE(f->scalar("SELECT rowid FROM K WHERE Code='Z'").toInt(), 2);
    QString error;
    rs.setValue("Name", "changed");
    // The set remembers the key B, which no longer exists, so the rewrite finds no row and reports
    // the deletion.
    QVERIFY(!rs.Update(&error));
    QVERIFY(error.contains("deleted by another user"));
    // Drops the pending name, so that the delete is tried on an unedited record.
    rs.CancelUpdate();
    QVERIFY(!rs.Delete(&error));
    QCOMPARE(f->scalar("SELECT Name FROM K WHERE Code='Z'").toString(), QString("someone else"));

    // A change of the key itself: the next change finds the row under its new key.
    rs.MoveFirst();
    Recordset all;
    QVERIFY(all.open(p->dbconnection, "select * from K order by Code"));
    all.setValue("Code", "A2");
    QVERIFY(all.Update());
    // The row is now stored under A2. A set that still searched for A would fail here.
    all.setValue("Name", "renamed");
    QVERIFY(all.Update());
    QCOMPARE(f->scalar("SELECT Name FROM K WHERE Code='A2'").toString(), QString("renamed"));
    QVERIFY(all.Delete());
    // A2 is deleted, which leaves Z alone for the next case.
    QCOMPARE(f->count("K"), 1);

    // A column renamed to the key's name is not the key: the row is written by its own.
    Recordset renamed;
    // The result column called Code really holds Name. Taken for the key, it would search for a
    // Code of "someone else" and find nothing; the row has to be found by its real key, Z.
    QVERIFY(renamed.open(p->dbconnection, "select Name as Code, k.Name from K k"));
    renamed.setValue("Name", "again");
    QVERIFY(renamed.Update());
    QCOMPARE(f->scalar("SELECT Name FROM K WHERE Code='Z'").toString(), QString("again"));
}

void TestClsProd::recordsetWithoutKeyIsReadOnly()
{
    f->exec("CREATE TABLE NK (Id INTEGER, Name TEXT)");
    f->exec("INSERT INTO NK VALUES (1, 'a')");
    Recordset rs;
    QVERIFY(rs.open(p->dbconnection, "select * from NK"));
    QCOMPARE(rs.RecordCount(), 1);
    // Setting a value is accepted even here; the refusal comes when Update() or Delete() would
    // write.
    rs.setValue("Name", "b");
    QString error;
    QVERIFY(!rs.Update(&error));
    QVERIFY(error.contains("no declared key"));
    QVERIFY(!rs.Delete(&error));
    QCOMPARE(f->scalar("SELECT Name FROM NK").toString(), QString("a"));
}

// A set opened again by the same text reuses the connection's statement: it must
// still read the table as it is now, whatever happened since the last open.
void TestClsProd::recordsetReopenedReadsWhatIsStoredNow()
{
    f->exec("CREATE TABLE R2 (Id INTEGER PRIMARY KEY, Name TEXT)");
    f->exec("INSERT INTO R2 VALUES (1, 'a'), (2, 'b')");
    const QString byId = QStringLiteral("select * from R2 where Id = ?");
    // A copied QSqlDatabase refers to the same connection, so what is done through db, closing
    // included, also happens to the connection of p.
    QSqlDatabase db = p->dbconnection;
    Recordset rs;
    QVERIFY(rs.open(db, byId, {1}));
    QCOMPARE(rs.value("Name").toString(), QString("a"));

    // A column added since shows; another value finds another row.
    QVERIFY(QSqlQuery(db).exec("ALTER TABLE R2 ADD COLUMN Extra TEXT DEFAULT 'x'"));
    QVERIFY(rs.open(db, byId, {2}));
    QCOMPARE(rs.fieldNames(), QStringList({"Id", "Name", "Extra"}));
    QCOMPARE(rs.value("Name").toString(), QString("b"));
    QCOMPARE(rs.value("Extra").toString(), QString("x"));

    // Too few values is an error, never the value of the last open.
    QString error;
    // The text has one placeholder and gets no value. The earlier opening bound 2, and that value
    // must not be used again.
    QVERIFY(!rs.open(db, byId, {}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(rs.open(db, byId, {1}));
    QCOMPARE(rs.value("Name").toString(), QString("a"));

    // A connection closed and opened again: its old statements are gone.
    db.close();
    QVERIFY(db.open());
    QVERIFY(rs.open(db, byId, {2}, &error));
    QCOMPARE(rs.value("Name").toString(), QString("b"));

    // A table dropped and made again: the open fails, then reads the new table.
    f->exec("DROP TABLE R2");
    // Preparing the same text fails while the table is missing, and that failure must not stick to
    // the next opening.
    QVERIFY(!rs.open(db, byId, {1}));
    f->exec("CREATE TABLE R2 (Id INTEGER PRIMARY KEY, Name TEXT)");
    f->exec("INSERT INTO R2 VALUES (1, 'new')");
    QVERIFY(rs.open(db, byId, {1}, &error));
    QCOMPARE(rs.value("Name").toString(), QString("new"));
    rs.setValue("Name", "changed");
    // Writing must work as well: the key has to be known for the new table, not just the columns
    // for reading.
    QVERIFY(rs.Update(&error));
    QCOMPARE(f->scalar("SELECT Name FROM R2 WHERE Id = 1").toString(), QString("changed"));
}

void TestClsProd::missingYearDatabaseEndsTheProgram()
{
    session().YearDbName = "DB1999_00.mdb";
    // The object made in init() is already connected, so a fresh one is needed to meet the changed
    // name.
    clsProd other;
    QVERIFY(!other.Get_Connection());
    // The fixture counts the request to end the program instead of carrying it out, so the test
    // can go on.
    QCOMPARE(f->programEnded, 1);
    QVERIFY(f->messages.lastText().endsWith("\r\nCAUTION: Make Sure DataBase Exists in the Correct Path !!! "));
    // SQLite by default creates a file that it is asked to open and does not find. An empty year
    // database must not come into being that way.
    QVERIFY(!QFile::exists(ProgramFolder::yearDbPath("DB1999_00.mdb")));
}

// The combo and list tests use widgets, so the application object from this macro is needed here
// too.
QTEST_MAIN(TestClsProd)
#include "tst_clsprod.moc"
