// What every screen of the parties, employees and accounts masters shares: its menu
// command opens it under its form name and screen id, F1 names its page, and its
// handlers check the rights and the screen lock themselves, whatever the buttons say.
#include "catalog/screens.h"
#include "core/admin/screens/screenregistry.h"
#include "core/admin/viewrights_catalog.h"
#include "core/ui/flexgrid.h"
#include "core/ui/masterscreen.h"
#include "masters/parties/screens/frmcurrtoday.h"
#include "mastersfixture.h"

#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::test;

namespace {

// Every table the screens write, counted before and after.
const QStringList Tables = {"Customer", "CustomerIndirect", "Supplier", "Vendor", "VendorIndirect", "staff", "Expense",
                            "Income", "Banks", "CurrencyType", "CurrencyToday", "CostCenter", "FundTrans"};

} // namespace

class tst_PartiesScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

    QString rowCounts()
    {
        QStringList counts;
        for (const QString& t : Tables)
            counts << QString::number(f->count(t));
        return counts.join(QLatin1Char(','));
    }
    std::unique_ptr<QWidget> open(const QString& command, const QString& column, int rightsValue)
    {
        f->exec(QStringLiteral("UPDATE UserRights SET %1 = ? WHERE UserId = 1").arg(column), {rightsValue});
        const ScreenEntry* e = ScreenRegistry::instance().find(command);
        if (!e)
            return nullptr;
        std::unique_ptr<QWidget> w(e->factory(nullptr));
        if (w)
            w->show();
        return w;
    }
    // Presses the write commands the way a caller could, buttons enabled by hand.
    void pressWrites(QWidget* w)
    {
        f->messages.answers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
        if (auto* m = qobject_cast<MasterScreen*>(w)) {
            for (QPushButton* b : {m->cmdSave, m->cmdModify, m->cmdDelete})
                b->setEnabled(true);
            QVERIFY(!m->cmdModify_Click());
            QVERIFY(!m->cmdDelete_Click());
            m->cmdSave->setEnabled(true);
            QVERIFY(!m->cmdSave_Click());
        } else if (auto* c = qobject_cast<frmCurrToday*>(w)) {
            c->cmdSave->setEnabled(true);
            c->cmdDelete->setEnabled(true);
            c->msflex->setRow(1);
            QVERIFY(!c->cmdSave_Click());
            QVERIFY(!c->cmdDelete_Click());
        } else {
            QFAIL("not a screen of this subsystem");
        }
    }

private slots:
    void initTestCase() { registerAllScreens(); }
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { f.reset(); }

    void screens_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("help");
        QTest::newRow("customers") << "mnuCustomer" << "mnuCustomer" << "frmCustomer" << "MasGenCust.htm";
        QTest::newRow("sub-contractors") << "mnuSupplier" << "mnuSupplier" << "frmSupplier" << "MasGenSupp.htm";
        QTest::newRow("vendors") << "mnuVendor" << "mnuVendor" << "frmVendor" << "MasGenVend.htm";
        QTest::newRow("employees") << "mnuStaff" << "mnuStaff" << "frmStaff" << "MasHRStaff.htm";
        QTest::newRow("expense heads") << "mnuExpense" << "mnuExpense" << "frmExpense" << "MasCHExpen.htm";
        QTest::newRow("income heads") << "mnuIncome" << "mnuIncome" << "frmIncome" << "MasCHIncom.htm";
        QTest::newRow("banks") << "mnuBank" << "mnuBank" << "frmBanks" << "";
        QTest::newRow("currencies") << "mnuCurrency" << "mnuCurrency" << "frmCurrency" << "";
        QTest::newRow("rates") << "mnuCurrToday" << "mnuCurrToday" << "frmCurrToday" << "";
        QTest::newRow("cost centres") << "mnuCostCntr" << "mnuCostCntr" << "frmCostCenter" << "MasInvcat.htm";
    }

    // The command opens the screen under its form name and its catalogue id, with its
    // help page; a user who may only look writes nothing, whatever is pressed.
    void screens()
    {
        QFETCH(QString, command);
        QFETCH(QString, column);
        QFETCH(QString, form);
        QFETCH(QString, help);
        const QString before = rowCounts();
        auto w = open(command, column, 1);
        QVERIFY(w);
        auto* screen = qobject_cast<ScreenBase*>(w.get());
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), form);
        QVERIFY(viewRightsSlNo(form) > 0);
        QCOMPARE(screen->screenId(), viewRightsSlNo(form));
        QCOMPARE(screen->rightsValue(), 1);
        QCOMPARE(screen->helpPage(), help);
        f->messages.clear();
        pressWrites(w.get());
        QCOMPARE(rowCounts(), before);
        f->messages.clear();
    }

    // With every right, a screen whose lock was taken away (an administrator's
    // unlock) refuses every write with the lock's message.
    void lockCheckedInHandlers_data() { screens_data(); }
    void lockCheckedInHandlers()
    {
        QFETCH(QString, command);
        QFETCH(QString, column);
        const QString before = rowCounts();
        auto w = open(command, column, 12);
        QVERIFY(w);
        f->exec(QStringLiteral("DELETE FROM OnlineUsers"));
        f->messages.clear();
        pressWrites(w.get());
        QCOMPARE(rowCounts(), before);
        QVERIFY(!f->messages.shown().isEmpty());
        for (const Message& m : f->messages.shown())
            QCOMPARE(m.text, QStringLiteral("Your Log was deleted by the Administrator.Contact Ur Administrator"));
        f->messages.clear();
    }

    // A picture of each screen inside the main window, to see that it is not cramped.
    void screenshots_data() { screens_data(); }
    void screenshots()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QVERIFY(screenshotInMainWindow(*f, command, form.toLower() + QStringLiteral(".png")));
    }
};

QTEST_MAIN(tst_PartiesScreens)
#include "tst_partiesscreens.moc"
