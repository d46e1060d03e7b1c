// A receipt typed as a new clerk types it, in the main window at a small office screen's
// size (1024 x 700): Sales Bills, a customer with three open bills of 4,000, Automatic
// Selection, 5000 and Enter; a click back into Amount, where the amount shows in words
// under the box; then bill row 1's Amount double-clicked (two clicks 90 ms apart at one
// point). The words going as the box loses the focus once took their line from above the
// bills, the grid rose between the two clicks and the second opened row 2: the 3,000
// typed was stored against bill 2. The grid stands still, row 1's amount is open with its
// whole figure selected, and the 3,000 is stored against bill 1.
#include "accounts/screens/frmreceipts.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/ui/flexgrid.h"
#include "mastersfixture.h"
#include "screendriving.h"
#include "gridstill.h"
#include "testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;

class tst_billrowclicked : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void amountDoubleClickedAfterTheAmountBox();
};

void tst_billrowclicked::amountDoubleClickedAfterTheAmountBox()
{
    MastersFixture f;
    grantAllRights(f);
    for (int bill = 1; bill <= 3; ++bill)
        f.insert("DcInv", {{"DcInvId", bill}, {"CustId", Customers::Acme}, {"InvNo", QStringLiteral("S-%1").arg(bill)},
                           {"InvDateT", QStringLiteral("2026-05-0%1 00:00:00").arg(bill)}, {"TotVal", 4000},
                           {"Balance", 4000}});
    auto main = activeMainWindow(QSize(1024, 700));
    QVERIFY(main);
    auto* w = qobject_cast<frmReceipts*>(openedByCommand(*main, QStringLiteral("mnuReceipts")));
    QVERIFY(w);
    QCOMPARE(f.messages.lastText(), QStringLiteral("No Records to Display..."));
    f.messages.clear();

    drive::clickOn(w->optCash);  // received in cash
    for (const auto& [box, typed] : {std::pair{w->txtExpType, "Sales Bills"}, std::pair{w->txtToWhom, "Acme"},
                                     std::pair{w->txtPayType, "Automatic"}, std::pair{w->txtAmount, "5000"}}) {
        drive::clickOn(box);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, QLatin1String(typed));
        QTest::keyClick(box, Qt::Key_Return);
    }
    FlexGrid* bills = w->msflexBills;
    QVERIFY(bills->isVisible());
    QCOMPARE(gridRows(*bills).section(QLatin1Char('\n'), 0, 1),
             QStringLiteral("1|S-1|4000|1\n2|S-2|1000|2"));

    // Back into Amount: the words show under it.
    drive::clickOn(w->txtAmount);
    QVERIFY(w->lblWords->isVisible());
    QWidget* area = main->mdiArea()->viewport();
    const int line = bills->firstDataRow();
    const QStringList before = still::picture(bills, w, main.get());
    still::clickTwice(main.get(), area->mapTo(main.get(), still::inSight(bills, line, 2, area).center()), 90);
    QTest::qWait(410);
    savedPicture(main.get(), QStringLiteral("billrowclicked.png"));
    QCOMPARE(still::picture(bills, w, main.get()), before);
    QVERIFY(bills->isEditorVisible());
    QCOMPARE(QApplication::focusWidget(), bills->editor());
    QCOMPARE(bills->Row(), line);
    QCOMPARE(bills->Col(), 2);
    QCOMPARE(bills->editor()->selectedText(), QStringLiteral("4000"));
    QTest::keyClicks(bills->editor(), QStringLiteral("3000"));
    QCOMPARE(bills->TextMatrix(line, 2), QStringLiteral("3000"));

    f.messages.answer(MsgAnswer::Yes);
    drive::clickOn(w->cmdSave);
    QCOMPARE(f.rows("SELECT TrackBillId, Amt FROM FundTrans ORDER BY SlNo"), (QStringList{"1|3000", "2|1000"}));
    QCOMPARE(f.rows("SELECT Balance FROM DcInv ORDER BY DcInvId"), (QStringList{"1000", "3000", "4000"}));
    f.messages.clear();
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
}

QTEST_MAIN(tst_billrowclicked)
#include "tst_billrowclicked.moc"
