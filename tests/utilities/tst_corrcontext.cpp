// Every registered screen of the correspondence context table, opened in the main
// window on an empty year: the category its files go to, and the key "0" of a record
// not saved yet (never the id a screen proposes, which Save may not give), "1" for
// the company settings. The key and party of saved records are shown by the window's
// own tests (customer, customer order, company settings).
#include "catalog/screens.h"
#include "core/admin/mainwindowrules.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/platform/clsprod.h"
#include "testsupport.h"
#include "utilities/correspondence.h"
#include "utilities/screens/frmfilecorres.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace velto;
using namespace velto::utilities;
using namespace velto::test;

class tst_CorrContext : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllScreens(); }

    void newRecords_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        int rows = 0;
        for (const mainwin::ScreenCommand& c : mainwin::screenCommands())
            if (c.manner != OpenManner::ModalWhereLast && ScreenRegistry::instance().contains(c.command)
                && hasCorrespondenceContext(c.formName)) {
                QTest::newRow(qPrintable(c.formName)) << c.command << c.formName;
                ++rows;
            }
        // No such screen found would test nothing: the one row then fails.
        if (rows == 0)
            QTest::newRow("no screens") << QString() << QString();
    }
    void newRecords()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QVERIFY2(!command.isEmpty(), "no registered screen has a correspondence context");
        Fixture f;
        grantAllRights(f);
        mdiKVT w;
        w.show();
        w.firstActivation();
        QVERIFY(w.runCommand(command));
        QWidget* screen = w.openedScreen(command);
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), form);
        const CorrespondenceContext c = SetCorrespondenceContext(f.open(), frmFileCorres::screenValues(screen));
        QCOMPARE(c.category, clsProd::corresCategory(form));
        QVERIFY(c.category != GeneralCategory && !c.category.isEmpty());
        QCOMPARE(c.key, form == QLatin1String("frmMisc") ? QStringLiteral("1") : QStringLiteral("0"));
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    }
};

QTEST_MAIN(tst_CorrContext)
#include "tst_corrcontext.moc"
