// The screen catalogue: its rows, the screen ids and the seeding of ViewRights.
#include "catalog/catalog.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowrules.h"
#include "core/admin/screens/screenregistry.h"
#include "core/platform/database.h"
#include "core/admin/screens/frmuserentry.h"
#include "core/admin/screens/frmuserrights.h"
#include "core/platform/rights.h"
#include "core/platform/schema.h"
#include "core/admin/viewrights_catalog.h"
#include "testsupport.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace velto;

// The catalogue is checked at three levels: the compiled rows themselves, the lookup from form
// name to SlNo, and the ViewRights table seeded from them. The registry test then ties the menu
// commands to that lookup.
class tst_ViewRights : public QObject {
    Q_OBJECT
private slots:
    void catalogRowsAreSound();
    void slNoByFormName();
    void yearDatabaseHoldsTheCatalogue();
    void upgradeAddsOnlyMissingRows();
    void everyRegisteredScreenHasItsRow();
};

void tst_ViewRights::everyRegisteredScreenHasItsRow()
{
    // The registry has to be filled before its commands are read. The check for mnuUser keeps an
    // empty registry from passing the loop below without a single comparison.
    registerAllScreens();
    const QStringList commands = ScreenRegistry::instance().commands();
    QVERIFY(commands.contains(QStringLiteral("mnuUser")));
    for (const QString& command : commands) {
        // The utilities open to every user have no rights row and no screen lock.
        if (mainwin::openToEverybody().contains(command))
            continue;
        const ScreenEntry* e = ScreenRegistry::instance().find(command);
        QVERIFY(e);
        // The lookup answers 0 for an unknown form, so above 0 means a row was found.
        QVERIFY2(viewRightsSlNo(e->formName) > 0, qPrintable(e->formName));
    }
}

void tst_ViewRights::catalogRowsAreSound()
{
    const auto& rows = viewrights::catalog();
    QCOMPARE(rows.size(), viewrights::GridRows);
    QSet<int> ids;
    // Names are gathered in lower case because the lookup ignores case: two rows differing only in
    // case would be ambiguous. Empty names are left out, as several rows may have none.
    QSet<QString> names, covered;
    for (const ViewRightsEntry& e : rows) {
        // 0 is kept for "not found", so no row may use it.
        QVERIFY2(e.SlNo > 0 && !ids.contains(e.SlNo), qPrintable(QString::number(e.SlNo)));
        ids.insert(e.SlNo);
        // An empty result means the key names no rights column. The returned spelling is
        // collected, not the row's own, so it can be compared with allColumns() below.
        const QString key = rights::knownColumn(QString::fromUtf8(e.ctrlKey));
        QVERIFY2(!key.isEmpty(), e.ctrlKey);
        covered.insert(key);
        const QString name = QString::fromUtf8(e.frmname).toLower();
        if (!name.isEmpty()) {
            QVERIFY2(!names.contains(name), e.frmname);
            names.insert(name);
        }
        // Looks at the first character: both texts must be non-empty.
        QVERIFY(*e.Topic && *e.SubTopic);
    }
    // Every rights column can be set through the grid.
    for (const QString& c : rights::allColumns())
        QVERIFY2(covered.contains(c), qPrintable(c));
}

void tst_ViewRights::slNoByFormName()
{
    // These two ids are fixed by number; renumbering the catalogue breaks the test.
    QCOMPARE(viewRightsSlNo(frmUserEntry::formName()), 1);
    QCOMPARE(viewRightsSlNo(frmUserRights::formName()), 2);
    QCOMPARE(viewRightsSlNo(QStringLiteral("FRMCUSTOMER")), viewRightsSlNo(QStringLiteral("frmCustomer")));
    QVERIFY(viewRightsSlNo(QStringLiteral("frmDbCrNote(Lab)")) > 0);
    QCOMPARE(viewRightsSlNo(QStringLiteral("frmNoSuchScreen")), 0);
    QCOMPARE(viewRightsSlNo(QString()), 0);
    // Quotes in a name are plain characters of it, so this matches no form.
    QCOMPARE(viewRightsSlNo(QStringLiteral("frm' OR '1'='1")), 0);
}

void tst_ViewRights::yearDatabaseHoldsTheCatalogue()
{
    test::Fixture f;
    QCOMPARE(f.count(QStringLiteral("ViewRights")), viewrights::GridRows);
    for (const ViewRightsEntry& e : viewrights::catalog()) {
        // Checked in both directions: from SlNo to ctrlKey, then from form name back to SlNo. The
        // second is skipped for rows without a form name.
        QCOMPARE(f.scalar(QStringLiteral("SELECT ctrlKey FROM ViewRights WHERE SlNo = ?"), {e.SlNo}).toString(),
                 QString::fromUtf8(e.ctrlKey));
        if (*e.frmname)
            QCOMPARE(f.scalar(QStringLiteral("SELECT SlNo FROM ViewRights WHERE frmname = ?"), {QString::fromUtf8(e.frmname)}).toInt(),
                     e.SlNo);
    }
}

void tst_ViewRights::upgradeAddsOnlyMissingRows()
{
    test::Fixture f;
    // Three rows go missing and a fourth is reworded, so the upgrade has something to add and
    // something to leave alone.
    f.exec(QStringLiteral("DELETE FROM ViewRights WHERE SlNo IN (3, 50, 105)"));
    f.exec(QStringLiteral("UPDATE ViewRights SET Topic = 'Local wording' WHERE SlNo = 4"));
    QSqlDatabase db = f.open();
    // The first pass must bring back the three rows; the second finds nothing missing and must add
    // no duplicates. The count is the same after both.
    for (int pass = 0; pass < 2; ++pass) {
        QString error;
        QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
        QCOMPARE(f.count(QStringLiteral("ViewRights")), viewrights::GridRows);
    }
    // The restored row has its catalogue content again, while the reworded Topic survives:
    // existing rows are not overwritten.
    QCOMPARE(f.scalar(QStringLiteral("SELECT frmname FROM ViewRights WHERE SlNo = 50")).toString(), QStringLiteral("frmInvoiceL"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT Topic FROM ViewRights WHERE SlNo = 4")).toString(), QStringLiteral("Local wording"));
}

QTEST_MAIN(tst_ViewRights)
#include "tst_viewrights.moc"
