// The converter window worked as a user would: a quantity chosen, units clicked
// in the lists, the input typed, the units inverted.
#include "utilities/screens/frmconv.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velto;

class tst_frmConv : public QObject {
    Q_OBJECT

    static void clickUnit(QListWidget* list, const QString& unit)
    {
        // The text has to match exactly and once, so a misspelt or doubled unit fails here instead
        // of clicking another row.
        const QList<QListWidgetItem*> found = list->findItems(unit, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(unit));
        // The click goes to the item's place in the viewport, so a unit further down has to be
        // scrolled into view first or the click would miss it.
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }
    // Clears the box by key and then types, so the window sees the same changes as from a user. An
    // empty text just clears the box.
    static void type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

private slots:
    void nothingBeforeAQuantity()
    {
        frmConv w;
        w.show();
        QCOMPARE(w.optQuantity.size(), 20);
        QCOMPARE(w.lblIn->text(), QStringLiteral("Input"));
        QCOMPARE(w.lblOut->text(), QStringLiteral("Output"));
        // The input is accepted before a quantity is chosen but gives no output. It is kept, and
        // shows up as soon as optDist fills the lists.
        type(w.txtIn, "25");
        QVERIFY(w.txtOut->text().isEmpty());
        QCOMPARE(w.lstIn->count(), 0);
        // CUSTOM chooses nothing and leaves the lists as they were.
        QTest::mouseClick(w.optCust, Qt::LeftButton);
        QCOMPARE(w.lstIn->count(), 0);
        QVERIFY(w.txtOut->text().isEmpty());
        QTest::mouseClick(w.option("optDist"), Qt::LeftButton);
        QTest::mouseClick(w.optCust, Qt::LeftButton);
        // CUSTOM leaves the quantity chosen before it in force, together with its 17 units and its
        // result.
        QCOMPARE(w.quantity(), QStringLiteral("Distance"));
        QCOMPARE(w.lstIn->count(), 17);
        // Both lists stand on the same first unit, so the 25 typed earlier comes out unchanged.
        QCOMPARE(w.txtOut->text(), QStringLiteral("25"));
    }

    void chooseConvertInvert()
    {
        frmConv w;
        w.show();
        type(w.txtIn, "2");
        QTest::mouseClick(w.option("optDist"), Qt::LeftButton);
        QCOMPARE(w.lstIn->currentRow(), 0);
        QCOMPARE(w.lstOut->currentRow(), 0);
        QCOMPARE(w.lblIn->text(), QStringLiteral("centimeter (cm)"));
        QCOMPARE(w.lblOut->text(), QStringLiteral("centimeter (cm)"));
        QCOMPARE(w.txtOut->text(), QStringLiteral("2"));
        clickUnit(w.lstIn, "meter (m)");
        QCOMPARE(w.lblIn->text(), QStringLiteral("meter (m)"));
        // Only the input unit has changed, the output is still in centimeters: 2 m are 200 cm.
        QCOMPARE(w.txtOut->text(), QStringLiteral("200"));

        clickUnit(w.lstIn, "foot (ft)");
        clickUnit(w.lstOut, "meter (m)");
        type(w.txtIn, "10");
        // The stored foot factor has ten digits, and the result shows them.
        QCOMPARE(w.txtOut->text(), QStringLiteral("3.04800000001219"));
        // The units change places while the input stays 10, so the result is 10 m in feet and not
        // the previous output converted back.
        QTest::mouseClick(w.cmdInvert, Qt::LeftButton);
        QCOMPARE(w.lblIn->text(), QStringLiteral("meter (m)"));
        QCOMPARE(w.lblOut->text(), QStringLiteral("foot (ft)"));
        QCOMPARE(w.txtOut->text(), QStringLiteral("32.80839895"));

        // Another quantity: both lists refilled at their first units, the input kept.
        QTest::mouseClick(w.option("optTemp"), Qt::LeftButton);
        QCOMPARE(w.lstOut->count(), 4);
        QCOMPARE(w.txtIn->text(), QStringLiteral("10"));
        QCOMPARE(w.txtOut->text(), QStringLiteral("10"));
        type(w.txtIn, "");
        QCOMPARE(w.txtOut->text(), QString());
        clickUnit(w.lstOut, "Fahreinheat");
        // With the box empty and two different units the input counts as 0, and 0 on the first
        // scale is 32 in Fahrenheit. The same scale on both sides left the output empty just
        // before.
        QCOMPARE(w.txtOut->text(), QStringLiteral("32"));
        type(w.txtIn, "100");
        QCOMPARE(w.txtOut->text(), QStringLiteral("212"));
    }

    void closeButton()
    {
        frmConv w;
        w.show();
        QCOMPARE(w.cmdExit->text(), QStringLiteral("&Close"));
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(tst_frmConv)
#include "tst_frmconv.moc"
