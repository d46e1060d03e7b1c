// Every registered screen opened from its menu command inside the main window, timed
// from the command to the screen's first paint, on the year database of a busy firm
// (bench/busyyear.h) and, side by side, on an empty year.
// Target: no screen takes more than 1.5 times its time on the empty year.
#include "bench/busyyear.h"
#include "testsupport.h"

#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

using namespace velto;

namespace {

struct Year {
    std::unique_ptr<test::Fixture> fixture;
    QString root;
};

void grantEverything(test::Fixture& f)
{
    for (const QString& c : rights::menuColumns())
        f.exec(QStringLiteral("UPDATE UserRights SET \"%1\"=12 WHERE UserId=1").arg(c));
}

// The two years, made once per run: each fixture makes its own program folder.
struct Years {
    Year empty;
    Year busy;
    Years()
    {
        for (Year* y : {&empty, &busy}) {
            y->fixture = std::make_unique<test::Fixture>();
            y->root = y->fixture->root();
            // Questions a screen asks while opening are answered No and reported.
            y->fixture->messages.setViolationHandler([](const QString& why) { qWarning("%s", qPrintable(why)); });
            grantEverything(*y->fixture);
        }
        QElapsedTimer t;
        t.start();
        bench::fillBusyYear(busy.fixture->open(), busy.fixture->minYear());
        qInfo("busy year filled in %lld ms", t.elapsed());
        registerAllScreens();
    }
    void use(Year& y)
    {
        ProgramFolder::setRoot(y.root);
        MessageService::install(&y.fixture->messages);
    }
};

Years& theYears()
{
    static Years y;
    return y;
}

// Notes when the first widget of a newly opened screen paints: one inside a child
// window of the working area, or in a window of its own (a modal screen, which is
// then closed so that the command returns).
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* mainWindow, const QElapsedTimer& clock) : m_main(mainWindow), m_clock(clock)
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    qint64 at = -1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (at >= 0 || e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        bool inScreen = w->window() != m_main;
        for (QWidget* p = w; p && !inScreen; p = p->parentWidget())
            inScreen = qobject_cast<QMdiSubWindow*>(p) != nullptr;
        if (!inScreen)
            return false;
        at = m_clock.nsecsElapsed();
        if (w->window() != m_main)
            QTimer::singleShot(0, w->window(), &QWidget::close);
        return false;
    }

private:
    QWidget* m_main;
    const QElapsedTimer& m_clock;
};

void BM_OpenScreen(benchmark::State& s, const QString& command, bool busy)
{
    Years& y = theYears();
    y.use(busy ? y.busy : y.empty);
    for (auto _ : s) {
        auto w = std::make_unique<mdiKVT>();
        w->setWindowState(Qt::WindowNoState);
        w->resize(1280, 800);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) {
            s.SkipWithError("the main window was not shown");
            break;
        }
        w->firstActivation();
        QApplication::processEvents();
        QElapsedTimer clock;
        FirstPaint paint(w.get(), clock);
        clock.start();
        if (!w->runCommand(command)) {
            s.SkipWithError("the command opened no screen");
            break;
        }
        while (paint.at < 0 && clock.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (paint.at < 0) {
            s.SkipWithError("the screen never painted");
            break;
        }
        s.SetIterationTime(double(paint.at) / 1e9);
        for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
            sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    theYears();
    QStringList commands = ScreenRegistry::instance().commands();
    commands.sort();
    for (const QString& c : commands) {
        for (bool busy : {false, true}) {
            const std::string name = "OpenScreen/" + c.toStdString() + (busy ? "/busy" : "/empty");
            benchmark::RegisterBenchmark(name.c_str(), BM_OpenScreen, c, busy)
                ->UseManualTime()
                ->Iterations(10)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
