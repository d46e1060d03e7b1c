// A window opened at an offset inside a screen (the excise and export-unit popups,
// the stock details, the settings' second page) stands where it is asked to while it
// fits, and is otherwise kept whole inside the main window, or inside the desktop when
// it is larger than the main window or the main window fills the desktop.
#include "core/ui/windowplace.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

using namespace velto;

class TestWindowPlace : public QObject {
    Q_OBJECT
private slots:
    void placeAtKeepsTheWindowWhole_data()
    {
        QTest::addColumn<bool>("mainFillsDesktop");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QString>("inside");  // "asked", "main" or "desktop"
        QTest::newRow("fits where asked") << false << QSize(300, 200) << QPoint(20, 20) << "asked";
        QTest::newRow("would pass the main window's right edge") << false << QSize(400, 200) << QPoint(600, 120) << "main";
        QTest::newRow("would pass its bottom edge") << false << QSize(300, 300) << QPoint(100, 450) << "main";
        QTest::newRow("wider than the main window") << false << QSize(0, 200) << QPoint(233, 120) << "desktop";
        QTest::newRow("taller than the main window") << false << QSize(300, 0) << QPoint(233, 120) << "desktop";
        QTest::newRow("main window maximised") << true << QSize(400, 300) << QPoint(900, 600) << "desktop";
    }

    void placeAtKeepsTheWindowWhole()
    {
        QFETCH(bool, mainFillsDesktop);
        QFETCH(QSize, size);
        QFETCH(QPoint, offset);
        QFETCH(QString, inside);
        const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
        // A main window of 4/5 x 7/8 of the desktop at its corner, or the whole desktop;
        // a screen inside it, right of the module panel.
        QWidget main;
        main.setGeometry(mainFillsDesktop ? desk
                                          : QRect(desk.topLeft(), QSize(desk.width() * 4 / 5, desk.height() * 7 / 8)));
        QWidget screen(&main);
        screen.setGeometry(268, 40, main.width() - 268, main.height() - 40);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // 0 stands for a tenth more than the main window.
        if (size.width() == 0)
            size.setWidth(main.width() * 11 / 10);
        if (size.height() == 0)
            size.setHeight(main.height() * 11 / 10);
        QDialog popup(&screen);
        popup.setFixedSize(size);

        placeAt(&popup, &screen, offset);

        const QRect r(popup.pos(), popup.size());
        const QRect asked(screen.mapToGlobal(offset), size);
        if (inside == "asked")
            QCOMPARE(r, asked);
        else
            QVERIFY2((inside == "main" ? main.geometry() : desk).contains(r),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        if (inside == "main") {
            // Moved back only as far as the edge it would pass.
            QVERIFY(r.right() == main.geometry().right() || r.bottom() == main.geometry().bottom());
        }
    }
};

QTEST_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
