// Breakdowns and calibration in their domain classes: the time a breakdown lasted,
// the two fields of its text, the report's range, the calibration due window and
// its categories, and the keys and checks that hold under two workstations.
#include "catalog/catalog.h"
#include "core/admin/mainwindowrules.h"
#include "core/admin/yearsetup.h"
#include "maintenance/breakdowns.h"
#include "maintenance/calibration.h"
#include "testsupport.h"
#include "fixtureend.h"

#include <QTest>

using namespace velto;
using namespace velto::maintenance;
using namespace velto::test;

// Tests the maintenance functions in two ways. Those for durations, text fields and due dates are
// called directly with data rows. Those that store breakdowns, pieces and reports run on a fixture
// database, often through two connections that stand for two workstations. The member f holds that
// database: init makes it and cleanup ends it. The private helpers build the input, and gauges has
// to run before pieces are saved, since it adds the items they refer to.
class tst_BreakdownCalibration : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

    // Month and year are fixed to June 2026, so day must lie between 1 and 30; anything else makes
    // an invalid date.
    static QDateTime at(int day, int h, int m, int s = 0) { return QDateTime(QDate(2026, 6, day), QTime(h, m, s)); }
    // from and to stay on 10 June whatever date is passed. A breakdown dated 31 May therefore
    // still starts on 10 June, and the report's range is tested on the date alone.
    Breakdown breakdown(int machId, const QDate& date, const QString& details)
    {
        Breakdown b;
        b.date = date;
        b.machId = machId;
        b.details = details;
        b.action = "Replaced";
        b.amount = Decimal::fromVariant(150.5);
        b.from = at(10, 10, 50);
        b.to = at(10, 11, 10);
        return b;
    }
    // Items 1 and 2 share a category; item 3 has another and is the one that savePiece refuses.
    void gauges()
    {
        f->exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode) VALUES (1, 'VC150', 'Vernier caliper', 5), "
                "(2, 'MM25', 'Micrometer', 5), (3, 'BOLT', 'Bolt', 1)");
    }
    Piece piece(int itemId, const QString& idNo, const QDate& next = QDate(2026, 7, 1))
    {
        Piece p;
        p.itemId = itemId;
        p.idNo = idNo;
        p.nextCalibrate = next;
        return p;
    }

private slots:
    // Qt Test calls init and cleanup around each data row as well, so every row starts with a new
    // database and can insert the same ids again.
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { test::endFixture(f); }

    void timeSpent_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QString>("text");
        QTest::newRow("20 minutes") << at(10, 10, 50) << at(10, 11, 10) << "0 Hrs. 20 Mins";
        QTest::newRow("1 h 20") << at(10, 10, 50) << at(10, 12, 10) << "1 Hrs. 20 Mins";
        QTest::newRow("two hours") << at(10, 9, 0) << at(10, 11, 0) << "2 Hrs. 0 Mins";
        // 23:30 to 00:45 is 75 minutes, so the date has to count and not only the time of day.
        QTest::newRow("across midnight") << at(10, 23, 30) << at(11, 0, 45) << "1 Hrs. 15 Mins";
        // Hours are not turned into days: three days make 72 hours, and 8:00 to 9:05 adds 1 hour 5
        // minutes.
        QTest::newRow("several days") << at(10, 8, 0) << at(13, 9, 5) << "73 Hrs. 5 Mins";
        // Only one second passes, but both times are cut to the minute before subtracting, which
        // gives 1. The next row has 58 seconds within the same minute and gives 0.
        QTest::newRow("seconds ignored") << at(10, 10, 0, 59) << at(10, 10, 1, 0) << "0 Hrs. 1 Mins";
        QTest::newRow("within a minute") << at(10, 10, 0, 1) << at(10, 10, 0, 59) << "0 Hrs. 0 Mins";
        // -80 minutes splits into -1 hour and -20 minutes; the sign is shown on the hours only.
        QTest::newRow("negative") << at(10, 12, 10) << at(10, 10, 50) << "-1 Hrs. 20 Mins";
    }
    void timeSpent()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QString, text);
        QCOMPARE(timeSpentText(minutesBetween(from, to)), text);
    }

    // Both parts lose the blanks around them, and the action comes back with one blank at its end,
    // so an empty action reads as a single blank.
    void detCorrect_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("storedDetails");
        QTest::addColumn<QString>("storedAction");
        QTest::newRow("empty action") << "  Spindle jammed " << "" << "Spindle jammed" << " ";
        // The superscript two must come back as part of the details and not split them.
        QTest::newRow("a square metre") << "Leak over 5 m\u00b2" << " Sealed " << "Leak over 5 m\u00b2" << "Sealed ";
        QTest::newRow("line breaks") << "Belt broke\r\nMotor hot" << "Belt\nreplaced" << "Belt broke\r\nMotor hot"
                                     << "Belt\nreplaced ";
        // A separator inside the details is removed on composing; left in, it would make the split
        // cut there and push "leak" into the action.
        QTest::newRow("pasted separator") << QString("Oil") + BreakdownTextSeparator + "leak" << "x" << "Oilleak" << "x ";
    }
    void detCorrect()
    {
        QFETCH(QString, details);
        QFETCH(QString, action);
        QFETCH(QString, storedDetails);
        QFETCH(QString, storedAction);
        QString d, a;
        splitDetCorrect(composeDetCorrect(details, action), &d, &a);
        QCOMPARE(d, storedDetails);
        QCOMPARE(a, storedAction);
    }

    // Both ends of the range included; one machine or all; ids never given twice.
    void reportAndIds()
    {
        f->exec("INSERT INTO Machine (MachId, MachName) VALUES (1, 'Lathe'), (2, 'Press')");
        QSqlDatabase db = f->open();
        QSqlDatabase other = f->open();  // another workstation
        QString why;
        // The first and last rows lie one day outside the range of 1 to 15 June; the second and
        // fourth lie exactly on its ends.
        const QList<QPair<int, QDate>> rows{{1, QDate(2026, 5, 31)}, {1, QDate(2026, 6, 1)}, {2, QDate(2026, 6, 10)},
                                            {1, QDate(2026, 6, 15)}, {2, QDate(2026, 6, 16)}};
        for (int i = 0; i < rows.size(); ++i) {
            Breakdown b = breakdown(rows[i].first, rows[i].second, QString("Fault %1").arg(i + 1));
            // Saves alternate between the two connections, and the ids must still run from 1 to 5
            // without a gap or a repeat.
            const DocOutcome o = saveBreakdown(i % 2 ? other : db, &b, true);
            QVERIFY2(o.ok(), qPrintable(o.text));
            QCOMPARE(b.id, i + 1);
        }
        QList<BreakdownRow> report;
        // Machine 0 means all machines. The report keeps ids 2, 3 and 4.
        QVERIFY(breakdownReport(db, QDate(2026, 6, 1), QDate(2026, 6, 15), 0, &report, &why));
        QStringList got;
        for (const BreakdownRow& r : report)
            got << QString("%1 %2 %3").arg(r.b.id).arg(r.machineName, r.b.details);
        QCOMPARE(got, QStringList({"2 Lathe Fault 2", "3 Press Fault 3", "4 Lathe Fault 4"}));
        // Machine 2 also has breakdown 5, but that is dated 16 June, so one row remains.
        QVERIFY(breakdownReport(db, QDate(2026, 6, 1), QDate(2026, 6, 15), 2, &report, &why));
        QCOMPARE(report.size(), 1);
        QCOMPARE(report.first().b.from.toString("yyyy-MM-dd HH:mm"), QStringLiteral("2026-06-10 10:50"));
        // Breakdown 5 has the highest id. The next one must get 6, so the number cannot come from
        // the highest row still in the table.
        QVERIFY(deleteBreakdown(db, 5).ok());
        Breakdown next = breakdown(1, QDate(2026, 6, 15), "After the delete");
        QVERIFY(saveBreakdown(other, &next, true).ok());
        QCOMPARE(next.id, 6);
        // Deleted on one workstation, then modified or deleted on the other: refused as gone.
        QVERIFY(deleteBreakdown(db, 6).ok());
        // next still carries id 6, and false asks for a rewrite. The row is gone, so the save must
        // refuse instead of adding it again.
        const DocOutcome gone = saveBreakdown(other, &next, false);
        QVERIFY(gone.refusedToUser() && gone.gone);
        QCOMPARE(gone.text, "The breakdown 6 no longer exists: another workstation may have deleted it. Nothing was saved.");
        const DocOutcome goneDelete = deleteBreakdown(other, 6);
        QVERIFY(goneDelete.refusedToUser() && goneDelete.gone);
        QCOMPARE(goneDelete.text, "The breakdown 6 no longer exists: another workstation has deleted it already.");
    }

    void dueWindow_data()
    {
        QTest::addColumn<int>("offset");  // days from today to the next calibration
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("category");
        // Today is 15/06/2026.
        QTest::newRow("today") << 0 << 30 << 90 << true << "Today";
        // The blank at the end belongs to the category text and is compared with it.
        QTest::newRow("yesterday") << -1 << 30 << 90 << true << "Immediate ";
        // The seventh day, 22 June, still counts as the week. The eighth, 23 June, goes by the
        // month, and 16 days ahead is already 1 July.
        QTest::newRow("in 7 days") << 7 << 30 << 90 << true << "Within a Week";
        QTest::newRow("in 8 days, this month") << 8 << 30 << 90 << true << "With this Month";
        QTest::newRow("in 16 days, next month") << 16 << 30 << 90 << true << "Next Month";
        QTest::newRow("in 29 days") << 29 << 30 << 90 << true << "Next Month";
        // The window leaves out its own ends: with 30 before, 29 days ahead is listed and 30 is
        // not. On the past side 89 is in and 90 is out. The category is worked out either way.
        QTest::newRow("in 30 days") << 30 << 30 << 90 << false << "Next Month";
        QTest::newRow("89 days past") << -89 << 30 << 90 << true << "Immediate ";
        QTest::newRow("90 days past") << -90 << 30 << 90 << false << "Immediate ";
        QTest::newRow("a year ahead, wide window") << 365 << 400 << 90 << true << "Future Months";
        // With both ends left out, a window of 0 and 0 holds no day, not even today.
        QTest::newRow("both boxes 0") << 0 << 0 << 0 << false << "Today";
    }
    void dueWindow()
    {
        QFETCH(int, offset);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, listed);
        QFETCH(QString, category);
        const QDate today(2026, 6, 15);
        const QDate next = today.addDays(offset);
        QCOMPARE(inDueWindow(today, next, before, after), listed);
        QCOMPARE(dueCategory(today, next), category);
        gauges();
        f->exec("INSERT INTO Calibrate (id, ItemId, InsGaugeId, NextCalibrate) VALUES (1, 1, 'G-1', ?)", {next.toString("yyyy-MM-dd 00:00:00")});
        QList<DueRow> rows;
        QString why;
        // The list read from the database must agree with inDueWindow for the same date, so a
        // change to one limit has to be made in both.
        QVERIFY(calibrationDueList(f->open(), today, before, after, &rows, &why));
        QCOMPARE(rows.size(), listed ? 1 : 0);
        if (listed) {
            QCOMPARE(rows.first().item, QStringLiteral("VC150(Vernier caliper)"));
            QCOMPARE(rows.first().daysLeft, offset);
            QCOMPARE(rows.first().category, category);
        }
    }

    // January is the next month of December.
    void nextMonthAcrossTheYear()
    {
        QCOMPARE(dueCategory(QDate(2026, 12, 20), QDate(2027, 1, 5)), QStringLiteral("Next Month"));
        // 1 February is in the second month after December, while 5 January is in the next one
        // although the month number drops from 12 to 1.
        QCOMPARE(dueCategory(QDate(2026, 12, 20), QDate(2027, 2, 1)), QStringLiteral("Future Months"));
    }

    // With 30 and 90 days the list agrees with the main window's start-up test.
    void agreesWithStartup()
    {
        const QDate today(2026, 6, 15);
        // Runs well past both ends, so the limits at 29 and 30 days ahead and at 89 and 90 days
        // past are all compared. The message names the offset that differs.
        for (int d = -200; d <= 200; ++d)
            QVERIFY2(inDueWindow(today, today.addDays(d), 30, 90) == mainwin::calibrationDue(today, today.addDays(d)),
                     qPrintable(QString::number(d)));
    }

    // Pieces unique by kind and number, checked inside the save; ids under two
    // workstations; a piece with reports refused, then deletable.
    // A year written before pieces were unique, holding one piece twice: the upgrade
    // names both rows and finishes without the index; once they are mended, the next
    // upgrade makes it.
    void upgradeWithDuplicatePieces()
    {
        gauges();
        // The index has to go first: 'G-1' and 'g-1' of one item count as the same piece, and it
        // would reject the second. Row 8 has the same number but another item, so it is no
        // duplicate.
        f->exec("DROP INDEX Calibrate_Piece");
        f->exec("INSERT INTO Calibrate (id, ItemId, InsGaugeId, NextCalibrate) VALUES (4, 1, 'G-1', '2026-07-01 00:00:00'), "
                "(7, 1, 'g-1', '2026-07-01 00:00:00'), (8, 2, 'G-1', '2026-07-01 00:00:00')");
        const auto indexed = [&] {
            return f->scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'Calibrate_Piece'").toInt();
        };
        QStringList report;
        QString error;
        // Duplicates do not make the upgrade fail: it returns true, and only the report tells of
        // them.
        QVERIFY2(YearSetup::upgrade(allSchemaModules(), &report, &error), qPrintable(error));
        QCOMPARE(indexed(), 0);
        const QString told = report.join('\n');
        QVERIFY2(told.contains("id 4") && told.contains("id 7") && !told.contains("id 8"), qPrintable(told));
        QVERIFY2(told.contains("VC150"), qPrintable(told));

        f->exec("UPDATE Calibrate SET InsGaugeId = 'G-2' WHERE id = 7");
        // Emptied so that the check below sees only what the second run reports.
        report.clear();
        QVERIFY2(YearSetup::upgrade(allSchemaModules(), &report, &error), qPrintable(error));
        QCOMPARE(indexed(), 1);
        QVERIFY2(!report.join('\n').contains("id 4"), qPrintable(report.join('\n')));
    }

    // One long sequence on two connections: later steps rely on the ids given earlier, so steps
    // cannot be moved or dropped on their own.
    void piecesAndReports()
    {
        gauges();
        QSqlDatabase db = f->open();
        QSqlDatabase other = f->open();
        QString why;
        Piece a = piece(1, "  G-1 ");
        Piece seen;
        QCOMPARE(savePiece(db, &a, true, &seen, &why), SaveOutcome::Saved);
        QCOMPARE(a.id, 1);
        QCOMPARE(f->scalar("SELECT InsGaugeId FROM Calibrate WHERE id = 1").toString(), QStringLiteral("G-1"));
        // The number differs only in case from the stored one, so the other workstation is told
        // that it exists, and seen receives the piece already there.
        Piece again = piece(1, "g-1");
        QCOMPARE(savePiece(other, &again, true, &seen, &why), SaveOutcome::Exists);
        QCOMPARE(seen.id, 1);
        QCOMPARE(findPiece(db, 1, " g-1", &seen, &why), Lookup::Found);
        Piece b = piece(1, "G-2");
        QCOMPARE(savePiece(other, &b, true, &seen, &why), SaveOutcome::Saved);
        QCOMPARE(b.id, 2);
        Piece bolt = piece(3, "B-1");
        QCOMPARE(savePiece(db, &bolt, true, &seen, &why), SaveOutcome::Refused);  // not an instrument

        CalibrationReport r{1, 0, QDate(2026, 7, 1), QDate(2026, 6, 14), "R/1", "", "QA", ""};
        // saveReport fills in repId through the pointer; the two reports get 1 and 2 although they
        // come from different connections.
        const DocOutcome saved = saveReport(db, &r);
        QVERIFY2(saved.ok(), qPrintable(saved.text));
        CalibrationReport r2{2, 0, QDate(2026, 7, 1), QDate(2026, 6, 15), "R/2", "OK", "", ""};
        QVERIFY(saveReport(other, &r2).ok());
        QCOMPARE(QList<int>({r.repId, r2.repId}), QList<int>({1, 2}));
        QCOMPARE(f->scalar("SELECT NextCalibrate FROM Calibrate WHERE id = 1").toString(), QStringLiteral("2026-07-01 00:00:00"));
        QList<HistoryRow> history;
        // The 1 is the item and not the piece, so the reports of both G-1 and G-2 are listed.
        QVERIFY(calibrationHistory(db, 1, &history, &why));
        QCOMPARE(history.size(), 2);
        QCOMPARE(history.at(1).idNo, QStringLiteral("G-2"));
        QCOMPARE(history.at(0).itemCode, QStringLiteral("VC150"));

        // Report 1 still holds piece 1. Once that report is deleted, the same call succeeds.
        QCOMPARE(deletePiece(db, 1, &why), DeleteOutcome::HasReports);
        QVERIFY(deleteReport(db, 1).ok());
        QVERIFY(deleteReport(other, 1).gone);  // gone already
        QCOMPARE(deletePiece(db, 1, &why), DeleteOutcome::Deleted);
        // Gone already: no delete, no report, no rewrite.
        QCOMPARE(deletePiece(other, 1, &why), DeleteOutcome::Gone);
        // r still names piece 1, which no longer exists, so no report may be written for it;
        // likewise a must not be saved back as a rewrite.
        QVERIFY(saveReport(other, &r).gone);
        QCOMPARE(savePiece(other, &a, false, &seen, &why), SaveOutcome::Gone);
        Piece c = piece(2, "M-1");
        QCOMPARE(savePiece(db, &c, true, &seen, &why), SaveOutcome::Saved);
        QCOMPARE(c.id, 3);  // the deleted piece's id is never given again
    }
};

QTEST_MAIN(tst_BreakdownCalibration)
#include "tst_breakdowncalibration.moc"
