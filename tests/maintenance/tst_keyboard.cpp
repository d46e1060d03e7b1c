// The maintenance screens typed as a clerk types them: where Enter and Tab send the
// focus from each box, as a table over the screens, and a breakdown and a calibration
// keyed from the screen's first focus with keys alone, saved and compared with what
// the screen showed.
#include "core/ui/flexgrid.h"
#include "fixtureend.h"
#include "keyboardmoves.h"
#include "maintenance/breakdowns.h"
#include "maintenance/schedules.h"
#include "maintenance/screens/frmbrkdnmaint.h"
#include "maintenance/screens/frmcalibrate.h"
#include "maintenance/screens/frmmaintain.h"
#include "maintenance/screens/frmmaintainpro.h"
#include "mastersfixture.h"
#include "screendriving.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::test;

Q_DECLARE_METATYPE(QList<velto::test::KeyMove>)

namespace {

void addMasters(MastersFixture& f)
{
    f.exec("INSERT INTO Machine (MachId, MachName) VALUES (1, 'Lathe'), (2, 'Press')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode) VALUES (1, 'VC150', 'Vernier caliper', 5), "
           "(2, 'MM25', 'Micrometer', 5)");
    f.exec("INSERT INTO Calibrate (id, ItemId, InsGaugeId, Freq, Range, LC, OtherDet, NextCalibrate) VALUES "
           "(1, 1, 'G-1', 'Yearly', '0-150', '0.02', ' ', '2026-07-01 00:00:00')");
}

template <class W>
void playMoves(MastersFixture& f, const char* menu, const QList<KeyMove>& moves)
{
    auto w = f.openScreen<W>(QString::fromLatin1(menu));
    w->resize(1024, 700);
    checkMoves(*w, moves);
}

void moveRow(const char* screen, const char* from, int key, const char* to)
{
    QTest::addRow("%s %s %s", screen, from, key == Qt::Key_Tab ? "Tab" : "Enter")
        << QString::fromLatin1(screen) << QList<KeyMove>{KeyMove{from, key, to}};
}

// Enter from each box of the chain to the next.
void chainRows(const char* screen, const QStringList& chain)
{
    for (int i = 0; i + 1 < chain.size(); ++i)
        QTest::addRow("%s %s Enter", screen, qPrintable(chain[i]))
            << QString::fromLatin1(screen) << QList<KeyMove>{KeyMove{chain[i], Qt::Key_Return, chain[i + 1]}};
}

void movesRow(const char* screen, const char* name, const QList<KeyMove>& moves)
{
    QTest::addRow("%s %s", screen, name) << QString::fromLatin1(screen) << moves;
}

} // namespace

class TstKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

    // The schedule typed by keys: what the grid shows is what MaintainSch holds.
    void keySchedule()
    {
        QFETCH(QString, keys);
        auto w = f->openScreen<frmMaintain>("mnuMaintainSch");
        const QString save = QStringLiteral("{Alt+S}");
        if (!typedUpTo(*w, keys, save))
            return;
        QStringList before;
        for (int r = 1; r < w->msflex->Rows(); ++r)
            before << QStringList{w->msflex->TextMatrix(r, 0).trimmed(), w->lstTypes->currentItem()->text(),
                                  maintenance::composeDescr(w->msflex->TextMatrix(r, 1), w->msflex->TextMatrix(r, 2))}
                          .join('|');
        QVERIFY(playKeys(save));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Data stored successfully ."));
        QCOMPARE(f->rows("SELECT m.MachName, t.MainName, s.Descr FROM MaintainSch s JOIN Machine m ON m.MachId = s.MachId "
                         "JOIN Maintenance t ON t.MainId = s.MainId ORDER BY s.MachId"),
                 before);
        QCOMPARE(before.first(), "Lathe|Monthly|" + maintenance::composeDescr("Oil ways", "3"));
    }

    void keyDone()
    {
        QFETCH(QString, keys);
        f->exec("INSERT INTO MaintainSch (MachId, MainId, Descr) VALUES (1, 1, ?)", {maintenance::composeDescr("Oil", "2")});
        auto w = f->openScreen<frmMaintainPro>("mnuMaintainPro");
        const QString save = QStringLiteral("{Alt+S}");
        if (!typedUpTo(*w, keys, save))
            return;
        const QStringList before{w->msflex->TextMatrix(1, 0).trimmed(), w->chosenDate().toString("yyyy-MM-dd"),
                                 w->msflex->TextMatrix(1, frmMaintainPro::doneCol(1)) == "Y" ? "1" : "0"};
        QVERIFY(playKeys(save));
        QCOMPARE(f->rows("SELECT m.MachName, date(d.MainDate), d.StatusC FROM MaintainData d "
                         "JOIN Machine m ON m.MachId = d.MachId WHERE d.MainId = 1"),
                 QStringList{before.join('|')});
        QCOMPARE(before.last(), QStringLiteral("1"));
    }

private slots:
    void init()
    {
        f = std::make_unique<MastersFixture>();
        addMasters(*f);
    }
    void cleanup() { endFixture(f); }

    void enterMoves_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QList<KeyMove>>("moves");
        const int Enter = Qt::Key_Return;

        // Breakdown log: two Enters at the end of the details or the action move on.
        moveRow("frmBrkDnMaint", "dtpBrkDn", Enter, "txtBrkDnDet");
        moveRow("frmBrkDnMaint", "lstMach", Enter, "txtBrkDnDet");
        movesRow("frmBrkDnMaint", "txtBrkDnDet Enter twice",
                 {{"txtBrkDnDet", Qt::Key_X, "txtBrkDnDet"},
                  {"txtBrkDnDet", Enter, "txtBrkDnDet"},
                  {"txtBrkDnDet", Enter, "txtCorAct"}});
        movesRow("frmBrkDnMaint", "txtCorAct Enter twice",
                 {{"txtCorAct", Qt::Key_X, "txtCorAct"}, {"txtCorAct", Enter, "txtCorAct"}, {"txtCorAct", Enter, "txtAmt"}});
        moveRow("frmBrkDnMaint", "txtAmt", Enter, "cmdSave");
        moveRow("frmBrkDnMaint", "dtpFrom", Enter, "dtpTo");
        moveRow("frmBrkDnMaint", "dtpTo", Enter, "cmbMach");
        moveRow("frmBrkDnMaint", "txtBrkDnDet", Qt::Key_Tab, "txtCorAct");
        moveRow("frmBrkDnMaint", "txtCorAct", Qt::Key_Tab, "txtAmt");

        // Maintenance schedule: Enter on the grid opens the first machine's schedule;
        // Enter goes to its day and from there to the next machine's schedule; Up, Down
        // and Left at the start of the text as the grid has them.
        const KeyMove schedule{"msflex", Qt::Key_Return, "msflex[1,1]"};
        movesRow("frmMaintain", "Enter along the rows",
                 {schedule, {"txtEdit", Enter, "msflex[1,2]"}, {"txtEdit", Enter, "msflex[2,1]"}});
        movesRow("frmMaintain", "Down and Up", {schedule, {"txtEdit", Qt::Key_Down, "msflex[2,1]"}, {"txtEdit", Qt::Key_Up, "msflex[1,1]"}});
        movesRow("frmMaintain", "Left at the start",
                 {schedule, {"txtEdit", Qt::Key_Down, "msflex[2,1]"}, {"txtEdit", Qt::Key_Left, "msflex[1,2]"}});

        // Calibration: the piece's boxes, then the report's.
        chainRows("frmCalibrate", {"cmbInsGauge", "cmbInsGaugeIDno", "txtFreq", "txtInsGaugeRange", "txtLC", "txtOtherDet",
                                   "dtpNextCalibrate", "cmdSave"});
        // Tab takes the piece's boxes in the same order.
        for (const auto& [from, to] : QList<std::pair<const char*, const char*>>{
                 {"cmbInsGaugeIDno", "txtFreq"}, {"txtFreq", "txtInsGaugeRange"}, {"txtLC", "txtOtherDet"},
                 {"txtOtherDet", "dtpNextCalibrate"}})
            moveRow("frmCalibrate", from, Qt::Key_Tab, to);
        // The caliper's piece G-1 shown by typing its number; its new report opened.
        const QList<KeyMove> report{{"cmbInsGauge", Qt::Key_Down, "cmbInsGauge"},
                                    {"cmbInsGauge", Qt::Key_Down, "cmbInsGauge"},
                                    {"cmbInsGauge", Enter, "cmbInsGaugeIDno"},
                                    {"cmbInsGaugeIDno", Qt::Key_G, "cmbInsGaugeIDno"},
                                    {"cmbInsGaugeIDno", Qt::Key_Minus, "cmbInsGaugeIDno"},
                                    {"cmbInsGaugeIDno", Qt::Key_1, "cmbInsGaugeIDno"},
                                    {"cmdNewRep", Qt::Key_Space, "txtCalibrateNo"}};
        const QStringList reportChain{"dtpDOCalibrate", "txtCalibrateNo", "txtCalibrateStat", "txtAuthorised",
                                      "txtCalibrateDet", "cmdSaveRep"};
        for (int i = 0; i + 1 < reportChain.size(); ++i)
            movesRow("frmCalibrate/report", qPrintable(reportChain[i] + " Enter"),
                     report + QList<KeyMove>{{reportChain[i], Enter, reportChain[i + 1]}});
    }

    void enterMoves()
    {
        QFETCH(QString, screen);
        QFETCH(QList<KeyMove>, moves);
        if (screen == QLatin1String("frmBrkDnMaint"))
            playMoves<frmBrkDnMaint>(*f, "mnuBreak", moves);
        else if (screen == QLatin1String("frmMaintain"))
            playMoves<frmMaintain>(*f, "mnuMaintainSch", moves);
        else if (screen.startsWith(QLatin1String("frmCalibrate")))
            playMoves<frmCalibrate>(*f, "mnuCalibrate", moves);
        else
            QFAIL(qPrintable(screen));
    }

    void keyOnly_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("keys");
        // The machine by Down, the details and the action each closed by two Enters,
        // the amount; Enter from the amount to Save and Space presses it.
        QTest::newRow("breakdown") << "frmBrkDnMaint"
                                   << "{Tab*3}{Down}{Enter}Belt torn{Enter}{Enter}Belt changed{Enter}{Enter}1250.5{Enter}{Space}";
        // The micrometer kind by Down and Enter, a new piece's number, its boxes by
        // Enter, Enter from the next date to Save and Space presses it.
        QTest::newRow("calibration piece") << "frmCalibrate"
                                           << "{Down}{Enter}M-7{Enter}Yearly{Enter}0-25{Enter}0.01{Enter}lab{Enter}"
                                              "{Enter}{Space}";
        // The caliper's piece G-1 typed, its new report by Alt+N (twice: the piece's New
        // shares the letter) and Space, its boxes by Enter,
        // Enter from the details to Save report and Space presses it.
        QTest::newRow("calibration report") << "frmCalibrate/report"
                                            << "{Down*2}{Enter}G-1{Alt+N}{Alt+N}{Space}R/9{Enter}OK{Enter}QA{Enter}fine{Enter}{Space}";
        // The monthly schedule of the lathe: the type by Down from Weekly, Tab into the
        // grid and Enter on it opens the first machine's schedule; Alt+S saves.
        // The lathe's weekly oiling falls due today (a Monday): Tab into the grid (its
        // highlight on the lathe's first cell after its name), Right to the done cell,
        // Space marks it done; Alt+S saves.
        QTest::newRow("maintenance done") << "frmMaintainPro" << "{Tab}{Right}{Space}{Alt+S}";
        QTest::newRow("maintenance schedule") << "frmMaintain" << "{Down*2}{Tab}{Enter}Oil ways{Enter}3{Alt+S}";
    }

    void keyOnly()
    {
        if (QString(QTest::currentDataTag()) == QLatin1String("maintenance schedule"))
            return keySchedule();
        if (QString(QTest::currentDataTag()) == QLatin1String("maintenance done"))
            return keyDone();
        QFETCH(QString, screen);
        QFETCH(QString, keys);
        QStringList before;
        QString stored;
        QString saved;
        std::unique_ptr<QWidget> screenOpen;
        if (screen == QLatin1String("frmBrkDnMaint")) {
            auto w = f->openScreen<frmBrkDnMaint>("mnuBreak");
            const QString save = QStringLiteral("{Space}");
            if (!typedUpTo(*w, keys, save))
                return;
            before = QStringList{w->dtpBrkDn->date().toString("yyyy-MM-dd 00:00:00"),
                                 w->lstMach->currentItem() ? w->lstMach->currentItem()->text() : QString(),
                                 maintenance::composeDetCorrect(w->txtBrkDnDet->toPlainText(), w->txtCorAct->toPlainText()),
                                 w->txtAmt->text(),
                                 w->dtpBrkFrom->dateTime().toString("yyyy-MM-dd HH:mm:ss"),
                                 w->dtpBrkTo->dateTime().toString("yyyy-MM-dd HH:mm:ss")};
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(playKeys(save));
            QCOMPARE(f->messages.lastText(), QStringLiteral("Records Updated ."));
            QCOMPARE(f->rows("SELECT b.BrkDate, m.MachName, b.DetCorrect, b.Amt, b.BrkFrom, b.Brkto FROM BrkDown b "
                             "JOIN Machine m ON m.MachId = b.MachId"),
                     QStringList{before.join('|')});
            QVERIFY(before.at(2).startsWith("Belt torn"));
        } else if (screen == QLatin1String("frmCalibrate/report")) {
            auto w = f->openScreen<frmCalibrate>("mnuCalibrate");
            const QString save = QStringLiteral("{Space}");
            if (!typedUpTo(*w, keys, save))
                return;
            before = QStringList{w->cmbInsGaugeIDno->currentText(),
                                 w->dtpExpectedCalibrate->date().toString("yyyy-MM-dd 00:00:00"),
                                 w->dtpDOCalibrate->date().toString("yyyy-MM-dd 00:00:00"), w->txtCalibrateNo->text(),
                                 w->txtCalibrateStat->text(), w->txtAuthorised->text(), w->txtCalibrateDet->text()};
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(playKeys(save));
            QCOMPARE(f->messages.lastText(), QStringLiteral("Records Updated   (Don't forget to set the Next Calibration Date...)"));
            QCOMPARE(f->rows("SELECT c.InsGaugeId, r.ExpectedCalibrate, r.DOC, r.CalibrateNO, r.CalibrateStat, r.Authorised, "
                             "r.CalibrateDet FROM CalibrateRep r JOIN Calibrate c ON c.id = r.CalibRepId"),
                     QStringList{before.join('|')});
        } else if (screen == QLatin1String("frmCalibrate")) {
            auto w = f->openScreen<frmCalibrate>("mnuCalibrate");
            const QString save = QStringLiteral("{Space}");
            if (!typedUpTo(*w, keys, save))
                return;
            before = QStringList{w->cmbInsGauge->currentText(), w->cmbInsGaugeIDno->currentText(), w->txtFreq->text(),
                                 w->txtInsGaugeRange->text(), w->txtLC->text(), w->txtOtherDet->text(),
                                 w->dtpNextCalibrate->date().toString("yyyy-MM-dd 00:00:00")};
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(playKeys(save));
            QVERIFY2(f->messages.contains("Records Updated ."), qPrintable(f->messages.lastText()));
            QCOMPARE(f->rows("SELECT i.ItemCode, c.InsGaugeId, c.Freq, c.Range, c.LC, c.OtherDet, c.NextCalibrate "
                             "FROM Calibrate c JOIN Item i ON i.ItemId = c.ItemId WHERE c.InsGaugeId = 'M-7'"),
                     QStringList{before.join('|')});
        } else {
            QFAIL(qPrintable(screen));
        }
    }
};

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
