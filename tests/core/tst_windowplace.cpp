// A window opened at an offset inside a screen (the excise and export-unit popups,
// the stock details, the settings' second page) stands where it is asked to while it
// fits, and is otherwise kept whole inside the main window, or inside the desktop when
// it is larger than the main window or the main window fills the desktop. A scrolled
// area brings a rect whole into the part it shows.
#include "core/ui/windowplace.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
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

    // A window just made wider and taller than the area (a screen opened or grown): the
    // area shows its scroll bars only in a call it queues, and a rect at its right or
    // bottom edge brought into sight before that call runs must not end under them.
    void scrollToShowBeforeTheBarsCome_data()
    {
        QTest::addColumn<QRect>("rect");  // in the window, 900 x 700
        QTest::newRow("at the right edge") << QRect(794, 148, 98, 22);
        QTest::newRow("at the bottom edge") << QRect(100, 670, 98, 22);
        QTest::newRow("at the bottom-right corner") << QRect(794, 670, 98, 22);
    }

    void scrollToShowBeforeTheBarsCome()
    {
        QFETCH(QRect, rect);
        QMdiArea area;  // as the working area
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area.resize(760, 600);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QMdiSubWindow* sub = area.addSubWindow(new QWidget);
        sub->show();
        QTest::qWait(20);
        sub->setGeometry(0, 0, 900, 700);  // nothing run since

        scrollToShow(&area, QRect(sub->mapTo(area.viewport(), rect.topLeft()), rect.size()));
        QCoreApplication::processEvents();  // the bars placed, if they were not yet

        const QRect seen = area.viewport()->rect().adjusted(ShowMargin, ShowMargin, -ShowMargin, -ShowMargin);
        const QRect at(sub->mapTo(area.viewport(), rect.topLeft()), rect.size());
        QVERIFY(area.horizontalScrollBar()->isVisible() && area.verticalScrollBar()->isVisible());
        QVERIFY2(seen.contains(at), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(at.x()).arg(at.y())
                                                   .arg(at.width()).arg(at.height()).arg(seen.width()).arg(seen.height())));
    }
};

QTEST_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
