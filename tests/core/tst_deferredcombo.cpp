// A box of a whole master filled when the user first reaches it: what code sets by
// data before that finds its entry, the user's first touch fills the box without
// changing what it shows, and a box filled otherwise keeps what was filled.
#include "screendriving.h"
#include "testsupport.h"

#include "core/platform/clsprod.h"
#include "core/ui/prodwidgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace velto;

namespace {

// The months after March, by name: a query with a bound value, ordered apart from its keys.
const QString Months = QStringLiteral("SELECT MonthId, MonthName FROM Month1 WHERE MonthId > ? ORDER BY MonthName");

QStringList entries(const QComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

struct Form {
    Form()
    {
        auto* l = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        box = new QComboBox(&window);
        l->addWidget(other);
        l->addWidget(box);
        window.show();
        other->setFocus();
    }
    QWidget window;
    QLineEdit* other;
    QComboBox* box;
};

} // namespace

class TestDeferredCombo : public QObject {
    Q_OBJECT
private slots:
    void init() { f = std::make_unique<test::Fixture>(); p = std::make_unique<clsProd>(); QVERIFY(p->Get_Connection()); }
    void cleanup() { p.reset(); f.reset(); }

    void userFillsKeepingTheShownEntry_data();
    void userFillsKeepingTheShownEntry();
    void entrySetInCodeIsTheQuerysOwn();
    void editableBoxKeepsTypedText();
    void otherFillAndLookups();

private:
    std::unique_ptr<test::Fixture> f;
    std::unique_ptr<clsProd> p;
};

void TestDeferredCombo::userFillsKeepingTheShownEntry_data()
{
    QTest::addColumn<QString>("touch");
    QTest::newRow("focus") << "focus";
    QTest::newRow("click") << "click";
    QTest::newRow("key") << "key";
    QTest::newRow("wheel") << "wheel";
}

void TestDeferredCombo::userFillsKeepingTheShownEntry()
{
    QFETCH(QString, touch);
    Form w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    defer_combo(*p, w.box, Months, {3});
    QCOMPARE(w.box->count(), 0);
    w.box->setCurrentIndex(Get_ListIndex_From_ItemData(w.box, 11));
    QCOMPARE(entries(*w.box), QStringList{"November"});
    QSignalSpy changed(w.box, &QComboBox::currentIndexChanged);

    if (touch == "focus") {
        w.box->setFocus();
    } else if (touch == "click") {
        QTest::mouseClick(w.box, Qt::LeftButton);
        w.box->hidePopup();
    } else if (touch == "key") {
        // A key that moves the choice acts on the whole list: November's neighbour.
        QTest::keyClick(w.box, Qt::Key_Down);
    } else {
        QWheelEvent e(QPointF(5, 5), w.box->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.box, &e);
    }
    QCOMPARE(entries(*w.box), (QStringList{"April", "August", "December", "July", "June", "May", "November", "October",
                                           "September"}));
    if (touch == "key" || touch == "wheel") {
        QCOMPARE(w.box->currentText(), QString("October"));
        QCOMPARE(changed.count(), 1);  // the user's own move, not the fill
    } else {
        QCOMPARE(w.box->currentText(), QString("November"));
        QCOMPARE(itemData(w.box, w.box->currentIndex()), 11);
        QCOMPARE(changed.count(), 0);
    }
}

// The one entry read for code is the one the filled box would hold: one the query
// leaves out is not found, and a second shown entry joins the first.
void TestDeferredCombo::entrySetInCodeIsTheQuerysOwn()
{
    Form w;
    defer_combo(*p, w.box, Months, {3});
    QCOMPARE(Get_ListIndex_From_ItemData(w.box, 2), -1);  // February is not after March
    QCOMPARE(w.box->count(), 0);
    QCOMPARE(Get_ListIndex_From_ItemData(w.box, 99), -1);
    QCOMPARE(Get_ListIndex_From_ItemData(w.box, 5), 0);
    QCOMPARE(Get_ListIndex_From_ItemData(w.box, 9), 1);
    QCOMPARE(Get_ListIndex_From_ItemData(w.box, 5), 0);  // found again, not read twice
    QCOMPARE(entries(*w.box), (QStringList{"May", "September"}));
    w.box->setCurrentIndex(1);
    ensure_combo(w.box);
    QCOMPARE(w.box->count(), 9);
    QCOMPARE(w.box->currentText(), QString("September"));
    ensure_combo(w.box);  // read once
    QCOMPARE(w.box->count(), 9);
}

void TestDeferredCombo::editableBoxKeepsTypedText()
{
    Form w;
    w.box->setEditable(true);
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.box->setFocus();  // the user is in the box already when its list is deferred
    QCOMPARE(QApplication::focusWidget(), w.box);
    defer_combo(*p, w.box, Months, {0});
    w.box->setEditText("Ju");
    // A key typed where the user's keys go (the box itself) fills the box before it is typed.
    test::drive::typeHere("l");
    QCOMPARE(w.box->count(), 12);
    QCOMPARE(w.box->currentText().left(3), QString("Jul"));
    QCOMPARE(w.box->findText("july", Qt::MatchFixedString), 5);
}

void TestDeferredCombo::otherFillAndLookups()
{
    Form w;
    defer_combo(*p, w.box, Months, {3});
    load_combo(*p, w.box, Months, {10});  // the screen's own later fill stands
    w.box->setFocus();
    ensure_combo(w.box);
    QCOMPARE(entries(*w.box), (QStringList{"December", "November"}));

    defer_combo(*p, w.box, Months, {3});  // deferring again forgets what the box held
    QCOMPARE(w.box->count(), 0);
    QCOMPARE(Get_ItemData_From_String(w.box, "june"), 6);  // a lookup by text reads the whole list
    QCOMPARE(w.box->count(), 9);
}

QTEST_MAIN(TestDeferredCombo)
#include "tst_deferredcombo.moc"
