// The planning screens typed from the keyboard: where Enter sends the focus from the
// plan chart's shift boxes; and a production schedule and a capacity sheet typed with
// keys alone, saved, and read back as the screen showed them.
#include "keyboardmoves.h"
#include "planscreens.h"
#include "testsupport.h"

#include "core/ui/flexgrid.h"
#include "planning/screens/frmplanprodcapacity.h"
#include "planning/screens/frmplany.h"
#include "planning/screens/frmprodschedule.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

using namespace velto;
using velto::test::Fixture;
using velto::test::KeyMove;

namespace {

std::unique_ptr<ScreenBase> openNamed(const QString& name)
{
    std::unique_ptr<ScreenBase> w;
    if (name == QLatin1String("chart"))
        w = std::make_unique<frmPlanY>();
    else if (name == QLatin1String("schedule"))
        w = std::make_unique<frmProdSchedule>();
    else if (name == QLatin1String("capacity"))
        w = std::make_unique<frmPlanProdCapacity>();
    if (!w)
        qFatal("no screen %s", qPrintable(name));
    test::showLoaded(*w);
    return w;
}

QString num(const QString& text) { return QString::number(text.trimmed().toDouble()); }

// What the screen shows of its document, and the same read back from the stored rows.
QStringList shownDocument(ScreenBase& screen)
{
    if (auto* w = qobject_cast<frmProdSchedule*>(&screen)) {
        QStringList out{w->cmbYears->currentText() + QLatin1Char('|') + QString::number(w->cmbMonths->currentIndex() + 1)};
        for (int r = w->msflex->firstDataRow(); r <= w->msflex->lastRow(); r += 3) {
            if (w->msflex->TextMatrix(r, 0).trimmed().isEmpty())
                continue;
            QStringList cells{w->msflex->TextMatrix(r, 0).trimmed(), num(w->msflex->TextMatrix(r, 1))};
            for (int d = 1; d <= 3; ++d)
                cells << num(w->msflex->TextMatrix(r, 1 + d));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    if (auto* w = qobject_cast<frmPlanProdCapacity*>(&screen)) {
        QStringList out{w->txtPlanId->text().trimmed()};
        for (int r = 2; r <= w->msflex->lastRow(); ++r) {
            QStringList cells;
            for (int c = 0; c < 11; ++c)
                cells << w->msflex->TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    return {};
}

QStringList storedDocument(Fixture& f, const QString& screen)
{
    if (screen == QLatin1String("schedule"))
        return f.rows("SELECT SchYear || '|' || SchMonth FROM ProdSchd")
               + f.rows("SELECT (SELECT ItemCode FROM Item i WHERE i.ItemId = s.ItemId) || '|' || printf('%g', TargetQty) || "
                        "'|' || printf('%g', ifnull(Day1, 0)) || '|' || printf('%g', ifnull(Day2, 0)) || '|' || "
                        "printf('%g', ifnull(Day3, 0)) FROM ProdSchdSub s ORDER BY SlNo");
    if (screen == QLatin1String("capacity")) {
        // The sheet is stored whole, as its grid's text: rows by carriage returns, cells by tabs.
        QStringList out = f.rows("SELECT PlanId FROM PlanProdCapa");
        for (const QString& line : f.scalar("SELECT Details FROM PlanProdCapa").toString().split(QLatin1Char('\r')))
            out << QString(line).replace(QLatin1Char('\t'), QLatin1Char('|'));
        return out;
    }
    return {};
}

} // namespace

class TestPlanningKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        test::planMasters(*f, "mnuPlanChart", 12);
        f->exec("UPDATE UserRights SET mnuProdSchd = 12, mnuPlanProdCapa = 12 WHERE UserId = 1");
        session().ItemEditMethod = 0;
    }
    void cleanup() { f.reset(); }

    void enterMoves_data()
    {
        test::typedMoveColumns();
        const int Enter = Qt::Key_Return;
        QTest::newRow("chart txtSftRo") << "chart" << "txtSftRo" << "" << Enter << "txtSftWk";
        QTest::newRow("chart txtSftWk") << "chart" << "txtSftWk" << "" << Enter << "cmdShiftGo";
        // The capacity sheet: Enter on the sheet reached by Tab starts row 1 at its start
        // date, and moves on over the computed columns.
        QTest::newRow("capacity sheet") << "capacity" << "msflex" << "" << Enter << "msflex[2,0]";
        QTest::newRow("capacity start") << "capacity" << "msflex" << "{Enter}01/07/2026" << Enter << "msflex[2,1]";
        QTest::newRow("capacity end") << "capacity" << "msflex" << "{Enter}01/07/2026{Enter}10/07/2026" << Enter << "msflex[2,3]";
        QTest::newRow("capacity item") << "capacity" << "msflex" << "{Enter}01/07/2026{Enter}10/07/2026{Enter}C-SH" << Enter << "msflex[2,4]";
        QTest::newRow("capacity qty") << "capacity" << "msflex" << "{Enter}01/07/2026{Enter}10/07/2026{Enter}C-SH{Enter}90" << Enter
                                      << "msflex[2,6]";
        QTest::newRow("capacity process") << "capacity" << "msflex" << "{Enter}01/07/2026{Enter}10/07/2026{Enter}C-SH{Enter}90{Enter}Turn" << Enter
                                          << "msflex[2,7]";
    }
    void enterMoves()
    {
        QFETCH(QString, screen);
        auto w = openNamed(screen);
        test::playTypedMove(*w);
    }

    // A document typed with keys alone from the screen's first focus (the capacity
    // sheet's is its grid; its number is read only), the save key last and its
    // question answered; the stored rows read as the screen showed them.
    void keyOnly_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("rows");
        QTest::newRow("production schedule")
            << QStringLiteral("schedule")
            << QStringLiteral("2026{Tab}Jun{Tab*4}{Enter}C-SH{Enter}10{Enter}2{Enter}3{Alt+S}")
            << 2;
        QTest::newRow("capacity sheet")
            << QStringLiteral("capacity")
            << QStringLiteral("{Enter}01/07/2026{Enter}10/07/2026{Enter}C-SH{Enter}90{Enter}Turn{Enter}5{Enter}2"
                              "{Alt+S}")
            << 2;
    }
    // A schedule without its year picked: the click on the grid refused, then the grid
    // reached by keys refused with the same message; no line is started.
    void scheduleClosedToKeys()
    {
        auto w = openNamed(QStringLiteral("schedule"));
        auto* grid = w->findChild<FlexGrid*>(QStringLiteral("msflex"));
        QVERIFY(!grid->hasDataRows());
        test::checkGridRefusedByKeys(f->messages, grid, 1, 0, QStringLiteral("Please Select a Year"));
        QVERIFY(!grid->hasDataRows());
        QCOMPARE(f->count("ProdSchd"), 0);
    }

    void keyOnly()
    {
        QFETCH(QString, screen);
        QFETCH(QString, keys);
        QFETCH(int, rows);
        auto w = openNamed(screen);
        QStringList shown;
        test::typeAndSave(*f, *w, keys, rows, [&] { return shownDocument(*w); }, &shown);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(storedDocument(*f, screen), shown);
    }
};

QTEST_MAIN(TestPlanningKeyboard)
#include "tst_keyboard.moc"
