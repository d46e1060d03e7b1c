// The maintenance schedule and maintenance done screens, driven as a user would,
// and the start-up reminder through the main window's hook.
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/platform/clsprod.h"
#include "core/platform/mastertable.h"
#include "core/ui/flexgrid.h"
#include "maintenance/schedules.h"
#include "maintenance/screens/frmmaintain.h"
#include "maintenance/screens/frmmaintainpro.h"
#include "masters/items/inventorymasters.h"
#include "mastersfixture.h"
#include "fixtureend.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using namespace velto::maintenance;
using namespace velto::test;

class tst_MaintenanceScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

    // Two machines, the second with an id above 32767, and the schedule row of a
    // machine (id 3) that was deleted: it sorts between them.
    void machines()
    {
        f->exec("INSERT INTO Machine (MachId, MachName) VALUES (1, 'Lathe'), (40000, 'Press')");
        schedule(3, 3, "Gone machine", "15");
    }
    void schedule(int machId, int kind, const QString& text, const QString& number)
    {
        f->exec("INSERT OR REPLACE INTO MaintainSch (MachId, MainId, Descr) VALUES (?, ?, ?)",
                {machId, kind, composeDescr(text, number)});
    }
    template <class Screen>
    std::unique_ptr<Screen> open(const char* column, int rightsValue = 12)
    {
        return f->openScreen<Screen>(QString::fromLatin1(column), rightsValue);
    }
    static void type(FlexGrid* g, int row, int col, const QString& text)
    {
        g->openCell(row, col);
        g->editor()->selectAll();
        QTest::keyClick(g->editor(), Qt::Key_Delete);
        QTest::keyClicks(g->editor(), text);
    }
    static void choose(frmMaintain& w, int kind) { w.lstTypes->setCurrentRow(kind - 1); }

private slots:
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { test::endFixture(f); }

    // Rows by machine id; each kind shows its own schedules; unsaved cells are
    // dropped by a switch of kinds; Save writes every machine's row of the kind.
    void scheduleGrid()
    {
        machines();
        schedule(40000, 2, "Check 'hydraulics'", "9");
        auto w = open<frmMaintain>("mnuMaintainSch");
        QCOMPARE(w->lstTypes->count(), 6);
        QCOMPARE(w->lstTypes->currentItem()->text(), QStringLiteral("Weekly"));
        QCOMPARE(w->lblhelp->text(), QStringLiteral("Scheduled Day must be between 1 and 7 (1-Sunday 7-Saturday)"));
        FlexGrid* g = w->msflex;
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("                                Schedule                                                                                  "));
        QCOMPARE(g->TextMatrix(0, 2), QStringLiteral(" Scheduled Day        "));
        QVERIFY(g->isColHidden(frmMaintain::ColMachId));
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("Press"));
        choose(*w, 2);
        QCOMPARE(g->TextMatrix(1, 1), QString());
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("Check 'hydraulics'"));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("9"));
        type(g, 1, 1, "Oil 'ways'");
        type(g, 1, 2, "4");
        choose(*w, 5);
        QCOMPARE(g->TextMatrix(0, 2), QStringLiteral(" Scheduled Month      "));
        QCOMPARE(g->TextMatrix(2, 1), QString());
        choose(*w, 2);
        QCOMPARE(g->TextMatrix(1, 1), QString());  // the typed cells were dropped
        type(g, 1, 1, "Oil 'ways'");
        type(g, 1, 2, "4");
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Data stored successfully ."));
        QCOMPARE(f->rows("SELECT MachId, MainId, Descr FROM MaintainSch ORDER BY MachId, MainId"),
                 QStringList({"1|2|" + composeDescr("Oil 'ways'", "4"), "3|3|" + composeDescr("Gone machine", "15"),
                              "40000|2|" + composeDescr("Check 'hydraulics'", "9")}));
        choose(*w, 1);
        QVERIFY(w->cmdModify_Click());  // empty rows are written too
        QCOMPARE(f->rows("SELECT MachId, Descr FROM MaintainSch WHERE MainId = 1 ORDER BY MachId"),
                 QStringList({"1|" + composeDescr("", ""), "40000|" + composeDescr("", "")}));
    }

    // The day column takes digits only; the schedule text loses control characters.
    void typing()
    {
        machines();
        auto w = open<frmMaintain>("mnuMaintainSch");
        FlexGrid* g = w->msflex;
        type(g, 1, 2, "a1b2");
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("12"));
        type(g, 1, 1, "");
        g->editor()->insert(QString("Oil") + ScheduleFieldSeparator + "\tnow");  // pasted
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("Oilnow"));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("col");
        QTest::newRow("fortnightly 14") << 2 << "Oil" << "14" << " Scheduled Day         should be between 1 and 13" << 2;
        QTest::newRow("monthly 29") << 3 << "Oil" << "29" << " Scheduled Day         should be between 1 and 28" << 2;
        QTest::newRow("annual 13") << 6 << "Oil" << "13" << " Scheduled Month       should be between 1 and 12" << 2;
        QTest::newRow("0 with text") << 1 << "Oil" << "0" << " Scheduled Day         should be between 1 and 7" << 2;
        QTest::newRow("day without text") << 1 << "" << "3" << "Enter the Schedule....." << 1;
    }
    // A refusal names the column and limit, puts the editor on the cell and writes nothing.
    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(int, col);
        machines();
        auto w = open<frmMaintain>("mnuMaintainSch");
        choose(*w, kind);
        type(w->msflex, 2, 1, text);
        type(w->msflex, 2, 2, number);
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), message);
        QVERIFY(w->msflex->isEditorVisible());
        QCOMPARE(w->msflex->Row(), 2);
        QCOMPARE(w->msflex->Col(), col);
        QCOMPARE(f->count("MaintainSch"), 1);
    }

    // A day of 0 without text is accepted and the 0 disappears.
    void zeroWithoutTextCleared()
    {
        machines();
        auto w = open<frmMaintain>("mnuMaintainSch");
        type(w->msflex, 1, 2, "0");
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(w->msflex->TextMatrix(1, 2), QString());
        QCOMPARE(f->scalar("SELECT Descr FROM MaintainSch WHERE MachId = 1 AND MainId = 1").toString(), composeDescr("", ""));
    }

    void noMachine()
    {
        auto w = open<frmMaintain>("mnuMaintainSch");
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Machine Exists !"));
        QVERIFY(!w->cmdModify->isEnabled());
        auto p = open<frmMaintainPro>("mnuMaintainPro");
        QCOMPARE(f->messages.shown().at(1).text, QStringLiteral("No Machine Exists !"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Machine exists!!!"));
        QVERIFY(!p->cmdModify->isEnabled());
    }

    // A view-only user cannot save, even with the button forced on.
    void viewOnlyCannotSave()
    {
        machines();
        auto w = open<frmMaintain>("mnuMaintainSch", 1);
        auto p = open<frmMaintainPro>("mnuMaintainPro", 1);
        QVERIFY(!w->cmdModify->isEnabled() && !p->cmdModify->isEnabled());
        w->cmdModify->setEnabled(true);
        p->cmdModify->setEnabled(true);
        type(w->msflex, 1, 1, "Oil");
        type(w->msflex, 1, 2, "1");
        QVERIFY(!w->cmdModify_Click());
        QVERIFY(!p->cmdModify_Click());
        QCOMPARE(f->count("MaintainSch"), 1);
    }

    // Schedules that could not be read leave Save disabled: it would write every
    // machine's row over them.
    void failedReadDisablesSave()
    {
        machines();
        f->exec("ALTER TABLE MaintainSch RENAME TO MaintainSchGone");
        auto w = open<frmMaintain>("mnuMaintainSch");
        QVERIFY(f->messages.lastText().startsWith("The schedules could not be read."));
        QVERIFY(!w->cmdModify->isEnabled());
        QVERIFY(!w->cmdModify_Click());
        auto p = open<frmMaintainPro>("mnuMaintainPro");
        QVERIFY(f->messages.lastText().startsWith("The schedules could not be read."));
        QVERIFY(!p->cmdModify->isEnabled());
        QVERIFY(!p->cmdModify_Click());
    }

    // 15/06/2026 is a Monday: the Lathe's weekly 2 and the Press's monthly 15 fall due;
    // the deleted machine's schedule marks no row.
    void maintenanceDone()
    {
        machines();
        schedule(1, 1, "Oil the 'ways'", "2");
        schedule(1, 3, "Not due", "16");
        schedule(40000, 3, "Clean", "15");
        f->exec("INSERT INTO MaintainData (MachId, MainId, MainDate, StatusC, Descr) VALUES (40000, 3, '2026-05-15', 1, 'Clean')");
        auto w = open<frmMaintainPro>("mnuMaintainPro");
        FlexGrid* g = w->msflex;
        QCOMPARE(w->lblCurrDate->text(), QStringLiteral("Maintenance On 15/06/2026"));
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral(" M1 "));
        QCOMPARE(g->TextMatrix(0, 12), QStringLiteral("Y/N"));
        QVERIFY(w->isDueCell(1, 1) && w->isDueCell(2, 3));
        QVERIFY(!w->isDueCell(1, 3) && !w->isDueCell(2, 1));
        QCOMPARE(g->cellBackColor(1, 1), QColor(0, 0, 255));
        QCOMPARE(g->cellForeColor(1, 1), QColor(0, 255, 255));
        QCOMPARE(g->cellBackColor(1, 5), QColor(255, 255, 255));
        QCOMPARE(g->cellForeColor(1, 5), QColor(128, 0, 0));

        g->clickCell(1, 1);
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("Maintenance on 15/06/2026\n\nTYPE: Weekly\nMACHINE : Lathe\n\nOil the 'ways'"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("Y"));
        const int shown = f->messages.shown().size();
        g->clickCell(2, 6);  // the done cell: no message
        g->clickCell(2, 6);
        g->clickCell(1, 5);  // not due: nothing
        QCOMPARE(f->messages.shown().size(), shown);
        QCOMPARE(g->TextMatrix(2, 6), QStringLiteral("N"));
        QCOMPARE(g->TextMatrix(1, 6), QString());
        g->clickCell(2, 6);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Data stored successfully ."));
        QCOMPARE(f->rows("SELECT MachId, MainId, MainDate, StatusC, Descr FROM MaintainData ORDER BY MainDate, MachId"),
                 QStringList({"40000|3|2026-05-15|1|Clean", "1|1|2026-06-15|1|Oil the 'ways'", "40000|3|2026-06-15|1|Clean"}));

        // Another day and back: the stored marks, and unsaved ones dropped.
        w->MonthView1->setSelectedDate(QDate(2026, 6, 22));
        QCOMPARE(w->lblCurrDate->text(), QStringLiteral("Maintenance On 22/06/2026"));
        QVERIFY(w->isDueCell(1, 1) && !w->isDueCell(2, 3));
        g->clickCell(1, 2);
        w->MonthView1->setSelectedDate(QDate(2026, 6, 15));
        QVERIFY(!w->changed());
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("Y"));
        QCOMPARE(g->TextMatrix(2, 4), QString());
        QCOMPARE(g->TextMatrix(2, 6), QStringLiteral("Y"));

        // Unchanged: nothing written. Re-marked "N": the day's row goes.
        const int rows = f->count("MaintainData");
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->count("MaintainData"), rows);
        g->clickCell(1, 2);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->rows("SELECT MachId, MainId, MainDate FROM MaintainData ORDER BY MainDate, MachId"),
                 QStringList({"40000|3|2026-05-15", "40000|3|2026-06-15"}));
    }

    // The Lathe, marked done, is deleted (its schedules with it) on another
    // workstation before Save: refused naming it (not logged as a fault), nothing
    // stored, its row leaves the grid with the focus on the grid there; the Press's
    // mark stays and is saved by the next Save.
    void maintenanceDoneMachineDeleted()
    {
        machines();
        schedule(1, 1, "Oil the 'ways'", "2");
        schedule(40000, 3, "Clean", "15");
        auto w = open<frmMaintainPro>("mnuMaintainPro");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        FlexGrid* g = w->msflex;
        g->clickCell(1, 2);
        g->clickCell(2, 6);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("Y"));
        {
            clsProd p;
            p.dbconnection = f->open();
            QVERIFY(MasterTable(p, items::machineDeclaration())
                        .remove(1, {},
                                [&p](int key) {
                                    return p.update_rec(QStringLiteral("DELETE FROM MaintainSch WHERE MachId = ?"), {key})
                                               ? MasterOutcome::ok()
                                               : MasterOutcome::failed(QStringLiteral("schedules"));
                                })
                        .done());
        }
        f->messages.clear();
        QTest::mouseClick(w->cmdModify, Qt::LeftButton);
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("The machine Lathe no longer exists: another workstation may have deleted it. Nothing was saved."));
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(f->count("MaintainData"), 0);
        QCOMPARE(f->count("errlog", "ErrText LIKE '%Lathe%'"), 0);
        QCOMPARE(g->dataRowCount(), 1);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("Press"));
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("Y"));
        QVERIFY(w->isDueCell(1, 3) && !w->isDueCell(1, 1));
        QCOMPARE(g->Row(), 1);
        QVERIFY(g->hasFocus() || g->isAncestorOf(QApplication::focusWidget()));
        QTest::mouseClick(w->cmdModify, Qt::LeftButton);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Data stored successfully ."));
        QCOMPARE(f->rows("SELECT MachId, MainId, MainDate FROM MaintainData"), QStringList({"40000|3|2026-06-15"}));
    }

    // The start-up hook: today's due schedules in one warning; nothing when none is
    // due; a failing read logged without a message, so the start-up goes on.
    void startupReminder()
    {
        registerAllScreens();
        QVERIFY(mainWindowHooks().maintenanceReminder);
        schedule(40000, 3, "Clean", "15");
        mainWindowHooks().maintenanceReminder();  // no machine exists
        QVERIFY(f->messages.shown().isEmpty());
        machines();  // the deleted machine 3's schedule falls due too: listed without a name
        mainWindowHooks().maintenanceReminder();
        QCOMPARE(f->messages.shown().size(), 1);
        const Message m = f->messages.shown().first();
        QCOMPARE(m.icon, MsgIcon::Exclamation);
        QCOMPARE(m.title, session().msgtxt);
        const QString rule = "   " + QString(60, '-');
        QCOMPARE(m.text, "Have U carried out the Maintenance Today ?\n" + rule
                             + "\n\nTYPE        :    Monthly \nMACHINE :    \n\nGone machine\n" + rule
                             + "\n\nTYPE        :    Monthly \nMACHINE :    Press\n\nClean\n" + rule);
        f->exec("UPDATE MaintainSch SET Descr = ?", {composeDescr("Later", "16")});
        mainWindowHooks().maintenanceReminder();  // nothing due today
        QCOMPARE(f->messages.shown().size(), 1);
        f->exec("ALTER TABLE MaintainSch RENAME TO MaintainSchGone");
        const int logged = f->count("errlog");
        mainWindowHooks().maintenanceReminder();
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->count("errlog"), logged + 1);
    }

    // Inside the main window at both sizes, typing a day leaves every column in view
    // with its heading: no part of the schedule column can pass for a blank column
    // of its own beside the day.
    void allColumnsInView()
    {
        machines();
        for (const QSize size : {QSize(1024, 700), QSize(1600, 1000)}) {
            int scroll = -1, shown = 0;
            QVERIFY(screenshotInMainWindow(*f, "mnuMaintainSch", QString("frmMaintain_%1.png").arg(size.width()),
                                           [&](QWidget* s) {
                                               FlexGrid* g = static_cast<frmMaintain*>(s)->msflex;
                                               type(g, 1, frmMaintain::ColNumber, "3");
                                               QApplication::processEvents();
                                               scroll = g->table()->horizontalScrollBar()->maximum();
                                               const QRect view = g->table()->viewport()->rect();
                                               for (int c : {frmMaintain::ColName, frmMaintain::ColText, frmMaintain::ColNumber}) {
                                                   const QRect cell = g->table()->visualRect(g->table()->model()->index(0, c));
                                                   shown += view.contains(cell.topLeft()) && view.contains(cell.topRight());
                                               }
                                           },
                                           size));
            QCOMPARE(scroll, 0);
            QCOMPARE(shown, 3);
        }
    }

    void screenshots()
    {
        machines();
        schedule(1, 1, "Oil the 'ways'", "2");
        schedule(40000, 3, "Clean the coolant tank", "15");
        QVERIFY(screenshotInMainWindow(*f, "mnuMaintainSch", "frmMaintain.png", [](QWidget* s) {
            static_cast<frmMaintain*>(s)->lstTypes->setCurrentRow(2);
        }));
        QVERIFY(screenshotInMainWindow(*f, "mnuMaintainPro", "frmMaintainPro.png"));
    }
};

QTEST_MAIN(tst_MaintenanceScreens)
#include "tst_maintenancescreens.moc"
