// The production log screen driven as a user drives it: a date without runs starts
// a new entry, the older-data warning, a shift run typed and saved and shown again,
// the checks with the overlap popup, F5, Delete of a date's only run, and an
// unchanged Modify storing the row as it was.
#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/ui/flexgrid.h"
#include "production/screens/frmmiscprodnmaster.h"
#include "production/screens/frmprodn.h"
#include "production/screens/frmprodnmore.h"
#include "production/screens/prodntimehelp.h"
#include "screendriving.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using namespace velto;
using velto::test::Fixture;

namespace {

const QDate Today(2026, 3, 12);
const QString RunColumns = QStringLiteral(
    "SELECT SlNo, ProdDateT, Machine, FromHr, ToHr, Hrs, Staff, Customer, ItemId, TargQty, FullTargQty, Qty, RejQty, "
    "MachIdleTime, workEff, BonusEff, RejReason, category, Remarks FROM DailyProd ORDER BY SlNo");

void settle() { QCoreApplication::processEvents(); }
void click(QAbstractButton* b) { b->click(); }

void setUp(Fixture& f)
{
    Clock::set(QDateTime(Today, QTime(9, 0)));
    f.exec("INSERT INTO Machine (MachId, MachName) VALUES (1, 'CNC-1')");
    f.exec("INSERT INTO staff (StaffId, StaffName, StatusC, Desig) VALUES (1, 'Ravi', 1, 'OPERATOR'), (2, 'Sunil', 1, 'OPERATOR')");
    f.exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'ACME', 0)");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CycleTime, Hide) VALUES (1, 'SHAFT', 'Shaft', 2, 0), "
           "(2, 'SHAFT-L', 'Long shaft', 3, 0)");
    f.exec("INSERT INTO ProdEffConstraints (slno, ProdStopType, EfficiencyPerc) VALUES (1, 'Power', 100), (2, 'Tool', 50)");
}

struct Screen : test::LoadedScreen<frmProdn> {
    explicit Screen(Fixture&) : LoadedScreen(1200, 760) {}
};

// Types a name into its box as a user does: focus, keys, Enter.
void typeName(frmProdn& w, QLineEdit* b, const QString& text)
{
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
    QTest::keyClick(b, Qt::Key_Return);
}

void typeRun(frmProdn& w, const QString& qty = "100")
{
    typeName(w, w.txtMach, "cnc");
    typeName(w, w.txtOper, "Ravi");
    typeName(w, w.txtCust, "ACME");
    typeName(w, w.txtItem, "SHAFT");
    // Enter in the item box opens the first stoppage row.
    QLineEdit* ed = w.msflex->editor();
    QTest::keyClicks(ed, "16.5");
    QTest::keyClick(ed, Qt::Key_Return);
    QTest::keyClicks(ed, "20");
    QTest::keyClick(ed, Qt::Key_Return);
    QTest::keyClicks(w.txtQty, qty);
    QTest::keyClicks(w.txtRejQty, "10");
}

} // namespace

class TstFrmProdn : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::reset(); }
    void emptyDateStartsNewAndOlderDatesWarn();
    void shiftRunTypedSavedAndShown();
    void stoppagePercentagesAsStoredWhenComputed();
    void checksAndOverlapPopup();
    void deleteOnlyRunAndF5();
    void rightsCheckedInTheHandlers();
    void screenshots();
};

void TstFrmProdn::emptyDateStartsNewAndOlderDatesWarn()
{
    Fixture f;
    setUp(f);
    Screen s(f);
    QVERIFY(s.ok);
    frmProdn& w = s.w;
    QVERIFY(w.entering());
    QVERIFY(w.cmdSave->isEnabled());
    QVERIFY(!w.cmdModify->isEnabled());
    QCOMPARE(w.dtpFrom->time(), QTime(0, 0));
    QCOMPARE(w.dtpTo->time(), QTime(0, 0));
    QCOMPARE(w.lblHrs->text(), QString("24.00 Hour(s)"));
    QCOMPARE(w.msflex->dataRowCount(), 2);
    QVERIFY(w.dtpLog->maximumDate() == Today);

    f.messages.clear();
    w.setLogDate(Today.addDays(-1));
    QVERIFY(f.messages.shown().isEmpty());
    QVERIFY(w.entering());
    w.setLogDate(Today.addDays(-2));
    QCOMPARE(f.messages.lastText(), QString("!!! You are trying to edit the Older data... !!!\n\nDated : 10/03/2026"));
    QVERIFY(w.entering());
    // A shift sets both pickers on the log date while a run is entered.
    click(w.optN);
    QCOMPARE(w.dtpFrom->dateTime(), QDateTime(Today.addDays(-2), QTime(20, 0)));
    QCOMPARE(w.dtpTo->dateTime(), QDateTime(Today.addDays(-2), QTime(8, 0)));
    QCOMPARE(w.lblHrs->text(), QString("12.00 Hour(s)"));
}

void TstFrmProdn::shiftRunTypedSavedAndShown()
{
    Fixture f;
    setUp(f);
    Screen s(f);
    frmProdn& w = s.w;
    click(w.optC);
    typeRun(w);
    // 480 minutes at 2: 240.0; Power 16.5 min at 100 % takes 8.3 (8.25 half up), Tool 20
    // min at 50 % takes 5.0 of 10.0.
    QCOMPARE(w.txtMachIdleTime->text(), QString("36.50"));
    QCOMPARE(w.txtFullTargQty->text(), QString("240.0"));
    QCOMPARE(w.txtTargQty->text(), QString("226.7"));
    QCOMPARE(w.lblBonusEff->text(), QString("5.52 %"));
    QCOMPARE(w.lblWorkEff->text(), QString("37.50 %"));
    w.cmbRejReason->setCurrentText(QString(200, 'r'));
    f.messages.clear();
    QVERIFY(w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Record succussfully Saved!!!"));
    QCOMPARE(f.rows(RunColumns),
             QStringList{"1|2026-03-12 00:00:00|1|2026-03-12 22:00:00|2026-03-12 06:00:00|8|1|1|1|226.7|240|100|10|36.5|37.5|"
                         "5.52|" + QString(148, 'r') + " |NULL| "});
    QCOMPARE(f.rows("SELECT SlNo, idleHrs FROM dailyProdSub ORDER BY SlNo"), (QStringList{"1|16.5", "2|20"}));
    QVERIFY(!w.entering());
    QCOMPARE(w.shownSlNo(), 1);
    QVERIFY(w.optC->isChecked());
    QVERIFY(w.cmdModify->isEnabled());

    // A stored 81.05 comes back as it is, and an unchanged Modify stores the same row,
    // its full target included though the item's cycle time changed since.
    f.exec("UPDATE DailyProd SET Qty = 81.05");
    f.exec("UPDATE Item SET CycleTime = 4 WHERE ItemId = 1");
    const QStringList before = f.rows(RunColumns);
    const QStringList subBefore = f.rows("SELECT * FROM dailyProdSub ORDER BY SlNo");
    click(w.cmdMoveFirst);
    QCOMPARE(w.txtQty->text(), QString("81.05"));
    QCOMPARE(w.msflex->TextMatrix(1, 2), QString("16.50"));
    f.messages.clear();
    QVERIFY(w.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QString("Records Modified...."));
    QCOMPARE(f.rows(RunColumns), before);
    QCOMPARE(f.rows("SELECT * FROM dailyProdSub ORDER BY SlNo"), subBefore);

    // New by a click starts the next run at its day, as the screen did when it opened:
    // the focus is not handed on to Close, where a Space would close the screen.
    QTest::mouseClick(w.cmdNew, Qt::LeftButton);
    QVERIFY(w.entering());
    QCOMPARE(w.focusWidget(), w.dtpLog);
}

// Another workstation changes the stoppage types while the log is open: Power is
// dropped (its minutes credit nothing) and Tool is credited at 100 %. The run's
// figures follow the types as stored when they are computed.
void TstFrmProdn::stoppagePercentagesAsStoredWhenComputed()
{
    Fixture f;
    setUp(f);
    Screen s(f);
    frmProdn& w = s.w;
    f.exec("DELETE FROM ProdEffConstraints WHERE slno = 1");
    f.exec("UPDATE ProdEffConstraints SET EfficiencyPerc = 100 WHERE slno = 2");
    click(w.optC);
    typeRun(w);
    // 480 minutes at 2: 240.0; Tool's 20 minutes take 10.0 and give 20 / 480 of bonus.
    QCOMPARE(w.txtFullTargQty->text(), QString("240.0"));
    QCOMPARE(w.txtTargQty->text(), QString("230.0"));
    QCOMPARE(w.lblBonusEff->text(), QString("4.17 %"));
    QVERIFY(w.cmdSave_Click());
    QCOMPARE(f.rows("SELECT TargQty, BonusEff FROM DailyProd"), QStringList{"230|4.17"});
}

void TstFrmProdn::checksAndOverlapPopup()
{
    Fixture f;
    setUp(f);
    QList<QPair<QDate, QString>> popups;
    frmProdn::timePopup() = [&](QWidget*, const QDate& d, const QString& m) { popups.append({d, m}); };
    Screen s(f);
    frmProdn& w = s.w;
    click(w.optA);
    typeRun(w);
    w.txtCust->setText("Nobody");
    f.messages.clear();
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Select a CUSTOMER ....."));
    w.txtCust->setText("ACME");
    QVERIFY(w.cmdSave_Click());
    // The same window of the same item on the machine: refused, then the popup of
    // the machine's runs.
    click(w.cmdNew);
    QVERIFY(w.entering());
    QCOMPARE(w.txtItem->text(), QString("SHAFT"));  // kept for the next run
    click(w.optA);
    typeName(w, w.txtOper, "Sunil");
    QTest::keyClicks(w.txtQty, "50");
    f.messages.clear();
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(),
             QString("Check the Timings of Production \n\nClick OK to see the timings you entered already..."));
    QCOMPARE(popups.size(), 1);
    QCOMPARE(popups[0].first, Today);
    QCOMPARE(popups[0].second.trimmed(), QString("CNC-1"));
    // Another item at the same times is accepted.
    w.txtItem->setFocus();
    w.txtItem->setText("SHAFT-L");
    QVERIFY(w.cmdSave_Click());
    QCOMPARE(f.count("DailyProd"), 2);
    frmProdn::timePopup() = nullptr;
}

void TstFrmProdn::deleteOnlyRunAndF5()
{
    Fixture f;
    setUp(f);
    Screen s(f);
    frmProdn& w = s.w;
    click(w.optB);
    typeRun(w);
    QVERIFY(w.cmdSave_Click());
    QTest::keyClick(&w, Qt::Key_F5);
    QVERIFY(w.lstPndgStaff->isVisible());
    QCOMPARE(w.lstPndgStaff->count(), 1);
    QCOMPARE(w.lstPndgStaff->item(0)->text(), QString("Sunil"));
    QTest::keyClick(&w, Qt::Key_F5);
    QVERIFY(!w.lstPndgStaff->isVisible());

    f.messages.clear();
    f.messages.answer(MsgAnswer::No);
    QVERIFY(!w.cmdDelete_Click());
    QCOMPARE(f.count("DailyProd"), 1);
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdDelete_Click());
    QCOMPARE(f.messages.lastText(), QString("Records Deleted ."));
    QCOMPARE(f.count("DailyProd"), 0);
    QCOMPARE(f.count("dailyProdSub"), 0);
    QVERIFY(w.entering());
    QVERIFY(w.txtOper->text().isEmpty());
}

// A viewer gets no new entry and the handlers refuse whatever the buttons show; a
// user who may add but not modify cannot rewrite a shown run.
void TstFrmProdn::rightsCheckedInTheHandlers()
{
    Fixture f;
    setUp(f);
    {
        Screen s(f);
        click(s.w.optA);
        typeRun(s.w);
        QVERIFY(s.w.cmdSave_Click());
    }
    f.exec("UPDATE UserRights SET mnuProductionLog = 1");
    {
        Screen s(f);
        QVERIFY(!s.w.entering());
        QCOMPARE(s.w.shownSlNo(), 1);
        s.w.cmdSave->setEnabled(true);
        s.w.cmdModify->setEnabled(true);
        QVERIFY(!s.w.cmdSave_Click());
        QVERIFY(!s.w.cmdModify_Click());
        QVERIFY(!s.w.cmdDelete_Click());
    }
    f.exec("UPDATE UserRights SET mnuProductionLog = 3");
    Screen s(f);
    QVERIFY(!s.w.cmdModify->isEnabled());
    s.w.txtQty->setText("5");
    QVERIFY(!s.w.cmdModify_Click());
    QCOMPARE(f.rows("SELECT Qty FROM DailyProd"), QStringList{"100"});
    click(s.w.cmdNew);
    QVERIFY(s.w.entering());
}

// The log inside the main window with a run on screen and the operators' list, and
// the time popup and the heads' dialog over it.
void TstFrmProdn::screenshots()
{
    Fixture f;
    setUp(f);
    f.exec("INSERT INTO StaffGrouping (slno, StaffId, StaffIdSubOr) VALUES (1, 2, 1)");
    QVERIFY(test::screenshotInMainWindow(f, "mnuProductionLog", "frmprodn.png", [&](QWidget* screen) {
        auto* w = qobject_cast<frmProdn*>(screen);
        QVERIFY(w);
        click(w->optA);
        typeRun(*w);
        w->cmbRejReason->setCurrentText("Burr on face");
        w->rtbRem->setPlainText("Insert changed at 10:30");
        QVERIFY(w->cmdSave_Click());
        click(w->cmdNew);
        click(w->optB);
        typeRun(*w, "220");
        QTest::keyClick(w, Qt::Key_F5);
        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots/";
        ProdnTimeHelp popup(f.open(), Today, "CNC-1", w);
        popup.show();
        settle();
        QVERIFY(popup.grab().save(dir + "prodntimehelp.png"));
        frmProdnMore more(Today, w);
        more.show();
        settle();
        QVERIFY(more.grab().save(dir + "frmprodnmore.png"));
        frmMiscProdnMaster settings(w);
        settings.show();
        settle();
        QVERIFY(settings.grab().save(dir + "frmmiscprodnmaster.png"));
    }));
}

QTEST_MAIN(TstFrmProdn)
#include "tst_frmprodn.moc"
