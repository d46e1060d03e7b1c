// Program start to the login window shown, against a year database of about
// 100 MB, beside bare windows that open the same database: one that only lists
// its users, and one with the same controls doing the same reads in plain QtSql.
// Target: the login window stays within 1.5 times the bare window.
// The second pair measures the login itself up to the main window shown.
#include "bench/benchfixture.h"
#include "testsupport.h"

#include "core/platform/database.h"
#include "core/admin/screens/frmlogin.h"
#include "core/platform/platform.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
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

// A bare window with the login window's controls that reads what the login
// window reads at start (year list, workstation, users, last login) with plain
// QtSql: the floor for the same work.
void BM_Startup_BareWindowSameReads(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        QWidget w;
        auto* lay = new QFormLayout(&w);
        auto* years = new QComboBox(&w);
        auto* users = new QComboBox(&w);
        users->setEditable(true);
        auto* password = new QLineEdit(&w);
        password->setEchoMode(QLineEdit::Password);
        lay->addRow(QStringLiteral("Financial Year"), years);
        lay->addRow(QStringLiteral("User Name"), users);
        lay->addRow(QStringLiteral("Password"), password);
        lay->addRow(new QPushButton(QStringLiteral("Login"), &w));
        QSqlDatabase start = Database::open(ProgramFolder::startDbPath());
        {
            QSqlQuery q(start);
            q.exec("SELECT minYear, maxYear, CurrYear FROM DB_Years ORDER BY minYear");
            while (q.next())
                years->addItem(q.value(0).toString());
        }
        Database::close(start);
        QSqlDatabase db = Database::open(e.fixture.yearPath());
        {
            QSqlQuery q(db);
            q.prepare("SELECT SysId, SysName FROM ImpSystems WHERE SysIP=?");
            q.addBindValue(QStringLiteral("192.0.2.10"));
            q.exec();
            q.next();
            q.prepare("DELETE FROM OnlineUsers WHERE SysId=?");
            q.addBindValue(1);
            q.exec();
            q.exec("SELECT UserName FROM user1 ORDER BY UserId");
            while (q.next())
                users->addItem(q.value(0).toString());
            q.exec("SELECT MAX(Dates) FROM logs");
            q.next();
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
BENCHMARK(BM_Startup_BareWindowSameReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Login_ToMainWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return velto::bench::runBenchmarks<QApplication>(argc, argv); }
