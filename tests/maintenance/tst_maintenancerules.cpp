// The maintenance schedules' rules and tables: the due rule of each kind, the two
// fields of a stored schedule, the row check before a save, and the two saves, each
// all or nothing.
#include "maintenance/maintenancestore.h"
#include "maintenance/reminder.h"
#include "maintenance/schedules.h"
#include "testsupport.h"
#include "fixtureend.h"

#include <QTest>

using namespace velto;
using namespace velto::maintenance;
using namespace velto::test;

// Runs the maintenance rules and the database saves against a fixture built anew for each run, so
// rows written by one test are not seen by the next. A slot ending in _data fills a table, and Qt
// Test calls the slot of the same name once per row of it, with init and cleanup around each call.
// The pure rules are compared directly with the expected column. The save and reminder tests first
// put in rows through machine and schedule, then call the code under test and read the tables or
// the text back. Kinds are numbered 1 weekly, 2 fortnightly, 3 monthly, 4 quarterly, 5 bi-annual
// and 6 annual throughout.
class tst_MaintenanceRules : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

    // The id is given by the caller, not by the database, so a test can pick large ids such as
    // 40000 and name them in its expected rows.
    void machine(int id, const QString& name)
    {
        f->exec(QStringLiteral("INSERT INTO Machine (MachId, MachName) VALUES (?, ?)"), {id, name});
    }
    // Packs the text and number with composeDescr, the format the code under test reads. It needs
    // no Machine row for machId, which lets tests set up a schedule whose machine is gone.
    void schedule(int machId, int kind, const QString& text, const QString& number)
    {
        f->exec(QStringLiteral("INSERT INTO MaintainSch (MachId, MainId, Descr) VALUES (?, ?, ?)"),
                {machId, kind, composeDescr(text, number)});
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    // Qt Test calls this even when a failed check has returned early from the test, so the fixture
    // is ended either way.
    void cleanup() { test::endFixture(f); }

    // The meaning of b depends on the kind: a weekday for weekly, a day of the month for
    // fortnightly and monthly, a month for the three longer kinds, which fall due on the 1st.
    void dueRule_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("b");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("due");
        // 14/06/2026 is a Sunday.
        QTest::newRow("weekly 1 on a Sunday") << 1 << 1 << QDate(2026, 6, 14) << true;
        QTest::newRow("weekly 1 on the next Sunday") << 1 << 1 << QDate(2026, 6, 21) << true;
        QTest::newRow("weekly 1 on a Monday") << 1 << 1 << QDate(2026, 6, 15) << false;
        // Weekdays count from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek, where Monday
        // is 1 and Sunday 7.
        QTest::newRow("weekly 7 on a Saturday") << 1 << 7 << QDate(2026, 6, 20) << true;
        QTest::newRow("fortnightly 13 on the 13th") << 2 << 13 << QDate(2026, 6, 13) << true;
        // A fortnightly schedule falls due on day b and again on day b + 15: 13 gives the 13th and
        // the 28th, 1 gives the 1st and the 16th. There is no third date, so the 31st is not due.
        QTest::newRow("fortnightly 13 on the 28th") << 2 << 13 << QDate(2026, 6, 28) << true;
        QTest::newRow("fortnightly 13 on the 14th") << 2 << 13 << QDate(2026, 6, 14) << false;
        QTest::newRow("fortnightly 1 on the 1st") << 2 << 1 << QDate(2026, 7, 1) << true;
        QTest::newRow("fortnightly 1 on the 16th") << 2 << 1 << QDate(2026, 7, 16) << true;
        QTest::newRow("fortnightly 1 on the 31st") << 2 << 1 << QDate(2026, 7, 31) << false;
        // Months of 28, 30 and 31 days are tried with the same number, to show that it is a fixed
        // day and is not counted back from the month's end.
        QTest::newRow("monthly 28 in February") << 3 << 28 << QDate(2027, 2, 28) << true;
        QTest::newRow("monthly 28 in June (30 days)") << 3 << 28 << QDate(2026, 6, 28) << true;
        QTest::newRow("monthly 28 not on the 30th") << 3 << 28 << QDate(2026, 6, 30) << false;
        QTest::newRow("monthly 28 in July (31 days)") << 3 << 28 << QDate(2026, 7, 28) << true;
        QTest::newRow("monthly 28 not on the 31st") << 3 << 28 << QDate(2026, 7, 31) << false;
        // Quarterly steps three months from month b: 2 gives February, May, August and November.
        // Bi-annual steps six, so 6 gives June and December.
        QTest::newRow("quarterly 2 on 1 February") << 4 << 2 << QDate(2027, 2, 1) << true;
        QTest::newRow("quarterly 2 on 1 May") << 4 << 2 << QDate(2026, 5, 1) << true;
        QTest::newRow("quarterly 2 on 1 August") << 4 << 2 << QDate(2026, 8, 1) << true;
        QTest::newRow("quarterly 2 on 1 November") << 4 << 2 << QDate(2026, 11, 1) << true;
        QTest::newRow("quarterly 2 on 2 May") << 4 << 2 << QDate(2026, 5, 2) << false;
        QTest::newRow("quarterly 2 on 1 June") << 4 << 2 << QDate(2026, 6, 1) << false;
        QTest::newRow("bi-annual 6 on 1 June") << 5 << 6 << QDate(2026, 6, 1) << true;
        QTest::newRow("bi-annual 6 on 1 December") << 5 << 6 << QDate(2026, 12, 1) << true;
        QTest::newRow("bi-annual 6 on 1 January") << 5 << 6 << QDate(2027, 1, 1) << false;
        QTest::newRow("annual 12 on 1 December") << 6 << 12 << QDate(2026, 12, 1) << true;
        QTest::newRow("annual 12 on 2 December") << 6 << 12 << QDate(2026, 12, 2) << false;
        QTest::newRow("annual 12 on 1 June") << 6 << 12 << QDate(2026, 6, 1) << false;
        // An empty number reads back as 0, so this row is what keeps a cleared schedule from ever
        // falling due.
        QTest::newRow("b 0 never") << 3 << 0 << QDate(2026, 6, 1) << false;
        QTest::newRow("another kind never") << 7 << 1 << QDate(2026, 6, 1) << false;
    }
    void dueRule()
    {
        QFETCH(int, kind);
        QFETCH(int, b);
        QFETCH(QDate, day);
        QFETCH(bool, due);
        QCOMPARE(isDue(kind, b, day), due);
    }

    // The two fields of a stored schedule, with quotes, blanks and an empty schedule.
    void descrFields_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("quotes") << composeDescr("Oil the 'main' spindle", "13") << "Oil the 'main' spindle" << 13;
        QTest::newRow("empty machine") << composeDescr("", "") << "" << 0;
        // Blanks must come back untrimmed, in line with the row check, which counts them as text.
        QTest::newRow("blanks") << composeDescr("   ", "2") << "   " << 2;
        // The separator is there but nothing follows it; the number must read as 0 and the text
        // must still be whole.
        QTest::newRow("no field 2") << QString("Grease") + ScheduleFieldSeparator << "Grease" << 0;
        QTest::newRow("nothing") << QString() << "" << 0;
    }
    void descrFields()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(descrText(stored), text);
        QCOMPARE(descrNumber(stored), number);
    }

    // The limit on the number goes with the kind: 13 is the last fortnightly day, since 13 + 15 =
    // 28 exists in every month, while 28 ends monthly, 12 annual and 7 weekly.
    void rowCheck_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("result");
        const int accept = int(RowCheck::Accept), clearing = int(RowCheck::AcceptClearing),
                  emptyText = int(RowCheck::EmptyText), range = int(RowCheck::OutOfRange);
        // A row without text and with 0 or no number is accepted as a clearing of the schedule.
        // The same 0 beside a text is out of range.
        QTest::newRow("0 without text") << 3 << "" << "0" << clearing;
        QTest::newRow("both empty") << 3 << "" << "" << clearing;
        QTest::newRow("0 with text") << 3 << "Clean" << "0" << range;
        QTest::newRow("text without day") << 3 << "Clean" << "" << range;
        QTest::newRow("day without text") << 3 << "" << "5" << emptyText;
        QTest::newRow("fortnightly 13") << 2 << "Clean" << "13" << accept;
        QTest::newRow("fortnightly 14") << 2 << "Clean" << "14" << range;
        QTest::newRow("monthly 29") << 3 << "Clean" << "29" << range;
        QTest::newRow("annual 13") << 6 << "Clean" << "13" << range;
        QTest::newRow("weekly 8") << 1 << "Clean" << "8" << range;
        QTest::newRow("blanks are text") << 1 << "  " << "7" << accept;
        // Forty nines do not fit an int, so the check must reject the row when the conversion
        // fails and not only when the value is too large.
        QTest::newRow("a day too long to read") << 1 << "Clean" << QString(40, '9') << range;
    }
    void rowCheck()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, number);
        QFETCH(int, result);
        QCOMPARE(int(checkRow(kind, text, number)), result);
    }

    // Machines map by id, also above 32767; a schedule of a machine that is gone
    // stays as it is; control characters never reach the stored text.
    void saveSchedulesByMachineId()
    {
        machine(5, "Lathe");
        machine(40000, "Press");
        schedule(3, 2, "gone machine's schedule", "4");  // machine 3 was deleted
        QSqlDatabase db = f->open();
        QString why;
        // The text for 40000 carries a separator and a tab. Left in, the separator would make the
        // boundary between text and number ambiguous, so both must be gone from the stored row.
        QVERIFY2(saveSchedules(db, 2,
                               {{40000, QString("Check 'hydraulics'") + ScheduleFieldSeparator + "\t", "9"},
                                {5, "", ""},
                                {77, "never a machine", "1"}},
                               &why),
                 qPrintable(why));
        // Machine 5 gets a row holding two empty fields, machine 77 gets none because Machine does
        // not list it, and machine 3 keeps its row though the save did not name it.
        QCOMPARE(f->rows("SELECT MachId, MainId, Descr FROM MaintainSch ORDER BY MachId"),
                 QStringList({"3|2|" + composeDescr("gone machine's schedule", "4"), "5|2|" + composeDescr("", ""),
                              "40000|2|" + composeDescr("Check 'hydraulics'", "9")}));
        QHash<int, QString> read;
        QVERIFY(readSchedules(db, 2, &read, &why));
        QCOMPARE(descrText(read.value(40000)), QStringLiteral("Check 'hydraulics'"));
        // Saved again: the rows are replaced, never doubled.
        QVERIFY(saveSchedules(db, 2, {{5, "Oil", "3"}}, &why));
        QCOMPARE(f->count("MaintainSch", "MachId = 5"), 1);
        QCOMPARE(f->scalar("SELECT Descr FROM MaintainSch WHERE MachId = 5").toString(), composeDescr("Oil", "3"));
    }

    // Done rows: "Y" stored, re-saved as not done removed; another date's row kept.
    void saveDoneRows()
    {
        machine(1, "Lathe");
        schedule(1, 3, "Oil", "15");
        f->exec("INSERT INTO MaintainData (MachId, MainId, MainDate, StatusC, Descr) VALUES (1, 3, '2026-05-15', 1, 'Oil')");
        QSqlDatabase db = f->open();
        QString why;
        const QDate day(2026, 6, 15);
        // The call passes only machine, kind and done flag. The 'Oil' expected in Descr below is
        // therefore the text of the machine's schedule, without its number 15.
        const DocOutcome saved = saveDone(db, day, {{1, 3, true}});
        QVERIFY2(saved.ok(), qPrintable(saved.text));
        QCOMPARE(f->rows("SELECT MachId, MainId, MainDate, StatusC, Descr FROM MaintainData ORDER BY MainDate"),
                 QStringList({"1|3|2026-05-15|1|Oil", "1|3|2026-06-15|1|Oil"}));
        QSet<MachineKind> done;
        // The set holds only the pairs recorded for that day; the row of 15 May must not add to
        // it.
        QVERIFY(doneOn(db, day, &done, &why));
        QCOMPARE(done, QSet<MachineKind>({{1, 3}}));
        QVERIFY(saveDone(db, day, {{1, 3, false}}).ok());
        QCOMPARE(f->rows("SELECT MachId, MainId, MainDate FROM MaintainData"), QStringList({"1|3|2026-05-15"}));
    }

    // A failure in the middle leaves every table as it was.
    void failedSavesChangeNothing()
    {
        machine(1, "Lathe");
        machine(2, "Press");
        schedule(1, 3, "Oil", "15");
        schedule(2, 3, "Grease", "15");
        f->exec("INSERT INTO MaintainData (MachId, MainId, MainDate, StatusC, Descr) VALUES (1, 3, '2026-06-15', 1, 'Oil')");
        // Both tables are copied before the triggers and the saves, so the final comparison covers
        // every column.
        const QStringList schedules = f->rows("SELECT * FROM MaintainSch ORDER BY MachId, MainId");
        const QStringList done = f->rows("SELECT * FROM MaintainData");
        // This fires on UPDATE only, so the test relies on the save updating a row that already
        // exists. If the save came to delete and insert instead, the trigger would stay silent and
        // the expected failure would not happen.
        f->exec("CREATE TRIGGER failSch BEFORE UPDATE ON MaintainSch WHEN NEW.MachId = 2 "
                "BEGIN SELECT RAISE(ABORT, 'injected'); END");
        f->exec("CREATE TRIGGER failData BEFORE INSERT ON MaintainData WHEN NEW.MachId = 2 "
                "BEGIN SELECT RAISE(ABORT, 'injected'); END");
        QSqlDatabase db = f->open();
        QString why;
        // Machine 1 is listed first, so a save working down the list has already changed it when
        // machine 2 fails. SQLite's ABORT undoes only the failing statement, so the save itself
        // must roll back the earlier change.
        QVERIFY(!saveSchedules(db, 3, {{1, "Changed", "2"}, {2, "Changed", "2"}}, &why));
        QVERIFY(why.contains("injected"));
        // Here the first entry would remove the stored row of machine 1 and the second fails on
        // its insert, so the removed row has to come back.
        const DocOutcome saved = saveDone(db, QDate(2026, 6, 15), {{1, 3, false}, {2, 3, true}});
        QVERIFY(saved.status == DocOutcome::Status::Failed && saved.text.contains("injected"));
        QCOMPARE(f->rows("SELECT * FROM MaintainSch ORDER BY MachId, MainId"), schedules);
        QCOMPARE(f->rows("SELECT * FROM MaintainData"), done);
    }

    void reminderText_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("text");
        const QString rule = "   " + QString(60, '-');
        const QString head = "Have U carried out the Maintenance Today ?\n" + rule;
        // 1 March 2026 is a Sunday.
        QTest::newRow("1 March") << QDate(2026, 3, 1)
                                 << head + "\n\nTYPE        :    Weekly \nMACHINE :    Lathe\n\nOil the 'ways'\n" + rule
                                        + "\n\nTYPE        :    Quarterly \nMACHINE :    Lathe\n\nBelts\n" + rule
                                        + "\n\nTYPE        :    Annual \nMACHINE :    Lathe\n\nOverhaul\n" + rule
                                        + "\n\nTYPE        :    Bi_Annually \nMACHINE :    \n\nGone\n" + rule
                                        + "\n\nTYPE        :    Monthly \nMACHINE :    Press\n\nClean\n" + rule;
        // With nothing due the text is wholly empty, without even the heading.
        QTest::newRow("2 March") << QDate(2026, 3, 2) << QString();
    }
    // Machines in MachId order, kinds in MainId order; a machine that is gone shows
    // no name; a schedule recorded as done is listed all the same.
    void reminderText()
    {
        QFETCH(QDate, day);
        QFETCH(QString, text);
        machine(1, "Lathe");
        machine(40000, "Press");
        // With 1 March as the day, 3 makes the annual, quarterly and bi-annual schedules due, and
        // 1 the weekly and monthly ones. Annual goes in first, so the order of the reminder cannot
        // come from the order of insertion.
        schedule(1, 6, "Overhaul", "3");
        schedule(1, 1, "Oil the 'ways'", "1");
        schedule(1, 4, "Belts", "3");
        // An empty number reads as 0, so this schedule must be missing from the expected text.
        schedule(1, 3, "Not today", "");
        schedule(2, 5, "Gone", "3");
        schedule(40000, 3, "Clean", "1");
        f->exec("INSERT INTO MaintainData (MachId, MainId, MainDate, StatusC, Descr) VALUES (1, 6, '2026-03-01', 1, 'Overhaul')");
        QString got, why;
        QVERIFY2(reminderFor(f->open(), day, &got, &why), qPrintable(why));
        QCOMPARE(got, text);
    }

    // The monthly schedule would be due on 1 March, yet with Machine empty the call succeeds with
    // no text. This differs from reminderText, where a gone machine's schedule is still listed
    // because other machines exist. Starting got as "x" proves that the call clears it.
    void noReminderWithoutMachines()
    {
        schedule(1, 3, "Clean", "1");
        QString got = "x", why;
        QVERIFY(reminderFor(f->open(), QDate(2026, 3, 1), &got, &why));
        QVERIFY(got.isEmpty());
    }
};

// Supplies the main that runs the private slots. The class with Q_OBJECT is declared in a .cpp, so
// its moc output has to be included after it, or the link fails.
QTEST_MAIN(tst_MaintenanceRules)
#include "tst_maintenancerules.moc"
