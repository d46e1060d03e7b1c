// The bills list of the three voucher screens read whole inside the main window, at a
// small office screen's size and maximised: its three columns side by side in the
// grid, no sideways scroll, and every bill number and amount whole in its cell, from
// the amount typed with automatic selection to the longest a voucher holds, as typed
// and after Save.
#include "accounts/screens/voucherscreen.h"
#include "accountsdata.h"

#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "catalog/screens.h"
#include "core/ui/flexgrid.h"
#include "fixtureend.h"
#include "keyboardmoves.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::accountsdata;

namespace {

// What of the grid a clerk does not read whole: a sideways scroll bar, a column partly
// or wholly past the grid's edge, a heading or a cell wider than its column, the grid
// itself cut off by what holds it.
QStringList unreadable(const FlexGrid* g, const QWidget* screen)
{
    QStringList faults;
    const QTableWidget* t = g->table();
    if (t->horizontalScrollBar()->maximum() > 0)
        faults << QStringLiteral("the grid scrolls sideways by %1 px").arg(t->horizontalScrollBar()->maximum());
    const int room = t->viewport()->width();
    const int margins = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
    QFont bold = t->horizontalHeader()->font();
    for (int c = 0; c < g->Cols(); ++c) {
        if (g->isColHidden(c) || g->ColWidth(c) == 0)
            continue;
        const QRect heading = g->cellRect(g->firstDataRow(), c);
        if (heading.left() < 0 || heading.right() >= room)
            faults << QStringLiteral("column \"%1\" lies at %2..%3 of a grid %4 px wide")
                          .arg(g->TextMatrix(0, c)).arg(heading.left()).arg(heading.right()).arg(room);
        const QString title = g->TextMatrix(0, c);
        if (QFontMetrics(bold).horizontalAdvance(title) + margins > g->ColWidth(c))
            faults << QStringLiteral("the heading \"%1\" is wider than its column").arg(title);
        for (int r = g->firstDataRow(); r <= g->lastRow(); ++r) {
            const QString text = g->TextMatrix(r, c);
            if (t->fontMetrics().horizontalAdvance(text) + margins > g->cellRect(r, c).width())
                faults << QStringLiteral("\"%1\" is wider than its column \"%2\"").arg(text, title);
        }
    }
    for (const QWidget* w = g; w && w != screen; w = w->parentWidget()) {
        const QWidget* p = w->parentWidget();
        if (p && !p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size())))
            faults << QStringLiteral("%1 is cut off by %2").arg(w->objectName(), p->objectName());
    }
    return faults;
}

} // namespace

class TstBillsList : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { test::endFixture(f); }

    void readWhole_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("keys");  // from New's focus in the head box to the filled list
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("bills");  // the party's open bills, the amount shared among them
        QTest::addColumn<QSize>("size");
        const QList<std::pair<const char*, QSize>> sizes{{"1024 x 700", QSize(1024, 700)}, {"maximised", QSize()}};
        // One bill, the longest amount, and bills enough for the grid's vertical scroll bar.
        const QList<std::pair<const char*, int>> amounts{{"3000", 1}, {"123456789", 1}, {"4500", 9}};
        for (const auto& [amount, bills] : amounts) {
            for (const auto& [sizeName, size] : sizes) {
                // Cash, the vendor's bills chosen automatically for the amount.
                QTest::addRow("payments, %s in %d, %s", amount, bills, sizeName)
                    << "mnuPayments" << QStringLiteral("{Shift+Tab*4}|{Up}|{Tab}|Vendors|{Enter}|Steel|{Enter}|Auto|{Enter}|%1|{Enter}|Paid")
                    << amount << bills << size;
                QTest::addRow("receipts, %s in %d, %s", amount, bills, sizeName)
                    << "mnuReceipts" << QStringLiteral("{Shift+Tab*4}|{Up}|{Tab}|Sales|{Enter}|Acme|{Enter}|Auto|{Enter}|%1|{Enter}|Recd")
                    << amount << bills << size;
                // The vendor's advance set against his bills, the kind chosen by the arrows.
                QTest::addRow("advance adjustment, %s in %d, %s", amount, bills, sizeName)
                    << "mnuAdvAdjust" << QStringLiteral("Vendors|{Enter}|Steel|{Enter}|{Shift+Tab}|{Up*3}|{Tab}|{Ctrl+A}%1|{Enter}|Set off")
                    << amount << bills << size;
            }
        }
    }
    void readWhole()
    {
        QFETCH(QString, command);
        QFETCH(QString, keys);
        QFETCH(QString, amount);
        QFETCH(int, bills);
        QFETCH(QSize, size);
        for (int i = 1; i <= bills; ++i) {
            bill(*f, i, qPrintable(QStringLiteral("SI-%1").arg(100 + i)), amount.toDouble() / bills);
            f->insert("DcInv", {{"DcInvId", i}, {"CustId", Customers::Acme}, {"InvNo", QStringLiteral("INV-%1").arg(100 + i)},
                                {"InvDateT", QStringLiteral("2026-05-02 00:00:00")}, {"Balance", amount.toDouble() / bills}});
        }
        if (command == QLatin1String("mnuAdvAdjust"))
            advance(*f, 90, 90, true, 3, SteelName, amount.toDouble());
        grantAllRights(*f);
        auto main = test::activeMainWindow(size);
        QVERIFY(main);
        auto* w = qobject_cast<VoucherScreen*>(test::openedByCommand(*main, command));
        QVERIFY(w);
        QVERIFY(w->txtExpType->hasFocus());
        QVERIFY(playKeys(keys.arg(amount)));
        QCOMPARE(w->msflexBills->dataRowCount(), bills);
        QCOMPARE(w->Bills_Total(), d(amount.toLatin1()));
        const QString name = QStringLiteral("billslist_%1_%2_%3").arg(command, amount).arg(size.isEmpty() ? 0 : size.width());
        QStringList faults = unreadable(w->msflexBills, w);
        main->grab().save(printsFolder() + QLatin1Char('/') + name + QStringLiteral("_typed.png"));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("as typed: ") + faults.join(QStringLiteral("; "))));

        // Saved, the list shows the amount with its paise.
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(playKeys(QStringLiteral("{Alt+S}")));
        QVERIFY(w->cmdModify->isEnabled());
        QCOMPARE(w->Bills_Total(), d(amount.toLatin1()));
        QCOMPARE(w->msflexBills->TextMatrix(bills, 2), (d(amount.toLatin1()) / Decimal(bills)).toString(2));
        faults = unreadable(w->msflexBills, w);
        main->grab().save(printsFolder() + QLatin1Char('/') + name + QStringLiteral("_saved.png"));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("after Save: ") + faults.join(QStringLiteral("; "))));
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    }
};

QTEST_MAIN(TstBillsList)
#include "tst_billslist.moc"
