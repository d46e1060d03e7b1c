// The organiser's domain: the month calendar, the notes of one user (saved,
// deleted, due), his password checked and changed as the login checks it, and
// the alarm-days setting.
#include "core/admin/loginservice.h"
#include "core/platform/clsprod.h"
#include "core/platform/passwords.h"
#include "testsupport.h"
#include "utilities/organiser.h"
#include "fixtureend.h"

#include <QTest>

using namespace velto;
using namespace velto::utilities;
using namespace velto::test;

// Qt Test calls init() and cleanup() around each test function, and around each row of a
// data-driven one, so notes, passwords and settings stored by one test never reach the next. A
// slot whose name ends in _data supplies the rows for the slot without that ending.
class tst_Organiser : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // Declared after the fixture, so it is destroyed before it even when cleanup() has not run.
    std::unique_ptr<clsProd> prod;

    // init() must have run, since prod is dereferenced here. User 1 comes with the fixture; init()
    // adds only user 2.
    Organiser organiser(int user = 1) { return Organiser(*prod, user); }
    // Turns each due note into "date text", so that one comparison covers the dates, the texts and
    // their order. A failed query gives the single entry "failed", which cannot pass for a day
    // with nothing due.
    QStringList dueTexts(int user, const QDate& today)
    {
        QList<mainwin::OrganiserNote> notes;
        Organiser o(*prod, user);
        if (!o.dueNotes(today, &notes))
            return {"failed"};
        QStringList t;
        for (const auto& n : notes)
            t << n.dateT.toString("yyyy-MM-dd") + " " + n.descr;
        return t;
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // The password goes in hashed because passwordMatches() and the login are later expected
        // to accept "ravi pass" against this column.
        f->exec("INSERT INTO user1 (UserId, UserName, UserPassword) VALUES (2, 'ravi', ?)", {passwords::hash("ravi pass")});
        prod = std::make_unique<clsProd>();
        // A check that fails in init() makes Qt Test skip the test function, so no test runs
        // without a connection.
        QVERIFY(prod->Get_Connection());
    }
    void cleanup()
    {
        // The connection object goes first, while the fixture it works on still exists.
        prod.reset();
        test::endFixture(f);
    }

    // Each expected string has 35 entries, five weeks of seven cells starting on Sunday. A month
    // that needs a sixth week puts its last days into the empty cells at the start: January 2027
    // begins in the sixth cell, 5 + 31 = 36, so one day wraps.
    void calendar_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("cells");  // the cells' days, "." for an empty cell
        // 31 days from a Friday: the 31st wraps into the first cell.
        QTest::newRow("Jan 2027 from Friday")
            << 2027 << 1 << "31 . . . . 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30";
        // 31 days from a Saturday: 30 and 31 in the first two cells.
        QTest::newRow("Aug 2026 from Saturday")
            << 2026 << 8 << "30 31 . . . . 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29";
        QTest::newRow("Feb 2028 leap") << 2028 << 2
                                       << ". . 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 . . . .";
        QTest::newRow("Feb 2027 common") << 2027 << 2
                                         << ". 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 . . . . . .";
        QTest::newRow("Dec 2026") << 2026 << 12
                                  << ". . 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 . .";
        // 1 February 2026 is a Sunday, so no empty cell leads and day 28 ends the fourth week. The
        // fifth week is still returned, as seven empty cells.
        QTest::newRow("Feb 2026 fills four rows") << 2026 << 2
                                                  << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 . . . . . . .";
    }
    void calendar()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, cells);
        QStringList shown;
        // monthCells() marks an empty cell with 0.
        for (int d : monthCells(year, month))
            shown << (d ? QString::number(d) : QStringLiteral("."));
        QCOMPARE(shown.join(' '), cells);
    }

    // Saved once and again on the same key, read back, marked; the other user's
    // notes untouched by deletes; the day stored at midnight.
    void saveAndDelete()
    {
        Organiser o = organiser();
        QVERIFY(o.save(QDate(2026, 6, 15), "Call the bank\nabout the limit", 2));
        // The second save for the same user and day must replace the first: the query below
        // expects exactly one row, with the new text and alarm 4.
        QVERIFY(o.save(QDate(2026, 6, 15), "Call the bank", 4));
        QVERIFY(o.save(QDate(2026, 6, 20), "Audit", 0));
        QVERIFY(o.save(QDate(2026, 7, 1), "July", 0));
        // Same day but another user, so this must add a row and leave user 1's note alone.
        QVERIFY(organiser(2).save(QDate(2026, 6, 15), "Ravi's note", 0));
        QCOMPARE(f->rows("SELECT UserId, year, mon, dai, dateT, Descr, AlarmB4 FROM sch WHERE UserId = 1 AND dai = 15"),
                 QStringList{"1|2026|6|15|2026-06-15 00:00:00|Call the bank|4"});
        DayNote note;
        bool found = false;
        QVERIFY(o.dayNote(QDate(2026, 6, 15), &note, &found));
        QVERIFY(found);
        QCOMPARE(note.descr, QStringLiteral("Call the bank"));
        QCOMPARE(note.alarmB4, 4);
        // A day without a note is a success with found set to false. As found is still true from
        // the call before, this also shows that it is written each time.
        QVERIFY(o.dayNote(QDate(2026, 6, 16), &note, &found));
        QVERIFY(!found);
        QList<int> days;
        QVERIFY(o.notedDays(2026, 6, &days));
        QCOMPARE(days, (QList<int>{15, 20}));

        QVERIFY(o.deleteDay(QDate(2026, 6, 20)));
        // The list still holds 15 and 20 here, so the result must replace its contents, not add to
        // them.
        QVERIFY(o.notedDays(2026, 6, &days));
        QCOMPARE(days, QList<int>{15});
        QVERIFY(o.deleteMonth(2026, 6));
        QCOMPARE(f->count("sch", "UserId = 1"), 1);  // July stays
        QCOMPARE(f->count("sch", "UserId = 2"), 1);  // another user's note stays
    }

    // A note is due from its alarm days before the date up to the date itself. With alarm 3, 25
    // December is due from the 22nd to the 25th; with alarm 0, 24 December is due on that day
    // only.
    void dueNotes()
    {
        Organiser o = organiser();
        QVERIFY(o.save(QDate(2026, 12, 25), "Christmas stock count", 3));
        QVERIFY(o.save(QDate(2026, 12, 24), "Same day only", 0));
        QVERIFY(organiser(2).save(QDate(2026, 12, 25), "Ravi's", 10));
        QCOMPARE(dueTexts(1, QDate(2026, 12, 21)), QStringList());
        QCOMPARE(dueTexts(1, QDate(2026, 12, 22)), QStringList{"2026-12-25 Christmas stock count"});
        // Ordered by date, not by saving: the note for the 24th was saved second but comes first.
        QCOMPARE(dueTexts(1, QDate(2026, 12, 24)),
                 (QStringList{"2026-12-24 Same day only", "2026-12-25 Christmas stock count"}));
        QCOMPARE(dueTexts(1, QDate(2026, 12, 25)), QStringList{"2026-12-25 Christmas stock count"});
        QCOMPARE(dueTexts(1, QDate(2026, 12, 26)), QStringList());
        QCOMPARE(dueTexts(1, QDate(2026, 12, 23)), QStringList{"2026-12-25 Christmas stock count"});
        // An alarm of 10 opens on 15 December, so the 16th is inside. User 1's checks above never
        // list this note, although several of their days fall within its period.
        QCOMPARE(dueTexts(2, QDate(2026, 12, 16)), QStringList{"2026-12-25 Ravi's"});
    }

    void passwordCheckedLikeTheLogin_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("right") << AdminPassword << true;
        QTest::newRow("wrong") << "Secret#2" << false;
        QTest::newRow("empty") << "" << false;
        // This row and the next show that case counts. They hold only while AdminPassword contains
        // both capital and small letters.
        QTest::newRow("upper case") << AdminPassword.toUpper() << false;
        QTest::newRow("lower case") << AdminPassword.toLower() << false;
        QTest::newRow("trailing blank") << AdminPassword + " " << false;
    }
    void passwordCheckedLikeTheLogin()
    {
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(organiser().passwordMatches(typed), matches);
    }

    void passwordChange()
    {
        Organiser o = organiser(2);
        QVERIFY(!Organiser::newPasswordValid(""));
        QVERIFY(!Organiser::newPasswordValid("    "));
        QVERIFY(!Organiser::newPasswordValid("abc"));
        // changePassword() applies the same rule itself, so a caller that skips newPasswordValid()
        // is refused too, and the old password keeps working.
        QVERIFY(!o.changePassword("abc"));
        QVERIFY(o.passwordMatches("ravi pass"));

        // The leading blanks belong to the password: the login below accepts it with them and
        // refuses it without.
        QVERIFY(o.changePassword("  New pass"));
        LoginService login(f->open());
        QCOMPARE(login.checkCredentials("ravi", "  New pass").result, Credentials::Ok);
        QCOMPARE(login.checkCredentials("ravi", "New pass").result, Credentials::WrongPassword);
        QCOMPARE(login.checkCredentials("ravi", "ravi pass").result, Credentials::WrongPassword);
        QVERIFY(passwords::isHash(f->scalar("SELECT UserPassword FROM user1 WHERE UserId = 2").toString()));

        // The user deleted meanwhile: nothing is changed, and it says so.
        Organiser gone = organiser(7);
        // In SQL an update that matches no row is not an error, so the missing user has to be
        // noticed and reported separately.
        QVERIFY(!gone.changePassword("Another1"));
        QVERIFY(!gone.error().isEmpty());
    }

    void alarmDays()
    {
        Organiser o = organiser();
        // Without the company's settings row nothing is stored: a blank row would
        // pass every print's company-details check with an empty header.
        int days = -1;
        // Starts as true, so the check below passes only if alarmDays() really sets it to false.
        bool companyRow = true;
        QVERIFY(o.alarmDays(&days, &companyRow));
        QVERIFY(!companyRow);
        QVERIFY(!o.setAlarmDays(5));
        QVERIFY(o.companyDetailsMissing());
        QVERIFY(o.error().contains("Company Details"));
        QCOMPARE(f->count("Misc"), 0);

        f->exec("INSERT INTO Misc (PrintHead) VALUES ('Velto Works')");
        QVERIFY(o.alarmDays(&days, &companyRow));
        QVERIFY(companyRow);
        QVERIFY2(o.setAlarmDays(5), qPrintable(o.error()));
        QVERIFY(!o.companyDetailsMissing());
        QVERIFY(o.alarmDays(&days));
        QCOMPARE(days, 5);
        // 0 is a valid setting and must be stored over the 5, not taken as "no answer".
        QVERIFY(o.setAlarmDays(0));
        QVERIFY(o.alarmDays(&days));
        QCOMPARE(days, 0);
        // The settings row is updated in place: still one row, with its header text intact.
        QCOMPARE(f->count("Misc"), 1);
        QCOMPARE(f->scalar("SELECT PrintHead FROM Misc").toString(), QString("Velto Works"));

        // The whole answer is the number: "7 days" or "12abc" is refused, not read as 7 or 12.
        QCOMPARE(Organiser::answeredAlarmDays(" 7 "), 7);
        // An empty refusal means the answer is accepted; blanks around the number do not count.
        QCOMPARE(Organiser::alarmDaysRefusal(" 7 "), QString());
        QCOMPARE(Organiser::alarmDaysRefusal("7 days"), QStringLiteral("No. of days to ALARM: \"7 days\" is not a number."));
        QCOMPARE(Organiser::alarmDaysRefusal("12abc"), QStringLiteral("No. of days to ALARM: \"12abc\" is not a number."));
        // The message quotes the answer without its outer blanks, and a blank between digits is
        // refused rather than closed up to 12.
        QCOMPARE(Organiser::alarmDaysRefusal(" 1 2"), QStringLiteral("No. of days to ALARM: \"1 2\" is not a number."));
        QCOMPARE(Organiser::alarmDaysRefusal("2.5"), QStringLiteral("No. of days to ALARM: \"2.5\" is not a whole number."));
        QCOMPARE(Organiser::typedAlarmB4("3"), 3);
        // Unlike the setting above, a note's alarm has no refusal here: text that is not wholly a
        // number gives 0, which makes the note due on its own day only.
        QCOMPARE(Organiser::typedAlarmB4("3 days"), 0);
        QCOMPARE(Organiser::typedAlarmB4(""), 0);
    }
};

QTEST_MAIN(tst_Organiser)
#include "tst_organiser.moc"
