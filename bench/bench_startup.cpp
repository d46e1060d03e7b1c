// Program start to the login window shown, against a year database of about
// 100 MB, beside a bare window that opens the same database and lists its users.
// Target: the login window stays within 1.5 times the bare window.
// The second pair measures the login itself up to the main window shown.
#include "testsupport.h"

#include "core/database.h"
#include "core/frmlogin.h"
#include "core/platform.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

using namespace velto;

namespace {

struct Env {
    test::Fixture fixture;
    Env()
    {
        // About 100 MB of filler rows, as a year database holds after some years of use.
        QSqlDatabase db = fixture.open();
        QSqlQuery q(db);
        q.exec("CREATE TABLE Filler (Id INTEGER PRIMARY KEY, Note TEXT, Data BLOB)");
        db.transaction();
        q.prepare("INSERT INTO Filler (Id, Note, Data) VALUES (?, ?, ?)");
        QByteArray blob(4000, Qt::Uninitialized);
        for (int i = 1; i <= 25000; ++i) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(blob.data()), blob.size() / 4);
            q.bindValue(0, i);
            q.bindValue(1, QStringLiteral("Filler row %1 of the year's documents").arg(i));
            q.bindValue(2, blob);
            q.exec();
        }
        db.commit();
        setMainWindowFactory([] {
            auto* w = new QMainWindow;
            w->setWindowTitle(session().msgtxt);
            return w;
        });
    }
};

Env& env()
{
    static Env e;
    return e;
}

void BM_Startup_LoginWindow(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        InstanceLock::release();
        e.fixture.messages.clear();
        frmLogin w;
        if (!w.Form_Load()) {
            s.SkipWithError("the login window did not load");
            break;
        }
        w.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.cmbUserName->count());
    }
}

void BM_Startup_BareWindow(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        QWidget w;
        auto* users = new QComboBox(&w);
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(users);
        QSqlDatabase db = Database::open(e.fixture.yearPath());
        {
            QSqlQuery q(db);
            q.exec("SELECT UserName FROM user1");
            while (q.next())
                users->addItem(q.value(0).toString());
        }
        Database::close(db);
        w.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(users->count());
    }
}

// The login button up to the main window shown.
void BM_Login_ToMainWindow(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        s.PauseTiming();
        InstanceLock::release();
        e.fixture.messages.clear();
        frmLogin w;
        QWidget* main = nullptr;
        QObject::connect(&w, &frmLogin::loggedIn, [&main] { main = showMainWindow(); });
        w.Form_Load();
        w.show();
        QApplication::processEvents();
        w.cmbUserName->setEditText(QStringLiteral("admin"));
        w.txtPassword->setText(test::AdminPassword);
        s.ResumeTiming();
        w.cmdLogin->click();
        QApplication::processEvents();
        s.PauseTiming();
        if (!main) {
            s.SkipWithError("the login did not reach the main window");
            break;
        }
        delete main;
        s.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Startup_LoginWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup_BareWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Login_ToMainWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
