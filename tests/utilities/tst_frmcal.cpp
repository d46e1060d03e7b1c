// The calculator window worked with the mouse: keys clicked, the display read,
// the refused division told with its warning.
#include "testsupport.h"
#include "utilities/screens/frmcal.h"
#include "fixtureend.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::test;

class tst_frmCal : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

    // Sends a mouse event to the button, so a disabled key would not react as it would to a direct
    // call.
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Clicks the keys named by their captions ("1", ".", "+", "C", "CE", "%").
    static void keys(frmCal& w, const QStringList& captions)
    {
        for (const QString& k : captions) {
            // Keys are found by caption among all buttons of the window. An unknown caption leaves
            // b null, and the check below then leaves the helper before the click.
            QPushButton* b = nullptr;
            for (QPushButton* candidate : w.findChildren<QPushButton*>())
                if (candidate->text() == k)
                    b = candidate;
            QVERIFY2(b, qPrintable(k));
            click(b);
        }
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { test::endFixture(f); }

    void keysAndDisplay()
    {
        frmCal w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("VELTO - Calculator"));
        QCOMPARE(w.ReadOut->text(), QStringLiteral("0."));
        QCOMPARE(w.cmdOperator.size(), 5);
        QCOMPARE(w.cmdOperator[0]->text(), QStringLiteral("/"));
        QCOMPARE(w.cmdOperator[4]->text(), QStringLiteral("="));
        keys(w, {"1", "2"});
        // A number being typed is shown with a trailing point, a calculated result such as 60
        // without one.
        QCOMPARE(w.ReadOut->text(), QStringLiteral("12."));
        // Operators work strictly from left to right: 12 + 3 is 15, times 4 is 60. With the usual
        // precedence it would be 24.
        keys(w, {"+", "3", "*", "4", "="});
        QCOMPARE(w.ReadOut->text(), QStringLiteral("60"));
        // The percent key takes 10 % of the pending 200, which is 20, and = leaves that standing.
        keys(w, {"C", "2", "0", "0", "*", "1", "0", "%", "="});
        QCOMPARE(w.ReadOut->text(), QStringLiteral("20"));
        // The first digit after = starts afresh. CE drops the 3 but keeps "5 +", so the sum is 5 +
        // 4.
        keys(w, {"5", "+", "3", "CE", "4", "="});
        QCOMPARE(w.ReadOut->text(), QStringLiteral("9"));
        QVERIFY(f->messages.shown().isEmpty());
    }

    void divisionByZeroWarns()
    {
        frmCal w;
        w.show();
        keys(w, {"7", "/", "0", "="});
        QCOMPARE(f->messages.shown().size(), 1);
        const Message m = f->messages.shown().first();
        QCOMPARE(m.text, QStringLiteral("Can't divide by Zero"));
        QCOMPARE(m.icon, MsgIcon::Exclamation);
        QCOMPARE(m.title, session().msgtxt);
        QCOMPARE(w.ReadOut->text(), QStringLiteral("7."));
        // The refused division is no longer pending: 2 = shows the 2 itself, not 7 / 2.
        keys(w, {"2", "="});
        QCOMPARE(w.ReadOut->text(), QStringLiteral("2."));
    }

    void exitCloses()
    {
        frmCal w;
        w.show();
        click(w.Command1);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(tst_frmCal)
#include "tst_frmcal.moc"
