// Every registered screen opened inside the main window on a year holding a record of
// every kind, as it opens (on its last record, or brought to it by its Last button
// where it opens on a new one) and after New: Alt+S, Alt+N and Alt+M pressed in each
// kind of box it has leave every box and every stored row as they were where no
// enabled button takes the key, and click the button that does (its question answered
// No). A screen registered later joins the table by being registered. The menus of the
// main window still take their access keys with the focus in a screen's box.
#include "altkeyprobe.h"
#include "altkeysworld.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "itemsfixture.h"
#include "mastersfixture.h"
#include "utilities/screens/frmfilecorres.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <memory>

using namespace velto;
using namespace velto::test;

namespace {

void closeScreens(mdiKVT& w, const QString& command)
{
    if (QWidget* s = w.openedScreen(command); s && s->isWindow())
        s->close();
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class tst_altkeyscreens : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> m_f;
    std::unique_ptr<mdiKVT> m_w;  // one main window for every row

    // The screen of the command opened, and `work` run on it while it is open (a modal
    // screen while it is up); false when it did not open.
    bool withScreen(mdiKVT& w, const QString& command, const std::function<void(QWidget*)>& work)
    {
        const ScreenEntry* entry = ScreenRegistry::instance().find(command);
        if (entry->manner == OpenManner::ModalWhereLast)
            return lookAtScreenOf(w, command, work);
        if (!w.runCommand(command))
            return false;
        QWidget* s = w.openedScreen(command);
        if (!s)
            return false;
        s->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(s->window()))
            return false;
        QCoreApplication::processEvents();
        work(s);
        closeScreens(w, command);
        return true;
    }

private slots:
    void initTestCase()
    {
        m_f = std::make_unique<MastersFixture>();
        failTestOnViolation(m_f->messages);
        addItemMasters(*m_f);
        addShownRecords(*m_f);
        grantAllRights(*m_f);
        // No file is chosen or opened for the correspondence window.
        frmFileCorres::attachPicker() = [](QWidget*) { return QString(); };
        frmFileCorres::fileOpener() = [](const QString&) {};
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
        m_w = activeMainWindow(QSize(1600, 1000));
        QVERIFY(m_w);
    }
    void cleanupTestCase()
    {
        m_w.reset();
        m_f.reset();
    }

    void everyScreen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("asNew");
        QStringList commands = ScreenRegistry::instance().commands();
        commands.sort();
        if (commands.isEmpty())
            QTest::newRow("no screens") << QString() << false;
        for (const QString& c : std::as_const(commands)) {
            QTest::addRow("%s shown", qPrintable(c)) << c << false;
            QTest::addRow("%s new", qPrintable(c)) << c << true;
        }
    }
    void everyScreen()
    {
        QFETCH(QString, command);
        QFETCH(bool, asNew);
        QVERIFY2(!command.isEmpty(), "no screen is registered");
        mdiKVT* w = m_w.get();
        QList<QPair<QString, Qt::Key>> steps;
        bool known = false;
        bool noNew = false;
        qsizetype next = 0;
        QStringList faults;
        QString stored = altkeys::storedRows(*m_f);
        auto work = [&](QWidget* screen) {
            auto* cmdNew = screen->findChild<QPushButton*>(QStringLiteral("cmdNew"));
            auto* cmdModify = screen->findChild<QPushButton*>(QStringLiteral("cmdModify"));
            auto usable = [](QPushButton* b) { return b && b->isVisible() && b->isEnabled(); };
            QPushButton* first = nullptr;
            if (asNew) {
                if (!usable(cmdNew)) {
                    noNew = true;
                    return;
                }
                first = cmdNew;
            } else if (!usable(cmdNew) && !usable(cmdModify)) {
                // A screen that opens on a new document shows its saved ones by its
                // Last (or First) button.
                for (const char* name : {"cmdMoveLast", "cmdLast", "cmdMoveFirst", "cmdFirst"})
                    if (auto* b = screen->findChild<QPushButton*>(QLatin1String(name)); usable(b)) {
                        first = b;
                        break;
                    }
            }
            if (first) {
                m_f->messages.answers({MsgAnswer::No, MsgAnswer::No});
                QTest::mouseClick(first, Qt::LeftButton);
                QCoreApplication::processEvents();
                m_f->messages.clear();
            }
            if (!known) {
                known = true;
                for (const auto& [kind, box] : altkeys::boxesByKind(screen))
                    for (Qt::Key key : altkeys::keys())
                        steps << qMakePair(kind, key);
                stored = altkeys::storedRows(*m_f);
            }
            while (next < steps.size()) {
                const auto [kind, key] = steps.at(next++);
                bool renewed = false;
                const QString fault = altkeys::pressIn(*m_f, screen, kind, key, &stored, &renewed);
                if (!fault.isEmpty())
                    faults << fault;
                if (QTest::currentTestFailed())
                    return;
                if (renewed && !asNew)
                    return;  // the record is shown again before the next key
            }
        };
        for (int round = 0; round == 0 || next < steps.size(); ++round) {
            QVERIFY2(round < 60, "the screen kept giving a new document");
            QVERIFY2(withScreen(*w, command, work), "the screen did not open");
            if (QTest::currentTestFailed())
                return;
            if (noNew)
                QSKIP("the screen has no New");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // With the focus in a screen's box, the Sales menu opened from the menu bar takes
    // its entries' access keys: Manufacturing, then its DC. (The menu bar's own titles
    // carry no access key.)
    void menusTakeTheirAccessKeys()
    {
        mdiKVT* w = m_w.get();
        QVERIFY(withScreen(*w, QStringLiteral("mnuConversion"), [&](QWidget* screen) {
            QWidget* box = altkeys::boxOfKind(screen, QStringLiteral("line"));
            QVERIFY(box);
            box->setFocus(Qt::TabFocusReason);
            QMenu* sales = w->menu(QStringLiteral("mnusales"));
            QMenu* manufacturing = w->menu(QStringLiteral("mnusalesManu"));
            QVERIFY(sales && manufacturing);
            QTest::mouseClick(w->menuBar(), Qt::LeftButton, {}, w->menuBar()->actionGeometry(sales->menuAction()).center());
            QTRY_VERIFY(sales->isVisible());
            QTest::keyClick(sales, Qt::Key_M);
            QTRY_VERIFY(manufacturing->isVisible());
            QTest::keyClick(manufacturing, Qt::Key_D);
            QTRY_VERIFY(w->openedScreen(QStringLiteral("mnuMfgDc")));
            closeScreens(*w, QStringLiteral("mnuMfgDc"));
        }));
    }
};

QTEST_MAIN(tst_altkeyscreens)
#include "tst_altkeyscreens.moc"
