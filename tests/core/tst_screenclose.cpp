// A screen's own Close button closes its window in the main window's working area as
// the title bar's close mark does: no empty frame is left standing, and its command
// opens the screen again.
//
// A screen that closes or is destroyed is cut off from the application: handlers it
// (or one of its controls) connected to the application's signals and event filters
// of its helper objects do not run any more, above all not while QWidget's own
// destructor moves the focus and deletes the controls after the screen's part of the
// object is gone.
#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/ui/screenbase.h"
#include "mastersfixture.h"
#include "screendriving.h"
#include "testsupport.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace velto;

namespace {

// What the handlers saw. The handlers only count (they never touch the screen), so
// that a call after the screen's destructor is visible here without being a fault
// of the test itself.
struct Calls {
    bool screenGone = false;      // the derived screen's destructor has run
    int screenFocus = 0;          // the screen's focusChanged handler
    int controlFocus = 0;         // a control's focusChanged handler
    int helperFilter = 0;         // a helper object's event filter
    int afterGone = 0;            // any of them, after the screen's destructor
};
Calls g_calls;

void count(int& which)
{
    ++which;
    if (g_calls.screenGone)
        ++g_calls.afterGone;
}

class Counting : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent*) override
    {
        count(g_calls.helperFilter);
        return false;
    }
};

// A screen wired as the order and offer screens and the company screen are: a
// focusChanged handler of its own, one of a control's, and a helper object that
// filters the events of a control.
class frmWired : public ScreenBase {
public:
    frmWired() : ScreenBase(QStringLiteral("frmWired"), QStringLiteral("mnuExpense"))
    {
        auto* box = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        auto* grid = new QLineEdit(this);  // deleted after the others, as a grid lower down
        box->addWidget(first);
        box->addWidget(second);
        box->addWidget(grid);
        connect(qApp, &QApplication::focusChanged, this, [] { count(g_calls.screenFocus); });
        connect(qApp, &QApplication::focusChanged, grid, [] { count(g_calls.controlFocus); });
        second->installEventFilter(new Counting(this));
    }
    ~frmWired() override { g_calls.screenGone = true; }

    QLineEdit* first;
    QLineEdit* second;
};

} // namespace

class tst_ScreenClose : public QObject {
    Q_OBJECT
private slots:
    void init() { g_calls = Calls(); }
    void aScreenDestroyedWithTheFocusRunsNoHandlerOfItsOwn();
    void aClosedScreenNoLongerHearsTheApplication();
    void closeButtonClosesTheFrame_data();
    void closeButtonClosesTheFrame();
    void cleanupTestCase() { m_fixture.reset(); }

private:
    std::unique_ptr<test::MastersFixture> m_fixture;
};

static bool showActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

void tst_ScreenClose::aScreenDestroyedWithTheFocusRunsNoHandlerOfItsOwn()
{
    auto* w = new frmWired;
    QVERIFY(showActive(*w));
    // The focus in the filtered control, then in the one whose handler it is: both
    // handlers and the filter are live while the screen is open.
    w->second->setFocus();
    w->first->setFocus();
    QCOMPARE(QApplication::focusWidget(), w->first);
    QVERIFY(g_calls.screenFocus > 0 && g_calls.controlFocus > 0 && g_calls.helperFilter > 0);
    w->second->setFocus();

    // Deleting the focused control inside QWidget's destructor moves the focus and
    // sends the control its focus-out: nothing of the screen may answer by then.
    delete w;
    QCOMPARE(g_calls.afterGone, 0);
}

void tst_ScreenClose::aClosedScreenNoLongerHearsTheApplication()
{
    frmWired w;
    QVERIFY(showActive(w));
    w.first->setFocus();
    QVERIFY(w.close());
    const Calls before = g_calls;

    // The focus moves elsewhere in the program, and the filtered control still gets
    // events until the frame deletes the screen.
    QWidget other;
    auto* box = new QVBoxLayout(&other);
    auto* a = new QLineEdit(&other);
    auto* b = new QLineEdit(&other);
    box->addWidget(a);
    box->addWidget(b);
    QVERIFY(showActive(other));
    a->setFocus();
    b->setFocus();
    QCOMPARE(QApplication::focusWidget(), b);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(w.second, &in);

    QCOMPARE(g_calls.screenFocus, before.screenFocus);
    QCOMPARE(g_calls.controlFocus, before.controlFocus);
    QCOMPARE(g_calls.helperFilter, before.helperFilter);
}

// Every screen the main window opens in its working area.
void tst_ScreenClose::closeButtonClosesTheFrame_data()
{
    m_fixture = std::make_unique<test::MastersFixture>();
    test::prepareEveryScreen(*m_fixture);
    QTest::addColumn<QString>("command");
    QStringList commands = ScreenRegistry::instance().commands();
    commands.sort();
    for (const QString& c : std::as_const(commands)) {
        const OpenManner m = ScreenRegistry::instance().find(c)->manner;
        if (m != OpenManner::ModalWhereLast && m != OpenManner::OwnWindow)
            QTest::newRow(qPrintable(c)) << c;
    }
}

// The screen's Close (or Exit) button, shown and enabled; nullptr when it has none.
static QPushButton* closeButtonOf(QWidget* screen)
{
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        const QString caption = b->text().remove(QLatin1Char('&')).trimmed();
        if ((caption.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0
             || caption.compare(QLatin1String("Exit"), Qt::CaseInsensitive) == 0)
            && b->isVisible() && b->isEnabled())
            return b;
    }
    return nullptr;
}

void tst_ScreenClose::closeButtonClosesTheFrame()
{
    QFETCH(QString, command);
    auto w = test::activeMainWindow(QSize(1600, 1000));
    QVERIFY(w);
    QWidget* screen = test::openedByCommand(*w, command);
    QVERIFY(screen);
    QPushButton* close = closeButtonOf(screen);
    if (!close) {
        m_fixture->messages.clear();
        return;  // closed by its frame's mark alone
    }
    QPointer<QWidget> gone = screen;
    const QString button = close->objectName();
    test::drive::clickOn(close);
    QTRY_VERIFY2(w->mdiArea()->subWindowList().isEmpty(), qPrintable(button + " left its frame"));
    QTRY_VERIFY(!gone);
    // Opened again: a frame with its screen shown in it.
    QWidget* again = test::openedByCommand(*w, command);
    QVERIFY(again && again->isVisible());
    QCOMPARE(w->mdiArea()->subWindowList().size(), 1);
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    m_fixture->messages.clear();  // what a screen said as it opened
}

QTEST_MAIN(tst_ScreenClose)
#include "tst_screenclose.moc"
