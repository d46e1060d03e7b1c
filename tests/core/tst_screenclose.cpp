// A screen that closes or is destroyed is cut off from the application: handlers it
// (or one of its controls) connected to the application's signals and event filters
// of its helper objects do not run any more, above all not while QWidget's own
// destructor moves the focus and deletes the controls after the screen's part of the
// object is gone.
#include "core/ui/screenbase.h"

#include <QApplication>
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

QTEST_MAIN(tst_ScreenClose)
#include "tst_screenclose.moc"
